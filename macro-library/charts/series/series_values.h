#pragma once
// What the series dialog's functions share: the cells of the dialog's tab
// data arrays as truth values, numbers and texts, the object test on a
// member's answer, the tab's controls by name, and the value codes of a
// chart type. A cell that is missing reads as empty.

#include <cstdint>
#include <string>
#include <vector>

#include "macro-library/core/call_helpers.h"

namespace mavo::automation {
class MacroObjectRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

// Element (i) or (i, j) of an array (followed through a reference) into out.
void CellAt(const MacroValueRecord& array, std::int32_t i, automation::MacroValue& out);
void CellAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j, automation::MacroValue& out);
// A cell as a truth value: 1 true, 0 false, any other number neither.
[[nodiscard]] std::int32_t TruthAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j);
[[nodiscard]] std::int32_t LongAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j);
[[nodiscard]] double DoubleAt(const MacroValueRecord& array, std::int32_t i, std::int32_t j);
[[nodiscard]] std::u16string CellText(const MacroValueRecord& array, std::int32_t i, std::int32_t j);

// Whether a value holds an object: mode 1 any object but Nothing, mode 2
// one that also reports itself valid.
[[nodiscard]] bool HoldsObject(const MacroValueRecord& value, std::int32_t mode);
// A member's answer (got with the arguments) when it is an object, into
// holder; null when it is none.
IUvraObject* MemberObject(IUvraObject* object, const char16_t* name, automation::MacroObjectRef& holder,
                          MacroCallArgs args = {});

// The control of the name among the dialog's Controls, into holder; null
// when the dialog has none of that name.
IUvraObject* NamedControl(IUvraObject* dialog, const char16_t* name, automation::MacroObjectRef& holder);
// Puts the member of the named control; a control the dialog lacks is passed over.
void PutNamedControl(IUvraObject* dialog, const char16_t* control, const char16_t* member, MacroCallArg value);
// The member of the named control as a truth value (false for a missing control).
[[nodiscard]] bool ControlIsTrue(IUvraObject* dialog, const char16_t* control, const char16_t* member);
// The controls of a tab: Controls of the tab's Control.
IUvraObject* TabDialog(IUvraObject* tab, automation::MacroObjectRef& holder);

// The value codes of a chart type's series: X and Y for the scatter types,
// the four stock values, X, Y and Z, or the one plain code.
[[nodiscard]] std::vector<std::int32_t> ValueCodesOfType(std::int32_t type);
// The series' Parent's Type: the type of the chart group it is drawn in.
[[nodiscard]] std::int32_t SeriesGroupType(IUvraObject* series);
// The global macro function "Char"(34, 2): the double quote.
[[nodiscard]] std::u16string DoubleQuoteText();

}  // namespace mavo::mavolib
