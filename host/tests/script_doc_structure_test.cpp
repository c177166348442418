// The document structure window the palette opens, over the structure tree
// control the program ships: its searches with their history and messages,
// the attribute switch, the error pane, its place and settings in the
// registry, and hiding with the document; the palette's DSF choice.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

constexpr char16_t kTreeDtd[] =
    u"<!ELEMENT book - - (title, (para|note)+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n"
    u"<!ELEMENT note - - (#PCDATA)>\n"
    u"<!ATTLIST para id ID #IMPLIED>\n";

constexpr char16_t kTreeDsf[] =
    u"Name = \"本\"\r\n"
    u"DTD = book\r\n"
    u"DTDFile = book.dtd\r\n";

constexpr int kGiven = 0x10000 | 0x20000 | 0x40000;
constexpr int kSilent = 0x8;
constexpr char kTreeKey[] = "Software\\Orvane\\SGML\\2.0\\Dialogs\\TreeView";

// on(id, fn) answers the dialog of template id; open() presses the
// palette's structure button and answers the window; rows(s) the tree's
// rows joined by '|'; boxes() the messages shown, with their icons.
constexpr char kTreeMoves[] =
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "sgml:Show()\n"
    "local p = Screen:Window('SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"')\n"
    "local function open() p:Click(1064) return Screen:Window('文書構造の表示') end\n"
    "local function rows(s) return table.concat(s:Items(1157), '|') end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text .. ':' .. b.type end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptDocStructure : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavostructuretree.so"), platform::S_OK);
    dtd_ = WriteText("book.dtd", kTreeDtd);
    dsf_ = WriteText("book.dsf", kTreeDsf);
  }
  void TearDown() override {
    static_cast<void>(platform::UnregisterServer(platform::ProgramFolder() + "/libmavostructuretree.so"));
    SgmlScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=structure"); }
  std::string Loaded(const std::u16string& body) {
    doc_ = WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title>" + body + u"</book>\r\n");
    return "local doc = Control.Document\n"
           "local sgml = doc.SGML\n"
           "local prepared = sgml:PreLoadEx2('" + doc_ + "', '" + dsf_ + "', '" + dtd_ + "', '', " +
           std::to_string(kGiven | kSilent) + ")\n" + kTreeMoves;
  }
  static platform::RegistryKey TreeKey() {
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kTreeKey, key), platform::ERROR_SUCCESS);
    return key;
  }
  std::string dtd_, dsf_, doc_;
};

