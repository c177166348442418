/*
 * Tests a sequence of character records that is stored as runs of equal neighbours. The tests edit
 * the runs, expand them again with ReadAll and compare the result with a plain vector, while
 * RunCount shows whether equal neighbours were joined. A table covers the ways an edit can meet a
 * run boundary, a second one covers refused edits, and a long random sequence compares the runs
 * with a vector after each step. Allocation failure is switched on through the platform layer and
 * has to be switched off again before other work goes on.
 */
#include "editor-control/textstore/char_attr_runs.h"

#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Records of a few kinds, so that neighbours are often equal.
CharAttr Kind(int k) {
  CharAttr a = kDefaultCharAttr;
  if (k > 0) {
    a.fontId = static_cast<std::uint16_t>(k);
    a.flags = kCharAttrMayDiffer;
  }
  return a;
}

std::vector<CharAttr> ReadAll(const CharAttrRuns& runs) {
  std::vector<CharAttr> out(runs.Count());
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_EQ(runs.Read(0, out.size(), out.data()), out.size());
  return out;
}

// The runs a plain array of records falls into.
std::size_t RunsOf(const std::vector<CharAttr>& records) {
  std::size_t n = 0;
  // The first record opens a run, and so does each record unlike the one before it: 0 0 1 0 gives
  // 3, and an empty array gives 0.
  for (std::size_t i = 0; i < records.size(); ++i) n += i == 0 || !(records[i] == records[i - 1]) ? 1 : 0;
  return n;
}

std::vector<CharAttr> Kinds(std::initializer_list<int> kinds) {
  std::vector<CharAttr> out;
  for (int k : kinds) out.push_back(Kind(k));
  return out;
}

class CharAttrRunsTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves a test at once and may skip its own clearing call. Without this the
  // failure would stay armed for the tests that follow.
  void TearDown() override { platform::ClearAllocationFailure(); }
};

// Each edit on 0 0 0 1 1 2 2 2 (three runs), with the records and runs after it.
TEST_F(CharAttrRunsTest, EditsSplitAndJoinRunsWhereTheRecordsMeet) {
  const auto start = Kinds({0, 0, 0, 1, 1, 2, 2, 2});
  enum Op { kInsert, kOverwrite, kDelete };
  // The run counts follow from the records left behind. Putting 2 at position 1 splits the zeros:
  // 0 | 2 | 0 0 | 1 1 | 2 2 2 is five runs. Overwriting positions 3 and 4 with 0 removes the run
  // of ones and lengthens the run on the left, leaving 0 0 0 0 0 | 2 2 2, two runs. Deleting 2 to
  // 5 shortens both outer runs and leaves 0 0 | 2 2.
  const struct {
    const char* what;
    Op op;
    std::size_t pos;
    std::size_t count;  // for a deletion
    std::vector<CharAttr> records;
    std::vector<CharAttr> after;
    std::size_t runs;
  } cases[] = {
      {"typed inside a run, same record", kInsert, 1, 0, Kinds({0}), Kinds({0, 0, 0, 0, 1, 1, 2, 2, 2}), 3},
      {"typed inside a run, other record", kInsert, 1, 0, Kinds({2}), Kinds({0, 2, 0, 0, 1, 1, 2, 2, 2}), 5},
      {"typed at a boundary, like the right", kInsert, 3, 0, Kinds({1}), Kinds({0, 0, 0, 1, 1, 1, 2, 2, 2}), 3},
      {"typed at a boundary, new record", kInsert, 3, 0, Kinds({3}), Kinds({0, 0, 0, 3, 1, 1, 2, 2, 2}), 4},
      {"put in at the start", kInsert, 0, 0, Kinds({0, 1}), Kinds({0, 1, 0, 0, 0, 1, 1, 2, 2, 2}), 5},
      {"put in at the end", kInsert, 8, 0, Kinds({2, 2, 0}), Kinds({0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 0}), 4},
      {"a whole run deleted joins nothing", kDelete, 3, 2, {}, Kinds({0, 0, 0, 2, 2, 2}), 2},
      {"deleted across two boundaries", kDelete, 2, 4, {}, Kinds({0, 0, 2, 2}), 2},
      {"deleted to the end", kDelete, 4, 4, {}, Kinds({0, 0, 0, 1}), 2},
      {"deleted all", kDelete, 0, 8, {}, {}, 0},
      {"overwritten to match both sides", kOverwrite, 3, 0, Kinds({0, 0}), Kinds({0, 0, 0, 0, 0, 2, 2, 2}), 2},
      {"overwritten in the middle of a run", kOverwrite, 6, 0, Kinds({1}), Kinds({0, 0, 0, 1, 1, 2, 1, 2}), 5},
      {"overwritten with what it holds", kOverwrite, 0, 0, Kinds({0, 0, 0, 1}), start, 3},
  };
  for (const auto& c : cases) {
    // A new object for each row, so that a row does not depend on the edits of the rows before it.
    CharAttrRuns runs;
    ASSERT_TRUE(runs.Insert(0, start.size(), start.data()));
    ASSERT_EQ(runs.RunCount(), 3u);
    switch (c.op) {
      case kInsert: ASSERT_TRUE(runs.Insert(c.pos, c.records.size(), c.records.data())) << c.what; break;
      case kOverwrite: ASSERT_TRUE(runs.Overwrite(c.pos, c.records.size(), c.records.data())) << c.what; break;
      case kDelete: ASSERT_TRUE(runs.Delete(c.pos, c.count)) << c.what; break;
    }
    EXPECT_EQ(ReadAll(runs), c.after) << c.what;
    EXPECT_EQ(runs.RunCount(), c.runs) << c.what;
  }
}

