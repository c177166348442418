// The mouse on the live control's sheet: presses place the caret, a drag
// selects, Shift extends from the press before, a drag past the window's
// edge arms the sheet's drag scroll, the right button reaches the control,
// and the cursor follows the edit mode and what lies under the pointer.

#include <string_view>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/vantor_panes.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/cursor_shape.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

class SheetMouseTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    for (char16_t c : std::u16string_view(u"abcdefgh")) Char(c);
    Press(platform::VK_RETURN);
    for (char16_t c : std::u16string_view(u"ijklmnop")) Char(c);
    // Events raised by the opening and the typing are dropped, so a test that reads the sink finds
    // just what its own input caused.
    sink_.events.clear();
  }
  void Char(char16_t c) {
    platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
    Pump();
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CVantSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    // Null without an active pane, or when the pane's sheet is of another class.
    return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
  }
  // A client point of the sheet just inside the cell after a column boundary:
  // where the caret shows when it stands there.
  WindowPoint At(std::int32_t line, std::int32_t column) {
    // The view caret turns a line and column into pixels, so the caret is moved to the place,
    // measured and put back. SetLocation takes the column first, the reverse of this method's
    // order.
    const CEditLocation keep = Caret().GetLocation();
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    EXPECT_EQ(Caret().SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
    return {p.x + 1, p.y + 4};
  }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    // The sheet is looked up anew for each message, so input goes to whichever pane is active at
    // that moment.
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  void Click(WindowPoint p, std::uint32_t keys = 0) {
    // The press carries the left button among its keys and the release does not, as the button is
    // up by then; modifiers such as Shift are in both.
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | keys, p);
    Send(platform::WM_LBUTTONUP, keys, p);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  struct Ends {
    std::int32_t startLine, startColumn, endLine, endColumn;
    friend bool operator==(const Ends&, const Ends&) = default;
  };
  Ends RangeEnds() {
    const CRangeUnit* range = Caret().GetOpenRange();
    // Without an open range the ends are four times -1, which equals no real position, so a
    // comparison fails plainly instead of reading through null.
    if (!range) return {-1, -1, -1, -1};
    return {range->NormalizedStart().line, range->NormalizedStart().column, range->NormalizedEnd().line,
            range->NormalizedEnd().column};
  }
};

TEST_F(SheetMouseTest, APressPlacesTheCaretAndGivesTheCaptureBackAtTheRelease) {
  ASSERT_NE(Sheet(), nullptr);
  // The point is taken before the press because At moves the caret itself, which would disturb
  // what the press is meant to show.
  const WindowPoint target = At(0, 3);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, target);
  EXPECT_EQ(platform::GetCapture(), Sheet()->Window()) << "the press holds the mouse";
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 3);
  Send(platform::WM_LBUTTONUP, 0, target);
  EXPECT_FALSE(platform::GetCapture());
  EXPECT_FALSE(Caret().HasRange());
  // The control window heard the press first, at its own coordinates.
  const auto& clicks = control_->GetTileManager()->Clicks();
  ASSERT_FALSE(clicks.empty());
  // The click is recorded in the control window's coordinates and the target is in the sheet's.
  // The two windows have their own origins, so the point goes through screen coordinates.
  WindowPoint expected = target;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), expected));
  ASSERT_TRUE(platform::ScreenToClient(hwnd_, expected));
  EXPECT_EQ(clicks.back().point, expected);
  // Typing goes in at the new place.
  Char(u'X');
  // Column 3 lies between c and d, so the X lands there.
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcXdefgh\nijklmnop");
}

TEST_F(SheetMouseTest, ADragSelectsFromThePressToThePointerAndDeleteRemovesIt) {
  // Both points are measured before the button goes down; a call to At during the drag would move
  // the caret and spoil the selection.
  const WindowPoint from = At(0, 2);
  const WindowPoint to = At(1, 5);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  // The range is already open while the button is still held, and the release keeps it.
  EXPECT_EQ(RangeEnds(), (Ends{0, 2, 1, 5}));
  EXPECT_EQ(platform::GetCursorShape(), platform::IDC_IBEAM);
  Send(platform::WM_LBUTTONUP, 0, to);
  EXPECT_FALSE(platform::GetCapture());
  EXPECT_TRUE(Caret().HasRange());
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 5);
  Press(platform::VK_DELETE);
  EXPECT_EQ(testing::MainTextOf(*control_), u"abnop");
}

