/*
 * Runs the dialog that ties the fields of an SGML structure tree to the frames of a form document
 * shown in a hosted editor control. The tree, the cell list and the editor's cells are joined by
 * region numbers: region n is line n - 1 of the list and cell n of the editor. Commands change the
 * tree and the list together and then call Refresh, which works out anew which buttons apply and
 * what may be added at the selected node. Most edits stay in these views until OnOK checks them,
 * stores them in the fixed form and saves the file, while the comment, a loaded form document and
 * a basic structure go into the form at once. The ready_ flag holds back commands and refreshes
 * until OnInitDialog has filled the controls.
 */
#include "sgml-ui/fixedform/fixed_form_tool_dialog.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/storage/file_replace.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/popup_menu.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_database_interface.h"
#include "sgml-ui/common/sgml_fixed_form_interface.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/fixedform/char_format_dialog.h"
#include "sgml-ui/fixedform/content_property.h"
#include "sgml-ui/fixedform/content_property_dialog.h"
#include "sgml-ui/fixedform/content_text_dialog.h"
#include "sgml-ui/fixedform/element_pick_dialog.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "sgml-ui/fixedform/fixed_form_text.h"
#include "sgml-ui/fixedform/fixed_form_tool.h"
#include "sgml-ui/fixedform/structure_generator.h"

namespace mavo::sgml {
namespace {

using automation::MacroValue;
using platform::IUvraObject;

constexpr std::int32_t kDtdEdit = 1012;
constexpr std::int32_t kDoctypeEdit = 1013;
constexpr std::int32_t kDsfNameEdit = 1014;
constexpr std::int32_t kBrowseButton = 1005;
constexpr std::int32_t kHeadingEdit = 1015;
constexpr std::int32_t kEditor = 1025;
constexpr std::int32_t kLoadButton = 1136;
constexpr std::int32_t kSaveButton = 1184;
constexpr std::int32_t kCellList = 1023;
constexpr std::int32_t kTree = 1018;
constexpr std::int32_t kAddButton = 1006;
constexpr std::int32_t kDeleteButton = 1007;
constexpr std::int32_t kPropertiesButton = 1009;
constexpr std::int32_t kBindButton = 1010;
constexpr std::int32_t kReleaseButton = 1011;
constexpr std::int32_t kCharAttrButton = 1126;
constexpr std::int32_t kBasicButton = 1029;
constexpr std::int32_t kCommentButton = 1069;
constexpr std::int32_t kCheckButton = 1068;
constexpr std::int32_t kHelpButton = 9;
// A click on this control is swallowed in OnCommand instead of reaching the base class.
constexpr std::int32_t kNoAction = 1004;
// Menu 194's entries and the buttons whose handlers they run.
struct MenuEntry {
  std::int32_t command;
  std::int32_t button;
  const char16_t* text;
};
// The second number is the id of a button such as kAddButton. The menu copies that button's
// enabled state, and a chosen entry is passed on as a click on it, so the two cannot differ. An
// entry with command 0 is a separator.
constexpr MenuEntry kTreeMenu[] = {
    {32775, 1006, u"追加(&A)"},     {32776, 1007, u"削除(&D)"},     {32778, 1009, u"ﾌﾟﾛﾊﾟﾃｨ(&P)"}, {0, 0, nullptr},
    {32779, 1010, u"領域登録(&L)"}, {32780, 1011, u"領域解除(&U)"}, {32781, 1126, u"文字属性(&E)"},
};
constexpr std::uint32_t kHelpTopic = 13022;
constexpr std::size_t kNameLimit = 255;

// The kind an unbound field takes when Bind gives it a region, and below it the kind that Release
// puts back.
constexpr std::uint32_t kFieldKindBound = kFieldKindNormal;
constexpr std::uint32_t kFieldKindUnbound = kFieldKindContent;
constexpr std::int32_t kTypeRequiredField = 3;
constexpr std::int32_t kDefaultGiven = 1;
constexpr std::int32_t kDefaultFixed = 2;
constexpr std::int32_t kDefaultRequired = 3;
// These are the node types MakeNode builds, with kTypeRequiredField above. The required and the
// kept field carry the required flag, which DeleteNode refuses to remove; a plain field does not.
constexpr std::int32_t kTypeElement = 1;
constexpr std::int32_t kTypeField = 2;
constexpr std::int32_t kTypeKeptField = 4;
constexpr std::int32_t kTypeRequiredAttribute = 5;
constexpr std::int32_t kTypeOptionalAttribute = 6;

constexpr char16_t kFormFilter[] = u"文書ﾌｧｲﾙ  (*.ofw;*.ovw;*.omd;*.omt)|*.ofw;*.ovw;*.omd;*.omt|";

const char16_t* OrEmpty(const char16_t* t) { return t ? t : u""; }

std::u16string Taken(char16_t* text) {
  if (!text) return {};
  std::u16string out(text);
  FreeWideString(text);
  return out;
}

std::u16string Decimal(std::int32_t n) {
  std::u16string out;
  for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
  return out;
}

// The object is borrowed from v without a reference of its own, so v has to outlive its use. The
// runtime's "nothing" object is answered as null.
IUvraObject* ObjectOf(const MacroValue& v) {
  return platform::MacroTypeOf(v.tag) == platform::kMacroObject && v.payload.object != platform::MacroNothing()
             ? v.payload.object
             : nullptr;
}

// The members of the editor control reached by name; a failed call changes nothing.
IUvraObject* Get(IUvraObject* from, std::u16string_view name, MacroValue& out) {
  // A null source is passed on as null, so nested calls such as Document, then KeisenCellContents,
  // need only one test at the end.
  if (!from || platform::Failed(platform::MacroGetProperty(*from, name, out))) return nullptr;
  return ObjectOf(out);
}

void PutBool(IUvraObject* to, std::u16string_view name, bool value) {
  // A null target is ignored, which lets callers pass the result of Get directly.
  if (!to) return;
  MacroValue v;
  static_cast<void>(v.SetBool(value ? 1 : 0));
  static_cast<void>(platform::MacroPutProperty(*to, name, v));
}

void PutLong(IUvraObject* to, std::u16string_view name, std::int32_t value) {
  if (!to) return;
  MacroValue v;
  v.SetLong(value);
  static_cast<void>(platform::MacroPutProperty(*to, name, v));
}

std::u16string TextOf(const MacroValue& v) {
  automation::MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// The name of a field bound to region, or released (region 0).
std::u16string FieldName(std::u16string name, std::int32_t region) {
  if (region > 0) {
    // Binding "**title" to region 3 goes through "##.title##" and gives "##3.title##". A name that
    // is already bound only changes its number, so region 5 then gives "##5.title##".
    if (!name.empty() && name[0] == u'*') name = u"##." + name.substr(std::min<std::size_t>(2, name.size())) + u"##";
    const std::size_t dot = name.find(u'.', 2);
    return name.substr(0, 2) + Decimal(region) + (dot == std::u16string::npos ? u"" : name.substr(dot));
  }
  const bool wasBound = !name.empty() && name[0] == u'#';
  // Releasing goes the other way: "##3.title##" becomes "**3.title##", loses its last two
  // characters, and then the number with its dot, which leaves "**title".
  name = u"**" + name.substr(std::min<std::size_t>(2, name.size()));
  if (wasBound && name.size() >= 4) name.resize(name.size() - 2);
  const std::size_t dot = name.find(u'.', 2);
  return name.substr(0, 2) + (dot == std::u16string::npos ? u"" : name.substr(dot + 1));
}

}  // namespace

// The form document's cells, through the editor control's Document object.
class CFixedFormToolDialog::EditorCells final : public FormCells {
 public:
  explicit EditorCells(CFixedFormToolDialog& dialog) : dialog_(dialog) {}
  // A missing control, document or cell list counts as no cells, and SelectCell then selects
  // nothing.
  std::int32_t Count() override {
    MacroValue doc, list, count;
    IUvraObject* cells = Get(Get(Control(), u"Document", doc), u"KeisenCellContents", list);
    if (!cells || platform::Failed(platform::MacroGetProperty(*cells, u"Count", count))) return 0;
    return count.ToLong();
  }
  std::u16string Text(std::int32_t index) override {
    MacroValue cell;
    IUvraObject* c = Cell(index, cell);
    MacroValue text;
    if (!c || platform::Failed(platform::MacroGetProperty(*c, u"Text", text))) return {};
    return TextOf(text);
  }
  void Select(std::int32_t index, bool selected) override {
    MacroValue cell;
    PutBool(Cell(index, cell), u"Select", selected);
  }
  // The pointer is borrowed and is fetched again for each use instead of being stored.
  IUvraObject* Control() const {
    platform::IUnknown* unknown = dialog_.HostedControl(kEditor);
    IUvraObject* object = nullptr;
    if (!unknown || platform::Failed(unknown->QueryInterface(platform::IID_IUvraObject, reinterpret_cast<void**>(&object))) || !object) {
      return nullptr;
    }
    object->Release();  // the dialog's site holds the control
    return object;
  }

