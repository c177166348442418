#include "macro-library/commandui/menus/menu_refresh.h"

#include <algorithm>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kItemCommand = 1;
constexpr std::int32_t kItemSubMenu = 2;
constexpr std::int32_t kItemKept = 3;
constexpr std::int32_t kByName = 1;
constexpr std::int32_t kById = 2;
constexpr std::int32_t kNameCode = 2;
constexpr std::int32_t kIdCode = 3;
constexpr std::int32_t kUndecided = 2;
constexpr std::int32_t kSystemMacroCommand = 649;
constexpr std::int32_t kNoVerbCommand = 342;
constexpr std::int32_t kFirstVerbCommand = 326;
constexpr std::int32_t kMostVerbs = 16;
constexpr std::int32_t kAfterCurrent = 2;
constexpr char16_t kObjectMenu[] = u"AMN";
constexpr char16_t kKeptCommand[] = u"ANE";

IUvraObject* Status(MacroObjectRef& holder) { return TakeGlobalObject(kHostMavoStatus, holder); }

std::int32_t Answer(IUvraObject* status, const char16_t* member, MacroCallArgs args) {
  MacroValue v;
  static_cast<void>(CallMethodByName(status, member, &v, args));
  return v.ToLong();
}

std::int32_t CountOf(IUvraObject* menus) { return GetLongProperty(menus, u"Count"); }

IUvraObject* ItemAt(IUvraObject* menus, std::int32_t i, MacroObjectRef& holder) {
  MacroValue v;
  static_cast<void>(CallMethodByName(menus, u"Item", &v, {MacroCallArg::Long(i)}));
  return TakeObject(v, holder);
}

void PutFlag(IUvraObject* item, const char16_t* name, std::int32_t value) {
  static_cast<void>(PutPropertyByName(item, name, {MacroCallArg::Bool(value != 0)}));
}

void PutText(IUvraObject* item, const char16_t* name, const MacroValueRecord& value) {
  if (platform::MacroTypeOf(value.tag) != platform::kMacroString) return;
  const std::u16string text = ValueText(value);
  static_cast<void>(PutPropertyByName(item, name, {MacroCallArg::Text(text.c_str())}));
}

// The item's grey-out status for the depth-first search.
std::int32_t SearchStatus(IUvraObject* status, IUvraObject* item) {
  const std::u16string command = GetTextProperty(item, u"Command");
  std::int32_t s = kUndecided;
  if (!command.empty()) {
    s = Answer(status, u"GetGrayoutStatus", {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kNameCode)});
  } else if (GetLongProperty(item, u"CommandType") == kById) {
    s = Answer(status, u"GetGrayoutStatus", {MacroCallArg::Long(kSystemMacroCommand), MacroCallArg::Long(kIdCode)});
  }
  return s == kUndecided ? (GetBoolProperty(item, u"Enabled") ? 1 : 0) : s;
}

std::int32_t SearchEnabled(IUvraObject* status, IUvraObject* menus) {
  const std::int32_t n = CountOf(menus);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef holder, subHolder;
    IUvraObject* item = ItemAt(menus, i, holder);
    const std::int32_t type = GetLongProperty(item, u"TYPE");
    if (type == kItemCommand && SearchStatus(status, item) == 1) return 1;
    if (type == kItemSubMenu && SearchEnabled(status, GetObjectProperty(item, u"Menus", subHolder)) == 1) return 1;
  }
  return 0;
}

void ObjectMenuOf(IUvraObject* item, const std::u16string& command) {
  if (command != kObjectMenu) return;
  MacroObjectRef menus;
  FillObjectVerbMenu(GetObjectProperty(item, u"Menus", menus));
}

// The verbs of the first selected frame into out; their number, at most 16.
std::int32_t SelectedVerbs(MacroValue& verbs) {
  MacroObjectRef document, selections, frame;
  IUvraObject* selected = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"FrameSelections", selections);
  MacroValue first;
  static_cast<void>(CallMethodByName(selected, u"Item", &first, {MacroCallArg::Long(1)}));
  static_cast<void>(GetPropertyByName(TakeObject(first, frame), u"Verbs", verbs));
  MacroValue copy, size;
  platform::MacroCopyValue(copy, verbs);
  CallGlobalFunction(u"Size", &size, {MacroCallArg::Array(&copy)});
  return std::min(size.ToLong(), kMostVerbs);
}

