// PeelEngine: the geometry of the box and the roll, the pixel stores for 3- and 2-byte pixels,
// and whole pictures of all three forms, worked out by hand from the fold, box and roll formulas
// (pi as 3.14159, every conversion truncating toward zero).
#include "peel_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "back_color.h"
#include "contract/numeric.h"
#include "contract/row_stride.h"
#include "peel_geometry.h"
#include "peel_pixels.h"
#include "test_frames.h"

namespace {

// Written to full double precision because the geometry tests compare the fold angle with
// EXPECT_EQ. It is the angle the Region form folds at, and drawEveryPixel uses it for that form
// too.
constexpr double kFold50 = 0.8726638888888889;  // 50 * 3.14159 / 180

// The three PeelEngine overloads. Region folds at 50 degrees and takes its place, stride and
// darkening from the caller. FoldAngle takes the fold angle at run time and darkens by 30.
// WholeFrame folds at 60 degrees, darkens by 40 and takes neither a place nor a stride.
enum class Form { Region, FoldAngle, WholeFrame };

// One engine call over a region of frames of `bytesPerPixel` bytes a pixel.
struct Peel {
  // The tests fill these fields with designated initializers, which must follow declaration order,
  // so moving a field breaks the calls that name it. Size, percent and wrapAngle have no default
  // here; the other fields fall back to a plain corner 1 call at the frame's origin.
  Form form = Form::Region;
  int16_t regionWidth;
  int16_t regionHeight;
  float percent;
  float wrapAngle;
  int16_t corner = 1;
  int16_t surface = 1;
  int16_t foldAngle = 60;  // FoldAngle form only
  double darkening = 40;   // Region form only
  int16_t regionX = 0;
  int16_t regionY = 0;
};

// The pixel size comes from dest, so all three frames must share it, and dest's stride serves for
// all three as well. The engine is expected to return 1 on every call made here, including those
// that draw nothing, such as corner 0 or an empty region.
void run(const Peel& peel, const TestFrame& sheet, const TestFrame& under, TestFrame& dest) {
  const auto bytesPerPixel = static_cast<int16_t>(dest.bytesPerPixel());
  switch (peel.form) {
    // This call and the FoldAngle one both pass fourteen arguments. Only the types at the tail
    // tell the overloads apart: a double darkening comes last here, an integer stride there.
    case Form::Region:
      EXPECT_EQ(
          PeelEngine(sheet.bits(), under.bits(), dest.bits(), peel.regionWidth, peel.regionHeight,
                     peel.regionX, peel.regionY, bytesPerPixel, peel.surface, peel.percent,
                     peel.wrapAngle, peel.corner, dest.stride(), peel.darkening),
          1);
      return;
    case Form::FoldAngle:
      EXPECT_EQ(
          PeelEngine(sheet.bits(), under.bits(), dest.bits(), peel.regionWidth, peel.regionHeight,
                     peel.regionX, peel.regionY, bytesPerPixel, peel.surface, peel.percent,
                     peel.wrapAngle, peel.foldAngle, peel.corner, dest.stride()),
          1);
      return;
    // With no region offset and no stride in this call, the region has to be the entire frame. A
    // test that picks this form must set regionWidth and regionHeight to the frame's own size.
    case Form::WholeFrame:
      EXPECT_EQ(
          PeelEngine(sheet.bits(), under.bits(), dest.bits(), peel.regionWidth, peel.regionHeight,
                     bytesPerPixel, peel.surface, peel.percent, peel.wrapAngle, peel.corner),
          1);
      return;
  }
}

bool samePixel(const TestFrame& a, int32_t ax, int32_t ay, const TestFrame& b, int32_t bx,
               int32_t by) {
  // The length comes from a alone, so b must have the same pixel size. Every byte counts,
  // including the top bit of a 2-byte pixel.
  return std::equal(a.pixel(ax, ay), a.pixel(ax, ay) + a.bytesPerPixel(), b.pixel(bx, by));
}

std::vector<uint8_t> pixelBytes(const TestFrame& frame, int32_t x, int32_t y) {
  // The braces hold two pointers, which cannot convert to uint8_t, so the vector's range
  // constructor is chosen and copies the bytes between them.
  return {frame.pixel(x, y), frame.pixel(x, y) + frame.bytesPerPixel()};
}

// What each pixel of dest shows, one string a row in memory order (row 0 first): '.' untouched
// (still `before`), 'u' the under pixel at its place, 's' the sheet pixel at its place, 'f' a
// sheet pixel from elsewhere, 'b' anything else (the shaded back). The sheet must have a different
// value at every pixel.
std::vector<std::string> lookPicture(const TestFrame& dest, const TestFrame& before,
                                     const TestFrame& sheet, const TestFrame& under) {
  // The order of the tests decides ties: a drawn pixel that happens to equal its old value reads
  // '.', and one equal to both under and sheet reads 'u'. The frames must therefore differ from
  // each other at each place for the picture to be exact.
  std::vector<std::string> rows;
  for (int32_t y = 0; y < dest.height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < dest.width(); ++x) {
      char look = 'b';
      if (samePixel(dest, x, y, before, x, y)) {
        look = '.';
      } else if (samePixel(dest, x, y, under, x, y)) {
        look = 'u';
      } else if (samePixel(dest, x, y, sheet, x, y)) {
        look = 's';
      } else {
        // Search the whole sheet only after the pixel's own place has failed. A shaded pixel that
        // equals some sheet pixel would be reported as 'f', so the sheet's values must also stay
        // clear of their own darkened versions.
        for (int32_t sy = 0; sy < sheet.height(); ++sy) {
          for (int32_t sx = 0; sx < sheet.width(); ++sx) {
            if (samePixel(dest, x, y, sheet, sx, sy)) look = 'f';
          }
        }
      }
      row += look;
    }
    rows.push_back(row);
  }
  return rows;
}

