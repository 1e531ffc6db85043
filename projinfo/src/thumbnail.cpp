/*
 * Checks packed DIBs and makes one from a bitmap handle. CheckThumbnail reads the header fields
 * and works out whether header, colour table and bits fit in the given size. BitmapToPackedDib
 * asks GDI twice, first for the header and colours, then for the bits, and grows its global block
 * in between. It returns an unlocked handle, whereas FreeThumbnail expects the address of a locked
 * block and finds the handle from it.
 */
#include "thumbnail.h"

#include <cstring>

#include "byte_cursor.h"
#include "platform/gdi.h"
#include "platform/memory.h"

namespace {

constexpr uint32_t kMinimumHeaderSize = 40;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint16_t kBuiltInDepth = 4;

bool knownDepth(uint16_t bitCount) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

// Run-length coding is tied to its own depth, and bit-field masks are refused even for 16 and 32
// bits.
bool knownCompression(uint32_t compression, uint16_t bitCount) {
  return compression == BI_RGB || (compression == kBiRle8 && bitCount == 8) ||
         (compression == kBiRle4 && bitCount == 4);
}

// DIB rows are padded to 4 bytes: 9 pixels of 4 bits are 36 bits, and (36 + 31) / 32 * 4 gives 8
// bytes.
uint64_t rowBytes(uint64_t width, uint16_t bitCount) {
  return (width * bitCount + 31) / 32 * 4;
}

// Releases what BitmapToPackedDib holds at each step where it gives up or finishes.
struct ScreenContext {
  HDC dc = GetDC(nullptr);
  HPALETTE previous = nullptr;
  // The old palette must go back before the DC is released, since the DC may not be used
  // afterwards.
  ~ScreenContext() {
    if (previous != nullptr) SelectPalette(dc, previous, FALSE);
    ReleaseDC(nullptr, dc);
  }
};

}  // namespace

uint32_t ColorTableEntries(uint32_t clrUsed, uint16_t bitCount) {
  if (clrUsed != 0) return clrUsed;
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

uint16_t ColorCodeOfDepth(uint16_t bitCount) {
  switch (bitCount) {
    case 1:
      return 1;
    case 4:
      return 3;
    case 24:
      return 7;
    default:
      return 4;
  }
}

// The fields read end at byte 36, and a block too short for them fails through the cursor. A
// negative height, which marks a top-down DIB, is refused too.
std::optional<ThumbnailFacts> CheckThumbnail(const uint8_t* block, uint32_t size) {
  if (block == nullptr) return std::nullopt;
  ByteCursor cursor(block, size);
  ThumbnailFacts facts;
  facts.headerSize = cursor.u32();
  facts.width = cursor.i32();
  facts.height = cursor.i32();
  cursor.skip(2);
  facts.bitCount = cursor.u16();
  const uint32_t compression = cursor.u32();
  const uint32_t sizeImage = cursor.u32();
  cursor.skip(8);
  const uint32_t clrUsed = cursor.u32();
  if (!cursor.ok() || facts.headerSize < kMinimumHeaderSize || facts.width <= 0 ||
      facts.height <= 0 || !knownDepth(facts.bitCount) ||
      !knownCompression(compression, facts.bitCount)) {
    return std::nullopt;
  }
  // Multiplied in 64 bits, so a stated count of 0x40000000 does not wrap to a table of 0 bytes.
  const uint64_t table = static_cast<uint64_t>(ColorTableEntries(clrUsed, facts.bitCount)) * 4;
  const uint64_t bits = compression == BI_RGB
                            ? rowBytes(static_cast<uint64_t>(facts.width), facts.bitCount) *
                                  static_cast<uint64_t>(facts.height)
                            : sizeImage;
  // An uncompressed 10 by 10 picture of 8 bits needs 40 + 1024 + 12 * 10 = 1184 bytes. The length
  // of run-length data does not follow from the dimensions, so it must be stated.
  if ((compression != BI_RGB && sizeImage == 0) || facts.headerSize + table + bits > size) {
    return std::nullopt;
  }
  return facts;
}

HGLOBAL BitmapToPackedDib(HBITMAP bitmap) {
  if (bitmap == nullptr) return nullptr;
  BITMAP description;
  if (GetObject(reinterpret_cast<HGDIOBJ>(bitmap), sizeof description, &description) == 0) {
    return nullptr;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = description.bmWidth;
  header.biHeight = description.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = kBuiltInDepth;
  header.biCompression = BI_RGB;

  ScreenContext screen;
  screen.previous = SelectPalette(screen.dc, GetStockPalette(DEFAULT_PALETTE), FALSE);
  RealizePalette(screen.dc);

  // At 4 bits the table is 16 * 4 = 64 bytes, so the bits will start at 40 + 64 = 104.
  const uint32_t tableSize = ColorTableEntries(header.biClrUsed, header.biBitCount) * 4;
  const uint32_t infoSize = header.biSize + tableSize;
  HGLOBAL block = GlobalAlloc(GHND, infoSize);
  if (block == nullptr) return nullptr;
  auto* info = static_cast<BITMAPINFO*>(GlobalLock(block));
  if (info == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(&info->bmiHeader, &header, sizeof header);
  // Without a buffer for the bits, GetDIBits fills in only the header and colour table; the header
  // is copied back for its biSizeImage.
  GetDIBits(screen.dc, bitmap, 0, static_cast<UINT>(header.biHeight), nullptr, info,
            DIB_RGB_COLORS);
  std::memcpy(&header, &info->bmiHeader, sizeof header);
  GlobalUnlock(block);
  // When no size was filled in, it is computed from padded rows: 9 pixels by 5 rows at 4 bits give
  // 64 / 8 * 5 = 40 bytes.
  if (header.biSizeImage == 0) {
    header.biSizeImage = ((static_cast<uint32_t>(header.biWidth) * header.biBitCount + 31) & ~31u) /
                         8 * static_cast<uint32_t>(header.biHeight);
  }

  // The block was unlocked first because growing it may move it, so it is locked again below for a
  // new address. When growing fails, the old block still exists and has to be freed here.
  HGLOBAL grown = GlobalReAlloc(block, infoSize + header.biSizeImage, GHND);
  if (grown == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  block = grown;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (bytes == nullptr ||
      GetDIBits(screen.dc, bitmap, 0, static_cast<UINT>(header.biHeight), bytes + infoSize,
                reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) == 0) {
    if (bytes != nullptr) GlobalUnlock(block);
    GlobalFree(block);
    return nullptr;
  }
  GlobalUnlock(block);
  return block;
}

void FreeThumbnail(uint8_t* thumbnail) {
  if (thumbnail == nullptr) return;
  HGLOBAL block = GlobalHandle(thumbnail);
  GlobalUnlock(block);
  GlobalFree(block);
}
