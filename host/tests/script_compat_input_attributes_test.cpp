// The compatibility mode's input-attributes command as its dialog's macro
// calls it: every attribute of the dialog written into the document's input
// style, standard or explicit, and read back through the style; while a
// macro is recorded, the two statements made from the dialog's stored data.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_window_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::WindowCommandsTest;

class ScriptCompatInputAttributes : public WindowCommandsTest {};

// read(w): each attribute's value and state (0 its own, 1 standard, 2 the
// Roman font following the Japanese one) as the input style answers them.
constexpr char kReadStyle[] =
    "local function read(w)\n"
    "  local st = w.Document.EditSetup.InputStyle\n"
    "  local t = {}\n"
    "  for _, n in ipairs({'CharSize', 'CharAdjustment', 'CharVRatio', 'CharHRatio', 'JapaneseFontName',\n"
    "                      'RomanFontName', 'CharColor', 'ShadowColor',\n"
    "                      'DecoColor', 'UnderLine', 'StrikeThrough', 'UpperLine', 'CharBorder', 'Pattern',\n"
    "                      'RotateAngle', 'AsideDot', 'Reverse', 'Shadow', 'OpenFaceEdge', 'OpenFacePattern'}) do\n"
    "    local state = st['Get' .. n](st, 2)\n"
    "    t[#t + 1] = n .. '=' .. (state == 0 and tostring(st[n]) or ('std' .. tostring(state)))\n"
    "  end\n"
    "  return table.concat(t, ' ') .. ' hold=' .. tostring(w.Document.EditSetup.HoldInputStyle)\n"
    "end\n";

// Explicit values are put as they are, standard ones as the form (2, n):
// on a vertical and on a 30-column page alike. (In the mode the standard
// ratios are the mode's 100 percent.)
TEST_F(ScriptCompatInputAttributes, EachAttributeIsPutStandardOrExplicitAndReadsBack) {
  for (const int flow : {2, 1}) {
    SCOPED_TRACE(flow);
    const std::string out = RunWindows(
        std::string(kReadStyle) +
        "local w = opened('入力.txt', '一行目\\n', " + std::to_string(flow) + ")\n"
        "w.RuredMode = true\n"
        "local own = {CharSize = {Flag = false, Value = {ABS = 5.0}}, Adjustment = 1,\n"
        "  Ratio = {Flag = true, V = 150, H = 80}, JapaneseFont = {Face = 'IPA明朝', Style = '標準'},\n"
        "  ANSIFont = {Face = '和文ﾌｫﾝﾄ', Style = '標準'}, Cursor = true,\n"
        "  CharColor = {Flag = false, Value = 255}, ShadowColor = {Flag = true, Value = 0},\n"
        "  DecoColor = {Flag = true, Value = 0}, Underline = 2, StrikeThrough = 1, UpperLine = 1, CharBorder = 3,\n"
        "  PATTERN = 3, RotateAngle = {Flag = true, Value = 90}, AsideDot = 1, Reverse = false, Shadow = true,\n"
        "  Open = false}\n"
        "out(err(EXECUTEINPUTATTRIBUTEBUNGO, dialog('入力属性', own)))\n"
        "out(read(w))\n"
        "local standard = {CharSize = {Flag = true, Value = {ABS = 7.0}}, Adjustment = 3,\n"
        "  Ratio = {Flag = false, V = 150, H = 80}, JapaneseFont = {Face = '標準', Style = '標準'},\n"
        "  ANSIFont = {Face = '標準', Style = '標準'}, Cursor = false,\n"
        "  CharColor = {Flag = true, Value = 255}, ShadowColor = {Flag = false, Value = 0x00FF00},\n"
        "  DecoColor = {Flag = false, Value = 0xFF0000}, Underline = 1, StrikeThrough = 3, UpperLine = 2,\n"
        "  CharBorder = 1, PATTERN = 1, RotateAngle = {Flag = false, Value = 90}, AsideDot = 2, Reverse = true,\n"
        "  Shadow = false, Open = true}\n"
        "EXECUTEINPUTATTRIBUTEBUNGO(dialog('入力属性', standard))\n"
        "out(read(w))\n");
    EXPECT_EQ(out,
              "ok nil\n"
              "CharSize=5.0 CharAdjustment=1 CharVRatio=150 CharHRatio=80 JapaneseFontName=IPA明朝 "
              "RomanFontName=std2 CharColor=255 ShadowColor=std1 DecoColor=std1 UnderLine=1 "
              "StrikeThrough=std1 UpperLine=std1 CharBorder=2 Pattern=102 RotateAngle=90 AsideDot=std1 Reverse=std1 "
              "Shadow=1 OpenFaceEdge=std1 OpenFacePattern=std1 hold=true\n"
              "CharSize=std1 CharAdjustment=std1 CharVRatio=100 CharHRatio=100 JapaneseFontName=std1 "
              "RomanFontName=std1 CharColor=std1 ShadowColor=65280 "
              "DecoColor=16711680 UnderLine=std1 StrikeThrough=2 UpperLine=1 CharBorder=std1 Pattern=std1 "
              "RotateAngle=std1 AsideDot=1 Reverse=1 Shadow=std1 OpenFaceEdge=20 OpenFacePattern=16 hold=false\n");
  }
}

