// The mouse on the live control's sheet: presses place the caret, a drag
// selects, Shift extends from the press before, a drag past the window's
// edge arms the sheet's drag scroll, the right button reaches the control,
// and the cursor follows the edit mode and what lies under the pointer.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/frames/frame.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "tests/modules/sgml_test_library/sgml_test_library.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/ruler_document.h"
#include "editor-control/views/ruler_markers.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/maker_library.h"
#include "platform/window/beep.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// Sends hand-made mouse messages to the window of the active sheet and checks the caret, the
// range, the mouse capture and the events that reach the host through sink_. Cases start from two
// lines of eight letters, take their click points from the caret's own place, and count lines and
// columns from zero. The clock moves when a case advances it, so the time between presses, and
// with it the click count, is the case's choice. The fixtures further down build on this one and
// add a recording host, longer text, a scripted converter library, and element tags written
// straight into the text store.
class SheetMouseTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    for (char16_t c : std::u16string_view(u"abcdefgh")) Char(c);
    Press(platform::VK_RETURN);
    for (char16_t c : std::u16string_view(u"ijklmnop")) Char(c);
    sink_.events.clear();
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  // Asks for the active pane at each call, so the result changes once a case activates another
  // pane. It is null when there is no active pane or when its sheet is of another class; the
  // helpers below use the result without a check.
  CVantSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
  }
  // A client point of the sheet just inside the cell after a column boundary:
  // where the caret shows when it stands there.
  WindowPoint At(std::int32_t line, std::int32_t column) {
    // The point is measured with the real caret: it is moved to the place, its client position is
    // read, and it is put back. The result therefore holds for the text part the caret is in and
    // for the present scroll position and zoom, and has to be taken again after any of these
    // change.
    const CEditLocation keep = Caret().GetLocation();
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = control_->GetViewCaret()->ClientPosition();
    EXPECT_EQ(Caret().SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
    // Steps off the boundary into the cell, so that a click there finds this column and not the
    // one before. A caret shown at (100, 50) gives the point (101, 54).
    return {p.x + 1, p.y + 4};
  }
  // SendMessage returns after the window has handled the message, so a case can check the result
  // at once without pumping. The point is in the sheet's client coordinates, and the message goes
  // to the active pane; a press in another pane has to be sent to that pane's window directly.
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  // The press carries the left button's flag with the modifier keys, the release just the
  // modifiers, since the button is up by then. The point is an argument, so a call of At inside
  // Click(...) has moved the caret and put it back before the press is sent.
  void Click(WindowPoint p, std::uint32_t keys = 0) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | keys, p);
    Send(platform::WM_LBUTTONUP, keys, p);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  struct Ends {
    std::int32_t startLine, startColumn, endLine, endColumn;
    friend bool operator==(const Ends&, const Ends&) = default;
  };
  // Looks at the open range alone. Without one all four values are -1, also when a range is kept
  // in the range list; a case that wants a listed range reads it from the list itself.
  Ends RangeEnds() {
    const CRangeUnit* range = Caret().GetOpenRange();
    if (!range) return {-1, -1, -1, -1};
    return {range->NormalizedStart().line, range->NormalizedStart().column, range->NormalizedEnd().line,
            range->NormalizedEnd().column};
  }
};

TEST_F(SheetMouseTest, APressPlacesTheCaretAndGivesTheCaptureBackAtTheRelease) {
  ASSERT_NE(Sheet(), nullptr);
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
  // The sheet and the control are different windows with different origins. The sheet's point goes
  // to screen coordinates and from there to the control's, which is the form the tile manager
  // keeps its clicks in.
  WindowPoint expected = target;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), expected));
  ASSERT_TRUE(platform::ScreenToClient(hwnd_, expected));
  EXPECT_EQ(clicks.back().point, expected);
  // Typing goes in at the new place.
  Char(u'X');
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcXdefgh\nijklmnop");
}

TEST_F(SheetMouseTest, ADragSelectsFromThePressToThePointerAndDeleteRemovesIt) {
  const WindowPoint from = At(0, 2);
  const WindowPoint to = At(1, 5);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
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

// Right of a line's end a click puts the caret where the End key does: before
// the line feed, or after the last letter of the text; what is typed then
// joins the line's letters, with no blank before it.
TEST_F(SheetMouseTest, AClickRightOfALinesEndPutsTheCaretAtItsEndAndTypingGoesThere) {
  struct Case {
    std::int32_t line;
    std::int32_t dx;
    std::u16string_view typed;
  };
  // 200 pixels right, and just inside the cell right of the last letter.
  for (const Case c : {Case{0, 200, u"abcdefghX\nijklmnop"}, Case{1, 200, u"abcdefgh\nijklmnopX"},
                       Case{0, 6, u"abcdefghX\nijklmnop"}}) {
    ASSERT_EQ(Caret().SetLocation(0, 1 - c.line, CEditCaret::kPlaceByMove), 1);
    const WindowPoint end = At(c.line, 8);  // both lines have eight letters
    Click({end.x + c.dx, end.y});
    EXPECT_EQ(Caret().GetLine(), c.line) << c.line << "," << c.dx;
    EXPECT_EQ(Caret().GetColumn(), 8) << c.line << "," << c.dx;
    Press(platform::VK_END);
    EXPECT_EQ(Caret().GetColumn(), 8) << "End finds the caret at the end already";
    Char(u'X');
    EXPECT_EQ(testing::MainTextOf(*control_), c.typed) << c.line << "," << c.dx;
    // Takes the typed letter away again, so that each case starts from the same two lines and
    // column 8 stays the end of both.
    Press(platform::VK_BACK);
    ASSERT_EQ(testing::MainTextOf(*control_), u"abcdefgh\nijklmnop");
  }
  // A click there that cancels a selection lands at the line's end as well.
  Click(At(0, 1));
  Click(At(1, 3), platform::MK_SHIFT);
  ASSERT_TRUE(Caret().HasRange());
  const WindowPoint end = At(0, 8);
  Click({end.x + 200, end.y});
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 8);
  // The cursor's free mode keeps line moves in the text; a click is the same.
  Caret().SetFreeMode(true);
  // Moves the caret away from the end of the first line, where the click before left it. Without
  // this step the last two expectations would hold even if the click in free mode did nothing.
  Click(At(1, 2));
  Click({end.x + 200, end.y});
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 8);
}

// A line that wraps has no line feed: right of its last letter's middle the
// caret stands after that letter, which the next line starts from.
TEST_F(SheetMouseTest, AClickOnTheRightHalfOfAWrappedLinesLastLetterPutsTheCaretAfterIt) {
  // Makes the second paragraph 8 + 120 = 128 letters long, with no line feed in it. The assertions
  // that follow check that a third line exists and holds text, so the case stops here if the
  // window shows the paragraph without a wrap.
  ASSERT_EQ(Caret().SetLocation(8, 1, CEditCaret::kPlaceByMove), 1);
  for (int i = 0; i < 120; ++i) Char(static_cast<char16_t>(u'a' + i % 26));
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  ASSERT_GE(text.SetLine(2), 0);
  ASSERT_GT(text.GetLineLength(), 0) << "the typing wrapped";
  ASSERT_GE(text.SetLine(1), 0);
  const std::int32_t last = text.Lines().LastCellIndex(1);
  // The offset in the text just past the wrapped line's last unit. A letter typed with the caret
  // after the last cell has to land at this index, which the last expectation reads from the main
  // text.
  const std::int32_t end = text.GetLineStart() + text.GetLineLength();
  // Where the last letter's cell starts and the one before it, with the pane
  // scrolled to that end of the line (the caret stays near, so it does not scroll back).
  const auto shownAt = [&](std::int32_t column) {
    // Unlike At, this leaves the caret at the column and pumps the queue before reading the
    // position, so that scrolling which follows the caret has been done by then.
    EXPECT_EQ(Caret().SetLocation(column, 1, CEditCaret::kPlaceByMove), 1);
    Pump();
    return control_->GetViewCaret()->ClientPosition();
  };
  // The last letter's cell is measured second, so that the caret and the view stand at the end of
  // the line when the click comes. The distance between the two positions is the width of one
  // cell.
  const WindowPoint before = shownAt(last - 1);
  const WindowPoint at = shownAt(last);
  const std::int32_t width = at.x - before.x;
  ASSERT_GT(width, 2);
  // Three quarters into the cell is right of its middle: with a cell 8 pixels wide the point is 6
  // pixels in, the middle being at 4. The assertion on the width keeps the point from falling on
  // the boundary itself.
  Click({at.x + width * 3 / 4, at.y + 4});
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), last + 1);
  Char(u'X');
  EXPECT_EQ(testing::MainTextOf(*control_)[static_cast<std::size_t>(end)], u'X') << "after the line's last letter";
}

// While a drag makes a range, the pointer right of a line's end reaches one
// column past the line feed's, so the range takes the line feed with it.
TEST_F(SheetMouseTest, ADragRightOfALinesEndSelectsItsLineFeedToo) {
  const WindowPoint from = At(0, 2);
  const WindowPoint end = At(0, 8);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {end.x + 200, end.y});
  // The eight letters take columns 0 to 7 and the line feed column 8, so an end column of 9 means
  // that the line feed is inside the range. The delete then removes "cdefgh" with it and pulls the
  // second line up behind "ab".
  EXPECT_EQ(RangeEnds(), (Ends{0, 2, 0, 9}));
  Send(platform::WM_LBUTTONUP, 0, {end.x + 200, end.y});
  Press(platform::VK_DELETE);
  EXPECT_EQ(testing::MainTextOf(*control_), u"abijklmnop");
}

// One pixel each way is too little to count as a drag, so the move opens no range. The press
// itself still counts and leaves the caret at column 2.
TEST_F(SheetMouseTest, AMoveInsideTheClickRectangleIsNoDragAndSelectsNothing) {
  const WindowPoint from = At(0, 2);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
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

// The pointer goes three pixels below the client area with the button held. The sheet then reports
// the id of its downward scroll timer, and 0 once the release has ended the drag; a timer still
// running after the release would go on scrolling.
TEST_F(SheetMouseTest, ADragPastTheBottomEdgeArmsTheSheetsDragScroll) {
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
  const WindowPoint from = At(0, 2);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {from.x, client.bottom + 3});
  EXPECT_EQ(Sheet()->DragScrollTimer(), CTileSheet::kDragScrollDown);
  EXPECT_EQ(Sheet()->DragScrollInterval(), 100u);
  Send(platform::WM_LBUTTONUP, 0, {from.x, client.bottom + 3});
  EXPECT_EQ(Sheet()->DragScrollTimer(), 0u);
}

