// Split film: both halves peel from one end of a centre line; the peeled sheet shows its own
// picture, darkened.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(split_layout::kDirections),
    .defaultDirection = DIR_LEFT,
    .reverseDirection = DIR_LEFT,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_STANDARD,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelFoldModule kModule = {
    FilmPeelSettings(SheetStaging::OnePhase, ProgressOrder::RateFirst, SheetReverse::OptionBit),
    split_layout::kDirections, DrawPeelFolded};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
