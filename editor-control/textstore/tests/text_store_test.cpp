/*
 * Checks CTextStore editing and reading in its two forms, an inline array for short texts and
 * movable blocks for long ones. Most tests fill a store with units and records that follow from
 * their index, make an edit, and compare what is read back with values computed from the same
 * rule. Growth, shrinking and failed allocations are driven to the sizes where the form changes,
 * and one long random run compares the store with plain vectors after each step.
 */
#include "editor-control/textstore/text_store.h"

#include "editor-control/textstore/tests/failing_allocations.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mavo::ovmavo {
namespace {

using testing::RecordFor;
using testing::Take;

// The window cache is set up before each test body and removed after it, so stores that are local
// to a test are gone by then.
class TextStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { InitTextWindowCache(); }
  // Runs even when an assertion ends the test early, so a failure setting that a test leaves
  // behind cannot reach the next one.
  void TearDown() override {
    platform::ClearAllocationFailure();
    DeleteTextWindowCache();
  }

  // Inserts n units 'a'.. with distinct records at the end of the text.
  static void Fill(CTextStore& s, int n, int seed = 0) {
    // seed continues the pattern: filling 20 and then 20 more with seed 20 gives the same text as
    // filling 40 at once. The new units go in at Count() - 1, in front of the end unit.
    std::vector<char16_t> units(static_cast<std::size_t>(n));
    std::vector<CharAttr> records(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      units[i] = static_cast<char16_t>(u'a' + (seed + i) % 26);
      records[i] = RecordFor(seed + i);
    }
    ASSERT_EQ(s.InsertUnits(s.Count() - 1, n, units.data(), records.data()), n);
  }
};

TEST_F(TextStoreTest, NewStoreHoldsOnlyTheEndUnit) {
  CTextStore s(nullptr, 5, false);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.GetUnit(0), kEndUnit);
  // The end unit cannot be deleted, so nothing is left to remove and the count returned is 0.
  EXPECT_EQ(s.DeleteUnits(0, 3), 0);
  const char16_t x = u'x';
  // Position 1 lies behind the end unit and is refused; position 0, the end unit's own, is the
  // last place that accepts text.
  EXPECT_EQ(s.InsertUnits(1, 1, &x, &kDefaultCharAttr), 0);
  EXPECT_EQ(s.InsertUnits(0, 1, &x, &kDefaultCharAttr), 1);
  CharAttr a;
  EXPECT_FALSE(s.GetCharAttr(7, a));
  EXPECT_EQ(a, kDefaultCharAttr);
  EXPECT_EQ(s.GetUnit(-1), 0);
}

TEST_F(TextStoreTest, DeletionReachingTheEndUnitIsCut) {
  CTextStore s(nullptr, 5, false);
  Fill(s, 10);
  // Units 6 to 9 go and the end unit stays, so 4 is returned for the 100 asked.
  EXPECT_EQ(s.DeleteUnits(6, 100), 4);
  EXPECT_EQ(s.Count(), 7);
  EXPECT_EQ(s.GetUnit(6), kEndUnit);
}

TEST_F(TextStoreTest, GrowthSwitchesToBlocksOnlyPastTheInlineLimit) {
  const struct {
    int before;  // units held before (capacity 64 or 128)
    int added;
    bool movable;
    int capacity;
  } cases[] = {{59, 40, false, 128}, {59, 43, true, 0}, {99, 28, false, 128}, {99, 29, true, 0}};
  // The counts include the end unit. From 60 units in a capacity of 64, growth to 100 stays inline
  // with 128, but growth to 103 moves to blocks. From 100 units in a capacity of 128, the text may
  // fill all 128 since the array need not grow, and the 129th unit moves it to blocks, where
  // Capacity() is 0.
  for (const auto& c : cases) {
    CTextStore s(nullptr, 5, false);
    Fill(s, c.before);
    ASSERT_FALSE(s.IsMovable());
    Fill(s, c.added, c.before);
    EXPECT_EQ(s.IsMovable(), c.movable) << c.before << "+" << c.added;
    EXPECT_EQ(s.Capacity(), c.capacity) << c.before << "+" << c.added;
    EXPECT_EQ(s.Count(), c.before + c.added + 1);
    // The first unit of the second batch, where old and new text meet after the move.
    EXPECT_EQ(s.GetUnit(c.before), u'a' + c.before % 26);
  }
}

TEST_F(TextStoreTest, ShrinkingComesBackInlineAtFiftyUnits) {
  const struct {
    int keep;
    bool movable;
    int capacity;
  } cases[] = {{51, true, 0}, {50, false, 50}, {1, false, 1}};
  // 199 units and the end unit make 200. The form depends on where the text came from: 51 units
  // left from a long text stay in blocks, although the growth test holds 60 units inline. Back
  // inline, the capacity is exactly the number of units kept.
  for (const auto& c : cases) {
    CTextStore s(nullptr, 5, false);
    Fill(s, 199);
    ASSERT_TRUE(s.IsMovable());
    ASSERT_EQ(s.DeleteUnits(0, 200 - c.keep), 200 - c.keep);
    EXPECT_EQ(s.Count(), c.keep);
    EXPECT_EQ(s.IsMovable(), c.movable) << c.keep;
    EXPECT_EQ(s.Capacity(), c.capacity) << c.keep;
    EXPECT_EQ(s.GetUnit(c.keep - 1), kEndUnit);
    // With one unit kept, position 0 is the end unit and has no letter to compare. With 50 kept,
    // unit 150 has moved to the front, which is letter 150 % 26 = 20.
    if (c.keep > 1) {
      EXPECT_EQ(s.GetUnit(0), u'a' + (200 - c.keep) % 26);
    }
  }
}

