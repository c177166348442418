#include "macro-library/commandui/function_key_bar.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kKeysObject[] = u"Keys";
constexpr std::int32_t kFiveKeys = 5;
constexpr std::int32_t kTenKeys = 10;
std::int32_t gFunctionKeyBarShown = 0;
std::int32_t gStatusRowHeight = 0;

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
void ShowFunctionKeyFunction(MacroArgList& args, MacroValue&) { ShowFunctionKeyBar(args.GetArg(0)->ToLong()); }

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
  MacroObjectRef bar;
  bar.Attach(GetGlobalObject(kHostStatusBar), false);
  const std::int32_t count = FunctionKeyCount();
  if (count == 0) {
    HideFunctionKeyBar();
    return;
  }
  ShowKeys(bar.Get(), false, count == kFiveKeys ? kTenKeys : kFiveKeys);
  if (refresh != 0) SetFunctionKeyCaptions(count);
  ShowKeys(bar.Get(), true, count);
  UseKeys(bar.Get(), count, count);
}

void SetFunctionKeyBarDisplay(std::int32_t flag) {
  MacroObjectRef application, bar, status;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* statusBar = GetObjectProperty(application.Get(), kHostStatusBar, bar);
  IUvraObject* mavoStatus = TakeGlobalObject(kHostMavoStatus, status);
  gFunctionKeyBarShown = flag;
  if (flag != 0) {
    static_cast<void>(PutPropertyByName(statusBar, u"Height", {MacroCallArg::Long(2 * gStatusRowHeight)}));
    ShowFunctionKeyBar(0);
  } else {
    static_cast<void>(PutPropertyByName(statusBar, u"Height", {MacroCallArg::Long(gStatusRowHeight)}));
    HideFunctionKeyBar();
  }
  static_cast<void>(CallMethodByName(mavoStatus, u"InformDisplayFunctionKey", nullptr, {MacroCallArg::Bool(flag != 0)}));
}

void SetFunctionKeyCaptions(std::int32_t count) {
  MacroObjectRef bar;
  IUvraObject* statusBar = TakeGlobalObject(kHostStatusBar, bar);
  for (std::int32_t key = 1; key <= count; ++key) {
    MacroValue captions;
    GetFunctionKeyCaptions(key, captions);
    std::u16string texts[4];
    for (std::int16_t i = 0; i < 4; ++i) {
      MacroValue element;
      static_cast<void>(GetArrayElement(captions, element, {MacroCallArg::Short(static_cast<std::int16_t>(i + 1))}));
      texts[i] = ValueText(element);
    }
    static_cast<void>(CallMethodByName(statusBar, u"SetFunctionKeyCaption", nullptr,
                                       {MacroCallArg::Text(texts[0].c_str()), MacroCallArg::Text(texts[1].c_str()),
                                        MacroCallArg::Text(texts[2].c_str()), MacroCallArg::Text(texts[3].c_str()),
                                        MacroCallArg::Short(static_cast<std::int16_t>(key)), MacroCallArg::Long(count)}));
  }
}

void GetFunctionKeyCaptions(std::int32_t key, MacroValueRecord& out) {
  MacroValue& captions = static_cast<MacroValue&>(out);
  captions.Reset();
  captions.MakeArray();
  MacroObjectRef keys;
  IUvraObject* table = TakeGlobalObject(kKeysObject, keys);
  const std::u16string number = u"{F" + platform::Utf8ToUtf16(std::to_string(key)) + u"}";
  constexpr const char16_t* kPrefixes[] = {u"", u"~", u"^", u"~^"};
  for (std::int16_t i = 0; i < 4; ++i) {
    const std::u16string name = kPrefixes[i] + number;
    MacroValue got;
    CallDefaultMember(table, got, {MacroCallArg::Text(name.c_str())});
    MacroObjectRef assignment;
    IUvraObject* k = TakeObject(got, assignment);
    std::u16string caption;
    if (k) {
      caption = GetTextProperty(k, u"Caption");
      if (caption.empty()) caption = u" ";
    }
    SetArrayElement(captions, MacroCallArg::Text(caption.c_str()), {MacroCallArg::Short(static_cast<std::int16_t>(i + 1))});
  }
}

std::int32_t StatusRowHeight() { return gStatusRowHeight; }
void SetStatusRowHeight(std::int32_t height) { gStatusRowHeight = height; }
std::int32_t GetBaseStatusBarHeight() { return gStatusRowHeight; }

std::int32_t FunctionKeyBarShown() { return gFunctionKeyBarShown; }

bool IsFunctionKeyBarVisible() {
  MacroObjectRef bar;
  bar.Attach(GetGlobalObject(kHostStatusBar), false);
  if (!bar.Get()) return false;
  return ControlVisible(bar.Get(), u"F1_5") || ControlVisible(bar.Get(), u"F1_10");
}

void BindFunctionKeyBarFunctions() {
  static_cast<void>(BindLibraryFunction(u"HIDEFUNCTIONKEY", &HideFunctionKeyFunction));
  static_cast<void>(BindLibraryFunction(u"SHOWFUNCTIONKEY", &ShowFunctionKeyFunction));
}

}  // namespace mavo::mavolib
