/*
 * Calls a global macro with the argument false and reduces whatever value it answers to 1 or 0.
 */
#include "macro-library/charts/figure_start_check.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"

namespace mavo::mavolib {

std::int32_t FigureStartCheck2() {
  automation::MacroValue answer;
  CallGlobalFunction(u"FigureStartCheck2", &answer, {MacroCallArg::Bool(false)});
  return answer.ToBool() ? 1 : 0;
}

}  // namespace mavo::mavolib
