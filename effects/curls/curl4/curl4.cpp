// Twist roll: all four quadrants roll at once, each toward an outer edge chosen round the frame;
// the back of the rolled sheet shows in the host's colour.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(twist_layout::kDirections),
    .defaultDirection = DIR_CCW,
    .reverseDirection = DIR_CCW,
    .optionFlags = OPTF_REVERSE | OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_TURN,
};

namespace {
constexpr CurlModule kModule = {
    RollSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::RateFirst),
    twist_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
