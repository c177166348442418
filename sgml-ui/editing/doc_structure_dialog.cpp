/*
 * Shows the structure of an SGML text as a tree in a modeless window, with a list of its errors
 * that can be folded out and a search by element and content. Opening the window and Reload both
 * build the tree from the parser and the text, then copy the tree's errors into the list, where
 * choosing a row selects the error's node. The search strings are edited in a second, modal dialog
 * that works on its own copies, and the window takes them over only on OK. Position, size and
 * search history are read from the registry when the window opens and written when it is
 * destroyed, so hiding it saves nothing.
 */
#include "sgml-ui/editing/doc_structure_dialog.h"

#include <algorithm>
#include <utility>

#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

using platform::HWND;
using platform::WindowRect;

constexpr std::int32_t kTree = 1157;
constexpr std::int32_t kErrorPane = 1261;
// The value of IDOK, so the window's own OnCommand has no case for it and leaves the click to the
// base class.
constexpr std::int32_t kCloseButton = 1;
constexpr std::int32_t kHelpButton = 9;
constexpr std::int32_t kSearchSettings = 10;
constexpr std::int32_t kSearchUp = 11;
constexpr std::int32_t kSearchDown = 12;
constexpr std::int32_t kShowAttributes = 1260;
constexpr std::int32_t kErrorButton = 13;
constexpr std::uint32_t kStructureHelp = 13047;
constexpr std::uint32_t kSearchHelp = 13048;

// The tree's members.
constexpr std::int32_t kBackColour = -501;
constexpr std::int32_t kForeColour = -513;
constexpr std::int32_t kWildcard = 7;
constexpr std::int32_t kAttributesShown = 8;
// 11 and 12 are also the ids of the two search buttons. These two belong to the tree's Put calls,
// the others to the dialog's controls, and the compiler cannot tell them apart.
constexpr std::int32_t kSearchElement = 11;
constexpr std::int32_t kSearchContent = 12;

// The search settings' combos.
constexpr std::int32_t kElementCombo = 1167;
constexpr std::int32_t kContentCombo = 1168;
constexpr std::int32_t kWildcardBox = 1160;
constexpr std::size_t kSearchTextLimit = 127;

// The pane's height, and the list's within it, in dialog units.
constexpr std::int32_t kPaneUnits = 88;
// Eight units less than the pane, which leaves a margin below the list.
constexpr std::int32_t kPaneListUnits = 80;
// The smallest size the user can drag the window to, in dialog units: the
// buttons and the tree stay whole, the pane too when it is open.
constexpr std::int32_t kMinimumWidthUnits = 160;
constexpr std::int32_t kMinimumHeightUnits = 176;
// The closed minimum plus the pane, 176 + 88; a change to either has to be carried over here.
constexpr std::int32_t kMinimumPaneHeightUnits = 264;

// The window's values, as its string table names them (8101-8115).
constexpr char kXpos[] = "Dialog xpos";
constexpr char kYpos[] = "Dialog ypos";
constexpr char kWidth[] = "Dialog width";
constexpr char kHeight[] = "Dialog height";
constexpr char kDisplayAttributes[] = "Display Attributes";
constexpr const char* kSearchTagNames[] = {"Search Tag0", "Search Tag1", "Search Tag2", "Search Tag3", "Search Tag4"};
constexpr const char* kSearchContentNames[] = {"Search Content0", "Search Content1", "Search Content2", "Search Content3",
                                               "Search Content4"};

constexpr char16_t kNoSuchElement[] = u"指定した文書要素はありません";                          // 6001
constexpr char16_t kNothingBelow[] = u"下方向 ： 検索対象の文字要素は存在しません。";          // 6002
constexpr char16_t kNothingAbove[] = u"上方向 ： 検索対象の文字要素は存在しません。";          // 6003
constexpr std::int32_t kOutOfMemory = 8002;
// The error pane's report columns (strings 57400 and 57401) and their widths.
constexpr char16_t kPlaceColumn[] = u"位置";
constexpr char16_t kReasonColumn[] = u"エラー内容";
constexpr std::int32_t kPlaceColumnWidth = 120;
constexpr std::int32_t kReasonColumnWidth = 600;

// Maps a length in horizontal dialog units to pixels by way of the rectangle's right edge.
// Horizontal and vertical units have different scales, so a height must go through UnitsY.
std::int32_t UnitsX(std::int32_t units) {
  WindowRect r{0, 0, units, 0};
  platform::MapDialogRect(r);
  return r.right;
}

