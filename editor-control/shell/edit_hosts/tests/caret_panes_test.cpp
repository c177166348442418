// The caret between the panes of a split control: the pane keys carry it
// into another pane, each pane keeps where the caret last stood in it, and
// the caret view finds page decorations, the second text and overlay papers
// in the document's real layout.

#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/edit_hosts/caret_pane_jumps.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/layout_hosts/control_layout_hosts.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::ovmavo {
namespace {

// Drives a real control window with posted keys, commands, property puts and direct calls, then
// checks which pane is active and where the caret, the layout areas or the invalid rectangles
// ended up. SetUp types three lines of three letters, and the places used in the tests rest on
// that text. The split tests call SplitAcross before they ask for a pane, and read the caret back
// as a Where. Recorded events and commands pile up in lists of the fixture, so a test empties the
// list just before the action whose entries it counts.
class CaretPanesTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    FocusControl();
    // Each character is pumped before the next is posted, so the control handles them one by one.
    // The line break goes in as a Return key press, the letters as character messages.
    for (char16_t c : std::u16string(u"abc\ndef\nghi")) {
      if (c == u'\n') {
        platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
      } else {
        platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      }
      Pump();
    }
    ASSERT_EQ(testing::MainTextOf(*control_), u"abc\ndef\nghi");
  }
  CEditCaret& Caret() { return *control_->GetEditPublic()->GetCaret(); }
  CTileManager& Tiles() { return *control_->GetTileManager(); }
  // Two panes, one above the other across the control (the split tracker's geometry is the views').
  void SplitAcross() {
    // A fatal assertion in here returns from this helper and not from the test;
    // ASSERT_NO_FATAL_FAILURE around the call is what stops the test as well.
    Tiles().SetPaneCountForTests(2);
    ASSERT_EQ(Tiles().PaneCount(), 2);
    ASSERT_TRUE(platform::MoveWindow(Tiles().PaneAt(0)->Window(), 0, 0, 400, 150));
    ASSERT_TRUE(platform::MoveWindow(Tiles().PaneAt(1)->Window(), 0, 150, 400, 150));
    Pump();
  }
  CTileChild* Upper() { return PaneAt(true); }
  CTileChild* Lower() { return PaneAt(false); }
  // Tells the panes apart by their windows' screen tops, not by their index. With tops 0 and 150
  // for a and b, the comparison is true, so upper == true gives a and upper == false gives b. The
  // result is null if a pane or its rectangle can't be had, so callers check it before use.
  CTileChild* PaneAt(bool upper) {
    CTileChild* a = Tiles().PaneAt(0);
    CTileChild* b = Tiles().PaneAt(1);
    platform::WindowRect ra, rb;
    if (!a || !b || !platform::GetWindowRect(a->Window(), ra) || !platform::GetWindowRect(b->Window(), rb)) {
      return nullptr;
    }
    return (ra.top < rb.top) == upper ? a : b;
  }
  // Takes the column first, whereas Where holds the line first: Place(1, 2) is read back as
  // Where{2, 1}.
  void Place(std::int32_t column, std::int32_t line) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
  }
  struct Where {
    std::int32_t line, column;
    friend bool operator==(const Where&, const Where&) = default;
  };
  Where CaretAt() { return {Caret().GetLine(), Caret().GetColumn()}; }
};

