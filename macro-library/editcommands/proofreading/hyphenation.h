#pragma once
// Hyphenation: the command that asks for the kind of run and holds the spell
// checker, the document's proofreading interface and the hyphenation object
// for its time; the six procedures (automatic, word by word with the user's
// choice, clearing; over a range or for the word at the cursor); and the
// state the host dialogs' macros share with them (modes, the status code,
// the word and its positions).

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::mavolib {

inline constexpr std::size_t kHyphenSlots = 36;

// The word's candidate breaks (running sums of its pieces) and its existing
// positions merged ascending, each once, a break after a hyphen of the word
// left out, at most kHyphenSlots kept.
[[nodiscard]] std::vector<std::int32_t> MergeHyphenPositions(const std::u16string& word,
                                                             const std::vector<std::int32_t>& candidates,
                                                             const std::vector<std::int32_t>& existing);

void ResetHyphenationForTests();

// Binds the eleven state functions, COMMANDHYPHENATION, the six procedures
// and HYPHENATIONINITIALIZEOCX.
void BindHyphenationFunctions();

}  // namespace mavo::mavolib
