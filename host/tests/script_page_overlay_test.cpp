// Overlay papers as a macro marks them through the page styles: the run must
// be whole papers of one page style, else the refusal names what is wrong.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

class ScriptPageOverlay : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(testing::kChangePageStyle + std::string(kHelpers) + testing::kStyleFrom + script,
                                 "=overlay");
  }
  // The script run by the program in a child under a time limit, so that a
  // layout that never ends fails the test instead of stopping the run.
  static testing::RunResult RunTimed(const std::string& script) {
    const std::filesystem::path folder =
        platform::testing::ScratchFolder() / ("overlay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "overlay.lua") << "local function out(...) print(...) end\n" << kHelpers << testing::kStyleFrom
                                          << script;
    testing::RunResult r = testing::RunIn(
        folder.string(), "timeout 120 " + testing::Quoted(platform::ProgramFolder() + "/mavo") + " script overlay.lua");
    std::filesystem::remove_all(folder);
    return r;
  }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed, cur, ps = doc.Edit, doc.Cursor, doc.PageStyles\n"
      "local function hex(v) return string.format('%08X', v) end\n"
      "local function styles(n)\n"
      "  local t = {}\n"
      "  for p = 1, n do cur.Page = p t[p] = cur.Page .. ':' .. ps:GetCaretPageStyleID() end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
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
      "styleFrom(3, key)\n"
      "out('last page styled', ps:GetCaretPageStyleID() == key)\n"
      "out('two styles', hex(ps:OverlayPageSet(2, 3, 0)))\n");
  EXPECT_EQ(out,
            "last page styled\ttrue\n"
            "two styles\t010110AC\n");
}

// Pages 3 and 4 run in style B, opened by its style line; the overlay's start
// mark goes after that line. Marked once or twice, the layout ends and the
// pages keep their style.
TEST_F(ScriptPageOverlay, AnOverlayOverANamedStyleRunEndsAndKeepsTheStyle) {
  const testing::RunResult r = RunTimed(
      "pages(4)\n"
      "local key = ps:Add('B')\n"
      "styleFrom(3, key)\n"
      "out('key', key)\n"
      "out('before', styles(4))\n"
      "out('overlay', hex(ps:OverlayPageSet(3, 4, 0)))\n"
      "out('after', styles(4))\n"
      "out('again', hex(ps:OverlayPageSet(3, 4, 0)))\n"
      "out('then', styles(4))\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "key\t1\n"
            "before\t1:0 2:0 3:1 4:1\n"
            "overlay\t00000000\n"
            "after\t1:0 2:0 3:1 4:1\n"
            "again\t00000000\n"
            "then\t1:0 2:0 3:1 4:1\n");
}

// The start mark's value is the overlay's mode, not a page style: with a
// style of number 1 in the table, mode 1 leaves the pages in theirs.
TEST_F(ScriptPageOverlay, TheModeIsNoPageStyle) {
  const std::string out = Run(
      "pages(4)\n"
      "local key = ps:Add('B')\n"
      "out('key', key)\n"
      "out('overlay', hex(ps:OverlayPageSet(1, 2, 1)))\n"
      "out('styles', styles(4))\n");
  EXPECT_EQ(out,
            "key\t1\n"
            "overlay\t00000000\n"
            "styles\t1:0 2:0 3:0 4:0\n");
}

// The overlay's end mark closes page 2. A style started on page 3 opens that
// page with its text: the mark stays with page 2 and no page is left holding
// only the mark. Page 5 is where the style ends after the selection.
TEST_F(ScriptPageOverlay, AStyleStartedAfterAnOverlayKeepsTheTextOnItsPage) {
  const testing::RunResult r = RunTimed(
      "pages(4)\n"
      "local key = ps:Add('B')\n"
      "out('overlay', hex(ps:OverlayPageSet(1, 2, 0)))\n"
      "out('before', styles(5))\n"
      "styleFrom(3, key)\n"
      "out('after', styles(6))\n"
      "styleFrom(1, 0)\n"
      "out('back', styles(5))\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output,
            "overlay\t00000000\n"
            "before\t1:0 2:0 3:0 4:0 4:0\n"
            "after\t1:0 2:0 3:1 4:1 5:0 5:0\n"
            "back\t1:0 2:0 3:0 4:0 4:0\n");
}

