/*
 * Shows the elements, attributes and entities known to an SGML parser in three list boxes and
 * turns the selected name into markup for copying, dragging or a macro. SetParserAccess stores the
 * parser and fills the lists; the window must exist by then, because filling needs the list
 * handles and creating the window fills nothing. An element row carries its tag id in its item
 * data, and names are read back through that id because the row may show an alias. Keys, clicks
 * and macro calls move the selection and then run AttributeRefresh, which refills the attribute
 * list and fires the selection event. mode_ decides which list is active: the entity list for 3,
 * otherwise the element list.
 */
#include "sgml-lists/lists/tag_list_control.h"

#include <algorithm>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/clipboard.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/com/data_source.h"
#include "platform/com/drag_drop.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "platform/window/popup_menu.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "sgml-lists/common/tagls_bitmaps.h"
#include "sgml-lists/common/tagls_dialogs.h"
#include "platform/window/dialogs/owner_drawing.h"
#include "sgml-lists/common/tagls_drawing.h"
#include "sgml-lists/dialogs/attribute_set_dialog.h"
#include "sgml-lists/dialogs/information_dialogs.h"
#include "platform/memory/global_block.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/common/tagls_members.h"
#include "sgml-ui/common/entity_files.h"
#include "sgml-ui/common/name_blocks.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::tagls {
namespace {

using automation::Fn;
using automation::kMin0;
using automation::MacroArgList;
using automation::MacroValue;
using automation::MemberSpec;
using namespace platform;
using namespace members;

using C = CTagListCtrl;
// In these type lists the first entry is the result and the rest are the arguments in order, so
// kBoolOfTextLong describes a member that takes a text and a long and answers a bool.
constexpr std::uint8_t kBoolOfObject[] = {kUvraTypeBool, kUvraTypeObject};
constexpr std::uint8_t kTextOfText[] = {kUvraTypeString, kUvraTypeString};
constexpr std::uint8_t kBoolOfTextLong[] = {kUvraTypeBool, kUvraTypeString, kUvraTypeLong};
constexpr std::uint8_t kBoolOfLong[] = {kUvraTypeBool, kUvraTypeLong};
constexpr std::uint8_t kNothingOfBool[] = {kUvraTypeNone, kUvraTypeBool};
constexpr std::uint8_t kBoolOfShort[] = {kUvraTypeBool, kUvraTypeShort};

// Each use builds one call table entry from a member's name: MAVO_TAG_GET(Mode, kShortValue)
// defines kMode, which calls MemberMode, and the PUT form defines kSetMode, which calls
// MemberSetMode with one value. The GET form also serves methods without arguments, such as
// Refresh.
#define MAVO_TAG_GET(name, types) constexpr UvraEntry k##name{Fn<C, &C::Member##name>, &kMin0, &kNone, types};
#define MAVO_TAG_PUT(name, types) \
  constexpr UvraEntry kSet##name{Fn<C, &C::MemberSet##name>, &kMin0, &automation::kOneValue, types};
MAVO_TAG_GET(Mode, kShortValue)
MAVO_TAG_PUT(Mode, kPutShort)
MAVO_TAG_GET(CurSel, kLongValue)
MAVO_TAG_PUT(CurSel, kPutLong)
MAVO_TAG_GET(ShowMode, kShortValue)
MAVO_TAG_PUT(ShowMode, kPutShort)
MAVO_TAG_GET(Formatting, kBoolValue)
MAVO_TAG_PUT(Formatting, kPutBool)
MAVO_TAG_GET(GetName, kTextValue)
MAVO_TAG_GET(GetKeyStroke, kTextValue)
MAVO_TAG_GET(ClearKeyStroke, kNothing)
MAVO_TAG_GET(Refresh, kNothing)
MAVO_TAG_GET(ForeColor, kLongValue)
MAVO_TAG_PUT(ForeColor, kPutLong)
MAVO_TAG_GET(BackColor, kLongValue)
MAVO_TAG_PUT(BackColor, kPutLong)
MAVO_TAG_GET(AboutBox, kNothing)
#undef MAVO_TAG_GET
#undef MAVO_TAG_PUT
constexpr UvraEntry kSetParser{Fn<C, &C::MemberSetParser>, &kMin1, &kOneArg, kBoolOfObject};
// Members with arguments are written out by hand, because the macros above fix the minimum
// argument count at 0.
constexpr UvraEntry kGetInsertText{Fn<C, &C::MemberGetInsertText>, &kMin1, &kOneArg, kTextOfText};
constexpr UvraEntry kGetInsertAttribute{Fn<C, &C::MemberGetInsertAttribute>, &kMin1, &kOneArg, kTextOfText};
constexpr UvraEntry kSetDSF{Fn<C, &C::MemberSetDSF>, &kMin1, &kOneArg, kBoolOfObject};
constexpr UvraEntry kSetEnableTags{Fn<C, &C::MemberSetEnableTags>, &kMin2, &kTwoArgs, kBoolOfTextLong};
constexpr UvraEntry kIsInsertable{Fn<C, &C::MemberIsInsertable>, &kMin1, &kOneArg, kBoolOfLong};
constexpr UvraEntry kDoDragDrop{Fn<C, &C::MemberDoDragDrop>, &kMin1, &kOneArg, kNothingOfBool};
constexpr UvraEntry kChangeInfo{Fn<C, &C::MemberChangeInfo>, &kMin1, &kOneArg, kBoolOfShort};
constexpr UvraEntry kItemData{Fn<C, &C::MemberItemData>, &kMin1, &kOneArg, kLongOfText};
// An indexed property put: the item's name comes first and the new value last, which is why
// MemberSetItemData takes argument 0 as the name and argument GetCount() - 1 as the value.
constexpr UvraEntry kSetItemData{Fn<C, &C::MemberSetItemData>, &kMin1, &kIndexedPut, kPutByText};

constexpr auto P = kUvraKindProperty;
constexpr auto M = kUvraKindMethod;
// _DovTagLS2 in its order (1 to 16), then the stock members.
constexpr MemberSpec kTagListMembers[] = {
    {u"Mode", &kMode, &kSetMode, P},
    {u"CurSel", &kCurSel, &kSetCurSel, P},
    {u"ShowMode", &kShowMode, &kSetShowMode, P},
    {u"Formatting", &kFormatting, &kSetFormatting, P},
    {u"SetParser", &kSetParser, nullptr, M},
    {u"GetName", &kGetName, nullptr, M},
    {u"GetInsertText", &kGetInsertText, nullptr, M},
    {u"GetInsertAttribute", &kGetInsertAttribute, nullptr, M},
    {u"SetDSF", &kSetDSF, nullptr, M},
    {u"GetKeyStroke", &kGetKeyStroke, nullptr, M},
    {u"SetEnableTags", &kSetEnableTags, nullptr, M},
    {u"IsInsertable", &kIsInsertable, nullptr, M},
    {u"DoDragDrop", &kDoDragDrop, nullptr, M},
    {u"ChangeInfo", &kChangeInfo, nullptr, M},
    {u"ClearKeyStroke", &kClearKeyStroke, nullptr, M},
    {u"ItemData", &kItemData, &kSetItemData, P},
    {u"Refresh", &kRefresh, nullptr, M},
    {u"ForeColor", &kForeColor, &kSetForeColor, P},
    {u"BackColor", &kBackColor, &kSetBackColor, P},
    {u"AboutBox", &kAboutBox, nullptr, M},
};
// {A0A0FF62-08BA-11D1-A162-00C04FDB64B2}
constexpr IID kTagListDispatchIid{0xA0A0FF62, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
using TagListClass = automation::MemberClass<kTagListMembers, kTagListDispatchIid>;

// Both classes are registered with the default window procedure. The real handlers are attached to
// each window after it has been created, since they need the control object.
constexpr char kTagListWindowClass[] = "MavoTagLSTagList";
constexpr char kPanesWindowClass[] = "MavoTagLSPanes";
// The element list keeps its rows in the names' order itself (the list
// box sorts only texts, and a row shows an alias); the others sort by text.
constexpr std::uint32_t kElementListStyle = WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
constexpr std::uint32_t kAttributeListStyle = WS_VISIBLE | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// Unlike the other two lists, this one starts without WS_VISIBLE. It covers the same area as the
// element list and appears when SetMode gets 3.
constexpr std::uint32_t kEntityListStyle = WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// An owner-drawn list's request as it comes back to the list.
constexpr std::uint32_t kReflectedDrawItem = 0x2000 + WM_DRAWITEM;
// Leaves room for the widest pictures: an attribute row has two of 10 pixels, at offsets 1 and 12,
// so the second ends just before offset 22.
constexpr std::int32_t kTextLeft = 23;
// The pictures are 10 pixels high. A row of this height or less shows its text without them.
constexpr std::int32_t kPictureRowHeight = 11;
// A COLORREF holds red in its lowest byte, then green, then blue.
constexpr COLORREF kPureRed = 0x000000FF;
// The three option buttons are 12 pixels wide at offsets 0, 13 and 26, so the label starts where a
// fourth would: 3 * 13 = 39. Adding a button means moving the label.
constexpr std::int32_t kLabelLeft = 39;
constexpr std::int32_t kStripHeight = 16;
constexpr std::int32_t kPanesTop = 17;
constexpr std::int32_t kSplitterWidth = 7;  // the bar and the pixel beside it
// DLGC_WANTARROWS (0x01) with DLGC_WANTCHARS (0x80). Without this answer a dialog would use the
// arrow keys to move between controls, and Navigate would not see them.
constexpr LRESULT kWantsArrowsAndChars = 0x81;
constexpr std::int32_t kTagListAboutBox = 1;
// The default kind of an attribute whose value must be given. FillAttributes marks such rows, and
// IsInsertable refuses an element while one of them has no value.
constexpr std::int16_t kRequiredDefault = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kDelete = 127;

// A new string of the parser's, taken and freed.
std::u16string Taken(char16_t* text) {
  // Takes over the string: it is copied and then freed here, so the caller must not touch the
  // pointer again. Null gives an empty text.
  if (!text) return {};
  std::u16string out(text);
  sgml::FreeWideString(text);
  return out;
}

// Folds a to z only. Other letters, accented ones for example, must match exactly wherever names
// are compared through this.
char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

bool StartsNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

// The quote that encloses a value: the apostrophe when its first quote
// character is a double quote, else the double quote.
char16_t QuoteFor(std::u16string_view value) {
  // Only the first quote character counts: it's goes between double quotes, while a "b" c goes
  // between apostrophes. A value without quotes gets double quotes.
  const std::size_t first = value.find_first_of(u"\"'");
  return first != std::u16string_view::npos && value[first] == u'"' ? u'\'' : u'"';
}

// GetKeyState sets the high bit of its 16-bit result while a key is down, which makes the value
// negative.
bool Held(int key) { return GetKeyState(key) < 0; }

std::int32_t Count(HWND list) { return static_cast<std::int32_t>(SendMessage(list, LB_GETCOUNT, 0, 0)); }
std::int32_t Selected(HWND list) { return static_cast<std::int32_t>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
// A row outside the list makes the message answer -1, which comes back as 0xFFFFFFFF with every
// flag bit set. Check the row first.
std::uint32_t DataOf(HWND list, std::int32_t row) {
  return static_cast<std::uint32_t>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}
// LB_GETTEXT is given the address of a std::u16string here, not a character buffer. A row of -1,
// meaning no selection, gives an empty text.
std::u16string TextOf(HWND list, std::int32_t row) {
  std::u16string text;
  if (row >= 0) static_cast<void>(SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text)));
  return text;
}
// In a sorted list the new row can land anywhere, so the data must go to the index the message
// returns. A negative answer means the row was not added, and no data is set.
std::int32_t AddRow(HWND list, const std::u16string& text, std::uint32_t data) {
  const auto at = static_cast<std::int32_t>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (at >= 0) static_cast<void>(SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data)));
  return at;
}