TEST_F(SheetMouseTest, AMoveInsideTheClickRectangleIsNoDragAndSelectsNothing) {
  const WindowPoint from = At(0, 2);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  // One pixel each way is too little to start a drag, so the caret stays at column 2 and no range
  // opens.
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {from.x + 1, from.y + 1});
  Send(platform::WM_LBUTTONUP, 0, from);
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().GetColumn(), 2);
}

TEST_F(SheetMouseTest, ShiftClickSelectsFromThePlainPressBeforeAndAPlainPressCancels) {
  Click(At(0, 1));
  Click(At(1, 4), platform::MK_SHIFT);
  EXPECT_EQ(RangeEnds(), (Ends{0, 1, 1, 4}));
  Click(At(0, 6));
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().GetColumn(), 6);
}

TEST_F(SheetMouseTest, ADragPastTheBottomEdgeArmsTheSheetsDragScroll) {
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
  const WindowPoint from = At(0, 2);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  // The client rectangle's bottom is the first row outside the window, so this point lies beyond
  // the edge while x stays within the text.
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {from.x, client.bottom + 3});
  EXPECT_EQ(Sheet()->DragScrollTimer(), CTileSheet::kDragScrollDown);
  EXPECT_EQ(Sheet()->DragScrollInterval(), 100u);
  Send(platform::WM_LBUTTONUP, 0, {from.x, client.bottom + 3});
  // The release has to stop the timer, or the view would go on scrolling with no button held.
  EXPECT_EQ(Sheet()->DragScrollTimer(), 0u);
}

// Each step of the drag scroll moves the view a line step and the selection
// to the pointer, held inside the window.
TEST_F(SheetMouseTest, ADragScrollStepScrollsAndTheSelectionFollowsThePointer) {
  // Each round adds one line, so the two lines of the setup become 42, meant to be more than the
  // window shows.
  for (int i = 0; i < 40; ++i) {
    Press(platform::VK_RETURN);
    Char(u'q');
  }
  Sheet()->SetScrollPosition(0, 0, Sheet());
  // At is not used here because it would put the caret back on the last line; the caret stays at
  // the place that is pressed next.
  ASSERT_EQ(Caret().SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
  const WindowPoint caret = control_->GetViewCaret()->ClientPosition();
  const WindowPoint from{caret.x + 1, caret.y + 4};
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  const WindowPoint below{from.x, client.bottom + 20};
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, below);
  ASSERT_EQ(Sheet()->DragScrollTimer(), CTileSheet::kDragScrollDown);
  // The move below the edge may already have extended the selection, so the line is noted before
  // the timer step and compared after it.
  const std::int32_t lineBefore = Caret().GetLine();
  WindowPoint screen = below;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), screen));
  // A timer message carries no point, so the step must find the pointer through the system cursor,
  // which is set in screen coordinates.
  platform::SetCursorPos(screen);
  const std::int32_t top = Sheet()->GetScrollPosition().y;
  // The timer message is sent by hand, so the test runs exactly one step and does not wait for the
  // interval.
  platform::SendMessage(Sheet()->Window(), platform::WM_TIMER, CTileSheet::kDragScrollDown, 0);
  EXPECT_GT(Sheet()->GetScrollPosition().y, top);
  EXPECT_TRUE(Caret().HasOpenRange());
  EXPECT_GT(Caret().GetLine(), 0);
  EXPECT_GE(Caret().GetLine(), lineBefore);
  EXPECT_EQ(RangeEnds().startLine, 0);
  EXPECT_EQ(RangeEnds().startColumn, 2);
  Send(platform::WM_LBUTTONUP, 0, below);
}

TEST_F(SheetMouseTest, APressInAnotherPaneMakesItActiveAndTellsTheHostAroundIt) {
  CTileManager* tiles = control_->GetTileManager();
  CTileChild* first = tiles->ActivePane();
  CTileChild* second = tiles->CreatePane(first);
  ASSERT_NE(second, nullptr);
  // The first pane is activated explicitly, so the test does not depend on which pane is active
  // after the second is made. The sink is cleared afterwards to leave out the events of this
  // setup.
  tiles->ActivatePane(first);
  CTileSheet* sheet = second->GetSheet();
  ASSERT_NE(sheet, nullptr);
  sink_.events.clear();
  // The message goes to the second pane's own sheet, since Send would pick the sheet of the active
  // pane.
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
  EXPECT_EQ(tiles->ActivePane(), second);
  std::vector<std::int32_t> panes;
  // Other events are passed over, but the order of these two is kept: the host must hear of the
  // deactivation before the new pane is active.
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventBeforeDeactivatePane || e.dispid == kEventActivatePane) panes.push_back(e.dispid);
  }
  EXPECT_EQ(panes, (std::vector<std::int32_t>{kEventBeforeDeactivatePane, kEventActivatePane}));
}

