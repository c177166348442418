#include "macro-library/charts/chart_access.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {
constexpr std::int32_t kBusyGuidanceWait = 1;
}  // namespace

platform::IUvraObject* GetActiveChartObject(automation::MacroObjectRef& holder) {
  holder.Release();
  platform::IUnknown* object = ChartCache().object;
  if (!object) return nullptr;
  // The cache keeps its own reference: the query takes one of ours.
  object->AddRef();
  holder.Attach(platform::QueryUvraObject(object), false);
  return holder.Get();
}

std::int32_t GetActiveChartType() {
  automation::MacroObjectRef holder;
  platform::IUvraObject* chart = GetActiveChartObject(holder);
  return chart ? GetLongProperty(chart, u"type") : 0;
}

void ShowChartWaitCursor(bool on) {
  platform::IUnknown*& held = ChartCache().waitCursor;
  static_cast<void>(ReleaseInterfaceSlot(held));
  if (!on) {
    ShowGuidancePanel();
    return;
  }
  held = CreateWaitCursor();
  ShowBusyGuidance(kBusyGuidanceWait);
}

}  // namespace mavo::mavolib
