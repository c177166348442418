// The documents collection and its document and window objects as macros
// reach them through `mavo script`: real editor windows and documents, a
// second view of one document, the objects' answers once their window is
// gone, and the host window's place and size read and written through them.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/object_error_rows.h"
#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

class DocumentObjectsTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    UseBuiltFollowUps();
  }
  std::string RunObjects(const std::string& body) {
    return RunDocs(std::string(testing::kObjectErrorRowHelper) + kObjectHelpers + body);
  }

  // With row(f, ...) of the object errors; named(path, text): a new window
  // whose document holds text, saved at path under its name.
  static constexpr char kObjectHelpers[] =
      "local function named(path, body)\n"
      "  local w = Windows:New('OV.MavoCtrl.1')\n"
      "  w.Document.Edit:Insert(body)\n"
      "  w.Document:SaveAs(path)\n"
      "  return w\n"
      "end\n";
};

// Two windows on one document and a third on another: three wrappers by
// number, the first of the document by its name, the collection for no
// index, DISP_E_BADINDEX for 0, -1 and a name no window has.
TEST_F(DocumentObjectsTest, TheCollectionHasAWrapperPerWindowAndFindsDocumentsByNumberAndName) {
  const std::string out = RunObjects(
      "local first = named(FOLDER .. '/一つ目.omd', '一つ目の文書')\n"
      "Windows:NewView(first)\n"
      "named(FOLDER .. '/two.omd', 'two')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "local a, b, c = docs:Item(1), docs:Item(2), docs:Item(3)\n"
      "out(docs.Count, a == b, a.FullName == b.FullName, b == c, a.Name, c.Name)\n"
      "out(docs:Item('一つ目.omd') == a, docs:Item(FOLDER .. '/two.omd') == c, docs:Item() == docs,\n"
      "    GETMAVODOCUMENTS(2) == b, GETACTIVEDOCUMENT() == c)\n"
      "for _, bad in ipairs({0, -1, 'none.omd'}) do out(bad, row(function() return docs:Item(bad) end)) end\n");
  EXPECT_EQ(out,
            "3\tfalse\ttrue\tfalse\t一つ目.omd\ttwo.omd\n"
            "true\ttrue\ttrue\ttrue\ttrue\n"
            "0\t8002000B\n-1\t8002000B\n"
            "none.omd\t8002000B\n");
}

// An enumeration walks the windows' documents in order; a skip past the end
// rests on the last window, so the next fetch gives the last document again.
TEST_F(DocumentObjectsTest, AnEnumerationSkippedPastTheEndRestsOnTheLastWindow) {
  const std::string out = RunObjects(
      "for i = 1, 3 do named(FOLDER .. '/d' .. i .. '.omd', 'text ' .. i) end\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "local names = {}\n"
      "for d in docs:_NewEnum() do names[#names + 1] = d.Name end\n"
      "out(table.concat(names, ','))\n"
      "local e = docs:_NewEnum()\n"
      "out(e().Name, e:Skip(10), e().Name, e() == nil)\n"
      "e:Reset() out(e().Name)\n");
  EXPECT_EQ(out, "d1.omd,d2.omd,d3.omd\nd1.omd\tfalse\td3.omd\ttrue\nd1.omd\n");
}

// ADD makes a window and its wrapper; CURRENT moves between windows by
// object, number and name; RUN runs a macro of the document.
TEST_F(DocumentObjectsTest, AddMakesAWindowAndCurrentActivatesByObjectNumberAndName) {
  const std::string out = RunObjects(
      "named(FOLDER .. '/a.omd', 'a')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "local added = docs:Add()\n"
      "out(docs.Count, Windows.Count, added == docs.Current, added.Saved, added.Name == '')\n"
      "docs.Current = 1 out(docs.Current.Name)\n"
      "docs.Current = added out(docs.Current == added)\n"
      "docs.Current = 'a.omd' out(docs.Current.Name)\n"
      "out(row(function() docs.Current = 7 end), row(function() docs.Current = 'nothing' end))\n"
      "added:Activate() out(docs.Current == added, added.Parent == added.Application)\n");
  EXPECT_EQ(out,
            "2\t2\ttrue\ttrue\ttrue\n"
            "a.omd\n"
            "true\n"
            "a.omd\n"
            "8002000B\t8002000B\n"
            "true\ttrue\n");
}

