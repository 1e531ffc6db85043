/*
 * Builds test pictures, runs a loaded effect on them and compares the results. A TestFrame keeps
 * its picture between two fences in one buffer; the makers fill the picture, applyEffect passes
 * three frames to the effect, and fencesIntact then tells whether a write left the picture.
 * Colours arrive as 0xBBGGRR and go through memoryOrder both when a frame is painted and when
 * letterPicture reads it back, so the two agree. Comparisons skip row padding, and modules are
 * found in the build's module folder.
 */
#include "test_frames.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "contract/row_stride.h"

namespace {
constexpr uint8_t kFenceByte = 0xA5;

// Puts byte i at bits 8 * i, the reverse of putPixelValue: bytes 10 20 30 (hex) give 0x302010.
uint32_t pixelValue(const uint8_t* pixel, int32_t bytesPerPixel) {
  uint32_t value = 0;
  for (int32_t i = 0; i < bytesPerPixel; ++i) value |= static_cast<uint32_t>(pixel[i]) << (8 * i);
  return value;
}

// A colour written as 0xBBGGRR in the byte order of a pixel: blue first.
uint32_t memoryOrder(uint32_t blueGreenRed) {
  // Swaps the outer two bytes: 0x102030 becomes 0x302010, whose lowest byte, 0x10, is the blue one
  // that putPixelValue writes first.
  return ((blueGreenRed >> 16) & 0xFF) | (blueGreenRed & 0xFF00) | ((blueGreenRed & 0xFF) << 16);
}

// Bytes above the pixel size are dropped, so a 2-byte pixel keeps the low two bytes of the value.
void putPixelValue(uint8_t* pixel, uint32_t value, int32_t bytesPerPixel) {
  for (int32_t i = 0; i < bytesPerPixel; ++i) pixel[i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

// The whole buffer starts as fence bytes and the final fill clears just the picture between them.
// The buffer size uses stride_, which therefore has to stay declared before storage_.
TestFrame::TestFrame(int32_t width, int32_t height, int32_t bytesPerPixel)
    : width_(width),
      height_(height),
      bytesPerPixel_(bytesPerPixel),
      stride_(RowStride(width, bytesPerPixel)),
      storage_(kFence + static_cast<size_t>(stride_) * height + kFence, kFenceByte) {
  header_.biSize = sizeof(BITMAPINFOHEADER);
  header_.biWidth = width;
  // A positive height marks a bottom-up DIB, so row 0 in memory is the bottom row.
  header_.biHeight = height;
  header_.biPlanes = 1;
  header_.biBitCount = static_cast<WORD>(bytesPerPixel * 8);
  header_.biCompression = BI_RGB;
  header_.biSizeImage = static_cast<DWORD>(byteCount());
  fill(0);
}

void TestFrame::fill(uint8_t value) {
  std::fill(bits(), bits() + byteCount(), value);
}

bool TestFrame::fencesIntact() const {
  auto intact = [](auto begin, auto end) {
    return std::all_of(begin, end, [](uint8_t b) { return b == kFenceByte; });
  };
  return intact(storage_.begin(), storage_.begin() + kFence) &&
         intact(storage_.end() - kFence, storage_.end());
}

TestFrame solidFrame(int32_t width, int32_t height, uint32_t blueGreenRed, int32_t bytesPerPixel) {
  TestFrame frame(width, height, bytesPerPixel);
  const uint32_t value = memoryOrder(blueGreenRed);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) putPixelValue(frame.pixel(x, y), value, bytesPerPixel);
  }
  return frame;
}

TestFrame rampFrame(int32_t width, int32_t height, int32_t bytesPerPixel) {
  TestFrame frame(width, height, bytesPerPixel);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      for (int32_t c = 0; c < bytesPerPixel; ++c) {
        // The factors separate neighbouring columns, rows and channels; the sum wraps at 256.
        // Pixel (0, 0) holds 1, 62, 123 and pixel (1, 0) starts at 8.
        frame.pixel(x, y)[c] = static_cast<uint8_t>(x * 7 + y * 13 + c * 61 + 1);
      }
    }
  }
  return frame;
}

