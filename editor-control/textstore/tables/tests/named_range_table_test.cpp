/*
 * Checks CNamedRangeTable through its public calls, with an undo log behind it and streams in the
 * storage of the compound fixture. The fixture's table starts empty and tied to an Owner; its
 * changes go into the owner's log, and Undo or Redo comes back to it through
 * ReplayDocumentTableUndo. RangeImage spells out the stream bytes by hand, so Save is compared
 * with it and Load is fed from it, without one side of the table vouching for the other.
 */
#include "editor-control/textstore/tables/named_range_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

// The control as far as the table needs it: an undo log that hands types
// 89 and 90 back to the table.
class Owner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  Owner() { RegisterTextStoreReplay(log, *this); }
  CNamedRangeTable* table = nullptr;
  CUndoManager* GetUndoManager() override { return &log; }
  // Answers false until SetUp has set table; after that the table itself decides whether it knows
  // the type, since none is checked here.
  bool ReplayDocumentTableUndo(CUndoManager&, std::uint32_t type) override {
    return table && table->ReplayUndo(type);
  }
};

class NamedRangeTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    owner.log.SetMaxUndoCount(100);
    ASSERT_TRUE(table.Init(&owner));
    owner.table = &table;
    EXPECT_EQ(owner.log.EndStep(), 1);
  }

  Owner owner;
  CNamedRangeTable table;
};

// Head, names and tail of a "NamedRange" image by hand.
struct RangeImage {
  ImageBuilder body;
  int names = 0;
  // Starts at 16 for what an image has without any name: a head of 10 bytes (two words, the total,
  // the name count) and a tail of 6.
  std::uint32_t length = 16;
  RangeImage& Name(std::uint16_t array, std::u16string_view name,
                   std::vector<std::pair<std::uint16_t, NamedRangeValue>> entries) {
    const auto n = static_cast<std::uint32_t>(name.size());
    const auto c = static_cast<std::uint32_t>(entries.size());
    // The size field covers the text, the entries and 4 bytes more, not the whole record: for "AB"
    // with two entries it is 2 * (2 + 8) + 4 = 24, while the record takes 34 bytes.
    body.W(array).D(2 * (n + 4 * c) + 4).W(static_cast<std::uint16_t>(n)).Text(name).W(static_cast<std::uint16_t>(c));
    for (const auto& [index, v] : entries) body.W(index).W(4).W(v.kind).W(v.flags);
    body.W(0xFFFF).W(0);
    ++names;
    length += 14 + 2 * n + 8 * c;
    return *this;
  }
  // With patched false the total stays 0; Load takes such an image too, as the test with array
  // number 5 shows.
  Bytes Image(bool patched = true) const {
    ImageBuilder b;
    b.W(1).W(1).D(patched ? length : 0).W(static_cast<std::uint16_t>(names)).Raw(body.bytes).W(0xFFFF).D(0);
    return b.bytes;
  }
};

TEST_F(NamedRangeTest, NamesAreFoundByTextAndCountedOnce) {
  const std::uint16_t a = table.AddName(u"alpha", true);
  const std::uint16_t b = table.AddName(u"beta", true);
  // A name already present gives back its number and keeps its place in the list, whatever the
  // second argument says. For a new name that argument chooses the end (true) or the front
  // (false).
  EXPECT_EQ(table.AddName(u"alpha", false), a);
  const std::uint16_t c = table.AddName(u"gamma", false);
  EXPECT_EQ(table.GetNameCount(), 3);
  EXPECT_EQ(table.GetNameArrays(), (std::vector<std::uint16_t>{c, a, b})) << "front or end of the list";
  // Names are cut to 32 units on the way in, and the lookup cuts in the same way: 40 and 33 units
  // both become the same 32, so no second name is made.
  const std::u16string longest(40, u'x');
  const std::uint16_t d = table.AddName(longest, true);
  std::u16string name;
  ASSERT_TRUE(table.GetName(d, name));
  EXPECT_EQ(name, std::u16string(32, u'x'));
  EXPECT_EQ(table.AddName(std::u16string(33, u'x'), true), d) << "compared as stored";
}

