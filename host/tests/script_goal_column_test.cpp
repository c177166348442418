// The column a run of Up and Down keeps against the indents of the lines it
// passes: a line whose paragraph is indented short of the goal takes the
// caret at its end and keeps the goal pending, and typing there is refused;
// a short line of a paragraph as wide as the goal's is no margin.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

class ScriptGoalColumn : public ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=goal-column"); }
};

// Line 1 full but for one column, line 2 a paragraph indented by its style
// format, line 3 a short unindented one; the caret goes down from line 1's
// last column. On the default page, a 30-column page and a vertical page.
TEST_F(ScriptGoalColumn, TypingWhereTheGoalLiesPastAParagraphsIndentIsRefusedAndOnAShortLineIsNot) {
  const struct {
    const char* what;
    int flow;        // 1 horizontal, 2 vertical
    int characters;  // 0 keeps the page's own
  } cases[] = {{"default page", 1, 0}, {"thirty columns", 1, 30}, {"vertical page", 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = std::string(testing::kPageSetupArguments) +
        "local doc = Control.Document\n"
        "local ed, cur = doc.Edit, doc.Cursor\n"
        "local function text()\n"
        "  ed:SelectAll(1, false)\n"
        "  local r = doc.Ranges:Add()\n"
        "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
        "  doc.Ranges:Release(2)\n"
        "  return s\n"
        "end\n"
        "local p = doc.PageSetup\n"
        "p:__Initialize()\n"
        "local v = values(p)\n"
        "v[5] = " + std::to_string(c.flow) + "\n" +
        (c.characters > 0 ? "v[13] = " + std::to_string(c.characters) + "\n" : std::string()) +
        "p:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
        "p:Reflect()\n"
        "local n = p.__CharCount\n"
        "doc.StyleFormats:Add('Narrow', 2)\n"
        "doc.StyleFormats:Item('Narrow'):SetIndent(10, 5, 2, 1, 1)\n"
        "ed:Insert(string.rep('a', n - 1)); ed:InsertReturn()\n"
        "ed:Insert('bbbb'); ed:InsertReturn(); ed:Insert('cc'); ed:InsertReturn(); ed:Insert('dddd')\n"
        "cur.Row = 2; cur.Column = 1\n"
        "doc.CurrentParagraph.Style.StyleFormatName = 'Narrow'\n"
        "out('columns', " + (c.characters > 0 ? "n == " + std::to_string(c.characters) : std::string("n > 30")) + ")\n"
        "local A = string.rep('a', n - 1)\n"
        // Down past the indent: the caret at the line's end, typing refused.
        "cur.Row = 1; cur.Column = n\n"
        "cur:Down()\n"
        "out('narrow', cur.Row, cur.Column, ed:Insert('x') ~= 0, text() == A .. '/bbbb/cc/dddd')\n"
        // On down to a short line of a full-width paragraph: typing goes in.
        "cur:Down()\n"
        "out('short', cur.Row, cur.Column, ed:Insert('y'), text() == A .. '/bbbb/ccy/dddd')\n"
        // A goal inside the indents types where it stops.
        "cur.Row = 1; cur.Column = 3\n"
        "cur:Down()\n"
        "out('inside', cur.Row, cur.Column, ed:Insert('z'), text() == A .. '/bbzbb/ccy/dddd')\n"
        // Back past the indent, a step along the line ends the wait.
        "cur.Row = 1; cur.Column = n\n"
        "cur:Down()\n"
        "cur:Left()\n"
        "out('stepped', cur.Row, ed:Insert('w'), text() == A .. '/bbzbwb/ccy/dddd')\n";
    EXPECT_EQ(Run(script),
              "columns\ttrue\n"
              "narrow\t2\t5\ttrue\ttrue\n"
              "short\t3\t3\t0\ttrue\n"
              "inside\t2\t3\t0\ttrue\n"
              "stepped\t2\t0\ttrue\n");
  }
}

}  // namespace
}  // namespace mavo::host
