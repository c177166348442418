// The DSF editor of tag-edit documents as a macro's user meets it: EditDSF's
// choice of a DTD or DSF, the editor answered through Screen, the DSF file
// and the catalogue read back as bytes, and a document formatted by the DSF
// it wrote.

#include <gtest/gtest.h>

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

constexpr std::int64_t kDsfNoon = 1798545600;

constexpr char16_t kReportDtd[] =
    u"<!ELEMENT report - - (title, para+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - - (#PCDATA|i|b|br)*>\n"
    u"<!ELEMENT i - - (#PCDATA|b)*>\n"
    u"<!ELEMENT b - - (#PCDATA)>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST para kind (a|b|c) a\n"
    u"               id ID #IMPLIED\n"
    u"               ver CDATA #FIXED \"2\"\n"
    u"               no NUMBER #REQUIRED>\n";

// on(id, fn): fn answers the dialog of template id; boxes(): the texts of
// the message boxes shown since the last call; pick(d, kind, row): the
// list's kind and row chosen in the DTD/DSF choice, then OK.
constexpr char kOnDsf[] =
    "local doc = Control.Document\n"
    "local sgml = doc.SGML\n"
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
    "local function choose(row)\n"
    "  on(157, function(d) d:Select(1147, row); d:Close(1) end)\n"
    "end\n"
    // the row of a text in an icon list, and its check mark toggled by Space
    // the list takes the focus first, as the user's click gives it
    "local function pick(d, id, text)\n"
    "  d:Key(id, 0x10)\n"
    "  local c = d:Control(id)\n"
    "  for i = 0, c.Count - 1 do if c:GetItem(i) == text then c.ListIndex = i; return i end end\n"
    "  return -1\n"
    "end\n"
    "local function items(d, id)\n"
    "  local c, t = d:Control(id), {}\n"
    "  for i = 0, c.Count - 1 do t[#t + 1] = c:GetItem(i) .. '=' .. string.format('%x', c:ItemTypeX(i)) end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function tick(d, id, text) pick(d, id, text); d:Key(id, 0x20) end\n"
    "local function shown(d, ids)\n"
    "  local t = {}\n"
    "  for _, id in ipairs(ids) do t[#t + 1] = (d:Visible(id) and 'v' or '-') .. (d:Enabled(id) and 'e' or '-') end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptSgmlDsfEditor : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    platform::PinWallClockForTests(kDsfNoon);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
    dir_ = std::filesystem::path(Folder()) / "db";
    std::filesystem::create_directories(dir_);
    RegistryKey key, sub;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("DefaultDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
    ASSERT_EQ(sub.SetString("Folder", dir_.string()), platform::ERROR_SUCCESS);
    WriteText("db/report.dtd", kReportDtd);
  }
  void TearDown() override {
    static_cast<void>(platform::TakeMessageBoxLog());
    static_cast<void>(platform::TakeDialogLog());
    platform::UseSystemWallClock();
    SgmlScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kOnDsf + script, "=sgml dsf editor"); }
  void Catalogue(const std::vector<std::u16string>& records) { testing::WriteCatalogueRecords(dir_ / "OvSGMLDB", records); }
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string Records() const { return testing::CatalogueRecords(dir_ / "OvSGMLDB"); }
  std::filesystem::path dir_;
};

