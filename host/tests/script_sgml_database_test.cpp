// The SGML databases a macro keeps and chooses from, answered through
// Screen as a user would: MaintainDB's DTD/DSF list with its database
// settings and DTD information dialogs, EditDSF's choice, PreLoad's choice
// of DTD and DSF for a document; the settings and the catalogue "OvSGMLDB"
// read back afterwards.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/sgml_catalogue_files.h"
#include "host/tests/sgml_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/system/wall_clock.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-library/database/tests/catalogue_test_support.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::host {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr std::int64_t kNoon = 1798545600;

constexpr char16_t kBookDtd[] =
    u"<!ELEMENT book - - (title, para+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n";

using sgml::testing::CatalogueBytes;
using sgml::testing::CatalogueStamp;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The catalogue's strings after its header, joined by '|'.
std::string Records(const std::filesystem::path& p) { return testing::CatalogueRecords(p); }

std::string Value(const std::string& key, const char* name) {
  RegistryKey k;
  std::string v;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, key, k) != platform::ERROR_SUCCESS ||
      k.GetString(name, v) != platform::ERROR_SUCCESS) {
    return "<none>";
  }
  while (!v.empty() && v.back() == '\0') v.pop_back();
  return v;
}

std::string Subkeys() {
  RegistryKey k;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, sgml::kDatabaseKey, k) != platform::ERROR_SUCCESS) return "<none>";
  std::string out, name;
  for (std::uint32_t i = 0; k.EnumKey(i, name) == platform::ERROR_SUCCESS; ++i) out += (i ? "," : "") + name;
  return out;
}

// on(id, fn): fn answers the dialog of template id; boxes(): the texts of
// the message boxes shown since the last call.
constexpr char kOn[] =
    "local doc = Control.Document\n"
    "local sgml = doc.SGML\n"
    "Screen:Boxes()  -- the boxes earlier scripts left\n"
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptSgmlDatabase : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    platform::PinWallClockForTests(kNoon);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
    dir_ = std::filesystem::path(Folder()) / "db";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // what a case left shown is not the next case's
    static_cast<void>(platform::TakeMessageBoxLog());
    static_cast<void>(platform::TakeDialogLog());
    platform::UseSystemWallClock();
    SgmlScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kOn + script, "=sgml database"); }
  // A database of that name and folder, made current and default.
  void Keep(const std::string& name, const std::filesystem::path& folder, bool current = true) {
    RegistryKey key, sub;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
    if (current) {
      ASSERT_EQ(key.SetString("CurrentDB", name), platform::ERROR_SUCCESS);
      ASSERT_EQ(key.SetString("DefaultDB", name), platform::ERROR_SUCCESS);
    }
    ASSERT_EQ(key.CreateSubKey(name, sub), platform::ERROR_SUCCESS);
    ASSERT_EQ(sub.SetString("Folder", folder.string()), platform::ERROR_SUCCESS);
  }
  void Installed(const std::filesystem::path& folder) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, sgml::kSetupFolderKey, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(sgml::kSgmlEnvValue, folder.string()), platform::ERROR_SUCCESS);
  }
  std::string Quoted(const std::filesystem::path& p) const { return "'" + p.string() + "'"; }
  // The database folder's catalogue (under that name) holding the strings.
  void WriteCatalogue(const std::vector<std::u16string>& strings, const char* name = "OvSGMLDB") {
    WriteBytes(dir_ / name, CatalogueBytes(strings));
  }
  static void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path dir_;
};

