// The draft view of the live control: its sheets zoom from the document's
// default size and by the wheel, its selection bar selects lines of the
// text, and a drag of the footnote bar is recorded for macros and undo.

#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/draft_columns.h"
#include "editor-control/views/draft_position_map.h"
#include "editor-control/views/draft_selection_bar.h"
#include "editor-control/views/draft_separators.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/tile_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

platform::LPARAM Lp(std::int32_t x, std::int32_t y) {
  // The mask keeps the low 16 bits, so a negative coordinate survives as two's complement: y = -1
  // becomes 0xFFFF in the high word and does not spill into x.
  return static_cast<platform::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                       static_cast<std::uint32_t>(x & 0xFFFF));
}

// Holds no tile pointers of its own: the helpers find the active pane and its child windows anew
// on each call, which keeps them valid across a screen switch.
class DraftViewTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    testing::TypeAtCaret(*control_, u"first line\nsecond line\nthird line\nfourth line");
    // The text goes in before the switch, so the draft has to map lines that were typed on the
    // earlier screen as well as those typed on itself.
    control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) {
      s.SetScreenType(kScreenDraft);
      s.draft.flags &= ~kShowVRuler;
      // The footnote part and the line numbers are switched on because many tests look up their
      // windows by id. The height of 80 and the zoom of 100 are the starting values that the drag,
      // undo and wheel tests count from.
      s.draft.draftFlags |= kDraftFootnotePart | kDraftLineNumber;
      s.draft.footnoteHeight = 80;
      s.draft.zoom = 100;
    });
    Pump();
  }
  CTileChild& Pane() { return *control_->GetTileManager()->ActivePane(); }
  template <class T>
  T* Tile(std::int32_t id) {
    // Gives null both when the pane has no child with this id and when the child is of another
    // class. Tests use the first case to see that the draft sheet is gone on the page image.
    return dynamic_cast<T*>(CTilePane::FromWindow(platform::GetDlgItem(Pane().Window(), id)));
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  platform::WindowRect RectInPane(std::int32_t id) {
    platform::WindowRect r;
    EXPECT_TRUE(platform::GetWindowRect(platform::GetDlgItem(Pane().Window(), id), r));
    // The window rectangle comes in screen pixels. Converting both corners to the pane's client
    // area lets sheets and bars be compared and subtracted from one another.
    platform::WindowPoint a{r.left, r.top}, b{r.right, r.bottom};
    EXPECT_TRUE(platform::ScreenToClient(Pane().Window(), a));
    EXPECT_TRUE(platform::ScreenToClient(Pane().Window(), b));
    return {a.x, a.y, b.x, b.y};
  }
  // Dereferences the lookup, so it may be called only while the draft shows. After a switch to the
  // page image there is no such sheet.
  CADMain& Main() { return *Tile<CADMain>(kTileDraftSheet); }
  // The top of a draft line on the main sheet, in the sheet's client pixels.
  std::int32_t LineTopPixel(std::int32_t line) {
    std::int32_t top = 0;
    // The map gives the line's top in the sheet's own units, and the conversion below applies zoom
    // and scrolling. The result therefore changes as the sheet scrolls: a line that has been
    // scrolled to the top gives 0.
    EXPECT_TRUE(Main().PositionMap()->Forward(line, top, 0)) << line;
    return Main().ToDevicePoint({0, top}).y;
  }
  // The line a user sees at the top of the main sheet.
  std::int32_t TopLine() {
    std::int32_t line = -1;
    EXPECT_TRUE(Main().LineAtClientY(0, line));
    return line;
  }
  // Types lines "line 0" .. "line n-1", one paragraph each.
  void TypeLines(int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) {
      const std::string one = (i ? "\nline " : "line ") + std::to_string(i);
      // The string holds only ASCII, so appending it char by char widens each one to the same
      // UTF-16 unit.
      text.append(one.begin(), one.end());
    }
    testing::TypeAtCaret(*control_, text);
    Pump();
    // Back at the start of the text, with the sheet at its top.
    EXPECT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    // Scrolling comes after the caret is placed, so that whatever the typing or the caret move did
    // to the view, tests begin at scroll position 0.
    Main().ScrollTo(0, 0, &Main(), 0);
    Pump();
  }
  void SwitchScreen(std::int32_t screen) {
    control_->GetTileManager()->ChangeEveryPane([screen](ViewSettings& s) { s.SetScreenType(screen); });
    Pump();
  }
  platform::LRESULT Scroll(std::int32_t code, platform::HWND bar = {}) {
    // The code travels in the word parameter and the scroll bar's window id in the other one. With
    // the default bar the message names no scroll bar, which is how the sheet's own codes are
    // sent.
    return platform::SendMessage(Main().Window(), platform::WM_VSCROLL, static_cast<platform::WPARAM>(code),
                                 static_cast<platform::LPARAM>(bar.id()));
  }
  // Just inside the cell at a column of a line of the main sheet: where the
  // caret shows when it stands there (client pixels). The caret goes back.
  platform::WindowPoint CellPoint(std::int32_t line, std::int32_t column) {
    // Works by really moving the caret and reading where it is drawn, then putting it back. Points
    // are therefore collected before a press starts a selection. Line and column are those of the
    // part the caret is in, and both moves can affect what is in view.
    const CEditLocation keep = Caret().GetLocation();
    EXPECT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
    Pump();
    const platform::WindowPoint p = Pane().Packet().GetCaret()->ClientPosition();
    EXPECT_EQ(Caret().SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
    Pump();
    // The caret's position is the left edge of the cell. One pixel right and two down lie inside
    // it, so a press there does not fall on the border to a neighbour.
    return {p.x + 1, p.y + 2};
  }
  void SendToMain(std::uint32_t message, std::uint32_t keys, platform::WindowPoint p) {
    platform::SendMessage(Main().Window(), message, keys, platform::PointToLParam(p));
  }
  // Press and release are sent straight to the sheet and handled before the call goes on. The
  // clock is then moved far enough that two calls in a row stay two single clicks.
  void ClickMain(platform::WindowPoint p) {
    SendToMain(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
    SendToMain(platform::WM_LBUTTONUP, 0, p);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
    Pump();
  }
  std::vector<std::uint32_t> UndoTail(std::size_t words) {
    const auto bytes = control_->GetUndoManager()->UndoStreamData().Bytes();
    std::vector<std::uint32_t> out;
    // Counts back from the end of the stream, so the stream must hold at least words * 4 bytes.
    // For 6 words, reading starts 24 bytes before the end.
    for (std::size_t i = bytes.size() - words * 4; i < bytes.size(); i += 4) {
      // The words are stored low byte first: 50 00 00 00 gives 80. The top byte is made unsigned
      // before its shift, because a value of 0x80 or more would otherwise move into the sign bit
      // of an int.
      out.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (std::uint32_t(bytes[i + 3]) << 24));
    }
    return out;
  }
};

