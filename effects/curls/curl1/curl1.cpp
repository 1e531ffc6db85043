// Side film: the whole frame rolls toward one side; the rolled sheet shows its own picture,
// darkened.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(side_layout::kDirections),
    .defaultDirection = DIR_LEFT,
    .reverseDirection = DIR_LEFT,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_STANDARD,
};

namespace {
constexpr CurlFrameModule kModule = {
    FilmSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::RateFirst),
    side_layout::kDirections, DrawCurlFrame};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
