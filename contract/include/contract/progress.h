// How far a frame is through its transition: in pixels of an axis, or in percent.
#pragma once

#include <cstdint>
#include <limits>

#include "contract/apply_call.h"
#include "contract/numeric.h"

// The progress rules hold their fraction or rate in the 64-bit-significand extended type; double
// would give other frames at some indices.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the progress rules need 64-bit-significand extended precision");

// The two operand orders: r = (index - 1) / (count - 1) formed first and multiplied by the span
// (FractionFirst), or span / (count - 1) formed first and multiplied by index - 1 (RateFirst).
enum class ProgressOrder { FractionFirst, RateFirst };

// The increment over `span` at this frame, in extended precision, not truncated; 0 when
// frameCount is 1.
long double ProgressIncrement(int16_t span, uint32_t frameCount, uint32_t frameIndex,
                              ProgressOrder order);

// size * percent / 100 as the effects compute it: a signed 32-bit product divided as an
// unsigned 32-bit number, the low 16 bits kept. For 0..100 % that is the truncated quotient.
int16_t PercentOfSize(int16_t size, int16_t percent);

struct AxisExtents {
  int16_t start;    // at the first frame
  int16_t end;      // at the last frame
  int16_t current;  // this frame's
};

AxisExtents PixelProgress(int16_t size, const ApplyCall& call,
                          ProgressOrder order = ProgressOrder::FractionFirst);

struct FrameExtents {
  AxisExtents x;  // over the width
  AxisExtents y;  // over the height
};

// Both axes of the frame, with one r for both.
FrameExtents FrameProgress(const ApplyCall& call,
                           ProgressOrder order = ProgressOrder::FractionFirst);

// The mirrored extent, for directions that play the geometry the other way and for reverse.
constexpr int16_t MirroredExtent(int16_t size, int16_t extent) {
  return Wrap16(static_cast<int32_t>(size) - extent);
}

// This frame's percentage: startPercent plus the truncated increment, signed 16 bits.
int16_t PercentProgress(const ApplyCall& call, ProgressOrder order);

// The percentage kept untruncated: the increment rounded once to single precision and added to
// startPercent in single precision.
float PercentProgressFloat(const ApplyCall& call, ProgressOrder order);
float PercentIncrementFloat(const ApplyCall& call, ProgressOrder order);
