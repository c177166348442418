/*
 * Builds the text of a tag from what the parser knows about a DSF element. Choosing an element
 * fills the attribute list and the information fields, choosing an attribute shows its
 * declaration, and the tag text is put together from the attributes marked in the list. While the
 * by-hand box is ticked this building stops and the user types the text instead. OK keeps whatever
 * the text field then holds as the result. The editor is held by reference, so it must outlive the
 * dialog.
 */
#include "sgml-ui/dsf/tag_input_dialog.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/name_blocks.h"
#include "sgml-ui/dsf/dsf_dialogs.h"
#include "sgml-ui/dsf/dsf_edit_dialog.h"
#include "sgml-ui/dsf/tag_value_holder.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kElementList = 1077;
constexpr std::int32_t kAttributeList = 1078;
constexpr std::int32_t kDeclaredEdit = 1080;
constexpr std::int32_t kDefaultEdit = 1079;
constexpr std::int32_t kModelEdit = 1082;
constexpr std::int32_t kByHandCheck = 1081;
constexpr std::int32_t kTagText = 1025;
constexpr std::int32_t kNoteEdit = 1005;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13016;

constexpr std::int32_t kDeclaredGroup = 1;
constexpr std::int32_t kDefaultGiven = 1;
constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;

constexpr const char16_t* kDeclaredTexts[] = {u"指定された値から選択", u"CDATA", u"ENTITY", u"ENTITIES", u"ID", u"IDREF",
                                               u"IDREFS", u"NAME", u"NAMES", u"NMTOKEN", u"NMTOKENS", u"NOTATION",
                                               u"NUMBER", u"NUMBERS", u"NUTOKEN", u"NUTOKENS"};
constexpr const char16_t* kDefaultTexts[] = {u"値指定", u"FIXED", u"REQUIRED", u"CURRENT", u"IMPLIED", u"CONREF"};
constexpr char16_t kUnknownText[] = u"不明";

// Kinds count from 1, so declared kind 2 gives "CDATA" from place 1. Zero, a negative kind or one
// past the table gives the unknown text.
template <std::size_t N>
const char16_t* TextOfKind(const char16_t* const (&texts)[N], std::int32_t kind) {
  return kind >= 1 && kind <= static_cast<std::int32_t>(N) ? texts[kind - 1] : kUnknownText;
}

}  // namespace

CTagInputDlg::CTagInputDlg(CDSFEditDlg& editor) : DialogWindow(DsfDialog(kTagInputDialog)), editor_(editor) {}

bool CTagInputDlg::OnInitDialog() {
  // The text starts read-only, in step with a by-hand box that is not ticked.
  static_cast<void>(SendItem(kTagText, platform::EM_SETREADONLY, 1, 0));
  COvTagLS elements(HostedControl(kElementList));
  const CTagValueHolder& holder = editor_.Elements();
  // Rows are added in holder order because SelectedElement uses the row number as the entry index.
  // Sorting the list or leaving out an entry would make it return the wrong element.
  for (std::int32_t i = 0; i < holder.Count(); ++i) {
    const CTagValue& e = *holder.EntryAt(i);
    static_cast<void>(elements.AddItem(e.Name(), CDSFEditDlg::ElementItemType(e), i));
  }
  if (holder.Count() > 0) elements.SetListIndex(0);
  return true;
}

CTagValue* CTagInputDlg::SelectedElement() {
  COvTagLS elements(HostedControl(kElementList));
  return editor_.Elements().EntryAt(elements.GetListIndex());
}

// Fails without a parser as well as for an element the parser does not know. The other methods use
// the parser unchecked once this has succeeded, so it has to be called first.
bool CTagInputDlg::TagId(const CTagValue& e, std::int32_t* id) {
  platform::SgmlTagInfo info{};
  ovmavo::ISGMLParserAccess* parser = editor_.Parser();
  if (!parser || parser->GetTagInfo(e.Name().c_str(), &info) != 0) return false;
  *id = info.tagId;
  return true;
}

bool CTagInputDlg::AttributeInfo(std::int32_t tagId, const std::u16string& name, Attribute* out) {
  ovmavo::SGMLAttributeInfo info;
  if (editor_.Parser()->GetAttributeInfo(tagId, name.c_str(), &info) != 0) {
    // Both blocks are released on the failure path too, in case the call had filled one of them
    // before failing.
    platform::GlobalFree(info.values);
    platform::GlobalFree(info.defaultText);
    return false;
  }
  out->declared = info.declared;
  out->defaultKind = info.defaultKind;
  out->values.clear();
  // the values of a group, each NUL-terminated, an empty one last
  if (info.values) {
    // The block's size bounds the walk, so a list without its closing empty value is not read past
    // its end. The values a and b come out as "a|b".
    const std::size_t units = platform::GlobalSize(info.values) / sizeof(char16_t);
    const auto* p = static_cast<const char16_t*>(platform::GlobalLock(info.values));
    std::size_t i = 0;
    while (p && i < units && p[i]) {
      std::u16string value;
      while (i < units && p[i]) value.push_back(p[i++]);
      ++i;
      if (!out->values.empty()) out->values += u"|";
      out->values += value;
    }
    if (p) platform::GlobalUnlock(info.values);
  }
  // The text is copied before its block is freed below. Without a block the field stays unset,
  // which ShowAttribute tests.
  if (info.defaultText) out->defaultText = std::u16string(platform::GlobalTextOf(info.defaultText));
  platform::GlobalFree(info.values);
  platform::GlobalFree(info.defaultText);
  return true;
}

