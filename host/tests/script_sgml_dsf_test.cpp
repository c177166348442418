// A DSF set for tag editing from a macro: the style file and its DTD load
// together, the library names the loaded style file, and tells text DSF
// files from compound ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

constexpr char16_t kDsfBookDtd[] =
    u"<!ELEMENT book - - (title, para+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA)>\n";

// A style file of the kind users write, long enough to hold tens of
// thousands of units: a heading, then many element lines.
std::u16string BookDsf(int extraElements) {
  std::u16string text =
      u"# 本の書式\r\n"
      u"Name = \"本\"\r\n"
      u"DTD = book\r\n"
      u"DTDFile = book.dtd\r\n"
      u"Alias(title) = \"題名\"\r\n"
      u"Form(title) = ページ + サイズ(14)\r\n"
      u"Form(para) = 段落 + 字間@(3) + 文字色(255, 0, 128)\r\n"
      u"XChr(0x3C) = \"&lt;\"\r\n";
  for (int i = 0; i < extraElements; ++i) {
    const std::u16string n = platform::Utf8ToUtf16(std::to_string(i));
    text += u"Form(e" + n + u") = サイズ(" + n + u") + 下線(1) # 要素\r\n";
  }
  return text;
}

class ScriptSgmlDsf : public testing::SgmlScriptTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=sgml dsf"); }
  std::string Write(const char* name, const std::u16string& text, bool utf16 = false) {
    return WriteText(name, text, utf16);
  }
  std::string WriteBytes(const char* name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(Folder()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

// A text DSF with its DTD puts the document in tag editing and becomes the
// style file; the DTD loads with it. In either file form, short or long.
TEST_F(ScriptSgmlDsf, ADsfAndItsDtdLoadForTagEditing) {
  const std::string dtd = Write("book.dtd", kDsfBookDtd);
  for (bool utf16 : {false, true}) {
    for (int extra : {0, 1500}) {
      const std::string dsf = Write("book.dsf", BookDsf(extra), utf16);
      const std::string out = Run(
          "local doc = Control.Document\n"
          "local sgml = doc.SGML\n"
          "out('before', '[' .. sgml.StyleFileName .. ']')\n"
          "out('load', sgml:LoadDTD('" + dsf + "', '" + dtd + "'), doc.SGMLMode)\n"
          "out('style', sgml.StyleFileName == '" + dsf + "', sgml.DTD.TagNameCount, sgml:GetKindOfDSF('" + dsf +
          "'))\n");
      EXPECT_EQ(out,
                "before\t[]\n"
                "load\ttrue\t2\n"
                "style\ttrue\t3\tB\n")
          << utf16 << " " << extra;
    }
  }
}

// A DSF alone is enough for tag editing; a missing one, or a DTD that does
// not load after it, fails and leaves the document out of tag editing. A
// DSF that failed does not replace the one loaded before.
TEST_F(ScriptSgmlDsf, AFailedLoadLeavesNoTagEditing) {
  const std::string dtd = Write("book.dtd", kDsfBookDtd);
  const std::string dsf = Write("book.dsf", BookDsf(0));
  const std::string missing = Folder() + "/none.dsf";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('alone', sgml:LoadDTD('" + dsf + "', ''), doc.SGMLMode, sgml.StyleFileName == '" + dsf + "')\n"
      "out('missing', sgml:LoadDTD('" + missing + "', '" + dtd + "'), doc.SGMLMode, sgml.StyleFileName == '" + dsf +
      "')\n"
      "out('no dtd', sgml:LoadDTD('" + dsf + "', '" + Folder() + "/none.dtd'), doc.SGMLMode)\n"
      "out('kind', '[' .. sgml:GetKindOfDSF('" + missing + "') .. ']', '[' .. sgml:GetKindOfDSF('') .. ']')\n");
  EXPECT_EQ(out,
            "alone\ttrue\t2\ttrue\n"
            "missing\tfalse\t0\ttrue\n"
            "no dtd\tfalse\t0\n"
            "kind\t[]\t[]\n");
}

// A compound-file DSF holds fixed forms, which the library does not read:
// it is told apart and refused, never taken as a text DSF.
TEST_F(ScriptSgmlDsf, ACompoundFileDsfIsToldApartAndRefused) {
  const std::string dtd = Write("book.dtd", kDsfBookDtd);
  std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  bytes.append(504, '\0');
  const std::string form = WriteBytes("form.dsf", bytes);
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('kind', sgml:GetKindOfDSF('" + form + "'))\n"
      "out('load', sgml:LoadDTD('" + form + "', '" + dtd + "'), doc.SGMLMode, '[' .. sgml.StyleFileName .. ']')\n");
  EXPECT_EQ(out,
            "kind\tC\n"
            "load\tfalse\t0\t[]\n");
}

// The library names the DTD it loaded, as stored and as a full path; the
// errors of a faulty DTD are the DTD object's, not the document's count.
TEST_F(ScriptSgmlDsf, TheLoadedDtdIsNamedAndItsErrorsAreNotTheDocuments) {
  const std::string dsf = Write("book.dsf", BookDsf(0));
  const std::string bad = Write("bad.dtd", u"<!ELEMENT a - - (b)>\n<!ELEMENT b - - (#PCDATA)\n");
  const std::string out = Run(
      "local sgml = Control.Document.SGML\n"
      "out('none', '[' .. sgml.DTDFileName .. ']', '[' .. sgml.DTDPath .. ']', sgml.ErrorCount)\n"
      "out('load', sgml:LoadDTD('" + dsf + "', '" + bad + "'))\n"
      "out('names', sgml.DTDFileName == '" + bad + "', sgml.DTDPath == '" + bad + "')\n"
      "out('errors', sgml.ErrorCount, sgml.DTD.ErrorCount > 0)\n");
  EXPECT_EQ(out,
            "none\t[]\t[]\t0\n"
            "load\ttrue\n"
            "names\ttrue\ttrue\n"
            "errors\t0\ttrue\n");
}

}  // namespace
}  // namespace mavo::host