// The bytes of a sheet pixel with `dark` taken off each, never below 0.
std::vector<uint8_t> darkened(const TestFrame& sheet, int32_t x, int32_t y, int32_t dark) {
  std::vector<uint8_t> bytes = pixelBytes(sheet, x, y);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(b > dark ? b - dark : 0);
  return bytes;
}

// The worked example: region 100 x 80, corner 1, fold angle 50, percent 40, wrapAngle 110.
TEST(PeelGeometry, WorkedExampleSetsUpTheBoxAndTheRoll) {
  // The expected box follows from tan 50 degrees, about 1.1918. 40 percent of the width times
  // 2.1918 is 87.67, which leaves 12.33 columns, so nx is 12 and length is 100 - 12 = 88. 40
  // percent of the height gives 32 * 2.1918 = 70.1, so ny is 70.
  const PeelBox box = PeelBoxAt(BuiltInFoldAngles(kFold50, 110.0f), 40.0f, 100, 80);
  EXPECT_EQ(box.ny, 70);
  EXPECT_EQ(box.nx, 12);
  EXPECT_EQ(box.length, 88);
  EXPECT_DOUBLE_EQ(box.radius, 0.5161598302184228);
  // The fold line meets the box's first row at x = 1 - 2 cos A / sin A.
  EXPECT_DOUBLE_EQ(1.0 - 2.0 * box.cosA / box.sinA, -0.6782017745511308);
}

TEST(PeelGeometry, WorkedExamplePixels) {
  const PeelBox box = PeelBoxAt(BuiltInFoldAngles(kFold50, 110.0f), 40.0f, 100, 80);
  struct Row {
    const char* name;
    int32_t column, row;
    bool uncovered;
    PeelLook look;
    int16_t sourceColumn, sourceRow;
  };
  // The crossing at x = -0.6782 explains the two neighbouring columns. Columns 12 to 99 span x
  // from -1 to 1, so it lies at column 12 + 0.3218 * 87 / 2 = 25.998: column 26 is just beyond the
  // fold and column 25 just before it. The rows sample each region of the roll on either side of
  // that line.
  const Row rows[] = {
      {"far beyond the fold", 99, 0, true, PeelLook::Unchanged, 0, 0},
      {"beyond the fold", 60, 0, true, PeelLook::Unchanged, 0, 0},
      {"just beyond the fold", 26, 0, true, PeelLook::Unchanged, 0, 0},
      {"front point below the box", 25, 0, false, PeelLook::Under, 25, 0},
      {"back of the sheet", 60, 40, false, PeelLook::Back, 87, 21},
      {"front of the sheet", 70, 60, false, PeelLook::Front, 70, 59},
      {"far half of the band", 50, 65, false, PeelLook::Unchanged, 0, 0},
      // The box corner lies on the fold line; its front point is past the last column, where
      // no sheet is left, as past the first row.
      {"box corner", 99, 70, false, PeelLook::Under, 99, 70},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double x = BoxX(box, row.column);
    const double y = BoxY(box, row.row);
    // The two tests are separate: Uncovered decides what the first pass fills with the under
    // image, RollPixelAt what the second pass puts on top. A pixel that is uncovered and Unchanged
    // therefore ends up showing the under image.
    EXPECT_EQ(Uncovered(box, x, y), row.uncovered);
    const RollPixel pixel = RollPixelAt(box, row.column, row.row, x, y);
    EXPECT_EQ(pixel.look, row.look);
    // Unchanged names no source pixel, so its column and row are not compared; the zeros in the
    // table are only fillers.
    if (row.look == PeelLook::Unchanged) continue;
    EXPECT_EQ(pixel.column, row.sourceColumn);
    EXPECT_EQ(pixel.row, row.sourceRow);
  }
  const RollPixel back = RollPixelAt(box, 60, 40, BoxX(box, 60), BoxY(box, 40));
  EXPECT_NEAR(back.cosv, 0.7368, 1e-4);
  // 40 * 0.7368 is 29.47, truncated to 29. The share is what is left of 1, so a back pixel whose
  // cosine is near 1 is darkened most and keeps least of the back colour.
  EXPECT_EQ(PeelBackDarkening(40.0, back.cosv), 29);
  EXPECT_NEAR(PeelBackShare(back.cosv), 0.2632, 1e-4);
}

TEST(PeelGeometry, BoxCoordinatesAtTheirLimits) {
  const PeelBox box = PeelBoxAt(BuiltInFoldAngles(kFold50, 110.0f), 40.0f, 100, 80);
  // The first and last box columns must land exactly on -1 and 1, hence EXPECT_EQ. There are 88
  // columns but 87 steps between them, and likewise ny is the index of the last row, so 71 rows
  // take 70 steps.
  EXPECT_EQ(BoxX(box, 12), -1.0);
  EXPECT_EQ(BoxX(box, 99), 1.0);
  EXPECT_EQ(BoxY(box, 0), -1.0);
  EXPECT_EQ(BoxY(box, 70), 1.0);
  // percent 0: no box columns and one row; every column and row takes -1.
  const PeelBox empty = PeelBoxAt(BuiltInFoldAngles(kFold50, 70.0f), 0.0f, 100, 80);
  // With no columns or only one row there is no span to divide by, so the coordinates need a fixed
  // value. Without it the later tests on x and y would work with infinities or NaN.
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(empty.ny, 0);
  EXPECT_EQ(BoxX(empty, 0), -1.0);
  EXPECT_EQ(BoxX(empty, 99), -1.0);
  EXPECT_EQ(BoxY(empty, 0), -1.0);
  // Past percent 100 / (tan A + 1) the box reaches beyond the region.
  const PeelBox wide = PeelBoxAt(BuiltInFoldAngles(kFold50, 170.0f), 100.0f, 100, 80);
  EXPECT_EQ(wide.nx, -119);
  EXPECT_EQ(wide.ny, 175);
}

