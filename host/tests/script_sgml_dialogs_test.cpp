// The SGML dialogs a macro opens on a loaded document, answered through
// Screen as a user would: the tag attribute dialog of ReplaceTag, the entity
// declaration editor, the entity text dialogs of ReferToEntity and the
// system settings of SetEnv; the saved document read back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/settings/registry_key.h"
#include "platform/window/window_metrics.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::host {
namespace {

constexpr char16_t kDialogDtd[] =
    u"<!ELEMENT book - - (title, (para|note)+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n"
    u"<!ELEMENT note - - (#PCDATA)>\n"
    u"<!ATTLIST para id ID #IMPLIED type CDATA #IMPLIED compact CDATA #IMPLIED>\n"
    u"<!ATTLIST note role CDATA #REQUIRED ver CDATA #FIXED \"2\" lang CDATA \"ja\" kind (a|b) a>\n"
    u"<!ENTITY co \"株式会社\">\n"
    u"<!ENTITY sd SDATA \"[sd]\">\n"
    u"<!ENTITY pub PUBLIC \"-//X//TEXT Y//EN\">\n"
    u"<!ENTITY file SYSTEM \"data.xyz\">\n"
    u"<!ENTITY gone SYSTEM \"nothere.txt\">\n"
    u"<!ENTITY prog SYSTEM \"run.sh\">\n"
    u"<!ENTITY url SYSTEM \"http://example.com/x.txt\">\n";

constexpr char16_t kDialogDsf[] =
    u"Name = \"本\"\r\n"
    u"DTD = book\r\n"
    u"DTDFile = book.dtd\r\n"
    u"Alias(title) = \"題名\"\r\n";

constexpr int kGiven = 0x10000 | 0x20000 | 0x40000;
constexpr int kSilent = 0x8;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// to(name, kind): the caret on the tag; toEntity(name): on the reference;
// on(id, fn): fn answers the dialog of template id (as the script's global
// function the screen calls by name).
constexpr char kMoves[] =
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "local function to(name, kind)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  repeat\n"
    "    if sgml:GetTagName() == name and sgml:GetTagType() == kind then return true end\n"
    "  until not sgml:NextTag()\n"
    "  return false\n"
    "end\n"
    "local function toEntity(name)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  for i = 1, 200 do\n"
    "    if sgml:GetEntity() == name then return true end\n"
    "    doc.Cursor:Right(1)\n"
    "  end\n"
    "  return false\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text end\n"
    "  return table.concat(t, '|')\n"
    "end\n";

class ScriptSgmlDialogs : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    // The box log is the process's: what an earlier test showed is not this one's.
    platform::ResetMessageBoxesForTests();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), platform::S_OK);
    dtd_ = WriteText("book.dtd", kDialogDtd);
    dsf_ = WriteText("book.dsf", kDialogDsf);
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=sgml dialogs"); }
  // The document loaded with the book's DSF and DTD, silently.
  std::string Loaded(const std::string& doc) {
    return "local doc = Control.Document\n"
           "local sgml = doc.SGML\n"
           "local prepared = sgml:PreLoadEx2('" + doc + "', '" + dsf_ + "', '" + dtd_ + "', '', " +
           std::to_string(kGiven | kSilent) + ")\n" + kMoves;
  }
  std::string Document(const std::u16string& body) {
    return WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title>" + body + u"</book>\r\n");
  }
  std::string dtd_, dsf_;
};

// ---- The tag attribute dialog ------------------------------------------------

// A tag put in with the attribute text id=a1 type='x y' compact, all three
// declared: each row is checked, the
// value-less one written back as compact=""; a value with a quotation mark
// goes between apostrophes; a row unchecked is dropped and, checked again
// before OK, brings its value back.
TEST_F(ScriptSgmlDialogs, TheAttributeDialogShowsTheTagsAttributesAndWritesThemBack) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(136, function(d)\n"
                              "  out('rows', table.concat(d:Items(1078), ','), d:Checked(1078, 'id'),\n"
                              "      d:Checked(1078, 'type'), d:Checked(1078, 'compact'), d:Text(1018))\n"
                              "  out('tag', d:Text(1234), d:Text(1022), d:Text(1021))\n"
                              "  out('select', d:Select(1078, 'type'), d:Text(1021), d:Enabled(1021))\n"
                              "  d:SetText(1021, 'say \"hi\"')\n"
                              "  out('quoted', d:Text(1234))\n"
                              "  d:Check(1078, 'id')\n"
                              "  out('dropped', d:Checked(1078, 'id'), d:Text(1234))\n"
                              "  d:Check(1078, 'id')\n"
                              "  out('back', d:Text(1234))\n"
                              "  out('ok', d:Close(1))\n"
                              "end)\n"
                              "to('para', 2)\n"
                              "out('insert', sgml:InsertTag('para', \"id=a1 type='x y' compact\", 0), sgml:PreviousTag(), sgml:GetTagName())\n"
                              "out('replace', sgml:ReplaceTag(), sgml:GetTagAttributes(0), sgml:Save())\n"
                              "local log = Screen:Dialogs()\n"
                              "out('log', #log, log[1].id, log[1].result)\n");
  EXPECT_EQ(out,
            "insert\ttrue\ttrue\tpara\n"
            "rows\tcompact,id,type\ttrue\ttrue\ttrue\tpara\n"
            "tag\t<para id=\"a1\" type=\"x y\" compact=\"\">\tCDATA\t\n"
            "select\ttrue\tx y\ttrue\n"
            "quoted\t<para id=\"a1\" type='say \"hi\"' compact=\"\">\n"
            "dropped\tfalse\t<para type='say \"hi\"' compact=\"\">\n"
            "back\t<para id=\"a1\" type='say \"hi\"' compact=\"\">\n"
            "ok\ttrue\n"
            "replace\ttrue\tid a1\t0\n"
            "log\t1\t136\t1\n");
  EXPECT_NE(Bytes(doc).find("<para id=\"a1\" type='say \"hi\"' compact=\"\"> </para>"), std::string::npos) << Bytes(doc);
}

