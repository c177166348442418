#pragma once
// The little-endian fields the chart module keeps its models in (internal
// to the module): integers, truth values, counts, doubles and counted
// texts. A reader keeps going after a field that is not there and says so
// in ok; a count past its most, or past what the bytes left could hold,
// is such a field.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/byte_order.h"

namespace mavo::platform::chart {

class ModelBytesWriter {
 public:
  explicit ModelBytesWriter(std::vector<std::uint8_t>& out) : w_(out) {}
  void Long(std::int32_t v) { w_.I32(v); }
  void Bool(bool v) { w_.U32(v ? 1 : 0); }
  void Text(std::u16string_view v) { WriteCountedText(w_, v); }
  void Count(std::size_t n) { w_.U32(static_cast<std::uint32_t>(n)); }
  void Number(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    w_.U32(static_cast<std::uint32_t>(bits));
    w_.U32(static_cast<std::uint32_t>(bits >> 32));
  }

 private:
  LeWriter w_;
};

class ModelBytesReader {
 public:
  explicit ModelBytesReader(std::span<const std::uint8_t> bytes) : r_(bytes) {}
  bool ok = true;
  std::int32_t Long() {
    std::int32_t v = 0;
    ok = r_.I32(v) && ok;
    return v;
  }
  bool Bool() { return Long() != 0; }
  std::u16string Text() {
    std::u16string v;
    ok = ReadCountedText(r_, v) && ok;
    return v;
  }
  // A count of items of at least itemBytes each; 0 once it is refused.
  std::size_t Count(std::size_t most, std::size_t itemBytes) {
    std::uint32_t n = 0;
    ok = r_.U32(n) && n <= most && n <= r_.Left() / itemBytes && ok;
    return ok ? n : 0;
  }
  double Number() {
    std::uint32_t low = 0, high = 0;
    ok = r_.U32(low) && r_.U32(high) && ok;
    return std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
  }
  [[nodiscard]] bool AtEnd() const { return r_.Left() == 0; }
  [[nodiscard]] std::size_t Left() const { return r_.Left(); }
  // What is left after the fields read so far.
  std::span<const std::uint8_t> Rest() {
    std::span<const std::uint8_t> rest;
    ok = r_.Bytes(r_.Left(), rest) && ok;
    return rest;
  }

 private:
  LeReader r_;
};

}  // namespace mavo::platform::chart
