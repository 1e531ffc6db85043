#include "curl_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "back_color.h"
#include "contract/numeric.h"
#include "contract/row_stride.h"

namespace {

// The roll's own value of pi, not the exact one: its frames follow from this value.
constexpr double kPi = 3.141596;

constexpr uint8_t kInnerFaceDarkening = 4;

// The shaded classes treat a pixel as three bytes; the engine draws 24-bit frames only.
constexpr int32_t kBytesPerPixel = 3;

// Lines are classified a chunk at a time, so that the runs of a chunk fit on the stack.
constexpr int32_t kChunkLines = 1024;

// Where the lines of a region lie, as byte offsets from the region's origin: line u starts at
// first + u * lineStep, and its pixels follow pixelStep apart. Offsets are 64-bit: a frame is far
// larger than 64 KB.
struct LineMap {
  int64_t first;
  int64_t lineStep;
  int64_t pixelStep;
  int32_t lines;
  int32_t across;
  bool rows;

  int64_t offset(int32_t u) const { return first + u * lineStep; }
};

// False for a mode that draws nothing.
bool lineMapOf(int16_t mode, int16_t width, int16_t height, int32_t stride, LineMap& map) {
  const int64_t lastColumn = static_cast<int64_t>(width - 1) * kBytesPerPixel;
  const int64_t lastRow = static_cast<int64_t>(height - 1) * stride;
  switch (mode) {
    case 1:
      map = {0, kBytesPerPixel, stride, width, height, false};
      return true;
    case 2:
      map = {lastColumn, -kBytesPerPixel, stride, width, height, false};
      return true;
    case 3:
      map = {lastRow, -stride, kBytesPerPixel, height, width, true};
      return true;
    case 4:
      map = {0, stride, kBytesPerPixel, height, width, true};
      return true;
    default:
      return false;
  }
}

// What a line's pixels become: a copy of the sheet's or the under image's, the sheet's bytes
// less an amount, or one colour.
enum class PixelOp : uint8_t { CopySheet, CopyUnder, Darken, Paint };

// Consecutive lines that do the same to their pixels, each from the line after the previous
// one's source.
struct LineRun {
  PixelOp op;
  uint8_t amount;
  uint8_t colour[3];
  int32_t first;
  int32_t count;
  int32_t source;
};

LineRun runOf(const CurlLine& line, int32_t u, int16_t surface) {
  LineRun run{PixelOp::CopySheet, 0, {0, 0, 0}, u, 1, line.source};
  switch (line.lineClass) {
    case CurlLineClass::FlatSheet:
      break;
    case CurlLineClass::Under:
      run.op = PixelOp::CopyUnder;
      break;
    case CurlLineClass::InnerFace:
      run.op = PixelOp::Darken;
      run.amount = kInnerFaceDarkening;
      break;
    case CurlLineClass::OuterSurface:
      if (surface != 0) {
        run.op = PixelOp::Darken;
        run.amount = static_cast<uint8_t>(FilmDarkening(line.t));
      } else {
        const double share = BackShare(line.t);
        run.op = PixelOp::Paint;
        run.colour[0] = static_cast<uint8_t>(Int32FromFloat(share * backColor.blue));
        run.colour[1] = static_cast<uint8_t>(Int32FromFloat(share * backColor.green));
        run.colour[2] = static_cast<uint8_t>(Int32FromFloat(share * backColor.red));
      }
      break;
  }
  return run;
}

bool extends(const LineRun& run, const LineRun& next) {
  return run.op == next.op && run.amount == next.amount &&
         std::memcmp(run.colour, next.colour, sizeof run.colour) == 0 &&
         next.source == run.source + run.count;
}

// The runs of lines [first, end), at most kChunkLines of them.
int32_t runsOf(const CurlCylinder& cylinder, int32_t first, int32_t end, int16_t surface,
               LineRun* runs) {
  int32_t count = 0;
  for (int32_t u = first; u < end; ++u) {
    const LineRun next = runOf(CurlLineAt(cylinder, u), u, surface);
    if (count > 0 && extends(runs[count - 1], next)) {
      ++runs[count - 1].count;
    } else {
      runs[count++] = next;
    }
  }
  return count;
}

// Each byte less `amount`, never below 0. Where the blocks overlap (a destination that is also
// the sheet) every byte is read before it is written over, as memmove does; a line darkened in
// place, the common case, has a loop of its own that the compiler can widen.
inline void darkenBytes(uint8_t* dest, const uint8_t* source, int64_t bytes, uint8_t amount) {
  const auto darker = [amount](uint8_t v) { return static_cast<uint8_t>(v - std::min(v, amount)); };
  const auto destAt = reinterpret_cast<uintptr_t>(dest);
  const auto sourceAt = reinterpret_cast<uintptr_t>(source);
  if (destAt == sourceAt) {
    for (int64_t i = 0; i < bytes; ++i) dest[i] = darker(dest[i]);
  } else if (destAt < sourceAt || destAt >= sourceAt + static_cast<uintptr_t>(bytes)) {
    for (int64_t i = 0; i < bytes; ++i) dest[i] = darker(source[i]);
  } else {
    for (int64_t i = bytes - 1; i >= 0; --i) dest[i] = darker(source[i]);
  }
}

inline void paintPixels(uint8_t* dest, int64_t pixels, const uint8_t* colour) {
  for (int64_t k = 0; k < pixels; ++k)
    std::memcpy(dest + k * kBytesPerPixel, colour, kBytesPerPixel);
}

struct RegionBits {
  const uint8_t* sheet;
  const uint8_t* under;
  uint8_t* dest;
};

// Short blocks are copied in place: a call costs more than the few bytes of a single column.
constexpr int64_t kShortCopyBytes = 16;

inline void copyBytes(uint8_t* dest, const uint8_t* source, int64_t bytes) {
  if (bytes > kShortCopyBytes) {
    std::memmove(dest, source, static_cast<size_t>(bytes));
  } else {
    for (int64_t i = 0; i < bytes; ++i) dest[i] = source[i];
  }
}

// `pixels` contiguous pixels of a run, written at byte `at` of the region from byte `from` of
// the sheet or the under image (the under image's lines are their own sources).
inline void applyRun(const LineRun& run, const RegionBits& bits, int64_t at, int64_t from,
                     int64_t pixels) {
  const int64_t bytes = pixels * kBytesPerPixel;
  switch (run.op) {
    case PixelOp::CopySheet:
      copyBytes(bits.dest + at, bits.sheet + from, bytes);
      break;
    case PixelOp::CopyUnder:
      copyBytes(bits.dest + at, bits.under + from, bytes);
      break;
    case PixelOp::Darken:
      darkenBytes(bits.dest + at, bits.sheet + from, bytes, run.amount);
      break;
    case PixelOp::Paint:
      paintPixels(bits.dest + at, pixels, run.colour);
      break;
  }
}

// Rows: each line is one contiguous block, written line by line from u = 0.
void drawRowRuns(const LineRun* runs, int32_t count, const LineMap& map, const RegionBits& bits) {
  for (int32_t r = 0; r < count; ++r) {
    const LineRun& run = runs[r];
    for (int32_t i = 0; i < run.count; ++i) {
      applyRun(run, bits, map.offset(run.first + i), map.offset(run.source + i), map.across);
    }
  }
}

// Columns: a row of the region crosses every line once, so it is drawn as pieces, each a block
// of adjacent pixels of that row. Lines whose sources follow on from one another are copied or
// darkened as one block; the band over the cylinder, where nearly every line has a source of its
// own and a shade of its own, is gathered pixel by pixel from a table and then darkened as one
// block, or, painted, is one precomputed block of colours.
enum class PieceKind : uint8_t { CopySheet, CopyUnder, Darken, Gather, GatherLast, Paint };

// Darkened runs shorter than this are gathered with their neighbours rather than drawn alone.
constexpr int32_t kShortestDarkenedBlock = 8;

struct ColumnPiece {
  PieceKind kind;
  uint8_t amount;  // Darken
  int32_t first;   // its first line
  int32_t count;
  int32_t source;  // the source line of its first line (CopySheet, CopyUnder, Darken)
  int32_t at;      // the block's lowest byte in row 0 of the region
  int32_t from;    // and its source block's (CopySheet, CopyUnder, Darken)
  int32_t slot;    // its lowest pixel in the chunk's tables (the gathered and painted kinds)
};

// One row of a chunk's pixels in memory order: for a gathered pixel the offset of its source in
// the row and the amount each of its bytes loses, for a painted one its colour. A gathered pixel
// moves as four bytes, so the gathered row has a spare byte.
struct ColumnTables {
  int32_t source[kChunkLines];
  uint8_t bytes[kChunkLines * kBytesPerPixel];
  uint8_t gathered[kChunkLines * kBytesPerPixel + 1];
};

PieceKind pieceKindOf(const LineRun& run) {
  switch (run.op) {
    case PixelOp::CopySheet:
      return PieceKind::CopySheet;
    case PixelOp::CopyUnder:
      return PieceKind::CopyUnder;
    case PixelOp::Darken:
      return run.count < kShortestDarkenedBlock ? PieceKind::Gather : PieceKind::Darken;
    case PixelOp::Paint:
      break;
  }
  return PieceKind::Paint;
}

// The pieces of the runs of lines [first, end), with the chunk's tables filled for them. A
// gathered pixel whose source is the region row's last pixel has no fourth byte to read inside
// the region: such pixels make pieces of their own, of three bytes a pixel.
int32_t columnPiecesOf(const LineRun* runs, int32_t count, const LineMap& map, int32_t first,
                       int32_t end, ColumnPiece* pieces, ColumnTables& tables) {
  const int64_t lowest = std::min(map.offset(first), map.offset(end - 1));
  const int64_t lastPixel = std::max(map.offset(0), map.offset(map.lines - 1));
  const auto slotOf = [&](int32_t u) {
    return static_cast<int32_t>((map.offset(u) - lowest) / kBytesPerPixel);
  };
  int32_t pieceCount = 0;
  const auto addLine = [&](PieceKind kind, int32_t u) {
    if (pieceCount > 0 && pieces[pieceCount - 1].kind == kind) {
      ++pieces[pieceCount - 1].count;
    } else {
      pieces[pieceCount++] = {kind, 0, u, 1, u, 0, 0, 0};
    }
  };
  for (int32_t r = 0; r < count; ++r) {
    const LineRun& run = runs[r];
    const PieceKind kind = pieceKindOf(run);
    if (kind != PieceKind::Gather && kind != PieceKind::Paint) {
      pieces[pieceCount++] = {kind, run.amount, run.first, run.count, run.source, 0, 0, 0};
      continue;
    }
    for (int32_t i = 0; i < run.count; ++i) {
      const int32_t u = run.first + i;
      uint8_t* bytes = tables.bytes + slotOf(u) * kBytesPerPixel;
      if (kind == PieceKind::Paint) {
        std::memcpy(bytes, run.colour, kBytesPerPixel);
        addLine(kind, u);
      } else {
        const int64_t source = map.offset(run.source + i);
        tables.source[slotOf(u)] = static_cast<int32_t>(source);
        std::memset(bytes, run.amount, kBytesPerPixel);
        addLine(source == lastPixel ? PieceKind::GatherLast : PieceKind::Gather, u);
      }
    }
  }
  // A block starts at its lowest address: its first line in mode 1, its last in mode 2.
  for (int32_t p = 0; p < pieceCount; ++p) {
    ColumnPiece& piece = pieces[p];
    const int32_t low = map.lineStep > 0 ? 0 : piece.count - 1;
    piece.at = static_cast<int32_t>(map.offset(piece.first + low));
    piece.from = static_cast<int32_t>(map.offset(piece.source + low));
    piece.slot = slotOf(piece.first + low);
  }
  return pieceCount;
}

// One load and one store a pixel: the fourth byte of a pixel is written over by the next one,
// or lands in the spare byte.
template <size_t moved>
void gatherPixels(uint8_t* __restrict gathered, const uint8_t* sourceRow, const int32_t* sources,
                  int32_t pixels) {
  for (int32_t p = 0; p < pixels; ++p) {
    std::memcpy(gathered + p * kBytesPerPixel, sourceRow + sources[p], moved);
  }
}

void darkenGathered(uint8_t* __restrict dest, const uint8_t* __restrict gathered,
                    const uint8_t* __restrict amounts, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    dest[i] = static_cast<uint8_t>(gathered[i] - std::min(gathered[i], amounts[i]));
  }
}

