// Hyperlinks as the link commands follow them through `mavo script`: the
// browse context each window keeps, jumps to a mark of the document and to
// other documents saved by the editor, back and forward with the caret put
// back where it was, the history, the typed URLs and the address combo, the
// link a start-up names, and the unload of a window. Opening a document
// that no window shows is the new-window open of the file commands, not
// built yet: a recorder stands in for it and opens the file in a new window.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <string>

#include "host/tests/script_document_files_fixture.h"
#include "macro-library/files/links/link_services.h"
#include "platform/macro/macro_functions.h"
#include "platform/makers/hyperlink_library.h"
#include "platform/makers/internet_settings_library.h"
#include "platform/makers/maker_library.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

// saveMarked(path, text, {name = row, ...}): a document with named marks
// saved and its window closed; openDoc(path): a new window showing it;
// caret(): row and column of the current window's caret; history(): the
// history list as "name|title|entry" rows joined by ";"; cur(): the
// current window's document name; ctx(w): a window's browse context.
constexpr char kLinkHelpers[] =
    "local function saveMarked(path, body, marks)\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  local d = w.Document\n"
    "  d.Edit:Insert(body)\n"
    "  for name, row in pairs(marks or {}) do d.Cursor.Row = row d.Cursor.Column = 1 d.Cursor:Mark(name) end\n"
    "  local r = d:SaveAs(path)\n"
    "  d:Close() w:Close()\n"
    "  return r\n"
    "end\n"
    "local function openDoc(path)\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  w.Document:Load(path)\n"
    "  return w\n"
    "end\n"
    "function openNewDocument(path) openDoc(path) return 0 end\n"
    "local function caret() return Cursor.Row .. ',' .. Cursor.Column end\n"
    "local function cur() return Windows.Count > 0 and Windows.Current.Document.Name or '-' end\n"
    "local function ctx(w) return (w or Windows.Current).xovBrowseContext end\n"
    "local function history()\n"
    "  local r = ByRef()\n"
    "  APLIB_HLINKGETLIST_HISTORY(r)\n"
    "  local t = {}\n"
    "  for _, row in ipairs(r.Value or {}) do t[#t + 1] = plain(row[1]) .. '|' .. row[2] .. '|' .. row[3] end\n"
    "  return table.concat(t, ';')\n"
    "end\n"
    "function GetPcardInstallerInfo() return false end\n"
    "function SummarizeDlgClose() end\n";

class HyperlinkScriptTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    platform::ResetHyperlinkLibraryForTests();
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr);
    for (const char* reset : {"_ZN4mavo7mavolib29ResetHyperlinkBindingForTestsEv",
                              "_ZN4mavo7mavolib27ResetHyperlinkJumpsForTestsEv"}) {
      auto* f = reinterpret_cast<void (*)()>(::dlsym(handle_, reset));
      ASSERT_NE(f, nullptr) << reset;
      f();
    }
    auto* find = reinterpret_cast<decltype(&mavolib::LinkServices)>(::dlsym(handle_, "_ZN4mavo7mavolib12LinkServicesEv"));
    ASSERT_NE(find, nullptr);
    slots_ = &find();
    bound_ = *slots_;
    slots_->refreshAllToolBoxControls = [] { testing::shell_stubs::Note("RefreshAllToolBoxControls"); };
    slots_->newOpenDocument = [](const std::u16string& path, std::int32_t maximize, std::int32_t form,
                                 std::int32_t mode, bool direct) -> std::int32_t {
      using testing::shell_stubs::N;
      testing::shell_stubs::Note("NewOpenDocument(" + platform::Utf16ToUtf8(path) + "," + N(maximize) + "," + N(form) +
                                 "," + N(mode) + "," + N(direct) + ")");
      platform::MacroValueRecord arg{platform::kTagEmpty, 0, {}}, answer{platform::kTagEmpty, 0, {}};
      SetHostText(arg, path);
      const platform::HRESULT hr = platform::MacroCallGlobal(u"openNewDocument", &arg, 1, answer);
      const std::int32_t r = platform::Succeeded(hr) ? HostLong(answer) : -1;
      platform::MacroResetValue(arg);
      platform::MacroResetValue(answer);
      return r;
    };
  }
  void TearDown() override {
    if (slots_) *slots_ = bound_;
    platform::SetHyperlinkLibraryHiddenForTests(false);
    platform::SetInternetSettingsLibraryHiddenForTests(false);
    platform::ResetHyperlinkLibraryForTests();
    if (handle_) ::dlclose(handle_);
    DocumentFilesTest::TearDown();
  }

  // The document helpers, the link helpers and calls(), libraryCount() and
  // hideLinkLibraries(on).
  std::string RunLinks(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) +
                   testing::kDocumentFileHelpers + kLinkHelpers + body,
               "links", &RegisterHooks);
  }

  static void RegisterHooks(lua_State* L) {
    lua_register(L, "calls", [](lua_State* S) {
      std::string all;
      for (const std::string& c : testing::shell_stubs::Calls()) all += (all.empty() ? "" : "|") + c;
      testing::shell_stubs::Calls().clear();
      lua_pushstring(S, all.c_str());
      return 1;
    });
    lua_register(L, "libraryCount", [](lua_State* S) {
      lua_pushinteger(S, static_cast<lua_Integer>(platform::LoadedMakerLibraryCount()));
      return 1;
    });
    lua_register(L, "hideLinkLibraries", [](lua_State* S) {
      const bool hidden = lua_toboolean(S, 1) != 0;
      platform::SetHyperlinkLibraryHiddenForTests(hidden);
      platform::SetInternetSettingsLibraryHiddenForTests(hidden);
      return 0;
    });
  }

 private:
  void* handle_ = nullptr;
  mavolib::LinkServiceSlots* slots_ = nullptr;
  mavolib::LinkServiceSlots bound_;
};


// Context 0 is answered without the library; a handle that is no context
// deletes as done; the typed URLs start empty, keep their order (a URL
// typed again moves last), complete through the two-call size protocol and
// cross as Shift-JIS, a text the code page cannot hold refused whole.
TEST_F(HyperlinkScriptTest, TheLibraryBindingAnswersContextsAndTypedUrls) {
  const std::string out = RunLinks(
      "local before = libraryCount()\n"
      "out(APLIB_HLINKISCURRENT(0, 'a', '', 't'), libraryCount() - before)\n"
      "out(APLIB_HLINKDELETEBROWSECONTEXT(123456), APLIB_HLINKISCURRENT(123456, 'a'))\n"
      "local function urls() local r = ByRef() APLIB_HLINKGETLIST_INPUTURL(r) return #r.Value .. ':' .. table.concat(r.Value, ' ') end\n"
      "out(urls())\n"
      "local long = 'http://example.jp/' .. string.rep('長い名前/', 40) .. 'index.html'\n"
      "out(APLIB_HLINKREGISTINPUTURL('http://example.jp/a.html'), APLIB_HLINKREGISTINPUTURL('http://社内.example.jp/資料#第2章'),\n"
      "    APLIB_HLINKREGISTINPUTURL(long), APLIB_HLINKREGISTINPUTURL('http://example.jp/a.html'), APLIB_HLINKREGISTINPUTURL(''))\n"
      "out(urls() == '3:http://社内.example.jp/資料#第2章 ' .. long .. ' http://example.jp/a.html')\n"
      "local done = ByRef()\n"
      "out(APLIB_HLINKASSISTINPUTURL('HTTP://EXAMPLE.JP/長', done), done.Value == long, #done.Value)\n"
      "out(APLIB_HLINKASSISTINPUTURL('http://社', done), done.Value)\n"
      "out(APLIB_HLINKASSISTINPUTURL('ftp://', done), done.Value)\n"
      // A unit Shift-JIS has no form for: refused, nothing registered.
      "out(APLIB_HLINKREGISTINPUTURL('http://example.jp/\\u{1F600}'), APLIB_HLINKASSISTINPUTURL('http://example.jp/\\u{1F600}', done), done.Value)\n"
      "out((urls():match('^%d+')))\n");
  EXPECT_EQ(out,
            "false\t0\n"
            "true\tfalse\n"
            "0:\n"
            "true\ttrue\ttrue\ttrue\tfalse\n"
            "true\n"
            "1\ttrue\t548\n"
            "1\thttp://社内.example.jp/資料#第2章\n"
            "0\tftp://\n"
            "false\t0\t\n"
            "3\n");
}

