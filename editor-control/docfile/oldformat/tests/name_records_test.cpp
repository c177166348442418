/*
 * Sends the records that carry names, lists and data blocks through the codec and checks their
 * bytes as well as what is read back. Save writes a model to a record stream and splits the result
 * into records; Reader feeds chosen records into a fresh model. What the model does not hold, such
 * as the data blocks, the index source and the document's own path, lives in a TestSide. The side
 * has to be attached before names are handled, because stored names are resolved against its path.
 */
#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/model/select_list.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// Members are built in the order they are declared and destroyed in reverse. The codec is given
// the addresses of the model and the side, so both must stay declared above it.
struct Reader {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  CRecordCodec codec{&owner.model};
  Reader() { codec.SetDocumentSide(&side); }
  // The storage lives just for this call, so the operation is set anew here and the codec must not
  // be asked to read again outside it.
  int Read(const std::vector<Record>& records) {
    auto storage = NewStorage();
    PutStream(*storage, kDocumentRecordStream, RecordStreamBytes(records));
    storage = Reopen(*storage);
    codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
    return codec.ReadDocumentRecords();
  }
};

std::vector<Record> Save(CRecordCodec& codec, TestSide& side, int formatCode = 4) {
  codec.SetDocumentSide(&side);
  HoldAll(codec, false);
  auto storage = NewStorage();
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), formatCode, 0, CRecordCodec::kSave);
  {
    // The inner block releases the stream before the storage is reopened and read, so that nothing
    // still holds it open.
    auto stream = codec.CreateStream(*storage, kDocumentRecordStream);
    EXPECT_EQ(codec.WriteDocumentRecords(*stream), kCodecOk);
  }
  return SplitRecords(StreamBytes(*Reopen(*storage), kDocumentRecordStream));
}

TEST(OldNameRecords, MarkTagsTravelBySlotWithNamesCutAtWholeCharacters) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  CRecordCodec codec(&owner.model);
  // A letter and 35 full-width characters: 71 bytes in the old form; the
  // letter and 31 of them fit, the 32nd would pass 64 bytes.
  const std::u16string longName = u"a" + std::u16string(35, u'あ');
  codec.AddMarkTag(0, 3, 500, longName.c_str());
  codec.AddMarkTag(1, 0, 20, u"ab");
  const auto records = Save(codec, side);
  const Record* tags = Find(records, 0x30D1);
  ASSERT_NE(tags, nullptr);
  // Nine slots of 76 bytes make 684. Both groups share them by slot number, and a slot without a
  // tag is written as zeros.
  ASSERT_EQ(tags->payload.size(), 684u);
  for (const int empty : {1, 2, 4, 5, 6, 7, 8}) {
    EXPECT_EQ(Bytes(tags->payload.begin() + 76 * empty, tags->payload.begin() + 76 * (empty + 1)), Bytes(76, 0)) << empty;
  }
  const std::size_t slot3 = 76 * 3;
  EXPECT_EQ(Get32(tags->payload, slot3), 500u);
  EXPECT_EQ(Get16(tags->payload, slot3 + 4), 0xFFFF);
  EXPECT_EQ(Get16(tags->payload, slot3 + 10), 0x25) << "in use, made by a save, named";
  const std::string a = platform::UnicodeToAnsi(u"あ");
  std::string expected = "a";
  for (int i = 0; i < 31; ++i) expected += a;
  // 1 + 31 * 2 = 63 bytes, and the zero makes 64, so the comparison covers the whole name field.
  expected.push_back('\0');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&tags->payload[slot3 + 12]), 64), expected);
  // The flags differ from those of slot 3 by 0x08, which is set for the tag of the second group.
  EXPECT_EQ(Get16(tags->payload, 10), 0x2D) << "slot 0 of the second group";

  // Read back: the cursor walks each group from its lowest position.
  Reader reader;
  ASSERT_EQ(reader.Read({{0x30D1, tags->payload}}), kCodecOk);
  ASSERT_EQ(reader.codec.MarkTagCount(), 2u);
  // A miss does not move the cursor: the next call without a limit still finds this tag.
  EXPECT_EQ(reader.codec.NextMarkTagBefore(400, false), -1) << "the first group's tag lies at 500";
  const int first = reader.codec.NextMarkTag(false);
  ASSERT_GE(first, 0);
  EXPECT_EQ(reader.codec.GetMarkTagSlot(first), 3);
  EXPECT_EQ(reader.codec.NextMarkTag(false), -1) << "the second group waits to be asked for";
  // The second group has a cursor of its own, chosen by the flag, and its tag at 20 lies below the
  // limit 21.
  const int second = reader.codec.NextMarkTagBefore(21, true);
  EXPECT_EQ(reader.codec.GetMarkTagSlot(second), 0);
  OldMarkTag tag;
  ASSERT_EQ(reader.codec.CopyMarkTag(second, tag), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tag.name)), "ab");
  EXPECT_EQ(reader.codec.CopyMarkTag(2, tag), 0);

  // Nine adds on top of the two tags would pass the limit. The surplus is dropped without stopping
  // the caller, and a null name is accepted.
  for (int i = 0; i < 9; ++i) codec.AddMarkTag(0, static_cast<std::uint16_t>(i), i, nullptr);
  EXPECT_EQ(codec.MarkTagCount(), 7u) << "seven at most";
}

