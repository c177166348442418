/*
 * Lets one set of dialog controls edit the attributes of whichever element is shown, writing
 * straight into a list that belongs to the caller. Show binds the panel to an element and its
 * entries, Click moves between attributes and commits the one being left, and ValueLeft and
 * SaveChecks copy control state back at other moments. Icon rows and entries share one numbering,
 * so row 2 is entry 2. valueMode_ tells which value control is live: -1 for none, 0 for the edit
 * field, 1 for the list.
 */
#include "sgml-ui/fixedform/attribute_value_panel.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int16_t kItemPlain = 0x200;
// The plain type with the check mark added: 0x200 | 0x10.
constexpr std::int16_t kItemChecked = 0x210;
constexpr std::int16_t kItemRequiredBits = 0x31;
constexpr std::int16_t kCheckMark = 0x10;
constexpr std::int32_t kDeclaredGroup = 1;
constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;

}  // namespace

// The range check the other methods rely on: with three entries, rows -1 and 3 both give null, as
// does a panel bound to no list. The pointer is good only until the list changes.
CharAttrEntry* AttributeValuePanel::EntryAt(std::int32_t row) const {
  if (!entries_ || !*entries_ || row < 0 || static_cast<std::size_t>(row) >= (*entries_)->size()) return nullptr;
  return &(**entries_)[static_cast<std::size_t>(row)];
}

// Keeps the address of entries, so the caller's object must outlive the binding. A value still
// being edited is not committed here; a caller who wants it kept calls Commit first.
void AttributeValuePanel::Show(const std::u16string& element, std::optional<CharAttrEntries>& entries) {
  COvTagLS icons(dialog_.HostedControl(kAttributeIcons));
  icons.Clear();
  element_ = element;
  entries_ = &entries;
  attribute_ = -1;
  if (!entries) {
    CharAttrEntries made = EntriesFromDtd(parser_, element, true);
    // no attributes: asked again the next time the element is shown
    if (!made.empty()) entries = std::move(made);
  }
  const bool any = entries && !entries->empty();
  for (const std::int32_t id : {kAttributeLabel, kAttributeIcons, kValueLabel}) dialog_.EnableItem(id, any);
  if (any) {
    for (const CharAttrEntry& e : *entries) {
      std::int16_t type = e.flags == kEntryGiven ? kItemChecked : kItemPlain;
      // The required bits include the check mark: 0x200 | 0x31 = 0x231, so a required row appears
      // checked even when its entry is not flagged as given.
      if (e.defaultKind == kDefaultRequired) type = static_cast<std::int16_t>(type | kItemRequiredBits);
      static_cast<void>(icons.AddItem(e.name, type, 0));
    }
  }
  dialog_.EnableItem(kValueList, false);
  dialog_.ShowItem(kValueList, false);
  dialog_.ShowItem(valueEdit_, true);
  dialog_.EnableItem(valueEdit_, false);
  // No attribute is chosen yet, so the edit field is visible but disabled, and Commit does nothing
  // until Click picks a row.
  valueMode_ = -1;
}

void AttributeValuePanel::Disable() {
  COvTagLS icons(dialog_.HostedControl(kAttributeIcons));
  icons.Clear();
  for (const std::int32_t id : {kAttributeLabel, kAttributeIcons, kValueLabel, kValueList}) dialog_.EnableItem(id, false);
  dialog_.ShowItem(kValueList, false);
  dialog_.ShowItem(valueEdit_, true);
  dialog_.EnableItem(valueEdit_, false);
  Forget();
  valueMode_ = -1;
}

// No value means that no control is live or no list row is chosen. An empty edit field is
// different: it gives an empty string, which Commit does store.
std::optional<std::u16string> AttributeValuePanel::ShownValue() const {
  if (valueMode_ == 0) return dialog_.ItemText(valueEdit_);
  if (valueMode_ != 1) return std::nullopt;
  const auto row = dialog_.SendItem(kValueList, platform::CB_GETCURSEL, 0, 0);
  if (row < 0) return std::nullopt;
  std::u16string text;
  static_cast<void>(dialog_.SendItem(kValueList, platform::CB_GETLBTEXT, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(&text)));
  return text;
}

void AttributeValuePanel::Commit() {
  CharAttrEntry* e = EntryAt(attribute_);
  if (!e || valueMode_ == -1) return;
  const auto value = ShownValue();
  // With nothing to read, the entry keeps both its old value and its old flag.
  if (!value) return;
  e->value = *value;
  COvTagLS icons(dialog_.HostedControl(kAttributeIcons));
  e->flags = (icons.GetItemTypeX(attribute_) & kCheckMark) ? kEntryGiven : 0;
}

