/*
 * Wraps the host's menu-bar calls by member name, so that the menu code can find, add and write
 * bars without handling raw results. The lookups put the object into the caller's holder and
 * return a borrowed pointer that is good while the holder keeps it. Host errors pass through,
 * except in WriteBarIntoArea, which turns them into a file result code.
 */
#include "macro-library/commandui/menus/menu_bar_access.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

bool MenuBarIsThere(IUvraObject* bars, const std::u16string& name) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(bars, u"IsExisted", &answer, {MacroCallArg::Text(name.c_str())}));
  // An empty answer counts as "not there" and is tested before the conversion to a truth value.
  return answer.Type() != platform::kMacroEmpty && answer.ToBool();
}

IUvraObject* MenuBarNamed(IUvraObject* bars, const std::u16string& name, MacroObjectRef& holder) {
  MacroValue got;
  static_cast<void>(CallMethodByName(bars, u"Item", &got, {MacroCallArg::Text(name.c_str())}));
  // The holder is emptied only after the host call succeeded, so when "Item" raises it still has
  // its earlier object. On success, a pointer obtained earlier through the same holder is no
  // longer kept alive by it.
  holder.Release();
  return TakeObject(got, holder);
}

IUvraObject* AddMenuBarOfKind(IUvraObject* bars, const std::u16string& name, std::int32_t kind, MacroObjectRef& holder) {
  MacroValue made;
  static_cast<void>(CallMethodByName(bars, u"Add", &made, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(kind)}));
  holder.Release();
  return TakeObject(made, holder);
}

IUvraObject* MenuEntryAt(IUvraObject* menus, std::int32_t i, MacroObjectRef& holder) {
  MacroValue got;
  CallDefaultMember(menus, got, {MacroCallArg::Long(i)});
  holder.Release();
  return TakeObject(got, holder);
}

std::int32_t WriteBarIntoArea(IUvraObject* project, IUvraObject* bar, const std::u16string& name) {
  // One handler covers both finding the area and writing to it, so the code alone does not tell
  // which of the two failed.
  try {
    MacroValue area;
    static_cast<void>(CallMethodByName(project, u"GetArea", &area, {MacroCallArg::Text(name.c_str())}));
    MacroObjectRef areaHolder;
    static_cast<void>(CallMethodByName(bar, u"WriteTo", nullptr, {MacroCallArg::Object(TakeObject(area, areaHolder))}));
  } catch (const platform::MacroRuntimeError& e) {
    const std::int32_t code = MapRuntimeError(e);
    platform::MacroClearLastError();
    return code;
  }
  return kFileResultOk;
}

}  // namespace mavo::mavolib