// Each step of the drag scroll moves the view a line step and the selection
// to the pointer, held inside the window.
TEST_F(SheetMouseTest, ADragScrollStepScrollsAndTheSelectionFollowsThePointer) {
  // Forty more lines give the sheet something to scroll to. Typing them leaves the caret at the
  // end of the text, so the sheet is set back to its top before the drag starts.
  for (int i = 0; i < 40; ++i) {
    Press(platform::VK_RETURN);
    Char(u'q');
  }
  Sheet()->SetScrollPosition(0, 0, Sheet());
  ASSERT_EQ(Caret().SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
  // The point is read here without At, because At would put the caret back at the end of the text,
  // and that could scroll the view away from the top. The two offsets are the same as in At.
  const WindowPoint caret = control_->GetViewCaret()->ClientPosition();
  const WindowPoint from{caret.x + 1, caret.y + 4};
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(Sheet()->Window(), client));
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  const WindowPoint below{from.x, client.bottom + 20};
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, below);
  ASSERT_EQ(Sheet()->DragScrollTimer(), CTileSheet::kDragScrollDown);
  const std::int32_t lineBefore = Caret().GetLine();
  // A timer message carries no pointer position, so the step has to learn it from the system
  // cursor. The cursor is therefore set, in screen coordinates, to the point the last move gave.
  WindowPoint screen = below;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), screen));
  platform::SetCursorPos(screen);
  const std::int32_t top = Sheet()->GetScrollPosition().y;
  // Sends the timer's message by hand, so the step runs once and at once, with no wait for the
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
  // Makes the first pane active whatever creating the second one did, and the events are cleared
  // after it. The two events expected at the end then come from the press alone.
  tiles->ActivatePane(first);
  CTileSheet* sheet = second->GetSheet();
  ASSERT_NE(sheet, nullptr);
  sink_.events.clear();
  // Send goes to the active pane's sheet, so the press on the second pane is sent to its window
  // directly.
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
  platform::SendMessage(sheet->Window(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
  EXPECT_EQ(tiles->ActivePane(), second);
  std::vector<std::int32_t> panes;
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventBeforeDeactivatePane || e.dispid == kEventActivatePane) panes.push_back(e.dispid);
  }
  // The order matters to a host: it hears that the old pane is about to lose its place before it
  // hears that another one is active. Other events are filtered out above, so they may come in
  // between.
  EXPECT_EQ(panes, (std::vector<std::int32_t>{kEventBeforeDeactivatePane, kEventActivatePane}));
}

TEST_F(SheetMouseTest, TheRightButtonReachesTheControlAtItsOwnCoordinates) {
  control_->GetEditPublic()->SetShortcutMenuKindForTests(3);
  const WindowPoint p = At(0, 3);
  Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, p);
  // The host is told screen coordinates, so the client point of the sheet is converted before it
  // is compared with the second and third arguments. The sink writes a whole number as "i4:" and
  // its decimal digits.
  WindowPoint screen = p;
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), screen));
  bool asked = false;
  for (const auto& e : sink_.events) {
    if (e.dispid != kEventShortcutMenuRequired) continue;
    asked = true;
    ASSERT_EQ(e.args.size(), 3u);
    EXPECT_EQ(e.args[1], "i4:" + std::to_string(screen.x));
    EXPECT_EQ(e.args[2], "i4:" + std::to_string(screen.y));
  }
  // The checks inside the loop run only when the event came. This flag makes the case fail when
  // the host was not asked at all.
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
    // Clears the shape before each move. The shape left by an earlier mode would otherwise pass
    // for the one the move should have set.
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
  ASSERT_NE(PanesOf(*control_)->StartSplit(1, pane->Window()), nullptr);
  CPaneSplitMode* split = PanesOf(*control_)->SplitInProgress();
  ASSERT_NE(split, nullptr);
  ASSERT_EQ(control_->EditMode(), 15);
  const platform::HWND tiles = control_->GetTileManager()->Window();
  // The place of the split line before any button is pressed, in the coordinates of the tile
  // manager's window. The first press and move go to the sheet and have to leave it there.
  const std::int32_t middle = split->Tracker()->Current().y;
  const CEditLocation before = Caret().GetLocation();
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, {30, 40});
  EXPECT_EQ(Caret().GetLocation().column, before.column);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {30, 70});
  EXPECT_EQ(split->Tracker()->Current().y, middle) << "no drag was started on the absorber";
  // The tracker works in the tile manager's coordinates, so the sheet's point is taken through the
  // screen into that window. The same conversion gives the expected line after the move.
  WindowPoint press{30, 40};
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), press));
  ASSERT_TRUE(platform::ScreenToClient(tiles, press));
  platform::SendMessage(split->Tracker()->Absorber(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::MAKELPARAM(static_cast<std::uint16_t>(press.x), static_cast<std::uint16_t>(press.y)));
  EXPECT_EQ(split->Tracker()->Current().y, press.y);
  // Once the press on the absorber has started the drag, a move that arrives at the sheet moves
  // the line too, as long as it carries the left button's flag.
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {30, 70});
  WindowPoint expected{30, 70};
  ASSERT_TRUE(platform::ClientToScreen(Sheet()->Window(), expected));
  ASSERT_TRUE(platform::ScreenToClient(tiles, expected));
  EXPECT_EQ(split->Tracker()->Current().y, expected.y);
  Send(platform::WM_MOUSEMOVE, 0, {30, 90});
  EXPECT_EQ(split->Tracker()->Current().y, expected.y) << "without the button the line stays";
}


// ---- What a recording host hears of the mouse ------------------------------------------------

class MouseRecordTest : public SheetMouseTest {
 protected:
  // Installs the recorder after the base has typed its text. Each recorded statement becomes one
  // string, its number followed by its arguments in brackets, such as "1340(1, 2, 4)"; other
  // events are passed over.
  void SetUp() override {
    SheetMouseTest::SetUp();
    sink_.answer = [this](std::int32_t dispid, platform::MacroValueRecord* args) {
      if (dispid != kEventMacroRecord) return;
      std::string text = std::to_string(args[0].payload.i32) + "(";
      bool first = true;
      platform::MacroArrayVisit(args[1], [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
        text += first ? "" : ", ";
        // A double is written as millimetres with two decimals; any other element is read as a
        // 32-bit integer. The tag has to be looked at first, because both kinds share the payload.
        text += platform::MacroTypeOf(e.tag) == platform::kMacroDouble ? Millimetres(e.payload.f64)
                                                                        : std::to_string(e.payload.i32);
        first = false;
      });
      statements_.push_back(text + ")");
    };
  }
  // The handler writes into statements_, which belongs to this fixture and is destroyed before the
  // base's sink_. It is taken out first, so that events raised while the base closes the control
  // do not reach it.
  void TearDown() override {
    sink_.answer = nullptr;
    SheetMouseTest::TearDown();
  }
  // Recorded and expected values both go through this function, so they are rounded alike and can
  // be compared as text: 30 becomes "30.00".
  static std::string Millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  // The client point at the middle of a rectangle of the first page.
  WindowPoint MiddleOf(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return Sheet()->PageToClient(DrawHint{0, 0}, (left + right) / 2, (top + bottom) / 2);
  }
  std::vector<std::string> statements_;
};

TEST_F(MouseRecordTest, AClickRecordsThePageLineAndColumnItLeftTheCaretAt) {
  struct Case {
    bool recording;
    std::int32_t mode;
    std::vector<std::string> statements;
  } cases[] = {
      {true, 1, {"1340(1, 2, 4)"}}, {true, 9, {"1340(1, 2, 4)"}}, {true, 5, {"1340(1, 2, 4)"}},
      {false, 1, {}},               {true, 13, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(control_->SetEditMode(c.mode), 1);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    control_->SetMacroRecording(c.recording);
    // Cleared after the mode, the caret and the recording are set, so that the list holds what the
    // click records and nothing from the preparation.
    statements_.clear();
    Click(At(1, 3));
    EXPECT_EQ(statements_, c.statements) << "edit mode " << c.mode << (c.recording ? "" : ", not recording");
    control_->SetMacroRecording(false);
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
}

TEST_F(MouseRecordTest, ADragRecordsThePressAndThePlaceItWasLetGo) {
  control_->SetMacroRecording(true);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 4));
  Send(platform::WM_LBUTTONUP, 0, At(1, 4));
  EXPECT_EQ(statements_, (std::vector<std::string>{"1340(1, 1, 2)", "1340(1, 2, 5)"}));
  EXPECT_TRUE(Caret().HasRange());
}

// Notes set to stand at the foot of the page, so a click can reach their text.
TEST_F(MouseRecordTest, AClickIntoTheFootnotesAndBackRecordsTheChangeOfText) {
  // Holds every object the case asks for until its end. The lambda below returns references into
  // values kept here, and a deque leaves references to its elements valid when more are added at
  // the end; a vector could move them.
  std::deque<automation::MacroValue> held;
  automation::MacroValue& doc = held.emplace_back();
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  const auto child = [&](const char16_t* name) -> platform::IUvraObject& {
    automation::MacroValue& v = held.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*doc.payload.object, name, v), platform::S_OK);
    return *v.payload.object;
  };
  automation::MacroValue args[4], r;
  for (std::int32_t i = 0; i < 4; ++i) args[i].SetLong(i == 1 ? 5 : i == 2 ? 2 : 1);
  ASSERT_EQ(platform::MacroCallByName(child(u"PageSetup"), u"__SetDocumentFootNote", platform::kInvokeMethod, args, 4,
                                      r),
            platform::S_OK);
  ASSERT_EQ(Caret().SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
  automation::MacroValue note[2];
  note[0].SetString(automation::MacroStringRef(u""));
  note[1].SetLong(-1);
  ASSERT_EQ(platform::MacroCallByName(child(u"Edit"), u"InsertFootnote", platform::kInvokeMethod, note, 2, r),
            platform::S_OK);
  // The whole page in the window, so that no point below moves when the view scrolls.
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  // The settings are copied and the packet is cloned, so the packet in use is not changed in
  // place. The pane takes the new zoom through ApplyViewPacket, and the clone stays owned by this
  // case.
  ViewSettings settings = *pane->Packet().Settings();
  settings.SetZoom(20, 2);
  std::unique_ptr<CVantViewPacket> zoomed = pane->Packet().Clone();
  ASSERT_TRUE(zoomed);
  zoomed->SetViewSettings(settings);
  pane->ApplyViewPacket(*zoomed);
  ASSERT_EQ(Caret().SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(platform::MacroCallByName(child(u"Cursor"), u"JumpFootnote", platform::kInvokeMethod, nullptr, 0, r),
            platform::S_OK);
  ASSERT_EQ(Caret().GetPartNumber(), 1);
  Chars(u"note");
  // At this zoom a pixel is more than a third of a character: the point is the caret's own.
  const auto at = [&](std::int32_t line, std::int32_t column) {
    const WindowPoint p = At(line, column);
    return WindowPoint{p.x - 1, p.y};
  };
  // At measures in the text the caret is in. The note's point is therefore taken while the caret
  // is still in the note, and the main text's point after the caret has moved back to part 0.
  const WindowPoint inNote = at(0, 4);  // after the mark's number and "no"
  ASSERT_EQ(Caret().MoveToPart(0), 1);
  const WindowPoint inMain = at(1, 3);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);

  control_->SetMacroRecording(true);
  statements_.clear();
  Click(inNote);
  EXPECT_EQ(Caret().GetPartNumber(), 1);
  // The change of text is recorded before the place in it. Its argument is 1 for the way into the
  // notes and 2 for the way back, so it is not the part number, which is 1 and then 0.
  EXPECT_EQ(statements_, (std::vector<std::string>{"1328(1)", "1340(1, 1, 5)"}));
  Chars(u"X");
  // The letter was typed with the recording on, so the list is emptied before the click back into
  // the main text.
  statements_.clear();
  Click(inMain);
  EXPECT_EQ(Caret().GetPartNumber(), 0);
  EXPECT_EQ(statements_, (std::vector<std::string>{"1328(2)", "1340(1, 2, 4)"}));
  control_->SetMacroRecording(false);
  // The notes are kept in a store of their own, which the main text does not show, so it is read
  // directly. Finding "noXte" proves that the click put the caret between "no" and "te".
  CTextStore* notes = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->FindStore(CTextStoreTable::kFootnoteText, notes));
  std::u16string units(static_cast<std::size_t>(notes->Count()), u'\0');
  ASSERT_EQ(notes->ReadUnits(0, notes->Count(), units.data()), notes->Count());
  EXPECT_NE(units.find(u"noXte"), std::u16string::npos);
}

