/*
 * Declares a windowed list control that macros reach through Member functions of one shared
 * signature, an argument list in and a result value out, and that takes window messages through
 * Procedure. Item text, type and data sit in a separate store, while the control itself keeps what
 * belongs to the view: the first row, the selection, the switches and the font. A row number and
 * an insertion index can differ once sorting is on, so ItemOfRow and RowOfItem stand between the
 * two.
 */
#pragma once
// The icon list box ("OV.TagLSCtrl.1", CObrelLSCtrl): a one-column list that
// draws itself, each row a text with an optional picture (0x0100) or check
// box (0x0200; 0x0010 checked, 0x0020 locked). Items live in an
// IconListStore in insertion order; with Sorted on the rows show them in
// text order, and ListIndex, TopItem and Text translate between the row on
// screen and the insertion index. The control's height snaps to whole rows
// plus 6 pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/fonts/text_library.h"
#include "sgml-lists/common/tagls_control.h"
#include "platform/window/window_system.h"
#include "sgml-lists/lists/icon_list_store.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::tagls {

inline constexpr char kIconListProgId[] = "OV.TagLSCtrl.1";
// {1C280883-209E-11CF-9718-0020AFD806F4}
inline constexpr platform::CLSID kIconListClsid{0x1C280883, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};

// Item type bits.
inline constexpr std::int32_t kIconEmphasized = 0x0001;
// The type values are separate bits, so one item can combine them: a checked box is 0x0200 |
// 0x0010 = 0x0210, and locking it as well gives 0x0230. Test them with a mask, not with equality.
inline constexpr std::int32_t kIconState = 0x0010;
inline constexpr std::int32_t kIconLocked = 0x0020;
inline constexpr std::int32_t kIconPicture = 0x0100;
inline constexpr std::int32_t kIconCheckBox = 0x0200;

// Stock events.
inline constexpr std::int32_t kIconEventClick = -600;
// These negative numbers are the ids OLE reserves for stock control events. A container binds its
// handlers to them by number, so they must not be renumbered.
inline constexpr std::int32_t kIconEventDblClick = -601;
inline constexpr std::int32_t kIconEventKeyDown = -602;
inline constexpr std::int32_t kIconEventMouseDown = -605;
inline constexpr std::int32_t kIconEventMouseUp = -607;
inline constexpr std::int32_t kIconKillFocusCode = -8;  // NM_KILLFOCUS

// The item store is held by a unique_ptr, so it goes away with the control, and the control cannot
// be copied.
class CObrelLSCtrl final : public CTagLSControl {
 public:
  CObrelLSCtrl();
  ~CObrelLSCtrl() override;


  platform::HRESULT CreateControlWindow(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id,
                                        platform::HWND* out) override;
  bool PreTranslateMessage(const platform::MSG& msg) override;

  // Dispatch members, in the interface's order.
  void MemberUnique(automation::MacroArgList& args, automation::MacroValue& result);
  // A Set member and its getter, where there is one, share one signature, so a call table can hold
  // them side by side.
  void MemberSetUnique(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberHScroll(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetHScroll(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberShowIcon(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetShowIcon(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberTopItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetTopItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberListIndex(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetListIndex(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSorted(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetSorted(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberFreeze(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetFreeze(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberClear(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetListFont(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAddItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberFindItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItemType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetItemType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItemData(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetItemData(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItemDataX(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetItemDataX(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItemTypeX(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetItemTypeX(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberText(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetText(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberRefresh(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberEnabled(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetEnabled(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberHWnd(automation::MacroArgList& args, automation::MacroValue& result);

  [[nodiscard]] std::int32_t RowHeight() const;
  // Height snapped to whole rows and the 6 pixels of the frame.
  [[nodiscard]] std::int32_t SnappedHeight(std::int32_t height) const;

 private:
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  void Redraw();
  void Paint();
  // The caller supplies the device context and the row's rectangle, so one context can serve a
  // whole run of rows.
  void DrawRow(platform::DeviceContext& dc, std::int32_t row, const platform::WindowRect& r);
  // The client rectangle inset by the frame; visible rows follow it, and
  // the top too unless keepTop.
  platform::WindowRect UpdateScrollRange(platform::WindowRect rect, bool keepTop);
  void SyncScrollBar();
  void SelectRow(std::int32_t row, bool fire);
  // One coordinate is enough because the list has a single column.
  [[nodiscard]] std::int32_t HitTest(std::int32_t y) const;
  void ToggleSelected(bool toggle, bool fire, bool redraw);
  void KeyDown(platform::WPARAM key);
  void Scroll(std::uint16_t code, std::int32_t position);
  void MouseMoved(platform::LPARAM point);
  // The insertion index of a display row, and back.
  [[nodiscard]] std::int32_t ItemOfRow(std::int32_t row) const;
  [[nodiscard]] std::int32_t RowOfItem(std::int32_t index) const;
  // Answers 0 while there is no store, so a loop up to Count() needs no null check of its own.
  [[nodiscard]] std::int32_t Count() const { return store_ ? store_->Count() : 0; }

  platform::HWND scrollBar_;
  // Null until a store is made; the control is its sole owner.
  std::unique_ptr<IconListStore> store_;
  std::int32_t visibleRows_ = 0;
  std::int32_t top_ = 0;
  // -1 stands for no selection, since 0 is already the first row. pressedRow_ starts the same way.
  std::int32_t selection_ = -1;
  std::int32_t pressedRow_ = -1;
  std::int32_t offset_ = 0;
  bool showIcon_ = true;
  bool unique_ = false;
  bool hScroll_ = false;
  // Sorting is on from the start, so items added as "b" and then "a" have insertion indexes 0 and
  // 1 but belong on rows 1 and 0.
  bool sorted_ = true;
  bool freeze_ = false;
  bool enabled_ = true;
  std::int16_t borderStyle_ = 0;
  std::int16_t appearance_ = 0;
  // The high bit marks an OLE colour as a system colour index: 0x80000008 is index 8, the window
  // text, and 0x80000005 below is index 5, the window background. Such a value must be resolved to
  // a real colour before drawing.
  std::uint32_t foreColor_ = 0x80000008;
  std::uint32_t backColor_ = 0x80000005;
  platform::TexFontBlock font_;
};

}  // namespace mavo::tagls
