// CurlEngine: one frame of a roll inside one region. The region's picture, the sheet, rolls up
// line by line onto a cylinder that travels along the region, and behind the cylinder the under
// picture comes into view.
//
// A line is a column of the region (modes 1 and 2) or a row (modes 3 and 4); L is the number of
// lines. Lines are indexed u = 0 .. L - 1 in the roll's own order, and the mode maps an index to
// its column or row, for the line written and for every line read as its source alike:
//   mode 1: column u                 (the roll runs from the last column toward column 0)
//   mode 2: column regionWidth-1-u   (from column 0 toward the last column)
//   mode 3: row regionHeight-1-u     (from row 0, the bottom, toward the last row)
//   mode 4: row u                    (from the last row toward row 0)
// Any other mode draws nothing. A source pixel lies at the same place across its line as the
// pixel it fills; nothing is interpolated.
//
// The engine reads `sheet` and `under` only inside the region, writes every pixel of the
// region of `dest` exactly once and nothing outside it, reads backColor only for surface 0, keeps
// no state and cannot fail: both forms return 1. It draws 3 bytes a pixel and nothing for any
// other pixel size. The picture is the one that writing the lines from u = 0 upward gives: with
// a positive radius factor every source line of line u lies at u or beyond, so a destination
// that is also the sheet comes out as a separate one would. Row lines are written one after
// another; column lines are drawn row by row for speed, each row as a few blocks of adjacent
// columns taken in the order of u.
#pragma once

#include <cstdint>

enum class CurlLineClass { FlatSheet, Under, OuterSurface, InnerFace };

// The roll over L lines at one percent: R, the cylinder's radius, is chosen so that half its
// circumference is radiusFactor * L; X0 is the line where the cylinder touches the sheet, L - 1
// at percent 0 and -R at percent 100.
struct CurlCylinder {
  int32_t lines;
  double radius;
  double contact;
};

CurlCylinder CurlCylinderAt(int32_t lines, float percent, double radiusFactor);

// What line u shows: its class, the line of `sheet` (or of `under`, for the under class) it is
// taken from, and the cylinder's cosine t at that line for the shaded classes.
struct CurlLine {
  CurlLineClass lineClass;
  int32_t source;
  double t;
};

CurlLine CurlLineAt(const CurlCylinder& cylinder, int32_t u);

// The outer surface as a film shows it: each byte of the sheet's pixel less this amount, 0 to 30.
int32_t FilmDarkening(double t);

// The outer surface as a roll shows it: this share (1 at the cylinder's top, 0 at its
// silhouette) of each channel of backColor.
double BackShare(double t);

// Region form: the region is regionWidth x regionHeight pixels from column regionX and row
// regionY (memory order) of whole frames of `stride` bytes a row.
int16_t CurlEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, int16_t mode, double radiusFactor,
                   int32_t stride);

// Whole-frame form: the region form over the whole width x height frame, with the radius factor
// 0.205 for the column modes and 0.305 for the row modes.
int16_t CurlEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t width,
                   int16_t height, int16_t bytesPerPixel, int16_t surface, float percent,
                   int16_t mode);
