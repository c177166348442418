/*
 * Checks how page layouts pass between the old fixed records and the page style records of the
 * document model, in both directions. Slot builds a valid stored page; a test changes one value in
 * it and reads it into a style that starts as a copy of the document's. Writing goes into a new
 * record, whose words are then compared. Readers and writers return 1 on success and a negative
 * code otherwise. Lengths are stored at 2/5 of the model's value, and the paper's orientation
 * decides which stored size and margin is which.
 */
#include "editor-control/docfile/oldformat/page_style_records.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Slot offsets: the paper block at 40, the character layout at 56.
constexpr std::size_t kPaper = 40;
// Inside this block, three pairs of character count and pitch lie at 0, 4 and 8, the line count
// and pitch at 12 and 14, the size kind at 16 and the size at 18. The first font's old number is
// at 28 and the four font kinds start at 36.
constexpr std::size_t kChars = 56;

DocumentPageStyleRecord Document() {
  DocumentPageStyleRecord d{};
  InitPageStyleRecord(d, true, true, true);
  return d;
}

// Gives a style that starts with the document's own values, so a test has to set only what it is
// about.
PageStyleRecord StyleOf(const DocumentPageStyleRecord& d) {
  PageStyleRecord s{};
  CopyDocumentFormToListForm(d, s, false);
  return s;
}

// A slot with a plain A4-like page: sizes, margins, a 40-character grid.
FixedRecord Slot(int kind, bool landscape, std::int32_t first, std::int32_t second) {
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  EXPECT_TRUE(slot.SetValue(0, 1, 0));
  // The third argument picks a part of the word: the paper kind and the orientation share the word
  // at kPaper, at 0 and 4.
  EXPECT_TRUE(slot.SetValue(kPaper, kind, 0));
  EXPECT_TRUE(slot.SetValue(kPaper, landscape ? 1 : 0, 4));
  EXPECT_TRUE(slot.SetValue(kPaper + 2, first));
  EXPECT_TRUE(slot.SetValue(kPaper + 4, second));
  const std::int32_t margins[] = {1000, 1100, 1200, 1300};  // at block offsets 8, 10, 12, 14
  // Four different values, so that margins put on the wrong side are noticed.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(slot.SetValue(kPaper + 6 + 2 * i, margins[i]));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(slot.SetValue(kChars + 4 * i, 40));
    EXPECT_TRUE(slot.SetValue(kChars + 4 * i + 2, 150));
  }
  EXPECT_TRUE(slot.SetValue(kChars + 12, 40));
  EXPECT_TRUE(slot.SetValue(kChars + 14, 250));
  EXPECT_TRUE(slot.SetValue(kChars + 16, 3, 1));  // size kind 3: its own size
  EXPECT_TRUE(slot.SetValue(kChars + 18, 141));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(slot.SetValue(kChars + 36 + 2 * i, 2));  // no fonts
  return slot;
}

TEST(OldPageLayout, LengthsAndCharacterSizes) {
  // The size read is 5/2 of the stored one. 141 gives 352.5 and 101 gives 252.5, and in both the
  // half becomes one more; 140 and 100 come out even.
  EXPECT_EQ(ReadRecordCharSize(141), 353);  // 352 and one more: 141 * 720 mod 1016 = 936
  EXPECT_EQ(ReadRecordCharSize(140), 350);
  EXPECT_EQ(ReadRecordCharSize(101), 253);  // 101 * 720 mod 1016 = 584
  EXPECT_EQ(ReadRecordCharSize(100), 250);
  std::int32_t stored = 0;
  ASSERT_TRUE(WriteRecordCharSize(353, stored));
  EXPECT_EQ(stored, 141);
  // The accepted sizes run from 176 to 1765 with both ends included, and the limits apply to the
  // model's size, not to the stored one.
  EXPECT_TRUE(WriteRecordCharSize(176, stored));
  EXPECT_TRUE(WriteRecordCharSize(1765, stored));
  EXPECT_FALSE(WriteRecordCharSize(175, stored));
  EXPECT_FALSE(WriteRecordCharSize(1766, stored));
  EXPECT_EQ(ReadRecordLength(3000), 7500);
  // 7501 * 2 / 5 is 3000.4 and the fraction is dropped, so this length would come back as 7500.
  EXPECT_EQ(WriteRecordLength(7501), 3000);
  const SizeKindDefaults defaults;
  // Only kind 3 uses the size passed in; the other kinds ignore the 120 and take their default.
  EXPECT_EQ(SizeOfKind(3, 120, defaults), 120);
  EXPECT_EQ(SizeOfKind(1, 120, defaults), 101);
  EXPECT_EQ(SizeOfKind(2, 120, defaults), 169);
  EXPECT_EQ(SizeOfKind(0, 120, defaults), 135);
}

