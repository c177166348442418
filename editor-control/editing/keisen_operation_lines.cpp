#include "editor-control/editing/keisen_operation_lines.h"

#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

void CEditTextKeisenLines::SetComposeFlag(int value) {
  if (CTextFlow* flow = text_.GetFlow()) flow->SetComposeFlag(value);
}

void CEditTextKeisenLines::ResetComposeMark() {
  if (CTextFlow* flow = text_.GetFlow()) flow->ResetComposeMark();
}

int CEditTextKeisenLines::ReformatLines(std::int32_t first, std::int32_t last) {
  if (!text_.GetFlow() || text_.SetLine(first) < 0) return 0;
  return text_.RelayoutFromLine(last);
}

}  // namespace mavo::ovmavo
