/*
 * Fills and runs the information box from the shared module state. When the dialog opens, its
 * procedure calls FillInfoDialog, which turns the current file name and the stored values into
 * text, control by control. The state must therefore be complete before the dialog is created.
 * Values that cannot be shown, such as an unknown TV standard, a zero frame time or a duration out
 * of range, leave their control as the template made it.
 */
#include "info_dialog.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "korutil/korutil.h"
#include "module_resources.h"
#include "module_state.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace {

constexpr int16_t kInitMode = 1;
constexpr size_t kShortNameLength = 30;
constexpr size_t kFieldSize = 64;
constexpr size_t kTimecodeBufferSize = 12;
// 99 times 1024; a file of exactly this length is still shown in bytes.
constexpr uint32_t kLargestByteCount = 101376;  // larger files are shown in KB
constexpr COLORREF kDialogGray = RGB(192, 192, 192);

using FieldText = char[kFieldSize];

void loadString(UINT id, FieldText& text) {
  LoadString(Module().instance, id, text, static_cast<int16_t>(sizeof text));
}

// The format comes from the string table, so the arguments must agree in number and type with the
// conversions in that string. The text is cut to the 64-byte field.
void setFormatted(HWND dialog, int16_t id, UINT formatId, auto... arguments) {
  FieldText format;
  FieldText text;
  loadString(formatId, format);
  wnsprintf(text, sizeof text, format, arguments...);
  SetDlgItemText(dialog, id, text);
}

// Kilobytes are rounded to the nearest: 101888 bytes plus 512 is 102400, shown as 100, while
// 101887 gives 99.
void fillFileSize(HWND dialog, uint32_t fileSize) {
  FieldText digits;
  if (fileSize > kLargestByteCount) {
    // Widened so that the rounding cannot wrap for the largest lengths.
    const uint32_t kilobytes =
        static_cast<uint32_t>((static_cast<uint64_t>(fileSize) + 512) / 1024);
    FormatThousands(kilobytes, digits, sizeof digits);
    setFormatted(dialog, IDC_FILE_SIZE, IDS_SIZE_KB, static_cast<const char*>(digits));
  } else {
    FormatThousands(fileSize, digits, sizeof digits);
    setFormatted(dialog, IDC_FILE_SIZE, IDS_SIZE_BYTES, static_cast<const char*>(digits));
  }
}

// False for 2.0, true for 2.1 and 3.0. FillInfoDialog shows the project settings only when this
// holds.
bool newerThanVersion2(uint32_t version) {
  const uint16_t major = HIWORD(version);
  const uint16_t minor = LOWORD(version);
  return major > 2 || (major == 2 && minor != 0);
}

void fillProjectSettings(HWND dialog, const ProjectInfoChunk& settings) {
  static constexpr UINT kStandards[] = {IDS_TV_NTSC, IDS_TV_PAL, IDS_TV_SECAM};
  // The standard is counted from 1 and the table from 0; the test also keeps the index inside the
  // table.
  if (settings.tvStandard >= 1 && settings.tvStandard <= 3) {
    FieldText text;
    loadString(kStandards[settings.tvStandard - 1], text);
    SetDlgItemText(dialog, IDC_TV_STANDARD, text);
  }
  // Zero would divide by zero. A value of 33367 gives 59939, then 59940 / 2 = 29970, passed on as
  // 29 and 970.
  if (settings.usPerFrame != 0) {
    // Thousandths of a frame a second, rounded half up.
    const uint32_t rate = (2000000000u / settings.usPerFrame + 1) / 2;
    setFormatted(dialog, IDC_FRAME_RATE, IDS_FRAME_RATE, static_cast<int32_t>(rate / 1000),
                 static_cast<int32_t>(rate % 1000));
  }
  const Duration duration{settings.durationHours, settings.durationMinutes,
                          settings.durationSeconds, settings.durationFrames};
  char timecode[kTimecodeBufferSize];
  if (FormatTimecode(&duration, timecode, sizeof timecode) == 1) {
    SetDlgItemText(dialog, IDC_DURATION, timecode);
  }
  setFormatted(dialog, IDC_FRAME_WIDTH, IDS_PIXELS, static_cast<int32_t>(settings.frameWidth));
  setFormatted(dialog, IDC_FRAME_HEIGHT, IDS_PIXELS, static_cast<int32_t>(settings.frameHeight));
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

// The brush goes back as a 16-bit handle, the form in which this message returns it. 0 leaves
// other controls, such as edit fields and lists, to the default colours.
int16_t paintWithDialogGray(WORD dcWord, WORD controlType) {
  if (controlType != CTLCOLOR_DLG && controlType != CTLCOLOR_STATIC &&
      controlType != CTLCOLOR_BTN) {
    return 0;
  }
  SetBkColor(HandleFromWord<HDC>(dcWord), kDialogGray);
  return static_cast<int16_t>(WordFromHandle(Module().lightGrayBrush));
}

}  // namespace

