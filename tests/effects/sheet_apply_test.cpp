// The apply template of the roll, film and peel modules, over an engine that only records its
// calls: regions under both size rules, progress, reverse, the sheet copy, dispatch, staging and
// the under-image fills.
#include "sheet_apply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "back_color.h"
#include "test_frames.h"

namespace {

using enum SheetRegion;
using Picture = std::vector<std::string>;

struct Rect {
  int16_t x, y, width, height;
  bool operator==(const Rect&) const = default;
};

Rect rectOf(const SheetRect& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

TEST(SheetRegions, BothSizeRules) {
  constexpr SheetRegion kOrder[] = {Q00, Q10, Q01, Q11, LeftHalf, RightHalf, LowerHalf, UpperHalf};
  struct Case {
    const char* name;
    SizeRule rule;
    int16_t width, height;
    Rect rects[8];  // in kOrder: the quadrants, then the left, right, lower and upper halves
  };
  // clang-format off
  const Case cases[] = {
      {"even sizes, exact", SizeRule::ExactPartition, 20, 10,
       {{0, 0, 10, 5}, {10, 0, 10, 5}, {0, 5, 10, 5}, {10, 5, 10, 5},
        {0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 20, 5}, {0, 5, 20, 5}}},
      {"even sizes, overlapping: the same", SizeRule::OverlappingHalves, 20, 10,
       {{0, 0, 10, 5}, {10, 0, 10, 5}, {0, 5, 10, 5}, {10, 5, 10, 5},
        {0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 20, 5}, {0, 5, 20, 5}}},
      // 21 x 11: the second parts start at 10 and 5 and are one larger.
      {"odd sizes, exact", SizeRule::ExactPartition, 21, 11,
       {{0, 0, 10, 5}, {10, 0, 11, 5}, {0, 5, 10, 6}, {10, 5, 11, 6},
        {0, 0, 10, 11}, {10, 0, 11, 11}, {0, 0, 21, 5}, {0, 5, 21, 6}}},
      // (21 + 1) / 2 = 11 columns and (11 + 1) / 2 = 6 rows from 0 and from 10 and 5.
      {"odd sizes, overlapping", SizeRule::OverlappingHalves, 21, 11,
       {{0, 0, 11, 6}, {10, 0, 11, 6}, {0, 5, 11, 6}, {10, 5, 11, 6},
        {0, 0, 11, 11}, {10, 0, 11, 11}, {0, 0, 21, 6}, {0, 5, 21, 6}}},
      // One pixel: the exact first parts are empty, the overlapping parts are both the pixel.
      {"1 x 1, exact", SizeRule::ExactPartition, 1, 1,
       {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1},
        {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}, {0, 0, 1, 1}}},
      {"1 x 1, overlapping", SizeRule::OverlappingHalves, 1, 1,
       {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1},
        {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rectOf(RegionRect(kOrder[i], c.rule, c.width, c.height)), c.rects[i]);
    }
    EXPECT_EQ(rectOf(RegionRect(WholeFrame, c.rule, c.width, c.height)),
              (Rect{0, 0, c.width, c.height}));
  }
}

TEST(SheetStages, PercentOfEachStage) {
  struct Case {
    SheetStaging staging;
    float progress;
    int16_t stage;
    float percent;
  };
  const Case cases[] = {
      {SheetStaging::OnePhase, 30.0f, 1, 30.0f},    {SheetStaging::OnePhase, -20.0f, 1, -20.0f},
      {SheetStaging::OnePhase, 130.0f, 1, 130.0f},  {SheetStaging::TwoPhase, 50.0f, 1, 100.0f},
      {SheetStaging::TwoPhase, 20.0f, 1, 40.0f},    {SheetStaging::TwoPhase, -15.0f, 1, -30.0f},
      {SheetStaging::TwoPhase, 70.0f, 2, 40.0f},    {SheetStaging::TwoPhase, 100.0f, 2, 100.0f},
      {SheetStaging::TwoPhase, 100.5f, 0, 0.0f},    {SheetStaging::FourStage, 25.0f, 1, 100.0f},
      {SheetStaging::FourStage, 30.0f, 2, 20.0f},   {SheetStaging::FourStage, 60.0f, 3, 40.0f},
      {SheetStaging::FourStage, 75.0f, 3, 100.0f},  {SheetStaging::FourStage, 80.0f, 4, 20.0f},
      {SheetStaging::FourStage, 100.0f, 4, 100.0f}, {SheetStaging::FourStage, 120.0f, 0, 0.0f},
      {SheetStaging::FourStage, -4.0f, 1, -16.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.staging) << " at " << c.progress);
    const StageRun run = RunningStage(c.staging, c.progress);
    EXPECT_EQ(run.stage, c.stage);
    if (c.stage != 0) {
      EXPECT_EQ(run.percent, c.percent);
    }
  }
}

