// The thirteen roll and film modules as a host loads them: their descriptors, and for every
// direction and stage the picture their call lists draw, on solid images A and B.
//
// A region of L lines at a stage percent shows, line by line in its roll order, the entry's sheet
// ('S'), a shaded line ('o', which matches neither image) or the entry's under image ('U'). The
// line patterns below were worked out from the engine's formulas for the sizes used here.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "test_frames.h"

namespace {

using Picture = std::vector<std::string>;

struct Descriptor {
  const char* module;
  const char* name;
  const char* category;
  uint32_t directions, defaultDirection, reverseDirection, optionFlags;
  int32_t reverseStyle;
  int16_t directionGroup;
};

const Descriptor kDescriptors[] = {
    {"curl13", "Split-Roll", "Roll", 0x0F00D800, 0x1000000, 0x1000000, 0x09, 1, 1},
    {"curl14", "Split B-Film", "Film", 0x0F00D800, 0x2000000, 0x2000000, 0x01, 1, 1},
    {"curl6", "Ribbon-Roll", "Roll", 0x00FF0000, 0x40000, 0x80000, 0x08, 0, 1},
    {"curl7", "Ribbon-Film", "Film", 0x00FF0000, 0x80000, 0x40000, 0x00, 0, 1},
    {"curl11", "Split Bar-Roll", "Roll", 0x300003C0, 0x100, 0x100, 0x09, 1, 1},
    {"curl12", "Wrap-Film", "Film", 0x300003C0, 0x200, 0x200, 0x01, 1, 1},
    {"curl2", "Bar-Roll", "Roll", 0x300003C0, 0x100, 0x100, 0x09, 1, 1},
    {"curl3", "Bar-Film", "Film", 0x300003C0, 0x200, 0x200, 0x01, 1, 1},
    {"curl8", "Flap-Roll", "Roll", 0x00002400, 0x400, 0x400, 0x09, 1, 1},
    {"curl9", "Flap C-Film", "Film", 0x00002400, 0x2000, 0x2000, 0x01, 1, 1},
    {"curl4", "Twist-Roll", "Roll", 0x00000003, 0x1, 0x1, 0x09, 1, 2},
    {"curl5", "Twist-Film", "Film", 0x00000003, 0x2, 0x2, 0x01, 1, 2},
    {"curl1", "Side-Film", "Film", 0x0000000F, 0x4, 0x4, 0x01, 1, 0},
};

TEST(CurlModules, Descriptors) {
  for (const Descriptor& expected : kDescriptors) {
    SCOPED_TRACE(expected.module);
    const auto effect = loadModule(expected.module);
    ASSERT_NE(effect, nullptr);
    EffectInfo info;
    std::memset(&info, 0xCC, sizeof info);
    EXPECT_EQ(effect->getEffInfo(&info), 1);
    EXPECT_STREQ(info.name, expected.name);
    EXPECT_STREQ(info.category, expected.category);
    EXPECT_STREQ(info.description, "A moving wipe reveals Vb under Va.");
    // The record is packed: each field is read by value, never bound to a reference.
    EXPECT_EQ(+info.hostHint, 0);
    EXPECT_EQ(+info.directions, expected.directions);
    EXPECT_EQ(+info.defaultDirection, expected.defaultDirection);
    EXPECT_EQ(+info.reverseDirection, expected.reverseDirection);
    EXPECT_EQ(+info.optionFlags, expected.optionFlags);
    EXPECT_EQ(+info.reverseStyleAlt, 0);
    EXPECT_EQ(+info.reverseStyle, expected.reverseStyle);
    EXPECT_EQ(+info.directionGroup, expected.directionGroup);
  }
}

// "20S 7o 45U": 20 lines of the sheet, 7 shaded, 45 of the under image.
std::string runs(const char* text) {
  std::istringstream in(text);
  std::string result, run;
  while (in >> run) result += std::string(std::stoi(run), run.back());
  return result;
}

// Regions of L lines at 60 % (and at 40 %, for the regions rolling back in). A film's outer
// line at the cylinder's top has no darkening and shows the sheet, where a roll paints it.
std::string linePattern(int lines, double factor, int percent, bool film) {
  struct Row {
    int lines;
    double factor;
    int percent;
    const char* film;
    const char* roll;
  };
  const Row rows[] = {
      {40, 0.305, 60, "10S 8o 22U", "10S 8o 22U"},
      {40, 0.305, 40, "19S 7o 14U", "19S 7o 14U"},
      {40, 0.445, 60, "7S 11o 22U", "7S 11o 22U"},
      {40, 0.445, 40, "22S 5o 13U", "22S 5o 13U"},
      {40, 0.405, 60, "8S 10o 22U", "8S 10o 22U"},
      {40, 0.505, 60, "7S 12o 21U", "7S 12o 21U"},
      {80, 0.305, 60, "20S 7o 1S 7o 45U", "20S 15o 45U"},
      {80, 0.205, 60, "24S 10o 46U", "24S 10o 46U"},
  };
  for (const Row& row : rows) {
    if (row.lines == lines && row.factor == factor && row.percent == percent) {
      return runs(film ? row.film : row.roll);
    }
  }
  ADD_FAILURE() << "no pattern for " << lines << " lines, " << factor << ", " << percent << " %";
  return std::string(lines, '?');
}

// Just past 0 % only the last line is shaded (the inner face of itself); just short of 100 %
// only line 0 (the silhouette of the cylinder).
std::string nearStart(int lines) {
  return std::string(lines - 1, 'S') + 'o';
}
std::string nearEnd(int lines) {
  return 'o' + std::string(lines - 1, 'U');
}

struct Rect {
  int x, y, width, height;
};

// Regions by hand: 80 x 80 cuts into 40s under both rules; 21 x 11 by either rule.
enum class Frame { Square80, Odd21x11Exact, Odd21x11Overlapping };

Rect regionRect(Frame frame, const std::string& name) {
  const std::map<std::string, Rect> square = {
      {"Q00", {0, 0, 40, 40}},   {"Q10", {40, 0, 40, 40}},   {"Q01", {0, 40, 40, 40}},
      {"Q11", {40, 40, 40, 40}}, {"left", {0, 0, 40, 80}},   {"right", {40, 0, 40, 80}},
      {"lower", {0, 0, 80, 40}}, {"upper", {0, 40, 80, 40}}, {"whole", {0, 0, 80, 80}}};
  const std::map<std::string, Rect> exact = {
      {"Q00", {0, 0, 10, 5}},   {"Q10", {10, 0, 11, 5}},  {"Q01", {0, 5, 10, 6}},
      {"Q11", {10, 5, 11, 6}},  {"left", {0, 0, 10, 11}}, {"right", {10, 0, 11, 11}},
      {"lower", {0, 0, 21, 5}}, {"upper", {0, 5, 21, 6}}, {"whole", {0, 0, 21, 11}}};
  const std::map<std::string, Rect> overlapping = {
      {"Q00", {0, 0, 11, 6}},   {"Q10", {10, 0, 11, 6}},  {"Q01", {0, 5, 11, 6}},
      {"Q11", {10, 5, 11, 6}},  {"left", {0, 0, 11, 11}}, {"right", {10, 0, 11, 11}},
      {"lower", {0, 0, 21, 6}}, {"upper", {0, 5, 21, 6}}, {"whole", {0, 0, 21, 11}}};
  const auto& table = frame == Frame::Square80        ? square
                      : frame == Frame::Odd21x11Exact ? exact
                                                      : overlapping;
  return table.at(name);
}

int frameWidth(Frame frame) {
  return frame == Frame::Square80 ? 80 : 21;
}
int frameHeight(Frame frame) {
  return frame == Frame::Square80 ? 80 : 11;
}

// One entry of a call list: "Q10 B4" is Q10 in mode 4 with image B over image A at 100 - P.
struct Entry {
  int stage;
  std::string region;
  int mode;
  bool rollsBackIn;
};

std::vector<Entry> parseCalls(const char* calls) {
  std::vector<Entry> entries;
  std::istringstream stages(calls);
  std::string stage;
  for (int number = 1; std::getline(stages, stage, '|'); ++number) {
    std::istringstream items(stage);
    std::string item;
    while (std::getline(items, item, ',')) {
      std::istringstream fields(item);
      std::string region, mode;
      fields >> region >> mode;
      const bool back = mode[0] == 'B';
      entries.push_back({number, region, std::stoi(back ? mode.substr(1) : mode), back});
    }
  }
  return entries;
}

// Paints the region's lines in the mode's order: mode 1 line u is column u, mode 2 column
// width - 1 - u, mode 3 row height - 1 - u, mode 4 row u.
void paintLines(Picture& picture, const Rect& rect, int mode, const std::string& letters) {
  for (int u = 0; u < static_cast<int>(letters.size()); ++u) {
    if (mode <= 2) {
      const int column = rect.x + (mode == 1 ? u : rect.width - 1 - u);
      for (int y = rect.y; y < rect.y + rect.height; ++y) picture[y][column] = letters[u];
    } else {
      const int row = rect.y + (mode == 4 ? u : rect.height - 1 - u);
      for (int x = rect.x; x < rect.x + rect.width; ++x) picture[row][x] = letters[u];
    }
  }
}

void fillRect(Picture& picture, const Rect& rect, char letter) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) picture[y][x] = letter;
  }
}

