// Damaged project files: cut at every byte, chunk lengths set to hostile values, bytes changed
// at random. Every call must finish with the code or the fallback the layouts give, and the
// sanitizers must see no access outside a buffer.
#include <gtest/gtest.h>

#include <random>

#include "platform/memory.h"
#include "project_files.h"
#include "projinfo_module.h"

namespace {

// What one getFileInfo call gave: its return code, the record it filled and the number of errors
// reported meanwhile.
struct Outcome {
  int16_t result;
  MioFileInfo info;
  size_t reports;
};

// The capture lives only as long as this call, so reports from earlier calls are not counted. The
// outcome starts zeroed, so a record the module leaves untouched reads as empty texts and zero
// sizes.
Outcome readInfo(const std::string& file) {
  Outcome outcome{};
  ReportCapture reports;
  outcome.result = Projinfo().getFileInfo(0, file.c_str(), 0, &outcome.info);
  outcome.reports = reports.reports().size();
  return outcome;
}

// The thumbnail is the project's own or the built-in picture, and the dialog runs.
void expectThumbnailAndDialog(const std::string& file, const std::string& ownThumbnail) {
  HGLOBAL handle = Projinfo().readThumbnail(0, file.c_str(), 0, 0, 0);
  ASSERT_NE(handle, nullptr);
  const auto* bytes = static_cast<const char*>(GlobalLock(handle));
  // The bytes are copied out before the block is freed, since the locked pointer is worthless
  // afterwards.
  const std::string got(bytes, GlobalSize(handle));
  GlobalFree(handle);
  // Either result is accepted here because the caller checks the exact choice through thumbWidth;
  // 1256 bytes is the size of the built-in picture.
  EXPECT_TRUE(got == ownThumbnail || got.size() == 1256u);
  uint16_t size[2];
  char text[128];
  EXPECT_EQ(Projinfo().getAttrText(0, size, text, 0), 29);
  ReportCapture reports;
  const int16_t shown = ShowInfoBox(file).shown ? 1 : 0;
  // The dialog and the error report exclude each other: a file that is refused gives a report and
  // no dialog.
  EXPECT_EQ(shown, reports.reports().empty() ? 1 : 0);
}

// Whether a cut at `length` leaves the chunk's header, or its first `wanted` data bytes, whole.
bool headerKept(const ChunkPlace& place, size_t length) {
  // headerEnd is the offset just past the header, so a cut exactly there still keeps it.
  return place.headerEnd <= length;
}
bool dataKept(const ChunkPlace& place, size_t wanted, size_t length) {
  // Only the bytes the reader asks for have to survive. With a header ending at 100, data ending
  // at 400 and 256 wanted, a cut at 356 is enough; a chunk with less data than wanted needs just
  // its own end.
  return place.headerEnd + std::min<size_t>(place.dataEnd - place.headerEnd, wanted) <= length;
}

// A list reads when it is there and no chunk found in it is cut short.
bool listReads(const RiffProject& project, const char* list, const char* first, size_t firstMax,
               const char* second, size_t secondMax, size_t length) {
  if (!headerKept(project.place(list), length)) return false;
  for (auto [id, wanted] : {std::pair{first, firstMax}, std::pair{second, secondMax}}) {
    const ChunkPlace& place = project.place(id);
    // A chunk whose header is gone counts as absent and does not spoil the list. One whose header
    // survived but whose data is cut makes the whole list unreadable.
    if (headerKept(place, length) && !dataKept(place, wanted, length)) return false;
  }
  return true;
}

TEST(DamagedFilesTest, RiffProjectCutAtEveryByte) {
  TempDir dir;
  RiffProject project;
  const std::string whole = project.bytes();
  // The last length is the uncut file, so the loop also covers the case where nothing is missing.
  for (size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string file = dir.write("cut.zpf", whole.substr(0, length));
    const Outcome outcome = readInfo(file);
    // Twelve bytes hold the RIFF tag, its length and the form type. Anything shorter is refused
    // with one report, and the checks below apply only to recognised files.
    if (length < 12) {
      EXPECT_EQ(outcome.result, 0);
      EXPECT_EQ(outcome.reports, 1u);
      continue;
    }
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.reports, 0u);
    // The size is that of the file on disk, not the length the RIFF header declares. Unary plus
    // turns the field into a plain value, so the macro binds no reference to it.
    EXPECT_EQ(+outcome.info.fileSize, length);
    // The subject needs both lists: damage to either one leaves it empty, even if the ISBJ chunk
    // itself is whole.
    const bool contents = listReads(project, "tbhd", "head", 20, "pinf", 17, length) &&
                          listReads(project, "INFO", "ISBJ", 256, "ICMT", 256, length);
    const bool subject = contents && headerKept(project.place("ISBJ"), length);
    EXPECT_STREQ(outcome.info.subject, subject ? "My subject" : "");
    // Unlike the texts, the thumbnail must be complete; one byte less and the built-in width of 48
    // is given.
    const bool thumbnail = project.place("prev").dataEnd <= length;
    EXPECT_EQ(+outcome.info.thumbWidth, thumbnail ? 2 : 48);
    expectThumbnailAndDialog(file, *project.prev);
  }
}

