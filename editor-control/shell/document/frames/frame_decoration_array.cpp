/*
 * Converts a frame's decoration to and from the flat array that macros exchange. Tables of byte
 * places in FrameDecoration fix the order of the values, and both directions walk the same tables,
 * so an entry moved there moves for reading and writing alike. Lengths travel in millimetres and
 * are stored as hundredths; the remaining values travel as integers. The points follow the 37
 * fixed values, and the last fixed value is their number, so it has to be read and limited before
 * a point can be located.
 */
#include "editor-control/shell/document/frames/frame_decoration_array.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

// Places in FrameDecoration (bytes from its start) of the array's values.
constexpr std::size_t kLengths[] = {92, 96, 100, 104, 52, 60, 84, 88, 80, 124, 56, 68, 64};
enum class Field { kInt, kShort, kByte, kFlag };
// The place counts bytes from the start of the decoration. The bit matters only for kFlag, where
// several entries share one byte, as 117 does with bits 3 down to 0.
struct Value {
  Field field;
  std::size_t at;
  int bit = 0;
};
constexpr Value kIntegers[] = {
    {Field::kInt, 72},       {Field::kInt, 76},       {Field::kShort, 120},    {Field::kShort, 114},
    {Field::kByte, 116},     {Field::kFlag, 117, 3},  {Field::kFlag, 117, 2},  {Field::kFlag, 117, 1},
    {Field::kFlag, 117, 0},  {Field::kByte, 119},     {Field::kFlag, 122, 3},  {Field::kFlag, 122, 2},
    {Field::kFlag, 122, 1},  {Field::kFlag, 122, 0},  {Field::kByte, 123},     {Field::kInt, 128},
    {Field::kInt, 132},
};
constexpr std::size_t kOutlineKind = 380;
constexpr std::size_t kOutlineValue = 384;
constexpr std::size_t kPolygon[] = {388, 392, 396, 400, 404};
constexpr std::size_t kPointCount = 404;
constexpr std::size_t kUnstoredFirst = 408;
constexpr std::size_t kPoints = 420;
constexpr std::size_t kMostPoints = 104;
// 13 lengths, 17 integers, 2 outline values and 5 polygon values. The points are read from this
// index on, so a value added to a table has to be counted here too. With 104 points the array has
// 37 + 208 = 245 elements, which stays below kMostTaken.
constexpr std::size_t kFixedValues = 37;
constexpr std::uint32_t kMostTaken = 256;
// What a put sets beside the values.
constexpr std::size_t kPatternFlag = 108;
constexpr std::size_t kPatternSecond = 110;
constexpr std::size_t kOutlineKindCopy = 112;
constexpr std::size_t kUnitMarker = 118;
constexpr std::int32_t kValueOutline = 1;
constexpr std::int32_t kPolygonOutline = 2;

std::uint8_t* At(FrameDecoration& d, std::size_t at) { return reinterpret_cast<std::uint8_t*>(&d) + at; }
const std::uint8_t* At(const FrameDecoration& d, std::size_t at) {
  return reinterpret_cast<const std::uint8_t*>(&d) + at;
}
template <class T>
T Read(const FrameDecoration& d, std::size_t at) {
  T v{};
  std::memcpy(&v, At(d, at), sizeof v);
  return v;
}
template <class T>
void Write(FrameDecoration& d, std::size_t at, T v) {
  std::memcpy(At(d, at), &v, sizeof v);
}

std::int32_t ReadValue(const FrameDecoration& d, const Value& v) {
  switch (v.field) {
    case Field::kInt: return Read<std::int32_t>(d, v.at);
    case Field::kShort: return Read<std::int16_t>(d, v.at);
    case Field::kByte: return *At(d, v.at);
    case Field::kFlag: return (*At(d, v.at) >> v.bit) & 1;
  }
  return 0;
}

// Narrow fields keep just the low bits of x. A flag takes any value but 0 as set and leaves the
// other bits of its byte alone: bit 2 has the mask 4.
void WriteValue(FrameDecoration& d, const Value& v, std::int32_t x) {
  switch (v.field) {
    case Field::kInt: return Write<std::int32_t>(d, v.at, x);
    case Field::kShort: return Write<std::int16_t>(d, v.at, static_cast<std::int16_t>(x));
    case Field::kByte: *At(d, v.at) = static_cast<std::uint8_t>(x); return;
    case Field::kFlag: {
      std::uint8_t& byte = *At(d, v.at);
      const auto mask = static_cast<std::uint8_t>(1u << v.bit);
      byte = static_cast<std::uint8_t>(x != 0 ? byte | mask : byte & ~mask);
      return;
    }
  }
}

std::size_t PointCount(std::int32_t n) { return static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, kMostPoints)); }

