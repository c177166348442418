/*
 * Edits one field node: SetNode takes its kind, name and property text, and OnOK replaces the name
 * and property with texts built from the controls. The dialog has five pages, of which three are
 * forms of a selection and share some boxes. ShowPage swaps the visible controls, loads a page
 * from the record on its first visit only, and sets kind_ and subKind_, which decide what Validate
 * checks and what is built. List items and providers live in vectors, and the controls only
 * display them. SetNode must run before the dialog opens, since OnInitDialog picks the first page
 * from its values.
 */
#include "sgml-ui/fixedform/content_property_dialog.h"

#include <algorithm>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/task_memory.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_option_interfaces.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"
#include "sgml-ui/fixedform/system_variable_panel.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kRegionEdit = 1050;
constexpr std::int32_t kKindButtons[] = {1044, 1045, 1046, 1047, 1048};  // pages 1-5
constexpr std::int32_t kUpdateCheck = 1248;
constexpr std::int32_t kContentEdit = 1039;
constexpr SystemVariableControls kVariables{1036, 1034, 1070, kContentEdit};
constexpr std::int32_t kNameEdit = 1135;
constexpr std::int32_t kNoteEdit = 1236;
constexpr std::int32_t kItemLabel = 1057;
constexpr std::int32_t kItemEdit = 1237;
constexpr std::int32_t kCheckedEdit = 1242;
constexpr std::int32_t kUncheckedEdit = 1243;
constexpr std::int32_t kPopupCheckEdit = 1244;
constexpr std::int32_t kPopupUncheckEdit = 1245;
constexpr std::int32_t kAllowOtherCheck = 1249;
constexpr std::int32_t kTitleEdit = 1252;
constexpr std::int32_t kValueEdit = 1257;
constexpr std::int32_t kAddItem = 1126;
constexpr std::int32_t kChangeItem = 1127;
constexpr std::int32_t kDeleteItem = 1128;
constexpr std::int32_t kItemUp = 1129;
constexpr std::int32_t kItemDown = 1130;
constexpr std::int32_t kItemList = 1010;
constexpr std::int32_t kProviderCombo = 1266;
constexpr std::int32_t kProviderSettings = 1136;
constexpr std::int32_t kHelpButton = 9;

// These tables drive both hiding and showing, so a control added to a page must be listed here.
// Control 1249 stands in both the list and the provider table because those pages share the check
// box.
constexpr std::int32_t kFixedPage[] = {1248, 1058, 1039, 1264, 1036, 1070, 1265, 1034};
constexpr std::int32_t kSharedSelection[] = {1055, 1056, 1057, 1135, 1236, 1237};
constexpr std::int32_t kCheckPage[] = {1246, 1238, 1242, 1239, 1243, 1247, 1240, 1244, 1241, 1245};
constexpr std::int32_t kListPage[] = {1249, 1251, 1252, 1255, 1257, 1250, 1010, 1126, 1127, 1128, 1129, 1130};
constexpr std::int32_t kProviderPage[] = {1249, 1253, 1266, 1136};

constexpr std::size_t kNameBytes = 30;
constexpr std::size_t kNoteBytes = 254;
constexpr std::size_t kItemBytes = 62;
// List titles and values are cut to this length when an item is added or changed, whereas text
// over the three limits above is refused at OK.
constexpr std::size_t kListItemBytes = 38;

std::span<const std::int32_t> OwnControls(std::int32_t page) {
  switch (page) {
    case 2: return kFixedPage;
    case 3: return kCheckPage;
    case 4: return kListPage;
    case 5: return kProviderPage;
    // Page 1 has no controls of its own. The boxes shared by the selection pages are left out too,
    // and HidePage and ShowPage handle them separately.
    default: return {};
  }
}

bool SelectionPage(std::int32_t page) { return page >= 3 && page <= 5; }

// Takes over a task-allocated string: the text is copied and the original freed, so the caller
// must not use the pointer again. Null gives an empty string.
std::u16string TakeTask(char16_t* text) {
  if (!text) return {};
  std::u16string out(text);
  platform::CoTaskMemFree(text);
  return out;
}

}  // namespace

