/*
 * Carries one edit of the selected frames, or the drawing of a new frame, from its first point to
 * its commit. Begin takes a tracker from the controller and starts it, Track feeds it points and
 * redraws the outlines from its ghost rectangles, and Reflect ends it and hands it back for
 * committing, while Cancel and Release hand it back unapplied. state_ says how the unit is being
 * used, operation_ says which edit is chosen, and active_ says whether a tracker has actually
 * started, so an operation can be set while nothing runs yet. items_ maps overlay outline numbers
 * to frame numbers and is rebuilt by ShowSelection whenever the selection or the frames' places
 * change.
 */
#include "editor-control/caret/frame_unit.h"

#include <algorithm>
#include <vector>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit_overlay.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_operation.h"

namespace mavo::ovmavo {
namespace {

// One handle in three numberings: the bit held in activeHandle_, the code that the overlay's hit
// test and the tracker use, and the corner number recorded with a resize.
struct HandleRow {
  int bit, hitCode, corner;
};
// Hit codes follow the order of the bits, while corner numbers run clockwise from the bottom
// right: bit 128 is corner 1, bit 8 in the middle of the bottom is corner 2, and bit 16 at the top
// left is corner 5. Zero stands in no column, so the lookups below can return it for "not found".
constexpr HandleRow kHandles[] = {
    {1, 4, 4}, {2, 5, 6}, {4, 6, 8}, {8, 7, 2}, {16, 8, 5}, {32, 9, 7}, {64, 10, 3}, {128, 11, 1},
};
// Clockwise on the screen from the top-left corner.
constexpr int kClockwise[] = {16, 2, 32, 4, 128, 8, 64, 1};

// Trackers the controller hands out.
constexpr int kTrackMake = 0;
constexpr int kTrackMove = 1;
constexpr int kTrackResize = 2;
// A plain kDuplicate runs on the move tracker; this one is for kDuplicateSeveral.
constexpr int kTrackDuplicateSeveral = 3;

constexpr std::int32_t kMacroCancel = 22;
constexpr std::int32_t kMacroDrawingDropped = static_cast<std::int32_t>(0x80000001u);
constexpr std::int32_t kMacroMove = 703;
constexpr std::int32_t kMacroResize = 706;
constexpr std::int32_t kMacroZoom = 712;
constexpr std::int32_t kMacroDuplicate = 697;

// The host's answers: a refused begin holds only on 2; a duplicate leaving
// the limits goes on on 3 or 5; 5 leaves no message pending.
constexpr std::int32_t kAnswerBeginAnyway = 2;
// The same number as kAnswerBeginAnyway, read at a different step: StartTracker goes on with it,
// Confirm stops and goes back.
constexpr std::int32_t kAnswerBackToTracking = 2;
constexpr std::int32_t kAnswerAbort = 3;
constexpr std::int32_t kAnswerIgnore = 5;
constexpr std::int32_t kButtonsOkCancel = 1;
constexpr std::int32_t kButtonsAbortRetryIgnore = 2;

// Gives null for a null owner, so a controller that is found also proves that owner_ is set.
CFrameController* ControllerOf(CEditPublic* owner) {
  return owner ? CFrameController::Of(owner->GetFrameController()) : nullptr;
}

}  // namespace

CFrameUnit::CFrameUnit() = default;
CFrameUnit::CFrameUnit(CEditPublic* owner) : owner_(owner) {}

CFrameUnit::~CFrameUnit() {
  // A tracker still held goes back to the controller, which undoes its mode.
  if (CFrameController* controller = ControllerOf(owner_); controller && tracker_) {
    controller->CancelOperation(std::move(tracker_));
  }
}

// Variant 1 starts in drawing; other variants start in pointer editing. A refused start returns
// false with variant_ already stored but state_ untouched.
bool CFrameUnit::Start(int variant) {
  variant_ = variant;
  if (StartRefusedForTests(CaretModeObject::kFrameUnit)) return false;
  SetState(variant == 1 ? kDrawing : kPointerEdit);
  // Frames already selected wait for an edit, outlined.
  PageRect selected;
  // The bounds serve just as a test that something is selected; the rectangle itself is not used.
  if (variant == 2 && SelectionBounds(selected)) {
    SetOperation(kPending);
    ShowSelection();
  }
  return true;
}

CFrameController* CFrameUnit::Controller() const { return ControllerOf(owner_); }

// Looked up again at each call and null when the owner, caret or view is missing, so callers must
// test it.
FrameUnitOverlay* CFrameUnit::Overlay() const {
  CEditCaret* caret = owner_ ? owner_->GetCaret() : nullptr;
  CaretView* view = caret ? caret->View() : nullptr;
  return view ? view->FrameOverlay() : nullptr;
}

std::int32_t CFrameUnit::CaretPage() const {
  CEditCaret* caret = owner_ ? owner_->GetCaret() : nullptr;
  return caret ? caret->GetLocation().page : 0;
}

// ---- Selecting frames and their outlines ------------------------------------------------

bool CFrameUnit::IsSelected(std::int32_t frame) const {
  CFrameController* controller = Controller();
  return controller && controller->GetSelection().IsSelected(frame);
}

std::int32_t CFrameUnit::SelectedCount() const {
  CFrameController* controller = Controller();
  return controller ? controller->GetSelection().GetCount() : 0;
}

// Gives -1 when no operation is set or current_ is out of range, and also when the entry is a hole
// that ShowSelection left.
std::int32_t CFrameUnit::GetCurrentFrame() const {
  if (operation_ == kNone || current_ < 0 || current_ >= FeedbackItemCount()) return -1;
  return items_[static_cast<std::size_t>(current_)];
}

// Rebuilds the outlines and items_ from the controller's selection. With frames 4 and 9 selected
// and 9 current, items_ becomes {4, 9} and current_ 1; once 9 is deselected, items_ is {4} and
// current_ falls back to 0.
void CFrameUnit::ShowSelection() {
  // The frame is remembered, not its outline number, because the rebuild hands out new numbers.
  const std::int32_t keep = current_ >= 0 && current_ < FeedbackItemCount() ? items_[static_cast<std::size_t>(current_)] : -1;
  CFrameController* controller = Controller();
  FrameUnitOverlay* overlay = Overlay();
  // Cleared before the early returns, so that no old outline number can still lead to a frame.
  items_.clear();
  current_ = -1;
  if (!controller || !overlay) return;
  if (controller->GetSelection().GetCount() == 0) {
    DropFeedback();
    return;
  }
  if (!overlay->Make()) return;
  overlay->RemoveItems();
  const std::int32_t page = CaretPage();
  for (std::int32_t frame : controller->GetSelection().Indices()) {
    platform::WindowRect r{};
    if (!controller->GetFrameBounds(frame, r)) continue;
    const int item = overlay->AddItem(page, {r.left, r.top, r.right, r.bottom}, FrameUnitOverlay::kAllHandles);
    if (item < 0) continue;
    // An outline that could not be made leaves a hole no hit can find.
    if (item >= FeedbackItemCount()) items_.resize(static_cast<std::size_t>(item) + 1, -1);
    items_[static_cast<std::size_t>(item)] = frame;
    if (frame == keep) current_ = item;
  }
  // The last entry is never a hole, since items_ grows just far enough for the slot that is filled
  // next.
  if (current_ < 0 && !items_.empty()) current_ = FeedbackItemCount() - 1;
  overlay->Show(true);
  // The outlines are new, so the overlay has to be told the active handle again.
  if (current_ >= 0) overlay->SetActiveHandle(current_, activeHandle_);
}

// Removes the outlines but leaves the controller's selection alone; a later ShowSelection can
// bring them back. The map is emptied even when there is no overlay to drop.
void CFrameUnit::DropFeedback() {
  items_.clear();
  current_ = -1;
  FrameUnitOverlay* overlay = Overlay();
  if (!overlay || !overlay->Exists()) return;
  overlay->RemoveItems();
  overlay->Drop();
}

// With add, a frame already selected is taken out instead, so a second call undoes the first. On
// that path and on a refused selection, the result says whether anything is still selected, not
// whether this frame is.
bool CFrameUnit::SelectFrame(std::int32_t frame, bool add) {
  CFrameController* controller = Controller();
  if (!controller) return false;
  CFrameSelection& selection = controller->GetSelection();
  if (add && selection.IsSelected(frame)) {
    DeselectFrame(frame);
    return selection.GetCount() > 0;
  }
  if (!add) selection.Clear();
  if (!selection.Select(frame)) {
    ShowSelection();
    return selection.GetCount() > 0;
  }
  // Forgets the earlier current frame, which ShowSelection would otherwise keep. If the new frame
  // gets no outline, the loop finds nothing and the last outline stays current.
  current_ = -1;
  ShowSelection();
  for (int i = 0; i < FeedbackItemCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)] == frame) current_ = i;
  }
  // Bit 128 is the bottom-right handle, where a fresh selection starts.
  activeHandle_ = 128;
  if (FrameUnitOverlay* overlay = Overlay(); overlay && current_ >= 0) overlay->SetActiveHandle(current_, activeHandle_);
  SetOperation(kPending);
  active_ = false;
  return true;
}

