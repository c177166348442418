// Document files opened and checked by name as macros do it through `mavo
// script`: the document-file object's answers for the control's own saves,
// text, HTML and RTF files, folders and damaged files; the open check's
// outcome for each purpose, quiet or with its message; the retry through
// listed extensions; the version and readability questions and the
// password dialog driven by scripted answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_document_files_fixture.h"
#include "host/tests/script_settings_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

// Files of every kind the object tells apart, made in the script's folder.
constexpr char kFiles[] =
    "local F = FOLDER\n"
    "save(F .. '/cur.omd', '現行の文書')\n"
    "save(F .. '/old7.omd', '七版の文書', 'MavoV7.0')\n"
    "save(F .. '/tmpl.omt', 'ひな形', 'MavoV8.0Template')\n"
    "local function write(name, bytes) local f = io.open(F .. '/' .. name, 'wb') f:write(bytes) f:close() end\n"
    "write('memo.TXT', 'テキストの文書\\n二行目')\n"
    "write('note.log', 'log text')\n"
    "write('page.html', '  <!DOCTYPE html><html><body>ページ</body></html>')\n"
    "write('doc.rtf', '{\\\\rtf1 abc}')\n"
    "write('wide.txt', '\\255\\254a\\0b\\0')\n"
    "write('broken.omd', '\\208\\207\\017\\224\\161\\177\\026\\225' .. string.rep('x', 600))\n";

TEST_F(DocumentFilesTest, TheDocumentFileObjectTellsEachFileByWhatItSaysOfItself) {
  const std::string out = RunDocs(std::string(kFiles) +
                                  "os.execute('mkdir ' .. F .. '/folder.omd')\n"
                                  "local d = CreateObject('OV.Document.1')\n"
                                  "for _, n in ipairs({'cur.omd', 'old7.omd', 'tmpl.omt', 'memo.TXT', 'page.html', 'doc.rtf',\n"
                                  "    'wide.txt', 'broken.omd', 'folder.omd', 'none.omd'}) do\n"
                                  "  local s = d:Open(F .. '/' .. n, 0, 0)\n"
                                  "  local t = d.xovBeforeConvertType\n"
                                  "  out(n, s, d.TYPE, t and t.APPLICATION or '-', t and t.MAJOR or '-',\n"
                                  "      d:xovIsEnableRead('OV Mavo', 8, 0), d.FullName == (s == 0 and F .. '/' .. n or ''))\n"
                                  "  d:Close()\n"
                                  "end\n"
                                  "out(d.FullName == '', d.TYPE == '')\n");
  EXPECT_EQ(out,
            "cur.omd\t0\tMavoV8.0\tOV Mavo\t8\t1\ttrue\n"
            "old7.omd\t0\tMavoV7.0\tOV Mavo\t7\t1\ttrue\n"
            "tmpl.omt\t0\tMavoV8.0Template\tOV Mavo\t8\t1\ttrue\n"
            "memo.TXT\t0\tText\tText\t1\t1\ttrue\n"
            "page.html\t0\tHTML\tHTML\t1\t1\ttrue\n"
            "doc.rtf\t0\tRTFV1.0\tRTF\t1\t1\ttrue\n"
            "wide.txt\t0\tUnicodeText\tText\t1\t1\ttrue\n"
            "broken.omd\t-4\t\t-\t-\t0\ttrue\n"
            "folder.omd\t-5\t\t-\t-\t0\ttrue\n"
            "none.omd\t1\t\t-\t-\t0\ttrue\n"
            "true\ttrue\n");
}

// A file without write bits is read-only, refused for writing (kind 1) and
// marked so in its file-system flags; a password protects what the
// control's save wrote, and only the right one passes its check.
TEST_F(DocumentFilesTest, ReadOnlyFilesAndPasswordsAreWhatTheFileSays) {
  const std::filesystem::path ro = std::filesystem::path(Folder()) / "固定.txt";
  std::ofstream(ro) << "x";
  std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/秘密.omd', '秘密の文書')\n"
      "out(protect(F .. '/秘密.omd', 'ひらけ'))\n"
      "local d = CreateObject('OV.Document.1')\n"
      "out(d:Open(F .. '/固定.txt', 0, 0), d.ReadOnly, d.xovFileSystemInfo, d:Open(F .. '/固定.txt', 1, 0))\n"
      "out(d:Open(F .. '/秘密.omd'), d.HasPassword, d:CheckPassword('ひらけ'), d:CheckPassword('ひらく'),\n"
      "    d:CheckPassword(''), d.ReadOnly, d.xovFileSystemInfo)\n"
      "local h = d.xovPathHandle\n"
      "d:xovDocClose()\n"
      "out(d.FullName == F .. '/秘密.omd', d.xovPathHandle == h, h ~= 0)\n"
      "d:Open(F .. '/固定.txt') out(d.xovPathHandle ~= h)\n");
  EXPECT_EQ(out, "true\n0\ttrue\t16\t-14\n0\ttrue\t1\t0\t0\tfalse\t0\ntrue\ttrue\ttrue\ntrue\n");
}