TEST_F(CaretPanesTest, NextAndPreviousPaneCarryTheCaretAndEachPaneKeepsItsPlace) {
  ASSERT_NO_FATAL_FAILURE(SplitAcross());
  CTileChild* first = Tiles().ActivePane();
  ASSERT_NE(first, nullptr);
  CTileChild* second = Tiles().GetAdjacentPane(first, 2);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);

  Place(1, 2);
  // In text editing F6 is the host's: the next-pane command runs from the other key tables.
  control_->SetMacroRecording(true);
  // Emptied after the caret is placed and recording is on, so that the single event expected below
  // can come from the pane command alone.
  sink_.events.clear();
  ASSERT_TRUE(RunCommand(*control_, 32972));
  EXPECT_EQ(Tiles().ActivePane(), second);
  EXPECT_EQ(CaretAt(), (Where{2, 1})) << "a pane entered for the first time shows the caret where it was";
  // One move has made one record. The two further moves below bring the count to 2 and not 3,
  // because going back to a pane adds no record for it.
  EXPECT_EQ(Caret().PaneRecordCount(), 1u);
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventMacroRecord) << "the pane move is recorded";
  control_->SetMacroRecording(false);

  // A place different from (2, 1) is needed here: if the panes shared one caret place, the return
  // to the first pane would show (0, 0) and the check below would fail.
  Place(0, 0);
  ASSERT_TRUE(RunCommand(*control_, 32997));  // the previous pane
  EXPECT_EQ(Tiles().ActivePane(), first);
  EXPECT_EQ(CaretAt(), (Where{2, 1})) << "back where it stood in this pane";
  ASSERT_TRUE(RunCommand(*control_, 32972));
  EXPECT_EQ(Tiles().ActivePane(), second);
  EXPECT_EQ(CaretAt(), (Where{0, 0}));
  EXPECT_EQ(Caret().PaneRecordCount(), 2u) << "one record per pane window";

  // With one pane there is nowhere to go.
  Tiles().SetPaneCountForTests(1);
  // Read again after the count has dropped, since the pane that was active before need not be the
  // one that stays.
  CTileChild* only = Tiles().ActivePane();
  EXPECT_EQ(MoveCaretToPane(*control_, 1), 0);
  EXPECT_EQ(Tiles().ActivePane(), only);
}

TEST_F(CaretPanesTest, PaneJumpsGoToTheNearestPaneOnThatSideOfTheCaret) {
  ASSERT_NO_FATAL_FAILURE(SplitAcross());
  CTileChild* upper = Upper();
  CTileChild* lower = Lower();
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  Tiles().ActivatePane(upper);
  Place(2, 1);
  platform::WindowPoint at;
  ASSERT_TRUE(GetCaretScreenPoint(*control_, at));
  platform::WindowRect upperRect;
  ASSERT_TRUE(platform::GetWindowRect(upper->Window(), upperRect));
  EXPECT_TRUE(upperRect.Contains(at)) << "the caret's screen point lies in its pane";

  // The second key assignment puts the pane jumps on Ctrl and the arrows.
  automation::MacroValue assign;
  assign.SetLong(2);
  ASSERT_EQ(platform::MacroPutProperty(*control_->GetDispatch(), u"KeyAssign", assign), platform::S_OK);
  // The cases form a chain: each starts in the pane where the one before it ended, so they can't
  // be reordered freely. The path goes from upper to lower, stays there for three keys, and
  // returns to upper.
  const struct {
    std::uint16_t key;
    CTileChild* from;
    CTileChild* to;
  } cases[] = {
      {platform::VK_DOWN, upper, lower},
      {platform::VK_DOWN, lower, lower},  // nothing below the lower pane
      {platform::VK_LEFT, lower, lower},  // nor beside it
      {platform::VK_RIGHT, lower, lower},
      {platform::VK_UP, lower, upper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(Tiles().ActivePane(), c.from);
    commands_.clear();
    Press(c.key, kShiftStateCtrl);
    // A key with no pane on its side still sends its one command; the missing neighbour shows only
    // in the active pane staying the same.
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_GE(commands_[0], 33055);
    EXPECT_LE(commands_[0], 33058);
    EXPECT_EQ(Tiles().ActivePane(), c.to);
  }
  EXPECT_EQ(CaretAt(), (Where{1, 2}));

  // While a ruled-line operation runs the keys leave the panes alone.
  ASSERT_EQ(control_->SetEditMode(2), 1);
  ASSERT_EQ(Caret().StartRuledLineOperation(0), 1);
  ASSERT_TRUE(Caret().IsKeisenEditActive());
  // The same key moved the caret down from this pane in the first case, so staying here is due to
  // the running operation.
  Press(platform::VK_DOWN, kShiftStateCtrl);
  EXPECT_EQ(Tiles().ActivePane(), upper);
  Caret().EndRuledLineStep();
  ASSERT_FALSE(Caret().IsKeisenEditActive());
  // Edit mode 2 has not been changed back, which shows that the running operation held the key
  // back and not the mode.
  Press(platform::VK_DOWN, kShiftStateCtrl);
  EXPECT_EQ(Tiles().ActivePane(), lower) << "once it is dropped they go on";
}

TEST_F(CaretPanesTest, ThePaneOfTheJumpBackRecordTakesTheCaretBack) {
  ASSERT_NO_FATAL_FAILURE(SplitAcross());
  CTileChild* first = Tiles().ActivePane();
  Place(0, 0);
  CEditCaret::JumpOptions options;
  ASSERT_EQ(Caret().Jump(0, 2, 1, options), 1);  // the jump-back record holds (0, 0) in this pane
  // Leaving the pane after the jump makes the record's pane differ from the active one. Otherwise
  // the move back would pass by restoring line and column alone.
  ASSERT_EQ(MoveCaretToPane(*control_, 1), 1);
  ASSERT_NE(Tiles().ActivePane(), first);
  ASSERT_EQ(Caret().ExecuteMove(17, 0), 1);
  EXPECT_EQ(Tiles().ActivePane(), first);
  EXPECT_EQ(CaretAt(), (Where{0, 0}));
}

TEST_F(CaretPanesTest, DecorationsAndTheSecondTextAreFoundByKindOnTheirPage) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  // A header in slot 1 on every page; slots 5-8 stay off.
  PageDecorationEntry& header = styles.DocumentPageStyle().Decorations[1];
  header.OnFlag = 1;
  header.PlacementCode = 0;
  CALayoutManager& layout = *control_->GetLayoutManager();
  // The style entry was changed in place through a reference; the layout is reset afterwards so
  // that the lookups below run on pages laid out with the header.
  ASSERT_EQ(layout.ResetLayout(0), 1);
  CControlCaretView& view = *CaretViewOf(*control_);
  AreaRef area;
  ASSERT_TRUE(view.FindTextArea(10, 0, area));
  EXPECT_EQ(area.kind, AreaRef::kPageDecoration);
  EXPECT_EQ(area.owner, 1) << "the header's slot";
  // The lookup takes a kind and answers with a slot; this maps the slot back, so kind 10 gives
  // slot 1 and slot 1 gives kind 10 again.
  EXPECT_EQ(CEditCaret::DecorationKindOfSubKind(area.owner), 10);
  EXPECT_FALSE(view.FindTextArea(11, 0, area)) << "no decoration in slots 5-6";
  EXPECT_TRUE(view.FindTextArea(1, 0, area));
  EXPECT_EQ(area.kind, AreaRef::kBodyColumn);
  EXPECT_FALSE(view.FindTextArea(10, 7, area)) << "no such page";

  // A fresh document has no second text until its notes are made.
  EXPECT_FALSE(view.HasSecondText());
  EXPECT_FALSE(view.FindTextArea(20, 0, area));
}

