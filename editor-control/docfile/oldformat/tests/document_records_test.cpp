/*
 * Tests the document record stream, which is a 32-bit total followed by records of a 16-bit id, a
 * 32-bit length and a payload. A save puts the records in one fixed order from three sources: the
 * codec's held settings, the document side and the model's state flags. A read goes by id instead,
 * so it takes records in another order and passes over unknown ones, but refuses lengths that do
 * not fit. The kind given to SetOperation matters throughout: a box-chain text shares the format
 * but neither saves nor takes over what belongs to the main document. SaveRecords and ReadRecords
 * wrap the storage handling for most cases.
 */
#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// A main-document save of the document records into a fresh storage.
struct Saved {
  // Kept together with the result because a reader is later pointed at this storage by raw pointer
  // and needs it alive.
  std::shared_ptr<platform::Storage> storage = NewStorage();
  int result = 0;
  Bytes stream;
};

// Sets the operation itself, so a caller only has to fill the codec beforehand; held records, body
// length and document word given earlier survive that call.
Saved SaveRecords(CRecordCodec& codec, int formatCode) {
  Saved saved;
  codec.SetOperation(CRecordCodec::kMainDocument, saved.storage.get(), formatCode, 0, CRecordCodec::kSave);
  {
    // The inner block lets go of the stream before the storage is reopened below.
    auto stream = codec.CreateStream(*saved.storage, kDocumentRecordStream);
    EXPECT_NE(stream, nullptr);
    // An early return leaves the result at 0 and the bytes empty; the EXPECT above has already
    // marked the test as failed.
    if (!stream) return saved;
    saved.result = codec.WriteDocumentRecords(*stream);
  }
  saved.storage = Reopen(*saved.storage);
  saved.stream = StreamBytes(*saved.storage, kDocumentRecordStream);
  return saved;
}

