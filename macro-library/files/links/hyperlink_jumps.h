#pragma once
// Hyperlink jumps: inside the current document to a mark, or to another
// document through the hyperlink library, each step recorded in the
// window's browse context with the caret of the page left; back, forward
// and the history list; the editor's link click; and the link a start-up
// names.

#include <cstdint>
#include <string>

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// Non-zero when the jump went.
[[nodiscard]] std::int32_t JumpToHyperlink(const std::u16string& target, const std::u16string& location, bool flag);
[[nodiscard]] std::int32_t JumpFromHistory(std::int32_t row);
[[nodiscard]] std::int32_t MoveInHistory(bool forward);
// Rows newest first: {name[#location], title, entry number}.
void GetHistoryList(automation::MacroValue& out);
// The parameter of the start-up option "HLINK"; one holding a double quote
// is refused (nothing is opened).
void StartupHyperlinkJump(const std::u16string& parameter);

void ResetHyperlinkJumpsForTests();
// The stored hyperlink address let go (the library's unload).
void ReleaseHyperlinkAddress();

void BindHyperlinkJumpFunctions();

}  // namespace mavo::mavolib
