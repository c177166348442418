#pragma once
// The status bar's small tables of texts by number (range units, busy
// messages), and the one lookup they share.

#include <cstdint>
#include <span>

namespace mavo::mavolib {

struct NumberedText {
  std::int32_t number;
  const char16_t* text;
};

// The text of the number, or null for a number the table has not.
[[nodiscard]] inline const char16_t* TextOfNumber(std::span<const NumberedText> table, std::int32_t number) {
  for (const NumberedText& row : table) {
    if (row.number == number) return row.text;
  }
  return nullptr;
}

}  // namespace mavo::mavolib
