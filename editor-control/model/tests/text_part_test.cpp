/*
 * Builds small documents out of styles, paragraph records, frames and page decorations, opens text
 * parts on them and checks what the parts answer about attributes and layout. An attribute is
 * looked up from the nearest level outwards, so the tests give each level a different number and
 * can tell from the answer which one was used. Paragraph values and layout values are worked out
 * on request and then kept. For that reason settings are changed before a part is opened, or the
 * change is followed by an invalidation, a reload or a new part; edits to the stored text itself
 * show at once.
 */
#include "editor-control/model/text_part.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/frames/tests/layout_box_values.h"

namespace mavo::ovmavo {
namespace {

// Keys under which the tests register their own styles. The paragraph and character styles are
// added by the same call, so their two keys must differ. 0x77 and 0x99 are used further down as
// page style keys nobody registered and must stay free.
constexpr std::uint16_t kPageStyleKey = 0x20;
constexpr std::uint16_t kParaStyleKey = 0x30;
constexpr std::uint16_t kCharStyleKey = 0x31;

class TextPartTest : public testing::TextPartFixture {};

// --- opening a part for every kind of text ----------------------------------------------------

TEST_F(TextPartTest, EveryKindOfTextOpensOnItsOwnStore) {
  AddPageStyle(kPageStyleKey);
  PageDecorationEntry entries[1]{};
  // The local entry serves only to obtain a fresh store from the table. Its number is then handed
  // to the frame box, which makes that store the frame's text.
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(entries, model().GetTextStoreTable(), 1));
  const std::uint16_t frameStore = entries[0].StoreNumber;
  testing::LayoutBoxValues frame;
  frame.id = 4;
  frame.textStore = frameStore;
  frame.width = 5000;
  frame.height = 2000;
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), frame) != nullptr);
  Insert(u"abc");
  SetRecord(129, {u'x', u'y'});  // the small text of record number 2

  auto main = Open<CMainTextPart>(TextId{TextId::kMain});
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetStore()->Number(), CTextStoreTable::kMainText);

  auto footnote = Open<CFootnoteTextPart>(TextId{TextId::kFootnote});
  ASSERT_NE(footnote, nullptr);
  EXPECT_EQ(footnote->GetStore()->Number(), CTextStoreTable::kFootnoteText);

  // The last number picks the decoration entry and the one before it the page style, where 0
  // stands for the document's own.
  auto docDeco = Open<CPageDecoTextPart>(TextId{TextId::kPageDecoration, 0, 0, 3});
  ASSERT_NE(docDeco, nullptr);
  EXPECT_EQ(docDeco->GetStore()->Number(), doc().Decorations[3].StoreNumber)
      << "word 2 = 0 takes the entry of the document page style";
  EXPECT_EQ(docDeco->GetEntryPlacement(), 3);

  auto frameText = Open<CFrameTextPart>(TextId{TextId::kFrame, 4});
  ASSERT_NE(frameText, nullptr);
  EXPECT_EQ(frameText->GetStore()->Number(), frameStore);

  auto sub = Open<CSubTextPart>(TextId{TextId::kSubText, 0, 2});
  ASSERT_NE(sub, nullptr);
  // A small text is a range inside the main text, so there is no store number to compare. The
  // units are read back from the main text at the reported start, and the -1 values show whether
  // the range was filled in at all.
  std::int32_t start = -1, length = -1;
  sub->GetSubTextRange(start, length);
  ASSERT_EQ(length, 2);
  EXPECT_EQ(mainText()->GetUnit(start), u'x');
  EXPECT_EQ(mainText()->GetUnit(start + 1), u'y');

  // Most of these ids are near misses of ones accepted above: frame 5 beside frame 4, record
  // number 1 where only number 2 was set, decoration 9 where the last index is 8. Opening must
  // answer null for them and not fall back to a neighbouring text.
  const struct {
    const char* what;
    TextId id;
  } refused[] = {
      {"frame id the list does not hold", {TextId::kFrame, 5}},
      {"negative frame id", {TextId::kFrame, -1}},
      {"paragraph without record 128 + (b - 1)", {TextId::kSubText, 0, 1}},
      {"record number out of 1-7", {TextId::kSubText, 0, 8}},
      {"decoration index past the nine entries", {TextId::kPageDecoration, 0, 0, 9}},
      {"footnote format of an unknown page style", {TextId::kFootnote, 0, 0x77}},
      {"unknown text kind", {6}},
  };
  for (const auto& c : refused) EXPECT_EQ(Open(c.id), nullptr) << c.what;
}

