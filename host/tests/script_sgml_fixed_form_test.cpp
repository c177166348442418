// A fixed form prepared from a macro: the form's DSF, a compound file that
// holds the form's document, opened without a document file; the empty form
// becomes the new document (a form that cannot be loaded fails the
// preparation) and is saved as SGML with its declaration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tests/sgml_script_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

constexpr std::uint32_t kFixedFormCreate =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

class ScriptSgmlFixedForm : public testing::SgmlScriptTest {
 protected:
  std::string Run(const std::string& script) { return SgmlScriptTest::Run(script, "=fixedform"); }
  static void PutText(platform::Storage& root, const std::u16string& name, const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)});
    bytes.insert(bytes.end(), {0, 0});
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(root.CreateStream(name, kFixedFormCreate, &stream), platform::S_OK);
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  // The form's DSF: the document saved at formDocument as its MAVODOC.
  std::string WriteFormDsf(const std::string& formDocument, const std::string& dtd, const std::u16string& structure) {
    const std::string path = Folder() + "/form.dsf";
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::CreateCompoundFile(path, kFixedFormCreate, &root), platform::S_OK);
    std::shared_ptr<platform::Storage> doc, target;
    EXPECT_EQ(platform::OpenCompoundFile(formDocument, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &doc),
              platform::S_OK);
    EXPECT_EQ(root->CreateStorage(u"MAVODOC", kFixedFormCreate, &target), platform::S_OK);
    if (doc && target) {
      EXPECT_EQ(doc->CopyTo(*target), platform::S_OK);
      EXPECT_EQ(target->Commit(), platform::S_OK);
    }
    PutText(*root, u"VERSION", u"1.0");
    PutText(*root, u"DOCTYPE", u"memo");
    PutText(*root, u"DTD", platform::Utf8ToUtf16(dtd));
    PutText(*root, u"STRUCTUREINFO_1", structure);
    PutText(*root, u"DSFNAME", u"メモ");
    PutText(*root, u"FRAMEINFO", u"");
    EXPECT_EQ(root->Commit(), platform::S_OK);
    return path;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ScriptSgmlFixedForm, TheEmptyFormIsTheNewDocumentAndSavesAsSgml) {
  const std::string form = Folder() + "/form.omd";
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "doc.Edit:Insert('帳票の見出し')\n"
                "out(doc:SaveAs('" + form + "'))\n"),
            "0\n");
  const std::string dtd = WriteText("memo.dtd", u"<!ELEMENT memo - - (subject)>\n<!ELEMENT subject - - (#PCDATA)>\n");
  const std::string dsf = WriteFormDsf(form, dtd, u" 0:[memo]:+:101:0::: 1:[subject]:+:101:0::: 2:[**<<西暦年１>>年の件]:=:0:0:::");
  const std::string saved = Folder() + "/memo.sgm";
  const std::string out = Run("local doc = Control.Document\n"
                              "local sgml = doc.SGML\n"
                              "out('prepared', sgml:PreLoadEx2('', '" + dsf + "', '', '', " +
                              std::to_string(0x10000 | 0x20000) + "), doc.SGMLMode)\n"
                              "out('saved', sgml:SaveAs('" + saved + "'))\n");
  EXPECT_EQ(out, "prepared\t2\t3\nsaved\t0\n");
  const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(FileBytes(saved)));
  EXPECT_EQ(text.rfind("<!DOCTYPE memo", 0), 0u) << text;
  // The declaration's subset declares the entities the escapes use.
  EXPECT_NE(text.find("<!ENTITY amp CDATA \"&\">"), std::string::npos) << text;
  // The subject holds text by the DTD: its value stays on its line, the
  // year of the clock in place of its variable.
  const std::size_t body = text.find("]>\r\n<memo>\r\n<subject>");
  ASSERT_NE(body, std::string::npos) << text;
  const std::string year = text.substr(body + 21, 4);
  EXPECT_EQ(year.find_first_not_of("0123456789"), std::string::npos) << text;
  EXPECT_EQ(text.substr(body + 25), "年の件</subject>\r\n</memo>\r\n") << text;
}

}  // namespace
}  // namespace mavo::host