// A head set up through the page decoration setup, never painted before the
// click: the click goes into its text, typing goes there, and a recording
// host hears the decoration's class (1 for the head) and 5 on the way back.
TEST_F(MouseRecordTest, AClickIntoThePageHeadsTextAndBackRecordsTheDecoration) {
  std::deque<automation::MacroValue> held;
  // Reads a property by name from any object and keeps the value in held, so the returned
  // reference stays good for the whole case. The deque lets more values be added without moving
  // the earlier ones.
  const auto property = [&](platform::IUvraObject& of, const char16_t* name) -> platform::IUvraObject& {
    automation::MacroValue& v = held.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(of, name, v), platform::S_OK);
    return *v.payload.object;
  };
  automation::MacroValue& doc = held.emplace_back();
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  platform::IUvraObject& setup = property(*doc.payload.object, u"PageDecoSetup");
  automation::MacroValue r;
  // The setup object works on a copy of the values: Get reads them from the document, the
  // properties are changed, and Reflect writes them back. Its answer of 1 is checked, since
  // without the head there would be nothing to click.
  ASSERT_EQ(platform::MacroCallByName(setup, u"Get", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
  platform::IUvraObject& head = property(setup, u"Head");
  automation::MacroValue text, on;
  text.SetString(automation::MacroStringRef(u"HEAD"));
  on.SetLong(1);
  ASSERT_EQ(platform::MacroPutProperty(head, u"CenterText", text), platform::S_OK);
  ASSERT_EQ(platform::MacroPutProperty(head, u"Visible", on), platform::S_OK);
  ASSERT_EQ(platform::MacroCallByName(setup, u"Reflect", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
  ASSERT_EQ(r.ToLong(), 1);
  // The whole page in the window, its margins shown: the head stands in the top one.
  CTileChild* pane = control_->GetTileManager()->ActivePane();
  ViewSettings settings = *pane->Packet().Settings();
  settings.SetZoom(20, 2);
  settings.SetDisplayMarginArea(1, kSelectCurrent);
  std::unique_ptr<CVantViewPacket> zoomed = pane->Packet().Clone();
  ASSERT_TRUE(zoomed);
  zoomed->SetViewSettings(settings);
  pane->ApplyViewPacket(*zoomed);
  const CLayoutArea* area = control_->GetLayoutManager()->FindAreaOnPageByKind(0, CLayoutArea::kDecoration, 1);
  ASSERT_NE(area, nullptr);
  const AreaRect rect = area->GetAbsoluteRect();
  // Just inside the caret's cell after column 3 of the second line.
  ASSERT_EQ(Caret().SetLocation(3, 1, CEditCaret::kPlaceByMove), 1);
  // The caret's place is kept as a point on the page, in hundredths of a millimetre, and turned
  // into a client point further down. The added 1 and 40 units put the click 0.01 mm right of the
  // boundary and 0.4 mm below the top of the caret.
  const PagePoint body = Caret().CaretPagePoint();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  const WindowPoint inHead = MiddleOf(rect.left, rect.top, rect.right, rect.bottom);
  const WindowPoint inMain = Sheet()->PageToClient(DrawHint{0, 0}, body.x + 1, body.y + 40);

  control_->SetMacroRecording(true);
  statements_.clear();
  Click(inHead);
  EXPECT_EQ(Caret().CaretAreaKind(), AreaRef::kPageDecoration);
  ASSERT_EQ(statements_.size(), 2u);
  EXPECT_EQ(statements_[0], "1672(1)");
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // statement begins with the given text. The line and column that follow are left open.
  EXPECT_EQ(statements_[1].rfind("1340(1, ", 0), 0u) << statements_[1] << ": the head's line without a page";
  // Recording is switched off while the letter is typed and on again for the way back, so that the
  // typing adds no statements.
  control_->SetMacroRecording(false);
  Chars(u"X");
  control_->SetMacroRecording(true);
  statements_.clear();
  Click(inMain);
  EXPECT_EQ(Caret().CaretAreaKind(), AreaRef::kBodyColumn);
  EXPECT_EQ(statements_, (std::vector<std::string>{"1672(5)", "1340(1, 2, 4)"}));
  control_->SetMacroRecording(false);
  // The main text is as it was before the typing, which shows that the letter went somewhere else.
  // The setup is then read again with Get, because the head object fetched earlier was filled
  // before the letter was typed.
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcdefgh\nijklmnop");

  ASSERT_EQ(platform::MacroCallByName(setup, u"Get", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
  automation::MacroValue centre;
  ASSERT_EQ(platform::MacroGetProperty(property(setup, u"Head"), u"CenterText", centre), platform::S_OK);
  EXPECT_NE(panes::ArgText(centre).find(u'X'), std::u16string::npos) << "the letter went into the head";
}

// A click into a box's text, and out of it again, records the caret's point
// on the page in millimetres with its page, and no change of text part.
TEST_F(MouseRecordTest, AClickIntoABoxsTextAndOutRecordsThePointItWentTo) {
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  // Sizes and offsets are in hundredths of a millimetre: a box 40 mm wide and 20 mm high, placed
  // 30 mm across and 30 mm down.
  FrameSpec spec;
  spec.kind = CFrameBase::kLayoutBox;
  spec.width = 4000;
  spec.height = 2000;
  spec.hOffset = 3000;
  spec.vOffset = 3000;
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  const std::int32_t box = frames.CreateFrameAt(spec);
  ASSERT_GE(box, 0);
  // Closes the undo step of the new box. After that the frame selection is ended and text editing
  // is set, because the clicks below are meant for text and not for the frame.
  if (FrameControllerHost* host = frames.Host()) host->EndUndoStep();
  Pump();
  frames.EndFrameSelection();
  ASSERT_EQ(control_->SetEditMode(1), 1);
  platform::WindowRect bounds{};
  ASSERT_TRUE(frames.GetFrameBounds(box, bounds));
  // Measured while the caret is still in the main text, since At moves it within the text it is
  // in. Entering the box comes after, to learn the box's part number, and a click leads out again.
  const WindowPoint inMain = At(1, 3);
  const WindowPoint inBox = MiddleOf(bounds.left, bounds.top, bounds.right, bounds.bottom);
  ASSERT_TRUE(frames.EnterFrameText(box));
  const std::uint16_t boxPart = Caret().GetPartNumber();
  Click(inMain);
  ASSERT_EQ(Caret().GetPartNumber(), 0);
  // Builds the statement from where the caret is now, so it has to be called after the click it
  // describes. Page units are hundredths of a millimetre, so 3000 is written as "30.00"; the last
  // argument is the page.
  const auto point = [&] {
    const PagePoint at = Caret().CaretPagePoint();
    return "1673(" + Millimetres(at.x * 0.01) + ", " + Millimetres(at.y * 0.01) + ", 1)";
  };
  control_->SetMacroRecording(true);
  statements_.clear();
  Click(inBox);
  ASSERT_EQ(Caret().GetPartNumber(), boxPart);
  const PagePoint in = Caret().CaretPagePoint();
  EXPECT_TRUE(bounds.left <= in.x && in.x <= bounds.right && bounds.top <= in.y && in.y <= bounds.bottom)
      << in.x << ", " << in.y;
  // The list has to hold this one statement. Going into a box changes the text part as going into
  // a note does, yet no statement 1328 comes with it.
  EXPECT_EQ(statements_, (std::vector<std::string>{point()}));
  statements_.clear();
  Click(inMain);
  EXPECT_EQ(Caret().GetPartNumber(), 0);
  EXPECT_EQ(statements_, (std::vector<std::string>{point()}));
  control_->SetMacroRecording(false);
}

// Digits typed after a numeral field go into it, and a click elsewhere ends
// the edit: the field takes them as its value, in its format.
TEST_F(SheetMouseTest, DigitsTypedIntoAFieldBecomeItsValueWhenAClickEndsTheEdit) {
  std::deque<automation::MacroValue> held;
  automation::MacroValue& doc = held.emplace_back();
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  automation::MacroValue& ranges = held.emplace_back();
  ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"Ranges", ranges), platform::S_OK);
  // Opens a range over the eight letters of the first line. The Add call then makes a range object
  // from it, and that object is turned into the field.
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(Caret().StartRange(0), 1);
  ASSERT_EQ(Caret().SetLocation(8, 0, CEditCaret::kPlaceByMove), 1);
  Caret().FollowOpenRange();
  automation::MacroValue& range = held.emplace_back();
  ASSERT_EQ(platform::MacroCallByName(*ranges.payload.object, u"Add", platform::kInvokeMethod, nullptr, 0, range),
            platform::S_OK);
  ASSERT_EQ(range.Type(), platform::kMacroObject);
  // Keyword, assignment, position, merge; five integer and two decimal places, zero filled; item.
  const std::int32_t options[] = {0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 2, 5, 2, 0};
  automation::MacroValue args[15], r;
  args[0].SetString(automation::MacroStringRef(u"kw"));
  for (std::size_t i = 0; i < std::size(options); ++i) args[i + 1].SetLong(options[i]);
  ASSERT_EQ(platform::MacroCallByName(*range.payload.object, u"SetNumeralField", platform::kInvokeMethod, args, 15, r),
            platform::S_OK);
  ASSERT_TRUE(r.ToBool());
  // What the first line shows, cell by cell.
  const auto shown = [&] {
    CEditText text(control_->GetEditPublic());
    std::u16string out;
    if (text.SetLine(0) != 0) return out;
    const std::int32_t last = text.Lines().LastColumnOfLine(0, false);
    for (std::int32_t column = 0; column <= last; ++column) {
      const LayoutCell* cell = text.Lines().GetCell(column, 0);
      if (!cell || cell->code == 0xFFFF) break;
      if (cell->code >= 0x20) out += static_cast<char16_t>(cell->code);
    }
    return out;
  };
  // Five integer and two decimal places filled with zeros. The letters the range covered are gone
  // from the line.
  ASSERT_EQ(shown(), u"00000.00");
  // Measured before the digits are typed. At moves the caret, and doing that during the edit could
  // take it out of the field.
  const WindowPoint elsewhere = At(1, 3);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  Chars(u"42");
  EXPECT_EQ(control_->EditMode(), 14) << "the field is being edited";
  EXPECT_EQ(shown(), u"42");
  Click(elsewhere);
  EXPECT_EQ(control_->EditMode(), 1);
  // While the edit is open the field shows the plain digits "42"; the click makes them its value,
  // which is written with five integer and two decimal places again.
  EXPECT_EQ(shown(), u"00042.00");
  EXPECT_EQ(Caret().GetLine(), 1);
}

// ---- Click counts ------------------------------------------------------------------------

class SheetClickCountTest : public SheetMouseTest {
 protected:
  // The second line becomes "ijklmnop qr st": the blanks stand in columns 8 and 11, "qr" in 9 and
  // 10, "st" in 12 and 13. Column 10, which most cases click, is therefore the second letter of
  // the middle word.
  void SetUp() override {
    SheetMouseTest::SetUp();
    ASSERT_EQ(Caret().SetLocation(8, 1, CEditCaret::kPlaceByMove), 1);
    for (char16_t c : std::u16string_view(u" qr st")) Char(c);
    sink_.events.clear();
  }
  // Where line 1 starts: the sheet's hint there, the paper point, the page's
  // rectangle on the paper and the text area.
  struct LineStart {
    DrawHint hint;
    WindowPoint paper;
    PageRect page;
    LayoutAreaFacts area;
  };
  // The result comes back through a parameter because the fatal assertions need a function that
  // returns void. They end this function alone, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void FindLineStart(LineStart& out) {
    const WindowPoint line = At(1, 0);
    ASSERT_TRUE(Sheet()->HitTestPage(line.x, line.y, out.hint));
    out.paper = Sheet()->ClientToPage(out.hint, line.x, line.y);
    CControlCaretView view(*control_);
    ASSERT_TRUE(view.GetPageRect(0, out.page));
    // The page's corner is subtracted because the area is looked up by a point on the page, while
    // the sheet gives a point on the paper. With the page at 1000 and the point at 5000 the search
    // uses 4000.
    ASSERT_TRUE(view.FindAreaAtPoint(0, {out.paper.x - out.page.left, out.paper.y - out.page.top}, out.area));
  }
  // Sends the four messages Windows gives for a double click, where the second press comes as
  // WM_LBUTTONDBLCLK. The clock is not advanced afterwards, so the case decides whether the next
  // press is still in time to be the third.
  void DoubleClick(WindowPoint p) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
    Send(platform::WM_LBUTTONUP, 0, p);
    Send(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, p);
    Send(platform::WM_LBUTTONUP, 0, p);
  }
};

TEST_F(SheetClickCountTest, ADoubleClickSelectsTheWordUnderThePointer) {
  DoubleClick(At(1, 10));
  ASSERT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitWord);
  Press(platform::VK_DELETE);
  const std::u16string text = testing::MainTextOf(*control_);
  // Either result is accepted, because a word range may take the blank beside it along: the two
  // blanks that surrounded "qr" stay, or one of them goes.
  EXPECT_TRUE(text == u"abcdefgh\nijklmnop  st" || text == u"abcdefgh\nijklmnop st") << "got the word only";
}

