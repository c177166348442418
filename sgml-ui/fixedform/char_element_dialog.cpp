#include "sgml-ui/fixedform/char_element_dialog.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementCombo = 1196;
constexpr std::int32_t kElementName = 1271;
constexpr std::int32_t kHelpButton = 9;
constexpr std::int32_t kTitleBase = 5200;
constexpr std::int32_t kDeclaredEmpty = 4;

std::uint32_t HelpTopic(std::int32_t templateId) {
  switch (templateId) {
    case 190: return 13059;
    case 191: return 13061;
    case 198: return 13070;
    default: return 13060;
  }
}

}  // namespace

CCharElementDlg::CCharElementDlg(std::int32_t templateId, std::int32_t row, std::u16string contextPath,
                                 ovmavo::ISGMLParserAccess* parser, std::int32_t valueEdit)
    : DialogWindow(FixedFormDialog(templateId)),
      row_(row),
      contextPath_(std::move(contextPath)),
      parser_(parser),
      valueEdit_(valueEdit),
      panel_(*this, parser, valueEdit) {
  SetTitle(FixedFormString(kTitleBase + row));
}

void CCharElementDlg::SetRecord(const CharAttrValue* record) {
  given_ = record ? std::make_unique<CharAttrValue>(*record) : nullptr;
  current_ = given_.get();
}

bool CCharElementDlg::OnInitDialog() {
  BeforeFill();
  FillElements();
  return true;
}

void CCharElementDlg::FillElements() {
  static_cast<void>(SendItem(kElementCombo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(u"")));
  auto blank = std::make_unique<CharAttrValue>();
  blank->elementName = u"";
  records_.push_back(std::move(blank));
  const auto noneChosen = [this] {
    if (rowChosen_) return;
    panel_.Disable();
    PanelDisabled();
  };
  noneChosen();
  if (!parser_) return;
  const ElementAnswer answer = AskParser(parser_, contextPath_);
  const std::u16string list = answer.list.value_or(u"");
  if (answer.cls == -1 || list.empty()) return;
  std::size_t pos = list.compare(0, 2, u"<#") == 0 ? 2 : 0;
  if (pos < list.size() && list[pos] == u'<') ++pos;
  while (pos < list.size()) {
    const std::size_t next = list.find(u'<', pos);
    const std::u16string name = list.substr(pos, next == std::u16string::npos ? std::u16string::npos : next - pos);
    if (!name.empty() && parser_->QueryTag(name.c_str()) != kDeclaredEmpty) {
      const auto row = SendItem(kElementCombo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name.c_str()));
      if (!current_ || current_->elementName.value_or(u"") != name) {
        auto r = std::make_unique<CharAttrValue>();
        r->elementName = name;
        records_.push_back(std::move(r));
        noneChosen();
      } else {
        static_cast<void>(SendItem(kElementCombo, platform::CB_SETCURSEL, static_cast<platform::WPARAM>(row), 0));
        // the caller's record joins the list as its element's row
        if (given_ && given_.get() == current_) records_.push_back(std::move(given_));
        else records_.push_back(std::make_unique<CharAttrValue>(*current_));
        current_ = records_.back().get();
        rowChosen_ = true;
        ElementChanged();
      }
    }
    if (next == std::u16string::npos) break;
    pos = next + 1;
  }
}

void CCharElementDlg::ElementChanged() {
  const auto row = static_cast<std::int32_t>(SendItem(kElementCombo, platform::CB_GETCURSEL, 0, 0));
  if (row == elementIndex_) return;
  if (elementIndex_ != -1 && current_) {
    panel_.SaveChecks();
    SaveExtra(*current_);
  }
  panel_.EmptyValue();
  if (row < 0) return;
  std::u16string name;
  static_cast<void>(SendItem(kElementCombo, platform::CB_GETLBTEXT, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(&name)));
  for (const auto& r : records_) {
    if (r->elementName.value_or(u"") == name) {
      current_ = r.get();
      break;
    }
  }
  rowChosen_ = true;
  Entered(*current_);
  if (!name.empty()) {
    BeforeAttributes(*current_);
    panel_.Show(name, current_->entries);
    AfterAttributes(*current_);
  } else {
    panel_.Disable();
    BlankChosen(*current_);
  }
  elementIndex_ = row;
}

bool CCharElementDlg::AcceptRecord(CharAttrValue& record) { return panel_.CheckGiven(record.entries); }

void CCharElementDlg::Finish() {
  panel_.Commit();
  if (!current_) {
    current_ = records_.front().get();
    EndDialog(platform::IDOK);
    return;
  }
  if (AcceptRecord(*current_)) EndDialog(platform::IDOK);
}

void CCharElementDlg::OnOK() { Finish(); }

void CCharElementDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kElementCombo && code == platform::CBN_SELCHANGE) return ElementChanged();
  if (id == kValueList && code == platform::CBN_KILLFOCUS) return panel_.ValueLeft(kValueList);
  if (id == valueEdit_ && code == platform::EN_KILLFOCUS && EditCommitsOnLeave()) return panel_.ValueLeft(valueEdit_);
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(HelpTopic(TemplateId()));
  DialogWindow::OnCommand(id, code);
}

void CCharElementDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id == kAttributeIcons && dispatchId == kIconClickEvent) panel_.Click();
}

// ---- Dialog 198 --------------------------------------------------------------------

CAttrValueDlg::CAttrValueDlg(ovmavo::ISGMLParserAccess* parser)
    : DialogWindow(FixedFormDialog(kAttrValueDialog)), panel_(*this, parser, 1233) {}

void CAttrValueDlg::LoadEntries(const std::optional<CharAttrEntries>& list) {
  if (!list) return;
  if (!entries_) entries_.emplace();
  entries_->insert(entries_->end(), list->begin(), list->end());
}

bool CAttrValueDlg::OnInitDialog() {
  SetItemText(kElementName, element_);
  panel_.Show(element_, entries_);
  if (entries_ && !entries_->empty()) panel_.Click(true);
  return true;
}

void CAttrValueDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(HelpTopic(kAttrValueDialog));
  DialogWindow::OnCommand(id, code);
}

void CAttrValueDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id == kAttributeIcons && dispatchId == kIconClickEvent) panel_.Click(true);
}

void CAttrValueDlg::OnOK() {
  panel_.Commit();
  if (panel_.CheckGiven(entries_)) EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