// The test engine: each entry's shape is a number, and every call is recorded.
struct Recorded {
  int id;
  Rect region;
  float percent;
  float progress;
  const uint8_t* sheet;
  const uint8_t* under;
  int16_t surface;
  int32_t bytesPerPixel;
  int32_t stride;
};

std::vector<Recorded> recorded;

void record(const SheetDraw& draw, const int& id) {
  recorded.push_back({id, rectOf(draw.region), draw.percent, draw.progress, draw.sheet.bits,
                      draw.under.bits, draw.surface, draw.dest.bytesPerPixel, draw.dest.stride});
}

// Two quadrants a phase, as the split curls cut them.
constexpr SheetCall<int> kTwoPhase[] = {{1, Q00, 1}, {1, Q11, 2}, {2, Q01, 3}, {2, Q10, 4}};
// One quadrant a stage: top left, top right, bottom right, bottom left.
constexpr SheetCall<int> kFourStage[] = {{1, Q01, 1}, {2, Q11, 2}, {3, Q10, 3}, {4, Q00, 4}};
// A region rolling away and one rolling back in with the images exchanged.
constexpr SheetCall<int> kOnePhase[] = {
    {1, Q00, 1},
    {1, Q10, 2, SheetRoles::UnderOverSheet, SheetPercent::HundredMinusStage},
    {2, UpperHalf, 3}};
constexpr SheetCall<int> kOther[] = {{1, WholeFrame, 9}};

constexpr SheetDirection<int> kTwoPhaseDirections[] = {{0x1000, kTwoPhase}, {0x800, kOther}};
constexpr SheetDirection<int> kFourStageDirections[] = {{0x400, kFourStage}};
constexpr SheetDirection<int> kOnePhaseDirections[] = {{0x10, kOnePhase}, {0x20, kOther}};
// Both cross bits draw the same list; the close bit also reverses.
constexpr SheetDirection<int> kCrossDirections[] = {{DIR_CROSS_CLOSE, kOnePhase},
                                                    {DIR_CROSS_OPEN, kOnePhase}};

constexpr SheetSettings settings(int16_t surface, bool fillsBackColor, SheetStaging staging,
                                 SizeRule rule, ProgressOrder order, SheetReverse reverse) {
  return {surface, fillsBackColor, staging, rule, order, reverse};
}

constexpr SheetSettings kRollTwoPhase =
    settings(0, true, SheetStaging::TwoPhase, SizeRule::OverlappingHalves,
             ProgressOrder::FractionFirst, SheetReverse::OptionBit);
constexpr SheetSettings kFilmFourStage =
    settings(1, false, SheetStaging::FourStage, SizeRule::OverlappingHalves,
             ProgressOrder::FractionFirst, SheetReverse::OptionBit);
constexpr SheetSettings kFilmOnePhase =
    settings(1, false, SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::RateFirst,
             SheetReverse::OptionBit);
constexpr SheetSettings kPeelCross =
    settings(0, true, SheetStaging::OnePhase, SizeRule::ExactPartition,
             ProgressOrder::FractionFirst, SheetReverse::CrossCloseDirection);

