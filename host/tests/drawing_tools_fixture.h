#pragma once
// Scripts that draw with the simple drawing tools and the chart drawing
// mode: the chart server's module registered, a drawing object made and
// registered with SETOVDRAW, tool bars holding the drawing tool box's
// buttons, and activateChart(chart), which makes a chart the one edited in
// place as its activation keeps it (nil for none). What the library keeps
// between cases (the drawing object, the held chart and figure, the kept
// execute values, the dialog records, the status bar) starts afresh.
//
// Lua helpers: d (the drawing object), draw(mode, n) (n figures drawn in
// that edit mode), pick(i, ...) (those figures selected), cap(name) (a
// status-bar control's caption while it is shown, '' otherwise),
// buttons(ids) (a tool bar with a button for each command id, or a
// control of the kind for {id, kind}),
// pressed() (the ids whose buttons are pressed), boxes() (the first
// lines of the message boxes and alerts shown since the last look), and
// START: FigureStartCheck2 answers it (true unless set false).

#include <lua.h>

#include <functional>
#include <string>

#include "host/tests/chart_activation_helper.h"
#include "host/tests/library_symbols.h"
#include "host/tests/toolbox_commands_fixture.h"
#include "platform/chart/chart_server.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host::testing {

inline constexpr char kDrawingToolHelpers[] =
    "local d = CreateObject('OV.Drawing.1')\n"
    "SETOVDRAW(d)\n"
    "START = true\n"
    "function FigureStartCheck2(flag) return START end\n"
    "local function draw(mode, n) d:EnterEditMode(mode) for _ = 1, n do d:AddFigure() end end\n"
    "local function pick(...) for _, i in ipairs({...}) do d.Figures(i).Selected = true end end\n"
    "local function cap(name)\n"
    "  local ok, text = pcall(function() local g = StatusBar.Controls(name) return g.Visible and g.Caption or '' end)\n"
    "  return ok and text or ''\n"
    "end\n"
    "local bar\n"
    "local function buttons(ids)\n"
    "  bar = ToolBars:DemandAdd('作図テスト', ToolBars:GetEnableIndex())\n"
    "  for _, id in ipairs(ids) do\n"
    "    local kind = 'BUTTON'\n"
    "    if type(id) == 'table' then id, kind = id[1], id[2] end\n"
    "    MavoStatus:DefineCommand(id, 'D' .. id)\n"
    "    bar.Controls:Add(kind, 'D' .. id, 24, 22)\n"
    "  end\n"
    "  err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()\n"
    "end\n"
    "local function pressed()\n"
    "  local t = {}\n"
    "  for i = 1, bar.Controls.Count do\n"
    "    local c = bar.Controls(i)\n"
    "    if tostring(c.Value) == '1' then t[#t + 1] = c.Name:sub(2) end\n"
    "  end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for text in journal():gmatch('Msg%a+%.Static1%.Caption=([^|]*)') do t[#t + 1] = text end\n"
    "  return table.concat(t, '/')\n"
    "end\n";

class DrawingToolsTest : public ToolBoxCommandsTest {
 protected:
  void SetUp() override {
    ToolBoxCommandsTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
    Clear();
  }
  void TearDown() override {
    Clear();
    ToolBoxCommandsTest::TearDown();
  }
  // Each run starts from what a fresh library keeps (a status bar not yet
  // built, no dialog records, nothing held).
  // more: further globals a case gives its script.
  std::string RunDrawing(const std::string& body, const std::function<void(lua_State*)>& more = nullptr) {
    Clear();
    return RunCommands(std::string(kDrawingToolHelpers) + body + "\nSETOVDRAW(nil)\nactivateChart(nil)\n",
                       [&more](lua_State* L) {
                         lua_register(L, "activateChart", &ActivateChartFromLua);
                         if (more) more(L);
                       });
  }

 private:
  static void Clear() {
    LoadedLibrary library;
    if (!library.Open()) return;
    for (const char* symbol : {"_ZN4mavo7mavolib28ReleaseDrawingSettingsObjectEv",
                               "_ZN4mavo7mavolib25ResetDrawingStateForTestsEv",
                               "_ZN4mavo7mavolib22ReleaseDialogDataCacheEv",
                               "_ZN4mavo7mavolib22ResetStatusBarForTestsEv"}) {
      void (*reset)() = nullptr;
      if (library.Find(reset, symbol)) reset();
    }
    ActivateChartIn(library, nullptr);
    library.Close();
  }
};

}  // namespace mavo::host::testing
