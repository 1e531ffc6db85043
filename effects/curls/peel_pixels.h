// The pixel stores of the peel engine. A pixel is 3 bytes (blue, green, red) or 2 bytes, a
// little-endian 5-5-5 word (blue in bits 0-4, green in 5-9, red in 10-14). Copies move exactly
// the pixel's bytes; the back of the sheet is shaded on 8-bit channels, so a 2-byte pixel is
// decoded, shaded and encoded again and stays 2 bytes.
#pragma once

#include <cstdint>
#include <cstring>

struct Channels {
  int32_t blue;
  int32_t green;
  int32_t red;
};

inline int32_t widenFiveBits(int32_t value) {
  return (value << 3) | (value >> 2);
}

inline Channels loadChannels(const uint8_t* pixel, int32_t bytesPerPixel) {
  if (bytesPerPixel == 3) return {pixel[0], pixel[1], pixel[2]};
  const int32_t word = pixel[0] | (pixel[1] << 8);
  return {widenFiveBits(word & 0x1F), widenFiveBits((word >> 5) & 0x1F),
          widenFiveBits((word >> 10) & 0x1F)};
}

// Channels of 0..255 each; a 2-byte pixel keeps their top five bits.
inline void storeChannels(uint8_t* pixel, int32_t bytesPerPixel, Channels channels) {
  if (bytesPerPixel == 3) {
    pixel[0] = static_cast<uint8_t>(channels.blue);
    pixel[1] = static_cast<uint8_t>(channels.green);
    pixel[2] = static_cast<uint8_t>(channels.red);
    return;
  }
  const int32_t word =
      (channels.blue >> 3) | ((channels.green >> 3) << 5) | ((channels.red >> 3) << 10);
  pixel[0] = static_cast<uint8_t>(word);
  pixel[1] = static_cast<uint8_t>(word >> 8);
}

inline void copyPixels(uint8_t* dest, const uint8_t* source, int32_t count, int32_t bytesPerPixel) {
  std::memcpy(dest, source, static_cast<size_t>(count) * bytesPerPixel);
}

// One pixel, without a call: most pixels of the roll are copied one at a time.
inline void copyPixel(uint8_t* dest, const uint8_t* source, int32_t bytesPerPixel) {
  dest[0] = source[0];
  dest[1] = source[1];
  if (bytesPerPixel == 3) dest[2] = source[2];
}

// Each channel less `amount`, never below 0.
inline void darkenPixel(uint8_t* dest, const uint8_t* source, int32_t bytesPerPixel,
                        int32_t amount) {
  const auto less = [amount](int32_t value) { return value > amount ? value - amount : 0; };
  const Channels channels = loadChannels(source, bytesPerPixel);
  storeChannels(dest, bytesPerPixel,
                {less(channels.blue), less(channels.green), less(channels.red)});
}