TEST_F(DraftViewTest, SheetsZoomFromTheDocumentsDefaultSize) {
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(Tile<CADFootnote>(kTileFootnoteSheet), nullptr);
  EXPECT_GT(main->BaseFontSize(), 0);
  EXPECT_EQ(main->LineUnit(), main->BaseFontSize() + 50);
  std::int32_t scale[2];
  main->GetZoomScale(scale);
  // The zoom of 100 set in the fixture corresponds to 1000 here, so the scale is computed from
  // tenths of a percent. The wheel test pairs 120 with 1200 in the same way.
  EXPECT_EQ(scale[0], main->ZoomToScale(1000));
  // The draft lines of the text are mapped one after another.
  std::int32_t line = -1;
  const std::int32_t extent = main->PositionMap()->GetTotalExtent();
  EXPECT_GT(extent, 0);
  ASSERT_TRUE(main->LineAtClientY(main->ToDevicePoint({0, extent / 8}).y, line));
  EXPECT_EQ(line, 0);
}

TEST_F(DraftViewTest, CtrlWheelOnTheControlZoomsTheDraftBySteps) {
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(main, nullptr);
  // The high word carries the wheel's turn, 120 being one notch forward, and the low word the Ctrl
  // key. The message goes to the control's window and not to the sheet, so the control has to pass
  // the zoom on to the pane.
  platform::SendMessage(hwnd_, platform::WM_MOUSEWHEEL, static_cast<platform::WPARAM>((120u << 16) | platform::MK_CONTROL), 0);
  Pump();
  EXPECT_EQ(Pane().Settings().draft.zoom, 120);
  std::int32_t scale[2];
  main->GetZoomScale(scale);
  EXPECT_EQ(scale[0], main->ZoomToScale(1200));
}

TEST_F(DraftViewTest, SelectionBarPressPutsTheCaretOnTheLineBeside) {
  auto* bar = Tile<CADSpaceWnd>(kTileSpaceColumn);
  auto* main = Tile<CADMain>(kTileDraftSheet);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  // The middle of the third line, in the bar's client coordinates.
  std::int32_t top = 0;
  ASSERT_TRUE(main->PositionMap()->Forward(2, top, 0));
  DraftLineFacts facts;
  ASSERT_TRUE(main->PositionMap()->Layout()->GetLine(2, facts));
  // Half the line's extent is added in sheet units before the conversion, so the point stays in
  // the middle of the line at any zoom. It then goes through the screen, because the bar's client
  // area need not start where the sheet's does.
  platform::WindowPoint p = main->ToDevicePoint({0, top + facts.extent / 2});
  ASSERT_TRUE(platform::ClientToScreen(main->Window(), p));
  ASSERT_TRUE(platform::ScreenToClient(bar->Window(), p));
  sink_.events.clear();
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(5, p.y));
  EXPECT_EQ(Caret().GetLine(), 2);
  // What a press does besides moving the caret depends on the key assignment. With assignment 1
  // the control opens the range itself; with others the last event sent must be the one for
  // entering range mode.
  if (control_->KeyAssign() == 1) {
    EXPECT_TRUE(Caret().HasOpenRange());
  } else {
    ASSERT_FALSE(sink_.events.empty());
    EXPECT_EQ(sink_.events.back().dispid, kEventEnterRangeMode);
    EXPECT_EQ(sink_.events.back().args, (std::vector<std::string>{"i4:2"}));
  }
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(5, p.y));
  EXPECT_FALSE(bar->IsCaptured());
}

TEST_F(DraftViewTest, FootnoteBarDragIsRecordedForMacrosAndUndo) {
  // Closes the undo step that the typed text belongs to, so that the drag is recorded apart from
  // it.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  auto* bar = Tile<CAFnSeparater>(kTileFootnoteSeparator);
  ASSERT_NE(bar, nullptr);
  const platform::WindowRect m = RectInPane(kTileDraftSheet);
  const platform::WindowRect f = RectInPane(kTileFootnoteSheet);
  const platform::WindowRect r = RectInPane(kTileFootnoteSeparator);
  const std::int32_t oldHeight = Pane().Settings().draft.footnoteHeight;
  control_->SetMacroRecording(true);
  sink_.events.clear();
  // The target is 60 pixels above the bottom of the footnote sheet, in pane pixels. Subtracting
  // the bar's top turns it into the bar's client pixels, and the resulting height is bottom - y =
  // 60. No move message is needed, as the release alone sets the height.
  const std::int32_t y = f.bottom - 60;
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(10, 1));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(10, y - r.top));
  control_->SetMacroRecording(false);
  EXPECT_EQ(Pane().Settings().draft.footnoteHeight, 60);
  ASSERT_FALSE(sink_.events.empty());
  EXPECT_EQ(sink_.events.back().dispid, kEventMacroRecord);
  // The function and its argument list.
  ASSERT_EQ(sink_.events.back().args.size(), 2u);
  // The sink writes arguments as text with their type in front, so this is a 32-bit integer
  // holding the function's number. The second argument, its list, is only counted.
  EXPECT_EQ(sink_.events.back().args[0], "i4:907");
  EXPECT_GT(m.Height() + f.Height(), 0);
  // The record is read from its end, where its kind stands as the last word. Of the six words the
  // first three are checked: the pane's window id, 2 and the height before the drag, which is 80
  // here.
  const std::vector<std::uint32_t> tail = UndoTail(6);
  EXPECT_EQ(tail.back(), undo::kViewItemState);
  EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 3),
            (std::vector<std::uint32_t>{Pane().Window().id(), 2, static_cast<std::uint32_t>(oldHeight)}));
}

