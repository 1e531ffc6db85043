// The information dialog PRJ_FILE_INFO: its controls, painting, and the text of every field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/gdi.h"
#include "platform/handles.h"
#include "project_files.h"
#include "projinfo_module.h"

namespace {

// Ids of the value fields, which match the ids in the template rows below.
constexpr int16_t kFileName = 1301;
constexpr int16_t kFileSize = 1302;
constexpr int16_t kTvStandard = 1304;
constexpr int16_t kFrameRate = 1305;
constexpr int16_t kDuration = 1306;

// A RIFF project of version 2.1 with these settings, padded with a junk chunk to `size` bytes.
std::string projectWith(const Settings& settings, size_t size = 0) {
  // A size at or below the natural length changes nothing, so a test that wants an exact size has
  // to ask for more than the unpadded project needs.
  RiffProject project;
  project.pinf = pinfData(settings);
  std::string bytes = project.bytes();
  if (size > bytes.size()) {
    // A chunk behind the form: recognised files may carry anything there.
    bytes += std::string(size - bytes.size(), '\0');
  }
  return bytes;
}

TEST(InfoDialogTest, TemplateControlByControl) {
  TempDir dir;
  const CapturedDialog dialog = ShowInfoBox(dir.write("p.zpf", projectWith(Settings{})));
  ASSERT_TRUE(dialog.shown);
  EXPECT_EQ(dialog.caption, "File Information");
  struct Row {
    int16_t id;
    const char* className;
    const char* text;  // null: a value
  };
  // The rows follow the order of the controls in the template, since the comparison goes by index.
  // The labels share the id -1 and can only be told apart by their place and text.
  const Row rows[] = {
      {-1, "KOR_Group", "File"},      {-1, "static", "File Name:"},
      {1301, "static", nullptr},      {-1, "static", "File Size:"},
      {1302, "static", nullptr},      {-1, "static", "Version:"},
      {1303, "static", nullptr},      {-1, "static", "TV Standard:"},
      {1304, "static", nullptr},      {-1, "static", "Frame Rate:"},
      {1305, "static", nullptr},      {-1, "static", "Project Duration:"},
      {1306, "static", nullptr},      {-1, "static", "Frame Width:"},
      {1307, "static", nullptr},      {-1, "static", "Frame Height:"},
      {1308, "static", nullptr},      {1, "button", "OK"},
      {-1, "static", "Subject:"},     {1331, "KOR_Edit", nullptr},
      {-1, "static", "Description:"}, {1332, "KOR_Edit", nullptr},
  };
  // This has to stop the test on a mismatch, because the loop indexes the controls by the number
  // of rows.
  ASSERT_EQ(dialog.controls.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialog.controls[i].id, rows[i].id);
    EXPECT_EQ(dialog.controls[i].className, rows[i].className);
    if (rows[i].text != nullptr) {
      EXPECT_EQ(dialog.controls[i].text, rows[i].text);
    }
  }
  EXPECT_TRUE(dialog.control(1331).style & ES_READONLY);
  EXPECT_TRUE(dialog.control(1332).style & ES_READONLY);
  EXPECT_TRUE(dialog.control(1332).style & ES_MULTILINE);
  EXPECT_TRUE(dialog.control(1301).style & SS_NOPREFIX);
  EXPECT_TRUE(dialog.control(1).style & BS_DEFPUSHBUTTON);
}

TEST(InfoDialogTest, DialogStaticsAndButtonsArePaintedLightGrey) {
  TempDir dir;
  const CapturedDialog dialog = ShowInfoBox(dir.write("p.zpf", projectWith(Settings{})));
  const HBRUSH lightGray = GetStockBrush(LTGRAY_BRUSH);
  EXPECT_EQ(dialog.dialogPaint.brush, lightGray);
  EXPECT_EQ(dialog.dialogPaint.background, RGB(192, 192, 192));
  for (const CapturedControl& control : dialog.controls) {
    SCOPED_TRACE(control.className + " " + control.text);
    // A control that was never asked for its colours would carry no meaningful paint values to
    // compare.
    ASSERT_TRUE(control.painted);
    if (control.className == "KOR_Edit") {
      EXPECT_EQ(control.paint.brush, nullptr);  // the system's own
      EXPECT_EQ(control.paint.background, RGB(255, 255, 255));
    } else {
      EXPECT_EQ(control.paint.brush, lightGray);
      EXPECT_EQ(control.paint.background, RGB(192, 192, 192));
    }
  }
}

