// A paragraph made a comment line reads back as one, at the caret and over
// a range, through undo and a saved file, as the joined line does.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptCommentLine : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=comment"); }
};

// A text of 3,000 paragraphs (over 40,000 units): paragraph 1,500 is made a
// comment line through its range, paragraph 1,501 at the caret. Each reads
// 1 where it was set and 0 elsewhere; the reference state (mode 2) is 0 for
// an own setting, 1 where nothing is set, and nothing over a range where the
// paragraphs differ. Taken off (mode 2, true) a paragraph reads 0 and
// inherits again; undo brings the setting back, and the saved file keeps it.
TEST_F(ScriptCommentLine, AParagraphMadeACommentLineReadsBackAsOne) {
  const std::string path = Folder() + "/comment.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local t = {}\n"
      "for i = 1, 3000 do t[i] = string.format('段落%04dの本文です。', i) end\n"
      "ed:Insert(table.concat(t, '\\n'))\n"
      "local function at(n) cur.Page = (n - 1) // 40 + 1; cur.Row = (n - 1) % 40 + 1; cur.Column = 1 end\n"
      "local function span(first, last)\n"
      "  at(first); cur.OnSelectRange = 1\n"
      "  if last > first then cur:Down(last - first) end\n"
      "  cur:EndOfLine(); local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "  return r\n"
      "end\n"
      "local function words(r) return table.concat(r:GetString(5), '/') end\n"
      "local function show(what)\n"
      "  local s = {}\n"
      "  for _, row in ipairs({1, 1499, 1500, 1501, 1502, 3000}) do\n"
      "    at(row); local p = doc.CurrentParagraph.Style\n"
      "    s[#s + 1] = tostring(p.CommentLine) .. '/' .. tostring(p:GetCommentLine(2))\n"
      "  end\n"
      "  out(what, table.concat(s, ' '))\n"
      "end\n"
      "local r = span(1500, 1500)\n"
      "r.Paragraph.CommentLine = 1\n"
      "out('range', r.Paragraph.CommentLine, r.Paragraph:GetCommentLine(2), r.Paragraph.ChainedLine)\n"
      "doc.Ranges:Release(2)\n"
      "at(1501); doc.CurrentParagraph.Style.CommentLine = 1\n"
      "show('set')\n"
      "r = span(1502, 1502)\n"
      "out('where', words(r))\n"
      "doc.Ranges:Release(2)\n"
      "r = span(1499, 1500)\n"
      "out('mixed', r.Paragraph:GetCommentLine(2))\n"
      "doc.Ranges:Release(2)\n"
      "r = span(1500, 1501)\n"
      "out('alike', r.Paragraph.CommentLine, r.Paragraph:GetCommentLine(2))\n"
      "doc.Ranges:Release(2)\n"
      "at(1501); doc.CurrentParagraph.Style:SetCommentLine(2, true)\n"
      "show('off')\n"
      "doc:Undo()\n"
      "show('undone')\n"
      "out('saved', doc:SaveAs('" + path + "'))\n");
  EXPECT_EQ(out,
            "range\t1\t0\t0\n"
            "set\t0/1 0/1 1/0 1/0 0/1 0/1\n"
            "where\t段落1502の本文です。\n"
            "mixed\tnil\n"
            "alike\t1\t0\n"
            "off\t0/1 0/1 1/0 0/1 0/1 0/1\n"
            "undone\t0/1 0/1 1/0 1/0 0/1 0/1\n"
            "saved\t0\n");
  const std::string again = Run(
      "local doc = Control.Document\n"
      "out(doc:Load('" + path + "'))\n"
      "local cur = doc.Cursor\n"
      "local s = {}\n"
      "for _, n in ipairs({1499, 1500, 1501, 1502}) do\n"
      "  cur.Page = (n - 1) // 40 + 1; cur.Row = (n - 1) % 40 + 1; cur.Column = 1\n"
      "  s[#s + 1] = tostring(doc.CurrentParagraph.Style.CommentLine)\n"
      "end\n"
      "out(table.concat(s, ' '))\n");
  EXPECT_EQ(again, "0\n0 1 1 0\n");
}

}  // namespace
}  // namespace mavo::host