TEST(OldPageLayout, PaperKindsTellThePrintManagerTheirCodes) {
  // For kind 1 the landscape code is the upright one plus 128: 37 and 165. Kinds 4 and 5 give
  // codes without that addition even in landscape, so the orientation cannot be told from them.
  // Kind 9 has no code and gives 0.
  const struct {
    int kind;
    bool landscape;
    std::uint16_t code;
    int model;
  } cases[] = {{0, false, 20, 0},     {1, true, 165, 1},    {1, false, 37, 1}, {2, true, 164, 2},
               {3, false, 19, 3},     {4, true, 2571, 7},   {4, false, 2571, 7}, {5, true, 3851, 8},
               {6, true, 177, 6},     {9, false, 0, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(PaperCodeOfKind(c.kind, c.landscape), c.code) << c.kind;
    EXPECT_EQ(ModelPaperKind(c.kind), c.model) << c.kind;
  }
  int kind = -1;
  bool landscape = false;
  ASSERT_TRUE(KindOfPaperCode(165, kind, landscape));
  EXPECT_EQ(kind, 1);
  EXPECT_TRUE(landscape);
  // Kind 4's code has no landscape form, so adding 128 to it makes a code that is not recognised.
  EXPECT_FALSE(KindOfPaperCode(2571 + 128, kind, landscape));
  // The two kind mappings are not inverses here: record kind 9 becomes model kind 10, but 10 goes
  // back as 7.
  EXPECT_EQ(RecordPaperKind(10), 7);
}

TEST(OldPageLayout, APageStyleReadsItsPaperAndOrientation) {
  const DocumentPageStyleRecord doc = Document();
  const OldLayoutContext context;
  // The slot's margins 1000, 1100, 1200 and 1300 read as 2500, 2750, 3000 and 3250. Upright they
  // are top, bottom, right and left; in landscape they are left, right, top and bottom. In the
  // last case 3000 is raised to 4000 and 20000 lowered to 16800, which read as 10000 and 42000.
  const struct {
    int kind;
    bool landscape;
    std::int32_t first, second;
    std::int32_t width, height;
    std::int32_t top, bottom, left, right;  // stored margins' values, read × 5/2
    std::uint16_t code;
  } cases[] = {
      // Portrait: margins at 8, 10, 14, 12.
      {0, false, 8400, 11880, 21000, 29700, 2500, 2750, 3250, 3000, 20},
      // Landscape swaps the sizes; margins at 12, 14, 8, 10.
      {1, true, 8400, 11880, 29700, 21000, 3000, 3250, 2500, 2750, 165},
      {4, true, 8400, 11880, 29700, 21000, 3000, 3250, 2500, 2750, 2571},
      // Sizes are clamped to 4000-16800 first.
      {0, false, 3000, 20000, 10000, 42000, 2500, 2750, 3250, 3000, 20},
  };
  for (const auto& c : cases) {
    PageStyleRecord out = StyleOf(doc);
    ASSERT_EQ(ReadOldPageStyle(Slot(c.kind, c.landscape, c.first, c.second), doc, context, out), 1);
    EXPECT_EQ(out.PageWidth, c.width) << c.kind;
    EXPECT_EQ(out.PageHeight, c.height) << c.kind;
    EXPECT_EQ(out.PageMargins[0], c.top) << c.kind;
    EXPECT_EQ(out.PageMargins[1], c.bottom) << c.kind;
    EXPECT_EQ(out.PageMargins[2], c.left) << c.kind;
    EXPECT_EQ(out.PageMargins[3], c.right) << c.kind;
    platform::PaperInfo info;
    // The paper code is kept in the style's printer block as well, so it is read back from there
    // and must agree with PageCode, which is 10 higher.
    ASSERT_TRUE(platform::GetPaperInfo(std::span<const std::uint8_t, platform::kPaperBlockSize>(out.PrinterBlock), info));
    EXPECT_EQ(info.paperNumber, c.code);
    EXPECT_EQ(out.PageCode, c.code + 10);
    EXPECT_EQ(out.Attrs.CharSize, 353);
    EXPECT_EQ(out.Attrs.LineLength, 40);
  }
  // A page style written across turns the paper's orientation.
  FixedRecord across = Slot(1, false, 8400, 11880);
  // This is the other part of the word that holds the size kind. Although the paper is stored
  // upright, the width becomes 11880 * 5 / 2 = 29700.
  ASSERT_TRUE(across.SetValue(kChars + 16, 1, 0));
  PageStyleRecord out = StyleOf(doc);
  ASSERT_EQ(ReadOldPageStyle(across, doc, context, out), 1);
  EXPECT_EQ(out.PageWidth, 29700);
  EXPECT_EQ(out.PageByte6, 1);
}

TEST(OldPageLayout, APageStyleWritesBackItsPaperKindAndOrientation) {
  const DocumentPageStyleRecord doc = Document();
  const OldLayoutContext context;
  const struct {
    int kind;
    bool landscape;
    bool storedLandscape;
    std::int32_t first;
  } cases[] = {
      {1, true, true, 8400},
      {3, false, false, 8400},
      // Kind 4's code keeps no orientation: the same page comes back upright,
      // its width (the stored second size) first.
      {4, true, false, 11880},
  };
  for (const auto& c : cases) {
    PageStyleRecord style = StyleOf(doc);
    ASSERT_EQ(ReadOldPageStyle(Slot(c.kind, c.landscape, 8400, 11880), doc, context, style), 1);
    // A new slot, so the values found in it are the writer's and not left from the page that was
    // read.
    FixedRecord back(FixedLayoutId::kPageStyleSlotV4);
    ASSERT_EQ(WriteOldPageStyle(style, doc, context, back), 1);
    EXPECT_EQ(back.Value(kPaper, 0), c.kind);
    EXPECT_EQ(back.Value(kPaper, 4), c.storedLandscape ? 1 : 0) << c.kind;
    EXPECT_EQ(back.Value(kPaper + 2), c.first) << c.kind;
    // The margins are compared only where the orientation survived, because a page turned upright
    // stores its margins at other offsets.
    if (c.storedLandscape == c.landscape) {
      for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(back.Value(kPaper + 6 + 2 * i), 1000 + 100 * static_cast<int>(i));
    }
  }
}

TEST(OldPageLayout, PaperSizesOutsideTheRangeAreRefused) {
  // 1000 and 42000 are the ends of the accepted range and still pass. The document writer and the
  // style writer report the same fault with different codes.
  const struct {
    std::int32_t width;
    int documentResult, styleResult;
  } cases[] = {{42001, -211, -212}, {42000, 1, 1}, {1000, 1, 1}, {999, -211, -212}};
  for (const auto& c : cases) {
    DocumentPageStyleRecord doc = Document();
    doc.PageWidth = c.width;
    // Without side margins even a page 1000 wide has room for its line, so the width alone decides
    // the result.
    doc.PageMargins[2] = doc.PageMargins[3] = 0;
    doc.LineLength = 6;  // a grid that fits the narrowest page
    const OldLayoutContext context;
    FixedRecord paper(FixedLayoutId::kPaper3061);
    FixedRecord format(FixedLayoutId::kPageFormat3062);
    EXPECT_EQ(WriteOldDocumentLayout(doc, context, paper, format), c.documentResult) << c.width;
    if (c.documentResult == 1) {
      // The widest page is stored as 42000 * 2 / 5 = 16800, which is also the upper limit the page
      // style reader clamps to.
      EXPECT_EQ(paper.Value(2), c.width * 2 / 5);
    }
    FixedRecord slot(FixedLayoutId::kPageStyleSlotV3);
    EXPECT_EQ(WriteOldPageStyle(StyleOf(doc), Document(), context, slot), c.styleResult) << c.width;
  }
}

TEST(OldPageLayout, CharacterSizesRatiosAndCountsAreChecked) {
  // A line of 5 characters is refused, though 6 pass in the paper size test, and 256 is too many.
  // Different ratios, 100 and 120, have a code of their own. The last size is within the limits by
  // itself, but at 200 percent it becomes 2000, above 1765, and so fails as a size.
  const struct {
    std::int32_t size;
    std::uint16_t hRatio, vRatio;
    std::uint16_t count;
    int documentResult, styleResult;
  } cases[] = {
      {353, 100, 100, 40, 1, 1},        {175, 100, 100, 40, -184, -188}, {1766, 100, 100, 40, -184, -188},
      {353, 100, 120, 40, -185, -189},  {353, 100, 100, 5, -186, -190},  {353, 100, 100, 256, -186, -190},
      {1000, 200, 200, 40, -184, -188},  // the size as the ratio scales it
  };
  for (const auto& c : cases) {
    DocumentPageStyleRecord doc = Document();
    doc.CharSize = c.size;
    doc.CharHRatio = c.hRatio;
    doc.CharVRatio = c.vRatio;
    doc.LineLengthKind = 0;
    doc.LineLength = c.count;
    const OldLayoutContext context;
    FixedRecord paper(FixedLayoutId::kPaper3061);
    FixedRecord format(FixedLayoutId::kPageFormat3062);
    EXPECT_EQ(WriteOldDocumentLayout(doc, context, paper, format), c.documentResult) << c.size << " " << c.count;
    FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
    // Starts from an untouched document, so the style writer meets the bad values only in the
    // style itself.
    PageStyleRecord style = StyleOf(Document());
    style.Attrs.CharSize = c.size;
    style.Attrs.CharHRatio = c.hRatio;
    style.Attrs.CharVRatio = c.vRatio;
    style.Attrs.LineLengthKind = 0;
    style.Attrs.LineLength = c.count;
    EXPECT_EQ(WriteOldPageStyle(style, Document(), context, slot), c.styleResult) << c.size << " " << c.count;
  }
}

TEST(OldPageLayout, FontKindsReadAndWrite) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  OldLayoutContext context;
  context.fonts = &codec.Fonts();
  FixedRecord slot = Slot(0, false, 8400, 11880);
  // Kind -1 names a font by its old number, 3 and 4 stand for the second and third default fonts,
  // and 7 ends up as no font.
  const std::int32_t kinds[] = {-1, 3, 4, 7};
  ASSERT_TRUE(slot.SetValue(kChars + 28, 2));  // the old number the first font names
  for (std::size_t i = 0; i < 4; ++i) ASSERT_TRUE(slot.SetValue(kChars + 36 + 2 * i, kinds[i]));
  const DocumentPageStyleRecord doc = Document();
  PageStyleRecord out = StyleOf(doc);
  ASSERT_EQ(ReadOldPageStyle(slot, doc, context, out), 1);
  std::u16string face;
  ASSERT_TRUE(owner.model.GetFontTable()->GetFaceName(static_cast<std::int16_t>(out.Attrs.JapaneseFont), face));
  EXPECT_EQ(face, u"ＭＳ ゴシック");
  EXPECT_EQ(out.Attrs.KanaFont, kSecondDefaultFontId);
  EXPECT_EQ(out.Attrs.RomanFont, kThirdDefaultFontId);
  EXPECT_EQ(out.Attrs.NumericFont, kNoFontId);

  // Written back: the listed font as its old number with kind -1, the
  // others as kinds 3, 4 and 2.
  FixedRecord written(FixedLayoutId::kPageStyleSlotV4);
  ASSERT_EQ(WriteOldPageStyle(out, doc, context, written), 1);
  EXPECT_EQ(written.Value(kChars + 28), 2);
  // The last kind was read as 7 and is written as 2, the one Slot uses for no font, so the meaning
  // comes back but not the number.
  const std::int32_t back[] = {-1, 3, 4, 2};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(written.Value(kChars + 36 + 2 * i), back[i]) << i;

  // A font the document's table does not hold cannot be written.
  out.Attrs.NumericFont = 0x1234;
  EXPECT_EQ(WriteOldPageStyle(out, doc, context, written), -32);
}

