// The frame-edit caret: in frame editing the caret is a point on the page
// that keys and the pointer move and that the frame unit follows.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"

namespace mavo::ovmavo {
namespace {

constexpr int kFrameEditCaretMode = 5;
constexpr int kNormalStep = 0;
constexpr int kFrameEditPlacement = 2;
// Document states in which the pointer selects no frame: corrections
// recorded, editing disapproved.
constexpr std::uint32_t kDocCorrecting = 0x2;
constexpr std::uint32_t kDocEditingRefused = 0x20000000;
constexpr std::int32_t kMacroFrameCommand = 695;
constexpr int kFunctionText = 1;

bool IsOperation(int operation) { return operation >= CFrameUnit::kMove && operation <= CFrameUnit::kDuplicateSeveral; }

// Corner handles give a point on a tracked rectangle; side handles none.
bool CornerOf(const platform::WindowRect& r, int handle, PagePoint& out) {
  switch (handle) {
    case 16: out = {r.left, r.top}; return true;
    case 32: out = {r.right, r.top}; return true;
    case 64: out = {r.left, r.bottom}; return true;
    case 128: out = {r.right, r.bottom}; return true;
    default: return false;
  }
}

}  // namespace

bool CEditCaret::IsFrameUnitIdle() const { return frameUnit_ && frameUnit_->GetState() == CFrameUnit::kDrawing; }

bool CEditCaret::IsFrameUnitBusy() const { return frameUnit_ && IsOperation(frameUnit_->GetOperation()); }

bool CEditCaret::IsFrameUnitReady() const {
  if (!frameUnit_ || !frameUnit_->IsActive()) return false;
  return caretMode_ != kFrameEditCaretMode || IsOperation(frameUnit_->GetOperation());
}

bool CEditCaret::IsFrameUnitKeyMode() const {
  return frameUnit_ && frameUnit_->GetState() == CFrameUnit::kPointSelect;
}

bool CEditCaret::IsFrameUnitActive() const { return frameUnit_ && frameUnit_->GetState() == CFrameUnit::kOperation; }

int CEditCaret::StartFrameKeyMode() {
  if (refuseFrameKeyMode_ || !frameUnit_) return 0;
  return frameUnit_->Enter(CFrameUnit::kPointSelect);
}

void CEditCaret::EndFrameKeyMode() {
  if (IsFrameUnitKeyMode()) static_cast<void>(frameUnit_->Enter(CFrameUnit::kPointerEdit));  // always 1
}

int CEditCaret::FrameEditKeyMove(int direction, std::uint32_t keyState) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_ || !view_) return 0;
  CFrameUnit& unit = *frameUnit_;
  // Picking a point moves the point alone.
  if (unit.GetState() == CFrameUnit::kPointSelect) return MoveObjectCaret(direction, kNormalStep);
  if (unit.GetState() == CFrameUnit::kOperation && !IsFrameUnitReady()) {
    // A prepared operation begins at its handle on the first key.
    static_cast<void>(MoveToPagePoint(unit.GetHandlePoint(), kFrameEditPlacement, 0));  // a refused point keeps the caret
    static_cast<void>(unit.Begin(point_, location_.page, false, false, false));  // the step below shows no change then
  }
  std::int32_t dx = 0, dy = 0;
  if (!GetStepSize(kNormalStep, dx, dy)) return 0;
  PagePoint target = point_;
  switch (direction) {
    case 0: target.y -= dy; break;
    case 1: target.y += dy; break;
    case 2: target.x -= dx; break;
    default: target.x += dx; break;
  }
  const auto size = [this](std::int32_t p) {
    PageRect r;
    if (!view_->GetPageRect(p, r)) return PagePoint{1, 1};
    return PagePoint{std::max(r.right - r.left, 1), std::max(r.bottom - r.top, 1)};
  };
  const std::int32_t page = location_.page;
  const CFrameUnit::PagePlace place =
      CFrameUnit::ClampPointToPage(target, page, view_->GetPageCount(), IsVerticalWriting(), size);
  if (place.page != page && !JumpToPoint(place.point, 0, place.page)) return 0;
  return FrameEditMoveTo(place.point, kKeyLeft | (keyState & (kKeyShift | kKeyCtrl)), false);
}

