// What a roll or film module hands the sheet apply: its call lists over CurlEngine, as a mode
// and a radius factor for each region, or a mode alone for the whole-frame form.
#pragma once

#include "sheet_apply.h"

struct CurlShape {
  int16_t mode;
  double radiusFactor;
};

// The whole-frame form holds its own radius factors.
struct CurlFrameShape {
  int16_t mode;
};

using CurlCall = SheetCall<CurlShape>;
using CurlDirection = SheetDirection<CurlShape>;
using CurlFrameCall = SheetCall<CurlFrameShape>;
using CurlFrameDirection = SheetDirection<CurlFrameShape>;
using CurlModule = SheetModule<CurlShape>;
using CurlFrameModule = SheetModule<CurlFrameShape>;

// One region through the region form of CurlEngine.
void DrawCurlRegion(const SheetDraw& draw, const CurlShape& shape);

// The whole frame through the whole-frame form of CurlEngine.
void DrawCurlFrame(const SheetDraw& draw, const CurlFrameShape& shape);

// Roll modules paint the sheet's back with backColor; film modules show the sheet darkened.
constexpr SheetSettings RollSettings(SheetStaging staging, SizeRule sizeRule, ProgressOrder order) {
  return {0, true, staging, sizeRule, order, SheetReverse::OptionBit};
}

constexpr SheetSettings FilmSettings(SheetStaging staging, SizeRule sizeRule, ProgressOrder order) {
  return {1, false, staging, sizeRule, order, SheetReverse::OptionBit};
}
