/*
 * Edits the parser's managed general entities on a working copy. OnInitDialog reads them into
 * list_, the controls change that list one entry at a time, and the parser's declarations stay
 * untouched until OnOK validates the list and WriteBack replaces them. A user's change runs from
 * the control through ApplyFields into list_ and on to the preview; choosing a name runs the other
 * way, through LoadEntry. The type integer packs owner, class and kind, so list positions are
 * converted to kinds and back in several places.
 */
#include "sgml-ui/common/name_blocks.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/editing/entity_declaration_dialog.h"

#include <array>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/common/entity_names.h"
#include "sgml-ui/editing/entity_text_dialogs.h"

namespace mavo::sgml {
namespace {

using platform::LPARAM;
using platform::WPARAM;

constexpr std::int32_t kName = 1027;
constexpr std::int32_t kKind = 1129;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kInternalHelp = 13009;
constexpr std::uint32_t kExternalHelp = 13010;
constexpr std::int32_t kTextCaption = 1126;
constexpr std::int32_t kText = 1212;
constexpr std::int32_t kSystem = 1046;
constexpr std::int32_t kPublic = 1047;
constexpr std::int32_t kIdCaption = 1056;
constexpr std::int32_t kIdentifier = 1057;
constexpr std::int32_t kBrowse = 1048;
constexpr std::int32_t kDataCaption = 1262;
constexpr std::int32_t kDataType = 1196;
constexpr std::int32_t kNotationCaption = 1059;
constexpr std::int32_t kNotation = 1054;
constexpr std::int32_t kPreview = 1032;
constexpr std::int32_t kAddButton = 1034;
constexpr std::int32_t kDeleteButton = 1035;

// Position of the last item of kKindItems. Positions 0 to 7 are the internal kinds, so a test for
// "below this" means internal only once -1, no selection, is ruled out.
constexpr std::int32_t kExternalKind = 8;
constexpr std::int32_t kManaged = 0x1000;

// The order is part of the encoding: position i from 0 to 7 stands for kind i + 1, as FieldsType
// and LoadEntry compute it. Moving an item would change the type that is stored.
constexpr std::array<std::u16string_view, 9> kKindItems{u"(なし)", u"CDATA", u"SDATA",  u"PI",        u"STARTTAG",
                                                         u"ENDTAG", u"MS",    u"MD",     u"外部実体指定"};
// Paired by position with kDataKinds: NDATA at position 4 has kind 9, SUBDOC at position 1 has
// kind 10.
constexpr std::array<std::u16string_view, 5> kDataItems{u"なし", u"SUBDOC", u"CDATA", u"SDATA", u"NDATA"};
// The data type list's items as type bits 0-7.
constexpr std::array<std::int32_t, 5> kDataKinds{1, 10, 2, 3, 9};

constexpr char16_t kSystemCaption[] = u"ｼｽﾃﾑ識別子(&I)";
constexpr char16_t kPublicCaption[] = u"公開識別子(&I)";

// "CDATA", "SDATA", "NDATA" take a notation.
bool TakesNotation(std::int32_t dataIndex) { return dataIndex >= 2 && dataIndex <= 4; }
// The same question as TakesNotation, but asked of the kind stored in a type and not of a list
// position. The two numberings differ: CDATA is position 1 or 2 in the lists but kind 2 in both.
bool KindTakesNotation(std::int32_t kind) { return kind == 2 || kind == 3 || kind == 9; }

// Indexed by kind, not by list position, so slot 0 is a filler and kind 1, plain text, has no
// keyword. Each word carries its leading space so that the caller can append it directly.
std::u16string_view InternalKeyword(std::int32_t kind) {
  static constexpr std::u16string_view kWords[] = {u"", u"", u" CDATA", u" SDATA", u" PI", u" STARTTAG", u" ENDTAG", u" MS", u" MD"};
  return kind >= 1 && kind <= 8 ? kWords[kind] : std::u16string_view();
}

// Covers only the external kinds that take a notation. Kind 10 gives an empty text here; the
// preview methods add SUBDOC themselves.
std::u16string_view DataKeyword(std::int32_t kind) {
  return kind == 2 ? u" CDATA" : kind == 3 ? u" SDATA" : kind == 9 ? u" NDATA" : u"";
}

std::u16string Quoted(std::u16string_view text) {
  const char16_t q = ChooseQuote(text);
  return std::u16string(1, q) + std::u16string(text) + q;
}

void Exclaim(platform::HWND owner, std::int32_t id) {
  static_cast<void>(platform::MessageBox(owner, SgmlUiString(id), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

// A declaration as the parser holds it.
std::optional<EntityDecl> ParserEntity(ovmavo::ISGMLParserAccess& parser, const std::u16string& name) {
  std::int32_t type = 0;
  platform::HGLOBAL text = nullptr;
  platform::HGLOBAL extra = nullptr;
  std::optional<EntityDecl> out;
  if (parser.GetGeneralEntity(name.c_str(), &type, &text, &extra) == 0) {
    EntityDecl d{name, std::u16string(platform::GlobalTextOf(text)), type, std::nullopt};
    // A missing notation stays nullopt, distinct from an empty one, and Declare passes the first
    // back to the parser as null.
    if (extra) d.notation = std::u16string(platform::GlobalTextOf(extra));
    out = std::move(d);
  }
  // Both blocks are released whether or not the call succeeded. The texts were copied into the
  // declaration before this point.
  platform::GlobalFree(text);
  platform::GlobalFree(extra);
  return out;
}

// Returns the parser's status, where 0 is success.
std::int32_t Declare(ovmavo::ISGMLParserAccess& parser, const EntityDecl& d) {
  return parser.AddGeneralEntity(d.name.c_str(), d.text.c_str(), d.type, d.notation ? d.notation->c_str() : nullptr);
}

}  // namespace

// ---- The working list ----------------------------------------------------------

EntityDecl* EntityDeclList::Find(std::u16string_view name) {
  // The match is exact, letter case included. Use the returned pointer only until the next Set or
  // Remove, which may move or erase the entry.
  for (EntityDecl& d : items_) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

void EntityDeclList::Set(std::u16string_view name, std::int32_t type, std::u16string_view text,
                         std::optional<std::u16string> notation) {
  // A known name is updated in place and keeps its position, so names stay unique and the order
  // used by WriteBack does not change; a new name goes to the end.
  if (EntityDecl* d = Find(name)) {
    d->type = type;
    d->text = std::u16string(text);
    d->notation = std::move(notation);
    return;
  }
  items_.push_back({std::u16string(name), std::u16string(text), type, std::move(notation)});
}

bool EntityDeclList::Remove(std::u16string_view name) {
  return std::erase_if(items_, [name](const EntityDecl& d) { return d.name == name; }) > 0;
}

std::optional<std::vector<std::u16string>> ParserEntityNames(ovmavo::ISGMLParserAccess& parser) {
  platform::HGLOBAL block = nullptr;
  const std::int32_t count = parser.GetEntityList(&block);
  return TakeBlockNames(block, count);
}

// ---- The dialog ------------------------------------------------------------------

CEntityDeclDlg::CEntityDeclDlg(ovmavo::ISGMLParserAccess& parser)
    : DialogWindow(SgmlUiDialog(kEntityDeclarationDialog)), parser_(parser) {}

// Gives -1 when nothing is selected, so callers test for a negative value before using it as a
// position.
std::int32_t CEntityDeclDlg::Kind() const { return static_cast<std::int32_t>(SendItem(kKind, platform::CB_GETCURSEL, 0, 0)); }

std::int32_t CEntityDeclDlg::DataType() const {
  return static_cast<std::int32_t>(SendItem(kDataType, platform::CB_GETCURSEL, 0, 0));
}

std::u16string CEntityDeclDlg::NameText() const { return ItemText(kName); }

std::u16string CEntityDeclDlg::PreviewName() const {
  // On CBN_SELCHANGE the edit part of a combo box still shows the previous text, so the selected
  // item is read instead. The typed text counts only when no item is selected.
  const auto selected = static_cast<std::int32_t>(SendItem(kName, platform::CB_GETCURSEL, 0, 0));
  if (selected < 0) return NameText();
  std::u16string text;
  static_cast<void>(SendItem(kName, platform::CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&text)));
  return text;
}

bool CEntityDeclDlg::OnInitDialog() {
  if (const auto names = ParserEntityNames(parser_)) {
    for (const std::u16string& name : *names) {
      const std::optional<EntityDecl> d = ParserEntity(parser_, name);
      // Declarations of other owners are not listed and so cannot be edited here. WriteBack
      // removes by the same test; if the two differed, it could remove declarations that the list
      // does not hold and therefore never puts back.
      if (d && EntityOwner(static_cast<std::uint32_t>(d->type)) == 1) list_.Set(d->name, d->type, d->text, d->notation);
    }
  }
  for (std::u16string_view item : kKindItems) {
    const std::u16string text(item);
    static_cast<void>(SendItem(kKind, platform::CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  for (std::u16string_view item : kDataItems) {
    const std::u16string text(item);
    static_cast<void>(SendItem(kDataType, platform::CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  for (const EntityDecl& d : list_.Items()) {
    static_cast<void>(SendItem(kName, platform::CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.name.c_str())));
  }
  // Must precede Layout, which does nothing while no kind is selected.
  static_cast<void>(SendItem(kKind, platform::CB_SETCURSEL, 0, 0));
  Layout();
  PreviewFromList();
  return true;
}

void CEntityDeclDlg::Layout() {
  const std::int32_t kind = Kind();
  if (kind < 0) return;
  if (kind < kExternalKind) {
    SetItemText(kTextCaption, u"引数表記(&M)");
    ShowItem(kText, true);
    // Without a name there is no entry that the text could belong to.
    EnableItem(kText, !NameText().empty());
    for (std::int32_t id : {kSystem, kPublic, kBrowse}) {
      ShowItem(id, false);
      EnableItem(id, false);
    }
    for (std::int32_t id : {kIdCaption, kIdentifier, kDataCaption, kDataType, kNotationCaption, kNotation}) ShowItem(id, false);
    return;
  }
  SetItemText(kTextCaption, u"外部識別子");
  ShowItem(kText, false);
  for (std::int32_t id : {kSystem, kPublic}) {
    ShowItem(id, true);
    EnableItem(id, true);
  }
  // When neither button is checked yet, system becomes the default. Browse is available for a
  // system identifier only, since it fills in a file path.
  const bool isPublic = IsChecked(kPublic);
  if (!isPublic) SetCheck(kSystem, true);
  ShowItem(kIdCaption, true);
  ShowItem(kIdentifier, true);
  EnableItem(kIdentifier, true);
  ShowItem(kBrowse, true);
  EnableItem(kBrowse, !isPublic);
  ShowItem(kDataCaption, true);
  ShowItem(kDataType, true);
  EnableItem(kDataType, true);
  // Falls back to the first item, no data type, also when LoadEntry found no position for the
  // stored kind.
  if (DataType() < 0) static_cast<void>(SendItem(kDataType, platform::CB_SETCURSEL, 0, 0));
  ShowItem(kNotationCaption, true);
  ShowItem(kNotation, true);
  EnableItem(kNotation, TakesNotation(DataType()));
}

// Changes only whether the controls accept input; which of them are visible is decided by Layout.
void CEntityDeclDlg::EnableFields(bool enable) {
  for (std::int32_t id : {kKind, kText, kIdentifier, kDataType, kNotation}) EnableItem(id, enable);
  const bool external = Kind() == kExternalKind;
  for (std::int32_t id : {kSystem, kPublic, kBrowse}) EnableItem(id, external && enable);
}

void CEntityDeclDlg::LoadEntry(std::u16string_view name) {
  if (const EntityDecl* d = list_.Find(name)) {
    const auto type = static_cast<std::uint32_t>(d->type);
    const std::int32_t kind = static_cast<std::int32_t>(EntityKind(type));
    // Class 1 is internal, 2 is SYSTEM, and here everything else is treated as PUBLIC.
    if (EntityClass(type) == 1) {
      SetItemText(kText, d->text);
      // Kind to list position: type 0x1102 has kind 2 and selects position 1, CDATA.
      if (kind >= 1 && kind <= 8) static_cast<void>(SendItem(kKind, platform::CB_SETCURSEL, static_cast<WPARAM>(kind - 1), 0));
      EnableItem(kText, true);
    } else {
      static_cast<void>(SendItem(kKind, platform::CB_SETCURSEL, kExternalKind, 0));
      const bool isSystem = EntityClass(type) == 2;
      SetCheck(kSystem, isSystem);
      SetCheck(kPublic, !isSystem);
      SetItemText(kIdCaption, isSystem ? kSystemCaption : kPublicCaption);
      EnableItem(kBrowse, isSystem);
      EnableItem(kSystem, true);
      EnableItem(kPublic, true);
      SetItemText(kIdentifier, d->text);
      EnableItem(kIdentifier, true);
      // Reverse lookup in kDataKinds: kind 9 gives position 4. A kind not in the table leaves -1,
      // which clears the selection.
      std::int32_t data = -1;
      for (std::size_t i = 0; i < kDataKinds.size(); ++i) {
        if (kDataKinds[i] == kind) data = static_cast<std::int32_t>(i);
      }
      static_cast<void>(SendItem(kDataType, platform::CB_SETCURSEL, static_cast<WPARAM>(data), 0));
      EnableItem(kNotation, TakesNotation(data));
      EnableItem(kDataType, true);
      SetItemText(kNotation, d->notation.value_or(u""));
    }
  }
  EnableItem(kKind, true);
  // Comes after the kind and the system or public button are set, because Layout reads them back
  // from the controls.
  Layout();
  PreviewFromList();
  EnableItem(kAddButton, false);
  EnableItem(kDeleteButton, true);
}

void CEntityDeclDlg::NameTyped() {
  const std::u16string name = NameText();
  if (!name.empty()) {
    // CB_FINDSTRINGEXACT ignores letter case while the list does not, so both must agree. With
    // only "abc" declared, typing "ABC" matches in the combo box but not in the list, and the name
    // can still be added.
    const bool known = SendItem(kName, platform::CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(name.c_str())) >= 0 &&
                       list_.Find(name);
    EnableItem(kAddButton, !known);
    EnableItem(kDeleteButton, known);
    // For a new name the fields are locked until Add has made an entry, so Add takes the values
    // they show at that moment.
    EnableFields(known);
    // A name still being typed may have no entry, and PreviewFromList would then show nothing.
    return PreviewFromFields();
  }
  EnableItem(kAddButton, false);
  EnableItem(kDeleteButton, false);
  EnableItem(kKind, false);
  if (Kind() >= 0 && Kind() < kExternalKind) {
    EnableItem(kText, false);
  } else if (Kind() == kExternalKind) {
    for (std::int32_t id : {kSystem, kPublic, kIdentifier, kBrowse, kDataType, kNotation}) EnableItem(id, false);
  }
  PreviewFromList();
}

// Builds the type from the controls. Internal CDATA at position 1 gives 0x1101 + 1 = 0x1102; a
// public NDATA entity gives 0x1300 + 9 = 0x1309.
std::int32_t CEntityDeclDlg::FieldsType(bool forAdd) const {
  const std::int32_t kind = Kind();
  // With no kind selected, Add still gets a managed type without class or kind, while ApplyFields
  // gets -1 and leaves the entry alone.
  if (kind < 0) return forAdd ? kManaged : -1;
  if (kind < kExternalKind) return 0x1101 + kind;
  const std::int32_t data = DataType();
  return (IsChecked(kSystem) ? 0x1200 : 0x1300) + (data >= 0 ? kDataKinds[static_cast<std::size_t>(data)] : 0);
}

void CEntityDeclDlg::ApplyFields() {
  const std::u16string name = NameText();
  // Editing never creates an entry; only Add does. An unknown name is ignored here.
  if (name.empty() || !list_.Find(name)) return;
  const std::int32_t type = FieldsType(false);
  if (type < 0) return;
  if (Kind() < kExternalKind) return list_.Set(name, type, ItemText(kText), std::nullopt);
  std::optional<std::u16string> notation;
  // For the other data types the notation is dropped from the entry, whatever text its disabled
  // field still shows.
  if (TakesNotation(DataType())) notation = ItemText(kNotation);
  list_.Set(name, type, ItemText(kIdentifier), std::move(notation));
}

void CEntityDeclDlg::Add() {
  const std::u16string name = NameText();
  if (name.empty()) return;
  if (!IsValidEntityName(name)) {
    Exclaim(Window(), 8007);
    return FocusItem(kName);
  }
  const std::int32_t type = FieldsType(true);
  const std::int32_t kind = Kind();
  if (kind == kExternalKind) {
    list_.Set(name, type, ItemText(kIdentifier), ItemText(kNotation));
  } else {
    list_.Set(name, type, kind >= 0 ? ItemText(kText) : std::u16string(), std::nullopt);
  }
  // Relies on NameTyped enabling the Add button only for names the list does not know; otherwise
  // the combo box would show the name twice.
  static_cast<void>(SendItem(kName, platform::CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
  EnableFields(true);
  EnableItem(kAddButton, false);
  EnableItem(kDeleteButton, true);
}

void CEntityDeclDlg::Delete() {
  const std::u16string name = NameText();
  if (name.empty()) return;
  static_cast<void>(list_.Remove(name));
  // the item of exactly this name: another may differ only in letter case
  const auto count = static_cast<std::int32_t>(SendItem(kName, platform::CB_GETCOUNT, 0, 0));
  for (std::int32_t i = 0; i < count; ++i) {
    std::u16string item;
    static_cast<void>(SendItem(kName, platform::CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    if (item == name) {
      static_cast<void>(SendItem(kName, platform::CB_DELETESTRING, static_cast<WPARAM>(i), 0));
      // Stopping here also matters because the deletion shifts the later items and makes count too
      // large.
      break;
    }
  }
  EnableFields(false);
  EnableItem(kDeleteButton, false);
  // Clearing the selection makes PreviewName fall back to the edit text, which is emptied next, so
  // the preview ends up blank.
  static_cast<void>(SendItem(kName, platform::CB_SETCURSEL, static_cast<WPARAM>(-1), 0));
  SetItemText(kName, u"");
  PreviewFromList();
}

void CEntityDeclDlg::Browse() {
  platform::FileDialogRequest request;
  request.title = u"ﾌｧｲﾙの参照";
  request.filter = u"すべてのﾌｧｲﾙ(*.*)|*.*";
  request.defaultExtension = u"dsf";
  std::u16string path;
  if (!platform::RunFileDialog(request, path)) return;
  SetItemText(kIdentifier, path);
  // Called explicitly because the path was set by the program while the identifier field did not
  // have the focus, and OnCommand passes on changes from the focused control only.
  ApplyFields();
  PreviewFromList();
}

// Shows the entry as stored, not as the controls stand, so a user's change must reach list_ first.
// A name without an entry blanks the preview.
void CEntityDeclDlg::PreviewFromList() {
  const std::u16string name = PreviewName();
  const EntityDecl* d = name.empty() ? nullptr : list_.Find(name);
  if (!d) return SetItemText(kPreview, u"");
  const auto type = static_cast<std::uint32_t>(d->type);
  const std::int32_t kind = static_cast<std::int32_t>(EntityKind(type));
  std::u16string out = u"<!ENTITY " + name;
  if (EntityClass(type) == 1) {
    out += std::u16string(InternalKeyword(kind)) + u" " + Quoted(d->text);
  } else {
    out += EntityClass(type) == 2 ? u" SYSTEM" : u" PUBLIC";
    out += u" \"" + d->text + u"\"";
    if (KindTakesNotation(kind)) {
      out += DataKeyword(kind);
      if (d->notation && !d->notation->empty()) out += u" " + *d->notation;
    } else if (kind == 10) {
      out += u" SUBDOC";
    }
  }
  SetItemText(kPreview, out + u">");
}

void CEntityDeclDlg::PreviewFromFields() {
  const std::u16string name = PreviewName();
  if (name.empty()) return SetItemText(kPreview, u"");
  std::u16string out = u"<!ENTITY " + name;
  const std::int32_t kind = Kind();
  if (kind >= 0 && kind < kExternalKind) {
    // InternalKeyword expects a kind, hence the step from list position to kind by adding 1.
    out += std::u16string(InternalKeyword(kind + 1)) + u" " + Quoted(ItemText(kText));
  } else if (kind == kExternalKind) {
    if (IsChecked(kSystem)) {
      out += u" SYSTEM";
    } else if (IsChecked(kPublic)) {
      out += u" PUBLIC";
    }
    out += u" \"" + ItemText(kIdentifier) + u"\"";
    const std::int32_t data = DataType();
    if (data == 1) out += u" SUBDOC";
    if (TakesNotation(data)) {
      out += std::u16string(DataKeyword(kDataKinds[static_cast<std::size_t>(data)])) + u" \"" + ItemText(kNotation) + u"\"";
    }
  }
  SetItemText(kPreview, out + u">");
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the entry is loaded by a direct call after the item is
// selected.
void CEntityDeclDlg::SelectName(std::u16string_view name) {
  const auto count = static_cast<std::int32_t>(SendItem(kName, platform::CB_GETCOUNT, 0, 0));
  for (std::int32_t i = 0; i < count; ++i) {
    std::u16string item;
    static_cast<void>(SendItem(kName, platform::CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
    if (item == name) static_cast<void>(SendItem(kName, platform::CB_SETCURSEL, static_cast<WPARAM>(i), 0));
  }
  LoadEntry(name);
}

// Stops at the first entry that fails, brings it into the controls and puts the focus on the field
// at fault. Within an entry the name is checked first, then the quotes, then the notation, so an
// external entity failing on both quotes and notation reports 8009, not 8006.
bool CEntityDeclDlg::Validate() {
  for (const EntityDecl& d : list_.Items()) {
    const auto type = static_cast<std::uint32_t>(d.type);
    std::int32_t message = 0;
    std::int32_t control = 0;
    if (!IsValidEntityName(d.name)) {
      message = 8007;
      control = kName;
    } else if (EntityClass(type) == 1) {
      if (!HasConsistentQuotes(d.text)) {
        message = 8008;
        control = kText;
      }
    } else if (!HasConsistentQuotes(d.text)) {
      message = 8009;
      control = kIdentifier;
    } else if (KindTakesNotation(static_cast<std::int32_t>(EntityKind(type))) && (!d.notation || d.notation->empty())) {
      message = 8006;
      control = kNotation;
    }
    if (!message) continue;
    Exclaim(Window(), message);
    const std::u16string name = d.name;  // the load may change the list's storage
    SelectName(name);
    FocusItem(control);
    return false;
  }
  return true;
}

// All managed declarations go and the list's come in its order. A parser
// whose names cannot be read is left as it was; one that refuses a
// declaration gets back what it had.
bool CEntityDeclDlg::WriteBack() {
  const std::optional<std::vector<std::u16string>> names = ParserEntityNames(parser_);
  if (!names) return false;
  std::vector<EntityDecl> removed;
  for (const std::u16string& name : *names) {
    std::optional<EntityDecl> d = ParserEntity(parser_, name);
    if (!d || EntityOwner(static_cast<std::uint32_t>(d->type)) != 1) continue;
    // Only declarations that really went are remembered, so that undoing does not declare again
    // one the parser still holds.
    if (parser_.RemoveGeneralEntity(name.c_str()) == 0) removed.push_back(std::move(*d));
  }
  std::vector<std::u16string> added;
  for (const EntityDecl& d : list_.Items()) {
    if (Declare(parser_, d) == 0) {
      added.push_back(d.name);
      continue;
    }
    // The additions must go before the old declarations return. An edited entity has the same name
    // in both lists, and in the reverse order its restored declaration would be removed again.
    for (const std::u16string& name : added) static_cast<void>(parser_.RemoveGeneralEntity(name.c_str()));
    for (const EntityDecl& back : removed) static_cast<void>(Declare(parser_, back));
    return false;
  }
  return true;
}

void CEntityDeclDlg::OnOK() {
  // A failed check leaves the dialog open on the faulty entry, with the parser not yet changed.
  if (!Validate()) return;
  if (WriteBack()) return EndDialog(platform::IDOK);
  // the parser kept what it had: the user hears that nothing was written
  Exclaim(Window(), 8005);
  EndDialog(kEntityEditFailed);
}

void CEntityDeclDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  // Tells the user's edits from the program's: SetItemText on an edit field raises EN_CHANGE too.
  // Without this, LoadEntry could write half-loaded fields back over the entry. It is taken first,
  // before a handler can move the focus.
  const bool focused = FocusedItem() == id;
  switch (id) {
    case kName:
      if (code == platform::CBN_SELCHANGE) return LoadEntry(PreviewName());
      if (code == platform::CBN_EDITCHANGE) return NameTyped();
      return;
    case kKind:
    case kDataType:
      if (code != platform::CBN_SELCHANGE) return;
      // Switches between the internal and external field sets before the shared end of this method
      // reads the fields into the list.
      if (id == kKind) Layout();
      if (id == kDataType) EnableItem(kNotation, TakesNotation(DataType()));
      break;
    case kText:
    case kIdentifier:
    case kNotation:
      if (code != platform::EN_CHANGE) return;
      break;
    case kSystem:
    case kPublic:
      if (code != platform::BN_CLICKED) return;
      // The caption and the Browse button are updated here directly, as Layout does not run for
      // this change and never sets this caption.
      SetItemText(kIdCaption, id == kSystem ? kSystemCaption : kPublicCaption);
      EnableItem(kBrowse, id == kSystem);
      break;
    case kAddButton:
      if (code == platform::BN_CLICKED) Add();
      return;
    case kDeleteButton:
      if (code == platform::BN_CLICKED) Delete();
      return;
    case kBrowse:
      if (code == platform::BN_CLICKED) Browse();
      return;
    case kHelpButton:
      // the topic of the kind chosen: internal kinds, the external one, none
      if (code == platform::BN_CLICKED && Kind() >= 0) ShowModuleHelp(Kind() == kExternalKind ? kExternalHelp : kInternalHelp);
      return;
    default: return DialogWindow::OnCommand(id, code);
  }
  // programmatic changes do not reach the list; the user's do
  if (focused) ApplyFields();
  // Runs last because it reads the list that ApplyFields has just updated. The cases that return
  // earlier take care of the preview themselves where it is needed.
  PreviewFromList();
}

// Gives 1 only when the list was written to the parser. Cancelling, a failed write and a null
// parser all give 0, so the caller cannot tell them apart.
std::int32_t RunEntityDeclarations(ovmavo::ISGMLParserAccess* parser) {
  if (!parser) return 0;
  CEntityDeclDlg dialog(*parser);
  return dialog.DoModal(platform::HWND{}) == platform::IDOK ? 1 : 0;
}

}  // namespace mavo::sgml
