/*
 * Works out how far an effect has moved at a given frame, in pixels or percent. The first frame
 * gives the start and the last adds the whole span; the order argument picks which operation comes
 * first, which can change the rounding.
 */
#include "contract/progress.h"

long double ProgressIncrement(int16_t span, uint32_t frameCount, uint32_t frameIndex,
                              ProgressOrder order) {
  // A single frame has no steps, so this avoids dividing by zero and leaves the effect at its
  // start.
  if (frameCount == 1) return 0.0L;
  const long double steps = static_cast<long double>(frameCount) - 1.0L;
  const long double step = static_cast<long double>(frameIndex) - 1.0L;
  if (order == ProgressOrder::FractionFirst) return (step / steps) * span;
  return (span / steps) * step;
}

int16_t PercentOfSize(int16_t size, int16_t percent) {
  const int32_t product = static_cast<int32_t>(size) * percent;
  // The fraction is dropped: 33 percent of 320 is 10560 / 100, giving 105.
  return static_cast<int16_t>(static_cast<uint32_t>(product) / 100u);
}

// For size 320, from 0 to 100 percent, frame 3 of 5 gives 320 * 2 / 4, so current is 160.
AxisExtents PixelProgress(int16_t size, const ApplyCall& call, ProgressOrder order) {
  AxisExtents extents;
  extents.start = PercentOfSize(size, call.startPercent);
  extents.end = PercentOfSize(size, call.endPercent);
  const int16_t difference = Wrap16(static_cast<int32_t>(extents.end) - extents.start);
  const int16_t span = Wrap16(difference < 0 ? -static_cast<int32_t>(difference) : difference);
  const int16_t increment =
      Int16FromFloat(ProgressIncrement(span, call.frameCount, call.frameIndex, order));
  extents.current = Wrap16(static_cast<int32_t>(extents.start) + increment);
  return extents;
}

FrameExtents FrameProgress(const ApplyCall& call, ProgressOrder order) {
  return {PixelProgress(call.width(), call, order), PixelProgress(call.height(), call, order)};
}

int16_t PercentProgress(const ApplyCall& call, ProgressOrder order) {
  // The span keeps its sign, so going from 80 to 20 percent counts down.
  const int16_t span = Wrap16(static_cast<int32_t>(call.endPercent) - call.startPercent);
  const int16_t increment =
      Int16FromFloat(ProgressIncrement(span, call.frameCount, call.frameIndex, order));
  return Wrap16(static_cast<int32_t>(call.startPercent) + increment);
}

float PercentIncrementFloat(const ApplyCall& call, ProgressOrder order) {
  const int16_t span = Wrap16(static_cast<int32_t>(call.endPercent) - call.startPercent);
  return static_cast<float>(ProgressIncrement(span, call.frameCount, call.frameIndex, order));
}

float PercentProgressFloat(const ApplyCall& call, ProgressOrder order) {
  return static_cast<float>(call.startPercent) + PercentIncrementFloat(call, order);
}
