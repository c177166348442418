// A script sets the page-image zoom of a live control's pane: a fit mode is
// resolved against the window, the rulers follow the sheet's scale, and the
// fitted percent is what the script reads back.

#include <gtest/gtest.h>

#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo::testing {
namespace {

class ImageZoomTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    Take(pane_, Call(*panes_, u"Item", {Arg::Long(1)}));
    Take(image_, Get(*ObjectOf(pane_), u"ImageSetup"));
    ASSERT_NE(ObjectOf(image_), nullptr);
    sheet_ = dynamic_cast<CVantSheet*>(Tiles().PaneAt(0)->GetSheet());
    ASSERT_NE(sheet_, nullptr);
  }
  void TearDown() override {
    image_.Clear();
    pane_.Clear();
    PaneFixture::TearDown();
  }
  IUvraObject& Image() { return *ObjectOf(image_); }
  std::int32_t Scale(const CTilePane& tile) {
    std::int32_t s[2];
    tile.GetZoomScale(s);
    return s[0];
  }

  MacroValue pane_, image_;
  CVantSheet* sheet_ = nullptr;
};

TEST_F(ImageZoomTest, APaperWidthFitFollowsTheWindowAndTheRulersFollowTheSheet) {
  ASSERT_EQ(Put(Image(), u"Zoom", Arg::Long(100)), platform::S_OK);
  ASSERT_EQ(Scale(*sheet_), 1000);
  ASSERT_EQ(Put(Image(), u"ZoomSpecial", Arg::Long(1)), platform::S_OK);
  // The paper and 7 mm of room fill the window's width.
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  const std::int32_t units = sheet_->GetClientExtent().x;
  EXPECT_NEAR(units, 21000 + 700, 40);
  const std::int32_t scale = Scale(*sheet_);
  EXPECT_NE(scale, 1000);
  EXPECT_EQ(Get(Image(), u"ZoomSpecial").ToLong(), 1);
  EXPECT_NEAR(Get(Image(), u"Zoom").ToLong(), scale / 10, 1) << "the fitted percent is read back";
  for (CVantRulerGauge* ruler : GetPaneRulers(Tiles().PaneAt(0)->Window())) {
    EXPECT_EQ(Scale(*ruler), scale);
  }
  // A fixed zoom again, larger than the fit, while the caret edits text: the
  // zoom rectangle tool takes over (a fixed-size box that follows the pointer);
  // the scale changes only when it ends, and ending the tool without a click
  // gives the pane its zoom back.
  ASSERT_EQ(control_->EditMode(), 1);
  ASSERT_EQ(Put(Image(), u"Zoom", Arg::Long(150)), platform::S_OK);
  EXPECT_EQ(Get(Image(), u"ZoomSpecial").ToLong(), 0);
  EXPECT_EQ(control_->EditMode(), 12);
  EXPECT_EQ(Scale(*sheet_), scale);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  // With the caret not editing text the percent is taken as given.
  ASSERT_EQ(control_->SetEditMode(4), 1);
  ASSERT_EQ(Put(Image(), u"Zoom", Arg::Long(200)), platform::S_OK);
  EXPECT_EQ(Scale(*sheet_), 2000);
  ASSERT_EQ(control_->SetEditMode(1), 1);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