TEST_F(SheetMouseTest, TheRightButtonReachesTheControlAtItsOwnCoordinates) {
  control_->GetEditPublic()->SetShortcutMenuKindForTests(3);
  const WindowPoint p = At(0, 3);
  Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, p);
  // The press is given in client coordinates, while the event hands the host screen coordinates in
  // its second and third arguments.
  WindowPoint screen = p;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), screen));
  // The loop checks nothing when no such event came, so the flag makes a silent control fail the
  // test.
  bool asked = false;
  for (const auto& e : sink_.events) {
    if (e.dispid != kEventShortcutMenuRequired) continue;
    asked = true;
    ASSERT_EQ(e.args.size(), 3u);
    EXPECT_EQ(e.args[1], "i4:" + std::to_string(screen.x));
    EXPECT_EQ(e.args[2], "i4:" + std::to_string(screen.y));
  }
  EXPECT_TRUE(asked);
}

TEST_F(SheetMouseTest, TheCursorFollowsTheEditModeOverTheText) {
  const WindowPoint p = At(0, 3);
  struct Case {
    std::int32_t mode;
    std::int32_t cursor;
  };
  for (const Case c : {Case{1, platform::IDC_IBEAM}, Case{5, 107}, Case{3, platform::IDC_ARROW}, Case{9, platform::IDC_IBEAM}}) {
    ASSERT_EQ(control_->SetEditMode(c.mode), 1) << c.mode;
    // The shape is cleared before each move, so a shape left by the case before cannot make this
    // one pass.
    platform::SetCursorShape(0);
    Send(platform::WM_MOUSEMOVE, 0, p);
    EXPECT_EQ(platform::GetCursorShape(), c.cursor) << "edit mode " << c.mode;
  }
}

// During the interactive split a move with the left button held moves the
// split line once a press on the window over the control started the drag;
// a press on the sheet neither moves the caret nor the line.
TEST_F(SheetMouseTest, DuringTheInteractiveSplitTheLeftButtonsMovesMoveTheLine) {
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  // Starting the split also changes the edit mode, to 15, which is checked before any mouse input
  // is sent.
  ASSERT_NE(control_->GetPanes()->StartSplit(1, pane->Window()), nullptr);
  CPaneSplitMode* split = control_->GetPanes()->SplitInProgress();
  ASSERT_NE(split, nullptr);
  ASSERT_EQ(control_->EditMode(), 15);
  const platform::HWND tiles = control_->GetTileManager()->Window();
  const std::int32_t middle = split->Tracker()->Current().y;
  const CEditLocation before = Caret().GetLocation();
  // This press goes to the sheet, not to the absorber, so it starts no drag and the move after it
  // leaves the line in the middle.
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, {30, 40});
  EXPECT_EQ(Caret().GetLocation().column, before.column);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {30, 70});
  EXPECT_EQ(split->Tracker()->Current().y, middle) << "no drag was started on the absorber";
  // The tracker counts in the tile manager's window, so the sheet's point is converted through the
  // screen before it is sent and compared.
  WindowPoint press{30, 40};
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), press));
  ASSERT_TRUE(platform::ScreenToClient(tiles, press));
  platform::SendMessage(split->Tracker()->Absorber(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::MAKELPARAM(static_cast<std::uint16_t>(press.x), static_cast<std::uint16_t>(press.y)));
  EXPECT_EQ(split->Tracker()->Current().y, press.y);
  // The move is sent to the sheet and still reaches the line, because the press on the absorber
  // has started the drag.
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {30, 70});
  WindowPoint expected{30, 70};
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), expected));
  ASSERT_TRUE(platform::ScreenToClient(tiles, expected));
  EXPECT_EQ(split->Tracker()->Current().y, expected.y);
  Send(platform::WM_MOUSEMOVE, 0, {30, 90});
  EXPECT_EQ(split->Tracker()->Current().y, expected.y) << "without the button the line stays";
}

}  // namespace
}  // namespace mavo::ovmavo
