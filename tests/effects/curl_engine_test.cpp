// The curl engine: the cylinder, the class and source line of every line, the shades, the four
// modes on real pixels, and the edges of its input.
#include "curl_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "back_color.h"
#include "test_frames.h"

namespace {

using enum CurlLineClass;

struct LineExpectation {
  CurlLineClass lineClass;
  int32_t source;
};

// Lines from `first` to `last` that show their own line of the sheet or the under image.
void appendOwnLines(std::vector<LineExpectation>& lines, CurlLineClass lineClass, int32_t first,
                    int32_t last) {
  for (int32_t u = first; u <= last; ++u) lines.push_back({lineClass, u});
}

// L = 40, radius factor 0.505, percent 35: R = 40 / 3.141596 * 0.505 = 6.42985..., X0 =
// (-39 - R) * 0.35 + 39 = 23.09955...
std::vector<LineExpectation> firstExampleLines() {
  std::vector<LineExpectation> lines;
  appendOwnLines(lines, FlatSheet, 0, 23);
  appendOwnLines(lines, InnerFace, 24, 27);
  lines.push_back({OuterSurface, 37});
  lines.push_back({OuterSurface, 35});
  appendOwnLines(lines, Under, 30, 39);
  return lines;
}

// L = 40, radius factor 0.305, percent 50: R = 3.88337..., X0 = 17.55831...
std::vector<LineExpectation> secondExampleLines() {
  std::vector<LineExpectation> lines;
  appendOwnLines(lines, FlatSheet, 0, 13);
  for (int32_t source : {34, 32, 31, 30, 29, 28, 27, 25}) lines.push_back({OuterSurface, source});
  appendOwnLines(lines, Under, 22, 39);
  return lines;
}

struct WorkedExample {
  const char* name;
  double radiusFactor;
  float percent;
  double radius;
  double contact;
  std::vector<LineExpectation> lines;
};

std::vector<WorkedExample> workedExamples() {
  return {{"factor 0.505 at 35 %", 0.505, 35.0f, 6.429852851862557, 23.099551501848104,
           firstExampleLines()},
          {"factor 0.305 at 50 %", 0.305, 50.0f, 3.8833764748872865, 17.558311762556357,
           secondExampleLines()}};
}

TEST(CurlGeometry, WorkedExamplesLineByLine) {
  for (const WorkedExample& example : workedExamples()) {
    SCOPED_TRACE(example.name);
    const CurlCylinder cylinder = CurlCylinderAt(40, example.percent, example.radiusFactor);
    EXPECT_NEAR(cylinder.radius, example.radius, 1e-12);
    EXPECT_NEAR(cylinder.contact, example.contact, 1e-12);
    ASSERT_EQ(example.lines.size(), 40u);
    for (int32_t u = 0; u < 40; ++u) {
      SCOPED_TRACE(u);
      const CurlLine line = CurlLineAt(cylinder, u);
      EXPECT_EQ(line.lineClass, example.lines[u].lineClass);
      EXPECT_EQ(line.source, example.lines[u].source);
    }
  }
}

// The shades of the outer lines: t = (u - X0) / R, d = trunc(30 |t|), f = 1 - |t|.
TEST(CurlGeometry, WorkedExampleShades) {
  struct Shade {
    double radiusFactor;
    float percent;
    int32_t line;
    double t;
    int32_t darkening;
    double share;
  };
  const Shade shades[] = {
      {0.505, 35.0f, 28, 0.762140, 22, 0.237860},  {0.505, 35.0f, 29, 0.917665, 27, 0.082335},
      {0.305, 50.0f, 14, -0.916293, 27, 0.083707}, {0.305, 50.0f, 15, -0.658785, 19, 0.341215},
      {0.305, 50.0f, 16, -0.401278, 12, 0.598722}, {0.305, 50.0f, 17, -0.143770, 4, 0.856230},
      {0.305, 50.0f, 18, 0.113738, 3, 0.886262},   {0.305, 50.0f, 19, 0.371246, 11, 0.628754},
      {0.305, 50.0f, 20, 0.628754, 18, 0.371246},  {0.305, 50.0f, 21, 0.886262, 26, 0.113738},
  };
  for (const Shade& shade : shades) {
    SCOPED_TRACE(testing::Message() << shade.radiusFactor << " line " << shade.line);
    const CurlLine line =
        CurlLineAt(CurlCylinderAt(40, shade.percent, shade.radiusFactor), shade.line);
    ASSERT_EQ(line.lineClass, OuterSurface);
    EXPECT_NEAR(line.t, shade.t, 1e-6);
    EXPECT_EQ(FilmDarkening(line.t), shade.darkening);
    EXPECT_NEAR(BackShare(line.t), shade.share, 1e-6);
  }
}

TEST(CurlGeometry, ShadesAtTheTopAndTheSilhouette) {
  EXPECT_EQ(FilmDarkening(0.0), 0);
  EXPECT_EQ(BackShare(0.0), 1.0);
  EXPECT_EQ(FilmDarkening(1.0), 30);
  EXPECT_EQ(FilmDarkening(-1.0), 30);
  EXPECT_EQ(BackShare(1.0), 0.0);
  EXPECT_EQ(BackShare(-1.0), 0.0);
  EXPECT_EQ(FilmDarkening(-0.5), 15);
  EXPECT_EQ(BackShare(-0.25), 0.75);
}

std::vector<CurlLineClass> classesAt(int32_t lines, float percent, double radiusFactor) {
  const CurlCylinder cylinder = CurlCylinderAt(lines, percent, radiusFactor);
  std::vector<CurlLineClass> classes;
  for (int32_t u = 0; u < lines; ++u) classes.push_back(CurlLineAt(cylinder, u).lineClass);
  return classes;
}

TEST(CurlGeometry, PercentAtAndBeyondTheEnds) {
  for (double factor : {0.205, 0.305, 0.405, 0.445, 0.505}) {
    SCOPED_TRACE(factor);
    // At 0 % the cylinder sits on the last line: only that line is an inner face, of itself.
    std::vector<CurlLineClass> expected(40, FlatSheet);
    expected[39] = InnerFace;
    EXPECT_EQ(classesAt(40, 0.0f, factor), expected);
    EXPECT_EQ(CurlLineAt(CurlCylinderAt(40, 0.0f, factor), 39).source, 39);
    EXPECT_EQ(classesAt(40, -0.5f, factor), std::vector<CurlLineClass>(40, FlatSheet));
    EXPECT_EQ(classesAt(40, 100.5f, factor), std::vector<CurlLineClass>(40, Under));
    // At 100 % the cylinder's far side touches line 0: every other line shows the under image,
    // line 0 the under image or a one-line outer surface at the silhouette.
    const CurlCylinder end = CurlCylinderAt(40, 100.0f, factor);
    for (int32_t u = 1; u < 40; ++u) EXPECT_EQ(CurlLineAt(end, u).lineClass, Under) << u;
    const CurlLine first = CurlLineAt(end, 0);
    EXPECT_TRUE(first.lineClass == Under ||
                (first.lineClass == OuterSurface && first.source >= 0 && first.source < 40));
  }
}

// One line rolls onto itself: an inner face from 0 to 100 %, the sheet below, the under image
// above.
TEST(CurlGeometry, OneLineRegion) {
  for (float percent : {0.0f, 10.0f, 50.0f, 99.0f, 100.0f}) {
    SCOPED_TRACE(percent);
    const CurlLine line = CurlLineAt(CurlCylinderAt(1, percent, 0.505), 0);
    EXPECT_EQ(line.lineClass, InnerFace);
    EXPECT_EQ(line.source, 0);
  }
  EXPECT_EQ(CurlLineAt(CurlCylinderAt(1, -1.0f, 0.505), 0).lineClass, FlatSheet);
  EXPECT_EQ(CurlLineAt(CurlCylinderAt(1, 101.0f, 0.505), 0).lineClass, Under);
}

// While less than a quarter turn is rolled up (L - 1 - X0 < pi/2 R) no line is an outer
// surface: below X0 the flat sheet, from X0 on inner faces or the under image.
TEST(CurlGeometry, EarlyRollHasNoOuterSurface) {
  for (float percent : {1.0f, 3.0f, 5.0f, 8.0f}) {
    SCOPED_TRACE(percent);
    const CurlCylinder cylinder = CurlCylinderAt(40, percent, 0.505);
    ASSERT_LT(39 - cylinder.contact, 1.570798 * cylinder.radius);
    for (int32_t u = 0; u < 40; ++u) {
      const CurlLineClass lineClass = CurlLineAt(cylinder, u).lineClass;
      if (u < cylinder.contact) {
        EXPECT_EQ(lineClass, FlatSheet) << u;
      } else {
        EXPECT_TRUE(lineClass == InnerFace || lineClass == Under) << u;
      }
    }
  }
}

// Percentages no roll reaches, and radius factors no module passes, still take every source
// line from inside the region.
TEST(CurlGeometry, SourceLinesStayInsideTheRegion) {
  const float percents[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            1e30f,
                            -32768.0f,
                            99999.0f};
  for (double factor : {0.305, 0.0, -0.505, 1e-300, 1e300}) {
    for (float percent : percents) {
      for (int32_t lines : {1, 2, 40}) {
        SCOPED_TRACE(testing::Message() << factor << " " << percent << " " << lines);
        const CurlCylinder cylinder = CurlCylinderAt(lines, percent, factor);
        for (int32_t u = 0; u < lines; ++u) {
          const CurlLine line = CurlLineAt(cylinder, u);
          EXPECT_GE(line.source, 0);
          EXPECT_LT(line.source, lines);
        }
      }
    }
  }
}

// The region's pictures: the sheet pixel of column x, row y has the bytes {100 + the line's
// position (its column in modes 1 and 2, its row in 3 and 4), 20 + 50 * the position across the
// line, 4}; the under pixel {200 + the line's position, 5 + the position across, 250}.
constexpr int32_t kRegionX = 2;
constexpr int32_t kRegionY = 3;

struct Region {
  int32_t width;
  int32_t height;
  bool columns() const { return width == 40; }
};

// A 40-line region of 3 pixels across, inside a frame with 2 columns and 3 rows around it.
Region regionFor(int16_t mode) {
  return mode <= 2 ? Region{40, 3} : Region{3, 40};
}

TestFrame regionPicture(int16_t mode, bool sheet) {
  const Region region = regionFor(mode);
  TestFrame frame(region.width + 4, region.height + 6);
  frame.fill(0x77);
  for (int32_t y = 0; y < region.height; ++y) {
    for (int32_t x = 0; x < region.width; ++x) {
      const int32_t line = region.columns() ? x : y;
      const int32_t across = region.columns() ? y : x;
      uint8_t* pixel = frame.pixel(kRegionX + x, kRegionY + y);
      pixel[0] = static_cast<uint8_t>((sheet ? 100 : 200) + line);
      pixel[1] = static_cast<uint8_t>(sheet ? 20 + 50 * across : 5 + across);
      pixel[2] = sheet ? 4 : 250;
    }
  }
  return frame;
}

// The column or row of the region that line u of a mode is.
int32_t positionOf(int16_t mode, int32_t u) {
  return mode == 1 || mode == 4 ? u : 39 - u;
}

uint8_t darker(int32_t value, int32_t amount) {
  return static_cast<uint8_t>(value > amount ? value - amount : 0);
}

TestFrame render(int16_t mode, int16_t surface, float percent, double factor) {
  const Region region = regionFor(mode);
  const TestFrame sheet = regionPicture(mode, true);
  const TestFrame under = regionPicture(mode, false);
  TestFrame dest(sheet.width(), sheet.height());
  dest.fill(0xEE);
  EXPECT_EQ(CurlEngine(sheet.bits(), under.bits(), dest.bits(), static_cast<int16_t>(region.width),
                       static_cast<int16_t>(region.height), kRegionX, kRegionY, 3, surface, percent,
                       mode, factor, dest.stride()),
            1);
  EXPECT_TRUE(dest.fencesIntact());
  return dest;
}

// Every pixel of the region as the hand-worked line table gives it, and every pixel around the
// region as the destination held it.
void expectRegionFollows(const TestFrame& dest, int16_t mode, int16_t surface,
                         const std::vector<LineExpectation>& lines, double factor, float percent) {
  const Region region = regionFor(mode);
  const CurlCylinder cylinder = CurlCylinderAt(40, percent, factor);
  for (int32_t y = 0; y < dest.height(); ++y) {
    for (int32_t x = 0; x < dest.width(); ++x) {
      const uint8_t* pixel = dest.pixel(x, y);
      const bool inside = x >= kRegionX && x < kRegionX + region.width && y >= kRegionY &&
                          y < kRegionY + region.height;
      if (!inside) {
        ASSERT_EQ(pixel[0], 0xEE) << x << "," << y;
        continue;
      }
      const int32_t position = region.columns() ? x - kRegionX : y - kRegionY;
      const int32_t across = region.columns() ? y - kRegionY : x - kRegionX;
      const int32_t u = positionOf(mode, position);
      const LineExpectation& line = lines[u];
      const int32_t source = positionOf(mode, line.source);
      const int32_t sheet[3] = {100 + source, 20 + 50 * across, 4};
      int32_t expected[3];
      switch (line.lineClass) {
        case FlatSheet:
          for (int b = 0; b < 3; ++b) expected[b] = sheet[b];
          break;
        case Under:
          expected[0] = 200 + source;
          expected[1] = 5 + across;
          expected[2] = 250;
          break;
        case InnerFace:
          for (int b = 0; b < 3; ++b) expected[b] = darker(sheet[b], 4);
          break;
        case OuterSurface: {
          const double t = CurlLineAt(cylinder, u).t;
          if (surface != 0) {
            for (int b = 0; b < 3; ++b) expected[b] = darker(sheet[b], FilmDarkening(t));
          } else {
            expected[0] = static_cast<int32_t>(BackShare(t) * backColor.blue);
            expected[1] = static_cast<int32_t>(BackShare(t) * backColor.green);
            expected[2] = static_cast<int32_t>(BackShare(t) * backColor.red);
          }
          break;
        }
      }
      for (int b = 0; b < 3; ++b) {
        ASSERT_EQ(pixel[b], expected[b])
            << "line " << u << " pixel " << x << "," << y << " byte " << b;
      }
    }
  }
}

TEST(CurlEngine, WorkedExamplesInEveryModeAndSurface) {
  backColor = {200.0, 100.0, 50.0};
  for (const WorkedExample& example : workedExamples()) {
    for (int16_t mode = 1; mode <= 4; ++mode) {
      for (int16_t surface : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << example.name << " mode " << mode << " surface " << surface);
        const TestFrame dest = render(mode, surface, example.percent, example.radiusFactor);
        expectRegionFollows(dest, mode, surface, example.lines, example.radiusFactor,
                            example.percent);
      }
    }
  }
}

