/*
 * Covers CSummaryRangeTable, which holds lists of unit ranges under a 16-bit key. The first tests
 * change a table directly, without an owner, to pin how ranges react to inserted and deleted units
 * and what AddRange and RemoveList answer. The stream tests compare saved bytes with hand-built
 * ones and load damaged ones against a limit on positions. The model tests edit the main text of a
 * document, where the table follows by itself and one undo log carries both, so the Step calls
 * mark what a single Undo takes back.
 */
#include "editor-control/textstore/tables/summary_range_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

std::vector<SummaryRange> RangesOf(const CSummaryRangeTable& t, std::uint16_t key) {
  std::vector<SummaryRange> out;
  for (std::int32_t i = 0; i < t.GetCount(key); ++i) out.push_back(*t.GetRange(i, key));
  return out;
}

// Both ends of a range are inclusive, so {20, 19} is an empty range at 20. A delete takes units
// pos to pos + n - 1; no value in after means the range itself is removed.
struct FollowCase {
  const char* name;
  bool insert;
  std::int32_t pos, n;
  SummaryRange before;
  std::optional<SummaryRange> after;
};

// An insert at the start or the end unit makes the range longer; before the start it moves it, and
// one past the end leaves it alone. Deleting 5 to 14 from {10, 20} leaves the six units 15 to 20,
// which then stand at 5 to 10.
const FollowCase kFollowCases[] = {
    {"InsertAtEndGrows", true, 20, 5, {10, 20}, SummaryRange{10, 25}},
    {"InsertAfterEndLeaves", true, 21, 5, {10, 20}, SummaryRange{10, 20}},
    {"InsertAtStartGrows", true, 10, 5, {10, 20}, SummaryRange{10, 25}},
    {"InsertBeforeMoves", true, 9, 5, {10, 20}, SummaryRange{15, 25}},
    {"InsertIntoEmptyRangeAtItsStart", true, 20, 5, {20, 19}, SummaryRange{20, 24}},
    {"DeleteOverStart", false, 5, 10, {10, 20}, SummaryRange{5, 10}},
    {"DeleteCoveringRemoves", false, 5, 20, {10, 20}, std::nullopt},
    {"DeleteExactRemoves", false, 10, 11, {10, 20}, std::nullopt},
    {"DeleteInside", false, 12, 3, {10, 20}, SummaryRange{10, 17}},
    {"DeleteOverEnd", false, 18, 5, {10, 20}, SummaryRange{10, 17}},
    {"DeleteBefore", false, 0, 4, {10, 20}, SummaryRange{6, 16}},
    {"DeleteAfter", false, 21, 4, {10, 20}, SummaryRange{10, 20}},
};

class SummaryFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(SummaryFollow, RangeFollowsTheChange) {
  const FollowCase& c = GetParam();
  CSummaryRangeTable t;
  ASSERT_TRUE(t.Init(nullptr));
  ASSERT_TRUE(t.GetList(2)->Append(c.before.start, c.before.end));
  // Shows that the walk over the list goes on past a range that was removed: in
  // DeleteCoveringRemoves this one must end up as {80, 90}.
  ASSERT_TRUE(t.GetList(2)->Append(100, 110));  // always after the change
  if (c.insert) {
    t.OnUnitsInserted(c.pos, c.n);
  } else {
    t.OnUnitsDeleted(c.pos, c.n);
  }
  const SummaryRange last{100 + (c.insert ? c.n : -c.n), 110 + (c.insert ? c.n : -c.n)};
  std::vector<SummaryRange> expected;
  if (c.after) expected.push_back(*c.after);
  expected.push_back(last);
  EXPECT_EQ(RangesOf(t, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryFollow, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SummaryRangeTable, QueriesAndAddingInOrder) {
  CSummaryRangeTable t;
  ASSERT_TRUE(t.Init(nullptr));
  EXPECT_EQ(t.Contains(5, 1), 0);
  // The ranges are added out of order; the table keeps the list sorted by start.
  EXPECT_EQ(t.AddRange(30, 40, 1), 1);
  EXPECT_EQ(t.AddRange(10, 20, 1), 1);
  EXPECT_EQ(t.AddRange(50, 60, 1), 1);
  EXPECT_EQ(RangesOf(t, 1), (std::vector<SummaryRange>{{10, 20}, {30, 40}, {50, 60}}));
  // A start inside a range replaces that range.
  EXPECT_EQ(t.AddRange(35, 45, 1), 1);
  EXPECT_EQ(RangesOf(t, 1), (std::vector<SummaryRange>{{10, 20}, {35, 45}, {50, 60}}));
  EXPECT_EQ(t.Contains(20, 1), 1);
  EXPECT_EQ(t.Contains(21, 1), 0);
  EXPECT_EQ(t.FindRange(40, 1), 1);
  EXPECT_EQ(t.FindRange(47, 1), -1);
  EXPECT_EQ(t.IsRangeStart(35, 1), 1);
  EXPECT_EQ(t.IsRangeStart(36, 1), 0);
  EXPECT_EQ(t.GetRange(3, 1), nullptr);
  EXPECT_EQ(t.GetCount(2), 0);
}

TEST(SummaryRangeTable, RemoveListAnswers) {
  CSummaryRangeTable t;
  ASSERT_TRUE(t.Init(nullptr));
  EXPECT_EQ(t.RemoveList(1, 0xFFFF), -1);  // no lists at all
  ASSERT_EQ(t.AddRange(1, 2, 1), 1);
  ASSERT_EQ(t.AddRange(5, 6, 1), 1);
  ASSERT_EQ(t.AddRange(1, 2, 2), 1);
  // 0xFFFF stands for the whole list, while 0 below takes out just the first range. The answer
  // also tells what is left: 1 when something was removed and lists remain, 0 when other lists
  // exist but not this key, and -1 when the table has no list afterwards, as when list 2 goes at
  // the end.
  EXPECT_EQ(t.RemoveList(3, 0xFFFF), 0);
  EXPECT_EQ(t.RemoveList(1, 0), 1);
  EXPECT_EQ(RangesOf(t, 1), (std::vector<SummaryRange>{{5, 6}}));
  EXPECT_EQ(t.RemoveList(1, 0xFFFF), 1);
  EXPECT_EQ(t.GetListCount(), 1u);
  EXPECT_EQ(t.RemoveList(2, 0xFFFF), -1);
}

class SummaryStreamTest : public testing::CompoundFixture {
 protected:
  // The highest position a loaded range may use: an end of 100 is taken, 101 refused.
  static constexpr std::int32_t kEndUnit = 100;
  void SetUp() override {
    CompoundFixture::SetUp();
    ASSERT_TRUE(table.Init(nullptr));
  }
  int LoadFrom(const Bytes& bytes) {
    auto s = NewStream(u"AbstractRange", bytes);
    return table.Load(*s, kEndUnit);
  }
  CSummaryRangeTable table;
};

TEST_F(SummaryStreamTest, SavesSectionsByteForByte) {
  ASSERT_EQ(table.AddRange(10, 20, 1), 1);
  ASSERT_EQ(table.AddRange(30, 40, 1), 1);
  // GetList makes the list when there is none, so an empty list 2 exists and is saved as a bare
  // 6-byte section.
  table.GetList(2);
  ASSERT_EQ(table.Save(*root_), 1);
  // A section is 0x5000 plus the key, its own size with the 6-byte head counted, then pairs of
  // start and end. The total 40 is 8 for the head, 22 and 6 for the sections and 4 for the end
  // mark.
  const Bytes expected = ImageBuilder{}
                             .W(0).W(0).D(40)
                             .W(0x5001).D(22).D(10).D(20).D(30).D(40)
                             .W(0x5002).D(6)
                             .W(0xFFFF).W(0)
                             .bytes;
  EXPECT_EQ(ReadAll(u"AbstractRange"), expected);

  CSummaryRangeTable back;
  ASSERT_TRUE(back.Init(nullptr));
  auto s = OpenStream(u"AbstractRange");
  ASSERT_EQ(back.Load(*s, kEndUnit), 1);
  EXPECT_EQ(RangesOf(back, 1), (std::vector<SummaryRange>{{10, 20}, {30, 40}}));
  EXPECT_NE(back.FindList(2), nullptr);
}

TEST_F(SummaryStreamTest, EmptyListsSaveNoStreamAndRemoveTheOldOne) {
  // A list without ranges gives Save nothing to write. The stream left from before has to go as
  // well, or a later load would find it in place of the empty table.
  NewStream(u"AbstractRange", Bytes{1, 2, 3});
  table.GetList(1);
  ASSERT_EQ(table.Save(*root_), 1);
  EXPECT_FALSE(HasStream(u"AbstractRange"));
}

TEST_F(SummaryStreamTest, LoadingRefusesBadStreams) {
  // A good image with one range is 26 bytes: head 8, section 14, end mark 4. Wrong leading words
  // answer -21; the size, order and limit cases answer -2. 0xFFFFFFFF reads as position -1, and
  // 0x7FFFFFFE lies next to the top of the signed 32-bit range, where adding a little more would
  // overflow.
  struct Case {
    const char* name;
    Bytes bytes;
    int result;
  } cases[] = {
      {"first word 1", ImageBuilder{}.W(1).W(0).D(12).W(0xFFFF).W(0).bytes, -21},
      {"second word 1", ImageBuilder{}.W(0).W(1).D(12).W(0xFFFF).W(0).bytes, -21},
      {"end before start", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(9).D(8).W(0xFFFF).W(0).bytes, -2},
      {"cut short", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(1).bytes, -2},
      {"section past the total", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(1000).D(1).D(2).W(0xFFFF).W(0).bytes, -2},
      {"section shorter than its head", ImageBuilder{}.W(0).W(0).D(18).W(0x5001).D(2).W(0xFFFF).W(0).bytes, -2},
      {"start before the text", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(0xFFFFFFFF).D(8).W(0xFFFF).W(0).bytes, -2},
      {"end past the text", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(9).D(kEndUnit + 1).W(0xFFFF).W(0).bytes, -2},
      {"near the largest position", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(0x7FFFFFFE).D(0x7FFFFFFE).W(0xFFFF).W(0).bytes, -2},
      {"up to the end unit", ImageBuilder{}.W(0).W(0).D(26).W(0x5001).D(14).D(9).D(kEndUnit).W(0xFFFF).W(0).bytes, 1},
  };
  for (const Case& c : cases) {
    CSummaryRangeTable t;
    ASSERT_TRUE(t.Init(nullptr));
    auto s = NewStream(u"AbstractRange", c.bytes);
    EXPECT_EQ(t.Load(*s, kEndUnit), c.result) << c.name;
  }
}

TEST_F(SummaryStreamTest, UnknownSectionsJoinTheListBeforeThemOrArePassedOver) {
  const Bytes bytes = ImageBuilder{}
                          .W(0).W(0).D(8 + 14 + 14 + 14 + 4)
                          .W(0x7777).D(14).D(1).D(2)    // nothing before it: passed over
                          .W(0x5002).D(14).D(10).D(20)
                          .W(0x7777).D(14).D(30).D(40)  // joins list 2
                          .W(0xFFFF).W(0)
                          .bytes;
  ASSERT_EQ(LoadFrom(bytes), 1);
  EXPECT_EQ(RangesOf(table, 2), (std::vector<SummaryRange>{{10, 20}, {30, 40}}));
  // FindList only looks; GetList would make list 1 and hide the difference.
  EXPECT_EQ(table.FindList(1), nullptr);
}

TEST_F(SummaryStreamTest, EmbeddedFormHoldsListOne) {
  ASSERT_EQ(table.AddRange(3, 4, 1), 1);
  ASSERT_EQ(table.AddRange(7, 9, 1), 1);
  auto s = NewStream(u"x");
  std::uint32_t written = 0;
  {
    CStreamWriter out(s.get());
    ASSERT_EQ(table.WriteSummaryRanges(out, written), 1);
    out.FlushAndDetach();
  }
  // A 4-byte count and 8 bytes for each of the two ranges; this form has no section head and no
  // key, as it carries list 1 only.
  EXPECT_EQ(written, 20u);
  EXPECT_EQ(ReadAll(u"x"), ImageBuilder{}.D(2).D(3).D(4).D(7).D(9).bytes);

  CSummaryRangeTable back;
  ASSERT_TRUE(back.Init(nullptr));
  ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  CStreamReader in(s.get());
  std::uint32_t read = 0;
  ASSERT_EQ(back.ReadSummaryRanges(in, read, 9), 1);
  EXPECT_EQ(read, 20u);
  EXPECT_EQ(RangesOf(back, 1), (std::vector<SummaryRange>{{3, 4}, {7, 9}}));

  // The same ranges for a main text that ends at unit 8 reach past it.
  CSummaryRangeTable shorter;
  ASSERT_TRUE(shorter.Init(nullptr));
  ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  CStreamReader again(s.get());
  read = 0;
  EXPECT_EQ(shorter.ReadSummaryRanges(again, read, 8), -2);

  CSummaryRangeTable none;
  ASSERT_TRUE(none.Init(nullptr));
  auto e = NewStream(u"y");
  std::uint32_t n = 0;
  {
    CStreamWriter out(e.get());
    ASSERT_EQ(none.WriteSummaryRanges(out, n), 1);
  }
  EXPECT_EQ(ReadAll(u"y"), ImageBuilder{}.D(0).bytes);
}

// --- with the document model: following the main text and undo ------------

class SummaryModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = owner.model.GetTextStore(TextId{TextId::kMain});
    ASSERT_NE(main, nullptr);
    const std::u16string text(40, u'x');
    ASSERT_EQ(main->InsertUnitsDefault(0, 40, text.data()), 40);
    table = owner.model.GetSummaryRanges(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(owner.log.EndStep(), 1);
  }
  void Step() { EXPECT_EQ(owner.log.EndStep(), 1); }

  testing::ModelOwner owner;
  CTextStore* main = nullptr;
  CSummaryRangeTable* table = nullptr;
};

TEST_F(SummaryModelTest, UndoOfARemovedRangePutsItBackInOrder) {
  ASSERT_EQ(table->AddRange(10, 20, 1), 1);
  ASSERT_EQ(table->AddRange(30, 35, 1), 1);
  Step();
  ASSERT_EQ(table->RemoveList(1, 0), 1);
  Step();
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{30, 35}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{10, 20}, {30, 35}}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{30, 35}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);  // the adding step
  EXPECT_EQ(table->GetCount(1), 0);
}

