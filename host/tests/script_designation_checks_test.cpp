// The test a designation makes of the command it serves: a range or a
// point the command cannot use shows the editor's message, and the user
// designates again or stops; CHECKRANGE and CHECKPOINTERROR answer the
// same tests by name.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_designation_fixture.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

class ScriptDesignationChecks : public DesignationScriptTest {};

// Command 250 refuses a range inside one line of one paragraph: the range
// designation shows the refusal (its only button stops) and ends as a
// cancel with nothing kept; over two lines the same command takes it.
TEST_F(ScriptDesignationChecks, ARangeTheCommandRefusesShowsItsMessageAndStops) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ'); doc.Edit:InsertReturn(); doc.Edit:Insert('さしすせそたちつてと')
function Down() cur:Down(1); NOTICERANGESTATUSCHANGED(1) end
at(1, 1); SETXOVQFUNCRESULT(0); boxes()
WorkPlace:QueueAnswer('Start', 'End')
out(PLURALRANGEQ(1, nil, 1, 0, 0, 0, 250), ranges(), GETXOVQFUNCRESULT(), GETTOLVFUNCTIONMODE(), boxes())
at(1, 1); WorkPlace:QueueAnswer('Start', 'Down')
out(PLURALRANGEQ(1, nil, 1, 0, 0, 0, 250), ranges(), boxes())
-- CHECKRANGE asks the same of a designated range by its number.
out(CHECKRANGE(250, 1, 1), boxes())
Ranges:Release(2)
at(1, 2); doc.RangeMode = 1; doc:StartRange(); cur:Right(2); Ranges:Add(); doc.RangeMode = 0
out(string.format('%X', CHECKRANGE(250, 1, 0)), boxes())
out(string.format('%X', CHECKRANGE(250, 1, 1)), boxes())
)LUA");
  EXPECT_EQ(out,
            "0\t0:\t1\t1\t行間を設定できる範囲がありません。\n"
            "1\t1:いうえおかきくけこ/さ\t\n"
            "0\t\n"
            "10110CC\t\n"
            "10110CC\t行間を設定できる範囲がありません。\n");
}

// Command type 3 (a numbering reference) refuses a point without a
// numbering element: retry asks the point again, and a point on a numbering
// element is taken; CHECKPOINTERROR answers 200 for retry, 201 for stop.
TEST_F(ScriptDesignationChecks, APointTheCommandRefusesMayBeDesignatedAgain) {
  const std::string out = RunEdit(R"LUA(
doc.Edit:Insert('あいうえおかきくけこ')
at(1, 3); doc.Edit:InsertNumbering(1, -1)
function Plain() at(1, 9); NOTICEPOINTSTATUSCHANGED(1) end
function OnNumbering() at(1, 3); NOTICEPOINTSTATUSCHANGED(1) end
boxes(); Screen:Answer(1)
WorkPlace:QueueAnswer('Plain', 'OnNumbering')
out(XOVTLPOINTQQ('', 1, 0, 3), cur.Column, boxes(), GETCOMMANDTYPE())
at(1, 9); Screen:Answer(1); out(CHECKPOINTERROR(), boxes())
Screen:Answer(2); out(CHECKPOINTERROR(), boxes())
at(1, 3); out(CHECKPOINTERROR(), boxes())
WorkPlace:QueueAnswer('Plain')
Screen:Answer(2)
out(XOVTLPOINTQQ('', 1, 0, 3), boxes(), GETTOLVFUNCTIONMODE(), doc.PointMode)
)LUA");
  EXPECT_EQ(out,
            "1\t3\t参照する連番がありません。\t3\n"
            "200\t参照する連番がありません。\n"
            "201\t参照する連番がありません。\n"
            "0\t\n"
            "0\t参照する連番がありません。\t1\t0\n");
}

}  // namespace
}  // namespace mavo::host
