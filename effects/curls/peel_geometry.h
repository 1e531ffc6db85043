// The geometry of one page peel, in peel space: every peel is worked out as if it started at the
// region's last column and first row, and the engine maps peel space onto the region by its
// corner. Nothing here touches a pixel.
//
// The box grows from the start corner: it covers peel-space columns nx .. width - 1 and rows
// 0 .. ny, and its own coordinates run from x = -1 at column nx to +1 at the last column and from
// y = -1 at row 0 to +1 at row ny. The fold line passes through the box corner (1, 1) at the fold
// angle; the lifted sheet lies rolled on a cylinder of `radius` along the fold, over the band of
// fold distances -2 radius .. 0, and the uncovered part (fold distance above 0) shows the under
// image.
#pragma once

#include <cstdint>

// The page peels' own value of pi, not the exact one: their frames follow from this value.
constexpr double kPeelPi = 3.14159;
constexpr double kPeelHalfPi = 1.570795;

// The two angles a peel is set up from: the fold angle in radians, and the roll's angle term
// (wrapAngle in radians plus pi/2 - 1) that sets the radius.
struct PeelAngles {
  double fold;
  double wrap;
};

// Fold angle and wrapAngle term as the forms with a built-in fold angle form them: the wrapAngle
// through the ready factor pi/180.
PeelAngles BuiltInFoldAngles(double foldRadians, float wrapAngle);

// As the form that takes its fold angle forms them at run time: angle * pi * (1/180).
PeelAngles RunTimeFoldAngles(int16_t foldAngle, float wrapAngle);

struct PeelBox {
  int16_t width;   // of the region
  int16_t height;  // of the region
  double cosA;
  double sinA;
  double radius;   // in box units
  int16_t nx;      // first box column
  int16_t ny;      // last box row
  int16_t length;  // box columns, width - nx
};

PeelBox PeelBoxAt(const PeelAngles& angles, float percent, int16_t width, int16_t height);

// Box coordinates of a peel-space column and row; -1 for every column of a box one column wide
// or less, and for every row of a box one row high. The column offset from nx and the box width
// less one are 16-bit values.
inline double BoxX(const PeelBox& box, int32_t column) {
  if (box.length <= 1) return -1.0;
  const auto offset = static_cast<int16_t>(column - box.nx);
  const auto span = static_cast<int16_t>(box.length - 1);
  return static_cast<double>(offset) / span * 2.0 - 1.0;
}

inline double BoxY(const PeelBox& box, int32_t row) {
  if (box.ny == 0) return -1.0;
  return static_cast<double>(row) / box.ny * 2.0 - 1.0;
}

// The first pass: the pixel lies beyond the fold, on the start corner's side.
inline bool Uncovered(const PeelBox& box, double x, double y) {
  return box.sinA * x - box.cosA * y > box.sinA - box.cosA;
}

// The second pass's distance from the fold, formed in its own order.
inline double FoldDistance(const PeelBox& box, double x, double y) {
  return box.sinA * x + (1.0 - y) * box.cosA - box.sinA;
}

// The two edges of the roll's band: not beyond the fold, and not past the roll's far edge.
inline bool NotBeyondFold(double foldDistance) {
  return !(foldDistance > 0.0);
}
inline bool NotPastRoll(const PeelBox& box, double foldDistance) {
  return !(foldDistance < -2.0 * box.radius);
}

// What a pixel of the second pass shows: nothing new, the under image at its own place, the
// sheet at its own place, the back of the sheet (darkened or coloured) from a sheet position, or
// the front of the sheet from a sheet position. Positions are peel space and lie in the region.
enum class PeelLook { Unchanged, Under, OwnSheet, Back, Front };

struct RollPixel {
  PeelLook look;
  int16_t column;
  int16_t row;
  double cosv;  // the roll's cosine there, for the back's shade
};

RollPixel RollPixelAt(const PeelBox& box, int32_t column, int32_t row, double x, double y);

// The back as a film shows it: each byte of the sheet's pixel less this amount, 0 at the roll's
// axis line and `darkening` at the edges of its band.
int32_t PeelBackDarkening(double darkening, double cosv);

// The back as a peel shows it: this share of each channel of backColor, 1 on the axis line and 0
// at the edges of the band.
double PeelBackShare(double cosv);
