#include "peel_geometry.h"

#include <algorithm>
#include <cmath>

#include "contract/numeric.h"

namespace {

// Degrees to radians as the built-in forms keep the factor, and the roll's term pi/2 - 1.
constexpr double kDegreeFactor = kPeelPi / 180.0;
constexpr double kHalfPiLessOne = kPeelHalfPi - 1.0;
static_assert(kDegreeFactor == 0.017453277777777776);
static_assert(kHalfPiLessOne == 0.5707949999999999);

// The form that takes its fold angle multiplies by pi and then by this, at run time.
constexpr double kOneEightieth = 0.005555555555555556;

// Just past the box's first row lies a seam that still shows the sheet.
constexpr double kSeamLimit = -1.008;

struct Point {
  double x;
  double y;
};

bool insideBox(Point p) {
  return p.x >= -1.0 && p.x <= 1.0 && p.y >= -1.0 && p.y <= 1.0;
}

bool insideRegion(const PeelBox& box, int16_t column, int16_t row) {
  return column >= 0 && column < box.width && row >= 0 && row < box.height;
}

}  // namespace

PeelAngles BuiltInFoldAngles(double foldRadians, float wrapAngle) {
  return {foldRadians, static_cast<double>(wrapAngle) * kDegreeFactor + kHalfPiLessOne};
}

PeelAngles RunTimeFoldAngles(int16_t foldAngle, float wrapAngle) {
  return {foldAngle * kPeelPi * kOneEightieth,
          static_cast<double>(wrapAngle) * kPeelPi * kOneEightieth + (kPeelPi * 0.5 - 1.0)};
}

PeelBox PeelBoxAt(const PeelAngles& angles, float percent, int16_t width, int16_t height) {
  PeelBox box;
  box.width = width;
  box.height = height;
  box.cosA = std::cos(angles.fold);
  box.sinA = std::sin(angles.fold);
  const double k = (std::tan(angles.fold) + 1.0) * static_cast<double>(percent);
  box.ny = Int16FromFloat(k * 0.01 * height);
  box.nx = Int16FromFloat((k * -0.01 + 1.0) * width);
  box.length = Wrap16(static_cast<int32_t>(width) - box.nx);
  box.radius = box.cosA / angles.wrap * 2.0;
  return box;
}

RollPixel RollPixelAt(const PeelBox& box, int32_t column, int32_t row, double x, double y) {
  const RollPixel unchanged{PeelLook::Unchanged, 0, 0, 0.0};
  const double r = box.radius;
  const double u = FoldDistance(box, x, y);
  if (!NotBeyondFold(u) || !NotPastRoll(box, u)) return unchanged;

  const double cosv = (u + r) / r;
  // Rounding can put cosv a hair outside -1..1 at the edges of the band.
  const double theta = std::acos(std::clamp(cosv, -1.0, 1.0));
  const double t = box.cosA * x + box.sinA * y;
  const double q = box.cosA - box.sinA + r;
  const Point foot{t * box.cosA - q * box.sinA, t * box.sinA + q * box.cosA};
  const auto alongRoll = [&](double arc) {
    const double distance = r * arc;
    return Point{foot.x + distance * box.sinA, foot.y + distance * -box.cosA};
  };
  const auto ownPlace = [&](PeelLook look) {
    return RollPixel{look, static_cast<int16_t>(column), static_cast<int16_t>(row), cosv};
  };

  const Point back = alongRoll(theta + kPeelHalfPi);
  if (insideBox(back)) {
    const auto sourceColumn =
        Wrap16(box.nx + Int16FromFloat((back.x + 1.0) * Wrap16(box.length - 1) * 0.5));
    const int16_t sourceRow = Int16FromFloat((back.y + 1.0) * box.ny * 0.5);
    // Rounding, or a box reaching past the region, can put the position outside it; the pixel
    // then shades its own place, as the front does.
    if (!insideRegion(box, sourceColumn, sourceRow)) return ownPlace(PeelLook::Back);
    return {PeelLook::Back, sourceColumn, sourceRow, cosv};
  }
  if (u + r < 0.0) return unchanged;

  const Point front = alongRoll(kPeelHalfPi - theta);
  if (insideBox(front)) {
    const auto sourceColumn = Wrap16(box.nx + Int16FromFloat((front.x + 1.0) * box.length * 0.5));
    const int16_t sourceRow = Int16FromFloat((front.y + 1.0) * box.ny * 0.5);
    if (!insideRegion(box, sourceColumn, sourceRow)) return ownPlace(PeelLook::OwnSheet);
    return {PeelLook::Front, sourceColumn, sourceRow, cosv};
  }
  if (front.y < kSeamLimit) return ownPlace(PeelLook::Under);
  if (front.y > kSeamLimit && front.y < -1.0) return ownPlace(PeelLook::OwnSheet);
  // Past the start-corner column there is no sheet either: shown like the twin case past the
  // box's first row.
  if (front.x > 1.0 && front.y >= -1.0) return ownPlace(PeelLook::Under);
  return unchanged;
}

int32_t PeelBackDarkening(double darkening, double cosv) {
  return cosv < 0.0 ? Int32FromFloat(cosv * -darkening) : Int32FromFloat(darkening * cosv);
}

double PeelBackShare(double cosv) {
  return cosv < 0.0 ? 1.0 + cosv : 1.0 - cosv;
}