// A few pixels of the first example written out: line 28 is the outer surface from line 37
// (d = 22, f = 0.23786), line 24 the inner face of itself, line 39 the under image.
TEST(CurlEngine, FirstExamplePixels) {
  backColor = {200.0, 100.0, 50.0};
  const TestFrame film = render(1, 1, 35.0f, 0.505);
  const uint8_t* outer = film.pixel(kRegionX + 28, kRegionY + 1);
  EXPECT_EQ(outer[0], 137 - 22);
  EXPECT_EQ(outer[1], 70 - 22);
  EXPECT_EQ(outer[2], 0);  // 4 is below the darkening: 0, not a wrap
  const uint8_t* dimmedFirst = film.pixel(kRegionX + 28, kRegionY);
  EXPECT_EQ(dimmedFirst[1], 0);  // 20 - 22 stops at 0
  const uint8_t* inner = film.pixel(kRegionX + 24, kRegionY + 2);
  EXPECT_EQ(inner[0], 124 - 4);
  EXPECT_EQ(inner[1], 120 - 4);
  EXPECT_EQ(inner[2], 0);  // 4 at the darkening amount becomes 0
  const uint8_t* under = film.pixel(kRegionX + 39, kRegionY);
  EXPECT_EQ(under[0], 239);
  EXPECT_EQ(under[2], 250);

  // The roll paints line 28 with f = 0.23786 of backColor: blue trunc(11.89), green
  // trunc(23.79), red trunc(47.57); line 29 with f = 0.08234: 4, 8, 16.
  const TestFrame roll = render(1, 0, 35.0f, 0.505);
  const uint8_t* back = roll.pixel(kRegionX + 28, kRegionY + 2);
  EXPECT_EQ(back[0], 11);
  EXPECT_EQ(back[1], 23);
  EXPECT_EQ(back[2], 47);
  const uint8_t* edge = roll.pixel(kRegionX + 29, kRegionY);
  EXPECT_EQ(edge[0], 4);
  EXPECT_EQ(edge[1], 8);
  EXPECT_EQ(edge[2], 16);
}