// Works from the right, one group a turn, and pads the group already written only once a higher
// one is known to follow. 1045067 starts as "67", becomes "45,067" from "067", then "1,045,067"
// from "045,067".
void FormatThousands(uint32_t value, char* text, size_t size) {
  // Room for one character and the null, so a longer separator in the profile is cut to its first
  // character.
  char separator[2];
  GetProfileString("intl", "sThousand", ",", separator, sizeof separator);
  FieldText digits;
  FieldText joined;
  uint32_t group = value % 1000;
  value /= 1000;
  wnsprintf(digits, sizeof digits, "%lu", group);
  while (value != 0) {
    if (group < 10) {
      wnsprintf(joined, sizeof joined, "%s%s", "00", static_cast<const char*>(digits));
    } else if (group < 100) {
      wnsprintf(joined, sizeof joined, "%s%s", "0", static_cast<const char*>(digits));
    } else {
      std::memcpy(joined, digits, sizeof joined);
    }
    group = value % 1000;
    value /= 1000;
    wnsprintf(digits, sizeof digits, "%lu%s%s", group, static_cast<const char*>(separator),
              static_cast<const char*>(joined));
  }
  wnsprintf(text, static_cast<int16_t>(std::min<size_t>(size, INT16_MAX)), "%s",
            static_cast<const char*>(digits));
}

std::string ShortenPath(const std::string& name, size_t limit) {
  const size_t length = name.size();
  if (length <= limit) return name;
  // The limit must be at least 9, or the search would start past the end and substr would throw.
  // For 40 characters and a limit of 30 it starts at index 19, so the tail has at most 21
  // characters and the result at most 27.
  const size_t searchStart = length - limit + 9;
  size_t tail = searchStart;
  while (tail < length && !isSeparator(name[tail])) ++tail;
  if (tail == length) tail = searchStart;
  return name.substr(0, 3) + "..." + name.substr(tail);
}

int16_t FormatTimecode(const Duration* duration, char* text, size_t size) {
  if (duration == nullptr || text == nullptr || size < kTimecodeBufferSize) return 0;
  if (duration->hours < 0 || duration->hours > 99 || duration->minutes > 59 ||
      duration->seconds > 59) {
    return 0;
  }
  // Formatted in a scratch buffer so that a failure leaves the caller's text alone. Frames have no
  // range check: 100 or more needs 13 bytes with the null, and in a 12-byte buffer wnsprintf then
  // reports failure.
  std::vector<char> formatted(std::min<size_t>(size, INT16_MAX));
  if (wnsprintf(formatted.data(), static_cast<int16_t>(formatted.size()), "%02d:%02d:%02d:%02d",
                static_cast<int32_t>(duration->hours), static_cast<int32_t>(duration->minutes),
                static_cast<int32_t>(duration->seconds),
                static_cast<int32_t>(duration->frames)) < 0) {
    return 0;
  }
  std::memcpy(text, formatted.data(), formatted.size());
  return 1;
}

// Expects Module() to describe the file already; nothing is read from disk here.
void FillInfoDialog(HWND dialog) {
  const ModuleState& module = Module();
  const InfoBoxState& state = module.infoBox;
  SetDlgItemText(dialog, IDC_FILE_NAME, ShortenPath(module.currentFile, kShortNameLength).c_str());
  fillFileSize(dialog, state.fileSize);
  char version[kFieldSize];
  // A stored version of 0x00020001 is shown as "2.1".
  wnsprintf(version, sizeof version, "%u.%u", static_cast<uint32_t>(HIWORD(state.version)),
            static_cast<uint32_t>(LOWORD(state.version)));
  SetDlgItemText(dialog, IDC_VERSION, version);
  if (newerThanVersion2(state.version)) fillProjectSettings(dialog, state.settings);
  SendDlgItemMessage(dialog, IDC_SUBJECT, EM_SETREADONLY, TRUE, 0);
  SendDlgItemMessage(dialog, IDC_DESCRIPTION, EM_SETREADONLY, TRUE, 0);
  SetDlgItemText(dialog, IDC_SUBJECT, state.subject);
  SetDlgItemText(dialog, IDC_DESCRIPTION, state.description);
}

int16_t InfoDialogProcedure(HWND dialog, UINT message, WORD wParam, LONG lParam) {
  switch (message) {
    case WM_CTLCOLOR:
      return paintWithDialogGray(wParam, HIWORD(static_cast<DWORD>(lParam)));
    case WM_INITDIALOG:
      // The utility library sets the dialog up before the fields are filled. Returning TRUE lets
      // the system choose the first focus.
      UTILINITDIALOG(dialog, kInitMode);
      FillInfoDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      // In this 16-bit form of the message wParam is the control's identifier alone. Both buttons
      // end the dialog with 1, so its result does not tell them apart.
      if (wParam != IDOK && wParam != IDCANCEL) return 0;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return 0;
  }
}
