// xtnhost: the video-editing host's side of the effect modules, on the command line.
//
//   xtnhost list [DIR]          every module in a folder with its descriptor
//   xtnhost info MODULE         one descriptor, its direction names and version block
//   xtnhost render MODULE ...   render a transition into BMP frames or one contact sheet
//   xtnhost bench MODULE ...    render frames without writing them and print frames per second
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "demo_pictures.h"
#include "host/bmp_file.h"
#include "host/effect_module.h"
#include "host/module_file.h"

namespace {

// Thrown for a wrong command line, which main answers with the usage text and exit code 2.
// Failures in the work itself are runtime_error and end with 1.
struct UsageError {
  std::string message;
};

// The defaults here are what a render without options uses; the entries of options() overwrite
// them.
struct RenderSettings {
  std::string module;
  std::string imageA;
  std::string imageB;
  std::string direction;  // a bit (0x10000, 65536) or a name (DIR_OPEN, open); empty: default
  bool reverse = false;
  uint16_t edgeWidth = 0;
  uint32_t edgeStyle = 0;
  // White in COLORREF order, 0x00BBGGRR, the form parseColor returns.
  uint32_t color = 0x00FFFFFF;
  int16_t startPercent = 0;
  int16_t endPercent = 100;
  uint32_t frameCount = 10;
  uint32_t frame = 0;  // 0: every frame
  // Width and height apply to the built-in pictures only; images from files bring their own size.
  int32_t width = 320;
  int32_t height = 240;
  std::string outDir = "xtn-frames";
  std::string sheet;
  std::string moduleDir = MODULE_DIR;
};

long parseNumber(const std::string& option, const std::string& text, long low, long high) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
  // taken for this one.
  errno = 0;
  // Base 0 takes decimal, 0x for hex and a leading 0 for octal: 0x10000 is 65536 and 010 is 8.
  long value = std::strtol(text.c_str(), &end, 0);
  // An empty text leaves end at its terminator just like a full parse, so it needs its own test.
  // The range check is what lets callers narrow the result to 16 bits.
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high) {
    throw UsageError{option + " wants a number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'"};
  }
  return value;
}

void parseSize(const std::string& text, RenderSettings& settings) {
  // The first x splits, so the width cannot be written in hex: 0x140x240 gives a width of 0 and is
  // refused. The limits match those of readBmp24.
  const size_t cross = text.find('x');
  if (cross == std::string::npos) throw UsageError{"--size wants WxH, not '" + text + "'"};
  settings.width = parseNumber("--size", text.substr(0, cross), 1, 10921);
  settings.height = parseNumber("--size", text.substr(cross + 1), 1, 32767);
}

