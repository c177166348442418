// Frames dragged onto the live control's page: the dragged frame fragment's
// outlines follow the pointer, the drop pastes the frames where they stand,
// as far up and left of the drop point as the drag's object descriptor
// says, in one undo step; a drag that leaves pastes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/input/tests/elsewhere_drop_target.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/layout_hosts/tests/unplaceable_fragment.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/frame_outline_feedback.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"
#include "platform/com/drag_drop.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// What another place offers when it drags frames: their fragment, and the
// point of the drag within them when it says one.
class DraggedFrames final : public platform::DataSource {
 public:
  DraggedFrames(std::shared_ptr<platform::Storage> fragment, std::optional<WindowPoint> grip) {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_ISTORAGE;
    medium.storage = std::move(fragment);
    CacheData(platform::RegisterClipboardFormat(u"Mavo枠オブジェクト"), std::move(medium));
    if (!grip) return;
    platform::StgMedium descriptor;
    descriptor.tymed = platform::TYMED_HGLOBAL;
    descriptor.global = MakeObjectDescriptor({}, platform::DVASPECT_CONTENT, 0, 0, grip->x, grip->y, 0, u"", u"");
    CacheData(platform::RegisterClipboardFormat(u"Object Descriptor"), std::move(descriptor));
  }
};

class FrameDropTest : public FrameControlTest {
 protected:
  void SetUp() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // each test starts with an empty clipboard
    OpenControl(platform::WS_VISIBLE);
    platform::MoveWindow(hwnd_, 0, 0, 700, 500);
    platform::ShowWindow(hwnd_, platform::SW_SHOW);  // the drag loop finds windows that are shown
    FocusControl();
  }
  CTileSheet& Sheet() { return *control_->GetTileManager()->ActivePane()->GetSheet(); }
  CFrameUnitFeedback* Outlines() {
    return dynamic_cast<CFrameUnitFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackFrames));
  }
  // A 40 x 20 mm box anchored to the line (or, kind 2, fixed on the page)
  // at the offsets (mm).
  std::int32_t BoxAtLine(std::int32_t line, double h, double v, std::int16_t anchorKind = 1) {
    EXPECT_EQ(control_->GetEditCaret()->SetLocation(0, line, CEditCaret::kPlaceAgain), 1);
    const std::int32_t index = MakeBox(anchorKind, h, v);
    // The text runs under it: the lines stand where they would without it.
    Frames().SetWrapKind(index, 4);
    Frames().RelayoutFrame(index);
    Controller().Host()->EndUndoStep();
    return index;
  }
  WindowRect Bounds(std::int32_t frame) {
    WindowRect r{};
    EXPECT_TRUE(Controller().GetFrameBounds(frame, r)) << "frame " << frame << " is not laid out";
    return r;
  }
  // The frames copied to the clipboard by IFrameSelections.Copy, called by
  // name, and the fragment the clipboard holds then.
  std::shared_ptr<platform::Storage> CopiedFragment(std::initializer_list<std::int32_t> frames) {
    Controller().GetSelection().Clear();
    for (std::int32_t f : frames) EXPECT_TRUE(Controller().GetSelection().Select(f));
    automation::MacroValue selections, r;
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", selections),
              platform::S_OK);
    EXPECT_EQ(platform::MacroCallByName(*selections.payload.object, u"Copy", platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
    EXPECT_EQ(r.ToLong(), 0);
    Controller().GetSelection().Clear();
    platform::IDataObject* board = nullptr;
    EXPECT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
    if (!board) return nullptr;
    platform::FormatEtc asked;
    asked.format = platform::RegisterClipboardFormat(u"Mavo枠オブジェクト");
    asked.tymed = platform::TYMED_ISTORAGE;
    platform::StgMedium medium;
    EXPECT_EQ(board->GetData(asked, &medium), platform::S_OK);
    board->Release();
    return medium.storage;
  }
  // The selected frames dragged out, taken 1 mm into the box at r, and let
  // go 30 mm into it on their own page.
  void DragOntoOwnPage(const WindowRect& r) {
    const WindowPoint client = Sheet().PageToClient(DrawHint{0, 0}, r.left + 3000, r.top + 3000);
    platform::PostMessage(Sheet().Window(), platform::WM_MOUSEMOVE, platform::MK_LBUTTON,
                          platform::PointToLParam(client));
    platform::PostMessage(Sheet().Window(), platform::WM_LBUTTONUP, 0, platform::PointToLParam(client));
    ASSERT_TRUE(Controller().DragSelection(WindowPoint{r.left + 100, r.top + 100}));
  }
  WindowPoint Screen(WindowPoint client) {
    platform::ClientToScreen(Sheet().Window(), client);
    return client;
  }
  // The frames made since the count was n, in table order.
  std::vector<std::int32_t> FramesAfter(std::int32_t n) {
    std::vector<std::int32_t> made;
    for (std::int32_t i = n; i < n + 8; ++i) {
      if (Frames().GetFrame(i)) made.push_back(i);
    }
    return made;
  }

  platform::TempSettingsHome home_;
};

