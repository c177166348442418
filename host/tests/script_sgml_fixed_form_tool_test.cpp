// The fixed-form DSF tool as a macro's user meets it: CreateObject's
// "OV.FDDSFTOOL" and its Edit with the tool's dialog answered through
// Screen, the DSF file it saves read back by an outside reader of compound
// files, and the catalogue it registers the DSF in.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/run_mavo.h"
#include "host/tests/sgml_catalogue_files.h"
#include "host/tests/sgml_form_fixture.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-library/options/option_providers.h"
#include "sgml-ui/common/sgml_registry.h"
#include "tests/modules/option_provider/option_provider_module.h"

namespace mavo::host {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr char16_t kMemoDtd[] =
    u"<!ELEMENT memo - - (to, body)>\n"
    u"<!ELEMENT to - - (#PCDATA)>\n"
    u"<!ELEMENT body - - (#PCDATA)>\n"
    u"<!ATTLIST memo no CDATA #REQUIRED\n"
    u"               kind (a|b) a>\n";

// on(id, fn): fn answers the dialog of template id; boxes(): the texts of
// the message boxes since the last call; tree(d) and lines(d): the
// structure tree's and the cell list's rows joined by ',' and '|'.
constexpr char kOnTool[] =
    "Screen:Boxes()\n"
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function tree(d) return table.concat(d:Items(1018), ',') end\n"
    "local function lines(d) return table.concat(d:Items(1023), '|') end\n"
    "local function tool() return CreateObject('OV.FDDSFTOOL') end\n"
    // queue(fn): fn answers the next of the dialogs given to answered(ids);
    // types(p, id): an icon list's rows as text=type
    "local answers = {}\n"
    "local function queue(fn) answers[#answers + 1] = fn end\n"
    "local function answered(ids) for _, id in ipairs(ids) do on(id, function(p) table.remove(answers, 1)(p) end) end end\n"
    "local function types(p, id)\n"
    "  local c, t = p:Control(id), {}\n"
    "  for i = 0, c.Count - 1 do t[#t + 1] = c:GetItem(i) .. '=' .. string.format('%x', c:ItemTypeX(i)) end\n"
    "  return table.concat(t, ',')\n"
    "end\n";

bool HaveOlefile() { return std::system("/usr/bin/python3 -c 'import olefile' >/dev/null 2>&1") == 0; }

class ScriptFixedFormTool : public testing::SgmlFormScriptTest {
 protected:
  void SetUp() override {
    SgmlFormScriptTest::SetUp();
    // answers an earlier script left queued are not this test's
    platform::ResetMessageBoxesForTests();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
    dir_ = std::filesystem::path(Folder()) / "db";
    std::filesystem::create_directories(dir_ / "sub");
    RegistryKey key, sub;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("DefaultDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
    ASSERT_EQ(sub.SetString("Folder", dir_.string()), platform::ERROR_SUCCESS);
    WriteText("db/memo.dtd", kMemoDtd);
    Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo"});
  }
  void TearDown() override {
    static_cast<void>(platform::TakeMessageBoxLog());
    static_cast<void>(platform::TakeDialogLog());
    SgmlFormScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return SgmlFormScriptTest::Run(kOnTool + script, "=fixed form tool"); }
  void Catalogue(const std::vector<std::u16string>& records) { testing::WriteCatalogueRecords(dir_ / "OvSGMLDB", records); }
  std::string Records() const { return testing::CatalogueRecords(dir_ / "OvSGMLDB"); }
  // The form document of six cells: two pieces outside the table and four in it.
  std::string FormDocument(const std::string& name, const std::string& boxes = "{1, 2, 3, 20}, {1, 7, 3, 7}, {1, 12, 3, 12}, {1, 16, 3, 16}",
                           const std::string& more = "") {
    const std::string form = Folder() + "/" + name;
    const std::string made = SgmlFormScriptTest::Run(testing::FormDocumentScript(4, boxes, form, more), "=form");
    EXPECT_EQ(made.substr(made.size() - 7), "form\t0\n");
    return form;
  }
  // The text streams of a fixed-form DSF as an outside reader sees them,
  // "NAME=text" a line, and whether it holds the form document.
  std::string Streams(const std::string& path,
                      const std::string& names = "'VERSION','DSFNAME','DOCTYPE','DTD','STRUCTUREINFO_1','FRAMEINFO'") {
    const std::string script =
        "import olefile,sys\n"
        "f=olefile.OleFileIO(sys.argv[1])\n"
        "for n in [" + names + "]:\n"
        "  t=f.openstream(n).read().decode('utf-16-le').rstrip('\\x00') if f.exists(n) else '-'\n"
        "  sys.stdout.buffer.write((n+'='+t+'\\n').encode('utf-8'))\n"
        "print('MAVODOC', f.exists('MAVODOC'))\n";
    const std::string file = Folder() + "/streams.py";
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return "no script";
    std::fputs(script.c_str(), out);
    std::fclose(out);
    return testing::RunIn(Folder(), "/usr/bin/python3 '" + file + "' '" + path + "'").output;
  }
  // A fixed-form DSF at path with the form document and the given values.
  void MakeDsf(const std::string& path, const std::string& form, const std::u16string& version,
               const std::u16string& structure, const std::u16string& frames,
               const std::u16string& doctype = u"memo SYSTEM \"memo.dtd\"", const std::u16string& dtd = u"memo.dtd",
               const std::u16string& heading = u"メモ") {
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::CreateCompoundFile(path, kCreate, &root), platform::S_OK);
    std::shared_ptr<platform::Storage> doc, target;
    ASSERT_EQ(platform::OpenCompoundFile(form, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &doc), platform::S_OK);
    ASSERT_EQ(root->CreateStorage(u"MAVODOC", kCreate, &target), platform::S_OK);
    ASSERT_EQ(doc->CopyTo(*target), platform::S_OK);
    ASSERT_EQ(target->Commit(), platform::S_OK);
    PutFormText(*root, u"VERSION", version);
    PutFormText(*root, u"DOCTYPE", doctype);
    PutFormText(*root, u"DTD", dtd);
    PutFormText(*root, u"STRUCTUREINFO_1", structure);
    PutFormText(*root, u"DSFNAME", heading);
    PutFormText(*root, u"FRAMEINFO", frames);
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  std::filesystem::path dir_;
};

// Edit's answers before any dialog: the path's kind by its extension in any
// case, the files it names, a DTD the parser refuses (8011) or warns about
// (8012, No ends it, Yes opens the tool). A plain-text DSF ends with 5
// before the fixed form reads it, and no dialog is shown.
TEST_F(ScriptFixedFormTool, EditAnswersWhyItCannotStart) {
  WriteText("db/text.Dsf", u"Name = \"t\"\r\n");
  WriteText("db/refused.dtd", u"<!ENTITY x \"y\">\n");
  WriteText("db/warned.dtd", u"<!ELEMENT a - - (#PCDATA)>\n<!ELEMENT a - - (#PCDATA)>\n");
  const std::string d = dir_.string() + "/";
  const std::string out = Run(
      "on(148, function(w) out('dialog', w:Text(1012)); w:Close(2) end)\n"
      "for _, c in ipairs({{''}, {'" + d + "memo.dsf.bak'}, {'" + d + "memo'}, {'" + d + "gone.dsf'}, {'" + d + "text.Dsf'},\n"
      "    {'" + d + "gone.dtd'}, {'" + d + "refused.dtd'}, {'" + d + "warned.dtd', 7}, {'" + d + "warned.dtd', 6}}) do\n"
      "  if c[2] then Screen:Answer(c[2]) end\n"
      "  local t = tool()\n"
      "  local ok = t:Edit(c[1])\n"
      "  out(c[1]:gsub('.*/', ''), ok, t:ErrorCode(), #Screen:Dialogs(), boxes())\n"
      "end\n");
  EXPECT_EQ(out,
            "\tfalse\t2\t0\t\n"
            "memo.dsf.bak\tfalse\t1\t0\t\n"
            "memo\tfalse\t1\t0\t\n"
            "gone.dsf\tfalse\t3\t0\t\n"
            "text.Dsf\tfalse\t5\t0\t\n"
            "gone.dtd\tfalse\t4\t0\t\n"
            "refused.dtd\tfalse\t6\t0\tDTDに誤りがあります。\n処理を中止します。\n"
            "warned.dtd\tfalse\t6\t0\tDTDに誤りがあります。\n処理を継続しますか？\n"
            "dialog\t\n"
            "warned.dtd\ttrue\t0\t1\tDTDに誤りがあります。\n処理を継続しますか？\n");
}

// DTDFile and DSFFile give the database's form of the path: behind the
// database folder, or the path itself outside it.
TEST_F(ScriptFixedFormTool, TheFilesAreNamedAsTheDatabaseListsThem) {
  WriteText("db/sub/memo.dtd", kMemoDtd);
  WriteText("memo.dtd", kMemoDtd);
  const std::string out = Run(
      "on(148, function(w) w:Close(2) end)\n"
      "for _, p in ipairs({'" + dir_.string() + "/memo.dtd', '" + dir_.string() + "/sub/memo.dtd', '" + Folder() + "/memo.dtd'}) do\n"
      "  local t = tool()\n"
      "  out(t:Edit(p), t:DTDFile() == p, t:DTDFile():gsub('.*/db/', ''), t:DSFFile())\n"
      "end\n");
  EXPECT_EQ(out,
            "true\tfalse\tmemo.dtd\t\n"
            "true\tfalse\tsub/memo.dtd\t\n"
            "true\ttrue\t" + Folder() + "/memo.dtd\t\n");
}


// A new DSF from the DTD: the document element alone with its required
// attribute, neither deletable; the name completed on leaving the field;
// no save before a form document (5324); 5314 answered No keeps the tree,
// Yes gives the basic structure; the form's six cells listed; a field bound
// to a cell, a second one refused there (5318), the first moved to another
// cell (its old cell let go). OK saves the file (VERSION "2.0") and
// registers it once as "C".
TEST_F(ScriptFixedFormTool, ANewDsfIsBuiltFromTheDtdBoundToCellsSavedAndRegistered) {
  const std::string form = FormDocument("form.omd");
  const std::string out = Run(
      "on(148, function(d)\n"
      "  out('open', d.Title, d:Text(1012), d:Text(1013), d:Enabled(1184), tree(d))\n"
      "  d:Select(1018, 0); out('root', d:Enabled(1007), d:Enabled(1006), d:Enabled(1010))\n"
      "  d:Select(1018, 2); out('value', d:Enabled(1007))\n"
      "  d:SetText(1014, 'm'); d:SetText(1015, 'メモ'); d:Click(1068)\n"
      "  out('name', d:Text(1014), boxes())\n"
      "  out('noform', d:Close(1), boxes())\n"
      "  Screen:Answer(7); d:Click(1029); out('kept', tree(d), boxes())\n"
      "  Screen:Answer(6); d:Click(1029); out('basic', tree(d), boxes())\n"
      "  Screen:Open('" + form + "'); d:Click(1136); out('cells', lines(d), d:Enabled(1184), boxes())\n"
      "  d:Select(1018, 4); d:Select(1023, 2); out('bindable', d:Enabled(1010), d:Enabled(1011)); d:Click(1010)\n"
      "  out('bound', tree(d), lines(d), d:Selected(1018), d:Enabled(1011))\n"
      "  d:Select(1018, 6); d:Select(1023, 2); d:Click(1010); out('taken', boxes())\n"
      "  d:Select(1018, 4); d:Select(1023, 4); d:Click(1010); out('moved', tree(d), lines(d))\n"
      "  out('ok', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "memo.dtd").string() + "'), t:ErrorCode(), t:DTDFile(), t:DSFFile())\n");
  EXPECT_EQ(out,
            "open\t定型作成ﾂｰﾙ用DSF設定\tmemo.dtd\tmemo SYSTEM \"memo.dtd\"\tfalse\tmemo,  no,    領域[未登録]\n"
            "root\tfalse\ttrue\tfalse\n"
            "value\tfalse\n"
            "name\tm.dsf\t編集中の 文書構造 に不適切な部分があります。\n"
            "noform\tfalse\tMavo文書を設定してください。\n"
            "kept\tmemo,  no,    領域[未登録]\t編集中の 文書構造 が失われます。\nよろしいですか？\n"
            "basic\tmemo,  no,    領域[未登録],  to,    領域[未登録],  body,    領域[未登録]\t"
            "編集中の 文書構造 が失われます。\nよろしいですか？\n"
            "cells\t  1.\t\t|  2.\t\t|  3.\t\t|  4.\t\t|  5.\t\t|  6.\t\t\ttrue\t\n"
            "bindable\ttrue\tfalse\n"
            "bound\tmemo,  no,    領域[未登録],  to,    領域[3.],  body,    領域[未登録]\t"
            "  1.\t\t|  2.\t\t|  3.\t\t<to|  4.\t\t|  5.\t\t|  6.\t\t\t4\ttrue\n"
            "taken\t指定された罫線枠領域に、要素または属性がすでに登録されています。\n"
            "moved\tmemo,  no,    領域[未登録],  to,    領域[5.],  body,    領域[未登録]\t"
            "  1.\t\t|  2.\t\t|  3.\t\t|  4.\t\t|  5.\t\t<to|  6.\t\t\n"
            "ok\ttrue\t\n"
            "edit\ttrue\t0\tmemo.dtd\t\n");
  EXPECT_EQ(Records(), "1|memo.dtd|memo.dtd|memo|C|メモ|m.dsf|memo.dtd");
  // the tool worked on a copy of its own: the user's form is still there
  EXPECT_TRUE(std::filesystem::exists(form));
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "m.dsf").string()),
            "VERSION=2.0\nDSFNAME=メモ\nDOCTYPE=memo SYSTEM \"memo.dtd\"\nDTD=memo.dtd\n"
            "STRUCTUREINFO_1= 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[##5.##]:-:0:0:::"
            " 1:[body]:+:101:0::: 2:[**]:=:0:0:::\n"
            "FRAMEINFO=  1.::   2.::   3.::   4.::   5.::<to   6.:: \n"
            "MAVODOC True\n");
}

