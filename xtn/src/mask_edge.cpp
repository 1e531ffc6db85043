// The edge treatment: an exact Euclidean distance transform of the mask, mapped through the
// ramp of the chosen style.
//
// The transform runs in two passes of one dimension each. The first finds, for every pixel, the
// distance h to the nearest 0x00 pixel in its own column. The second works a row at a time: the
// squared distance of pixel x is the least of h(q)^2 + (x - q)^2 over the columns q, the lower
// envelope of one parabola a column, which one sweep from left to right builds. Both passes are
// linear in the pixel count, so the cost does not depend on the width. Three facts keep them
// cheap on the masks effects draw:
// - a column whose h exceeds the width cannot bring any pixel within it, so h is capped there and
//   capped columns take no part; every pixel they alone would reach is beyond the width either
//   way;
// - neighbouring columns of equal h (a run of 0x00 pixels is one with h = 0) act as one site: at
//   h^2 over the run, and rising as a parabola on either side of it. Two such sites still cross
//   once, the left one nearer on the left, so the sweep holds for them, and a box's row is a few
//   sites whatever its length;
// - inside a site's run every pixel has the same squared distance, so it is filled at once.
//
// Effects draw masks whose rows repeat in bands (a box is three). The banded routine reads each
// band's row once and works with distances at the band's first and last rows alone: within a band
// a selected column's distance from above grows by one a row and its distance from below falls by
// one, so the band is a few segments of columns alike at both ends, and each of its rows takes its
// sites from the segments without looking at a pixel. A row whose sites are those of the row below
// it is a copy of that row; in a box only the rows within the width of its top and bottom differ.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "xtn/xtn.h"
#include "xtn_internal.h"

namespace xtn {
namespace {

std::atomic<bool> failMaskEdge{false};

template <class T>
std::unique_ptr<T[]> tryAllocate(int64_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]);
}

