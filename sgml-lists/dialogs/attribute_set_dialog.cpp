/*
 * Edits the attribute values of one SGML element in a working copy, pending_, and hands them to
 * the store only when OK accepts them. OnInitDialog fills the list from the parser, then loads the
 * stored values and ticks. Later events reach pending_ through StoreCurrent or SetPending, and
 * Summary rebuilds the start tag from it. Pending values are keyed by attribute number but rows
 * are found by name, so NameOf and RowOf link the two. The tick itself lives only in the row's
 * item data, so unticking a row keeps its value.
 */
#include "sgml-lists/dialogs/attribute_set_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "sgml-lists/common/tag_value_holder.h"
#include "sgml-lists/common/tagls_dialogs.h"
#include "sgml-ui/common/attribute_words.h"
#include "sgml-ui/common/entity_names.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::tagls {
namespace {

using namespace platform;

constexpr std::int32_t kElementName = 201;
constexpr std::int32_t kAttributes = 209;
constexpr std::int32_t kValueCombo = 203;
constexpr std::int32_t kValueEdit = 204;
constexpr std::int32_t kDeclaredValue = 217;
constexpr std::int32_t kDefaultValue = 210;
constexpr std::int32_t kStartTag = 218;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kAttrSetHelp = 13001;

constexpr std::uintptr_t kRowChecked = 0x10;
// Contains the 0x10 bit, so RowChecked reports a required row as ticked from the start; 0x200
// alone reads as unticked.
constexpr std::uintptr_t kRowRequired = 0x230;
constexpr std::uintptr_t kRowOptional = 0x200;
// The check list's events.
constexpr std::int32_t kSelChanged = 1;
constexpr std::int32_t kStatChanged = 3;

// Two separate numberings: kFixed and kRequired are compared with GetAttributeDefaultKind, the
// other kinds with GetAttributeValueKind.
constexpr std::int32_t kNameGroup = 1;
constexpr std::int32_t kFixed = 2;
constexpr std::int32_t kRequired = 3;
constexpr std::int32_t kNumber = 13;
constexpr std::int32_t kNumbers = 14;
constexpr std::int32_t kNutoken = 15;
constexpr std::int32_t kNutokens = 16;

// Takes ownership of a string the parser returned: copies it, then frees it. Null becomes nullopt,
// which keeps "no text" distinct from an empty text.
std::optional<std::u16string> Taken(char16_t* text) {
  if (!text) return std::nullopt;
  std::u16string out(text);
  sgml::FreeWideString(text);
  return out;
}

bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether the declared kind takes the value: NUMBER digits only (empty
// passes), NUMBERS a digit first and then digits or blanks, NUTOKEN(S) a
// digit first; any other kind takes anything.
bool KindTakes(std::int32_t kind, std::u16string_view value) {
  // For example, NUMBERS takes "12 34" but not " 12", and NUTOKEN takes "1a" but not "a1".
  switch (kind) {
    case kNumber: return std::all_of(value.begin(), value.end(), Digit);
    case kNumbers:
      return !value.empty() && Digit(value[0]) &&
             std::all_of(value.begin() + 1, value.end(), [](char16_t c) { return Digit(c) || c == u' '; });
    case kNutoken:
    case kNutokens: return !value.empty() && Digit(value[0]);
    default: return true;
  }
}

}  // namespace

// The parser is held by reference and the store by plain pointer, so both must outlive the dialog.
CAttrSetDlg::CAttrSetDlg(ovmavo::ISGMLParserAccess& parser, CTagValueHolder* store, std::u16string element, std::int32_t first)
    : DialogWindow(TagLSDialog(kAttrSetDialog)), parser_(parser), store_(store), element_(std::move(element)), first_(first) {}

std::int32_t CAttrSetDlg::Selected() const { return static_cast<std::int32_t>(SendItem(kAttributes, LB_GETCURSEL, 0, 0)); }

std::u16string CAttrSetDlg::RowText(std::int32_t row) const {
  std::u16string text;
  // The list writes into the std::u16string whose address is passed, so no buffer has to be sized
  // first. A negative row leaves the text empty.
  if (row >= 0) static_cast<void>(SendItem(kAttributes, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text)));
  return text;
}

