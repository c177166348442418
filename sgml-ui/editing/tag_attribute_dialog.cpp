/*
 * Edits a start tag's attributes as a list of index and value pairs, parsed from text at
 * construction and written back as text on OK. The check list decides which pairs are written
 * while the pairs keep the values, so unchecking a row takes an attribute out of the text without
 * losing its value. Edits reach the pairs through Store, and Preview then rebuilds the tag with
 * the same AttributeText that OnOK uses. ShowAttribute refills the value controls from the parser
 * and the pairs when the selection, or the check of the selected row, changes.
 */
#include "sgml-ui/common/attribute_words.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/editing/tag_attribute_dialog.h"

#include <cstdlib>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/window_metrics.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/common/entity_names.h"
#include "sgml-ui/editing/element_info_dialog.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementName = 1018;
constexpr std::int32_t kCheckList = 1078;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kAttributeHelp = 13085;
constexpr std::int32_t kValueCombo = 1019;
constexpr std::int32_t kValueEdit = 1021;
constexpr std::int32_t kDeclaredValue = 1022;
constexpr std::int32_t kDefaultValue = 1023;
constexpr std::int32_t kPreview = 1234;
constexpr std::int32_t kElementInfo = 1009;

// Bits of a row's item data. A required attribute starts as 0x200 | 0x10 | 0x20 = 0x230, another
// one as 0x200.
constexpr std::uintptr_t kRowChecked = 0x10;
constexpr std::uintptr_t kRowLocked = 0x20;
constexpr std::uintptr_t kRowAttribute = 0x200;

// The check list's events.
constexpr std::int32_t kSelChanged = 1;
constexpr std::int32_t kStatChanged = 3;

constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;
constexpr std::int32_t kNameTokenGroup = 1;

// A text the parser gave, freed; empty for none.
std::optional<std::u16string> Taken(char16_t* text) {
  if (!text) return std::nullopt;
  std::u16string out(text);
  FreeWideString(text);
  return out;
}

bool Blank(char16_t c) { return c == u' '; }

}  // namespace

// One pass over the text, one attribute per round. For a=1 b c="x y" it gives a with "1", b with
// an empty value and c with "x y". Exactly one character is skipped between attributes, so a
// second blank in a row is met as an empty name. Null text gives an empty list.
std::vector<AttributeValueEntry> ReadAttributeText(ovmavo::ISGMLParserAccess& parser, std::u16string_view element,
                                                   const char16_t* attributes) {
  std::vector<AttributeValueEntry> out;
  if (!attributes) return out;
  const std::u16string text(attributes);
  const std::u16string tag(element);
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t end = i;
    while (end < n && !Blank(text[end]) && text[end] != u'=') ++end;
    if (end == i) break;  // an empty name stops the reading
    const std::u16string name = text.substr(i, end - i);
    std::u16string value;
    bool last = end >= n;
    i = end;
    if (!last && text[i] == u'=') {
      ++i;
      if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
        const char16_t quote = text[i];
        const std::size_t close = text.find(quote, i + 1);
        // Without a closing quote the value runs to the end of the text: a="xy gives xy.
        const std::size_t stop = close == std::u16string::npos ? n : close;
        value = text.substr(i + 1, stop - i - 1);
        i = stop < n ? stop + 1 : n;
      } else {
        // An unquoted value ends at a blank or at another equals sign.
        std::size_t stop = i;
        while (stop < n && !Blank(text[stop]) && text[stop] != u'=') ++stop;
        value = text.substr(i, stop - i);
        i = stop;
      }
      // one character after the value is skipped; the end ends the reading
      if (i >= n) {
        last = true;
      } else {
        ++i;
      }
    } else if (!last) {
      ++i;  // the blank after a name without value
    }
    // Only the DTD position is kept, not the name, so later code asks the parser for the name
    // again through NameOf.
    out.push_back({parser.FindAttribute(tag.c_str(), name.c_str()), value});
    if (last) break;
  }
  return out;
}

