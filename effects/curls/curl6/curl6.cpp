// Ribbon roll: two quadrants roll image A away while the other two roll image B in over it; the
// back of the rolled sheet shows in the host's colour. It honours reverse without offering it.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(ribbon_layout::kDirections),
    .defaultDirection = DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT,
    .reverseDirection = DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT,
    .optionFlags = OPTF_COLOR,
    .reverseStyleAlt = 0,
    .reverseStyle = 0,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    RollSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::FractionFirst),
    ribbon_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
