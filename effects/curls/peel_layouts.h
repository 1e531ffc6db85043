// The call lists of the peel and film peel modules. Peel and film twins share one layout: the
// same regions, corners, angles and test order; each module adds its descriptor and settings.
// Corner 1 starts a peel at a region's last column and first row, 4 at its last column and last
// row, 3 at its first column and first row, 2 at its first column and last row.
#pragma once

#include "effect/effect_api.h"
#include "peel_module.h"

// The quadrants peel from the centre of the frame: Q00 from its corner 4, Q01 from 1, Q10 from
// 2 and Q11 from 3; wrapAngle is P + 70.
namespace quadrant_peel {
using enum SheetRegion;

constexpr PeelCall fromCentre(int16_t stage, SheetRegion quadrant) {
  const int16_t corner = quadrant == Q00 ? 4 : quadrant == Q01 ? 1 : quadrant == Q10 ? 2 : 3;
  return {stage, quadrant, {corner, 70.0f}};
}
}  // namespace quadrant_peel

// Two-phase flaps: two quadrants a phase.
namespace two_phase_flap_layout {
using enum SheetRegion;
using quadrant_peel::fromCentre;

inline constexpr PeelCall kTopLeftBottomRight[] = {fromCentre(1, Q01), fromCentre(1, Q10),
                                                   fromCentre(2, Q00), fromCentre(2, Q11)};
inline constexpr PeelCall kTopRightBottomLeft[] = {fromCentre(1, Q11), fromCentre(1, Q00),
                                                   fromCentre(2, Q01), fromCentre(2, Q10)};
inline constexpr PeelCall kTop[] = {fromCentre(1, Q01), fromCentre(1, Q11), fromCentre(2, Q00),
                                    fromCentre(2, Q10)};
inline constexpr PeelCall kBottom[] = {fromCentre(1, Q00), fromCentre(1, Q10), fromCentre(2, Q01),
                                       fromCentre(2, Q11)};
inline constexpr PeelCall kRight[] = {fromCentre(1, Q11), fromCentre(1, Q10), fromCentre(2, Q01),
                                      fromCentre(2, Q00)};
inline constexpr PeelCall kLeft[] = {fromCentre(1, Q01), fromCentre(1, Q00), fromCentre(2, Q11),
                                     fromCentre(2, Q10)};

inline constexpr PeelDirection kDirections[] = {
    {DIR_SPLIT_RIGHT, kRight},
    {DIR_SPLIT_LEFT, kLeft},
    {DIR_SPLIT_TOP, kTop},
    {DIR_SPLIT_BOTTOM, kBottom},
    {DIR_SPLIT_TL_BR, kTopLeftBottomRight},
    {DIR_SPLIT_TR_BL, kTopRightBottomLeft},
};
}  // namespace two_phase_flap_layout

// Four-stage flaps: one quadrant a stage, top left, top right, bottom right, bottom left.
// DIR_CROSS_CLOSE, tested first, is the reverse: image B comes back one quadrant at a time.
namespace four_stage_flap_layout {
using enum SheetRegion;
using quadrant_peel::fromCentre;

inline constexpr PeelCall kQuadrants[] = {fromCentre(1, Q01), fromCentre(2, Q11),
                                          fromCentre(3, Q10), fromCentre(4, Q00)};

inline constexpr PeelDirection kDirections[] = {
    {DIR_CROSS_CLOSE, kQuadrants},
    {DIR_CROSS_OPEN, kQuadrants},
};
}  // namespace four_stage_flap_layout

// Box: all four quadrants at once. DIR_CROSS_CLOSE, tested first, is the reverse: image B closes
// in from the four corners.
namespace box_layout {
using enum SheetRegion;
using quadrant_peel::fromCentre;

inline constexpr PeelCall kQuadrants[] = {fromCentre(1, Q00), fromCentre(1, Q01),
                                          fromCentre(1, Q10), fromCentre(1, Q11)};

inline constexpr PeelDirection kDirections[] = {
    {DIR_CROSS_CLOSE, kQuadrants},
    {DIR_CROSS_OPEN, kQuadrants},
};
}  // namespace box_layout

// Halves along a centre line: the halves beside the vertical line fold at 60 degrees with
// wrapAngle P + 70, those beside the horizontal line at 70 degrees with P + 80.
namespace half_peel {
using enum SheetRegion;

constexpr PeelFoldCall beside(SheetRegion half, int16_t corner) {
  const bool vertical = half == LeftHalf || half == RightHalf;
  return {1, half, {corner, static_cast<int16_t>(vertical ? 60 : 70), vertical ? 70.0f : 80.0f}};
}
}  // namespace half_peel

// Split: both halves start at one end of a centre line.
namespace split_layout {
using enum SheetRegion;
using half_peel::beside;

inline constexpr PeelFoldCall kUp[] = {beside(LeftHalf, 1), beside(RightHalf, 3)};
inline constexpr PeelFoldCall kDown[] = {beside(LeftHalf, 4), beside(RightHalf, 2)};
inline constexpr PeelFoldCall kLeft[] = {beside(LowerHalf, 4), beside(UpperHalf, 1)};
inline constexpr PeelFoldCall kRight[] = {beside(LowerHalf, 2), beside(UpperHalf, 3)};

inline constexpr PeelFoldDirection kDirections[] = {
    {DIR_RIGHT, kRight},
    {DIR_LEFT, kLeft},
    {DIR_DOWN, kDown},
    {DIR_UP, kUp},
};
}  // namespace split_layout

// Door and centre: the halves start at opposite ends of a centre line.
namespace door_layout {
using enum SheetRegion;
using half_peel::beside;

inline constexpr PeelFoldCall kLeftDownRightUp[] = {beside(LeftHalf, 4), beside(RightHalf, 3)};
inline constexpr PeelFoldCall kLeftUpRightDown[] = {beside(LeftHalf, 1), beside(RightHalf, 2)};
inline constexpr PeelFoldCall kTopRightBottomLeft[] = {beside(LowerHalf, 4), beside(UpperHalf, 3)};
inline constexpr PeelFoldCall kTopLeftBottomRight[] = {beside(LowerHalf, 2), beside(UpperHalf, 1)};

inline constexpr PeelFoldDirection kDirections[] = {
    {DIR_TOP_LEFT_BOTTOM_RIGHT, kTopLeftBottomRight},
    {DIR_TOP_RIGHT_BOTTOM_LEFT, kTopRightBottomLeft},
    {DIR_LEFT_DOWN_RIGHT_UP, kLeftDownRightUp},
    {DIR_LEFT_UP_RIGHT_DOWN, kLeftUpRightDown},
};
}  // namespace door_layout

// Corner: the whole frame peels from one of its corners; wrapAngle is P + 70.
namespace corner_layout {
using enum SheetRegion;

inline constexpr PeelCall kBottomRight[] = {{1, WholeFrame, {1, 70.0f}}};
inline constexpr PeelCall kTopRight[] = {{1, WholeFrame, {4, 70.0f}}};
inline constexpr PeelCall kBottomLeft[] = {{1, WholeFrame, {3, 70.0f}}};
inline constexpr PeelCall kTopLeft[] = {{1, WholeFrame, {2, 70.0f}}};

inline constexpr PeelDirection kDirections[] = {
    {DIR_CORNER_BOTTOM_RIGHT, kBottomRight},
    {DIR_CORNER_TOP_RIGHT, kTopRight},
    {DIR_CORNER_BOTTOM_LEFT, kBottomLeft},
    {DIR_CORNER_TOP_LEFT, kTopLeft},
};
}  // namespace corner_layout
