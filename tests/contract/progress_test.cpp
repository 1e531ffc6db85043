/*
 * Checks how a call's frame position and percentages become pixel extents and percentages, along
 * with the row stride and float conversions. The cases follow one fraction, (index - 1) / (count -
 * 1), which scales the span between start and end before the start is added. The pixel form takes
 * the span's absolute value, while the percent form keeps its sign, so the two part ways when
 * start lies above end. The expected values also pin down truncation, operand order and 16-bit
 * wrapping, so a rewrite that is equal only on paper can fail here.
 */
#include "contract/progress.h"

#include <gtest/gtest.h>

#include "contract/numeric.h"
#include "contract/row_stride.h"

namespace {

ApplyCall callOf(int16_t width, int16_t height, uint32_t frameCount, uint32_t frameIndex,
                 int16_t startPercent, int16_t endPercent) {
  ApplyCall call{};
  // The pixel pointer can be null because the progress functions need only the frame's dimensions.
  call.dest = Frame{nullptr, width, height, RowStride(width, 3), 3};
  call.frameCount = frameCount;
  call.frameIndex = frameIndex;
  call.startPercent = startPercent;
  call.endPercent = endPercent;
  return call;
}

// The extents are in pixels and the percentages are inputs: 50 % of 101 is 50.5, which is cut to
// 50.
struct PixelCase {
  const char* name;
  int16_t size;
  uint32_t frameCount, frameIndex;
  int16_t startPercent, endPercent;
  int16_t start, end, current;
};

TEST(PixelProgressTest, WorkedCases) {
  const PixelCase cases[] = {
      // r = 2/3, trunc(2/3 * 100) = 66.
      {"two thirds of 100", 100, 4, 3, 0, 100, 0, 100, 66},
      {"single frame keeps the start", 100, 1, 1, 30, 90, 30, 90, 30},
      {"first frame", 320, 3, 1, 0, 100, 0, 320, 0},
      {"middle frame of 320", 320, 3, 2, 0, 100, 0, 320, 160},
      {"last frame", 240, 3, 3, 0, 100, 0, 240, 240},
      // The span is |s1 - s0|: from 60 the extent grows to 100, not down to 20.
      {"start above end, first", 100, 5, 1, 60, 20, 60, 20, 60},
      {"start above end, last", 100, 5, 5, 60, 20, 60, 20, 100},
      {"box at 50 % of 101", 101, 1, 1, 50, 50, 50, 50, 50},
      // -5000 divided as unsigned: 4294962296 / 100 = 42949622, low 16 bits 23542.
      {"negative percent wraps", 100, 1, 1, -50, 100, 23542, 100, 23542},
      {"index past the count", 100, 3, 5, 0, 100, 0, 100, 200},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ApplyCall call =
        callOf(c.size, 1, c.frameCount, c.frameIndex, c.startPercent, c.endPercent);
    // An index past the count is not clamped: frame 5 of 3 gives 4 / 2 = 2, so 100 pixels become
    // 200.
    const AxisExtents extents = PixelProgress(c.size, call);
    EXPECT_EQ(extents.start, c.start);
    EXPECT_EQ(extents.end, c.end);
    EXPECT_EQ(extents.current, c.current);
  }
}

TEST(PixelProgressTest, OneFractionServesBothAxes) {
  // Frame 2 of 3 gives 1/2, applied to each axis by its own size: 160 of 320 and 120 of 240.
  const FrameExtents extents = FrameProgress(callOf(320, 240, 3, 2, 0, 100));
  EXPECT_EQ(extents.x.current, 160);
  EXPECT_EQ(extents.y.current, 120);
  EXPECT_EQ(MirroredExtent(320, extents.x.current), 160);
}

// Holds one expected result for each operand order, since rounding before the truncation can make
// them differ by one.
struct PercentCase {
  const char* name;
  uint32_t frameCount, frameIndex;
  int16_t startPercent, endPercent;
  int16_t fractionFirst, rateFirst;
};

TEST(PercentProgressTest, OperandOrdersInExtendedPrecision) {
  const PercentCase cases[] = {
      // 29/50 * 100 is 57.99... in double, 58 in extended precision.
      {"51 frames, frame 30", 51, 30, 0, 100, 58, 58},
      // 21/35 * 100 gives 60; 100/35 * 21 gives 59.99... and truncates to 59.
      {"36 frames, frame 22", 36, 22, 0, 100, 60, 59},
      {"single frame", 1, 1, 40, 90, 40, 40},
      // The span is signed: from 60 the percentage falls to 20.
      {"start above end, last", 5, 5, 60, 20, 20, 20},
      {"start above end, middle", 5, 3, 60, 20, 40, 40},
  };
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ApplyCall call = callOf(8, 8, c.frameCount, c.frameIndex, c.startPercent, c.endPercent);
    // FractionFirst divides the elapsed steps by the step count and then scales by the span;
    // RateFirst divides the span first and multiplies by the steps afterwards.
    EXPECT_EQ(PercentProgress(call, ProgressOrder::FractionFirst), c.fractionFirst);
    EXPECT_EQ(PercentProgress(call, ProgressOrder::RateFirst), c.rateFirst);
  }
}

TEST(PercentProgressTest, FloatFormKeepsTheFraction) {
  const ApplyCall call = callOf(8, 8, 1001, 502, 0, 100);
  // 501 / 1000 * 100 is 50.1, which has no exact binary form, hence the tolerant comparison; the
  // 50.0 below is exact.
  EXPECT_FLOAT_EQ(PercentProgressFloat(call, ProgressOrder::FractionFirst), 50.1f);
  EXPECT_EQ(PercentProgressFloat(callOf(8, 8, 3, 2, 0, 100), ProgressOrder::FractionFirst), 50.0f);
  // The increment leaves out the start percentage, so a single frame yields 0 and not 20.
  EXPECT_EQ(PercentIncrementFloat(callOf(8, 8, 1, 1, 20, 80), ProgressOrder::RateFirst), 0.0f);
}

TEST(RowStrideTest, PadsRowsToFourBytes) {
  const struct {
    int32_t width, bytesPerPixel, stride;
  } cases[] = {{1, 3, 4},
               {3, 3, 12},
               {5, 3, 16},
               {320, 3, 960},
               {7, 2, 16},
               {3, 1, 4},
               // Past the 16-bit limit of 10921 pixels the rule still holds.
               {10921, 3, 32764},
               {10922, 3, 32768},
               {32767, 3, 98304}};
  // Rounds the row's bytes up to a multiple of 4: 5 pixels of 3 bytes take 15, so 16.
  for (const auto& c : cases) {
    EXPECT_EQ(RowStride(c.width, c.bytesPerPixel), c.stride) << c.width << "x" << c.bytesPerPixel;
  }
}

// The value is truncated toward zero and limited to 32 bits first, then only the low 16 bits are
// kept: 40000.7 becomes 40000, which reads as 40000 - 65536 = -25536.
TEST(NumericTest, FloatToSixteenBitsSaturatesThenWraps) {
  EXPECT_EQ(Int16FromFloat(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(Int16FromFloat(-3.9L), -3);
  EXPECT_EQ(Int16FromFloat(3.9L), 3);
  EXPECT_EQ(Int16FromFloat(40000.7L), -25536);
  EXPECT_EQ(Int16FromFloat(1e20L), -1);  // 0x7FFFFFFF keeps 0xFFFF
  EXPECT_EQ(Int16FromFloat(-1e20L), 0);  // 0x80000000 keeps 0x0000
  EXPECT_EQ(Int32FromFloat(std::numeric_limits<long double>::infinity()), INT32_MAX);
}

}  // namespace
