// The box wipe's geometry pixel by pixel, its shortcuts, and its failure results.
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "test_frames.h"
#include "xtn/xtn.h"

namespace {

using Picture = std::vector<std::string>;

struct BoxCase {
  const char* name;
  int32_t width, height;
  ApplyArgs args;
  Picture expected;  // row 0 (the bottom row) first
};

class BoxTest : public testing::Test {
 protected:
  void SetUp() override {
    box = loadModule("box");
    ASSERT_NE(box, nullptr);
    resetMemoryCalls();
  }
  void TearDown() override {
    resetMemoryCalls();
    xtnFailMaskEdge(0);
  }
  Picture render(int32_t width, int32_t height, const ApplyArgs& args) {
    const TestFrame a = solidFrame(width, height, kColourA);
    const TestFrame b = solidFrame(width, height, kColourB);
    TestFrame dest(width, height);
    EXPECT_EQ(applyEffect(*box, dest, a, b, args), APPLY_OK);
    EXPECT_TRUE(dest.fencesIntact());
    return letterPicture(dest, kColourA, kColourB);
  }
  std::unique_ptr<LoadedEffect> box;
};

TEST_F(BoxTest, SmallFramesPixelByPixel) {
  const BoxCase cases[] = {
      // 7x5, frame 2 of 3: sx = trunc(0.5 * 7) = 3, sy = trunc(0.5 * 5) = 2.
      // Close: x0 = 1, x1 = 6, y0 = 1, y1 = 4; A inside.
      {"close, middle frame",
       7,
       5,
       {.direction = DIR_CLOSE},
       {"BBBBBBB", "BAAAAAB", "BAAAAAB", "BAAAAAB", "BBBBBBB"}},
      // Open: x0 = (7 - 3) / 2 = 2, x1 = 5, y0 = (5 - 2) / 2 = 1, y1 = 4; B inside.
      {"open, middle frame",
       7,
       5,
       {.direction = DIR_OPEN},
       {"AAAAAAA", "AABBBAA", "AABBBAA", "AABBBAA", "AAAAAAA"}},
      // Close is tested first.
      {"both bits: close wins",
       7,
       5,
       {.direction = DIR_OPEN | DIR_CLOSE},
       {"BBBBBBB", "BAAAAAB", "BAAAAAB", "BAAAAAB", "BBBBBBB"}},
      // 4 frames, frame 2: r = 1/3, sx = 2, sy = 1; close: x0 = 1, x1 = 5, y0 = 0, y1 = 4.
      {"close, a third of the way",
       6,
       4,
       {.frameCount = 4, .frameIndex = 2, .direction = DIR_CLOSE},
       {"BAAAAB", "BAAAAB", "BAAAAB", "BAAAAB"}},
      // 50 % on one frame: sx = 2, sy = 1; open: x0 = 1, x1 = 4, y0 = 1, y1 = 2.
      {"open, single frame at 50 %",
       5,
       3,
       {.frameCount = 1,
        .frameIndex = 1,
        .direction = DIR_OPEN,
        .startPercent = 50,
        .endPercent = 50},
       {"AAAAA", "ABBBA", "AAAAA"}},
      {"no direction of its own leaves A",
       5,
       3,
       {.direction = DIR_UP},
       {"AAAAA", "AAAAA", "AAAAA"}},
      // 104 % on 50x50: sx = 52, x0 = (50 - 52) / 2 = -1, x1 = 51: the box covers the frame.
      {"open past 100 % is clipped",
       50,
       50,
       {.frameCount = 1,
        .frameIndex = 1,
        .direction = DIR_OPEN,
        .startPercent = 104,
        .endPercent = 104},
       Picture(50, std::string(50, 'B'))},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(render(c.width, c.height, c.args), c.expected);
  }
}

// 320x240, frame 2 of 3: sx = 160, sy = 120, x0 = 80, x1 = 240, y0 = 60, y1 = 180.
TEST_F(BoxTest, MiddleFrameOf320x240) {
  const Picture close = render(320, 240, {.direction = DIR_CLOSE});
  const Picture open = render(320, 240, {.direction = DIR_OPEN});
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inBox = y >= 60 && y < 180 && x >= 80 && x < 240;
      ASSERT_EQ(close[y][x], inBox ? 'A' : 'B') << x << "," << y;
      ASSERT_EQ(open[y][x], inBox ? 'B' : 'A') << x << "," << y;
    }
  }
}

