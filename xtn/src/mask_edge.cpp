// The edge treatment: an exact Euclidean distance transform of the mask, mapped through the
// ramp of the chosen style.
//
// The transform runs in two passes of one dimension each. The first finds, for every pixel, the
// distance g to the nearest 0x00 pixel in its own column. The second works a row at a time: the
// squared distance of pixel x is the least of g(q)^2 + (x - q)^2 over the columns q, the lower
// envelope of one parabola a column, which one sweep from left to right builds. Both passes are
// linear in the pixel count, so the cost does not depend on the width. Two facts keep them cheap
// on the masks effects draw:
// - a column whose g exceeds the width cannot bring any pixel within it, so g is capped there and
//   the capped columns take no part in the envelope; every pixel they alone would reach is
//   beyond the width either way;
// - inside a run of 0x00 pixels only the run's two ends can be nearest to a pixel outside it.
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

// The byte a pixel of the selected region gets at squared distance 1 .. width^2.
class EdgeRamp {
 public:
  EdgeRamp(EdgeStyle style, int64_t width)
      : style_(style), width_(width), widthSquared_(width * width) {}

  int64_t widthSquared() const { return widthSquared_; }
  bool solid() const { return style_ == EdgeStyle::Hard; }

  uint8_t valueAt(int64_t squaredDistance) const {
    const double distance = std::sqrt(static_cast<double>(squaredDistance));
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
  int64_t widthSquared_;
};

// One row's sites (columns with a parabola), their lower envelope and its 0x00 runs; sized for
// the widest row once per call.
struct RowWork {
  std::unique_ptr<int32_t[]> siteColumn, siteStart, runFirst, runLast;
  std::unique_ptr<int64_t[]> siteHeight;  // g^2
  int32_t sites = 0;
  int32_t envelope = 0;
  int32_t runs = 0;

