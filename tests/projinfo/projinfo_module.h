// The project reader loaded as the cataloguing host loads it, with what it reports and the
// dialogs it shows captured.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/media_module.h"
#include "korutil/korutil.h"
#include "platform/dialogs.h"
#include "projinfo/mio_api.h"

using ProjinfoModule = LoadedMediaModule;

// Loaded once for the test program; the path is the build's modules folder.
const ProjinfoModule& Projinfo();
std::string ProjinfoPath();

struct CapturedReport {
  int16_t reportCode;
  int16_t reportKind;
  int16_t location;
  uint16_t messageId;
  std::string text;
};

// Collects the error reports made while it lives.
class ReportCapture {
 public:
  ReportCapture();
  ~ReportCapture();
  const std::vector<CapturedReport>& reports() const { return reports_; }

 private:
  std::vector<CapturedReport> reports_;
};

struct CapturedControl {
  int16_t id;
  std::string className;
  std::string text;
  uint32_t style;
  bool painted;
  ControlPaint paint;
};

// What the dialog showed when its run handed it to the presenter; it then presses OK.
struct CapturedDialog {
  bool shown = false;
  std::string caption;
  ControlPaint dialogPaint{};
  std::vector<CapturedControl> controls;
  std::string field(int16_t id) const;
  const CapturedControl& control(int16_t id) const;
};

class DialogCapture {
 public:
  DialogCapture();
  ~DialogCapture();
  const CapturedDialog& dialog() const { return dialog_; }

 private:
  CapturedDialog dialog_;
};

// MIOGETFILEINFO on `file` into a record the host filled with 0xAB bytes.
MioFileInfo ReadFileInfo(const std::string& file, int16_t& result);

// MIOSHOWINFOBOX on `file`, with the dialog it showed.
CapturedDialog ShowInfoBox(const std::string& file, int16_t* result = nullptr);

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();

 private:
  std::string name_;
  std::optional<std::string> old_;
};
