// What holds for every built module, found in the modules folder and loaded as a host loads it:
// the exports, the descriptor rules, the version block, the first and last frames, every offered
// direction on odd sizes inside fenced buffers, random arguments, and failed allocations and edge
// stages leaving either the destination as it was or a complete frame.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "host/module_file.h"
#include "platform/memory.h"
#include "test_frames.h"
#include "xtn/xtn.h"

namespace {

// Modules whose first or last frame is not image A or image B, with the reason. Every module
// built so far starts on A and ends on B.
const std::map<std::string, std::string> kEndFrameExceptions = {};

// One module at one pixel size: every module at 3 bytes a pixel, and the modules that draw 16-bit
// frames once more at 2.
struct ModuleCase {
  std::string name;
  // 3 or 2; moduleCases makes no other sizes, and atSixteenBits tests for the 2.
  int32_t bytesPerPixel;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter in
// failure messages: 3 bytes a pixel reads as "at 24 bits".
void PrintTo(const ModuleCase& moduleCase, std::ostream* out) {
  *out << moduleCase.name << " at " << moduleCase.bytesPerPixel * 8 << " bits";
}

// Finds out by trying: the module draws one 7 x 5 frame in its default direction, and only
// APPLY_OK counts as support. A module that can't be loaded answers false here; its 3-byte case is
// still created, and SetUp then reports the failed load.
bool drawsSixteenBitFrames(const std::string& name) {
  std::string error;
  auto effect = loadEffect(effectModulePath(name, moduleDir()), error);
  if (!effect) return false;
  const TestFrame a = solidFrame(7, 5, kColourA, 2);
  const TestFrame b = solidFrame(7, 5, kColourB, 2);
  TestFrame dest(7, 5, 2);
  EffectInfo info{};
  effect->getEffInfo(&info);
  // The frame numbers stay at their defaults, frame 2 of 3, so the answer comes from a middle
  // frame and not from a plain copy of A or B.
  return applyEffect(*effect, dest, a, b, {.direction = valueOf(info.defaultDirection)}) ==
         APPLY_OK;
}

// Runs while GoogleTest registers the suite, before any SetUp, so modules are already loaded and
// called once here. Each name gives a 3-byte case, followed by a 2-byte case where the trial draw
// succeeded.
std::vector<ModuleCase> moduleCases() {
  std::vector<ModuleCase> cases;
  for (const std::string& name : builtModuleNames()) {
    cases.push_back({name, 3});
    if (drawsSixteenBitFrames(name)) cases.push_back({name, 2});
  }
  return cases;
}

// Loads the module afresh for each test and keeps its descriptor in info. The failure switches for
// memory calls and the edge stage outlive a single test, so both SetUp and TearDown clear them.
class AllModulesTest : public testing::TestWithParam<ModuleCase> {
 protected:
  void SetUp() override {
    effect = loadModule(name());
    ASSERT_NE(effect, nullptr);
    // The fill makes bytes the module never writes recognisable: the descriptor test looks for
    // 0xCC in the gaps, and optionFlagsWritten compares with four such bytes.
    std::memset(&info, 0xCC, sizeof info);
    effect->getEffInfo(&info);
    resetMemoryCalls();
    xtnFailMaskEdge(0);
  }
  // Runs even when a fatal assertion ended the test early, so a failure armed there can't reach
  // the next module.
  void TearDown() override {
    resetMemoryCalls();
    xtnFailMaskEdge(0);
  }

  // Each offered direction bit; a module without directions is called with 0.
  std::vector<uint32_t> offeredDirections() const {
    // The 0 keeps the list from being empty, so loops over the directions run at least once and
    // the random test has an element to pick.
    std::vector<uint32_t> bits = directionBits(info.directions);
    if (bits.empty()) bits.push_back(0);
    return bits;
  }

  // False while the four bytes still hold the fill from SetUp. A module may leave the flags
  // unwritten, and the rules that depend on them are then skipped.
  bool optionFlagsWritten() const { return info.optionFlags != 0xCCCCCCCCu; }

  const std::string& name() const { return GetParam().name; }
  int32_t bytesPerPixel() const { return GetParam().bytesPerPixel; }
  std::string path() const { return effectModulePath(name(), moduleDir()); }
  TestFrame frame(int32_t width, int32_t height, uint32_t seed) const {
    return randomFrame(width, height, seed, bytesPerPixel());
  }
  TestFrame blankFrame(int32_t width, int32_t height) const {
    return TestFrame(width, height, bytesPerPixel());
  }
  // What does not depend on the pixel size is checked once, at 3 bytes a pixel.
  bool atSixteenBits() const { return bytesPerPixel() == 2; }

