#pragma once
// The workers that change the character attributes of every designated
// range for the formatting commands: the character attribute dialog's
// values set, or chosen attributes taken off so that the characters fall
// back to their style. Each shows the busy guidance with the wait cursor,
// walks Ranges(1) .. Ranges(Count) and records one statement while a macro
// is recorded. A failure on a range keeps the ranges changed before it,
// skips the rest, records nothing and shows the window's last error; the
// worker returns normally.

#include <array>
#include <cstddef>
#include <string>

#include "macro-library/core/call_helpers.h"

namespace mavo::mavolib {

// The character attributes' cancel flags, 1 to 21.
inline constexpr int kCharCancelFlags = 21;

// SetCharAttribute's first 31 arguments (BasePos left out) from a
// replacement array, texts kept in keep for the time of the call.
inline constexpr std::size_t kSetCharArguments = 31;
void BuildSetCharArguments(const platform::MacroValueRecord& replacement,
                           std::array<mavolib::MacroCallArg, kSetCharArguments + 1>& args,
                           std::array<std::u16string, kSetCharArguments + 1>& keep);

// argument: {1: apply (truth value), 2: the "属性01" dialog values}.
void SetCharAttributesFromDialog(const platform::MacroValueRecord& argument);
// argument: {2: the cancel flags 1 to 21}.
void CancelCharAttributesOnRanges(const platform::MacroValueRecord& argument);

}  // namespace mavo::mavolib
