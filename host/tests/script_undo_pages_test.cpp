// The pages a long text is laid out on follow its undo and redo: where the
// text ends after each step taken back or done again is where it ended when
// the step was first made, and where a fresh layout of the saved text puts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptUndoPages : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=undopages"); }
};

// 600 paragraphs of 35 characters (21,000 units) on the default page (a line
// each, 40 lines to a page: 15 full pages) and on pages of 30 characters by
// 40 lines, across and down (two lines each: 30 full pages). At the end a
// user types a page break, takes it back with BackSpace, undoes that, gets
// the break back with Undelete, types another break, undoes it and types it
// again; then undoes every step and redoes them. Each break puts the end on
// a page of its own.
TEST_F(ScriptUndoPages, PageBreaksUndoneAndRedoneAtTheEndOfALongTextKeepItsPages) {
  const struct {
    const char* what;
    int flow;  // 0: the page as it comes
    int pages;
  } cases[] = {
      {"default", 0, 15},
      {"30 by 40 across", 1, 30},
      {"30 by 40 down", 2, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string document = (std::filesystem::path(Folder()) / "pages.omd").string();
    const std::string out = Run(std::string(testing::kPageSetupArguments) +
                                "local doc = Control.Document\n"
                                "if " + std::to_string(c.flow) + " > 0 then\n"
                                "  local s = doc.PageSetup\n"
                                "  s:__Initialize()\n"
                                "  local v = values(s)\n"
                                "  v[5] = " + std::to_string(c.flow) + "\n"  // __TextFlow
                                "  v[13] = 60\n"                              // __CharCount, in half columns
                                "  v[14] = 40\n"                              // __LineCount
                                "  v[46] = 0\n"                               // ColumnType: the counts decide
                                "  s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
                                "  s:Reflect()\n"
                                "  s:__End()\n"
                                "end\n"
                                "local ed, cur = doc.Edit, doc.Cursor\n"
                                "local t = {}\n"
                                "for i = 1, 600 do t[i] = string.rep('\\u{3042}', 35) end\n"
                                "out('typed', ed:Insert(table.concat(t, '\\n') .. '\\n'))\n"
                                "doc:UndoClear()\n"
                                "doc.MaxUndoCount = 1000\n"
                                "local function place() cur:JumpEnd() return cur.Page .. '/' .. cur.Row end\n"
                                "local steps = {\n"
                                "  function() ed:InsertPageBreak(1) end, function() ed:BackSpace(1) end,\n"
                                "  function() doc:Undo() end, function() ed:Undelete(1) end,\n"
                                "  function() ed:InsertPageBreak(1) end, function() doc:Undo() end,\n"
                                "  function() ed:InsertPageBreak(1) end}\n"
                                "local p = {place()}\n"
                                "for _, f in ipairs(steps) do f() p[#p + 1] = place() end\n"
                                "out('edited', table.concat(p, ' '))\n"
                                "p = {}\n"
                                "while doc.UndoCount > 0 do doc:Undo() p[#p + 1] = place() end\n"
                                "out('undone', table.concat(p, ' '))\n"
                                "p = {}\n"
                                "for _ = 1, 3 do doc:Redo() p[#p + 1] = place() end\n"
                                "out('redone', table.concat(p, ' '))\n"
                                "out('saved', doc:SaveAs('" + document + "'), doc:Load('" + document + "'))\n"
                                "out('loaded', place())\n");
    const auto page = [&](int after) { return std::to_string(c.pages + 1 + after) + "/1"; };
    EXPECT_EQ(out, "typed\t0\n"
                   "edited\t" + page(0) + " " + page(1) + " " + page(0) + " " + page(1) + " " + page(2) + " " +
                       page(3) + " " + page(2) + " " + page(3) + "\n"
                   "undone\t" + page(2) + " " + page(1) + " " + page(0) + "\n"
                   "redone\t" + page(1) + " " + page(2) + " " + page(3) + "\n"
                   "saved\t0\t0\n"
                   "loaded\t" + page(3) + "\n");
  }
}

}  // namespace
}  // namespace mavo::host
