// Global memory: movable blocks over the C heap, addressed by handle and locked for use.
#pragma once

#include "platform/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success, the handle when it was not a block
DWORD GlobalSize(HGLOBAL block);
HGLOBAL GlobalHandle(const void* lockedAddress);

// Block copy that may overlap. The size is wider than the 32 bits of huge pointers so that no
// frame a 16-bit width and height can describe overflows it.
void hmemcpy(void* dest, const void* source, int64_t bytes);

// Unlocks a data segment; -1 names the caller's own. The layer only counts the calls.
void UnlockSegment(UINT segment);
uint32_t platformUnlockSegmentCount();

// Test control. Calls of GlobalAlloc and GlobalLock are numbered from 1 since the last reset;
// failMemoryCallNumber(n) makes call n return null (0 turns it off). memoryCallCount() tells how
// many calls were made, so a test can walk every failure point of one render.
void failMemoryCallNumber(uint32_t callNumber);
void resetMemoryCalls();
uint32_t memoryCallCount();
uint32_t liveBlockCount();
}
