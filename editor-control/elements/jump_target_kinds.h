#pragma once
// Which element kinds the caret's field moves stop at.

#include <cstdint>

#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {

// The field keys and ICursor.JumpField go from field to field: the six field
// kinds (character, numeral, date, time, page number, document information).
[[nodiscard]] constexpr bool IsJumpTargetKind(std::uint16_t kind) {
  return kind >= element_type::kFieldFirst && kind <= element_type::kFieldLast;
}

}  // namespace mavo::ovmavo
