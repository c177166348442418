// The SGML bridge as a macro meets it: the document's SGML property is the
// library's object (a test library registered under the library's ProgID),
// whose members call the editing host.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/class_registry.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "tests/modules/sgml_test_library/sgml_test_library.h"

namespace mavo::host {
namespace {

class ScriptSgml : public testing::ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(tests::sgmltest::RegisterUnder("OV.SGMLLibrary"), platform::S_OK);
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=sgml"); }
};

// The library registers page styles from the current one, replacing one of
// the same name; the document's page styles show them by name.
TEST_F(ScriptSgml, TheLibraryRegistersPageStylesTheDocumentShows) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "local ps = doc.PageStyles\n"
      "out('host', sgml.HostKind)\n"
      "local hanging = sgml:PageStyleByte(34)\n"
      "out('current', hanging == (ps:Item(0).HangingMode and 1 or 0))\n"
      "local key = sgml:RegisterPageStyle('章', 34, hanging == 1 and 0 or 1)\n"
      "local s = ps:Item('章')\n"
      "out('registered', key > 0, s.styleID == key, ps.Count, s.HangingMode == (hanging ~= 1))\n"
      "local again = sgml:RegisterPageStyle('章', 34, hanging)\n"
      "out('replaced', again > 0, ps.Count, ps:Item('章').HangingMode == (hanging == 1))\n"
      "out('refused', sgml:RegisterPageStyle(string.rep('x', 33), 34, 1), ps.Count)\n");
  EXPECT_EQ(out,
            "host\tISGMLHost\n"
            "current\ttrue\n"
            "registered\ttrue\ttrue\t1\ttrue\n"
            "replaced\ttrue\t1\ttrue\n"
            "refused\t-1\t1\n");
}

// A range the library makes is listed once closed, and is the open range
// again when the library's edit ends.
TEST_F(ScriptSgml, TheLibraryMakesAndReopensARange) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "sgml:InsertText(0, 'abcdefgh')\n"
      "out('block', sgml:SelectRange(2, 5, 5))\n"
      "out('made', sgml:SelectRange(2, 5, 0), sgml:PrepareSelection(), sgml.SelectionCount, sgml:SelectionRange(0))\n"
      "out('reopened', sgml:EndRangeEdit(), sgml.SelectionCount)\n"
      "out('closed again', sgml:PrepareSelection(), sgml.SelectionCount, sgml:SelectionRange(0))\n"
      "out('no range', sgml:SelectionRange(1))\n");
  EXPECT_EQ(out,
            "block\t0\n"
            "made\t1\t1\t1\t2 5\n"
            "reopened\t1\t0\n"
            "closed again\t1\t1\t2 5\n"
            "no range\t\n");
}

// The library places items in ruled cells as it does for a list: it asks a
// cell's tag span (its width in half columns), then inserts at the cell's
// start, and the cells show the text. A key that names no cell gets 0xFFFF
// and E_UNEXPECTED. The lines below a cell move with its text, so typing
// there goes where the caret is; each placement is an undo step of its own
// (the library groups it), which undo takes back alone.
TEST_F(ScriptSgml, TheLibraryPlacesTextInARuledCellThroughTheCellAccess) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      "local sgml = doc.SGML\n"
      "ed:Insert('\\n\\n\\n\\n')\n"
      "local mk = ed:CreateKeisenMake(1)\n"
      "local function box(r1, c1, r2, c2)\n"
      "  cur.Row = r1; cur.Column = c1; mk:SetStartPosition()\n"
      "  cur.Row = r2; cur.Column = c2; mk:SetEndPosition()\n"
      "  return mk:Draw()\n"
      "end\n"
      "out('table', box(1, 2, 3, 9), box(1, 5, 3, 5))\n"
      "mk:Delete()\n"
      "local list = doc.KeisenCellContents\n"
      "local function cells()\n"
      "  local t = {}\n"
      "  for i = 1, list.Count do local c = list:Item(i); t[#t + 1] = c.Ldp .. ',' .. c.Column .. ',' .. c.Text end\n"
      "  return table.concat(t, ' ')\n"
      "end\n"
      "out('cells', cells())\n"
      "out('placed', sgml:PlaceInCell(2, 'xy'), sgml:PlaceInCell(3, 'w'))\n"
      "out('cells', cells())\n"
      "out('no cell', sgml:PlaceInCell(9, 'q'))\n"
      "local function typed()\n"
      "  doc.Ranges:Release(2); doc.UnitRange = 1; ed:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local s = r and table.concat(r:GetString(5), '/') or '<none>'\n"
      "  doc.Ranges:Release(2)\n"
      "  return s\n"
      "end\n"
      "cur.Row = 5; cur.Column = 1; ed:Insert('zz')\n"
      "out('typed below', typed(), cur.Row, cur.Column)\n"
      "sgml:PlaceInCell(2, 'v')\n"
      "doc:Undo()\n"
      "out('undone', cells(), typed())\n"
      "doc:Redo()\n"
      "out('redone', cells(), typed())\n");
  EXPECT_EQ(out,
            "table\t0\t0\n"
            "cells\t0,0, 0,18, 1,4, 1,10,\n"
            "placed\t4 0\t6 0\n"
            "cells\t0,0, 0,18, 1,4,xy 1,10,w\n"
            "no cell\t65535 2147549183\n"
            "typed below\t xyw  /zz\t5\t3\n"
            "undone\t0,0, 0,18, 1,4,xy 1,10,w\t xyw  /zz\n"
            "redone\t0,0, 0,18, 1,4,vxy 1,10,w\t vxyw  /zz\n");
}