// The letters of a pattern for an entry: its sheet and under image are the frame's, or the
// other way round for a region rolling back in.
std::string lettersOf(const std::string& pattern, char sheet, char under) {
  std::string letters;
  for (char c : pattern) letters += c == 'S' ? sheet : (c == 'U' ? under : '?');
  return letters;
}

enum class Staging { OnePhase, TwoPhase, FourStage };

struct ModuleSettings {
  const char* module;
  bool film;
  Staging staging;
  Frame oddFrame;  // its size rule, on the odd frame
};

struct DirectionCalls {
  uint32_t bit;
  double columnFactor;  // radius factor of modes 1 and 2
  double rowFactor;     // of modes 3 and 4
  const char* calls;
};

struct Layout {
  const char* name;
  std::vector<ModuleSettings> modules;
  std::vector<DirectionCalls> directions;  // in the test order
};

const std::vector<Layout>& layouts() {
  static const std::vector<Layout> all = {
      {"split",
       {{"curl13", false, Staging::TwoPhase, Frame::Odd21x11Overlapping},
        {"curl14", true, Staging::TwoPhase, Frame::Odd21x11Overlapping}},
       {{0x1000, 0.305, 0.405, "Q01 1, Q10 2 | Q00 1, Q11 2"},
        {0x8000, 0.305, 0.405, "Q01 3, Q10 4 | Q00 4, Q11 3"},
        {0x800, 0.305, 0.405, "Q00 1, Q11 2 | Q01 1, Q10 2"},
        {0x4000, 0.305, 0.405, "Q00 4, Q11 3 | Q01 3, Q10 4"},
        {0x4000000, 0.305, 0.405, "Q00 4, Q01 3 | Q11 3, Q10 4"},
        {0x8000000, 0.305, 0.405, "Q10 4, Q11 3 | Q01 3, Q00 4"},
        {0x2000000, 0.305, 0.405, "Q01 1, Q11 2 | Q10 2, Q00 1"},
        {0x1000000, 0.305, 0.405, "Q00 1, Q10 2 | Q11 2, Q01 1"}}},
      {"ribbon",
       {{"curl6", false, Staging::OnePhase, Frame::Odd21x11Exact},
        {"curl7", true, Staging::OnePhase, Frame::Odd21x11Exact}},
       {{0x80000, 0.305, 0.445, "Q00 B1, Q10 2, Q11 B2, Q01 1"},
        {0x40000, 0.305, 0.445, "Q00 1, Q10 B2, Q11 2, Q01 B1"},
        {0x10000, 0.305, 0.445, "Q00 4, Q10 B4, Q11 3, Q01 B3"},
        {0x20000, 0.305, 0.445, "Q00 B4, Q10 4, Q11 B3, Q01 3"},
        {0x100000, 0.305, 0.445, "Q00 1, Q10 2, Q11 B2, Q01 B1"},
        {0x200000, 0.305, 0.445, "Q00 B1, Q10 B2, Q11 2, Q01 1"},
        {0x800000, 0.305, 0.445, "Q00 B4, Q10 4, Q11 3, Q01 B3"},
        {0x400000, 0.305, 0.445, "Q00 4, Q10 B4, Q11 B3, Q01 3"}}},
      {"bars",
       {{"curl11", false, Staging::TwoPhase, Frame::Odd21x11Overlapping},
        {"curl12", true, Staging::TwoPhase, Frame::Odd21x11Exact},
        {"curl2", false, Staging::OnePhase, Frame::Odd21x11Exact},
        {"curl3", true, Staging::OnePhase, Frame::Odd21x11Exact}},
       {{0x10000000, 0.405, 0.405, "left 1 | right 2"},
        {0x20000000, 0.505, 0.505, "upper 3 | lower 4"},
        {0x40, 0.305, 0.305, "left 4 | right 3"},
        {0x80, 0.305, 0.305, "left 3 | right 4"},
        {0x200, 0.205, 0.205, "upper 1 | lower 2"},
        {0x100, 0.205, 0.205, "upper 2 | lower 1"}}},
      {"flaps",
       {{"curl8", false, Staging::FourStage, Frame::Odd21x11Overlapping},
        {"curl9", true, Staging::FourStage, Frame::Odd21x11Overlapping}},
       {{0x400, 0.305, 0.305, "Q01 1 | Q11 2 | Q10 2 | Q00 1"},
        {0x2000, 0.405, 0.405, "Q01 3 | Q11 3 | Q10 4 | Q00 4"}}},
      {"twist",
       {{"curl4", false, Staging::OnePhase, Frame::Odd21x11Exact},
        {"curl5", true, Staging::OnePhase, Frame::Odd21x11Exact}},
       {{0x2, 0.305, 0.445, "Q00 1, Q10 4, Q11 2, Q01 3"},
        {0x1, 0.305, 0.445, "Q00 4, Q10 2, Q11 3, Q01 1"}}},
      {"side",
       {{"curl1", true, Staging::OnePhase, Frame::Odd21x11Exact}},
       {{0x4, 0.205, 0.305, "whole 1"},
        {0x8, 0.205, 0.305, "whole 2"},
        {0x1, 0.205, 0.305, "whole 3"},
        {0x2, 0.205, 0.305, "whole 4"}}},
  };
  return all;
}