CContentPropertyDlg::CContentPropertyDlg(ovmavo::ISGMLLibrary* library)
    : DialogWindow(FixedFormDialog(kContentPropertyDialog)), library_(library) {}

CContentPropertyDlg::~CContentPropertyDlg() = default;

void CContentPropertyDlg::SetNode(std::uint32_t kind, std::u16string_view name, std::u16string_view property) {
  name_ = std::u16string(name);
  property_ = std::u16string(property);
  // kind_ follows the page on show, while entryKind_ keeps the kind the node came with, which is
  // needed later to read name_ correctly.
  kind_ = entryKind_ = kind;
  record_ = ContentProperty(kind, property);
}

// ---- Providers ------------------------------------------------------------------

ISGMLOptionCollector* CContentPropertyDlg::Collector() const {
  // The caller owns the collector returned and must release it. The support interface is needed
  // only to create it and is released here; a failure at either step gives null.
  if (!library_) return nullptr;
  ISGMLFormSupport* support = nullptr;
  if (platform::Failed(library_->QueryInterface(ISGMLFormSupport::kIid, reinterpret_cast<void**>(&support))) || !support) {
    return nullptr;
  }
  ISGMLOptionCollector* collector = nullptr;
  if (platform::Failed(support->CreateProviderCollector(&collector))) collector = nullptr;
  support->Release();
  return collector;
}

std::int32_t CContentPropertyDlg::ProviderCount() const {
  ISGMLOptionCollector* collector = Collector();
  if (!collector) return 0;
  const std::int32_t n = collector->GetCount();
  collector->Release();
  // A negative count from the collector is treated as no providers.
  return std::max(0, n);
}

void CContentPropertyDlg::FillProviders() {
  ISGMLOptionCollector* collector = Collector();
  if (!collector) return;
  for (std::int16_t i = 0; i < providerCount_; ++i) {
    char16_t* name = nullptr;
    char16_t* id = nullptr;
    const bool named = platform::Succeeded(collector->GetProviderName(i, &name)) && name;
    const bool identified = platform::Succeeded(collector->GetProviderId(i, &id)) && id;
    ProviderEntry e;
    e.index = i;
    // Both strings are taken before the entry can be skipped, so when only one of the two calls
    // succeeds its string is still freed.
    e.name = TakeTask(name);
    e.id = TakeTask(id);
    if (!named || !identified) continue;
    e.settings = collector->IsProviderEnabled(i) == 1;
    if (e.id == record_.providerId) {
      e.settingsText = record_.providerSettings;
      // This is a position in providers_, which can differ from the collector's index once an
      // entry has been skipped. If provider 0 has no name, provider 1 sits at position 0, and
      // e.index still holds 1 for calls to the collector.
      selectedProvider_ = static_cast<std::int32_t>(providers_.size());
    }
    static_cast<void>(SendItem(kProviderCombo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(e.name.c_str())));
    providers_.push_back(std::move(e));
  }
  collector->Release();
}

void CContentPropertyDlg::ProviderChosen() {
  const auto row = SendItem(kProviderCombo, platform::CB_GETCURSEL, 0, 0);
  std::u16string text;
  if (row >= 0) static_cast<void>(SendItem(kProviderCombo, platform::CB_GETLBTEXT, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(&text)));
  selectedProvider_ = -1;
  for (std::size_t i = 0; row >= 0 && i < providers_.size(); ++i) {
    // The entry is found by its text, so the combo box may order its rows differently from
    // providers_. With no row chosen the selection stays -1 and the settings button is disabled.
    if (providers_[i].name == text) selectedProvider_ = static_cast<std::int32_t>(i);
  }
  EnableItem(kProviderSettings, selectedProvider_ >= 0 && providers_[static_cast<std::size_t>(selectedProvider_)].settings);
}

