// The left button in frame editing: a press on a selected frame's outline
// moves it (or resizes it from a handle), a press on another frame selects
// it, a drag carries the operation and the release applies it.

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace mouse_modes;

constexpr std::uint32_t kCtrl = 0x2;
// The caret's point placement of frame work: the point as it is, on the page.
constexpr int kFramePlacement = 2;

// The drags hear of Shift and Control from the keys held now: a key
// pressed while the pointer rests changes the drag as a move would.
std::uint32_t HeldKeys() {
  std::uint32_t flags = 0;
  if (platform::GetKeyState(platform::VK_SHIFT) < 0) flags |= platform::MK_SHIFT;
  if (platform::GetKeyState(platform::VK_CONTROL) < 0) flags |= platform::MK_CONTROL;
  return CControlMouseHost::GetCaretFlags(CEditMouse::GetModifierBits(flags));
}

CFrameController* ControllerOf(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

}  // namespace

std::int32_t CControlMouseHost::FrameAt(std::int32_t page, PagePoint point) {
  CFrameController* frames = ControllerOf(control_);
  FrameControllerHost* host = frames ? frames->Host() : nullptr;
  FrameOperationLayout* layout = host ? host->GetOperationLayout() : nullptr;
  return layout ? layout->FrameAt(page, {point.x, point.y}) : -1;
}

bool CControlMouseHost::FrameClick(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) {
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t page = -1;
  PagePoint onPage;
  if (!caret || !SheetToPage(sheet, point, page, onPage)) return false;
  CEditMouse* mouse = Mouse();
  CFrameController* frames = ControllerOf(control_);
  CFrameController::ObjectLink link;
  // An object's link is followed at the release; Control or the right button selects it instead.
  if (frames && !(flags & platform::MK_CONTROL) && !(mouse && mouse->IsButtonDown(kRightButton)) &&
      frames->ObjectLinkAtPoint(page, {onPage.x, onPage.y}, link)) {
    linkFrame_ = link.index;
    return true;
  }
  const std::int32_t frame = FrameAt(page, onPage);
  if (frame < 0 || !caret->CanSelectFrame(frame, page, onPage)) return false;
  caret->CancelRanges(false, 0);
  if (control_.SetEditMode(kModeFrames) != 1) return false;
  if (FramePress(sheet, point, flags, false) != 0 && caret->GetFrameUnit() &&
      caret->GetFrameUnit()->IsSelected(frame)) {
    return true;
  }
  static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
  return false;
}

bool CControlMouseHost::SelectFrameAt(std::int32_t frame, std::int32_t page, PagePoint point, bool add) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret || !caret->CanSelectFrame(frame, page, point)) return false;
  const bool entered = control_.EditMode() != kModeFrames;
  if (entered) {
    caret->CancelRanges(false, 0);
    if (control_.SetEditMode(kModeFrames) != 1) return false;
  }
  const std::uint32_t keys = add ? CEditCaret::kKeyCtrl : 0;
  const bool onPage = page == caret->GetLocation().page || caret->JumpToPoint(point, 0, page);
  if (onPage && caret->SelectFrameAtPoint(frame, page, point, keys) != 0 && caret->GetFrameUnit() &&
      caret->GetFrameUnit()->IsSelected(frame)) {
    return true;
  }
  if (entered) static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
  return false;
}

