/*
 * Checks the settings stream in both directions: a codec is filled by hand, saved and split into
 * records, or is fed hand-built bytes and asked what it loaded. WriteSettings and ReadSettings
 * carry these trips. Each sets the operation before it opens a stream and goes through a reopened
 * storage, so the checks see what was really stored. Image and StyleSlot build table payloads byte
 * by byte, which keeps the expected layout independent of the codec's own writer.
 */
#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/memory/movable_block.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// A block-array image of arrays of element size 1.
Bytes Image(const std::vector<Bytes>& arrays) {
  // Layout: a 16-bit array count, one 10-byte descriptor per array (element size, data offset,
  // size), then the data back to back. Arrays of 6 and 394 bytes give a head of 2 + 2 * 10 = 22
  // bytes, offsets 0 and 6, and 422 bytes in all.
  Bytes out;
  Put16(out, static_cast<std::uint16_t>(arrays.size()));
  // Offsets count from the end of the descriptors, not from the start of the image.
  std::uint32_t offset = 0;
  for (const Bytes& a : arrays) {
    Put16(out, 1);
    Put32(out, offset);
    Put32(out, static_cast<std::uint32_t>(a.size()));
    offset += static_cast<std::uint32_t>(a.size());
  }
  for (const Bytes& a : arrays) out.insert(out.end(), a.begin(), a.end());
  return out;
}

struct SettingsSave {
  int result = 0;
  std::vector<Record> records;
  std::shared_ptr<platform::Storage> storage;
};

// Saves only the settings stream. The records stay empty unless the result is kCodecOk, so a test
// must check the result before it looks at them.
SettingsSave WriteSettings(CRecordCodec& codec, int formatCode = 4) {
  SettingsSave out;
  out.storage = NewStorage();
  codec.SetOperation(CRecordCodec::kMainDocument, out.storage.get(), formatCode, 0, CRecordCodec::kSave);
  {
    // The inner scope lets go of the stream before the storage is reopened and read.
    auto stream = codec.CreateStream(*out.storage, kSettingsStream);
    out.result = codec.WriteSettingsStream(*stream);
  }
  out.storage = Reopen(*out.storage);
  if (out.result == kCodecOk) out.records = SplitRecords(StreamBytes(*out.storage, kSettingsStream));
  return out;
}

// Runs one load over a ready-made stream. It sets the operation anew each time, so one codec can
// be used for several reads in a row.
int ReadSettings(CRecordCodec& codec, const Bytes& stream, int formatCode = 4) {
  auto storage = NewStorage();
  PutStream(*storage, kSettingsStream, stream);
  storage = Reopen(*storage);
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), formatCode, 0, CRecordCodec::kLoad);
  auto opened = codec.OpenStream(*storage, kSettingsStream);
  return codec.ReadSettingsStream(*opened);
}

// Each text byte has a 32-bit decoration word. Equal neighbours are stored as one run of 6 bytes,
// the word and a 16-bit count, and a longer stretch is split: 40000 equal words become runs of
// 32767 and 7233.
TEST(OldSettingsStream, AFootnoteBodyIsWrittenInRunsOfAtMost32767) {
  const struct {
    std::uint32_t words;
    std::vector<std::uint16_t> runs;
  } cases[] = {{300, {300}}, {40000, {32767, 7233}}, {1, {1}}};
  for (const auto& c : cases) {
    CRecordCodec codec(nullptr);
    OldBodyHolder* holder = codec.ResetBodyHolder(CRecordCodec::kFootnoteBody);
    ASSERT_NE(holder, nullptr);
    const Bytes bytes(c.words, 'f');
    // All words are equal, so the limit on the count is the one thing that can start a new run.
    const std::vector<std::uint32_t> words(c.words, 0xCAFE0001u);
    ASSERT_TRUE(holder->bytes->Insert(0, bytes.size(), bytes.data()));
    ASSERT_TRUE(holder->decorations->Insert(0, words.size(), words.data()));
    // The holder's length is a field of its own and is set here to match the two blocks just
    // filled.
    holder->length = static_cast<std::int32_t>(c.words);
    const SettingsSave saved = WriteSettings(codec);
    ASSERT_EQ(saved.result, kCodecOk);
    // A footnote text brings the footnote links' head along, even without links.
    ASSERT_EQ(IdsOf(saved.records), (std::vector<std::uint16_t>{0x4021, 0x4022, 0x4023}));
    EXPECT_EQ(saved.records[1].payload, bytes);
    Bytes expected;
    for (const std::uint16_t run : c.runs) {
      Put32(expected, 0xCAFE0001u);
      Put16(expected, run);
    }
    EXPECT_EQ(saved.records[2].payload, expected) << c.words;

    // A fresh codec has to expand the runs back into one word per byte, across the split at 32767
    // too.
    CRecordCodec back(nullptr);
    ASSERT_EQ(ReadSettings(back, StreamBytes(*saved.storage, kSettingsStream)), kCodecOk);
    const OldBodyHolder& read = back.BodyHolder(CRecordCodec::kFootnoteBody);
    ASSERT_EQ(read.length, static_cast<std::int32_t>(c.words));
    std::vector<std::uint32_t> again(c.words);
    ASSERT_EQ(back.ReadHolderDecorations(CRecordCodec::kFootnoteBody, 0, again.size(), again.data()), again.size());
    EXPECT_EQ(again, words);
  }
}