std::int32_t CAttrSetDlg::RowOf(const std::u16string& name) const {
  if (name.empty()) return -1;
  // A start index of -1 makes the search cover the list from its first row.
  return static_cast<std::int32_t>(
      SendItem(kAttributes, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())));
}

bool CAttrSetDlg::RowChecked(std::int32_t row) const {
  if (row < 0) return false;
  const LRESULT data = SendItem(kAttributes, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
  // LB_ERR is -1, which has every bit set; without the first test a failed read would count as
  // ticked.
  return data != LB_ERR && (static_cast<std::uintptr_t>(data) & kRowChecked) != 0;
}

std::u16string CAttrSetDlg::NameOf(std::int32_t attribute) const {
  // Attribute numbers start at 1. An unknown one gives an empty name, which RowOf then turns into
  // -1.
  return Taken(parser_.GetAttributeName(element_.c_str(), attribute)).value_or(u"");
}

// The pointer refers into pending_, so it must not be used after SetPending, which may add or
// erase entries.
const CAttrSetDlg::PendingValue* CAttrSetDlg::PendingOf(std::int32_t attribute) const {
  for (const PendingValue& p : pending_) {
    if (p.attribute == attribute) return &p;
  }
  return nullptr;
}

// An empty value of a #REQUIRED attribute takes its pending value away: the
// element is not insertable until it has one.
void CAttrSetDlg::SetPending(const std::u16string& name, const std::u16string& value) {
  const std::int32_t index = parser_.FindAttribute(element_.c_str(), name.c_str());
  if (index < 0) return;
  const auto at = std::find_if(pending_.begin(), pending_.end(), [index](const PendingValue& p) { return p.attribute == index; });
  if (at == pending_.end()) return pending_.push_back({index, value});
  if (value.empty() && parser_.GetAttributeDefaultKind(element_.c_str(), name.c_str()) == kRequired) {
    pending_.erase(at);
    return;
  }
  // Replacing the value in place keeps the entry's position, and with it the attribute's place in
  // the start tag.
  at->value = value;
}

bool CAttrSetDlg::OnInitDialog() {
  SetItemText(kElementName, element_);
  const char16_t* tag = element_.c_str();
  const std::int32_t count = parser_.GetAttributeCount(tag);
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::optional<std::u16string> name = Taken(parser_.GetAttributeName(tag, i));
    if (!name) continue;
    // The row returned by the list is used, not i - 1: skipped names shift the numbering, so rows
    // and attribute numbers need not agree.
    const LRESULT row = SendItem(kAttributes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name->c_str()));
    if (row < 0) continue;
    const bool required = parser_.GetAttributeDefaultKind(tag, name->c_str()) == kRequired;
    static_cast<void>(SendItem(kAttributes, LB_SETITEMDATA, static_cast<WPARAM>(row),
                               static_cast<LPARAM>(required ? kRowRequired : kRowOptional)));
  }
  static_cast<void>(SendItem(kAttributes, LB_SETCURSEL, static_cast<WPARAM>(first_), 0));
  SgmlTagInfo info{};
  static_cast<void>(parser_.GetTagInfo(tag, &info));
  if (const std::vector<AttributeValue>* stored = store_ ? store_->FindTag(info.tagId) : nullptr) {
    for (const AttributeValue& v : *stored) {
      // Values stored as not specified are loaded too, without a tick, so that ticking the row
      // later brings the old value back.
      pending_.push_back({v.attribute, v.value});
      if (!v.specified) continue;
      const std::int32_t row = RowOf(NameOf(v.attribute));
      if (row < 0) continue;
      const LRESULT data = SendItem(kAttributes, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
      // The tick is added to the bits already there, so an optional row goes from 0x200 to 0x210
      // and a required one stays 0x230.
      static_cast<void>(SendItem(kAttributes, LB_SETITEMDATA, static_cast<WPARAM>(row),
                                 static_cast<LPARAM>(static_cast<std::uintptr_t>(data) | kRowChecked)));
    }
  }
  // Both calls read pending_ and the tick bits, so they have to follow the loading of the stored
  // values.
  Summary();
  ShowSelected();
  // The font height may carry either sign; -12 and 12 both give a row 14 high.
  static_cast<void>(SendItem(kAttributes, LB_SETITEMHEIGHT, 0, std::abs(GetIconTitleFontHeight()) + 2));
  return true;
}

