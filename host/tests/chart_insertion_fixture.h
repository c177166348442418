#pragma once
// Scripts of a chart's insertion as the user takes it: a real editor window
// with its designation (script_designation_fixture.h), the chart module
// registered, and the control's events heard before the library's delegate
// runs. The insertion's state, the chart settings record and the active
// chart start each case afresh.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_activation_helper.h"
#include "host/tests/script_designation_fixture.h"
#include "platform/chart/chart_server.h"

namespace mavo::host::testing {

// made: the events the control fired since the last look, each with its
// object's ProgID; the library's delegate runs after. draw(n): a frame drawn
// by the mouse from the caret to n characters on. project(): the chart
// project file put into the program folder the settings name.
inline constexpr char kChartPrelude[] = R"LUA(
local delegate = ONWINDOWSDELEGATE
local events = {}
local function watch(w, name, n, args)
  if name == 'xovOLEObjectMakeOnSuccess' then
    events[#events + 1] = name .. ':' .. tostring(args[1] and args[1].ProgID)
    -- In place the frame and its chart would be the active ones by now.
    if ACTIVATE then activateItem(args[1]) activateChart(args[1].Object) end
  end
  -- The library's own delegate, not this one, while it runs.
  ONWINDOWSDELEGATE = nil
  local r = delegate(w, name, n, args)
  ONWINDOWSDELEGATE = watch
  return r
end
ONWINDOWSDELEGATE = watch
Window:DelegateEvents()
function made() local s = table.concat(events, ',') events = {} return s end
function draw(n)
  Window:PressAtCaret(false)
  cur:Right(n)
  Window:PressAtCaret(true)
end
function project()
  Registry:OVRegSetString('\\COMMON\\Setup\\Folder', 'Mavowin8', FOLDER .. '/')
  local f = assert(io.open(FOLDER .. '/Ovchart.mpj', 'wb')) f:write('x') f:close()
end
local function hex(n) return string.format('0x%08X', n) end
function series(c)
  local t = {}
  for i = 1, c.SeriesCollection.Count do
    local s = c.SeriesCollection(i)
    t[#t + 1] = s.Name .. '=' .. table.concat(s.Values, ',')
  end
  return table.concat(t, ';')
end
function cats(c) return table.concat(c.Categories.Names, ',') end
)LUA";

class ScriptChartInsertion : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
    Fresh();
  }
  void TearDown() override {
    Fresh();
    DesignationScriptTest::TearDown();
  }
  std::string RunChart(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) +
                   std::string(kPageSetupArguments) + kDesignationPrelude + kChartPrelude + body +
                   "\nactivateChart(nil)\nactivateItem(nil)\n",
               "charts", [](lua_State* L) {
                 lua_register(L, "activateChart", &ActivateChartFromLua);
                 lua_register(L, "insertMode", &InsertMode);
                 lua_register(L, "activateItem", &ActivateItem);
               });
  }

 private:
  // The insertion mode the library keeps between the user's steps.
  static int InsertMode(lua_State* L) {
    LoadedLibrary library;
    std::int32_t (*mode)() = nullptr;
    lua_pushinteger(L, library.Open() && library.Find(mode, "_ZN4mavo7mavolib18GetChartInsertModeEv") ? mode() : -1);
    library.Close();
    return 1;
  }
  // activateItem(frame): the frame whose chart is active in place, as the
  // activation holds it (nil for none).
  static int ActivateItem(lua_State* L) {
    platform::MacroValueRecord item{platform::kTagEmpty, 0, {}};
    if (!lua_isnil(L, 1) &&
        (platform::Failed(ToMacroValue(L, 1, item, false)) || platform::MacroTypeOf(item.tag) != platform::kMacroObject)) {
      return luaL_error(L, "activateItem wants a frame's object");
    }
    LoadedLibrary library;
    if (library.Open()) HoldItemIn(library, platform::MacroTypeOf(item.tag) == platform::kMacroObject ? item.payload.object : nullptr);
    library.Close();
    platform::MacroResetValue(item);
    return 0;
  }
  static void HoldItemIn(LoadedLibrary& library, platform::IUnknown* item) {
    void (*hold)(platform::IUnknown*) = nullptr;
    if (library.Find(hold, "_ZN4mavo7mavolib26SetActiveChartItemForTestsEPNS_8platform8IUnknownE")) hold(item);
  }
  void Fresh() {
    ActivateChartIn(library_, nullptr);
    HoldItemIn(library_, nullptr);
    // The formats object is made afresh with this case's settings.
    void (*release)() = nullptr;
    if (library_.Find(release, "_ZN4mavo7mavolib23ReleaseChartObjectCacheEv")) release();
    CallLibraryResets(library_, {"_ZN4mavo7mavolib27ResetChartInsertionForTestsEv",
                                 "_ZN4mavo7mavolib26ResetChartSettingsForTestsEv"});
  }
};

}  // namespace mavo::host::testing
