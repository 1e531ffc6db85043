// One apply call after the entry checks: frame views of the destination and both images (all of
// one size and pixel size) and the remaining arguments, frame count and index at least 1.
#pragma once

#include <cstdint>

#include "contract/frame.h"
#include "platform/types.h"

struct ApplyCall {
  Frame dest;
  ConstFrame imageA;
  ConstFrame imageB;
  uint32_t frameCount;
  uint32_t frameIndex;
  uint32_t direction;
  uint32_t options;
  COLORREF color;
  uint16_t edgeWidth;
  int16_t startPercent;
  int16_t endPercent;

  int16_t width() const { return static_cast<int16_t>(dest.width); }
  int16_t height() const { return static_cast<int16_t>(dest.height); }
  int32_t stride() const { return dest.stride; }
  int32_t bytesPerPixel() const { return dest.bytesPerPixel; }
  bool reverseRequested() const;
  bool edgeRequested() const;
  int16_t edgeOptionFlag() const;
  int16_t edgeWidthFlag() const;
};