TEST_F(TextPartTest, AccessForwardsToTheStoreAndItsParagraphRecords) {
  Insert(u"abc");
  ModelObjectPtr object;
  const TextId id{};
  ASSERT_EQ(model().CreateObject(CDocumentModel::kTextAccessObject, object, &id), 1);
  auto* access = dynamic_cast<CTextStoreAccess*>(object.get());
  ASSERT_NE(access, nullptr);
  // Receives how many units the text grew. Records are stored as units in the text itself, so the
  // first record of a paragraph has to give a positive number, and positions behind it move by
  // that much.
  std::int32_t delta = 0;
  const char16_t alignment[] = {2};
  ASSERT_EQ(access->SetParagraphRecord(0, 36, 1, alignment, nullptr, delta), 1);
  EXPECT_GT(delta, 0);
  // The buffer is larger than the record on purpose, so that the count of 1 comes from the
  // record's length and not from the space offered.
  char16_t read[4] = {};
  std::int32_t count = 0;
  ASSERT_EQ(access->ReadParagraphRecord(0, 36, read, 4, count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(read[0], 2);
  EXPECT_NE(access->GetElements(), nullptr);
  EXPECT_EQ(access->GetElements(), access->GetElements()) << "made once";
  EXPECT_NE(access->GetKeisenTags(), nullptr);
}

// --- attribute resolution ------------------------------------------------------------------------

// Alignment is given at one level at a time, the ones above left unset; the
// value and the recorded source must name that level.
TEST_F(TextPartTest, ParagraphAlignmentComesFromTheFirstLevelThatGivesIt) {
  // The references stay in use during the loop below, where each case rewrites the style and page
  // fields in place.
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  doc().Alignment = 1;

  // 0xFF leaves a level unset. Each row gives a value to a nearer level while a farther one still
  // holds a different number: in the paragraph style row 2 must win over the page's 3 and the
  // document's 1. The record row has to stay last, because a record once written remains in the
  // main text and would answer for the rows after it.
  const struct {
    const char* level;
    bool footnote;
    std::uint8_t record, style, area, page;
    std::int32_t value;
    std::uint8_t source;
  } cases[] = {
      {"document page style", false, 0xFF, 0xFF, 0xFF, 0xFF, 1, para_source::kDocPageStyle},
      {"page style in force", false, 0xFF, 0xFF, 0xFF, 3, 3, para_source::kPageStyle},
      {"area record", true, 0xFF, 0xFF, 4, 3, 4, para_source::kArea},
      {"paragraph style", false, 0xFF, 2, 0xFF, 3, 2, para_source::kStyle},
      {"paragraph record", false, 5, 2, 0xFF, 3, 5, para_source::kRecord},
  };
  for (const auto& c : cases) {
    // 0xFF is not written as a record value here, it means that the paragraph gets no alignment
    // record. In the style and page fields below, the same number is stored and counts as not
    // given.
    if (c.record != 0xFF) SetRecord(36, {c.record});
    style.Alignment = c.style;
    page.Attrs.Alignment = c.page;
    doc().FormatPart.Alignment = c.area;
    auto part = c.footnote ? Open(TextId{TextId::kFootnote}) : Open(TextId{TextId::kMain});
    ASSERT_NE(part, nullptr) << c.level;
    ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
    // The footnote part loads -1, which stands for no paragraph. With neither record nor style
    // behind it, the area level is the first one that can answer.
    part->LoadParagraph(c.footnote ? -1 : 0);
    // Asking for the value is what records its source, so the source is still 0 here and must be
    // read after the value.
    EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kAlignment), 0) << "not resolved before asked";
    EXPECT_EQ(part->GetParaAlignment(), c.value) << c.level;
    EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kAlignment), c.source) << c.level;
  }
}

TEST_F(TextPartTest, ParagraphValuesResolveAgainForEachParagraph) {
  Insert(u"abc");
  // The first unit carries the kind and the second the amount: 0x8000 with 250 comes back as kind
  // 1 and 250.
  SetRecord(34, {0x8000, 250});  // top space, absolute
  auto part = Open(TextId{});
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetParaTopSpace(), (FormValue{1, 250}));
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTopSpace), para_source::kRecord);
  // Loading another paragraph has to forget the resolved values. If the 250 were kept, the text
  // without a paragraph would answer with the previous paragraph's space.
  part->LoadParagraph(-1);
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTopSpace), 0);
  EXPECT_EQ(part->GetParaTopSpace(), (FormValue{1, 0})) << "the document's kind 1 and 0";
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTopSpace), para_source::kDocPageStyle);
}

TEST_F(TextPartTest, CharacterSizeAtEachFormatLevel) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  StyleFormatRecord& paraStyle = AddStyleFormat(kParaStyleKey);
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  // The sizes rise with the nearness of the level: 370 for the document, 400 page, 420 paragraph
  // style, 440 record, 460 character style and 480 for the character itself. A wrong level
  // therefore shows in the number.
  page.Attrs.CharSize = 400;
  paraStyle.CharSize = 420;
  charStyle.CharSize = 460;
  charStyle.CharHRatio = 105;
  Insert(u"ab");
  SetRecord(0, {kParaStyleKey});
  SetRecord(1, {440});
  std::int32_t start = 0, length = 0;
  CParaRecordBlock block(mainText());
  // The record block stands in front of the letters, so its length is the position of "a" and
  // length + 1 that of "b". Writing the attributes at 0 and 1 would hit units of the block.
  ASSERT_EQ(block.Locate(0), 1);
  ASSERT_EQ(block.GetPosition(start, length), 1);
  CharAttr styled;
  styled.charStyleKey = kCharStyleKey;
  styled.flags = kCharAttrMayDiffer;
  ASSERT_EQ(mainText()->WriteCharAttrs(length, 1, &styled), 1);
  CharAttr direct;
  direct.charSize = 480;
  direct.flags = kCharAttrMayDiffer;
  ASSERT_EQ(mainText()->WriteCharAttrs(length + 1, 1, &direct), 1);

  auto part = Open(TextId{});
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  part->LoadParagraph(0);
  part->SetPosition(length);
  EXPECT_EQ(part->GetDocCharFormat().charSize, 370);
  EXPECT_EQ(part->GetPageCharFormat().charSize, 400);
  EXPECT_EQ(part->GetStyleCharFormat().charSize, 420);
  EXPECT_EQ(part->GetParaCharFormat().charSize, 440);
  EXPECT_EQ(part->GetCharFormat().charSize, 460);
  EXPECT_EQ(part->GetCharCellWidth(), 460);
  EXPECT_TRUE(part->GetCharFormat().flags & CharFormat::kIrregular) << "105 percent is not a multiple of 50";
  // The style holds whole percent and the part answers in tenths, so 105 becomes 1050.
  EXPECT_EQ(part->GetCharHorzRatio(), 1050);
  part->SetPosition(length + 1);
  EXPECT_EQ(part->GetCharCellWidth(), 480) << "the character's own size first";
  // The second character names no character style, so its format stays at the record's 440. Its
  // own 480 shows in the cell width and is not merged into the format.
  EXPECT_EQ(part->GetCharFormat().charSize, 440);
}

