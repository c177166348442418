// The dialogs' numeric boxes beside their unit buttons: lengths kept in
// millimetres and shown in the button's unit or the dialog's relative unit,
// the unit button's caption cycle, and the commit when editing ends, as a
// dialog macro calls them by name with the host's headless controls.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptSettingsTest;

// g(x): a number in ten significant digits, anything else as Lua shows it.
constexpr char kNumberText[] =
    "local function g(x) return type(x) == 'number' and string.format('%.10g', x) or tostring(x) end\n"
    "local box = MacroEngine:CreateObject('OV.EditValue.1')\n"
    "local btn = MacroEngine:CreateObject('OV.UnitButton.1')\n";

class ScriptValueBoxes : public ScriptSettingsTest {
 protected:
  std::string RunBoxes(const std::string& body) { return RunSettings(std::string(kNumberText) + body); }
};

// As a user's macro file runs: conversions and texts, halves rounded away
// from zero on their decimal value (a binary rounding gives 1.00 and 33.2).
TEST_F(ScriptValueBoxes, ConversionsAndTextsOfTheUnitsThroughMavoScript) {
  {
    std::ofstream f(Folder() + "/units.lua");
    f << kNumberText
      << "print(g(CU_CONVERTUNIT(1, 1, 0)), g(CU_CONVERTUNIT(3, 4, 0)), g(CU_CONVERTUNIT(0, 5, 4)),\n"
         "  g(CU_CONVERTUNIT(4, 5, 0)), g(CU_CONVERTUNIT(2, 72, 0)), g(CU_CONVERTUNIT(9, 3, 1)))\n"
         "local cases = {{0, 12.3456, 0, 1}, {0, 12, 0, 1}, {0, 25.4, 1, 1}, {0, 12.35, 0, 6}, {1, 1.005, 1, 6},\n"
         "  {1, -2.675, 1, 6}, {4, 33.5, 4, 1}, {4, 33.25, 4, 3}, {0, 12.25, 0, 1}, {0, 254, 1, 6}, {2, 10, 2, 1}}\n"
         "local t = {}\n"
         "for _, c in ipairs(cases) do t[#t + 1] = APLIB_DLGCONVERTUNITCHAR(c[1], c[2], c[3], c[4]) end\n"
         "print(table.concat(t, ' '))\n"
         "print(g(APLIB_DLGCONVERTUNIT(1, 1, 0, 1)), g(APLIB_DLGCONVERTUNIT(1, 1, 0, 8)), g(APLIB_DLGCONVERTUNIT(0, 2.54, 1, 1)))\n";
  }
  const auto r = testing::RunMavo(Folder(), "script units.lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "25.4\t1\t5\t5\t25.4\t0.1181102362\n"
            "12.3 12.0 1.000 12 1.01 -2.68 34 33.3 12.3 10.00 10.0\n"
            "254\t25.4\t100\n");
}

// A box set up in each unit shows its range scaled to the unit's decimals;
// the relative unit of kinds 3 and 4 shows ten times.
TEST_F(ScriptValueBoxes, AValueBoxShowsItsSlotInEachUnit) {
  const std::string out = RunBoxes(
      "for unit = 0, 4 do\n"
      "  CU_INITVALUE(CU_MAKEDATA({12.3, 100, 0}), CU_MAKEDATA({50, 200, 10}), box, btn, unit, 3, 1)\n"
      "  out(unit, btn.Caption, g(box.Value), g(box.Max), g(box.Min), box.Digit, box.Figure)\n"
      "end\n"
      "APLIB_DLGINITEDITVALUE(CU_MAKEDATA({3, 8, 1}), nil, box, btn, 0, 6, 2)\n"
      "out(btn.Caption, g(box.Value), g(box.Max), box.Digit, box.Figure)\n"
      "CU_INITVALUE(CU_MAKEDATA({150, 100, 0}), CU_MAKEDATA({900, 400, 5}), box, btn, 4, 7, 3)\n"
      "out(btn.Caption, g(box.Value), g(box.Max), box.Digit, box.Figure, g(CU_GETDECIMALVALUE(box, btn, 7, 3)))\n"
      "local marks = {}\n"
      "for line in HostJournal():gmatch('[^\\n]+') do if line:find('EditValue', 1, true) then marks[#marks + 1] = line end end\n"
      "out(table.concat(marks, '|', 1, 5))\n");
  EXPECT_EQ(out,
            "0\tmm\t123\t1000\t0\t1\t4\n"
            "1\tin\t484.2519685\t3937.007874\t0\t3\t4\n"
            "2\tP\t348.6614173\t2834.645669\t0\t1\t4\n"
            "3\tH\t492\t4000\t0\t1\t4\n"
            "4\t%\t500\t2000\t100\t1\t4\n"
            "mm\t3\t8\t0\t1\n"
            "L\t400\t400\t0\t3\t400\n"
            "EditValue.Figure 4|EditValue.Digit 1|EditValue.Max 1000|EditValue.Min 0|EditValue.Value 123\n");
}

