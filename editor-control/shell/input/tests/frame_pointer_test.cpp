// Frames edited with the pointer on the live control: in frame editing the
// selected boxes are outlined, a press on a box's body drags it, a press on
// a handle of a box selected alone chooses its resize, Control takes a box out of
// the selection at the release, and a document being corrected lets the
// pointer select nothing.

#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/embed_links.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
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

using platform::WindowPoint;
using platform::WindowRect;

constexpr std::int32_t kFrameEditing = 6;

class FramePointerTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CFrameController& Frames() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }
  CTileSheet* Sheet() {
    CTileChild* pane = control_->GetTileManager()->ActivePane();
    return pane ? pane->GetSheet() : nullptr;
  }
  // A layout box of the size (page units) anchored at the start of the text, at the offsets from its place.
  std::int32_t MakeBox(std::int32_t width, std::int32_t height, std::int32_t h = 0, std::int32_t v = 0) {
    return MakeFrame(CFrameBase::kLayoutBox, width, height, h, v);
  }
  std::int32_t MakeFrame(std::int32_t kind, std::int32_t width, std::int32_t height, std::int32_t h = 0,
                         std::int32_t v = 0) {
    FrameSpec spec;
    spec.hOffset = h;
    spec.vOffset = v;
    spec.kind = kind;
    spec.width = width;
    spec.height = height;
    EXPECT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
    const std::int32_t index = Frames().CreateFrameAt(spec);
    if (FrameControllerHost* host = Frames().Host()) host->EndUndoStep();
    Pump();
    Frames().EndFrameSelection();
    return index;
  }
  // Where the frame stands in its area, and its size.
  struct Place {
    std::int32_t h, v, width, height;
  };
  Place PlaceOf(std::int32_t frame) {
    Place p{Frames().GetFrameTable()->GetHOffset(frame), Frames().GetFrameTable()->GetVOffset(frame), 0, 0};
    EXPECT_TRUE(Frames().GetFrameTable()->GetFrameSize(frame, p.width, p.height));
    return p;
  }
  WindowRect Bounds(std::int32_t frame) {
    WindowRect r{};
    EXPECT_TRUE(Frames().GetFrameBounds(frame, r));
    return r;
  }
  // Frame editing with exactly these frames selected.
  void EditFrames(std::initializer_list<std::int32_t> frames) {
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    for (std::int32_t f : frames) ASSERT_TRUE(Frames().GetSelection().Select(f));
    ASSERT_EQ(control_->SetEditMode(kFrameEditing), 1);
    Pump();
    sink_.events.clear();
  }
  WindowPoint Client(std::int32_t x, std::int32_t y) { return Sheet()->PageToClient(DrawHint{0, 0}, x, y); }
  void Send(std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(Sheet()->Window(), message, keys, platform::PointToLParam(p));
  }
  // A press, a drag through the points and the release at the last, all with the keys.
  void Drag(WindowPoint from, std::vector<WindowPoint> through, std::uint32_t keys = 0) {
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | keys, from);
    WindowPoint last = from;
    for (WindowPoint p : through) {
      Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON | keys, p);
      last = p;
    }
    Send(platform::WM_LBUTTONUP, keys, last);
    Pump();
    platform::AdvanceClockForTests(1000);  // the next press is no double click
  }
  CFrameUnitFeedback* Outlines() {
    return dynamic_cast<CFrameUnitFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackFrames));
  }
  // The first argument of every event of the id since the events were cleared.
  std::vector<std::string> FirstArgs(std::int32_t dispid) {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == dispid && !e.args.empty()) out.push_back(e.args[0]);
    }
    return out;
  }
  std::vector<std::string> Recorded() { return FirstArgs(kEventMacroRecord); }
  // IFrameSelections.SelectID (frame) as a macro calls it: the frame's object, or empty.
  automation::MacroValue SelectById(std::int32_t frame) {
    automation::MacroValue selections, id, answer;
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", selections),
              platform::S_OK);
    id.SetLong(frame);
    EXPECT_EQ(platform::MacroCallByName(*selections.payload.object, u"SelectID", platform::kInvokeMethod, &id, 1, answer),
              platform::S_OK);
    return answer;
  }
  WindowPoint Middle(std::int32_t frame) {
    const WindowRect r = Bounds(frame);
    return Client((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(FramePointerTest, SelectedBoxesAreOutlinedWhileFramesAreEditedAndTheOutlinesGoAfter) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EditFrames({a, b});
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 2);
  EXPECT_EQ(Caret().GetFrameUnit()->FeedbackItemCount(), 2);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  EXPECT_EQ(Outlines(), nullptr);
}

TEST_F(FramePointerTest, APressOnABoxDragsItAndTheReleaseLeavesItThere) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  EditFrames({a});
  const WindowRect before = Bounds(a);
  const Place placed = PlaceOf(a);
  const WindowPoint inside = Client(before.left + 1000, before.top + 1000);
  Drag(inside, {{inside.x + 20, inside.y}, {inside.x + 60, inside.y + 30}});
  const Place after = PlaceOf(a);
  EXPECT_GT(after.h, placed.h);
  EXPECT_GT(after.v, placed.v);
  EXPECT_EQ(after.width, placed.width) << "a move keeps the size";
  EXPECT_EQ(after.height, placed.height);
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending) << "the box waits for the next edit";
  EXPECT_FALSE(unit->IsActive());
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);
}

TEST_F(FramePointerTest, AHandleChoosesAResizeOfABoxSelectedAloneAndMovesBoxesSelectedTogether) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000);
  ASSERT_GE(b, 0);
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both ? "two selected" : "one selected");
    if (both) {
      EditFrames({a, b});
    } else {
      EditFrames({a});
    }
    const WindowRect before = Bounds(a);
    const Place placedA = PlaceOf(a);
    const Place placedB = PlaceOf(b);
    // Just inside the bottom-right corner, where its handle is drawn.
    const WindowPoint corner = Client(before.right, before.bottom);
    const WindowPoint onHandle{corner.x - 2, corner.y - 2};
    if (!both) {
      // The handle chooses a resize from the bottom-right corner.
      Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, onHandle);
      CFrameUnit* unit = Caret().GetFrameUnit();
      EXPECT_TRUE(unit->IsActive());
      EXPECT_EQ(unit->GetOperation(), CFrameUnit::kResize);
      EXPECT_EQ(unit->GetActiveHandle(), 128);
      EXPECT_EQ(control_->IsStatusFlagSet(26), 1);
      Send(platform::WM_LBUTTONUP, 0, onHandle);
      Pump();
      platform::AdvanceClockForTests(1000);
      EXPECT_FALSE(unit->IsActive());
      EXPECT_EQ(PlaceOf(a).h, placedA.h) << "let go where it began: nothing moved";
      continue;
    }
    Drag(onHandle, {{onHandle.x + 20, onHandle.y + 20}, {onHandle.x + 50, onHandle.y + 40}});
    const Place afterA = PlaceOf(a);
    EXPECT_EQ(afterA.width, placedA.width) << "moved, not resized";
    EXPECT_GT(afterA.h, placedA.h);
    EXPECT_GT(PlaceOf(b).h, placedB.h) << "both move";
  }
}

