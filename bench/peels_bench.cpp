// The peel and film peel modules, loaded as a host loads them: each in its default direction at
// 1920x1080, frame 3 of 6 (P = 40, inside a peel for the one-, two- and four-stage modules
// alike; at P = 50 the staged ones would sit at the end of a stage, a plain copy), on frames of 3
// and of 2 bytes a pixel. "x_copy" is the frame time over the time of copying one frame of the
// same pixel size.
#include "bench_support.h"

namespace {
const char* const kModules[] = {"peel1", "peel2", "peel3", "peel4",  "peel5", "peel6",
                                "peel7", "peel8", "peel9", "peel11", "peel12"};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<const LoadedEffect*> effects;
  for (const char* module : kModules) effects.push_back(loadBenchModule(module));
  for (const int32_t bytesPerPixel : {3, 2}) {
    const double copy = copySeconds(1920, 1080, bytesPerPixel);
    const std::string size = "/1920x1080/" + std::to_string(bytesPerPixel * 8) + "bit";
    benchmark::RegisterBenchmark(("BM_copyFrame" + size).c_str(), BM_copyFrame, 1920, 1080,
                                 bytesPerPixel, copy);
    for (size_t i = 0; i < effects.size(); ++i) {
      const BenchApply call{
          .frameCount = 6, .frameIndex = 3, .direction = effects[i]->info().defaultDirection};
      benchmark::RegisterBenchmark(("BM_peel/" + std::string(kModules[i]) + size).c_str(), BM_apply,
                                   effects[i], 1920, 1080, bytesPerPixel, call, copy);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