std::int32_t UnitsY(std::int32_t units) {
  WindowRect r{0, 0, 0, units};
  platform::MapDialogRect(r);
  return r.bottom;
}

// What an ANSI history keeps of a text.
std::u16string Ansi(std::u16string_view text) { return platform::AnsiToUnicode(platform::UnicodeToAnsi(text)); }

// An entry that is absent and one that is empty count alike: there is nothing to search by.
bool Present(const std::optional<std::u16string>& entry) { return entry.has_value() && !entry->empty(); }

}  // namespace

// ---- The search settings --------------------------------------------------------

CStructureSearchDlg::CStructureSearchDlg(SearchHistory elements, SearchHistory contents, bool wildcard)
    : DialogWindow(SgmlUiDialog(kStructureSearchDialog)),
      elements_(std::move(elements)),
      contents_(std::move(contents)),
      wildcard_(wildcard) {}

// Entry 0 chosen; the older ones below it, each only when no entry listed
// begins with it.
void CStructureSearchDlg::Fill(std::int32_t combo, const SearchHistory& history) {
  static_cast<void>(SendItem(combo, platform::CB_RESETCONTENT, 0, 0));
  if (history[0]) {
    static_cast<void>(SendItem(combo, platform::CB_LIMITTEXT, kSearchTextLimit, 0));
    // The position the list answers with is the one selected, so the choice is right wherever the
    // list puts the text.
    const platform::LRESULT at = SendItem(combo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(history[0]->c_str()));
    static_cast<void>(SendItem(combo, platform::CB_SETCURSEL, static_cast<platform::WPARAM>(at), 0));
  }
  for (std::size_t i = 1; i < kSearchHistory; ++i) {
    if (!history[i]) continue;
    // CB_FINDSTRING with -1 searches the whole list and matches beginnings without regard to case.
    // With "title" listed, an older "Tit" is left out of the list but stays in the history.
    if (SendItem(combo, platform::CB_FINDSTRING, static_cast<platform::WPARAM>(-1), reinterpret_cast<platform::LPARAM>(history[i]->c_str())) >= 0) {
      continue;
    }
    static_cast<void>(SendItem(combo, platform::CB_INSERTSTRING, i - 1, reinterpret_cast<platform::LPARAM>(history[i]->c_str())));
  }
}

bool CStructureSearchDlg::OnInitDialog() {
  Fill(kElementCombo, elements_);
  Fill(kContentCombo, contents_);
  SetCheck(kWildcardBox, wildcard_);
  // True leaves the first focus to the dialog itself.
  return true;
}

// A new text becomes entry 0 and, when the list has nothing beginning with
// it, the newest of the older entries too.
void CStructureSearchDlg::Take(std::int32_t combo, SearchHistory& history) {
  const std::u16string text = ItemText(combo);
  // An emptied field clears only the current entry; the older ones stay on offer.
  if (text.empty()) {
    history[0].reset();
    return;
  }
  history[0] = text;
  // A text picked from the list is found here, so the history does not move. The same holds for a
  // typed beginning of a listed text: with "title" listed, "tit" becomes entry 0 only.
  if (SendItem(combo, platform::CB_FINDSTRING, static_cast<platform::WPARAM>(-1), reinterpret_cast<platform::LPARAM>(text.c_str())) >= 0) {
    return;
  }
  static_cast<void>(SendItem(combo, platform::CB_INSERTSTRING, 0, reinterpret_cast<platform::LPARAM>(text.c_str())));
  // Runs from the end so that no entry is overwritten before it has moved: with five entries, 3
  // goes to 4, 2 to 3 and 1 to 2, and the oldest drops out. The new text then stands in both 0 and
  // 1, so it stays in the history when entry 0 is next replaced.
  for (std::size_t i = kSearchHistory - 1; i > 1; --i) history[i] = std::move(history[i - 1]);
  history[1] = text;
}

// Only the dialog's copies change here; the caller fetches them after IDOK, so a cancelled dialog
// leaves its strings as they were.
void CStructureSearchDlg::OnOK() {
  Take(kElementCombo, elements_);
  Take(kContentCombo, contents_);
  wildcard_ = IsChecked(kWildcardBox);
  EndDialog(platform::IDOK);
}

void CStructureSearchDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kSearchHelp);
  DialogWindow::OnCommand(id, code);
}