// A box selected alone, its bottom-right handle dragged down and to the right:
// the drag ends as a resize, the box grows both ways and the unit lets go.
TEST_F(FramePointerTest, AHandleDraggedByThePointerResizesTheBox) {
  const std::int32_t a = MakeBox(3000, 2000);
  EditFrames({a});
  const WindowRect before = Bounds(a);
  const Place placed = PlaceOf(a);
  const WindowPoint corner = Client(before.right, before.bottom);
  const WindowPoint onHandle{corner.x - 2, corner.y - 2};
  Drag(onHandle, {{onHandle.x + 20, onHandle.y + 20}, {onHandle.x + 50, onHandle.y + 40}});
  const Place after = PlaceOf(a);
  EXPECT_GT(after.width, placed.width);
  EXPECT_GT(after.height, placed.height);
  EXPECT_EQ(after.h, placed.h) << "the top-left corner stays";
  EXPECT_EQ(after.v, placed.v);
  EXPECT_FALSE(Caret().GetFrameUnit()->IsActive());
}

// Every handle of a box selected alone, pressed just inside the box and
// dragged away from it: the edges the handle holds follow the pointer, the
// others stay, and the release applies the resize.
TEST_F(FramePointerTest, EachHandleDraggedByThePointerMovesOnlyItsOwnEdges) {
  struct Case {
    int handle;
    int x, y;  // where on the box: -1 its left or top side, 0 the middle, 1 the right or bottom side
  };
  constexpr Case kCases[] = {{1, -1, 0}, {2, 0, -1}, {4, 1, 0},   {8, 0, 1},
                             {16, -1, -1}, {32, 1, -1}, {64, -1, 1}, {128, 1, 1}};
  const auto sign = [](std::int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
  const auto along = [](const WindowRect& r, int side, bool x) {
    const std::int32_t low = x ? r.left : r.top;
    const std::int32_t high = x ? r.right : r.bottom;
    return side < 0 ? low : (side > 0 ? high : low + (high - low) / 2);
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.handle);
    const std::int32_t a = MakeBox(4000, 3000, 3000, 3000);
    EditFrames({a});
    const WindowRect before = Bounds(a);
    const Place placed = PlaceOf(a);
    const WindowPoint at = Client(along(before, c.x, true), along(before, c.y, false));
    const WindowPoint onHandle{at.x - 2 * c.x, at.y - 2 * c.y};
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, onHandle);
    EXPECT_EQ(Caret().GetFrameUnit()->GetOperation(), CFrameUnit::kResize);
    EXPECT_EQ(Caret().GetFrameUnit()->GetActiveHandle(), c.handle);
    const WindowPoint to{onHandle.x + 20 * c.x, onHandle.y + 20 * c.y};
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {onHandle.x + 10 * c.x, onHandle.y + 10 * c.y});
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
    Send(platform::WM_LBUTTONUP, 0, to);
    Pump();
    platform::AdvanceClockForTests(1000);
    const Place after = PlaceOf(a);
    EXPECT_EQ(sign(after.width - placed.width), c.x != 0 ? 1 : 0);
    EXPECT_EQ(sign(after.height - placed.height), c.y != 0 ? 1 : 0);
    EXPECT_EQ(sign(after.h - placed.h), c.x < 0 ? -1 : 0) << "only a left edge moves the box's left";
    EXPECT_EQ(sign(after.v - placed.v), c.y < 0 ? -1 : 0);
    EXPECT_FALSE(Caret().GetFrameUnit()->IsActive());
    EXPECT_EQ(control_->IsStatusFlagSet(26), 0) << "the operation ended";
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);  // the resize
    ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);  // the box
    Pump();
  }
}

// A box's corner handle dragged into the box makes it smaller: a box holds
// no more than its text and margins as its least size.
TEST_F(FramePointerTest, ACornerHandleDraggedInwardsMakesTheBoxSmaller) {
  const std::int32_t a = MakeBox(4000, 3000, 3000, 3000);
  EditFrames({a});
  const WindowRect before = Bounds(a);
  const Place placed = PlaceOf(a);
  const WindowPoint corner = Client(before.right, before.bottom);
  const WindowPoint onHandle{corner.x - 2, corner.y - 2};
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, onHandle);
  ASSERT_EQ(Caret().GetFrameUnit()->GetOperation(), CFrameUnit::kResize);
  ASSERT_EQ(Caret().GetFrameUnit()->GetActiveHandle(), 128);
  const WindowPoint to{onHandle.x - 40, onHandle.y - 30};
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {onHandle.x - 20, onHandle.y - 15});
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  Send(platform::WM_LBUTTONUP, 0, to);
  Pump();
  const Place after = PlaceOf(a);
  EXPECT_LT(after.width, placed.width);
  EXPECT_LT(after.height, placed.height);
  EXPECT_EQ(after.h, placed.h) << "the opposite corner stays";
  EXPECT_EQ(after.v, placed.v);
}

