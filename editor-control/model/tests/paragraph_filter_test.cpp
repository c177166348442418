/*
 * Drives CParagraphFilter and CRankDisplayState on a document model that holds a small outline.
 * Paragraphs get their rank from records in the text or from styles; expanding a heading enters
 * the paragraphs to show as ranges in list 2, and collapsing takes them out again. List 1 holds
 * the summary ranges. The text must be in the store before positions are asked for, since each
 * range is given in text units with both ends included.
 */
#include "editor-control/model/paragraph_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/model/active_view_state.h"

namespace mavo::ovmavo {
namespace {

using testing::operator+;
using testing::Text;
using testing::Units;

// A record block: 28 16 L 0, the records, 0xFFFF 0, L 0 16 31.
Units Block(const Units& records) {
  // L counts the whole block and stands at both ends: four units before the records and six after
  // them make the 10. A rank record of four units gives L = 14.
  const auto l = static_cast<char16_t>(records.size() + 10);
  return Units{28, 16, l, 0} + records + Units{0xFFFF, 0, l, 0, 16, 31};
}
// A paragraph with a rank record {80, 2, rank, style key}.
Units Ranked(char16_t rank, std::size_t n, char16_t style = 0) {
  // A ranked paragraph takes 14 units of block, n of text and one return, so Ranked(1, 2) is 17
  // units long and fills 0 to 16.
  return Block({80, 2, rank, style}) + Text(n) + Units{13};
}

// Stands in for the window: tests set level directly to switch the rank display, and count
// refreshes to see which calls changed what is shown.
struct View : ActiveViewState {
  std::int32_t level = 1;
  int refreshes = 0;
  std::int32_t RankDisplayLevel() const override { return level; }
  void RefreshActivePane() override { ++refreshes; }
};

class ParagraphFilterTest : public ::testing::Test {
 protected:
  void SetText(const Units& u) {
    CTextStore* main = owner.model.GetTextStore(TextId{TextId::kMain});
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->InsertUnitsDefault(0, static_cast<std::int32_t>(u.size()), u.data()),
              static_cast<std::int32_t>(u.size()));
    ASSERT_EQ(filter.Init(&owner.model, &view), 1);
  }
  std::vector<SummaryRange> Expanded() {
    std::vector<SummaryRange> out;
    for (std::int32_t i = 0; i < filter.GetCount(2); ++i) out.push_back(*filter.GetRange(i, 2));
    return out;
  }

  // Members are destroyed in reverse order, so the filter goes before the view and the model it
  // was bound to.
  testing::ModelOwner owner;
  View view;
  CParagraphFilter filter;
};

// Paragraphs by first..last unit:
//   P0 0-16 rank 1 | P1 17-32 rank 2 | P2 33-48 rank 3 | P3 49-64 rank 2
//   P4 65-70 no record | P5 71-87 rank 1 | P6 88-89 no record, then the end unit.
Units Outline() {
  return Ranked(1, 2) + Ranked(2, 1) + Ranked(3, 1) + Ranked(2, 1) + Text(5) + Units{13} + Ranked(1, 2) + Text(1);
}

TEST_F(ParagraphFilterTest, ExpandingShowsTheNextLevelUnderAHeadingAndCollapsingHidesIt) {
  SetText(Outline());
  // The walk from P0 takes in paragraphs one rank deeper and ends before P5, the next heading of
  // rank 1.
  EXPECT_EQ(filter.ExpandLevel(0), 1);
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{17, 32}, {49, 64}})) << "rank 2 only, not 3, not P4";
  EXPECT_EQ(view.refreshes, 1);
  EXPECT_EQ(filter.ExpandLevel(0), 0) << "already expanded";

  // P1 has rank 2, so only P2 with rank 3 is added; P3 has rank 2 again and ends the walk.
  EXPECT_EQ(filter.ExpandLevel(17), 1);
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{17, 32}, {33, 48}, {49, 64}}));

  // The position names a paragraph that is itself expanded, not the heading above it. Its rank
  // decides what goes: P2 has rank 3, so the rank 2 ranges stay.
  EXPECT_EQ(filter.CollapseLevel(33), 1);
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{17, 32}, {49, 64}})) << "rank 3 and deeper go";
  EXPECT_EQ(filter.CollapseLevel(40), 0) << "no longer expanded";
  // P3 goes together with P1, as both have rank 2 under the same heading.
  EXPECT_EQ(filter.CollapseLevel(17), 1);
  EXPECT_TRUE(Expanded().empty());
  // Two expansions and two collapses took effect; the two calls that returned 0 caused no refresh.
  EXPECT_EQ(view.refreshes, 4);
}

