// Messages to windows and what a host or test reads of them.
#include <algorithm>
#include <cstring>

#include "window_table.h"

namespace window_table {

// Never destroyed, like the handle tables (handle_table.h).
HandleTable<Window>& windows() {
  // The language makes this initialisation run once even when several threads make the first call
  // together.
  static auto* instance = new HandleTable<Window>;
  return *instance;
}

// Returns the number of characters copied without the terminator; a size of 1 leaves an empty
// string.
int16_t copyText(const std::string& source, LPSTR text, int16_t size) {
  if (text == nullptr || size < 1) return 0;
  size_t length = std::min<size_t>(source.size(), static_cast<size_t>(size - 1));
  std::memcpy(text, source.data(), length);
  text[length] = '\0';
  return static_cast<int16_t>(length);
}

// A nonzero parent marks a control, and those are not searched, so a control's own handle finds
// nothing here. The first child with a matching id wins.
Window* findControl(HandleTable<Window>& table, HWND dialog, int16_t id) {
  Window* window = table.find(keyOf(dialog));
  if (window == nullptr || window->parent != 0) return nullptr;
  for (uintptr_t child : window->children) {
    Window* control = table.find(child);
    if (control != nullptr && control->id == id) return control;
  }
  return nullptr;
}

// Returns a key instead of a pointer because the lock is released on return. The window may be
// gone by the time the key is used, so users look it up again.
uintptr_t findControlKey(HWND dialog, int16_t id) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(dialog));
  if (window == nullptr || window->parent != 0) return 0;
  for (uintptr_t child : window->children) {
    if (table.find(child)->id == id) return child;
  }
  return 0;
}

}  // namespace window_table

using namespace window_table;

// Dialogs get the message through their procedure. Controls are answered here: an edit control
// accepts EM_SETREADONLY, and everything else sent to a control returns 0.
LONG SendMessage(HWND target, UINT message, WORD wParam, LONG lParam) {
  DLGPROC procedure = nullptr;
  {
    auto& table = windows();
    std::lock_guard guard(table.mutex());
    Window* window = table.find(keyOf(target));
    if (window == nullptr) return 0;
    if (window->parent != 0) {
      if (message != EM_SETREADONLY || window->kind != BuiltIn::Edit) return 0;
      // Only the ES_READONLY bit changes; the other style bits are kept.
      window->style = wParam != 0 ? (window->style | ES_READONLY) : (window->style & ~ES_READONLY);
      return TRUE;
    }
    // Copied out because the window must not be touched once the guard's scope has ended.
    procedure = window->procedure;
  }
  // The procedure runs without the table's lock: it calls back into these functions.
  return procedure(target, message, wParam, lParam);
}

// The lock is taken once to find the control and again inside SendMessage. If the control goes
// away in between, SendMessage finds nothing and returns 0.
LONG SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WORD wParam, LONG lParam) {
  uintptr_t control = findControlKey(dialog, id);
  return control == 0 ? 0 : SendMessage(handleOf<HWND>(control), message, wParam, lParam);
}

// A null text clears the control, and an unknown id is ignored.
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  if (Window* control = findControl(table, dialog, id)) control->text = text != nullptr ? text : "";
}

int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR text, int16_t size) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* control = findControl(table, dialog, id);
  // Copying an empty string still terminates the buffer, so the caller does not read old contents
  // when the control is missing.
  if (control == nullptr) return copyText("", text, size);
  return copyText(control->text, text, size);
}

HWND GetDlgItem(HWND dialog, int16_t id) {
  return handleOf<HWND>(findControlKey(dialog, id));
}

int16_t GetWindowText(HWND target, LPSTR text, int16_t size) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  return copyText(window != nullptr ? window->text : "", text, size);
}

int16_t GetWindowTextLength(HWND target) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  // The cap stops the narrowing from wrapping: a length of 40000 would otherwise come out as
  // -25536.
  return window == nullptr ? 0
                           : static_cast<int16_t>(std::min<size_t>(window->text.size(), INT16_MAX));
}

int16_t GetClassName(HWND target, LPSTR className, int16_t size) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  return copyText(window != nullptr ? window->className : "", className, size);
}

int16_t GetDlgCtrlID(HWND target) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  // A dialog reports 0 whatever its id field holds.
  return window == nullptr || window->parent == 0 ? 0 : window->id;
}

LONG GetWindowLong(HWND target, int16_t index) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  return window == nullptr || index != GWL_STYLE ? 0 : static_cast<LONG>(window->style);
}

// Supports walking a dialog's controls: GW_CHILD gives the first, then GW_HWNDNEXT the one after
// it. With children 7, 8 and 9, the step after 8 gives 9 and the step after 9 gives null.
HWND GetWindow(HWND target, UINT relation) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  if (window == nullptr) return nullptr;
  if (relation == GW_CHILD) {
    return window->children.empty() ? nullptr : handleOf<HWND>(window->children.front());
  }
  if (relation != GW_HWNDNEXT || window->parent == 0) return nullptr;
  // This relies on a dialog staying in the table for as long as its controls do.
  const std::vector<uintptr_t>& siblings = table.find(window->parent)->children;
  auto at = std::find(siblings.begin(), siblings.end(), keyOf(target));
  return at == siblings.end() || at + 1 == siblings.end() ? nullptr : handleOf<HWND>(*(at + 1));
}

BOOL GetControlPaint(HWND target, ControlPaint* paint) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(target));
  // Until painted is set, the paint field holds just its initial zeros, so the call fails and
  // leaves the caller's record alone.
  if (window == nullptr || !window->painted || paint == nullptr) return FALSE;
  *paint = window->paint;
  return TRUE;
}

// Dialogs and controls count alike, so a dialog with three controls adds four.
uint32_t liveWindowCount() {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  return static_cast<uint32_t>(table.size());
}