void CContentPropertyDlg::ProviderSettings() {
  if (selectedProvider_ < 0) return;
  ProviderEntry& e = providers_[static_cast<std::size_t>(selectedProvider_)];
  ISGMLOptionCollector* collector = Collector();
  if (!collector) return;
  char16_t* result = nullptr;
  const std::u16string current = e.settingsText.value_or(u"");
  // Only S_OK with a text replaces the stored settings. Any other result keeps the old ones, and a
  // string returned along with it is still freed.
  if (collector->QueryProvider(e.index, Window(), current.c_str(), &result) == platform::S_OK && result) {
    e.settingsText = TakeTask(result);
  } else if (result) {
    platform::CoTaskMemFree(result);
  }
  collector->Release();
}

// ---- Opening and pages ---------------------------------------------------------

bool CContentPropertyDlg::OnInitDialog() {
  // All pages start hidden because ShowPage hides only the page it leaves.
  for (std::int32_t page = 2; page <= 5; ++page) {
    for (const std::int32_t id : OwnControls(page)) SetShown(id, false);
  }
  for (const std::int32_t id : kSharedSelection) SetShown(id, false);
  // Providers are read before the first page is shown, since loading page 5 needs the entry that
  // FillProviders matched to the record's provider id.
  providerCount_ = ProviderCount();
  if (providerCount_ > 0) {
    FillProviders();
  } else {
    EnableItem(kKindButtons[4], false);
  }
  switch (kind_) {
    case kFieldKindNormal: ShowPage(1); break;
    case kFieldKindFixed: ShowPage(2); break;
    case kFieldKindSelection:
      // A selection kind other than "0", "1" or "2" opens no page. subKind_ is then not set by
      // ShowPage, and OnOK relies on that to recognise the case.
      if (record_.selectionKind == u"0") ShowPage(3);
      else if (record_.selectionKind == u"1") ShowPage(4);
      else if (record_.selectionKind == u"2") ShowPage(5);
      break;
    case kFieldKindContent: ElementContentView(); break;
    default: break;
  }
  return true;
}

void CContentPropertyDlg::SetShown(std::int32_t id, bool shown) {
  ShowItem(id, shown);
  // Showing a control also enables it. Code that wants a visible but disabled button must
  // therefore disable it after this call, as ShowPage does through UpdateItemButtons and
  // ProviderChosen.
  EnableItem(id, shown);
}

void CContentPropertyDlg::ElementContentView() {
  SetItemText(kRegionEdit, kNoRegionText);
  for (const std::int32_t id : kFixedPage) SetShown(id, true);
  // Element content borrows the fixed page but cannot change to another kind. It does not go
  // through ShowPage, which would set kind_ to the fixed kind and make OnOK build a "++" name
  // instead of a "**" one.
  for (const std::int32_t id : kKindButtons) EnableItem(id, false);
  FillSystemVariables(*this, kVariables, variables_, !variablesFilled_);
  variablesFilled_ = true;
  SetCheck(kKindButtons[1], true);
  SetItemText(kContentEdit, NodeContentText(kFieldKindContent, name_).value_or(u""));
  SetCheck(kUpdateCheck, record_.updateFlag == u"1");
  page_ = 2;
  visited_[2] = true;
}

void CContentPropertyDlg::HidePage(std::int32_t page, std::int32_t next) {
  if (page >= 1 && page <= 5) SetCheck(kKindButtons[page - 1], false);
  if (!SelectionPage(page)) {
    for (const std::int32_t id : OwnControls(page)) SetShown(id, false);
    return;
  }
  // The shared boxes stay up when one selection page replaces another and go only when the next
  // page is no selection.
  if (!SelectionPage(next)) {
    for (const std::int32_t id : kSharedSelection) SetShown(id, false);
  }
  // Between pages 4 and 5 the check box for other values belongs to both, so it is left visible.
  const bool keepAllow = (page == 4 && next == 5) || (page == 5 && next == 4);
  for (const std::int32_t id : OwnControls(page)) {
    if (!(keepAllow && id == kAllowOtherCheck)) SetShown(id, false);
  }
}

