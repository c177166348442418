#pragma once
// The work text of caret mode 15: typed units and deletions in numeral, date
// and time fields go through it.

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CEditWorkText : public CEditText {
 public:
  explicit CEditWorkText(CEditPublic* engine) : CEditText(engine) {}

  // Clears the field at the caret; 0 when it cannot. The field editing of the
  // caret engine answers through the engine's request log until it is built.
  [[nodiscard]] int ClearField();
};

}  // namespace mavo::ovmavo
