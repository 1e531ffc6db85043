// Every built module, loaded as a host loads it: a middle frame at 1920x1080 and 720x576, with
// and without the edge stage (for the modules that honour it), beside the floor of copying one
// frame; "x_copy" is the frame time over the copy time at the same size.
#include <algorithm>
#include <filesystem>

#include "bench_support.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(MODULE_DIR)) {
    if (entry.path().extension() == ".xtn") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<const LoadedEffect*> effects;
  for (const auto& file : files) effects.push_back(loadBenchModule(file.string()));

  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{720, 576}}) {
    const double copy = copySeconds(width, height, 3);
    const std::string size = sizeLabel(width, height);
    benchmark::RegisterBenchmark(("BM_copyFrame/" + size).c_str(), BM_copyFrame, width, height, 3,
                                 copy);
    for (size_t i = 0; i < files.size(); ++i) {
      const EffectInfo info = effects[i]->info();
      for (bool edge : {false, true}) {
        if (edge && (info.optionFlags & OPTF_EDGE_WIDTH) == 0) continue;
        const std::string name =
            "BM_apply/" + files[i].stem().string() + "/" + size + (edge ? "/edge" : "");
        const BenchApply call{.direction = info.defaultDirection,
                              .edgeWidth = static_cast<uint16_t>(edge ? 4 : 0)};
        benchmark::RegisterBenchmark(name.c_str(), BM_apply, effects[i], width, height, 3, call,
                                     copy);
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
