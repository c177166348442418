// Free lines and braces drawn from a script with the maker: where their ends
// go, which arrows and brace kinds they keep, a drawing over the same ends
// replacing the old one, erasing, one undo step each, the saved file, and
// the printed page showing them the way they run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "host/tests/printed_page.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// drawn(): every free line as "Y,X-Y,X>start arrow,end arrow" and every brace
// as "Y,X-Y,X:kind", as the present position lists them ('-' for none).
const char* const kDrawn =
    "local function drawn()\n"
    "  local p = doc.Present\n"
    "  local function list(name, extra)\n"
    "    local l = p[name](p)\n"
    "    if type(l) ~= 'table' then return '-' end\n"
    "    local t = {}\n"
    "    for _, e in ipairs(l) do\n"
    "      t[#t + 1] = e['始点位置Ｙ'] .. ',' .. e['始点位置Ｘ'] .. '-' .. e['終点位置Ｙ'] .. ',' ..\n"
    "                  e['終点位置Ｘ'] .. extra(e)\n"
    "    end\n"
    "    return table.concat(t, ' ')\n"
    "  end\n"
    "  return list('xovGetDiagonalsInText', function(e) return '>' .. e['始点矢印'] .. ',' .. e['終点矢印'] end)\n"
    "      .. ' | ' .. list('xovGetParenthesesInText', function(e) return ':' .. e['ブレス種類'] end)\n"
    "end\n"
    "local function piece(kind, r1, c1, r2, c2, setup)\n"
    "  local mk = ed:CreateKeisenMake(kind)\n"
    "  mk.Operation = kind\n"
    "  if setup then setup(mk) end\n"
    "  cur.Row = r1; cur.Column = c1; mk:SetStartPosition()\n"
    "  cur.Row = r2; cur.Column = c2; mk:SetEndPosition()\n"
    "  return mk:Draw()\n"
    "end\n";

class ScriptKeisenFreeLines : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string("local doc = Control.Document\n"
                                             "local ed, cur = doc.Edit, doc.Cursor\n") +
                                     kDrawn + script,
                                 "=keisenfree");
  }
  platform::TempSettingsHome home_;
};

TEST_F(ScriptKeisenFreeLines, LinesAndBracesDrawnByTheMakerAreReplacedErasedUndoneAndKeptByTheFile) {
  const std::string path = home_.folder() + "/free.omd";
  const std::string out = Run(
      "ed:Insert('abcdefghij\\nklmnopqrst\\nuvwxyzabcd\\nefghijklmn\\nopqrstuvwx')\n"
      // Drawn upwards to the left, with an arrow where it ends.
      "out('line', piece(4, 4, 7, 2, 3, function(mk) mk.StartArrow = false; mk.EndArrow = true end), drawn())\n"
      // The same two ends the other way round: the new drawing replaces the old.
      "out('again', piece(4, 2, 3, 4, 7, function(mk) mk.StartArrow = true; mk.EndArrow = false end), drawn())\n"
      // Straight along a row from right to left: stored left to right, arrows exchanged.
      "out('row', piece(4, 5, 9, 5, 2, function(mk) mk.StartArrow = true; mk.EndArrow = false end), drawn())\n"
      // Taller than half its width: it stands on the start's column.
      "out('brace', piece(3, 1, 9, 4, 10), drawn())\n"
      "doc:Undo()\n"
      "out('undone', drawn())\n"
      "doc:Redo()\n"
      "out('redone', drawn())\n"
      "out('erase', piece(4, 5, 2, 5, 9, function(mk) mk.ExecMode = 2 end), drawn())\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "out('loaded', doc:Load('" + path + "'))\n"
      "out('read', drawn())\n");
  EXPECT_EQ(out,
            "line\t0\t2,3-4,7>0,1 | -\n"
            "again\t0\t2,3-4,7>1,0 | -\n"
            "row\t0\t2,3-4,7>1,0 5,2-5,9>0,1 | -\n"
            "brace\t0\t2,3-4,7>1,0 5,2-5,9>0,1 | 1,9-4,9:0\n"
            "undone\t2,3-4,7>1,0 5,2-5,9>0,1 | -\n"
            "redone\t2,3-4,7>1,0 5,2-5,9>0,1 | 1,9-4,9:0\n"
            "erase\t0\t2,3-4,7>1,0 | 1,9-4,9:0\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t2,3-4,7>1,0 | 1,9-4,9:0\n");
}