// The keys go on from where the pointer left the box: Shift with an arrow
// resizes it from its bottom-right handle as it now stands, and Enter
// applies the steps.
TEST_F(FramePointerTest, ShiftArrowsAfterAPointerResizeShrinkTheBoxFromItsNewCorner) {
  const std::int32_t a = MakeBox(4000, 3000, 3000, 3000);
  EditFrames({a});
  const WindowRect before = Bounds(a);
  const WindowPoint corner = Client(before.right, before.bottom);
  Drag({corner.x - 2, corner.y - 2}, {{corner.x - 22, corner.y - 17}, {corner.x - 42, corner.y - 32}});
  const Place dragged = PlaceOf(a);
  ASSERT_LT(dragged.width, 4000);
  const WindowRect shown = Bounds(a);
  EXPECT_EQ(shown.right - shown.left, dragged.width) << "the box stands on its page as it was resized";
  EXPECT_EQ(shown.bottom - shown.top, dragged.height);
  Press(platform::VK_LEFT, kShiftStateShift);
  Press(platform::VK_UP, kShiftStateShift);
  Press(platform::VK_RETURN);
  const Place after = PlaceOf(a);
  EXPECT_LT(after.width, dragged.width);
  EXPECT_LT(after.height, dragged.height);
  EXPECT_EQ(after.h, dragged.h) << "the opposite corner stays";
  EXPECT_EQ(after.v, dragged.v);
}

// Control held through the drag copies: the box stays, a copy of its size
// stands where the box would have gone, and one undo takes the copy away.
TEST_F(FramePointerTest, AControlDragLeavesTheBoxAndPutsACopyWhereItWouldHaveGone) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  const auto boxes = [&] {
    std::vector<std::int32_t> out;
    CFrameTable& table = *Frames().GetFrameTable();
    for (std::int32_t i = 0; i < table.FrameCount(); ++i) {
      if (table.GetFrame(i)) out.push_back(i);
    }
    return out;
  };
  EditFrames({a});
  const WindowRect before = Bounds(a);
  const Place placed = PlaceOf(a);
  const WindowPoint inside = Client(before.left + 1000, before.top + 1000);
  const WindowPoint to{inside.x + 60, inside.y + 30};
  Drag(inside, {{inside.x + 20, inside.y}, to}, platform::MK_CONTROL);
  ASSERT_EQ(boxes().size(), 2u);
  const std::int32_t copy = boxes()[0] == a ? boxes()[1] : boxes()[0];
  const Place left = PlaceOf(a);
  EXPECT_EQ(left.h, placed.h) << "the box stays";
  EXPECT_EQ(left.v, placed.v);
  const Place made = PlaceOf(copy);
  EXPECT_EQ(made.width, placed.width);
  EXPECT_EQ(made.height, placed.height);
  EXPECT_GT(made.h, placed.h);
  EXPECT_GT(made.v, placed.v);
  const WindowRect copied = Bounds(copy);
  EXPECT_GT(copied.left, before.left);
  EXPECT_GT(copied.top, before.top);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a)) << "the drag keeps the box selected";

  // A plain drag of the same distance puts the box where the copy was. The
  // copy goes first: dropped onto it, the box would go into its text.
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  Pump();
  EXPECT_EQ(boxes(), (std::vector<std::int32_t>{a}));
  EditFrames({a});
  Drag(inside, {{inside.x + 20, inside.y}, to});
  EXPECT_EQ(PlaceOf(a).h, made.h);
  EXPECT_EQ(PlaceOf(a).v, made.v);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  Pump();
  EXPECT_EQ(boxes(), (std::vector<std::int32_t>{a}));
  EXPECT_EQ(PlaceOf(a).h, placed.h);
}

TEST_F(FramePointerTest, ControlOnASelectedBoxDeselectsItOnlyAtTheRelease) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000);
  EditFrames({a, b});
  const WindowRect box = Bounds(b);
  const Place placedA = PlaceOf(a);
  const Place placedB = PlaceOf(b);
  const WindowPoint inside = Client(box.left + 500, box.top + 500);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL, inside);
  EXPECT_EQ(Frames().GetSelection().GetCount(), 2) << "the press deselects nothing at once";
  const std::int32_t toggled = Caret().PendingFrame();
  EXPECT_TRUE(toggled == a || toggled == b);
  Send(platform::WM_LBUTTONUP, platform::MK_CONTROL, inside);
  Pump();
  EXPECT_FALSE(Frames().GetSelection().IsSelected(toggled));
  EXPECT_EQ(Frames().GetSelection().GetCount(), 1);
  EXPECT_EQ(Caret().PendingFrame(), -1);
  EXPECT_EQ(PlaceOf(a).h, placedA.h) << "nothing moved";
  EXPECT_EQ(PlaceOf(b).h, placedB.h);
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);
}

TEST_F(FramePointerTest, APressSelectsABoxUnlessTheDocumentIsBeingCorrected) {
  const std::int32_t a = MakeBox(3000, 2000);
  const WindowRect box = Bounds(a);
  for (const std::uint32_t flags : {0x2u, 0u}) {
    SCOPED_TRACE(flags);
    EditFrames({});
    control_->SetDocumentStateFlags(flags);
    Drag(Client((box.left + box.right) / 2, (box.top + box.bottom) / 2), {});
    EXPECT_EQ(Frames().GetSelection().IsSelected(a), flags == 0);
    control_->SetDocumentStateFlags(0);
  }
}

