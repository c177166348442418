/*
 * Checks how a CNamedRangeTable reads and writes its names and entries as the older records: two
 * streams, each with a directory of arrays followed by their bytes. Array 0 of a stream lists the
 * record numbers and the arrays after it are the records, an entry record pointing at its name
 * record by number. Names are read before entries, and an entry comes into being when
 * MapLegacyEntry asks for its number. Saving runs BuildLinks first and then the two writers. The
 * tests compare whole images, so a change of layout shows up at once.
 */
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/undo_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;

using Le = testing::LittleEndianBuilder;

// A minimal owner: it supplies the undo log and registers the replay, and leaves the other
// callbacks to the base class.
class Owner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  Owner() { RegisterTextStoreReplay(log, *this); }
  CUndoManager* GetUndoManager() override { return &log; }
};

// Names: array 0 lists records 1 and 2; record 1 "AB", record 2 "日本" in
// Shift-JIS (93 FA 96 7B), each in a 38-byte field.
Bytes NameRecords() {
  // The first word is the number of arrays, then comes one directory row per array: element size,
  // offset and length, with offsets counted from the end of the directory. Here the list takes 6
  // bytes at 0, so record 1 starts at 6 and record 2 at 6 + 38 = 44.
  return Le()
      .W(3)
      .W(1).D(0).D(6)
      .W(1).D(6).D(38)
      .W(1).D(44).D(38)
      .W(2).W(1).W(2)
      .Raw({'A', 'B'}).Zeros(36)
      .Raw({0x93, 0xFA, 0x96, 0x7B}).Zeros(34)
      .bytes;
}

// Entries: array 0 with a nonzero first word, the count 3 at bytes 8-9 and
// the records 1, 0 (none) and 2; record 1 belongs to name record 2 with old
// flags 0x0082, record 2 to name record 1 with 0x0011.
Bytes EntryRecords() {
  // The list is 2 + 6 + 2 + 3 * 2 = 16 bytes, so the 10-byte records start at 16 and 26. A record
  // has its name number at bytes 6-7 and its old flags at bytes 8-9.
  return Le()
      .W(3)
      .W(1).D(0).D(16)
      .W(1).D(16).D(10)
      .W(1).D(26).D(10)
      .W(1).Zeros(6).W(3).W(1).W(0).W(2)
      .Zeros(6).W(2).W(0x0082)
      .Zeros(6).W(1).W(0x0011)
      .bytes;
}

class NamedRangeOldRecordsTest : public testing::CompoundFixture {
 protected:
  // The base SetUp has to run as well, since the tests go on to create streams through the
  // fixture.
  void SetUp() override {
    CompoundFixture::SetUp();
    ASSERT_TRUE(table.Init(&owner));
  }
  int Read(bool names, const Bytes& body, std::uint32_t size) {
    auto s = NewStream(names ? u"Names" : u"Entries", body);
    return names ? table.ReadOldNames(*s, size) : table.ReadOldEntries(*s, size);
  }
  int Read(bool names, const Bytes& body) { return Read(names, body, static_cast<std::uint32_t>(body.size())); }

  // Declared before the table, which is given its address in Init, so the owner outlives it.
  Owner owner;
  CNamedRangeTable table;
};

