// The chart's number-format code and its dialog's value array as the chart
// macros convert them by name: a Lua table written as a code, a code read
// back into a table, the colours through the runtime's "RGB".

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

// Runs Lua macros that pass value arrays and number-format codes through CVL_FORMATARRAYTOSTRING
// and CVL_FORMATSTRINGTOARRAY, then compares the printed text as a whole. One test goes from table
// to code, the other from code to table, and the second also feeds a table straight back to the
// writer. Both put kShow in front of the macro text, because show is a Lua local and is visible
// only inside the same chunk. It sorts the keys, since pairs gives no fixed order, so expected
// lines list members alphabetically.
class ScriptNumberFormats : public MacroScriptTest {};

// show(t): the table's keys in order with their values; Period's elements.
constexpr char kShow[] =
    "local function show(t)\n"
    "  if t == nil then return 'nil' end\n"
    "  local keys = {}\n"
    "  for k in pairs(t) do keys[#keys + 1] = k end\n"
    "  table.sort(keys)\n"
    "  local parts = {}\n"
    "  for _, k in ipairs(keys) do\n"
    "    local v = t[k]\n"
    "    if type(v) == 'table' then v = '(' .. table.concat(v, ',') .. ')' end\n"
    "    parts[#parts + 1] = k .. '=' .. tostring(v)\n"
    "  end\n"
    "  return table.concat(parts, ' ')\n"
    "end\n";

// Each input table yields one output line in loop order, so a case added to the list needs its
// line at the same place in the expected text.
TEST_F(ScriptNumberFormats, ValueArraysBecomeTheirCodes) {
  // The helper with copies plain before applying its changes, so no case leaks into the next. Type
  // 7 and a table without Type both give an empty code, which prints as a blank line.
  const std::string out = RunMacros(std::string(kShow) +
      "local plain = {Type = 1, Group = 2, Sep = 2, DecPl = 2, Minus = '-', Plus = '(なし)', SignPos = 1, Zero = 2,\n"
      "               FillChar = '(なし)', EnableIntPl = false, Symbol = '(なし)', Color = -1, Unit = 1}\n"
      "local function with(changes)\n"
      "  local t = {}\n"
      "  for k, v in pairs(plain) do t[k] = v end\n"
      "  for k, v in pairs(changes) do t[k] = v end\n"
      "  return t\n"
      "end\n"
      "for _, t in ipairs({ {Type = 1}, plain, with({Minus = '▲'}), with({Color = 255}), with({Symbol = '( )'}),\n"
      "                     with({Sep = 3, DecPl = 0}), with({Zero = 1}),\n"
      "                     {Type = 2, Group = 2, NumType = 2, DateOrder = 1, Year = 1, Month = 1, Week = 1, DateSep = 6},\n"
      "                     {Type = 2, Group = 6, NumType = 1, DateOrder = 12, Period = {4, 1, 1}},\n"
      "                     {Type = 3, Group = 3, NumType = 2, TimeOrder = 1, AMPM = 3, AMPMPos = 2, TimeSep = 1},\n"
      "                     {Type = 5, Order = 1, Sec = true, NumType = 2, Sep = 1, Unit = 1},\n"
      "                     {Type = 6}, {Type = 8, Name = 'Currency'}, {Type = 7}, {Group = 2} }) do\n"
      "  out(CVL_FORMATARRAYTOSTRING(t))\n"
      "end\n"
      "-- The macro's own array is left as it was.\n"
      "local mine = {Type = 1, Group = 2}\n"
      "CVL_FORMATARRAYTOSTRING(mine)\n"
      "out(show(mine))\n");
  // Colour 255 becomes R255G0B0, so red is the low byte, and it forces a written negative section
  // even though the minus sign is the plain one. Zero = 1 adds a third section "#", while Zero = 2
  // adds none. The [V;3] code is one line split over two literals. The last line shows that no
  // defaults were filled into the caller's table.
  EXPECT_EQ(out,
            "[L;General]\n"
            "#,##0.00\n"
            "#,##0.00;!▲#,##0.00\n"
            "#,##0.00;[C;R255G0B0]!-#,##0.00\n"
            "!(#,##0.00!);!(!-#,##0.00!)\n"
            "[V;3]#\"垓\"####\"京\"####\"兆\"####\"億\"####\"万\"####;[V;3]!-#\"垓\"####\"京\"####\"兆\"####\"億\"####"
            "\"万\"####;[V;3]0\n"
            "#,##0.00;!-#,##0.00;#\n"
            "yyyy\"年\"mm\"月\"dd\"日\"\n"
            "[Q;4;1;1]\"第\"q\"四半期\"\n"
            "hh:nn:ss [S;p;\"am\";\"pm\"]\n"
            "hh:nn:ss.ss\n"
            "[A;2]h\"度\"n\"分\"s\"秒\"\n"
            "[L;Currency]\n"
            "\n"
            "\n"
            "Group=2 Type=1\n");
}

