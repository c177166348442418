/*
 * Tests the map between the font numbers of older files and the ids of the document's font table,
 * in both directions. ReadFonts loads a font record through a reopened storage, and WrittenNumbers
 * saves with the same codec and returns the numbers found in the resulting stream. Both call
 * SetOperation before touching records, and the map keeps its entries from one operation to the
 * next, which is what lets a test load first and then save. Other cases start with an empty map
 * and have entries made on demand.
 */
#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// Builds one 64-byte font: height at 0, number at 2, weight at 6, face name in ANSI from 32,
// integers low byte first. A weight of 700 is stored as BC 02. The zero fill ends the name, which
// must fit the 32 bytes left, as std::copy does not check.
Bytes FontRecord(std::uint16_t number, std::u16string_view face, std::int16_t weight = 400) {
  Bytes record(64, 0);
  record[0] = 0x72;  // height 370
  record[1] = 0x01;
  record[2] = static_cast<std::uint8_t>(number);
  record[3] = static_cast<std::uint8_t>(number >> 8);
  record[4] = 128;
  record[6] = static_cast<std::uint8_t>(weight);
  record[7] = static_cast<std::uint8_t>(weight >> 8);
  const std::string name = platform::UnicodeToAnsi(face);
  std::copy(name.begin(), name.end(), record.begin() + 32);
  return record;
}

int ReadFonts(CRecordCodec& codec, const Bytes& payload) {
  auto storage = NewStorage();
  PutStream(*storage, kDocumentRecordStream, RecordStreamBytes({{0x30A1, payload}}));
  storage = Reopen(*storage);
  // The codec gets a raw pointer to a storage that ends with this function, so another
  // SetOperation must come before the codec works with storage again.
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kLoad);
  return codec.ReadDocumentRecords();
}

std::vector<std::uint16_t> WrittenNumbers(CRecordCodec& codec, Bytes* payload = nullptr) {
  TestSide side;
  codec.SetDocumentSide(&side);
  HoldAll(codec, false);
  auto storage = NewStorage();
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kSave);
  {
    // The inner scope destroys the stream before the storage is saved and reopened below.
    auto stream = codec.CreateStream(*storage, kDocumentRecordStream);
    EXPECT_EQ(codec.WriteDocumentRecords(*stream), kCodecOk);
  }
  // The reopened storage is a temporary that lasts to the end of this statement; StreamBytes
  // returns its bytes by value, so the records do not depend on it.
  const auto records = SplitRecords(StreamBytes(*Reopen(*storage), kDocumentRecordStream));
  const Record* fonts = Find(records, 0x30A1);
  std::vector<std::uint16_t> numbers;
  // An empty result means that the save wrote no font record.
  if (!fonts) return numbers;
  EXPECT_EQ(fonts->payload.size() % 64, 0u);
  for (std::size_t at = 0; at + 64 <= fonts->payload.size(); at += 64) numbers.push_back(Get16(fonts->payload, at + 2));
  if (payload) *payload = fonts->payload;
  return numbers;
}

TEST(OldFontMap, TheFontRecordHoldsWholeFontsAndWritesThemSortedOnce) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CRecordCodec codec(&owner.model);
  Bytes payload = FontRecord(7, u"Arial");
  const Bytes second = FontRecord(3, u"IPA明朝", 700);
  payload.insert(payload.end(), second.begin(), second.end());
  payload.insert(payload.end(), {0xAA, 0xBB});  // 130 bytes: two fonts, the rest ignored
  ASSERT_EQ(ReadFonts(codec, payload), kCodecOk);
  ASSERT_EQ(codec.Fonts().Size(), 2u);
  platform::TexFontBlock block;
  ASSERT_EQ(codec.Fonts().GetOldFontBlock(3, block), 1);
  EXPECT_EQ(std::u16string(block.faceName), u"IPA明朝");
  EXPECT_EQ(block.weight, 700);
  EXPECT_EQ(codec.Fonts().GetOldFontBlock(4, block), 0);

  // Numbers met in any order, one twice: ascending, the first of a number.
  Bytes repeated = FontRecord(9, u"Arial");
  // The file order becomes 9, 2, 9. Number 9 must keep Arial from its first record, and writing
  // puts 2 ahead of it.
  for (const Bytes& more : {FontRecord(2, u"Times New Roman"), FontRecord(9, u"IPAゴシック")}) {
    repeated.insert(repeated.end(), more.begin(), more.end());
  }
  CRecordCodec other(&owner.model);
  ASSERT_EQ(ReadFonts(other, repeated), kCodecOk);
  Bytes written;
  EXPECT_EQ(WrittenNumbers(other, &written), (std::vector<std::uint16_t>{2, 9}));
  const std::string arial = "Arial";
  // The second record starts at 64 and its name 32 bytes further on, so this looks at offset 96.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[64 + 32]), arial.size()), arial);
  EXPECT_EQ(written, (Bytes{[&] {
              Bytes b = FontRecord(2, u"Times New Roman");
              b.insert(b.end(), repeated.begin(), repeated.begin() + 64);
              return b;
            }()}))
      << "a font read is written back byte for byte";

  // Without the document's font table the record cannot be taken.
  CRecordCodec orphan(nullptr);
  EXPECT_EQ(ReadFonts(orphan, payload), kCodecCannotRead);
}

TEST(OldFontMap, ANumberTheFileNeverListedTakesTheLibrarysDescription) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CRecordCodec codec(&owner.model);
  // A null storage is enough, because this case only looks up fonts and reads no stream.
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  const std::uint16_t id = codec.Fonts().ResolveOldFont(2);
  ASSERT_NE(id, OldFontMap::kNoFont);
  std::u16string face;
  ASSERT_TRUE(owner.model.GetFontTable()->GetFaceName(static_cast<std::int16_t>(id), face));
  EXPECT_EQ(face, u"ＭＳ ゴシック");
  EXPECT_EQ(codec.Fonts().ResolveOldFont(2), id) << "the entry made stays";
  EXPECT_EQ(codec.Fonts().Size(), 1u);
  // Listed by no record and not described by the library either, so no entry can be made for it.
  EXPECT_EQ(codec.Fonts().ResolveOldFont(0x4321), OldFontMap::kNoFont);
}

TEST(OldFontMap, ASavedFontTakesAnOldNumberWithItsStyle) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CFontTable& fonts = *owner.model.GetFontTable();
  std::int16_t id = -1;
  ASSERT_TRUE(fonts.FindOrRegisterBySpec(id, u"Times New Roman,標準"));
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  std::uint16_t number = 0;
  // Start at -1, a value not expected back, so the checks prove that the call wrote both.
  int bold = -1, italic = -1;
  // The 1 and 0 passed in are the bold and italic wanted; they come back in the last two arguments
  // beside the old number.
  ASSERT_EQ(codec.Fonts().FindOldFontNumber(static_cast<std::uint16_t>(id), 1, 0, number, bold, italic), 1);
  EXPECT_EQ(number, 5) << "the fifth face the library offers";
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(italic, 0);
  std::uint16_t again = 0;
  ASSERT_EQ(codec.Fonts().FindOldFontNumber(static_cast<std::uint16_t>(id), 1, 0, again, bold, italic), 1);
  EXPECT_EQ(codec.Fonts().Size(), 1u) << "found the second time, not made again";
  // The entry made during the lookups is still there after WrittenNumbers sets a new operation,
  // and it is written once.
  EXPECT_EQ(WrittenNumbers(codec), (std::vector<std::uint16_t>{5}));
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