TEST_F(NamedRangeTest, EntriesReuseFreeSlotsAndTheLastReleaseRemovesTheName) {
  const std::uint16_t a = table.AddName(u"alpha", true);
  const NamedRangeValue v{2, 0};
  EXPECT_EQ(table.AddEntry(a, &v), 0);
  EXPECT_EQ(table.AddEntry(a, nullptr), 1);
  EXPECT_EQ(table.AddEntry(a, &v), 2);
  // An entry takes two releases to go: the first sets kReleasedOnce, the second adds kFree and
  // opens the slot for AddEntry.
  EXPECT_EQ(table.ReleaseEntry(a, 1), 0);
  NamedRangeValue got;
  ASSERT_TRUE(table.GetEntry(a, 1, got));
  EXPECT_EQ(got.flags, NamedRangeValue::kReleasedOnce) << "the first release only marks";
  EXPECT_EQ(table.ReleaseEntry(a, 1), 0);
  ASSERT_TRUE(table.GetEntry(a, 1, got));
  EXPECT_EQ(got.flags, NamedRangeValue::kReleasedOnce | NamedRangeValue::kFree);
  EXPECT_EQ(table.AddEntry(a, &v), 1) << "the free slot is taken again";
  std::int16_t live = 0, slots = 0;
  ASSERT_TRUE(table.GetCounts(a, live, slots));
  EXPECT_EQ(live, 3);
  EXPECT_EQ(slots, 3);
  EXPECT_EQ(table.SetEntryKind(a, 2, 3), 0);
  ASSERT_TRUE(table.GetEntry(a, 2, got));
  EXPECT_EQ(got.flags, NamedRangeValue::kKind3Mark);
  EXPECT_EQ(table.SetEntryKind(a, 2, 4), 0);
  ASSERT_TRUE(table.GetEntry(a, 2, got));
  EXPECT_EQ(got.flags, NamedRangeValue::kKind4Mark);
  // Slot 2 is the last one, so its second release shortens the array instead of leaving a free
  // slot behind.
  for (std::uint16_t k : {2, 2}) EXPECT_EQ(table.ReleaseEntry(a, k), 0);
  ASSERT_TRUE(table.GetCounts(a, live, slots));
  EXPECT_EQ(slots, 2) << "the last slot goes";
  for (std::uint16_t k : {0, 0, 1, 1}) EXPECT_EQ(table.ReleaseEntry(a, k), 0);
  std::u16string name;
  EXPECT_FALSE(table.GetName(a, name)) << "gone";
  EXPECT_EQ(table.GetNameCount(), 0);
  EXPECT_TRUE(table.GetNameArrays().empty());
  EXPECT_EQ(table.ReleaseEntry(a, 0), -2);
  EXPECT_EQ(table.AddEntry(a, nullptr), CNamedRangeTable::kUnreadable);
}

TEST_F(NamedRangeTest, SaveWritesTheStreamByteForByteAndLoadRebuildsIt) {
  const std::uint16_t a = table.AddName(u"AB", true);
  const std::uint16_t b = table.AddName(u"C", true);
  const NamedRangeValue v0{2, 0}, v1{3, NamedRangeValue::kKind3Mark}, v2{4, 1};
  ASSERT_EQ(table.AddEntry(a, &v0), 0);
  ASSERT_EQ(table.AddEntry(a, &v1), 1);
  ASSERT_EQ(table.AddEntry(a, &v2), 2);
  ASSERT_EQ(table.ReleaseEntry(a, 1), 0);
  ASSERT_EQ(table.ReleaseEntry(a, 1), 0);  // slot 1 free: skipped
  ASSERT_EQ(table.Save(*root_), 1);
  RoundTrip();
  // Slot 1 is free and leaves a gap in the indexes, 0 then 2. Name C has no entries but is written
  // all the same, after AB as in the list.
  const Bytes expected = RangeImage().Name(a, u"AB", {{0, v0}, {2, v2}}).Name(b, u"C", {}).Image();
  ASSERT_EQ(ReadAll(u"NamedRange"), expected);
  // head 10 + (14 + 4 + 16) + (14 + 2) + tail 6
  EXPECT_EQ(expected.size(), 66u);

  Owner other;
  CNamedRangeTable loaded;
  ASSERT_TRUE(loaded.Init(&other));
  ASSERT_EQ(loaded.Load(*OpenStream(u"NamedRange")), 1);
  EXPECT_EQ(loaded.GetNameCount(), 2);
  EXPECT_EQ(loaded.GetNameArrays(), (std::vector<std::uint16_t>{a, b}));
  NamedRangeValue got;
  ASSERT_TRUE(loaded.GetEntry(a, 2, got));
  EXPECT_EQ(got, v2);
  ASSERT_TRUE(loaded.GetEntry(a, 1, got));
  EXPECT_EQ(got.flags & NamedRangeValue::kFree, NamedRangeValue::kFree);
}

