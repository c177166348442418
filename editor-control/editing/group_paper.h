#pragma once
// Whether a line of an edit text lies on a paper of a marked range, where
// pages keep the page style the range gives them.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;

// The line's page lies on a paper of a marked range; the text is laid out to the line first.
[[nodiscard]] bool IsLineOnGroupPaper(CEditText& text, std::int32_t line);

}  // namespace mavo::ovmavo
