#pragma once
// What the caret keeps of the attributes around it: the record typed text
// takes (from the input reference), the record of the character at the
// caret, and where the input reference was last found.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

struct CaretInputState {
  // Caret-attribute states.
  static constexpr int kNone = 0;
  static constexpr int kRead = 1;
  static constexpr int kUnknownTagReported = 2;

  CharAttr inputAttrs = kDefaultCharAttr;
  CharAttr caretAttrs = kDefaultCharAttr;
  // The paragraph style key of the caret line, read with the caret attributes.
  std::uint16_t caretParagraphStyle = 0xFFFF;
  int caretAttrState = kNone;
  // The input reference: -1 in line marks it stale, -1 in position none.
  std::int32_t refPosition = -1;
  std::int32_t refLine = -1;
  std::int32_t refColumn = -1;
};

// The text of an unknown tag mark as the host is told of it: up to the first
// line feed, and past 40 units shortened to 37 and three full stops.
std::u16string UnknownTagReportText(std::u16string_view text);

// Elements a reference column may not end with.
[[nodiscard]] bool EndsInputReference(std::uint16_t elementType);

}  // namespace mavo::ovmavo
