/*
 * Builds two extra menu bars by putting entries of the main bar into them. The in-place bar is
 * deleted and made anew on every call, while the graph bar is built once, from an element of the
 * system project, and then left alone. Both copy entries through AddMainItem, which tolerates a
 * missing one. Each is bound as a macro function, and the in-place builder is also handed to the
 * host event services.
 */
#include "macro-library/commandui/menus/inplace_menus.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_bar_access.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kInPlaceMenu[] = u"InplClientMenu";
constexpr char16_t kGraphMenu[] = u"グラフメニュー";
// These go to AddMenuObject and AddSeparator as the place of the new entry relative to the
// collection's "Current" one.
constexpr std::int32_t kAfterCurrent = 1;
constexpr std::int32_t kBeforeCurrent = 2;

// The main bar's item of that name put into menus; a missing one is left out.
void AddMainItem(IUvraObject* mainMenus, IUvraObject* menus, const char16_t* name, std::int32_t mode) {
  // Looking up an absent name raises, and so may the insertion; both end here with the host's last
  // error cleared, so the caller goes on with its next entry.
  try {
    MacroValue item;
    CallDefaultMember(mainMenus, item, {MacroCallArg::Text(name)});
    MacroObjectRef holder;
    static_cast<void>(CallMethodByName(menus, u"AddMenuObject", nullptr,
                                       {MacroCallArg::Object(TakeObject(item, holder)), MacroCallArg::Long(mode)}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void MakeInPlaceMenuFunction(MacroArgList&, MacroValue&) { MakeInPlaceMenu(); }
void MakeGraphMenuFunction(MacroArgList&, MacroValue&) { MakeGraphMenu(); }

}  // namespace

void MakeInPlaceMenu() {
  MacroObjectRef barsHolder, mainHolder, oldHolder, newHolder, menusHolder, mainMenusHolder;
  IUvraObject* bars = GetApplicationMenuBars(barsHolder);
  IUvraObject* main = MenuBarNamed(bars, kMainMenuHostName, mainHolder);
  // A bar left from an earlier call is removed first, so the new one starts empty and entries do
  // not pile up. The check comes first because MenuBarNamed raises when there is no such bar.
  if (MenuBarIsThere(bars, kInPlaceMenu)) {
    static_cast<void>(CallMethodByName(MenuBarNamed(bars, kInPlaceMenu, oldHolder), u"Delete", nullptr));
  }
  IUvraObject* menus = GetMenus(AddMenuBarOfKind(bars, kInPlaceMenu, 3, newHolder), menusHolder);
  IUvraObject* mainMenus = GetMenus(main, mainMenusHolder);
  AddMainItem(mainMenus, menus, u"File", kAfterCurrent);
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAfterCurrent)}));
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAfterCurrent)}));
  AddMainItem(mainMenus, menus, u"Window", kAfterCurrent);
}

void MakeGraphMenu() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  // Without an application object there is no host to build in, and the call ends quietly.
  if (!application.Get()) return;
  MacroObjectRef barsHolder, mainHolder;
  IUvraObject* bars = GetApplicationMenuBars(barsHolder);
  IUvraObject* main = MenuBarNamed(bars, kMainMenuHostName, mainHolder);
  MacroValue none;
  // The main bar's sub-menus that load on demand are brought in before its entries are taken. This
  // precedes the check below, so it happens even when the graph bar already exists.
  static_cast<void>(LoadDemandSubMenus(main, none, 1));
  if (MenuBarIsThere(bars, kGraphMenu)) return;
  MacroObjectRef projects;
  // This stands before AddMenuBarOfKind so that a missing Projects object leaves no half-made bar,
  // which the check above would take for a finished one on the next call.
  if (!TakeGlobalObject(kHostProjects, projects)) return;
  MacroObjectRef elements, elementHolder, codeHolder, barHolder, menusHolder, mainMenusHolder;
  MacroValue element, code;
  // The system project's element has the same name as the bar: its Get yields the object that
  // ReadFrom fills the new bar with, and Free is called only after that reading.
  CallDefaultMember(GetSystemProjectElements(elements), element, {MacroCallArg::Text(kGraphMenu)});
  IUvraObject* e = TakeObject(element, elementHolder);
  static_cast<void>(CallMethodByName(e, u"Get", &code));
  IUvraObject* bar = AddMenuBarOfKind(bars, kGraphMenu, 1, barHolder);
  static_cast<void>(CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(code, codeHolder))}));
  static_cast<void>(CallMethodByName(e, u"Free", nullptr));
  IUvraObject* menus = GetMenus(bar, menusHolder);
  IUvraObject* mainMenus = GetMenus(main, mainMenusHolder);
  // File goes in front of Edit, so Edit is made current first and the insertion uses mode 2.
  static_cast<void>(PutPropertyByName(menus, u"Current", {MacroCallArg::Text(u"Edit")}));
  AddMainItem(mainMenus, menus, u"File", kBeforeCurrent);
  // Count is read after File went in, so the current entry becomes the last one. With four entries
  // from the element plus File, Count is 5 and Window is placed after entry 5.
  PutLong(menus, u"Current", GetLongProperty(menus, u"Count"));
  AddMainItem(mainMenus, menus, u"Window", kAfterCurrent);
  AddMainItem(mainMenus, menus, u"Help", kAfterCurrent);
}

void BindInPlaceMenus() {
  static_cast<void>(BindLibraryFunction(u"MAKEINPLMENU", &MakeInPlaceMenuFunction));
  static_cast<void>(BindLibraryFunction(u"MAKEGRAPHMENU", &MakeGraphMenuFunction));
  HostEventServices().addInPlaceClientMenu = &MakeInPlaceMenu;
}

}  // namespace mavo::mavolib