TEST_F(NamedRangeOldRecordsTest, NamesAndEntriesLinkAndEntriesAreMadeWhenAskedFor) {
  ASSERT_EQ(Read(true, NameRecords()), 1);
  ASSERT_EQ(table.GetNameArrays(), (std::vector<std::uint16_t>{1, 2})) << "appended in record order";
  std::u16string name;
  ASSERT_TRUE(table.GetName(1, name));
  EXPECT_EQ(name, u"AB");
  ASSERT_TRUE(table.GetName(2, name));
  EXPECT_EQ(name, u"日本");

  ASSERT_EQ(Read(false, EntryRecords()), 1);
  std::int16_t live = -1, slots = -1;
  ASSERT_TRUE(table.GetCounts(2, live, slots));
  EXPECT_EQ(live, 0) << "nothing is made before the body asks";

  std::uint16_t array = 0, index = 0;
  // The argument is an entry record's number. Record 1 points at name record 2, hence array 2, and
  // becomes the first entry there. Its old flags 0x0082 turn into kind 3 (low digit 2), with
  // 0x0100 for the 0x0080 bit and 0x0001 because 0x0010 is not set.
  ASSERT_EQ(table.MapLegacyEntry(1, array, index), 0);
  EXPECT_EQ(array, 2);
  EXPECT_EQ(index, 0);
  NamedRangeValue value;
  ASSERT_TRUE(table.GetEntry(2, 0, value));
  EXPECT_EQ(value, (NamedRangeValue{3, 0x0101}));
  // Asking twice must not make a second entry: the index stays 0 and the live count below is 1.
  ASSERT_EQ(table.MapLegacyEntry(1, array, index), 0);
  EXPECT_EQ(array, 2);
  EXPECT_EQ(index, 0) << "the same entry again";
  ASSERT_TRUE(table.GetCounts(2, live, slots));
  EXPECT_EQ(live, 1);

  ASSERT_EQ(table.MapLegacyEntry(2, array, index), 0);
  EXPECT_EQ(array, 1);
  ASSERT_TRUE(table.GetEntry(1, index, value));
  EXPECT_EQ(value, (NamedRangeValue{2, 0}));
  // The list has three places, but the number is looked up as a record, not as a place, and the
  // highest record is 2.
  EXPECT_EQ(table.MapLegacyEntry(3, array, index), -1) << "no such entry record";
}

TEST(NamedRangeOldFlags, ConvertToKindAndFlagWord) {
  struct Case {
    std::uint16_t old;
    NamedRangeValue value;
  } cases[] = {
      {0x0000, {0, 0x0001}},  // not marked as kept: released once
      {0x0011, {2, 0x0000}},
      {0x0012, {3, 0x0000}},
      {0x0013, {4, 0x0000}},
      {0x0014, {0, 0x0000}},  // an unknown type
      {0x0213, {4, 0x0001}},
      {0x0090, {0, 0x0100}},
  };
  // The low digit picks the kind: 1, 2 and 3 give 2, 3 and 4, and the other digits tried here give
  // 0. The flag 0x0001 is set when 0x0010 is missing or 0x0200 is present, so 0x0213 gives kind 4
  // with 0x0001.
  for (const Case& c : cases) EXPECT_EQ(CNamedRangeTable::ValueFromOldFlags(c.old), c.value) << c.old;
}

TEST(NamedRangeOldFlags, ConvertBackFromKindAndFlagWord) {
  struct Case {
    NamedRangeValue value;
    std::uint16_t old;
  } cases[] = {
      {{2, 0x0000}, 0x0011}, {{6, 0x0001}, 0x0201}, {{7, 0x0000}, 0x0011}, {{3, 0x0100}, 0x0092},
      {{4, 0x0001}, 0x0203}, {{0, 0x0001}, 0x0200}, {{5, 0x0000}, 0x0010},
  };
  // The way back loses detail: kinds 2, 6 and 7 share the low digit 1, and kinds 0 and 5 share 0.
  // Kind 6 with flag 0x0001 is written as 0x0201 and would be read as kind 2. Bit 0x0010 is
  // written when 0x0001 is clear, and 0x0200 when it is set.
  for (const Case& c : cases) {
    EXPECT_EQ(CNamedRangeTable::OldFlagsFromValue(c.value), c.old) << c.value.kind << " " << c.value.flags;
  }
}

