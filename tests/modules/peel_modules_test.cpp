// The eleven peel and film peel modules as a host sees them: their descriptors, their call lists
// on small frames of solid A and B (pictures worked out by hand from the fold, box and roll
// formulas, 'A' and 'B' for the two colours and '?' for the shaded back of the sheet), the
// direction that doubles as their reverse, the four-stage modules across their stage boundaries,
// and frames of 2 bytes a pixel run through the conformance checks.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "test_frames.h"

namespace {

const std::vector<std::string> kPeelModules = {"peel1", "peel2",  "peel3", "peel4",
                                               "peel5", "peel6",  "peel7", "peel8",
                                               "peel9", "peel11", "peel12"};

// The modules stay loaded for the whole run and are unloaded when it ends, while the platform
// layer they registered with still holds them.
class LoadedPeels : public testing::Environment {
 public:
  const LoadedEffect& get(const std::string& name) {
    auto& effect = modules_[name];
    if (!effect) effect = loadModule(name);
    return *effect;
  }
  void TearDown() override { modules_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<LoadedEffect>> modules_;
};

LoadedPeels* const loadedPeels =
    static_cast<LoadedPeels*>(testing::AddGlobalTestEnvironment(new LoadedPeels));

const LoadedEffect& peel(const std::string& name) {
  return loadedPeels->get(name);
}

TestFrame render(const std::string& module, const TestFrame& a, const TestFrame& b,
                 const ApplyArgs& args) {
  TestFrame dest(a.width(), a.height(), a.bytesPerPixel());
  EXPECT_EQ(applyEffect(peel(module), dest, a, b, args), APPLY_OK);
  EXPECT_TRUE(dest.fencesIntact());
  return dest;
}

// Columns [x0, x1) of rows [y0, y1).
struct Rect {
  int32_t x0, x1, y0, y1;
};

std::vector<std::string> picture(int32_t width, int32_t height, char fill,
                                 const std::vector<Rect>& rects, char inside) {
  std::vector<std::string> rows(height, std::string(width, fill));
  for (const Rect& rect : rects) {
    for (int32_t y = rect.y0; y < rect.y1; ++y) {
      for (int32_t x = rect.x0; x < rect.x1; ++x) rows[y][x] = inside;
    }
  }
  return rows;
}

// The exact partition of a 21 x 11 frame: columns 0-9 and 10-20, rows 0-4 and 5-10.
constexpr Rect kQ00{0, 10, 0, 5}, kQ10{10, 21, 0, 5}, kQ01{0, 10, 5, 11}, kQ11{10, 21, 5, 11};
constexpr Rect kUpperHalf{0, 21, 5, 11};

// P from startPercent 0 and endPercent 100 at frame `index` of `count`.
ApplyArgs at(uint32_t count, uint32_t index, uint32_t direction, uint32_t options = 0) {
  return {.frameCount = count, .frameIndex = index, .direction = direction, .options = options};
}

TEST(PeelModules, Descriptors) {
  struct Row {
    const char* module;
    const char* name;
    const char* category;
    uint32_t directions, defaultDirection, reverseDirection;
    bool writesOptionFlags;
    uint32_t optionFlags;
    int32_t reverseStyle;
    int16_t directionGroup;
  };
  const Row rows[] = {
      {"peel11", "Flap B-Peel", "Peel", 0x3F, 0x10, 0x10, true, 0x09, 1, 1},
      {"peel12", "Flap A-Film", "Film", 0x3F, 0x20, 0x20, true, 0x01, 1, 1},
      {"peel8", "Flap A-Peel", "Peel", 0xC0000, 0x80000, 0x40000, true, 0x08, 0, 0},
      {"peel9", "Flap B-Film", "Film", 0xC0000, 0x40000, 0x80000, true, 0x00, 0, 0},
      {"peel2", "Box-Peel", "Peel", 0xC0000, 0x80000, 0x40000, true, 0x08, 0, 0},
      {"peel3", "Box-Film", "Film", 0xC0000, 0x80000, 0x40000, false, 0, 0, 0},
      {"peel5", "Split-Peel", "Peel", 0xF, 0x8, 0x8, true, 0x09, 1, 0},
      {"peel4", "Split A-Film", "Film", 0xF, 0x4, 0x4, true, 0x01, 1, 0},
      {"peel7", "Door-Peel", "Peel", 0x3C0, 0x80, 0x80, true, 0x09, 1, 1},
      {"peel6", "Center-Film", "Film", 0x3C0, 0x40, 0x40, true, 0x01, 1, 1},
      {"peel1", "Corner-Film", "Film", 0xF0, 0x40, 0x40, true, 0x01, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.module);
    EffectInfo info;
    std::memset(&info, 0xCC, sizeof info);
    EXPECT_EQ(peel(row.module).getEffInfo(&info), 1);
    EXPECT_STREQ(info.name, row.name);
    EXPECT_STREQ(info.category, row.category);
    EXPECT_STREQ(info.description, "A moving wipe reveals Vb under Va.");
    // The record is byte-packed: its fields are read as values, never bound by reference.
    EXPECT_EQ(static_cast<int16_t>(info.hostHint), 0);
    EXPECT_EQ(static_cast<uint32_t>(info.directions), row.directions);
    EXPECT_EQ(static_cast<uint32_t>(info.defaultDirection), row.defaultDirection);
    EXPECT_EQ(static_cast<uint32_t>(info.reverseDirection), row.reverseDirection);
    EXPECT_EQ(static_cast<uint32_t>(info.optionFlags),
              row.writesOptionFlags ? row.optionFlags : 0xCCCCCCCCu);
    EXPECT_EQ(static_cast<int32_t>(info.reverseStyleAlt), 0);
    EXPECT_EQ(static_cast<int32_t>(info.reverseStyle), row.reverseStyle);
    EXPECT_EQ(static_cast<int16_t>(info.directionGroup), row.directionGroup);
  }
}

// peel11 with DIR_SPLIT_TL_BR at P = 60 on 20 x 10: the first phase is done (Q01 and Q10 show B),
// Q00 peels from corner 4 and Q11 from corner 3 at percent 20 and wrapAngle 130 (Ny 2, Nx 5,
// L 5 in each 10 x 5 quadrant); the back shows in the host's colour.
TEST(PeelModules, TwoPhaseFlapInItsSecondPhase) {
  const TestFrame a = solidFrame(20, 10, kColourA);
  const TestFrame b = solidFrame(20, 10, kColourB);
  const std::vector<std::string> expected = {"AAAAAAAAAABBBBBBBBBB", "AAAAAAAAAABBBBBBBBBB",
                                             "AAAAAAAAABBBBBBBBBBB", "AAAAAA??BBBBBBBBBBBB",
                                             "AAAAAABBBBBBBBBBBBBB", "BBBBBBBBBBBBBBAAAAAA",
                                             "BBBBBBBBBBBB??AAAAAA", "BBBBBBBBBBBAAAAAAAAA",
                                             "BBBBBBBBBBAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAA"};
  const TestFrame dest = render("peel11", a, b, at(6, 4, DIR_SPLIT_TL_BR));
  EXPECT_EQ(letterPicture(dest, kColourA, kColourB), expected);
}

// At P = 50 the first phase has just finished: its two quadrants show B, the others A, on an odd
// frame cut by the exact partition. Reversed, P is 50 again with the images exchanged.
TEST(PeelModules, TwoPhaseFlapQuadrantsOnAnOddFrame) {
  struct Row {
    uint32_t direction;
    Rect first, second;
  };
  const Row rows[] = {
      {DIR_SPLIT_TL_BR, kQ01, kQ10},  {DIR_SPLIT_TR_BL, kQ11, kQ00}, {DIR_SPLIT_TOP, kQ01, kQ11},
      {DIR_SPLIT_BOTTOM, kQ00, kQ10}, {DIR_SPLIT_RIGHT, kQ11, kQ10}, {DIR_SPLIT_LEFT, kQ01, kQ00},
  };
  const TestFrame a = solidFrame(21, 11, kColourA);
  const TestFrame b = solidFrame(21, 11, kColourB);
  for (const char* module : {"peel11", "peel12"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << module << " direction 0x" << std::hex << row.direction);
      EXPECT_EQ(letterPicture(render(module, a, b, at(3, 2, row.direction)), kColourA, kColourB),
                picture(21, 11, 'A', {row.first, row.second}, 'B'));
      EXPECT_EQ(letterPicture(render(module, a, b, at(3, 2, row.direction, OPT_REVERSE)), kColourA,
                              kColourB),
                picture(21, 11, 'B', {row.first, row.second}, 'A'));
    }
  }
}

// The four-stage flaps at the ends of their stages: one quadrant more shows B at each, in the
// order Q01, Q11, Q10; DIR_CROSS_CLOSE plays them the other way round, B coming back over A in
// the order Q00, Q10, Q11.
TEST(PeelModules, FourStageFlapsAtTheirStageBoundaries) {
  struct Row {
    uint32_t index;  // of 5: P = 25, 50, 75
    uint32_t direction;
    char fill;
    std::vector<Rect> rects;
  };
  const Row rows[] = {
      {2, DIR_CROSS_OPEN, 'A', {kQ01}},
      {3, DIR_CROSS_OPEN, 'A', {kUpperHalf}},
      {4, DIR_CROSS_OPEN, 'A', {kUpperHalf, kQ10}},
      {2, DIR_CROSS_CLOSE, 'B', {kUpperHalf, kQ10}},
      {3, DIR_CROSS_CLOSE, 'B', {kUpperHalf}},
      {4, DIR_CROSS_CLOSE, 'B', {kQ01}},
  };
  const TestFrame a = solidFrame(21, 11, kColourA);
  const TestFrame b = solidFrame(21, 11, kColourB);
  for (const char* module : {"peel8", "peel9"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << module << " frame " << row.index << " direction 0x"
                                      << std::hex << row.direction);
      EXPECT_EQ(
          letterPicture(render(module, a, b, at(5, row.index, row.direction)), kColourA, kColourB),
          picture(21, 11, row.fill, row.rects, row.fill == 'A' ? 'B' : 'A'));
    }
    // Just past P = 25 (25.5) the first quadrant is filled with B, and the bottom half is not
    // touched yet.
    const TestFrame dest = render(module, a, b, at(201, 52, DIR_CROSS_OPEN));
    const std::vector<std::string> letters = letterPicture(dest, kColourA, kColourB);
    for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(letters[y], std::string(21, 'A')) << module;
    for (int32_t y = 5; y < 11; ++y) EXPECT_EQ(letters[y].substr(0, 10), std::string(10, 'B'));
  }
}

