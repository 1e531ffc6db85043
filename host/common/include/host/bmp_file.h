// BMP files: the 14-byte file header in front of a packed device-independent bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

// A 24-bit bottom-up frame as the effects take it: rows of RowStride(width, 3) bytes.
struct Frame24 {
  BITMAPINFOHEADER header{};
  std::vector<uint8_t> bits;
  int32_t width() const { return header.biWidth; }
  int32_t height() const { return header.biHeight; }
  int32_t stride() const { return (width() * 3 + 3) / 4 * 4; }
};

Frame24 makeFrame24(int32_t width, int32_t height);

// Reads an uncompressed 24-bit BMP file; nothing, with the reason in `error`, otherwise.
std::optional<Frame24> readBmp24(const std::string& path, std::string& error);
bool writeBmp24(const std::string& path, const Frame24& frame, std::string& error);

// Writes a packed DIB (header, colour table, bits) as a BMP file.
bool writePackedDibFile(const std::string& path, const uint8_t* packedDib, size_t size,
                        std::string& error);
