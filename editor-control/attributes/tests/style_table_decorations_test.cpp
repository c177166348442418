/*
 * Checks how a style table fills its page decorations from stored settings, copies them, and
 * renews their fields after a load, and how the page index list head goes through undo and redo.
 * Settings are put in place with SetBytes before a table reads its defaults, so tests that change
 * them build a fresh table. Renewals are observed through a callback that records store and entry
 * in `renewed` and can be told to fail at a given call.
 */
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mavo::ovmavo {
namespace {

class StyleTableDecorationsTest : public testing::StyleTableFixture {
 protected:
  // A page style whose decoration entries name stores 100 + 10 x n + i.
  void AddPageStyle(std::uint16_t key, int n) {
    // The store numbers are plain values with no stores made for them, so they serve for comparing
    // what a call returns or passes on. With n = 1, entry 5 names store 115.
    auto style = std::make_unique<CPageStyleBuffer>();
    style->key = key;
    for (int i = 0; i < kDecorationCount; ++i) {
      style->record.Decorations[i].StoreNumber = static_cast<std::uint16_t>(100 + 10 * n + i);
    }
    table.AppendLoadedPageStyle(std::move(style));
  }
  std::vector<std::pair<std::uint16_t, int>> renewed;
  // failAt counts calls from 1 by the size of `renewed`, so the list has to be cleared before a
  // new count starts. With 6 the sixth call is recorded and then reports failure; -1 matches no
  // size.
  void RecordRenewals(int failAt = -1) {
    table.SetDecorationFieldRenewer([this, failAt](std::uint16_t store, int entry) {
      renewed.emplace_back(store, entry);
      return static_cast<int>(renewed.size()) != failAt;
    });
  }
};

// "CommonInfo" bytes: 0 odd and even differ, 1 the flag every entry carries,
// 2 the unit code of the margins.
TEST_F(StyleTableDecorationsTest, CommonInfoBytesGoToTheirFields) {
  // The two cases swap the 0 and 1 of the first two bytes, so a loader that mixed up the switches
  // would fail.
  const struct {
    std::uint8_t bytes[3];
    std::uint8_t oddEven, flag, marginUnit;
  } cases[] = {{{1, 0, 2}, 1, 0, 2}, {{0, 1, 3}, 0, 1, 3}};
  for (const auto& c : cases) {
    SetBytes("System\\Document\\PageDeco", "CommonInfo", {c.bytes[0], c.bytes[1], c.bytes[2]});
    CStyleTable t;
    ASSERT_TRUE(t.ReadStyleDefaults(&owner, &fonts));
    ASSERT_EQ(t.LoadDecoDefaults(0), 1);
    const DocumentPageStyleRecord& d = t.DocumentPageStyle();
    EXPECT_EQ(d.PageUnits[1], c.marginUnit);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(d.Decorations[i].DecoSwitch2, c.oddEven) << i;
      EXPECT_EQ(d.Decorations[i].DecoSwitch1, c.flag) << i;
    }
    // The second case sets the flag to 1 for entries 1 to 8, and entry 0 must still read 0.
    EXPECT_EQ(d.Decorations[0].DecoSwitch1, 0) << "the page number keeps its own";
  }
}

// A page style made from the document's takes copies of its texts; when one
// cannot be copied, deleting the copies made must leave the document's texts.
TEST_F(StyleTableDecorationsTest, AFailedListFormNamesNoneOfTheDocumentsOwnStores) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  DocumentPageStyleRecord& d = table.DocumentPageStyle();
  constexpr int kMissing = 3;
  const std::uint16_t kept = d.Decorations[kMissing].StoreNumber;
  // The gap lies in the middle of the entries, so those before and after it are both checked for
  // numbers carried over from the document.
  d.Decorations[kMissing].StoreNumber = kNoTextStore;  // a store that could not be made
  PageStyleRecord out{};
  EXPECT_EQ(table.GetDocumentPageStyleListForm(out, true), 0);
  for (int i = 0; i < kDecorationCount; ++i) {
    if (d.Decorations[i].StoreNumber == kNoTextStore) continue;
    EXPECT_NE(out.Decorations[i].StoreNumber, d.Decorations[i].StoreNumber) << i;
  }
  // This is the clean-up a caller does after a failure. Had `out` still named one of the
  // document's stores, that text would be deleted here, and the lookup below would miss it.
  static_cast<void>(CStyleTable::DeleteDecorationStores(out.Decorations, &owner.table, kDecorationCount));
  for (int i = 0; i < kDecorationCount; ++i) {
    if (i == kMissing) continue;
    CTextStore* store = nullptr;
    EXPECT_TRUE(owner.table.GetStore(d.Decorations[i].StoreNumber, store)) << i;
  }
  d.Decorations[kMissing].StoreNumber = kept;
}

