#include "macro-library/editcommands/function_modes.h"

#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/range_units.h"

namespace mavo::mavolib {

namespace {

constexpr std::int32_t kChartMode = 11;

}  // namespace

bool IsNormalFunctionMode() {
  const std::int32_t mode = GetFunctionMode();
  if (mode == 0 || mode == 1 || mode == 6 || mode == 16) return true;
  return mode == kChartMode && ChartCache().object != nullptr;
}

void EndRuledLineMode() { RaiseShellServiceNotDone(); }
void ClickKei1Gadget() { RaiseShellServiceNotDone(); }
void ClickKei2Gadget() { RaiseShellServiceNotDone(); }
void ClickKeiLcoGadget() { RaiseShellServiceNotDone(); }
void ClickKei3Gadget() { RaiseShellServiceNotDone(); }
void ClickKei4Gadget() { RaiseShellServiceNotDone(); }
void ClickKei5Gadget() { RaiseShellServiceNotDone(); }

}  // namespace mavo::mavolib