// peel8 with DIR_CROSS_OPEN at P = 60 (stage 3) on 21 x 11: the upper half shows B, Q10 peels
// from corner 2 at percent 40 and wrapAngle 130 (Ny 4, Nx 1, L 10 in its 11 x 5), Q00 keeps A.
// Its box corner, on the fold line at the centre column, shows B. Frames of 2 bytes a pixel give
// the same picture.
TEST(PeelModules, FourStageFlapInItsThirdStage) {
  const std::vector<std::string> expected = {
      "AAAAAAAAAABAAAAAAAAAA", "AAAAAAAAAABB?AAAAAAAA", "AAAAAAAAAABBBB???AAAA",
      "AAAAAAAAAABBBBBB?AAAA", "AAAAAAAAAABBBBBBBBBAA", "BBBBBBBBBBBBBBBBBBBBB",
      "BBBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBBB",
      "BBBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBBB"};
  for (const int32_t bytesPerPixel : {3, 2}) {
    SCOPED_TRACE(testing::Message() << bytesPerPixel << " bytes a pixel");
    const TestFrame a = solidFrame(21, 11, kColourA, bytesPerPixel);
    const TestFrame b = solidFrame(21, 11, kColourB, bytesPerPixel);
    EXPECT_EQ(letterPicture(render("peel8", a, b, at(6, 4, DIR_CROSS_OPEN)), kColourA, kColourB),
              expected);
  }
}

