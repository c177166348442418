// The sheet's cursor rules: what lies under the pointer and the edit mode
// choose the cursor, and a link under it gives the tip its text.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tests/fake_paper_layout.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kArrow = platform::IDC_ARROW;
constexpr std::int32_t kBeam = platform::IDC_IBEAM;

// Handles are single bits, and two opposite ones share a cursor. A combination such as 3, made of
// 1 and 2, or a bit outside the set such as 256 gives 0, the same answer as no handle at all.
TEST(SheetCursorTest, EachResizeHandleHasTheCursorOfItsDirection) {
  struct Case {
    std::int32_t handle, cursor;
  };
  for (const Case c : {Case{32, 103}, {64, 103}, {1, 104}, {4, 104}, {16, 105}, {128, 105}, {2, 106}, {8, 106},
                       {0, 0}, {3, 0}, {256, 0}}) {
    EXPECT_EQ(CTileSheet::ResizeCursor(c.handle), c.cursor) << c.handle;
  }
}

// Sets only the mode and the kind of area; the other facts keep their defaults, and the cases rely
// on that. Moving, for one, counts as allowed until a case clears moveAllowed. Despite the name it
// serves for areas of any kind.
SheetCursorFacts Text(std::int32_t mode, std::int32_t kind) {
  SheetCursorFacts f;
  f.editMode = mode;
  f.areaKind = kind;
  return f;
}

TEST(SheetCursorTest, TheModeAndWhatLiesUnderThePointerChooseTheCursor) {
  struct Case {
    const char* what;
    SheetCursorFacts facts;
    std::int32_t cursor;
    std::u16string tip;
  };
  // push_back stores a copy of the facts, so a block can go on changing f after adding a case.
  // Changes pile up within a block: a later case still carries what the earlier ones set.
  std::vector<Case> cases;
  cases.push_back({"text", Text(1, 2), kBeam, u""});
  {
    auto f = Text(1, 2);
    f.overSelection = true;
    cases.push_back({"selection that may be dragged", f, kArrow, u""});
    f.moveAllowed = false;
    cases.push_back({"selection that may not move", f, 109, u""});
  }
  {
    auto f = Text(9, 3);
    f.draggable = true;
    cases.push_back({"draggable point", f, 102, u""});
  }
  {
    auto f = Text(1, 9);
    f.areaHasBorder = true;
    f.areaSubKind = 2;
    cases.push_back({"table border 2", f, 120, u""});
    f.areaSubKind = 6;
    cases.push_back({"table border 6", f, 121, u""});
    // areaSubKind is still 6 here, so the arrow shows that the sub-kind counts only together with
    // the border flag.
    f.areaHasBorder = false;
    cases.push_back({"table without border", f, kArrow, u""});
  }
  {
    auto f = Text(1, 2);
    f.boundary = 1;
    cases.push_back({"boundary 1", f, 285, u""});
    f.areaVertical = true;
    cases.push_back({"boundary 1 in vertical writing", f, 286, u""});
    // areaVertical stays set, yet the cursor goes back to 285: the draft screen overrides the
    // writing direction.
    f.draftScreen = true;
    cases.push_back({"boundary 1 on the draft screen", f, 285, u""});
  }
  {
    auto f = Text(4, 2);
    f.element = 72;
    f.linkText = u"a.htm#b";
    cases.push_back({"hyperlink", f, 288, u"a.htm#b"});
    // linkText is still filled in, but the tip must be empty. The text is shown for element 72 and
    // not for 34, though both get the same cursor.
    f.element = 34;
    cases.push_back({"quote", f, 288, u""});
  }
  {
    auto f = Text(1, 0);
    cases.push_back({"object area", f, kArrow, u""});
    f.selectedObject = true;
    cases.push_back({"selected object", f, 102, u""});
  }
  {
    auto f = Text(1, 6);
    cases.push_back({"frame", f, 101, u""});
    f.moveAllowed = false;
    cases.push_back({"frame that may not move", f, kArrow, u""});
  }
  {
    auto f = Text(1, 4);
    f.objectMarked = true;
    cases.push_back({"marked frame text", f, 101, u""});
    f.objectMarked = false;
    cases.push_back({"frame text", f, kBeam, u""});
    // A link on a frame has its own flag and text, separate from element and linkText. It wins
    // over the beam that the same frame text gave just before.
    f.frameLink = true;
    f.frameLinkText = u"x.htm";
    cases.push_back({"link of a frame", f, 288, u"x.htm"});
  }
  cases.push_back({"unknown kind", Text(1, 5), kArrow, u""});
  {
    auto f = Text(2, 2);
    cases.push_back({"ruled lines", f, 122, u""});
    f.frameInsertion = true;
    cases.push_back({"ruled lines inserting", f, 123, u""});
  }
  cases.push_back({"point mode", Text(5, 2), 107, u""});
  // 0 is no cursor shape but the answer that the present one is to stay.
  cases.push_back({"frame edit keeps the cursor", Text(10, 2), 0, u""});
  cases.push_back({"keyboard frames", Text(3, 2), kArrow, u""});
  {
    auto f = Text(13, 2);
    cases.push_back({"rectangle off a handle", f, kArrow, u""});
    // Handles go through the same directions as ResizeCursor: 64 gives 103 here as it does there.
    f.handle = 64;
    cases.push_back({"rectangle on a handle", f, 103, u""});
  }
  {
    auto f = Text(6, 2);
    cases.push_back({"frame mode over text", f, kBeam, u""});
    f.handle = 2;
    cases.push_back({"frame mode on a handle", f, 106, u""});
    // The handle is still 2, so 107 shows that the lock is looked at before the handle.
    f.caretLocked = true;
    cases.push_back({"frame mode locked", f, 107, u""});
  }
  {
    // While a frame operation runs, frame text gives the arrow until its frame is the selected
    // one; the beam of mode 1 does not apply.
    auto f = Text(6, 4);
    f.frameOperation = true;
    cases.push_back({"frame operation over another frame's text", f, kArrow, u""});
    f.frameSelected = true;
    cases.push_back({"frame operation over its frame", f, 101, u""});
  }
  {
    auto f = Text(6, 8);
    f.frameOperation = true;
    cases.push_back({"frame operation over an unselected object", f, kArrow, u""});
    // The same unselected object as above, so the running operation alone makes the difference
    // between the arrow and 101.
    f.frameOperation = false;
    cases.push_back({"object without an operation", f, 101, u""});
  }
  for (const Case& c : cases) {
    // Starting from a non-empty tip proves that ChooseCursor clears it when there is no link, and
    // does not merely leave it alone.
    std::u16string tip = u"old";
    EXPECT_EQ(CTileSheet::ChooseCursor(c.facts, tip), c.cursor) << c.what;
    EXPECT_EQ(tip, c.tip) << c.what;
  }
}

