// Frames on the live control: where the layout puts a box from its own
// offsets and alignment, which selections may be cut or copied together,
// and a single box deleted, cut or copied through its automation object.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/page_text_flow.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

class FramePlacementTest : public FrameControlTest {
 protected:
  CFrameTable::Placement Placed(std::int32_t index) {
    CFrameTable::Placement p{-1, 0, 0, 0, 0};
    EXPECT_TRUE(Frames().GetPlacement(index, p)) << "frame " << index << " is not laid out";
    return p;
  }
  // The page laid out anew, as after a change of the text.
  void Relayout(std::int32_t) {
    CALayoutManager& layout = *control_->GetLayoutManager();
    layout.ResetPageLayout();
    ASSERT_EQ(layout.FormatToExistingPage(0), 1);
  }
  static bool ClipboardHoldsFrames() {
    return platform::IsClipboardFormatAvailable(platform::RegisterClipboardFormat(u"Mavo枠オブジェクト"),
                                                platform::TYMED_ISTORAGE);
  }
  // A member of the box's automation object, called by name.
  automation::MacroValue CallOnBox(const std::u16string& name, const char16_t* member) {
    automation::MacroValue& boxes = held_.emplace_back();
    automation::MacroValue& doc = held_.emplace_back();
    doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
    EXPECT_EQ(platform::MacroGetProperty(*doc.payload.object, u"LayoutBoxes", boxes), platform::S_OK);
    automation::MacroValue key;
    key.SetString(automation::MacroStringRef(name.c_str()));
    automation::MacroValue& box = held_.emplace_back();
    EXPECT_EQ(platform::MacroCallByName(*boxes.payload.object, u"Item", platform::kInvokeMethod, &key, 1, box),
              platform::S_OK);
    automation::MacroValue r;
    if (box.Type() != platform::kMacroObject) return r;
    EXPECT_EQ(platform::MacroCallByName(*box.payload.object, member, platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
    return r;
  }
  // LayoutBoxes.Add(name, 10, 10, 10, 10) called by name: whether a box came back.
  bool AddByScript(const char16_t* name) {
    automation::MacroValue& boxes = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes", boxes),
              platform::S_OK);
    automation::MacroValue args[5];
    args[0].SetString(automation::MacroStringRef(name));
    for (int i = 1; i < 5; ++i) args[i].SetDouble(10);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*boxes.payload.object, u"Add", platform::kInvokeMethod, args, 5, r),
              platform::S_OK);
    return r.Type() == platform::kMacroObject;
  }
  std::int32_t CallOnSelection(const char16_t* member) {
    automation::MacroValue& sel = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", sel),
              platform::S_OK);
    automation::MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*sel.payload.object, member, platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
    return r.ToLong();
  }

  // IFrameSelections.IsExecutable, or IsSelectable of the box of that name.
  std::int32_t IsExecutable(std::int32_t code) {
    automation::MacroValue& sel = held_.emplace_back();
    EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"FrameSelections", sel),
              platform::S_OK);
    automation::MacroValue arg, r;
    arg.SetLong(code);
    EXPECT_EQ(platform::MacroCallByName(*sel.payload.object, u"IsExecutable", platform::kInvokeMethod, &arg, 1, r),
              platform::S_OK);
    return r.ToLong();
  }

  platform::TempSettingsHome home_;
  std::deque<automation::MacroValue> held_;
};

TEST_F(FramePlacementTest, ALineFrameStandsAtItsOffsetsFromItsLineAndMovesWhenTheyChange) {
  const std::int32_t box = MakeBox(1, 0, 0);
  const CFrameTable::Placement origin = Placed(box);
  EXPECT_EQ(origin.right - origin.left, 4000);
  Frames().SetOffsets(box, 3000, 2500);
  Relayout(box);
  const CFrameTable::Placement moved = Placed(box);
  EXPECT_EQ(moved.left - origin.left, 3000) << "across the line by its horizontal offset";
  EXPECT_EQ(moved.top - origin.top, 2500) << "below its line by its vertical offset";
  EXPECT_EQ(moved.right - moved.left, 4000);
  // At the line's end: the frame's right edge meets the column's.
  Frames().SetHOffset(box, 0);
  Frames().SetHAlign(box, 2);
  Relayout(box);
  const CFrameTable::Placement atEnd = Placed(box);
  Frames().SetHOffset(box, 100000);
  Frames().SetHAlign(box, 0);
  Relayout(box);
  EXPECT_EQ(Placed(box).right, atEnd.right) << "an offset past the line's end is brought back into it";
  EXPECT_GT(atEnd.left, origin.left);
}

