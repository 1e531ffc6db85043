/*
 * Compares the channel loops with a plain one-byte formula. stepSets supplies the portable loops
 * and, where there are any, the wide ones, and formulaByte gives the expected value for each
 * channel. One test covers the full range of byte pairs and weights; the other two use random
 * bytes to vary the length of a stretch and the room behind it. Bytes preset to kUntouched show
 * whether a loop wrote past its room.
 */
#include <gtest/gtest.h>

#include <vector>

#include "xtn_internal.h"
#include "xtn_test_data.h"

namespace {

using xtn::ChannelForm;
using xtn::ChannelSteps;
using xtn_test::Bytes;

constexpr uint8_t kUntouched = 0x5A;

// Every set of channel loops this processor runs.
std::vector<const ChannelSteps*> stepSets() {
  std::vector<const ChannelSteps*> sets = {&xtn::portableChannelSteps()};
  // A null result means there are no wide loops to run here, and the tests then cover the portable
  // set alone.
  if (xtn::wideChannelSteps() != nullptr) sets.push_back(xtn::wideChannelSteps());
  return sets;
}

// The header's formulas, from `base` toward `other`: a blend second + (first - second) * v / 128,
// a mix first + (colour - first) * (v - 128) / 127, quotients truncated toward zero.
uint8_t formulaByte(ChannelForm form, int32_t base, int32_t other, int32_t weight) {
  // A blend of 10 toward 20 with weight 64 is 10 + 640 / 128 = 15. A mix of 100 toward 0 with 0xFE
  // is 100 - 12600 / 127 = 1, as the quotient -99.2 is truncated to -99. The result stays between
  // the two bytes, so the cast loses nothing.
  const int32_t product = (other - base) * (form == ChannelForm::Blend ? weight : weight - 0x80);
  const int32_t divisor = form == ChannelForm::Blend ? 128 : 127;
  return static_cast<uint8_t>(base + product / divisor);
}

// Blend weights run from 0x00 to 0x7F and mix weights from 0x81 to 0xFE. The values 0x80 and 0xFF
// are in neither range; in the mix formula they would give the base or the other byte unchanged.
std::vector<int32_t> weightsOf(ChannelForm form) {
  std::vector<int32_t> weights;
  for (int32_t v = form == ChannelForm::Blend ? 0x00 : 0x81;
       v <= (form == ChannelForm::Blend ? 0x7F : 0xFE); ++v) {
    weights.push_back(v);
  }
  return weights;
}

// Each weight over all pairs of base and other byte, given once for all channels and once for
// each pixel.
TEST(ChannelSteps, EveryWeightOverEveryBytePair) {
  // The extra pixel makes up for the division rounding down, so there are at least 65536 channels.
  // With 3 bytes a pixel that is 21846 pixels, or 65538 channels.
  constexpr int32_t kPixels = 256 * 256 / xtn::kPixelBytes + 1;
  constexpr int64_t kChannels = int64_t{kPixels} * xtn::kPixelBytes;
  Bytes base(kChannels), other(kChannels);
  for (int64_t i = 0; i < kChannels; ++i) {
    // The low byte of the index is the base and the next byte the other value, so the first 65536
    // channels meet each pair once and the rest start over.
    base[i] = static_cast<uint8_t>(i);
    other[i] = static_cast<uint8_t>(i >> 8);
  }
  for (const ChannelSteps* steps : stepSets()) {
    for (const ChannelForm form : {ChannelForm::Blend, ChannelForm::Mix}) {
      for (const int32_t weight : weightsOf(form)) {
        SCOPED_TRACE(testing::Message()
                     << (steps == &xtn::portableChannelSteps() ? "portable" : "wide") << ", weight "
                     << weight);
        const uint8_t byte = static_cast<uint8_t>(weight);
        Bytes uniform(kChannels, kUntouched);
        // The room equals the channel count here, so the loop has to finish the last channels
        // without writing beyond them.
        steps->uniform(form, uniform.data(), base.data(), other.data(), kChannels, byte, kChannels);
        const Bytes weights(kPixels, byte);
        Bytes perPixel(kChannels, kUntouched);
        steps->perPixel(form, perPixel.data(), base.data(), other.data(), kPixels, weights.data(),
                        kChannels);
        for (int64_t i = 0; i < kChannels; ++i) {
          const uint8_t expected = formulaByte(form, base[i], other[i], weight);
          // The conversion to int makes a failure print numbers, not characters. The assertion is
          // fatal, so one wrong weight does not report thousands of channels.
          ASSERT_EQ(int{uniform[i]}, int{expected})
              << "one weight: base " << int{base[i]} << ", other " << int{other[i]};
          ASSERT_EQ(int{perPixel[i]}, int{expected})
              << "a weight a pixel: base " << int{base[i]} << ", other " << int{other[i]};
        }
      }
    }
  }
}

// Each pixel with its own weight, over stretches of every length up to a few blocks, where the
// loops may write past the stretch up to the room they are given and no further; the channels of
// the stretch itself are the formulas'.
TEST(ChannelSteps, PerPixelWeightsWithinTheirRoom) {
  for (const ChannelSteps* steps : stepSets()) {
    for (const ChannelForm form : {ChannelForm::Blend, ChannelForm::Mix}) {
      const std::vector<int32_t> weights = weightsOf(form);
      // Goes through each length up to 40, then in steps of 23 up to 178, so that remainders of
      // many sizes are left after whole blocks.
      for (int32_t pixels = 1; pixels <= 200; pixels += pixels < 40 ? 1 : 23) {
        for (const int64_t extra : {int64_t{0}, int64_t{1}, int64_t{95}}) {
          SCOPED_TRACE(testing::Message()
                       << (steps == &xtn::portableChannelSteps() ? "portable" : "wide") << ", "
                       << pixels << " pixels, room for " << extra << " more channels");
          const int64_t count = int64_t{pixels} * xtn::kPixelBytes;
          const int64_t room = count + extra;
          // Rounded up, so that a partly covered last pixel in the room also has a weight: a loop
          // may compute channels beyond the stretch and read the weights for them.
          const int64_t roomPixels = (room + xtn::kPixelBytes - 1) / xtn::kPixelBytes;
          const Bytes base = xtn_test::randomBytes(room, static_cast<uint32_t>(pixels));
          const Bytes other = xtn_test::randomBytes(room, static_cast<uint32_t>(pixels + 500));
          Bytes weight(static_cast<size_t>(roomPixels));
          for (int64_t p = 0; p < roomPixels; ++p) {
            // The step of 37 gives neighbouring pixels different weights, so a weight applied to
            // the wrong pixel shows up; adding the length shifts the pattern from one round to the
            // next.
            weight[p] = static_cast<uint8_t>(weights[(p * 37 + pixels) % weights.size()]);
          }
          // The eight bytes behind the room are a guard and must keep their fill.
          Bytes dest(static_cast<size_t>(room + 8), kUntouched);
          steps->perPixel(form, dest.data(), base.data(), other.data(), pixels, weight.data(),
                          room);
          // Only the stretch itself is compared; what lies between count and room may hold
          // anything after the call.
          for (int64_t i = 0; i < count; ++i) {
            ASSERT_EQ(int{dest[i]},
                      int{formulaByte(form, base[i], other[i], weight[i / xtn::kPixelBytes])})
                << "channel " << i;
          }
          EXPECT_EQ(Bytes(dest.begin() + room, dest.end()), Bytes(8, kUntouched));
        }
      }
    }
  }
}

TEST(ChannelSteps, UniformWeightWithinItsRoom) {
  for (const ChannelSteps* steps : stepSets()) {
    // The counts sit on and around multiples of 32 and need not be whole pixels, since one weight
    // serves all channels.
    for (const int64_t count : {1, 2, 31, 32, 33, 95, 383, 384}) {
      for (const int64_t extra : {int64_t{0}, int64_t{7}, int64_t{40}}) {
        SCOPED_TRACE(testing::Message() << count << " channels, room for " << extra << " more");
        const int64_t room = count + extra;
        const Bytes base = xtn_test::randomBytes(room, static_cast<uint32_t>(count));
        const Bytes other = xtn_test::randomBytes(room, static_cast<uint32_t>(count + 9));
        Bytes dest(static_cast<size_t>(room + 8), kUntouched);
        // Weight 0xC0 moves each channel 64/127 of the way: from 0 toward 127 gives 64.
        steps->uniform(ChannelForm::Mix, dest.data(), base.data(), other.data(), count, 0xC0, room);
        for (int64_t i = 0; i < count; ++i) {
          ASSERT_EQ(int{dest[i]}, int{formulaByte(ChannelForm::Mix, base[i], other[i], 0xC0)});
        }
        EXPECT_EQ(Bytes(dest.begin() + room, dest.end()), Bytes(8, kUntouched));
      }
    }
  }
}

}  // namespace
