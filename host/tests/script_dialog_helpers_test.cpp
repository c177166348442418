// The small helpers an open dialog calls by name: typed numbers held in
// their range, combo texts checked, lists filled and searched, font pairs
// split, arrays merged, sizes snapped, and the option button's and the
// right click's handling, with the host's headless controls.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptSettingsTest;

// kind(x): a number with its Lua subtype, anything else as Lua shows it.
constexpr char kKindOf[] =
    "local function kind(x)\n"
    "  return type(x) == 'number' and (math.type(x) .. ':' .. string.format('%.10g', x)) or tostring(x)\n"
    "end\n"
    "local combo = MacroEngine:CreateObject('OV.DropDownCombo.1')\n"
    "local maxl = MacroEngine:CreateObject('OV.Label.1')\n"
    "local minl = MacroEngine:CreateObject('OV.Label.1')\n";

class ScriptDialogHelpers : public ScriptSettingsTest {
 protected:
  // The prelude is joined to the front of the body as plain text, so a body can use its locals
  // kind, combo, maxl and minl without declaring them. Both labels start without a caption from
  // the script; a body that needs a range sets the captions first.
  std::string RunHelpers(const std::string& body) { return RunSettings(std::string(kKindOf) + body); }
};

TEST_F(ScriptDialogHelpers, ARangeCheckAnswersInTheTypeOfTheBoundItTook) {
  // Each case is value, upper bound, lower bound. Some bounds are integers and some floats on
  // purpose, because kind() prints the subtype and so shows which argument the answer was taken
  // from.
  const std::string out = RunHelpers(
      "local cases = {{12, 10, 0}, {12.5, 20.0, 13}, {nil, 1, 0}, {'x', 1, 0}, {5, 'x', 0}, {5, 10, 'x'},\n"
      "  {'15', 10, 0}, {7.5, 10, 0}, {-3, 10.5, 0.5}, {3, 10, 0}, {'4', 10, 0}}\n"
      "local t = {}\n"
      "for _, c in ipairs(cases) do t[#t + 1] = kind(DLGCHKVALRANGE(c[1], c[2], c[3])) end\n"
      "out(table.concat(t, ' '))\n");
  // 12.5 lies under 13 and comes back as integer:13, the bound's own subtype, while -3 under 0.5
  // gives float:0.5. A bound that is not a number leaves the value as it was. Numeric strings are
  // compared as numbers: '15' over 10 becomes integer:10, but '4' is in range and stays a string,
  // so it prints without a subtype.
  EXPECT_EQ(out, "integer:10 integer:13 nil x integer:5 integer:5 integer:10 float:7.5 float:0.5 integer:3 4\n");
}

TEST_F(ScriptDialogHelpers, AComboTextLosesItsLeadingZerosAndIsHeldToTheLabelsRange) {
  // The check rewrites combo.Text, so the text is passed to out after the call in the same
  // argument list; read earlier, it would show what was typed.
  const std::string out = RunHelpers(
      "maxl.Caption = '72.0'; minl.Caption = '4.0'\n"
      "for _, t in ipairs({'007', '0', '100', '2', '0012.5', '00', '72'}) do\n"
      "  combo.Text = t\n"
      "  out(t, DLGCMBCHKCHGVAL(combo, maxl, minl), combo.Text)\n"
      "end\n"
      "local btn = MacroEngine:CreateObject('OV.UnitButton.1'); btn.Caption = 'P'\n"
      "combo.Text = '0012.25'; out(CU_CHECKCOMBOVALUE(combo, btn, 1, maxl, minl), combo.Text)\n"
      "combo.Text = '99'; out(APLIB_DLGCHECKCOMBOVALUE(combo, btn, 1, maxl, minl), combo.Text)\n"
      "combo.Text = 'abcd'; APLIB_DLGSETCOMBOSEL(combo); out(combo.SelStart, combo.SelLength)\n");
  // The code is 0 in range, -1 over the maximum and -2 under the minimum, and an out-of-range text
  // is replaced by the label's caption as written, hence 72.0 and not 72. 12.25 is exact in
  // binary, so the 12.3 pins rounding a half upward; a plain '%.1f' would usually give 12.2.
  EXPECT_EQ(out,
            "007\t0\t7\n"
            "0\t-2\t4.0\n"
            "100\t-1\t72.0\n"
            "2\t-2\t4.0\n"
            "0012.5\t0\t12.5\n"
            "00\t-2\t4.0\n"
            "72\t0\t72\n"
            "true\t12.3\n"
            "false\t72.0\n"
            "0\t4\n");
}