TEST_F(NamedRangeTest, LoadPutsNamesUnderTheirNumbersWithMissingSlotsFree) {
  // The highest index decides the slot count: entries 0 and 3 make 4 slots, of which 1 and 2 are
  // free and the other two live.
  NewStream(u"NamedRange", RangeImage().Name(5, u"far", {{0, {2, 0}}, {3, {4, 0x400}}}).Image(false));
  ASSERT_EQ(table.Load(*OpenStream(u"NamedRange")), 1);
  std::u16string name;
  ASSERT_TRUE(table.GetName(5, name));
  EXPECT_EQ(name, u"far");
  std::int16_t live = 0, slots = 0;
  ASSERT_TRUE(table.GetCounts(5, live, slots));
  EXPECT_EQ(live, 2);
  EXPECT_EQ(slots, 4);
  NamedRangeValue got;
  for (std::uint16_t k : {1, 2}) {
    ASSERT_TRUE(table.GetEntry(5, k, got));
    EXPECT_EQ(got.flags, NamedRangeValue::kFree);
  }
  EXPECT_EQ(table.AddEntry(5, nullptr), 1);
  EXPECT_EQ(table.AddName(u"new", true), 1) << "the lowest free array number";
}

TEST_F(NamedRangeTest, DamagedStreamsAreRefused) {
  // The patched offsets rely on words being written high byte first: byte 1 is the low half of the
  // first word, byte 8 the high half of the name count. The name record starts at 10, its name
  // length at 16 and its one entry at 24.
  const Bytes good = RangeImage().Name(1, u"AB", {{0, {2, 0}}}).Image();
  auto patched = [&](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  ImageBuilder longName;
  // The size 2 * 33 + 4 = 70 agrees with the name and no entries, so it is the limit of 32 units
  // that refuses this one.
  longName.W(1).W(1).D(0).W(1).W(1).D(2 * 33 + 4).W(33).Text(std::u16string(33, u'n')).W(0).W(0xFFFF).W(0).W(0xFFFF).D(0);
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  } cases[] = {
      {"format 2", patched(1, 2), -21},
      {"version 2", patched(3, 2), -21},
      {"truncated", Bytes(good.begin(), good.end() - 1), -2},
      {"empty", Bytes(), -2},
      {"negative name count", patched(8, 0x80), -2},
      {"array number 0", patched(11, 0), -2},
      {"size does not match", patched(15, 9), -2},
      {"name of 33 units", longName.bytes, -2},
      {"entry value length 2", patched(27, 2), -2},
      {"entry count not matching the size", patched(22, 0x7F), -2},
      {"no tail", Bytes(good.begin(), good.end() - 6), -2},
  };
  for (const auto& c : cases) {
    NewStream(u"NamedRange", c.bytes);
    // A new table for each case. A refused stream must leave it empty, even where a whole name
    // record came before the damage, as in the case without a tail.
    Owner other;
    CNamedRangeTable t;
    ASSERT_TRUE(t.Init(&other));
    EXPECT_EQ(t.Load(*OpenStream(u"NamedRange")), c.result) << c.what;
    EXPECT_EQ(t.GetNameCount(), 0) << c.what;
    EXPECT_TRUE(t.GetNameArrays().empty()) << c.what;
  }
}

TEST_F(NamedRangeTest, RepeatedOrFallingEntryIndexesAreRefused) {
  const Bytes repeated = RangeImage().Name(1, u"A", {{2, {0, 0}}, {2, {0, 0}}}).Image();
  NewStream(u"NamedRange", repeated);
  EXPECT_EQ(table.Load(*OpenStream(u"NamedRange")), -2);
  const Bytes twice = RangeImage().Name(1, u"A", {}).Name(1, u"B", {}).Image();
  NewStream(u"NamedRange", twice);
  EXPECT_EQ(table.Load(*OpenStream(u"NamedRange")), -2) << "one array number for two names";
}

TEST_F(NamedRangeTest, NothingToSaveWritesNoStream) {
  const std::uint16_t a = table.AddName(u"A", true);
  ASSERT_EQ(table.AddEntry(a, nullptr), 0);
  ASSERT_EQ(table.ReleaseEntry(a, 0), 0);
  ASSERT_EQ(table.ReleaseEntry(a, 0), 0);
  EXPECT_EQ(table.Save(*root_), 1);
  EXPECT_FALSE(HasStream(u"NamedRange"));
}