// The list is built from element_, not from the raw pointer, so a null element is read as an empty
// name. This relies on element_ being declared before values_ in the class, since members are
// initialised in that order.
CTagAttributeDlg::CTagAttributeDlg(ovmavo::ISGMLParserAccess& parser, const char16_t* element, const char16_t* attributes,
                                   ovmavo::ISGMLStyleAccess* style)
    : DialogWindow(SgmlUiDialog(kTagAttributeDialog)),
      parser_(parser),
      style_(style),
      element_(element ? element : u""),
      values_(ReadAttributeText(parser, element_, attributes)) {}

std::int32_t CTagAttributeDlg::Selected() const {
  return static_cast<std::int32_t>(SendItem(kCheckList, platform::LB_GETCURSEL, 0, 0));
}

// The list fills a string object through the pointer, not a character buffer; if it writes
// nothing, the row reads as empty.
std::u16string CTagAttributeDlg::RowText(std::int32_t row) const {
  std::u16string text;
  static_cast<void>(SendItem(kCheckList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(row),
                             reinterpret_cast<platform::LPARAM>(&text)));
  return text;
}

bool CTagAttributeDlg::RowChecked(std::int32_t row) const {
  const platform::LRESULT data = SendItem(kCheckList, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(row), 0);
  // LB_ERR is -1 and has every bit set, so it must be ruled out before the mask test, or a row
  // that does not exist would count as checked.
  return data != platform::LB_ERR && (static_cast<std::uintptr_t>(data) & kRowChecked) != 0;
}

std::u16string CTagAttributeDlg::NameOf(std::int32_t index) const {
  return Taken(parser_.GetAttributeName(element_.c_str(), index)).value_or(u"");
}

AttributeValueEntry* CTagAttributeDlg::EntryOf(std::int32_t index) {
  for (AttributeValueEntry& e : values_) {
    if (e.index == index) return &e;
  }
  return nullptr;
}

// Replaces a value in place, so an attribute keeps its position in the written text; a new one
// goes to the end.
void CTagAttributeDlg::Store(std::int32_t index, std::u16string value) {
  if (index < 0) return;  // an attribute the DTD does not know is not stored
  if (AttributeValueEntry* e = EntryOf(index)) {
    e->value = std::move(value);
  } else {
    values_.push_back({index, std::move(value)});
  }
}

// The order matters: rows first, then the check marks for the attributes the tag already carries,
// then Preview, which reads those marks back from the list.
bool CTagAttributeDlg::OnInitDialog() {
  SetItemText(kElementName, element_);
  const std::int32_t count = parser_.GetAttributeCount(element_.c_str());
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::optional<std::u16string> name = Taken(parser_.GetAttributeName(element_.c_str(), i));
    // A position without a name gets no row, so a row number need not be the attribute's index
    // minus one. That is why rows and attributes are matched by name throughout.
    if (!name) continue;
    const bool required = parser_.GetAttributeDefaultKind(element_.c_str(), name->c_str()) == kDefaultRequired;
    const platform::LRESULT row =
        SendItem(kCheckList, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name->c_str()));
    if (row >= 0) {
      static_cast<void>(SendItem(kCheckList, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(row),
                                 static_cast<platform::LPARAM>(kRowAttribute | (required ? kRowChecked | kRowLocked : 0))));
    }
  }
  for (const AttributeValueEntry& e : values_) {
    const std::u16string name = NameOf(e.index);
    if (name.empty()) continue;
    const platform::LRESULT row = SendItem(kCheckList, platform::LB_FINDSTRINGEXACT, static_cast<platform::WPARAM>(-1),
                                           reinterpret_cast<platform::LPARAM>(name.c_str()));
    // An attribute that has no row in the list stays in values_ but cannot be checked.
    if (row < 0) continue;
    const platform::LRESULT data = SendItem(kCheckList, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(row), 0);
    // The old bits are kept and the check added: 0x200 becomes 0x210, and a required row stays
    // 0x230 with its lock.
    static_cast<void>(SendItem(kCheckList, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(row),
                               static_cast<platform::LPARAM>(static_cast<std::uintptr_t>(data) | kRowChecked)));
  }
  // The first row must be selected before ShowAttribute, which returns at once when nothing is
  // selected.
  static_cast<void>(SendItem(kCheckList, platform::LB_SETCURSEL, 0, 0));
  Preview();
  ShowAttribute();
  // Windows gives a font height as a negative number when it means character height, hence the
  // absolute value: -12 makes rows of 14.
  static_cast<void>(SendItem(kCheckList, platform::LB_SETITEMHEIGHT, 0,
                             std::abs(platform::GetIconTitleFontHeight()) + 2));
  return true;
}

