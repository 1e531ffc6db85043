// The blend and mix forms of edge-mask bytes over stretches of channels: portable loops, which the
// compiler runs on eight or sixteen channels at once, and for processors with AVX2 loops on 32
// channels at once that take every quotient from products.
#include <algorithm>
#include <array>

#include "xtn/xtn.h"
#include "xtn_internal.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define XTN_WIDE_STEPS 1
#endif

namespace xtn {
namespace {

void formChannels(ChannelForm form, uint8_t* dest, const uint8_t* base, const uint8_t* other,
                  int64_t count, const auto& weight) {
  if (form == ChannelForm::Blend) {
    for (int64_t i = 0; i < count; ++i) {
      dest[i] = static_cast<uint8_t>(blendChannel(other[i], base[i], weight(i)));
    }
  } else {
    for (int64_t i = 0; i < count; ++i) {
      dest[i] = static_cast<uint8_t>(mixChannel(base[i], other[i], weight(i)));
    }
  }
}

void uniformPortable(ChannelForm form, uint8_t* dest, const uint8_t* base, const uint8_t* other,
                     int64_t count, uint8_t weight, int64_t) {
  formChannels(form, dest, base, other, count, [weight](int64_t) { return weight; });
}

constexpr int32_t kSpreadPixels = 128;

// Each pixel's byte is spread over its three channels, a bounded stretch at a time.
void perPixelPortable(ChannelForm form, uint8_t* dest, const uint8_t* base, const uint8_t* other,
                      int32_t pixels, const uint8_t* weights, int64_t) {
  uint8_t spread[kSpreadPixels * kPixelBytes];
  for (int32_t p = 0; p < pixels; p += kSpreadPixels) {
    const int32_t chunk = std::min(kSpreadPixels, pixels - p);
    for (int32_t i = 0; i < chunk; ++i) {
      for (int32_t c = 0; c < kPixelBytes; ++c) spread[i * kPixelBytes + c] = weights[p + i];
    }
    const int64_t at = static_cast<int64_t>(p) * kPixelBytes;
    formChannels(form, dest + at, base + at, other + at, int64_t{chunk} * kPixelBytes,
                 [&spread](int64_t i) { return spread[i]; });
  }
}

#ifdef XTN_WIDE_STEPS

// Each channel steps from `base` toward `other` by a share of the distance a between them (0 to
// 255), the sign set apart, so the share comes from unsigned 16-bit products:
// - a blend's share trunc(a * v / 128) is the product a * v shifted by 7;
// - a mix's share trunc(a * k / 127), k = v - 128 from 1 to 126, is the product p = a * k (at
//   most 32130) times 33027, shifted by 22. 33027 lies 125/127 above 2^22 / 127, which puts
//   p * 33027 / 2^22 less than 32130 * 125 / 127 / 2^22 < 1/127 above p / 127: never as far as
//   the next whole number, as p / 127 is a whole number or at least 1/127 short of one;
// - with one weight for all channels the share is a * m >> 16, one product's high half: m is
//   v * 512 for a blend, and for a mix 65536 k / 127 rounded up, 516 k + (k + 32) / 32, less
//   than 1 above the exact value, so a * m / 65536 lies less than 255 / 65536 < 1/127 above
//   a * k / 127.
constexpr int32_t kWideChannels = 32;
constexpr int16_t kBy127Multiplier = 33027;

uint16_t uniformMultiplier(ChannelForm form, uint8_t weight) {
  if (form == ChannelForm::Blend) return static_cast<uint16_t>(weight << 9);
  const int32_t k = weight - kXtnEdgeSelectFirst;
  return static_cast<uint16_t>(516 * k + (k + 32) / 32);
}

// `base` moved toward `other` by the steps, whose 16-bit halves follow the byte order of
// unpacking: `low` for bytes 0-7 and 16-23, `high` for 8-15 and 24-31.
__attribute__((target("avx2"))) __m256i stepToward(__m256i base, __m256i other, __m256i low,
                                                   __m256i high) {
  const __m256i step = _mm256_packus_epi16(low, high);
  const __m256i rising = _mm256_cmpeq_epi8(_mm256_max_epu8(base, other), other);
  return _mm256_blendv_epi8(_mm256_sub_epi8(base, step), _mm256_add_epi8(base, step), rising);
}

__attribute__((target("avx2"))) __m256i loadBytes(const uint8_t* bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

__attribute__((target("avx2"))) __m256i distanceOf(__m256i base, __m256i other) {
  return _mm256_sub_epi8(_mm256_max_epu8(base, other), _mm256_min_epu8(base, other));
}

// 32 channels with one multiplier for all.
__attribute__((target("avx2"))) void uniformBlock(uint8_t* dest, const uint8_t* base,
                                                  const uint8_t* other, __m256i multiplier) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i from = loadBytes(base);
  const __m256i to = loadBytes(other);
  const __m256i distance = distanceOf(from, to);
  const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(distance, zero), multiplier);
  const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(distance, zero), multiplier);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), stepToward(from, to, low, high));
}

__attribute__((target("avx2"))) __m256i shareOf(ChannelForm form, __m256i distance16,
                                                __m256i weight16) {
  const __m256i product = _mm256_mullo_epi16(distance16, weight16);
  if (form == ChannelForm::Blend) return _mm256_srli_epi16(product, 7);
  return _mm256_srli_epi16(_mm256_mulhi_epu16(product, _mm256_set1_epi16(kBy127Multiplier)), 6);
}

