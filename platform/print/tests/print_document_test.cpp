#include "platform/print/print_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/device_context.h"
#include "platform/graphics/gci_library.h"
#include "platform/graphics/tests/png_header.h"
#include "platform/graphics/tests/png_ink.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::platform {
namespace {

constexpr std::int32_t kA4Width = 21000;
constexpr std::int32_t kA4Height = 29700;

class PrintDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::testing::TestScratchFile("mavo-print-");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    DefaultPaper(record_.printerBlock);
    record_.printToFile = true;
  }
  void TearDown() override {
    ClearPrintDestination();
    std::filesystem::remove_all(folder_);
  }

  // Prints pages with one black square each; answers the end-document code.
  int PrintPages(int pages, bool abort) {
    PrintJobHandle job;
    EXPECT_EQ(StartPrintDocument(record_, job), 0);
    for (int i = 0; i < pages; ++i) {
      GciPoint margin{-1, -1};
      EXPECT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), 0);
      EXPECT_EQ(margin.x, 0);
      GciBrushRecord brush;
      GciHandle b = GciCreateBrush(job.context, brush);
      EXPECT_TRUE(GciSelectObject(job.context, b, nullptr));
      EXPECT_TRUE(GciBeginFill(job.context));
      EXPECT_TRUE(GciDrawRectangle(job.context, {10, 10, 60, 60}));
      EXPECT_TRUE(GciEndFill(job.context));
      EXPECT_EQ(EndPrintPage(job), 0);
    }
    return EndPrintDocument(job, abort);
  }

  std::filesystem::path folder_;
  PrintJobRecord record_;
};

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(PrintDocumentTest, APdfHoldsEveryPagePrinted) {
  const auto pdf = folder_ / "out.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintPages(3, false), 0);
  const std::string bytes = Read(pdf);
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_EQ(Count(bytes, "/Type /Page\n") + Count(bytes, "/Type /Page\r") + Count(bytes, "/Type /Page "), 3u);
  EXPECT_EQ(LastPrintedFiles(), std::vector<std::string>{pdf.string()});
}

TEST_F(PrintDocumentTest, PngPagesAreNamedByTheirNumbers) {
  const auto png = folder_ / "page.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 4});
  EXPECT_EQ(PrintPages(2, false), 0);
  const auto first = folder_ / "page-4.png", second = folder_ / "page-5.png";
  EXPECT_EQ(LastPrintedFiles(), (std::vector<std::string>{first.string(), second.string()}));
  EXPECT_EQ(Read(first).substr(1, 3), "PNG");
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_FALSE(std::filesystem::exists(png));

  // One page takes the name itself.
  EXPECT_EQ(PrintPages(1, false), 0);
  EXPECT_EQ(Read(png).substr(1, 3), "PNG");
}

// A PNG page is as many pixels as its paper at the destination's resolution,
// which its device reports; a PDF's page keeps its size in points whatever
// the PNG resolution says; a resolution outside the printer's is refused.
TEST_F(PrintDocumentTest, APngPageTakesTheDestinationsResolution) {
  const struct {
    std::int32_t dpi;
    std::pair<int, int> size;
  } cases[] = {{96, {794, 1123}}, {150, {1240, 1754}}, {24, {198, 281}}, {300, {2480, 3508}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const auto png = folder_ / "page.png";
    SetPrintDestination({png.string(), PrintFileKind::kPng, 1, c.dpi});
    PrintJobHandle job;
    ASSERT_EQ(StartPrintDocument(record_, job), 0);
    GciPoint margin;
    ASSERT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), 0);
    ASSERT_NE(job.device, nullptr);
    EXPECT_EQ(job.device->PixelsPerInch(), c.dpi);
    EXPECT_EQ(EndPrintPage(job), 0);
    EXPECT_EQ(EndPrintDocument(job, false), 0);
    EXPECT_EQ(testing::PngHeaderSize(Read(png)), c.size);
  }
  const auto pdf = folder_ / "out.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1, 150});
  EXPECT_EQ(PrintPages(1, false), 0);
  EXPECT_NE(Read(pdf).find("/MediaBox [ 0 0 595"), std::string::npos);
  for (const std::int32_t dpi : {23, 601, 0}) {
    SCOPED_TRACE(dpi);
    SetPrintDestination({(folder_ / "refused.png").string(), PrintFileKind::kPng, 1, dpi});
    PrintJobHandle job;
    ASSERT_EQ(StartPrintDocument(record_, job), 0);
    GciPoint margin;
    EXPECT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), kPrintDeviceFault);
    EXPECT_EQ(EndPrintDocument(job, true), 0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "refused.png"));
  }
}