TEST(CurlEngine, ModesOutsideOneToFourAndEmptyRegionsDrawNothing) {
  const TestFrame sheet = randomFrame(9, 7, 1);
  const TestFrame under = randomFrame(9, 7, 2);
  struct Call {
    const char* name;
    int16_t width, height, mode, bytesPerPixel;
  };
  const Call calls[] = {{"mode 0", 5, 4, 0, 3},         {"mode 5", 5, 4, 5, 3},
                        {"mode -1", 5, 4, -1, 3},       {"width 0", 0, 4, 1, 3},
                        {"height 0", 5, 0, 3, 3},       {"negative width", -3, 4, 2, 3},
                        {"2 bytes a pixel", 5, 4, 1, 2}};
  for (const Call& call : calls) {
    SCOPED_TRACE(call.name);
    TestFrame dest = randomFrame(9, 7, 3);
    const std::vector<uint8_t> before = dest.bytes();
    EXPECT_EQ(CurlEngine(sheet.bits(), under.bits(), dest.bits(), call.width, call.height, 1, 1,
                         call.bytesPerPixel, 1, 40.0f, call.mode, 0.305, dest.stride()),
              1);
    EXPECT_EQ(dest.bytes(), before);
  }
  TestFrame dest = randomFrame(9, 7, 3);
  const std::vector<uint8_t> before = dest.bytes();
  EXPECT_EQ(CurlEngine(sheet.bits(), under.bits(), dest.bits(), 9, 7, 3, 1, 40.0f, 0), 1);
  EXPECT_EQ(dest.bytes(), before);
}

