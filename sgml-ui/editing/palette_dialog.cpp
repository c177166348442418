/*
 * Offers elements, entities or a free text field and inserts what the user picks into the document
 * through the library. mode_ sets the shape: mode 3 shows the entity list alone, other modes have
 * three tabs. OnInitDialog connects the list control to the parser and the style, restores the
 * saved place and starts a timer. From then on tab changes and list events refresh the buttons and
 * the note, while the Insert button and a double click lead to InsertSelected. Outside mode 3 the
 * buttons follow whether the editor's top-level window is enabled, and editorEnabled_ remembers
 * the last answer for the timer.
 */
#include "sgml-ui/editing/palette_dialog.h"

#include <algorithm>
#include <optional>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_runtime.h"
#include "platform/memory/global_block.h"
#include "platform/settings/registry_key.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/editing/doc_structure_dialog.h"

namespace mavo::sgml {
namespace {

using platform::HWND;

constexpr std::int32_t kHelpButton = 9;
constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kTagPage = 0;
constexpr std::int32_t kEntityPage = 1;
constexpr std::int32_t kDirectPage = 2;
constexpr std::int16_t kTagEditing = 2;
constexpr std::int16_t kFixedForm = 3;
// Modes of the list control, not of the palette, although the numbers are the same: 3 is
// kFixedForm in mode_ but kEntitiesMode in the list.
constexpr std::int16_t kElementsMode = 2;
constexpr std::int16_t kEntitiesMode = 3;
constexpr std::int32_t kEventKeyStrokeChanged = 1;
constexpr std::int32_t kEventSelChanged = 2;
constexpr std::int32_t kEventDblClick = -601;
constexpr std::int32_t kDefaultSize = 300;
// The smallest size the user can drag the palette to, in pixels.
constexpr std::int32_t kMinimumWidth = 260;
constexpr std::int32_t kMinimumHeight = 300;
constexpr std::uint32_t kTimerPeriodMs = 1000;
constexpr char kDragDropValue[] = "DragDrop";
// Place reads and OnDestroy writes the four values by index, so this order has to match left, top,
// width, height in both.
constexpr const char* kPlaceValues[] = {"xPos", "yPos", "width", "height"};
constexpr std::uint32_t kFixedFormHelp = 13086;
// Indexed by the tab page, so the order must follow kTagPage, kEntityPage, kDirectPage.
constexpr std::uint32_t kPageHelp[] = {13017, 13019, 13018};
constexpr std::int16_t kEntityInfo = 3;

// Four bytes of a value of any type, as the palette reads its settings.
std::optional<std::uint32_t> FourBytes(const platform::RegistryKey& key, const char* name) {
  std::uint8_t bytes[4] = {};
  std::uint32_t size = sizeof bytes;
  platform::RegValueType type{};
  // The type is fetched but not compared, so a binary value serves as well as a DWORD. A value
  // that does not fill four bytes counts as absent.
  if (key.QueryValue(name, &type, bytes, &size) != platform::ERROR_SUCCESS || size < sizeof bytes) return std::nullopt;
  // Lowest byte first: the bytes 2C 01 00 00 give 0x12C, which is 300.
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The text ends at the first NUL, as a global block can be larger than the string in it. A null
// block gives an empty string.
std::u16string TextOfBlock(platform::HGLOBAL block) {
  const std::u16string_view text = block ? platform::GlobalTextOf(block) : std::u16string_view();
  return std::u16string(text.substr(0, text.find(u'\0')));
}

}  // namespace

CSGMLPaletteDlg::CSGMLPaletteDlg(ovmavo::ISGMLLibrary* library, std::int16_t mode, PaletteServices services)
    : DialogWindow(SgmlUiDialog(kPaletteDialog)), library_(library), mode_(mode), services_(std::move(services)) {}

// The window is destroyed here, while the object is still whole. From the base class destructor a
// virtual call would no longer reach this class's OnDestroy, and the place would not be saved.
CSGMLPaletteDlg::~CSGMLPaletteDlg() { DestroyModeless(); }

bool CSGMLPaletteDlg::Create(HWND parent, std::u16string_view title) {
  SetTitle(title);
  return CreateModeless(parent);
}

bool CSGMLPaletteDlg::Visible() const { return Window() && platform::IsWindowVisible(Window()); }

void CSGMLPaletteDlg::Show() {
  if (!Window()) return;
  static_cast<void>(platform::ShowWindow(Window(), platform::SW_SHOW));
  Activated();
}

void CSGMLPaletteDlg::Hide() {
  if (Window()) static_cast<void>(platform::ShowWindow(Window(), platform::SW_HIDE));
}

// The tab control answers -1 when no tab is selected, so callers that index or switch on the
// result must allow for it.
std::int32_t CSGMLPaletteDlg::Tab() const {
  return static_cast<std::int32_t>(SendItem(kPaletteTabs, platform::TCM_GETCURSEL, 0, 0));
}

bool CSGMLPaletteDlg::OnInitDialog() {
  const auto tab = [this](std::int32_t at, const char16_t* text) {
    static_cast<void>(SendItem(kPaletteTabs, platform::TCM_INSERTITEMW, static_cast<platform::WPARAM>(at),
                               reinterpret_cast<platform::LPARAM>(text)));
  };
  // The fixed form's only tab sits at index 0, which is kTagPage in the other modes. Code that
  // acts on Tab() therefore has to look at mode_ as well, or it would take the entity list for the
  // element list.
  if (mode_ == kFixedForm) {
    tab(0, u"実体参照");
    ShowItem(kPaletteChangeDsf, false);
    ShowItem(kPaletteStructure, false);
  } else {
    tab(kTagPage, u"ﾀｸﾞ");
    tab(kEntityPage, u"実体参照");
    tab(kDirectPage, u"直接入力");
  }
  CTagList tags(HostedControl(kPaletteTagList));
  if (library_) {
    static_cast<void>(tags.SetParser(library_->GetParserAccess()));
    static_cast<void>(tags.SetDSF(library_->GetStyleAccess()));
  }
  platform::CreateWindowParams note;
  note.className = platform::kStatusBarClass;
  note.style = platform::WS_CHILD | platform::WS_VISIBLE;
  note.parent = Window();
  note.id = kPaletteNote;
  static_cast<void>(platform::CreateWindow(note));
  platform::RegistryKey env;
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kSystemEnvKey, env) == platform::ERROR_SUCCESS) {
    // Without the key or the value the control keeps its own drag setting.
    if (const auto drag = FourBytes(env, kDragDropValue)) tags.DoDragDrop(*drag != 0);
  }
  Place();
  // The page sets the list's mode and the first row is selected before UpdateNote, which reads the
  // selected name.
  if (mode_ == kFixedForm) {
    ShowPage();
    tags.SetCurSel(0);
    UpdateNote();
  }
  static_cast<void>(platform::SetTimer(Window(), kPaletteTimer, kTimerPeriodMs));
  return true;
}

