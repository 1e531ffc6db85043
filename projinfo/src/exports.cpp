// The module's nine exports and its load and unload routines.
#include "attributes.h"
#include "info_dialog.h"
#include "module_resources.h"
#include "module_state.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "projinfo/mio_api.h"

namespace {

constexpr int16_t kWepFreeDll = 0;

// Unlocking segment -1 means the current data segment, which needs doing only when the module has
// a local heap.
int16_t LibMain(HINSTANCE instance, WORD /*dataSegment*/, WORD heapSize, LPSTR /*commandLine*/) {
  ModuleState& module = Module();
  // Error messages and the dialog read the instance and brush from here, so both are set before an
  // export can run.
  module.instance = instance;
  module.lightGrayBrush = GetStockBrush(LTGRAY_BRUSH);
  if (heapSize != 0) UnlockSegment(static_cast<UINT>(-1));
  return 1;
}

// The library's entry routine: what the loader runs when a host loads the module.
__attribute__((constructor)) void loadModule() {
  // Registration comes first because it yields the instance handle that the dialog templates are
  // registered under and that LibMain stores.
  HINSTANCE instance = RegisterModuleInstance(&kModuleResources);
  RegisterDialogTemplates(instance, kDialogTemplates, kDialogTemplateCount);
  LibMain(instance, 0, kModuleResources.localHeapSize, nullptr);
}

}  // namespace

MIO_API int16_t WEP(int16_t) {
  return 1;
}

// The exports from here on only forward. Their unnamed word arguments are ignored, and the result
// of the called function goes back unchanged.
MIO_API int16_t MIOENUMFORMATS(int16_t index, MioFormatInfo* info) {
  return EnumFormats(index, info);
}

MIO_API int16_t MIOGETFILEINFO(uint16_t, const char* file, uint16_t, MioFileInfo* info) {
  return GetFileInfo(file, info);
}

MIO_API HGLOBAL MIOREADTHUMBNAIL(uint16_t, const char* file, uint16_t, uint16_t, uint16_t) {
  return ReadThumbnail(file);
}

MIO_API int16_t MIOPLAYVIEWFILE(uint16_t, HWND owner, const char* file, uint16_t) {
  return PlayViewFile(owner, file);
}

MIO_API int16_t MIOGETATTRTEXT(uint16_t, uint16_t size[2], char* text, uint16_t) {
  return GetAttrText(size, text);
}

MIO_API int16_t MIOSHOWINFOBOX(uint16_t, HWND owner, const char* file) {
  return ShowInfoBox(owner, file);
}

// Answers 0 whatever the arguments are.
MIO_API int16_t MIOESCAPE(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t) {
  return 0;
}

MIO_API int16_t INFODLGPROC(HWND dialog, uint16_t message, uint16_t wParam, int32_t lParam) {
  return InfoDialogProcedure(dialog, message, wParam, lParam);
}

namespace {
// Runs when the host unloads the module, as the system calls WEP.
__attribute__((destructor)) void unloadModule() {
  // Undoes the load in reverse: the templates go while the instance they were registered under is
  // still known, then the instance itself.
  WEP(kWepFreeDll);
  UnregisterDialogTemplates(Module().instance);
  UnregisterModuleInstance(Module().instance);
}
}  // namespace
