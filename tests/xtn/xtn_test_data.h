// Test data for the compositing library. Every frame and mask lives in a block of exactly its
// size, so the sanitizers catch any access past it; random masks lean toward long runs of the
// values the fast paths single out.
#pragma once

#include <cstdint>
#include <vector>

namespace xtn_test {

using Bytes = std::vector<uint8_t>;

struct Size {
  int32_t width;
  int32_t height;
};

// The sizes every operation is run at in exact blocks: a single pixel, rows shorter than a
// word, odd sides, and a width past 32.
inline constexpr Size kFencedSizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}};

constexpr int32_t frameStride(int32_t width) {
  return (width * 3 + 3) / 4 * 4;
}
constexpr int32_t paddedStride(int32_t width) {
  return (width + 3) / 4 * 4;
}

Bytes randomBytes(int64_t count, uint32_t seed);

// `height` rows of `stride` bytes (padding bytes random too). Each row is runs of one value drawn
// from `values`; most runs are long, some a pixel or two.
Bytes runMask(int32_t width, int32_t height, int32_t stride, uint32_t seed,
              const std::vector<uint8_t>& values);

// `height` rows of `stride` bytes in bands of equal rows, each band's row runs of 0x00 and 0xFF
// (some a pixel or two long) and now and then another selecting byte; band heights from one row
// to the whole mask.
Bytes bandedMask(int32_t width, int32_t height, int32_t stride, uint32_t seed);

// A W x H mask of overlapping rectangles, alternately 0xFF and 0x00, over a ground of either:
// long runs of equal column distance, of many different distances, side by side.
Bytes rectangleMask(int32_t width, int32_t height, uint32_t seed);

// A W x H mask of 0x00 around a 0xFF rectangle [x0, x1) x [y0, y1).
Bytes boxMask(int32_t width, int32_t height, int32_t x0, int32_t x1, int32_t y0, int32_t y1);

// For every pixel the squared distance to the nearest 0x00 pixel, worked out pair by pair; -1
// where the mask holds no 0x00 pixel.
std::vector<int64_t> bruteForceSquaredDistances(const Bytes& mask, int32_t width, int32_t height,
                                                int32_t stride);

// The same mask with rows of `toStride` bytes, the new padding set to `padding`.
Bytes restrided(const Bytes& mask, int32_t width, int32_t height, int32_t fromStride,
                int32_t toStride, uint8_t padding);

}  // namespace xtn_test
