#pragma once
// The workers that change the paragraph attributes of every designated
// range for the formatting commands: the paragraph attribute dialog's
// values set (with the character size of the paragraph's character style),
// or chosen paragraph attributes taken off. They open and close as the
// character workers do: busy guidance and wait cursor, Ranges(1) ..
// Ranges(Count), one statement while a macro is recorded, and a failure on
// a range shown with the ranges changed so far kept and nothing recorded.

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

// The paragraph attributes' cancel flags, 1 to 13.
inline constexpr int kParaCancelFlags = 13;

// argument: {1: apply (truth value), 2: the paragraph dialog values}. The
// statement recorded is made of those values, the ones applied.
void SetParaAttributesFromDialog(const platform::MacroValueRecord& argument);
// argument: {2: the cancel flags 1 to 13}.
void CancelParaAttributesOnRanges(const platform::MacroValueRecord& argument);

}  // namespace mavo::mavolib
