#include "contract/scratch_block.h"

ScratchBlock::ScratchBlock(int64_t bytes) {
  // A block beyond what a 32-bit size can name is a block that cannot be had.
  if (bytes < 0 || bytes > UINT32_MAX) return;
  handle_ = GlobalAlloc(GHND, static_cast<DWORD>(bytes));
  if (handle_ != nullptr) bytes_ = static_cast<uint8_t*>(GlobalLock(handle_));
}

ScratchBlock::~ScratchBlock() {
  if (handle_ == nullptr) return;
  if (bytes_ != nullptr) GlobalUnlock(handle_);
  GlobalFree(handle_);
}
