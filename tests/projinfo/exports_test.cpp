// The module as a library: its exports, the format record and the attribute text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "project_files.h"
#include "projinfo_module.h"

namespace {

// Runs nm over the dynamic symbols of the library and takes the last word of each output line as a
// name. If the pipe cannot be opened the list stays empty, and the comparison in the test fails.
std::vector<std::string> exportedNames(const std::string& library) {
  const std::string command = "nm -D --defined-only " + library;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> names;
  char line[512];
  while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    const size_t last = text.find_last_of(' ');
    if (last == std::string::npos) continue;
    std::string name = text.substr(last + 1);
    // fgets keeps the newline, which would otherwise become part of the name.
    name.erase(name.find_last_not_of("\n") + 1);
    names.push_back(name);
  }
  // Sorting makes the result independent of the order nm prints, so the expected list has to be in
  // sorted order as well.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExportsTest, ExactlyTheNineEntryPoints) {
  Projinfo();
  const std::vector<std::string> expected = {
      "INFODLGPROC",      "MIOENUMFORMATS", "MIOESCAPE",
      "MIOGETATTRTEXT",   "MIOGETFILEINFO", "MIOPLAYVIEWFILE",
      "MIOREADTHUMBNAIL", "MIOSHOWINFOBOX", "WEP"};
  EXPECT_EQ(exportedNames(ProjinfoPath()), expected);
}

TEST(ExportsTest, EnumFormatsFillsIndexZeroAndBelow) {
  for (int16_t index : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    SCOPED_TRACE(index);
    MioFormatInfo format;
    // Starting from all ones shows which capability bits the call clears and which it leaves; a
    // record of zeros would hide both.
    std::memset(&format, 0xFF, sizeof format);
    EXPECT_EQ(Projinfo().enumFormats(index, &format), 1);
    EXPECT_EQ(+format.kind, 9);
    EXPECT_EQ(+format.formatIndex, index);
    EXPECT_STREQ(format.extension, "zpf");
    EXPECT_STREQ(format.description, "Montrel Project File");
    std::string path = ProjinfoPath();
    // The record holds the path in lower case, and only its first 127 characters, which leaves the
    // terminator the last of 128 bytes.
    std::transform(path.begin(), path.end(), path.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    EXPECT_EQ(std::string(format.modulePath), path.substr(0, 127));
    // Bits 0, 1, 3 and 6 set, 2, 4, 5, 7, 8 and 9 cleared, 10-15 as the host had them.
    EXPECT_EQ(+format.capabilities, 0xFC4B);
  }
  MioFormatInfo format;
  std::memset(&format, 0, sizeof format);
  // 0x03B4 holds exactly the bits that must be cleared (2, 4, 5, 7, 8 and 9), and 0x0400 is bit
  // 10, which must survive. With 0x004B set by the call the result is 0x044B.
  format.capabilities = 0x0400 | 0x03B4;
  Projinfo().enumFormats(0, &format);
  EXPECT_EQ(+format.capabilities, 0x044B);
}

TEST(ExportsTest, EnumFormatsLeavesTheRecordAloneFromIndexOne) {
  for (int16_t index : {int16_t{1}, int16_t{2}, int16_t{32767}}) {
    SCOPED_TRACE(index);
    MioFormatInfo format;
    // A recognisable pattern in every byte reveals a write anywhere in the record, not just in the
    // fields known here.
    std::memset(&format, 0x5A, sizeof format);
    EXPECT_EQ(Projinfo().enumFormats(index, &format), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&format);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof format, [](uint8_t b) { return b == 0x5A; }));
  }
}

TEST(ExportsTest, AttributeTextOfTheFileLastExamined) {
  TempDir dir;
  RiffProject withThumbnail;
  withThumbnail.prev = packedDib(64, 40, 8);
  RiffProject without;
  without.prev.reset();
  // A long name is kept whole: cut to 127 characters it would name the file without a thumbnail.
  const std::string longName = dir.write(std::string(160, 'n') + ".zpf", withThumbnail.bytes());
  const std::string cutName = longName.substr(0, 127);
  // Puts a file without a thumbnail at the path a cut to 127 characters would give. The directory
  // and its separator are removed because write adds them. If the module remembered the cut name,
  // the size would come out as 48 x 48 instead of 64 x 40.
  dir.write(cutName.substr(dir.dir().size() + 1), without.bytes());
  struct Row {
    std::string file;
    uint16_t width;
    uint16_t height;
  };
  for (const Row& row :
       {Row{longName, 64, 40}, Row{dir.write("plain.zpf", without.bytes()), 48, 48}}) {
    SCOPED_TRACE(row.file);
    MioFileInfo info{};
    ASSERT_EQ(Projinfo().getFileInfo(0, row.file.c_str(), 0, &info), 1);
    uint16_t size[2] = {0, 0};
    char text[128];
    std::memset(text, 'x', sizeof text);
    // 29 is the length of the text without its terminator.
    EXPECT_EQ(Projinfo().getAttrText(0, size, text, 0), 29);
    EXPECT_STREQ(text, "Korvane Montrel Project File.");
    EXPECT_EQ(size[0], row.width);
    EXPECT_EQ(size[1], row.height);
  }
  // The dialog run names its file as the one last examined too.
  ShowInfoBox(longName);
  uint16_t size[2] = {0, 0};
  char text[128];
  Projinfo().getAttrText(0, size, text, 0);
  // The loop ended with the plain file, whose size is 48, so 64 can only come from the file the
  // dialog was run on.
  EXPECT_EQ(size[0], 64);
}

}  // namespace
