/*
 * Turns references held in the shared chart cache into automation objects for the chart commands,
 * and keeps there the wait cursor that brackets long chart work. Each lookup fills a holder owned
 * by the caller, so the returned pointer is to be used only while that holder keeps it.
 */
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

platform::IUvraObject* QueryCachedChartObject(platform::IUnknown* held, automation::MacroObjectRef& holder) {
  holder.Release();
  if (!held) return nullptr;
  // The query takes a reference: ours, not the cache's.
  held->AddRef();
  holder.Attach(platform::QueryUvraObject(held), false);
  return holder.Get();
}

platform::IUvraObject* GetActiveChartObject(automation::MacroObjectRef& holder) {
  return QueryCachedChartObject(ChartCache().object, holder);
}

std::int32_t GetActiveChartType() {
  automation::MacroObjectRef holder;
  platform::IUvraObject* chart = GetActiveChartObject(holder);
  return chart ? GetLongProperty(chart, u"type") : 0;
}

void ShowChartWaitCursor(bool on) {
  platform::IUnknown*& held = ChartCache().waitCursor;
  // The old cursor goes first in both directions, so a repeated "on" replaces the held reference
  // instead of losing it.
  static_cast<void>(ReleaseInterfaceSlot(held));
  if (!on) {
    ShowGuidancePanel();
    return;
  }
  held = CreateWaitCursor();
  ShowBusyGuidance(kBusyGuidanceWait);
}

}  // namespace mavo::mavolib