TEST(OldDocumentRecords, SaveWritesEveryRecordInTheFormatsOrderWithTheTotalFirst) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  // Makes 0xABCD0707. Only the four bits of 0x0303 are switches that get saved; the others are set
  // to show that they do not leak into the record.
  owner.stateFlags = 0xABCD0000u | 0x0303u | 0x0404u;
  TestSide side;
  side.caretColumn = 40000;
  side.caretLine = 7;
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  // False leaves out the two string records, 0x3072 and 0x3074, which a save may go without.
  HoldAll(codec, false);
  codec.SetMainBodyLength(10);
  codec.SetDocumentWord(0x1234);
  const Saved saved = SaveRecords(codec, 4);
  ASSERT_EQ(saved.result, kCodecOk);

  ASSERT_GE(saved.stream.size(), 4u);
  EXPECT_EQ(Get32(saved.stream, 0), saved.stream.size()) << "the total counts the whole stream";
  // The first record as bytes: id 0x3001 as 01 30, the length 10 as 0A 00 00 00.
  const Bytes first = {0x01, 0x30, 0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), saved.stream.begin() + 4));

  const std::vector<Record> records = SplitRecords(saved.stream);
  // The whole sequence is compared, so a record that moves fails the test just like one that is
  // missing.
  const std::vector<std::uint16_t> expected = {0x3001, 0x3002, 0x3011, 0x3021, 0x3031, 0x3041, 0x3051, 0x3056,
                                               0x305D, 0x3061, 0x3062, 0x3069, 0x306A, 0x306B, 0x306C, 0x3071,
                                               0x3073, 0x3079, 0x3081, 0x3091, 0x30A1, 0x30B2, 0x30B9, 0x30C1,
                                               0x30C2, 0x30D1, 0x3141};
  EXPECT_EQ(IdsOf(records), expected) << "no strings held: neither 0x3072 nor 0x3074; no blocks, names or source";
  // Words are stored low byte first, so 0x1234 becomes 34 12.
  EXPECT_EQ(Find(records, 0x3002)->payload, (Bytes{0x34, 0x12}));
  EXPECT_EQ(Find(records, 0x3011)->payload, (Bytes{0x02, 0x00, 0x00, 0x00, 0x2F, 0x00}));
  EXPECT_EQ(Find(records, 0x3021)->payload, (Bytes{0x04, 0x00, 0x0F, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Find(records, 0x3091)->payload, Bytes(68, 0));
  EXPECT_EQ(Find(records, 0x30B2)->payload, Bytes(16, 0));
  // The column comes first and the line second, 16 bits each. 40000 would not fit a signed 16-bit
  // value, and the cap of 32000 is 0x7D00, stored as 00 7D.
  EXPECT_EQ(Find(records, 0x3031)->payload, (Bytes{0x00, 0x7D, 0x07, 0x00})) << "column 40000 written as 32000";
  // The state bits 0x303 are packed into one byte, two bits in each half. 0x404 and the upper half
  // of the flags add nothing to it.
  EXPECT_EQ(Find(records, 0x3041)->payload, (Bytes{0x33, 0x00})) << "flags 0x1, 0x2, 0x100, 0x200";
  EXPECT_EQ(Find(records, 0x3056)->payload, Bytes(26, 0x56));
  // The table keeps its full size even when empty: 684 bytes are nine entries of 76.
  EXPECT_EQ(Find(records, 0x30D1)->payload, Bytes(684, 0)) << "no mark tags: nine empty entries";
  const std::size_t sizes[][2] = {{0x3061, 16}, {0x3062, 64}, {0x3069, 16}, {0x306A, 16}, {0x306B, 16},
                                  {0x306C, 16}, {0x3071, 10}, {0x3079, 240}, {0x3081, 124}, {0x30B9, 16},
                                  {0x30C1, 34}, {0x30C2, 13}, {0x3141, 26}};
  for (const auto& [id, size] : sizes) EXPECT_EQ(Find(records, static_cast<std::uint16_t>(id))->payload.size(), size) << id;

  // Read back into another document: the held copies and the applied records.
  ::mavo::ovmavo::testing::ModelOwner other;
  // None of the four switches is set beforehand, so the bits found after the read can only come
  // from the record.
  other.stateFlags = 0x56780000u | 0x0C0Cu;
  TestSide otherSide;
  CRecordCodec reader(&other.model);
  reader.SetDocumentSide(&otherSide);
  reader.SetOperation(CRecordCodec::kMainDocument, saved.storage.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(reader.ReadDocumentRecords(), kCodecOk);
  // Bits 7 and 9 belong to the two string records, which this file does not have, so the mask is
  // 0xFD7F.
  EXPECT_EQ(reader.Held().Mask(), 0xFFFFu & ~((1u << 7) | (1u << 9)));
  for (int bit = 0; bit < HeldSettings::kCount; ++bit) {
    const std::uint16_t id = HeldSettings::IdOfBit(bit);
    if (id == 0x3072 || id == 0x3074) continue;
    ASSERT_NE(reader.Held().Get(id), nullptr) << id;
    EXPECT_EQ(reader.Held().Get(id)->Values(), codec.Held().Get(id)->Values()) << id;
  }
  const FixedRecord* head = nullptr;
  const FixedRecord* strings = nullptr;
  // The call succeeds although there is no string block, so a caller has to check the second
  // pointer for null before using it.
  ASSERT_TRUE(reader.Held().GetCharSetGroup(false, head, strings));
  EXPECT_NE(head, nullptr);
  EXPECT_EQ(strings, nullptr) << "no 0x3072 in the file: a null string block";
  EXPECT_EQ(reader.BodyHolder(0).length, 10);
  EXPECT_EQ(reader.DocumentWord(), 0x1234);
  EXPECT_EQ(otherSide.pendingColumn, 32000);
  EXPECT_EQ(otherSide.pendingLine, 7);
  // The byte 0x33 unpacks to 0x303 and is merged into the flags: 0x56780C0C becomes 0x56780F0F.
  // Overwriting the whole value would lose this document's own bits.
  EXPECT_EQ(other.stateFlags, 0x56780000u | 0x0C0Cu | 0x0303u) << "the four switches set, every other bit kept";
  EXPECT_EQ(otherSide.taken.size(), 3u);
  EXPECT_EQ(otherSide.taken[0x305D], Bytes(16, 0x5D));

  // The same held copies saved again write the heads without the strings.
  reader.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  const Saved again = SaveRecords(reader, 4);
  ASSERT_EQ(again.result, kCodecOk);
  const auto againIds = IdsOf(SplitRecords(again.stream));
  EXPECT_EQ(std::count(againIds.begin(), againIds.end(), 0x3072), 0);
  EXPECT_EQ(std::count(againIds.begin(), againIds.end(), 0x3071), 1);
}

// Whether a record is written depends on the format code as well as on what is held. With codes 3
// and 8 a held 0x3079 and the views 0x3056 and 0x305D are left out, while code 4 writes all three.
TEST(OldDocumentRecords, VersionThreeLayoutsWriteOnlyTheCommonViewAndNeverSettingsBlock3079) {
  for (const int code : {3, 8}) {
    ::mavo::ovmavo::testing::ModelOwner owner;
    TestSide side;
    CRecordCodec codec(&owner.model);
    codec.SetDocumentSide(&side);
    HoldAll(codec, true);
    ASSERT_NE(codec.Held().Get(0x3079), nullptr) << "held, yet not to be written";
    const Saved saved = SaveRecords(codec, code);
    ASSERT_EQ(saved.result, kCodecOk);
    const auto ids = IdsOf(SplitRecords(saved.stream));
    for (const std::uint16_t absent : {0x3079, 0x3056, 0x305D}) {
      EXPECT_EQ(std::count(ids.begin(), ids.end(), absent), 0) << code << " " << absent;
    }
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x3072), 1) << "held strings are written";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x3074), 1);
  }
}