// The values as the user types them: サイズ (divisor 10, 30-5000) and
// ベース位置シフト (divisor 10, -1000-1000) stored times ten and clamped,
// shown again with one decimal; a function allowed only at paragraph level
// moves its element there; 和文 and 文字揃え leave only the paragraph
// button; an EMPTY element locks every function and every value control.
// OK writes the new DSF from the DTD and registers it once as "B"; a
// document prepared with it is formatted by it.
TEST_F(ScriptSgmlDsfEditor, ANewDsfIsMadeFromTheDtdWrittenRegisteredAndFormatsADocument) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "choose(0)\n"
      "on(153, function(d)\n"
      "  out('open', d.Title, d:Text(1001), d:Text(1013), items(d, 1077), d:Control(1078).Count, d:Enabled(1))\n"
      "  pick(d, 1077, 'title'); tick(d, 1078, 'サイズ')\n"
      "  out('size', d:Text(1096), d:Text(1101), shown(d, {1116, 1111, 1106}))\n"
      "  for _, typed in ipairs({'10.5', '999', '14'}) do\n"
      "    d:SetText(1116, typed); d:SetText(1152, '題名')\n"
      "    out('typed', typed, d:Text(1116))\n"
      "  end\n"
      "  pick(d, 1077, 'b'); tick(d, 1078, 'サイズ'); d:SetText(1116, '14'); d:SetText(1135, '太')\n"
      "  pick(d, 1077, 'i'); tick(d, 1078, 'ベース位置シフト')\n"
      "  for _, typed in ipairs({'-1', '-0.5'}) do\n"
      "    d:SetText(1116, typed); d:SetText(1135, '強調')\n"
      "    out('shift', typed, d:Text(1116))\n"
      "  end\n"
      "  pick(d, 1077, 'report'); d:Click(1094); tick(d, 1078, '改行幅')\n"
      "  out('break', d:Checked(1093), d:Checked(1094), shown(d, {1093, 1094, 1095}), d:Text(1111), shown(d, {1111, 1117}))\n"
      "  pick(d, 1077, 'para'); tick(d, 1078, '和文')\n"
      "  out('font', d:Text(1111), d:Text(1107), d:Checked(1107), shown(d, {1093, 1094, 1095}))\n"
      "  d:Click(1094); tick(d, 1078, '文字揃え')\n"
      "  out('levels', d:Checked(1094), shown(d, {1093, 1094, 1095}))\n"
      "  pick(d, 1077, 'br')\n"
      "  local locked = 0\n"
      "  for i = 0, d:Control(1078).Count - 1 do if d:Control(1078):ItemTypeX(i) & 0x20 ~= 0 then locked = locked + 1 end end\n"
      "  pick(d, 1078, 'サイズ')\n"
      "  out('empty', locked, shown(d, {1093, 1094, 1095, 1116}))\n"
      "  d:SetText(1002, 'report'); d:SetText(1015, '報告書')\n"
      "  out('names', d:Text(1002), d:Enabled(1))\n"
      "  out('ok', d:Close(1), boxes())\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n"
      "choose(1)\n"
      "on(153, function(d) pick(d, 1077, 'title'); out('again', d:Text(1002), d:Text(1015), d:Text(1152)); d:Close(1) end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out,
            "open\tSGMLｴﾃﾞｨﾀ用DSF設定\treport.dtd\treport PUBLIC \"-//M//DTD report//JA\"\t"
            "report=100,title=101,para=101,i=101,b=101,br=110\t38\tfalse\n"
            "size\tポイント\t(3.0～500.0)\tve -- --\n"
            "typed\t10.5\t10.5\n"
            "typed\t999\t500.0\n"
            "typed\t14\t14.0\n"
            "shift\t-1\t-1.0\n"
            "shift\t-0.5\t-0.5\n"
            "break\tfalse\ttrue\tv- ve v-\t6 - 3/4改行\tve ve\n"
            "font\tBandal\t太字\tfalse\tve ve ve\n"
            "levels\ttrue\tv- ve v-\n"
            "empty\t38\tv- v- v- v-\n"
            "names\treport.dsf\ttrue\n"
            "ok\ttrue\t\n"
            "edit\ttrue\t\n"
            "again\treport.dsf\t報告書\t題名\n"
            "edit\ttrue\t\n");
  const std::u16string written = platform::AnsiToUnicode(Bytes(dir_ / "report.dsf"));
  EXPECT_EQ(written,
            u"\r\n#\r\n#   DSF Info\r\n#\r\n"
            u"NAME    = \"報告書\"\r\n"
            u"DTD     = \"report PUBLIC \\\"-//M//DTD report//JA\\\"\"\r\n"
            u"DTDFILE = \"report.dtd\"\r\n"
            u"\r\n#\r\n#   Init Text\r\n#\r\n"
            u"\r\n#\r\n#   Unknown Text\r\n#\r\n"
            u"\r\n#\r\n#   Form\r\n#\r\n"
            u"Form( report ) = 段落 + 改行幅( 6, 0 )\r\n"
            u"Form( title ) = サイズ( 140 )\r\n"
            u"Form( para ) = 段落 + 和文( \"Bandal\", 0, 0 ) + 文字揃え( 0 )\r\n"
            u"Form( i ) = ベース位置シフト( -5 )\r\n"
            u"Form( b ) = サイズ( 140 )\r\n"
            u"\r\n#\r\n#   Alias\r\n#\r\n"
            u"Alias( title ) = \"題名\"\r\n"
            u"\r\n#\r\n#   Note\r\n#\r\n"
            u"\r\n#\r\n#   Search\r\n#\r\n"
            u"Search( i ) = \"強調\"\r\n"
            u"Search( b ) = \"太\"\r\n"
            u"\r\n#\r\n#  Entity Characters\r\n#\r\n"
            u"XChr( 0x0026 ) = \"&amp;\"\r\n"
            u"XChr( 0x0022 ) = \"&quot;\"\r\n"
            u"XChr( 0x003c ) = \"&lt;\"\r\n"
            u"XChr( 0x003e ) = \"&gt;\"\r\n");
  // saved twice, registered once
  EXPECT_EQ(Records(), "0|-//M//DTD report//JA|report.dtd|report|B|報告書|report.dsf|report.dtd");
  const std::string doc = WriteText("db/r.sgm", u"<!DOCTYPE report SYSTEM \"report.dtd\">\r\n"
                                                u"<report><title>題</title><para no=1>本<i>文<b>強</b></i></para></report>\r\n");
  const std::string formatted = Run(
      "local ready = sgml:PreLoadEx2('" + doc + "', '" + (dir_ / "report.dsf").string() + "', '" +
      (dir_ / "report.dtd").string() + "', '', " + std::to_string(0x10000 | 0x20000 | 0x40000 | 0x8) + ")\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
      "repeat until sgml:GetTagName() == 'b' or not sgml:NextTag()\n"
      "out('b', ready, sgml:GetTagName(), doc.CurrentCharacter.Style.CharSize)\n");
  EXPECT_EQ(formatted, "b\t0\tb\t4.93\n");
}

