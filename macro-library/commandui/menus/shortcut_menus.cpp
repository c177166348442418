/*
 * Chooses, loads and pops up the host's shortcut menus. A request arrives as a value list holding
 * kind, x and y; the kind, sometimes with the state of the document or pane, gives a bar name, and
 * the bar of that name is taken from the host's MenuBars, after being copied in from the menu file
 * when the host lacks it. Two other sets of bars, the stationary menu and the parts menus, are
 * built item by item in code instead. The host's bar collection is the shared state, so a loaded
 * bar is found there by later requests. Raw object pointers are used while their MacroObjectRef
 * holders are in scope.
 */
#include "macro-library/commandui/menus/shortcut_menus.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/stationary.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_refresh.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/commandui/menus/shortcut_menu_tables.h"
#include "macro-library/commandui/menus/submenu_loading.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/shared_helpers.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/window/window_metrics.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kPopupBar = 2;
constexpr std::int32_t kMenuFileReadMode = 1;
constexpr std::int32_t kAddAfterCurrent = 1;
constexpr std::int32_t kHistoryWithoutDelete = 2;
// The two fixed commands plus the separator: a count of 3 after filling means that the file
// history added nothing.
constexpr std::int32_t kStationaryItems = 3;
constexpr double kNewMetricsVersion = 4.0;
constexpr std::int32_t kRowPadding = 4;
constexpr std::int32_t kTallMenuRow = 19;
constexpr char16_t kStationaryBar[] = u"StatOnLeftClick";
constexpr char16_t kCtrlGBar[] = u"CTRLG(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)";
constexpr char16_t kCtrlJBar[] = u"CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)";
constexpr char16_t kFileViewBar[] = u"PopupPartsFView";
constexpr char16_t kPartsMenuBar[] = u"PopupPartsMenu";

// Both holders belong to the caller and must outlive the use of the result; TrackKeyShortcutMenu
// also reads client offsets from the application holder afterwards.
IUvraObject* MenuBarsOf(MacroObjectRef& application, MacroObjectRef& holder) {
  application.Attach(GetApplicationObject(), false);
  return GetObjectProperty(application.Get(), u"MenuBars", holder);
}

bool BarExists(IUvraObject* bars, const std::u16string& name) {
  MacroValue there;
  static_cast<void>(CallMethodByName(bars, u"IsExisted", &there, {MacroCallArg::Text(name.c_str())}));
  return there.ToBool();
}

IUvraObject* BarNamed(IUvraObject* bars, const std::u16string& name, MacroObjectRef& holder) {
  MacroValue bar;
  CallDefaultMember(bars, bar, {MacroCallArg::Text(name.c_str())});
  return TakeObject(bar, holder);
}

IUvraObject* AddBar(IUvraObject* bars, const std::u16string& name, MacroObjectRef& holder) {
  MacroValue bar;
  static_cast<void>(CallMethodByName(bars, u"Add", &bar, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kPopupBar)}));
  return TakeObject(bar, holder);
}

// LoadPopupMenuBar returns nothing but adds the bar under this same name, so the lookup after it
// serves both the loaded and the already present case.
IUvraObject* EnsurePopupBar(IUvraObject* bars, const std::u16string& name, MacroObjectRef& holder) {
  if (!BarExists(bars, name)) LoadPopupMenuBar(name);
  return BarNamed(bars, name, holder);
}

std::int32_t ValueAt(IUvraObject* values, std::int32_t i) {
  MacroValue v;
  CallDefaultMember(values, v, {MacroCallArg::Long(i)});
  return v.ToLong();
}

// Either part is enough: a link with an empty Address but a filled SubAddress still counts.
bool HasHyperlink(IUvraObject* document) {
  MacroObjectRef present, link;
  IUvraObject* hyperlink = GetObjectProperty(GetObjectProperty(document, u"Present", present), u"HyperLink", link);
  if (!hyperlink) return false;
  return !GetTextProperty(hyperlink, u"Address").empty() || !GetTextProperty(hyperlink, u"SubAddress").empty();
}

// Looks only at the first selected frame. Its ProgID picks the table row, and its state picks the
// column within that row.
std::u16string ObjectBarName(IUvraObject* document) {
  MacroObjectRef selections, frameHolder;
  MacroValue first;
  static_cast<void>(CallMethodByName(GetObjectProperty(document, u"FrameSelections", selections), u"Item", &first,
                                     {MacroCallArg::Long(1)}));
  IUvraObject* frame = TakeObject(first, frameHolder);
  const std::u16string progId = GetTextProperty(frame, u"ProgID");
  // Starts on the last row, whose ProgID is null, so an unlisted class keeps the general names.
  // The loop tests for null before comparing because that row is also in the table.
  const ObjectShortcutRow* row = &kObjectShortcutBars.back();
  for (const ObjectShortcutRow& r : kObjectShortcutBars) {
    if (r.progId && progId == r.progId) {
      row = &r;
      break;
    }
  }
  // The clickable map is tested first, so a frame with both a map and a hyperlink gets the map's
  // menu. An OV.Chart.1 frame with no map but with a link gets ハイパーリンクグラフ枠上.
  if (GetLongProperty(frame, u"xovCLickableMap") != 0) return row->clickableMap;
  return HasHyperlink(document) ? row->hyperlink : row->plain;
}

