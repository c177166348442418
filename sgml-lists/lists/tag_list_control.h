#pragma once
// The tag list control ("OV.SGMLTagListCtrl.1", ovTagLS2): the elements of
// the current DTD (Mode 1 and 2) or its general entities (Mode 3) for
// insertion. The host hands it the library's parser and style accesses,
// kept without a reference; the control marks the elements the host names
// insertable, finds a row by the keys typed, builds the text to insert and
// lets the user drag or copy a row as an SGML drag item. Its three
// owner-drawn lists (elements, their attributes, entities) sit in the panes
// child "lists" with the splitter "div" between the first two; their menus
// open the attribute setting and the information dialogs. An element row's
// text is what it shows (its name, or its alias by name display 2); the row
// data holds the element id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sgml-lists/common/pane_splitter.h"
#include "sgml-lists/common/tagls_control.h"
#include "platform/window/window_system.h"
#include "sgml-lists/common/tag_value_holder.h"
#include "sgml-ui/common/tag_list_access.h"

namespace mavo::platform {
class Storage;
struct DrawItemInfo;
}  // namespace mavo::platform

namespace mavo::tagls {

inline constexpr char kTagListProgId[] = "OV.SGMLTagListCtrl.1";
// {A0A0FF64-08BA-11D1-A162-00C04FDB64B2}
inline constexpr platform::CLSID kTagListClsid{0xA0A0FF64, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

// Children.
inline constexpr std::int32_t kTagListLabel = 221;
inline constexpr std::int32_t kTagListPanes = 222;
inline constexpr std::int32_t kElementList = 1;
inline constexpr std::int32_t kAttributeList = 2;
inline constexpr std::int32_t kEntityList = 3;
inline constexpr std::int32_t kPanesSplitter = 223;
inline constexpr std::int32_t kAliasButton = 214;
inline constexpr std::int32_t kFilterButton = 203;
inline constexpr std::int32_t kFormattingButton = 242;

// Element row data.
inline constexpr std::uint32_t kRowEnabled = 0x0100;
inline constexpr std::uint32_t kRowByName = 0x10;
inline constexpr std::uint32_t kRowByAlias = 0x40;

// Attribute row data: the text colour, the default kind's picture, the
// declared kind.
inline constexpr std::uint32_t kAttributeNormal = 0x1000;
inline constexpr std::uint32_t kAttributeGrey = 0x2000;
inline constexpr std::uint32_t kAttributeRed = 0x3000;

// The lists' menus and their commands.
inline constexpr std::int32_t kElementMenu = 210;
inline constexpr std::int32_t kEntityMenu = 216;
inline constexpr std::int32_t kCommandCopy = 32768;
inline constexpr std::int32_t kCommandInformation = 32769;
inline constexpr std::int32_t kCommandAttributes = 32771;

// Events.
inline constexpr std::int32_t kTagEventKeyStrokeChanged = 1;
inline constexpr std::int32_t kTagEventSelChanged = 2;
inline constexpr std::int32_t kTagEventDblClick = -601;

// The SGML drag item's format, streams and kinds.
inline constexpr char16_t kSgmlItemFormat[] = u"OV.Mavo 9 SGML";
inline constexpr char16_t kItemStream[] = u"item";
inline constexpr char16_t kKindStream[] = u"kind";
inline constexpr std::int32_t kItemElement = 1;
inline constexpr std::int32_t kItemEntity = 2;

class CTagListCtrl final : public CTagLSControl,
                           public sgml::ITagListAccess {
 public:
  CTagListCtrl();
  ~CTagListCtrl() override;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ExternalAddRef(); }
  std::uint32_t Release() override { return ExternalRelease(); }
  platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;

  platform::HRESULT CreateControlWindow(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id,
                                        platform::HWND* out) override;
  std::int32_t SetParserAccess(ovmavo::ISGMLParserAccess* parser) override;
  std::int32_t SetStyleAccess(ovmavo::ISGMLStyleAccess* style) override;

  // Dispatch members, in the interface's order.
  void MemberMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberCurSel(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetCurSel(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberShowMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetShowMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberFormatting(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetFormatting(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetParser(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetName(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetInsertText(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetInsertAttribute(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetDSF(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetKeyStroke(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetEnableTags(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberIsInsertable(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDoDragDrop(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberChangeInfo(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberClearKeyStroke(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberItemData(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetItemData(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberRefresh(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetForeColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetBackColor(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberAboutBox(automation::MacroArgList& args, automation::MacroValue& result);

  // What the members do, for the host's code and the tests.
  void SetMode(std::int16_t mode);
  [[nodiscard]] std::int16_t Mode() const { return mode_; }
  [[nodiscard]] std::u16string SelectedName() const;
  [[nodiscard]] std::u16string InsertText(const std::u16string& name) const;
  [[nodiscard]] std::u16string InsertAttribute(const std::u16string& element) const;
  // The name, a zero unit and the attribute text (an entity: its name);
  // nothing for another Mode or an unknown element.
  [[nodiscard]] std::optional<std::u16string> DragItemText(const std::u16string& name) const;
  [[nodiscard]] bool IsInsertable(std::int32_t row) const;
  bool SetEnableTags(std::u16string_view names, std::int32_t count);
  void KeyStroke(char16_t ch);
  [[nodiscard]] const std::u16string& KeyStrokes() const { return strokes_; }
  // The drag item of the selected row (Mode 2 an element, 3 an entity).
  [[nodiscard]] std::shared_ptr<platform::Storage> MakeDragItem() const;
  // The copy command: both renderings on the clipboard; false when none.
  bool Copy();
  [[nodiscard]] CTagValueHolder* Values() { return values_.get(); }
  [[nodiscard]] platform::HWND List(std::int32_t id) const;

 private:
  platform::LRESULT Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  platform::LRESULT PanesProcedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w, platform::LPARAM l);
  platform::LRESULT ListProcedure(std::int32_t kind, platform::HWND hwnd, std::uint32_t message, platform::WPARAM w,
                                  platform::LPARAM l);
  void FillLists();
  void FillElements();
  void FillEntities();
  void FillAttributes(const std::u16string& element);
  // The element list's place for a new row, by the order of the names (by
  // name display 2 their search strings).
  [[nodiscard]] std::int32_t ElementPlace(std::uint32_t data) const;
  [[nodiscard]] std::u16string OrderKey(std::uint32_t data) const;
  [[nodiscard]] std::u16string ShownText(const std::u16string& name) const;
  void AddElementRow(const std::u16string& name, std::uint32_t data);
  void DrawRow(std::int32_t kind, const platform::DrawItemInfo& info);
  void LayOutPanes();
  void ShowMenu(std::int32_t kind, platform::HWND list, platform::LPARAM point);
  void ListCommand(std::int32_t kind, std::int32_t command);
  void EditAttributes(std::int32_t row);
  void ShowEntity(const std::u16string& name);
  [[nodiscard]] bool FocusInside() const;
  void AttributeRefresh();
  [[nodiscard]] std::int32_t RowData(const std::u16string& name) const;
  [[nodiscard]] bool NameEnabled(std::u16string_view name) const;
  [[nodiscard]] platform::HWND ActiveList() const;
  [[nodiscard]] std::u16string ElementNameOfRow(std::int32_t row) const;
  [[nodiscard]] std::u16string SearchText(std::int32_t row) const;
  [[nodiscard]] std::int32_t ExactSearch(std::int32_t start, std::u16string_view text) const;
  [[nodiscard]] std::int32_t PrefixSearch(std::int32_t start, std::u16string_view text) const;
  void SelectActive(std::int32_t row);
  bool Navigate(platform::WPARAM key);
  void OptionChanged(std::int32_t button);
  void StartDrag(std::int32_t kind, platform::LPARAM point);
  void ShowStrokes();

  platform::HWND label_;
  platform::HWND panes_;
  platform::HWND lists_[3];
  CPaneSplitter splitter_;
  platform::WindowProc listProcs_[3];
  ovmavo::ISGMLParserAccess* parser_ = nullptr;  // not counted: the host keeps the library alive
  ovmavo::ISGMLStyleAccess* style_ = nullptr;    // likewise
  std::int16_t mode_ = 2;
  bool dragEnabled_ = true;
  std::int16_t listFilter_ = 1;
  std::int16_t nameDisplay_ = 1;
  bool formatting_ = true;
  std::vector<std::u16string> enabledTags_;
  std::unique_ptr<CTagValueHolder> values_;
  std::u16string strokes_;
  std::uint32_t foreColor_ = 0x80000008;
  std::uint32_t backColor_ = 0x80000005;
};

}  // namespace mavo::tagls
