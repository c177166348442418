// The rulers' ruled-line borders: a vertical line of the ruled row under the
// caret dragged along the ruler moves through the document's ruled-line part,
// which tells how far it may go and moves it with the cells beside it.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/shell/keisen_control_side.h"
#include "editor-control/shell/ruler_document_host.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {
namespace {

// The ruler numbers a border by the layout column of the cell after it
// (2 x column + 1); the vertical line stands in the half column before that
// cell, which is the row's place x = column - 1. Column 0 is the row's start,
// no line.
bool BorderPlace(const CEditLocation& caret, std::int32_t border, KeisenLocation& at) {
  const std::int32_t x = (border - 1) / 2 - 1;
  if (border < 1 || x < 0) return false;
  at = ToKeisenLocation(caret);
  at.lineHalf = 0;
  at.column = x > 0 ? (x - 1) / 2 : 0;
  at.columnHalf = x > 0 ? (x - 1) % 2 : -1;
  return true;
}

std::int32_t BorderOf(const KeisenLocation& at) {
  const std::int32_t x = 2 * at.column + 1 + at.columnHalf;
  return 2 * (x + 1) + 1;
}

// The document's ruled-line part for the length of one call.
class RuledLinePart {
 public:
  explicit RuledLinePart(CControlKeisenSide& side) : side_(side), part_(side.OpenRuledLinePart()) {}
  ~RuledLinePart() { side_.ReleaseRuledLinePart(part_); }
  RuledLinePart(const RuledLinePart&) = delete;
  RuledLinePart& operator=(const RuledLinePart&) = delete;
  CKeisenCommands* operator->() const { return part_; }
  explicit operator bool() const { return part_ != nullptr; }

 private:
  CControlKeisenSide& side_;
  CKeisenCommands* part_;
};

}  // namespace

bool CControlRulerDocument::GetBorderRange(std::int32_t border, bool segment, std::int32_t& first,
                                           std::int32_t& last) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  RuledLinePart part(control_.KeisenSide());
  if (!part) return false;
  KeisenLocation at, topLeft, bottomRight;
  if (!BorderPlace(caret->GetLocation(), border, at) ||
      !part->QueryColumnExtent(at, topLeft, bottomRight, segment)) {
    return false;
  }
  first = BorderOf(topLeft);
  last = BorderOf(bottomRight);
  return first <= last;
}

bool CControlRulerDocument::MoveBorder(std::int32_t from, std::int32_t to, bool copy, bool segment) {
  CEditCaret* caret = control_.GetEditCaret();
  CVantorDocument* document = control_.GetDocument();
  if (!caret || !document || from == to) return false;
  RuledLinePart part(control_.KeisenSide());
  if (!part) return false;
  KeisenLocation start, end;
  if (!BorderPlace(caret->GetLocation(), from, start) || !BorderPlace(caret->GetLocation(), to, end)) return false;
  document->BeginOperation();
  const int moved = part->DragColumn(start, end, copy, segment);
  document->EndOperation();
  return moved != 0;
}

}  // namespace mavo::ovmavo
