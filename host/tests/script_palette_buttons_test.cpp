// The palette's buttons the user works beside its lists: the DSF choice of
// the document type, the buttons' recovery after a modal dialog of the host,
// the palette of a fixed form, and the error window's grammar check of a
// document that has become valid.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/sgml_form_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-library/database/tests/catalogue_test_support.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::host {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr char16_t kButtonsDtd[] =
    u"<!ELEMENT book - - (title, (para|note)+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n"
    u"<!ELEMENT note - - (#PCDATA)>\n"
    u"<!ENTITY co \"株式会社\">\n";

constexpr int kGiven = 0x10000 | 0x20000 | 0x40000;
constexpr int kSilent = 0x8;

constexpr char kButtonMoves[] =
    "local doc = Control.Document\n"
    "local sgml = doc.SGML\n"
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text .. ':' .. b.type end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptPaletteButtons : public testing::SgmlFormScriptTest {
 protected:
  void SetUp() override {
    SgmlFormScriptTest::SetUp();
    platform::ResetMessageBoxesForTests();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
    dir_ = std::filesystem::path(Folder()) / "db";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    static_cast<void>(platform::TakeMessageBoxLog());
    static_cast<void>(platform::TakeDialogLog());
    SgmlFormScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kButtonMoves + script, "=palette buttons"); }
  // The book's DTD with two DSFs in the current database: the standard one
  // and another, each naming the title by an alias of its own.
  void Database() {
    RegistryKey key, sub;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("DefaultDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
    ASSERT_EQ(sub.SetString("Folder", dir_.string()), platform::ERROR_SUCCESS);
    WriteText("db/book.dtd", kButtonsDtd);
    WriteText("db/book.dsf", u"Name = \"本\"\r\nDTD = book SYSTEM \"book.dtd\"\r\nDTDFile = book.dtd\r\nAlias(title) = \"題名A\"\r\n");
    WriteText("db/other.dsf", u"Name = \"別\"\r\nDTD = book SYSTEM \"book.dtd\"\r\nDTDFile = book.dtd\r\nAlias(title) = \"表題B\"\r\n");
    const std::vector<std::u16string> strings = {u"OVSGMLDB", u"1",        u"0",        u"",        u"",       u"",
                                                 u"",         u"AAAAAAAA", u"1",        u"book.dtd", u"book.dtd", u"book",
                                                 u"BS",       u"本",       u"book.dsf", u"book.dtd", u"B",        u"別",
                                                 u"other.dsf", u"book.dtd"};
    const std::vector<std::uint8_t> bytes = sgml::testing::CatalogueBytes(strings);
    std::ofstream(dir_ / "OvSGMLDB", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
  }
  std::string Loaded(const std::u16string& body) {
    const std::string doc =
        WriteText("db/doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title>" + body + u"</book>\r\n");
    return "local prepared = sgml:PreLoadEx2('" + doc + "', '" + (dir_ / "book.dsf").string() + "', '" +
           (dir_ / "book.dtd").string() + "', '', " + std::to_string(kGiven | kSilent) + ")\n"
           "sgml:Show()\n"
           "local p = Screen:Window('SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"')\n"
           "local tags = p:Control(1000)\n"
           "local function shown() p:Mouse(1000, 'up', 2, 2, 214); local r = table.concat(p:Rows(1000), ',')\n"
           "  p:Mouse(1000, 'up', 2, 2, 214) return r end\n";
  }
  std::filesystem::path dir_;
};

// "DSF変更(&A)..." offers the DSFs of the document's type: the one already
// loaded is not loaded again (the caret stays), another is loaded, and the
// document is formatted by it from its start.
TEST_F(ScriptPaletteButtons, TheDsfButtonLoadsAnotherDsfOfTheDocumentType) {
  Database();
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "out('before', shown(), p:Enabled(1003))\n"
                              "doc.Cursor.Row = 1; doc.Cursor.Column = 1; sgml:NextTag(); sgml:NextTag()\n"
                              "local row, column = doc.Cursor.Row, doc.Cursor.Column\n"
                              "on(157, function(d)\n"
                              "  out('offered', table.concat(d:Items(1147), ','), d:Text(1145))\n"
                              "  d:Select(1147, '  本'); d:Close(1)\n"
                              "end)\n"
                              "p:Click(1003)\n"
                              "out('same', shown(), doc.Cursor.Row == row and doc.Cursor.Column == column)\n"
                              "on(157, function(d) d:Select(1147, '  別'); out('chosen', d:Text(1014)); d:Close(1) end)\n"
                              "p:Click(1003)\n"
                              "out('other', shown(), doc.Cursor.Row == row and doc.Cursor.Column == column)\n"
                              "on(157, function(d) d:Close(2) end)\n"
                              "p:Click(1003)\n"
                              "out('cancelled', shown())\n");
  EXPECT_EQ(out,
            "before\tbook,note,para,題名A\ttrue\n"
            "offered\tbook.dtd,  別,  本\t\n"
            "same\tbook,note,para,題名A\ttrue\n"
            "chosen\tother.dsf\n"
            "other\tbook,note,para,表題B\tfalse\n"
            "cancelled\tbook,note,para,表題B\n");
}