int stageCount(Staging staging) {
  return staging == Staging::OnePhase ? 1 : (staging == Staging::TwoPhase ? 2 : 4);
}

// The frame's progress P at which `stage` runs at 60 %: P itself, 30 and 80 for two phases,
// 15, 40, 65 and 90 for four stages.
int progressForStage(Staging staging, int stage) {
  switch (staging) {
    case Staging::OnePhase:
      return 60;
    case Staging::TwoPhase:
      return 30 + 50 * (stage - 1);
    case Staging::FourStage:
      break;
  }
  return 15 + 25 * (stage - 1);
}

enum class StagePercent { Sixty, NearStart };

// The picture of one stage: earlier stages' regions filled with the under image, then this
// stage's entries drawn in order (every entry in one phase).
Picture expectedPicture(const ModuleSettings& module, const DirectionCalls& direction, int stage,
                        Frame frame, StagePercent percent, char sheet, char under) {
  Picture picture(frameHeight(frame), std::string(frameWidth(frame), sheet));
  const std::vector<Entry> entries = parseCalls(direction.calls);
  for (const Entry& entry : entries) {
    if (module.staging != Staging::OnePhase && entry.stage < stage) {
      fillRect(picture, regionRect(frame, entry.region), under);
    }
  }
  for (const Entry& entry : entries) {
    if (module.staging != Staging::OnePhase && entry.stage != stage) continue;
    const Rect rect = regionRect(frame, entry.region);
    const int lines = entry.mode <= 2 ? rect.width : rect.height;
    const double factor = entry.mode <= 2 ? direction.columnFactor : direction.rowFactor;
    std::string pattern;
    if (percent == StagePercent::NearStart) {
      pattern = entry.rollsBackIn ? nearEnd(lines) : nearStart(lines);
    } else {
      pattern = linePattern(lines, factor, entry.rollsBackIn ? 40 : 60, module.film);
    }
    const std::string letters =
        entry.rollsBackIn ? lettersOf(pattern, under, sheet) : lettersOf(pattern, sheet, under);
    paintLines(picture, rect, entry.mode, letters);
  }
  return picture;
}