void AddNoVerbItem(IUvraObject* status, IUvraObject* menus) {
  MacroValue caption;
  static_cast<void>(CallMethodByName(status, u"GetMenuCaption", &caption,
                                     {MacroCallArg::Long(kNoVerbCommand), MacroCallArg::Long(kIdCode)}));
  AddMenuItem(menus, ValueText(caption), kNoVerbCommand);
}

void AddSeparatorAfter(IUvraObject* menus) {
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(kAfterCurrent)}));
}

void GrayoutMenusFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef menus;
  RefreshMenuItems(ArgumentObject(*args.GetArg(0), menus));
}

void GrayoutMenuFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef item;
  const std::int32_t enabled = RefreshMenuItem(ArgumentObject(*args.GetArg(0), item), ValueText(*args.GetArg(1)), 1);
  result.Reset();
  result.SetLong(enabled);
}

void MenuEnabledFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef menus;
  const std::int32_t any = IsAnyMenuItemEnabled(ArgumentObject(*args.GetArg(0), menus));
  result.Reset();
  result.SetBool(any);
}

void MenuSpecialFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef item;
  ObjectMenuOf(ArgumentObject(*args.GetArg(0), item), ValueText(*args.GetArg(1)));
}

void ModifyObjectMenuFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef menus;
  FillObjectVerbMenu(ArgumentObject(*args.GetArg(0), menus));
}

void AddPrevMenuItemFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef menus;
  AddMenuItem(ArgumentObject(*args.GetArg(0), menus), ValueText(*args.GetArg(1)), args.GetArg(2)->ToLong());
}

}  // namespace

std::int32_t RefreshMenuItem(IUvraObject* item, const std::u16string& command, std::int32_t beforeBreak) {
  MacroObjectRef holder;
  IUvraObject* status = Status(holder);
  const std::int32_t kind = GetLongProperty(item, u"CommandType");
  const std::u16string name = GetTextProperty(item, u"Name");
  const std::u16string caption = GetTextProperty(item, u"Caption");
  const bool flag = beforeBreak != 0;
  if (kind == kByName || kind == kById) {
    const std::u16string& asked = kind == kByName ? command : name;
    MacroValue renewed;
    static_cast<void>(CallMethodByName(status, u"RenewMenuCaption", &renewed,
                                       {MacroCallArg::Text(asked.c_str()), MacroCallArg::Long(kNameCode),
                                        MacroCallArg::Text(caption.c_str()), MacroCallArg::Long(kind),
                                        MacroCallArg::Bool(flag)}));
    PutText(item, u"Caption", renewed);
  }
  std::int32_t enabled = kUndecided;
  if (kind == kByName) {
    const std::u16string message = GetTextProperty(item, u"Message");
    MacroValue help;
    static_cast<void>(CallMethodByName(status, u"RenewHelpText", &help,
                                       {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kNameCode),
                                        MacroCallArg::Text(message.c_str())}));
    PutText(item, u"Message", help);
    const std::int32_t check =
        Answer(status, u"GetCheckStatus", {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kNameCode)});
    if (check != kUndecided && check != (GetBoolProperty(item, u"Checked") ? 1 : 0)) PutFlag(item, u"Checked", check);
    enabled = Answer(status, u"GetGrayoutStatus", {MacroCallArg::Text(command.c_str()), MacroCallArg::Long(kNameCode)});
  } else if (kind == kById) {
    enabled = Answer(status, u"GetGrayoutStatus", {MacroCallArg::Long(kSystemMacroCommand), MacroCallArg::Long(kIdCode)});
  }
  const std::int32_t own = GetBoolProperty(item, u"Enabled") ? 1 : 0;
  if (enabled == kUndecided) enabled = own;
  if (enabled != own) PutFlag(item, u"Enabled", enabled);
  return enabled;
}