TEST_F(TextPartTest, CharacterStyleUnderlineYieldsToTheCharactersOwn) {
  StyleFormatRecord& charStyle = AddStyleFormat(kCharStyleKey);
  charStyle.UnderLine = 2;
  Insert(u"ab");
  CharAttr styled;
  styled.charStyleKey = kCharStyleKey;
  styled.flags = kCharAttrMayDiffer;
  CharAttr none = styled;
  // An underline of 0 set through the reference is a given value, which differs from leaving it
  // unset. The copy keeps the style key, so both characters name the style with underline 2 and
  // only the second one overrides it.
  CharAttrRef(none).SetUnderline(0);
  // No record was set in this test, so there is no block before the letters and the two characters
  // are at 0 and 1.
  ASSERT_EQ(mainText()->WriteCharAttrs(0, 1, &styled), 1);
  ASSERT_EQ(mainText()->WriteCharAttrs(1, 1, &none), 1);
  auto part = Open(TextId{});
  part->SetPosition(0);
  EXPECT_EQ(part->GetCharDecoration(0), 2);
  part->SetPosition(1);
  EXPECT_EQ(part->GetCharDecoration(0), 0);
}

// The part reads units and records ahead of its position; an edit between
// two steps must show at the next step, in a short (inline) text and a long
// (movable) one alike.
TEST_F(TextPartTest, StepsSeeEditsMadeBetweenThem) {
  CharAttr large;
  large.charSize = 480;
  large.flags = kCharAttrMayDiffer;
  struct Case {
    const char* name;
    std::function<void(CTextStore&)> edit;
    char16_t unitAt3;
    std::int32_t widthAt3;
  };
  // Unit 3 of "abcdef..." is "d". Inserting one unit at the front moves "c" there, deleting one
  // moves "e" there. The 370 is the document's size, and 480 appears only where the attribute
  // record itself was overwritten.
  const Case cases[] = {
      {"unit overwritten", [](CTextStore& s) { ASSERT_EQ(s.WriteUnits(3, 1, u"Z"), 1); }, u'Z', 370},
      {"record overwritten", [&](CTextStore& s) { ASSERT_EQ(s.WriteCharAttrs(3, 1, &large), 1); }, u'd', 480},
      {"unit inserted before", [](CTextStore& s) { ASSERT_EQ(s.InsertUnitsDefault(0, 1, u"Q"), 1); }, u'c', 370},
      {"unit deleted before", [](CTextStore& s) { ASSERT_EQ(s.DeleteUnits(0, 1), 1); }, u'e', 370},
  };
  for (const std::int32_t length : {26, 260}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (length > CTextStore::kInlineLimit ? ", long text" : ", short text"));
      // The previous case left its edit in the store, so the text is built anew for each one.
      mainText()->Clear();
      std::u16string text;
      for (std::int32_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
      Insert(text);
      auto part = Open(TextId{});
      part->LoadParagraph(0);
      // Position 1 with a read of unit 3 makes the part fetch ahead of where it stands. Without
      // these reads before the edit, nothing would be held that the edit could make stale.
      part->SetPosition(1);
      ASSERT_EQ(part->GetUnitCached(3), u'd');
      ASSERT_EQ(part->GetCharCellWidth(), 370);
      c.edit(*mainText());
      // The unit is asked for first without moving, then again after the step to 3, so a stale
      // answer is noticed on either path.
      EXPECT_EQ(part->GetUnitCached(3), c.unitAt3);
      part->SetPosition(3);
      EXPECT_EQ(part->GetCurrentUnit(), c.unitAt3);
      EXPECT_EQ(part->GetCharCellWidth(), c.widthAt3);
    }
  }
}

// --- geometry -------------------------------------------------------------------------------------------

// The new document: A4 21000 x 29700, margins 3000, 80 half-width characters
// of size 370 a line, 40 lines, line pitch 600 per mille.
TEST_F(TextPartTest, DefaultPageGeometry) {
  auto part = Open(TextId{});
  std::int32_t width = 0, height = 0;
  part->GetTextAreaSize(width, height);
  // 21000 less two margins of 3000; the height is 29700 less the same two margins.
  EXPECT_EQ(width, 15000);
  EXPECT_EQ(height, 23700);
  EXPECT_EQ(part->GetColumnLength(), 15000);
  EXPECT_EQ(part->GetCharsPerLine(), 80);
  // The exact quotient is 187.5 and the fraction is dropped. The 80 characters therefore fill 80 x
  // 187 = 14960 units, which leaves the rest of 40 checked below.
  EXPECT_EQ(part->GetCharPitch(), 187);                      // 15000 / 80
  // 30000 / 80 is 375, so 5 units are spread over a size of 370, and 5 x 1024 / 370 gives 13. A
  // value of kind 0 is a share of the size in 1024ths.
  EXPECT_EQ(part->GetCharSpacing(), (FormValue{0, 13}));     // (2 * 15000 / 80 - 370) * 1024 / 370
  // 23700 / 40 gives 592 after rounding down, and taking off the size of 370 leaves 222.
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 222}));  // 23700 / 40 - 370
  EXPECT_EQ(part->GetLineLength(), 80);
  std::int32_t used = 0, rest = 0;
  part->GetLineExtent(used, rest);
  EXPECT_EQ(used, 80 * 187);
  EXPECT_EQ(rest, 15000 - 80 * 187);
  EXPECT_EQ(part->ComputeLineFeed(), (FormValue{0, 370 + 222}));
  // The stops lie at multiples of 8 x 187 = 1496, and the first one past 1000 is the interval
  // itself.
  EXPECT_EQ(part->GetNextTabStop(1000), 1496) << "interval 8 characters of 187";
}