TEST_F(FramePlacementTest, APageFrameMeasuresFromThePageOrTheBodyByItsBasePosition) {
  CALayoutManager* layout = control_->GetLayoutManager();
  ASSERT_NE(layout, nullptr);
  AreaRect page, body;
  ASSERT_TRUE(layout->GetPageRect(0, page));
  ASSERT_TRUE(layout->GetBodyRect(0, body));
  ASSERT_NE(body.left, page.left);
  const std::int32_t box = MakeBox(2, 30, 25);
  ASSERT_EQ(Frames().GetPlacementType(box), 2);
  Frames().SetPageBasePosition(box, 1);
  Relayout(box);
  CFrameTable::Placement p = Placed(box);
  EXPECT_EQ(p.left, page.left + 3000);
  EXPECT_EQ(p.top, page.top + 2500);
  Frames().SetPageBasePosition(box, 0);
  Relayout(box);
  p = Placed(box);
  EXPECT_EQ(p.left, body.left + 3000);
  EXPECT_EQ(p.top, body.top + 2500);
  // End alignment on the page: the frame touches the page's right and bottom.
  Frames().SetPageBasePosition(box, 1);
  Frames().SetOffsets(box, 0, 0);
  Frames().SetHAlign(box, 2);
  Frames().SetVAlign(box, 2);
  Relayout(box);
  p = Placed(box);
  EXPECT_EQ(p.right, page.right);
  EXPECT_EQ(p.bottom, page.bottom);
}

TEST_F(FramePlacementTest, FramesOfDifferentAnchorsAreNotCutOrCopiedTogether) {
  const std::int32_t line = MakeBox(1, 10, 10);
  const std::int32_t page = MakeBox(2, 80, 10);
  const std::int32_t other = MakeBox(2, 120, 10);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_TRUE(Controller().GetSelection().Select(line));
  ASSERT_TRUE(Controller().GetSelection().Select(page));
  EXPECT_EQ(CallOnSelection(u"Copy"), 0x010113BB);
  EXPECT_EQ(CallOnSelection(u"Cut"), 0x010113BB);
  EXPECT_FALSE(ClipboardHoldsFrames());
  EXPECT_EQ(Frames().TotalFrameCount(), 3) << "a refused cut deletes nothing";
  // Two frames on one page go together; so does one alone.
  Controller().GetSelection().Clear();
  ASSERT_TRUE(Controller().GetSelection().Select(page));
  ASSERT_TRUE(Controller().GetSelection().Select(other));
  EXPECT_EQ(CallOnSelection(u"Copy"), 0);
  EXPECT_TRUE(ClipboardHoldsFrames());
  EXPECT_EQ(CallOnSelection(u"Cut"), 0);
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
}

TEST_F(FramePlacementTest, ABoxObjectDeletesCutsAndCopiesItselfAlone) {
  Controller().GetSetup().anchorKind = 1;
  FrameSpec a;
  a.kind = CFrameBase::kLayoutBox;
  a.name[0] = u'a';
  a.SetRectMillimetres(10, 10, 40, 20);
  ASSERT_GE(Controller().CreateFrameAt(a), 0);
  FrameSpec b = a;
  b.name[0] = u'b';
  b.SetRectMillimetres(60, 10, 30, 20);
  const std::int32_t second = Controller().CreateFrameAt(b);
  ASSERT_GE(second, 0);
  EXPECT_TRUE(CallOnBox(u"a", u"Copy").ToLong() != 0);
  EXPECT_TRUE(ClipboardHoldsFrames());
  EXPECT_EQ(Frames().TotalFrameCount(), 2);
  EXPECT_TRUE(CallOnBox(u"b", u"Cut").ToLong() != 0) << "cut while not selected";
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
  EXPECT_EQ(Frames().GetFrame(second), nullptr);
  EXPECT_TRUE(CallOnBox(u"a", u"Delete").ToLong() != 0);
  EXPECT_EQ(Frames().TotalFrameCount(), 0);
  EXPECT_TRUE(ClipboardHoldsFrames()) << "the cut box is still there to paste";
}