TEST_F(SheetClickCountTest, AThirdPressInTimeSelectsTheParagraph) {
  const WindowPoint p = At(1, 10);
  DoubleClick(p);
  // A tenth of a second later and one pixel to the side is still near enough in time and place for
  // the press to be the third of a series.
  platform::AdvanceClockForTests(100);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, {p.x + 1, p.y});
  Send(platform::WM_LBUTTONUP, 0, {p.x + 1, p.y});
  ASSERT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitParagraph);
  Press(platform::VK_DELETE);
  const std::u16string text = testing::MainTextOf(*control_);
  EXPECT_EQ(text.find(u"qr"), std::u16string::npos);
  EXPECT_EQ(text.substr(0, 8), u"abcdefgh") << "the paragraph before stays";
}

TEST_F(SheetClickCountTest, AThirdPressAfterTheDoubleClickTimeOrADragIsAPlainClick) {
  const WindowPoint p = At(1, 10);
  DoubleClick(p);
  // With 600 milliseconds gone the press begins a new series. The click lands on the selected
  // word, so the selection is cancelled and the caret goes to the pointer.
  platform::AdvanceClockForTests(600);
  Click(p);
  EXPECT_FALSE(Caret().HasRange()) << "too late for a third click";
  EXPECT_EQ(Caret().GetColumn(), 10);

  DoubleClick(p);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 13));
  Send(platform::WM_LBUTTONUP, 0, At(1, 13));
  // Clears the range the drag made, so that the next press is not one on a selection. The clock is
  // left alone, so nothing but the drag can be the reason that this press counts as the first.
  Caret().CancelRanges(false, 0);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
  Send(platform::WM_LBUTTONUP, 0, p);
  EXPECT_FALSE(Caret().HasRange()) << "a press after a drag counts from one";
}

// Under another key assignment the host confirms each range the mouse
// starts: xovEnterRangeMode names the unit (1 characters, 6 words, 3 paragraphs).
TEST_F(SheetClickCountTest, UnderAnotherKeyAssignmentTheHostIsToldTheUnitOfEachRange) {
  automation::MacroValue assign;
  assign.SetLong(2);
  ASSERT_EQ(platform::MacroPutProperty(*control_->GetDispatch(), u"KeyAssign", assign), platform::S_OK);
  // Collects the first argument of each event about a range being entered, in the order they came,
  // so a case can tell one confirmation from two.
  const auto entered = [this] {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventEnterRangeMode) out.push_back(e.args.at(0));
    }
    return out;
  };
  const WindowPoint word = At(1, 10);
  const struct {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> told;
    int unit;
  } cases[] = {
      {"drag", [&] {
         Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
         Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 4));
         Send(platform::WM_LBUTTONUP, 0, At(1, 4));
       }, {"i4:1"}, kUnitCharacter},
      {"double click", [&] { DoubleClick(word); }, {"i4:6"}, kUnitWord},
      {"triple click", [&] {
         DoubleClick(word);
         platform::AdvanceClockForTests(100);
         Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, word);
         Send(platform::WM_LBUTTONUP, 0, word);
       }, {"i4:6", "i4:3"}, kUnitParagraph},
      {"shift click", [&] {
         Click(At(0, 2));
         Click(At(1, 3), platform::MK_SHIFT);
       }, {"i4:1"}, kUnitCharacter},
  };
  for (const auto& c : cases) {
    // Each case starts with no range, with enough time gone that its first press does not continue
    // the last case's clicks, and with an empty event list.
    Caret().CancelRanges(false, 0);
    platform::AdvanceClockForTests(1000);
    sink_.events.clear();
    c.act();
    EXPECT_EQ(entered(), c.told) << c.name;
    EXPECT_TRUE(Caret().HasRange()) << c.name;
    EXPECT_EQ(Caret().GetRangeUnit(), c.unit) << c.name;
  }
}

