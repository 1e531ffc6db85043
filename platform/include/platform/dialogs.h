// Dialog boxes: templates a module registers, a modal run that drives the module's dialog
// procedure, and the controls' texts and styles, which a host or test can read.
//
// There is no screen to draw on. DialogBox creates the dialog and its controls from the
// template, sends WM_INITDIALOG, asks the procedure through WM_CTLCOLOR how it paints the dialog
// and each control, and then hands the dialog to the presenter that the host has set, which
// shows it and takes the user's answer (a WM_COMMAND sent to the dialog). A run that the
// procedure has not ended by then gets IDCANCEL, as when the user closes the window.
#pragma once

#include <cstddef>

#include "platform/types.h"

using DLGPROC = int16_t (*)(HWND dialog, UINT message, WORD wParam, LONG lParam);

constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT EM_SETREADONLY = 0x041F;

constexpr int16_t IDOK = 1;
constexpr int16_t IDCANCEL = 2;
constexpr WORD BN_CLICKED = 0;

// The high word of WM_CTLCOLOR's lParam: what is being painted.
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_STATIC = 6;

// Styles.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

constexpr int16_t GWL_STYLE = -16;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_CHILD = 5;

// One control: the class is "static", "button", "edit" or a class registered to behave as one
// of them. Positions and sizes are in dialog units.
struct DialogItemTemplate {
  int16_t id;  // -1 for a control the procedure never addresses
  LPCSTR className;
  LPCSTR text;
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  DWORD style;
};

struct DialogTemplate {
  LPCSTR name;
  LPCSTR caption;
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  DWORD style;
  LPCSTR faceName;
  int16_t pointSize;
  const DialogItemTemplate* items;
  size_t itemCount;
};

// A module's templates, found by name (without regard to case) for its instance.
void RegisterDialogTemplates(HINSTANCE instance, const DialogTemplate* templates, size_t count);
void UnregisterDialogTemplates(HINSTANCE instance);

// Makes `className` a control class that behaves as the built-in class `builtInClass`.
BOOL RegisterControlClass(LPCSTR className, LPCSTR builtInClass);

// The procedure as the system calls it; FreeProcInstance releases what MakeProcInstance made.
DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE instance);
void FreeProcInstance(DLGPROC procedure);

// Runs the dialog modally; the value passed to EndDialog, or -1 when the template is missing,
// names a class that is not registered, or the procedure never ends the dialog.
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, int16_t result);

// A message to a dialog goes to its procedure. Edit controls answer EM_SETREADONLY (wParam not
// 0 sets ES_READONLY, 0 clears it) with TRUE; other messages to controls give 0.
LONG SendMessage(HWND window, UINT message, WORD wParam, LONG lParam);
LONG SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WORD wParam, LONG lParam);
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR text, int16_t size);
HWND GetDlgItem(HWND dialog, int16_t id);

// Windows: the dialog's text is its caption. The children of a dialog come in template order
// (GetWindow with GW_CHILD, then GW_HWNDNEXT). Texts are cut to size - 1 characters.
int16_t GetWindowText(HWND window, LPSTR text, int16_t size);
int16_t GetWindowTextLength(HWND window);
int16_t GetClassName(HWND window, LPSTR className, int16_t size);
int16_t GetDlgCtrlID(HWND window);
LONG GetWindowLong(HWND window, int16_t index);
HWND GetWindow(HWND window, UINT relation);

// How WM_CTLCOLOR told the dialog or a control to paint: the brush the procedure returned (null
// for the system's own) and the context's background colour afterwards.
struct ControlPaint {
  HBRUSH brush;
  COLORREF background;
};
BOOL GetControlPaint(HWND window, ControlPaint* paint);

// The host's way of showing a dialog: called once a run has painted it, with the context given
// here. Without a presenter a dialog is closed as soon as it is shown.
using DialogPresenter = void (*)(HWND dialog, void* context);
void SetDialogPresenter(DialogPresenter presenter, void* context);

// Test control: the windows that exist (dialogs being run and their controls).
uint32_t liveWindowCount();
