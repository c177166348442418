// Blocks (rectangles of columns) as a script makes and moves them through
// the live control by name: clearing, copying and pasting them keeps the
// text right of the rectangle in its columns; the paste setup's repeat
// count; the caret's place in a saved file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

class ScriptBlocks : public testing::ScriptOutputTest {
 protected:
  // The clipboard is the process's: what a script copied goes with it.
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(kHelpers + script + "ed:xovClearClipBoard()\n", "=blocks");
  }
  platform::TempSettingsHome home_;

 private:
  // text(): the document's text line by line; range(unit, row, column,
  // row, column): a range made in range mode from one caret place to another.
  static inline const std::string kHelpers =
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local function text()\n"
      "  doc.Ranges:Release(2)\n"
      "  doc.UnitRange = 1\n"
      "  ed:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local s = r and table.concat(r:GetString(5), '/') or '<none>'\n"
      "  doc.Ranges:Release(2)\n"
      "  return s\n"
      "end\n" +
      std::string(testing::kMakeRange);
};

// Clear(2) blanks the text under the block, as wide as it was; Clear(3)
// takes ruled lines only; other units are refused and nothing changes. The
// clear is one undo step.
TEST_F(ScriptBlocks, ClearingABlockKeepsTheTextRightOfItInItsColumns) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "out('text', range(5, 1, 3, 3, 6):Clear(2), text())\n"
      "doc:Undo()\n"
      "out('undone', text())\n"
      "out('ruled only', range(5, 1, 3, 3, 6):Clear(3), text())\n"
      "out('characters', range(1, 1, 1, 1, 4):Clear(1), text())\n"
      "doc.Ranges:Release(2)\n"
      "out('lines', range(2, 1, 1, 2, 1):Clear(1), text())\n");
  EXPECT_EQ(out,
            "text\t0\tab   fgh/ij   nop/qr   vwx/yz\n"
            "undone\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            "ruled only\t0\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            // A character range is no block (-90 as the member reports it); a line range is refused.
            "characters\t16843002\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            "lines\t0\tabcdefgh/ijklmnop/qrstuvwx/yz\n");
}

// Half-width cells 1-2 of four lines: the full-width characters an edge
// cuts go whole, padded as wide as they were; a line ending inside the
// block loses its end without blanks.
TEST_F(ScriptBlocks, ClearingTakesCutCharactersWholeAndPadsNoLineEnd) {
  const std::string out = Run(
      "ed:Insert('abcdef\\nあいうえ\\nab\\nwxyzwxyz')\n"
      "out('wide', range(5, 1, 2, 4, 4):Clear(2), text())\n");
  EXPECT_EQ(out, "wide\t0\ta  def/    うえ/a/w  zwxyz\n");
}

// A copied block pasted over longer lines replaces what lies under it;
// over shorter lines they are filled with blanks to the block's column
// first (columns past a line's end are full width); past the right margin
// it is refused and nothing changes; lines past the text's end are made.
TEST_F(ScriptBlocks, PastingABlockLaysItsLinesOverTheTargetLines) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "out('copy', range(5, 1, 3, 3, 6):Copy(), text())\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('over', ed:Paste(), text())\n"
      "doc:Undo()\n"
      "cur.Row = 2; cur.Column = 12\n"
      "out('short', ed:Paste(), text())\n"
      "doc:Undo()\n"
      "cur.Row = 6; cur.Column = 40\n"
      "out('margin', ed:Paste(), text())\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('beyond', ed:Paste(), text())\n");
  EXPECT_EQ(out,
            "copy\t0\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            "over\t0\tcdedefgh/klmlmnop/stutuvwx/yz\n"
            // Column 12 is eight half cells of text and three full columns on: half cell 14.
            "short\t0\tabcdefgh/ijklmnop      cde/qrstuvwx      klm/yz            stu\n"
            // -124: half cell 78 and three more pass the 80 of the line.
            "margin\t16843163\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            "beyond\t0\tabcdefgh/ijklmnop/cdetuvwx/klm/stu\n");
}

