// Copy, cut and paste between live controls as a script does them by name:
// the clipboard carries the fragment from one control to the other.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor-control/shell/interfaces/control_interfaces.h"
#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"
#include "host/tests/second_control.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/macro/macro_application.h"
#include "platform/window/window_system.h"

namespace mavo::host {
namespace {

using testing::kTextOf;

// box(d): a box drawn from row 1, column 2 to row 3, column 5 of a
// document by its ruled-line maker; Draw's answer.
constexpr char kDrawBox[] =
    "local function box(d)\n"
    "  local c = d.Cursor\n"
    "  local mk = d.Edit:CreateKeisenMake(1)\n"
    "  c.Row = 1; c.Column = 2; mk:SetStartPosition()\n"
    "  c.Row = 3; c.Column = 5; mk:SetEndPosition()\n"
    "  local r = mk:Draw()\n"
    "  mk:Delete()\n"
    "  return r\n"
    "end\n";

// Two documents a (the script's Control, also doc with its cursor cur) and
// b (Other), each with three lines and the same box drawn over them.
std::string BoxedPair() {
  return std::string(kTextOf) +
         "local a = Control.Document\n"
         "local b = Other.Document\n"
         "local doc, cur = a, a.Cursor\n" + testing::kMakeRange + kDrawBox +
         "a.Edit:Insert('abcdef\\nghijkl\\nmnopqr')\n"
         "b.Edit:Insert('ABCDEF\\nGHIJKL\\nMNOPQR')\n"
         "out('drawn', box(a), box(b), text(a), text(b))\n";
}

// The fragment on the clipboard in the storage format of that name; null when none.
std::shared_ptr<platform::Storage> ClipboardFragment(const char16_t* format) {
  platform::IDataObject* data = nullptr;
  if (platform::OleGetClipboard(&data) != platform::S_OK || !data) return nullptr;
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(format);
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  const platform::HRESULT got = data->GetData(asked, &medium);
  data->Release();
  return platform::Succeeded(got) ? medium.storage : nullptr;
}

// Another program's offer, made by offer(...) from a script: each name puts
// one format on the clipboard in the order given, 'fragment' the range
// fragment the clipboard held when offer was first called (a copy the script
// made), 'rtf' and 'text' their words, 'picture' a bitmap's bytes.
class OtherProgramsOffer final : public platform::DataSource {
 public:
  static int Put(lua_State* L) {
    auto* kept = static_cast<std::shared_ptr<platform::Storage>*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!*kept) *kept = ClipboardFragment(u"Mavo文書オブジェクト");
    platform::ComPtr<OtherProgramsOffer> offer;
    offer.Attach(new OtherProgramsOffer);
    for (int i = 1; i <= lua_gettop(L); ++i) {
      const std::string name = luaL_checkstring(L, i);
      platform::StgMedium medium;
      medium.tymed = platform::TYMED_HGLOBAL;
      if (name == "fragment") {
        medium.tymed = platform::TYMED_ISTORAGE;
        medium.storage = *kept;
        offer->CacheData(platform::RegisterClipboardFormat(u"Mavo文書オブジェクト"), std::move(medium));
      } else if (name == "rtf") {
        const std::string rtf =
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\\f0 rtf words\\par}";
        medium.global.assign(rtf.begin(), rtf.end());
        offer->CacheData(platform::RegisterClipboardFormat(u"Rich Text Format"), std::move(medium));
      } else if (name == "text") {
        for (const char16_t c : std::u16string(u"text words")) {
          medium.global.push_back(static_cast<std::uint8_t>(c));
          medium.global.push_back(0);
        }
        medium.global.insert(medium.global.end(), {0, 0});
        offer->CacheData(platform::CF_UNICODETEXT, std::move(medium));
      } else if (name == "picture") {
        medium.global.assign(40, 0);
        offer->CacheData(platform::CF_DIB, std::move(medium));
      } else {
        return luaL_error(L, "no such offer");
      }
    }
    lua_pushboolean(L, platform::OleSetClipboard(offer.Get()) == platform::S_OK);
    return 1;
  }
};

// The script's Control and a second control, Other.
class ScriptClipboard : public testing::SecondControlTest {
 protected:
  // The clipboard is the process's: each case starts with it empty, whatever
  // an earlier case of the same process left on it.
  void SetUp() override {
    SecondControlTest::SetUp();
    ASSERT_EQ(platform::OleSetClipboard(nullptr), platform::S_OK);
  }
  std::string Run(const std::string& script, const std::function<void(lua_State*)>& more = nullptr) {
    return ScriptOutputTest::Run(script, "=clipboard", more);
  }
};

// IRange.Copy in one control, IEdit.Paste in the other and in the first;
// a cut and a paste give the text back; PasteText(1) takes the fragment.
// Everything selected is whole lines, the paragraph's end along: pasted
// twice it makes two paragraphs, and pasted with the caret at a line's end
// it goes in before that line.
TEST_F(ScriptClipboard, CopyInOneControlPastesInAnother) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "out('empty', b.Edit:xovClipDataCheck(), b.Edit:Paste(), text(b))\n"
      "a.Edit:Insert('日本語 abc')\n"
      "a.Edit:SelectAll(1, false)\n"
      "local r = a.Ranges:Add()\n"
      "r.CharStyle.CharSize = 20\n"
      "out('copy', r:Copy(), b.Edit:xovClipDataCheck())\n"
      "a.Ranges:Release(2)\n"
      "out('paste', b.Edit:Paste(), text(b))\n"
      "b.Edit:SelectAll(1, false)\n"
      "local pasted = b.Ranges:Add()\n"
      "out('size', pasted.CharStyle.CharSize)\n"
      "b.Ranges:Release(2)\n"
      "b:Undo()\n"
      "out('undone', text(b))\n"
      "out('again', b.Edit:Paste(), b.Edit:PasteText(1), text(b))\n"
      "a.Cursor:JumpEnd()\n"
      "out('into a', a.Edit:Paste(), text(a))\n"
      "a:Undo()\n"
      "a.Edit:SelectAll(1, false)\n"
      "local all = a.Ranges:Add()\n"
      "out('cut', all:Cut(), text(a))\n"
      "a.Ranges:Release(2)\n"
      "out('restored', a.Edit:Paste(), text(a))\n"
      "out('text only', b.Edit:PasteText(6), b.Edit:PasteText(3))\n"
      "out('cleared', b.Edit:xovClearClipBoard(), b.Edit:xovClipDataCheck(), a.Edit:xovClearClipBoard(), "
      "a.Edit:xovClipDataCheck(), a.Edit:Paste())\n");
  EXPECT_EQ(out,
            "empty\t0\t0\t\n"
            "copy\t0\t1\n"
            "paste\t0\t日本語 abc\n"
            "size\t20.0\n"
            "undone\t\n"
            "again\t0\t0\t日本語 abc/日本語 abc\n"
            "into a\t0\t日本語 abc/日本語 abc\n"
            "cut\t0\t\n"
            "restored\t0\t日本語 abc\n"
            "text only\t0\t0\n"
            "cleared\tnil\t1\tnil\t0\t0\n");
}

// Whole lines under a free line and a brace, copied in one control and
// pasted in another, take both pieces along to the rows the lines went to;
// copied characters take none. The paste's undo takes the pieces back with
// the lines, and the other document's file keeps them.
TEST_F(ScriptClipboard, PiecesGoWithCopiedLinesIntoAnotherDocumentAndItsFile) {
  const std::filesystem::path source = CopyOfStored("ruled_pieces.omd");
  const std::string saved = Folder() + "/pasted.omd";
  const std::string out = Run(std::string(kTextOf) + testing::kPiecesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "out('load', a:Load('" + source.string() + "'), pieces(a))\n"
      "b.Edit:Insert('xyz\\nuvw\\nrst')\n"
      "out('characters', range(1, 2, 1, 3, 2):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 3; b.Cursor.Column = 1\n"
      "out('pasted', b.Edit:Paste(), text(b), pieces(b))\n"
      "b:Undo()\n"
      "out('lines', range(2, 2, 1, 3, 1):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 3; b.Cursor.Column = 1\n"
      "out('pasted', b.Edit:Paste(), text(b), pieces(b))\n"
      "out('source', pieces(a))\n"
      "b:Undo()\n"
      "out('undone', text(b), pieces(b))\n"
      "b:Redo()\n"
      "out('redone', pieces(b))\n"
      "out('saved', b:SaveAs('" + saved + "'))\n"
      "out('loaded', b:Load('" + saved + "'), text(b), pieces(b))\n");
  EXPECT_EQ(out,
            "load\t0\t2,2-3,4 | 2,5-3,5\n"
            "characters\t0\n"
            // Characters holding a line break keep the caret's line apart after them.
            "pasted\t0\txyz/uvw/def/g/rst\t- | -\n"
            "lines\t0\n"
            // Rows 3 and 4 of the other document are the copied rows 2 and 3,
            // before the caret's line (the copied last line gets a line end).
            "pasted\t0\txyz/uvw/def/ghi/rst\t3,2-4,4 | 3,5-4,5\n"
            "source\t2,2-3,4 | 2,5-3,5\n"
            "undone\txyz/uvw/rst\t- | -\n"
            "redone\t3,2-4,4 | 3,5-4,5\n"
            "saved\t0\n"
            "loaded\t0\txyz/uvw/def/ghi/rst\t3,2-4,4 | 3,5-4,5\n");
}

// A free line in a footnote's text goes with the note's mark, copied as
// whole lines or as characters, into the new note's text: the notes then
// hold two; the paste's undo takes the new one back, and the file keeps both.
TEST_F(ScriptClipboard, PiecesInAFootnotesTextGoWithItsMark) {
  const std::string saved = Folder() + "/notes.omd";
  const std::string out = Run(std::string(kTextOf) + testing::kPiecesOf +
      "local a = Control.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      // The free lines of the footnote texts, seen from the note whose mark stands at row, column.
      "local function inNotes(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  if not cur:JumpFootnote() then return 'no note' end\n"
      "  local lines = pieces(a):match('^[^|]*')\n"
      "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "  local n = 0\n"
      "  for _ in lines:gmatch('%d+,%d+%-%d+,%d+') do n = n + 1 end\n"
      "  return n\n"
      "end\n"
      // A free line on row 3, its line pasted into the text of a note on row 2.
      "a.Edit:Insert('abc\\nijk\\nlmnopqrs')\n"
      "local mk = a.Edit:CreateKeisenMake(4)\n"
      "mk.Operation = 4\n"
      "cur.Row = 3; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 7; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), pieces(a))\n"
      "mk:Delete()\n"
      "out('line', range(2, 3, 1, 3, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "cur.Row = 2; cur.Column = 2\n"
      "a.Edit:InsertFootnote('', -1)\n"
      "cur.Column = 2; cur:JumpFootnote()\n"
      "out('into the note', a.Edit:Paste(), pieces(a))\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "out('main', pieces(a), 'notes', inNotes(2, 2))\n"
      // Row 2 with its mark, as a line, onto row 1.
      "out('lines', range(2, 2, 1, 2, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('pasted', a.Edit:Paste(), inNotes(1, 2), inNotes(3, 2))\n"
      "a:Undo()\n"
      "out('undone', inNotes(2, 2))\n"
      // The mark alone, as characters, after the first character of row 1.
      "out('characters', range(1, 2, 2, 2, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('pasted', a.Edit:Paste(), inNotes(1, 2), 'main', pieces(a))\n"
      "out('saved', a:SaveAs('" + saved + "'))\n"
      "out('loaded', a:Load('" + saved + "'), inNotes(1, 2), inNotes(2, 2))\n");
  EXPECT_EQ(out,
            "drawn\t0\t3,2-3,7 | -\n"
            "line\t0\n"
            // The note's first line keeps its number alone; the line goes below it.
            "into the note\t0\t2,2-2,7 | -\n"
            "main\t3,2-3,7 | -\tnotes\t1\n"
            "lines\t0\n"
            "pasted\t0\t2\t2\n"
            "undone\t1\n"
            "characters\t0\n"
            "pasted\t0\t2\tmain\t3,2-3,7 | -\n"
            "saved\t0\n"
            "loaded\t0\t2\t2\n");
}