// Remembered search strings leave both search buttons off at the first
// opening and on after the next reload; a downward search finds the next
// element of that name holding that content, and one that finds nothing
// tells 6002 (6003 upward) with the information icon; a name no element has
// tells 6001.
TEST_F(ScriptDocStructure, TheSearchesFollowTheRememberedStringsAndTellWhatTheyMiss) {
  platform::RegistryKey key = TreeKey();
  ASSERT_EQ(key.SetString("Search Tag0", "para"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Search Content0", "yz"), platform::ERROR_SUCCESS);
  const std::string out = Run(Loaded(u"<para>xy</para><note>yz</note><para>wxyz</para>") +
                              "local s = open()\n"
                              "out('first', s ~= nil, s:Enabled(11), s:Enabled(12), s:Enabled(13), rows(s))\n"
                              "out('reload', open() ~= nil, s:Enabled(11), s:Enabled(12))\n"
                              "Screen:Boxes()\n"
                              "out('down', s:Click(12), s:Selected(1157), boxes())\n"
                              "out('none below', s:Click(12), s:Selected(1157), boxes())\n"
                              "out('up', s:Click(11), s:Selected(1157), boxes())\n"
                              "on(180, function(d) d:SetText(1167, 'zz'); d:SetText(1168, ''); d:Close(1) end)\n"
                              "s:Click(10)\n"
                              "out('no such', s:Click(12), boxes())\n"
                              "s:Click(9)\n"
                              "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n"
                              "out('close', s:Click(1), Screen:Window('文書構造の表示') == nil)\n");
  EXPECT_EQ(out,
            "first\ttrue\tfalse\tfalse\tfalse\tbook|  title|  para|  note|  para\n"
            "reload\ttrue\ttrue\ttrue\n"
            "down\ttrue\t4\t\n"
            "none below\ttrue\t4\t下方向 ： 検索対象の文字要素は存在しません。:64\n"
            "up\ttrue\t4\t上方向 ： 検索対象の文字要素は存在しません。:64\n"
            "no such\ttrue\t指定した文書要素はありません:64\n"
            "help\t13047\n"
            "close\ttrue\ttrue\n");
}

// The search settings: entry 0 chosen, an older entry that begins one
// already listed left out, the box of a remembered entry taking at most 127
// characters; closed with only an element name both search buttons come on;
// the new strings become the history's newest, and the window writes them
// with the attribute switch when it goes.
TEST_F(ScriptDocStructure, TheSearchSettingsKeepAFiveEntryHistory) {
  platform::RegistryKey key = TreeKey();
  ASSERT_EQ(key.SetString("Search Tag0", "para"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Search Tag1", "par"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("Search Tag2", "note"), platform::ERROR_SUCCESS);
  const std::string out = Run(Loaded(u"<para id=p1>xy</para>") +
                              "local s = open()\n"
                              "on(180, function(d)\n"
                              "  out('history', table.concat(d:Items(1167), ','), d:Text(1167), table.concat(d:Items(1168), ','), d:Checked(1160))\n"
                              "  d:SetText(1167, string.rep('e', 140)); d:SetText(1168, string.rep('ｃ', 140))\n"
                              "  out('typed', #d:Text(1167), utf8.len(d:Text(1168)))\n"
                              "  d:SetText(1167, 'title'); d:SetText(1168, ''); d:Check(1160)\n"
                              "  d:Click(9)\n"
                              "  out('set', d:Close(1))\n"
                              "end)\n"
                              "out('before', s:Enabled(11), s:Enabled(12))\n"
                              "s:Click(10)\n"
                              "out('after', s:Enabled(11), s:Enabled(12))\n"
                              "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n"
                              "out('attributes', s:Click(1260), rows(s))\n");
  EXPECT_EQ(out,
            "before\tfalse\tfalse\n"
            "history\tpara,note\tpara\t\tfalse\n"
            // a remembered name limits its box to 127; the content box, with none, is not limited
            "typed\t127\t140\n"
            "set\ttrue\n"
            "after\ttrue\ttrue\n"
            "help\t13048\n"
            "attributes\ttrue\tbook|  title|  para id=\"p1\"\n");
  std::string tag;
  EXPECT_EQ(key.GetString("Search Tag0", tag), platform::ERROR_SUCCESS);
  EXPECT_EQ(tag, "title");
  EXPECT_EQ(key.GetString("Search Tag1", tag), platform::ERROR_SUCCESS);
  EXPECT_EQ(tag, "title");
  EXPECT_EQ(key.GetString("Search Tag2", tag), platform::ERROR_SUCCESS);
  EXPECT_EQ(tag, "par");
  std::uint32_t shown = 0;
  EXPECT_EQ(key.GetDword("Display Attributes", shown), platform::ERROR_SUCCESS);
  EXPECT_EQ(shown, 1u);
}

// A saved place opens the window there, one of zero size centres it; the
// error pane lists the tree's errors, opens 88 units lower and closes to
// the same height; a chosen error selects its node; the window hides with
// the document and comes back with it only when it was shown.
TEST_F(ScriptDocStructure, ThePlaceTheErrorPaneAndTheDocumentsActivation) {
  platform::RegistryKey key = TreeKey();
  const char* names[] = {"Dialog xpos", "Dialog ypos", "Dialog width", "Dialog height"};
  const std::uint32_t place[] = {10, 20, 500, 400};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(key.SetDword(names[i], place[i]), platform::ERROR_SUCCESS);
  const std::string script = Loaded(u"<para>x</para><zz>q</zz>") +
                             "local s = open()\n"
                             "out('place', s:Place())\n"
                             "local h0 = tonumber(string.match(s:Place(), '%d+ %d+ %d+ (%d+)'))\n"
                             "out('errors', s:Enabled(13), s:Visible(1261), #s:Items(1261) > 0, table.concat(s:Columns(1261), '|'))\n"
                             "out('open', s:Click(13), s:Visible(1261), tonumber(string.match(s:Place(), '%d+ %d+ %d+ (%d+)')) - h0)\n"
                             "local first = s:Items(1261)[1]\n"
                             "out('row', string.match(first, '^[^\\t]*'), string.match(first, '\\t(.*)$') ~= '')\n"
                             "s:Select(1261, 0)\n"
                             "out('chosen', s:Selected(1157) >= 0)\n"
                             "out('closed', s:Click(13), s:Visible(1261), tonumber(string.match(s:Place(), '%d+ %d+ %d+ (%d+)')) == h0)\n"
                             "s:Click(13)\n"
                             "out('again', tonumber(string.match(s:Place(), '%d+ %d+ %d+ (%d+)')) - h0)\n"
                             "s:Click(13)\n"
                             "sgml:Deactivate()\n"
                             "out('deactivated', Screen:Window('文書構造の表示') == nil)\n"
                             "sgml:Activate()\n"
                             "out('activated', Screen:Window('文書構造の表示') ~= nil)\n"
                             "s:Click(1); sgml:Deactivate(); sgml:Activate()\n"
                             "out('hidden stays', Screen:Window('文書構造の表示') == nil)\n";
  const std::string out = Run(script);
  const std::string pane = out.substr(out.find("open\ttrue\ttrue\t") + 15, out.find('\n', out.find("open\t")) - out.find("open\ttrue\ttrue\t") - 15);
  EXPECT_EQ(out,
            "place\t10 20 500 400\n"
            "errors\ttrue\tfalse\ttrue\t位置:120|エラー内容:600\n"
            "open\ttrue\ttrue\t" + pane + "\n"
            "row\tbook/zz\ttrue\n"
            "chosen\ttrue\n"
            "closed\ttrue\tfalse\ttrue\n"
            "again\t" + pane + "\n"
            "deactivated\ttrue\n"
            "activated\ttrue\n"
            "hidden stays\ttrue\n");
  EXPECT_GT(std::stoi(pane), 88);
  // a saved place of zero size: the window is centred, in its own size
  ASSERT_EQ(key.SetDword("Dialog width", 0), platform::ERROR_SUCCESS);
  const std::string centred = Run(Loaded(u"<para>x</para>") + "local s = open()\nout('place', s:Place())\n");
  EXPECT_EQ(centred.find("place\t10 20 "), std::string::npos) << centred;
}

// A reload that finds no more errors turns the error button off and closes
// the open pane, the window back at its height without it.
TEST_F(ScriptDocStructure, AReloadWithoutErrorsClosesTheErrorPane) {
  const std::string out = Run(Loaded(u"<para>&und;</para>") +
                              "local function height() return tonumber(string.match(s:Place(), '%d+ %d+ %d+ (%d+)')) end\n"
                              "s = open()\n"
                              "local h0 = height()\n"
                              "out('errors', s:Enabled(13), s:Click(13), s:Visible(1261), height() > h0)\n"
                              "on(140, function(d) d:SetText(1027, 'und'); d:Click(1034); d:SetText(1212, 'x'); d:Close(1) end)\n"
                              "p:Click(1126)\n"
                              "out('reloaded', open() ~= nil, s:Enabled(13), s:Visible(1261), height() == h0)\n");
  EXPECT_EQ(out,
            "errors\ttrue\ttrue\ttrue\ttrue\n"
            "reloaded\ttrue\tfalse\tfalse\ttrue\n");
}

// The modeless windows get their keys as the host's message loop offers
// them to the editor control: the structure window's Tab moves its focus,
// Alt with an underlined letter works its box or goes to the tree after its
// label, Enter presses its default "閉じる", Esc hides it; the palette's Ctrl+Tab
// turns its page; the error window's Esc hides it.
TEST_F(ScriptDocStructure, TheModelessWindowsTakeTheirKeysThroughTheHostsLoop) {
  const std::string out = Run(Loaded(u"<para>x</para><zz>q</zz>") +
                              "local s = open()\n"
                              "out('tree', s.Focus)\n"
                              "out('tab', Screen:Press(9), s.Focus)\n"
                              "Screen:HoldKey(0x10, true); Screen:Press(9); Screen:HoldKey(0x10, false)\n"
                              "out('back', s.Focus)\n"
                              "local function alt(k) Screen:HoldKey(0x12, true); Screen:Press(k); Screen:HoldKey(0x12, false) end\n"
                              "alt(0x41)\n"
                              "out('alt a', s.Focus, s:Checked(1260))\n"
                              "alt(0x56)\n"
                              "out('alt v', s.Focus)\n"
                              "out('enter', Screen:Press(0x0D), Screen:Window('文書構造の表示') == nil)\n"
                              "s = open()\n"
                              "out('escape', Screen:Press(0x1B), Screen:Window('文書構造の表示') == nil)\n"
                              "p:Key(1000, 0x24)\n"
                              "Screen:HoldKey(0x11, true); Screen:Press(9); Screen:HoldKey(0x11, false)\n"
                              "out('page', p:Selected(1006))\n"
                              "sgml:Verify()\n"
                              "local e = Screen:Window('ｴﾗｰ情報')\n"
                              "out('errors', e ~= nil, Screen:Press(0x1B), Screen:Window('ｴﾗｰ情報') == nil)\n");
  EXPECT_EQ(out,
            "tree\t1157\n"
            "tab\ttrue\t1\n"
            "back\t1157\n"
            "alt a\t1260\ttrue\n"
            "alt v\t1157\n"
            "enter\ttrue\ttrue\n"
            "escape\ttrue\ttrue\n"
            "page\t1\n"
            "errors\ttrue\ttrue\ttrue\n");
}

// The palette's help and structure buttons each become its default push
// button when clicked, so that Enter (from the host's loop or on the
// palette) presses the one clicked last, not "挿入(&I)".
TEST_F(ScriptDocStructure, ThePalettesButtonClickedLastAnswersEnter) {
  const std::string out = Run(Loaded(u"<para>x</para>") +
                              "local function at() return doc.Cursor.Row .. ':' .. doc.Cursor.Column end\n"
                              "local original = at()\n"
                              "p:Key(1000, 0x24)\n"
                              "p:Click(9)\n"
                              "out('help', #Screen:Help(), Screen:Press(0x0D), #Screen:Help())\n"
                              "local s = open()\n"
                              "Screen:Press(0x1B)\n"
                              "p:Key(1000, 0x24)\n"
                              "out('structure', Screen:Window('文書構造の表示') == nil, Screen:Press(0x0D), Screen:Window('文書構造の表示') ~= nil,\n"
                              "    #Screen:Help())\n"
                              "Screen:Press(0x1B)\n"
                              "p:Key(0, 0x0D)\n"
                              "out('key', Screen:Window('文書構造の表示') ~= nil, at() == original)\n");
  EXPECT_EQ(out,
            "help\t1\ttrue\t1\n"
            "structure\ttrue\ttrue\ttrue\t0\n"
            "key\ttrue\ttrue\n");
}

// The user cannot drag the window smaller than its buttons and tree need,
// nor, with the error pane open, smaller than the pane needs besides; the
// controls follow the window's size, above the pane when it is open; the
// palette keeps 260 x 300 pixels.
TEST_F(ScriptDocStructure, TheWindowsKeepTheirLeastSizeWhenDragged) {
  const std::string out = Run(Loaded(u"<para>x</para><zz>q</zz>") +
                              "local function size(d) return string.match(d:Place(), '^%-?%d+ %-?%d+ (%d+ %d+)$') end\n"
                              "local s = open()\n"
                              "out('least', s:Drag(10, 10), size(s))\n"
                              "out('larger', s:Drag(700, 500), size(s))\n"
                              "for _, id in ipairs({1, 9, 10, 11, 12, 1260, 13, 1157}) do out('at', id, s:Rect(id)) end\n"
                              "s:Click(13)\n"
                              "out('pane', s:Drag(10, 10), size(s))\n"
                              "s:Drag(700, 600)\n"
                              "for _, id in ipairs({13, 1157, 1261}) do out('over the pane', id, s:Rect(id)) end\n"
                              "out('palette', p:Drag(100, 100), size(p), p:Drag(400, 350), size(p))\n");
  // 160 x 176 and 160 x 264 dialog units on the system's base units (8 x 16:
  // a unit is 2 pixels either way); the controls placed from the client's
  // right and bottom edges, the pane 88 units high
  EXPECT_EQ(out,
            "least\ttrue\t320 352\n"
            "larger\ttrue\t700 500\n"
            "at\t1\t588 16 96 32\n"
            "at\t9\t588 56 96 32\n"
            "at\t10\t588 104 96 32\n"
            "at\t11\t588 144 96 32\n"
            "at\t12\t588 184 96 32\n"
            "at\t1260\t586 232 98 20\n"
            "at\t13\t588 452 96 32\n"
            "at\t1157\t16 48 556 436\n"
            "pane\ttrue\t320 528\n"
            "over the pane\t13\t588 376 96 32\n"
            "over the pane\t1157\t16 48 556 360\n"
            "over the pane\t1261\t16 424 668 160\n"
            "palette\ttrue\t260 300\ttrue\t400 350\n");
}

}  // namespace
}  // namespace mavo::host