// A layout box's anchor stands at its line's start as a blank of its own.
// A block pasted over it overwrites the line's text columns as it does on
// the same line without the box (klm over abc, d where it was) and the
// anchor stays at the start: the box keeps its line through undo, a saved
// file and a cut of the line, which takes the box along.
TEST_F(ScriptBlocks, ABlockPastedOverABoxsAnchorOverwritesTheTextAndKeepsTheAnchor) {
  const std::string file = home_.folder() + "/box.omd";
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "cur.Row = 1; cur.Column = 1; doc.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "out('copy', range(5, 2, 3, 3, 6):Copy(), text(), doc.LayoutBoxes.Count)\n"
      "doc.Ranges:Release(2)\n"
      "for _, column in ipairs({1, 2, 3}) do\n"
      "  cur.Row = 1; cur.Column = column\n"
      "  out('at ' .. column, ed:Paste(), text(), doc.LayoutBoxes.Count)\n"
      "  doc:Undo()\n"
      "  out('undone', text(), doc.LayoutBoxes.Count)\n"
      "end\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('kept', ed:Paste())\n"
      "out('reread', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), text(), doc.LayoutBoxes.Count)\n"
      "out('line cut', range(2, 1, 1, 1, 1):Cut(), text(), doc.LayoutBoxes.Count)\n"
      "doc:Undo()\n"
      "out('uncut', text(), doc.LayoutBoxes.Count)\n");
  EXPECT_EQ(out,
            "copy\t0\t abcdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            // The anchor's column and the first letter's both start the block at the letter.
            "at 1\t0\t klmdefgh/stulmnop/qrstuvwx/yz\t1\n"
            "undone\t abcdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            "at 2\t0\t klmdefgh/stulmnop/qrstuvwx/yz\t1\n"
            "undone\t abcdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            // b is the text's half cell 1: the block starts at the next even one, as without the box.
            "at 3\t0\t abklmfgh/ijstunop/qrstuvwx/yz\t1\n"
            "undone\t abcdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            "kept\t0\n"
            "reread\t0\t0\t klmdefgh/stulmnop/qrstuvwx/yz\t1\n"
            "line cut\t0\tstulmnop/qrstuvwx/yz\t0\n"
            "uncut\t klmdefgh/stulmnop/qrstuvwx/yz\t1\n");
}

// A block cleared or copied over a box's anchor: the clear blanks the
// letters under it and leaves the anchor at the line's start; the copy
// takes the letters (the block's columns are the text's, as for a paste),
// not the anchor, so its paste brings no second box.
TEST_F(ScriptBlocks, ABlockClearedOrCopiedOverABoxsAnchorLeavesTheAnchorWhereItStands) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "cur.Row = 1; cur.Column = 1; doc.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "out('clear', range(5, 1, 1, 2, 3):Clear(2), text(), doc.LayoutBoxes.Count)\n"
      "doc:Undo()\n"
      "out('undone', text(), doc.LayoutBoxes.Count)\n"
      "doc.Ranges:Release(2)\n"
      "out('copy', range(5, 1, 1, 2, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('paste', ed:Paste(), text(), doc.LayoutBoxes.Count)\n");
  EXPECT_EQ(out,
            "clear\t0\t   cdefgh/  klmnop/qrstuvwx/yz\t1\n"
            "undone\t abcdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            "copy\t0\n"
            "paste\t0\t abcdefgh/ijklmnop/abstuvwx/ij\t1\n");
}

// A frame standing in the text between b and c takes no column of a block
// either: the block's klm goes over abc, the frame stays in the line after
// what was pasted; a clear blanks abcd and keeps it; undo puts the letters
// back around it.
TEST_F(ScriptBlocks, AFrameStandingInTheTextStaysInTheLineABlockOverwrites) {
  const std::string file = home_.folder() + "/inline.omd";
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "doc.FrameSetup.Type = 1\n"
      "cur.Row = 1; cur.Column = 3; doc.LayoutBoxes:Add('in text', 0, 0, 3, 3)\n"
      "out('made', text(), doc.LayoutBoxes.Count)\n"
      "out('copy', range(5, 2, 3, 3, 6):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('paste', ed:Paste(), text(), doc.LayoutBoxes.Count)\n"
      "doc:Undo()\n"
      "out('undone', text(), doc.LayoutBoxes.Count)\n"
      "out('clear', range(5, 1, 1, 2, 5):Clear(2), text(), doc.LayoutBoxes.Count)\n"
      "out('reread', doc:SaveAs('" + file + "'), doc:Load('" + file + "'), text(), doc.LayoutBoxes.Count)\n"
      "doc:Undo()\n");
  EXPECT_EQ(out,
            "made\tab cdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            "copy\t0\n"
            "paste\t0\tklm defgh/stulmnop/qrstuvwx/yz\t1\n"
            "undone\tab cdefgh/ijklmnop/qrstuvwx/yz\t1\n"
            "clear\t0\t     efgh/    mnop/qrstuvwx/yz\t1\n"
            "reread\t0\t0\t     efgh/    mnop/qrstuvwx/yz\t1\n");
}

