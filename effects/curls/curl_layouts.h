// The call lists of the roll and film modules. Roll and film twins share one layout: the same
// regions, modes, radius factors and test order; each module adds its descriptor and settings.
// Mode 1 rolls a region toward its first column, 2 toward its last column, 3 toward its last row
// (up) and 4 toward its first row (down); the under image shows on the side the roll leaves.
#pragma once

#include "curl_module.h"
#include "effect/effect_api.h"

// Split: two quadrants a phase, each rolling away from the centre line its direction names.
namespace split_layout {
using enum SheetRegion;
inline constexpr CurlShape kLeft{1, 0.305}, kRight{2, 0.305}, kUp{3, 0.405}, kDown{4, 0.405};

inline constexpr CurlCall kBlTrFirstOutX[] = {
    {1, Q00, kLeft}, {1, Q11, kRight}, {2, Q01, kLeft}, {2, Q10, kRight}};
inline constexpr CurlCall kTlBrFirstOutX[] = {
    {1, Q01, kLeft}, {1, Q10, kRight}, {2, Q00, kLeft}, {2, Q11, kRight}};
inline constexpr CurlCall kBlTrFirstOutY[] = {
    {1, Q00, kDown}, {1, Q11, kUp}, {2, Q01, kUp}, {2, Q10, kDown}};
inline constexpr CurlCall kTlBrFirstOutY[] = {
    {1, Q01, kUp}, {1, Q10, kDown}, {2, Q00, kDown}, {2, Q11, kUp}};
inline constexpr CurlCall kBottomFirstOutX[] = {
    {1, Q00, kLeft}, {1, Q10, kRight}, {2, Q11, kRight}, {2, Q01, kLeft}};
inline constexpr CurlCall kTopFirstOutX[] = {
    {1, Q01, kLeft}, {1, Q11, kRight}, {2, Q10, kRight}, {2, Q00, kLeft}};
inline constexpr CurlCall kLeftFirstOutY[] = {
    {1, Q00, kDown}, {1, Q01, kUp}, {2, Q11, kUp}, {2, Q10, kDown}};
inline constexpr CurlCall kRightFirstOutY[] = {
    {1, Q10, kDown}, {1, Q11, kUp}, {2, Q01, kUp}, {2, Q00, kDown}};

inline constexpr CurlDirection kDirections[] = {
    {DIR_TL_BR_FIRST_OUT_X, kTlBrFirstOutX}, {DIR_TL_BR_FIRST_OUT_Y, kTlBrFirstOutY},
    {DIR_BL_TR_FIRST_OUT_X, kBlTrFirstOutX}, {DIR_BL_TR_FIRST_OUT_Y, kBlTrFirstOutY},
    {DIR_LEFT_FIRST_OUT_Y, kLeftFirstOutY},  {DIR_RIGHT_FIRST_OUT_Y, kRightFirstOutY},
    {DIR_TOP_FIRST_OUT_X, kTopFirstOutX},    {DIR_BOTTOM_FIRST_OUT_X, kBottomFirstOutX},
};
}  // namespace split_layout

// Ribbon: all four quadrants at once; two roll the sheet away at P, the other two roll the under
// image back in over the sheet at 100 - P, so their edge travels against their mode.
namespace ribbon_layout {
using enum SheetRegion;
inline constexpr CurlShape kLeft{1, 0.305}, kRight{2, 0.305}, kUp{3, 0.445}, kDown{4, 0.445};

constexpr CurlCall away(SheetRegion region, CurlShape shape) {
  return {1, region, shape};
}
constexpr CurlCall back(SheetRegion region, CurlShape shape) {
  return {1, region, shape, SheetRoles::UnderOverSheet, SheetPercent::HundredMinusStage};
}

inline constexpr CurlCall kLeftDownRightUp[] = {away(Q00, kDown), back(Q10, kDown), away(Q11, kUp),
                                                back(Q01, kUp)};
inline constexpr CurlCall kLeftUpRightDown[] = {back(Q00, kDown), away(Q10, kDown), back(Q11, kUp),
                                                away(Q01, kUp)};
inline constexpr CurlCall kBottomLeftTopRight[] = {away(Q00, kLeft), back(Q10, kRight),
                                                   away(Q11, kRight), back(Q01, kLeft)};
inline constexpr CurlCall kBottomRightTopLeft[] = {back(Q00, kLeft), away(Q10, kRight),
                                                   back(Q11, kRight), away(Q01, kLeft)};
inline constexpr CurlCall kBottomOpenTopClose[] = {away(Q00, kLeft), away(Q10, kRight),
                                                   back(Q11, kRight), back(Q01, kLeft)};
inline constexpr CurlCall kBottomCloseTopOpen[] = {back(Q00, kLeft), back(Q10, kRight),
                                                   away(Q11, kRight), away(Q01, kLeft)};
inline constexpr CurlCall kLeftOpenRightClose[] = {away(Q00, kDown), back(Q10, kDown),
                                                   back(Q11, kUp), away(Q01, kUp)};
inline constexpr CurlCall kLeftCloseRightOpen[] = {back(Q00, kDown), away(Q10, kDown),
                                                   away(Q11, kUp), back(Q01, kUp)};

inline constexpr CurlDirection kDirections[] = {
    {DIR_RIBBON_BOTTOM_RIGHT_TOP_LEFT, kBottomRightTopLeft},
    {DIR_RIBBON_BOTTOM_LEFT_TOP_RIGHT, kBottomLeftTopRight},
    {DIR_RIBBON_LEFT_DOWN_RIGHT_UP, kLeftDownRightUp},
    {DIR_RIBBON_LEFT_UP_RIGHT_DOWN, kLeftUpRightDown},
    {DIR_RIBBON_BOTTOM_OPEN_TOP_CLOSE, kBottomOpenTopClose},
    {DIR_RIBBON_BOTTOM_CLOSE_TOP_OPEN, kBottomCloseTopOpen},
    {DIR_RIBBON_LEFT_CLOSE_RIGHT_OPEN, kLeftCloseRightOpen},
    {DIR_RIBBON_LEFT_OPEN_RIGHT_CLOSE, kLeftOpenRightClose},
};
}  // namespace ribbon_layout

