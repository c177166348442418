/*
 * Answers whether the current function mode counts as normal, and hands the clicks on the
 * ruled-line controls and the end of that mode to the keisen functions, keeping no state of its
 * own.
 */
#include "macro-library/editcommands/function_modes.h"

#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/editcommands/keisen/keisen_mode.h"
#include "macro-library/editcommands/keisen/keisen_modify.h"

namespace mavo::mavolib {

namespace {

constexpr std::int32_t kChartMode = 11;

}  // namespace

bool IsNormalFunctionMode() {
  const std::int32_t mode = GetFunctionMode();
  if (mode == 0 || mode == 1 || mode == 6 || mode == 16) return true;
  // Mode 11 depends on the cache: with no chart object held the answer is false, as it is for mode
  // 4.
  return mode == kChartMode && ChartCache().object != nullptr;
}

void EndRuledLineMode() { EndKeisenMode(); }
void ClickKei1Gadget() { NextKeisenOperation(); }
void ClickKei2Gadget() { ToggleKeisenExecMode(); }
void ClickKeiLcoGadget() { ToggleKeisenColumnOperation(); }
void ClickKei3Gadget() { ToggleKeisenLinePosition(); }
void ClickKei4Gadget() { ToggleKeisenColumnPosition(); }
void ClickKei5Gadget() { ToggleKeisenChangeRange(); }

}  // namespace mavo::mavolib