// Frame P + 1 of 101 from 0 to 100 is P exactly, in either operand order.
ApplyArgs argsAt(int progress, uint32_t direction) {
  return {
      .frameCount = 101, .frameIndex = static_cast<uint32_t>(progress + 1), .direction = direction};
}

// Just past P: frame 2 of 100001 from P to 100.
ApplyArgs argsJustPast(int progress, uint32_t direction) {
  return {.frameCount = 100001,
          .frameIndex = 2,
          .direction = direction,
          .startPercent = static_cast<int16_t>(progress)};
}

const uint8_t kA[3] = {0x10, 0x20, 0x30};  // kColourA in memory order
const uint8_t kB[3] = {0xC0, 0xB0, 0xA0};

bool darkerBy(const uint8_t* pixel, const uint8_t* colour, int amount) {
  for (int b = 0; b < 3; ++b) {
    if (pixel[b] != (colour[b] > amount ? colour[b] - amount : 0)) return false;
  }
  return true;
}

// Every pixel matching neither image is what the surface makes of it: an inner face (darkened
// by 4), and on the outer surface the film's sheet darkened by up to 30 or the roll's back in
// the colour (pure red here: blue and green 0), which shows where an outer surface is drawn.
void expectShades(const TestFrame& frame, bool film, bool outerSurfaceDrawn) {
  int backPixels = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const uint8_t* pixel = frame.pixel(x, y);
      bool explained = false;
      for (const uint8_t* colour : {kA, kB}) {
        for (int amount = 0; amount <= 30; ++amount) {
          if ((film || amount == 0 || amount == 4) && darkerBy(pixel, colour, amount)) {
            explained = true;
          }
        }
      }
      if (!film && pixel[0] == 0 && pixel[1] == 0) {
        explained = true;
        ++backPixels;
      }
      ASSERT_TRUE(explained) << "pixel " << x << "," << y << ": " << int{pixel[0]} << " "
                             << int{pixel[1]} << " " << int{pixel[2]};
    }
  }
  if (!film && outerSurfaceDrawn) {
    EXPECT_GT(backPixels, 0);
  }
}

