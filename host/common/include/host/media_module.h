// The project reader (a media I/O module) loaded as the cataloguing host loads it, with all nine
// exports resolved.
#pragma once

#include <memory>
#include <string>

#include "host/shared_library.h"
#include "projinfo/mio_api.h"

struct LoadedMediaModule {
  std::unique_ptr<SharedLibrary> library;
  MioWepFunction* wep = nullptr;
  MioEnumFormatsFunction* enumFormats = nullptr;
  MioGetFileInfoFunction* getFileInfo = nullptr;
  MioReadThumbnailFunction* readThumbnail = nullptr;
  MioPlayViewFileFunction* playViewFile = nullptr;
  MioGetAttrTextFunction* getAttrText = nullptr;
  MioShowInfoBoxFunction* showInfoBox = nullptr;
  MioEscapeFunction* escape = nullptr;
  InfoDlgProcFunction* infoDlgProc = nullptr;
};

// Null, with the loader's message in `error`, when the file cannot be loaded or an export is
// missing.
std::unique_ptr<LoadedMediaModule> loadMediaModule(const std::string& path, std::string& error);
