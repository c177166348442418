// A chart made from a designated range the user's way: the command, its
// creation dialog and the range copied, the frame drawn, and the new chart
// filled with the range's data, the registered gallery and attributes; the
// made event on its own; the wizard's pages walked by next and back and
// finished with the routine of the furthest page.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/chart_insertion_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptChartInsertion;

// sales(after): a table of sales by month, a line of city names first,
// then the text after (rows 1 to 4 hold the table). range(row, n, unit):
// n lines down from the row's start designated in that unit; block(row, n,
// right): a block n lines down and right characters across. look(c): the
// gallery last applied, the kind, depth, blanks, colour and the two fonts.
constexpr char kMadeHelpers[] = R"LUA(
project()
function sales(after)
  doc.Edit:Insert('月\t東京\t大阪') doc.Edit:InsertReturn()
  for i = 1, 3 do doc.Edit:Insert(i .. '月\t' .. (i * 10) .. '\t' .. (i * 10 + 5)) doc.Edit:InsertReturn() end
  doc.Edit:Insert(after)
end
function range(row, n, unit)
  at(row, 1); doc.RangeMode = 1; doc.UnitRange = unit; doc:StartRange(); cur:Down(n); Ranges:Add(); doc.RangeMode = 0
end
function block(row, n, right)
  at(row, 1); doc.RangeMode = 1; doc.UnitRange = 5; doc:StartRange(); cur:Down(n); cur:Right(right); Ranges:Add()
  doc.RangeMode = 0
end
function look(c)
  local g = c:Gallery()
  return g[1] .. ',' .. g[2], c.TYPE, c.DepthPercent, c.DisplayBlanksAs, c.DefaultColor, c.CharStyle.KanjiFont,
    c.CharStyle.AlphabetFont
end
function formats(file)
  local f = assert(io.open(FOLDER .. '/' .. file, 'wb'))
  f:write('[棒の書式]\nTYPE=1\n[円の書式]\nTYPE=7\nDepthPercent=40\n') f:close()
end
)LUA";

class ScriptChartMade : public ScriptChartInsertion {
 protected:
  std::string RunMade(const std::string& body) { return RunChart(std::string(kMadeHelpers) + body); }
};

struct MadeCase {
  const char* what;
  const char* setup;      // the page, the registered records
  const char* designate;  // the range designated before the command
  const char* expected;   // data, look, and the data and kind read from the saved document
};

class ScriptChartMadePath : public ScriptChartMade, public ::testing::WithParamInterface<MadeCase> {};