// Filters over one model share its table: one emptying it leaves the other
// with no table, never with the freed one.
TEST_F(ParagraphFilterTest, AFilterSeesTheTableAnotherFilterDropped) {
  SetText(Outline());
  ASSERT_EQ(filter.ExpandLevel(0), 1);
  CParagraphFilter other;
  ASSERT_EQ(other.Init(&owner.model, &view), 1);
  other.RemoveList(2);
  EXPECT_EQ(owner.model.GetSummaryRanges(0), nullptr);
  EXPECT_EQ(filter.GetCount(2), 0);
  EXPECT_EQ(filter.ExpandLevel(0), 1) << "a new table is made";
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{17, 32}, {49, 64}}));
}

// A filter bound without a view follows the view the model shows when it is asked.
TEST_F(ParagraphFilterTest, AFilterWithoutAViewFollowsTheModelsActiveView) {
  SetText(Outline());
  CParagraphFilter late;
  ASSERT_EQ(late.Init(&owner.model), 1);
  EXPECT_EQ(late.ExpandLevel(0), 0) << "no view yet: no rank display";
  owner.model.SetActiveView(&view);
  EXPECT_EQ(late.ExpandLevel(0), 1);
  // The view is declared after the owner and so is destroyed first; without this the model would
  // be left with a pointer to it.
  owner.model.SetActiveView(nullptr);
}

TEST_F(ParagraphFilterTest, UnrankedParagraphsShowWhenNothingRankedFollows) {
  SetText(Outline());
  EXPECT_EQ(filter.ExpandLevel(65), 0) << "a paragraph without a rank is no heading";
  // P5 has no ranked paragraph below it, so P6 without a record is shown, up to and including the
  // end unit at 89. Under P0 ranked paragraphs exist, which is why P4 stayed out there.
  EXPECT_EQ(filter.ExpandLevel(71), 1);
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{88, 89}}));
}

TEST_F(ParagraphFilterTest, NothingHappensWithTheRankDisplayOff) {
  SetText(Outline());
  // With the level at -1 both calls give up early, and no summary table is made as a side effect.
  view.level = -1;
  EXPECT_EQ(filter.ExpandLevel(0), 0);
  EXPECT_EQ(filter.CollapseLevel(17), 0);
  EXPECT_EQ(owner.model.GetSummaryRanges(0), nullptr);
}

TEST_F(ParagraphFilterTest, RanksComeFromTheRankRecordOrTheStyle) {
  // Style 7 has outline rank 2; style 3 leaves its rank unset.
  CStyleTable* styles = owner.model.GetStyleTable();
  ASSERT_NE(styles, nullptr);
  for (const auto& [key, rank] : {std::pair<std::uint16_t, std::uint8_t>{7, 2}, {3, 0xFF}}) {
    auto entry = std::make_unique<CStyleEntry>();
    InitStyleFormatRecord(entry->record);
    entry->record.ExtFlag = rank;
    entry->key = key;
    entry->used = true;
    styles->AppendLoadedStyleFormat(std::move(entry));
  }
  // 0-14 rank record naming style 7 | 15-28 style record of style 7 | 29-42 style record of style 3 | 43-44 none.
  SetText(Block({80, 2, 0, 7}) + Text(0) + Units{13} + Block({0, 1, 7}) + Units{13} + Block({0, 1, 3}) +
          Units{13} + Text(1));
  // A rank of 0 in the rank record falls back to the style it names, so position 0 gets 2 from
  // style 7. A style record alone also counts as a record: position 29 reports one although style
  // 3 yields rank 0. Only a paragraph with no block reports none.
  struct Case {
    std::int32_t pos;
    bool hasRecord;
    std::int32_t rank;
  } cases[] = {{0, true, 2}, {15, true, 2}, {29, true, 0}, {43, false, 0}};
  for (const Case& c : cases) {
    const ParagraphRank r = filter.RankAt(c.pos);
    EXPECT_EQ(r.hasRecord, c.hasRecord) << c.pos;
    EXPECT_EQ(r.rank, c.rank) << c.pos;
  }
}