// The DSF file name as the user leaves the field: ".dsf" added to a name
// without it, kept on one of five bytes or more that ends so in any case.
// OK's checks, each with its message and the dialog kept open: a document
// type of two words (8013), a refused character (8018), a path of 260
// characters (8015), another file of that name (8016, No), a heading
// another DSF of the DTD has (8017), a folder that is not there (8019).
TEST_F(ScriptSgmlDsfEditor, TheFileNameAndTheChecksOfOk) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report", u"B", u"報告書", u"old.dsf", u"report.dtd"});
  WriteText("db/old.dsf", u"Name = \"報告書\"\r\n");
  WriteText("db/other.dsf", u"# another\r\n");
  const std::string out = Run(
      "choose(0)\n"
      "on(153, function(d)\n"
      "  Screen:Open('" + (dir_ / "chosen.dsf").string() + "'); d:Click(1090)\n"
      "  local shown = Screen:Dialogs()\n"
      "  out('browse', d:Text(1002) == '" + (dir_ / "chosen.dsf").string() + "', shown[#shown].title)\n"
      "  for _, typed in ipairs({'report', 'R.DSF', 'a.dsf', 'x.Dsf', 'a.ds', '.dsf', '報.dsf'}) do\n"
      "    d:SetText(1002, typed); d:SetText(1015, '見出し')\n"
      "    out('name', typed, d:Text(1002))\n"
      "  end\n"
      "  local function ok(doctype, name, heading)\n"
      "    d:SetText(1013, doctype); d:SetText(1002, name); d:SetText(1015, heading)\n"
      "    d:Close(1)\n"
      "    local b = Screen:Boxes()\n"
      "    out('ok', b[1] and b[1].text or '', b[1] and b[1].type or '', d.Open, d.Focus)\n"
      "  end\n"
      "  d:SetText(1013, 'report   SYSTEM   \"report.dtd\"'); d:SetText(1015, '見出し')\n"
      "  out('left', d:Text(1013))\n"
      "  ok('report SYSTEM', 'new.dsf', '新')\n"
      "  ok('report SYSTEM \"report.dtd\"', 'a?b.dsf', '新')\n"
      "  ok('report SYSTEM \"report.dtd\"', string.rep('x', 250), '新')\n"
      "  Screen:Answer(7)\n"
      "  ok('report SYSTEM \"report.dtd\"', 'other.dsf', '新')\n"
      "  ok('report PUBLIC \"-//M//DTD report//JA\"', 'new.dsf', '報告書')\n"
      "  ok('report SYSTEM \"report.dtd\"', 'none/x.dsf', '新')\n"
      "  d:Close(2)\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out,
            "browse\ttrue\tDSFﾌｧｲﾙの参照\n"
            "name\treport\treport.dsf\n"
            "name\tR.DSF\tR.DSF\n"
            "name\ta.dsf\ta.dsf\n"
            "name\tx.Dsf\tx.Dsf\n"
            "name\ta.ds\ta.ds.dsf\n"
            "name\t.dsf\t.dsf.dsf\n"
            "name\t報.dsf\t報.dsf\n"
            // Leaving the document type box composes what was typed.
            "left\treport SYSTEM \"report.dtd\"\n"
            "ok\t文書型 に誤りがあります。\t48\ttrue\t1013\n"
            "ok\tファイル名が不適切です。\t48\ttrue\t1002\n"
            "ok\tファイル名が長すぎます。\t48\ttrue\t1002\n"
            "ok\t同名のファイルが存在します。上書きしてよろしいですか？\t292\ttrue\t1\n"
            "ok\tすでに同じ 見出し が登録されています。\n見出し を変更してください。\t48\ttrue\t1015\n"
            "ok\tファイルに書き込めませんでした。\t48\ttrue\t1\n"
            "edit\ttrue\t\n");
  EXPECT_EQ(Bytes(dir_ / "other.dsf"), "# another\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "new.dsf"));
}