// A block pasted over the columns of elements: a layout box's anchor that
// the block's first column falls on stays before the pasted text (its box
// stays), an element under the block goes whole. The pasted text
// never goes inside an element: it is there, and the box, after the file is
// read again.
TEST_F(ScriptBlocks, ABlockPastedOverElementsNeverGoesInsideOne) {
  const std::string saved = platform::testing::ScratchFile("mavo_block_elements.omd").string();
  const std::string out = Run(
      "local function paste(row, column)\n"
      "  out('copy', range(5, 4, 1, 4, 4):Copy())\n"
      "  doc.Ranges:Release(2)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  return ed:Paste()\n"
      "end\n"
      "local function notes()\n"
      "  local t = {}\n"
      "  for c = 1, 8 do cur.Row = 2; cur.Column = c; t[#t + 1] = doc.CurrentCharacter.Footnote and 'F' or '.' end\n"
      "  return table.concat(t)\n"
      "end\n"
      "ed:Insert('qrstuv\\nabcdef\\nghi\\nklm')\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('box', doc.LayoutBoxes:Add('box', 60, 30, 30, 25) ~= nil)\n"
      "cur.Row = 2; cur.Column = 3; ed:InsertFootnote('', -1)\n"
      "cur.Row = 2; cur.Column = 3; cur:JumpFootnote(); ed:Insert('note'); cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "out('before', text(), notes())\n"
      "out('over the anchor', paste(1, 1), text(), doc.LayoutBoxes.Count)\n"
      "out('cutting the mark', paste(2, 2), text(), notes())\n"
      "out('saved', doc:SaveAs('" + saved + "'), doc:Load('" + saved + "'), text(), doc.LayoutBoxes.Count, notes())\n");
  EXPECT_EQ(out,
            "box\ttrue\n"
            "before\t qrstuv/ab*1cdef/ghi/klm\t..FF....\n"
            "copy\t0\n"
            // The anchor takes no column of its own: q, r and s under the block go.
            "over the anchor\t0\t klmtuv/ab*1cdef/ghi/klm\t1\n"
            "copy\t0\n"
            // The block's first column falls on the mark's: mark and c go.
            "cutting the mark\t0\t klmtuv/abklmdef/ghi/klm\t........\n"
            "saved\t0\t0\t klmtuv/abklmdef/ghi/klm\t1\t........\n");
}

// Times repeats a range fragment; 0 or less pastes nothing and answers
// success; text goes in once whatever it holds. Direction and
// OverWrite keep what is put.
TEST_F(ScriptBlocks, ThePasteSetupRepeatsOnlyRangeFragments) {
  const std::string out = Run(
      "ed:Insert('ab\\ncd')\n"
      "out('copy', range(1, 1, 1, 1, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2; cur.Column = 3\n"
      "out('unread', ed:Paste(), text())\n"
      "local setup = doc.PasteSetup\n"
      "setup.Times = 3\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('three', ed:Paste(), text())\n"
      "for _, n in ipairs({0, -5}) do\n"
      "  setup.Times = n\n"
      "  cur.Row = 1; cur.Column = 1\n"
      "  out('none', ed:Paste(), text(), setup.Times)\n"
      "end\n"
      "setup.Times = 3\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('as text', ed:PasteText(3), text())\n"
      "setup.Direction = 123456789\n"
      "setup.OverWrite = -7\n"
      "out('kept', setup.Direction, setup.OverWrite, doc.PasteSetup.Direction)\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "unread\t0\tab/cdab\n"
            "three\t0\tab/abababcdab\n"
            "none\t0\tab/abababcdab\t0\n"
            "none\t0\tab/abababcdab\t-5\n"
            "as text\t0\tabab/abababcdab\n"
            "kept\t123456789\t-7\t123456789\n");
}

