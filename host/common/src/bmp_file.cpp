/*
 * Moves 24-bit pictures between BMP files and memory, and saves packed DIB blocks as BMP files.
 * Reading checks the headers, then copies only the pixels into a frame that makeFrame24 has sized.
 * Both writers build the 14-byte file header in memory and hand it with the pixel bytes to
 * writeAll. Failures come back as nullopt or false with a text in error.
 */
#include "host/bmp_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);

uint32_t readLittle32(const uint8_t* bytes) {
  // The top byte is widened before its shift, since 24 places would push it into the sign bit of
  // an int.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void putLittle32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> fileHeader(uint32_t fileSize, uint32_t bitsOffset) {
  std::vector<uint8_t> header(kFileHeaderSize, 0);
  header[0] = 'B';
  header[1] = 'M';
  putLittle32(&header[2], fileSize);
  putLittle32(&header[10], bitsOffset);
  return header;
}

bool writeAll(const std::string& path, const std::vector<uint8_t>& head, const uint8_t* body,
              size_t bodySize, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
  out.write(reinterpret_cast<const char*>(body), static_cast<std::streamsize>(bodySize));
  // One check covers the open and both writes: a stream that has failed stays failed and ignores
  // later writes.
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

Frame24 makeFrame24(int32_t width, int32_t height) {
  Frame24 frame;
  frame.header.biSize = kInfoHeaderSize;
  frame.header.biWidth = width;
  frame.header.biHeight = height;
  frame.header.biPlanes = 1;
  frame.header.biBitCount = 24;
  frame.header.biCompression = BI_RGB;
  // stride() takes no arguments and works from the fields set above, so this has to follow them;
  // 320x240 gives rows of 960 bytes and 230400 bytes in all.
  frame.header.biSizeImage = static_cast<DWORD>(frame.stride()) * static_cast<DWORD>(height);
  frame.bits.assign(frame.header.biSizeImage, 0);
  return frame;
}

std::optional<Frame24> readBmp24(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
    error = path + " is not a BMP file";
    return std::nullopt;
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, &file[kFileHeaderSize], kInfoHeaderSize);
  if (header.biSize < kInfoHeaderSize || header.biBitCount != 24 ||
      header.biCompression != BI_RGB || header.biPlanes != 1) {
    error = path + " is not an uncompressed 24-bit BMP file";
    return std::nullopt;
  }
  // Effects take 16-bit sizes; a top-down file (negative height) is not a frame they draw.
  if (header.biWidth < 1 || header.biHeight < 1 || header.biWidth > 10921 ||
      header.biHeight > 32767) {
    // A row of 10921 pixels is 32763 bytes, 32764 once padded to a multiple of four; one more
    // pixel would need 32768, past a signed 16-bit number.
    error = path + " has a size the effects cannot draw (" + std::to_string(header.biWidth) + "x" +
            std::to_string(header.biHeight) + ")";
    return std::nullopt;
  }
  Frame24 frame = makeFrame24(header.biWidth, header.biHeight);
  uint32_t bitsOffset = readLittle32(&file[10]);
  size_t bitsSize = frame.bits.size();
  // Testing the offset first keeps the subtraction from wrapping below zero. Bytes after the
  // pixels are ignored.
  if (bitsOffset > file.size() || file.size() - bitsOffset < bitsSize) {
    error = path + " is truncated";
    return std::nullopt;
  }
  std::memcpy(frame.bits.data(), &file[bitsOffset], bitsSize);
  return frame;
}

bool writeBmp24(const std::string& path, const Frame24& frame, std::string& error) {
  std::vector<uint8_t> head =
      fileHeader(static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize + frame.bits.size()),
                 static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize));
  head.resize(kFileHeaderSize + kInfoHeaderSize);
  std::memcpy(&head[kFileHeaderSize], &frame.header, kInfoHeaderSize);
  return writeAll(path, head, frame.bits.data(), frame.bits.size(), error);
}

bool writePackedDibFile(const std::string& path, const uint8_t* packedDib, size_t size,
                        std::string& error) {
  if (packedDib == nullptr || size < kInfoHeaderSize) {
    error = "no bitmap to write";
    return false;
  }
  BITMAPINFOHEADER header;
  std::memcpy(&header, packedDib, kInfoHeaderSize);
  uint32_t colours = header.biClrUsed;
  // Zero means a full table at 8 bits or fewer: 8 bits give 256 entries of 4 bytes, so with a
  // 40-byte header the pixels start at 14 + 40 + 1024 = 1078.
  if (colours == 0 && header.biBitCount <= 8) colours = 1u << header.biBitCount;
  size_t bitsOffset = kFileHeaderSize + header.biSize + colours * 4;
  if (bitsOffset - kFileHeaderSize > size) {
    error = "bitmap is shorter than its header and colour table";
    return false;
  }
  std::vector<uint8_t> head =
      fileHeader(static_cast<uint32_t>(kFileHeaderSize + size), static_cast<uint32_t>(bitsOffset));
  return writeAll(path, head, packedDib, size, error);
}
