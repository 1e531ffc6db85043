/*
 * Turns an apply call into a prepared frame and answers, entry by entry, what the call lists
 * should do with it. BeginSheetApply must succeed first, since the later steps read the SheetFrame
 * it fills. RunningStage then maps the frame's progress to a StageRun, whose fills and draws pick
 * the entries for FillWithUnder and DrawOf. Both get their rectangle from RegionRect, so a region
 * is filled and drawn over the same pixels.
 */
#include "sheet_apply.h"

#include "back_color.h"
#include "contract/shortcuts.h"

namespace {

struct AxisPart {
  int16_t start;
  int16_t size;
};

// The first and second part of an axis of n pixels.
AxisPart firstPart(SizeRule rule, int16_t n) {
  // For n = 5 the exact rule gives 2 pixels here and 3 to the second part; the overlapping rule
  // gives 3 to each, and both hold pixel 2. For n = 1 the exact first part is empty.
  const int32_t size = rule == SizeRule::ExactPartition ? n / 2 : (n + 1) / 2;
  return {0, static_cast<int16_t>(size)};
}

AxisPart secondPart(SizeRule rule, int16_t n) {
  const int32_t size = rule == SizeRule::ExactPartition ? n - n / 2 : (n + 1) / 2;
  return {static_cast<int16_t>(n / 2), static_cast<int16_t>(size)};
}

SheetRect rectOf(AxisPart x, AxisPart y) {
  return {x.start, y.start, x.size, y.size};
}

void fillBackColor(COLORREF color) {
  backColor.red = GetRValue(color);
  backColor.green = GetGValue(color);
  backColor.blue = GetBValue(color);
}

// With CrossCloseDirection the option bit is not consulted at all.
bool reverseHolds(const ApplyCall& call, SheetReverse reverse) {
  if (reverse == SheetReverse::CrossCloseDirection) return (call.direction & DIR_CROSS_CLOSE) != 0;
  return call.reverseRequested();
}

}  // namespace

SheetRect RegionRect(SheetRegion region, SizeRule rule, int16_t width, int16_t height) {
  const AxisPart allX{0, width};
  const AxisPart allY{0, height};
  switch (region) {
    case SheetRegion::Q00:
      return rectOf(firstPart(rule, width), firstPart(rule, height));
    case SheetRegion::Q10:
      return rectOf(secondPart(rule, width), firstPart(rule, height));
    case SheetRegion::Q01:
      return rectOf(firstPart(rule, width), secondPart(rule, height));
    case SheetRegion::Q11:
      return rectOf(secondPart(rule, width), secondPart(rule, height));
    case SheetRegion::LeftHalf:
      return rectOf(firstPart(rule, width), allY);
    case SheetRegion::RightHalf:
      return rectOf(secondPart(rule, width), allY);
    case SheetRegion::LowerHalf:
      return rectOf(allX, firstPart(rule, height));
    case SheetRegion::UpperHalf:
      return rectOf(allX, secondPart(rule, height));
    case SheetRegion::WholeFrame:
      break;
  }
  return rectOf(allX, allY);
}

// On false only the destination pixels are written and `frame` is left untouched, so the caller
// must not read it.
bool BeginSheetApply(const ApplyCall& call, const SheetSettings& settings, SheetFrame& frame) {
  // Comes before the shortcuts, so backColor changes even on a call that a shortcut answers.
  if (settings.fillsBackColor) fillBackColor(call.color);
  if (TakeShortcuts(call, FrameProgress(call))) return false;

  // With startPercent 10 and a term of 20, P is 30; reversed, the term becomes 100 - 20 - 20 = 60
  // and P becomes 70.
  float term = PercentIncrementFloat(call, settings.order);
  const bool reversed = reverseHolds(call, settings.reverse);
  // 100 - 2 * startPercent - term is exact in double, so it is rounded once, to single.
  if (reversed) term = static_cast<float>(100.0 - 2.0 * call.startPercent - term);

  frame.sheet = reversed ? call.imageB : call.imageA;
  frame.under = reversed ? call.imageA : call.imageB;
  frame.dest = call.dest;
  frame.progress = static_cast<float>(call.startPercent) + term;
  frame.settings = settings;
  copyFrame(frame.dest, frame.sheet);
  return true;
}

// Upper bounds are inclusive, so a two-phase P of 50 is stage 1 at 100, not stage 2 at 0. A
// four-stage P of 60 is stage 3 at 40.
StageRun RunningStage(SheetStaging staging, float progress) {
  switch (staging) {
    case SheetStaging::OnePhase:
      return {1, progress, staging};
    case SheetStaging::TwoPhase:
      if (progress <= 50.0f) return {1, progress * 2.0f, staging};
      if (progress <= 100.0f) return {2, (progress - 50.0f) * 2.0f, staging};
      return {0, 0.0f, staging};
    case SheetStaging::FourStage:
      if (progress <= 25.0f) return {1, progress * 4.0f, staging};
      if (progress <= 50.0f) return {2, (progress - 25.0f) * 4.0f, staging};
      if (progress <= 75.0f) return {3, (progress - 50.0f) * 4.0f, staging};
      if (progress <= 100.0f) return {4, (progress - 75.0f) * 4.0f, staging};
      return {0, 0.0f, staging};
  }
  return {0, 0.0f, staging};
}

// Stage 0 is below every entry numbered from 1, so past P = 100 nothing is filled and the sheet
// image stays.
bool StageRun::fills(int16_t entryStage) const {
  return staging != SheetStaging::OnePhase && entryStage < stage;
}

bool StageRun::draws(int16_t entryStage) const {
  if (staging == SheetStaging::OnePhase) return true;
  return stage != 0 && entryStage == stage;
}

void FillWithUnder(const SheetFrame& frame, SheetRegion region) {
  const SheetRect rect =
      RegionRect(region, frame.settings.sizeRule, static_cast<int16_t>(frame.dest.width),
                 static_cast<int16_t>(frame.dest.height));
  // Takes the frame's under image even for an entry with exchanged roles; copyRect wants end
  // coordinates, not sizes.
  copyRect(frame.dest, frame.under, rect.x, rect.x + rect.width, rect.y, rect.y + rect.height);
}

SheetDraw DrawOf(const SheetFrame& frame, SheetRegion region, SheetRoles roles,
                 SheetPercent percent, float stagePercent) {
  // The exchange applies on top of the reverse rule, so in a reversed call an exchanged entry has
  // image A as its sheet again.
  const bool exchanged = roles == SheetRoles::UnderOverSheet;
  return {exchanged ? frame.under : frame.sheet,
          exchanged ? frame.sheet : frame.under,
          frame.dest,
          RegionRect(region, frame.settings.sizeRule, static_cast<int16_t>(frame.dest.width),
                     static_cast<int16_t>(frame.dest.height)),
          frame.settings.surface,
          percent == SheetPercent::HundredMinusStage ? 100.0f - stagePercent : stagePercent,
          frame.progress};
}
