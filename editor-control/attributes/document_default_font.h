#pragma once
// The font the document's base character widths are measured in: the Roman
// font of the document page style, or its Japanese one when the Roman slot
// says "same as Japanese".

#include <cstdint>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/page_style_record.h"

namespace mavo::ovmavo {

[[nodiscard]] inline std::uint16_t DocumentDefaultFontOf(const DocumentPageStyleRecord& record) {
  return record.RomanFont == kSameAsJapaneseFont ? record.JapaneseFont : record.RomanFont;
}

}  // namespace mavo::ovmavo