// The union of the dropped boxes has its corner the descriptor's point up
// and left of the drop (at the drop without one); the boxes keep their
// sizes and their places to each other, and one undo takes both back.
TEST_F(FrameDropTest, DroppedFramesStandOffTheDropByTheDragsPoint) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff\ngggg\nhhhh\niiii\njjjj\nkkkk\nllll\nmmmm\nnnnn\noooo\npppp\nqqqq\nrrrr\nssss\ntttt\nuuuu\nvvvv");
  // Each on a line of its own: frames anchored to one line are not what is shown here.
  const std::int32_t a = BoxAtLine(0, 10, 5);
  const std::int32_t b = BoxAtLine(4, 70, 5);
  const std::int32_t page = BoxAtLine(2, 20, 30, 2);
  const std::int32_t page2 = BoxAtLine(2, 90, 50, 2);
  const std::shared_ptr<platform::Storage> lines = CopiedFragment({a, b});
  ASSERT_NE(lines, nullptr);
  struct Case {
    const char* what;
    std::int32_t first, second;
    std::optional<WindowPoint> grip;
  };
  const Case cases[] = {{"line boxes, a descriptor", a, b, WindowPoint{500, 500}},
                        {"line boxes, no descriptor", a, b, std::nullopt},
                        {"page boxes", page, page2, WindowPoint{1000, 200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowRect ra = Bounds(c.first), rb = Bounds(c.second);
    const std::shared_ptr<platform::Storage> fragment = c.first == a ? lines : CopiedFragment({c.first, c.second});
    ASSERT_NE(fragment, nullptr);
    // The drop point: 30 mm right of and 70 mm below box a's corner.
    const WindowPoint client = Sheet().PageToClient(DrawHint{0, 0}, ra.left + 3000, ra.top + 7000);
    const WindowPoint dropped = Sheet().ClientToPage(DrawHint{0, 0}, client.x, client.y);
    const std::int32_t before = Frames().TotalFrameCount();
    auto* data = new DraggedFrames(fragment, c.grip);
    std::uint32_t effect = platform::DROPEFFECT_NONE;
    {
      platform::DragLoop drag(data, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
      EXPECT_EQ(drag.Move(Screen(client), 0), platform::DROPEFFECT_MOVE);
      EXPECT_TRUE(Controller().IsPastePending());
      ASSERT_NE(Outlines(), nullptr) << "the frames' outlines follow the pointer";
      EXPECT_EQ(Outlines()->FrameCount(), 2);
      effect = drag.Drop(Screen(client), 0);
    }
    EXPECT_EQ(Outlines(), nullptr) << "and go with the drop";
    data->Release();
    EXPECT_EQ(effect, platform::DROPEFFECT_MOVE);
    EXPECT_FALSE(Controller().IsPastePending());
    EXPECT_EQ(Controller().GetMakeMode(), CFrameController::kModeNone);
    const std::vector<std::int32_t> made = FramesAfter(before);
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(Frames().TotalFrameCount(), before + 2);
    const WindowRect na = Bounds(made[0]), nb = Bounds(made[1]);
    const WindowPoint grip = c.grip.value_or(WindowPoint{0, 0});
    // A pixel of the sheet is the most the drop point can be off by.
    EXPECT_NEAR(std::min(na.left, nb.left), dropped.x - grip.x, 30);
    EXPECT_NEAR(std::min(na.top, nb.top), dropped.y - grip.y, 30);
    EXPECT_EQ(na.right - na.left, ra.right - ra.left);
    EXPECT_EQ(nb.bottom - nb.top, rb.bottom - rb.top);
    EXPECT_EQ(nb.left - na.left, rb.left - ra.left) << "the boxes keep their places to each other";
    EXPECT_EQ(nb.top - na.top, rb.top - ra.top);
    EXPECT_EQ(Bounds(c.first).left, ra.left) << "the boxes copied stay";
    ASSERT_NE(control_->GetUndoManager()->Undo(), 0);
    EXPECT_EQ(Frames().TotalFrameCount(), before) << "one step takes the drop back";
  }
}

// A drag of frames that leaves the page, or that ends where no place takes
// them, pastes nothing and leaves no paste waiting.
TEST_F(FrameDropTest, ADragThatLeavesOrFindsNoPlacePastesNothing) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc");
  const std::int32_t a = BoxAtLine(0, 10, 5);
  const WindowRect ra = Bounds(a);
  const std::shared_ptr<platform::Storage> fragment = CopiedFragment({a});
  ASSERT_NE(fragment, nullptr);
  auto* data = new DraggedFrames(fragment, WindowPoint{500, 500});
  const WindowPoint client = Sheet().PageToClient(DrawHint{0, 0}, ra.left + 2000, ra.top + 4000);
  {
    platform::DragLoop drag(data, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
    EXPECT_EQ(drag.Move(Screen(client), 0), platform::DROPEFFECT_MOVE);
    EXPECT_TRUE(Controller().IsPastePending());
    ASSERT_NE(Outlines(), nullptr);
    EXPECT_EQ(Outlines()->FrameCount(), 1);
    drag.Cancel();
  }
  EXPECT_EQ(Outlines(), nullptr);
  EXPECT_FALSE(Controller().IsPastePending());
  EXPECT_EQ(Controller().GetMakeMode(), CFrameController::kModeNone);
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
  // Fragment hints that name no frame the fragment holds take no drop.
  const std::shared_ptr<platform::Storage> empty = testing::FragmentNamingNoFrame();
  ASSERT_NE(empty, nullptr);
  auto* nothing = new DraggedFrames(empty, std::nullopt);
  {
    platform::DragLoop drag(nothing, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
    EXPECT_EQ(drag.Move(Screen(client), 0), platform::DROPEFFECT_NONE);
    EXPECT_EQ(drag.Drop(Screen(client), 0), platform::DROPEFFECT_NONE);
  }
  EXPECT_FALSE(Controller().IsPastePending());
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
  nothing->Release();
  data->Release();
}

// Two selected boxes dragged out to another program: the drag offers their
// frame fragment and an object descriptor of 52 bytes giving the boxes'
// extent and where in it the drag took hold. Dropped back on the page, the
// same data put the boxes that far up and left of the drop. A move there
// takes them from here, in one step undo gives back; a copy leaves them.
TEST_F(FrameDropTest, FramesDraggedOutOfferTheirFragmentAndTheirExtentAndHold) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff\ngggg\nhhhh\niiii\njjjj\nkkkk\nllll\nmmmm\nnnnn\noooo\npppp\nqqqq\nrrrr\nssss\ntttt\nuuuu\nvvvv");
  const std::int32_t a = BoxAtLine(0, 10, 5);
  const std::int32_t b = BoxAtLine(4, 70, 5);
  const WindowRect ra = Bounds(a), rb = Bounds(b);
  const WindowRect all{std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                       std::max(ra.bottom, rb.bottom)};
  const platform::HWND other = ElsewhereTarget::MakeWindow();
  ASSERT_TRUE(other);
  const std::uint16_t frameFormat = platform::RegisterClipboardFormat(u"Mavo枠オブジェクト");
  const std::uint16_t descriptorFormat = platform::RegisterClipboardFormat(u"Object Descriptor");
  struct Case {
    const char* what;
    std::uint32_t effect;
    std::int32_t framesAfter;
  };
  const Case cases[] = {{"copied", platform::DROPEFFECT_COPY, 2}, {"moved", platform::DROPEFFECT_MOVE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* target = new ElsewhereTarget(c.effect);
    ASSERT_EQ(platform::RegisterDragDrop(other, target), platform::S_OK);
    Controller().GetSelection().Clear();
    ASSERT_TRUE(Controller().GetSelection().Select(a));
    ASSERT_TRUE(Controller().GetSelection().Select(b));
    // Taken hold of 12 mm right of and 3 mm below the boxes' corner.
    const WindowPoint hold{all.left + 1200, all.top + 300};
    ElsewhereTarget::QueueDropOn(other);
    const std::int32_t before = Frames().TotalFrameCount();
    ASSERT_TRUE(Controller().DragSelection(hold));
    EXPECT_FALSE(Controller().IsDraggingOut());
    ASSERT_NE(target->Dropped(), nullptr) << "the drop reached the other program";
    platform::IDataObject& data = *target->Dropped();

    std::vector<std::uint16_t> offered;
    for (const platform::FormatEtc& f : data.EnumFormatEtc()) offered.push_back(f.format);
    EXPECT_NE(std::find(offered.begin(), offered.end(), frameFormat), offered.end());
    platform::FormatEtc asked;
    asked.format = descriptorFormat;
    asked.tymed = platform::TYMED_HGLOBAL;
    platform::StgMedium descriptor;
    ASSERT_EQ(data.GetData(asked, &descriptor), platform::S_OK);
    const std::vector<std::uint8_t>& block = descriptor.global;
    ASSERT_EQ(block.size(), 52u);
    const auto at = [&](std::size_t i) {
      return static_cast<std::int32_t>(block[i] | block[i + 1] << 8 | block[i + 2] << 16 |
                                       static_cast<std::uint32_t>(block[i + 3]) << 24);
    };
    EXPECT_EQ(at(0), 52);
    EXPECT_EQ(at(24), all.right - all.left);
    EXPECT_EQ(at(28), all.bottom - all.top);
    EXPECT_EQ(at(32), 1200);
    EXPECT_EQ(at(36), 300);
    EXPECT_EQ(Frames().TotalFrameCount(), before - 2 + c.framesAfter);

    // The same data dropped on this page: the boxes' corner stands the hold
    // up and left of the drop, the boxes as they were to each other.
    const WindowPoint client = Sheet().PageToClient(DrawHint{0, 0}, ra.left + 3000, ra.top + 7000);
    const WindowPoint dropped = Sheet().ClientToPage(DrawHint{0, 0}, client.x, client.y);
    const std::int32_t here = Frames().TotalFrameCount();
    {
      platform::DragLoop drag(&data, platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE);
      EXPECT_EQ(drag.Move(Screen(client), 0), platform::DROPEFFECT_MOVE);
      EXPECT_EQ(drag.Drop(Screen(client), 0), platform::DROPEFFECT_MOVE);
    }
    const std::vector<std::int32_t> made = FramesAfter(here);
    ASSERT_EQ(made.size(), 2u);
    const WindowRect na = Bounds(made[0]), nb = Bounds(made[1]);
    EXPECT_NEAR(std::min(na.left, nb.left), dropped.x - 1200, 30);
    EXPECT_NEAR(std::min(na.top, nb.top), dropped.y - 300, 30);
    EXPECT_EQ(nb.left - na.left, rb.left - ra.left);
    EXPECT_EQ(nb.top - na.top, rb.top - ra.top);
    ASSERT_NE(control_->GetUndoManager()->Undo(), 0);
    EXPECT_EQ(Frames().TotalFrameCount(), here) << "the drop here is a step of its own";
    if (c.effect == platform::DROPEFFECT_MOVE) {
      ASSERT_NE(control_->GetUndoManager()->Undo(), 0);
      EXPECT_EQ(Frames().TotalFrameCount(), before) << "one undo gives back the boxes moved away";
      EXPECT_EQ(Bounds(a).left, ra.left);
      EXPECT_EQ(Bounds(b).top, rb.top);
    }
    ASSERT_EQ(platform::RevokeDragDrop(other), platform::S_OK);
    target->Release();
  }
  platform::DestroyWindow(other);
}

// Frames dragged out and let go over this control's own page are not taken
// there: nothing is pasted and, the drag taking nothing, nothing is deleted.
TEST_F(FrameDropTest, FramesDraggedOutAndDroppedOnTheirOwnPageStayAsTheyWere) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff");
  const std::int32_t a = BoxAtLine(0, 10, 5);
  const std::int32_t b = BoxAtLine(4, 70, 5);
  const WindowRect ra = Bounds(a), rb = Bounds(b);
  Controller().GetSelection().Clear();
  ASSERT_TRUE(Controller().GetSelection().Select(a));
  ASSERT_TRUE(Controller().GetSelection().Select(b));
  ASSERT_NO_FATAL_FAILURE(DragOntoOwnPage(ra));
  EXPECT_FALSE(Controller().IsPastePending());
  EXPECT_EQ(Frames().TotalFrameCount(), 2);
  EXPECT_EQ(Bounds(a).left, ra.left);
  EXPECT_EQ(Bounds(b).top, rb.top);
}

// The same drag started while the frame controller stands in a move, a
// resize or a duplicate mode: the drop over the own page still takes
// nothing, so the frames are neither moved, resized nor copied there and
// then deleted by the drag's move.
TEST_F(FrameDropTest, AnOwnDragDroppedOnItsPageTakesNothingWhateverModeItStartedFrom) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff");
  const std::int32_t a = BoxAtLine(0, 10, 5);
  const std::int32_t b = BoxAtLine(4, 70, 5);
  const WindowRect ra = Bounds(a), rb = Bounds(b);
  const struct {
    const char* what;
    int operation;  // of the frame unit: 1 move, 2 resize, 3 duplicate
    bool both;      // both boxes selected, else the first alone
  } cases[] = {{"move", 1, true}, {"resize", 2, false}, {"duplicate", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Controller().GetSelection().Clear();
    ASSERT_TRUE(Controller().GetSelection().Select(a));
    if (c.both) {
      ASSERT_TRUE(Controller().GetSelection().Select(b));
    }
    ASSERT_NE(Controller().StartFrameUnitMode(c.operation), nullptr);
    ASSERT_NO_FATAL_FAILURE(DragOntoOwnPage(ra));
    EXPECT_FALSE(Controller().IsPastePending());
    EXPECT_EQ(Frames().TotalFrameCount(), 2);
    EXPECT_EQ(Bounds(a).left, ra.left);
    EXPECT_EQ(Bounds(a).right, ra.right);
    EXPECT_EQ(Bounds(b).top, rb.top);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