TEST_F(TextStoreTest, InlineGrowthOutOfMemoryFallsBackToBlocks) {
  CTextStore s(nullptr, 5, false);
  Fill(s, 20);
  platform::FailAllocationAfter(0);
  // Fill asserts that all 20 units went in, so the failed inline growth must not show in the
  // result: the text ends up in blocks with 20 + 20 + 1 units.
  Fill(s, 20, 20);
  EXPECT_TRUE(s.IsMovable());
  EXPECT_EQ(s.Count(), 41);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(s.GetUnit(i), u'a' + i % 26);
}

TEST_F(TextStoreTest, FailedBlockInsertionLeavesTheTextUnchanged) {
  CTextStore s(nullptr, 5, false);
  Fill(s, 200);
  // Holds units and records, so the comparison would also catch ten units left in the unit block
  // after the record block had failed.
  const auto before = Take(s);
  const std::vector<char16_t> units(10, u'z');
  // The unit block takes the units, the record block fails.
  platform::FailAllocationAfter(1);
  EXPECT_EQ(s.InsertUnitsDefault(5, 10, units.data()), 0);
  // Cleared first, so that Take reads the store with memory working again.
  platform::ClearAllocationFailure();
  EXPECT_EQ(Take(s), before);
}

// A deletion from a long text while memory runs out: the units and their
// records go together, so every unit left keeps its own record.
TEST_F(TextStoreTest, ADeletionWithoutMemoryKeepsTheUnitsAndTheirRecordsInStep) {
  const struct {
    const char* what;
    std::int32_t pos;
    std::int32_t count;
  } cases[] = {{"inside the text", 40, 10}, {"at its start", 0, 7}, {"up to its end", 150, 50}};
  // The store has 201 units, so the last case removes 150 to 199, right up to the end unit. At
  // least 151 remain, far above the 50 at which a text returns to the inline form.
  for (const auto& c : cases) {
    CTextStore s(nullptr, 5, false);
    Fill(s, 200);
    ASSERT_TRUE(s.IsMovable());
    // The expected result is worked out before allocations start to fail.
    testing::Snapshot expected = Take(s);
    expected.units.erase(expected.units.begin() + c.pos, expected.units.begin() + c.pos + c.count);
    expected.records.erase(expected.records.begin() + c.pos, expected.records.begin() + c.pos + c.count);
    std::int32_t deleted = 0;
    {
      // The inner block ends the life of failing before the checks below take their snapshot.
      testing::FailingAllocations failing;
      deleted = s.DeleteUnits(c.pos, c.count);
    }
    EXPECT_EQ(deleted, c.count) << c.what;
    EXPECT_TRUE(Take(s) == expected) << c.what;
  }
}