// In a box's own text a frame may stand in the text or by a line, never on the page.
TEST_F(FramePlacementTest, TheCaretsAreaDecidesWhichAnchorsAFrameMayTake) {
  for (std::int16_t kind : {0, 1, 2}) EXPECT_EQ(Controller().CheckPlacement(kind), 0) << "body, kind " << kind;
  const std::int32_t box = MakeBox(1, 10, 10);
  CALayoutManager& layout = *control_->GetLayoutManager();
  const CLayoutArea* text = layout.FindFrameArea(box);
  ASSERT_NE(text, nullptr);
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.JumpToLocation(text->GetAreaRef(), 0), 1);
  ASSERT_EQ(caret.CaretAreaKind(), 4);
  EXPECT_EQ(Controller().CheckPlacement(2), 0x0101138F);
  EXPECT_EQ(Controller().CheckPlacement(1), 0);
  EXPECT_EQ(Controller().CheckPlacement(0), 0);
  // A page frame asked for there is not made.
  Controller().GetSetup().anchorKind = 2;
  EXPECT_FALSE(AddByScript(u"page"));
  EXPECT_EQ(control_->TakeLastError(), 0x0101138F);
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
}

// A line taken by a page control holds its tag alone: a frame standing in
// the text may not go there, one anchored to a line may.
TEST_F(FramePlacementTest, AFrameStandingInTheTextIsRefusedWhereTheTextTakesNoAnchor) {
  testing::TypeAtCaret(*control_, u"aa\nbb\ncc");
  CEditText lines(control_->GetEditPublic());
  ASSERT_EQ(lines.SetLine(1), 1);
  std::int32_t count = 0;
  ASSERT_EQ(lines.InsertPageControl(CPageControlTags::kPageBreak, 0, 0, nullptr, 0, count), 1);
  Relayout(0);
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(0, 1, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret.GetLine(), 1);
  EXPECT_EQ(Controller().CheckPlacement(0), 0x0101138E);
  EXPECT_EQ(Controller().CheckPlacement(1), 0);
  ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(Controller().CheckPlacement(0), 0) << "an ordinary line takes it";
}

// A box deleted while the caret stands in its text sends the caret back to
// the body text's page at no text position: no frame of any anchor kind may
// be made there (0x01011389) until the caret is placed in the text again.
TEST_F(FramePlacementTest, TheCaretADeletedBoxLeavesBehindStandsWhereNothingCanBeInserted) {
  testing::TypeAtCaret(*control_, u"aa\nbb\ncc");
  const std::int32_t box = MakeBox(1, 10, 10);
  ASSERT_TRUE(Frames().SetFrameName(box, u"gone"));
  const CLayoutArea* text = control_->GetLayoutManager()->FindFrameArea(box);
  ASSERT_NE(text, nullptr);
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.JumpToLocation(text->GetAreaRef(), 0), 1);
  ASSERT_EQ(caret.CaretAreaKind(), 4);
  EXPECT_NE(CallOnBox(u"gone", u"Delete").ToLong(), 0);
  ASSERT_EQ(Frames().TotalFrameCount(), 0);
  EXPECT_EQ(caret.GetPartNumber(), 0);
  EXPECT_EQ(caret.CaretAreaKind(), 2);
  for (std::int16_t kind : {0, 1, 2}) EXPECT_EQ(Controller().CheckPlacement(kind), 0x01011389) << "kind " << kind;
  Controller().GetSetup().anchorKind = 1;
  EXPECT_FALSE(AddByScript(u"again"));
  EXPECT_EQ(control_->TakeLastError(), 0x01011389);
  EXPECT_EQ(Frames().TotalFrameCount(), 0);
  Press(platform::VK_DOWN);
  ASSERT_GE(caret.GetPositionOfLocation(), 0);
  EXPECT_EQ(Controller().CheckPlacement(1), 0) << "placed in the text again";
  EXPECT_TRUE(AddByScript(u"again"));
  EXPECT_EQ(Frames().TotalFrameCount(), 1);
}

