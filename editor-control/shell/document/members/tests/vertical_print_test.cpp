// A page set vertically through the page setup, printed to PNG and compared
// with a raster drawn by hand.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;

constexpr std::size_t kTextFlowAt = 3900;
constexpr std::int32_t kHalf = 185;  // half a character cell of the fixed grid
constexpr std::int32_t kFeed = 375;  // 15000 across the body for forty lines
constexpr std::uint8_t kHalfColumns = 133;

class VerticalPrintTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    TexSetMetric(TexMetric::kFixedGrid);
    editor_ = std::make_unique<Editor>(frame_);
    control_ = &editor_->Control();
  }
  void TearDown() override {
    ClearPrintDestination();
    editor_.reset();
    TexSetMetric(TexMetric::kOutline);
    DocumentFileTest::TearDown();
  }
  // The host's way: the stored record with the text flow byte changed, then Reflect.
  void SetTextFlow(std::uint8_t flow) {
    MacroValue setupValue = editor_->Get(u"PageSetup");
    ASSERT_EQ(setupValue.Type(), kMacroObject);
    IUvraObject& setup = *setupValue.payload.object;
    MacroValue image;
    ASSERT_EQ(MacroGetProperty(setup, u"RegRecordStyle", image), S_OK);
    ASSERT_EQ(image.Type(), kMacroDataBlock);
    const auto bytes = MacroDataBlockBytes(image.payload.data.block);
    std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
    ASSERT_GT(changed.size(), kTextFlowAt);
    changed[kTextFlowAt] = flow;
    // A grid of 133 half columns down the 24700 of a line: a pitch of 185,
    // so that characters stand on the half cells the raster reads.
    const std::size_t lineLengthAt = offsetof(DocumentPageStyleRecord, LineLength);
    ASSERT_GT(changed.size(), lineLengthAt + 1);
    if (flow == 1) {
      changed[lineLengthAt] = kHalfColumns;  // little-endian
      changed[lineLengthAt + 1] = 0;
    }
    MacroValue put;
    put.tag = kTagDataBlockOwned;
    put.payload.data.block = MacroNewDataBlock(changed);
    ASSERT_EQ(MacroPutProperty(setup, u"RegRecordStyle", put), S_OK);
    MacroValue got;
    ASSERT_EQ(MacroGetProperty(setup, u"__TextFlow", got), S_OK);
    EXPECT_EQ(got.ToLong(), flow + 1);
    MacroValue result;
    ASSERT_EQ(MacroCallByName(setup, u"Reflect", kInvokeMethod, nullptr, 0, result), S_OK);
    EXPECT_EQ(result.ToLong(), 0);
  }
  std::int32_t PrintFirstPage() {
    std::vector<MacroValue> args(16);
    args[0].SetLong(1);
    args[1].SetLong(1);
    args[2].SetLong(1);
    args[15].SetBool(true);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(editor_->Doc(), u"PrintOut", kInvokeMethod, args.data(),
                              static_cast<std::uint32_t>(args.size()), r),
              S_OK);
    return r.ToLong();
  }

  std::unique_ptr<Editor> editor_;
  CVantorControl* control_ = nullptr;
};

// One row per half cell along the lines, two characters per line for the
// halves across it ('#' where the half has ink) and a blank between lines;
// the lines stand right to left, as on the page.
std::vector<std::string> HalfCellRaster(const std::string& png, std::int32_t bodyRight, std::int32_t bodyTop,
                                        int lines, int rows, std::int32_t paperWidth, std::int32_t paperHeight) {
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(lines * 3), ' '));
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return {};
  }
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  auto dark = [&](int x, int y) {
    const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
  };
  auto px = [](std::int64_t units, std::int32_t extent, int pixels) { return static_cast<int>(units * pixels / extent); };
  for (int line = 0; line < lines; ++line) {
    const std::int32_t right = bodyRight - line * kFeed;
    for (int half = 0; half < 2; ++half) {
      // half 0 is the left one
      const std::int32_t l = right - 2 * kHalf + half * kHalf;
      const int column = (lines - 1 - line) * 3 + half;
      for (int row = 0; row < rows; ++row) {
        const std::int32_t t = bodyTop + row * kHalf;
        int ink = 0;
        for (int y = px(t, paperHeight, h) + 1; y < px(t + kHalf, paperHeight, h) - 1; ++y) {
          for (int x = px(l, paperWidth, w) + 1; x < px(l + kHalf, paperWidth, w) - 1; ++x) ink += dark(x, y) ? 1 : 0;
        }
        out[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ink >= 2 ? '#' : '.';
      }
    }
  }
  cairo_surface_destroy(image);
  return out;
}