// Does nothing more when the controller reports no change. Taking out the last frame makes
// ShowSelection drop the overlay.
void CFrameUnit::DeselectFrame(std::int32_t frame) {
  CFrameController* controller = Controller();
  if (!controller || !controller->GetSelection().Deselect(frame)) return;
  ShowSelection();
}

// ---- Handles --------------------------------------------------------------------------------

int CFrameUnit::HitCodeOfHandle(int bit) {
  for (const HandleRow& r : kHandles) {
    if (r.bit == bit) return r.hitCode;
  }
  return 0;
}

int CFrameUnit::HandleOfHitCode(int code) {
  for (const HandleRow& r : kHandles) {
    if (r.hitCode == code) return r.bit;
  }
  return 0;
}

int CFrameUnit::CornerOfHandle(int bit) {
  for (const HandleRow& r : kHandles) {
    if (r.bit == bit) return r.corner;
  }
  return 0;
}

int CFrameUnit::HandleOfCorner(int corner) {
  for (const HandleRow& r : kHandles) {
    if (r.corner == corner) return r.bit;
  }
  return 0;
}

// The rectangle may come with its sides swapped, because OperationRect builds it from two free
// points, so the sides are sorted first. For left 100, top 50, right 40, bottom 90, bit 8 gives x
// = 40 + 60 / 2 = 70 and y = 90. An unknown bit ends at the bottom right.
PagePoint CFrameUnit::HandlePoint(const PageRect& rect, int bit) {
  const std::int32_t left = std::min(rect.left, rect.right);
  const std::int32_t right = std::max(rect.left, rect.right);
  const std::int32_t top = std::min(rect.top, rect.bottom);
  const std::int32_t bottom = std::max(rect.top, rect.bottom);
  PagePoint p;
  if (bit == 1 || bit == 16 || bit == 64) {
    p.x = left;
  } else if (bit == 2 || bit == 8) {
    p.x = left + (right - left) / 2;
  } else {
    p.x = right;
  }
  if (bit == 2 || bit == 16 || bit == 32) {
    p.y = top;
  } else if (bit == 1 || bit == 4) {
    p.y = top + (bottom - top) / 2;
  } else {
    p.y = bottom;
  }
  return p;
}