// A frame turned so that its columns (or rows) run the other way.
TestFrame mirrored(const TestFrame& frame, bool columns) {
  TestFrame result(frame.width(), frame.height());
  for (int32_t y = 0; y < frame.height(); ++y) {
    for (int32_t x = 0; x < frame.width(); ++x) {
      const int32_t fromX = columns ? frame.width() - 1 - x : x;
      const int32_t fromY = columns ? y : frame.height() - 1 - y;
      for (int b = 0; b < 3; ++b) result.pixel(x, y)[b] = frame.pixel(fromX, fromY)[b];
    }
  }
  return result;
}

// Mode 2 is mode 1 on the column-mirrored region, mirrored back; mode 3 is mode 4 on the
// row-mirrored region.
TEST(CurlEngine, MirroredModes) {
  backColor = {10.0, 140.0, 250.0};
  const TestFrame sheet = randomFrame(23, 13, 4);
  const TestFrame under = randomFrame(23, 13, 5);
  struct Pair {
    int16_t mode, mirrorMode;
    bool columns;
  };
  for (const Pair pair : {Pair{2, 1, true}, Pair{3, 4, false}}) {
    for (float percent : {0.0f, 12.5f, 35.0f, 61.0f, 100.0f}) {
      for (int16_t surface : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << pair.mode << " at " << percent << " surface " << surface);
        TestFrame direct(23, 13);
        CurlEngine(sheet.bits(), under.bits(), direct.bits(), 23, 13, 3, surface, percent,
                   pair.mode);
        const TestFrame mirrorSheet = mirrored(sheet, pair.columns);
        const TestFrame mirrorUnder = mirrored(under, pair.columns);
        TestFrame viaMirror(23, 13);
        CurlEngine(mirrorSheet.bits(), mirrorUnder.bits(), viaMirror.bits(), 23, 13, 3, surface,
                   percent, pair.mirrorMode);
        EXPECT_TRUE(framesEqual(direct, mirrored(viaMirror, pair.columns)));
      }
    }
  }
}

