// Comments a script makes: they stand in the text, move with it, and come
// back with the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

// Runs Lua scripts that put comments into a document and compares what they print, tab-separated,
// with the exact text expected. Each test goes through Run, which sets `doc`, `ed`, `cur` and `c`
// in front of the script; these are Lua locals, so a test with several runs passes its result on
// through the saved file. `c` answers for the comment at the caret, so the scripts set Row and
// Column before they turn to it.
class ScriptComments : public testing::ScriptOutputTest {
 protected:
  // Hides the base's two-argument Run, so the call inside has to name ScriptOutputTest. The
  // preamble comes first because a Lua local is visible only after its declaration; it takes three
  // lines, so a script's first line is the fourth of the text passed on.
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur = doc.Edit, doc.Cursor\n"
                                 "local c = doc.Present.Comment\n" +
                                     script,
                                 "=comments");
  }
};

// The comment holds a column of its own: made at column 2 of `abc`, it is pushed to 4 by two
// letters inserted at column 1, and column 2 then reads nil.
TEST_F(ScriptComments, ACommentMovesWithTheTextBeforeIt) {
  const std::string out = Run(
      "ed:Insert('abc\\ndef')\n"
      "cur.Row = 1 cur.Column = 2\n"
      "out('insert', ed:InsertComment('see here', 'Sato'))\n"
      "cur.Row = 1 cur.Column = 2\n"
      "out('at 2', c.context, c.annotator)\n"
      "cur.Row = 1 cur.Column = 1\n"
      "ed:Insert('XY')\n"
      "cur.Row = 1 cur.Column = 2\n"
      "out('old place', c.context)\n"
      "cur.Row = 1 cur.Column = 4\n"
      "out('moved', c.context)\n"
      "out('delete', ed:DeleteComment(), c.context)\n"
      "cur.Row = 1 cur.Column = 4\n"
      "out('gone', c.context, ed:DeleteComment())\n");
  // DeleteComment answers 1 when it took a comment away and 0 when the caret has none. In the
  // `delete` line the context is read after the deletion, without moving the caret, and is nil at
  // once.
  EXPECT_EQ(out,
            "insert\t0\n"
            "at 2\tsee here\tSato\n"
            "old place\tnil\n"
            "moved\tsee here\n"
            "delete\t1\tnil\n"
            "gone\tnil\t0\n");
}

// Three runs share one file: the first saves the comment, the second reads it, deletes it and
// saves over the same path, and the third finds nothing, so the deletion is kept as well.
TEST_F(ScriptComments, ASavedCommentComesBackWithItsNote) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_comments_saved.omd");
  // A file left by an earlier run must not pass for the one this script saves.
  std::filesystem::remove(file);
  const std::string path = file.string();
  // An ASSERT, since the later runs have nothing to load if this save fails.
  ASSERT_EQ(Run("ed:Insert('abc\\ndef')\n"
                "cur.Row = 2 cur.Column = 3\n"
                "ed:InsertComment('kept note', 'Kato')\n"
                "cur.Row = 2 cur.Column = 3\n"
                "c.WindowHeight = 160\n"
                "out(doc:SaveAs('" + path + "'))\n"),
            "0\n");
  // Date is checked only for being there, as the script sets no value to compare. Column 2 is read
  // to show that the note answers at its own column, not at its neighbour.
  const std::string out = Run("out('load', doc:Load('" + path + "'))\n"
                              "cur.Row = 2 cur.Column = 3\n"
                              "out('comment', c.context, c.annotator, c.WindowHeight, c.Date ~= nil)\n"
                              "cur.Row = 2 cur.Column = 2\n"
                              "out('beside', c.context)\n"
                              "cur.Row = 2 cur.Column = 3\n"
                              "out('delete', ed:DeleteComment())\n"
                              "out('save', doc:SaveAs('" + path + "'))\n");
  EXPECT_EQ(out,
            "load\t0\n"
            "comment\tkept note\tKato\t160\ttrue\n"
            "beside\tnil\n"
            "delete\t1\n"
            "save\t0\n");
  const std::string again = Run("out('load', doc:Load('" + path + "'))\n"
                                "cur.Row = 2 cur.Column = 3\n"
                                "out('none', c.context, ed:DeleteComment())\n");
  std::filesystem::remove(file);
  EXPECT_EQ(again,
            "load\t0\n"
            "none\tnil\t0\n");
}