TEST_F(ScriptKeisenFreeLines, ABraceKeepsATipPlacedBetweenItsEndsAndLiesWhenItIsWiderThanTall) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = ed:CreateKeisenMake(3)\n"
      "cur.Row = 1; cur.Column = 4; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 6\n"
      "out('point', mk:SetFreeBraceOfParen(), mk.BraceType)\n"
      "cur.Row = 6; cur.Column = 4; mk:SetEndPosition()\n"
      "out('tip', mk:Draw(), drawn())\n"
      // A tip on one of the end rows leaves a bow.
      "cur.Row = 1; cur.Column = 8; mk:SetStartPosition()\n"
      "cur.Row = 1; cur.Column = 9; mk:SetFreeBraceOfParen()\n"
      "cur.Row = 5; cur.Column = 8; mk:SetEndPosition()\n"
      "out('tip on its end row', mk:Draw(), drawn())\n"
      // Wider than twice its height: it lies on the start's row.
      "out('lying', piece(3, 6, 2, 6, 9), drawn())\n");
  EXPECT_EQ(out,
            "point\ttrue\t2\n"
            "tip\t0\t- | 1,4-6,4:2\n"
            "tip on its end row\t0\t- | 1,4-6,4:2 1,8-5,8:0\n"
            "lying\t0\t- | 1,4-6,4:2 1,8-5,8:0 6,2-6,9:0\n");
}

// A line change over pieces: drawing restyles those with an end inside its
// region, erasing takes them away; Draw answers 0 once the change is made.
TEST_F(ScriptKeisenFreeLines, ALineChangeRestylesOrErasesThePiecesInItsRegionAndReportsSuccess) {
  const std::string out = Run(
      "ed:Insert('abcdefghij\\nklmnopqrst\\nuvwxyzabcd\\nefghijklmn\\nopqrstuvwx')\n"
      "out('lines', piece(4, 1, 2, 1, 8), piece(4, 4, 2, 4, 8))\n"
      "local function kinds()\n"
      "  local t = {}\n"
      "  for _, e in ipairs(doc.Present:xovGetDiagonalsInText()) do\n"
      "    t[#t + 1] = e['始点位置Ｙ'] .. ':' .. e['線種']\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out('before', kinds())\n"
      // Only the upper line has an end inside rows 1-2, columns 1-3.
      "out('restyle', piece(5, 1, 1, 2, 3, function(mk)\n"
      "  mk.ExecMode = 1; mk.LineStyle = 5; mk.ChangeLineStyle = true; mk.ChangeLineColor = false end), kinds())\n"
      "doc:Undo()\n"
      "out('undone', kinds())\n"
      "out('erase', piece(5, 3, 1, 5, 3, function(mk) mk.ExecMode = 2 end), drawn())\n");
  // The style the first lines were drawn with, read back before the change.
  const std::string::size_type tab = out.find("before\t1:");
  ASSERT_NE(tab, std::string::npos) << out;
  const std::string kind = out.substr(tab + 9, out.find(' ', tab) - tab - 9);
  ASSERT_NE(kind, "5");
  EXPECT_EQ(out, "lines\t0\t0\n"
                 "before\t1:" + kind + " 4:" + kind + "\n"
                 "restyle\t0\t1:5 4:" + kind + "\n"
                 "undone\t1:" + kind + " 4:" + kind + "\n"
                 "erase\t0\t1,2-1,8>0,0 | -\n");
}

