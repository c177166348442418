/*
 * Checks which rank a layout paragraph reports from its style or its own attribute, and that
 * resetting a filter reaches the view given to Init.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_paragraph.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/model/active_view_state.h"

namespace mavo::ovmavo {
namespace {

// The rank display is off here, so closing the footnote area is shown not to depend on it.
struct View : ActiveViewState {
  int closes = 0;
  std::int32_t RankDisplayLevel() const override { return kRankDisplayOff; }
  void RefreshActivePane() override {}
  void CloseFootnoteArea() override { ++closes; }
};

TEST(ParagraphVisibility, StyleRankStandsInForAMissingAttribute) {
  CLayoutParagraph p(0, false);
  EXPECT_FALSE(p.HasRankAttribute());
  EXPECT_EQ(p.Rank(), 0);
  p.SetStyleRank(3);
  EXPECT_TRUE(p.HasRankAttribute());
  EXPECT_EQ(p.Rank(), 3);
  // The paragraph's own attribute wins over the style rank set before it, so 3 gives way to 1.
  p.SetRankAttribute(1);
  EXPECT_EQ(p.Rank(), 1);
}

TEST(ParagraphVisibility, ResetViewFilterClosesTheFootnoteAreaOfTheView) {
  testing::ModelOwner owner;
  View view;
  CParagraphFilter filter;
  filter.ResetViewFilter();  // not bound: nothing to close
  ASSERT_EQ(filter.Init(&owner.model, &view), 1);
  filter.ResetViewFilter();
  EXPECT_EQ(view.closes, 1);
}

}  // namespace
}  // namespace mavo::ovmavo