void AttributeValuePanel::EmptyValue() {
  if (valueMode_ == 0) dialog_.SetItemText(valueEdit_, u"");
  if (valueMode_ == 1) static_cast<void>(dialog_.SendItem(kValueList, platform::CB_RESETCONTENT, 0, 0));
}

// Copies only the check marks, for every row; values are left as they are.
void AttributeValuePanel::SaveChecks() {
  COvTagLS icons(dialog_.HostedControl(kAttributeIcons));
  const std::int32_t n = icons.GetCount();
  for (std::int32_t row = 0; row < n; ++row) {
    if (CharAttrEntry* e = EntryAt(row)) e->flags = (icons.GetItemTypeX(row) & kCheckMark) ? kEntryGiven : 0;
  }
}

// Makes the clicked row the current attribute. With zeroDefault, a list without a selection falls
// back to row 0.
void AttributeValuePanel::Click(bool zeroDefault) {
  COvTagLS icons(dialog_.HostedControl(kAttributeIcons));
  std::int32_t i = icons.GetListIndex();
  if (i < 0 && zeroDefault && icons.GetCount() > 0) i = 0;
  CharAttrEntry* e = EntryAt(i);
  if (!e) return;
  // A click on the current row can only have changed its check mark. The value control is not
  // refilled, so text being typed stays.
  if (i == attribute_) {
    e->flags = (icons.GetItemTypeX(i) & kCheckMark) ? kEntryGiven : 0;
    return;
  }
  // Commit and EmptyValue both work on the old attribute and mode, so they must run before
  // valueMode_ and attribute_ change, and Commit before the control is emptied.
  Commit();
  EmptyValue();
  const bool group = e->declaredKind == kDeclaredGroup;
  valueMode_ = group ? 1 : 0;
  dialog_.ShowItem(group ? valueEdit_ : kValueList, false);
  dialog_.EnableItem(group ? valueEdit_ : kValueList, false);
  dialog_.ShowItem(group ? kValueList : valueEdit_, true);
  dialog_.EnableItem(group ? kValueList : valueEdit_, true);
  if (e->defaultKind == kDefaultFixed) {
    if (!e->defaultValue.empty()) dialog_.SetItemText(valueEdit_, e->defaultValue);
    dialog_.EnableItem(valueEdit_, false);
  } else if (group && parser_) {
    const std::int32_t n = parser_->GetEnumValueCount(element_.c_str(), e->name.c_str());
    for (std::int32_t k = 1; k <= n; ++k) {
      char16_t* v = parser_->GetEnumValue(element_.c_str(), e->name.c_str(), k);
      if (!v) continue;
      static_cast<void>(dialog_.SendItem(kValueList, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(v)));
      // The combo box keeps its own copy of the string, so the parser's text can be freed at once.
      FreeWideString(v);
    }
    if (e->value) {
      static_cast<void>(dialog_.SendItem(kValueList, platform::CB_SELECTSTRING, static_cast<platform::WPARAM>(-1),
                                         reinterpret_cast<platform::LPARAM>(e->value->c_str())));
    } else {
      // An attribute without a value starts on the first allowed one, which the next Commit then
      // stores.
      static_cast<void>(dialog_.SendItem(kValueList, platform::CB_SETCURSEL, 0, 0));
    }
  } else if (!group && e->value) {
    dialog_.SetItemText(valueEdit_, *e->value);
  }
  attribute_ = i;
}

// Acts only when the control being left is the live one for the current mode, so a message from
// the hidden control changes nothing. The given flag is not touched.
void AttributeValuePanel::ValueLeft(std::int32_t control) {
  CharAttrEntry* e = EntryAt(attribute_);
  if (!e) return;
  if (control == kValueList && valueMode_ == 1) {
    if (const auto value = ShownValue()) e->value = *value;
  } else if (control == valueEdit_ && valueMode_ == 0) {
    e->value = dialog_.ItemText(valueEdit_);
  }
}

// Looks at the entries and not at the controls, so Commit and SaveChecks have to run first for the
// latest input to count. Unchecked attributes are passed over, and the first bad one shows the
// message and ends the check.
bool AttributeValuePanel::CheckGiven(const std::optional<CharAttrEntries>& entries) const {
  if (!entries) return true;
  for (const CharAttrEntry& e : *entries) {
    if (e.flags != kEntryGiven) continue;
    // a quote, "/" or ":" would end the value, the row or the structure
    // item that carries it, and the field would read back otherwise
    if (e.name.empty() || !e.value || e.value->empty() || !CarriableValue(*e.value)) {
      ShowFieldMessage(dialog_.Window(), kMsgNoAttributeValue);
      return false;
    }
  }
  return true;
}

}  // namespace mavo::sgml
