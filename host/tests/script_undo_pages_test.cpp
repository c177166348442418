// The pages a long text is laid out on follow its undo and redo, and come
// back from the layout cache of its file: where the text ends after each
// step taken back or done again is where it ended when the step was first
// made, and the pages a loaded document shows end where the saved layout,
// and a fresh layout of the same text, end them.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptLongTextPages : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string(testing::kPageSetupArguments) + testing::kGridPage + script, "=pages");
  }
};

// The default page and pages of 30 characters by 40 lines, across and down.
struct Page {
  const char* what;
  int flow;
};
constexpr Page kPages[] = {{"default", 0}, {"30 by 40 across", 1}, {"30 by 40 down", 2}};

// 600 paragraphs of 35 characters (21,000 units): a line each on the default
// page, 40 lines to a page (15 full pages), two lines each on the 30 by 40
// pages (30 full pages). At the end a user types a page break, takes it back
// with BackSpace, undoes that, gets the break back with Undelete, types
// another break, undoes it and types it again; then undoes every step and
// redoes them. Each break puts the end on a page of its own.
TEST_F(ScriptLongTextPages, PageBreaksUndoneAndRedoneAtTheEndOfALongTextKeepItsPages) {
  const int fullPages[] = {15, 30, 30};
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    const Page& c = kPages[i];
    SCOPED_TRACE(c.what);
    const std::string document = (std::filesystem::path(Folder()) / "pages.omd").string();
    const std::string out = Run("grid(" + std::to_string(c.flow) + ")\n"
                                "local doc = Control.Document\n"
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
    const auto page = [&](int after) { return std::to_string(fullPages[i] + 1 + after) + "/1"; };
    EXPECT_EQ(out, "typed\t0\n"
                   "edited\t" + page(0) + " " + page(1) + " " + page(0) + " " + page(1) + " " + page(2) + " " +
                       page(3) + " " + page(2) + " " + page(3) + "\n"
                   "undone\t" + page(2) + " " + page(1) + " " + page(0) + "\n"
                   "redone\t" + page(1) + " " + page(2) + " " + page(3) + "\n"
                   "saved\t0\t0\n"
                   "loaded\t" + page(3) + "\n");
  }
}

// 600 paragraphs of 5 to 59 characters, a page break after every 50th, laid
// out to the end and saved. Loaded with its layout cache (Load's Fast flag)
// and without it, a late page asked for first, the last row of pages 1, 2,
// 3, 9, 10, 14, 15, 16 and 20 and the text's end are those of the saved
// layout; a keystroke on page 1 keeps them; a return, 50 characters and a
// page break typed on page 15 give the pages a fresh layout of the edited
// text gives, with the cache or without.
TEST_F(ScriptLongTextPages, PagesLoadedFromTheLayoutCacheEndWhereTheSavedLayoutEndedThem) {
  for (const Page& c : kPages) {
    SCOPED_TRACE(c.what);
    const std::string folder = Folder();
    const std::string out = Run("grid(" + std::to_string(c.flow) + ")\n"
                                "local doc = Control.Document\n"
                                "local ed, cur = doc.Edit, doc.Cursor\n"
                                "local t = {}\n"
                                "for i = 1, 600 do\n"
                                "  t[i] = string.rep('\\u{3042}', (i % 7) * 9 + 5) .. (i % 50 == 0 and '\\12' or '')\n"
                                "end\n"
                                "out('typed', ed:Insert(table.concat(t, '\\n')))\n"
                                "local function ends()\n"
                                "  local e = {}\n"
                                "  for _, p in ipairs({1, 2, 3, 9, 10, 14, 15, 16, 20}) do\n"
                                "    cur.Page = p + 1; cur.Row = 1; cur.Column = 1; cur:Up(1)\n"
                                "    e[#e + 1] = cur.Page .. '/' .. cur.Row\n"
                                "  end\n"
                                "  cur:JumpEnd()\n"
                                "  return table.concat(e, ' ') .. ' ' .. cur.Page .. '/' .. cur.Row\n"
                                "end\n"
                                "local saved = ends()\n"
                                "local path = '" + folder + "/cache.omd'\n"
                                "out('saved', doc:SaveAs(path))\n"
                                "local edited = {}\n"
                                "for _, fast in ipairs({true, false}) do\n"
                                "  out('loaded', fast, doc:Load(path, nil, nil, nil, false, fast))\n"
                                "  cur.Page = 20; cur.Row = 3; cur.Column = 1\n"
                                "  out('late page', cur.Page, cur.Row, ends() == saved)\n"
                                "  cur.Page = 1; cur.Row = 2; cur.Column = 1\n"
                                "  out('keystroke', ed:Insert('x'), ends() == saved)\n"
                                "  cur.Page = 15; cur.Row = 3; cur.Column = 1\n"
                                "  ed:InsertReturn(1); ed:Insert(string.rep('\\u{3044}', 50)); ed:InsertPageBreak(1)\n"
                                "  edited[#edited + 1] = ends()\n"
                                "  out('edited', edited[#edited] ~= saved)\n"
                                "  doc:SaveAs('" + folder + "/edited.omd')\n"
                                "  doc:Load('" + folder + "/edited.omd')\n"
                                "  out('fresh', ends() == edited[#edited])\n"
                                "end\n"
                                "out('cache or not', edited[1] == edited[2])\n");
    EXPECT_EQ(out, "typed\t0\n"
                   "saved\t0\n"
                   "loaded\ttrue\t0\n"
                   "late page\t20\t3\ttrue\n"
                   "keystroke\t0\ttrue\n"
                   "edited\ttrue\n"
                   "fresh\ttrue\n"
                   "loaded\tfalse\t0\n"
                   "late page\t20\t3\ttrue\n"
                   "keystroke\t0\ttrue\n"
                   "edited\ttrue\n"
                   "fresh\ttrue\n"
                   "cache or not\ttrue\n");
  }
}

}  // namespace
}  // namespace mavo::host
