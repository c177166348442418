// Charts put into a document the user's way: the editor's object-making mode
// with the frame drawn by the mouse and its event, the insertion commands
// with their dialog, designation and messages, the active chart and the
// chart formats handed to macros, and an embedded chart opened by its frame.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_insertion_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptChartInsertion;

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

// The active chart while it is edited and nothing after; the formats
// collection read from the user's shared-library folder, one of its formats
// by name or by the number the runtime makes of the argument, the
// collection itself for none or two arguments.
TEST_F(ScriptChartInsertion, TheActiveChartAndTheChartFormatsAreHandedOut) {
  const std::string out = RunChart(R"LUA(
Registry:OVRegSetString('\\COMMON\\Setup\\Folder', 'Ovlib32User', FOLDER)
local f = assert(io.open(FOLDER .. '/ovchart.fmt', 'wb'))
f:write('[棒の書式]\nTYPE=1\n[円の書式]\nTYPE=7\n[３Ｄの書式]\nTYPE=16\nDepthPercent=25\n') f:close()
local o = doc.OLEObjects:Add('グラフ', 'OV.Chart.1')
out(CHART())
activateChart(o.Object)
CHART().TYPE = 6
out(CHART().TYPE, o.Object.TYPE)
local all = GETCHARTFORMATS()
out(all.FullPath == FOLDER .. '/ovchart.fmt', all.Count, GETCHARTFORMATS(1, 2).Count)
out(GETCHARTFORMATS('円の書式').TYPE, GETCHARTFORMATS(2).Name, GETCHARTFORMATS(2.7).Name)
out(GETCHARTFORMATS('ない書式'), GETCHARTFORMATS('2'), GETCHARTFORMATS(9))
CHART():Gallery(GETCHARTFORMATS('３Ｄの書式'))
out(o.Object.TYPE, o.Object.DepthPercent)
activateChart(nil)
out(CHART())
)LUA");
  EXPECT_EQ(out,
            "nil\n"
            "6\t6\n"
            "true\t3\t3\n"
            "7\t円の書式\t３Ｄの書式\n"
            "nil\tnil\tnil\n"
            "16\t25\n"
            "nil\n");
}