TEST_F(DraftViewTest, EveryTypedLineIsFoundWhereItIsShown) {
  // The four lines typed before the switch, then more typed in the draft itself.
  for (int pass = 0; pass < 2; ++pass) {
    const std::int32_t lines = pass == 0 ? 4 : 7;
    for (std::int32_t i = 0; i < lines; ++i) {
      std::int32_t line = -1;
      // Two pixels below the top lie inside the row, so rounding at the border between two lines
      // cannot give the line above.
      EXPECT_TRUE(Main().LineAtClientY(LineTopPixel(i) + 2, line)) << i;
      EXPECT_EQ(line, i);
    }
    testing::TypeAtCaret(*control_, u"\nfifth\nsixth\nseventh");
    Pump();
  }
  // Back from the page image, the draft maps them all again.
  SwitchScreen(kScreenImage);
  SwitchScreen(kScreenDraft);
  std::int32_t line = -1;
  EXPECT_TRUE(Main().LineAtClientY(LineTopPixel(6) + 2, line));
  EXPECT_EQ(line, 6);
}

TEST_F(DraftViewTest, TheFootnoteSelectionBarServesTheFootnoteText) {
  TypeLines(60);
  auto* bar = Tile<CADSpaceWnd>(kTileFootnoteSpaceColumn);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->SheetId(), kTileFootnoteSheet);
  EXPECT_EQ(Tile<CADSpaceWnd>(kTileSpaceColumn)->SheetId(), kTileDraftSheet);
  // A press beside the footnote sheet never picks a main-text line hidden
  // below the main sheet.
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  const platform::WindowRect f = RectInPane(kTileFootnoteSheet);
  // The sheet must be tall enough for the press at y = 5 to lie beside it. The sixty typed lines
  // make the main text run on below its sheet, so a bar that served the wrong sheet would move the
  // caret or scroll.
  ASSERT_GT(f.Height(), 10);
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(3, 5));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(3, 5));
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(TopLine(), 0);
}

TEST_F(DraftViewTest, TheMainSheetsOwnScrollCodesStepOneLine) {
  TypeLines(40);
  ASSERT_EQ(Main().GetScrollPosition().y, 0);
  struct Step {
    std::int32_t code;
    std::int32_t top;
  } steps[] = {{257, 1}, {257, 2}, {256, 1}, {256, 0}, {256, 0}};
  for (const Step& step : steps) {
    static_cast<void>(Scroll(step.code));
    EXPECT_EQ(TopLine(), step.top) << step.code;
    // A step moves by a whole line and not by a fixed number of pixels, so the new first line
    // begins exactly at the window's top edge.
    EXPECT_EQ(LineTopPixel(step.top), 0) << "line " << step.top << " stands at the window's top";
  }
}

TEST_F(DraftViewTest, DraggingTheThumbShowsTheLineItBringsToTheTop) {
  TypeLines(60);
  auto* right = Tile<CTileRightRuler>(kTileSideBar);
  ASSERT_NE(right, nullptr);
  // The side bar may have a scroll bar window of its own or serve as the bar itself, and the
  // messages must name the one that is in use.
  const platform::HWND bar = right->ScrollBar() ? right->ScrollBar() : right->Window();
  // The sheet is still at scroll position 0, so a client pixel equals a scroll position. This
  // value can therefore be given to the thumb and later be expected as the position scrolled to.
  const std::int32_t thumb = LineTopPixel(24) + 2;
  right->SetThumbPosition(thumb);
  platform::WindowPoint over{2, 20};
  ASSERT_TRUE(platform::ClientToScreen(right->Window(), over));
  platform::SetCursorPos(over);
  static_cast<void>(Scroll(platform::SB_THUMBTRACK, bar));
  EXPECT_EQ(Main().GetScrollPosition().y, 0) << "dragging does not scroll";
  EXPECT_TRUE(right->PageTip().IsShown());
  EXPECT_EQ(right->PageTip().Text(), u"25") << "line 24 counts from 1";
  // Dropping the thumb is what scrolls the sheet. The page tip goes only with the end-of-scroll
  // code that follows, so the three codes have to come in this order.
  static_cast<void>(Scroll(platform::SB_THUMBPOSITION, bar));
  EXPECT_EQ(Main().GetScrollPosition().y, thumb);
  EXPECT_EQ(TopLine(), 24);
  static_cast<void>(Scroll(platform::SB_ENDSCROLL, bar));
  EXPECT_FALSE(right->PageTip().IsMade());
}

TEST_F(DraftViewTest, TheDraftComesBackAtTheLineItShowedBeforeASwitch) {
  TypeLines(60);
  // A third of the way into line 30.
  const std::int32_t top = LineTopPixel(30);
  const std::int32_t next = LineTopPixel(31);
  // The line tops are client pixels, so the current scroll position is added to get an absolute
  // one. A third of the line's height on top makes sure that the place inside the line is kept
  // too, and not just its number.
  Main().ScrollTo(0, Main().GetScrollPosition().y + top + (next - top) / 3, &Main(), 0);
  ASSERT_EQ(TopLine(), 30);
  const std::int32_t before = Main().GetScrollPosition().y;
  SwitchScreen(kScreenImage);
  ASSERT_EQ(Tile<CADMain>(kTileDraftSheet), nullptr);
  SwitchScreen(kScreenDraft);
  ASSERT_NE(Tile<CADMain>(kTileDraftSheet), nullptr);
  EXPECT_EQ(TopLine(), 30);
  // One pixel of difference is allowed for rounding when the position is worked out again on the
  // new sheet.
  EXPECT_NEAR(Main().GetScrollPosition().y, before, 1);
  // The line-number column stands with it.
  auto* numbers = Tile<CADSheetBase>(kTileLineNumber);
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->GetScrollPosition().y, Main().GetScrollPosition().y);
}