// No database kept yet: the list opens on "Local" in the installed folder,
// written to the settings; OK saves its (empty) catalogue there.
TEST_F(ScriptSgmlDatabase, AFirstDatabaseLocalIsMadeInTheInstalledFolder) {
  Installed(dir_);
  const std::string out = Run(
      "on(157, function(d)\n"
      "  out('list', d.Title, table.concat(d:Items(1170), ','), d:Text(1170), table.concat(d:Items(1139), ','),\n"
      "      d:Visible(1231), d:Enabled(1169), #d:Items(1147))\n"
      "  d:Close(1)\n"
      "end)\n"
      "out('maintain', sgml:MaintainDB())\n");
  EXPECT_EQ(out,
            "list\t環境設定\tLocal\tLocal\t全て,SGMLｴﾃﾞｨﾀ,定型作成\ttrue\tfalse\t0\n"
            "maintain\ttrue\n");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "CurrentDB"), "Local");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "DefaultDB"), "Local");
  EXPECT_EQ(Value(std::string(sgml::kDatabaseKey) + "\\Local", "Folder"), dir_.string());
  EXPECT_EQ(FileBytes(dir_ / "OvSGMLDB"), CatalogueBytes({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", CatalogueStamp(kNoon)}));
  EXPECT_EQ(Value("Software\\Orvane\\SGML\\2.0\\Dialogs\\EditDB", "Selection"), "ALL");
}

// "CurrentDB" without "DefaultDB" is no kept database: "Local" again.
TEST_F(ScriptSgmlDatabase, ACurrentDatabaseWithoutADefaultFallsBackToLocal) {
  Installed(dir_);
  const std::filesystem::path other = std::filesystem::path(Folder()) / "other";
  std::filesystem::create_directories(other);
  RegistryKey key, sub;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("CurrentDB", "Other"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.CreateSubKey("Other", sub), platform::ERROR_SUCCESS);
  ASSERT_EQ(sub.SetString("Folder", other.string()), platform::ERROR_SUCCESS);
  const std::string out = Run(
      "on(157, function(d) out('list', table.concat(d:Items(1170), ','), d:Text(1170)); d:Close(1) end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out, "list\tLocal\tLocal\n");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "DefaultDB"), "Local");
}

// The settings dialog: a folder typed with trailing backslashes is kept
// without them; a row renamed to another's name is refused (3112); an
// empty name (3109) and a folder that is not there (3111) too. OK in both
// dialogs keeps the new database; Cancel in the list takes it back out.
TEST_F(ScriptSgmlDatabase, TheDatabaseSettingsAddCheckAndAreTakenBackByCancel) {
  Keep("Local", dir_);
  const std::filesystem::path second = std::filesystem::path(Folder()) / "second";
  std::filesystem::create_directories(second);
  const std::string settings =
      "on(197, function(s)\n"
      "  out('rows', table.concat(s:Items(1231), ','), s:Enabled(1137), s:Enabled(1035))\n"
      "  s:SetText(1267, 'Second'); s:SetText(1014, " + Quoted(second.string() + "\\\\\\\\") + "); s:Click(1034)\n"
      "  out('added', table.concat(s:Items(1231), ','), s:Text(1267), boxes())\n"
      "  s:Click(1034)\n"
      "  s:SetText(1267, 'Third'); s:SetText(1014, " + Quoted(second.string() + "/gone") + "); s:Click(1034)\n"
      "  s:Select(1231, 1)\n"
      "  out('row', s:Text(1267), s:Enabled(1137))\n"
      "  s:SetText(1267, 'Local'); s:Click(1137)\n"
      "  out('checks', boxes())\n"
      "  s:Close(1)\n"
      "end)\n";
  const std::string kept = Run(settings +
                               "on(157, function(d)\n"
                               "  d:Click(1231)\n"
                               "  out('databases', table.concat(d:Items(1170), ','))\n"
                               "  d:Close(1)\n"
                               "end)\n"
                               "sgml:MaintainDB()\n");
  EXPECT_EQ(kept,
            "rows\tLocal\tfalse\tfalse\n"
            "added\tLocal,Second\t\t\n"
            "row\tSecond\ttrue\n"
            "checks\t名称 を入力してください。|場所 で指定したフォルダが存在しません。|同じ 名称 または 場所 が登録されています。\n"
            "databases\tLocal,Second\n");
  EXPECT_EQ(Value(std::string(sgml::kDatabaseKey) + "\\Second", "Folder"), second.string());
  EXPECT_EQ(Subkeys(), "Local,Second");
  // The same, then Cancel in the list: the added database goes again.
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.DeleteSubKey("Second"), platform::ERROR_SUCCESS);
  Run(settings + "on(157, function(d) d:Click(1231); d:Close(2) end)\nsgml:MaintainDB()\n");
  EXPECT_EQ(Subkeys(), "Local");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "CurrentDB"), "Local");
}

