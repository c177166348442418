// The tool box's style box as the user works it: a style name typed with
// its kind prefix or without and Enter, or the list closed; the style put
// on the designated ranges or the caret's paragraph (read back from the
// saved file), the statement recorded only when something took a style, and
// the keyboard handed back to the document window.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatToolBoxTest;

// box: the style box (control 209). enter(t): t typed into it and Enter.
// para(): the caret paragraph's style name ('-' when standard). focus():
// the focus hand-overs since the last call.
constexpr char kStyleBoxHelpers[] = R"LUA(
local bar = ToolBars:DemandAdd('テスト', ToolBars:GetEnableIndex())
MavoStatus:DefineCommand(209, 'C209')
box = bar.Controls:Add('COMBO', 'C209', 24, 22)
err(MAVOINITCOMPLETE); INITTBXCTRLTABLE()
local sf = doc.StyleFormats
sf:Add('本文', 2); sf:Add('強め', 1)
function enter(t) box.Text = t; TBX_TBOXCOMBOKEYPRESS1(13, box) end
function para()
  local n = doc.CurrentParagraph.Style.StyleFormatName
  return (n == nil or n == '') and '-' or n
end
function focus()
  local t = {}
  for line in journal():gmatch('[^|]+') do if line:find('^MavoStatus%.SetFocus ') then t[#t + 1] = 'focus' end end
  return table.concat(t, ',')
end
)LUA";

class ScriptToolboxStyle : public ScriptFormatToolBoxTest {
 protected:
  std::string RunStyleBox(const std::string& body) { return RunFormat(std::string(kStyleBoxHelpers) + body); }
};

// Nothing designated: a paragraph style (prefixed, plain, or "標準" for
// the standard one) goes on the caret's paragraph; a character style
// changes nothing and is not recorded, so that a replay changes nothing
// either; a name of no style only gives the focus back. The caret's
// character reads the paragraph's style name while it has none of its own.
TEST_F(ScriptToolboxStyle, WithNothingDesignatedTheCaretsParagraphTakesAParagraphStyle) {
  const std::string out = RunStyleBox(R"LUA(
doc.Edit:Insert('あいうえお\nかきくけこ')
record(); focus()
at(1, 2)
for _, t in ipairs({'<段>本文', '標準', '本文', '<字>強め', '強め', '無い名前', '<段>標準'}) do
  enter(t)
  out(t, para(), named(3), record(), focus(), box.Text)
end
at(2, 1); enter('本文')
local path = FOLDER .. '/style.omd'
doc:SaveAs(path); doc:Load(path)
at(1, 1); local first = para(); at(2, 3)
out(first, para())
)LUA");
    EXPECT_EQ(out,
            "<段>本文\t本文\t本文,本文,本文\tC636(本文)|\tfocus\t本文\n"
            "標準\t-\t-,-,-\tC628()|\tfocus\t標準\n"
            "本文\t本文\t本文,本文,本文\tC636(本文)|\tfocus\t本文\n"
            "<字>強め\t本文\t本文,本文,本文\t\tfocus\t本文\n"
            "強め\t本文\t本文,本文,本文\t\tfocus\t本文\n"
            "無い名前\t本文\t本文,本文,本文\t\tfocus\t本文\n"
            "<段>標準\t-\t-,-,-\tC628()|\tfocus\t標準\n"
            "-\t本文\n");
}

// Ranges designated ahead: each takes the character or paragraph style,
// the standard ones too; the list closed without a pick only gives the
// focus back.
TEST_F(ScriptToolboxStyle, DesignatedRangesTakeTheStyleAndAClosedListOnlyGivesTheFocusBack) {
  const std::string out = RunStyleBox(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
record(); focus()
mark(2, 2, 6, 2)
enter('<字>強め')
out(named(10), record(), Ranges.Count, focus())
mark(2, 2)
enter('<字>標準')
out(named(10), record(), focus())
mark(1, 3)
enter('<段>本文')
at(1, 1); out(para(), record(), focus())
at(1, 1); enter('<段>標準')
record(); focus()
TBX_DOSTYLPREOPEN()
local cells = {}
for i = 1, 4 do cells[#cells + 1] = box:GetCells(i).Caption end
at(1, 1); TBX_DOPARASTYLCLOSELIST(3, false, box)
out(table.concat(cells, ','), para(), record(), focus())
at(1, 1); TBX_DOPARASTYLCLOSELIST(3, true, box)
out(para(), record(), focus())
)LUA");
    EXPECT_EQ(out,
            "-,強め,強め,-,-,強め,強め,-,-,-\tC660(強め)|\t0\tfocus\n"
            "-,-,-,-,-,強め,強め,-,-,-\tC658()|\tfocus\n"
            "本文\tC636(本文)|\tfocus\n"
            "<字>標準,<段>標準,<段>本文,<字>強め\t-\t\tfocus\n"
            "本文\tC636(本文)|\tfocus\n");
}

}  // namespace
}  // namespace mavo::host