// The pattern choices: 1 the standard, 2 to 8 the codes 101 to 107, 9 and
// above tens.
TEST_F(ScriptCompatInputAttributes, ThePatternChoicesBecomeTheirCodes) {
  const std::string out = RunWindows(
      "local w = opened('入力.txt', '一行目\\n', 0)\n"
      "local st = w.Document.EditSetup.InputStyle\n"
      "local t = {}\n"
      "for _, v in ipairs({3, 8, 9, 10, 1}) do\n"
      "  EXECUTEINPUTATTRIBUTEBUNGO(dialog('入力属性', {PATTERN = v}))\n"
      "  t[#t + 1] = v .. '=' .. (st:GetPattern(2) == 1 and 'std' or tostring(st.Pattern))\n"
      "end\n"
      "out(table.concat(t, ' '))\n");
  EXPECT_EQ(out, "3=102 8=107 9=10 10=20 1=std\n");
}

// The statements come from the dialog's stored data, not from what the
// call was given: the fonts, size, ratios, adjustment and caret (652, even
// when empty), and the decorations that differ from their defaults (1713,
// only when one does).
TEST_F(ScriptCompatInputAttributes, TheStatementsAreRecordedFromTheStoredDialogData) {
  const std::string out = RunWindows(
      "local w = opened('入力.txt', '一行目\\n', 1)\n"
      "local given = {PATTERN = 1}\n"
      "local stored = {JapaneseFont = {face = 'IPA明朝', Style = '標準'}, ANSIFont = {face = 'Century', Style = '太字'},\n"
      "  CharSize = {Flag = 0, Value = {ABS = 3.5278}}, Ratio = {Flag = 1, V = 150, H = 80}, Adjustment = 2,\n"
      "  Cursor = 0, CharColor = {Flag = 0, Value = 255}, DecoColor = {Flag = 1, Value = 0}, UnderLine = 3,\n"
      "  StrikeThrough = 1, UpperLine = 2, CharBorder = 1, PATTERN = 9, Open = 1, Reverse = 0,\n"
      "  RotateAngle = {Flag = 1, Value = 270}, AsideDot = 1, Shadow = 0, ShadowColor = {Flag = 0, Value = 0x00FF00}}\n"
      "SETDIALOGDATA({'入力属性', {}, stored})\n"
      "recorder()\n"
      "out(err(EXECUTEINPUTATTRIBUTEBUNGO, dialog('入力属性', given)))\n"
      "out(recorded())\n"
      "local defaults = {JapaneseFont = {face = '標準', Style = '標準'}, ANSIFont = {face = '標準', Style = '標準'},\n"
      "  CharSize = {Flag = 1, Value = {ABS = 3.5}}, Ratio = {Flag = 0, V = 100, H = 100}, Adjustment = 3,\n"
      "  Cursor = 2, CharColor = {Flag = 1, Value = 0}, DecoColor = {Flag = 1, Value = 0}, UnderLine = 1,\n"
      "  StrikeThrough = 1, UpperLine = 1, CharBorder = 1, PATTERN = 1, Open = 0, Reverse = 0,\n"
      "  RotateAngle = {Flag = 0, Value = 0}, AsideDot = 1, Shadow = 0, ShadowColor = {Flag = 1, Value = 0}}\n"
      "SETDIALOGDATA({'入力属性', {}, defaults})\n"
      "EXECUTEINPUTATTRIBUTEBUNGO(dialog('入力属性', given))\n"
      "out(recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out,
            "ok nil\n"
            "C652(IPA明朝,Century,太字,10.0,150,80,0,False)|C1713(R255G0B0,2,1,10,1,270,0,R0G255B0)\n"
            "C652()\n");
}

// Without a document nothing is written and nothing recorded.
TEST_F(ScriptCompatInputAttributes, WithoutADocumentNothingIsWrittenOrRecorded) {
  const std::string out = RunWindows(
      "recorder()\n"
      "SETDIALOGDATA({'入力属性', {}, {PATTERN = 3}})\n"
      "out(Windows.Count, err(EXECUTEINPUTATTRIBUTEBUNGO, dialog('入力属性', {PATTERN = 3})), recorded())\n"
      "SETRECORDMACROFLG(0)\n");
  EXPECT_EQ(out, "0\tok nil\t\n");
}

}  // namespace
}  // namespace mavo::host
