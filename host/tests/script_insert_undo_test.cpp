// An Insert whose text starts with a return or page break that cannot go in
// where the caret stands moves the caret on instead and types the rest
// there: what it typed is one undo step of its own.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptInsertUndo : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=insertundo"); }
};

// A document saved from an RTF conversion refuses typing on its first row:
// Insert("xy") there is refused whole. A form feed first moves the caret to
// the heading on the next row and the rest goes in there, on a log that had
// no step yet and after a step typed elsewhere; each undo takes back that
// Insert and nothing else. 600 paragraphs follow the converted text.
TEST_F(ScriptInsertUndo, AnInsertThatMovesOnAtAFormFeedIsOneUndoStep) {
  const std::string document = CopyOfStored("rich-rtf.omd");
  const std::string out = Run("local doc = Control.Document\n"
                              "out('load', doc:Load('" + document + "') >= 0)\n"
                              "local ed, cur = doc.Edit, doc.Cursor\n"
                              "local function text()\n"
                              "  ed:SelectAll(0)\n"
                              "  local r = doc.Ranges:Add()\n"
                              "  local s = r and r:GetString() or ''\n"
                              "  doc.Ranges:Release(2)\n"
                              "  return s\n"
                              "end\n"
                              "cur:JumpEnd()\n"
                              "local t = {}\n"
                              "for i = 1, 600 do t[i] = string.rep('\\u{3042}', 35) end\n"
                              "out('long', ed:Insert(table.concat(t, '\\n')))\n"
                              "doc:UndoClear()\n"
                              "doc.MaxUndoCount = 1000\n"
                              "local start = text()\n"
                              "local function top() cur.Page = 1; cur.Row = 1; cur.Column = 1 end\n"
                              "top()\n"
                              "out('plain', ed:Insert('xy'), doc.UndoCount, text() == start)\n"
                              "out('form feed', ed:Insert('\\12\\u{20BB7}'), doc.UndoCount, text() == '\\u{20BB7}' .. start)\n"
                              "out('undone', doc.UndoCount, doc:Undo(), text() == start)\n"
                              "out('redone', doc:Redo(), doc.UndoCount, text() == '\\u{20BB7}' .. start)\n"
                              "cur.Page = 1; cur.Row = 3; cur.Column = 2\n"
                              "out('typed', ed:Insert('ab'), doc.UndoCount)\n"
                              "local typed = text()\n"
                              "top()\n"
                              "out('form feed', ed:Insert('\\12cd'), doc.UndoCount, text() == 'cd' .. typed)\n"
                              "doc:Undo()\n"
                              "out('undone', doc.UndoCount, text() == typed)\n"
                              "doc:Undo()\n"
                              "out('undone', doc.UndoCount, text() == '\\u{20BB7}' .. start)\n");
  EXPECT_EQ(out,
            "load\ttrue\n"
            "long\t0\n"
            "plain\t501\t0\ttrue\n"
            "form feed\t0\t1\ttrue\n"
            "undone\t1\tnil\ttrue\n"
            "redone\tnil\t1\ttrue\n"
            "typed\t0\t2\n"
            "form feed\t0\t3\ttrue\n"
            "undone\t2\ttrue\n"
            "undone\t1\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