// Shows the selected row in one of two controls: the combo for a name-token group, the edit field
// for the rest. The choice of visible control matters beyond display, because StoreCurrent reads
// whichever is visible.
void CTagAttributeDlg::ShowAttribute() {
  const std::int32_t row = Selected();
  if (row < 0) return;
  const std::u16string name = RowText(row);
  const char16_t* tag = element_.c_str();
  const std::int32_t declared = parser_.GetAttributeValueKind(tag, name.c_str());
  const std::int32_t fallback = parser_.GetAttributeDefaultKind(tag, name.c_str());
  // A value can be changed only while its row is checked, and never when the DTD fixes it.
  const bool editable = RowChecked(row) && fallback != kDefaultFixed;
  if (const auto word = DeclaredValueWord(declared)) SetItemText(kDeclaredValue, *word);
  if (const auto word = DefaultKindWord(fallback)) SetItemText(kDefaultValue, *word);
  if (declared == kNameTokenGroup) {
    ShowItem(kValueCombo, true);
    EnableItem(kValueCombo, editable);
    ShowItem(kValueEdit, false);
    static_cast<void>(SendItem(kValueCombo, platform::CB_RESETCONTENT, 0, 0));
    const std::int32_t values = parser_.GetEnumValueCount(tag, name.c_str());
    // The parser numbers the allowed values from 1.
    for (std::int32_t i = 1; i <= values; ++i) {
      if (const auto v = Taken(parser_.GetEnumValue(tag, name.c_str(), i))) {
        static_cast<void>(SendItem(kValueCombo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(v->c_str())));
      }
    }
  } else {
    ShowItem(kValueCombo, false);
    ShowItem(kValueEdit, true);
    EnableItem(kValueEdit, editable);
  }
  const AttributeValueEntry* stored = EntryOf(parser_.FindAttribute(tag, name.c_str()));
  const std::optional<std::u16string> dv = Taken(parser_.GetAttributeDefaultValue(tag, name.c_str()));
  // A stored value wins over the default. Without one, a group shows its default in the combo,
  // while the edit field stays empty and the default appears only beside it.
  if (stored) {
    SetItemText(kValueCombo, declared == kNameTokenGroup ? stored->value : u"");
    SetItemText(kValueEdit, declared == kNameTokenGroup ? u"" : stored->value);
  } else {
    SetItemText(kValueCombo, declared == kNameTokenGroup ? dv.value_or(u"") : u"");
    SetItemText(kValueEdit, u"");
  }
  // Has to come last, because it overwrites text set above. A fixed value goes into the edit
  // field; another default replaces the word that describes the default kind.
  if (dv) SetItemText(fallback == kDefaultFixed ? kValueEdit : kDefaultValue, *dv);
}

// Copies the visible control into the selected attribute's entry. An unchecked row is left alone,
// so its earlier value survives until it is checked again.
void CTagAttributeDlg::StoreCurrent() {
  const std::int32_t row = Selected();
  if (row < 0 || !RowChecked(row)) return;
  const std::u16string name = RowText(row);
  Store(parser_.FindAttribute(element_.c_str(), name.c_str()),
        IsItemVisible(kValueEdit) ? ItemText(kValueEdit) : ItemText(kValueCombo));
}

// Writes an attribute only if it has an entry and its row is checked, in the order of the entries
// and not of the rows. Single blanks between them suit ReadAttributeText, which skips just one
// character.
std::u16string CTagAttributeDlg::AttributeText() const {
  std::u16string out;
  for (const AttributeValueEntry& e : values_) {
    const std::u16string name = NameOf(e.index);
    if (name.empty()) continue;
    const platform::LRESULT row = SendItem(kCheckList, platform::LB_FINDSTRINGEXACT, static_cast<platform::WPARAM>(-1),
                                           reinterpret_cast<platform::LPARAM>(name.c_str()));
    if (row < 0 || !RowChecked(static_cast<std::int32_t>(row))) continue;
    const char16_t quote = ChooseQuote(e.value);
    if (!out.empty()) out += u' ';
    out += name + u"=" + quote + e.value + quote;
  }
  return out;
}

