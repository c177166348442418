// The zoom rectangle on the live control: the pane's zoom-by-rectangle
// setting starts it, a click fixes the first corner, the pointer drags the
// rectangle out, the second click zooms the pane to it; the right button
// gives it up and the pane keeps its zoom.

#include <string>
#include <string_view>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

class ZoomRectangleTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    for (char16_t c : std::u16string_view(u"abcdefgh")) {
      platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  // A client point just inside the cell after the column of the first line.
  WindowPoint At(std::int32_t column) {
    EXPECT_EQ(Caret().SetLocation(column, 0, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    return {p.x + 1, p.y + 4};
  }
  CTileChild* Pane() { return control_->GetTileManager()->ActivePane(); }
  CVantSheet* Sheet() { return Pane() ? dynamic_cast<CVantSheet*>(Pane()->GetSheet()) : nullptr; }
  std::int32_t Scale() {
    std::int32_t scale[2] = {0, 0};
    Sheet()->GetZoomScale(scale);
    return scale[0];
  }
  // The pane's special zoom set to zoom by a rectangle, as its setting does.
  void ZoomByRectangle() {
    ViewSettings settings = Pane()->Settings();
    settings.SetImageZoomCode(8, kSelectCurrent);
    Pane()->StoreSettings(settings);
    Sheet()->ApplyZoom();
  }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  void Click(WindowPoint p) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
    Send(platform::WM_LBUTTONUP, 0, p);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  std::vector<std::string> PointStatuses() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventPointStatusChanged) out.push_back(e.args.empty() ? "" : e.args[0]);
    }
    return out;
  }
  std::vector<std::string> Guidance() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventGuidance) out.push_back(e.args.empty() ? "" : e.args[0]);
    }
    return out;
  }
};

TEST_F(ZoomRectangleTest, TwoClicksZoomThePaneToTheRectangleBetweenThem) {
  ASSERT_NE(Sheet(), nullptr);
  const std::int32_t scale = Scale();
  const WindowPoint a = At(1);
  const WindowPoint b{At(7).x, a.y + 5};
  sink_.events.clear();
  ZoomByRectangle();
  ASSERT_EQ(control_->EditMode(), 12);
  ASSERT_NE(Caret().GetZoomFrame(), nullptr);
  EXPECT_EQ(Caret().GetZoomFrame()->State(), CZoomFrame::kWaiting);
  EXPECT_EQ(control_->IsStatusFlagSet(129), 1);
  Click(a);
  ASSERT_EQ(control_->EditMode(), 12) << "the first click only fixes a corner";
  EXPECT_EQ(Caret().GetZoomFrame()->State(), CZoomFrame::kDragging);
  Send(platform::WM_MOUSEMOVE, 0, b);
  const PagePoint first = Caret().GetZoomFrame()->First();
  const PagePoint second = Caret().GetZoomFrame()->Second();
  EXPECT_GT(second.x, first.x);
  // The rectangle keeps the pane's proportions, however flat the drag.
  const WindowPoint extent = Sheet()->GetClientExtent();
  const double paneRatio = static_cast<double>(extent.y) / extent.x;
  const double boxRatio = static_cast<double>(second.y - first.y) / (second.x - first.x);
  EXPECT_NEAR(boxRatio, paneRatio, 0.05);
  Click(b);
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Caret().GetZoomFrame(), nullptr);
  EXPECT_GT(Scale(), scale) << "a rectangle smaller than the view zooms in";
  EXPECT_EQ(Pane()->Settings().GetImageZoomCode(kSelectCurrent), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(129), 0);
  EXPECT_EQ(PointStatuses(), (std::vector<std::string>{"i4:1"}));
  EXPECT_EQ(Guidance(), (std::vector<std::string>{"i4:2", "i4:3", "i4:0"}));
}

TEST_F(ZoomRectangleTest, TheRightButtonGivesTheRectangleUpAndTheZoomStays) {
  ASSERT_NE(Sheet(), nullptr);
  const std::int32_t scale = Scale();
  const std::int32_t zoom = Pane()->Settings().Current().zoom;
  const WindowPoint a = At(2);
  ZoomByRectangle();
  ASSERT_EQ(control_->EditMode(), 12);
  Click(a);
  sink_.events.clear();
  Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, {100, 100});
  Send(platform::WM_RBUTTONUP, 0, {100, 100});
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Scale(), scale);
  EXPECT_EQ(Pane()->Settings().Current().zoom, zoom);
  EXPECT_EQ(control_->IsStatusFlagSet(129), 0);
  const std::vector<std::string> statuses = PointStatuses();
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front(), "i4:0");
}

// While the rectangle is being pointed out, painting judges the lines between
// lines by the zoom the tool started from, not by the zoom the pane shows now:
// at 40 percent they give way to the margin line, at 200 they stay.
TEST_F(ZoomRectangleTest, PaintingTakesTheZoomTheToolStartedFrom) {
  ASSERT_NE(Sheet(), nullptr);
  const auto setZoom = [&](std::int32_t zoom) {
    ViewSettings settings = Pane()->Settings();
    settings.SetZoom(zoom, kSelectCurrent);
    settings.SetDisplayBetweenLine(1, kSelectCurrent);
    settings.SetDisplayMarginLine(0, kSelectCurrent);
    settings.grid.display = 0;
    Pane()->StoreSettings(settings);
  };
  auto* painter = dynamic_cast<CSheetPagePainter*>(Sheet()->Packet()->GetPainter());
  ASSERT_NE(painter, nullptr);
  const auto prepared = [&] {
    ViewSettings settings = Pane()->Settings();
    painter->PrepareDrawSettings(*Sheet(), settings);
    return settings;
  };
  struct Case {
    const char* name;
    std::int32_t startZoom;  // the pane's zoom when the tool starts
    std::int32_t shownZoom;  // the pane's zoom while it runs
    bool betweenLines;       // shown while the tool runs
  } const cases[] = {
      {"started small, shown large", 40, 200, false},
      {"started large, shown small", 200, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setZoom(c.startZoom);
    ZoomByRectangle();
    ASSERT_EQ(control_->EditMode(), 12);
    setZoom(c.shownZoom);
    ViewSettings during = prepared();
    EXPECT_EQ((during.Current().flags2 & kShowBetweenLine) != 0, c.betweenLines);
    EXPECT_EQ((during.GetImageSettings(kSelectCurrent).displayWord & kShowMarginLine) != 0, !c.betweenLines);
    // Given up, the pane's own zoom decides again.
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, {100, 100});
    Send(platform::WM_RBUTTONUP, 0, {100, 100});
    ASSERT_EQ(control_->EditMode(), 1);
    setZoom(c.shownZoom);
    EXPECT_EQ((prepared().Current().flags2 & kShowBetweenLine) != 0, c.shownZoom > 50);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
