/*
 * Checks a table of named tags, each with a 16-bit key, a store number and a position in that
 * store. Most tests set up tags in memory, apply one operation and compare the whole table through
 * Contents, or compare the written bytes with an image built by hand. A save runs in a fixed
 * order: PrepareSave settles the keys, one section of positions is written per store, WriteStream
 * adds the names, and FinishSave ends it. Temporary tags, detached tags and a separate set of
 * copies are covered too, each with its own rules for following text.
 */
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/tests/mark_tag_contents.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using testing::ImageBuilder;
using testing::Contents;
using testing::Placed;

class MarkTagTableTest : public testing::CompoundFixture {
 protected:
  // Made with a null pointer, so these tests run on the table alone, without a document model.
  CMarkTagTable table{nullptr};

  // Writes the positions of one store to a scratch stream and returns the bytes. They come back
  // inside an ImageBuilder, so callers compare its bytes member with a hand-built image.
  ImageBuilder SectionFor(std::int16_t store) {
    auto s = NewStream(u"Positions");
    {
      CStreamWriter out(s.get());
      EXPECT_GE(table.WritePositions(out, store), 0);
      // Has to come before ReadAll, which reads the stream itself and would miss what the writer
      // still holds.
      out.FlushAndDetach();
    }
    ImageBuilder b;
    b.bytes = ReadAll(u"Positions");
    return b;
  }
};

TEST_F(MarkTagTableTest, SaveWritesPositionsPerStoreAndNamesByteForByte) {
  ASSERT_EQ(table.AddOrMove(0, 5, u"AB"), 0u);
  ASSERT_EQ(table.AddOrMove(1, 2, u"C"), 0u);
  table.PrepareSave();
  // A section is a zero word, the eight header bytes, then key and position for each tag of the
  // store, closed by 0xFFFF. Store 2 has no tags and writes nothing, not even a header. The name
  // stream further down carries a record count in place of an end mark.
  EXPECT_EQ(SectionFor(0).bytes, ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(0).D(5).W(0xFFFF).bytes);
  EXPECT_EQ(SectionFor(1).bytes, ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(1).D(2).W(0xFFFF).bytes);
  EXPECT_TRUE(SectionFor(2).bytes.empty());
  ASSERT_EQ(table.WriteStream(*root_), 1);
  table.FinishSave();
  RoundTrip();
  EXPECT_EQ(ReadAll(u"MarkTag"),
            ImageBuilder().D(0x4D61726B).D(0x562E3031).W(2).W(0).D(2).Text(u"AB").W(1).D(1).Text(u"C").bytes);
}

TEST_F(MarkTagTableTest, SaveWithoutPositionsDeletesTheStream) {
  // Old content must go: with no tags to save, WriteStream deletes the stream and still answers 1.
  NewStream(u"MarkTag", {1, 2, 3});
  table.PrepareSave();
  EXPECT_EQ(table.WriteStream(*root_), 1);
  EXPECT_FALSE(HasStream(u"MarkTag"));
}

TEST_F(MarkTagTableTest, LoadMakesRepeatedAndEmptyNamesUniqueAndSavesThemPlain) {
  // As long as a name gets here: when it repeats under key 9, the suffix "~10" needs 3 units, so
  // the name is cut to 61 to stay at 64.
  const std::u16string longName(64, u'n');
  ImageBuilder image;
  image.D(0x4D61726B).D(0x562E3031).W(5);
  image.W(8).D(64).Text(longName);
  image.W(3).D(1).Text(u"X");
  image.W(7).D(1).Text(u"X");
  image.W(0).D(0);
  image.W(9).D(64).Text(longName);
  auto s = NewStream(u"MarkTag", image.bytes);
  ASSERT_EQ(table.ReadStream(*s), 1);
  EXPECT_EQ(*table.GetName(3), u"X");
  // The first record to bring a name keeps it. A later one gets "~" and its key plus 1, so key 7
  // becomes X~8; an empty name becomes the suffix alone, ~1 for key 0.
  EXPECT_EQ(*table.GetName(7), u"X~8");
  EXPECT_TRUE(table.IsAutoNamed(7));
  EXPECT_EQ(*table.GetName(0), u"~1");
  EXPECT_EQ(*table.GetName(9), std::u16string(61, u'n') + u"~10");
  table.PinAll();
  // Loaded tags have no place yet, so each is put into store 0 at a position equal to its key. The
  // null name leaves the loaded name as it is.
  for (std::uint16_t key : {0, 3, 7, 8, 9}) ASSERT_TRUE(table.SetEntry(key, 0, key, nullptr));
  // Pinned keys survive PrepareSave, which is why the image below can expect 0, 3, 7, 8 and 9
  // again.
  table.PinAll();
  table.PrepareSave();
  // The bytes are not needed here; the call keeps the order of a save, positions before names.
  SectionFor(0);
  ASSERT_EQ(table.WriteStream(*root_), 1);
  ImageBuilder expected;
  expected.D(0x4D61726B).D(0x562E3031).W(5);
  expected.W(0).D(0).W(3).D(1).Text(u"X").W(7).D(1).Text(u"X");
  // The suffix cut the second long name; stripping it leaves the 61 units kept.
  expected.W(8).D(64).Text(longName).W(9).D(61).Text(std::u16string(61, u'n'));
  EXPECT_EQ(ReadAll(u"MarkTag"), expected.bytes);
}

