// The windows of running dialogs: the dialog itself and its controls, in one handle table.
#pragma once

#include <string>
#include <vector>

#include "handle_table.h"
#include "platform/dialogs.h"

// Inside the layer only: kept out of the names the library offers.
#pragma GCC visibility push(hidden)
namespace window_table {

enum class BuiltIn { Static, Button, Edit };

struct Window {
  uintptr_t parent = 0;  // 0 for a dialog
  int16_t id = -1;
  std::string className;
  BuiltIn kind = BuiltIn::Static;
  std::string text;
  DWORD style = 0;
  DLGPROC procedure = nullptr;  // dialogs only
  std::vector<uintptr_t> children;
  bool ended = false;
  int16_t result = 0;
  bool painted = false;
  ControlPaint paint{};
};

HandleTable<Window>& windows();

// Copies a window's text into a caller's buffer of `size` bytes, cut and terminated.
int16_t copyText(const std::string& source, LPSTR text, int16_t size);

// The control `id` of the dialog; the caller holds the table's mutex.
Window* findControl(HandleTable<Window>& table, HWND dialog, int16_t id);
// The same, taking the mutex itself; 0 for none.
uintptr_t findControlKey(HWND dialog, int16_t id);

}  // namespace window_table
#pragma GCC visibility pop