TEST_F(CharAttrRunsTest, AnEditThatDoesNotFitOrFindsNoMemoryChangesNothing) {
  const auto start = Kinds({0, 1, 1, 2});
  const auto one = Kinds({3});
  CharAttrRuns other;
  // Five copies of one record are a single run. This is the source for the two InsertRuns rows.
  ASSERT_TRUE(other.InsertCopies(0, 5, Kind(4)));
  const struct {
    const char* what;
    bool failMemory;
    // A plain function pointer is enough because the lambdas capture nothing; what they need comes
    // in as arguments. The bounds are those of four records: inserting at 4 would append, so the
    // refused insert uses 5, and Delete(2, 3) fails because it would end at 5.
    bool (*edit)(CharAttrRuns&, const CharAttr*, const CharAttrRuns&);
  } cases[] = {
      {"insert past the end", false, [](CharAttrRuns& r, const CharAttr* a, const CharAttrRuns&) { return r.Insert(5, 1, a); }},
      {"overwrite past the end", false, [](CharAttrRuns& r, const CharAttr* a, const CharAttrRuns&) { return r.Overwrite(4, 1, a); }},
      {"delete past the end", false, [](CharAttrRuns& r, const CharAttr*, const CharAttrRuns&) { return r.Delete(2, 3); }},
      {"runs past the end", false, [](CharAttrRuns& r, const CharAttr*, const CharAttrRuns& o) { return r.InsertRuns(6, o); }},
      {"insert without memory", true, [](CharAttrRuns& r, const CharAttr* a, const CharAttrRuns&) { return r.Insert(1, 1, a); }},
      {"copies without memory", true, [](CharAttrRuns& r, const CharAttr* a, const CharAttrRuns&) { return r.InsertCopies(2, 9, *a); }},
      {"runs without memory", true, [](CharAttrRuns& r, const CharAttr*, const CharAttrRuns& o) { return r.InsertRuns(2, o); }},
  };
  for (const auto& c : cases) {
    CharAttrRuns runs;
    ASSERT_TRUE(runs.Insert(0, start.size(), start.data()));
    // Armed after the starting records are in, so that the failure falls on the edit under test
    // and not on the setup. With 0, the very first allocation fails.
    if (c.failMemory) platform::FailAllocationAfter(0);
    EXPECT_FALSE(c.edit(runs, one.data(), other)) << c.what;
    // Cleared before the comparison, which must run with working memory.
    platform::ClearAllocationFailure();
    EXPECT_EQ(ReadAll(runs), start) << c.what;
    EXPECT_EQ(runs.RunCount(), 3u) << c.what;
  }
}