// Row by row, the pieces from u = 0. Every source line lies at its line or beyond and every
// piece reads all its sources before it writes, so the pixels come out as drawing column by
// column gives them, also into the sheet itself.
void drawColumnPieces(const ColumnPiece* pieces, int32_t count, const LineMap& map,
                      const RegionBits& bits, ColumnTables& tables) {
  for (int32_t k = 0; k < map.across; ++k) {
    const int64_t row = k * map.pixelStep;
    for (int32_t p = 0; p < count; ++p) {
      const ColumnPiece& piece = pieces[p];
      uint8_t* dest = bits.dest + row + piece.at;
      const int64_t bytes = static_cast<int64_t>(piece.count) * kBytesPerPixel;
      const uint8_t* slotBytes = tables.bytes + piece.slot * kBytesPerPixel;
      const int32_t* sources = tables.source + piece.slot;
      switch (piece.kind) {
        case PieceKind::CopySheet:
          copyBytes(dest, bits.sheet + row + piece.from, bytes);
          break;
        case PieceKind::CopyUnder:
          copyBytes(dest, bits.under + row + piece.from, bytes);
          break;
        case PieceKind::Darken:
          darkenBytes(dest, bits.sheet + row + piece.from, bytes, piece.amount);
          break;
        case PieceKind::Gather:
          gatherPixels<sizeof(uint32_t)>(tables.gathered, bits.sheet + row, sources, piece.count);
          darkenGathered(dest, tables.gathered, slotBytes, static_cast<int32_t>(bytes));
          break;
        case PieceKind::GatherLast:
          gatherPixels<kBytesPerPixel>(tables.gathered, bits.sheet + row, sources, piece.count);
          darkenGathered(dest, tables.gathered, slotBytes, static_cast<int32_t>(bytes));
          break;
        case PieceKind::Paint:
          std::memcpy(dest, slotBytes, static_cast<size_t>(bytes));
          break;
      }
    }
  }
}

}  // namespace