void CContentPropertyDlg::ShowPage(std::int32_t page) {
  if (page == page_) return;
  HidePage(page_, page);
  if (SelectionPage(page)) {
    for (const std::int32_t id : kSharedSelection) SetShown(id, true);
    SetItemText(kItemLabel, page == 3 ? u"項目名(&K)" : u"初期値(&K)");
  }
  for (const std::int32_t id : OwnControls(page)) SetShown(id, true);
  SetCheck(kKindButtons[page - 1], true);
  // Page 5 disables OK when it has no provider to offer, so each change of page has to enable it
  // again first.
  EnableItem(platform::IDOK, true);
  // Later visits skip loading, so whatever was typed on a page is still in its boxes after a look
  // at another page.
  if (!visited_[page]) LoadPage(page);
  visited_[page] = true;
  if (page == 2) {
    FillSystemVariables(*this, kVariables, variables_, !variablesFilled_);
    variablesFilled_ = true;
  }
  // SetShown has just enabled every list button, so their states are worked out again from the
  // selected row. page_ still names the old page here, and UpdateItemButtons goes ahead because
  // the list is already visible.
  if (page == 4) UpdateItemButtons();
  if (page == 5) {
    // Derives selectedProvider_ from the combo box again. LoadPage must have selected the record's
    // provider there first, or the match made by FillProviders would be lost as -1.
    ProviderChosen();
    if (SendItem(kProviderCombo, platform::CB_GETCOUNT, 0, 0) <= 0) EnableItem(platform::IDOK, false);
  }
  kind_ = page == 1 ? kFieldKindNormal : page == 2 ? kFieldKindFixed : kFieldKindSelection;
  // Pages 3, 4 and 5 become sub-kinds 1, 2 and 3; 0 means that no selection page is shown.
  subKind_ = SelectionPage(page) ? page - 2 : 0;
  page_ = page;
}

void CContentPropertyDlg::LoadPage(std::int32_t page) {
  SetItemText(kRegionEdit, NodeRegionText(name_).value_or(kNoRegionText));
  if (page == 2) {
    // The name is read by the kind it came with, not the kind of the page being opened.
    // "##12.abc##" from a normal field gives "abc"; read as a fixed field it would keep the
    // closing marker, "abc##".
    SetItemText(kContentEdit, NodeContentText(entryKind_, name_).value_or(u""));
    SetCheck(kUpdateCheck, record_.updateFlag == u"1");
    return;
  }
  if (!SelectionPage(page)) return;
  // The three selection pages share these boxes, so they are loaded once for all of them. Loading
  // them per page would overwrite edits made on the page visited before.
  if (!selectionLoaded_) {
    SetItemText(kNameEdit, record_.name);
    SetItemText(kNoteEdit, record_.note);
    SetItemText(kItemEdit, record_.itemText);
    selectionLoaded_ = true;
  }
  // The check box has its own flag because page 3 does not use it: a visit there sets
  // selectionLoaded_ without loading this.
  if ((page == 4 || page == 5) && !allowLoaded_) {
    SetCheck(kAllowOtherCheck, record_.allowOther == u"1");
    allowLoaded_ = true;
  }
  if (page == 3) {
    SetItemText(kCheckedEdit, record_.checkedText);
    SetItemText(kUncheckedEdit, record_.uncheckedText);
    SetItemText(kPopupCheckEdit, record_.popupCheckText);
    SetItemText(kPopupUncheckEdit, record_.popupUncheckText);
  } else if (page == 4 && !itemsFilled_) {
    for (std::size_t i = 0; i < record_.titles.size(); ++i) {
      // A title without a value gets an empty one, which keeps each item a complete pair.
      items_.emplace_back(record_.titles[i], i < record_.values.size() ? record_.values[i] : std::u16string());
    }
    itemsFilled_ = true;
    ShowItems(-1);
  } else if (page == 5 && selectedProvider_ >= 0) {
    const std::u16string& name = providers_[static_cast<std::size_t>(selectedProvider_)].name;
    static_cast<void>(SendItem(kProviderCombo, platform::CB_SELECTSTRING, static_cast<platform::WPARAM>(-1), reinterpret_cast<platform::LPARAM>(name.c_str())));
  }
}

// ---- List items -------------------------------------------------------------------

