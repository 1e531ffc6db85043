/*
 * Checks the routine that turns a selection mask into an edge mask, whose bytes depend on how far
 * a selected pixel lies from the nearest 0x00 pixel. Small masks with bytes worked out by hand fix
 * the formulas; formulaByte then applies them to brute-force distances for random masks, and the
 * banded routine is compared with the general one. Outputs start as 0x5A where untouched bytes
 * matter, so a missed pixel or a write into padding is visible. The last test passes edge masks on
 * to the two composers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "xtn/xtn.h"
#include "xtn_internal.h"
#include "xtn_test_data.h"

namespace {

using xtn_test::Bytes;

constexpr uint8_t kUntouched = 0x5A;
constexpr uint32_t kHard = kXtnEdgeHard;
constexpr uint32_t kSoft = kXtnEdgeSoft;
constexpr uint32_t kFeather = kXtnEdgeFeather;

// The status is checked with EXPECT because gtest's fatal ASSERT macros need a function that
// returns void. After a failed call the caller still gets the buffer, with 0x5A wherever nothing
// was written.
Bytes edgeOf(const Bytes& mask, int16_t width, int16_t height, uint16_t edgeWidth,
             uint32_t options) {
  Bytes out(mask.size(), kUntouched);
  EXPECT_EQ(XTNMASKEDGE(mask.data(), out.data(), width, height, edgeWidth, options), 0);
  return out;
}

// The 7 x 5 mask with a 0xFF box over columns 2 to 4 and rows 1 to 3: its ring lies at distance 1
// from the 0x00 around it, its centre at distance 2. So with a width of 4 a soft border gives the
// centre 0x80 + trunc(127 * 3 / 4) = 0xDF and a feather trunc(128 * 2 / 5) = 0x33 (the ring
// trunc(128 / 5) = 0x19); with a width of 1 the centre lies beyond it.
TEST(MaskEdge, BoxOfThreeByThree) {
  const Bytes box = xtn_test::boxMask(7, 5, 2, 5, 1, 4);
  const struct {
    const char* name;
    uint32_t options;
    uint16_t edgeWidth;
    uint8_t ring, centre;
  } rows[] = {
      {"hard by its bit", kHard, 4, 0xFF, 0xFF},
      {"hard without a style bit", 0, 4, 0xFF, 0xFF},
      {"hard, centre beyond width 1", kHard, 1, 0xFF, 0x80},
      {"soft", kSoft, 4, 0xFF, 0xDF},
      {"soft, centre beyond width 1", kSoft, 1, 0xFF, 0x80},
      {"feather", kFeather, 4, 0x19, 0x33},
      {"feather, width 1: ring at 128 / 2", kFeather, 1, 0x40, 0x80},
      {"width 0 is the default width 4", kSoft, 0, 0xFF, 0xDF},
      {"feather wins over soft and hard", 0x70, 4, 0x19, 0x33},
      {"soft wins over hard", 0x50, 4, 0xFF, 0xDF},
      {"other option bits do not count", 0x21, 4, 0x19, 0x33},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // One ring byte serves all eight outer pixels: even the box's corners have a 0x00 pixel
    // directly above or below them, so their distance is 1 and not sqrt 2.
    const uint8_t r = row.ring, c = row.centre;
    const Bytes expected = {0, 0, 0, 0, 0, 0, 0,  //
                            0, 0, r, r, r, 0, 0,  //
                            0, 0, r, c, r, 0, 0,  //
                            0, 0, r, r, r, 0, 0,  //
                            0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(edgeOf(box, 7, 5, row.edgeWidth, row.options), expected);
  }
}

// A 5 x 5 mask of 0xFF with one 0x00 pixel in the middle: squared distances 1, 2, 4, 5 and 8, so
// the ramps follow the true Euclidean distance. Soft, width 2, at sqrt 2:
// 0x80 + trunc(127 * (3 - 1.41421) / 2) = 0x80 + 100; feather, width 2, at 2: trunc(256 / 3) = 85.
TEST(MaskEdge, DistancesAreEuclidean) {
  Bytes mask(25, 0xFF);
  mask[12] = 0x00;
  const struct {
    const char* name;
    uint32_t options;
    uint16_t edgeWidth;
    Bytes expected;
  } rows[] = {
      {"hard, width 2: squared distance up to 4", kHard, 2, {0x80, 0x80, 0xFF, 0x80, 0x80,  //
                                                             0x80, 0xFF, 0xFF, 0xFF, 0x80,  //
                                                             0xFF, 0xFF, 0x00, 0xFF, 0xFF,  //
                                                             0x80, 0xFF, 0xFF, 0xFF, 0x80,  //
                                                             0x80, 0x80, 0xFF, 0x80, 0x80}},
      {"soft, width 2", kSoft, 2, {0x80, 0x80, 0xBF, 0x80, 0x80,  //
                                   0x80, 0xE4, 0xFF, 0xE4, 0x80,  //
                                   0xBF, 0xFF, 0x00, 0xFF, 0xBF,  //
                                   0x80, 0xE4, 0xFF, 0xE4, 0x80,  //
                                   0x80, 0x80, 0xBF, 0x80, 0x80}},
      {"feather, width 2", kFeather, 2, {0x80, 0x80, 0x55, 0x80, 0x80,  //
                                         0x80, 0x3C, 0x2A, 0x3C, 0x80,  //
                                         0x55, 0x2A, 0x00, 0x2A, 0x55,  //
                                         0x80, 0x3C, 0x2A, 0x3C, 0x80,  //
                                         0x80, 0x80, 0x55, 0x80, 0x80}},
      {"soft, width 3: corners at sqrt 8 give 0x80 + trunc(127 * 1.17157 / 3)",
       kSoft,
       3,
       {0xB1, 0xCA, 0xD4, 0xCA, 0xB1,  //
        0xCA, 0xED, 0xFF, 0xED, 0xCA,  //
        0xD4, 0xFF, 0x00, 0xFF, 0xD4,  //
        0xCA, 0xED, 0xFF, 0xED, 0xCA,  //
        0xB1, 0xCA, 0xD4, 0xCA, 0xB1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // At width 2 the soft ramp gives 0xFF at distance 1 (0x80 + 127 * 2 / 2) and 0xBF at distance
    // 2 (0x80 + trunc(63.5)). Squared distance 5 exceeds 2 * 2, so those pixels are 0x80 in each
    // style.
    EXPECT_EQ(edgeOf(mask, 5, 5, row.edgeWidth, row.options), row.expected);
  }
}

// Only a 0x00 pixel makes a boundary; the outside of the mask does not count as one. A mask
// without such a pixel therefore has no edge and turns wholly to 0x80.
TEST(MaskEdge, FrameBorderIsNoBoundary) {
  const struct {
    const char* name;
    int16_t width, height;
    Bytes mask, expected;
  } rows[] = {
      {"one selected pixel", 1, 1, {0xFF}, {0x80}},
      {"one 0x00 pixel", 1, 1, {0x00}, {0x00}},
      {"no 0x00 pixel: no edge", 4, 3, Bytes(12, 0xFF), Bytes(12, 0x80)},
      {"all 0x00", 4, 3, Bytes(12, 0x00), Bytes(12, 0x00)},
      {"a row ending in 0x00", 3, 1, {0xFF, 0xFF, 0x00}, {0x80, 0xFF, 0x00}},
      {"any byte but 0x00 is selected", 3, 1, {0x01, 0x7F, 0x00}, {0x80, 0xFF, 0x00}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(edgeOf(row.mask, row.width, row.height, 1, kHard), row.expected);
  }
}

// What the header's formulas give at squared distance `d2` (-1: no 0x00 pixel anywhere).
uint8_t formulaByte(int64_t d2, int32_t width, uint32_t options) {
  // Zero has to be taken first: at distance 0 and width 1 the soft formula would give 0x80 + 254,
  // which does not fit in a byte.
  if (d2 == 0) return 0x00;
  // The product is taken in 64 bits because 65535 * 65535 does not fit in an int32_t. A missing
  // boundary and a distance past the width both give 0x80, while a distance equal to the width
  // still belongs to the edge.
  if (d2 < 0 || d2 > int64_t{width} * width) return 0x80;
  const double d = std::sqrt(static_cast<double>(d2));
  const double w = width;
  // The style bits are tested in order of precedence: feather, soft, then hard. Dividing by w + 1
  // keeps the feather below 0x80 right up to d = w: width 3 gives 32, 64 and 96 at distances 1, 2
  // and 3.
  if (options & kFeather) return static_cast<uint8_t>(128.0 * d / (w + 1.0));
  // The soft ramp falls with distance, from 0xFF at 1 towards 0x80: width 4 gives 0xFF, 0xDF, 0xBF
  // and 0x9F at distances 1 to 4.
  if (options & kSoft)
    return static_cast<uint8_t>(0x80 + static_cast<int>(127.0 * (w + 1.0 - d) / w));
  return 0xFF;
}

// Masks of runs and of rectangles: the second give rows of long runs at many column distances.
TEST(MaskEdge, RandomMasksMatchBruteForceDistances) {
  const xtn_test::Size sizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}, {61, 40}, {2, 9}, {16, 1}};
  uint32_t seed = 20;
  for (const auto [width, height] : sizes) {
    for (int32_t sample = 0; sample < 8; ++sample) {
      const Bytes mask = sample % 2 == 0 ? xtn_test::runMask(width, height, width, ++seed,
                                                             {0x00, 0xFF, 0xFF, 0x7F})
                                         : xtn_test::rectangleMask(width, height, ++seed);
      // Distances depend on the mask alone, so one brute-force pass serves every width and style
      // below.
      const auto distances = xtn_test::bruteForceSquaredDistances(mask, width, height, width);
      // 65535 is longer than any distance in these masks, so one 0x00 pixel is enough to put every
      // selected pixel inside the edge.
      for (const uint16_t edgeWidth : {1, 2, 3, 5, 8, 65535}) {
        for (const uint32_t options : {kHard, kSoft, kFeather}) {
          SCOPED_TRACE(testing::Message() << width << "x" << height << " sample " << sample
                                          << ", width " << edgeWidth << ", options " << options);
          const Bytes out = edgeOf(mask, width, height, edgeWidth, options);
          for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_EQ(int{out[i]}, int{formulaByte(distances[i], edgeWidth, options)})
                << "pixel " << i % width << ", " << i / width << " at squared distance "
                << distances[i];
          }
        }
      }
    }
  }
}

// The widest width in the same single pass: the hard border covers the whole selected region,
// here on the longest rows and columns there are, with distances up to 32766.
TEST(MaskEdge, WidestWidthOnLongestSides) {
  const struct {
    int16_t width, height;
    // The pixel furthest from the 0x00 one. It shares that pixel's row or column, so its distance
    // is exactly 32766 in both masks.
    int32_t farX, farY;
  } rows[] = {{32767, 3, 32766, 1}, {2, 32767, 0, 32766}};
  for (const auto [width, height, farX, farY] : rows) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    // The one 0x00 pixel: (0, 0) in the tall mask, (0, 1) in the wide one.
    const size_t zero = width == 2 ? 0 : width;
    Bytes mask(static_cast<size_t>(width) * height, 0xFF);
    mask[zero] = 0x00;
    Bytes expected(mask.size(), 0xFF);
    expected[zero] = 0x00;
    EXPECT_EQ(edgeOf(mask, width, height, 65535, kHard), expected);
    // Soft at distance 32766: 0x80 + trunc(127 * 32770 / 65535) = 0x80 + 63.
    const Bytes soft = edgeOf(mask, width, height, 65535, kSoft);
    EXPECT_EQ(soft[static_cast<size_t>(farY) * width + farX], 0xBF);
    EXPECT_EQ(soft[zero + 1], 0xFF);
  }
  // Without a 0x00 pixel even the widest width finds no edge, so a missing boundary must not be
  // held as a distance that 65535 could reach.
  EXPECT_EQ(edgeOf(Bytes(33 * 17, 0xFF), 33, 17, 65535, kHard), Bytes(33 * 17, 0x80));
}

// Masks of bands of equal rows, as effects draw them, with padded rows: the banded routine writes
// what the general routine writes, byte for byte and not past any row's pixels, and the same when
// its output is its input block.
TEST(MaskEdge, RowBandsMatchesGeneral) {
  const xtn_test::Size sizes[] = {{1, 1},   {1, 9},   {9, 1},    {7, 5},
                                  {33, 17}, {61, 40}, {130, 70}, {5, 200}};
  uint32_t seed = 80;
  for (const auto [width, height] : sizes) {
    for (int32_t sample = 0; sample < 6; ++sample) {
      // The stride cycles through no, one and two padding bytes, so tight and padded rows are both
      // tried.
      const int32_t stride = width + sample % 3;
      const Bytes mask = sample == 5
                             ? xtn_test::restrided(xtn_test::rectangleMask(width, height, ++seed),
                                                   width, height, width, stride, 0x5A)
                             : xtn_test::bandedMask(width, height, stride, ++seed);
      for (const uint16_t edgeWidth : {1, 2, 3, 7, 16, 40, 65535}) {
        for (const xtn::EdgeStyle style :
             {xtn::EdgeStyle::Hard, xtn::EdgeStyle::Soft, xtn::EdgeStyle::Feather}) {
          SCOPED_TRACE(testing::Message()
                       << width << "x" << height << " sample " << sample << ", width " << edgeWidth
                       << ", style " << static_cast<int>(style));
          Bytes general(mask.size(), kUntouched);
          Bytes banded = general;
          xtn::EdgeJob job{mask.data(), stride, general.data(), stride,
                           width,       height, edgeWidth,      style};
          ASSERT_EQ(xtn::maskEdgeGeneral(job), 0);
          job.out = banded.data();
          ASSERT_EQ(xtn::maskEdgeRowBands(job), 0);
          // Compares whole blocks. Padding that both routines overwrote alike would pass here,
          // which is why the loop below checks it separately.
          ASSERT_EQ(banded, general);
          // A fresh copy keeps the mask whole for the next width and style. In place, a feather of
          // width 65535 truncates 128 * 1 / 65536 to 0x00 for a selected pixel, so a routine that
          // read its own output back would take that pixel for a boundary.
          Bytes inPlace = mask;
          job.in = inPlace.data();
          job.out = inPlace.data();
          ASSERT_EQ(xtn::maskEdgeRowBands(job), 0);
          // The general routine's rows over the mask's own padding.
          Bytes expected = mask;
          for (int32_t y = 0; y < height; ++y) {
            std::copy_n(general.begin() + y * stride, width, expected.begin() + y * stride);
            ASSERT_EQ(Bytes(banded.begin() + y * stride + width, banded.begin() + (y + 1) * stride),
                      Bytes(stride - width, kUntouched))
                << "padding of row " << y;
          }
          ASSERT_EQ(inPlace, expected);
        }
      }
    }
  }
}

// The reference is the plain form's result, spread to the padded stride with 0x5A in the gaps. The
// padded form therefore has to leave the output padding alone as well as ignore the input's.
TEST(MaskEdge, PaddedFormMatchesPlainForm) {
  const xtn_test::Size sizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}, {4, 3}, {6, 6}};
  uint32_t seed = 40;
  for (const auto [width, height] : sizes) {
    for (const uint32_t options : {kHard, kSoft, kFeather}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << ", options " << options);
      const int32_t stride = xtn_test::paddedStride(width);
      const Bytes mask = xtn_test::runMask(width, height, width, ++seed, {0x00, 0xFF});
      // 0x00 padding would be a boundary if it were read as pixels.
      const Bytes padded = xtn_test::restrided(mask, width, height, width, stride, 0x00);
      Bytes out(padded.size(), kUntouched);
      ASSERT_EQ(XTNMASKEDGEPADDED(padded.data(), out.data(), width, height, 3, options), 0);
      const Bytes expected = xtn_test::restrided(edgeOf(mask, width, height, 3, options), width,
                                                 height, width, stride, kUntouched);
      EXPECT_EQ(out, expected);
    }
  }
}

TEST(MaskEdge, OutputMayBeTheInputBlock) {
  const Bytes mask = xtn_test::runMask(33, 17, 33, 50, {0x00, 0xFF});
  Bytes inPlace = mask;
  // A pixel's byte depends on 0x00 pixels elsewhere in the mask, so the routine must not overwrite
  // input that it still needs for later pixels.
  ASSERT_EQ(XTNMASKEDGE(inPlace.data(), inPlace.data(), 33, 17, 4, kSoft), 0);
  EXPECT_EQ(inPlace, edgeOf(mask, 33, 17, 4, kSoft));
}

TEST(MaskEdge, BadArgumentsGiveNegativeStatusAndWriteNothing) {
  const Bytes mask(6, 0xFF);
  for (const bool padded : {false, true}) {
    SCOPED_TRACE(padded ? "padded" : "plain");
    const auto maskEdge = padded ? XTNMASKEDGEPADDED : XTNMASKEDGE;
    Bytes out(8, kUntouched);
    EXPECT_LT(maskEdge(nullptr, out.data(), 3, 2, 1, kHard), 0);
    EXPECT_LT(maskEdge(mask.data(), nullptr, 3, 2, 1, kHard), 0);
    EXPECT_LT(maskEdge(mask.data(), out.data(), 0, 2, 1, kHard), 0);
    EXPECT_LT(maskEdge(mask.data(), out.data(), 3, 0, 1, kHard), 0);
    EXPECT_LT(maskEdge(mask.data(), out.data(), -3, 2, 1, kHard), 0);
    EXPECT_LT(maskEdge(mask.data(), out.data(), 3, -2, 1, kHard), 0);
    EXPECT_EQ(out, Bytes(8, kUntouched));
  }
}

// The forced failure is state that outlasts a test. Clearing it in TearDown, which gtest runs even
// after a fatal assertion, keeps later mask edge tests from failing.
class MaskEdgeFailure : public testing::Test {
 protected:
  void TearDown() override { xtnFailMaskEdge(0); }
};

TEST_F(MaskEdgeFailure, ForcedFailureReportsAndWritesNothing) {
  const Bytes mask = xtn_test::boxMask(7, 5, 2, 5, 1, 4);
  const Bytes padded = xtn_test::restrided(mask, 7, 5, 7, 8, 0x00);
  // Stays in force until it is set back to 0: both calls that follow must fail, not just the
  // first.
  xtnFailMaskEdge(1);
  Bytes out(padded.size(), kUntouched);
  EXPECT_LT(XTNMASKEDGE(mask.data(), out.data(), 7, 5, 4, kHard), 0);
  EXPECT_LT(XTNMASKEDGEPADDED(padded.data(), out.data(), 7, 5, 4, kHard), 0);
  EXPECT_EQ(out, Bytes(padded.size(), kUntouched));
  xtnFailMaskEdge(0);
  EXPECT_EQ(XTNMASKEDGE(mask.data(), out.data(), 7, 5, 4, kHard), 0);
}

// The edge stage as the effects run it: treat the mask, then compose through the result. Every
// pixel further from the boundary than the width shows what the plain mask selects.
TEST(EdgeStage, AwayFromTheBoundaryEqualsThePlainSelection) {
  uint32_t seed = 60;
  for (const auto [width, height] : xtn_test::kFencedSizes) {
    const int32_t stride = xtn_test::frameStride(width);
    const int64_t bytes = int64_t{stride} * height;
    const Bytes first = xtn_test::randomBytes(bytes, ++seed);
    const Bytes second = xtn_test::randomBytes(bytes, ++seed);
    const Bytes mask = xtn_test::runMask(width, height, width, ++seed, {0x00, 0xFF, 0xFF});
    const auto distances = xtn_test::bruteForceSquaredDistances(mask, width, height, width);
    for (const uint16_t edgeWidth : {1, 2, 5}) {
      for (const uint32_t options : {kHard, kSoft, kFeather}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << ", width " << edgeWidth
                                        << ", options " << options);
        const Bytes edge = edgeOf(mask, width, height, edgeWidth, options);
        Bytes pair(bytes, kUntouched);
        Bytes frame(bytes, kUntouched);
        // With the flags set, mask byte 0x00 gives the second frame and 0x80 the first. The colour
        // enters only above 0x80, so it shows in none of the pixels compared below.
        XTNCOMPOSEPAIR(pair.data(), first.data(), second.data(), edge.data(), 0x123456, width,
                       height, stride, 1, 1);
        XTNCOMPOSEFRAME(frame.data(), first.data(), edge.data(), 0x123456, width, height, stride, 1,
                        1);
        for (int32_t y = 0; y < height; ++y) {
          for (int32_t x = 0; x < width; ++x) {
            const int64_t d2 = distances[y * width + x];
            // Skips the pixels that the edge may alter, those at squared distances from 1 to the
            // width squared. With width 2, squared distances 1, 2 and 4 are skipped and 5 is
            // compared.
            if (d2 >= 0 && d2 <= int64_t{edgeWidth} * edgeWidth && d2 != 0) continue;
            // Squared distance 0 means a 0x00 mask byte and selects the second frame; -1, no
            // boundary anywhere, goes to the first along with pixels beyond the width.
            const uint8_t* selected = (d2 == 0 ? second : first).data() + y * stride + 3 * x;
            EXPECT_EQ(0, std::memcmp(pair.data() + y * stride + 3 * x, selected, 3))
                << "pair at " << x << ", " << y;
            // There is only one source frame here, so 0x00 and 0x80 must both give that frame's
            // pixel.
            EXPECT_EQ(0, std::memcmp(frame.data() + y * stride + 3 * x,
                                     first.data() + y * stride + 3 * x, 3))
                << "frame at " << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