// The comparisons are exact, so the order of the multiplications matters: the built-in forms use
// one ready-made factor for the wrap angle, the run-time form multiplies by 3.14159 and then by
// 1/180. Merging the two could change the last bit, and through truncation a pixel.
TEST(PeelGeometry, FormsTurnDegreesIntoRadiansTheirOwnWay) {
  const PeelAngles builtIn = BuiltInFoldAngles(kFold50, 110.0f);
  EXPECT_EQ(builtIn.fold, kFold50);
  EXPECT_EQ(builtIn.wrap, 110.0 * 0.017453277777777776 + 0.5707949999999999);
  const PeelAngles runTime = RunTimeFoldAngles(70, 110.0f);
  EXPECT_EQ(runTime.fold, 70 * 3.14159 * 0.005555555555555556);
  EXPECT_EQ(runTime.wrap, 110.0 * 3.14159 * 0.005555555555555556 + 0.5707949999999999);
  // The product may differ from the whole-frame form's 60 degree constant in its last bits, so
  // this one allows a few units of rounding where the others demand equality.
  EXPECT_DOUBLE_EQ(RunTimeFoldAngles(60, 0.0f).fold, 1.0471966666666666);
}

// The sign of the cosine does not matter to either function. Darkening is the strength times the
// cosine's size, truncated: 30 * 0.7368 = 22.1 gives 22. The share is one minus that size, so
// -0.25 leaves 0.75.
TEST(PeelShading, DarkeningAndShareFollowTheRollsCosine) {
  EXPECT_EQ(PeelBackDarkening(40.0, 0.0), 0);
  EXPECT_EQ(PeelBackDarkening(40.0, 1.0), 40);
  EXPECT_EQ(PeelBackDarkening(40.0, -1.0), 40);
  EXPECT_EQ(PeelBackDarkening(30.0, -0.5), 15);
  EXPECT_EQ(PeelBackDarkening(30.0, 0.7368), 22);
  EXPECT_EQ(PeelBackShare(0.0), 1.0);
  EXPECT_EQ(PeelBackShare(-0.25), 0.75);
  EXPECT_EQ(PeelBackShare(1.0), 0.0);
}

TEST(PeelPixels, ThreeBytePixelsDarkenWithoutWrapping) {
  const uint8_t source[3] = {29, 30, 200};
  // The fourth byte is a guard: a store of four bytes for a 3-byte pixel would overwrite 0xEE. The
  // source values sit at, just above and far above the amount taken off, so 29 must stop at 0 and
  // 30 must leave 1.
  uint8_t dest[4] = {0, 0, 0, 0xEE};
  darkenPixel(dest, source, 3, 29);
  EXPECT_EQ(dest[0], 0);
  EXPECT_EQ(dest[1], 1);
  EXPECT_EQ(dest[2], 171);
  EXPECT_EQ(dest[3], 0xEE);
}

TEST(PeelPixels, TwoBytePixelsAreDecodedShadedAndEncodedInTwoBytes) {
  // Blue 31, green 16, red 1: widened to 255, 132 and 8.
  const uint8_t source[2] = {0x1F, 0x06};  // 0x061F
  // Widening repeats the top bits of the 5-bit value at the bottom, so full intensity reaches 255:
  // 16 becomes 128 + 4 = 132, and 1 becomes 8 + 0. Blue sits in the lowest five bits, then green,
  // then red.
  const Channels channels = loadChannels(source, 2);
  EXPECT_EQ(channels.blue, 255);
  EXPECT_EQ(channels.green, 132);
  EXPECT_EQ(channels.red, 8);
  uint8_t dest[3] = {0, 0, 0xEE};
  // Shading happens on the widened channels, and each result then loses its low three bits: 226
  // gives 28, 103 gives 12, and red 8 is below 29 and stops at 0. The third byte of dest guards
  // against a 3-byte store.
  darkenPixel(dest, source, 2, 29);  // 226, 103, 0 -> 28, 12, 0
  EXPECT_EQ(dest[0] | (dest[1] << 8), 28 | (12 << 5));
  EXPECT_EQ(dest[2], 0xEE);
  // A shade of nothing gives the pixel back, bit 15 cleared.
  const uint8_t white[2] = {0xFF, 0xFF};
  darkenPixel(dest, white, 2, 0);
  EXPECT_EQ(dest[0] | (dest[1] << 8), 0x7FFF);
  storeChannels(dest, 2, {50, 100, 200});
  EXPECT_EQ(dest[0] | (dest[1] << 8), 6 | (12 << 5) | (25 << 10));
  EXPECT_EQ(dest[2], 0xEE);
}

// The parameter is the pixel size in bytes, so each TEST_P below runs once for 3-byte and once for
// 2-byte pixels.
class PeelEngineFrames : public testing::TestWithParam<int32_t> {
 protected:
  int32_t bytesPerPixel() const { return GetParam(); }
};

TEST_P(PeelEngineFrames, WorkedExampleOnFrames) {
  const TestFrame sheet = randomFrame(100, 80, 1, bytesPerPixel());
  const TestFrame under = randomFrame(100, 80, 2, bytesPerPixel());
  const TestFrame before = randomFrame(100, 80, 3, bytesPerPixel());
  TestFrame dest = before;
  const Peel peel{.regionWidth = 100, .regionHeight = 80, .percent = 40, .wrapAngle = 110};
  run(peel, sheet, under, dest);
  // The first three pixels are filled as uncovered area. Column 25 gets the same under image by
  // another way, as a roll pixel whose front point falls below the box.
  for (const auto& [x, y] : {std::pair{99, 0}, {60, 0}, {26, 0}, {25, 0}}) {
    EXPECT_TRUE(samePixel(dest, x, y, under, x, y)) << x << ", " << y;
  }
  EXPECT_TRUE(samePixel(dest, 70, 60, sheet, 70, 59));
  EXPECT_TRUE(samePixel(dest, 50, 65, before, 50, 65));
  // ny is 70 and row 70 still belongs to the box, so row 71 is the first that must keep its old
  // content.
  for (int32_t y = 71; y < 80; ++y) {
    for (int32_t x = 0; x < 100; ++x) EXPECT_TRUE(samePixel(dest, x, y, before, x, y));
  }
  if (bytesPerPixel() == 3) {
    EXPECT_EQ(pixelBytes(dest, 60, 40), darkened(sheet, 87, 21, 29));
  } else {
    // Darkened on its widened 5-bit channels and encoded again.
    TestFrame expected(1, 1, 2);
    // The expected bytes come from darkenPixel itself, whose 2-byte arithmetic is checked by hand
    // in the PeelPixels tests. What is checked here is that the engine picks sheet pixel 87, 21
    // and the amount 29.
    darkenPixel(expected.pixel(0, 0), sheet.pixel(87, 21), 2, 29);
    EXPECT_EQ(pixelBytes(dest, 60, 40), pixelBytes(expected, 0, 0));
  }
  EXPECT_TRUE(dest.fencesIntact());
}

