// Box wipe: a box of image A shrinks toward the centre (close), or a box of image B grows from it
// (open).
#include "contract/effect_module.h"
#include "contract/mask_pipeline.h"
#include "contract/shortcuts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = DIR_OPEN | DIR_CLOSE,
    .defaultDirection = DIR_OPEN,
    .reverseDirection = DIR_CLOSE,
    .optionFlags = OPTF_EDGE_WIDTH | OPTF_EDGE_STYLE,
    .reverseStyleAlt = 0,
    .reverseStyle = 0,
    .directionGroup = DIR_GROUP_STANDARD,
};

int16_t ApplyEffect(const ApplyCall& call) {
  const FrameExtents extents = FrameProgress(call);
  const int16_t width = call.width();
  const int16_t height = call.height();
  const int16_t sx = extents.x.current;
  const int16_t sy = extents.y.current;

  // The corner of the box nearest row 0 and column 0; the box is symmetric about the centre.
  int16_t x0 = 0;
  int16_t y0 = 0;
  if (call.direction & DIR_CLOSE) {
    x0 = Wrap16(sx / 2);
    y0 = Wrap16(sy / 2);
  } else if (call.direction & DIR_OPEN) {
    x0 = Wrap16((width - sx) / 2);
    y0 = Wrap16((height - sy) / 2);
  }
  const int16_t x1 = Wrap16(width - x0);
  const int16_t y1 = Wrap16(height - y0);

  if (auto shortcut = TakeShortcuts(call, extents)) return *shortcut;

  return RunMaskWipe(call, [&](const CoverageMask& mask) {
    // Without a direction of its own the box has no shape: image A stays.
    if (!(call.direction & (DIR_CLOSE | DIR_OPEN))) return MaskSelects::ImageB;
    // Each row's run is |x1 - x0| wide from x0, which past 100 % starts a box over again.
    const int32_t runWidth = x1 > x0 ? x1 - x0 : x0 - x1;
    mask.fillRect(x0, x0 + runWidth, y0, y1);
    return (call.direction & DIR_CLOSE) ? MaskSelects::ImageA : MaskSelects::ImageB;
  });
}
