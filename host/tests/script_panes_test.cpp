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

}  // namespace
}  // namespace mavo::host
