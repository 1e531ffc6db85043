/*
 * Runs the plain and padded forms of the frame composer on small frames and compares the
 * destination byte for byte. The destination starts as 0x5A, so row padding and refused calls show
 * up as bytes that kept that value. With both flags zero the frame must come through whatever the
 * mask holds; with a flag set, mask bytes above 0x80 lay the colour over it. For good arguments
 * the padded form is held to the plain form's output.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "xtn/xtn.h"
#include "xtn_test_data.h"

namespace {

using xtn_test::Bytes;

constexpr uint8_t kUntouched = 0x5A;
// Red is the low byte of the colour, while pixels lie in memory as blue, green, red, so the full
// colour reads 0, 0, 255.
constexpr uint32_t kRed = 0x0000FF;
const std::vector<uint8_t> kEdgeValues = {0x00, 0x80, 0xFF, 0x00, 0x80, 0x01, 0x40, 0x81, 0xC0};

// The frame's pixels with the row padding left as `dest` had it.
Bytes framePixelsOver(Bytes dest, const Bytes& frame, int32_t width, int32_t height,
                      int32_t stride) {
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(&dest[y * stride], &frame[y * stride], 3 * width);
  }
  return dest;
}

TEST(ComposeFrame, BothFlagsZeroCopiesTheFramesPixels) {
  for (const auto [width, height] : xtn_test::kFencedSizes) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const int32_t stride = xtn_test::frameStride(width);
    const Bytes frame = xtn_test::randomBytes(int64_t{stride} * height, 5);
    const Bytes mask = xtn_test::runMask(width, height, width, 6, kEdgeValues);
    Bytes dest(frame.size(), kUntouched);
    const Bytes expected = framePixelsOver(dest, frame, width, height, stride);
    XTNCOMPOSEFRAME(dest.data(), frame.data(), mask.data(), kRed, width, height, stride, 0, 0);
    EXPECT_EQ(dest, expected);
  }
}

// The frame is (200, 100, 0) as blue, green, red: blends of it with itself are the frame, and
// 0xC0 lays the red colour over it at 64 / 127 (blue 200 - 12800 / 127, red 16320 / 127).
TEST(ComposeFrame, EdgeMaskBytesLayTheColourOverTheFrame) {
  const uint8_t mask[] = {0x00, 0x40, 0x80, 0xC0, 0xFF};
  const Bytes frame = {200, 100, 0, 200, 100, 0, 200, 100, 0, 200, 100, 0, 200, 100, 0, 0};
  Bytes dest(frame.size(), kUntouched);
  // Five pixels take 15 bytes of the 16-byte row, and the last byte must stay as it was. At 0xC0
  // green becomes 100 - trunc(6400 / 127) = 50.
  XTNCOMPOSEFRAME(dest.data(), frame.data(), mask, kRed, 5, 1, 16, 0, 1);
  EXPECT_EQ(dest,
            (Bytes{200, 100, 0, 200, 100, 0, 200, 100, 0, 100, 50, 128, 0, 0, 255, kUntouched}));
}

TEST(ComposeFrame, PaddedFormMatchesPlainForm) {
  const xtn_test::Size sizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}, {5, 3}, {6, 4}, {8, 2}};
  const struct { int16_t option, width; } flags[] = {{0, 0}, {1, 0}, {0, 1}};
  uint32_t seed = 10;
  for (const auto [width, height] : sizes) {
    for (const auto [option, widthFlag] : flags) {
      SCOPED_TRACE(testing::Message()
                   << width << "x" << height << ", flags " << option << ", " << widthFlag);
      const int32_t stride = xtn_test::frameStride(width);
      const Bytes frame = xtn_test::randomBytes(int64_t{stride} * height, ++seed);
      const Bytes mask = xtn_test::runMask(width, height, width, ++seed, kEdgeValues);
      // Padding bytes of a value that would change the picture if they were read as pixels.
      const Bytes padded =
          xtn_test::restrided(mask, width, height, width, xtn_test::paddedStride(width), 0xC0);
      Bytes plainDest(frame.size(), kUntouched);
      // Both destinations start out equal, so the comparison covers the frame's row padding too.
      Bytes paddedDest = plainDest;
      XTNCOMPOSEFRAME(plainDest.data(), frame.data(), mask.data(), kRed, width, height, stride,
                      option, widthFlag);
      // The stride passed here is the frame's; the mask's is not an argument, so its rows must lie
      // paddedStride(width) bytes apart.
      XTNCOMPOSEFRAMEPADDED(paddedDest.data(), frame.data(), padded.data(), kRed, width, height,
                            stride, option, widthFlag);
      EXPECT_EQ(paddedDest, plainDest);
    }
  }
}

TEST(ComposeFrame, BadArgumentsWriteNothing) {
  const Bytes frame(16, 7);
  const Bytes mask(5, 0xFF);
  for (const bool padded : {false, true}) {
    SCOPED_TRACE(padded ? "padded" : "plain");
    const auto compose = padded ? XTNCOMPOSEFRAMEPADDED : XTNCOMPOSEFRAME;
    Bytes dest(16, kUntouched);
    compose(nullptr, frame.data(), mask.data(), kRed, 5, 1, 16, 1, 1);
    compose(dest.data(), nullptr, mask.data(), kRed, 5, 1, 16, 1, 1);
    compose(dest.data(), frame.data(), nullptr, kRed, 5, 1, 16, 1, 1);
    compose(dest.data(), frame.data(), mask.data(), kRed, 0, 1, 16, 1, 1);
    compose(dest.data(), frame.data(), mask.data(), kRed, 5, -1, 16, 1, 1);
    // A row of 5 pixels needs 15 bytes, so a stride of 14 is one too short.
    compose(dest.data(), frame.data(), mask.data(), kRed, 5, 1, 14, 1, 1);
    EXPECT_EQ(dest, Bytes(16, kUntouched));
  }
}

}  // namespace