// Direction 0 goes clockwise, any other value goes back. An unknown bit gives the bottom-right
// handle.
int CFrameUnit::NextHandle(int bit, int direction) {
  const int* at = std::find(std::begin(kClockwise), std::end(kClockwise), bit);
  if (at == std::end(kClockwise)) return 128;
  const std::ptrdiff_t i = at - std::begin(kClockwise);
  constexpr std::ptrdiff_t n = std::size(kClockwise);
  // Going back adds n - 1 instead of subtracting 1, which keeps the index from turning negative:
  // from index 0 (bit 16) it gives 7 % 8 = 7, which is bit 1.
  return kClockwise[(direction == 0 ? i + 1 : i + n - 1) % n];
}

// The handle is kept even without a current outline; ShowSelection passes it on when it next makes
// one.
void CFrameUnit::SetActiveHandle(int bit) {
  activeHandle_ = bit;
  if (FrameUnitOverlay* overlay = Overlay(); overlay && current_ >= 0) overlay->SetActiveHandle(current_, bit);
}

// The handle may change while frames wait for an edit or a resize is prepared but not begun. Once
// active, the tracker has already been given its handle, so the call returns 0 and the caret stays
// where it is.
int CFrameUnit::RotateActiveHandle(int direction) {
  const bool waiting = state_ == kPointerEdit && operation_ == kPending;
  const bool resizing = state_ == kOperation && (operation_ == kResize || operation_ == kZoom) && !active_;
  if (!waiting && !resizing) return 0;
  activeHandle_ = NextHandle(activeHandle_, direction);
  if (FrameUnitOverlay* overlay = Overlay(); overlay && current_ >= 0) overlay->SetActiveHandle(current_, activeHandle_);
  return 1;
}