// A block edge that cuts a character takes it whole, both into the block
// and out of the text, so that what a cut takes is what a paste on the
// empty lines below brings. With spacing between Japanese and Latin text
// (on by default) a character stands off the grid of half columns and
// either edge may cut it; without, an edge set on a half-width character's
// line may cut a full-width one on the next.
TEST_F(ScriptClipboard, ABlockCutOverMixedScriptsTakesTheCharactersItsEdgesCutAndPastesThem) {
  struct Case {
    const char* text;
    const char* corners;  // row, column of the first corner, then of the second
    const char* expected;
  };
  const Case cases[] = {
      // The right edge cuts あ.
      {"aあbcdefg\\nijklmnop", "1, 2, 2, 4", "cut\t0\ta  bcdefg/ij lmnop/\npasted\t0\ta  bcdefg/ij lmnop/あ/k\n"},
      // The left edge cuts あ.
      {"ijklmnop\\naあbcdefg", "1, 4, 2, 5", "cut\t0\tijk   op/a    defg/\npasted\t0\tijk   op/a    defg/lmn/あbc\n"},
      // Without spacing, an edge in the middle of a full-width character below a half-width one.
      {"abcdefgh\\nあいうえ", "1, 2, 2, 2", "cut\t0\ta cdefgh/  いうえ/\npasted\t0\ta cdefgh/  いうえ/b/あ\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Run(std::string(kTextOf) +
        "local doc, cur = Control.Document, Control.Document.Cursor\n" + testing::kMakeRange +
        "doc.Edit:Insert('" + c.text + "\\n\\n')\n"
        "out('cut', range(5, " + c.corners + "):Cut(), text())\n"
        "doc.Ranges:Release(2)\n"
        "cur.Row = 3; cur.Column = 1\n"
        "out('pasted', doc.Edit:Paste(), text())\n");
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

// A block copied over the cells of a drawn box carries its lines as lines
// with ruled-line cells: another document's plain lines refuse it whole
// (their cells cannot be rebuilt there) and keep their text.
TEST_F(ScriptClipboard, ABlockOverRuledCellsIsRefusedByPlainLinesAndLeavesThemWhole) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "a.Edit:Insert('abcdefghijklmnop\\nabcdefghijklmnop\\nabcdefghijklmnop\\nabcdefghijklmnop')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local mk = a.Edit:CreateKeisenMake(1)\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 5\n"
      "mk.Partitions:Add()\n"
      "cur.Row = 4; cur.Column = 9\n"
      "mk:SetEndPosition()\n"
      "out('draw', mk:Draw())\n"
      "b.Edit:Insert('xyz\\nuvw\\nrst')\n"
      "out('copy', range(5, 2, 1, 3, 12):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('refused', b.Edit:Paste() ~= 0, text(b))\n");
  EXPECT_EQ(out,
            "draw\t0\n"
            "copy\t0\n"
            "refused\ttrue\txyz/uvw/rst\n");
}

// A block copied over the cells of a drawn box in one control, and cleared
// there, goes cell by cell into the same box drawn over other text in
// another control, and that document's file keeps it.
TEST_F(ScriptClipboard, ABlockOverRuledCellsGoesIntoAnotherTablesCellsAndItsFile) {
  const std::string saved = Folder() + "/cells.omd";
  const std::string out = Run(BoxedPair() +
      "out('copy', range(5, 2, 1, 2, 9):Copy())\n"
      "a.Ranges:Release(2)\n"
      "out('cleared', range(5, 2, 1, 2, 9):Clear(2), text(a))\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 2; b.Cursor.Column = 3\n"
      "out('pasted', b.Edit:Paste(), text(b))\n"
      "b:Undo()\n"
      "out('undone', text(b))\n"
      "b.Cursor.Row = 2; b.Cursor.Column = 3\n"
      "out('again', b.Edit:Paste(), text(b))\n"
      "out('saved', b:SaveAs('" + saved + "'))\n"
      "out('loaded', b:Load('" + saved + "'), text(b))\n");
  // The text of a ruled line reads cell by cell: the middle row's "gh" and "kl".
  EXPECT_EQ(out,
            "drawn\t0\t0\tab/ gh/kl mn \tAB/ GH/KL MN \n"
            "copy\t0\n"
            "cleared\t0\tab/ / mn \n"
            "pasted\t0\tAB/ gh/kl MN \n"
            "undone\tAB/ GH/KL MN \n"
            "again\t0\tAB/ gh/kl MN \n"
            "saved\t0\n"
            "loaded\t0\tAB/ gh/kl MN \n");
}