// Without attributes the element P reads <P>; otherwise one blank separates the name from the
// attribute text.
void CTagAttributeDlg::Preview() {
  const std::u16string text = AttributeText();
  SetItemText(kPreview, u"<" + element_ + (text.empty() ? u"" : u" ") + text + u">");
}

void CTagAttributeDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kAttributeHelp);
  if (id == kElementInfo && code == platform::BN_CLICKED) {
    CSGMLElementInfoDlg info(&parser_, style_, element_);
    return static_cast<void>(info.DoModal(Window()));
  }
  if (id == kValueCombo && code == platform::CBN_SELCHANGE) {
    const std::int32_t row = Selected();
    if (row >= 0 && RowChecked(row)) {
      // At CBN_SELCHANGE the combo's own text is still the old one, so the chosen list item is
      // read instead of calling StoreCurrent. No selection stores an empty value.
      const auto chosen = static_cast<std::int32_t>(SendItem(kValueCombo, platform::CB_GETCURSEL, 0, 0));
      std::u16string text;
      if (chosen >= 0) {
        static_cast<void>(SendItem(kValueCombo, platform::CB_GETLBTEXT, static_cast<platform::WPARAM>(chosen),
                                   reinterpret_cast<platform::LPARAM>(&text)));
      }
      Store(parser_.FindAttribute(element_.c_str(), RowText(row).c_str()), text);
    }
    return Preview();
  }
  // By this notification the combo already holds the typed text, so StoreCurrent can read it
  // directly.
  if (id == kValueCombo && code == platform::CBN_EDITCHANGE) {
    StoreCurrent();
    return Preview();
  }
  if (id == kValueEdit && code == platform::EN_CHANGE) {
    // ShowAttribute also writes this field, and that raises EN_CHANGE as well. The focus test
    // keeps such a refill from being stored as if the user had typed it.
    if (FocusedItem() == kValueEdit) StoreCurrent();
    return Preview();
  }
  DialogWindow::OnCommand(id, code);
}

void CTagAttributeDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) {
  if (id != kCheckList) return;
  if (dispatchId == kSelChanged) return ShowAttribute();
  if (dispatchId != kStatChanged || args.empty()) return;
  const auto* row = std::get_if<std::int32_t>(&args[0]);
  if (!row) return;
  // For the selected row the value controls already hold its value, so that is stored if the row
  // is now checked. ShowAttribute then enables or disables the control to match.
  if (*row == Selected()) {
    StoreCurrent();
    Preview();
    return ShowAttribute();
  }
  if (RowChecked(*row)) {
    // the stored value if there is one, else the declared default, else empty
    const std::u16string name = RowText(*row);
    const std::int32_t index = parser_.FindAttribute(element_.c_str(), name.c_str());
    const AttributeValueEntry* stored = EntryOf(index);
    std::u16string value = stored ? stored->value
                                  : Taken(parser_.GetAttributeDefaultValue(element_.c_str(), name.c_str())).value_or(u"");
    // Checking a row has to create its entry, even an empty one, because AttributeText goes
    // through the entries.
    Store(index, std::move(value));
  }
  Preview();
}

// Nothing is collected from the controls here: edits were stored as they happened. After Cancel
// result_ stays unset.
void CTagAttributeDlg::OnOK() {
  result_ = AttributeText();
  EndDialog(platform::IDOK);
}

// A null parser and Cancel both give no value, whereas OK with nothing checked gives an empty
// string. Callers must therefore test for presence and not for emptiness.
std::optional<std::u16string> RunTagAttributes(ovmavo::ISGMLParserAccess* parser, const char16_t* element,
                                               const char16_t* attributes, ovmavo::ISGMLStyleAccess* style) {
  if (!parser) return std::nullopt;
  CTagAttributeDlg dialog(*parser, element, attributes, style);
  if (dialog.DoModal(platform::HWND{}) != platform::IDOK) return std::nullopt;
  return dialog.Result();
}

}  // namespace mavo::sgml
