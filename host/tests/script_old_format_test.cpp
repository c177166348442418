// Documents of the older file format as a macro writes and reads them: saved
// by type, opened again in a control that never held them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_output_fixture.h"

namespace mavo::host {
namespace {

class ScriptOldFormat : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local FOLDER = '" + Folder() + "'\n" + kHelpers + script, "=oldformat");
  }
  std::string Path(const char* name) const { return (std::filesystem::path(Folder()) / name).string(); }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local function text()\n"
      "  doc.Edit:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
      "  doc.Ranges:Release(2)\n"
      "  return s\n"
      "end\n"
      // The character style of the characters from column c1 to c2 of row 1.
      "local function style(c1, c2)\n"
      "  doc.Cursor.Row = 1; doc.Cursor.Column = c1\n"
      "  doc.RangeMode = 1\n"
      "  doc:StartRange()\n"
      "  doc.Cursor:Right(c2 - c1)\n"
      "  local r = doc.Ranges:Add()\n"
      "  doc.RangeMode = 0\n"
      "  return r\n"
      "end\n";

};

// The two layouts of the older format: "MavoV6.0" (60) and "MavoV5.0" (50).
TEST_F(ScriptOldFormat, OlderFilesKeepTheirTextSizesAndUnderlinesInAFreshControl) {
  const std::string written = Run(
      "doc.Edit:Insert('plain start\\nsecond line\\nlast')\n"
      "local r = style(7, 12)\n"
      "r.CharStyle.CharSize = 14\n"
      "out('size', r.CharStyle.CharSize)\n"
      "doc.Ranges:Release(2)\n"
      "style(1, 6).CharStyle.UnderLine = 2\n"
      "doc.Ranges:Release(2)\n"
      // The panes show the draft screen (a fresh control shows the page image, 2).
      "Control.Panes.ScreenType = 1\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/old.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n"
      "out('text', text())\n");
  EXPECT_EQ(written,
            "size\t14.0\n"
            "saved\t60\t0\n"
            "saved\t50\t0\n"
            "text\tplain start/second line/last\n");
  ASSERT_TRUE(std::filesystem::exists(Path("old.obw")));
  ASSERT_TRUE(std::filesystem::exists(Path("old.oaw")));

  for (const char* ext : {"obw", "oaw"}) {
    const std::string file = std::string("FOLDER .. '/old.") + ext + "'";
    const std::string again = std::string("FOLDER .. '/again.") + ext + "'";
    const std::string type = ext[1] == 'b' ? "60" : "50";
    const std::string read = Run(
        "out('screen', Control.Panes.ScreenType)\n"
        "out('loaded', doc:Load(" + file + "), Control.Panes.ScreenType)\n"
        "out('text', text())\n"
        "local r = style(7, 12)\n"
        "out('sized', r.CharStyle.CharSize)\n"
        "doc.Ranges:Release(2)\n"
        "r = style(1, 6)\n"
        "out('plain', r.CharStyle.CharSize, r.CharStyle.UnderLine)\n"
        "doc.Ranges:Release(2)\n"
        "out('not underlined', style(7, 12).CharStyle.UnderLine)\n"
        "doc.Ranges:Release(2)\n"
        // Loading the same file again replaces the text; it does not add to it.
        "out('again', doc:Load(" + file + "), text())\n"
        // Saved again from the loaded document, the file reads the same.
        "out('resaved', doc:SaveAs(" + again + ", nil, nil, nil, " + type + "))\n"
        "out('reloaded', doc:Load(" + again + "), text())\n"
        "out('resized', style(7, 12).CharStyle.CharSize)\n");
    EXPECT_EQ(read,
              "screen\t2\n"
              "loaded\t0\t1\n"
              "text\tplain start/second line/last\n"
              "sized\t14.0\n"
              "plain\t3.7\t2\n"
              "not underlined\t0\n"
              "again\t0\tplain start/second line/last\n"
              "resaved\t0\n"
              "reloaded\t0\tplain start/second line/last\n"
              "resized\t14.0\n")
        << ext;
  }
}

