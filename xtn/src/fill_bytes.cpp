// Filling a run of bytes with a repeated pattern.
#include <algorithm>
#include <cstring>

#include "xtn/xtn.h"
#include "xtn_internal.h"

namespace xtn {

// The pattern is laid down once and the filled part then copied onto what follows, doubling each
// time, so a long run takes a handful of block copies whatever the pattern's size.
void fillPattern(uint8_t* dest, const uint8_t* pattern, int64_t patternSize, int64_t count) {
  int64_t done = std::min(patternSize, count);
  std::memmove(dest, pattern, static_cast<size_t>(done));
  while (done < count) {
    const int64_t step = std::min(done, count - done);
    std::memcpy(dest + done, dest, static_cast<size_t>(step));
    done += step;
  }
}

}  // namespace xtn

extern "C" void XTNFILLBYTES(uint8_t* fillDest, const uint8_t* pattern, int16_t patternSize,
                             uint16_t count) {
  if (fillDest == nullptr || pattern == nullptr || patternSize < 1 || count == 0) return;
  xtn::fillPattern(fillDest, pattern, patternSize, count);
}