bool CAttrSetDlg::PreTranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  // GetKeyState is negative while the key is down, so Shift reverses the direction.
  MoveToTabStop(GetKeyState(VK_SHIFT) < 0);
  return true;
}

// Refreshes the right-hand controls from the selected row. It changes no pending value, so a
// default shown here is not yet stored.
void CAttrSetDlg::ShowSelected() {
  const std::int32_t row = Selected();
  if (row < 0) return;
  const std::u16string name = RowText(row);
  const char16_t* tag = element_.c_str();
  const std::int32_t declared = parser_.GetAttributeValueKind(tag, name.c_str());
  const std::int32_t fallback = parser_.GetAttributeDefaultKind(tag, name.c_str());
  // An unticked row shows its value but locks it, and a fixed value can't be edited even when
  // ticked.
  const bool editable = RowChecked(row) && fallback != kFixed;
  if (const auto word = sgml::DeclaredValueWord(declared)) SetItemText(kDeclaredValue, *word);
  if (const auto word = sgml::DefaultKindWord(fallback)) SetItemText(kDefaultValue, *word);
  const std::optional<std::u16string> dv = Taken(parser_.GetAttributeDefaultValue(tag, name.c_str()));
  const PendingValue* pending = PendingOf(parser_.FindAttribute(tag, name.c_str()));
  if (declared == kNameGroup) {
    ShowItem(kValueCombo, true);
    EnableItem(kValueCombo, editable);
    ShowItem(kValueEdit, false);
    static_cast<void>(SendItem(kValueCombo, CB_RESETCONTENT, 0, 0));
    const std::int32_t values = parser_.GetEnumValueCount(tag, name.c_str());
    for (std::int32_t i = 1; i <= values; ++i) {
      if (const auto v = Taken(parser_.GetEnumValue(tag, name.c_str(), i))) {
        static_cast<void>(SendItem(kValueCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v->c_str())));
      }
    }
    // The pending value wins over the declared default. If neither is among the choices, the first
    // choice is selected.
    const std::u16string wanted = pending ? pending->value : dv.value_or(u"");
    const LRESULT at = SendItem(kValueCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    static_cast<void>(SendItem(kValueCombo, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0), 0));
    SetItemText(kValueEdit, u"");
  } else {
    ShowItem(kValueCombo, false);
    ShowItem(kValueEdit, true);
    EnableItem(kValueEdit, editable);
    static_cast<void>(SendItem(kValueCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0));
    SetItemText(kValueEdit, pending ? pending->value : u"");
  }
  // A fixed attribute shows its declared value in the edit, replacing what was put there above.
  // For other kinds the default value replaces the keyword in the default field.
  if (dv) SetItemText(fallback == kFixed ? kValueEdit : kDefaultValue, *dv);
}

void CAttrSetDlg::StoreCurrent() {
  const std::int32_t row = Selected();
  // With no selection the row is -1, which RowChecked reports as unticked, so nothing is stored.
  if (!RowChecked(row)) return;
  // ShowSelected leaves just one of the two value controls visible, and that visibility tells
  // which one holds the value.
  SetPending(RowText(row), IsItemVisible(kValueEdit) ? ItemText(kValueEdit) : ItemText(kValueCombo));
}