int CEditCaret::FrameEditMoveTo(PagePoint point, std::uint32_t keyState, bool fromPointer) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return 0;
  if (!(keyState & kKeyLeft)) return 1;
  CFrameUnit& unit = *frameUnit_;
  const bool shift = (keyState & kKeyShift) != 0;
  const bool ctrl = (keyState & kKeyCtrl) != 0;
  if (unit.GetOperation() == CFrameUnit::kPending) {
    if (fromPointer) {
      static_cast<void>(MoveToPagePoint(point, kFrameEditPlacement, keyState));  // a refused point keeps the caret
      static_cast<void>(unit.Begin(point_, location_.page, shift, ctrl, true));  // the release applies what began
      return 1;
    }
    // The keys carry the active handle: the step is taken from it.
    const PagePoint old = point_;
    const PagePoint handle = unit.GetHandlePoint();
    static_cast<void>(MoveToPagePoint(handle, kFrameEditPlacement, 0));  // a refused point keeps the caret
    point = {point.x + handle.x - old.x, point.y + handle.y - old.y};
    if (!unit.Begin(point_, location_.page, shift, ctrl, false) || !IsOperation(unit.GetOperation())) return 1;
  }
  if (!IsOperation(unit.GetOperation())) return 1;
  const PagePoint old = point_;
  static_cast<void>(MoveToPagePoint(point, kFrameEditPlacement, keyState));  // a refused point keeps the caret
  const int tracked = unit.Track(point_, location_.page, shift, ctrl);
  PagePoint corner;
  platform::WindowRect ghost{};
  if (tracked && unit.TrackedRect(ghost) && unit.KeepsProportions() && CornerOf(ghost, unit.GetActiveHandle(), corner)) {
    static_cast<void>(MoveToPagePoint(corner, kFrameEditPlacement, 0));  // a refused point keeps the caret
    unit.SyncPoint(point_);
  } else if (!tracked && unit.GetOperation() == CFrameUnit::kResize) {
    static_cast<void>(MoveToPagePoint(old, kFrameEditPlacement, 0));  // back where it was
  }
  return 1;
}

int CEditCaret::FrameEditRotateHandle(std::uint32_t keyState) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return 0;
  if (!frameUnit_->RotateActiveHandle((keyState & kKeyShift) ? 1 : 0)) return 0;
  return ReturnToFrameUnitPoint();
}

int CEditCaret::ReturnToFrameUnitPoint() {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return 0;
  return MoveToPagePoint(frameUnit_->GetHandlePoint(), kFrameEditPlacement, 0);
}

int CEditCaret::FrameEditConfirm(PagePoint point, std::uint32_t keyState) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return -1;
  CFrameUnit& unit = *frameUnit_;
  if (!IsOperation(unit.GetOperation())) return -1;
  const bool shift = (keyState & kKeyShift) != 0;
  const bool ctrl = (keyState & kKeyCtrl) != 0;
  static_cast<void>(MoveToPagePoint(point, kFrameEditPlacement, keyState));  // a refused point keeps the caret
  static_cast<void>(unit.Track(point_, location_.page, shift, ctrl));  // an unchanged rectangle is applied as it is
  if (!unit.Reflect(shift, ctrl, false)) return 0;
  static_cast<void>(ReturnToFrameUnitPoint());  // a refused point keeps the caret
  return 1;
}

int CEditCaret::FrameEditCancel() {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return -1;
  CFrameUnit& unit = *frameUnit_;
  if (IsOperation(unit.GetOperation())) {
    static_cast<void>(unit.Cancel());  // always 1
    static_cast<void>(ReturnToFrameUnitPoint());  // a refused point keeps the caret
  }
  return unit.GetState();
}

int CEditCaret::FrameEditResume(bool toHandle) {
  if (!frameUnit_ || (toHandle && caretMode_ != kFrameEditCaretMode)) return 0;
  if (!frameUnit_->Finish()) return 0;
  const PagePoint to = toHandle ? frameUnit_->GetHandlePoint() : frameUnit_->GetStartPoint();
  static_cast<void>(MoveToPagePoint(to, kFrameEditPlacement, 0));  // a refused point keeps the caret
  return 1;
}

