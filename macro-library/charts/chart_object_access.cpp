/*
 * Binds the macro names through which charts are inserted, fetched and opened. The two insertion
 * functions differ only in the mode they pass on, and the later steps of an insertion run from the
 * slots bound along with the names. Functions that return an object write it into the macro's
 * result with a reference of its own, so the result does not hang on the local holder, and they
 * give Empty when there is no chart or no formats object.
 */
#include "macro-library/charts/chart_object_access.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_formats_object.h"
#include "macro-library/charts/chart_insertion.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// SELECTFRAMEQ's operation that opens the selected frame's object, and its
// designation of a frame.
constexpr std::int32_t kOpenFrameObject = 39;
constexpr std::int32_t kDesignateFrame = 3;

void InsertGraphFunction(MacroArgList&, MacroValue&) { BeginChartInsertion(kChartInsertPlain); }
void InsertGraphTalkFunction(MacroArgList&, MacroValue&) { BeginChartInsertion(kChartInsertWizard); }

void ChartFunction(MacroArgList&, MacroValue& result) {
  MacroObjectRef chart;
  result.Reset();
  if (GetActiveChartObject(chart)) {
    result.SetObject(chart.Get(), automation::kObjectAddRef);
  } else {
    result.SetEmptyTag();
  }
}

// The kind of key decides the lookup: the text "3" is sought as a name, the number 3 is passed as
// a number. With no argument, or more than one, the whole formats object is returned.
void GetChartFormatsFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef formats;
  IUvraObject* all = GetChartFormatsObject(formats);
  result.Reset();
  if (!all) return result.SetEmptyTag();
  if (args.GetCount() != 1) return result.SetObject(all, automation::kObjectAddRef);
  const MacroValue& key = *args.GetArg(0);
  MacroValue item;
  if (key.Type() == platform::kMacroString) {
    const std::u16string name = ValueText(key);
    CallDefaultMember(all, item, {MacroCallArg::Text(name.c_str())});
  } else {
    CallDefaultMember(all, item, {MacroCallArg::Long(key.ToLong())});
  }
  // A value that holds no object gives Nothing.
  MacroObjectRef chosen;
  result.SetObject(TakeObject(item, chosen), automation::kObjectAddRef);
}

void GraphEditFunction(MacroArgList&, MacroValue&) {
  MacroValue answer;
  // The answer is required by the call but dropped, so the macro learns nothing from GRAPHEDIT
  // about whether a frame was opened.
  CallLibraryFunction(u"SELECTFRAMEQ", answer,
                      {MacroCallArg::Long(kOpenFrameObject), MacroCallArg::Long(kDesignateFrame), MacroCallArg::Text(u"")});
}

}  // namespace

void BindChartObjectAccessFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"INSERTGRAPH", &InsertGraphFunction},   {u"INSERTGRAPHTALK", &InsertGraphTalkFunction},
      {u"CHART", &ChartFunction},               {u"GETCHARTFORMATS", &GetChartFormatsFunction},
      {u"GRAPHEDIT", &GraphEditFunction},
  };
  // The outcome of each binding is discarded, so a name that can't be bound does not keep the
  // later ones from being tried.
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
  BindChartInsertionServices();
}

}  // namespace mavo::mavolib
