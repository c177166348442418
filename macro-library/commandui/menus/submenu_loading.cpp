#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/submenu_loading.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_startup.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/char_width.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHalfKanaFirst = 0xFF61;
constexpr char16_t kHalfKanaLast = 0xFF9F;
constexpr std::int32_t kModeFromSystem = 0;
constexpr std::int32_t kModeFromMenuFile = 1;

bool IsHalfKana(char16_t u) { return u >= kHalfKanaFirst && u <= kHalfKanaLast; }

IUvraObject* ObjectArg(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return ArgumentObject(ResolvedValue(*args.GetArg(i)), holder);
}

void OnMenuBarsLoadSubMenu(MacroArgList& args, MacroValue& result) {
  MacroObjectRef bar, item;
  const std::int32_t loaded = LoadSubMenuFromMenuFile(ObjectArg(args, 0, bar), ObjectArg(args, 1, item));
  result.Reset();
  result.SetBool(loaded != 0);
}

void MenuBarLoadSubMenuFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef bar;
  IUvraObject* b = ObjectArg(args, 0, bar);
  const bool done = MenuBarLoadSubMenus(b, args.GetArg(1)->ToLong());
  result.Reset();
  result.SetBool(done);
}

void MavoFileNewFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t made = CreateEditorWindow(args.GetArg(0)->ToLong(), nullptr);
  result.Reset();
  result.SetBool(made != 0);
}

void InitializeNewWindowFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef window;
  ApplyWindowSettings(ObjectArg(args, 0, window));
}

void DisplayInformationFunction(MacroArgList& args, MacroValue&) {
  ShowCharacterSummary(args.GetArg(0)->ToBool() ? 1 : 0, args.GetArg(1)->ToBool() ? 1 : 0,
                       args.GetArg(2)->ToBool() ? 1 : 0);
}

void HideInformationFunction(MacroArgList&, MacroValue&) { ClearMenuHelp(); }

}  // namespace

std::u16string MenuNameToLibraryName(const std::u16string& name) {
  const std::u16string base = name.substr(0, name.find(u'('));
  std::u16string out;
  for (std::size_t i = 0; i < base.size(); ++i) {
    const char16_t u = base[i];
    if (!IsHalfKana(u)) {
      out.push_back(u);
      continue;
    }
    char16_t alone[2] = {};
    static_cast<void>(platform::ConvertWidth(&base[i], 1, platform::kWidthToFull, alone));
    if (i + 1 < base.size()) {
      char16_t pair[2] = {};
      static_cast<void>(platform::ConvertWidth(&base[i], 2, platform::kWidthToFull, pair));
      // The mark combined when the pair widens to another character.
      if (pair[0] != alone[0]) {
        out.push_back(pair[0]);
        ++i;
        continue;
      }
    }
    out.push_back(alone[0]);
  }
  return out;
}

std::int32_t LoadSubMenuFromMenuFile(IUvraObject* bar, IUvraObject* item) {
  MacroObjectRef projects;
  MacroValue project;
  try {
    IUvraObject* all = TakeGlobalObject(kHostProjects, projects);
    const std::u16string element = MenuNameToLibraryName(GetTextProperty(bar, u"Name"));
    MacroStringRef path;
    GetMenuFilePath(path);
    MacroValue pathValue;
    pathValue.SetString(path);
    const std::u16string file = ValueText(pathValue);
    static_cast<void>(CallMethodByName(all, u"Open", &project, {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(1)}));
    MacroObjectRef elements, elementHolder, codeHolder;
    MacroValue found, code;
    CallDefaultMember(GetObjectProperty(HeldObject(project), u"Elements", elements), found,
                      {MacroCallArg::Text(element.c_str())});
    static_cast<void>(CallMethodByName(TakeObject(found, elementHolder), u"Get", &code));
    static_cast<void>(CallMethodByName(item, u"xovLoadSubMenu", nullptr, {MacroCallArg::Object(TakeObject(code, codeHolder))}));
    static_cast<void>(CallMethodByName(HeldObject(project), u"Close", nullptr));
    return 1;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    CloseHeldProject(project);
    return 0;
  }
}

bool MenuBarLoadSubMenus(IUvraObject* bar, std::int32_t mode) {
  if (mode != kModeFromSystem && mode != kModeFromMenuFile) return true;
  MacroValue none;
  return LoadDemandSubMenus(bar, none, mode) >= 0;
}

void BindSubMenuLoading() {
  static_cast<void>(BindLibraryFunction(u"ONMENUBARSLOADSUBMENU", &OnMenuBarsLoadSubMenu));
  static_cast<void>(BindLibraryFunction(u"MENUBARLOADSUBMENU", &MenuBarLoadSubMenuFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOFILENEW", &MavoFileNewFunction));
  static_cast<void>(BindLibraryFunction(u"INITIALIZENEWWINDOW", &InitializeNewWindowFunction));
  static_cast<void>(BindLibraryFunction(u"DISPLAYINFORMATION_STBAR", &DisplayInformationFunction));
  static_cast<void>(BindLibraryFunction(u"HIDEINFORMATION_STBAR", &HideInformationFunction));
}

}  // namespace mavo::mavolib
