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
  int64_t bytes;  // the pixels' bytes, 3 x the width
};

// Row offsets in 64 bits: frames are far larger than 64 KB.
RowPointers rowsOf(const ComposeJob& job, int32_t y) {
  const int64_t frameOffset = static_cast<int64_t>(y) * job.stride;
  return {job.dest + frameOffset, job.first + frameOffset, job.second + frameOffset,
          job.mask + static_cast<int64_t>(y) * job.maskStride,
          static_cast<int64_t>(job.width) * kPixelBytes};
}

// Where the byte is not known to blend or mix, both forms are worked out and one is kept; the
// other's product may wrap, and is thrown away.
inline uint8_t edgeChannel(int16_t first, int16_t second, int16_t colour, int16_t value) {
  const int16_t blend = blendChannel(first, second, value);
  const int16_t mix = mixChannel(first, colour, value);
  return static_cast<uint8_t>(value <= kXtnEdgeSelectFirst ? blend : mix);
}

inline void edgePixel(uint8_t* dest, const uint8_t* first, const uint8_t* second, uint8_t value,
                      const uint8_t* colour) {
  for (int32_t c = 0; c < kPixelBytes; ++c) {
    dest[c] = edgeChannel(first[c], second[c], colour[c], value);
  }
}

// Pixels whose mask bytes each blend or mix: runs of one byte at least kLongMixRun long on their
// own, shorter ones up to a chunk at a time, and a run of at most kLonePixels between bytes that
// neither blend nor mix pixel by pixel.
constexpr int32_t kLongMixRun = 16;
constexpr int32_t kLonePixels = 2;
constexpr int32_t kStretchChunk = 128;
static_assert(kStretchChunk < 256, "chunk indices are bytes");

// A chunk's pixels of the edge colour, which the mix loops read and colour runs copy.
struct ColourRun {
  uint8_t bytes[kStretchChunk * kPixelBytes];

  explicit ColourRun(const uint8_t* colour) {
    fillPattern(bytes, colour, kPixelBytes, sizeof bytes);
  }

  // `count` bytes of whole pixels of the colour.
  void fill(uint8_t* dest, int64_t count) const {
    for (int64_t done = 0; done < count; done += sizeof bytes) {
      std::memcpy(dest + done, bytes,
                  static_cast<size_t>(std::min<int64_t>(sizeof bytes, count - done)));
    }
  }
};

// The channels from `at` that a stretch may work out, for ChannelSteps: the rest of the row (the
// runs after the stretch write theirs again, left to right), and no further than the colour run
// where the stretch mixes.
int64_t roomOf(const RowPointers& row, int64_t at, bool mixes) {
  const int64_t room = row.bytes - at;
  return mixes ? std::min<int64_t>(room, sizeof(ColourRun::bytes)) : room;
}

// Up to a chunk of bytes that each blend or mix, in one form where the whole chunk blends or
// mixes (as every chunk of an edge mask does); otherwise each byte is spread over its pixel's
// three channels and both forms are worked out.
void mixChunk(const RowPointers& row, int32_t x, int32_t end, const ColourRun& colour) {
  const int32_t pixels = end - x;
  const uint8_t* mask = row.mask + x;
  const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
  // No byte here is 0x80, so a byte's top bit tells its form.
  uint8_t any = 0x00;
  uint8_t all = 0xFF;
  for (int32_t i = 0; i < pixels; ++i) {
    any |= mask[i];
    all &= mask[i];
  }
  if ((any & kXtnEdgeSelectFirst) == 0) {
    channelSteps().perPixel(ChannelForm::Blend, row.dest + at, row.second + at, row.first + at,
                            pixels, mask, roomOf(row, at, false));
  } else if ((all & kXtnEdgeSelectFirst) != 0) {
    channelSteps().perPixel(ChannelForm::Mix, row.dest + at, row.first + at, colour.bytes, pixels,
                            mask, roomOf(row, at, true));
  } else {
    for (int32_t i = 0; i < pixels; ++i) {
      const int64_t pixel = at + int64_t{i} * kPixelBytes;
      edgePixel(row.dest + pixel, row.first + pixel, row.second + pixel, mask[i],
                colour.bytes + int64_t{i} * kPixelBytes);
    }
  }
}

// A run of one byte that blends or mixes: only its own form, with no spreading.
void mixRun(const RowPointers& row, int32_t x, int32_t end, uint8_t value,
            const ColourRun& colour) {
  const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
  const int64_t count = static_cast<int64_t>(end - x) * kPixelBytes;
  if (value < kXtnEdgeSelectFirst) {
    channelSteps().uniform(ChannelForm::Blend, row.dest + at, row.second + at, row.first + at,
                           count, value, roomOf(row, at, false));
    return;
  }
  for (int64_t done = 0; done < count; done += sizeof colour.bytes) {
    const int64_t chunk = std::min<int64_t>(sizeof colour.bytes, count - done);
    channelSteps().uniform(ChannelForm::Mix, row.dest + at + done, row.first + at + done,
                           colour.bytes, chunk, value, roomOf(row, at + done, true));
  }
}

// The index of the first of `count` bytes (at most a chunk) that takes one image whole or the
// colour (0x00, 0x80 or 0xFF), or `count`. Every byte is looked at, which lets the compiler test
// sixteen at once.
int32_t firstWholeByte(const uint8_t* mask, int32_t count) {
  uint8_t first = static_cast<uint8_t>(count);
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t value = mask[i];
    const bool whole = value == 0x00 || value == kXtnEdgeSelectFirst || value == 0xFF;
    first = std::min(first, whole ? static_cast<uint8_t>(i) : static_cast<uint8_t>(count));
  }
  return first;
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
      const int32_t end = runEnd(row.mask, x, job.width);
      if (mixed(value) && end - x <= kLonePixels && (end == job.width || !mixed(row.mask[end]))) {
        // A ring a pixel or two wide, as at the narrowest widths.
        for (; x < end; ++x) {
          const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
          edgePixel(row.dest + at, row.first + at, row.second + at, value, job.colour);
        }
        continue;
      }
      if (mixed(value) && end - x < kLongMixRun) {
        // Short runs side by side, as on a ramp that changes from pixel to pixel, go a chunk at
        // a time.
        const int32_t window = std::min(job.width - x, kStretchChunk);
        const int32_t chunkEnd = x + firstWholeByte(row.mask + x, window);
        mixChunk(row, x, chunkEnd, colour);
        x = chunkEnd;
        continue;
      }
      const int64_t at = static_cast<int64_t>(x) * kPixelBytes;
      const int64_t bytes = static_cast<int64_t>(end - x) * kPixelBytes;
      if (mixed(value)) {
        mixRun(row, x, end, value, colour);
      } else if (const uint8_t* whole = wholeImageRow(job.reading, value, row)) {
        std::memcpy(row.dest + at, whole + at, bytes);
      } else {
        colour.fill(row.dest + at, bytes);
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
