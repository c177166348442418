// Free lines and braces of a saved document as a script sees them through
// the present position's lists: they follow lines typed above them and
// lines deleted under them, undo and redo take them along, and the file
// keeps them where the text left them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptKeisenPieces : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    const std::filesystem::path source = CopyOfStored("ruled_pieces.omd");
    return ScriptOutputTest::Run("local doc = Control.Document\n"
                                 "local ed, cur = doc.Edit, doc.Cursor\n"
                                 "out('load', doc:Load('" +
                                     source.string() + "'))\n" + testing::kPiecesOf + script,
                                 "=keisenpieces");
  }
};

// The document's free line runs from row 2 to row 3 and its brace stands at
// half column 5 over the same rows ("abc", "def", "ghi" on rows 1 to 3; two
// more lines are typed after them).
TEST_F(ScriptKeisenPieces, PiecesFollowLinesTypedAboveAndDeletedUnderThemThroughUndoAndRedo) {
  const std::string saved = Folder() + "/moved.omd";
  const std::string out = Run(
      "out('loaded', pieces())\n"
      // Lines after the pieces, so that an end left behind by a deletion falls on another row.
      "cur.Row = 3; cur.Column = 4\n"
      "ed:Insert('\\njkl\\nmno')\n"
      "cur.Row = 1; cur.Column = 1\n"
      "ed:Insert('\\n')\n"
      "out('line above', pieces())\n"
      "doc:Undo()\n"
      "out('undone', pieces())\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('delete', ed:Delete(8))\n"
      "out('row deleted', pieces())\n"
      "doc:Undo()\n"
      "out('undone', pieces())\n"
      "doc:Redo()\n"
      "out('redone', pieces())\n"
      "out('saved', doc:SaveAs('" + saved + "'))\n"
      "out('loaded', doc:Load('" + saved + "'))\n"
      "out('read', pieces())\n");
  EXPECT_EQ(out,
            "load\t0\n"
            "loaded\t2,2-3,4 | 2,5-3,5\n"
            // A line typed above moves both ends of both pieces one row down.
            "line above\t3,2-4,4 | 3,5-4,5\n"
            "undone\t2,2-3,4 | 2,5-3,5\n"
            "delete\t0\n"
            // The start's row is gone: its end moves onto the row that took its place.
            "row deleted\t2,2-2,4 | 2,5-2,5\n"
            "undone\t2,2-3,4 | 2,5-3,5\n"
            "redone\t2,2-2,4 | 2,5-2,5\n"
            "saved\t0\n"
            "loaded\t0\n"
            "read\t2,2-2,4 | 2,5-2,5\n");
}

}  // namespace
}  // namespace mavo::host