// Once clicked, the DSF button is the palette's default push button: Enter
// from the host's loop opens the DTD/DSF choice again instead of inserting.
TEST_F(ScriptPaletteButtons, EnterPressesTheDsfButtonOnceItWasClicked) {
  Database();
  const std::string out = Run(Loaded(u"<para>xy</para>") +
                              "local asked = 0\n"
                              "on(157, function(d) asked = asked + 1; d:Close(2) end)\n"
                              "local function at() return doc.Cursor.Row .. ':' .. doc.Cursor.Column end\n"
                              "local original = at()\n"
                              "p:RowSelect(1000, 'para'); p:Key(1000, 0x10)\n"
                              "out('before', Screen:Press(0x0D), asked, at() ~= original)\n"
                              "original = at()\n"
                              "p:Click(1003)\n"
                              "out('clicked', asked)\n"
                              "p:Key(1000, 0x24)\n"
                              "out('enter', Screen:Press(0x0D), asked, at() == original)\n");
  EXPECT_EQ(out,
            "before\ttrue\t0\ttrue\n"
            "clicked\t1\n"
            "enter\ttrue\t2\ttrue\n");
}

// While a modal dialog of the host has its window disabled, the insert,
// entity declaration and DSF buttons are off; within a second of the clock
// after it closes the palette's timer brings them back.
TEST_F(ScriptPaletteButtons, TheButtonsComeBackWithinASecondAfterAModalDialog) {
  Database();
  const std::string out = Run("UseManualClock(1000000)\n" + Loaded(u"<para>xy</para>") +
                              "p:RowSelect(1000, 'para')\n"
                              "out('enabled', p:Enabled(1009), p:Enabled(1126), p:Enabled(1003), p:Enabled(1064))\n"
                              "out('frames', Screen:EnableFrames(false) > 0)\n"
                              "p:RowSelect(1000, 'note'); p:RowSelect(1000, 'para')\n"
                              "out('modal', p:Enabled(1009), p:Enabled(1126), p:Enabled(1003), p:Enabled(1064))\n"
                              "Screen:EnableFrames(true)\n"
                              "AdvanceClock(500); Screen:Pump()\n"
                              "out('half', p:Enabled(1009), p:Enabled(1126), p:Enabled(1003))\n"
                              "AdvanceClock(500); Screen:Pump()\n"
                              "out('second', p:Enabled(1009), p:Enabled(1126), p:Enabled(1003))\n");
  EXPECT_EQ(out,
            "enabled\ttrue\ttrue\ttrue\ttrue\n"
            "frames\ttrue\n"
            "modal\tfalse\tfalse\tfalse\ttrue\n"
            "half\tfalse\tfalse\tfalse\n"
            "second\ttrue\ttrue\ttrue\n");
}

