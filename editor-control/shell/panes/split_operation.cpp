/*
 * Runs the splitting of a pane as a mode of the control. Construction locks the interface, Start
 * puts a tracker line in the middle of the target pane, and mouse events, the move methods or the
 * macro object shift it. Apply makes the split and Cancel drops it; both return the control to
 * normal editing, while the lock stays until End. Releasing the mouse after a drag does not split
 * directly but sends the confirm command to the control's window. Macro objects hold a numeric
 * handle and look the mode up on each call, so they may outlive it.
 */
#include "editor-control/shell/panes/split_operation.h"

#include <map>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/panes/pane_class_tables.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kFlagUiLock = 129;
constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModeSplit = 15;
constexpr std::int32_t kPercent = 100;
// The statement a confirmed split records.
constexpr std::int32_t kMacroSplitPane = 332;
// The control commands that confirm and cancel a split.
constexpr platform::WPARAM kCommandConfirmSplit = 33039;
constexpr platform::WPARAM kCommandCancelSplit = 33040;

// Live modes by handle; handles are never reused within a process.
std::map<std::uint32_t, CPaneSplitMode*>& LiveModes() {
  static std::map<std::uint32_t, CPaneSplitMode*> live;
  return live;
}
std::uint32_t g_nextHandle = 1;

}  // namespace

// The mode is registered before anything else, so its handle can be looked up from the start. The
// flag and the lock event set here are undone in End.
CPaneSplitMode::CPaneSplitMode(CVantorControl& control) : control_(control), handle_(g_nextHandle++) {
  LiveModes()[handle_] = this;
  control_.SetStatusFlag(kFlagUiLock);
  control_.FireLock(true, false);
}

CPaneSplitMode::~CPaneSplitMode() {
  End();
  LiveModes().erase(handle_);
}

// Null once the mode is destroyed, which is how a splitter object still held by a macro learns
// that it has nothing left to act on.
CPaneSplitMode* CPaneSplitMode::FromHandle(std::uint32_t handle) {
  auto it = LiveModes().find(handle);
  return it == LiveModes().end() ? nullptr : it->second;
}

// The result is in the tile window's coordinates, which the tracker works in. For a pane of 400 by
// 300 whose client area starts at (100, 0) in the tile window, the middle (200, 150) becomes (300,
// 150).
platform::WindowPoint CPaneSplitMode::MiddleOf(const CTileChild& pane) const {
  CTileManager* tiles = control_.GetTileManager();
  platform::WindowRect client;
  if (!tiles || !platform::GetClientRect(pane.Window(), client)) return {};
  platform::WindowPoint middle{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  platform::ClientToScreen(pane.Window(), middle);
  platform::ScreenToClient(tiles->Window(), middle);
  return middle;
}

int CPaneSplitMode::Start(std::int32_t vh, CTileChild* pane) {
  CTileManager* tiles = control_.GetTileManager();
  if (!tiles) return 0;
  // Kept for End, which must not ask the manager for its window.
  tilesWindow_ = tiles->Window();
  // Made once and kept when SwitchAxis starts again, so a macro's splitter object stays the same
  // across a change of direction.
  if (!splitter_) splitter_ = new CSplitter(handle_);
  CTileChild* target = pane ? pane : tiles->ActivePane();
  if (!target) return 0;
  try {
    // The tracker's axis is the reverse of vh: vh 0 gives axis 1, a line positioned by x, and vh 1
    // gives axis 0, a line positioned by y.
    tracker_ = std::make_unique<CSplitTracker>(vh == 0 ? 1 : 0, *tiles, target);
    tracker_->SetSnapMode(CSplitTracker::kSnapClamp);
    if (!tracker_->Start()) {
      tracker_.reset();
      return 0;
    }
    const platform::WindowPoint middle = MiddleOf(*target);
    static_cast<void>(tracker_->Move(middle.x, middle.y));  // the pen was just made
  } catch (const std::exception&) {
    tracker_.reset();
    return 0;
  }
  // Sink, edit mode and caret are touched after the tracker has started, so a first Start that
  // fails has none of them to undo.
  tiles->SetSplitSink(this);
  static_cast<void>(control_.SetEditMode(kModeSplit));  // the line is shown whether or not an engine takes the mode
  if (CEditCaret* caret = control_.GetEditCaret()) caret->HideCaret();
  tracker_->ShowLine();
  tracking_ = false;
  vh_ = vh ? 1 : 0;
  return 1;
}

int CPaneSplitMode::SwitchAxis(std::int32_t vh) {
  const std::int32_t wanted = vh ? 1 : 0;
  if (wanted == vh_ || !tracker_) return 1;
  // The target is read before the tracker that knows it is destroyed. The new line starts in the
  // middle of that pane, not where the old line stood.
  CTileChild* target = tracker_->Target();
  tracker_->HideLine();
  tracker_.reset();
  return Start(wanted, target);
}

void CPaneSplitMode::SetLinkCode(std::int32_t code) {
  // Code 1 sets link1_, 2 sets link0_ and 3 both. Other codes clear both: 5 has its lowest bit
  // set, yet it links nothing.
  const bool known = code >= 1 && code <= 3;
  link1_ = known && (code & 1);
  link0_ = known && (code & 2);
}

void CPaneSplitMode::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (!tracker_) return;
  tracker_->MoveBy(dx, dy);
  // During a drag the cursor follows the line, or the next mouse move would pull the line back.
  // Just the coordinate that positions the line is changed; the other stays where the user has it.
  if (!tracking_) return;
  CTileManager* tiles = control_.GetTileManager();
  platform::WindowPoint cursor = platform::GetCursorPos();
  platform::WindowPoint line = tracker_->Current();
  if (tiles) platform::ClientToScreen(tiles->Window(), line);
  if (tracker_->Axis() == 1) {
    cursor.x = line.x;
  } else {
    cursor.y = line.y;
  }
  platform::SetCursorPos(cursor);
}