// A DSF of another version opens with 5334 and stays editable; an optional
// attribute is deleted with its cell's registration; another existing file
// asks 8016 (No keeps the dialog), the DSF's own name (five characters
// ending ".dsf") is kept and asks nothing, and a heading already filed as a
// standard fixed form ("CS") is not filed again.
TEST_F(ScriptFixedFormTool, AnExistingDsfIsEditedAndSavedUnderItsOwnName) {
  const std::string form = FormDocument("form.omd");
  MakeDsf((dir_ / "m.dsf").string(), form, u"3.0",
          u" 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[kind]:>:1:0::: 2:[##2.##]:-:0:0:::"
          u" 1:[to]:+:101:0::: 2:[##3.##]:-:0:0::: 1:[body]:+:101:0::: 2:[**]:=:0:0:::",
          u"  1.::   2.::>kind   3.:a：b:<to   4.::   5.::   6.:: ");
  WriteText("db/other.dsf", u"x");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"CS", u"メモ", u"m.dsf", u"memo.dtd"});
  const std::string out = Run(
      "on(148, function(d)\n"
      "  out('open', d:Text(1014), d:Text(1015), tree(d), lines(d), boxes())\n"
      "  d:Select(1018, 3); out('kind', d:Enabled(1007)); d:Click(1007)\n"
      "  out('deleted', tree(d), lines(d))\n"
      "  d:Select(1018, 1); out('required', d:Enabled(1007))\n"
      "  d:SetText(1014, 'other.dsf'); out('other', d:Close(1), boxes())\n"
      "  d:SetText(1014, 'm.dsf'); out('own', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "m.dsf").string() + "'), t:ErrorCode(), t:DSFFile(), t:DTDFile())\n");
  EXPECT_EQ(out,
            "open\tm.dsf\tメモ\tmemo,  no,    領域[未登録],  kind,    領域[2.],  to,    領域[3.],  body,    領域[未登録]\t"
            "  1.\t\t|  2.\t\t>kind|  3.\ta：b\t<to|  4.\t\t|  5.\t\t|  6.\t\t\t"
            "DSFファイルのバージョンが違います。\n保存すると情報が失われる可能性があります。\n"
            "kind\ttrue\n"
            "deleted\tmemo,  no,    領域[未登録],  to,    領域[3.],  body,    領域[未登録]\t"
            "  1.\t\t|  2.\t\t|  3.\ta：b\t<to|  4.\t\t|  5.\t\t|  6.\t\t\n"
            "required\tfalse\n"
            "other\tfalse\t同名のファイルが存在します。上書きしてよろしいですか？\n"
            "own\ttrue\t\n"
            "edit\ttrue\t0\tm.dsf\t\n");
  EXPECT_EQ(Records(), "1|memo.dtd|memo.dtd|memo|CS|メモ|m.dsf|memo.dtd");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "m.dsf").string()),
            "VERSION=2.0\nDSFNAME=メモ\nDOCTYPE=memo SYSTEM \"memo.dtd\"\nDTD=memo.dtd\n"
            "STRUCTUREINFO_1= 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[##3.##]:-:0:0:::"
            " 1:[body]:+:101:0::: 2:[**]:=:0:0:::\n"
            "FRAMEINFO=  1.::   2.::   3.:a：b:<to   4.::   5.::   6.:: \n"
            "MAVODOC True\n");
}