// A host whose facts the test sets; it counts what the sheet hands it.
struct FactsHost : SheetMouseHost {
  // Handed out unchanged for whatever point is asked, so a test sets the facts first and then
  // moves the pointer. EditMode reads the same struct, which keeps the two answers in agreement.
  SheetCursorFacts facts;
  int moves = 0;
  int downs = 0;
  // When true, the host claims the message for the control, and the sheet must not go on to the
  // mouse handlers that count.
  bool passTaken = false;
  bool PassToControl(int, CTileSheet&, platform::WindowPoint, std::uint32_t) override { return passTaken; }
  platform::HWND ControlWindow() override { return {}; }
  void TakeFocus() override {}
  bool MayTakeInput(const CTileSheet&) override { return true; }
  std::int32_t EditMode() override { return facts.editMode; }
  void ActivatePane(CTileSheet&) override {}
  int ButtonDown(CTileSheet&, platform::WindowPoint, std::uint32_t) override { return ++downs, 1; }
  int ButtonUp(CTileSheet&, platform::WindowPoint, std::uint32_t) override { return 1; }
  int DoubleClick(CTileSheet&, platform::WindowPoint, std::uint32_t) override { return 1; }
  // The step that links a move to the cursor: the sheet calls the host, and the host calls back
  // into UpdateCursor, which fetches the facts. Without this call a move would be counted but
  // leave the cursor as it was.
  void MouseMove(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t flags) override {
    ++moves;
    sheet.UpdateCursor(flags, point);
  }
  void DragTo(CTileSheet&, platform::WindowPoint, std::uint32_t) override {}
  bool MoveSplit(CTileSheet&, platform::WindowPoint) override { return false; }
  void GetCursorFacts(CTileSheet&, platform::WindowPoint, std::uint32_t, SheetCursorFacts& out) override {
    out = facts;
  }
};