// A #REQUIRED row is checked and locked; a #FIXED row shows its value in
// the disabled edit; checking a row with a declared default (the fixed
// one's too) fills it; a
// name-token group is chosen from its values.
TEST_F(ScriptSgmlDialogs, RequiredFixedAndDefaultRowsFollowTheirDeclarations) {
  const std::string doc = Document(u"<note role=r1>n</note>");
  const std::string out = Run(Loaded(doc) +
                              "on(136, function(d)\n"
                              "  out('rows', table.concat(d:Items(1078), ','), d:Checked(1078, 'role'), d:Data(1078, 'role'))\n"
                              "  d:Check(1078, 'role')\n"
                              "  out('locked', d:Checked(1078, 'role'), d:Text(1234))\n"
                              "  d:Check(1078, 'ver')\n"
                              "  d:Select(1078, 'ver')\n"
                              "  out('fixed', d:Text(1021), d:Enabled(1021), d:Text(1022), d:Text(1023))\n"
                              "  d:Select(1078, 'role')\n"
                              "  d:Check(1078, 'lang')\n"
                              "  out('default', d:Text(1234))\n"
                              "  d:Select(1078, 'kind')\n"
                              "  out('group', d:Visible(1019), d:Visible(1021), table.concat(d:Items(1019), ','), d:Text(1019),\n"
                              "      d:Text(1023), d:Enabled(1019))\n"
                              "  d:Check(1078, 'kind')\n"
                              "  out('choose', d:Enabled(1019), d:Select(1019, 'b'), d:Text(1234))\n"
                              "  d:Close(1)\n"
                              "end)\n"
                              "to('note', 1)\n"
                              "out('replace', sgml:ReplaceTag(), sgml:Save())\n");
  EXPECT_EQ(out,
            "rows\tkind,lang,role,ver\ttrue\t560\n"
            "locked\ttrue\t<note role=\"r1\">\n"
            "fixed\t2\tfalse\tCDATA\t#FIXED\n"
            "default\t<note role=\"r1\" ver=\"2\" lang=\"ja\">\n"
            "group\ttrue\tfalse\ta,b\ta\ta\tfalse\n"
            "choose\ttrue\ttrue\t<note role=\"r1\" ver=\"2\" lang=\"ja\" kind=\"b\">\n"
            "replace\ttrue\t0\n");
  EXPECT_NE(Bytes(doc).find("<note role=\"r1\" ver=\"2\" lang=\"ja\" kind=\"b\">n</note>"), std::string::npos) << Bytes(doc);
}

// OK with no row checked removes the attribute part; Cancel leaves the tag
// as it was; without a handler the dialog takes the queued answer.
TEST_F(ScriptSgmlDialogs, NothingCheckedRemovesTheAttributesAndCancelKeepsThem) {
  const std::string doc = Document(u"<para id=a1>x</para><para type=t2>y</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(136, function(d) d:Close(2) end)\n"
                              "to('para', 1)\n"
                              "out('cancel', sgml:ReplaceTag(), sgml:GetTagAttributes(0))\n"
                              "on(136, function(d)\n"
                              "  d:Check(1078, 'id')\n"
                              "  out('none', d:Text(1234), d:Close(1))\n"
                              "end)\n"
                              "out('removed', sgml:ReplaceTag(), sgml:GetTagAttributesCount())\n"
                              "Screen:OnDialog(136)\n"
                              "sgml:NextTag(); sgml:NextTag()\n"
                              "out('next', sgml:GetTagName(), sgml:GetTagAttributes(0))\n"
                              "Screen:Answer(2)\n"
                              "out('queued', sgml:ReplaceTag(), sgml:GetTagAttributes(0), sgml:Save())\n");
  EXPECT_EQ(out,
            "cancel\ttrue\tid a1\n"
            "none\t<para>\ttrue\n"
            "removed\ttrue\t0\n"
            "next\tpara\ttype t2\n"
            "queued\ttrue\ttype t2\t0\n");
  EXPECT_NE(Bytes(doc).find("<para>x</para><para type=\"t2\">y</para>"), std::string::npos) << Bytes(doc);
}

// ---- The entity declaration editor ---------------------------------------------