std::u16string ZoomBarName() {
  MacroObjectRef pane;
  const std::int32_t type = GetLongProperty(TakeGlobalObject(u"Pane", pane), u"ScreenType");
  // Types 1 and 2 go to indexes 0 and 1; anything else, such as 0 or 3, goes to index 2, so the
  // index stays inside the table.
  return kZoomShortcutBars[type == 1 ? 0 : type == 2 ? 1 : 2];
}

// false when the tag type has no menu.
bool TagBarName(IUvraObject* document, std::u16string& name) {
  MacroObjectRef sgml;
  MacroValue type;
  static_cast<void>(CallMethodByName(GetObjectProperty(document, u"SGML", sgml), u"GetTagtype", &type));
  // On a match name is set; otherwise it is left as it was and the caller shows nothing. Type 10
  // gives エンティティ上, while type 4 matches no row.
  for (const TagShortcutRow& row : kTagShortcutBars) {
    if (row.tagType == type.ToLong()) {
      name = row.bar;
      return true;
    }
  }
  return false;
}

// Kinds 22 to 25 and 37 have their menu raised above the given point instead of opening at it.
bool IsStatusBarButtonKind(std::int32_t kind) { return (kind >= 22 && kind <= 25) || kind == 37; }

// The item is created with its caption and command first; Name and Message can only be put on the
// object that AddItem hands back.
void AddPartsItem(IUvraObject* menus, const char16_t* name, const char16_t* message, const char16_t* caption,
                  const char16_t* command) {
  MacroValue made;
  static_cast<void>(CallMethodByName(menus, u"AddItem", &made,
                                     {MacroCallArg::Text(caption), MacroCallArg::Text(command), MacroCallArg::Long(0),
                                      MacroCallArg::Long(kAddAfterCurrent)}));
  MacroObjectRef holder;
  IUvraObject* item = TakeObject(made, holder);
  static_cast<void>(PutPropertyByName(item, u"Name", {MacroCallArg::Text(name)}));
  static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(message)}));
}

void AddFileItems(IUvraObject* bar) {
  MacroObjectRef menus;
  IUvraObject* m = GetObjectProperty(bar, u"Menus", menus);
  AddPartsItem(m, u"Remove", u"選択されているファイルまたはディレクトリを削除します", u"削除", u"ABD");
  AddPartsItem(m, u"Rename", u"選択されているファイルまたはディレクトリ名を変更します", u"リネーム", u"ABE");
}

// The menu refresh stays off while the resident menu is built and tracked.
class GrayoutOffScope {
 public:
  // SetGrayoutOff returns the setting it replaces. Keeping it lets the destructor restore the
  // earlier state rather than force a fixed one, so nested scopes unwind correctly.
  GrayoutOffScope() : previous_(SetGrayoutOff(1)) {}
  ~GrayoutOffScope() { static_cast<void>(SetGrayoutOff(previous_)); }
  // A copy would restore the setting a second time, possibly too early.
  GrayoutOffScope(const GrayoutOffScope&) = delete;
  GrayoutOffScope& operator=(const GrayoutOffScope&) = delete;

 private:
  std::int32_t previous_;
};

void ShowShortcutMenuFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef values;
  ShowShortcutMenu(ArgumentObject(*args.GetArg(1), values));
}

void TrackPopupCtrlFunction(MacroArgList& args, MacroValue&) { TrackKeyShortcutMenu(args.GetArg(0)->ToLong()); }

}  // namespace