// Moved two lines down, a frame anchored to a line takes the line it now
// stands under: its anchor goes to that line's start, the old one goes, and
// the frame stays where it was put.
TEST_F(FramePlacementTest, ALineFrameMovedDownTwoLinesIsAnchoredAtThatLinesStart) {
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff");
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 0, CEditCaret::kPlaceAgain), 1);
  const std::int32_t box = MakeBox(1, 10, 0);
  // The text runs under it, so its lines stand as they would without it.
  Frames().SetWrapKind(box, 4);
  Relayout(box);
  const CFrameTable::Placement before = Placed(box);
  const std::int32_t offset = Frames().GetVOffset(box);
  ASSERT_EQ(testing::AnchorsOf(*control_, box), std::vector<std::int32_t>{0});
  const CTextFlow* flow = control_->GetLayoutManager()->GetMainFlow();
  ASSERT_NE(flow, nullptr);
  const std::int32_t down = flow->GetLine(2)->top - flow->GetLine(0)->top;
  ASSERT_GT(down, 0);
  Controller().Host()->EndUndoStep();  // the box is made; the move is a step of its own
  ASSERT_EQ(control_->SetEditMode(6), 1);
  ASSERT_TRUE(Controller().GetSelection().Select(box));
  Controller().SetMakeMode(CFrameController::kModeMove);
  auto op = Controller().CreateOperation();
  ASSERT_NE(op, nullptr);
  platform::WindowRect bounds{};
  ASSERT_TRUE(Controller().GetFrameBounds(box, bounds));
  const platform::WindowPoint grip{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  ASSERT_EQ(op->Start(grip, 0, false, false), 0);
  ASSERT_EQ(op->End({grip.x, grip.y + down}, 0, false, false), 0);
  ASSERT_TRUE(Controller().EndMakeMode(std::move(op), CFrameController::kEndCommit));
  const std::vector<std::int32_t> anchors = testing::AnchorsOf(*control_, box);
  ASSERT_EQ(anchors.size(), 1u) << "the old anchor is gone";
  const std::int32_t third = flow->GetLine(2)->StartPosition();
  EXPECT_EQ(anchors[0], third);
  Relayout(box);
  const CFrameTable::Placement after = Placed(box);
  EXPECT_GT(after.top, before.top) << "the frame went down with its anchor";
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(Frames().GetVOffset(box), offset) << "it stands as far under its new line as under the old";
  // Undo takes the move back, anchor and all.
  ASSERT_EQ(control_->SetEditMode(1), 1);
  for (int i = 0; i < 3 && testing::AnchorsOf(*control_, box) != std::vector<std::int32_t>{0}; ++i) {
    ASSERT_NE(control_->GetUndoManager()->Undo(), 0);
  }
  EXPECT_EQ(testing::AnchorsOf(*control_, box), std::vector<std::int32_t>{0});
  ASSERT_NE(Frames().GetFrame(box), nullptr);
  // Deleted, the frame takes its one anchor unit out of the text and nothing else.
  const std::u16string text = testing::MainTextOf(*control_);
  const std::int32_t length = CTextElements(&testing::MainTextStore(*control_)).GetElementLength(0);
  ASSERT_GT(length, 0);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  Controller().GetSelection().Clear();
  ASSERT_TRUE(Controller().GetSelection().Select(box));
  EXPECT_EQ(CallOnSelection(u"Delete"), 0);
  EXPECT_EQ(Frames().GetFrame(box), nullptr);
  EXPECT_EQ(testing::MainTextOf(*control_), text.substr(static_cast<std::size_t>(length)));
}

