#pragma once
// The error list control ("OV.SGMLErrorListCtrl.1"): the messages of an SGML
// check in columns, a header strip over an owner-drawn list box (id 4). Each
// row holds its message text and a data word: the position in the low 16
// bits, the level in the high 16 (1000 and above an error, below a warning).
// With Kind 1 errors come before warnings, each in the order added. The host
// reads CurSel when the list fires DblClick; a click on the header fires Click.

#include <cstdint>
#include <vector>

#include "sgml-lists/common/tagls_control.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
struct DrawItemInfo;
}

namespace mavo::tagls {

inline constexpr char kErrorListProgId[] = "OV.SGMLErrorListCtrl.1";
// {1C280887-209E-11CF-9718-0020AFD806F4}
inline constexpr platform::CLSID kErrorListClsid{0x1C280887, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}};

inline constexpr std::int32_t kErrorListBoxId = 4;
inline constexpr std::uint32_t kErrorListBoxStyle = 0x50310150;
inline constexpr std::int32_t kErrorHeaderHeight = 20;
// A level from this up is an error.
inline constexpr std::uint32_t kErrorLevel = 1000;
inline constexpr std::int32_t kErrorEventClick = -600;
inline constexpr std::int32_t kErrorEventDblClick = -601;

class CErrorListCtrl final : public CTagLSControl {
 public:
  CErrorListCtrl();
  ~CErrorListCtrl() override;


  platform::HRESULT CreateControlWindow(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id,
                                        platform::HWND* out) override;

  // Dispatch members.
  void MemberKind(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetKind(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberCurSel(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetCurSel(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAddItem(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberHWnd(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAboutBox(automation::MacroArgList& args, automation::MacroValue& result);

  [[nodiscard]] platform::HWND List() const { return list_; }
  [[nodiscard]] std::int32_t HorizontalOffset() const { return offset_; }

  // Kind's setting: the list made on the first, emptied on every later one.
  void SetKind(std::int16_t kind);
  // A row as AddItem adds it; its index, negative when none was added.
  std::int32_t AddRow(std::u16string_view text, std::uint32_t data);

 private:
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  platform::LRESULT ListProcedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  [[nodiscard]] bool ListKey(platform::WPARAM key);
  void PaintHeader();
  void DrawRow(const platform::DrawItemInfo& info);

  platform::HWND list_;
  platform::WindowProc listProc_;
  std::int16_t kind_ = 0;
  std::int32_t offset_ = 0;
  std::uint32_t foreColor_ = 0x80000008;
  std::uint32_t backColor_ = 0x80000005;
};

}  // namespace mavo::tagls
