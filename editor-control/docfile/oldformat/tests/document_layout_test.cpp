/*
 * Checks how the page style of a document model turns into fixed-size layout records and back.
 * CollectDocumentLayout reads the model's style table, and the document side if one is set, and
 * leaves the records in the codec's Held() set. ApplyDocumentLayout goes the other way, from the
 * held records into the model. No storage is involved: SetOperation gets a null one, and the tests
 * carry records from one codec to another by id. Units, the page division and the outline level
 * are stored in a different form than the model uses, so the cases pin those conversions with
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/tests/model_owner.h"

namespace mavo::ovmavo::oldformat {
namespace {

using ::mavo::ovmavo::testing::ModelOwner;

// The records a collection must fill; the round trip copies exactly these, so a layout value kept
// in another record would not reach the second model.
constexpr std::uint16_t kLayoutRecords[] = {0x3061, 0x3062, 0x306B, 0x306C, 0x3081, 0x30B9, 0x30C1, 0x30C2, 0x3141};

// Gives a record in its stored form. The buffer takes its size from the layout before Encode
// writes into it, and the returned count must match that size.
std::vector<std::uint8_t> Bytes(const FixedRecord& record) {
  std::vector<std::uint8_t> out(GetFixedLayout(record.Id()).size);
  EXPECT_EQ(record.Encode(out.data()), out.size());
  return out;
}

TEST(OldDocumentLayout, TheLayoutRecordsAreBuiltFromTheDocument) {
  ModelOwner owner;
  // No document side is set here, and the collection still has to succeed.
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  ASSERT_EQ(codec.CollectDocumentLayout(), 1);
  for (const std::uint16_t id : kLayoutRecords) EXPECT_NE(codec.Held().Get(id), nullptr) << std::hex << id;

  // The tab stops at every 8th column (the default pitch), then 32 and 8.
  const std::vector<std::uint8_t> tabs = Bytes(*codec.Held().Get(0x30C1));
  ASSERT_EQ(tabs.size(), 34u);
  // Stop i is stored as 8 * (i + 1) - 1, a column counted from zero: 7, 15 and so on. The last of
  // the 32 is 8 * 32 - 1 = 255, the largest value a byte can hold.
  EXPECT_EQ(tabs[0], 7);
  EXPECT_EQ(tabs[1], 15);
  EXPECT_EQ(tabs[31], 255);
  EXPECT_EQ(tabs[32], 32);
  EXPECT_EQ(tabs[33], 8);
  // The default sizes of the size kinds.
  const std::vector<std::uint8_t> sizes = Bytes(*codec.Held().Get(0x30B9));
  // Sizes are 16-bit values with the low byte first, so 135 is stored as 87 00 in hex.
  EXPECT_EQ(sizes[0] | (sizes[1] << 8), 135);
  EXPECT_EQ(sizes[2] | (sizes[3] << 8), 102);
  EXPECT_EQ(sizes[4] | (sizes[5] << 8), 169);
  // The A4 paper of a new document, 1/40 mm.
  const std::vector<std::uint8_t> paper = Bytes(*codec.Held().Get(0x3061));
  // The model counts in 1/100 mm, so the factor is 40/100 = 2/5: 21000 becomes 8400, and 29700
  // becomes 11880.
  EXPECT_EQ(paper[2] | (paper[3] << 8), 21000 * 2 / 5);
  EXPECT_EQ(paper[4] | (paper[5] << 8), 29700 * 2 / 5);
}

TEST(OldDocumentLayout, ALayoutComesBackThroughTheHeldRecords) {
  ModelOwner from;
  DocumentPageStyleRecord doc = from.model.GetStyleTable()->DocumentPageStyle();
  // Both sizes divide evenly by 5, so the scaling loses nothing: 25700 becomes 10280, which is
  // 25700 again on the way back.
  doc.PageWidth = 25700;
  doc.PageHeight = 36400;
  doc.PageMargins[4] = 500;  // the gutter
  doc.PageByte3 = 2;         // two pages one above the other
  doc.LineLength = 45;
  const std::u16string starts = u"、。）";
  std::copy(starts.begin(), starts.end(), doc.LineStartForbidden);
  // The copy above brings no terminator, and the field is read back as a zero-terminated string,
  // so without this line older characters could follow the three new ones.
  doc.LineStartForbidden[starts.size()] = u'\0';
  doc.HeadForbidCharCount = 2;
  doc.TabPairValue = 4;
  // doc is only a copy; the codec reads the style table, so the changes count only once they are
  // set there.
  ASSERT_EQ(from.model.GetStyleTable()->SetDocumentPageStyle(doc, true), 1);
  CRecordCodec save(&from.model);
  save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  ASSERT_EQ(save.CollectDocumentLayout(), 1);
  // Horizontal writing: division 2 is stored as 1.
  EXPECT_EQ(save.Held().Get(0x306B)->Value(8, 0), 1);

  ModelOwner into;
  CRecordCodec load(&into.model);
  load.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  // Takes the place of writing and reading a file: the second codec knows nothing of the first
  // model except these records.
  for (const std::uint16_t id : kLayoutRecords) ASSERT_TRUE(load.Held().Set(id, *save.Held().Get(id)));
  ASSERT_EQ(load.ApplyDocumentLayout(false), 1);
  const DocumentPageStyleRecord& got = into.model.GetStyleTable()->DocumentPageStyle();
  EXPECT_EQ(got.PageWidth, 25700);
  EXPECT_EQ(got.PageHeight, 36400);
  EXPECT_EQ(got.PageMargins[4], 500);
  EXPECT_EQ(got.PageByte3, 2);
  EXPECT_EQ(got.LineLength, 45);
  EXPECT_EQ(std::u16string(got.LineStartForbidden), starts);
  EXPECT_EQ(got.HeadForbidCharCount, 2);
  EXPECT_EQ(got.TabPairValue, 4);
  EXPECT_EQ(got.TabPositions[0], 0x7FFFFFFF);

  // An insert takes the page, not the line-break sets.
  ModelOwner inserted;
  CRecordCodec insert(&inserted.model);
  insert.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  for (const std::uint16_t id : kLayoutRecords) ASSERT_TRUE(insert.Held().Set(id, *save.Held().Get(id)));
  // Copied into a string of its own before the apply, since a view of the table's field would
  // change along with it and the comparison would prove nothing.
  const std::u16string before(inserted.model.GetStyleTable()->DocumentPageStyle().LineStartForbidden);
  ASSERT_EQ(insert.ApplyDocumentLayout(true), 1);
  EXPECT_EQ(inserted.model.GetStyleTable()->DocumentPageStyle().PageWidth, 25700);
  EXPECT_EQ(std::u16string(inserted.model.GetStyleTable()->DocumentPageStyle().LineStartForbidden), before);
}

// The stored number runs against the view's: level 3 is stored as 8 - 3 = 5 and level 7 as 1.
// Showing all ranks is -1 in the view and has its own code, 0, as the subtraction would give 9.
TEST(OldDocumentLayout, TheOutlineLevelIsTheRanksTheViewShows) {
  ModelOwner owner;
  testing::TestSide side;
  side.rankDisplayLevel = 3;
  CRecordCodec save(&owner.model);
  save.SetDocumentSide(&side);
  save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  ASSERT_EQ(save.CollectDocumentLayout(), 1);
  EXPECT_EQ(save.Held().Get(0x3141)->Value(24), 5);
  // All ranks shown: no level.
  side.rankDisplayLevel = -1;
  // The same codec collects twice, so the second run has to replace the 5 it already holds.
  ASSERT_EQ(save.CollectDocumentLayout(), 1);
  EXPECT_EQ(save.Held().Get(0x3141)->Value(24), 0);

  const struct {
    std::int32_t stored, level;
  } cases[] = {{5, 3}, {1, 7}, {0, -1}};
  for (const auto& c : cases) {
    ModelOwner into;
    testing::TestSide view;
    CRecordCodec load(&into.model);
    load.SetDocumentSide(&view);
    load.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    FixedRecord outline(FixedLayoutId::kSettings3141);
    ASSERT_TRUE(outline.SetValue(24, c.stored));
    // The only record held, so this also shows that an apply accepts a set in which the other
    // layout records are missing.
    ASSERT_TRUE(load.Held().Set(0x3141, outline));
    ASSERT_EQ(load.ApplyDocumentLayout(false), 1);
    EXPECT_EQ(view.rankDisplayLevel, c.level) << c.stored;
  }
}

// The flow byte swaps the meaning of codes 0 and 1: division 2 is stored as 1 with flow 0, but as
// 0 with flow 1. Division 0 is 2 either way. A reader therefore needs the flow before it can turn
// the code back into a division.
TEST(OldDocumentLayout, DivisionBytesFollowTheWritingDirection) {
  const struct {
    std::uint8_t division;
    std::uint8_t flow;
    std::int32_t stored;
  } cases[] = {{1, 0, 0}, {1, 1, 1}, {2, 0, 1}, {2, 1, 0}, {0, 0, 2}, {0, 1, 2}};
  for (const auto& c : cases) {
    ModelOwner owner;
    DocumentPageStyleRecord doc = owner.model.GetStyleTable()->DocumentPageStyle();
    doc.PageByte3 = c.division;
    doc.PageByte6 = c.flow;
    ASSERT_EQ(owner.model.GetStyleTable()->SetDocumentPageStyle(doc, true), 1);
    CRecordCodec codec(&owner.model);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    // The bytes are widened to int because a stream would print a std::uint8_t as a character.
    ASSERT_EQ(codec.CollectDocumentLayout(), 1) << int{c.division} << " " << int{c.flow};
    EXPECT_EQ(codec.Held().Get(0x306B)->Value(8, 0), c.stored) << int{c.division} << " " << int{c.flow};
  }
}

TEST(OldDocumentLayout, APaperTheFormatCannotHoldStopsTheCollection) {
  ModelOwner owner;
  DocumentPageStyleRecord doc = owner.model.GetStyleTable()->DocumentPageStyle();
  // This is 420.01 mm. Scaled, 42001 * 2 / 5 is cut to 16800, the same as for 42000, so the stored
  // value could not tell the two apart.
  doc.PageHeight = 42001;
  ASSERT_EQ(owner.model.GetStyleTable()->SetDocumentPageStyle(doc, true), 1);
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  EXPECT_EQ(codec.CollectDocumentLayout(), -211);
  // The refused record must not stay behind half made, where a later step would find it held.
  EXPECT_EQ(codec.Held().Get(0x3061), nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
