// A view of one frame (or mask): its bytes, size, row stride and pixel size. Rows are reached
// through row(y), which refuses a row outside the frame; runs are clipped to the row.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "contract/row_stride.h"

template <class Byte>
struct FrameView {
  Byte* bits = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  int32_t bytesPerPixel = 3;

  // Offsets are formed in 64 bits: a frame is far larger than 64 KB and rows straddle that size.
  Byte* row(int32_t y) const {
    if (y < 0 || y >= height) std::abort();
    return bits + static_cast<int64_t>(y) * stride;
  }
  Byte* pixel(int32_t x, int32_t y) const {
    if (x < 0 || x >= width) std::abort();
    return row(y) + static_cast<int64_t>(x) * bytesPerPixel;
  }
  int64_t byteCount() const { return static_cast<int64_t>(height) * stride; }

  operator FrameView<const uint8_t>() const { return {bits, width, height, stride, bytesPerPixel}; }
};

using Frame = FrameView<uint8_t>;
using ConstFrame = FrameView<const uint8_t>;

inline Frame makeFrame(uint8_t* bits, int32_t width, int32_t height, int32_t bytesPerPixel) {
  return {bits, width, height, RowStride(width, bytesPerPixel), bytesPerPixel};
}

inline ConstFrame makeConstFrame(const uint8_t* bits, int32_t width, int32_t height,
                                 int32_t bytesPerPixel) {
  return {bits, width, height, RowStride(width, bytesPerPixel), bytesPerPixel};
}

// The whole frame as one block copy.
void copyFrame(Frame dest, ConstFrame source);

// Copies pixels [x0, x1) of row y from source to dest; the run is clipped to the row, and a row
// outside the frame copies nothing.
void copyRun(Frame dest, ConstFrame source, int32_t y, int32_t x0, int32_t x1);

// Copies the rectangle [x0, x1) x [y0, y1), clipped to the frame.
void copyRect(Frame dest, ConstFrame source, int32_t x0, int32_t x1, int32_t y0, int32_t y1);
