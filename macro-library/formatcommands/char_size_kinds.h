#pragma once
// __CHARSIZESET: the designated text given one of seven fixed shapes (a
// pair of ratios and, for the two small kinds, a base position) or, with
// kind 8, the standard shape again.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo::mavolib {

inline constexpr std::int32_t kStandardShapeKind = 8;

struct CharSizeKindRow {
  std::int32_t kind;
  std::int32_t vRatio, hRatio;
  std::optional<std::int32_t> basePosition;
  // The explicit size goes as the shape is set.
  bool sizeRemoved;
  // The recorded command and the element that carries the kind's code
  // (676 has the ratios at elements 6 and 7 instead).
  std::int32_t recorded, recordedCode;
};

// Kinds 1 to 7 in order. Kind 5 is 67 and 67.
inline constexpr CharSizeKindRow kCharSizeKinds[] = {
    {1, 100, 50, std::nullopt, false, 676, 0}, {2, 200, 100, std::nullopt, false, 840, 4},
    {3, 100, 200, std::nullopt, false, 840, 3}, {4, 200, 200, std::nullopt, false, 840, 5},
    {5, 67, 67, std::nullopt, false, 840, 7},   {6, 50, 50, 2, true, 840, 9},
    {7, 50, 50, 0, true, 840, 8},
};

void SetCharSizeKind(const std::u16string& commandName, std::int32_t kind);
// Kinds 1 to 7 on every designated range; another kind takes only the
// ratios and base position off.
void ApplyCharSizeKind(std::int32_t kind);

void BindCharSizeKindFunctions();

}  // namespace mavo::mavolib