// Registering files in the maintenance form: a file of another extension
// is refused (3107); a DTD whose extension is in capitals is taken and its
// information asked at once; OK writes the catalogue.
TEST_F(ScriptSgmlDatabase, RegisteredFilesReachTheCatalogueThroughTheirDialogs) {
  Keep("Local", dir_);
  WriteText("db/BOOK.DTD", kBookDtd);
  WriteText("db/notes.txt", u"x");
  const std::string out = Run(
      "on(163, function(i)\n"
      "  out('info', i.Title, i:Text(1151), i:Checked(1149), i:Checked(1150), i:Enabled(1))\n"
      "  i:SetText(1014, ' \\t ')\n"
      "  i:SetText(1015, 'book.dtd')\n"
      "  out('blank', i:Enabled(1))\n"
      "  i:SetText(1014, 'book')\n"
      "  i:Check(1150)\n"
      "  i:SetText(1015, '-//M//DTD book//JA')\n"
      "  out('typed', i:Enabled(1), i:Close(1))\n"
      "end)\n"
      "on(157, function(d)\n"
      "  Screen:Open(" + Quoted(dir_ / "notes.txt") + "); d:Click(1136)\n"
      "  out('refused', boxes(), #d:Items(1147))\n"
      "  Screen:Open(" + Quoted(dir_ / "BOOK.DTD") + "); d:Click(1136)\n"
      "  out('registered', table.concat(d:Items(1147), ','), d:Enabled(1143), d:Enabled(1142))\n"
      "  d:Close(1)\n"
      "end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out,
            "refused\t指定されたファイルは登録可能なファイル(*.dtd, *.dsf)ではありません。\n登録を中止します。\t0\n"
            "info\tDTD情報設定\tBOOK.DTD\ttrue\tfalse\tfalse\n"
            "blank\tfalse\n"
            "typed\ttrue\ttrue\n"
            "registered\tBOOK.DTD\ttrue\ttrue\n");
  EXPECT_EQ(Records(dir_ / "OvSGMLDB"), "0|-//M//DTD book//JA|BOOK.DTD|book");
}

// The DTD information dialog on an entry: kind "2" shows SYSTEM and comes
// back "1"; changing only the kind of a set document type asks 3102 (No
// writes nothing); a document type another entry has is refused with 3101.
TEST_F(ScriptSgmlDatabase, TheDtdInformationGuardsTheDocumentTypes) {
  Keep("Local", dir_);
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"a.dtd", u"a.dtd", u"a", u"2",
                  u"b.dtd", u"b.dtd", u"b"});
  const std::string out = Run(
      "local step = 0\n"
      "on(163, function(i)\n"
      "  step = step + 1\n"
      "  out('info', step, i:Text(1014), i:Text(1015), i:Checked(1149), i:Checked(1150))\n"
      "  if step == 1 then i:Check(1150); Screen:Answer(7); out('kind', i:Close(1), boxes()) end\n"
      "  if step == 2 then i:SetText(1014, 'a'); i:SetText(1015, 'a.dtd'); i:Check(1149)\n"
      "    out('same', i:Close(1), boxes()); i:Close(2) end\n"
      "  if step == 3 then i:Close(1) end\n"
      "end)\n"
      "on(157, function(d)\n"
      "  out('rows', table.concat(d:Items(1147), ','))\n"
      "  d:Select(1147, 0); d:Click(1143)\n"
      "  d:Select(1147, 1); d:Click(1143)\n"
      "  d:Select(1147, 1); d:Click(1143)\n"
      "  d:Close(1)\n"
      "end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out,
            "rows\ta.dtd,b.dtd\n"
            "info\t1\ta\ta.dtd\ttrue\tfalse\n"
            "kind\ttrue\t文書型を変更すると、登録されているDSF内に指定されている文書型と矛盾が生じることがあります。\n文書型を変更しますか？\n"
            "info\t2\tb\tb.dtd\ttrue\tfalse\n"
            "same\tfalse\tすでに同じ文書型が登録されています。\n異なる文書型を指定してください。\n"
            "info\t3\tb\tb.dtd\ttrue\tfalse\n");
  // a kept its kind (No); b was written back with kind "1" from SYSTEM
  EXPECT_EQ(Records(dir_ / "OvSGMLDB"), "1|a.dtd|a.dtd|a|1|b.dtd|b.dtd|b");
}

