// The palette's tag list as the user works it: its rows drawn with their
// pictures and in the order of their names or search strings, the keys that
// move through them, the menus of its element and entity lists with the
// attribute setting, element and entity dialogs they open, and the splitter
// between the element and attribute lists; the tag inserted with the values
// set and the saved document read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

constexpr char16_t kPanesDtd[] =
    u"<!ELEMENT book - - (title, (para|note|sect|br)+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n"
    u"<!ELEMENT note - - (#PCDATA)>\n"
    u"<!ELEMENT sect - - (#PCDATA)>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST note role CDATA #REQUIRED ver CDATA #FIXED \"2\" lang CDATA \"ja\" kind (a|b) a>\n"
    u"<!ATTLIST sect n NUMBER #IMPLIED ns NUMBERS #IMPLIED nt NUTOKEN #IMPLIED>\n"
    u"<!NOTATION gif PUBLIC \"-//X//NOTATION GIF//EN\">\n"
    u"<!ENTITY co \"株式会社\">\n"
    u"<!ENTITY sd SDATA \"[sd]\">\n"
    u"<!ENTITY st STARTTAG \"para\">\n"
    u"<!ENTITY file SYSTEM \"data.xyz\">\n"
    u"<!ENTITY gone SYSTEM \"nothere.txt\">\n"
    u"<!ENTITY pic PUBLIC \"-//X//TEXT PIC//EN\" \"pic.gif\" NDATA gif>\n"
    u"<!ENTITY emp SYSTEM \"\">\n"
    u"<!ENTITY prog SYSTEM \"run.sh\">\n"
    u"<!ENTITY url SYSTEM \"http://example.com/x.txt\">\n";

constexpr char16_t kPanesDsf[] =
    u"Name = \"本\"\r\n"
    u"DTD = book\r\n"
    u"DTDFile = book.dtd\r\n"
    u"Alias(title) = \"題名\"\r\n"
    u"Search(title) = \"AAA\"\r\n"
    u"Note(title) = \"表題です\"\r\n"
    u"Alias(note) = \"注記\"\r\n";

constexpr int kGiven = 0x10000 | 0x20000 | 0x40000;
constexpr int kDsfGiven = 0x20000;
constexpr int kSilent = 0x8;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// on(id, fn): fn answers the dialog of template id; palette(): the palette
// and its tag list; row(name): the element list's row of that text;
// menu(list, row, choice): the row's menu opened with choice queued, its
// entries back as "text:grayed" joined by '|'; boxes(): the messages shown.
constexpr char kPaneMoves[] =
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "sgml:Show()\n"
    "local title = 'SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"'\n"
    "local p = Screen:Window(title)\n"
    "local tags = p and p:Control(1000)\n"
    "local function row(text)\n"
    "  for i, r in ipairs(p:Rows(1000)) do if r == text then return i - 1 end end\n"
    "  return -1\n"
    "end\n"
    "local function menu(list, at, choice)\n"
    "  Screen:Menus()\n"
    "  Screen:Menu(choice)\n"
    "  p:RowMouse(1000, list, at, 'rup')\n"
    "  local t = {}\n"
    "  for _, m in ipairs(Screen:Menus()) do\n"
    "    for _, e in ipairs(m.items) do t[#t + 1] = (e.separator and '-' or e.text) .. (e.grayed and ':grey' or '') end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function rect(text)\n"
    "  local t = {} for n in string.gmatch(text, '-?%d+') do t[#t + 1] = tonumber(n) end\n"
    "  return t\n"
    "end\n"
    "local function inked(list, at, colour)\n"
    "  local r = rect(p:RowRect(1000, list, at))\n"
    "  local n = 0\n"
    "  for x = r[1] + 23, r[1] + 70 do for y = r[2], r[4] - 1 do\n"
    "    local c = p:Pixel(1000, x, y, list)\n"
    "    local r, g, b = c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF\n"
    "    if colour == 'red' and r > 0xA0 and g < 0x60 and b < 0x60 then n = n + 1 end\n"
    "    if colour == 'black' and r < 0x60 and g < 0x60 and b < 0x60 then n = n + 1 end\n"
    "  end end\n"
    "  return n\n"
    "end\n"
    "local function to(name, kind)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  repeat\n"
    "    if sgml:GetTagName() == name and sgml:GetTagType() == kind then return true end\n"
    "  until not sgml:NextTag()\n"
    "  return false\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text .. ':' .. b.type end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptTagListPanes : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
    dtd_ = WriteText("book.dtd", kPanesDtd);
    dsf_ = WriteText("book.dsf", kPanesDsf);
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=tag list panes"); }
  std::string Loaded(const std::u16string& body, bool withDsf = true, const std::u16string& subset = u"") {
    doc_ = WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\"" + subset + u">\r\n<book><title>題</title>" + body +
                                    u"</book>\r\n");
    return "local doc = Control.Document\n"
           "local sgml = doc.SGML\n"
           "local prepared = sgml:PreLoadEx2('" + doc_ + "', '" + (withDsf ? dsf_ : std::string()) + "', '" + dtd_ + "', '', " +
           std::to_string((withDsf ? kGiven : kGiven & ~kDsfGiven) | kSilent) + ")\n" + kPaneMoves;
  }
  std::string dtd_, dsf_, doc_;
};