// Opening stops without a message of its own, the dialog ending at once:
// a DTD with errors that the user does not go on with (8012 answered No), a
// file neither ".dtd" nor ".dsf", a compound-file DSF.
TEST_F(ScriptSgmlDsfEditor, WhatCannotBeEditedEndsTheEditorAtOnce) {
  WriteText("db/bad.dtd", u"<!ELEMENT a - - (b)>\n<!ELEMENT a - - (c)>\n");
  WriteText("db/notes.txt", u"<!ELEMENT a - - (#PCDATA)>\n");
  std::string compound = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  compound.append(504, '\0');
  std::ofstream(dir_ / "form.dsf", std::ios::binary) << compound;
  Catalogue({u"1", u"bad.dtd", u"bad.dtd", u"bad", u"1", u"notes.txt", u"notes.txt", u"notes", u"1", u"report.dtd",
             u"report.dtd", u"report", u"B", u"組", u"form.dsf", u"report.dtd"});
  const std::string out = Run(
      "on(153, function(d) out('shown') d:Close(2) end)\n"
      "for _, r in ipairs({0, 1, 3}) do\n"
      "  choose(r)\n"
      "  Screen:Answer(7)\n"
      "  Screen:Dialogs()\n"
      "  local done = sgml:EditDSF()\n"
      "  local log = Screen:Dialogs()\n"
      "  out('row', r, done, log[#log].id, log[#log].result, boxes())\n"
      "end\n");
  EXPECT_EQ(out,
            "row\t0\ttrue\t153\t-1\tDTDに誤りがあります。\n処理を継続しますか？\n"
            "row\t1\ttrue\t153\t-1\t\n"
            "row\t3\ttrue\t153\t-1\t\n");
}

