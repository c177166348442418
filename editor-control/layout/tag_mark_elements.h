#pragma once
// Kept markup: elements 74 and 75 hold a tag the document did not know (from
// an imported page). They are shown as their text in a mark, so that the
// caret can stand on them and report the tag, whatever their skip bit says.

#include <cstdint>

namespace mavo::ovmavo {

inline constexpr std::uint16_t kUnknownTagMark = 74;
inline constexpr std::uint16_t kUnknownTagMarkPlain = 75;

[[nodiscard]] inline bool IsUnknownTagMark(std::uint16_t type) {
  return type == kUnknownTagMark || type == kUnknownTagMarkPlain;
}

// A correction mark's text is the document's text, marked: it flows with the
// text around it, wraps at the line's end, and a line end inside it (a
// deleted line end) still ends the line. Never one unbreakable group.
inline constexpr std::uint16_t kInsertionMarkElement = 65;
inline constexpr std::uint16_t kDeletionMarkElement = 66;

[[nodiscard]] inline bool IsCorrectionMarkElement(std::uint16_t type) {
  return type == kInsertionMarkElement || type == kDeletionMarkElement;
}

}  // namespace mavo::ovmavo