// Where it was closed, when all four values are there; else 300 x 300, centred.
void CSGMLPaletteDlg::Place() {
  platform::RegistryKey key;
  std::optional<std::uint32_t> place[4];
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kPaletteKey, key) == platform::ERROR_SUCCESS) {
    for (std::size_t i = 0; i < 4; ++i) place[i] = FourBytes(key, kPlaceValues[i]);
  }
  if (std::all_of(std::begin(place), std::end(place), [](const auto& v) { return v.has_value(); })) {
    // The values were stored unsigned; the cast brings negative positions back, so a left edge of
    // -8, stored as 0xFFFFFFF8, is -8 again.
    static_cast<void>(platform::MoveWindow(Window(), static_cast<std::int32_t>(*place[0]), static_cast<std::int32_t>(*place[1]),
                                           static_cast<std::int32_t>(*place[2]), static_cast<std::int32_t>(*place[3])));
    return;
  }
  // On a 1920 x 1080 screen this gives x = (1920 - 300) / 2 = 810 and y = (1080 - 300) / 2 = 390.
  const std::int32_t x = (platform::GetSystemMetrics(platform::SM_CXSCREEN) - kDefaultSize) / 2;
  const std::int32_t y = (platform::GetSystemMetrics(platform::SM_CYSCREEN) - kDefaultSize) / 2;
  static_cast<void>(platform::MoveWindow(Window(), x, y, kDefaultSize, kDefaultSize));
}