// peel8 with DIR_CROSS_CLOSE at P = 10: reversed, P is 90 (stage 4): the sheet is B, the upper
// half and Q10 are filled with A, and Q00 peels B away from corner 4 at percent 60 and wrapAngle
// 160 (Ny 6 and Nx -3: the box reaches past the quadrant).
TEST(PeelModules, FourStageFlapReversedInItsLastStage) {
  const TestFrame a = solidFrame(21, 11, kColourA);
  const TestFrame b = solidFrame(21, 11, kColourB);
  std::vector<std::string> expected = picture(21, 11, 'A', {}, 'A');
  expected[0] = "??????AAAAAAAAAAAAAAA";
  expected[1] = "????AAAAAAAAAAAAAAAAA";
  expected[2] = "???AAAAAAAAAAAAAAAAAA";
  expected[3] = "BAAAAAAAAAAAAAAAAAAAA";
  EXPECT_EQ(letterPicture(render("peel8", a, b, at(11, 2, DIR_CROSS_CLOSE)), kColourA, kColourB),
            expected);
}

// In peel2, peel3, peel8 and peel9 DIR_CROSS_CLOSE is the reverse and OPT_REVERSE means nothing:
// a frame at P with DIR_CROSS_CLOSE is the DIR_CROSS_OPEN frame at 100 - P with the images
// exchanged.
TEST(PeelModules, CrossCloseIsTheirReverse) {
  struct Pair {
    uint32_t index, mirroredIndex;  // of 11: P = 10 (index 2) ... 90 (index 10)
  };
  for (const char* module : {"peel2", "peel3", "peel8", "peel9"}) {
    for (const int32_t bytesPerPixel : {3, 2}) {
      const TestFrame a = randomFrame(21, 11, 1, bytesPerPixel);
      const TestFrame b = randomFrame(21, 11, 2, bytesPerPixel);
      for (const Pair pair : {Pair{2, 10}, {4, 8}, {5, 7}, {7, 5}, {10, 2}}) {
        SCOPED_TRACE(testing::Message() << module << " " << bytesPerPixel << " bytes, frame "
                                        << pair.index << " of 11");
        const TestFrame closing = render(module, a, b, at(11, pair.index, DIR_CROSS_CLOSE));
        EXPECT_TRUE(
            framesEqual(closing, render(module, b, a, at(11, pair.mirroredIndex, DIR_CROSS_OPEN))));
        EXPECT_FALSE(framesEqual(closing, a));
        EXPECT_FALSE(framesEqual(closing, b));
        for (const uint32_t direction : {DIR_CROSS_CLOSE, DIR_CROSS_OPEN}) {
          EXPECT_TRUE(framesEqual(render(module, a, b, at(11, pair.index, direction, OPT_REVERSE)),
                                  render(module, a, b, at(11, pair.index, direction))));
        }
      }
    }
  }
}