constexpr SheetModule<int> kTwoPhaseModule = {kRollTwoPhase, kTwoPhaseDirections, record};
constexpr SheetModule<int> kFourStageModule = {kFilmFourStage, kFourStageDirections, record};
constexpr SheetModule<int> kOnePhaseModule = {kFilmOnePhase, kOnePhaseDirections, record};
constexpr SheetModule<int> kCrossModule = {kPeelCross, kCrossDirections, record};

class SheetApplyTest : public testing::Test {
 protected:
  SheetApplyTest(int32_t width = 20, int32_t height = 10, int32_t bytesPerPixel = 3)
      : a(solidFrame(width, height, kColourA, bytesPerPixel)),
        b(solidFrame(width, height, kColourB, bytesPerPixel)),
        dest(randomFrame(width, height, 1, bytesPerPixel)) {
    recorded.clear();
  }

  int16_t run(const SheetModule<int>& module, const ApplyArgs& args) {
    const ApplyCall call{makeFrame(dest.bits(), dest.width(), dest.height(), dest.bytesPerPixel()),
                         makeConstFrame(a.bits(), a.width(), a.height(), a.bytesPerPixel()),
                         makeConstFrame(b.bits(), b.width(), b.height(), b.bytesPerPixel()),
                         args.frameCount,
                         args.frameIndex,
                         args.direction,
                         args.options,
                         args.color,
                         args.edgeWidth,
                         args.startPercent,
                         args.endPercent};
    return RunSheetApply(call, module);
  }

  Picture picture() const {
    EXPECT_TRUE(dest.fencesIntact());
    return letterPicture(dest, kColourA, kColourB);
  }

  std::vector<int> ids() const {
    std::vector<int> result;
    for (const Recorded& call : recorded) result.push_back(call.id);
    return result;
  }

  TestFrame a, b, dest;
};

// 20 x 10 pictures, row 0 first: Q00 is the lower left 10 x 5.
const Picture kAllA(10, std::string(20, 'A'));
const Picture kAllB(10, std::string(20, 'B'));
const Picture kLowerLeftAndUpperRightB = {
    "BBBBBBBBBBAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAA",
    "BBBBBBBBBBAAAAAAAAAA", "AAAAAAAAAABBBBBBBBBB", "AAAAAAAAAABBBBBBBBBB", "AAAAAAAAAABBBBBBBBBB",
    "AAAAAAAAAABBBBBBBBBB", "AAAAAAAAAABBBBBBBBBB"};

// Frame 2 of 3 from 0 to 100: P = 50, the first phase at 100 %, the second phase untouched.
TEST_F(SheetApplyTest, TwoPhaseAtFifty) {
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0x1000}), APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  for (const Recorded& call : recorded) {
    EXPECT_EQ(call.percent, 100.0f);
    EXPECT_EQ(call.progress, 50.0f);
    EXPECT_EQ(call.sheet, a.bits());
    EXPECT_EQ(call.under, b.bits());
    EXPECT_EQ(call.surface, 0);
    EXPECT_EQ(call.bytesPerPixel, 3);
    EXPECT_EQ(call.stride, 60);
  }
  EXPECT_EQ(recorded[0].region, (Rect{0, 0, 10, 5}));
  EXPECT_EQ(recorded[1].region, (Rect{10, 5, 10, 5}));
}

// Frame 502 of 1001: P = 50.1; the first-phase quadrants show B, the second phase starts at
// (50.1 - 50) * 2, about 0.2 %.
TEST_F(SheetApplyTest, TwoPhaseJustPastFifty) {
  EXPECT_EQ(run(kTwoPhaseModule, {.frameCount = 1001, .frameIndex = 502, .direction = 0x1000}),
            APPLY_OK);
  EXPECT_EQ(picture(), kLowerLeftAndUpperRightB);
  EXPECT_EQ(ids(), (std::vector<int>{3, 4}));
  EXPECT_EQ(recorded[0].progress, 50.1f);
  EXPECT_EQ(recorded[0].percent, (50.1f - 50.0f) * 2.0f);
  EXPECT_NEAR(recorded[0].percent, 0.2, 1e-4);
  EXPECT_EQ(recorded[0].region, (Rect{0, 5, 10, 5}));
  EXPECT_EQ(recorded[1].region, (Rect{10, 0, 10, 5}));
}