// The copy's data source: both renderings made before it goes to the clipboard.
// The clipboard may hold it after every control has gone, so it keeps the
// module loaded, whose code it runs, for as long as it lives.
class ReadyDataSource final : public DataSource {
 private:
  ModuleObjectToken module_{TagLSLifetime()};
};

// The data source of a drag: it renders the selected row when asked.
class TagDataSource final : public DataSource {
 public:
  // Announces two formats without making either; OnRenderData builds the one a drop target asks
  // for. The control is held by reference, so it must outlive this object.
  explicit TagDataSource(const CTagListCtrl& control) : control_(control) {
    DelayRenderData(CF_TEXT, TYMED_HGLOBAL);
    DelayRenderData(RegisterClipboardFormat(kSgmlItemFormat), TYMED_ISTORAGE);
  }

 protected:
  bool OnRenderData(const FormatEtc& format, StgMedium* medium) override {
    const std::u16string name = control_.SelectedName();
    // Modes 2 and 3 are the ones in which InsertText and MakeDragItem have something to produce.
    // In other modes the request is refused.
    if (name.empty() || (control_.Mode() != 2 && control_.Mode() != 3)) return false;
    if (format.format == CF_TEXT) {
      const std::u16string text = control_.InsertText(name);
      if (text.empty()) return false;
      const std::string ansi = UnicodeToAnsi(text);
      medium->tymed = TYMED_HGLOBAL;
      medium->global.assign(ansi.begin(), ansi.end());
      // CF_TEXT data ends with a zero byte, and the string's own terminator is not part of its
      // range.
      medium->global.push_back(0);
      return true;
    }
    std::shared_ptr<Storage> item = control_.MakeDragItem();
    if (!item) return false;
    medium->tymed = TYMED_ISTORAGE;
    medium->storage = std::move(item);
    return true;
  }

 private:
  const CTagListCtrl& control_;
};

}  // namespace

CTagListCtrl::CTagListCtrl() : CTagLSControl(&TagListClass::info) {}

CTagListCtrl::~CTagListCtrl() {
  // Done in this destructor because the window handlers capture this: messages sent while the
  // window goes down must still find the members alive.
  DestroyControlWindow();
}

HRESULT CTagListCtrl::QueryInterface(const IID& iid, void** out) { return ExternalQueryInterface(iid, out); }

HRESULT CTagListCtrl::ExternalQueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  // The cast yields the address of that base within the object, which may differ from the object's
  // own. The added reference belongs to the caller, who must release it.
  if (iid == sgml::ITagListAccess::kIid) {
    *out = static_cast<sgml::ITagListAccess*>(this);
    ExternalAddRef();
    return S_OK;
  }
  return CTagLSControl::ExternalQueryInterface(iid, out);
}

// List ids run from 1 to 3 while the array runs from 0 to 2. Any other id gives a null handle.
HWND CTagListCtrl::List(std::int32_t id) const { return id >= 1 && id <= 3 ? lists_[id - 1] : HWND{}; }

HWND CTagListCtrl::ActiveList() const { return mode_ == 3 ? lists_[kEntityList - 1] : lists_[kElementList - 1]; }

HRESULT CTagListCtrl::CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) {
  if (!out) return E_POINTER;
  // One control has one window at a time. A new one can be made after the old one is destroyed, as
  // WM_NCDESTROY clears window_.
  if (IsWindow(window_)) return E_FAIL;
  RegisterDialogControlClasses();
  static_cast<void>(RegisterWindowClass(kTagListWindowClass, &DefWindowProc));
  static_cast<void>(RegisterWindowClass(kPanesWindowClass, &DefWindowProc));
  CreateWindowParams params;
  params.className = kTagListWindowClass;
  params.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  params.rect = rect;
  params.parent = parent;
  params.id = id;
  window_ = CreateWindow(params);
  if (!window_) return E_FAIL;
  // Attached only after creation, so messages sent while the window is being created do not reach
  // Procedure, whose size handling uses label_ and panes_. For the same reason the children below
  // get explicit starting rectangles.
  static_cast<void>(SetWindowProc(window_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return Procedure(hwnd, m, w, l); }));
  values_ = std::make_unique<CTagValueHolder>();
  const std::int32_t width = rect.Width();
  const std::int32_t height = rect.Height();
  const auto child = [&](const char* cls, std::int32_t childId, std::uint32_t style, const WindowRect& r, std::u16string_view text,
                         HWND owner) {
    CreateWindowParams c;
    c.className = cls;
    c.style = WS_CHILD | style;
    c.rect = r;
    c.parent = owner;
    c.id = childId;
    c.title = text;
    return CreateWindow(c);
  };
  label_ = child(kStaticClass, kTagListLabel, WS_VISIBLE, {kLabelLeft, 0, width, kStripHeight}, u"", window_);
  panes_ = child(kPanesWindowClass, kTagListPanes, WS_VISIBLE, {0, kPanesTop, width, std::max(height, kPanesTop)}, u"lists", window_);
  static_cast<void>(SetWindowProc(panes_, [this](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) { return PanesProcedure(hwnd, m, w, l); }));
  const std::int32_t panesHeight = std::max(0, height - kPanesTop);
  // At a width of 200 the element list ends at 193, the splitter runs from 193 to 199, and the
  // attribute list starts at 200 with no width until the panes are laid out or the bar is moved.
  const std::int32_t listRight = std::max(0, width - kSplitterWidth);
  lists_[0] = child(kListBoxClass, kElementList, kElementListStyle, {0, 0, listRight, panesHeight}, u"", panes_);
  static_cast<void>(splitter_.Create(panes_, kPanesSplitter, {listRight, 0, std::max(0, width - 1), panesHeight}));
  lists_[1] = child(kListBoxClass, kAttributeList, kAttributeListStyle, {width, 0, width, panesHeight}, u"", panes_);
  lists_[2] = child(kListBoxClass, kEntityList, kEntityListStyle, {0, 0, listRight, panesHeight}, u"", panes_);
  splitter_.SetOwner(panes_, lists_[0], lists_[1]);
  for (std::int32_t kind = 1; kind <= 3; ++kind) {
    HWND list = lists_[kind - 1];
    if (!list) return E_FAIL;
    // Each list box gets ListProcedure in front of its own procedure. The old one is kept in the
    // matching slot, because ListProcedure hands on what it does not consume. kind is captured by
    // value, since the loop variable changes.
    listProcs_[kind - 1] = SetWindowProc(list, [this, kind](HWND hwnd, std::uint32_t m, WPARAM w, LPARAM l) {
      return ListProcedure(kind, hwnd, m, w, l);
    });
  }
  const std::int32_t buttons[] = {kAliasButton, kFilterButton, kFormattingButton};
  const char16_t* texts[] = {u"表示項目", u"表示モード", u"整形設定"};
  for (std::int32_t i = 0; i < 3; ++i) {
    // The buttons toggle by themselves (BS_AUTOCHECKBOX), so OptionChanged reads the new state
    // after the click and does not set it.
    static_cast<void>(child(kButtonClass, buttons[i], WS_VISIBLE | BS_AUTOCHECKBOX, {i * 13, 0, i * 13 + 12, kStripHeight}, texts[i],
                            window_));
  }
  *out = window_;
  return S_OK;
}