uint32_t parseColor(const std::string& text) {
  std::string digits = text[0] == '#' ? text.substr(1) : text;
  // Checked by hand because stoul would also take a sign, leading spaces or a 0x prefix.
  if (digits.size() != 6 ||
      digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw UsageError{"--color wants RRGGBB, not '" + text + "'"};
  }
  const uint32_t rgb = std::stoul(digits, nullptr, 16);
  // RGB puts red in the low byte: FF8000 becomes 0x000080FF.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// One command line option. set receives an empty text for a flag and may throw UsageError for a
// bad value.
struct Option {
  const char* name;
  const char* argument;  // null for a flag
  const char* help;
  std::function<void(RenderSettings&, const std::string&)> set;
};

// The parser and the usage text both read this table, so an entry added here is accepted and
// listed at once. It is built on the first call.
const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--a", "FILE.bmp", "image A, a 24-bit BMP (with --b; default: a built-in picture)",
       [](RenderSettings& s, const std::string& v) { s.imageA = v; }},
      {"--b", "FILE.bmp", "image B, the same size as image A",
       [](RenderSettings& s, const std::string& v) { s.imageB = v; }},
      {"--direction", "BIT|NAME", "direction bit (0x10000) or name (DIR_OPEN, open)",
       [](RenderSettings& s, const std::string& v) { s.direction = v; }},
      {"--reverse", nullptr, "set the reverse option",
       [](RenderSettings& s, const std::string&) { s.reverse = true; }},
      {"--edge-width", "N", "edge width in pixels (0 to 65535)",
       [](RenderSettings& s, const std::string& v) {
         s.edgeWidth = parseNumber("--edge-width", v, 0, 65535);
       }},
      {"--edge-style", "BITS", "edge style bits of the options: 0x10 soft, 0x20 feather, 0x40 hard",
       [](RenderSettings& s, const std::string& v) {
         s.edgeStyle = parseNumber("--edge-style", v, 0, 0x70);
         // The range alone lets lower bits through: 0x15 is under 0x70 but has the bits 0x05 set,
         // and is refused here.
         if (s.edgeStyle & ~0x70u) throw UsageError{"--edge-style takes only the bits 0x70"};
       }},
      {"--color", "RRGGBB", "edge colour and back colour of the sheets",
       [](RenderSettings& s, const std::string& v) { s.color = parseColor(v); }},
      {"--start", "PERCENT", "progress at the first frame",
       [](RenderSettings& s, const std::string& v) {
         // The whole 16-bit range is allowed, so progress may begin below 0 or end above 100.
         s.startPercent = parseNumber("--start", v, -32768, 32767);
       }},
      {"--end", "PERCENT", "progress at the last frame",
       [](RenderSettings& s, const std::string& v) {
         s.endPercent = parseNumber("--end", v, -32768, 32767);
       }},
      {"--frames", "N", "frames in the transition",
       [](RenderSettings& s, const std::string& v) {
         s.frameCount = parseNumber("--frames", v, 1, 100000);
       }},
      {"--frame", "N", "render only frame N (counted from 1)",
       [](RenderSettings& s, const std::string& v) {
         // Whether N lies within --frames is checked after all options are read, as --frames may
         // come later.
         s.frame = parseNumber("--frame", v, 1, 100000);
       }},
      {"--size", "WxH", "size of the built-in pictures (default 320x240)",
       [](RenderSettings& s, const std::string& v) { parseSize(v, s); }},
      {"--out", "DIR", "folder for the BMP frames (default xtn-frames)",
       [](RenderSettings& s, const std::string& v) { s.outDir = v; }},
      {"--sheet", "FILE.bmp", "write one contact sheet of the frames instead",
       [](RenderSettings& s, const std::string& v) { s.sheet = v; }},
      {"--modules", "DIR", "folder of the modules (default: the build's)",
       [](RenderSettings& s, const std::string& v) { s.moduleDir = v; }},
  };
  return table;
}

void printUsage(FILE* out) {
  std::fprintf(out,
               "usage: xtnhost list [DIR]\n"
               "       xtnhost info MODULE\n"
               "       xtnhost render MODULE [options]\n"
               "       xtnhost bench MODULE [options]\n"
               "MODULE is a name in the modules folder (box) or a file (path/box.xtn).\n"
               "options:\n");
  for (const Option& option : options()) {
    std::string left = std::string(option.name) + (option.argument ? " " : "") +
                       (option.argument ? option.argument : "");
    std::fprintf(out, "  %-24s %s\n", left.c_str(), option.help);
  }
}

// Takes the module first, then options in any order; a repeated option keeps its last value. Rules
// that join two options wait until the loop is over.
RenderSettings parseRenderArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) throw UsageError{"no module given"};
  RenderSettings settings;
  settings.module = arguments[0];
  for (size_t i = 1; i < arguments.size(); ++i) {
    auto option = std::find_if(options().begin(), options().end(),
                               [&](const Option& o) { return arguments[i] == o.name; });
    if (option == options().end()) throw UsageError{"unknown option '" + arguments[i] + "'"};
    std::string value;
    if (option->argument) {
      if (i + 1 >= arguments.size()) throw UsageError{arguments[i] + " needs " + option->argument};
      // The next word is taken whatever it looks like, so --start -20 works; the increment keeps
      // it from being read as an option.
      value = arguments[++i];
    }
    option->set(settings, value);
  }
  if (settings.imageA.empty() != settings.imageB.empty()) {
    throw UsageError{"give both --a and --b, or neither"};
  }
  if (settings.frame > settings.frameCount) {
    throw UsageError{"--frame " + std::to_string(settings.frame) + " is past --frames " +
                     std::to_string(settings.frameCount)};
  }
  return settings;
}