// A save numbers the live entries from 1, name by name, and writes the
// names that have any and their entries as the older records.
TEST_F(NamedRangeOldRecordsTest, ASaveWritesLiveEntriesNumberedFromOneAndTheyReadBack) {
  const std::uint16_t ab = table.AddName(u"AB", true);
  const std::uint16_t japan = table.AddName(u"日本", true);
  const std::uint16_t empty = table.AddName(u"空", true);
  // Entries of this kind are left out of the save: the one under AB gets no number, and the third
  // name, which has no other entry, is not written at all.
  const NamedRangeValue kind4{4, 0};
  const NamedRangeValue kept{2, 0x0001};
  const NamedRangeValue marked{3, 0x0100};
  const NamedRangeValue gone{7, 0};
  ASSERT_EQ(table.AddEntry(ab, &kind4), 0);
  ASSERT_EQ(table.AddEntry(ab, &kept), 1);
  ASSERT_EQ(table.AddEntry(japan, &gone), 0);
  ASSERT_EQ(table.AddEntry(japan, &marked), 1);
  ASSERT_EQ(table.AddEntry(empty, &kind4), 0);
  // The first release only marks the entry; the second frees its slot.
  ASSERT_EQ(table.ReleaseEntry(japan, 0), 0);
  ASSERT_EQ(table.ReleaseEntry(japan, 0), 0);
  NamedRangeValue freed;
  ASSERT_TRUE(table.GetEntry(japan, 0, freed));
  // Because the slot stays, the entry after it keeps index 1 in the table, although the save
  // passes over the free slot.
  ASSERT_NE(freed.flags & NamedRangeValue::kFree, 0) << "the slot stays, free";

  // Links are built after the last change to the entries and before either writer runs, since both
  // streams must agree on the numbering.
  ASSERT_EQ(table.BuildLinks(), 0);
  auto names = NewStream(u"Names");
  auto entries = NewStream(u"Entries");
  std::uint32_t nameLength = 0;
  std::uint32_t entryLength = 0;
  ASSERT_EQ(table.WriteOldNames(*names, nameLength), 1);
  ASSERT_EQ(table.WriteOldEntries(*entries, entryLength), 1);
  // Written name fields are 34 bytes, not the 38 of the image read above, so record 2 starts at 6
  // + 34 = 40. The reader accepts both widths because it goes by the directory's lengths.
  const Bytes nameImage = Le()
                              .W(3)
                              .W(1).D(0).D(6)
                              .W(1).D(6).D(34)
                              .W(1).D(40).D(34)
                              .W(2).W(1).W(2)
                              .Raw({'A', 'B'}).Zeros(32)
                              .Raw({0x93, 0xFA, 0x96, 0x7B}).Zeros(30)
                              .bytes;
  // Two entries remain, so the list is 10 + 2 * 2 = 14 bytes. Entry 1 is kept, under name 1 with
  // 0x0201; entry 2 is marked, under name 2 with 0x0092.
  const Bytes entryImage = Le()
                               .W(3)
                               .W(1).D(0).D(14)
                               .W(1).D(14).D(10)
                               .W(1).D(24).D(10)
                               .W(1).Zeros(6).W(2).W(1).W(2)
                               .Zeros(6).W(1).W(0x0201)
                               .Zeros(6).W(2).W(0x0092)
                               .bytes;
  EXPECT_EQ(ReadAll(u"Names"), nameImage);
  EXPECT_EQ(nameLength, nameImage.size());
  EXPECT_EQ(ReadAll(u"Entries"), entryImage);
  EXPECT_EQ(entryLength, entryImage.size());

  // A fresh owner and table, so what is found below can come from the two streams alone.
  Owner other;
  CNamedRangeTable back;
  ASSERT_TRUE(back.Init(&other));
  ASSERT_EQ(back.ReadOldNames(*OpenStream(u"Names"), nameLength), 1);
  ASSERT_EQ(back.ReadOldEntries(*OpenStream(u"Entries"), entryLength), 1);
  std::u16string name;
  ASSERT_TRUE(back.GetName(1, name));
  EXPECT_EQ(name, u"AB");
  std::uint16_t array = 0, index = 0;
  NamedRangeValue value;
  ASSERT_EQ(back.MapLegacyEntry(1, array, index), 0);
  ASSERT_TRUE(back.GetEntry(array, index, value));
  EXPECT_EQ(value, kept);
  ASSERT_EQ(back.MapLegacyEntry(2, array, index), 0);
  ASSERT_TRUE(back.GetName(array, name));
  EXPECT_EQ(name, u"日本");
  ASSERT_TRUE(back.GetEntry(array, index, value));
  EXPECT_EQ(value, marked);
  // Five entries were added but two were written, so number 3 does not exist.
  EXPECT_EQ(back.MapLegacyEntry(3, array, index), -1);
}