void CSGMLPaletteDlg::OnDestroy() {
  platform::WindowRect r;
  if (!Window() || !platform::GetWindowRect(Window(), r)) return;
  platform::RegistryKey key;
  if (platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kPaletteKey, key) != platform::ERROR_SUCCESS) return;
  const std::int32_t values[] = {r.left, r.top, r.Width(), r.Height()};
  for (std::size_t i = 0; i < 4; ++i) static_cast<void>(key.SetDword(kPlaceValues[i], static_cast<std::uint32_t>(values[i])));
  // the structure window goes with the palette, writing its own place
  structure_.reset();
}

void CSGMLPaletteDlg::ShowPage() {
  CTagList tags(HostedControl(kPaletteTagList));
  // The list and the input field share the page area, so showing one hides the other. The list's
  // mode is set only when the list is shown; the direct input page leaves it as it was.
  const auto page = [&](bool list, std::int16_t mode) {
    ShowItem(kPaletteDirectInput, !list);
    ShowItem(kPaletteTagList, list);
    if (list) tags.SetMode(mode);
  };
  if (mode_ == kFixedForm) return page(true, kEntitiesMode);
  switch (Tab()) {
    case kTagPage: return page(true, kElementsMode);
    case kEntityPage: return page(true, kEntitiesMode);
    case kDirectPage: return page(false, 0);
    // Reached when no tab is selected: neither control is shown.
    default:
      ShowItem(kPaletteDirectInput, false);
      ShowItem(kPaletteTagList, false);
  }
}

// ShowPage must come before the two updates, because it sets the list mode that UpdateNote checks.
// Clearing the keystroke first keeps letters typed on the old page from carrying over to the new
// one.
void CSGMLPaletteDlg::TabChanged() {
  CTagList(HostedControl(kPaletteTagList)).ClearKeyStroke();
  ShowPage();
  UpdateButtons();
  UpdateNote();
  FocusItem(kPaletteTabs);
}

// The editor's top-level window is enabled: no modal dialog of the host is open.
bool CSGMLPaletteDlg::EditorEnabled() const {
  HWND host = library_ ? library_->GetHostWindow() : HWND{};
  // Without a live host window the editor counts as disabled, and the buttons that need it go
  // grey.
  if (!host || !platform::IsWindow(host)) return false;
  while (platform::GetParent(host)) host = platform::GetParent(host);
  return platform::IsWindowEnabled(host);
}

void CSGMLPaletteDlg::UpdateButtons() {
  ovmavo::ISGMLParserAccess* parser = library_ ? library_->GetParserAccess() : nullptr;
  const bool entities = parser && parser->GetEntityCount() > 0;
  // In the fixed form only the presence of entities counts: the editor's state is not asked and
  // editorEnabled_ is not changed.
  if (mode_ == kFixedForm) return EnableItem(kPaletteInsert, entities);
  const bool enabled = EditorEnabled();
  // Kept for OnTimer, which looks again only while this is false.
  editorEnabled_ = enabled;
  CTagList tags(HostedControl(kPaletteTagList));
  bool insert = false;
  switch (Tab()) {
    case kTagPage: insert = enabled && tags.IsInsertable(-1); break;
    case kEntityPage: insert = enabled && entities; break;
    case kDirectPage: insert = enabled; break;
    default: break;
  }
  EnableItem(kPaletteInsert, insert);
  EnableItem(kPaletteEntities, enabled);
  EnableItem(kPaletteChangeDsf, enabled);
  // the structure window only shows the document: never disabled
  EnableItem(kPaletteStructure, true);
}

bool CSGMLPaletteDlg::OnDocumentStructure() {
  if (!library_) return false;
  char16_t* text = library_->GetSGMLText();
  if (!text) return false;
  // An open structure window is reloaded instead of made twice. The library's text is used by
  // either branch and is freed only after both; the result tells whether there is a window now.
  if (structure_) {
    structure_->Reload(text);
  } else if (services_.makeStructure) {
    structure_ = services_.makeStructure(library_->GetHostWindow(), text);
  }
  FreeWideString(text);
  return structure_ != nullptr;
}

