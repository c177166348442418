// The host's text, attribute, element, paragraph-record and page-style-mark
// slots, called as the SGML library calls them.

#include "editor-control/converters/tests/sgml_fixture.h"

#include <cstdlib>
#include <vector>

#include "editor-control/converters/sgml_open.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"

namespace mavo::ovmavo {
namespace {

class SgmlHostTextTest : public SgmlTest {};

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (static_cast<std::uint32_t>(Le16(p + 2)) << 16); }

// The default record as the library reads it, byte by byte.
TEST_F(SgmlHostTextTest, DefaultCharacterAttributesHaveTheirUnsetMarkers) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  SGMLCharAttributes a{};
  std::fill(std::begin(a.bytes), std::end(a.bytes), 0x5A);
  host.GetDefaultCharAttributes(&a);
  const std::uint8_t expected[40] = {0xFF, 0xFF, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,
                                     0x80, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0xFF, 0xFF,
                                     0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0};
  for (int i = 0; i < 40; ++i) EXPECT_EQ(a.bytes[i], expected[i]) << "byte " << i;
}

// A read past the end stops at the end and says how far it got.
TEST_F(SgmlHostTextTest, ReadingPastTheEndReadsToTheEnd) {
  Editor e(frame_);
  e.Type(u"abc");
  ISGMLHost& host = Host(e);
  char16_t units[16] = {};
  SGMLCharAttributes records[16];
  std::int32_t read = -5;
  ASSERT_EQ(host.ReadText(1, 16, units, records, &read), 0);
  EXPECT_EQ(read, 3);  // b, c and the end unit
  EXPECT_EQ(units[0], u'b');
  EXPECT_EQ(units[1], u'c');
  EXPECT_EQ(Le16(records[0].bytes + 4), 0xFFFF);
  ASSERT_EQ(host.GetTextUnits(0, 2, units, &read), 0);
  EXPECT_EQ(read, 2);
}

// Units above 127 take the font choice's first key, the others its key at byte 24.
TEST_F(SgmlHostTextTest, FontChoiceGivesWideAndNarrowUnitsTheirFonts) {
  Editor e(frame_);
  e.Type(u"A\u3042\u007F\u0080");
  ISGMLHost& host = Host(e);
  SGMLCharAttributes record;
  host.GetDefaultCharAttributes(&record);
  std::uint8_t choice[kSGMLFontChoiceSize] = {};
  PutLE16(choice + 0, 5);
  PutLE16(choice + 24, 9);
  ASSERT_EQ(host.SetCharAttributes(0, 4, &record, choice, 1, 0), 0);
  const std::uint16_t fonts[] = {9, 5, 9, 5};
  for (std::int32_t i = 0; i < 4; ++i) {
    CharAttr a;
    ASSERT_TRUE(e.Main().GetCharAttr(i, a));
    EXPECT_EQ(a.fontId, fonts[i]) << i;
    EXPECT_NE(a.flags & 0x80000000u, 0u) << i;
  }
  // Without a choice the one record goes to every unit as it is.
  PutLE16(record.bytes + 2, 350);
  ASSERT_EQ(host.SetCharAttributes(1, 2, &record, nullptr, 0, 0), 0);
  CharAttr a;
  ASSERT_TRUE(e.Main().GetCharAttr(2, a));
  EXPECT_EQ(a.charSize, 350);
  EXPECT_EQ(a.fontId, 0xFFFF);
}

// A face is found in the document's fonts or registered there, then styled
// as asked; a face that can be neither answers -1 with the unset number,
// never an unwritten one.
TEST_F(SgmlHostTextTest, FaceNamesGiveTheirStyledFontNumbers) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  std::uint16_t plain = 1, again = 2, bold = 3, unknown = 4;
  ASSERT_EQ(host.GetFontNumber(0, u"ＭＳ 明朝,標準", 0, 0, &plain), 0);
  EXPECT_NE(plain, 0xFFFF);
  ASSERT_EQ(host.GetFontNumber(0, u"ＭＳ 明朝,標準", 0, 0, &again), 0);
  EXPECT_EQ(again, plain) << "found, not registered twice";
  ASSERT_EQ(host.GetFontNumber(0, u"ＭＳ 明朝,標準", 1, 0, &bold), 0);
  EXPECT_NE(bold, plain);
  EXPECT_NE(bold, 0xFFFF);
  EXPECT_EQ(host.GetFontNumber(2, u"", 0, 0, &unknown), -1);
  EXPECT_EQ(unknown, 0xFFFF);
}

