/*
 * Checks that XTNFILLBYTES repeats a pattern over exactly the number of bytes asked for, and
 * writes nothing when the count is zero or an argument is bad. Spare 0x5A bytes behind the run
 * reveal a write past its end.
 */
#include <gtest/gtest.h>

#include "xtn/xtn.h"
#include "xtn_test_data.h"

namespace {

using xtn_test::Bytes;

constexpr uint8_t kUntouched = 0x5A;

TEST(FillBytes, OneBytePatternSetsExactlyCountBytes) {
  const uint8_t fill = 0xFF;
  for (const uint16_t count : {1, 2, 7, 64, 1000}) {
    SCOPED_TRACE(count);
    Bytes dest(count + 3, kUntouched);
    XTNFILLBYTES(dest.data(), &fill, 1, count);
    Bytes expected(count, 0xFF);
    expected.insert(expected.end(), 3, kUntouched);
    EXPECT_EQ(dest, expected);
  }
}

TEST(FillBytes, CountZeroWritesNothing) {
  const uint8_t fill = 0xFF;
  Bytes dest(1, kUntouched);
  XTNFILLBYTES(dest.data(), &fill, 1, 0);
  EXPECT_EQ(dest, Bytes(1, kUntouched));
}

TEST(FillBytes, LongerPatternRepeatsAndIsCutWhereCountEnds) {
  const uint8_t pattern[] = {1, 2, 3};
  Bytes dest(9, kUntouched);
  // Eight bytes hold two whole patterns and the first two bytes of a third.
  XTNFILLBYTES(dest.data(), pattern, 3, 8);
  EXPECT_EQ(dest, (Bytes{1, 2, 3, 1, 2, 3, 1, 2, kUntouched}));

  Bytes shorter(3, kUntouched);
  XTNFILLBYTES(shorter.data(), pattern, 3, 2);
  EXPECT_EQ(shorter, (Bytes{1, 2, kUntouched}));
}

TEST(FillBytes, LargestCountFillsTheWholeRun) {
  const uint8_t pattern[] = {0x00, 0xFF};
  Bytes dest(65535, kUntouched);
  XTNFILLBYTES(dest.data(), pattern, 2, 65535);
  // The count is odd, so the run ends on the pattern's first byte, 0x00 at index 65534. ASSERT
  // stops at the first wrong byte.
  for (size_t i = 0; i < dest.size(); ++i) ASSERT_EQ(dest[i], i % 2 == 0 ? 0x00 : 0xFF) << i;
}

TEST(FillBytes, BadArgumentsWriteNothing) {
  const uint8_t fill = 0xFF;
  Bytes dest(4, kUntouched);
  XTNFILLBYTES(nullptr, &fill, 1, 4);
  XTNFILLBYTES(dest.data(), nullptr, 1, 4);
  XTNFILLBYTES(dest.data(), &fill, 0, 4);
  XTNFILLBYTES(dest.data(), &fill, -1, 4);
  EXPECT_EQ(dest, Bytes(4, kUntouched));
}

}  // namespace
