// Clear, cut, paste, move and copy as the user runs them: the command by
// name, the ranges and points designated with queued answers, and the
// document's text read back afterwards, on long texts and on every kind of
// page.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"
#include "platform/com/clipboard.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

class ScriptEditCommands : public DesignationScriptTest {
 protected:
  void SetUp() override {
    DesignationScriptTest::SetUp();
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the process's clipboard starts empty
  }
  void TearDown() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));
    DesignationScriptTest::TearDown();
  }
};

// 500 paragraphs of 60 characters: the cut takes four characters of the
// first to the clipboard, the paste at the same place brings them back.
class ScriptLongTextCut : public ScriptEditCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptLongTextCut, ACutOfADesignatedRangeAndAPasteBackKeepTheLongText) {
  {
    const std::string out = RunEdit(std::string(GetParam()) + R"LUA(
local line = string.rep('あいうえおかきくけこ', 6)
local t = {}
for i = 1, 500 do t[i] = line end
doc.Edit:Insert(table.concat(t, '\n'))
local whole = text()
out(#whole == 500 * 60 * 3 + 499, whole == table.concat(t, '/'))
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
function LongEnd() cur:Right(4); NOTICERANGESTATUSCHANGED(1) end
at(1, 2); WorkPlace:QueueAnswer('Start', 'LongEnd')
journal()
XOVTLDELETEALL('削除', 1)
local j = journal()
SETRECORDMACROFLG(0)
local after = text()
local p = 0
while p < #after and after:byte(p + 1) == whole:byte(p + 1) do p = p + 1 end
p = p - p % 3
out(p // 3, whole:sub(p + 1, p + 12), after:sub(p + 1) == whole:sub(p + 13), ranges(), GETTOLVFUNCTIONMODE(),
    doc.RangeMode, record())
out(j:find('SetGrayoutQueue%(203%)') ~= nil, j:find('SetGrayoutQueue%(204%)') ~= nil,
    j:find('StatusBar%.RANGE%.Visible=False') ~= nil, WorkPlace:PendingAnswers())
at(1, 3)
EDITPASTE('貼り付け', 0)
out(text() == whole, doc.PasteSetup.Times)
)LUA");
    EXPECT_EQ(out,
              "true\ttrue\n"
              "2\tうえおか\ttrue\t0:\t1\t0\tC1699(1)|C1137()|C1135(1,1)|C1223()|\n"
              "true\ttrue\ttrue\t0\n"
              "true\t1\n");
  }
}

// The default page, a page of 30 columns, a vertical page.
INSTANTIATE_TEST_SUITE_P(Pages, ScriptLongTextCut, ::testing::Values("page(1, 0)", "page(1, 30)", "page(2, 0)"));

// Three ranges cut as one lump, each one's text gone.
TEST_F(ScriptEditCommands, ACutTakesEveryDesignatedRange) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
-- いう and おか on the first line, すせそ on the second.
function Row2() cur:Down(1); cur:Left(4); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'Continue', 'Start', 'Continue', 'Row2', 'End')
XOVTLDELETEALL('削除', 1)
out(text(), ranges())
)LUA");
  EXPECT_EQ(out, "あえきくけこ/さしたちつてと\t0:\n");
}

// A raise in the middle of the cut: the ranges go and the undo group
// closes, so that the next edit is undone alone and nothing is held.
TEST_F(ScriptEditCommands, ACutWhoseDesignationRaisesClosesItsUndoGroupAndReleasesTheRanges) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Fails() error('no answer') end
at(1, 1); WorkPlace:QueueAnswer('Start', 'Continue', 'Fails')
XOVTLDELETEALL('削除', 1)
out(text(), ranges(), GETTOLVFUNCTIONMODE())
at(1, 11); doc.Edit:Insert('さ')
doc:Undo()
out(text())
)LUA");
  EXPECT_EQ(out, "あいうえおかきくけこ\t0:\t1\nあいうえおかきくけこ\n");
}