int CControlMouseHost::FramePress(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags, bool triple) {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  const std::uint32_t modifiers = CEditMouse::GetModifierBits(flags);
  const std::uint32_t keys = GetCaretFlags(modifiers);
  std::int32_t page = -1;
  PagePoint onPage;
  frameDragged_ = false;
  if (!unit || !SheetToPage(sheet, point, page, onPage)) return TextClick(sheet, point, flags, triple);
  if (page != caret->GetLocation().page && !caret->JumpToPoint(onPage, 0, page)) return 0;
  const bool shift = (keys & CEditCaret::kKeyShift) != 0;
  const bool ctrl = (keys & CEditCaret::kKeyCtrl) != 0;
  if (unit->GetState() == CFrameUnit::kPointSelect) {
    // Picking a point: the press only puts the point there.
    static_cast<void>(caret->MoveToPagePoint(onPage, 2, keys));  // a refused point keeps the caret
    return 1;
  }
  // Control on a selected frame waits for the release to deselect it; a drag duplicates instead.
  const std::int32_t frame = FrameAt(page, onPage);
  // a frame that is not there stays unselected
  if (frame >= 0 && ctrl && unit->IsSelected(frame)) static_cast<void>(caret->SelectFrameAtPoint(frame, page, onPage, keys));
  if (!unit->IsActive() && unit->Begin(onPage, page, shift, ctrl, true) && unit->IsActive()) {
    static_cast<void>(caret->MoveToPagePoint(onPage, 2, keys));  // the operation holds the point itself
    return 1;
  }
  if (frame >= 0 && caret->PendingFrame() < 0 && caret->SelectFrameAtPoint(frame, page, onPage, keys)) {
    // The frame just selected is moved by the same press.
    if (unit->Begin(onPage, page, shift, false, true)) {
      static_cast<void>(caret->MoveToPagePoint(onPage, 2, keys));  // as above
    }
    return 1;
  }
  if (caret->PendingFrame() >= 0) return 1;
  // Beside every frame: frame editing ends and the press goes to the text.
  if (frame < 0) {
    if (CFrameController* frames = ControllerOf(control_)) frames->EndFrameSelection();
    static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
  }
  return TextClick(sheet, point, flags, triple);
}

bool CControlMouseHost::DragFrame(CTileSheet& sheet, platform::WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  if (!unit || !unit->IsActive()) return false;
  std::int32_t page = -1;
  PagePoint onPage;
  if (!SheetToPage(sheet, point, page, onPage)) return true;
  if (page != caret->GetLocation().page && !caret->JumpToPoint(onPage, 0, page)) return true;
  frameDragged_ = true;
  const std::uint32_t keys = HeldKeys();
  static_cast<void>(caret->FrameEditMoveTo(onPage, CEditCaret::kKeyLeft | keys, true));  // 1 whatever the unit made of it
  return true;
}

// Only a frame the left button holds follows the keys or is given up.
bool CControlMouseHost::RetrackFrameDrag() {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  CEditMouse* mouse = Mouse();
  if (!unit || !unit->IsActive() || !mouse || !mouse->IsButtonDown(kLeftButton)) return false;
  const std::uint32_t keys = HeldKeys();
  if (unit->GetState() == CFrameUnit::kDrawing) {
    // an unchanged rectangle leaves the outline where it is
    static_cast<void>(unit->Track(caret->GetPagePoint(), caret->GetLocation().page, (keys & CEditCaret::kKeyShift) != 0,
                                  (keys & CEditCaret::kKeyCtrl) != 0));
    return true;
  }
  return caret->FrameEditMoveTo(caret->GetPagePoint(), CEditCaret::kKeyLeft | keys, true) != 0;
}

bool CControlMouseHost::DropFrameDrag() {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  CEditMouse* mouse = Mouse();
  if (!unit || !unit->IsActive() || !mouse || !mouse->IsButtonDown(kLeftButton)) return false;
  const bool drawing = unit->GetState() == CFrameUnit::kDrawing;
  const int dropped = drawing ? unit->Finish() : unit->Cancel();
  frameDragged_ = false;
  if (drawing) SetRangeDrag(false);
  caret->Redisplay();
  return dropped != 0;
}

int CControlMouseHost::FrameRelease(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers) {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  const bool dragged = frameDragged_;
  frameDragged_ = false;
  if (!unit) return 1;
  const std::uint32_t keys = GetCaretFlags(modifiers);
  std::int32_t page = caret->GetLocation().page;
  PagePoint onPage = caret->GetPagePoint();
  const bool onSheet = SheetToPage(sheet, point, page, onPage);
  if (unit->GetState() == CFrameUnit::kPointSelect) {
    if (onSheet && page == caret->GetLocation().page) static_cast<void>(caret->MoveToPagePoint(onPage, 2, keys));  // a refused point keeps the caret
    const PagePoint at = caret->GetPagePoint();
    automation::MacroValue arg;
    arg.SetLong((modifiers & kCtrl) ? 2 : 1);
    static_cast<void>(control_.FireEvent(kEventSelectFramePoint, &arg, 1));  // a host without a sink hears nothing
    if (CFrameController* frames = ControllerOf(control_)) {
      frames->RecordFrameCommand(kMacroFramePoint, {{true, at.x}, {true, at.y}, {false, caret->GetLocation().page + 1}});
    }
    return 1;
  }
  if (unit->IsActive()) {
    if (!onSheet || page != caret->GetLocation().page) onPage = caret->GetPagePoint();
    if (caret->FrameEditConfirm(onPage, CEditCaret::kKeyLeft | keys) == 0) {
      static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
      return 1;
    }
  }
  // A Control click without a drag takes its frame out of the selection.
  if (dragged) caret->ForgetPendingFrame();
  caret->SelectPendingFrame();
  if (unit->SelectedCount() == 0 && !caret->IsFrameUnitKeyMode()) {
    static_cast<void>(control_.SetEditMode(kModeText));  // as above
  }
  return 1;
}