// A DSF read in UTF-16 big-endian: its element at character level whose
// only function allows paragraph level is moved there with its button
// checked; OK through the character replacement keeps a Y entry in the Y
// list; saved, the file is big-endian again with its template, its
// unrecognised line (now quoted) and its entity characters, and it stays
// registered once.
TEST_F(ScriptSgmlDsfEditor, AnExistingBigEndianDsfIsEditedAndStaysBigEndian) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report", u"B", u"報告書", u"report.dsf", u"report.dtd"});
  const std::u16string text =
      u"NAME = \"報告書\"\r\n"
      u"DTD = report PUBLIC \"-//M//DTD report//JA\"\r\n"
      u"DTDFile = report.dtd\r\n"
      u"Init = \"<report>\"\r\n"
      u"Init = \"\"\r\n"
      u"Color = blue\r\n"
      u"Form(report) = 改行幅(2, 10)\r\n"
      u"YChr(0x3000) = \"&ensp;\"\r\n"
      u"XChr(38) = \"&amp;\"\r\n";
  std::string bytes = "\xFE\xFF";
  for (char16_t c : text) bytes += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  std::ofstream(dir_ / "report.dsf", std::ios::binary) << bytes;
  const std::string out = Run(
      "choose(1)\n"
      "on(156, function(c)\n"
      "  out('chars', table.concat(c:Items(1010), ','), c:Data(1010, 0), c:Data(1010, 1))\n"
      "  c:Close(1)\n"
      "end)\n"
      "on(153, function(d)\n"
      "  out('open', d:Text(1002), d:Text(1015), d:Text(1001), d:Checked(1093), d:Checked(1094), shown(d, {1093, 1094, 1095}))\n"
      "  pick(d, 1078, '改行幅')\n"
      "  out('values', d:Text(1111), d:Text(1117), d:Text(1102))\n"
      "  d:Click(1123)\n"
      "  out('ok', d:Close(1), boxes())\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out,
            "open\treport.dsf\t報告書\treport.dtd\tfalse\ttrue\tv- ve v-\n"
            "values\t2 - 1/2改行\t1.0\t(0.0～100.0)\n"
            "chars\t&\t&amp;,\u3000\t&ensp;\t1\t0\n"
            "ok\ttrue\t\n"
            "edit\ttrue\t\n");
  const std::u16string expected =
      u"\r\n#\r\n#   DSF Info\r\n#\r\n"
      u"NAME    = \"報告書\"\r\n"
      u"DTD     = \"report PUBLIC \\\"-//M//DTD report//JA\\\"\"\r\n"
      u"DTDFILE = \"report.dtd\"\r\n"
      u"\r\n#\r\n#   Init Text\r\n#\r\n"
      u"INIT    = \"<report>\"\r\n"
      u"INIT    = \"\"\r\n"
      u"\r\n#\r\n#   Unknown Text\r\n#\r\n"
      u"\"Color = blue\"\r\n"
      u"\r\n#\r\n#   Form\r\n#\r\n"
      u"Form( report ) = 段落 + 改行幅( 2, 10 )\r\n"
      u"\r\n#\r\n#   Alias\r\n#\r\n"
      u"\r\n#\r\n#   Note\r\n#\r\n"
      u"\r\n#\r\n#   Search\r\n#\r\n"
      u"\r\n#\r\n#  Entity Characters\r\n#\r\n"
      u"XChr( 0x0026 ) = \"&amp;\"\r\n"
      u"YChr( 0x3000 ) = \"&ensp;\"\r\n";
  std::string big = "\xFE\xFF";
  for (char16_t c : expected) big += std::string{static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  EXPECT_EQ(Bytes(dir_ / "report.dsf"), big);
  EXPECT_EQ(Records(), "0|-//M//DTD report//JA|report.dtd|report|B|報告書|report.dsf|report.dtd");
}