TEST_F(MarkTagTableTest, DamagedNameStreamsAreRefused) {
  // The count must match the records exactly: a count of 2 with one record runs off the end, and a
  // count of 1 with two records leaves one over. Both are failures, as is a length the stream
  // cannot hold.
  const std::vector<std::pair<const char*, testing::Bytes>> cases = {
      {"wrong magic", ImageBuilder().D(0x4D61726C).D(0x562E3031).W(0).bytes},
      {"name longer than the stream", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(1).W(0).D(0x7FFFFFFF).bytes},
      {"count beyond the records", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(2).W(0).D(0).bytes},
      // Kept unread, the records past the count would be lost at the next save.
      {"a record after a count of 0", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(0).W(3).D(1).W(0x41).bytes},
      {"a record past the count",
       ImageBuilder().D(0x4D61726B).D(0x562E3031).W(1).W(3).D(1).W(0x41).W(4).D(1).W(0x42).bytes},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    auto s = NewStream(u"MarkTag", bytes);
    EXPECT_EQ(table.ReadStream(*s), CMarkTagTable::kStreamFailure);
  }
}

TEST_F(MarkTagTableTest, RenumberingGivesNewEntriesTheLowestKeysInNameOrder) {
  const std::u16string b = u"B", a = u"A", c = u"C";
  ASSERT_TRUE(table.SetEntry(0, 0, 1, &b));
  // Pins B alone, as the other two are set afterwards. Key 0 is then taken, and the free keys 1
  // and 2 go out in name order: A changes from 5 to 1 and C from 1 to 2.
  table.PinAll();
  ASSERT_TRUE(table.SetEntry(5, 0, 2, &a));
  ASSERT_TRUE(table.SetEntry(1, 0, 3, &c));
  table.PrepareSave();
  // Written in table order (keys 0, 1, 5): B, C, A.
  EXPECT_EQ(SectionFor(0).bytes,
            ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(0).D(1).W(2).D(3).W(1).D(2).W(0xFFFF).bytes);
}

TEST_F(MarkTagTableTest, TextChangesMoveAndDeleteTags) {
  ASSERT_EQ(table.AddOrMove(0, 10, u"T"), 0u);
  // An insertion right at a tag pushes it along, so 10 becomes 12. The insertion into store 1
  // further down leaves it where it is.
  table.FollowInsert(0, 10, 2);
  std::int16_t store = 0;
  std::int32_t position = 0;
  ASSERT_TRUE(table.GetPosition(0, store, position));
  EXPECT_EQ(position, 12);
  table.FollowInsert(1, 0, 5);
  // Deletes units 0 to 2, before the tag: 12 becomes 9.
  table.FollowDelete(0, 0, 3);
  ASSERT_TRUE(table.GetPosition(0, store, position));
  EXPECT_EQ(position, 9);
  // Units 8 and 9 go, and the tag at 9 goes with them.
  table.FollowDelete(0, 8, 2);
  EXPECT_EQ(table.GetCount(), 0u);
}