int64_t floorSqrt(int64_t value) {
  int64_t root = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

int64_t ceilSqrt(int64_t value) {
  const int64_t root = floorSqrt(value);
  return root * root == value ? root : root + 1;
}

// The byte a pixel of the selected region gets at a squared distance of 1 to width^2.
class EdgeRamp {
 public:
  EdgeRamp(EdgeStyle style, int64_t width) : style_(style), width_(width) {}

  int64_t width() const { return width_; }
  int64_t widthSquared() const { return width_ * width_; }
  bool solid() const { return style_ == EdgeStyle::Hard; }

  uint8_t valueAt(int64_t squaredDistance) const {
    return valueAtDistance(std::sqrt(static_cast<double>(squaredDistance)));
  }

  // At a whole distance, the distance itself is the exact root of its square, so the ramp along a
  // row from a 0x00 run, or down a column, is worked out without a root.
  uint8_t valueAtDistance(double distance) const {
    const double width = static_cast<double>(width_);
    switch (style_) {
      case EdgeStyle::Feather:
        return static_cast<uint8_t>(128.0 * distance / (width + 1.0));
      case EdgeStyle::Soft:
        return static_cast<uint8_t>(kXtnEdgeSelectFirst +
                                    static_cast<int32_t>(127.0 * (width + 1.0 - distance) / width));
      case EdgeStyle::Hard:
        break;
    }
    return 0xFF;
  }

 private:
  EdgeStyle style_;
  int64_t width_;
};

// Columns [first, last] of one row with the same column distance; `height` is its square.
struct Site {
  int32_t first;
  int32_t last;
  int32_t distance;
  int64_t height;
};

Site siteOf(int32_t first, int32_t last, int32_t distance) {
  return {first, last, distance, int64_t{distance} * distance};
}

int64_t squaredDistanceVia(const Site& site, int64_t x) {
  const int64_t dx = x < site.first ? site.first - x : (x > site.last ? x - site.last : 0);
  return site.height + dx * dx;
}

// The last column at which a parabola at column p (height hp) is no further than one at q > p.
// Numerator and denominator are exact in a double; a true quotient that is not a whole number
// lies at least 1/65534 from one, far more than the rounding of a value below 2^32, so the
// rounded quotient has the same floor.
int64_t parabolaSplit(int64_t p, int64_t hp, int64_t q, int64_t hq) {
  const int64_t numerator = q * q - p * p + hq - hp;
  return static_cast<int64_t>(
      std::floor(static_cast<double>(numerator) / static_cast<double>(2 * (q - p))));
}

// The last column at which `left` is no further than `right` (left.last < right.first). Their
// difference falls from left to right, so the crossing lies in one stretch where both are a
// parabola arm or one is flat: in the gap between them, on one of the runs, or beyond one.
int64_t lastColumnOf(const Site& left, const Site& right) {
  const int64_t gap = right.first - left.last;
  if (right.height + gap * gap >= left.height) {
    if (right.height < left.height + gap * gap) {
      return parabolaSplit(left.last, left.height, right.first, right.height);
    }
    // Beside a run of 0x00 pixels the root is the other site's own distance.
    const int64_t rise = left.height == 0 ? right.distance : floorSqrt(right.height - left.height);
    const int64_t onRight = left.last + rise;
    if (onRight < right.last) return onRight;
    return parabolaSplit(left.last, left.height, right.last, right.height);
  }
  const int64_t fall = right.height == 0 ? left.distance : ceilSqrt(left.height - right.height);
  const int64_t onLeft = right.first - fall;
  if (onLeft >= left.first) return onLeft;
  return parabolaSplit(left.first, left.height, right.first, right.height);
}

// Working memory for one row, sized for the widest row once per call: its sites, then those on
// the lower envelope with the first column where each is nearest, and the ramp's values at whole
// distances along a row to the left and right of a column (at index width - 1), which every arm
// beside a run of 0x00 pixels copies. Those are worked out as far as an arm has reached yet.
struct RowWork {
  std::unique_ptr<Site[]> sites;
  std::unique_ptr<int32_t[]> starts;
  std::unique_ptr<uint8_t[]> alongRow;
  int32_t rowWidth = 0;
  int64_t alongRowKnown = 0;
  int32_t siteCount = 0;
  int32_t envelope = 0;

  bool allocate(int32_t width) {
    rowWidth = width;
    sites = tryAllocate<Site>(width);
    starts = tryAllocate<int32_t>(width);
    alongRow = tryAllocate<uint8_t>(2 * int64_t{width} - 1);
    return sites && starts && alongRow;
  }

  // The values at distance |x - origin| for the columns x within `reach` (at most the width)
  // of `origin`.
  const uint8_t* alongRowFrom(int64_t origin, int64_t reach, const EdgeRamp& ramp) {
    uint8_t* centre = alongRow.get() + (rowWidth - 1);
    for (; alongRowKnown < reach; ++alongRowKnown) {
      const int64_t d = alongRowKnown + 1;
      centre[d] = ramp.valueAtDistance(static_cast<double>(d));
      centre[-d] = centre[d];
    }
    return centre - origin;
  }
};

// Sets columns [first, last] to `value`; nothing where the range is empty.
void fillColumns(uint8_t* out, int64_t first, int64_t last, uint8_t value) {
  if (first <= last) std::memset(out + first, value, static_cast<size_t>(last - first + 1));
}

// The sites of one row from its column distances (0 on a 0x00 pixel, `cap` when out of reach).
void collectSites(const uint16_t* h, int32_t width, uint16_t cap, RowWork& work) {
  work.siteCount = 0;
  for (int32_t x = 0; x < width;) {
    const int32_t end = runEnd(h, x, width);
    if (h[x] < cap) work.sites[work.siteCount++] = siteOf(x, end - 1, h[x]);
    x = end;
  }
}

// Keeps, in place of the sites, those on the lower envelope.
void buildEnvelope(int32_t width, RowWork& work) {
  int32_t kept = 0;
  for (int32_t u = 0; u < work.siteCount; ++u) {
    const Site site = work.sites[u];
    while (kept > 0) {
      const int64_t start = work.starts[kept - 1];
      if (squaredDistanceVia(work.sites[kept - 1], start) <= squaredDistanceVia(site, start)) {
        break;
      }
      --kept;
    }
    const int64_t start = kept > 0 ? lastColumnOf(work.sites[kept - 1], site) + 1 : 0;
    if (start >= width) continue;
    work.sites[kept] = site;
    work.starts[kept] = static_cast<int32_t>(start);
    ++kept;
  }
  work.envelope = kept;
}

// Columns [x0, x1] beside `site`'s run, all on the side of `origin` (its first or last column),
// at the distances |x - origin| from it.
void fillArm(uint8_t* out, int64_t x0, int64_t x1, const Site& site, int64_t origin,
             const EdgeRamp& ramp, RowWork& work) {
  if (x0 > x1) return;
  const int64_t reach =
      site.height == 0 ? ramp.width() : floorSqrt(ramp.widthSquared() - site.height);
  const int64_t first = std::max(x0, origin - reach);
  const int64_t last = std::min(x1, origin + reach);
  if (first > last) {
    fillColumns(out, x0, x1, kXtnEdgeSelectFirst);
    return;
  }
  fillColumns(out, x0, first - 1, kXtnEdgeSelectFirst);
  if (ramp.solid()) {
    fillColumns(out, first, last, 0xFF);
  } else if (site.height == 0) {
    const uint8_t* along = work.alongRowFrom(origin, std::max(origin - first, last - origin), ramp);
    std::memcpy(out + first, along + first, static_cast<size_t>(last - first + 1));
  } else {
    for (int64_t x = first; x <= last; ++x) {
      out[x] = ramp.valueAt(site.height + (x - origin) * (x - origin));
    }
  }
  fillColumns(out, last + 1, x1, kXtnEdgeSelectFirst);
}

// Columns [x0, x1], all nearest to `site`: its run, and its arms on either side.
void fillFromSite(uint8_t* out, int64_t x0, int64_t x1, const Site& site, const EdgeRamp& ramp,
                  RowWork& work) {
  fillArm(out, x0, std::min<int64_t>(x1, site.first - 1), site, site.first, ramp, work);
  const int64_t runFirst = std::max<int64_t>(x0, site.first);
  const int64_t runLast = std::min<int64_t>(x1, site.last);
  if (runFirst <= runLast) {
    const uint8_t value = site.height == 0 ? 0x00 : ramp.valueAtDistance(site.distance);
    fillColumns(out, runFirst, runLast, value);
  }
  fillArm(out, std::max<int64_t>(x0, site.last + 1), x1, site, site.last, ramp, work);
}

// One row of the edge mask from its sites.
void writeRow(uint8_t* out, int32_t width, const EdgeRamp& ramp, RowWork& work) {
  buildEnvelope(width, work);
  if (work.envelope == 0) {
    std::memset(out, kXtnEdgeSelectFirst, static_cast<size_t>(width));
    return;
  }
  for (int32_t k = 0; k < work.envelope; ++k) {
    const int32_t last = k + 1 < work.envelope ? work.starts[k + 1] - 1 : width - 1;
    fillFromSite(out, work.starts[k], last, work.sites[k], ramp, work);
  }
}

// Column distances never exceed 32766, so capping at the width (or above any distance) plus one
// keeps every value and its successor within 16 bits.
uint16_t columnCap(int32_t edgeWidth) {
  return static_cast<uint16_t>(std::min(edgeWidth, 32767) + 1);
}

const uint8_t* inputRow(const EdgeJob& job, int32_t y) {
  return job.in + static_cast<int64_t>(y) * job.inStride;
}

uint8_t* outputRow(const EdgeJob& job, int32_t y) {
  return job.out + static_cast<int64_t>(y) * job.outStride;
}

// Columns [first, last] of a band with the same column distances at its first row (`up`, 0 on
// 0x00 columns) and at its last (`down`).
struct Segment {
  int32_t first;
  int32_t last;
  int32_t up;
  int32_t down;
};

// Working memory of the banded routine: the first row of each band, the column distances at the
// first row of each band, and for the band at hand its distances from below and its segments.
struct BandWork {
  std::unique_ptr<int32_t[]> starts;
  std::unique_ptr<uint16_t[]> up;
  std::unique_ptr<uint16_t[]> down;
  std::unique_ptr<uint32_t[]> paired;
  std::unique_ptr<Segment[]> segments;
  std::unique_ptr<Site[]> written;
  int32_t bands = 0;
  int32_t segmentCount = 0;
  int32_t writtenCount = -1;

  int32_t first(int32_t band) const { return starts[band]; }
  int32_t rows(int32_t band) const { return starts[band + 1] - starts[band]; }
  uint16_t* upOf(int32_t band, int32_t width) const {
    return up.get() + static_cast<int64_t>(band) * width;
  }
};

// Bands of equal input rows: only their first rows are read again.
void findBands(const EdgeJob& job, BandWork& bands) {
  bands.bands = 0;
  for (int32_t y = 0; y < job.height; ++y) {
    if (y == 0 ||
        std::memcmp(inputRow(job, y), inputRow(job, y - 1), static_cast<size_t>(job.width)) != 0) {
      bands.starts[bands.bands++] = y;
    }
  }
  bands.starts[bands.bands] = job.height;
}

// The distances at each band's first row to the nearest 0x00 pixel at or above. Within a band a
// selected column's distance grows by one a row.
void distancesFromAbove(const EdgeJob& job, uint16_t cap, const BandWork& bands) {
  const int32_t width = job.width;
  for (int32_t b = 0; b < bands.bands; ++b) {
    const uint8_t* in = inputRow(job, bands.first(b));
    uint16_t* up = bands.upOf(b, width);
    if (b == 0) {
      for (int32_t x = 0; x < width; ++x) up[x] = in[x] == 0 ? 0 : cap;
      continue;
    }
    const uint16_t* above = up - width;
    const int32_t rowsAbove = bands.rows(b - 1);
    for (int32_t x = 0; x < width; ++x) {
      const int32_t next = above[x] == 0 ? 1 : std::min<int32_t>(above[x] + rowsAbove, cap);
      up[x] = in[x] == 0 ? 0 : static_cast<uint16_t>(next);
    }
  }
}

// The band's distances at its last row from below, from `down` at the first row of the band
// under it, and its segments; `down` moves up to the band's first row.
void segmentBand(int32_t band, int32_t width, uint16_t cap, BandWork& bands) {
  const uint16_t* up = bands.upOf(band, width);
  const int32_t rowsBelowFirst = bands.rows(band) - 1;
  for (int32_t x = 0; x < width; ++x) {
    const uint16_t last =
        up[x] == 0 ? 0 : static_cast<uint16_t>(std::min<int32_t>(bands.down[x] + 1, cap));
    bands.paired[x] = static_cast<uint32_t>(up[x]) << 16 | last;
    bands.down[x] =
        up[x] == 0 ? 0 : static_cast<uint16_t>(std::min<int32_t>(last + rowsBelowFirst, cap));
  }
  bands.segmentCount = 0;
  for (int32_t x = 0; x < width;) {
    const int32_t end = runEnd(bands.paired.get(), x, width);
    bands.segments[bands.segmentCount++] = {x, end - 1, up[x],
                                            static_cast<int32_t>(bands.paired[x] & 0xFFFF)};
    x = end;
  }
}

// The sites of row `t` of the band, neighbouring segments of one distance joined.
void collectBandSites(int32_t t, int32_t rows, uint16_t cap, const BandWork& bands, RowWork& work) {
  work.siteCount = 0;
  for (int32_t s = 0; s < bands.segmentCount; ++s) {
    const Segment& segment = bands.segments[s];
    const int32_t h =
        segment.up == 0 ? 0 : std::min({segment.up + t, segment.down + rows - 1 - t, int32_t{cap}});
    if (h >= cap) continue;
    Site* previous = work.siteCount > 0 ? &work.sites[work.siteCount - 1] : nullptr;
    if (previous != nullptr && previous->last + 1 == segment.first && previous->distance == h) {
      previous->last = segment.last;
    } else {
      work.sites[work.siteCount++] = siteOf(segment.first, segment.last, h);
    }
  }
}

// Whether every segment of the band lies as far from 0x00 below as above, so that each of its
// upper rows has the sites of the lower row as far from the band's middle, its twin.
bool isMirrored(const BandWork& bands) {
  for (int32_t s = 0; s < bands.segmentCount; ++s) {
    if (bands.segments[s].up != bands.segments[s].down) return false;
  }
  return true;
}

bool sameSites(const Site& a, const Site& b) {
  return a.first == b.first && a.last == b.last && a.height == b.height;
}

// Whether the row's sites are those of the row written last, which it then copies; if not, they
// are kept for the next row. A row copied from its twin keeps none (`writtenCount` -1).
bool repeatsWritten(const RowWork& work, BandWork& bands) {
  if (work.siteCount == bands.writtenCount &&
      std::equal(work.sites.get(), work.sites.get() + work.siteCount, bands.written.get(),
                 sameSites)) {
    return true;
  }
  std::copy(work.sites.get(), work.sites.get() + work.siteCount, bands.written.get());
  bands.writtenCount = work.siteCount;
  return false;
}

}  // namespace