// The grammar check of a document that has become valid (its missing
// entity declared meanwhile) hides the error window and says so with 8000
// and the information icon.
TEST_F(ScriptPaletteButtons, TheGrammarCheckOfADocumentThatBecameValidSaysSo) {
  Database();
  const std::string out = Run(Loaded(u"<para>&und;</para>") +
                              "out('verify', sgml:Verify())\n"
                              "local e = Screen:Window('ｴﾗｰ情報')\n"
                              "out('errors', e ~= nil, e and #e:Rows(1164) > 0)\n"
                              "on(140, function(d) d:SetText(1027, 'und'); d:Click(1034); d:SetText(1212, 'x'); d:Close(1) end)\n"
                              "p:Click(1126)\n"
                              "Screen:Boxes()\n"
                              "out('check', e:Click(1136), Screen:Window('ｴﾗｰ情報') == nil, boxes())\n");
  EXPECT_EQ(out,
            "verify\ttrue\n"
            "errors\ttrue\ttrue\n"
            "check\ttrue\ttrue\t文法エラーは検出されませんでした.。:64\n");
}

// A fixed form's palette (mode 3) has the one page "実体参照", no DSF and
// structure buttons, and Insert only while the DTD defines an entity.
TEST_F(ScriptPaletteButtons, AFixedFormsPaletteOffersOnlyTheEntities) {
  const std::string form = Folder() + "/form.omd";
  const std::string made = Run(testing::FormDocumentScript(4, "{1, 2, 3, 20}, {1, 7, 3, 7}, {1, 12, 3, 12}, {1, 16, 3, 16}", form));
  ASSERT_EQ(made.substr(made.size() - 7), "form\t0\n");
  struct Case {
    const char16_t* dtd;
    const char* expected;
  };
  const Case cases[] = {
      {u"<!ELEMENT memo - - (a)>\n<!ELEMENT a - - (#PCDATA)>\n", "\tfalse\n"},
      {u"<!ELEMENT memo - - (a)>\n<!ELEMENT a - - (#PCDATA)>\n<!ENTITY amp \"&#38;\">\n", "amp\ttrue\n"},
  };
  for (const Case& c : cases) {
    const std::string dtd = WriteText("memo.dtd", c.dtd);
    const std::string dsf = WriteFormDsf("form.dsf", form, u"memo", dtd, u" 0:[memo]:+:101:0::: 1:[a]:+:101:0::: 2:[#+3.A]:-:0:0:::");
    const std::string doc = WriteText("doc.sgm", u"<!DOCTYPE memo SYSTEM \"memo.dtd\">\r\n<memo><a>x</a></memo>\r\n");
    const std::string out = Run("out('opened', sgml:PreLoadEx2('" + doc + "', '" + dsf + "', '', '', " + std::to_string(0x10000 | 0x20000) +
                                "), doc.SGMLMode)\n"
                                "sgml:Show()\n"
                                "local p\n"
                                "for _, t in ipairs(Screen:Windows()) do if string.find(t, 'SGMLﾊﾟﾚｯﾄ', 1, true) then p = Screen:Window(t) end end\n"
                                "out('palette', table.concat(p:Items(1006), ','), p:Visible(1003), p:Visible(1064), p:Control(1000).Mode)\n"
                                "out('entities', table.concat(p:Rows(1000), ','), p:Enabled(1009))\n"
                                "p:Click(9)\n"
                                "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n");
    EXPECT_EQ(out, std::string("opened\t2\t3\npalette\t実体参照\tfalse\tfalse\t3\nentities\t") + c.expected + "help\t13086\n")
        << platform::Utf16ToUtf8(c.dtd);
  }
}

}  // namespace
}  // namespace mavo::host