TEST_P(PeelEngineFrames, BackColourAtTheWorkedExamplesBackPixel) {
  const TestFrame sheet = randomFrame(100, 80, 1, bytesPerPixel());
  const TestFrame under = randomFrame(100, 80, 2, bytesPerPixel());
  TestFrame dest = randomFrame(100, 80, 3, bytesPerPixel());
  // backColor is shared by the whole program and is not put back afterwards, so a test that draws
  // with surface 0 has to set it first. The values are red, green and blue, while the pixel bytes
  // run blue, green, red.
  backColor = {200.0, 100.0, 50.0};
  // Surface 0 paints the back from backColor instead of the sheet. The share 0.2632 turns 50, 100
  // and 200 into 13.16, 26.3 and 52.6, which truncate to 13, 26 and 52.
  run({.regionWidth = 100, .regionHeight = 80, .percent = 40, .wrapAngle = 110, .surface = 0},
      sheet, under, dest);
  // f = 0.2632: blue 13, green 26, red 52; 2-byte pixels keep their top five bits.
  const std::vector<uint8_t> expected =
      bytesPerPixel() == 3 ? std::vector<uint8_t>{13, 26, 52}
                           : std::vector<uint8_t>{0x61, 0x18};  // 1 | 3 << 5 | 6 << 10
  EXPECT_EQ(pixelBytes(dest, 60, 40), expected);
}

// Corner 2 on a 10 x 6 region at percent 5, wrapAngle 75, placed away from the frame's origin:
// only the two pixels next to the start corner show the under image.
TEST_P(PeelEngineFrames, SmallPercentTouchesOnlyTheStartCorner) {
  struct Row {
    const char* name;
    int16_t corner;
    std::pair<int32_t, int32_t> first, second;
  };
  // 5 percent of width 10 times 2.1918 is 1.1, so nx is 8 and the box has two columns; for height
  // 6 it is 0.66, so ny is 0. That is row 0, columns 9 and 8 in peel space. Corner 2 mirrors both
  // axes, giving row 5, columns 0 and 1; corner 4 mirrors only the rows.
  const Row rows[] = {{"corner 2", 2, {0, 5}, {1, 5}}, {"corner 4", 4, {9, 5}, {8, 5}}};
  for (const Row& row : rows) {
    // The second place shifts the region inside the 17 by 9 frame, so offsets that are left out,
    // or mirrored about the frame instead of the region, show up as marks in the wrong cells.
    for (const auto& [regionX, regionY] : {std::pair{0, 0}, {3, 2}}) {
      SCOPED_TRACE(testing::Message() << row.name << " at " << regionX << ", " << regionY);
      const TestFrame sheet = randomFrame(17, 9, 1, bytesPerPixel());
      const TestFrame under = randomFrame(17, 9, 2, bytesPerPixel());
      const TestFrame before = randomFrame(17, 9, 3, bytesPerPixel());
      TestFrame dest = before;
      run({.regionWidth = 10,
           .regionHeight = 6,
           .percent = 5,
           .wrapAngle = 75,
           .corner = row.corner,
           .regionX = static_cast<int16_t>(regionX),
           .regionY = static_cast<int16_t>(regionY)},
          sheet, under, dest);
      std::vector<std::string> expected(9, std::string(17, '.'));
      expected[regionY + row.first.second][regionX + row.first.first] = 'u';
      expected[regionY + row.second.second][regionX + row.second.first] = 'u';
      EXPECT_EQ(lookPicture(dest, before, sheet, under), expected);
      // The row padding is no pixel: it is never written.
      for (int32_t y = 0; y < 9; ++y) {
        const int32_t used = 17 * bytesPerPixel();
        EXPECT_TRUE(std::equal(dest.bits() + y * dest.stride() + used,
                               dest.bits() + (y + 1) * dest.stride(),
                               before.bits() + y * before.stride() + used));
      }
    }
  }
}

// A low box of one column: Ny 0 and L 1, so only row 0 is drawn, at x = y = -1.
TEST_P(PeelEngineFrames, BoxOfOneColumnAndOneRow) {
  const TestFrame sheet = randomFrame(10, 6, 1, bytesPerPixel());
  const TestFrame under = randomFrame(10, 6, 2, bytesPerPixel());
  const TestFrame before = randomFrame(10, 6, 3, bytesPerPixel());
  TestFrame dest = before;
  // 3 percent of width 10 times 2.1918 is 0.66, so nx is 9 and the single column is the last one.
  // One column leaves no step to divide by, so this checks the fixed coordinate -1 in a real
  // drawing.
  run({.regionWidth = 10, .regionHeight = 6, .percent = 3, .wrapAngle = 73}, sheet, under, dest);
  std::vector<std::string> expected(6, "..........");
  expected[0] = ".........u";
  EXPECT_EQ(lookPicture(dest, before, sheet, under), expected);
}

