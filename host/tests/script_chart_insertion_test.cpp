// Charts put into a document the user's way: the editor's object-making mode
// with the frame drawn by the mouse and its event, the insertion commands
// with their dialog, designation and messages, the active chart and the
// chart formats handed to macros, and an embedded chart opened by its frame.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_activation_helper.h"
#include "host/tests/script_designation_fixture.h"
#include "platform/chart/chart_server.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

// made: the events the control fired since the last look, each with its
// object's ProgID; the library's delegate runs after. draw(n): a frame drawn
// by the mouse from the caret to n characters on. project(): the chart
// project file put into the program folder the settings name.
constexpr char kChartPrelude[] = R"LUA(
local delegate = ONWINDOWSDELEGATE
local events = {}
local function watch(w, name, n, args)
  if name == 'xovOLEObjectMakeOnSuccess' then
    events[#events + 1] = name .. ':' .. tostring(args[1] and args[1].ProgID)
    -- In place the chart would be the active one by now.
    if ACTIVATE then activateChart(args[1].Object) end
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
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) +
                   std::string(testing::kPageSetupArguments) + testing::kDesignationPrelude + kChartPrelude + body +
                   "\nactivateChart(nil)\n",
               "charts", [](lua_State* L) { lua_register(L, "activateChart", &testing::ActivateChartFromLua); });
  }

 private:
  void Fresh() {
    testing::ActivateChartIn(library_, nullptr);
    void (*reset)() = nullptr;
    if (library_.Find(reset, "_ZN4mavo7mavolib27ResetChartInsertionForTestsEv")) {
      reset();
    } else {
      ADD_FAILURE() << "the library lacks the insertion's reset";
    }
  }
};

// A class no server answers starts no mode; the chart's class enters mode
// 3, and the frame the mouse draws holds a new chart: the control tells its
// host with the frame's object, the mode ends, and the chart is saved and
// comes back with the document.
TEST_F(ScriptChartInsertion, TheDrawnFrameOfTheObjectMakingModeHoldsANewChartAndIsTold) {
  const std::string out = RunChart(R"LUA(
doc.Edit:Insert(string.rep('グラフの元になる文字列。', 2500))
at(1, 3)
local s = doc.FrameSetup
s:EnterOLEObjectMake('No.Such.Class')
out('refused', hex(Window.LastError), s.xovFrameMakeMode, doc.OLEObjects.Count)
s:EnterOLEObjectMake('OV.Chart.1')
out('making', s.xovFrameMakeMode, doc.OLEObjects.Count, made())
draw(6)
out('drawn', doc.OLEObjects.Count, s.xovFrameMakeMode, made())
local o = doc.OLEObjects:Item(1)
out('made', doc.OLEObjects.Count, s.xovFrameMakeMode, made(), o and o.ProgID, o and o.Object ~= nil)
o.Object.TYPE = 6
out('saved', doc:SaveAs(FOLDER .. '/chart.omd'), doc:Load(FOLDER .. '/chart.omd'))
local again = doc.OLEObjects:Item(1)
out('loaded', doc.OLEObjects.Count, again.ProgID, again.Object.TYPE)
)LUA");
  EXPECT_EQ(out,
            "refused\t0x01011454\t0\t0\n"
            "making\t3\t0\t\n"
            "drawn\t1\t0\txovOLEObjectMakeOnSuccess:OV.Chart.1\n"
            "made\t1\t0\t\tOV.Chart.1\ttrue\n"
            "saved\t0\t0\n"
            "loaded\t1\tOV.Chart.1\t6\n");
}

}  // namespace
}  // namespace mavo::host
