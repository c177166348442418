// Ruled-line drawing as a script reaches it: the maker the Edit object hands
// out, its settings, positions and partitions, and how it answers once the
// ruled-line edit mode has ended.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptKeisen : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=keisen"); }
};

TEST_F(ScriptKeisen, TheMakerTakesPositionsAndPartitionsAndGoesQuietAfterDelete) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abcdef\\nghijkl\\nmnopqr')\n"
      "cur.Row = 1\n"
      "cur.Column = 1\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "out('new', mk.Operation, mk.ExecMode, mk.State, mk.LineDivideEqually, mk.ChangeLineStyle, mk.RoundCorner)\n"
      "out('exist', ed.KeisenMakeExist, ed:CreateKeisenModify(1, 1) == nil)\n"
      "mk.LineStyle = 3\n"
      "mk.LineDivideEqually = 5\n"
      "out('set', mk.LineStyle, mk.LineDivideEqually, mk:Draw())\n"
      "out('start', mk:SetStartPosition(), mk.State, mk:SetStartPosition())\n"
      "local parts = mk.Partitions\n"
      "local p = parts:Add()\n"
      "out('part', parts.Count, p.LineStyle, parts:Item(1).LineStyle, parts:Item(0) == nil, parts:Item(2) == nil)\n"
      "local walked, same = 0, false\n"
      "for q in parts:_NewEnum() do walked = walked + 1; same = q == p end\n"
      "out('enum', walked, same)\n"
      "out('toggle', parts:AddToggle() == nil, parts.Count, p.LineStyle)\n"
      "mk.ExecMode = 2\n"
      "out('erase', mk.ExecMode, mk.State)\n"
      "mk.ExecMode = 3\n"
      "out('line end', mk.ExecMode, mk.State)\n"
      "out('delete', mk:Delete(), ed.KeisenMakeExist, mk.State, mk.LineStyle, mk:SetStartPosition())\n");
  EXPECT_EQ(out,
            "new\t1\t1\t1\t2\ttrue\tfalse\n"
            "exist\ttrue\ttrue\n"
            "set\t3\t5\t0\n"
            "start\t0\t2\t0\n"
            "part\t1\t3\t3\ttrue\ttrue\n"
            "enum\t1\ttrue\n"
            "toggle\ttrue\t0\t0\n"
            "erase\t2\t2\n"
            "line end\t3\t1\n"
            // A deleted maker takes no position: the call fails, not succeeds.
            "delete\ttrue\tfalse\t0\t0\t16842753\n");
}

}  // namespace
}  // namespace mavo::host