// An element built elsewhere goes in whole through the element slot, and its
// parts read back as the library reads them.
TEST_F(SgmlHostTextTest, ElementsGoInWholeAndTheirPartsReadBack) {
  Editor e(frame_);
  e.Type(u"xy");
  ISGMLHost& host = Host(e);
  // The element built at the end, read out and taken away again.
  CTextStore& main = e.Main();
  const std::int32_t at = main.Count() - 1;
  ElementHeader header(&main);
  std::int32_t headerLength = 0;
  const char16_t payload[] = {1, 2, 3};
  ASSERT_TRUE(header.Insert(at, 63, tag::kHasParts, 0, payload, 3, nullptr, headerLength));
  std::int32_t delta = 0;
  ASSERT_TRUE(header.SetPart(1, 1, u"name", 4, nullptr, delta));
  ASSERT_TRUE(header.SetPart(2, 1, nullptr, 0, nullptr, delta));
  const std::int32_t length = host.GetElementLength(at);
  ASSERT_GT(length, 0);
  std::vector<char16_t> units(static_cast<std::size_t>(length));
  std::int32_t read = 0;
  ASSERT_EQ(host.GetTextUnits(at, length, units.data(), &read), 0);
  ASSERT_EQ(host.DeleteText(at, length, 0), 0);
  ASSERT_EQ(e.MainText(), u"xy");

  ASSERT_EQ(host.InsertElement(1, length, units.data()), length);
  EXPECT_EQ(host.IsElementAt(1), 1);
  EXPECT_EQ(host.GetElementKind(1), 63);
  EXPECT_EQ(host.SkipElement(1), 1 + length);
  char16_t head[8] = {};
  EXPECT_EQ(host.GetElementHeader(1, head), 3);
  EXPECT_EQ(head[2], 3);
  EXPECT_EQ(host.GetElementPartSize(1, 1), 16);
  std::int32_t textLength = -1;
  char16_t* name = host.GetElementPartText(1, 1, &textLength);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"name");
  EXPECT_EQ(textLength, 4);
  std::free(name);
  // An empty part (its two tags only) gives no text and leaves the length alone.
  EXPECT_EQ(host.GetElementPartSize(1, 2), 12);
  textLength = -1;
  EXPECT_EQ(host.GetElementPartText(1, 2, &textLength), nullptr);
  EXPECT_EQ(textLength, -1);
  std::int32_t from = 0, to = -1;
  ASSERT_EQ(host.FindNextElement(&from, &to, 63), 1);
  EXPECT_EQ(from, 1);
  std::int32_t back = 1 + length;
  ASSERT_EQ(host.FindPreviousElement(&back, 63), 1);
  EXPECT_EQ(back, 1);
  // A part the element lacks is refused, not assumed.
  EXPECT_EQ(host.RemoveSubElement(1, 3), kSgmlHostRefused);
  ASSERT_EQ(host.RemoveSubElement(1, 2), 0);
  EXPECT_EQ(host.GetElementLength(1), length - 12);
}

// The page-style mark of the document page style adds a line feed only where none is.
TEST_F(SgmlHostTextTest, DefaultPageStyleMarksTakeALineFeedOnlyWhereNoneIs) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"ab\ncd");
  ISGMLHost& host = Host(e);
  std::int32_t length = 0;
  ASSERT_EQ(host.InsertDefaultPageStyleElement(2, u"", &length), 0);  // at the line feed
  EXPECT_EQ(length, 12);
  const std::u16string mark = {28, 32, 12, 0, 16, 0, 0, 1, 12, 0, 32, 31};
  EXPECT_EQ(e.MainText(), u"ab" + mark + u"\ncd");
  ASSERT_EQ(host.InsertDefaultPageStyleElement(0, u"", &length), 0);
  EXPECT_EQ(length, 13);
  EXPECT_EQ(e.MainText(), mark + u"\nab" + mark + u"\ncd");
}

// Removing a mark: the document page style's keeps the line feed after it,
// another page style's takes it along; anything else is refused.
TEST_F(SgmlHostTextTest, DeletingPageStyleMarks) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"ab\ncdefghijklmnop");
  ISGMLHost& host = Host(e);
  std::int32_t length = 0;
  ASSERT_EQ(host.InsertDefaultPageStyleElement(0, u"", &length), 0);
  ASSERT_EQ(host.DeletePageStyleElement(0), 0);
  EXPECT_EQ(e.MainText(), u"\nab\ncdefghijklmnop");
  ASSERT_EQ(host.InsertPageStyleElement(1, 7, &length), 0);
  ASSERT_EQ(host.DeletePageStyleElement(1), 0);
  EXPECT_EQ(e.MainText(), u"\nab\ncdefghijklmnop");
  EXPECT_EQ(host.DeletePageStyleElement(1), kSgmlHostRefused);
}