PageRect CFrameUnit::OperationRect() const {
  // Until an edit begins the selected frames are the rectangle.
  PageRect selected;
  if ((state_ == kPointerEdit || state_ == kOperation) && !active_ && SelectionBounds(selected)) return selected;
  return {anchor_.x, anchor_.y, moving_.x, moving_.y};
}

PagePoint CFrameUnit::GetHandlePoint() const { return HandlePoint(OperationRect(), activeHandle_); }

// ---- State ----------------------------------------------------------------------------------

void CFrameUnit::SetFlag(std::uint32_t flag, bool on) const {
  CFrameController* controller = ControllerOf(owner_);
  FrameControllerHost* host = controller ? controller->Host() : nullptr;
  if (!host) return;
  if (on) {
    host->SetStatusFlag(flag);
  } else {
    host->ClearStatusFlag(flag);
  }
}

// The host's point-select flag follows state_, so states are changed through here and not by
// setting the field.
void CFrameUnit::SetState(int state) {
  state_ = state;
  SetFlag(kFlagPointSelect, state == kPointSelect);
}

void CFrameUnit::SetOperation(int operation) {
  operation_ = operation;
  SetFlag(kFlagOperating, operation >= kMove);
}

// Sends the lock event and sets the flag together, on every call that gets this far, without
// comparing with the earlier lock; Cancel may therefore send an unlock that had no lock before it.
// While a merge field is being made neither is sent.
void CFrameUnit::SetLock(bool on) {
  CFrameController* controller = ControllerOf(owner_);
  if (!controller || controller->GetMakeMode() == CFrameController::kModeMakeMergeField) return;
  if (FrameControllerHost* host = controller->Host()) host->FireLock(on, false);
  SetFlag(kFlagLocked, on);
}

// Entering kOperation prepares an edit and locks at once, but takes no tracker; that waits for
// Begin. operation_ is left as it was.
int CFrameUnit::Enter(int state) {
  SetState(state);
  if (state == kOperation) {
    active_ = false;
    SetLock(true);
  }
  return 1;
}

void CFrameUnit::Leave() {
  DropFeedback();
  Release();
  // Must come before SetState(kIdle) below, which would hide that a lock was taken.
  if (state_ == kOperation) SetLock(false);
  active_ = false;
  SetOperation(kNone);
  SetState(kIdle);
}

bool CFrameUnit::SelectionBounds(PageRect& out) const {
  CFrameController* controller = ControllerOf(owner_);
  platform::WindowRect r{};
  if (!controller || !controller->GetSelectionBounds(r)) return false;
  out = {r.left, r.top, r.right, r.bottom};
  return true;
}

// ---- The operation --------------------------------------------------------------------------

bool CFrameUnit::Acquire(int kind) {
  // A tracker still held goes back to the controller before another mode is started.
  Release();
  CFrameController* controller = ControllerOf(owner_);
  if (!controller) return false;
  tracker_ = controller->StartFrameUnitMode(kind);
  return tracker_ != nullptr;
}

void CFrameUnit::Release() {
  CFrameController* controller = ControllerOf(owner_);
  if (controller && tracker_) controller->CancelOperation(std::move(tracker_));
  // Covers the case without a controller, so tracker_ is empty after Release on either path.
  tracker_.reset();
}

std::int32_t CFrameUnit::Settle(std::int32_t message) {
  // The host is told of every refusal but the one that is never shown; the
  // automation members hand it on as the control's last error.
  if (message != 0 && message != kNotNow) pending_ = message;
  return message;
}

