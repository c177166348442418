#include "editor-control/rendering/print_canvas.h"
#include "editor-control/rendering/print_plain_painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

TEST(PrintCanvas, MillimetresToDevicePixels) {
  EXPECT_EQ(CPrnCanvas::MmToDevice(500, 600), 118);
  EXPECT_EQ(CPrnCanvas::MmToDevice(2540, 96), 96);
  EXPECT_EQ(CPrnCanvas::MmToDevice(0, 96), 0);
}

// The user's offset moves the image on the paper; page coordinate 0,0 is the corner otherwise.
TEST(PrintCanvas, TheOffsetShiftsTheImage) {
  const auto folder = std::filesystem::temp_directory_path() / "mavo-print-canvas-test";
  std::filesystem::create_directories(folder);
  platform::SetPrintDestination({(folder / "p.png").string(), platform::PrintFileKind::kPng, 1});
  for (const std::int32_t offset : {0, 2540}) {
    CPrnCanvas canvas(nullptr);
    platform::PrintJobRecord record;
    platform::DefaultPaper(record.printerBlock);
    canvas.SetJobRecord(record);
    canvas.SetCurrentPaperSize(10000, 10000);
    ASSERT_TRUE(canvas.Create(nullptr, nullptr));
    ASSERT_EQ(canvas.StartPage({offset, 0}), 1);
    EXPECT_EQ(canvas.DeviceOffset().x, offset == 0 ? 0 : 96);
    ASSERT_EQ(canvas.SetUnit(kUnitLayout), 1);
    EXPECT_EQ(canvas.ClipToPrintable(), 1);
    const GciRect square{0, 0, 1000, 1000};  // 10 mm, 38 pixels
    // set-up; the checks below read the outcome
    static_cast<void>(canvas.FillRect(&square, 0, 1, 0));
    platform::GciColor left = 0, shifted = 0;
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

TEST(PlainPaperPainter, PlacesTheVisibleUnitsOverTheLine) {
  struct Case {
    const char* what;
    std::u16string units;
    std::int32_t width;
    bool justify;
    std::u16string shown;
    std::vector<std::int32_t> offsets;
  } cases[] = {
      {"natural widths", u"日a本", 1000, false, u"日a本", {0, 100, 150}},
      {"controls left out", u"a\tb\n", 1000, false, u"ab", {0, 50}},
      {"squeezed to the width", u"日日日日", 200, false, u"日日日日", {0, 50, 100, 150}},
      {"spread when justified", u"日日", 400, true, u"日日", {0, 200}},
      {"a tag is skipped whole", std::u16string(u"a\x1C\x10\x05\x00\x01" u"b", 7), 1000, false, u"ab", {0, 50}},
  };
  for (const Case& c : cases) {
    std::u16string shown;
    std::vector<std::int32_t> offsets;
    CPlainPaperPainter::PlaceUnits(c.units, 100, c.width, c.justify, shown, offsets);
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(offsets, c.offsets) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
