// What a peel or film peel module hands the sheet apply: its call lists over PeelEngine, as the
// corner each region peels from and wrapAngle's offset from this frame's progress P, with the
// fold angle where the module passes one.
#pragma once

#include "sheet_apply.h"

// The region form (fold angle 50 built in) and the whole-frame form (60 built in).
struct PeelShape {
  int16_t corner;
  float wrapOffset;
};

// The region form that takes its fold angle.
struct PeelFoldShape {
  int16_t corner;
  int16_t foldAngle;
  float wrapOffset;
};

using PeelCall = SheetCall<PeelShape>;
using PeelDirection = SheetDirection<PeelShape>;
using PeelModule = SheetModule<PeelShape>;
using PeelFoldCall = SheetCall<PeelFoldShape>;
using PeelFoldDirection = SheetDirection<PeelFoldShape>;
using PeelFoldModule = SheetModule<PeelFoldShape>;

// One region through the region form, the back darkening by up to `darkening`.
void DrawPeelRegionDarkened(const SheetDraw& draw, const PeelShape& shape, double darkening);

// The region form as a module's draw routine: DrawPeelRegion<40> or DrawPeelRegion<30>.
template <int darkening>
void DrawPeelRegion(const SheetDraw& draw, const PeelShape& shape) {
  DrawPeelRegionDarkened(draw, shape, darkening);
}

// One region through the region form with foldAngle.
void DrawPeelFolded(const SheetDraw& draw, const PeelFoldShape& shape);

// The whole frame through the whole-frame form.
void DrawPeelFrame(const SheetDraw& draw, const PeelShape& shape);

// Peel modules paint the sheet's back with backColor; film modules show the sheet darkened. All
// of them cut odd sizes by the exact partition.
constexpr SheetSettings PeelSettings(SheetStaging staging, ProgressOrder order,
                                     SheetReverse reverse) {
  return {0, true, staging, SizeRule::ExactPartition, order, reverse};
}

constexpr SheetSettings FilmPeelSettings(SheetStaging staging, ProgressOrder order,
                                         SheetReverse reverse) {
  return {1, false, staging, SizeRule::ExactPartition, order, reverse};
}