TEST_F(TextPartTest, ColumnTypesAndPageStyleMargins) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  auto part = Open(TextId{});
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetLeftMargin(), 3000) << "an unset margin block leaves all five to the document";

  // The block holds 2500 for the bottom, 1500 for the right and 1000 for the gap between columns;
  // top and left are both 2000. The sides that get mirrored differ from their opposites, so the
  // mirroring is visible.
  const std::int32_t margins[5] = {2000, 2500, 2000, 1500, 1000};
  std::copy(std::begin(margins), std::end(margins), page.PageMargins);
  page.PageByte3 = 1;  // two columns side by side
  // The margins were already asked for above and are kept by the part, so changes made directly in
  // the record need this call before they count.
  part->InvalidateLayout();
  EXPECT_EQ(part->GetRightMargin(), 2000) << "side by side columns mirror the left margin";
  EXPECT_EQ(part->GetColumnLength(), 8000);  // (21000 - 2 x 2000 - 1000) / 2

  page.PageByte3 = 2;  // stacked
  part->InvalidateLayout();
  std::int32_t width = 0, height = 0;
  part->GetTextAreaSize(width, height);
  // Stacked columns mirror the top margin in place of the block's 2500, while the width below goes
  // back to the block's own right margin of 1500.
  EXPECT_EQ(part->GetBottomMargin(), 2000);
  EXPECT_EQ(height, 12350);  // (29700 - 2 x 2000 - 1000) / 2
  EXPECT_EQ(width, 21000 - 2000 - 1500);
}

TEST_F(TextPartTest, UsingThePageStyleInForceAgainKeepsTheCaches) {
  PageStyleRecord& page = AddPageStyle(kPageStyleKey);
  auto part = Open(TextId{});
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetColumnLength(), 15000);
  // Changed behind the part's back, without an invalidation. The new column length would be 20000
  // - 6000 = 14000, and it must not appear until the page style is really switched.
  page.PageWidth = 20000;
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetColumnLength(), 15000) << "same key, same record: cached";
  // Going to the document's page style and back changes the key twice, which drops the kept layout
  // and lets the new width through.
  ASSERT_EQ(part->UsePageStyle(0), 1);
  ASSERT_EQ(part->UsePageStyle(kPageStyleKey), 1);
  EXPECT_EQ(part->GetColumnLength(), 14000);
  // A key without a page style and a layout block number out of range are both refused with 0.
  EXPECT_EQ(part->UsePageStyle(0x99), 0);
  EXPECT_EQ(part->SetLayoutBlock(10), 0);
  EXPECT_EQ(part->SetLayoutBlock(0), 1);
}

TEST_F(TextPartTest, LinesPerPageAreComputedOnceAndKept) {
  // Zero lines means that the number is not given. The pitch then starts from 600 per mille of
  // 370, which is 222, and the line count follows from it.
  doc().PageValue11 = 0;
  auto part = Open(TextId{});
  EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 222}));
  // Asking for the pitch has a side effect on the document: the computed count is stored in the
  // page style, so later calls divide by 40 instead of computing it again.
  EXPECT_EQ(doc().PageValue11, 40) << "23700 / (222 + 370)";
}

// Odd settings: each guarded division answers something usable and nothing
// made up is written into the page style.
TEST_F(TextPartTest, OddSettingsAreGuarded) {
  {
    // The blocks share one document and their settings add up. The page height of 6500 stays in
    // force to the end, so the text height is 500 in all of them.
    doc().PageValue11 = 0;
    doc().PageHeight = 6500;  // 500 units of text for a line feed of 592
    auto part = Open(TextId{});
    // 500 / 592 gives no line at all. The part goes on with one line, which leaves 500 - 370 =
    // 130, and does not store that made-up count.
    EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 500 - 370})) << "laid out as one line";
    EXPECT_EQ(doc().PageValue11, 0) << "not written back";
  }
  {
    // With size and pitch both zero the line feed is zero too, so the number of lines would be a
    // division by zero. One line of the full 500 is the answer.
    doc().CharSize = 0;
    doc().ParaPairValue = 0;
    auto part = Open(TextId{});
    EXPECT_EQ(part->GetLinePitchSpec(), (FormValue{1, 500}));
    EXPECT_EQ(doc().PageValue11, 0);
    EXPECT_EQ(part->GetCharSpacing(), (FormValue{0, 0})) << "no size to spread";
  }
  {
    // The size is put back so that the missing characters per line are the one odd setting this
    // block is about.
    doc().CharSize = 370;
    doc().LineLength = 0;
    auto part = Open(TextId{});
    EXPECT_EQ(part->GetCharPitch(), 15000) << "no characters per line: one fills the line";
    EXPECT_EQ(part->GetCharSpacing(), (FormValue{0, 0}));
  }
  {
    doc().LineLengthKind = 1;  // no character grid
    doc().CharSize = 0;
    doc().CharSpaceKind = 1;
    // Half of size 0 plus a spacing of 0 makes the pitch 0, and dividing the line by it must be
    // avoided.
    doc().CharSpace = 0;
    // The paragraph's style gives its line by the spacing, which the page gives.
    StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
    style.LineLengthKind = 1;
    Insert(u"abc");
    SetRecord(0, {kParaStyleKey});
    auto part = Open(TextId{});
    part->LoadParagraph(0);
    EXPECT_EQ(part->GetParaLineKind(), 1);
    EXPECT_EQ(part->GetCharPitch(), 0);
    EXPECT_EQ(part->GetLineLength(), 1) << "a pitch of nothing";
  }
}

