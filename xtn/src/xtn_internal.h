// Inside the compositing library: the routines behind the entry points. Each operation has a
// general routine that is its behaviour and, where speed asks for one, fast paths named for the
// case they serve; the tests call them directly to hold every fast path to the general routine.
// The routines assume arguments the entry has checked.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "xtn/xtn.h"

namespace xtn {

constexpr int32_t kPixelBytes = 3;

constexpr int16_t kStatusBadArguments = -1;
constexpr int16_t kStatusNoMemory = -2;

// Rows of a padded mask: a multiple of 4 bytes, like an 8-bit bitmap's.
constexpr int32_t paddedMaskStride(int32_t width) {
  return (width + 3) / 4 * 4;
}

// The first index at or after `x` whose element differs from element `x`, for rows of 8-, 16- or
// 32-bit values. Blocks of four 64-bit words are tested at once, so a long run costs about one
// test per 32 bytes; the word where it ends tells at once which element differs, so a short run
// costs about one test.
template <class T>
int32_t runEnd(const T* row, int32_t x, int32_t width) {
  constexpr int32_t kWords = 4;
  constexpr int32_t kPerWord = sizeof(uint64_t) / sizeof(T);
  constexpr int32_t kBlock = kWords * kPerWord;
  const T value = row[x];
  uint64_t repeated = 0;
  for (int32_t i = 0; i < kPerWord; ++i) repeated = repeated << (8 * sizeof(T)) | value;
  int32_t end = x + 1;
  for (; end + kBlock <= width; end += kBlock) {
    uint64_t words[kWords];
    std::memcpy(words, row + end, sizeof words);
    if (((words[0] ^ repeated) | (words[1] ^ repeated) | (words[2] ^ repeated) |
         (words[3] ^ repeated)) != 0) {
      break;
    }
  }
  for (; end + kPerWord <= width; end += kPerWord) {
    uint64_t word;
    std::memcpy(&word, row + end, sizeof word);
    const uint64_t differs = word ^ repeated;
    if (differs == 0) continue;
    // The element first in memory is the word's low end on a little-endian machine.
    const int32_t bits = std::endian::native == std::endian::little ? std::countr_zero(differs)
                                                                    : std::countl_zero(differs);
    return end + bits / static_cast<int32_t>(8 * sizeof(T));
  }
  while (end < width && row[end] == value) ++end;
  return end;
}

// One channel of an edge-mask byte `value` that blends (0x00 to 0x80) or mixes in the colour
// (0x80 to 0xFF). Channels enter as unsigned bytes and the signed quotients truncate toward zero,
// so 0x00, 0x80 and 0xFF give the second image, the first image and the colour exactly. Each form
// is worked out in 16 bits: its product is at most 255 x 128 in size.
inline int16_t blendChannel(int16_t first, int16_t second, int16_t value) {
  const int16_t product = static_cast<int16_t>((first - second) * value);
  return static_cast<int16_t>(second + product / 128);
}

inline int16_t mixChannel(int16_t first, int16_t colour, int16_t value) {
  const int16_t product = static_cast<int16_t>((colour - first) * (value - kXtnEdgeSelectFirst));
  return static_cast<int16_t>(first + product / 127);
}

// The channel loops of the compose fast paths: stretches of channels in one form, each channel
// from its `base` and `other` byte. A blend takes the second image as base and the first as
// other, with weights 0x00 to 0x7F; a mix takes the first image as base and the colour as other,
// with weights 0x81 to 0xFE. Channels from `count` up to `room` may be worked out and written
// too (their bytes, and in `perPixel` the weights of their pixels, must be there to read); the
// caller writes them again.
enum class ChannelForm { Blend, Mix };

struct ChannelSteps {
  // `count` channels, one weight for all.
  void (*uniform)(ChannelForm form, uint8_t* dest, const uint8_t* base, const uint8_t* other,
                  int64_t count, uint8_t weight, int64_t room);
  // `pixels` pixels of three channels, a weight a pixel.
  void (*perPixel)(ChannelForm form, uint8_t* dest, const uint8_t* base, const uint8_t* other,
                   int32_t pixels, const uint8_t* weights, int64_t room);
};

// The portable loops, those for processors with AVX2 (null where the processor has none), and
// the faster of the two, which the fast paths use.
const ChannelSteps& portableChannelSteps();
const ChannelSteps* wideChannelSteps();
const ChannelSteps& channelSteps();

// How a compose call reads its mask: an effect's own mask (0x00 second, anything else first), or
// an edge mask written by the edge treatment.
enum class MaskReading { Plain, Edge };

struct ComposeJob {
  uint8_t* dest;
  const uint8_t* first;
  const uint8_t* second;
  const uint8_t* mask;
  int32_t maskStride;
  int32_t width;
  int32_t height;
  int32_t stride;
  uint8_t colour[kPixelBytes];  // blue, green, red, as in a pixel
  MaskReading reading;
};

// Every pixel through its own mask byte.
void composePairGeneral(const ComposeJob& job);
// Masks of long runs of one byte (an effect's own 0x00 and 0xFF runs, an edge mask's 0x00, 0x80
// and 0xFF runs): a run that takes one image whole is one copy, a run of the colour one fill, and
// only the stretches of other bytes are worked out, channel by channel.
void composePairMaskRuns(const ComposeJob& job);

// The one place where a job as the entry points receive it is checked and its routine chosen: a
// null pointer, a side below 1 or rows shorter than the width write nothing.
void compose(const ComposeJob& job);

// A compose call's arguments as a job: either flag not 0 makes the mask an edge mask, and the
// COLORREF's bytes (red, green, blue) go into pixel order.
ComposeJob composeJobOf(uint8_t* dest, const uint8_t* first, const uint8_t* second,
                        const uint8_t* mask, int32_t maskStride, uint32_t color, int16_t width,
                        int16_t height, int32_t stride, int16_t edgeOptionFlag,
                        int16_t edgeWidthFlag);

enum class EdgeStyle { Hard, Soft, Feather };

// The kind the OPT_EDGE_STYLE bits choose.
EdgeStyle edgeStyleOf(uint32_t options);

struct EdgeJob {
  const uint8_t* in;
  int32_t inStride;
  uint8_t* out;
  int32_t outStride;
  int32_t width;
  int32_t height;
  int32_t edgeWidth;  // 1 to 65535
  EdgeStyle style;
};

// The exact distance transform and the ramp of the job's style. Returns 0, or kStatusNoMemory
// (with `out` untouched) when the working memory cannot be had.
int16_t maskEdgeGeneral(const EdgeJob& job);
// Masks whose rows repeat in bands (boxes, bars): a band of equal rows is read once, each of its
// rows is a few segments of columns whose distances change alike from row to row, a row whose
// sites are those of the row below is a copy of it, and so is the upper half of a band lying as
// far from 0x00 below as above of its lower half. The entry takes it where most rows repeat.
int16_t maskEdgeRowBands(const EdgeJob& job);

// Sets `count` bytes from a `patternSize`-byte pattern, repeated; `patternSize` >= 1.
void fillPattern(uint8_t* dest, const uint8_t* pattern, int64_t patternSize, int64_t count);

}  // namespace xtn