// In text editing a press on a merge field picks it for frame editing, and
// a drag from the press moves it; while the document is being corrected the
// field can neither be picked nor hold the caret, and the host is told so.
TEST_F(FramePointerTest, APressInTheTextOnAMergeFieldSelectsItUnlessItRefusesEditing) {
  const std::int32_t field = MakeFrame(CFrameBase::kMergeField, 3000, 2000);
  ASSERT_GE(field, 0);
  const WindowRect box = Bounds(field);
  const WindowPoint inside = Client((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  const struct {
    std::uint32_t documentFlags;
    bool selected;
    std::int32_t mode;
    bool refused;
  } cases[] = {{0x2, false, 1, true}, {0, true, kFrameEditing, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.documentFlags);
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    control_->SetDocumentStateFlags(c.documentFlags);
    sink_.events.clear();
    Drag(inside, {});
    EXPECT_EQ(Frames().GetSelection().IsSelected(field), c.selected);
    EXPECT_EQ(control_->EditMode(), c.mode);
    bool refused = false;
    for (const auto& e : sink_.events) {
      refused |= e.dispid == kEventInquireInstruction && e.args[0] == "i4:" + std::to_string(0x010114B4);
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_FALSE(platform::GetCapture());
    control_->SetDocumentStateFlags(0);
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
  Frames().EndFrameSelection();
  const Place before = PlaceOf(field);
  Drag(inside, {{inside.x + 20, inside.y}, {inside.x + 60, inside.y + 30}});
  EXPECT_GT(PlaceOf(field).h, before.h) << "the press that picks the field moves it";
  EXPECT_EQ(PlaceOf(field).width, before.width);
}

// A press on an embedded object that links somewhere follows the link when
// the button comes up on the same object; let go beside it, nothing is
// followed; with Control the press selects the object as any other.
TEST_F(FramePointerTest, AClickOnAnObjectsLinkTellsTheHostAndControlSelectsTheObjectInstead) {
  // An object frame with no server behind it: its link alone answers the pointer.
  CFrameTable& table = *control_->GetDocumentFrameTable();
  const std::int32_t object = table.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject));
  ASSERT_GE(object, 0);
  table.SetSize(object, 3000, 2000);
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  ASSERT_GT(text.InsertFrameAnchor(0, object, false, false), 0);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  control_->GetLayoutManager()->ResetPageLayout();
  ASSERT_EQ(control_->GetLayoutManager()->FormatToPage(0, 0), 1);
  Pump();
  auto* frame = dynamic_cast<CEmbedFrame*>(table.GetFrame(object));
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kAddress, u"http://a"));
  ASSERT_TRUE(frame->SetHyperlinkString(HyperlinkStrings::kSubAddress, u"top"));
  const WindowRect box = Bounds(object);
  const WindowPoint inside = Client((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  const WindowPoint beside = Client(box.right + 1500, (box.top + box.bottom) / 2);
  const struct {
    std::uint32_t keys;
    WindowPoint release;
    std::vector<std::string> followed;
    std::int32_t mode;
  } cases[] = {
      {0, inside, {"str:http://a str:top"}, 1},
      {0, beside, {}, 1},
      {platform::MK_CONTROL, inside, {}, kFrameEditing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys + 10 * (c.release.x == beside.x));
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    sink_.events.clear();
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | c.keys, inside);
    Send(platform::WM_LBUTTONUP, c.keys, c.release);
    Pump();
    platform::AdvanceClockForTests(1000);
    std::vector<std::string> followed;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventHyperLinkClicked) followed.push_back(e.args.at(0) + " " + e.args.at(1));
    }
    EXPECT_EQ(followed, c.followed);
    EXPECT_EQ(control_->EditMode(), c.mode);
    EXPECT_EQ(Frames().GetSelection().IsSelected(object), c.mode == kFrameEditing);
    EXPECT_FALSE(platform::GetCapture());
  }
}

// While boxes are being made a drag draws one from the press to the
// release, and text editing comes back; with Control the making goes on.
TEST_F(FramePointerTest, InTheMakingModeADragDrawsABoxFromThePressToTheRelease) {
  constexpr std::int32_t kFrameMaking = 3;
  const struct {
    std::uint32_t keys;
    std::int32_t modeAfter;
  } cases[] = {{0, 1}, {platform::MK_CONTROL, kFrameMaking}};
  std::int32_t top = 5000;
  constexpr std::int32_t left = 6000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(control_->SetEditMode(1), 1);
    automation::MacroValue doc, setup, answer;
    doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
    ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"FrameSetup", setup), platform::S_OK);
    ASSERT_EQ(platform::MacroCallByName(*setup.payload.object, u"EnterLayoutboxMake", platform::kInvokeMethod, nullptr,
                                        0, answer),
              platform::S_OK);
    ASSERT_EQ(control_->SetEditMode(kFrameMaking), 1);
    const std::int32_t before = Frames().GetFrameTable()->FrameCount();
    const WindowPoint from = Client(left, top);
    const WindowPoint to = Client(left + 6000, top + 4000);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | c.keys, from);
    EXPECT_TRUE(Caret().IsFrameUnitReady()) << "the press begins the frame";
    EXPECT_EQ(control_->EditMode(), kFrameMaking);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON | c.keys, Client(left + 3000, top + 2000));
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON | c.keys, to);
    Send(platform::WM_LBUTTONUP, c.keys, to);
    Pump();
    platform::AdvanceClockForTests(1000);  // the next press is no double click
    ASSERT_EQ(Frames().GetFrameTable()->FrameCount(), before + 1);
    const std::int32_t made = before;
    EXPECT_EQ(Frames().GetFrameTable()->GetFrameKind(made), CFrameBase::kLayoutBox);
    const WindowRect r = Bounds(made);
    // The corners snap to the page's grid: a few cells at most.
    constexpr std::int32_t kSnap = 800;
    EXPECT_NEAR(r.left, left, kSnap);
    EXPECT_NEAR(r.top, top, kSnap);
    EXPECT_NEAR(r.right, left + 6000, kSnap);
    EXPECT_NEAR(r.bottom, top + 4000, kSnap);
    EXPECT_EQ(control_->EditMode(), c.modeAfter);
    EXPECT_FALSE(platform::GetCapture());
    top += 6000;
  }
  ASSERT_EQ(control_->SetEditMode(1), 1);
}

// While frames are edited, a frame a macro selects by its identifier is
// outlined beside the others; selected alone through its own object, it is
// the only one outlined.
TEST_F(FramePointerTest, AFrameAMacroSelectsWhileFramesAreEditedIsOutlinedWithTheOthersOrAlone) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 5000, 0);
  EditFrames({a});
  ASSERT_NE(Outlines(), nullptr);
  ASSERT_EQ(Outlines()->FrameCount(), 1);
  automation::MacroValue doc, selections, frame, r;
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"FrameSelections", selections), platform::S_OK);
  automation::MacroValue id;
  id.SetLong(b);
  ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, u"SelectID", platform::kInvokeMethod, &id, 1, frame),
            platform::S_OK);
  ASSERT_EQ(frame.Type(), platform::kMacroObject);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b));
  EXPECT_EQ(Caret().GetFrameUnit()->FeedbackItemCount(), 2);
  EXPECT_EQ(Outlines()->FrameCount(), 2);
  ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, u"SelectID", platform::kInvokeMethod, &id, 1, r),
            platform::S_OK);
  EXPECT_EQ(Outlines()->FrameCount(), 2) << "a frame selected again stays selected";
  id.SetLong(a);
  automation::MacroValue first;
  ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, u"SelectID", platform::kInvokeMethod, &id, 1, first),
            platform::S_OK);
  ASSERT_EQ(platform::MacroCallByName(*frame.payload.object, u"Select", platform::kInvokeMethod, nullptr, 0, r),
            platform::S_OK);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b)) << "already selected: nothing changes";
  EXPECT_EQ(Outlines()->FrameCount(), 2);
  // Deselected first, then selected alone.
  ASSERT_TRUE(Caret().GetFrameUnit()->SelectFrame(b, true));
  ASSERT_EQ(Outlines()->FrameCount(), 1);
  ASSERT_EQ(platform::MacroCallByName(*frame.payload.object, u"Select", platform::kInvokeMethod, nullptr, 0, r),
            platform::S_OK);
  EXPECT_FALSE(Frames().GetSelection().IsSelected(a));
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b));
  EXPECT_EQ(Caret().GetFrameUnit()->FeedbackItemCount(), 1);
  EXPECT_EQ(Outlines()->FrameCount(), 1);
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
}