// The fragment a copy leaves on the clipboard: both footnote streams for a
// range holding a mark and neither without one; no mark-tag stream in a
// document without mark tags; a paragraph ends with a line break, word 6
// of the paste properties saying so.
TEST_F(ScriptClipboard, AFragmentCarriesFootnoteStreamsForItsMarksAndEndsAParagraphWithABreak) {
  const auto fragment = [] { return ClipboardFragment(u"Mavo文書オブジェクト"); };
  const auto has = [](platform::Storage& storage, const char16_t* name) {
    std::shared_ptr<platform::Stream> stream;
    return platform::Succeeded(storage.OpenStream(name, 0x10, &stream)) && stream != nullptr;
  };
  const auto words = [](platform::Storage& storage) {
    std::vector<int> out;
    std::shared_ptr<platform::Stream> stream;
    std::uint8_t bytes[26] = {};
    std::uint32_t read = 0;
    if (platform::Failed(storage.OpenStream(u"PasteProperty", 0x10, &stream)) || !stream ||
        platform::Failed(stream->Read(bytes, sizeof bytes, &read))) {
      return out;
    }
    for (std::uint32_t i = 0; i + 1 < read; i += 2) out.push_back(bytes[i] << 8 | bytes[i + 1]);
    return out;
  };
  const struct {
    const char* what;
    const char* copy;
    bool footnotes;
    int unit, lineEnd;
  } cases[] = {
      {"characters holding a mark", "note(1, 3, 'n')\nout('copy', range(0, 1, 1, 1, 6):Copy())\n", true, 0, 0},
      {"characters before a mark", "note(2, 2, 'n')\nout('copy', range(0, 1, 1, 1, 6):Copy())\n", false, 0, 0},
      // The last paragraph, which ends without a break (units 6 and 7 alike: RangeDataObjectTest).
      {"a paragraph", "out('copy', range(3, 2, 1, 2, 2):Copy())\n", false, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own fragment there
    const std::string out = Run(std::string("local doc = Control.Document\n"
                                            "local ed, cur = doc.Edit, doc.Cursor\n") +
                                testing::kMakeRange + testing::kNoteAt + "ed:Insert('abcdefgh\\nijk')\n" + c.copy);
    EXPECT_EQ(out, "copy\t0\n");
    const std::shared_ptr<platform::Storage> copied = fragment();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(has(*copied, u"Footnote"), c.footnotes);
    EXPECT_EQ(has(*copied, u"FootnotePositionTables"), c.footnotes);
    EXPECT_FALSE(has(*copied, u"MarkTag"));
    const std::vector<int> w = words(*copied);
    ASSERT_EQ(w.size(), 13u);
    EXPECT_EQ(w[0], c.unit);
    EXPECT_EQ(w[6], c.lineEnd);
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block cut over the cells of a drawn box empties them and keeps the box;
// pasted into the same box drawn over other text in another control its
// texts go cell by cell, the cells as they were; undone, both are back.
TEST_F(ScriptClipboard, ABlockCutOverRuledCellsKeepsItsCellsInAnotherControl) {
  const std::string out = Run(BoxedPair() +
      "out('cut', range(5, 2, 1, 2, 9):Cut(), text(a))\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 2; b.Cursor.Column = 3\n"
      "out('pasted', b.Edit:Paste(), text(b))\n"
      "b:Undo()\n"
      "a:Undo()\n"
      "a.Ranges:Release(2)  -- the undone cut gives its block back to the list\n"
      "out('undone', text(a), text(b))\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\tab/ gh/kl mn \tAB/ GH/KL MN \n"
            "cut\t0\tab/ / mn \n"
            "pasted\t0\tAB/ gh/kl MN \n"
            "undone\tab/ gh/kl mn \tAB/ GH/KL MN \n");
}

// A block copied over the cells of a drawn box says, line by line, which of
// its edges cut a ruled cell (words 6 and 7 of each line record of the
// block's paste properties); an edge on a cell's boundary cuts none, and a
// plain line none.
TEST_F(ScriptClipboard, ABlockSaysWhichOfItsLinesHaveAnEdgeInsideARuledCell) {
  // Words 6 and 7 of each line record of the block on the clipboard, as "left,right" per line.
  const auto edges = []() -> std::string {
    const std::shared_ptr<platform::Storage> block = ClipboardFragment(u"Mavoブロック単位オブジェクト");
    std::shared_ptr<platform::Stream> stream;
    if (!block || platform::Failed(block->OpenStream(u"PasteProperty", 0x10, &stream)) || !stream) return "no block";
    std::vector<std::uint8_t> bytes(512);
    std::uint32_t read = 0;
    if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read))) return "unread";
    const auto word = [&bytes](std::size_t i) { return bytes[2 * i] << 8 | bytes[2 * i + 1]; };
    std::string out;
    for (std::size_t line = 0; line < static_cast<std::size_t>(word(6)); ++line) {
      const std::size_t at = 10 + 10 * line;
      if (2 * (at + 10) > read) return out + "short";
      out += (line ? " " : "") + std::to_string(word(at + 6)) + "," + std::to_string(word(at + 7));
    }
    return out;
  };
  const struct {
    const char* what;
    const char* block;
    const char* edges;
  } cases[] = {
      // The middle row's cells span half columns [0, 2), [4, 8) and [10, 80);
      // the rows above and below it have [0, 2) and [10, 80) only. The caret
      // steps over the cells' text, so each block's half columns are named.
      {"[1, 6): both edges inside cells", "range(5, 2, 2, 2, 9)", "1,1"},
      {"[2, 6): the left edge on a cell's end", "range(5, 2, 3, 2, 9)", "0,1"},
      {"[0, 4): the right edge on a cell's start", "range(5, 2, 1, 2, 7)", "0,0"},
      {"[0, 5): the right edge inside the box's cell", "range(5, 2, 1, 2, 8)", "0,1"},
      {"[1, 7) over three rows: the right edge in the cell or between two", "range(5, 1, 2, 3, 9)", "1,0 1,1 1,0"},
      {"[1, 7) over a plain line too", "range(5, 1, 2, 4, 9)", "1,0 1,1 1,0 0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the copy puts its own fragment there
    const std::string out = Run(std::string(kTextOf) +
        "local a = Control.Document\n"
        "local doc, cur = a, a.Cursor\n" + testing::kMakeRange + kDrawBox +
        "a.Edit:Insert('abcdef\\nghijkl\\nmnopqr\\nstuvwx')\n"
        "out('drawn', box(a), text(a))\n"
        "out('copy', " + c.block + ":Copy())\n");
    EXPECT_EQ(out, "drawn\t0\tab/ gh/kl mn stuvwx\ncopy\t0\n");
    EXPECT_EQ(edges(), c.edges);
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block over a whole table copied into another document's plain lines
// makes the table there: each line takes the copied row and its cells'
// texts, the line after the text too; undone, the lines are plain again;
// the rows stay through the file. At a line's start the block's odd half
// column offset leaves it no room: refused (0x0101019F), nothing changed.
TEST_F(ScriptClipboard, ABlockOverATableMakesItsRowsOnAnotherDocumentsPlainLinesAndItsFile) {
  const std::string saved = Folder() + "/rows.omd";
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      // The sides each row carries: upper and lower vertical halves, centre and boundary line; '-' for none.
      "local function rows(d, n)\n"
      "  local p, c = d.Present, d.Cursor\n"
      "  local t = {}\n"
      "  for r = 1, n do\n"
      "    c.Row = r; c.Column = 1\n"
      "    local s = p.KeisenLineStatus\n"
      "    if type(s) ~= 'table' then t[#t + 1] = '-' else\n"
      "      local x = ''\n"
      "      for i = 1, 4 do x = x .. (s[i] and '1' or '0') end\n"
      "      t[#t + 1] = x\n"
      "    end\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "a.Edit:Insert('abcdef\\nghijkl\\nmnopqr')\n"
      // Each cell's text as the document's cell list gives it (line, index, column: text).
      "local function cells(d)\n"
      "  local t = {}\n"
      "  local list = d.KeisenCellContents\n"
      "  for i = 1, list.Count do\n"
      "    local c = list:Item(i)\n"
      "    t[#t + 1] = string.format('%d,%d,%d:%s', c.Ldp, c.Index, c.Column, c.Text)\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "local mk = a.Edit:CreateKeisenMake(1)\n"
      "cur.Row = 1; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 5; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), cells(a), rows(a, 3))\n"
      "mk:Delete()\n"
      "b.Edit:Insert('ABCDEFGHIJKLMN\\nOPQRSTUVWXYZ')\n"
      "out('copy', range(5, 1, 1, 3, 12):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('at the start', b.Edit:Paste(), text(b), rows(b, 4))\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 2\n"
      "out('pasted', b.Edit:Paste(), cells(b), rows(b, 4), text(b))\n"
      "b:Undo()\n"
      "out('undone', text(b), rows(b, 4))\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 2\n"
      "out('again', b.Edit:Paste(), text(b))\n"
      "out('saved', b:SaveAs('" + saved + "'))\n"
      "out('loaded', b:Load('" + saved + "'), cells(b), rows(b, 4))\n");
  // The cells are the copied table's, the right one holding what stood
  // right of the block in its columns ("KLMN", "YZ" from half column 10 on).
  EXPECT_EQ(out,
            "drawn\t0\t0,0,0:abghmn 0,1,10: 1,1,4:kl\t0110 1100 1010\n"
            "copy\t0\n"
            "at the start\t16843167\tABCDEFGHIJKLMN/OPQRSTUVWXYZ\t- - - -\n"
            // Each line of the block keeps its part of the right cell, as the
            // first paste and the same paste after an undo both lay it out.
            "pasted\t0\t0,0,0:abghmn 0,1,10:KLMNYZ 1,1,4:kl\t0110 1100 1010 -\tab/KLMN/ ghklYZ mn \n"
            "undone\tABCDEFGHIJKLMN/OPQRSTUVWXYZ\t- - - -\n"
            "again\t0\tab/KLMN/ ghklYZ mn \n"
            "saved\t0\n"
            "loaded\t0\t0,0,0:abghmn 0,1,10:KLMNYZ 1,1,4:kl\t0110 1100 1010 -\n");
}

// A block over the rows of a free line and a brace (nine half-width
// columns of rows 1 to 3) takes both along: pasted one row lower and one
// column right in another document, they stand on the rows the block's lines went
// to, as far right as the block went, and stay there through the other
// document's file.
TEST_F(ScriptClipboard, PiecesInsideACopiedBlockGoWithItsLinesToThePastedColumns) {
  const std::filesystem::path source = CopyOfStored("ruled_pieces.omd");
  const std::string saved = Folder() + "/block.omd";
  const std::string out = Run(std::string(kTextOf) + testing::kPiecesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "out('load', a:Load('" + source.string() + "'), pieces(a))\n"
      "b.Edit:Insert('xxxxxxxx\\nxxxxxxxx\\nxxxxxxxx\\nxxxxxxxx\\nxxxxxxxx')\n"
      // The rows made longer after the pieces' ends, for a block as wide as the brace.
      "for r = 1, 3 do cur.Row = r; cur.Column = 4; a.Edit:Insert('xyzxyz') end\n"
      "out('copy', range(5, 1, 1, 3, 10):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 2; b.Cursor.Column = 3\n"
      "out('pasted', b.Edit:Paste(), text(b), pieces(b))\n"
      "out('saved', b:SaveAs('" + saved + "'))\n"
      "out('loaded', b:Load('" + saved + "'), pieces(b))\n");
  EXPECT_EQ(out,
            "load\t0\t2,2-3,4 | 2,5-3,5\n"
            "copy\t0\n"
            "pasted\t0\txxxxxxxx/xxabcxyzxyz/xxdefxyzxyz/xxghixyzxyz/xxxxxxxx\t3,3-4,5 | 3,6-4,6\n"
            "saved\t0\n"
            "loaded\t0\t3,3-4,5 | 3,6-4,6\n");
}

// A script's copy offers RTF, written from the copied fragment when asked
// for: another program reading the clipboard gets the text and its bold.
TEST_F(ScriptClipboard, ACopyGivesOtherProgramsItsTextAsRtf) {
  const std::string out = Run(
      "local a = Control.Document\n"
      "a.Edit:Insert('日本語 abc')\n"
      "a.Edit:SelectAll(1, false)\n"
      "local r = a.Ranges:Add()\n"
      "r.CharStyle.Bold = true\n"
      "out('copy', r:Copy())\n");
  ASSERT_EQ(out, "copy\t0\n");
  platform::IDataObject* data = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&data), platform::S_OK);
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(u"Rich Text Format");
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium first, again;
  const platform::HRESULT got = data->GetData(asked, &first);
  const platform::HRESULT gotAgain = data->GetData(asked, &again);
  data->Release();
  ASSERT_EQ(got, platform::S_OK);
  ASSERT_EQ(gotAgain, platform::S_OK);
  const std::string rtf(first.global.begin(), first.global.end());
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\'93\\'fa\\'96\\'7b"), std::string::npos) << "日本 in the system code page: " << rtf;
  EXPECT_NE(rtf.find("abc"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
  EXPECT_EQ(again.global, first.global) << "rendered once, given again";
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A paragraph copied from one document brings its style format into the
// other: the format comes by name with its settings and fonts, though the
// other document gave the copied format's key to a format of its own first;
// pasted again, the same format is found. A format of the same name that
// differs refuses the paste, which leaves the document as it was.
TEST_F(ScriptClipboard, APastedParagraphBringsItsStyleFormatAndFontsIntoAnotherDocument) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local function japanese(f, font) return f:SetStyleItem(nil, nil, nil, nil, nil, nil, nil, nil, font) end\n"
      "b.StyleFormats:Add('Other', 2)\n"
      "local other = b.StyleFormats:Item('Other')\n"
      "japanese(other, 'ＭＳ 明朝')\n"
      "a.StyleFormats:Add('Body', 2)\n"
      "local body = a.StyleFormats:Item('Body')\n"
      "out('made', japanese(body, 'ＭＳ ゴシック'), body:SetIndent(10, 5, 2, 1, 1), body.JapaneseFontName,\n"
      "    other.JapaneseFontName)\n"
      "a.Edit:Insert('one\\ntwo')\n"
      "a.CurrentParagraph.Style.StyleFormatName = 'Body'\n"
      "a.Edit:SelectAll(1, false)\n"
      "local r = a.Ranges:Add()\n"
      "out('copy', r:Copy())\n"
      "a.Ranges:Release(2)\n"
      "local count = b.StyleFormats.Count\n"
      "out('paste', b.Edit:Paste(), text(b), b.StyleFormats.Count - count)\n"
      "b.Cursor.Row = 2\n"
      "local pasted = b.StyleFormats:Item('Body')\n"
      "out('style', b.CurrentParagraph.Style.StyleFormatName, pasted and pasted.AbsIndentHead,\n"
      "    pasted and pasted.JapaneseFontName, other.JapaneseFontName)\n"
      "out('again', b.Edit:Paste(), b.StyleFormats.Count - count)\n"
      "b:Undo()\n"
      "b:Undo()\n"
      "out('undone', text(b), b.StyleFormats:Item('Body'))\n"
      "local c = b.StyleFormats\n"
      "c:Add('Body', 2)\n"
      "c:Item('Body'):SetIndent(3, 5, 2, 1, 1)\n"
      "count = c.Count\n"
      "out('differs', string.format('0x%08X', b.Edit:Paste()), text(b), c.Count - count, c:Item('Body').AbsIndentHead)\n");
  EXPECT_EQ(out,
            "made\t0\t0\tＭＳ ゴシック\tＭＳ 明朝\n"
            "copy\t0\n"
            "paste\t0\tone/two\t1\n"
            "style\tBody\t10.0\tＭＳ ゴシック\tＭＳ 明朝\n"
            "again\t0\t1\n"
            "undone\t\tnil\n"
            "differs\t0x010101A1\t\t0\t3.0\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Whole lines pasted go in as lines: before the caret's line wherever the
// caret stands on it (the caret keeps its row and column), and on a line that continues a wrapped paragraph the
// paragraph is broken there so the lines stand between its halves. Each
// paste is one undo step that gives the paragraph back whole.
TEST_F(ScriptClipboard, WholeLinesGoInBeforeTheCaretsLine) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur = doc.Cursor\n" + testing::kMakeRange +
      // Sixty full-width letters wrap onto a second row.
      "doc.Edit:Insert('aaa\\nbbb\\nccc\\n' .. string.rep('あ', 60))\n"
      "cur.Row = 5; cur.Column = 1\n"
      "out('wraps', cur.Row)\n"
      "out('lines', range(2, 1, 1, 2, 1):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 3; cur.Column = 3\n"
      "out('mid-line', doc.Edit:Paste(), text(doc), cur.Row, cur.Column)\n"
      "doc:Undo()\n"
      "out('undone', text(doc))\n"
      "cur.Row = 5; cur.Column = 5\n"
      "out('wrapped', doc.Edit:Paste(), text(doc))\n"
      "doc:Undo()\n"
      "out('whole again', text(doc))\n"
      // Repeated, the copies follow one another as lines.
      "doc.PasteSetup.Times = 2\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('twice', doc.Edit:Paste(), text(doc))\n");
  std::string first;  // the paragraph's first row, then its second
  std::string second;
  for (int i = 0; i < 40; ++i) first += "あ";
  for (int i = 0; i < 20; ++i) second += "あ";
  EXPECT_EQ(out,
            "wraps\t5\n"
            "lines\t0\n"
            // The caret keeps its row and column: on the first pasted line.
            "mid-line\t0\taaa/bbb/aaa/bbb/ccc/" + first + second + "\t3\t3\n"
            "undone\taaa/bbb/ccc/" + first + second + "\n"
            "wrapped\t0\taaa/bbb/ccc/" + first + "/aaa/bbb/" + second + "\n"
            "whole again\taaa/bbb/ccc/" + first + second + "\n"
            "twice\t0\taaa/aaa/bbb/aaa/bbb/bbb/ccc/" + first + second + "\n");
}

// Whole lines of a ruled table carry their area's width and their widest
// row: another document whose lines are narrower than both refuses them
// (IsExecutable says so first) and keeps its text; lines past its text's
// end, and lines as wide as the table's, take them.
TEST_F(ScriptClipboard, RuledLinesAreRefusedOnLinesNarrowerThanTheirTable) {
  const std::string out = Run(std::string(kTextOf) + testing::kPageSetupArguments +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "a.Edit:Insert('abcdefghijklmnop\\nabcdefghijklmnop\\nabcdefghijklmnop\\nxyz')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local mk = a.Edit:CreateKeisenMake(1)\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 30\n"
      "mk:SetEndPosition()\n"
      "out('draw', mk:Draw())\n"
      "out('copy', range(2, 1, 1, 3, 1):Copy())\n"
      "a.Ranges:Release(2)\n"
      // Ten full-width characters a line in the other document.
      "b.Edit:Insert('uvw\\nrst')\n"
      "local s = b.PageSetup\n"
      "s:__Initialize()\n"
      "local v = values(s)\n"
      "v[13] = 20\n"
      "out('narrow', s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)), s:Reflect())\n"
      "s:__End()\n"
      "b.Cursor.Row = 2; b.Cursor.Column = 1\n"
      "out('refused', string.format('0x%08X', b.Edit:IsExecutable(504)), string.format('0x%08X', b.Edit:Paste()), "
      "text(b))\n"
      "b.Cursor.Row = 5; b.Cursor.Column = 1\n"
      "out('past the end', b.Edit:IsExecutable(504), b.Edit:Paste())\n"
      "a.Cursor.Row = 4; a.Cursor.Column = 1\n"
      "out('as wide', a.Edit:IsExecutable(504), a.Edit:Paste())\n");
  EXPECT_EQ(out,
            "draw\t0\n"
            "copy\t0\n"
            "narrow\ttrue\t0\n"
            "refused\t0x0101019A\t0x0101019A\tuvw/rst\n"
            "past the end\t0\t0\n"
            "as wide\t0\t0\n");
}

// Whole lines of a ruled table go into no box anchored in the text: the
// paste is refused with its code and the box's text stays as it was; the
// same lines go into the main text.
TEST_F(ScriptClipboard, RuledLinesAreRefusedByABoxsText) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "ed:Insert('abcdefghijklmnop\\nabcdefghijklmnop\\nxyz')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 2; cur.Column = 10\n"
      "mk:SetEndPosition()\n"
      "out('draw', mk:Draw(), text())\n"
      "out('copy', range(2, 1, 1, 2, 1):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('main', ed:Paste(), text())\n"
      "doc:Undo()\n"
      "cur.Row = 3; cur.Column = 1\n"
      "local box = doc.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "box:Activate()\n"
      "ed:Insert('in')\n"
      "out('box', string.format('0x%08X', ed:Paste()), text())\n"
      "box:Deactivate(); doc.FrameSelections:Release()\n");
  EXPECT_EQ(out,
            "draw\t0\tab/ ab xyz\n"
            "copy\t0\n"
            "main\t0\tab/ ab ab/ ab xyz\n"
            "box\t0x01010197\tin\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// While corrections are recorded, pasted text is an insertion like typed
// text: each line's part is a mark of its own that the corrector can take
// back or accept, and the paste is one undo step.
TEST_F(ScriptClipboard, APasteWhileCorrectionsAreRecordedIsAnInsertionMarkOnEachLine) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "ed:Insert('abc\\nde')\n"
      "out('copy', range(0, 1, 3, 2, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "doc.CorrectionMode = true\n"
      "cur:JumpEnd()\n"
      "out('pasted', ed:Paste(), text())\n"
      "doc:Undo()\n"
      "out('undone', text())\n"
      "cur:JumpEnd()\n"
      "out('again', ed:Paste(), text())\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('second line taken back', ed:CancelCorrection(), text())\n"
      "cur.Row = 2; cur.Column = 3\n"
      "out('first line accepted', ed:AcceptCorrection(), text())\n"
      "cur.Row = 2; cur.Column = 3\n"
      "out('no mark left', ed:CancelCorrection(), text())\n"
      "doc.CorrectionMode = false\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "pasted\t0\tabc/dec/de\n"
            "undone\tabc/de\n"
            "again\t0\tabc/dec/de\n"
            "second line taken back\t1\tabc/dec\n"
            "first line accepted\t1\tabc/dec\n"
            "no mark left\t0\tabc/dec\n");
}