// The sub-dialogs. The tag input builds the tags from the DTD: a text
// element's start and end tag, an EMPTY element's start tag alone, the
// ticked attributes of an element (a REQUIRED one always ticked) by their
// declared values; typed by hand the text comes back as it is. The
// template's selected word is wrapped in the tags and stays selected; the
// template is stored line by line. The character replacement keeps one
// character, replaces an entry in place by the character without regard to
// case, and gives the focus to OK when its last item is deleted.
TEST_F(ScriptSgmlDsfEditor, TheTemplateTagInputAndCharacterReplacement) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "choose(0)\n"
      "local turn = 0\n"
      "on(151, function(t)\n"
      "  turn = turn + 1\n"
      "  if turn == 1 then\n"
      "    t:Click(9); pick(t, 1077, 'br'); out('empty', t:Text(1025), t:Text(1082))\n"
      "    pick(t, 1077, 'para')\n"
      "    out('para', items(t, 1078), t:Text(1080), t:Text(1079), t:Text(1025))\n"
      "    tick(t, 1078, 'kind'); tick(t, 1078, 'ver'); out('fixed', t:Text(1080), t:Text(1079)); tick(t, 1078, 'id')\n"
      "    out('attrs', t:Text(1080), t:Text(1079), t:Text(1025))\n"
      "    tick(t, 1078, 'no'); out('required', items(t, 1078))\n"
      "    pick(t, 1077, 'title'); out('title', t:Text(1025), t:Text(1082))\n"
      "    t:Close(1)\n"
      "  else\n"
      "    t:Check(1081, true); t:SetText(1025, '<x y=1>\\r\\n</x>')\n"
      "    out('hand', t:Enabled(1077), t:Text(1025))\n"
      "    t:Close(1)\n"
      "  end\n"
      "end)\n"
      "on(150, function(p)\n"
      "  p:Click(9); p:SetText(1073, 'a 本文 b')\n"
      "  p:SelectText(1073, 2, 4)\n"
      "  p:Click(1074)\n"
      "  out('wrapped', p:Text(1073), p:Selection(1073))\n"
      "  p:SelectText(1073, 0, 0); p:Click(1074)\n"
      "  out('by hand', p:Text(1073))\n"
      "  p:SetText(1073, '<title>\\r\\n\\r\\n</title>')\n"
      "  p:Close(1)\n"
      "end)\n"
      "on(156, function(c)\n"
      "  c:Click(9); c:SetText(1127, 'ab'); out('one', c:Text(1127))\n"
      "  c:SetText(1027, '&a;'); c:Click(1131)\n"
      "  out('added', table.concat(c:Items(1010), ','), c.Focus)\n"
      "  c:SetText(1127, 'A'); c:SetText(1027, '&A;'); c:Click(1131)\n"
      "  out('replaced', table.concat(c:Items(1010), ','))\n"
      "  while #c:Items(1010) > 0 do c:Select(1010, 0); c:Click(1130) end\n"
      "  out('deleted', c.Focus, c:Enabled(1130))\n"
      "  c:Close(1)\n"
      "end)\n"
      "on(153, function(d)\n"
      "  d:Click(9); d:Click(1122); d:Click(1123)\n"
      "  d:SetText(1002, 'report'); d:SetText(1015, '報告書')\n"
      "  out('ok', d:Close(1), boxes())\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n"
      "for _, h in ipairs(Screen:Help()) do out('help', h.data) end\n");
  EXPECT_EQ(out,
            "empty\t<br>\tEMPTY\n"
            "para\tkind=200,id=200,ver=200,no=230\t指定された値から選択\ta\t<para no=\"\">\r\n</para>\n"
            "fixed\tCDATA\tFIXED 2\n"
            "attrs\tID\tIMPLIED\t<para kind=(a|b|c) id=\"\" ver=\"2\" no=\"\">\r\n</para>\n"
            "required\tkind=210,id=210,ver=210,no=230\n"
            "title\t<title>\r\n</title>\t(#PCDATA)\n"
            "wrapped\ta <title>本文</title> b\t9 11\n"
            "hand\tfalse\t<x y=1>\r\n</x>\n"
            "by hand\t<x y=1></x>a <title>本文</title> b\n"
            "one\ta\n"
            "added\t&\t&amp;,\"\t&quot;,<\t&lt;,>\t&gt;,a\t&a;\t1127\n"
            "replaced\t&\t&amp;,\"\t&quot;,<\t&lt;,>\t&gt;,A\t&A;\n"
            "deleted\t1\tfalse\n"
            "ok\ttrue\t\n"
            "edit\ttrue\t\n"
            "help\t13011\nhelp\t13015\nhelp\t13016\nhelp\t13021\n");
  const std::u16string written = platform::AnsiToUnicode(Bytes(dir_ / "report.dsf"));
  EXPECT_NE(written.find(u"INIT    = \"<title>\"\r\nINIT    = \"\"\r\nINIT    = \"</title>\"\r\n"), std::u16string::npos);
  EXPECT_NE(written.find(u"#  Entity Characters\r\n#\r\n"), std::u16string::npos);
  EXPECT_EQ(written.find(u"XChr"), std::u16string::npos);  // every entry deleted
}

