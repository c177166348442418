// An RTF import is a document a control opens: the fragment written as a
// document file and loaded through the document object by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor-control/converters/tests/rtf_import_fixture.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/storage/compound_file.h"

namespace mavo::ovmavo {
namespace {

// Each test runs RTF through the importer into a compound file in the fixture's folder, then has a
// fresh Editor load that file by name and checks what the control shows. The two halves share
// nothing but the path, so the checks cover what was stored, not state left in memory by the
// import. An import result of 1 and a Load result of 0 are required before anything is read back.
class RtfDocumentLoadTest : public DocumentFileTest {
 protected:
  // The RTF imported into a new document file; the import's result.
  std::int32_t ImportToFile(const std::string& rtf, const std::filesystem::path& file) {
    // Local, so this reference to the exclusively opened storage is gone by the time the caller
    // loads the same path.
    std::shared_ptr<platform::Storage> storage;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    EXPECT_EQ(platform::PrepareCompoundFile(file,
                                            platform::STGM_TRANSACTED | platform::STGM_CREATE |
                                                platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE,
                                            &storage),
              platform::S_OK);
    auto source = rtf_test::StreamOf(rtf);
    return ImportRtf(*source, *storage);
  }
};

TEST_F(RtfDocumentLoadTest, ImportedTextOpensAsTheDocumentsText) {
  const std::filesystem::path file = folder_ / "imported.omd";
  ASSERT_EQ(ImportToFile(rtf_test::kHeader + "First line\\par {\\f1 \\'93\\'fa\\'96\\'7b}\\u8217\\'92s\\par}", file),
            1);
  Editor editor(frame_);
  ASSERT_EQ(editor.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(rtf_test::VisibleText(editor.Main()), u"First line\n日本\u2019s\n");
}

TEST_F(RtfDocumentLoadTest, TableRowsOpenAsRuledLines) {
  const std::filesystem::path file = folder_ / "table.omd";
  ASSERT_EQ(ImportToFile(rtf_test::kHeader + "Before\\par \\trowd\\cellx4320\\cellx8640\\intbl a\\cell b\\cell\\row}",
                         file),
            1);
  Editor editor(frame_);
  ASSERT_EQ(editor.Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::u16string text = rtf_test::VisibleText(editor.Main());
  // The paragraph before the table ends in U+000E instead of a newline, as does the row; no
  // visible character separates the cells.
  EXPECT_EQ(text, u"Before\u000eab\u000e");
}

TEST_F(RtfDocumentLoadTest, DocumentPageOpensAsThePageSetup) {
  const std::filesystem::path file = folder_ / "page.omd";
  ASSERT_EQ(ImportToFile(rtf_test::kHeader + "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1701 x}", file),
            1);
  Editor editor(frame_);
  ASSERT_EQ(editor.Call(u"Load", {U16(file)}).ToLong(), 0);
  MacroValue setup = editor.Get(u"PageSetup");
  // The payload is read as an object below, which holds only for this type.
  ASSERT_EQ(setup.Type(), kMacroObject);
  const struct {
    const char16_t* name;
    double millimetres;
  } cases[] = {{u"__PaperWidth", 210.0}, {u"__PaperHeight", 297.0}, {u"__LeftMargin", 20.0},
               {u"__RightMargin", 20.0}, {u"__TopMargin", 30.0}};
  // The sizes are twips: 11906 / 1440 x 25.4 is about 210.008, so the 1e-9 tolerance demands the
  // rounded 210.0, not the raw conversion.
  for (const auto& c : cases) {
    MacroValue v;
    ASSERT_EQ(MacroGetProperty(*setup.payload.object, c.name, v), S_OK);
    // The label takes 12 units of the name, so a name needs at least 11 characters plus its
    // terminator.
    EXPECT_NEAR(v.ToDouble(), c.millimetres, 1e-9) << std::string(c.name, c.name + 12);
  }
  MacroValue paper;
  ASSERT_EQ(MacroGetProperty(*setup.payload.object, u"__PaperName", paper), S_OK);
  EXPECT_EQ(editor.Text(paper), u"A4");
}

TEST_F(RtfDocumentLoadTest, UnsaidPageIsLetterSized) {
  const std::filesystem::path file = folder_ / "letter.omd";
  ASSERT_EQ(ImportToFile(rtf_test::kHeader + "x}", file), 1);
  Editor editor(frame_);
  ASSERT_EQ(editor.Call(u"Load", {U16(file)}).ToLong(), 0);
  MacroValue setup = editor.Get(u"PageSetup");
  ASSERT_EQ(setup.Type(), kMacroObject);
  MacroValue paper, width;
  ASSERT_EQ(MacroGetProperty(*setup.payload.object, u"__PaperName", paper), S_OK);
  ASSERT_EQ(MacroGetProperty(*setup.payload.object, u"__PaperWidth", width), S_OK);
  EXPECT_EQ(editor.Text(paper), u"Letter");
  // 8.5 inches x 25.4.
  EXPECT_NEAR(width.ToDouble(), 215.9, 1e-9);
}

}  // namespace
}  // namespace mavo::ovmavo
