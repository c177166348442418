#include "sgml-ui/fixedform/element_pick_dialog.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/attribute_words.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementList = 1028;
constexpr std::int32_t kAttributeList = 1158;
constexpr std::int32_t kDeclaredEdit = 1159;
constexpr std::int32_t kDefaultEdit = 1014;
constexpr std::int32_t kHelpButton = 9;
constexpr std::int32_t kIconListClick = -600;
constexpr std::int16_t kItemRequired = 0x231;
constexpr std::int16_t kItemChecked = 0x210;
constexpr std::int16_t kItemPlain = 0x200;
constexpr std::int16_t kItemCheckMark = 0x10;
constexpr std::int32_t kDefaultGiven = 1;
constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;

std::u16string DeclaredText(std::int32_t kind) {
  if (kind == 1) return u"指定された値から選択";
  const auto word = DeclaredValueWord(kind);
  return word && kind != -1 ? std::u16string(*word) : u"不明";
}

}  // namespace

CElementPickDlg::CElementPickDlg(ovmavo::ISGMLParserAccess* parser, std::int32_t mode, std::u16string addable,
                                 std::int32_t count, std::function<bool(const std::u16string&)> hasAttribute)
    : DialogWindow(FixedFormDialog(kElementPickDialog)),
      parser_(parser),
      mode_(mode),
      addable_(std::move(addable)),
      count_(count),
      hasAttribute_(std::move(hasAttribute)) {
  SetTitle(FixedFormString(mode == kPickAdd ? 4002 : 4003));
}

bool CElementPickDlg::OnInitDialog() {
  const auto add = [this](std::u16string name) {
    if (name.empty()) return;
    if (name == u"#") name = u"#PCDATA";
    static_cast<void>(SendItem(kElementList, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(name.c_str())));
  };
  if (mode_ == kPickAdd) {
    std::size_t pos = addable_.empty() ? 0 : 1;
    for (std::int32_t n = 0; n < count_ && pos <= addable_.size(); ++n) {
      const std::size_t next = addable_.find(u'<', pos);
      add(addable_.substr(pos, next == std::u16string::npos ? std::u16string::npos : next - pos));
      if (next == std::u16string::npos) break;
      pos = next + 1;
    }
  } else {
    add(addable_);
  }
  static_cast<void>(SendItem(kElementList, platform::LB_SETCURSEL, 0, 0));
  FillAttributes();
  return true;
}

std::optional<std::u16string> CElementPickDlg::SelectedName() const {
  const auto row = SendItem(kElementList, platform::LB_GETCURSEL, 0, 0);
  if (row < 0) return std::nullopt;
  std::u16string name;
  static_cast<void>(SendItem(kElementList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(&name)));
  return name;
}

void CElementPickDlg::FillAttributes() {
  const auto name = SelectedName();
  if (!parser_ || !name || (element_ && *element_ == *name)) return;
  COvTagLS list(HostedControl(kAttributeList));
  list.Clear();
  const std::int32_t n = parser_->GetAttributeCount(name->c_str());
  EnableItem(kAttributeList, n > 0);
  for (std::int32_t k = 1; k <= n; ++k) {
    char16_t* attribute = parser_->GetAttributeName(name->c_str(), k);
    if (!attribute) continue;
    const std::u16string text(attribute);
    FreeWideString(attribute);
    std::int16_t type = kItemPlain;
    if (parser_->GetAttributeDefaultKind(name->c_str(), text.c_str()) == kDefaultRequired) {
      type = kItemRequired;
    } else if (mode_ == kPickProperties && hasAttribute_ && hasAttribute_(text)) {
      type = kItemChecked;
    }
    static_cast<void>(list.AddItem(text, type, 0));
  }
  if (n > 0) {
    list.SetTopItem(0);
    ShowDeclaration();
  }
  element_ = *name;
}

bool CElementPickDlg::Declaration(const std::u16string& element, const std::u16string& attribute, PickedAttribute& out) const {
  out.name = attribute;
  platform::SgmlTagInfo tag{};
  if (!parser_ || parser_->GetTagInfo(element.c_str(), &tag) != 0) return false;
  ovmavo::SGMLAttributeInfo info;
  const std::int32_t answer = parser_->GetAttributeInfo(tag.tagId, attribute.c_str(), &info);
  out.declaredKind = info.declared;
  out.defaultKind = info.defaultKind;
  if (info.defaultText) out.defaultText = std::u16string(platform::GlobalTextOf(info.defaultText));
  platform::GlobalFree(info.values);
  platform::GlobalFree(info.defaultText);
  return answer == 0;
}

void CElementPickDlg::ShowDeclaration() {
  const auto name = SelectedName();
  COvTagLS list(HostedControl(kAttributeList));
  const std::int32_t row = list.GetListIndex();
  if (!name || row < 0) return;
  PickedAttribute a;
  if (!Declaration(*name, list.GetItem(row), a)) return;
  SetItemText(kDeclaredEdit, DeclaredText(a.declaredKind));
  if ((a.defaultKind == kDefaultGiven || a.defaultKind == kDefaultFixed) && a.defaultText) {
    SetItemText(kDefaultEdit, (a.defaultKind == kDefaultFixed ? u"#FIXED " : u"") + *a.defaultText);
  } else {
    const auto word = DefaultKindWord(a.defaultKind);
    SetItemText(kDefaultEdit, word && a.defaultKind != -1 ? *word : u"不明");
  }
}

void CElementPickDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kElementList && code == platform::LBN_SELCHANGE) return FillAttributes();
  if (id == kElementList && code == platform::LBN_DBLCLK) return OnOK();
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(mode_ == kPickAdd ? 13027 : 13028);
  DialogWindow::OnCommand(id, code);
}

void CElementPickDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id == kAttributeList && dispatchId == kIconListClick) ShowDeclaration();
}

void CElementPickDlg::OnOK() {
  element_ = SelectedName();
  picked_.clear();
  COvTagLS list(HostedControl(kAttributeList));
  const std::int32_t count = std::min<std::int32_t>(list.GetCount(), static_cast<std::int32_t>(kPickedAttributeLimit));
  for (std::int32_t i = 0; element_ && i < count; ++i) {
    if (!(list.GetItemTypeX(i) & kItemCheckMark)) continue;
    PickedAttribute a;
    static_cast<void>(Declaration(*element_, list.GetItem(i), a));
    picked_.push_back(std::move(a));
  }
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
