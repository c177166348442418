// Snapping a page point to the active pane's grid on the control's real page:
// the grid block set through the page-image setup's Grid object, and the
// caret's own snap reaching the same grid.

#include <gtest/gtest.h>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/layout_hosts/control_layout_hosts.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/views/grid_geometry.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo::testing {
namespace {

class GridSnapTest : public PaneFixture {
 protected:
  void SetUp() override {
    PaneFixture::SetUp();
    Take(pane_, Call(*panes_, u"Item", {Arg::Long(1)}));
    Take(image_, Get(*ObjectOf(pane_), u"ImageSetup"));
    Take(grid_, Get(*ObjectOf(image_), u"Grid"));
    ASSERT_NE(ObjectOf(grid_), nullptr);
    layout_ = control_->GetLayoutManager();
    ASSERT_NE(layout_, nullptr);
    ASSERT_TRUE(layout_->GetPageRect(0, page_));
    ASSERT_TRUE(layout_->GetBodyRect(0, body_));
  }
  void TearDown() override {
    grid_.Clear();
    image_.Clear();
    pane_.Clear();
    PaneFixture::TearDown();
  }
  IUvraObject& Grid() { return *ObjectOf(grid_); }
  void PutMillimetres(std::u16string_view name, double mm) {
    MacroValue v;
    v.SetDouble(mm);
    ASSERT_EQ(platform::MacroPutProperty(Grid(), name, v), platform::S_OK);
  }
  PagePoint Snap(PagePoint p) { return CaretViewOf(*control_)->SnapToViewGrid(0, p); }

  MacroValue pane_, image_, grid_;
  CALayoutManager* layout_ = nullptr;
  AreaRect page_, body_;
};

TEST_F(GridSnapTest, ThePaneGridFromThePageCornerOrItsBody) {
  // Cells of 20 mm cut into four: the page's corner is the origin.
  PutMillimetres(u"HInterval", 20);
  PutMillimetres(u"VInterval", 20);
  ASSERT_EQ(Put(Grid(), u"HSnapDivide", Arg::Long(4)), platform::S_OK);
  ASSERT_EQ(Put(Grid(), u"VSnapDivide", Arg::Long(4)), platform::S_OK);
  const PagePoint p = Snap({page_.left + 3260, page_.top + 740});
  EXPECT_EQ(p.x, page_.left + 3500);
  EXPECT_EQ(p.y, page_.top + 500);
  // Fitted to the margins the body's corner is.
  ASSERT_GT(body_.left, page_.left);
  ASSERT_EQ(Put(Grid(), u"IsAdjustMargin", Arg::Bool(true)), platform::S_OK);
  const PagePoint q = Snap({body_.left + 1260, body_.top - 740});
  EXPECT_EQ(q.x, body_.left + 1500);
  EXPECT_EQ(q.y, body_.top - 500) << "above the body the cells before it";
  // The frame, cell and drawing workers ask for any mode per axis.
  const platform::WindowPoint before = SnapToGrid(control_->GetTileManager(), layout_, body_.left + 3260,
                                                  body_.top + 3500, 0, GridGeometry::kBefore, GridGeometry::kAfter);
  EXPECT_EQ(before.x, body_.left + 3000);
  EXPECT_EQ(before.y, body_.top + 4000);
}

// Values a document or the user's settings may hold: intervals of 0 and a
// divide larger than the cell.
TEST_F(GridSnapTest, DamagedIntervalsAndDividesStillGiveAGrid) {
  Tiles().ChangeEveryPane([](ViewSettings& s) {
    s.grid.hInterval = 0;
    s.grid.vInterval = -5;
    s.grid.hSnapDivide = 4;
    s.grid.vSnapDivide = 4;
  });
  PagePoint p = Snap({page_.left + 3260, page_.top + 3260});
  EXPECT_EQ(p.x, page_.left + 3500) << "a 2000 x 2000 grid";
  EXPECT_EQ(p.y, page_.top + 3500);
  Tiles().ChangeEveryPane([](ViewSettings& s) {
    s.grid.hInterval = 2000;
    s.grid.vInterval = 2000;
    s.grid.hSnapDivide = 5000;
    s.grid.vSnapDivide = 2001;
  });
  p = Snap({page_.left + 3261, page_.top + 7});
  EXPECT_EQ(p.x, page_.left + 3261) << "a step of 1";
  EXPECT_EQ(p.y, page_.top + 7);
}

TEST_F(GridSnapTest, TheCaretSnapsThroughThePaneGridWhileItIsShown) {
  Tiles().ChangeEveryPane([](ViewSettings& s) {
    s.grid.display = 1;
    s.grid.pattern = 1;
    s.grid.unit = 0;
    s.grid.hInterval = s.grid.vInterval = 1000;
    s.grid.hSnapDivide = s.grid.vSnapDivide = 2;
  });
  CEditCaret& caret = *control_->GetEditPublic()->GetCaret();
  const PagePoint p = caret.SnapPoint({page_.left + 3260, page_.top + 3240}, 0, 0);
  EXPECT_EQ(p.x, page_.left + 3500);
  EXPECT_EQ(p.y, page_.top + 3000);
}

}  // namespace
}  // namespace mavo::ovmavo::testing