// Each generation's save keeps to its own file names: a seventh-generation
// save over a fifth-generation file, or a fifth-generation one over a
// sixth's, is refused before the file is opened, so the file stays as it
// was; the own extensions are taken in any case.
TEST_F(ScriptOldFormat, AGenerationsSaveOverAnotherGenerationsFileIsRefusedAndLeavesItWhole) {
  const std::string first = Run(
      "doc.Edit:Insert('fifth words')\n"
      "out('fifth', doc:SaveAs(FOLDER .. '/x.oaw', nil, nil, nil, 50))\n");
  ASSERT_EQ(first, "fifth\t0\n");
  const auto bytes = [this](const char* name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string fifth = bytes("x.oaw");
  const std::string second = Run(
      "local function hex(n) return string.format('0x%08X', n) end\n"
      "doc.Edit:Insert('seventh words')\n"
      "out('seventh over fifth', hex(doc:SaveAs(FOLDER .. '/x.oaw', nil, nil, nil, 70)), doc.FullName == '')\n"
      "out('fifth over sixth', hex(doc:SaveAs(FOLDER .. '/y.obw', nil, nil, nil, 50)))\n"
      "out('fifth upper case', doc:SaveAs(FOLDER .. '/z.OAW', nil, nil, nil, 50))\n"
      "out('seventh', doc:SaveAs(FOLDER .. '/x.ofw', nil, nil, nil, 70))\n");
  EXPECT_EQ(second,
            "seventh over fifth\t0x01010867\ttrue\n"
            "fifth over sixth\t0x01010867\n"
            "fifth upper case\t0\n"
            "seventh\t0\n");
  EXPECT_EQ(bytes("x.oaw"), fifth);
  EXPECT_FALSE(std::filesystem::exists(Path("y.obw")));
  EXPECT_EQ(Run("out('fifth', doc:Load(FOLDER .. '/x.oaw'), text())\n"
                "out('seventh', doc:Load(FOLDER .. '/x.ofw'), text())\n"
                "out('upper', doc:Load(FOLDER .. '/z.OAW'), text())\n"),
            "fifth\t0\tfifth words\n"
            "seventh\t0\tseventh words\n"
            "upper\t0\tseventh words\n");
}

// A seventh-generation file goes into another document at the caret as a
// file of the current one does: whole lines before the caret's line.
TEST_F(ScriptOldFormat, ASeventhGenerationFileIsInsertedAtTheCaret) {
  ASSERT_EQ(Run("doc.Edit:Insert('seventh words')\n"
                "out('seventh', doc:SaveAs(FOLDER .. '/in.ofw', nil, nil, nil, 70))\n"),
            "seventh\t0\n");
  EXPECT_EQ(Run("doc.Edit:Insert('own')\n"
                "out('inserted', doc.Edit:InsertFile(FOLDER .. '/in.ofw'), text())\n"),
            "inserted\t0\tseventh words/own\n");
}

// The older format counts the caret's column in character pitches: a
// full-width line keeps it exactly.
TEST_F(ScriptOldFormat, TheCaretComesBackWhereTheOlderFileSaysItStood) {
  const std::string written = Run(
      "doc.Edit:Insert('plain start\\n\\u{65E5}\\u{672C}\\u{8A9E}\\u{306E}\\u{6587}\\u{7AE0}\\nthird')\n"
      "doc.Cursor.Row = 2; doc.Cursor.Column = 4\n"
      "out('saved', doc:SaveAs(FOLDER .. '/caret.obw', nil, nil, nil, 60))\n");
  ASSERT_EQ(written, "saved\t0\n");
  const std::string read = Run(
      "out('fresh', doc.Cursor.Row, doc.Cursor.Column)\n"
      "out('loaded', doc:Load(FOLDER .. '/caret.obw'), doc.Cursor.Row, doc.Cursor.Column)\n");
  EXPECT_EQ(read, "fresh\t1\t1\nloaded\t0\t2\t4\n");
}

TEST_F(ScriptOldFormat, ADamagedOlderFileIsRefusedAndLeavesAnEmptyDocument) {
  const std::string written = Run(
      "doc.Edit:Insert('to be damaged')\n"
      "out('saved', doc:SaveAs(FOLDER .. '/v4.obw', nil, nil, nil, 60))\n");
  ASSERT_EQ(written, "saved\t0\n");
  // The body stream cut short: its length says more than it holds.
  const std::string path = Path("v4.obw");
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string marker = "to be damaged";
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The text's bytes: a record mark in the middle of a line damages it.
  bytes[at + 3] = '\x1F';
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string read = Run(
      "doc.Edit:Insert('before')\n"
      "local code = doc:Load(FOLDER .. '/v4.obw')\n"
      "out('refused', code ~= 0, text())\n");
  EXPECT_EQ(read, "refused\ttrue\t\n");
}

// The mail-merge source is kept relative to the document: a document copied
// with its list into another folder reads the list beside it. A source that
// is not there does not stop a save, which never opens it.
TEST_F(ScriptOldFormat, TheMergeSourceTravelsWithTheDocumentAndIsNotOpenedBySaving) {
  std::filesystem::create_directories(Path("first"));
  std::filesystem::create_directories(Path("second"));
  std::ofstream(Path("first/list.csv"), std::ios::binary) << "a,b\r\n1,2\r\n3,4\r\n";
  const std::string out = Run(
      "doc.Edit:Insert('merged')\n"
      "doc:SetPrintMergeFileName(FOLDER .. '/first/list.csv', '', 2, 2)\n"
      "out('records', doc.MergeFieldRecords.Count)\n"
      "out('saved', doc:SaveAs(FOLDER .. '/first/m.obw', nil, nil, nil, 60))\n");
  ASSERT_EQ(out, "records\t3\nsaved\t0\n");
  for (const char* name : {"m.obw", "list.csv"}) {
    std::filesystem::copy_file(Path("first") + "/" + name, Path("second") + "/" + name);
  }
  const std::string moved = Run(
      "out('loaded', doc:Load(FOLDER .. '/second/m.obw'), text())\n"
      "out('source', doc.PrintMergeFileName == FOLDER .. '/second/list.csv', doc.MergeFieldRecords.Count)\n"
      "doc:SetPrintMergeFileName(FOLDER .. '/first/gone.csv', '', 2, 2)\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  local file = FOLDER .. '/first/gone.' .. f[2]\n"
      "  out('saved', f[1], doc:SaveAs(file, nil, nil, nil, f[1]))\n"
      "  out('loaded', doc:Load(file), doc.PrintMergeFileName == FOLDER .. '/first/gone.csv')\n"
      "end\n");
  EXPECT_EQ(moved,
            "loaded\t0\tmerged\n"
            "source\ttrue\t3\n"
            "saved\t60\t0\n"
            "loaded\t0\ttrue\n"
            "saved\t50\t0\n"
            "loaded\t0\ttrue\n");
}

// A style format keeps its name and fonts through both older layouts: the
// font goes by its old number in the file's font table.
TEST_F(ScriptOldFormat, AStyleFormatKeepsItsFontThroughBothLayouts) {
  const std::string out = Run(
      "doc.StyleFormats:Add('Body', 2)\n"
      "local body = doc.StyleFormats:Item('Body')\n"
      "body:SetStyleItem(nil, nil, nil, nil, nil, nil, nil, nil, '\\u{FF2D}\\u{FF33} \\u{30B4}\\u{30B7}\\u{30C3}\\u{30AF}')\n"
      "doc.Edit:Insert('one\\ntwo')\n"
      "doc.CurrentParagraph.Style.StyleFormatName = 'Body'\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/styled.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(out, "saved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string read = Run(
        std::string("out('loaded', doc:Load(FOLDER .. '/styled.") + ext + "'), text())\n"
        "local f = doc.StyleFormats:Item('Body')\n"
        "out('font', f and f.JapaneseFontName)\n"
        "doc.Cursor.Row = 2\n"
        "out('paragraph', doc.CurrentParagraph.Style.StyleFormatName)\n");
    EXPECT_EQ(read,
              "loaded\t0\tone/two\n"
              "font\t\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF\n"
              "paragraph\tBody\n")
        << ext;
  }
}

// The field and correction modes ride in the record stream's display
// switches, the index file's name in its own record; both come back in a
// control that never held the document.
TEST_F(ScriptOldFormat, TheModesAndTheIndexFileComeBackFromBothLayouts) {
  for (const char* on : {"true", "false"}) {
    const std::string saved = Run(
        std::string("doc.Edit:Insert('modes')\n"
                    "doc.IndexEntries:AddFromFile(FOLDER .. '/terms.txt')\n"
                    "doc.FieldMode = ") + on + "\n"
        "doc.CorrectionMode = " + on + "\n"
        "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
        "  out('saved', f[1], doc:SaveAs(FOLDER .. '/modes.' .. f[2], nil, nil, nil, f[1]))\n"
        "end\n");
    ASSERT_EQ(saved, "saved\t60\t0\nsaved\t50\t0\n") << on;
    for (const char* ext : {"obw", "oaw"}) {
      const std::string read = Run(std::string("out('loaded', doc:Load(FOLDER .. '/modes.") + ext + "'), text())\n"
                                   "out('modes', doc.FieldMode, doc.CorrectionMode)\n"
                                   "out('index', doc.IndexEntries.FileName == FOLDER .. '/terms.txt')\n");
      EXPECT_EQ(read, std::string("loaded\t0\tmodes\nmodes\t") + on + "\t" + on + "\nindex\ttrue\n") << ext;
    }
  }
}

// An index file stored relative to the document, as older writers may store
// it, is found beside the document wherever the document went.
TEST_F(ScriptOldFormat, ARelativeIndexFileNameResolvesAgainstTheDocumentsFolder) {
  ASSERT_EQ(Run("doc.Edit:Insert('indexed')\n"
                "doc.IndexEntries:AddFromFile(FOLDER .. '/terms.txt')\n"
                "out('saved', doc:SaveAs(FOLDER .. '/indexed.obw', nil, nil, nil, 60))\n"),
            "saved\t0\n");
  std::string bytes;
  {
    std::ifstream in(Path("indexed.obw"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string stored = Path("terms.txt");
  const std::size_t at = bytes.find(stored + '\0');
  ASSERT_NE(at, std::string::npos);
  const std::string relative = "terms.txt";
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), stored.size(), '\0');
  std::copy(relative.begin(), relative.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  std::filesystem::create_directories(Path("moved"));
  {
    std::ofstream out(Path("moved/indexed.obw"), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_EQ(Run("out('loaded', doc:Load(FOLDER .. '/moved/indexed.obw'), text())\n"
                "out('index', doc.IndexEntries.FileName == FOLDER .. '/moved/terms.txt')\n"),
            "loaded\t0\tindexed\nindex\ttrue\n");
}

// Page styles and style formats travel in the older layouts' settings
// stream, sixteen of each at most: a fresh control gets every one back with
// its settings, and a seventeenth page style refuses the save.
TEST_F(ScriptOldFormat, PageStylesAndStyleFormatsComeBackFromBothLayoutsSixteenAtMost) {
  const std::string saved = Run(
      "doc.Edit:Insert('abc'); doc.Edit:InsertReturn(); doc.Edit:Insert('def')\n"
      "for i = 1, 3 do doc.PageStyles:Add('Page' .. i) end\n"
      "for i = 1, 4 do\n"
      "  doc.StyleFormats:Add('Format' .. i, 2)\n"
      "  doc.StyleFormats:Item('Format' .. i):SetStyleItem(9 + i)\n"
      "end\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/kept.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n"
      "for i = 4, 16 do doc.PageStyles:Add('Page' .. i) end\n"
      "out('sixteen', doc:SaveAs(FOLDER .. '/sixteen.obw', nil, nil, nil, 60))\n"
      "doc.PageStyles:Add('Page17')\n"
      "out('seventeen', doc.PageStyles.Count, doc:SaveAs(FOLDER .. '/seventeen.obw', nil, nil, nil, 60) ~= 0)\n");
  ASSERT_EQ(saved, "saved\t60\t0\nsaved\t50\t0\nsixteen\t0\nseventeen\t17\ttrue\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string read = Run(
        std::string("out('loaded', doc:Load(FOLDER .. '/kept.") + ext + "'), text())\n"
        "out('pages', table.concat(doc.PageStyles:GetNameList(), ','))\n"
        "local got = {}\n"
        "for _, name in ipairs(doc.StyleFormats:GetNameList()) do\n"
        "  got[#got + 1] = name .. '=' .. tostring(doc.StyleFormats:Item(name).CharSize)\n"
        "end\n"
        "out('formats', table.concat(got, ','))\n");
    // The older layouts keep sizes in character pitches.
    EXPECT_EQ(read,
              "loaded\t0\tabc/def\n"
              "pages\tPage1,Page2,Page3\n"
              "formats\tFormat1=9.98,Format2=11.0,Format3=12.0,Format4=13.02\n")
        << ext;
  }
  EXPECT_EQ(Run("out('sixteen', doc:Load(FOLDER .. '/sixteen.obw'), doc.PageStyles.Count)\n"), "sixteen\t0\t16\n");
}

// Footnotes saved in both older layouts: their marks stand where they stood,
// their numbers (a fixed one too) and texts come back in a fresh control,
// and the loaded document saves and loads again the same.
TEST_F(ScriptOldFormat, FootnotesComeBackFromBothLayoutsWithTheirMarksNumbersAndTexts) {
  const std::string notes = "local function notes(name) doc:SaveAs(FOLDER .. '/' .. name, nil, nil, nil, 13)\n"
                            "  local f = io.open(FOLDER .. '/' .. name, 'rb'); local b = f:read('a'); f:close()\n"
                            "  return (b:gsub('\\r\\n', '|')) end\n";
  const std::string saved = Run(
      notes +
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc'); ed:InsertReturn(); ed:Insert('def')\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('numbered', ed:InsertFootnote('', -1))\n"
      "cur.Row = 2; cur.Column = 2\n"
      "out('fixed', ed:InsertFootnote('', 5))\n"
      "cur.Row = 1; cur.Column = 1\n"
      "out('first', ed:InsertFootnote('', -1))\n"
      "out('text', text(), notes('before.txt'))\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/notes.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(saved,
            "numbered\ttrue\n"
            "fixed\ttrue\n"
            "first\ttrue\n"
            // Made at the caret, a mark and its head show its number at once, and
            // so does the one after it its new number.
            "text\t*1ab*2c/d*5ef\t*1|*2|*5|\n"
            "saved\t60\t0\n"
            "saved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string file = std::string("FOLDER .. '/notes.") + ext + "'";
    const std::string again = std::string("FOLDER .. '/again.") + ext + "'";
    const std::string type = ext[1] == 'b' ? "60" : "50";
    const std::string read = Run(
        notes +
        "out('loaded', doc:Load(" + file + "), text(), notes('after.txt'))\n"
        // A note made after the load numbers on from the loaded ones.
        "doc.Cursor.Row = 2; doc.Cursor.Column = 4\n"
        "out('added', doc.Edit:InsertFootnote('', -1), text())\n"
        "out('resaved', doc:SaveAs(" + again + ", nil, nil, nil, " + type + "))\n"
        "out('reloaded', doc:Load(" + again + "), text(), notes('again.txt'))\n");
    EXPECT_EQ(read,
              "loaded\t0\t*1ab*2c/d*5ef\t*1|*2|*5|\n"
              "added\ttrue\t*1ab*2c/d*5*6ef\n"
              "resaved\t0\n"
              "reloaded\t0\t*1ab*2c/d*5*6ef\t*1|*2|*5|*6|\n")
        << ext;
  }
}

// A footnote of several lines comes back whole from both layouts: lines
// typed into it afterwards stay in it, the notes made around it keep their
// own texts, and deleting its mark takes every line of it.
TEST_F(ScriptOldFormat, AFootnoteOfSeveralLinesComesBackWholeFromBothLayouts) {
  const std::string steps =
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local function notes() doc:SaveAs(FOLDER .. '/n.txt', nil, nil, nil, 13)\n"
      "  local f = io.open(FOLDER .. '/n.txt', 'rb'); local b = f:read('a'); f:close()\n"
      "  return (b:gsub('\\r\\n', '|')) end\n"
      "local function body() cur.Row = 1; cur.Column = 1; return cur:JumpFootnote() end\n"
      "local function more()\n"
      "  cur.Row = 1; cur.Column = 3; cur:JumpFootnote(); ed:Insert('\\none c'); body()\n"
      "  cur.Row = 1; cur.Column = 6; ed:InsertFootnote(nil, -1)\n"
      "  cur.Row = 1; cur.Column = 6; cur:JumpFootnote(); ed:Insert('TWO'); body()\n"
      "  cur.Row = 1; cur.Column = 2; ed:InsertFootnote(nil, -1)\n"
      "  cur.Row = 1; cur.Column = 2; cur:JumpFootnote(); ed:Insert('ZERO'); body()\n"
      "  out('more', notes())\n"
      // The loaded note's mark "*1" stands after "a*1b".
      "  cur.Row = 1; cur.Column = 5; out('deleted', ed:Delete(1), notes())\n"
      "end\n";
  const std::string saved = Run(steps +
                                "ed:Insert('abcdef'); cur.Column = 3; ed:InsertFootnote(nil, -1)\n"
                                "cur:JumpStart(); cur.Column = 3; cur:JumpFootnote(); ed:Insert('one a\\none b'); body()\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/lines.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "saved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(steps + "out('loaded', doc:Load(FOLDER .. '/lines." + ext + "'), notes())\nmore()\n"),
              "loaded\t0\t*1one a|one b|\n"
              "more\t*1ZERO|*2|one cone a|one b|*3TWO|\n"
              "deleted\t0\t*1ZERO|*2TWO|\n")
        << ext;
  }
}

// Numberings and a reference to one saved in both older layouts come back as
// elements of the document's links: a numbering made before them after the
// load moves their numbers and the reference's on, a fixed start stays
// fixed; a numbering deeper than the older format's seven levels comes back
// as the text it showed.
TEST_F(ScriptOldFormat, NumberingsAndTheirReferenceComeBackFromBothLayoutsAsLinks) {
  const std::string saved = Run(
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "for i = 1, 2 do ed:InsertNumbering(1, -1); ed:Insert('n' .. i); ed:InsertReturn() end\n"
      "ed:InsertNumbering(1, 7); ed:Insert('n3'); ed:InsertReturn()\n"
      "ed:InsertNumbering(8, -1); ed:Insert('deep'); ed:InsertReturn()\n"
      "cur.Row = 2; cur.Column = 1\n"
      "out('point', ed:PointReferNumbering())\n"
      "cur:JumpEnd(); ed:Insert('see ')\n"
      "out('made', ed:InsertReferNumbering())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/numbers.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(saved,
            "point\t0\n"
            "made\ttrue\n"
            "saved\t60\t0\n"
            "saved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string file = std::string("FOLDER .. '/numbers.") + ext + "'";
    const std::string again = std::string("FOLDER .. '/again.") + ext + "'";
    const std::string type = ext[1] == 'b' ? "60" : "50";
    const std::string read = Run(
        "local ed, cur, cc = doc.Edit, doc.Cursor, doc.CurrentCharacter\n"
        "out('loaded', doc:Load(" + file + "), text())\n"
        "cur.Row = 1; cur.Column = 1\n"
        "ed:InsertNumbering(1, -1); ed:Insert('n0'); ed:InsertReturn()\n"
        "out('moved on', text())\n"
        "cur.Row = 6; cur.Column = 5\n"
        "out('reads', cc.ReferNumbering and cc.ReferNumbering.Number)\n"
        "out('resaved', doc:SaveAs(" + again + ", nil, nil, nil, " + type + "))\n"
        "out('reloaded', doc:Load(" + again + "), text())\n");
    EXPECT_EQ(read,
              "loaded\t0\t第１章n1/第２章n2/第７章n3/1.deep/see 第２章\n"
              "moved on\t第１章n0/第２章n1/第３章n2/第７章n3/1.deep/see 第３章\n"
              "reads\t3\n"
              "resaved\t0\n"
              "reloaded\t0\t第１章n0/第２章n1/第３章n2/第７章n3/1.deep/see 第３章\n")
        << ext;
  }
}

// Numberings in a box's text travel with the box chain's own text: they come
// back as numberings of the box's set, counted apart from the body's, and a
// new one before them moves them on.
TEST_F(ScriptOldFormat, NumberingsInABoxsTextComeBackNumberedInTheBoxsOwnSet) {
  const std::string made =
      "local ed, cur = doc.Edit, doc.Cursor\n"
      // Into the box's text at its place on the page, wherever the layout put it.
      "local function box()\n"
      "  local b = doc.LayoutBoxes:Item(1)\n"
      "  out('into', cur:JumpPosition(b.Left + 10, b.Top + 10, 1))\n"
      "  cur.Row = 1; cur.Column = 1\n"
      "end\n";
  const std::string saved = Run(
      made +
      "ed:InsertNumbering(1); ed:Insert('body')\n"
      "doc.LayoutBoxes:Add('box', 60, 80, 60, 30)\n"
      "out('body', text())\n"
      "box()\n"
      "ed:InsertNumbering(1); ed:Insert('a'); ed:InsertReturn(); ed:InsertNumbering(1); ed:Insert('b')\n"
      "out('box', text())\n"
      "out('saved', doc:SaveAs(FOLDER .. '/boxed.obw', nil, nil, nil, 60))\n");
  // The box's anchor stands before the body's numbering and reads as a
  // space, as the anchor's one visible unit does wherever it stands.
  ASSERT_EQ(saved,
            "body\t 第１章body\n"
            "into\t0\n"
            "box\t第１章a/第２章b\n"
            "saved\t0\n");
  const std::string read = Run(
      made +
      "out('loaded', doc:Load(FOLDER .. '/boxed.obw'), text())\n"
      "box()\n"
      "out('box', text())\n"
      "ed:InsertNumbering(1); ed:Insert('z'); ed:InsertReturn()\n"
      "out('moved on', text())\n"
      "out('body', cur:JumpText(1, 1), text())\n");
  // The body comes back as it was saved: the anchor, then its numbering.
  EXPECT_EQ(read,
            "loaded\t0\t 第１章body\n"
            "into\t0\n"
            "box\t第１章a/第２章b\n"
            "moved on\t第１章z/第２章a/第３章b\n"
            "body\t0\t 第１章body\n");
}

// A page reference on the first page to a point on the second, saved in both
// older layouts, comes back showing that page, reads it and jumps there.
TEST_F(ScriptOldFormat, APageReferenceComesBackFromBothLayoutsWithThePageOfItsTarget) {
  const std::string saved = Run(
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('see '); ed:InsertReturn()\n"
      "for i = 1, 80 do ed:Insert('line ' .. i); ed:InsertReturn() end\n"
      "cur:Jump(2, 1); cur.Column = 3\n"
      "out('point', ed:PointReferPage())\n"
      "cur:Jump(1, 1); cur.Column = 5\n"
      "out('made', ed:InsertReferPage())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/pages.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(saved, "point\t0\nmade\ttrue\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string read = Run(
        "local ed, cur, cc = doc.Edit, doc.Cursor, doc.CurrentCharacter\n"
        "out('loaded', doc:Load(FOLDER .. '/pages." + std::string(ext) + "'), text():match('^[^/]*'))\n"
        "cur:Jump(1, 1); cur.Column = 5\n"
        "out('reads', cc.ReferPage and cc.ReferPage.Number)\n"
        "out('jump', cur:JumpReferPage(), cur.Page)\n");
    EXPECT_EQ(read,
              "loaded\t0\tsee P.2参照\n"
              "reads\t2\n"
              "jump\ttrue\t2\n")
        << ext;
  }
}

// Index entries saved in both older layouts come back with their words and
// readings: the document's entries listed again, the second part of each
// element its reading.
TEST_F(ScriptOldFormat, IndexEntriesComeBackFromBothLayoutsWithTheirWordsAndReadings) {
  const std::string mark =
      "local function mark(row, length, reading)\n"
      "  doc.Cursor.Row = row; doc.Cursor.Column = 1\n"
      "  doc.Cursor.OnSelectRange = 1; doc.Cursor:Right(length)\n"
      "  local r = doc.Ranges:Add(); doc.Cursor.OnSelectRange = 0\n"
      "  local ok = r:SetIndexEntry(reading)\n"
      "  doc.Ranges:Release(2)\n"
      "  return ok\n"
      "end\n"
      // Taken before the entries come, the collection learns of each.
      "local all = doc.IndexEntries\n"
      "local function entries()\n"
      "  local listed = {}\n"
      "  for i = 1, all.Count do\n"
      "    local e = all:Item('IndexEntry' .. i); listed[#listed + 1] = e and (e.String .. ':' .. e.Reading) or '?'\n"
      "  end\n"
      "  return table.concat(listed, ',')\n"
      "end\n";
  const std::string saved = Run(
      mark +
      "doc.Edit:Insert('kaki fruit\\nbee\\nplain')\n"
      "out('set', mark(1, 4, 'かき'), mark(2, 3, ''))\n"
      "out('entries', entries())\n"
      "out('text', text())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/index.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  const std::size_t textAt = saved.find("text\t");
  ASSERT_NE(textAt, std::string::npos);
  const std::string text = saved.substr(textAt, saved.find('\n', textAt) - textAt);
  ASSERT_EQ(saved, "set\ttrue\ttrue\nentries\tkaki:かき,bee:\n" + text + "\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string read = Run(
        mark +
        "out('loaded', doc:Load(FOLDER .. '/index." + std::string(ext) + "'))\n"
        "out('text', text())\n"
        // The collection lists the document's entries again.
        "all:AddAll()\n"
        "out('entries', doc.IndexEntries.Count, entries())\n");
    EXPECT_EQ(read, "loaded\t0\n" + text + "\nentries\t2\tkaki:かき,bee:\n") << ext;
  }
}

// A ruby saved in both older layouts comes back over its base text with its
// ruby text and its evenly spaced switch.
TEST_F(ScriptOldFormat, ARubyComesBackFromBothLayoutsOverItsBaseText) {
  const std::string ruby = "local cur, cc = doc.Cursor, doc.CurrentCharacter\n"
                           "local function ruby(column) cur.Row = 1; cur.Column = column; local r = cc.Ruby\n"
                           "  if not r then return 'none' end\n"
                           "  return r.String .. ':' .. r.ParentString .. ':' .. tostring(r.EvenlySpacing) end\n";
  const std::string saved = Run(
      ruby +
      "doc.Edit:Insert('abcdef ghij')\n"
      "cur.Column = 1; cur.OnSelectRange = 1; cur:Right(3); local r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "out('set', r:SetRuby('xyz', false, 2))\n"
      "doc.Ranges:Release(2)\n"
      "cur.Column = 8; cur.OnSelectRange = 1; cur:Right(2); r = doc.Ranges:Add(); cur.OnSelectRange = 0\n"
      "out('spaced', r:SetRuby('\\u{3072}\\u{3068}', true, 2))\n"
      "doc.Ranges:Release(2)\n"
      "out('before', ruby(1), ruby(8), text())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/ruby.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(saved,
            "set\ttrue\n"
            "spaced\ttrue\n"
            "before\txyz:abc:false\t\u3072\u3068:gh:true\tabcdef ghij\n"
            "saved\t60\t0\n"
            "saved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    const std::string read = Run(ruby + "out('loaded', doc:Load(FOLDER .. '/ruby." + ext +
                                 "'), text())\n"
                                 "out('after', ruby(1), ruby(5), ruby(8))\n");
    EXPECT_EQ(read,
              "loaded\t0\tabcdef ghij\n"
              "after\txyz:abc:false\tnone\t\u3072\u3068:gh:true\n")
        << ext;
  }
}

// A variable space keeps its relative width through both older layouts.
TEST_F(ScriptOldFormat, AVariableSpaceComesBackFromBothLayoutsWithItsWidth) {
  const std::string space = "local cur, cc = doc.Cursor, doc.CurrentCharacter\n"
                            "local function space(column) cur.Row = 1; cur.Column = column\n"
                            "  local v = cc.VariableSpace; return v and tostring(v.RelWidth) or 'none' end\n";
  const std::string saved = Run(space +
                                "doc.Edit:Insert('ab')\n"
                                "cur.Column = 2\n"
                                "out('space', doc.Edit:InsertVariableSpace(0, 0, 0, 3, 1), space(2))\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/space.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "space\ttrue\t3.0\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(space + "out('loaded', doc:Load(FOLDER .. '/space." + ext + "'), space(1), space(2), space(3))\n"),
              "loaded\t0\tnone\t3.0\tnone\n")
        << ext;
  }
}

// The older record keeps a variable space's whole cells only: 3.5 comes back
// as 3, and half a cell leaves no space at all (a range's text shows a
// variable space as a tab).
TEST_F(ScriptOldFormat, AVariableSpaceKeepsItsWholeCellsThroughBothLayouts) {
  const std::string space = "local cur, cc = doc.Cursor, doc.CurrentCharacter\n"
                            "local function spaces()\n"
                            "  local t = {}\n"
                            "  for c = 1, 5 do cur.Row = 1; cur.Column = c\n"
                            "    local v = cc.VariableSpace; t[#t + 1] = v and tostring(v.RelWidth) or '-' end\n"
                            "  return table.concat(t, ' ')\n"
                            "end\n";
  const std::string saved = Run(space +
                                "doc.Edit:Insert('abc')\n"
                                "cur.Row = 1; cur.Column = 3\n"
                                "out('half', doc.Edit:InsertVariableSpace(0, 0, 0, 0.5, 1))\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "out('wide', doc.Edit:InsertVariableSpace(0, 0, 0, 3.5, 1))\n"
                                "out('before', spaces())\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/cells.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "half\ttrue\nwide\ttrue\nbefore\t- 3.5 - 0.5 -\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(space + "out('loaded', doc:Load(FOLDER .. '/cells." + ext + "'), spaces(), text())\n"),
              "loaded\t0\t- 3.0 - - -\ta\tbc\n")
        << ext;
  }
}

// A variable space of absolute width goes to the older layouts as the whole
// character pitches of its laid-out line: three and a half pitches come back
// as a relative width of 3, half a pitch leaves no space.
TEST_F(ScriptOldFormat, AVariableSpaceOfAbsoluteWidthComesBackAsItsWholePitches) {
  const std::string space = "local cur, cc = doc.Cursor, doc.CurrentCharacter\n"
                            "local function spaces()\n"
                            "  local t = {}\n"
                            "  for c = 1, 5 do cur.Row = 1; cur.Column = c\n"
                            "    local v = cc.VariableSpace\n"
                            "    t[#t + 1] = v and (tostring(v.RelWidth) .. '/' .. tostring(v.AbsWidth)) or '-' end\n"
                            "  return table.concat(t, ' ')\n"
                            "end\n";
  const std::string saved = Run(space +
                                "doc.Edit:Insert('abc')\n"
                                // The new document's character pitch: 3.7 mm.
                                "local pitch = 3.7\n"
                                "cur.Row = 1; cur.Column = 3\n"
                                "out('half', doc.Edit:InsertVariableSpace(0, 0, 0, pitch / 2, 2))\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "out('wide', doc.Edit:InsertVariableSpace(0, 0, 0, pitch * 3.5, 2))\n"
                                "out('before', spaces() ~= '- - - - -')\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/absolute.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "half\ttrue\nwide\ttrue\nbefore\ttrue\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(space + "out('loaded', doc:Load(FOLDER .. '/absolute." + ext + "'), spaces(), text())\n"),
              "loaded\t0\t- 3.0/nil - - -\ta\tbc\n")
        << ext;
  }
}

// Corrections travel as their older records: the marked text, its corrector
// and its kind come back; the text around them stays plain.
TEST_F(ScriptOldFormat, CorrectionsComeBackFromBothLayoutsWithTheirCorrector) {
  const std::string marks = "local cur, ed = doc.Cursor, doc.Edit\n"
                            "local function mark(row, column)\n"
                            "  cur.Row = row; cur.Column = column\n"
                            "  local m = doc.Present.Correction\n"
                            "  return m and (tostring(m.Text) .. ':' .. tostring(m.Corrector)) or 'none'\n"
                            "end\n";
  const std::string saved = Run(marks +
                                "ed:Insert('abc\\ndef')\n"
                                "doc.CorrectionSetup.Corrector = 'Kato'\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "out('insert', ed:CorrectionInsert('XY'))\n"
                                "out('before', mark(1, 1), mark(1, 2), mark(2, 2))\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/marks.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "insert\t0\nbefore\tnone\tXY:Kato\tnone\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(marks + "out('loaded', doc:Load(FOLDER .. '/marks." + ext +
                  "'), mark(1, 1), mark(1, 2), mark(2, 2), text())\n"),
              "loaded\t0\tnone\tXY:Kato\tnone\taXYbc/def\n")
        << ext;
  }
}

