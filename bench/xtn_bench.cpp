// The compositing library against the floor of copying one frame: the composition of a box wipe's
// mask, the edge treatment at narrow and wide widths, and the whole edge stage (edge treatment and
// the composition through its result). Each line carries its ratio to the copy ("xCopy"); the
// edge stage also its ratio to the composition without it ("xCompose").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "xtn/xtn.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
  int16_t width;
  int16_t height;
};

constexpr Size kSizes[] = {{1920, 1080}, {720, 576}};
constexpr uint16_t kEdgeWidths[] = {1, 4, 16, 1000, 65535};
constexpr uint32_t kColour = 0x0000FF;

struct Scene {
  int32_t stride;
  std::vector<uint8_t> first, second, dest, mask, edge;

  explicit Scene(Size size)
      : stride((size.width * 3 + 3) / 4 * 4),
        first(static_cast<size_t>(stride) * size.height),
        second(first.size()),
        dest(first.size()),
        mask(static_cast<size_t>(size.width) * size.height, 0x00),
        edge(mask.size()) {
    std::mt19937 random(1);
    for (uint8_t& byte : first) byte = static_cast<uint8_t>(random());
    for (uint8_t& byte : second) byte = static_cast<uint8_t>(random());
    // A box wipe half way: the middle half of each side selects the first image.
    for (int32_t y = size.height / 4; y < size.height * 3 / 4; ++y) {
      std::memset(&mask[static_cast<size_t>(y) * size.width + size.width / 4], 0xFF,
                  size.width / 2);
    }
  }
};

std::string sizeName(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Seconds one run of `work` takes, averaged over a fifth of a second, outside any timed loop.
double secondsPerRun(const std::function<void()>& work) {
  work();
  int64_t runs = 0;
  const auto start = Clock::now();
  std::chrono::duration<double> elapsed{};
  do {
    work();
    ++runs;
    elapsed = Clock::now() - start;
  } while (elapsed.count() < 0.2);
  return elapsed.count() / static_cast<double>(runs);
}

void copyFrame(Scene& scene) {
  std::memcpy(scene.dest.data(), scene.first.data(), scene.first.size());
  benchmark::DoNotOptimize(scene.dest.data());
}

void composePlain(Scene& scene, Size size) {
  XTNCOMPOSEPAIR(scene.dest.data(), scene.first.data(), scene.second.data(), scene.mask.data(),
                 kColour, size.width, size.height, scene.stride, 0, 0);
  benchmark::DoNotOptimize(scene.dest.data());
}

void maskEdge(Scene& scene, Size size, uint16_t edgeWidth, uint32_t options) {
  XTNMASKEDGE(scene.mask.data(), scene.edge.data(), size.width, size.height, edgeWidth, options);
  benchmark::DoNotOptimize(scene.edge.data());
}

void edgeStage(Scene& scene, Size size, uint16_t edgeWidth, uint32_t options) {
  maskEdge(scene, size, edgeWidth, options);
  XTNCOMPOSEPAIR(scene.dest.data(), scene.first.data(), scene.second.data(), scene.edge.data(),
                 kColour, size.width, size.height, scene.stride, 1, 1);
  benchmark::DoNotOptimize(scene.dest.data());
}

// The floors each size is measured against, worked out once.
struct Floors {
  double copy;
  double compose;
};

const Floors& floorsFor(Size size) {
  static std::map<int64_t, Floors> floors;
  const int64_t key = int64_t{size.width} << 16 | size.height;
  auto found = floors.find(key);
  if (found == floors.end()) {
    Scene scene(size);
    const Floors measured{secondsPerRun([&] { copyFrame(scene); }),
                          secondsPerRun([&] { composePlain(scene, size); })};
    found = floors.emplace(key, measured).first;
  }
  return found->second;
}

// Times the loop itself and sets the ratios from the seconds one iteration took.
void run(benchmark::State& state, Size size, bool againstCompose,
         const std::function<void(Scene&)>& work) {
  Scene scene(size);
  const Floors& floors = floorsFor(size);
  const auto start = Clock::now();
  for (auto _ : state) work(scene);
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["xCopy"] = perIteration / floors.copy;
  if (againstCompose) state.counters["xCompose"] = perIteration / floors.compose;
}

void registerAll() {
  const struct {
    const char* name;
    uint32_t options;
  } styles[] = {{"hard", kXtnEdgeHard}, {"soft", kXtnEdgeSoft}, {"feather", kXtnEdgeFeather}};
  for (const Size size : kSizes) {
    const std::string at = "/" + sizeName(size);
    benchmark::RegisterBenchmark(("BM_copyFrame" + at).c_str(), [size](benchmark::State& state) {
      run(state, size, false, copyFrame);
    });
    benchmark::RegisterBenchmark(("BM_composePair" + at).c_str(), [size](benchmark::State& state) {
      run(state, size, false, [size](Scene& scene) { composePlain(scene, size); });
    });
    for (const uint16_t edgeWidth : kEdgeWidths) {
      for (const auto& style : styles) {
        const std::string suffix = at + "/" + style.name + "/" + std::to_string(edgeWidth);
        const uint32_t options = style.options;
        benchmark::RegisterBenchmark(
            ("BM_maskEdge" + suffix).c_str(), [=](benchmark::State& state) {
              run(state, size, false,
                  [=](Scene& scene) { maskEdge(scene, size, edgeWidth, options); });
            });
        benchmark::RegisterBenchmark(
            ("BM_edgeStage" + suffix).c_str(), [=](benchmark::State& state) {
              run(state, size, true,
                  [=](Scene& scene) { edgeStage(scene, size, edgeWidth, options); });
            });
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
