#pragma once
// The small containers the older-format codec keeps beside its block arrays:
// id maps that start with every entry -1, the twelve-word held copy, and the
// keyed list of 50-byte entries (a key, 40 bytes and four values).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::ovmavo::oldformat {

// A counted array of 32-bit ids, every entry -1 until set.
class IdMap {
 public:
  // Null when memory runs out.
  [[nodiscard]] static std::unique_ptr<IdMap> Create(std::size_t count);
  [[nodiscard]] std::size_t Count() const { return ids_.size(); }
  // -1 for an index past the end.
  [[nodiscard]] std::int32_t Get(std::size_t i) const { return i < ids_.size() ? ids_[i] : -1; }
  [[nodiscard]] bool Set(std::size_t i, std::int32_t id);

 private:
  std::vector<std::int32_t> ids_;
};

using HeldWords = std::array<std::uint32_t, 12>;
inline void CopyHeldWords(const HeldWords& from, HeldWords& to) { to = from; }

class KeyedEntryList {
 public:
  static constexpr std::size_t kDataSize = 40;
  static constexpr std::size_t kValueCount = 4;
  struct Entry {
    std::uint16_t key = 0;
    std::array<std::uint8_t, kDataSize> data{};
    std::array<std::uint16_t, kValueCount> values{};
  };

  // Appends; 0 when memory runs out, else 1.
  [[nodiscard]] int AddEntry(std::uint16_t key, const std::uint8_t (&data)[kDataSize],
                             const std::uint16_t (&values)[kValueCount]);
  // The first entry with the key; 0 when there is none.
  [[nodiscard]] int FindEntry(std::uint16_t key, std::uint8_t (&data)[kDataSize],
                              std::uint16_t (&values)[kValueCount]) const;
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  [[nodiscard]] std::size_t Capacity() const { return entries_.capacity(); }
  void Clear() { entries_ = {}; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace mavo::ovmavo::oldformat
