// Frames for tests: solid, ramp and seeded random pictures in fenced buffers (fence bytes in
// front and behind, checked after every call, beside the sanitizers' own checks), the apply
// arguments with defaults, and comparisons that name the first differing pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effect/effect_api.h"
#include "host/effect_module.h"

class TestFrame {
 public:
  TestFrame(int32_t width, int32_t height, int32_t bytesPerPixel = 3);

  uint8_t* bits() { return storage_.data() + kFence; }
  const uint8_t* bits() const { return storage_.data() + kFence; }
  BITMAPINFOHEADER& header() { return header_; }
  const BITMAPINFOHEADER& header() const { return header_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t stride() const { return stride_; }
  int32_t bytesPerPixel() const { return bytesPerPixel_; }
  size_t byteCount() const { return static_cast<size_t>(stride_) * height_; }
  std::vector<uint8_t> bytes() const { return {bits(), bits() + byteCount()}; }

  uint8_t* pixel(int32_t x, int32_t y) {
    return bits() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * bytesPerPixel_;
  }
  const uint8_t* pixel(int32_t x, int32_t y) const {
    return bits() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * bytesPerPixel_;
  }
  void fill(uint8_t value);
  bool fencesIntact() const;

 private:
  static constexpr size_t kFence = 64;
  int32_t width_, height_, bytesPerPixel_, stride_;
  BITMAPINFOHEADER header_{};
  std::vector<uint8_t> storage_;
};

// Every pixel the same colour (blue, green, red bytes; with 2-byte pixels the low two bytes).
TestFrame solidFrame(int32_t width, int32_t height, uint32_t blueGreenRed,
                     int32_t bytesPerPixel = 3);
// Pixel values that differ from pixel to pixel and row to row.
TestFrame rampFrame(int32_t width, int32_t height, int32_t bytesPerPixel = 3);
TestFrame randomFrame(int32_t width, int32_t height, uint32_t seed, int32_t bytesPerPixel = 3);

constexpr uint32_t kColourA = 0x102030;  // blue 0x10, green 0x20, red 0x30
constexpr uint32_t kColourB = 0xC0B0A0;

struct ApplyArgs {
  uint32_t frameCount = 3;
  uint32_t frameIndex = 2;
  uint32_t direction = 0;
  uint32_t options = 0;
  uint32_t color = 0x0000FF;  // red
  uint16_t edgeWidth = 0;
  int16_t startPercent = 0;
  int16_t endPercent = 100;
};

// A field of a packed record as a plain value: the test macros take their operands by reference,
// which a packed field cannot give.
template <class Field>
Field valueOf(Field field) {
  return field;
}

int16_t applyEffect(const LoadedEffect& effect, TestFrame& dest, const TestFrame& a,
                    const TestFrame& b, const ApplyArgs& args);

// Each bit of a direction set, lowest first.
std::vector<uint32_t> directionBits(uint32_t directions);

// The folder the build puts the modules into, and one module loaded from it (fails the test when
// it cannot be loaded).
std::string moduleDir();
std::unique_ptr<LoadedEffect> loadModule(const std::string& name);
std::vector<std::string> builtModuleNames();

// Pixels compared row by row; the padding at the end of each row is not part of the picture.
testing::AssertionResult framesEqual(const TestFrame& actual, const TestFrame& expected);
testing::AssertionResult pixelsEqual(const std::vector<uint8_t>& actual,
                                     const std::vector<uint8_t>& expected, int32_t width,
                                     int32_t stride, int32_t bytesPerPixel);

// A frame of solid A and B as letters, one string a row in memory order (row 0, the bottom row,
// first): 'A' and 'B' for pixels equal to the solid colours, '?' for any other.
std::vector<std::string> letterPicture(const TestFrame& frame, uint32_t colourA, uint32_t colourB);
