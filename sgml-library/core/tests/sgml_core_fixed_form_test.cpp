// A compound-file DSF opened by the library bound to the editor: fixed-form
// mode, the form's document type and DTD, the empty form as the new
// document, and the form written back as SGML.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/text/codepage.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/tests/sgml_core_bound_fixture.h"
#include "platform/memory/global_block.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-library/fixedform/fixed_form_file.h"

namespace mavo::ovmavo {
namespace {

using sgml::CFixedFormFile;
using sgml::CSGMLCore;

class SgmlCoreFixedFormTest : public testing::SgmlCoreBoundTest {
 protected:
  // A fixed-form DSF whose form document holds the text.
  std::filesystem::path MakeForm(const char* name, const std::u16string& text, const std::u16string& structure) {
    const std::filesystem::path doc = folder_ / (std::string(name) + ".omd");
    {
      Editor form(frame_);
      form.Type(text);
      EXPECT_EQ(form.Call(u"SaveAs", {platform::Utf8ToUtf16(doc.string())}).ToLong(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(doc));
    const std::filesystem::path dsf = folder_ / (std::string(name) + ".dsf");
    auto record = CFixedFormFile::Create();
    const std::u16string docPath = platform::Utf8ToUtf16(doc.string());
    EXPECT_TRUE(record->SetDocumentFile(docPath.c_str()));
    EXPECT_TRUE(record->SetDoctype(u"book"));
    EXPECT_TRUE(record->SetDTD(u"book.dtd"));
    EXPECT_TRUE(record->SetStructureInfo(structure.c_str()));
    EXPECT_TRUE(record->SetDSFName(u"本の帳票"));
    EXPECT_TRUE(record->SetFrameInfo(u""));
    EXPECT_TRUE(record->SetVersion(u"1.0"));
    EXPECT_TRUE(record->SaveFile(dsf));
    return dsf;  // the record removes the document file it was handed
  }
  static std::u16string Or(const char16_t* t) { return t ? std::u16string(t) : u"<null>"; }
};

TEST_F(SgmlCoreFixedFormTest, ACompoundDsfOpensAsAFixedFormAndItsFormIsTheNewDocument) {
  const std::filesystem::path dsf =
      MakeForm("book", u"帳票の本文", u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**固定の題]:=:0:0:::");
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  const std::u16string dsfPath = platform::Utf8ToUtf16(dsf.string());
  ASSERT_EQ(core->LoadDSFFile(dsfPath.c_str()), 0);
  EXPECT_EQ(core->Host()->GetSGMLMode(), 99);
  EXPECT_EQ(Or(core->GetDTDFileName()), u"book.dtd");
  EXPECT_EQ(Or(core->GetStyleAccess()->GetDSFDoctype()), u"book");
  // A file that is a compound file but no form leaves the form opened before.
  const std::filesystem::path other = folder_ / "plain.omd";
  e.Call(u"SaveAs", {platform::Utf8ToUtf16(other.string())});
  const std::u16string otherPath = platform::Utf8ToUtf16(other.string());
  EXPECT_EQ(core->LoadDSFFile(otherPath.c_str()), -8);
  EXPECT_EQ(Or(core->GetDTDFileName()), u"book.dtd");
  // The form's new document is its own empty text parsed against the DTD.
  const std::filesystem::path dtd = folder_ / "book.dtd";
  std::ofstream(dtd, std::ios::binary) << "<!ELEMENT book - - (title)>\n<!ELEMENT title - - (#PCDATA)>\n";
  const std::u16string dtdPath = platform::Utf8ToUtf16(dtd.string());
  platform::HGLOBAL errors = nullptr;
  ASSERT_EQ(core->LoadEditingDTD(dtdPath.c_str(), u"book", &errors), 0);
  platform::GlobalFree(errors);
  core->Host()->SetSGMLMode(99);

  ASSERT_EQ(core->LoadTemplate(), 0);
  EXPECT_NE(e.MainText().find(u"帳票の本文"), std::u16string::npos) << platform::Utf16ToUtf8(e.MainText());

  const std::filesystem::path saved = folder_ / "saved.sgm";
  const std::u16string savedPath = platform::Utf8ToUtf16(saved.string());
  EXPECT_EQ(core->SaveDocumentAs(savedPath.c_str(), 2), 0);
  std::ifstream in(saved, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(bytes));
  EXPECT_EQ(text.rfind("<!DOCTYPE book", 0), 0u) << text;
  // The title holds text by the DTD: the fixed text stays on its line.
  EXPECT_NE(text.find("<book>\r\n<title>固定の題</title>\r\n</book>\r\n"), std::string::npos) << text;
  // The fixed-form save's own stream mode writes the same text.
  const std::filesystem::path form = folder_ / "form.sgm";
  const std::u16string formPath = platform::Utf8ToUtf16(form.string());
  EXPECT_EQ(core->SaveDocumentAs(formPath.c_str(), 3), 0);
  std::ifstream again(form, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), bytes);
}

// A structure whose element skips a level cannot be written: the save
// fails and leaves no document behind.
TEST_F(SgmlCoreFixedFormTest, AFormWhoseStructureSkipsALevelIsNotSaved) {
  const std::filesystem::path dsf = MakeForm("skip", u"欄", u" 0:[book]:+:101:0::: 2:[title]:+:101:0:::");
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  const std::u16string dsfPath = platform::Utf8ToUtf16(dsf.string());
  ASSERT_EQ(core->LoadDSFFile(dsfPath.c_str()), 0);
  const std::filesystem::path saved = folder_ / "skip.sgm";
  const std::u16string savedPath = platform::Utf8ToUtf16(saved.string());
  EXPECT_EQ(core->SaveDocumentAs(savedPath.c_str(), 2), 0x01010867);
  EXPECT_TRUE(!std::filesystem::exists(saved) || std::filesystem::file_size(saved) == 0);
}

// Loading an SGML document into a form walks the form's structure and the
// document together and rewrites the structure: the values of fixed texts
// go into their names, what the structure has no entry for is written as
// entries of its own, and a missing element skips the entries below it. The
// form here has no ruled cells, so no value goes into a cell.
TEST_F(SgmlCoreFixedFormTest, LoadingAnSgmlDocumentRewritesTheFormsStructure) {
  const std::filesystem::path dtd = folder_ / "book.dtd";
  std::ofstream(dtd, std::ios::binary) << "<!ELEMENT book - - (title?, p*, note?)>\n"
                                          "<!ELEMENT (title|note) - - (#PCDATA)>\n"
                                          "<!ELEMENT p - - (#PCDATA)>\n<!ATTLIST p id CDATA #IMPLIED>\n";
  struct Case {
    const char* body;
    const char16_t* structure;
    const char16_t* rewritten;
  };
  const Case cases[] = {
      // Every element has its entry: the structure keeps its text.
      {"<book><title>t</title></book>", u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**t]:=:0:0:::",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**t]:=:0:0:::"},
      // A cell the form does not have keeps its entry; its value is kept
      // after it as a text of the element.
      {"<book><title>t</title><note>n</note></book>",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0::: 1:[note]:+:101:0::: 2:[#+2.N]:-:0:0:::",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0::: 2:[**t]:=:0:0 1:[note]:+:101:0::: "
       u"2:[#+2.N]:-:0:0::: 2:[**n]:=:0:0"},
      // A fixed text takes the element's text into its name, escaped.
      {"<book><title>a]b</title></book>", u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**old]:=:0:0:::",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**a\\]b]:=:0:0:::"},
      // An element the structure does not name, with its attribute and text.
      {"<book><title>t</title><p id=\"7\">x</p></book>",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**t]:=:0:0:::",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**t]:=:0:0::: 1:[p]:+:101:0 2:[id]:>:101:0 3:[**7]:=:0:0 2:[**x]:=:0:0"},
      // A missing element: the fixed text below it is emptied.
      {"<book><note>n</note></book>",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**old]:=:0:0::: 1:[note]:+:101:0::: 2:[**m]:=:0:0:::",
       u" 0:[book]:+:101:0::: 1:[title]:+:101:0::: 2:[**]:=:0:0::: 1:[note]:+:101:0::: 2:[**n]:=:0:0:::"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path dsf = MakeForm("f", u"欄", c.structure);
    Editor e(frame_);
    CSGMLCore* core = Bind(e);
    ASSERT_NE(core, nullptr);
    const std::u16string dsfPath = platform::Utf8ToUtf16(dsf.string());
    ASSERT_EQ(core->LoadDSFFile(dsfPath.c_str()), 0);
    const std::u16string dtdPath = platform::Utf8ToUtf16(dtd.string());
    platform::HGLOBAL errors = nullptr;
    ASSERT_EQ(core->LoadEditingDTD(dtdPath.c_str(), u"book", &errors), 0);
    platform::GlobalFree(errors);
    // The DTD alone asks for tag editing; the form's preparation keeps the form.
    core->Host()->SetSGMLMode(99);
    // The document's text as the editor hands its stream over.
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(platform::CreateMemoryStream(&stream), S_OK);
    const std::string text = std::string("<!DOCTYPE book SYSTEM \"book.dtd\">\r\n") + c.body + "\r\n";
    ASSERT_EQ(stream->Write(text.data(), static_cast<std::uint32_t>(text.size())), S_OK);
    ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), S_OK);
    EXPECT_EQ(core->LoadFromStream(stream.get()), 0) << c.body;
    // The form's own document is the page the values went into.
    EXPECT_NE(e.MainText().find(u"欄"), std::u16string::npos) << c.body;
    ASSERT_NE(core->FixedForm(), nullptr);
    EXPECT_EQ(Or(core->FixedForm()->record()->structureInfo() ? core->FixedForm()->record()->structureInfo()->c_str()
                                                                : nullptr),
              c.rewritten)
        << c.body;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