TEST_F(ParagraphFilterTest, SummaryMembershipWithAndWithoutRanges) {
  SetText(Outline());
  EXPECT_EQ(filter.IsInRange(100, 1), 1) << "no table: all is summary";
  EXPECT_EQ(filter.IsInRange(100, 2), 0);
  // With no table there are no ranges to start, and the answer is -1 even though every position
  // counts as summary.
  EXPECT_EQ(filter.IsRangeStart(100, 1), -1);
  EXPECT_EQ(filter.GetCount(1), 0);

  // Makes the table and an empty list 1 before the new filter is bound, to tell an empty list from
  // a missing table.
  owner.model.GetSummaryRanges(1)->GetList(1);
  CParagraphFilter fresh;
  ASSERT_EQ(fresh.Init(&owner.model), 1);
  EXPECT_EQ(fresh.IsInRange(5, 1), 1) << "an empty list 1 still counts as all summary";
  EXPECT_EQ(fresh.AddRange(10, 20, 1), 1);
  EXPECT_EQ(fresh.IsInRange(5, 1), 0);
  EXPECT_EQ(fresh.IsInRange(15, 1), 1);
  EXPECT_EQ(fresh.IsRangeStart(10, 1), 1);
  // The end of a range belongs to it: unit 20 is found in 10 to 20, at index 0.
  EXPECT_EQ(fresh.FindRange(20, 1), 0);
  // Any position inside a range removes all of it, not just the units from there on.
  fresh.RemoveRangeAtPosition(12, 1);
  EXPECT_EQ(fresh.GetCount(1), 0);
  // The final unit of the outline is 89, so the range added is one unit long.
  EXPECT_EQ(fresh.AddFinalUnit(), 1);
  EXPECT_EQ(*fresh.GetRange(0, 1), (SummaryRange{89, 89}));
}

TEST_F(ParagraphFilterTest, RemovingTheOnlyListDeletesTheTable) {
  SetText(Outline());
  ASSERT_EQ(filter.AddRange(17, 20, 2), 1);
  filter.RemoveList(2);
  EXPECT_EQ(owner.model.GetSummaryRanges(0), nullptr);
  EXPECT_EQ(filter.GetCount(2), 0);
  EXPECT_EQ(filter.AddRange(17, 20, 2), 1) << "a new table is made on demand";
  EXPECT_NE(owner.model.GetSummaryRanges(0), nullptr);
}

TEST_F(ParagraphFilterTest, ExpandedRangesAreStretchedToTheirParagraphs) {
  SetText(Outline());
  // AddRange keeps the ends as given, even past the text. The refresh then moves each end to the
  // return of its paragraph: 17 to 20 becomes 17 to 32, and 49 to 49 becomes 49 to 64. The range
  // 90 to 95 survives unchanged only because the walk has ended before it.
  ASSERT_EQ(filter.AddRange(17, 20, 2), 1);
  ASSERT_EQ(filter.AddRange(49, 49, 2), 1);
  ASSERT_EQ(filter.AddRange(89, 89, 2), 1);
  ASSERT_EQ(filter.AddRange(90, 95, 2), 1);
  filter.RefreshExpandedEnds();
  EXPECT_EQ(Expanded(), (std::vector<SummaryRange>{{17, 32}, {49, 64}, {90, 95}}))
      << "the range at the end unit goes, and the walk stops there";
}

TEST(RankDisplayState, ResetFreesEveryEntryWhateverTheStoredCount) {
  CRankDisplayState state;
  EXPECT_EQ(state.Filter(), nullptr) << "no model, no filter";
  for (std::size_t i = 0; i < CRankDisplayState::kMaxEntries; ++i) ASSERT_TRUE(state.SetEntry(i, {1, 2}));
  EXPECT_FALSE(state.SetEntry(9, {1}));
  // The stored count is set apart from the entries and may disagree with them. Valid indexes are 0
  // to 8, nine bits in the mask, so Reset has to go by the array size and not by the 12 stored
  // here.
  state.SetEntryCount(12);
  EXPECT_EQ(state.LevelMask(), 0x1FFu);
  EXPECT_EQ(state.Reset(), 1);
  for (std::size_t i = 0; i < CRankDisplayState::kMaxEntries; ++i) EXPECT_EQ(state.Entry(i), nullptr);
  EXPECT_EQ(state.EntryCount(), 0);
  EXPECT_EQ(state.LevelMask(), 0u);
}

TEST(RankDisplayState, TheModelsStateHasABoundFilter) {
  testing::ModelOwner owner;
  CRankDisplayState* state = owner.model.GetRankDisplayState(1);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->Filter(), nullptr);
  // The model has no summary table yet, so a bound filter counts position 3 as summary.
  EXPECT_EQ(state->Filter()->IsInRange(3, 1), 1);
}

TEST(RankDisplayState, ClearAlsoDropsTheFilter) {
  testing::ModelOwner owner;
  CRankDisplayState* state = owner.model.GetRankDisplayState(1);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(state->SetEntry(2, {4, 5}));
  ASSERT_NE(state->Filter(), nullptr);
  // Clear also undoes the link to the filter, so Filter() gives null afterwards even on a state
  // that came from a model.
  state->Clear();
  EXPECT_EQ(state->Filter(), nullptr);
  EXPECT_EQ(state->Entry(2), nullptr);
  EXPECT_EQ(state->LevelMask(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