// Fields through both older layouts: their kinds, options and widths come
// back; the older layout's merge targets are numbered in reading order.
TEST_F(ScriptOldFormat, FieldsComeBackFromBothLayoutsWithTheirOptionsAndWidths) {
  const std::string fields =
      "local cur, cc = doc.Cursor, doc.CurrentCharacter\n"
      "local function sel(c1, c2) cur.Row = 1; cur.Column = c1; cur.OnSelectRange = 1; cur:Right(c2 - c1)\n"
      "  local r = doc.Ranges:Add(); cur.OnSelectRange = 0; return r end\n"
      "local function field(c)\n"
      "  cur.Row = 1; cur.Column = c\n"
      "  local f = cc.Field\n"
      "  if not f then return 'none' end\n"
      "  if f.Numeral then local n = f.Numeral\n"
      "    return 'num:' .. n.Format .. ':' .. n.NativeSign .. ':' .. n.IntegerDigit .. ':' .. n.DecimalDigit .. ':' ..\n"
      "      n.Position .. ':' .. f.RelWidth end\n"
      "  if f.Date then return 'date:' .. f.Date.InputWay .. ':' .. f.Date.YearType .. ':' .. f.RelWidth end\n"
      "  if f.Character then return 'char:' .. f.Character.Assignment .. ':' .. f.RelWidth end\n"
      "  return 'other'\n"
      "end\n"
      "local function fields()\n"
      "  local t, last = {}, nil\n"
      "  for c = 1, 30 do local f = field(c)\n"
      "    if f ~= last and f ~= 'none' then t[#t + 1] = c .. '=' .. f end\n"
      "    last = f end\n"
      "  local g = sel(1, 3):GetFirstField(); doc.Ranges:Release(2)\n"
      "  return table.concat(t, ' ') .. ' item=' .. tostring(g['\u5DEE\u8FBC\u9805\u76EE'])\n"
      "end\n";
  const std::string saved = Run(
      fields +
      "doc.Edit:Insert('abcdefghijklmnopqrstuvwxyz0123456789')\n"
      "out('char', sel(1, 5):SetCharacterField('name', 0, 1, 1, 3)); doc.Ranges:Release(2)\n"
      "out('num', sel(4, 7):SetNumeralField('kw', 0, 2, 0, 1, 1, 0, 1, 1, 0, 2, 1, 5, 2, 0)); doc.Ranges:Release(2)\n"
      "out('date', sel(13, 23):SetDateField('d', 0, 1, 0, 1, 2, 1, 1, 1, 1, 2, 1, 1, 0)); doc.Ranges:Release(2)\n"
      "out('before', text(), fields())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/fields.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  const std::string shown = "%%e    0.00ijklm0000/00/00xyz0123456789";
  const std::string kinds = "1=char:0:2.0 4=num:1:2:5:2:2:2.0 13=date:1:2:5.0";
  ASSERT_EQ(saved, "char\ttrue\nnum\ttrue\ndate\ttrue\n"
                   "before\t" + shown + "\t" + kinds + " item=3\n"
                   "saved\t60\t0\n"
                   "saved\t50\t0\n");
  for (const auto& [ext, item] : {std::pair{"obw", "3"}, std::pair{"oaw", "1"}}) {
    EXPECT_EQ(Run(fields + "out('loaded', doc:Load(FOLDER .. '/fields." + ext + "'), text(), fields())\n"),
              "loaded\t0\t" + shown + "\t" + kinds + " item=" + item + "\n")
        << ext;
  }
}

// A time shown at the caret has no older field kind: it travels as an
// information record of the last printing's time and comes back as one.
TEST_F(ScriptOldFormat, ATimeShownAtTheCaretComesBackAsTheLastPrintingsTimeItem) {
  const std::string first =
      "local function first()\n"
      "  doc.Edit:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local g = r:GetFirstField()\n"
      "  doc.Ranges:Release(2)\n"
      "  return g and (g['\u578B'] .. ':' .. g['\u9805\u76EE\u540D'] .. ':' .. g['\uFF77\uFF70\uFF9C\uFF70\uFF84\uFF9E']) or 'none'\n"
      "end\n";
  ASSERT_EQ(Run(first +
                "doc.Edit:Insert('abc')\n"
                "doc.Cursor.Row = 1; doc.Cursor.Column = 2\n"
                "out('time', doc.Edit:InsertTimeField('t', 0, 1, 0, 0, 2, 1, 1, 2, 1, 2, 1), text(), first())\n"
                "out('saved', doc:SaveAs(FOLDER .. '/time.obw', nil, nil, nil, 60))\n"),
            "time\ttrue\ta00:00bc\tnone\nsaved\t0\n");
  EXPECT_EQ(Run(first + "out('loaded', doc:Load(FOLDER .. '/time.obw'), text(), first())\n"),
            "loaded\t0\ta00:00bc\t\u6587\u66F8\u60C5\u5831\u578B:\u524D\u56DE\u5370\u5237\u6642\u523B:DOCINFO\n");
}

// A comment keeps its note's text, author and date through both older layouts.
TEST_F(ScriptOldFormat, ACommentComesBackFromBothLayoutsWithItsNote) {
  const std::string saved = Run(
      "local ed, cur, c = doc.Edit, doc.Cursor, doc.Present.Comment\n"
      "ed:Insert('abc\\ndef')\n"
      "cur.Row = 2 cur.Column = 3\n"
      "out('insert', ed:InsertComment('kept note', 'Kato'))\n"
      "cur.Row = 2 cur.Column = 3\n"
      "DATE = c.Date\n"
      "out('before', c.context, c.annotator)\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/comment.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n"
      "for _, e in ipairs({'obw', 'oaw'}) do\n"
      "  out('load', e, doc:Load(FOLDER .. '/comment.' .. e))\n"
      "  cur.Row = 2 cur.Column = 3\n"
      "  out('comment', c.context, c.annotator, c.Date == DATE)\n"
      "  cur.Row = 2 cur.Column = 2\n"
      "  out('beside', c.context)\n"
      "end\n");
  EXPECT_EQ(saved,
            "insert\t0\n"
            "before\tkept note\tKato\n"
            "saved\t60\t0\n"
            "saved\t50\t0\n"
            "load\tobw\t0\n"
            "comment\tkept note\tKato\ttrue\n"
            "beside\tnil\n"
            "load\toaw\t0\n"
            "comment\tkept note\tKato\ttrue\n"
            "beside\tnil\n");
}

// An information field travels as its record and, renewed after the load,
// shows the name of the file it came from.
TEST_F(ScriptOldFormat, AnInformationFieldComesBackShowingTheLoadedFilesName) {
  const std::string item = "\uFF8C\uFF67\uFF72\uFF99\u540D";
  const std::string first =
      "local function first()\n"
      "  doc.Edit:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local g = r:GetFirstField()\n"
      "  doc.Ranges:Release(2)\n"
      "  return g and (g['\u9805\u76EE\u540D'] .. ':' .. g['\uFF77\uFF70\uFF9C\uFF70\uFF84\uFF9E']) or 'none'\n"
      "end\n";
  ASSERT_EQ(Run(first +
                "doc.Edit:Insert('abc')\n"
                "out('named', doc:SaveAs(FOLDER .. '/info.omd'))\n"
                "doc.Cursor.Row = 1; doc.Cursor.Column = 2\n"
                "out('info', doc.Edit:InsertDocumentInfoField('%F', 0, 1, '" + item + "'), text())\n"
                "out('saved', doc:SaveAs(FOLDER .. '/info.obw', nil, nil, nil, 60))\n"),
            "named\t0\ninfo\ttrue\tainfo.omdbc\nsaved\t0\n");
  EXPECT_EQ(Run(first + "out('loaded', doc:Load(FOLDER .. '/info.obw'), text(), first())\n"),
            "loaded\t0\tainfo.obwbc\t" + item + ":DOCINFO\n");
}

// A document button keeps its caption, tag and tag type through both older
// layouts; a caption longer than the record holds comes back cut.
TEST_F(ScriptOldFormat, ADocumentButtonComesBackFromBothLayoutsWithItsTag) {
  const std::string button =
      "local cur, present = doc.Cursor, doc.Present\n"
      "local function button(row, column)\n"
      "  cur.Row = row; cur.Column = column\n"
      "  local b = present.DocumentButton\n"
      "  return b and (b.Caption .. ':' .. b.Tag .. ':' .. b.TagType) or 'none'\n"
      "end\n"
      "local function buttons()\n"
      "  local t, last = {}, nil\n"
      "  for row = 1, 3 do for c = 1, 6 do local b = button(row, c)\n"
      "    if b ~= last and b ~= 'none' then t[#t + 1] = row .. '=' .. b end\n"
      "    last = b end end\n"
      "  return table.concat(t, ' ')\n"
      "end\n";
  const std::string saved = Run(button +
                                "doc.Edit:Insert('ab')\n"
                                "cur.Row = 1; cur.Column = 2\n"
                                "out('insert', doc.Edit:InsertDocumentButton('Go', 0, 'tag1', 1))\n"
                                "cur:JumpEnd(); doc.Edit:Insert('\\n')\n"
                                "out('long', doc.Edit:InsertDocumentButton(string.rep('x', 40), 0, 'jump', 2))\n"
                                "out('before', buttons())\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/button.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "insert\ttrue\nlong\ttrue\nbefore\t1=Go:tag1:1 2=" + std::string(40, 'x') +
                       ":jump:2\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(button + "out('loaded', doc:Load(FOLDER .. '/button." + ext + "'), buttons())\n"),
              "loaded\t0\t1=Go:tag1:1 2=" + std::string(31, 'x') + ":jump:2\n")
        << ext;
  }
}

