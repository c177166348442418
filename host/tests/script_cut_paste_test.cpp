// A cut leaves the caret where the cut text stood, so that a paste with
// nothing in between gives the text back as it was; and a script's second
// control, made by the window collection's New, takes what the first one copied.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

using testing::kMakeRange;
using testing::kTextOf;

class ScriptCutPaste : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=cut paste"); }
};

// Lines, characters and full-width blocks: the caret after the cut, then
// whether the paste restored the text.
TEST_F(ScriptCutPaste, ACutThenAPasteGivesTheTextBackAsItWas) {
  struct Case {
    const char* text;
    int unit;
    const char* corners;  // row, column of the first corner, then of the second
    const char* expected;
  };
  const Case cases[] = {
      // Lines 2-3 of four: the caret goes to line 2 and keeps its column.
      {"一行目\\n二行目\\n三行目\\n四行目", 2, "2, 1, 3, 1", "caret\t2\t1\nsame\ttrue\t一行目/二行目/三行目/四行目\n"},
      // The last two lines, which end without a line feed.
      {"一行目\\n二行目\\n三行目\\n四行目", 2, "3, 1, 4, 1", "caret\t3\t1\nsame\ttrue\t一行目/二行目/三行目/四行目\n"},
      // Two characters in the middle of a line.
      {"一行目\\n二行目です\\n三行目", 0, "2, 2, 2, 4", "caret\t2\t2\nsame\ttrue\t一行目/二行目です/三行目\n"},
      // A block of full-width characters over two lines.
      {"あいうえおかきく\\nけこさしすせそた\\nちつてとなにぬね", 5, "2, 3, 3, 6",
       "caret\t2\t3\nsame\ttrue\tあいうえおかきく/けこさしすせそた/ちつてとなにぬね\n"},
  };
  for (const Case& c : cases) {
    const std::string out = Run(std::string(kTextOf) +
        "local doc, cur = Control.Document, Control.Document.Cursor\n" + kMakeRange +
        "doc.Edit:Insert('" + c.text + "')\n"
        "local before = text()\n"
        "local r = range(" + std::to_string(c.unit) + ", " + c.corners + ")\n"
        "assert(r:Cut() == 0)\n"
        "doc.Ranges:Release(2)\n"
        "out('caret', cur.Row, cur.Column)\n"
        "assert(doc.Edit:Paste() == 0)\n"
        "local after = text()\n"
        "out('same', after == before, after)\n");
    EXPECT_EQ(out, c.expected) << c.text << " unit " << c.unit;
  }
}

// A user's manual of 40,000 units over 25 pages: lines out of its middle
// cut and pasted back, then a few characters of one of them.
TEST_F(ScriptCutPaste, ACutInTheMiddleOfALongTextPastesBackWhereItWas) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc, cur = Control.Document, Control.Document.Cursor\n" + kMakeRange +
      "local lines = {}\n"
      "for i = 1, 1000 do lines[i] = string.format('%04d', i) .. string.rep('文', 35) end\n"
      "doc.Edit:Insert(table.concat(lines, '\\n'))\n"
      "local before = text()\n"
      "out('units', utf8.len(before))\n"
      "cur.Page = 12\n"
      "assert(range(2, 10, 1, 20, 1):Cut() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "out('lines', cur.Page, cur.Row, doc.Edit:Paste(), text() == before)\n"
      "cur.Page = 20\n"
      "assert(range(0, 30, 6, 30, 30):Cut() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "out('characters', cur.Page, cur.Row, cur.Column, doc.Edit:Paste(), text() == before)\n");
  EXPECT_EQ(out,
            "units\t39999\n"
            "lines\t12\t10\t0\ttrue\n"
            "characters\t20\t30\t6\t0\ttrue\n");
}