CurlCylinder CurlCylinderAt(int32_t lines, float percent, double radiusFactor) {
  const double count = lines;
  const double radius = count / kPi * radiusFactor;
  const double contact =
      ((1.0 - count) - radius) * (static_cast<double>(percent) * 0.01) + (count - 1.0);
  return {lines, radius, contact};
}

CurlLine CurlLineAt(const CurlCylinder& cylinder, int32_t u) {
  const double line = u;
  const double r = cylinder.radius;
  const double x0 = cylinder.contact;
  if (x0 - r > line) return {CurlLineClass::FlatSheet, u, 0.0};
  if (x0 + r < line) return {CurlLineClass::Under, u, 0.0};
  // Rounding can put t a hair outside -1..1 at the ends of the band above the cylinder.
  const double t = std::clamp((line - x0) / r, -1.0, 1.0);
  const double theta = std::acos(t);
  // A radius factor of 0 or below would put s1 and s2 anywhere: the source stays in the region.
  const auto sourceLine = [&](double s) {
    return ClampToRange(Int32FromFloat(s), 0, cylinder.lines - 1);
  };
  const double s1 = (kPi * 0.5 + theta) * r + x0;
  if (cylinder.lines - 1 >= s1) return {CurlLineClass::OuterSurface, sourceLine(s1), t};
  if (x0 > line) return {CurlLineClass::FlatSheet, u, t};
  const double s2 = (kPi * 0.5 - theta) * r + x0;
  if (Int32FromFloat(s2) >= cylinder.lines) return {CurlLineClass::Under, u, t};
  return {CurlLineClass::InnerFace, sourceLine(s2), t};
}

