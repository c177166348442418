#include "macro-library/charts/chart_dialog_routines.h"

#include <vector>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using platform::IUvraObject;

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

namespace {

// The tab index of the control at position k of the collection; false when
// it has none.
bool TabIndexAt(IUvraObject* controls, std::int32_t k, automation::MacroObjectRef& control, std::int32_t& index) {
  automation::MacroValue item;
  if (!CallMethodByName(controls, u"Item", &item, {MacroCallArg::Long(k)})) return false;
  if (!TakeObject(item, control)) return false;
  automation::MacroValue tab;
  if (!GetPropertyByName(control.Get(), u"TabIndex", tab)) return false;
  index = tab.ToLong();
  return true;
}

}  // namespace

void MoveControlToFirstTab(IUvraObject* control) {
  try {
    automation::MacroObjectRef formHolder, controlsHolder;
    IUvraObject* form = GetObjectProperty(control, u"Parent", formHolder);
    if (!form) return;
    automation::MacroValue first;
    if (!GetPropertyByName(control, u"TabIndex", first)) return;
    const std::int32_t t = first.ToLong();
    IUvraObject* controls = GetObjectProperty(form, u"Controls", controlsHolder);
    if (!controls) return;
    const std::int32_t n = GetLongProperty(controls, u"Count");
    std::vector<std::int32_t> renumbered;
    for (std::int32_t k = 1; k <= n; ++k) {
      automation::MacroObjectRef each;
      std::int32_t i = 0;
      if (!TabIndexAt(controls, k, each, i)) return;
      renumbered.push_back(i == t ? 1 : i > t ? i - t + 1 : n + i - t + 1);
    }
    for (std::int32_t k = 1; k <= n; ++k) {
      automation::MacroObjectRef each;
      std::int32_t i = 0;
      if (!TabIndexAt(controls, k, each, i)) return;
      static_cast<void>(
          PutPropertyByName(each.Get(), u"TabIndex", {MacroCallArg::Long(renumbered[static_cast<std::size_t>(k - 1)])}));
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

}  // namespace mavo::mavolib
