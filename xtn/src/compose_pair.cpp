// Composing a destination frame from two frames through a mask.
#include <bit>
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

// One pixel from an edge-mask byte. Channels enter as unsigned bytes and the signed quotients
// truncate toward zero, so 0x00, 0x80 and 0xFF give the second image, the first image and the
// colour exactly.
inline void edgePixel(uint8_t* dest, const uint8_t* first, const uint8_t* second, uint8_t value,
                      const uint8_t* colour) {
  if (value <= kXtnEdgeSelectFirst) {
    for (int32_t c = 0; c < kPixelBytes; ++c) {
      dest[c] = static_cast<uint8_t>(second[c] + (first[c] - second[c]) * value / 128);
    }
  } else {
    const int32_t coverage = value - kXtnEdgeSelectFirst;
    for (int32_t c = 0; c < kPixelBytes; ++c) {
      dest[c] = static_cast<uint8_t>(first[c] + (colour[c] - first[c]) * coverage / 127);
    }
  }
}

// The row of the image a mask byte takes whole, or null when the pixel is a blend or the colour.
inline const uint8_t* wholeImageRow(MaskReading reading, uint8_t value, const RowPointers& row) {
  if (value == 0x00) return row.second;
  if (reading == MaskReading::Plain || value == kXtnEdgeSelectFirst) return row.first;
  return nullptr;
}

// The first column at or after `x` whose byte differs from the byte at `x`, read eight bytes at
// a time.
int32_t runEnd(const uint8_t* row, int32_t x, int32_t width) {
  const uint8_t value = row[x];
  const uint64_t repeated = 0x0101010101010101ULL * value;
  int32_t end = x + 1;
  for (; end + 8 <= width; end += 8) {
    uint64_t word;
    std::memcpy(&word, row + end, sizeof word);
    const uint64_t differs = word ^ repeated;
    if (differs != 0) {
      const int32_t bit = std::endian::native == std::endian::little ? std::countr_zero(differs)
                                                                     : std::countl_zero(differs);
      return end + bit / 8;
    }
  }
  while (end < width && row[end] == value) ++end;
  return end;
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
  for (int32_t y = 0; y < job.height; ++y) {
    const RowPointers row = rowsOf(job, y);
    for (int32_t x = 0; x < job.width;) {
      const int32_t end = runEnd(row.mask, x, job.width);
      const uint8_t value = row.mask[x];
      const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
      const int64_t bytes = static_cast<int64_t>(end - x) * kPixelBytes;
      if (const uint8_t* whole = wholeImageRow(job.reading, value, row)) {
        std::memcpy(row.dest + at, whole + at, bytes);
      } else if (value == 0xFF) {
        fillPattern(row.dest + at, job.colour, kPixelBytes, bytes);
      } else {
        for (int64_t i = at; i < at + bytes; i += kPixelBytes) {
          edgePixel(row.dest + i, row.first + i, row.second + i, value, job.colour);
        }
      }
      x = end;
    }
  }
}

void compose(const ComposeJob& job) {
  if (job.dest == nullptr || job.first == nullptr || job.second == nullptr ||
      job.mask == nullptr) {
    return;
  }
  if (job.width < 1 || job.height < 1) return;
  if (job.stride < job.width * kPixelBytes || job.maskStride < job.width) return;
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
