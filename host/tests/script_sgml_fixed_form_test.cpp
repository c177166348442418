// A fixed form prepared from a macro: the form's DSF, a compound file that
// holds the form's document, opened without a document file; the empty form
// becomes the new document (a form that cannot be loaded fails the
// preparation) and is saved as SGML with its declaration.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/sgml_form_fixture.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

class ScriptSgmlFixedForm : public testing::SgmlFormScriptTest {
 protected:
  std::string Run(const std::string& script) { return SgmlScriptTest::Run(script, "=fixedform"); }
};

TEST_F(ScriptSgmlFixedForm, TheEmptyFormIsTheNewDocumentAndSavesAsSgml) {
  const std::string form = Folder() + "/form.omd";
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "doc.Edit:Insert('帳票の見出し')\n"
                "out(doc:SaveAs('" + form + "'))\n"),
            "0\n");
  const std::string dtd = WriteText("memo.dtd", u"<!ELEMENT memo - - (subject)>\n<!ELEMENT subject - - (#PCDATA)>\n");
  const std::string dsf = WriteFormDsf("form.dsf", form, u"memo", dtd, u" 0:[memo]:+:101:0::: 1:[subject]:+:101:0::: 2:[**<<西暦年１>>年の件]:=:0:0:::");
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
