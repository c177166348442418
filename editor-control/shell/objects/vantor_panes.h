#pragma once
// The control's Panes automation object: the collection of its pane objects,
// one per pane window, in creation order. Made by the control's engine
// creation; the control holds one reference. It finds its control through the
// control's instance number, so it answers Empty once the control is gone.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/shell/interfaces/control_objects.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CPaneSplitMode;
class CSplitter;
class CTileManager;
class CVantorControl;
class CVantorPane;

class CVantorPanes : public automation::CAutomationTarget, public ControlPanes {
 public:
  explicit CVantorPanes(CVantorControl& control);
  ~CVantorPanes() override;
  // ControlObject: the automation face, as the automation target keeps it.
  [[nodiscard]] automation::CUvraDispatch* GetDispatch() override { return CAutomationTarget::GetDispatch(); }
  std::uint32_t ExternalRelease() override { return CAutomationTarget::ExternalRelease(); }

  // Called by the control as pane windows come and go; AddPane answers 0
  // when the pane object cannot be made.
  [[nodiscard]] int AddPane(platform::HWND window) override;
  // The next AddPane answers 0, as when memory runs out.
  static void FailNextAddForTests() { failNextAdd_ = true; }
  void RemovePane(platform::HWND window) override;
  [[nodiscard]] std::size_t EntryCount() const { return entries_.size(); }
  // The pane object of entry i (no reference added), null past the end.
  CVantorPane* EntryAt(std::size_t i) const { return i < entries_.size() ? entries_[i].pane : nullptr; }
  // For the enumerator _NewEnum hands out.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(entries_.size()); }
  CVantorPane* EnumItem(std::uint32_t i) const { return EntryAt(i); }
  CVantorPane* PaneOfWindow(platform::HWND window) const;

  // The split in progress, null when none.
  CPaneSplitMode* SplitInProgress() const { return split_.get(); }
  // Starts a split over the pane of the window (the active pane for none),
  // at y for direction 1, at x for 0;
  // answers its splitter (no reference added) or null when it cannot start.
  CSplitter* StartSplit(std::int32_t direction, platform::HWND window);
  void EndSplit() override;

  // The live control, null once it is gone.
  CVantorControl* Control() const;

  void MemberGetParent(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetCurrentPage(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetScreenType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutScreenType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetMultiPageNumber(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutMultiPageNumber(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetPickOutContents(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutPickOutContents(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberNewEnum(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberReleaseLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetRankDisplay(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutRankDisplay(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberRankShift(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  struct Entry {
    CVantorPane* pane;  // one reference
    platform::HWND window;
  };
  CTileManager* Tiles() const;

  static inline bool failNextAdd_ = false;

  std::uint32_t controlNumber_;
  std::vector<Entry> entries_;
  std::unique_ptr<CPaneSplitMode> split_;
};

// The control's Panes object, for the folders at its level and above.
[[nodiscard]] CVantorPanes* PanesOf(const CVantorControl& control);
// A Panes object for the control, with the one reference the control holds.
[[nodiscard]] ControlPanes* MakeControlPanes(CVantorControl& control);

}  // namespace mavo::ovmavo
