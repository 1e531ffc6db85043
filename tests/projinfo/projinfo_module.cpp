/*
 * Loads the module once and gives the tests scoped captures of its side effects. A capture
 * registers a plain function with a pointer to its own storage, the module's call fills that
 * storage, and the destructor takes the function out again. Captures of one kind must not overlap,
 * because the destructor clears the hook and doesn't bring back an earlier one. ReadFileInfo and
 * ShowInfoBox wrap the two exports that most tests need.
 */
#include "projinfo_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/handles.h"

std::string ProjinfoPath() {
  return std::string(MODULE_DIR) + "/projinfo.mio";
}

const ProjinfoModule& Projinfo() {
  // If loading throws, the static stays uninitialised and the next call tries again.
  static const std::unique_ptr<ProjinfoModule> module = [] {
    std::string error;
    auto loaded = loadMediaModule(ProjinfoPath(), error);
    if (loaded == nullptr) throw std::runtime_error(error);
    return loaded;
  }();
  return *module;
}

ReportCapture::ReportCapture() {
  UtilSetErrorHook(
      [](const UtilErrorReport& report, void* context) {
        static_cast<std::vector<CapturedReport>*>(context)->push_back(
            {report.reportCode, report.reportKind, report.location, report.messageId,
             report.messageText});
      },
      &reports_);
}

ReportCapture::~ReportCapture() {
  UtilSetErrorHook(nullptr, nullptr);
}

namespace {

std::string windowText(HWND window) {
  char text[1024];
  GetWindowText(window, text, sizeof text);
  return text;
}

void captureDialog(HWND dialog, void* context) {
  auto& captured = *static_cast<CapturedDialog*>(context);
  captured.shown = true;
  captured.caption = windowText(dialog);
  GetControlPaint(dialog, &captured.dialogPaint);
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    CapturedControl entry{};
    entry.id = GetDlgCtrlID(control);
    char name[64];
    GetClassName(control, name, sizeof name);
    entry.className = name;
    entry.text = windowText(control);
    entry.style = static_cast<uint32_t>(GetWindowLong(control, GWL_STYLE));
    entry.painted = GetControlPaint(control, &entry.paint) == TRUE;
    captured.controls.push_back(entry);
  }
  // Comes last, after everything is copied, because OK may end the dialog.
  SendMessage(dialog, WM_COMMAND, IDOK,
              MAKELONG(WordFromHandle(GetDlgItem(dialog, IDOK)), BN_CLICKED));
}

}  // namespace

std::string CapturedDialog::field(int16_t id) const {
  return control(id).text;
}

const CapturedControl& CapturedDialog::control(int16_t id) const {
  for (const CapturedControl& entry : controls) {
    if (entry.id == id) return entry;
  }
  // Throwing keeps an absent control from passing as one with empty text.
  throw std::runtime_error("no control " + std::to_string(id));
}

DialogCapture::DialogCapture() {
  SetDialogPresenter(captureDialog, &dialog_);
}

DialogCapture::~DialogCapture() {
  SetDialogPresenter(nullptr, nullptr);
}

MioFileInfo ReadFileInfo(const std::string& file, int16_t& result) {
  MioFileInfo info;
  // The fill makes a field the module left untouched differ from one it set to zero.
  std::memset(&info, 0xAB, sizeof info);
  result = Projinfo().getFileInfo(0, file.c_str(), 0, &info);
  return info;
}

CapturedDialog ShowInfoBox(const std::string& file, int16_t* result) {
  DialogCapture capture;
  const int16_t shown = Projinfo().showInfoBox(0, nullptr, file.c_str());
  if (result != nullptr) *result = shown;
  return capture.dialog();
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  // Copied before setenv, which may invalidate the pointer. An unset variable leaves old_ empty
  // and is unset again at the end.
  if (const char* old = std::getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}
