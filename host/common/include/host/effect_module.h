// An effect module loaded as the video-editing host loads it, with its four exports resolved.
#pragma once

#include <memory>
#include <string>

#include "effect/effect_api.h"
#include "host/shared_library.h"

struct LoadedEffect {
  std::unique_ptr<SharedLibrary> library;
  WepFunction* wep = nullptr;
  GetFileEffNumFunction* getFileEffNum = nullptr;
  GetEffInfoFunction* getEffInfo = nullptr;
  ApplyEffectFunction* apply = nullptr;

  // The descriptor as the module fills it into a record of zero bytes.
  EffectInfo info() const;
};

// Loads the module file `path`; null, with the
// reason in `error`, when the file cannot be loaded or an export is missing.
std::unique_ptr<LoadedEffect> loadEffect(const std::string& path, std::string& error);

// "box" -> "<moduleDir>/box.xtn"; a name with a '/' or an extension is taken as a file.
std::string effectModulePath(const std::string& name, const std::string& moduleDir);
