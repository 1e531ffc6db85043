/*
 * Runs modal dialogs from registered templates. DialogBox finds the template and the built-in kind
 * of each item, adds a frame and its controls to the shared window table, sends WM_INITDIALOG,
 * records the paint answers and hands the window to the presenter if one is set. EndDialog just
 * marks the frame with a result, which DialogBox reads afterwards before it removes the windows.
 * Templates, classes and the presenter sit behind one mutex and the windows behind another;
 * neither is held while messages are sent or the presenter runs.
 */
#include "platform/dialogs.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/handles.h"
#include "window_table.h"

using namespace window_table;

namespace {

// The lock guards the members below it. Templates are kept as pointers, so the caller's array must
// stay in place while it is registered and while a DialogBox call uses it. Class names are stored
// in lower case.
struct DialogState {
  std::mutex lock;
  std::map<uintptr_t, std::vector<const DialogTemplate*>> templates;
  std::map<std::string, BuiltIn> classes{
      {"static", BuiltIn::Static}, {"button", BuiltIn::Button}, {"edit", BuiltIn::Edit}};
  DialogPresenter presenter = nullptr;
  void* presenterContext = nullptr;
};

// Never destroyed, like the handle tables (handle_table.h).
DialogState& state() {
  static DialogState* instance = new DialogState;
  return *instance;
}

// Changes A-Z alone, whatever the locale. Null becomes an empty string.
std::string lowerCase(LPCSTR text) {
  std::string lower = text != nullptr ? text : "";
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

const DialogTemplate* findTemplate(HINSTANCE instance, LPCSTR name) {
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  auto found = dialogs.templates.find(keyOf(instance));
  if (found == dialogs.templates.end() || name == nullptr) return nullptr;
  for (const DialogTemplate* candidate : found->second) {
    // Names match without regard to case, and the earliest registered wins when two are equal.
    if (strcasecmp(candidate->name, name) == 0) return candidate;
  }
  return nullptr;
}

// The built-in kind of every item's class, or nothing when one is not registered.
bool itemKinds(const DialogTemplate& dialog, std::vector<BuiltIn>& kinds) {
  // The kinds run parallel to dialog.items, and createDialog reads them by the same index. After a
  // false return the vector may hold the kinds of the leading items, so the caller must drop it.
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  for (size_t i = 0; i < dialog.itemCount; ++i) {
    auto found = dialogs.classes.find(lowerCase(dialog.items[i].className));
    if (found == dialogs.classes.end()) return false;
    kinds.push_back(found->second);
  }
  return true;
}

void destroyDialog(uintptr_t dialog) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  // The child keys are stored in the frame's entry, so they must be read before the frame is
  // removed.
  if (Window* window = table.find(dialog)) {
    for (uintptr_t child : window->children) table.remove(child);
  }
  table.remove(dialog);
}

// Returns the frame's key, or 0 when the table cannot take the frame and all its controls. One
// lock spans the whole build, so no other holder of the mutex sees a half-built dialog.
uintptr_t createDialog(const DialogTemplate& dialog, const std::vector<BuiltIn>& kinds,
                       DLGPROC procedure) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window frame;
  frame.className = "dialog";
  frame.text = dialog.caption != nullptr ? dialog.caption : "";
  frame.style = dialog.style;
  frame.procedure = procedure;
  uintptr_t key = table.add(std::move(frame));
  if (key == 0) return 0;
  for (size_t i = 0; i < dialog.itemCount; ++i) {
    const DialogItemTemplate& item = dialog.items[i];
    Window control;
    control.parent = key;
    control.id = item.id;
    control.className = item.className;
    control.kind = kinds[i];
    control.text = item.text != nullptr ? item.text : "";
    control.style = item.style | WS_CHILD;
    uintptr_t child = table.add(std::move(control));
    if (child == 0) break;
    table.find(key)->children.push_back(child);
  }
  // A failed add leaves fewer children than items. With 5 items and a failure on the third, the 2
  // children already added are removed, then the frame.
  if (table.find(key)->children.size() != dialog.itemCount) {
    for (uintptr_t child : table.find(key)->children) table.remove(child);
    table.remove(key);
    return 0;
  }
  return key;
}

// A window that is gone counts as ended, so DialogBox sends it nothing more.
bool hasEnded(uintptr_t dialog) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(dialog);
  return window == nullptr || window->ended;
}

WORD ctlColorType(const Window& window) {
  if (window.parent == 0) return CTLCOLOR_DLG;
  switch (window.kind) {
    case BuiltIn::Button:
      return CTLCOLOR_BTN;
    case BuiltIn::Edit:
      return CTLCOLOR_EDIT;
    case BuiltIn::Static:
      break;
  }
  return CTLCOLOR_STATIC;
}