TestFrame transposed(const TestFrame& frame) {
  TestFrame result(frame.height(), frame.width());
  for (int32_t y = 0; y < frame.height(); ++y) {
    for (int32_t x = 0; x < frame.width(); ++x) {
      for (int b = 0; b < 3; ++b) result.pixel(y, x)[b] = frame.pixel(x, y)[b];
    }
  }
  return result;
}

// A column mode is the row mode of the transposed region (mode 1 of mode 4, mode 2 of mode 3):
// the column lines, walked row by row, and the row lines, written line by line, give one
// picture, also over more lines than the engine classifies at once.
TEST(CurlEngine, ColumnModesAreTheTransposedRowModes) {
  backColor = {33.0, 166.0, 250.0};
  for (const int32_t lines : {1, 2, 37, 1100, 2500}) {
    const TestFrame sheet = randomFrame(lines, 3, 10);
    const TestFrame under = randomFrame(lines, 3, 11);
    const TestFrame sheetT = transposed(sheet);
    const TestFrame underT = transposed(under);
    for (const int16_t mode : {1, 2}) {
      for (float percent : {-1.0f, 0.0f, 17.0f, 50.0f, 83.0f, 100.0f, 101.0f}) {
        for (int16_t surface : {0, 1}) {
          SCOPED_TRACE(testing::Message() << lines << " lines, mode " << mode << " at " << percent
                                          << " surface " << surface);
          TestFrame columns(lines, 3), rows(3, lines);
          CurlEngine(sheet.bits(), under.bits(), columns.bits(), static_cast<int16_t>(lines), 3, 0,
                     0, 3, surface, percent, mode, 0.505, columns.stride());
          CurlEngine(sheetT.bits(), underT.bits(), rows.bits(), 3, static_cast<int16_t>(lines), 0,
                     0, 3, surface, percent, mode == 1 ? 4 : 3, 0.505, rows.stride());
          EXPECT_TRUE(framesEqual(transposed(columns), rows));
          EXPECT_TRUE(columns.fencesIntact());
          EXPECT_TRUE(rows.fencesIntact());
        }
      }
    }
  }
}