TEST_F(ScriptValueBoxes, TheUnitButtonsCaptionCyclesByKind) {
  const std::string out = RunBoxes(
      "for kind = 1, 8 do\n"
      "  btn.Caption = 'mm'\n"
      "  local t = {btn.Caption}\n"
      "  for i = 1, 5 do CU_CHANGECAPTION(btn, kind); t[#t + 1] = btn.Caption .. CU_GETNOWUNIT(btn) end\n"
      "  out(kind, table.concat(t, ' '))\n"
      "end\n"
      "btn.Caption = 'H'; APLIB_DLGCHANGECAPTION(btn, 1); out(btn.Caption)\n"
      "btn.Caption = 'x'\n"
      "out(APLIB_DLGGETCURRENTUNIT(btn), CU_GETUNITCAPTION(4, 5), CU_GETUNITCAPTION(9, 1), CU_GETUNITCAPTION(4, 4),\n"
      "  CU_GETDIGIT(4, 5), CU_GETDIGIT(1, 6), CU_GETDIGIT(0, 6), APLIB_DLGGETDIGIT(4, 3))\n");
  EXPECT_EQ(out,
            "1\tmm in1 P2 %4 mm0 in1\n"
            "2\tmm in1 P2 C4 mm0 in1\n"
            "3\tmm in1 P2 %4 mm0 in1\n"
            "4\tmm in1 P2 C4 mm0 in1\n"
            "5\tmm in1 mm0 in1 mm0 in1\n"
            "6\tmm in1 mm0 in1 mm0 in1\n"
            "7\tmm in1 P2 L4 mm0 in1\n"
            "8\tmm in1 P2 mm0 in1 P2\n"
            "mm\n"
            "-1\tERR\tERR\tC\t-1\t2\t0\t1\n");
}

// The end of an edit: the start value again is no change; a value above the
// box's maximum is committed as the maximum; a change within 0.00001 mm is
// none; slots outside 1-100 read as never stored.
TEST_F(ScriptValueBoxes, TheEndOfAnEditCommitsClampedValuesOnlyWhenTheyChange) {
  const std::string out = RunBoxes(
      "CU_INITVALUE(CU_MAKEDATA({12.3, 100, 0}), nil, box, btn, 0, 1, 7)\n"
      "CU_CHECKVALUESTART(box)\n"
      "out(CU_CHECKVALUEEND(box, btn, 1, 7), g(CU_GETDECIMALVALUE(box, btn, 1, 7)))\n"
      "box.Value = 5000\n"
      "out(APLIB_DLGCHECKEDITVALUEEND(box, btn, 1, 7), g(CU_GETDECIMALVALUE(box, btn, 1, 7)))\n"
      "box.Value = 1000.00001\n"
      "out(CU_CHECKVALUEEND(box, btn, 1, 7), g(CU_GETDECIMALVALUE(box, btn, 1, 7)))\n"
      "box.Value = 555\n"
      "out(CU_CHECKVALUEEND(box, btn, 1, 7), g(APLIB_DLGGETDECIMALVALUE(box, btn, 7)))\n"
      "local d = CU_GETVALUEDATA(box, btn, 1, 7)\n"
      "out(g(d.UNT), string.format('%.12f', d.ABS), g(d.REL))\n"
      "d = APLIB_DLGGETVALUEDATA(box, btn, 5, 7)\n"
      "out(g(d.UNT), string.format('%.12f', d.ABS), g(d.REL))\n"
      "d = CU_GETVALUEDATA(box, btn, 1, 0)\n"
      "out(g(d.UNT), string.format('%.12f', d.ABS), g(d.REL), g(CU_GETDECIMALVALUE(box, btn, 1, 101)))\n"
      "CU_INITVALUE(CU_MAKEDATA({1, 2, 0}), CU_MAKEDATA({40, 80, 20}), box, btn, 4, 3, 9)\n"
      "CU_CHECKVALUESTART(box)\n"
      "box.Value = 655\n"
      "out(CU_CHECKVALUEEND(box, btn, 3, 9), g(CU_GETDECIMALVALUE(box, btn, 3, 9)), g(CU_GETVALUEDATA(box, btn, 3, 9).REL))\n");
  EXPECT_EQ(out,
            "false\t12.3\n"
            "true\t100\n"
            "false\t100\n"
            "true\t55.5\n"
            "0\t55.500000001000\t0\n"
            "0\t55.500000001000\tnil\n"
            "0\t0.000000001000\t0\t0\n"
            "true\t65.5\t65.5\n");
}

