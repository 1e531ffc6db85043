// The mask pipeline: how an effect turns a shape into a frame through the compositing library.
//
// Blend form: the effect paints a coverage mask (0xFF selects the first image of the pair, 0x00
// the second) and the library writes the destination from the two images through it.
// Frame form: the effect draws its picture itself, straight into the destination when no edge is
// asked for, and otherwise into a work frame while marking a region in the mask, whose edge the
// library then draws.
//
// Failure policy, written once here: APPLY_NO_MEMORY always leaves the destination as it was, and
// APPLY_OK always comes with a complete frame. Where the edge stage cannot run (its mask, its
// work frame or the library's edge treatment fails) the frame is drawn without it.
#pragma once

#include <cstdint>

#include "contract/apply_call.h"

// A W x H mask of one byte a pixel, rows of exactly W bytes.
struct CoverageMask {
  uint8_t* bits;
  int32_t width;
  int32_t height;

  // Sets columns [x0, x1) of row y to 0xFF with one library fill; clipped to the mask.
  void fillRun(int32_t y, int32_t x0, int32_t x1) const;
  // Sets the rectangle [x0, x1) x [y0, y1), one fill a row; clipped to the mask.
  void fillRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1) const;
  uint8_t* row(int32_t y) const;
};

// Which image of the pair the mask's 0xFF selects.
enum class MaskSelects { ImageA, ImageB };

// What a blend-form effect supplies: paint the mask, and tell which image 0xFF selects.
class MaskPainter {
 public:
  virtual MaskSelects paint(const CoverageMask& mask) const = 0;

 protected:
  ~MaskPainter() = default;
};

int16_t RunBlendPipeline(const ApplyCall& call, const MaskPainter& painter);

template <class Paint>
int16_t RunMaskWipe(const ApplyCall& call, Paint paint) {
  struct Painter final : MaskPainter {
    explicit Painter(Paint& function) : function(function) {}
    MaskSelects paint(const CoverageMask& mask) const override { return function(mask); }
    Paint& function;
  } painter(paint);
  return RunBlendPipeline(call, painter);
}

// Strict: any failure of the edge stage gives APPLY_NO_MEMORY. Quiet: only a mask that cannot be
// had does; a later failure draws the frame without the edge stage.
enum class FailurePolicy { Strict, Quiet };

// What a frame-form effect supplies: draw the picture into `target` (the destination or the
// work frame, laid out alike) and, when `region` is not null, mark its stated region with 0xFF.
class FramePainter {
 public:
  virtual void draw(Frame target, const CoverageMask* region) const = 0;

 protected:
  ~FramePainter() = default;
};

int16_t RunFramePipeline(const ApplyCall& call, FailurePolicy policy, const FramePainter& painter);

template <class Draw>
int16_t RunFrameForm(const ApplyCall& call, FailurePolicy policy, Draw draw) {
  struct Painter final : FramePainter {
    explicit Painter(Draw& function) : function(function) {}
    void draw(Frame target, const CoverageMask* region) const override { function(target, region); }
    Draw& function;
  } painter(draw);
  return RunFramePipeline(call, policy, painter);
}