// A form with fewer cells than the registrations: the one left over is a
// " *" line, 5340 tells so and its field is selected; OK asks 5339 and
// releases it before saving. A ":" in a cell's text is kept as "：".
TEST_F(ScriptFixedFormTool, RegistrationsWithoutTheirCellAreReleasedAtOk) {
  const std::string form = FormDocument("form.omd");
  const std::string small = FormDocument("small.omd", "{1, 2, 3, 12}, {1, 7, 3, 7}", "cur.Row = 2; cur.Column = 5; ed:Insert('a:b')\n");
  MakeDsf((dir_ / "m.dsf").string(), form, u"2.0",
          u" 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[##5.##]:-:0:0:::"
          u" 1:[body]:+:101:0::: 2:[##3.##]:-:0:0:::",
          u"  1.::   2.::   3.::<body   4.::   5.::<to   6.:: ");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"C", u"メモ", u"m.dsf", u"memo.dtd"});
  const std::string out = Run(
      "on(148, function(d)\n"
      "  Screen:Open('" + small + "'); d:Click(1136)\n"
      "  out('loaded', lines(d), d:Selected(1018), boxes())\n"
      "  Screen:Answer(2); out('cancel', d:Close(1), boxes(), d:Selected(1018))\n"
      "  Screen:Answer(1); out('ok', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "m.dsf").string() + "'), t:ErrorCode())\n");
  EXPECT_EQ(out,
            "loaded\t  1.\t\t|  2.\t\t|  3.\ta:b\t<body|  4.\t\t| *5.\t\t<to\t4\t無効になった領域番号に対応づけられた要素があります。\n"
            "cancel\tfalse\t無効になった領域番号に対応づけられた要素が残ったままでは保存できません。\n"
            "無効な領域登録を全て解除して保存します。\t4\n"
            "ok\ttrue\t無効になった領域番号に対応づけられた要素が残ったままでは保存できません。\n"
            "無効な領域登録を全て解除して保存します。\n"
            "edit\ttrue\t0\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "m.dsf").string()),
            "VERSION=2.0\nDSFNAME=メモ\nDOCTYPE=memo SYSTEM \"memo.dtd\"\nDTD=memo.dtd\n"
            "STRUCTUREINFO_1= 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[**]:=:0:0:::"
            " 1:[body]:+:101:0::: 2:[##3.##]:-:0:0:::\n"
            "FRAMEINFO=  1.::   2.::   3.:a：b:<body   4.:: \n"
            "MAVODOC True\n");
}

