/*
 * Works out from the parser's answers which child element takes the ruby text, and whether the
 * parent text has a child of its own or sits directly in the element. Analyse makes that decision,
 * stores it in the record and sets up the panel to match. The children's attribute values are held
 * apart in parentWork_ and rubyWork_: Entered loads them, ChildAttributes edits them, and
 * SaveExtra or AcceptRecord hands them to the record. Questions to the parser are paths of tags
 * such as "<a<b</b", answered with a class and a list of what may come next.
 */
#include "sgml-ui/fixedform/ruby_dialog.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kParentText = 1232;
constexpr std::int32_t kParentAttributes = 1126;
constexpr std::int32_t kRubyText = 1233;
constexpr std::int32_t kRubyAttributeCombo = 1200;
constexpr std::int32_t kRubyAttributes = 1127;
constexpr std::int32_t kValueBox = 1234;
constexpr std::int32_t kClassCdata = 102;
constexpr std::int32_t kClassRcdata = 103;

std::u16string ElementText(std::u16string_view name) { return std::u16string(FixedFormString(5003)) + std::u16string(name); }

}  // namespace

// A class of -1 counts as no. A list with entries decides by whether it begins with "<#"; only
// without one do the CDATA and RCDATA classes count as taking text.
bool CRubyDlg::AcceptsText(const std::u16string& element) const {
  const ElementAnswer a = AskParser(Parser(), u"<" + element);
  if (a.cls == -1) return false;
  if (a.list && !a.list->empty()) return a.list->compare(0, 2, u"<#") == 0;
  return a.cls == kClassCdata || a.cls == kClassRcdata;
}

// Gives a name only when exactly one element can come next, with or without text beside it:
// "<#<rt" gives "rt", while "<rb<rt" gives nothing because the choice is open.
std::optional<std::u16string> CRubyDlg::SingleTextChild(const std::u16string& path) const {
  const ElementAnswer a = AskParser(Parser(), path);
  if (a.cls == -1 || !a.list || a.list->empty()) return std::nullopt;
  std::u16string_view rest = *a.list;
  if (rest.substr(0, 2) == u"<#") rest.remove_prefix(2);
  if (rest.size() < 2 || rest[0] != u'<' || rest.find(u'<', 1) != std::u16string_view::npos) return std::nullopt;
  const std::u16string child(rest.substr(1));
  // the child itself must take text
  const ElementAnswer inner = AskParser(Parser(), u"<" + child);
  // Stricter than AcceptsText: the child needs a list that begins with "<#", so a CDATA or RCDATA
  // child without a list is refused.
  if (inner.cls == -1 || !inner.list || inner.list->size() < 2 || inner.list->compare(0, 2, u"<#") != 0) return std::nullopt;
  return child;
}

// The text mark is stepped over, so a list of "<#" alone gives false and "<#<rt" gives true.
bool CRubyDlg::ElementMayFollow(const std::u16string& path) const {
  const ElementAnswer a = AskParser(Parser(), path);
  if (a.cls == -1 || !a.list || a.list->empty()) return false;
  const std::size_t first = a.list->compare(0, 2, u"<#") == 0 ? 2 : 0;
  return first < a.list->size() && (*a.list)[first] == u'<';
}

void CRubyDlg::PanelDisabled() {
  for (const std::int32_t id : {kValueBox, kParentText, kRubyText, kRubyAttributeCombo}) EnableItem(id, false);
  ShowItem(kParentAttributes, false);
  ShowItem(kRubyAttributes, false);
  EnableItem(platform::IDOK, false);
}

void CRubyDlg::SaveExtra(CharAttrValue& record) {
  if (parentWork_) record.parentEntries = std::move(parentWork_);
  if (rubyWork_) record.rubyEntries = std::move(rubyWork_);
  // A moved-from optional still counts as holding a value, so both are reset; otherwise leftovers
  // could be stored in the next record.
  parentWork_.reset();
  rubyWork_.reset();
}

// The values are copied, so edits stay out of the record until they are stored. The controls are
// disabled here until Analyse has an outcome.
void CRubyDlg::Entered(CharAttrValue& record) {
  parentWork_ = record.parentEntries;
  rubyWork_ = record.rubyEntries;
  for (const std::int32_t id : {kParentText, kRubyText, kRubyAttributeCombo}) EnableItem(id, false);
  ShowItem(kParentAttributes, false);
  ShowItem(kRubyAttributes, false);
}

