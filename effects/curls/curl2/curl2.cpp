// Bar roll: both halves of the frame roll away at once; the back of the rolled sheet shows in the
// host's colour.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(bar_layout::kDirections),
    .defaultDirection = DIR_TOP_RIGHT_BOTTOM_LEFT,
    .reverseDirection = DIR_TOP_RIGHT_BOTTOM_LEFT,
    .optionFlags = OPTF_REVERSE | OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    RollSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::FractionFirst),
    bar_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
