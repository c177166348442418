// The control's macro recording: statements reported to the host as
// xovMacroRecord with their arguments in a runtime array.

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/macro/macro_runtime.h"

#include <string>

namespace mavo::ovmavo {
namespace {

// The kind selects which member of MacroCallArg is read: value for short and long, text for
// string, neither for empty.
constexpr std::int32_t kArgEmpty = 1;
constexpr std::int32_t kArgShort = 2;
constexpr std::int32_t kArgLong = 3;
constexpr std::int32_t kArgString = 8;

// The element of one argument; false for a kind a statement cannot carry. A
// string element views text, which the array copies when it stores it.
bool MakeElement(const MacroCallArg& arg, automation::MacroValue& element, automation::MacroStringRef& text) {
  switch (arg.kind) {
    // The element stays as the caller constructed it and still takes up its position in the array.
    case kArgEmpty: return true;
    // The cast keeps the low 16 bits, so 40000 is stored as -25536.
    case kArgShort: element.SetShort(static_cast<std::int16_t>(arg.value)); return true;
    case kArgLong: element.SetLong(arg.value); return true;
    case kArgString: {
      // SetFromText is given no length, so the copy supplies a terminated buffer.
      const std::u16string terminated(arg.text);
      text.SetFromText(terminated.c_str());
      element.SetString(text);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// A count of 0 accepts null values and reports the function with an empty array.
int CVantorControl::RecordMacroCall(std::int32_t function, std::uint32_t count, const std::int32_t* values) {
  if (!macroRecording_ || (count && !values)) return 0;
  automation::MacroValue array;
  array.MakeArray();
  // The array's first index is asked for, not assumed: with a lower bound of 1, three values go to
  // 1, 2 and 3.
  const std::int32_t lower = platform::MacroArrayLowerBound(array);
  for (std::uint32_t i = 0; i < count; ++i) {
    automation::MacroValue element;
    element.SetLong(values[i]);
    automation::MacroArray::SetByIndex(array, lower + static_cast<std::int32_t>(i), element);
  }
  FireMacroRecord(function, array);
  return 1;
}

int CVantorControl::RecordMacroCallTyped(std::int32_t function, std::uint32_t count, const MacroCallArg* args) {
  if (!macroRecording_ || (count && !args)) return 0;
  automation::MacroValue array;
  array.MakeArray();
  const std::int32_t lower = platform::MacroArrayLowerBound(array);
  for (std::uint32_t i = 0; i < count; ++i) {
    automation::MacroValue element;
    // Declared beside the element so that the text it views is still alive when SetByIndex copies
    // it.
    automation::MacroStringRef text;
    // Leaving before FireMacroRecord means one unsupported argument drops the whole statement, and
    // the host never sees a partial one.
    if (!MakeElement(args[i], element, text)) return 0;
    automation::MacroArray::SetByIndex(array, lower + static_cast<std::int32_t>(i), element);
  }
  FireMacroRecord(function, array);
  return 1;
}

// Unlike RecordMacroCallTyped, each argument names its own position, relative to the lower bound.
// With a bound of 1, arguments with index 2 and 0 land at 3 and 1, whatever their order in args.
int CVantorControl::RecordMacroCallIndexed(std::int32_t function, std::uint32_t count, const MacroCallArg* args) {
  if (!macroRecording_ || (count && !args)) return 0;
  automation::MacroValue array;
  array.MakeArray();
  const std::int32_t lower = platform::MacroArrayLowerBound(array);
  for (std::uint32_t i = 0; i < count; ++i) {
    automation::MacroValue element;
    automation::MacroStringRef text;
    if (!MakeElement(args[i], element, text)) return 0;
    automation::MacroArray::SetByIndex(array, lower + args[i].index, element);
  }
  FireMacroRecord(function, array);
  return 1;
}

}  // namespace mavo::ovmavo