// Random edits against a plain array: the same records, and never two equal
// runs side by side.
TEST_F(CharAttrRunsTest, RandomEditsKeepTheRecordsOfAPlainArray) {
  // The fixed seed makes a failing step come back at the same number when the same build is run
  // again.
  std::mt19937 rng(11);
  CharAttrRuns runs;
  std::vector<CharAttr> model;
  for (int step = 0; step < 4000; ++step) {
    const std::size_t size = model.size();
    const std::size_t pos = rng() % (size + 1);
    // Mostly 1 to 6 records, and about one time in five up to 200, so that both small splits and
    // edits across many runs occur.
    const std::size_t n = 1 + rng() % (rng() % 5 == 0 ? 200 : 6);
    std::vector<CharAttr> records(n);
    const int base = static_cast<int>(rng() % 3);
    // About three records in four take the base kind outright and the rest draw from all three
    // kinds. That gives long runs with short interruptions, where splitting and joining happen
    // most.
    for (auto& r : records) r = Kind(rng() % 4 == 0 ? static_cast<int>(rng() % 3) : base);
    switch (rng() % 5) {
      case 0:
        // Above 3000 records the growing edits are skipped and only deletions and overwrites act,
        // which bounds the size of the model. The checks below still run for such a step.
        if (size > 3000) break;
        ASSERT_TRUE(runs.Insert(pos, n, records.data()));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), records.begin(), records.end());
        break;
      case 1:
        if (size > 3000) break;
        ASSERT_TRUE(runs.InsertCopies(pos, n, records[0]));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), n, records[0]);
        break;
      case 2: {
        // Cut to what is left after pos. At pos == size this is 0, and an empty deletion must
        // succeed without changing anything.
        const std::size_t k = std::min(n, size - pos);
        ASSERT_TRUE(runs.Delete(pos, k));
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(pos),
                    model.begin() + static_cast<std::ptrdiff_t>(pos + k));
        break;
      }
      case 3: {
        const std::size_t k = std::min(n, size - pos);
        ASSERT_TRUE(runs.Overwrite(pos, k, records.data()));
        std::copy_n(records.begin(), k, model.begin() + static_cast<std::ptrdiff_t>(pos));
        break;
      }
      case 4: {
        if (size > 3000) break;
        CharAttrRuns piece;
        // Lengths go 1, 2, 3, 1 and so on. Neighbouring records are often equal here, so Append
        // has to join them for the run count below to hold.
        for (std::size_t i = 0; i < n; ++i) piece.Append(records[i], 1 + i % 3);
        std::vector<CharAttr> expanded = ReadAll(piece);
        ASSERT_TRUE(runs.InsertRuns(pos, piece));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(pos), expanded.begin(), expanded.end());
        break;
      }
    }
    ASSERT_EQ(runs.Count(), model.size()) << step;
    ASSERT_EQ(runs.RunCount(), RunsOf(model)) << step;
    // A read from a random place, sometimes past the end.
    const std::size_t from = rng() % (model.size() + 2);
    // With ten records, a read of five from 8 gives 2, and a read from 10 or 11 gives 0.
    std::vector<CharAttr> got(1 + rng() % 50);
    const std::size_t read = runs.Read(from, got.size(), got.data());
    ASSERT_EQ(read, from < model.size() ? std::min(got.size(), model.size() - from) : 0u) << step;
    for (std::size_t i = 0; i < read; ++i) ASSERT_EQ(got[i], model[from + i]) << step << " at " << from + i;
  }
  EXPECT_EQ(ReadAll(runs), model);
}

}  // namespace
}  // namespace mavo::ovmavo
