// Corner film: the whole frame peels from one of its corners; the peeled sheet shows its own
// picture, darkened.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(corner_layout::kDirections),
    .defaultDirection = DIR_CORNER_BOTTOM_LEFT,
    .reverseDirection = DIR_CORNER_BOTTOM_LEFT,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_STANDARD,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelModule kModule = {
    FilmPeelSettings(SheetStaging::OnePhase, ProgressOrder::FractionFirst, SheetReverse::OptionBit),
    corner_layout::kDirections, DrawPeelFrame};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
