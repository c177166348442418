#include "editor-control/shell/panes/split_operation.h"

#include <map>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/panes/pane_class_tables.h"
#include "editor-control/shell/panes/pane_undo.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_panes.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kFlagUiLock = 129;
constexpr std::int32_t kSplitMode = 15;
constexpr std::int32_t kPercent = 100;
// The statement a finished split records.
constexpr std::int32_t kMacroSplitPane = 332;

// Live operations by handle; handles are never reused within a process.
std::map<std::uint32_t, CSplitOperation*>& LiveOperations() {
  static std::map<std::uint32_t, CSplitOperation*> live;
  return live;
}
std::uint32_t g_nextHandle = 1;

}  // namespace

CSplitOperation::CSplitOperation(CVantorControl& control) : control_(control), handle_(g_nextHandle++) {
  LiveOperations()[handle_] = this;
  control_.SetStatusFlag(kFlagUiLock);
  control_.FireLock(true, false);
}

CSplitOperation::~CSplitOperation() {
  LiveOperations().erase(handle_);
  if (tracking_ && platform::GetCapture() == window_) platform::ReleaseCapture();
  tracking_ = false;
  if (splitter_) splitter_->ExternalRelease();
  control_.ClearStatusFlag(kFlagUiLock);
  control_.FireLock(false, false);
}

CSplitOperation* CSplitOperation::FromHandle(std::uint32_t handle) {
  auto it = LiveOperations().find(handle);
  return it == LiveOperations().end() ? nullptr : it->second;
}

bool CSplitOperation::Start(std::int32_t direction, platform::HWND window) {
  direction_ = direction;
  window_ = window;
  tracking_ = true;
  // the split tracks the mouse whether or not an engine takes the mode
  static_cast<void>(control_.SetEditMode(kSplitMode));
  splitter_ = new CSplitter(handle_);
  return true;
}

bool CSplitOperation::Move(platform::WindowPoint point) {
  if (!tracking_) return false;
  line_ = direction_ == 1 ? point.y : point.x;
  return true;
}

void CSplitOperation::SetDirection(std::int32_t direction) {
  if (direction == direction_) return;
  // The tracker of the old direction is dropped and a new one starts on the same window.
  direction_ = direction;
}

void CSplitOperation::Complete(platform::WindowPoint point, std::int32_t percent) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* source = tiles ? tiles->FindPane(window_) : nullptr;
  if (!source) return;
  tiles->Requests().Request(direction_ == 1 ? "SplitAtY" : "SplitAtX", {direction_ == 1 ? point.y : point.x});
  CTileChild* made = tiles->CreatePane(source);
  if (!made) return;
  for (int chain = 0; chain < 2; ++chain) {
    // unlinked panes still work, each on its own
    if (link_[chain]) static_cast<void>(tiles->LinkPanes(*source, *made, chain));
  }
  // Direction code 2 for a horizontal split line, 1 for a vertical one; then the link bits.
  const std::int32_t linkBits = (link_[1] ? 1 : 0) | (link_[0] ? 2 : 0);
  const std::int32_t statement[] = {1, direction_ == 1 ? 2 : 1, percent, linkBits};
  control_.RecordMacroCall(kMacroSplitPane, 4, statement);
  automation::MacroValue arg;
  arg.SetLong(1);
  control_.FireEvent(kEventPointStatusChanged, &arg, 1);
  tracking_ = false;
}

// ---- ISplitter -------------------------------------------------------------------

CSplitter::CSplitter(std::uint32_t operation) : CAutomationTarget(&SplitterClassInfo()), operation_(operation) {}

void CSplitter::MemberGetDirection(MacroArgList&, MacroValue& result) {
  if (CSplitOperation* op = CSplitOperation::FromHandle(operation_)) result.SetLong(op->GetDirection());
}

void CSplitter::MemberPutDirection(MacroArgList& args, MacroValue&) {
  if (CSplitOperation* op = CSplitOperation::FromHandle(operation_)) op->SetDirection(panes::LastArg(args).ToBool());
}

void CSplitter::MemberGetLink(MacroArgList&, MacroValue& result) {
  CSplitOperation* op = CSplitOperation::FromHandle(operation_);
  if (op) result.SetLong((op->LinkFlag(1) ? 1 : 0) | (op->LinkFlag(0) ? 2 : 0));
}

void CSplitter::MemberPutLink(MacroArgList& args, MacroValue&) {
  CSplitOperation* op = CSplitOperation::FromHandle(operation_);
  if (!op) return;
  const std::int32_t v = panes::LastArg(args).ToLong();
  const bool known = v >= 1 && v <= 3;
  op->SetLinkFlag(1, known && (v & 1));
  op->SetLinkFlag(0, known && (v & 2));
}

void CSplitter::MemberDetermine(MacroArgList& args, MacroValue&) {
  CSplitOperation* op = CSplitOperation::FromHandle(operation_);
  if (!op) return;
  CVantorControl& control = op->Control();
  CTileManager* tiles = control.GetTileManager();
  CTileChild* active = tiles ? tiles->ActivePane() : nullptr;
  if (!active) return;
  const std::int32_t p = args.GetArg(0)->ToLong();
  platform::WindowRect client;
  platform::GetClientRect(active->Window(), client);
  platform::WindowPoint point{0, 0};
  if (op->GetDirection() == 1) {
    point.y = p * client.Height() / kPercent;
  } else {
    point.x = p * client.Width() / kPercent;
  }
  platform::ClientToScreen(active->Window(), point);
  platform::ScreenToClient(control.Window(), point);
  op->Complete(point, p);
  // The operation ends here, and with it the reference it held on this object.
  if (CVantorPanes* panes = control.GetPanes()) panes->EndSplit();
}

}  // namespace mavo::ovmavo
