#include "macro-library/charts/chart_delegate.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_keys_menus.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kChartProgId[] = u"OV.Chart.1";

bool Same(const std::u16string& a, const char16_t* b) { return automation::CompareTextViews(a, b, 0) == 0; }

// The event's value at position i (from 1), through the default member of
// the arguments' object.
std::int32_t EventValue(IUvraObject* values, std::int32_t i) {
  MacroValue v;
  CallDefaultMember(values, v, {MacroCallArg::Long(i)});
  return v.ToLong();
}

void DelegateFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef source;
  // A source that is no object raises nothing: it is handled as none.
  if (!TakeObject(*args.GetArg(0), source)) return;
  const std::u16string progId = GetTextProperty(source.Get(), u"ProgID");
  MacroStringRef eventText;
  args.GetArg(1)->ToString(eventText);
  const std::u16string event = eventText.string ? std::u16string(eventText.GetText()) : std::u16string();
  // The count (argument 3) is not read: the values say how many there are.
  MacroObjectRef valuesHolder;
  IUvraObject* values = TakeObject(*args.GetArg(3), valuesHolder);
  const auto at = [values](std::int32_t i) { return EventValue(values, i); };
  if (!Same(progId, kChartProgId)) {
    if (Same(event, u"KeyDown")) OnOleObjectKeyDown(source.Get(), at(1), at(2));
    return;
  }
  if (Same(event, u"KeyDown")) return OnChartKeyDown(at(1), at(2));
  if (Same(event, u"ShortcutMenuRequired")) return ShowChartShortcutMenu(at(1), at(2), at(3));
  if (Same(event, u"FigureMode")) return SetChartFigureMode(at(1));
  if (Same(event, u"Guidance")) return ShowChartPrompt(at(1));
  if (Same(event, u"OperationGuidance")) return ShowChartKeyHint(at(1));
}

}  // namespace

void BindChartDelegate() { static_cast<void>(BindLibraryFunction(u"G_DELEGATE", &DelegateFunction)); }

}  // namespace mavo::mavolib