// The element list's menu opens the attribute setting: a #REQUIRED row is
// checked and locked with its value controls enabled, a #FIXED one keeps
// them disabled and shows its value, a value with a double quote is written
// between apostrophes, checking a row with a default adds it with that
// value; confirmed, the values make the element insertable and come into
// the inserted start tag; confirmed again without a change they stay.
TEST_F(ScriptTagListPanes, TheAttributeSettingPresetsTheValuesOfTheInsertedTag) {
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "local at = row('note')\n"
                              "p:RowSelect(1000, at)\n"
                              "out('before', tags:GetName(), tags:IsInsertable(-1), p:Enabled(1009))\n"
                              "on(202, function(d)\n"
                              "  out('rows', table.concat(d:Items(209), ','), d:Text(201), d:Checked(209, 'role'), d:Data(209, 'role'),\n"
                              "      d:Data(209, 'lang'), d:Text(218))\n"
                              "  d:Select(209, 'role')\n"
                              "  out('required', d:Enabled(204), d:Visible(203), d:Text(217), d:Text(210))\n"
                              "  d:SetText(204, 'r\"1')\n"
                              "  out('quoted', d:Text(218))\n"
                              "  d:Select(209, 'ver')\n"
                              "  out('fixed', d:Enabled(204), d:Text(204), d:Text(210))\n"
                              "  d:Check(209, 'ver')\n"
                              "  out('fixed checked', d:Enabled(204), d:Text(204))\n"
                              "  d:Check(209, 'ver')\n"
                              "  d:Check(209, 'lang')\n"
                              "  out('default', d:Text(218))\n"
                              "  d:Select(209, 'kind')\n"
                              "  out('group', d:Visible(203), d:Visible(204), table.concat(d:Items(203), ','), d:Text(203), d:Enabled(203))\n"
                              "  out('ok', d:Close(1))\n"
                              "end)\n"
                              "out('menu', menu(1, at, 32771))\n"
                              "out('after', tags:IsInsertable(-1), tags:GetInsertAttribute('note'), tags:GetInsertText('note'), p:Enabled(1009))\n"
                              "on(202, function(d)\n"
                              "  out('again', d:Checked(209, 'role'), d:Checked(209, 'lang'), d:Checked(209, 'ver'), d:Text(218))\n"
                              "  d:Close(1)\n"
                              "end)\n"
                              "menu(1, at, 32771)\n"
                              "out('kept', tags:GetInsertAttribute('note'))\n"
                              "out('insert', p:Click(1009), sgml:Save())\n");
  EXPECT_EQ(out,
            "before\tnote\tfalse\tfalse\n"
            "rows\tkind,lang,role,ver\tnote\ttrue\t560\t512\t<note>\n"
            "required\ttrue\tfalse\tCDATA\t#REQUIRED\n"
            "quoted\t<note role='r\"1'>\n"
            "fixed\tfalse\t2\t#FIXED\n"
            "fixed checked\tfalse\t2\n"
            "default\t<note role='r\"1' lang=\"ja\">\n"
            "group\ttrue\tfalse\ta,b\ta\tfalse\n"
            "ok\ttrue\n"
            "menu\tｺﾋﾟｰ(&C)|-|属性の設定(&S)...|要素情報(&P)...\n"
            "after\ttrue\trole='r\"1' lang=\"ja\"\t<note role='r\"1' lang=\"ja\"></note>\ttrue\n"
            "again\ttrue\ttrue\tfalse\t<note role='r\"1' lang=\"ja\">\n"
            "kept\trole='r\"1' lang=\"ja\"\n"
            "insert\ttrue\t0\n");
  EXPECT_NE(FileBytes(doc_).find("<note role='r\"1' lang=\"ja\">"), std::string::npos) << FileBytes(doc_);
}