// ---- Filling --------------------------------------------------------------------------

bool CTagListCtrl::NameEnabled(std::u16string_view name) const {
  return std::any_of(enabledTags_.begin(), enabledTags_.end(), [name](const std::u16string& t) { return SameNoCase(t, name); });
}

// Packs what a row needs into 32 bits: the tag id in the upper half, then the name display flag, 1
// for a stand-alone element or 2 for one with content, and the enabled flag. Tag id 5 of a
// stand-alone element gives 0x00050001 plus flags. The alias flag is set only if the style really
// has an alias. Without a parser, or for a name it does not know, the answer is -1.
std::int32_t CTagListCtrl::RowData(const std::u16string& name) const {
  std::uint32_t shown = 0;
  if (nameDisplay_ == 1) shown = kRowByName;
  if (nameDisplay_ == 2) shown = style_ && style_->GetElementAlias(name.c_str()) ? kRowByAlias : kRowByName;
  SgmlTagInfo info{};
  if (!parser_ || parser_->GetTagInfo(name.c_str(), &info) != 0) return -1;
  const std::uint32_t empty = parser_->IsStandAloneTag(name.c_str()) ? 1 : 2;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(info.tagId) << 16) | shown | empty |
                                    (NameEnabled(name) ? kRowEnabled : 0));
}

void CTagListCtrl::FillElements() {
  HWND list = lists_[kElementList - 1];
  if (!parser_ || !list) return;
  // Hidden while it is filled, so the rows do not appear one by one.
  static_cast<void>(ShowWindow(list, SW_HIDE));
  static_cast<void>(SendMessage(list, LB_RESETCONTENT, 0, 0));
  HGLOBAL block = nullptr;
  const std::int32_t count = parser_->GetTagList(&block);
  const auto names = sgml::TakeBlockNames(block, count);
  if (!names) return;
  for (const std::u16string& name : *names) {
    const std::int32_t data = RowData(name);
    // Must come before the filter: -1 has every bit set, so it would pass as an enabled row.
    if (data == -1) continue;
    // Filter 1 shows each known element; any other value keeps just those named by SetEnableTags.
    if (listFilter_ == 1 || (static_cast<std::uint32_t>(data) & kRowEnabled)) AddElementRow(name, static_cast<std::uint32_t>(data));
  }
  // In mode 3 the entity list occupies this area, so the element list is filled but stays hidden.
  if (mode_ != 3) static_cast<void>(ShowWindow(list, SW_SHOW));
  static_cast<void>(InvalidateRect(list, nullptr, true));
}

void CTagListCtrl::FillEntities() {
  HWND list = lists_[kEntityList - 1];
  if (!parser_ || !list) return;
  static_cast<void>(SendMessage(list, LB_RESETCONTENT, 0, 0));
  HGLOBAL block = nullptr;
  const std::int32_t count = parser_->GetEntityList(&block);
  const auto names = sgml::TakeBlockNames(block, count);
  if (!names) return;
  for (const std::u16string& name : *names) {
    // The item data of an entity row is the parser's type number; DrawRow picks the picture from
    // its low byte.
    AddRow(list, name, static_cast<std::uint32_t>(parser_->GetEntityType(name.c_str())));
  }
}

void CTagListCtrl::FillLists() {
  FillElements();
  FillEntities();
}

// Rebuilds the attribute rows of one element. An empty list is what remains when there is no
// parser or the element has no attributes.
void CTagListCtrl::FillAttributes(const std::u16string& element) {
  HWND list = lists_[kAttributeList - 1];
  static_cast<void>(SendMessage(list, LB_RESETCONTENT, 0, 0));
  if (!parser_) return;
  const std::int32_t count = parser_->GetAttributeCount(element.c_str());
  SgmlTagInfo info{};
  const bool known = parser_->GetTagInfo(element.c_str(), &info) == 0;
  // The parser counts attributes from 1, so the loop includes count itself.
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::u16string attribute = Taken(parser_->GetAttributeName(element.c_str(), i));
    const std::int32_t kind = parser_->GetAttributeDefaultKind(element.c_str(), attribute.c_str());
    const std::int32_t declared = parser_->GetAttributeValueKind(element.c_str(), attribute.c_str());
    // Maps default kinds 0 to 6 to picture bits, with anything outside 1 to 6 treated as 0. Kinds
    // 5 and 6 are crossed (0x700, 0x600), and DefaultKindCell crosses them back; change both
    // together.
    static constexpr std::uint32_t kPictures[] = {0x100, 0x200, 0x300, 0x400, 0x500, 0x700, 0x600};
    // Three fields in one value: the value kind in the low byte, the picture bits in 0x0F00 and
    // the ink group in 0xF000. A required attribute (kind 3) with value kind 2 gives 0x0400 |
    // 0x0002 | 0x3000 = 0x3402.
    std::uint32_t data = kPictures[kind >= 1 && kind <= 6 ? kind : 0] | (declared >= 1 && declared <= 16 ? static_cast<std::uint32_t>(declared) : 0) |
                         (kind == kRequiredDefault ? 0x3000u : 0x2000u);
    if (known && values_) {
      const AttributeValue* v = values_->FindValue(info.tagId, parser_->FindAttribute(element.c_str(), attribute.c_str()));
      // A value that has been given replaces the ink group and leaves the other fields alone:
      // 0x3402 becomes 0x1402.
      if (v && v->specified) data = (data & ~0xF000u) | 0x1000u;
    }
    AddRow(list, attribute, data);
  }
  static_cast<void>(InvalidateRect(list, nullptr, true));
}

// Setting a list box's selection by message sends no change notification, so code that moves the
// selection calls this itself. In modes 1 and 2 the attribute rows follow the element; in mode 3
// just the event is fired.
void CTagListCtrl::AttributeRefresh() {
  if (mode_ == 1 || mode_ == 2) {
    const std::u16string name = ElementNameOfRow(Selected(lists_[kElementList - 1]));
    if (!name.empty()) {
      FillAttributes(name);
    } else {
      static_cast<void>(SendMessage(lists_[kAttributeList - 1], LB_RESETCONTENT, 0, 0));
    }
  }
  Fire(kTagEventSelChanged);
}

// Reads the tag id from the upper half of the row's data and asks the parser for the name, since
// the row's text may be an alias. No selection (-1), a row past the end, data of 0 or a missing
// parser all give an empty name, which callers take as nothing selected.
std::u16string CTagListCtrl::ElementNameOfRow(std::int32_t row) const {
  HWND list = lists_[kElementList - 1];
  if (row < 0 || row >= Count(list)) return {};
  const std::uint32_t data = DataOf(list, row);
  if (!data || !parser_) return {};
  return Taken(parser_->GetTagNameText(static_cast<std::int32_t>(data >> 16)));
}

// Mode 1 shows elements too but offers no name, so copying and dragging have nothing to work on
// there.
std::u16string CTagListCtrl::SelectedName() const {
  if (mode_ == 2) return ElementNameOfRow(Selected(lists_[kElementList - 1]));
  if (mode_ == 3) return TextOf(lists_[kEntityList - 1], Selected(lists_[kEntityList - 1]));
  return {};
}

// ---- Element order and row drawing ------------------------------------------------------

std::u16string CTagListCtrl::OrderKey(std::uint32_t data) const {
  if (!parser_) return {};
  std::u16string key = Taken(parser_->GetTagNameText(static_cast<std::int32_t>(data >> 16)));
  // With aliases shown, rows sort by the style's search text if it has one, otherwise by the
  // element name.
  if (nameDisplay_ == 2 && style_ && !key.empty()) {
    if (const char16_t* search = style_->GetElementSearch(key.c_str())) key = search;
  }
  // Folded so that the comparison in ElementPlace ignores ASCII case.
  for (char16_t& c : key) c = AsciiUpper(c);
  return key;
}

// After the rows that sort before or with it; a missing name sorts with
// every row, as does any row by a name display other than 1 and 2.
std::int32_t CTagListCtrl::ElementPlace(std::uint32_t data) const {
  // A linear scan that asks for each row's key anew, as the list box holds just the shown text.
  // With rows A and C, a new B stops at C and gets place 1; a second A also gets place 1, after
  // the first.
  HWND list = lists_[kElementList - 1];
  const std::int32_t n = Count(list);
  if (nameDisplay_ != 1 && nameDisplay_ != 2) return n;
  const std::u16string key = OrderKey(data);
  if (key.empty()) return n;
  std::int32_t at = 0;
  while (at < n) {
    const std::u16string other = OrderKey(DataOf(list, at));
    if (!other.empty() && other > key) break;
    ++at;
  }
  return at;
}