TEST_F(VerticalPrintTest, TwoLinesStandFromTheRightWithTheirFormsTurned) {
  SetTextFlow(1);
  testing::TypeAtEnd(*control_, u"口、口\nll口");
  control_->GetLayoutManager()->Reset();
  const std::string png = (folder_ / "vertical.png").string();
  SetPrintDestination({png, PrintFileKind::kPng, 1});
  ASSERT_EQ(PrintFirstPage(), 0);
  ASSERT_EQ(LastPrintedFiles().size(), 1u);
  AreaRect body;
  ASSERT_TRUE(control_->GetLayoutManager()->GetBodyRect(0, body));
  // The second line on the left: two half-width l turned across their
  // halves of the cell, then 口, a quarter of the l's size further down
  // (the page style's spacing between Latin and Japanese text), so that
  // the first half cell after the l holds too little of it to count. The
  // first line on the right: 口, the comma in the upper right of its cell, 口.
  const std::vector<std::string> expected = {
      "## ## ",
      "## ## ",
      ".. .# ",
      "## .. ",
      ".. ## ",
      ".. ## ",
      ".. .. ",
  };
  EXPECT_EQ(HalfCellRaster(LastPrintedFiles()[0], body.right, body.top, 2, 7, 21000, 29700), expected);
}

TEST_F(VerticalPrintTest, TheCaretFollowsThePagesWritingDirection) {
  testing::TypeAtEnd(*control_, u"縦書き");
  CEditCaret* caret = control_->GetEditCaret();
  ASSERT_NE(caret, nullptr);
  EXPECT_FALSE(caret->IsVerticalWriting());
  SetTextFlow(1);
  EXPECT_TRUE(caret->IsVerticalWriting());
  SetTextFlow(0);
  EXPECT_FALSE(caret->IsVerticalWriting());
}

TEST_F(VerticalPrintTest, AStoredPageSetupPlacesTheCaretAgainAndDropsItsRanges) {
  testing::TypeAtEnd(*control_, u"縦書き");
  CEditCaret* caret = control_->GetEditCaret();
  ASSERT_NE(caret, nullptr);
  ASSERT_EQ(caret->SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret->StartRange(kUnitCharacter), 1);
  ASSERT_EQ(caret->SetLocation(2, 0, CEditCaret::kPlaceAgain), 1);
  caret->FollowOpenRange();
  ASSERT_TRUE(caret->HasRange());
  // A page the one-page text does not have: only a new placement corrects it.
  CEditLocation away = caret->GetLocation();
  away.page = 5;
  caret->SetLocationForTests(away);
  SetTextFlow(1);
  EXPECT_EQ(caret->GetLocation().page, 0) << "placed on the new layout";
  EXPECT_EQ(caret->GetColumn(), 2);
  EXPECT_FALSE(caret->HasRange());
}

TEST_F(VerticalPrintTest, TheStoredRecordTakesOnlyAWholeImage) {
  MacroValue setupValue = editor_->Get(u"PageSetup");
  ASSERT_EQ(setupValue.Type(), kMacroObject);
  IUvraObject& setup = *setupValue.payload.object;
  MacroValue shortBlock;
  const std::vector<std::uint8_t> few(100, 1);
  shortBlock.tag = kTagDataBlockOwned;
  shortBlock.payload.data.block = MacroNewDataBlock(few);
  MacroValue number;
  number.SetLong(2);
  for (const MacroValue* v : {&shortBlock, &number}) {
    EXPECT_EQ(MacroPutProperty(setup, u"RegRecordStyle", *v), DISP_E_TYPEMISMATCH);
    MacroValue flow;
    ASSERT_EQ(MacroGetProperty(setup, u"__TextFlow", flow), S_OK);
    EXPECT_EQ(flow.ToLong(), 1) << "the page setup is unchanged";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