// A double click before the text's start edge, in the margin strip, selects
// the paragraph of the line beside it; far out in the margin it selects nothing.
TEST_F(SheetClickCountTest, ADoubleClickInTheMarginBeforeALineSelectsItsParagraph) {
  LineStart start;
  ASSERT_NO_FATAL_FAILURE(FindLineStart(start));
  // These names refer to the members of start and are no copies, so the hit test in the loop
  // writes its result into start's hint as well.
  auto& [hint, paper, page, area] = start;
  ASSERT_FALSE(area.vertical);
  const struct {
    std::int32_t before;
    bool selects;
  } cases[] = {{700, true}, {100, true}, {900, false}};
  for (const auto& c : cases) {
    Caret().CancelRanges(false, 0);
    ASSERT_EQ(Caret().SetLocation(3, 0, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = Sheet()->PageToClient(hint, page.left + area.left - c.before, paper.y);
    ASSERT_TRUE(Sheet()->HitTestPage(p.x, p.y, hint)) << "still on the paper";
    DoubleClick(p);
    platform::AdvanceClockForTests(1000);
    if (c.selects) {
      ASSERT_TRUE(Caret().HasOpenRange()) << c.before;
      EXPECT_EQ(Caret().GetRangeUnit(), kUnitParagraph) << c.before;
      EXPECT_EQ(RangeEnds().startLine, 1) << c.before;
      EXPECT_EQ(RangeEnds().startColumn, 0) << c.before;
    } else {
      EXPECT_FALSE(Caret().HasRange()) << c.before;
    }
  }
  // The select-mode word: without the paragraph unit the strip selects
  // nothing; a word of 0 allows every unit.
  const WindowPoint strip = Sheet()->PageToClient(hint, page.left + area.left - 100, paper.y);
  const struct {
    std::vector<std::int16_t> units;
    bool selects;
  } words[] = {{{1, 6}, false}, {{}, true}};
  for (const auto& w : words) {
    automation::MacroValue list;
    if (!w.units.empty()) list.MakeArray();
    for (std::int32_t i = 0; std::int16_t unit : w.units) {
      automation::MacroValue v;
      v.SetShort(unit);
      // The index is raised before it is used, so the elements are set from 1 upward: unit 1 at
      // index 1 and unit 6 at index 2.
      automation::MacroArray::SetByIndex(list, ++i, v);
    }
    ASSERT_EQ(platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"EnableUnitRange", list),
              platform::S_OK);
    Caret().CancelRanges(false, 0);
    ASSERT_EQ(Caret().SetLocation(3, 0, CEditCaret::kPlaceByMove), 1);
    DoubleClick(strip);
    platform::AdvanceClockForTests(1000);
    EXPECT_EQ(Caret().HasOpenRange(), w.selects) << w.units.size();
  }
}

// A page whose body starts at the paper's edge leaves no margin to click in:
// the strip reaches 30 units into the text, and past that a double click
// is the text's own.
TEST_F(SheetClickCountTest, WithoutALeftMarginTheStripReachesThirtyUnitsIntoTheText) {
  // The area's start edge dropped on the paper's edge, as the ruler drops it.
  RulerDocument* rulers = control_->GetTileManager()->ActivePane()->Packet().GetRulerDocument();
  ASSERT_NE(rulers, nullptr);
  RulerCaretFacts facts;
  ASSERT_TRUE(rulers->GetCaretFacts(facts));
  // Moves the start edge by the negative of its own distance from the paper's edge: an edge at
  // 3000 is moved by -3000 and ends at 0. The body offset is checked after the queue has been
  // pumped.
  ASSERT_TRUE(rulers->ApplyEdge(kMarkerStartEdge, false, -facts.content.left));
  Pump();
  ASSERT_EQ(control_->GetLayoutManager()->GetBodyOffset(0), 0);
  LineStart start;
  ASSERT_NO_FATAL_FAILURE(FindLineStart(start));
  auto& [hint, paper, page, area] = start;
  const struct {
    std::int32_t into;
    int unit;
  } cases[] = {{0, kUnitParagraph}, {20, kUnitParagraph}, {60, kUnitWord}};
  for (const auto& c : cases) {
    Caret().CancelRanges(false, 0);
    ASSERT_EQ(Caret().SetLocation(3, 0, CEditCaret::kPlaceByMove), 1);
    const WindowPoint p = Sheet()->PageToClient(hint, page.left + area.left + c.into, paper.y);
    DoubleClick(p);
    platform::AdvanceClockForTests(1000);
    ASSERT_TRUE(Caret().HasOpenRange()) << c.into;
    EXPECT_EQ(Caret().GetRangeUnit(), c.unit) << c.into;
    EXPECT_EQ(RangeEnds().startLine, 1) << c.into;
  }
}

// ---- The shown selection -------------------------------------------------------------------

TEST_F(SheetMouseTest, PressingAndLettingGoOnTheSelectionCancelsItAndPlacesTheCaret) {
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(0, 7));
  Send(platform::WM_LBUTTONUP, 0, At(0, 7));
  platform::AdvanceClockForTests(1000);
  ASSERT_TRUE(Caret().HasRange());
  // Column 4 lies inside the range from 1 to 7. Such a press may be the start of dragging the
  // selection away, so the range is kept until the release, and the host remembers the press
  // through PressedOnSelection.
  const WindowPoint inside = At(0, 4);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, inside);
  EXPECT_TRUE(MouseHostOf(*control_)->PressedOnSelection());
  EXPECT_TRUE(Caret().HasRange()) << "the press alone keeps the selection";
  Send(platform::WM_LBUTTONUP, 0, inside);
  EXPECT_FALSE(Caret().HasRange());
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 4);
  EXPECT_FALSE(MouseHostOf(*control_)->PressedOnSelection());
}

TEST_F(SheetMouseTest, CtrlClickKeepsTheSelectionInTheListAndReportsIt) {
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(0, 5));
  Send(platform::WM_LBUTTONUP, 0, At(0, 5));
  platform::AdvanceClockForTests(1000);
  sink_.events.clear();
  Click(At(1, 2), platform::MK_CONTROL);
  // The Ctrl press moves the open range into the range list and places the caret without opening
  // another: one range listed, none open.
  EXPECT_EQ(Caret().RangeListCount(), 1);
  EXPECT_FALSE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetColumn(), 2);
  bool closed = false;
  for (const auto& e : sink_.events) {
    // Looks for this one pair of arguments among all the range status events, as others may come
    // with the same click.
    if (e.dispid == kEventRangeStatusChanged && e.args == std::vector<std::string>{"i4:1", "i4:8"}) closed = true;
  }
  EXPECT_TRUE(closed);
}

TEST_F(SheetMouseTest, AnAltDragSelectsARectangleUnlessRangesAreListed) {
  // Mouse messages carry flags for Ctrl and Shift but none for Alt, so the key is set in the key
  // state that the control asks.
  platform::SetKeyStateForTests(platform::VK_MENU, true);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 4));
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitBlock);
  Send(platform::WM_LBUTTONUP, 0, At(1, 4));
  platform::AdvanceClockForTests(1000);
  // With a range kept in the list the drag selects nothing.
  platform::SetKeyStateForTests(platform::VK_MENU, false);
  Caret().CancelRanges(false, 0);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(0, 3));
  Send(platform::WM_LBUTTONUP, 0, At(0, 3));
  platform::AdvanceClockForTests(1000);
  Click(At(1, 6), platform::MK_CONTROL);
  ASSERT_EQ(Caret().RangeListCount(), 1);
  platform::SetKeyStateForTests(platform::VK_MENU, true);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(1, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 5));
  EXPECT_FALSE(Caret().HasOpenRange());
  Send(platform::WM_LBUTTONUP, 0, At(1, 5));
  // The key state is not part of the fixture's window, so it is put back here; otherwise Alt would
  // still be down for the next case.
  platform::ResetKeyStateForTests();
}

TEST_F(SheetMouseTest, KeysPostedDuringARangeDragAreRemoved) {
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  // Posted and not sent, so the key waits in the control's queue while the drag goes on. Send does
  // not pump the queue, so the key can leave it only through the handling of the move.
  platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_DELETE, 1);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(0, 5));
  platform::MSG left;
  EXPECT_FALSE(platform::PeekMessage(left, hwnd_, platform::WM_KEYFIRST, platform::WM_KEYLAST, platform::PM_REMOVE));
  Send(platform::WM_LBUTTONUP, 0, At(0, 5));
  // Gives a key that is still queued the chance to act. Had the move left the Delete key there, it
  // would remove the selected letters now.
  Pump();
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcdefgh\nijklmnop") << "the key deleted nothing";
}

// Dragging the selection away runs the system's drag loop, which finds
// nothing queued and gives up: the press ends, the selection stays as it was.
TEST_F(SheetMouseTest, MovingOffTheSelectionAfterAPressOnItStartsNoRange) {
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(0, 7));
  Send(platform::WM_LBUTTONUP, 0, At(0, 7));
  platform::AdvanceClockForTests(1000);
  const Ends before = RangeEnds();
  static_cast<void>(platform::TakeBeepCount());  // earlier beeps do not count
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 4));
  ASSERT_TRUE(MouseHostOf(*control_)->PressedOnSelection());
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 6));
  EXPECT_EQ(platform::TakeBeepCount(), 0u) << "a drag given up is no failure";
  EXPECT_FALSE(platform::GetCapture());
  Send(platform::WM_LBUTTONUP, 0, At(1, 6));
  // The drag closed the range into the list, where it stays.
  const CRangeUnit* kept = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ((Ends{kept->NormalizedStart().line, kept->NormalizedStart().column, kept->NormalizedEnd().line,
                  kept->NormalizedEnd().column}),
            before);
}

// ---- Edit modes --------------------------------------------------------------------------

// A click by edit mode: where the caret goes and the mode the control is in
// after it (field editing and a document operation go back to text editing,
// the split mode takes the click without moving the caret).
TEST_F(SheetMouseTest, AClickPlacesTheCaretOrNotByEditMode) {
  const struct {
    std::int32_t mode;
    std::int32_t line, column;
    std::int32_t modeAfter;
  } cases[] = {{1, 1, 3, 1}, {9, 1, 3, 9}, {11, 1, 3, 1}, {14, 1, 3, 1}, {15, 0, 0, 15}};
  for (const auto& c : cases) {
    ASSERT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    // The point is measured in text editing, before the mode is set, because At has to be able to
    // move the caret and put it back.
    const WindowPoint p = At(1, 3);
    ASSERT_EQ(control_->SetEditMode(c.mode), 1) << c.mode;
    Click(p);
    EXPECT_EQ(Caret().GetLine(), c.line) << "edit mode " << c.mode;
    EXPECT_EQ(Caret().GetColumn(), c.column) << "edit mode " << c.mode;
    EXPECT_EQ(control_->EditMode(), c.modeAfter) << "edit mode " << c.mode;
    EXPECT_FALSE(platform::GetCapture()) << "edit mode " << c.mode;
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
}

TEST_F(SheetMouseTest, InPointModeAPressOnTheTextReportsThePointWithCtrlAsTwo) {
  ASSERT_EQ(control_->SetEditMode(5), 1);
  struct Case {
    std::uint32_t keys;
    const char* status;
  };
  // The status is 1 for a plain press and 2 with Ctrl. The list is compared as a whole, so the
  // press has to report once and the release nothing more.
  for (const Case c : {Case{0, "i4:1"}, Case{platform::MK_CONTROL, "i4:2"}}) {
    sink_.events.clear();
    Click(At(1, 3), c.keys);
    EXPECT_EQ(Caret().GetColumn(), 3);
    std::vector<std::string> statuses;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventPointStatusChanged) statuses.push_back(e.args.at(0));
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{c.status}));
  }
}

// In text editing a press in another pane makes that pane active; in mode 13 the same press
// changes neither the active pane nor the caret. The messages go straight to the second pane's
// window, as Send would choose the active one.
TEST_F(SheetMouseTest, InRectangleModeAPressInAnInactivePaneDoesNothing) {
  CTileManager* tiles = control_->GetTileManager();
  CTileChild* first = tiles->ActivePane();
  CTileChild* second = tiles->CreatePane(first);
  ASSERT_NE(second, nullptr);
  tiles->ActivatePane(first);
  ASSERT_EQ(control_->SetEditMode(13), 1);
  const CEditLocation before = Caret().GetLocation();
  platform::SendMessage(second->GetSheet()->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::MAKELPARAM(40, 40));
  platform::SendMessage(second->GetSheet()->Window(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(40, 40));
  EXPECT_EQ(tiles->ActivePane(), first);
  EXPECT_EQ(Caret().GetLocation().column, before.column);
  EXPECT_EQ(Caret().GetLocation().line, before.line);
}

// Joins the two arguments of each range status event into one string, such as "i4:2 i4:1", and
// keeps the order of the events, so that a case can compare the whole course of a drag.
std::vector<std::string> RangeStatuses(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const auto& e : sink.events) {
    if (e.dispid == kEventRangeStatusChanged) out.push_back(e.args.at(0) + " " + e.args.at(1));
  }
  return out;
}

// The start of the drag is reported as "2 1", and the release with Ctrl held as "2 3". Ctrl is
// passed with the release alone, so the state of the key at that moment decides.
TEST_F(SheetMouseTest, InRangeModeADragReportsItsStartAndItsEndByCtrl) {
  ASSERT_EQ(control_->SetEditMode(4), 1);
  sink_.events.clear();
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 2));
  Send(platform::WM_LBUTTONUP, platform::MK_CONTROL, At(1, 2));
  EXPECT_EQ(RangeStatuses(sink_), (std::vector<std::string>{"i4:2 i4:1", "i4:2 i4:3"}));
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 2);
}