EdgeStyle edgeStyleOf(uint32_t options) {
  if ((options & kXtnEdgeFeather) != 0) return EdgeStyle::Feather;
  if ((options & kXtnEdgeSoft) != 0) return EdgeStyle::Soft;
  return EdgeStyle::Hard;
}

int16_t maskEdgeGeneral(const EdgeJob& job) {
  const int32_t width = job.width;
  const int32_t height = job.height;
  const uint16_t cap = columnCap(job.edgeWidth);
  const EdgeRamp ramp(job.style, job.edgeWidth);
  auto above = tryAllocate<uint16_t>(static_cast<int64_t>(width) * height);
  auto below = tryAllocate<uint16_t>(width);
  auto h = tryAllocate<uint16_t>(width);
  RowWork work;
  if (!above || !below || !h || !work.allocate(width)) return kStatusNoMemory;

  // Distances to the nearest 0x00 pixel at or above, row by row so each loop runs along memory.
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = inputRow(job, y);
    uint16_t* row = above.get() + static_cast<int64_t>(y) * width;
    if (y == 0) {
      for (int32_t x = 0; x < width; ++x) row[x] = in[x] == 0 ? 0 : cap;
      continue;
    }
    const uint16_t* previous = row - width;
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t next = std::min<uint16_t>(previous[x] + 1, cap);
      row[x] = in[x] == 0 ? 0 : next;
    }
  }
  // Every input byte has been read, so the output may be the input block. Rows go upward, each
  // finished as soon as the distances below it are known.
  std::fill(below.get(), below.get() + width, cap);
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint16_t* row = above.get() + static_cast<int64_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t next = std::min<uint16_t>(below[x] + 1, cap);
      const uint16_t down = row[x] == 0 ? 0 : next;
      below[x] = down;
      h[x] = std::min(row[x], down);
    }
    collectSites(h.get(), width, cap, work);
    writeRow(outputRow(job, y), width, ramp, work);
  }
  return 0;
}