// Random edits against a plain model; the sizes cross both thresholds so that
// both forms and the window cache serve the reads.
TEST_F(TextStoreTest, EditsGiveTheSameTextInBothForms) {
  // A fixed seed, so a failing step can be reached again by running the test once more.
  std::mt19937 rng(7);
  CTextStore s(nullptr, 0, false);
  CTextStore other(nullptr, 9, false);
  // Long enough to be held in blocks, so its reads compete with those of s for the window cache.
  Fill(other, 300);
  // The model: mu mirrors the units and mr the records, index by index, starting from the lone end
  // unit of a new store.
  std::vector<char16_t> mu{kEndUnit};
  std::vector<CharAttr> mr{kDefaultCharAttr};
  int serial = 0;
  bool sawMovable = false, sawInline = false;
  for (int step = 0; step < 3000; ++step) {
    const int count = static_cast<int>(mu.size());
    const int pos = static_cast<int>(rng() % count);
    // One step in four or so draws up to 300 units, the rest up to 20; the large ones carry the
    // text across the thresholds in few steps.
    const int n = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 300 : 20));
    std::vector<char16_t> units(n);
    std::vector<CharAttr> records(n);
    for (int i = 0; i < n; ++i) {
      // Units repeat after 500, but charColor in the records keeps counting, so a read shifted by
      // 500 would still be noticed.
      units[i] = static_cast<char16_t>(0x3000 + (serial + i) % 500);
      records[i] = RecordFor(serial + i);
    }
    serial += n;
    // The units from pos up to the end unit, without it. With count 10, pos 7 and n 5, room is 2,
    // so deletions and overwrites must report 2; at the end unit itself room is 0 and so is the
    // result.
    const int room = count - pos - 1;
    const int edit = std::min(n, room);
    switch (rng() % 6) {
      case 0:
        // Past 2000 units the step makes no edit, which keeps the text from growing on; the reads
        // below still run.
        if (mu.size() > 2000) break;
        ASSERT_EQ(s.InsertUnits(pos, n, units.data(), records.data()), n);
        mu.insert(mu.begin() + pos, units.begin(), units.end());
        mr.insert(mr.begin() + pos, records.begin(), records.end());
        break;
      case 1:
        if (mu.size() > 2000) break;
        ASSERT_EQ(s.InsertUnitsDefault(pos, n, units.data()), n);
        mu.insert(mu.begin() + pos, units.begin(), units.end());
        mr.insert(mr.begin() + pos, n, kDefaultCharAttr);
        break;
      case 2:
        ASSERT_EQ(s.DeleteUnits(pos, n), edit > 0 ? edit : 0);
        if (edit > 0) {
          mu.erase(mu.begin() + pos, mu.begin() + pos + edit);
          mr.erase(mr.begin() + pos, mr.begin() + pos + edit);
        }
        break;
      case 3:
        // Overwrites units alone: mr is left as it is, so the old records must still be in place.
        ASSERT_EQ(s.WriteUnits(pos, n, units.data()), edit > 0 ? edit : 0);
        if (edit > 0) std::copy(units.begin(), units.begin() + edit, mu.begin() + pos);
        break;
      case 4:
        ASSERT_EQ(s.WriteUnitsAndCharAttrs(pos, n, units.data(), records.data()), edit > 0 ? edit : 0);
        if (edit > 0) {
          std::copy(units.begin(), units.begin() + edit, mu.begin() + pos);
          std::copy(records.begin(), records.begin() + edit, mr.begin() + pos);
        }
        break;
      case 5: {
        if (edit <= 0 || mu.size() > 2000) break;
        std::int32_t old = static_cast<std::int32_t>(rng() % (edit + 1)) + 1;
        // May be 0, in which case Replace only removes.
        const int neu = static_cast<int>(rng() % n);
        ASSERT_TRUE(s.Replace(pos, old, neu, units.data(), records.data()));
        mu.erase(mu.begin() + pos, mu.begin() + pos + old);
        mr.erase(mr.begin() + pos, mr.begin() + pos + old);
        mu.insert(mu.begin() + pos, units.begin(), units.begin() + neu);
        mr.insert(mr.begin() + pos, records.begin(), records.begin() + neu);
        break;
      }
    }
    ASSERT_EQ(s.Count(), static_cast<int>(mu.size())) << step;
    (s.IsMovable() ? sawMovable : sawInline) = true;
    // Reads: single units, a range, and another movable store in between.
    for (int k = 0; k < 3; ++k) {
      const int p = static_cast<int>(rng() % mu.size());
      ASSERT_EQ(s.GetUnit(p), mu[p]) << step;
      CharAttr a;
      ASSERT_TRUE(s.GetCharAttr(p, a));
      ASSERT_EQ(a, mr[p]) << step;
    }
    // Reads from another store between two reads of s, so that a cached window taken for the wrong
    // store would show up as a wrong unit.
    if (step % 7 == 0) other.GetUnit(static_cast<int>(rng() % 300));
    const int p = static_cast<int>(rng() % mu.size());
    const int want = 1 + static_cast<int>(rng() % 1500);
    std::vector<char16_t> got(want);
    std::vector<CharAttr> gotRecords(want);
    const int read = s.ReadUnitsAndCharAttrs(p, want, got.data(), gotRecords.data());
    // A read is cut at the end of the text, and unlike a deletion it includes the end unit.
    ASSERT_EQ(read, std::min(want, static_cast<int>(mu.size()) - p));
    for (int i = 0; i < read; ++i) {
      ASSERT_EQ(got[i], mu[p + i]) << step << " at " << p + i;
      ASSERT_EQ(gotRecords[i], mr[p + i]) << step << " at " << p + i;
    }
  }
  EXPECT_TRUE(sawMovable);
  EXPECT_TRUE(sawInline);
}

TEST_F(TextStoreTest, AppendStoreCopiesTheOtherTextBeforeTheEndUnit) {
  // Gives a source of 31 units and one of 301, which is too long for the inline form.
  for (int size : {30, 300}) {
    CTextStore target(nullptr, 5, false);
    CTextStore source(nullptr, 6, false);
    Fill(target, 10);
    Fill(source, size, 10);
    // Appending a store to itself is refused, and the count below shows that nothing was added by
    // it.
    EXPECT_FALSE(target.AppendStore(target));
    ASSERT_TRUE(target.AppendStore(source));
    // Only one end unit remains, since the source's own is not copied: 10 + 30 + 1 = 41 for the
    // short source.
    EXPECT_EQ(target.Count(), 10 + size + 1);
    for (int i = 0; i < 10 + size; ++i) ASSERT_EQ(target.GetUnit(i), u'a' + i % 26) << size;
    CharAttr a;
    ASSERT_TRUE(target.GetCharAttr(10 + size - 1, a));
    EXPECT_EQ(a, RecordFor(10 + size - 1));
  }
}

}  // namespace
}  // namespace mavo::ovmavo
