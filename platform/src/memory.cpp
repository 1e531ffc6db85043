/*
 * Implements the global memory calls on the C heap, with handles that are table keys instead of
 * addresses. A caller gets a handle from GlobalAlloc, turns it into an address with GlobalLock,
 * and gives the block back with GlobalFree. One mutex guards the table and the counters, but not
 * the contents of the blocks, which callers use after it is released. Test controls count the
 * allocations and locks and can make a chosen one fail.
 */
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// The size is what the caller asked for, so it may be 0 although at least one byte is allocated.
struct Block {
  void* bytes = nullptr;
  DWORD size = 0;
  uint32_t lockCount = 0;
};

// Handle values are table keys starting at 1; a freed key is never reused, so a stale handle
// is always recognised as invalid.
struct BlockTable {
  std::mutex lock;
  std::map<uintptr_t, Block> blocks;
  uintptr_t nextKey = 1;
  uint32_t callCount = 0;
  uint32_t failingCall = 0;
  uint32_t unlockSegmentCalls = 0;
};

BlockTable& table() {
  // Never destroyed: modules unloaded at process exit still free and unregister through it.
  static BlockTable* instance = new BlockTable;
  return *instance;
}

HGLOBAL handleFromKey(uintptr_t key) {
  return reinterpret_cast<HGLOBAL>(key);
}
uintptr_t keyFromHandle(HGLOBAL handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

// Counts one GlobalAlloc or GlobalLock call and tells whether the test control fails it.
bool countedCallFails(BlockTable& blocks) {
  ++blocks.callCount;
  return blocks.failingCall != 0 && blocks.callCount == blocks.failingCall;
}

Block* findBlock(BlockTable& blocks, HGLOBAL handle) {
  auto found = blocks.blocks.find(keyFromHandle(handle));
  return found == blocks.blocks.end() ? nullptr : &found->second;
}

}  // namespace

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  if (countedCallFails(blocks)) return nullptr;
  // A block of 0 bytes still gets a distinct address, as a locked block must have one.
  void* memory =
      (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (memory == nullptr) return nullptr;
  // The key is taken after the memory is there, so a failed allocation uses none up.
  uintptr_t key = blocks.nextKey++;
  blocks.blocks[key] = Block{memory, bytes, 0};
  return handleFromKey(key);
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  Block* block = findBlock(blocks, handle);
  // A locked block is refused because realloc may move it and leave the caller's address dangling.
  if (block == nullptr || block->lockCount != 0) return nullptr;
  void* memory = std::realloc(block->bytes, bytes ? bytes : 1);
  // On failure realloc leaves the old memory alone, so the entry and its handle remain valid.
  if (memory == nullptr) return nullptr;
  // Just the added part is cleared: growing from 10 to 16 bytes zeroes bytes 10 to 15.
  if ((flags & GMEM_ZEROINIT) && bytes > block->size) {
    std::memset(static_cast<uint8_t*>(memory) + block->size, 0, bytes - block->size);
  }
  block->bytes = memory;
  block->size = bytes;
  return handle;
}

// Locks nest, and each needs its own GlobalUnlock. The address holds until the block is freed or,
// once unlocked, resized.
void* GlobalLock(HGLOBAL handle) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  if (countedCallFails(blocks)) return nullptr;
  Block* block = findBlock(blocks, handle);
  if (block == nullptr) return nullptr;
  ++block->lockCount;
  return block->bytes;
}

// TRUE means the block is still locked. After two locks the first unlock returns TRUE and the
// second FALSE; an unknown or unlocked handle gives FALSE as well.
BOOL GlobalUnlock(HGLOBAL handle) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  Block* block = findBlock(blocks, handle);
  if (block == nullptr || block->lockCount == 0) return FALSE;
  --block->lockCount;
  return block->lockCount != 0 ? TRUE : FALSE;
}

// Null means success, and an unknown handle is returned as it came. The lock count is not
// consulted, so a locked block is freed too.
HGLOBAL GlobalFree(HGLOBAL handle) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  auto found = blocks.blocks.find(keyFromHandle(handle));
  if (found == blocks.blocks.end()) return handle;
  std::free(found->second.bytes);
  blocks.blocks.erase(found);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  Block* block = findBlock(blocks, handle);
  return block == nullptr ? 0 : block->size;
}

// Searches all blocks for this exact start address; an address inside a block is not found.
HGLOBAL GlobalHandle(const void* lockedAddress) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  for (const auto& [key, block] : blocks.blocks) {
    if (block.bytes == lockedAddress) return handleFromKey(key);
  }
  return nullptr;
}

// The ranges may overlap, as memmove allows it. A count of zero or less copies nothing.
void hmemcpy(void* dest, const void* source, int64_t bytes) {
  if (bytes > 0) std::memmove(dest, source, static_cast<size_t>(bytes));
}

// Just counted, for platformUnlockSegmentCount to report.
void UnlockSegment(UINT) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  ++blocks.unlockSegmentCalls;
}

uint32_t platformUnlockSegmentCount() {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  return blocks.unlockSegmentCalls;
}

// The number is compared with the count since the last resetMemoryCalls, so it must lie ahead of
// memoryCallCount to take effect.
void failMemoryCallNumber(uint32_t callNumber) {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  blocks.failingCall = callNumber;
}

// Leaves the blocks and the UnlockSegment count as they are.
void resetMemoryCalls() {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  blocks.callCount = 0;
  blocks.failingCall = 0;
}

uint32_t memoryCallCount() {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  return blocks.callCount;
}

uint32_t liveBlockCount() {
  BlockTable& blocks = table();
  std::lock_guard guard(blocks.lock);
  return static_cast<uint32_t>(blocks.blocks.size());
}
}