// Outside frame editing a frame a macro selects takes the control into frame
// editing, outlined there; a frame that cannot be selected leaves the control
// in text editing.
TEST_F(FramePointerTest, AFrameAMacroSelectsInTextEditingIsEditedAsAFrame) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  automation::MacroValue r;
  const auto textEditing = [&] {
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    ASSERT_EQ(Outlines(), nullptr);
  };
  textEditing();
  automation::MacroValue frame = SelectById(a);
  ASSERT_EQ(frame.Type(), platform::kMacroObject);
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);

  textEditing();
  ASSERT_EQ(platform::MacroCallByName(*frame.payload.object, u"Select", platform::kInvokeMethod, nullptr, 0, r),
            platform::S_OK);
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);

  textEditing();
  EXPECT_NE(SelectById(a + 100).Type(), platform::kMacroObject);
  EXPECT_EQ(control_->EditMode(), 1) << "no frame: text editing stays";
  EXPECT_EQ(Frames().GetSelection().GetCount(), 0);
}

// A frame a macro selects on another page than the caret's takes the caret
// to the frame's page, where the frame is outlined.
TEST_F(FramePointerTest, AFrameAMacroSelectsOnAnotherPageTakesTheCaretThere) {
  std::u16string lines;
  for (int i = 0; i < 80; ++i) lines += u"line\n";
  testing::TypeAtCaret(*control_, lines);
  Pump();
  const std::int32_t last = Caret().GetLocation().page;
  ASSERT_GT(last, 0) << "the text runs over more than one page";
  FrameSpec spec;
  spec.kind = CFrameBase::kLayoutBox;
  spec.width = 3000;
  spec.height = 2000;
  const std::int32_t box = Frames().CreateFrameAt(spec);
  ASSERT_GE(box, 0);
  if (FrameControllerHost* host = Frames().Host()) host->EndUndoStep();
  Pump();
  Frames().EndFrameSelection();
  ASSERT_EQ(Caret().SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  Pump();
  ASSERT_EQ(Caret().GetLocation().page, 0);
  ASSERT_EQ(SelectById(box).Type(), platform::kMacroObject);
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  EXPECT_EQ(Caret().GetLocation().page, last);
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);
}

// Frames edited and then cut or deleted by a macro take the caret out of
// frame editing: nothing is left to edit, and the text takes the next
// command again.
TEST_F(FramePointerTest, CuttingOrDeletingTheFramesBeingEditedReturnsToTheText) {
  for (const char16_t* member : {u"Cut", u"Delete"}) {
    SCOPED_TRACE(member[0] == u'C' ? "cut" : "delete");
    const std::int32_t a = MakeBox(3000, 2000);
    ASSERT_GE(a, 0);
    EditFrames({a});
    ASSERT_EQ(control_->EditMode(), kFrameEditing);
    automation::MacroValue selections, answer;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", selections),
              platform::S_OK);
    ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, member, platform::kInvokeMethod, nullptr, 0,
                                        answer),
              platform::S_OK);
    EXPECT_EQ(answer.ToLong(), 0);
    EXPECT_EQ(Frames().GetFrameTable()->GetFrame(a), nullptr);
    EXPECT_EQ(control_->EditMode(), 1);
    EXPECT_EQ(Outlines(), nullptr);
  }
}

// Picking a point with the keys, the release of a click says where:
// xovSelectFramePoint with 1 (2 with Control) and, while recording, the
// point in millimetres with its 1-based page.
TEST_F(FramePointerTest, AClickWhilePickingAPointTellsTheHostAndRecordsThePoint) {
  const std::int32_t a = MakeBox(3000, 2000);
  EditFrames({a});
  ASSERT_EQ(Caret().StartFrameKeyMode(), 1);
  control_->SetMacroRecording(true);
  sink_.events.clear();
  const WindowRect box = Bounds(a);
  Drag(Client(box.right + 2000, box.bottom + 2000), {});
  control_->SetMacroRecording(false);
  std::vector<std::string> picked;
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventSelectFramePoint && !e.args.empty()) picked.push_back(e.args[0]);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"i4:1"}));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"i4:1673"}));
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a)) << "picking a point selects nothing";
}


// ---- The right button and the control's own messages ------------------------------

class FrameRoutingTest : public FramePointerTest {
 protected:
  // The kinds of the shortcut menus asked for since the events were cleared.
  std::vector<std::string> Menus() { return FirstArgs(kEventShortcutMenuRequired); }
  void RightClick(WindowPoint p) {
    Send(platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, p);
    Send(platform::WM_RBUTTONUP, 0, p);
    Pump();
  }
  // A press on the box and a drag that has not been let go.
  void PressAndDrag(std::int32_t frame, WindowPoint by) {
    const WindowPoint from = Middle(frame);
    Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {from.x + by.x / 2, from.y + by.y / 2});
    Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {from.x + by.x, from.y + by.y});
  }
};

// While figures are edited (edit mode 10) the host is asked for menu 30:
// the document has its IEdit to edit with.
TEST_F(FrameRoutingTest, ARightClickWhileFiguresAreEditedAsksForTheMenuWithTheEditObject) {
  ASSERT_EQ(control_->SetEditMode(10), 1);
  sink_.events.clear();
  RightClick({60, 50});
  EXPECT_EQ(Menus(), (std::vector<std::string>{"i4:30"}));
}