// A DTD from which no instance can be made: the basic structure shows 5315
// and OK is disabled. Add and comment open their dialogs (cancelled, they
// change nothing), from the buttons and from the tree's shortcut menu,
// which greys what the node does not allow and opens only over a node.
TEST_F(ScriptFixedFormTool, AFailedBasicStructureDisablesOkAndTheMenuRunsTheButtonsCommands) {
  WriteText("db/loop.dtd", u"<!ELEMENT loop - - (loop)>\n");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"1", u"loop.dtd", u"loop.dtd", u"loop"});
  const std::string out = Run(
      "on(146, function(p) out('add', p.Title, table.concat(p:Items(1028), ',')); p:Close(2) end)\n"
      "on(149, function(c) out('comment', c.Title, c:Text(1071)); c:Close(2) end)\n"
      "on(148, function(d)\n"
      "  out('open', d:Text(1013), tree(d), d:Enabled(1))\n"
      "  d:Select(1018, 0); d:Click(1006); d:Click(1069); out('pick', tree(d), boxes())\n"
      "  Screen:Menus(); Screen:Menu(32776); d:Mouse(1018, 'rup', 10, 8)\n"
      "  Screen:Menu(32775); d:Mouse(1018, 'rup', 10, 8); d:Mouse(1018, 'rup', 10, 40)\n"
      "  for _, m in ipairs(Screen:Menus()) do\n"
      "    local t = {}\n"
      "    for _, e in ipairs(m.items) do t[#t + 1] = (e.separator and '-' or e.text) .. (e.grayed and ':grey' or '') end\n"
      "    out('menu', table.concat(t, '|'), m.chosen)\n"
      "  end\n"
      "  out('chosen', tree(d), boxes())\n"
      "  Screen:Answer(6); d:Click(1029); out('basic', tree(d), d:Enabled(1), boxes())\n"
      "  Screen:Help(); d:Click(9)\n"
      "  for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n"
      "  d:Close(2)\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "loop.dtd").string() + "'), t:ErrorCode())\n");
  EXPECT_EQ(out,
            "open\tloop SYSTEM \"loop.dtd\"\tloop\ttrue\n"
            "add\t追加\tloop\n"
            "comment\tｺﾒﾝﾄ\t\n"
            "pick\tloop\t\n"
            "add\t追加\tloop\n"
            "menu\t追加(&A)|削除(&D):grey|ﾌﾟﾛﾊﾟﾃｨ(&P)|-|領域登録(&L):grey|領域解除(&U):grey|文字属性(&E):grey\t0\n"
            "menu\t追加(&A)|削除(&D):grey|ﾌﾟﾛﾊﾟﾃｨ(&P)|-|領域登録(&L):grey|領域解除(&U):grey|文字属性(&E):grey\t32775\n"
            "chosen\tloop\t\n"
            "basic\tloop\tfalse\t編集中の 文書構造 が失われます。\nよろしいですか？|"
            "基本構造を作成できませんでした。\nDTDやその文書型の設定を確認してください。\n"
            "help\t13022\n"
            "edit\ttrue\t0\n");
}

// The DTD/DSF list's fixed-form entry opens the tool on that DSF, and its
// Cancel keeps the file as it was.
TEST_F(ScriptFixedFormTool, TheListsFixedFormEntryOpensTheTool) {
  const std::string form = FormDocument("form.omd");
  MakeDsf((dir_ / "m.dsf").string(), form, u"2.0", u" 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1:::", u"");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"C", u"メモ", u"m.dsf", u"memo.dtd"});
  const auto before = std::filesystem::last_write_time(dir_ / "m.dsf");
  const std::string out = Run(
      "local sgml = Control.Document.SGML\n"
      "on(157, function(d) d:Select(1139, '定型作成'); out('forms', table.concat(d:Items(1147), ',')); d:Select(1147, 1); d:Close(1) end)\n"
      "on(148, function(f) out('tool', f:Text(1014), f:Text(1015), tree(f)); f:Close(2) end)\n"
      "out('edit', sgml:EditDSF())\n");
  EXPECT_EQ(out, "forms\tmemo.dtd,  メモ\ntool\tm.dsf\tメモ\tmemo,  no,    領域[未登録]\nedit\ttrue\n");
  EXPECT_EQ(std::filesystem::last_write_time(dir_ / "m.dsf"), before);
}