TEST_F(MarkTagTableTest, SortedEnumerationByNameOrByStoreThenPosition) {
  const std::u16string b = u"b", a = u"a", c = u"c", upperB = u"B";
  ASSERT_TRUE(table.SetEntry(0, 0, 5, &b));
  ASSERT_TRUE(table.SetEntry(1, 1, 0, &a));
  ASSERT_TRUE(table.SetEntry(2, -1, -1, &c));  // unplaced: store 0xFFFF sorts last
  ASSERT_TRUE(table.SetEntry(3, 0, 2, &upperB));
  const struct {
    int mode;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {1, {3, 1, 0, 2}},  // "B" < "a" < "b" < "c" by code unit
      {0, {3, 0, 1, 2}},
      {7, {3, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::uint16_t> keys;
    MarkTagEntry entry;
    for (bool more = table.SortedFirst(entry, c.mode); more; more = table.SortedNext(entry)) {
      // No save has been prepared, so writeKey still equals the tag's key in the table.
      keys.push_back(entry.writeKey);
      EXPECT_EQ(entry.name, *table.GetName(entry.writeKey));
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_FALSE(table.SortedNext(entry));
  }
  // A tag deleted while the enumeration runs is skipped, not read after it is freed.
  MarkTagEntry entry;
  // By name the order is 3, 1, 0, 2. The enumeration stands on 3 when 1 is deleted, so the next
  // tag must be 0.
  ASSERT_TRUE(table.SortedFirst(entry, 1));
  ASSERT_TRUE(table.DeleteByKey(1));
  ASSERT_TRUE(table.SortedNext(entry));
  EXPECT_EQ(entry.writeKey, 0);
  EXPECT_FALSE(CMarkTagTable(nullptr).SortedFirst(entry, 1));
}

TEST_F(MarkTagTableTest, APinnedKeyIsKeptWhenRenumbering) {
  const std::u16string b = u"B", a = u"A";
  // The two passes differ in the PinKey call alone, so the exchange of keys in the expected bytes
  // can come from nothing else.
  for (bool pin : {false, true}) {
    SCOPED_TRACE(pin);
    CMarkTagTable tags(nullptr);
    ASSERT_TRUE(tags.SetEntry(0, 0, 1, &b));
    ASSERT_TRUE(tags.SetEntry(1, 0, 2, &a));
    if (pin) tags.PinKey(0);
    tags.PinKey(9);  // absent: nothing happens
    tags.PrepareSave();
    auto s = NewStream(u"Positions");
    CStreamWriter out(s.get());
    ASSERT_EQ(tags.WritePositions(out, 0), 2);
    out.FlushAndDetach();
    // Unpinned, "A" takes key 0 by name order; pinned, "B" keeps 0 and "A" takes 1.
    const std::uint16_t keyOfB = pin ? 0 : 1, keyOfA = pin ? 1 : 0;
    EXPECT_EQ(ReadAll(u"Positions"),
              ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(keyOfB).D(1).W(keyOfA).D(2).W(0xFFFF).bytes);
  }
}

TEST_F(MarkTagTableTest, TheLastFreeKeyIsGivenBeforeTheTableIsFull) {
  // Fills keys 0 to 65533 and leaves 0xFFFE as the one free key. 0xFFFF is not a key, as it ends a
  // section of positions, so the table is full at 65535 tags.
  for (std::uint32_t key = 0; key < 65534; ++key) ASSERT_TRUE(table.SetEntry(key, 0, 0, nullptr));
  EXPECT_EQ(table.AddOrMove(0, 1, u"x"), 0u);
  std::uint16_t key = 0;
  ASSERT_TRUE(table.FindByName(u"x", key));
  EXPECT_EQ(key, 0xFFFE);
  EXPECT_EQ(table.AddOrMove(0, 2, u"y"), CMarkTagTable::kTableFull);
  EXPECT_EQ(table.GetCount(), 65535u);
}

// The clipboard's copy: temporary entries relative to the range start, under
// new keys, written with the source keys and plain names, gone after the save.
TEST_F(MarkTagTableTest, CopiedRangeBecomesTemporaryTagsWrittenWithTheFragment) {
  const std::u16string a = u"A", c = u"C", d = u"D";
  ASSERT_TRUE(table.SetEntry(0, 0, 10, &a));
  ASSERT_TRUE(table.SetEntry(1, 0, 12, &a));  // "A~2", automatic
  ASSERT_TRUE(table.SetEntry(2, 0, 30, &c));
  ASSERT_TRUE(table.SetEntry(3, 1, 11, &d));
  // Takes the tags of store 0 from 10 to 20: keys 0 and 1 qualify, key 2 at 30 lies beyond and key
  // 3 is in another store. The copies get keys 4 and 5, after the highest in use, and positions 0
  // and 2, counted from 10. Both are called A: copies keep the plain name even when it repeats.
  ASSERT_TRUE(table.CopyRangeAsTemp(0, 10, 20));
  const std::vector<Placed> copied = {
      {0, 0, 10, u"A"}, {1, 0, 12, u"A~2"}, {2, 0, 30, u"C"}, {3, 1, 11, u"D"}, {4, -1, 0, u"A"}, {5, -1, 2, u"A"}};
  EXPECT_EQ(Contents(table), copied);
  MarkTagEntry temp;
  std::uint16_t key = 0;
  ASSERT_TRUE(table.GetEntryAt(5, key, temp));
  EXPECT_EQ(temp.flags, MarkTagEntry::kTemporary);
  // The copy under key 5 remembers key 1 of its source, and that is the key it is saved under.
  EXPECT_EQ(temp.writeKey, 1);

  // Temporary tags have store -1 until they are given the store of the fragment; the section for
  // store 5 then picks them up.
  table.SetTempStore(5);
  EXPECT_EQ(SectionFor(5).bytes,
            ImageBuilder().W(0).D(0x4D61726B).D(0x562E3031).W(0).D(0).W(1).D(2).W(0xFFFF).bytes);
  // The table holds six tags, but the name stream gets two records, those of the copies.
  ASSERT_EQ(table.WriteStream(*root_), 1);
  EXPECT_EQ(ReadAll(u"MarkTag"),
            ImageBuilder().D(0x4D61726B).D(0x562E3031).W(2).W(0).D(1).Text(u"A").W(1).D(1).Text(u"A").bytes);
  table.FinishSave();
  EXPECT_EQ(Contents(table), std::vector<Placed>(copied.begin(), copied.begin() + 4));

  // Without an end the range runs to the end of the store.
  ASSERT_TRUE(table.CopyRangeAsTemp(0, 11, -1));
  EXPECT_EQ(Contents(table).back(), (Placed{5, -1, 19, u"C"}));
}

TEST_F(MarkTagTableTest, CopyingStopsWhenNoKeyIsLeft) {
  const std::u16string a = u"A", b = u"B";
  ASSERT_TRUE(table.SetEntry(0, 0, 1, &a));
  // New keys for copies continue after the highest one in use, so 0xFFFE leaves no room although
  // the keys between are free. The failed call must not leave part of a copy behind.
  ASSERT_TRUE(table.SetEntry(0xFFFE, 0, 2, &b));
  EXPECT_FALSE(table.CopyRangeAsTemp(0, 0, -1));
  EXPECT_EQ(table.GetCount(), 2u);
}

TEST_F(MarkTagTableTest, TemporaryTagsInADeletedRangeGoAndLaterOnesMoveBack) {
  const std::u16string a = u"A", b = u"B", c = u"C";
  ASSERT_TRUE(table.SetEntry(0, 0, 10, &a));
  ASSERT_TRUE(table.SetEntry(1, 0, 12, &b));
  ASSERT_TRUE(table.SetEntry(2, 0, 15, &c));
  ASSERT_TRUE(table.CopyRangeAsTemp(0, 10, -1));  // temporaries 3, 4, 5 at 0, 2, 5
  // Covers three units, 1 to 3. The copy at 2 is deleted and the one at 5 moves back to 2, while
  // the placed tags of store 0 keep their positions.
  table.DeleteTempInRange(1, 3);
  EXPECT_EQ(Contents(table), (std::vector<Placed>{
                                 {0, 0, 10, u"A"}, {1, 0, 12, u"B"}, {2, 0, 15, u"C"}, {3, -1, 0, u"A"}, {5, -1, 2, u"C"}}));
}

TEST_F(MarkTagTableTest, MovesOfTextCarryTheirTags) {
  // Each case starts from the same four tags and the current mark at 12 in store 0; markStore and
  // markPosition say where the move must leave that mark.
  struct Case {
    const char* what;
    void (*move)(CMarkTagTable&);
    std::vector<Placed> expected;
    std::int16_t markStore;
    std::int32_t markPosition;
  };
  // MovePositions touches just the tags inside the range: 5 units from 10 take Q and leave R at
  // 15, while 6 units take R too, to 2 + 5 = 7. Tags outside and the current mark stay put.
  // MoveStore adds 100 to each position of store 0 and takes the mark along, from 12 to 112.
  const Case cases[] = {
      {"a range moves forwards", [](CMarkTagTable& t) { t.MovePositions(0, 10, 5, 30); },
       {{0, 0, 5, u"P"}, {1, 0, 30, u"Q"}, {2, 0, 15, u"R"}, {3, 1, 10, u"S"}}, 0, 12},
      {"a range moves backwards", [](CMarkTagTable& t) { t.MovePositions(0, 10, 6, 2); },
       {{0, 0, 5, u"P"}, {1, 0, 2, u"Q"}, {2, 0, 7, u"R"}, {3, 1, 10, u"S"}}, 0, 12},
      {"a store is appended to another", [](CMarkTagTable& t) { t.MoveStore(0, 1, 100); },
       {{0, 1, 105, u"P"}, {1, 1, 110, u"Q"}, {2, 1, 115, u"R"}, {3, 1, 10, u"S"}}, 1, 112},
      {"detached tags land in another store", [](CMarkTagTable& t) {
         // Detaches units 5 to 14, so P and Q escape the deletion that follows, which moves R from
         // 15 to 5 and pulls the current mark from 12 to 5. Reattaching adds 20 to the positions
         // they kept: 5 becomes 25 and 10 becomes 30. The order matters, since tags still attached
         // would be deleted with the text.
         t.DetachRange(0, 5, 10);
         t.FollowDelete(0, 5, 10);  // the detached tags are outside every store meanwhile
         t.ReattachDetached(1, 20);
       },
       {{0, 1, 25, u"P"}, {1, 1, 30, u"Q"}, {2, 0, 5, u"R"}, {3, 1, 10, u"S"}}, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMarkTagTable tags(nullptr);
    ASSERT_EQ(tags.AddOrMove(0, 5, u"P"), 0u);
    ASSERT_EQ(tags.AddOrMove(0, 10, u"Q"), 0u);
    ASSERT_EQ(tags.AddOrMove(0, 15, u"R"), 0u);
    ASSERT_EQ(tags.AddOrMove(1, 10, u"S"), 0u);
    tags.SetCurrentMark(0, 12);
    c.move(tags);
    EXPECT_EQ(Contents(tags), c.expected);
    MarkTagEntry mark;
    ASSERT_TRUE(tags.GetCurrentMark(mark));
    EXPECT_EQ(mark.store, c.markStore);
    EXPECT_EQ(mark.position, c.markPosition);
    // The keys run from 0 to 3 without a gap, so a key serves as the table index as well. No tag
    // may keep the detached flag once the move is over.
    for (std::uint16_t key = 0; key < 4; ++key) {
      MarkTagEntry entry;
      std::uint16_t k = 0;
      ASSERT_TRUE(tags.GetEntryAt(key, k, entry));
      EXPECT_EQ(entry.flags & MarkTagEntry::kDetached, 0u);
    }
  }
}

TEST_F(MarkTagTableTest, SetPositionOfMovesEveryTagAtExactlyThatPlace) {
  const std::u16string names[] = {u"P", u"Q", u"R", u"S"};
  const std::pair<std::int16_t, std::int32_t> places[] = {{0, 5}, {0, 5}, {1, 5}, {0, 6}};
  for (std::uint16_t key = 0; key < 4; ++key) {
    ASSERT_TRUE(table.SetEntry(key, places[key].first, places[key].second, &names[key]));
  }
  // Matches store and position exactly: P and Q move together, while R at 5 in store 1 and S at 6
  // stay.
  EXPECT_TRUE(table.SetPositionOf(0, 5, 9));
  EXPECT_EQ(Contents(table), (std::vector<Placed>{{0, 0, 9, u"P"}, {1, 0, 9, u"Q"}, {2, 1, 5, u"R"}, {3, 0, 6, u"S"}}));
  // Nothing is left at 5 in store 0, so the call answers false.
  EXPECT_FALSE(table.SetPositionOf(0, 5, 1));
}

TEST_F(MarkTagTableTest, DetachedTagsWaitOutsideEveryStore) {
  ASSERT_EQ(table.AddOrMove(0, 4, u"P"), 0u);
  table.DetachRange(0, 0, 5);
  MarkTagEntry entry;
  std::uint16_t key = 0;
  ASSERT_TRUE(table.GetEntryAt(0, key, entry));
  // Detaching takes away the store but keeps the position, which reattaching needs as its base.
  // With no store, the tag appears in no section.
  EXPECT_EQ(entry.store, -1);
  EXPECT_EQ(entry.position, 4);
  EXPECT_EQ(entry.flags & MarkTagEntry::kDetached, MarkTagEntry::kDetached);
  table.PrepareSave();
  EXPECT_TRUE(SectionFor(0).bytes.empty());
}

// The save of a selected range writes the copy table, each copy under its
// own key; the count is that of the records written.
TEST_F(MarkTagTableTest, PartialSaveWritesTheCopyTableByteForByte) {
  // The key parameter is wider than 16 bits, so a value past 0xFFFF is refused here and not cut
  // down to key 0.
  EXPECT_FALSE(table.SetCopy(0x10000, 0, 0, u"too far"));
  ASSERT_TRUE(table.SetCopy(3, 0, 4, u"X"));
  ASSERT_TRUE(table.SetCopy(1, 0, 0, u"Y"));
  ASSERT_TRUE(table.SetCopy(3, 0, 7, u"Zed"));  // the same key again: renamed and moved
  ASSERT_TRUE(table.SetCopy(2, 1, 3, u"W"));
  // Copies follow the text of their store, without undo.
  table.FollowInsert(0, 5, 2);  // 7 -> 9
  // The deletion covers 8 to 10. Unlike a tag, which is deleted with its text, a copy moves to the
  // start of the gap and is still saved.
  table.FollowDelete(0, 8, 3);  // 9 lies inside: pulled to 8
  table.FollowInsert(1, 0, 1);  // W: 3 -> 4
  // Copies live apart from the tags and are not counted among them.
  EXPECT_EQ(table.GetCount(), 0u);

  table.PrepareCopySave();
  auto s = NewStream(u"Positions");
  {
    CStreamWriter out(s.get());
    // Both sections go through one writer into the same stream, one after the other, each with its
    // own header and end mark. The results are the numbers of copies written: 2 and 1.
    EXPECT_EQ(table.WriteCopyPositions(out, 0), 2);
    EXPECT_EQ(table.WriteCopyPositions(out, 1), 1);
    out.FlushAndDetach();
  }
  EXPECT_EQ(ReadAll(u"Positions"), ImageBuilder()
                                       .W(0).D(0x4D61726B).D(0x562E3031).W(1).D(0).W(3).D(8).W(0xFFFF)
                                       .W(0).D(0x4D61726B).D(0x562E3031).W(2).D(4).W(0xFFFF)
                                       .bytes);
  // The copies are written in key order 1, 2, 3, and first is the number of records to pass over,
  // not a key: with 2, key 3 alone is left and the count is 1.
  const struct {
    std::size_t first;
    testing::Bytes expected;
  } cases[] = {
      {0, ImageBuilder().D(0x4D61726B).D(0x562E3031).W(3).W(1).D(1).Text(u"Y").W(2).D(1).Text(u"W").W(3).D(3).Text(u"Zed").bytes},
      {2, ImageBuilder().D(0x4D61726B).D(0x562E3031).W(1).W(3).D(3).Text(u"Zed").bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ASSERT_EQ(table.WriteCopyStream(*root_, c.first), 1);
    EXPECT_EQ(ReadAll(u"MarkTag"), c.expected);
    // What is written reads back.
    CMarkTagTable loaded(nullptr);
    auto read = OpenStream(u"MarkTag");
    EXPECT_EQ(loaded.ReadStream(*read), 1);
  }
  table.FinishCopySave();
  table.ClearCopies();
  static_cast<void>(CMarkTagTable::DeleteStream(*root_));  // the stream may be there or not
  // With the copies cleared there is nothing to write: the call still answers 1 and makes no
  // stream.
  EXPECT_EQ(table.WriteCopyStream(*root_, 0), 1);
  EXPECT_FALSE(HasStream(u"MarkTag"));
}

TEST_F(MarkTagTableTest, OpenStreamFindsTheNameStreamOnlyWhenItIsThere) {
  StreamPtr stream;
  // The name stream does not exist yet, which gives a plain false; the same variable receives the
  // stream once it is there.
  EXPECT_FALSE(CMarkTagTable::OpenStream(*root_, &stream));
  NewStream(u"MarkTag", ImageBuilder().D(0x4D61726B).D(0x562E3031).W(1).W(4).D(1).Text(u"Q").bytes);
  ASSERT_TRUE(CMarkTagTable::OpenStream(*root_, &stream));
  ASSERT_EQ(table.ReadStream(*stream), 1);
  EXPECT_EQ(*table.GetName(4), u"Q");
}

}  // namespace
}  // namespace mavo::ovmavo
