// Project files of the RIFF layout, read through the exports as the cataloguing host reads them.
#include <gtest/gtest.h>

#include <cstring>

#include "project_files.h"
#include "projinfo_module.h"

namespace {

// Ids of the dialog controls whose texts the tests compare.
constexpr int16_t kVersion = 1303;
constexpr int16_t kTvStandard = 1304;
constexpr int16_t kFrameRate = 1305;
constexpr int16_t kDuration = 1306;
constexpr int16_t kFrameWidth = 1307;
constexpr int16_t kSubject = 1331;
constexpr int16_t kDescription = 1332;

// With the default project both exports are checked against the same file, which is 254 bytes
// long: 12 of RIFF header, 186 of the tbhd list and 56 of the INFO list.
TEST(RiffLayoutTest, AFullProjectFillsTheRecordAndTheDialog) {
  TempDir dir;
  RiffProject project;
  const std::string bytes = project.bytes();
  const std::string file = dir.write("full.zpf", bytes);
  ReportCapture reports;
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(file, result);
  EXPECT_EQ(result, 1);
  // The unary plus passes a copy of the field, because EXPECT_EQ binds references to its
  // arguments.
  EXPECT_EQ(+info.fileSize, bytes.size());
  EXPECT_EQ(+info.thumbWidth, 2);
  EXPECT_EQ(+info.thumbHeight, 2);
  EXPECT_EQ(+info.imageWidth, 2);
  EXPECT_EQ(+info.imageHeight, 2);
  EXPECT_EQ(+info.colorCode, 3);
  EXPECT_STREQ(info.subject, "My subject");
  EXPECT_STREQ(info.description, "My description");
  for (uint8_t byte : info.reserved) EXPECT_EQ(byte, 0);
  EXPECT_TRUE(reports.reports().empty());

  const CapturedDialog dialog = ShowInfoBox(file);
  // The high half of 0x00020001 gives the 2 and the low half the 1.
  EXPECT_EQ(dialog.field(kVersion), "2.1");
  EXPECT_EQ(dialog.field(kTvStandard), "PAL 25 f/s");
  // 1000000 microseconds divided by the 40000 of a frame.
  EXPECT_EQ(dialog.field(kFrameRate), "25.000 Frames/Sec");
  EXPECT_EQ(dialog.field(kDuration), "01:02:03:04");
  EXPECT_EQ(dialog.field(kFrameWidth), "720 Pixels");
  EXPECT_EQ(dialog.field(1308), "576 Pixels");
  EXPECT_EQ(dialog.field(kSubject), "My subject");
  EXPECT_EQ(dialog.field(kDescription), "My description");
}

TEST(RiffLayoutTest, TwelveByteFileIsAProjectWithoutContents) {
  TempDir dir;
  // The stated length has no say in whether the file is recognised: too small, exact and far too
  // large give the same result.
  for (uint32_t length : {0u, 4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(length);
    const std::string file = dir.write("twelve.zpf", "RIFF" + le32(length) + "KXTB");
    ReportCapture reports;
    int16_t result = 0;
    MioFileInfo info = ReadFileInfo(file, result);
    EXPECT_EQ(result, 1);  // recognised, contents not read: still a success
    EXPECT_EQ(+info.fileSize, 12u);
    EXPECT_STREQ(info.subject, "");
    // The width is 48 although no preview was read, so it doesn't show whether the file has one.
    EXPECT_EQ(+info.thumbWidth, 48);
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_EQ(ShowInfoBox(file).field(kVersion), "0.0");
  }
}

TEST(RiffLayoutTest, WrongSignaturesAreNoProject) {
  TempDir dir;
  // In turn: a wrong form type, a wrong container id, a form type cut by one byte, and an empty
  // file.
  for (const std::string& bytes :
       {std::string("RIFF") + le32(4) + "KXTA", std::string("RIFX") + le32(4) + "KXTB",
        std::string("RIFF") + le32(4) + "KXT", std::string()}) {
    SCOPED_TRACE(bytes.size());
    const std::string file = dir.write("other.zpf", bytes);
    ReportCapture reports;
    // Starts at 1 so that the expected 0 must come from the call.
    int16_t result = 1;
    MioFileInfo info = ReadFileInfo(file, result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].location, 2);
    EXPECT_EQ(reports.reports()[0].messageId, 65533);
    EXPECT_EQ(reports.reports()[0].text,
              "Unable to read file, file may be corrupted or contains incompatible data.");
    EXPECT_EQ(reports.reports()[0].reportCode, 5575);
    EXPECT_EQ(reports.reports()[0].reportKind, 1);
    // Only the date and time were written once the file could be opened.
    EXPECT_EQ(+info.fileSize, 0u);
    EXPECT_NE(+info.fileDate, 0);
    EXPECT_STREQ(info.subject, "");
  }
}

TEST(RiffLayoutTest, HeadWithoutPinfKeepsTheSettingsEmpty) {
  TempDir dir;
  RiffProject project;
  // Without "pinf" the settings read as zeros. The version from "head" and the texts from the INFO
  // list must still arrive.
  project.pinf.reset();
  const std::string file = dir.write("nopinf.zpf", project.bytes());
  int16_t result = 0;
  ReadFileInfo(file, result);
  EXPECT_EQ(result, 1);
  const CapturedDialog dialog = ShowInfoBox(file);
  EXPECT_EQ(dialog.field(kVersion), "2.1");
  EXPECT_EQ(dialog.field(kTvStandard), "");
  EXPECT_EQ(dialog.field(kFrameRate), "");  // no frame rate from 0 microseconds a frame
  EXPECT_EQ(dialog.field(kDuration), "00:00:00:00");
  EXPECT_EQ(dialog.field(kFrameWidth), "0 Pixels");
  EXPECT_EQ(dialog.field(kSubject), "My subject");
}

TEST(RiffLayoutTest, LongHeadGivesItsFirstTwentyBytesAndThePinfBehindIt) {
  TempDir dir;
  RiffProject project;
  // The chunk now holds 24 bytes while its first field still says 20. The step to "pinf" has to
  // use the chunk's length, or it would land on the extra "XXXX".
  project.head = headData(0x00030007) + "XXXX";
  Settings settings;
  settings.tvStandard = 1;
  project.pinf = pinfData(settings);
  const CapturedDialog dialog = ShowInfoBox(dir.write("head24.zpf", project.bytes()));
  EXPECT_EQ(dialog.field(kVersion), "3.7");
  // The text follows tvStandard alone; the frame time is still the default 40000 microseconds.
  EXPECT_EQ(dialog.field(kTvStandard), "NTSC 30 f/s");
}

TEST(RiffLayoutTest, ChunksAreFoundBehindOthersAndInAnyOrderOfPadding) {
  TempDir dir;
  RiffProject project;
  // An odd-length chunk with its pad byte, then an empty one, in front of "head".
  project.extraBeforeHead = riffChunk("junk", "abc") + riffChunk("zero", "");
  const std::string file = dir.write("padded.zpf", project.bytes());
  const CapturedDialog dialog = ShowInfoBox(file);
  EXPECT_EQ(dialog.field(kVersion), "2.1");
  EXPECT_EQ(dialog.field(kFrameWidth), "720 Pixels");
  int16_t result = 0;
  // The preview is the last chunk of the list, so its width shows that the search got past all the
  // others.
  EXPECT_EQ(+ReadFileInfo(file, result).thumbWidth, 2);
}

TEST(RiffLayoutTest, MissingListsReadNothingButTheLength) {
  TempDir dir;
  struct Row {
    const char* name;
    bool headList;
    bool infoList;
  };
  // Each row drops one list and keeps the other intact. With "no tbhd" the subject is in the file
  // and still stays empty, so the texts depend on both lists.
  for (const Row& row : {Row{"no tbhd", false, true}, Row{"no INFO", true, false}}) {
    SCOPED_TRACE(row.name);
    RiffProject project;
    project.headList = row.headList;
    project.infoList = row.infoList;
    const std::string bytes = project.bytes();
    const std::string file = dir.write("lists.zpf", bytes);
    ReportCapture reports;
    int16_t result = 0;
    MioFileInfo info = ReadFileInfo(file, result);
    // A missing list is no error: the call succeeds and nothing is reported.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(+info.fileSize, bytes.size());
    EXPECT_STREQ(info.subject, "");
    EXPECT_STREQ(info.description, "");
    EXPECT_TRUE(reports.reports().empty());
  }
}

TEST(RiffLayoutTest, MissingTextsLeaveTheirFieldsEmpty) {
  TempDir dir;
  RiffProject project;
  // The failed search for "ISBJ" must not stop the one for "ICMT", which now comes first in the
  // list.
  project.subject.reset();
  const std::string file = dir.write("nosubject.zpf", project.bytes());
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(file, result);
  EXPECT_EQ(result, 1);
  EXPECT_STREQ(info.subject, "");
  EXPECT_STREQ(info.description, "My description");
}

TEST(RiffLayoutTest, TextsAreCutToTheirLimits) {
  TempDir dir;
  RiffProject project;
  // 300 characters are more than either limit. The results keep 127 and 255, which with the
  // terminator makes 128 and 256 bytes, and the dialog shows the same cut texts.
  project.subject = std::string(300, 's') + '\0';
  project.comment = std::string(300, 'c') + '\0';
  const std::string file = dir.write("long.zpf", project.bytes());
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(file, result);
  EXPECT_EQ(std::string(info.subject), std::string(127, 's'));
  EXPECT_EQ(std::string(info.description), std::string(255, 'c'));
  const CapturedDialog dialog = ShowInfoBox(file);
  EXPECT_EQ(dialog.field(kSubject), std::string(127, 's'));
  EXPECT_EQ(dialog.field(kDescription), std::string(255, 'c'));
}

TEST(RiffLayoutTest, TextsWithoutTerminatorEndAtTheirChunk) {
  TempDir dir;
  RiffProject project;
  // Three bytes are an odd length, so a zero pad byte follows, and then the next chunk's header.
  project.subject = "abc";
  // An even length has no pad byte, and this is the last chunk of the file. No zero follows the
  // text, so the reader has to supply the terminator itself, at the cost of the 256th character.
  project.comment = std::string(256, 'x');
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(dir.write("unterminated.zpf", project.bytes()), result);
  EXPECT_STREQ(info.subject, "abc");
  EXPECT_EQ(std::string(info.description), std::string(255, 'x'));
}

TEST(RiffLayoutTest, FileThatCannotBeOpenedIsReported) {
  TempDir dir;
  // A directory exists but has to fail in the same way as a missing file.
  for (const std::string& file : {dir.path("missing.zpf"), dir.dir()}) {
    SCOPED_TRACE(file);
    ReportCapture reports;
    int16_t result = 1;
    MioFileInfo info = ReadFileInfo(file, result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    // Location 1 is the failed open; a file that opens but has a wrong signature is reported at 2.
    EXPECT_EQ(reports.reports()[0].location, 1);
    EXPECT_EQ(reports.reports()[0].text, "Unable to open file.");
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&info);
    // The whole record is zeroed over the 0xAB fill, the date included, unlike with a wrong
    // signature, where the date is set.
    for (size_t i = 0; i < sizeof info; ++i) ASSERT_EQ(bytes[i], 0) << i;
    int16_t shown = 1;
    // Anything this call reports lands in the same capture, which is why the count is checked
    // before it.
    const CapturedDialog dialog = ShowInfoBox(file, &shown);
    EXPECT_EQ(shown, 0);
    // The failure comes before a dialog is created, so the presenter isn't called and the captured
    // record keeps its defaults.
    EXPECT_FALSE(dialog.shown);
  }
}

}  // namespace