void RefreshMenuItems(IUvraObject* menus) {
  if (GrayoutOff() != 0) return;
  try {
    std::int32_t beforeBreak = 1;
    const std::int32_t n = CountOf(menus);
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef holder, subHolder;
      IUvraObject* item = ItemAt(menus, i, holder);
      if (beforeBreak == 1 && GetBoolProperty(item, u"Break")) beforeBreak = 0;
      const std::int32_t type = GetLongProperty(item, u"TYPE");
      if (type == kItemCommand) {
        static_cast<void>(RefreshMenuItem(item, GetTextProperty(item, u"Command"), beforeBreak));
      } else if (type == kItemSubMenu && GetLongProperty(item, u"CommandType") == kByName) {
        const std::u16string command = GetTextProperty(item, u"Command");
        if (RefreshMenuItem(item, command, beforeBreak) != 0) ObjectMenuOf(item, command);
      } else if (type == kItemSubMenu) {
        const std::int32_t any = IsAnyMenuItemEnabled(GetObjectProperty(item, u"Menus", subHolder));
        if (any != (GetBoolProperty(item, u"Enabled") ? 1 : 0)) PutFlag(item, u"Enabled", any);
      }
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

std::int32_t IsAnyMenuItemEnabled(IUvraObject* menus) {
  try {
    MacroObjectRef holder;
    return SearchEnabled(Status(holder), menus);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

void FillObjectVerbMenu(IUvraObject* menus) {
  try {
    MacroObjectRef holder;
    IUvraObject* status = Status(holder);
    MacroValue verbs;
    const std::int32_t count = SelectedVerbs(verbs);
    if (count == 0) {
      for (std::int32_t i = 1; i <= CountOf(menus);) {
        MacroObjectRef item;
        IUvraObject* at = ItemAt(menus, i, item);
        if (GetTextProperty(at, u"Command") == kKeptCommand) {
          ++i;
        } else {
          static_cast<void>(CallMethodByName(at, u"Delete", nullptr));
        }
      }
      if (CountOf(menus) == 0) AddNoVerbItem(status, menus);
      return;
    }
    for (std::int32_t i = 1; i <= CountOf(menus);) {
      MacroObjectRef item;
      IUvraObject* at = ItemAt(menus, i, item);
      if (GetTextProperty(at, u"Command") == kKeptCommand || GetLongProperty(at, u"TYPE") == kItemKept) {
        ++i;
      } else {
        static_cast<void>(CallMethodByName(at, u"Delete", nullptr));
      }
    }
    const std::int32_t left = CountOf(menus);
    if (left == 0) {
      AddNoVerbItem(status, menus);
      AddSeparatorAfter(menus);
    } else if (left == 1) {
      AddSeparatorAfter(menus);
    }
    const std::int32_t base = platform::MacroArrayLowerBound(verbs);
    for (std::int32_t i = count; i >= 1; --i) {
      MacroValue verb;
      static_cast<void>(GetArrayElement(verbs, verb, {MacroCallArg::Long(base + i - 1)}));
      AddMenuItem(menus, ValueText(verb), kFirstVerbCommand - 1 + i);
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void AddMenuItem(IUvraObject* menus, const std::u16string& caption, std::int32_t identifier) {
  MacroObjectRef holder, itemHolder;
  IUvraObject* status = Status(holder);
  MacroValue name, made, help, context;
  static_cast<void>(CallMethodByName(status, u"GetName", &name,
                                     {MacroCallArg::Long(identifier), MacroCallArg::Long(kNameCode)}));
  const std::u16string command = ValueText(name);
  static_cast<void>(CallMethodByName(menus, u"AddItem", &made,
                                     {MacroCallArg::Text(caption.c_str()), MacroCallArg::Text(command.c_str()),
                                      MacroCallArg::Long(0), MacroCallArg::Long(kAfterCurrent)}));
  IUvraObject* item = TakeObject(made, itemHolder);
  static_cast<void>(CallMethodByName(status, u"GetHelpText", &help,
                                     {MacroCallArg::Long(identifier), MacroCallArg::Long(kIdCode)}));
  const std::u16string text = ValueText(help);
  static_cast<void>(PutPropertyByName(item, u"Message", {MacroCallArg::Text(text.c_str())}));
  const std::int32_t id = Answer(status, u"GetHelpContextID", {MacroCallArg::Long(identifier), MacroCallArg::Long(kIdCode)});
  static_cast<void>(PutPropertyByName(item, u"HelpContextID", {MacroCallArg::Long(id)}));
}

void BindMenuRefreshFunctions() {
  static_cast<void>(BindLibraryFunction(u"GRAYOUTMENUS", &GrayoutMenusFunction));
  static_cast<void>(BindLibraryFunction(u"GRAYOUTMENU", &GrayoutMenuFunction));
  static_cast<void>(BindLibraryFunction(u"GETMENUENABLED", &MenuEnabledFunction));
  static_cast<void>(BindLibraryFunction(u"MENUSPECIAL", &MenuSpecialFunction));
  static_cast<void>(BindLibraryFunction(u"ONMODIFYOBJECTMENU", &ModifyObjectMenuFunction));
  static_cast<void>(BindLibraryFunction(u"ADDPREVMENUITEM", &AddPrevMenuItemFunction));
}

}  // namespace mavo::mavolib