 private:
  IUvraObject* Cell(std::int32_t index, MacroValue& out) {
    MacroValue doc, list;
    IUvraObject* cells = Get(Get(Control(), u"Document", doc), u"KeisenCellContents", list);
    if (!cells) return nullptr;
    MacroValue arg;
    arg.SetLong(index);
    if (platform::Failed(platform::MacroCallByName(*cells, u"Item", platform::kInvokeMethodOrGet, &arg, 1, out))) return nullptr;
    // The value in out holds the cell for the caller, so doc and list may go when this returns.
    return ObjectOf(out);
  }
  CFixedFormToolDialog& dialog_;
};

CFixedFormToolDialog::CFixedFormToolDialog(CFdDSFTool& tool)
    : DialogWindow(*platform::FindDialogTemplate(FixedFormDialogTemplates(), kFixedFormToolDialog)), tool_(tool) {}

// Defined here because deleting editorCells_ needs the complete EditorCells type.
CFixedFormToolDialog::~CFixedFormToolDialog() = default;

std::int32_t CFixedFormToolDialog::Message(std::int32_t id, std::uint32_t type) {
  return platform::MessageBox(Window(), FixedFormString(id), u"", type);
}

// ---- Start ------------------------------------------------------------------

bool CFixedFormToolDialog::OnInitDialog() {
  ISGMLFixedForm* form = tool_.FixedForm();
  // The cell list is handed a reference to this adapter, so the adapter has to be made first.
  editorCells_ = std::make_unique<EditorCells>(*this);
  cells_ = std::make_unique<FrameCellList>(Item(kCellList), *editorCells_);
  tree_ = std::make_unique<StructureTreeView>(Item(kTree));
  SetItemText(kDoctypeEdit, OrEmpty(form->GetDoctype()));
  SetItemText(kDtdEdit, OrEmpty(form->GetDTD()));
  if (!tool_.NewFromDtd()) {
    loadedDsfName_ = tool_.DSFFile();
    loadedHeading_ = OrEmpty(form->GetDSFName());
    SetItemText(kDsfNameEdit, loadedDsfName_);
    SetItemText(kHeadingEdit, loadedHeading_);
    LoadIntoEditor(OrEmpty(form->GetDocumentFile()));
  } else {
    // A DSF begun from a DTD has no form document to copy yet; LoadForm enables the button once
    // there is one.
    EnableItem(kSaveButton, false);
  }
  ApplyEditorSettings();
  const std::u16string frames = OrEmpty(form->GetFrameInfo());
  if (!tool_.NewFromDtd() && !frames.empty()) {
    cells_->FillFromFrameInfo(frames);
    static_cast<void>(SendItem(kCellList, platform::LB_SETCURSEL, 0, 0));
    SelectCell(1);
  }
  if (tool_.NewFromDtd()) {
    // A new DSF starts from a structure generated for its document type; if none can be made, the
    // tree starts empty.
    const auto text = GenerateBasicStructure(tool_.Parser(), OrEmpty(form->GetDoctype()), GenerationMode::kSingleElement);
    static_cast<void>(form->SetStructureInfo(text ? text->c_str() : u""));
  }
  FillTree();
  // Filling the controls can send notifications. They are held back up to here, so the first
  // Refresh sees the tree, the list and the editor complete.
  ready_ = true;
  Refresh();
  const std::u16string version = OrEmpty(form->GetVersion());
  // Another version is only announced, not refused; OnOK writes "2.0" whatever was read.
  if (!version.empty() && version != u"2.0" && version != u"1.0" && version != u"0.1") {
    static_cast<void>(Message(kMsgOtherVersion, platform::MB_OK | platform::MB_ICONEXCLAMATION));
  }
  return true;
}

void CFixedFormToolDialog::FillTree() {
  // The tree is filled from the parsed list, so the form's current text has to be put into it
  // first.
  tool_.Structure().SetText(OrEmpty(tool_.FixedForm()->GetStructureInfo()));
  tree_->Fill(tool_.Structure());
}

void CFixedFormToolDialog::LoadIntoEditor(const std::u16string& path) {
  MacroValue doc;
  IUvraObject* d = Get(editorCells_->Control(), u"Document", doc);
  // Without a document object or a path the editor keeps what it shows.
  if (!d || path.empty()) return;
  MacroValue args[9];
  const std::u16string empty;
  automation::MacroStringRef p(path.c_str()), none(empty.c_str());
  args[0].SetString(p);
  args[1].SetString(none);
  args[2].SetLong(0);
  static_cast<void>(args[3].SetBool(0));
  static_cast<void>(args[4].SetBool(0));
  static_cast<void>(args[5].SetBool(0));
  args[6].SetLong(1);
  static_cast<void>(args[7].SetBool(0));
  args[8].SetLong(0);
  MacroValue result;
  // The arguments go by position, so their order and types have to match the editor's Load member.
  // A failed load is not reported.
  static_cast<void>(platform::MacroCallByName(*d, u"Load", platform::kInvokeMethod, args, 9, result));
}

// Turns the editor into a mere view of the form: no editing, no cursor, no rulers or split
// buttons. LoadForm calls it again because it puts another document into the editor.
void CFixedFormToolDialog::ApplyEditorSettings() {
  IUvraObject* control = editorCells_->Control();
  MacroValue doc, cursor, panes, page, setup;
  IUvraObject* d = Get(control, u"Document", doc);
  PutBool(d, u"DisapproveEditing", true);
  PutBool(Get(d, u"Cursor", cursor), u"Visible", false);
  IUvraObject* p = Get(control, u"Panes", panes);
  PutLong(p, u"Screentype", 3);
  IUvraObject* current = Get(p, u"CurrentPage", page);
  PutBool(current, u"DisplaySplitButton", false);
  PutBool(current, u"DisplaySyncButton", false);
  PutBool(current, u"DisplayMessageSlot", false);
  IUvraObject* print = Get(current, u"PrintSetup", setup);
  PutLong(print, u"ZoomSpecial", 1);
  PutBool(print, u"DisplayHRuler", false);
  PutBool(print, u"DisplayVRuler", false);
}

// ---- The selection ------------------------------------------------------------

void CFixedFormToolDialog::SelectCell(std::int32_t index) {
  // An index outside 1 to the cell count only removes the current selection; OnListSelection uses
  // this when no line is selected and passes 0.
  const std::int32_t count = cells_->CellCount();
  // The old cell is deselected only if it still exists, as a newly loaded form may have fewer
  // cells.
  if (selectedCell_ >= 1 && selectedCell_ <= count) editorCells_->Select(selectedCell_, false);
  selectedCell_ = -1;
  if (index >= 1 && index <= count) {
    editorCells_->Select(index, true);
    selectedCell_ = index;
  }
}

// The bind and release buttons for the selected node and the selected line.
void CFixedFormToolDialog::UpdateRegionButtons() {
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  const std::int32_t line = cells_->SelectedLine();
  // Binding needs a selected field and a list line that stands for a real cell; whether the line
  // is already taken is left to Bind.
  bool bindable = r && r->IsField() && line >= 0 && line < cells_->CellCount();
  const TreeNode parent = tree_->Parent(node);
  const StructureNode* pr = tree_->Record(parent);
  if (bindable && pr && pr->Code() == kCodeAttribute) {
    for (TreeNode s = tree_->NextSibling(parent); s && bindable; s = tree_->NextSibling(s)) {
      const StructureNode* sr = tree_->Record(s);
      if (!sr || !sr->IsField() || !sr->attributes) continue;
      // For a value under an attribute, the fields after that attribute are searched. One whose
      // attribute text has "1" eight places past its first "21" bars the binding: with "21" at 0,
      // index 10 is tested, so the text needs at least eleven characters.
      const std::size_t at = sr->attributes->find(u"21");
      if (at != std::u16string::npos && at + 2 + 8 < sr->attributes->size() && (*sr->attributes)[at + 2 + 8] == u'1') bindable = false;
    }
  }
  EnableItem(kBindButton, bindable);
  EnableItem(kReleaseButton, r && r->region > 0);
}

void CFixedFormToolDialog::Refresh() {
  // Besides setting the buttons, this keeps addable_ and paragraphAllowed_ for AddPicked and
  // CharacterAttributes, so it has to run after each change of the tree or the selection.
  if (!ready_) return;
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  selectedText_ = tree_->Text(node);
  selectedCode_ = r ? r->Code() : 0;
  // Only a bound field with a known region moves the list and the editor along; for other nodes
  // their selection stays where the user left it.
  if (r && r->IsBoundKind() && !r->name.empty() && r->name[0] != u'*' && r->region >= 0 &&
      DisplayOfNode(*r).text.find(kUnregisteredText) == std::u16string::npos) {
    cells_->SelectRegionLine(r->region);
    SelectCell(r->region);
  }
  // Required nodes and required attributes cannot be deleted, nor can anything when no node is
  // selected.
  const bool deletable = r && r->Flag() != kFlagRequired && r->NodeKind() != kNodeRequiredAttribute;
  EnableItem(kDeleteButton, deletable);
  EnableItem(kPropertiesButton, r && r->Code() != 0 && r->Code() != kCodeAttribute);
  UpdateRegionButtons();
  bool addable = false;
  addable_.clear();
  addableCount_ = 0;
  if (r && r->IsElement()) {
    // These two codes have a fixed answer with a single choice, so the parser is not asked.
    if (r->Code() == 4 || r->Code() == 5) {
      addable = true;
      addable_ = r->Code() == 4 ? u"<CDATA" : u"<RCDATA";
      addableCount_ = 1;
    } else {
      // The parser is told what the element already holds, so it answers what may come next. A
      // book with one title inside is asked as "<book<title</title"; the element itself stays
      // open.
      std::u16string path = u"<" + r->name;
      // The walk calls itself for nested elements, which a lambda can do only through a named
      // std::function.
      std::function<void(TreeNode)> content = [&](TreeNode n) {
        for (TreeNode c = tree_->FirstChild(n); c; c = tree_->NextSibling(c)) {
          const StructureNode* cr = tree_->Record(c);
          // Attributes and fields are left out of the path; only elements count as content.
          if (!cr || !cr->IsElement()) continue;
          path += u"<" + cr->name;
          content(c);
          // Elements with code 6 get no end tag in the path.
          if (cr->Code() != 6) path += u"</" + cr->name;
        }
      };
      content(node);
      const ElementAnswer a = AskParser(tool_.Parser(), path);
      addable = a.list && !a.list->empty();
      if (addable) {
        addable_ = *a.list;
        // Each name in the list starts with "<", so counting those gives the number of choices:
        // "<a<b" makes 2.
        addableCount_ = static_cast<std::int32_t>(std::count(addable_.begin(), addable_.end(), u'<'));
      }
    }
  }
  EnableItem(kAddButton, addable);
  const TreeNode parent = tree_->Parent(node);
  const StructureNode* pr = tree_->Record(parent);
  bool attributes = false;
  paragraphAllowed_ = false;
  const StructureNode* gr = tree_->Record(tree_->Parent(parent));
  // Character attributes need a bound field whose node has both a parent and a grandparent,
  // because the model of the grandparent tells whether the parent may repeat.
  if (r && r->NodeKind() == kNodeBoundField && pr && gr) {
    const ElementAnswer a = AskParser(tool_.Parser(), u"<" + pr->name);
    // Mixed content means that the list starts with "<#" and names something more; "<#PCDATA"
    // alone has one "<" and does not count.
    const bool mixed = a.list && a.list->compare(0, 2, u"<#") == 0 && std::count(a.list->begin(), a.list->end(), u'<') > 1;
    if (MayRepeatIn(tool_.Parser(), pr->name, gr->name)) {
      // the first child, or no leading attribute of the parent with its value bound
      bool boundAttribute = false;
      for (TreeNode c = tree_->FirstChild(parent); c; c = tree_->NextSibling(c)) {
        const StructureNode* cr = tree_->Record(c);
        // Attributes are expected before the other children, so the first node of another kind
        // ends the scan.
        if (!cr || cr->Code() != kCodeAttribute) break;
        for (TreeNode v = tree_->FirstChild(c); v; v = tree_->NextSibling(v)) {
          const StructureNode* vr = tree_->Record(v);
          if (vr && vr->IsField() && vr->region >= 0) boundAttribute = true;
        }
      }
      paragraphAllowed_ = tree_->FirstChild(parent) == node || !boundAttribute;
    }
    // Either condition opens the dialog. CharacterAttributes passes paragraphAllowed_ on, so that
    // dialog knows when only the mixed content allowed it.
    attributes = mixed || paragraphAllowed_;
  }
  EnableItem(kCharAttrButton, attributes);
}

void CFixedFormToolDialog::OnListSelection() {
  const std::int32_t line = cells_->SelectedLine();
  // With no selected line this passes 0, which only clears the selected cell.
  SelectCell(line + 1);
  if (line >= 0 && line < static_cast<std::int32_t>(cells_->Entries().size())) {
    const FrameInfoEntry& e = cells_->Entries()[static_cast<std::size_t>(line)];
    // Follows the entry back to its tree node, but only for an entry with flag 0 that has a
    // target. If the tree's selection changes, its notification runs Refresh.
    if (e.flag == 0 && e.target) static_cast<void>(tree_->SelectRegion(RegionNumberOf(e.region)));
  }
  // Needed even if the tree's selection did not move, since whether a field can be bound also
  // depends on the list line.
  UpdateRegionButtons();
}

void CFixedFormToolDialog::OnNotify(const platform::NotifyHeader& header) {
  if (header.id == kTree && header.code == platform::TVN_SELCHANGEDW) Refresh();
}

// ---- Nodes --------------------------------------------------------------------

std::optional<StructureNode> CFixedFormToolDialog::MakeNode(std::int32_t level, const std::u16string& name, std::int32_t type,
                                                           std::uint32_t fieldKind) const {
  // Builds a record without touching the tree; none is answered for an unknown type or an element
  // whose class the parser does not give.
  std::uint32_t kind = 0, code = 0, flag = kFlagFree;
  switch (type) {
    case kTypeElement: {
      const std::int32_t cls = AskParser(tool_.Parser(), u"<" + name).cls;
      if (cls < 101) return std::nullopt;
      kind = kNodeElement;
      // Maps the classes 101 to 105 onto consecutive codes, so 101 becomes kCodeFirstClass and 103
      // two more.
      code = static_cast<std::uint32_t>(cls - 101) + kCodeFirstClass;
      break;
    }
    case kTypeField:
    case kTypeRequiredField:
    case kTypeKeptField:
      // The bound kinds keep their number in the top digit, so 0x6000 becomes 6; FieldKindWord
      // shifts it back by 12 bits.
      kind = fieldKind == 0x4000 ? 0x04 : fieldKind == 0x5000 ? 0x05 : fieldKind == 0x6000 ? 0x06
           : fieldKind == 0x7000 ? 0x07 : fieldKind == kFieldKindUnbound ? kNodeUnboundField : 0;
      code = kCodeField;
      if (type != kTypeField) flag = kFlagRequired;
      break;
    case kTypeRequiredAttribute: kind = kNodeRequiredAttribute; code = kCodeAttribute; flag = kFlagRequired; break;
    case kTypeOptionalAttribute: kind = kNodeOptionalAttribute; code = kCodeAttribute; break;
    default: return std::nullopt;
  }
  StructureNode n;
  n.level = level;
  n.kind = KindWord(level, flag, kind, code);
  n.name = name;
  // The region is read from the node itself, so name and kind have to be set before. Bind and
  // Release rely on this: they hand over a new name and the region follows from it.
  n.region = DisplayOfNode(n).region;
  return n;
}

TreeNode CFixedFormToolDialog::AddNode(std::int32_t level, const std::u16string& name, std::int32_t type, std::uint32_t fieldKind,
                                       TreeNode parent, std::optional<std::u16string> attributes,
                                       std::optional<std::u16string> content) {
  std::optional<StructureNode> n = MakeNode(level, name, type, fieldKind);
  // The answer 0 means no node was made; callers test it before they add children.
  if (!n) return 0;
  n->attributes = std::move(attributes);
  n->content = std::move(content);
  return tree_->Insert(std::move(*n), parent);
}

void CFixedFormToolDialog::AddChild(const std::u16string& name) { AddChild(name, {}); }

void CFixedFormToolDialog::AddAttributeNode(TreeNode element, std::int32_t level, const PickedAttribute& a) {
  const bool required = a.defaultKind == kDefaultRequired;
  const TreeNode attribute =
      AddNode(level, a.name, required ? kTypeRequiredAttribute : kTypeOptionalAttribute, 0, element, std::nullopt, std::nullopt);
  if (!attribute) return;
  // The stars mark a value without a region, and a given or fixed default follows them, so yes
  // becomes "**yes".
  std::u16string value = u"**";
  if ((a.defaultKind == kDefaultGiven || a.defaultKind == kDefaultFixed) && a.defaultText) value += *a.defaultText;
  // Either field type sets the required flag, so the value cannot be deleted by itself; it goes
  // when its attribute goes.
  static_cast<void>(AddNode(level + 1, value, required ? kTypeRequiredField : kTypeKeptField, kFieldKindUnbound, attribute,
                            std::nullopt, std::nullopt));
}

void CFixedFormToolDialog::AddChild(const std::u16string& name, const std::vector<PickedAttribute>& attributes) {
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  if (!r) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  const std::int32_t level = r->level + 1;
  TreeNode select = node;
  // These names stand for text rather than for an element, so a single unbound field is added, and
  // it becomes the selected node.
  if (name == u"#PCDATA" || name == u"CDATA" || name == u"RCDATA") {
    select = AddNode(level, u"**", kTypeField, kFieldKindUnbound, node, std::nullopt, std::nullopt);
  } else {
    const TreeNode element = AddNode(level, name, kTypeElement, 0, node, std::nullopt, std::nullopt);
    if (element) {
      tree_->Expand(node);
      for (const PickedAttribute& a : attributes) AddAttributeNode(element, level + 1, a);
      // An element that may hold text gets its field at once, behind its attributes, so it can be
      // bound without another step.
      if (TakesCharacterData(tool_.Parser(), name)) {
        static_cast<void>(AddNode(level + 1, u"**", kTypeField, kFieldKindUnbound, element, std::nullopt, std::nullopt));
      }
    }
  }
  // After an element the parent stays selected, ready for the next addition; a field that could
  // not be made also falls back to it.
  tree_->Select(select ? select : node);
  Refresh();
}

void CFixedFormToolDialog::AddPicked() {
  // Offers what the last Refresh stored for the selected node, so these values are only good while
  // the selection stays the same.
  CElementPickDlg pick(tool_.Parser(), kPickAdd, addable_, addableCount_, nullptr);
  if (pick.DoModal(Window()) != platform::IDOK || !pick.Element()) return;
  AddChild(*pick.Element(), pick.Picked());
}

bool CFixedFormToolDialog::HasAttribute(TreeNode node, const std::u16string& name) {
  for (TreeNode c = tree_->FirstChild(node); c; c = tree_->NextSibling(c)) {
    const StructureNode* cr = tree_->Record(c);
    // A child without a record ends the search with a message and counts as not found.
    if (!cr) {
      static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
      return false;
    }
    if (cr->Code() == kCodeAttribute && CompareWide(cr->name.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

void CFixedFormToolDialog::Properties() {
  const TreeNode node = tree_->Selected();
  // Elements and fields each have their own dialog; an attribute node has none and gets the
  // message, although its button is disabled anyway.
  const StructureNode* r = tree_->Record(node);
  if (r && r->IsElement()) return ElementProperties(node);
  if (r && r->IsField()) return FieldProperties(node);
  static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
}

void CFixedFormToolDialog::ElementProperties(TreeNode node) {
  const StructureNode* r = tree_->Record(node);
  // The callback tells the dialog which attributes the element already has.
  CElementPickDlg pick(tool_.Parser(), kPickProperties, r->name, 1, [this, node](const std::u16string& name) { return HasAttribute(node, name); });
  if (pick.DoModal(Window()) != platform::IDOK) return;
  const std::int32_t level = r->level + 1;
  for (const PickedAttribute& a : pick.Picked()) {
    // Only attributes that are not there yet are added, so an existing one keeps its value and its
    // region.
    if (!HasAttribute(node, a.name)) AddAttributeNode(node, level, a);
  }
  const auto chosen = [&](const std::u16string& name) {
    return std::any_of(pick.Picked().begin(), pick.Picked().end(), [&](const PickedAttribute& a) { return a.name == name; });
  };
  for (TreeNode c = tree_->FirstChild(node); c;) {
    // The next sibling has to be fetched before the item is deleted, or the walk would lose its
    // place.
    const TreeNode next = tree_->NextSibling(c);
    const StructureNode* cr = tree_->Record(c);
    if (cr && cr->Code() == kCodeAttribute && !chosen(cr->name)) {
      // Records go before the item, while the item still leads to them, and the callback frees the
      // list lines their regions held.
      tree_->FreeRecords(c, FreeMode::kSubtreeAndCells, [this](std::int32_t region) { cells_->ClearRegion(region); });
      tree_->Delete(c);
    }
    c = next;
  }
  tree_->Select(node);
  Refresh();
}

namespace {

// The kind word a field's dialogs take for its node kind.
std::uint32_t FieldKindWord(const StructureNode& r) {
  // An unbound field has a word of its own; a bound kind moves into the top digit, so 4 becomes
  // 0x4000. Anything else gives 0.
  if (r.NodeKind() == kNodeUnboundField) return kFieldKindUnbound;
  return r.IsBoundKind() ? r.NodeKind() << 12 : 0;
}

}  // namespace

void CFixedFormToolDialog::FieldProperties(TreeNode node) {
  // A copy, because the record in the tree is freed below while the old values are still needed to
  // build the new node.
  const StructureNode old = *tree_->Record(node);
  const std::uint32_t kind = FieldKindWord(old);
  CContentPropertyDlg dialog(tool_.OwnerLibrary());
  dialog.SetNode(kind, old.name, old.content.value_or(u""));
  if (dialog.DoModal(Window()) != platform::IDOK || !dialog.Kind() || dialog.NodeName().empty()) return;
  // The list lines are cleared when the field was unbound or becomes so. Between two bound kinds
  // they stay, as the node keeps its claim on the region.
  const FreeMode mode = kind == kFieldKindUnbound || dialog.Kind() == kFieldKindUnbound ? FreeMode::kSubtreeAndCells : FreeMode::kSubtree;
  const TreeNode parent = tree_->Parent(node);
  const StructureNode* pr = tree_->Record(parent);
  const bool underAttribute = pr && pr->Code() == kCodeAttribute;
  std::optional<StructureNode> n = MakeNode(old.level, dialog.NodeName(), underAttribute ? kTypeKeptField : kTypeField, dialog.Kind());
  // Checked before anything is freed, so a node that cannot be built leaves the old one as it was.
  if (!n) return;
  n->content = dialog.PropertyText();
  if (!underAttribute) n->attributes = old.attributes;
  tree_->FreeRecords(node, mode, [this](std::int32_t region) { cells_->ClearRegion(region); });
  // The new value is inserted and selected before the old item is deleted, so the attribute is not
  // left without a child in between.
  if (underAttribute) {
    const TreeNode made = tree_->Insert(std::move(*n), parent);
    tree_->Expand(parent);
    tree_->Select(made);
    tree_->Delete(node);
  } else {
    static_cast<void>(tree_->Replace(node, std::move(*n)));
  }
  Refresh();
}

void CFixedFormToolDialog::CharacterAttributes() {
  const TreeNode node = tree_->Selected();
  StructureNode* r = tree_->Record(node);
  const StructureNode* pr = tree_->Record(tree_->Parent(node));
  if (!r || !pr) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  CCharFormatDlg dialog(u"<" + pr->name, tool_.Parser());
  dialog.SetText(r->attributes);
  dialog.SetParagraphAllowed(paragraphAllowed_);
  if (dialog.DoModal(Window()) != platform::IDOK) return;
  // The text goes into the present record first. ReplaceField then copies it into a new node with
  // the same name and kind, so the region does not change.
  r->attributes = dialog.Text();
  ReplaceField(node, r->name, FieldKindWord(*r));
}

void CFixedFormToolDialog::EditComment() {
  ISGMLFixedForm* form = tool_.FixedForm();
  std::optional<std::u16string> text;
  // A missing comment stays nullopt for the dialog and becomes an empty text only when it is
  // stored. OK writes to the form directly, without waiting for the OK of this dialog.
  if (const char16_t* comment = form->GetComment()) text = std::u16string(comment);
  CContentTextDlg dialog(text);
  static_cast<void>(dialog.SetTitleText(u"ｺﾒﾝﾄ"));
  if (dialog.DoModal(Window()) == platform::IDOK) static_cast<void>(form->SetComment(text.value_or(u"").c_str()));
}

void CFixedFormToolDialog::DeleteNode() {
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  if (!r) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  // Tested here as well as in Refresh, so a required node stays even if the command arrives by
  // another way.
  if (r->Flag() == kFlagRequired) return;
  tree_->FreeRecords(node, FreeMode::kSubtreeAndCells, [this](std::int32_t region) { cells_->ClearRegion(region); });
  tree_->Delete(node);
  Refresh();
}

void CFixedFormToolDialog::Bind() {
  const std::int32_t line = cells_->SelectedLine();
  if (line < 0) return static_cast<void>(Message(kMsgNoRegion, platform::MB_OK | platform::MB_ICONEXCLAMATION));
  // A region serves one field only; a taken line has to be released before it can be bound again.
  if (cells_->HasTarget(line)) return static_cast<void>(Message(kMsgRegionTaken, platform::MB_OK | platform::MB_ICONEXCLAMATION));
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  const StructureNode* parent = tree_->Record(tree_->Parent(node));
  if (!r || !parent) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  // A field that moves to another line gives up its old region first, otherwise two lines would
  // name it.
  if (r->region > 0) cells_->ClearRegion(r->region);
  // The list shows the element or attribute that holds the field, not the field, so the parent's
  // name is passed.
  cells_->SetTarget(line, parent->name, parent->Code() == kCodeAttribute);
  static_cast<void>(SendItem(kCellList, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(line), 0));
  // An unbound field becomes a normal bound one, while a field with a bound kind keeps it: 6 is
  // passed on as 0x6000.
  const std::uint32_t kind = r->NodeKind() == kNodeUnboundField ? kFieldKindBound : r->NodeKind() << 12;
  ReplaceField(node, FieldName(r->name, line + 1), kind);
}

void CFixedFormToolDialog::ReplaceField(TreeNode node, const std::u16string& name, std::uint32_t kind) {
  const StructureNode* r = tree_->Record(node);
  if (!r) return;
  // The required flag is carried over through the type, so binding or releasing does not make a
  // fixed field deletable.
  std::optional<StructureNode> n = MakeNode(r->level, name, r->Flag() == kFlagRequired ? kTypeKeptField : kTypeField, kind);
  if (!n) return;
  n->attributes = r->attributes;
  n->content = r->content;
  // Attributes and content are copied before this frees the old record. The list is left alone,
  // because Bind and Release have already changed it.
  tree_->FreeRecords(node, FreeMode::kOwn, nullptr);
  static_cast<void>(tree_->Replace(node, std::move(*n)));
  Refresh();
}

void CFixedFormToolDialog::Release() {
  const TreeNode node = tree_->Selected();
  const StructureNode* r = tree_->Record(node);
  if (!r || !tree_->Record(tree_->Parent(node))) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  // A field with region -1 is not bound, so there is nothing to release.
  if (r->region == -1) return;
  // The selected line is remembered and set again below, after ClearRegion has changed the list.
  const std::int32_t line = cells_->SelectedLine();
  if (r->region > 0) cells_->ClearRegion(r->region);
  static_cast<void>(SendItem(kCellList, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(line), 0));
  ReplaceField(node, FieldName(r->name, 0), kFieldKindUnbound);
}

void CFixedFormToolDialog::ReleaseStaleRegions() {
  // Each pass has to clear the region it found, since the loop asks for the first stale one again
  // until none is left.
  for (std::int32_t region = cells_->FirstStaleRegion(); region >= 0; region = cells_->FirstStaleRegion()) {
    // A region without a tree node is only cleared in the list. For the others Release works on
    // the selected node, so selecting it here comes first.
    if (!tree_->SelectRegion(region)) {
      cells_->ClearRegion(region);
      continue;
    }
    Release();
  }
}

// ---- Structure ------------------------------------------------------------------

void CFixedFormToolDialog::BasicStructure() {
  if (Message(kMsgStructureLost, platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2) != platform::IDYES) return;
  ISGMLFixedForm* form = tool_.FixedForm();
  // The new structure is generated before anything is dropped, so a failure leaves the tree and
  // its regions as they were.
  const auto text = GenerateBasicStructure(tool_.Parser(), OrEmpty(form->GetDoctype()), GenerationMode::kFull);
  if (!text) {
    static_cast<void>(Message(kMsgNoBasicStructure, platform::MB_OK | platform::MB_ICONEXCLAMATION));
    EnableItem(platform::IDOK, false);
    return;
  }
  for (TreeNode n = tree_->Root(); n; n = tree_->NextSibling(n)) {
    // Each top node gives up its records and list lines here, because FillTree replaces the tree
    // and the old fields' regions would stay taken.
    tree_->FreeRecords(n, FreeMode::kSubtreeAndCells, [this](std::int32_t region) { cells_->ClearRegion(region); });
  }
  static_cast<void>(form->SetStructureInfo(text->c_str()));
  FillTree();
  Refresh();
}

bool CFixedFormToolDialog::CheckStructure() {
  // Tests the structure by generating SGML from it and parsing the result. The form's structure
  // text is replaced by the tree's present state on the way, also when the test then fails.
  const auto text = tree_->Write();
  if (!text || text->empty()) return false;
  ISGMLFixedForm* form = tool_.FixedForm();
  static_cast<void>(form->SetStructureInfo(text->c_str()));
  if (!form->GenerateSGML()) return false;
  const std::u16string sgml = OrEmpty(form->GetResultText());
  ovmavo::ISGMLParserAccess* parser = tool_.Parser();
  if (sgml.empty() || !parser) return false;
  const std::intptr_t handle = parser->ParseStart(1);
  if (!handle) return false;
  const std::int32_t parsed = parser->Parse(handle, sgml.c_str(), 1);
  // Both calls end what ParseStart began, so they come before the answer is looked at and run for
  // a bad parse too.
  parser->ParseEnd(handle);
  parser->ReleaseParseResult(handle);
  return parsed != -1;
}

void CFixedFormToolDialog::CheckCommand() {
  // Stale regions come first. Whether or not the user has them released, the structure itself is
  // tested only by the next use of the command.
  if (cells_->FirstStaleRegion() >= 0) {
    if (Message(kMsgReleaseStaleAsk, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) == platform::IDYES) {
      ReleaseStaleRegions();
    }
    return;
  }
  static_cast<void>(Message(CheckStructure() ? kMsgStructureGood : kMsgStructureBad, platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

// ---- The form document ------------------------------------------------------------

void CFixedFormToolDialog::LoadForm() {
  platform::FileDialogRequest request;
  request.title = u"ﾌｧｲﾙを開く";
  request.filter = kFormFilter;
  std::u16string path;
  if (!platform::RunFileDialog(request, path)) return;
  if (!FileExists(path)) return static_cast<void>(Message(kMsgFileMissing, platform::MB_OK | platform::MB_ICONEXCLAMATION));
  LoadIntoEditor(path);
  ApplyEditorSettings();
  // The form keeps a copy of its own: the fixed form deletes its document
  // file when it goes, so it never holds the user's file.
  ISGMLFixedForm* form = tool_.FixedForm();
  std::error_code ec;
  const std::u16string kept = OrEmpty(form->GetDocumentFile());
  // If the form already has a document file, its contents are overwritten and its name stays;
  // otherwise a new temporary file is made.
  if (!kept.empty() && FileExists(kept)) {
    std::filesystem::copy_file(HostPath(path), HostPath(kept), std::filesystem::copy_options::overwrite_existing, ec);
  } else {
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    std::filesystem::path made;
    const int fd = ec ? -1 : platform::CreateFreshFile(folder, "ov", ".tmp", &made);
    if (fd >= 0) {
      ::close(fd);
      // The descriptor is closed because only the fresh name is needed. The form learns that name
      // only after the copy has worked.
      std::filesystem::copy_file(HostPath(path), made, std::filesystem::copy_options::overwrite_existing, ec);
      if (!ec) static_cast<void>(form->SetDocumentFile(platform::Utf8ToUtf16(made.string()).c_str()));
    }
  }
  // The list is rebuilt from the cells of the new form. If regions remain that no longer fit, the
  // first of them is shown in the tree, and they can be released by the check command or on OK.
  if (cells_->RebuildFromCells()) {
    static_cast<void>(Message(kMsgStaleRegions, platform::MB_OK | platform::MB_ICONEXCLAMATION));
    static_cast<void>(tree_->SelectRegion(cells_->FirstStaleRegion()));
  }
  Refresh();
  ApplyEditorSettings();
  EnableItem(kSaveButton, true);
}

void CFixedFormToolDialog::SaveFormCopy() {
  platform::FileDialogRequest request;
  request.title = u"ﾌｧｲﾙ名を付けて保存";
  request.filter = u"文書ﾌｧｲﾙ  (*.omd;*.omt;*.ofw;*.ovw)|*.omd;*.omt;*.ofw;*.ovw|";
  request.defaultExtension = u"omd";
  request.initialPath = u"Template.omd";
  request.save = true;
  std::u16string path;
  if (!platform::RunFileDialog(request, path)) return;
  std::error_code ec;
  // The form's kept document file is copied, not the editor's contents. An existing target is
  // overwritten, and the path is cut to 255 units.
  std::filesystem::copy_file(HostPath(OrEmpty(tool_.FixedForm()->GetDocumentFile())), HostPath(path.substr(0, kNameLimit)),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

void CFixedFormToolDialog::Browse() {
  platform::FileDialogRequest request;
  request.title = u"DSFﾌｧｲﾙの参照";
  request.filter = u"DSFﾌｧｲﾙ(*.dsf)|*.dsf|";
  request.defaultExtension = u"dsf";
  std::u16string path;
  // Only the name field is filled; the name is tested when OK is pressed.
  if (platform::RunFileDialog(request, path)) SetItemText(kDsfNameEdit, path);
}

void CFixedFormToolDialog::CompleteDsfName() {
  std::u16string text = ItemText(kDsfNameEdit).substr(0, kNameLimit);
  if (text.empty()) return;
  // five characters already make "a.dsf": such a name keeps its extension
  if (text.size() >= 5 && CompareWideNoCase(text.substr(text.size() - 4).c_str(), u".DSF") == 0) return;
  if (text.size() > 250) {
    const char16_t c = text[250];
    // Leaves room for the extension within 255 units: a name of 253 is cut to 251 if the unit at
    // index 250 is printable ASCII, giving 255 in all, and otherwise to 250, giving 254.
    text.resize(c > u' ' && c < 0x7F ? 251 : 250);
  }
  SetItemText(kDsfNameEdit, text + u".dsf");
}

// ---- Commands ----------------------------------------------------------------------

void CFixedFormToolDialog::OnContextMenu(platform::HWND, platform::WindowPoint screenPoint) {
  const platform::HWND tree = Item(kTree);
  platform::WindowRect rect;
  // A click outside the tree gets no menu; the right and bottom edges already count as outside.
  if (!platform::GetWindowRect(tree, rect) || screenPoint.x < rect.left || screenPoint.x >= rect.right ||
      screenPoint.y < rect.top || screenPoint.y >= rect.bottom) {
    return;
  }
  platform::WindowPoint client = screenPoint;
  // The hit test needs coordinates inside the tree, while the menu below is placed by the screen
  // point.
  static_cast<void>(platform::ScreenToClient(tree, client));
  platform::TreeHitTest hit{client.x, client.y, 0};
  if (!platform::SendMessage(tree, platform::TVM_HITTEST, 0, reinterpret_cast<platform::LPARAM>(&hit)) || !hit.item) return;
  // Selecting the node under the pointer lets Refresh set the buttons for it, and the menu entries
  // below read their state from those buttons.
  tree_->Select(hit.item);
  std::vector<platform::PopupMenuItem> items;
  for (const MenuEntry& e : kTreeMenu) {
    if (!e.command) {
      items.push_back({0, u"", true, false});
      continue;
    }
    items.push_back({e.command, e.text, false, !IsItemEnabled(e.button)});
  }
  static_cast<void>(platform::TrackPopupMenu(items, screenPoint, Window()));
}

void CFixedFormToolDialog::OnCommand(std::int32_t id, std::uint16_t code) {
  // Until the controls are filled, commands go to the base class and none of the handlers here
  // runs.
  if (!ready_) return DialogWindow::OnCommand(id, code);
  if (id == kCellList) {
    if (code == platform::LBN_SELCHANGE) OnListSelection();
    return;
  }
  if (id == kDsfNameEdit) {
    // The extension is added when the user leaves the field, not at each keystroke; other
    // notifications of the field end here.
    if (code == platform::EN_KILLFOCUS) CompleteDsfName();
    return;
  }
  if (code != platform::BN_CLICKED) return;
  for (const MenuEntry& e : kTreeMenu) {
    // A menu entry comes back in as a click on its button, so both share one handler.
    if (e.command && e.command == id) return OnCommand(e.button, platform::BN_CLICKED);
  }
  switch (id) {
    case kAddButton: return AddPicked();
    case kPropertiesButton: return Properties();
    case kCharAttrButton: return CharacterAttributes();
    case kCommentButton: return EditComment();
    case kDeleteButton: return DeleteNode();
    case kBindButton: return Bind();
    case kReleaseButton: return Release();
    case kBasicButton: return BasicStructure();
    case kCheckButton: return CheckCommand();
    case kLoadButton: return LoadForm();
    case kSaveButton: return SaveFormCopy();
    case kBrowseButton: return Browse();
    case kHelpButton: return ShowModuleHelp(kHelpTopic);
    case kNoAction: return;
    default: return DialogWindow::OnCommand(id, code);
  }
}

// ---- OK ----------------------------------------------------------------------------

void CFixedFormToolDialog::OnOK() {
  // The tests run from the cheap ones to those that ask the user. The dialog's name, heading and
  // frame values go into the form only after all have passed, and the dialog closes only after the
  // file was saved.
  ISGMLFixedForm* form = tool_.FixedForm();
  auto trimmed = [this](std::int32_t id) {
    const std::u16string t = ItemText(id);
    // Only leading blanks are removed; those at the end stay part of the name.
    return t.substr(SkipBlanks(t, 0));
  };
  const std::u16string name = trimmed(kDsfNameEdit);
  const std::u16string heading = trimmed(kHeadingEdit);
  const std::u16string doctype = ItemText(kDoctypeEdit);
  auto refuse = [this](std::int32_t message, std::int32_t control) {
    static_cast<void>(Message(message, platform::MB_OK | platform::MB_ICONEXCLAMATION));
    if (control) FocusItem(control);
  };
  if (name.empty()) return refuse(kMsgNoFileName, kDsfNameEdit);
  // An absolute name holds separators and perhaps a drive colon, so only its last part is tested.
  // A relative name is tested whole: "sub\a.dsf" passes, "sub/a.dsf" is refused.
  const std::u16string_view filePart = IsAbsolutePath(name.c_str()) || name[0] == u'/' ? NameAfterBackslash(name) : std::u16string_view(name);
  if (filePart.find_first_of(u"\"*,/:;<>?|") != std::u16string_view::npos) return refuse(8018, kDsfNameEdit);
  if (heading.empty()) return refuse(kMsgNoHeading, kHeadingEdit);
  if (!OrEmpty(form->GetDocumentFile())[0]) return refuse(kMsgNoForm, 0);
  if (!CheckStructure()) return refuse(kMsgStructureBad, 0);
  if (const std::int32_t stale = cells_->FirstStaleRegion(); stale >= 0) {
    if (Message(kMsgReleaseStaleToSave, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2) != platform::IDOK) {
      // On a refusal the first stale region is shown in the tree, so the user can see what is
      // affected.
      static_cast<void>(tree_->SelectRegion(stale));
      return;
    }
    ReleaseStaleRegions();
  }
  const std::u16string folder = Taken(GetSGMLDatabaseFolder());
  // A file directly in the database folder is stored under its bare name and joined with the
  // folder again for saving: with "C:\db\", "C:\db\a.dsf" is kept as "a.dsf".
  const std::u16string kept = IsDirectlyInFolder(name, folder) ? std::u16string(NameAfterBackslash(name)) : name;
  const std::u16string full =
      IsAbsolutePath(kept.c_str()) || kept[0] == u'/' ? kept : Taken(JoinDatabasePath(kept.c_str(), folder.c_str()));
  const auto d = ParseDoctype(doctype);
  if (!d) return static_cast<void>(Message(kMsgUnexpected, platform::MB_OK | platform::MB_ICONHAND));
  ISGMLDatabase* db = tool_.Database();
  const std::int32_t record = db->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
  const bool registered = record >= 0 && db->FindDSF(record, u"C", heading.c_str()) >= 0;
  if (FileExists(full)) {
    // Saving over the DSF that was loaded needs no question; any other existing file does. For a
    // DSF begun from a DTD the loaded name is empty, so it asks as well.
    if ((loadedDsfName_.empty() || CompareWideNoCase(kept.c_str(), loadedDsfName_.c_str()) != 0) &&
        Message(8016, platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2) != platform::IDYES) {
      return;
    }
  } else if (registered) {
    // The file does not exist, yet its heading is already listed for this DTD, so saving would
    // leave one heading for two files.
    return refuse(8017, 0);
  }
  // Written again here, because releasing stale regions after CheckStructure may have renamed
  // fields.
  const auto structure = tree_->Write();
  static_cast<void>(form->SetName(kept.c_str()));
  static_cast<void>(form->SetDSFName(heading.c_str()));
  static_cast<void>(form->SetDoctype(doctype.c_str()));
  static_cast<void>(form->SetDTD(ItemText(kDtdEdit).c_str()));
  static_cast<void>(form->SetFrameInfo(cells_->FrameInfoText().c_str()));
  static_cast<void>(form->SetStructureInfo(structure ? structure->c_str() : u""));
  static_cast<void>(form->SetVersion(u"2.0"));
  // A failed save keeps the dialog open for another try, though the form already holds the new
  // values.
  if (!form->SaveFile(platform::Utf8ToUtf16(HostPath(full).string()).c_str())) return refuse(8019, 0);
  // This answer makes the tool's Edit register the DSF in the database.
  EndDialog(platform::IDOK);
}

void CFixedFormToolDialog::OnDestroy() {
  // The pointers are tested because the window may go before OnInitDialog has made the views; the
  // highlighted cell is deselected while the editor control can still be reached.
  if (editorCells_ && cells_ && selectedCell_ >= 1) editorCells_->Select(selectedCell_, false);
  selectedCell_ = -1;
}

std::intptr_t RunFixedFormToolDialog(CFdDSFTool& tool) {
  CFixedFormToolDialog dialog(tool);
  // The dialog is modal, so the tool and its services are in use until this returns.
  return dialog.DoModal(platform::HWND{});
}

}  // namespace mavo::sgml
