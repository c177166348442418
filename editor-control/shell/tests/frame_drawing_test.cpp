// A frame drawn with the pointer on the live control: in the box-making mode
// the press fixes one corner, the release the other, and the box is made
// between them; the control goes back to text editing.

#include <string_view>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

class FrameDrawingTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    for (char16_t c : std::u16string_view(u"abcdefghijklmnop")) {
      platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CFrameController& Frames() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }
  std::int32_t Boxes() { return Frames().GetFrameTable() ? Frames().GetFrameTable()->TotalFrameCount() : 0; }
  WindowPoint At(std::int32_t column) {
    EXPECT_EQ(Caret().SetLocation(column, 0, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    return {p.x + 1, p.y + 4};
  }
  CTileSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
};

TEST_F(FrameDrawingTest, APressAndAReleaseMakeABoxBetweenThem) {
  ASSERT_NE(Sheet(), nullptr);
  const WindowPoint a = At(2);
  const WindowPoint b{At(12).x, a.y + 40};
  const std::int32_t before = Boxes();
  Frames().SetMakeMode(CFrameController::kModeMakeLayoutBox);
  ASSERT_EQ(control_->SetEditMode(3), 1);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, a);
  EXPECT_TRUE(Caret().IsFrameUnitReady()) << "the press began the box";
  EXPECT_EQ(control_->IsStatusFlagSet(131), 1);
  const PagePoint start = Caret().GetPagePoint();
  Send(platform::WM_LBUTTONUP, 0, b);
  Pump();
  const PagePoint end = Caret().GetPagePoint();
  ASSERT_EQ(Boxes(), before + 1);
  EXPECT_EQ(control_->EditMode(), 1) << "back to text editing";
  EXPECT_EQ(Frames().GetMakeMode(), CFrameController::kModeNone);
  EXPECT_EQ(control_->IsStatusFlagSet(131), 0);
  const std::int32_t made = Frames().LastMadeFrame();
  ASSERT_GE(made, 0);
  std::int32_t width = 0, height = 0;
  ASSERT_TRUE(Frames().GetFrameTable()->GetFrameSize(made, width, height));
  EXPECT_EQ(width, end.x - start.x);
  EXPECT_EQ(height, end.y - start.y);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
}

}  // namespace
}  // namespace mavo::ovmavo