// Calls the procedure directly, without a running dialog, so each message can be checked for its
// return value and its effect on the device context.
TEST(InfoDialogTest, ProcedureAnswersEachMessage) {
  const auto& module = Projinfo();
  HDC dc = GetDC(nullptr);
  const WORD dcWord = WordFromHandle(dc);
  for (WORD type : {CTLCOLOR_DLG, CTLCOLOR_STATIC, CTLCOLOR_BTN}) {
    SCOPED_TRACE(type);
    // A colour the procedure does not use makes its change visible on each pass.
    SetBkColor(dc, RGB(1, 2, 3));
    // The kind of control travels in the high word of the last parameter.
    const int16_t brush = module.infoDlgProc(nullptr, WM_CTLCOLOR, dcWord, MAKELONG(0, type));
    // The brush comes back as a signed 16-bit value. Going through WORD keeps a handle with its
    // top bit set from being extended to a negative number.
    EXPECT_EQ(HandleFromWord<HBRUSH>(static_cast<WORD>(brush)), GetStockBrush(LTGRAY_BRUSH));
    EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
  }
  SetBkColor(dc, RGB(1, 2, 3));
  // For an edit field the procedure returns no brush and must not touch the background colour
  // either.
  EXPECT_EQ(module.infoDlgProc(nullptr, WM_CTLCOLOR, dcWord, MAKELONG(0, CTLCOLOR_EDIT)), 0);
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  ReleaseDC(nullptr, dc);
  // A command other than OK or cancel is left unhandled, as is the unknown message after it.
  EXPECT_EQ(module.infoDlgProc(nullptr, WM_COMMAND, 3, 0), 0);
  EXPECT_EQ(module.infoDlgProc(nullptr, 0x0200, 0, 0), 0);
  EXPECT_EQ(module.escape(1, 2, 3, 4, 5, 6, 7, 8), 0);
  EXPECT_EQ(module.wep(0), 1);
}

TEST(InfoDialogTest, OkAndCancelEndTheDialogWithOne) {
  TempDir dir;
  const std::string file = dir.write("p.zpf", projectWith(Settings{}));
  // Without a presenter the run is closed by cancel, as when the window is closed.
  SetDialogPresenter(nullptr, nullptr);
  EXPECT_EQ(Projinfo().showInfoBox(0, nullptr, file.c_str()), 1);
  EXPECT_EQ(liveWindowCount(), 0u);
}

TEST(InfoDialogTest, FileSizeInBytesUpTo101376AndThenInKilobytes) {
  TempDir dir;
  struct Row {
    size_t size;
    const char* text;
  };
  // The switch lies at 99 x 1024 = 101376 bytes, which is still shown in bytes. One byte more is
  // just above 99 kilobytes and shows as 99, so the value is not rounded up. 1572864 / 1024 is
  // 1536.
  for (const Row& row : {Row{1005, "1,005 Bytes."}, Row{101376, "101,376 Bytes."},
                         Row{101377, "99 KB."}, Row{1572864, "1,536 KB."}}) {
    SCOPED_TRACE(row.size);
    EXPECT_EQ(
        ShowInfoBox(dir.write("size.zpf", projectWith(Settings{}, row.size))).field(kFileSize),
        row.text);
  }
}

TEST(InfoDialogTest, ThousandsSeparatorComesFromTheProfile) {
  TempDir dir;
  // The integer division gives 12345 bytes, which needs exactly one separator.
  const std::string file = dir.write("size.zpf", projectWith(Settings{}, 1234567 / 100));
  struct Row {
    const char* profile;
    const char* text;
  };
  // Section and key are found in either case, and quotes around a value are dropped. An empty
  // value means no separator, and of a longer value only the first character counts. Without the
  // section the comma is used.
  for (const Row& row : {Row{"[intl]\nsThousand=.\n", "12.345 Bytes."},
                         Row{"[Intl]\nSTHOUSAND = ' '\n", "12 345 Bytes."},
                         Row{"[intl]\nsThousand=''\n", "12345 Bytes."},
                         Row{"[intl]\nsThousand=ab\n", "12a345 Bytes."},
                         Row{"[other]\nsThousand=.\n", "12,345 Bytes."}}) {
    SCOPED_TRACE(row.profile);
    // The variable holds for one pass only, so each row reads its own profile.
    ScopedEnvironment profile("PLATFORM_WIN_INI", dir.write("win.ini", row.profile));
    EXPECT_EQ(ShowInfoBox(file).field(kFileSize), row.text);
  }
}

TEST(InfoDialogTest, FrameRateInThousandthsRoundedHalfUp) {
  TempDir dir;
  struct Row {
    uint32_t usPerFrame;
    const char* text;
  };
  // The rate in thousandths is 1000000000 / usPerFrame, rounded: for 33367 that is 29969.7, so
  // 29970 and the text 29.970. The largest value gives about 0.23 and rounds to 0.000, while 0,
  // which cannot be divided by, leaves the field blank.
  for (const Row& row : {Row{33367, "29.970 Frames/Sec"}, Row{40000, "25.000 Frames/Sec"},
                         Row{41667, "24.000 Frames/Sec"}, Row{1, "1000000.000 Frames/Sec"},
                         Row{0xFFFFFFFF, "0.000 Frames/Sec"}, Row{0, ""}}) {
    SCOPED_TRACE(row.usPerFrame);
    Settings settings;
    settings.usPerFrame = row.usPerFrame;
    EXPECT_EQ(ShowInfoBox(dir.write("rate.zpf", projectWith(settings))).field(kFrameRate),
              row.text);
  }
}

