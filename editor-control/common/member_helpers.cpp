/*
 * Moves values between macro arguments or results and plain C++ forms: text, serialised bytes,
 * indexes and object references. The functions keep no state; the argument helpers read a value
 * the caller still holds, and the result helpers fill one in place. ApplicationGet is the entry a
 * member table points to and leaves the work to SetApplicationResult, which asks the macro runtime
 * for its global on each call.
 */
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_value_form.h"
#include "platform/macro/uvra_object.h"

namespace mavo::ovmavo::panes {

using automation::MacroValue;

namespace {
constexpr std::u16string_view kApplicationGlobal = u"Application";
}

// Hands back a reference rather than a copy, so it must not be used after the argument list is
// gone.
const MacroValue& LastArg(const automation::MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

void SetText(MacroValue& result, const std::u16string& text) {
  automation::MacroStringRef s(text.c_str());
  result.SetString(s);
}

std::u16string ArgText(const MacroValue& value) {
  automation::MacroStringRef text;
  value.ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

// Works in two passes: a null buffer asks for the size, then the bytes are written. With a size of
// 12, out becomes 12 zero bytes and the second pass must answer 12 again. A negative size leaves
// out untouched.
bool SerialisedArg(const MacroValue& value, std::vector<std::uint8_t>& out) {
  const std::int64_t n = platform::SerialiseValue(nullptr, value, 0);
  if (n < 0) return false;
  out.assign(static_cast<std::size_t>(n), 0);
  return n == 0 || platform::SerialiseValue(out.data(), value, out.size()) == n;
}

void SetDeserialised(MacroValue& result, std::span<const std::uint8_t> bytes) {
  platform::MacroValueRecord read{};
  if (!platform::DeserialiseValue(read, bytes)) return;
  // Cleared only once the bytes have been read, so a failed read leaves the result as it came.
  result.Clear();
  // The record's owned string passes to the result.
  static_cast<platform::MacroValueRecord&>(result) = read;
}

std::int32_t IndexArg(const MacroValue& value) {
  switch (value.Type()) {
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong: return value.ToLong();
    default: return -1;
  }
}

void SetObjectResult(MacroValue& result, automation::CAutomationTarget& object) {
  // The result takes over the reference added here, so the caller's own stays with the caller.
  object.GetDispatch()->AddRef();
  result.SetObject(object.GetDispatch(), automation::kObjectHandOver);
}

void SetApplicationResult(MacroValue& result) {
  platform::MacroApplication& app = platform::MacroApp();
  if (!app.HasGlobal(kApplicationGlobal)) return;
  platform::IUnknown* global = nullptr;
  if (platform::Failed(app.GetGlobal(kApplicationGlobal, &global)) || !global) return;
  void* object = nullptr;
  const platform::HRESULT hr = global->QueryInterface(platform::IID_IUvraObject, &object);
  // QueryInterface gave a reference of its own, so the global can go before the answer is looked
  // at.
  global->Release();
  if (platform::Succeeded(hr) && object) {
    result.SetObject(static_cast<platform::IUvraObject*>(object), automation::kObjectHandOver);
  }
}

void ApplicationGet(void*, platform::MacroArgFrame&, platform::MacroValueRecord& result) {
  SetApplicationResult(static_cast<MacroValue&>(result));
}

}  // namespace mavo::ovmavo::panes
