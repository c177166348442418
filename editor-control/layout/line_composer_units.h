#pragma once
// The line composer's unit reads, inline for its own sources only: they are
// asked several times for every character laid out.

#include "editor-control/layout/line_composer.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

inline char16_t CLineComposer::UnitAt(std::int32_t position) const {
  CTextPart* part = GetTextPart();
  return part ? part->GetUnitCached(position) : 0;
}

inline bool CLineComposer::IsLineEndUnit(char16_t unit) {
  return (unit >= 10 && unit <= 14) || unit == 16 || unit == 18 || unit == kEndUnit;
}

}  // namespace mavo::ovmavo