// A leader has no older record: it travels as the spaces it was laid out
// as. At a line's end it fills the line, which on a default page holds 40
// full-width characters (80 half-width cells).
TEST_F(ScriptOldFormat, ALeaderComesBackFromBothLayoutsAsTheSpacesItFilled) {
  const std::string saved = Run(
      "doc.Edit:Insert('abcd')\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 5\n"
      "out('leader', doc.Edit:InsertLeader(1, 0, 0))\n"
      "out('before', text())\n"
      "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
      "  out('saved', f[1], doc:SaveAs(FOLDER .. '/leader.' .. f[2], nil, nil, nil, f[1]))\n"
      "end\n");
  ASSERT_EQ(saved, "leader\ttrue\nbefore\tabcd \nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(std::string("out('loaded', doc:Load(FOLDER .. '/leader.") + ext + "'), text())\n"),
              "loaded\t0\tabcd" + std::string(76, ' ') + "\n")
        << ext;
  }
}

// Characters kept together travel in the older format as a region record
// and come back kept together; their neighbours do not.
TEST_F(ScriptOldFormat, CharactersKeptTogetherComeBackFromBothLayouts) {
  const std::string together =
      "local function together(c1, c2) local r = style(c1, c2)\n"
      "  local v = r.CharStyle.Closeness; doc.Ranges:Release(2); return tostring(v) end\n";
  const std::string saved = Run(together +
                                "doc.Edit:Insert('abcdef')\n"
                                "local r = style(2, 5)\n"
                                "r.CharStyle.Closeness = true\n"
                                "doc.Ranges:Release(2)\n"
                                "out('before', together(2, 5), together(1, 2), together(5, 7))\n"
                                "for _, f in ipairs({{60, 'obw'}, {50, 'oaw'}}) do\n"
                                "  out('saved', f[1], doc:SaveAs(FOLDER .. '/together.' .. f[2], nil, nil, nil, f[1]))\n"
                                "end\n");
  ASSERT_EQ(saved, "before\t1\t0\t0\nsaved\t60\t0\nsaved\t50\t0\n");
  for (const char* ext : {"obw", "oaw"}) {
    EXPECT_EQ(Run(together + "out('loaded', doc:Load(FOLDER .. '/together." + ext +
                  "'), text(), together(2, 5), together(1, 2), together(5, 7))\n"),
              "loaded\t0\tabcdef\t1\t0\t0\n")
        << ext;
  }
}

