// The platform's bitmaps and dialogs, and the utility library, on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "korutil/korutil.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/resources.h"

namespace {

// A 3 x 2 picture in 4 bits: bottom row black, red, white; top row the light grey background.
std::vector<BYTE> tinyDib() {
  // The parts are a 40-byte header, 16 palette entries of 4 bytes, and two rows. A row of 3 pixels
  // at 4 bits takes 12 bits and is padded to 4 bytes, hence 8 bytes of pixels.
  BITMAPINFOHEADER header{40, 3, 2, 1, 4, BI_RGB, 8, 0, 0, 0, 0};
  std::vector<BYTE> dib(40 + 64 + 8, 0);
  std::memcpy(dib.data(), &header, 40);
  std::memcpy(dib.data() + 40, kDefaultPalette, 64);
  // Pixels start at 40 + 64 = 104, two to a byte with the left one in the high half: 0x09 is
  // colours 0 and 9, and 0xF0 is colour 15 and padding. The bottom row is stored first, so the top
  // row begins at 108.
  dib[104] = 0x09;
  dib[105] = 0xF0;
  dib[108] = 0x77;
  dib[109] = 0x70;
  return dib;
}

TEST(GdiTest, LoadedBitmapConvertsBackToItsPackedForm) {
  const std::vector<BYTE> dib = tinyDib();
  const BitmapResource bitmap{7, dib.data(), static_cast<DWORD>(dib.size())};
  const ModuleResources resources{"TINY.DLL", nullptr, 0, &bitmap, 1, 0};
  HINSTANCE instance = RegisterModuleInstance(&resources);
  // Taken before the first load, so that the same count at the end proves that the bitmap and the
  // context were both given back.
  const uint32_t objects = liveGdiObjectCount();
  HBITMAP loaded = LoadBitmap(instance, MAKEINTRESOURCE(7));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(8)), nullptr);
  BITMAP description{};
  EXPECT_EQ(GetObject(reinterpret_cast<HGDIOBJ>(loaded), sizeof description, &description),
            static_cast<int16_t>(sizeof description));
  EXPECT_EQ(description.bmWidth, 3);
  EXPECT_EQ(description.bmHeight, 2);

  HDC dc = GetDC(nullptr);
  HPALETTE old = SelectPalette(dc, GetStockPalette(DEFAULT_PALETTE), FALSE);
  EXPECT_NE(old, nullptr);
  EXPECT_EQ(RealizePalette(dc), 16u);
  // The filler would show up in the comparison with the source if the conversion left a palette or
  // pixel byte unwritten.
  std::vector<BYTE> out(dib.size(), 0xEE);
  BITMAPINFOHEADER header{40, 3, 2, 1, 4, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(out.data(), &header, 40);
  auto* info = reinterpret_cast<BITMAPINFO*>(out.data());
  // Without a pixel buffer the call only completes the header, here the image size that was left
  // at 0. The second call then delivers the rows.
  EXPECT_EQ(GetDIBits(dc, loaded, 0, 2, nullptr, info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info->bmiHeader.biSizeImage, 8u);
  EXPECT_EQ(GetDIBits(dc, loaded, 0, 2, out.data() + 104, info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(out, dib);
  // Row 2 lies past the last row of a bitmap 2 high, so no rows are copied.
  EXPECT_EQ(GetDIBits(dc, loaded, 2, 1, out.data() + 104, info, DIB_RGB_COLORS), 0);
  info->bmiHeader.biBitCount = 8;
  // The conversion to 8 bits is refused even when only the size is asked for.
  EXPECT_EQ(GetDIBits(dc, loaded, 0, 2, nullptr, info, DIB_RGB_COLORS), 0);
  SelectPalette(dc, old, FALSE);
  // The setter returns the previous colour, so this also checks that a new context starts with a
  // white background.
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  // A context can be released once; the second attempt reports 0.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);

  EXPECT_EQ(DeleteBitmap(loaded), TRUE);
  EXPECT_EQ(DeleteBitmap(loaded), FALSE);
  EXPECT_EQ(DeleteObject(GetStockObject(LTGRAY_BRUSH)), TRUE);  // stock objects stay
  EXPECT_NE(GetStockBrush(LTGRAY_BRUSH), nullptr);
  EXPECT_EQ(liveGdiObjectCount(), objects);
  UnregisterModuleInstance(instance);
}

TEST(GdiTest, BadBitmapResourcesDoNotLoad) {
  std::vector<BYTE> cut = tinyDib();
  // The header still promises 8 bytes of pixels, but only 7 are left.
  cut.pop_back();
  std::vector<BYTE> wide = tinyDib();
  // Bytes 4 to 7 are the width, lowest byte first, so it becomes 65535. A row would then need
  // 32768 bytes, far more than the resource has.
  wide[4] = 0xFF;
  wide[5] = 0xFF;
  const BitmapResource bitmaps[] = {{1, cut.data(), static_cast<DWORD>(cut.size())},
                                    {2, wide.data(), static_cast<DWORD>(wide.size())}};
  const ModuleResources resources{"BAD.DLL", nullptr, 0, bitmaps, 2, 0};
  HINSTANCE instance = RegisterModuleInstance(&resources);
  EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(LoadBitmap(instance, MAKEINTRESOURCE(2)), nullptr);
  UnregisterModuleInstance(instance);
}

// Carries the script and the record of one dialog run: what the procedure should do, and the
// messages it received in order.
struct DialogRun {
  std::vector<UINT> messages;
  int16_t endWith = 5;
  bool endOnInit = false;
};
// The dialog procedure has no parameter for context, so it finds its run here. It must be set
// before a dialog starts, because the procedure uses it unchecked.
DialogRun* currentRun = nullptr;

// Logs each message before handling it, so the log also holds those it answers with 0. The
// WM_CTLCOLOR messages fall into the default branch, which leaves painting to the platform.
int16_t recordingProcedure(HWND dialog, UINT message, WORD wParam, LONG) {
  currentRun->messages.push_back(message);
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 10, "filled");
      SendDlgItemMessage(dialog, 11, EM_SETREADONLY, TRUE, 0);
      if (currentRun->endOnInit) EndDialog(dialog, 9);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDCANCEL) EndDialog(dialog, currentRun->endWith);
      return TRUE;
    default:
      return 0;
  }
}

