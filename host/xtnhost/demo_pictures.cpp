/*
 * Computes two test pictures pixel by pixel from their coordinates alone, so a given size always
 * gives the same picture.
 */
#include "demo_pictures.h"

#include <cmath>

namespace {

void putPixel(Frame24& frame, int32_t x, int32_t y, uint8_t red, uint8_t green, uint8_t blue) {
  // A pixel is three bytes, blue first; row 0 is the bottom line of the picture.
  uint8_t* pixel = &frame.bits[static_cast<size_t>(y) * frame.stride() + x * 3];
  pixel[0] = blue;
  pixel[1] = green;
  pixel[2] = red;
}

}  // namespace

Frame24 demoPictureA(int32_t width, int32_t height) {
  Frame24 frame = makeFrame24(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool grid = x % 32 == 0 || y % 32 == 0;
      // Bands are 24 pixels wide measured along a row: at (10, 5) the sum 15 gives band 0, at (20,
      // 10) the sum 30 gives band 1.
      const int32_t band = ((x + y) / 24) % 2;
      const uint8_t red = grid ? 255 : static_cast<uint8_t>(band ? 230 : 180);
      const uint8_t green = grid ? 255 : static_cast<uint8_t>(band ? 120 : 60 + (y * 120) / height);
      const uint8_t blue = grid ? 255 : static_cast<uint8_t>(band ? 40 : 20);
      putPixel(frame, x, y, red, green, blue);
    }
  }
  return frame;
}

Frame24 demoPictureB(int32_t width, int32_t height) {
  Frame24 frame = makeFrame24(width, height);
  const double centreX = width / 2.0;
  const double centreY = height / 2.0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const double distance = std::hypot(x - centreX, y - centreY);
      const int32_t ring = static_cast<int32_t>(distance / 16) % 2;
      const uint8_t red = static_cast<uint8_t>(ring ? 30 : 60);
      // Between the rings green rises from 90 at the left edge to just under 190 at the right, so
      // it stays within a byte.
      const uint8_t green = static_cast<uint8_t>(ring ? 140 : 90 + (x * 100) / width);
      const uint8_t blue = static_cast<uint8_t>(ring ? 220 : 160);
      putPixel(frame, x, y, red, green, blue);
    }
  }
  return frame;
}