// INSERTGRAPH with the creation dialog confirmed: the one designated range
// (lines or a block) is copied and frame making starts; the frame drawn
// holds the new chart, which takes the copied cells as its data (the
// table's names as series and categories), the registered gallery with the
// format of its icon, or the registered chart format by name from the
// registered formats file, and the registered attributes ("FontReference" 1:
// the alphabet font follows the Kanji font). The data comes back from the
// saved document.
TEST_P(ScriptChartMadePath, TheDesignatedRangeBecomesTheNewChartsDataWithTheRegisteredSettings) {
  const MadeCase& c = GetParam();
  const std::string out = RunMade(std::string("function OpenDialog() return 0 end\n") + c.setup +
                                  "\nsales(string.rep('売上の表の後の文章。', 3000))\n" + c.designate + R"LUA(
ACTIVATE = true
INSERTGRAPH()
out(boxes(), insertMode(), doc.FrameSetup.xovFrameMakeMode)
at(5, 3)
draw(6)
out(made(), insertMode(), doc.OLEObjects.Count, doc.FrameSetup.xovFrameMakeMode)
local chart = doc.OLEObjects:Item(1).Object
out(series(chart), cats(chart))
out(look(chart))
out(doc:SaveAs(FOLDER .. '/made.omd'), doc:Load(FOLDER .. '/made.omd'))
local again = doc.OLEObjects:Item(1).Object
out(series(again), cats(again), again.TYPE)
)LUA");
  EXPECT_EQ(out, "\t1\t3\nxovOLEObjectMakeOnSuccess:OV.Chart.1\t0\t1\t0\n" + std::string(c.expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ScriptChartMadePath,
    ::testing::Values(
        // Gallery 14 (pictures, drawn as bars) and its first icon: format 2.
        MadeCase{"lines, a gallery and the alphabet font following",
                 "CVL_SETREGCHARTDEFGALLERY('', {ChartFormat = '', Gallery = 14, Format = 1, FullPath = ''})\n"
                 "CVL_SETREGCHARTATR('', {DisplayBlanksAs = 2, DefaultColor = 7, FontReference = 1,"
                 " KanjiFont = 'ＩＰＡ明朝', AlphabetFont = 'Century'})",
                 "range(1, 3, 2)",
                 "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\n"
                 "14,2\t1\t100\t2\t7\tＩＰＡ明朝\tＩＰＡ明朝\n"
                 "0\t0\n"
                 "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t1\n"},
        // Gallery 4 (pie) plots by the other way first; its second icon is format 4.
        MadeCase{"lines, a pie gallery and the registered alphabet font",
                 "CVL_SETREGCHARTDEFGALLERY('', {ChartFormat = '', Gallery = 4, Format = 2, FullPath = ''})\n"
                 "CVL_SETREGCHARTATR('', {DisplayBlanksAs = 3, DefaultColor = 9, FontReference = 0,"
                 " KanjiFont = 'ＩＰＡ明朝', AlphabetFont = 'Century'})",
                 "range(1, 3, 2)",
                 "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\n"
                 "4,4\t7\t100\t3\t9\tＩＰＡ明朝\tCentury\n"
                 "0\t0\n"
                 "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\t7\n"},
        // A block of the three months without the names' line: series named by column.
        MadeCase{"a block, a chart format by name from the registered file",
                 "formats('mine.fmt')\n"
                 "CVL_SETREGCHARTDEFGALLERY('', {ChartFormat = '円の書式', Gallery = 3, Format = 1,"
                 " FullPath = FOLDER .. '/mine.fmt'})\n"
                 "CVL_SETREGCHARTATR('', {DisplayBlanksAs = 2, DefaultColor = 7, FontReference = 1,"
                 " KanjiFont = 'ＩＰＡ明朝', AlphabetFont = 'Century'})",
                 "block(2, 2, 8)",
                 "A=10,20,30;B=15,25,35\t1月,2月,3月\n"
                 "0,0\t7\t40\t1\t0\t\t\n"
                 "0\t0\n"
                 "A=10,20,30;B=15,25,35\t1月,2月,3月\t7\n"},
        // A vertical page of 30 columns: the rows are the page's columns.
        MadeCase{"lines on a vertical page of thirty columns",
                 "page(2, 30)\n"
                 "CVL_SETREGCHARTDEFGALLERY('', {ChartFormat = '', Gallery = 2, Format = 3, FullPath = ''})",
                 "range(1, 3, 2)",
                 "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\n"
                 "2,5\t3\t100\t1\t1\tＭＳ 明朝\tCentury\n"
                 "0\t0\n"
                 "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t3\n"}));

// The whole way with the chart brought up in place by the host itself: the
// frame drawn, the new chart comes up in place, chart editing starts with
// it, and the editor's report finds it active and fills it.
TEST_F(ScriptChartMade, TheNewChartComesUpInPlaceAndIsFilled) {
  const std::string out = RunMade(R"LUA(
function OpenDialog() return 0 end
CVL_SETREGCHARTDEFGALLERY('', {ChartFormat = '', Gallery = 14, Format = 1, FullPath = ''})
sales(string.rep('売上の表の後の文章。', 3000))
range(1, 3, 2)
INSERTGRAPH()
out(boxes(), insertMode(), doc.FrameSetup.xovFrameMakeMode)
at(5, 3)
draw(6)
local item = doc.OLEObjects:Item(1)
out(made(), insertMode(), doc.OLEObjects.ActiveItem ~= nil, CHART() ~= nil)
local chart = CHART()
out(series(chart), cats(chart), chart:Gallery()[1] .. ',' .. chart:Gallery()[2])
item:Deactivate(1)
out(CHART() == nil, series(item.Object))
)LUA");
  EXPECT_EQ(out,
            "\t1\t3\n"
            "xovOLEObjectMakeOnSuccess:OV.Chart.1\t0\ttrue\ttrue\n"
            "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\t14,2\n"
            "true\t東京=10,20,30;大阪=15,25,35\n");
}

struct EventCase {
  const char* what;
  const char* setup;  // before the frame is drawn
  const char* expected;
};

class ScriptChartMadeEvent : public ScriptChartMade, public ::testing::WithParamInterface<EventCase> {};

// The editor's report of a new object on its own, with no insertion
// command: the copied cells and the registered defaults go only into a
// chart already active in place (the system library's defaults here:
// gallery 1 with its first icon, the first format), the data only when the
// creation dialog's values do not say that there is none; no wizard opens.
TEST_P(ScriptChartMadeEvent, TheMadeEventFillsOnlyAnActiveNewChart) {
  const EventCase& c = GetParam();
  const std::string out = RunMade(std::string(R"LUA(
local opened = {}
function OpenDialog(name) opened[#opened + 1] = name return 0 end
sales(string.rep('売上の表の後の文章。', 3000))
range(1, 3, 2)
Ranges:Copy()
Ranges:Release(2)
)LUA") + c.setup + R"LUA(
doc.FrameSetup:EnterOLEObjectMake('OV.Chart.1')
at(5, 3)
draw(6)
local chart = doc.OLEObjects:Item(1).Object
out(made(), insertMode(), #opened)
out(series(chart), cats(chart))
out(look(chart))
)LUA");
  EXPECT_EQ(out, std::string("xovOLEObjectMakeOnSuccess:OV.Chart.1\t0\t0\n") + c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Events, ScriptChartMadeEvent,
    // Queue 99 holds chart editing off, so the drawn chart, up in place in the
    // editor, is not the library's active chart.
    ::testing::Values(EventCase{"a chart not active in place", "ACTIVATE = false\nMavoStatus:SetGrayoutQueue(99)",
                                "A=1,3,5;B=2,4,6\t1,2,3\n0,0\t1\t100\t1\t0\t\t\n"},
                      EventCase{"the active chart", "ACTIVATE = true",
                                "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\n1,1\t1\t100\t1\t1\tＭＳ 明朝\tCentury\n"},
                      EventCase{"the active chart made without source data",
                                "ACTIVATE = true\nSETDIALOGDATA({'G作成', {1}, {true}})",
                                "A=1,3,5;B=2,4,6\t1,2,3\n1,1\t1\t100\t1\t1\tＭＳ 明朝\tCentury\n"}));

// The creation dialog's no-source-data on the whole way: no range is asked
// for or copied (the clipboard keeps what was copied before), the frame is
// drawn at once, and the new chart keeps its own data with the registered
// gallery and attributes.
TEST_F(ScriptChartMade, WithoutSourceDataNothingIsDesignatedCopiedOrPasted) {
  const std::string out = RunMade(R"LUA(
function OpenDialog() return 0 end
sales(string.rep('売上の表の後の文章。', 3000))
range(2, 2, 2)
Ranges:Copy()
Ranges:Release(2)
range(1, 3, 2)
SETDIALOGDATA({'G作成', {1}, {true}})
ACTIVATE = true
INSERTGRAPH()
out(boxes(), insertMode(), doc.FrameSetup.xovFrameMakeMode, Ranges.Count)
at(5, 3)
draw(6)
local chart = doc.OLEObjects:Item(1).Object
out(made(), insertMode(), series(chart), cats(chart))
local other = doc.OLEObjects:Add('グラフ', 'OV.Chart.1').Object
out(other:Paste(), series(other), cats(other))
)LUA");
  EXPECT_EQ(out,
            "\t1\t3\t1\n"
            "xovOLEObjectMakeOnSuccess:OV.Chart.1\t0\tA=1,3,5;B=2,4,6\t1,2,3\n"
            "true\tA=10,20,30;B=15,25,35\t1月,2月,3月\n");
}

// pages(): the wizard's pages opened, each with the direction of the move
// that led there (nil before the first). Each page is answered by the next
// entry of PLAN: {end code, chosen gallery}; its values are those a page of
// the chart project leaves in the settings record (the chart from element
// (3, 3), format icon 2, user format 2, the data laid out by rows with one
// line of names each way, no legend, a title). The first page also changes
// the registered blanks setting, so that the attributes applied after the
// wizard show.
constexpr char kWizardHelpers[] = R"LUA(
PLAN = {}
local opened = {}
function OpenDialog(name, options, ...)
  if name == 'G作成' then return 0 end
  local n = select('#', ...)
  local v = select(n, ...)
  local step = table.remove(PLAN, 1) or {2, 1}
  opened[#opened + 1] = name .. ':' .. tostring(v[3][5])
  UNDO_SEEN = doc.UndoCount
  if #opened == 1 then CVL_SETREGCHARTATR('DisplayBlanksAs', 3) end
  MW_SETCHARTOBJ(v[3][3])
  MW_SETGALLERY(step[2]) MW_SETFORMAT(2) MW_SETINDEX(2)
  MW_SETDIRECTION(1) MW_SETCATEGORYLABELS(1) MW_SETSERIESLABELS(1)
  MW_SETLEGEND(false)
  MW_SETTITLE(1, '売上の推移') MW_SETTITLEPOS('上')
  v[1] = step[1]
  options.Result = v
  return 0
end
function pages() local s = table.concat(opened, ',') opened = {} return s end
Application.ChartFormats.FullPath = FOLDER .. '/user.fmt'
formats('user.fmt')
function made_by_wizard(noSource)
  if noSource then SETDIALOGDATA({'G作成', {1}, {true}}) end
  sales(string.rep('売上の表の後の文章。', 3000))
  range(1, 3, 2)
  ACTIVATE = true
  INSERTGRAPHTALK()
  at(5, 3)
  draw(6)
  return doc.OLEObjects.Count > 0 and doc.OLEObjects:Item(1).Object or nil
end
function title(c) return c.Title and c.Title.Caption or '-' end
)LUA";

struct WizardCase {
  const char* what;
  const char* plan;
  bool noSource;
  const char* pages;
  const char* finished;  // gallery, kind, blanks, layout, legend, title, data
};

class ScriptChartWizard : public ScriptChartMade, public ::testing::WithParamInterface<WizardCase> {};

// INSERTGRAPHTALK leads through the wizard's pages by next (111) and back
// (112) as the chosen gallery says, and a finish applies the choices with
// the routine of the furthest page reached: page 1 the gallery's first
// icon, 2 its chosen icon, 3 the user chart format, 4 also the data's
// layout (the pasted cells laid out again by rows) and the legend, 5 also
// the title; the registered attributes follow unless a chart format was
// chosen on page 1.
TEST_P(ScriptChartWizard, TheWizardWalksItsPagesByTheGalleryAndFinishesWithTheFurthest) {
  const WizardCase& c = GetParam();
  const std::string out = RunMade(std::string(kWizardHelpers) + "PLAN = " + c.plan + "\nlocal chart = made_by_wizard(" +
                                  (c.noSource ? "true" : "false") + R"LUA()
out(pages(), insertMode(), made())
local g = chart:Gallery()
local p = chart.pastedatainfo
out(g[1] .. ',' .. g[2], chart.TYPE, chart.DisplayBlanksAs, p.rowcol .. p.rowlabels .. p.collabels,
  tostring(chart.Legend ~= nil), title(chart))
out(series(chart), cats(chart))
)LUA");
  EXPECT_EQ(out, std::string(c.pages) + "\t0\txovOLEObjectMakeOnSuccess:OV.Chart.1\n" + c.finished) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Walks, ScriptChartWizard,
    ::testing::Values(
        // 99: a chart format; page 3 reached, so its routine runs: user format 2 (a pie).
        WizardCase{"a chart format's page and back, finished on page 2",
                   "{{111, 99}, {112, 99}, {111, 2}, {0, 2}}", false,
                   "対話1:nil,対話2_2:111,対話1:112,対話2_1:111",
                   "1,1\t7\t3\t211\ttrue\t-\n"
                   "東京=10,20,30;大阪=15,25,35\t1月,2月,3月\n"},
        // Gallery 3 (area), icon 2: format 5; the cells laid out by rows.
        WizardCase{"the data and title pages and back, finished on page 2",
                   "{{111, 3}, {111, 3}, {111, 3}, {112, 3}, {112, 3}, {0, 3}}", false,
                   "対話1:nil,対話2_1:111,対話3:111,対話4:111,対話3:112,対話2_1:112",
                   "3,5\t5\t3\t111\tfalse\t売上の推移\n"
                   "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\n"},
        // Without source data a bar gallery skips the data page both ways;
        // the chart keeps its own data.
        WizardCase{"no source data, a bar gallery skipping the data page",
                   "{{111, 1}, {111, 1}, {112, 1}, {0, 1}}", true,
                   "対話1:nil,対話2_1:111,対話4:111,対話2_1:112",
                   "1,10\t1\t3\t111\tfalse\t売上の推移\n"
                   "A=1,3,5;B=2,4,6\t1,2,3\n"},
        // Box-and-whisker (9) goes from page 1 to the data page and back to 1.
        WizardCase{"a box-and-whisker gallery, finished on page 1 after the data page",
                   "{{111, 9}, {112, 9}, {0, 9}}", false,
                   "対話1:nil,対話3:111,対話1:112",
                   "9,1\t11\t3\t111\tfalse\t-\n"
                   "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\n"},
        // A next from the last page finishes there.
        WizardCase{"a next from the last page", "{{111, 2}, {111, 2}, {111, 2}, {111, 2}}", false,
                   "対話1:nil,対話2_1:111,対話3:111,対話4:111",
                   "2,9\t3\t3\t111\tfalse\t売上の推移\n"
                   "1月=10,15;2月=20,25;3月=30,35\t東京,大阪\n"}));

// Cancelling a page takes the new chart out of the document without
// clearing the undo log: the newest step (what the log kept of the frame's
// making, as the editor emptied it when it sized the new object) is taken
// back and the frame deleted; no undo brings the chart back, and no
// insertion is left behind for the next chart.
TEST_F(ScriptChartMade, ACancelledWizardRemovesTheChartAndKeepsTheUndoLog) {
  const std::string out = RunMade(std::string(kWizardHelpers) + R"LUA(
PLAN = {{111, 2}, {2, 2}}
local chart = made_by_wizard(false)
local length = #text()
out(pages(), insertMode(), doc.OLEObjects.Count, UNDO_SEEN > 0, doc.UndoCount >= UNDO_SEEN)
local undone = 0
while doc.UndoCount > 0 and undone < 10 do doc:Undo() undone = undone + 1 end
out(doc.OLEObjects.Count, #text() == length, undone > 0)
)LUA");
  EXPECT_EQ(out,
            "対話1:nil,対話2_1:111\t0\t0\ttrue\ttrue\n"
            "0\ttrue\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