// Boxes anchored to one line each stand their own offsets below its top,
// whichever of them was anchored first.
TEST_F(FramePlacementTest, LineFramesSharingALineEachStandAtTheirOffsetsFromItsTop) {
  struct Box {
    std::int32_t line;
    double left, top;  // mm
  };
  struct Case {
    const char* name;
    std::vector<Box> boxes;
  };
  // Each case on lines of its own; the boxes of one do not move the lines of another.
  const Case cases[] = {
      {"two on one line", {{1, 10, 0}, {1, 60, 5}}},
      {"three on one line", {{4, 10, 12}, {4, 60, 0}, {4, 110, 5}}},
      {"two on one line, one on a later line", {{7, 10, 5}, {9, 60, 0}, {7, 110, 0}}},
  };
  testing::TypeAtCaret(*control_, u"aaaa\nbbbb\ncccc\ndddd\neeee\nffff\ngggg\nhhhh\niiii\njjjj\nkkkk\nllll");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> made;
    for (const Box& b : c.boxes) {
      ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, b.line, CEditCaret::kPlaceAgain), 1);
      made.push_back(MakeBox(1, b.left, b.top));
      // The text runs under it, so its lines stand as they would without it.
      Frames().SetWrapKind(made.back(), 4);
      Controller().Host()->EndUndoStep();
    }
    Relayout(0);
    const CTextFlow* flow = control_->GetLayoutManager()->GetMainFlow();
    ASSERT_NE(flow, nullptr);
    for (std::size_t i = 0; i < made.size(); ++i) {
      SCOPED_TRACE("box " + std::to_string(i));
      const CLayoutLine* line = flow->GetLine(c.boxes[i].line);
      ASSERT_NE(line, nullptr);
      const std::vector<std::int32_t> anchors = testing::AnchorsOf(*control_, made[i]);
      ASSERT_EQ(anchors.size(), 1u);
      ASSERT_GE(anchors[0], line->StartPosition()) << "anchored to its own line";
      ASSERT_LT(anchors[0], flow->GetLine(c.boxes[i].line + 1)->StartPosition());
      const CFrameTable::Placement p = Placed(made[i]);
      EXPECT_EQ(p.top, line->top + static_cast<std::int32_t>(c.boxes[i].top * 100))
          << "below its line's top by its offset";
      EXPECT_EQ(p.left, static_cast<std::int32_t>(c.boxes[i].left * 100)) << "across the line by its offset";
      EXPECT_EQ(p.bottom - p.top, 2000);
    }
  }
}