// Characters on ruled lines go only from inside one cell: a range across
// two cells is refused for copy and cut alike (-96) with nothing changed; one
// inside a cell is copied and pasted.
TEST_F(ScriptClipboard, CharactersAcrossRuledCellsAreRefusedAndInsideOneCopied) {
  const std::string out = Run(BoxedPair() +
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "local before = text(a)\n"
      "out('across', hex(range(0, 2, 1, 2, 9):Copy()), hex(range(0, 2, 1, 2, 9):Cut()), text(a) == before)\n"
      "a.Ranges:Release(2)\n"
      "out('inside', range(0, 2, 1, 2, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor:JumpEnd(); b.Edit:Insert('\\nz')\n"
      "out('pasted', b.Edit:Paste(), text(b))\n");
  EXPECT_EQ(out,
            "drawn\t0\t0\tab/ gh/kl mn \tAB/ GH/KL MN \n"
            "across\t0x0101012F\t0x01010162\ttrue\n"
            "inside\t0\n"
            "pasted\t0\tAB/ GH/KL MN /zgh\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// While corrections are recorded a cut takes characters only: a line cut
// is refused (-99) with nothing changed; a character cut leaves its text
// in place marked as deleted, which accepting the correction takes away.
TEST_F(ScriptClipboard, ACutWhileCorrectionsAreRecordedMarksCharactersAndRefusesLines) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "ed:Insert('abcdef\\nghij')\n"
      "local before = text()\n"
      "doc.CorrectionMode = true\n"
      "out('line', string.format('0x%08X', range(2, 1, 1, 1, 1):Cut()), text() == before)\n"
      "doc.Ranges:Release(2)\n"
      "out('characters', range(0, 1, 2, 1, 4):Cut(), text())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('accepted', ed:AcceptCorrection(), text())\n"
      "doc.CorrectionMode = false\n");
  EXPECT_EQ(out,
            "line\t0x01010132\ttrue\n"
            "characters\t0\tabcdef/ghij\n"
            "accepted\t1\tadef/ghij\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// While corrections are recorded, text pasted into a ruled table's cell is
// refused (the cells could not hold the insertion marks) and nothing
// changes; the plain line below takes it.
TEST_F(ScriptClipboard, APasteWhileCorrectionsAreRecordedStaysOffRuledLines) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "ed:Insert('abcdefghijklmnop\\nabcdefghijklmnop\\nxyz')\n"
      "cur.Row = 1; cur.Column = 2\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "mk:SetStartPosition()\n"
      "cur.Row = 2; cur.Column = 30\n"
      "mk:SetEndPosition()\n"
      "out('draw', mk:Draw())\n"
      "out('copy', range(0, 3, 1, 3, 3):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "local before = text()\n"
      "doc.CorrectionMode = true\n"
      "cur.Row = 1; cur.Column = 5\n"
      "out('cell', string.format('0x%08X', ed:IsExecutable(503)), string.format('0x%08X', ed:Paste()), "
      "text() == before)\n"
      "cur.Row = 3; cur.Column = 3\n"
      "out('plain', ed:IsExecutable(503), ed:Paste(), text() == before)\n"
      "doc.CorrectionMode = false\n");
  EXPECT_EQ(out,
            "draw\t0\n"
            "copy\t0\n"
            "cell\t0x010101A2\t0x010101A2\ttrue\n"
            "plain\t0\t0\tfalse\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Characters pasted with the caret on a footnote mark's number go where
// typing there goes, before the mark, never into the number it shows.
TEST_F(ScriptClipboard, CharactersPasteWhereTypingGoesNeverIntoAMarksNumber) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local cur, ed = doc.Cursor, doc.Edit\n" + testing::kMakeRange +
      "ed:Insert('abcyz')\n"
      "out('copy', range(0, 1, 1, 1, 4):Copy())\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 5\n"
      "ed:InsertFootnote('', -1)\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote(); cur:JumpFootnote()\n"
      "out('marked', text())\n"
      "for c = 5, 7 do\n"
      "  cur.Row = 1; cur.Column = c\n"
      "  out(c, ed:IsExecutable(504), ed:Paste(), text())\n"
      "  doc:Undo()\n"
      "end\n"
      "cur.Row = 1; cur.Column = 6\n"
      "ed:Insert('T')\n"
      "out('typed', text())\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "marked\tabcy*1z\n"
            "5\t0\t0\tabcyabc*1z\n"
            "6\t0\t0\tabcyabc*1z\n"
            "7\t0\t0\tabcy*1abcz\n"
            "typed\tabcyT*1z\n");
}

// xovReplacePaste puts the clipboard's text (a whole paragraph, its end
// with it) in place of the selected characters, as one undo step; without a
// selection it pastes as any paste does: whole lines before the caret's line.
TEST_F(ScriptClipboard, AReplacingPasteTakesThePlaceOfTheSelection) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "b.Edit:Insert('XY')\n"
      "b.Edit:SelectAll(1, false)\n"
      "local r = b.Ranges:Add()\n"
      "out('copy', r:Copy())\n"
      "b.Ranges:Release(2)\n"
      "a.Edit:Insert('abcdef')\n"
      "local cur = a.Cursor\n"
      "cur:JumpStart()\n"
      "cur.OnSelectRange = 1\n"
      "cur:Right(3)\n"
      "cur.OnSelectRange = 0\n"
      "out('replace', a.Edit:xovReplacePaste(), text(a))\n"
      "a:Undo()\n"
      "out('undone', text(a))\n"
      "a.Cursor:JumpEnd()\n"
      "out('at the caret', a.Edit:xovReplacePaste(), text(a))\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "replace\t0\tXY/def\n"
            "undone\tabcdef\n"
            "at the caret\t0\tXY/abcdef\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Boxes copied in one control and pasted in another come with their
