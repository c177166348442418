// Hyperlinks as the link commands follow them through `mavo script`: the
// browse context each window keeps, jumps to a mark of the document and to
// other documents saved by the editor, back and forward with the caret put
// back where it was, the history, the typed URLs and the address combo, the
// link a start-up names, and the unload of a window. Opening a document
// that no window shows is the file commands' new-window open: a recorder
// stands in for it (it opens the file in a new window and notes what it was
// asked), except in the case that names the open itself.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "host/script/lua_binding.h"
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
    "function openNewDocument(path) openDoc((path:gsub('^file://', ''))) return 0 end\n"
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
    slotsNow_ = slots_;
    bound_ = *slots_;
    boundNow_ = bound_;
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
    combos_.clear();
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
    // combo(): the address combo's (or a button's) stand-in, its Text,
    // SelText, HintText, Name and CancelPush as the script sets them.
    lua_register(L, "combo", [](lua_State* S) {
      Held<HostObject> c = Make<HostObject>();
      for (const char16_t* name : {u"Text", u"SelText", u"HintText", u"Name", u"CancelPush"}) {
        c->AddProperty(name, Stored(NewValue()));
      }
      combos_.push_back(c);
      PushMacroObject(S, c.get());
      return 1;
    });
    // realNewOpen(): the file commands' own new-window open.
    lua_register(L, "realNewOpen", [](lua_State*) {
      slotsNow_->newOpenDocument = boundNow_.newOpenDocument;
      return 0;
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
  static inline std::vector<Held<HostObject>> combos_;
  static inline mavolib::LinkServiceSlots* slotsNow_ = nullptr;
  static inline mavolib::LinkServiceSlots boundNow_;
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

// A relative target resolves against the document's folder; a "file:"
// address is checked by its local form but recorded as written, and stands
// for the same page as the document's own name; a jump from a new document
// makes a context but records no entry for it (so the next jump, the new
// document being nobody's entry, starts a context of its own); the document utility keeps
// a target from "/" on a URL's own site.
TEST_F(HyperlinkScriptTest, TargetsResolveAgainstTheDocumentAndFileAddressesKeepTheirForm) {
  const std::string out = RunLinks(
      "local A, B = FOLDER .. '/甲.omd', FOLDER .. '/乙.omd'\n"
      "saveMarked(A, '一\\n二\\n三', {})\n"
      "saveMarked(B, '一\\n二\\n三\\n四', {m = 3})\n"
      "openDoc(A)\n"
      "out(APLIB_HLINKJUMP('乙.omd', 'm', true), cur(), caret(), history())\n"
      "out(APLIB_HLINKJUMP('file://' .. A, '', true), cur(), history())\n"
      "out(APLIB_HLINKBACK(), cur(), APLIB_HLINKFORWARD(), cur())\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(APLIB_HLINKJUMP('', 'x', true), ctx() ~= 0, APLIB_HLINKGETCURRENTPOS(ctx()), history())\n"
      "local c = ctx()\n"
      "out(APLIB_HLINKJUMP(B, '', true), cur(), history(), ctx() ~= c)\n"
      "local u = MacroEngine:CreateObject('OV.DocumentUtility.1')\n"
      "out(u:GetTargetPath('/資料/b.omd', 'http://example.jp/dir/a.html'), u:GetTargetPath('b.omd', 'http://example.jp/dir'),\n"
      "    u:ConvertUrlToLocal('file:///tmp/%E7%94%B2.omd'), u:ConvertUrlToLocal('http://example.jp/a'),\n"
      "    u:IsSamePath('file:///tmp/x/../a.omd', '/tmp/a.omd'), u:IsSamePath('/tmp/a.omd', '/tmp/b.omd'))\n");
  EXPECT_EQ(out,
            "true\t乙.omd\t3,1\tF/乙.omd#m||1;F/甲.omd||0\n"
            "true\t甲.omd\tfile://F/甲.omd||2;F/乙.omd#m||1;F/甲.omd||0\n"
            "true\t乙.omd\ttrue\t甲.omd\n"
            "true\ttrue\t-1\t\n"
            "true\t乙.omd\tF/乙.omd||0\ttrue\n"
            "http://example.jp/資料/b.omd\thttp://example.jp/dir/b.omd\t/tmp/甲.omd\thttp://example.jp/a\ttrue\tfalse\n");
}

// The start-up's link to a document a window shows brings that window up
// at the link's mark; a parameter holding a double quote, or naming a
// context that is gone, opens and moves nothing.
TEST_F(HyperlinkScriptTest, TheStartUpLinkToAnOpenDocumentActivatesItsWindow) {
  const std::string out = RunLinks(
      "local A, B = FOLDER .. '/甲.omd', FOLDER .. '/乙.omd'\n"
      "saveMarked(A, '一\\n二\\n三', {})\n"
      "saveMarked(B, '一\\n二\\n三\\n四\\n五\\n六', {m = 5})\n"
      "local wa = openDoc(A)\n"
      "APLIB_HLINKJUMP('', '', true)\n"
      "local c = ctx(wa)\n"
      "local wb = openDoc(B)\n"
      "Windows.Current = wa\n"
      "calls()\n"
      "MAVOPARSECOMMANDLINE('/HLINK \"' .. c .. '/' .. B .. '#m\" 無視.omd', 2)\n"
      "out(cur(), caret(), Windows.Count, ctx() == c, plain(history()), calls():find('NewOpenDocument') == nil)\n"
      "function ParseCommandLine() return {HLINK = c .. '/' .. A .. '\"#x'} end\n"
      "MAVOPARSECOMMANDLINE('x', 2)\n"
      "out(cur(), Windows.Count, calls():find('NewOpenDocument') == nil)\n"
      "function ParseCommandLine() return {HLINK = '99999/' .. A} end\n"
      "MAVOPARSECOMMANDLINE('x', 2)\n"
      "out(cur(), Windows.Count, calls():find('NewOpenDocument') == nil)\n");
  EXPECT_EQ(out,
            "乙.omd\t5,1\t1\ttrue\tF/乙.omd#m||2;F/甲.omd||1;F/甲.omd||0\ttrue\n"
            "乙.omd\t1\ttrue\n"
            "乙.omd\t1\ttrue\n");
}

// Unloading one of two windows drops its context and closes its document
// and leaves the menus, key mode and timers; unloading the last puts the
// interface into its no-document state: command 193 greyed, the menu bar
// "NoMDIChildMenu" active, key mode 707 and the timer "OnTimeoutPreLoad"
// started at 500.
TEST_F(HyperlinkScriptTest, UnloadingTheLastWindowPutsTheInterfaceIntoItsNoDocumentState) {
  const std::string out = RunLinks(
      "local A, B = FOLDER .. '/甲.omd', FOLDER .. '/乙.omd'\n"
      "saveMarked(A, '一', {}) saveMarked(B, '二', {})\n"
      "MenuBars:Add('NoMDIChildMenu', 1)\n"
      "Timers:JournalPuts(true)\n"
      "FORBID_KEYTABLEFILELOAD(true)\n"
      "local wa = openDoc(A) APLIB_HLINKJUMP('', '', true) local ca = ctx(wa)\n"
      "local wb = openDoc(B) APLIB_HLINKJUMP('', '', true) local cb = ctx(wb)\n"
      "local mode = Keys.Mode\n"
      "journal()\n"
      "local function seen(j) local t = {} for l in j:gmatch('[^|]+') do\n"
      "  if l:find('Timer') or l:find('NoMDIChildMenu') then t[#t + 1] = l end end return table.concat(t, ',') end\n"
      "ONUNLOADDOC(wb)\n"
      "out(ca ~= cb, wb.xovBrowseContext, APLIB_HLINKISCURRENT(cb, B), APLIB_HLINKISCURRENT(ca, A), wb.Document.FullName,\n"
      "    seen(journal()), Timers.Count, Keys.Mode == mode, MavoStatus:GetGrayoutQueue(193))\n"
      "wb:Close()\n"
      "ONUNLOADDOC(wa)\n"
      "out(APLIB_HLINKISCURRENT(ca, A), seen(journal()), Timers('OnTimeoutPreLoad').Interval, Keys.Mode,\n"
      "    MavoStatus:GetGrayoutQueue(193))\n"
      "FORBID_KEYTABLEFILELOAD(false)\n");
  EXPECT_EQ(out,
            "true\t0\tfalse\ttrue\t\t\t0\ttrue\t0\n"
            "false\tMenuBar NoMDIChildMenu.Activate,Timer OnTimeoutPreLoad.Interval=500,Timer OnTimeoutPreLoad.Enable=True\t"
            "500\t707\t1\n");
}

// The address combo: an address is completed from the typed URLs and split
// at its first "#"; a pick from the list jumps, and the Enter that follows
// it does not jump again; a jump that fails registers nothing; the history
// menu shows at most ten items captioned "&1 " .. "&0 " with the current
// one checked, and the whole-history item "BAZ"; item 11 opens the record
// dialog.
TEST_F(HyperlinkScriptTest, TheAddressComboJumpsOnceAndTheHistoryMenuShowsTenItems) {
  const std::string out = RunLinks(
      "local A = FOLDER .. '/甲.omd'\n"
      "local lines, marks = {}, {}\n"
      "for i = 1, 14 do lines[i] = i .. '行目' marks['m' .. i] = i end\n"
      "saveMarked(A, table.concat(lines, '\\n'), marks)\n"
      "openDoc(A)\n"
      "local combo = combo()\n"
      "local function urls() local r = ByRef() APLIB_HLINKGETLIST_INPUTURL(r) return plain(table.concat(r.Value, ' ')) end\n"
      "APLIB_HLINKREGISTINPUTURL(A .. '#m3#二つ目')\n"
      "combo.Text = A:sub(1, -3)\n"
      "Cursor.Row = 2 Cursor.Column = 2\n"
      "out(TBXKEYPRESS_INPUTURL(13, combo), caret(), (plain(history()):match('^[^;]*')))\n"
      "combo.SelText = A .. '#m7'\n"
      "out(TBXCLOSELIST_INPUTURL(2, 1, combo), caret(), TBXKEYPRESS_INPUTURL(13, combo), #history():gsub('[^;]', ''))\n"
      "out(TBXCLOSELIST_INPUTURL(0, 1, combo), TBXKEYPRESS_INPUTURL(65, combo), TBXKEYPRESS_INPUTURL(27, combo))\n"
      "combo.Text = FOLDER .. '/無い.omd'\n"
      "out(TBXKEYPRESS_INPUTURL(13, combo), urls())\n"
      "for i = 8, 14 do APLIB_HLINKJUMP('', 'm' .. i, true) end\n"
      "APLIB_HLINKBACK()\n"
      "journal()\n"
      "APLIB_TBXHLINKHISTORY()\n"
      "local bar = MenuBars('HLinkHistory')\n"
      "local items = {}\n"
      "for i = 1, bar.Menus.Count do local m = bar.Menus(i)\n"
      "  items[#items + 1] = plain(m.Caption):gsub('F/甲.omd', '') .. '/' .. m.Command .. (m.Checked and '*' or '') end\n"
      "out(#items, table.concat(items, ' '))\n"
      "local asked\n"
      "function OpenDialog(name) asked = name return 0 end\n"
      "APLIB_TBXHLINKBROWSEFROMHISTORY(11)\n"
      "APLIB_TBXHLINKBROWSEFROMHISTORY(3)\n"
      "out(asked, caret())\n");
  EXPECT_EQ(out,
            "true\t2,2\tF/甲.omd#m3#二つ目||1\n"
            "true\t7,1\ttrue\t2\n"
            "true\ttrue\ttrue\n"
            "false\tF/甲.omd#m3#二つ目 F/甲.omd#m7\n"
            "11\t&1 #m14/BAP &2 #m13/BAQ* &3 #m12/BAR &4 #m11/BAS &5 #m10/BAT &6 #m9/BAU &7 #m8/BAV &8 #m7/BAW "
            "&9 /.../甲.omd#m3#二つ目/BAX &0 /BAY 全ての履歴を表示(&A).../BAZ\n"
            "INetRecord\t12,1\n");
}

// The internet options: the kanji mode counted from 1 over the library's 0,
// a cache folder longer than the first 100-byte read read whole, the
// protocol data and port into both by-reference arguments, and the other
// settings kept as written.
TEST_F(HyperlinkScriptTest, TheInternetOptionsReadAndWriteThroughTheSettingsLibrary) {
  const std::string out = RunLinks(
      "out(MAVOLIB_CDLGINETGETKANJICONVMODE())\n"
      "MAVOLIB_CDLGINETSETKANJICONVMODE(3)\n"
      "out(MAVOLIB_CDLGINETGETKANJICONVMODE(), MAVOLIB_CDLGINETINITCACHEDATA())\n"
      "local folder = '/var/cache/' .. string.rep('閲覧記録の保存先/', 12) .. 'end'\n"
      "MAVOLIB_CDLGINETSETCACHEDIR(folder)\n"
      "out(MAVOLIB_CDLGINETGETCACHEDIR() == folder, #MAVOLIB_CDLGINETGETCACHEDIR())\n"
      "MAVOLIB_CDLGINETSETPROTOCOLDATA('http', 'proxy.example.jp', 8080)\n"
      "local data, port = ByRef('old'), ByRef(1)\n"
      "MAVOLIB_CDLGINETGETPROTOCOLDATA('http', data, port)\n"
      "out(data.Value, port.Value)\n"
      "MAVOLIB_CDLGINETGETPROTOCOLDATA('ftp', data, port)\n"
      "out(data.Value, port.Value)\n"
      "MAVOLIB_CDLGINETSETCACHEDAYS(14) MAVOLIB_CDLGINETSETVISITDAYS(20) MAVOLIB_CDLGINETSETUSEPROXY(1)\n"
      "MAVOLIB_CDLGINETSETNOPROXY('localhost;*.example.jp') MAVOLIB_CDLGINETSETMAILADDRESS('花子@example.jp')\n"
      "MAVOLIB_CDLGINETSETMAXCACHESIZE(512) MAVOLIB_CDLGINETSETMINCACHEFREESPACE(64) MAVOLIB_CDLGINETSETCACHEMODE(2)\n"
      "out(MAVOLIB_CDLGINETGETCACHEDAYS(), MAVOLIB_CDLGINETGETVISITDAYS(), MAVOLIB_CDLGINETGETUSEPROXY(),\n"
      "    MAVOLIB_CDLGINETGETNOPROXY(), MAVOLIB_CDLGINETGETMAILADDRESS(), MAVOLIB_CDLGINETGETMAXCACHESIZE(),\n"
      "    MAVOLIB_CDLGINETGETMINCACHEFREESPACE(), MAVOLIB_CDLGINETGETCACHEMODE())\n"
      "out(MAVOLIB_CDLGINETSETDIALUPCONNECT(2), MAVOLIB_CDLGINETGETDIALUPCONNECT(), MAVOLIB_CDLGINETCHANGECACHEDIR('/tmp/c'),\n"
      "    MAVOLIB_CDLGINETGETCACHEDIR(), MAVOLIB_CDLGINETCHANGECACHEDIR('/tmp/\\u{1F600}'), MAVOLIB_CDLGINETGETCACHEDIR())\n");
  EXPECT_EQ(out,
            "1\n"
            "3\ttrue\n"
            "true\t314\n"
            "proxy.example.jp\t8080\n"
            "\t0\n"
            "14\t20\t1\tlocalhost;*.example.jp\t花子@example.jp\t512\t64\t2\n"
            "true\t2\ttrue\t/tmp/c\tfalse\t/tmp/c\n");
}

// The cursor's compatibility mode: a mode above 2 is kept as 0 when the
// application goes to the background and written back as 0; the end of a
// function mode that uses it clears it.
TEST_F(HyperlinkScriptTest, TheCompatibilityModeOfTheCursorIsKeptAcrossDeactivation) {
  const std::string out = RunShell(
      "fakeKeisenWindow(2, 4, nil, 3)\n"
      "Cursor.xovV6Mode = 5\n"
      "calls()\n"
      "EVENT_DEACTIVATE()\n"
      "Window.FunctionMode = 1\n"
      "Cursor.xovV6Mode = 1\n"
      "calls()\n"
      "EVENT_ACTIVATE()\n"
      "out((calls():match('Cursor.xovV6Mode=%d')), Cursor.xovV6Mode)\n");
  EXPECT_EQ(out, "Cursor.xovV6Mode=0\t0\n");
}

// The start-up's link to a document no window shows opens it in a window
// of its own through the file commands' new-window open, at its mark.
TEST_F(HyperlinkScriptTest, TheStartUpLinkToADocumentNoWindowShowsOpensItInANewWindow) {
  const std::string out = RunLinks(
      "realNewOpen()\n"
      "local A, B = FOLDER .. '/甲.omd', FOLDER .. '/乙.omd'\n"
      "saveMarked(A, '一\\n二', {}) saveMarked(B, '三\\n四\\n五\\n六', {m = 4})\n"
      "openDoc(A)\n"
      "APLIB_HLINKJUMP('', '', true)\n"
      "local c = ctx()\n"
      "calls()\n"
      "out(err(MAVOPARSECOMMANDLINE, '/HLINK \"' .. c .. '/' .. B .. '#m\"', 2), cur(), caret(), ctx() == c)\n"
      "out(APLIB_HLINKBACK(), cur(), history())\n");
  EXPECT_EQ(out,
            "ok nil\t乙.omd\t4,1\ttrue\n"
            "true\t甲.omd\tF/乙.omd#m||2;F/甲.omd||1;F/甲.omd||0\n");
}

// The history button is refused while the window has no browse context or
// its list holds one step, and let through once there is a step to move to.
TEST_F(HyperlinkScriptTest, TheHistoryButtonIsRefusedUntilThereIsAStepToMoveTo) {
  const std::string out = RunLinks(
      "local A = FOLDER .. '/甲.omd'\n"
      "saveMarked(A, '一\\n二\\n三', {m = 3})\n"
      "MavoStatus:DefineCommand(685, 'ﾊｲﾊﾟｰﾘﾝｸ履歴')\n"
      "local button = combo()\n"
      "button.Name = 'ﾊｲﾊﾟｰﾘﾝｸ履歴'\n"
      "local function ask() local r = TBX_ONREQEXEHLINKBTN2(button) return tostring(r) .. '/' .. tostring(button.CancelPush) end\n"
      "out(ask())\n"
      "openDoc(A)\n"
      "out(ask())\n"
      "APLIB_HLINKJUMP('', 'm', true)\n"
      "out(ask())\n"
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(ask())\n"
      "Windows.Current:Close()\n"
      "MavoStatus:SetGrayoutQueue(685)\n"
      "out(ask())\n"
      // The combo takes its hint, then its macros from the system project.
      "local c = combo()\n"
      "out(err(ADDTOOLBOXMACROSHLINKCOMBO1, 'ﾊｲﾊﾟｰﾘﾝｸ履歴', c), c.HintText)\n");
  EXPECT_EQ(out, "true/true\ntrue/true\nfalse/false\ntrue/true\ntrue/true\nok nil\tﾊｲﾊﾟｰﾘﾝｸ履歴\n");
}

// The editor's link click: the address kept for the command's macro to
// read, and refused with its message while the command is greyed out.
TEST_F(HyperlinkScriptTest, TheLinkClickKeepsItsAddressForTheOpenCommand) {
  const std::string out = RunLinks(
      "out(HYPERGETADDR() == nil)\n"
      "HYPERSETADDR('http://example.jp/', '第1章')\n"
      "local a = HYPERGETADDR()\n"
      "out(a[1], a[2], #a)\n"
      "MavoStatus:SetGrayoutQueue(229)\n"
      "shown()\n"
      "HYPERLINKOPENEVENT('/資料/乙.omd', 'x')\n"
      "out(shown() == msg(0x1031235), HYPERGETADDR()[1])\n"
      "MavoStatus:ResetGrayoutQueue(229)\n"
      "HYPERLINKOPENEVENT('/資料/乙.omd', 'x')\n"
      "out(shown(), HYPERGETADDR()[1], HYPERGETADDR()[2])\n");
  EXPECT_EQ(out,
            "true\n"
            "http://example.jp/\t第1章\t2\n"
            "true\thttp://example.jp/\n"
            "\t/資料/乙.omd\tx\n");
}

// The forward and back buttons of the hyperlink tool box: grey without a
// context or with one step, back lit once there is a step behind, forward
// lit once there is one ahead, both at a step in the middle.
TEST_F(HyperlinkScriptTest, TheForwardAndBackButtonsFollowTheWindowsPlaceInItsHistory) {
  const std::string out = RunLinks(
      "for id, n in pairs({[684] = 'HL_BACK', [686] = 'HL_FORWARD'}) do MavoStatus:DefineCommand(id, n) end\n"
      "local bar = ToolBars:DemandAdd('ハイパーリンク', 1)\n"
      "for _, n in ipairs({'HL_BACK', 'HL_FORWARD'}) do bar.Controls:Add('BUTTON', n, 24, 22) end\n"
      "err(MAVOINITCOMPLETE)\n"
      "INITTBXCTRLTABLE()\n"
      "local function icons() APLIB_HLINKCHECKGRAYOUT() return bar.Controls(1).IconName .. ' ' .. bar.Controls(2).IconName end\n"
      "local A = FOLDER .. '/甲.omd'\n"
      "saveMarked(A, '一\\n二\\n三', {m = 3})\n"
      "out(icons())\n"
      "openDoc(A)\n"
      "APLIB_HLINKJUMP('', '', true)\n"
      "out(icons())\n"
      "APLIB_HLINKJUMP('', 'm', true)\n"
      "out(icons())\n"
      "APLIB_HLINKBACK()\n"
      "out(icons())\n"
      "APLIB_HLINKBACK()\n"
      "out(icons())\n");
  EXPECT_EQ(out,
            "ﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ\n"
            "ﾊｲﾊﾟｰﾘﾝｸ戻る ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ\n"
            "ﾊｲﾊﾟｰﾘﾝｸ戻る ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ\n"
            "ﾊｲﾊﾟｰﾘﾝｸ戻る ﾊｲﾊﾟｰﾘﾝｸ進む\n"
            "ﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ ﾊｲﾊﾟｰﾘﾝｸ進む\n");
}

}  // namespace
}  // namespace mavo::host