TEST(OldSettingsStream, NothingToWriteLeavesNoStream) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  EXPECT_EQ(WriteSettings(codec).result, kCodecNothingToWrite);

  // A save over a file that had one removes it.
  auto storage = NewStorage();
  // Seeds a stream, so that its absence after the save shows a removal and not merely that nothing
  // was written.
  PutStream(*storage, kSettingsStream, RecordStreamBytes({{0x4022, {1}}}));
  HoldAll(codec, false);
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kSave);
  ASSERT_EQ(codec.WriteStreams(), kCodecOk);
  storage = Reopen(*storage);
  EXPECT_FALSE(HasStream(*storage, kSettingsStream));
  EXPECT_TRUE(HasStream(*storage, kDocumentRecordStream));
}

// The presence mark is byte 0 and the name starts at byte 6. The zero fill ends the name, which
// must therefore stay under 122 characters.
Bytes StyleSlot(std::uint8_t present, const char* name) {
  Bytes slot(128, 0);
  slot[0] = present;
  for (std::size_t i = 0; name[i]; ++i) slot[6 + i] = static_cast<std::uint8_t>(name[i]);
  return slot;
}

TEST(OldSettingsStream, OnlyPresentSlotsLoadNumberedByTheirSlot) {
  Bytes slots;
  Put16(slots, 2);  // present
  Put16(slots, 3);  // stored
  Put16(slots, 0);
  // The position list says 2 and 1 while the presence bytes mark the first and third slots. The
  // ids below come out as 1 and 3, so loading goes by the presence bytes.
  Put16(slots, 2);
  Put16(slots, 1);
  for (const Bytes& s : {StyleSlot(1, "first"), StyleSlot(0, "gone"), StyleSlot(1, "third")}) {
    slots.insert(slots.end(), s.begin(), s.end());
  }
  Bytes head;
  for (const std::uint16_t v : {1, 0, 1}) Put16(head, v);
  const Bytes table = Image({head, slots});
  // Box pictures and the field chain are never read; box records are.
  const Bytes boxes = Image({Bytes(1052, 0x11)});
  CRecordCodec codec(nullptr);
  // The two skipped records come first and hold filler, so the reader must step over them by their
  // length to reach the tables.
  ASSERT_EQ(ReadSettings(codec, RecordStreamBytes({{0x4103, Bytes(9, 0xFF)},
                                                   {0x40B1, Bytes(3, 0xFF)},
                                                   {0x4011, table},
                                                   {0x4101, boxes}})),
            kCodecOk);
  const auto& formats = codec.StyleFormats();
  ASSERT_EQ(formats.records.size(), 2u);
  EXPECT_EQ(formats.ids[0], 0xFFFF0001u);
  EXPECT_EQ(formats.ids[1], 0xFFFF0003u) << "the old number is the slot, not the count";
  EXPECT_EQ(formats.records[1].Raw(6)[0], 't');
  // Nothing has been registered into a document here, and the lookup answers 0xFFFF.
  EXPECT_EQ(codec.GetStyleFormatNumber(3), 0xFFFF);
  EXPECT_EQ(codec.BoxRecordCount(), 1);
  EXPECT_TRUE(codec.BoxExists(0));
  EXPECT_FALSE(codec.BoxExists(1));

  // Damaged tables end the read.
  Bytes noSlots = Image({head});
  CRecordCodec other(nullptr);
  EXPECT_EQ(ReadSettings(other, RecordStreamBytes({{0x4011, noSlots}})), kCodecCannotRead);
  Bytes shortLength = RecordStreamBytes({{0x4011, table}});
  // Bytes 6 to 9 hold the record's length, low byte first.
  shortLength[6] = 3;
  shortLength[7] = shortLength[8] = shortLength[9] = 0;
  EXPECT_EQ(ReadSettings(other, shortLength), kCodecCannotRead) << "a length below the head";
  Bytes longLength = RecordStreamBytes({{0x4011, table}});
  // Makes the length at least 0x7F00 = 32512, where the stream has only some hundred bytes.
  longLength[7] = 0x7F;
  EXPECT_EQ(ReadSettings(other, longLength), kCodecCannotRead) << "a length past the stream";
}