TEST_F(SheetMouseTest, InRangeModeALetGoOffTheTextAsksTheHostAndAnOkCancels) {
  ASSERT_EQ(control_->SetEditMode(4), 1);
  struct Case {
    std::int32_t answer;
    std::vector<std::string> statuses;
  };
  for (const Case& c : {Case{4, {"i4:2 i4:1", "i4:2 i4:0"}}, Case{5, {"i4:2 i4:1"}}}) {
    // The answer is copied into the handler, because the handler stays in sink_ after the loop and
    // its list of cases are gone. It sets the result while the event is being raised, so the
    // control finds it when the call returns.
    sink_.answer = [this, answer = c.answer](std::int32_t dispid, platform::MacroValueRecord*) {
      if (dispid == kEventInquireInstruction) control_->SetInquireInstructionResult(answer);
    };
    sink_.events.clear();
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
    // The release is near the sheet's corner, off the text. Answer 4 adds the cancel status "2 0"
    // to the start that was already told, while answer 5 adds nothing; the capture is given back
    // both times.
    Send(platform::WM_LBUTTONUP, 0, {1, 1});
    std::vector<std::string> asked;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction) asked.push_back(e.args.at(0));
    }
    // The host is asked once per drag. The sink writes the number in decimal, so the text compared
    // is "i4:16846753".
    EXPECT_EQ(asked, (std::vector<std::string>{"i4:" + std::to_string(0x01010FA1)})) << c.answer;
    EXPECT_EQ(RangeStatuses(sink_), c.statuses) << c.answer;
    EXPECT_FALSE(platform::GetCapture());
    platform::AdvanceClockForTests(1000);
  }
}

// ---- The right button ----------------------------------------------------------------------

class SheetRightButtonTest : public SheetMouseTest {
 protected:
  std::vector<std::string> Menus() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventShortcutMenuRequired) out.push_back(e.args.at(0));
    }
    return out;
  }
  // The events are cleared after the point has been worked out, as arguments are evaluated before
  // the call. What Menus finds afterwards comes from this click.
  void RightClick(WindowPoint p) {
    sink_.events.clear();
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, p);
    Send(platform::WM_RBUTTONUP, 0, p);
  }
};

TEST_F(SheetRightButtonTest, TheMenuKindFollowsTheEditModeAndTheSelection) {
  struct Case {
    std::int32_t mode;
    bool range;
    std::vector<std::string> menus;
  } cases[] = {
      {1, false, {"i4:1"}}, {9, false, {"i4:1"}}, {1, true, {"i4:2"}}, {10, false, {"i4:30"}},
      {16, false, {"i4:1"}}, {7, false, {}},      {3, false, {}},
  };
  for (const Case& c : cases) {
    Caret().CancelRanges(false, 0);
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    if (c.range) {
      ASSERT_EQ(Caret().StartRange(kUnitCharacter), 1);
      ASSERT_EQ(Caret().SetLocation(3, 0, CEditCaret::kPlaceByMove), 1);
      Caret().FollowOpenRange();
    }
    ASSERT_EQ(control_->SetEditMode(c.mode), 1) << c.mode;
    RightClick(At(1, 3));
    EXPECT_EQ(Menus(), c.menus) << "edit mode " << c.mode << (c.range ? " with a range" : "");
    ASSERT_EQ(control_->SetEditMode(1), 1);
  }
}

TEST_F(SheetRightButtonTest, ARightPressOnTheTextPlacesTheCaretFirst) {
  RightClick(At(1, 5));
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 5);
  EXPECT_EQ(Menus(), (std::vector<std::string>{"i4:1"}));
}

// In modes 5 and 13 the right press is reported as status 0 of the mode's own event, and in mode 4
// as the pair "2 0". In all three the press is used up by the mode, so the host is not asked for a
// menu.
TEST_F(SheetRightButtonTest, ModesThatTakeTheRightPressReportTheirCancelAndAskForNoMenu) {
  struct Case {
    std::int32_t mode;
    std::int32_t event;
    const char* value;
  } cases[] = {{5, kEventPointStatusChanged, "i4:0"}, {13, kEventRectStatusChanged, "i4:0"}};
  for (const Case& c : cases) {
    ASSERT_EQ(control_->SetEditMode(c.mode), 1);
    RightClick(At(1, 3));
    EXPECT_TRUE(Menus().empty()) << c.mode;
    std::vector<std::string> got;
    for (const auto& e : sink_.events) {
      if (e.dispid == c.event) got.push_back(e.args.at(0));
    }
    EXPECT_EQ(got, (std::vector<std::string>{c.value})) << c.mode;
  }
  ASSERT_EQ(control_->SetEditMode(4), 1);
  RightClick(At(1, 3));
  EXPECT_EQ(RangeStatuses(sink_), (std::vector<std::string>{"i4:2 i4:0"}));
  EXPECT_TRUE(Menus().empty());
}

// With the mode word set, the press at column 5 leaves the caret at column 8, whereas in ordinary
// text editing it would move there. The word is set back to 0 at the end.
TEST_F(SheetRightButtonTest, InMoveCursorModeTheRightPressAsksNothing) {
  Caret().SetMoveCursorModeWord(1);
  const CEditLocation before = Caret().GetLocation();
  RightClick(At(1, 5));
  EXPECT_TRUE(sink_.events.empty() || Menus().empty());
  EXPECT_TRUE(Menus().empty());
  EXPECT_EQ(Caret().GetLocation().column, before.column);
  Caret().SetMoveCursorModeWord(0);
}

// The left button is still down when the right one is pressed, so each right press changes the
// unit of the open range: from characters to a rectangle, and with the second press back again. No
// menu is asked for during the drag.
TEST_F(SheetRightButtonTest, ARightPressWhileTheLeftDragsTogglesTheRectangleUnit) {
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, At(0, 1));
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, At(1, 4));
  ASSERT_EQ(Caret().GetRangeUnit(), kUnitCharacter);
  RightClick(At(1, 4));
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitBlock);
  EXPECT_TRUE(Menus().empty());
  RightClick(At(1, 4));
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitCharacter);
  EXPECT_TRUE(Menus().empty());
  Send(platform::WM_LBUTTONUP, 0, At(1, 4));
}

// In ruled-line editing the menu is that of the operation the pen draws:
// lines (1-5), rows (10) or columns (11).
TEST_F(SheetRightButtonTest, InRuledLineEditingTheMenuFollowsThePensOperation) {
  const struct {
    int operation;
    const char* menu;
  } cases[] = {{1, "i4:26"}, {2, "i4:26"}, {5, "i4:26"}, {10, "i4:27"}, {11, "i4:28"}};
  for (const auto& c : cases) {
    ASSERT_EQ(control_->SetEditMode(1), 1);
    // The operation is set while the control is in text editing, so that entering mode 2 starts
    // the pen with it. The return to mode 1 at the top of the loop makes every case enter mode 2
    // anew.
    Caret().KeisenState().startOption = c.operation;
    ASSERT_EQ(control_->SetEditMode(2), 1);
    ASSERT_NE(Caret().GetKeisenController(), nullptr) << c.operation;
    RightClick(At(1, 3));
    EXPECT_EQ(Menus(), (std::vector<std::string>{c.menu})) << c.operation;
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
}

// In frame editing: several frames selected, or the kind of the one selected.
TEST_F(SheetRightButtonTest, InFrameEditingTheMenuFollowsTheSelectedFrames) {
  CFrameController& frames = *CFrameController::Of(control_->GetEditPublic()->GetFrameController());
  // Makes a box of 20 by 10 mm at the start of the text, closes its undo step, and ends the
  // selection of frames, so that a case begins with none selected. The index is checked by the
  // caller, since a fatal assertion cannot be used in a lambda that returns a value.
  const auto makeBox = [&] {
    FrameSpec spec;
    spec.kind = CFrameBase::kLayoutBox;
    spec.width = 2000;
    spec.height = 1000;
    EXPECT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    const std::int32_t index = frames.CreateFrameAt(spec);
    if (FrameControllerHost* host = frames.Host()) host->EndUndoStep();
    Pump();
    frames.EndFrameSelection();
    return index;
  };
  const std::int32_t a = makeBox();
  const std::int32_t b = makeBox();
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  const struct {
    std::vector<std::int32_t> selected;
    std::vector<std::string> menus;
  } cases[] = {{{a, b}, {"i4:43"}}, {{a}, {"i4:16"}}};
  for (const auto& c : cases) {
    ASSERT_EQ(control_->SetEditMode(1), 1);
    frames.EndFrameSelection();
    // The frames are selected before mode 6 is entered. Two selected frames ask for menu 43
    // whatever their kind, one layout box for menu 16.
    for (const std::int32_t f : c.selected) ASSERT_TRUE(frames.GetSelection().Select(f));
    ASSERT_EQ(control_->SetEditMode(6), 1);
    Pump();
    RightClick(At(1, 6));
    EXPECT_EQ(Menus(), c.menus) << c.selected.size();
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
}


// ---- Document buttons ----------------------------------------------------------------------

// The converter library the host installs beside the program, scripted: it
// answers what it got between marks (or a long text), in memory the caller frees.
std::vector<std::string> gConverted;
bool gLongAnswer = false;
// The first argument is the address of a zero-ended text. What came in is noted with the opening
// mark in front, which also tells which export was called. The answer is allocated with malloc,
// one byte longer for the closing zero, because the caller takes it over and frees it.
std::intptr_t Answer(const std::intptr_t* args, const char* open, const char* close) {
  const std::string got = reinterpret_cast<const char*>(args[0]);
  gConverted.push_back(open + got);
  const std::string answer = gLongAnswer ? std::string(300, 'x') : open + got + close;
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  std::copy(answer.begin(), answer.end(), out);
  out[answer.size()] = '\0';
  return reinterpret_cast<std::intptr_t>(out);
}
std::intptr_t ConvertFirstUnits(const std::intptr_t* args, std::size_t) { return Answer(args, "[", "]"); }
std::intptr_t ConvertWhole(const std::intptr_t* args, std::size_t) { return Answer(args, "{", "}"); }
// The exports are found by ordinal. A button of type 10 ends in the one with square brackets,
// ordinal 23, and a button of type 3 in the one with braces, ordinal 10; the brackets in the
// results keep the two apart.
constexpr platform::MakerExport kConverterExports[] = {{"#23", &ConvertFirstUnits}, {"#10", &ConvertWhole}};
constexpr platform::MakerLibraryImage kConverter{"MAVOSMFC.DLL", kConverterExports};

class DocumentButtonTest : public SheetMouseTest {
 protected:
  void TearDown() override {
    static_cast<void>(platform::UnregisterMakerLibrary(kConverter.fileName));  // a case may have taken it off
    gConverted.clear();
    gLongAnswer = false;
    SheetMouseTest::TearDown();
  }
  // A document button of a tag type at the start of the second line.
  void InsertButton(std::int32_t tagType, std::u16string_view text, std::int32_t length = -1) {
    // The frame is ten units before the text and four after it: the opening mark, the length, the
    // element code 34, the type in two halves of 16 bits, and at the end the length again with the
    // closing mark. "Tag" gives 10 + 3 + 4 = 17 units.
    std::u16string tag{28, 0, 0, 0, 34, 0, 0, 0, static_cast<char16_t>(tagType), static_cast<char16_t>(tagType >> 16)};
    tag += text;
    // Without a given length the real one is used: the tag has its first ten units and its text by
    // now, and the four closing units are added. A given length replaces it at both ends, which is
    // how a case makes a tag that does not fit.
    const auto l = static_cast<char16_t>(length >= 0 ? length : static_cast<std::int32_t>(tag.size()) + 4);
    tag[2] = l;
    tag += std::u16string{l, 0, 0, 31};
    CTextStore& main = testing::MainTextStore(*control_);
    const auto n = static_cast<std::int32_t>(tag.size());
    ASSERT_EQ(main.InsertUnitsDefault(9, n, tag.data()), n);
  }
  std::vector<std::string> Clicked() {
    // Pumps first, so that an event told by way of the message queue is counted too, then joins
    // the tag's text and its type into one string for each event.
    Pump();
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventDocumentButtonClicked) out.push_back(e.args.at(0) + " " + e.args.at(1));
    }
    return out;
  }
};

