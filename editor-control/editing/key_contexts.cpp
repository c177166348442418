/*
 * Decides what the Tab and down-to-field keys act on, from the caret's column, the control mode
 * and the document's field-jumping flag. Both classifiers read the column through ReadCaretColumn
 * and then test the conditions in a fixed order, in which the first match wins.
 */
#include "editor-control/editing/key_contexts.h"

#include <cstdint>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

// Field jumping: the document's state flag bit 0.
constexpr std::uint32_t kFieldJumping = 0x1;
constexpr int kRuledLineModes[] = {4, 5, 13};

struct CaretColumn {
  bool onLine = false;
  bool ruled = false;
  bool endsWithField = false;
};

// All three answers stay false without a caret or when its line cannot be set. The column's last
// unit decides about the field, so a column holding several units counts when a field element
// comes last.
CaretColumn ReadCaretColumn(CEditPublic& edit) {
  CaretColumn at;
  CEditCaret* caret = edit.GetCaret();
  if (!caret) return at;
  CEditText text(&edit);
  at.onLine = text.SelectPart(caret->GetPartNumber()) && text.SetLine(caret->GetLine()) == caret->GetLine();
  if (!at.onLine) return at;
  at.ruled = text.IsKeisenLine();
  const std::int32_t column = caret->GetColumn();
  const std::int32_t units = text.GetColumnUnitCount(column);
  const std::int32_t last = units > 0 ? text.GetColumnPosition(column, units - 1, true) : -1;
  const std::uint16_t kind = last >= 0 ? text.GetElementTypeAt(last) : 0;
  at.endsWithField = kind >= element_type::kFieldFirst && kind <= element_type::kFieldLast;
  return at;
}

}  // namespace

int ClassifyTabContext(CEditPublic& edit, int controlMode) {
  const CaretColumn at = ReadCaretColumn(edit);
  // Tested first: in these modes Tab outside a table means nothing, even while field jumping is
  // on.
  for (const int mode : kRuledLineModes) {
    if (mode == controlMode) return at.ruled ? kTabRuledLine : kTabNothing;
  }
  if (edit.Host().GetDocumentFlags() & kFieldJumping) return kTabFieldJumping;
  if (at.endsWithField) return kTabOnField;
  return at.ruled ? kTabRuledLine : kTabText;
}

int ClassifyDownContext(CEditPublic& edit) {
  // A field at the caret wins over field jumping here, the reverse of the order for Tab.
  if (ReadCaretColumn(edit).endsWithField) return kDownOnField;
  return (edit.Host().GetDocumentFlags() & kFieldJumping) ? kDownFieldJumping : kDownText;
}

}  // namespace mavo::ovmavo
