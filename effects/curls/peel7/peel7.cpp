// Door peel: the halves peel from opposite ends of a centre line; the back of the peeled sheet
// shows in the host's colour.
#include "contract/effect_module.h"
#include "peel_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(door_layout::kDirections),
    .defaultDirection = DIR_LEFT_UP_RIGHT_DOWN,
    .reverseDirection = DIR_LEFT_UP_RIGHT_DOWN,
    .optionFlags = OPTF_REVERSE | OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
    .pixelSizes = PixelSizes::Both16And24,
};

namespace {
constexpr PeelFoldModule kModule = {
    PeelSettings(SheetStaging::OnePhase, ProgressOrder::RateFirst, SheetReverse::OptionBit),
    door_layout::kDirections, DrawPeelFolded};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