// A paragraph record goes into the paragraph's block, made when missing;
// the library reads it back only when its buffer can take it.
TEST_F(SgmlHostTextTest, ParagraphRecordsGoIntoTheParagraphBlock) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"abc");
  ISGMLHost& host = Host(e);
  const char16_t alignment[] = {1};
  std::int32_t change = 0;
  ASSERT_EQ(host.SetParagraphRecord(1, 36, 1, alignment, &change), 0);
  EXPECT_EQ(change, 10 + 3);  // an empty block, then code, length and one data unit
  char16_t data[66] = {};
  std::int32_t length = -1;
  ASSERT_EQ(host.GetParagraphRecord(0, 36, data, &length), 1);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(data[0], 1);
  // A record longer than the library reads is refused whole.
  std::vector<char16_t> long_record(80, 7);
  ASSERT_EQ(host.SetParagraphRecord(1, 90, 80, long_record.data(), &change), 0);
  std::fill(std::begin(data), std::end(data), 0);
  EXPECT_EQ(host.GetParagraphRecord(0, 90, data, &length), 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(host.GetParagraphRecord(2, 36, data, &length), 0);  // no block there
  const std::int32_t block = host.DeleteParagraphBlock(0);
  EXPECT_GT(block, 10);
  EXPECT_EQ(e.MainText(), u"abc");
}

// Code 45 marks the paragraph's pair of the first mask word; tab stops fill
// their entries and no more.
TEST_F(SgmlHostTextTest, ParagraphFormatsCarryMaskPairsAndTabStops) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"abc\ndef");
  ISGMLHost& host = Host(e);
  struct Case {
    char16_t value;
    std::uint32_t bit;
  } cases[] = {{1, 1u << 21}, {0, 1u << 20}};
  for (const Case& c : cases) {
    std::int32_t change = 0;
    ASSERT_EQ(host.SetParagraphRecord(0, 45, 1, &c.value, &change), 0);
    SGMLParagraphFormat f;
    ASSERT_EQ(host.GetParagraphFormat(0, &f), 0);
    EXPECT_EQ(Le32(f.bytes + 216) & (3u << 20), c.bit) << int(c.value);
  }
  const char16_t tabs[] = {0, 3, 1, 100, 2, 200, 3, 300};
  std::int32_t change = 0;
  ASSERT_EQ(host.SetParagraphRecord(0, 42, 8, tabs, &change), 0);
  SGMLParagraphFormat f;
  ASSERT_EQ(host.GetParagraphFormat(0, &f), 0);
  EXPECT_EQ(Le16(f.bytes + 98), 3);
  EXPECT_EQ(f.bytes[100], 1);
  EXPECT_EQ(f.bytes[101], 2);
  EXPECT_EQ(f.bytes[102], 3);
  EXPECT_EQ(Le16(f.bytes + 132), 100);
  EXPECT_EQ(Le16(f.bytes + 134), 200);
  EXPECT_EQ(Le16(f.bytes + 136), 300);
  for (int i = 103; i < 132; ++i) EXPECT_EQ(f.bytes[i], 0) << i;
  for (int i = 138; i < 196; ++i) EXPECT_EQ(f.bytes[i], 0) << i;
  EXPECT_EQ(Le32(f.bytes + 216) & (3u << 16), 1u << 16);
  // Before a whole-text reset: a block whose code 45 is 1 stays, one with 0 goes.
  const char16_t keep = 1;
  ASSERT_EQ(host.SetParagraphRecord(0, 45, 1, &keep, &change), 0);
  EXPECT_EQ(host.RemoveParagraphBlocks(), 0);
  ASSERT_EQ(host.GetParagraphFormat(0, &f), 0);
  EXPECT_EQ(Le32(f.bytes + 216) & (3u << 20), 1u << 21);
  const char16_t drop = 0;
  ASSERT_EQ(host.SetParagraphRecord(0, 45, 1, &drop, &change), 0);
  EXPECT_EQ(host.RemoveParagraphBlocks(), 0);
  EXPECT_EQ(host.DeleteParagraphBlock(0), 0);
  EXPECT_EQ(e.MainText(), u"abc\ndef");
}

}  // namespace
}  // namespace mavo::ovmavo