// A select list record: head with D, data with the length bytes and texts, tail.
Bytes SelectList(std::uint32_t d, const std::vector<std::string>& texts, std::vector<std::uint8_t> lengths,
                 std::int16_t count, std::int16_t level) {
  // D / 6 is the number of entries, each with 16 bytes in front of the texts. For D 12 that is 32
  // bytes, with the lengths at 6 and 16. Lengths are passed apart from the texts so that a case
  // can make them disagree. D, count and level are stored as one byte, so they must stay below
  // 256.
  const std::uint32_t n = d / 6;
  Bytes data(16 * n, 0);
  for (std::size_t i = 0; i < lengths.size(); ++i) data[6 + 10 * i] = lengths[i];
  for (const std::string& t : texts) data.insert(data.end(), t.begin(), t.end());
  Bytes out(12, 0);
  out[8] = static_cast<std::uint8_t>(d);
  out.insert(out.end(), data.begin(), data.end());
  Bytes tail(6, 0);
  tail[2] = static_cast<std::uint8_t>(count);
  tail[4] = static_cast<std::uint8_t>(level);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

TEST(OldNameRecords, TheSelectListTakesEntriesUntilABadLength) {
  // A bad length ends the list but keeps the entries before it, and the read still succeeds. The
  // count is not taken from the entries: two entries with a count of 1 stay at 1. In the last case
  // a count of 5 and a level of 4 both come back as 3.
  const struct {
    const char* what;
    Bytes record;
    std::vector<std::u16string> entries;
    std::int16_t count, level;
  } cases[] = {
      {"D 12: two entries", SelectList(12, {"abc", "de"}, {3, 2}, 1, 2), {u"abc", u"de"}, 1, 2},
      {"a length of 0 stops", SelectList(12, {"abc"}, {3, 0}, 1, 1), {u"abc"}, 1, 1},
      {"a length of 41 stops", SelectList(12, {"abc", std::string(41, 'x')}, {3, 41}, 1, 1), {u"abc"}, 1, 1},
      {"a count of 5 in three entries", SelectList(18, {"a", "b", "c"}, {1, 1, 1}, 5, 4), {u"a", u"b", u"c"}, 3, 3},
  };
  for (const auto& c : cases) {
    Reader reader;
    ASSERT_EQ(reader.Read({{0x3111, c.record}}), kCodecOk) << c.what;
    CSelectList* list = reader.owner.model.GetRankDisplayState(1)->GetSelectList();
    ASSERT_NE(list, nullptr);
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      // Entries are numbered from 1, hence the i + 1. The number past the last entry still gives a
      // result to look at, but one without a value.
      ASSERT_TRUE(list->EntryText(static_cast<int>(i + 1))->has_value()) << c.what << i;
      EXPECT_EQ(**list->EntryText(static_cast<int>(i + 1)), c.entries[i]) << c.what;
    }
    EXPECT_FALSE(list->EntryText(static_cast<int>(c.entries.size() + 1))->has_value()) << c.what;
    EXPECT_EQ(list->Count(), c.count) << c.what;
    EXPECT_EQ(list->Level(), c.level) << c.what;
  }
  // The head takes 12 bytes and the tail 6, so 17 is one short.
  Reader shortOne;
  EXPECT_EQ(shortOne.Read({{0x3111, Bytes(17, 0)}}), kCodecCannotRead) << "shorter than its head and tail";
  // The second length, 9, is allowed in itself, but no text bytes are left after abc. Unlike a
  // length of 0 or 41, this fails the whole read.
  Reader passing;
  EXPECT_EQ(passing.Read({{0x3111, SelectList(12, {"abc"}, {3, 9}, 1, 1)}}), kCodecCannotRead)
      << "a text past the data";
}