TEST(OldPageLayout, ARecordThatWouldDivideByZeroIsDamaged) {
  const DocumentPageStyleRecord doc = Document();
  const OldLayoutContext context;
  {
    FixedRecord slot = Slot(0, false, 8400, 11880);
    ASSERT_TRUE(slot.SetValue(kChars + 18, 0));  // size 0: no half size to measure by
    PageStyleRecord out = StyleOf(doc);
    EXPECT_EQ(ReadOldPageStyle(slot, doc, context, out), -2);
  }
  {
    // Two pages side by side: the line count comes from the line pitch... of 0.
    DocumentPageStyleRecord divided = doc;
    // The division into pages is a property of the document, so the style is both built from this
    // copy and read against it.
    divided.PageByte3 = 2;
    FixedRecord slot = Slot(0, false, 8400, 11880);
    ASSERT_TRUE(slot.SetValue(kChars + 14, 0));
    PageStyleRecord out = StyleOf(divided);
    EXPECT_EQ(ReadOldPageStyle(slot, divided, context, out), -2);
    // The character pitch of a page divided across likewise.
    divided.PageByte3 = 1;
    // Built anew, since the slot above already has a line pitch of 0 and would fail for that
    // reason.
    FixedRecord pitchless = Slot(0, false, 8400, 11880);
    ASSERT_TRUE(pitchless.SetValue(kChars + 2, 0));
    PageStyleRecord other = StyleOf(divided);
    EXPECT_EQ(ReadOldPageStyle(pitchless, divided, context, other), -2);
  }
  {
    // The document's lines per page of 0.
    FixedRecord paper(FixedLayoutId::kPaper3061);
    FixedRecord format(FixedLayoutId::kPageFormat3062);
    ASSERT_TRUE(paper.SetValue(2, 8400));
    ASSERT_TRUE(paper.SetValue(4, 11880));
    // A valid size, character count and pitch are filled in so that the line count at 12 is the
    // only zero left to fail on. The offsets are those of the slot's character block.
    ASSERT_TRUE(format.SetValue(16, 3, 1));
    ASSERT_TRUE(format.SetValue(18, 141));
    ASSERT_TRUE(format.SetValue(0, 40));
    ASSERT_TRUE(format.SetValue(2, 150));
    DocumentPageStyleRecord read = doc;
    EXPECT_EQ(ReadOldDocumentLayout(paper, format, context, read), -2);
    // With this one word set, the same two records are read without error.
    ASSERT_TRUE(format.SetValue(12, 40));
    EXPECT_EQ(ReadOldDocumentLayout(paper, format, context, read), 1);
    EXPECT_EQ(read.PageValue11, 40);
    EXPECT_EQ(read.CharSize, 353);
    EXPECT_EQ(read.PageWidth, 21000);
  }
}