// values; a paste is one undo step; a cut takes the selected boxes out of
// their document, an undo brings them back and a paste adds them again.
TEST_F(ScriptClipboard, BoxesCopiedInOneControlArePastedInAnother) {
  const std::string out = Run(
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local first = a.LayoutBoxes:Add('first', 10, 10, 40, 20)\n"
      "first.TextMargin = 1.5\n"
      "first.Print = false\n"
      "local second = a.LayoutBoxes:Add('second', 60, 10, 30, 25)\n"
      "local sel = a.FrameSelections\n"
      "sel:SelectID(first.FrameID)\n"
      "out('copy', sel:Copy(), b.Edit:xovClipDataCheck(), a.LayoutBoxes.Count)\n"
      "out('paste', b.Edit:Paste(), b.LayoutBoxes.Count)\n"
      "local p = b.LayoutBoxes:Item('first')\n"
      "out(p.Name, p.Width, p.Height, p.TextMargin, p.Print, p.HOffset)\n"
      "out('again', b.Edit:Paste(), b.LayoutBoxes.Count)\n"
      "b:Undo()\n"
      "out('undone', b.LayoutBoxes.Count)\n"
      "sel:SelectID(second.FrameID)\n"
      "out('cut', sel:Cut(), a.LayoutBoxes.Count, sel.Count)\n"
      "a:Undo()\n"
      "out('uncut', a.LayoutBoxes.Count, a.LayoutBoxes:Item('second').Width)\n"
      "out('back', a.Edit:Paste(), a.LayoutBoxes.Count)\n");
  EXPECT_EQ(out,
            "copy\t0\t4\t2\n"
            "paste\t0\t1\n"
            "first\t40.0\t20.0\t1.5\tfalse\t10.0\n"
            "again\t0\t2\n"
            "undone\t1\n"
            "cut\t0\t0\t0\n"
            "uncut\t2\t30.0\n"
            "back\t0\t4\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block over three rows holding a footnote mark each, pasted into another
// document before the mark of its own note: the notes' texts arrive in the
// order of the block's lines, before the other note's, each reached from its
// mark, in the document and in its file.
TEST_F(ScriptClipboard, ABlocksFootnotesArriveInTheOrderOfItsLines) {
  const std::string folder = Folder();
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "local function note(d, row, column, words)\n"
      "  local c = d.Cursor\n"
      "  c.Row = row; c.Column = column; d.Edit:InsertFootnote('', -1)\n"
      "  c.Row = row; c.Column = column; c:JumpFootnote(); d.Edit:Insert(words)\n"
      "  c.Row = 1; c.Column = 1; c:JumpFootnote()\n"
      "end\n"
      // The row of the notes' text reached from the mark at row, column of d.
      "local function reach(d, row, column)\n"
      "  local c = d.Cursor\n"
      "  c.Row = row; c.Column = column\n"
      "  if not c:JumpFootnote() then return 'unreached' end\n"
      "  local s = c.Row\n"
      "  c.Row = 1; c.Column = 1; c:JumpFootnote()\n"
      "  return s\n"
      "end\n"
      "local function notes(d)\n"
      "  d:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13)\n"
      "  return bytes('" + folder + "/n.txt')\n"
      "end\n"
      "a.Edit:Insert('abc\\ndef\\nghi')\n"
      "note(a, 3, 2, 'third'); note(a, 1, 2, 'first'); note(a, 2, 2, 'second')\n"
      "b.Edit:Insert('xyz\\nuvw\\nrst\\nopq')\n"
      "note(b, 4, 2, 'own')\n"
      "out('copy', range(5, 1, 1, 3, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('pasted', b.Edit:Paste(), text(b), notes(b))\n"
      "out('reached', reach(b, 1, 2), reach(b, 2, 2), reach(b, 3, 2), reach(b, 4, 2))\n"
      "out('saved', b:SaveAs('" + folder + "/b.omd'), b:Load('" + folder + "/b.omd'), notes(b))\n");
  // Each block line is "a", "d", "g" and its mark (two half columns wide).
  // Pasted notes are numbered in their order at once, as the load numbers them.
  EXPECT_EQ(out,
            "copy\t0\n"
            "pasted\t0\ta*1/d*2/g*3/o*4pq\t*1first<0D><0A>*2second<0D><0A>*3third<0D><0A>*4own<0D><0A>\n"
            "reached\t1\t2\t3\t4\n"
            "saved\t0\t0\t*1first<0D><0A>*2second<0D><0A>*3third<0D><0A>*4own<0D><0A>\n");
}

// Lines holding footnote marks, copied in one control and pasted in another
// that has no notes yet, make notes there that the caret reaches from their
// marks: the first into the empty notes, the second after the last mark, the
// third before the first one; each numbered by its place, with its own text
// beside the others', in the document and in its file. The same paste after
// the last mark of the first control, and a block's, reach their notes too.
TEST_F(ScriptClipboard, FootnotesPastedAfterEveryMarkAreReachedFromTheirMarks) {
  const std::string folder = Folder();
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange + testing::kNoteAt +
      // The note's number and its text, seen from the mark at row, column of d.
      "local function reach(d, row, column)\n"
      "  local c = d.Cursor\n"
      "  c.Row = row; c.Column = column\n"
      "  local number = d.CurrentCharacter.Footnote and d.CurrentCharacter.Footnote.Number\n"
      "  if not c:JumpFootnote() then return tostring(number) .. ' unreached' end\n"
      "  local s = tostring(number) .. ' ' .. c.Row\n"
      "  c.Row = 1; c.Column = 1; c:JumpFootnote()\n"
      "  return s\n"
      "end\n"
      "local function notes(d)\n"
      "  d:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13)\n"
      "  return bytes('" + folder + "/n.txt')\n"
      "end\n"
      "local function paste(row, fromRow)\n"
      "  range(2, fromRow, 1, fromRow, 3):Copy()\n"
      "  a.Ranges:Release(2)\n"
      "  b.Cursor.Row = row; b.Cursor.Column = 1\n"
      "  return b.Edit:Paste()\n"
      "end\n"
      "a.Edit:Insert('abc\\ndef\\nghi\\njkl')\n"
      "note(1, 2, 'first'); note(2, 2, 'second'); note(3, 2, 'third')\n"
      "out('made', notes(a))\n"
      "b.Edit:Insert('xyz\\nuvw\\nrst')\n"
      "out('into none', paste(2, 1), reach(b, 2, 2))\n"
      "out('after the last', paste(4, 2), reach(b, 4, 2), reach(b, 2, 2))\n"
      "out('before the first', paste(1, 3), text(b), reach(b, 1, 2), reach(b, 3, 2), reach(b, 5, 2))\n"
      "out('notes', notes(b))\n"
      "out('saved', b:SaveAs('" + folder + "/b.omd'), b:Load('" + folder + "/b.omd'))\n"
      "out('loaded', reach(b, 1, 2), reach(b, 3, 2), reach(b, 5, 2))\n"
      "out('notes', notes(b))\n"
      "range(2, 1, 1, 1, 3):Copy()\n"
      "a.Ranges:Release(2)\n"
      "cur.Row = 4; cur.Column = 1\n"
      "out('in one document', a.Edit:Paste(), text(a), reach(a, 4, 2), reach(a, 3, 2))\n"
      "out('block', range(5, 2, 1, 2, 3):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Cursor.Row = 6; b.Cursor.Column = 2\n"
      "out('block pasted', b.Edit:Paste(), text(b), reach(b, 6, 4), notes(b))\n");
  // Pasted notes are numbered in their order at once, as the load numbers them.
  EXPECT_EQ(out,
            "made\t*1first<0D><0A>*2second<0D><0A>*3third<0D><0A>\n"
            "into none\t0\t1 1\n"
            "after the last\t0\t2 2\t1 1\n"
            "before the first\t0\tg*1hi/xyz/a*2bc/uvw/d*3ef/rst\t1 1\t2 2\t3 3\n"
            "notes\t*1third<0D><0A>*2first<0D><0A>*3second<0D><0A>\n"
            "saved\t0\t0\n"
            "loaded\t1 1\t2 2\t3 3\n"
            "notes\t*1third<0D><0A>*2first<0D><0A>*3second<0D><0A>\n"
            "in one document\t0\ta*1bc/d*2ef/g*3hi/a*4bc/jkl\t4 4\t3 3\n"
            // A block whose row holds a mark, after every mark: the last note.
            "block\t0\n"
            "block pasted\t0\tg*1hi/xyz/a*2bc/uvw/d*3ef/rsd*4\t4 4\t"
            "*1third<0D><0A>*2first<0D><0A>*3second<0D><0A>*4second<0D><0A>\n");
}

// IEdit.IsExecutable answers for a paste what the paste itself would: text
// (501 through its class 503), a document fragment (504) and a block (505)
// are tried at the caret without changing anything. A block past the right
// margin and characters on a footnote's number are refused with the paste's
// own codes; a class the clipboard does not offer cannot be had.
TEST_F(ScriptClipboard, APasteIsTestedAtTheCaretAsItWouldRun) {
  static_cast<void>(platform::OleSetClipboard(nullptr));  // whatever an earlier test left there
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kMakeRange +
      "local function can() return ed:IsExecutable(501) .. ' ' .. ed:IsExecutable(504) .. ' ' .. ed:IsExecutable(505) end\n"
      "local function note(column) cur.Row = 4; cur.Column = 2; cur:JumpFootnote(); cur.Column = column end\n"
      "ed:xovClearClipBoard()\n"
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx\\nyz')\n"
      "out('nothing', can())\n"
      "range(5, 1, 3, 3, 6):Copy()\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('block', can())\n"
      "cur.Row = 6; cur.Column = 40\n"
      "out('past the margin', can(), ed:Paste(), text())\n"
      "range(1, 1, 1, 1, 4):Copy()\n"
      "doc.Ranges:Release(2)\n"
      "cur.Row = 4; cur.Column = 2\n"
      "ed:InsertFootnote(nil, -1)\n"
      "note(1)\n"
      "out('on the number', can(), ed:Paste(), ed:Insert('z'))\n"
      "note(4)\n"
      "out('after it', can(), ed:Paste())\n"
      "ed:xovClearClipBoard()\n"
      "Other.Document.Edit:Insert('xy')\n"
      "Other.Document.Edit:SelectAll(1, false)\n"
      "Other.Document.Ranges:Add():Copy()\n"
      "note(2)\n"
      "out('text on the number', ed:IsExecutable(503), ed:PasteText(6))\n"
      "note(4)\n"
      "out('text after it', ed:IsExecutable(503), ed:PasteText(6))\n"
      // The note's text reads inline after its mark.
      "out('text', text())\n"
      "ed:xovClearClipBoard()\n");
  EXPECT_EQ(out,
            // 0x0101000A: no fragment of that class on the clipboard.
            "nothing\t0 16842762 16842762\n"
            "block\t0 16842762 0\n"
            // -124: half cell 78 and three more pass the 80 of the line.
            "past the margin\t16843163 16842762 16843163\t16843163\tabcdefgh/ijklmnop/qrstuvwx/yz\n"
            // -115 (0x01010194), as typing there is refused.
            "on the number\t16843156 16843156 16842762\t16843156\t501\n"
            "after it\t0 0 16842762\t0\n"
            "text on the number\t16843156\t16843156\n"
            "text after it\t0\t0\n"
            "text\tabcdefgh/ijklmnop/qrstuvwx/y*1xy/abcz\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A ruled table in text: whole lines copied give box-drawing characters
// where its rules run and each cell's text filled out with blanks to the
// cell's width (the row's end closes the line, so a cell's own line feed
// goes); a text save writes the rows as the copy does.
TEST_F(ScriptClipboard, RuledLinesGoAsBoxCharactersIntoCopiedAndSavedText) {
  const std::string saved = Folder() + "/table.txt";
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "local function utf16(path)\n"
      "  local f = io.open(path, 'rb'); local s = f:read('a'); f:close()\n"
      "  local t = {}\n"
      "  for i = 3, #s - 1, 2 do\n"
      "    local u = s:byte(i) + 256 * s:byte(i + 1)\n"
      "    t[#t + 1] = u == 13 and '' or u == 10 and '/' or utf8.char(u)\n"
      "  end\n"
      "  return table.concat(t)\n"
      "end\n"
      "a.Edit:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = a.Edit:CreateKeisenMake(1)\n"
      "cur.Row = 2; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 3; cur.Column = 5; mk.Partitions:Add()\n"
      "cur.Row = 5; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw())\n"
      "out('lines', range(2, 2, 1, 5, 1):Copy())\n"
      "a.Ranges:Release(2)\n"
      "out('pasted', b.Edit:PasteText(6), text(b))\n"
      "out('saved', a:SaveAs('" + saved + "', nil, nil, nil, 'Unicode Text'), utf16('" + saved + "'))\n"
      "a.Edit:SelectAll(1, false)\n"
      "out('code page', a.Ranges:Add():SaveAs('" + saved + "', nil, nil, nil, 10), bytes('" + saved + "'):sub(1, 45))\n");
  // The top edge's corners and crossing, the partition's row, the cells'
  // row and the bottom edge; every row's last cell runs to the line's end.
  const std::string blanks(30, ' ');
  const std::string rows = "de┌┬─┐" + blanks + "/gh├┼─┤" + blanks + "/jk│ │  │" + blanks + "/mn└┴─┘" + blanks;
  EXPECT_EQ(out,
            "drawn\t0\n"
            "lines\t0\n"
            "pasted\t0\t" + rows + "\n"
            "saved\t0\tabc/" + rows + "/pqr\n"
            // The box characters in the code page: the top edge's corners and crossing, a horizontal.
            "code page\t0\tabc<0D><0A>de<84><A1><84><A6><84><9F><84><A2>\n");
}

// A range saved as a document of its own holds what its lines hold: the
// file opens with the same text, the footnote mark reaching its text, the
// memo field with its values, the box anchored in the range and the ruled
// rows drawn over its lines.
TEST_F(ScriptClipboard, ARangeSavedAloneLoadsBackWithItsNotesFieldsFramesAndRuledLines) {
  const std::string part = Folder() + "/part.omd";
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + testing::kMakeRange +
      "local function rows(first, last)\n"
      "  local t = {}\n"
      "  for r = first, last do\n"
      "    cur.Row = r; cur.Column = 1\n"
      "    local s = doc.Present.KeisenLineStatus\n"
      "    local d = '-'\n"
      "    if type(s) == 'table' then d = '' for i = 1, 4 do d = d .. (s[i] and '1' or '0') end end\n"
      "    t[#t + 1] = d\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "local function reach(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  local number = doc.CurrentCharacter.Footnote and doc.CurrentCharacter.Footnote.Number\n"
      "  if not cur:JumpFootnote() then return tostring(number) .. ' unreached' end\n"
      "  local s = tostring(number) .. ' ' .. cur.Row\n"
      "  cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "  return s\n"
      "end\n"
      "local function memo(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  local m = doc.Present.MemoField\n"
      "  return m and (m.Caption .. ' ' .. m.kind .. ' ' .. tostring(m.Value)) or 'none'\n"
      "end\n"
      "local function box()\n"
      "  local b = doc.LayoutBoxes:Item(1)\n"
      "  return doc.LayoutBoxes.Count .. ' ' .. (b and (b.Name .. ' ' .. b.Width .. ' ' .. b.Height) or '')\n"
      "end\n"
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr\\nstu')\n"
      "cur.Row = 2; cur.Column = 2; ed:InsertFootnote('', -1)\n"
      "cur.Row = 2; cur.Column = 2; cur:JumpFootnote(); ed:Insert('note'); cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "out('note', reach(2, 2))\n"
      "cur.Row = 3; cur.Column = 3; ed:InsertMemoField('note', 'price', 1234)\n"
      "cur.Row = 3; cur.Column = 1; doc.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 4; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 6; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw())\n"
      "out('source', text(), memo(3, 4), box(), rows(2, 7))\n"
      "out('saved', range(2, 2, 1, 7, 1):SaveAs('" + part + "'))\n"
      "doc.Ranges:Release(2)\n"
      "out('loaded', doc:Load('" + part + "'))\n"
      "out('part', text(), memo(2, 4), box(), rows(1, 6))\n"
      "out('note', reach(1, 2))\n");
  // The box's top and bottom edges run through rows 4 and 6 of the source.
  EXPECT_EQ(out,
            "note\t1 1\n"
            "drawn\t0\n"
            "source\tabc/d*1ef/ ghnotei/jk/ mn/ pq stu\tnote price 1234\t1 box 30.0 25.0\t- - 0110 1100 1010 -\n"
            "saved\t0\n"
            "loaded\t0\n"
            "part\td*1ef/ ghnotei/jk/ mn/ pq stu\tnote price 1234\t1 box 30.0 25.0\t- - 0110 1100 1010 -\n"
            "note\t1 1\n");
}