int32_t FilmDarkening(double t) {
  return t < 0.0 ? Int32FromFloat(t * -30.0) : Int32FromFloat(t * 30.0);
}

double BackShare(double t) {
  return t < 0.0 ? t + 1.0 : 1.0 - t;
}

int16_t CurlEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t regionWidth,
                   int16_t regionHeight, int16_t regionX, int16_t regionY, int16_t bytesPerPixel,
                   int16_t surface, float percent, int16_t mode, double radiusFactor,
                   int32_t stride) {
  if (regionWidth < 1 || regionHeight < 1 || bytesPerPixel != kBytesPerPixel) return 1;
  LineMap map;
  if (!lineMapOf(mode, regionWidth, regionHeight, stride, map)) return 1;
  const int64_t origin =
      static_cast<int64_t>(regionY) * stride + static_cast<int64_t>(regionX) * kBytesPerPixel;
  const RegionBits bits{sheet + origin, under + origin, dest + origin};

  const CurlCylinder cylinder = CurlCylinderAt(map.lines, percent, radiusFactor);
  LineRun runs[kChunkLines];
  ColumnPiece pieces[kChunkLines];
  ColumnTables tables;
  for (int32_t first = 0; first < map.lines; first += kChunkLines) {
    const int32_t end = std::min(map.lines, first + kChunkLines);
    const int32_t count = runsOf(cylinder, first, end, surface, runs);
    if (map.rows) {
      drawRowRuns(runs, count, map, bits);
    } else {
      const int32_t pieceCount = columnPiecesOf(runs, count, map, first, end, pieces, tables);
      drawColumnPieces(pieces, pieceCount, map, bits, tables);
    }
  }
  return 1;
}

int16_t CurlEngine(const uint8_t* sheet, const uint8_t* under, uint8_t* dest, int16_t width,
                   int16_t height, int16_t bytesPerPixel, int16_t surface, float percent,
                   int16_t mode) {
  const double radiusFactor = mode == 1 || mode == 2 ? 0.205 : 0.305;
  return CurlEngine(sheet, under, dest, width, height, 0, 0, bytesPerPixel, surface, percent, mode,
                    radiusFactor, RowStride(width, bytesPerPixel));
}