TEST_P(PeelEngineFrames, NothingIsDrawnAtOrBelowPercentZero) {
  for (const Form form : {Form::Region, Form::FoldAngle, Form::WholeFrame}) {
    // -0.5 percent is the subtle one: ny comes to about -0.19, which truncates to 0 as it does for
    // percent 0, so a test for negative ny does not catch it. The larger negative values give a ny
    // below 0.
    for (const float percent : {0.0f, -0.5f, -30.0f, -5000.0f}) {
      for (int16_t corner = 1; corner <= 4; ++corner) {
        SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(form) << " percent "
                                        << percent << " corner " << corner);
        const TestFrame sheet = randomFrame(33, 17, 1, bytesPerPixel());
        const TestFrame under = randomFrame(33, 17, 2, bytesPerPixel());
        const TestFrame before = randomFrame(33, 17, 3, bytesPerPixel());
        TestFrame dest = before;
        run({.form = form,
             .regionWidth = 33,
             .regionHeight = 17,
             .percent = percent,
             .wrapAngle = percent + 70,
             .corner = corner},
            sheet, under, dest);
        // Compares the whole buffer, so a write into the row padding fails as well.
        EXPECT_EQ(dest.bytes(), before.bytes());
      }
    }
  }
}

TEST_P(PeelEngineFrames, EveryPixelShowsTheUnderImageFromPercentHundred) {
  struct Size {
    int16_t width, height;
  };
  for (const Size size : {Size{1, 1}, {3, 2}, {7, 5}, {33, 17}, {5, 40}}) {
    for (const Form form : {Form::Region, Form::FoldAngle, Form::WholeFrame}) {
      for (const float percent : {100.0f, 100.5f, 150.0f, 1000.0f}) {
        for (int16_t corner = 1; corner <= 4; ++corner) {
          // Only the FoldAngle form reads this value; for the other two forms the second turn
          // repeats the first.
          for (const int16_t foldAngle : {60, 70}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " form "
                                            << static_cast<int>(form) << " percent " << percent
                                            << " corner " << corner << " fold " << foldAngle);
            const TestFrame sheet = randomFrame(size.width, size.height, 1, bytesPerPixel());
            const TestFrame under = randomFrame(size.width, size.height, 2, bytesPerPixel());
            // dest starts from its own seed, so a pixel the engine skips keeps a value that almost
            // surely differs from under, and framesEqual then fails.
            TestFrame dest = randomFrame(size.width, size.height, 3, bytesPerPixel());
            run({.form = form,
                 .regionWidth = size.width,
                 .regionHeight = size.height,
                 .percent = percent,
                 .wrapAngle = percent + 70,
                 .corner = corner,
                 .foldAngle = foldAngle},
                sheet, under, dest);
            EXPECT_TRUE(framesEqual(dest, under));
          }
        }
      }
    }
  }
}

// Small pictures of each form, worked out pixel by pixel. Peel space is the region itself for
// corner 1; the other corners mirror the same picture.
struct PictureCase {
  const char* name;
  Peel peel;
  std::vector<std::string> picture;  // row 0 first
  // Coordinates are those of the frame, after mirroring. For corner 4 on 5 rows, the source of
  // pixel 4, 2 is row 4 where corner 1 has row 0.
  struct Source {
    int32_t x, y;    // the pixel
    int32_t sx, sy;  // the sheet pixel it shows
    int32_t dark;    // taken off each byte: -1 for the front, unshaded
  };
  std::vector<Source> sources;
};

const PictureCase kPictures[] = {
    {"region form, corner 1",
     {.regionWidth = 7, .regionHeight = 5, .percent = 30, .wrapAngle = 100},
     {"..uuuuu", "...fuuu", "....buu", ".....fu", "......."},
     {{3, 1, 3, 0, -1}, {4, 2, 5, 0, 15}, {5, 3, 5, 2, -1}}},
    {"region form, corner 4",
     {.regionWidth = 7, .regionHeight = 5, .percent = 30, .wrapAngle = 100, .corner = 4},
     {".......", ".....fu", "....buu", "...fuuu", "..uuuuu"},
     {{3, 3, 3, 4, -1}, {4, 2, 5, 4, 15}, {5, 1, 5, 2, -1}}},
    {"region form, corner 3, darkening 30",
     {.regionWidth = 7,
      .regionHeight = 5,
      .percent = 30,
      .wrapAngle = 100,
      .corner = 3,
      .darkening = 30},
     {"uuuuu..", "uuuf...", "uub....", "uf.....", "......."},
     {{3, 1, 3, 0, -1}, {2, 2, 1, 0, 11}, {1, 3, 1, 2, -1}}},
    {"region form, corner 2",
     {.regionWidth = 7, .regionHeight = 5, .percent = 30, .wrapAngle = 100, .corner = 2},
     {".......", "uf.....", "uub....", "uuuf...", "uuuuu.."},
     {{3, 3, 3, 4, -1}, {2, 2, 1, 4, 15}, {1, 1, 1, 2, -1}}},
    // Nx 1, Ny 4: the box's first row ends in a seam of sheet at column 2.
    {"whole-frame form, fold 60",
     {.form = Form::WholeFrame,
      .regionWidth = 7,
      .regionHeight = 5,
      .percent = 30,
      .wrapAngle = 100},
     {"..suuuu", "...fuuu", "....buu", ".....fu", ".....fu"},
     {{3, 1, 3, 0, -1}, {4, 2, 5, 1, 22}, {5, 3, 5, 2, -1}, {5, 4, 5, 3, -1}}},
    {"fold-angle form, fold 70",
     {.form = Form::FoldAngle,
      .regionWidth = 7,
      .regionHeight = 5,
      .percent = 30,
      .wrapAngle = 110,
      .foldAngle = 70},
     {"...suuu", "....buu", "....fuu", ".....bu", ".....fu"},
     {{4, 1, 5, 0, 21}, {4, 2, 4, 1, -1}, {5, 3, 5, 2, 25}, {5, 4, 5, 3, -1}}},
    // Nx -4: the box reaches past the region's first column.
    {"fold-angle form, fold 70, box wider than the region",
     {.form = Form::FoldAngle,
      .regionWidth = 9,
      .regionHeight = 6,
      .percent = 40,
      .wrapAngle = 120,
      .foldAngle = 70},
     {"..ssuuuuu", "...bbuuuu", "...bbuuuu", "....bbuuu", ".....fuuu", ".....ffuu"},
     {{3, 1, 6, 0, 8},
      {3, 2, 7, 0, 1},
      {4, 1, 5, 0, 26},
      {4, 2, 6, 1, 16},
      {4, 3, 7, 2, 6},
      {5, 3, 6, 2, 25},
      {5, 4, 5, 3, -1},
      {5, 5, 5, 4, -1},
      {6, 5, 7, 4, -1}}},
};

