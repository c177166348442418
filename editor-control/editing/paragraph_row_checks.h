#pragma once
// The layout's word before paragraph values change lines that hold
// ruled-line table rows: a row must still fit the line its paragraph gets,
// and the rows that do are refitted to it.

#include <cstdint>

namespace mavo::ovmavo {

class CEditText;
struct ParaProps;
struct StyleFormatRecord;

// For lines first..last of the text's flow: true when every ruled-line row
// among them takes the change, false when one would not fit or the flow has
// no layout to ask.
// Direct paragraph values: the paragraph's records as they will be.
[[nodiscard]] bool CheckParaChange(CEditText& text, std::int32_t first, std::int32_t last, const ParaProps& change);
// A style format, or the format of an outline rank, given to the paragraphs.
[[nodiscard]] bool CheckParaStyleChange(CEditText& text, std::int32_t first, std::int32_t last,
                                        const StyleFormatRecord& style);
// Paragraph records removed: the paragraph's records as they remain.
[[nodiscard]] bool CheckParaCancel(CEditText& text, std::int32_t first, std::int32_t last, const ParaProps& remaining);
// The paragraphs losing the format they were given.
[[nodiscard]] bool CheckParaStyleCancel(CEditText& text, std::int32_t first, std::int32_t last);

}  // namespace mavo::ovmavo