// A code that cannot be expressed as an array comes back as nil, which show prints as the word
// nil.
TEST_F(ScriptNumberFormats, CodesComeBackAsValueArraysOrNil) {
  // The newline after the Lua comment matters: without it the rest of the chunk would be commented
  // out.
  const std::string out = RunMacros(std::string(kShow) +
      "for _, code in ipairs({'#,##0', '#,##0;[C;R0G128B255]!▲#,##0;!±#,##0', '[D;2]hh:nn:ss', 'hh:nn:ss',\n"
      "                       '[Q;12;4;1]m\"月度\"', '[L;general]', '[L;Currency]', '\"a;b\"', '\"a\";\"b\"',\n"
      "                       '#,##0[C;Green'}) do\n"
      "  out(show(CVL_FORMATSTRINGTOARRAY(code)))\n"
      "end\n"
      "-- What the reader gives, the writer turns back into the same code.\n"
      "local code = '#,##0.00\"ドル\";#,##0.00\"▲ドル\"'\n"
      "out(CVL_FORMATARRAYTOSTRING(CVL_FORMATSTRINGTOARRAY(code)) == code)\n");
  // R0G128B255 reads as 255 * 65536 + 128 * 256 + 0 = 16744448. The third section "!±#,##0" gives
  // Zero=3. With the [D;2] prefix hh:nn:ss reads as Type 3, without it as Type 5. A quoted
  // semicolon and two purely quoted sections both give nil, whereas the unclosed "[C;Green" still
  // yields 65280. EnableIntPl is 0 for [L;general] but false elsewhere, and tostring keeps that
  // difference visible.
  EXPECT_EQ(out,
            "Color=-1 DecPl=0 EnableIntPl=false FillChar=(なし) Group=2 IntPl=0 Minus=- Plus=(なし) Sep=2 SignPos=1 "
            "Symbol=(なし) SymbolPos=1 Type=1 Unit=1 Zero=2\n"
            "Color=16744448 DecPl=0 EnableIntPl=false FillChar=(なし) Group=2 IntPl=0 Minus=▲ Plus=(なし) Sep=2 "
            "SignPos=1 Symbol=(なし) SymbolPos=1 Type=1 Unit=1 Zero=3\n"
            "AMPM=1 AMPMPos=1 DateOrder=0 DateSep=1 Group=3 Month=1 NumType=2 TimeOrder=1 TimeSep=1 Type=3 Week=1 "
            "Year=1\n"
            "NumType=2 Order=1 Sec=false Sep=1 Type=5 Unit=1\n"
            "AMPM=1 AMPMPos=1 DateOrder=12 DateSep=1 Group=6 Month=1 NumType=1 Period=(5,4,1) TimeOrder=1 TimeSep=1 "
            "Type=2 Week=1 Year=1\n"
            "Color=-1 DecPl=0 EnableIntPl=0 FillChar=(なし) Group=1 IntPl=0 Minus=- Name=general Plus=(なし) Sep=1 "
            "SignPos=1 Symbol=(なし) SymbolPos=1 Type=1 Unit=1 Zero=2\n"
            "Name=Currency Type=8\n"
            "nil\n"
            "nil\n"
            "Color=65280 DecPl=0 EnableIntPl=false FillChar=(なし) Group=2 IntPl=0 Minus=- Plus=(なし) Sep=2 "
            "SignPos=1 Symbol=(なし) SymbolPos=1 Type=1 Unit=1 Zero=2\n"
            "true\n");
}

}  // namespace
}  // namespace mavo::host