// Tab moves through the attribute setting from anywhere, also from the
// attribute list that keeps the other keys; Shift+Tab goes back.
TEST_F(ScriptTagListPanes, TabMovesThroughTheAttributeSettingFromItsList) {
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "p:RowSelect(1000, row('note'))\n"
                              "on(202, function(d)\n"
                              "  d:Select(209, 'role')\n"
                              "  d:Key(209, 9); out('tab', d.Focus)\n"
                              "  Screen:HoldKey(0x10, true)\n"
                              "  d:Key(204, 9); out('back', d.Focus)\n"
                              "  d:Key(209, 9); out('wrapped', d.Focus)\n"
                              "  Screen:HoldKey(0x10, false)\n"
                              "  d:Key(209, 0x28); out('down', d.Focus, d:Items(209)[d:Selected(209) + 1])\n"
                              "  d:Close(2)\n"
                              "end)\n"
                              "menu(1, row('note'), 32771)\n");
  EXPECT_EQ(out,
            "tab\t204\n"
            "back\t209\n"
            "wrapped\t9\n"
            "down\t209\tver\n");
}

// The number kinds checked on OK: NUMBER takes an empty value, NUMBERS and
// NUTOKEN refuse it with 103 and the dialog stays open on the value; a
// refused value never reaches the element's values.
TEST_F(ScriptTagListPanes, NumberValuesAreCheckedByTheirDeclaredKind) {
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "local at = row('sect')\n"
                              "p:RowSelect(1000, at)\n"
                              "local cases = {{'n', '', true}, {'n', '12', true}, {'n', '1a', false}, {'ns', '', false},\n"
                              "  {'ns', '1 2', true}, {'ns', 'a1', false}, {'nt', '', false}, {'nt', '9x', true}}\n"
                              "for _, c in ipairs(cases) do\n"
                              "  on(202, function(d)\n"
                              "    for _, name in ipairs({'n', 'ns', 'nt'}) do if d:Checked(209, name) then d:Check(209, name) end end\n"
                              "    d:Select(209, c[1]); d:Check(209, c[1])\n"
                              "    if c[2] ~= '' then d:SetText(204, c[2]) end\n"
                              "    local closed = d:Close(1)\n"
                              "    out(c[1], c[2], closed, closed or (d.Focus == 204 and d:Text(204) == c[2]), boxes())\n"
                              "    if not closed then d:Close(2) end\n"
                              "  end)\n"
                              "  menu(1, at, 32771)\n"
                              "end\n"
                              "out('kept', tags:GetInsertAttribute('sect'))\n");
  EXPECT_EQ(out,
            "n\t\ttrue\ttrue\t\n"
            "n\t12\ttrue\ttrue\t\n"
            "n\t1a\tfalse\ttrue\t属性値に誤りがあります。:48\n"
            "ns\t\tfalse\ttrue\t属性値に誤りがあります。:48\n"
            "ns\t1 2\ttrue\ttrue\t\n"
            "ns\ta1\tfalse\ttrue\t属性値に誤りがあります。:48\n"
            "nt\t\tfalse\ttrue\t属性値に誤りがあります。:48\n"
            "nt\t9x\ttrue\ttrue\t\n"
            "kept\tnt=\"9x\"\n");
}


