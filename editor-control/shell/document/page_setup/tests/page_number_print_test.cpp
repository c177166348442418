// The page number of the page setup on printed pages: each printed page
// shows its own number in the document's page-number format, and so does
// the same document saved and loaded again.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/shell/document/page_setup/tests/printed_pdf_pages.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Owns one Editor at a time on the base fixture's frame_. The helpers go through editor_ on each
// call, so they reach whichever editor it holds at that moment.
class PageNumberPrintTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    TexSetMetric(TexMetric::kFixedGrid);
    editor_ = std::make_unique<Editor>(frame_);
    EXPECT_EQ(editor_->Control().SetEditMode(1), 1);
  }
  // The editor goes before the base fixture's teardown, since it was made on frame_. The print
  // destination and the text metric are set through free functions, not on the editor, so both are
  // put back here.
  void TearDown() override {
    ClearPrintDestination();
    editor_.reset();
    TexSetMetric(TexMetric::kOutline);
    DocumentFileTest::TearDown();
  }
  // Looks Edit up afresh and calls the member on it with one argument, or with none when text is
  // null. Answers -1 when Edit is no object, else the call's result as a long; the test expects 0.
  std::int32_t EditCall(std::u16string_view member, const std::u16string* text = nullptr) {
    MacroValue edit;
    EXPECT_EQ(MacroGetProperty(editor_->Doc(), u"Edit", edit), S_OK);
    if (edit.Type() != kMacroObject) return -1;
    MacroStringRef s;
    MacroValue arg;
    if (text) {
      s.AppendChars(text->data(), static_cast<std::uint32_t>(text->size()));
      arg.SetString(s);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit.payload.object, member, kInvokeMethod, text ? &arg : nullptr, text ? 1 : 0, r),
              S_OK);
    return r.ToLong();
  }
  void Type(const std::u16string& text) { ASSERT_EQ(EditCall(u"Insert", &text), 0); }

  // The printed pages' texts as pdftotext reads them, spaces left out.
  std::vector<std::string> PrintedPages(const std::string& name) {
    return ovmavo::testing::PrintedPdfPages(editor_->Doc(), folder_ / name);
  }

  std::unique_ptr<Editor> editor_;
};

TEST_F(PageNumberPrintTest, EachPrintedPageShowsItsOwnNumber) {
  // PrintedPdfPages runs pdftotext and expects it to exit with 0, so the test is skipped where the
  // shell can't find the tool.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  Type(u"first");
  ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
  Type(u"second");
  // Spaces are already gone from the texts, so a number drawn as "- 1 -" is looked for as "-1-".
  // The size is asserted before pages[0] and pages[1] are indexed.
  const auto check = [](const std::vector<std::string>& pages) {
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[0].find("first"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("-1-"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find("-2-"), std::string::npos) << pages[0];
    EXPECT_EQ(pages[0].find('?'), std::string::npos) << "no format shown as it is: " << pages[0];
    EXPECT_NE(pages[1].find("second"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("-2-"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[1].find("-1-"), std::string::npos) << pages[1];
  };
  check(PrintedPages("numbers.pdf"));

  const std::filesystem::path file = folder_ / "numbers.omd";
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  // A fresh editor that never held the typed text, so the words printed after Load must come from
  // the file.
  editor_ = std::make_unique<Editor>(frame_);
  ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  check(PrintedPages("loaded.pdf"));
}

}  // namespace
}  // namespace mavo::ovmavo