// A wrapper that closed its window answers row 0 to every member; one whose
// window went another way too; a window that stays open raises the close
// result it left as the row; the collection's CLOSE without a window row 87.
TEST_F(DocumentObjectsTest, ClosedAndVanishedWindowsAnswerRowZeroAndARefusalItsCloseResult) {
  const std::string out = RunObjects(
      "named(FOLDER .. '/k.omd', 'kept') named(FOLDER .. '/g.omd', 'gone') named(FOLDER .. '/v.omd', 'vanishing')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "local kept, gone, vanishing = docs:Item(1), docs:Item(2), docs:Item(3)\n"
      "gone:Close()\n"
      "out(docs.Count, row(function() return gone.Name end), row(function() gone:Activate() end),\n"
      "    row(function() return gone.Windows end))\n"
      "Windows(2):Close()\n"
      "out(docs.Count, row(function() return vanishing.FullName end), kept.Name)\n"
      "Windows(1).KeepOpenOnClose = true\n"
      "SETDOCCLOSERESULT(93)\n"
      "out(row(function() kept:Close() end), docs.Count, kept.Name)\n"
      "SETDOCCLOSERESULT(1)\n"
      "out(row(function() docs:Close() end), Windows.Count)\n"
      "Windows(1).KeepOpenOnClose = false\n"
      "docs:Close()\n"
      "out(Windows.Count, docs.Count, row(function() docs:Close() end), row(function() return kept.Name end))\n");
  EXPECT_EQ(out,
            "2\trow 0\trow 0\trow 0\n"
            "1\trow 0\tk.omd\n"
            "row 93\t1\tk.omd\n"
            "row 1\t1\n"
            "0\t0\trow 87\trow 0\n");
}

// The window collection: one element, the same object each time, the six
// properties read and write the host window, CURRENT and ARRANGE, and
// after CLOSE every member of window and collection answers row 0.
TEST_F(DocumentObjectsTest, AWindowObjectReadsAndWritesItsHostWindow) {
  const std::string out = RunObjects(
      "named(FOLDER .. '/w.omd', 'window') named(FOLDER .. '/other.omd', 'other')\n"
      "local doc = GETMAVODOCUMENTS():Item(1)\n"
      "local ws = doc.Windows\n"
      "local w = ws:Item(1)\n"
      "out(ws.Count, w == ws:Item(1), w == ws.Current, row(function() return ws:Item(2) end), ws.Parent == doc,\n"
      "    w.Parent == doc)\n"
      "w.Left = 12 w.Top = 34 w.Width = 560 w.Height = 420 w.WindowState = 2 w.Caption = '窓の題'\n"
      "local host = Windows(1)\n"
      "out(host.Left, host.Top, host.Width, host.Height, host.WindowState, host.Caption)\n"
      "host.Width = 640 out(w.Width, w.Left, w.Caption)\n"
      "local n = 0 for x in ws:_NewEnum() do n = n + 1 out(x == w) end\n"
      "local e = ws:_NewEnum() out(e() == w, e() == nil, e:Skip(1), e() == w)\n"
      "ws.Current = w out(Windows.Current == Windows(2))\n"
      "ws.Current = 1 out(Windows.Current == Windows(1))\n"
      "out(row(function() ws.Current = 2 end), row(function() ws.Current = ws end))\n"
      "journal() ws:Arrange(3) out(journal())\n"
      "w:Close()\n"
      "out(Windows.Count, row(function() return w.Left end), row(function() return ws.Count end),\n"
      "    row(function() return doc.Name end))\n");
  EXPECT_EQ(out,
            "1\ttrue\ttrue\t8002000B\ttrue\ttrue\n"
            "12\t34\t560\t420\t2\t窓の題\n"
            "640\t12\t窓の題\n"
            "true\n"
            "true\ttrue\tfalse\ttrue\n"
            "true\n"
            "true\n"
            "8002000B\t8002000B\n"
            "Windows.Arrange 3\n"
            "1\trow 0\trow 0\trow 0\n");
}

// A window object whose document's window went another way raises
// RPC_E_UNEXPECTED for its properties; its collection's close closes it.
TEST_F(DocumentObjectsTest, AWindowObjectWithoutAHostWindowAnswersUnexpected) {
  const std::string out = RunObjects(
      "named(FOLDER .. '/x.omd', 'x') named(FOLDER .. '/y.omd', 'y')\n"
      "local docs = GETMAVODOCUMENTS()\n"
      "local x, y = docs:Item(1), docs:Item(2)\n"
      "local wx = x.Windows:Item(1)\n"
      "Windows(1):Close()\n"
      "out(row(function() return wx.Caption end), row(function() wx.Left = 3 end))\n"
      "local wsy = y.Windows\n"
      "wsy:Close()\n"
      "out(Windows.Count, row(function() return wsy.Count end), row(function() return y.Name end))\n");
  EXPECT_EQ(out, "8001FFFF\t8001FFFF\n0\trow 0\trow 0\n");
}

}  // namespace
}  // namespace mavo::host
