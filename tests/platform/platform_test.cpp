/*
 * Checks global memory blocks and string resources directly, with no module in between. The memory
 * tests work on one shared call counter, which they reset before use and which can be told to fail
 * a numbered call. A block passes from allocation through a lock, which yields its bytes, to
 * release by handle. The string test registers a table as an instance, loads from it into buffers
 * of several sizes, then unregisters it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"
#include "platform/resources.h"

namespace {

TEST(MemoryTest, BlocksAreZeroFilledAndFoundByAddress) {
  resetMemoryCalls();
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(bytes[i], 0);
  EXPECT_EQ(GlobalSize(block), 100u);
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalUnlock(block), FALSE);  // no lock left
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);  // a freed handle is no block
  EXPECT_EQ(GlobalLock(block), nullptr);
  // Three fits the one allocation and the two locks, the failed lock on the freed handle included;
  // the other calls do not count.
  EXPECT_EQ(memoryCallCount(), 3u);
}

TEST(MemoryTest, TheChosenCallFails) {
  for (uint32_t failing : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(failing);
    resetMemoryCalls();
    failMemoryCallNumber(failing);
    HGLOBAL first = GlobalAlloc(GHND, 8);    // call 1
    void* firstBytes = GlobalLock(first);    // call 2
    HGLOBAL second = GlobalAlloc(GHND, 8);   // call 3
    void* secondBytes = GlobalLock(second);  // call 4
    EXPECT_EQ(first == nullptr, failing == 1);
    // If call 1 fails, call 2 locks a null handle and yields null too, so both 1 and 2 leave no
    // bytes.
    EXPECT_EQ(firstBytes == nullptr, failing <= 2);
    EXPECT_EQ(second == nullptr, failing == 3);
    EXPECT_EQ(secondBytes == nullptr, failing >= 3);
    GlobalFree(first);
    GlobalFree(second);
  }
  resetMemoryCalls();
}

TEST(MemoryTest, ReallocKeepsContentsAndZeroFillsGrowth) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  // The block keeps its handle while growing, but its bytes are locked afresh because a moveable
  // block may have a new address.
  ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_ZEROINIT), block);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  EXPECT_EQ(std::memcmp(bytes, "abcd\0\0\0\0", 8), 0);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(ResourcesTest, LoadStringCutsToTheBuffer) {
  const StringResource strings[] = {{101, "Box-Wipe"}, {103, ""}};
  const ModuleResources resources = {"T.XTN", strings, 2, nullptr, 0, 0};
  HINSTANCE instance = RegisterModuleInstance(&resources);
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);

  // bufferMax includes the terminator: the 8 characters need 9 bytes, and 8 bytes hold only 7 of
  // them. The missing id 102 and the empty string 103 look alike to the caller.
  const struct {
    UINT id;
    int16_t bufferMax;
    int16_t copied;
    const char* text;
  } cases[] = {{101, 16, 8, "Box-Wipe"}, {101, 9, 8, "Box-Wipe"}, {101, 8, 7, "Box-Wip"},
               {101, 2, 1, "B"},         {101, 1, 0, ""},         {102, 16, 0, ""},
               {103, 16, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " into " << c.bufferMax);
    EXPECT_EQ(LoadString(instance, c.id, buffer, c.bufferMax), c.copied);
    EXPECT_STREQ(buffer, c.text);
  }
  buffer[0] = 'x';
  EXPECT_EQ(LoadString(instance, 101, buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'x');  // a buffer of no bytes is not written
  UnregisterModuleInstance(instance);
  EXPECT_EQ(LoadString(instance, 101, buffer, 16), 0);
}

}  // namespace
