/*
 * Carries out what a search asks of the document: it hands over the result object, rule engine,
 * tables and caret place, and moves, selects and redraws through the caret. Nothing is cached;
 * each call asks the control or document again, so a manager that is absent is noticed at the time
 * of use. Calls that act on a position select its part first, because positions count within a
 * part. After a replacement, RefreshAfterReplace brings layout, range, view and caret back in
 * step, in that order.
 */
#include "editor-control/shell/document/search/document_search_host.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/search/search_result.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"

namespace mavo::ovmavo {

SearchResultSink* DocumentSearchHost::Result() { return document_.GetSearchResultObject(); }

std::intptr_t DocumentSearchHost::RuleEngine() { return document_.GetSearchRuleEngine(); }

CEditPublic* DocumentSearchHost::EditPublic() { return control_.GetEditPublic(); }

// Null when the control has no document model, as with FontTable.
CStyleTable* DocumentSearchHost::StyleTable() {
  CDocumentModel* model = control_.GetDocumentModel();
  return model ? model->GetStyleTable() : nullptr;
}

CFontTable* DocumentSearchHost::FontTable() {
  CDocumentModel* model = control_.GetDocumentModel();
  return model ? model->GetFontTable() : nullptr;
}

SearchCaretPlace DocumentSearchHost::CaretPlace() {
  SearchCaretPlace place;
  const CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return place;
  place.part = caret->GetPartNumber();
  place.line = caret->GetLine();
  place.column = caret->GetColumn();
  place.position = caret->GetPositionOfLocation();
  return place;
}

void DocumentSearchHost::FireWaitGuidance(std::int32_t mode) {
  automation::MacroValue value;
  value.SetLong(mode);
  // a host without a sink for the event misses the guidance only
  static_cast<void>(control_.FireEvent(kEventWaitGuidance, &value, 1));
}

// The part is switched only when the caret is elsewhere, and a failed switch stops the call before
// a position could be applied to the wrong part.
bool DocumentSearchHost::MoveCaret(std::uint16_t part, std::int32_t position) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  if (caret->GetPartNumber() != part && caret->MoveToPart(part) != 1) return false;
  return caret->JumpToPosition(position, CEditCaret::kPlaceAgain) == 1;
}

// Start is the first unit and length the number of units. The range is selected first and then
// ended; a failure of either step answers false.
bool DocumentSearchHost::SelectMatch(std::uint16_t part, std::int32_t start, std::int32_t length) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  if (caret->GetPartNumber() != part && caret->MoveToPart(part) != 1) return false;
  if (caret->SelectByPosition(start, length, CEditCaret::kSelectShown) != 1) return false;
  return caret->EndRange(CEditCaret::kEndKeepCommands) != 0;
}

void DocumentSearchHost::ShowRanges() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->ShowReverseRanges();
}

namespace {
constexpr std::uint32_t kUndoLayoutReset = 103;
constexpr int kRelayoutWholePart = 1;
}  // namespace

void DocumentSearchHost::RefreshAfterReplace(std::uint16_t part, CRangeUnit* range, int mode, std::int32_t position) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return;
  CEditText text(edit);
  const bool reached = text.SelectPart(part) == 1;
  if (mode == kRelayoutWholePart) {
    if (reached && text.SetLine(0) == 0) static_cast<void>(text.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  } else {
    if (CALayoutManager* layout = control_.GetLayoutManager()) {
      static_cast<void>(layout->ResetLayout(0));  // a failed reset leaves the old pages, laid out again on demand
    }
    if (CUndoManager* log = control_.GetUndoManager()) {
      static_cast<void>(log->Record(kUndoLayoutReset));  // the undo step only loses its layout marker
    }
    if (reached) static_cast<void>(text.SetLineOfPosition(position));  // the caret finds its line itself
  }
  if (range) static_cast<void>(range->Revalidate(1));  // a range that lost its text is dropped by its owner
  static_cast<void>(edit->RefreshAfterChange(0));    // 0 only without a caret
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

// Takes a first unit and a count, not an end position. A count of 0 or less is refused before the
// editing engine is touched.
bool DocumentSearchHost::ApplyCharAttributes(const automation::MacroArgList& args, std::uint16_t part,
                                             std::int32_t start, std::int32_t count) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit || count <= 0) return false;
  // Lives until the method returns, so it spans the part selection, the line lookup and the
  // attribute change, early returns included.
  EditOperation operation(edit);
  CEditAttrText characters(edit);
  if (characters.SelectPart(part) != 1) return false;
  // ApplyAttrsToSpan needs the line as well as the position, so a start that lies on no line ends
  // the call.
  const std::int32_t line = characters.SetLineOfPosition(start);
  if (line < 0) return false;
  return characters.ApplyAttrsToSpan(args, part, line, start, count) != 0;
}

}  // namespace mavo::ovmavo
