#pragma once
// The foldings of the search-rule library: a text (or a stretch of an
// expression) is turned into folded units under the engine's option bits,
// each naming the run of source units it stands for, so that two spellings
// the options make equal fold to the same units.

#include <cstdint>
#include <string_view>
#include <vector>

namespace mavo::platform {

struct FoldedUnit {
  char16_t unit = 0;
  std::int32_t first = 0;  // the source units it stands for, inclusive
  std::int32_t last = 0;
  bool skippable = false;  // the options leave it out between two units of a match
};

// Folds text under options; first and last count from the text's start.
[[nodiscard]] std::vector<FoldedUnit> FoldSearchText(std::u16string_view text, std::uint32_t options);

// The option bits whose folding looks at a unit's neighbours or at whole
// words. A fold of that kind can part a spelling a match without it would
// have found, so matching also tries the text without them.
[[nodiscard]] std::uint32_t ContextualSearchOptions();

// Every option bit the library folds or skips by; a rule record with any
// other bit is refused.
[[nodiscard]] std::uint32_t KnownSearchOptions();

// The old and new forms of the kanji the old/new option makes equal, one
// pair after the other.
[[nodiscard]] std::u16string_view KanjiFormPairs();

}  // namespace mavo::platform