TEST_F(NamedRangeTest, ImportedEntriesAreMadeOnlyWhenFirstMapped) {
  const std::uint16_t here = table.AddName(u"shared", true);
  ASSERT_EQ(table.AddEntry(here, nullptr), 0);
  NewStream(u"NamedRange", RangeImage().Name(7, u"shared", {{4, {2, 0}}, {6, {3, 0x100}}}).Name(9, u"fresh", {{0, {2, 0}}}).Image());
  // Import matches "shared" by its text, so source array 7 stands for the number in here; its
  // entries come across one at a time, in MapEntry.
  ASSERT_EQ(table.Import(*OpenStream(u"NamedRange")), 1);
  std::int16_t live = 0, slots = 0;
  ASSERT_TRUE(table.GetCounts(here, live, slots));
  EXPECT_EQ(live, 1) << "nothing made yet";
  std::uint16_t array = 0, index = 0;
  EXPECT_EQ(table.MapEntry(7, 6, array, index), 1);
  EXPECT_EQ(array, here);
  EXPECT_EQ(index, 1);
  NamedRangeValue got;
  ASSERT_TRUE(table.GetEntry(here, 1, got));
  EXPECT_EQ(got, (NamedRangeValue{3, 0x100}));
  EXPECT_EQ(table.MapEntry(7, 6, array, index), 1);
  EXPECT_EQ(index, 1) << "the same pair again";
  ASSERT_TRUE(table.GetCounts(here, live, slots));
  EXPECT_EQ(live, 2);
  // Answers 2 here, for a name the import brought in, against 1 above for a name the table already
  // had.
  EXPECT_EQ(table.MapEntry(9, 0, array, index), 2);
  std::u16string name;
  ASSERT_TRUE(table.GetName(array, name));
  EXPECT_EQ(name, u"fresh");
  EXPECT_EQ(table.GetNameArrays().front(), array) << "imported names go to the front";
  EXPECT_EQ(table.MapEntry(7, 5, array, index), -2);
  table.ClearLinks();
  EXPECT_EQ(table.MapEntry(7, 6, array, index), -2);
}

TEST_F(NamedRangeTest, LinkedSaveWritesTheCopiedEntriesWithFlagsFromTheLinks) {
  const std::uint16_t a = table.AddName(u"AB", true);
  ASSERT_LT(table.AddName(u"unused", true), CNamedRangeTable::kTooManyNames);
  const NamedRangeValue v{2, NamedRangeValue::kKind4Mark};
  ASSERT_EQ(table.AddEntry(a, &v), 0);
  ASSERT_EQ(table.AddEntry(a, &v), 1);
  ASSERT_EQ(table.AddEntry(a, &v), 2);
  // Only linked entries are written, under their old indexes: slot 1 and the name without links
  // stay out. The flags come from the links and not from the entry's kKind4Mark: one link with 3
  // gives 0x101, two with 0 give 0.
  EXPECT_EQ(table.AddLink(a, 2, 3), 0);
  EXPECT_EQ(table.AddLink(a, 0, 0), 0);
  EXPECT_EQ(table.AddLink(a, 0, 0), 0);  // seen twice: bit 0 cleared
  ASSERT_EQ(table.SaveLinked(*root_), 1);
  EXPECT_EQ(ReadAll(u"NamedRange"), RangeImage().Name(a, u"AB", {{0, {2, 0}}, {2, {2, 0x101}}}).Image());
}

TEST_F(NamedRangeTest, UndoTakesBackNamesEntriesAndTheCount) {
  const std::uint16_t a = table.AddName(u"A", true);
  ASSERT_EQ(table.AddEntry(a, nullptr), 0);
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::uint16_t b = table.AddName(u"B", true);
  EXPECT_EQ(table.AddName(u"B", true), b);
  ASSERT_EQ(table.AddEntry(b, nullptr), 0);
  ASSERT_EQ(table.ReleaseEntry(a, 0), 0);
  ASSERT_EQ(table.ReleaseEntry(a, 0), 0);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(table.GetNameCount(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  // There is one name before the Undo and one after, so the count cannot tell A from B; the list
  // below shows that A came back and B went.
  EXPECT_EQ(table.GetNameCount(), 1);
  EXPECT_EQ(table.GetNameArrays(), (std::vector<std::uint16_t>{a}));
  std::int16_t live = 0, slots = 0;
  ASSERT_TRUE(table.GetCounts(a, live, slots));
  EXPECT_EQ(live, 1);
  NamedRangeValue got;
  ASSERT_TRUE(table.GetEntry(a, 0, got));
  EXPECT_EQ(got.flags, 0) << "both releases taken back";
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table.GetNameCount(), 1);
  EXPECT_EQ(table.GetNameArrays(), (std::vector<std::uint16_t>{b}));
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.GetNameCount(), 0);
  EXPECT_TRUE(table.GetNameArrays().empty());
}

}  // namespace
}  // namespace mavo::ovmavo
