// Composing a destination frame from one finished frame and its edge mask.
//
// This is the pair composition with the frame as both images: a blend of a frame with itself is
// the frame, and the colour lies over it as over the first image. So every mask byte means here
// what it means to the pair, and both share one routine and one set of checks.
#include "xtn/xtn.h"
#include "xtn_internal.h"

extern "C" void XTNCOMPOSEFRAME(uint8_t* destBits, const uint8_t* frameBits,
                                const uint8_t* maskBits, uint32_t color, int16_t width,
                                int16_t height, int32_t stride, int16_t edgeOptionFlag,
                                int16_t edgeWidthFlag) {
  xtn::compose(xtn::composeJobOf(destBits, frameBits, frameBits, maskBits, width, color, width,
                                 height, stride, edgeOptionFlag, edgeWidthFlag));
}

extern "C" void XTNCOMPOSEFRAMEPADDED(uint8_t* destBits, const uint8_t* frameBits,
                                      const uint8_t* maskBits, uint32_t color, int16_t width,
                                      int16_t height, int32_t stride, int16_t edgeOptionFlag,
                                      int16_t edgeWidthFlag) {
  xtn::compose(xtn::composeJobOf(destBits, frameBits, frameBits, maskBits,
                                 xtn::paddedMaskStride(width), color, width, height, stride,
                                 edgeOptionFlag, edgeWidthFlag));
}