// The list shows each item as its title and value, a tab between.
void CContentPropertyDlg::ShowItems(std::int32_t select) {
  static_cast<void>(SendItem(kItemList, platform::LVM_DELETEALLITEMS, 0, 0));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::u16string row = items_[i].first + u"\t" + items_[i].second;
    static_cast<void>(SendItem(kItemList, platform::LVM_INSERTITEMW, i, reinterpret_cast<platform::LPARAM>(row.c_str())));
  }
  // a selection made here tells the edits as the user's would
  if (select >= 0) static_cast<void>(SendItem(kItemList, platform::LVM_SETITEMSTATE, static_cast<platform::WPARAM>(select), 1));
  // Called directly so that the buttons also follow when select is -1 and no row gets selected.
  ItemSelected();
}

std::int32_t CContentPropertyDlg::SelectedItem() const {
  const auto row = SendItem(kItemList, platform::LVM_GETNEXTITEM, static_cast<platform::WPARAM>(-1), 0);
  // A row beyond items_ counts as no selection, so callers can use any result from 0 up as an
  // index without a further check.
  return row >= 0 && static_cast<std::size_t>(row) < items_.size() ? static_cast<std::int32_t>(row) : -1;
}

void CContentPropertyDlg::UpdateItemButtons() {
  // Stops the buttons of a hidden list from being enabled. Visibility is tested as well as page_,
  // because ShowPage sets page_ only at its end.
  if (page_ != 4 && !IsItemVisible(kItemList)) return;
  const std::int32_t row = SelectedItem();
  const auto last = static_cast<std::int32_t>(items_.size()) - 1;
  EnableItem(kChangeItem, row >= 0);
  EnableItem(kDeleteItem, row >= 0);
  EnableItem(kItemUp, row > 0);
  // With three items, row 0 can only move down, row 2 only up and row 1 both ways. An empty list
  // makes last -1 and disables all four buttons.
  EnableItem(kItemDown, row >= 0 && row < last);
}

void CContentPropertyDlg::ItemSelected() {
  const std::int32_t row = SelectedItem();
  // Without a selected row the edits keep their text, so what the user is typing survives a
  // rebuild of the list.
  if (row >= 0) {
    SetItemText(kTitleEdit, items_[static_cast<std::size_t>(row)].first);
    SetItemText(kValueEdit, items_[static_cast<std::size_t>(row)].second);
  }
  UpdateItemButtons();
}

void CContentPropertyDlg::AddOrChangeItem(bool change) {
  const std::int32_t row = SelectedItem();
  if (change && row < 0) return;
  std::u16string title = ItemText(kTitleEdit);
  if (title.empty()) return static_cast<void>(Refuse(5301, kTitleEdit));
  // Cutting comes before the checks, so they judge the text that will be stored. A reference in
  // the value that the cut leaves open is refused below.
  title = platform::CutToCodePageBytes(title, kListItemBytes);
  if (title.find(u'"') != std::u16string::npos) return static_cast<void>(Refuse(5335, kTitleEdit));
  std::u16string value = platform::CutToCodePageBytes(ItemText(kValueEdit), kListItemBytes);
  // An empty value takes the title, and the checks and the duplicate search below then apply to it
  // as to a typed value.
  if (value.empty()) value = title;
  if (value.find(u'"') != std::u16string::npos) return static_cast<void>(Refuse(5335, kValueEdit));
  if (!EntityReferencesClosed(value)) return static_cast<void>(Refuse(5337, kValueEdit));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // A changed item is not compared with itself; otherwise changing only its value would be
    // refused for its own title.
    if (change && static_cast<std::int32_t>(i) == row) continue;
    // Either half alone makes a duplicate: beside the items A/1 and B/2, a new C/2 is refused
    // because of its value.
    if (items_[i].first == title || items_[i].second == value) return static_cast<void>(Refuse(5302, kTitleEdit));
  }
  if (change) {
    items_[static_cast<std::size_t>(row)] = {title, value};
    ShowItems(row);
    return;
  }
  items_.emplace_back(title, value);
  ShowItems(-1);
  SetItemText(kTitleEdit, u"");
  SetItemText(kValueEdit, u"");
}

