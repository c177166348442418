// Range and point designation as commands ask for them: the editor's own
// range events through the host's delegate, the user's answers queued for
// the host's Revolve, the answer codes, the units a designation allows, the
// function keys, the recorded statements and the state left when an answer
// raises.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

class ScriptRangeDesignation : public DesignationScriptTest {};

// The mouse pressed at the caret and let go three characters on, in the
// editor's range mode: its range events reach the designation through the
// window's delegate, and the range is the one the mouse went over.
TEST_F(ScriptRangeDesignation, TheMouseInRangeModeDesignatesThroughTheEditorsOwnEvents) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
Window:DelegateEvents()
function Press() at(1, 2); Window:PressAtCaret(false) end
function Release() cur:Right(3); Window:PressAtCaret(true) end
at(1, 1)
WorkPlace:QueueAnswer('Press', 'Release')
out(PLURALRANGEQ(1, nil, 1), ranges(), WorkPlace:PendingAnswers(), GETTOLVFUNCTIONMODE(), doc.RangeMode)
)LUA");
  EXPECT_EQ(out, "1\t1:いうえ\t0\t1\t0\n");
}

struct PluralCase {
  const char* what;
  const char* answers;    // queued, Lua strings
  const char* arguments;  // of PLURALRANGEQ
  const char* expected;   // answer, ranges, range passes, current unit, document unit, answers left
};

class ScriptPluralRange : public ScriptRangeDesignation, public ::testing::WithParamInterface<PluralCase> {};

