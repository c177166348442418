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

// Pages of two page styles cannot share an overlay.
TEST_F(ScriptPageOverlay, ARunOverTwoPageStylesIsRefused) {
  const std::string out = Run(
      "pages(4)\n"
      "local key = ps:Add('B')\n"
      "cur.Page = 3\n"
      "cur.OnSelectRange = 1\n"
      "cur:JumpEnd()\n"
      "doc.Ranges:Add():ChangePageStyle(key)\n"
      "cur.OnSelectRange = 0\n"
      "doc.Ranges:Release(2)\n"
      "out('last page styled', ps:GetCaretPageStyleID() == key)\n"
      "out('two styles', hex(ps:OverlayPageSet(2, 3, 0)))\n");
  EXPECT_EQ(out,
            "last page styled\ttrue\n"
            "two styles\t010110AC\n");
}

}  // namespace
}  // namespace mavo::host