// The open check by purpose on real files: each quiet mode answers its
// number; the others show their message once and answer their code.
TEST_F(DocumentFilesTest, TheOpenCheckAnswersEachPurposeForEachFile) {
  const std::filesystem::path ro = std::filesystem::path(Folder()) / "ro.txt";
  std::ofstream(ro) << "x";
  std::filesystem::permissions(ro, std::filesystem::perms::owner_read);
  const std::string out = RunDocs(std::string(kFiles) +
                                  "os.execute('mkdir ' .. F .. '/dir')\n"
                                  "local d = GETOVDOCUMENT()\n"
                                  "local function check(name, mode)\n"
                                  "  local path = name:find('://') and name or F .. '/' .. name\n"
                                  "  local r = FILERMANAGEOVDOCUMENT(d, path, mode)\n"
                                  "  return string.format(r > 255 and '%08X' or '%d', r)\n"
                                  "end\n"
                                  "local cases = {\n"
                                  "  {'cur.omd', 3}, {'cur.omd', 1001}, {'cur.omd', 5}, {'cur.omd', 6}, {'cur.omd', 32},\n"
                                  "  {'none.omd', 3}, {'none.omd', 6}, {'none.omd', 2}, {'none.omd', 1001}, {'none.omd', 1024},\n"
                                  "  {'dir', 3}, {'dir', 6}, {'dir', 1001}, {'dir', 5},\n"
                                  "  {'broken.omd', 1001}, {'broken.omd', 6}, {'broken.omd', 3},\n"
                                  "  {'ro.txt', 1002}, {'ro.txt', 42}, {'ro.txt', 6}, {'ro.txt', 4},\n"
                                  "  {'http://host/a.omd', 3}, {'memo.TXT', 1001},\n"
                                  "}\n"
                                  "shown()\n"
                                  "for _, c in ipairs(cases) do\n"
                                  "  local r = check(c[1], c[2])\n"
                                  "  local s = shown()\n"
                                  "  out(c[1], c[2], r, s == '' and '-' or s)\n"
                                  "end\n"
                                  "out(msg(0x10307DD), msg(0x10307CF), msg(0x10307D0))\n");
  EXPECT_EQ(out,
            "cur.omd\t3\t0\t-\n"
            "cur.omd\t1001\t0\t-\n"
            "cur.omd\t5\t-1\t同じ名前のファイルがあります。\n"
            "cur.omd\t6\t0\t-\n"
            "cur.omd\t32\t21\t-\n"
            "none.omd\t3\t-1\t起動マクロファイルを使えません。\n"
            "none.omd\t6\t63\t-\n"
            "none.omd\t2\t0\t-\n"
            "none.omd\t1001\t01030834\t-\n"
            "none.omd\t1024\t14\t-\n"
            "dir\t3\t-1\tフォルダは文書として開けません。\n"
            "dir\t6\t62\t-\n"
            "dir\t1001\t2\t-\n"
            "dir\t5\t-1\t同じ名前のフォルダがあります。\n"
            "broken.omd\t1001\t010307DE\t-\n"
            "broken.omd\t6\t64\t-\n"
            "broken.omd\t3\t-1\tファイルが壊れています。\n"
            "ro.txt\t1002\t22\t-\n"
            "ro.txt\t42\t22\t-\n"
            "ro.txt\t6\t0\t-\n"
            "ro.txt\t4\t0\t-\n"
            // Never opened: an open would have said "no such file" (0x10307D8).
            "http://host/a.omd\t3\t-1\tファイルを読み込めません。\n"
            "memo.TXT\t1001\t0\t-\n"
            "同じ名前のファイルがあります。\tフォルダは文書として開けません。\tファイルを読み込めません。\n");
}

