#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "xtn/xtn.h"
#include "xtn_internal.h"
#include "xtn_test_data.h"

namespace {

using xtn_test::Bytes;

constexpr uint8_t kUntouched = 0x5A;
constexpr uint32_t kRed = 0x0000FF;

// Seven pixels in one row (stride 24: 21 bytes rounded up), one per mask byte below.
constexpr int16_t kRowWidth = 7;
constexpr int32_t kRowStride = 24;
constexpr uint8_t kRowMask[kRowWidth] = {0x00, 0x01, 0x40, 0x80, 0x81, 0xC0, 0xFF};

Bytes solidRow(uint8_t blue, uint8_t green, uint8_t red) {
  Bytes row(kRowStride, 0);
  for (int32_t x = 0; x < kRowWidth; ++x) {
    row[3 * x] = blue;
    row[3 * x + 1] = green;
    row[3 * x + 2] = red;
  }
  return row;
}

Bytes pixelBytes(const Bytes& frame, int32_t x) {
  return {&frame[3 * x], &frame[3 * x + 3]};
}

TEST(ComposePair, PlainSelectionWithBothFlagsZero) {
  for (const auto [width, height] : xtn_test::kFencedSizes) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const int32_t stride = xtn_test::frameStride(width);
    const int64_t bytes = int64_t{stride} * height;
    const Bytes first = xtn_test::randomBytes(bytes, 1);
    const Bytes second = xtn_test::randomBytes(bytes, 2);
    const Bytes mask =
        xtn_test::runMask(width, height, width, 3, {0x00, 0xFF, 0x01, 0x7F, 0x80, 0xFE});
    Bytes dest(bytes, kUntouched);
    Bytes expected = dest;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const Bytes& source = mask[y * width + x] != 0 ? first : second;
        std::memcpy(&expected[y * stride + 3 * x], &source[y * stride + 3 * x], 3);
      }
    }
    XTNCOMPOSEPAIR(dest.data(), first.data(), second.data(), mask.data(), kRed, width, height,
                   stride, 0, 0);
    EXPECT_EQ(dest, expected);
  }
}

// First (200, 100, 0) and second (100, 200, 255) as blue, green, red; the colour is red. Blends
// are second + (first - second) * v / 128, colour mixes first + (colour - first) * (v - 128) / 127,
// each quotient truncated toward zero: for v = 0x40 red is 255 + (-255 * 64) / 128 = 255 - 127.
TEST(ComposePair, EdgeMaskBytesWithEitherFlag) {
  const Bytes first = solidRow(200, 100, 0);
  const Bytes second = solidRow(100, 200, 255);
  const Bytes expected[kRowWidth] = {
      {100, 200, 255},  // 0x00: second
      {100, 200, 254},  // 0x01: red 255 + (-255 / 128) = 254
      {150, 150, 128},  // 0x40: half way
      {200, 100, 0},    // 0x80: first
      {199, 100, 2},    // 0x81: blue 200 + (-200 / 127), red 255 / 127
      {100, 50, 128},   // 0xC0: blue 200 - 12800 / 127, red 16320 / 127
      {0, 0, 255},      // 0xFF: the colour
  };
  const struct { int16_t option, width; } flags[] = {{1, 0}, {0, 1}, {1, 1}};
  for (const auto [option, widthFlag] : flags) {
    SCOPED_TRACE(testing::Message() << "flags " << option << ", " << widthFlag);
    Bytes dest(kRowStride, kUntouched);
    XTNCOMPOSEPAIR(dest.data(), first.data(), second.data(), kRowMask, kRed, kRowWidth, 1,
                   kRowStride, option, widthFlag);
    for (int32_t x = 0; x < kRowWidth; ++x) {
      EXPECT_EQ(pixelBytes(dest, x), expected[x]) << "mask byte " << int{kRowMask[x]};
    }
    EXPECT_EQ(Bytes(dest.begin() + 21, dest.end()), Bytes(3, kUntouched));
  }
}

TEST(ComposePair, ColourRefBytesAreRedGreenBlue) {
  const Bytes first = solidRow(1, 2, 3);
  const Bytes mask(kRowWidth, 0xFF);
  for (const uint32_t color : {0x00332211u, 0xAB332211u}) {
    Bytes dest(kRowStride, kUntouched);
    XTNCOMPOSEPAIR(dest.data(), first.data(), first.data(), mask.data(), color, kRowWidth, 1,
                   kRowStride, 1, 0);
    EXPECT_EQ(pixelBytes(dest, 6), (Bytes{0x33, 0x22, 0x11}));
  }
}

