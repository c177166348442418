#include "editor-control/caret/edit_caret.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

#include <cstdint>

namespace mavo::ovmavo {

bool CEditCaret::ReplayModeUndo(std::uint32_t type, CUndoManager& log) {
  if (type < undo::kCaretFirst || type > undo::kCaretLast) return false;
  if (type <= undo::kCaretFirst + 1) {
    std::uint8_t mode[kModeRecordSize];
    return log.PopRecordData(mode, sizeof mode) == kModeRecordSize;
  }
  return true;
}

void CEditCaret::RecordModeUndo(CUndoManager&) {}

int CEditCaret::Move(std::string_view name, std::initializer_list<std::int32_t> args) {
  const int answer = requests_.Request(name, args);
  if (answer == 0 || position_ >= requests_.Query("LastPosition", INT32_MAX)) return 0;
  ++position_;
  return answer;
}

int CEditCaret::CycleRangeUnit() {
  switch (rangeUnit_) {
    case 0:
    case 1:
    case 2:
    case 3: ++rangeUnit_; break;
    case 4: rangeUnit_ = RangeListCount() == 0 ? 5 : 7; break;
    default: rangeUnit_ = 0; break;
  }
  requests_.Request("CycleRangeUnit", {rangeUnit_});
  return 1;
}

// Without a layout the caret stands at the text's start; a range starts there.
int CEditCaret::StartRange(std::int32_t) {
  ++rangeCount_;
  return 1;
}

// Forward steps undo a range set by StartRange; backward steps need one too.
bool CEditCaret::StepRangeBack(bool) {
  if (rangeCount_ == 0) return false;
  ++rangeBackSteps_;
  return true;
}

int CEditCaret::StartFrameKeyMode() {
  if (refuseFrameKeyMode_) return 0;
  frameKeyMode_ = true;
  return 1;
}

}  // namespace mavo::ovmavo
