// The header-and-footer setup as a macro drives it: the page decoration
// setup's Get, its eight header setups and Reflect.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptHeaderSetup : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kHelpers + script, "=headers"); }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local pd = doc.PageDecoSetup\n"
      "local function parts(h) return tostring(h.LeftText) .. '|' .. tostring(h.CenterText) .. '|' .. tostring(h.RightText) end\n"
      "local function set(h, l, c, r) h.LeftText, h.CenterText, h.RightText = l or '', c or '', r or '' end\n";
};

TEST_F(ScriptHeaderSetup, PartsWriteAndReadBack) {
  const std::string out = Run(
      "out('before get', pd.Head, pd.FontSize)\n"
      "local cases = {{'L', nil, 'R'}, {nil, 'C', nil}, {nil, nil, 'R'}, {'L', nil, nil}, {'L', 'C', 'R'},\n"
      "  {'a\\tb', nil, nil}, {nil, nil, nil}}\n"
      "for _, c in ipairs(cases) do\n"
      "  pd:Get()\n"
      "  set(pd.Head, c[1], c[2], c[3])\n"
      "  pd.Head.Visible = 1\n"
      "  pd:Reflect()\n"
      "  pd:Get()\n"
      "  out(parts(pd.Head))\n"
      "end\n");
  EXPECT_EQ(out,
            "before get\tnil\tnil\n"
            "L|nil|R\n"
            "nil|C|nil\n"
            "nil|nil|R\n"
            "L|nil|nil\n"
            "L|C|R\n"
            "a\u3000b|nil|nil\n"
            "nil|nil|nil\n");
}

TEST_F(ScriptHeaderSetup, MarginsVisibilityAndThePairsWritten) {
  const std::string out = Run(
      "pd:Get()\n"
      "local h, f = pd.Head, pd.Foot\n"
      "h.Margin = 15.999\n"
      "out('margin put', h.Margin)\n"
      "h.Margin, f.Margin = 12, 14\n"
      "h.Visible, f.Visible = 1, 0\n"
      "set(h, nil, 'HEAD', nil)\n"
      "out('reflect', pd:Reflect(), pd.Head)\n"
      "pd:Get()\n"
      "out('read back', pd.Head.Margin, pd.Foot.Margin, pd.Head.Visible, pd.Foot.Visible, pd.OddEven)\n"
      // Both decorations of the head pair: the odd one on for every page, the even one off.
      "local setup = doc.PageSetup\n"
      "setup:__Initialize()\n"
      "local decos = setup.__PageDecos\n"
      "out('pair', decos:Item(1).__Position, decos:Item(2).__Position, decos:Item(1).__Margin, decos:Item(2).__Margin)\n"
      "setup:__End()\n");
  EXPECT_EQ(out,
            "margin put\t15.99\n"
            "reflect\t1\tnil\n"
            "read back\t12.0\t14.0\ttrue\tfalse\tfalse\n"
            "pair\t1\t0\t12.0\t12.0\n");
}

TEST_F(ScriptHeaderSetup, AnEvenPageWritesTheHeadOfEveryPage) {
  const std::string out = Run(
      "doc.Edit:Insert('first')\n"
      "doc.Edit:InsertPageBreak()\n"
      "doc.Edit:Insert('second')\n"
      "out('get on page 2', pd:Get())\n"
      "set(pd.Head, nil, 'X', nil)\n"
      "pd:Reflect()\n"
      "doc.Cursor:JumpStart()\n"
      "pd:Get()\n"
      "out('page 1', parts(pd.Head))\n");
  EXPECT_EQ(out,
            "get on page 2\t1\n"
            "page 1\tnil|X|nil\n");
}

// The page style edited is looked up again when written: one removed
// meanwhile is not written and Reflect answers 0.
TEST_F(ScriptHeaderSetup, AStyleRemovedAfterGetIsNotWritten) {
  const std::string out = Run(
      "local ps = doc.PageStyles\n"
      "local key = ps:Add('A')\n"
      "doc.Edit:Insert('text')\n"
      "doc.Edit:SelectAll(1, false)\n"
      "doc.Ranges:Add():ChangePageStyle(key)\n"
      "doc.Ranges:Release(2)\n"
      "out('get', pd:Get(), ps:GetCaretPageStyleID() == key)\n"
      "set(pd.Head, 'gone', nil, nil)\n"
      // The text goes back to the document page style, and the style can go.
      "doc.Edit:SelectAll(1, false)\n"
      "doc.Ranges:Add():ChangePageStyle(0)\n"
      "doc.Ranges:Release(2)\n"
      "out('removed', ps:Remove('A'), ps.Count)\n"
      "out('reflect', pd:Reflect())\n");
  EXPECT_EQ(out,
            "get\t1\ttrue\n"
            "removed\t0\t0\n"
            "reflect\t0\n");
}

// RegSystem keeps the sides as the user's defaults: a new document starts
// with them.
TEST_F(ScriptHeaderSetup, DefaultsWrittenByRegSystemStartTheNextDocument) {
  const std::string out = Run(
      "out('before get', pd:RegSystem())\n"
      "pd:GetDocPageDeco()\n"
      "pd.Head.Visible = 1\n"
      "set(pd.Head, 'L', nil, 'R')\n"
      "pd.Foot.Visible = 1\n"
      "set(pd.Foot, nil, 'page', nil)\n"
      "out('regsystem', pd:RegSystem())\n"
      "pd:Reflect()\n"
      "doc:Clear(1)\n"
      "out('cleared', pd:GetDocPageDeco(), parts(pd.Head), pd.Head.Visible, parts(pd.Foot), pd.Foot.Visible)\n");
  EXPECT_EQ(out,
            "before get\t0\n"
            "regsystem\t1\n"
            "cleared\t1\tL|nil|R\ttrue\tnil|page|nil\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