// The retry through the listed extensions: the file found comes back with
// its answer as a two-element array; when none is there the chain shows
// its one message however many were tried.
TEST_F(DocumentFilesTest, TheListedExtensionsFindTheFileOrReportOnce) {
  const std::string out = RunDocs(std::string(kFiles) +
                                  "local d = GETOVDOCUMENT()\n"
                                  "shown()\n"
                                  "local r = FILERMANAGEOVDOCUMENT(d, F .. '/memo', 1, {0, 'memo', {'omd', 'rtf', 'TXT'}})\n"
                                  "out(type(r), r[1] == F .. '/memo.TXT', r[2], d.FullName == F .. '/memo.TXT', shown() == '')\n"
                                  "r = FILERMANAGEOVDOCUMENT(d, F .. '/memo', 4, {0, 'memo', {'a', 'b', 'c', 'd'}})\n"
                                  "out(r, shown())\n"
                                  "out(FILERMANAGEOVDOCUMENT(d, F .. '/memo', 1001, {0, 'memo', {'a', 'b'}}), shown() == '')\n"
                                  // An empty name ends the check with its own message.
                                  "out(FILERMANAGEOVDOCUMENT(d, F .. '/memo', 1, {0, '', {'TXT'}}), shown())\n"
                                  "out(msg(0x1030834), msg(0x10307D5))\n");
  EXPECT_EQ(out,
            "table\ttrue\t0\ttrue\ttrue\n"
            "-1\t指定されたファイルが見つかりません。\n"
            "16975924\ttrue\n"
            "-1\tファイル名を指定してください。\n"
            "指定されたファイルが見つかりません。\tファイル名を指定してください。\n");
}

// ISMAVOFILE by version range, by object and while the shared object holds
// another file; the readability of each kind of file for each purpose.
TEST_F(DocumentFilesTest, VersionsAndReadabilityFollowTheFilesRecords) {
  const std::string out = RunDocs(std::string(kFiles) +
                                  "save(F .. '/v5.omd', '五版') setVersion(F .. '/v5.omd', 5)\n"
                                  "save(F .. '/v3.omd', '三版') setVersion(F .. '/v3.omd', 3)\n"
                                  "save(F .. '/v2.omd', '二版') setVersion(F .. '/v2.omd', 2)\n"
                                  "save(F .. '/bivel.omd', '表') setVersion(F .. '/bivel.omd', 4, 'OV Bivel')\n"
                                  "save(F .. '/other.omd', '他') setVersion(F .. '/other.omd', 1, 'OV Other')\n"
                                  "local names = {'cur.omd', 'old7.omd', 'tmpl.omt', 'v5.omd', 'v3.omd', 'v2.omd', 'memo.TXT',\n"
                                  "               'note.log', 'page.html', 'bivel.omd', 'other.omd', 'none.omd'}\n"
                                  "for _, n in ipairs(names) do\n"
                                  "  local p = F .. '/' .. n\n"
                                  "  local v = ISMAVOFILE(p, -1, false, 3) and 'A' or '-'\n"
                                  "  v = v .. (ISMAVOFILE(p, 7, true, 0) and 'B' or '-') .. (ISMAVOFILE(p, 6, false, 5) and 'C' or '-')\n"
                                  "  local l = ''\n"
                                  "  for purpose = 1, 5 do l = l .. (ISMAVOCANLOADFILE(p, purpose) and '1' or '0') end\n"
                                  "  out(n, v, l)\n"
                                  "end\n"
                                  "local d = GETOVDOCUMENT()\n"
                                  "d:Open(F .. '/old7.omd')\n"
                                  "out(ISMAVOFILE(F .. '/cur.omd', -1, false, 0), ISMAVOFILE(F .. '/OLD7.omd', 7, true, 0),\n"
                                  "    d.FullName == F .. '/old7.omd', ISMAVOFILE(d, 7, true, 7), ISMAVOFILE('', -1, false, 0))\n"
                                  "d:Close()\n"
                                  "out(ISMAVOFILE(ByRef(F .. '/cur.omd'), 8, true, 8))\n");
  EXPECT_EQ(out,
            "cur.omd\tA--\t11111\n"
            "old7.omd\tAB-\t11111\n"
            "tmpl.omt\tA--\t11111\n"
            "v5.omd\tA-C\t11111\n"
            "v3.omd\tA--\t11111\n"
            "v2.omd\t---\t00000\n"
            "memo.TXT\t---\t11110\n"
            "note.log\t---\t11100\n"
            "page.html\t---\t11100\n"
            "bivel.omd\t---\t11000\n"
            "other.omd\t---\t00100\n"
            "none.omd\t---\t00000\n"
            "false\ttrue\ttrue\ttrue\tfalse\n"
            "true\n");
}

