/*
 * Turns stored values and lengths into the forms that by-name calls, size boxes and recorded
 * statements take. DialogValue yields a usable reference even where nothing is stored, so its
 * result can go straight into ValueAsArg without a null check. The length helpers work through
 * text, and RoundedMillimetres reads that text back so that the number and its written form agree.
 */
#include "macro-library/formatcommands/value_args.h"

#include <cmath>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

// A text argument points into keep, so keep must stay alive and unchanged until the call has been
// made. Types not listed in the switch end up as text too.
MacroCallArg ValueAsArg(const MacroValueRecord& value, std::u16string& keep) {
  const MacroValue& v = static_cast<const MacroValue&>(value);
  switch (v.Type()) {
    case platform::kMacroEmpty: return MacroCallArg::Empty();
    case platform::kMacroBool: return MacroCallArg::Bool(v.ToBool());
    case platform::kMacroShort:
    case platform::kMacroLong: return MacroCallArg::Long(v.ToLong());
    case platform::kMacroDouble: return MacroCallArg::Double(v.ToDouble());
    default: break;
  }
  keep = ValueText(value);
  return MacroCallArg::Text(keep.c_str());
}

const MacroValueRecord& DialogValue(const MacroValueRecord& data, std::int32_t i) {
  const MacroValueRecord* v = DialogSetting(data, i);
  return v ? *v : MacroValue::SharedEmpty();
}

std::u16string RoundedPointsText(double points) {
  MacroValue rounded;
  CallGlobalFunction(u"Round", &rounded, {MacroCallArg::Double(points), MacroCallArg::Long(1)});
  // Split in whole tenths: 10.5 gives 105, so 10 and 5. For -0.5 the tenths are -5 and the whole
  // part is 0, which has no sign, so the minus is added by hand; -1.5 gets its minus from the
  // whole part -1.
  const long long tenths = std::llround(rounded.ToDouble() * 10.0);
  const long long whole = tenths / 10;
  const long long tenth = tenths % 10;
  const std::string text = (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
                           std::to_string(tenth < 0 ? -tenth : tenth);
  return std::u16string(text.begin(), text.end());
}

std::u16string MillimetreText(double millimetres) { return FormatUnitValue(0, millimetres, 0, 0); }

double RoundedMillimetres(double millimetres) {
  const std::u16string text = MillimetreText(millimetres);
  MacroValue v;
  v.SetString(automation::MacroStringRef(text.c_str()));
  return v.ToDouble();
}

std::u16string PointText(double millimetres) {
  constexpr std::int32_t kPointUnit = 2;
  // Converted from unit 0 to unit 2 first, then formatted in unit 2: 25.4 mm are 72 points.
  return FormatUnitValue(kPointUnit, ConvertUnitValue(0, millimetres, kPointUnit), kPointUnit, 0);
}

IUvraObject* InputStyleObject(MacroObjectRef& holder) {
  MacroObjectRef documentHolder, setupHolder;
  IUvraObject* setup = GetObjectProperty(TakeGlobalObject(kHostDocument, documentHolder), u"EditSetup", setupHolder);
  return GetObjectProperty(setup, u"InputStyle", holder);
}

}  // namespace mavo::mavolib