// 32 channels, each with its own weight.
__attribute__((target("avx2"))) void perChannelBlock(ChannelForm form, uint8_t* dest,
                                                     const uint8_t* base, const uint8_t* other,
                                                     __m256i weights) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i from = loadBytes(base);
  const __m256i to = loadBytes(other);
  const __m256i distance = distanceOf(from, to);
  const __m256i shares =
      form == ChannelForm::Blend
          ? weights
          : _mm256_xor_si256(weights, _mm256_set1_epi8(static_cast<char>(kXtnEdgeSelectFirst)));
  const __m256i low =
      shareOf(form, _mm256_unpacklo_epi8(distance, zero), _mm256_unpacklo_epi8(shares, zero));
  const __m256i high =
      shareOf(form, _mm256_unpackhi_epi8(distance, zero), _mm256_unpackhi_epi8(shares, zero));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dest), stepToward(from, to, low, high));
}

// How many channels the blocks cover: whole blocks past `count` where `room` allows, so that no
// stretch ends in a channel-by-channel tail, else the whole blocks within it.
int64_t wideCoverage(int64_t count, int64_t room) {
  const int64_t rounded = (count + kWideChannels - 1) / kWideChannels * kWideChannels;
  return rounded <= room ? rounded : count / kWideChannels * kWideChannels;
}

__attribute__((target("avx2"))) void uniformWide(ChannelForm form, uint8_t* dest,
                                                 const uint8_t* base, const uint8_t* other,
                                                 int64_t count, uint8_t weight, int64_t room) {
  const __m256i multiplier =
      _mm256_set1_epi16(static_cast<int16_t>(uniformMultiplier(form, weight)));
  const int64_t covered = wideCoverage(count, room);
  for (int64_t i = 0; i < covered; i += kWideChannels) {
    uniformBlock(dest + i, base + i, other + i, multiplier);
  }
  if (covered < count) {
    uniformPortable(form, dest + covered, base + covered, other + covered, count - covered, weight,
                    0);
  }
}

// Byte indices that spread 32 pixels' bytes over their 96 channels in three vectors: the first
// from pixels 0-15 in both halves, the second from 0-15 and 16-31, the third from 16-31 in both.
constexpr std::array<char, kWideChannels> spreadIndices(int32_t part) {
  std::array<char, kWideChannels> indices{};
  for (int32_t b = 0; b < kWideChannels; ++b) {
    const bool upperPixels = part == 2 || (part == 1 && b >= 16);
    indices[b] =
        static_cast<char>((kWideChannels * part + b) / kPixelBytes - (upperPixels ? 16 : 0));
  }
  return indices;
}

__attribute__((target("avx2"))) __m256i loadIndices(const std::array<char, kWideChannels>& bytes) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data()));
}

// Whole blocks of 32 pixels, and of the last block as many parts of 32 channels as its pixels
// reach into, where `room` holds the whole block; the rest pixel by pixel.
__attribute__((target("avx2"))) void perPixelWide(ChannelForm form, uint8_t* dest,
                                                  const uint8_t* base, const uint8_t* other,
                                                  int32_t pixels, const uint8_t* weights,
                                                  int64_t room) {
  static constexpr std::array<char, kWideChannels> kParts[] = {spreadIndices(0), spreadIndices(1),
                                                               spreadIndices(2)};
  constexpr int32_t kBlockPixels = kWideChannels;
  constexpr int64_t kBlockChannels = kBlockPixels * kPixelBytes;
  int32_t p = 0;
  for (int64_t at = 0; p < pixels && at + kBlockChannels <= room;
       at += kBlockChannels, p += kBlockPixels) {
    const __m256i bytes = loadBytes(weights + p);
    const __m256i sources[] = {_mm256_permute4x64_epi64(bytes, 0x44), bytes,
                               _mm256_permute4x64_epi64(bytes, 0xEE)};
    const int64_t channels = std::min<int64_t>(kBlockChannels, int64_t{pixels - p} * kPixelBytes);
    for (int64_t part = 0; part * kWideChannels < channels; ++part) {
      const int64_t i = at + part * kWideChannels;
      perChannelBlock(form, dest + i, base + i, other + i,
                      _mm256_shuffle_epi8(sources[part], loadIndices(kParts[part])));
    }
  }
  if (p < pixels) {
    const int64_t at = int64_t{p} * kPixelBytes;
    perPixelPortable(form, dest + at, base + at, other + at, pixels - p, weights + p, 0);
  }
}

#endif

}  // namespace

const ChannelSteps& portableChannelSteps() {
  static constexpr ChannelSteps kPortable{uniformPortable, perPixelPortable};
  return kPortable;
}

const ChannelSteps* wideChannelSteps() {
#ifdef XTN_WIDE_STEPS
  static constexpr ChannelSteps kWide{uniformWide, perPixelWide};
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported ? &kWide : nullptr;
#else
  return nullptr;
#endif
}

const ChannelSteps& channelSteps() {
  static const ChannelSteps& chosen =
      wideChannelSteps() != nullptr ? *wideChannelSteps() : portableChannelSteps();
  return chosen;
}

}  // namespace xtn
