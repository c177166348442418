// The album as its commands keep it: the album object made and loaded once
// until it is let go, a leaf's content found by name, the first designated
// range added as a new leaf under the first free name, a read-only album
// refused, and the selected content inserted at designated points with the
// leaf's name recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptAlbumCommands : public ElementScriptTest {
 protected:
  // The album file of the setting, with its leaves' names.
  void WriteAlbum(const std::string& json) { std::ofstream(Folder() + "/album.json") << json; }
  std::string RunAlbum(const std::string& body) {
    return RunElements(
        "SETALBUMFILENAME(FOLDER .. '/album.json')\n"
        "local function made() local n = 0\n"
        "  for line in journal():gmatch('[^|]+') do\n"
        "    if line:find('CreateObject MAVO.Album.1', 1, true) or line:find('Album.Load', 1, true) then n = n + 1 end\n"
        "  end\n"
        "  return n end\n"
        "function select_all() doc.Edit:SelectAll(1, false); Ranges:Add() end\n" +
        body);
  }
};

// Twice in a row the album is made and loaded once; after the leaves are
// let go it is made and loaded again.
TEST_F(ScriptAlbumCommands, TheAlbumIsMadeOnceUntilItsLeavesAreLetGo) {
  WriteAlbum(R"({"leaves": ["春", "夏"]})");
  const std::string out = RunAlbum(R"LUA(
made()
local a = GETALBUMLEAVES()
local b = GETALBUMLEAVES()
out(a.Count, b:Item(2).Name, made())
DELETEALBUMLEAVES()
out(GETALBUMLEAVES().Count, made())
)LUA");
  EXPECT_EQ(out, "2\t夏\t2\n2\t2\n");
}

// The next leaf name is "アルバム" and the smallest full-width number no
// leaf has; the first range's content becomes that leaf, the album dialog
// opens, and a request by name finds the content and lets the album go.
TEST_F(ScriptAlbumCommands, TheFirstRangeBecomesTheFirstFreeLeafAndIsFoundByName) {
  WriteAlbum(R"({"leaves": ["アルバム１", "アルバム３"]})");
  const std::string out = RunAlbum(R"LUA(
doc.Edit:Insert('一二三四五')
select_all()
_SETALBUMCHR()
local album = GETALBUMLEAVES()
out(dialogs(), album.Count, album:Item(3).Name, type(GETALBUMCONTENT()))
-- The album held is asked and let go; the next request makes and loads it.
made()
out(type(ONREQUESTALBUMCONTENT('アルバム２')), made())
out(ONREQUESTALBUMCONTENT('アルバム９') == nil, made())
-- The leaf's content (a whole paragraph) goes in at the point the user
-- designates, and the leaf named by the insertion dialog's value is recorded.
Ranges:Release(2)
doc.Edit:SelectAll(0, false)
at(1, 3)
SETSELECTEDCONTENT(ONREQUESTALBUMCONTENT('アルバム２'))
SETDIALOGDATA({'Album1', {}, {3}})
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
WorkPlace:QueueAnswer('Here')
INSERTALBUMLEAF()
SETRECORDMACROFLG(0)
out(text(), record(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out,
            "Album2\t3\tアルバム２\tuserdata\n"
            "userdata\t0\n"
            "true\t2\n"
            "一二三四五/一二三四五\tC1123()|C1122()|C1258(アルバム２)|\t0\n");
}

// A point answered "go on" asks for a further one under the execute-point
// setting 1; the content goes in at each point, and cancelling ends it.
TEST_F(ScriptAlbumCommands, AContinuedPointAsksForTheNextUntilCancelled) {
  WriteAlbum(R"({"leaves": []})");
  const std::string out = RunAlbum(R"LUA(
doc.Edit:Insert('あいうえおかきく')
doc.Edit:SelectAll(1, false); Ranges:Add()
local content = Ranges:Item(1):GetLeafContent()
Ranges:Release(2)
doc.Edit:SelectAll(0, false)
SETSELECTEDCONTENT(content)
at(1, 1)
WorkPlace:QueueAnswer('P', 'P', 'No')
INSERTALBUMLEAF()
out(text(), WorkPlace:PendingAnswers())
)LUA");
  EXPECT_EQ(out, "あいうえおかきく/あいうえおかきく/あいうえおかきく\t0\n");
}

// A read-only album adds nothing: its message is shown and neither the
// wait cursor nor the album dialog comes.
TEST_F(ScriptAlbumCommands, AReadOnlyAlbumShowsItsMessageAndAddsNothing) {
  WriteAlbum(R"({"readOnly": true, "leaves": ["春"]})");
  const std::string out = RunAlbum(R"LUA(
doc.Edit:Insert('一二三')
select_all()
boxes()
journal()
_SETALBUMCHR()
local shown = journal()
out(boxes(), dialogs(), GETALBUMLEAVES().Count, shown:find('CreateCursor', 1, true) == nil)
)LUA");
  EXPECT_EQ(out, "アルバムは読み取り専用です。\t\t1\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