bool CControlMouseHost::CaretToDrawingPoint(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys) {
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t page = -1;
  PagePoint onPage;
  if (!caret || !SheetToPage(sheet, point, page, onPage)) return false;
  if (page != caret->GetLocation().page && !caret->JumpToPoint(onPage, 0, page)) return false;
  return caret->MoveToPagePoint(onPage, kFramePlacement, keys) != 0;
}

int CControlMouseHost::DrawingPress(CTileSheet& sheet, std::uint32_t modifiers) {
  CEditCaret* caret = control_.GetEditCaret();
  if (caret->IsFrameUnitReady()) return 1;
  const std::uint32_t keys = GetCaretFlags(modifiers);
  const Point down = Mouse()->Button(kLeftButton).pointer;
  if (CaretToDrawingPoint(sheet, {down.x, down.y}, keys) && caret->ConfirmFrameStep(keys, true) != 0) {
    SetRangeDrag(true);
    return 1;
  }
  // A frame the caret cannot begin goes back to text editing.
  static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
  caret->Redisplay();
  return 1;
}

bool CControlMouseHost::DragDrawing(CTileSheet& sheet, platform::WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  if (!unit || !caret->IsFrameUnitReady()) return false;
  const std::uint32_t keys = HeldKeys();
  // Off the caret's page the frame keeps the rectangle it had.
  if (CaretToDrawingPoint(sheet, point, keys)) {
    // an unchanged rectangle leaves the outline where it is
    static_cast<void>(unit->Track(caret->GetPagePoint(), caret->GetLocation().page, (keys & CEditCaret::kKeyShift) != 0,
                                  (keys & CEditCaret::kKeyCtrl) != 0));
  }
  return true;
}

void CControlMouseHost::DrawingRelease(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t modifiers) {
  CEditCaret* caret = control_.GetEditCaret();
  SetRangeDrag(false);
  if (!caret || !caret->IsFrameUnitReady()) return;
  const std::uint32_t keys = GetCaretFlags(modifiers);
  static_cast<void>(CaretToDrawingPoint(sheet, point, keys));  // let go off the page: the frame ends where the drag was
  const int step = caret->ConfirmFrameStep(CEditCaret::kKeyLeft | keys, false);
  // Without Control one frame is drawn and text editing comes back.
  if (step == 0 || step == 2) static_cast<void>(control_.SetEditMode(kModeText));  // as above
  caret->Redisplay();
}

void CControlMouseHost::RectPress(CTileSheet& sheet, platform::WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CRectUnit* unit = caret ? caret->GetRectUnit() : nullptr;
  std::int32_t page = -1;
  PagePoint onPage;
  if (unit && SheetToPage(sheet, point, page, onPage)) static_cast<void>(unit->HitTest(page, onPage));  // beside the handle the press only places the caret
}

bool CControlMouseHost::DragRect(CTileSheet& sheet, platform::WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CRectUnit* unit = caret ? caret->GetRectUnit() : nullptr;
  if (!unit || unit->UnitState() != CRectUnit::kDragging) return false;
  std::int32_t page = -1;
  PagePoint onPage;
  if (SheetToPage(sheet, point, page, onPage)) unit->FollowPoint(onPage);
  return true;
}

void CControlMouseHost::RectRelease() {
  CEditCaret* caret = control_.GetEditCaret();
  CRectUnit* unit = caret ? caret->GetRectUnit() : nullptr;
  if (!unit || unit->UnitState() != CRectUnit::kDragging) return;
  static_cast<void>(unit->EndDrag());  // always 1
  automation::MacroValue arg;
  arg.SetLong(1);
  static_cast<void>(control_.FireEvent(kEventRectStatusChanged, &arg, 1));  // a host without a sink hears nothing
}

}  // namespace mavo::ovmavo