TEST_F(DraftViewTest, TheMiddleButtonScrollsByThePointersDistanceFromWhereItWentDown) {
  TypeLines(60);
  const platform::HWND sheet = Main().Window();
  platform::SendMessage(sheet, platform::WM_MBUTTONDOWN, platform::MK_MBUTTON, Lp(50, 60));
  platform::SendMessage(sheet, platform::WM_MOUSEMOVE, platform::MK_MBUTTON, Lp(50, 63));
  EXPECT_EQ(Main().GetScrollPosition().y, 0) << "within 4 pixels the text stands";
  EXPECT_EQ(platform::GetCursorShape(), 295);
  // The button went down at y = 60, and a tick scrolls by the pointer's distance from there: 90
  // gives 30, 40 gives -20. The distances -3 and 1 are too small and give 0. The cursor shape
  // follows the direction: 294 down, 293 up, 295 at rest.
  struct Step {
    std::int32_t y;
    std::int32_t scrolled;
    std::int32_t cursor;
  } steps[] = {{90, 30, 294}, {90, 30, 294}, {40, -20, 293}, {57, 0, 295}, {61, 0, 295}};
  for (const Step& step : steps) {
    platform::WindowPoint at{50, step.y};
    ASSERT_TRUE(platform::ClientToScreen(sheet, at));
    // A timer message carries no position, so the real cursor is moved and the handler takes the
    // distance from it. The entry for 90 comes twice to show that a tick scrolls again although
    // the pointer has not moved.
    platform::SetCursorPos(at);
    const std::int32_t before = Main().GetScrollPosition().y;
    platform::SendMessage(sheet, platform::WM_TIMER, CTileSheet::kAutoScrollTimer, 0);
    EXPECT_EQ(Main().GetScrollPosition().y - before, step.scrolled) << step.y;
    EXPECT_EQ(platform::GetCursorShape(), step.cursor) << step.y;
  }
  platform::SendMessage(sheet, platform::WM_MBUTTONUP, 0, Lp(50, 61));
  EXPECT_FALSE(Main().IsMiddleButtonDown());
  // The line numbers pass their steps on to the text, and follow it.
  auto* numbers = Tile<CADSheetBase>(kTileLineNumber);
  ASSERT_NE(numbers, nullptr);
  const std::int32_t before = Main().GetScrollPosition().y;
  platform::SendMessage(numbers->Window(), platform::WM_MBUTTONDOWN, platform::MK_MBUTTON, Lp(5, 30));
  platform::SendMessage(numbers->Window(), platform::WM_MOUSEMOVE, platform::MK_MBUTTON, Lp(5, 55));
  platform::SendMessage(numbers->Window(), platform::WM_MBUTTONUP, 0, Lp(5, 55));
  // The pointer went from 30 to 55, so the text moves by 25. No timer tick was sent here: the
  // messages to the column are enough to scroll the main sheet.
  EXPECT_EQ(Main().GetScrollPosition().y - before, 25);
  EXPECT_EQ(numbers->GetScrollPosition().y, Main().GetScrollPosition().y);
}

TEST_F(DraftViewTest, TheHorizontalRangeFollowsTheCaretsColumn) {
  // Reads the four values of the horizontal range but hands back just its maximum, which is what
  // changes with the width of the text at the caret.
  auto hmax = [this] {
    std::int32_t min = 0, max = 0, page = 0, pos = 0;
    Main().GetHScrollRange(min, max, page, pos);
    return max;
  };
  const std::int32_t whole = hmax();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  ColumnsCommandRecord r;
  r.type = 3;  // two columns from the caret's line
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertColumns, &r), 1);
  Pump();
  // The caret is put back on the first line because the range is that of the column it stands in,
  // and the command may have moved it.
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  const std::int32_t column = hmax();
  // The gap between columns makes each a little narrower than half, so the bounds are loose: if
  // the whole text were 900 wide, a column must lie between 300 and 600.
  EXPECT_LT(column, whole * 2 / 3) << "a column is about half the page's text";
  EXPECT_GT(column, whole / 3);
}

TEST_F(DraftViewTest, AFootnoteBarDragIsUndoneAndRedone) {
  // Without this the single undo below could take back typed text together with the drag, or
  // instead of it.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  auto* bar = Tile<CAFnSeparater>(kTileFootnoteSeparator);
  ASSERT_NE(bar, nullptr);
  const platform::WindowRect f = RectInPane(kTileFootnoteSeparator);
  const platform::WindowRect sheet = RectInPane(kTileFootnoteSheet);
  const std::int32_t y = sheet.bottom - 60;
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(10, 1));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(10, y - f.top));
  ASSERT_EQ(Pane().Settings().draft.footnoteHeight, 60);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  Pump();
  EXPECT_EQ(Pane().Settings().draft.footnoteHeight, 80);
  EXPECT_NE(Pane().Settings().draft.draftFlags & kDraftFootnotePart, 0u);
  // The sheet's rectangle was taken before the drag, so this checks that the window itself got its
  // old size back and not just the setting.
  EXPECT_EQ(RectInPane(kTileFootnoteSheet).Height(), sheet.Height());
  ASSERT_EQ(control_->GetUndoManager()->Redo(), 1);
  Pump();
  EXPECT_EQ(Pane().Settings().draft.footnoteHeight, 60);
  EXPECT_EQ(RectInPane(kTileFootnoteSheet).Height(), 60);
}