// The library reads and writes its files through the document's stream: a
// write reaches the file only when committed (keeping a backup when the
// document asks for one), the file written or read becomes the document's
// own when the stream closes, a copy does not; a document of this program
// is no file for the stream. Failures answer their status.
TEST_F(ScriptSgml, TheLibraryReadsAndWritesItsFilesThroughTheDocumentStream) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "local dir = '" + Folder() + "'\n"
      "local function file(name)\n"
      "  local f = io.open(dir .. '/' .. name, 'rb')\n"
      "  if not f then return '<none>' end\n"
      "  local s = f:read('a'); f:close(); return s\n"
      "end\n"
      "local function own() return doc.FullName:sub(#dir + 2) end\n"
      "doc.Edit:Insert('abc')\n"
      "out('nothing open', sgml:CommitStream(), sgml:CloseStream())\n"
      "out('refused', sgml:OpenStream(dir .. '/a.sgm', 4), sgml:OpenStream('', 2), sgml:OpenStream(dir .. '/none.sgm', 1))\n"
      "out('open', sgml:OpenStream(dir .. '/a.sgm', 2), sgml:WriteStream('<a>one</a>'), sgml:OpenStream(dir .. '/b.sgm', 2))\n"
      "out('not yet', file('a.sgm'))\n"
      "out('commit', sgml:CommitStream(), file('a.sgm'))\n"
      "doc.Saved = false\n"
      "out('close', sgml:CloseStream(), own(), doc.Saved)\n"
      "doc.xovMakeBackFile = true\n"
      "out('again', sgml:OpenStream('', 2), sgml:WriteStream('<a>two</a>'), sgml:CommitStream(), sgml:CloseStream())\n"
      "out('files', file('a.sgm'), file('a.BAK'), own())\n"
      "out('copy', sgml:OpenStream(dir .. '/c.sgm', 3), sgml:WriteStream('<c/>'), sgml:CommitStream(),\n"
      "    sgml:CloseStream(), file('c.sgm'), own())\n"
      "out('unwritten', sgml:OpenStream(dir .. '/no/d.sgm', 2), sgml:CommitStream() ~= 0, sgml:CloseStream(), own())\n"
      "out('dropped', sgml:OpenStream(dir .. '/e.sgm', 2), sgml:WriteStream('<e/>'), sgml:CloseStream(), file('e.sgm'), own())\n"
      "out('read', sgml:OpenStream(dir .. '/c.sgm', 1), sgml:ReadStream(), sgml:CommitStream(), sgml:CloseStream(), own())\n"
      "doc:SaveAs(dir .. '/f.omd')\n"
      "out('own format', sgml:OpenStream(dir .. '/f.omd', 1), sgml:CloseStream())\n");
  EXPECT_EQ(out,
            "nothing open\t6\t6\n"
            "refused\t5\t14\t9\n"
            "open\t0\t10\t2\n"
            "not yet\t<none>\n"
            "commit\t0\t<a>one</a>\n"
            "close\t0\ta.sgm\ttrue\n"
            "again\t0\t10\t0\t0\n"
            "files\t<a>two</a>\t<a>one</a>\ta.sgm\n"
            "copy\t0\t4\t0\t0\t<c/>\ta.sgm\n"
            "unwritten\t0\ttrue\t0\ta.sgm\n"
            "dropped\t0\t4\t0\t<none>\ta.sgm\n"
            "read\t0\t<c/>\t0\t0\tc.sgm\n"
            "own format\t5\t6\n");
}