std::u16string CTagListCtrl::ShownText(const std::u16string& name) const {
  // An element without an alias falls back to its name, so a list can show both kinds side by
  // side.
  if (nameDisplay_ == 2 && style_) {
    if (const char16_t* alias = style_->GetElementAlias(name.c_str())) return alias;
  }
  return name;
}

void CTagListCtrl::AddElementRow(const std::u16string& name, std::uint32_t data) {
  HWND list = lists_[kElementList - 1];
  const std::u16string shown = ShownText(name);
  // LB_INSERTSTRING puts the row exactly where it is told and does not sort. A place equal to the
  // row count appends.
  const auto at = static_cast<std::int32_t>(
      SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(ElementPlace(data)), reinterpret_cast<LPARAM>(shown.c_str())));
  if (at >= 0) static_cast<void>(SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(data)));
}

bool CTagListCtrl::FocusInside() const {
  const HWND focus = GetFocus();
  // True for the control's window and for anything inside it, so a row keeps its focus look while
  // another child, such as an option button, has the focus.
  return focus && (focus == window_ || IsChild(window_, focus));
}

namespace {

// The picture of an attribute row's default kind, by its data's picture bits.
std::int32_t DefaultKindCell(std::uint32_t data) {
  // Undoes the picture table of FillAttributes and gives back the default kind, which is also the
  // cell number in the bitmap: 0x400 is kind 3 and cell 3.
  switch (data & 0x0F00) {
    case 0x200: return 1;
    case 0x300: return 2;
    case 0x400: return 3;
    case 0x500: return 4;
    case 0x700: return 5;
    case 0x600: return 6;
    default: return 0;
  }
}

}  // namespace