// Switching databases in the maintenance form asks 3108: Cancel keeps the
// database shown; No switches without saving, and the settings name it.
TEST_F(ScriptSgmlDatabase, SwitchingDatabasesAsksAndCancelKeepsThePreviousOne) {
  const std::filesystem::path other = std::filesystem::path(Folder()) / "other";
  std::filesystem::create_directories(other);
  Keep("Local", dir_);
  Keep("Other", other, false);
  const std::string out = Run(
      "on(157, function(d)\n"
      "  Screen:Answer(2); d:Select(1170, 'Other')\n"
      "  out('cancel', d:Text(1170), boxes())\n"
      "  Screen:Answer(7); d:Select(1170, 'Other')\n"
      "  out('switched', d:Text(1170), boxes())\n"
      "  d:Close(1)\n"
      "end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out,
            "cancel\tLocal\tデータベースを更新します。\nよろしいですか？\n"
            "switched\tOther\tデータベースを更新します。\nよろしいですか？\n");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "CurrentDB"), "Other");
  EXPECT_EQ(Value(sgml::kDatabaseKey, "DefaultDB"), "Other");
}

// Choosing a DSF to edit on a read-only catalogue: 3105 and OK stays off.
TEST_F(ScriptSgmlDatabase, AReadOnlyDatabaseKeepsTheDsfChoiceFromOk) {
  Keep("Local", dir_);
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA",
                                                   u"1", u"a.dtd", u"a.dtd", u"a", u"B", u"std", u"a.dsf", u"a.dtd"}, "OVSGMLDB");
  ::chmod((dir_ / "OVSGMLDB").c_str(), 0444);
  const std::string out = Run(
      "on(157, function(d)\n"
      "  out('choice', d.Title, boxes(), d:Enabled(1), table.concat(d:Items(1139), ','), d:Text(1139))\n"
      "  d:Close(2)\n"
      "end)\n"
      "out('edit', sgml:EditDSF())\n");
  ::chmod((dir_ / "OVSGMLDB").c_str(), 0644);
  EXPECT_EQ(out,
            "choice\tDTD/DSF選択\tデータベースが参照専用です。\nデータベースへの変更を伴う操作はできません。\tfalse\t"
            "SGMLｴﾃﾞｨﾀ,定型作成\tSGMLｴﾃﾞｨﾀ\n"
            "edit\tfalse\n");
}

// PreLoad of a document with a document type, "DefaultDSF" on and the
// type's standard DSF in the database: the choice closes at once and the
// preparation goes on with that DSF and its DTD; with "DefaultDSF" off the
// user chooses, and a DTD chosen alone is for tag editing too.
TEST_F(ScriptSgmlDatabase, PreLoadTakesTheStandardDsfOfTheDocumentsType) {
  Keep("Local", dir_);
  WriteText("db/book.dtd", kBookDtd);
  WriteText("db/book.dsf", u"Name = \"本\"\r\nDTD = book PUBLIC \"-//M//DTD book//JA\"\r\nDTDFile = book.dtd\r\n");
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"0", u"-//M//DTD book//JA", u"book.dtd",
               u"book", u"BS", u"本", u"book.dsf", u"book.dtd"});
  const std::string doc = WriteText(
      "doc.sgm", u"<!DOCTYPE book PUBLIC \"-//M//DTD book//JA\">\r\n<book><title>題</title><para>本文</para></book>\r\n");
  RegistryKey env;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kSystemEnvKey, env), platform::ERROR_SUCCESS);
  ASSERT_EQ(env.SetDword("DefaultDSF", 1), platform::ERROR_SUCCESS);
  const std::string at_once = Run(
      "on(157, function(d) out('shown'); d:Close(2) end)\n"
      "out('preload', sgml:PreLoad('" + doc + "'), boxes())\n"
      "local log = Screen:Dialogs()\n"
      "out('log', #log, log[1].id, log[1].result)\n");
  EXPECT_EQ(at_once, "preload\t0\t\nlog\t1\t157\t1\n");
  ASSERT_EQ(env.SetDword("DefaultDSF", 0), platform::ERROR_SUCCESS);
  const std::string chosen = Run(
      "on(157, function(d)\n"
      "  out('rows', table.concat(d:Items(1147), ','))\n"
      "  d:Select(1147, 0)\n"
      "  out('dtd', d:Text(1145), d:Text(1014))\n"
      "  d:Close(1)\n"
      "end)\n"
      "out('preload', sgml:PreLoad('" + doc + "'), boxes())\n");
  EXPECT_EQ(chosen,
            "rows\tbook.dtd,  本\n"
            "dtd\tbook.dtd\t\n"
            "preload\t0\t\n");
}