// The password asked through the dialog "Password": right on the first or
// a later try, wrong and given up, cancelled; the typed text is not left
// in the filer globals for another macro to read, and the edit-tool flag
// goes back to false.
TEST_F(DocumentFilesTest, ThePasswordIsAskedUntilRightGivenUpOrCancelled) {
  const std::string out = RunDocs(
      "local F = FOLDER\n"
      "save(F .. '/秘密.omd', '秘密の文書') protect(F .. '/秘密.omd', 'ひらけ')\n"
      "save(F .. '/open.omd', '公開の文書')\n"
      "local typed, asked = {}, {}\n"
      "function OpenDialog(name, arg)\n"
      "  asked[#asked + 1] = name .. ':' .. tostring(FILERGETGLOBAL('FullName') == F .. '/秘密.omd')\n"
      "  local t = table.remove(typed, 1)\n"
      "  if t == nil then return 1 end\n"
      "  FILERSETGLOBAL('Password', t)\n"
      "  return 0\n"
      "end\n"
      "local function run(list, ...)\n"
      "  typed, asked = list, {}\n"
      "  answer(...)\n"
      "  local r = FILERMANAGEPASSWORD(F .. '/秘密.omd')\n"
      "  return tostring(r), table.concat(asked, ' '), shown(), tostring(FILERGETGLOBAL('Password') or ''),\n"
      "         tostring(FILERGETGLOBAL('KEBExec'))\n"
      "end\n"
      "shown()\n"
      "out(run({'ひらけ'}))\n"
      "out(run({'ひらく', 'ひらけ'}, 1))\n"
      "out(run({'ひらく'}, 2))\n"
      "out(run({}))\n"
      "out(FILERMANAGEPASSWORD(F .. '/open.omd') == '', FILERMANAGEPASSWORD(F .. '/none.omd'))\n"
      "typed = {'abc'} out(FILERMANAGECONFIRMPW('abc'), tostring(FILERGETGLOBAL('Password') or ''))\n"
      "typed = {'abd'} answer(2) out(FILERMANAGECONFIRMPW('abc'), shown())\n"
      "typed = {} out(FILERMANAGECONFIRMPW('abc'))\n"
      "out(msg(0x1030837))\n");
  EXPECT_EQ(out,
            "ひらけ\tPassword:true\t\t\tfalse\n"
            "ひらけ\tPassword:true Password:true\tパスワードが違います。\t\tfalse\n"
            "2\tPassword:true\tパスワードが違います。\t\tfalse\n"
            "1\tPassword:true\t\t\tfalse\n"
            "true\t-1\n"
            "0\t\n"
            "1\tパスワードが違います。\n"
            "1\n"
            "パスワードが違います。\n");
}

}  // namespace
}  // namespace mavo::host

namespace mavo::host {
namespace {

using testing::ScriptSettingsTest;

// Without the document-file object's module the callers hear "not
// available" from the runtime, and nothing is called on no object.
TEST_F(ScriptSettingsTest, WithoutTheDocumentFileObjectItsCallersHearNotAvailable) {
  const std::string out = RunSettings(
      "Windows:New('OV.MavoCtrl.1')\n"
      "out(err(GETOVDOCUMENT), err(FILERNEWLOAD, '/tmp/x.omd'), err(ISMAVOFILE, '/tmp/x.omd', -1, false, 0),\n"
      "    err(FILERMANAGEPASSWORD, '/tmp/x.omd'), err(EXECUTEDOCUMENTINSERTFILE, {nil, nil, {'/tmp/x.txt'}}))\n"
      "out(Windows.Count)\n");
  EXPECT_EQ(out, "80040111\t80040111\t80040111\t80040111\t80040111\n1\n");
}

}  // namespace
}  // namespace mavo::host