// The preview quotes an internal text with apostrophes when a quotation mark
// comes first; both quote characters, an NDATA entity without notation and
// a bad name are refused with their messages and the focus where the fault
// is; a public identifier previews as PUBLIC with that identifier alone; a
// name in other letter case is a second entity; OK writes the declarations
// in list order, which the saved document's internal subset holds.
TEST_F(ScriptSgmlDialogs, TheEntityDeclarationEditorChecksAndWritesTheDeclarations) {
  const std::string doc = Document(u"<para>&co;</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(140, function(d)\n"
                              "  out('start', #d:Items(1027), d:Text(1129), d:Enabled(1034))\n"
                              "  d:SetText(1027, 'q1')\n"
                              "  out('typed', d:Enabled(1034), d:Enabled(1035), d:Text(1032))\n"
                              "  d:Click(1034)\n"
                              "  d:SetText(1212, 'say \"x\" now')\n"
                              "  out('apos', d:Text(1032))\n"
                              "  d:SetText(1212, \"it's\")\n"
                              "  out('quot', d:Text(1032))\n"
                              "  d:SetText(1212, 'a\"b\\'c')\n"
                              "  out('both', d:Close(1), d.Focus, boxes())\n"
                              "  d:SetText(1212, 'fine')\n"
                              "  d:SetText(1027, 'pic'); d:Click(1034)\n"
                              "  d:Select(1129, 8)\n"
                              "  out('external', d:Visible(1212), d:Visible(1057), d:Checked(1046), d:Text(1056), d:Enabled(1048))\n"
                              "  d:SetText(1057, 'pic.png'); d:Select(1196, 'NDATA')\n"
                              "  out('ndata', d:Close(1), d.Focus, boxes(), d:Text(1027))\n"
                              "  d:SetText(1054, 'png')\n"
                              "  out('notation', d:Text(1032))\n"
                              "  d:SetText(1027, 'pubx'); d:Click(1034); d:Select(1129, 8)\n"
                              "  d:Check(1047); d:SetText(1057, '-//X//TEXT Y//EN'); d:Select(1196, 0)\n"
                              "  out('public', d:Text(1032), d:Text(1056), d:Enabled(1048))\n"
                              "  for _, n in ipairs({'1a', '-a', '.a'}) do d:SetText(1027, n); d:Click(1034) end\n"
                              "  out('names', boxes())\n"
                              "  d:SetText(1027, 'かな漢字'); d:Click(1034); d:Select(1129, 1); d:SetText(1212, 'c')\n"
                              "  d:SetText(1027, 'Q1')\n"
                              "  out('case', d:Enabled(1034)); d:Click(1034); d:Select(1129, 0); d:SetText(1212, 'other')\n"
                              "  out('list', table.concat(d:Items(1027), ','), boxes())\n"
                              "  out('ok', d:Close(1))\n"
                              "end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "out('saved', sgml:Save())\n"
                              "local log = Screen:Dialogs()\n"
                              "out('log', #log, log[1].id, log[1].result)\n");
  EXPECT_EQ(out,
            "start\t0\t(なし)\tfalse\n"
            "typed\ttrue\tfalse\t<!ENTITY q1 \"\">\n"
            "apos\t<!ENTITY q1 'say \"x\" now'>\n"
            "quot\t<!ENTITY q1 \"it's\">\n"
            "both\tfalse\t1212\t引数表記 に誤りがあります。\n"
            "external\tfalse\ttrue\ttrue\tｼｽﾃﾑ識別子(&I)\ttrue\n"
            "ndata\tfalse\t1054\t記法名 を設定してください。\tpic\n"
            "notation\t<!ENTITY pic SYSTEM \"pic.png\" NDATA png>\n"
            "public\t<!ENTITY pubx PUBLIC \"-//X//TEXT Y//EN\">\t公開識別子(&I)\tfalse\n"
            "names\t実体名 に誤りがあります。|実体名 に誤りがあります。|実体名 に誤りがあります。\n"
            "case\ttrue\n"
            "list\tpic,pubx,q1,Q1,かな漢字\t\n"
            "ok\ttrue\n"
            "saved\t0\n"
            "log\t1\t140\t1\n");
  const std::string saved = platform::Utf16ToUtf8(platform::AnsiToUnicode(Bytes(doc)));
  EXPECT_NE(saved.find("[\r\n<!ENTITY q1 \"fine\">\r\n<!ENTITY pic SYSTEM \"pic.png\" NDATA png>\r\n"
                       "<!ENTITY pubx PUBLIC \"-//X//TEXT Y//EN\">\r\n<!ENTITY かな漢字 CDATA \"c\">\r\n"
                       "<!ENTITY Q1 \"other\">\r\n]>"),
            std::string::npos)
      << saved;
}