class CurlModuleTest : public testing::Test {
 protected:
  Picture render(const char* module, Frame frame, const ApplyArgs& args, bool film,
                 bool outerSurfaceDrawn = true) {
    auto& effect = effects[module];
    if (!effect) effect = loadModule(module);
    const TestFrame a = solidFrame(frameWidth(frame), frameHeight(frame), kColourA);
    const TestFrame b = solidFrame(frameWidth(frame), frameHeight(frame), kColourB);
    TestFrame dest(frameWidth(frame), frameHeight(frame));
    EXPECT_EQ(applyEffect(*effect, dest, a, b, args), APPLY_OK);
    EXPECT_TRUE(dest.fencesIntact());
    expectShades(dest, film, outerSurfaceDrawn);
    return letterPicture(dest, kColourA, kColourB);
  }

  std::map<std::string, std::unique_ptr<LoadedEffect>> effects;
};

TEST_F(CurlModuleTest, EveryDirectionAndStage) {
  for (const Layout& layout : layouts()) {
    for (const ModuleSettings& module : layout.modules) {
      for (const DirectionCalls& direction : layout.directions) {
        for (int stage = 1; stage <= stageCount(module.staging); ++stage) {
          SCOPED_TRACE(testing::Message() << module.module << " direction 0x" << std::hex
                                          << direction.bit << std::dec << " stage " << stage);
          const Picture expected = expectedPicture(module, direction, stage, Frame::Square80,
                                                   StagePercent::Sixty, 'A', 'B');
          const ApplyArgs args = argsAt(progressForStage(module.staging, stage), direction.bit);
          EXPECT_EQ(render(module.module, Frame::Square80, args, module.film), expected);
        }
      }
    }
  }
}

// With every later bit of the test order set as well, the earlier bit still decides.
TEST_F(CurlModuleTest, FirstBitOfTheTestOrderDecides) {
  for (const Layout& layout : layouts()) {
    for (const ModuleSettings& module : layout.modules) {
      uint32_t later = 0;
      for (auto direction = layout.directions.rbegin(); direction != layout.directions.rend();
           ++direction) {
        SCOPED_TRACE(testing::Message() << module.module << " direction 0x" << std::hex
                                        << direction->bit << " with 0x" << later);
        const Picture expected =
            expectedPicture(module, *direction, 1, Frame::Square80, StagePercent::Sixty, 'A', 'B');
        const ApplyArgs args = argsAt(progressForStage(module.staging, 1), direction->bit | later);
        EXPECT_EQ(render(module.module, Frame::Square80, args, module.film), expected);
        later |= direction->bit;
      }
    }
  }
}