// Line-end mode (ExecMode 3): a piece is taken up by the end under the caret
// and drawn again to the new end, keeping its arrows, its look and, for a
// brace, whether it stands or lies; one undo step. Where no piece ends
// nothing starts.
TEST_F(ScriptKeisenFreeLines, APieceTakenUpByItsEndIsDrawnAgainToTheNewEndInOneUndoStep) {
  const std::string out = Run(
      "ed:Insert('abcdefghij\\nklmnopqrst\\nuvwxyzabcd\\nefghijklmn\\nopqrstuvwx\\nabc\\nabc\\nabc')\n"
      "out('line', piece(4, 2, 3, 4, 7, function(mk) mk.StartArrow = true; mk.EndArrow = false; mk.LineStyle = 5 end))\n"
      "out('brace', piece(3, 6, 2, 6, 9))\n"
      "out('before', drawn())\n"
      "local function styles()\n"
      "  local t = {}\n"
      "  for _, e in ipairs(doc.Present:xovGetDiagonalsInText()) do t[#t + 1] = e['線種'] end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out('style', styles())\n"
      "local function move(kind, r1, c1, r2, c2)\n"
      "  local mk = ed:CreateKeisenMake(kind)\n"
      "  mk.Operation = kind\n"
      "  mk.ExecMode = 3\n"
      "  cur.Row = r1; cur.Column = c1\n"
      "  local started = mk:SetStartPosition()\n"
      "  local state = mk.State\n"
      "  cur.Row = r2; cur.Column = c2\n"
      "  mk:SetEndPosition()\n"
      "  return started, state, mk:Draw()\n"
      "end\n"
      // The line's lower end goes from row 4 to row 5; its upper end and arrow stay.
      "out('moved', move(4, 4, 7, 5, 9))\n"
      "out('after', drawn(), styles())\n"
      "doc:Undo()\n"
      "out('undone', drawn())\n"
      "doc:Redo()\n"
      // The lying brace taken up by its right end stays lying though the new
      // place lies further down than across.
      "out('brace moved', move(3, 6, 9, 8, 5))\n"
      "out('brace after', drawn())\n"
      // No piece ends at row 1, column 1: the maker stays without a start.
      "out('nothing', move(4, 1, 1, 3, 3))\n"
      "out('unchanged', drawn())\n");
  EXPECT_EQ(out,
            "line\t0\n"
            "brace\t0\n"
            "before\t2,3-4,7>1,0 | 6,2-6,9:0\n"
            "style\t5\n"
            "moved\t0\t2\t0\n"
            "after\t2,3-5,9>1,0 | 6,2-6,9:0\t5\n"
            "undone\t2,3-4,7>1,0 | 6,2-6,9:0\n"
            "brace moved\t0\t2\t0\n"
            "brace after\t2,3-5,9>1,0 | 6,2-6,5:0\n"
            "nothing\t0\t1\t0\n"
            "unchanged\t2,3-5,9>1,0 | 6,2-6,5:0\n");
}

// DeleteDiagramOnEdge: index 1 takes the braces ending at the caret, 2 the
// free lines, 3 both, in one undo step each; 0 and 4 do nothing.
TEST_F(ScriptKeisenFreeLines, DeleteDiagramOnEdgeTakesThePiecesOfItsIndexEndingAtTheCaret) {
  const std::string out = Run(
      "ed:Insert('abcdefghij\\nklmnopqrst\\nuvwxyzabcd\\nefghijklmn\\nopqrstuvwx')\n"
      "piece(4, 1, 2, 4, 2)\n"
      "piece(4, 4, 2, 4, 8)\n"
      "piece(3, 4, 2, 1, 5)\n"
      "piece(4, 2, 9, 5, 9)\n"
      "out('before', drawn())\n"
      "local mk = ed:CreateKeisenMake(4)\n"
      "cur.Row = 4; cur.Column = 2\n"
      "out('index 0', mk:DeleteDiagramOnEdge(0), mk:DeleteDiagramOnEdge(4), drawn())\n"
      "out('braces', mk:DeleteDiagramOnEdge(1), drawn())\n"
      "out('lines', mk:DeleteDiagramOnEdge(2), drawn())\n"
      "doc:Undo()\n"
      "out('undone', drawn())\n"
      "doc:Undo()\n"
      "out('undone twice', drawn())\n"
      "out('both', mk:DeleteDiagramOnEdge(3), drawn())\n"
      // Nothing ends here: nothing goes and nothing fails.
      "cur.Row = 3; cur.Column = 5\n"
      "out('none', mk:DeleteDiagramOnEdge(3), drawn())\n");
  EXPECT_EQ(out,
            "before\t1,2-4,2>0,0 2,9-5,9>0,0 4,2-4,8>0,0 | 1,2-4,2:0\n"
            "index 0\t0\t0\t1,2-4,2>0,0 2,9-5,9>0,0 4,2-4,8>0,0 | 1,2-4,2:0\n"
            "braces\t0\t1,2-4,2>0,0 2,9-5,9>0,0 4,2-4,8>0,0 | -\n"
            "lines\t0\t2,9-5,9>0,0 | -\n"
            "undone\t1,2-4,2>0,0 2,9-5,9>0,0 4,2-4,8>0,0 | -\n"
            "undone twice\t1,2-4,2>0,0 2,9-5,9>0,0 4,2-4,8>0,0 | 1,2-4,2:0\n"
            "both\t0\t2,9-5,9>0,0 | -\n"
            "none\t0\t2,9-5,9>0,0 | -\n");
}

// The dark pixels of one printed page that another one lacks.
struct Added {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  // Mean x of the added pixels in the upper and the lower quarter of their rows.
  double upperX = 0, lowerX = 0;
};