// The managed declarations come back into the editor on its next run, in
// their order; Cancel changes nothing; Delete takes only the entry of that
// exact name.
TEST_F(ScriptSgmlDialogs, TheEditorListsWhatItDeclaredAndCancelKeepsIt) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(140, function(d)\n"
                              "  for _, n in ipairs({'b', 'B', 'a'}) do d:SetText(1027, n); d:Click(1034); d:SetText(1212, n .. '!') end\n"
                              "  d:Close(1)\n"
                              "end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "on(140, function(d)\n"
                              "  out('listed', table.concat(d:Items(1027), ','))\n"
                              "  d:Select(1027, 'B')\n"
                              "  out('loaded', d:Text(1212), d:Text(1032), d:Enabled(1035), d:Enabled(1034))\n"
                              "  d:Click(1035)\n"
                              "  out('deleted', table.concat(d:Items(1027), ','), d:Text(1027))\n"
                              "  d:Close(2)\n"
                              "end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "on(140, function(d) out('kept', table.concat(d:Items(1027), ',')) d:Close(2) end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "out('saved', sgml:Save())\n");
  EXPECT_EQ(out,
            "listed\ta,b,B\n"
            "loaded\tB!\t<!ENTITY B \"B!\">\ttrue\tfalse\n"
            "deleted\ta,b\t\n"
            "kept\ta,b,B\n"
            "saved\t0\n");
  EXPECT_NE(Bytes(doc).find("[\r\n<!ENTITY b \"b!\">\r\n<!ENTITY B \"B!\">\r\n<!ENTITY a \"a!\">\r\n]>"), std::string::npos)
      << Bytes(doc);
}

// "参照(&R)..." asks for the system identifier's file in the open-file
// dialog, whose answer becomes the identifier; a public identifier has no
// file to browse for.
TEST_F(ScriptSgmlDialogs, TheIdentifiersFileIsChosenInTheFileDialog) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(140, function(d)\n"
                              "  d:SetText(1027, 'f'); d:Click(1034); d:Select(1129, 8)\n"
                              "  Screen:Open('/data/選んだ.dat')\n"
                              "  out('browse', d:Click(1048), d:Text(1057), d:Text(1032))\n"
                              "  out('cancelled', d:Click(1048), d:Text(1057))\n"
                              "  d:Check(1047)\n"
                              "  out('public', d:Enabled(1048), d:Click(1048))\n"
                              "  d:Close(2)\n"
                              "end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "for _, r in ipairs(Screen:Dialogs()) do out('dialog', r.id, r.title, r.result, r.path) end\n");
  EXPECT_EQ(out,
            "browse\ttrue\t/data/選んだ.dat\t<!ENTITY f SYSTEM \"/data/選んだ.dat\">\n"
            "cancelled\ttrue\t/data/選んだ.dat\n"
            "public\tfalse\tfalse\n"
            "dialog\t0\tﾌｧｲﾙの参照\t1\t/data/選んだ.dat\n"
            "dialog\t0\tﾌｧｲﾙの参照\t2\t\n"
            "dialog\t140\t実体宣言の編集\t2\t\n");
}

// A declaration the parser refuses on OK (a name its DTD has) leaves the
// parser with what it had, the earlier declarations put back, and the user
// is told.
TEST_F(ScriptSgmlDialogs, ARefusedDeclarationPutsTheOldOnesBack) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(140, function(d) d:SetText(1027, 'mine'); d:Click(1034); d:SetText(1212, 'm') d:Close(1) end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "on(140, function(d)\n"
                              "  d:SetText(1027, 'new'); d:Click(1034); d:SetText(1212, 'n')\n"
                              "  d:SetText(1027, 'co'); d:Click(1034); d:SetText(1212, 'c')\n"
                              "  out('closed', d:Close(1), boxes())\n"
                              "end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "local log = Screen:Dialogs()\n"
                              "out('log', #log, log[2].result)\n"
                              "out('saved', sgml:Save())\n");
  EXPECT_EQ(out, "closed\ttrue\t実行できませんでした。\nlog\t2\t-2\nsaved\t0\n");
  const std::string saved = Bytes(doc);
  EXPECT_NE(saved.find("[\r\n<!ENTITY mine \"m\">\r\n]>"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("new"), std::string::npos) << saved;
}

// ---- The entity text dialogs ------------------------------------------------------

// At each reference: an internal entity with an empty kind line, an SDATA
// one (put in by the macro: the document's own reads as its text) with
// "SDATA", a public external one with "PUBLIC"; "参照(&R)" opens
// only a file beside the DTD that is there and is no program, and tells
// why not: 8003 for a file that is not there (a public identifier too),
// 8005 for a program or an address, 8004 when the desktop has no program
// for the file; an entity the DTD lacks gives 8001 and no dialog.
TEST_F(ScriptSgmlDialogs, TheEntityTextShowsWhatTheReferenceStandsFor) {
  const std::filesystem::path folder(Folder());
  std::ofstream(folder / "data.xyz") << "data";
  std::ofstream(folder / "run.sh") << "#!/bin/sh\n";
  ASSERT_EQ(chmod((folder / "run.sh").c_str(), 0755), 0);
  const std::string doc = Document(u"<para>&co;&pub;&file;&gone;&prog;&url;</para>");
  const std::string out = Run(Loaded(doc) +
                              "local function shown(d, ...) local t = {} for _, id in ipairs({...}) do t[#t + 1] = d:Text(id) end\n"
                              "  return table.concat(t, '|') end\n"
                              "on(139, function(d) out('internal', d.Title, shown(d, 1027, 1129, 1028)) d:Close(1) end)\n"
                              "on(196, function(d)\n"
                              "  out('external', shown(d, 1027, 1129, 1257, 1057, 1258, 1259))\n"
                              "  d:Click(1126)\n"
                              "  out('open', boxes(), d.Open)\n"
                              "  d:Close(1)\n"
                              "end)\n"
                              "toEntity('pub'); sgml:InsertEntity('sd')\n"
                              "for _, e in ipairs({'co', 'sd', 'pub', 'gone', 'prog', 'url'}) do\n"
                              "  toEntity(e); sgml:ReferToEntity()\n"
                              "end\n"
                              "out('shell', #Screen:Shell())\n"
                              "Screen:Shell(31)\n"
                              "toEntity('file'); sgml:ReferToEntity()\n"
                              "local calls = Screen:Shell()\n"
                              "out('file', #calls, calls[1].verb, calls[1].file == '" + (folder / "data.xyz").string() + "', calls[1].answer)\n"
                              "on(140, function(d) d:SetText(1027, 'tmp'); d:Click(1034); d:Close(1) end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "toEntity('co'); sgml:InsertEntity('tmp')\n"
                              "on(140, function(d) d:Select(1027, 'tmp'); d:Click(1035); d:Close(1) end)\n"
                              "sgml:EditEntityDeclaration()\n"
                              "Screen:Dialogs()\n"
                              "out('reference', toEntity('tmp'))\n"
                              "out('lacking', sgml:ReferToEntity(), boxes(), #Screen:Dialogs())\n");
  EXPECT_EQ(out,
            "internal\t実体文\tco||株式会社\n"
            "internal\t実体文\tsd|SDATA|[sd]\n"
            "external\tpub|（外部実体指定）|PUBLIC|-//X//TEXT Y//EN|（なし）|\n"
            "open\t指定されたファイルが見つかりません。\ttrue\n"
            "external\tgone|（外部実体指定）|SYSTEM|nothere.txt|（なし）|\n"
            "open\t指定されたファイルが見つかりません。\ttrue\n"
            "external\tprog|（外部実体指定）|SYSTEM|run.sh|（なし）|\n"
            "open\t実行できませんでした。\ttrue\n"
            "external\turl|（外部実体指定）|SYSTEM|http://example.com/x.txt|（なし）|\n"
            "open\t実行できませんでした。\ttrue\n"
            "shell\t0\n"
            "external\tfile|（外部実体指定）|SYSTEM|data.xyz|（なし）|\n"
            "open\tアプリケーションに割り付けられていません。\ttrue\n"
            "file\t1\topen\ttrue\t31\n"
            "reference\ttrue\n"
            "lacking\ttrue\t実体は定義されていません。\t0\n");
}

// ---- The system settings ----------------------------------------------------------

std::uint32_t EnvValue(const char* name) {
  platform::RegistryKey key;
  std::uint32_t v = 0xFFFF;
  if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, sgml::kSystemEnvKey, key) == platform::ERROR_SUCCESS) {
    static_cast<void>(key.GetDword(name, v));
  }
  return v;
}