// A jump to a mark of the window's own document moves the caret there and
// records the step; back puts the caret where it stood, forward moves on
// and answers false past the last step; a mark the document lacks is
// recorded but moves nothing, and an empty mark records and moves nothing.
TEST_F(HyperlinkScriptTest, JumpsInsideTheDocumentRecordTheirStepsAndBackRestoresTheCaret) {
  const std::string out = RunLinks(
      "local A = FOLDER .. '/甲.omd'\n"
      "local lines = {}\n"
      "for i = 1, 12 do lines[i] = i .. '行目の本文です' end\n"
      "saveMarked(A, table.concat(lines, '\\n'), {top = 1, mid = 6, ['末尾'] = 11})\n"
      "openDoc(A)\n"
      "Cursor.Row = 3 Cursor.Column = 4\n"
      "out(APLIB_HLINKJUMP('', 'mid', true), caret(), ctx() ~= 0)\n"
      "out(history())\n"
      "out(APLIB_HLINKJUMP('', '末尾', true), caret())\n"
      "out(APLIB_HLINKBACK(), caret())\n"
      "out(APLIB_HLINKBACK(), caret())\n"
      "out(APLIB_HLINKBACK(), caret())\n"
      "out(APLIB_HLINKFORWARD(), caret(), APLIB_HLINKFORWARD(), caret(), APLIB_HLINKFORWARD(), caret())\n"
      "local c = ctx()\n"
      "out(APLIB_HLINKGETCURRENTPOS(c))\n"
      "Cursor.Row = 2 Cursor.Column = 2\n"
      "out(APLIB_HLINKJUMP('', 'nowhere', true), caret(), APLIB_HLINKJUMP('', '', true), caret(), ctx() == c)\n"
      "out(history())\n"
      "local n, l, t = ByRef(), ByRef(), ByRef()\n"
      "APLIB_HLINKGETCURRENTDATA(n, l, t)\n"
      "out(plain(n.Value), l.Value, APLIB_HLINKISCURRENT(c, A, ''), APLIB_HLINKISCURRENT(c, A, 'mid'))\n");
  EXPECT_EQ(out,
            "true\t6,1\ttrue\n"
            "F/甲.omd#mid||1;F/甲.omd||0\n"
            "true\t11,1\n"
            "true\t6,1\n"
            "true\t3,4\n"
            "false\t3,4\n"
            "true\t6,1\ttrue\t11,1\tfalse\t11,1\n"
            "2\n"
            "true\t2,2\ttrue\t2,2\ttrue\n"
            "F/甲.omd||4;F/甲.omd#nowhere||3;F/甲.omd#末尾||2;F/甲.omd#mid||1;F/甲.omd||0\n"
            "F/甲.omd\t\ttrue\tfalse\n");
}

