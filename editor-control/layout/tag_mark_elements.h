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

}  // namespace mavo::ovmavo