// The field property dialog (147) answered the user's way: the body's
// content field opens on the fixed page with its kind locked and gives back
// "**" and its escaped content; the to field goes from normal to fixed
// (an unknown variable 5304, an open "&" 5332, 日付１ and "&amp;" taken),
// then to a list (the items' own refusals, deleting keeps a selection,
// 5329 at 31 half-width or 16 full-width characters, 5307 for a value that
// is no title), then to a check box that keeps the list's name, note and
// item. Without providers the extended list cannot be chosen. The saved
// STRUCTUREINFO holds the names and property texts.
TEST_F(ScriptFixedFormTool, AFieldsPropertiesBuildItsNameAndPropertyText) {
  // the references the escaped texts use are declared, so the form's SGML parses
  WriteText("db/memo.dtd", std::u16string(kMemoDtd) +
                               u"<!ENTITY lt CDATA \"<\">\n<!ENTITY gt CDATA \">\">\n<!ENTITY quot CDATA '\"'>\n"
                               u"<!ENTITY amp CDATA \"&#38;\">\n");
  const std::string form = FormDocument("form.omd");
  MakeDsf((dir_ / "m.dsf").string(), form, u"2.0",
          u" 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[##3.##]:-:0:0:::"
          u" 1:[body]:+:101:0::: 2:[**]:=:0:0:::",
          u"  1.::   2.::   3.::<to   4.::   5.::   6.:: ");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"C", u"メモ", u"m.dsf", u"memo.dtd"});
  const std::string out = Run(
      "answered({147})\n"
      "local function shown(p, ids) local t = {} for _, i in ipairs(ids) do t[#t + 1] = p:Visible(i) and 1 or 0 end return table.concat(t) end\n"
      "local function on4(p) return (p:Enabled(1127) and 1 or 0) .. (p:Enabled(1128) and 1 or 0) .. (p:Enabled(1129) and 1 or 0) .. (p:Enabled(1130) and 1 or 0) end\n"
      "local function add(p, t, v) p:SetText(1252, t); p:SetText(1257, v or ''); p:Click(1126); return boxes() end\n"
      "on(148, function(d)\n"
      "  queue(function(p)\n"
      "    out('content', p.Title, p:Text(1050), p:Checked(1045), p:Enabled(1044), p:Enabled(1048), shown(p, {1039, 1248, 1036, 1135}),\n"
      "        p:Text(1036), p:Text(1034), #p:Items(1036))\n"
      "    p:SetText(1039, 'a<b \"q\" '); p:Select(1036, 14); p:Click(1070)\n"
      "    out('typed', p:Text(1039), p:Text(1034)); p:Check(1248); out('ok', p:Close(1), boxes())\n"
      "  end)\n"
      "  d:Select(1018, 6); d:Click(1009); out('tree', tree(d)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    out('normal', p:Text(1050), p:Checked(1044), shown(p, {1039, 1135}))\n"
      "    p:Check(1045); out('fixed', p:Checked(1044), p:Checked(1045), shown(p, {1039, 1248}), p:Text(1039))\n"
      "    for _, c in ipairs({'<<日付9>>', 'a &amp', '終わり <<日付１'}) do p:SetText(1039, c); out('refused', p:Close(1), boxes(), p.Focus) end\n"
      "    p:SetText(1039, '<<日付１>> &amp; x'); out('ok', p:Close(1), boxes())\n"
      "  end)\n"
      "  d:Select(1018, 4); d:Click(1009); out('tree', tree(d)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    out('again', p:Checked(1045), p:Text(1039), p:Checked(1248), p:Enabled(1048))\n"
      "    p:Check(1047); out('list', p:Text(1057), shown(p, {1039, 1135, 1010, 1266}), on4(p), p:Enabled(1126))\n"
      "    out('items', add(p, ''), add(p, 't\"'), add(p, 't1', 'v&x'), add(p, 't1', 'v1'), add(p, 't2', 'v2'), add(p, 't3'),\n"
      "        add(p, 'x', 'v1'), table.concat(p:Items(1010), '|'), p:Text(1252))\n"
      "    p:Select(1010, 2); out('picked', p:Text(1252), p:Text(1257), on4(p))\n"
      "    p:Click(1128); out('deleted', table.concat(p:Items(1010), '|'), p:Selected(1010), p:Text(1252), on4(p))\n"
      "    p:Click(1128); p:Click(1128); out('empty', #p:Items(1010), on4(p))\n"
      "    add(p, 't1', 'v1'); add(p, 't2', 'v2')\n"
      "    p:SetText(1237, 'v1')\n"
      "    for _, n in ipairs({string.rep('a', 31), string.rep('a', 30), string.rep('名', 16)}) do\n"
      "      p:SetText(1135, n); out('name', #n, p:Close(1), boxes())\n"
      "    end\n"
      "    p:SetText(1135, string.rep('名', 15)); p:SetText(1237, 't1'); p:SetText(1236, '注'); p:Check(1249, false)\n"
      "    out('ok', p:Close(1), boxes())\n"
      "  end)\n"
      "  d:Click(1009); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    out('reopened', p:Checked(1047), table.concat(p:Items(1010), '|'), p:Text(1135) == string.rep('名', 15), p:Text(1237))\n"
      "    p:Check(1046); out('check', p:Text(1057), p:Text(1135) == string.rep('名', 15), p:Text(1236), p:Text(1237), shown(p, {1010, 1242}))\n"
      "    out('empty', p:Close(1), boxes())\n"
      "    p:SetText(1242, '&x'); p:SetText(1243, 'いいえ'); p:SetText(1244, 'する'); p:SetText(1245, 'しない')\n"
      "    out('open', p:Close(1), boxes(), p.Focus)\n"
      "    p:SetText(1242, 'はい'); out('ok', p:Close(1), boxes())\n"
      "  end)\n"
      "  d:Click(1009); out('tree', tree(d))\n"
      "  out('saved', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "m.dsf").string() + "'), t:ErrorCode())\n");
  const std::string tree = "memo,  no,    領域[未登録],  to,    領域[3.],  body,    領域[未登録]";
  const std::string good = "check\t編集中の 文書構造 は適切です。\n";
  const std::string unknown = "未定義のシステム変数があります。\n内容を確認してください。";
  const std::string tooLong = "名称 が長すぎます。\n半角文字で30文字、全角文字で15文字以内で設定してください。";
  EXPECT_EQ(out,
            "content\t内容のﾌﾟﾛﾊﾟﾃｨ\t未登録\ttrue\tfalse\tfalse\t1110\t日付１\t西暦年月日表記（XXXX年XX月XX日）\t15\n"
            "typed\t<<秒１>>a<b \"q\" \t秒表記（XX）\n"
            "ok\ttrue\t\n"
            "tree\t" + tree + "\n" + good +
            "normal\t3\ttrue\t00\n"
            "fixed\tfalse\ttrue\t11\t\n"
            "refused\tfalse\t" + unknown + "\t1039\n"
            "refused\tfalse\t内容 の実体参照に ; を付けてください。\t1039\n"
            "refused\tfalse\t" + unknown + "\t1039\n"
            "ok\ttrue\t\n"
            "tree\t" + tree + "\n" + good +
            "again\ttrue\t<<日付１>> &amp; x\tfalse\tfalse\n"
            "list\t初期値(&K)\t0110\t0000\ttrue\n"
            "items\tタイトル を入力してください。\tタイトル と 値 に、 \" を入力しないでください。\t値 の実体参照述に ; を付けてください。\t\t\t\t"
            "同じ タイトル または 値 が登録されています。\tt1\tv1|t2\tv2|t3\tt3\tx\n"
            "picked\tt3\tt3\t1110\n"
            "deleted\tt1\tv1|t2\tv2\t1\tt2\t1110\n"
            "empty\t0\t0000\n"
            "name\t31\tfalse\t" + tooLong + "\n"
            "name\t30\tfalse\t初期値 が 項目一覧 に登録されていません。\n"
            "name\t48\tfalse\t" + tooLong + "\n"
            "ok\ttrue\t\n" + good +
            "reopened\ttrue\tt1\tv1|t2\tv2\ttrue\tt1\n"
            "check\t項目名(&K)\ttrue\t注\tt1\t01\n"
            "empty\tfalse\t項目名 、 選択文字列 または ポップアップメニュー項目 が設定されていません。\n"
            "open\tfalse\t選択文字列 の実体参照述に ; を付けてください。\t1242\n"
            "ok\ttrue\t\n"
            "tree\t" + tree + "\n"
            "saved\ttrue\t\n"
            "edit\ttrue\t0\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "m.dsf").string()),
            "VERSION=2.0\nDSFNAME=メモ\nDOCTYPE=memo SYSTEM \"memo.dtd\"\nDTD=memo.dtd\n"
            "STRUCTUREINFO_1= 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0:::"
            " 2:[<<3.t1]:#:0:0::0 \"名名名名名名名名名名名名名名名\" \"注\" \"t1\" \"はい\" \"いいえ\" \"する\" \"しない\":"
            " 1:[body]:+:101:0::: 2:[**<<秒１>>a&lt;b &quot;q&quot; ]:=:0:0::1:\n"
            "FRAMEINFO=  1.::   2.::   3.::<to   4.::   5.::   6.:: \n"
            "MAVODOC True\n");
}


