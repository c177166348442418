#pragma once
// The icon list box's item store: the item records back to back in one
// UTF-16 buffer (type, data and text length as 32-bit little-endian values
// in two units each, then the text and its terminator), their offsets by
// insertion index, and the insertion indexes in text order (an upper-bound
// insertion, so equal texts keep the order they came in). Owned by the
// control.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::tagls {

class IconListStore {
 public:
  // The insertion index of the new item; -1 for a text already present
  // when unique is asked, or when memory runs out.
  [[nodiscard]] std::int32_t Add(std::u16string_view text, std::int32_t type, std::int32_t data, bool unique);
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(offsets_.size()); }
  // The text position of an item of exactly this text (any of several), -1 for none.
  [[nodiscard]] std::int32_t Find(std::u16string_view text) const;
  // The insertion index at a text position; -1 outside.
  [[nodiscard]] std::int32_t AtPosition(std::int32_t position) const;
  // The text position of an insertion index; -1 outside.
  [[nodiscard]] std::int32_t PositionOf(std::int32_t index) const;

  // By insertion index; nothing (or false) outside 0 .. count - 1.
  [[nodiscard]] std::optional<std::u16string> Text(std::int32_t index) const;
  [[nodiscard]] std::optional<std::int32_t> Type(std::int32_t index) const;
  [[nodiscard]] std::optional<std::int32_t> Data(std::int32_t index) const;
  bool SetType(std::int32_t index, std::int32_t type);
  bool SetData(std::int32_t index, std::int32_t data);

  // The buffer's size and use, in UTF-16 units.
  [[nodiscard]] std::size_t Capacity() const { return buffer_.size(); }
  [[nodiscard]] std::size_t Used() const { return used_; }

 private:
  [[nodiscard]] std::uint32_t Word(std::size_t at) const;
  void PutWord(std::size_t at, std::uint32_t value);
  [[nodiscard]] std::u16string_view TextAt(std::int32_t index) const;

  std::vector<char16_t> buffer_;
  std::size_t used_ = 0;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint32_t> order_;
};

}  // namespace mavo::tagls