TEST_F(SummaryModelTest, MainTextChangesMoveRangesAndUndoRestoresTheText) {
  ASSERT_EQ(table->AddRange(10, 20, 1), 1);
  ASSERT_EQ(table->AddRange(30, 35, 1), 1);
  Step();
  const std::u16string five(5, u'y');
  // The table is not called here: the insert at 0 reaches it through the model and moves both
  // ranges by 5. Undo takes those units out again, and the ranges move back with the text.
  ASSERT_EQ(main->InsertUnitsDefault(0, 5, five.data()), 5);
  Step();
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{15, 25}, {35, 40}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(main->Count(), 41);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{10, 20}, {30, 35}}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{15, 25}, {35, 40}}));
}

TEST_F(SummaryModelTest, ARangeDeletedWithItsTextComesBackOverTheRestoredText) {
  ASSERT_EQ(table->AddRange(10, 20, 1), 1);
  ASSERT_EQ(table->AddRange(30, 35, 1), 1);
  Step();
  ASSERT_EQ(main->DeleteUnits(8, 15), 15);  // [8, 22] holds all of {10, 20}
  Step();
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{15, 20}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  // The range comes back as {8, 22}, the whole stretch of restored text, and not as the {10, 20}
  // it was. The Undo after the Redo must give the same again and not widen it further.
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{8, 22}, {30, 35}}));
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{15, 20}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(RangesOf(*table, 1), (std::vector<SummaryRange>{{8, 22}, {30, 35}}));
}

