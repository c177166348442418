// A field's shown text edited in place: taken out at the start, the typed
// text handed to the field at the commit, the former text back on a cancel.

#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/field_text.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
int CEditWorkText::BeginFieldEdit(CEditCaret& caret) {
  if (fieldPosition_ >= 0 || !SelectPart(caret.GetPartNumber())) return 0;
  const std::int32_t line = caret.GetLine();
  if (line < 0 || SetLine(line) != line) return 0;
  const std::int32_t units = GetColumnUnitCount(caret.GetColumn());
  const std::int32_t position = units > 0 ? GetColumnPosition(caret.GetColumn(), units - 1, true) : -1;
  const std::uint16_t kind = FieldKindAt(*this, position);
  if (kind == 0) return 0;
  std::u16string shown;
  try {
    if (!ReadFieldShownText(*this, position, shown)) return 0;
    former_ = shown;
  } catch (const std::bad_alloc&) {
    former_.clear();
    return 0;
  }
  CEditPublic* engine = GetEngine();
  if (CUndoManager* log = engine ? EngineUndoLog(*engine) : nullptr) log->GroupUndoStorage(true);
  caret_ = &caret;
  fieldPosition_ = position;
  fieldKind_ = kind;
  formerKept_ = true;
  if (!PutFieldShownText(*this, position, std::u16string_view())) {
    // The field keeps what it showed; no edit runs.
    fieldPosition_ = -1;
    formerKept_ = false;
    former_.clear();
    LowerNesting();
    return 0;
  }
  // An emptied field has no column of its own: the caret stands at it, and
  // what is typed goes into it through this text.
  static_cast<void>(caret.JumpToPosition(position, CEditCaret::kPlaceAgain));  // refused: the caret stays
  caret.SetStateBits(kInEditedField, true);
  return 1;
}

int CEditWorkText::TypeIntoField(const char16_t* units, std::int32_t count) {
  if (fieldPosition_ < 0 || !units || count < 1) return 0;
  std::u16string typed;
  try {
    if (!ReadFieldShownText(*this, fieldPosition_, typed)) return 0;
    typed.append(units, static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return PutFieldShownText(*this, fieldPosition_, typed);
}

int CEditWorkText::CommitFieldEdit() {
  if (fieldPosition_ < 0) {
    LowerNesting();
    return 0;
  }
  std::u16string typed;
  if (!ReadFieldShownText(*this, fieldPosition_, typed)) typed.clear();
  // The field's accessor reads the field as it stood before the edit.
  if (formerKept_) static_cast<void>(PutFieldShownText(*this, fieldPosition_, former_));  // refused: typed text stays
  LowerNesting();
  const int result = ApplyFieldTextAt(*this, fieldPosition_, typed);
  EndFieldEdit();
  return result;
}

int CEditWorkText::CancelFieldEdit() {
  if (fieldPosition_ < 0) {
    LowerNesting();
    return 0;
  }
  if (formerKept_ && !former_.empty()) {
    static_cast<void>(PutFieldShownText(*this, fieldPosition_, former_));  // refused: the typed text stays
  } else {
    static_cast<void>(ApplyFieldTextAt(*this, fieldPosition_, std::u16string_view()));  // a kind that takes none
  }
  EndFieldEdit();
  LowerNesting();
  return 1;
}

void CEditWorkText::EndFieldEdit() {
  const std::int32_t position = fieldPosition_;
  fieldPosition_ = -1;
  formerKept_ = false;
  former_.clear();
  if (!caret_) return;
  static_cast<void>(caret_->JumpToPosition(position, CEditCaret::kPlaceByMove));  // refused: the caret stays
  caret_->SetStateBits(kInEditedField, false);
  const std::int32_t line = caret_->GetLine();
  if (line >= 0 && SetLine(line) == line) static_cast<void>(RelayoutFromLine(kUntilStable));  // and the lines after
}

void CEditWorkText::LowerNesting() {
  CEditPublic* engine = GetEngine();
  if (CUndoManager* log = engine ? EngineUndoLog(*engine) : nullptr) log->GroupUndoStorage(false);  // never below 0
}

}  // namespace mavo::ovmavo
