// Centre film: the halves peel from opposite ends of a centre line; the peeled sheet shows its
// own picture, darkened.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(door_layout::kDirections),
    .defaultDirection = DIR_LEFT_DOWN_RIGHT_UP,
    .reverseDirection = DIR_LEFT_DOWN_RIGHT_UP,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelFoldModule kModule = {
    FilmPeelSettings(SheetStaging::OnePhase, ProgressOrder::RateFirst, SheetReverse::OptionBit),
    door_layout::kDirections, DrawPeelFolded};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