// Times counts the repetitions of a range fragment only: a block, RTF and
// text go in once whether it holds 3, 0 or -5.
TEST_F(ScriptBlocks, BlocksRtfAndTextGoInOnceWhateverTimesHolds) {
  const std::string out = Run(
      "ed:Insert('abcd\\nefgh\\nijkl')\n"
      "local setup = doc.PasteSetup\n"
      "out('block', range(5, 1, 1, 2, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "for _, n in ipairs({3, 0, -5}) do\n"
      "  setup.Times = n\n"
      "  cur.Row = 3; cur.Column = 1\n"
      "  out('block ' .. n, ed:Paste(), text())\n"
      "  doc:Undo()\n"
      "end\n"
      "out('characters', range(1, 1, 1, 1, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "for _, kind in ipairs({7, 6}) do\n"
      "  for _, n in ipairs({3, 0}) do\n"
      "    setup.Times = n\n"
      "    cur.Row = 3; cur.Column = 1\n"
      "    out('kind ' .. kind .. ' ' .. n, ed:PasteText(kind), text())\n"
      "    doc:Undo()\n"
      "  end\n"
      "end\n"
      "out('left', text())\n");
  EXPECT_EQ(out,
            "block\t0\n"
            "block 3\t0\tabcd/efgh/abkl/ef\n"
            "block 0\t0\tabcd/efgh/abkl/ef\n"
            "block -5\t0\tabcd/efgh/abkl/ef\n"
            "characters\t0\n"
            // RTF
            "kind 7 3\t0\tabcd/efgh/abijkl\n"
            "kind 7 0\t0\tabcd/efgh/abijkl\n"
            // Unicode text
            "kind 6 3\t0\tabcd/efgh/abijkl\n"
            "kind 6 0\t0\tabcd/efgh/abijkl\n"
            "left\tabcd/efgh/ijkl\n");
}

// Each clear mode takes its share of a block over three rows that hold a
// free line and a brace: 1 the text and the ruled lines, 2 the text only,
// 3 the ruled lines only, 4 neither (no frame stands in the block).
TEST_F(ScriptBlocks, EachClearModeTakesItsShareOfTextAndRuledLines) {
  const std::string source = CopyOfStored("ruled_pieces.omd");
  const std::string out = Run(std::string(testing::kPiecesOf) +
      "local function made()\n"
      "  local loaded = doc:Load('" + source + "')\n"
      "  for row = 1, 3 do cur.Row = row; cur.Column = 4; ed:Insert('vwxyzvwxyz') end\n"
      "  return loaded\n"
      "end\n"
      "out('made', made(), text(), pieces())\n"
      "for mode = 1, 4 do\n"
      "  made()\n"
      "  out('mode ' .. mode, range(5, 1, 1, 3, 13):Clear(mode), text(), pieces())\n"
      "  doc.Ranges:Release(2)\n"
      "end\n");
  EXPECT_EQ(out,
            "made\t0\tabcvwxyzvwxyz/defvwxyzvwxyz/ghivwxyzvwxyz\t2,2-3,4 | 2,5-3,5\n"
            "mode 1\t0\t            z/            z/            z\t- | -\n"
            "mode 2\t0\t            z/            z/            z\t2,2-3,4 | 2,5-3,5\n"
            "mode 3\t0\tabcvwxyzvwxyz/defvwxyzvwxyz/ghivwxyzvwxyz\t- | -\n"
            "mode 4\t0\tabcvwxyzvwxyz/defvwxyzvwxyz/ghivwxyzvwxyz\t2,2-3,4 | 2,5-3,5\n");
}