// A machine without the two libraries: nothing is loaded by a bare name,
// and every entry answers 0, false or the empty text; a jump does not go.
TEST_F(HyperlinkScriptTest, WithoutTheLibrariesEveryEntryAnswersNothing) {
  const std::string out = RunLinks(
      "hideLinkLibraries(true)\n"
      "local A = FOLDER .. '/甲.omd'\n"
      "saveMarked(A, '本文\\n二行目', {mid = 2})\n"
      "openDoc(A)\n"
      "Cursor.Row = 1 Cursor.Column = 1\n"
      "local before = libraryCount()\n"
      "local r, done = ByRef(), ByRef()\n"
      "APLIB_HLINKGETLIST_INPUTURL(r)\n"
      "out(APLIB_HLINKREGISTINPUTURL('http://example.jp/b.html'), #r.Value, APLIB_HLINKASSISTINPUTURL('http', done),\n"
      "    done.Value, APLIB_HLINKGETCURRENTPOS(5), APLIB_HLINKDELETEBROWSECONTEXT(5))\n"
      "out(APLIB_HLINKJUMP('', 'mid', true), ctx(), history(), APLIB_HLINKBACK(), caret())\n"
      "out(MAVOLIB_CDLGINETINITCACHEDATA(), MAVOLIB_CDLGINETGETCACHEDAYS(), MAVOLIB_CDLGINETGETKANJICONVMODE(),\n"
      "    MAVOLIB_CDLGINETGETCACHEDIR(), libraryCount() - before)\n");
  EXPECT_EQ(out,
            "false\t0\t0\t\t0\ttrue\n"
            "false\t0\t\tfalse\t1,1\n"
            "false\t0\t0\t\t0\n");
}

// A jump to another document brings up the window that shows it, the two
// windows sharing one browse context, and closes the window it left (saved,
// and no longer its context's current page); back opens the first document
// again with the caret where it stood; forward opens the second at its
// mark; a history row jumps to its entry; a file that is not there ends
// the jump before anything is recorded.
TEST_F(HyperlinkScriptTest, AJumpToAnotherDocumentGoesBackAndForwardWithItsCaret) {
  const std::string out = RunLinks(
      "local A, B = FOLDER .. '/甲.omd', FOLDER .. '/乙.omd'\n"
      "local lines = {}\n"
      "for i = 1, 12 do lines[i] = i .. '行目' end\n"
      "saveMarked(A, table.concat(lines, '\\n'), {top = 1})\n"
      "saveMarked(B, table.concat(lines, '\\n'), {['見出し'] = 8})\n"
      "local wa = openDoc(A)\n"
      "local wb = openDoc(B)\n"
      "Windows.Current = wa\n"
      "Cursor.Row = 3 Cursor.Column = 2\n"
      "calls()\n"
      "out(APLIB_HLINKJUMP(B, '見出し', true), cur(), caret(), Windows.Count, ctx(wa) == ctx(wb), ctx(wa) ~= 0)\n"
      "out(history())\n"
      "Cursor.Column = 3\n"
      "out(APLIB_HLINKBACK(), cur(), caret(), Windows.Count, plain(calls():match('NewOpenDocument%b()')))\n"
      "out(history())\n"
      "out(APLIB_HLINKFORWARD(), cur(), caret(), Windows.Count, plain(calls():match('NewOpenDocument%b()')))\n"
      "out(APLIB_HLINKFORWARD(), cur())\n"
      "out(APLIB_HLINKJUMPFROMHISTORY(2), cur(), caret(), plain(calls():match('NewOpenDocument%b()')))\n"
      "out(APLIB_HLINKJUMPFROMHISTORY(9), cur())\n"
      "out(APLIB_HLINKJUMP(FOLDER .. '/無い.omd', '', true), cur(), history())\n");
  EXPECT_EQ(out,
            "true\t乙.omd\t8,1\t1\ttrue\ttrue\n"
            "F/乙.omd#見出し||1;F/甲.omd||0\n"
            "true\t甲.omd\t3,2\t1\tNewOpenDocument(F/甲.omd,1,1,1,0)\n"
            "F/乙.omd#見出し||1;F/甲.omd||0\n"
            "true\t乙.omd\t8,1\t1\tNewOpenDocument(F/乙.omd,1,1,1,0)\n"
            "false\t乙.omd\n"
            "true\t甲.omd\t3,2\tNewOpenDocument(F/甲.omd,1,1,1,0)\n"
            "false\t甲.omd\n"
            "false\t甲.omd\tF/乙.omd#見出し||1;F/甲.omd||0\n");
}

}  // namespace
}  // namespace mavo::host