// A range of ruled lines saved alone says so in its paste properties, as a
// copy of the same lines does: word 7 is 1, word 8 the area's width and word
// 9 the widest row, in half cells; a line without rules leaves the three 0.
TEST_F(ScriptClipboard, ARangeOfRuledLinesSavedAloneGivesTheirWidthsInItsPasteProperties) {
  const std::string ruled = Folder() + "/ruled.omd";
  const std::string plain = Folder() + "/plain.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n" + std::string(testing::kMakeRange) +
      "ed:Insert('abc\\ndef\\nghi\\njkl\\nmno')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "cur.Row = 2; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 4; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw())\n"
      "mk:Delete()\n"
      "out('ruled', range(2, 2, 1, 4, 1):SaveAs('" + ruled + "'))\n"
      "doc.Ranges:Release(2)\n"
      "out('plain', range(2, 5, 1, 5, 1):SaveAs('" + plain + "'))\n");
  EXPECT_EQ(out, "drawn\t0\nruled\t0\nplain\t0\n");
  const auto words = [](const std::string& file) {
    std::vector<int> w;
    std::shared_ptr<platform::Storage> root;
    std::shared_ptr<platform::Stream> stream;
    std::uint8_t bytes[26] = {};
    std::uint32_t read = 0;
    if (platform::Failed(platform::OpenCompoundFile(file, 0x10, &root)) || !root ||
        platform::Failed(root->OpenStream(u"PasteProperty", 0x10, &stream)) || !stream ||
        platform::Failed(stream->Read(bytes, sizeof bytes, &read)) || read != sizeof bytes) {
      return w;
    }
    for (int i = 6; i <= 9; ++i) w.push_back(bytes[2 * i] * 256 + bytes[2 * i + 1]);
    return w;
  };
  // Word 6: the ruled lines end with a line break, the text's last line none.
  // The table's nine columns are 18 half cells, the area's 80 characters 160.
  EXPECT_EQ(words(ruled), (std::vector<int>{1, 1, 160, 18}));
  EXPECT_EQ(words(plain), (std::vector<int>{0, 0, 0, 0}));
}

// Reading helpers of the tests below: comments(d, rows) lists every
// comment met on the first four columns of the rows; inbox(d, i) the text
// of the i-th layout box; boxes(d) the layout boxes with their sizes.
constexpr char kCommentsAndBoxes[] =
    "local function comments(d, rows)\n"
    "  local t = {}\n"
    "  for r = 1, rows do for col = 1, 4 do\n"
    "    d.Cursor.Row = r; d.Cursor.Column = col\n"
    "    local c = d.Present.Comment\n"
    "    if c and c.context then t[#t + 1] = r .. ',' .. col .. ' ' .. c.context .. ' ' .. c.annotator end\n"
    "  end end\n"
    "  return table.concat(t, '; ')\n"
    "end\n"
    "local function inbox(d, i)\n"
    "  local x = d.LayoutBoxes:Item(i)\n"
    "  if not x or x:Activate() ~= 0 then return 'no box' end\n"
    "  local s = text(d)\n"
    "  x:Deactivate()\n"
    "  d.FrameSelections:Release()\n"
    "  return s\n"
    "end\n"
    "local function boxes(d)\n"
    "  local t = {d.LayoutBoxes.Count}\n"
    "  for i = 1, d.LayoutBoxes.Count do\n"
    "    local x = d.LayoutBoxes:Item(i)\n"
    "    t[#t + 1] = '[' .. x.Name .. ' ' .. x.Width .. ' ' .. x.Height .. ']'\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

