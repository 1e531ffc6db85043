/*
 * Opens a media module and fills a LoadedMediaModule with its exports, all of them or none: one
 * missing name makes the result null.
 */
#include "host/media_module.h"

#include <type_traits>

std::unique_ptr<LoadedMediaModule> loadMediaModule(const std::string& path, std::string& error) {
  auto module = std::make_unique<LoadedMediaModule>();
  module->library = SharedLibrary::open(path, error);
  if (!module->library) return nullptr;
  bool complete = true;
  auto resolve = [&](auto*& function, const char* name) {
    using Function = std::remove_pointer_t<std::remove_reference_t<decltype(function)>>;
    // The type comes from the field being filled, so the cast follows that field's declaration.
    function = module->library->function<Function>(name, error);
    // Once false it stays false, yet the remaining names are still looked up, so error ends with
    // the last one missing.
    complete = complete && function != nullptr;
  };
  resolve(module->wep, "WEP");
  resolve(module->enumFormats, "MIOENUMFORMATS");
  resolve(module->getFileInfo, "MIOGETFILEINFO");
  resolve(module->readThumbnail, "MIOREADTHUMBNAIL");
  resolve(module->playViewFile, "MIOPLAYVIEWFILE");
  resolve(module->getAttrText, "MIOGETATTRTEXT");
  resolve(module->showInfoBox, "MIOSHOWINFOBOX");
  resolve(module->escape, "MIOESCAPE");
  resolve(module->infoDlgProc, "INFODLGPROC");
  if (!complete) return nullptr;
  return module;
}