// With name display 2 an element with an alias shows the alias but sorts
// and is found by its search string, one without a search string by its
// name; the menu of an element without attributes greys the attribute
// setting; a #REQUIRED attribute without a value is drawn in red, in the
// normal colour once the dialog gave it one.
TEST_F(ScriptTagListPanes, AliasesShowWhileSearchStringsOrderAndFind) {
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "out('names', table.concat(p:Rows(1000), ','), p:RowData(1000, row('book')) & 0xFF)\n"
                              "p:Mouse(1000, 'up', 2, 2, 214)\n"
                              "out('aliases', tags.ShowMode, table.concat(p:Rows(1000), ','), p:RowData(1000, row('題名')) & 0xF0,\n"
                              "    p:RowData(1000, row('book')) & 0xF0, p:RowData(1000, row('br')) & 0xF)\n"
                              "p:Chars(1000, 'a')\n"
                              "out('typed', tags:GetKeyStroke(), tags:GetName(), tags.CurSel)\n"
                              "tags:ClearKeyStroke(); p:Chars(1000, 'n')\n"
                              "out('by name', tags:GetKeyStroke(), tags:GetName(), tags.CurSel)\n"
                              "Screen:Dialogs()\n"
                              "out('no attributes', menu(1, row('book'), 32771), #Screen:Dialogs())\n"
                              "out('image', p:Image(1000, '" + Folder() + "/elements.png', 1))\n"
                              // the attribute list comes into sight with the splitter
                              "local bar = rect(p:Rect(1000, 223))\n"
                              "p:Mouse(1000, 'down', 2, 4, 223); p:Mouse(1000, 'move', 60 - bar[1], 4, 223); p:Mouse(1000, 'up', 60 - bar[1], 4, 223)\n"
                              "p:RowSelect(1000, row('注記'))\n"
                              "local role = 2\n"
                              "out('required', inked(2, role, 'red') > 0, inked(2, role, 'black') == 0, inked(2, 1, 'red') == 0, inked(2, 1, 'black') == 0)\n"
                              "on(202, function(d) d:Select(209, 'role'); d:SetText(204, 'r1'); d:Close(1) end)\n"
                              "menu(1, row('注記'), 32771)\n"
                              "out('given', inked(2, role, 'red') == 0, inked(2, role, 'black') > 0)\n"
                              // a double click on an attribute row opens the setting on that row
                              "on(202, function(d) out('row', d:Selected(209), d:Text(217), d:Text(210)); d:Close(2) end)\n"
                              "p:RowMouse(1000, 2, 3, 'dbl')\n"
                              "out('image', p:Image(1000, '" + Folder() + "/attributes.png', 2))\n");
  EXPECT_EQ(out,
            "names\tbook,br,note,para,sect,title\t18\n"
            "aliases\t2\t題名,book,br,注記,para,sect\t64\t16\t1\n"
            "typed\tA\ttitle\t0\n"
            "by name\tN\tnote\t3\n"
            "no attributes\tｺﾋﾟｰ(&C)|-|属性の設定(&S)...:grey|要素情報(&P)...\t0\n"
            "image\ttrue\n"
            "required\ttrue\ttrue\ttrue\ttrue\n"
            "given\ttrue\ttrue\n"
            "row\t3\tCDATA\t#FIXED\n"
            "image\ttrue\n");
  EXPECT_GT(std::filesystem::file_size(std::filesystem::path(Folder()) / "attributes.png"), 100u);
}