Added AddedPixels(const testing::PrintedPage& with, const testing::PrintedPage& without) {
  Added a;
  for (int y = 0; y < with.Height(); ++y) {
    for (int x = 0; x < with.Width(); ++x) {
      if (!with.Dark(x, y) || without.Dark(x, y)) continue;
      ++a.count;
      a.left = std::min(a.left, x);
      a.right = std::max(a.right, x);
      a.top = std::min(a.top, y);
      a.bottom = std::max(a.bottom, y);
    }
  }
  if (a.count == 0) return a;
  const int quarter = std::max((a.bottom - a.top) / 4, 1);
  double upper = 0, lower = 0;
  int nu = 0, nl = 0;
  for (int y = a.top; y <= a.bottom; ++y) {
    for (int x = a.left; x <= a.right; ++x) {
      if (!with.Dark(x, y) || without.Dark(x, y)) continue;
      if (y < a.top + quarter) upper += x, ++nu;
      if (y > a.bottom - quarter) lower += x, ++nl;
    }
  }
  a.upperX = nu ? upper / nu : 0;
  a.lowerX = nl ? lower / nl : 0;
  return a;
}

// A variable space reaching a refer point goes in at the left one of the
// refer point and the caret; when that one stands on a drawn free line the
// space is refused there, whichever of the two it is.
TEST_F(ScriptKeisenFreeLines, AVariableSpaceToTheReferPointIsRefusedOnADrawnLine) {
  const struct {
    const char* refer;
    const char* caret;
    const char* code;
  } cases[] = {
      {"cur.Row = 2; cur.Column = 4", "cur.Row = 1; cur.Column = 8", "010111FC"},
      {"cur.Row = 1; cur.Column = 8", "cur.Row = 2; cur.Column = 4", "010111FC"},
      {"cur.Row = 3; cur.Column = 4", "cur.Row = 1; cur.Column = 8", "00000000"},
      {"cur.Row = 2; cur.Column = 4", "cur.Row = 3; cur.Column = 2", "00000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.refer) + " / " + c.caret);
    const std::string out = Run(
        "ed:Insert('abcdefghij\\nklmnopqrst\\nuvwxyzabcd')\n"
        "out('line', piece(4, 2, 2, 2, 9), drawn())\n" + std::string(c.refer) + "\n"
        "out('point', ed:PointForVariableSpace())\n" + c.caret + "\n"
        "out('check', string.format('%08X', ed:IsExecutable(106)))\n");
    EXPECT_EQ(out, std::string("line\t0\t2,2-2,9>0,0 | -\npoint\t0\ncheck\t") + c.code + "\n");
  }
}

TEST_F(ScriptKeisenFreeLines, ThePrintedPageShowsEachPieceTheWayItRuns) {
  if (!testing::HavePdfRasterizer()) GTEST_SKIP() << "no pdftoppm";
  const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_keisen_free.pdf");
  const auto printed = [&](const std::string& drawing) {
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out =
        Run("ed:Insert('abc')\n" + drawing +
            "out('print', doc:PrintOut(1, 1, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n");
    platform::ClearPrintDestination();
    testing::PrintedPage page(pdf);
    std::filesystem::remove(pdf);
    return std::pair{out, std::move(page)};
  };
  const auto [plainOut, plain] = printed("");
  ASSERT_EQ(plainOut, "print\t0\n");
  ASSERT_GT(plain.Width(), 0);

  // Down to the right, then down to the left over the same rows and columns.
  const auto [rightOut, right] = printed("out('draw', piece(4, 4, 4, 9, 24))\n");
  const auto [leftOut, left] = printed("out('draw', piece(4, 4, 24, 9, 4))\n");
  EXPECT_EQ(rightOut, "draw\t0\nprint\t0\n");
  EXPECT_EQ(leftOut, "draw\t0\nprint\t0\n");
  const Added r = AddedPixels(right, plain);
  const Added l = AddedPixels(left, plain);
  // Twenty columns across and five lines down, far more than a character's strokes.
  EXPECT_GT(r.right - r.left, 100);
  EXPECT_GT(r.bottom - r.top, 40);
  EXPECT_LT(r.upperX + 40, r.lowerX);
  EXPECT_GT(l.upperX, l.lowerX + 40);
  EXPECT_NEAR(l.right - l.left, r.right - r.left, 4);

  // A brace standing over six lines: tall and narrow, but with arms.
  const auto [braceOut, brace] = printed("out('draw', piece(3, 3, 10, 9, 11))\n");
  EXPECT_EQ(braceOut, "draw\t0\nprint\t0\n");
  const Added b = AddedPixels(brace, plain);
  EXPECT_GT(b.bottom - b.top, 80);
  EXPECT_GT(b.right - b.left, 2);
  EXPECT_LT(3 * (b.right - b.left), b.bottom - b.top);
}

}  // namespace
}  // namespace mavo::host