// Each designation as the user answers it, on two lines of text.
TEST_P(ScriptPluralRange, AnswersAsTheUserDesignates) {
  const PluralCase& c = GetParam();
  const std::string out = RunEdit(std::string(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
at(1, 1)
SETXOVQFUNCRESULT(0)
WorkPlace:QueueAnswer()LUA") + c.answers + ")\nlocal a = PLURALRANGEQ(" + c.arguments + R"LUA()
out(a, ranges(), GETRANGECOUNT(), GETRANGEUNIT(), doc.UnitRange, WorkPlace:PendingAnswers(), GETXOVQFUNCRESULT())
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPluralRange,
    ::testing::Values(
        // A unit outside the allowed ones falls back to their first.
        PluralCase{"unit 7 of {1, 3}", "'Start', 'End'", "7, {1, 3}, 1", "1\t1:いうえ\t1\t1\t1\t0\t0"},
        PluralCase{"a line", "'Start', 'End'", "2, {1, 2}, 1", "1\t1:あいうえおかきくけこ\t1\t2\t2\t0\t0"},
        // Cancelling at the first start point: nothing designated, the
        // query result says so.
        PluralCase{"cancel at the start", "'Cancel', 'Start'", "1, nil, 1", "0\t0:\t1\t1\t1\t1\t1"},
        // A continuation in block unit is refused while InvalidateContinuation
        // is 2: the end is asked again and the one range grows to it.
        PluralCase{"block refuses continuing", "'Start', 'Continue', 'End'", "5, {1, 5}, 1, 0, 2",
                   "1\t1:いうえおか\t1\t5\t5\t0\t0"},
        // In character unit it goes on with a further range.
        PluralCase{"characters continue", "'Start', 'Continue', 'Start', 'End'", "1, nil, 1, 0, 2",
                   "1\t2:いう,おかき\t2\t1\t1\t0\t0"},
        PluralCase{"continuing refused always", "'Start', 'Continue', 'End'", "1, nil, 1, 0, 1",
                   "1\t1:いうえおか\t1\t1\t1\t0\t0"},
        // BS at the end point drops the range being made: the pass asks its
        // start again.
        PluralCase{"back at the end", "'Start', 'Back', 'Start', 'End'", "1, nil, 1", "1\t1:うえお\t1\t1\t1\t0\t0"},
        // BS at the next start point goes back into the range the user went
        // on from: its end is asked again and the one range grows to it.
        PluralCase{"back at the next start", "'Start', 'Continue', 'Back', 'End'", "1, nil, 1",
                   "1\t1:いうえおか\t1\t1\t1\t0\t0"},
        // F7 at a start point adds no range; at an end point the pending
        // range is added first.
        PluralCase{"F7 at the start", "'F7', 'Start'", "1, nil, 1", "307\t0:\t1\t1\t1\t1\t0"},
        PluralCase{"F7 at the end", "'Start', 'F7Here'", "1, nil, 1", "307\t1:いう\t1\t1\t1\t0\t0"},
        // The caret is the start point with start type 2: one answer ends it.
        PluralCase{"start at the caret", "'End'", "1, nil, 2", "1\t1:あいう\t1\t1\t1\t0\t0"}));

// Ranges that exist answer at once, without guidance, for the command
// that follows; the caret's selection becomes such a range first.
TEST_F(ScriptRangeDesignation, ExistingRangesAndASelectionAnswerAtOnceWithoutGuidance) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
for row = 1, 2 do
  at(row, 2); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
end
at(1, 7); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
WorkPlace:QueueAnswer('Start', 'End')
journal()
local a = PLURALRANGEQ(1, nil, 1, 0, 0, 0, 5)
out(a, ranges(), GETADVANCEDRANGE(), GETCOMMANDTYPE(), WorkPlace:PendingAnswers(), journal():find('始点を指定') == nil)
-- With key assignment 2 the command's restore releases them.
PLURALRANGEEND(true)
out(ranges())
-- A selection: added as the range of a command of type 263.
at(1, 2); cur.OnSelectRange = 1; cur:Right(3); cur.OnSelectRange = 0
out(Cursor.AsSelectRange, PLURALRANGEQ(1, nil, 1, 0, 0, 0, 263), ranges(), GETADVANCEDRANGE(), GETCOMMANDTYPE())
-- With key assignment 1 the restore gives the selection back.
SETREGGENERALOPERATION('KeyAssignment', 1)
PLURALRANGEEND(true)
out(ranges(), Cursor.AsSelectRange)
-- Release first drops what was there and designates afresh.
at(2, 2); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
at(1, 1)
out(PLURALRANGEQ(1, nil, 1, 1), ranges(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "1\t3:いう,しす,きく\t1\t0\t2\ttrue\n"
            "0:\n"
            "true\t1\t1:いうえ\t1\t0\n"
            "0:\ttrue\n"
            "1\t1:いうえ\t0\n");
}

// The next unit cycles the allowed ones and skips block while a further
// range may not be block; a change takes a number or a unit's name.
TEST_F(ScriptRangeDesignation, TheNextUnitCyclesTheAllowedOnesAndAChangeTakesANumberOrAName) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Units()
  out('first', doc.UnitRange, GETNEXTRANGEUNIT(), CHANGERANGEUNIT('ﾌﾞﾛｯｸ'), doc.UnitRange, GETNEXTRANGEUNIT(),
      CHANGERANGEUNIT('なに'), doc.UnitRange, CHANGERANGEUNIT(ByRef('行')), doc.UnitRange)
  NOTICERANGESTATUSCHANGED(1)
end
function Later()
  out('later', doc.UnitRange, GETNEXTRANGEUNIT(), CHANGERANGEUNIT(5), doc.UnitRange)
  cur:Right(1)
  NOTICERANGESTATUSCHANGED(1)
end
function Block()
  out('block', GETNEXTRANGEUNIT(), CHANGERANGEUNIT(1), doc.UnitRange)
  NOTICERANGESTATUSCHANGED(1)
end
at(1, 1); WorkPlace:QueueAnswer('Units', 'End')
out(PLURALRANGEQ(2, {1, 2, 5}, 1, 0, 2))
PLURALRANGEEND(true)
at(1, 1); WorkPlace:QueueAnswer('Start', 'Continue', 'Later', 'End')
out(PLURALRANGEQ(2, {1, 2, 5}, 1, 0, 2), GETRANGECOUNT())
PLURALRANGEEND(true)
-- Block alone: the next unit is block again; a unit the designation does
-- not allow is the editor's to refuse.
at(1, 1); WorkPlace:QueueAnswer('Block', 'End')
out(PLURALRANGEQ(5, {5}, 1, 0, 2))
PLURALRANGEEND(true)
drain()
out('outside', CHANGERANGEUNIT(2), GETNEXTRANGEUNIT())
)LUA");
  EXPECT_EQ(out,
            "first\t2\t5\t5\t5\t1\t1\t1\t2\t2\n"
            "1\n"
            "later\t2\t1\t0\t2\n"
            "1\t2\n"
            "block\t5\t1\t5\n"
            "1\n"
            "outside\t0\t1\n");
}

// An answer that raises passes on to the caller, but the application is
// back in its normal mode, so that the next command designates again.
TEST_F(ScriptRangeDesignation, AnAnswerThatRaisesLeavesNoDesignationModeBehind) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Fails() error('the answer failed') end
at(1, 1); WorkPlace:QueueAnswer('Start', 'Fails')
journal()
local ok = pcall(PLURALRANGEQ, 1, nil, 1)
local j = journal()
out(ok, GETTOLVFUNCTIONMODE(), doc.RangeMode, j:find('ResetGrayoutQueue%(203%)') ~= nil,
    j:find('ResetGrayoutQueue%(204%)') ~= nil)
Ranges:Release(2)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
out(PLURALRANGEQ(1, nil, 1), ranges(), GETTOLVFUNCTIONMODE())
PLURALRANGEEND(true)
at(1, 1); WorkPlace:QueueAnswer('Fails')
ok = pcall(XOVTLPOINTQQ, '', 1)
j = journal()
out(ok, GETTOLVFUNCTIONMODE(), doc.PointMode, j:find('ResetGrayoutQueue%(205%)') ~= nil)
)LUA");
  EXPECT_EQ(out, "false\t1\t0\ttrue\ttrue\n1\t1:いうえ\t1\nfalse\t1\t0\ttrue\n");
}