constexpr char kBoxStates[] =
    "local function states(d)\n"
    "  local t = {}\n"
    "  for id = 1224, 1229 do t[#t + 1] = d:Checked(id) and 'x' or '-' end\n"
    "  return table.concat(t) .. (d:Enabled(1227) and ' aliases' or ' -')\n"
    "end\n";

// Without a SystemEnv key the standard DSF box is off and every other on;
// a key without "DefaultDSF" checks it (absent means on); outside SGML
// editing the display boxes show the stored values.
TEST_F(ScriptSgmlDialogs, TheSystemSettingsStartFromTheRegistry) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string script = Loaded(doc) + kBoxStates +
                             "on(193, function(d) out('boxes', d.Title, states(d)) d:Close(2) end)\n"
                             "out('cancelled', sgml:SetEnv())\n";
  EXPECT_EQ(Run(script), "boxes\tｼｽﾃﾑ設定\t-xx-xx aliases\ncancelled\tfalse\n");
  EXPECT_EQ(EnvValue("DefaultDSF"), 0xFFFFu);  // nothing written on cancel
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, sgml::kSystemEnvKey, key),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("DragDrop", 0), platform::ERROR_SUCCESS);
  EXPECT_EQ(Run(script), "boxes\tｼｽﾃﾑ設定\tx-x-xx aliases\ncancelled\tfalse\n");
  // Outside SGML editing the display values are the stored ones: "Tag" 2
  // checks names and aliases, "Entity" 1 unchecks entity names.
  ASSERT_EQ(key.SetDword("Tag", 2), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("Entity", 1), platform::ERROR_SUCCESS);
  EXPECT_EQ(Run(std::string("local sgml = Control.Document.SGML\n") + kMoves + kBoxStates +
                "on(193, function(d) out('stored', states(d)) d:Check(1229, false) d:Close(1) end)\n"
                "out('set', sgml:SetEnv())\n"),
            "stored\tx-xx-x aliases\nset\ttrue\n");
  EXPECT_EQ(EnvValue("PI"), 0xFFFFu);  // OK stores only the two switches
  EXPECT_EQ(EnvValue("DefaultDSF"), 1u);
  EXPECT_EQ(EnvValue("DragDrop"), 0u);
}

// The document's display flags come in and go out as the boxes say: 0x111
// unchecks names, entity names and instructions and disables the aliases;
// 0x112 and 0x002 check names and aliases; unchecking names with aliases
// checked gives element nibble 1. OK writes the two switches, "記憶(&M)" the
// display values (even when the dialog is then cancelled), and the tag
// elements of the open document show the new display text.
TEST_F(ScriptSgmlDialogs, TheDisplayFlagsGoInAndOutAsTheBoxesSay) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string out = Run(Loaded(doc) + kBoxStates + testing::kTextOf +
                              "local steps = {\n"
                              "  function(d) d:Check(1226, false); d:Check(1228, false); d:Check(1229, false) end,\n"
                              "  function(d) d:Check(1226, true); d:Check(1227, true) end,\n"
                              "  function(d) d:Check(1228, true); d:Check(1229, true) end,\n"
                              "  function(d) d:Check(1226, false); out('aliases kept', d:Checked(1227), d:Enabled(1227)) end,\n"
                              "}\n"
                              "for i, step in ipairs(steps) do\n"
                              "  on(193, function(d) out('shown', i, states(d)) step(d) d:Close(1) end)\n"
                              "  out('set', sgml:SetEnv(), text(doc))\n"
                              "end\n"
                              "on(193, function(d)\n"
                              "  out('shown', 'store', states(d))\n"
                              "  Screen:Answer(6)\n"
                              "  d:Click(1136)\n"
                              "  d:Close(2)\n"
                              "end)\n"
                              "out('stored', sgml:SetEnv(), boxes())\n");
  EXPECT_EQ(out,
            "shown\t1\t-xx-xx aliases\n"
            "set\ttrue\t    題    x    \n"
            "shown\t2\t-x---- -\n"
            "set\ttrue\t book  題名 題 題名  para x para  book \n"
            "shown\t3\t-xxx-- aliases\n"
            "set\ttrue\t book  題名 題 題名  para x para  book \n"
            "shown\t4\t-xxxxx aliases\n"
            "aliases kept\ttrue\tfalse\n"
            "set\ttrue\t    題    x    \n"
            "shown\tstore\t-x--xx -\n"
            "stored\tfalse\tシステムに記憶します。よろしいですか？\n");
  EXPECT_EQ(EnvValue("DefaultDSF"), 0u);
  EXPECT_EQ(EnvValue("DragDrop"), 1u);
  EXPECT_EQ(EnvValue("Tag"), 1u);
  EXPECT_EQ(EnvValue("Entity"), 0u);
  EXPECT_EQ(EnvValue("PI"), 0u);
}