// Reads operation_, activeHandle_, lastCtrl_ and the tracker, so these must be in place before
// StartTracker calls it. Operations not listed in the switch record nothing.
void CFrameUnit::RecordOperation(bool pressed) {
  CFrameController* controller = ControllerOf(owner_);
  if (!controller) return;
  if (pressed && tracker_) tracker_->SetStartedByMacro(false);
  std::int32_t function = 0;
  std::vector<FrameRecordValue> values;
  const std::int32_t corner = CornerOfHandle(activeHandle_);
  switch (operation_) {
    case kMove: function = kMacroMove; break;
    case kResize:
      // A resize that keeps proportions, or one with Control held, is recorded as a zoom: with
      // handle 128 and Control down the record is command 712 with corner 1, without them 706 with
      // corner 1.
      function = (tracker_ && tracker_->KeepsProportions()) || lastCtrl_ ? kMacroZoom : kMacroResize;
      values.push_back({false, corner});
      break;
    case kZoom:
      function = kMacroZoom;
      values.push_back({false, corner});
      break;
    case kDuplicate:
    case kDuplicateSeveral:
      function = kMacroDuplicate;
      values.push_back({false, duplicates_[0]});
      values.push_back({false, duplicates_[1]});
      break;
    default: return;
  }
  controller->RecordFrameCommand(function, values);
}

// Returning 1 does not mean that an edit runs: point selection returns 1 without starting, and so
// does a tracker that answers kNotNow. Callers that need a running tracker must check active_ as
// well.
int CFrameUnit::Begin(PagePoint point, std::int32_t page, bool shift, bool ctrl, bool pressed) {
  if (state_ == kPointSelect) return 1;
  if (state_ == kPointerEdit) {
    // A press edits what the outline under it says; a key drag with Shift
    // or Control resizes from the active handle.
    if (pressed) return BeginPointerEdit(point, page, shift, ctrl);
    if (!shift && !ctrl) return 0;
    PageRect bounds;
    if (!SelectionBounds(bounds)) return 0;
    anchor_ = {bounds.left, bounds.top};
    moving_ = {bounds.right, bounds.bottom};
    if (!Acquire(kTrackResize)) return 0;
    // An object keeps its proportions under the keys as under the mouse.
    if (CFrameController* controller = Controller()) {
      controller->DecideProportional(*tracker_, HitCodeOfHandle(activeHandle_), state_);
    }
    tracker_->SetHandle(HitCodeOfHandle(activeHandle_));
    // Set before StartTracker, which records the operation by this value.
    SetOperation(kResize);
    return StartTracker(point, page, shift, ctrl, false, kTrackResize);
  }
  if (state_ == kDrawing) {
    // The controller's creation mode draws the new frame from the point.
    anchor_ = moving_ = point;
    if (!Acquire(kTrackMake)) return 0;
    // A frame drawn takes at least one character cell of the text there.
    CEditCaret* caret = owner_ ? owner_->GetCaret() : nullptr;
    std::int32_t cellWidth = 0, cellHeight = 0;
    // When no step size can be had, the tracker keeps the size it came with.
    if (caret && caret->GetStepSize(0, cellWidth, cellHeight)) tracker_->SetSize(cellWidth, cellHeight);
    return StartTracker(point, page, shift, ctrl, pressed, kTrackMake);
  }
  if (state_ != kOperation) return 0;
  anchor_ = moving_ = point;
  int kind = kTrackMove;
  if (operation_ == kResize || operation_ == kZoom) kind = kTrackResize;
  if (operation_ == kDuplicateSeveral) kind = kTrackDuplicateSeveral;
  if (operation_ < kMove) return 0;
  // The hit test and the later redraw both work on outlines, so they must exist before the tracker
  // starts.
  if (items_.empty()) ShowSelection();
  if (pressed) {
    // A press must fall on an outline; on a handle it chooses the handle of a resize.
    int item = -1;
    FrameUnitOverlay* overlay = Overlay();
    const int code = overlay ? overlay->HitTest(page, point, item) : 0;
    // A resize has to be pressed on a handle; a move or duplicate accepts any part of the outline,
    // handles included.
    const int lowest = kind == kTrackResize ? FrameUnitOverlay::kFirstHandleCode : 1;
    if (code < lowest || code > FrameUnitOverlay::kLastHandleCode) return 0;
    current_ = item;
    if (kind == kTrackResize) activeHandle_ = HandleOfHitCode(code);
  }
  if (!Acquire(kind)) return 0;
  if (kind == kTrackResize) {
    // The controller needs no test here, because Acquire fails without one.
    if (operation_ == kZoom) Controller()->DecideProportional(*tracker_, HitCodeOfHandle(activeHandle_), state_);
    tracker_->SetHandle(HitCodeOfHandle(activeHandle_));
  } else {
    tracker_->SetStartedByMacro(!pressed);
  }
  if (pressed) tracker_->ShowGuidance();
  return StartTracker(point, page, shift, ctrl, pressed, kind);
}