TEST_F(StyleTableDecorationsTest, IndentColumnSetsBothColumnValues) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  // Taken before the setting is written, as the value to expect again when the setting has the
  // wrong size.
  const std::int32_t head = table.DocumentPageStyle().IndentHead;

  // The bytes are read low byte first: 0x04D2 is 4 * 256 + 210 = 1234.
  SetBytes("System\\Document", "IndentColumn", {0xD2, 0x04, 0, 0});  // 1234
  CStyleTable t;
  ASSERT_TRUE(t.ReadStyleDefaults(&owner, &fonts));
  const DocumentPageStyleRecord& d = t.DocumentPageStyle();
  EXPECT_EQ(d.IndentKind, 0);
  EXPECT_EQ(d.IndentHead, 1234);
  EXPECT_EQ(d.IndentHeadShiftPos, 1234);
  EXPECT_EQ(d.IndentEnd, 0);
  EXPECT_EQ(d.IndentEndShiftPos, 0);

  // Three bytes are not read in part, which would also give 1234; the whole value is passed over
  // and the default stays.
  SetBytes("System\\Document", "IndentColumn", {0xD2, 0x04, 0});  // not 4 bytes
  CStyleTable u;
  ASSERT_TRUE(u.ReadStyleDefaults(&owner, &fonts));
  EXPECT_EQ(u.DocumentPageStyle().IndentHead, head);
}

// After a load the decoration fields are renewed once, on the first store
// request, quietly: no undo record, the document's modified bits kept.
TEST_F(StyleTableDecorationsTest, PendingDecorationFieldsAreRenewedOnTheNextStoreRequest) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  AddPageStyle(1, 0);
  AddPageStyle(2, 1);
  RecordRenewals();
  const auto& doc = table.DocumentPageStyle().Decorations;
  // Entries 1, 2, 5 and 6 are renewed, first for the document and then for the page styles in list
  // order: 3 * 4 = 12 calls.
  const std::vector<std::pair<std::uint16_t, int>> all = {
      {doc[1].StoreNumber, 1}, {doc[2].StoreNumber, 2}, {doc[5].StoreNumber, 5}, {doc[6].StoreNumber, 6},
      {101, 1}, {102, 2}, {105, 5}, {106, 6}, {111, 1}, {112, 2}, {115, 5}, {116, 6}};

  EXPECT_EQ(table.GetPageDecoStore(0, 1), doc[1].StoreNumber);
  EXPECT_TRUE(renewed.empty()) << "nothing pending";
  table.MarkDecorationFieldsPending();
  owner.state = 0x80000001u;
  // Closes the open step first, so that the count taken next would grow if the renewal recorded
  // something.
  EXPECT_EQ(owner.log.EndStep(), 1);
  const auto steps = owner.log.UndoCount();
  // Entry 3 is not among the renewed ones, yet asking for its store sets off the whole renewal.
  // Its own number, 100 + 3, comes back unchanged.
  EXPECT_EQ(table.GetPageDecoStore(1, 3), 103);
  EXPECT_EQ(renewed, all);
  EXPECT_EQ(table.StateFlags() & CStyleTable::kDecorationFieldsPending, 0u);
  EXPECT_EQ(owner.state, 0x80000001u);
  // The log must be recording again afterwards, or the user's next edits could not be undone.
  EXPECT_TRUE(owner.log.IsEnabled());
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(owner.log.UndoCount(), steps) << "no undo record";
  EXPECT_EQ(table.GetPageDecoStore(1, 3), 103);
  EXPECT_EQ(renewed.size(), all.size()) << "once";

  renewed.clear();
  RecordRenewals(6);
  table.MarkDecorationFieldsPending();
  static_cast<void>(table.GetPageDecoStore(0, 2));  // only the renewals are looked at here
  EXPECT_EQ(renewed.size(), 6u) << "a failure stops the renewal";
}