TEST(OldNameRecords, SelectListTextsTurnTheirStoredCodesIntoOperators) {
  Reader reader;
  // A hex escape runs on for as long as hex digits follow. These end after FE because t, u and v
  // are not hex digits; a letter from a to f there would be swallowed.
  const std::string stored = "\xFEtab\xFEu\xFEvc";
  ASSERT_EQ(reader.Read({{0x3111, SelectList(6, {stored}, {static_cast<std::uint8_t>(stored.size())}, 1, 1)}}),
            kCodecOk);
  CSelectList* list = reader.owner.model.GetRankDisplayState(1)->GetSelectList();
  ASSERT_TRUE(list->EntryText(1)->has_value());
  // FE t becomes \{, FE u becomes \} and FE v becomes \&. The length byte counts the 9 stored
  // bytes, not the characters of the result.
  EXPECT_EQ(**list->EntryText(1), u"\\{ab\\}\\&c");
}

TEST(OldNameRecords, DataBlocksGoBackAsTheyCameExceptTheSidenoteEnd) {
  Reader reader;
  const Bytes sidenote = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Bytes cell(300, 0x3C);
  ASSERT_EQ(reader.Read({{0x3121, sidenote}, {0x3131, cell}}), kCodecOk);
  // The read itself replaces the last two bytes, 9 and 10, with 07 00, so the later save can write
  // the block as it stands.
  EXPECT_EQ(reader.side.blocks[OldDocumentSide::kSidenoteBlock], (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0x07, 0x00}));
  EXPECT_EQ(reader.side.blocks[OldDocumentSide::kCellBlock], cell);
  CRecordCodec codec(&reader.owner.model);
  const auto records = Save(codec, reader.side);
  EXPECT_EQ(Find(records, 0x3121)->payload, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0x07, 0x00}));
  EXPECT_EQ(Find(records, 0x3131)->payload, cell);
  // One byte cannot hold the two-byte end, so the record is refused.
  Reader tiny;
  EXPECT_EQ(tiny.Read({{0x3121, {1}}}), kCodecCannotRead);
}

TEST(OldNameRecords, StoredNamesResolveAgainstTheDocumentsFolder) {
  // Name conversion needs the side's document path but no model, so a null model is enough here.
  CRecordCodec codec(nullptr);
  TestSide side;
  side.documentPath = u"C:\\docs\\letters\\a.omd";
  codec.SetDocumentSide(&side);
  const struct {
    const char* stored;
    std::u16string path;
  } cases[] = {
      {"C:\\data\\list.csv", u"C:\\data\\list.csv"},
      {"\\\\server \\share\\list.csv", u"\\\\server\\share\\list.csv"},
      {"list.csv", u"C:\\docs\\letters\\list.csv"},
      {"..\\list.csv", u"C:\\docs\\list.csv"},
      {"", u""},
  };
  // A stored network name has a space after the server, which is dropped on reading. Two dots
  // climb one folder, and an empty name stays empty instead of becoming the document's folder.
  for (const auto& c : cases) {
    std::u16string path;
    ASSERT_EQ(codec.StoredNameToPath(c.stored, path, 512), 1) << c.stored;
    EXPECT_EQ(path, c.path) << c.stored;
  }
  // Written relative to the document's folder; a network path takes its space.
  std::string stored;
  ASSERT_EQ(codec.PathToStoredName(u"C:\\docs\\letters\\sub\\list.csv", stored, 255), 1);
  EXPECT_EQ(stored, "sub\\list.csv");
  ASSERT_EQ(codec.PathToStoredName(u"\\\\server\\share\\list.csv", stored, 255), 1);
  EXPECT_EQ(stored, "\\\\server \\share\\list.csv");
  ASSERT_EQ(codec.PathToStoredName(u"D:\\other\\list.csv", stored, 255), 1);
  EXPECT_EQ(stored, "D:\\other\\list.csv") << "another drive stays whole";
  // 300 characters do not fit the limit of 255, and the call returns 0.
  EXPECT_EQ(codec.PathToStoredName(std::u16string(300, u'a'), stored, 255), 0);
}