class SheetCursorOnPaneTest : public ::testing::Test {
 protected:
  // The packet takes the addresses of the layout and the host, so both must outlive the pane. They
  // are members declared before it, and TearDown drops the pane first in any case.
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    frame_ = platform::CreateTestFrame({0, 0, 1000, 800});
    // Two papers whose body lies inside the paper on each side, so there are margins that can be
    // hidden or shown.
    layout_ = std::make_unique<testing::FakePaperLayout>(2, platform::WindowRect{0, 0, 21000, 29700},
                                                         platform::WindowRect{2000, 3000, 19000, 26700});
    CVantViewPacket packet;
    packet.SetViewSettings(ViewSettings{});
    packet.SetLayout(layout_.get());
    packet.SetMouseHost(&host_);
    pane_ = std::make_unique<CTileChild>();
    ASSERT_EQ(pane_->SetPacket(packet), 1);
    ASSERT_TRUE(pane_->Create({0, 0, 600, 500}, frame_));
    sheet_ = dynamic_cast<CVantSheet*>(pane_->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    // A point on a paper and one beside the papers.
    platform::WindowRect client;
    ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
    // Looks at every fourth pixel, column by column from the left, and keeps the first hit of each
    // sort. onPaper_ is thus the topmost sampled paper point in the first column that meets a
    // paper; the gap test relies on it when it searches the rows above.
    for (std::int32_t x = 0; x < client.right; x += 4) {
      for (std::int32_t y = 0; y < client.bottom; y += 4) {
        DrawHint hint;
        const bool on = sheet_->HitTestPage(x, y, hint) != 0;
        if (on && !onPaper_) onPaper_ = platform::WindowPoint{x, y};
        if (!on && !offPaper_) offPaper_ = platform::WindowPoint{x, y};
      }
    }
    ASSERT_TRUE(onPaper_ && offPaper_);
  }
  void TearDown() override {
    pane_.reset();
    platform::ResetWindowSystemForTests();
  }
  // Goes through the window's own message handling instead of calling the sheet, so the checks for
  // capture and for the control are part of what is tested. SendMessage returns after the message
  // is handled, and the result can be read at once.
  void Move(platform::WindowPoint p, std::uint32_t keys = 0) {
    platform::SendMessage(sheet_->Window(), platform::WM_MOUSEMOVE, keys, platform::PointToLParam(p));
  }

  platform::HWND frame_;
  FactsHost host_;
  std::unique_ptr<testing::FakePaperLayout> layout_;
  std::unique_ptr<CTileChild> pane_;
  CVantSheet* sheet_ = nullptr;
  std::optional<platform::WindowPoint> onPaper_;
  std::optional<platform::WindowPoint> offPaper_;
};

// Each step changes the facts and then moves, because the cursor is chosen anew only on a move.
// When the link goes, GetLinkTip gives null and not a hidden tip.
TEST_F(SheetCursorOnPaneTest, AMoveSetsTheCursorOfWhatLiesUnderThePointerAndTheLinkTipFollows) {
  host_.facts = Text(1, 2);
  host_.facts.element = 72;
  host_.facts.linkText = u"doc.htm#part";
  Move(*onPaper_);
  EXPECT_EQ(platform::GetCursorShape(), 288);
  ASSERT_NE(sheet_->GetLinkTip(), nullptr);
  EXPECT_EQ(sheet_->GetLinkTip()->text, u"doc.htm#part");
  EXPECT_TRUE(sheet_->GetLinkTip()->shown);
  // Over plain text the tip goes.
  host_.facts.element = 0;
  Move({onPaper_->x + 1, onPaper_->y});
  EXPECT_EQ(platform::GetCursorShape(), kBeam);
  EXPECT_EQ(sheet_->GetLinkTip(), nullptr);
  // Beside the papers the arrow, whatever the mode.
  host_.facts.editMode = 5;
  Move(*offPaper_);
  EXPECT_EQ(platform::GetCursorShape(), kArrow);
  Move(*onPaper_);
  EXPECT_EQ(platform::GetCursorShape(), 107);
}