TEST(OldPageLayout, TheColumnSearchEndsAtOneCharacter) {
  std::int32_t ratio = 0;
  // However narrow the column, one character is left to measure by.
  ASSERT_TRUE(ColumnRatio(10, 40, 500, 350, ratio));
  // The ratio is measured against half the size, 350 / 2 = 175. The column gives its one character
  // a pitch of 10, less than that half, so the ratio is negative.
  EXPECT_EQ(ratio, (10 - 175) * 1024 / 175);
  ASSERT_TRUE(ColumnRatio(0, 0, 500, 350, ratio));
  // A column that holds the stored count keeps it.
  ASSERT_TRUE(ColumnRatio(7000, 20, 350, 350, ratio));
  // 7000 / 20 gives a pitch of 350, twice the half size, so the ratio is exactly 1024.
  EXPECT_EQ(ratio, (350 - 175) * 1024 / 175);
  // 30 characters of 350 do not fit 7000: 20 do.
  ASSERT_TRUE(ColumnRatio(7000, 30, 350, 350, ratio));
  EXPECT_EQ(ratio, (350 - 175) * 1024 / 175);
  // Half of size 1 is 0 in whole numbers and cannot be divided by, so both functions return false.
  EXPECT_FALSE(ColumnRatio(7000, 20, 350, 1, ratio));
  EXPECT_FALSE(PitchRatio(350, 1, ratio));
}

