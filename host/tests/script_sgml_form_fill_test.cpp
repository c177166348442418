// A fixed form filled from an existing SGML document by a macro: the form's
// DSF and the document opened together, each value in its ruled cell as the
// editor's cell list reads it back, and the filled form saved as SGML.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tests/sgml_form_fixture.h"
#include "platform/text/codepage.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"

namespace mavo::host {
namespace {

class ScriptSgmlFormFill : public testing::SgmlFormScriptTest {
 protected:
  std::string Run(const std::string& script) { return SgmlFormScriptTest::Run(script, "=formfill"); }
  // The form of four cells in one row, its DSF over the DTD and structure.
  std::string Form(const std::u16string& dtdText, const std::u16string& structure, const std::string& more = "") {
    const std::string form = Folder() + "/form.omd";
    const std::string made = Run(testing::FormDocumentScript(4, "{1, 2, 3, 20}, {1, 7, 3, 7}, {1, 12, 3, 12}, {1, 16, 3, 16}", form, more));
    EXPECT_EQ(made.substr(made.size() - 7), "form\t0\n");
    const std::string dtd = WriteText("memo.dtd", dtdText);
    return WriteFormDsf("form.dsf", form, u"memo", dtd, structure);
  }
  // The cell list of the form: the two pieces outside the table, then the
  // four cells, their texts given as "t3 t4 t5 t6".
  static std::string FormCells(const std::string& texts) {
    std::vector<std::string> t;
    std::size_t from = 0;
    for (;;) {
      const std::size_t blank = texts.find(' ', from);
      t.push_back(texts.substr(from, blank == std::string::npos ? std::string::npos : blank - from));
      if (blank == std::string::npos) break;
      from = blank + 1;
    }
    t.resize(4);
    return "0,0: 0,40: 1,4:" + t[0] + " 1,14:" + t[1] + " 1,24:" + t[2] + " 1,32:" + t[3];
  }
  std::string Document(const char16_t* body) {
    return WriteText("doc.sgm", u"<!DOCTYPE memo SYSTEM \"memo.dtd\">\r\n" + std::u16string(body) + u"\r\n");
  }
  std::string Open(const std::string& dsf, const std::string& document, const std::string& more = "") {
    return Run(std::string(testing::kCellTexts) +
               "local doc = Control.Document\n"
               "local sgml = doc.SGML\n"
               "Screen:Boxes()  -- the boxes earlier scripts left\n"
               "out('opened', sgml:PreLoadEx2('" + document + "', '" + dsf + "', '', '', " +
               std::to_string(0x10000 | 0x20000) + "), doc.SGMLMode)\n"
               "out('cells', cells())\n" + more);
  }
};

constexpr char16_t kMemoDtd[] =
    u"<!ELEMENT memo - - (a, b?, c?, p*)>\n<!ELEMENT (a|b|c|p) - - (#PCDATA)>\n<!ENTITY amp \"&#38;\">\n";

// The values go into the cells the entries name; the form's cell list
// reads them back, and the save writes the document as it was read.
TEST_F(ScriptSgmlFormFill, EachValueFillsTheCellItsEntryNames) {
  struct Case {
    const char16_t* body;
    const char16_t* structure;
    const char* cells;  // cells 3-6
    const char* saved;
  };
  const Case cases[] = {
      // A line break in a value is one line feed in its cell.
      {u"<memo><a>x\r\ny</a></memo>", u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0:::", "x\ny", "<a>x\r\ny</a>"},
      // Content up to the maker's instruction; the next entry takes the rest.
      {u"<memo><a>x<?ORVANE>y</a></memo>",
       u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0::: 2:[#+4.B]:-:0:0:::", "x y", "<a>x<?ORVANE>y</a>"},
      // Text, an entity reference and text.
      {u"<memo><a>a&amp;b</a></memo>", u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0:::", "a\x1C", "<a>a&amp;b</a>"},
      // The repeat rule joins the elements of its name into one cell.
      {u"<memo><a>-</a><p>x</p><p>y</p></memo>",
       u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+4.A]:-:0:0::: 1:[p]:+:101:0::: 2:[#+3.P]:-:0:0:/21 p 0 1/::", "x\ny -",
       "<a>-</a>\r\n<p>x</p>\r\n<p>y</p>"},
  };
  for (const Case& c : cases) {
    const std::string dsf = Form(kMemoDtd, c.structure);
    const std::string saved = Folder() + "/saved.sgm";
    EXPECT_EQ(Open(dsf, Document(c.body), "out('saved', doc.SGML:SaveAs('" + saved + "'))\n"),
              std::string("opened\t2\t3\ncells\t") + FormCells(c.cells) + "\nsaved\t0\n")
        << platform::Utf16ToUtf8(c.body);
    EXPECT_EQ(SavedBody(saved), std::string("<memo>\r\n") + c.saved + "\r\n</memo>\r\n") << platform::Utf16ToUtf8(c.body);
  }
}

// A cell number of 0 or past the form's cells fills nothing; the entries
// stay, and the writer, which has no cell for them, refuses the save.
TEST_F(ScriptSgmlFormFill, ACellNumberOutsideTheFormFillsNothing) {
  const std::string dsf = Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+0.A]:-:0:0::: 1:[b]:+:101:0::: "
                                         u"2:[#+9.B]:-:0:0::: 1:[c]:+:101:0::: 2:[#+5.C]:-:0:0:::");
  const std::string saved = Folder() + "/saved.sgm";
  EXPECT_EQ(Open(dsf, Document(u"<memo><a>x</a><b>y</b><c>z</c></memo>"), "out('saved', doc.SGML:SaveAs('" + saved + "'))\n"),
            "opened\t2\t3\ncells\t" + FormCells("  z") + "\nsaved\t16844903\n");
}

// Check, list and content fields are option field elements in their cells:
// the caret on one tells its kind, and the next value of a check field
// cycles its state, which the save writes as the field's value. A
// one-line label is a content field, a label of two lines plain text.
TEST_F(ScriptSgmlFormFill, OptionFieldsStandInTheirCellsAndTakeTheNextValue) {
  const std::string dsf =
      Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: "
                     u"2:[#+3.C]:#:0:0::0 \"確認\" \"説明\" \"表示\" \"y\" \"n\" \"はい\" \"いいえ\": "
                     u"1:[b]:+:101:0::: 2:[#+4.L]:*:0:0::0: "
                     u"1:[c]:+:101:0::: 2:[#+5.K]:#:0:0::1 \"色\" \"\" \"\" 0 2 \"赤\" \"r\" \"青\" \"b\": "
                     u"1:[p]:+:101:0::: 2:[#+6.M]:*:0:0::0:");
  std::string script =
      "local cur = doc.Cursor\n"
      "local function kinds()\n"
      "  local t = {}\n"
      "  for c = 1, 20 do cur.Row = 2; cur.Column = c; local k = doc.SGML.SelectionType\n"
      "    if k ~= -1 and k ~= t[#t] then t[#t + 1] = k end end\n"
      "  return table.concat(t, ',')\n"
      "end\n"
      "out('kinds', kinds())\n";
  for (int i = 0; i < 3; ++i) {
    const std::string saved = Folder() + "/saved" + std::to_string(i) + ".sgm";
    script += "cur.Row = 2; cur.Column = 5; out('next', doc.SGML.SelectionType, doc.SGML:SelectContent(3), "
              "doc.SGML:SaveAs('" + saved + "'))\n";
  }
  EXPECT_EQ(Open(dsf, Document(u"<memo><a>y</a><b>one</b><c>b</c><p>two\r\nlines</p></memo>"), script),
            "opened\t2\t3\ncells\t" + FormCells("\x1C \x1C \x1C two\nlines") +
                "\nkinds\t1,0,3\n"
                "next\t1\ttrue\t0\nnext\t1\ttrue\t0\nnext\t1\ttrue\t0\n");
  // Without its third state the check field goes 1, 0, 1, 0.
  const char* values[] = {"n", "y", "n"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SavedBody(Folder() + "/saved" + std::to_string(i) + ".sgm"),
              std::string("<memo>\r\n<a>") + values[i] + "</a>\r\n<b>one</b>\r\n<c>b</c>\r\n<p>two\r\nlines</p>\r\n</memo>\r\n");
}

// What the form has no entry for is kept as entries of the structure and
// written back in its place; when the structure then does not fit the DTD
// the user is told at the load and again at the save, which still writes
// the text.
TEST_F(ScriptSgmlFormFill, ContentWithoutAnEntryIsWrittenBackAndAMisfitIsTold) {
  const std::string dsf =
      Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0::: 1:[b]:+:101:0::: 2:[#+4.B]:-:0:0:::");
  const std::string saved = Folder() + "/saved.sgm";
  const std::string boxes =
      "local function boxes()\n"
      "  local t = {}\n"
      "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.type .. ':' .. b.text end\n"
      "  return table.concat(t, '|')\n"
      "end\n";
  const std::string misfit = platform::Utf16ToUtf8(u"48:DSFの文書構造と合致しない文書要素の影響で、保存すると不正なSGML文書が作成されます。");
  struct Case {
    const char16_t* body;
    const char* cells;
    const char* told;
    const char* saved;
  };
  const Case cases[] = {
      // c may stand after b: kept, and nothing to tell.
      {u"<memo><a>x</a><b>y</b><c>z</c></memo>", "x y", "", "<a>x</a>\r\n<b>y</b>\r\n<c>z</c>"},
      // p may not: kept as it was read, told at the load and at the save.
      {u"<memo><a>x</a><p>q</p><b>y</b></memo>", "x y", "misfit", "<a>x</a>\r\n<p>q</p>\r\n<b>y</b>"},
  };
  for (const Case& c : cases) {
    const std::string told = std::string(c.told) == "misfit" ? misfit : "";
    EXPECT_EQ(Open(dsf, Document(c.body),
                   boxes + "out('load', boxes())\n"
                           "out('saved', doc.SGML:SaveAs('" + saved + "'), boxes())\n"),
              "opened\t2\t3\ncells\t" + FormCells(c.cells) + "\nload\t" + told + "\nsaved\t0\t" + told + "\n")
        << platform::Utf16ToUtf8(c.body);
    EXPECT_EQ(SavedBody(saved), std::string("<memo>\r\n") + c.saved + "\r\n</memo>\r\n") << platform::Utf16ToUtf8(c.body);
  }
}

// An element the document lacks skips the entries below it: their cells
// get nothing of the document, and a label cell still shows its label.
TEST_F(ScriptSgmlFormFill, AMissingElementSkipsTheEntriesBelowIt) {
  const std::string dsf = Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0::: 1:[b]:+:101:0::: "
                                         u"2:[#+4.上\r\n下]:*:0:0::1: 2:[#+5.B]:-:0:0::: 1:[c]:+:101:0::: 2:[#+6.C]:-:0:0:::");
  EXPECT_EQ(Open(dsf, Document(u"<memo><a>x</a><c>z</c></memo>")),
            "opened\t2\t3\ncells\t" + FormCells("x 上\n下  z") + "\n");
}

// A new document of the form is the form filled from its own empty text:
// its option fields stand in their cells from the start and take values.
TEST_F(ScriptSgmlFormFill, ANewDocumentOfTheFormHasItsOptionFields) {
  const std::string dsf =
      Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: "
                     u"2:[#+3.C]:#:0:0::0 \"確認\" \"説明\" \"表示\" \"y\" \"n\" \"はい\" \"いいえ\": "
                     u"1:[b]:+:101:0::: 2:[#+4.B]:-:0:0:::");
  const std::string saved = Folder() + "/new.sgm";
  EXPECT_EQ(Open(dsf, "", "local cur = doc.Cursor\n"
                          "cur.Row = 2; cur.Column = 5\n"
                          "out('field', doc.SGML.SelectionType, doc.SGML:SelectContent(3))\n"
                          "out('saved', doc.SGML:SaveAs('" + saved + "'))\n"),
            "opened\t2\t3\ncells\t" + FormCells("\x1C") + "\nfield\t1\ttrue\nsaved\t0\n");
  EXPECT_EQ(SavedBody(saved), "<memo>\r\n<a>y</a>\r\n<b></b>\r\n</memo>\r\n");
}

// Before the values go in, the cells the structure names are emptied, each
// once however often it is named; a cell it does not name keeps what the
// form holds there.
TEST_F(ScriptSgmlFormFill, TheNamedCellsAreEmptiedBeforeTheFill) {
  const std::string dsf = Form(kMemoDtd,
                               u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0::: 2:[#+3.B]:-:0:0::: "
                               u"2:[#+4.B]:-:0:0:::",
                               std::string(testing::kCellTexts) +
                                   "cur.Row = 2; cur.Column = 25; ed:Insert('見本')\n"
                                   "cur.Row = 2; cur.Column = 5; ed:Insert('古')\n"
                                   "assert(cells() == '" + FormCells("古   見本") + "', cells())\n");
  EXPECT_EQ(Open(dsf, Document(u"<memo><a>x</a></memo>")), "opened\t2\t3\ncells\t" + FormCells("x   見本") + "\n");
}

// A long value from a UTF-16 document: its thousands of lines go into the
// cell whole, each line break once, and the save writes the document back
// as UTF-16 with the same lines.
TEST_F(ScriptSgmlFormFill, ALongValueOfAUtf16DocumentFillsItsCellWhole) {
  const std::string dsf = Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0:::");
  std::u16string value;
  for (int i = 0; i < 4000; ++i) value += u"行" + platform::Utf8ToUtf16(std::to_string(i)) + u"\r\n";
  value += u"終";
  const std::string document =
      WriteText("long.sgm", u"<!DOCTYPE memo SYSTEM \"memo.dtd\">\r\n<memo><a>" + value + u"</a></memo>\r\n", true);
  const std::string saved = Folder() + "/long-saved.sgm";
  const std::string out = Open(dsf, document,
                               "local t = doc.KeisenCellContents:Item(3).Text\n"
                               "local lf = 0\n"
                               "for _ in t:gmatch('\\n') do lf = lf + 1 end\n"
                               "out('cell', #t, lf, t:sub(1, 4), t:sub(-3))\n"
                               "out('saved', doc.SGML:SaveAs('" + saved + "'))\n");
  // 4000 lines of "行" and a number (3 bytes and 1 to 4 digits), a line
  // feed each, and the last "終".
  std::size_t bytes = 0;
  for (int i = 0; i < 4000; ++i) bytes += 3 + std::to_string(i).size() + 1;
  bytes += 3;
  EXPECT_EQ(out.substr(out.find("\ncell\t")),
            "\ncell\t" + std::to_string(bytes) + "\t4000\t" + platform::Utf16ToUtf8(u"行0") + "\t" +
                platform::Utf16ToUtf8(u"終") + "\nsaved\t0\n");
  const std::string raw = FileBytes(saved);
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(raw[1]), 0xFE);
  std::u16string text;
  for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8));
  EXPECT_NE(text.find(u"<a>" + value + u"</a>"), std::u16string::npos);
}