TEST_F(CaretPanesTest, ShowingADecorationSetsItsFlagInEveryPaneAndRecordsIt) {
  ASSERT_NO_FATAL_FAILURE(SplitAcross());
  // Starting every pane from 0 lets the expected mask be built up from the cases alone: 0x1, then
  // 0x9, 0xB and 0xF.
  Tiles().ChangeEveryPane([](ViewSettings& s) { s.decorationFlags = 0; });
  CControlCaretView& view = *CaretViewOf(*control_);
  const struct {
    int kind;
    std::uint32_t flag;
  } cases[] = {{10, 0x1}, {11, 0x8}, {12, 0x2}, {13, 0x4}};
  std::uint32_t shown = 0;
  control_->SetMacroRecording(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_FALSE(view.IsDecorationShown(c.kind));
    sink_.events.clear();
    view.ShowDecoration(c.kind);
    shown |= c.flag;
    EXPECT_TRUE(view.IsDecorationShown(c.kind));
    for (int i = 0; i < Tiles().PaneCount(); ++i) {
      const ViewSettings* s = PaneSettingsOf(*Tiles().PaneAt(static_cast<std::size_t>(i)));
      ASSERT_NE(s, nullptr);
      // Compares the whole mask, so a call that dropped an earlier flag or set a later one would
      // fail, as would one that reached just the active pane.
      EXPECT_EQ(s->decorationFlags, shown);
    }
    // Two panes change, but one call records one event.
    ASSERT_EQ(sink_.events.size(), 1u);
    EXPECT_EQ(sink_.events[0].dispid, kEventMacroRecord);
  }
  EXPECT_TRUE(view.IsDecorationShown(1)) << "the main text is always shown";
}