// Random jobs at odd widths, padded frame and mask rows and frames past 64 KB, over masks of runs
// and, now and then, of noise; every fast path must write what the general routine writes,
// padding included. Widths past 128 pixels reach stretches of blends longer than one chunk.
TEST(ComposePair, MaskRunsMatchesGeneral) {
  const int32_t widths[] = {1, 2, 3, 5, 7, 9, 13, 31, 33, 64, 65, 127, 300};
  const std::vector<uint8_t> values = {0x00, 0xFF, 0x80, 0x00, 0xFF, 0x80,
                                       0x01, 0x7F, 0x81, 0xC0, 0xFE};
  std::mt19937 random(7);
  for (int32_t i = 0; i < 400; ++i) {
    const bool large = i == 0;
    const int32_t width = large ? 150 : widths[random() % std::size(widths)];
    const int32_t height = large ? 160 : 1 + static_cast<int32_t>(random() % 9);
    const int32_t stride = xtn_test::frameStride(width) + static_cast<int32_t>(random() % 10);
    const int32_t maskStride = width + static_cast<int32_t>(random() % 6);
    const int64_t bytes = int64_t{stride} * height;
    SCOPED_TRACE(testing::Message() << "case " << i << ": " << width << "x" << height << ", stride "
                                    << stride << ", mask stride " << maskStride);
    const Bytes first = xtn_test::randomBytes(bytes, 3 * i);
    const Bytes second = xtn_test::randomBytes(bytes, 3 * i + 1);
    const Bytes mask = i % 10 == 9
                           ? xtn_test::randomBytes(int64_t{maskStride} * height, 3 * i + 2)
                           : xtn_test::runMask(width, height, maskStride, 3 * i + 2, values);
    Bytes general = xtn_test::randomBytes(bytes, 99);
    Bytes runs = general;
    xtn::ComposeJob job{
        general.data(), first.data(), second.data(), mask.data(),  maskStride,
        width,          height,       stride,        {12, 34, 56}, xtn::MaskReading::Plain};
    if (random() % 2 == 0) job.reading = xtn::MaskReading::Edge;
    xtn::composePairGeneral(job);
    job.dest = runs.data();
    xtn::composePairMaskRuns(job);
    ASSERT_EQ(runs, general);
  }
}

// Edge masks as the treatment writes them, over boxes and rectangles: ramps that change from pixel
// to pixel, every few pixels or not at all, so runs of one blending or mixing byte past a chunk and
// stretches of short runs that end anywhere in a row. The fast path writes what the general
// routine writes.
TEST(ComposePair, TreatedEdgeMasksMatchGeneral) {
  const xtn_test::Size sizes[] = {{7, 5}, {131, 40}, {300, 64}};
  uint32_t seed = 900;
  for (const auto [width, height] : sizes) {
    const int32_t stride = xtn_test::frameStride(width) + 5;
    const int64_t bytes = int64_t{stride} * height;
    const Bytes first = xtn_test::randomBytes(bytes, ++seed);
    const Bytes second = xtn_test::randomBytes(bytes, ++seed);
    for (int32_t sample = 0; sample < 2; ++sample) {
      const Bytes mask = sample == 0
                             ? xtn_test::boxMask(width, height, width / 4, width - width / 5,
                                                 height / 5, height - height / 4)
                             : xtn_test::rectangleMask(width, height, ++seed);
      for (const uint16_t edgeWidth : {1, 4, 16, 100, 1000, 65535}) {
        for (const uint32_t options : {kXtnEdgeHard, kXtnEdgeSoft, kXtnEdgeFeather}) {
          SCOPED_TRACE(testing::Message() << width << "x" << height << " sample " << sample
                                          << ", width " << edgeWidth << ", options " << options);
          Bytes edge(mask.size());
          ASSERT_EQ(XTNMASKEDGE(mask.data(), edge.data(), width, height, edgeWidth, options), 0);
          Bytes general(bytes, kUntouched);
          Bytes runs = general;
          xtn::ComposeJob job{
              general.data(), first.data(), second.data(), edge.data(),  width,
              width,          height,       stride,        {12, 34, 56}, xtn::MaskReading::Edge};
          xtn::composePairGeneral(job);
          job.dest = runs.data();
          xtn::composePairMaskRuns(job);
          ASSERT_EQ(runs, general);
        }
      }
    }
  }
}

TEST(ComposePair, BadArgumentsWriteNothing) {
  enum class Null { None, Dest, First, Second, Mask };
  const struct {
    const char* name;
    Null null;
    int16_t width, height;
    int32_t stride;
  } rows[] = {
      {"null destination", Null::Dest, 7, 1, kRowStride},
      {"null first", Null::First, 7, 1, kRowStride},
      {"null second", Null::Second, 7, 1, kRowStride},
      {"null mask", Null::Mask, 7, 1, kRowStride},
      {"width 0", Null::None, 0, 1, kRowStride},
      {"negative width", Null::None, -7, 1, kRowStride},
      {"height 0", Null::None, 7, 0, kRowStride},
      {"negative height", Null::None, 7, -1, kRowStride},
      {"stride below 3W", Null::None, 7, 1, 20},
  };
  const Bytes first = solidRow(1, 2, 3);
  const Bytes mask(kRowWidth, 0xFF);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Bytes dest(kRowStride, kUntouched);
    XTNCOMPOSEPAIR(row.null == Null::Dest ? nullptr : dest.data(),
                   row.null == Null::First ? nullptr : first.data(),
                   row.null == Null::Second ? nullptr : first.data(),
                   row.null == Null::Mask ? nullptr : mask.data(), kRed, row.width, row.height,
                   row.stride, 1, 1);
    EXPECT_EQ(dest, Bytes(kRowStride, kUntouched));
  }
}

}  // namespace