// These fourteen are the sixteen held records without the string records 0x3072 and 0x3074. Each
// round leaves out just one, so the failure can only come from that record. 0x3079 counts as
// required here because the format code is 4.
TEST(OldDocumentRecords, ASaveMissingARequiredRecordFails) {
  const std::uint16_t required[] = {0x3061, 0x3062, 0x3069, 0x306A, 0x306B, 0x306C, 0x3071,
                                    0x3073, 0x3079, 0x3081, 0x30B9, 0x30C1, 0x30C2, 0x3141};
  for (const std::uint16_t missing : required) {
    ::mavo::ovmavo::testing::ModelOwner owner;
    TestSide side;
    CRecordCodec codec(&owner.model);
    codec.SetDocumentSide(&side);
    for (int bit = 0; bit < HeldSettings::kCount; ++bit) {
      const std::uint16_t id = HeldSettings::IdOfBit(bit);
      if (id != missing) {
        ASSERT_TRUE(codec.Held().Set(id, FixedRecord(HeldSettings::LayoutOf(id))));
      }
    }
    EXPECT_EQ(SaveRecords(codec, 4).result, kCodecCannotWrite) << missing;
  }
  // Without the panes' view settings the common view record cannot be made.
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  // All held records but the strings are present this time, so the failure comes from the side and
  // not from the held set.
  side.views.erase(0x3051);
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  HoldAll(codec, false);
  EXPECT_EQ(SaveRecords(codec, 4).result, kCodecCannotWrite);
}

// Reads a hand-made stream 0 as the main document (or a box-chain text).
int ReadRecords(CRecordCodec& codec, const Bytes& stream, int kind = CRecordCodec::kMainDocument) {
  auto storage = NewStorage();
  PutStream(*storage, kDocumentRecordStream, stream);
  storage = Reopen(*storage);
  codec.SetOperation(kind, storage.get(), 4, 0, CRecordCodec::kLoad);
  return codec.ReadDocumentRecords();
}