// A sheet whose pixels all differ and whose darkened pixels are never another of its pixels:
// blue and green v, red 255 - v.
TestFrame distinctSheet(int32_t width, int32_t height) {
  TestFrame sheet(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // In every sheet pixel, blue plus red is 255. Taking d off each byte lowers the sum by 2d,
      // so a shaded pixel can't equal an unshaded one. Blue also equals green, which neither solid
      // frame has. This holds for up to 216 pixels, beyond which v passes 255 and wraps; the
      // largest picture has 54, so v stays within 40 to 93.
      const auto v = static_cast<uint8_t>(40 + y * width + x);
      uint8_t* pixel = sheet.pixel(x, y);
      pixel[0] = v;
      pixel[1] = v;
      pixel[2] = static_cast<uint8_t>(255 - v);
    }
  }
  return sheet;
}

TEST(PeelEngine, SmallPictures) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const int32_t width = c.peel.regionWidth;
    const int32_t height = c.peel.regionHeight;
    const TestFrame sheet = distinctSheet(width, height);
    const TestFrame under = solidFrame(width, height, 0x00FF00);
    const TestFrame before = solidFrame(width, height, 0xFF00FF);
    TestFrame dest = before;
    run(c.peel, sheet, under, dest);
    EXPECT_EQ(lookPicture(dest, before, sheet, under), c.picture);
    for (const PictureCase::Source& source : c.sources) {
      SCOPED_TRACE(testing::Message() << "pixel " << source.x << ", " << source.y);
      // The front is copied byte for byte, so it is compared with the sheet directly. A back pixel
      // must also match in the amount taken off, which the letter 'b' alone does not show.
      if (source.dark < 0) {
        EXPECT_TRUE(samePixel(dest, source.x, source.y, sheet, source.sx, source.sy));
      } else {
        EXPECT_EQ(pixelBytes(dest, source.x, source.y),
                  darkened(sheet, source.sx, source.sy, source.dark));
      }
    }
  }
}

// Odd and extreme arguments, regions anywhere inside a larger frame: nothing outside the region
// changes and nothing outside the buffers is touched.
TEST_P(PeelEngineFrames, RandomCallsStayInsideTheirRegion) {
  // A fixed seed replays the same calls on each run, so the round number in a failure message is
  // enough to find the case again. Adding or moving a pick changes all the rounds after it.
  std::mt19937 random(11);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 400; ++round) {
    const int32_t width = pick(1, 40);
    const int32_t height = pick(1, 30);
    const TestFrame sheet = randomFrame(width, height, round, bytesPerPixel());
    const TestFrame under = randomFrame(width, height, round + 1000, bytesPerPixel());
    const TestFrame before = randomFrame(width, height, round + 2000, bytesPerPixel());
    TestFrame dest = before;
    // Braced initializers are evaluated from left to right, so the order of the picks is fixed.
    // The ranges go past the drawn corners 1 to 4 on both sides, and the fold angles cover more
    // than a full turn each way, far from the usual 60 and 70.
    Peel peel{.form = static_cast<Form>(pick(0, 2)),
              .regionWidth = static_cast<int16_t>(pick(1, width)),
              .regionHeight = static_cast<int16_t>(pick(1, height)),
              .percent = static_cast<float>(pick(-3000, 3000)) / 10.0f,
              .wrapAngle = static_cast<float>(pick(-5000, 5000)) / 10.0f,
              .corner = static_cast<int16_t>(pick(0, 5)),
              .surface = static_cast<int16_t>(pick(0, 1)),
              .foldAngle = static_cast<int16_t>(pick(-400, 400)),
              .darkening = pick(0, 1) ? 40.0 : 30.0};
    // The whole-frame call cannot pass an offset or a stride, so a smaller region would make the
    // engine step through the buffer with the wrong row length.
    if (peel.form == Form::WholeFrame) {
      peel.regionWidth = static_cast<int16_t>(width);
      peel.regionHeight = static_cast<int16_t>(height);
    } else {
      peel.regionX = static_cast<int16_t>(pick(0, width - peel.regionWidth));
      peel.regionY = static_cast<int16_t>(pick(0, height - peel.regionHeight));
    }
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": " << width << "x" << height << " form "
                 << static_cast<int>(peel.form) << " region " << peel.regionWidth << "x"
                 << peel.regionHeight << " at " << peel.regionX << ", " << peel.regionY
                 << " percent " << peel.percent << " wrap " << peel.wrapAngle << " corner "
                 << peel.corner << " fold " << peel.foldAngle);
    backColor = {static_cast<double>(pick(0, 255)), static_cast<double>(pick(0, 255)),
                 static_cast<double>(pick(0, 255))};
    run(peel, sheet, under, dest);
    EXPECT_TRUE(dest.fencesIntact());
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = dest.bits() + static_cast<size_t>(y) * dest.stride();
      const uint8_t* old = before.bits() + static_cast<size_t>(y) * before.stride();
      // Runs on past the last pixel into the row padding, which counts as outside the region. The
      // inner loop checks the stride again because the padding need not hold a whole number of
      // pixels.
      for (int32_t x = 0; x * bytesPerPixel() < dest.stride(); ++x) {
        const bool inside = x >= peel.regionX && x < peel.regionX + peel.regionWidth &&
                            y >= peel.regionY && y < peel.regionY + peel.regionHeight;
        if (inside) continue;
        for (int32_t b = 0; b < bytesPerPixel() && (x * bytesPerPixel() + b) < dest.stride(); ++b)
          ASSERT_EQ(row[x * bytesPerPixel() + b], old[x * bytesPerPixel() + b])
              << "byte " << b << " of pixel " << x << ", " << y;
      }
    }
  }
}