void CTagListCtrl::DrawRow(std::int32_t kind, const DrawItemInfo& info) {
  // An empty list box with the focus can ask for item -1 to be drawn; there is no row to draw
  // then.
  if (info.index < 0) return;
  HWND list = lists_[kind - 1];
  std::unique_ptr<DeviceContext> dc = DeviceContext::ForWindow(list);
  if (!dc) return;
  static_cast<void>(dc->SetBkMode(kBkTransparent));
  const WindowRect& r = info.rect;
  const auto data = static_cast<std::uint32_t>(info.data);
  const bool selected = (info.state & ODS_SELECTED) != 0;
  COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  if (kind == kAttributeList) {
    // An attribute row is highlighted only while the control has the focus. In the other two lists
    // the selected row stays highlighted and just loses its focus rectangle.
    const bool filled = selected && FocusInside();
    static_cast<void>(FillWindowRect(list, r, GetSysColor(filled ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
    if (filled) platform::DrawFocusRect(*dc, r);
    // The ink group from FillAttributes sets the text colour, and it stays in force on a
    // highlighted row.
    switch (data & 0xF000) {
      case kAttributeGrey: ink = GetSysColor(COLOR_GRAYTEXT); break;
      case kAttributeRed: ink = kPureRed; break;
      default: break;
    }
  } else if (selected) {
    static_cast<void>(FillWindowRect(list, r, GetSysColor(COLOR_HIGHLIGHT)));
    ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
    if (FocusInside()) platform::DrawFocusRect(*dc, r);
  } else {
    static_cast<void>(FillWindowRect(list, r, GetSysColor(COLOR_WINDOW)));
    // Greying applies to unselected element and entity rows of a disabled control.
    if (!IsWindowEnabled(window_)) ink = GetSysColor(COLOR_GRAYTEXT);
  }
  const std::int32_t height = r.Height();
  // Centres a 10 pixel picture: in a row 16 high it starts 8 - 5 = 3 pixels down and ends 3 pixels
  // above the bottom.
  const std::int32_t y = r.top + height / 2 - 5;
  if (height > kPictureRowHeight) {
    if (kind == kElementList) {
      // The low four bits hold 1 for a stand-alone element and 2 otherwise. In this bitmap the two
      // source positions of a picture lie side by side, 20 pixels apart; in the bitmaps below one
      // lies 10 pixels under the other.
      const bool empty = (data & 0x0F) == 1;
      static_cast<void>(PutMaskedPicture(*dc, kPictureBitmap, empty ? 0 : 40, 0, empty ? 20 : 60, 0, 20, 10, r.left + 1, y));
    } else if (kind == kAttributeList) {
      const std::int32_t fallback = DefaultKindCell(data) * 10;
      const std::int32_t declared = static_cast<std::int32_t>(data & 0xFF) * 10;
      static_cast<void>(PutMaskedPicture(*dc, kDefaultKindBitmap, fallback, 0, fallback, 10, 10, 10, r.left + 1, y));
      static_cast<void>(PutMaskedPicture(*dc, kDeclaredKindBitmap, declared, 0, declared, 10, 10, 10, r.left + 12, y));
    } else if ((data & 0xFF) >= 1 && (data & 0xFF) <= 10) {
      // Types count from 1 and cells from 0, each 20 pixels wide: type 3 starts at 40. Types
      // outside 1 to 10 get no picture.
      const std::int32_t cell = static_cast<std::int32_t>((data & 0xFF) - 1) * 20;
      static_cast<void>(PutMaskedPicture(*dc, kEntityTypeBitmap, cell, 0, cell, 10, 20, 10, r.left + 1, y));
    }
  }
  // Worked out from the current name display instead of read from the row, so a repaint is enough
  // to switch between names and aliases.
  const std::u16string text = kind == kElementList ? ShownText(ElementNameOfRow(info.index)) : TextOf(list, info.index);
  // an enabled element is drawn twice, a pixel apart: bold
  if (kind == kElementList && (data & kRowEnabled)) {
    static_cast<void>(DrawTextLine(*dc, platform::DialogTextFont(), r.left + kTextLeft + 1, r.top, text, ink, r));
  }
  static_cast<void>(DrawTextLine(*dc, platform::DialogTextFont(), r.left + kTextLeft, r.top, text, ink, r));
}

// ---- Menus and their commands ----------------------------------------------------------

void CTagListCtrl::ShowMenu(std::int32_t kind, HWND list, LPARAM point) {
  // The answer holds the nearest row in its low word and a nonzero high word when the point is
  // outside the list.
  const auto answer = SendMessage(list, LB_ITEMFROMPOINT, 0, point);
  if (answer >> 16) return;
  const auto row = static_cast<std::int32_t>(answer & 0xFFFF);
  // The menu's commands act on the selection, so the row under the pointer must be selected first,
  // and the attribute list must follow it.
  if (row != Selected(list)) {
    static_cast<void>(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
    AttributeRefresh();
  }
  std::vector<PopupMenuItem> items{{kCommandCopy, u"ｺﾋﾟｰ(&C)"}, {0, u"", true}};
  if (kind == kElementList) {
    const std::u16string element = ElementNameOfRow(row);
    const bool attributes = parser_ && parser_->GetAttributeCount(element.c_str()) >= 1;
    items.push_back({kCommandAttributes, u"属性の設定(&S)...", false, !attributes});
    items.push_back({kCommandInformation, u"要素情報(&P)..."});
  } else {
    items.push_back({kCommandInformation, u"実体文(&P)..."});
  }
  WindowPoint at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  static_cast<void>(ClientToScreen(list, at));
  // The list is the menu's owner, so the chosen command arrives at ListProcedure as WM_COMMAND,
  // which passes it to ListCommand.
  static_cast<void>(TrackPopupMenu(items, at, list));
}

void CTagListCtrl::EditAttributes(std::int32_t row) {
  const std::u16string element = ElementNameOfRow(Selected(lists_[kElementList - 1]));
  if (!parser_ || element.empty()) return;
  // The dialog works on the control's own value holder, so after OK the attribute rows must be
  // rebuilt to show which values are now given. row is handed on to the dialog.
  CAttrSetDlg dialog(*parser_, values_.get(), element, row);
  if (dialog.DoModal(window_) == IDOK) AttributeRefresh();
}

void CTagListCtrl::ShowEntity(const std::u16string& name) {
  if (!parser_ || name.empty()) return;
  std::int32_t type = 0;
  HGLOBAL text = nullptr;
  HGLOBAL extra = nullptr;
  if (parser_->GetGeneralEntity(name.c_str(), &type, &text, &extra) == 0 && text) {
    // Bits 0x0F00 of the type choose the dialog: 0x0100 shows the entity's text, 0x0200 and 0x0300
    // show an external entity with its identifier and notation. Other values show nothing.
    const auto word = static_cast<std::uint32_t>(type);
    const std::u16string body(GlobalTextOf(text));
    if ((word & 0x0F00) == 0x0100) {
      EntityTextDialog dialog(name, word, body);
      static_cast<void>(dialog.DoModal(window_));
    } else if ((word & 0x0F00) == 0x0200 || (word & 0x0F00) == 0x0300) {
      std::u16string dtd;
      HGLOBAL path = nullptr;
      if (parser_->GetDTDPath(&path) == 0 && path) dtd = GlobalTextOf(path);
      GlobalFree(path);
      // as the SGML dialogs read the parser's two texts of the entity
      const sgml::ExternalEntityTexts texts = sgml::ExternalTextsOf(word, body, extra ? GlobalTextOf(extra) : std::u16string_view());
      CExternalEntityDlg dialog(name, word, texts.identifier, texts.notation, dtd);
      static_cast<void>(dialog.DoModal(window_));
    }
  }
  // Freed last because the dialogs may still read text that lies in these blocks. A handle that
  // was never filled is null, which GlobalFree ignores.
  GlobalFree(text);
  GlobalFree(extra);
}

void CTagListCtrl::ListCommand(std::int32_t kind, std::int32_t command) {
  if (command == kCommandCopy) return static_cast<void>(Copy());
  if (command == kCommandInformation && kind == kElementList) {
    // The information dialog takes the parser by reference, so there must be one; the style is
    // passed as a pointer.
    if (!parser_) return;
    CElementInfoDlg dialog(*parser_, style_, ElementNameOfRow(Selected(lists_[kElementList - 1])));
    return static_cast<void>(dialog.DoModal(window_));
  }
  if (command == kCommandInformation && kind == kEntityList) {
    return ShowEntity(TextOf(lists_[kEntityList - 1], Selected(lists_[kEntityList - 1])));
  }
  if (command == kCommandAttributes) {
    const std::u16string element = ElementNameOfRow(Selected(lists_[kElementList - 1]));
    // Tested again here although the menu greys the command out for an element without attributes.
    if (parser_ && parser_->GetAttributeCount(element.c_str()) > 0) EditAttributes(0);
    AttributeRefresh();
  }
}

// ---- Texts ----------------------------------------------------------------------------

std::u16string CTagListCtrl::InsertAttribute(const std::u16string& element) const {
  SgmlTagInfo info{};
  if (!parser_ || !values_ || parser_->GetTagInfo(element.c_str(), &info) != 0) return {};
  std::u16string text;
  // Lists just the values marked as given, in the holder's order and parted by blanks, for example
  // ALIGN="left" ID="a". An element the parser does not know gives an empty text.
  for (std::int32_t i = 0; i < values_->GetValueCount(info.tagId); ++i) {
    const AttributeValue* v = values_->GetValueAt(info.tagId, i);
    if (!v || !v->specified) continue;
    if (!text.empty()) text += u' ';
    const char16_t quote = QuoteFor(v->value);
    text += Taken(parser_->GetAttributeName(element.c_str(), v->attribute)) + u'=' + quote + v->value + quote;
  }
  return text;
}

// A value holding a double quote before any apostrophe goes between
// apostrophes, as the attribute text writes it: in double quotes it would
// end the value early and break the tag.
std::u16string CTagListCtrl::InsertText(const std::u16string& name) const {
  // What gets inserted depends on the mode: an entity amp becomes &amp;, an element P with one
  // given attribute becomes <P ALIGN="left"></P>. Other modes give an empty text, on which Copy
  // and the drag's text format give up.
  if (mode_ == 3) return u"&" + name + u";";
  if (mode_ != 2 || !parser_) return {};
  SgmlTagInfo info{};
  if (parser_->GetTagInfo(name.c_str(), &info) != 0) return {};
  std::u16string text = u"<" + name;
  for (std::int32_t i = 0; values_ && i < values_->GetValueCount(info.tagId); ++i) {
    const AttributeValue* v = values_->GetValueAt(info.tagId, i);
    if (!v || !v->specified) continue;
    text += u' ' + Taken(parser_->GetAttributeName(name.c_str(), v->attribute));
    // A given but empty value leaves the attribute's name standing alone here, while
    // InsertAttribute writes it with an empty pair of quotes.
    if (v->value.empty()) continue;
    const char16_t quote = QuoteFor(v->value);
    text += u'=';
    text += quote;
    text += v->value;
    text += quote;
  }
  text += u'>';
  // A stand-alone element has no content, so it gets no end tag.
  if (!parser_->IsStandAloneTag(name.c_str())) text += u"</" + name + u">";
  return text;
}

std::optional<std::u16string> CTagListCtrl::DragItemText(const std::u16string& name) const {
  if (name.empty()) return std::nullopt;
  if (mode_ == 3) return name;
  if (mode_ != 2 || !parser_) return std::nullopt;
  SgmlTagInfo info{};
  if (parser_->GetTagInfo(name.c_str(), &info) != 0) return std::nullopt;
  std::u16string text = name;
  // The zero unit parts the element's name from its attribute text and is written even when no
  // attribute follows. A plain string append would drop it, hence push_back.
  text.push_back(u'\0');
  return text + InsertAttribute(name);
}

// Writes the selected item into a temporary compound file with two streams, one for the text and
// one for the kind of item. The file deletes itself when the last holder lets the storage go. Any
// failure gives null, so a half-written item is never handed out.
std::shared_ptr<Storage> CTagListCtrl::MakeDragItem() const {
  const std::optional<std::u16string> text = DragItemText(SelectedName());
  if (!text) return nullptr;
  std::shared_ptr<Storage> item;
  if (Failed(CreateTemporaryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, &item)) ||
      !item) {
    return nullptr;
  }
  std::shared_ptr<Stream> itemStream;
  std::shared_ptr<Stream> kindStream;
  const std::uint32_t streamMode = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
  if (Failed(item->CreateStream(kItemStream, streamMode, &itemStream)) || Failed(item->CreateStream(kKindStream, streamMode, &kindStream))) {
    return nullptr;
  }
  // the units as they are, little-endian: an entity's name has no terminator
  std::vector<std::uint8_t> bytes;
  // Each unit goes out low byte first: P (0x0050) becomes the bytes 50 00. The stream carries no
  // length or terminator of its own, so its size marks the end.
  for (const char16_t u : *text) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  std::uint8_t kind[4];
  PutLe32(kind, static_cast<std::uint32_t>(mode_ == 2 ? kItemElement : kItemEntity));
  // The order matters: each stream is written, cut to its exact size and committed, and the
  // storage is committed last, once both streams are complete.
  if ((!bytes.empty() && Failed(itemStream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())))) ||
      Failed(itemStream->SetSize(bytes.size())) || Failed(itemStream->Commit()) || Failed(kindStream->Write(kind, sizeof kind)) ||
      Failed(kindStream->SetSize(sizeof kind)) || Failed(kindStream->Commit()) || Failed(item->Commit())) {
    return nullptr;
  }
  return item;
}

// Puts the selected item on the clipboard as plain text and as an item storage. Both are made
// before the clipboard is touched, so a failure in either leaves its contents as they were.
bool CTagListCtrl::Copy() {
  if (mode_ != 2 && mode_ != 3) return false;
  const std::u16string name = SelectedName();
  if (name.empty()) return false;
  const std::u16string text = InsertText(name);
  std::shared_ptr<Storage> item = MakeDragItem();
  if (text.empty() || !item) return false;
  ComPtr<ReadyDataSource> source;
  source.Attach(new ReadyDataSource());
  StgMedium plain;
  plain.tymed = TYMED_HGLOBAL;
  const std::string ansi = UnicodeToAnsi(text);
  plain.global.assign(ansi.begin(), ansi.end());
  plain.global.push_back(0);
  source->CacheData(CF_TEXT, std::move(plain));
  StgMedium stored;
  stored.tymed = TYMED_ISTORAGE;
  stored.storage = std::move(item);
  source->CacheData(RegisterClipboardFormat(kSgmlItemFormat), std::move(stored));
  return Succeeded(OleSetClipboard(source.Get()));
}

// ---- Enabled tags, insertability ---------------------------------------------------------

bool CTagListCtrl::IsInsertable(std::int32_t row) const {
  HWND list = lists_[kElementList - 1];
  // A row of -1 stands for the current selection; with nothing selected it is still -1 and the
  // next test answers false.
  if (row == -1) row = Selected(list);
  if (!parser_ || row < 0 || row >= Count(list)) return false;
  const std::u16string element = ElementNameOfRow(row);
  SgmlTagInfo info{};
  const bool known = parser_->GetTagInfo(element.c_str(), &info) == 0;
  const std::int32_t count = parser_->GetAttributeCount(element.c_str());
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::u16string attribute = Taken(parser_->GetAttributeName(element.c_str(), i));
    // Only required attributes can block an insertion, so an element without any is insertable at
    // once. If the value holder is missing, a single required attribute is enough to refuse.
    if (parser_->GetAttributeDefaultKind(element.c_str(), attribute.c_str()) != kRequiredDefault) continue;
    const AttributeValue* v = known && values_ ? values_->FindValue(info.tagId, parser_->FindAttribute(element.c_str(), attribute.c_str()))
                                               : nullptr;
    if (!v || !v->specified) return false;
  }
  return true;
}

