#pragma once
// The caret's jumps between an element and its counterpart: a numbering and
// its reference, a page reference and its target, a footnote mark and its
// text.

#include <cstdint>

#include "editor-control/common/element_access.h"

namespace mavo::ovmavo {

class CVantorControl;

// From the element of the kind at the caret to its counterpart; 1 when the caret moved.
[[nodiscard]] int JumpFromElementOfKind(CVantorControl& control, AccessorKind kind);

// From whichever of those elements stands nearest the caret in its cell; 1
// when the caret moved. kind gets that element's kind (10, 11, 13, 14 or
// 15), 0 when the caret's cell holds none of them.
[[nodiscard]] int JumpToTarget(CVantorControl& control, std::uint16_t& kind);

}  // namespace mavo::ovmavo
