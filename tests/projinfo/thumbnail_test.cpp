// Thumbnails: a project's own packed DIB in either layout, which blocks count as one, and the
// built-in picture converted for a file without one.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi.h"
#include "platform/memory.h"
#include "project_files.h"
#include "projinfo_module.h"

namespace {

// What one thumbnail request gave. The handle serves only for a comparison with null, because
// readThumbnail has already freed the block; the content lives on in the copied bytes.
struct Thumbnail {
  HGLOBAL handle = nullptr;
  std::string bytes;
  bool handedOverLocked = false;
};

// Takes the block as a host does: reads it, notes whether it came locked, frees it.
Thumbnail readThumbnail(const std::string& file) {
  Thumbnail thumbnail;
  thumbnail.handle = Projinfo().readThumbnail(0, file.c_str(), 0, 0, 0);
  // With no block, the bytes stay empty and the lock flag stays false.
  if (thumbnail.handle == nullptr) return thumbnail;
  // A locked block cannot be moved: GlobalReAlloc tells whether the module left a lock on it.
  thumbnail.handedOverLocked =
      GlobalReAlloc(thumbnail.handle, GlobalSize(thumbnail.handle), 0) == nullptr;
  const auto* bytes = static_cast<const char*>(GlobalLock(thumbnail.handle));
  thumbnail.bytes.assign(bytes, GlobalSize(thumbnail.handle));
  // This undoes the lock taken just above, not one the module may have left on the block.
  GlobalUnlock(thumbnail.handle);
  EXPECT_EQ(GlobalFree(thumbnail.handle), nullptr);
  return thumbnail;
}

// The header is copied out instead of cast in place, because the string's bytes need not be
// aligned for the structure.
BITMAPINFOHEADER headerOf(const std::string& dib) {
  BITMAPINFOHEADER header{};
  std::memcpy(&header, dib.data(), sizeof header);
  return header;
}

// The 4-bit palette index of pixel x in row y (bottom row 0) of the built-in picture.
int builtInPixel(const std::string& dib, int x, int y) {
  // The pixels start after the 40-byte header and 16 palette entries of 4 bytes, and a row of 48
  // pixels takes 24 bytes. Pixel 3 of row 29 is in byte 104 + 696 + 1 = 801.
  const uint8_t pair = static_cast<uint8_t>(dib[40 + 64 + y * 24 + x / 2]);
  // The high half of a byte is the left pixel of the pair, so even x takes the upper four bits.
  return x % 2 == 0 ? pair >> 4 : pair & 0xF;
}

void expectBuiltInPicture(const Thumbnail& thumbnail) {
  ASSERT_NE(thumbnail.handle, nullptr);
  EXPECT_FALSE(thumbnail.handedOverLocked);
  ASSERT_EQ(thumbnail.bytes.size(), 1256u);  // 40 + 16 x 4 + 24 x 48
  const BITMAPINFOHEADER header = headerOf(thumbnail.bytes);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 48);
  EXPECT_EQ(header.biHeight, 48);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 4);
  EXPECT_EQ(header.biCompression, BI_RGB);
  EXPECT_EQ(header.biSizeImage, 1152u);
  EXPECT_EQ(std::memcmp(thumbnail.bytes.data() + 40, kDefaultPalette, 64), 0);
  // Corners are the light grey background; the film strip's top edge is black, its sprocket
  // holes white (row 30 from the bottom is the strip's top edge, row 29 the holes).
  EXPECT_EQ(builtInPixel(thumbnail.bytes, 0, 0), 7);
  EXPECT_EQ(builtInPixel(thumbnail.bytes, 47, 47), 7);
  EXPECT_EQ(builtInPixel(thumbnail.bytes, 1, 30), 0);
  EXPECT_EQ(builtInPixel(thumbnail.bytes, 3, 29), 15);
  EXPECT_EQ(builtInPixel(thumbnail.bytes, 5, 29), 8);
}

// Checks that the thumbnail, the file information and the attribute text agree on the built-in
// picture. The file must be a readable project, because getFileInfo has to return 1. Code 3 is the
// one that goes with 4 bits a pixel.
void expectNoThumbnail(const std::string& file) {
  expectBuiltInPicture(readThumbnail(file));
  MioFileInfo info{};
  ASSERT_EQ(Projinfo().getFileInfo(0, file.c_str(), 0, &info), 1);
  EXPECT_EQ(+info.thumbWidth, 48);
  EXPECT_EQ(+info.thumbHeight, 48);
  EXPECT_EQ(+info.colorCode, 3);
  uint16_t size[2] = {0, 0};
  char text[128];
  EXPECT_EQ(Projinfo().getAttrText(0, size, text, 0), 29);
  EXPECT_EQ(size[0], 48);
  EXPECT_EQ(size[1], 48);
}

