/*
 * Builds the byte blocks that tests feed to mask and frame code, plus a slow reference for
 * distances. The random builders start a std::mt19937 from the caller's seed and reduce raw draws
 * with %, so a seed gives the same bytes on every platform; adding or reordering a draw changes
 * all data after it. bandedMask takes its rows from runMask, and both start from randomBytes so
 * that padding holds noise. Sides must be at least 1 wherever a draw is reduced by one.
 */
#include "xtn_test_data.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace xtn_test {

Bytes randomBytes(int64_t count, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(static_cast<size_t>(count));
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

Bytes runMask(int32_t width, int32_t height, int32_t stride, uint32_t seed,
              const std::vector<uint8_t>& values) {
  std::mt19937 random(seed);
  // Noise fills whole rows, and the runs then cover only the first `width` bytes. The altered seed
  // keeps the noise off the run generator's own sequence.
  Bytes mask = randomBytes(static_cast<int64_t>(stride) * height, seed ^ 0x9E3779B9u);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = mask.data() + static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < width;) {
      const bool shortRun = random() % 4 == 0;
      // A long run draws 1 to 2 * width pixels and is clipped below, so about half of those
      // starting at x = 0 fill the row.
      const int32_t length = shortRun ? 1 + static_cast<int32_t>(random() % 2)
                                      : 1 + static_cast<int32_t>(random() % (2 * width));
      // `values` must not be empty, and a repeated entry is drawn more often.
      const uint8_t value = values[random() % values.size()];
      const int32_t end = std::min(width, x + length);
      std::fill(row + x, row + end, value);
      x = end;
    }
  }
  return mask;
}

Bytes bandedMask(int32_t width, int32_t height, int32_t stride, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes mask = randomBytes(static_cast<int64_t>(stride) * height, seed ^ 0x85EBCA6Bu);
  for (int32_t y = 0; y < height;) {
    const Bytes row =
        runMask(width, 1, width, static_cast<uint32_t>(random()), {0x00, 0xFF, 0x00, 0xFF, 0x7F});
    const int32_t rows = random() % 3 == 0 ? 1 + static_cast<int32_t>(random() % 2)
                                           : 1 + static_cast<int32_t>(random() % height);
    const int32_t end = std::min(height, y + rows);
    // Only `width` bytes are copied, so equal rows still differ in their padding.
    for (; y < end; ++y) std::copy(row.begin(), row.end(), mask.begin() + int64_t{y} * stride);
  }
  return mask;
}

Bytes rectangleMask(int32_t width, int32_t height, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes mask(static_cast<size_t>(width) * height, random() % 2 == 0 ? 0x00 : 0xFF);
  const int32_t count = 1 + static_cast<int32_t>(random() % 8);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t x0 = static_cast<int32_t>(random() % width);
    const int32_t y0 = static_cast<int32_t>(random() % height);
    // x0 is at most width - 1, so the divisor is at least 1 and x1 never passes width: width 7 and
    // x0 5 give 6 or 7.
    const int32_t x1 = x0 + 1 + static_cast<int32_t>(random() % (width - x0));
    const int32_t y1 = y0 + 1 + static_cast<int32_t>(random() % (height - y0));
    const uint8_t value = i % 2 == 0 ? 0xFF : 0x00;
    for (int32_t y = y0; y < y1; ++y) {
      std::fill(mask.begin() + y * width + x0, mask.begin() + y * width + x1, value);
    }
  }
  return mask;
}

Bytes boxMask(int32_t width, int32_t height, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  Bytes mask(static_cast<size_t>(width) * height, 0x00);
  for (int32_t y = y0; y < y1; ++y) {
    std::fill(mask.begin() + y * width + x0, mask.begin() + y * width + x1, 0xFF);
  }
  return mask;
}

std::vector<int64_t> bruteForceSquaredDistances(const Bytes& mask, int32_t width, int32_t height,
                                                int32_t stride) {
  std::vector<int64_t> distances(static_cast<size_t>(width) * height, -1);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      int64_t& best = distances[static_cast<size_t>(y) * width + x];
      for (int32_t v = 0; v < height; ++v) {
        for (int32_t u = 0; u < width; ++u) {
          // The mask is indexed by `stride`, the result by `width`, as distances carry no padding.
          if (mask[static_cast<size_t>(v) * stride + u] != 0) continue;
          const int64_t d = int64_t{x - u} * (x - u) + int64_t{y - v} * (y - v);
          // A negative best means no 0x00 pixel has been met yet; a 0x00 pixel finds itself at
          // distance 0.
          if (best < 0 || d < best) best = d;
        }
      }
    }
  }
  return distances;
}

Bytes restrided(const Bytes& mask, int32_t width, int32_t height, int32_t fromStride,
                int32_t toStride, uint8_t padding) {
  // Both strides must be at least `width`, or the row copies run into the next row or past the
  // block.
  Bytes result(static_cast<size_t>(toStride) * height, padding);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(result.data() + static_cast<size_t>(y) * toStride,
                mask.data() + static_cast<size_t>(y) * fromStride, static_cast<size_t>(width));
  }
  return result;
}

}  // namespace xtn_test
