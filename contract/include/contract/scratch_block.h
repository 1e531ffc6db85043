// A scratch block of one apply call: movable, zero-filled global memory, locked while it lives
// and unlocked and freed when it goes.
#pragma once

#include <cstdint>

#include "platform/memory.h"

class ScratchBlock {
 public:
  explicit ScratchBlock(int64_t bytes);
  ~ScratchBlock();
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;

  // Null when the block could not be allocated or locked.
  uint8_t* bytes() const { return bytes_; }
  explicit operator bool() const { return bytes_ != nullptr; }

 private:
  HGLOBAL handle_ = nullptr;
  uint8_t* bytes_ = nullptr;
};