void Append(automation::MacroValue& array, std::int32_t& next, automation::MacroValue& element) {
  automation::MacroArray::SetByIndex(array, next++, element);
}

// The array's k-th element (a missing one reads empty).
automation::MacroValue Element(const automation::MacroValue& array, std::uint32_t k) {
  automation::MacroValue v;
  if (k >= kMostTaken) return v;
  if (const platform::MacroValueRecord* e =
          platform::MacroArrayFindIndex(array, platform::MacroArrayLowerBound(array) + static_cast<std::int32_t>(k))) {
    v.CopyViewDeref(*e);
  }
  return v;
}

// 12.349 becomes 1234. An infinite or NaN length becomes 0 and one too large stops at the 32-bit
// limit, so such an element does not keep the rest of the array from being taken.
std::int32_t Hundredths(double millimetres) {
  const double v = std::trunc(millimetres * 100.0);
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp<double>(v, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void DecorationToArray(const FrameDecoration& d, automation::MacroValue& out) {
  out.MakeArray();
  std::int32_t next = platform::MacroArrayLowerBound(out);
  automation::MacroValue e;
  for (std::size_t at : kLengths) {
    e.SetDouble(Read<std::int32_t>(d, at) * 0.01);
    Append(out, next, e);
  }
  for (const Value& v : kIntegers) {
    e.SetLong(ReadValue(d, v));
    Append(out, next, e);
  }
  for (std::size_t at : {kOutlineKind, kOutlineValue}) {
    e.SetLong(Read<std::int32_t>(d, at));
    Append(out, next, e);
  }
  for (std::size_t at : kPolygon) {
    e.SetLong(Read<std::int32_t>(d, at));
    Append(out, next, e);
  }
  const std::size_t n = PointCount(Read<std::int32_t>(d, kPointCount));
  // Two points go out as x0, x1, y0, y1, read from the places 420, 428, 424 and 432.
  for (std::size_t axis = 0; axis < 2; ++axis) {
    for (std::size_t k = 0; k < n; ++k) {
      e.SetLong(Read<std::int32_t>(d, kPoints + 8 * k + 4 * axis));
      Append(out, next, e);
    }
  }
}

bool ArrayToDecoration(const automation::MacroValue& array, FrameDecoration& d, OutlineParts parts) {
  if (array.Type() != platform::kMacroArray) return false;
  const std::uint32_t count = std::min(platform::MacroArrayCount(array), kMostTaken);
  // Past the elements taken a value reads empty.
  const auto value = [&](std::uint32_t k) { return Element(array, k < count ? k : kMostTaken); };
  // Moves on by one with each value taken, so the reads below have to keep the order in which
  // DecorationToArray appends.
  std::uint32_t k = 0;
  for (std::size_t at : kLengths) Write<std::int32_t>(d, at, Hundredths(value(k++).ToDouble()));
  for (const Value& v : kIntegers) WriteValue(d, v, value(k++).ToLong());
  const std::int32_t kind = value(k++).ToLong();
  Write<std::int32_t>(d, kOutlineKind, kind);
  Write<std::int16_t>(d, kOutlineKindCopy, static_cast<std::int16_t>(kind));
  Write<std::int16_t>(d, kPatternFlag, 0);
  Write<std::int16_t>(d, kPatternSecond, 0);
  *At(d, kUnitMarker) = 1;
  // Taken even when it is not stored, so that k stands on element 32, the first polygon value, in
  // either case.
  const std::int32_t outlineValue = value(k++).ToLong();
  if (parts == OutlineParts::kBoth || kind == kValueOutline) Write<std::int32_t>(d, kOutlineValue, outlineValue);
  // The polygon and points already in the decoration stay as they were.
  if (parts == OutlineParts::kByKind && kind != kPolygonOutline) return true;
  for (std::size_t at : kPolygon) Write<std::int32_t>(d, at, value(k++).ToLong());
  // Clears the bytes 408 to 1251, so that no point of a longer earlier polygon stays behind the
  // new ones.
  std::fill(At(d, kUnstoredFirst), At(d, kPoints + 8 * kMostPoints), std::uint8_t{0});
  // No more points than the decoration holds; the x values come first, then the y values.
  const std::size_t n = PointCount(Read<std::int32_t>(d, kPointCount));
  Write<std::int32_t>(d, kPointCount, static_cast<std::int32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    // With n = 3 the x values are the elements 37 to 39 and the y values 40 to 42.
    Write<std::int32_t>(d, kPoints + 8 * i, value(static_cast<std::uint32_t>(kFixedValues + i)).ToLong());
    Write<std::int32_t>(d, kPoints + 8 * i + 4, value(static_cast<std::uint32_t>(kFixedValues + n + i)).ToLong());
  }
  return true;
}

}  // namespace mavo::ovmavo