// ---- The structure window ---------------------------------------------------------

CDocStructureDlg::CDocStructureDlg(ovmavo::ISGMLParserAccess* parser, std::u16string_view text)
    : DialogWindow(SgmlUiDialog(kDocStructureDialog)), parser_(parser), text_(text) {}

bool CDocStructureDlg::Create(HWND parent) { return CreateModeless(parent); }

bool CDocStructureDlg::Visible() const { return Window() && platform::IsWindowVisible(Window()); }

// The window is hidden, not destroyed, so the tree, the search strings and the position are still
// there when it is shown again.
void CDocStructureDlg::Hide() {
  if (Window()) static_cast<void>(platform::ShowWindow(Window(), platform::SW_HIDE));
}

bool CDocStructureDlg::OnInitDialog() {
  // The tree has to be attached to its control before Build or any Put call can reach it.
  tree_.Attach(HostedControl(kTree));
  static_cast<void>(tree_.Build(parser_, text_));
  tree_.PutLong(kBackColour, 0xFFFFFF);
  tree_.PutLong(kForeColour, 0);
  tree_.PutLong(4, 0xC0C0C0);
  tree_.PutLong(5, 0xC0C0C0);
  tree_.PutLong(6, -1);
  tree_.PutBool(15, false);
  const platform::ListViewColumn columns[] = {{kPlaceColumn, kPlaceColumnWidth}, {kReasonColumn, kReasonColumnWidth}};
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    static_cast<void>(SendItem(kErrorPane, platform::LVM_INSERTCOLUMNW, i, reinterpret_cast<platform::LPARAM>(&columns[i])));
  }
  // Comes after the columns, which the rows need, and after Build, from which the errors come.
  ShowErrors(LoadErrors());
  // nothing is read from the registry yet: on the first opening both stay off
  EnableSearch(Present(elements_[0]) && Present(contents_[0]));
  WindowRect rect;
  LoadSettings(rect);
  // A negative width or height from the registry puts the edges the wrong way round; swapping them
  // gives a usable rectangle.
  if (rect.right < rect.left) std::swap(rect.left, rect.right);
  if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
  // Without a width or a height there is nothing to restore, so the window keeps the size of its
  // template and is centred on its parent, or on the screen when it has none. In a parent 1000
  // wide starting at 200, a window 400 wide starts at 200 + 300 = 500.
  if (rect.Width() == 0 || rect.Height() == 0) {
    WindowRect around{0, 0, platform::GetSystemMetrics(platform::SM_CXSCREEN), platform::GetSystemMetrics(platform::SM_CYSCREEN)};
    if (const HWND parent = platform::GetParent(Window())) static_cast<void>(platform::GetWindowRect(parent, around));
    WindowRect own;
    static_cast<void>(platform::GetWindowRect(Window(), own));
    static_cast<void>(platform::MoveWindow(Window(), around.left + (around.Width() - own.Width()) / 2,
                                           around.top + (around.Height() - own.Height()) / 2, own.Width(), own.Height()));
  } else {
    static_cast<void>(platform::MoveWindow(Window(), rect.left, rect.top, rect.Width(), rect.Height()));
  }
  // Has to follow LoadSettings, which may change the flag. The check box and the tree must start
  // out equal, because a click later only flips the flag.
  SetCheck(kShowAttributes, showAttributes_);
  tree_.PutBool(kAttributesShown, showAttributes_);
  FocusItem(kTree);
  // False tells the dialog that the focus has been set already, here to the tree.
  return false;
}

// Rebuilds the tree and the errors for a new text in the existing window; the search strings and
// the window's place stay. A hidden window is shown again at the end.
void CDocStructureDlg::Reload(std::u16string_view text) {
  text_ = std::u16string(text);
  static_cast<void>(tree_.Build(parser_, text_));
  const bool any = LoadErrors();
  ShowErrors(any);
  // ShowErrors has just switched the error button off, and that button is the only way for the
  // user to close the pane, so an open one is closed here.
  if (!any && errorPaneShown_) ToggleErrorPane();
  EnableSearch(Present(elements_[0]) && Present(contents_[0]));
  FocusItem(kTree);
  if (Window()) static_cast<void>(platform::ShowWindow(Window(), platform::SW_SHOW));
}

void CDocStructureDlg::OnDocumentDeactivate() {
  // Has to be noted before Hide, after which Visible would answer false and the window would not
  // come back with its document.
  wasVisible_ = Visible();
  Hide();
}

