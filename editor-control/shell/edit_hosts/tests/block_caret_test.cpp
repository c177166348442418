// The block caret of point designation as a script chooses it through
// ICursor.Type: the outline of the block on the clipboard stands at the
// caret, reaches down the block's lines (past the text's end by 100 page
// units when the lines run out) and follows the caret.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

class BlockCaretTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
    testing::TypeAtCaret(*control_, u"abcdefgh\nijklmnop\nqrstuvwx");
    // A block of two lines, 'bc' over 'jk', on the clipboard, and no range left.
    Place(0, 1);
    ASSERT_EQ(Caret().StartRange(kUnitBlock), 1);
    Place(1, 3);
    ASSERT_EQ(Caret().EndRange(0), 1);
    CRangeUnit* block = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(CommandWorkersOf(*control_)->CopyBlock(*block), 1);
    Caret().CancelRanges(false, 0);
    ASSERT_EQ(platform::MacroGetProperty(Doc(), u"Cursor", cursor_), platform::S_OK);
    ASSERT_EQ(cursor_.Type(), platform::kMacroObject);
  }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  platform::IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }
  platform::IUvraObject& Cursor() { return *cursor_.payload.object; }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  static void PutLong(platform::IUvraObject& object, std::u16string_view name, std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    ASSERT_EQ(platform::MacroPutProperty(object, name, v), platform::S_OK);
  }
  std::int32_t CursorType() {
    MacroValue v;
    EXPECT_EQ(platform::MacroGetProperty(Cursor(), u"Type", v), platform::S_OK);
    return v.ToLong();
  }
  CViewFeedback3* Outline() {
    return dynamic_cast<CViewFeedback3*>(control_->GetOverlayList()->FindByKind(kFeedbackBox));
  }
  // The page y of an area y on a line's page, and of the line's bottom.
  std::int32_t PageY(std::int32_t line, std::int32_t y) {
    CControlCaretView view(*control_);
    CEditLocation at;
    at.line = line;
    return view.AreaToPage(at.GetArea(*control_->GetEditPublic()), 0, PagePoint{0, y}).y;
  }
  CaretLineBox Box(std::int32_t line) {
    CControlCaretView view(*control_);
    CaretLineBox box;
    EXPECT_TRUE(view.GetLineBox(0, line, box));
    return box;
  }
  // The outline's rectangle as the overlay draws it.
  platform::WindowRect Drawn() {
    platform::WindowRect r{};
    CViewFeedback3* outline = Outline();
    EXPECT_NE(outline, nullptr);
    if (outline && outline->ItemCount() > 0) outline->Item(0)->GetBounds(&r);
    return r;
  }

  MacroValue cursor_;
};

TEST_F(BlockCaretTest, TheOutlineOfTheClipboardsBlockStandsAtTheCaretAndFollowsIt) {
  Place(0, 2);
  PutLong(Cursor(), u"Type", 2);
  EXPECT_EQ(CursorType(), 2);
  EXPECT_EQ(Caret().GetLocationHolder(), nullptr) << "outside point designation no outline is made";
  PutLong(Doc(), u"PointMode", 1);
  CEditLocationHolder* holder = Caret().GetLocationHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Size().lines, 2);
  EXPECT_GT(holder->Size().columns, 0);
  ASSERT_NE(Outline(), nullptr);
  EXPECT_TRUE(Outline()->IsVisible());
  // From the caret line's top (closed up to the line above: none here) down
  // to the bottom of the block's second line.
  const CaretLineBox first = Box(0);
  const CaretLineBox second = Box(1);
  EXPECT_EQ(holder->StartCorner().point.y, PageY(0, first.top));
  EXPECT_EQ(holder->EndCorner().point.y, PageY(1, second.top + second.advance));
  EXPECT_LT(holder->StartCorner().point.x, holder->EndCorner().point.x);
  EXPECT_EQ(Drawn().top, holder->StartCorner().point.y);
  EXPECT_EQ(Drawn().bottom, holder->EndCorner().point.y);

  // On the text's last line the block runs out of lines: 100 units past it.
  Place(2, 2);
  const CaretLineBox last = Box(2);
  const CaretLineBox above = Box(1);
  EXPECT_EQ(holder->StartCorner().point.y, PageY(2, std::min(last.top, above.top + above.advance)));
  EXPECT_EQ(holder->EndCorner().point.y, PageY(2, last.top + last.advance + 100));
  EXPECT_EQ(Drawn().bottom, holder->EndCorner().point.y) << "the overlay follows the caret";

  // Type 1 leaves the block caret and takes its outline away.
  PutLong(Cursor(), u"Type", 1);
  EXPECT_EQ(CursorType(), 1);
  EXPECT_EQ(Caret().GetLocationHolder(), nullptr);
  EXPECT_EQ(Outline(), nullptr);
  // Chosen again inside point designation it comes back at once; leaving the mode ends it.
  PutLong(Cursor(), u"Type", 2);
  ASSERT_NE(Caret().GetLocationHolder(), nullptr);
  EXPECT_NE(Outline(), nullptr);
  PutLong(Doc(), u"PointMode", 0);
  EXPECT_EQ(Caret().GetLocationHolder(), nullptr);
  EXPECT_EQ(Outline(), nullptr);
  EXPECT_EQ(CursorType(), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
