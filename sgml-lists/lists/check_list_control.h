#pragma once
// The check list control ("OV.SGMLCheckListCtrl.1"): a sorted list of texts,
// each behind a small check box. Its window is a list box (owner-drawn,
// sorted, with strings) that the control subclasses; hosts read and change
// the items through the list-box messages of that window, and the control's
// own dispatch members are few. An item's data word holds the check (0x10)
// and the lock (0x20): a locked item is never toggled by the user. The user
// toggles an item by a click in the box column (x up to 12) or Space; the
// control tells its host by StatChanged(index).

#include <cstdint>

#include "platform/com/persist.h"
#include "sgml-lists/common/tagls_control.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
struct DrawItemInfo;
}

namespace mavo::tagls {

inline constexpr char kCheckListProgId[] = "OV.SGMLCheckListCtrl.1";
// {A0A0FF68-08BA-11D1-A162-00C04FDB64B2}
inline constexpr platform::CLSID kCheckListClsid{0xA0A0FF68, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

inline constexpr std::uintptr_t kItemChecked = 0x10;
inline constexpr std::uintptr_t kItemLocked = 0x20;
// The x up to which a click falls on the check box.
inline constexpr std::int32_t kCheckBoxColumn = 12;

// Event dispatch ids of _DovChkLSEvents.
inline constexpr std::int32_t kEventSelChanged = 1;
inline constexpr std::int32_t kEventLostFocus = 2;
inline constexpr std::int32_t kEventStatChanged = 3;
inline constexpr std::int32_t kEventDblClick = -601;

// The list box styles of the control's window.
inline constexpr std::uint32_t kCheckListStyle = 0x50B10052;

// The property set the control keeps: its version, then ForeColor and
// BackColor, each 32 bits little-endian.
inline constexpr std::uint32_t kCheckListPropertyVersion = 0x00010000;
inline constexpr std::uint32_t kDefaultForeColor = 0x80000008;  // the system's window text
inline constexpr std::uint32_t kDefaultBackColor = 0x80000005;  // the system's window colour

class CCheckListCtrl final : public CTagLSControl,
                             public platform::IPersistStreamInit {
 public:
  CCheckListCtrl();
  ~CCheckListCtrl() override;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ExternalAddRef(); }
  std::uint32_t Release() override { return ExternalRelease(); }
  platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;

  platform::HRESULT CreateControlWindow(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id,
                                        platform::HWND* out) override;
  bool PreTranslateMessage(const platform::MSG& msg) override;

  // The stock properties' persistence.
  platform::HRESULT GetClassID(platform::CLSID* out) override;
  platform::HRESULT IsDirty() override { return dirty_ ? platform::S_OK : platform::S_FALSE; }
  platform::HRESULT Load(platform::Stream* stream) override;
  platform::HRESULT Save(platform::Stream* stream, bool clearDirty) override;
  platform::HRESULT GetSizeMax(std::uint64_t* size) override;
  platform::HRESULT InitNew() override;

  // Dispatch members.
  void MemberAddItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberClear(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberRefresh(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAboutBox(automation::MacroArgList& args, automation::MacroValue& result);

  // The cell of the check box strip the item was last drawn with (0, 11,
  // 22, 33), -1 before any drawing.
  [[nodiscard]] std::int32_t LastDrawnCell() const { return lastCell_; }

 private:
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  void ToggleCheck(std::int32_t index);
  void DrawItem(const platform::DrawItemInfo& info);
  [[nodiscard]] std::int32_t ItemFromPoint(platform::LPARAM point, bool& outside) const;

  platform::WindowProc listProc_;
  std::uint32_t foreColor_ = kDefaultForeColor;
  std::uint32_t backColor_ = kDefaultBackColor;
  std::int32_t lastCell_ = -1;
  bool dirty_ = false;
};

}  // namespace mavo::tagls