// End 200 on 3 frames: frame 2 is P = 100 (the second phase at 100 %), frame 3 of 4 is P =
// 133.3: the unchanged sheet image.
TEST_F(SheetApplyTest, TwoPhaseBeyondTheEnd) {
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0x1000, .endPercent = 200}), APPLY_OK);
  EXPECT_EQ(ids(), (std::vector<int>{3, 4}));
  EXPECT_EQ(recorded[0].percent, 100.0f);
  recorded.clear();
  EXPECT_EQ(run(kTwoPhaseModule,
                {.frameCount = 4, .frameIndex = 3, .direction = 0x1000, .endPercent = 200}),
            APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  EXPECT_TRUE(recorded.empty());
}

// Reverse at P = 30 (frame 4 of 11): B is the sheet and A the under image, P becomes 70; the
// first-phase quadrants are filled with A and the second phase runs at 40.
TEST_F(SheetApplyTest, ReverseAtThirty) {
  EXPECT_EQ(run(kTwoPhaseModule,
                {.frameCount = 11, .frameIndex = 4, .direction = 0x1000, .options = OPT_REVERSE}),
            APPLY_OK);
  Picture expected = kLowerLeftAndUpperRightB;
  for (std::string& row : expected) {
    for (char& letter : row) letter = letter == 'A' ? 'B' : 'A';
  }
  EXPECT_EQ(picture(), expected);
  ASSERT_EQ(ids(), (std::vector<int>{3, 4}));
  EXPECT_EQ(recorded[0].progress, 70.0f);
  EXPECT_EQ(recorded[0].percent, 40.0f);
  EXPECT_EQ(recorded[0].sheet, b.bits());
  EXPECT_EQ(recorded[0].under, a.bits());
}

// Reverse with the end at 150: frame 3 of 3 is P = 150 and reversed -50, passed on as 2P.
TEST_F(SheetApplyTest, ReverseBeyondTheEndGoesNegative) {
  EXPECT_EQ(run(kTwoPhaseModule, {.frameCount = 3,
                                  .frameIndex = 3,
                                  .direction = 0x1000,
                                  .options = OPT_REVERSE,
                                  .endPercent = 150}),
            APPLY_OK);
  EXPECT_EQ(picture(), kAllB);
  ASSERT_EQ(ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(recorded[0].progress, -50.0f);
  EXPECT_EQ(recorded[0].percent, -100.0f);
}

TEST_F(SheetApplyTest, ShortcutsComeBeforeReverse) {
  EXPECT_EQ(run(kTwoPhaseModule, {.frameIndex = 1, .direction = 0x1000, .options = OPT_REVERSE}),
            APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  EXPECT_EQ(run(kTwoPhaseModule, {.frameIndex = 3, .direction = 0x1000, .options = OPT_REVERSE}),
            APPLY_OK);
  EXPECT_EQ(picture(), kAllB);
  EXPECT_TRUE(recorded.empty());
}

// The colour's bytes are red, green, blue; the module fills backColor even for a shortcut
// frame, and a film module leaves it alone.
TEST_F(SheetApplyTest, BackColorFromTheColour) {
  backColor = {1.0, 2.0, 3.0};
  run(kFourStageModule, {.direction = 0x400, .color = 0x123456});
  EXPECT_EQ(backColor.red, 1.0);
  run(kTwoPhaseModule, {.frameIndex = 1, .direction = 0x1000, .color = 0x123456});
  EXPECT_EQ(backColor.red, 0x56);
  EXPECT_EQ(backColor.green, 0x34);
  EXPECT_EQ(backColor.blue, 0x12);
}

TEST_F(SheetApplyTest, DispatchTakesTheFirstBitInTestOrder) {
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0x800 | 0x1000}), APPLY_OK);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
  recorded.clear();
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0x800}), APPLY_OK);
  EXPECT_EQ(ids(), (std::vector<int>{9}));
  EXPECT_EQ(recorded[0].region, (Rect{0, 0, 20, 10}));
}