int CEditCaret::ConfirmFrameStep(std::uint32_t keyState, bool pressed) {
  if (!frameUnit_) return 0;
  CFrameUnit& unit = *frameUnit_;
  const bool shift = (keyState & kKeyShift) != 0;
  const bool ctrl = (keyState & kKeyCtrl) != 0;
  if (!IsFrameUnitReady()) return unit.Begin(point_, location_.page, shift, false, pressed) != 0 && unit.IsActive() ? 1 : 0;
  // The new frame reaches to where the caret stands now.
  static_cast<void>(unit.Track(point_, location_.page, shift, ctrl));  // an unchanged rectangle is applied as it is
  const bool drawing = unit.GetState() == CFrameUnit::kDrawing;
  if (!unit.Reflect(shift, ctrl, false)) return 0;
  return drawing && !ctrl ? 2 : 1;
}

int CEditCaret::CancelFrameOperation() { return frameUnit_ ? frameUnit_->Cancel() : 0; }

bool CEditCaret::CanSelectFrame(std::int32_t frame, std::int32_t page, PagePoint point) const {
  if (!engine_ || (engine_->Host().GetDocumentFlags() & (kDocCorrecting | kDocEditingRefused)) != 0) return false;
  const CFrameController* controller = CFrameController::Of(engine_->GetFrameController());
  if (!controller) return false;
  switch (controller->GetSelectedKind(frame)) {
    case CFrameBase::kEmbeddedObject:
    case CFrameBase::kMergeField: return true;
    case CFrameBase::kLayoutBox: {
      // A box is taken where the page lays something out under the point.
      LayoutAreaFacts facts;
      return view_ && view_->FindAreaAtPoint(page, point, facts);
    }
    default: return false;
  }
}

int CEditCaret::SelectFrameAtPoint(std::int32_t frame, std::int32_t page, PagePoint point, std::uint32_t keyState) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_ || !engine_) return 0;
  if (page != location_.page && !JumpToPoint(point, 0, page)) return 0;
  point_ = point;
  if (!CanSelectFrame(frame, page, point)) return 0;
  CFrameUnit& unit = *frameUnit_;
  const bool ctrl = (keyState & kKeyCtrl) != 0;
  if (ctrl && unit.IsSelected(frame)) {
    pendingFrame_ = frame;
    return 1;
  }
  pendingFrame_ = -1;
  const bool wasSelected = unit.IsSelected(frame);
  const bool hadSelection = unit.SelectedCount() > 0;
  if (!unit.SelectFrame(frame, ctrl)) return 0;
  if (!wasSelected && !ctrl && hadSelection) {
    if (CFrameController* controller = CFrameController::Of(engine_->GetFrameController())) {
      controller->RecordFrameCommand(kMacroFrameCommand);
    }
  }
  return 1;
}

void CEditCaret::SelectPendingFrame() {
  const std::int32_t frame = pendingFrame_;
  pendingFrame_ = -1;
  if (!frameUnit_ || frame < 0 || !frameUnit_->IsSelected(frame) || IsFrameUnitKeyMode()) return;
  static_cast<void>(frameUnit_->SelectFrame(frame, true));  // the frame left the selection; the rest stays
}

void CEditCaret::DropFrameSelection() {
  if (frameUnit_) frameUnit_->DropFeedback();
  if (CFrameController* controller = engine_ ? CFrameController::Of(engine_->GetFrameController()) : nullptr) {
    controller->EndFrameSelection();
  }
  static_cast<void>(RefreshFrameEditCaret());  // outside frame editing there is nothing to leave
  Redisplay();
}

int CEditCaret::RefreshFrameEditCaret() {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_) return 0;
  return LeaveFrameEditAt(TextColumnPagePoint());
}

int CEditCaret::LeaveFrameEditAt(PagePoint point) {
  if (caretMode_ != kFrameEditCaretMode || !frameUnit_ || !engine_) return 0;
  static_cast<void>(frameUnit_->Cancel());  // always 1
  point_ = point;
  const bool left = engine_->Host().SwitchFunctionMode(kFunctionText);
  Redisplay();
  return left ? 1 : 0;
}

void CEditCaret::StartRectSelection() {
  if (rectUnit_) static_cast<void>(rectUnit_->HoldHandle());  // a unit without its box has no handle to take
}

void CEditCaret::EndRectSelection() {
  if (rectUnit_ && rectUnit_->UnitState() == CRectUnit::kDragging) static_cast<void>(rectUnit_->EndDrag());  // always 1
}

void CEditCaret::EndRectUnit(bool confirm) {
  if (!rectUnit_) return;
  if (confirm) {
    static_cast<void>(rectUnit_->Reflect());  // a width the element refuses leaves it as it was
  } else {
    rectUnit_->Abandon();
  }
}

}  // namespace mavo::ovmavo