TEST_F(TextPartTest, SpacedLayoutPitchFromTheCharacterSpacing) {
  doc().LineLengthKind = 1;  // no character grid
  doc().CharSpaceKind = 1;
  doc().CharSpace = 20;
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  style.LineLengthKind = 1;
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  auto part = Open(TextId{});
  EXPECT_TRUE(part->GetLayoutState() & CTextPart::kSpacedLayout);
  part->LoadParagraph(0);
  // An absolute spacing is added to half the size: 185 + 20 = 205. The line of 15000 then holds 73
  // characters, with the remainder dropped.
  EXPECT_EQ(part->GetCharPitch(), 370 / 2 + 20);
  EXPECT_EQ(part->GetLineLength(), 15000 / 205);
  // Kind 0 makes the spacing a share of the size in 1024ths. The pitch becomes 370 x 1126 / 2048 =
  // 203, half of the size enlarged by 102/1024.
  doc().CharSpaceKind = 0;
  doc().CharSpace = 102;
  part = Open(TextId{});
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetCharPitch(), 370 * (102 + 1024) / 2048);
}

TEST_F(TextPartTest, DecorationMarginsFollowThePlacement) {
  // The distance of 700 goes to the side the placement names and the 300 to the side facing it;
  // the other two sides get nothing. Placements 2 and 3 stand at the left and right and make the
  // text vertical.
  const struct {
    std::uint8_t placement;
    std::int32_t top, bottom, left, right;
    bool vertical;
  } cases[] = {
      {0, 700, 300, 0, 0, false},
      {1, 300, 700, 0, 0, false},
      {2, 0, 0, 700, 300, true},
      {3, 0, 0, 300, 700, true},
  };
  for (const auto& c : cases) {
    PageDecorationEntry& entry = doc().Decorations[1];
    entry.PlacementCode = c.placement;
    entry.Distance = 700;
    entry.DecoValue3 = 300;
    auto part = Open(TextId{TextId::kPageDecoration, 0, 0, 1});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetTopMargin(), c.top) << int(c.placement);
    EXPECT_EQ(part->GetBottomMargin(), c.bottom) << int(c.placement);
    EXPECT_EQ(part->GetLeftMargin(), c.left) << int(c.placement);
    EXPECT_EQ(part->GetRightMargin(), c.right) << int(c.placement);
    EXPECT_EQ(part->IsVertical(), c.vertical) << int(c.placement);
  }
}

TEST_F(TextPartTest, AreaPartsTakeTheirFixedLineValues) {
  // Placement 0 keeps the text horizontal and gives no side margins, so the line is the whole page
  // width of 21000.
  doc().Decorations[1].PlacementCode = 0;
  doc().Decorations[1].Distance = 0;
  doc().Decorations[1].DecoValue3 = 0;
  auto deco = Open(TextId{TextId::kPageDecoration, 0, 0, 1});
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco->GetParaLineKind(), 1);
  EXPECT_EQ(deco->GetParaLineSpace(), (FormValue{0, 200}));
  EXPECT_EQ(deco->GetCharSpacing(), (FormValue{0, 102}));
  // 21000 / (370 / 2 + 370 x 102 / 2048)
  EXPECT_EQ(deco->GetPageCharsPerLine(), 21000 / (185 + 18));

  auto footnote = Open(TextId{TextId::kFootnote});
  EXPECT_EQ(footnote->GetTopMargin(), 1000) << "the footnote distance";
  EXPECT_EQ(footnote->GetParaLineKind(), 1);
  EXPECT_EQ(footnote->GetParaAttrSource(CTextPart::ParaAttr::kLineKind), para_source::kArea);
  // The page's side margins are not taken off here; the main text's column would be 15000. The
  // spacing below therefore spreads 525 - 370 = 155 units, which makes 428 in 1024ths.
  EXPECT_EQ(footnote->GetColumnLength(), 21000);
  EXPECT_EQ(footnote->GetCharSpacing(), (FormValue{0, (2 * 21000 / 80 - 370) * 1024 / 370}));
}

TEST_F(TextPartTest, FrameTextUsesTheFrameBoxAndSettings) {
  testing::LayoutBoxValues frame = NewTextFrame(2, 6000, 3000);
  // The four margins all differ, so taking one from the wrong side changes the expected sizes.
  frame.settings.TopMargin = 100;
  frame.settings.BottomMargin = 200;
  frame.settings.LeftMargin = 300;
  frame.settings.RightMargin = 400;
  // Vertical flow makes lines run along the box height. The 3000 loses top and bottom, 2700, and
  // becomes the line length; the 6000 loses left and right, 5300, and becomes the extent across
  // the lines.
  frame.settings.TextFlow = 1;
  frame.settings.LineLengthKind = 0;
  frame.settings.LineLength = 20;
  ASSERT_TRUE(testing::PutLayoutBox(*FrameTableOf(model()), frame) != nullptr);
  auto part = Open<CFrameTextPart>(TextId{TextId::kFrame, 2});
  ASSERT_NE(part, nullptr);
  std::int32_t width = 0, height = 0;
  EXPECT_TRUE(part->GetFrameTextAreaSize(width, height));
  EXPECT_EQ(width, 2700);
  EXPECT_EQ(height, 5300);
  EXPECT_EQ(part->GetColumnLength(), 2700) << "vertical: the box height less the margins";
  EXPECT_EQ(part->GetCharsPerLine(), 20);
  EXPECT_EQ(part->GetCharPitch(), 2700 / 20);
}