TEST_F(StyleTableDecorationsTest, RefreshingTheDefaultDecorationsRenewsEntriesOneToEight) {
  ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  // Mode 1 without a renewer set counts as success.
  EXPECT_EQ(table.LoadDecoDefaults(1), 1) << "nothing to renew";
  RecordRenewals();
  owner.state = 0x40000000u;
  EXPECT_EQ(table.LoadDecoDefaults(1), 1);
  ASSERT_EQ(renewed.size(), 8u);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(renewed[i - 1], std::make_pair(table.DocumentPageStyle().Decorations[i].StoreNumber, i));
  }
  EXPECT_EQ(owner.state, 0x40000000u);
  renewed.clear();
  // A failing renewal ends the run at once and turns the result into 0: two calls, not eight.
  RecordRenewals(2);
  EXPECT_EQ(table.LoadDecoDefaults(1), 0);
  EXPECT_EQ(renewed.size(), 2u);
  EXPECT_EQ(table.LoadDecoDefaults(7), 0) << "no such mode";
}

// Record 68 keeps the linked list's head {first, last, count}; undo and redo
// through the document's log give each head back.
TEST_F(StyleTableDecorationsTest, IndexListHeadUndoesAndRedoes) {
  CPageIndexLinkTable index;
  index.BindUndo(&owner.log);
  owner.index = &index;
  // A reference to the live head, so the checks below see each change without fetching it again.
  const IndexListHead& head = index.Lists().Head(IndexEntryLists::kLinkedList);
  // Each EndStep closes one undo step. Adding か, adding あ and sorting thus become three steps that
  // can be undone singly.
  EXPECT_EQ(owner.log.EndStep(), 1);

  IndexEntry e;
  e.reading = u"か";
  const std::int16_t first = index.AddEntry(e);
  EXPECT_EQ(owner.log.EndStep(), 1);
  e.reading = u"あ";
  const std::int16_t second = index.AddEntry(e);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_TRUE(index.IsModified());
  ASSERT_EQ(head.count, 2);
  ASSERT_EQ(index.SortEntries(), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(head.first, second) << "あ sorts first";
  EXPECT_EQ(head.last, first);

  // states[i] is the head after i steps. Sorting keeps the count at 2 and swaps first and last,
  // since か was added first but あ sorts before it.
  const struct {
    std::int16_t first, last;
    std::int32_t count;
  } states[] = {{kNoIndexEntry, kNoIndexEntry, 0}, {first, first, 1}, {first, second, 2}, {second, first, 2}};
  // Undo runs from states[2], where the sort is taken back, down to the empty list; redo climbs
  // from states[1] to states[3]. The modified flag is cleared before each undo, so finding it set
  // shows that this very undo marked the index.
  for (int i = 2; i >= 0; --i) {
    index.ClearModified();
    ASSERT_EQ(owner.log.Undo(), 1) << i;
    EXPECT_EQ(head.first, states[i].first) << i;
    EXPECT_EQ(head.last, states[i].last) << i;
    EXPECT_EQ(head.count, states[i].count) << i;
    EXPECT_TRUE(index.IsModified()) << i;
  }
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(owner.log.Redo(), 1) << i;
    EXPECT_EQ(head.first, states[i].first) << i;
    EXPECT_EQ(head.last, states[i].last) << i;
    EXPECT_EQ(head.count, states[i].count) << i;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
