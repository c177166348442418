/*
 * Puts the table of index entries through adding, deleting, undo, numbering, saving, loading and
 * pasting. An entry has two handles: its number, which a parent link refers to, and its id, which
 * links the records of the chain; FindEntryByNumber leads from the first to the second. The stream
 * tests build big-endian bytes by hand and compare them with a storage held in memory, or load
 * them from it. Copying needs a fixed order of calls: mark the entries, save the marked ones to a
 * storage, load that as a fragment, then paste entry by entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr int kDocument = CPageIndexLinkTable::kDocumentSource;

std::shared_ptr<platform::Storage> NewStorage() {
  std::shared_ptr<platform::Storage> storage;
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  return storage;
}

std::vector<std::uint8_t> StreamBytes(platform::Storage& storage) {
  StreamPtr stream;
  // A stream that cannot be opened gives an empty vector, which is how the tests below tell that
  // saving left no stream behind.
  if (platform::Failed(StorageOpenStream(storage, kPageIndexLinkStream, kStreamOpenMode, &stream))) return {};
  platform::ElementStat stat;
  EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  std::uint32_t read = 0;
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  return bytes;
}

void PutStream(platform::Storage& storage, const std::vector<std::uint8_t>& bytes) {
  StreamPtr stream;
  // A failed ASSERT in a helper returns from the helper only; the calling test runs on and fails
  // at its own checks.
  ASSERT_FALSE(platform::Failed(CreateStorageStream(storage, kPageIndexLinkStream, kStreamCreateMode, 1, &stream)));
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
}

void Be16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
void Be32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  // High half first, so 40 is stored as 00 00 00 28.
  Be16(b, static_cast<std::uint16_t>(v >> 16));
  Be16(b, static_cast<std::uint16_t>(v));
}
void Units(std::vector<std::uint8_t>& b, std::u16string_view text) {
  for (char16_t c : text) Be16(b, c);
}

class PageIndexLinkTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.log.SetMaxUndoCount(20);
    EXPECT_EQ(owner.log.EndStep(), 1);
    owner.index = &table;
    table.Init(&owner);
  }
  // A new entry of the document under the next number.
  std::int32_t Add(std::u16string word, std::int32_t parent = 0, std::u16string reading = {}) {
    // Returns the entry's number and not the id AddEntry gives back, because parents, deletion and
    // copying all go by number. A parent of 0 makes a main entry.
    IndexEntry e;
    e.number = table.NextEntryNumber();
    e.word = std::move(word);
    e.reading = std::move(reading);
    e.parent = parent;
    EXPECT_NE(table.AddEntry(e), kNoIndexEntry);
    return e.number;
  }
  // The words in chain order; prev links and the head are checked on the way.
  std::vector<std::u16string> Words() const {
    const IndexListHead& head = table.Lists().Head(kDocument);
    std::vector<std::u16string> words;
    std::int16_t prev = kNoIndexEntry;
    IndexEntry e;
    // The next id comes from the record just read, so a failed read has to leave the loop. The
    // limit of 20 words ends the walk if a broken link closes the chain into a ring; tests using
    // this helper must stay below it.
    for (std::int16_t id = head.first; id != kNoIndexEntry && words.size() < 20; id = e.next) {
      if (!table.Lists().Read(kDocument, id, e)) {
        ADD_FAILURE() << "no record for id " << id;
        break;
      }
      EXPECT_EQ(e.prev, prev);
      words.push_back(e.word);
      prev = id;
    }
    // After an empty chain prev is still kNoIndexEntry, so this also checks the tail of an empty
    // head.
    EXPECT_EQ(head.last, prev);
    EXPECT_EQ(head.count, static_cast<std::int32_t>(words.size()));
    return words;
  }
  IndexEntry Entry(std::int32_t number) const {
    IndexEntry e;
    EXPECT_TRUE(table.ReadEntryByNumber(number, e)) << number;
    return e;
  }

  // The owner is declared first because log refers into it, and the table last so that it is
  // destroyed while the owner it was given still exists.
  testing::StateOwner owner;
  CUndoManager& log = owner.log;
  CPageIndexLinkTable table;
};

TEST_F(PageIndexLinkTableTest, DeletingTheOnlyEntryEmptiesTheChainAndTheNextAddIsFirst) {
  const std::int32_t only = Add(u"one");
  EXPECT_EQ(Entry(only).value, -1) << "a new record";
  ASSERT_EQ(table.DeleteEntry(only), 1);
  const IndexListHead& head = table.Lists().Head(kDocument);
  EXPECT_EQ(head.first, kNoIndexEntry);
  EXPECT_EQ(head.last, kNoIndexEntry);
  EXPECT_EQ(head.count, 0);
  EXPECT_EQ(table.DeleteEntry(only), 0) << "gone already";
  Add(u"two");
  EXPECT_EQ(Words(), std::vector<std::u16string>{u"two"});
  // The second entry has number 2 although the chain was empty: deleting an entry does not give
  // its number back.
  EXPECT_EQ(table.Lists().Head(kDocument).first, table.FindEntryByNumber(2));
}

TEST_F(PageIndexLinkTableTest, DeletingAParentMakesItsSubEntriesMainEntriesWithTheFlag) {
  const std::int32_t fruit = Add(u"fruit");
  const std::int32_t apple = Add(u"apple", fruit);
  // Entries under other stand among those of fruit, so the deletion has to go by parent number and
  // not by a run of neighbours.
  const std::int32_t other = Add(u"other");
  const std::int32_t pear = Add(u"pear", fruit);
  const std::int32_t seed = Add(u"seed", other);
  ASSERT_EQ(Entry(apple).Level(), 2);
  ASSERT_EQ(table.DeleteEntry(fruit), 1);
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"apple", u"other", u"pear", u"seed"}));
  for (std::int32_t n : {apple, pear}) {
    EXPECT_EQ(Entry(n).parent, 0) << n;
    EXPECT_EQ(Entry(n).parentMissing, 1) << n;
    EXPECT_EQ(Entry(n).Level(), 1) << n;
  }
  EXPECT_EQ(Entry(seed).parent, other) << "another parent's entry stays";
  EXPECT_EQ(Entry(seed).parentMissing, 0);
}

TEST_F(PageIndexLinkTableTest, UndoAndRedoOfADeletionRestoreTheChain) {
  Add(u"a");
  const std::int32_t b = Add(u"b");
  Add(u"c");
  // Closes the step with the three additions. Without it they would share a step with the
  // deletion, and a single undo would not bring back just b.
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(table.DeleteEntry(b), 1);
  EXPECT_EQ(log.EndStep(), 1);
  ASSERT_EQ(Words(), (std::vector<std::u16string>{u"a", u"c"}));
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  ASSERT_EQ(log.Redo(), 1);
  EXPECT_EQ(Words(), (std::vector<std::u16string>{u"a", u"c"}));
}

TEST_F(PageIndexLinkTableTest, NumbersRunOutAtTheLastOne) {
  EXPECT_EQ(table.NextEntryNumber(), 1);
  EXPECT_EQ(table.NextEntryNumber(), 2);
  // Two numbers are already taken, so the loop uses up 3 to 32766 and leaves exactly one.
  for (std::int32_t n = 3; n < CPageIndexLinkTable::kMaxEntryNumber; ++n) ASSERT_EQ(table.NextEntryNumber(), n);
  EXPECT_EQ(table.NextEntryNumber(), 32767);
  // 0 means that no number is left, and it stays that way on further calls until Reset. An entry's
  // parent field uses 0 for no parent, so 0 can never serve as a real number.
  EXPECT_EQ(table.NextEntryNumber(), 0);
  EXPECT_EQ(table.NextEntryNumber(), 0);
  table.Reset();
  EXPECT_EQ(table.NextEntryNumber(), 1);
}

TEST_F(PageIndexLinkTableTest, TheStreamMatchesItsBytesAndLoadsBack) {
  auto storage = NewStorage();
  ASSERT_EQ(table.SaveEntries(*storage), 1);
  EXPECT_TRUE(StreamBytes(*storage).empty()) << "no entries, no stream";

  const std::int32_t main = Add(u"索引", 0, u"さくいん");
  const std::int32_t sub = Add(u"ab", main);
  // The value is set by id, so the number has to be looked up first.
  ASSERT_TRUE(table.SetEntryValue(table.FindEntryByNumber(sub), 40));
  ASSERT_EQ(table.SaveEntries(*storage), 1);

  std::vector<std::uint8_t> x;
  Be16(x, 1);
  Be16(x, 2);
  // The total covers the whole stream: 10 bytes of header, 4 + 8 + 40 = 52 for the first record, 4
  // + 0 + 40 = 44 for the second and 4 for the end tag, 110 in all.
  Be32(x, 10 + (2 * 2 + 2 * 4 + 40) + (2 * 2 + 0 + 40) + 4);
  Be16(x, 2);
  // One record: number, length (2T + 2R + 40), fields, text, reading, end.
  const auto record = [&](std::uint16_t n, std::uint16_t id, std::uint32_t value, std::uint32_t number,
                          std::uint32_t parent, std::u16string_view text, std::u16string_view reading) {
    Be16(x, n);
    // The 40 fixed bytes include the record number and this length field themselves: 6 for those
    // two, 4 + 16 for the fields part, 6 and 4 for the heads of text and reading, 4 for the end
    // tag.
    Be32(x, static_cast<std::uint32_t>(2 * text.size() + 2 * reading.size() + 40));
    Be16(x, 0);
    Be16(x, 16);
    Be16(x, id);
    Be32(x, value);
    Be32(x, number);
    Be32(x, parent);
    Be16(x, 0);
    Be16(x, 1);
    Be32(x, static_cast<std::uint32_t>(2 * text.size()));
    Units(x, text);
    Be16(x, 2);
    Be16(x, static_cast<std::uint16_t>(2 * reading.size()));
    Units(x, reading);
    Be16(x, 0xFFFF);
    Be16(x, 0);
  };
  // The leading 0 is the record's place in the stream, while the entry number 1 stands among the
  // fields. 0xFFFFFFFF is the value -1 of a new record.
  record(0, static_cast<std::uint16_t>(table.FindEntryByNumber(main)), 0xFFFFFFFF, 1, 0, u"索引", u"さくいん");
  record(1, static_cast<std::uint16_t>(table.FindEntryByNumber(sub)), 40, 2, 1, u"ab", u"");
  Be16(x, 0xFFFF);
  Be16(x, 0);
  EXPECT_EQ(StreamBytes(*storage), x);

  CPageIndexLinkTable loaded;
  ASSERT_EQ(loaded.LoadEntries(*storage), 1);
  EXPECT_EQ(loaded.CountEntries(kDocument), 2);
  IndexEntry e;
  ASSERT_TRUE(loaded.ReadEntryByNumber(sub, e));
  EXPECT_EQ(e.word, u"ab");
  EXPECT_EQ(e.parent, main);
  EXPECT_EQ(e.value, 40);
  ASSERT_TRUE(loaded.ReadEntryByNumber(main, e));
  EXPECT_EQ(e.reading, u"さくいん");
  // The highest number loaded is 2, so a new entry cannot collide with a loaded one.
  EXPECT_EQ(loaded.NextEntryNumber(), 3) << "numbers go on after the highest loaded";

  // Without entries the stream goes.
  ASSERT_EQ(table.DeleteEntry(sub), 1);
  ASSERT_EQ(table.DeleteEntry(main), 1);
  ASSERT_EQ(table.SaveEntries(*storage), 1);
  EXPECT_TRUE(StreamBytes(*storage).empty());
}

TEST_F(PageIndexLinkTableTest, ForeignOrDamagedStreamsAreRefused) {
  std::vector<std::uint8_t> good;
  Be16(good, 1);
  Be16(good, 2);
  Be32(good, 0);  // patched below
  Be16(good, 2);
  for (std::uint16_t n = 0; n < 2; ++n) {
    Be16(good, n);
    // Leaving out the reading part saves 4 bytes and the longer fields part adds 4, so the fixed
    // share is 40 again and each record takes 180 bytes.
    Be32(good, 2 * 70 + 40);  // no reading part (the end tag closes the record), four more field bytes
    Be16(good, 0);
    Be16(good, 20);  // a longer fields part: the rest is passed over
    Be16(good, 9);
    Be32(good, 0);
    Be32(good, n + 5u);
    Be32(good, 0);
    Be16(good, 0);
    Be32(good, 0xAAAAAAAA);
    Be16(good, 1);
    Be32(good, 2 * 70);
    Units(good, std::u16string(70, u'w'));
    Be16(good, 0xFFFF);
    Be16(good, 0);
  }
  Be16(good, 0xFFFF);
  Be16(good, 0);
  const auto total = static_cast<std::uint32_t>(good.size());
  // The total is 10 + 2 * 180 + 4 = 374, written over the placeholder at offsets 4 to 7, high byte
  // first.
  for (int i = 0; i < 4; ++i) good[4 + i] = static_cast<std::uint8_t>(total >> (24 - 8 * i));

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int result;
    std::int32_t entries;
  };
  std::vector<std::uint8_t> version = good;
  version[3] = 1;
  // Leaves 334 bytes. The second record spans offsets 190 to 369, so the cut falls inside it. The
  // total is rewritten to match, which makes the record and not the header the damaged place; the
  // first record stays loaded.
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 40);
  for (int i = 0; i < 4; ++i) cut[4 + i] = static_cast<std::uint8_t>(cut.size() >> (24 - 8 * i));
  std::vector<std::uint8_t> pastEnd = good;
  // The low byte goes from 0x76 to 0x77 without a carry, so the stream claims 375 bytes but has
  // 374. No entry is loaded then, unlike with the cut record.
  pastEnd[7] = static_cast<std::uint8_t>(pastEnd[7] + 1);
  const Case cases[] = {
      {"good", good, 1, 2},
      {"version (1, 1)", version, -21, 0},
      {"cut inside the second record", cut, -2, 1},
      {"total past the stream", pastEnd, -2, 0},
  };
  for (const Case& c : cases) {
    auto storage = NewStorage();
    PutStream(*storage, c.bytes);
    CPageIndexLinkTable loaded;
    EXPECT_EQ(loaded.LoadEntries(*storage), c.result) << c.name;
    EXPECT_EQ(loaded.CountEntries(kDocument), c.entries) << c.name;
  }
  auto storage = NewStorage();
  PutStream(*storage, good);
  CPageIndexLinkTable loaded;
  ASSERT_EQ(loaded.LoadEntries(*storage), 1);
  IndexEntry e;
  ASSERT_TRUE(loaded.ReadEntryByNumber(6, e));
  EXPECT_EQ(e.word, std::u16string(64, u'w')) << "the field keeps 64 units";
}

TEST_F(PageIndexLinkTableTest, PastedEntriesTakeNewNumbersAndParentsFromTheFragment) {
  const std::int32_t keep = Add(u"kept");           // 1: in the document only
  const std::int32_t fruit = Add(u"fruit");         // 2
  const std::int32_t apple = Add(u"apple", fruit);  // 3: its parent is copied too
  const std::int32_t seed = Add(u"seed", keep);     // 4: its parent stays behind
  // The entry named kept is not marked, so seed enters the fragment with a parent number that
  // nothing in the fragment has.
  for (std::int32_t n : {fruit, apple, seed}) ASSERT_TRUE(table.MarkEntryForCopy(n));
  auto fragment = NewStorage();
  ASSERT_EQ(table.SaveMarkedEntries(*fragment), 1);
  EXPECT_EQ(Entry(fruit).copyMark, 0) << "marks go once written";

  struct Case {
    const char* name;
    std::uint32_t flags;
    bool documentHasParent;
    std::int32_t seedParent, seedMissing;
  };
  const Case cases[] = {
      {"parent outside the fragment", 0, true, 0, 1},
      {"kept when asked and present", CPageIndexLinkTable::kKeepDocumentParent, true, keep, 0},
      {"asked but the document lacks it", CPageIndexLinkTable::kKeepDocumentParent, false, 0, 1},
  };
  for (const Case& c : cases) {
    CPageIndexLinkTable target;
    IndexEntry e;
    e.number = target.NextEntryNumber();  // 1, as the number kept stands in the source
    e.word = u"x";
    ASSERT_NE(target.AddEntry(e), kNoIndexEntry);
    if (!c.documentHasParent) {
      // Number 1 stays used up after the deletion, so the pasted entries get 2, 3 and 4 in this
      // case too.
      ASSERT_EQ(target.DeleteEntry(1), 1);
    }
    ASSERT_EQ(target.LoadFragmentEntries(*fragment), 1) << c.name;
    // PasteEntry takes the number from the source document and returns the new one. Fruit goes
    // first, and apple's parent is then expected to be the new number of fruit.
    const std::int32_t newFruit = target.PasteEntry(fruit, c.flags);
    const std::int32_t newApple = target.PasteEntry(apple, c.flags);
    const std::int32_t newSeed = target.PasteEntry(seed, c.flags);
    EXPECT_EQ(newFruit, 2) << c.name;
    EXPECT_EQ(newApple, 3) << c.name;
    EXPECT_EQ(newSeed, 4) << c.name;
    // A fragment entry can be pasted once per load; a second try gives -1, just like a number the
    // fragment does not hold.
    EXPECT_EQ(target.PasteEntry(seed, c.flags), -1) << c.name << ": pasted already";
    EXPECT_EQ(target.PasteEntry(99, c.flags), -1) << c.name;
    IndexEntry pasted;
    ASSERT_TRUE(target.ReadEntryByNumber(newApple, pasted)) << c.name;
    EXPECT_EQ(pasted.parent, newFruit) << c.name;
    EXPECT_EQ(pasted.parentMissing, 0) << c.name;
    ASSERT_TRUE(target.ReadEntryByNumber(newSeed, pasted)) << c.name;
    EXPECT_EQ(pasted.word, u"seed") << c.name;
    EXPECT_EQ(pasted.parent, c.seedParent) << c.name;
    EXPECT_EQ(pasted.parentMissing, c.seedMissing) << c.name;
  }

  // The same fragment pasted twice into one document gets new numbers each time.
  ASSERT_EQ(table.LoadFragmentEntries(*fragment), 1);
  const std::int32_t first = table.PasteEntry(apple, 0);
  // Loading the fragment again makes its entries available for another paste.
  ASSERT_EQ(table.LoadFragmentEntries(*fragment), 1);
  const std::int32_t second = table.PasteEntry(apple, 0);
  EXPECT_NE(first, -1);
  EXPECT_NE(second, -1);
  EXPECT_NE(first, second);
  EXPECT_NE(first, apple);
}

}  // namespace
}  // namespace mavo::ovmavo
