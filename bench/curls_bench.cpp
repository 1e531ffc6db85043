// The roll and film modules, loaded as a host loads them: every offered direction at 1920x1080,
// frame 3 of 6 (P = 40, inside a roll for one, two and four stages alike), beside the floor of
// copying one frame. "x_copy" is the frame time over the copy time; the sheet copy and the
// engine's pass over the regions make about two frames' worth of bytes.
#include "bench_support.h"

namespace {
const char* const kModules[] = {"curl1", "curl2", "curl3",  "curl4",  "curl5",  "curl6", "curl7",
                                "curl8", "curl9", "curl11", "curl12", "curl13", "curl14"};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const double copy = copySeconds(1920, 1080, 3);
  benchmark::RegisterBenchmark("BM_copyFrame/1920x1080", BM_copyFrame, 1920, 1080, 3, copy);
  for (const char* module : kModules) {
    const LoadedEffect* effect = loadBenchModule(module);
    const EffectInfo info = effect->info();
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
      if ((info.directions & bit) == 0) continue;
      char name[80];
      std::snprintf(name, sizeof name, "BM_curl/%s/0x%X/1920x1080", module, bit);
      benchmark::RegisterBenchmark(name, BM_apply, effect, 1920, 1080, 3,
                                   BenchApply{.frameCount = 6, .frameIndex = 3, .direction = bit},
                                   copy);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