void CAttrSetDlg::Summary() {
  std::u16string text = u"<" + element_;
  for (const PendingValue& p : pending_) {
    // Unticked attributes stay in pending_ but are left out of the tag; the rest appear in the
    // order they entered pending_.
    if (!RowChecked(RowOf(NameOf(p.attribute)))) continue;
    const char16_t quote = sgml::ChooseQuote(p.value);
    text += u' ' + NameOf(p.attribute) + u'=' + quote + p.value + quote;
  }
  SetItemText(kStartTag, text + u">");
}

void CAttrSetDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kHelpButton && code == BN_CLICKED) return sgml::ShowModuleHelp(kAttrSetHelp);
  // ShowSelected also sets the edit's text, which can raise EN_CHANGE. The focus test keeps such
  // changes from being stored as if the user had typed them.
  if ((id == kValueCombo && code == CBN_SELCHANGE) || (id == kValueEdit && code == EN_CHANGE && FocusedItem() == kValueEdit)) {
    StoreCurrent();
    return Summary();
  }
  DialogWindow::OnCommand(id, code);
}

void CAttrSetDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<DispValue>& args) {
  if (id != kAttributes) return;
  if (dispatchId == kSelChanged) return ShowSelected();
  if (dispatchId != kStatChanged || args.empty()) return;
  const auto* row = std::get_if<std::int32_t>(&args[0]);
  if (!row) return;
  // For the selected row the value is taken from the visible control. ShowSelected then enables or
  // disables that control to match the new tick.
  if (*row == Selected()) {
    StoreCurrent();
    Summary();
    return ShowSelected();
  }
  if (RowChecked(*row)) {
    // its value as pending, else its declared default, else empty
    const std::u16string name = RowText(*row);
    const PendingValue* pending = PendingOf(parser_.FindAttribute(element_.c_str(), name.c_str()));
    // The value is copied before SetPending runs, because that call may change the entry pending
    // points to.
    const std::u16string value =
        pending ? pending->value : Taken(parser_.GetAttributeDefaultValue(element_.c_str(), name.c_str())).value_or(u"");
    SetPending(name, value);
  }
  Summary();
}

// The result is an index into pending_, not a list row. Entries whose row exists but is unticked
// are passed over.
std::int32_t CAttrSetDlg::FirstRefused() const {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const std::u16string name = NameOf(pending_[i].attribute);
    const std::int32_t row = RowOf(name);
    if (row >= 0 && !RowChecked(row)) continue;
    if (!KindTakes(parser_.GetAttributeValueKind(element_.c_str(), name.c_str()), pending_[i].value)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void CAttrSetDlg::OnOK() {
  const std::int32_t refused = FirstRefused();
  if (refused >= 0) {
    static_cast<void>(MessageBox(Window(), kBadAttributeValue, u"", MB_OK | MB_ICONEXCLAMATION));
    const std::int32_t row = RowOf(NameOf(pending_[static_cast<std::size_t>(refused)].attribute));
    if (row >= 0) {
      static_cast<void>(SendItem(kAttributes, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
      // Called directly after moving the selection, because the focus step below depends on which
      // value control it makes visible.
      ShowSelected();
    }
    if (IsItemVisible(kValueEdit)) {
      FocusItem(kValueEdit);
      // The range 0 to -1 selects the whole text, so typing replaces the refused value.
      static_cast<void>(SendItem(kValueEdit, EM_SETSEL, 0, -1));
    } else {
      FocusItem(kValueCombo);
    }
    return;
  }
  SgmlTagInfo info{};
  static_cast<void>(parser_.GetTagInfo(element_.c_str(), &info));
  std::vector<AttributeValue> values;
  for (const PendingValue& p : pending_) {
    const std::int32_t row = RowOf(NameOf(p.attribute));
    if (row < 0) continue;
    // Unticked values are saved with specified as 0, which OnInitDialog reads back as a value
    // without a tick.
    values.push_back({p.attribute, RowChecked(row) ? 1 : 0, p.value});
  }
  // Without a store the values are dropped, yet the dialog still closes with IDOK.
  if (store_) store_->SetValues(info.tagId, std::move(values));
  EndDialog(IDOK);
}

}  // namespace mavo::tagls
