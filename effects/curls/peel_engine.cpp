#include "peel_engine.h"

#include <algorithm>

#include "back_color.h"
#include "contract/numeric.h"
#include "contract/row_stride.h"
#include "peel_geometry.h"
#include "peel_pixels.h"

namespace {

constexpr double kRegionFoldRadians = 50.0 * kPeelPi / 180.0;
constexpr double kFrameFoldRadians = 60.0 * kPeelPi / 180.0;
static_assert(kRegionFoldRadians == 0.8726638888888889);
static_assert(kFrameFoldRadians == 1.0471966666666666);

constexpr double kFoldAngleFormDarkening = 30.0;
constexpr double kFrameFormDarkening = 40.0;

struct RegionFrames {
  const uint8_t* sheet;
  const uint8_t* under;
  uint8_t* dest;
  int16_t width;
  int16_t height;
  int16_t x;
  int16_t y;
  int32_t bytesPerPixel;
  int32_t stride;
};

// Byte offsets of peel-space pixels from the region's origin, for the start corner. Offsets are
// 64-bit: a frame is far larger than 64 KB.
struct PeelSpace {
  int32_t width;
  int32_t height;
  int32_t bytesPerPixel;
  int64_t stride;
  bool mirrorColumns;
  bool mirrorRows;

  int32_t regionColumn(int32_t column) const { return mirrorColumns ? width - 1 - column : column; }
  int64_t rowOffset(int32_t row) const { return (mirrorRows ? height - 1 - row : row) * stride; }
  int64_t offset(int32_t column, int32_t row) const {
    return rowOffset(row) + static_cast<int64_t>(regionColumn(column)) * bytesPerPixel;
  }
};

struct PeelPicture {
  const uint8_t* sheet;  // at the region's origin, like the two below
  const uint8_t* under;
  uint8_t* dest;
  PeelSpace space;
  int16_t surface;
  double darkening;
};

void paintBack(const PeelPicture& picture, int64_t at, const RollPixel& pixel) {
  const int32_t bytesPerPixel = picture.space.bytesPerPixel;
  if (picture.surface != 0) {
    darkenPixel(picture.dest + at, picture.sheet + picture.space.offset(pixel.column, pixel.row),
                bytesPerPixel, PeelBackDarkening(picture.darkening, pixel.cosv));
    return;
  }
  const double share = PeelBackShare(pixel.cosv);
  const auto channel = [share](double value) { return Int32FromFloat(share * value) & 0xFF; };
  storeChannels(picture.dest + at, bytesPerPixel,
                {channel(backColor.blue), channel(backColor.green), channel(backColor.red)});
}

void drawRollPixel(const PeelPicture& picture, int64_t at, const RollPixel& pixel) {
  const int32_t bytesPerPixel = picture.space.bytesPerPixel;
  switch (pixel.look) {
    case PeelLook::Unchanged:
      return;
    case PeelLook::Under:
      copyPixel(picture.dest + at, picture.under + at, bytesPerPixel);
      return;
    case PeelLook::OwnSheet:
      copyPixel(picture.dest + at, picture.sheet + at, bytesPerPixel);
      return;
    case PeelLook::Front:
      copyPixel(picture.dest + at, picture.sheet + picture.space.offset(pixel.column, pixel.row),
                bytesPerPixel);
      return;
    case PeelLook::Back:
      paintBack(picture, at, pixel);
      return;
  }
}

// Columns [first, end) of a row.
struct ColumnSpan {
  int32_t first;
  int32_t end;
};

// The columns of [begin, end) where `holds` is true, for a predicate that is monotone over them
// (so they are a prefix or a suffix): its value at both ends, then a binary search for the one
// column where it changes. The same columns as testing every one.
template <class Holds>
ColumnSpan monotoneSpan(int32_t begin, int32_t end, Holds holds) {
  if (begin >= end) return {begin, begin};
  const bool atFirst = holds(begin);
  if (atFirst == holds(end - 1)) return atFirst ? ColumnSpan{begin, end} : ColumnSpan{begin, begin};
  int32_t same = begin;     // holds as at the first column
  int32_t other = end - 1;  // holds as at the last
  while (other - same > 1) {
    const int32_t middle = same + (other - same) / 2;
    (holds(middle) == atFirst ? same : other) = middle;
  }
  return atFirst ? ColumnSpan{begin, other} : ColumnSpan{other, end};
}

// Every test of a row below is monotone in the column: BoxX is, since where the 16-bit offset
// from nx would wrap around inside the row, the box width has wrapped too and x is -1 throughout;
// and each test compares a value linear in x with a bound fixed for the row.

// The first pass over one row: the columns beyond the fold show the under image, one run.
void uncoverRow(const PeelPicture& picture, const PeelBox& box, int32_t row, double y) {
  const PeelSpace& space = picture.space;
  const int64_t rowOffset = space.rowOffset(row);
  const ColumnSpan run = monotoneSpan(
      0, space.width, [&](int32_t column) { return Uncovered(box, BoxX(box, column), y); });
  if (run.first >= run.end) return;
  const int32_t regionFirst = space.mirrorColumns ? space.width - run.end : run.first;
  const int64_t at = rowOffset + static_cast<int64_t>(regionFirst) * space.bytesPerPixel;
  copyPixels(picture.dest + at, picture.under + at, run.end - run.first, space.bytesPerPixel);
}

// The second pass over one row: the box columns that lie on the roll's band.
void rollRow(const PeelPicture& picture, const PeelBox& box, int32_t row, double y) {
  if (box.nx >= box.width) return;
  const auto distance = [&](int32_t column) { return FoldDistance(box, BoxX(box, column), y); };
  const int32_t begin = std::max<int32_t>(box.nx, 0);
  const ColumnSpan near = monotoneSpan(
      begin, box.width, [&](int32_t column) { return NotBeyondFold(distance(column)); });
  const ColumnSpan far = monotoneSpan(
      begin, box.width, [&](int32_t column) { return NotPastRoll(box, distance(column)); });
  const int32_t last = std::min(near.end, far.end);
  for (int32_t column = std::max(near.first, far.first); column < last; ++column) {
    const RollPixel pixel = RollPixelAt(box, column, row, BoxX(box, column), y);
    drawRollPixel(picture, picture.space.offset(column, row), pixel);
  }
}

void drawPeel(const RegionFrames& frames, int16_t surface, double darkening,
              const PeelAngles& angles, float percent, int16_t corner) {
  if (frames.width <= 0 || frames.height <= 0) return;
  if (frames.bytesPerPixel != 2 && frames.bytesPerPixel != 3) return;
  if (corner < 1 || corner > 4) return;
  const PeelBox box = PeelBoxAt(angles, percent, frames.width, frames.height);
  if (box.ny < 0) return;

  const int64_t origin = static_cast<int64_t>(frames.y) * frames.stride +
                         static_cast<int64_t>(frames.x) * frames.bytesPerPixel;
  const PeelSpace space{frames.width,
                        frames.height,
                        frames.bytesPerPixel,
                        frames.stride,
                        corner == 2 || corner == 3,
                        corner == 2 || corner == 4};
  const PeelPicture picture{frames.sheet + origin,
                            frames.under + origin,
                            frames.dest + origin,
                            space,
                            surface,
                            darkening};
  // The box may reach past the region; its rows beyond the region are not drawn. Both passes
  // of a row touch only that row, so they run row by row.
  const int32_t lastRow = std::min<int32_t>(box.ny, frames.height - 1);
  for (int32_t row = 0; row <= lastRow; ++row) {
    const double y = BoxY(box, row);
    uncoverRow(picture, box, row, y);
    rollRow(picture, box, row, y);
  }
}

}  // namespace

int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, float wrapAngle, int16_t corner, int32_t stride,
                   double darkening) {
  drawPeel({sheet, under, dest, regionWidth, regionHeight, regionX, regionY, bytesPerPixel, stride},
           surface, darkening, BuiltInFoldAngles(kRegionFoldRadians, wrapAngle), percent, corner);
  return 1;
}

int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, float wrapAngle, int16_t foldAngle,
                   int16_t corner, int32_t stride) {
  drawPeel({sheet, under, dest, regionWidth, regionHeight, regionX, regionY, bytesPerPixel, stride},
           surface, kFoldAngleFormDarkening, RunTimeFoldAngles(foldAngle, wrapAngle), percent,
           corner);
  return 1;
}

int16_t PeelEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t width,
                   int16_t height, int16_t bytesPerPixel, int16_t surface, float percent,
                   float wrapAngle, int16_t corner) {
  drawPeel(
      {sheet, under, dest, width, height, 0, 0, bytesPerPixel, RowStride(width, bytesPerPixel)},
      surface, kFrameFormDarkening, BuiltInFoldAngles(kFrameFoldRadians, wrapAngle), percent,
      corner);
  return 1;
}
