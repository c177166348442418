#pragma once
// Scripts of the chart dialogs that keep their choices in the chart settings
// record and apply them to a chart of the chart module: the module
// registered, the record and the cached type lists back at their start for
// each case, and applyStep(n) standing in for the chart wizard's driver
// (the step of the furthest page the user reached).

#include <lauxlib.h>
#include <lua.h>

#include <string>

#include "host/tests/library_symbols.h"
#include "host/tests/macro_script_fixture.h"
#include "platform/chart/chart_server.h"
#include "platform/com/module_loader.h"

namespace mavo::host::testing {

// show(v): nil '-', a table '{a,b,...}' (indexed elements, then keys in
// order as k=v), anything else its text.
inline constexpr char kChartSettingsHelpers[] =
    "local function show(v)\n"
    "  if v == nil then return '-' end\n"
    "  if type(v) ~= 'table' then return tostring(v) end\n"
    "  local t, keys = {}, {}\n"
    "  for i = 1, #v do t[#t + 1] = show(v[i]) end\n"
    "  for k in pairs(v) do if type(k) ~= 'number' then keys[#keys + 1] = k end end\n"
    "  table.sort(keys)\n"
    "  for _, k in ipairs(keys) do t[#t + 1] = k .. '=' .. show(v[k]) end\n"
    "  return '{' .. table.concat(t, ',') .. '}'\n"
    "end\n"
    "local function names(chart)\n"
    "  local t = {}\n"
    "  for i = 1, chart.SeriesCollection.Count do t[#t + 1] = chart.SeriesCollection(i).Name end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

class ChartSettingsTest : public MacroScriptTest {
 protected:
  void SetUp() override {
    MacroScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
    ASSERT_TRUE(library_.Open());
    ASSERT_TRUE(library_.Find(resetSettings_, "_ZN4mavo7mavolib26ResetChartSettingsForTestsEv"));
    ASSERT_TRUE(library_.Find(resetLists_, "_ZN4mavo7mavolib27ResetChartTypeListsForTestsEv"));
    ASSERT_TRUE(library_.Find(steps_[0], "_ZN4mavo7mavolib25ApplyGalleryDefaultFormatEv"));
    ASSERT_TRUE(library_.Find(steps_[1], "_ZN4mavo7mavolib18ApplyGalleryFormatEv"));
    ASSERT_TRUE(library_.Find(steps_[2], "_ZN4mavo7mavolib20ApplyUserChartFormatEv"));
    ASSERT_TRUE(library_.Find(steps_[3], "_ZN4mavo7mavolib21ApplyChartArrangementEv"));
    ASSERT_TRUE(library_.Find(steps_[4], "_ZN4mavo7mavolib18ApplyChartSettingsEv"));
    resetSettings_();
    resetLists_();
  }
  void TearDown() override {
    resetSettings_();
    resetLists_();
    library_.Close();
    MacroScriptTest::TearDown();
  }

  std::string RunCharts(const std::string& body) {
    current_ = this;
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + kChartSettingsHelpers + body,
               "chartsettings", [](lua_State* L) {
                 lua_register(L, "applyStep", [](lua_State* S) {
                   const lua_Integer n = luaL_checkinteger(S, 1);
                   if (n < 1 || n > 5) return 0;
                   // A step raises through the runtime as a C++ exception;
                   // the script sees it as a Lua error.
                   try {
                     current_->steps_[n - 1]();
                   } catch (const std::exception& e) {
                     return luaL_error(S, "step %d: %s", static_cast<int>(n), e.what());
                   }
                   return 0;
                 });
               });
  }

  static inline ChartSettingsTest* current_ = nullptr;
  LoadedLibrary library_;
  void (*resetSettings_)() = nullptr;
  void (*resetLists_)() = nullptr;
  void (*steps_[5])() = {};
};

}  // namespace mavo::host::testing
