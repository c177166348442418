#pragma once
// Splits a Japanese address into prefecture, municipality, town, district
// and remainder by the suffix characters of place names, minding the names
// whose own spelling holds a suffix character.

#include <array>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

struct AddressParts {
  static constexpr int kCount = 5;
  // Prefecture, municipality, town, district, remainder; empty when absent.
  std::array<std::u16string, kCount> parts;
};

// True when the municipality name itself holds a suffix character, so the
// municipality scan passes two suffixes.
[[nodiscard]] bool IsDoubleSuffixAddress(std::u16string_view address);
[[nodiscard]] AddressParts SplitAddress(std::u16string_view address);

}  // namespace mavo::ovmavo
