// Split roll: two quadrants roll away from a centre line, then the other two; the back of the
// rolled sheet shows in the host's colour.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(split_layout::kDirections),
    .defaultDirection = DIR_BOTTOM_FIRST_OUT_X,
    .reverseDirection = DIR_BOTTOM_FIRST_OUT_X,
    .optionFlags = OPTF_REVERSE | OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    RollSettings(SheetStaging::TwoPhase, SizeRule::OverlappingHalves, ProgressOrder::RateFirst),
    split_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
