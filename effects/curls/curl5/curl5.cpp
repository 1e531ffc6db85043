// Twist film: all four quadrants roll at once, each toward an outer edge chosen round the frame;
// the rolled sheet shows its own picture, darkened.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(twist_layout::kDirections),
    .defaultDirection = DIR_CW,
    .reverseDirection = DIR_CW,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_TURN,
};

namespace {
constexpr CurlModule kModule = {
    FilmSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::FractionFirst),
    twist_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