// GRAPHEDIT works on the selected frame; a frame that holds no chart is
// refused by the frame designation's object check, and with nothing
// selected a frame is asked for with the designation's own prompt.
TEST_F(ScriptChartInsertion, AChartsFrameIsOpenedForEditing) {
  // The chart project is there: the opened chart is edited without a message.
  const std::string out = RunChart(R"LUA(
project()
local o = doc.OLEObjects:Add('グラフ', 'OV.Chart.1')
local box = doc.LayoutBoxes:Add('枠', 10, 10, 40, 20)
doc.FrameSelections:SelectID(box.FrameID); Screen:Answer(2)
GRAPHEDIT()
out(boxes(), doc.FrameSelections.Count)
doc.FrameSelections:Release()
doc.FrameSelections:SelectID(o.FrameID)
GRAPHEDIT()
out(boxes(), doc.FrameSelections.Count)
doc.FrameSelections:Release()
journal()
WorkPlace:QueueAnswer('Stop')
function Stop() ONSELECTFRAMEPOINT(0) end
GRAPHEDIT()
out(journal():find('枠を指定してください', 1, true) ~= nil, WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out, "実行できる枠がありません。\t1\n\t1\ntrue\t0\n");
}

// The insertion's first step: without the chart project a message and no
// dialog; a cancelled dialog leaves no insertion behind; with the creation
// dialog's no-source-data the frame making starts at once, without a
// designation.
TEST_F(ScriptChartInsertion, TheCommandChecksTheProjectAndOpensTheCreationDialog) {
  const std::string out = RunChart(R"LUA(
local opened = {}
local answer = 0
function OpenDialog(name, ...)
  local n = select('#', ...)
  local v = select(n, ...)
  opened[#opened + 1] = name .. ':' .. n .. ':' .. tostring(v and v[1])
  return answer
end
local s = doc.FrameSetup
INSERTGRAPH()
out(#opened, boxes(), insertMode(), s.xovFrameMakeMode)
project()
answer = 1
INSERTGRAPHTALK()
out(table.concat(opened, ','), insertMode(), s.xovFrameMakeMode)
opened = {}
answer = 0
SETDIALOGDATA({'G作成', {1}, {true}})
INSERTGRAPHTALK()
out(table.concat(opened, ','), insertMode(), s.xovFrameMakeMode, boxes())
)LUA");
  EXPECT_EQ(out,
            "0\tこの種類のオブジェクトは作成できません。\t0\t0\n"
            "G作成:6:2\t0\t0\n"
            "G作成:6:2\t2\t3\t\n");
}

// The settings a chart takes from its inserter answer by name, and an undo
// step of the chart gives them back as they were.
TEST_F(ScriptChartInsertion, TheChartKeepsItsInsertersSettings) {
  const std::string out = RunChart(R"LUA(
local c = CreateObject('OV.Chart.1')
local s = c.CharStyle
out(c.DisplayBlanksAs, c.DefaultColor, '[' .. s.KanjiFont .. ']', '[' .. s.AlphabetFont .. ']')
c:xovUndoStart()
c.DisplayBlanksAs = 3; c.DefaultColor = 12
s.KanjiFont = 'ＩＰＡ明朝'; s.AlphabetFont = 'DejaVu Serif'
c.pastedatainfo = {rowcol = 2, rowlabels = 1, collabels = 0}
local p = c.pastedatainfo
out(c.DisplayBlanksAs, c.DefaultColor, c.CharStyle.KanjiFont, c.CharStyle.AlphabetFont, p.rowcol, p.rowlabels, p.collabels)
out(err(function() c.pastedatainfo = 5 end))
c:xovUndo()
out(c.DisplayBlanksAs, c.DefaultColor, '[' .. c.CharStyle.KanjiFont .. ']', c.pastedatainfo.rowcol)
)LUA");
  EXPECT_EQ(out,
            "1\t0\t[]\t[]\n"
            "3\t12\tＩＰＡ明朝\tDejaVu Serif\t2\t1\t0\n"
            "80020005\n"
            "1\t0\t[]\t0\n");
}

struct SourceCase {
  const char* what;
  const char* ranges;  // ranges made before the command
  const char* expected;
};

class ScriptChartSource : public ScriptChartInsertion, public ::testing::WithParamInterface<SourceCase> {};

// The source range: one range of lines or one block is copied and frame making starts;
// two ranges, or one of another unit, are refused with their messages;
// either way the designation ends with key mode 1 (1001 under the key
// assignment of these cases).
TEST_P(ScriptChartSource, OneRangeOfLinesOrBlocksIsCopiedAndFrameMakingStarts) {
  const SourceCase& c = GetParam();
  const std::string out = RunChart(std::string(R"LUA(
function OpenDialog() return 0 end
project()
for i = 1, 40 do doc.Edit:Insert('売上' .. i .. '\t' .. (i * 10)) doc.Edit:InsertReturn() end
function range(row, n, unit)
  at(row, 1); doc.RangeMode = 1; doc.UnitRange = unit; doc:StartRange(); cur:Down(n); Ranges:Add(); doc.RangeMode = 0
end
)LUA") + c.ranges + R"LUA(
INSERTGRAPH()
out(boxes(), insertMode(), doc.FrameSetup.xovFrameMakeMode, Keys.Mode)
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ScriptChartSource,
    ::testing::Values(SourceCase{"one range of lines", "range(2, 3, 2)", "\t1\t3\t705"},
                      SourceCase{"one block",
                                 "at(2, 1); doc.RangeMode = 1; doc.UnitRange = 5; doc:StartRange(); cur:Down(3); "
                                 "cur:Right(4); Ranges:Add(); doc.RangeMode = 0",
                                 "\t1\t3\t705"},
                      SourceCase{"two ranges", "range(2, 3, 2); range(10, 2, 2)",
                                 "グラフの作成元データは一つの範囲で指定してください。\t0\t0\t1001"},
                      SourceCase{"a range of characters", "range(2, 3, 1)",
                                 "この範囲からはグラフを作成できません。\t0\t0\t1001"}));

}  // namespace
}  // namespace mavo::host
