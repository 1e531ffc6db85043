/*
 * Copies one whole image when the extents show that nothing needs painting. Image A is tested
 * first, and an empty result tells the caller to draw the frame itself.
 */
#include "contract/shortcuts.h"

#include "effect/effect_api.h"

bool ShortcutA(const ApplyCall& call, const FrameExtents& extents) {
  return (call.frameIndex == 1 && extents.x.start == 0 && extents.y.start == 0) ||
         (extents.x.end == 0 && extents.y.end == 0);
}

bool ShortcutB(const ApplyCall& call, const FrameExtents& extents) {
  // Both axes must reach full size on the last frame; a start already there gives image B on every
  // frame.
  return (call.frameIndex == call.frameCount && extents.x.end == call.width() &&
          extents.y.end == call.height()) ||
         (extents.x.start == call.width() && extents.y.start == call.height());
}

std::optional<int16_t> TakeShortcuts(const ApplyCall& call, const FrameExtents& extents) {
  if (ShortcutA(call, extents)) {
    copyFrame(call.dest, call.imageA);
    return APPLY_OK;
  }
  if (ShortcutB(call, extents)) {
    copyFrame(call.dest, call.imageB);
    return APPLY_OK;
  }
  return std::nullopt;
}
