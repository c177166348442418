// What line sorting and stuffing read of the live control: the caret pane's
// view settings decide which lines count as hidden, the layout gives the
// column count of an area, the frame table which frames move with the text.

#include <functional>

#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/frames/tests/layout_box_values.h"

namespace mavo::ovmavo {
namespace {

class LineSortHostTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    FocusControl();
  }
  void ChangeView(const std::function<void(ViewSettings&)>& change) {
    control_->GetTileManager()->ChangeEveryPane(change);
  }
};

TEST_F(LineSortHostTest, TheCaretPanesViewDecidesWhichLinesCountAsHidden) {
  ChangeView([](ViewSettings& s) { s.SetScreenType(kScreenDraft); });
  EXPECT_FALSE(control_->ShowsHiddenLines()) << "the draft screen hides them";
  ChangeView([](ViewSettings& s) { s.SetScreenType(kScreenImage); });
  EXPECT_TRUE(control_->ShowsHiddenLines());
  ChangeView([](ViewSettings& s) { s.Current().flags &= ~kShowCommentLine; });
  EXPECT_FALSE(control_->ShowsCommentLines());
  ChangeView([](ViewSettings& s) { s.Current().flags |= kShowCommentLine; });
  EXPECT_TRUE(control_->ShowsCommentLines());
  // Each screen keeps its own option: the draft record's is read on the draft screen.
  ChangeView([](ViewSettings& s) {
    s.SetScreenType(kScreenDraft);
    s.Current().flags &= ~kShowCommentLine;
    s.SetScreenType(kScreenImage);
  });
  EXPECT_TRUE(control_->ShowsCommentLines());
  ChangeView([](ViewSettings& s) { s.SetScreenType(kScreenDraft); });
  EXPECT_FALSE(control_->ShowsCommentLines());
}

TEST_F(LineSortHostTest, TheBodyColumnCountComesFromThePageLayout) {
  const AreaRef body{AreaRef::kBodyColumn};
  EXPECT_EQ(control_->GetAreaColumnCount(body, 0), 1);
  EXPECT_EQ(control_->GetAreaColumnCount(body, 50), 1) << "a page the document does not have";
}

TEST_F(LineSortHostTest, FramesOnThePageDoNotMoveWithTheTextAndOthersDo) {
  CFrameTable* frames = control_->GetDocumentFrameTable();
  ASSERT_NE(frames, nullptr);
  testing::LayoutBoxValues onPage;
  onPage.id = 7;
  onPage.mode = 2;
  testing::LayoutBoxValues inText;
  inText.id = 8;
  inText.mode = 1;
  ASSERT_TRUE(testing::PutLayoutBox(*frames, onPage) != nullptr);
  ASSERT_TRUE(testing::PutLayoutBox(*frames, inText) != nullptr);
  EXPECT_FALSE(control_->IsAnchoredFrameArea(AreaRef{AreaRef::kFrameText, 7, 0, 0, 0}));
  EXPECT_TRUE(control_->IsAnchoredFrameArea(AreaRef{AreaRef::kFrameText, 8, 0, 0, 0}));
  EXPECT_FALSE(control_->IsAnchoredFrameArea(AreaRef{AreaRef::kBodyColumn, 8, 0, 0, 0}));
  EXPECT_FALSE(control_->PageHasAnchoredFrame(0)) << "neither frame has been laid out on the page";
}

}  // namespace
}  // namespace mavo::ovmavo