// A delete of the selected ranges leaves the caret where the text was: at
// the first position of the characters it removed.
TEST_F(ScriptCutPaste, AClearLeavesTheCaretWhereTheTextWas) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc, cur = Control.Document, Control.Document.Cursor\n" + kMakeRange +
      "doc.Edit:Insert('一行目\\n二行目です\\n三行目')\n"
      "range(0, 2, 2, 2, 4)\n"
      "assert(doc.Ranges:Delete() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "out('characters', cur.Row, cur.Column, text())\n"
      "range(0, 1, 3, 3, 2)\n"
      "assert(doc.Ranges:Delete() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "out('over lines', cur.Row, cur.Column, text())\n");
  EXPECT_EQ(out,
            "characters\t2\t2\t一行目/二です/三行目\n"
            "over lines\t1\t3\t一行目\n");
}

// With corrections recorded the characters stay, marked as deleted, and
// the caret steps past them, as a user goes on after striking them out.
TEST_F(ScriptCutPaste, ARecordedDeleteLeavesTheCaretAfterWhatItMarked) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc, cur = Control.Document, Control.Document.Cursor\n" + kMakeRange +
      "doc.Edit:Insert('一行目\\n二行目です\\n三行目')\n"
      "doc.CorrectionMode = true\n"
      // Selected from its end back to its start: the caret stands at the start.
      "local function back(row, from, to)\n"
      "  cur.Row = row; cur.Column = to; doc.RangeMode = 1; doc.UnitRange = 0; doc:StartRange(); cur:Left(to - from)\n"
      "  doc.Ranges:Add(); doc.RangeMode = 0\n"
      "end\n"
      "back(2, 2, 4)\n"
      "out('selected', cur.Row, cur.Column)\n"
      "out('delete', doc.Ranges:Delete(), cur.Row, cur.Column, text())\n"
      "doc.Ranges:Release(2)\n"
      "back(3, 1, 3)\n"
      "out('first', doc.Ranges:Delete(), cur.Row, cur.Column, text())\n");
  EXPECT_EQ(out,
            "selected\t2\t2\n"
            "delete\t0\t2\t4\t一行目/二行目です/三行目\n"
            "first\t0\t3\t3\t一行目/二行目です/三行目\n");
}

// Windows:New gives a live control with its own document: characters and
// lines copied in the script's Control go into it, and its document saves
// what it was given.
TEST_F(ScriptCutPaste, ANewWindowsControlTakesWhatTheScriptsControlCopied) {
  const std::string out = Run(std::string(kTextOf) +
      "local doc, cur = Control.Document, Control.Document.Cursor\n" + kMakeRange +
      "local n = Windows.Count\n"
      "local other = Windows:New('OV.MavoCtrl.1')\n"
      "local b = other.Document\n"
      "out('distinct', Windows.Count - n, b ~= doc)\n"
      "doc.Edit:Insert('一行目\\n二行目です')\n"
      "b.Edit:Insert('別の文書')\n"
      "assert(range(0, 2, 2, 2, 4):Copy() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 3\n"
      "out('characters', b.Edit:Paste(), text(b), text())\n"
      "assert(range(2, 1, 1, 1, 1):Cut() == 0)\n"
      "doc.Ranges:Release(2)\n"
      "b.Cursor.Row = 1; b.Cursor.Column = 1\n"
      "out('lines', b.Edit:Paste(), text(b), text())\n"
      "out('saved', b:SaveAs('" + Folder() + "/b.omd'), b:SaveAs('" + Folder() + "/b2.omd'))\n"
      "local third = Windows:New('OV.MavoCtrl.1').Document\n"
      "out('loaded', third:Load('" + Folder() + "/b.omd'), text(third))\n");
  EXPECT_EQ(out,
            "distinct\t1\ttrue\n"
            "characters\t0\t別の行目文書\t一行目/二行目です\n"
            "lines\t0\t一行目/別の行目文書\t二行目です\n"
            "saved\t0\t0\n"
            "loaded\t0\t一行目/別の行目文書\n");
}

}  // namespace
}  // namespace mavo::host
