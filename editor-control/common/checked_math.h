#pragma once
// Arithmetic on 32-bit values that may come from a file or a caller: each
// answers false, leaving the result alone, when the exact value does not fit.

#include <concepts>
#include <cstdint>
#include <limits>

namespace mavo::ovmavo {

template <typename T>
concept Int32Value = std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t>;

template <Int32Value T>
[[nodiscard]] constexpr bool CheckedAdd(T a, T b, T& out) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

template <Int32Value T>
[[nodiscard]] constexpr bool CheckedSub(T a, T b, T& out) {
  T r{};
  if (__builtin_sub_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

template <Int32Value T>
[[nodiscard]] constexpr bool CheckedMul(T a, T b, T& out) {
  T r{};
  if (__builtin_mul_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

// A position moved by a text change: held at the ends of the range rather
// than wrapped, so that order among positions is kept.
[[nodiscard]] constexpr std::int32_t ClampedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t r = 0;
  if (CheckedAdd(a, b, r)) return r;
  return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

[[nodiscard]] constexpr std::int32_t ClampedSub(std::int32_t a, std::int32_t b) {
  std::int32_t r = 0;
  if (CheckedSub(a, b, r)) return r;
  return b < 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}

// A value computed in 64 bits brought into the 32-bit range.
[[nodiscard]] constexpr std::int32_t ClampToInt32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// A script's number taken as a 32-bit integer, its fraction dropped: false for
// NaN, an infinity and a value whose whole part lies outside the range.
[[nodiscard]] constexpr bool CheckedDoubleToInt32(double v, std::int32_t& out) {
  // Both bounds are exact doubles; NaN fails either comparison.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// The same, held at the ends of the range instead; NaN is taken as 0.
[[nodiscard]] constexpr std::int32_t ClampDoubleToInt32(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace mavo::ovmavo