TEST_F(TextPartTest, AFrameTextRunsBetweenTheBoxMarginsAndFollowsItsSize) {
  testing::LayoutBoxValues frame = NewTextFrame(3, 5000, 2000);
  frame.settings.LeftMargin = 300;
  frame.settings.RightMargin = 200;
  frame.settings.TextFlow = 0;
  CLayoutBoxFrame* box = testing::PutLayoutBox(*FrameTableOf(model()), frame);
  ASSERT_NE(box, nullptr);
  auto part = Open<CFrameTextPart>(TextId{TextId::kFrame, 3});
  ASSERT_NE(part, nullptr);
  // 5000 less the side margins of 300 and 200. Resizing the box below shows that the area size is
  // read from the box at each call.
  EXPECT_EQ(part->GetColumnLength(), 4500);
  box->SetWidth(6000);
  std::int32_t width = 0, height = 0;
  part->GetAreaSize(width, height);
  EXPECT_EQ(width, 6000);
  EXPECT_EQ(height, 2000);
  // A new part works out its column from the changed box: 6000 - 500 = 5500.
  auto again = Open<CFrameTextPart>(TextId{TextId::kFrame, 3});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetColumnLength(), 5500);

  // A frame without a text format has no text part; a frame gone leaves the size alone.
  ASSERT_TRUE(FrameTableOf(model())->PutFrameAt(4, CFrameTable::CreateFrame(CFrameBase::kFigure)));
  EXPECT_EQ(Open<CFrameTextPart>(TextId{TextId::kFrame, 4}), nullptr);
  FrameTableOf(model())->ResetFrames();
  // Once the frame is gone the call has no size to report and must leave the caller's variables as
  // they were; -5 is a number no box would give.
  width = height = -5;
  part->GetAreaSize(width, height);
  EXPECT_EQ(width, -5);
}

// A frame's text asks its paragraph, the paragraph's style and the frame's
// own layout for its decorations; the page styles give it none.
TEST_F(TextPartTest, AFrameTextTakesNoDecorationFromThePageStyles) {
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  style.UnderLine = 1;  // a decoration is given, so the others are asked for
  doc().DecoColor = 0x123456;
  doc().Reverse = 1;
  doc().StrikeThrough = 1;
  testing::LayoutBoxValues frame = NewTextFrame(2, 6000, 3000);
  CLayoutBoxFrame* box = testing::PutLayoutBox(*FrameTableOf(model()), frame);
  ASSERT_NE(box, nullptr);
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  CTextStore* frameText = model().GetTextStore(TextId{TextId::kFrame, 2});
  ASSERT_NE(frameText, nullptr);
  // The frame's own text gets the same letters and names the same style as the main text. The two
  // parts then differ only in the levels below the style.
  ASSERT_EQ(frameText->InsertUnitsDefault(0, 3, u"abc"), 3);
  const char16_t key = kParaStyleKey;
  std::int32_t delta = 0;
  ASSERT_EQ(SetParagraphRecord(*frameText, 0, 0, 1, &key, nullptr, delta), 1);

  // The page column is what the main text must answer. The same getter on the frame's text must
  // give 0, although both parts belong to one document with these values set.
  const struct {
    const char* name;
    std::int32_t (*get)(CTextPart&);
    std::int32_t page;
  } cases[] = {
      {"decoration colour", [](CTextPart& p) { return static_cast<std::int32_t>(p.GetParaDecoColor()); }, 0x123456},
      {"reversed characters", [](CTextPart& p) { return p.GetParaReverse(); }, 1},
      {"cancel line", [](CTextPart& p) { return p.GetParaDecoration(2); }, 1},
  };
  auto body = Open(TextId{});
  ASSERT_NE(body, nullptr);
  body->LoadParagraph(0);
  auto inFrame = Open<CFrameTextPart>(TextId{TextId::kFrame, 2});
  ASSERT_NE(inFrame, nullptr);
  inFrame->LoadParagraph(0);
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(*body), c.page) << c.name << ": the body text reads the page style";
    EXPECT_EQ(c.get(*inFrame), 0) << c.name;
  }
  EXPECT_EQ(inFrame->GetParaDecoration(0), 1) << "the style still answers";

  // The frame's layout is the level that may still answer. Colour and cancel line get other values
  // than the page styles have, so an answer from the wrong level would be seen.
  box->GetTextLayout()->DecoColor = 0x00FF00;
  box->GetTextLayout()->Reverse = 1;
  box->GetTextLayout()->StrikeThrough = 2;
  // A new part is opened because the earlier one has already resolved these three values.
  auto again = Open<CFrameTextPart>(TextId{TextId::kFrame, 2});
  ASSERT_NE(again, nullptr);
  again->LoadParagraph(0);
  EXPECT_EQ(again->GetParaDecoColor(), 0x00FF00u);
  EXPECT_EQ(again->GetParaReverse(), 1);
  EXPECT_EQ(again->GetParaDecoration(2), 2);
}

// --- paragraphs that are not the text's own ------------------------------------------------------

