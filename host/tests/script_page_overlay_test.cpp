// Overlay papers as a macro marks them through the page styles: the run must
// be whole papers of one page style, else the refusal names what is wrong.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptPageOverlay : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kHelpers + script, "=overlay"); }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed, cur, ps = doc.Edit, doc.Cursor, doc.PageStyles\n"
      "local function hex(v) return string.format('%08X', v) end\n"
      "local function pages(n)\n"
      "  for i = 1, n do\n"
      "    if i > 1 then ed:InsertPageBreak() end\n"
      "    ed:Insert('page ' .. i)\n"
      "  end\n"
      "end\n";
};

// Pages of two page styles cannot share an overlay; a run of one style can.
TEST_F(ScriptPageOverlay, ARunOverTwoPageStylesIsRefused) {
  const std::string out = Run(
      "pages(4)\n"
      "local key = ps:Add('B')\n"
      "cur.Page = 3\n"
      "cur:JumpStart()\n"
      "cur.Page = 3\n"
      "cur.OnSelectRange = 1\n"
      "cur:JumpEnd()\n"
      "out('styled', doc.Ranges:Add():ChangePageStyle(key))\n"
      "cur.OnSelectRange = 0\n"
      "doc.Ranges:Release(2)\n"
      "out('two styles', hex(ps:OverlayPageSet(2, 3, 0)))\n"
      "out('one style', hex(ps:OverlayPageSet(3, 4, 0)))\n");
  EXPECT_EQ(out,
            "styled\t1\n"
            "two styles\t010110AC\n"
            "one style\t00000000\n");
}

// With two pages on each paper a run must open a paper and close one.
TEST_F(ScriptPageOverlay, ARunThatSplitsAPaperIsRefused) {
  const std::string out = Run(
      "local s = doc.PageSetup\n"
      "s:__Initialize()\n"
      "s.__DoubleLeaf = 1\n"
      "out('two up', s:Reflect(), s.__DoubleLeaf)\n"
      "s:__End()\n"
      "pages(6)\n"
      "out('split start', hex(ps:OverlayPageSet(2, 5, 0)))\n"
      "out('split end', hex(ps:OverlayPageSet(1, 3, 0)))\n"
      "out('whole papers', hex(ps:OverlayPageSet(3, 6, 0)))\n");
  EXPECT_EQ(out,
            "two up\t0\t1\n"
            "split start\t010110AA\n"
            "split end\t010110AA\n"
            "whole papers\t00000000\n");
}

}  // namespace
}  // namespace mavo::host
