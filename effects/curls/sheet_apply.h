// The apply routine of the roll, film and peel modules: a sheet image curls or peels away from
// an under image, region by region, through the module's engine.
//
// A module describes itself as data and hands it to RunSheetApply:
//
//   - SheetSettings: surface (0 for Roll and Peel modules, 1 for Film modules), whether the apply
//     fills backColor from the colour argument, the staging rule, the size rule that cuts odd
//     sizes, the operand order of the progress, and the reverse test.
//   - One SheetDirection per direction bit the module knows, in the order the module tests them;
//     the first bit set in the call's direction picks its list. Two bits may share a list.
//   - Each list entry (SheetCall) names its stage, its region, the image roles, the percent it
//     draws with and the engine's shape arguments (`Shape`, the module's own type: a mode and a
//     radius factor for the curl engine, a corner and angles for the peel engine).
//   - `draw`, the function that hands one entry to the engine: it gets the frames with the roles
//     already applied, the region rectangle, the surface, the entry's percent and this frame's
//     progress P, and the entry's shape. The template never knows which engine it calls.
//
// What RunSheetApply does, in this order:
//   1. When the settings say so, fills backColor: red from byte 0 of `color`, green from byte 1,
//      blue from byte 2.
//   2. Takes the shortcuts on the start and end extents (image A or B copied whole, H x stride
//      bytes with the frame's own stride and pixel size) before any reverse handling.
//   3. P = startPercent + term, term being the progress increment in extended precision rounded
//      once to single precision, never truncated, in the settings' operand order.
//   4. Reverse: tested on OPT_REVERSE in `options`, or on DIR_CROSS_CLOSE in `direction` for the
//      peels that take that bit as their reverse. When it holds, image B is the sheet image and
//      image A the under image, and term becomes the single-precision 100 - 2 * startPercent -
//      term, so that P becomes 100 - P.
//   5. Copies the sheet image whole into the destination; whatever no later step writes keeps it.
//   6. Picks the list of the first known direction bit; with none, the frame stays the sheet
//      image and the result is still APPLY_OK.
//   7. Runs the list under the staging rule:
//      - OnePhase: every entry, in order, at P (unclamped), whatever its stage number.
//      - TwoPhase: P <= 50 runs the stage-1 entries at P * 2; 50 < P <= 100 first fills every
//        stage-1 region with the under image, then runs the stage-2 entries at (P - 50) * 2;
//        P > 100 draws nothing more.
//      - FourStage: stage k (1 to 4) runs for 25 (k - 1) < P <= 25 k (stage 1 for every P up to
//        25) at (P - 25 (k - 1)) * 4, after the regions of all earlier stages are filled with the
//        under image; P > 100 draws nothing more.
//      Fills come before the engine calls of the frame, so an engine call redraws a filled middle
//      line where regions overlap. An entry's percent is its stage percent, or 100 minus it.
//   8. Returns APPLY_OK. Nothing here allocates or can fail.
//
// Pixel size: the engines get the frames' own bytesPerPixel and stride. Which pixel sizes reach
// the apply at all is the descriptor's `pixelSizes`: the curl modules take 24 bits only (so they
// always draw 3 bytes a pixel), the peels 16 or 24 bits.
//
// Regions (row 0 is the bottom row of the picture): each axis of n pixels is cut into a first
// and a second part by the module's size rule. ExactPartition: [0, n/2) and [n/2, n), every
// pixel in exactly one part. OverlappingHalves: (n + 1)/2 pixels from 0 and (n + 1)/2 from n/2,
// so for odd n both hold the middle line n/2. Q00 is the first x part by the first y part
// (bottom left), Q10 second x by first y (bottom right), Q01 first x by second y (top left), Q11
// second x by second y (top right); the left and right halves take all rows, the lower and upper
// halves all columns; WholeFrame is the frame, for the engines' whole-frame forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "contract/apply_call.h"
#include "contract/progress.h"
#include "effect/effect_api.h"

enum class SheetStaging { OnePhase, TwoPhase, FourStage };
enum class SizeRule { ExactPartition, OverlappingHalves };
enum class SheetReverse { OptionBit, CrossCloseDirection };

