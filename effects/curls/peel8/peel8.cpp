// Four-stage flap peel: the quadrants peel away from the centre one after another; the back
// of the peeled sheet shows in the host's colour.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(four_stage_flap_layout::kDirections),
    .defaultDirection = DIR_CROSS_CLOSE,
    .reverseDirection = DIR_CROSS_OPEN,
    .optionFlags = OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 0,
    .directionGroup = DIR_GROUP_STANDARD,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelModule kModule = {PeelSettings(SheetStaging::FourStage, ProgressOrder::FractionFirst,
                                             SheetReverse::CrossCloseDirection),
                                four_stage_flap_layout::kDirections, DrawPeelRegion<40>};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