TEST(InfoDialogTest, DurationShowsOnlyWhenItFits) {
  TempDir dir;
  struct Row {
    int16_t hours;
    uint8_t minutes;
    uint8_t seconds;
    uint8_t frames;
    const char* text;
  };
  // Each part has two digits. Hours and frames may reach 99, minutes and seconds 59; a single part
  // outside its range blanks the whole field instead of being clipped.
  for (const Row& row : {Row{1, 2, 3, 4, "01:02:03:04"}, Row{0, 0, 0, 0, "00:00:00:00"},
                         Row{99, 59, 59, 99, "99:59:59:99"}, Row{-1, 2, 3, 4, ""},
                         Row{100, 0, 0, 0, ""}, Row{1, 60, 0, 0, ""}, Row{1, 0, 60, 0, ""},
                         Row{1, 0, 0, 100, ""}, Row{-32768, 255, 255, 255, ""}}) {
    SCOPED_TRACE(std::to_string(row.hours) + ":" + std::to_string(row.minutes) + ":" +
                 std::to_string(row.seconds) + ":" + std::to_string(row.frames));
    Settings settings;
    settings.hours = row.hours;
    settings.minutes = row.minutes;
    settings.seconds = row.seconds;
    settings.frames = row.frames;
    EXPECT_EQ(ShowInfoBox(dir.write("time.zpf", projectWith(settings))).field(kDuration), row.text);
  }
}

TEST(InfoDialogTest, TvStandardNamesOnlyTheThreeKnown) {
  TempDir dir;
  struct Row {
    uint16_t standard;
    const char* text;
  };
  // The values next to the known range, 0 and 4, leave the field blank rather than showing a
  // number or a default name.
  for (const Row& row : {Row{1, "NTSC 30 f/s"}, Row{2, "PAL 25 f/s"}, Row{3, "SECAM 24 f/s"},
                         Row{0, ""}, Row{4, ""}, Row{0xFFFF, ""}}) {
    SCOPED_TRACE(row.standard);
    Settings settings;
    settings.tvStandard = row.standard;
    EXPECT_EQ(ShowInfoBox(dir.write("tv.zpf", projectWith(settings))).field(kTvStandard), row.text);
  }
}

TEST(InfoDialogTest, SettingsShowOnlyAboveVersionTwo) {
  TempDir dir;
  struct Row {
    uint32_t version;
    const char* text;
    bool settings;
  };
  for (const Row& row :
       {Row{0x00020000, "2.0", false}, Row{0x00010005, "1.5", false}, Row{0x00020001, "2.1", true},
        Row{0x00030000, "3.0", true}, Row{0xFFFFFFFF, "65535.65535", true}}) {
    SCOPED_TRACE(row.text);
    RiffProject project;
    project.head = headData(row.version);
    const CapturedDialog dialog = ShowInfoBox(dir.write("v.zpf", project.bytes()));
    EXPECT_EQ(dialog.field(1303), row.text);
    EXPECT_EQ(dialog.field(kTvStandard), row.settings ? "PAL 25 f/s" : "");
    EXPECT_EQ(dialog.field(1308), row.settings ? "576 Pixels" : "");
  }
}

TEST(InfoDialogTest, LongNamesAreShortenedAtASeparator) {
  TempDir dir;
  const std::string bytes = projectWith(Settings{});
  struct Row {
    std::string name;
    std::string shown;
  };
  // A name over 30 characters keeps its first 3, then dots, then a tail that starts at a
  // separator. In the first row the tail \HOLIDAY\BEACHDAY.ZPF has 21 characters, 27 in all;
  // adding \SUMMER would make 34. Names of 30 and 31 characters mark the limit.
  const std::vector<Row> rows = {
      {"C:\\PROJECTS\\SUMMER\\HOLIDAY\\BEACHDAY.ZPF", "C:\\...\\HOLIDAY\\BEACHDAY.ZPF"},
      {"projects/summer/holiday/beachday.zpf", "pro.../holiday/beachday.zpf"},
      {std::string(30, 'a'), std::string(30, 'a')},
      {std::string(31, 'b'), "bbb..." + std::string(21, 'b')},  // no separator: the last 21
      {"x/" + std::string(40, 'c'), "x/c..." + std::string(21, 'c')},
  };
  const auto here = std::filesystem::current_path();
  // The names are relative, so that the directory of the test does not add to their length. This
  // changes the whole process and has to be undone at the end.
  std::filesystem::current_path(dir.dir());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path file(row.name);
    // Only names with a forward slash need directories on a system where the backslash is an
    // ordinary character; there the first row is a single file name.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(row.name, std::ios::binary) << bytes;
    const CapturedDialog dialog = ShowInfoBox(row.name);
    EXPECT_EQ(dialog.field(kFileName), row.shown);
    EXPECT_LE(dialog.field(kFileName).size(), 30u);
  }
  std::filesystem::current_path(here);
}

}  // namespace