// The passes as stated, pixel by pixel through the geometry and pixel stores, with none of the
// engine's shortcuts over whole runs of columns: the reference for the random comparison below.
void drawEveryPixel(const Peel& peel, const TestFrame& sheet, const TestFrame& under,
                    TestFrame& dest) {
  const PeelAngles angles =
      peel.form == Form::FoldAngle
          ? RunTimeFoldAngles(peel.foldAngle, peel.wrapAngle)
          : BuiltInFoldAngles(peel.form == Form::Region ? kFold50 : 1.0471966666666666,
                              peel.wrapAngle);
  // These constants repeat what each overload builds in, as do the fold angles above. If a form's
  // built-in value changes, it must change here too.
  const double darkening = peel.form == Form::Region      ? peel.darkening
                           : peel.form == Form::FoldAngle ? 30.0
                                                          : 40.0;
  const PeelBox box = PeelBoxAt(angles, peel.percent, peel.regionWidth, peel.regionHeight);
  // A negative ny means there is no box to draw. ny 0 must go on, since it stands for one row and
  // not for none.
  if (box.ny < 0 || peel.corner < 1 || peel.corner > 4) return;
  const int32_t bytesPerPixel = dest.bytesPerPixel();
  const auto place = [&](int32_t column, int32_t row) {
    // Corner 1 mirrors nothing, 2 both axes, 3 the columns and 4 the rows. Source and destination
    // go through the same mapping, so the geometry works in peel space only. The offset is added
    // for sheet and under as well, because all three frames share one coordinate system.
    const bool mirrorColumns = peel.corner == 2 || peel.corner == 3;
    const bool mirrorRows = peel.corner == 2 || peel.corner == 4;
    return std::pair{peel.regionX + (mirrorColumns ? peel.regionWidth - 1 - column : column),
                     peel.regionY + (mirrorRows ? peel.regionHeight - 1 - row : row)};
  };
  const auto copy = [&](const TestFrame& from, int32_t column, int32_t row, int32_t fromColumn,
                        int32_t fromRow) {
    const auto [x, y] = place(column, row);
    const auto [fromX, fromY] = place(fromColumn, fromRow);
    copyPixel(dest.pixel(x, y), from.pixel(fromX, fromY), bytesPerPixel);
  };
  // ny is the last box row, hence <=, and the second limit is needed because ny can exceed the
  // region, as 175 does for a height of 80.
  for (int32_t row = 0; row <= box.ny && row < peel.regionHeight; ++row) {
    const double y = BoxY(box, row);
    // The uncovered area is filled first, because a roll pixel marked Unchanged relies on what
    // this loop left there. It tests the full width, not just the box.
    for (int32_t column = 0; column < peel.regionWidth; ++column) {
      if (Uncovered(box, BoxX(box, column), y)) copy(under, column, row, column, row);
    }
    // nx can be negative when the box is wider than the region, so the walk starts at the region's
    // first column; box coordinates are still measured from the true nx.
    for (int32_t column = std::max<int32_t>(box.nx, 0); column < peel.regionWidth; ++column) {
      const RollPixel pixel = RollPixelAt(box, column, row, BoxX(box, column), y);
      const auto [x, y2] = place(column, row);
      switch (pixel.look) {
        case PeelLook::Unchanged:
          break;
        case PeelLook::Under:
          copy(under, column, row, column, row);
          break;
        case PeelLook::OwnSheet:
          copy(sheet, column, row, column, row);
          break;
        case PeelLook::Front:
          copy(sheet, column, row, pixel.column, pixel.row);
          break;
        case PeelLook::Back:
          if (peel.surface != 0) {
            const auto [fromX, fromY] = place(pixel.column, pixel.row);
            darkenPixel(dest.pixel(x, y2), sheet.pixel(fromX, fromY), bytesPerPixel,
                        PeelBackDarkening(darkening, pixel.cosv));
          } else {
            const double share = PeelBackShare(pixel.cosv);
            // Truncates like the rest of the arithmetic and keeps the low byte, so 0.2632 * 200 =
            // 52.6 is stored as 52.
            const auto channel = [share](double v) { return Int32FromFloat(share * v) & 0xFF; };
            storeChannels(
                dest.pixel(x, y2), bytesPerPixel,
                {channel(backColor.blue), channel(backColor.green), channel(backColor.red)});
          }
          break;
      }
    }
  }
}

// Runs of columns found by their ends (pass 1, and the band of pass 2) give what testing every
// pixel gives, also where huge percents wrap the 16-bit box values.
TEST_P(PeelEngineFrames, RunsOfColumnsMatchEveryPixelTestedAlone) {
  // The reference calls the same PeelBoxAt, Uncovered and RollPixelAt as the geometry tests, so
  // this checks how the engine walks the columns and not the formulas, which the worked examples
  // and hand-made pictures pin down.
  std::mt19937 random(23);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    const int32_t width = pick(0, 3) == 0 ? pick(100, 400) : pick(1, 40);
    const int32_t height = pick(1, 30);
    const TestFrame sheet = randomFrame(width, height, round, bytesPerPixel());
    const TestFrame under = randomFrame(width, height, round + 1000, bytesPerPixel());
    const TestFrame before = randomFrame(width, height, round + 2000, bytesPerPixel());
    // About one round in three takes a huge percent. At 100000 percent a width of 400 asks for
    // over 870000 columns, far past the 32767 a 16-bit value holds. The remaining rounds stay
    // between -20 and 120, around the range where the roll is visible.
    const float percent = pick(0, 2) == 0 ? static_cast<float>(pick(-100000, 100000))
                                          : static_cast<float>(pick(-200, 1200)) / 10.0f;
    Peel peel{.form = static_cast<Form>(pick(0, 2)),
              .regionWidth = static_cast<int16_t>(width),
              .regionHeight = static_cast<int16_t>(height),
              .percent = percent,
              .wrapAngle = percent + static_cast<float>(pick(60, 90)),
              .corner = static_cast<int16_t>(pick(1, 4)),
              .surface = static_cast<int16_t>(pick(0, 1)),
              .foldAngle = static_cast<int16_t>(pick(0, 1) ? 60 : 70),
              .darkening = pick(0, 1) ? 40.0 : 30.0};
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << width << "x" << height
                                    << " form " << static_cast<int>(peel.form) << " percent "
                                    << peel.percent << " corner " << peel.corner);
    backColor = {static_cast<double>(pick(0, 255)), static_cast<double>(pick(0, 255)),
                 static_cast<double>(pick(0, 255))};
    TestFrame dest = before;
    run(peel, sheet, under, dest);
    TestFrame expected = before;
    drawEveryPixel(peel, sheet, under, expected);
    EXPECT_TRUE(framesEqual(dest, expected));
  }
}

