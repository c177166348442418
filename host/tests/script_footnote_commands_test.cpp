// Footnotes put in at designated points as the user runs the command: the
// footnote dialog answered by the script, the marks numbered from the
// chosen initial number, the footnote area opened in a draft pane that
// shows none, and the statements the recorded macro gets.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptFootnoteCommands : public ElementScriptTest {};

// Three footnotes in one run: the first takes the initial number 4, the
// others count on; the values reset. The draft pane had no footnote area:
// it gets 33 percent, recorded before the first footnote's statement.
TEST_F(ScriptFootnoteCommands, ARunOfFootnotesTakesTheInitialNumberOnceAndOpensTheArea) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ', 2))
Panes.CurrentPage.ScreenType = 1
out(Panes.CurrentPage.FootnoteArea)
SETINITFOOTNOTENUMBERINGFLAG(true); SETINITFOOTNOTENUMBERINGVALUE(4)
SETFOOTNOTEFORMATFORMACROREC('*%1', '脚注(標準)', '脚注ｴﾘｱ(標準)')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('P', 'P', 'Last')
INSERTFOOTNOTE('脚注', 0)
SETRECORDMACROFLG(0)
out(dialogs(), record(), repeat_entry())
out(text(), Panes.CurrentPage.FootnoteArea, GETINITFOOTNOTENUMBERINGFLAG(), GETINITFOOTNOTENUMBERINGVALUE())
)LUA");
  // The standard pair records the format alone; the later insertions of the
  // run find the texts consumed (empty, so not the standard pair).
  EXPECT_EQ(out,
            "0\n"
            "脚注01\tC1123()|C1122()|C907(33)|C899(*%1)|C1123()|C1122()|C899(,,)|C1123()|C1122()|C899(,,)|"
            "\t脚注=InsertFootnote\n"
            "あい*4うえ*5おか*6きくけこあいうえおかきくけこ\t33\tfalse\t1\n");
}

// The texts set for the recorder are consumed by the next recorded
// insertion: other style names give elements 1, 3 and 4; the insertion
// after it has empty texts. Not recording, the texts are kept.
TEST_F(ScriptFootnoteCommands, TheRecordTextsGoWithTheNextRecordedInsertion) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
SETFOOTNOTEFORMATFORMACROREC('注%1', '注記', '注記の中')
at(1, 3); WorkPlace:QueueAnswer('Here')
INSERTFOOTNOTE('脚注', 1)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 8); WorkPlace:QueueAnswer('Here')
INSERTFOOTNOTE('脚注', 1)
at(1, 10); WorkPlace:QueueAnswer('Here')
INSERTFOOTNOTE('脚注', 1)
SETRECORDMACROFLG(0)
out(dialogs(), record(), text())
answer['脚注01'] = 1
INSERTFOOTNOTE('脚注', 0)
out(dialogs(), repeat_entry(), text(), WorkPlace:PendingAnswers())
drain()
)LUA");
  EXPECT_EQ(out,
            "\tC1123()|C1122()|C899(注%1,注記,注記の中)|C1123()|C1122()|C899(,,)|\tあい*1うえお*2*3かきくけこ\n"
            "脚注01\t{}\tあい*1うえお*2*3かきくけこ\t0\n");
}

// A point inside a footnote is refused before anything goes in: the
// message offers to designate again, and the second point, back in the
// main text, takes the footnote; the refused point records nothing.
TEST_F(ScriptFootnoteCommands, ARefusedPointShowsItsMessageAndAsksAgain) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); doc.Edit:InsertFootnote('', -1)
function Inside() at(1, 3); cur:JumpFootnote(); NOTICEPOINTSTATUSCHANGED(1) end
function Outside() at(1, 1); cur:JumpFootnote(); at(1, 8); NOTICEPOINTSTATUSCHANGED(1) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Inside', 'Outside')
boxes(); Screen:Answer(1)
INSERTFOOTNOTE('脚注', 1)
at(1, 1); out(boxes(), record(), text())
WorkPlace:QueueAnswer('Inside')
Screen:Answer(2)
INSERTFOOTNOTE('脚注', 1)
SETRECORDMACROFLG(0)
at(1, 1); cur:JumpFootnote(); out(boxes(), record(), text(), GETTOLVFUNCTIONMODE())
)LUA");
  EXPECT_EQ(out,
            "この位置には挿入できません。\tC1123()|C1122()|C1123()|C1122()|C899(,,)|\tあい*1うえお*2かきくけこ\n"
            "この位置には挿入できません。\tC1123()|C1122()|\tあい*1うえお*2かきくけこ\t1\n");
}

}  // namespace
}  // namespace mavo::host