TEST(ThumbnailTest, OwnThumbnailIsHandedOverLockedInBothLayouts) {
  TempDir dir;
  const std::string dib = packedDib(3, 5, 24);
  RiffProject riff;
  riff.prev = dib;
  FixedProject fixed;
  fixed.preview = dib;
  for (const std::string& file :
       {dir.write("riff.zpf", riff.bytes()), dir.write("old.zpf", fixed.bytes())}) {
    SCOPED_TRACE(file);
    // readThumbnail frees the block it receives, so any rise in the count after it is a block the
    // module kept. The same holds for getFileInfo below, which hands no block over.
    const uint32_t blocksBefore = liveBlockCount();
    const Thumbnail thumbnail = readThumbnail(file);
    EXPECT_TRUE(thumbnail.handedOverLocked);
    EXPECT_EQ(thumbnail.bytes, dib);
    EXPECT_EQ(liveBlockCount(), blocksBefore);
    MioFileInfo info{};
    ASSERT_EQ(Projinfo().getFileInfo(0, file.c_str(), 0, &info), 1);
    EXPECT_EQ(+info.thumbWidth, 3);
    EXPECT_EQ(+info.thumbHeight, 5);
    EXPECT_EQ(+info.colorCode, 7);
    EXPECT_EQ(liveBlockCount(), blocksBefore);
  }
}

TEST(ThumbnailTest, BuiltInPictureForAFileWithoutThumbnail) {
  TempDir dir;
  RiffProject riff;
  riff.prev.reset();
  expectNoThumbnail(dir.write("riff.zpf", riff.bytes()));
  // A missing file and a file that is no project still give the picture. They are checked through
  // readThumbnail alone, because expectNoThumbnail would also demand that getFileInfo return 1.
  expectBuiltInPicture(readThumbnail(dir.path("missing.zpf")));
  expectBuiltInPicture(readThumbnail(dir.write("text.zpf", "not a project")));
}

TEST(ThumbnailTest, ColourCodeFollowsTheDepth) {
  TempDir dir;
  struct Row {
    uint16_t bitCount;
    uint16_t colorCode;
  };
  // Depths 16 and 32 share code 4 with depth 8. The width of 7 leaves the last byte of a row
  // partly used at 1 and 4 bits a pixel.
  for (const Row& row : {Row{1, 1}, Row{4, 3}, Row{8, 4}, Row{16, 4}, Row{24, 7}, Row{32, 4}}) {
    SCOPED_TRACE(row.bitCount);
    RiffProject riff;
    riff.prev = packedDib(7, 3, row.bitCount);
    MioFileInfo info{};
    ASSERT_EQ(Projinfo().getFileInfo(0, dir.write("depth.zpf", riff.bytes()).c_str(), 0, &info), 1);
    EXPECT_EQ(+info.colorCode, row.colorCode);
    EXPECT_EQ(+info.thumbWidth, 7);
  }
}

// Sets a 32-bit field of a packed DIB.
std::string withField(std::string dib, size_t offset, uint32_t value) {
  dib.replace(offset, 4, le32(value));
  return dib;
}

// The 16-bit counterpart of withField, used for the bit count at offset 14. Both replace bytes in
// place, so the offset must lie inside the string.
std::string withWord(std::string dib, size_t offset, uint16_t value) {
  dib.replace(offset, 2, le16(value));
  return dib;
}

TEST(ThumbnailTest, BlocksThatAreNoThumbnailGiveTheBuiltInPicture) {
  const std::string good = packedDib(2, 2, 4);
  struct Row {
    const char* name;
    std::string dib;
  };
  // Each row spoils a valid 2 x 2 DIB of 4 bits a pixel. The offsets are those of
  // BITMAPINFOHEADER: 0 size, 4 width, 8 height, 14 bit count, 16 compression, 20 image size, 32
  // colours used. 0xFFFFFFFE reads as -2 in the signed width and height. The huge width times 4
  // bits exceeds 32 bits, so a wrapped row size must not let it pass.
  const std::vector<Row> rows = {
      {"shorter than a header", good.substr(0, 39)},
      {"header size 39", withField(good, 0, 39)},
      {"header size past the block", withField(good, 0, 200)},
      {"width 0", withField(good, 4, 0)},
      {"negative width", withField(good, 4, 0xFFFFFFFE)},
      {"top-down height", withField(good, 8, 0xFFFFFFFE)},
      {"3 bits a pixel", withWord(good, 14, 3)},
      {"bit fields", withField(good, 16, 3)},
      {"run-length 8 on 4 bits", withField(good, 16, 1)},
      {"run-length without a size", withField(withField(good, 16, 2), 20, 0)},
      {"bits cut by one byte", good.substr(0, good.size() - 1)},
      {"colour table past the block", withField(good, 32, 1000)},
      {"huge width", withField(good, 4, 0x7FFFFFFF)},
  };
  TempDir dir;
  // Both layouts get the same damaged block, so a check made for one of them alone would show
  // here.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RiffProject riff;
    riff.prev = row.dib;
    FixedProject fixed;
    fixed.preview = row.dib;
    expectNoThumbnail(dir.write("riff.zpf", riff.bytes()));
    expectNoThumbnail(dir.write("old.zpf", fixed.bytes()));
  }
}