// Asks the procedure how to paint the dialog and each control, as drawing them would.
void paintDialog(uintptr_t dialog) {
  // The targets are copied under the lock, which is then dropped: the procedure may call
  // EndDialog, and that takes the same mutex.
  std::vector<std::pair<uintptr_t, WORD>> targets;
  {
    auto& table = windows();
    std::lock_guard guard(table.mutex());
    Window* window = table.find(dialog);
    if (window == nullptr) return;
    targets.emplace_back(dialog, CTLCOLOR_DLG);
    for (uintptr_t child : window->children)
      targets.emplace_back(child, ctlColorType(*table.find(child)));
  }
  const HWND dialogHandle = handleOf<HWND>(dialog);
  for (const auto& [key, type] : targets) {
    HDC dc = GetDC(dialogHandle);
    LONG brush = SendMessage(dialogHandle, WM_CTLCOLOR, WordFromHandle(dc),
                             MAKELONG(static_cast<WORD>(key), type));
    // The procedure may have set the background on this DC, so the colour is read after the
    // message and before the release.
    ControlPaint paint{HandleFromWord<HBRUSH>(static_cast<WORD>(brush)), GetBkColor(dc)};
    ReleaseDC(dialogHandle, dc);
    auto& table = windows();
    std::lock_guard guard(table.mutex());
    // Looked up again, since the window may have gone while the lock was free.
    if (Window* window = table.find(key)) {
      window->painted = true;
      window->paint = paint;
    }
  }
}

}  // namespace

void RegisterDialogTemplates(HINSTANCE instance, const DialogTemplate* templates, size_t count) {
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  auto& list = dialogs.templates[keyOf(instance)];
  for (size_t i = 0; i < count; ++i) list.push_back(&templates[i]);
}

void UnregisterDialogTemplates(HINSTANCE instance) {
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  dialogs.templates.erase(keyOf(instance));
}

// Makes className another name for the kind behind builtInClass, which may itself be a class
// registered here. The kind is copied, so a later change to the base does not reach it.
// Registering a name again replaces its kind.
BOOL RegisterControlClass(LPCSTR className, LPCSTR builtInClass) {
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  auto base = dialogs.classes.find(lowerCase(builtInClass));
  if (className == nullptr || *className == '\0' || base == dialogs.classes.end()) return FALSE;
  dialogs.classes[lowerCase(className)] = base->second;
  return TRUE;
}

// The procedure is callable as it is, so the same pointer comes back and FreeProcInstance has
// nothing to release.
DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE) {
  return procedure;
}

void FreeProcInstance(DLGPROC) {}

// Returns the value given to EndDialog, or -1 when the dialog cannot be built or was not ended by
// the time the steps below are done.
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND, DLGPROC procedure) {
  const DialogTemplate* dialog = findTemplate(instance, templateName);
  std::vector<BuiltIn> kinds;
  if (procedure == nullptr || dialog == nullptr || !itemKinds(*dialog, kinds)) return -1;
  const uintptr_t key = createDialog(*dialog, kinds, procedure);
  if (key == 0) return -1;
  const HWND handle = handleOf<HWND>(key);
  // The first WS_TABSTOP item that GetDlgItem finds, or 0 when there is none.
  WORD focus = 0;
  for (size_t i = 0; i < dialog->itemCount && focus == 0; ++i) {
    if (dialog->items[i].style & WS_TABSTOP) {
      focus = WordFromHandle(GetDlgItem(handle, dialog->items[i].id));
    }
  }
  SendMessage(handle, WM_INITDIALOG, focus, 0);
  if (!hasEnded(key)) paintDialog(key);
  // Copied out so that the presenter runs without the lock; one that opened another dialog would
  // otherwise block on it in findTemplate.
  DialogPresenter presenter;
  void* context;
  {
    DialogState& dialogs = state();
    std::lock_guard guard(dialogs.lock);
    presenter = dialogs.presenter;
    context = dialogs.presenterContext;
  }
  if (!hasEnded(key) && presenter != nullptr) presenter(handle, context);
  // A dialog still open here is cancelled, as nothing further would end it. If the procedure does
  // not answer with EndDialog, the result stays -1.
  if (!hasEnded(key)) SendMessage(handle, WM_COMMAND, IDCANCEL, 0);
  int16_t result = -1;
  {
    auto& table = windows();
    std::lock_guard guard(table.mutex());
    Window* window = table.find(key);
    if (window != nullptr && window->ended) result = window->result;
  }
  destroyDialog(key);
  return result;
}

// Controls have a parent and are refused. The window stays in the table until DialogBox has read
// the result, and a second call before then overwrites the first.
BOOL EndDialog(HWND dialog, int16_t result) {
  auto& table = windows();
  std::lock_guard guard(table.mutex());
  Window* window = table.find(keyOf(dialog));
  if (window == nullptr || window->parent != 0) return FALSE;
  window->ended = true;
  window->result = result;
  return TRUE;
}

void SetDialogPresenter(DialogPresenter presenter, void* context) {
  DialogState& dialogs = state();
  std::lock_guard guard(dialogs.lock);
  dialogs.presenter = presenter;
  dialogs.presenterContext = context;
}
