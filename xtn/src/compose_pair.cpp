// Composing a destination frame from two frames through a mask.
#include <algorithm>
#include <cstring>

#include "xtn/xtn.h"
#include "xtn_internal.h"

namespace xtn {
namespace {

struct RowPointers {
  uint8_t* dest;
  const uint8_t* first;
  const uint8_t* second;
  const uint8_t* mask;
};

// Row offsets in 64 bits: frames are far larger than 64 KB.
RowPointers rowsOf(const ComposeJob& job, int32_t y) {
  const int64_t frameOffset = static_cast<int64_t>(y) * job.stride;
  return {job.dest + frameOffset, job.first + frameOffset, job.second + frameOffset,
          job.mask + static_cast<int64_t>(y) * job.maskStride};
}

// One channel from an edge-mask byte. Channels enter as unsigned bytes and the signed quotients
// truncate toward zero, so 0x00, 0x80 and 0xFF give the second image, the first image and the
// colour exactly. Both forms are worked out and one is kept, in 16 bits: the kept form's product
// is at most 255 x 128 in size, and the other's, which may wrap, is thrown away. That lets the
// compiler run the channel loops below on eight channels at once.
inline uint8_t edgeChannel(int16_t first, int16_t second, int16_t colour, int16_t value) {
  const int16_t blendProduct = static_cast<int16_t>((first - second) * value);
  const int16_t blend = static_cast<int16_t>(second + blendProduct / 128);
  const int16_t mixProduct = static_cast<int16_t>((colour - first) * (value - kXtnEdgeSelectFirst));
  const int16_t mix = static_cast<int16_t>(first + mixProduct / 127);
  return static_cast<uint8_t>(value <= kXtnEdgeSelectFirst ? blend : mix);
}

inline void edgePixel(uint8_t* dest, const uint8_t* first, const uint8_t* second, uint8_t value,
                      const uint8_t* colour) {
  for (int32_t c = 0; c < kPixelBytes; ++c) {
    dest[c] = edgeChannel(first[c], second[c], colour[c], value);
  }
}

// A stretch of pixels whose mask bytes each blend or mix, taken a chunk at a time: each byte is
// spread over its pixel's three channels, and one loop along the channels does the rest.
constexpr int32_t kStretchChunk = 128;

struct ColourRun {
  uint8_t bytes[kStretchChunk * kPixelBytes];

  explicit ColourRun(const uint8_t* colour) {
    fillPattern(bytes, colour, kPixelBytes, sizeof bytes);
  }
};

void mixStretch(const RowPointers& row, int32_t x, int32_t end, const ColourRun& colour) {
  uint8_t weight[kStretchChunk * kPixelBytes];
  for (; x < end; x += kStretchChunk) {
    const int32_t pixels = std::min(kStretchChunk, end - x);
    for (int32_t i = 0; i < pixels; ++i) {
      for (int32_t c = 0; c < kPixelBytes; ++c) weight[i * kPixelBytes + c] = row.mask[x + i];
    }
    const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
    for (int32_t i = 0; i < pixels * kPixelBytes; ++i) {
      row.dest[at + i] =
          edgeChannel(row.first[at + i], row.second[at + i], colour.bytes[i], weight[i]);
    }
  }
}

// The row of the image a mask byte takes whole, or null for the colour (0xFF of an edge mask).
inline const uint8_t* wholeImageRow(MaskReading reading, uint8_t value, const RowPointers& row) {
  if (value == 0x00) return row.second;
  if (reading == MaskReading::Plain || value == kXtnEdgeSelectFirst) return row.first;
  return nullptr;
}

}  // namespace

ComposeJob composeJobOf(uint8_t* dest, const uint8_t* first, const uint8_t* second,
                        const uint8_t* mask, int32_t maskStride, uint32_t color, int16_t width,
                        int16_t height, int32_t stride, int16_t edgeOptionFlag,
                        int16_t edgeWidthFlag) {
  const bool edge = edgeOptionFlag != 0 || edgeWidthFlag != 0;
  return {dest,
          first,
          second,
          mask,
          maskStride,
          width,
          height,
          stride,
          {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
           static_cast<uint8_t>(color)},
          edge ? MaskReading::Edge : MaskReading::Plain};
}

void composePairGeneral(const ComposeJob& job) {
  for (int32_t y = 0; y < job.height; ++y) {
    const RowPointers row = rowsOf(job, y);
    for (int32_t x = 0; x < job.width; ++x) {
      const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
      const uint8_t value = row.mask[x];
      if (job.reading == MaskReading::Plain) {
        std::memcpy(row.dest + at, (value != 0 ? row.first : row.second) + at, kPixelBytes);
      } else {
        edgePixel(row.dest + at, row.first + at, row.second + at, value, job.colour);
      }
    }
  }
}

void composePairMaskRuns(const ComposeJob& job) {
  const ColourRun colour(job.colour);
  const auto mixed = [&job](uint8_t value) {
    return job.reading == MaskReading::Edge && value != 0x00 && value != kXtnEdgeSelectFirst &&
           value != 0xFF;
  };
  for (int32_t y = 0; y < job.height; ++y) {
    const RowPointers row = rowsOf(job, y);
    for (int32_t x = 0; x < job.width;) {
      const uint8_t value = row.mask[x];
      if (mixed(value)) {
        int32_t end = x + 1;
        while (end < job.width && mixed(row.mask[end])) ++end;
        mixStretch(row, x, end, colour);
        x = end;
        continue;
      }
      const int32_t end = runEnd(row.mask, x, job.width);
      const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
      const int64_t bytes = static_cast<int64_t>(end - x) * kPixelBytes;
      if (const uint8_t* whole = wholeImageRow(job.reading, value, row)) {
        std::memcpy(row.dest + at, whole + at, bytes);
      } else {
        fillPattern(row.dest + at, job.colour, kPixelBytes, bytes);
      }
      x = end;
    }
  }
}

void compose(const ComposeJob& job) {
  if (job.dest == nullptr || job.first == nullptr || job.second == nullptr || job.mask == nullptr) {
    return;
  }
  if (job.width < 1 || job.height < 1) return;
  if (job.stride < job.width * kPixelBytes || job.maskStride < job.width) return;
  // Effects hand over masks of long runs of a few values, plain or edge-treated, so the run
  // routine serves every job; the general routine is what the tests hold it to.
  composePairMaskRuns(job);
}

}  // namespace xtn

extern "C" void XTNCOMPOSEPAIR(uint8_t* destBits, const uint8_t* firstBits,
                               const uint8_t* secondBits, const uint8_t* maskBits, uint32_t color,
                               int16_t width, int16_t height, int32_t stride,
                               int16_t edgeOptionFlag, int16_t edgeWidthFlag) {
  xtn::compose(xtn::composeJobOf(destBits, firstBits, secondBits, maskBits, width, color, width,
                                 height, stride, edgeOptionFlag, edgeWidthFlag));
}
