#pragma once
// What a column of the text holds, as the clicks on it see it: the elements
// whose parts hold its text, outermost first, and the element its text
// starts with; a lone character item (code 0) when there is no element.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CEditPublic;
struct CEditLocation;

struct ColumnItem {
  // The element's type; 0 for a character.
  std::uint16_t code = 0;
  // The element's payload; empty for a character.
  std::u16string payload;
};

// The items of the column of a location; empty for a column without text
// or a location the text no longer has.
[[nodiscard]] std::vector<ColumnItem> ColumnItemsAt(CEditPublic& engine, const CEditLocation& at);

// A markup tag mark clicked: its type and subtype for xovSGMLTagClicked.
struct TagMark {
  std::int32_t type = 0;
  std::int32_t subType = 0;
};
// The markup tag mark the last item of a column is, when the setting word
// enables its kind (0x10 for 63, 0x20 for 64, 0x40 for 68); false otherwise.
[[nodiscard]] bool TagMarkOfColumn(const std::vector<ColumnItem>& items, std::uint32_t settingWord, TagMark& out);

}  // namespace mavo::ovmavo