// W = 101, one frame at 50 %: sx = 50, x0 = (101 - 50) / 2 = 25, x1 = 76.
TEST_F(BoxTest, OddWidthSingleFrame) {
  const Picture picture = render(101, 2,
                                 {.frameCount = 1,
                                  .frameIndex = 1,
                                  .direction = DIR_OPEN,
                                  .startPercent = 50,
                                  .endPercent = 50});
  // sy = 1, y0 = (2 - 1) / 2 = 0, y1 = 2: both rows hold the box.
  const std::string row = std::string(25, 'A') + std::string(51, 'B') + std::string(25, 'A');
  EXPECT_EQ(picture, Picture(2, row));
}

TEST_F(BoxTest, ShortcutsCopyWholeFramesWhateverTheDirection) {
  const TestFrame a = rampFrame(9, 7);
  const TestFrame b = randomFrame(9, 7, 3);
  for (uint32_t direction : {uint32_t{DIR_OPEN}, uint32_t{DIR_CLOSE}, 0u}) {
    SCOPED_TRACE(direction);
    TestFrame dest(9, 7);
    EXPECT_EQ(applyEffect(*box, dest, a, b, {.frameIndex = 1, .direction = direction}), APPLY_OK);
    EXPECT_TRUE(framesEqual(dest, a));
    EXPECT_EQ(applyEffect(*box, dest, a, b, {.frameIndex = 3, .direction = direction}), APPLY_OK);
    EXPECT_TRUE(framesEqual(dest, b));
    // Both percentages 0: A on every frame; both 100: B on every frame.
    EXPECT_EQ(
        applyEffect(*box, dest, a, b, {.direction = direction, .startPercent = 0, .endPercent = 0}),
        APPLY_OK);
    EXPECT_TRUE(framesEqual(dest, a));
    EXPECT_EQ(applyEffect(*box, dest, a, b,
                          {.direction = direction, .startPercent = 100, .endPercent = 100}),
              APPLY_OK);
    EXPECT_TRUE(framesEqual(dest, b));
  }
}

// The blocks are the mask (calls 1 and 2: allocate, lock) and, with an edge, the edge mask
// (calls 3 and 4). Any of them failing gives APPLY_NO_MEMORY and an untouched destination.
TEST_F(BoxTest, FailedBlocksLeaveTheDestination) {
  const TestFrame a = solidFrame(7, 5, kColourA);
  const TestFrame b = solidFrame(7, 5, kColourB);
  for (uint32_t failing : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(failing);
    TestFrame dest = randomFrame(7, 5, failing);
    const std::vector<uint8_t> before = dest.bytes();
    resetMemoryCalls();
    failMemoryCallNumber(failing);
    EXPECT_EQ(applyEffect(*box, dest, a, b, {.direction = DIR_CLOSE, .edgeWidth = 1}),
              APPLY_NO_MEMORY);
    EXPECT_EQ(dest.bytes(), before);
    EXPECT_EQ(memoryCallCount(), failing);
  }
  resetMemoryCalls();
  EXPECT_EQ(liveBlockCount(), 0u);
}

// A failed edge treatment no longer skips the composition: the frame comes without the edge.
TEST_F(BoxTest, FailedEdgeStageGivesThePlainFrame) {
  const Picture plain = render(7, 5, {.direction = DIR_CLOSE});
  xtnFailMaskEdge(1);
  EXPECT_EQ(render(7, 5, {.direction = DIR_CLOSE, .edgeWidth = 2}), plain);
  EXPECT_EQ(render(7, 5, {.direction = DIR_CLOSE, .options = 0x10}), plain);
}

// With an edge the border of the box takes the colour; far from the border nothing changes.
TEST_F(BoxTest, HardEdgeFollowsTheBorderOfTheBox) {
  const TestFrame a = solidFrame(9, 9, kColourA);
  const TestFrame b = solidFrame(9, 9, kColourB);
  TestFrame dest(9, 9);
  // 9x9 frame 2 of 3: sx = sy = 4, close: box x 2..6, y 2..6; a 1-pixel hard border inside it.
  ASSERT_EQ(
      applyEffect(*box, dest, a, b, {.direction = DIR_CLOSE, .color = 0x00FF00, .edgeWidth = 1}),
      APPLY_OK);
  const Picture picture = letterPicture(dest, kColourA, kColourB);
  const Picture expected = {"BBBBBBBBB", "BBBBBBBBB", "BB?????BB", "BB?AAA?BB", "BB?AAA?BB",
                            "BB?AAA?BB", "BB?????BB", "BBBBBBBBB", "BBBBBBBBB"};
  EXPECT_EQ(picture, expected);
  const uint8_t* border = dest.pixel(2, 2);
  EXPECT_EQ(border[0], 0x00);  // blue
  EXPECT_EQ(border[1], 0xFF);  // green
  EXPECT_EQ(border[2], 0x00);  // red
}

}  // namespace