TEST(ThumbnailTest, FixedLayoutWantsItsTagAndAFortyByteHeader) {
  TempDir dir;
  // A 44-byte header is a thumbnail in the RIFF layout, not in the fixed-header one.
  std::string longHeader = packedDib(2, 2, 4);
  // The size field and the four inserted bytes belong together: the colour table now starts at
  // offset 44, where the longer header says it does.
  longHeader = withField(longHeader, 0, 44).insert(40, "    ");
  RiffProject riff;
  riff.prev = longHeader;
  EXPECT_EQ(readThumbnail(dir.write("riff.zpf", riff.bytes())).bytes, longHeader);
  FixedProject fixed;
  fixed.preview = longHeader;
  expectNoThumbnail(dir.write("old44.zpf", fixed.bytes()));
  FixedProject untagged;
  // Nothing but the tag differs from the default project, so the fallback to the built-in picture
  // is due to the tag.
  untagged.previewTag = "PREV";
  expectNoThumbnail(dir.write("untagged.zpf", untagged.bytes()));
}

TEST(ThumbnailTest, RunLengthThumbnailWithinItsBlockCounts) {
  TempDir dir;
  // Compression 1 is run-length coding for 8 bits, with a stated image size of 4 bytes.
  // Uncompressed, the two rows would need 8 bytes, so the block passes only if it is measured by
  // its stated size.
  std::string dib = withField(withField(packedDib(2, 2, 8), 16, 1), 20, 4);
  // Keeps the header and 256 colours of 4 bytes, then adds an end-of-line and an end-of-bitmap
  // code. The explicit length is needed because the literal contains zero bytes.
  dib = dib.substr(0, 40 + 256 * 4) + std::string("\x00\x00\x00\x01", 4);
  RiffProject riff;
  riff.prev = dib;
  EXPECT_EQ(readThumbnail(dir.write("rle.zpf", riff.bytes())).bytes, dib);
}

TEST(ThumbnailTest, StatedPreviewSizeBeyondTheFileIsNoThumbnail) {
  TempDir dir;
  // The two largest values probe the arithmetic: 0x7FFFFFFF is the top of the signed range, and
  // 0xFFFFFFFF wraps as soon as something is added to it or reads as -1 when signed.
  for (uint32_t stated : {0u, 101u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(stated);
    FixedProject fixed;
    fixed.statedPreviewSize = stated;
    // The count also catches a block that was allocated for the stated size and then forgotten on
    // the way to the built-in picture.
    const uint32_t blocksBefore = liveBlockCount();
    expectNoThumbnail(dir.write("stated.zpf", fixed.bytes()));
    EXPECT_EQ(liveBlockCount(), blocksBefore);
  }
}

TEST(ThumbnailTest, EveryFailedAllocationGivesAPictureOrNothingAndLeaksNoBlock) {
  TempDir dir;
  RiffProject riff;
  FixedProject fixed;
  RiffProject bare;
  bare.prev.reset();
  for (const std::string& file :
       {dir.write("riff.zpf", riff.bytes()), dir.write("old.zpf", fixed.bytes()),
        dir.write("bare.zpf", bare.bytes())}) {
    resetMemoryCalls();
    Thumbnail whole = readThumbnail(file);
    // A run without failures tells how many memory calls there are; the loop then repeats the
    // request and makes call 1, 2 and so on fail in turn.
    const uint32_t calls = memoryCallCount();
    for (uint32_t failing = 1; failing <= calls; ++failing) {
      SCOPED_TRACE(file + " call " + std::to_string(failing));
      const uint32_t blocksBefore = liveBlockCount();
      // The numbering has to restart before each round, or the chosen number would refer to calls
      // already made.
      resetMemoryCalls();
      failMemoryCallNumber(failing);
      HGLOBAL handle = Projinfo().readThumbnail(0, file.c_str(), 0, 0, 0);
      // Failures are switched off before the test itself locks and frees the block, so a number
      // not yet reached cannot hit those calls.
      failMemoryCallNumber(0);
      if (handle != nullptr) {
        const auto* bytes = static_cast<const char*>(GlobalLock(handle));
        const std::string got(bytes, GlobalSize(handle));
        // Either the complete thumbnail or the built-in picture, known by its 1256 bytes, is
        // acceptable; a shortened block is not.
        EXPECT_TRUE(got == whole.bytes || got.size() == 1256u);
        GlobalFree(handle);
      }
      EXPECT_EQ(liveBlockCount(), blocksBefore);
    }
  }
  // Without a thumbnail of its own, a failed conversion of the built-in picture gives nothing.
  resetMemoryCalls();
  failMemoryCallNumber(1);
  EXPECT_EQ(Projinfo().readThumbnail(0, dir.path("bare.zpf").c_str(), 0, 0, 0), nullptr);
  failMemoryCallNumber(0);
}

TEST(ThumbnailTest, ConversionReleasesItsBitmapAndContext) {
  const uint32_t before = liveGdiObjectCount();
  // A file that does not exist forces the conversion of the built-in picture, the path that
  // creates the GDI objects counted here.
  expectBuiltInPicture(readThumbnail("/nonexistent/file.zpf"));
  EXPECT_EQ(liveGdiObjectCount(), before);
}

}  // namespace