void ShowShortcutMenu(IUvraObject* values) {
  const std::int32_t kind = ValueAt(values, 1);
  const std::int32_t x = ValueAt(values, 2);
  std::int32_t y = ValueAt(values, 3);
  // Must come before the table lookup below, which indexes with kind - 1 and has 43 rows.
  if (kind < 1 || kind > kShortcutKindCount) return;
  MacroObjectRef documentHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  std::u16string name;
  // Kinds 18, 23 and 41 have null rows in the kind table, so they must be resolved here; building
  // a string from null is undefined.
  if (kind == kShortcutKindObject) {
    name = ObjectBarName(document);
  } else if (kind == kShortcutKindZoom) {
    name = ZoomBarName();
  } else if (kind == kShortcutKindTag) {
    if (!TagBarName(document, name)) return;
  } else {
    name = kShortcutKindBars[static_cast<std::size_t>(kind - 1)];
  }
  MacroObjectRef application, bars, barHolder, menus;
  IUvraObject* all = MenuBarsOf(application, bars);
  IUvraObject* bar = EnsurePopupBar(all, name, barHolder);
  IUvraObject* items = GetObjectProperty(bar, u"Menus", menus);
  // Done after the bar is ensured, because the shift is worked out from the bar's items.
  if (IsStatusBarButtonKind(kind)) PlacePopupAbove(bar, y);
  // No popup appears unless the check returns 1.
  if (IsAnyMenuItemEnabled(items) == 1) TrackPopupAt(bar, 2, x, y);
}

// The application and collection holders end with this call; the bar stays reachable through the
// caller's holder.
IUvraObject* EnsurePopupMenuBar(const std::u16string& name, MacroObjectRef& holder) {
  MacroObjectRef application, bars;
  return EnsurePopupBar(MenuBarsOf(application, bars), name, holder);
}

void TrackPopupAt(IUvraObject* bar, std::int32_t how, std::int32_t x, std::int32_t y) {
  static_cast<void>(CallMethodByName(bar, u"TrackPopup", nullptr,
                                     {MacroCallArg::Long(1), MacroCallArg::Long(how), MacroCallArg::Long(x),
                                      MacroCallArg::Long(y)}));
}

// Copies one bar from the menu file into the host: open the file, find the element, add an empty
// popup bar, read the element's content into it, then close the file.
void LoadPopupMenuBar(const std::u16string& name) {
  MacroObjectRef application, bars, projects, projectHolder, elements, elementHolder, barHolder, codeHolder;
  IUvraObject* all = MenuBarsOf(application, bars);
  MacroStringRef path;
  GetMenuFilePath(path);
  MacroValue project;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostProjects, projects), u"Open", &project,
                                     {MacroCallArg::String(path), MacroCallArg::Long(kMenuFileReadMode)}));
  IUvraObject* file = TakeObject(project, projectHolder);
  MacroValue element;
  // The file's element goes by the converted library name, while the host's bar below keeps the
  // name as given, which is what BarExists looks for.
  CallDefaultMember(GetObjectProperty(file, u"Elements", elements), element,
                    {MacroCallArg::Text(MenuNameToLibraryName(name).c_str())});
  IUvraObject* source = TakeObject(element, elementHolder);
  IUvraObject* bar = AddBar(all, name, barHolder);
  static_cast<void>(CallMethodByName(source, u"Free", nullptr));
  MacroValue code;
  static_cast<void>(CallMethodByName(source, u"Get", &code));
  static_cast<void>(CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(code, codeHolder))}));
  // The file is closed only after ReadFrom has taken the content obtained from its element.
  static_cast<void>(CallMethodByName(file, u"Close", nullptr));
}

// Moves y up by the menu's estimated height. With new metrics, a font height of -12 and 5 rows in
// the tallest column, a row is 12 + 4 = 16, so y = 700 becomes 700 - 80 - 6 = 614.
void PlacePopupAbove(IUvraObject* bar, std::int32_t& y) {
  const bool newMetrics = GetSystemVersionValue() >= kNewMetricsVersion;
  std::int32_t rowHeight = 0;
  if (newMetrics) {
    const platform::NonClientMenuMetrics metrics = platform::GetNonClientMenuMetrics();
    // The font height can be negative, hence the absolute value; zero falls back to the menu
    // height.
    rowHeight = metrics.menuFontHeight != 0 ? std::abs(metrics.menuFontHeight) : metrics.menuHeight;
    rowHeight += kRowPadding;
  } else {
    const std::int32_t menu = platform::GetSystemMetrics(platform::SM_CYMENU);
    // A menu height of 19 gives rows of 20, and 18 gives rows of 16.
    rowHeight = menu >= kTallMenuRow ? menu + 1 : menu - 2;
  }
  MacroObjectRef menus;
  IUvraObject* items = GetObjectProperty(bar, u"Menus", menus);
  const std::int32_t n = GetLongProperty(items, u"Count");
  std::int32_t rows = 0, column = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef item;
    MacroValue v;
    static_cast<void>(CallMethodByName(items, u"Item", &v, {MacroCallArg::Long(i)}));
    // An item with Break starts a new column and is counted in it, as the reset precedes the
    // increment. With 7 items and a break at the fifth, the columns hold 4 and 3, so rows is 4. An
    // empty bar leaves rows at 0.
    if (GetBoolProperty(TakeObject(v, item), u"Break")) column = 0;
    rows = std::max(rows, ++column);
  }
  y = y - rows * rowHeight - (newMetrics ? 6 : 2);
}