// Layout boxes tied to the text's lines, linked into a chain, go out in the
// newer of the older layouts and come back with their sizes and their link;
// the older one holds them as plain frames: boxes of their widths over whole
// lines, without a link or a text.
TEST_F(ScriptOldFormat, LinkedLayoutBoxesComeBackFromTheNewerOlderLayout) {
  const std::string boxes =
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function shape(b) return b.Type .. ':' .. b.Width .. 'x' .. b.Height end\n";
  const std::string saved = Run(
      boxes +
      "doc.Edit:Insert('first line\\nsecond line')\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 30, 25)\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "out('linked', sel:Link(), a.NextLink ~= nil, b.PrevLink ~= nil)\n"
      "sel:Release()\n"
      "out('before', boxes.Count, shape(a), shape(b), text())\n"
      "out('saved', doc:SaveAs(FOLDER .. '/boxes.obw', nil, nil, nil, 60))\n"
      "out('older', doc:SaveAs(FOLDER .. '/boxes.oaw', nil, nil, nil, 50))\n");
  ASSERT_EQ(saved,
            "linked\t0\ttrue\ttrue\n"
            "before\t2\t2:40.0x20.0\t2:30.0x25.0\tfirst line/  second line\n"
            "saved\t0\n"
            "older\t0\n");
  const std::string plain = Run(boxes +
                                "out('loaded', doc:Load(FOLDER .. '/boxes.oaw'), boxes.Count, text())\n"
                                "for i = 1, boxes.Count do\n"
                                "  local x = boxes:Item(i)\n"
                                "  out('plain', shape(x), x.PrevLink == nil, x.NextLink == nil)\n"
                                "end\n");
  // Six and eight lines of 3.37 mm; the slots follow the text, which meets b first.
  EXPECT_EQ(plain,
            "loaded\t0\t2\tfirst line/  second line\n"
            "plain\t2:30.0x26.96\ttrue\ttrue\n"
            "plain\t2:40.0x20.22\ttrue\ttrue\n");
  const std::string read = Run(boxes +
                               "out('loaded', doc:Load(FOLDER .. '/boxes.obw'), boxes.Count, text())\n"
                               // The boxes' slots follow the text, which meets b's anchor first.
                               "local a, b = boxes:Item(2), boxes:Item(1)\n"
                               "out('boxes', shape(a), shape(b))\n"
                               "out('link', a.NextLink ~= nil and a.NextLink.FrameID == b.FrameID,\n"
                               "    b.PrevLink ~= nil and b.PrevLink.FrameID == a.FrameID, a.PrevLink == nil, b.NextLink == nil)\n");
  EXPECT_EQ(read,
            "loaded\t0\t2\tfirst line/  second line\n"
            "boxes\t2:40.0x20.0\t2:30.0x25.0\n"
            "link\ttrue\ttrue\ttrue\ttrue\n");
}

