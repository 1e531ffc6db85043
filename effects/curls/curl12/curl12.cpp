// Wrap film: one half of the frame rolls away, then the other; the rolled sheet shows its own
// picture, darkened.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(bar_layout::kDirections),
    .defaultDirection = DIR_TOP_LEFT_BOTTOM_RIGHT,
    .reverseDirection = DIR_TOP_LEFT_BOTTOM_RIGHT,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    FilmSettings(SheetStaging::TwoPhase, SizeRule::ExactPartition, ProgressOrder::FractionFirst),
    bar_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
