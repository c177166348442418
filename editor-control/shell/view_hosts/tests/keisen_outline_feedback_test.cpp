// The outline the ruled-line controller draws through: each draw call
// becomes the shape of the feedback's kind over the areas last given, the
// points on their own pages.

#include <vector>

#include <gtest/gtest.h>

#include "editor-control/shell/view_hosts/keisen_outline_feedback.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/line_feedback.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

class KeisenOutlineFeedbackTest : public ::testing::Test {
 protected:
  // Nothing is shown, so no pane is needed.
  CFeedbackManager list_{nullptr};

  CKeisenOutlineFeedback Make(std::int32_t kind) { return CKeisenOutlineFeedback(list_, *list_.Create(404, kind)); }
  static KeisenOutlineArea Area(std::int32_t page, Rect r, bool vertical = false) {
    return {r, page, -1, -1, vertical};
  }
  static GciRect Ends(const CViewFeedback& f, std::int32_t i) {
    const auto* line = dynamic_cast<const CGciLine*>(f.Item(i));
    return line ? line->Ends() : GciRect{-1, -1, -1, -1};
  }
  static GciRect Bounds(const CViewFeedback& f, std::int32_t i) {
    GciRect r;
    f.Item(i)->GetBounds(&r);
    return r;
  }
};

TEST_F(KeisenOutlineFeedbackTest, ALineOrABraceIsOneStraightLineOverTheAreasJoinedEndToEnd) {
  for (std::int32_t kind : {kFeedbackLine, kFeedbackMarkedLine}) {
    SCOPED_TRACE(kind);
    CKeisenOutlineFeedback outline = Make(kind);
    outline.SetClip({Area(0, {0, 0, 10000, 10000}), Area(1, {0, 0, 10000, 10000})});
    const KeisenOutlinePoint p{2000, 8000, 0}, q{6000, 2000, 1};
    ASSERT_TRUE(kind == kFeedbackLine ? outline.DrawRectangle(p, q) : outline.DrawBrace(p, q));
    const CViewFeedback& f = *outline.Feedback();
    ASSERT_EQ(f.ItemCount(), 2);
    EXPECT_EQ(Ends(f, 0), (GciRect{2000, 8000, 4000, 10000}));
    EXPECT_EQ(Ends(f, 1), (GciRect{4000, 0, 6000, 2000}));
    EXPECT_EQ(f.Target(1).hint.page, 1);
    // An end on a page none of the areas lies on: refused, the line stays.
    EXPECT_FALSE(outline.DrawRectangle(p, {6000, 2000, 2}));
    EXPECT_EQ(Ends(f, 1), (GciRect{4000, 0, 6000, 2000}));
  }
}

TEST_F(KeisenOutlineFeedbackTest, ABoxIsOnePieceAnAreaAndItsBendPointsAreCrossPoints) {
  const std::vector<KeisenOutlineArea> areas{Area(0, {1000, 1000, 9000, 20000}), Area(1, {1000, 1000, 9000, 20000})};
  const KeisenOutlinePoint a{2000, 15000, 0}, b{5000, 4000, 1};
  for (std::int32_t kind : {kFeedbackBox, kFeedbackWideBox, kFeedbackCutBox}) {
    SCOPED_TRACE(kind);
    CKeisenOutlineFeedback outline = Make(kind);
    outline.SetClip(areas);
    ASSERT_TRUE(outline.DrawRectangle(a, b));
    const auto& box = dynamic_cast<const CViewFeedback3&>(*outline.Feedback());
    ASSERT_EQ(box.GetPieceCount(), 2);
    EXPECT_EQ(Bounds(box, 0), (GciRect{2000, 15000, 5000, 21000}));
    EXPECT_EQ(Bounds(box, 1), (GciRect{2000, 0, 5000, 4000}));
  }
  // Ruled lines with a bend point: the box from the first two points, a cross at the third.
  CKeisenOutlineFeedback outline = Make(kFeedbackCutBox);
  outline.SetClip(areas);
  ASSERT_TRUE(outline.DrawLine({a, b, {3000, 17000, 0}}, true));
  const auto& box = dynamic_cast<const CViewFeedback4&>(*outline.Feedback());
  EXPECT_EQ(box.GetPieceCount(), 2);
  ASSERT_EQ(box.CrossPointCount(), 1);
  // The cross (two lines) and a cut along the flow through both pieces, and one across the first.
  EXPECT_EQ(Ends(box, 2), (GciRect{3000, 16900, 3000, 17100}));
  EXPECT_EQ(box.ItemCount(), 2 + 2 + 3);
  // Without the bend point the cross and its cuts go.
  ASSERT_TRUE(outline.DrawLine({a, b}, false));
  EXPECT_EQ(box.CrossPointCount(), 0);
  EXPECT_EQ(box.ItemCount(), 2);
}

TEST_F(KeisenOutlineFeedbackTest, APointArrayIsAChainSplitAtTheAreaBorders) {
  CKeisenOutlineFeedback outline = Make(kFeedbackPolyline);
  outline.SetClip({Area(0, {0, 0, 10000, 10000}), Area(1, {0, 0, 10000, 10000}), Area(2, {0, 0, 10000, 10000})});
  ASSERT_TRUE(outline.DrawPointArray({{2000, 6000, 0}, {2000, 3000, 2}}));
  const auto& chain = dynamic_cast<const CViewFeedback5&>(*outline.Feedback());
  ASSERT_EQ(chain.ItemCount(), 3);
  EXPECT_EQ(chain.GetPieceFlag(0), 1);
  EXPECT_EQ(chain.GetPieceFlag(1), 2);
  EXPECT_EQ(chain.GetPieceFlag(2), 3);
  EXPECT_EQ(chain.Target(2).hint.page, 1) << "the middle piece crosses the middle area";
}

TEST_F(KeisenOutlineFeedbackTest, StyleAndWritingDirectionReachTheFeedback) {
  CKeisenOutlineFeedback outline = Make(kFeedbackBox);
  outline.SetAlternateStyle(true);
  EXPECT_EQ(outline.Feedback()->LineStyle(), 1);
  outline.SetAlternateStyle(false);
  EXPECT_EQ(outline.Feedback()->LineStyle(), 0);
  outline.SetClip({Area(0, {0, 0, 10000, 10000}, true)});
  EXPECT_TRUE(outline.Feedback()->IsVertical());
}

TEST_F(KeisenOutlineFeedbackTest, AnOutlineWhoseFeedbackIsGoneDrawsNothingAndErasingTakesItOutOfTheList) {
  CKeisenOutlineFeedback kept = Make(kFeedbackLine);
  CKeisenOutlineFeedback gone = Make(kFeedbackLine);
  ASSERT_EQ(list_.Remove(gone.Feedback()), 1);
  EXPECT_EQ(gone.Feedback(), nullptr);
  gone.SetClip({Area(0, {0, 0, 10000, 10000})});
  EXPECT_FALSE(gone.DrawRectangle({1000, 1000, 0}, {2000, 2000, 0}));
  gone.Show();
  gone.Erase();
  EXPECT_EQ(list_.Count(), 1u);
  kept.Erase();
  EXPECT_EQ(list_.Count(), 0u);
  EXPECT_EQ(kept.Feedback(), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