TEST_F(SheetApplyTest, NoKnownDirectionLeavesTheSheetImage) {
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0x2}), APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  EXPECT_EQ(run(kTwoPhaseModule, {.direction = 0, .options = OPT_REVERSE}), APPLY_OK);
  EXPECT_EQ(picture(), kAllB);
  EXPECT_TRUE(recorded.empty());
}

// Four stages on 20 x 10 at P = 25 (frame 2 of 5): stage 1 at 100 %, nothing filled; at P =
// 25.01 the top-left quadrant shows B; at P = 60 the upper half shows B and stage 3 runs at 40;
// at P = 80 the bottom-right quadrant also shows B and stage 4 runs at 20.
TEST_F(SheetApplyTest, FourStages) {
  struct Case {
    const char* name;
    ApplyArgs args;
    int id;
    float percent;
    Picture expected;
  };
  const Picture upperB = {"AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAA",
                          "AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBBBBBBB",
                          "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB",
                          "BBBBBBBBBBBBBBBBBBBB"};
  Picture topLeftB = kAllA;
  for (int y = 5; y < 10; ++y) topLeftB[y] = "BBBBBBBBBBAAAAAAAAAA";
  Picture allButLowerLeftB = upperB;
  for (int y = 0; y < 5; ++y) allButLowerLeftB[y] = "AAAAAAAAAABBBBBBBBBB";
  const Case cases[] = {
      {"P = 25", {.frameCount = 5, .frameIndex = 2, .direction = 0x400}, 1, 100.0f, kAllA},
      {"P = 25.01",
       {.frameCount = 10001, .frameIndex = 2502, .direction = 0x400},
       2,
       (25.01f - 25.0f) * 4.0f,
       topLeftB},
      {"P = 60", {.frameCount = 6, .frameIndex = 4, .direction = 0x400}, 3, 40.0f, upperB},
      {"P = 80",
       {.frameCount = 6, .frameIndex = 5, .direction = 0x400},
       4,
       20.0f,
       allButLowerLeftB},
      {"P = 120",
       {.frameCount = 6, .frameIndex = 4, .direction = 0x400, .endPercent = 200},
       0,
       0.0f,
       kAllA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorded.clear();
    EXPECT_EQ(run(kFourStageModule, c.args), APPLY_OK);
    EXPECT_EQ(picture(), c.expected);
    if (c.id == 0) {
      EXPECT_TRUE(recorded.empty());
      continue;
    }
    ASSERT_EQ(ids(), (std::vector<int>{c.id}));
    EXPECT_EQ(recorded[0].percent, c.percent);
    EXPECT_EQ(recorded[0].surface, 1);
  }
}

// One phase at P = 30 (frame 4 of 11): every entry runs, whatever its stage; the exchanged
// entry draws B over A at 70. Beyond 100 the percent is passed on.
TEST_F(SheetApplyTest, OnePhaseRunsEveryEntry) {
  EXPECT_EQ(run(kOnePhaseModule, {.frameCount = 11, .frameIndex = 4, .direction = 0x10}), APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  ASSERT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(recorded[0].percent, 30.0f);
  EXPECT_EQ(recorded[0].sheet, a.bits());
  EXPECT_EQ(recorded[1].percent, 70.0f);
  EXPECT_EQ(recorded[1].sheet, b.bits());
  EXPECT_EQ(recorded[1].under, a.bits());
  EXPECT_EQ(recorded[2].percent, 30.0f);
  EXPECT_EQ(recorded[2].region, (Rect{0, 5, 20, 5}));
  recorded.clear();
  EXPECT_EQ(run(kOnePhaseModule,
                {.frameCount = 3, .frameIndex = 3, .direction = 0x10, .endPercent = 140}),
            APPLY_OK);
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[0].percent, 140.0f);
  EXPECT_EQ(recorded[1].percent, -40.0f);
}

// The cross peels reverse on DIR_CROSS_CLOSE and never read OPT_REVERSE.
TEST_F(SheetApplyTest, CrossCloseAsReverse) {
  EXPECT_EQ(run(kCrossModule, {.frameCount = 11, .frameIndex = 4, .direction = DIR_CROSS_CLOSE}),
            APPLY_OK);
  EXPECT_EQ(picture(), kAllB);
  EXPECT_EQ(recorded[0].progress, 70.0f);
  EXPECT_EQ(recorded[0].sheet, b.bits());
  recorded.clear();
  EXPECT_EQ(
      run(kCrossModule,
          {.frameCount = 11, .frameIndex = 4, .direction = DIR_CROSS_OPEN, .options = OPT_REVERSE}),
      APPLY_OK);
  EXPECT_EQ(picture(), kAllA);
  EXPECT_EQ(recorded[0].progress, 30.0f);
  EXPECT_EQ(recorded[0].sheet, a.bits());
}

class OddSheetApplyTest : public SheetApplyTest {
 protected:
  OddSheetApplyTest() : SheetApplyTest(21, 11) {}
};

// 21 x 11 in overlapping halves, the second phase of the split list: the fill covers rows 0 to 5
// of columns 0 to 10 and rows 5 to 10 of columns 10 to 20, and the calls get quadrants of 11 x 6
// that share column 10 and row 5.
TEST_F(OddSheetApplyTest, OverlappingHalvesFillAndRedrawTheMiddle) {
  EXPECT_EQ(run(kTwoPhaseModule, {.frameCount = 11, .frameIndex = 8, .direction = 0x1000}),
            APPLY_OK);
  Picture expected;
  for (int y = 0; y < 11; ++y) {
    std::string row;
    for (int x = 0; x < 21; ++x) {
      const bool lowerLeft = x <= 10 && y <= 5;
      const bool upperRight = x >= 10 && y >= 5;
      row += lowerLeft || upperRight ? 'B' : 'A';
    }
    expected.push_back(row);
  }
  EXPECT_EQ(picture(), expected);
  ASSERT_EQ(ids(), (std::vector<int>{3, 4}));
  EXPECT_EQ(recorded[0].region, (Rect{0, 5, 11, 6}));
  EXPECT_EQ(recorded[1].region, (Rect{10, 0, 11, 6}));
  EXPECT_EQ(recorded[0].stride, 64);
}

class SixteenBitSheetApplyTest : public SheetApplyTest {
 protected:
  SixteenBitSheetApplyTest() : SheetApplyTest(7, 4, 2) {}
};

// Two bytes a pixel: stride (2 * 7 + 3) / 4 * 4 = 16, fills of 2 bytes a pixel, and the engine
// told so. 7 x 4 overlapping: Q00 is columns 0 to 3 by rows 0 to 1, Q11 columns 3 to 6 by 2 to 3.
TEST_F(SixteenBitSheetApplyTest, FillsAndEnginesTakeTheFramesPixelSize) {
  EXPECT_EQ(run(kTwoPhaseModule, {.frameCount = 11, .frameIndex = 8, .direction = 0x1000}),
            APPLY_OK);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].bytesPerPixel, 2);
  EXPECT_EQ(recorded[0].stride, 16);
  const Picture expected = {"BBBBAAA", "BBBBAAA", "AAABBBB", "AAABBBB"};
  EXPECT_EQ(picture(), expected);
  EXPECT_EQ(dest.bytes()[14], a.bytes()[14]);  // the padding of row 0 is the sheet's
}

}  // namespace
