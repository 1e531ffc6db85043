// PeelEngine: one frame of a page peel inside one region. A straight fold sweeps diagonally
// across the region from a start corner toward the opposite one while percent runs from 0 to 100;
// between the start corner and the fold the under picture shows, and along the fold the lifted
// sheet lies rolled on a cylinder whose radius follows wrapAngle (degrees). The top of the roll
// shows the sheet's back: backColor shaded toward black at the roll's edges (surface 0), or the
// sheet's own picture darkened toward them by up to `darkening` (any other surface). On the side
// of the roll nearer the fold the sheet's front curls up; beyond the roll the engine writes
// nothing, so the flat sheet the caller put into `dest` stays.
//
// `corner` names where the peel starts: 1 the region's last column and row 0 (bottom right of the
// picture), 4 last column and last row, 3 column 0 and row 0, 2 column 0 and last row. Any other
// corner draws nothing.
//
// The region is regionWidth x regionHeight pixels from column regionX and row regionY (memory
// order) of whole frames that share `stride` and `bytesPerPixel` (2 or 3; any other draws
// nothing). The engine reads `sheet` and `under` only inside the region, never reads `dest`,
// writes only region pixels of `dest`, reads backColor only for surface 0, keeps no state and
// cannot fail: every form returns 1. A region of no pixels, or a percent that leaves the box
// without rows, draws nothing.
#pragma once

#include <cstdint>

// Region form: fold angle 50 degrees.
int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, float wrapAngle, int16_t corner, int32_t stride,
                   double darkening);

// Region form with foldAngle (degrees); the back darkens by up to 30.
int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, float wrapAngle, int16_t foldAngle,
                   int16_t corner, int32_t stride);

// Whole-frame form: the region form over the whole width x height frame, with a fold angle of 60
// degrees, the back darkening by up to 40 and rows of RowStride(width, bytesPerPixel) bytes.
int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t width,
                   int16_t height, int16_t bytesPerPixel, int16_t surface, float percent,
                   float wrapAngle, int16_t corner);