// Two pages to a paper: a run must begin on a paper's first page and end on
// its last.
TEST_F(ScriptPageOverlay, ARunThatSplitsAPaperIsRefused) {
  const std::string out = Run(
      "pages(6)\n"
      "local key = ps:Add('Two')\n"
      "local s = ps:Item('Two')\n"
      "out('one to a paper', s.DoublePrint)\n"
      "out('change', hex(change(ps, s, {[16] = 1})))\n"
      "out('two to a paper', ps:Item('Two').DoublePrint)\n"
      "styleFrom(1, key)\n"
      "out('styled', styles(1))\n"
      "out('one paper', hex(ps:OverlayPageSet(1, 2, 0)))\n"
      "out('second page to third', hex(ps:OverlayPageSet(2, 3, 0)))\n"
      "out('first page to third', hex(ps:OverlayPageSet(1, 3, 0)))\n"
      "out('second page to fourth', hex(ps:OverlayPageSet(2, 4, 0)))\n"
      "out('whole papers', hex(ps:OverlayPageSet(1, 4, 0)))\n");
  EXPECT_EQ(out,
            "one to a paper\t0\n"
            "change\t00000000\n"
            "two to a paper\t1\n"
            "styled\t1:1\n"
            "one paper\t010110A9\n"
            "second page to third\t010110AA\n"
            "first page to third\t010110AA\n"
            "second page to fourth\t010110AA\n"
            "whole papers\t00000000\n");
}

// The overlay worker's checks: at the caret the overlay may change only on
// an overlay paper of the main text; a range may become one only over whole
// papers with no overlay paper between its first and last.
TEST_F(ScriptPageOverlay, TheOverlayChecksAnswerForTheCaretsPaperAndTheRangesPapers) {
  const std::string out = Run(
      "pages(4)\n"
      "local function from(page)\n"
      "  cur.Page = page == 1 and 2 or 1\n"
      "  cur.Page = page\n"
      "  cur.OnSelectRange = 1\n"
      "  cur:JumpEnd()\n"
      "  local r = doc.Ranges:Add()\n"
      "  cur.OnSelectRange = 0\n"
      "  local answer = hex(r:IsExecutable(261))\n"
      "  doc.Ranges:Release(2)\n"
      "  return answer\n"
      "end\n"
      "cur.Page = 2\n"
      "out('plain paper', hex(ed:IsExecutable(205)))\n"
      "out('last two papers', from(3))\n"
      "out('last paper alone', from(4))\n"
      "out('overlay', hex(ps:OverlayPageSet(2, 3, 0)))\n"
      "cur.Page = 3\n"
      "out('on the overlay', hex(ed:IsExecutable(205)))\n"
      "cur.Page = 1\n"
      "out('before it', hex(ed:IsExecutable(205)))\n"
      "out('across it', from(1))\n");
  EXPECT_EQ(out,
            "plain paper\t010110A8\n"
            "last two papers\t00000000\n"
            "last paper alone\t010110A9\n"
            "overlay\t00000000\n"
            "on the overlay\t00000000\n"
            "before it\t010110A8\n"
            "across it\t010110AB\n");
}

// A range over whole papers becomes an overlay as the page styles' own
// setting makes one; a range the check refuses changes nothing.
TEST_F(ScriptPageOverlay, ARangeMadeAnOverlayPutsItsPapersUnderTheOverlay) {
  const std::string out = Run(
      "pages(4)\n"
      "local function overlayFrom(page)\n"
      "  cur.Page = page == 1 and 2 or 1\n"
      "  cur.Page = page\n"
      "  cur.OnSelectRange = 1\n"
      "  cur:JumpEnd()\n"
      "  local r = doc.Ranges:Add()\n"
      "  cur.OnSelectRange = 0\n"
      "  r:OverlaySet(0)\n"
      "  doc.Ranges:Release(2)\n"
      "end\n"
      "local function at(page) cur.Page = page return hex(ed:IsExecutable(205)) end\n"
      "overlayFrom(4)\n"
      "out('one paper refused', at(4))\n"
      "overlayFrom(3)\n"
      "out('first of the overlay', at(3))\n"
      "out('last of the overlay', at(4))\n"
      "out('before it', at(2))\n");
  EXPECT_EQ(out,
            "one paper refused\t010110A8\n"
            "first of the overlay\t00000000\n"
            "last of the overlay\t00000000\n"
            "before it\t010110A8\n");
}

}  // namespace
}  // namespace mavo::host
