// Texts converted by XOVCONVERTSTRING as a macro calls it by name: digits
// and kanji numerals, groups of characters to half and full width with the
// voiced sound marks kept with their kana, across the converter's chunks;
// and FILERGETEXT's extensions.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/macro_script_fixture.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;

class ScriptStringConversion : public MacroScriptTest {};

struct ConversionCase {
  const char* text;
  const char* kind;  // a Lua expression, "nil" for an omitted kind
  const char* expected;
};

// Written out by hand from the tables of each kind.
const ConversionCase kConversionCases[] = {
    {"平成１２年", "2", "平成一二年"},
    {"一〇", "4", "10"},
    {"一〇", "5", "１０"},
    {"a1２3", "1", "a一２三"},
    {"a1２3", "3", "a一二三"},
    {"a1２3", "2", "a1二3"},
    {"abc", "0", ""},
    {"abc", "8", ""},
    {"abc", "nil", ""},
    {"１２ａＢ", "6 | 0x10000", "12ａＢ"},
    {"がっこう", "6 | 0x20000", "ｶﾞｯｺｳ"},
    {"がっこう", "6 | 0x40000", "がっこう"},
    {"ガッコウー", "6 | 0x40000", "ｶﾞｯｺｳｰ"},
    {"ＡＢｃ１", "6 | 0x100000", "ABc１"},
    {"！＠［｛ Ａ", "6 | 0x80000", "!@[{ Ａ"},
    {"がガ１Ａ！", "6 | 0x1F0000", "ｶﾞｶﾞ1A!"},
    {"12ab", "7 | 0x10000", "１２ab"},
    {"ｶﾞｯｺｳ", "7 | 0x40000", "ガッコウ"},
    {"ﾊﾟﾋﾟｰ", "7 | 0x40000", "パピー"},
    {"ﾞｱ", "7 | 0x40000", "゛ア"},
    {"Ab1", "7 | 0x100000", "Ａｂ1"},
    {"!:[{｡ｱ", "7 | 0x80000", "！：［｛。ｱ"},
    {"ｶﾞ", "7", "ｶﾞ"},
};

// Each text by its kind; the answer is an array of two from the runtime's
// lower bound (1 here): the text and the code.
TEST_F(ScriptStringConversion, EachKindConvertsItsCharactersAndLeavesTheRest) {
  std::string body;
  std::string expected;
  for (const ConversionCase& c : kConversionCases) {
    body += std::string("do local r = XOVCONVERTSTRING('") + c.text + "'" +
            (std::string(c.kind) == "nil" ? std::string() : std::string(", ") + c.kind) +
            ") out(r[0], r[1], r[2], r[3]) end\n";
    expected += std::string("nil\t") + c.expected + "\t0\tnil\n";
  }
  EXPECT_EQ(RunMacros(body), expected);
}

// A voiced sound mark that the 255-character cut would part from its kana
// goes with the first chunk and joins it; a mark that starts a text stays
// alone. Kind 6 writes two characters for one over tens of thousands.
TEST_F(ScriptStringConversion, TheChunkEdgeKeepsAMarkWithItsKanaAndLongTextsGrow) {
  const std::string out = RunMacros(R"LUA(
local s = string.rep('x', 254) .. 'ｶﾞ' .. string.rep('y', 44)
local r = XOVCONVERTSTRING(s, 7 | 0x40000)
out(utf8.len(s), utf8.len(r[1]), r[1] == string.rep('x', 254) .. 'ガ' .. string.rep('y', 44), r[2])
local t = string.rep('x', 255) .. 'ﾞ' .. 'ｱ'
r = XOVCONVERTSTRING(t, 7 | 0x40000)
out(r[1] == string.rep('x', 255) .. '゛ア')
local long = string.rep('がぱ', 15000)
r = XOVCONVERTSTRING(long, 6 | 0x20000)
out(utf8.len(r[1]), r[1] == string.rep('ｶﾞﾊﾟ', 15000), r[2])
r = XOVCONVERTSTRING(r[1], 7 | 0x40000)
out(r[1] == string.rep('ガパ', 15000))
r = XOVCONVERTSTRING(string.rep('２０２６年', 6000), 2)
out(r[1] == string.rep('二〇二六年', 6000))
)LUA");
  EXPECT_EQ(out,
            "300\t299\ttrue\t0\n"
            "true\n"
            "60000\ttrue\t0\n"
            "true\n"
            "true\n");
}

TEST_F(ScriptStringConversion, TheExtensionIsWhatFollowsTheLastFullStop) {
  const std::string out = RunMacros(R"LUA(
for _, name in ipairs({'report.doc', 'report', 'report.', 'a.b.txt', '報告書.文書', '/tmp/a.b/c'}) do
  out('[' .. FILERGETEXT(name) .. ']')
end
)LUA");
  EXPECT_EQ(out, "[doc]\n[]\n[.]\n[txt]\n[文書]\n[b/c]\n");
}

}  // namespace
}  // namespace mavo::host