TEST(OldDocumentRecords, ReadingSkipsUnknownIdsAndRefusesDamagedLengths) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  Bytes word;
  Put16(word, 0xBEEF);
  Bytes length;
  Put32(length, 77);
  // An unknown record, then a known one behind it: both are reached.
  EXPECT_EQ(ReadRecords(codec, RecordStreamBytes({{0x7777, Bytes(33, 0xEE)}, {0x3002, word}, {0x3001, length}})),
            kCodecOk);
  EXPECT_EQ(codec.DocumentWord(), 0xBEEF);
  EXPECT_EQ(codec.BodyHolder(0).length, 77);

  // A fixed-size record longer than its size: the rest is skipped.
  Bytes longer = word;
  // The payload is now five bytes, EF BE 01 02 03, of which the record uses two. The reader has to
  // step on by the stored length; going by the known size, it would take 01 02 for the next id.
  longer.insert(longer.end(), {0x01, 0x02, 0x03});
  Put16(word, 0);
  EXPECT_EQ(ReadRecords(codec, RecordStreamBytes({{0x3002, longer}, {0x3001, length}})), kCodecOk);
  EXPECT_EQ(codec.BodyHolder(0).length, 77) << "the record after the longer one is read from its own head";

  const struct {
    const char* what;
    Bytes stream;
  } damaged[] = {
      {"a length below the head's size", [] {
         Bytes b = RecordStreamBytes({{0x3002, {1, 2}}});
         // Offsets 0 to 3 hold the total, 4 and 5 the id, and 6 to 9 the length. The length
         // includes the six bytes of the head, so 5 would leave a payload of minus one byte.
         b[6] = 5;
         return b;
       }()},
      {"a font table longer than the stream", [] {
         Bytes b = RecordStreamBytes({{0x30A1, Bytes(64, 0)}});
         // The record is 6 + 64 = 70 bytes long, so the length becomes 0x7F000046. It is still
         // positive as a signed number, so only a comparison with the bytes left in the stream can
         // catch it.
         b[9] = 0x7F;  // the length's high byte: far past the stream's end
         return b;
       }()},
      {"a fixed record shorter than its size", RecordStreamBytes({{0x3061, Bytes(15, 0)}})},
      {"a caret record of one value", RecordStreamBytes({{0x3031, Bytes(2, 0)}})},
      {"a record cut short", [] {
         Bytes b = RecordStreamBytes({{0x3062, Bytes(64, 0)}});
         // The head promises 64 bytes of payload and 54 are there.
         b.erase(b.end() - 10, b.end());
         return b;
       }()},
      {"an id cut in half", [] {
         Bytes b = RecordStreamBytes({});
         // One byte after the total is half an id. It has to count as damage, not as the normal
         // end of the records.
         b.push_back(0x01);
         return b;
       }()},
      {"no total", Bytes{0x01, 0x00}},
  };
  for (const auto& d : damaged) {
    // A new codec for each case, so nothing read from one damaged stream can affect the next.
    CRecordCodec fresh(&owner.model);
    fresh.SetDocumentSide(&side);
    EXPECT_EQ(ReadRecords(fresh, d.stream), kCodecCannotRead) << d.what;
  }

  CRecordCodec none(&owner.model);
  auto empty = NewStorage();
  none.SetOperation(CRecordCodec::kMainDocument, empty.get(), 4, 0, CRecordCodec::kLoad);
  // A missing stream has its own result, so a caller can tell it from a damaged one.
  EXPECT_EQ(none.ReadDocumentRecords(), kCodecNoDocumentRecords);
}

// Records that belong to the main document have to be skipped without any effect on the side, the
// model or the mark tags. The 0x3002 record at the end shows that each was passed over by its full
// length, since it is found only if the reader lands exactly on its head.
TEST(OldDocumentRecords, ABoxChainTextSkipsTheMainDocumentsRecords) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  owner.stateFlags = 0x10;
  TestSide side;
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  Bytes caret;
  Put16(caret, 3);
  Put16(caret, 4);
  Bytes markTags(684, 0);
  markTags[10] = 1;  // slot 0 in use
  Bytes block(10, 0xAB);
  const Bytes stream = RecordStreamBytes({{0x3031, caret},
                                         {0x3041, {0x33, 0x00}},
                                         {0x30D1, markTags},
                                         {0x3121, block},
                                         {0x3131, block},
                                         {0x3161, Bytes(257, 0x41)},
                                         {0x3162, {1, 0}},
                                         {0x3002, {9, 0}}});
  ASSERT_EQ(ReadRecords(codec, stream, CRecordCodec::kBoxChainText), kCodecOk);
  EXPECT_EQ(side.pendingLine, -1);
  // Had the switches been taken, 0x33 would have turned this into 0x313.
  EXPECT_EQ(owner.stateFlags, 0x10u);
  EXPECT_EQ(codec.MarkTagCount(), 0u);
  EXPECT_TRUE(side.blocks.empty());
  EXPECT_EQ(owner.model.GetMergeData(0), nullptr);
  EXPECT_EQ(codec.DocumentWord(), 9) << "what follows is still read";

  // The same stream as the main document takes them all.
  CRecordCodec main(&owner.model);
  main.SetDocumentSide(&side);
  // Here the caret, the switches and the mark tags are read with the main document's kind, which
  // shows that the earlier skipping came from the kind and not from the records themselves.
  Bytes good = RecordStreamBytes({{0x3031, caret}, {0x3041, {0x33, 0x00}}, {0x30D1, markTags}});
  ASSERT_EQ(ReadRecords(main, good), kCodecOk);
  EXPECT_EQ(side.pendingLine, 4);
  EXPECT_EQ(side.pendingColumn, 3);
  EXPECT_EQ(owner.stateFlags, 0x10u | 0x303u);
  EXPECT_EQ(main.MarkTagCount(), 1u);
}