void CDocStructureDlg::OnDocumentActivate() {
  // A window that was already hidden when the document lost its turn stays hidden.
  if (!wasVisible_ || !Window()) return;
  static_cast<void>(platform::ShowWindow(Window(), platform::SW_SHOW));
  FocusItem(kTree);
}

// Keeps a copy of the tree's errors for FillErrorPane, so it has to be called after each Build;
// the result says whether there are any.
bool CDocStructureDlg::LoadErrors() {
  errors_ = tree_.Errors();
  return !errors_.empty();
}

// A row per error: its tag path, then the text of its reason; the row's
// data is the error's node.
void CDocStructureDlg::FillErrorPane() {
  static_cast<void>(SendItem(kErrorPane, platform::LVM_DELETEALLITEMS, 0, 0));
  std::int32_t row = 0;
  for (const StructureErrorItem& e : errors_) {
    // The tab separates the two columns: the path goes under 位置, the reason under エラー内容.
    const std::u16string text = e.tagPath + u"\t" + std::u16string(SgmlErrorText(e.reason));
    const platform::LRESULT at =
        SendItem(kErrorPane, platform::LVM_INSERTITEMW, static_cast<platform::WPARAM>(row), reinterpret_cast<platform::LPARAM>(text.c_str()));
    // A row that could not be inserted does not count, so the next error takes its index and no
    // gap is left.
    if (at < 0) continue;
    // OnNotify reads this number back to select the node when the row is chosen.
    static_cast<void>(SendItem(kErrorPane, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(at), e.node));
    ++row;
  }
}

// Without errors the rows are left alone: the button is off, so the pane cannot be opened to show
// them.
void CDocStructureDlg::ShowErrors(bool any) {
  EnableItem(kErrorButton, any);
  if (any) FillErrorPane();
}

void CDocStructureDlg::EnableSearch(bool enable) {
  EnableItem(kSearchUp, enable);
  EnableItem(kSearchDown, enable);
}

void CDocStructureDlg::Search(bool upward) {
  // Strings and wildcard are handed over anew for each search, so a change in the settings needs
  // no other step to take effect. An absent entry is passed as an empty text.
  tree_.PutText(kSearchElement, elements_[0].value_or(u""));
  tree_.PutText(kSearchContent, contents_[0].value_or(u""));
  tree_.PutBool(kWildcard, wildcard_);
  if (upward ? tree_.SearchUp() : tree_.SearchDown()) return;
  // A failed search leaves its reason here: 1 to 10 are reported as lack of memory, 12 as an
  // unknown element, 13 and 14 as nothing found above or below. Other codes end without a message.
  const std::int32_t code = tree_.LastResult();
  std::u16string_view text;
  std::uint32_t icon = platform::MB_ICONASTERISK;
  if (code >= 1 && code <= 10) {
    text = SgmlUiString(kOutOfMemory);
    icon = platform::MB_ICONEXCLAMATION;
  } else if (code == 12) {
    text = kNoSuchElement;
  } else if (code == 13) {
    text = kNothingAbove;
  } else if (code == 14) {
    text = kNothingBelow;
  } else {
    return;
  }
  static_cast<void>(platform::MessageBox(Window(), text, u"", platform::MB_OK | icon));
}

void CDocStructureDlg::EditSearch() {
  CStructureSearchDlg dialog(elements_, contents_, wildcard_);
  if (dialog.DoModal(Window()) != platform::IDOK) return;
  elements_ = dialog.Elements();
  contents_ = dialog.Contents();
  // Brings the strings to the form SaveSettings stores, so the search now and after reopening uses
  // the same text. A character the code page cannot hold is replaced already here.
  for (auto& e : elements_) if (e) e = Ansi(*e);
  for (auto& c : contents_) if (c) c = Ansi(*c);
  wildcard_ = dialog.Wildcard();
  // either string is enough to search by
  EnableSearch(Present(elements_[0]) || Present(contents_[0]));
}

