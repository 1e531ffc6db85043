// Bitmap 1100, the picture of a project file without a thumbnail: a page with a folded corner
// and a strip of film across it, 48 x 48 pixels in the 16 colours of the default palette.
#include <array>

#include "module_resources.h"

namespace {

// One letter a pixel, top row first: k black, r g y b m c dark red, green, olive, navy, purple,
// teal; l light grey ('.' too, the background), d dark grey; R G Y B M C bright red, green,
// yellow, blue, magenta, cyan; W white.
constexpr int kSide = 48;
constexpr const char* kPictureRows[kSide] = {
    "................................................",
    "................................................",
    ".........kkkkkkkkkkkkkkkkkkkkk..................",
    ".........kWWWWWWWWWWWWWWWWWWWkk.................",
    ".........kWWWWWWWWWWWWWWWWWWWklk................",
    ".........kWWWWWWWWWWWWWWWWWWWkllk...............",
    ".........kWWWWWWWWWWWWWWWWWWWklllk..............",
    ".........kWWWddddddddddddddWWkllllk.............",
    ".........kWWWWWWWWWWWWWWWWWWWklllllk............",
    ".........kWWWWWWWWWWWWWWWWWWWkllllllk...........",
    ".........kWWWdddddddddddddWWWklllllllk..........",
    ".........kWWWWWWWWWWWWWWWWWWWkkkkkkkkkk.........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWddddddddddddddddddddddWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".ddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWdd.",
    ".ddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWdd.",
    ".dddddddddddddddddddddddddddddddddddddddddddddd.",
    ".ddCCCCCCCCCCCCCddBBBBBRRBBBBBBddMMMMMMMMMMMMMd.",
    ".ddCCCCCCCYYYCCCddBBBBRRRRBBBBBddMMMYYYMMMMMMMd.",
    ".ddCCCCCCCYYYCCCddBBBBRRRRBBBBBddMMMYYYMMMMMMMd.",
    ".ddgggggggggggggddGGGGGGGGGGGGGddbbbbbbbbbbbbbd.",
    ".ddgggggggggggggddGGGGGGGGGGGGGddbbbbbbbbbbbbbd.",
    ".dddddddddddddddddddddddddddddddddddddddddddddd.",
    ".ddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWdd.",
    ".ddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWddWWdd.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWddddddddddddddddddddddWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWdddddddddddddddddddWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWddddddddddddWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kWWWWWWWWWWWWWWWWWWWWWWWWWWWWkd........",
    ".........kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkd........",
    "..........dddddddddddddddddddddddddddddd........",
    "................................................",
};

constexpr BYTE paletteIndex(char letter) {
  switch (letter) {
    case 'k':
      return 0;
    case 'r':
      return 1;
    case 'g':
      return 2;
    case 'y':
      return 3;
    case 'b':
      return 4;
    case 'm':
      return 5;
    case 'c':
      return 6;
    case 'd':
      return 8;
    case 'R':
      return 9;
    case 'G':
      return 10;
    case 'Y':
      return 11;
    case 'B':
      return 12;
    case 'M':
      return 13;
    case 'C':
      return 14;
    case 'W':
      return 15;
    default:
      return 7;
  }
}

// The default palette's colours as blue, green, red.
constexpr BYTE kPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x80, 0x00}, {0x00, 0x80, 0x80},
    {0x80, 0x00, 0x00}, {0x80, 0x00, 0x80}, {0x80, 0x80, 0x00}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0x00, 0x00, 0xFF}, {0x00, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0xFF, 0x00, 0x00}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0xFF, 0xFF},
};

constexpr DWORD kHeaderSize = 40;
constexpr DWORD kTableSize = 16 * 4;
constexpr DWORD kRowBytes = kSide / 2;  // 4 bits a pixel, already a multiple of 4 bytes
constexpr DWORD kBitsSize = kRowBytes * kSide;
constexpr DWORD kPictureSize = kHeaderSize + kTableSize + kBitsSize;

constexpr void put32(std::array<BYTE, kPictureSize>& dib, size_t at, DWORD value) {
  for (size_t i = 0; i < 4; ++i) dib[at + i] = static_cast<BYTE>(value >> (8 * i));
}

constexpr std::array<BYTE, kPictureSize> makePicture() {
  std::array<BYTE, kPictureSize> dib{};
  put32(dib, 0, kHeaderSize);
  put32(dib, 4, kSide);
  put32(dib, 8, kSide);
  dib[12] = 1;  // planes
  dib[14] = 4;  // bits a pixel
  put32(dib, 20, kBitsSize);
  for (size_t i = 0; i < 16; ++i) {
    for (size_t c = 0; c < 3; ++c) dib[kHeaderSize + i * 4 + c] = kPalette[i][c];
  }
  // The bitmap is stored bottom row first.
  for (int row = 0; row < kSide; ++row) {
    const char* letters = kPictureRows[kSide - 1 - row];
    for (int x = 0; x < kSide; ++x) {
      const BYTE index = paletteIndex(letters[x]);
      BYTE& pair = dib[kHeaderSize + kTableSize + row * kRowBytes + x / 2];
      pair = static_cast<BYTE>(pair | (x % 2 == 0 ? index << 4 : index));
    }
  }
  return dib;
}

constexpr std::array<BYTE, kPictureSize> kPicture = makePicture();

}  // namespace

const BitmapResource kBuiltInPicture = {IDB_BUILT_IN_PICTURE, kPicture.data(), kPictureSize};