TEST_F(DocumentButtonTest, ClickingAButtonTellsTheHostItsTagWhenTheButtonComesUp) {
  InsertButton(1, u"Tag");
  const WindowPoint p = At(1, 0);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
  EXPECT_TRUE(Clicked().empty()) << "nothing before the release";
  Send(platform::WM_LBUTTONUP, 0, p);
  EXPECT_EQ(Clicked(), (std::vector<std::string>{"str:Tag i4:1"}));
  EXPECT_FALSE(platform::GetCapture());
}

TEST_F(DocumentButtonTest, TagTypesThreeAndTenGoThroughTheConverter) {
  ASSERT_TRUE(platform::RegisterMakerLibrary(kConverter));
  struct Case {
    std::int32_t type;
    std::u16string text;
    bool longAnswer;
    std::string sent;
    std::string told;
  } cases[] = {
      {3, u"Hello", false, "{Hello", "str:{Hello} i4:3"},
      {10, u"Hello", false, "[Hel", "str:[Hel] i4:10"},
      {10, u"Hi", false, "[Hi", "str:[Hi] i4:10"},
      {3, u"Hello", true, "{Hello", "str:" + std::string(255, 'x') + " i4:3"},
  };
  // Type 3 sends the whole text, type 10 at most three units, so "Hello" arrives as "Hel" while
  // "Hi" is complete. The answer of 300 letters reaches the host cut to 255.
  for (const Case& c : cases) {
    InsertButton(c.type, c.text);
    gConverted.clear();
    gLongAnswer = c.longAnswer;
    sink_.events.clear();
    Click(At(1, 0));
    EXPECT_EQ(gConverted, (std::vector<std::string>{c.sent})) << c.type;
    EXPECT_EQ(Clicked(), (std::vector<std::string>{c.told})) << c.type;
    CTextStore& main = testing::MainTextStore(*control_);
    // Removes the whole tag, its text and the 14 units of its frame, which is 19 units for
    // "Hello". The next button can then go in at the same offset.
    ASSERT_EQ(main.DeleteUnits(9, static_cast<std::int32_t>(c.text.size()) + 14), static_cast<std::int32_t>(c.text.size()) + 14);
  }
  EXPECT_EQ(platform::LoadedMakerLibraryCount(), 0u) << "loaded for each use only";
}

TEST_F(DocumentButtonTest, WithoutTheConverterAConvertedButtonTellsNothing) {
  InsertButton(3, u"Hello");
  Click(At(1, 0));
  EXPECT_TRUE(Clicked().empty());
}

// A length too short for the tag's own frame, or one past the text's end,
// is no button: nothing is read, allocated or told.
TEST_F(DocumentButtonTest, AButtonWhoseLengthDoesNotFitIsNoButton) {
  // The smallest frame, with no text, is 14 units, so 13 is one too few. 0xFFF0 is 65520 units,
  // far past the end of this short text. The tag really written is 17 units long each time, and
  // that is what is deleted.
  for (const std::int32_t length : {13, 0, 0xFFF0}) {
    InsertButton(1, u"Tag", length);
    sink_.events.clear();
    Click(At(1, 0));
    EXPECT_TRUE(Clicked().empty()) << length;
    CTextStore& main = testing::MainTextStore(*control_);
    ASSERT_EQ(main.DeleteUnits(9, 17), 17);
  }
}

// ---- Hyperlinks ----------------------------------------------------------------------------

TEST_F(SheetMouseTest, ClickingAHyperlinkTellsTheHostItsAddressWhenTheButtonComesUp) {
  // The link goes in after the last letter of the first line, so its first cell is at column 8,
  // where the press is aimed. The host hears the address and the place within it, not the shown
  // text.
  ASSERT_EQ(Caret().SetLocation(8, 0, CEditCaret::kPlaceByMove), 1);
  HyperlinkRecord link{u"go", u"http://a", u"top"};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertHyperlink, &link), 1);
  Pump();
  const auto clicked = [this] {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventHyperLinkClicked) out.push_back(e.args.at(0) + " " + e.args.at(1));
    }
    return out;
  };
  sink_.events.clear();
  const WindowPoint p = At(0, 8);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
  EXPECT_TRUE(clicked().empty()) << "nothing before the release";
  Send(platform::WM_LBUTTONUP, 0, p);
  EXPECT_EQ(clicked(), (std::vector<std::string>{"str:http://a str:top"}));
  EXPECT_FALSE(platform::GetCapture());
  // A click on the plain text before it tells nothing.
  platform::AdvanceClockForTests(1000);
  sink_.events.clear();
  Click(At(0, 3));
  EXPECT_TRUE(clicked().empty());
}

// An element under the pointer is found at the point's own place: a press on
// the far half of the link's last cell, whose caret place lies after the
// link, still tells the host, and a double click on it takes its whole paragraph,
// where a double click on plain text takes a word.
TEST_F(SheetMouseTest, APressOnALinksFarHalfActsOnTheLinkAndADoubleClickTakesItsParagraph) {
  ASSERT_EQ(Caret().SetLocation(8, 0, CEditCaret::kPlaceByMove), 1);
  HyperlinkRecord link{u"go", u"http://a", u"top"};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertHyperlink, &link), 1);
  Pump();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  const auto clicked = [this] {
    int n = 0;
    for (const auto& e : sink_.events) n += e.dispid == kEventHyperLinkClicked ? 1 : 0;
    return n;
  };
  // The right half of the link's last cell.
  std::int32_t last = -1;
  for (std::int32_t column = 8; column < 12; ++column) {
    std::u16string address, subAddress;
    if (Caret().SetLocation(column, 0, CEditCaret::kPlaceByMove) == 1 && Caret().GetLocation().column == column &&
        control_->GetEditPublic()->HyperlinkInCaretColumn(address, subAddress)) {
      last = column;
    }
  }
  ASSERT_GE(last, 8);
  const WindowPoint start = At(0, last);
  const WindowPoint next = At(0, last + 1);
  // Three quarters into the cell, and at least two pixels, so that the point lies to the right of
  // the one At gives even in a narrow cell.
  const WindowPoint farHalf{start.x + std::max((next.x - start.x) * 3 / 4, 2), start.y};
  ASSERT_EQ(Caret().SetLocation(0, 1, CEditCaret::kPlaceByMove), 1);
  sink_.events.clear();
  Click(farHalf);
  EXPECT_EQ(clicked(), 1);
  EXPECT_EQ(Caret().GetLocation().line, 0);

  sink_.events.clear();
  const WindowPoint onLink = At(0, 8);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, onLink);
  Send(platform::WM_LBUTTONUP, 0, onLink);
  Send(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, onLink);
  Send(platform::WM_LBUTTONUP, 0, onLink);
  platform::AdvanceClockForTests(1000);
  ASSERT_TRUE(Caret().HasOpenRange());
  EXPECT_EQ(Caret().GetRangeUnit(), kUnitParagraph);
  Press(platform::VK_DELETE);
  const std::u16string text = testing::MainTextOf(*control_);
  EXPECT_EQ(text.find(u"abcdefgh"), std::u16string::npos) << "the link's whole paragraph went";
  EXPECT_NE(text.find(u"ijklmnop"), std::u16string::npos) << "the next paragraph stays";
}

// ---- Markup tag marks -----------------------------------------------------------------------

class TagMarkTest : public SheetMouseTest {
 protected:
  // A markup tag mark of an element code with a one-unit payload at the start of the second line.
  void InsertMark(char16_t code, char16_t payload) {
    // Thirteen units with the length 13 at both ends. The tag holds zeros, so it is built from a
    // list and written with an explicit count; as a zero-ended text it would stop after its first
    // unit.
    const std::u16string tag{28, 0, 13, 0, code, 0, 0, 0, payload, 13, 0, 0, 31};
    CTextStore& main = testing::MainTextStore(*control_);
    ASSERT_EQ(main.InsertUnitsDefault(9, 13, tag.data()), 13);
  }
  std::vector<std::string> TagClicks() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventSGMLTagClicked) out.push_back(e.args.at(0) + " " + e.args.at(1) + " " + e.args.at(2));
    }
    return out;
  }
  // The clock is advanced at the end, so that a later press is not counted as the third click of
  // this one.
  void DoubleClick(WindowPoint p) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
    Send(platform::WM_LBUTTONUP, 0, p);
    Send(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, p);
    Send(platform::WM_LBUTTONUP, 0, p);
    platform::AdvanceClockForTests(1000);
  }
};

