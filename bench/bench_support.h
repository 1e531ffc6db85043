// What the module benchmarks share: frames built outside the timed loop, the floor of copying
// one frame, a timed loop that reports its time as a multiple of that floor ("x_copy"), and
// modules loaded as a host loads them and kept for the whole run.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/effect_module.h"

struct BenchFrame {
  BITMAPINFOHEADER header{};
  std::vector<uint8_t> bits;
};

inline BenchFrame patternFrame(int32_t width, int32_t height, int32_t bytesPerPixel, uint8_t seed) {
  BenchFrame frame;
  frame.header.biSize = sizeof(BITMAPINFOHEADER);
  frame.header.biWidth = width;
  frame.header.biHeight = height;
  frame.header.biPlanes = 1;
  frame.header.biBitCount = static_cast<WORD>(bytesPerPixel * 8);
  const size_t stride = (static_cast<size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  frame.bits.resize(stride * height);
  for (size_t i = 0; i < frame.bits.size(); ++i)
    frame.bits[i] = static_cast<uint8_t>(i * 31 + seed);
  return frame;
}

inline void copyFrameOnce(BenchFrame& dest, const BenchFrame& source) {
  std::memcpy(dest.bits.data(), source.bits.data(), source.bits.size());
  benchmark::DoNotOptimize(dest.bits.data());
  benchmark::ClobberMemory();
}

// The fastest of a few copies of one frame: the floor every frame is measured against.
inline double copySeconds(int32_t width, int32_t height, int32_t bytesPerPixel) {
  const BenchFrame source = patternFrame(width, height, bytesPerPixel, 1);
  BenchFrame dest = patternFrame(width, height, bytesPerPixel, 0);
  double best = 1e9;
  for (int run = 0; run < 50; ++run) {
    const auto start = std::chrono::steady_clock::now();
    copyFrameOnce(dest, source);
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

inline void BM_copyFrame(benchmark::State& state, int32_t width, int32_t height,
                         int32_t bytesPerPixel, double copy) {
  const BenchFrame source = patternFrame(width, height, bytesPerPixel, 1);
  BenchFrame dest = patternFrame(width, height, bytesPerPixel, 0);
  timedAgainstCopy(state, copy, [&] { copyFrameOnce(dest, source); });
}

// One apply of frame `frameIndex` of `frameCount` from the two pattern frames.
struct BenchApply {
  uint32_t frameCount = 3;
  uint32_t frameIndex = 2;
  uint32_t direction = 0;
  uint16_t edgeWidth = 0;
};

inline void BM_apply(benchmark::State& state, const LoadedEffect* effect, int32_t width,
                     int32_t height, int32_t bytesPerPixel, BenchApply call, double copy) {
  const BenchFrame a = patternFrame(width, height, bytesPerPixel, 1);
  const BenchFrame b = patternFrame(width, height, bytesPerPixel, 2);
  BenchFrame dest = patternFrame(width, height, bytesPerPixel, 0);
  timedAgainstCopy(state, copy, [&] {
    effect->apply(&dest.header, dest.bits.data(), &a.header, a.bits.data(), &b.header,
                  b.bits.data(), call.frameCount, call.frameIndex, call.direction, 0, 0x0000FF,
                  call.edgeWidth, 0, 100);
    benchmark::DoNotOptimize(dest.bits.data());
    benchmark::ClobberMemory();
  });
}

// Loads a module of the build's modules folder, or a module file, for the whole run; the program
// ends with the loader's message when it cannot.
inline const LoadedEffect* loadBenchModule(const std::string& nameOrPath) {
  static std::vector<std::unique_ptr<LoadedEffect>> modules;
  std::string error;
  auto effect = loadEffect(effectModulePath(nameOrPath, MODULE_DIR), error);
  if (!effect) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  modules.push_back(std::move(effect));
  return modules.back().get();
}

inline std::string sizeLabel(int32_t width, int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}
