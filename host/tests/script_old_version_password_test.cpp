// Third-release documents as macros meet them through `mavo script`: the
// document-file object tells one by its companion files, and its password,
// kept scrambled in the "ctl" companion (and, in the third layout, in the
// document too), is asked of the editor's old-version reader through the
// document utility's "CheckPasswordOXW" and the password dialog.
//
// The stored documents (host/tests/data/third_release): "保護" in the third
// layout with the password "ひらけ" in both places, "旧版" in the second
// layout with none, "鍵八" in the second layout with the eight-byte
// password "abcdefgh".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

using testing::DocumentFilesTest;

class ThirdReleasePasswordTest : public DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    const std::filesystem::path from = std::filesystem::path(mavo::TestSourceDir()) / "host/tests/data/third_release";
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      std::filesystem::copy_file(entry.path(), std::filesystem::path(Folder()) / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
};

// The dialog answers from a queue: a text is typed and OK pressed, nil cancels.
constexpr char kThirdReleaseDialog[] =
    "local F = FOLDER\n"
    "local typed, asked = {}, 0\n"
    "function OpenDialog(name, arg)\n"
    "  asked = asked + 1\n"
    "  local t = table.remove(typed, 1)\n"
    "  if t == nil then return 1 end\n"
    "  FILERSETGLOBAL('Password', t)\n"
    "  return 0\n"
    "end\n"
    "local function ask(name, list, ...)\n"
    "  typed, asked = list, 0\n"
    "  answer(...)\n"
    "  local r = FILERMANAGEPASSWORD(F .. '/' .. name)\n"
    "  return tostring(r), asked, shown(), tostring(FILERGETGLOBAL('Password') or '')\n"
    "end\n"
    "local function write(name, at, bytes)\n"
    "  local f = io.open(F .. '/' .. name, 'r+b') f:seek('set', at) f:write(bytes) f:close()\n"
    "end\n";

// The object tells a third-release document only with both companions;
// without one it is a plain file again.
TEST_F(ThirdReleasePasswordTest, TheDocumentFileTellsTheThirdReleaseByItsCompanions) {
  const std::string out = RunDocs(std::string(kThirdReleaseDialog) +
                                  "local d = GETOVDOCUMENT()\n"
                                  "local function kind(name)\n"
                                  "  local s = d:Open(F .. '/' .. name, 0, 0)\n"
                                  "  local t, a = d.TYPE, d.xovBeforeConvertType\n"
                                  "  local r = s .. ' ' .. t .. ' ' .. (a and (a.APPLICATION .. ' ' .. a.MAJOR) or '-')\n"
                                  "  d:Close()\n"
                                  "  return r\n"
                                  "end\n"
                                  "out(kind('保護.oxw'), kind('旧版.oxw'))\n"
                                  "out(ISMAVOFILE(F .. '/保護.oxw', 3, true, 3), ISMAVOFILE(F .. '/旧版.oxw', -1, false, 4),\n"
                                  "    ISMAVOCANLOADFILE(F .. '/保護.oxw', 1))\n"
                                  "os.remove(F .. '/旧版.atr')\n"
                                  "out(kind('旧版.oxw'), ISMAVOFILE(F .. '/旧版.oxw', 3, true, 3))\n");
  EXPECT_EQ(out,
            "0 MavoV3.0 OV Mavo 3\t0 MavoV3.0 OV Mavo 3\n"
            "true\tfalse\ttrue\n"
            "0 Text Text 1\tfalse\n");
}

// "CheckPasswordOXW" by name: an empty text asks whether a password is set,
// a typed one whether it opens the document; eight bytes are kept, a ninth
// never matches; a copy in the document that differs refuses the right
// password; a missing or damaged "ctl" cannot be asked.
TEST_F(ThirdReleasePasswordTest, TheUtilityAsksTheOldVersionReaderForThePassword) {
  const std::string out = RunDocs(std::string(kThirdReleaseDialog) +
                                  "local u = GETOVDOCUTILITY()\n"
                                  "local function check(name, pw) return u:CheckPasswordOXW(F .. '/' .. name, pw) end\n"
                                  "out(check('保護.oxw', ''), check('保護.oxw', 'ひらけ'), check('保護.oxw', 'ひらく'))\n"
                                  "out(check('旧版.oxw', ''), check('旧版.oxw', 'x'))\n"
                                  "out(check('鍵八.oxw', ''), check('鍵八.oxw', 'abcdefgh'), check('鍵八.oxw', 'abcdefg'),\n"
                                  "    check('鍵八.oxw', 'abcdefghi'))\n"
                                  "write('保護.oxw', 4096, '\\1')\n"
                                  "out(check('保護.oxw', 'ひらけ'))\n"
                                  "write('旧版.ctl', 0, 'x0')\n"
                                  "out(check('旧版.oxw', ''))\n"
                                  "os.remove(F .. '/鍵八.ctl')\n"
                                  "out(check('鍵八.oxw', ''), u:CheckPasswordOXW('', ''))\n");
  EXPECT_EQ(out,
            "35\t0\t35\n"
            "0\t35\n"
            "35\t0\t35\t11\n"
            "35\n"
            "-34\n"
            "-36\t-14\n");
}

// The user's way: the password routine asks the dialog only for a document
// that has one, goes on with the right text, retries after a wrong one on
// button 2, gives up (2) or is cancelled (1); the typed text never stays
// in the filer globals.
TEST_F(ThirdReleasePasswordTest, ThePasswordOfAThirdReleaseDocumentIsAskedUntilRight) {
  const std::string out = RunDocs(std::string(kThirdReleaseDialog) +
                                  "shown()\n"
                                  "out(ask('保護.oxw', {'ひらけ'}))\n"
                                  "out(ask('保護.oxw', {'ひらく', 'ひらけ'}, 1))\n"
                                  "out(ask('保護.oxw', {'ひらく'}, 2))\n"
                                  "out(ask('保護.oxw', {}))\n"
                                  "out(ask('旧版.oxw', {'ひらけ'}))\n"
                                  "out(ask('鍵八.oxw', {'abcdefghi', 'abcdefgh'}, 1))\n");
  EXPECT_EQ(out,
            "ひらけ\t1\t\t\n"
            "ひらけ\t2\tパスワードが違います。\t\n"
            "2\t1\tパスワードが違います。\t\n"
            "1\t1\t\t\n"
            "\t0\t\t\n"
            "abcdefgh\t2\tパスワードが違います。\t\n");
}

}  // namespace
}  // namespace mavo::host
