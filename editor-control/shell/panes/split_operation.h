#pragma once
// The control's split in progress and its automation face. The operation is
// the control's UI lock while it lives (status flag 129, xovLock); the panes
// collection owns it. The splitter object finds it through a handle, so a
// splitter kept after the split ended answers Empty.

#include <cstdint>

#include "editor-control/automation/automation_target.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CSplitter;
class CVantorControl;

class CSplitOperation {
 public:
  explicit CSplitOperation(CVantorControl& control);
  ~CSplitOperation();
  CSplitOperation(const CSplitOperation&) = delete;
  CSplitOperation& operator=(const CSplitOperation&) = delete;

  // Starts the tracker on the window in direction 1 (horizontal line) or 0;
  // false when the splitter object cannot be made.
  [[nodiscard]] bool Start(std::int32_t direction, platform::HWND window);
  // The live operation with that handle, null once it has ended.
  static CSplitOperation* FromHandle(std::uint32_t handle);
  [[nodiscard]] std::uint32_t Handle() const { return handle_; }
  CSplitter* Splitter() const { return splitter_; }
  CVantorControl& Control() const { return control_; }
  platform::HWND Window() const { return window_; }

  [[nodiscard]] std::int32_t GetDirection() const { return direction_; }
  // Restarts the tracker when the direction changes.
  void SetDirection(std::int32_t direction);
  [[nodiscard]] bool LinkFlag(int chain) const { return link_[chain & 1]; }
  void SetLinkFlag(int chain, bool on) { link_[chain & 1] = on; }
  // Splits the tracked pane at the point (control client coordinates), which
  // lies at percent of the pane's height or width: the new pane is linked as
  // the flags say and the split is recorded. The caller ends the operation.
  void Complete(platform::WindowPoint point, std::int32_t percent);
  // While it tracks, the split line follows the pointer (control client
  // coordinates): its y for a split at y, its x otherwise; false when it does
  // not track.
  [[nodiscard]] bool Move(platform::WindowPoint point);
  // Where the line stands across the pane (control client coordinates); -1 before the first move.
  [[nodiscard]] std::int32_t LinePosition() const { return line_; }

 private:
  CVantorControl& control_;
  std::uint32_t handle_;
  CSplitter* splitter_ = nullptr;  // one reference
  platform::HWND window_;
  std::int32_t direction_ = 1;
  bool tracking_ = false;
  std::int32_t line_ = -1;
  bool link_[2] = {false, false};  // index 1: direction 1, index 0: direction 2
};

class CSplitter : public automation::CAutomationTarget {
 public:
  explicit CSplitter(std::uint32_t operation);

  void MemberGetDirection(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutDirection(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDetermine(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  std::uint32_t operation_;
};

}  // namespace mavo::ovmavo
