// Printing a document through IDocument.PrintOut into the print manager's files.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;

class PrintOutTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
    control_ = &editor_->Control();
  }
  void TearDown() override {
    ClearPrintDestination();
    editor_.reset();
    DocumentFileTest::TearDown();
  }

  // Lines enough for several pages.
  void TypePages() {
    std::u16string text;
    for (int i = 0; i < 160; ++i) text += u"印刷の行です line " + std::u16string(1, char16_t(u'0' + i % 10)) + u"\n";
    testing::TypeAtEnd(*control_, text);
    // Typed past the editing engine: the layout starts again.
    control_->GetLayoutManager()->Reset();
  }

  // From, To, Copies, ObjectPage (argument 7), ReversePrint (8), PrintToFile.
  // FieldPrint (9).
  std::int32_t PrintOut(std::int32_t from, std::int32_t to, std::int32_t copies = 1, std::int16_t objectPage = 0,
                        bool reverse = false, std::int16_t fieldPrint = 0) {
    std::vector<MacroValue> args(16);
    args[0].SetLong(from);
    args[1].SetLong(to);
    args[2].SetLong(copies);
    args[6].SetShort(objectPage);
    args[7].SetBool(reverse);
    args[8].SetShort(fieldPrint);
    args[15].SetBool(true);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintOut", kInvokeMethod, args.data(),
                              static_cast<std::uint32_t>(args.size()), r),
              S_OK);
    return r.ToLong();
  }
  const std::vector<std::int32_t>& Printed() { return control_->GetPrintQueue()->PrintedPapers(); }

  std::unique_ptr<Editor> editor_;
  CVantorControl* control_ = nullptr;
};

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where a printed PNG page is dark: the count of such pixels and their bounds.
struct Ink {
  std::int64_t pixels = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width = 0, height = 0;
};
Ink ReadInk(const std::filesystem::path& png) {
  Ink ink;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    ink.width = cairo_image_surface_get_width(image);
    ink.height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < ink.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < ink.width; ++x) {
        const std::uint32_t p = row[x];
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 3 * 128) continue;
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  }
  cairo_surface_destroy(image);
  return ink;
}