// Pages of one size are drawn on one bitmap in turn: each starts white,
// keeping nothing of the page before it.
TEST_F(PrintDocumentTest, EveryPngPageStartsBlank) {
  const auto png = folder_ / "page.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 1});
  const GciRect squares[] = {{10, 10, 60, 60}, {400, 600, 450, 650}, {0, 0, 0, 0}};
  PrintJobHandle job;
  ASSERT_EQ(StartPrintDocument(record_, job), 0);
  for (const GciRect& square : squares) {
    GciPoint margin;
    ASSERT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), 0);
    if (!square.IsEmpty()) {
      GciBrushRecord brush;
      ASSERT_TRUE(GciSelectObject(job.context, GciCreateBrush(job.context, brush), nullptr));
      ASSERT_TRUE(GciBeginFill(job.context));
      ASSERT_TRUE(GciDrawRectangle(job.context, square));
      ASSERT_TRUE(GciEndFill(job.context));
    }
    ASSERT_EQ(EndPrintPage(job), 0);
  }
  ASSERT_EQ(EndPrintDocument(job, false), 0);
  const testing::PngInk first = testing::ReadPngInk(folder_ / "page-1.png");
  const testing::PngInk second = testing::ReadPngInk(folder_ / "page-2.png");
  const testing::PngInk third = testing::ReadPngInk(folder_ / "page-3.png");
  ASSERT_GT(first.pixels, 0);
  EXPECT_EQ(second.pixels, first.pixels);
  EXPECT_GT(second.left, first.right);
  EXPECT_GT(second.top, first.bottom);
  EXPECT_EQ(third.pixels, 0);
  EXPECT_EQ(third.width, first.width);
}

TEST_F(PrintDocumentTest, AnAbortedJobLeavesNothing) {
  for (PrintFileKind kind : {PrintFileKind::kPdf, PrintFileKind::kPng}) {
    SetPrintDestination({(folder_ / "gone.out").string(), kind, 1});
    EXPECT_EQ(PrintPages(2, true), 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
  }
}

TEST_F(PrintDocumentTest, RefusalsAnswerDeviceCodes) {
  PrintJobHandle job;
  EXPECT_EQ(StartPrintDocument(record_, job), kPrintNoDestination);
  SetPrintDestination({(folder_ / "x.pdf").string(), PrintFileKind::kPdf, 1});
  PrintJobRecord blank;
  EXPECT_EQ(StartPrintDocument(blank, job), kPrintDeviceFault);
  ASSERT_EQ(StartPrintDocument(record_, job), 0);
  GciPoint margin;
  EXPECT_EQ(EndPrintPage(job), kPrintDeviceFault);
  EXPECT_EQ(StartPrintPage(job, 0, kA4Height, margin), kPrintDeviceFault);
  EXPECT_EQ(EndPrintDocument(job, false), 0);
  EXPECT_EQ(job.job, nullptr);
}

}  // namespace
}  // namespace mavo::platform

namespace mavo::platform {
namespace {

// What the job's callbacks heard, and what they answer.
std::vector<int> abortHeard, errorHeard;
int abortAnswer = 1, errorAnswer = 1;
int HearAbort(int code) {
  abortHeard.push_back(code);
  return abortAnswer;
}
int HearError(int code) {
  errorHeard.push_back(code);
  return errorAnswer;
}

TEST(PrintCallbacks, TheAbortProcedureIsAskedAfterEachPageAndAScriptedFaultGoesToTheErrorCallback) {
  const std::filesystem::path pdf = platform::testing::TestScratchFile("mavo-print-callbacks.pdf");
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  PrintJobRecord record;
  DefaultPaper(record.printerBlock);
  record.abortProc = &HearAbort;
  record.errorCallback = &HearError;
  struct Case {
    const char* what;
    int errorAnswer, abortAnswer;
    int secondStart, firstEnd;
  } cases[] = {
      {"going on", 1, 1, 0, 0},
      {"the callback stops", 0, 1, kPrintNeedsUser, 0},
      {"the abort procedure stops", 1, 0, 0, kPrintCancelled},
  };
  for (const Case& c : cases) {
    abortHeard.clear();
    errorHeard.clear();
    errorAnswer = c.errorAnswer;
    abortAnswer = c.abortAnswer;
    SchedulePrinterFault(1, kPrintNeedsUser);
    PrintJobHandle job;
    ASSERT_EQ(StartPrintDocument(record, job), 0) << c.what;
    GciPoint margin;
    ASSERT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), 0) << c.what;
    EXPECT_TRUE(errorHeard.empty()) << "no fault on the first page: " << c.what;
    EXPECT_EQ(EndPrintPage(job), c.firstEnd) << c.what;
    EXPECT_EQ(abortHeard, std::vector<int>{0}) << c.what;
    EXPECT_EQ(StartPrintPage(job, kA4Width, kA4Height, margin), c.secondStart) << c.what;
    EXPECT_EQ(errorHeard, std::vector<int>{kPrintNeedsUser}) << c.what;
    if (c.secondStart == 0) {
      EXPECT_EQ(EndPrintPage(job), c.firstEnd) << c.what;
    }
    EXPECT_EQ(EndPrintDocument(job, true), 0) << c.what;
    ClearPrinterFaults();
  }
  ClearPrintDestination();
}

}  // namespace
}  // namespace mavo::platform