TEST(DamagedFilesTest, FixedProjectCutAtEveryByteFromTheHeaderOn) {
  TempDir dir;
  FixedProject project;
  const std::string whole = project.bytes();
  // The fixed header takes 866 bytes. Lengths 11 and 12 lie on both sides of the RIFF header size,
  // and 865 is one byte short of the fixed header.
  for (size_t length : {size_t{0}, size_t{11}, size_t{12}, size_t{865}}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(readInfo(dir.write("cut.zpf", whole.substr(0, length))).result, 0);
  }
  for (size_t length = 866; length <= whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string file = dir.write("cut.zpf", whole.substr(0, length));
    const Outcome outcome = readInfo(file);
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(+outcome.info.fileSize, length);
    EXPECT_STREQ(outcome.info.subject, "Old subject");
    // The preview reaches to the end of the file, so any cut damages it while the texts in the
    // header stay readable.
    EXPECT_EQ(+outcome.info.thumbWidth, length == whole.size() ? 2 : 48);
    expectThumbnailAndDialog(file, *project.preview);
  }
}

TEST(DamagedFilesTest, HostileChunkLengths) {
  TempDir dir;
  RiffProject project;
  const std::string whole = project.bytes();
  // The large values probe sums that wrap in 32 bits: 0xFFFFFFF7 plus the 8 header bytes is
  // 0xFFFFFFFF, while 0xFFFFFFF8 plus 8 is 0. 0x7FFFFFFF and 0x80000000 lie on both sides of the
  // signed limit.
  const std::vector<uint32_t> lengths = {0,          1,          2,          7,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFF7,
                                         0xFFFFFFF8, 0xFFFFFFFE, 0xFFFFFFFF};
  std::vector<ChunkPlace> places = project.places;
  // The outer form is added as a place of its own so that its length is damaged as well.
  places.push_back({"RIFF", 0, 12, static_cast<uint32_t>(whole.size())});
  for (const ChunkPlace& place : places) {
    // A declared length counts from behind the 8 bytes of id and length, for lists too, whose
    // headerEnd may lie further on. For the outer form it is the file size less 8.
    const uint32_t declared = place.dataEnd - place.start - 8;
    std::vector<uint32_t> values = lengths;
    values.push_back(declared - 1);
    values.push_back(declared + 1);
    values.push_back(declared + 2);
    for (uint32_t value : values) {
      SCOPED_TRACE(place.id + " length " + std::to_string(value));
      std::string bytes = whole;
      // The length field follows the 4-byte id. Overwriting it in place keeps the file size and
      // the offsets of the other chunks.
      bytes.replace(place.start + 4, 4, le32(value));
      const std::string file = dir.write("hostile.zpf", bytes);
      // Comparing live blocks before and after shows whether a damaged length makes some path
      // leave memory allocated.
      const uint32_t blocksBefore = liveBlockCount();
      const Outcome outcome = readInfo(file);
      EXPECT_EQ(outcome.result, 1);
      EXPECT_EQ(+outcome.info.fileSize, bytes.size());
      expectThumbnailAndDialog(file, *project.prev);
      EXPECT_EQ(liveBlockCount(), blocksBefore);
    }
  }
}

TEST(DamagedFilesTest, RandomByteChanges) {
  TempDir dir;
  RiffProject riff;
  FixedProject fixed;
  // A fixed seed gives the same byte changes on each run, so a failing round can be repeated.
  std::mt19937 random(20240501);
  for (const std::string& whole : {riff.bytes(), fixed.bytes()}) {
    for (int round = 0; round < 300; ++round) {
      std::string bytes = whole;
      const int changes = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < changes; ++i) {
        // Lean towards the values that matter to lengths: 0x00 and 0xFF.
        const uint32_t pick = random() % 4;
        // Picks 0 and 1 give the two extreme bytes and picks 2 and 3 a random one, so about half
        // of the changes are extreme.
        const char value = pick == 0 ? '\0' : pick == 1 ? '\xFF' : static_cast<char>(random());
        bytes[random() % bytes.size()] = value;
      }
      SCOPED_TRACE(round);
      const std::string file = dir.write("random.zpf", bytes);
      const Outcome outcome = readInfo(file);
      EXPECT_TRUE(outcome.result == 0 || outcome.result == 1);
      // A change may hit the magic or only harmless data, so both results are allowed, but the
      // number of reports must agree with the result.
      EXPECT_EQ(outcome.reports, outcome.result == 0 ? 1u : 0u);
      HGLOBAL handle = Projinfo().readThumbnail(0, file.c_str(), 0, 0, 0);
      ASSERT_NE(handle, nullptr);
      GlobalFree(handle);
    }
  }
}

}  // namespace