TestFrame randomFrame(int32_t width, int32_t height, uint32_t seed, int32_t bytesPerPixel) {
  TestFrame frame(width, height, bytesPerPixel);
  std::mt19937 random(seed);
  // Runs over the row padding too, unlike the solid and ramp frames, whose padding stays zero. The
  // same seed gives the same bytes again.
  for (size_t i = 0; i < frame.byteCount(); ++i) frame.bits()[i] = static_cast<uint8_t>(random());
  return frame;
}

int16_t applyEffect(const LoadedEffect& effect, TestFrame& dest, const TestFrame& a,
                    const TestFrame& b, const ApplyArgs& args) {
  return effect.apply(&dest.header(), dest.bits(), &a.header(), a.bits(), &b.header(), b.bits(),
                      args.frameCount, args.frameIndex, args.direction, args.options, args.color,
                      args.edgeWidth, args.startPercent, args.endPercent);
}

std::vector<uint32_t> directionBits(uint32_t directions) {
  std::vector<uint32_t> bits;
  // The loop ends when the shift pushes the bit out of the 32-bit value and leaves 0. A set of 0x5
  // gives 1 and 4.
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (directions & bit) bits.push_back(bit);
  }
  return bits;
}

std::string moduleDir() {
  return MODULE_DIR;
}

std::unique_ptr<LoadedEffect> loadModule(const std::string& name) {
  std::string error;
  auto effect = loadEffect(effectModulePath(name, moduleDir()), error);
  // A fatal assertion cannot be used in a function that returns a value, so after a failed load
  // the caller still receives null.
  EXPECT_NE(effect, nullptr) << error;
  return effect;
}

std::vector<std::string> builtModuleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(moduleDir())) {
    if (entry.path().extension() == ".xtn") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no defined order; sorting makes test runs repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

testing::AssertionResult pixelsEqual(const std::vector<uint8_t>& actual,
                                     const std::vector<uint8_t>& expected, int32_t width,
                                     int32_t stride, int32_t bytesPerPixel) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure()
           << "sizes differ: " << actual.size() << " and " << expected.size();
  }
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  for (size_t i = 0; i < actual.size(); ++i) {
    // Skips padding: with width 5, 3 bytes a pixel and stride 16, byte 15 of each row is not
    // compared.
    if (i % stride >= rowBytes || actual[i] == expected[i]) continue;
    const size_t y = i / stride;
    const size_t x = (i % stride) / bytesPerPixel;
    // Goes back to the first byte of the pixel so that the message shows all its channels. With
    // the same sizes, byte 20 lies in pixel (1, 1), which starts at byte 19.
    const size_t first = y * stride + x * bytesPerPixel;
    std::ostringstream message;
    message << "first difference at pixel (" << x << ", " << y << "), byte " << i << ": got";
    for (int32_t c = 0; c < bytesPerPixel; ++c) message << " " << int{actual[first + c]};
    message << ", expected";
    for (int32_t c = 0; c < bytesPerPixel; ++c) message << " " << int{expected[first + c]};
    return testing::AssertionFailure() << message.str();
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult framesEqual(const TestFrame& actual, const TestFrame& expected) {
  return pixelsEqual(actual.bytes(), expected.bytes(), actual.width(), actual.stride(),
                     actual.bytesPerPixel());
}

std::vector<std::string> letterPicture(const TestFrame& frame, uint32_t colourA, uint32_t colourB) {
  // The mask cuts the colour just as putPixelValue does; at 2 bytes a pixel it is 0xFFFF, without
  // which no pixel could equal a colour with a third byte.
  const uint32_t a = memoryOrder(colourA) & ((1u << (8 * frame.bytesPerPixel())) - 1);
  const uint32_t b = memoryOrder(colourB) & ((1u << (8 * frame.bytesPerPixel())) - 1);
  std::vector<std::string> rows;
  for (int32_t y = 0; y < frame.height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < frame.width(); ++x) {
      const uint32_t value = pixelValue(frame.pixel(x, y), frame.bytesPerPixel());
      row += value == a ? 'A' : (value == b ? 'B' : '?');
    }
    rows.push_back(row);
  }
  return rows;
}
