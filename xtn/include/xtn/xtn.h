// The compositing library: compose two frames through a coverage mask, treat a mask's edge,
// fill mask runs. Every call works on whole frames of `height` rows of `stride` bytes, 3 bytes a
// pixel (blue, green, red), and on masks of one byte a pixel. `color` is a COLORREF: byte 0 red,
// byte 1 green, byte 2 blue. Only the first 3 x `width` bytes of a frame row are pixels; the rest
// of the row is neither read nor written.
//
// Masks. An effect's own coverage mask holds 0x00 and 0xFF only: 0xFF selects the first image,
// 0x00 the second. XTNMASKEDGE turns it into an edge mask, which the compose calls read whenever
// one of their edge flags is not 0. An edge mask byte v means, for each channel (bytes 0 to 255,
// signed products, quotients truncated toward zero):
//   0x00 .. 0x80  a blend: second + (first - second) * v / 128 (0x00 second, 0x80 first);
//   0x81 .. 0xFF  the edge colour over the first image: first + (colour - first) * (v - 0x80) / 127
//                 (0xFF is the colour itself).
// With both flags 0 the compose calls take the mask as an effect's own mask: 0x00 selects the
// second image and any other value the first.
//
// Edge treatment (XTNMASKEDGE). The edge lies inside the mask's selected region (every byte that
// is not 0x00), along its boundary with the 0x00 region. A pixel's distance d to that boundary is
// its exact Euclidean distance to the nearest 0x00 pixel (so d >= 1 inside the region); the cost
// is the same for every width. The frame's own border is no boundary, and a mask without a 0x00
// pixel has no edge. The width w is `edgeWidth` pixels, or kXtnDefaultEdgeWidth when `edgeWidth`
// is 0. The OPT_EDGE_STYLE bits of `options` choose the kind (the first set in this order wins):
//   0x20  feathered: the first image fades into the second across the width, no colour:
//         v = trunc(128 * d / (w + 1));
//   0x10  soft border: the colour fades from full at the boundary to none at the width:
//         v = 0x80 + trunc(127 * (w + 1 - d) / w), so 0xFF at d = 1;
//   0x40, or no style bit  hard border: every pixel within the width takes the colour: v = 0xFF.
// Both ramps run linearly to "first image, no colour" at d = w + 1. A pixel of the region with
// d <= w gets the value of its kind, one with d > w gets 0x80 (the first image), and a 0x00 pixel
// stays 0x00 (the second). So away from the boundary (further than the width) an edge mask
// selects exactly as the plain mask.
#pragma once

#include <cstdint>

constexpr uint16_t kXtnDefaultEdgeWidth = 4;
constexpr uint32_t kXtnEdgeFeather = 0x20;
constexpr uint32_t kXtnEdgeSoft = 0x10;
constexpr uint32_t kXtnEdgeHard = 0x40;
constexpr uint8_t kXtnEdgeSelectFirst = 0x80;

extern "C" {

// Writes every destination pixel from `firstBits` and `secondBits` through `maskBits`
// (W x H bytes, rows of exactly W bytes). A null pointer, a side below 1 or a `stride` below
// 3 x W writes nothing. The destination overlaps neither source nor the mask.
void XTNCOMPOSEPAIR(uint8_t* destBits, const uint8_t* firstBits, const uint8_t* secondBits,
                    const uint8_t* maskBits, uint32_t color, int16_t width, int16_t height,
                    int32_t stride, int16_t edgeOptionFlag, int16_t edgeWidthFlag);

// Writes the edge mask of the binary mask `maskIn` into `maskOut` (both W x H bytes; they may be
// the same block). Returns 0; -1 for a null pointer or a side below 1, and -2 when it cannot get
// its working memory (2 bytes a pixel and a few rows), both without writing `maskOut`.
int16_t XTNMASKEDGE(const uint8_t* maskIn, uint8_t* maskOut, int16_t width, int16_t height,
                    uint16_t edgeWidth, uint32_t options);

// Sets `count` bytes of `fillDest` from the `patternSize`-byte pattern, repeated (the last copy
// cut short where `count` ends). A null pointer, a `patternSize` below 1 or a `count` of 0 writes
// nothing.
void XTNFILLBYTES(uint8_t* fillDest, const uint8_t* pattern, int16_t patternSize, uint16_t count);

// Writes every destination pixel from the finished frame `frameBits`, with the edge colour where
// the edge mask asks for it (a blend value takes the frame itself). With both flags 0 it copies
// the frame's pixels. Arguments are checked as in XTNCOMPOSEPAIR.
void XTNCOMPOSEFRAME(uint8_t* destBits, const uint8_t* frameBits, const uint8_t* maskBits,
                     uint32_t color, int16_t width, int16_t height, int32_t stride,
                     int16_t edgeOptionFlag, int16_t edgeWidthFlag);

// The forms of XTNCOMPOSEFRAME and XTNMASKEDGE for masks whose rows are padded to a multiple of
// 4 bytes. XTNMASKEDGEPADDED writes every byte of each row's first W that the compose reads, and
// neither reads nor writes the padding bytes.
void XTNCOMPOSEFRAMEPADDED(uint8_t* destBits, const uint8_t* frameBits, const uint8_t* maskBits,
                           uint32_t color, int16_t width, int16_t height, int32_t stride,
                           int16_t edgeOptionFlag, int16_t edgeWidthFlag);
int16_t XTNMASKEDGEPADDED(const uint8_t* maskIn, uint8_t* maskOut, int16_t width, int16_t height,
                          uint16_t edgeWidth, uint32_t options);

// Test control: while `fail` is not 0, XTNMASKEDGE and XTNMASKEDGEPADDED return -2 without
// writing, as when their working memory cannot be had.
void xtnFailMaskEdge(int16_t fail);
}
