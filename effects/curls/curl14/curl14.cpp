// Split film: two quadrants roll away from a centre line, then the other two; the rolled sheet
// shows its own picture, darkened.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(split_layout::kDirections),
    .defaultDirection = DIR_TOP_FIRST_OUT_X,
    .reverseDirection = DIR_TOP_FIRST_OUT_X,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    FilmSettings(SheetStaging::TwoPhase, SizeRule::OverlappingHalves, ProgressOrder::FractionFirst),
    split_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
