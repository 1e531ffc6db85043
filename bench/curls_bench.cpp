// The roll and film modules, loaded as a host loads them: every offered direction at 1920x1080,
// frame 3 of 6 (P = 40, inside a roll for one, two and four stages alike), beside the floor of
// copying one frame. "x_copy" is the frame time over the copy time; the sheet copy and the
// engine's pass over the regions make about two frames' worth of bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/bmp_file.h"
#include "host/effect_module.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

const char* const kModules[] = {"curl1", "curl2", "curl3",  "curl4",  "curl5",  "curl6", "curl7",
                                "curl8", "curl9", "curl11", "curl12", "curl13", "curl14"};

Frame24 patternFrame(uint8_t seed) {
  Frame24 frame = makeFrame24(kWidth, kHeight);
  for (size_t i = 0; i < frame.bits.size(); ++i) {
    frame.bits[i] = static_cast<uint8_t>(i * 31 + seed);
  }
  return frame;
}

double& copySeconds() {
  static double seconds = 0.0;
  return seconds;
}

void BM_copyFrame(benchmark::State& state) {
  const Frame24 source = patternFrame(1);
  Frame24 dest = makeFrame24(kWidth, kHeight);
  for (auto _ : state) {
    std::memcpy(dest.bits.data(), source.bits.data(), source.bits.size());
    benchmark::DoNotOptimize(dest.bits.data());
    benchmark::ClobberMemory();
  }
}

void BM_curl(benchmark::State& state, const LoadedEffect* effect, uint32_t direction) {
  const Frame24 a = patternFrame(1);
  const Frame24 b = patternFrame(2);
  Frame24 dest = makeFrame24(kWidth, kHeight);
  for (auto _ : state) {
    effect->apply(&dest.header, dest.bits.data(), &a.header, a.bits.data(), &b.header,
                  b.bits.data(), 6, 3, direction, 0, 0x0000FF, 0, 0, 100);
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
  benchmark::RegisterBenchmark("BM_copyFrame/1920x1080", BM_copyFrame);
  for (const char* module : kModules) {
    std::string error;
    auto effect = loadEffect(effectModulePath(module, MODULE_DIR), error);
    if (!effect) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const EffectInfo info = effect->info();
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
      if ((info.directions & bit) == 0) continue;
      char name[80];
      std::snprintf(name, sizeof name, "BM_curl/%s/0x%X/1920x1080", module, bit);
      benchmark::RegisterBenchmark(name, BM_curl, effect.get(), bit);
    }
    loadedModules().push_back(std::move(effect));
  }

  // The copy runs first; every later run is reported as a multiple of it.
  struct RatioReporter : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      std::vector<Run> annotated = runs;
      for (Run& run : annotated) {
        const double seconds = run.GetAdjustedRealTime();
        if (run.benchmark_name().rfind("BM_copyFrame", 0) == 0) {
          copySeconds() = seconds;
        } else if (copySeconds() > 0.0) {
          run.counters["x_copy"] = benchmark::Counter(seconds / copySeconds());
        }
      }
      ConsoleReporter::ReportRuns(annotated);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