// The text's paragraph: record alignment 5 and top space 250 (absolute), and
// a style with alignment 2 and top space 30 (relative). Each override must
// change the answer and the level it names, and removing it must bring the
// text's own values back.
TEST_F(TextPartTest, OverridesReplaceTheTextsParagraphUntilRemoved) {
  StyleFormatRecord& textStyle = AddStyleFormat(kParaStyleKey);
  textStyle.Alignment = 2;
  textStyle.ParaTopSpaceKind = 0;
  textStyle.ParaTopSpace = 30;
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  SetRecord(34, {0x8000, 250});
  SetRecord(36, {5});
  doc().Alignment = 1;
  StyleFormatRecord overrideStyle;
  // Sets the record's fields to "not given", so that the alignment below is the one thing the
  // override style answers for. A top space then has to come from a lower level.
  InitStyleFormatRecord(overrideStyle);
  overrideStyle.Alignment = 3;
  ParaProps props;
  props.alignment = 7;
  ParaProps propsWithStyle = props;
  propsWithStyle.styleKey = kParaStyleKey;

  // With the style override the text's record is skipped as well, so the top space falls through
  // to the document's 0. A record override that names the text's style gets alignment 7 from
  // itself and top space 30 from that style. With both overrides the record's 7 comes before the
  // style's 3.
  const struct {
    const char* name;
    const StyleFormatRecord* style;
    const ParaProps* props;
    std::int32_t alignment;
    std::uint8_t alignmentSource;
    FormValue top;
    std::uint8_t topSource;
  } cases[] = {
      {"the text's own", nullptr, nullptr, 5, para_source::kRecord, {1, 250}, para_source::kRecord},
      // The text's record and style are both ignored.
      {"style override", &overrideStyle, nullptr, 3, para_source::kStyle, {1, 0}, para_source::kDocPageStyle},
      // Every group is replaced, the top space by "not given" and the style key by none.
      {"record override", nullptr, &props, 7, para_source::kRecord, {1, 0}, para_source::kDocPageStyle},
      {"record override naming a style", nullptr, &propsWithStyle, 7, para_source::kRecord, {0, 30},
       para_source::kStyle},
      {"both", &overrideStyle, &props, 7, para_source::kRecord, {1, 0}, para_source::kDocPageStyle},
  };
  auto part = Open(TextId{});
  ASSERT_NE(part, nullptr);
  for (const auto& c : cases) {
    part->LoadParagraph(0);
    // Resolves the text's own alignment first, so that an override which failed to drop the kept
    // value would still show 5 below.
    ASSERT_EQ(part->GetParaAlignment(), 5) << c.name;
    part->SetParaStyleOverride(c.style);
    ASSERT_TRUE(part->SetParaPropsOverride(c.props, kParaPropsAllGroups)) << c.name;
    // Setting an override leaves the part on no paragraph, even when both overrides are null. A
    // paragraph has to be selected again before its values are asked for.
    EXPECT_EQ(part->GetParagraph(), -1) << c.name << ": the paragraph is loaded again";
    ASSERT_EQ(part->SelectParagraph(0), 1);
    EXPECT_EQ(part->GetParaAlignment(), c.alignment) << c.name;
    EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kAlignment), c.alignmentSource) << c.name;
    EXPECT_EQ(part->GetParaTopSpace(), c.top) << c.name;
    EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kTopSpace), c.topSource) << c.name;

    // Removal goes through the same two calls with null, and the paragraph must again be selected
    // afterwards.
    part->SetParaStyleOverride(nullptr);
    ASSERT_TRUE(part->SetParaPropsOverride(nullptr, 0));
    // set-up; the checks below read the outcome
    static_cast<void>(part->SelectParagraph(0));
    EXPECT_EQ(part->GetParaAlignment(), 5) << c.name << " removed";
    EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kAlignment), para_source::kRecord) << c.name;
    EXPECT_EQ(part->GetParaTopSpace(), (FormValue{1, 250})) << c.name << " removed";
  }
}

// Which group a single bit names is not known, so such a mask must change
// nothing rather than apply a guess.
TEST_F(TextPartTest, RecordOverrideOfSomeGroupsIsRefused) {
  Insert(u"abc");
  SetRecord(36, {5});
  ParaProps props;
  props.alignment = 7;
  auto part = Open(TextId{});
  part->LoadParagraph(0);
  EXPECT_FALSE(part->SetParaPropsOverride(&props, 0x1));
  // An accepted override would have put the part on paragraph -1. Still standing on 0 shows that
  // the refusal came before anything was changed.
  EXPECT_EQ(part->GetParagraph(), 0);
  // The reload makes the part resolve again, so a 7 stored despite the refusal would come out
  // here.
  part->LoadParagraph(0);
  EXPECT_EQ(part->GetParaAlignment(), 5);
}

// Blocks at 0 (alignment 5) and before "def" (alignment 6): a part on the
// first paragraph that loads the second block answers from that block.
TEST_F(TextPartTest, ParagraphLoadedFromABlockResolvesFromIt) {
  Insert(u"abcdef");
  SetRecord(36, {5});
  // The second block goes in at 16, directly before "d", which makes "def" a paragraph of its own.
  const std::int32_t second = 13 + 3;  // the first block's 13 units, then "abc"
  std::int32_t delta = 0;
  const char16_t six = 6;
  ASSERT_EQ(SetParagraphRecord(*mainText(), second, 36, 1, &six, nullptr, delta), 1);
  auto part = Open(TextId{});
  part->LoadParagraph(0);
  // Has the part hold the first paragraph's 5, which loading the block must replace.
  ASSERT_EQ(part->GetParaAlignment(), 5);

  CParaRecordBlock block(mainText());
  ASSERT_EQ(block.Locate(second), 1);
  ASSERT_TRUE(part->LoadParagraphFromBlock(block));
  // The part got its paragraph from a block and not by a position, so it reports none even though
  // the block's values are in force.
  EXPECT_EQ(part->GetParagraph(), -1);
  EXPECT_EQ(part->GetParaAlignment(), 6);
  EXPECT_EQ(part->GetParaAttrSource(CTextPart::ParaAttr::kAlignment), para_source::kRecord);
}

