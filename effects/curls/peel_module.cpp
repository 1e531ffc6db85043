/*
 * Each function unpacks one SheetDraw and its shape into a PeelEngine argument list of its own,
 * and that list selects the engine's form. The two region calls pass the rectangle's origin and
 * the destination stride; the whole-frame call passes neither.
 */
#include "peel_module.h"

#include "peel_engine.h"

namespace {
// wrapAngle follows this frame's P whatever the stage, in single precision.
float wrapAngleOf(const SheetDraw& draw, float offset) {
  // At P = 60 a two-phase entry drawn at its stage percent has draw.percent 20, yet an offset of
  // 10 gives 70 here.
  return draw.progress + offset;
}
}  // namespace

void DrawPeelRegionDarkened(const SheetDraw& draw, const PeelShape& shape, double darkening) {
  PeelEngine(draw.sheet.bits, draw.under.bits, draw.dest.bits, draw.region.width,
             draw.region.height, draw.region.x, draw.region.y,
             static_cast<int16_t>(draw.dest.bytesPerPixel), draw.surface, draw.percent,
             wrapAngleOf(draw, shape.wrapOffset), shape.corner, draw.dest.stride, darkening);
}

void DrawPeelFolded(const SheetDraw& draw, const PeelFoldShape& shape) {
  PeelEngine(draw.sheet.bits, draw.under.bits, draw.dest.bits, draw.region.width,
             draw.region.height, draw.region.x, draw.region.y,
             static_cast<int16_t>(draw.dest.bytesPerPixel), draw.surface, draw.percent,
             wrapAngleOf(draw, shape.wrapOffset), shape.foldAngle, shape.corner, draw.dest.stride);
}

void DrawPeelFrame(const SheetDraw& draw, const PeelShape& shape) {
  // region.x and region.y are not passed on, so this form suits a region that starts at 0, 0.
  PeelEngine(draw.sheet.bits, draw.under.bits, draw.dest.bits, draw.region.width,
             draw.region.height, static_cast<int16_t>(draw.dest.bytesPerPixel), draw.surface,
             draw.percent, wrapAngleOf(draw, shape.wrapOffset), shape.corner);
}
