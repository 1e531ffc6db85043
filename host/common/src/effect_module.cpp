/*
 * Opens an effect module and binds its four exports, giving the caller either a complete
 * LoadedEffect or null.
 */
#include "host/effect_module.h"

EffectInfo LoadedEffect::info() const {
  // Zeroed first, so a field the module leaves alone reads as zero or empty text.
  EffectInfo record{};
  getEffInfo(&record);
  return record;
}

std::unique_ptr<LoadedEffect> loadEffect(const std::string& path, std::string& error) {
  auto effect = std::make_unique<LoadedEffect>();
  effect->library = SharedLibrary::open(path, error);
  if (!effect->library) return nullptr;
  effect->wep = effect->library->function<WepFunction>("WEP", error);
  effect->getFileEffNum =
      effect->library->function<GetFileEffNumFunction>("ZQDLLGETFILEEFFNUM", error);
  effect->getEffInfo = effect->library->function<GetEffInfoFunction>("ZQDLLGETEFFINFO", error);
  effect->apply = effect->library->function<ApplyEffectFunction>("ZQDLLAPPLYEFFECT", error);
  // A successful lookup leaves error alone, so it still holds the message of the last one that
  // failed.
  if (!effect->wep || !effect->getFileEffNum || !effect->getEffInfo || !effect->apply) {
    return nullptr;
  }
  return effect;
}

std::string effectModulePath(const std::string& name, const std::string& moduleDir) {
  // box becomes moduleDir/box.xtn, while box.xtn or a path is used as it stands.
  if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return name;
  return moduleDir + "/" + name + ".xtn";
}