// Kind 1 takes the CTRLG bar and any other value the CTRLJ bar, which is the same host bar as
// shortcut kind 22. Unlike ShowShortcutMenu, it tracks without checking for enabled items.
void TrackKeyShortcutMenu(std::int32_t kind) {
  const std::u16string name = kind == 1 ? kCtrlGBar : kCtrlJBar;
  MacroObjectRef application, bars, barHolder, window;
  IUvraObject* all = MenuBarsOf(application, bars);
  IUvraObject* bar = EnsurePopupBar(all, name, barHolder);
  IUvraObject* w = TakeGlobalObject(kHostWindow, window);
  // Each term is clamped by itself, before the sum: Left -4 with ClientLeft 10 gives 10, not 6.
  const auto atLeastZero = [](std::int32_t v) { return std::max(v, 0); };
  const std::int32_t x =
      atLeastZero(GetLongProperty(w, u"Left")) + atLeastZero(GetLongProperty(application.Get(), u"ClientLeft"));
  const std::int32_t y =
      atLeastZero(GetLongProperty(w, u"Top")) + atLeastZero(GetLongProperty(application.Get(), u"ClientTop"));
  TrackPopupAt(bar, 3, x, y);
}

void TrackStationaryMenu(std::int32_t x, std::int32_t y) {
  MacroObjectRef application, bars;
  IUvraObject* all = MenuBarsOf(application, bars);
  // The bar is rebuilt on each call so that its history items are current; the old one is deleted
  // before a bar of the same name is added.
  if (BarExists(all, kStationaryBar)) {
    MacroObjectRef old;
    static_cast<void>(CallMethodByName(BarNamed(all, kStationaryBar, old), u"Delete", nullptr));
  }
  GrayoutOffScope off;
  MacroObjectRef barHolder, menusHolder, separatorHolder;
  IUvraObject* bar = AddBar(all, kStationaryBar, barHolder);
  IUvraObject* menus = GetObjectProperty(bar, u"Menus", menusHolder);
  for (const auto& [caption, command] : {std::pair{u"新規作成(&N)", u"AAA"}, std::pair{u"開く(&O)...", u"AAB"}}) {
    static_cast<void>(CallMethodByName(menus, u"AddItem", nullptr,
                                       {MacroCallArg::Text(caption), MacroCallArg::Text(command), MacroCallArg::Long(0),
                                        MacroCallArg::Long(kAddAfterCurrent)}));
  }
  MacroValue separator;
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", &separator, {MacroCallArg::Long(kAddAfterCurrent)}));
  FillFileHistoryItems(menus, kHistoryWithoutDelete);
  // With no history items the separator would be the last entry, so it is removed. This precedes
  // the placement below, which then counts 2 rows instead of 3.
  if (GetLongProperty(menus, u"Count") == kStationaryItems) {
    static_cast<void>(CallMethodByName(TakeObject(separator, separatorHolder), u"Delete", nullptr));
  }
  PlacePopupAbove(bar, y);
  TrackPopupAt(bar, 2, x, y);
}

// The two parts bars are built on first request and reused afterwards; any other name is only
// looked up. The result may be null.
IUvraObject* GetPartsPopupMenuBar(const std::u16string& name) {
  MacroObjectRef application, bars;
  IUvraObject* all = MenuBarsOf(application, bars);
  const bool fileView = name == kFileViewBar, partsMenu = name == kPartsMenuBar;
  if ((fileView || partsMenu) && !BarExists(all, name)) {
    MacroObjectRef barHolder, menus;
    IUvraObject* bar = AddBar(all, name, barHolder);
    AddFileItems(bar);
    if (partsMenu) {
      IUvraObject* m = GetObjectProperty(bar, u"Menus", menus);
      static_cast<void>(CallMethodByName(m, u"AddSeparator", nullptr, {MacroCallArg::Long(kAddAfterCurrent)}));
      AddPartsItem(m, u"ShowTree", u"フォルダツリーの表示、非表示を設定します", u"フォルダツリー表示", u"ABH");
    }
  }
  MacroObjectRef found;
  IUvraObject* bar = BarNamed(all, name, found);
  // The local holder gives up its reference on return, so one is added for the caller, who must
  // release it.
  if (bar) bar->AddRef();
  return bar;
}

void BindShortcutMenuFunctions() {
  static_cast<void>(BindLibraryFunction(u"SHOWSHORTCUTMENU", &ShowShortcutMenuFunction));
  static_cast<void>(BindLibraryFunction(u"TRACKPOPUPCTRL", &TrackPopupCtrlFunction));
  // The stationary menu is reached through this callback, not through a library function name like
  // the two above.
  SetStationaryMenuTracker(&TrackStationaryMenu);
}

}  // namespace mavo::mavolib
