// Marks at the caret: setting a numbered or named mark where the caret
// stands, finding the mark there, and jumping to a mark (back to where the
// caret stood when the mark's place cannot be reached).

#include <cstdint>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/mark_list.h"
#include "editor-control/elements/jump_target_kinds.h"

namespace mavo::ovmavo {
namespace {

// The document forbids changes: field mode, recorded corrections, protection.
constexpr std::uint32_t kNoMarkDocumentFlags = 0x20000003;
constexpr int kFunctionRange = 4;
constexpr int kFunctionObjects = 5;
constexpr int kFrameCaretMode = 6;
constexpr std::uint16_t kSecondTextPart = 1;

// A mark read from a file may name a place past its text's end: no line holds it.
bool PartHolds(CEditText& text, std::uint16_t part, std::int32_t position) {
  return text.SelectPart(part) && position <= text.GetTextLength();
}

}  // namespace

bool CEditCaret::GetMarkPosition(std::int32_t& position) {
  if ((placement_ & kPendingColumn) != 0) return false;
  RecomputeIfStale();
  if (!PutBaseOnCaretLine()) return false;
  const std::int32_t column = location_.column;
  if (text_->IsColumnMarked(column)) return false;
  int isLast = 0;
  if (text_->IsBeyondLastLine(isLast)) {
    position = text_->GetTextLength();
    return true;
  }
  position = text_->GetColumnPosition(column, location_.unitIndex, true);
  if (position < 0) position = text_->GetInputPosition(column, location_.unitIndex);
  // A field the column ends with carries the mark on its last unit.
  const std::int32_t units = text_->GetColumnUnitCount(column);
  if (units > 0) {
    const std::int32_t last = text_->GetColumnPosition(column, units - 1, true);
    if (last >= 0 && IsJumpTargetKind(text_->GetElementTypeAt(last))) position = last;
  }
  return position >= 0;
}

std::uint32_t CEditCaret::CheckMarkAllowed(std::int32_t& position) {
  if (!engine_ || !text_) return kMarkNotNow;
  EditEngineHost& host = engine_->Host();
  const int mode = host.GetFunctionMode();
  if ((host.GetDocumentFlags() & kNoMarkDocumentFlags) != 0 || mode == kFunctionRange || mode == kFunctionObjects) {
    return kMarkNotNow;
  }
  return GetMarkPosition(position) ? 0 : kMarkNoPosition;
}

std::uint32_t CEditCaret::SetMark(std::uint16_t key, std::u16string_view comment) {
  std::int32_t position = -1;
  if (const std::uint32_t refused = CheckMarkAllowed(position)) return refused;
  CMarkList marks(engine_->Host().GetDocumentModel(), true);
  return marks.Add(key, location_.PartNumber(), position, comment);
}

std::uint32_t CEditCaret::SetNamedMark(std::u16string_view name) {
  std::int32_t position = -1;
  if (const std::uint32_t refused = CheckMarkAllowed(position)) return refused;
  CMarkList marks(engine_->Host().GetDocumentModel(), true);
  return marks.AddNamed(location_.PartNumber(), position, name);
}

bool CEditCaret::FindMarkAtCaret(std::uint16_t& key) {
  std::int32_t position = -1;
  if (!engine_ || !GetMarkPosition(position)) return false;
  const CMarkList marks(engine_->Host().GetDocumentModel(), false);
  return marks.FindAt(location_.PartNumber(), position, key);
}

std::uint32_t CEditCaret::JumpToMark(std::uint16_t key) {
  if (!engine_ || !text_) return kMarkNoPlace;
  const CMarkList marks(engine_->Host().GetDocumentModel(), false);
  MarkListEntry mark;
  // A key no mark has: nothing to go to, and nothing moves (0).
  if (!marks.Find(key, mark)) return 0;
  // The draft screen shows the main text and the second text only.
  if (IsDraft() && mark.part != 0 && (mark.part != kSecondTextPart || !view_ || !view_->HasSecondText())) {
    return kMarkNoPlace;
  }
  const bool otherPart = mark.part != location_.PartNumber();
  if (otherPart) {
    if (caretMode_ == kFrameCaretMode && HasRange()) return kMarkJumpRefused;
    if (HasRange() || RangeListCount() > 0) CancelRanges(false, 0);
  }
  engine_->BeginEditOperation();
  const CaretJumpBack candidate = MakeJumpBack();
  std::uint32_t result = 0;
  if (otherPart && !MoveToPart(mark.part)) {
    result = kMarkNoPlace;
  } else if (!PartHolds(*text_, mark.part, mark.position) || !JumpToPosition(mark.position, kPlaceByMove)) {
    // Inside the mark's part but not at its place: back to where the caret stood.
    result = kMarkNoPlace;
    SetJumpBack(candidate);
    static_cast<void>(MoveJumpBack());  // the jump's own failure is the answer
  } else {
    SetJumpBack(candidate);
  }
  engine_->EndEditOperation();
  return result;
}

}  // namespace mavo::ovmavo
