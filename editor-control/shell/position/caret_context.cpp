#include "editor-control/shell/position/caret_context.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

bool GetCaretContext(CVantorControl& control, CaretContext& out) {
  out = {};
  CEditCaret* caret = control.GetEditCaret();
  CTextStoreTable* stores = control.GetTextStoreTable();
  if (!caret || !stores || !stores->FindStore(CTextStoreTable::kMainText, out.text) || !out.text) return false;
  const std::int32_t position = caret->Position();
  out.position = position >= 0 && position < out.text->Count() - 1 ? position : -1;
  out.page = caret->GetPage();
  return true;
}

}  // namespace mavo::ovmavo