// A damaged catalogue (cut inside its header, or a text file in UTF-8 under
// its name) is told in a box; the list stays empty and OK writes nothing
// over the file.
TEST_F(ScriptSgmlDatabase, ADamagedCatalogueIsToldAndLeftAsItIs) {
  Keep("Local", dir_);
  const std::string utf8 = platform::Utf16ToUtf8(u"OVSGMLDB\n1\n0\n文書\n");
  const std::vector<std::vector<std::uint8_t>> cases = {{'O', 0, 'V', 0, 'S', 0},
                                                        std::vector<std::uint8_t>(utf8.begin(), utf8.end())};
  for (const std::vector<std::uint8_t>& bytes : cases) {
    WriteBytes(dir_ / "OvSGMLDB", bytes);
    const std::string out = Run(
        "on(157, function(d) out('list', #d:Items(1147), boxes()); d:Close(1) end)\n"
        "out('maintain', sgml:MaintainDB())\n");
    EXPECT_EQ(out, "list\t0\tデータベースのカタログ ファイル \"OvSGMLDB\" を読み込めません。\nmaintain\ttrue\n");
    EXPECT_EQ(FileBytes(dir_ / "OvSGMLDB"), bytes);
  }
}

// A DSF in UTF-8 is not registered, and the user is told.
TEST_F(ScriptSgmlDatabase, ADsfInUtf8IsToldAndNotRegistered) {
  Keep("Local", dir_);
  std::ofstream(dir_ / "utf8.dsf", std::ios::binary) << platform::Utf16ToUtf8(u"Name = \"報告書\"\r\nDTD = 報告 SYSTEM \"r.dtd\"\r\n");
  const std::string out = Run(
      "on(157, function(d)\n"
      "  Screen:Open(" + Quoted(dir_ / "utf8.dsf") + "); d:Click(1136)\n"
      "  out('refused', boxes(), #d:Items(1147))\n"
      "  d:Close(1)\n"
      "end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out, "refused\t指定されたファイルを登録できませんでした。\t0\n");
  EXPECT_EQ(Records(dir_ / "OvSGMLDB"), "");
}

// Each dialog's help button opens its topic: the list by its purpose, the
// settings and the DTD information by their own.
TEST_F(ScriptSgmlDatabase, TheHelpButtonsOpenTheirTopics) {
  Keep("Local", dir_);
  WriteText("db/a.dtd", kBookDtd);
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"a.dtd", u"a.dtd", u"a"});
  const std::string out = Run(
      "on(197, function(s) s:Click(9); s:Close(2) end)\n"
      "on(163, function(i) i:Click(9); i:Close(2) end)\n"
      "on(157, function(d) d:Click(9); d:Click(1231); d:Select(1147, 0); d:Click(1143); d:Close(2) end)\n"
      "sgml:MaintainDB()\n"
      "on(157, function(d) d:Click(9); d:Close(2) end)\n"
      "sgml:EditDSF()\n"
      "for _, h in ipairs(Screen:Help()) do out('help', h.command, h.data) end\n");
  EXPECT_EQ(out, "help\t1\t13038\nhelp\t1\t13042\nhelp\t1\t13039\nhelp\t1\t13041\n");
}

