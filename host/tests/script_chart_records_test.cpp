// The chart records the chart dialogs keep in the user's settings, by name:
// the chart attribute and default gallery records read (a record never
// stored supplied once by the system library's defaults) and stored whole
// or by element; and the number-format dialog's samples and controls, kept
// in its dialog record. Both are read back by the program's next run.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/chart_settings_fixture.h"
#include "host/tests/run_mavo.h"

namespace mavo::host {
namespace {

using ChartRecords = testing::ChartSettingsTest;

// lines(pattern): the journal's lines since the last call that match
// either pattern (one is enough).
constexpr char kJournalLines[] =
    "local function lines(pattern, other)\n"
    "  local t = {}\n"
    "  for line in journal():gmatch('[^|]+') do\n"
    "    if line:find(pattern) or (other and line:find(other)) then t[#t + 1] = line end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

TEST_F(ChartRecords, ARecordNeverStoredIsSuppliedOnceByTheSystemLibraryAndReadFromTheSettingsAfterwards) {
  const std::string out = RunCharts(std::string(kJournalLines) +
      "journal()\n"
      "out(show(CVL_GETREGCHARTATR('')))\n"
      "out(lines('Lib_irg', 'CVL_Query'))\n"
      "out(show(CVL_GETREGCHARTATR(12)))\n"
      "out(lines('CVL_Query'))\n"
      "out(show(CVL_GETREGCHARTDEFGALLERY('any')))\n"
      "out(lines('CVL_Query'))\n");
  EXPECT_EQ(out,
            "{AlphabetFont=Century,DefaultColor=1,DisplayBlanksAs=1,FontReference=0,KanjiFont=ＭＳ 明朝}\n"
            "Projects.SystemCurrent.LoadLibrary Lib_irg|CVL_QuerySystemRegData \\Common\\Chart\\Attribute|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irg\n"
            "{AlphabetFont=Century,DefaultColor=1,DisplayBlanksAs=1,FontReference=0,KanjiFont=ＭＳ 明朝}\n"
            "\n"
            "{ChartFormat=,Format=1,FullPath=,Gallery=1}\n"
            "CVL_QuerySystemRegData \\Common\\Chart\\DefaultGallery\n");
}

// The first thing in a fresh settings folder is a named store: the record's
// defaults come from the system library, loaded for it, and stay beside
// the element stored; an empty name replaces the whole record.
TEST_F(ChartRecords, StoringByNameKeepsTheOtherElementsAndAnEmptyNameReplacesTheRecord) {
  const std::string out = RunCharts(std::string(kJournalLines) +
      "journal()\n"
      "CVL_SETREGCHARTDEFGALLERY('Gallery', 4)\n"
      "out(lines('Lib_irg'))\n"
      "CVL_SETREGCHARTDEFGALLERY('ChartFormat', '売上グラフ')\n"
      "out(show(CVL_GETREGCHARTDEFGALLERY('')))\n"
      "CVL_SETREGCHARTATR('', {KanjiFont = '明朝', Extra = {1, 2}})\n"
      "out(show(CVL_GETREGCHARTATR('')))\n"
      "CVL_SETREGCHARTATR('DefaultColor', 255)\n"
      "out(show(CVL_GETREGCHARTATR('')))\n");
  EXPECT_EQ(out,
            "Projects.SystemCurrent.LoadLibrary Lib_irg|Projects.SystemCurrent.UnLoadLibrary Lib_irg\n"
            "{ChartFormat=売上グラフ,Format=1,FullPath=,Gallery=4}\n"
            "{Extra={1,2},KanjiFont=明朝}\n"
            "{DefaultColor=255,Extra={1,2},KanjiFont=明朝}\n");
}

// A fallback that fails passes its error on, and "Lib_irg" is unloaded on
// that way out too (the library's own Registry is made to refuse).
TEST_F(ChartRecords, AFailingFallbackPassesItsErrorOnAndStillUnloadsTheSystemLibrary) {
  const std::string out = RunCharts(std::string(kJournalLines) +
      "journal()\n"
      "Registry = setmetatable({}, {__index = function() error('refused') end})\n"
      "out(err(CVL_GETREGCHARTDEFGALLERY, ''))\n"
      "out(err(CVL_SETREGCHARTDEFGALLERY, 'Gallery', 3))\n"
      "Registry = nil\n"
      "out(lines('Lib_irg', 'CVL_Query'))\n"
      "out(show(CVL_GETREGCHARTDEFGALLERY('')))\n"
      "out(lines('Lib_irg', 'CVL_Query'))\n");
  EXPECT_EQ(out,
            "80020009\n"
            "80020009\n"
            "Projects.SystemCurrent.LoadLibrary Lib_irg|CVL_QuerySystemRegData \\Common\\Chart\\DefaultGallery|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irg|Projects.SystemCurrent.LoadLibrary Lib_irg|"
            "CVL_QuerySystemRegData \\Common\\Chart\\DefaultGallery|Projects.SystemCurrent.UnLoadLibrary Lib_irg\n"
            "{ChartFormat=,Format=1,FullPath=,Gallery=1}\n"
            "Projects.SystemCurrent.LoadLibrary Lib_irg|CVL_QuerySystemRegData \\Common\\Chart\\DefaultGallery|"
            "Projects.SystemCurrent.UnLoadLibrary Lib_irg\n");
}

// What one run stores the next run of the program reads without asking the
// system library again.
TEST_F(ChartRecords, TheNextRunReadsWhatOneRunStored) {
  {
    std::ofstream f(Folder() + "/first.lua");
    f << "INITAPPVARIABLE()\n"
         "CVL_SETREGCHARTATR('DefaultColor', 5)\n"
         "CVL_DF_SETSMP(3, 'あ', 'い', 'う')\n"
         "print(CVL_DF_GETSMPTYPE())\n";
  }
  {
    std::ofstream f(Folder() + "/second.lua");
    f << "INITAPPVARIABLE()\n"
         "local a = CVL_GETREGCHARTATR('')\n"
         "local asked = HostJournal():find('CVL_QuerySystemRegData') ~= nil\n"
         "local x, y, z = ByRef(0), ByRef(0), ByRef(0)\n"
         "CVL_DF_GETSMP(1, x, y, z)\n"
         "print(a.DefaultColor, a.KanjiFont, asked, CVL_DF_GETSMPTYPE(), x.Value .. y.Value .. z.Value)\n";
  }
  const auto r1 = testing::RunMavo(Folder(), "script first.lua");
  ASSERT_EQ(r1.exitCode, 0) << r1.output;
  EXPECT_EQ(r1.output, "3\n");
  const auto r2 = testing::RunMavo(Folder(), "script second.lua");
  ASSERT_EQ(r2.exitCode, 0) << r2.output;
  EXPECT_EQ(r2.output, "5\tＭＳ 明朝\tfalse\t3\tあいう\n");
}

// samples(type): the three samples CVL_DF_GETSMP gives for the type.
constexpr char kSamplesOf[] =
    "local function samples(t)\n"
    "  local x, y, z = ByRef(0), ByRef(0), ByRef(0)\n"
    "  CVL_DF_GETSMP(t, x, y, z)\n"
    "  return show(x.Value) .. ' ' .. show(y.Value) .. ' ' .. show(z.Value)\n"
    "end\n"
    "SetThisDate('2026/12/30'); SetThisTime('06:00:00')\n";

// 2026/12/30 is day 46386 of the date values; 06:00 a quarter of a day.
TEST_F(ChartRecords, WithNothingStoredEachTypeGetsItsBuiltInSamples) {
  const std::string out = RunCharts(std::string(kSamplesOf) +
      "out(CVL_DF_GETSMPTYPE())\n"
      "for _, t in ipairs({1, 2, 3, 4, 5, 6, 7, -1}) do out(t, samples(t)) end\n"
      "SetThisDate(); SetThisTime()\n");
  EXPECT_EQ(out,
            "1\n"
            "1\t12345.123 0.0 -12345.123\n"
            "2\t46386.25 46386.0 0.25\n"
            "3\t0.25 0.0 -0.25\n"
            "4\t12.12345 1.0471975512 -1.0471975512\n"
            "5\t46386.0 46508.0 46630.0\n"
            "6\t12345.123 0.0 -12345.123\n"
            "7\t- - -\n"
            "-1\t- - -\n");
}

// The engine's clock and character functions the samples and dialogs use.
TEST_F(ChartRecords, TheEngineGivesTheDateWithTheTimeAndTheCharacterOfACode) {
  const std::string out = RunCharts(
      "SetThisDate('2026/12/30'); SetThisTime('23:59:58')\n"
      "out(ThisDateTime())\n"
      "SetThisTime('2026/12/29 06:07:08')\n"
      "out(ThisDateTime())\n"
      "SetThisDate(); SetThisTime()\n"
      "out(#ThisDateTime(), ThisDateTime():sub(1, 10) == ThisDate())\n"
      "out(Char(12354) .. Char(65) .. Char(0x6F22), Code(Char(0xFF21)), err(Char, 65536), err(Char, -1))\n");
  EXPECT_EQ(out,
            "2026/12/30 23:59:58\n"
            "2026/12/30 06:07:08\n"
            "19\ttrue\n"
            "あA漢\t65313\t80070057\t80070057\n");
}

// Samples stored under a type of their own come back for any type; under
// type 1 each type asked gets its own, and -1 the stored ones.
TEST_F(ChartRecords, StoredSamplesServeEveryTypeUnlessTheyAreStoredAsTheBuiltInOnes) {
  const std::string out = RunCharts(std::string(kSamplesOf) +
      "CVL_DF_SETSMP(3, '1:00', 0, '-1:00')\n"
      "out(CVL_DF_GETSMPTYPE(), samples(5), samples(1), samples(-1))\n"
      "CVL_DF_SETSMP(1, 'x', 'y', 'z')\n"
      "out(CVL_DF_GETSMPTYPE(), samples(4), '|', samples(-1))\n"
      "out(samples(5))\n"
      "SetThisDate(); SetThisTime()\n");
  EXPECT_EQ(out,
            "3\t1:00 0 -1:00\t1:00 0 -1:00\t1:00 0 -1:00\n"
            "1\t12.12345 1.0471975512 -1.0471975512\t|\t1:00 0 -1:00\n"
            "46386.0 46508.0 46630.0\n");
}

TEST_F(ChartRecords, TheFirstStoreOfTheBuiltInTypeKeepsTheBuiltInSamples) {
  const std::string out = RunCharts(std::string(kSamplesOf) +
      "CVL_DF_SETSMP(1, 'x', 'y', 'z')\n"
      "out(CVL_DF_GETSMPTYPE(), samples(-1), samples(4))\n"
      "out(show(GETDIALOGDATA({'sd形式sm'})[2]))\n"
      "SetThisDate(); SetThisTime()\n");
  EXPECT_EQ(out,
            "1\t12345.123 0 -12345.123\t12.12345 1.0471975512 -1.0471975512\n"
            "{1,12345.123,0,-12345.123}\n");
}

// The number-format dialog's labels, format code and shown page are saved
// into one array with the keys it was opened with, and put back.
TEST_F(ChartRecords, TheNumberFormatDialogsControlsAreSavedAndPutBack) {
  const std::string out = RunCharts(
      "local function dialog(page)\n"
      "  local d = Dialogs:Add('表示形式' .. page)\n"
      "  for n = 2, 4 do local s = d:AddControl('Static' .. n, ''); s.Caption = '見出し' .. n; s.ForeColor = n * 100 end\n"
      "  local e = d:AddControl('EditText1', ''); e.Text = '#,##0'; e.Enabled = true\n"
      "  local tabs = d:AddControl('TabForm1', 'form')\n"
      "  tabs.Tab = page\n"
      "  local p6 = tabs:AddControl('Tab6', 'form')\n"
      "  local l = p6:AddControl('ListBox1', 'list')\n"
      "  for i = 1, 5 do l:AddTail('書式' .. i) end\n"
      "  l:SetFocusIndex(4)\n"
      "  for n = 5, 7 do p6:AddControl('Static' .. n, '').Caption = '例' .. n end\n"
      "  local p1 = tabs:AddControl('Tab0', 'form')\n"
      "  for n = 1, 7 do p1:AddControl('OptionButton' .. n, '').Value = n == 3 end\n"
      "  for n = 1, 2 do p1:AddControl('EditValue' .. n, '').Value = n * 2 end\n"
      "  for n = 1, 3 do local x = p1:AddControl('DropDownList' .. n, 'list'); for i = 1, 3 do x:AddTail(i) end; x:SetFocusIndex(n) end\n"
      "  for n = 1, 4 do p1:AddControl('DropDownCombo' .. n, '').Text = 'c' .. n end\n"
      "  for n = 1, 2 do p1:AddControl('CheckBox' .. n, '').Value = n - 1 end\n"
      "  p1:AddControl('SuspendColorSelect1', '').COLOR = 65280\n"
      "  d.OpenDialogData = {Title = '数値の書式'}\n"
      "  return d, tabs, l, p1\n"
      "end\n"
      "local d = dialog(6)\n"
      "local data = CVL_GETNUMBERFORMATDIALOGDATA(d)\n"
      "out(show(data))\n"
      "out(show(CVL_GETNUMBERFORMATDIALOGDATA(dialog(1))))\n"
      "local e, tabs, l, p1 = dialog(2)\n"
      "data.Static3 = '別'; data.FormatText = '0.00'; data.ListBox1 = 2; data.Static6 = '変'\n"
      "CVL_SETNUMBERFORMATDIALOGDATA(e, data)\n"
      "out(e:GetControls('Static3').Caption, e:GetControls('EditText1').Text, tabs.Tab, l:GetFocusIndex(),\n"
      "    tabs:GetControls('Tab6'):GetControls('Static6').Caption)\n"
      "out(err(CVL_GETNUMBERFORMATDIALOGDATA, nil))\n");
  EXPECT_EQ(out,
            "{FormatText=#,##0,ListBox1=4,Static2=見出し2,Static2C=200,Static3=見出し3,Static3C=300,Static4=見出し4,"
            "Static4C=400,Static5=例5,Static6=例6,Static7=例7,Tab=6,Title=数値の書式,miseru=ON}\n"
            "{CheckBox1=0,CheckBox2=1,DropDownCombo1=c1,DropDownCombo2=c2,DropDownCombo3=c3,DropDownCombo4=c4,"
            "DropDownList1=1,DropDownList2=2,DropDownList3=3,EditValue1=2,EditValue2=4,FormatText=#,##0,"
            "OptionButton1=false,OptionButton2=false,OptionButton3=true,OptionButton4=false,OptionButton5=false,"
            "OptionButton6=false,OptionButton7=false,Static2=見出し2,Static2C=200,Static3=見出し3,Static3C=300,"
            "Static4=見出し4,Static4C=400,SuspendColorSelect1=65280,Tab=1,Title=数値の書式,miseru=ON}\n"
            "別\t0.00\t6\t2\t変\n"
            "80040111\n");
}

}  // namespace
}  // namespace mavo::host