// A block that gives no record fails the load unless an override gives the
// paragraph its values; the part then answers from the levels below.
TEST_F(TextPartTest, LoadingFromABlockWithoutRecords) {
  Insert(u"abc");
  std::int32_t length = 0;
  CParaRecordBlock empty(mainText());
  // Puts a block in front of the text that holds no record, so it can be attached to but has no
  // values to give.
  ASSERT_EQ(empty.InsertEmptyBlock(0, length), 1);
  doc().Alignment = 1;
  StyleFormatRecord overrideStyle;
  InitStyleFormatRecord(overrideStyle);
  overrideStyle.Alignment = 3;
  ParaProps props;
  props.alignment = 7;

  // A failed load must not leave the part unusable: the alignment is still answered, with the
  // document's 1. An override supplies the values itself, so the load succeeds whether or not the
  // block is attached to anything.
  const struct {
    const char* name;
    bool bound;
    const StyleFormatRecord* style;
    const ParaProps* props;
    bool loaded;
    std::int32_t alignment;
  } cases[] = {
      {"empty block", true, nullptr, nullptr, false, 1},
      {"unbound block", false, nullptr, nullptr, false, 1},
      {"empty block, record override", true, nullptr, &props, true, 7},
      {"unbound block, record override", false, nullptr, &props, true, 7},
      {"unbound block, style override", false, &overrideStyle, nullptr, true, 3},
  };
  for (const auto& c : cases) {
    // Opened anew for each case, so no override or paragraph carries over from the one before.
    auto part = Open(TextId{});
    part->SetParaStyleOverride(c.style);
    ASSERT_TRUE(part->SetParaPropsOverride(c.props, kParaPropsAllGroups));
    CParaRecordBlock block(mainText());
    if (c.bound) {
      ASSERT_EQ(block.AttachAt(0), 1);
    }
    EXPECT_EQ(part->LoadParagraphFromBlock(block), c.loaded) << c.name;
    EXPECT_EQ(part->GetParaAlignment(), c.alignment) << c.name;
  }
}

// A paragraph drawn at exactly 1000 percent is laid out by its spacing; the
// record's ratio comes before its style's.
TEST_F(TextPartTest, ParagraphAtTheSpacedRatioSetsTheSpacedLayoutBit) {
  StyleFormatRecord& style = AddStyleFormat(kParaStyleKey);
  Insert(u"abc");
  SetRecord(0, {kParaStyleKey});
  const struct {
    char16_t record;  // 0: record 4 as the case before left it
    std::uint16_t style;
    bool spaced;
  } cases[] = {{0, 0xFFFF, false}, {0, 1000, true}, {1000, 0xFFFF, true}, {999, 1000, false}, {1000, 50, true}};
  for (const auto& c : cases) {
    if (c.record != 0) SetRecord(4, {c.record});
    style.CharHRatio = c.style;
    auto part = Open(TextId{});
    // The bit is checked before a paragraph is loaded, which shows that the paragraph sets it and
    // not the document.
    ASSERT_EQ(part->GetLayoutState() & CTextPart::kSpacedLayout, 0u) << "the document lays out on the grid";
    part->LoadParagraph(0);
    EXPECT_EQ((part->GetLayoutState() & CTextPart::kSpacedLayout) != 0, c.spaced) << int{c.record} << " " << c.style;
  }
}

// --- tag helpers ----------------------------------------------------------------------------------------

TEST_F(TextPartTest, TagHelpersReadLengthsAndKinds) {
  // An element-like tag of kind 16 and length 12 after two letters.
  const std::u16string text = {u'a', u'b', 28, 16, 12, 0, u'x', u'y', 0, 0, 12, 0, 16, 31, u'c'};
  // The tag covers positions 2 to 13. Its kind 16 and length 12 are written behind the opening 28
  // and again before the closing 31, so it can be measured from either end.
  Insert(text);
  auto part = Open(TextId{});
  EXPECT_EQ(part->TagLengthAt(2), 12);
  // A plain letter counts as one unit, so a caller that steps by this length always moves on.
  EXPECT_EQ(part->TagLengthAt(0), 1);
  EXPECT_EQ(part->TagKindNear(2), 16);
  // Position 13 is the closing unit, where the kind is read from the copy at the end. Position 14
  // is the letter behind the tag and has no kind.
  EXPECT_EQ(part->TagKindNear(13), 16);
  EXPECT_EQ(part->TagKindNear(14), -1);
  EXPECT_EQ(part->TagLengthBefore(13), 12);
  // With 29 passed in, the length is 7 although a plain letter stands at position 1; without it
  // the same position gives 1.
  EXPECT_EQ(part->TagLengthBefore(1, 29), 7);
  EXPECT_EQ(part->TagLengthBefore(1), 1);
  // The text has 15 units. A position beyond them still answers 1 and not 0.
  EXPECT_EQ(part->TagLengthAt(400), 1) << "past the text";
}

}  // namespace
}  // namespace mavo::ovmavo