namespace {

// The document type text "name keyword 'identifier'" as three strings, each
// with its NUL: the first two blanks end the first two, the quotes around
// the identifier are dropped.
std::u16string DoctypeParts(std::u16string_view doctype) {
  std::u16string out;
  std::size_t i = 0;
  // Stops just behind the second blank, so the quote search cannot start inside the first two
  // parts. For "doc SYSTEM 'a.dtd'" it leaves i at 11, on the opening quote, with "doc" and
  // "SYSTEM" each ended by a NUL.
  for (int blanks = 0; i < doctype.size() && blanks < 2; ++i) {
    if (doctype[i] == u' ') {
      out.push_back(u'\0');
      ++blanks;
    } else {
      out.push_back(doctype[i]);
    }
  }
  const std::size_t quote = doctype.find_first_of(u"\"'", i);
  if (quote != std::u16string_view::npos) {
    // The identifier ends at the same kind of quote that opened it, so the other kind may occur
    // inside. In the example the quotes are at 11 and 17, giving 17 - 11 - 1 = 5 characters,
    // "a.dtd". Without a closing quote the rest of the text is taken.
    const std::size_t close = doctype.find(doctype[quote], quote + 1);
    out += doctype.substr(quote + 1, (close == std::u16string_view::npos ? doctype.size() : close) - quote - 1);
  } else {
    out += doctype.substr(std::min(i, doctype.size()));
  }
  out.push_back(u'\0');
  return out;
}

// The same file: the database names its files with either separator.
bool SamePath(std::u16string_view a, std::u16string_view b) {
  // Separators are one character each, so paths of different length cannot match. "dsf/a" equals
  // "dsf\a", while letter case still counts.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool separators = (a[i] == u'/' || a[i] == u'\\') && (b[i] == u'/' || b[i] == u'\\');
    if (a[i] != b[i] && !separators) return false;
  }
  return true;
}

}  // namespace

void CSGMLPaletteDlg::OnChangeDSF() {
  if (!library_ || !services_.selectDocumentType) return;
  ovmavo::ISGMLStyleAccess* style = library_->GetStyleAccess();
  const char16_t* currentPath = style ? style->GetDSFPath() : nullptr;
  // Path and name are copied, so what is compared and passed on later does not hang on the style's
  // own buffers while the selection runs.
  const std::u16string current = currentPath ? currentPath : u"";
  const char16_t* dsfName = style ? style->GetDSFName() : nullptr;
  const std::u16string name = dsfName ? dsfName : u"";
  char16_t* doctype = library_->GetDoctypeText(0);
  if (!doctype) return;
  const std::u16string doctypeTexts = DoctypeParts(doctype);
  FreeWideString(doctype);
  char16_t* info = nullptr;
  char16_t* path = nullptr;
  try {
    // The string holds NULs between its parts; the callee has to read on past the first one to see
    // them all. An empty style name is passed as null.
    path = services_.selectDocumentType(doctypeTexts.c_str(), &info, 2, name.empty() ? nullptr : name.c_str(), 0);
  } catch (const platform::MacroRuntimeError&) {
    // the choice could not be shown; the palette stays as it was
    path = nullptr;
  }
  // Choosing the file already loaded changes nothing and spares a new layout; with no file loaded,
  // any choice counts as a change. The caret goes to the start before the style is replaced, and
  // the document is formatted only once the new style is in.
  if (path && style && (currentPath == nullptr || !SamePath(current, path))) {
    library_->SetCaretPosition(0);
    static_cast<void>(style->LoadDSF(path));
    static_cast<void>(library_->FormatDocument());
    static_cast<void>(library_->ShowAliases());
  }
  // Reached after a choice, a cancel or the caught error alike, so both strings are released in
  // one place.
  FreeWideString(path);
  FreeWideString(info);
}

