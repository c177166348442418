#pragma once
// The paragraph style engine's reads by attribute code: the value comes from
// the paragraph of the span's last line as it takes effect (its own record,
// else its style format, else the defaults); the state from the records of
// every paragraph of the span.

#include <cstdint>

#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {

class CEditPublic;

// The caret code of a range code of the paragraph reads; the code itself
// when it is none.
[[nodiscard]] int CaretParaCodeOfRangeCode(int code);

// Reads a caret code over the paragraphs of the lines first .. last of a part.
// Codes it does not read leave the state at -1.
void ReadParagraphAttribute(CEditPublic& engine, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine,
                            int code, AttributeRead& out);

}  // namespace mavo::ovmavo
