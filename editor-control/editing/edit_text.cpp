#include "editor-control/editing/edit_text.h"

#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

int CEditText::SelectPart(std::uint16_t store) {
  CTextStoreTable* table = control_ ? control_->GetTextStoreTable() : nullptr;
  CTextStore* found = nullptr;
  selected_ = table && table->FindStore(store, found);
  line_ = -1;
  return selected_ ? 1 : 0;
}

std::int32_t CEditText::GetPageLastLine(std::int32_t) const { return -1; }

std::int32_t CEditText::SetLine(std::int32_t) {
  line_ = -1;
  return line_;
}

std::int32_t CEditText::GetLineStart() const { return -1; }

}  // namespace mavo::ovmavo