void CSGMLPaletteDlg::UpdateNote() {
  CTagList tags(HostedControl(kPaletteTagList));
  std::u16string text;
  const std::int16_t listMode = tags.GetMode();
  ovmavo::ISGMLStyleAccess* style = library_ ? library_->GetStyleAccess() : nullptr;
  if (mode_ == kTagEditing && Tab() == kTagPage && listMode == kElementsMode) {
    const std::u16string name = tags.GetName();
    text = name;
    // In show mode 1 an alias takes the place of the name, if the style has one. The note is still
    // looked up by the element name and added after a blank: element "p" with alias "Para" and
    // note "body" reads "Para body".
    if (tags.GetShowMode() == 1 && style) {
      if (const char16_t* alias = style->GetElementAlias(name.c_str())) text = alias;
    }
    if (style) {
      if (const char16_t* note = style->GetElementNote(name.c_str())) text += u" " + std::u16string(note);
    }
  } else if ((mode_ == kTagEditing && Tab() == kEntityPage && listMode == kEntitiesMode) || mode_ == kFixedForm) {
    const std::u16string name = tags.GetName();
    ovmavo::ISGMLParserAccess* parser = library_ ? library_->GetParserAccess() : nullptr;
    std::int32_t type = 0;
    platform::HGLOBAL body = nullptr;
    platform::HGLOBAL extra = nullptr;
    // The text stays empty when nothing is selected or the parser does not know the name. The
    // blocks are freed after the lookup whatever it returned.
    if (parser && !name.empty() && parser->GetGeneralEntity(name.c_str(), &type, &body, &extra) == 0) text = TextOfBlock(body);
    platform::GlobalFree(body);
    platform::GlobalFree(extra);
  }
  const HWND note = Item(kPaletteNote);
  // Sent even when the text is empty, so the note of an earlier selection does not stay on the
  // direct input page.
  static_cast<void>(platform::SendMessage(note, platform::SB_SETTEXTW, 0, reinterpret_cast<platform::LPARAM>(text.c_str())));
}

void CSGMLPaletteDlg::InsertSelected() {
  if (!library_) return;
  CTagList tags(HostedControl(kPaletteTagList));
  bool inserted = false;
  if (mode_ == kTagEditing && Tab() == kTagPage) {
    const std::u16string element = tags.GetName();
    if (element.empty()) return;
    const std::u16string attributes = tags.GetInsertAttribute(element);
    inserted = true;
    // An element without attributes passes null rather than an empty string.
    static_cast<void>(library_->InsertTag(element.c_str(), attributes.empty() ? nullptr : attributes.c_str(), tags.GetFormatting() ? 1 : 0));
  } else if (mode_ == kFixedForm || Tab() == kEntityPage) {
    const std::u16string name = tags.GetName();
    if (name.empty()) return;
    inserted = true;
    static_cast<void>(library_->InsertEntity(name.c_str()));
  } else if (Tab() == kDirectPage) {
    const std::u16string text = ItemText(kPaletteDirectInput);
    if (text.empty()) return;
    inserted = true;
    static_cast<void>(library_->InsertSGMLText(text.c_str()));
  }
  // The focus moves to the editor only after something was handed over for insertion, so the user
  // can type on there. With nothing selected or typed, the method has already returned and the
  // focus stays in the palette.
  if (inserted) {
    if (const HWND host = library_->GetHostWindow()) static_cast<void>(platform::SetFocus(host));
  }
}

void CSGMLPaletteDlg::Activated() {
  UpdateButtons();
  if (mode_ != kTagEditing || Tab() != kTagPage || !library_) return;
  std::int32_t count = 0;
  // The names come back to back, each with its NUL, and are joined with blanks for the list. With
  // count 2 and "p", NUL, "br", NUL, at goes from 0 to 2 and the result is "p br".
  char16_t* names = library_->CollectTags(&count);
  std::u16string text;
  for (std::int32_t i = 0, at = 0; names && i < count; ++i) {
    if (i) text += u' ';
    const std::u16string_view name(names + at);
    text += name;
    at += static_cast<std::int32_t>(name.size()) + 1;
  }
  FreeWideString(names);
  // When the library gives no names the list gets an empty text and a count of 0, so tags enabled
  // earlier do not linger.
  static_cast<void>(CTagList(HostedControl(kPaletteTagList)).SetEnableTags(text, names ? count : 0));
}

void CSGMLPaletteDlg::SetDragDrop(bool enable) { CTagList(HostedControl(kPaletteTagList)).DoDragDrop(enable); }