// Takes a style through the whole path: written to a slot, encoded to bytes, decoded into a second
// slot and read into a new style.
TEST(OldPageLayout, APageStyleComesBackThroughItsSlotBytes) {
  ::mavo::ovmavo::testing::ModelOwner owner;
  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  OldLayoutContext context;
  context.fonts = &codec.Fonts();
  std::int16_t times = -1;
  // The font has to be in the model's table before the style is written, or the writer would
  // return -32.
  ASSERT_TRUE(owner.model.GetFontTable()->FindOrRegisterBySpec(times, u"Times New Roman,標準"));
  const DocumentPageStyleRecord doc = Document();
  PageStyleRecord style = StyleOf(doc);
  // The sizes and margins are multiples of 5 within the limits, so 2/5 of them is a whole number
  // and they must come back exactly.
  style.PageWidth = 25700;
  style.PageHeight = 36400;
  style.PageMargins[0] = 2000;
  style.PageMargins[1] = 2500;
  style.PageMargins[2] = 3000;
  style.PageMargins[3] = 3500;
  style.Attrs.LineLengthKind = 0;
  style.Attrs.LineLength = 50;
  style.Attrs.CharSize = 353;
  style.Attrs.RomanFont = static_cast<std::uint16_t>(times);
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  ASSERT_TRUE(slot.SetValue(0, 1, 0));
  ASSERT_EQ(WriteOldPageStyle(style, doc, context, slot), 1);

  std::vector<std::uint8_t> bytes(GetFixedLayout(FixedLayoutId::kPageStyleSlotV4).size);
  ByteCursor out(bytes.data());
  ASSERT_EQ(EncodeSlot(out, slot), bytes.size());
  // By hand: the first size (the width, portrait) at 42, the second at 44,
  // the size block's size at 74.
  EXPECT_EQ(bytes[42] | (bytes[43] << 8), 25700 * 2 / 5);
  EXPECT_EQ(bytes[44] | (bytes[45] << 8), 36400 * 2 / 5);
  EXPECT_EQ(bytes[74] | (bytes[75] << 8), 141);

  FixedRecord back(FixedLayoutId::kPageStyleSlotV4);
  ByteCursor in(static_cast<const std::uint8_t*>(bytes.data()));
  ASSERT_EQ(DecodeSlot(in, back), bytes.size());
  // The codec was set to save for writing and is switched to load before the style is read through
  // the same font object.
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  PageStyleRecord read = StyleOf(doc);
  ASSERT_EQ(ReadOldPageStyle(back, doc, context, read), 1);
  EXPECT_EQ(read.PageWidth, 25700);
  EXPECT_EQ(read.PageHeight, 36400);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(read.PageMargins[i], style.PageMargins[i]) << i;
  EXPECT_EQ(read.Attrs.CharSize, 353);
  EXPECT_EQ(read.Attrs.LineLength, 50);
  EXPECT_EQ(read.Attrs.RomanFont, static_cast<std::uint16_t>(times));
}

TEST(OldPageLayout, TabStopsAndIndentSteps) {
  std::uint8_t stops[32] = {};
  TabStopsOfPitch(4, stops);
  // Stop i is 4 * (i + 1) - 1, counting columns from 0, so the last of the 32 is 127.
  EXPECT_EQ(stops[0], 3);
  EXPECT_EQ(stops[1], 7);
  EXPECT_EQ(stops[31], 127);
  const std::uint8_t stored[] = {1, 4, 9, 9, 20};
  std::int32_t steps[12] = {};
  // A step is the stored value plus 1, giving 2, 5 and 10. The second 9 does not rise and ends the
  // list, so the 20 after it is not taken.
  ASSERT_EQ(IndentStepsOf(stored, 5, steps), 3u);  // 10 is not above 10
  EXPECT_EQ(steps[0], 2);
  EXPECT_EQ(steps[2], 10);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