// The pattern choices' pictures as the value list shows its chosen item,
// row by row over the face (16 pixels high, the height of a range label):
// "i" a row inked all across, "p" one of paper, "b" one broken. Each picture
// is a strip of 13 pixels stretched to the face. A line kind is the line the
// document draws for it, three pixels wide through the strip's middle
// (source rows 5-7, face rows 7-9): solid, dashed (broken), or double (two
// one-pixel lines, rows 7 and 9). The fill patterns: 1 solid, 2 lines
// across every fourth row (source rows 2, 6, 10: face rows 3, 8, 13), 3
// lines down, 4 and 5 diagonals, 6 the cross of 2 and 3, 7 of the
// diagonals. A choice without a picture is its text, on the highlight with
// the dotted focus frame (its corner inverted) while the list has the focus
// and on the window colour once it has left.
TEST_F(ScriptSgmlDsfEditor, PatternChoicesShowTheirPictures) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "local function face(d)\n"
      "  local rows = {}\n"
      "  for y = 0, 15 do\n"
      "    local ink, paper = 0, 0\n"
      "    for x = 8, 211 do\n"
      "      local p = d:Pixel(1111, x, y)\n"
      "      if p == 0 then ink = ink + 1 elseif p == 0xFFFFFF then paper = paper + 1 end\n"
      "    end\n"
      "    rows[#rows + 1] = ink == 204 and 'i' or paper == 204 and 'p' or 'b'\n"
      "  end\n"
      "  return table.concat(rows)\n"
      "end\n"
      "choose(0)\n"
      "on(153, function(d)\n"
      "  pick(d, 1077, 'title')\n"
      "  for _, fn in ipairs({'下線', '塗りつぶし'}) do\n"
      "    tick(d, 1078, fn)\n"
      "    local count = #d:Items(1111)\n"
      "    for i = 0, count - 1 do\n"
      "      d:Select(1111, i); d:SetText(1152, 'a')\n"
      "      if fn == '下線' or i < 7 then out(fn, d:Text(1111), face(d)) end\n"
      "    end\n"
      "    tick(d, 1078, fn)\n"
      "  end\n"
      // the text's pixels: those of the first 60 columns that are not the background
      "  local function lettered(d, back)\n"
      "    local n = 0\n"
      "    for y = 1, 14 do for x = 2, 60 do if d:Pixel(1111, x, y) ~= back then n = n + 1 end end end\n"
      "    return n > 0\n"
      "  end\n"
      "  tick(d, 1078, '塗りつぶし'); d:Select(1111, 11)\n"
      "  out('text focused', d:Text(1111), string.format('%06x %06x', d:Pixel(1111, 150, 8), d:Pixel(1111, 0, 0)), lettered(d, 0x800000))\n"
      "  d:SetText(1152, 'b')\n"
      "  out('text left', string.format('%06x %06x', d:Pixel(1111, 150, 8), d:Pixel(1111, 0, 0)), lettered(d, 0xFFFFFF))\n"
      "  d:Close(2)\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out,
            "下線\t1\tpppppppiiipppppp\n"
            "下線\t2\tpppppppiiipppppp\n"
            "下線\t3\tpppppppiiipppppp\n"
            "下線\t4\tpppppppiiipppppp\n"
            "下線\t5\tpppppppiiipppppp\n"
            "下線\t6\tpppppppiiipppppp\n"
            "下線\t7\tpppppppipipppppp\n"
            "下線\t8\tpppppppbbbpppppp\n"
            "下線\t9\tpppppppbbbpppppp\n"
            "下線\t10\tpppppppbbbpppppp\n"
            "下線\t11\tpppppppbbbpppppp\n"
            "下線\t12\tpppppppbbbpppppp\n"
            "下線\t13\tpppppppbbbpppppp\n"
            "下線\t14\tpppppppipipppppp\n"
            "下線\t15\tpppppppiiipppppp\n"
            "塗りつぶし\t1\tiiiiiiiiiiiiiiii\n"
            "塗りつぶし\t2\tpppippppippppipp\n"
            "塗りつぶし\t3\tbbbbbbbbbbbbbbbb\n"
            "塗りつぶし\t4\tbbbbbbbbbbbbbbbb\n"
            "塗りつぶし\t5\tbbbbbbbbbbbbbbbb\n"
            "塗りつぶし\t6\tbbbibbbbibbbbibb\n"
            "塗りつぶし\t7\tbbbbbbbbbbbbbbbb\n"
            "text focused\t50 - 50%\t800000 7fffff\ttrue\n"
            "text left\tffffff ffffff\ttrue\n"
            "edit\ttrue\t\n");
}

