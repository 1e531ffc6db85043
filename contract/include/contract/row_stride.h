// Bytes in one frame row: rows are padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>

// Computed in 32 bits: the same value as the 16-bit rule wherever that one fits (3 bytes a pixel
// up to 10921 pixels), and still right beyond.
constexpr int32_t RowStride(int32_t width, int32_t bytesPerPixel) {
  return (width * bytesPerPixel + 3) / 4 * 4;
}
