/*
 * Saves a document through CRecordCodec into a storage, reopens the storage and reads it into a
 * second codec, checking which numbered streams exist and what they hold. The codec is bound to a
 * model, given a document side, pointed at a storage by SetOperation, and then run by WriteStreams
 * or ReadStreams. Text bodies and held records live in the codec between those steps, while fonts
 * and figures go through the side. The other cases cover the result code of a read that fails part
 * way, the user font names, and the removal of a stream an earlier save left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/memory/movable_block.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// Fills three things that have to agree: the bytes, one decoration word for each byte, and the
// length field, which is set by hand because the inserts go to the separate byte and decoration
// stores. For "note" and 0x22 that gives four bytes, four words of 0x22 and length 4. ASSERT
// leaves only this helper, so the calling test goes on after a failure here.
void FillBody(CRecordCodec& codec, int which, const std::string& text, std::uint32_t word) {
  OldBodyHolder* holder = codec.ResetBodyHolder(which);
  ASSERT_NE(holder, nullptr);
  const std::vector<std::uint32_t> words(text.size(), word);
  ASSERT_TRUE(holder->bytes->Insert(0, text.size(), text.data()));
  ASSERT_TRUE(holder->decorations->Insert(0, words.size(), words.data()));
  holder->length = static_cast<std::int32_t>(text.size());
}

// The holder's length field decides how much is read, so a wrong length shows up as a wrong text.
// EXPECT is used because ASSERT cannot return from a function that has a value to return.
std::string HolderText(const CRecordCodec& codec, int which) {
  std::string text(static_cast<std::size_t>(codec.BodyHolder(which).length), '\0');
  EXPECT_EQ(codec.ReadHolderBytes(which, 0, text.size(), reinterpret_cast<std::uint8_t*>(text.data())), text.size());
  return text;
}

TEST(OldCodecStreams, ADocumentWrittenIsReadBackStreamByStream) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  CGroupingFileNameTable& names = *owner.model.GetGroupingFileNames(1);
  std::uint16_t entry = 0;
  ASSERT_TRUE(names.AddName(u"/home/user/docs/part.omd", CGroupingFileNameTable::kRootId, entry));
  auto storage = NewStorage();
  // What an earlier save left and this one has nothing for.
  PutStream(*storage, kFootnotePieceStream, Bytes(22, 1));
  PutStream(*storage, kPlacementStream, Bytes(20, 1));
  {
    CRecordCodec codec(&owner.model);
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kSave);
    HoldAll(codec, true);
    // The two bodies get different words, 0x11 and 0x22, so that a decoration read from the wrong
    // body is noticed.
    FillBody(codec, 0, "main text", 0x11);
    FillBody(codec, CRecordCodec::kFootnoteBody, "note", 0x22);
    FixedRecord link(FixedLayoutId::kSideRecord21);
    static_cast<void>(link.SetValue(0, 9));
    ASSERT_EQ(codec.AddLinkRecord(link), 0);
    ASSERT_EQ(codec.AddRuledLinePiece(0, FixedRecord(FixedLayoutId::kSideRecord23)), 0);
    std::uint16_t id = 0;
    ASSERT_EQ(codec.CollectGroupingFileName(entry, id), 1);
    ASSERT_EQ(codec.WriteStreams(), kCodecOk);
    // The codec cannot write the same bodies twice: after a save they have to be filled again.
    EXPECT_EQ(codec.BodyHolder(0).length, 0) << "a save ends with the buffers released";
  }
  storage = Reopen(*storage);
  for (const std::uint32_t present : {0u, 1u, 2u, 3u, 15u, 16u, 21u, 23u}) EXPECT_TRUE(HasStream(*storage, present)) << present;
  // The save has to delete such streams, not just leave them unwritten, or old data would be read
  // back as part of this document.
  for (const std::uint32_t absent : {22u, 24u}) EXPECT_FALSE(HasStream(*storage, absent)) << absent;
  EXPECT_FALSE(HasStream(*storage, kDescriptionStream, 0));
  const Bytes groupNames = StreamBytes(*storage, 1);
  ASSERT_GE(groupNames.size(), 4u);
  // The first four bytes are a little-endian total that counts itself along with the names behind
  // it.
  EXPECT_EQ(Get32(groupNames, 0), groupNames.size());

  ::mavo::ovmavo::testing::ModelOwner other;
  TestSide otherSide;
  otherSide.documentPath = u"/home/user/docs/copy.omd";
  CRecordCodec reader(&other.model);
  reader.SetDocumentSide(&otherSide);
  reader.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(reader.ReadStreams(), kCodecOk);
  EXPECT_EQ(HolderText(reader, 0), "main text");
  EXPECT_EQ(HolderText(reader, CRecordCodec::kFootnoteBody), "note");
  std::uint32_t word = 0;
  // Index 3 is the last of the four words of "note", so this also shows that the decorations reach
  // the end of the text.
  ASSERT_EQ(reader.ReadHolderDecorations(CRecordCodec::kFootnoteBody, 3, 1, &word), 1u);
  EXPECT_EQ(word, 0x22u);
  // All sixteen held records come back because HoldAll was told to include the string records;
  // without those two, bits 7 and 9 would be clear.
  EXPECT_EQ(reader.Held().Mask(), 0xFFFFu);
  EXPECT_EQ(reader.LinkRecordCount(), 1);
  EXPECT_EQ(reader.RuledLinePieceCount(0), 1);
  ASSERT_NE(reader.GroupingFileName(1), nullptr);
  EXPECT_EQ(*reader.GroupingFileName(1), u"/home/user/docs/part.omd");

  // Reading again from the start leaves nothing of the first read behind.
  CRecordCodec chain(&other.model);
  chain.SetDocumentSide(&otherSide);
  auto bare = NewStorage();
  // A stream holding only its total is enough for the read to succeed. The mask and the length
  // then have to be zero, although the model and the side were already used by the first reader.
  PutStream(*bare, kDocumentRecordStream, RecordStreamBytes({}));
  bare = Reopen(*bare);
  chain.SetOperation(CRecordCodec::kBoxChainText, bare.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(chain.ReadStreams(), kCodecOk);
  EXPECT_EQ(chain.BodyHolder(0).length, 0);
  EXPECT_EQ(chain.Held().Mask(), 0u);
}

// Apart from the first case, each one stores a valid stream 0, because without it the read would
// end with kCodecNoDocumentRecords before it came to the fault being tested.
TEST(OldCodecStreams, AReadStopsAtTheFirstStepThatFails) {
  const struct {
    const char* what;
    std::function<void(platform::Storage&, TestSide&)> set;
    int result;
  } cases[] = {
      {"no document records", [](platform::Storage& s, TestSide&) { PutStream(s, 16, RecordStreamBytes({})); },
       kCodecNoDocumentRecords},
      {"a settings stream cut short",
       [](platform::Storage& s, TestSide&) {
         PutStream(s, 0, RecordStreamBytes({}));
         Bytes settings = RecordStreamBytes({{0x4022, Bytes(10, 1)}});
         // The record's head still promises ten bytes of payload, but only seven are left after
         // the cut.
         settings.erase(settings.end() - 3, settings.end());
         PutStream(s, 16, settings);
       },
       kCodecCannotRead},
      {"a damaged side stream",
       [](platform::Storage& s, TestSide&) {
         PutStream(s, 0, RecordStreamBytes({}));
         // The first four bytes say 30, while the whole stream has five bytes.
         PutStream(s, 21, Bytes{30, 0, 0, 0, 1});
       },
       kCodecCannotRead},
      {"figures that do not load",
       [](platform::Storage& s, TestSide& side) {
         PutStream(s, 0, RecordStreamBytes({}));
         // The storage is sound here and the failure comes from the side, which is why the result
         // is kCodecLoadFailed and not kCodecCannotRead.
         side.figures = false;
       },
       kCodecLoadFailed},
      {"a font name field cut short",
       [](platform::Storage& s, TestSide&) {
         PutStream(s, 0, RecordStreamBytes({}));
         // Names sit in fields of 256 bytes, so 300 bytes make one whole field and 44 bytes of a
         // second one.
         PutStream(s, 6, Bytes(300, 'A'));
       },
       kCodecCannotRead},
  };
  for (const auto& c : cases) {
    ::mavo::ovmavo::testing::ModelOwner owner;
    TestSide side;
    auto storage = NewStorage();
    c.set(*storage, side);
    storage = Reopen(*storage);
    CRecordCodec codec(&owner.model);
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
    EXPECT_EQ(codec.ReadStreams(), c.result) << c.what;
  }
}

TEST(OldCodecStreams, TheUserFontNamesAreReadFromTheirStream) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  auto storage = NewStorage();
  PutStream(*storage, 0, RecordStreamBytes({}));
  // Two fields of 256 bytes, all zero. The copy into the second field writes no terminator, so the
  // zeros behind the name are what end it.
  Bytes fonts(512, 0);
  const std::string second = platform::UnicodeToAnsi(u"外字半角");
  std::copy(second.begin(), second.end(), fonts.begin() + 256);
  PutStream(*storage, 6, fonts);
  storage = Reopen(*storage);
  CRecordCodec codec(&owner.model);
  codec.SetDocumentSide(&side);
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(codec.ReadStreams(), kCodecOk);
  // The field's position is the font's index, so an empty first field must not shift the second
  // name down to index 0.
  EXPECT_EQ(side.userFonts.count(0), 0u) << "an empty field names nothing";
  EXPECT_EQ(side.userFonts[1], u"外字半角");
}

TEST(OldCodecStreams, ASaveWithoutGroupingNamesRemovesTheEarlierNameStream) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  TestSide side;
  auto storage = NewStorage();
  // A well-formed stream of eight bytes: the total 8 and four zero bytes. No grouping name is
  // collected below, so the save has nothing to replace it with.
  PutStream(*storage, 1, Bytes{8, 0, 0, 0, 0, 0, 0, 0});
  {
    CRecordCodec codec(&owner.model);
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kSave);
    HoldAll(codec, true);
    FillBody(codec, 0, "text", 0x11);
    ASSERT_EQ(codec.WriteStreams(), kCodecOk);
  }
  storage = Reopen(*storage);
  // Shows that the save did write, so the missing stream 1 is not just the result of an empty
  // storage.
  EXPECT_TRUE(HasStream(*storage, 0));
  EXPECT_FALSE(HasStream(*storage, 1)) << "a name stream no name fills is stale";
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
