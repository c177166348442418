// Frames edited with the pointer on the live control: in frame editing the
// selected boxes are outlined, a press on a box's body drags it, a press on
// a handle of a box selected alone resizes it, Control takes a box out of
// the selection at the release, and a document being corrected lets the
// pointer select nothing.

#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/frame_outline_feedback.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Drives frame editing on the live control by sending mouse messages to the sheet's window, then
// reads the outcome from the frame bounds, the selection, the caret's frame unit and the overlay
// list. The boxes are made first, while text is edited; EditFrames then selects some of them and
// enters the mode, and Client turns page units into the client points that Send and Drag use.
// Bounds are in page units and drags in pixels, so moves are judged by direction and kept size,
// not by exact distance.
constexpr std::int32_t kFrameEditing = 6;

class FramePointerTest : public ControlWindowTest {
 protected:
  // The control must be open and focused before letters are posted to it.
  void SetUp() override {
    OpenControl();
    FocusControl();
    // Lines for boxes to be anchored apart.
    for (int i = 0; i < 16; ++i) {
      for (char16_t c : {u'a', u'\r'}) platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
      Pump();
    }
  }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CFrameController& Frames() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }
  CTileSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  // A layout box of the size (page units) anchored at the start of a line.
  std::int32_t MakeBox(std::int32_t width, std::int32_t height, std::int32_t line = 0) {
    FrameSpec spec;
    spec.kind = CFrameBase::kLayoutBox;
    spec.width = width;
    spec.height = height;
    // An EXPECT, because ASSERT cannot be used in a function that returns a value; callers check
    // the returned index where they depend on it.
    EXPECT_EQ(Caret().SetLocation(0, line, CEditCaret::kPlaceAgain), 1);
    const std::int32_t index = Frames().CreateFrameAt(spec);
    // Closes the step the creation ran in, so that it is not still open when the next box is made
    // or a drag begins.
    if (FrameControllerHost* host = Frames().Host()) host->EndUndoStep();
    Pump();
    return index;
  }
  WindowRect Bounds(std::int32_t frame) {
    // Zeroed, so a failed lookup gives an empty rectangle beside the reported failure instead of
    // undefined values.
    WindowRect r{};
    EXPECT_TRUE(Frames().GetFrameBounds(frame, r));
    return r;
  }
  // Frame editing with exactly these frames selected.
  void EditFrames(std::initializer_list<std::int32_t> frames) {
    // Goes back to text editing first, since a loop may call this while frames are still being
    // edited. The old selection is dropped and the new one made before the mode is entered, so the
    // mode starts with exactly these boxes. A failed ASSERT leaves only this method; the test that
    // called it goes on.
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    for (std::int32_t f : frames) ASSERT_TRUE(Frames().GetSelection().Select(f));
    ASSERT_EQ(control_->SetEditMode(kFrameEditing), 1);
    Pump();
    sink_.events.clear();
  }
  // Needs an active pane: the sheet is used here and in Send without a null check.
  WindowPoint Client(std::int32_t x, std::int32_t y) { return Sheet()->PageToClient(DrawHint{0, 0}, x, y); }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    // Sent, not posted, so the handler has finished when this returns and a test can look at the
    // state between a press and its release.
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  // A press, a drag through the points and the release at the last, all with the keys.
  void Drag(WindowPoint from, std::vector<WindowPoint> through, std::uint32_t keys = 0) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | keys, from);
    // Starts at the press point, so an empty path makes a plain click with the release where the
    // press was.
    WindowPoint last = from;
    for (WindowPoint p : through) {
      Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON | keys, p);
      last = p;
    }
    // The button is already up at a release, so MK_LBUTTON is left out and only the modifier keys
    // remain.
    Send(platform::WM_LBUTTONUP, keys, last);
    Pump();
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  CFrameUnitFeedback* Outlines() {
    // Null when the list has no such item, which the tests read as no outlines being shown.
    return dynamic_cast<CFrameUnitFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackFrames));
  }
  std::vector<std::string> Recorded() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventMacroRecord && !e.args.empty()) out.push_back(e.args[0]);
    }
    return out;
  }
};

TEST_F(FramePointerTest, SelectedBoxesAreOutlinedWhileFramesAreEditedAndTheOutlinesGoAfter) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 10);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EditFrames({a, b});
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 2);
  // The frame unit keeps its own count of feedback items, which has to agree with the boxes
  // outlined.
  EXPECT_EQ(Caret().GetFrameUnit()->FeedbackItemCount(), 2);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(Outlines(), nullptr);
}

