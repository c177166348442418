#pragma once
// Our search-rule library: compiles search expressions and matches them
// against text handed to it in records (search_rule_records.h). Reached
// through the maker-library table under its file name, like any maker library.
//
// Expressions: plain units match themselves (folded by the engine's option
// bits); "\?" matches any one unit; "\t" a tab; "\\" a backslash;
// "\{name\}" a tag term, "\{name=pattern\}" a tag term whose content must hold
// the pattern; terms combine with "\&" (and), "\|" (or), "\:" (and not) and
// group with "\(" "\)". Matching never backtracks: each call costs the units
// handed times the units of the pattern.

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& SearchRuleLibraryImage();

// The version word the engine answers.
inline constexpr std::uint16_t kSearchRuleVersion = 0x0300;

}  // namespace mavo::platform
