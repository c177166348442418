// A block dragged inside its own control: the source rectangle is cleared
// first, then the block goes in at the drop place measured on the cleared
// lines; a block that does not fit there leaves everything as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"

namespace mavo::ovmavo {
namespace {

class BlockMoveTest : public ControlWindowTest {
 protected:
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  // A block from one place to another, listed, and copied to the clipboard.
  platform::ComPtr<platform::IDataObject> CopyBlock(std::int32_t line1, std::int32_t column1, std::int32_t line2,
                                                    std::int32_t column2) {
    Place(line1, column1);
    EXPECT_EQ(Caret().StartRange(kUnitBlock), 1);
    Place(line2, column2);
    EXPECT_EQ(Caret().EndRange(0), 1);
    CRangeUnit* block = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
    EXPECT_TRUE(block);
    if (block) {
      EXPECT_EQ(CommandWorkersOf(*control_)->CopyBlock(*block), 1);
    }
    platform::IDataObject* board = nullptr;
    EXPECT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
    platform::ComPtr<platform::IDataObject> data;
    data.Attach(board);
    return data;
  }
  static CEditLocation At(std::int32_t line, std::int32_t column) {
    CEditLocation at;
    at.line = line;
    at.column = column;
    return at;
  }
};

// The second line's あ takes two half cells and one column: cleared, it
// leaves two blanks, so that column 2 ('b' before) is the second blank
// after. The drop place is kept as the point it was, half cell 3 (rounded
// to 4), not as column 2 (half cell 2).
TEST_F(BlockMoveTest, TheSourceIsClearedFirstAndTheDropPointMeasuredAfter) {
  OpenControl();
  // The half cells are counted without the spacing between Latin letters
  // and Japanese text, which the page style switches off here.
  control_->GetDocumentModel()->GetStyleTable()->DocumentPageStyle().JESpace = 0;
  ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);
  testing::TypeAtCaret(*control_, u"aあbcdefg\nijklmnop\nqrstuvwx");
  platform::ComPtr<platform::IDataObject> data = CopyBlock(0, 1, 1, 3);
  ASSERT_TRUE(data);
  EXPECT_EQ(CommandWorkersOf(*control_)->DropBlockMove(*data.Get(), At(0, 2)), 1);
  const std::u16string text = testing::MainTextOf(*control_);
  EXPECT_NE(text.find(u"a  bあefg"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"i  ljkop"), std::u16string::npos);
  EXPECT_NE(text.find(u"qrstuvwx"), std::u16string::npos);
}

// With spacing between Japanese and Latin text (the page style's default)
// あ stands off the grid of half columns and the block's right edge cuts it:
// it leaves its place whole and arrives whole, and so does k below it.
TEST_F(BlockMoveTest, ACharacterTheBlocksEdgeCutsMovesWhole) {
  OpenControl();
  ASSERT_EQ(control_->GetDocumentModel()->GetStyleTable()->DocumentPageStyle().JESpace, 1);
  testing::TypeAtCaret(*control_, u"aあbcdefg\nijklmnop\nqrstuvwx");
  platform::ComPtr<platform::IDataObject> data = CopyBlock(0, 1, 1, 3);
  ASSERT_TRUE(data);
  EXPECT_EQ(CommandWorkersOf(*control_)->DropBlockMove(*data.Get(), At(0, 2)), 1);
  const std::u16string text = testing::MainTextOf(*control_);
  const std::size_t second = text.find(u'\n') + 1;
  const std::u16string first = text.substr(0, second);
  const std::u16string next = text.substr(second, text.find(u'\n', second) + 1 - second);
  EXPECT_EQ(first.rfind(u"a  b", 0), 0u) << std::string(text.begin(), text.end());
  EXPECT_EQ(std::count(first.begin(), first.end(), u'あ'), 1);
  EXPECT_EQ(next.rfind(u"ij l", 0), 0u);
  EXPECT_EQ(std::count(next.begin(), next.end(), u'k'), 1);
  EXPECT_NE(text.find(u"qrstuvwx"), std::u16string::npos);
}

// Past the right margin the block is refused before its source is touched.
TEST_F(BlockMoveTest, ABlockThatDoesNotFitLeavesItsSourceAlone) {
  OpenControl();
  testing::TypeAtCaret(*control_, u"abcdefgh\nijklmnop");
  platform::ComPtr<platform::IDataObject> data = CopyBlock(0, 1, 1, 3);
  ASSERT_TRUE(data);
  const std::u16string before = testing::MainTextOf(*control_);
  EXPECT_EQ(CommandWorkersOf(*control_)->DropBlockMove(*data.Get(), At(0, 45)), -124);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // Without a listed block there is nothing to move.
  Caret().CancelRanges(false, 0);
  EXPECT_EQ(CommandWorkersOf(*control_)->DropBlockMove(*data.Get(), At(0, 4)), -90);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
}

}  // namespace
}  // namespace mavo::ovmavo