bool CTagListCtrl::SetEnableTags(std::u16string_view text, std::int32_t count) {
  std::vector<std::u16string> names;
  if (!text.empty()) {
    // the first count - 1 blanks end the names
    std::size_t start = 0;
    // With "P B I" and a count of 3 this gives P, B and I. With a count of 2 it gives P and "B I",
    // because the last name takes the rest of the text.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
      const std::size_t blank = text.find(u' ', start);
      if (blank == std::u16string_view::npos) break;
      names.emplace_back(text.substr(start, blank - start));
      start = blank + 1;
    }
    names.emplace_back(text.substr(start));
    if (count >= 0 && names.size() > static_cast<std::size_t>(std::max(count, 1))) names.resize(static_cast<std::size_t>(count));
  }
  // The same names in the same order, ignoring ASCII case, change nothing: the selection stays and
  // no event fires. Another order counts as a change.
  if (!enabledTags_.empty() && names.size() == enabledTags_.size() &&
      std::equal(names.begin(), names.end(), enabledTags_.begin(), [](const auto& a, const auto& b) { return SameNoCase(a, b); })) {
    return true;
  }
  HWND elements = lists_[kElementList - 1];
  if (mode_ == 1 || mode_ == 2) {
    for (std::int32_t row = 0; row < Count(elements); ++row) {
      // Takes the enabled flag off the rows that had it under the old names; the rest of the data,
      // tag id included, must survive.
      static_cast<void>(SendMessage(elements, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(DataOf(elements, row) & ~kRowEnabled)));
    }
  }
  // Must precede the refill below, since RowData looks names up in enabledTags_ to set the enabled
  // flag.
  enabledTags_ = std::move(names);
  if (text.empty()) {
    // Without enabled names, a list that shows just those has nothing left, and no element remains
    // to list attributes for.
    if (listFilter_ == 2) {
      static_cast<void>(SendMessage(elements, LB_RESETCONTENT, 0, 0));
      static_cast<void>(SendMessage(lists_[kAttributeList - 1], LB_RESETCONTENT, 0, 0));
    } else {
      static_cast<void>(InvalidateRect(elements, nullptr, true));
    }
    return true;
  }
  // When each element is shown, the rows stay and only their flag changes. Otherwise the list is
  // rebuilt from the enabled names, and the selection goes to the first row.
  if (listFilter_ == 1) {
    static_cast<void>(ShowWindow(elements, SW_HIDE));
    for (const std::u16string& name : enabledTags_) {
      // the row by its element's name, whatever it shows
      for (std::int32_t row = 0; row < Count(elements); ++row) {
        if (!SameNoCase(ElementNameOfRow(row), name)) continue;
        static_cast<void>(SendMessage(elements, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(DataOf(elements, row) | kRowEnabled)));
        break;
      }
    }
    if (mode_ != 3) static_cast<void>(ShowWindow(elements, SW_SHOW));
  } else {
    static_cast<void>(SendMessage(elements, LB_RESETCONTENT, 0, 0));
    for (const std::u16string& name : enabledTags_) {
      const std::int32_t data = RowData(name);
      if (data != -1 && (static_cast<std::uint32_t>(data) & kRowEnabled)) AddElementRow(name, static_cast<std::uint32_t>(data));
    }
    static_cast<void>(SendMessage(elements, LB_SETCURSEL, 0, 0));
  }
  AttributeRefresh();
  return true;
}

// ---- Key strokes and search -------------------------------------------------------------

void CTagListCtrl::ShowStrokes() {
  const std::u16string shown = strokes_.empty() ? std::u16string() : u" " + strokes_;
  static_cast<void>(SetWindowText(label_, shown));
}

// The text that typed keys are matched against: the style's search text if the element has one,
// else its name, cut to 255 characters.
std::u16string CTagListCtrl::SearchText(std::int32_t row) const {
  const std::u16string name = ElementNameOfRow(row);
  if (style_) {
    if (const char16_t* search = style_->GetElementSearch(name.c_str())) return std::u16string(search).substr(0, 255);
  }
  return name.substr(0, 255);
}

std::int32_t CTagListCtrl::ExactSearch(std::int32_t start, std::u16string_view text) const {
  if (mode_ == 3) {
    // The list box searches the entity rows itself. It starts after the given row and wraps round,
    // so the start row is looked at last.
    const std::u16string t(text);
    return static_cast<std::int32_t>(SendMessage(lists_[kEntityList - 1], LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(t.c_str())));
  }
  const std::int32_t n = Count(lists_[kElementList - 1]);
  if (n <= 0) return -1;
  // Element rows may show aliases, so they are searched here by their search text. The start row
  // comes first, then the search wraps: 5 rows from row 3 go 3, 4, 0, 1, 2. A start outside the
  // list becomes the last row, so with nothing selected it goes to the last row and then to row 0.
  if (start < 0 || start >= n) start = n - 1;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t row = (start + i) % n;
    if (SameNoCase(SearchText(row), text)) return row;
  }
  return -1;
}

std::int32_t CTagListCtrl::PrefixSearch(std::int32_t start, std::u16string_view text) const {
  if (mode_ == 3) {
    const std::u16string t(text);
    return static_cast<std::int32_t>(SendMessage(lists_[kEntityList - 1], LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(t.c_str())));
  }
  const std::int32_t n = Count(lists_[kElementList - 1]);
  if (n <= 0) return -1;
  // The same walk as in ExactSearch. KeyStroke passes the selection plus one, which can lie just
  // past the last row and is brought back here.
  if (start < 0 || start >= n) start = n - 1;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t row = (start + i) % n;
    if (StartsNoCase(SearchText(row), text)) return row;
  }
  return -1;
}

void CTagListCtrl::SelectActive(std::int32_t row) {
  HWND list = ActiveList();
  // A row already selected is left alone, which keeps the selection event from firing without a
  // change.
  if (row < 0 || row == Selected(list)) return;
  static_cast<void>(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
  AttributeRefresh();
}

// Keeps the typed search text and moves the selection to match it. A character of 0 is the call to
// empty the text, used by Navigate and by the ClearKeyStroke member.
void CTagListCtrl::KeyStroke(char16_t ch) {
  if (ch == 0) {
    strokes_.clear();
    ShowStrokes();
    return Fire(kTagEventKeyStrokeChanged);
  }
  const bool control = Held(VK_CONTROL);
  if (ch == kBackspace) {
    if (!strokes_.empty()) {
      // Backspace takes off one character; with Ctrl or Shift held it empties the text.
      if (control || Held(VK_SHIFT)) {
        strokes_.clear();
      } else {
        strokes_.pop_back();
      }
    }
  } else if (control) {
    // Ctrl with Backspace arrives as character 127, so this also empties the text. Other control
    // combinations are ignored and fire no event.
    if (ch != kDelete) return;
    strokes_.clear();
  } else {
    // Accepts printable ASCII without the blank.
    if (ch < 33 || ch > 126) return;
    strokes_.push_back(AsciiUpper(ch));
  }
  if (!strokes_.empty()) {
    const std::int32_t selected = Selected(ActiveList());
    // An exact match wins over a longer name that comes earlier. The prefix search starts at the
    // selected element, so the selection stays put as long as it still matches.
    std::int32_t found = ExactSearch(selected, strokes_);
    if (found < 0) found = PrefixSearch(selected, strokes_);
    std::u16string shorter = strokes_;
    // With no match, characters are dropped from the end of a copy: TAX finds nothing, so TA is
    // tried from the next row and may reach TABLE. strokes_ keeps the full text. The copy is never
    // emptied, since an empty prefix would match any row.
    while (found < 0 && shorter.size() >= 2) {
      shorter.pop_back();
      found = PrefixSearch(selected + 1, shorter);
    }
    if (found >= 0 && found != selected) SelectActive(found);
  }
  ShowStrokes();
  Fire(kTagEventKeyStrokeChanged);
}

// Page Up, Page Down, End, Home, Up and Down move the active list's
// selection and empty the key strokes.
bool CTagListCtrl::Navigate(WPARAM key) {
  if (key != VK_PRIOR && key != VK_NEXT && key != VK_END && key != VK_HOME && key != VK_UP && key != VK_DOWN) return false;
  HWND list = ActiveList();
  const std::int32_t count = Count(list);
  const std::int32_t selection = Selected(list);
  const auto height = static_cast<std::int32_t>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
  WindowRect client;
  static_cast<void>(GetClientRect(list, client));
  // A page is the number of whole rows in view: a client 100 high with rows of 16 gives 6. It is
  // at least 1, so the page keys still move in a very low list.
  const std::int32_t page = height > 0 ? std::max(1, client.Height() / height) : 1;
  std::int32_t to = -1;
  bool top = false;
  // The page keys also scroll the new row to the top. With nothing selected, Page Up goes to row
  // 0.
  if (key == VK_PRIOR) to = std::max(selection - page, 0), top = true;
  if (key == VK_NEXT) to = std::min(selection + page, count - 1), top = true;
  if (key == VK_END) to = count - 1;
  if (key == VK_HOME) to = 0;
  if (key == VK_UP && selection > 0) to = selection - 1;
  if (key == VK_DOWN && selection < count - 1) to = selection + 1;
  // to is still -1 when Up is pressed on the first row or Down on the last, and Page Down and End
  // make it -1 in an empty list; the selection then stays as it is.
  if (count > 0 && to >= 0) {
    SelectActive(to);
    if (top) static_cast<void>(SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(to), 0));
  }
  // Runs even if the selection did not move, so a navigation key always starts a new search text
  // and fires its event.
  KeyStroke(0);
  return true;
}

