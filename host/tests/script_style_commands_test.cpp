// The character and paragraph style commands as the user runs them: the
// style dialog and its details dialog answered in turn, the repair after a
// details step that failed, the style format given by name with the
// designation its type asks for; the ranges read back (and the saved
// file), the dialogs opened, the message boxes and the recorded statements.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_format_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptFormatToolBoxTest;

// stored(name, list, k): element k of the
// stored list (2 values, 3 extra) of a dialog's data. DETAIL: the answers
// the details function gives in turn (0 when they run out), its calls
// noted in DETAILS.
constexpr char kStyleHelpers[] = R"LUA(
local sf = doc.StyleFormats
sf:Add('本文', 2); sf:Add('強め', 1)
function stored(name, list, k)
  local d = GETDIALOGDATA({name})
  return tostring(d[list] and d[list][k])
end
DETAIL, DETAILS = {}, 0
function ExecuteSetCharParaStyleDetail(extra, second)
  DETAILS = DETAILS + 1
  return DETAIL[DETAILS] or 0
end
function styles()
  local t = {}
  for _, n in ipairs(doc.StyleFormats:GetNameList(0)) do t[#t + 1] = n end
  return table.concat(t, ',')
end
)LUA";

class ScriptStyleCommands : public ScriptFormatToolBoxTest {
 protected:
  std::string RunStyles(const std::string& body) { return RunFormat(std::string(kStyleHelpers) + body); }
};

// Cancelled at once, back from the details, the details' failure that is
// repaired (the format they made for a name never typed deleted, the kept
// values back) and one that is shown and asked again: nothing is applied,
// neutral mode is on only while the dialogs are open.
TEST_F(ScriptStyleCommands, TheDialogsLoopOverTheirAnswersAndRepairAFailedDetail) {
  const std::string out = RunStyles(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETDIALOGDATA({'文段02', {}, {[1] = 1, [100] = true}})
record(); boxes()
-- answers of the dialogs, answers of the details function, the name typed
-- (kept by the store once given, so given last)
local cases = {
  {{1}, {}},
  {{2, 1, 1}, {}},
  {{2, 0, 1}, {0x103000A}},
  {{2, 0, 0, 1}, {0x1011234, 0x103000A}},
  {{2, 5}, {}},
  {{2, 0, 1}, {0x103000A}, '仮'},
}
for _, c in ipairs(cases) do
  sf:Add('仮', 1)
  SETDIALOGDATA({'文段01', {[2] = '本文'}, {[2] = c[3], [5] = '仮'}})
  DETAIL, DETAILS = c[2], 0
  dialogs(c[1])
  SETCHARPARASTYLE('文字段落ｽﾀｲﾙ', 0)
  out(opened(), DETAILS, boxes(), stored('文段02', 3, 100), stored('文段01', 3, 5), styles(), named(3), record(),
      Window.NeutralMode)
end
)LUA");
    // The repair's message is the library's text of 0x103000A.
  EXPECT_EQ(out,
            "文段01:1\t0\t\ttrue\t仮\t本文,強め,仮\t-,-,-\t\t0\n"
            "文段01:1,文段02:1,文段01:1\t0\t\tfalse\t仮\t本文,強め,仮\t-,-,-\t\t0\n"
            "文段01:1,文段02:1,文段01:1\t1\tキー割り当ての詳細を設定できませんでした。\tfalse\tnil\t本文,強め\t-,-,-\t\t0\n"
            "文段01:1,文段02:1,文段02:1,文段01:1\t2\t指定した書式を設定できる範囲がありません。|"
            "キー割り当ての詳細を設定できませんでした。\tfalse\tnil\t本文,強め\t-,-,-\t\t0\n"
            "文段01:1,文段02:1\t0\t\tfalse\t仮\t本文,強め,仮\t-,-,-\t\t0\n"
            "文段01:1,文段02:1,文段01:1\t1\tキー割り当ての詳細を設定できませんでした。\tfalse\t仮\t本文,強め,仮\t-,-,-\t\t0\n");
}

// A failure inside the dialogs puts neutral mode back (the command shows the
// window's last error and ends).
TEST_F(ScriptStyleCommands, AFailureInTheDialogsPutsNeutralModeBack) {
  const std::string out = RunStyles(R"LUA(
doc.Edit:Insert('あいうえお')
function OpenDialog(name) OPENED[#OPENED + 1] = name .. ':' .. tostring(Window.NeutralMode); error('gone') end
SETCHARPARASTYLE('文字段落ｽﾀｲﾙ', 0)
out(opened(), Window.NeutralMode, Ranges.Count)
)LUA");
  EXPECT_EQ(out, "文段01:1\t0\t0\n");
}

// By name, the format's type picks the designation: a character style asks
// for character ranges, a paragraph style for paragraph ranges; each is
// applied and recorded (660, 636); a name of no format designates nothing.
// The style dialog's confirmed choice and the no-dialog flag apply the
// kept name to the ranges that stood before, neutral mode left alone by
// the flag. The caret's character reads its paragraph's style name where it
// has none of its own.
TEST_F(ScriptStyleCommands, AFormatByNameGoesOnTheRangesItsTypeDesignates) {
  const std::string out = RunStyles(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ\nさしすせそ')
record()
function Mode() out('waiting', Keys.Mode); Start() end
at(1, 1); WorkPlace:QueueAnswer('Mode', 'End')
SUBCHARPARASTYLE('強め', 0)
out(named(6), record(), Ranges.Count)
Ranges:Release(2)
at(2, 1); WorkPlace:QueueAnswer('Start', 'End')
SUBCHARPARASTYLE('本文', 0)
at(2, 2); out(doc.CurrentParagraph.Style.StyleFormatName, named(6), record())
Ranges:Release(2)
function Idle() end
at(1, 1); WorkPlace:QueueAnswer('Idle')
SUBCHARPARASTYLE('無い', 0)
out(record(), WorkPlace:PendingAnswers())
drain()
SETDIALOGDATA({'文段01', {[2] = '強め'}, {}})
dialogs({})
-- The paragraph designation left the document's range unit at paragraphs.
doc.UnitRange = 1
mark(8, 2)
Window.NeutralMode = 1
SETCHARPARASTYLE('文字段落ｽﾀｲﾙ', 1)
local neutral = Window.NeutralMode
Window.NeutralMode = 0
out(opened(), named(10), record(), Ranges.Count, neutral)
SETDIALOGDATA({'文段01', {[2] = '本文'}, {}})
dialogs({0})
mark(2, 2)
SETCHARPARASTYLE('文字段落ｽﾀｲﾙ', 0)
at(1, 2); out(opened(), doc.CurrentParagraph.Style.StyleFormatName, record(), Window.NeutralMode)
local path = FOLDER .. '/styles.omd'
doc:SaveAs(path); doc:Load(path)
at(2, 2); local second = doc.CurrentParagraph.Style.StyleFormatName
out(named(10), second)
)LUA");
  EXPECT_EQ(out,
            "waiting\t706\n"
            "-,強め,強め,強め,-,-\tC1699(1)|C1137()|C1135(1,1)|C660(強め)|\t1\n"
            "本文\t-,強め,強め,強め,-,-\tC1699(3)|C1137()|C1135(1,1)|C636(本文)|\n"
            "\t1\n"
            "\t-,強め,強め,強め,-,-,-,強め,強め,-\tC660(強め)|\t0\t1\n"
            "文段01:1\t本文\tC636(本文)|\t0\n"
            "本文,強め,強め,強め,本文,本文,本文,強め,強め,本文\t本文\n");
}

}  // namespace
}  // namespace mavo::host