TEST_F(ScriptDialogHelpers, FontPairsArraysAndTheStepOfFive) {
  // The brackets make an empty first font visible, which tells it apart from a missing one.
  const std::string out = RunHelpers(
      "local f = DLGSEPARATEFONT('ＭＳ 明朝,Arial'); out(f[1], f[2])\n"
      "f = DLGSEPARATEFONT('Arial'); out(f[1], f[2])\n"
      "f = DLGSEPARATEFONT(',Arial,x'); out('[' .. f[1] .. ']', f[2])\n"
      "local a = ARYORINDEX({1, 2, k = 'a'}, {9, 8, 7, k = 'b', z = 'c'}, false)\n"
      "out(a[1], a[2], a[3], a.k, a.z)\n"
      "a = ARYORINDEX({1, 2, k = 'a'}, {9, 8, 7, k = 'b', z = 'c'}, true)\n"
      "out(a[1], a[2], a[3], a.k, a.z)\n"
      "local t = {}\n"
      "for _, x in ipairs({10, 11, 12, 13, 15, 17, 18, 19, 22, 23, 28, 25, 105, 99}) do t[#t + 1] = kind(DLGEDITCHANGE(x)) end\n"
      "out(table.concat(t, ' '))\n");
  // Only the first comma splits, so ',Arial,x' keeps its second comma. With false the first array
  // wins and the second fills its gaps (index 3 and z); with true the second wins. Steps go to the
  // nearest multiple of five, 12 to 10 and 13 to 15, and come back as floats even for integer
  // input.
  EXPECT_EQ(out,
            "ＭＳ 明朝\tArial\n"
            "Arial\tnil\n"
            "[]\tArial,x\n"
            "1\t2\t7\ta\tc\n"
            "9\t8\t7\tb\tc\n"
            "float:10 float:10 float:10 float:15 float:15 float:15 float:20 float:20 float:20 float:25 float:30 "
            "float:25 float:105 float:100\n");
}

// The size lists: 62 fixed texts a unit, none for another unit.
TEST_F(ScriptDialogHelpers, ACharacterSizeComboIsFilledWithTheUnitsSixtyTwoTexts) {
  // Unit 1 goes through APLIB_DLGENTRYCHARSIZE and the others through DLGCMBCHARSIZEENTRY, so one
  // loop covers both names. A new combo for each unit keeps the counts separate.
  const std::string out = RunHelpers(
      "local function filled(unit)\n"
      "  local c = MacroEngine:CreateObject('OV.DropDownCombo.1')\n"
      "  if unit == 1 then APLIB_DLGENTRYCHARSIZE(c, unit) else DLGCMBCHARSIZEENTRY(c, unit) end\n"
      "  local n = c.Cells.Count\n"
      "  if n == 0 then return '0' end\n"
      "  return n .. ' ' .. c.Cells:Item(1).Caption .. ' ' .. c.Cells:Item(7).Caption .. ' ' .. c.Cells:Item(62).Caption\n"
      "end\n"
      "for unit = 0, 3 do out(unit, filled(unit)) end\n");
  // The rows hold the same sizes in millimetres, inches and points: 500.0 / 72 is 6.944, and that
  // times 25.4 is 176.4.
  EXPECT_EQ(out, "0\t62 1.1 3.7 176.4\n1\t62 0.042 0.146 6.944\n2\t62 3.0 10.5 500.0\n3\t0\n");
}

