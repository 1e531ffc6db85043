// Flap film: two quadrants at a time peel away from the centre of the frame; the peeled
// sheet shows its own picture, darkened.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(two_phase_flap_layout::kDirections),
    .defaultDirection = DIR_SPLIT_LEFT,
    .reverseDirection = DIR_SPLIT_LEFT,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelModule kModule = {
    FilmPeelSettings(SheetStaging::TwoPhase, ProgressOrder::FractionFirst, SheetReverse::OptionBit),
    two_phase_flap_layout::kDirections, DrawPeelRegion<40>};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