// Numbers are typed without the input method: a number edit and a
// number-choice list have no input context while they have the focus and
// get theirs back when they lose it; the alias edit and a font list keep
// theirs all along. A context another program attached to the number edit
// meanwhile stays when it loses the focus.
TEST_F(ScriptSgmlDsfEditor, NumberControlsAreTypedWithoutTheInputMethod) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "local function focus(d, id) if id >= 1111 and id <= 1115 then d:Select(id, 0) else d:SetText(id, d:Text(id)) end end\n"
      "choose(0)\n"
      "on(153, function(d)\n"
      "  local shared = d:InputContext(1152)\n"
      "  local function has(id) local c = d:InputContext(id); return c == 0 and 'none' or c == shared and 'shared' or 'own' end\n"
      "  pick(d, 1077, 'title')\n"
      "  for _, case in ipairs({{'サイズ', 1116}, {'ベース位置シフト', 1116}, {'下線', 1111}, {'和文', 1111}}) do\n"
      "    local fn, id = case[1], case[2]\n"
      "    tick(d, 1078, fn)\n"
      "    out(fn, 'before', has(id), has(1152))\n"
      "    focus(d, id)\n"
      "    out(fn, 'focused', has(id), has(1152))\n"
      "    d:SetText(1152, '題')\n"
      "    out(fn, 'left', has(id), has(1152))\n"
      "    tick(d, 1078, fn)\n"
      "  end\n"
      "  tick(d, 1078, 'サイズ'); focus(d, 1116)\n"
      "  local given = d:GiveInputContext(1116)\n"
      "  d:SetText(1152, '題')\n"
      "  out('meanwhile', has(1116), d:InputContext(1116) == given)\n"
      "  d:Close(2)\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out,
            "サイズ\tbefore\tshared\tshared\n"
            "サイズ\tfocused\tnone\tshared\n"
            "サイズ\tleft\tshared\tshared\n"
            "ベース位置シフト\tbefore\tshared\tshared\n"
            "ベース位置シフト\tfocused\tnone\tshared\n"
            "ベース位置シフト\tleft\tshared\tshared\n"
            "下線\tbefore\tshared\tshared\n"
            "下線\tfocused\tnone\tshared\n"
            "下線\tleft\tshared\tshared\n"
            "和文\tbefore\tshared\tshared\n"
            "和文\tfocused\tshared\tshared\n"
            "和文\tleft\tshared\tshared\n"
            "meanwhile\town\ttrue\n"
            "edit\ttrue\t\n");
}

// The replacement list shows the reference at one tab stop of 18 dialog
// units: 36 pixels at the system's horizontal base unit of 8.
TEST_F(ScriptSgmlDsfEditor, TheReplacementListHasItsTabStop) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "choose(0)\n"
      "on(156, function(c) out('stops', c:TabStops(1010), c:Items(1010)[1]); c:Close(2) end)\n"
      "on(153, function(d) d:Click(1123); d:Close(2) end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  EXPECT_EQ(out, "stops\t36\t&\t&amp;\nedit\ttrue\t\n");
}

}  // namespace
}  // namespace mavo::host