TEST(OldNameRecords, TheMergeSourceIsWrittenWithTheCountItHoldsAndNeverOpened) {
  // The count is not simply capped: 1000 is written as it is, but 1001 becomes 999.
  const struct {
    std::int32_t count;
    std::uint16_t written;
  } cases[] = {{1000, 1000}, {1001, 999}, {3, 3}};
  for (const auto& c : cases) {
    ::mavo::ovmavo::testing::ModelOwner owner;
    TestSide side;
    side.documentPath = u"/home/user/docs/report.omd";
    CMergeDataTable* table = owner.model.GetMergeData(1);
    // A source that does not exist: a save that opened it would mark it missing.
    table->SetSource(u"/home/user/docs/no-such-list.csv", u"", CMergeDataTable::kNamesFromRecordCount);
    table->SetRecordCount(c.count);
    CRecordCodec codec(&owner.model);
    const auto records = Save(codec, side);
    EXPECT_EQ(table->State() & CMergeDataTable::kLoadStateMask, 0u) << "the save did not load the source";
    const Record* source = Find(records, 0x3161);
    ASSERT_NE(source, nullptr);
    // 255 bytes of name, then a two-byte word at 255.
    ASSERT_EQ(source->payload.size(), 257u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(source->payload.data())), "no-such-list.csv");
    EXPECT_EQ(Get16(source->payload, 255), 1) << "mode 4";
    const Record* count = Find(records, 0x3162);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(Get16(count->payload, 0), c.written);

    Reader reader;
    // Another document in the same folder, so the relative name has to resolve to the same full
    // path.
    reader.side.documentPath = u"/home/user/docs/copy.omd";
    ASSERT_EQ(reader.Read({*source, *count}), kCodecOk);
    CMergeDataTable* read = reader.owner.model.GetMergeData(0);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->Source().has_value());
    EXPECT_EQ(*read->Source(), u"/home/user/docs/no-such-list.csv");
    EXPECT_EQ(read->State() & CMergeDataTable::kNameStateMask, CMergeDataTable::kNamesFromRecordCount);
    EXPECT_EQ(read->KnownRecordCount(), c.written);
  }
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  owner.model.GetMergeData(1)->SetSource(u"/x/list.csv", u"", 0);
  CRecordCodec v3(&owner.model);
  const auto records = Save(v3, side, 3);
  EXPECT_NE(Find(records, 0x3161), nullptr);
  EXPECT_EQ(Find(records, 0x3162), nullptr) << "version 3 carries the count elsewhere";

  Reader wrong;
  EXPECT_EQ(wrong.Read({{0x3162, {1, 0, 0}}}), kCodecCannotRead) << "the count is two bytes exactly";
  Reader wrongSource;
  // One byte short of the 257 that a source record takes.
  EXPECT_EQ(wrongSource.Read({{0x3161, Bytes(256, 0x41)}}), kCodecCannotRead);
}

TEST(OldNameRecords, TheIndexSourceNameIsKeptAndAnOversizedOneRefused) {
  Reader reader;
  reader.side.documentPath = u"/home/user/docs/report.omd";
  Bytes name(512, 0);
  const std::string stored = "index/words.omd";
  std::copy(stored.begin(), stored.end(), name.begin());
  ASSERT_EQ(reader.Read({{0x3151, name}}), kCodecOk);
  EXPECT_EQ(reader.side.indexSource, u"/home/user/docs/index/words.omd");
  CRecordCodec codec(&reader.owner.model);
  const auto records = Save(codec, reader.side);
  const Record* written = Find(records, 0x3151);
  ASSERT_NE(written, nullptr);
  ASSERT_EQ(written->payload.size(), 512u);
  // This name is written as a full path although it lies below the document's folder, unlike the
  // merge source, which is shortened.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written->payload.data())), "/home/user/docs/index/words.omd");
  Reader big;
  EXPECT_EQ(big.Read({{0x3151, Bytes(1025, 0x41)}}), kCodecCannotRead);
  TestSide none;
  // The index name comes from the side and not from the model, so the model of the failed reader
  // can be used again with an empty side.
  CRecordCodec empty(&big.owner.model);
  EXPECT_EQ(Find(Save(empty, none), 0x3151), nullptr) << "no name: no record";
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