// A double click on a row: in the choice it accepts the DSF at once, and
// PreLoad goes on with it; in the maintenance form, on a DTD row, it opens
// the DTD information.
TEST_F(ScriptSgmlDatabase, ADoubleClickAcceptsOrOpensTheDtdInformation) {
  Keep("Local", dir_);
  WriteText("db/book.dtd", kBookDtd);
  WriteText("db/book.dsf", u"Name = \"本\"\r\nDTD = book PUBLIC \"-//M//DTD book//JA\"\r\nDTDFile = book.dtd\r\n");
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"0", u"-//M//DTD book//JA", u"book.dtd",
                      u"book", u"B", u"本", u"book.dsf", u"book.dtd"});
  const std::string doc = WriteText("doc.sgm", u"<book><title>題</title><para>本文</para></book>\r\n");
  const std::string out = Run(
      "on(157, function(d) d:DblClick(1147, 5, 20); out('open', d.Open, d:Text(1014)) end)\n"
      "out('preload', sgml:PreLoad('" + doc + "'))\n"
      "on(163, function(i) out('info', i:Text(1151), i:Text(1014)); i:Close(2) end)\n"
      "on(157, function(d) d:DblClick(1147, 5, 4); d:Close(2) end)\n"
      "sgml:MaintainDB()\n");
  EXPECT_EQ(out,
            "open\tfalse\tbook.dsf\n"
            "preload\t0\n"
            "info\tbook.dtd\tbook\n");
}

// A tag-edit DSF chosen for editing opens the DSF editor; a fixed-form one
// goes to the fixed-form tool, which refuses a DSF that is no compound file
// before its dialog opens: EditDSF answers 0. Without the DTD/DSF list
// control the dialog itself cannot be made.
TEST_F(ScriptSgmlDatabase, EachKindOfDsfGoesToItsEditorAndWithoutTheListNothingOpens) {
  Keep("Local", dir_);
  WriteText("db/a.dsf", u"Name = \"std\"\r\n");
  WriteText("db/a.dtd", kBookDtd);
  WriteText("db/form.dsf", u"fixed form\r\n");
  WriteCatalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"a.dtd", u"a.dtd", u"a", u"B",
                  u"std", u"a.dsf", u"a.dtd", u"C", u"form", u"form.dsf", u"a.dtd"});
  const std::string edit = Run(
      "on(157, function(d)\n"
      "  out('rows', table.concat(d:Items(1147), ','))\n"
      "  d:Select(1147, 1)\n"
      "  out('dsf', d:Text(1014), d:Enabled(1))\n"
      "  d:Close(1)\n"
      "end)\n"
      "on(153, function(e) out('editor', e:Text(1002), e:Text(1015)); e:Close(2) end)\n"
      "out('edit', sgml:EditDSF())\n"
      "on(157, function(d)\n"
      "  d:Select(1139, '定型作成')\n"
      "  out('forms', table.concat(d:Items(1147), ','))\n"
      "  d:Select(1147, 1)\n"
      "  d:Close(1)\n"
      "end)\n"
      "Screen:Dialogs()\n"
      "on(148, function(f) out('tool', f:Text(1014)); f:Close(2) end)\n"
      "local ok, why = pcall(function() return sgml:EditDSF() end)\n"
      "out('form', ok, why, #Screen:Dialogs())\n");
  EXPECT_EQ(edit,
            "rows\ta.dtd,  std\ndsf\ta.dsf\ttrue\neditor\ta.dsf\tstd\nedit\ttrue\n"
            "forms\ta.dtd,  form\nform\ttrue\tfalse\t1\n");
  ASSERT_EQ(platform::UnregisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
  const std::string maintain = Run(
      "local ok, why = pcall(function() return sgml:MaintainDB() end)\n"
      "out('maintain', ok, tostring(why):find('80004005') ~= nil, #Screen:Dialogs())\n");
  EXPECT_EQ(maintain, "maintain\tfalse\ttrue\t0\n");
}

}  // namespace
}  // namespace mavo::host