// Reversed at 100 - P: image B rolls away from image A as image A would at P (the ribbon
// modules too, which honour reverse without offering it).
TEST_F(CurlModuleTest, ReverseRollsImageBAwayFromImageA) {
  for (const Layout& layout : layouts()) {
    for (const ModuleSettings& module : layout.modules) {
      for (const DirectionCalls& direction : layout.directions) {
        SCOPED_TRACE(testing::Message()
                     << module.module << " direction 0x" << std::hex << direction.bit);
        const Picture expected =
            expectedPicture(module, direction, 1, Frame::Square80, StagePercent::Sixty, 'B', 'A');
        ApplyArgs args = argsAt(100 - progressForStage(module.staging, 1), direction.bit);
        args.options = OPT_REVERSE;
        EXPECT_EQ(render(module.module, Frame::Square80, args, module.film), expected);
      }
    }
  }
}

// On 21 x 11 each module cuts by its size rule; each stage just past its start shows its
// regions' last lines shaded (and the regions rolling back in their first lines), so every
// region's place and extent shows, and where overlapping halves share the middle line the later
// call draws it.
TEST_F(CurlModuleTest, OddSizesFollowEachModulesSizeRule) {
  for (const Layout& layout : layouts()) {
    for (const ModuleSettings& module : layout.modules) {
      for (const DirectionCalls& direction : layout.directions) {
        for (int stage = 1; stage <= stageCount(module.staging); ++stage) {
          SCOPED_TRACE(testing::Message() << module.module << " direction 0x" << std::hex
                                          << direction.bit << std::dec << " stage " << stage);
          const Picture expected = expectedPicture(module, direction, stage, module.oddFrame,
                                                   StagePercent::NearStart, 'A', 'B');
          const int stageStart = 100 * (stage - 1) / stageCount(module.staging);
          const ApplyArgs args = argsJustPast(stageStart, direction.bit);
          EXPECT_EQ(render(module.module, module.oddFrame, args, module.film, false), expected);
        }
      }
    }
  }
}