TEST_F(DraftViewTest, ATypedLineRepaintsItsRowOfTheSideColumns) {
  auto* numbers = Tile<CADLineNo>(kTileLineNumber);
  ASSERT_NE(numbers, nullptr);
  platform::WindowRect pending;
  ASSERT_FALSE(platform::GetUpdateRect(numbers->Window(), pending)) << "all painted";
  // Nothing is pumped before the update area is read, since pumping paints the column and would
  // leave that area empty. The check above makes sure that what is pending now comes from this
  // typing.
  testing::TypeAtCaret(*control_, u"\nfifth");
  // The new line's label waits for the column's paint, across the whole column.
  ASSERT_TRUE(platform::GetUpdateRect(numbers->Window(), pending));
  const std::int32_t top = LineTopPixel(4);
  EXPECT_LE(pending.top, top);
  EXPECT_GT(pending.bottom, top + 2);
  EXPECT_EQ(pending.left, 0);
  EXPECT_GE(pending.right, RectInPane(kTileLineNumber).Width());
  // The rows far above the change keep their pixels.
  EXPECT_GT(pending.top, LineTopPixel(0));
  Pump();
  EXPECT_FALSE(platform::GetUpdateRect(numbers->Window(), pending));
  // A whole-sheet invalidation reaches the columns too.
  Main().InvalidateSheetRect(nullptr, 0, 0);
  ASSERT_TRUE(platform::GetUpdateRect(numbers->Window(), pending));
  EXPECT_EQ(pending.top, 0);
}

TEST_F(DraftViewTest, TheFootnoteSheetShowsNoLinesUntilTheDocumentHasANote) {
  auto* notes = Tile<CADFootnote>(kTileFootnoteSheet);
  auto* numbers = Tile<CADLineNo>(kTileFootnoteLineNumber);
  ASSERT_NE(notes, nullptr);
  ASSERT_NE(numbers, nullptr);
  // Nothing to number: no line on the sheet, no label in its column.
  std::int32_t top = 0;
  EXPECT_FALSE(notes->PositionMap()->Forward(0, top, 0));
  EXPECT_EQ(notes->PositionMap()->GetTotalExtent(), 0);
  // Invalidating and updating at once makes the column paint before its pixels are counted, so the
  // count does not see an older picture.
  platform::InvalidateRect(numbers->Window(), nullptr, true);
  platform::UpdateWindow(numbers->Window());
  platform::WindowRect column;
  ASSERT_TRUE(platform::GetClientRect(numbers->Window(), column));
  const auto inked = [&] {
    int n = 0;
    // The first 40 pixel rows are enough, because the label of the first line would stand there.
    // Any readable pixel that is not white counts as ink.
    for (std::int32_t y = 0; y < std::min(column.bottom, 40); ++y) {
      for (std::int32_t x = 0; x < column.right; ++x) {
        platform::COLORREF c = 0;
        if (platform::GetWindowPixel(numbers->Window(), {x, y}, c) && c != 0xFFFFFF) ++n;
      }
    }
    return n;
  };
  EXPECT_EQ(inked(), 0);
  // A note's text gets its lines and their numbers.
  FootnoteRecord note{nullptr, -1};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertFootnote, &note), 1);
  Pump();
  notes->PositionMap()->Reset();
  EXPECT_TRUE(notes->PositionMap()->Forward(0, top, 0));
  platform::InvalidateRect(numbers->Window(), nullptr, true);
  platform::UpdateWindow(numbers->Window());
  EXPECT_GT(inked(), 0);
}

TEST_F(DraftViewTest, TheCaretStandsOnItsLineOfTheDraft) {
  TypeLines(30);
  CViewCaret* view = Pane().Packet().GetCaret();
  ASSERT_NE(view, nullptr);
  for (std::int32_t line : {0, 3, 8, 14}) {
    ASSERT_EQ(Caret().SetLocation(0, line, CEditCaret::kPlaceByMove), 1);
    Pump();
    // The tops are read after the caret has been placed and the messages handled, because a move
    // of the caret can scroll the sheet and shift both values.
    const std::int32_t top = LineTopPixel(line);
    const std::int32_t next = LineTopPixel(line + 1);
    EXPECT_GE(view->ClientPosition().y, top) << line;
    EXPECT_LT(view->ClientPosition().y, next) << line;
  }
  // Back on the page image the caret takes the pages' lines again.
  EXPECT_NE(control_->GetEditPublic()->IsDraftScreen(), 0);
  SwitchScreen(kScreenImage);
  EXPECT_EQ(control_->GetEditPublic()->IsDraftScreen(), 0);
  SwitchScreen(kScreenDraft);
  EXPECT_NE(control_->GetEditPublic()->IsDraftScreen(), 0);
}

// A press on the draft text puts the caret on the line and at the column
// under the pointer, as on the page image.
TEST_F(DraftViewTest, AClickOnTheDraftTextPutsTheCaretWhereItWasPressed) {
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  struct Case {
    std::int32_t line, column;
  };
  for (const Case c : {Case{2, 4}, Case{0, 7}, Case{3, 0}, Case{1, 10}}) {
    const platform::WindowPoint p = CellPoint(c.line, c.column);
    ClickMain(p);
    EXPECT_EQ(Caret().GetLine(), c.line) << c.line << "," << c.column;
    EXPECT_EQ(Caret().GetColumn(), c.column) << c.line << "," << c.column;
    EXPECT_FALSE(Caret().HasRange());
    // The caret shows where the press was.
    EXPECT_EQ(Pane().Packet().GetCaret()->ClientPosition().x, p.x - 1);
  }
  // Right of a line's end the caret stays on that line, before its line feed,
  // as on the page image; below the text it takes the last line the draft shows.
  const platform::WindowPoint end = CellPoint(0, 10);  // "first line" has ten letters
  ClickMain({end.x + 200, end.y});
  EXPECT_EQ(Caret().GetLine(), 0);
  EXPECT_EQ(Caret().GetColumn(), 10);
  // Finds the last line the draft has by asking for the next one until the map refuses. The four
  // typed lines make it at least 3.
  std::int32_t shown = 0, top = 0;
  while (Main().PositionMap()->Forward(shown + 1, top, 0)) ++shown;
  ASSERT_GE(shown, 3);
  const platform::WindowPoint last = CellPoint(shown, 0);
  ClickMain({last.x, last.y + 150});
  EXPECT_EQ(Caret().GetLine(), shown);
  EXPECT_EQ(Caret().GetColumn(), 0);
}