// The whole-frame form is the region form over the frame with 0.205 for the column modes and
// 0.305 for the row modes; the stride is the frame's own (odd width: padded rows).
TEST(CurlEngine, WholeFrameFormIsTheRegionFormOverTheFrame) {
  const TestFrame sheet = randomFrame(21, 11, 6);
  const TestFrame under = randomFrame(21, 11, 7);
  for (int16_t mode = 1; mode <= 4; ++mode) {
    for (float percent : {-3.0f, 0.0f, 27.0f, 50.0f, 88.0f, 100.0f, 130.0f}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << percent);
      const double factor = mode <= 2 ? 0.205 : 0.305;
      TestFrame whole(21, 11), region(21, 11);
      CurlEngine(sheet.bits(), under.bits(), whole.bits(), 21, 11, 3, 1, percent, mode);
      CurlEngine(sheet.bits(), under.bits(), region.bits(), 21, 11, 0, 0, 3, 1, percent, mode,
                 factor, 64);
      EXPECT_TRUE(framesEqual(whole, region));
      EXPECT_TRUE(whole.fencesIntact());
    }
  }
}

// Every source line of line u lies at u or beyond, and lines are written from u = 0 on: drawn
// into the sheet itself, the frame comes out as drawn into a frame of its own.
TEST(CurlEngine, DrawingOverTheSheetItself) {
  backColor = {90.0, 45.0, 180.0};
  const TestFrame under = randomFrame(17, 15, 8);
  for (int16_t mode = 1; mode <= 4; ++mode) {
    for (float percent : {20.0f, 45.0f, 70.0f, 95.0f}) {
      for (int16_t surface : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << percent);
        TestFrame sheet = randomFrame(17, 15, 9);
        TestFrame separate(17, 15);
        CurlEngine(sheet.bits(), under.bits(), separate.bits(), 17, 15, 3, surface, percent, mode);
        CurlEngine(sheet.bits(), under.bits(), sheet.bits(), 17, 15, 3, surface, percent, mode);
        EXPECT_TRUE(framesEqual(sheet, separate));
      }
    }
  }
}