// A document holding a footnote, a chain of two boxes, three page styles and
// four style formats, saved by name in the newer older layout, opens again
// with all of them.
TEST_F(ScriptOldFormat, ADocumentWithANoteABoxChainPageStylesAndFormatsComesBackWhole) {
  const std::string look =
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local function chain()\n"
      "  local got = {}\n"
      "  for i = 1, boxes.Count do\n"
      "    local b = boxes:Item(i)\n"
      "    got[#got + 1] = b.Width .. 'x' .. b.Height .. (b.NextLink and '>' .. b.NextLink.Width or '')\n"
      "  end\n"
      "  table.sort(got)\n"
      "  return table.concat(got, ',')\n"
      "end\n"
      "local function formats()\n"
      "  local got = {}\n"
      "  for _, name in ipairs(doc.StyleFormats:GetNameList()) do\n"
      "    if name:sub(1, 6) == 'Format' then\n"
      "      got[#got + 1] = name .. '=' .. tostring(doc.StyleFormats:Item(name).CharSize)\n"
      "    end\n"
      "  end\n"
      "  return table.concat(got, ',')\n"
      "end\n"
      "local function all() return text(), chain(), table.concat(doc.PageStyles:GetNameList(), ','), formats() end\n";
  const std::string saved = Run(
      look +
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "ed:Insert('abc'); ed:InsertReturn(); ed:Insert('def')\n"
      "cur.Row = 1; cur.Column = 3\n"
      "out('note', ed:InsertFootnote('', -1))\n"
      "for i = 1, 3 do doc.PageStyles:Add('Page' .. i) end\n"
      "for i = 1, 4 do\n"
      "  doc.StyleFormats:Add('Format' .. i, 2)\n"
      "  doc.StyleFormats:Item('Format' .. i):SetStyleItem(9 + i)\n"
      "end\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 30, 25)\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "out('linked', sel:Link())\n"
      "sel:Release()\n"
      "out('before', all())\n"
      "out('saved', doc:SaveAs(FOLDER .. '/whole.obw', nil, nil, nil, 60))\n");
  const std::string before = saved.substr(saved.find("before\t") + 7, saved.find("\nsaved") - saved.find("before\t") - 7);
  EXPECT_EQ(saved, "note\ttrue\nlinked\t0\nbefore\t" + before + "\nsaved\t0\n");
  EXPECT_NE(before.find("40.0x20.0>30.0"), std::string::npos) << before;
  EXPECT_NE(before.find("Page1,Page2,Page3"), std::string::npos) << before;
  const std::string read = Run(look + "out('loaded', doc:Load(FOLDER .. '/whole.obw'))\n"
                                      "out('after', all())\n");
  // The older layouts keep sizes in character pitches.
  std::string after = before;
  const std::string exact = "Format1=10.0,Format2=11.0,Format3=12.0,Format4=13.0";
  ASSERT_NE(after.find(exact), std::string::npos) << after;
  after.replace(after.find(exact), exact.size(), "Format1=9.98,Format2=11.0,Format3=12.0,Format4=13.02");
  EXPECT_EQ(read, "loaded\t0\nafter\t" + after + "\n");
}

