// The width designation on the live control: a variable space's manager
// shows the space's stretch as a box with one width handle; a press on the
// handle takes it, a drag carries the box's far edge along the line, the
// release lets go of the box and tells the host, and Reflect writes the
// width the pointer chose into the space.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/frame_outline_feedback.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using platform::IUvraObject;
using platform::WindowPoint;

constexpr std::int32_t kWidthDesignation = 13;

class WidthBoxPointerTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    ASSERT_EQ(control_->SetEditMode(1), 1);
    FocusControl();
    doc_ = control_->GetDocument()->GetDispatch();
    edit_ = Object(*doc_, u"Edit");
    cursor_ = Object(*doc_, u"Cursor");
    ASSERT_NE(edit_, nullptr);
    ASSERT_NE(cursor_, nullptr);
  }
  IUvraObject* Object(IUvraObject& from, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(platform::MacroGetProperty(from, name, v), platform::S_OK);
    if (v.Type() != platform::kMacroObject) return nullptr;
    IUvraObject* object = v.payload.object;
    held_.push_back(std::move(v));
    return object;
  }
  MacroValue Call(IUvraObject& object, std::u16string_view name, std::vector<std::int32_t> args = {},
                  std::uint32_t kind = platform::kInvokeMethod) {
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].SetLong(args[i]);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(object, name, kind, values.data(), static_cast<std::uint32_t>(values.size()), r),
              platform::S_OK);
    return r;
  }
  // A manager of a variable space of two characters standing after "ab".
  IUvraObject* SpaceManager() {
    Call(*cursor_, u"Column", {3}, platform::kInvokePut);
    IUvraObject* manager = nullptr;
    MacroValue made = Call(*edit_, u"CreateVariableSpaceManager");
    if (made.Type() == platform::kMacroObject) {
      manager = made.payload.object;
      held_.push_back(std::move(made));
    }
    return manager;
  }
  CRectUnit* Unit() { return control_->GetEditCaret()->GetRectUnit(); }
  CTileSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  CFrameUnitFeedback* Box() {
    return dynamic_cast<CFrameUnitFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackFrames));
  }
  WindowPoint Client(std::int32_t x, std::int32_t y) { return Sheet()->PageToClient(DrawHint{0, 0}, x, y); }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  std::vector<std::string> RectEvents() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventRectStatusChanged && !e.args.empty()) out.push_back(e.args[0]);
    }
    return out;
  }

  IUvraObject* doc_ = nullptr;
  IUvraObject* edit_ = nullptr;
  IUvraObject* cursor_ = nullptr;
  std::vector<MacroValue> held_;
};

TEST_F(WidthBoxPointerTest, TheWidthHandleDraggedByThePointerSetsTheSpacesWidth) {
  Chars(u"abcdef");
  Call(*cursor_, u"Column", {3}, platform::kInvokePut);
  ASSERT_EQ(Call(*edit_, u"InsertVariableSpace", {0, 0, 0, 2, 1}).ToLong(), 1);
  IUvraObject* manager = SpaceManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(control_->EditMode(), kWidthDesignation);
  ASSERT_NE(Unit(), nullptr);
  // The begin shows the box with its one handle and sets the shown flags.
  std::int32_t page = -1;
  PageRect box;
  ASSERT_TRUE(Unit()->GetBox(page, box));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->FrameCount(), 1);
  for (const std::uint32_t flag : CRectUnit::kShownFlags) EXPECT_EQ(control_->IsStatusFlagSet(flag), 1) << flag;
  const std::int32_t width = Unit()->Width();
  EXPECT_EQ(box.right - box.left, width);
  const std::int32_t relative = Call(*manager, u"RelWidth", {}, platform::kInvokeGet).ToLong();
  EXPECT_EQ(relative, 2);

  // A press inside the box, away from the handle, only places the caret;
  // on the handle (the middle of the right side) it takes the handle.
  const std::int32_t middle = box.top + (box.bottom - box.top) / 2;
  const struct {
    PagePoint at;
    int state;
  } presses[] = {{{box.left + (box.right - box.left) / 4, middle}, CRectUnit::kShown}, {{box.right - 2, middle}, CRectUnit::kDragging}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.state);
    const WindowPoint at = Client(p.at.x, p.at.y);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
    EXPECT_EQ(Unit()->UnitState(), p.state);
    EXPECT_EQ(Unit()->IsOverHandle(), p.state == CRectUnit::kDragging);
    if (p.state == CRectUnit::kDragging) break;
    Send(platform::WM_LBUTTONUP, 0, at);
    Pump();
    platform::AdvanceClockForTests(1000);
    EXPECT_TRUE(RectEvents().empty()) << "no handle held: the release tells the host nothing";
  }

  // The drag carries the far edge: two characters more.
  const WindowPoint from = Client(box.right - 2, middle);
  const WindowPoint to = Client(box.right + 2 * width, middle);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {(from.x + to.x) / 2, from.y});
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  const std::int32_t dragged = Unit()->Width();
  EXPECT_GT(dragged, width);
  PageRect followed;
  ASSERT_TRUE(Unit()->GetBox(page, followed));
  EXPECT_EQ(followed.right - followed.left, dragged) << "the box is drawn where the edge went";
  EXPECT_EQ(followed.left, box.left);
  Send(platform::WM_LBUTTONUP, 0, to);
  Pump();
  platform::AdvanceClockForTests(1000);
  EXPECT_EQ(RectEvents(), (std::vector<std::string>{"i4:1"}));
  EXPECT_EQ(Unit()->UnitState(), CRectUnit::kShown);
  EXPECT_EQ(Box(), nullptr) << "the release lets go of the box";
  for (const std::uint32_t flag : CRectUnit::kShownFlags) EXPECT_EQ(control_->IsStatusFlagSet(flag), 0) << flag;
  const std::int32_t tenths = Call(*manager, u"RelWidth", {}, platform::kInvokeGet).ToLong();
  EXPECT_GT(tenths, relative);

  // Reflect writes it: a new manager over the same space reads it back.
  Call(*manager, u"Reflect");
  Call(*manager, u"Delete");
  EXPECT_EQ(control_->EditMode(), 1);
  EXPECT_EQ(Box(), nullptr);
  IUvraObject* again = SpaceManager();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Call(*again, u"RelWidth", {}, platform::kInvokeGet).ToLong(), tenths);
  // Kept in tenths of a character, the width comes back within a tenth.
  EXPECT_NEAR(Unit()->Width(), dragged, width / 20);
}

}  // namespace
}  // namespace mavo::ovmavo