// The pane opens below what the window showed, 88 units high, and closes
// taking them off again.
void CDocStructureDlg::ToggleErrorPane() {
  WindowRect client;
  WindowRect frame;
  // A minimised window has no client area; placing the pane by it would give a negative width.
  if (!platform::GetClientRect(Window(), client) || client.Width() == 0 || client.Height() == 0) return;
  static_cast<void>(platform::GetWindowRect(Window(), frame));
  const std::int32_t pane = UnitsY(kPaneUnits);
  if (!errorPaneShown_) {
    // Set before the window is resized, because resizing runs LayOut and OnGetMinMaxInfo, and both
    // go by this flag.
    errorPaneShown_ = true;
    // The list is put at the bottom edge of the client area, just out of sight, and comes into
    // view when the window grows by the pane's height.
    static_cast<void>(platform::MoveWindow(Item(kErrorPane), UnitsX(8), client.bottom, client.Width() - 2 * UnitsX(8), UnitsY(kPaneListUnits)));
    static_cast<void>(platform::MoveWindow(Window(), frame.left, frame.top, frame.Width(), frame.Height() + pane));
    ShowItem(kErrorPane, true);
  } else {
    ShowItem(kErrorPane, false);
    static_cast<void>(platform::MoveWindow(Item(kErrorPane), UnitsX(8), UnitsY(8), UnitsX(8), UnitsY(8)));
    // Cleared before the window shrinks: otherwise the larger minimum height could hold the window
    // open, and LayOut would still keep room for the pane.
    errorPaneShown_ = false;
    static_cast<void>(platform::MoveWindow(Window(), frame.left, frame.top, frame.Width(), frame.Height() - pane));
  }
}

void CDocStructureDlg::OnSize(std::int32_t, std::int32_t) {
  // Sizes can arrive before the controls exist, and the flag keeps a size that arrives during
  // LayOut from starting another one.
  if (!layoutEnabled_ || !Item(kTree)) return;
  layoutEnabled_ = false;
  LayOut();
  layoutEnabled_ = true;
}

void CDocStructureDlg::OnGetMinMaxInfo(platform::MinMaxInfo& limits) {
  // The minimum grows with the pane, so an open pane cannot squeeze the tree and the buttons.
  WindowRect least{0, 0, kMinimumWidthUnits, errorPaneShown_ ? kMinimumPaneHeightUnits : kMinimumHeightUnits};
  platform::MapDialogRect(least);
  limits.minTrackSize = {least.right, least.bottom};
}

void CDocStructureDlg::LayOut() {
  WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return;
  const std::int32_t w = client.Width();
  // Everything except the pane is laid out above this line, so the tree and the error button keep
  // their places when the pane opens and the window grows by the same height.
  const std::int32_t bottom = client.Height() - (errorPaneShown_ ? UnitsY(kPaneUnits) : 0);
  const std::int32_t buttons[] = {kCloseButton, kHelpButton, kSearchSettings, kSearchUp, kSearchDown};
  const std::int32_t tops[] = {8, 28, 52, 72, 92};
  for (std::size_t i = 0; i < 5; ++i) {
    // The buttons follow the right edge: they start 56 units from it and are 48 wide, which leaves
    // a margin of 8.
    static_cast<void>(platform::MoveWindow(Item(buttons[i]), w - UnitsX(56), UnitsY(tops[i]), UnitsX(48), UnitsY(16)));
  }
  static_cast<void>(platform::MoveWindow(Item(kShowAttributes), w - UnitsX(57), UnitsY(116), UnitsX(49), UnitsY(10)));
  static_cast<void>(platform::MoveWindow(Item(kErrorButton), w - UnitsX(56), bottom - UnitsY(24), UnitsX(48), UnitsY(16)));
  // The tree takes the rest. It starts at 8 and ends 64 units from the right edge, 8 short of the
  // buttons; from top 24 it ends 8 above the bottom line. max keeps a very small window from
  // giving a negative size.
  static_cast<void>(platform::MoveWindow(Item(kTree), UnitsX(8), UnitsY(24), std::max(0, w - UnitsX(64) - UnitsX(8)),
                                         std::max(0, bottom - UnitsY(8) - UnitsY(24))));
  if (errorPaneShown_) {
    static_cast<void>(platform::MoveWindow(Item(kErrorPane), UnitsX(8), bottom, std::max(0, w - 2 * UnitsX(8)), UnitsY(kPaneListUnits)));
  }
}

void CDocStructureDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  if (code != platform::BN_CLICKED) return DialogWindow::OnCommand(id, code);
  switch (id) {
    case kHelpButton: return ShowModuleHelp(kStructureHelp);
    case kSearchSettings: return EditSearch();
    case kSearchUp: return Search(true);
    case kSearchDown: return Search(false);
    case kShowAttributes:
      // The flag is flipped without asking the check box, which works because OnInitDialog set
      // both from the same value.
      showAttributes_ = !showAttributes_;
      return tree_.PutBool(kAttributesShown, showAttributes_);
    case kErrorButton: return ToggleErrorPane();
    default: return DialogWindow::OnCommand(id, code);
  }
}

void CDocStructureDlg::OnNotify(const platform::NotifyHeader& header) {
  // Only a change to a real row of the error list counts; an item below zero names no row.
  if (header.id != kErrorPane || header.code != platform::LVN_ITEMCHANGED || header.item < 0) return;
  const platform::LRESULT node = SendItem(kErrorPane, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(header.item), 0);
  // LB_ERR means that the row has no data to give, so the tree's selection stays as it is.
  if (node != platform::LB_ERR) static_cast<void>(tree_.SelectNode(static_cast<std::int32_t>(node)));
}

void CDocStructureDlg::LoadSettings(WindowRect& rect) {
  platform::RegistryKey key;
  // Without the key nothing is touched: the flag and the histories keep their values, and the
  // caller's rectangle stays as it came.
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kTreeViewKey, key) != platform::ERROR_SUCCESS) return;
  std::uint32_t v = 0;
  // Only a stored 1 switches the attributes on; any other number switches them off.
  if (key.GetDword(kDisplayAttributes, v) == platform::ERROR_SUCCESS) showAttributes_ = v == 1;
  // The registry holds unsigned numbers. The cast brings back a negative position, as on a screen
  // left of the main one: -8 is stored as 0xFFFFFFF8 and read as -8.
  if (key.GetDword(kXpos, v) == platform::ERROR_SUCCESS) rect.left = static_cast<std::int32_t>(v);
  if (key.GetDword(kYpos, v) == platform::ERROR_SUCCESS) rect.top = static_cast<std::int32_t>(v);
  // The width is stored, not the right edge, so the left edge has to be read first: 100 and a
  // width of 400 give 500.
  if (key.GetDword(kWidth, v) == platform::ERROR_SUCCESS) rect.right = rect.left + static_cast<std::int32_t>(v);
  if (key.GetDword(kHeight, v) == platform::ERROR_SUCCESS) rect.bottom = rect.top + static_cast<std::int32_t>(v);
  for (std::size_t i = 0; i < kSearchHistory; ++i) {
    std::string text;
    // Cleared first, so an entry without a stored value ends up absent and does not keep an
    // earlier text.
    elements_[i].reset();
    contents_[i].reset();
    if (key.GetString(kSearchTagNames[i], text) == platform::ERROR_SUCCESS) elements_[i] = platform::Utf8ToUtf16(text);
    if (key.GetString(kSearchContentNames[i], text) == platform::ERROR_SUCCESS) contents_[i] = platform::Utf8ToUtf16(text);
  }
}

void CDocStructureDlg::SaveSettings() {
  WindowRect r;
  // The rectangle comes from the live window, so this has to run while the window still exists.
  if (!Window() || !platform::GetWindowRect(Window(), r)) return;
  platform::RegistryKey key;
  if (platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kTreeViewKey, key) != platform::ERROR_SUCCESS) return;
  static_cast<void>(key.SetDword(kDisplayAttributes, showAttributes_ ? 1 : 0));
  static_cast<void>(key.SetDword(kXpos, static_cast<std::uint32_t>(r.left)));
  static_cast<void>(key.SetDword(kYpos, static_cast<std::uint32_t>(r.top)));
  static_cast<void>(key.SetDword(kWidth, static_cast<std::uint32_t>(r.Width())));
  static_cast<void>(key.SetDword(kHeight, static_cast<std::uint32_t>(r.Height())));
  // an absent entry leaves the value the registry held
  for (std::size_t i = 0; i < kSearchHistory; ++i) {
    if (elements_[i]) static_cast<void>(key.SetString(kSearchTagNames[i], platform::Utf16ToUtf8(Ansi(*elements_[i]))));
    if (contents_[i]) static_cast<void>(key.SetString(kSearchContentNames[i], platform::Utf16ToUtf8(Ansi(*contents_[i]))));
  }
}

// The only place the settings are saved. The window can still be measured while it is being
// destroyed.
void CDocStructureDlg::OnDestroy() { SaveSettings(); }

}  // namespace mavo::sgml