// A document of this program kept in a storage replaces the document: one
// of the eighth release in its format, one of the seventh in that release's,
// one of another creator as the current format; any other release of this
// program is refused and the document stays.
TEST_F(ScriptSgml, TheLibraryReplacesTheDocumentWithAStoredOneOfAKnownRelease) {
  const std::string out = Run(std::string("local doc = Control.Document\n") + testing::kTextOf +
                              "local sgml = doc.SGML\n"
                              "local dir = '" + Folder() + "'\n"
                              "doc.Edit:Insert('eighth')\n"
                              "out('saved', doc:SaveAs(dir .. '/v8.omd'))\n"
                              "doc.Edit:Insert(' seventh')\n"
                              "out('saved', doc:SaveAs(dir .. '/v7.omd', 70))\n"
                              "doc.Edit:Insert(' now')\n"
                              "for _, c in ipairs({{'v8.omd', ''}, {'v7.omd', ''}, {'v8.omd', 'OV Mavo', 9},\n"
                              "                    {'v8.omd', 'OV Mavo', 5}, {'v8.omd', 'Another', 9}}) do\n"
                              "  out(c[1], c[2], sgml:LoadStorage(dir .. '/' .. c[1], c[2], c[3] or 0), text(doc))\n"
                              "end\n");
  EXPECT_EQ(out,
            "saved\t0\n"
            "saved\t0\n"
            "v8.omd\t\t0\teighth\n"
            "v7.omd\t\t0\teighth seventh\n"
            "v8.omd\tOV Mavo\t-3\teighth seventh\n"
            "v8.omd\tOV Mavo\t-3\teighth seventh\n"
            "v8.omd\tAnother\t0\teighth\n");
}

class Offer final : public platform::DataSource {};

// A list item dragged out of the SGML extension, on the clipboard: its
// storage holds the units of a tag element whose name part is "p", with
// text beside it.
void OfferSgmlItem() {
  using namespace platform;
  const char16_t element[] = {28, 0, 12, 0, 63, 0, 4, 0, 12, 0, 0, 31,  // header: type 63, with parts
                              28, 1, 7, 0, 1, 0, 29, u'p',              // part 1 and its text
                              30, 5, 0, 1, 31};                         // its close tag
  std::shared_ptr<Storage> item;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &item), S_OK);
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(item->CreateStream(u"item", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  ASSERT_EQ(stream->Write(element, sizeof element), S_OK);
  ComPtr<Offer> offer;
  offer.Attach(new Offer);
  StgMedium medium;
  medium.tymed = TYMED_ISTORAGE;
  medium.storage = item;
  offer->CacheData(RegisterClipboardFormat(u"OV.Mavo 9 SGML"), std::move(medium));
  StgMedium text;
  text.tymed = TYMED_HGLOBAL;
  text.global = {'z', 0, 'z', 0, 0, 0};
  offer->CacheData(CF_UNICODETEXT, std::move(text));
  ASSERT_EQ(OleSetClipboard(offer.Get()), S_OK);
}

// In tag editing a pasted list item goes to the library, which builds its
// element through the host; outside SGML editing the text beside it goes in.
TEST_F(ScriptSgml, APastedListItemIsBuiltByTheLibraryInTagEditing) {
  OfferSgmlItem();
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "sgml:InsertText(0, 'xy')\n"
      "sgml.Mode = 50\n"
      "local before, at = sgml.LastPosition, sgml.CaretPosition\n"
      "out('item', doc.Edit:Paste(), sgml.LastPosition - before, sgml:ElementLength(at))\n"
      "sgml.Mode = 0\n"
      "out('text', doc.Edit:Paste(), sgml.LastPosition - before)\n");
  static_cast<void>(platform::OleSetClipboard(nullptr));  // emptying cannot fail
  EXPECT_EQ(out,
            "item\t0\t25\t25\n"
            "text\t0\t27\n");
}

}  // namespace
}  // namespace mavo::host