// What is typed after a click right of a line's end joins that line's
// letters: no blank goes in before it, and the line feed stays after it.
TEST_F(DraftViewTest, TypingAfterAClickRightOfALinesEndGoesAtTheEndOfTheLine) {
  struct Case {
    std::int32_t line, letters, dx;
    std::u16string_view typed;
  };
  // The second number is the length of the line, which is also the column expected: 11 for "second
  // line" and "fourth line", 10 for "third line". The offsets test a press far to the right and
  // one just 4 pixels past the last letter.
  for (const Case c : {Case{1, 11, 200, u"first line\nsecond lineX\nthird line\nfourth line"},
                       Case{3, 11, 200, u"first line\nsecond line\nthird line\nfourth lineX"},
                       Case{2, 10, 4, u"first line\nsecond line\nthird lineX\nfourth line"}}) {
    ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
    const platform::WindowPoint end = CellPoint(c.line, c.letters);
    ClickMain({end.x + c.dx, end.y});
    EXPECT_EQ(Caret().GetLine(), c.line) << c.line;
    EXPECT_EQ(Caret().GetColumn(), c.letters) << c.line;
    Char(u'X');
    EXPECT_EQ(testing::MainTextOf(*control_), c.typed) << c.line;
    // Takes the typed letter away again, so that every case starts from the same four lines and
    // its expected text holds.
    Press(platform::VK_BACK);
    Pump();
    ASSERT_EQ(testing::MainTextOf(*control_), u"first line\nsecond line\nthird line\nfourth line");
  }
}

TEST_F(DraftViewTest, AClickOnAScrolledDraftFindsTheLineShownThere) {
  TypeLines(30);
  Main().ScrollToLine(10, 0);
  Pump();
  ASSERT_EQ(TopLine(), 10);
  ASSERT_EQ(Caret().SetLocation(0, 11, CEditCaret::kPlaceByMove), 1);
  const platform::WindowPoint p = CellPoint(13, 5);
  ASSERT_EQ(TopLine(), 10) << "the line clicked is in view";
  ClickMain(p);
  EXPECT_EQ(Caret().GetLine(), 13);
  EXPECT_EQ(Caret().GetColumn(), 5);
  EXPECT_EQ(TopLine(), 10) << "a click on a shown line does not scroll";
}

