#pragma once
// The work text of caret mode 15: typed units and deletions in numeral, date
// and time fields go through it.

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CEditWorkText : public CEditText {
 public:
  explicit CEditWorkText(CEditPublic* engine) : CEditText(engine) {}
};

}  // namespace mavo::ovmavo
