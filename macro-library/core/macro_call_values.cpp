#include "macro-library/core/macro_call_values.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

std::u16string ValueText(const MacroValueRecord& value) {
  MacroStringRef text;
  static_cast<const MacroValue&>(value).ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

IUvraObject* GetObjectProperty(IUvraObject* object, const char16_t* name, MacroObjectRef& holder, MacroCallArgs args) {
  holder.Release();
  MacroValue value;
  if (!GetPropertyByName(object, name, value, args)) return nullptr;
  return TakeObject(value, holder);
}

bool GetBoolProperty(IUvraObject* object, const char16_t* name) {
  MacroValue value;
  return GetPropertyByName(object, name, value) && value.ToBool();
}

std::int32_t GetLongProperty(IUvraObject* object, const char16_t* name) {
  MacroValue value;
  return GetPropertyByName(object, name, value) ? value.ToLong() : 0;
}

std::u16string GetTextProperty(IUvraObject* object, const char16_t* name) {
  MacroValue value;
  return GetPropertyByName(object, name, value) ? ValueText(value) : std::u16string();
}

bool IsPropertyEmpty(IUvraObject* object, const char16_t* name) {
  MacroValue value;
  if (!GetPropertyByName(object, name, value)) return true;
  return value.Type() == platform::MacroTypeOf(platform::kTagEmpty);
}

bool CallGlobalBool(const char16_t* name, MacroCallArgs args) {
  MacroValue answer;
  CallGlobalFunction(name, &answer, args);
  return answer.ToBool();
}

std::int32_t CallGlobalLong(const char16_t* name, MacroCallArgs args) {
  MacroValue answer;
  CallGlobalFunction(name, &answer, args);
  return answer.ToLong();
}

IUvraObject* TakeGlobalObject(const char16_t* name, MacroObjectRef& holder) {
  holder.Release();
  IUvraObject* object = GetGlobalObject(name);
  if (object) holder.Attach(object, false);
  return object;
}

std::int32_t HostWindowCount() {
  MacroObjectRef windows;
  return GetLongProperty(TakeGlobalObject(u"Windows", windows), u"Count");
}

IUvraObject* ArgumentObject(const MacroValueRecord& argument, MacroObjectRef& holder) {
  return TakeObject(argument, holder);
}

bool IsErrorOfClass(const platform::MacroRuntimeError& error, std::u16string_view className) {
  return platform::UvraSameName(error.errorClass().name, className);
}

void RaiseInNamedClass(std::u16string_view className, platform::HRESULT code) {
  const platform::MacroErrorClass* c = platform::MacroErrorClassByName(className);
  if (!c) platform::MacroRaise(code);
  platform::MacroRaiseInClass(*c, code);
}

}  // namespace mavo::mavolib