// Choosing a field opens the list-selection dialog, answered as the user
// does: a content field shows its text with only a closing button, a check
// field its box, and a list field its options, where a text equal to an
// option's label takes that option.
TEST_F(ScriptSgmlFormFill, ChoosingAFieldOpensTheListSelectionDialog) {
  const std::string dsf =
      Form(kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: "
                     u"2:[#+3.C]:#:0:0::0 \"確認\" \"説明\" \"表示\" \"y\" \"n\" \"はい\" \"いいえ\": "
                     u"1:[b]:+:101:0::: 2:[#+4.L]:*:0:0::0: "
                     u"1:[c]:+:101:0::: 2:[#+5.K]:#:0:0::1 \"\" \"\" \"\" 1 2 \"赤\" \"r\" \"青\" \"b\":");
  const std::string saved = Folder() + "/chosen.sgm";
  const std::string out = Open(
      dsf, Document(u"<memo><a>y</a><b>one</b><c>黄</c></memo>"),
      "local cur = doc.Cursor\n"
      "local function field(kind)\n"
      "  for c = 1, 30 do cur.Row = 2; cur.Column = c; if doc.SGML.SelectionType == kind then return c end end\n"
      "end\n"
      "function answerContent(d)\n"
      "  out('content', d.Title, d:Visible(1), d:Text(2), d:Text(102))\n"
      "  d:Close(2)\n"
      "end\n"
      "function answerCheck(d)\n"
      "  out('check', d.Title, d:Text(105), d:Checked(105), d:Text(103))\n"
      "  d:Check(105, false)\n"
      "  d:Close(1)\n"
      "end\n"
      "function answerList(d)\n"
      "  out('list', d.Title, d:Text(101), d:Visible(106), d:Text(106), table.concat(d:Items(104), ','), d:Enabled(1))\n"
      "  d:SetText(106, '青')\n"
      "  out('typed', d:Selected(104))\n"
      "  d:Close(1)\n"
      "end\n"
      "for _, f in ipairs({{0, 'answerContent'}, {1, 'answerCheck'}, {3, 'answerList'}}) do\n"
      "  Screen:OnDialog(30101, f[2])\n"
      "  field(f[1])\n"
      "  out('chosen', doc.SGML:SelectContent(2))\n"
      "end\n"
      "out('saved', doc.SGML:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out.substr(out.find("\ncontent") + 1),
            platform::Utf16ToUtf8(u"content\t内容\tfalse\t閉じる\tone\n"
                                  u"chosen\tfalse\n"
                                  u"check\t確認\t表示\ttrue\t説明\n"
                                  u"chosen\ttrue\n"
                                  u"list\t一覧からの選択\t項目一覧\ttrue\t黄\t赤,青\ttrue\n"
                                  u"typed\t-1\n"
                                  u"chosen\ttrue\n"
                                  u"saved\t0\n"));
  EXPECT_EQ(SavedBody(saved), "<memo>\r\n<a>n</a>\r\n<b>one</b>\r\n<c>b</c>\r\n</memo>\r\n");
}

