// Fixed-width little-endian fields of file bytes: the one place that walks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads fields in order from a block of known length. A read past the end gives 0 (or leaves
// the destination alone) and marks the cursor, so a record is decoded in one go and checked once.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}

  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  int16_t i16() { return static_cast<int16_t>(take(2)); }
  uint32_t u32() { return static_cast<uint32_t>(take(4)); }
  int32_t i32() { return static_cast<int32_t>(take(4)); }
  void copy(void* out, size_t count) {
    if (!has(count)) return;
    std::memcpy(out, bytes_ + offset_, count);
    offset_ += count;
  }
  void skip(size_t count) {
    if (has(count)) offset_ += count;
  }
  bool ok() const { return ok_; }

 private:
  bool has(size_t count) {
    if (count > length_ - offset_) ok_ = false;
    return ok_;
  }
  uint64_t take(size_t count) {
    if (!has(count)) return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
      value |= static_cast<uint64_t>(bytes_[offset_ + i]) << (8 * i);
    offset_ += count;
    return value;
  }

  const uint8_t* bytes_;
  size_t length_;
  size_t offset_ = 0;
  bool ok_ = true;
};

// The same fields written in order into a block of known length.
class ByteWriter {
 public:
  ByteWriter(uint8_t* bytes, size_t length) : bytes_(bytes), length_(length) {}
  void u8(uint8_t value) { put(value, 1); }
  void u16(uint16_t value) { put(value, 2); }
  void u32(uint32_t value) { put(value, 4); }
  void copy(const void* data, size_t count) {
    if (count > length_ - offset_) return;
    std::memcpy(bytes_ + offset_, data, count);
    offset_ += count;
  }

 private:
  void put(uint64_t value, size_t count) {
    if (count > length_ - offset_) return;
    for (size_t i = 0; i < count; ++i) bytes_[offset_ + i] = static_cast<uint8_t>(value >> (8 * i));
    offset_ += count;
  }

  uint8_t* bytes_;
  size_t length_;
  size_t offset_ = 0;
};