int16_t maskEdgeRowBands(const EdgeJob& job) {
  const int32_t width = job.width;
  const uint16_t cap = columnCap(job.edgeWidth);
  const EdgeRamp ramp(job.style, job.edgeWidth);
  BandWork bands;
  bands.starts = tryAllocate<int32_t>(int64_t{job.height} + 1);
  if (!bands.starts) return kStatusNoMemory;
  findBands(job, bands);
  bands.up = tryAllocate<uint16_t>(static_cast<int64_t>(bands.bands) * width);
  bands.down = tryAllocate<uint16_t>(width);
  bands.paired = tryAllocate<uint32_t>(width);
  bands.segments = tryAllocate<Segment>(width);
  bands.written = tryAllocate<Site>(width);
  RowWork work;
  if (!bands.up || !bands.down || !bands.paired || !bands.segments || !bands.written ||
      !work.allocate(width)) {
    return kStatusNoMemory;
  }
  distancesFromAbove(job, cap, bands);

  // As in the general routine the output is written only once every input row has been read,
  // from the bottom up.
  std::fill(bands.down.get(), bands.down.get() + width, cap);
  const uint8_t* writtenRow = nullptr;
  for (int32_t b = bands.bands - 1; b >= 0; --b) {
    segmentBand(b, width, cap, bands);
    const int32_t rows = bands.rows(b);
    const bool mirrored = isMirrored(bands);
    for (int32_t t = rows - 1; t >= 0; --t) {
      uint8_t* out = outputRow(job, bands.first(b) + t);
      const int32_t twin = rows - 1 - t;
      if (mirrored && twin > t) {
        // The sites kept are no longer those of the row written last.
        std::memcpy(out, outputRow(job, bands.first(b) + twin), static_cast<size_t>(width));
        bands.writtenCount = -1;
      } else {
        collectBandSites(t, rows, cap, bands, work);
        if (repeatsWritten(work, bands)) {
          std::memcpy(out, writtenRow, static_cast<size_t>(width));
        } else {
          writeRow(out, width, ramp, work);
        }
      }
      writtenRow = out;
    }
  }
  return 0;
}

