// Conversions whose width the effects fix.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

// Float to integer, truncating toward zero. NaN gives 0 and values beyond 32 bits saturate, so
// the conversion is defined for every input; on every value that fits it is the plain truncation.
// Each floating type converts in its own width, so a double never passes through extended
// precision on the way.
template <std::floating_point Float>
int32_t Int32FromFloat(Float value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<Float>(2147483647.0)) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<Float>(-2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The 16-bit result the effects keep: the low 16 bits of the saturated 32-bit truncation.
template <std::floating_point Float>
int16_t Int16FromFloat(Float value) {
  return static_cast<int16_t>(Int32FromFloat(value));
}

// 16-bit wrap-around of an integer computed wider.
constexpr int16_t Wrap16(int64_t value) {
  return static_cast<int16_t>(value);
}

inline int32_t ClampToRange(int32_t value, int32_t low, int32_t high) {
  return value < low ? low : (value > high ? high : value);
}