  std::unique_ptr<LoadedEffect> effect;
  EffectInfo info;
};

// Reads the module's exports from the output of nm, one "address type name" line per symbol. If
// the command can't be started the set comes back empty, which fails the comparison with the
// expected names instead of passing unnoticed.
std::set<std::string> definedDynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  // --defined-only drops the symbols the module merely imports; the quotes keep a path with spaces
  // in one piece.
  const std::string command = "nm -D --defined-only '" + path + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    char address[64], type[8], name[256];
    // Each width is one less than its buffer, leaving room for the terminating zero. Lines with
    // fewer than three fields are skipped.
    if (std::sscanf(line, "%63s %7s %255s", address, type, name) == 3) names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST_P(AllModulesTest, ExportsExactlyTheFourEntryPoints) {
  if (atSixteenBits()) GTEST_SKIP() << "checked at 3 bytes a pixel";
  const std::set<std::string> expected = {"WEP", "ZQDLLGETFILEEFFNUM", "ZQDLLGETEFFINFO",
                                          "ZQDLLAPPLYEFFECT"};
  // Comparing whole sets catches an extra export as well as a missing one.
  EXPECT_EQ(definedDynamicSymbols(path()), expected);
  EXPECT_EQ(effect->getFileEffNum(), 1);
  EXPECT_EQ(effect->wep(0), 1);
}

// The opposite of a direction bit, looked up both ways: 0x4 gives 0x8 and 0x8 gives 0x4. A bit
// outside the five pairs, such as 0x1000, has no partner and gives 0.
uint32_t partnerDirection(uint32_t bit) {
  const std::pair<uint32_t, uint32_t> pairs[] = {
      {0x1, 0x2}, {0x4, 0x8}, {0x100, 0x200}, {0x10000, 0x20000}, {0x40000, 0x80000}};
  for (const auto& [first, second] : pairs) {
    if (bit == first) return second;
    if (bit == second) return first;
  }
  return 0;
}

TEST_P(AllModulesTest, DescriptorFollowsTheRules) {
  if (atSixteenBits()) GTEST_SKIP() << "checked at 3 bytes a pixel";
  EXPECT_GT(std::strlen(info.name), 0u);
  EXPECT_LE(std::strlen(info.name), 19u);
  EXPECT_GT(std::strlen(info.category), 0u);
  EXPECT_LE(std::strlen(info.category), 24u);
  // strnlen stops at the end of the field, so a description without a terminating zero is not read
  // past it.
  EXPECT_LE(strnlen(info.description, sizeof info.description), 128u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
  // These 15 bytes, and the 12 from 215 to 226, must still hold the fill from SetUp: a module may
  // not write to them.
  for (int i = 25; i <= 39; ++i) EXPECT_EQ(bytes[i], 0xCC) << "byte " << i;
  for (int i = 215; i <= 226; ++i) EXPECT_EQ(bytes[i], 0xCC) << "byte " << i;

  if (info.directions == 0) {
    EXPECT_EQ(valueOf(info.defaultDirection), 0u);
    EXPECT_EQ(valueOf(info.reverseDirection), 0u);
  } else {
    // The default must be a single bit, and the next check requires it to be one of the offered
    // ones.
    EXPECT_EQ(std::popcount(info.defaultDirection), 1);
    EXPECT_NE(info.directions & info.defaultDirection, 0u);
  }
  EXPECT_TRUE(info.hostHint == 0 || info.hostHint == 1);
  EXPECT_TRUE(info.directionGroup >= 0 && info.directionGroup <= 2);
  EXPECT_FALSE(info.reverseStyle == 1 && info.reverseStyleAlt == 1);
  EXPECT_TRUE(info.reverseStyle == 0 || info.reverseStyle == 1);
  EXPECT_TRUE(info.reverseStyleAlt == 0 || info.reverseStyleAlt == 1);
  // The remaining rules are all derived from the option flags, so without them there is nothing to
  // compare.
  if (!optionFlagsWritten()) return;

  const std::set<uint32_t> allowed = {0x00, 0x01, 0x08, 0x09, 0x72, 0x73, 0x77};
  EXPECT_TRUE(allowed.count(valueOf(info.optionFlags))) << std::hex << valueOf(info.optionFlags);
  // Holds in both directions: the width flag requires the complete set of style bits, and the
  // complete set requires the width flag. A partial set counts as no style.
  EXPECT_EQ((info.optionFlags & OPTF_EDGE_WIDTH) != 0,
            (info.optionFlags & OPTF_EDGE_STYLE) == OPTF_EDGE_STYLE);
  const bool honoursReverse = (info.optionFlags & OPTF_REVERSE) != 0;
  if (honoursReverse) {
    // A module that honours the reverse option keeps its direction bit when reversed; one that
    // doesn't must name the opposite bit instead, or 0 where the default has no partner.
    EXPECT_EQ(valueOf(info.reverseDirection), valueOf(info.defaultDirection));
  } else if (info.directions != 0) {
    EXPECT_EQ(valueOf(info.reverseDirection), partnerDirection(info.defaultDirection));
  }
  if (!honoursReverse) {
    EXPECT_EQ(valueOf(info.reverseStyleAlt), 0);
  }
  // Together with the checks above: with the reverse flag exactly one of the two styles is 1,
  // without it both are 0.
  EXPECT_EQ(info.reverseStyle == 1, honoursReverse && info.reverseStyleAlt == 0);
}

TEST_P(AllModulesTest, CarriesItsVersionBlock) {
  if (atSixteenBits()) GTEST_SKIP() << "checked at 3 bytes a pixel";
  std::string error;
  auto block = readVersionBlock(path(), error);
  ASSERT_TRUE(block) << error;
  // A multimap, because FileVersion and ProductVersion are each expected twice and a plain map
  // would hide the repetition.
  std::multimap<std::string, std::string> entries(block->begin(), block->end());
  // Checks how often the key occurs and returns a value for it. A missing key records a failure
  // and yields an empty string, so the test goes on to the other entries.
  auto only = [&](const std::string& key) {
    EXPECT_EQ(entries.count(key), key == "FileVersion" || key == "ProductVersion" ? 2u : 1u) << key;
    return entries.count(key) ? entries.find(key)->second : std::string();
  };
  const std::string version = only("FileVersion");
  EXPECT_TRUE(version == "2.0.0.0" || version == "3.0.0.0") << version;
  EXPECT_EQ(only("ProductVersion"), version);
  EXPECT_EQ(only("FileFlagsMask"), "0x3F");
  EXPECT_EQ(only("FileOS"), "0x00010001");
  EXPECT_EQ(only("FileType"), "2");
  EXPECT_EQ(only("StringFileInfo"), "040904E4");
  EXPECT_EQ(only("CompanyName"), "Korvane Systems, Inc.");
  EXPECT_EQ(only("FileDescription"), "effect plug-in DLL");
  EXPECT_EQ(only("ProductName"), "Korvane Image Products");
  EXPECT_EQ(only("Translation"), "0x0409 0x04E4");
  std::string fileName = name() + ".XTN";
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : fileName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(only("OriginalFilename"), fileName);
  EXPECT_FALSE(only("InternalName").empty());
}

TEST_P(AllModulesTest, FirstFrameIsImageAAndLastIsImageB) {
  if (kEndFrameExceptions.count(name())) GTEST_SKIP() << kEndFrameExceptions.at(name());
  const TestFrame a = frame(33, 17, 1);
  const TestFrame b = frame(33, 17, 2);
  for (uint32_t direction : offeredDirections()) {
    // The reverse option must not exchange the end frames: frame 1 is A and frame 10 is B with and
    // without it.
    for (uint32_t options : {0u, OPT_REVERSE}) {
      SCOPED_TRACE(testing::Message()
                   << "direction 0x" << std::hex << direction << " options " << options);
      ApplyArgs args{.frameCount = 10, .direction = direction, .options = options};
      TestFrame dest = blankFrame(33, 17);
      args.frameIndex = 1;
      EXPECT_EQ(applyEffect(*effect, dest, a, b, args), APPLY_OK);
      EXPECT_TRUE(framesEqual(dest, a));
      // dest still holds A from the first call, so the last frame passes only if the module really
      // replaces the picture.
      args.frameIndex = 10;
      EXPECT_EQ(applyEffect(*effect, dest, a, b, args), APPLY_OK);
      EXPECT_TRUE(framesEqual(dest, b));
    }
  }
}

struct Size {
  int32_t width, height;
};
// At 3 bytes a pixel, rows rounded up to 4 bytes carry 1, 3, 3, 1 and 0 bytes of padding: 7 pixels
// are 21 bytes in a stride of 24, while 320 pixels are 960 bytes and need none.
constexpr Size kOddSizes[] = {{1, 1}, {3, 2}, {7, 5}, {33, 17}, {320, 240}};

TEST_P(AllModulesTest, EveryDirectionRendersInsideTheFrames) {
  for (const Size size : kOddSizes) {
    const TestFrame a = frame(size.width, size.height, 3);
    const TestFrame b = frame(size.width, size.height, 4);
    TestFrame dest = blankFrame(size.width, size.height);
    for (uint32_t direction : offeredDirections()) {
      for (uint32_t options : {0u, OPT_REVERSE}) {
        for (uint16_t edgeWidth : {0, 3}) {
          SCOPED_TRACE(testing::Message()
                       << size.width << "x" << size.height << " direction 0x" << std::hex
                       << direction << " options " << options << " edge " << edgeWidth);
          // Frame 2 of 4 lies a third of the way through, so neither end-frame copy applies. The
          // option bit 0x10 goes along only with a nonzero edge width.
          const ApplyArgs args{.frameCount = 4,
                               .frameIndex = 2,
                               .direction = direction,
                               .options = options | (edgeWidth ? 0x10u : 0u),
                               .edgeWidth = edgeWidth};
          // Only the result code and the fences are checked here, not the picture.
          EXPECT_EQ(applyEffect(*effect, dest, a, b, args), APPLY_OK);
          EXPECT_TRUE(dest.fencesIntact());
        }
      }
    }
  }
}

TEST_P(AllModulesTest, RandomArgumentsStayInsideTheFrames) {
  // A fixed seed repeats the same rounds on each run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(7);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  const std::vector<uint32_t> directions = offeredDirections();
  for (int round = 0; round < 300; ++round) {
    // The range stops at index 3, leaving 320 x 240 out of the 300 rounds.
    const Size size = kOddSizes[pick(0, 3)];
    // With rounds below 300 the offsets of 1000 and 2000 keep the three seeds apart, so A, B and
    // the old destination never share one.
    const TestFrame a = frame(size.width, size.height, round);
    const TestFrame b = frame(size.width, size.height, round + 1000);
    TestFrame dest = frame(size.width, size.height, round + 2000);
    const std::vector<uint8_t> before = dest.bytes();
    ApplyArgs args;
    // The ranges include a count of 0, an index of 0 and indexes past the last frame.
    args.frameCount = static_cast<uint32_t>(pick(0, 6));
    args.frameIndex = static_cast<uint32_t>(pick(0, 9));
    const int32_t directionKind = pick(0, 3);
    // A quarter of the rounds pass no direction, a quarter any single bit of the 32, offered or
    // not, and half a direction the module offers.
    args.direction = directionKind == 0   ? 0u
                     : directionKind == 1 ? (1u << pick(0, 31))
                                          : directions[pick(0, directions.size() - 1)];
    args.options = static_cast<uint32_t>(pick(0, 0x7F));
    // About a third of the rounds take a width from the full 16-bit range; the others stay between
    // 0 and 4.
    args.edgeWidth = static_cast<uint16_t>(pick(0, 2) == 0 ? pick(0, 65535) : pick(0, 4));
    // Start and end are drawn independently, so the range may run backwards, lie below 0 or pass
    // 100.
    args.startPercent = static_cast<int16_t>(pick(-200, 300));
    args.endPercent = static_cast<int16_t>(pick(-200, 300));
    args.color = static_cast<uint32_t>(random());
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": " << size.width << "x" << size.height << " frame "
                 << args.frameIndex << " of " << args.frameCount << " direction 0x" << std::hex
                 << args.direction << " options 0x" << args.options << std::dec << " edge "
                 << args.edgeWidth << " percent " << args.startPercent << ".." << args.endPercent);
    const int16_t result = applyEffect(*effect, dest, a, b, args);
    EXPECT_TRUE(result == APPLY_OK || result == APPLY_NO_MEMORY) << result;
    if (result == APPLY_NO_MEMORY) {
      EXPECT_EQ(dest.bytes(), before);
    }
    EXPECT_TRUE(dest.fencesIntact());
  }
}

// Renders a middle frame with every memory call failing in turn; each outcome is either
// APPLY_NO_MEMORY with the destination as it was, or APPLY_OK with the complete frame, drawn with
// the edge stage or, where the edge stage was hit, without it.
TEST_P(AllModulesTest, FailedAllocationsLeaveTheDestinationOrACompleteFrame) {
  const TestFrame a = frame(33, 17, 5);
  const TestFrame b = frame(33, 17, 6);
  for (uint32_t direction : offeredDirections()) {
    for (uint16_t edgeWidth : {0, 2}) {
      SCOPED_TRACE(testing::Message()
                   << "direction 0x" << std::hex << direction << std::dec << " edge " << edgeWidth);
      ApplyArgs args{
          .frameCount = 5, .frameIndex = 3, .direction = direction, .edgeWidth = edgeWidth};
      TestFrame full = blankFrame(33, 17);
      TestFrame plain = blankFrame(33, 17);
      resetMemoryCalls();
      ASSERT_EQ(applyEffect(*effect, full, a, b, args), APPLY_OK);
      // Read before the plain frame is drawn, whose own memory calls would otherwise be counted
      // too.
      const uint32_t calls = memoryCallCount();
      ApplyArgs plainArgs = args;
      plainArgs.edgeWidth = 0;
      ASSERT_EQ(applyEffect(*effect, plain, a, b, plainArgs), APPLY_OK);
      // Numbered from 1. A module that makes no memory calls skips the loop.
      for (uint32_t failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE(testing::Message() << "memory call " << failing << " of " << calls);
        // Starting from random pixels instead of a blank frame makes untouched or half-drawn areas
        // show up in the comparisons.
        TestFrame dest = frame(33, 17, failing);
        const std::vector<uint8_t> before = dest.bytes();
        resetMemoryCalls();
        // Armed after the reset, so that the count starts at the apply call and the same call
        // fails as was counted in the full run.
        failMemoryCallNumber(failing);
        const int16_t result = applyEffect(*effect, dest, a, b, args);
        resetMemoryCalls();
        if (result == APPLY_NO_MEMORY) {
          EXPECT_EQ(dest.bytes(), before);
        } else {
          ASSERT_EQ(result, APPLY_OK);
          // At edge width 0 both references come from the same arguments, so only one picture is
          // accepted.
          EXPECT_TRUE(framesEqual(dest, full) || framesEqual(dest, plain))
              << "an APPLY_OK frame that is neither the edged nor the plain frame";
        }
      }
    }
  }
  EXPECT_EQ(liveBlockCount(), 0u) << "a scratch block outlived its apply call";
}

// Makes the edge stage itself fail instead of a memory call. The result must then equal the frame
// drawn with edge width 0, or the destination must be untouched.
TEST_P(AllModulesTest, FailedEdgeStageDrawsTheFrameWithoutIt) {
  const TestFrame a = frame(33, 17, 7);
  const TestFrame b = frame(33, 17, 8);
  for (uint32_t direction : offeredDirections()) {
    SCOPED_TRACE(testing::Message() << "direction 0x" << std::hex << direction);
    ApplyArgs args{.frameCount = 5, .frameIndex = 3, .direction = direction, .edgeWidth = 2};
    TestFrame plain = blankFrame(33, 17);
    ApplyArgs plainArgs = args;
    plainArgs.edgeWidth = 0;
    ASSERT_EQ(applyEffect(*effect, plain, a, b, plainArgs), APPLY_OK);
    TestFrame dest = frame(33, 17, 9);
    const std::vector<uint8_t> before = dest.bytes();
    xtnFailMaskEdge(1);
    const int16_t result = applyEffect(*effect, dest, a, b, args);
    // Switched off before the checks, so the setting doesn't carry over to the next direction's
    // plain frame.
    xtnFailMaskEdge(0);
    if (result == APPLY_NO_MEMORY) {
      EXPECT_EQ(dest.bytes(), before);
    } else {
      EXPECT_EQ(result, APPLY_OK);
      EXPECT_TRUE(framesEqual(dest, plain));
    }
  }
}

// Frames of 2 bytes a pixel: a module either draws them (the peels, which the suite then runs at
// that size too) or refuses them untouched.
TEST_P(AllModulesTest, SixteenBitFramesAreDrawnOrRefused) {
  if (atSixteenBits()) GTEST_SKIP() << "checked at 3 bytes a pixel";
  // The size is given outright because frame() would use the 3 bytes of the running case.
  const TestFrame a = randomFrame(7, 5, 10, 2);
  const TestFrame b = randomFrame(7, 5, 11, 2);
  TestFrame dest = randomFrame(7, 5, 12, 2);
  const std::vector<uint8_t> before = dest.bytes();
  const ApplyArgs args{.direction = info.defaultDirection};
  const int16_t result = applyEffect(*effect, dest, a, b, args);
  if (result == APPLY_NO_MEMORY) {
    EXPECT_EQ(dest.bytes(), before);
  } else {
    EXPECT_EQ(result, APPLY_OK);
  }
  EXPECT_TRUE(dest.fencesIntact());
}

INSTANTIATE_TEST_SUITE_P(Modules, AllModulesTest, testing::ValuesIn(moduleCases()),
                         [](const testing::TestParamInfo<ModuleCase>& param) {
                           // GoogleTest requires unique test names, and a module that draws both
                           // sizes appears twice; the suffix tells its 2-byte case from the 3-byte
                           // one.
                           return param.param.name +
                                  (param.param.bytesPerPixel == 2 ? "_16bit" : "");
                         });

}  // namespace
