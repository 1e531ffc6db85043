// Fuzz target: any bytes, written to a file, go through every export that reads a project file,
// as the cataloguing host calls them. Aborts on a leaked block, GDI object or window.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "korutil/korutil.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/memory.h"
#include "projinfo/mio_api.h"

namespace {

std::string inputFile;

void pressOk(HWND dialog, void*) {
  SendMessage(dialog, WM_COMMAND, IDOK,
              MAKELONG(WordFromHandle(GetDlgItem(dialog, IDOK)), BN_CLICKED));
}

void checkThumbnail(HGLOBAL block) {
  if (block == nullptr) std::abort();  // the built-in picture is always there
  if (GlobalSize(block) < sizeof(BITMAPINFOHEADER)) std::abort();
  GlobalFree(block);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/projinfo-fuzz-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) std::abort();
  close(fd);
  inputFile = pattern;
  std::atexit([] { unlink(inputFile.c_str()); });
  UtilSetErrorHook([](const UtilErrorReport&, void*) {}, nullptr);
  SetDialogPresenter(pressOk, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(inputFile.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const uint32_t blocks = liveBlockCount();
  const uint32_t objects = liveGdiObjectCount();
  MioFileInfo info;
  MIOGETFILEINFO(0, inputFile.c_str(), 0, &info);
  if (info.fileSize != 0 && info.fileSize != size) std::abort();
  uint16_t thumbnailSize[2];
  char text[128];
  if (MIOGETATTRTEXT(0, thumbnailSize, text, 0) != 29) std::abort();
  checkThumbnail(MIOREADTHUMBNAIL(0, inputFile.c_str(), 0, 0, 0));
  MIOSHOWINFOBOX(0, nullptr, inputFile.c_str());
  if (liveBlockCount() != blocks || liveGdiObjectCount() != objects || liveWindowCount() != 0) {
    std::abort();
  }
  return 0;
}