TEST_F(DraftViewTest, ADragOnTheDraftTextSelectsFromThePressToThePointer) {
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  // Both points are taken before the button goes down, since finding them moves the caret.
  const platform::WindowPoint from = CellPoint(0, 2);
  const platform::WindowPoint to = CellPoint(2, 5);
  SendToMain(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  SendToMain(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  const CRangeUnit* range = Caret().GetOpenRange();
  ASSERT_NE(range, nullptr);
  // The normalized ends are in text order whichever way the drag went. Here they are the pressed
  // cell and the cell under the pointer.
  EXPECT_EQ(range->NormalizedStart().line, 0);
  EXPECT_EQ(range->NormalizedStart().column, 2);
  EXPECT_EQ(range->NormalizedEnd().line, 2);
  EXPECT_EQ(range->NormalizedEnd().column, 5);
  SendToMain(platform::WM_LBUTTONUP, 0, to);
  EXPECT_TRUE(Caret().HasRange());
  EXPECT_EQ(Caret().GetLine(), 2);
  EXPECT_EQ(Caret().GetColumn(), 5);
  // What the drag selected is what Delete removes.
  Press(platform::VK_DELETE);
  // The range runs from column 2 of "first line" to column 5 of "third line". What stays is "fi"
  // and " line", joined on one line because both line feeds between them were selected.
  EXPECT_EQ(testing::MainTextOf(*control_), u"fi line\nfourth line");
}

// The selection made on the draft is shown there: the letters between its
// ends are inverted on the main sheet, the others keep their pixels.
TEST_F(DraftViewTest, ASelectionOnTheDraftIsInvertedOverItsLettersAndGoesWithIt) {
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  // The middle of a cell, in the main sheet's client pixels.
  const auto middle = [&](std::int32_t line, std::int32_t column) {
    const platform::WindowPoint a = CellPoint(line, column);
    const platform::WindowPoint b = CellPoint(line, column + 1);
    return platform::WindowPoint{(a.x + b.x) / 2, a.y + 2};
  };
  const platform::WindowPoint from = CellPoint(0, 2);
  const platform::WindowPoint to = CellPoint(2, 5);
  const platform::WindowPoint away = CellPoint(3, 0);
  struct Cell {
    std::int32_t line, column;
    bool selected;
  };
  const Cell cells[] = {{0, 1, false}, {0, 3, true}, {0, 8, true}, {1, 0, true}, {1, 9, true},
                        {2, 1, true},  {2, 4, true}, {2, 7, false}, {3, 2, false}};
  std::vector<platform::WindowPoint> points;
  for (const Cell& c : cells) points.push_back(middle(c.line, c.column));
  const auto pixel = [&](platform::WindowPoint p) {
    std::uint32_t c = 0;
    return platform::GetWindowPixel(Main().Window(), p, c) ? c : platform::kUnpaintedPixel;
  };
  // Paints whatever is pending, so that the pixels kept for comparison are those of the finished
  // sheet without a selection.
  platform::UpdateWindow(Main().Window());
  std::vector<std::uint32_t> before;
  for (const platform::WindowPoint p : points) before.push_back(pixel(p));

  SendToMain(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  SendToMain(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  SendToMain(platform::WM_LBUTTONUP, 0, to);
  Pump();
  platform::UpdateWindow(Main().Window());
  ASSERT_TRUE(Caret().HasRange());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Inverting flips the 24 colour bits: white 0xFFFFFF becomes 0x000000 and black becomes white.
    // A second inversion would restore the pixel, so a selection drawn twice would fail here.
    const std::uint32_t want = cells[i].selected ? before[i] ^ 0xFFFFFFu : before[i];
    EXPECT_EQ(pixel(points[i]), want) << cells[i].line << "," << cells[i].column;
  }
  // A repaint of the sheet keeps the selection shown.
  platform::InvalidateRect(Main().Window(), nullptr, true);
  platform::UpdateWindow(Main().Window());
  EXPECT_EQ(pixel(points[1]), before[1] ^ 0xFFFFFFu);
  EXPECT_EQ(pixel(points[0]), before[0]);

  // A plain click drops it: every pixel comes back.
  platform::AdvanceClockForTests(1000);
  ClickMain(away);
  platform::UpdateWindow(Main().Window());
  EXPECT_FALSE(Caret().HasRange());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(pixel(points[i]), before[i]) << cells[i].line << "," << cells[i].column;
  }
}

// A drag from the selection bar past its bottom scrolls the draft step by
// step, and the selection grows to the lines each step brings in.
TEST_F(DraftViewTest, ASelectionBarDragPastTheBottomScrollsAndTheSelectionFollows) {
  TypeLines(30);
  auto* bar = Tile<CADSpaceWnd>(kTileSpaceColumn);
  ASSERT_NE(bar, nullptr);
  std::int32_t top = 0;
  ASSERT_TRUE(Main().PositionMap()->Forward(1, top, 0));
  platform::WindowPoint p = Main().ToDevicePoint({0, top + 10});
  ASSERT_TRUE(platform::ClientToScreen(Main().Window(), p));
  ASSERT_TRUE(platform::ScreenToClient(bar->Window(), p));
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, Lp(5, p.y));
  ASSERT_TRUE(Caret().HasOpenRange());
  ASSERT_EQ(Caret().GetLine(), 1);
  platform::WindowRect c;
  ASSERT_TRUE(platform::GetClientRect(bar->Window(), c));
  // Four pixels below the bar's bottom edge start the downward scrolling. The bar takes the mouse
  // messages, but the timer belongs to the main sheet, so the ticks are sent there.
  platform::SendMessage(bar->Window(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON, Lp(5, c.bottom + 4));
  ASSERT_EQ(Main().DragScrollTimer(), kBarScrollDown);
  std::int32_t line = Caret().GetLine();
  std::int32_t shownTop = TopLine();
  for (int step = 0; step < 3; ++step) {
    // The tick is sent by hand, so the number of steps does not depend on real time. The values
    // kept from the step before must both grow.
    platform::SendMessage(Main().Window(), platform::WM_TIMER, kBarScrollDown, 0);
    Pump();
    EXPECT_GT(TopLine(), shownTop) << step;
    EXPECT_GT(Caret().GetLine(), line) << step;
    shownTop = TopLine();
    line = Caret().GetLine();
    // The caret stands on a line the draft shows.
    platform::WindowRect sheet;
    ASSERT_TRUE(platform::GetClientRect(Main().Window(), sheet));
    std::int32_t bottom = -1;
    // The last pixel row inside the client area gives the lowest line shown, partly visible or
    // not, and the caret may not be beyond it.
    ASSERT_TRUE(Main().LineAtClientY(sheet.bottom - 1, bottom));
    EXPECT_LE(line, bottom) << step;
  }
  const CRangeUnit* range = Caret().GetOpenRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->NormalizedStart().line, 1);
  EXPECT_EQ(range->NormalizedStart().column, 0);
  EXPECT_EQ(range->NormalizedEnd().line, line);
  // Above the strip the draft goes back up and the selection shrinks with it.
  platform::SendMessage(bar->Window(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON, Lp(5, c.top + 2));
  // The same drag now runs the timer for the other direction. One tick is enough to see both the
  // view and the caret go back, with the caret no higher than the first line shown.
  ASSERT_EQ(Main().DragScrollTimer(), kBarScrollUp);
  platform::SendMessage(Main().Window(), platform::WM_TIMER, kBarScrollUp, 0);
  Pump();
  EXPECT_LT(TopLine(), shownTop);
  EXPECT_LT(Caret().GetLine(), line);
  EXPECT_GE(Caret().GetLine(), TopLine());
  platform::SendMessage(bar->Window(), platform::WM_LBUTTONUP, 0, Lp(5, c.bottom + 4));
  EXPECT_FALSE(bar->IsCaptured());
  // The release ends the scrolling as well as the capture: 0 means that no drag timer is left on
  // the sheet.
  EXPECT_EQ(Main().DragScrollTimer(), 0u);
}

// A press on the footnote sheet puts the caret into the note under it, shown
// on that sheet; a press on the main sheet takes it back to the main text.
TEST_F(DraftViewTest, AClickOnTheFootnoteSheetPutsTheCaretIntoTheNoteThere) {
  FootnoteRecord note{nullptr, -1};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertFootnote, &note), 1);
  ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kFootnoteText), 1);
  // After the note's mark.
  ASSERT_EQ(Caret().JumpToPosition(Caret().GetLineEndPosition(Caret().GetLine()), CEditCaret::kPlaceByMove), 1);
  testing::TypeAtCaret(*control_, u"note");
  Pump();
  auto* notes = Tile<CADFootnote>(kTileFootnoteSheet);
  ASSERT_NE(notes, nullptr);
  notes->PositionMap()->Reset();
  const std::int32_t line = Caret().GetLine();
  const std::int32_t end = Caret().GetColumn();
  ASSERT_GE(end, 4);
  CViewCaret& view = *Pane().Packet().GetCaret();
  // Where the caret shows two letters back: on the footnote sheet.
  ASSERT_EQ(Caret().SetLocation(end - 2, line, CEditCaret::kPlaceByMove), 1);
  Pump();
  ASSERT_EQ(view.OwnerSheet(), notes);
  const platform::WindowPoint at = view.ClientPosition();
  ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kMainText), 1);
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  Pump();
  EXPECT_EQ(view.OwnerSheet(), &Main());
  // Taken after the caret is back in the main text, because the helper reads line and column in
  // the part where the caret stands.
  const platform::WindowPoint inMain = CellPoint(1, 3);

  platform::SendMessage(notes->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::PointToLParam({at.x + 1, at.y + 2}));
  platform::SendMessage(notes->Window(), platform::WM_LBUTTONUP, 0, platform::PointToLParam({at.x + 1, at.y + 2}));
  platform::AdvanceClockForTests(1000);
  Pump();
  EXPECT_EQ(Caret().GetLocation().PartNumber(), CTextStoreTable::kFootnoteText);
  EXPECT_EQ(Caret().GetLine(), line);
  EXPECT_EQ(Caret().GetColumn(), end - 2);
  EXPECT_EQ(view.OwnerSheet(), notes);
  EXPECT_EQ(view.ClientPosition().x, at.x);
  EXPECT_EQ(view.ClientPosition().y, at.y);
  testing::TypeAtCaret(*control_, u"X");
  CTextStore* store = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->FindStore(CTextStoreTable::kFootnoteText, store));
  // The footnote part has a store of its own, so its text is read from there. The typed letters
  // are searched for and not compared as a whole, since the store also holds the note's mark.
  std::u16string units(static_cast<std::size_t>(store->Count()), u'\0');
  ASSERT_EQ(store->ReadUnits(0, store->Count(), units.data()), store->Count());
  EXPECT_NE(units.find(u"noXte"), std::u16string::npos);

  ClickMain(inMain);
  EXPECT_EQ(Caret().GetLocation().PartNumber(), CTextStoreTable::kMainText);
  EXPECT_EQ(Caret().GetLine(), 1);
  EXPECT_EQ(Caret().GetColumn(), 3);
  EXPECT_EQ(view.OwnerSheet(), &Main());
}