std::unique_ptr<LoadedEffect> loadOrThrow(const std::string& module, const std::string& dir) {
  std::string error;
  auto effect = loadEffect(effectModulePath(module, dir), error);
  if (!effect) throw std::runtime_error(error);
  return effect;
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

std::string directionNames(uint32_t bits, int16_t group) {
  std::string names;
  // Shifting past bit 31 gives 0, which ends the loop after 32 rounds.
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (!(bits & bit)) continue;
    const char* name = directionName(group, bit);
    if (!names.empty()) names += " ";
    // A bit without a name in this group shows as hex; with no names for 1 and 2, the value 3
    // prints as 0x1 0x2.
    names += name ? name : hex(bit);
  }
  return names.empty() ? "none" : names;
}

void printDescriptor(const EffectInfo& info) {
  std::printf("  name:              %s\n", info.name);
  std::printf("  category:          %s\n", info.category);
  std::printf("  description:       %s\n", info.description);
  std::printf("  directions:        %s (%s)\n", hex(info.directions).c_str(),
              directionNames(info.directions, info.directionGroup).c_str());
  std::printf("  default direction: %s\n",
              directionNames(info.defaultDirection, info.directionGroup).c_str());
  std::printf("  reverse direction: %s\n",
              directionNames(info.reverseDirection, info.directionGroup).c_str());
  std::printf("  option flags:      %s\n", hex(info.optionFlags).c_str());
  std::printf("  host hint:         %d\n", info.hostHint);
  std::printf("  reverse style:     %d (alternative %d)\n", info.reverseStyle,
              info.reverseStyleAlt);
  std::printf("  direction group:   %d\n", info.directionGroup);
}

int listModules(const std::vector<std::string>& arguments) {
  const std::string dir = arguments.empty() ? MODULE_DIR : arguments[0];
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code form a folder that cannot be opened gives an empty loop, so the error is
  // looked at afterwards.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".xtn") files.push_back(entry.path());
  }
  if (error) throw std::runtime_error("cannot read folder " + dir + ": " + error.message());
  // A directory is read in no fixed order; sorting keeps the listing stable.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string loadError;
    auto effect = loadEffect(file.string(), loadError);
    // One module that fails gets its own line and the listing goes on. A loaded library is closed
    // at the end of its round, before the next is opened.
    if (!effect) {
      std::printf("%-14s cannot be loaded: %s\n", file.stem().c_str(), loadError.c_str());
      continue;
    }
    EffectInfo info = effect->info();
    std::printf("%-14s %-20s %-10s %s\n", file.stem().c_str(), info.name, info.category,
                directionNames(info.directions, info.directionGroup).c_str());
  }
  return 0;
}

int showInfo(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw UsageError{"info takes one module"};
  // The folder is the built-in one, as info takes no --modules; a module elsewhere is named by its
  // path.
  const std::string path = effectModulePath(arguments[0], MODULE_DIR);
  auto effect = loadOrThrow(arguments[0], MODULE_DIR);
  std::printf("%s\n", path.c_str());
  printDescriptor(effect->info());
  std::string error;
  auto version = readVersionBlock(path, error);
  // A module without a version block is still a success: the reason is printed and the code is 0.
  if (!version) {
    std::printf("  version block:     none (%s)\n", error.c_str());
    return 0;
  }
  std::printf("  version block:\n");
  for (const auto& [key, value] : *version)
    std::printf("    %-18s %s\n", key.c_str(), value.c_str());
  return 0;
}

