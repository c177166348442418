#pragma once
// The work text of caret mode 15: typed units and deletions in numeral, date
// and time fields go through it.

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CEditWorkText : public CEditText {
 public:
  explicit CEditWorkText(CEditPublic* engine) : CEditText(engine) {}

  // Empties the field that ends the caret's column and puts the caret before
  // it; 0 when there is none or its kind takes no text yet.
  [[nodiscard]] int ClearField();
};

}  // namespace mavo::ovmavo