bool CSGMLPaletteDlg::PreTranslateKey(const platform::MSG& msg) {
  if (!Window() || (msg.hwnd != Window() && !platform::IsChild(Window(), msg.hwnd))) return false;
  if (msg.message != platform::WM_KEYDOWN) return false;
  if (mode_ == kTagEditing && msg.wParam == platform::VK_TAB && platform::GetKeyState(platform::VK_CONTROL) < 0) {
    const bool back = platform::GetKeyState(platform::VK_SHIFT) < 0;
    const std::int32_t tab = Tab();
    // Adding 2 modulo 3 steps back without going negative: from tab 0 to 2, from 1 to 0. Forward,
    // tab 2 wraps to 0.
    const std::int32_t next = back ? (tab + 2) % 3 : (tab + 1) % 3;
    static_cast<void>(SendItem(kPaletteTabs, platform::TCM_SETCURSEL, static_cast<platform::WPARAM>(next), 0));
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page has to be switched by hand here.
    TabChanged();
    return true;
  }
  if (msg.wParam == platform::VK_ESCAPE) Hide();
  return false;
}

void CSGMLPaletteDlg::OnNotify(const platform::NotifyHeader& header) {
  if (header.id == kPaletteTabs && header.code == platform::TCN_SELCHANGE) TabChanged();
}

void CSGMLPaletteDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (id != kPaletteTagList) return;
  CTagList tags(HostedControl(kPaletteTagList));
  const std::int16_t listMode = tags.GetMode();
  if (dispatchId == kEventDblClick) {
    // An element must be insertable at this moment; for an entity it is enough that the editor is
    // enabled. The check is made here because a double click does not pass through the Insert
    // button and its disabled state.
    if (EditorEnabled() && ((listMode == kElementsMode && tags.IsInsertable(-1)) || listMode == kEntitiesMode)) InsertSelected();
    return;
  }
  if (dispatchId == kEventKeyStrokeChanged && listMode == kElementsMode) return UpdateButtons();
  if (dispatchId == kEventSelChanged && (listMode == kElementsMode || listMode == kEntitiesMode)) {
    UpdateButtons();
    UpdateNote();
  }
}

void CSGMLPaletteDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code != platform::BN_CLICKED) return DialogWindow::OnCommand(id, code);
  CTagList tags(HostedControl(kPaletteTagList));
  if (id == kPaletteInsert || id == kCloseButton || id == kHelpButton || id == kPaletteEntities || id == kPaletteStructure ||
      id == kPaletteChangeDsf) {
    tags.ClearKeyStroke();
  }
  // the button clicked last answers Enter from now on
  if (id == kHelpButton || id == kPaletteEntities || id == kPaletteStructure || id == kPaletteChangeDsf) {
    static_cast<void>(platform::SendMessage(Window(), platform::DM_SETDEFID, static_cast<platform::WPARAM>(id), 0));
  }
  switch (id) {
    case kPaletteInsert: return InsertSelected();
    case kHelpButton:
      if (mode_ == kFixedForm) return ShowModuleHelp(kFixedFormHelp);
      // The range check keeps the -1 of a missing selection from indexing the help table.
      if (Tab() >= kTagPage && Tab() <= kDirectPage) ShowModuleHelp(kPageHelp[Tab()]);
      return;
    case kPaletteEntities:
      // The document is marked as modified and the list told to reload its entities only when the
      // editor reports success; a cancelled edit leaves both alone.
      if (services_.editEntities && services_.editEntities()) {
        if (library_) library_->SetModified();
        static_cast<void>(tags.ChangeInfo(kEntityInfo));
      }
      return;
    case kPaletteStructure: return static_cast<void>(OnDocumentStructure());
    case kPaletteChangeDsf: return OnChangeDSF();
    default: return DialogWindow::OnCommand(id, code);
  }
}

void CSGMLPaletteDlg::OnTimer(std::uintptr_t id) {
  // Nothing to do while the editor was last found enabled or the palette is hidden.
  if (id != kPaletteTimer || editorEnabled_ || !Visible()) return;
  // after the update, whatever it found: the buttons come back once
  UpdateButtons();
  editorEnabled_ = true;
}

void CSGMLPaletteDlg::OnGetMinMaxInfo(platform::MinMaxInfo& limits) { limits.minTrackSize = {kMinimumWidth, kMinimumHeight}; }

void CSGMLPaletteDlg::OnActivate(std::uint16_t state, HWND other) {
  if (state != platform::WA_ACTIVE && state != platform::WA_CLICKACTIVE) return;
  // Coming back from a window whose parent is the palette needs no update. The other window can
  // also be null, as when it belongs to another process.
  if (!other || platform::GetParent(other) == Window()) return;
  Activated();
}

}  // namespace mavo::sgml
