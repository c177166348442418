#include "macro-library/commandui/function_key_bar.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kKeysObject[] = u"Keys";
constexpr std::int32_t kFiveKeys = 5;
constexpr std::int32_t kTenKeys = 10;
std::int32_t gFunctionKeyBarShown = 0;

std::int32_t KeysForMode(std::int32_t mode) {
  if (mode == 2 || (mode >= 500 && mode <= 599)) return kTenKeys;
  if (mode == 10 || mode == 901 || (mode >= 700 && mode <= 799)) return 0;
  return kFiveKeys;
}

void ShowKeys(platform::IUvraObject* bar, bool show, std::int32_t count) {
  static_cast<void>(
      CallMethodByName(bar, u"ShowFunctionKey", nullptr, {MacroCallArg::Bool(show), MacroCallArg::Long(count)}));
}

void UseKeys(platform::IUvraObject* bar, std::int32_t first, std::int32_t second) {
  static_cast<void>(
      CallMethodByName(bar, u"SetUseFunctionKey", nullptr, {MacroCallArg::Long(first), MacroCallArg::Long(second)}));
}

// A bar without the control, or one whose Controls raises for it, reads as
// not shown.
bool ControlVisible(platform::IUvraObject* bar, const char16_t* name) {
  try {
    MacroValue control;
    if (!GetPropertyByName(bar, u"Controls", control, {MacroCallArg::Text(name)})) return false;
    MacroObjectRef c;
    if (!TakeObject(control, c)) return false;
    MacroValue visible;
    return GetPropertyByName(c.Get(), u"Visible", visible) && visible.ToBool();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

void HideFunctionKeyFunction(MacroArgList&, MacroValue&) { HideFunctionKeyBar(); }

}  // namespace

std::int32_t FunctionKeyCount() {
  MacroObjectRef keys;
  keys.Attach(GetGlobalObject(kKeysObject), false);
  if (!keys.Get()) return 0;
  try {
    MacroValue mode;
    if (!GetPropertyByName(keys.Get(), u"Mode", mode)) return 0;
    return KeysForMode(mode.ToLong());
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return 0;
  }
}

void HideFunctionKeyBar() {
  MacroObjectRef bar;
  bar.Attach(GetGlobalObject(kHostStatusBar), false);
  if (!bar.Get()) return;
  try {
    ShowKeys(bar.Get(), false, kFiveKeys);
    ShowKeys(bar.Get(), false, kTenKeys);
    UseKeys(bar.Get(), 0, -1);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void ShowFunctionKeyBar(std::int32_t refresh) {
  if (refresh != 0) platform::MacroRaise(platform::E_NOTIMPL);
  MacroObjectRef bar;
  bar.Attach(GetGlobalObject(kHostStatusBar), false);
  const std::int32_t count = FunctionKeyCount();
  if (count == 0 || !bar.Get()) {
    HideFunctionKeyBar();
    return;
  }
  ShowKeys(bar.Get(), false, count == kFiveKeys ? kTenKeys : kFiveKeys);
  ShowKeys(bar.Get(), true, count);
  UseKeys(bar.Get(), count, count);
}

std::int32_t FunctionKeyBarShown() { return gFunctionKeyBarShown; }

bool IsFunctionKeyBarVisible() {
  MacroObjectRef bar;
  bar.Attach(GetGlobalObject(kHostStatusBar), false);
  if (!bar.Get()) return false;
  return ControlVisible(bar.Get(), u"F1_5") || ControlVisible(bar.Get(), u"F1_10");
}

void BindFunctionKeyBarFunctions() {
  static_cast<void>(BindLibraryFunction(u"HIDEFUNCTIONKEY", &HideFunctionKeyFunction));
}

}  // namespace mavo::mavolib