// With 2 bytes a pixel and rows without padding, the frame's last pixel ends at the last byte of
// the buffer: however the roll falls, nothing is written past it.
TEST(PeelEngine, TwoBytePixelsEndAtTheFramesLastByte) {
  for (int16_t corner = 1; corner <= 4; ++corner) {
    for (int16_t surface = 0; surface <= 1; ++surface) {
      // Stepping through each whole percent from 1 to 99 moves the roll across the frame, so back,
      // front and under pixels get their chance to fall on the last pixel. Both surfaces are run
      // because they store back pixels through different functions.
      for (int percent = 1; percent < 100; ++percent) {
        SCOPED_TRACE(testing::Message()
                     << "corner " << corner << " surface " << surface << " percent " << percent);
        const TestFrame sheet = randomFrame(16, 9, 1, 2);
        const TestFrame under = randomFrame(16, 9, 2, 2);
        TestFrame dest = randomFrame(16, 9, 3, 2);
        // The test rests on this: 16 pixels of 2 bytes fill the 32-byte row. With padding, a store
        // one byte too long at the last pixel would land inside the buffer and leave the fences
        // whole.
        ASSERT_EQ(dest.stride(), 32);
        run({.regionWidth = 16,
             .regionHeight = 9,
             .percent = static_cast<float>(percent),
             .wrapAngle = static_cast<float>(percent + 70),
             .corner = corner,
             .surface = surface},
            sheet, under, dest);
        EXPECT_TRUE(dest.fencesIntact());
      }
    }
  }
}

TEST(PeelEngine, CornersAndPixelSizesItDoesNotDrawLeaveTheFrame) {
  const TestFrame sheet = randomFrame(9, 6, 1);
  const TestFrame under = randomFrame(9, 6, 2);
  const TestFrame before = randomFrame(9, 6, 3);
  for (const int16_t corner : {0, 5, -1}) {
    TestFrame dest = before;
    run({.regionWidth = 9, .regionHeight = 6, .percent = 40, .wrapAngle = 110, .corner = corner},
        sheet, under, dest);
    EXPECT_EQ(dest.bytes(), before.bytes()) << "corner " << corner;
  }
  // Calls the engine directly because run takes the pixel size from dest and could not pass one
  // that differs from the frame's. The result is not checked here, only that the 3-byte frame
  // keeps its bytes.
  for (const int16_t bytesPerPixel : {0, 1, 4}) {
    TestFrame dest = before;
    PeelEngine(sheet.bits(), under.bits(), dest.bits(), 9, 6, 0, 0, bytesPerPixel, 1, 40.0f, 110.0f,
               1, dest.stride(), 40.0);
    EXPECT_EQ(dest.bytes(), before.bytes()) << "bytes per pixel " << bytesPerPixel;
  }
  // An empty or negative size must draw nothing, yet run still expects the call to return 1.
  for (const auto& [width, height] : {std::pair{0, 6}, {9, 0}, {-3, 6}}) {
    TestFrame dest = before;
    run({.regionWidth = static_cast<int16_t>(width),
         .regionHeight = static_cast<int16_t>(height),
         .percent = 40,
         .wrapAngle = 110},
        sheet, under, dest);
    EXPECT_EQ(dest.bytes(), before.bytes()) << width << "x" << height;
  }
}

TEST(PeelEngine, WholeFrameFormTakesTheFramesOwnStride) {
  // 7 pixels of 2 bytes: rows of 16 bytes, the last two padding.
  const TestFrame sheet = rampFrame(7, 5, 2);
  const TestFrame under = solidFrame(7, 5, 0x00FF00, 2);
  const TestFrame before = solidFrame(7, 5, 0xFF00FF, 2);
  TestFrame dest = before;
  ASSERT_EQ(dest.stride(), RowStride(7, 2));
  // The pixels take 14 bytes, so an engine that used width times pixel size as its stride would
  // drift two bytes further off with each row. The picture equals the 3-byte whole-frame case in
  // kPictures, since the geometry does not depend on the pixel size.
  ASSERT_EQ(dest.stride(), 16);
  run({.form = Form::WholeFrame,
       .regionWidth = 7,
       .regionHeight = 5,
       .percent = 30,
       .wrapAngle = 100},
      sheet, under, dest);
  const std::vector<std::string> expected = {"..suuuu", "...fuuu", "....buu", ".....fu", ".....fu"};
  EXPECT_EQ(lookPicture(dest, before, sheet, under), expected);
}

INSTANTIATE_TEST_SUITE_P(BytesPerPixel, PeelEngineFrames, testing::Values(3, 2),
                         [](const testing::TestParamInfo<int32_t>& param) {
                           // Gives test names ending in 3Bytes and 2Bytes. GoogleTest accepts only
                           // letters, digits and underscores here, and each name must be unique
                           // within the suite.
                           return std::to_string(param.param) + "Bytes";
                         });

}  // namespace
