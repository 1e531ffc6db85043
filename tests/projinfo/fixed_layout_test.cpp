// Project files of the fixed-header layout.
#include <gtest/gtest.h>

#include "project_files.h"
#include "projinfo_module.h"

namespace {

TEST(FixedLayoutTest, HeaderGivesTextsThumbnailAndVersionTwoOnly) {
  TempDir dir;
  FixedProject project;
  const std::string bytes = project.bytes();
  const std::string file = dir.write("old.zpf", bytes);
  int16_t result = 0;
  // ReadFileInfo returns the record and hands the module's return code back through its second
  // argument.
  MioFileInfo info = ReadFileInfo(file, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(+info.fileSize, bytes.size());
  EXPECT_STREQ(info.subject, "Old subject");
  EXPECT_STREQ(info.description, "Old description");
  EXPECT_EQ(+info.thumbWidth, 2);
  EXPECT_EQ(+info.colorCode, 3);

  const CapturedDialog dialog = ShowInfoBox(file);
  EXPECT_EQ(dialog.field(1303), "2.0");
  // Version 2.0 is too low for the settings, so the fields from TV standard to frame height stay
  // blank.
  for (int16_t id = 1304; id <= 1308; ++id) EXPECT_EQ(dialog.field(id), "") << id;
  EXPECT_EQ(dialog.field(1331), "Old subject");
}

TEST(FixedLayoutTest, OtherVersionsAndMagicsAreNoProject) {
  TempDir dir;
  struct Row {
    const char* name;
    uint32_t version;
    const char* magic;
  };
  // The version has to be exactly 0x00020000, neither higher nor lower, and the magic is compared
  // with regard to case.
  for (const Row& row :
       {Row{"version 2.1", 0x00020001, "kxtb"}, Row{"version 1.0", 0x00010000, "kxtb"},
        Row{"magic", 0x00020000, "KXTB"}}) {
    SCOPED_TRACE(row.name);
    FixedProject project;
    project.version = row.version;
    project.magic = row.magic;
    ReportCapture reports;
    // Starting at 1 makes sure that the 0 expected below was set by the call.
    int16_t result = 1;
    ReadFileInfo(dir.write("other.zpf", project.bytes()), result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].messageId, 65533);
    EXPECT_EQ(reports.reports()[0].location, 2);
  }
}

TEST(FixedLayoutTest, ShortHeaderIsNoProject) {
  TempDir dir;
  // One byte less than the 866-byte header, with magic and version intact, so only the length can
  // cause the refusal.
  const std::string header = FixedProject{}.bytes().substr(0, 865);
  ReportCapture reports;
  int16_t result = 1;
  ReadFileInfo(dir.write("short.zpf", header), result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].messageId, 65533);
}

TEST(FixedLayoutTest, TextsAreCutToTheirLimits) {
  TempDir dir;
  FixedProject project;
  project.subject = std::string(128, 's');  // fills the field without a terminator
  project.description = std::string(575, 'd');
  const std::string file = dir.write("long.zpf", project.bytes());
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(file, result);
  // One byte of each limit goes to the terminator: 128 characters are cut to 127, and 575 to 511.
  // The dialog shows the same cut texts as the record.
  EXPECT_EQ(std::string(info.subject), std::string(127, 's'));
  EXPECT_EQ(std::string(info.description), std::string(511, 'd'));
  const CapturedDialog dialog = ShowInfoBox(file);
  EXPECT_EQ(dialog.field(1331), std::string(127, 's'));
  EXPECT_EQ(dialog.field(1332), std::string(511, 'd'));
}

TEST(FixedLayoutTest, HeaderWithoutThumbnailUsesTheBuiltInPicture) {
  TempDir dir;
  FixedProject project;
  project.preview.reset();
  int16_t result = 0;
  MioFileInfo info = ReadFileInfo(dir.write("nothumb.zpf", project.bytes()), result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(+info.thumbWidth, 48);
  EXPECT_EQ(+info.thumbHeight, 48);
  // The colour code is the same 3 as for the project that has its own thumbnail; only the size
  // tells the two apart.
  EXPECT_EQ(+info.colorCode, 3);
}

}  // namespace