void CRubyDlg::Analyse(CharAttrValue& record) {
  const std::u16string elem = record.elementName.value_or(u"");
  enum class Outcome { kElement, kContent, kNone } outcome = Outcome::kNone;
  std::u16string rb, rt;
  // Kinds other than 0 and 1 mean that nothing is decided yet. Parent kind 1 stands for a child
  // element, 0 for the element's own content; a decided record with ruby kind 0 ends as kNone.
  const bool decided = (record.parentKind == 0 || record.parentKind == 1) && (record.rubyKind == 0 || record.rubyKind == 1);
  if (decided) {
    // a record decided once keeps its decision
    if (record.rubyKind == 1) outcome = record.parentKind == 1 ? Outcome::kElement : Outcome::kContent;
    rb = record.parentName;
    rt = record.rubyName;
  } else if (AcceptsText(elem)) {
    // The ruby child must also be the last: if another element may follow it, the outcome stays
    // kNone. The test for two children is not tried for an element that takes text itself.
    if (const auto child = SingleTextChild(u"<" + elem); child && !ElementMayFollow(u"<" + elem + u"<" + *child + u"</" + *child)) {
      outcome = Outcome::kContent;
      rt = *child;
    }
  } else if (const auto first = SingleTextChild(u"<" + elem)) {
    // Take an element ruby with rb and then rt: "<ruby" offers rb, "<ruby<rb</rb" offers rt, and
    // "<ruby<rb</rb<rt</rt" must offer no further element. A third child would leave the outcome
    // at kNone.
    const std::u16string after = u"<" + elem + u"<" + *first + u"</" + *first;
    if (const auto second = SingleTextChild(after); second && !ElementMayFollow(after + u"<" + *second + u"</" + *second)) {
      outcome = Outcome::kElement;
      rb = *first;
      rt = *second;
    }
  }
  const auto attributes = [this](const std::u16string& name) {
    return Parser() && Parser()->GetAttributeCount(name.c_str()) > 0;
  };
  // The record is not written in this case, so an undecided one is put to the parser again on the
  // next call. OK is disabled because there is no place for the ruby text.
  if (outcome == Outcome::kNone) {
    SetItemText(kParentText, FixedFormString(5005));
    EnableItem(kParentText, false);
    ShowItem(kRubyText, true);
    SetItemText(kRubyText, FixedFormString(5005));
    EnableItem(kRubyText, false);
    for (const std::int32_t id : {kParentAttributes, kRubyAttributes}) {
      ShowItem(id, true);
      EnableItem(id, false);
    }
    static_cast<void>(SendItem(kRubyAttributeCombo, platform::CB_RESETCONTENT, 0, 0));
    EnableItem(kRubyAttributeCombo, false);
    ShowItem(kRubyAttributeCombo, false);
    EnableItem(platform::IDOK, false);
    return;
  }
  // With both kinds stored, the next call takes the decided path without asking the parser. In the
  // content case the parent name is left as it was.
  record.parentKind = outcome == Outcome::kElement ? 1 : 0;
  if (outcome == Outcome::kElement) record.SetParentName(rb);
  record.rubyKind = 1;
  record.SetRubyName(rt);
  EnableItem(kParentText, true);
  SetItemText(kParentText, outcome == Outcome::kElement ? ElementText(rb) : std::u16string(FixedFormString(5004)));
  ShowItem(kRubyText, true);
  EnableItem(kRubyText, true);
  SetItemText(kRubyText, ElementText(rt));
  const bool parentShown = outcome == Outcome::kElement;
  // Without a parent child its button is hidden; a child that has no attributes keeps a visible
  // but disabled button.
  ShowItem(kParentAttributes, parentShown);
  EnableItem(kParentAttributes, parentShown && attributes(rb));
  ShowItem(kRubyAttributes, true);
  EnableItem(kRubyAttributes, attributes(rt));
  EnableItem(kRubyAttributeCombo, false);
  ShowItem(kRubyAttributeCombo, false);
  EnableItem(platform::IDOK, true);
}

// Edits only the work copy, and any end other than OK leaves that as it was. The child's name
// comes from the record, so Analyse must have stored it before.
void CRubyDlg::ChildAttributes(bool parent) {
  CharAttrValue* record = Current();
  if (!record) return;
  CAttrValueDlg dialog(Parser());
  dialog.SetElement(parent ? record->parentName : record->rubyName);
  std::optional<CharAttrEntries>& work = parent ? parentWork_ : rubyWork_;
  dialog.LoadEntries(work);
  if (dialog.DoModal(Window()) != platform::IDOK) return;
  work = dialog.Entries() && !dialog.Entries()->empty() ? dialog.Entries() : std::nullopt;
}

void CRubyDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code == platform::BN_CLICKED && id == kParentAttributes) return ChildAttributes(true);
  if (code == platform::BN_CLICKED && id == kRubyAttributes) return ChildAttributes(false);
  CCharElementDlg::OnCommand(id, code);
}

// The base class decides first, so after a refusal the child attributes are not stored. The work
// values are copied, not moved as in SaveExtra, and are still here afterwards.
bool CRubyDlg::AcceptRecord(CharAttrValue& record) {
  if (!CCharElementDlg::AcceptRecord(record)) return false;
  if (parentWork_) record.parentEntries = parentWork_;
  if (rubyWork_) record.rubyEntries = rubyWork_;
  return true;
}

}  // namespace mavo::sgml