// Page Down in a list of 100 rows selects the row a page below (at most the
// last) and makes it the top row, Page Up a page above; Up on row 0 only
// empties the key strokes.
TEST_F(ScriptTagListPanes, PageKeysMoveByTheRowsShown) {
  std::u16string dtd = u"<!ELEMENT big - - (";
  for (int i = 0; i < 99; ++i) dtd += (i ? u"|e" : u"e") + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10);
  dtd += u")*>\n";
  for (int i = 0; i < 99; ++i) dtd += u"<!ELEMENT e" + std::u16string(1, u'0' + i / 10) + std::u16string(1, u'0' + i % 10) + u" - O EMPTY>\n";
  dtd_ = WriteText("book.dtd", dtd);
  doc_ = WriteText("doc.sgm", u"<!DOCTYPE big SYSTEM \"book.dtd\">\r\n<big><e01></big>\r\n");
  const std::string script =
      "local doc = Control.Document\nlocal sgml = doc.SGML\n"
      "local prepared = sgml:PreLoadEx2('" + doc_ + "', '', '" + dtd_ + "', '', " + std::to_string((kGiven & ~kDsfGiven) | kSilent) + ")\n" +
      std::string(kPaneMoves) + std::string(
      "p = Screen:Window('SGMLﾊﾟﾚｯﾄ - big SYSTEM \"book.dtd\"')\ntags = p:Control(1000)\n"
      "local r = rect(p:RowRect(1000, 1, 0))\n"
      "local page = math.floor(rect(p:Rect(1000, 1))[4] / (r[4] - r[2]))\n"
      "out('rows', #p:Rows(1000), page >= 4)\n"
      "p:RowSelect(1000, 95); p:Key(1000, 0x22)\n"
      "out('page down', tags.CurSel, p:ListTop(1000, 1), tags:GetName())\n"
      "p:Key(1000, 0x21)\n"
      "out('page up', tags.CurSel == 99 - page, p:ListTop(1000, 1) == 99 - page)\n"
      "p:Key(1000, 0x24)\n"
      "out('home', tags.CurSel)\n"
      "p:Chars(1000, 'e9')\n"
      "out('typed', tags:GetKeyStroke(), tags:GetName())\n"
      "p:RowSelect(1000, 0)\n"
      "p:Key(1000, 0x26)\n"
      "out('up on 0', tags.CurSel, tags:GetKeyStroke() == '')\n"
      "p:Key(1000, 0x23)\n"
      "out('end', tags.CurSel)\n");
  EXPECT_EQ(Run(script),
            "rows\t100\ttrue\n"
            "page down\t99\t99\te98\n"
            "page up\ttrue\ttrue\n"
            "home\t0\n"
            "typed\tE9\te90\n"
            "up on 0\t0\ttrue\n"
            "end\t99\n");
}

// The splitter: dragged to the far left the element list is 0 wide, to the
// far right the attribute list is, the bar still whole in sight; released
// outside the bar the drag ends and the pointer is what it was.
TEST_F(ScriptTagListPanes, TheSplitterMovesTheBoundaryWithinThePanes) {
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "local panes = rect(p:Rect(1000, 222))\n"
                              "local pointer = Screen:Pointer()\n"
                              "p:Mouse(1000, 'down', 2, 4, 223)\n"
                              "out('dragging', pointer ~= 30980, Screen:Pointer())\n"
                              "p:Mouse(1000, 'move', -1000, 4, 223)\n"
                              "local e, b, a = rect(p:Rect(1000, 1)), rect(p:Rect(1000, 223)), rect(p:Rect(1000, 2))\n"
                              "out('left', e[3], b[1], b[3], a[1], a[3] == panes[3] - 6)\n"
                              "p:Mouse(1000, 'move', 5000, 4, 223)\n"
                              "e, b, a = rect(p:Rect(1000, 1)), rect(p:Rect(1000, 223)), rect(p:Rect(1000, 2))\n"
                              "out('right', e[3] == panes[3] - 6, b[1] == panes[3] - 6, b[3], a[3])\n"
                              "p:Mouse(1000, 'up', 5000, 4, 223)\n"
                              "local after = Screen:Pointer()\n"
                              // over the bar with no button held the pointer shows the bar's shape again
                              "p:Mouse(1000, 'move', -1000, 4, 223)\n"
                              "out('released', rect(p:Rect(1000, 223))[1] == panes[3] - 6, after == pointer, Screen:Pointer())\n"
                              "p:Mouse(1000, 'down', 2, 4, 223); p:Mouse(1000, 'move', 40 - (panes[3] - 6), 4, 223)\n"
                              "out('between', rect(p:Rect(1000, 1))[3], rect(p:Rect(1000, 223))[1], rect(p:Rect(1000, 2))[1])\n"
                              "p:Mouse(1000, 'up', 0, 0, 223)\n"
                              // the bar: button face, white at its top and left edges, black at the others
                              "local h = rect(p:Rect(1000, 223))[4]\n"
                              "out('bar', string.format('%06X %06X %06X %06X %06X', p:Pixel(1000, 2, 10, 223), p:Pixel(1000, 0, 10, 223),\n"
                              "    p:Pixel(1000, 3, 0, 223), p:Pixel(1000, 5, 10, 223), p:Pixel(1000, 3, h - 1, 223)))\n");
  EXPECT_EQ(out,
            "dragging\ttrue\t30980\n"
            "left\t0\t0\t6\t6\ttrue\n"
            "right\ttrue\ttrue\t6\t0\n"
            "released\ttrue\ttrue\t30980\n"
            "between\t40\t40\t46\n"
            "bar\tC0C0C0 FFFFFF FFFFFF 000000 000000\n");
}

