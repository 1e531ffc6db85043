// Flap peel: two quadrants at a time peel away from the centre of the frame; the back of
// the peeled sheet shows in the host's colour.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(two_phase_flap_layout::kDirections),
    .defaultDirection = DIR_SPLIT_RIGHT,
    .reverseDirection = DIR_SPLIT_RIGHT,
    .optionFlags = OPTF_REVERSE | OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelModule kModule = {
    PeelSettings(SheetStaging::TwoPhase, ProgressOrder::FractionFirst, SheetReverse::OptionBit),
    two_phase_flap_layout::kDirections, DrawPeelRegion<40>};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