// The picture pixel by pixel, straight from the line table: for each line its class, source line
// and shade, and for each pixel of the line the pixel at the same place of the source line.
struct Call {
  int16_t x, y, width, height;
  int16_t mode, surface;
  float percent;
  double factor;
};

TestFrame referencePicture(const TestFrame& sheet, const TestFrame& under, const TestFrame& before,
                           const Call& call) {
  TestFrame result = before;
  const bool columns = call.mode <= 2;
  const int32_t lines = columns ? call.width : call.height;
  const int32_t across = columns ? call.height : call.width;
  const auto position = [&](int32_t u) {
    return call.mode == 1 || call.mode == 4 ? u : lines - 1 - u;
  };
  const auto pixelAt = [&](auto& frame, int32_t line, int32_t k) {
    return columns ? frame.pixel(call.x + position(line), call.y + k)
                   : frame.pixel(call.x + k, call.y + position(line));
  };
  const CurlCylinder cylinder = CurlCylinderAt(lines, call.percent, call.factor);
  for (int32_t u = 0; u < lines; ++u) {
    const CurlLine line = CurlLineAt(cylinder, u);
    for (int32_t k = 0; k < across; ++k) {
      uint8_t* out = pixelAt(result, u, k);
      const uint8_t* from = pixelAt(line.lineClass == Under ? under : sheet, line.source, k);
      const double share = BackShare(line.t);
      const int32_t painted[3] = {static_cast<int32_t>(share * backColor.blue),
                                  static_cast<int32_t>(share * backColor.green),
                                  static_cast<int32_t>(share * backColor.red)};
      for (int b = 0; b < 3; ++b) {
        switch (line.lineClass) {
          case FlatSheet:
          case Under:
            out[b] = from[b];
            break;
          case InnerFace:
            out[b] = darker(from[b], 4);
            break;
          case OuterSurface:
            out[b] = call.surface != 0 ? darker(from[b], FilmDarkening(line.t))
                                       : static_cast<uint8_t>(painted[b]);
            break;
        }
      }
    }
  }
  return result;
}

// The call drawn into a frame of its own and into the sheet itself, against the reference.
void expectReferencePicture(int32_t frameWidth, int32_t frameHeight, const Call& call,
                            uint32_t seed) {
  SCOPED_TRACE(testing::Message() << "frame " << frameWidth << "x" << frameHeight << ", region "
                                  << call.width << "x" << call.height << " at " << call.x << ","
                                  << call.y << ", mode " << call.mode << ", surface "
                                  << call.surface << ", factor " << call.factor << ", percent "
                                  << call.percent);
  const TestFrame sheet = randomFrame(frameWidth, frameHeight, seed);
  const TestFrame under = randomFrame(frameWidth, frameHeight, seed + 1);
  TestFrame dest = randomFrame(frameWidth, frameHeight, seed + 2);
  const TestFrame expected = referencePicture(sheet, under, dest, call);
  EXPECT_EQ(
      CurlEngine(sheet.bits(), under.bits(), dest.bits(), call.width, call.height, call.x, call.y,
                 3, call.surface, call.percent, call.mode, call.factor, dest.stride()),
      1);
  EXPECT_TRUE(framesEqual(dest, expected));
  EXPECT_EQ(dest.bytes(), expected.bytes());
  EXPECT_TRUE(dest.fencesIntact());

  TestFrame overItself = sheet;
  CurlEngine(overItself.bits(), under.bits(), overItself.bits(), call.width, call.height, call.x,
             call.y, 3, call.surface, call.percent, call.mode, call.factor, overItself.stride());
  EXPECT_TRUE(framesEqual(overItself, referencePicture(sheet, under, sheet, call)));
}