// Chooses between move and resize by what lies under the press. With one frame selected, hit code
// 8 resizes from handle 16; with three selected the same code moves them all.
int CFrameUnit::BeginPointerEdit(PagePoint point, std::int32_t page, bool shift, bool ctrl) {
  FrameUnitOverlay* overlay = Overlay();
  CFrameController* controller = Controller();
  if (!overlay || !controller) return 0;
  if (!overlay->Exists() || items_.empty()) ShowSelection();
  int item = -1;
  const int code = overlay->HitTest(page, point, item);
  const std::int32_t frame = item >= 0 && item < FeedbackItemCount() ? items_[static_cast<std::size_t>(item)] : -1;
  // A negative frame covers both an outline number outside items_ and a hole. A miss ends the
  // operation but keeps the selection and its outlines.
  if (code < 1 || code > FrameUnitOverlay::kLastHandleCode || frame < 0) {
    SetOperation(kNone);
    active_ = false;
    return 0;
  }
  current_ = item;
  anchor_ = moving_ = point;
  // A handle resizes a frame selected alone; with several it moves them all.
  const bool resize = code >= FrameUnitOverlay::kFirstHandleCode && SelectedCount() == 1;
  const int kind = resize ? kTrackResize : kTrackMove;
  if (!Acquire(kind)) return 0;
  tracker_->ShowGuidance();
  if (resize) {
    activeHandle_ = HandleOfHitCode(code);
    controller->DecideProportional(*tracker_, code, state_);
    tracker_->SetHandle(code);
    overlay->SetActiveHandle(current_, activeHandle_);
  }
  SetOperation(resize ? kResize : kMove);
  return StartTracker(point, page, shift, ctrl, true, kind);
}

// Expects tracker_ to be acquired and operation_ set. Returns 0 when the refusal stands, and 1
// either when the tracker runs or when it answered kNotNow and was released; active_ tells these
// two apart.
int CFrameUnit::StartTracker(PagePoint point, std::int32_t page, bool shift, bool ctrl, bool pressed, int kind) {
  // Page and modifiers are stored first because RecordOperation reads lastCtrl_ and Track compares
  // its next step with all three.
  page_ = page;
  lastShift_ = shift;
  lastCtrl_ = ctrl;
  const std::int32_t message = tracker_->Start({point.x, point.y}, page, shift, ctrl);
  if (message == kNotNow) {
    Release();
    return 1;
  }
  // Any other refusal is the host's to overrule.
  if (message != 0 && AskHost(message, kButtonsOkCancel) != kAnswerBeginAnyway) {
    Release();
    // Back to waiting, so that the selected frames can take another edit.
    if (state_ == kPointerEdit) SetOperation(kPending);
    return 0;
  }
  moving_ = point;
  active_ = true;
  // Pointer editing never locks here, and a move in kOperation was already locked by Enter.
  if (kind != kTrackMove && (state_ == kOperation || state_ == kDrawing)) SetLock(true);
  RecordOperation(pressed);
  return 1;
}

// Returns 0 when the tracker refuses the step or the first ghost rectangle stays the same; the
// caret uses that during a resize to go back to its old point. A call that changes neither point,
// page nor modifiers returns 1 without reaching the tracker.
int CFrameUnit::Track(PagePoint point, std::int32_t page, bool shift, bool ctrl) {
  if (!tracker_ || !active_) return 1;
  if (point == moving_ && page == page_ && shift == lastShift_ && ctrl == lastCtrl_) return 1;
  platform::WindowRect before{};
  const bool had = tracker_->GetGhostRect(0, before);
  const std::int32_t message = tracker_->Track({point.x, point.y}, page, shift, ctrl);
  // On a refusal moving_ and the modifiers keep their old values, so the same step can be tried
  // again.
  if (message != 0) {
    if (message != kNotNow) static_cast<void>(AskHost(message, kButtonsAbortRetryIgnore));  // the point stays where it was either way
    return 0;
  }
  moving_ = point;
  page_ = page;
  lastShift_ = shift;
  lastCtrl_ = ctrl;
  platform::WindowRect after{};
  const bool has = tracker_->GetGhostRect(0, after);
  const bool same = had && has && before.left == after.left && before.top == after.top &&
                    before.right == after.right && before.bottom == after.bottom;
  // moving_ has already advanced here although 0 is returned. If the ghost is 10, 10, 50, 50
  // before and after, the tracker has taken the point but the outline need not be redrawn.
  if (same) return 0;
  RedrawFromTracker();
  return 1;
}