TEST_F(NamedRangeOldRecordsTest, ALongNameIsCutAtAWholeCharacterAndNamesWithoutEntriesWriteNothing) {
  // 17 double-byte characters are 34 bytes: 16 fit before the closing zero.
  const std::u16string longName(17, u'日');
  const std::uint16_t array = table.AddName(longName, true);
  ASSERT_EQ(table.BuildLinks(), 0);
  auto none = NewStream(u"None");
  // Starts at a value other than 0, so the check below shows that the writer sets the length even
  // when it writes nothing.
  std::uint32_t length = 7;
  ASSERT_EQ(table.WriteOldNames(*none, length), 1);
  EXPECT_EQ(length, 0u) << "a name without entries is not written";
  EXPECT_TRUE(ReadAll(u"None").empty());

  const NamedRangeValue entry{2, 0};
  ASSERT_EQ(table.AddEntry(array, &entry), 0);
  // An entry was added since the last call, so the links are built again before the names are
  // written.
  ASSERT_EQ(table.BuildLinks(), 0);
  auto names = NewStream(u"Names");
  ASSERT_EQ(table.WriteOldNames(*names, length), 1);
  const Bytes image = ReadAll(u"Names");
  // The array count, two directory rows of 10 bytes, a list of one number (4 bytes) and one name
  // field of 34: 60 bytes in all.
  ASSERT_EQ(image.size(), 2u + 2 * 10 + 4 + 34);
  Bytes expected;
  for (int i = 0; i < 16; ++i) expected.insert(expected.end(), {0x93, 0xFA});
  expected.insert(expected.end(), {0, 0});
  // The name field is the last array, so it is the image's final 34 bytes. One byte would still be
  // free after 16 characters and the closing zero, but half of the 17th must not go there.
  EXPECT_EQ(Bytes(image.end() - 34, image.end()), expected);
}

TEST_F(NamedRangeOldRecordsTest, MalformedRecordsAreRefused) {
  struct Case {
    const char* what;
    bool names;
    Bytes body;
  } cases[] = {
      {"name list naming a record that is not there", true, Le().W(1).W(1).D(0).D(4).W(1).W(5).bytes},
      {"name list longer than its array", true, Le().W(1).W(1).D(0).D(4).W(3).W(0).bytes},
      {"image cut inside its directory", true, Le().W(2).W(1).D(0).D(2).bytes},
      {"entry list without its count", false, Le().W(1).W(1).D(0).D(4).W(1).W(0).bytes},
      {"entry record too short", false, Le().W(2).W(1).D(0).D(12).W(1).D(12).D(4).W(1).Zeros(6).W(1).W(1).Zeros(4).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All of these give the same code, whether a number, a count or a length is wrong. In the last
    // case the record has 4 bytes, too few to reach the flags at bytes 8-9.
    EXPECT_EQ(Read(c.names, c.body), CNamedRangeTable::kMalformedOldRecord);
  }
  // The file gives each array's element size; the records are still read by
  // bytes (a list of 4-byte elements once over-ran the reader's buffers).
  const Bytes wide = Le()
                         .W(2)
                         .W(4).D(0).D(4)
                         .W(8).D(4).D(40)
                         .W(1).W(1)
                         .Raw({'C', 'D'}).Zeros(38)
                         .bytes;
  ASSERT_EQ(Read(true, wide), 1);
  std::u16string name;
  // A read appends its names, so the new one is taken from the end and no fixed number is assumed.
  ASSERT_TRUE(table.GetName(table.GetNameArrays().back(), name));
  EXPECT_EQ(name, u"CD");
  // Its one entry points at name record 1, the CD read just before, so the names have to be read
  // first.
  const Bytes wideEntries = Le()
                                .W(2)
                                .W(4).D(0).D(12)
                                .W(2).D(12).D(10)
                                .W(1).Zeros(6).W(1).W(1)
                                .Zeros(6).W(1).W(0x0011)
                                .bytes;
  EXPECT_EQ(Read(false, wideEntries), 1);
  // An entry list whose first word is 0, or whose count is negative, holds nothing.
  EXPECT_EQ(Read(false, Le().W(1).W(1).D(0).D(2).W(0).bytes), 1);
  // The list's first word decides whether a count is needed: with 0 two bytes are enough, while
  // with 1 the count must be there, as the refused four-byte list above shows. The count is
  // signed, so 0xFFFF is -1 and the list is taken as empty, not as 65535 numbers.
  EXPECT_EQ(Read(false, Le().W(1).W(1).D(0).D(10).W(1).Zeros(6).W(0xFFFF).bytes), 1);
}

}  // namespace
}  // namespace mavo::ovmavo
