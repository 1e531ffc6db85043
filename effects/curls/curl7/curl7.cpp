// Ribbon film: two quadrants roll image A away while the other two roll image B in over it; the
// rolled sheet shows its own picture, darkened. It honours reverse without offering it.
#include "contract/effect_module.h"
#include "curl_layouts.h"

const EffectDescriptor kEffectDescriptor = {
    .hostHint = 0,
    .directions = OfferedDirections(ribbon_layout::kDirections),
    .defaultDirection = DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT,
    .reverseDirection = DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT,
    .optionFlags = 0,
    .reverseStyleAlt = 0,
    .reverseStyle = 0,
    .directionGroup = DIR_GROUP_SPLIT,
};

namespace {
constexpr CurlModule kModule = {
    FilmSettings(SheetStaging::OnePhase, SizeRule::ExactPartition, ProgressOrder::FractionFirst),
    ribbon_layout::kDirections, DrawCurlRegion};
}  // namespace

int16_t ApplyEffect(const ApplyCall& call) {
  return RunSheetApply(call, kModule);
}