uint32_t resolveDirection(const RenderSettings& settings, const EffectInfo& info) {
  if (settings.direction.empty()) return info.defaultDirection;
  // A leading digit means a number, which goes through as given and may combine several bits. The
  // cast is needed because isdigit is undefined for a negative char.
  if (std::isdigit(static_cast<unsigned char>(settings.direction[0]))) {
    return parseNumber("--direction", settings.direction, 0, 0xFFFFFFFFL);
  }
  const uint32_t bit = directionBitByName(info.directionGroup, settings.direction.c_str());
  if (bit == 0) {
    throw UsageError{"direction '" + settings.direction + "' is not a name of this module's group"};
  }
  return bit;
}

// What stays the same for all frames of one run. It owns the library and both pictures, so it must
// outlive each renderFrame call that uses it.
struct Transition {
  std::unique_ptr<LoadedEffect> effect;
  Frame24 imageA;
  Frame24 imageB;
  uint32_t direction;
  uint32_t options;
};

Transition prepare(const RenderSettings& settings) {
  // The module is opened first: a wrong name fails before any picture is read, and
  // resolveDirection needs its descriptor.
  Transition transition{loadOrThrow(settings.module, settings.moduleDir), {}, {}, 0, 0};
  if (settings.imageA.empty()) {
    transition.imageA = demoPictureA(settings.width, settings.height);
    transition.imageB = demoPictureB(settings.width, settings.height);
  } else {
    std::string error;
    auto a = readBmp24(settings.imageA, error);
    if (!a) throw std::runtime_error(error);
    auto b = readBmp24(settings.imageB, error);
    if (!b) throw std::runtime_error(error);
    // Both pictures must match because the destination frames are sized from image A alone.
    if (a->width() != b->width() || a->height() != b->height()) {
      throw std::runtime_error("image A is " + std::to_string(a->width()) + "x" +
                               std::to_string(a->height()) + " but image B is " +
                               std::to_string(b->width()) + "x" + std::to_string(b->height()));
    }
    transition.imageA = std::move(*a);
    transition.imageB = std::move(*b);
  }
  transition.direction = resolveDirection(settings, transition.effect->info());
  transition.options = (settings.reverse ? OPT_REVERSE : 0) | settings.edgeStyle;
  return transition;
}

void renderFrame(const Transition& transition, const RenderSettings& settings, uint32_t index,
                 Frame24& dest) {
  // index counts from 1 to frameCount, and dest must have the size of image A. The full frameCount
  // is passed even for a single frame, so frame 7 of 10 is asked for just as in a whole run.
  const int16_t result = transition.effect->apply(
      &dest.header, dest.bits.data(), &transition.imageA.header, transition.imageA.bits.data(),
      &transition.imageB.header, transition.imageB.bits.data(), settings.frameCount, index,
      transition.direction, transition.options, settings.color, settings.edgeWidth,
      settings.startPercent, settings.endPercent);
  if (result != APPLY_OK) {
    throw std::runtime_error("frame " + std::to_string(index) + ": the effect returned " +
                             std::to_string(result) +
                             (result == APPLY_NO_MEMORY ? " (no memory)" : ""));
  }
}

// Frames in a grid of near-square shape, 4 grey pixels between them.
Frame24 contactSheet(const std::vector<Frame24>& frames) {
  constexpr int32_t kGap = 4;
  // Ten frames give 4 columns and (10 + 3) / 4 = 3 rows. At 320x240 a cell is 324x244 and the
  // sheet 1300x736.
  const int32_t columns = static_cast<int32_t>(std::ceil(std::sqrt(frames.size())));
  const int32_t rows = (static_cast<int32_t>(frames.size()) + columns - 1) / columns;
  // frames must hold at least one entry; render ensures it, since frameCount is at least 1.
  const int32_t cellWidth = frames[0].width() + kGap;
  const int32_t cellHeight = frames[0].height() + kGap;
  Frame24 sheet = makeFrame24(columns * cellWidth + kGap, rows * cellHeight + kGap);
  std::fill(sheet.bits.begin(), sheet.bits.end(), 0x60);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int32_t column = static_cast<int32_t>(i) % columns;
    // The first frame at the top left: the sheet is bottom-up, so its rows count from the end.
    const int32_t row = rows - 1 - static_cast<int32_t>(i) / columns;
    // With those ten frames, i = 5 lands in column 1 and row 1, both counted from 0, so left is
    // 328 and bottom 248.
    const int32_t left = kGap + column * cellWidth;
    const int32_t bottom = kGap + row * cellHeight;
    for (int32_t y = 0; y < frames[i].height(); ++y) {
      // Rows are copied without their padding, which would overwrite grey pixels of the gap.
      std::memcpy(&sheet.bits[static_cast<size_t>(bottom + y) * sheet.stride() + left * 3],
                  &frames[i].bits[static_cast<size_t>(y) * frames[i].stride()],
                  static_cast<size_t>(frames[i].width()) * 3);
    }
  }
  return sheet;
}

