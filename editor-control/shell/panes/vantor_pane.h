#pragma once
// The automation face of one pane window. It holds checked handles only (the
// control's instance number and the pane's window), so a member called after
// the window or the control is gone answers Empty. Made by the panes
// collection, which holds one reference while the window lives.

#include <cstdint>
#include <string>

#include "editor-control/automation/automation_target.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CDraftSetup;
class CImageSetup;
class CTileChild;
class CTileManager;
class CVantorControl;
class ViewSettings;

// What a pane member works on, found afresh at every call.
struct PaneContext {
  CVantorControl* control = nullptr;
  CTileManager* tiles = nullptr;
  CTileChild* pane = nullptr;
};

// Finds the pane of the window on the live control with that number; false
// when either is gone.
[[nodiscard]] bool ResolvePane(std::uint32_t controlNumber, platform::HWND window, PaneContext& out);

class CVantorPane : public automation::CAutomationTarget {
 public:
  CVantorPane(const CVantorControl& control, platform::HWND window, std::u16string name);
  ~CVantorPane() override;

  platform::HWND Window() const { return window_; }
  const std::u16string& Name() const { return name_; }
  // The next name of the process-wide counter: "Pane1", "Pane2", ...
  static std::u16string NextPaneName();

  // The cached page-image (screen 1) or print (screen 4) setup, made on first
  // use; null for another screen.
  CImageSetup* ImageSetupOf(std::int32_t screen);

  void MemberGetParent(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetImageSetup(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetDraftSetup(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetPrintSetup(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetScreenType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutScreenType(automation::MacroArgList& args, automation::MacroValue& result);
  // The display flags, by their row in the flag table.
  template <int Row>
  void MemberGetFlag(automation::MacroArgList& args, automation::MacroValue& result);
  template <int Row>
  void MemberPutFlag(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKeisenDisplayType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutKeisenDisplayType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetFootnoteArea(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutFootnoteArea(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKeisenWidthRate(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutKeisenWidthRate(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetZoom(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutZoom(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetLinkType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutLinkType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetForbidJumpPane(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutForbidJumpPane(automation::MacroArgList& args, automation::MacroValue& result);
  // Scrolls by line (Up, Down, Left, Right) or page (Prev, Next), by their row.
  template <int Row>
  void MemberScroll(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberNoEffect(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberV7HScroll(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberV7VScroll(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSplit(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDeleteSplitter(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDelete(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberLink(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberReleaseLink(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  [[nodiscard]] bool Resolve(PaneContext& out) const { return ResolvePane(controlNumber_, window_, out); }
  void V7Scroll(automation::MacroArgList& args, bool horizontal);

  std::uint32_t controlNumber_;
  platform::HWND window_;
  std::u16string name_;
  CImageSetup* imageSetup_ = nullptr;  // one reference each
  CDraftSetup* draftSetup_ = nullptr;
  CImageSetup* printSetup_ = nullptr;
};

}  // namespace mavo::ovmavo