// A right click on a box in the text selects it for frame editing before the
// menu is asked for, so the host gets the box's menu; a box of a selection
// keeps the others; beside the boxes, or while the document is corrected,
// nothing is selected.
TEST_F(FrameRoutingTest, ARightClickSelectsTheBoxUnderThePointBeforeTheMenu) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 0, 4000);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_NE(Bounds(a).top, Bounds(b).top);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  sink_.events.clear();
  RightClick(Middle(b));
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b));
  EXPECT_EQ(Frames().GetSelection().GetCount(), 1);
  EXPECT_EQ(Menus(), (std::vector<std::string>{"i4:16"})) << "the menu of a layout box";
  ASSERT_NE(Outlines(), nullptr);
  EXPECT_EQ(Outlines()->FrameCount(), 1);

  // A box of two selected together: both stay, and the menu is that of several frames.
  EditFrames({a, b});
  RightClick(Middle(a));
  EXPECT_EQ(Frames().GetSelection().GetCount(), 2);
  EXPECT_EQ(Menus(), (std::vector<std::string>{"i4:43"}));

  // Another box while one is edited: it becomes the one selected.
  EditFrames({a});
  RightClick(Middle(b));
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b));
  EXPECT_FALSE(Frames().GetSelection().IsSelected(a));

  // The release alone selects too (the press may have gone elsewhere).
  ASSERT_EQ(control_->SetEditMode(1), 1);
  Frames().EndFrameSelection();
  Send(platform::WM_RBUTTONUP, 0, Middle(a));
  Pump();
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));

  // Beside the boxes, and on a box of a document being corrected: nothing.
  const WindowRect box = Bounds(a);
  for (const auto& [flags, point] : {std::pair{0u, Client(box.right + 3000, box.top)}, std::pair{0x2u, Middle(a)}}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(control_->SetEditMode(1), 1);
    Frames().EndFrameSelection();
    control_->SetDocumentStateFlags(flags);
    RightClick(point);
    control_->SetDocumentStateFlags(0);
    EXPECT_EQ(Frames().GetSelection().GetCount(), 0);
    EXPECT_EQ(control_->EditMode(), 1);
  }
}

// A right double click on a box opens it: the caret goes into its text and
// the opening is recorded; on an object without an item, or beside the
// boxes, the caret stays.
TEST_F(FrameRoutingTest, ARightDoubleClickOnABoxPutsTheCaretIntoItsText) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  ASSERT_EQ(control_->SetEditMode(1), 1);
  const AreaRef before = Caret().GetArea();
  ASSERT_NE(before.kind, AreaRef::kFrameText);
  const WindowRect box = Bounds(a);
  Send(platform::WM_RBUTTONDBLCLK, 0, Client(box.right + 3000, box.top));
  Pump();
  EXPECT_EQ(Caret().GetArea().kind, before.kind) << "beside the box nothing opens";

  control_->SetMacroRecording(true);
  sink_.events.clear();
  Send(platform::WM_RBUTTONDBLCLK, 0, Middle(a));
  Pump();
  control_->SetMacroRecording(false);
  EXPECT_EQ(Caret().GetArea().kind, AreaRef::kFrameText);
  EXPECT_EQ(Caret().GetArea().owner, a);
  EXPECT_EQ(control_->EditMode(), 1) << "the box's text is edited as text";
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"i4:783"}));
}

// WM_CANCELMODE during a drag ends the frames' tracking: the release that
// follows moves nothing, and the box stays selected for the next edit.
TEST_F(FrameRoutingTest, CancelModeDuringADragLeavesTheBoxWhereItWas) {
  const std::int32_t a = MakeBox(3000, 2000);
  EditFrames({a});
  const Place placed = PlaceOf(a);
  PressAndDrag(a, {60, 30});
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(unit->IsActive());
  platform::SendMessage(hwnd_, platform::WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(unit->IsActive());
  EXPECT_EQ(unit->GetOperation(), CFrameUnit::kPending);
  const WindowPoint to{Middle(a).x + 60, Middle(a).y + 30};
  Send(platform::WM_LBUTTONUP, 0, to);
  Pump();
  EXPECT_EQ(PlaceOf(a).h, placed.h);
  EXPECT_EQ(PlaceOf(a).v, placed.v);
  EXPECT_TRUE(Frames().GetSelection().IsSelected(a));
  EXPECT_EQ(control_->EditMode(), kFrameEditing);
}

// The same while a new box is drawn: nothing is made at the release.
TEST_F(FrameRoutingTest, CancelModeWhileABoxIsDrawnMakesNone) {
  constexpr std::int32_t kFrameMaking = 3;
  automation::MacroValue setup, answer;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSetup", setup), platform::S_OK);
  ASSERT_EQ(platform::MacroCallByName(*setup.payload.object, u"EnterLayoutboxMake", platform::kInvokeMethod, nullptr, 0,
                                      answer),
            platform::S_OK);
  ASSERT_EQ(control_->SetEditMode(kFrameMaking), 1);
  const std::int32_t before = Frames().GetFrameTable()->FrameCount();
  const WindowPoint from = Client(6000, 5000);
  const WindowPoint to = Client(12000, 9000);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  ASSERT_TRUE(Caret().GetFrameUnit()->IsActive());
  platform::SendMessage(hwnd_, platform::WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(Caret().GetFrameUnit()->IsActive());
  Send(platform::WM_LBUTTONUP, 0, to);
  Pump();
  EXPECT_EQ(Frames().GetFrameTable()->FrameCount(), before);
}

// Shift pressed while a box is dragged locks the drag to its longer axis at
// once, without a move of the pointer; let go, the lock goes again.
TEST_F(FrameRoutingTest, ShiftDuringADragLocksTheOutlineToTheLongerAxisAtOnce) {
  const std::int32_t a = MakeBox(3000, 2000);
  EditFrames({a});
  const WindowRect start = Bounds(a);
  PressAndDrag(a, {60, 20});
  CFrameUnit* unit = Caret().GetFrameUnit();
  ASSERT_NE(unit, nullptr);
  WindowRect free{};
  ASSERT_TRUE(unit->TrackedRect(free));
  ASSERT_NE(free.top, start.top) << "the free drag goes down too";
  platform::SetKeyStateForTests(platform::VK_SHIFT, true);
  platform::SendMessage(hwnd_, platform::WM_KEYDOWN, platform::VK_SHIFT, 1);
  WindowRect locked{};
  ASSERT_TRUE(unit->TrackedRect(locked));
  EXPECT_EQ(locked.top, start.top) << "only the longer displacement is kept";
  EXPECT_EQ(locked.left, free.left);
  platform::SetKeyStateForTests(platform::VK_SHIFT, false);
  platform::SendMessage(hwnd_, platform::WM_KEYUP, platform::VK_SHIFT, 0);
  WindowRect again{};
  ASSERT_TRUE(unit->TrackedRect(again));
  EXPECT_EQ(again.top, free.top);
  Send(platform::WM_LBUTTONUP, 0, {Middle(a).x + 60, Middle(a).y + 20});
  Pump();
}

// The container's interface dying between a Control press and its release
// forgets the deselection the press left pending: the release keeps the box.
TEST_F(FrameRoutingTest, ADeadContainerInterfaceForgetsTheDeselectionAPressLeftPending) {
  const std::int32_t a = MakeBox(3000, 2000);
  const std::int32_t b = MakeBox(2000, 1000, 0, 4000);
  EditFrames({a, b});
  const WindowPoint inside = Middle(b);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL, inside);
  ASSERT_EQ(Caret().PendingFrame(), b);
  constexpr std::int32_t kAmbientUiDead = -710;
  control_->SetUserInterfaceDead(true);
  control_->OnAmbientPropertyChange(kAmbientUiDead);
  control_->SetUserInterfaceDead(false);
  EXPECT_EQ(Caret().PendingFrame(), -1);
  Send(platform::WM_LBUTTONUP, platform::MK_CONTROL, inside);
  Pump();
  EXPECT_TRUE(Frames().GetSelection().IsSelected(b));
  EXPECT_EQ(Frames().GetSelection().GetCount(), 2);
}

// A box in the text cannot be duplicated several times: the tracker is not
// in a state to act (0x1010001). Starting fails quietly: the host is never
// asked, nothing is copied.
TEST_F(FrameRoutingTest, ADuplicateOfABoxInTheTextStartsNotAndTheHostIsNeverAsked) {
  Frames().GetSetup().anchorKind = 0;
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  ASSERT_EQ(Frames().GetFrameTable()->GetFrame(a)->GetPlacementType(), 0);
  EditFrames({a});
  automation::MacroValue selections, unit, started;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", selections),
            platform::S_OK);
  automation::MacroValue counts[2];
  counts[0].SetLong(3);
  counts[1].SetLong(1);
  ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, u"CreateDuplicateFrame", platform::kInvokeMethod,
                                      counts, 2, unit),
            platform::S_OK);
  ASSERT_EQ(unit.Type(), platform::kMacroObject);
  const std::int32_t frames = Frames().GetFrameTable()->FrameCount();
  sink_.events.clear();
  ASSERT_EQ(platform::MacroCallByName(*unit.payload.object, u"Start", platform::kInvokeMethod, nullptr, 0, started),
            platform::S_OK);
  EXPECT_FALSE(started.ToBool());
  EXPECT_FALSE(Caret().GetFrameUnit()->IsActive());
  for (const auto& e : sink_.events) {
    EXPECT_NE(e.dispid, kEventInquireInstruction) << (e.args.empty() ? "" : e.args[0]);
  }
  EXPECT_EQ(Frames().GetFrameTable()->FrameCount(), frames);
}

