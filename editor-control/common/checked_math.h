#pragma once
// Arithmetic on 32-bit values that come from outside (member arguments, file
// records): each answers false when the exact result does not fit, and then
// leaves out unchanged.

#include <cstdint>

namespace mavo::ovmavo {

[[nodiscard]] inline bool CheckedAdd(std::int32_t a, std::int32_t b, std::int32_t& out) {
  std::int32_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

[[nodiscard]] inline bool CheckedSub(std::int32_t a, std::int32_t b, std::int32_t& out) {
  std::int32_t r = 0;
  if (__builtin_sub_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

[[nodiscard]] inline bool CheckedMul(std::int32_t a, std::int32_t b, std::int32_t& out) {
  std::int32_t r = 0;
  if (__builtin_mul_overflow(a, b, &r)) return false;
  out = r;
  return true;
}

// The value brought into the 32-bit range.
[[nodiscard]] constexpr std::int32_t ClampToInt32(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace mavo::ovmavo