// Two different rules apply: the caret and switch records are still written, but as zeros, while
// mark tags, blocks and merge records are left out altogether. The flags, the caret column and the
// sidenote block are set beforehand so that zeros and gaps cannot come from an empty document.
TEST(OldDocumentRecords, ABoxChainSaveWritesZerosForCaretAndSwitchesAndNoMainRecords) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  owner.stateFlags = 0x303;
  TestSide side;
  side.caretColumn = 5;
  side.blocks[OldDocumentSide::kSidenoteBlock] = Bytes(4, 1);
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  HoldAll(codec, false);
  auto storage = NewStorage();
  codec.SetOperation(CRecordCodec::kBoxChainText, storage.get(), 4, 0, CRecordCodec::kSave);
  {
    auto stream = codec.CreateStream(*storage, kDocumentRecordStream);
    ASSERT_EQ(codec.WriteDocumentRecords(*stream), kCodecOk);
  }
  const auto records = SplitRecords(StreamBytes(*storage, kDocumentRecordStream));
  EXPECT_EQ(Find(records, 0x3031)->payload, Bytes(4, 0));
  EXPECT_EQ(Find(records, 0x3041)->payload, Bytes(2, 0));
  for (const std::uint16_t absent : {0x30D1, 0x3121, 0x3131, 0x3161, 0x3162}) EXPECT_EQ(Find(records, absent), nullptr);
}

// When no 0x3001 record gives the length of the main document's body, the number of bytes read
// from the body stream is used. That works only if ReadMainBody runs before ReadDocumentRecords.
TEST(OldDocumentRecords, AStreamOfOnlyTheTotalTakesTheBodySizeRead) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  auto storage = NewStorage();
  Bytes body;
  // The total counts its own four bytes, so five characters of text make 9.
  Put32(body, 4 + 5);
  body.insert(body.end(), {'a', 'b', 'c', 'd', 'e'});
  PutStream(*storage, 2, body);
  Bytes words;
  // The decorations are stored as runs: one word here, with the value 0, and one count of 5 in
  // stream 15, which together cover the five bytes of text.
  Put32(words, 8);
  Put32(words, 0);
  PutStream(*storage, 3, words);
  Bytes runs;
  Put32(runs, 8);
  Put32(runs, 5);
  PutStream(*storage, 15, runs);
  PutStream(*storage, kDocumentRecordStream, RecordStreamBytes({}));
  storage = Reopen(*storage);
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(codec.ReadMainBody(*storage), kCodecOk);
  ASSERT_EQ(codec.ReadDocumentRecords(), kCodecOk);
  EXPECT_EQ(codec.BodyHolder(0).length, 5);

  CRecordCodec chain(&owner.model);
  chain.SetOperation(CRecordCodec::kBoxChainText, storage.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(chain.ReadMainBody(*storage), kCodecOk);
  ASSERT_EQ(chain.ReadDocumentRecords(), kCodecOk);
  // The same five bytes were read for this codec too, so the 0 comes from the kind and not from a
  // missing body.
  EXPECT_EQ(chain.BodyHolder(0).length, 0) << "a box-chain text takes only what 0x3001 says";
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
