#pragma once
// The interactive split: a split line over the active pane that keys, clicks
// and the host move, confirmed into a split (with the links asked for and a
// recorded statement) or cancelled. While it lives it is the control's UI
// lock (status flag 129, xovLock); the panes collection owns it. Its
// splitter object finds it through a handle, so a splitter kept after the
// split ended answers Empty.

#include <cstdint>
#include <memory>

#include "editor-control/automation/automation_target.h"
#include "editor-control/views/split_trackers.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CSplitter;
class CTileChild;
class CVantorControl;

class CPaneSplitMode final : public SplitMouseSink {
 public:
  explicit CPaneSplitMode(CVantorControl& control);
  ~CPaneSplitMode() override;
  CPaneSplitMode(const CPaneSplitMode&) = delete;
  CPaneSplitMode& operator=(const CPaneSplitMode&) = delete;

  // vh 1 splits at y, 0 at x; the pane null for the active one. 1, or 0
  // when the line cannot be shown.
  [[nodiscard]] int Start(std::int32_t vh, CTileChild* pane);
  // The live mode with that handle, null once it has ended.
  static CPaneSplitMode* FromHandle(std::uint32_t handle);
  [[nodiscard]] std::uint32_t Handle() const { return handle_; }
  CSplitter* Splitter() const { return splitter_; }
  CVantorControl& Control() const { return control_; }
  CSplitTracker* Tracker() const { return tracker_.get(); }

  [[nodiscard]] std::int32_t Vh() const { return vh_; }
  // 1 when the axis is already that one; else the line starts again over the same pane.
  int SwitchAxis(std::int32_t vh);
  // 1 link chain 1, 2 chain 0, 3 both; any other value none.
  [[nodiscard]] std::int32_t LinkCode() const { return (link1_ ? 1 : 0) | (link0_ ? 2 : 0); }
  void SetLinkCode(std::int32_t code);

  // Keys: a step (left and up negative), the next or previous pane (step
  // 1 or -1), the middle of the pane.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MoveToAdjacentPane(int step);
  void MoveToMiddle();
  // Confirm: the split at the line, its links, the statement and the event.
  void Apply();
  // The host's confirm at a position in percent of the active pane's height (vh 1) or width.
  void ApplyAt(std::int32_t position);
  void Cancel();
  // Lets the mouse and the lock go; the owner then deletes the mode.
  void End();

  void OnSplitLeftDown(platform::WindowPoint point) override;
  void OnSplitMouseMove(platform::WindowPoint point) override;
  void OnSplitLeftUp(platform::WindowPoint point) override;
  void OnSplitRightDown(platform::WindowPoint point) override;
  [[nodiscard]] bool IsTracking() const { return tracking_; }

 private:
  platform::WindowPoint MiddleOf(const CTileChild& pane) const;
  void BackToNormal();
  // The manager stops sending the mouse over the control here.
  void ReleaseSink();

  CVantorControl& control_;
  std::uint32_t handle_;
  std::unique_ptr<CSplitTracker> tracker_;
  CSplitter* splitter_ = nullptr;  // one reference
  bool tracking_ = false;
  bool link1_ = false;
  bool link0_ = false;
  std::int32_t vh_ = 1;
  bool ended_ = false;
  platform::HWND tilesWindow_;
};

class CSplitter : public automation::CAutomationTarget {
 public:
  explicit CSplitter(std::uint32_t mode);

  void MemberGetDirection(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutDirection(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDetermine(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t mode_;
};

}  // namespace mavo::ovmavo
