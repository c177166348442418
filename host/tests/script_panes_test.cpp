// Panes split, linked, undone and deleted as a script drives them through
// the pane members.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::ScriptOutputTest;

class ScriptPanes : public ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=panes"); }
};

// The interactive split confirmed at 30 percent of a 640-pixel pane is pulled
// to 240 pixels from its edge; link code 3 links both panes both ways; the
// links are released and one made again; a pane's Delete joins them.
TEST_F(ScriptPanes, ASplitByTheSplitterLinksAndDeletes) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local panes = Control.Panes\n"
      "local s = panes:Item(1):Split(false)\n"
      "s.Link = 3\n"
      "out('link', s.Link)\n"
      "s:Determine(30)\n"
      "out('count', panes.Count)\n"
      "out('types', panes:Item(1).LinkType, panes:Item(2).LinkType)\n"
      "panes:ReleaseLink()\n"
      "out('released', panes:Item(1).LinkType, panes:Item(2).LinkType)\n"
      "out('linked', panes:Item(1):Link(panes:Item(2), 2), panes:Item(1).LinkType, panes:Item(2).LinkType)\n"
      "out('deleted', panes:Item(2):Delete(), panes.Count)\n");
  EXPECT_EQ(out,
            "link\t3\n"
            "count\t2\n"
            "types\t3\t3\n"
            "released\t0\t0\n"
            "linked\ttrue\t2\t2\n"
            "deleted\t1\t1\n");
}

// A split is undone and redone like an edit: the document's Undo takes the
// split's pane away, Redo brings a pane back; a zoom comes and goes the same way.
TEST_F(ScriptPanes, ASplitAndAZoomAreUndoneAndRedone) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local panes = Control.Panes\n"
      "local s = panes:Item(1):Split(false)\n"
      "s:Determine(50)\n"
      "out('split', panes.Count)\n"
      "doc:Undo()\n"
      "out('undone', panes.Count)\n"
      "doc:Redo()\n"
      "out('redone', panes.Count)\n"
      "panes:Item(1).Zoom = true\n"
      "out('zoomed', panes:Item(1).Zoom)\n"
      "doc:Undo()\n"
      "out('unzoomed', panes:Item(1).Zoom)\n"
      "doc:Redo()\n"
      "out('rezoomed', panes:Item(1).Zoom)\n");
  EXPECT_EQ(out,
            "split\t2\n"
            "undone\t1\n"
            "redone\t2\n"
            "zoomed\ttrue\n"
            "unzoomed\tfalse\n"
            "rezoomed\ttrue\n");
}

// A line scroll that leaves the caret behind carries it to the first line
// in view at its x, placed there as a click would be: in that line's text,
// with FreeMode (the confined caret) on as well as off.
TEST_F(ScriptPanes, ACaretCarriedByALineScrollStaysInTheTextConfinedOrNot) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local pane = Control.Panes:Item(1)\n"
      "ed:Insert(string.rep('x', 30) .. '\\n' .. string.rep('y\\n', 80))\n"
      "local function carried(free)\n"
      "  cur.FreeMode = free\n"
      "  pane:ScrollUp(1000)\n"
      "  cur.Row = 1; cur.Column = 21\n"
      "  pane:ScrollDown(20)\n"
      // The landing line holds one letter: column 1 or 2, never 21.
      "  return cur.Row > 1, cur.Column <= 2\n"
      "end\n"
      "out('confined', carried(true))\n"
      "out('free', carried(false))\n");
  EXPECT_EQ(out,
            "confined\ttrue\ttrue\n"
            "free\ttrue\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
