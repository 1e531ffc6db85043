// The peel and film peel modules, loaded as a host loads them: each in its default direction at
// 1920x1080, frame 3 of 6 (P = 40, inside a peel for the one-, two- and four-stage modules
// alike; at P = 50 the staged ones would sit at the end of a stage, a plain copy), on frames of 3
// and of 2 bytes a pixel. "x_copy" is the frame time over the time of copying one frame of the
// same pixel size, measured once before the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/effect_module.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

const char* const kModules[] = {"peel1", "peel2", "peel3", "peel4",  "peel5", "peel6",
                                "peel7", "peel8", "peel9", "peel11", "peel12"};

struct BenchFrame {
  BITMAPINFOHEADER header{};
  std::vector<uint8_t> bits;
};

BenchFrame patternFrame(int32_t bytesPerPixel, uint8_t seed) {
  BenchFrame frame;
  frame.header.biSize = sizeof(BITMAPINFOHEADER);
  frame.header.biWidth = kWidth;
  frame.header.biHeight = kHeight;
  frame.header.biPlanes = 1;
  frame.header.biBitCount = static_cast<WORD>(bytesPerPixel * 8);
  const size_t stride = (kWidth * bytesPerPixel + 3) / 4 * 4;
  frame.bits.resize(stride * kHeight);
  for (size_t i = 0; i < frame.bits.size(); ++i) {
    frame.bits[i] = static_cast<uint8_t>(i * 31 + seed);
  }
  return frame;
}

void copyFrame(BenchFrame& dest, const BenchFrame& source) {
  std::memcpy(dest.bits.data(), source.bits.data(), source.bits.size());
  benchmark::DoNotOptimize(dest.bits.data());
  benchmark::ClobberMemory();
}

// The fastest of a few copies: the floor every frame is measured against.
double copySeconds(int32_t bytesPerPixel) {
  const BenchFrame source = patternFrame(bytesPerPixel, 1);
  BenchFrame dest = patternFrame(bytesPerPixel, 0);
  double best = 1e9;
  for (int run = 0; run < 50; ++run) {
    const auto start = std::chrono::steady_clock::now();
    copyFrame(dest, source);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, elapsed.count());
  }
  return best;
}

// Runs `frame` as the timed loop and reports its time per iteration over `copy`.
template <class Frame>
void timedAgainstCopy(benchmark::State& state, double copy, Frame frame) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["x_copy"] = elapsed.count() / static_cast<double>(state.iterations()) / copy;
}

void BM_copyFrame(benchmark::State& state, int32_t bytesPerPixel, double copy) {
  const BenchFrame source = patternFrame(bytesPerPixel, 1);
  BenchFrame dest = patternFrame(bytesPerPixel, 0);
  timedAgainstCopy(state, copy, [&] { copyFrame(dest, source); });
}

void BM_peel(benchmark::State& state, const LoadedEffect* effect, int32_t bytesPerPixel,
             double copy) {
  const BenchFrame a = patternFrame(bytesPerPixel, 1);
  const BenchFrame b = patternFrame(bytesPerPixel, 2);
  BenchFrame dest = patternFrame(bytesPerPixel, 0);
  const uint32_t direction = effect->info().defaultDirection;
  timedAgainstCopy(state, copy, [&] {
    effect->apply(&dest.header, dest.bits.data(), &a.header, a.bits.data(), &b.header,
                  b.bits.data(), 6, 3, direction, 0, 0x0000FF, 0, 0, 100);
    benchmark::DoNotOptimize(dest.bits.data());
    benchmark::ClobberMemory();
  });
}

std::vector<std::unique_ptr<LoadedEffect>>& loadedModules() {
  static std::vector<std::unique_ptr<LoadedEffect>> modules;
  return modules;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* module : kModules) {
    std::string error;
    auto effect = loadEffect(effectModulePath(module, MODULE_DIR), error);
    if (!effect) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    loadedModules().push_back(std::move(effect));
  }
  for (const int32_t bytesPerPixel : {3, 2}) {
    const double copy = copySeconds(bytesPerPixel);
    const std::string size = "/1920x1080/" + std::to_string(bytesPerPixel * 8) + "bit";
    benchmark::RegisterBenchmark(("BM_copyFrame" + size).c_str(), BM_copyFrame, bytesPerPixel,
                                 copy);
    for (size_t i = 0; i < loadedModules().size(); ++i) {
      benchmark::RegisterBenchmark(("BM_peel/" + std::string(kModules[i]) + size).c_str(), BM_peel,
                                   loadedModules()[i].get(), bytesPerPixel, copy);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