// A range saved as a document of its own carries the notes of the comments
// it holds: in the loaded file the comment reads as it did; the comment of
// a line left out does not come along.
TEST_F(ScriptComments, ARangeSavedAloneCarriesTheNotesOfItsComments) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_comments_range.omd");
  std::filesystem::remove(file);
  // The helper tries columns 1 to 4 because a line of three letters plus one comment mark fills
  // four. The std::string around kMakeRange lets the script be joined with `+`.
  const std::string out = Run(std::string(testing::kMakeRange) +
      "local function comments(rows)\n"
      "  local t = {}\n"
      "  for r = 1, rows do for col = 1, 4 do\n"
      "    cur.Row = r; cur.Column = col\n"
      "    if c.context then t[#t + 1] = r .. ',' .. col .. ' ' .. c.context .. ' ' .. c.annotator end\n"
      "  end end\n"
      "  return table.concat(t, '; ')\n"
      "end\n"
      "ed:Insert('abc\\ndef\\nghi')\n"
      "cur.Row = 1; cur.Column = 2; ed:InsertComment('first', 'Sato')\n"
      "cur.Row = 2; cur.Column = 2; ed:InsertComment('see here', 'Kato')\n"
      "out('made', comments(3))\n"
      "out('saved', range(2, 2, 1, 3, 1):SaveAs('" + file.string() + "'))\n"
      "doc.Ranges:Release(2)\n"
      "out('loaded', doc:Load('" + file.string() + "'), comments(2))\n");
  std::filesystem::remove(file);
  // Row 2 of the source is row 1 of the saved range, so `2,2` becomes `1,2`. The two comments
  // differ in text and annotator, so a note attached to the wrong mark would show.
  EXPECT_EQ(out,
            "made\t1,2 first Sato; 2,2 see here Kato\n"
            "saved\t0\n"
            "loaded\t0\t1,2 see here Kato\n");
}

// A comment made at the caret is one step of the history: undo takes its
// mark out of the line and redo puts it back where it was; what the line
// shows after that is what the saved file brings back.
TEST_F(ScriptComments, UndoTakesACommentOutAndRedoBringsItBackIntoTheSavedFile) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_comments_undone.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  // UndoStorage is called on both sides of InsertComment, and the one Undo then removes the mark
  // but leaves the typed text.
  const std::string out = Run(std::string(testing::kTextOf) +
      "ed:Insert('abcd\\nef'); doc:UndoStorage()\n"
      "cur.Row = 1 cur.Column = 3\n"
      "out('insert', ed:InsertComment('see here', 'Sato'), text())\n"
      "doc:UndoStorage(); doc:Undo()\n"
      "cur.Row = 1 cur.Column = 3\n"
      "out('undone', c.context, text())\n"
      "doc:Redo()\n"
      "cur.Row = 1 cur.Column = 3\n"
      "out('redone', c.context, c.annotator, text())\n"
      "out('saved', doc:SaveAs('" + path + "'), doc:Load('" + path + "'))\n"
      "cur.Row = 1 cur.Column = 3\n"
      "out('loaded', c.context, c.annotator, text())\n");
  std::filesystem::remove(file);
  // In these lines `※` is the comment's mark and `/` the line break: made at column 3 of `abcd`,
  // the mark stands between `b` and `c`.
  EXPECT_EQ(out,
            "insert\t0\tab※cd/ef\n"
            "undone\tnil\tabcd/ef\n"
            "redone\tsee here\tSato\tab※cd/ef\n"
            "saved\t0\t0\n"
            "loaded\tsee here\tSato\tab※cd/ef\n");
}

}  // namespace
}  // namespace mavo::host