// The document's flags show even when nothing was ever stored: without the
// SystemEnv key, flags 0x111 uncheck names, entity names and instructions
// (the defaults' boxes would be taken for the user's choice on OK).
TEST_F(ScriptSgmlDialogs, TheDocumentsFlagsShowWithoutAStoredKey) {
  const std::string doc = Document(u"<para>x</para>");
  const std::string out = Run(Loaded(doc) + kBoxStates +
                              "on(193, function(d) d:Check(1226, false); d:Check(1228, false); d:Check(1229, false) d:Close(1) end)\n"
                              "out('set', sgml:SetEnv())\n"
                              "Registry:OVRegDelKey('\\\\SGML\\\\2.0\\\\Env\\\\SystemEnv')\n"
                              "on(193, function(d) out('shown', states(d)) d:Close(1) end)\n"
                              "out('again', sgml:SetEnv())\n");
  EXPECT_EQ(out, "set\ttrue\nshown\t-x---- -\nagain\ttrue\n");
  EXPECT_EQ(EnvValue("DragDrop"), 1u);
}

// Texts as long as users make them: a 20,000-unit replacement text shows
// whole; an attribute value typed in kanji keeps what fits the edit's
// 30,000 bytes of the code page (two a character) and is written back.
TEST_F(ScriptSgmlDialogs, LongTextsShowWholeAndTypingStopsAtTheLimit) {
  std::u16string longText;
  for (int i = 0; i < 20000; ++i) longText += static_cast<char16_t>(u'あ' + i % 80);
  std::u16string dtd = kDialogDtd;
  dtd += u"<!ENTITY long \"" + longText + u"\">\n";
  WriteText("book.dtd", dtd);
  const std::string doc = Document(u"<para>&long;</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(139, function(d) local t = d:Text(1028) out('shown', utf8.len(t), t:sub(1, 6)) d:Close(1) end)\n"
                              "toEntity('long'); sgml:ReferToEntity()\n"
                              "on(136, function(d)\n"
                              "  d:Check(1078, 'type'); d:Select(1078, 'type')\n"
                              "  out('typed', d:SetText(1021, string.rep('漢', 16000)), utf8.len(d:Text(1021)))\n"
                              "  d:Close(1)\n"
                              "end)\n"
                              "to('para', 1)\n"
                              "out('replace', sgml:ReplaceTag(), utf8.len(sgml:GetTagAttributes(0)), sgml:Save())\n");
  EXPECT_EQ(out, "shown\t20000\tあぃ\ntyped\ttrue\t15000\nreplace\ttrue\t15005\t0\n");
  const std::string saved = platform::Utf16ToUtf8(platform::AnsiToUnicode(Bytes(doc)));
  std::string typed;
  for (int i = 0; i < 15000; ++i) typed += "漢";
  EXPECT_NE(saved.find("<para type=\"" + typed + "\">&long;"), std::string::npos);
}

// ---- Help and keys ----------------------------------------------------------------

// Each dialog's help button opens its topic in the module's help file (the
// module's folder, then "OVSGML.HLP>proc1"); the declaration editor's topic
// follows the kind chosen. The dialog stays open.
TEST_F(ScriptSgmlDialogs, TheHelpButtonsOpenTheirTopics) {
  const std::string doc = Document(u"<para>&co;&file;</para>");
  const std::string out = Run(Loaded(doc) +
                              "local function help(d) d:Click(9); out(d.Id, d.Open) d:Close(2) end\n"
                              "on(136, help)\n"
                              "on(139, help)\n"
                              "on(196, help)\n"
                              "on(193, help)\n"
                              "on(140, function(d) d:SetText(1027, 'tmp'); d:Click(1034); d:Click(9)\n"
                              "  out('kind', d:Select(1129, 8)); d:Click(9); help(d) end)\n"
                              "to('para', 2); sgml:ReplaceTag()\n"
                              "toEntity('co'); sgml:ReferToEntity()\n"
                              "toEntity('file'); sgml:ReferToEntity()\n"
                              "sgml:EditEntityDeclaration()\n"
                              "sgml:SetEnv()\n"
                              "for _, h in ipairs(Screen:Help()) do\n"
                              "  out('help', h.file == '" + platform::ProgramFolder() + "/OVSGML.HLP>proc1', h.command, h.data)\n"
                              "end\n");
  EXPECT_EQ(out,
            "136\ttrue\n"
            "139\ttrue\n"
            "196\ttrue\n"
            "kind\ttrue\n"
            "140\ttrue\n"
            "193\ttrue\n"
            "help\ttrue\t1\t13085\n"
            "help\ttrue\t1\t13005\n"
            "help\ttrue\t1\t13079\n"
            "help\ttrue\t1\t13009\n"
            "help\ttrue\t1\t13010\n"
            "help\ttrue\t1\t13010\n"
            "help\ttrue\t1\t13036\n");
}

// Tab moves the focus from control to control, but the attribute list keeps
// it (its Tab goes to the dialog, which takes nothing from it), and its arrows
// move its own selection.
TEST_F(ScriptSgmlDialogs, TheAttributeListKeepsTabAndTheArrows) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string out = Run(Loaded(doc) +
                              "on(136, function(d)\n"
                              "  d:Select(1078, 'compact')\n"
                              "  out('list', d.Focus, d:Key(1078, 9), d.Focus, d:Selected(1078))\n"
                              "  d:Key(1078, 0x28)\n"
                              "  out('down', d.Focus, d:Selected(1078))\n"
                              "  d:Key(1, 9)\n"
                              "  out('ok', d.Focus ~= 1, d.Focus)\n"
                              "  d:Close(2)\n"
                              "end)\n"
                              "to('para', 2)\n"
                              "sgml:InsertTag('para', 'id=a1 type=b compact', 0); sgml:PreviousTag()\n"
                              "sgml:ReplaceTag()\n");
  EXPECT_EQ(out, "list\t1078\ttrue\t1078\t0\ndown\t1078\t1\nok\ttrue\t2\n");
}

