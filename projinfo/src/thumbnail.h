// Thumbnails: which blocks count as one, and the built-in picture as a packed DIB.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

// What the module reads of a thumbnail's header.
struct ThumbnailFacts {
  uint32_t headerSize;
  int32_t width;
  int32_t height;
  uint16_t bitCount;
};

// A block counts as a thumbnail only when it holds a header of at least 40 bytes (biSize 40 or
// more), a positive width and height, a bit depth of 1, 4, 8, 16, 24 or 32, a compression that
// fits that depth (none, or run-length for 4 and 8 bits), and the header, the colour table and
// the bits within the block. Anything else is no thumbnail.
std::optional<ThumbnailFacts> CheckThumbnail(const uint8_t* block, uint32_t size);

// Entries of a colour table: biClrUsed when it is not 0, else 2, 16 or 256 for 1, 4 or 8 bits
// a pixel, none for deeper pixels.
uint32_t ColorTableEntries(uint32_t clrUsed, uint16_t bitCount);

// The colour code the host shows for a depth: 1 gives 1, 4 gives 3, 24 gives 7, any other 4.
uint16_t ColorCodeOfDepth(uint16_t bitCount);

// A new, unlocked block with the bitmap as a 4-bit packed DIB in the default palette; null when
// the bitmap is null or a step fails.
HGLOBAL BitmapToPackedDib(HBITMAP bitmap);

// The thumbnail block's handle, unlocked and freed.
void FreeThumbnail(uint8_t* thumbnail);