const DialogItemTemplate kItems[] = {
    {10, "static", "start", 0, 0, 10, 10, SS_LEFT},
    {11, "edit", "", 0, 0, 10, 10, WS_TABSTOP},
};
const DialogTemplate kTemplates[] = {
    {"TEST_DIALOG", "Caption", 0, 0, 100, 100, WS_POPUP, "Helv", 8, kItems, 2},
};
// The template itself is well formed; its single control names a class that does not exist.
const DialogItemTemplate kUnknownItems[] = {{1, "NO_SUCH_CLASS", "", 0, 0, 1, 1, 0}};
const DialogTemplate kUnknown[] = {
    {"UNKNOWN_CLASS", "", 0, 0, 1, 1, 0, "Helv", 8, kUnknownItems, 1},
};

TEST(DialogTest, RunDrivesTheProcedureAndClosesWithCancel) {
  // An invented value rather than a registered module. Registering, running and unregistering only
  // have to use the same one.
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x7777);
  RegisterDialogTemplates(instance, kTemplates, 1);
  RegisterDialogTemplates(instance, kUnknown, 1);
  DialogRun run;
  currentRun = &run;
  std::string seen;
  // The presenter runs after the initial message, while the dialog still exists, and copies what a
  // user would see into the string passed as context.
  SetDialogPresenter(
      [](HWND dialog, void* context) {
        char text[32];
        GetDlgItemText(dialog, 10, text, sizeof text);
        auto& out = *static_cast<std::string*>(context);
        out = text;
        out += GetWindowLong(GetDlgItem(dialog, 11), GWL_STYLE) & ES_READONLY ? " readonly" : "";
      },
      &seen);
  // The template is found although its name is written in another case. The result 5 is endWith,
  // passed on when cancel arrives.
  EXPECT_EQ(DialogBox(instance, "test_dialog", nullptr, recordingProcedure), 5);
  EXPECT_EQ(seen, "filled readonly");
  // One colour message is for the dialog and two are for its controls; the command is the closing
  // cancel.
  const std::vector<UINT> expected = {WM_INITDIALOG, WM_CTLCOLOR, WM_CTLCOLOR, WM_CTLCOLOR,
                                      WM_COMMAND};
  EXPECT_EQ(run.messages, expected);

  // The assignment reuses the same object, so currentRun still points to it and the message log
  // starts empty.
  run = DialogRun{};
  run.endOnInit = true;
  seen.clear();
  EXPECT_EQ(DialogBox(instance, "TEST_DIALOG", nullptr, recordingProcedure), 9);
  EXPECT_EQ(seen, "");  // ended before it was shown
  // The next three runs fail before a result exists: no such template, an unknown control class,
  // and no procedure.
  EXPECT_EQ(DialogBox(instance, "MISSING", nullptr, recordingProcedure), -1);
  EXPECT_EQ(DialogBox(instance, "UNKNOWN_CLASS", nullptr, recordingProcedure), -1);
  EXPECT_EQ(DialogBox(instance, "TEST_DIALOG", nullptr, nullptr), -1);
  // The presenter holds a pointer to the local string, so it has to be removed before this test
  // returns.
  SetDialogPresenter(nullptr, nullptr);
  UnregisterDialogTemplates(instance);
  EXPECT_EQ(DialogBox(instance, "TEST_DIALOG", nullptr, recordingProcedure), -1);
  EXPECT_EQ(liveWindowCount(), 0u);
  currentRun = nullptr;
}

TEST(KorutilTest, FillBytesRepeatsThePattern) {
  uint8_t bytes[7];
  std::memset(bytes, 9, sizeof bytes);
  const uint8_t pattern[] = {1, 2, 3};
  // Five bytes from a pattern of three give 1, 2, 3, 1, 2, the last repeat being cut short; the 9s
  // behind them must stay.
  UTILFILLBYTES(bytes, pattern, 3, 5);
  const uint8_t expected[] = {1, 2, 3, 1, 2, 9, 9};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
  // An empty pattern and a null target are both ignored, so the bytes are unchanged afterwards.
  UTILFILLBYTES(bytes, pattern, 0, 5);
  UTILFILLBYTES(nullptr, pattern, 1, 5);
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

TEST(KorutilTest, ReportsGoToStandardErrorOrTheHook) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(UTILREPORTERROR(5575, 1, 3, 65532, "Unable to read file, file may be corrupted."), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unable to read file, file may be corrupted.\n");
  std::string captured;
  UtilSetErrorHook(
      [](const UtilErrorReport& report, void* context) {
        *static_cast<std::string*>(context) = std::to_string(report.location) + " " +
                                              std::to_string(report.messageId) + " " +
                                              report.messageText;
      },
      &captured);
  // The second capture stays empty because a hook replaces the output to standard error rather
  // than adding to it.
  testing::internal::CaptureStderr();
  UTILREPORTERROR(5575, 1, 1, 65535, "Unable to open file.");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(captured, "1 65535 Unable to open file.");
  // The hook refers to the local string above and would outlive it if it stayed installed.
  UtilSetErrorHook(nullptr, nullptr);
  EXPECT_EQ(UTILINITDIALOG(nullptr, 1), TRUE);
}

}  // namespace
