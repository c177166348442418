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
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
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

// to(name, kind): the caret on the tag; toEntity(name): on the reference.
constexpr char kMoves[] =
    "local function to(name, kind)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  repeat\n"
    "    if sgml:GetTagName() == name and sgml:GetTagType() == kind then return true end\n"
    "  until not sgml:NextTag()\n"
    "  return false\n"
    "end\n"
    "local function toEntity(name)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  repeat\n"
    "    if sgml:GetEntity() == name then return true end\n"
    "  until not sgml:NextTag()\n"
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
                              "Screen:OnDialog(136, function(d)\n"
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
                              "Screen:OnDialog(136, function(d)\n"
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
                              "Screen:OnDialog(136, function(d) d:Close(2) end)\n"
                              "to('para', 1)\n"
                              "out('cancel', sgml:ReplaceTag(), sgml:GetTagAttributes(0))\n"
                              "Screen:OnDialog(136, function(d)\n"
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

}  // namespace
}  // namespace mavo::host