void CPaneSplitMode::MoveToAdjacentPane(int step) {
  CTileManager* tiles = control_.GetTileManager();
  if (!tracker_ || !tiles) return;
  // A step of 0 counts as backwards, like a negative one. With no other pane to go to, the line
  // stays where it is.
  CTileChild* next = tiles->GetAdjacentPane(tracker_->Target(), step > 0 ? 2 : 0);
  if (!next || next == tracker_->Target()) return;
  const platform::WindowPoint middle = MiddleOf(*next);
  tracker_->Retarget(next, middle.x, middle.y);
}

void CPaneSplitMode::MoveToMiddle() {
  // During a drag the mouse owns the line, so the request is ignored.
  if (!tracker_ || tracking_ || !tracker_->Target()) return;
  const platform::WindowPoint middle = MiddleOf(*tracker_->Target());
  static_cast<void>(tracker_->Move(middle.x, middle.y));  // a move while drawing is dropped
}

void CPaneSplitMode::BackToNormal() {
  static_cast<void>(control_.SetEditMode(kModeNormal));  // the mode ends whether or not an engine takes it
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

void CPaneSplitMode::Apply() {
  CTileManager* tiles = control_.GetTileManager();
  if (tracker_ && tiles) {
    // Position and target are read before EndAtCurrent finishes the tracker.
    const platform::WindowPoint at = tracker_->Current();
    CTileChild* target = tracker_->Target();
    tracker_->EndAtCurrent();
    // Without a new pane, no chains are joined and nothing is recorded or fired, but the mode
    // still returns to normal below.
    if (CTileChild* made = tracker_->Result(); made && target) {
      if (link1_) tiles->JoinChains(*target, *made, 1);
      if (link0_) tiles->JoinChains(*target, *made, 0);
      platform::WindowRect client;
      static_cast<void>(platform::GetClientRect(tiles->Window(), client));  // a control without a client area records 0
      // The percentage is taken of the whole tile window and rounded down: with vh_ 1, a line at y
      // 150 in a height of 600 records 25, in the statement {1, 2, 25, link code}.
      const std::int32_t extent = vh_ ? client.Height() : client.Width();
      const std::int32_t line = vh_ ? at.y : at.x;
      const std::int32_t percent = extent > 0 ? line * kPercent / extent : 0;
      const std::int32_t statement[] = {1, vh_ ? 2 : 1, percent, LinkCode()};
      static_cast<void>(control_.RecordMacroCall(kMacroSplitPane, 4, statement));  // nothing is reported while recording is off
      MacroValue arg;
      arg.SetLong(1);
      static_cast<void>(control_.FireEvent(kEventPointStatusChanged, &arg, 1));  // a host without a sink hears nothing
    }
    tracker_.reset();
  }
  ReleaseSink();
  BackToNormal();
}

void CPaneSplitMode::ApplyAt(std::int32_t position) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* active = tiles ? tiles->ActivePane() : nullptr;
  // With no line or no active pane there is nothing to position, and Apply alone brings the
  // control back to normal.
  if (!tracker_ || !active) return Apply();
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(active->Window(), client));  // a pane without a client area gives 0
  platform::WindowPoint point{0, 0};
  // One coordinate is scaled and the other stays 0: position 25 in a pane 400 wide gives x 100.
  // The point is then converted from the pane to the tile window through the screen.
  if (vh_) {
    point.y = position * client.Height() / kPercent;
  } else {
    point.x = position * client.Width() / kPercent;
  }
  platform::ClientToScreen(active->Window(), point);
  platform::ScreenToClient(tiles->Window(), point);
  static_cast<void>(tracker_->Move(point.x, point.y));  // a move while drawing is dropped; the line stays where it was
  Apply();
}