TEST_F(SheetCursorOnPaneTest, WhileAnotherWindowHoldsTheMouseTheCursorStays) {
  host_.facts = Text(5, 2);
  // Starts from a shape other than the 107 these facts would give, so an unchanged cursor can be
  // told from a newly set one.
  platform::SetCursorShape(kArrow);
  platform::SetCapture(frame_);
  Move(*onPaper_);
  EXPECT_EQ(platform::GetCursorShape(), kArrow);
  platform::SetCapture(sheet_->Window());
  Move(*onPaper_);
  EXPECT_EQ(platform::GetCursorShape(), 107) << "its own capture does not stop it";
  // Ends the capture within the test; the result is of no interest here.
  static_cast<void>(platform::ReleaseCapture());
}

TEST_F(SheetCursorOnPaneTest, AMoveTheControlKeepsNeverReachesTheMouseHandler) {
  host_.facts = Text(1, 2);
  host_.passTaken = true;
  Move(*onPaper_);
  EXPECT_EQ(host_.moves, 0);
  platform::SendMessage(sheet_->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::PointToLParam(*onPaper_));
  EXPECT_EQ(host_.downs, 0);
  // The same move and click are repeated with the control declining them. The counts rising to 1
  // show that the zeros above came from passTaken and not from messages that never arrived.
  host_.passTaken = false;
  Move(*onPaper_);
  EXPECT_EQ(host_.moves, 1);
  platform::SendMessage(sheet_->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::PointToLParam(*onPaper_));
  EXPECT_EQ(host_.downs, 1);
}

// Above the first paper lies a gap: its cursor says which way the papers run
// and whether every margin shows, and a click there shows the margins.
TEST_F(SheetCursorOnPaneTest, TheGapBeforeThePaperHasItsCursorAndAClickThereTogglesTheMargins) {
  host_.facts = Text(1, 2);
  // Searches downwards from the client's top edge and stops before the known paper point. Here 0
  // is the hit being looked for, the gap before the first paper, not a failure; an empty result
  // means that no row above the paper belongs to that gap.
  const auto gapPoint = [this]() -> std::optional<platform::WindowPoint> {
    for (std::int32_t y = 0; y < onPaper_->y; ++y) {
      if (sheet_->HitTestGap({onPaper_->x, y}) == 0) return platform::WindowPoint{onPaper_->x, y};
    }
    return std::nullopt;
  };
  const std::optional<platform::WindowPoint> gap = gapPoint();
  ASSERT_TRUE(gap);
  Move(*gap);
  EXPECT_EQ(platform::GetCursorShape(), 279) << "top to bottom, the margins along it hidden";
  host_.facts.editMode = 5;
  Move(*gap);
  EXPECT_EQ(platform::GetCursorShape(), kArrow) << "only text editing has gaps";
  // Back to text editing, since the gap is not recognised in the other mode and the click would
  // not reach it.
  host_.facts.editMode = 1;
  // The flag must be clear before the click; otherwise finding it set afterwards would prove
  // nothing.
  ASSERT_EQ(pane_->Settings().GetImageSettings(kSelectCurrent).displayWord2 & kShowMarginArea, 0u);
  platform::SendMessage(sheet_->Window(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON,
                        platform::PointToLParam(*gap));
  EXPECT_NE(pane_->Settings().GetImageSettings(kSelectCurrent).displayWord2 & kShowMarginArea, 0u);
  // Showing the margins changes how the papers are laid out, so the old point need not lie in the
  // gap any more and is searched again.
  const std::optional<platform::WindowPoint> wide = gapPoint();
  ASSERT_TRUE(wide);
  Move(*wide);
  EXPECT_EQ(platform::GetCursorShape(), 280) << "every margin shows now";
}

}  // namespace
}  // namespace mavo::ovmavo