TEST_F(FramePointerTest, APressOnABoxDragsItAndTheReleaseLeavesItThere) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  EditFrames({a});
  const WindowRect before = Bounds(a);
  // 1000 units in from the top left of a box 3000 by 2000 lies well away from its edges and
  // corners, so the press lands on the body and not on a handle.
  const WindowPoint inside = Client(before.left + 1000, before.top + 1000);
  // Two moves, the last one 60 pixels right and 30 down from the press. Both offsets are positive,
  // so left and top must both grow.
  Drag(inside, {{inside.x + 20, inside.y}, {inside.x + 60, inside.y + 30}});
  const WindowRect after = Bounds(a);
  EXPECT_GT(after.left, before.left);
  EXPECT_GT(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left) << "a move keeps the size";
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending) << "the box waits for the next edit";
  EXPECT_FALSE(unit->IsActive());
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  // The outline follows the box to where it went.
  ASSERT_NE(Outlines(), nullptr);
  FeedbackHit hit;
  // The hit test takes page units, so the point comes straight from the new bounds without going
  // through Client.
  ASSERT_EQ(Outlines()->HitTest({after.left + 10, after.top + 10, RectHint{0, 0}}, hit), 1);
  EXPECT_NE(hit.frame, nullptr);
}

TEST_F(FramePointerTest, AHandleResizesABoxSelectedAloneAndMovesBoxesSelectedTogether) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 10);
  ASSERT_GE(b, 0);
  // The second round starts from the box as the first one resized it, which is why the bounds are
  // read again in each round.
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both ? "two selected" : "one selected");
    if (both) {
      EditFrames({a, b});
    } else {
      EditFrames({a});
    }
    const WindowRect before = Bounds(a);
    // Just inside the bottom-right corner, where its handle is drawn.
    const WindowPoint corner = Client(before.right, before.bottom);
    // Two pixels back from the corner on both axes, so the press stays inside the box.
    const WindowPoint onHandle{corner.x - 2, corner.y - 2};
    Drag(onHandle, {{onHandle.x + 20, onHandle.y + 20}, {onHandle.x + 50, onHandle.y + 40}});
    const WindowRect after = Bounds(a);
    if (both) {
      // The same press on the same handle must move the box here, so the width stays and the left
      // edge travels.
      EXPECT_EQ(after.right - after.left, before.right - before.left) << "moved, not resized";
      EXPECT_GT(after.left, before.left);
    } else {
      EXPECT_EQ(after.left, before.left) << "the opposite corner stays";
      EXPECT_EQ(after.top, before.top);
      EXPECT_GT(after.right, before.right);
      EXPECT_GT(after.bottom, before.bottom);
    }
  }
}

TEST_F(FramePointerTest, ControlOnASelectedBoxDeselectsItOnlyAtTheRelease) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 10);
  EditFrames({a, b});
  const WindowRect box = Bounds(b);
  const WindowPoint inside = Client(box.left + 500, box.top + 500);
  // Press and release are sent one by one, because Drag would leave no moment to look at the
  // selection between them.
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL, inside);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b)) << "the press selects nothing at once";
  // The press only notes b as pending; the release acts on the note and resets it to -1.
  EXPECT_EQ(Caret().PendingFrame(), b);
  Send(platform::WM_LBUTTONUP, platform::MK_CONTROL, inside);
  Pump();
  EXPECT_FALSE(Frames().GetSelection().IsSelected(b));
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));
  EXPECT_EQ(Frames().GetSelection().GetCount(), 1);
  EXPECT_EQ(Caret().PendingFrame(), -1);
  EXPECT_EQ(Bounds(b).left, box.left) << "nothing moved";
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);
}

TEST_F(FramePointerTest, APressSelectsAnotherBoxUnlessTheDocumentIsBeingCorrected) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 10);
  // b is laid out where a press on it misses a.
  const WindowRect boxA = Bounds(a);
  const WindowRect boxB = Bounds(b);
  // The middle of b is the point pressed. If it also lies in a, edges included, the press could
  // hit a and prove nothing, so the test is skipped.
  const std::int32_t x = (boxB.left + boxB.right) / 2;
  const std::int32_t y = (boxB.top + boxB.bottom) / 2;
  if (boxA.left <= x && x <= boxA.right && boxA.top <= y && y <= boxA.bottom) GTEST_SKIP() << "the boxes overlap";
  // With 0x2 the document is being corrected and the click must leave a selected; with 0 the click
  // must move the selection to b.
  for (const std::uint32_t flags : {0x2u, 0u}) {
    SCOPED_TRACE(flags);
    EditFrames({a});
    // Set after EditFrames, so the selection of a and the change of mode are made without the flag
    // and only the click meets it.
    control_->SetDocumentStateFlags(flags);
    Drag(Client(x, y), {});
    EXPECT_EQ(Frames().GetSelection().IsSelected(b), flags == 0);
    EXPECT_EQ(Frames().GetSelection().IsSelected(a), flags != 0);
    // Cleared again, so the next round prepares its selection in an ordinary document.
    control_->SetDocumentStateFlags(0);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
