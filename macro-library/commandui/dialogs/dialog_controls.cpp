/*
 * Reads and writes members of host dialog controls by name, converting between the runtime's
 * values and C++ text and numbers. Reads that give text end in ControlValueText, so references and
 * empty values are handled in one place. The status of a by-name call is dropped: a read that
 * yields nothing leaves its value empty, which becomes an empty text or 0.
 */
#include "macro-library/commandui/dialogs/dialog_controls.h"

#include <string_view>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

std::u16string ControlValueText(const MacroValueRecord& value) {
  MacroValue view;
  view.CopyViewDeref(value);
  if (view.Type() == kMacroEmpty) return {};
  MacroStringRef text;
  view.ToString(text);
  return {text.GetText(), text.GetLength()};
}

// Searches for a part of the ProgID, so text around the class name does not matter. A control
// without a ProgID reads as empty and ends as kOther.
ValueBox ValueBoxKind(IUvraObject* box) {
  const std::u16string progId = GetText(box, u"ProgID");
  if (progId.find(u"EditValue") != std::u16string::npos) return ValueBox::kEditValue;
  if (progId.find(u"DropDownCombo") != std::u16string::npos) return ValueBox::kCombo;
  return ValueBox::kOther;
}

std::u16string GetText(IUvraObject* control, const char16_t* member) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(control, member, value));
  return ControlValueText(value);
}

double GetDouble(IUvraObject* control, const char16_t* member) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(control, member, value));
  return value.Type() == kMacroEmpty ? 0.0 : value.ToDouble();
}

void PutText(IUvraObject* control, const char16_t* member, const std::u16string& text) {
  static_cast<void>(PutPropertyByName(control, member, {MacroCallArg::Text(text.c_str())}));
}

void PutLong(IUvraObject* control, const char16_t* member, std::int32_t value) {
  static_cast<void>(PutPropertyByName(control, member, {MacroCallArg::Long(value)}));
}

void PutDouble(IUvraObject* control, const char16_t* member, double value) {
  static_cast<void>(PutPropertyByName(control, member, {MacroCallArg::Double(value)}));
}

double TextToDouble(const std::u16string& text) {
  MacroValue value;
  const MacroStringRef s(text.c_str());
  value.SetString(s);
  return value.ToDouble();
}

// Asks the engine's own Round rather than the C++ library, so the result agrees with a macro that
// rounds the same number.
double RoundByEngine(double x, std::int32_t n) {
  MacroValue answer;
  CallGlobalFunction(u"Round", &answer, {MacroCallArg::Double(x), MacroCallArg::Long(n)});
  return answer.ToDouble();
}

// A text serves as a key even when it looks like a number: "3" is passed on as text, the number 3
// as a Long. An empty value asks for entry 0. A list without Cells, or an entry that is not found,
// gives an empty caption.
std::u16string ListEntryCaption(IUvraObject* list, const MacroValueRecord& item) {
  MacroValue cells;
  static_cast<void>(GetPropertyByName(list, u"Cells", cells));
  MacroObjectRef cellsHolder;
  IUvraObject* c = TakeObject(cells, cellsHolder);
  if (!c) return {};
  MacroValue entry;
  const std::u16string key = MacroTypeOf(item.tag) == kMacroString ? ControlValueText(item) : std::u16string();
  if (!key.empty()) {
    static_cast<void>(CallMethodByName(c, u"Item", &entry, {MacroCallArg::Text(key.c_str())}));
  } else {
    MacroValue n;
    n.CopyViewDeref(item);
    static_cast<void>(CallMethodByName(c, u"Item", &entry, {MacroCallArg::Long(n.Type() == kMacroEmpty ? 0 : n.ToLong())}));
  }
  MacroObjectRef entryHolder;
  IUvraObject* e = TakeObject(entry, entryHolder);
  return e ? GetText(e, u"Caption") : std::u16string();
}

}  // namespace mavo::mavolib
