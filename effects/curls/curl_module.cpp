/*
 * Unpacks a sheet draw into CurlEngine's arguments and drops its result, which is 1 either way.
 */
#include "curl_module.h"

#include "curl_engine.h"

void DrawCurlRegion(const SheetDraw& draw, const CurlShape& shape) {
  // The destination's stride serves all three pictures, so their rows must be laid out alike.
  CurlEngine(draw.sheet.bits, draw.under.bits, draw.dest.bits, draw.region.width,
             draw.region.height, draw.region.x, draw.region.y,
             static_cast<int16_t>(draw.dest.bytesPerPixel), draw.surface, draw.percent, shape.mode,
             shape.radiusFactor, draw.dest.stride);
}

void DrawCurlFrame(const SheetDraw& draw, const CurlFrameShape& shape) {
  // Region x, y and stride stay behind: this form starts at 0, 0 and derives the stride from the
  // width.
  CurlEngine(draw.sheet.bits, draw.under.bits, draw.dest.bits, draw.region.width,
             draw.region.height, static_cast<int16_t>(draw.dest.bytesPerPixel), draw.surface,
             draw.percent, shape.mode);
}