// ---- The popup list, worked through Screen -------------------------------------------------------

namespace popup {

// A list field in cell 5 with the options given as label/value pairs.
std::u16string ListStructure(const std::vector<std::pair<std::u16string, std::u16string>>& options, int flags) {
  std::u16string s = u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0::: 1:[c]:+:101:0::: 2:[#+5.K]:#:0:0::1 \"\" \"\" \"\" " +
                     std::u16string(1, static_cast<char16_t>(u'0' + flags)) + u" " +
                     platform::Utf8ToUtf16(std::to_string(options.size()));
  for (const auto& [label, value] : options) s += u" \"" + label + u"\" \"" + value + u"\"";
  return s + u":";
}

// field(kind): the caret on the row's first option field of that kind.
constexpr char kField[] =
    "local cur = doc.Cursor\n"
    "local function field(kind)\n"
    "  for c = 1, 30 do cur.Row = 2; cur.Column = c; if sgml.SelectionType == kind then return c end end\n"
    "end\n"
    "local function placed()\n"
    "  local p = Screen:Popup()\n"
    "  return table.concat({tostring(p.shown), p.left, p.top, p.right - p.left, p.bottom - p.top, tostring(p.scroll)}, ' ')\n"
    "end\n";

}  // namespace popup

// Few options and room below: the list opens at the pointer exactly the
// options high (lines of 12 + 2 pixels and its border), without a scroll
// bar, each line's label drawn; the keys queued through Screen move to the
// next option and take it.
TEST_F(ScriptSgmlFormFill, ThePopupListTakesTheKeysTheUserTypes) {
  const std::string dsf = Form(kMemoDtd, popup::ListStructure({{u"赤", u"r"}, {u"青", u"b"}, {u"緑", u"g"}}, 0));
  const std::string saved = Folder() + "/popup.sgm";
  const std::string out = Open(
      dsf, Document(u"<memo><a>x</a><c>b</c></memo>"),
      std::string(popup::kField) +
          "field(3)\n"
          "Screen:Cursor(100, 100)\n"
          "Screen:Input('key', 40); Screen:Input('key', 13)\n"
          "out('chosen', sgml:SelectContent(1), placed())\n"
          "out('ink', Screen:PopupInk(0, 14) > 0, Screen:PopupInk(14, 28) > 0)\n"
          // a click outside closes the list with nothing chosen
          "field(3)\n"
          "Screen:Input('down', 5, 5)\n"
          "out('outside', sgml:SelectContent(1))\n"
          // the button that opened the list let go before any move chooses nothing
          "field(3)\n"
          "Screen:Input('held'); Screen:Input('up', 5, 5); Screen:Input('key', 38); Screen:Input('key', 13)\n"
          "out('released', sgml:SelectContent(1))\n"
          "Screen:Input('free')\n"
          "out('saved', sgml:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out.substr(out.find("\nchosen") + 1),
            "chosen\ttrue\tfalse 100 100 30 44 false\n"
            "ink\ttrue\ttrue\n"
            "outside\tfalse\n"
            "released\ttrue\n"
            "saved\t0\n");
  // 緑 was taken, then the line above it again
  EXPECT_EQ(SavedBody(saved), "<memo>\r\n<a>x</a>\r\n<c>b</c>\r\n</memo>\r\n");
}

// Twenty-five options: ten lines and a scroll bar; near the screen's
// bottom the list opens above the pointer with the current option on its
// last line.
TEST_F(ScriptSgmlFormFill, ALongPopupListScrollsAndOpensAboveNearTheBottom) {
  std::vector<std::pair<std::u16string, std::u16string>> options;
  for (int i = 1; i <= 25; ++i) {
    const std::u16string n = platform::Utf8ToUtf16(std::to_string(i));
    options.push_back({u"項" + n, u"v" + n});
  }
  const std::string dsf = Form(kMemoDtd, popup::ListStructure(options, 0));
  const std::string saved = Folder() + "/long.sgm";
  const std::string out = Open(dsf, Document(u"<memo><a>x</a><c>v16</c></memo>"),
                               std::string(popup::kField) +
                                   "field(3)\n"
                                   "Screen:Cursor(100, 700)\n"
                                   "Screen:Input('key', 13)\n"
                                   "out('above', sgml:SelectContent(1), placed())\n"
                                   "out('last', Screen:PopupPixel(5, 9 * 14), Screen:PopupPixel(5, 0), Screen:PopupInk(0, 14) > 0)\n"
                                   "field(3)\n"
                                   "Screen:Cursor(100, 100)\n"
                                   "Screen:Input('key', 36); Screen:Input('key', 13)\n"
                                   "out('below', sgml:SelectContent(1), placed())\n"
                                   "out('saved', sgml:SaveAs('" + saved + "'))\n");
  const std::string selection = std::to_string(platform::GetSysColor(platform::COLOR_HIGHLIGHT));
  const std::string window = std::to_string(platform::GetSysColor(platform::COLOR_WINDOW));
  EXPECT_EQ(out.substr(out.find("\nabove") + 1),
            "above\ttrue\tfalse 100 558 " + std::to_string(2 + 16 + 24) + " 142 true\n"
            "last\t" + selection + "\t" + window + "\ttrue\n"
            "below\ttrue\tfalse 100 100 " + std::to_string(2 + 16 + 24) + " 142 true\n"
            "saved\t0\n");
  EXPECT_EQ(SavedBody(saved), "<memo>\r\n<a>x</a>\r\n<c>v1</c>\r\n</memo>\r\n");
}

// A check field's popup is a menu of its two values: with nothing chosen it
// answers at once and changes nothing; an entry queued through Screen is
// taken, and the save writes its value.
TEST_F(ScriptSgmlFormFill, ACheckFieldsMenuTakesTheEntryChosen) {
  const std::string dsf = Form(
      kMemoDtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: "
                u"2:[#+3.C]:#:0:0::0 \"確認\" \"説明\" \"表示\" \"y\" \"n\" \"はい\" \"いいえ\": 1:[b]:+:101:0::: 2:[#+4.B]:-:0:0:::");
  const std::string saved = Folder() + "/menu.sgm";
  const std::string out = Open(dsf, Document(u"<memo><a>y</a><b>z</b></memo>"),
                               std::string(popup::kField) +
                                   "field(1)\n"
                                   "out('nothing', sgml:SelectContent(1))\n"
                                   "field(1)\n"
                                   "Screen:Input('menu', 1)\n"
                                   "out('chosen', sgml:SelectContent(1))\n"
                                   "out('saved', sgml:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out.substr(out.find("\nnothing") + 1), "nothing\tfalse\nchosen\ttrue\nsaved\t0\n");
  EXPECT_EQ(SavedBody(saved), "<memo>\r\n<a>n</a>\r\n<b>z</b>\r\n</memo>\r\n");
}

}  // namespace
}  // namespace mavo::host