// Merge fields keep the data fields they show through the newer older layout.
TEST_F(ScriptOldFormat, MergeFieldsComeBackShowingTheirDataFields) {
  const std::string look =
      "local fields = doc.MergeFields\n"
      "local function all()\n"
      "  local got = {}\n"
      "  for i = 1, fields.Count do\n"
      "    local f = fields:Item(i)\n"
      "    got[#got + 1] = f.Width .. 'x' .. f.Height .. ':' .. f.FieldIndex\n"
      "  end\n"
      "  table.sort(got)\n"
      "  return table.concat(got, ',')\n"
      "end\n";
  EXPECT_EQ(Run(look +
                "doc.Edit:Insert('first line\\nsecond line')\n"
                "local a = fields:Add('a', 10, 10, 40, 20)\n"
                "local b = fields:Add('b', 60, 10, 30, 25)\n"
                "a.FieldIndex = 3\n"
                "b.FieldIndex = 5\n"
                "out('before', all())\n"
                "out('saved', doc:SaveAs(FOLDER .. '/fields.obw', nil, nil, nil, 60))\n"),
            "before\t30.0x25.0:5,40.0x20.0:3\nsaved\t0\n");
  EXPECT_EQ(Run(look + "out('loaded', doc:Load(FOLDER .. '/fields.obw'), all(), text())\n"),
            "loaded\t0\t30.0x25.0:5,40.0x20.0:3\tfirst line/  second line\n");
}

}  // namespace
}  // namespace mavo::host
