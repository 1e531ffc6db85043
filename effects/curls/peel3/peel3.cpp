// Box film: all four quadrants peel away from the centre at once; the peeled sheet shows its
// own picture, darkened. The descriptor's option flags stay as the host had them.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(box_layout::kDirections),
    .defaultDirection = DIR_CROSS_CLOSE,
    .reverseDirection = DIR_CROSS_OPEN,
    .optionFlags = 0,  // never stored: writesOptionFlags is false
    .reverseStyleAlt = 0,
    .reverseStyle = 0,
    .directionGroup = DIR_GROUP_STANDARD,
    .writesOptionFlags = false,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelModule kModule = {
    FilmPeelSettings(SheetStaging::OnePhase, ProgressOrder::FractionFirst,
                     SheetReverse::CrossCloseDirection),
    box_layout::kDirections, DrawPeelRegion<30>};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