TEST_F(CaretPanesTest, OverlayPapersAreTheMarkedRangeTheLayoutFlips) {
  for (int i = 0; i < 3; ++i) {
    platform::PostMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_RETURN, 1);
    Pump();
  }
  CALayoutManager& layout = *control_->GetLayoutManager();
  ASSERT_EQ(layout.FormatToPageIndex(0), 1);
  ASSERT_GE(layout.PaperCount(), 1);
  CControlCaretView& view = *CaretViewOf(*control_);
  EXPECT_FALSE(view.IsOverlayPaper(0));
  ASSERT_EQ(layout.FlipOverlayPapers(0, 0), 1);
  EXPECT_TRUE(view.IsOverlayPaper(0));
  EXPECT_EQ(layout.GetPaper(0)->groupState, 1) << "the first paper of the range";
  // The same call on the same range undoes the mark, so flipping twice restores the paper. A range
  // past the last paper returns 0 instead of 1.
  ASSERT_EQ(layout.FlipOverlayPapers(0, 0), 1);
  EXPECT_FALSE(view.IsOverlayPaper(0));
  EXPECT_FALSE(view.IsOverlayPaper(99)) << "no such paper";
  EXPECT_EQ(layout.FlipOverlayPapers(99, 99), 0);
}

// A letter typed at a line's end is invalidated in every pane, not only the
// caret's: its line as far as 500 page units past the text column's right
// edge, where the line's end mark stands.
TEST_F(CaretPanesTest, ALetterTypedAtALinesEndIsInvalidatedInEveryPanePastTheColumnsEdge) {
  SplitAcross();
  CALayoutManager& layout = *control_->GetLayoutManager();
  ASSERT_EQ(layout.FormatToPageIndex(0), 1);
  const CLayoutArea* column = layout.FindAreaOnPageByKind(0, CLayoutArea::kTextColumn, 0);
  ASSERT_NE(column, nullptr);
  AreaRect page;
  ASSERT_TRUE(layout.GetPageRect(0, page));
  const AreaRect content = column->GetContentRect();
  // The conversions to client coordinates below need this page and its paper.
  const DrawHint hint{0, layout.GetPaperOfPage(0)};
  std::vector<CVantSheet*> sheets;
  for (CTileChild* pane : {Upper(), Lower()}) {
    ASSERT_NE(pane, nullptr);
    auto* sheet = dynamic_cast<CVantSheet*>(pane->GetSheet());
    ASSERT_NE(sheet, nullptr);
    sheets.push_back(sheet);
  }
  // Wide enough that the column's right edge and the margin past it are in view.
  ASSERT_TRUE(platform::MoveWindow(Upper()->Window(), 0, 0, 1600, 150));
  ASSERT_TRUE(platform::MoveWindow(Lower()->Window(), 0, 150, 1600, 150));
  Pump();
  Place(3, 0);
  // Moving the windows and placing the caret can leave invalid areas behind. They are cleared in
  // both sheets so that the update rectangles read below come from the typed letter.
  for (CVantSheet* sheet : sheets) ASSERT_TRUE(platform::ValidateRect(sheet->Window(), nullptr));
  // Handled at once, before a paint of the shown panes takes the invalid areas away.
  static_cast<void>(platform::SendMessage(hwnd_, platform::WM_CHAR, u'x', 1));  // the typing answers nothing
  ASSERT_EQ(testing::MainTextOf(*control_), u"abcx\ndef\nghi");
  for (CVantSheet* sheet : sheets) {
    SCOPED_TRACE(sheet == sheets[0] ? "upper" : "lower");
    // The content rectangle is relative to its page, so the page's origin is added. This y is the
    // top of the text column.
    const std::int32_t y = page.top + content.top;
    const std::int32_t edge = sheet->PageToClient(hint, page.left + content.right, y).x;
    const std::int32_t margin = sheet->PageToClient(hint, page.left + content.right + 500, y).x;
    platform::WindowRect client;
    ASSERT_TRUE(platform::GetClientRect(sheet->Window(), client));
    // An update rectangle is clipped to the client area, so a margin outside it could never be
    // reached, however much was invalidated.
    ASSERT_LT(margin, client.right) << "in view";
    // Keeps the two edges distinguishable in pixels. With the edge at 100 the margin is at least
    // 103, so the check below asks for 102 or more, which an invalidation ending at the column's
    // edge would miss.
    ASSERT_GT(margin, edge + 2);
    platform::WindowRect update;
    ASSERT_TRUE(platform::GetUpdateRect(sheet->Window(), update)) << "the pane is invalidated";
    EXPECT_GE(update.right, margin - 1) << "500 units past the column's edge";
    // Rules out a repaint of the whole pane, which would also reach the margin and satisfy the
    // check on the right edge.
    EXPECT_LT(update.bottom - update.top, (client.bottom - client.top) / 2) << "one line";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