enum class SheetRegion {
  Q00,
  Q10,
  Q01,
  Q11,
  LeftHalf,
  RightHalf,
  LowerHalf,
  UpperHalf,
  WholeFrame
};

// SheetOverUnder: the sheet image rolls away from the under image. UnderOverSheet: the roles
// exchanged for this entry (image B over image A, or A over B when reversed).
enum class SheetRoles { SheetOverUnder, UnderOverSheet };

// Stage: the entry's stage percent. HundredMinusStage: 100 minus it (regions that roll back in).
enum class SheetPercent { Stage, HundredMinusStage };

struct SheetSettings {
  int16_t surface;
  bool fillsBackColor;
  SheetStaging staging;
  SizeRule sizeRule;
  ProgressOrder order;
  SheetReverse reverse;
};

struct SheetRect {
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
};

// One engine call as the engine sees it: whole frames, the region to draw, the percent.
struct SheetDraw {
  ConstFrame sheet;
  ConstFrame under;
  Frame dest;
  SheetRect region;
  int16_t surface;
  float percent;   // this entry's percent
  float progress;  // this frame's P after the reverse rule, whatever the stage
};

template <class Shape>
struct SheetCall {
  int16_t stage;  // 1 or 2 (two-phase), 1 to 4 (four-stage); one-phase lists run every entry
  SheetRegion region;
  Shape shape;
  SheetRoles roles = SheetRoles::SheetOverUnder;
  SheetPercent percent = SheetPercent::Stage;
};

template <class Shape>
struct SheetDirection {
  uint32_t bit;
  std::span<const SheetCall<Shape>> calls;
};

template <class Shape>
struct SheetModule {
  SheetSettings settings;
  std::span<const SheetDirection<Shape>> directions;  // in the module's test order
  void (*draw)(const SheetDraw& draw, const Shape& shape);
};

// The descriptor's `directions`: every bit the module's lists answer to.
template <class Shape, size_t count>
constexpr uint32_t OfferedDirections(const SheetDirection<Shape> (&directions)[count]) {
  uint32_t bits = 0;
  for (const SheetDirection<Shape>& direction : directions) bits |= direction.bit;
  return bits;
}

// The rectangle of a region on a width x height frame under a size rule.
SheetRect RegionRect(SheetRegion region, SizeRule rule, int16_t width, int16_t height);

// The frame as the call lists see it once the shortcuts have not answered: sheet and under image
// after the reverse rule, and this frame's progress.
struct SheetFrame {
  ConstFrame sheet;
  ConstFrame under;
  Frame dest;
  float progress;
  SheetSettings settings;
};

// Steps 1 to 5; false when a shortcut has written the frame.
bool BeginSheetApply(const ApplyCall& call, const SheetSettings& settings, SheetFrame& frame);

// Which stage the staging rule runs at progress P and at which percent; stage 0 runs nothing.
struct StageRun {
  int16_t stage;
  float percent;
  SheetStaging staging;

  bool fills(int16_t entryStage) const;
  bool draws(int16_t entryStage) const;
};

StageRun RunningStage(SheetStaging staging, float progress);

// Overwrites a region of the destination with the under image.
void FillWithUnder(const SheetFrame& frame, SheetRegion region);

SheetDraw DrawOf(const SheetFrame& frame, SheetRegion region, SheetRoles roles,
                 SheetPercent percent, float stagePercent);

template <class Shape>
int16_t RunSheetApply(const ApplyCall& call, const SheetModule<Shape>& module) {
  SheetFrame frame;
  if (!BeginSheetApply(call, module.settings, frame)) return APPLY_OK;
  for (const SheetDirection<Shape>& direction : module.directions) {
    if ((call.direction & direction.bit) == 0) continue;
    const StageRun run = RunningStage(module.settings.staging, frame.progress);
    for (const SheetCall<Shape>& entry : direction.calls) {
      if (run.fills(entry.stage)) FillWithUnder(frame, entry.region);
    }
    for (const SheetCall<Shape>& entry : direction.calls) {
      if (!run.draws(entry.stage)) continue;
      module.draw(DrawOf(frame, entry.region, entry.roles, entry.percent, run.percent),
                  entry.shape);
    }
    break;
  }
  return APPLY_OK;
}