// Whole lines copied with a layout box anchored on them and a comment in
// them: pasted into another control, the box comes along with its size and
// the comment reads its own note, in the document and in its file; the paste
// is one undo step that takes box and comment back. Pasted into its own
// control the copy gets a box and a note of its own: deleting the pasted
// comment leaves the first comment's note.
TEST_F(ScriptClipboard, CopiedLinesBringTheirBoxesAndCommentsIntoAnotherControlAndItsFile) {
  const std::string saved = Folder() + "/boxes.omd";
  const std::string out = Run(std::string(kTextOf) + kCommentsAndBoxes +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "ed:Insert('abc\\ndef\\nghi')\n"
      "cur.Row = 2; cur.Column = 2; ed:InsertComment('see here', 'Kato')\n"
      "cur.Row = 3; cur.Column = 2; ed:InsertComment('left out', 'Sato')\n"
      "cur.Row = 2; cur.Column = 1\n"
      "local box = a.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "box:Activate(); ed:Insert('inside'); box:Deactivate(); a.FrameSelections:Release()\n"
      "out('source', text(a), comments(a, 3), boxes(a), inbox(a, 1))\n"
      "out('copy', range(2, 2, 1, 2, 1):Copy())\n"
      "a.Ranges:Release(2)\n"
      "out('pasted', b.Edit:Paste(), text(b), comments(b, 2), boxes(b), inbox(b, 1))\n"
      "b:Undo()\n"
      "out('undone', text(b), comments(b, 2), boxes(b))\n"
      "b:Redo()\n"
      "out('redone', text(b), comments(b, 2), boxes(b))\n"
      "out('saved', b:SaveAs('" + saved + "'), b:Load('" + saved + "'), text(b), comments(b, 2), boxes(b), inbox(b, 1))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('own', a.Edit:Paste(), text(a), comments(a, 4), boxes(a))\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('deleted', ed:DeleteComment(), comments(a, 4))\n");
  // The box's anchor reads as a blank at the start of its line, a comment as ※.
  EXPECT_EQ(out,
            "source\tabc/ d※ef/g※hi\t2,3 see here Kato; 3,2 left out Sato\t1 [box 30.0 25.0]\tinside\n"
            "copy\t0\n"
            "pasted\t0\t d※ef\t1,3 see here Kato\t1 [box 30.0 25.0]\tinside\n"
            "undone\t\t\t0\n"
            "redone\t d※ef\t1,3 see here Kato\t1 [box 30.0 25.0]\n"
            "saved\t0\t0\t d※ef\t1,3 see here Kato\t1 [box 30.0 25.0]\tinside\n"
            "own\t0\t d※ef/abc/ d※ef/g※hi\t1,3 see here Kato; 3,3 see here Kato; 4,2 left out Sato\t"
            "2 [box 30.0 25.0] [ 30.0 25.0]\n"
            "deleted\t1\t3,3 see here Kato; 4,2 left out Sato\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A block over a box standing in the text (between b and c) and a comment
// brings both: pasted into another control the box comes with its text and
// size and name and the comment reads its note, in the file too (the box's
// anchor takes no column of the block: ABCDE go); pasted into its own
// control the copy gets a box and a note of its own, so that deleting the
// first box or cutting the first comment leaves the copies whole.
TEST_F(ScriptClipboard, ABlockBringsTheBoxesAndCommentsItsTextHolds) {
  const std::string saved = Folder() + "/block.omd";
  const std::string out = Run(std::string(kTextOf) + kCommentsAndBoxes +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "ed:Insert('abcdefgh\\nijklmnop\\nqrstuvwx')\n"
      "a.FrameSetup.Type = 1\n"
      "cur.Row = 1; cur.Column = 3\n"
      "local box = a.LayoutBoxes:Add('in text', 0, 0, 20, 10)\n"
      "box:Activate(); ed:Insert('inside'); box:Deactivate(); a.FrameSelections:Release()\n"
      "cur.Row = 2; cur.Column = 2; ed:InsertComment('middle', 'Kato')\n"
      "out('source', text(a), comments(a, 3), boxes(a))\n"
      "out('copy', range(5, 1, 1, 2, 5):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('ABCDEFGH\\nIJKLMNOP')\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('other', b.Edit:Paste(), text(b), comments(b, 2), boxes(b), inbox(b, 1))\n"
      "out('saved', b:SaveAs('" + saved + "'), b:Load('" + saved + "'), text(b), comments(b, 2), boxes(b), inbox(b, 1))\n"
      "cur.Row = 3; cur.Column = 1\n"
      "out('own', ed:Paste(), text(a), comments(a, 4), boxes(a), inbox(a, 2))\n"
      "a.FrameSelections:SelectID(box.FrameID)\n"
      "out('first box deleted', a.FrameSelections:Delete(), text(a), boxes(a), inbox(a, 1))\n"
      "out('first comment cut', range(0, 2, 2, 2, 4):Cut(), text(a), comments(a, 4))\n");
  // The box's anchor reads as a blank where it stands, a comment as ※. The
  // ※ stands apart from the Latin letters beside it by the page style's
  // spacing between scripts, so the block's second row, i※jk, ends a half
  // column further: the block takes f with it and lays i※jk over six
  // letters.
  EXPECT_EQ(out,
            "source\tab cdefgh/i※jklmnop/qrstuvwx\t2,2 middle Kato\t1 [in text 20.0 10.0]\n"
            "copy\t0\n"
            "other\t0\tab cdefGH/i※jkOP\t2,2 middle Kato\t1 [in text 20.0 10.0]\tinside\n"
            "saved\t0\t0\tab cdefGH/i※jkOP\t2,2 middle Kato\t1 [in text 20.0 10.0]\tinside\n"
            "own\t0\tab cdefgh/i※jklmnop/ab cdefwx/i※jk\t2,2 middle Kato; 4,2 middle Kato\t"
            "2 [in text 20.0 10.0] [ 20.0 10.0]\tinside\n"
            "first box deleted\t0\tabcdefgh/i※jklmnop/ab cdefwx/i※jk\t1 [ 20.0 10.0]\tinside\n"
            "first comment cut\t0\tabcdefgh/iklmnop/ab cdefwx/i※jk\t4,2 middle Kato\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Characters holding a comment (read as ※), copied and pasted into another
// control: the comment there reads its note; cut and pasted back, it reads
// it again.
TEST_F(ScriptClipboard, CopiedCharactersBringTheirCommentsNotes) {
  const std::string out = Run(std::string(kTextOf) + kCommentsAndBoxes +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "ed:Insert('abcdef')\n"
      "cur.Row = 1; cur.Column = 3; ed:InsertComment('middle', 'Kato')\n"
      "out('copy', range(0, 1, 2, 1, 5):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('xy')\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 2\n"
      "out('pasted', b.Edit:Paste(), text(b), comments(b, 1))\n"
      "out('cut', range(0, 1, 2, 1, 5):Cut(), text(a), comments(a, 1))\n"
      "a.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('back', a.Edit:Paste(), text(a), comments(a, 1))\n");
  EXPECT_EQ(out,
            "copy\t0\n"
            "pasted\t0\txb※cy\t1,3 middle Kato\n"
            "cut\t0\tadef\t\n"
            "back\t0\tb※cadef\t1,2 middle Kato\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Characters holding a footnote mark, a comment and a date field, pasted
// into another control's main text, into a footnote's text and into a box's
// text. The main text takes all three; a footnote's text takes the comment
// and the mark's visible text (no footnote inside a footnote); a box's text
// takes the visible text of mark and field and leaves the comment out. Only
// the paste into the main text adds a footnote text. Each place is read
// column by column: F footnote, D field, C comment.
TEST_F(ScriptClipboard, PastedElementsFitTheTextTheyGoInto) {
  const std::string folder = Folder();
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange + testing::kNoteAt +
      "local function look(d, row)\n"
      "  local t = {}\n"
      "  for c = 1, 12 do\n"
      "    d.Cursor.Row = row; d.Cursor.Column = c\n"
      "    local cc = d.CurrentCharacter\n"
      "    t[#t + 1] = cc.Footnote and 'F' or cc.Field and 'D' or d.Present.Comment.context and 'C' or '.'\n"
      "  end\n"
      "  return table.concat(t)\n"
      "end\n"
      "local function notes(d)\n"
      "  d:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13)\n"
      "  return bytes('" + folder + "/n.txt')\n"
      "end\n"
      "ed:Insert('abcdefgh')\n"
      "range(0, 1, 4, 1, 6):SetDateField('d', 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0); a.Ranges:Release(2)\n"
      "cur.Row = 1; cur.Column = 2; ed:InsertComment('see', 'Kato')\n"
      "note(1, 2, 'first')\n"
      "out('source', text(a), look(a, 1))\n"
      "out('copy', range(0, 1, 1, 1, 10):Copy())\n"
      "a.Ranges:Release(2)\n"
      "doc, ed, cur = b, b.Edit, b.Cursor\n"
      "ed:Insert('xyz\\n')\n"
      "note(1, 2, 'n')\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('main', ed:Paste(), text(b), look(b, 2), notes(b))\n"
      "cur.Row = 1; cur.Column = 2; cur:JumpFootnote(); cur.Row = 1; cur.Column = 4\n"
      "out('footnote', ed:Paste(), text(b), look(b, 1))\n"
      "cur.Row = 1; cur.Column = 1; cur:JumpFootnote()\n"
      "out('notes', notes(b))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "local box = b.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "box:Activate()\n"
      "out('box', ed:Paste(), text(b), look(b, 1))\n"
      "box:Deactivate(); b.FrameSelections:Release()\n"
      "out('notes', notes(b))\n");
  // The pasted note is numbered after the note that stands before it at once.
  EXPECT_EQ(out,
            "source\ta*1※bc 0/ 0/ 0fgh\t.FFC..DD....\n"
            "copy\t0\n"
            "main\t0\tx*1yz/a*2※bc 0/ 0/ 0fgh\t.FFC..DD....\t*1n<0D><0A>*2first<0D><0A>\n"
            // The date's blanks are inter-word spaces of the page style's
            // width, narrower than half a column: in the note's text the
            // field reaches column 12.
            "footnote\t0\t*1na*1※bc 0/ 0/ 0fgh/*2first/\t......C..DDD\n"
            "notes\t*1na*1bc 0/ 0/ 0fgh<0D><0A>*2first<0D><0A>\n"
            "box\t0\ta*1bc 0/ 0/ 0fgh\t............\n"
            "notes\t*1na*1bc 0/ 0/ 0fgh<0D><0A>*2first<0D><0A>\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A document-information field naming the file, copied from one saved
// document and pasted into another, shows the name of the file it was
// pasted into, and stays a field there: renewed after a save under another
// name, it shows that one.
TEST_F(ScriptClipboard, APastedInformationFieldShowsTheFileItIsPastedInto) {
  const std::string folder = Folder();
  const std::string item = "\uFF8C\uFF67\uFF72\uFF99\u540D";
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +

      "ed:Insert('abc')\n"
      "out('named', a:SaveAs('" + folder + "/first.omd'))\n"
      "cur.Row = 1; cur.Column = 2\n"
      "out('field', ed:InsertDocumentInfoField('%F', 0, 1, '" + item + "'), text(a))\n"
      "out('copy', range(0, 1, 1, 1, 4):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('xy')\n"
      "out('other', b:SaveAs('" + folder + "/second.omd'))\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 2\n"
      "out('pasted', b.Edit:Paste(), text(b))\n"
      "b:SaveAs('" + folder + "/third.omd'); b:RenewField()\n"
      "out('renamed', text(b))\n");
  EXPECT_EQ(out,
            "named\t0\n"
            "field\ttrue\tafirst.omdbc\n"
            "copy\t0\n"
            "other\t0\n"
            "pasted\t0\txasecond.omdby\n"
            "renamed\txathird.omdby\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// The same field in a block: copied as a block in one saved document and
// pasted as a block over the lines of another, it shows the file it was
// pasted into (the blanks the block brought stay) and stays a field there.
TEST_F(ScriptClipboard, AFieldInABlockShowsTheFileItIsPastedInto) {
  const std::string folder = Folder();
  const std::string item = "\uFF8C\uFF67\uFF72\uFF99\u540D";
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "ed:Insert('abc\\ndefghijklmnopqrst')\n"
      "out('named', a:SaveAs('" + folder + "/first.omd'))\n"
      "cur.Row = 1; cur.Column = 4\n"
      "out('field', ed:InsertDocumentInfoField('%F', 0, 1, '" + item + "'), text(a))\n"
      "out('copy', range(5, 1, 1, 2, 16):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('xy\\nzwvutsrqponmlkjihg')\n"
      "out('other', b:SaveAs('" + folder + "/second.omd'))\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('pasted', b.Edit:Paste(), text(b))\n"
      "b:SaveAs('" + folder + "/third.omd'); b:RenewField()\n"
      "out('renamed', text(b))\n");
  EXPECT_EQ(out,
            "named\t0\n"
            "field\ttrue\tabcfirst.omd/defghijklmnopqrst\n"
            "copy\t0\n"
            "other\t0\n"
            "pasted\t0\tabcsecond.omd   /defghijklmnopqrihg\n"
            "renamed\tabcthird.omd   /defghijklmnopqrihg\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// A cut over two footnote marks takes both notes' texts and links along:
// the third note is the only one left, numbered 1 once the file is read
// again; the cut notes go with the clipboard into the other control, and
// undo brings them back where they were.
TEST_F(ScriptClipboard, ACutTakesTheTextsAndLinksOfItsFootnotes) {
  const std::string folder = Folder();
  const std::string out = Run(std::string(kTextOf) + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange + testing::kNoteAt +
      "local function notes(d)\n"
      "  d:SaveAs('" + folder + "/n.txt', nil, nil, nil, 13)\n"
      "  return bytes('" + folder + "/n.txt')\n"
      "end\n"
      "a.Edit:Insert('abc\\ndef\\nghi\\njkl')\n"
      "note(1, 2, 'first'); note(2, 2, 'second'); note(3, 2, 'third')\n"
      "out('cut', range(1, 1, 3, 2, 3):Cut(), text(a), notes(a))\n"
      "a.Ranges:Release(2)\n"
      "out('pasted', b.Edit:Paste(), text(b), notes(b))\n"
      "a:Undo()\n"
      "out('undone', text(a), notes(a))\n"
      "a:Redo()\n"
      "out('reread', a:SaveAs('" + folder + "/c.omd'), a:Load('" + folder + "/c.omd'), text(a), notes(a))\n");
  EXPECT_EQ(out,
            "cut\t0\taef/g*1hi/jkl\t*1third<0D><0A>\n"
            "pasted\t0\t*1bc/d*2\t*1first<0D><0A>*2second<0D><0A>\n"
            "undone\ta*1bc/d*2ef/g*3hi/jkl\t*1first<0D><0A>*2second<0D><0A>*3third<0D><0A>\n"
            "reread\t0\t0\taef/g*1hi/jkl\t*1third<0D><0A>\n");
}

// A cut of characters that ends with the line break before a ruled table
// takes that break along but leaves one in its place: the table keeps its
// own lines instead of joining the cut line's paragraph.
TEST_F(ScriptClipboard, ACutEndingWithTheBreakBeforeARuledTableKeepsTheTableOnItsLines) {
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, cur = a, a.Cursor\n" + testing::kMakeRange +
      "local function rows(first, last)\n"
      "  local t = {}\n"
      "  for r = first, last do\n"
      "    cur.Row = r; cur.Column = 1\n"
      "    local s = doc.Present.KeisenLineStatus\n"
      "    local d = '-'\n"
      "    if type(s) == 'table' then d = '' for i = 1, 4 do d = d .. (s[i] and '1' or '0') end end\n"
      "    t[#t + 1] = d\n"
      "  end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "a.Edit:Insert('abc\\ndef\\nghi\\njkl\\nmno\\npqr')\n"
      "local mk = a.Edit:CreateKeisenMake(1)\n"
      "cur.Row = 3; cur.Column = 2; mk:SetStartPosition()\n"
      "cur.Row = 5; cur.Column = 9; mk:SetEndPosition()\n"
      "out('drawn', mk:Draw(), text(a), rows(1, 6))\n"
      "out('cut', range(1, 2, 2, 2, 5):Cut(), text(a), rows(1, 6))\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('xyz')\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('pasted', b.Edit:Paste(), text(b))\n");
  EXPECT_EQ(out,
            "drawn\t0\tabc/def/gh/ jk/ mn pqr\t- - 0110 1100 1010 -\n"
            "cut\t0\tabc/d/gh/ jk/ mn pqr\t- - 0110 1100 1010 -\n"
            "pasted\t0\tef/xyz\n");
}

// A page-number field pasted into a box's text is its number alone; pasted
// into the main text of another control it stays a field there. Read
// column by column (P a page-number field).
TEST_F(ScriptClipboard, APageNumberFieldPastedIntoABoxsTextIsItsNumberAlone) {
  const std::string out = Run(std::string(kTextOf) + kCommentsAndBoxes +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "local function look(d, row)\n"
      "  local t = {}\n"
      "  for c = 1, 6 do\n"
      "    d.Cursor.Row = row; d.Cursor.Column = c\n"
      "    local f = d.CurrentCharacter.Field\n"
      "    t[#t + 1] = f and f.PageNumber and 'P' or '.'\n"
      "  end\n"
      "  return table.concat(t)\n"
      "end\n"
      "ed:Insert('abcd')\n"
      "out('field', range(0, 1, 2, 1, 3):SetPageNumberField('%P', 0, 2, 'x'), text(a), look(a, 1))\n"
      "a.Ranges:Release(2)\n"
      "out('copy', range(0, 1, 1, 1, 4):Copy())\n"
      "a.Ranges:Release(2)\n"
      "b.Edit:Insert('xy')\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 2\n"
      "out('main', b.Edit:Paste(), text(b), look(b, 1))\n"
      "local box = b.LayoutBoxes:Add('box', 60, 30, 30, 25)\n"
      "box:Activate()\n"
      "out('box', b.Edit:Paste(), text(b), look(b, 1))\n"
      "box:Deactivate(); b.FrameSelections:Release()\n");
  EXPECT_EQ(out,
            "field\ttrue\ta- 1 -cd\t.PP...\n"
            "copy\t0\n"
            "main\t0\txa- 1 -cy\t..PP..\n"
            "box\t0\ta- 1 -c\t......\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// What another program offers is pasted in the first format the rules
// choose, checked beforehand by IsExecutable(501): the editor's fragment
// before RTF, RTF before text and before an object's picture; an empty
// clipboard pastes nothing and is no refusal. While corrections are
// recorded only text is taken. The paste setup's Times repeats a fragment.
// Each paste is taken back by one undo.
TEST_F(ScriptClipboard, AnotherProgramsOfferIsPastedInTheFirstFormatTheRulesChoose) {
  std::shared_ptr<platform::Storage> fragment;
  const std::string out = Run(std::string(kTextOf) +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange +
      "ed:Insert('frag words')\n"
      "range(0, 1, 1, 1, 11):Copy(); a.Ranges:Release(2)\n"
      "local cases = {\n"
      "  {'fragment and RTF', false, 1, 'fragment', 'rtf', 'text'},\n"
      "  {'fragment three times', false, 3, 'fragment', 'rtf', 'text'},\n"
      "  {'RTF and text', false, 1, 'text', 'rtf'},\n"
      "  {'RTF and a picture', false, 1, 'picture', 'rtf'},\n"
      "  {'text', false, 1, 'text'},\n"
      "  {'corrections: fragment and text', true, 1, 'fragment', 'rtf', 'text'},\n"
      "  {'corrections: fragment', true, 1, 'fragment'},\n"
      "  {'empty', false, 1},\n"
      "}\n"
      "for _, c in ipairs(cases) do\n"
      "  offer(table.unpack(c, 4))\n"
      "  b.CorrectionMode = c[2]\n"
      "  b.PasteSetup.Times = c[3]\n"
      "  local can = b.Edit:IsExecutable(501)\n"
      "  local pasted = b.Edit:Paste()\n"
      "  local t = text(b)\n"
      "  if t ~= '' then b:Undo() end\n"
      "  b.CorrectionMode = false\n"
      "  out(c[1], can, pasted, t, text(b))\n"
      "end\n",
      [&fragment](lua_State* L) {
        lua_pushlightuserdata(L, &fragment);
        lua_pushcclosure(L, &OtherProgramsOffer::Put, 1);
        lua_setglobal(L, "offer");
      });
  EXPECT_EQ(out,
            "fragment and RTF\t0\t0\tfrag words\t\n"
            "fragment three times\t0\t0\tfrag wordsfrag wordsfrag words\t\n"
            "RTF and text\t0\t0\trtf words\t\n"
            "RTF and a picture\t0\t0\trtf words\t\n"
            "text\t0\t0\ttext words\t\n"
            "corrections: fragment and text\t0\t0\ttext words\t\n"
            "corrections: fragment\t0\t0\t\t\n"
            "empty\t0\t0\t\t\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// "日本語 abc" at 20 points in a paragraph of a style format of its own
// font, with a footnote, a date field of today and a box anchored on its
// line, taken whole by IRange.Copy and pasted by IEdit.Paste into another
// control that has a footnote and a box of its own, and into its own
// control. Each paste reads back what the source reads: text, size, format
// and font, mark and field column by column (F mark, D field), the field's
// settings, the footnote texts after the text in the saved plain text, the
// box with its size and text. The pasted notes and boxes take numbers of
// their own beside the target's; undoing the paste gives the target's own
// note its number back. A cut and a paste give the first control back;
// PasteText(1) takes the same fragment.
TEST_F(ScriptClipboard, AFootnoteAFieldAndABoxTravelWithTheirTextBothWays) {
  const std::string folder = Folder();
  const std::string out = Run(std::string(kTextOf) + kCommentsAndBoxes + testing::kBytesOf +
      "local a = Control.Document\n"
      "local b = Other.Document\n"
      "local doc, ed, cur = a, a.Edit, a.Cursor\n" + testing::kMakeRange + testing::kNoteAt +
      "local function look(d, row)\n"
      "  local t = {}\n"
      "  for c = 1, 16 do\n"
      "    d.Cursor.Row = row; d.Cursor.Column = c\n"
      "    local cc = d.CurrentCharacter\n"
      "    t[#t + 1] = cc.Footnote and 'F' or (cc.Field and cc.Field.Date) and 'D' or '.'\n"
      "  end\n"
      "  return table.concat(t)\n"
      "end\n"
      "local function date(d, row)\n"
      "  d.Cursor.Row = row; d.Cursor.Column = 8\n"
      "  local x = d.CurrentCharacter.Field and d.CurrentCharacter.Field.Date\n"
      "  return x and (x.WaRekiType .. x.MonthType .. x.YearType) or 'none'\n"
      "end\n"
      "local function line(d, row)\n"
      "  d.Cursor.Row = row; d.Cursor.Column = 2\n"
      "  local p = d.CurrentParagraph.Style.StyleFormatName\n"
      "  local f = d.StyleFormats:Item(p)\n"
      "  d.Cursor.Row = row; d.Cursor.Column = 1\n"
      "  d.RangeMode = 1; d.UnitRange = 0; d:StartRange(); d.Cursor:Right(3)\n"
      "  local r = d.Ranges:Add(); d.RangeMode = 0\n"
      "  local s = r and r.CharStyle.CharSize\n"
      "  d.Ranges:Release(2)\n"
      "  return tostring(p) .. ' ' .. tostring(f and f.JapaneseFontName) .. ' ' .. tostring(s)\n"
      "end\n"
      "local function notes(d, name)\n"
      "  d:SaveAs('" + folder + "/' .. name .. '.txt', nil, nil, nil, 13)\n"
      "  return bytes('" + folder + "/' .. name .. '.txt')\n"
      "end\n"
      "local function ids(d)\n"
      "  local t = {}\n"
      "  for i = 1, d.LayoutBoxes.Count do t[#t + 1] = d.LayoutBoxes:Item(i).FrameID end\n"
      "  table.sort(t)\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "local function read(d, name, row)\n"
      "  return text(d) .. ' | ' .. look(d, row) .. ' ' .. date(d, row) .. ' | ' .. line(d, row) .. ' | ' ..\n"
      "      boxes(d) .. ' ' .. ids(d) .. ' | ' .. notes(d, name)\n"
      "end\n"
      "a.StyleFormats:Add('Body', 2)\n"
      "a.StyleFormats:Item('Body'):SetStyleItem(nil, nil, nil, nil, nil, nil, nil, nil, 'ＭＳ ゴシック')\n"
      "ed:Insert('日本語 abc')\n"
      "a.CurrentParagraph.Style.StyleFormatName = 'Body'\n"
      "range(0, 1, 5, 1, 6):SetDateField('d', 0, 1, 0, 1, 2, 1, 1, 1, 1, 2, 1, 2, 0); a.Ranges:Release(2)\n"
      "note(1, 3, 'note')\n"
      "cur.Row = 1; cur.Column = 1\n"
      "local box = a.LayoutBoxes:Add('box', 100, 150, 30, 25)\n"
      "box:Activate(); ed:Insert('inside'); box:Deactivate(); a.FrameSelections:Release()\n"
      "range(2, 1, 1, 1, 1).CharStyle.CharSize = 20\n"
      "a.Ranges:Release(2)\n"
      "doc, ed, cur = b, b.Edit, b.Cursor\n"
      "ed:Insert('xyz')\n"
      "note(1, 2, 'mine')\n"
      "b.LayoutBoxes:Add('mine', 10, 150, 20, 20)\n"
      "b.FrameSelections:Release()\n"
      "doc, ed, cur = a, a.Edit, a.Cursor\n"
      "out('source', read(a, 'a', 1))\n"
      "out('copy', range(2, 1, 1, 1, 1):Copy(), b.Edit:xovClipDataCheck())\n"
      "a.Ranges:Release(2)\n"
      "local before = b.StyleFormats.Count\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('other', b.Edit:Paste(), read(b, 'b', 1), b.StyleFormats.Count - before)\n"
      "b:Undo()\n"
      "out('undone', text(b), boxes(b), notes(b, 'b'))\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('as fragment', b.Edit:PasteText(1), read(b, 'b', 1))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('own', ed:Paste(), read(a, 'a', 1), read(a, 'a', 2))\n"
      "out('box texts', inbox(b, 1), inbox(b, 2), inbox(a, 1), inbox(a, 2))\n"
      "a:Undo()\n"
      "out('cut', range(2, 1, 1, 1, 1):Cut(), text(a), boxes(a))\n"
      "a.Ranges:Release(2)\n"
      "out('restored', ed:Paste(), read(a, 'a', 1), inbox(a, 1))\n");
  const std::time_t clock = std::time(nullptr);
  std::tm t{};
  localtime_r(&clock, &t);
  char today[40];
  std::snprintf(today, sizeof today, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  const std::string line = std::string(" 日本*1語 ") + today + "bc";
  const std::string own = std::string(" 日本*2語 ") + today + "bc";
  const std::string read = " | ...FF..D........ 112 | Body ＭＳ ゴシック 20.0 | ";
  const std::string other = line + "/ x*2yz" + read + "2 [mine 20.0 20.0] [box 30.0 25.0] 0,1 | *1note<0D><0A>*2mine<0D><0A>";
  const std::string both = line + "/" + own + read + "2 [box 30.0 25.0] [ 30.0 25.0] 0,1 | *1note<0D><0A>*2note<0D><0A>";
  // The boxes' numbers: each control's own box 0, the pasted one 1.
  EXPECT_EQ(out, "source\t" + line + read + "1 [box 30.0 25.0] 0 | *1note<0D><0A>\n"
                 "copy\t0\t1\n"
                 "other\t0\t" + other + "\t1\n"
                 "undone\t x*1yz\t1 [mine 20.0 20.0]\t*1mine<0D><0A>\n"
                 "as fragment\t0\t" + other + "\n"
                 "own\t0\t" + both + "\t" + both + "\n"
                 "box texts\t\tinside\tinside\tinside\n"
                 "cut\t0\t\t0\n"
                 "restored\t0\t" + line + read + "1 [box 30.0 25.0] 0 | *1note<0D><0A>\tinside\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

// Whole lines holding page-style changes, copied and pasted by name: onto
// a line of a page of style A the first pasted change, to A, is left out and
// the later change to A stays, and the lines after the paste go back to A;
// onto a page of the document's own style every change stays. Each page's
// style is read at its first row; the text shows a change's line as empty.
TEST_F(ScriptClipboard, APastedChangeToTheTargetPagesOwnStyleIsLeftOutOnlyWhenFirst) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc = Control.Document\n"
      "local ed, cur, ps = doc.Edit, doc.Cursor, doc.PageStyles\n"
      "local key = ps:Add('A')\n"
      "local function styles()\n"
      "  local t = {}\n"
      "  for p = 1, 20 do\n"
      "    cur.Page = p\n"
      "    if cur.Page ~= p then break end\n"
      "    cur.Row = 1; cur.Column = 1\n"
      "    t[#t + 1] = ps:GetCaretPageStyleID() == key and 'A' or '0'\n"
      "  end\n"
      "  return table.concat(t)\n"
      "end\n"
      "local function restyle(page, row)\n"
      "  cur.Page = page; cur.Row = row; cur.Column = 1\n"
      "  doc.RangeMode = 1; doc.UnitRange = 0; doc:StartRange(); cur:Right(1)\n"
      "  local r = doc.Ranges:Add(); doc.RangeMode = 0\n"
      "  r:ChangePageStyle(key); doc.Ranges:Release(2)\n"
      "end\n"
      "ed:Insert('a\\nb\\nc\\nd\\ne\\nf')\n"
      "restyle(1, 3)\n"
      "restyle(3, 2)\n"
      "out('made', text(doc), styles())\n"
      "cur.Page = 1; cur.Row = 2; cur.Column = 1\n"
      "doc.RangeMode = 1; doc.UnitRange = 2; doc:StartRange(); cur:JumpEnd()\n"
      "local lines = doc.Ranges:Add(); doc.RangeMode = 0\n"
      "out('copy', table.concat(lines:GetString(5), '/'), lines:Copy())\n"
      "doc.Ranges:Release(2)\n"
      "for _, at in ipairs({{'onto c', 2, 2}, {'onto a', 1, 1}}) do\n"
      "  cur.Page = at[2]; cur.Row = at[3]; cur.Column = 1\n"
      "  out(at[1], ed:Paste(), text(doc), styles())\n"
      "  doc:Undo()\n"
      "  out('undone', text(doc), styles())\n"
      "end\n");
  EXPECT_EQ(out,
            "made\ta/b//c//d//e//f\t0A0A0\n"
            "copy\tb//c//d//e//f\t0\n"
            "onto c\t0\ta/b//b/c//d//e//f//c//d//e//f\t0A0A0A0A0\n"
            "undone\ta/b//c//d//e//f\t0A0A0\n"
            "onto a\t0\tb//c//d//e//f/a/b//c//d//e//f\t0A0A0A0A0\n"
            "undone\ta/b//c//d//e//f\t0A0A0\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

}  // namespace
}  // namespace mavo::host