// Ctrl+G goes to the host as a key, but never while frames are selected.
// (Frame editing's own table hands Ctrl+J on as a command of its own.)
TEST_F(FrameRoutingTest, CtrlGReachesTheHostOnlyWhileNoFrameIsSelected) {
  const std::int32_t a = MakeBox(3000, 2000);
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    if (selected) {
      EditFrames({a});
    } else {
      ASSERT_EQ(control_->SetEditMode(1), 1);
      Frames().EndFrameSelection();
    }
    sink_.events.clear();
    Press(platform::VK_G, kShiftStateCtrl);
    int keyEvents = 0;
    for (const auto& e : sink_.events) keyEvents += e.dispid == kEventKeyEvent ? 1 : 0;
    EXPECT_EQ(keyEvents, selected ? 0 : 1);
  }
}


// ---- The unit's tracker scripted ----------------------------------------------------

// What the scripted trackers were asked, and what they answer instead of
// the real operation (0: the real operation answers).
struct TrackerScript {
  int starts = 0;
  int tracks = 0;
  int ends = 0;
  std::int32_t startAnswer = 0;
  std::int32_t trackAnswer = 0;
  std::int32_t endAnswer = 0;
};

class ScriptedTracker final : public CFrameOperation {
 public:
  ScriptedTracker(Kind kind, CFrameController& controller, FrameOperationLayout* layout, TrackerScript& script)
      : CFrameOperation(kind, controller, layout), script_(script) {}
  std::int32_t Start(WindowPoint p, std::int32_t page, bool a, bool b) override {
    ++script_.starts;
    return script_.startAnswer ? script_.startAnswer : CFrameOperation::Start(p, page, a, b);
  }
  std::int32_t Track(WindowPoint p, std::int32_t page, bool a, bool b) override {
    ++script_.tracks;
    return script_.trackAnswer ? script_.trackAnswer : CFrameOperation::Track(p, page, a, b);
  }
  std::int32_t End(WindowPoint p, std::int32_t page, bool a, bool b) override {
    ++script_.ends;
    return script_.endAnswer ? script_.endAnswer : CFrameOperation::End(p, page, a, b);
  }

 private:
  TrackerScript& script_;
};

class FrameTrackerTest : public FramePointerTest {
 protected:
  void TearDown() override {
    Frames().SetOperationMaker({});
    FramePointerTest::TearDown();
  }
  void Script() {
    Frames().SetOperationMaker([this](CFrameOperation::Kind kind, CFrameController& c, FrameOperationLayout* l) {
      return std::make_unique<ScriptedTracker>(kind, c, l, script_);
    });
  }
  // The message ids the host was asked about since the events were cleared.
  std::vector<std::string> Asked() { return FirstArgs(kEventInquireInstruction); }
  // The host answers every question so.
  void AnswerHost(std::int32_t answer) {
    sink_.answer = [this, answer](std::int32_t dispid, platform::MacroValueRecord*) {
      if (dispid == kEventInquireInstruction) control_->SetInquireInstructionResult(answer);
    };
  }
  TrackerScript script_;
};

constexpr std::int32_t kNotInAStateToAct = 0x1010001;
constexpr std::int32_t kOperationFailed = 0x101000A;
constexpr std::int32_t kOutsideThePage = 0x101138B;
constexpr std::int32_t kEventFrameRectStatus = 10;