// Bars: two halves, the first entry before the second. The split bar modules run them as two
// phases, the bar modules both at once.
namespace bar_layout {
using enum SheetRegion;

inline constexpr CurlCall kLeftDownRightUp[] = {{1, LeftHalf, {4, 0.305}},
                                                {2, RightHalf, {3, 0.305}}};
inline constexpr CurlCall kLeftUpRightDown[] = {{1, LeftHalf, {3, 0.305}},
                                                {2, RightHalf, {4, 0.305}}};
inline constexpr CurlCall kTopRightBottomLeft[] = {{1, UpperHalf, {2, 0.205}},
                                                   {2, LowerHalf, {1, 0.205}}};
inline constexpr CurlCall kTopLeftBottomRight[] = {{1, UpperHalf, {1, 0.205}},
                                                   {2, LowerHalf, {2, 0.205}}};
inline constexpr CurlCall kHalvesOutX[] = {{1, LeftHalf, {1, 0.405}}, {2, RightHalf, {2, 0.405}}};
inline constexpr CurlCall kHalvesOutY[] = {{1, UpperHalf, {3, 0.505}}, {2, LowerHalf, {4, 0.505}}};

inline constexpr CurlDirection kDirections[] = {
    {DIR_HALVES_OUT_X, kHalvesOutX},
    {DIR_HALVES_OUT_Y, kHalvesOutY},
    {DIR_LEFT_DOWN_RIGHT_UP, kLeftDownRightUp},
    {DIR_LEFT_UP_RIGHT_DOWN, kLeftUpRightDown},
    {DIR_TOP_LEFT_BOTTOM_RIGHT, kTopLeftBottomRight},
    {DIR_TOP_RIGHT_BOTTOM_LEFT, kTopRightBottomLeft},
};
}  // namespace bar_layout

// Flaps: one quadrant a stage, top left, top right, bottom right, bottom left.
namespace flap_layout {
using enum SheetRegion;

inline constexpr CurlCall kQuartersOutX[] = {
    {1, Q01, {1, 0.305}}, {2, Q11, {2, 0.305}}, {3, Q10, {2, 0.305}}, {4, Q00, {1, 0.305}}};
inline constexpr CurlCall kQuartersOutY[] = {
    {1, Q01, {3, 0.405}}, {2, Q11, {3, 0.405}}, {3, Q10, {4, 0.405}}, {4, Q00, {4, 0.405}}};

inline constexpr CurlDirection kDirections[] = {
    {DIR_QUARTERS_OUT_X, kQuartersOutX},
    {DIR_QUARTERS_OUT_Y, kQuartersOutY},
};
}  // namespace flap_layout

// Twist: all four quadrants at once, each rolling toward one of its outer edges; the choice
// turns counter-clockwise or clockwise around the frame.
namespace twist_layout {
using enum SheetRegion;
inline constexpr CurlShape kLeft{1, 0.305}, kRight{2, 0.305}, kUp{3, 0.445}, kDown{4, 0.445};

inline constexpr CurlCall kCounterClockwise[] = {
    {1, Q00, kDown}, {1, Q10, kRight}, {1, Q11, kUp}, {1, Q01, kLeft}};
inline constexpr CurlCall kClockwise[] = {
    {1, Q00, kLeft}, {1, Q10, kDown}, {1, Q11, kRight}, {1, Q01, kUp}};

inline constexpr CurlDirection kDirections[] = {
    {DIR_CW, kClockwise},
    {DIR_CCW, kCounterClockwise},
};
}  // namespace twist_layout

// Side: the whole frame rolls toward one side.
namespace side_layout {
using enum SheetRegion;

inline constexpr CurlFrameCall kLeft[] = {{1, WholeFrame, {1}}};
inline constexpr CurlFrameCall kRight[] = {{1, WholeFrame, {2}}};
inline constexpr CurlFrameCall kUp[] = {{1, WholeFrame, {3}}};
inline constexpr CurlFrameCall kDown[] = {{1, WholeFrame, {4}}};

inline constexpr CurlFrameDirection kDirections[] = {
    {DIR_LEFT, kLeft},
    {DIR_RIGHT, kRight},
    {DIR_UP, kUp},
    {DIR_DOWN, kDown},
};
}  // namespace side_layout