// The clear target is stored before the block is designated, shown while
// it is, and taken again by the next clear that names none.
TEST_F(ScriptEditCommands, AClearKeepsItsTargetShowsItWhileTheBlockIsDesignatedAndClearsTheBlock) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
function BlockEnd() out('shown', (journal():match('StatusBar%.FUNC2_1%.Caption=([^|]*)'))); cur:Down(1); cur:Right(2); NOTICERANGESTATUSCHANGED(1) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'BlockEnd')
journal()
CLEARALL('消去', 2)
local j = journal()
out(text(), ranges(), GETDIALOGDATA({'消去'})[2][1], j:find('StatusBar%.FUNC2_1%.Visible=False') ~= nil, record())
at(1, 5); WorkPlace:QueueAnswer('Start', 'BlockEnd')
CLEARALL('消去', 0)
SETRECORDMACROFLG(0)
out(text(), record())
)LUA");
  // The block's characters go, its columns kept as spaces; the second block
  // stands under the first one's right half.
  EXPECT_EQ(out,
            "shown\t文字\n"
            "あ    えおかきくけこ/さ    せそたちつてと\t0:\t2\ttrue\tC1699(5)|C1137()|C1135(1,1)|C1216(2)|\n"
            "shown\t文字\n"
            "あ        かきくけこ/さ        たちつてと\tC1699(5)|C1137()|C1135(1,1)|C1216(2)|\n");
}

// A paste replaces the caret's selection in a character unit; in block
// unit the selection goes and the paste goes in at the caret; with nothing
// on the clipboard only the undo group opens and closes.
TEST_F(ScriptEditCommands, APasteReplacesTheSelectionExceptInBlockUnit) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 1); EDITPASTE('貼り付け', 0)
out(text())
at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0
Ranges:Add(); Ranges:Copy(); Ranges:Release(2)
at(1, 6); cur.OnSelectRange = 1; cur:Right(3); cur.OnSelectRange = 0
EDITPASTE('貼り付け', 0)
out(text(), Cursor.AsSelectRange, ranges())
doc.UnitRange = 5
at(1, 1); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0
EDITPASTE('貼り付け', 0)
out(text(), ranges())
)LUA");
  EXPECT_EQ(out,
            "あいうえおかきくけこ\n"
            "あいうえおいうけこ\tfalse\t0:\n"
            "あいいううえおいうけこ\t0:\n");
}

// With point mode and the setting that asks for points, the paste point is
// designated first; a cancel pastes nothing. The paste times are 1 before
// and after.
TEST_F(ScriptEditCommands, APasteAtADesignatedPoint) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 2); cur.OnSelectRange = 1; cur:Right(2); cur.OnSelectRange = 0
Ranges:Add(); Ranges:Copy(); Ranges:Release(2)
function Point() out('times', doc.PasteSetup.Times); cur:Right(4); NOTICEPOINTSTATUSCHANGED(1) end
function PointCancel() NOTICEPOINTSTATUSCHANGED(0) end
at(1, 1); WorkPlace:QueueAnswer('Point')
EDITPASTE('貼り付け', 1)
out(text(), doc.PasteSetup.Times, GETTOLVFUNCTIONMODE())
at(1, 1); WorkPlace:QueueAnswer('PointCancel')
EDITPASTE('貼り付け', 1)
out(text())
SETREGGENERALOPERATION('ExecutePointType', 2)
at(1, 1); WorkPlace:QueueAnswer('Point')
EDITPASTE('貼り付け', 1)
out(text(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "times\t1\n"
            "あいうえいうおかきくけこ\t1\t1\n"
            "あいうえいうおかきくけこ\n"
            "いうあいうえいうおかきくけこ\t1\n");
}

// A move: the ranges cut and pasted at the destination in one undo step;
// a cancelled destination undoes the cut.
TEST_F(ScriptEditCommands, AMoveIsOneUndoStepAndACancelledDestinationPutsTheTextBack) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Point() out('times', doc.PasteSetup.Times); cur:Right(4); NOTICEPOINTSTATUSCHANGED(1) end
function PointCancel() NOTICEPOINTSTATUSCHANGED(0) end
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End', 'Point')
MOVECONTENTS('移動', 1, 1)
out(text(), ranges(), doc.PasteSetup.Times, Window.NeutralMode, record())
doc:Undo()
out(text())
at(1, 1); WorkPlace:QueueAnswer('Start', 'End', 'PointCancel')
MOVECONTENTS('移動', 1, 1)
SETRECORDMACROFLG(0)
out(text(), ranges())
)LUA");
  // The destination's point is recorded as the point designation records it.
  EXPECT_EQ(out,
            "times\t1\n"
            "あおかきくいうえけこ\t0:\t1\t0\tC1699(1)|C1137()|C1135(1,1)|C1223()|C1123()|C1122()|\n"
            "あいうえおかきくけこ\n"
            "あいうえおかきくけこ\t0:\n");
}

