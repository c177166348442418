// Numbering elements, numbering references and page references put in at
// designated points as the user runs the commands: the dialogs answered by
// the script, the points by queued answers, the document read back.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptNumberingCommands : public ElementScriptTest {};

// A run of three points after a confirmed dialog: the first element takes
// the chosen initial number, the other two count on from it; the values
// are reset afterwards. On the default page, 30 columns and a vertical page.
class ScriptNumberingRun : public ScriptNumberingCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptNumberingRun, TheFirstElementOfARunTakesTheChosenInitialNumber) {
  const std::string out = RunElements(std::string(GetParam()) + R"LUA(
doc.Edit:Insert(string.rep('あいうえおかきくけこ', 3))
SETINITNUMBERINGFLAG(true); SETINITNUMBERINGVALUE(5)
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('P', 'P', 'Last')
INSERTNUMBERING('連番', 0)
SETRECORDMACROFLG(0)
out(dialogs(), record(), repeat_entry())
out(text():sub(1, 60))
out(GETINITNUMBERINGFLAG(), GETINITNUMBERINGVALUE(), boxes(), GETTOLVFUNCTIONMODE(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "連番01\tC1123()|C1122()|C990(1,5)|C1123()|C1122()|C990(1)|C1123()|C1122()|C990(1)|\t連番=InsertNumbering\n"
            "あい第５章うえ第６章おか第７章きくけこあ\n"
            "false\t1\t\t1\t0\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, ScriptNumberingRun, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

// The direct flag opens no dialog and tests no format: the element goes in
// at once, even with no owner-draw object to be had.
TEST_F(ScriptNumberingCommands, TheDirectFlagSkipsTheDialogAndTheFormatTest) {
  const std::string out = RunElements(R"LUA(
MacroEngine:RefuseObject('OV.OwnerDrawFunction')
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); WorkPlace:QueueAnswer('Here')
INSERTNUMBERING('連番', 1)
MacroEngine:RefuseObject('OV.OwnerDrawFunction', false)
out(dialogs(), text(), boxes(), repeat_entry())
)LUA");
  EXPECT_EQ(out, "\tあい第１章うえおかきくけこ\t\t連番=InsertNumbering\n");
}

// No owner-draw object: message 10 of the command module, the repeat entry
// kept empty, nothing inserted and no point asked; a cancelled dialog the
// same without the message.
TEST_F(ScriptNumberingCommands, UnusableFormatsOrACancelledDialogInsertNothing) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
MacroEngine:RefuseObject('OV.OwnerDrawFunction')
WorkPlace:QueueAnswer('Here')
INSERTNUMBERING('連番', 0)
MacroEngine:RefuseObject('OV.OwnerDrawFunction', false)
out(dialogs(), text(), boxes() ~= '', repeat_entry(), WorkPlace:PendingAnswers())
answer['連番01'] = 1
INSERTNUMBERING('連番', 0)
out(dialogs(), text(), boxes(), repeat_entry(), WorkPlace:PendingAnswers())
drain()
)LUA");
  // The entry {連番: empty} reads back as a table without members.
  EXPECT_EQ(out,
            "\tあいうえおかきくけこ\ttrue\t{}\t1\n"
            "連番01\tあいうえおかきくけこ\t\t{}\t1\n");
}

// A numbering reference: the position asked first (a numbering element),
// then insertion points; BS at an insertion point forgets the position and
// asks it again; the window's modal state is put back at the end.
TEST_F(ScriptNumberingCommands, AReferenceAsksThePositionThenPointsAndBsGoesBackToThePosition) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
at(1, 3); doc.Edit:InsertNumbering(1, 2)
Window.Modal = false
function Position() at(1, 3); NOTICEPOINTSTATUSCHANGED(1) end
function Second() out('modal', Window.Modal, type(doc.ReferPoint)); at(2, 1); NOTICEPOINTSTATUSCHANGED(1) end
function Look() out('refer', type(doc.ReferPoint), Window.Modal); Bs() end
function Plain() at(1, 8); NOTICEPOINTSTATUSCHANGED(1) end
WorkPlace:QueueAnswer('Position', 'Look', 'Position', 'Second')
INSERTREFERNUMBERING('参照', 0)
out(text(), Window.Modal, type(doc.ReferPoint), GETTOLVFUNCTIONMODE(), WorkPlace:PendingAnswers())
-- While recording the BS is not an answer; the standard style is left out.
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Position', 'Last')
INSERTREFERNUMBERING('参照', 0)
-- A position without a numbering element is refused with its message:
-- retry asks the position again, cancel ends the command.
WorkPlace:QueueAnswer('Plain', 'Position', 'No')
boxes(); Screen:Answer(1)
INSERTREFERNUMBERING('参照', 0)
out(boxes(), record())
WorkPlace:QueueAnswer('Plain')
Screen:Answer(2)
INSERTREFERNUMBERING('参照', 0)
SETRECORDMACROFLG(0)
out(text(), boxes(), record())
)LUA");
  EXPECT_EQ(out,
            "refer\tuserdata\ttrue\n"
            "modal\ttrue\tuserdata\n"
            "あい第２章うえおかきくけこ/第２章さしすせそたちつてと\tfalse\tnil\t1\t0\n"
            "参照する連番がありません。\tC1123()|C1122()|C945()|C1123()|C1122()|C941()|"
            "C1123()|C1122()|C1123()|C1122()|C945()|C1123()|C22()|\n"
            "あい第２章う第２章えおかきくけこ/第２章さしすせそたちつてと\t参照する連番がありません。\tC1123()|C1122()|\n");
}

