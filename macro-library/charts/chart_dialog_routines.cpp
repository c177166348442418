#include "macro-library/charts/chart_dialog_routines.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"

namespace mavo::mavolib {

namespace {
constexpr char16_t kFileDialog[] = u"FileS01";
}  // namespace

void OpenChartFileDialog(const platform::MacroValueRecord& value) {
  automation::MacroObjectRef holder;
  platform::IUvraObject* object = ArgumentObject(value, holder);
  automation::MacroValue ignored;
  CallLibraryFunction(u"MAVO_SETDIALOGOBJECT", ignored, {object ? MacroCallArg::Object(object) : MacroCallArg::Empty()});
  CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(kFileDialog), MacroCallArg::Empty()});
}

}  // namespace mavo::mavolib