// Relies on ghost i of the tracker belonging to outline i, and draws on the page of the last
// accepted step.
void CFrameUnit::RedrawFromTracker() {
  FrameUnitOverlay* overlay = Overlay();
  if (!overlay || !tracker_) return;
  for (int i = 0; i < FeedbackItemCount(); ++i) {
    platform::WindowRect r{};
    if (tracker_->GetGhostRect(i, r)) {
      static_cast<void>(overlay->SetItem(i, page_, {r.left, r.top, r.right, r.bottom}));  // an outline gone stays gone
    }
  }
}

// Applies the edit, beginning it at the caret if none runs. alreadyEnded skips the tracker's End
// for an edit that was ended before, as Confirm does. A void or refused edit is cancelled and
// still returns 1; 0 means that nothing could begin or that the controller did not apply it.
int CFrameUnit::Reflect(bool shift, bool ctrl, bool alreadyEnded) {
  CFrameController* controller = ControllerOf(owner_);
  if (!controller) return 0;
  if (!active_) {
    // owner_ needs no test, since a controller was found through it.
    CEditCaret* caret = owner_->GetCaret();
    if (!caret || !Begin(caret->GetPagePoint(), caret->GetLocation().page, shift, ctrl, false) || !active_) return 0;
    // The tracker has just been started, so it must be ended here whatever the caller said.
    alreadyEnded = false;
  }
  bool goOn = true;
  if (!alreadyEnded) {
    const std::int32_t message = tracker_->End({moving_.x, moving_.y}, page_, shift, ctrl);
    goOn = message == 0;
    if (message != 0 && message != kNotNow) {
      const bool keys = state_ == kPointSelect || state_ == kOperation;
      const std::int32_t answer = AskHost(message, keys ? kButtonsOkCancel : kButtonsAbortRetryIgnore);
      // Just this message can be overruled: a duplicate outside the limits goes on with answer 3
      // or 5 and is cancelled with 2, while any other refusal is cancelled whatever the answer.
      goOn = message == kDuplicateLeavesLimits && (answer == kAnswerAbort || answer == kAnswerIgnore);
    }
  }
  // A duplicate dropped where the frames are, or any operation that changes
  // nothing, is void.
  if (goOn && tracker_->IsUnchanged()) goOn = false;
  if (!goOn) {
    controller->RecordFrameCommand(kMacroCancel);
    Cancel();
    return 1;
  }
  // Done before the commit, because the unit may no longer exist when EndMakeMode returns.
  if (state_ == kOperation) SetOperation(kPending);
  // Control while drawing commits the frame and keeps the creation mode for another one.
  const int how = state_ == kDrawing && ctrl ? CFrameController::kEndCommitAndStay : CFrameController::kEndCommit;
  // Committing can bring a made object up in place, and the edit mode it
  // takes may end this unit: nothing of it is touched after that.
  const std::weak_ptr<bool> alive = alive_;
  const bool applied = controller->EndMakeMode(std::move(tracker_), how);
  // The result is held in a local, so it can be returned without touching a member of a destroyed
  // unit.
  if (alive.expired()) return applied ? 1 : 0;
  tracker_.reset();
  if (state_ == kOperation || state_ == kDrawing) SetLock(false);
  if (state_ == kPointerEdit) SetOperation(kPending);
  active_ = false;
  // The outlines go with a drawing and follow frames that moved.
  if (state_ == kDrawing) DropFeedback();
  if ((state_ == kPointerEdit || state_ == kOperation) && !items_.empty()) ShowSelection();
  return applied ? 1 : 0;
}

// Ends the tracker without committing. 1 leaves it held and active, ready for Reflect with
// alreadyEnded set; 2 means back to the prepared operation, with the outlines where the frames
// are; 0 means given up.
int CFrameUnit::Confirm(bool shift, bool ctrl) {
  if (!active_) {
    CEditCaret* caret = owner_ ? owner_->GetCaret() : nullptr;
    if (!caret || !Begin(caret->GetPagePoint(), caret->GetLocation().page, shift, ctrl, false) || !active_) return 0;
  }
  const std::int32_t message = tracker_->End({moving_.x, moving_.y}, page_, shift, ctrl);
  if (message == 0) return 1;
  // Not in a state to act is never shown: the operation stays where it stopped.
  const std::int32_t answer = message == kNotNow ? kAnswerBackToTracking : AskHost(message, kButtonsOkCancel);
  if (answer == kAnswerBackToTracking) {
    ShowSelection();
    Release();
    active_ = false;
    return 2;
  }
  if (message == kDuplicateLeavesLimits && (answer == kAnswerAbort || answer == kAnswerIgnore)) return 1;
  // Given up: the unit lets go of everything it held.
  DropFeedback();
  Release();
  active_ = false;
  return 0;
}

