// The frame around every caret move, the jump-back record, the temporary
// text mode and the placement of the caret's page point.

#include <algorithm>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

constexpr int kJumpCodes[] = {4, 5, 13, 14, 15, 16, 17, 19, 20, 21, 22, 27, 28, 38};
// Frame-unit operations under which frame editing still moves: move, resize, duplicate several.
constexpr int kFrameMovingOperations[] = {2, 3, 5};
constexpr int kFunctionRuledLines = 2;
constexpr int kFunctionRuledLineCells = 3;
constexpr int kFunctionRange = 4;
constexpr int kExtendRange = 2;
// xovRangeStatusChanged around a move.
constexpr std::int32_t kRangeEventType = 1;
constexpr std::int32_t kRangeEventOpened = 1;
constexpr std::int32_t kRangeEventDropped = 6;

}  // namespace

bool CEditCaret::IsDraft() const { return engine_ && engine_->IsDraftScreen() != 0; }

bool CEditCaret::IsCaretAreaVertical() {
  if (!text_) return false;
  return text_->Parts().IsAreaVertical(GetArea(), location_.page, false) != 0;
}

bool CEditCaret::IsJumpMove(int code) { return std::find(std::begin(kJumpCodes), std::end(kJumpCodes), code) != std::end(kJumpCodes); }

bool CEditCaret::BeginMove(int code, int range) {
  placement_ &= ~kPendingMoveStart;
  if (!engine_ || !text_) {
    SetStatus(kStatusMoveRefused);
    return false;
  }
  engine_->BeginEditOperation();
  const auto refuse = [this] {
    SetStatus(kStatusMoveRefused);
    engine_->EndEditOperation();
    return false;
  };
  if (engine_->Host().HasStatusFlag(kArrowMovesOnlyFlag) && (code < 0 || code > 3)) return refuse();
  engine_->Host().CompleteComposition();
  if (text_->SelectPart(location_.PartNumber())) static_cast<void>(text_->SetLine(location_.line));  // a line past the text keeps the base where it was
  EditEngineHost& host = engine_->Host();
  if (range == 0) {
    if (rangePick_ && !HasRange()) {
      // A range that cannot open leaves a plain move.
      if (StartRange(kUnitFromCaret)) host.FireRangeStatusChanged(kRangeEventType, kRangeEventOpened);
    } else if (!rangePick_ && HasRange() && host.GetFunctionMode() != kFunctionRange) {
      DropOpenRange();
      host.FireRangeStatusChanged(kRangeEventType, kRangeEventDropped);
    }
  } else if (range == kExtendRange && !HasRange()) {
    static_cast<void>(StartRange(kUnitCharacter));  // a range that cannot open leaves a plain move
  }
  rangeOpenAtBegin_ = HasOpenRange();
  if (caretMode_ == 5) {
    const int operation = frameUnit_ ? frameUnit_->GetOperation() : 0;
    const bool moving = std::find(std::begin(kFrameMovingOperations), std::end(kFrameMovingOperations), operation) !=
                        std::end(kFrameMovingOperations);
    if (!moving && !IsFrameUnitKeyMode()) return refuse();
  }
  if (text_->SelectPart(location_.PartNumber())) static_cast<void>(text_->SetLine(location_.line));  // as above
  return true;
}

void CEditCaret::EndMove(int range) {
  if (!engine_) return;
  FollowOpenRange();
  if (range != 0 && !rangePick_ && HasOpenRange() != rangeOpenAtBegin_) {
    engine_->Host().FireRangeStatusChanged(kRangeEventType, rangeOpenAtBegin_ ? kRangeEventDropped : kRangeEventOpened);
  }
  engine_->EndEditOperation();
}

void CEditCaret::CloseMoveBracket() {
  if (engine_) engine_->EndEditOperation();
}

void CEditCaret::DropOpenRange() {
  const int mode = engine_ ? engine_->Host().GetFunctionMode() : 0;
  range_.reset();
  if (mode != kFunctionRuledLines && mode != kFunctionRuledLineCells) static_cast<void>(ClearRangeMarks());  // always 1
  static_cast<void>(UpdateRangeCommands(1));  // always 1
}

CaretJumpBack CEditCaret::MakeJumpBack() const {
  CaretJumpBack record;
  // The pane shown active is the caret's, whoever activated it.
  const platform::HWND active = view_ ? view_->ActivePaneWindow() : platform::HWND{};
  record.window = active ? active : window_;
  record.location = location_;
  record.positionKind = caretKind_;
  return record;
}

void CEditCaret::SetJumpBack(const CaretJumpBack& record) {
  if (state_ & kFlagJumpBackOff) return;
  try {
    jumpBack_ = std::make_unique<CaretJumpBack>(record);
  } catch (const std::bad_alloc&) {
    // Without memory the old record stays; the jump itself has happened.
  }
}

void CEditCaret::BeginTemporaryMode(int kind, TemporaryMode& saved) {
  saved = TemporaryMode{};
  saved.kind = caretKind_;
  saved.column = location_.column;
  saved.line = location_.line;
  if (kind == caretKind_) return;
  saved.switched = true;
  caretKind_ = kind;
  placement_ |= kPendingTemporaryMode;
}

void CEditCaret::EndTemporaryMode(const TemporaryMode& saved, bool keep) {
  placement_ &= ~kPendingTemporaryMode;
  if (!saved.switched) return;
  caretKind_ = saved.kind;
  if (keep) {
    // The old kind's column is derived anew from where the worker left the caret.
    if (caretKind_ == kGridCaret) {
      const std::int32_t grid = TextToGridColumn(location_.line, location_.column);
      location_.column = (grid - 1) / 2;
      location_.halfCell = (grid - 1) & 1;
    }
    return;
  }
  location_.column = saved.column;
  location_.line = saved.line;
}

int CEditCaret::AcceptPoint(PagePoint point, int mode) const {
  if ((constraint_ & kKeepLine) && point.y != point_.y) return 0;
  if ((constraint_ & kKeepColumn) && point.x != point_.x) return 0;
  if (frameUnit_ && frameUnit_->GetOperation() != 0) return 1;
  if (rectUnit_) return rectUnit_->AcceptPoint(point.x, point.y, mode == 1) ? 1 : 0;
  return 1;
}

int CEditCaret::MoveToPagePoint(PagePoint point, int mode, std::uint32_t flags) {
  state_ |= kFlagRefreshPage;
  if (!(IsRectangleMode() && mode == 0)) point = SnapPoint(point, mode, static_cast<int>(flags));
  if (!AcceptPoint(point, mode)) {
    SetStatus(kStatusRefused);
    return 0;
  }
  point_ = point;
  // A text caret also takes the line and column under the point.
  if (caretKind_ != kObjectCaret && view_ && text_ && text_->SelectPart(location_.PartNumber())) {
    const AreaRef area = GetArea();
    const PagePoint a = view_->PageToArea(area, location_.page, point);
    const std::int32_t line = view_->GetLineAtY(location_.PartNumber(), area, location_.page, a.y);
    if (line >= 0 && text_->SetLine(line) >= 0) {
      StoreLocation(std::max(view_->GetColumnAtX(location_.PartNumber(), line, a.x, 1), 0));
    }
  }
  constexpr std::int32_t half = kCaretBox / 2;
  scrollBox_ = {point.x - half, point.y - half, point.x + half, point.y + half};
  Redisplay();
  return 1;
}

}  // namespace mavo::ovmavo