std::string Long(std::int32_t v) { return "i4:" + std::to_string(v); }

// A drag reaches the tracker only where the point, a modifier or the page
// changed: the pointer moved to where it already is, or the unit told the
// point, modifiers and page the tracker has, asks the tracker nothing.
TEST_F(FrameTrackerTest, TrackingToWhatTheTrackerAlreadyHasCallsItNot) {
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  EditFrames({a});
  Script();
  const WindowPoint from = Middle(a);
  Send(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, from);
  ASSERT_EQ(script_.starts, 1);
  CFrameUnit& unit = *Caret().GetFrameUnit();
  ASSERT_TRUE(unit.IsActive());
  const WindowPoint to{from.x + 30, from.y + 20};
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  ASSERT_EQ(script_.tracks, 1);
  Send(platform::WM_MOUSEMOVE, platform::MK_LBUTTON, to);
  EXPECT_EQ(script_.tracks, 1) << "the pointer did not move";
  const PagePoint at = Caret().GetPagePoint();
  const std::int32_t page = Caret().GetLocation().page;
  struct Step {
    const char* what;
    PagePoint point;
    std::int32_t page;
    bool shift, ctrl;
    int calls;
  };
  const Step steps[] = {
      {"the same", at, page, false, false, 0},
      {"another x", {at.x + 500, at.y}, page, false, false, 1},
      {"there again", {at.x + 500, at.y}, page, false, false, 0},
      {"another y", {at.x + 500, at.y + 500}, page, false, false, 1},
      {"with Shift", {at.x + 500, at.y + 500}, page, true, false, 1},
      {"Shift again", {at.x + 500, at.y + 500}, page, true, false, 0},
      {"with Control", {at.x + 500, at.y + 500}, page, true, true, 1},
      {"Control again", {at.x + 500, at.y + 500}, page, true, true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int before = script_.tracks;
    static_cast<void>(unit.Track(s.point, s.page, s.shift, s.ctrl));  // only the calls are counted
    EXPECT_EQ(script_.tracks - before, s.calls);
  }
  Send(platform::WM_LBUTTONUP, 0, to);
  Pump();
}

// A tracker that answers "not in a state to act" at its start, a step or
// its end is never shown to the host and leaves no message for the
// control's last error; the frame stays where it was. Any other message is
// shown, with its id.
TEST_F(FrameTrackerTest, NotInAStateToActNeverReachesTheHost) {
  struct Row {
    const char* step;
    std::int32_t TrackerScript::*answer;
    std::int32_t message;
    bool shown;
  };
  const Row rows[] = {
      {"start", &TrackerScript::startAnswer, kNotInAStateToAct, false},
      {"track", &TrackerScript::trackAnswer, kNotInAStateToAct, false},
      {"end", &TrackerScript::endAnswer, kNotInAStateToAct, false},
      {"start", &TrackerScript::startAnswer, kOperationFailed, true},
      {"track", &TrackerScript::trackAnswer, kOperationFailed, true},
      {"end", &TrackerScript::endAnswer, kOperationFailed, true},
  };
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  const Place before = PlaceOf(a);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.step) + " " + Long(row.message));
    EditFrames({a});
    script_ = {};
    script_.*row.answer = row.message;
    Script();
    static_cast<void>(control_->TakeLastError());
    const WindowPoint from = Middle(a);
    Drag(from, {{from.x + 40, from.y + 30}});
    // A refused start is tried again as the pointer moves on.
    EXPECT_GE(script_.starts, 1);
    const std::vector<std::string> asked = Asked();
    EXPECT_EQ(asked.empty(), !row.shown);
    for (const std::string& id : asked) EXPECT_EQ(id, Long(row.message));
    EXPECT_EQ(Caret().GetFrameUnit()->PendingMessage(), row.shown ? row.message : 0);
    const Place after = PlaceOf(a);
    EXPECT_EQ(after.h, before.h);
    EXPECT_EQ(after.v, before.v);
    Frames().SetOperationMaker({});
  }
}

// The Enter key in an operation a macro prepared ends it where the keys
// took it. Refused there, the host's answer decides: 2 goes back to
// tracking (only the cancellation 22 is recorded, no status event), any
// other answer gives the operation up (status event 0, records 22 and 695).
TEST_F(FrameTrackerTest, EnterInAPreparedOperationFollowsTheHostsAnswerToARefusal) {
  struct Row {
    std::int32_t answer;
    std::vector<std::string> recorded;
    std::vector<std::string> status;
    bool active;
  };
  const Row rows[] = {
      {2, {Long(22)}, {}, false},
      {1, {Long(22), Long(695)}, {Long(0)}, false},
  };
  const std::int32_t a = MakeBox(3000, 2000);
  ASSERT_GE(a, 0);
  const Place before = PlaceOf(a);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    EditFrames({a});
    script_ = {};
    script_.endAnswer = kOutsideThePage;
    Script();
    AnswerHost(row.answer);
    automation::MacroValue selections, unit;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", selections),
              platform::S_OK);
    ASSERT_EQ(platform::MacroCallByName(*selections.payload.object, u"CreateMoveFrame", platform::kInvokeMethod,
                                        nullptr, 0, unit),
              platform::S_OK);
    ASSERT_EQ(unit.Type(), platform::kMacroObject);
    ASSERT_EQ(Caret().GetFrameUnit()->GetState(), CFrameUnit::kOperation);
    Press(platform::VK_RIGHT);
    control_->SetMacroRecording(true);
    sink_.events.clear();
    Press(platform::VK_RETURN);
    control_->SetMacroRecording(false);
    sink_.answer = nullptr;
    EXPECT_EQ(script_.ends, 1);
    EXPECT_EQ(Asked(), (std::vector<std::string>{Long(kOutsideThePage)}));
    EXPECT_EQ(Recorded(), row.recorded);
    EXPECT_EQ(FirstArgs(kEventFrameRectStatus), row.status);
    EXPECT_EQ(Caret().GetFrameUnit() && Caret().GetFrameUnit()->IsActive(), row.active);
    const Place after = PlaceOf(a);
    EXPECT_EQ(after.h, before.h);
    EXPECT_EQ(after.v, before.v);
    Frames().SetOperationMaker({});
    ASSERT_EQ(control_->SetEditMode(1), 1);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
