/*
 * Runs an effect's painter and composes the result into the destination, with an edge treatment
 * when the call asks for one. The blend pipeline has the painter fill a coverage mask and then
 * mixes the two images through it. The frame pipeline has the painter draw pixels, straight into
 * the destination or, for an edge, into a work frame with a mask beside it. In both, the edge mask
 * is derived from the painted mask, so painting must come first.
 */
#include "contract/mask_pipeline.h"

#include "contract/numeric.h"
#include "contract/scratch_block.h"
#include "effect/effect_api.h"
#include "xtn/xtn.h"

namespace {

const uint8_t kFillByte = 0xFF;

int64_t maskBytes(const ApplyCall& call) {
  return static_cast<int64_t>(call.dest.width) * call.dest.height;
}

CoverageMask maskOver(const ScratchBlock& block, const ApplyCall& call) {
  return {block.bytes(), call.dest.width, call.dest.height};
}

void composePair(const ApplyCall& call, const ConstFrame& first, const ConstFrame& second,
                 const uint8_t* mask, int16_t edgeOptionFlag, int16_t edgeWidthFlag) {
  XTNCOMPOSEPAIR(call.dest.bits, first.bits, second.bits, mask, call.color, call.width(),
                 call.height(), call.stride(), edgeOptionFlag, edgeWidthFlag);
}

bool edgeTreated(const ApplyCall& call, const ScratchBlock& mask, const ScratchBlock& edgeMask) {
  // A negative result means that no edge mask was made; callers then fall back to an unedged
  // picture or report failure.
  return XTNMASKEDGE(mask.bytes(), edgeMask.bytes(), call.width(), call.height(), call.edgeWidth,
                     call.options) >= 0;
}

}  // namespace

uint8_t* CoverageMask::row(int32_t y) const {
  return bits + static_cast<int64_t>(y) * width;
}

void CoverageMask::fillRun(int32_t y, int32_t x0, int32_t x1) const {
  if (y < 0 || y >= height) return;
  x0 = ClampToRange(x0, 0, width);
  x1 = ClampToRange(x1, 0, width);
  if (x1 <= x0) return;
  // The pattern is one byte long, so each covered pixel becomes 0xFF. After clamping, the length
  // is at most the width, which the entry checks keep within 16 bits.
  XTNFILLBYTES(row(y) + x0, &kFillByte, 1, static_cast<uint16_t>(x1 - x0));
}

void CoverageMask::fillRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const {
  y0 = ClampToRange(y0, 0, height);
  y1 = ClampToRange(y1, 0, height);
  for (int32_t y = y0; y < y1; ++y) fillRun(y, x0, x1);
}

int16_t RunBlendPipeline(const ApplyCall& call, const MaskPainter& painter) {
  ScratchBlock mask(maskBytes(call));
  if (!mask) return APPLY_NO_MEMORY;
  // The scratch block starts zeroed, so whatever the painter leaves alone stays 0. Its answer says
  // which image the painted area stands for, and that image goes first in the composing call.
  const bool selectsA = painter.paint(maskOver(mask, call)) == MaskSelects::ImageA;
  const ConstFrame& first = selectsA ? call.imageA : call.imageB;
  const ConstFrame& second = selectsA ? call.imageB : call.imageA;
  if (!call.edgeRequested()) {
    composePair(call, first, second, mask.bytes(), 0, 0);
    return APPLY_OK;
  }
  ScratchBlock edgeMask(maskBytes(call));
  if (!edgeMask) return APPLY_NO_MEMORY;
  if (edgeTreated(call, mask, edgeMask)) {
    composePair(call, first, second, edgeMask.bytes(), call.edgeOptionFlag(), call.edgeWidthFlag());
  } else {
    // The plain mask is still intact, so a failed edge costs only the edge and the call succeeds.
    composePair(call, first, second, mask.bytes(), 0, 0);
  }
  return APPLY_OK;
}

int16_t RunFramePipeline(const ApplyCall& call, FailurePolicy policy, const FramePainter& painter) {
  if (!call.edgeRequested()) {
    painter.draw(call.dest, nullptr);
    return APPLY_OK;
  }
  // The blocks come in this order, and all of them before anything is drawn, so that a failure
  // leaves the destination as it was.
  ScratchBlock mask(maskBytes(call));
  // This failure is reported under either policy; the milder fallback below covers only the next
  // two blocks.
  if (!mask) return APPLY_NO_MEMORY;
  ScratchBlock edgeMask(maskBytes(call));
  ScratchBlock workBits(call.dest.byteCount());
  if (!edgeMask || !workBits) {
    if (policy == FailurePolicy::Strict) return APPLY_NO_MEMORY;
    painter.draw(call.dest, nullptr);
    return APPLY_OK;
  }
  Frame work = call.dest;
  // The work frame keeps the destination's size and depth and changes only where the pixels go.
  work.bits = workBits.bytes();
  const CoverageMask region = maskOver(mask, call);
  painter.draw(work, &region);
  if (!edgeTreated(call, mask, edgeMask)) {
    if (policy == FailurePolicy::Strict) return APPLY_NO_MEMORY;
    // The picture is already complete in the work frame, so it is copied without its edge.
    copyFrame(call.dest, work);
    return APPLY_OK;
  }
  XTNCOMPOSEFRAME(call.dest.bits, work.bits, edgeMask.bytes(), call.color, call.width(),
                  call.height(), call.stride(), call.edgeOptionFlag(), call.edgeWidthFlag());
  return APPLY_OK;
}