void CContentPropertyDlg::DeleteItem() {
  const std::int32_t row = SelectedItem();
  if (row < 0) return;
  items_.erase(items_.begin() + row);
  const auto count = static_cast<std::int32_t>(items_.size());
  // The row that moves up into the gap is selected, or the new last row when the last one was
  // deleted: deleting row 2 of 3 selects row 1.
  ShowItems(count == 0 ? -1 : std::min(row, count - 1));
  FocusItem(kItemList);
}

void CContentPropertyDlg::MoveItem(std::int32_t by) {
  const std::int32_t row = SelectedItem();
  const std::int32_t other = row + by;
  // The test on row is needed by itself: with nothing selected, row is -1 and moving down would
  // make other 0, which looks valid.
  if (row < 0 || other < 0 || other >= static_cast<std::int32_t>(items_.size())) return;
  std::swap(items_[static_cast<std::size_t>(row)], items_[static_cast<std::size_t>(other)]);
  ShowItems(other);
  FocusItem(kItemList);
}

// ---- Commands ----------------------------------------------------------------------

void CContentPropertyDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  // Both combo boxes are handled before the filter below, which sends every code except a click to
  // the base class.
  if (id == kVariables.names && code == platform::CBN_SELCHANGE) return ShowSystemVariable(*this, kVariables, variables_);
  if (id == kProviderCombo && code == platform::CBN_SELCHANGE) return ProviderChosen();
  if (code != platform::BN_CLICKED) return DialogWindow::OnCommand(id, code);
  for (std::int32_t page = 1; page <= 5; ++page) {
    if (id == kKindButtons[page - 1]) return ShowPage(page);
  }
  switch (id) {
    case kVariables.insert: return InsertSystemVariable(*this, kVariables, variables_);
    case kAddItem: return AddOrChangeItem(false);
    case kChangeItem: return AddOrChangeItem(true);
    case kDeleteItem: return DeleteItem();
    case kItemUp: return MoveItem(-1);
    case kItemDown: return MoveItem(1);
    case kProviderSettings: return ProviderSettings();
    case kHelpButton: {
      std::uint32_t topic = 0;
      if (kind_ == kFieldKindNormal) topic = 13053;
      if (kind_ == kFieldKindFixed) topic = 13054;
      // Sub-kinds 1 to 3 give topics 13055 to 13057. A selection with no page on show has no
      // topic, and the button does nothing.
      if (kind_ == kFieldKindSelection && subKind_ >= 1 && subKind_ <= 3) topic = 13054 + static_cast<std::uint32_t>(subKind_);
      if (kind_ == kFieldKindContent) topic = 13029;
      if (topic) ShowModuleHelp(topic);
      return;
    }
    default: return DialogWindow::OnCommand(id, code);
  }
}

void CContentPropertyDlg::OnNotify(const platform::NotifyHeader& header) {
  if (header.id == kItemList && header.code == platform::LVN_ITEMCHANGED) ItemSelected();
}

// ---- OK -------------------------------------------------------------------------------

bool CContentPropertyDlg::Refuse(std::int32_t message, std::int32_t focus) {
  // The result is false on every path, so Validate can return the call directly. A focus of 0
  // leaves the focus where it is, for messages that concern several controls.
  ShowFieldMessage(Window(), message);
  if (focus) FocusItem(focus);
  return false;
}

