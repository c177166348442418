#pragma once
// Typed items of one HTML conversion under (kind, key): the objects, footnote
// areas and marks whose placeholders stand in the text of an export, and the
// tables of the document walker. Keys of a kind count from 1 in the order
// the items came. Owned by the conversion or the export context.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mavo::ovmavo {

class CTextStore;

namespace html_item {
inline constexpr std::int32_t kTable = 0;
inline constexpr std::int32_t kObject = 1;
inline constexpr std::int32_t kFootnoteArea = 2;
inline constexpr std::int32_t kMark = 13;
inline constexpr std::int32_t kLastKind = 15;
}  // namespace html_item

// The placeholder element: type 73 and its six payload units (kind, key and
// the entry's index + 1, each 32 bits, low unit first); 18 units in all.
inline constexpr std::uint16_t kHtmlPlaceholderElement = 73;
inline constexpr std::int32_t kHtmlPlaceholderPayload = 6;
inline constexpr std::int32_t kHtmlPlaceholderLength = 18;

class CHtmlItemStore {
 public:
  void Clear();
  int Reset() {
    Clear();
    return 1;
  }
  // -1: the number of entries; a kind: the key of its last item (0 none).
  [[nodiscard]] std::int32_t Count(std::int32_t kind) const;
  // The data's bytes are copied. 0 for a kind above 15 or on memory failure.
  [[nodiscard]] int Add(std::int32_t kind, const std::vector<std::uint8_t>& data, std::int32_t& key);
  [[nodiscard]] int Get(std::int32_t kind, std::int32_t key, std::vector<std::uint8_t>& out) const;
  // Units inserted at position, 0 when the item does not exist.
  [[nodiscard]] std::int32_t InsertElements(std::int32_t kind, std::int32_t key, CTextStore& text,
                                            std::int32_t position) const;

 private:
  struct Entry {
    std::int32_t next = -1;
    std::int16_t kind = 0;
    std::int32_t key = 0;
    std::vector<std::uint8_t> data;
  };
  [[nodiscard]] std::int32_t FindEntry(std::int32_t kind, std::int32_t key) const;

  std::vector<Entry> entries_;
  std::vector<std::int32_t> kinds_;
  std::vector<std::int32_t> firsts_;
};

// Two 32-bit values as item data, and back.
[[nodiscard]] std::vector<std::uint8_t> HtmlItemData(std::initializer_list<std::int32_t> values);
[[nodiscard]] std::int32_t HtmlItemValue(const std::vector<std::uint8_t>& data, std::size_t index);

}  // namespace mavo::ovmavo
