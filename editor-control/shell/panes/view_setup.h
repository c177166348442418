#pragma once
// The screen setup objects of a pane: IDraftSetup (draft), IImageSetup (page
// image or print) and IGrid (the layout grid). None stores a setting: each
// member reads the pane's view settings or changes one through a copy that is
// applied. Like the pane object they hold checked handles only (control
// number, pane window), so they answer Empty once the pane is gone.

#include <cstdint>

#include "editor-control/automation/automation_target.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileManager;
class CVantorControl;
class ViewSettings;

// One Long or Boolean setting of a screen (the setup's screen code is passed in).
struct SetupRow {
  std::int32_t (*get)(const ViewSettings& s, std::int32_t screen);
  void (*put)(ViewSettings& s, std::int32_t screen, std::int32_t value);
  bool boolean;
  bool onlyWhenChanged;
};

class CViewSetup : public automation::CAutomationTarget {
 public:
  CViewSetup(const platform::UvraClassInfo* info, std::uint32_t controlNumber, platform::HWND window,
             std::int32_t screen);

  platform::HWND Window() const { return window_; }
  [[nodiscard]] std::int32_t Screen() const { return screen_; }

  template <const SetupRow* Rows, int K>
  void MemberGetRow(automation::MacroArgList& args, automation::MacroValue& result);
  template <const SetupRow* Rows, int K>
  void MemberPutRow(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetParent(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetZoomSpecial(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutZoomSpecial(automation::MacroArgList& args, automation::MacroValue& result);
  // BackColor (which 0) and CharColor (which 1) with their type argument.
  template <int Which>
  void MemberGetColor(automation::MacroArgList& args, automation::MacroValue& result);
  template <int Which>
  void MemberPutColor(automation::MacroArgList& args, automation::MacroValue& result);

 protected:
  struct Bound {
    CVantorControl* control = nullptr;
    CTileManager* tiles = nullptr;
    CTileChild* pane = nullptr;
  };
  [[nodiscard]] bool Resolve(Bound& out) const;
  // The settings block a selector of this object names.
  [[nodiscard]] std::int32_t Selector() const;

  std::uint32_t controlNumber_;
  platform::HWND window_;
  std::int32_t screen_;  // 0 draft, 1 page image, 4 print
};

class CDraftSetup final : public CViewSetup {
 public:
  CDraftSetup(std::uint32_t controlNumber, platform::HWND window);
  void MemberPutZoom(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutCommentLine(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutPageDivideLine(automation::MacroArgList& args, automation::MacroValue& result);
};

class CGrid;

class CImageSetup final : public CViewSetup {
 public:
  CImageSetup(std::uint32_t controlNumber, platform::HWND window, std::int32_t screen);
  ~CImageSetup() override;
  void MemberGetGrid(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutZoom(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutMultiPageNumber(automation::MacroArgList& args, automation::MacroValue& result);
  template <bool Vertical>
  void MemberGetPaperSpace(automation::MacroArgList& args, automation::MacroValue& result);
  template <bool Vertical>
  void MemberPutPaperSpace(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  CGrid* grid_ = nullptr;  // one reference
};

class CGrid final : public CViewSetup {
 public:
  CGrid(std::uint32_t controlNumber, platform::HWND window, std::int32_t screen);
  void MemberGetParentSetup(automation::MacroArgList& args, automation::MacroValue& result);
  template <bool Vertical>
  void MemberGetInterval(automation::MacroArgList& args, automation::MacroValue& result);
  template <bool Vertical>
  void MemberPutInterval(automation::MacroArgList& args, automation::MacroValue& result);
};

const platform::UvraClassInfo& DraftSetupClassInfo();
const platform::UvraClassInfo& ImageSetupClassInfo();
const platform::UvraClassInfo& GridClassInfo();

}  // namespace mavo::ovmavo