// With the caret in the notes, the footnote sheet opens with the caret's
// line at its top.
TEST_F(DraftViewTest, TheFootnoteSheetOpensAtTheCaretsNoteLine) {
  FootnoteRecord note{nullptr, -1};
  ASSERT_EQ(control_->GetEditPublic()->ExecuteCommand(edit_command::kInsertFootnote, &note), 1);
  SwitchScreen(kScreenImage);
  ASSERT_EQ(Caret().MoveToPart(CTextStoreTable::kFootnoteText), 1);
  ASSERT_EQ(Caret().JumpToPosition(Caret().GetLineEndPosition(Caret().GetLine()), CEditCaret::kPlaceByMove), 1);
  testing::TypeAtCaret(*control_, u"n0\nn1\nn2\nn3\nn4\nn5\nn6\nn7\nn8\nn9\nn10\nn11\nn12");
  Pump();
  // The caret is on the last of thirteen lines, so six lines up is the one holding "n6". It has
  // several lines before it, so a sheet that simply opened at its start would not show it at the
  // top.
  const std::int32_t line = Caret().GetLine() - 6;
  ASSERT_GT(line, 3);
  ASSERT_EQ(Caret().SetLocation(0, line, CEditCaret::kPlaceByMove), 1);
  SwitchScreen(kScreenDraft);
  auto* notes = Tile<CADFootnote>(kTileFootnoteSheet);
  ASSERT_NE(notes, nullptr);
  std::int32_t shown = -1;
  ASSERT_TRUE(notes->LineAtClientY(0, shown));
  EXPECT_EQ(shown, line);
  EXPECT_EQ(Caret().GetLocation().PartNumber(), CTextStoreTable::kFootnoteText);
}

// On the draft as on the page image, a double click selects the word under
// the pointer and a third press in time its paragraph.
TEST_F(DraftViewTest, ADoubleClickOnTheDraftSelectsAWordAndAThirdPressItsParagraph) {
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceByMove), 1);
  const platform::WindowPoint word = CellPoint(1, 2);
  const platform::WindowPoint paragraph = CellPoint(2, 3);
  // Sends the four messages that Windows gives for a double click: the second press arrives as a
  // double-click message and not as another button-down.
  const auto doubleClick = [&](platform::WindowPoint p) {
    SendToMain(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, p);
    SendToMain(platform::WM_LBUTTONUP, 0, p);
    SendToMain(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, p);
    SendToMain(platform::WM_LBUTTONUP, 0, p);
  };
  doubleClick(word);
  ASSERT_TRUE(Caret().HasOpenRange());
  Press(platform::VK_DELETE);
  std::u16string text = testing::MainTextOf(*control_);
  EXPECT_EQ(text.find(u"second"), std::u16string::npos);
  EXPECT_NE(text.find(u"first line"), std::u16string::npos);
  EXPECT_NE(text.find(u"third line"), std::u16string::npos);
  platform::AdvanceClockForTests(1000);

  doubleClick(paragraph);
  // 100 milliseconds later and one pixel to the side is still near enough to count as the third
  // press. The 1000 advanced before this double click keep it from being joined to the first one.
  platform::AdvanceClockForTests(100);
  SendToMain(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, {paragraph.x + 1, paragraph.y});
  SendToMain(platform::WM_LBUTTONUP, 0, {paragraph.x + 1, paragraph.y});
  ASSERT_TRUE(Caret().HasOpenRange());
  Press(platform::VK_DELETE);
  text = testing::MainTextOf(*control_);
  EXPECT_EQ(text.find(u"third"), std::u16string::npos);
  EXPECT_NE(text.find(u"first line"), std::u16string::npos);
  EXPECT_NE(text.find(u"fourth line"), std::u16string::npos);
}

}  // namespace
}  // namespace mavo::ovmavo