// A combo shows texts with its range in two labels; a unit click on the
// button converts them; a chosen list entry is committed in millimetres.
TEST_F(ScriptValueBoxes, AComboShowsTextsConvertsOnAUnitClickAndCommitsAChosenEntry) {
  const std::string out = RunBoxes(
      "local combo = MacroEngine:CreateObject('OV.DropDownCombo.1')\n"
      "local maxl = MacroEngine:CreateObject('OV.Label.1')\n"
      "local minl = MacroEngine:CreateObject('OV.Label.1')\n"
      "APLIB_DLGINITCOMBOVALUE(CU_MAKEDATA({12.3456, 100, -5}), nil, combo, btn, 0, 1, 8, maxl, minl)\n"
      "out(combo.Text, maxl.Caption, minl.Caption, combo.MaxLength)\n"
      "btn.Name = 'unit'\n"
      "CU_CONVERTUNITCTRL(btn, combo, btn, 1, 8)\n"
      "out(btn.Caption, combo.Text, maxl.Caption, minl.Caption, combo.MaxLength)\n"
      "local menu = MacroEngine:CreateObject('OV.Label.1')\n"
      "menu.Name = 'menu'; menu.Caption = 'P'\n"
      "APLIB_DLGCONVERTCOMBOUNITCTRL(menu, combo, btn, 1, 8, maxl, minl)\n"
      "out(btn.Caption, combo.Text, maxl.Caption, minl.Caption)\n"
      "CU_CONVERTUNITCTRL(btn, combo, btn, 1, 8)\n"
      "CU_CONVERTUNITCTRL(btn, combo, btn, 1, 8)\n"
      "CU_CONVERTUNITCTRL(btn, combo, btn, 1, 8)\n"
      "CU_CHECKVALUESTART(combo)\n"
      "out(btn.Caption, combo.SelStart, combo.SelLength)\n"
      "combo.Cells:Add('0.100')\n"
      "combo.Cells:Add('1.000')\n"
      "out(CU_CMBCLOSELIST(combo, btn, 1, 8, '1.000'), g(CU_GETDECIMALVALUE(combo, btn, 1, 8)))\n"
      "out(APLIB_DLGCLOSECOMBOLIST(combo, btn, 1, 8, 1), g(CU_GETDECIMALVALUE(combo, btn, 1, 8)))\n"
      "local other = MacroEngine:CreateObject('OV.EditText.1')\n"
      "CU_INITVALUE(CU_MAKEDATA({1, 2, 0}), nil, other, btn, 0, 1, 10)\n"
      "out(other.Text, CU_CHECKVALUEEND(other, btn, 1, 10))\n");
  EXPECT_EQ(out,
            "12.3\t100.0\t-5.0\t6\n"
            "in\t0.486\t3.937\t-0.197\t7\n"
            "P\t35.0\t283.5\t-14.2\n"
            "in\t0\t5\n"
            "true\t25.4\n"
            "true\t2.54\n"
            "nil\tfalse\n");
}

}  // namespace
}  // namespace mavo::host
