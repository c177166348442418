/*
 * Checks printing from unit conversion to page output: lengths become device pixels, a page is
 * printed to an image file with and without an offset, print settings turn into draw options, and
 * a range filter picks pages. The page test follows the order the canvas is used in: job record
 * and paper size, create, start page, draw, end page, finish the document.
 */
#include "editor-control/rendering/print_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/tests/canvas_test_support.h"

#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

TEST(PrintCanvas, MillimetresToDevicePixels) {
  // Lengths are in hundredths of a millimetre and the result is rounded to whole pixels: 500 * 600
  // / 2540 is 118.1, hence 118. At 2540, one inch, the result equals the resolution.
  EXPECT_EQ(CPrnCanvas::MmToDevice(500, 600), 118);
  EXPECT_EQ(CPrnCanvas::MmToDevice(2540, 96), 96);
  EXPECT_EQ(CPrnCanvas::MmToDevice(0, 96), 0);
}

// The user's offset moves the image on the paper; page coordinate 0,0 is the corner otherwise.
TEST(PrintCanvas, TheOffsetShiftsTheImage) {
  const auto folder = ScratchFile("mavo-print-canvas-test");
  std::filesystem::create_directories(folder);
  // The destination is set outside any canvas and serves both passes of the loop, so it is cleared
  // once after them, before the folder is removed.
  platform::SetPrintDestination({(folder / "p.png").string(), platform::PrintFileKind::kPng, 1});
  for (const std::int32_t offset : {0, 2540}) {
    CPrnCanvas canvas;
    platform::PrintJobRecord record;
    platform::DefaultPaper(record.printerBlock);
    canvas.SetJobRecord(record);
    canvas.SetCurrentPaperSize(10000, 10000);
    ASSERT_TRUE(canvas.Create(nullptr, nullptr));
    ASSERT_EQ(canvas.StartPage({offset, 0}), 1);
    // An offset of 2540 is one inch, which is 96 pixels on this device.
    EXPECT_EQ(canvas.DeviceOffset().x, offset == 0 ? 0 : 96);
    ASSERT_EQ(canvas.SetUnit(kUnitLayout), 1);
    EXPECT_EQ(canvas.ClipToPrintable(), 1);
    const GciRect square{0, 0, 1000, 1000};  // 10 mm, 38 pixels
    // set-up; the checks below read the outcome
    static_cast<void>(canvas.FillRect(&square, 0, 1, 0));
    platform::GciColor left = 0, shifted = 0;
    // Pixels are read while the page is still open. Unshifted, the square covers columns 0 to
    // about 37, so column 10 is black; shifted by 96 it covers about 96 to 133, so column 110 is
    // black instead.
    ASSERT_TRUE(platform::GciGetPixel(canvas.GetHandle(), 10, 10, &left));
    ASSERT_TRUE(platform::GciGetPixel(canvas.GetHandle(), 110, 10, &shifted));
    EXPECT_EQ(left, offset == 0 ? 0u : 0x00FFFFFFu) << offset;
    EXPECT_EQ(shifted, offset == 0 ? 0x00FFFFFFu : 0u) << offset;
    EXPECT_EQ(canvas.EndPage(), 1);
    EXPECT_EQ(canvas.FinishDocument(), 0);
  }
  platform::ClearPrintDestination();
  std::filesystem::remove_all(folder);
}

// A printed paper's options carry the print's numbering, subject and merge record.
TEST(PrintDrawOptions, TakeTheirFieldsFromThePrintSettings) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // The page offset is the initial number minus the first page plus 1: 1 - 3 + 1 = -1. A first
  // page of 0 is taken as 1, giving 5 - 1 + 1 = 5. With the smallest 32-bit number the subtraction
  // would overflow, so the result is held at one above it. Field mode 1 drops the content and mode
  // 2 the marked text.
  struct Case {
    const char* what;
    std::int32_t initialPage, from;
    std::int16_t fieldPrint, fillRange;
    std::int32_t fromRecord;
    std::int32_t base, marked, content;
  } cases[] = {
      {"everything from page 1", 1, 1, 0, 1, 0, 1, 1, 1},
      {"from page 3, numbered from 1", 1, 3, 0, 1, 0, -1, 1, 1},
      {"from left out counts as page 1", 5, 0, 0, 1, 0, 5, 1, 1},
      {"only the field values", 1, 1, 1, 0, 4, 1, 1, 0},
      {"all but the field values", 1, 1, 2, -1, 2, 1, 0, 1},
      {"a number far out of range stays in range", kMin, 5, 0, 0, 0, kMin + 1, 1, 1},
  };
  for (const Case& c : cases) {
    PrintSettingsRecord s;
    s.initialPageNumber = c.initialPage;
    s.from = c.from;
    s.fieldPrint = c.fieldPrint;
    s.fillRangeMode = c.fillRange;
    s.fromRecord = c.fromRecord;
    const CPrintDrawOptions o(s);
    EXPECT_EQ(o.pageOffset, c.base) << c.what;
    EXPECT_EQ(o.markedText, c.marked) << c.what;
    EXPECT_EQ(o.content, c.content) << c.what;
    EXPECT_EQ(o.fillRange, c.fillRange) << c.what;
    EXPECT_EQ(o.mergeRecord, c.fromRecord) << c.what;
    // Page decorations and the page body always print.
    EXPECT_EQ(o.decoration + o.pageNumberArea + o.otherAreas, 3) << c.what;
  }
}

TEST(PageRangeFilter, AcceptsThePagesOfItsRange) {
  CPageRangeFilter filter;
  // Before a range is set, pages 0 to 10000 are accepted, both ends included.
  EXPECT_TRUE(filter.Accepts(0));
  EXPECT_TRUE(filter.Accepts(10000));
  EXPECT_FALSE(filter.Accepts(10001));
  filter.SetRange(2, 4);
  EXPECT_FALSE(filter.Accepts(1));
  EXPECT_TRUE(filter.Accepts(2));
  EXPECT_TRUE(filter.Accepts(4));
  EXPECT_FALSE(filter.Accepts(5));
  // A last page before the first keeps only the first.
  filter.SetRange(3, 1);
  EXPECT_FALSE(filter.Accepts(2));
  EXPECT_TRUE(filter.Accepts(3));
  EXPECT_FALSE(filter.Accepts(4));
}

}  // namespace
}  // namespace mavo::ovmavo
