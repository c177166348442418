// Code sets as a user names them: a text saved in the set its save asks
// for, the file type it then answers, and a merge list a spreadsheet wrote
// in UTF-8, characters the code page lacks included.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

class ScriptTextCodeSets : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local FOLDER = '" + Folder() + "'\nlocal doc = Control.Document\n" + script,
                                 "=codesets");
  }
  std::string Bytes(const char* name) const {
    std::ifstream in(std::filesystem::path(Folder()) / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(std::filesystem::path(Folder()) / name, std::ios::binary) << bytes;
  }
  static std::string Utf16Le(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t u : text) {
      out.push_back(static_cast<char>(u & 0xFF));
      out.push_back(static_cast<char>(u >> 8));
    }
    return out;
  }
};

TEST_F(ScriptTextCodeSets, ATextSaveWritesTheCodeSetItNamesAndTheTypeSaysSo) {
  // Some thirty thousand units, with characters the code page lacks.
  const std::string line = "日本語の文章 𠮷野家 é ～ abc";
  const std::string script =
      "local line = '" + line + "'\n"
      "local t = {}\n"
      "for i = 1, 1500 do t[#t + 1] = line end\n"
      "doc.Edit:Insert(table.concat(t, '\\n'))\n"
      "out('unicode', doc:SaveAs(FOLDER .. '/u.txt', nil, nil, nil, 10, 'Unicode'), doc.Type)\n"
      "out('named', doc:SaveAs(FOLDER .. '/n.txt', nil, nil, nil, 'Text', 'Unicode'), doc.Type)\n"
      "out('utf8', doc:SaveAs(FOLDER .. '/8.txt', nil, nil, nil, 10, 'UTF-8'), doc.Type)\n"
      "out('plain', doc:SaveAs(FOLDER .. '/p.txt', nil, nil, nil, 10), doc.Type)\n"
      "out('unknown', doc:SaveAs(FOLDER .. '/x.txt', nil, nil, nil, 10, 'NoSuchSet') ~= 0)\n"
      // A Unicode text loaded and saved as it is stays Unicode.
      "out('load', doc:Load(FOLDER .. '/u.txt'), doc.Type)\n"
      "doc.Edit:Insert('前')\n"
      "out('save', doc:Save(), doc.Type)\n";
  EXPECT_EQ(Run(script),
            "unicode\t0\tUnicodeText\n"
            "named\t0\tUnicodeText\n"
            "utf8\t0\tText\n"
            "plain\t0\tText\n"
            "unknown\ttrue\n"
            "load\t0\tUnicodeText\n"
            "save\t0\tUnicodeText\n");
  std::string lines;
  for (int i = 0; i < 1500; ++i) lines += (i ? "\r\n" : "") + line;
  const std::u16string text = platform::Utf8ToUtf16(lines);
  ASSERT_GT(text.size(), 30000u);
  const std::string unicode = Bytes("u.txt");
  // The saved line ends are the file's own; the text is there whole, in UTF-16.
  ASSERT_EQ(unicode.rfind("\xFF\xFE", 0), 0u);
  const std::string expected = Utf16Le(text);
  EXPECT_EQ(Bytes("n.txt"), expected);
  EXPECT_EQ(Bytes("8.txt"), lines);
  // The code page keeps what it holds and loses the rest.
  const std::string plain = Bytes("p.txt");
  EXPECT_EQ(plain.rfind(platform::UnicodeToAnsi(u"日本語の文章 "), 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Folder()) / "x.txt"));
  // The saved-again file is Unicode and begins with the inserted unit.
  const std::string again = Bytes("u.txt");
  EXPECT_EQ(again.substr(0, 4), Utf16Le(u"前"));
}

TEST_F(ScriptTextCodeSets, AMergeListInUtf8IsReadAsUtf8AndShiftJisStillAsShiftJis) {
  Write("u8.csv", "名前,住所,電話\r\n山田太郎,東京都,03-1234\r\n佐藤花子,大阪府〜,06-5678\r\n\"𠮷田 René\",\"Zoë, Köln\",€5\r\n");
  Write("bom.csv", "\xEF\xBB\xBF名前,住所,電話\r\n山田太郎,東京都,03-1234\r\n");
  Write("sjis.csv", platform::UnicodeToAnsi(u"名前,住所,電話\r\n山田太郎,東京都,03-1234\r\n"));
  const std::string script =
      "for _, name in ipairs({'u8.csv', 'bom.csv', 'sjis.csv'}) do\n"
      "  doc:SetPrintMergeFileName(FOLDER .. '/' .. name, '', 2, 3)\n"
      "  local recs = doc.MergeFieldRecords\n"
      "  local t = {}\n"
      "  for i = 1, recs.Count do\n"
      "    local r = recs:GetRecord(i)\n"
      "    local f = {}\n"
      "    for k = 1, 3 do f[#f + 1] = tostring(r[k]) end\n"
      "    t[#t + 1] = table.concat(f, '|')\n"
      "  end\n"
      "  out(name, recs.Count, table.concat(t, ' / '))\n"
      "end\n";
  EXPECT_EQ(Run(script),
            "u8.csv\t4\t名前|住所|電話 / 山田太郎|東京都|03-1234 / 佐藤花子|大阪府～|06-5678 / 𠮷田 René|Zoë, Köln|€5\n"
            "bom.csv\t2\t名前|住所|電話 / 山田太郎|東京都|03-1234\n"
            "sjis.csv\t2\t名前|住所|電話 / 山田太郎|東京都|03-1234\n");
}

}  // namespace
}  // namespace mavo::host