// The element information: the name, the DSF's alias, search string and
// note, the DTD's content model; without a DSF the DSF's fields are empty
// and the model is still shown.
TEST_F(ScriptTagListPanes, TheElementInformationShowsWhatTheDtdAndDsfSay) {
  const std::string script =
      "on(211, function(d) out('info', d:Text(201), d:Text(227), d:Text(228), d:Text(204), d:Text(218)); d:Click(9); d:Close(1) end)\n"
      "menu(1, row('title'), 32769)\n"
      "menu(1, row('note'), 32769)\n"
      "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n";
  EXPECT_EQ(Run(Loaded(u"<para>xy</para>") + script),
            "info\ttitle\t題名\tAAA\t(#PCDATA)\t表題です\n"
            "info\tnote\t注記\t\t(#PCDATA)\t\n"
            "help\t13043\n"
            "help\t13043\n");
  EXPECT_EQ(Run(Loaded(u"<para>xy</para>", false) + script),
            "info\ttitle\t\t\t(#PCDATA)\t\n"
            "info\tnote\t\t\t(#PCDATA)\t\n"
            "help\t13043\n"
            "help\t13043\n");
}

// The tag attribute dialog's "要素情報(&I)..." shows the element's
// information: an element the DTD declares with the DSF's texts and its
// content model, one it does not declare with its name and an empty model.
TEST_F(ScriptTagListPanes, TheTagAttributeDialogShowsTheElementsInformation) {
  const std::string out = Run(Loaded(u"<para>xy</para><zz>q</zz>") +
                              "on(138, function(e)\n"
                              "  out('info', e:Text(1018), e:Text(1152), e:Text(1135), e:Text(1255), e:Text(1005)); e:Click(9); e:Close(1)\n"
                              "end)\n"
                              "on(136, function(d) out('button', d:Enabled(1009), d:Click(1009)); d:Close(2) end)\n"
                              "for _, name in ipairs({'title', 'zz'}) do out(name, to(name, 1)); sgml:ReplaceTag() end\n"
                              "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n");
  EXPECT_EQ(out,
            "title\ttrue\n"
            "info\ttitle\t題名\tAAA\t(#PCDATA)\t表題です\n"
            "button\ttrue\ttrue\n"
            "zz\ttrue\n"
            "info\tzz\t\t\t\t\n"
            "button\ttrue\ttrue\n"
            "help\t13043\n"
            "help\t13043\n");
}