// A point: the caret's with point type 2, else the one the user gives; BS
// asks again unless the command takes it, "#." shows no guidance, and the
// queue id 205 is set while the point is asked.
TEST_F(ScriptRangeDesignation, APointIsTheCaretsOrTheOneTheUserGives) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
function Point() cur:Right(4); NOTICEPOINTSTATUSCHANGED(1) end
function PointBack() NOTICEPOINTSTATUSCHANGED(3) end
function PointCancel() NOTICEPOINTSTATUSCHANGED(0) end
at(1, 1); WorkPlace:QueueAnswer('Point')
journal()
out('caret', XOVTLPOINTQQ('', 2), cur.Column, WorkPlace:PendingAnswers(), journal():find('実行位置') == nil)
drain()
at(1, 1); WorkPlace:QueueAnswer('Point')
local a = XOVTLPOINTQQ('', 1)
local j = journal()
out('asked', a, cur.Column, j:find('Guidance.Caption=実行位置を指定してください') ~= nil,
    j:find('SetGrayoutQueue%(205%)') ~= nil, GETPOINTMESSAGE(), GETTOLVFUNCTIONMODE(), doc.PointMode)
at(1, 1); WorkPlace:QueueAnswer('Point')
a = XOVTLPOINTQQ('#.', 1)
out('silent', a, journal():find('Guidance.Caption=#') == nil, GETPOINTMESSAGE())
at(1, 1); WorkPlace:QueueAnswer('PointBack', 'Point')
out('back asks again', XOVTLPOINTQQ('', 1, 0), cur.Column, GETBSKEYENABLED())
at(1, 1); WorkPlace:QueueAnswer('PointBack', 'Point')
out('back answers', XOVTLPOINTQQ('', 1, 1), cur.Column, GETBSKEYENABLED(), WorkPlace:PendingAnswers())
drain()
WorkPlace:QueueAnswer('PointCancel')
out('cancel', XOVTLPOINTQQ('', 1), GETXOVQFUNCRESULT())
out('outside', pcall(NOTICEPOINTSTATUSCHANGED, 1), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "caret\t1\t1\t1\ttrue\n"
            "asked\t1\t5\ttrue\ttrue\t実行位置を指定してください\t1\t0\n"
            "silent\t1\ttrue\t#.\n"
            "back asks again\t1\t5\t0\n"
            "back answers\t100\t1\t1\t1\n"
            "cancel\t0\t1\n"
            "outside\ttrue\t0\n");
}

// While recording: the unit, each start and end, a cancel, a unit change,
// a point and its designation; an editor's kind 20 puts the command in the
// designation's place, once.
TEST_F(ScriptRangeDesignation, RecordingWritesEachStepAndKindTwentyTheCommandInstead) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
at(1, 1); WorkPlace:QueueAnswer('Start', 'End')
out(PLURALRANGEQ(3, {1, 3}, 1))
PLURALRANGEEND(true)
out(record())
at(1, 1); WorkPlace:QueueAnswer('Start', 'Continue', 'Start', 'End')
out(PLURALRANGEQ(1, nil, 1))
PLURALRANGEEND(true)
out(record())
at(1, 1); WorkPlace:QueueAnswer('Cancel')
out(PLURALRANGEQ(1, nil, 1))
out(record())
function Change() CHANGERANGEUNIT(2); Start() end
at(1, 1); WorkPlace:QueueAnswer('Change', 'End')
out(PLURALRANGEQ(1, {1, 2}, 1))
PLURALRANGEEND(true)
out(record())
function Point() cur:Right(4); NOTICEPOINTSTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Point')
out(XOVTLPOINTQQ('', 1))
out(record())
at(1, 1); WorkPlace:QueueAnswer('Point')
out(XOVTLPOINTQQ('', 1, 0, nil, '', 0))
out(record())
-- The command's start line, then its designation; the editor's kind 20
-- deletes back to the start line and records the command's statement.
SETCOMMANDID(35); MavoStatus:SetMacroFuncNo(35, 777)
RecrodMacro(-0x80000000)
function EndPositioned() cur:Right(3); NOTICERANGESTATUSCHANGED(20); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); WorkPlace:QueueAnswer('Start', 'EndPositioned')
out(PLURALRANGEQ(1, nil, 1))
PLURALRANGEEND(true)
out(record())
SETRECORDMACROFLG(0)
)LUA");
  EXPECT_EQ(out,
            "1\nC1699(3)|C1137()|C1135(1,1)|\n"
            "1\nC1699(1)|C1137()|C1135(2,1)|C1137()|C1135(1,1)|\n"
            "0\nC1699(1)|C22()|\n"
            "1\nC1699(1)|C1133(2)|C1137()|C1135(1,1)|\n"
            "1\nC1123()|C1122()|\n"
            "1\n\n"
            "1\nC777()|C1135(1,1)|\n");
}

}  // namespace
}  // namespace mavo::host