// Random regions of random frames, odd sizes and single lines among them, in all four modes and
// both surfaces, at the plug-ins' radius factors; the wide regions have more lines than the
// engine classifies at once.
TEST(CurlEngine, EveryPixelFollowsTheLineTable) {
  backColor = {37.0, 201.0, 148.0};
  std::mt19937 random(20240611);
  const auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  const double factors[] = {0.205, 0.305, 0.405, 0.445, 0.505};
  const float percents[] = {-2.0f, 0.0f, 100.0f, 104.0f};
  for (int32_t trial = 0; trial < 240; ++trial) {
    const bool wide = trial % 40 == 0;
    const int32_t frameWidth = wide ? pick(1030, 2200) : pick(1, 57);
    const int32_t frameHeight = wide ? pick(1, 4) : pick(1, 41);
    Call call{};
    call.width = static_cast<int16_t>(pick(wide ? 1025 : 1, frameWidth));
    call.height = static_cast<int16_t>(pick(1, frameHeight));
    call.x = static_cast<int16_t>(pick(0, frameWidth - call.width));
    call.y = static_cast<int16_t>(pick(0, frameHeight - call.height));
    call.mode = static_cast<int16_t>(wide ? pick(1, 2) : pick(1, 4));
    call.surface = static_cast<int16_t>(pick(0, 1));
    call.factor = factors[pick(0, 4)];
    call.percent = trial % 5 == 4 ? percents[pick(0, 3)]
                                  : std::uniform_real_distribution<float>(0.0f, 100.0f)(random);
    expectReferencePicture(frameWidth, frameHeight, call, 3 * trial + 100);
  }
}

// A 40-line region through the whole roll in small steps: every mix of flat sheet, inner face,
// outer surface and under lines a band of that size has. At the percents of the second list,
// with the factor 0.505, an inner face shows another line of the band, itself an inner face from
// further on (at 20.7: line 35 shows line 36, which shows line 39), so that drawn into the sheet
// itself, a band written in the wrong order shows line 39 darkened twice on line 35.
TEST(CurlEngine, EveryStepOfTheRollFollowsTheLineTable) {
  backColor = {250.0, 3.0, 77.0};
  std::vector<float> percents;
  for (int32_t step = 0; step <= 500; step += 3)
    percents.push_back(static_cast<float>(step) * 0.2f);
  for (float percent : {20.7f, 22.9f, 25.1f, 27.3f, 29.5f}) percents.push_back(percent);
  for (int16_t mode = 1; mode <= 4; ++mode) {
    for (int16_t surface : {0, 1}) {
      for (const double factor : {0.305, 0.505}) {
        for (const float percent : percents) {
          const bool columns = mode <= 2;
          const Call call{1,
                          2,
                          static_cast<int16_t>(columns ? 40 : 3),
                          static_cast<int16_t>(columns ? 3 : 40),
                          mode,
                          surface,
                          percent,
                          factor};
          expectReferencePicture(columns ? 43 : 5, columns ? 6 : 43, call,
                                 static_cast<uint32_t>(percent * 10.0f));
        }
      }
    }
  }
}

// Frames of exactly the region's bytes (no row padding, nothing behind the last pixel): the
// sanitizer build fails where a pixel is read or written past them, as at percent 0, where the
// last line darkens its own pixels.
TEST(CurlEngine, ReadsAndWritesNothingPastTheRegion) {
  constexpr int16_t kWidth = 12;
  constexpr int16_t kHeight = 5;
  constexpr size_t kBytes = kWidth * 3 * kHeight;
  backColor = {5.0, 6.0, 7.0};
  for (int16_t mode = 1; mode <= 4; ++mode) {
    for (float percent : {0.0f, 30.0f, 99.0f, 100.0f}) {
      for (int16_t surface : {0, 1}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << mode << " at " << percent << " surface " << surface);
        const TestFrame pattern = randomFrame(kWidth, kHeight, 12);
        std::vector<uint8_t> sheet(pattern.bits(), pattern.bits() + kBytes);
        std::vector<uint8_t> under(kBytes, 0x5A);
        std::vector<uint8_t> dest(kBytes, 0);
        CurlEngine(sheet.data(), under.data(), dest.data(), kWidth, kHeight, 0, 0, 3, surface,
                   percent, mode, 0.505, kWidth * 3);
        TestFrame framed(kWidth, kHeight);
        CurlEngine(pattern.bits(), solidFrame(kWidth, kHeight, 0x5A5A5A).bits(), framed.bits(),
                   kWidth, kHeight, 0, 0, 3, surface, percent, mode, 0.505, framed.stride());
        EXPECT_EQ(dest, std::vector<uint8_t>(framed.bits(), framed.bits() + kBytes));
      }
    }
  }
}

}  // namespace