TEST_F(ScriptDialogHelpers, ListsAreFilledAndSearchedAndTheFlagsAndParentAreKept) {
  const std::string out = RunHelpers(
      "local list = MacroEngine:CreateObject('OV.ListBox.1')\n"
      "out(DLGLSTGETIDXFROMCAPTION(list, 'b'))\n"
      "DLGLSTENTRY(list, {'a', 'b', 3}); APLIB_DLGENTRYLIST(list, 4.5)\n"
      "out(DLGLSTGETIDXFROMCAPTION(list, 'b'), DLGLSTGETIDXFROMCAPTION(list, '3'), DLGLSTGETIDXFROMCAPTION(list, 'zz'),\n"
      "  list:GetCount())\n"
      "list.FocusIndex = 2; local fd = APLIB_DLGGETLISTFOCUS(list); out(fd[1], fd[2])\n"
      "out(DLGGETCHANGEKEY()); DLGSETCHANGEKEY(true); out(DLGGETCHANGEKEY()); DLGSETCHANGEKEY(false); out(DLGGETCHANGEKEY())\n"
      "out(CSTM_GETPARENTDIALOG()); CSTM_SETPARENTDIALOG(combo); out(CSTM_GETPARENTDIALOG() ~= nil)\n"
      "CSTM_SETPARENTDIALOG(5); out(CSTM_GETPARENTDIALOG())\n");
  // A search answers -1 on an empty list but 0 when a filled list lacks the text, so callers must
  // expect both; hits count from 1. The number 3 is found as '3', and the single value 4.5 is
  // appended, making four rows. Setting a parent that is no object clears the one held.
  EXPECT_EQ(out, "-1\n2\t3\t0\t4\n2\tb\nfalse\ntrue\nfalse\nnil\ntrue\nnil\n");
}

// The option button's press lets DIALOGDETERMINE click; a right click's
// release shows the control's help, a tab form's from the page under the
// pointer; value and text boxes and forms show none.
TEST_F(ScriptDialogHelpers, TheOptionButtonGatesDetermineAndARightClickShowsHelp) {
  const std::string out = RunHelpers(
      "Application.Helpfile = 'mavo.hlp'\n"
      "local opt = MacroEngine:CreateObject('OV.OptionButton.1')\n"
      "local tab = MacroEngine:CreateObject('OV.TabFormCtrl.1')\n"
      "local ev = MacroEngine:CreateObject('OV.EditValue.1')\n"
      "DIALOGDETERMINE(opt)\n"
      "DIALOGHELPONRCLICK(opt, 1, 0, 5, 5)\n"
      "DIALOGDETERMINE(opt)\n"
      "DIALOGHELPONRCLICK(opt, 2, 0, 5, 5)\n"
      "DIALOGDETERMINE(opt)\n"
      "opt.HelpContextID = 31\n"
      "DIALOGHELPONRCLICK(opt, 2, 0, 5, 5)\n"
      "tab.Width = 300; tab.TabCount = 3\n"
      "tab:Controls(2).HelpContextID = 202\n"
      "tab:Controls(3).HelpContextID = 303\n"
      "DIALOGHELPONRCLICK(tab, 2, 0, 150, 5)\n"
      "DIALOGHELPONRCLICK(tab, 2, 0, 250, 5, 0)\n"
      "DIALOGHELPONRCLICK(tab, 2, 0, 50, 5)\n"
      "ev.HelpContextID = 9; DIALOGHELPONRCLICK(ev, 2, 0, 1, 1)\n"
      "tab.TabCount = 0; DIALOGHELPONRCLICK(tab, 2, 0, 150, 5)\n"
      "tab.TabCount = 400; DIALOGHELPONRCLICK(tab, 2, 0, 150, 5)\n"
      "DIALOGHELPONRCLICK(MacroEngine:CreateObject('OV.Label.1'), 2, 0, 1, 1)\n"
      "DIALOGHELPONRCLICK(5, 2, 0, 1, 1)\n"
      "DIALOGHELPONRCLICK(opt, 3, 0, 1, 1)\n"
      "out(journal('.Click', 'Application.Help '))\n");
  // Three DIALOGDETERMINE calls leave one Click: the first precedes any press and the third
  // follows a button 2 call. Three tabs over a width of 300 take 100 each, so x 150 falls on page
  // 2 (202) and 250 on page 3 (303), while 50 falls on page 1, which was given no help context. No
  // tabs, or 400 tabs in that width, add no entry.
  EXPECT_EQ(out,
            "OptionButton.Click|Application.Help mavo.hlp 8 31|Application.Help mavo.hlp 8 202|"
            "Application.Help mavo.hlp 8 303\n");
}

}  // namespace
}  // namespace mavo::host
