// The ruled-cell objects as a script reaches them by name: the document's
// cell list, the caret's and a range's cell attributes object, and the table
// calculation members, on a text without ruled cells.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptKeisenCells : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur = doc.Edit, doc.Cursor\n" +
                                     std::string(testing::kMakeRange) + script,
                                 "=keisencells");
  }
};

TEST_F(ScriptKeisenCells, WithoutRuledCellsTheObjectsAnswerNothingAndChangeNothing) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef')\n"
      "local cells = doc.KeisenCellContents\n"
      "out('list', cells.Count, cells:Item(1), cells:Item(1.0))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "local kc = doc.Present.KeisenCell\n"
      "out('caret', kc.Pattern, kc:GetPattern(2), kc:SetAttribute(3), kc:CancelAttribute(true))\n"
      "out('same', doc.Present.KeisenCell == kc)\n"
      "local r = range(1, 1, 1, 2, 2)\n"
      "local rc = r.KeisenCell\n"
      "out('range', rc.Italic, rc:GetItalic(2), rc:SetAttribute(nil, nil, nil, 1))\n"
      "out('calc', ed:ReCalculate(), ed:DeleteReCalculate(), #ed:GetCalculateMode('Ａ＋Ｂ＝Ｚ'), ed:CalculatePointing())\n"
      "local before = range(1, 1, 1, 2, 4):GetString()\n"
      "ed:SetCalculate('Ａ＋Ｂ＝Ｚ', 0, 3)\n"
      "out('text', range(1, 1, 1, 2, 4):GetString() == before, #before)\n");
  EXPECT_EQ(out,
            "list\t0\tnil\tnil\n"
            "caret\tnil\ttrue\tfalse\tfalse\n"
            "same\ttrue\n"
            "range\tnil\ttrue\tfalse\n"
            "calc\t16850056\t16850056\t4\t16850053\n"
            "text\ttrue\t6\n");
}

}  // namespace
}  // namespace mavo::host