// The element and attribute pick (146) the user's way: adding under an
// element of mixed content lists "#PCDATA" and its two elements, and
// "#PCDATA" becomes a content field; an attribute's declaration shows its
// default ("#FIXED " and the text, "#IMPLIED", the default value), a
// required one stays checked; of an element with 130 attributes all
// checked, the first 125 become nodes; the element's own properties add
// and remove attribute nodes. The comment (149) takes 秒１ and keeps what
// it was given, refuses an unknown variable with the text kept, and is
// saved.
TEST_F(ScriptFixedFormTool, PickedElementsAndAttributesBecomeNodesAndTheCommentIsChecked) {
  std::u16string wide = u"<!ATTLIST wide";
  for (int i = 1; i <= 130; ++i) wide += u" a" + platform::Utf8ToUtf16(std::to_string(i)) + u" CDATA #IMPLIED";
  WriteText("db/pick.dtd", u"<!ELEMENT doc - - (p+, wide?)>\n<!ELEMENT p - - (#PCDATA|b|i)*>\n<!ELEMENT b - - (#PCDATA)>\n"
                           u"<!ELEMENT i - O EMPTY>\n<!ELEMENT wide - - (#PCDATA)>\n"
                           u"<!ATTLIST b req CDATA #REQUIRED fix CDATA #FIXED \"f\" opt CDATA #IMPLIED kind (z|x|y) x>\n" +
                               wide + u">\n");
  Catalogue({u"1", u"pick.dtd", u"pick.dtd", u"doc"});
  const std::string form = FormDocument("form.omd");
  const std::string out = Run(
      "answered({146, 149})\n"
      "local function row(p, i) p:Control(1158).ListIndex = i; return p:Text(1159) .. '/' .. p:Text(1014) end\n"
      "on(148, function(d)\n"
      "  out('open', tree(d))\n"
      "  queue(function(p) out('doc', p.Title, table.concat(p:Items(1028), ','), p:Enabled(1158)); p:Select(1028, 'p'); p:Close(1) end)\n"
      "  d:Select(1018, 0); d:Click(1006); out('p', tree(d), d:Selected(1018)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p) out('mixed', table.concat(p:Items(1028), ','), p:Selected(1028)); p:Close(1) end)\n"
      "  d:Select(1018, 1); d:Click(1006); out('pcdata', tree(d), d:Selected(1018)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    p:Select(1028, 'b'); out('b', types(p, 1158), row(p, 1), row(p, 2), row(p, 3), row(p, 0))\n"
      "    p:Key(1158, 0x20); out('required', types(p, 1158)); p:Close(1)\n"
      "  end)\n"
      "  d:Select(1018, 1); d:Click(1006); out('added', tree(d)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    out('props', p.Title, table.concat(p:Items(1028), ','), types(p, 1158))\n"
      "    row(p, 2); p:Key(1158, 0x20); p:Close(1)\n"
      "  end)\n"
      "  d:Select(1018, 4); d:Click(1009); out('opt', tree(d)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p) out('has', types(p, 1158)); row(p, 2); p:Key(1158, 0x20); p:Close(1) end)\n"
      "  d:Select(1018, 4); d:Click(1009); out('removed', tree(d)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(p)\n"
      "    p:Select(1028, 'wide')\n"
      "    for i = 0, p:Control(1158).Count - 1 do row(p, i); p:Key(1158, 0x20) end\n"
      "    p:Close(1)\n"
      "  end)\n"
      "  d:Select(1018, 0); d:Click(1006); out('wide', #d:Items(1018), d:Items(1018)[9], d:Items(1018)[260])\n"
      "  d:Select(1018, 8); d:Click(1007); out('dropped', #d:Items(1018)); d:Click(1068); out('check', boxes())\n"
      "  queue(function(c) out('comment', c.Title, c:Text(1071), #c:Items(1036)); c:SetText(1071, '作成 '); c:SelectText(1071, 3, 3); c:Select(1036, 14); c:Click(1070); out('typed', c:Text(1071)); c:Close(1) end)\n"
      "  d:Click(1069)\n"
      "  queue(function(c)\n"
      "    out('again', c:Text(1071))\n"
      "    for _, t in ipairs({'<<未知>>', 'a <<日付１'}) do c:SetText(1071, t); out('refused', c:Close(1), boxes(), c:Text(1071)) end\n"
      "    c:Close(2)\n"
      "  end)\n"
      "  d:Click(1069)\n"
      "  d:SetText(1014, 'p.dsf'); d:SetText(1015, 'ピック')\n"
      "  Screen:Open('" + form + "'); d:Click(1136)\n"
      "  out('saved', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "pick.dtd").string() + "'), t:ErrorCode())\n");
  const std::string none = "領域[未登録]";
  const std::string good = "check\t編集中の 文書構造 は適切です。\n";
  const std::string withB = "doc,  p,    " + none + ",    " + none + ",    b,      req,        " + none + ",      " + none;
  const std::string unknown = "未定義のシステム変数があります。\n内容を確認してください。";
  EXPECT_EQ(out,
            "open\tdoc\n"
            "doc\t追加\tp\tfalse\n"
            "p\tdoc,  p,    " + none + "\t0\n" + good +
            "mixed\t#PCDATA,b,i\t0\n"
            "pcdata\tdoc,  p,    " + none + ",    " + none + "\t3\n" + good +
            "b\treq=231,fix=200,opt=200,kind=200\tCDATA/#FIXED f\tCDATA/#IMPLIED\t指定された値から選択/x\tCDATA/#REQUIRED\n"
            "required\treq=231,fix=200,opt=200,kind=200\n"
            "added\t" + withB + "\n" + good +
            "props\t要素のﾌﾟﾛﾊﾟﾃｨ\tb\treq=231,fix=200,opt=200,kind=200\n"
            "opt\t" + withB + ",      opt,        " + none + "\n" + good +
            "has\treq=231,fix=200,opt=210,kind=200\n"
            "removed\t" + withB + "\n" + good +
            "wide\t260\t  wide\t    " + none + "\n"
            "dropped\t8\n" + good +
            "comment\tｺﾒﾝﾄ\t\t15\n"
            "typed\t作成 <<秒１>>\n"
            "again\t作成 <<秒１>>\n"
            "refused\tfalse\t" + unknown + "\t<<未知>>\n"
            "refused\tfalse\t" + unknown + "\ta <<日付１\n"
            "saved\ttrue\t\n"
            "edit\ttrue\t0\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "p.dsf").string(), "'COMMENT'"), "COMMENT=作成 <<秒１>>\nMAVODOC True\n");
}


// The character attributes of a field (181) and its row dialogs the user's
// way: a size row (190) keeps a size as the box is left (3.0 for no size,
// one decimal kept) and refuses sizes out of order (5310); an element row
// (189) never offers an EMPTY element, keeps a required attribute checked
// and refuses OK (5311) until it has a value, stores the first sorted value
// of an enumerated attribute only looked at, and refuses a value the field's
// text cannot carry; the same element and values as another row is refused
// (5328) and the row asked again; the ruby row (191) decides element ruby,
// content ruby or "適応不可" from the DTD and sets the ruby element's
// attributes in 198; the paragraph box adds row 21. The text is saved with
// the field and read back by the dialog.
TEST_F(ScriptFixedFormTool, CharacterAttributesMapEachRowToAnElementOfTheParent) {
  WriteText("db/note.dtd",
            u"<!ELEMENT note - - (p+)>\n<!ELEMENT p - - (#PCDATA|b|big|e|ruby|rubyc|bad|two)*>\n"
            u"<!ELEMENT (b|big|rb|rt) - - (#PCDATA)>\n<!ELEMENT e - O EMPTY>\n<!ELEMENT ruby - - (rb, rt)>\n"
            u"<!ELEMENT rubyc - - (#PCDATA|rt)>\n<!ELEMENT bad - - (rb, rt, b)>\n<!ELEMENT two - - (rb|b)>\n"
            u"<!ATTLIST b level (z|x|y) #IMPLIED req CDATA #REQUIRED fix CDATA #FIXED \"f\">\n"
            u"<!ATTLIST rt side (under|over) #IMPLIED>\n");
  const std::string form = FormDocument("form.omd");
  MakeDsf((dir_ / "n.dsf").string(), form, u"2.0", u" 0:[note]:+:101:1::: 1:[p]:+:101:0::: 2:[##1.##]:-:0:0:::",
          u"  1.::<p   2.::   3.::   4.::   5.::   6.:: ", u"note SYSTEM \"note.dtd\"", u"note.dtd", u"ノート");
  Catalogue({u"1", u"note.dtd", u"note.dtd", u"note", u"C", u"ノート", u"n.dsf", u"note.dtd"});
  const std::string out = Run(
      "answered({181, 189, 190, 191, 198})\n"
      "local function click(p, i) p:Control(1078).ListIndex = i end\n"
      "local function tick(p, i) click(p, i); p:Key(1078, 0x20) end\n"
      "local function sizes(p) return p:Text(1199) .. ' ' .. p:Text(1200) .. ' ' .. p:Text(1201) end\n"
      "local function shown(p, ids) local t = {} for _, i in ipairs(ids) do t[#t + 1] = (p:Visible(i) and 'v' or '-') .. (p:Enabled(i) and 'e' or '-') end return table.concat(t, ' ') end\n"
      "local function row(f, r) f:Select(1010, r); f:Click(1126) end\n"
      "on(148, function(d)\n"
      "  queue(function(f)\n"
      "    out('open', f.Title, f:Text(1185), #f:Items(1010), f:Items(1010)[1], f:Items(1010)[7], f:Items(1010)[21], f:Enabled(1269), f:Checked(1269))\n"
      "    queue(function(p)\n"
      "      out('size', p.Title, table.concat(p:Items(1196), ','), sizes(p), p:Enabled(1199))\n"
      "      p:Select(1196, 'big'); out('big', sizes(p), p:Enabled(1199), p:Enabled(1078))\n"
      "      local kept = {}\n"
      "      for _, v in ipairs({'500.0', '3.0', '500.1', '2.9', '3.x', '-1', '', '7', '7.25', '7.'}) do\n"
      "        p:SetText(1199, v); p:SelectText(1201, 0, 0); kept[#kept + 1] = p:Text(1199)\n"
      "      end\n"
      "      out('kept', table.concat(kept, ','))\n"
      "      p:SetText(1199, '10.0'); p:SetText(1200, '20.0'); p:SetText(1201, '25.0'); out('order', p:Close(1), boxes())\n"
      "      p:SetText(1199, '12.0'); p:SetText(1200, '12.0'); p:SetText(1201, '12.0'); out('equal', p:Close(1), boxes())\n"
      "    end)\n"
      "    row(f, 3); out('row3', f:Items(1010)[4])\n"
      "    queue(function(p)\n"
      "      out('bold', p.Title, table.concat(p:Items(1196), ','), p:Enabled(1078))\n"
      "      p:Select(1196, 'b'); out('b', types(p, 1078), shown(p, {1223, 1233}))\n"
      "      tick(p, 1); out('locked', types(p, 1078), p:Close(1), boxes())\n"
      "      click(p, 1); p:SetText(1233, 'a/b'); click(p, 0)\n"
      "      out('level', shown(p, {1223, 1233}), table.concat(p:Items(1223), ','), p:Text(1223))\n"
      "      p:Key(1078, 0x20); click(p, 2); out('fixed', shown(p, {1223, 1233}), p:Text(1233), types(p, 1078))\n"
      "      out('slash', p:Close(1), boxes())\n"
      "      click(p, 1); out('back', p:Text(1233)); p:SetText(1233, 'v1'); out('ok', p:Close(1), boxes())\n"
      "    end)\n"
      "    row(f, 6); out('row6', f:Items(1010)[7])\n"
      "    local function same(p) p:Select(1196, 'b'); click(p, 1); p:SetText(1233, 'v1'); tick(p, 0); click(p, 2); out('same', p:Close(1)) end\n"
      "    queue(same)\n"
      "    queue(function(p) out('asked', p:Text(1196)); p:Select(1196, 'b'); click(p, 1); p:SetText(1233, 'v2'); click(p, 0); out('other', p:Close(1), boxes()) end)\n"
      "    row(f, 7); out('row7', boxes(), f:Items(1010)[8])\n"
      "    queue(function(p)\n"
      "      out('ruby', p.Title, shown(p, {1232, 1233, 1126, 1127, 1200, 1}))\n"
      "      for _, e in ipairs({'rubyc', 'bad', 'two', 'ruby'}) do\n"
      "        p:Select(1196, e); out(e, p:Text(1232), p:Text(1233), shown(p, {1232, 1233, 1126, 1127, 1200, 1}))\n"
      "      end\n"
      "      queue(function(a)\n"
      "        out('rt', a.Title, a:Text(1271), types(a, 1078), shown(a, {1223, 1233}), table.concat(a:Items(1223), ','), a:Text(1223))\n"
      "        a:Key(1078, 0x20); a:Close(1)\n"
      "      end)\n"
      "      p:Click(1127); out('done', p:Close(1), boxes())\n"
      "    end)\n"
      "    row(f, 20); out('row20', f:Items(1010)[21])\n"
      "    f:Check(1269); f:Close(1)\n"
      "  end)\n"
      "  d:Select(1018, 2); out('enabled', d:Enabled(1126)); d:Click(1126); out('tree', tree(d))\n"
      "  queue(function(f)\n"
      "    out('reopened', f:Checked(1269), f:Items(1010)[4], f:Items(1010)[7], f:Items(1010)[8], f:Items(1010)[21])\n"
      "    queue(function(p) out('again', p:Text(1196), sizes(p), p:Enabled(1199)); p:Close(2) end)\n"
      "    row(f, 3); f:Close(2)\n"
      "  end)\n"
      "  d:Click(1126); d:Click(1068); out('check', boxes())\n"
      "  out('saved', d:Close(1), boxes())\n"
      "end)\n"
      "local t = tool()\n"
      "out('edit', t:Edit('" + (dir_ / "n.dsf").string() + "'), t:ErrorCode())\n");
  const std::string noValue = "属性値が設定されていません。";
  const std::string none = "適応不可\t適応不可\tv- v- v- v- -- v-\n";
  EXPECT_EQ(out,
            "enabled\ttrue\n"
            "open\t文字属性\tp\t21\tｻｲｽﾞ(50.0～60.0)\t\t\t太字\t\t\tﾙﾋﾞ\t\t\ttrue\tfalse\n"
            "size\tｻｲｽﾞ\t,b,big,ruby,rubyc,bad,two\t20.0 30.0 25.0\tfalse\n"
            "big\t20.0 30.0 25.0\ttrue\tfalse\n"
            "kept\t500.0,3.0,3.0,3.0,3.0,3.0,3.0,7.0,7.2,7.\n"
            "order\tfalse\t文字サイズが正しく設定されていません。\n"
            "equal\ttrue\t\n"
            "row3\tｻｲｽﾞ(12.0～12.0)\tbig\t\n"
            "bold\t太字\t,b,big,ruby,rubyc,bad,two\tfalse\n"
            "b\tlevel=200,req=231,fix=200\t-- v-\n"
            "locked\tlevel=200,req=231,fix=200\tfalse\t" + noValue + "\n"
            "level\tve --\tx,y,z\tx\n"
            "fixed\t-- v-\tf\tlevel=210,req=231,fix=200\n"
            "slash\tfalse\t" + noValue + "\n"
            "back\ta/b\n"
            "ok\ttrue\t\n"
            "row6\t太字\tb\tlevel=\"x\"req=\"v1\"\n"
            "same\ttrue\n"
            "asked\t\n"
            "other\ttrue\tすでに同じ要素が登録されています。\n"
            "row7\t\t斜体\tb\treq=\"v2\"\n"
            "ruby\tﾙﾋﾞ\tv- v- -e -e -- v-\n"
            "rubyc\t内容\t要素：rt\tve ve -- ve -- ve\n"
            "bad\t" + none + "two\t" + none +
            "ruby\t要素：rb\t要素：rt\tve ve v- ve -- ve\n"
            "rt\t属性設定\trt\tside=200\tve --\tover,under\tover\n"
            "done\ttrue\t\n"
            "row20\tﾙﾋﾞ\truby\t\n"
            "tree\tnote,  p,    領域[1.]\n"
            "reopened\ttrue\tｻｲｽﾞ(12.0～12.0)\tbig\t\t太字\tb\tlevel=\"x\"req=\"v1\"\t斜体\tb\treq=\"v2\"\tﾙﾋﾞ\truby\t\n"
            "again\tbig\t12.0 12.0 12.0\ttrue\n"
            "check\t編集中の 文書構造 は適切です。\n"
            "saved\ttrue\t\n"
            "edit\ttrue\t0\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  EXPECT_EQ(Streams((dir_ / "n.dsf").string(), "'STRUCTUREINFO_1'"),
            "STRUCTUREINFO_1= 0:[note]:+:101:1::: 1:[p]:+:101:0::: 2:[##1.##]:-:0:0:"
            "/3 big 0 12.0 12.0 12.0//6 b 2 level \"x\" req \"v1\"//7 b 1 req \"v2\"//20 ruby 0 1 rb 0 1 rt 1 side \"over\"//21 sgml 0 1/::\n"
            "MAVODOC True\n");
}


// Opened from the DTD/DSF list the tool works for the editor's library and
// the field dialog lists its providers: the extended list keeps the list
// page's name, item and allow-other box, refuses OK without a provider
// (5309) or an initial value (5308), asks the provider for its settings and
// writes its id and settings; opened again on that page the provider is
// selected and its settings are kept.
TEST_F(ScriptFixedFormTool, AnExtendedListFieldKeepsItsProviderAndSettings) {
  ASSERT_EQ(tests::optionprovider::RegisterUnder("OV.TestProvider"), platform::S_OK);
  RegistryKey listed;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, std::string(sgml::kOptionProviderKey) + "\\OV.TestProvider", listed),
            platform::ERROR_SUCCESS);
  const std::string form = FormDocument("form.omd");
  MakeDsf((dir_ / "m.dsf").string(), form, u"2.0",
          u" 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0::: 2:[##3.##]:-:0:0:::"
          u" 1:[body]:+:101:0::: 2:[**]:=:0:0:::",
          u"  1.::   2.::   3.::<to   4.::   5.::   6.:: ");
  Catalogue({u"1", u"memo.dtd", u"memo.dtd", u"memo", u"C", u"メモ", u"m.dsf", u"memo.dtd"});
  const std::string out = Run(
      "local sgml = Control.Document.SGML\n"
      "answered({147})\n"
      "on(157, function(d) d:Select(1139, '定型作成'); d:Select(1147, 1); d:Close(1) end)\n"
      "on(148, function(d)\n"
      "  queue(function(p)\n"
      "    out('providers', p:Enabled(1048), table.concat(p:Items(1266), ','))\n"
      "    p:Check(1047); p:SetText(1135, '名'); p:SetText(1237, 'v'); p:Check(1249)\n"
      "    p:Check(1048); out('page5', p:Checked(1249), p:Text(1135), p:Text(1237), p:Enabled(1), p:Enabled(1136), p:Visible(1010))\n"
      "    out('none', p:Close(1), boxes())\n"
      "    p:Select(1266, 0); out('chosen', p:Text(1266), p:Enabled(1136)); p:Click(1136)\n"
      "    p:SetText(1237, ''); out('empty', p:Close(1), boxes())\n"
      "    p:SetText(1237, 'v'); out('ok', p:Close(1), boxes())\n"
      "  end)\n"
      "  d:Select(1018, 4); d:Click(1009)\n"
      "  queue(function(p) out('reopened', p:Checked(1048), p:Text(1266), p:Checked(1249), p:Text(1135)); p:Close(1) end)\n"
      "  d:Click(1009)\n"
      "  out('saved', d:Close(1), boxes())\n"
      "end)\n"
      "out('edit', sgml:EditDSF())\n");
  EXPECT_EQ(out,
            "providers\ttrue\t試験の提供元\n"
            "page5\ttrue\t名\tv\ttrue\tfalse\tfalse\n"
            "none\tfalse\t一覧取得ライブラリ が選択されていません。\n"
            "chosen\t試験の提供元\ttrue\n"
            "empty\tfalse\t初期値 が設定されていません。\n"
            "ok\ttrue\t\n"
            "reopened\ttrue\t試験の提供元\ttrue\t名\n"
            "saved\ttrue\t\n"
            "edit\ttrue\n");
  if (!HaveOlefile()) GTEST_SKIP() << "no python3-olefile";
  // the provider's settings once asked ("" and its "+"), kept when opened again
  EXPECT_EQ(Streams((dir_ / "m.dsf").string(), "'STRUCTUREINFO_1'"),
            "STRUCTUREINFO_1= 0:[memo]:+:101:1::: 1:[no]:<:1:1::: 2:[**]:=:0:1::: 1:[to]:+:101:0:::"
            " 2:[<<3.v]:#:0:0::2 \"名\" \"\" \"v\" 1 \"OV.TestProvider\" \"+\": 1:[body]:+:101:0::: 2:[**]:=:0:0:::\n"
            "MAVODOC True\n");
}

}  // namespace
}  // namespace mavo::host