// One module of each layout, at P = 40 (index 3 of 6, FractionFirst) or P = 30 (index 4 of 11,
// RateFirst). Box: the four 10 x 5 quadrants from the centre at percent 40 and wrapAngle 110 (Ny
// 4, Nx 1 each). Split: the halves beside the vertical centre line fold at 60 degrees with
// wrapAngle 100 (Ny 6, Nx 1 in 7 x 8), those beside the horizontal one at 70 degrees with
// wrapAngle 110 (Ny 4, Nx -1 in 14 x 4); the door halves likewise from opposite ends. Corner: the
// whole frame at 60 degrees, percent 40 and wrapAngle 110 (Ny 6, Nx 0).
TEST(PeelModules, LayoutPictures) {
  struct Row {
    const char* module;
    uint32_t direction;
    int32_t width, height;
    uint32_t count, index;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"peel2",
       DIR_CROSS_OPEN,
       20,
       10,
       6,
       3,
       {"AAAAAAAAABBAAAAAAAAA", "AAAAAAA?BBBB?AAAAAAA", "AAAA??BBBBBBBB??AAAA",
        "AAAABBBBBBBBBBBBAAAA", "ABBBBBBBBBBBBBBBBBBA", "ABBBBBBBBBBBBBBBBBBA",
        "AAAABBBBBBBBBBBBAAAA", "AAAA??BBBBBBBB??AAAA", "AAAAAAA?BBBB?AAAAAAA",
        "AAAAAAAAABBAAAAAAAAA"}},
      {"peel5",
       DIR_UP,
       14,
       8,
       11,
       4,
       {"AAABBBBBBBBAAA", "AAAABBBBBBAAAA", "AAA??BBBB??AAA", "AAAA?BBBB?AAAA", "AAAAA?BB?AAAAA",
        "AAAAAABBAAAAAA", "AAAAAABBAAAAAA", "AAAAAAAAAAAAAA"}},
      {"peel5",
       DIR_LEFT,
       14,
       8,
       11,
       4,
       {"AAAAAAAAAAAABB", "AAAAAAAAAA?BBB", "AAAAAAA???BBBB", "AAAAAAAABBBBBB", "AAAAAAAABBBBBB",
        "AAAAAAA???BBBB", "AAAAAAAAAA?BBB", "AAAAAAAAAAAABB"}},
      {"peel7",
       DIR_TOP_RIGHT_BOTTOM_LEFT,
       14,
       8,
       11,
       4,
       {"AAAAAAAAAAAABB", "AAAAAAAAAA?BBB", "AAAAAAA???BBBB", "AAAAAAAABBBBBB", "BBBBBBAAAAAAAA",
        "BBBB???AAAAAAA", "BBB?AAAAAAAAAA", "BBAAAAAAAAAAAA"}},
      {"peel7",
       DIR_LEFT_DOWN_RIGHT_UP,
       14,
       8,
       11,
       4,
       {"AAAAAAABBBBAAA", "AAAAAABBBBAAAA", "AAAAAABBB??AAA", "AAAAA?BBB?AAAA", "AAAA?BBB?AAAAA",
        "AAA??BBBAAAAAA", "AAAABBBBAAAAAA", "AAABBBBAAAAAAA"}},
      {"peel1",
       DIR_CORNER_TOP_RIGHT,
       9,
       6,
       6,
       3,
       {"AAAAAAAAB", "AAAAAAABB", "AAAAA?BBB", "AAA??BBBB", "AAAA?BBBB", "AAABBBBBB"}},
      {"peel1",
       DIR_CORNER_TOP_LEFT,
       9,
       6,
       6,
       3,
       {"BAAAAAAAA", "BBAAAAAAA", "BBB?AAAAA", "BBBB??AAA", "BBBB?AAAA", "BBBBBBAAA"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.module << " direction 0x" << std::hex << row.direction);
    const TestFrame a = solidFrame(row.width, row.height, kColourA);
    const TestFrame b = solidFrame(row.width, row.height, kColourB);
    EXPECT_EQ(letterPicture(render(row.module, a, b, at(row.count, row.index, row.direction)),
                            kColourA, kColourB),
              row.expected);
  }
}