void CPaneSplitMode::Cancel() {
  if (tracker_) tracker_->HideLine();
  tracker_.reset();
  ReleaseSink();
  BackToNormal();
}

void CPaneSplitMode::End() {
  // The destructor calls End as well, so a second call must not release the splitter or fire the
  // unlock again.
  if (ended_) return;
  ended_ = true;
  // The control may be going with its manager: only windows are asked here.
  const platform::HWND capture = platform::GetCapture();
  // Capture is released if a child of the tile window holds it; a capture held elsewhere is left
  // alone.
  if (capture && platform::IsWindow(tilesWindow_) && platform::IsChild(tilesWindow_, capture)) platform::ReleaseCapture();
  tracker_.reset();
  // This gives up the mode's own reference; a macro that holds another keeps the object.
  if (splitter_) splitter_->ExternalRelease();
  splitter_ = nullptr;
  control_.ClearStatusFlag(kFlagUiLock);
  control_.FireLock(false, false);
}

void CPaneSplitMode::ReleaseSink() {
  CTileManager* tiles = control_.GetTileManager();
  // The sink is cleared if it is still this mode, so that a sink set by someone else stays.
  if (tiles && tiles->SplitSink() == this) tiles->SetSplitSink(nullptr);
}

void CPaneSplitMode::OnSplitLeftDown(platform::WindowPoint point) {
  CTileManager* tiles = control_.GetTileManager();
  if (!tracker_ || !tiles) return;
  CTileChild* pane = tiles->GetPaneAt(point.x, point.y);
  // A press that moves the line to another pane ends here without starting a drag; otherwise the
  // line jumps to the pointer and follows it until the button is released.
  if (pane && tracker_->Retarget(pane, point.x, point.y)) return;
  tracking_ = true;
  static_cast<void>(tracker_->Move(point.x, point.y));  // a move while drawing is dropped
  platform::SetCapture(tracker_->Absorber());
}

void CPaneSplitMode::OnSplitMouseMove(platform::WindowPoint point) {
  if (tracking_ && tracker_) static_cast<void>(tracker_->Move(point.x, point.y));  // a move while drawing is dropped
}

void CPaneSplitMode::OnSplitLeftUp(platform::WindowPoint) {
  platform::ReleaseCapture();
  if (!tracking_) return;
  // Cleared before the command goes out. SendMessage returns after the command has run, and that
  // may end the mode, so no member is touched afterwards.
  tracking_ = false;
  platform::SendMessage(control_.Window(), platform::WM_COMMAND, kCommandConfirmSplit, 0);
}

void CPaneSplitMode::OnSplitRightDown(platform::WindowPoint) {
  platform::SendMessage(control_.Window(), platform::WM_COMMAND, kCommandCancelSplit, 0);
}

// ---- ISplitter -------------------------------------------------------------------

CSplitter::CSplitter(std::uint32_t mode) : CAutomationTarget(&SplitterClassInfo()), mode_(mode) {}

void CSplitter::MemberGetDirection(MacroArgList&, MacroValue& result) {
  // After the mode has ended the result is left as it was passed in.
  if (CPaneSplitMode* mode = CPaneSplitMode::FromHandle(mode_)) result.SetLong(mode->Vh());
}

void CSplitter::MemberPutDirection(MacroArgList& args, MacroValue&) {
  if (CPaneSplitMode* mode = CPaneSplitMode::FromHandle(mode_)) {
    static_cast<void>(mode->SwitchAxis(panes::LastArg(args).ToBool() ? 1 : 0));  // a line that cannot be shown again leaves the mode without one
  }
}

void CSplitter::MemberGetLink(MacroArgList&, MacroValue& result) {
  if (CPaneSplitMode* mode = CPaneSplitMode::FromHandle(mode_)) result.SetLong(mode->LinkCode());
}

void CSplitter::MemberPutLink(MacroArgList& args, MacroValue&) {
  if (CPaneSplitMode* mode = CPaneSplitMode::FromHandle(mode_)) mode->SetLinkCode(panes::LastArg(args).ToLong());
}

void CSplitter::MemberDetermine(MacroArgList& args, MacroValue&) {
  CPaneSplitMode* mode = CPaneSplitMode::FromHandle(mode_);
  if (!mode) return;
  // The control is fetched while the mode is alive, since EndSplit is reached through it after the
  // split.
  CVantorControl& control = mode->Control();
  mode->ApplyAt(args.GetArg(0)->ToLong());
  // The mode ends here, and with it the reference it held on this object.
  if (CVantorPanes* panes = PanesOf(control)) panes->EndSplit();
}

}  // namespace mavo::ovmavo