// A page reference after its dialog: the standard style is left out of the
// statement; a cancelled position ends the command with nothing inserted.
TEST_F(ScriptNumberingCommands, APageReferenceRecordsItsFormatAndLeavesTheStandardStyleOut) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
function Position() at(2, 3); NOTICEPOINTSTATUSCHANGED(1) end
function Into() at(1, 5); NOTICEPOINTSTATUSCHANGED(1) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Position', 'Into')
INSERTREFERPAGE('頁参照', 0)
out(dialogs(), text(), record(), repeat_entry())
WorkPlace:QueueAnswer('No')
INSERTREFERPAGE('頁参照', 0)
SETRECORDMACROFLG(0)
out(dialogs(), text(), record())
)LUA");
  EXPECT_EQ(out,
            "参照02\tあいうえP.1参照おかきくけこ/さしすせそたちつてと\t"
            "C1123()|C1122()|C945()|C1123()|C1122()|C943(P.%1参照)|\t頁参照=InsertReferPage\n"
            "参照02\tあいうえP.1参照おかきくけこ/さしすせそたちつてと\tC1123()|C22()|\n");
}

// JUMPCFRAME goes from a numbering element to its first reference and back,
// from a footnote mark into the footnote, and beeps on plain text.
TEST_F(ScriptNumberingCommands, TheJumpPicksTheElementAtTheCaretAndBeepsOnPlainText) {
  const std::string out = RunElements(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
at(1, 3); doc.Edit:InsertNumbering(1, -1)
at(1, 3); doc.Edit:PointReferNumbering(); at(2, 5); doc.Edit:InsertReferNumbering()
at(2, 11); doc.Edit:InsertFootnote('', -1)
local function where() return cur.Row .. ',' .. cur.Column end
TakenBeeps()
at(1, 3); JUMPCFRAME('ジャンプ', 0); out('numbering', where())
JUMPCFRAME('ジャンプ', 0); out('reference', where())
at(2, 11); JUMPCFRAME('ジャンプ', 0); out('footnote', where(), doc.CurrentCharacter.FootNote == nil)
at(1, 10); JUMPCFRAME('ジャンプ', 0); out('plain', where(), TakenBeeps())
)LUA");
  // The reference (three characters at 2,5) and back; the footnote's own
  // text holds its mark before the caret; one beep of the OK sound (type 0).
  EXPECT_EQ(out, "numbering\t2,5\nreference\t1,3\nfootnote\t1,3\ttrue\nplain\t1,10\t0\n");
}

}  // namespace
}  // namespace mavo::host
