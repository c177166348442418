/*
 * Runs IsParagraphShown over a table of paragraphs and view settings, checking both its answer and
 * the flag bits it leaves on the paragraph. One filter with an expanded and a summary range serves
 * the whole table, while each row builds its own paragraph and settings. A row's position decides
 * which range it falls in, and its other columns feed the paragraph's rank, its two display tests
 * and the settings.
 */
#include <gtest/gtest.h>

#include "editor-control/layout/layout_paragraph.h"
#include "editor-control/model/active_view_state.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/views/paragraph_visibility.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

// The filter's Init takes a view. This one reports rank display as off and ignores refreshes, so
// the level under test comes from each row's ViewSettings.
struct View : ActiveViewState {
  std::int32_t RankDisplayLevel() const override { return kRankDisplayOff; }
  void RefreshActivePane() override {}
  void CloseFootnoteArea() override {}
};

// Turns both display tests into plain fields, so a row fixes their results without any layout.
class Paragraph : public CLayoutParagraph {
 public:
  using CLayoutParagraph::CLayoutParagraph;
  int first = 0;
  int second = 0;
  int FirstDisplayTest() const override { return first; }
  int SecondDisplayTest() const override { return second; }
};

constexpr std::int32_t kOff = -1;
// Equal to kOff without a clash, since the two stand in different columns; kStyleNone shares the
// rank column and must differ.
constexpr std::int32_t kNoAttr = -1;     // no rank attribute
constexpr std::int32_t kStyleNone = -2;  // a style without a rank

TEST(ParagraphVisibility, OutlineContentsAndSummaryDecideTogether) {
  testing::ModelOwner owner;
  CTextStore* main = owner.model.GetTextStore(TextId{TextId::kMain});
  const testing::Units text = testing::Text(100);
  ASSERT_EQ(main->InsertUnitsDefault(0, 100, text.data()), 100);
  View view;
  CParagraphFilter filter;
  ASSERT_EQ(filter.Init(&owner.model, &view), 1);
  // Rows use position 50 for this range, 10 for the summary range and 35 for neither, clear of the
  // range ends.
  ASSERT_EQ(filter.AddRange(40, 60, CParagraphFilter::kExpanded), 1);
  ASSERT_EQ(filter.AddRange(0, 30, CParagraphFilter::kSummary), 1);

  struct Case {
    const char* name;
    std::int32_t pos;
    std::int32_t rank;  // the attribute, or kNoAttr / kStyleNone
    int first, second;
    bool last;
    std::int32_t level, contents;
    bool summaryOnly, showsTested;
    bool shown, outside;
  } cases[] = {
      {"heading within the level", 10, 1, 0, 0, false, 2, kOff, false, false, true, false},
      {"deeper than the level", 10, 3, 0, 0, false, 2, kOff, false, false, false, false},
      {"deeper but expanded", 50, 3, 0, 0, false, 2, kOff, false, false, true, false},
      {"a style without a rank is rank 0", 10, kStyleNone, 0, 0, false, 2, kOff, false, false, false, false},
      {"no level: every rank shows", 10, 5, 0, 0, false, kOff, kOff, false, false, true, false},
      {"first test hides", 10, 1, 1, 0, false, kOff, kOff, false, false, false, false},
      {"unless the view shows such paragraphs", 10, 1, 1, 0, false, kOff, kOff, false, true, true, false},
      {"contents extraction drops it", 10, 1, 0, 0, false, kOff, 1, false, false, false, false},
      {"contents extraction keeps it", 10, 1, 0, 1, false, kOff, 1, false, false, true, false},
      {"unranked under a level", 10, kNoAttr, 0, 0, false, 2, kOff, false, false, false, false},
      {"unranked last paragraph", 10, kNoAttr, 0, 0, true, 2, kOff, false, false, true, false},
      {"unranked but expanded", 50, kNoAttr, 0, 0, false, 2, kOff, false, false, true, false},
      {"unranked under contents extraction", 10, kNoAttr, 0, 1, false, kOff, 1, false, false, false, false},
      {"summary only, inside", 10, kNoAttr, 0, 0, false, kOff, kOff, true, false, true, false},
      {"summary only, outside", 35, 1, 0, 0, false, kOff, kOff, true, false, false, true},
  };
  for (const Case& c : cases) {
    Paragraph p(c.pos, c.last);
    if (c.rank == kStyleNone) {
      // With level 2 this row expects hidden although rank 1 is shown: rank 0 does not pass as a
      // smaller number.
      p.SetStyleRank(CLayoutParagraph::kNoStyleRank);
    } else if (c.rank != kNoAttr) {
      p.SetRankAttribute(static_cast<std::uint16_t>(c.rank));
    }
    p.first = c.first;
    p.second = c.second;
    // Both result bits start set, so a hidden row inside the summary must end with them cleared,
    // leaving 0x100 | kFilterTested. The 0x100 bit must survive the call.
    p.SetFlags(CLayoutParagraph::kShown | CLayoutParagraph::kOutsideSummary | 0x100);
    ViewSettings settings;
    settings.draft.rankDisplayLevel = c.level;
    settings.draft.pickOutContents = c.contents;
    settings.draft.summaryFlags = c.summaryOnly ? 1u : 0u;
    if (c.showsTested) settings.Current().flags |= 0x400;
    EXPECT_EQ(IsParagraphShown(filter, p, settings), c.shown ? 1 : 0) << c.name;
    std::uint32_t expected = 0x100 | CLayoutParagraph::kFilterTested;
    if (c.shown) expected |= CLayoutParagraph::kShown;
    if (c.outside) expected |= CLayoutParagraph::kOutsideSummary;
    EXPECT_EQ(p.Flags(), expected) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
