// Flap film: the quadrants roll away one after another; the rolled sheet shows its own picture,
// darkened.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(flap_layout::kDirections),
    .defaultDirection = DIR_QUARTERS_OUT_Y,
    .reverseDirection = DIR_QUARTERS_OUT_Y,
    .optionFlags = OPTF_REVERSE,
    .reverseStyleAlt = 0,
    .reverseStyle = 1,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {FilmSettings(SheetStaging::FourStage, SizeRule::OverlappingHalves,
                                             ProgressOrder::FractionFirst),
                                flap_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