// The edit styles of a saved file start with the caret's record (0x2000)
// only when the caret stands anywhere but at the main text's start.
TEST_F(ScriptBlocks, ACaretAtTheTextsStartIsNotSaved) {
  const std::string start = home_.folder() + "/start.omd";
  const std::string moved = home_.folder() + "/moved.omd";
  const std::string out = Run(
      "ed:Insert('abc\\ndef')\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('start', doc:SaveAs('" + start + "'))\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('moved', doc:SaveAs('" + moved + "'))\n");
  EXPECT_EQ(out, "start\t0\nmoved\t0\n");
  // The stream's first block id follows its four-byte head.
  const auto firstBlock = [](const std::string& path) {
    std::shared_ptr<platform::Storage> file;
    std::shared_ptr<platform::Stream> stream;
    std::uint8_t head[6] = {};
    std::uint32_t read = 0;
    if (platform::Failed(platform::OpenCompoundFile(path, 0x10, &file)) || !file ||
        platform::Failed(file->OpenStream(u"DocumentEditStyles", 0x10, &stream)) || !stream ||
        platform::Failed(stream->Read(head, sizeof head, &read)) || read != sizeof head) {
      return -1;
    }
    return (head[4] << 8) | head[5];
  };
  EXPECT_NE(firstBlock(start), -1);
  EXPECT_NE(firstBlock(start), 0x2000);
  EXPECT_EQ(firstBlock(moved), 0x2000);
}

// A block drawn upwards from its bottom left corner to its top right one is
// the same block as one drawn down: its corners read top left and bottom
// right, and its text is read, cut, undone, copied and pasted column for
// column.
TEST_F(ScriptBlocks, ABlockDrawnUpwardsToTheRightIsCutCopiedAndPastedAsOneDrawnDown) {
  const std::string out = Run(
      "ed:Insert('abcdefgh\\nabcdefgh\\nabcd')\n"
      "local function upward()\n"
      "  cur.Row = 3; cur.Column = 3\n"
      "  doc.RangeMode = 1\n"
      "  doc.UnitRange = 5\n"
      "  doc:StartRange()\n"
      "  cur:Up(2); cur:Right(2)\n"
      "  local r = doc.Ranges:Add()\n"
      "  doc.RangeMode = 0\n"
      "  return r\n"
      "end\n"
      "local r = upward()\n"
      "out('block', r.StartRow, r.StartColumn, r.EndRow, r.EndColumn, table.concat(r:GetString(5), '/'))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('cut', doc.Ranges:Cut(), text())\n"
      "doc:Undo()\n"
      "out('undone', text())\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('pasted over', ed:Paste(), text())\n"
      "doc:Undo()\n"
      "out('copy', upward():Copy())\n"
      "cur.Row = 2; cur.Column = 7\n"
      "out('pasted right', ed:Paste(), text())\n");
  EXPECT_EQ(out,
            "block\t1\t3\t3\t5\tcd/cd/cd\n"
            "cut\t0\tab  efgh/ab  efgh/ab\n"
            "undone\tabcdefgh/abcdefgh/abcd\n"
            "pasted over\t0\tcdcdefgh/cdcdefgh/cdcd\n"
            "copy\t0\n"
            "pasted right\t0\tabcdefgh/abcdefcd/abcd  cd/      cd\n");
}

}  // namespace

// A box standing in the second line's way leaves it narrower than the
// lines around it: a block over lines of different widths is refused (as
// the paste test foretells) and nothing changes; over the full lines below
// the box it goes.
TEST_F(ScriptBlocks, ABlockOverLinesABoxNarrowsIsRefused) {
  const std::string line = "abcdefghijklmnopqrstuvwxyzabcd";
  const std::string out = Run(
      "ed:Insert('" + line + "\\n" + line + "\\n" + line + "\\n" + line + "\\n" + line + "\\nxyz')\n"
      "out('copy', range(5, 1, 3, 3, 6):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 2; cur.Column = 1; doc.LayoutBoxes:Add('box', 30, 0, 40, 15)\n"
      "local before = text()\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('narrowed', ed:IsExecutable(505), ed:Paste(), text() == before)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('below', ed:IsExecutable(505), ed:Paste(), text())\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "narrowed\t16843161\t16843161\ttrue\n"
            "below\t0\t0\tabcdefghijklmnopqrstuvwxyzabcd/ abcdefghijklmnopqrstuvwxyzabcd/"
            "cdedefghijklmnopqrstuvwxyzabcd/cdedefghijklmnopqrstuvwxyzabcd/cdedefghijklmnopqrstuvwxyzabcd/xyz\n");
}

}  // namespace mavo::host