void CTagListCtrl::OptionChanged(std::int32_t button) {
  const bool pressed = SendMessage(GetDlgItem(window_, button), BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (button == kFormattingButton) {
    // The button has the opposite sense: pressed means formatting is off. MemberSetFormatting sets
    // the check mark by the same rule.
    formatting_ = !pressed;
    return;
  }
  if (button == kFilterButton) listFilter_ = pressed ? 2 : 1;
  if (button == kAliasButton) nameDisplay_ = pressed ? 2 : 1;
  // Filter and name display change which rows exist and how they sort, so the list is rebuilt. The
  // old row numbers mean nothing then, hence the first row is selected.
  FillElements();
  static_cast<void>(SendMessage(lists_[kElementList - 1], LB_SETCURSEL, 0, 0));
  AttributeRefresh();
}

void CTagListCtrl::StartDrag(std::int32_t kind, LPARAM point) {
  HWND list = lists_[kind - 1];
  const auto answer = SendMessage(list, LB_ITEMFROMPOINT, 0, point);
  const auto row = static_cast<std::int32_t>(answer & 0xFFFF);
  // The data source renders the selected row, so the row under the pointer is selected before the
  // drag starts.
  if (!(answer >> 16) && row != Selected(list)) {
    static_cast<void>(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
    AttributeRefresh();
  }
  // a required attribute without its value: no drag, not even a click
  if (kind == kElementList && !IsInsertable(-1)) return;
  ComPtr<TagDataSource> source;
  source.Attach(new TagDataSource(*this));
  std::uint32_t effect = DROPEFFECT_NONE;
  static_cast<void>(DoDragDrop(source.Get(), DROPEFFECT_COPY, &effect));
  // If nothing was dropped, the list may still hold the mouse capture and would keep receiving
  // mouse messages meant for other windows.
  if (effect == DROPEFFECT_NONE && GetCapture() == list) static_cast<void>(ReleaseCapture());
  static_cast<void>(SetFocus(list));
}

// ---- Windows --------------------------------------------------------------------------

LRESULT CTagListCtrl::ListProcedure(std::int32_t kind, HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  const WindowProc& own = listProcs_[kind - 1];
  // Calls the list box's own procedure, or the default one if none was stored. Cases that return
  // without it hide the message from the list box.
  const auto base = [&] { return own ? own(hwnd, message, w, l) : DefWindowProc(hwnd, message, w, l); };
  if (message == WM_KEYUP && (w == 'C') && Held(VK_CONTROL)) {
    static_cast<void>(Copy());
    return base();
  }
  // A list box's parent gets the drawing request; here it comes back to the list that needs the
  // row. The answer 1 says it has been drawn.
  if (message == kReflectedDrawItem) {
    if (l) DrawRow(kind, *reinterpret_cast<const DrawItemInfo*>(l));
    return 1;
  }
  // A zero l marks a command from a menu; one from a control carries its window handle there.
  if (message == WM_COMMAND && l == 0) {
    ListCommand(kind, LOWORD(w));
    return base();
  }
  if (kind == kAttributeList) {
    // While dragging is enabled, a click does not select an attribute row; a double click still
    // opens the dialog.
    if (message == WM_LBUTTONDOWN && dragEnabled_) return 0;
    if (message == WM_LBUTTONDBLCLK) {
      const auto answer = SendMessage(hwnd, LB_ITEMFROMPOINT, 0, l);
      // Attributes belong to an element, so one must be selected before the dialog can open on the
      // clicked row.
      if (!(answer >> 16) && Selected(lists_[kElementList - 1]) >= 0) EditAttributes(static_cast<std::int32_t>(answer & 0xFFFF));
      return 0;
    }
    return base();
  }
  switch (message) {
    case WM_RBUTTONUP:
      ShowMenu(kind, hwnd, l);
      return base();
    case WM_KEYDOWN:
      if (Navigate(w)) return 0;
      return base();
    case WM_CHAR:
      KeyStroke(static_cast<char16_t>(w));
      // The list box must not see the character, as it would run its own search by shown text and
      // move the selection again.
      return 0;
    case WM_LBUTTONDOWN:
      // Without dragging, the list box selects the row itself and tells its parent, where
      // PanesProcedure runs AttributeRefresh. With dragging it never sees the press, so StartDrag
      // does the selecting.
      if (!dragEnabled_) return base();
      StartDrag(kind, l);
      return 0;
    case WM_LBUTTONDBLCLK: {
      const auto answer = SendMessage(hwnd, LB_ITEMFROMPOINT, 0, l);
      if (!(answer >> 16)) Fire(kTagEventDblClick);
      return 0;
    }
    case WM_GETDLGCODE: return kWantsArrowsAndChars;
    default: return base();
  }
}

LRESULT CTagListCtrl::PanesProcedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  // A change in the attribute list is left out: refreshing would rebuild that very list and lose
  // the row just selected.
  if (message == WM_COMMAND && HIWORD(w) == LBN_SELCHANGE && LOWORD(w) != kAttributeList) {
    AttributeRefresh();
    return 0;
  }
  if (message == WM_SIZE) {
    LayOutPanes();
    return 0;
  }
  if (message == WM_PRINT) return 0;  // the container does not print itself
  return DefWindowProc(hwnd, message, w, l);
}

// The element list keeps its width (as the splitter left it) within the
// client, the bar beside it, the attribute list the rest; the entity list
// fills the client.
void CTagListCtrl::LayOutPanes() {
  if (mode_ != 2 && mode_ != 3) return;
  WindowRect client;
  if (!GetClientRect(panes_, client)) return;
  WindowRect list;
  static_cast<void>(GetWindowRect(lists_[kElementList - 1], list));
  WindowPoint origin{list.left, list.top};
  // GetWindowRect answers in screen coordinates, while MoveWindow wants those of the parent.
  static_cast<void>(ScreenToClient(panes_, origin));
  // The right edge is the list's current one, held back so that the splitter bar still fits in the
  // client. A list narrowed by a small window keeps the smaller width when the window grows again,
  // because its width is read from the window itself.
  const std::int32_t right = std::clamp(origin.x + list.Width(), 0, std::max(0, client.right - kSplitterBarWidth));
  const std::int32_t left = std::min(origin.x, right);
  const std::int32_t height = client.Height();
  static_cast<void>(MoveWindow(lists_[kElementList - 1], left, origin.y, right - left, std::max(0, height - origin.y)));
  static_cast<void>(MoveWindow(splitter_.Window(), right, origin.y, kSplitterBarWidth, std::max(0, height - origin.y)));
  static_cast<void>(MoveWindow(lists_[kAttributeList - 1], right + kSplitterBarWidth, 0,
                               std::max(0, client.right - right - kSplitterBarWidth), height));
  static_cast<void>(MoveWindow(lists_[kEntityList - 1], 0, 0, client.Width(), height));
}

LRESULT CTagListCtrl::Procedure(HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
  switch (message) {
    // These cases let the control's own window, when it has the focus, act on the active list just
    // as the list itself would.
    case WM_GETDLGCODE: return kWantsArrowsAndChars;
    case WM_CHAR:
      KeyStroke(static_cast<char16_t>(w));
      return 0;
    case WM_KEYDOWN:
      static_cast<void>(Navigate(w));
      return 0;
    case WM_KEYUP:
      if (w == 'C' && Held(VK_CONTROL)) static_cast<void>(Copy());
      return 0;
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED) OptionChanged(LOWORD(w));
      return 0;
    case WM_SIZE: {
      const std::int32_t width = LOWORD(static_cast<std::uintptr_t>(l));
      const std::int32_t height = HIWORD(static_cast<std::uintptr_t>(l));
      static_cast<void>(MoveWindow(label_, kLabelLeft, 0, std::max(0, width - kLabelLeft), kStripHeight));
      // Resizing the container sends it WM_SIZE in turn, and LayOutPanes then places the lists.
      static_cast<void>(MoveWindow(panes_, 0, kPanesTop, width, std::max(0, height - kPanesTop)));
      return 0;
    }
    case WM_NCDESTROY: {
      // This is the last message a window gets. The default handling runs first, while the handle
      // is still valid; then the handles are cleared so that later member calls do not use dead
      // windows.
      const LRESULT r = DefWindowProc(hwnd, message, w, l);
      window_ = HWND{};
      for (HWND& list : lists_) list = HWND{};
      return r;
    }
    default: return DefWindowProc(hwnd, message, w, l);
  }
}

// ---- Access and members ---------------------------------------------------------------------