void CTagInputDlg::ShowElement() {
  COvTagLS attributes(HostedControl(kAttributeList));
  attributes.Clear();
  // Everything is emptied first, so the early returns below leave nothing of the previous element
  // on show.
  for (std::int32_t id : {kDeclaredEdit, kDefaultEdit, kModelEdit, kTagText, kNoteEdit}) SetItemText(id, u"");
  const CTagValue* e = SelectedElement();
  if (!e || e->contentClass == kClassUnknown) return;
  // The note comes from the entry itself and is shown even when the parser does not know the
  // element.
  SetItemText(kNoteEdit, e->note.value_or(u""));
  std::int32_t tagId = 0;
  if (!TagId(*e, &tagId)) return;
  ovmavo::ISGMLParserAccess* parser = editor_.Parser();
  platform::HGLOBAL model = nullptr;
  if (parser->GetTagItem(tagId, &model) == 0 && model) SetItemText(kModelEdit, platform::GlobalTextOf(model));
  platform::GlobalFree(model);
  platform::HGLOBAL names = nullptr;
  std::int32_t count = 0;
  if (parser->GetTagAttributes(tagId, &names, &count) != 0 || !names) {
    platform::GlobalFree(names);
    // An element whose attributes cannot be had still gets its plain tag.
    return BuildText();
  }
  const auto list = TakeBlockNames(names, count);
  if (list) {
    for (const std::u16string& name : *list) {
      Attribute a;
      if (!AttributeInfo(tagId, name, &a)) continue;
      // Required attributes start out marked and locked, the others unmarked. BuildText puts only
      // marked ones into the tag, so this decides its first form.
      const std::int16_t type = a.defaultKind == kDefaultRequired ? kItemCheckBox | kItemLocked | kItemMark : kItemCheckBox;
      static_cast<void>(attributes.AddItem(name, type, 0));
    }
    if (!list->empty()) attributes.SetListIndex(0);
  }
  BuildText();
}

void CTagInputDlg::ShowAttribute() {
  SetItemText(kDeclaredEdit, u"");
  SetItemText(kDefaultEdit, u"");
  const CTagValue* e = SelectedElement();
  COvTagLS attributes(HostedControl(kAttributeList));
  const std::int32_t at = attributes.GetListIndex();
  std::int32_t tagId = 0;
  Attribute a;
  // The order of the tests matters: TagId supplies the number and proves there is a parser before
  // AttributeInfo uses both.
  if (e && at >= 0 && TagId(*e, &tagId) && AttributeInfo(tagId, attributes.GetItem(at), &a)) {
    SetItemText(kDeclaredEdit, TextOfKind(kDeclaredTexts, a.declared));
    // A given or fixed default shows its text, the fixed one with FIXED in front. Otherwise the
    // word for the kind is shown, for instance IMPLIED for kind 5.
    if ((a.defaultKind == kDefaultGiven || a.defaultKind == kDefaultFixed) && a.defaultText) {
      SetItemText(kDefaultEdit, (a.defaultKind == kDefaultFixed ? u"FIXED " : u"") + *a.defaultText);
    } else {
      SetItemText(kDefaultEdit, TextOfKind(kDefaultTexts, a.defaultKind));
    }
  }
  BuildText();
}

void CTagInputDlg::BuildText() {
  // Text typed by hand must not be overwritten, so nothing is rebuilt while the box is ticked.
  if (IsChecked(kByHandCheck)) return;
  SetItemText(kTagText, u"");
  const CTagValue* e = SelectedElement();
  std::int32_t tagId = 0;
  if (!e || e->contentClass == kClassUnknown || !TagId(*e, &tagId)) return;
  std::u16string text = u"<" + e->Name();
  COvTagLS attributes(HostedControl(kAttributeList));
  for (std::int32_t i = 0; i < attributes.GetCount(); ++i) {
    Attribute a;
    const std::u16string name = attributes.GetItem(i);
    if ((attributes.GetItemTypeX(i) & kItemMark) == 0 || !AttributeInfo(tagId, name, &a)) continue;
    text += u" " + name + u"=";
    // A group is tested first and lists its choices even when the attribute is fixed, as in
    // align=(left|right). A fixed value is written out, and any other attribute gets empty quotes
    // to be filled in.
    if (a.declared == kDeclaredGroup) {
      text += u"(" + a.values + u")";
    } else if (a.defaultKind == kDefaultFixed) {
      text += u"\"" + a.defaultText.value_or(u"") + u"\"";
    } else {
      text += u"\"\"";
    }
  }
  text += u">";
  // The end tag, on a line of its own, is added only for the classes kClassElements and
  // kClassText; others get the start tag alone.
  if (e->contentClass == kClassElements || e->contentClass == kClassText) text += u"\r\n</" + e->Name() + u">";
  SetItemText(kTagText, text);
}

void CTagInputDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (dispatchId != kIconListClick) return;
  if (id == kElementList) ShowElement();
  if (id == kAttributeList) ShowAttribute();
}

void CTagInputDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kByHandCheck && code == platform::BN_CLICKED) {
    const bool byHand = IsChecked(kByHandCheck);
    static_cast<void>(SendItem(kTagText, platform::EM_SETREADONLY, byHand ? 0 : 1, 0));
    // The lists are blocked while typing, as a new choice would no longer match the text.
    // Unticking the box does not rebuild at once: the typed text stays until the next click in a
    // list.
    EnableItem(kElementList, !byHand);
    COvTagLS attributes(HostedControl(kAttributeList));
    attributes.SetFreeze(byHand);
    return;
  }
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kHelpTopic);
  DialogWindow::OnCommand(id, code);
}

void CTagInputDlg::OnOK() {
  // The text is fetched before the dialog ends, while its field can still be read.
  result_ = ItemText(kTagText);
  EndDialog(platform::IDOK);
}

}  // namespace mavo::sgml
