/*
 * Loading the library registers two control classes; afterwards its calls fill memory with
 * repeated patterns and pass each error report to one process-wide hook or, without one, to
 * standard error.
 */
#include "korutil/korutil.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/dialogs.h"

namespace {

struct ErrorHook {
  std::mutex lock;
  UtilErrorHook hook = nullptr;
  void* context = nullptr;
};

ErrorHook& errorHook() {
  static ErrorHook instance;
  return instance;
}

__attribute__((constructor)) void registerControlClasses() {
  RegisterControlClass("KOR_Group", "button");
  RegisterControlClass("KOR_Edit", "edit");
}

}  // namespace

extern "C" {

int16_t UTILINITDIALOG(HWND, int16_t) {
  return TRUE;
}

void UTILFILLBYTES(void* fillDest, const uint8_t* pattern, int16_t patternSize, uint16_t count) {
  if (fillDest == nullptr || pattern == nullptr || patternSize < 1) return;
  auto* dest = static_cast<uint8_t*>(fillDest);
  // With patternSize 3 and count 7 the pattern indexes run 0 1 2 0 1 2 0.
  for (uint16_t i = 0; i < count; ++i) dest[i] = pattern[i % patternSize];
}

int16_t UTILREPORTERROR(int16_t reportCode, int16_t reportKind, int16_t location,
                        uint16_t messageId, const char* messageText) {
  const char* text = messageText != nullptr ? messageText : "";
  UtilErrorHook hook;
  void* context;
  {
    // Hook and context are copied under the lock but used after its release, so a hook may itself
    // report or replace the hook without deadlock. A replaced hook can therefore still receive a
    // report already under way.
    ErrorHook& current = errorHook();
    std::lock_guard guard(current.lock);
    hook = current.hook;
    context = current.context;
  }
  if (hook != nullptr) {
    hook(UtilErrorReport{reportCode, reportKind, location, messageId, text}, context);
  } else {
    std::fprintf(stderr, "%s\n", text);
  }
  return 0;
}

void UtilSetErrorHook(UtilErrorHook hook, void* context) {
  ErrorHook& current = errorHook();
  std::lock_guard guard(current.lock);
  current.hook = hook;
  current.context = context;
}
}