TEST_F(SummaryModelTest, SplitAndJoinUndoEachOther) {
  const char16_t breakUnit = 13;
  // JoinAt works from the end of a paragraph, so unit 9 gets a break (13); the range 0 to 20 can
  // then be split into one that ends on the break and one that starts behind it.
  ASSERT_EQ(main->WriteUnits(9, 1, &breakUnit), 1);
  ASSERT_EQ(table->AddRange(0, 20, 2), 1);
  Step();
  // The pointer is used again after Undo and Redo, so these have to change the list in place and
  // not swap it for another.
  CSummaryRangeList* list = table->GetList(2);
  ASSERT_TRUE(list->SplitAt(9));
  Step();
  EXPECT_EQ(RangesOf(*table, 2), (std::vector<SummaryRange>{{0, 9}, {10, 20}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(RangesOf(*table, 2), (std::vector<SummaryRange>{{0, 20}}));
  ASSERT_EQ(owner.log.Redo(), 1);
  Step();
  EXPECT_EQ(RangesOf(*table, 2), (std::vector<SummaryRange>{{0, 9}, {10, 20}}));
  ASSERT_TRUE(list->JoinAt(3));  // paragraph of 3 ends at 9; range at 10 joins
  Step();
  EXPECT_EQ(RangesOf(*table, 2), (std::vector<SummaryRange>{{0, 20}}));
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(RangesOf(*table, 2), (std::vector<SummaryRange>{{0, 9}, {10, 20}}));
}

}  // namespace
}  // namespace mavo::ovmavo