// ---- The error window --------------------------------------------------------------

// Verify with errors shows the window with one row per error in the list's
// order (tag editing), the text of each parser code and its line; Escape
// hides it and the next Verify shows fresh rows; a double click jumps to the
// row's error; the grammar check lists the errors again; help opens the
// topic of the window's kind; "閉じる" hides it.
TEST_F(ScriptSgmlDialogs, TheErrorWindowListsTheChecksErrors) {
  const std::string doc = Document(u"<para>x</para>\r\n<title>t</title><zz>q</zz>");
  const std::string out = Run(Loaded(doc) +
                              "local function rows(d) local t = {} for i, r in ipairs(d:Rows(1164)) do\n"
                              "  t[#t + 1] = (d:RowData(1164, i - 1) >> 16) .. ':' .. (d:RowData(1164, i - 1) & 0xFFFF) .. ' ' .. r end\n"
                              "  return table.concat(t, '|') end\n"
                              "out('verify', sgml:Verify())\n"
                              "local d = Screen:Window('ｴﾗｰ情報')\n"
                              "out('shown', d ~= nil, d and rows(d))\n"
                              "d:Key(0, 0x1B)\n"
                              "out('escape', Screen:Window('ｴﾗｰ情報') == nil)\n"
                              "out('again', sgml:Verify(), Screen:Window('ｴﾗｰ情報') ~= nil)\n"
                              "d = Screen:Window('ｴﾗｰ情報')\n"
                              "local before = doc.Cursor.Column\n"
                              "out('jump', d:RowDblClick(1164, 2), doc.Cursor.Column ~= before)\n"
                              "out('check', d:Enabled(1136), d:Click(1136), #d:Rows(1164), #Screen:Boxes())\n"
                              "d:Click(9)\n"
                              "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n"
                              "out('close', d:Click(1), Screen:Window('ｴﾗｰ情報') == nil)\n");
  // the parser binding reports the document's problems as codes 1 and 1001
  EXPECT_EQ(out,
            "verify\ttrue\n"
            "shown\ttrue\t1:1 名前、トークンが長すぎます（余分は切り捨てます）。|1001:1 予期しないソースの終了を検出しました。|"
            "1001:1 予期しないソースの終了を検出しました。\n"
            "escape\ttrue\n"
            "again\ttrue\ttrue\n"
            "jump\ttrue\ttrue\n"
            "check\ttrue\ttrue\t3\t0\n"
            "help\t13051\n"
            "close\ttrue\ttrue\n");
}

// ---- The palette --------------------------------------------------------------------

// The palette once shown: the tag page lists the DTD's elements with those
// that may follow the caret marked (after a paragraph: note and para); an
// element whose required attribute has no value leaves Insert disabled; a
// chosen element inserted puts its start tag, a blank and its end tag at
// the caret; the entity page inserts a reference; direct input inserts
// parsed SGML text; Ctrl+Shift+Tab on tab 0 goes to tab 2, Ctrl+Tab on tab
// 2 to tab 0.
// The palette's DSF choice and structure buttons are there for the
// document beside the insert button.
TEST_F(ScriptSgmlDialogs, ThePalettesDsfAndStructureButtonsAreOffered) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string out = Run(Loaded(doc) +
                              "local p = Screen:Window('SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"')\n"
                              "out('buttons', p:Enabled(1003), p:Enabled(1064), p:Enabled(1009))\n"
                              "");
  EXPECT_EQ(out, "buttons\ttrue\ttrue\ttrue\n");
}