// The entity list's menu: an internal entity shows its kind in dialog 214;
// a SYSTEM one (form 0x0200) dialog 218, whose reference button opens the
// file beside the DTD, tells a missing one with 8003, refuses a program or
// an address with 8005 and does nothing for an empty identifier; a PUBLIC NDATA entity the document declared shows
// PUBLIC, NDATA and its notation.
TEST_F(ScriptTagListPanes, TheEntityMenuOpensTheDialogOfTheEntitysKind) {
  { std::ofstream(std::filesystem::path(Folder()) / "data.xyz") << "x"; }
  { std::ofstream(std::filesystem::path(Folder()) / "run.sh") << "#!/bin/sh\n"; }
  std::filesystem::permissions(std::filesystem::path(Folder()) / "run.sh", std::filesystem::perms::owner_all);
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              // an entity the document declares: PUBLIC, NDATA with its notation
                              "on(140, function(d)\n"
                              "  d:SetText(1027, 'pp'); d:Click(1034); d:Select(1129, 8); d:Check(1047)\n"
                              "  d:SetText(1057, '-//X//TEXT PP//EN'); d:Select(1196, 'NDATA'); d:SetText(1054, 'gif')\n"
                              "  out('declared', d:Text(1032), d:Close(1))\n"
                              "end)\n"
                              "p:Click(1126)\n"
                              "p:Select(1006, 1)\n"
                              "out('entities', table.concat(p:Rows(1000), ','), p:RowData(1000, row('sd')), p:RowData(1000, row('file')))\n"
                              "on(214, function(d) out('internal', d:Text(204), d:Text(233), d:Text(231)); d:Close(1) end)\n"
                              "out('menu', menu(3, row('sd'), 32769))\n"
                              "out('start tag', p:RowData(1000, row('st')) & 0x0FFF)\n"
                              "menu(3, row('st'), 32769)\n"
                              "on(218, function(d)\n"
                              "  out('external', d:Text(204), d:Text(233), d:Text(237), d:Text(239), d:Text(240), d:Text(241))\n"
                              "  d:Click(220); d:Close(1)\n"
                              "end)\n"
                              "Screen:Shell(); Screen:Boxes()\n"
                              "for _, name in ipairs({'file', 'gone', 'pic', 'pp', 'emp', 'prog', 'url'}) do\n"
                              "  if name == 'file' then Screen:Shell(42) end\n"
                              "  menu(3, row(name), 32769)\n"
                              "  local s = {} for _, r in ipairs(Screen:Shell()) do s[#s + 1] = r.file end\n"
                              "  out(name, table.concat(s, ','), boxes())\n"
                              "end\n");
  const std::string data = std::filesystem::canonical(std::filesystem::path(Folder()) / "data.xyz").string();
  EXPECT_EQ(out,
            "declared\t<!ENTITY pp PUBLIC \"-//X//TEXT PP//EN\" NDATA gif>\ttrue\n"
            "entities\tco,emp,file,gone,pic,pp,prog,sd,st,url\t8451\t8705\n"
            "internal\tsd\tSDATA\t[sd]\n"
            "menu\tｺﾋﾟｰ(&C)|-|実体文(&P)...\n"
            "start tag\t261\n"
            "internal\tst\tSTARTTAG\tpara\n"
            "external\tfile\t（外部実体指定）\tSYSTEM\tdata.xyz\t（なし）\t\n"
            "file\t" + data + "\t\n"
            "external\tgone\t（外部実体指定）\tSYSTEM\tnothere.txt\t（なし）\t\n"
            "gone\t\t指定されたファイルが見つかりません。:48\n"
            // the DTD's own public entity: its public identifier; the parser gives no notation for it
            "external\tpic\t（外部実体指定）\tPUBLIC\t-//X//TEXT PIC//EN\tNDATA\t\n"
            "pic\t\t指定されたファイルが見つかりません。:48\n"
            "external\tpp\t（外部実体指定）\tPUBLIC\t-//X//TEXT PP//EN\tNDATA\tgif\n"
            "pp\t\t指定されたファイルが見つかりません。:48\n"
            "external\temp\t（外部実体指定）\tSYSTEM\t\t（なし）\t\n"
            "emp\t\t\n"
            // a program or an address is never opened from a document
            "external\tprog\t（外部実体指定）\tSYSTEM\trun.sh\t（なし）\t\n"
            "prog\t\t実行できませんでした。:48\n"
            "external\turl\t（外部実体指定）\tSYSTEM\thttp://example.com/x.txt\t（なし）\t\n"
            "url\t\t実行できませんでした。:48\n");
}

}  // namespace
}  // namespace mavo::host
