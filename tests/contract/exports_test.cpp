// The contract as a host meets it, through the box module loaded with dlopen: the descriptor
// record, the counts and unload results, the load routine and the entry checks of the apply.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"
#include "test_frames.h"

namespace {

// The unload routine must answer 1 whatever code it is given, so the loop tries zero, both signs
// and the largest 16-bit value.
TEST(ExportsTest, CountsAndUnloadResults) {
  auto box = loadModule("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getFileEffNum(), 1);
  for (int16_t code : {0, 1, -1, 0x7FFF}) EXPECT_EQ(box->wep(code), 1) << code;
}

// Counts the segment unlocks around the first load of the module. A load routine runs only when
// the library really enters the process, so the test proves something only if box is not resident
// yet.
TEST(ExportsTest, LoadRoutineUnlocksTheDataSegment) {
  const std::string path = effectModulePath("box", moduleDir());
  // RTLD_NOLOAD loads nothing: it returns a handle only when the library is already resident. That
  // handle adds a reference, which dlclose gives back before the test is skipped.
  void* already = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (already != nullptr) {
    dlclose(already);
    GTEST_SKIP() << "box is loaded already; its load routine ran before this test";
  }
  const uint32_t before = platformUnlockSegmentCount();
  auto box = loadModule("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(platformUnlockSegmentCount(), before + 1);
}

// Fills the record with 0xCC before the call, so that a byte the module wrote, even a zero, can be
// told from one it left alone. The fields expected to be 0 therefore prove that they were written.
// A null record must also be answered with 1.
TEST(ExportsTest, DescriptorWritesOnlyItsFields) {
  auto box = loadModule("box");
  ASSERT_NE(box, nullptr);
  EffectInfo info;
  std::memset(&info, 0xCC, sizeof info);
  EXPECT_EQ(box->getEffInfo(&info), 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&info);

  EXPECT_STREQ(info.category, "Wipe");
  EXPECT_STREQ(info.name, "Box-Wipe");
  EXPECT_STREQ(info.description, "A wipe from center opens to reveal Vb under Va.");
  // Behind each terminator the host's bytes stay.
  EXPECT_EQ(bytes[0 + 5], 0xCC);
  // The name starts at byte 40 and takes 8 characters and a NUL, so byte 49 is the first one that
  // must be untouched. The checks on the category at 0 and the description at 60 work the same
  // way.
  EXPECT_EQ(bytes[40 + 9], 0xCC);
  EXPECT_EQ(bytes[60 + std::strlen(info.description) + 1], 0xCC);
  // These bytes and the range below belong to no field the module fills, so they must keep the
  // host's contents.
  for (int i = 25; i <= 39; ++i) EXPECT_EQ(bytes[i], 0xCC) << "byte " << i;
  for (int i = 215; i <= 226; ++i) EXPECT_EQ(bytes[i], 0xCC) << "byte " << i;

  EXPECT_EQ(valueOf(info.hostHint), 0);
  // The directions value is the default and the reverse direction combined: 0x10000 | 0x20000 =
  // 0x30000.
  EXPECT_EQ(valueOf(info.directions), 0x30000u);
  EXPECT_EQ(valueOf(info.defaultDirection), 0x10000u);
  EXPECT_EQ(valueOf(info.reverseDirection), 0x20000u);
  EXPECT_EQ(valueOf(info.optionFlags), 0x72u);
  EXPECT_EQ(valueOf(info.reverseStyleAlt), 0);
  EXPECT_EQ(valueOf(info.reverseStyle), 0);
  EXPECT_EQ(valueOf(info.directionGroup), 0);
  EXPECT_EQ(box->getEffInfo(nullptr), 1);
}

// Arguments that the entry checks refuse: APPLY_NO_MEMORY and not a byte written.
TEST(ExportsTest, EntryChecksRefuseBadFrames) {
  auto box = loadModule("box");
  ASSERT_NE(box, nullptr);
  const TestFrame a = solidFrame(7, 5, kColourA);
  const TestFrame b = solidFrame(7, 5, kColourB);
  TestFrame wide = solidFrame(8, 5, kColourA);
  TestFrame sixteenBit = solidFrame(7, 5, kColourA, 2);
  // The destination starts with random pixels, so a stray write is likely to show when it is
  // compared with the copy.
  TestFrame dest = randomFrame(7, 5, 9);
  const std::vector<uint8_t> before = dest.bytes();

  BITMAPINFOHEADER zeroWidth = dest.header();
  // The value is not zero as a whole, only in its low 16 bits, so the case passes only if the
  // module judges the width by its low word.
  zeroWidth.biWidth = 0x10000;  // low word 0
  BITMAPINFOHEADER negativeHeight = dest.header();
  negativeHeight.biHeight = -5;
  const uint32_t direction = DIR_CLOSE;
  // Each case spoils one thing and keeps the rest valid. The zero width, negative height and
  // all-16-bit cases pass the same header for the destination and image A and none for image B, so
  // the refusal cannot come from headers that disagree. A null header B is itself accepted, as the
  // next test shows, which is why no case lists it as an error.
  const struct {
    const char* name;
    const BITMAPINFOHEADER* destHeader;
    uint8_t* destBits;
    const BITMAPINFOHEADER* headerA;
    const uint8_t* bitsA;
    const BITMAPINFOHEADER* headerB;
    const uint8_t* bitsB;
  } cases[] = {
      {"no destination header", nullptr, dest.bits(), &a.header(), a.bits(), &b.header(), b.bits()},
      {"no destination bits", &dest.header(), nullptr, &a.header(), a.bits(), &b.header(),
       b.bits()},
      {"no header A", &dest.header(), dest.bits(), nullptr, a.bits(), &b.header(), b.bits()},
      {"no bits A", &dest.header(), dest.bits(), &a.header(), nullptr, &b.header(), b.bits()},
      {"no bits B", &dest.header(), dest.bits(), &a.header(), a.bits(), &b.header(), nullptr},
      {"width 0 in the low word", &zeroWidth, dest.bits(), &zeroWidth, a.bits(), nullptr, b.bits()},
      {"negative height", &negativeHeight, dest.bits(), &negativeHeight, a.bits(), nullptr,
       b.bits()},
      {"image A wider", &dest.header(), dest.bits(), &wide.header(), wide.bits(), &b.header(),
       b.bits()},
      {"image B wider", &dest.header(), dest.bits(), &a.header(), a.bits(), &wide.header(),
       wide.bits()},
      {"image A of 16 bits", &dest.header(), dest.bits(), &sixteenBit.header(), sixteenBit.bits(),
       &b.header(), b.bits()},
      {"all of 16 bits", &sixteenBit.header(), dest.bits(), &sixteenBit.header(), sixteenBit.bits(),
       nullptr, b.bits()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(box->apply(c.destHeader, c.destBits, c.headerA, c.bitsA, c.headerB, c.bitsB, 3, 2,
                         direction, 0, 0, 0, 0, 100),
              APPLY_NO_MEMORY);
    // The destination is not reset between cases, so after a stray write the later cases fail as
    // well; the first trace name reported is the one to look at.
    EXPECT_EQ(dest.bytes(), before);
  }
}

// Renders the same pair of images twice without a header for image B, once with count and index 0
// and once with both 1. Comparing the two frames, besides the result codes, shows that zeros are
// taken as ones and not merely tolerated.
TEST(ExportsTest, ImageBHeaderMayBeAbsentAndCountsOfZeroCountAsOne) {
  auto box = loadModule("box");
  ASSERT_NE(box, nullptr);
  const TestFrame a = solidFrame(7, 5, kColourA);
  const TestFrame b = solidFrame(7, 5, kColourB);
  TestFrame withZeros(7, 5), withOnes(7, 5);
  // Only the destination, count and index vary between the calls, so a difference in the frames
  // can come only from those.
  auto render = [&](TestFrame& dest, uint32_t count, uint32_t index) {
    return box->apply(&dest.header(), dest.bits(), &a.header(), a.bits(), nullptr, b.bits(), count,
                      index, DIR_CLOSE, 0, 0, 0, 50, 100);
  };
  EXPECT_EQ(render(withZeros, 0, 0), APPLY_OK);
  EXPECT_EQ(render(withOnes, 1, 1), APPLY_OK);
  EXPECT_TRUE(framesEqual(withZeros, withOnes));
}

}  // namespace