TEST_F(ScriptSgmlDialogs, ThePaletteInsertsTagsEntitiesAndText) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string out = Run(Loaded(doc) +
                              "local title = 'SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"'\n"
                              "out('shown', Screen:Window(title) ~= nil)\n"
                              "out('show', sgml:Show(), sgml:IsVisible(), title)\n"
                              "local p = Screen:Window(title)\n"
                              "local tags = p:Control(1000)\n"
                              "out('tabs', table.concat(p:Items(1006), ','), p:Selected(1006), tags.Mode)\n"
                              "out('elements', table.concat(p:Rows(1000), ','), tags:GetName(), p:Enabled(1009))\n"
                              "local marked = {} for i, r in ipairs(p:Rows(1000)) do if p:RowData(1000, i - 1) & 0x100 ~= 0 then marked[#marked + 1] = r end end\n"
                              "out('enabled', table.concat(marked, ','))\n"
                              "to('para', 2); doc.Cursor:Right(1); sgml:Hide(); sgml:Show()\n"
                              "marked = {} for i, r in ipairs(p:Rows(1000)) do if p:RowData(1000, i - 1) & 0x100 ~= 0 then marked[#marked + 1] = r end end\n"
                              "out('after', table.concat(marked, ','), sgml:GetTagName(), sgml:GetTagType())\n"
                              "out('choose', p:RowSelect(1000, 'note'), tags:GetName(), tags:GetInsertText('note'), p:Enabled(1009))\n"
                              "p:RowSelect(1000, 'para')\n"
                              "out('insert', tags:GetName(), p:Enabled(1009), p:Click(1009), sgml:PreviousTag(), sgml:GetTagName())\n"
                              "Screen:HoldKey(0x11, true); Screen:HoldKey(0x10, true); p:Key(1000, 9); Screen:HoldKey(0x10, false)\n"
                              "out('back', p:Selected(1006), p:Visible(1013), p:Visible(1000))\n"
                              "p:Key(1013, 9); Screen:HoldKey(0x11, false)\n"
                              "out('forward', p:Selected(1006), tags.Mode)\n"
                              "p:Select(1006, 1)\n"
                              "out('entities', tags.Mode, table.concat(p:Rows(1000), ','), tags:GetInsertText('x'))\n"
                              "p:RowSelect(1000, 'co')\n"
                              "out('entity', tags:GetName(), p:Click(1009), sgml:GetEntity())\n"
                              "p:Select(1006, 2); p:SetText(1013, '<note role=r>n1</note>')\n"
                              "out('direct', p:Enabled(1009), p:Click(1009))\n"
                              "out('saved', sgml:Save())\n");
  EXPECT_EQ(out,
            "shown\ttrue\n"
            "show\ttrue\ttrue\tSGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"\n"
            "tabs\tﾀｸﾞ,実体参照,直接入力\t0\t2\n"
            "elements\tbook,note,para,title\tbook\ttrue\n"
            "enabled\tbook\n"
            "after\tnote,para\tbook\t2\n"
            "choose\ttrue\tnote\t<note></note>\tfalse\n"
            "insert\tpara\ttrue\ttrue\ttrue\tpara\n"
            "back\t2\ttrue\tfalse\n"
            "forward\t0\t2\n"
            "entities\t3\tco,file,gone,prog,pub,sd,url\t&x;\n"
            "entity\tco\ttrue\t\n"
            "direct\ttrue\ttrue\n"
            "saved\t0\n");
  EXPECT_NE(Bytes(doc).find("<para>xy</para>&co;<note role=\"r\">n1</note><para> </para></book>"), std::string::npos)
      << Bytes(doc);
}

// The palette closed at a place reopens there; with one of the four values
// missing it opens 300 x 300, centred on the screen.
TEST_F(ScriptSgmlDialogs, ThePaletteReopensWhereItWasClosed) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string script = Loaded(doc) +
                             "local p = Screen:Window('SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"')\n"
                             "out('place', p:Place())\n";
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, "Software\\Orvane\\SGML\\2.0\\Dialogs\\Palette", key),
            platform::ERROR_SUCCESS);
  const char* names[] = {"xPos", "yPos", "width", "height"};
  const std::uint32_t values[] = {10, 20, 400, 350};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(key.SetDword(names[i], values[i]), platform::ERROR_SUCCESS);
  EXPECT_EQ(Run(script), "place\t10 20 400 350\n");
  ASSERT_EQ(key.DeleteValue("height"), platform::ERROR_SUCCESS);
  const std::int32_t x = (platform::GetSystemMetrics(platform::SM_CXSCREEN) - 300) / 2;
  const std::int32_t y = (platform::GetSystemMetrics(platform::SM_CYSCREEN) - 300) / 2;
  EXPECT_EQ(Run(script), "place\t" + std::to_string(x) + " " + std::to_string(y) + " 300 300\n");
  // the run's palette went with its document and wrote where it stood
  std::uint32_t height = 0;
  EXPECT_EQ(key.GetDword("height", height), platform::ERROR_SUCCESS);
  EXPECT_EQ(height, 300u);
}

// Control+C on the tag page puts the chosen element on the clipboard as
// its text and as the SGML drag item (its name and a zero unit); the help
// button opens the page's topic.
TEST_F(ScriptSgmlDialogs, ThePalettesCopyOffersTheElement) {
  const std::string doc = Document(u"<para>xy</para>");
  const std::string out = Run(Loaded(doc) +
                              "local p = Screen:Window('SGMLﾊﾟﾚｯﾄ - book SYSTEM \"book.dtd\"')\n"
                              "out('choose', p:RowSelect(1000, 'para'))\n"
                              "Screen:HoldKey(0x11, true); p:Key(1000, 0x43); Screen:HoldKey(0x11, false)\n"
                              "for tab = 0, 2 do p:Select(1006, tab); p:Click(9) end\n"
                              "local h = {} for _, r in ipairs(Screen:Help()) do h[#h + 1] = r.data end\n"
                              "out('help', table.concat(h, ' '))\n");
  EXPECT_EQ(out, "choose\ttrue\nhelp\t13017 13019 13018\n");
  platform::IDataObject* data = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&data), platform::S_OK);
  platform::FormatEtc text;
  text.format = platform::CF_TEXT;
  text.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium plain;
  EXPECT_EQ(data->GetData(text, &plain), platform::S_OK);
  EXPECT_EQ(std::string(plain.global.begin(), plain.global.end()), std::string("<para></para>", 14));
  platform::FormatEtc item;
  item.format = platform::RegisterClipboardFormat(u"OV.Mavo 9 SGML");
  item.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium stored;
  ASSERT_EQ(data->GetData(item, &stored), platform::S_OK);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(stored.storage->OpenStream(u"item", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream), platform::S_OK);
  std::uint8_t bytes[16] = {};
  std::uint32_t got = 0;
  EXPECT_EQ(stream->Read(bytes, sizeof bytes, &got), platform::S_OK);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + got), (std::vector<std::uint8_t>{'p', 0, 'a', 0, 'r', 0, 'a', 0, 0, 0}));
  data->Release();
  static_cast<void>(platform::OleSetClipboard(nullptr));
}

}  // namespace
}  // namespace mavo::host