void writeOrThrow(const std::string& path, const Frame24& frame) {
  std::string error;
  if (!writeBmp24(path, frame, error)) throw std::runtime_error(error);
}

int render(const std::vector<std::string>& arguments) {
  const RenderSettings settings = parseRenderArguments(arguments);
  const Transition transition = prepare(settings);
  // A chosen frame makes both ends equal, so the loop renders just that one.
  const uint32_t first = settings.frame ? settings.frame : 1;
  const uint32_t last = settings.frame ? settings.frame : settings.frameCount;
  // Frames are kept in memory until all are done, so a failing effect leaves no partial output;
  // ten at 320x240 take about 2.3 MB.
  std::vector<Frame24> frames;
  for (uint32_t index = first; index <= last; ++index) {
    Frame24 dest = makeFrame24(transition.imageA.width(), transition.imageA.height());
    renderFrame(transition, settings, index, dest);
    frames.push_back(std::move(dest));
  }
  if (!settings.sheet.empty()) {
    writeOrThrow(settings.sheet, contactSheet(frames));
    std::printf("wrote %s (%zu frames)\n", settings.sheet.c_str(), frames.size());
    return 0;
  }
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(settings.outDir, error);
  if (error)
    throw std::runtime_error("cannot make folder " + settings.outDir + ": " + error.message());
  for (size_t i = 0; i < frames.size(); ++i) {
    char name[32];
    // Numbered by frame, not by position: --frame 7 writes frame0007.bmp. Four digits are a
    // minimum, and 100000 gets six.
    std::snprintf(name, sizeof name, "frame%04u.bmp", static_cast<unsigned>(first + i));
    writeOrThrow(settings.outDir + "/" + name, frames[i]);
  }
  std::printf("wrote %zu frames into %s\n", frames.size(), settings.outDir.c_str());
  return 0;
}

int bench(const std::vector<std::string>& arguments) {
  RenderSettings settings = parseRenderArguments(arguments);
  const Transition transition = prepare(settings);
  // One destination is reused and the clock starts after loading, so the time covers the effect
  // calls and not allocation or file reading. --frame does not narrow the run here.
  Frame24 dest = makeFrame24(transition.imageA.width(), transition.imageA.height());
  const auto started = std::chrono::steady_clock::now();
  for (uint32_t index = 1; index <= settings.frameCount; ++index) {
    renderFrame(transition, settings, index, dest);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s %dx%d: %u frames in %.3f s, %.1f frames per second\n", settings.module.c_str(),
              dest.width(), dest.height(), settings.frameCount, seconds,
              seconds > 0 ? settings.frameCount / seconds : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Asking for help is a success on stdout; giving no command is a usage error on stderr with code
  // 2.
  if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
    printUsage(arguments.empty() ? stderr : stdout);
    return arguments.empty() ? 2 : 0;
  }
  const std::string command = arguments[0];
  // Dropped so that each handler finds its own first argument at index 0.
  arguments.erase(arguments.begin());
  try {
    if (command == "list") return listModules(arguments);
    if (command == "info") return showInfo(arguments);
    if (command == "render") return render(arguments);
    if (command == "bench") return bench(arguments);
    throw UsageError{"unknown command '" + command + "'"};
  } catch (const UsageError& error) {
    std::fprintf(stderr, "xtnhost: %s\n", error.message.c_str());
    printUsage(stderr);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "xtnhost: %s\n", error.what());
    return 1;
  }
}