// Each mark kind is told only when the document's setting word enables it;
// otherwise the double click is an ordinary one.
TEST_F(TagMarkTest, ADoubleClickOnAnEnabledTagMarkTellsTheHostWhichMark) {
  struct Case {
    std::uint32_t setting;
    char16_t code;
    char16_t payload;
    std::vector<std::string> told;
  } cases[] = {
      {0x10, 63, 0, {"i4:1 i4:1 i4:5"}}, {0x10, 63, 1, {"i4:1 i4:2 i4:5"}}, {0x10, 63, 2, {"i4:1 i4:3 i4:5"}},
      {0x10, 63, 3, {}},                 {0x20, 64, 0, {"i4:2 i4:0 i4:5"}}, {0x40, 68, 7, {"i4:3 i4:5 i4:5"}},
      {0x00, 63, 1, {}},                 {0x60, 63, 1, {}},                 {0x50, 64, 0, {}},
  };
  // Bit 0x10 enables element 63, 0x20 element 64 and 0x40 element 68. The payloads 0, 1 and 2 of
  // element 63 are told as subtypes 1, 2 and 3, payload 3 is not told. The third value is the
  // operation, 5 for a double click, and element 68 gives it as the subtype too.
  for (const Case& c : cases) {
    DocumentOf(*control_)->SetSettingWord(c.setting);
    InsertMark(c.code, c.payload);
    Caret().CancelRanges(false, 0);
    sink_.events.clear();
    DoubleClick(At(1, 0));
    EXPECT_EQ(TagClicks(), c.told) << "setting " << c.setting << ", element " << int(c.code) << ", payload "
                                   << int(c.payload);
    if (c.told.empty()) {
      EXPECT_TRUE(Caret().HasRange()) << "an ordinary double click selects";
    }
    Caret().CancelRanges(false, 0);
    CTextStore& main = testing::MainTextStore(*control_);
    ASSERT_EQ(main.DeleteUnits(9, 13), 13);
  }
}

// The document made a markup document by the markup library, through the
// document's SGML property read by name: the library sets the tag-editing
// mode and writes its tag marks through the editing host, as it does when it
// loads a document.
class SgmlTagKeysTest : public TagMarkTest {
 protected:
  void SetUp() override {
    TagMarkTest::SetUp();
    // The library has to be registered before the document's property is read, since the control
    // finds it by its registered name when the property is asked for.
    ASSERT_EQ(tests::sgmltest::RegisterUnder(kSGMLLibraryProgId), platform::S_OK);
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SGML", library_), platform::S_OK);
    ASSERT_EQ(library_.Type(), platform::kMacroObject);
    automation::MacroValue mode;
    mode.SetShort(kTagEditing);
    ASSERT_EQ(platform::MacroPutProperty(*library_.payload.object, u"Mode", mode), platform::S_OK);
    // QueryInterface hands out a counted reference, which is released as soon as the host pointer
    // has been read. The host is kept as a plain pointer with no count of its own, so it may be
    // used only while the control is open.
    tests::sgmltest::ISGMLLibraryProbe* probe = nullptr;
    ASSERT_EQ(control_->GetSGMLControl()->Library()->QueryInterface(tests::sgmltest::ISGMLLibraryProbe::kIid,
                                                                    reinterpret_cast<void**>(&probe)),
              platform::S_OK);
    host_ = probe->FullHost();
    probe->Release();
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // Lets go of the library before the base closes the control, so that this reference does not
    // outlast the document it came from.
    library_.Clear();
    TagMarkTest::TearDown();
  }
  // The library's tag mark at the start of the second line, laid out as the
  // library has the host do after writing it.
  void LibraryInsertsMark(char16_t code, char16_t payload) {
    // The mark is 14 units, with its length at both ends, followed by two records of 15 and 13
    // units, 42 in all. The sum is kept in markLength_, because the delete has to take away
    // exactly what was inserted.
    std::u16string tag{28, 0, 14, 0, code, 0, 0x2415, 0x0450, payload, 0, 14, 0, 0, 31};
    tag += std::u16string{28, 1, 7, 0, 0, 5, 29} + u" a " + std::u16string{30, 5, 0, 1, 31};
    tag += std::u16string{28, 1, 7, 0, 1, 4, 29} + u"a" + std::u16string{30, 5, 0, 1, 31};
    markLength_ = static_cast<std::int32_t>(tag.size());
    ASSERT_EQ(host_->InsertElement(kMarkAt, markLength_, tag.data()), markLength_);
    host_->UpdateDisplay(1);
  }
  // Deletes as many units as the last insert wrote, from the same offset. What a case typed on the
  // mark's line has to be removed before, or it stays behind in the text.
  void LibraryDeletesMark() { ASSERT_EQ(host_->DeleteText(kMarkAt, markLength_, 1), 0); }
  std::int32_t markLength_ = 0;

  static constexpr std::int16_t kTagEditing = 50;
  static constexpr std::int32_t kMarkAt = 9;
  platform::TempSettingsHome home_;
  automation::MacroValue library_;
  ISGMLHost* host_ = nullptr;
};

// The Enter keys with the caret after a tag mark, pressed through the
// control's keyboard path: the open keys (Ctrl+Enter 2, Shift+Ctrl+Enter 3)
// and the next-line key (Shift+Enter 1) tell the host the mark with the key's
// operation, a mark of type 3 with the operation as its subtype; a plain Enter
// types a line end unless the mark is of type 3. A mark the setting word does
// not enable is told as no mark (type and subtype 0).
TEST_F(SgmlTagKeysTest, TheEnterKeysAfterATagMarkTellTheHostOrTypeALineEnd) {
  EXPECT_EQ(DocumentOf(*control_)->SGMLModeWord(), kTagEditing);
  struct Case {
    std::uint32_t setting;
    char16_t code;
    char16_t payload;
    std::uint8_t shift;
    std::vector<std::string> told;
    bool typed;
  } cases[] = {
      {0x10, 63, 1, kShiftStateCtrl, {"i4:1 i4:2 i4:2"}, false},
      {0x10, 63, 2, kShiftStateCtrl | kShiftStateShift, {"i4:1 i4:3 i4:3"}, false},
      {0x10, 63, 0, kShiftStateShift, {"i4:1 i4:1 i4:1"}, false},
      {0x10, 63, 0, 0, {}, true},
      {0x20, 64, 0, kShiftStateCtrl, {"i4:2 i4:0 i4:2"}, false},
      {0x20, 64, 0, kShiftStateShift, {"i4:2 i4:0 i4:1"}, false},
      {0x40, 68, 7, kShiftStateCtrl, {"i4:3 i4:2 i4:2"}, false},
      {0x40, 68, 7, kShiftStateCtrl | kShiftStateShift, {"i4:3 i4:3 i4:3"}, false},
      {0x40, 68, 7, kShiftStateShift, {"i4:3 i4:1 i4:1"}, false},
      {0x40, 68, 7, 0, {}, false},
      {0x00, 68, 7, 0, {}, true},
      {0x00, 63, 1, kShiftStateCtrl, {"i4:0 i4:0 i4:2"}, false},
      {0x20, 63, 1, kShiftStateShift, {"i4:0 i4:0 i4:1"}, false},
  };
  CTextStore& main = testing::MainTextStore(*control_);
  const std::u16string typed = testing::MainTextOf(*control_);
  for (const Case& c : cases) {
    const std::string what = "setting " + std::to_string(c.setting) + ", element " + std::to_string(int(c.code)) +
                             ", shift " + std::to_string(int(c.shift));
    DocumentOf(*control_)->SetSettingWord(c.setting);
    LibraryInsertsMark(c.code, c.payload);
    // The length is taken with the mark already in the text, so the difference after the key is
    // what the key typed: one unit for a line end, otherwise none.
    const std::int32_t length = main.Count();
    Click(At(1, 0));
    ASSERT_EQ(control_->GetEditPublic()->GetReturnKind(), 5) << what << ": the caret stands after the mark";
    sink_.events.clear();
    const std::u16string before = testing::MainTextOf(*control_);
    Press(platform::VK_RETURN, c.shift);
    EXPECT_EQ(TagClicks(), c.told) << what;
    EXPECT_EQ(main.Count() - length, c.typed ? 1 : 0) << what;
    if (main.Count() != length) {
      // The line end went in at the caret, on the mark's line.
      const std::u16string after = testing::MainTextOf(*control_);
      // The text before and after differs first where the line end went in, and that is its
      // offset. The text after is the longer one here, so the comparison does not run past its
      // end.
      const auto at = std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin();
      EXPECT_EQ(after[static_cast<std::size_t>(at)], u'\n') << what;
      ASSERT_EQ(host_->DeleteText(static_cast<std::int32_t>(at), main.Count() - length, 1), 0);
    }
    LibraryDeletesMark();
    // The text must be back to the two plain lines, or the next mark would be laid out against
    // other text than this one was.
    ASSERT_EQ(testing::MainTextOf(*control_), typed) << what;
  }
}

// The shortcut menu of an element is chosen by the element's type, never by
// the code of a plain character that happens to equal it ("A" is 65).
TEST_F(TagMarkTest, TheRightButtonOnAnElementAsksForTheElementsMenu) {
  const auto menus = [this] {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventShortcutMenuRequired) out.push_back(e.args.at(0));
    }
    return out;
  };
  const auto rightClick = [this](WindowPoint p) {
    sink_.events.clear();
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, p);
    Send(platform::WM_RBUTTONUP, 0, p);
  };
  const struct {
    char16_t code;
    const char* menu;
  } cases[] = {{34, "i4:40"}, {63, "i4:41"}, {64, "i4:41"}};
  // Element 34 asks for menu 40, elements 63 and 64 for menu 41. The mark is 13 units long
  // whatever its code, so the same number is deleted after each.
  for (const auto& c : cases) {
    InsertMark(c.code, 0);
    rightClick(At(1, 0));
    EXPECT_EQ(menus(), (std::vector<std::string>{c.menu})) << int(c.code);
    CTextStore& main = testing::MainTextStore(*control_);
    ASSERT_EQ(main.DeleteUnits(9, 13), 13);
  }
  ASSERT_EQ(Caret().SetLocation(0, 1, CEditCaret::kPlaceByMove), 1);
  // Typed at the start of the second line: "A" is 65, the tab 9 and "B" 66. A right click on each
  // of the three asks for the ordinary text menu, so their codes are not taken for element types.
  for (char16_t ch : std::u16string_view(u"A\tB")) Char(ch);
  for (const std::int32_t column : {0, 1, 2}) {
    rightClick(At(1, column));
    EXPECT_EQ(menus(), (std::vector<std::string>{"i4:1"})) << "a plain character in column " << column;
  }
  // The link is added to the first line, which has no marks, and the press is on its first cell at
  // column 8. It has a menu of its own, 42.
  ASSERT_EQ(Caret().SetLocation(8, 0, CEditCaret::kPlaceByMove), 1);
  HyperlinkRecord link{u"go", u"http://a", u""};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertHyperlink, &link), 1);
  Pump();
  rightClick(At(0, 8));
  EXPECT_EQ(menus(), (std::vector<std::string>{"i4:42"}));
}

}  // namespace
}  // namespace mavo::ovmavo