// Moved on its page, a page frame keeps the offset its alignment measures:
// aligned to the end, the distance from the base's end to its own (1000
// here); centred, none.
TEST_F(FramePlacementTest, AMovedPageFrameStoresTheOffsetItsAlignmentMeasures) {
  CALayoutManager& layout = *control_->GetLayoutManager();
  AreaRect page;
  ASSERT_TRUE(layout.GetPageRect(0, page));
  struct Case {
    std::int16_t hAlign;
    std::int32_t offset;
  } cases[] = {{2, 1000}, {1, 0}, {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hAlign);
    const std::int32_t box = MakeBox(2, 30, 25);
    Frames().SetPageBasePosition(box, 1);
    Frames().SetHAlign(box, c.hAlign);
    Relayout(box);
    Controller().Host()->EndUndoStep();
    ASSERT_EQ(control_->SetEditMode(6), 1);
    Controller().GetSelection().Clear();
    ASSERT_TRUE(Controller().GetSelection().Select(box));
    Controller().SetMakeMode(CFrameController::kModeMove);
    auto op = Controller().CreateOperation();
    ASSERT_NE(op, nullptr);
    platform::WindowRect bounds{};
    ASSERT_TRUE(Controller().GetFrameBounds(box, bounds));
    const platform::WindowPoint grip{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    const CFrameTable::Placement before = Placed(box);
    // Its right edge to 1000 left of the page's.
    const std::int32_t dx = page.right - 1000 - before.right;
    ASSERT_EQ(op->Start(grip, 0, false, false), 0);
    ASSERT_EQ(op->End({grip.x + dx, grip.y}, 0, false, false), 0);
    ASSERT_TRUE(Controller().EndMakeMode(std::move(op), CFrameController::kEndCommit));
    ASSERT_EQ(control_->SetEditMode(1), 1);
    if (c.offset >= 0) {
      EXPECT_EQ(Frames().GetHOffset(box), c.offset);
    } else {
      EXPECT_EQ(Frames().GetHOffset(box), page.right - 1000 - 4000 - page.left) << "from the start: its left edge";
    }
    Relayout(box);
    if (c.hAlign != 1) {
      EXPECT_EQ(Placed(box).right, page.right - 1000) << "the layout puts it back where it was moved";
    }
  }
}

// A script asks whether a frame operation could run on the selection: the
// code's selection count first, then what its group wants of the frames.
TEST_F(FramePlacementTest, TheSelectionAnswersWhetherAnOperationCouldRun) {
  const std::int32_t line = MakeBox(1, 10, 10);
  const std::int32_t page = MakeBox(2, 80, 10);
  const std::int32_t other = MakeBox(2, 80, 60);
  const std::int32_t inText = MakeBox(0, 0, 0);
  ASSERT_GE(inText, 0);
  ASSERT_EQ(control_->SetEditMode(6), 1);
  struct Case {
    const char* what;
    std::vector<std::int32_t> selected;
    std::int32_t code;
    std::int32_t answer;
  };
  const Case cases[] = {
      {"no such operation", {line}, 30, 0x010113BD},
      {"no operation named", {line}, 0, 0x010113BD},
      {"one frame wanted, two selected", {page, other}, 19, 0x010113BD},
      {"one frame wanted, one selected", {page}, 19, 0},
      {"a deletion wants a frame", {}, 18, 0x010113BD},
      {"restacking a frame in the text flow", {page, inText}, 10, 0x010113CC},
      {"restacking frames off the flow", {page, other}, 11, 0},
      {"unlinking a box that is not linked", {line}, 2, 0x010113C1},
      {"a link wants a second box", {line}, 1, 0x010113D4},
      {"two boxes off the flow may be linked", {page, other}, 1, 0},
      {"a box in the flow is never linked", {page, inText}, 4, 0x010113BE},
      {"arranging a line frame with a page frame", {line, page}, 16, 0x010113BB},
      {"arranging two frames on one page", {page, other}, 25, 0},
      {"a frame in the flow refused before arranging", {page, inText}, 29, 0x010113D5},
      {"a merge-field operation on a box", {page}, 24, 0x010113CF},
      {"an object operation on a box", {page}, 28, 0x010113BD},
      {"a merge field's text end on a box", {page}, 22, 0x010113CF},
      {"an empty box's text end is not cut", {page}, 21, 0},
  };
  for (const Case& c : cases) {
    Controller().GetSelection().Clear();
    for (std::int32_t f : c.selected) ASSERT_TRUE(Controller().GetSelection().Select(f)) << c.what;
    EXPECT_EQ(IsExecutable(c.code), c.answer) << c.what;
  }
  // Linked, the chain may be unlinked; linking it again is refused.
  ASSERT_TRUE(Frames().LinkFrames(page, other));
  Controller().GetSelection().Clear();
  ASSERT_TRUE(Controller().GetSelection().Select(page));
  EXPECT_EQ(IsExecutable(2), 0);
  ASSERT_TRUE(Controller().GetSelection().Select(other));
  EXPECT_EQ(IsExecutable(1), 0x010113C0);
  // A box asked alone: an object operation is not for a box, whatever the selection.
  Controller().GetSelection().Clear();
  EXPECT_EQ(Controller().CheckFrameOperation(28, line), 0x010113CF);
  EXPECT_EQ(Controller().CheckFrameOperation(16, line), 0);
  ASSERT_TRUE(Controller().GetSelection().Select(page));
  EXPECT_EQ(Controller().CheckFrameOperation(16, line), 0x010113BB) << "asked with the page frame selected";
  EXPECT_FALSE(Controller().GetSelection().IsSelected(line)) << "the check leaves the selection as it was";
}

// In vertical writing a box takes from the lines it crosses what its wrap
// kind says, as across horizontal lines: the lengths of the first columns,
// from a box made by script at the second column.
TEST_F(FramePlacementTest, InVerticalWritingTheLinesRunAroundABoxAsItsWrapKindSays) {
  ASSERT_NO_FATAL_FAILURE(testing::SetPageTextFlow(*control_, 1));
  testing::TypeAtCaret(*control_, std::u16string(1200, u'あ'));
  automation::MacroValue& doc = held_.emplace_back();
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  automation::MacroValue& setup = held_.emplace_back();
  automation::MacroValue& boxes = held_.emplace_back();
  ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"FrameSetup", setup), platform::S_OK);
  ASSERT_EQ(platform::MacroGetProperty(*doc.payload.object, u"LayoutBoxes", boxes), platform::S_OK);
  // Lines 2 to 15, the box's anchor (in line 1) left out: seven lines before
  // the box's columns, then seven across it.
  const auto lengths = [&] {
    std::vector<std::int32_t> out;
    CEditText text(control_->GetEditPublic());
    for (std::int32_t line = 2; line < 16; ++line) {
      if (text.SetLine(line) < 0) break;
      out.push_back(text.GetLineLength());
    }
    return out;
  };
  const auto across = [](std::int32_t n) {
    std::vector<std::int32_t> out(7, 40);
    out.insert(out.end(), 7, n);
    return out;
  };
  ASSERT_EQ(lengths(), across(40)) << "no box";
  const struct {
    int wrap;  // FrameSetup.TextAlign: the wrap kind + 1
    std::int32_t across;
  } cases[] = {
      {1, 24},  // the side with more room: after the box
      {2, 28},  // both sides: 4 before, 24 after
      {3, 4},   // before it only
      {4, 24},  // after it only
      {5, 40},  // runs through: the lines ignore it
      {6, 40},  // neither side: no line runs across it, the text goes on past it
  };
  // Where line 9 stands across the page, by wrap kind.
  std::map<int, std::int32_t> tops;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrap);
    ASSERT_EQ(control_->GetEditCaret()->SetLocation(0, 1, CEditCaret::kPlaceByMove), 1);
    automation::MacroValue v;
    v.SetLong(2);
    ASSERT_EQ(platform::MacroPutProperty(*setup.payload.object, u"Type", v), platform::S_OK);
    v.SetLong(c.wrap);
    ASSERT_EQ(platform::MacroPutProperty(*setup.payload.object, u"TextAlign", v), platform::S_OK);
    std::vector<automation::MacroValue> args(5);
    args[0].SetString(automation::MacroStringRef(u"box"));
    const std::int32_t place[] = {30, 30, 40, 60};
    for (std::size_t i = 0; i < 4; ++i) args[i + 1].SetLong(place[i]);
    automation::MacroValue box;
    ASSERT_EQ(platform::MacroCallByName(*boxes.payload.object, u"Add", platform::kInvokeMethod, args.data(), 5, box),
              platform::S_OK);
    ASSERT_EQ(box.Type(), platform::kMacroObject);
    EXPECT_EQ(lengths(), across(c.across));
    const CLayoutLine* line = control_->GetPartFlow(0)->GetLine(9);
    ASSERT_NE(line, nullptr);
    tops[c.wrap] = line->top;
    automation::MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(*box.payload.object, u"Delete", platform::kInvokeMethod, nullptr, 0, r),
              platform::S_OK);
  }
  EXPECT_GT(tops[6], tops[5]) << "the columns the box stands on are left empty";
  EXPECT_EQ(tops[2], tops[5]);
}

}  // namespace
}  // namespace mavo::ovmavo
