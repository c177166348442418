#pragma once
// The line composer's unit reads, inline for its own sources only: they are
// asked several times for every character laid out.

#include "editor-control/layout/line_composer.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

inline char16_t CLineComposer::UnitAt(std::int32_t position) const {
  CTextPart* part = GetTextPart();
  return part ? part->GetUnitCached(position) : 0;
}

// Asked for every character; the end unit and past the text are plain too.
inline std::int32_t CLineComposer::SkipTags(std::int32_t position) {
  constexpr char16_t kHyphenationPoint = 4;
  const char16_t first = UnitAt(position);
  if (first != tag::kOpen && first != tag::kPartOpenEnd && first != tag::kPartClose && first != kHyphenationPoint) {
    return position;
  }
  return SkipTagsFrom(position);
}

inline bool CLineComposer::IsShownElement(std::int32_t position) {
  return UnitAt(position) == tag::kOpen && IsShownElementTag(position);
}

inline bool CLineComposer::IsLineEndUnit(char16_t unit) {
  return (unit >= 10 && unit <= 14) || unit == 16 || unit == 18 || unit == kEndUnit;
}

}  // namespace mavo::ovmavo