// The cases written out in full, row 0 (the bottom row) first.
TEST_F(CurlModuleTest, WrittenOutCases) {
  struct Case {
    const char* name;
    const char* module;
    bool film;
    int width, height;
    ApplyArgs args;
    Picture expected;
  };
  const Case cases[] = {
      // P = 60, second phase at 20 %: 10 lines at 0.305 show 8 of the sheet, then 2 of B. Q01
      // rolls toward column 0, Q10 toward column 19.
      {"curl13 0x800 at P = 60 on 20 x 10",
       "curl13",
       false,
       20,
       10,
       argsAt(60, 0x800),
       {"BBBBBBBBBBBBAAAAAAAA", "BBBBBBBBBBBBAAAAAAAA", "BBBBBBBBBBBBAAAAAAAA",
        "BBBBBBBBBBBBAAAAAAAA", "BBBBBBBBBBBBAAAAAAAA", "AAAAAAAABBBBBBBBBBBB",
        "AAAAAAAABBBBBBBBBBBB", "AAAAAAAABBBBBBBBBBBB", "AAAAAAAABBBBBBBBBBBB",
        "AAAAAAAABBBBBBBBBBBB"}},
      // 21 x 11, second phase just begun: the fill covers columns 0 to 10 of rows 0 to 5 and
      // columns 10 to 20 of rows 5 to 10; Q01 (columns 0 to 10, rows 5 to 10) redraws row 5
      // and shades its column 10, Q10 (columns 10 to 20, rows 0 to 5) is drawn last and shades
      // column 10 in rows 0 to 5.
      {"curl13 0x800 just past 50 on 21 x 11",
       "curl13",
       false,
       21,
       11,
       argsJustPast(50, 0x800),
       {"BBBBBBBBBB?AAAAAAAAAA", "BBBBBBBBBB?AAAAAAAAAA", "BBBBBBBBBB?AAAAAAAAAA",
        "BBBBBBBBBB?AAAAAAAAAA", "BBBBBBBBBB?AAAAAAAAAA", "AAAAAAAAAA?AAAAAAAAAA",
        "AAAAAAAAAA?BBBBBBBBBB", "AAAAAAAAAA?BBBBBBBBBB", "AAAAAAAAAA?BBBBBBBBBB",
        "AAAAAAAAAA?BBBBBBBBBB", "AAAAAAAAAA?BBBBBBBBBB"}},
      // Halves of 11 columns sharing column 10: the left one filled with B, the right one
      // (mode 3, just begun) drawn after it, its row 0 shaded.
      {"curl11 0x40 just past 50 on 21 x 11",
       "curl11",
       false,
       21,
       11,
       argsJustPast(50, 0x40),
       {"BBBBBBBBBB???????????", "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA",
        "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA",
        "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA",
        "BBBBBBBBBBAAAAAAAAAAA", "BBBBBBBBBBAAAAAAAAAAA"}},
      // P = 60, stage 3 at 40 %: the upper half shows B; Q10 rolls toward column 19, its 10
      // lines at 0.305 showing 5 of the sheet, one outer line at the cylinder's top (painted
      // by the roll, the bare sheet in the film) and 4 of B.
      {"curl8 0x400 at P = 60 on 20 x 10",
       "curl8",
       false,
       20,
       10,
       argsAt(60, 0x400),
       {"AAAAAAAAAABBBB?AAAAA", "AAAAAAAAAABBBB?AAAAA", "AAAAAAAAAABBBB?AAAAA",
        "AAAAAAAAAABBBB?AAAAA", "AAAAAAAAAABBBB?AAAAA", "BBBBBBBBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBBBBBBBB"}},
      {"curl9 0x400 at P = 60 on 20 x 10",
       "curl9",
       true,
       20,
       10,
       argsAt(60, 0x400),
       {"AAAAAAAAAABBBBAAAAAA", "AAAAAAAAAABBBBAAAAAA", "AAAAAAAAAABBBBAAAAAA",
        "AAAAAAAAAABBBBAAAAAA", "AAAAAAAAAABBBBAAAAAA", "BBBBBBBBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB", "BBBBBBBBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBBBBBBBB"}},
      // P = 120 (frame 4 of 6 up to 200): a one-phase module rolls every quadrant past its end,
      // a two-phase module draws nothing over image A.
      {"curl4 0x1 at P = 120",
       "curl4",
       false,
       8,
       6,
       {.frameCount = 6, .frameIndex = 4, .direction = 0x1, .endPercent = 200},
       Picture(6, std::string(8, 'B'))},
      {"curl13 0x800 at P = 120",
       "curl13",
       false,
       8,
       6,
       {.frameCount = 6, .frameIndex = 4, .direction = 0x800, .endPercent = 200},
       Picture(6, std::string(8, 'A'))},
      // No bit of the module's own: the sheet image, B when reversed.
      {"curl2 without a direction of its own", "curl2", false, 8, 6, argsAt(40, 0x1),
       Picture(6, std::string(8, 'A'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& effect = effects[c.module];
    if (!effect) effect = loadModule(c.module);
    const TestFrame a = solidFrame(c.width, c.height, kColourA);
    const TestFrame b = solidFrame(c.width, c.height, kColourB);
    TestFrame dest(c.width, c.height);
    EXPECT_EQ(applyEffect(*effect, dest, a, b, c.args), APPLY_OK);
    EXPECT_TRUE(dest.fencesIntact());
    EXPECT_EQ(letterPicture(dest, kColourA, kColourB), c.expected);
  }
}

// The roll modules paint the back from the colour argument of each call; a film module's frame
// does not depend on it.
TEST_F(CurlModuleTest, BackColourComesFromEachCall) {
  const TestFrame a = randomFrame(40, 20, 1);
  const TestFrame b = randomFrame(40, 20, 2);
  for (const char* module : {"curl2", "curl3"}) {
    SCOPED_TRACE(module);
    const auto effect = loadModule(module);
    TestFrame red(40, 20), green(40, 20), redAgain(40, 20);
    ApplyArgs args = argsAt(60, 0x10000000);
    args.color = 0x0000FF;
    applyEffect(*effect, red, a, b, args);
    args.color = 0x00FF00;
    applyEffect(*effect, green, a, b, args);
    args.color = 0x0000FF;
    applyEffect(*effect, redAgain, a, b, args);
    EXPECT_EQ(red.bytes() == green.bytes(), std::string(module) == "curl3");
    EXPECT_EQ(red.bytes(), redAgain.bytes());
  }
}

}  // namespace
