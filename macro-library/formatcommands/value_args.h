#pragma once
// What several formatting commands share of their values: a value a
// dialog stored handed on to a by-name call as it stands (its type kept:
// empty, truth value, integer, number, text; a text copied into the
// caller's keep for the time of the call), a size in points as it is shown
// and recorded, and the document's input style.

#include <string>

#include "macro-library/core/call_helpers.h"

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

// One point in millimetres, 25.4 / 72 as the double it is: limits are
// compared on the product, not on points.
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;

[[nodiscard]] MacroCallArg ValueAsArg(const MacroValueRecord& value, std::u16string& keep);

// The dialog's values (element 2 of its data), element i, or the shared
// empty value when either is missing.
[[nodiscard]] const MacroValueRecord& DialogValue(const MacroValueRecord& data, std::int32_t i);

// Points through the engine's "Round" to one decimal, written with one
// digit after the point ("12.0", "10.5").
[[nodiscard]] std::u16string RoundedPointsText(double points);

// A length in millimetres as recorded: "Round" to one decimal, written
// with one digit after the point, and that text read back as a number.
[[nodiscard]] std::u16string MillimetreText(double millimetres);
[[nodiscard]] double RoundedMillimetres(double millimetres);
// Millimetres in points, rounded and written as the size boxes show them.
[[nodiscard]] std::u16string PointText(double millimetres);

// The active document's input style (Document.EditSetup.InputStyle) into
// holder.
IUvraObject* InputStyleObject(automation::MacroObjectRef& holder);

}  // namespace mavo::mavolib
