#include "sgml-ui/fixedform/char_format_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/fixedform/char_element_dialog.h"
#include "sgml-ui/fixedform/char_size_dialog.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"
#include "sgml-ui/fixedform/ruby_dialog.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementEdit = 1185;
constexpr std::int32_t kRowList = 1010;
constexpr std::int32_t kDetailButton = 1126;
constexpr std::int32_t kParagraphCheck = 1269;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13058;
constexpr std::int32_t kLabelBase = 5200;
constexpr std::size_t kElementColumnBytes = 127;
constexpr std::size_t kAttributeColumnUnits = 255;
constexpr const char16_t* kDefaultRanges[6][2] = {{u"50.0", u"60.0"}, {u"40.0", u"50.0"}, {u"30.0", u"40.0"},
                                                  {u"20.0", u"30.0"}, {u"11.0", u"20.0"}, {u"3.0", u"10.0"}};

// The attributes column: the given entries while they fit in 255 units.
std::u16string AttributesColumn(const CharAttrValue& v) {
  std::u16string out;
  std::size_t total = 0;
  if (!v.entries) return out;
  for (const CharAttrEntry& e : *v.entries) {
    if (e.flags != kEntryGiven) continue;
    const std::u16string value = e.value.value_or(u"");
    total += e.name.size() + value.size() + 3;
    if (total > kAttributeColumnUnits) break;
    out += e.name + u"=\"" + value + u"\"";
  }
  return out;
}

}  // namespace

CCharFormatDlg::CCharFormatDlg(std::u16string element, ovmavo::ISGMLParserAccess* parser)
    : DialogWindow(FixedFormDialog(kCharFormatDialog)), element_(std::move(element)), parser_(parser) {}

bool CCharFormatDlg::TakesCharacterFormats() const {
  const ElementAnswer a = AskParser(parser_, element_);
  return a.cls != -1 && a.list && !a.list->empty() && a.list->compare(0, 2, u"<#") == 0 &&
         std::count(a.list->begin(), a.list->end(), u'<') > 1;
}

// A row as the list shows it: label, element and attributes, tabs between.
std::u16string CCharFormatDlg::RowLine(std::int32_t row) const {
  std::u16string label(FixedFormString(kLabelBase + row));
  const std::optional<CharAttrValue>& v = rows_.rows[row];
  if (row < 6) {
    const bool own = v && !v->Size(0).empty();
    label = platform::CutToCodePageBytes(label, 4) + u"(" + (own ? v->Size(0) : kDefaultRanges[row][0]) + u"～" +
            (own ? v->Size(1) : kDefaultRanges[row][1]) + u")";
  }
  const std::u16string element = v ? platform::CutToCodePageBytes(v->elementName.value_or(u""), kElementColumnBytes) : u"";
  return label + u"\t" + element + u"\t" + (v ? AttributesColumn(*v) : u"");
}

bool CCharFormatDlg::OnInitDialog() {
  SetItemText(kElementEdit, element_.size() > 1 ? element_.substr(1) : u"");
  SplitCharFormatText(text_.value_or(u""), parser_, rows_);
  listed_ = TakesCharacterFormats();
  if (listed_) {
    for (std::int32_t row = 0; row <= kRubyRow; ++row) {
      const std::u16string line = RowLine(row);
      static_cast<void>(SendItem(kRowList, platform::LVM_INSERTITEMW, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(line.c_str())));
    }
  } else {
    EnableItem(kRowList, false);
    EnableItem(kDetailButton, false);
  }
  EnableItem(kParagraphCheck, paragraphAllowed_);
  if (paragraphAllowed_) SetCheck(kParagraphCheck, rows_.rows[kParagraphRow] && rows_.rows[kParagraphRow]->paragraphFlag.value_or(u"") == u"1");
  return true;
}

void CCharFormatDlg::RefreshRow(std::int32_t row) {
  // the list has no single-row change: it is written again, the selection kept
  static_cast<void>(SendItem(kRowList, platform::LVM_DELETEALLITEMS, 0, 0));
  for (std::int32_t r = 0; r <= kRubyRow; ++r) {
    const std::u16string line = RowLine(r);
    static_cast<void>(SendItem(kRowList, platform::LVM_INSERTITEMW, static_cast<platform::WPARAM>(r), reinterpret_cast<platform::LPARAM>(line.c_str())));
  }
  if (row >= 0) static_cast<void>(SendItem(kRowList, platform::LVM_SETITEMSTATE, static_cast<platform::WPARAM>(row), 1));
}

bool CCharFormatDlg::SameAsAnotherRow(std::int32_t row, const CharAttrValue& value) const {
  const std::u16string name = value.elementName.value_or(u"");
  if (name.empty()) return false;
  const std::u16string attributes = GivenAttributesText(value.entries);
  for (std::int32_t r = 0; r <= kRubyRow; ++r) {
    const std::optional<CharAttrValue>& other = rows_.rows[r];
    if (r == row || !other || other->elementName.value_or(u"") != name) continue;
    if (GivenAttributesText(other->entries) == attributes) return true;
  }
  return false;
}

void CCharFormatDlg::OpenRow() {
  const std::int32_t row = selected_;
  if (row < 0 || row > kRubyRow) return;
  for (;;) {
    std::unique_ptr<CCharElementDlg> dialog;
    if (row < 6) dialog = std::make_unique<CCharSizeDlg>(row, element_, parser_);
    else if (row < kRubyRow) dialog = std::make_unique<CCharElementDlg>(row, element_, parser_);
    else dialog = std::make_unique<CRubyDlg>(row, element_, parser_);
    dialog->SetRecord(rows_.rows[row] ? &*rows_.rows[row] : nullptr);
    if (dialog->DoModal(Window()) != platform::IDOK || !dialog->Record()) return;
    CharAttrValue copy = *dialog->Record();
    dialog.reset();
    if (SameAsAnotherRow(row, copy)) {
      ShowFieldMessage(Window(), kMsgSameElement);
      continue;
    }
    if (copy.elementName.value_or(u"").empty()) rows_.rows[row].reset();
    else rows_.rows[row] = std::move(copy);
    RefreshRow(row);
    return;
  }
}

void CCharFormatDlg::ParagraphClicked() {
  std::optional<CharAttrValue>& v = rows_.rows[kParagraphRow];
  if (!v) {
    v.emplace();
    v->elementName = u"sgml";
  }
  v->paragraphFlag = IsChecked(kParagraphCheck) ? u"1" : u"0";
}

void CCharFormatDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code == platform::BN_CLICKED) {
    if (id == kDetailButton) return OpenRow();
    if (id == kParagraphCheck) return ParagraphClicked();
    if (id == kHelpButton) return ShowModuleHelp(kHelpTopic);
  }
  DialogWindow::OnCommand(id, code);
}

void CCharFormatDlg::OnNotify(const platform::NotifyHeader& header) {
  if (header.id != kRowList) return;
  if (header.code == platform::LVN_ITEMCHANGED) selected_ = header.item;
  if (header.code == platform::LVN_DBLCLK) {
    selected_ = header.item;
    OpenRow();
  }
}

void CCharFormatDlg::OnOK() {
  text_ = CharFormatText(rows_);
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
