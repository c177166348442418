#pragma once
// activateChart(chart) for the scripts of the chart tests about something
// else than the activation: the chart becomes the one edited in place as the
// library's activation keeps it without its frame being brought up. nil lets
// go of the active chart, also of one a real activation left held, so that
// nothing of a case's control is held past it.

#include <lauxlib.h>
#include <lua.h>

#include "host/script/lua_binding.h"
#include "host/tests/library_symbols.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::host::testing {

inline void ActivateChartIn(LoadedLibrary& library, platform::IUnknown* chart) {
  if (!chart) {
    void (*release)() = nullptr;
    if (library.Find(release, "_ZN4mavo7mavolib18ReleaseActiveChartEv")) release();
  }
  void (*activate)(platform::IUnknown*) = nullptr;
  if (library.Find(activate, "_ZN4mavo7mavolib22SetActiveChartForTestsEPNS_8platform8IUnknownE")) activate(chart);
}

inline int ActivateChartFromLua(lua_State* L) {
  platform::MacroValueRecord chart{platform::kTagEmpty, 0, {}};
  if (!lua_isnil(L, 1) &&
      (platform::Failed(ToMacroValue(L, 1, chart, false)) || platform::MacroTypeOf(chart.tag) != platform::kMacroObject)) {
    return luaL_error(L, "activateChart wants a chart");
  }
  LoadedLibrary library;
  if (library.Open()) ActivateChartIn(library, platform::MacroTypeOf(chart.tag) == platform::kMacroObject ? chart.payload.object : nullptr);
  library.Close();
  platform::MacroResetValue(chart);
  return 0;
}

}  // namespace mavo::host::testing