// Page styles and style formats fill separate tables of 16 entries, each with its own error code.
TEST(OldSettingsStream, TablesRefuseASeventeenthEntry) {
  CRecordCodec codec(nullptr);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  for (int i = 0; i < 16; ++i) {
    ASSERT_EQ(codec.AppendStyleRecord(true, FixedRecord(FixedLayoutId::kPageStyleSlotV4), static_cast<std::uint16_t>(i)), 1);
    ASSERT_EQ(codec.AppendStyleRecord(false, FixedRecord(FixedLayoutId::kStyleSlot), static_cast<std::uint16_t>(i)), 1);
  }
  EXPECT_EQ(codec.AppendStyleRecord(true, FixedRecord(FixedLayoutId::kPageStyleSlotV4), 99), kCodecTooManyPageStyles);
  EXPECT_EQ(codec.AppendStyleRecord(false, FixedRecord(FixedLayoutId::kStyleSlot), 99), kCodecTooManyStyleFormats);
  // The page style table is already full, yet the answer is 0 and not the table-full code: the
  // slot's layout is checked before the room.
  EXPECT_EQ(codec.AppendStyleRecord(true, FixedRecord(FixedLayoutId::kPageStyleSlotV3), 1), 0)
      << "a version-3 slot in a version-4 save";
}

TEST(OldSettingsStream, RankFormatsAreWrittenUnderTheirNamesOnlyWhenUsed) {
  CRecordCodec codec(nullptr);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  FixedRecord named(FixedLayoutId::kStyleSlot);
  // Marks the slot as present; without it a used format could not be told from an absent one in
  // the image.
  static_cast<void>(named.SetValue(0, 1, 0));
  ASSERT_EQ(codec.AppendStyleRecord(false, named, 0x0010), 1);
  ASSERT_EQ(codec.AppendStyleRecord(false, named, 0xFFFD), 1);  // rank 1
  ASSERT_EQ(codec.AppendStyleRecord(false, named, 0xFFFC), 1);  // rank 2, never used
  // The index counts down from 0xFFFE: 0xFFFE - 0xFFDF = 31.
  EXPECT_EQ(CRecordCodec::MarkRankStyleIndex(0xFFFD), 1);
  EXPECT_EQ(CRecordCodec::MarkRankStyleIndex(0xFFDF), 31);
  EXPECT_EQ(CRecordCodec::MarkRankStyleIndex(0xFFFE), 0);
  EXPECT_EQ(codec.MarkRankStyle(0xFFFD), 1);
  // This sets the operation a second time; the records appended and the rank marked before it are
  // kept.
  const SettingsSave saved = WriteSettings(codec);
  ASSERT_EQ(saved.result, kCodecOk);
  const Record* table = Find(saved.records, 0x4011);
  ASSERT_NE(table, nullptr);
  // The image: two arrays; array 1 holds 2 written, 3 entries, 0, positions
  // 2 and 1 (last first), then three slots.
  const Bytes& image = table->payload;
  ASSERT_EQ(Get16(image, 0), 2);
  // Start of the data, after the count and two descriptors: 22.
  const std::uint32_t data = 2 + 2 * 10;
  // Array 1's offset is at byte 14: the count, one descriptor and the element size come before it.
  const std::uint32_t slots = data + Get32(image, 2 + 10 + 2);
  EXPECT_EQ(Get16(image, slots), 2);
  EXPECT_EQ(Get16(image, slots + 2), 3);
  EXPECT_EQ(Get16(image, slots + 4), 0);
  EXPECT_EQ(Get16(image, slots + 6), 2);
  EXPECT_EQ(Get16(image, slots + 8), 1);
  // Three head values and two positions, 2 bytes each, stand before the slots.
  const std::uint32_t first = slots + 10;
  EXPECT_EQ(image[first], 1);
  EXPECT_EQ(image[first + 128], 1);
  const std::string rankName = platform::UnicodeToAnsi(u"ランク１");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[first + 128 + 6]), rankName.size()), rankName);
  EXPECT_EQ(image[first + 256], 0) << "an unused rank is an absent slot";
}

// Two counted fields give three entries, one more than the count. Each is an array of 16 bytes
// that links to its neighbours by index, with 0xFFFF at both ends of the chain.
TEST(OldSettingsStream, VersionThreeSavesNumberTheirFieldsInAChain) {
  CRecordCodec codec(nullptr);
  codec.CountField();
  codec.CountField();
  const SettingsSave saved = WriteSettings(codec, 3);
  ASSERT_EQ(saved.result, kCodecOk);
  const Record* chain = Find(saved.records, 0x40B1);
  ASSERT_NE(chain, nullptr);
  Bytes entries;
  for (const auto& [next, previous, number] : std::vector<std::array<std::uint16_t, 3>>{
           {1, 0xFFFF, 0}, {2, 0, 1}, {0xFFFF, 1, 2}}) {
    Put16(entries, next);
    Put16(entries, previous);
    Put16(entries, 0x10);
    Put16(entries, number);
    entries.insert(entries.end(), 8, 0);
  }
  EXPECT_EQ(chain->payload, Image({Bytes(entries.begin(), entries.begin() + 16), Bytes(entries.begin() + 16, entries.begin() + 32),
                                   Bytes(entries.begin() + 32, entries.end())}));
  EXPECT_EQ(WriteSettings(codec, 3).result, kCodecNothingToWrite) << "the count goes with the save";
  // A field is counted again so that the version, not a count of zero, is what leaves the stream
  // empty.
  codec.CountField();
  EXPECT_EQ(WriteSettings(codec, 4).result, kCodecNothingToWrite) << "version 4 keeps no chain";
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