std::int32_t CTagListCtrl::SetParserAccess(ovmavo::ISGMLParserAccess* parser) {
  // Only the pointer is stored, so the caller must keep the parser alive while the control uses
  // it.
  parser_ = parser;
  FillLists();
  // then the first rows selected, as the lists' drawing would refresh them
  for (std::int32_t kind : {kElementList, kEntityList}) {
    HWND list = lists_[kind - 1];
    // Selecting by message notifies no one, so the single AttributeRefresh below brings the
    // attribute list up to date and fires the event once for both lists.
    if (list && Count(list) > 0) static_cast<void>(SendMessage(list, LB_SETCURSEL, 0, 0));
  }
  AttributeRefresh();
  return 1;
}

std::int32_t CTagListCtrl::SetStyleAccess(ovmavo::ISGMLStyleAccess* style) {
  // Nothing is refilled here. Give the style before the parser if the first filling is to sort by
  // its search texts.
  style_ = style;
  return 1;
}

void CTagListCtrl::SetMode(std::int16_t mode) {
  // The mode is stored whatever its value, but only 2 and 3 rearrange the windows; for other
  // values the same lists stay in view.
  mode_ = mode;
  const bool elements = mode == 2;
  if (mode != 2 && mode != 3) return;
  for (std::int32_t id : {kAliasButton, kFilterButton, kFormattingButton}) static_cast<void>(ShowWindow(GetDlgItem(window_, id), elements ? SW_SHOW : SW_HIDE));
  static_cast<void>(ShowWindow(lists_[kElementList - 1], elements ? SW_SHOW : SW_HIDE));
  static_cast<void>(ShowWindow(lists_[kAttributeList - 1], elements ? SW_SHOW : SW_HIDE));
  static_cast<void>(ShowWindow(splitter_.Window(), elements ? SW_SHOW : SW_HIDE));
  // The entity list is shown exactly when the element list, attribute list and splitter are
  // hidden, as they share the container.
  static_cast<void>(ShowWindow(lists_[kEntityList - 1], elements ? SW_HIDE : SW_SHOW));
}

void C::MemberMode(MacroArgList&, MacroValue& r) { r.SetShort(mode_); }
// A property put carries its value as the last argument, so the setters read argument GetCount() -
// 1.
void C::MemberSetMode(MacroArgList& args, MacroValue&) { SetMode(static_cast<std::int16_t>(args.GetArg(args.GetCount() - 1)->ToLong())); }

void C::MemberCurSel(MacroArgList&, MacroValue& r) {
  // Answers -1 outside modes 1 to 3, the same number a list gives when no row is selected.
  r.SetLong(mode_ >= 1 && mode_ <= 3 ? Selected(ActiveList()) : -1);
}

void C::MemberSetCurSel(MacroArgList& args, MacroValue&) {
  HWND list = ActiveList();
  const std::int32_t row = args.GetArg(args.GetCount() - 1)->ToLong();
  const std::int32_t before = Selected(list);
  static_cast<void>(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
  // Refreshes when the selection has really moved, and also when the current row is set again,
  // which lets a macro force a refresh. A call that leaves the selection alone without having
  // asked for that row fires nothing.
  if (Selected(list) != before || row == before) AttributeRefresh();
}

void C::MemberShowMode(MacroArgList&, MacroValue& r) { r.SetShort(nameDisplay_); }
void C::MemberSetShowMode(MacroArgList& args, MacroValue&) { nameDisplay_ = static_cast<std::int16_t>(args.GetArg(args.GetCount() - 1)->ToLong()); }
void C::MemberFormatting(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(formatting_)); }
void C::MemberSetFormatting(MacroArgList& args, MacroValue&) {
  formatting_ = args.GetArg(args.GetCount() - 1)->ToLong() != 0;
  static_cast<void>(SendMessage(GetDlgItem(window_, kFormattingButton), BM_SETCHECK, formatting_ ? BST_UNCHECKED : BST_CHECKED, 0));
}

// An object that answers the parser access; kept without a reference.
void C::MemberSetParser(MacroArgList& args, MacroValue& r) {
  const MacroValue* given = args.GetArg(0);
  ovmavo::ISGMLParserAccess* parser = nullptr;
  // The query adds a reference, which is given back at once; whoever passed the object must keep
  // it alive. A value that is no object, or one that lacks this interface, leaves parser null, and
  // that null is then stored in place of the old parser.
  if (MacroTypeOf(given->tag) == kMacroObject && given->payload.object &&
      Succeeded(given->payload.object->QueryInterface(ovmavo::ISGMLParserAccess::kIid, reinterpret_cast<void**>(&parser))) && parser) {
    parser->Release();
  }
  static_cast<void>(r.SetBool(SetParserAccess(parser)));
}

// The style access has no interface id a macro value could be asked for:
// it comes through the host's access only, and a macro's call changes
// nothing.
void C::MemberSetDSF(MacroArgList&, MacroValue& r) { static_cast<void>(r.SetBool(0)); }

void C::MemberGetName(MacroArgList&, MacroValue& r) { SetResultText(r, SelectedName()); }
void C::MemberGetInsertText(MacroArgList& args, MacroValue& r) { SetResultText(r, InsertText(ArgText(args, 0))); }
void C::MemberGetInsertAttribute(MacroArgList& args, MacroValue& r) { SetResultText(r, InsertAttribute(ArgText(args, 0))); }
void C::MemberGetKeyStroke(MacroArgList&, MacroValue& r) { SetResultText(r, strokes_); }
void C::MemberSetEnableTags(MacroArgList& args, MacroValue& r) {
  static_cast<void>(r.SetBool(SetEnableTags(ArgText(args, 0), args.GetArg(1)->ToLong())));
}
void C::MemberIsInsertable(MacroArgList& args, MacroValue& r) { static_cast<void>(r.SetBool(IsInsertable(args.GetArg(0)->ToLong()))); }
// Starts no drag; it switches dragging by mouse on or off, and the list's button handling reads
// the switch.
void C::MemberDoDragDrop(MacroArgList& args, MacroValue&) { dragEnabled_ = args.GetArg(0)->ToLong() != 0; }

void C::MemberChangeInfo(MacroArgList& args, MacroValue& r) {
  // Only 3 has an effect, reloading the entity list. Other values answer true without doing
  // anything.
  if (args.GetArg(0)->ToLong() != 3) return static_cast<void>(r.SetBool(1));
  HGLOBAL block = nullptr;
  const std::int32_t count = parser_ ? parser_->GetEntityList(&block) : -1;
  if (!parser_) return static_cast<void>(r.SetBool(0));
  const auto names = sgml::TakeBlockNames(block, count);
  // The new names are fetched before the list is emptied, so a failure answers false and leaves
  // the old rows in place.
  if (!names) return static_cast<void>(r.SetBool(0));
  HWND list = lists_[kEntityList - 1];
  static_cast<void>(SendMessage(list, LB_RESETCONTENT, 0, 0));
  for (const std::u16string& name : *names) AddRow(list, name, static_cast<std::uint32_t>(parser_->GetEntityType(name.c_str())));
  static_cast<void>(r.SetBool(1));
}

void C::MemberClearKeyStroke(MacroArgList&, MacroValue&) { KeyStroke(0); }

void C::MemberItemData(MacroArgList& args, MacroValue& r) {
  const std::u16string name = ArgText(args, 0);
  HWND list = ActiveList();
  for (std::int32_t row = 0; row < Count(list); ++row) {
    const std::u16string here = mode_ == 3 ? TextOf(list, row) : ElementNameOfRow(row);
    // Answers the first row whose name matches, ignoring ASCII case. For an element that is the
    // packed value from RowData, for an entity its type number.
    if (SameNoCase(here, name)) return r.SetLong(static_cast<std::int32_t>(DataOf(list, row)));
  }
  r.SetLong(-1);
}

// Replaces the row's whole data. An element row takes its name from the upper 16 bits and its
// picture and bold text from the lower ones, so a caller should read the value, change it and
// write it back. A name that is not found changes nothing.
void C::MemberSetItemData(MacroArgList& args, MacroValue&) {
  const std::u16string name = ArgText(args, 0);
  HWND list = ActiveList();
  for (std::int32_t row = 0; row < Count(list); ++row) {
    const std::u16string here = mode_ == 3 ? TextOf(list, row) : ElementNameOfRow(row);
    if (!SameNoCase(here, name)) continue;
    static_cast<void>(SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(args.GetArg(args.GetCount() - 1)->ToLong())));
    return;
  }
}

void C::MemberRefresh(MacroArgList&, MacroValue&) {
  // Asks for a repaint only; the rows are not read from the parser again.
  if (IsWindow(window_)) static_cast<void>(InvalidateRect(window_, nullptr, true));
}
void C::MemberForeColor(MacroArgList&, MacroValue& r) { r.SetLong(static_cast<std::int32_t>(foreColor_)); }
void C::MemberSetForeColor(MacroArgList& args, MacroValue&) { foreColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong()); }
void C::MemberBackColor(MacroArgList&, MacroValue& r) { r.SetLong(static_cast<std::int32_t>(backColor_)); }
void C::MemberSetBackColor(MacroArgList& args, MacroValue&) { backColor_ = static_cast<std::uint32_t>(args.GetArg(args.GetCount() - 1)->ToLong()); }

void C::MemberAboutBox(MacroArgList&, MacroValue&) {
  ShowAboutBox(kTagListAboutBox);
}

}  // namespace mavo::tagls