  bool allocate(int32_t width) {
    siteColumn = tryAllocate<int32_t>(width);
    siteStart = tryAllocate<int32_t>(width);
    runFirst = tryAllocate<int32_t>(width);
    runLast = tryAllocate<int32_t>(width);
    siteHeight = tryAllocate<int64_t>(width);
    return siteColumn && siteStart && runFirst && runLast && siteHeight;
  }
  void addSite(int32_t column, int64_t height) {
    siteColumn[sites] = column;
    siteHeight[sites] = height;
    ++sites;
  }
};

// Sites of one row from its column distances (0 on a 0x00 pixel, `cap` when out of reach).
void collectSites(const uint16_t* g, int32_t width, uint16_t cap, RowWork& work) {
  work.sites = 0;
  work.runs = 0;
  for (int32_t x = 0; x < width;) {
    if (g[x] == 0) {
      int32_t last = x;
      while (last + 1 < width && g[last + 1] == 0) ++last;
      work.runFirst[work.runs] = x;
      work.runLast[work.runs] = last;
      ++work.runs;
      work.addSite(x, 0);
      if (last > x) work.addSite(last, 0);
      x = last + 1;
    } else {
      if (g[x] < cap) work.addSite(x, static_cast<int64_t>(g[x]) * g[x]);
      ++x;
    }
  }
}

// The last column at which site i is no further than site u (i left of u). The quotient's
// numerator and denominator are exact in a double; a true quotient that is not a whole number
// lies at least 1/65534 from one, far more than the rounding of a value below 2^32, so the
// rounded quotient has the same floor.
int64_t lastColumnOf(const RowWork& work, int32_t i, int32_t u) {
  const int64_t qi = work.siteColumn[i];
  const int64_t qu = work.siteColumn[u];
  const int64_t numerator = qu * qu - qi * qi + work.siteHeight[u] - work.siteHeight[i];
  return static_cast<int64_t>(
      std::floor(static_cast<double>(numerator) / static_cast<double>(2 * (qu - qi))));
}

int64_t squaredDistanceVia(const RowWork& work, int32_t site, int64_t column) {
  const int64_t dx = column - work.siteColumn[site];
  return work.siteHeight[site] + dx * dx;
}

// Keeps, in place of the sites, those on the lower envelope, each with the first column where
// it is nearest.
void buildEnvelope(int32_t width, RowWork& work) {
  int32_t kept = 0;
  for (int32_t u = 0; u < work.sites; ++u) {
    while (kept > 0) {
      const int32_t top = kept - 1;
      const int64_t start = work.siteStart[top];
      if (squaredDistanceVia(work, top, start) <= squaredDistanceVia(work, u, start)) break;
      --kept;
    }
    int64_t start = 0;
    if (kept > 0) {
      start = lastColumnOf(work, kept - 1, u) + 1;
      if (start >= width) continue;
    }
    work.siteColumn[kept] = work.siteColumn[u];
    work.siteHeight[kept] = work.siteHeight[u];
    work.siteStart[kept] = static_cast<int32_t>(start);
    ++kept;
  }
  work.envelope = kept;
}

// Columns [x0, x1] of the selected region, all nearest to one envelope site.
void fillFromSite(uint8_t* out, int32_t x0, int32_t x1, const RowWork& work, int32_t site,
                  const EdgeRamp& ramp) {
  const int64_t column = work.siteColumn[site];
  const int64_t reach = floorSqrt(ramp.widthSquared() - work.siteHeight[site]);
  const int64_t first = std::max<int64_t>(x0, column - reach);
  const int64_t last = std::min<int64_t>(x1, column + reach);
  if (first > last) {
    std::memset(out + x0, kXtnEdgeSelectFirst, static_cast<size_t>(x1 - x0 + 1));
    return;
  }
  std::memset(out + x0, kXtnEdgeSelectFirst, static_cast<size_t>(first - x0));
  if (ramp.solid()) {
    std::memset(out + first, 0xFF, static_cast<size_t>(last - first + 1));
  } else {
    for (int64_t x = first; x <= last; ++x) out[x] = ramp.valueAt(squaredDistanceVia(work, site, x));
  }
  std::memset(out + last + 1, kXtnEdgeSelectFirst, static_cast<size_t>(x1 - last));
}

// Columns [x0, x1] of the selected region, walking the envelope from site `*site` on.
void fillSelected(uint8_t* out, int32_t x0, int32_t x1, const RowWork& work, int32_t* site,
                  const EdgeRamp& ramp) {
  if (work.envelope == 0) {
    std::memset(out + x0, kXtnEdgeSelectFirst, static_cast<size_t>(x1 - x0 + 1));
    return;
  }
  while (x0 <= x1) {
    while (*site + 1 < work.envelope && work.siteStart[*site + 1] <= x0) ++*site;
    const int32_t siteLast = *site + 1 < work.envelope ? work.siteStart[*site + 1] - 1 : x1;
    const int32_t last = std::min(x1, siteLast);
    fillFromSite(out, x0, last, work, *site, ramp);
    x0 = last + 1;
  }
}

void edgeRow(const uint16_t* g, uint8_t* out, int32_t width, uint16_t cap, const EdgeRamp& ramp,
             RowWork& work) {
  collectSites(g, width, cap, work);
  buildEnvelope(width, work);
  int32_t site = 0;
  int32_t x = 0;
  for (int32_t run = 0; run < work.runs; ++run) {
    if (x < work.runFirst[run]) fillSelected(out, x, work.runFirst[run] - 1, work, &site, ramp);
    x = work.runLast[run] + 1;
    std::memset(out + work.runFirst[run], 0x00, static_cast<size_t>(x - work.runFirst[run]));
  }
  if (x < width) fillSelected(out, x, width - 1, work, &site, ramp);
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
  // Column distances never exceed 32766, so capping at the width (or above any distance) plus
  // one keeps every value and its successor within 16 bits.
  const uint16_t cap = static_cast<uint16_t>(std::min(job.edgeWidth, 32767) + 1);
  auto above = tryAllocate<uint16_t>(static_cast<int64_t>(width) * height);
  auto below = tryAllocate<uint16_t>(width);
  auto g = tryAllocate<uint16_t>(width);
  RowWork work;
  if (!above || !below || !g || !work.allocate(width)) return kStatusNoMemory;

  // Distances to the nearest 0x00 pixel at or above, row by row so each loop runs along memory.
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = job.in + static_cast<int64_t>(y) * job.inStride;
    uint16_t* row = above.get() + static_cast<int64_t>(y) * width;
    const uint16_t* previous = y > 0 ? row - width : nullptr;
    for (int32_t x = 0; x < width; ++x) {
      const int32_t next = previous != nullptr ? std::min<int32_t>(previous[x] + 1, cap) : cap;
      row[x] = in[x] == 0 ? 0 : static_cast<uint16_t>(next);
    }
  }
  // Every input byte has been read, so the output may be the input block. Rows go upward, each
  // finished as soon as the distances below it are known.
  std::fill(below.get(), below.get() + width, cap);
  const EdgeRamp ramp(job.style, job.edgeWidth);
  for (int32_t y = height - 1; y >= 0; --y) {
    const uint16_t* row = above.get() + static_cast<int64_t>(y) * width;
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t down =
          row[x] == 0 ? 0 : static_cast<uint16_t>(std::min<int32_t>(below[x] + 1, cap));
      below[x] = down;
      g[x] = std::min(row[x], down);
    }
    edgeRow(g.get(), job.out + static_cast<int64_t>(y) * job.outStride, width, cap, ramp, work);
  }
  return 0;
}

namespace {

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
  return maskEdgeGeneral(job);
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

extern "C" void xtnFailMaskEdge(int16_t fail) { xtn::failMaskEdge.store(fail != 0); }