// The back of the box at P = 40: in Q00, peeled from its corner 4, pixel (5, 2) lies where the
// roll's cosine is 0.7612, (7, 1) at 0.8806 and (4, 2) at 0.3902. The film takes up to 30 off
// A's bytes 16, 32, 48 (22, 26 and 11 there); the peel paints that share of the host's colour,
// red 255: 1 - 0.7612 of it is 60.
TEST(PeelModules, BackOfTheBoxSheet) {
  const TestFrame a = solidFrame(20, 10, kColourA);
  const TestFrame b = solidFrame(20, 10, kColourB);
  const TestFrame film = render("peel3", a, b, at(6, 3, DIR_CROSS_OPEN));
  auto bytes = [](const TestFrame& frame, int32_t x, int32_t y) {
    return std::vector<uint8_t>(frame.pixel(x, y), frame.pixel(x, y) + 3);
  };
  EXPECT_EQ(bytes(film, 5, 2), (std::vector<uint8_t>{0, 10, 26}));
  EXPECT_EQ(bytes(film, 7, 1), (std::vector<uint8_t>{0, 6, 22}));
  EXPECT_EQ(bytes(film, 4, 2), (std::vector<uint8_t>{5, 21, 37}));
  const TestFrame peeled = render("peel2", a, b, at(6, 3, DIR_CROSS_OPEN));
  EXPECT_EQ(bytes(peeled, 5, 2), (std::vector<uint8_t>{0, 0, 60}));
}

// Past P = 100 (endPercent 200): the one-phase modules pass the percent on and the engine shows
// only B; the staged modules draw nothing more than the sheet.
TEST(PeelModules, ProgressPastTheEnd) {
  const TestFrame a = randomFrame(21, 11, 1);
  const TestFrame b = randomFrame(21, 11, 2);
  const ApplyArgs past{.frameCount = 6, .frameIndex = 4, .endPercent = 200};  // P = 120
  struct Row {
    const char* module;
    uint32_t direction;
    bool showsB;
  };
  const Row rows[] = {{"peel1", DIR_CORNER_TOP_RIGHT, true},
                      {"peel2", DIR_CROSS_OPEN, true},
                      {"peel5", DIR_UP, true},
                      {"peel11", DIR_SPLIT_TOP, false},
                      {"peel8", DIR_CROSS_OPEN, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.module);
    ApplyArgs args = past;
    args.direction = row.direction;
    EXPECT_TRUE(framesEqual(render(row.module, a, b, args), row.showsB ? b : a));
  }
}