bool CContentPropertyDlg::Validate() {
  if (kind_ == kFieldKindFixed || kind_ == kFieldKindContent) {
    const std::u16string content = ItemText(kContentEdit);
    // Empty content is allowed and needs neither the variable check nor the reference check.
    if (content.empty()) return true;
    if (!variables_.CheckText(content)) return Refuse(kMsgUnknownVariable, kContentEdit);
    if (!EntityReferencesClosed(content)) return Refuse(5332, kContentEdit);
    return true;
  }
  if (kind_ != kFieldKindSelection) return true;
  const std::u16string item = ItemText(kItemEdit);
  // Lengths are counted in code page bytes, so characters of two bytes use up the limit twice as
  // fast. Refusing here keeps SelectionText, which cuts at the same limits, from dropping text
  // silently.
  if (platform::CodePageLength(ItemText(kNameEdit)) > kNameBytes) return Refuse(5329, kNameEdit);
  if (platform::CodePageLength(ItemText(kNoteEdit)) > kNoteBytes) return Refuse(5330, kNoteEdit);
  if (platform::CodePageLength(item) > kItemBytes) return Refuse(5331, kItemEdit);
  if (!EntityReferencesClosed(item)) return Refuse(5333, kItemEdit);
  if (subKind_ == 1) {
    for (const std::int32_t id : {kItemEdit, kCheckedEdit, kUncheckedEdit, kPopupCheckEdit, kPopupUncheckEdit}) {
      if (ItemText(id).empty()) return Refuse(5305, 0);
    }
    if (!EntityReferencesClosed(ItemText(kCheckedEdit))) return Refuse(5336, kCheckedEdit);
    if (!EntityReferencesClosed(ItemText(kUncheckedEdit))) return Refuse(5336, kUncheckedEdit);
  } else if (subKind_ == 2) {
    if (item.empty() || items_.empty()) return Refuse(5306, 0);
    // The initial value must be the title of an item unless other values are allowed. With titles
    // A and B, an initial value of C passes only when the box is checked.
    const bool titled = std::any_of(items_.begin(), items_.end(), [&](const auto& i) { return i.first == item; });
    if (!IsChecked(kAllowOtherCheck) && !titled) return Refuse(5307, 0);
  } else if (subKind_ == 3) {
    if (item.empty()) return Refuse(5308, 0);
    if (SendItem(kProviderCombo, platform::CB_GETCURSEL, 0, 0) < 0 || selectedProvider_ < 0) return Refuse(5309, 0);
  }
  return true;
}

std::u16string CContentPropertyDlg::BuildPropertyText() const {
  // A normal field keeps the property text it came with, so a selection turned into a normal field
  // still has its settings if it is made a selection again.
  if (kind_ == kFieldKindNormal) return property_;
  if (kind_ == kFieldKindFixed || kind_ == kFieldKindContent) return ContentProperty::UpdateFlagText(IsChecked(kUpdateCheck));
  if (kind_ != kFieldKindSelection) return {};
  ContentProperty p;
  // Parts of all three selection forms are gathered, whichever page is on show. SelectionText
  // writes only those that belong to this kind, so leftovers from other pages do not reach the
  // property text.
  p.selectionKind = subKind_ == 1 ? u"0" : subKind_ == 2 ? u"1" : u"2";
  p.name = ItemText(kNameEdit);
  p.note = ItemText(kNoteEdit);
  p.itemText = ItemText(kItemEdit);
  p.allowOther = IsChecked(kAllowOtherCheck) ? u"1" : u"0";
  p.checkedText = ItemText(kCheckedEdit);
  p.uncheckedText = ItemText(kUncheckedEdit);
  p.popupCheckText = ItemText(kPopupCheckEdit);
  p.popupUncheckText = ItemText(kPopupUncheckEdit);
  for (const auto& [title, value] : items_) {
    p.titles.push_back(title);
    p.values.push_back(value);
  }
  if (selectedProvider_ >= 0) {
    const ProviderEntry& e = providers_[static_cast<std::size_t>(selectedProvider_)];
    p.providerId = e.id;
    p.providerSettings = e.settingsText.value_or(u"");
  }
  return p.SelectionText();
}

void CContentPropertyDlg::OnOK() {
  // a selection whose kind no page showed keeps its node as it came
  if (kind_ == kFieldKindSelection && subKind_ == 0) return EndDialog(platform::IDOK);
  // A refusal leaves the dialog open with name_ and property_ untouched; both are replaced only
  // after every check has passed.
  if (!Validate()) return;
  name_ = BuildNodeName(kind_, ItemText(kRegionEdit), ItemText(kContentEdit), ItemText(kItemEdit));
  property_ = BuildPropertyText();
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