namespace {

// Whether most rows repeat the row above, as in the boxes and bars effects draw, so that the
// banded routine pays; one row in eight is looked at. Where rows seldom repeat (curved shapes,
// noise) the general routine does less work a row.
bool rowsRepeat(const EdgeJob& job) {
  constexpr int32_t kRowStep = 8;
  int32_t looked = 0;
  int32_t repeated = 0;
  for (int32_t y = 1; y < job.height; y += kRowStep) {
    ++looked;
    if (std::memcmp(inputRow(job, y), inputRow(job, y - 1), static_cast<size_t>(job.width)) == 0) {
      ++repeated;
    }
  }
  return 2 * repeated >= looked;
}

int16_t maskEdge(const uint8_t* maskIn, uint8_t* maskOut, int32_t maskStride, int16_t width,
                 int16_t height, uint16_t edgeWidth, uint32_t options) {
  if (maskIn == nullptr || maskOut == nullptr || width < 1 || height < 1) {
    return kStatusBadArguments;
  }
  if (failMaskEdge.load()) return kStatusNoMemory;
  const EdgeJob job{maskIn,
                    maskStride,
                    maskOut,
                    maskStride,
                    width,
                    height,
                    edgeWidth != 0 ? edgeWidth : kXtnDefaultEdgeWidth,
                    edgeStyleOf(options)};
  return rowsRepeat(job) ? maskEdgeRowBands(job) : maskEdgeGeneral(job);
}

}  // namespace
}  // namespace xtn

extern "C" int16_t XTNMASKEDGE(const uint8_t* maskIn, uint8_t* maskOut, int16_t width,
                               int16_t height, uint16_t edgeWidth, uint32_t options) {
  return xtn::maskEdge(maskIn, maskOut, width, width, height, edgeWidth, options);
}

extern "C" int16_t XTNMASKEDGEPADDED(const uint8_t* maskIn, uint8_t* maskOut, int16_t width,
                                     int16_t height, uint16_t edgeWidth, uint32_t options) {
  return xtn::maskEdge(maskIn, maskOut, xtn::paddedMaskStride(width), width, height, edgeWidth,
                       options);
}

extern "C" void xtnFailMaskEdge(int16_t fail) {
  xtn::failMaskEdge.store(fail != 0);
}