// Frames of 2 bytes a pixel: rows of (2W + 3) / 4 * 4 bytes, whole-frame copies of H x that
// stride, and fills that move 2 bytes a pixel and leave the row padding alone.
TEST(PeelModules, SixteenBitFramesKeepTheirStride) {
  TestFrame a = solidFrame(21, 11, kColourA, 2);
  TestFrame b = solidFrame(21, 11, kColourB, 2);
  ASSERT_EQ(a.stride(), 44);
  for (int32_t y = 0; y < 11; ++y) {
    std::memset(a.bits() + y * a.stride() + 42, 0x5A, 2);
    std::memset(b.bits() + y * b.stride() + 42, 0x6B, 2);
  }
  EXPECT_EQ(render("peel8", a, b, at(5, 1, DIR_CROSS_OPEN)).bytes(), a.bytes());
  EXPECT_EQ(render("peel8", a, b, at(5, 5, DIR_CROSS_OPEN)).bytes(), b.bytes());
  // P = 75: the upper half and Q10 filled with B, the sheet A's padding everywhere.
  const TestFrame dest = render("peel8", a, b, at(5, 4, DIR_CROSS_OPEN));
  EXPECT_EQ(letterPicture(dest, kColourA, kColourB), picture(21, 11, 'A', {kUpperHalf, kQ10}, 'B'));
  for (int32_t y = 0; y < 11; ++y) {
    EXPECT_EQ(dest.bits()[y * dest.stride() + 42], 0x5A) << "row " << y;
    EXPECT_EQ(dest.bits()[y * dest.stride() + 43], 0x5A) << "row " << y;
  }
}

// Every pixel size but 16 and 24 bits, and images that disagree with the destination, are
// refused with nothing written.
TEST(PeelModules, OtherPixelSizesAreRefused) {
  struct Row {
    int32_t destBytes, imageBytes;
  };
  for (const Row row : {Row{2, 3}, {3, 2}, {1, 1}, {4, 4}}) {
    SCOPED_TRACE(testing::Message() << row.destBytes << " and " << row.imageBytes << " bytes");
    const TestFrame a = randomFrame(7, 5, 1, row.imageBytes);
    const TestFrame b = randomFrame(7, 5, 2, row.imageBytes);
    TestFrame dest = randomFrame(7, 5, 3, row.destBytes);
    const std::vector<uint8_t> before = dest.bytes();
    for (const std::string& module : kPeelModules) {
      EXPECT_EQ(applyEffect(peel(module), dest, a, b, at(3, 2, 0xFFFFFFFF)), APPLY_NO_MEMORY)
          << module;
      EXPECT_EQ(dest.bytes(), before) << module;
    }
  }
}

// Every frame of each direction on frames of 2 bytes a pixel; the conformance suite runs its
// other checks on the peels at this pixel size too.
class SixteenBitPeels : public testing::TestWithParam<std::string> {
 protected:
  std::vector<uint32_t> offeredDirections() const {
    return directionBits(peel(GetParam()).info().directions);
  }
};

struct Size {
  int32_t width, height;
};
constexpr Size kSizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}};

TEST_P(SixteenBitPeels, EveryDirectionRendersInsideTheFrames) {
  for (const Size size : kSizes) {
    const TestFrame a = randomFrame(size.width, size.height, 3, 2);
    const TestFrame b = randomFrame(size.width, size.height, 4, 2);
    for (const uint32_t direction : offeredDirections()) {
      for (const uint32_t options : {0u, OPT_REVERSE}) {
        for (uint32_t index = 2; index < 10; ++index) {
          SCOPED_TRACE(testing::Message()
                       << size.width << "x" << size.height << " frame " << index << " direction 0x"
                       << std::hex << direction << " options " << options);
          render(GetParam(), a, b, at(10, index, direction, options));
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Peels, SixteenBitPeels, testing::ValuesIn(kPeelModules),
                         [](const testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