// Without a view the answer is 0, which none of the callers takes as consent, so the refusal
// stands. Callers filter out kNotNow beforehand, so it is never asked about or left pending.
std::int32_t CFrameUnit::AskHost(std::int32_t message, std::int32_t buttons) {
  CEditCaret* caret = owner_ ? owner_->GetCaret() : nullptr;
  CaretView* view = caret ? caret->View() : nullptr;
  // The pointer is let go before the host's question takes the input.
  if (caret) caret->ReleaseMouseDrag();
  const std::int32_t answer = view ? view->InquireInstruction(static_cast<std::uint32_t>(message), buttons) : 0;
  if (answer != kAnswerIgnore) pending_ = message;
  return answer;
}

// Changes the tracker's rectangle alone: moving_ stays and no outline is redrawn. Without a
// running edit it returns kNotNow and leaves pending_ as it was.
std::int32_t CFrameUnit::ResizeTo(std::int32_t width, std::int32_t height, bool symmetric) {
  if (!tracker_ || !active_) return kNotNow;
  return Settle(tracker_->ResizeTo(width, height, symmetric));
}

bool CFrameUnit::TrackedRect(platform::WindowRect& out) const { return tracker_ && tracker_->GetGhostRect(0, out); }

bool CFrameUnit::KeepsProportions() const { return tracker_ && tracker_->KeepsProportions(); }

// Called after the caret has been put on the corner of a rectangle that keeps its proportions.
// Without it the next Track would compare with the pointer's point instead of the caret's; a
// refusal is kept in pending_ and not asked about.
void CFrameUnit::SyncPoint(PagePoint point) {
  if (!tracker_ || !active_ || point == moving_) return;
  moving_ = point;
  // The tracker already holds the rectangle this corner came from.
  static_cast<void>(Settle(tracker_->Track({point.x, point.y}, page_, lastShift_, lastCtrl_)));
}

// Returns 1 when something was dropped, which is the caret's cue to move to its new place.
// operation_ stays set, so a dropped resize is prepared again and not gone.
int CFrameUnit::Finish() {
  if (state_ == kDrawing) {
    // The frame being drawn is dropped; the creation mode stays for the next.
    DropFeedback();
    Release();
    active_ = false;
    SetLock(false);
    if (IsRecording()) {
      if (CFrameController* controller = ControllerOf(owner_)) controller->RecordFrameCommand(kMacroDrawingDropped);
    }
    return 1;
  }
  // Only a resize or zoom begun by keys and not yet applied is dropped.
  const bool resizing = (operation_ == kResize || operation_ == kZoom) && active_;
  int finished = 0;
  // While a macro is being recorded the running resize is kept and 0 is returned, yet the lock
  // below is still released.
  if (state_ == kOperation && resizing && !IsRecording()) {
    Release();
    active_ = false;
    finished = 1;
  }
  if (state_ == kOperation) SetLock(false);
  return finished;
}

bool CFrameUnit::IsRecording() const {
  CFrameController* controller = ControllerOf(owner_);
  FrameControllerHost* host = controller ? controller->Host() : nullptr;
  return host && host->IsMacroRecording();
}

// Drops the tracker but keeps state_, the selection and its outlines. It can be called with
// nothing running: operation_ still becomes kPending and the unlock is still sent.
int CFrameUnit::Cancel() {
  // An operation under way showed where the frames would go: they are shown where they are.
  if ((state_ == kPointerEdit || state_ == kOperation) && active_ && !items_.empty()) {
    SetOperation(kPending);
    // Must run while items_ still holds the old map, from which it finds the current frame again.
    ShowSelection();
  }
  Release();
  SetOperation(kPending);
  SetLock(false);
  active_ = false;
  return 1;
}

}  // namespace mavo::ovmavo
