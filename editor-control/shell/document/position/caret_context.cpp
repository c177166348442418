/*
 * Takes one snapshot of the caret from the control's caret, its text store table and a temporary
 * edit text, and fails when the caret or the main text cannot be had.
 */
#include "editor-control/shell/document/position/caret_context.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

bool GetCaretContext(CVantorControl& control, CaretContext& out) {
  out = {};
  CEditCaret* caret = control.GetEditCaret();
  CTextStoreTable* stores = control.GetTextStoreTable();
  if (!caret || !stores || !stores->FindStore(CTextStoreTable::kMainText, out.text) || !out.text) return false;
  out.page = caret->GetPage();
  const CEditLocation& at = caret->GetLocation();
  const std::int32_t position = at.position;
  // The last unit is no valid position: with a count of 10, position 8 passes and 9 gives -1.
  out.position = position >= 0 && position < out.text->Count() - 1 ? position : -1;
  // The caret's cell ends where the next column of its line starts.
  CEditText text(control.GetEditPublic());
  // A SetLine that lands elsewhere leaves hasLine false and column and cellEnd at -1.
  if (text.SelectPart(at.PartNumber()) && text.SetLine(at.line) == at.line) {
    out.hasLine = true;
    out.column = at.column;
    out.cellEnd = text.GetColumnPosition(at.column + 1, -1, true);
  }
  return true;
}

}  // namespace mavo::ovmavo
