// Every built module, loaded as a host loads it: a middle frame at 1920x1080 and 720x576, with
// and without the edge stage, beside the floor of copying one frame. The "x copy" counter is the
// frame time over the copy time at the same size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "host/bmp_file.h"
#include "host/effect_module.h"

namespace {

struct Size {
  int32_t width, height;
};
constexpr Size kSizes[] = {{1920, 1080}, {720, 576}};

Frame24 patternFrame(Size size, uint8_t seed) {
  Frame24 frame = makeFrame24(size.width, size.height);
  for (size_t i = 0; i < frame.bits.size(); ++i)
    frame.bits[i] = static_cast<uint8_t>(i * 31 + seed);
  return frame;
}

// Copy time per frame size, measured once and shared by every module's ratio.
std::map<int32_t, double>& copySeconds() {
  static std::map<int32_t, double> seconds;
  return seconds;
}

void BM_copyFrame(benchmark::State& state, Size size) {
  const Frame24 source = patternFrame(size, 1);
  Frame24 dest = makeFrame24(size.width, size.height);
  for (auto _ : state) {
    std::memcpy(dest.bits.data(), source.bits.data(), source.bits.size());
    benchmark::DoNotOptimize(dest.bits.data());
    benchmark::ClobberMemory();
  }
}

void BM_apply(benchmark::State& state, const LoadedEffect* effect, Size size, bool edge) {
  const Frame24 a = patternFrame(size, 1);
  const Frame24 b = patternFrame(size, 2);
  Frame24 dest = makeFrame24(size.width, size.height);
  const EffectInfo info = effect->info();
  for (auto _ : state) {
    effect->apply(&dest.header, dest.bits.data(), &a.header, a.bits.data(), &b.header,
                  b.bits.data(), 3, 2, info.defaultDirection, 0, 0x0000FF, edge ? 4 : 0, 0, 100);
    benchmark::DoNotOptimize(dest.bits.data());
    benchmark::ClobberMemory();
  }
}

std::vector<std::unique_ptr<LoadedEffect>>& loadedModules() {
  static std::vector<std::unique_ptr<LoadedEffect>> modules;
  return modules;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(MODULE_DIR)) {
    if (entry.path().extension() == ".xtn") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const Size size : kSizes) {
    const std::string label = std::to_string(size.width) + "x" + std::to_string(size.height);
    benchmark::RegisterBenchmark(("BM_copyFrame/" + label).c_str(), BM_copyFrame, size);
  }
  for (const auto& file : files) {
    std::string error;
    auto effect = loadEffect(file.string(), error);
    if (!effect) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const bool hasEdge = (effect->info().optionFlags & 0x02) != 0;
    for (const Size size : kSizes) {
      for (bool edge : {false, true}) {
        if (edge && !hasEdge) continue;
        const std::string name = "BM_apply/" + file.stem().string() + "/" +
                                 std::to_string(size.width) + "x" + std::to_string(size.height) +
                                 (edge ? "/edge" : "");
        benchmark::RegisterBenchmark(name.c_str(), BM_apply, effect.get(), size, edge);
      }
    }
    loadedModules().push_back(std::move(effect));
  }

  // Ratios are worked out after the run from each size's copy time.
  struct RatioReporter : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      std::vector<Run> annotated = runs;
      for (Run& run : annotated) {
        const std::string name = run.benchmark_name();
        const double seconds = run.GetAdjustedRealTime();
        if (name.rfind("BM_copyFrame", 0) == 0) {
          copySeconds()[std::stoi(name.substr(name.find('/') + 1))] = seconds;
        } else {
          const size_t sizeStart = name.find('/', name.find('/') + 1) + 1;
          const int32_t frameWidth = std::stoi(name.substr(sizeStart));
          if (copySeconds().count(frameWidth)) {
            run.counters["x_copy"] = benchmark::Counter(seconds / copySeconds()[frameWidth]);
          }
        }
      }
      ConsoleReporter::ReportRuns(annotated);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
