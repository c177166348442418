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
// right): a block n lines down and right characters across. series(c):
// each series' name and values; cats(c): the category names; look(c): the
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
function series(c)
  local t = {}
  for i = 1, c.SeriesCollection.Count do
    local s = c.SeriesCollection(i)
    t[#t + 1] = s.Name .. '=' .. table.concat(s.Values, ',')
  end
  return table.concat(t, ';')
end
function cats(c) return table.concat(c.Categories.Names, ',') end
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

}  // namespace
}  // namespace mavo::host