// A copy to another window: the copy goes in there, the source keeps its
// text and its freshly designated ranges go.
TEST_F(ScriptEditCommands, ACopyGoesToAPointInAnotherWindow) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
Window.Caption = '元'
local second = Windows:New('OV.MavoCtrl.1')
second.Caption = '先'
second.Document.Edit:Insert('さしすせそ')
ACTIVATEDOCUMENT('元')
function Elsewhere()
  ACTIVATEDOCUMENT('先')
  local c = Document.Cursor
  c.Row = 1; c.Column = 3
  NOTICEPOINTSTATUSCHANGED(1)
end
at(1, 1); WorkPlace:QueueAnswer('Start', 'End', 'Elsewhere')
COPYCONTENTS('複写', 1, 2)
out(Window.Caption, text())
ACTIVATEDOCUMENT('元')
out(text(), ranges())
)LUA");
  EXPECT_EQ(out, "先\tさしいうえすせそ\nあいうえおかきくけこ\t0:\n");
}

// The clip command only cuts or copies what is designated: a copy keeps
// the text, a cut takes it; either is on the clipboard for the next paste.
TEST_F(ScriptEditCommands, AClipCutsOrCopiesTheDesignatedRangesAlone) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
CLIPCONTENTS('切り取り', 1, 2)
out(text(), ranges(), record())
at(1, 11); EDITPASTE('貼り付け', 0)
out(text())
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
CLIPCONTENTS('切り取り', 1, 1)
SETRECORDMACROFLG(0)
out(text(), ranges(), record())
at(1, 1); EDITPASTE('貼り付け', 0)
out(text())
)LUA");
  EXPECT_EQ(out,
            "あいうえおかきくけこ\t0:\tC1699(1)|C1137()|C1135(1,1)|C1218()|\n"
            "あいうえおかきくけこいうえ\n"
            "あおかきくけこいうえ\t0:\tC1699(1)|C1137()|C1135(1,1)|C1218()|\n"
            "いうえあおかきくけこいうえ\n");
}

// Ranges designated ahead stay for the next command; F8 copies them at
// once, F7 cuts them, F10 lets them go.
TEST_F(ScriptEditCommands, RangesDesignatedAheadStayOrGoByTheFunctionKey) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 2); WorkPlace:QueueAnswer('End')
ADVANCEDSELECTRANGE('範囲', 1)
out(ranges(), GETADVANCEDRANGE(), record())
XOVTLDELETEALL('削除', 1)
out(text(), ranges(), WorkPlace:PendingAnswers())
at(1, 1); WorkPlace:QueueAnswer('F8Here')
ADVANCEDSELECTRANGE('範囲', 1)
out(ranges(), record())
at(1, 8); EDITPASTE('貼り付け', 0)
out(text())
at(1, 1); WorkPlace:QueueAnswer('F7Here')
ADVANCEDSELECTRANGE('範囲', 1)
out(text(), ranges(), record())
function F10Here() cur:Right(2); FUNCTIONF10PRESSFORRANGE() end
at(1, 1); WorkPlace:QueueAnswer('F10Here')
ADVANCEDSELECTRANGE('範囲', 1)
SETRECORDMACROFLG(0)
out(text(), ranges(), record(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "1:いうえ\t0\tC1699(1)|C1137()|C1135(1,1)|C1124()|\n"
            "あおかきくけこ\t0:\t0\n"
            "0:\tC1223()|C1699(1)|C1137()|C1135(1,1)|C1124()|C1218()|\n"
            "あおかきくけこあお\n"
            "かきくけこあお\t0:\tC1699(1)|C1137()|C1135(1,1)|C1124()|C1223()|\n"
            "かきくけこあお\t0:\tC1699(1)|C1137()|C1135(1,1)|\t0\n");
}

}  // namespace
}  // namespace mavo::host