TEST_F(PrintOutTest, EveryPaperGoesIntoOnePdf) {
  TypePages();
  const auto pdf = folder_ / "all.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(0, 0), 0);
  // Every paper up to the one holding the last line.
  CALayoutManager& layout = *control_->GetLayoutManager();
  std::int32_t lastLine = 0;
  ASSERT_EQ(layout.IsMainFlowComplete(lastLine), 1);
  const std::int32_t lastPaper = layout.GetPaperOfPage(layout.FindPageOfLine(layout.GetMainFlow(), lastLine));
  ASSERT_GE(lastPaper, 2);
  std::vector<std::int32_t> all;
  for (std::int32_t p = 0; p <= lastPaper; ++p) all.push_back(p);
  EXPECT_EQ(Printed(), all);
  EXPECT_EQ(Read(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(PrintOutTest, TheSettingsChooseTheSheets) {
  TypePages();
  SetPrintDestination({(folder_ / "part.pdf").string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintOut(0, 0), 0);
  const std::int32_t last = Printed().back();
  ASSERT_GE(last, 2);
  struct Case {
    const char* what;
    std::int32_t from, to, copies;
    std::int16_t objectPage;
    bool reverse;
    std::vector<std::int32_t> papers;
  } cases[] = {
      {"a range", 2, 3, 1, 0, false, {1, 2}},
      {"to past the end", last + 1, last + 50, 1, 0, false, {last}},
      {"odd sheets", 1, 3, 1, 1, false, {0, 2}},
      {"even sheets", 1, 3, 1, 2, false, {1}},
      {"reversed", 1, 3, 1, 0, true, {2, 1, 0}},
      {"copies by the loop", 2, 3, 2, 0, false, {1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintOut(c.from, c.to, c.copies, c.objectPage, c.reverse), 0) << c.what;
    EXPECT_EQ(Printed(), c.papers) << c.what;
  }
  // From beyond the last page prints nothing.
  EXPECT_EQ(PrintOut(last + 2, last + 3), 0x01010A28);
}

// The print manager hears each page and the job's total, so that a host can
// say "page 2 of 4" and reach the end.
std::vector<std::pair<std::int32_t, std::int32_t>> progressHeard;
void HearProgress(std::int32_t printed, std::int32_t total) { progressHeard.emplace_back(printed, total); }

TEST_F(PrintOutTest, ProgressCountsThePagesAgainstTheJobsTotal) {
  TypePages();
  SetPrintDestination({(folder_ / "progress.pdf").string(), PrintFileKind::kPdf, 1});
  struct Case {
    const char* what;
    std::int32_t from, to, copies;
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
  } cases[] = {
      {"two pages", 2, 3, 1, {{1, 2}, {2, 2}}},
      {"two pages twice", 2, 3, 2, {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"one page", 1, 1, 1, {{1, 1}}},
  };
  SetPrintProgress(&HearProgress);
  for (const Case& c : cases) {
    progressHeard.clear();
    EXPECT_EQ(PrintOut(c.from, c.to, c.copies), 0) << c.what;
    EXPECT_EQ(progressHeard, c.heard) << c.what;
  }
  SetPrintProgress(nullptr);
}

TEST_F(PrintOutTest, PngPagesCarryTheirPageNumbers) {
  TypePages();
  const auto png = folder_ / "page.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 2});
  EXPECT_EQ(PrintOut(2, 3), 0);
  EXPECT_EQ(LastPrintedFiles(),
            (std::vector<std::string>{(folder_ / "page-2.png").string(), (folder_ / "page-3.png").string()}));
  EXPECT_EQ(Read(folder_ / "page-2.png").substr(1, 3), "PNG");
}

// The page is painted as the page image shows it: the text inside the page's
// body, and only what the print's subject asks for.
TEST_F(PrintOutTest, ThePrintedPageShowsItsText) {
  TypePages();
  const auto png = folder_ / "text.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 1});
  ASSERT_EQ(PrintOut(1, 1), 0);
  ASSERT_EQ(LastPrintedFiles().size(), 1u);
  const Ink text = ReadInk(LastPrintedFiles()[0]);
  ASSERT_GT(text.width, 0);
  // Twenty lines of text leave more than a few specks.
  EXPECT_GT(text.pixels, 2000);
  CALayoutManager& layout = *control_->GetLayoutManager();
  const PageStyleValues style = layout.ReadPageStyle(layout.GetPageStyleNumber(0));
  AreaRect body;
  ASSERT_TRUE(BodyRectOf(style, false, false, body));
  // Paper units to pixels of the printed paper, with a pixel of slack either way.
  auto px = [&](std::int32_t units, std::int32_t extent, int pixels) {
    return static_cast<int>(static_cast<std::int64_t>(units) * pixels / extent);
  };
  const std::int32_t w = style.width, h = style.height;
  EXPECT_GE(text.left, px(body.left, w, text.width) - 1);
  EXPECT_GE(text.top, px(body.top, h, text.height) - 1);
  EXPECT_LE(text.right, px(body.right, w, text.width) + 1);
  EXPECT_LE(text.bottom, px(body.bottom, h, text.height) + 1);
  // Only the field values: the typed text holds none.
  ASSERT_EQ(PrintOut(1, 1, 1, 0, false, 1), 0);
  EXPECT_EQ(ReadInk(LastPrintedFiles()[0]).pixels, 0);
}

TEST_F(PrintOutTest, FailuresAnswerTheirCodesAndLeaveNoFile) {
  // Nothing to print.
  SetPrintDestination({(folder_ / "empty.pdf").string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(0, 0), 0x01010A28);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "empty.pdf"));
  // No file named: the print document does not start.
  TypePages();
  ClearPrintDestination();
  EXPECT_EQ(PrintOut(0, 0), 0x01010A29);
  // A file that cannot be written fails the print.
  SetPrintDestination({(folder_ / "missing" / "x.pdf").string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(1, 1), 0x01010A29);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing" / "x.pdf"));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A load replaces the model the layout was made on; printing after it reads the new text.
TEST_F(PrintOutTest, ALoadedDocumentPrintsItsOwnText) {
  TypePages();
  IUvraObject& doc = *control_->GetDocument()->GetDispatch();
  const std::u16string saved = platform::Utf8ToUtf16((folder_ / "saved.omd").string());
  const std::u16string text = platform::Utf8ToUtf16((folder_ / "short.txt").string());
  std::ofstream(folder_ / "short.txt", std::ios::binary) << "one line\n";
  auto call = [&](std::u16string_view member, const std::u16string& path) {
    automation::MacroStringRef s;
    s.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
    MacroValue arg, r;
    arg.SetString(s);
    EXPECT_EQ(MacroCallByName(doc, member, kInvokeMethod, &arg, 1, r), S_OK);
    return r.ToLong();
  };
  ASSERT_EQ(call(u"SaveAs", saved), 0);
  SetPrintDestination({(folder_ / "loaded.pdf").string(), PrintFileKind::kPdf, 1});
  for (const std::u16string& path : {text, saved}) {
    ASSERT_EQ(call(u"Load", path), 0);
    EXPECT_EQ(PrintOut(0, 0), 0);
    EXPECT_EQ(Printed().size(), path == text ? 1u : 5u);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
