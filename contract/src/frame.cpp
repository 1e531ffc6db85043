/*
 * Copies whole frames, row runs and rectangles at matching positions, so the source must have the
 * destination's layout.
 */
#include "contract/frame.h"

#include "contract/numeric.h"
#include "platform/memory.h"

void copyFrame(Frame dest, ConstFrame source) {
  hmemcpy(dest.bits, source.bits, dest.byteCount());
}

void copyRun(Frame dest, ConstFrame source, int32_t y, int32_t x0, int32_t x1) {
  if (y < 0 || y >= dest.height) return;
  x0 = ClampToRange(x0, 0, dest.width);
  x1 = ClampToRange(x1, 0, dest.width);
  // Ends are exclusive: in a frame 320 wide, -5 to 10 copies pixels 0 to 9, and an empty or
  // reversed run copies nothing.
  if (x1 <= x0) return;
  hmemcpy(dest.pixel(x0, y), source.pixel(x0, y), (x1 - x0) * dest.bytesPerPixel);
}

void copyRect(Frame dest, ConstFrame source, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  y0 = ClampToRange(y0, 0, dest.height);
  y1 = ClampToRange(y1, 0, dest.height);
  for (int32_t y = y0; y < y1; ++y) copyRun(dest, source, y, x0, x1);
}
