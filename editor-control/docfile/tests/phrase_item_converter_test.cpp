/*
 * Builds small item blocks and element bodies byte by byte, runs them through the converter into a
 * text store and compares the resulting units, character attributes and element parts. A test
 * attaches a block image, opens item 0 on the store and a font table, then calls Convert; the
 * checks read the store, not the converter. The plain-text tests come first; the later ones use a
 * fixture whose store outlives the converter, so that the element at position 0 can be inspected
 * through an element editor.
 */
#include "editor-control/docfile/phrase_item_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A block array of one item with the name and body given.
Bytes OneItem(const std::string& name, const Bytes& body, const std::vector<std::uint32_t>& words = {}) {
  // An item starts with 18 bytes: the name in the first 16, zero-padded, then the body length as a
  // little-endian 16-bit value at offset 16. The body follows, and after it the words.
  Bytes item(18, 0);
  for (std::size_t i = 0; i < name.size(); ++i) item[i] = static_cast<std::uint8_t>(name[i]);
  item[16] = static_cast<std::uint8_t>(body.size());
  item[17] = static_cast<std::uint8_t>(body.size() >> 8);
  item.insert(item.end(), body.begin(), body.end());
  // The words run parallel to the body, one 32-bit word for each byte, escape bytes included.
  // Words not given are zero, so a test lists them just up to the last one it needs.
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::uint32_t w = i < words.size() ? words[i] : 0;
    for (int k = 0; k < 4; ++k) item.push_back(static_cast<std::uint8_t>(w >> (8 * k)));
  }
  // The block head takes 12 bytes with the item size at offset 8, so item offset n lies at block
  // offset 12 + n. The bounds test below patches bytes by this rule.
  Bytes block = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) block.push_back(static_cast<std::uint8_t>(item.size() >> (8 * i)));
  block.insert(block.end(), item.begin(), item.end());
  return block;
}

// Returns whatever reached the store even when Convert fails, so a case can check both the result
// and the text kept before the bad record.
std::u16string Converted(const Bytes& block, bool& ok) {
  BlockArrayRef items;
  const auto image = BlockArrayRef::CopyImage(block);
  EXPECT_EQ(items.Attach(image.get(), 1), 1);
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  EXPECT_TRUE(converter.Open(items, 0, text, fonts));
  ok = converter.Convert();
  // Count() is one more than the converted text: an empty body leaves 1 and gives an empty string
  // here.
  std::u16string units(static_cast<std::size_t>(text.Count() - 1), u'\0');
  // set-up; the checks below read the outcome
  static_cast<void>(text.ReadUnits(0, text.Count() - 1, units.data()));
  return units;
}

TEST(PhraseItemConverterTest, BodiesConvertOrStopAtTheFirstMalformedRecord) {
  // The failing rows keep what came before the bad record. The length at offset 2 of a 0x1E or
  // 0x1F record counts its own head: 0x0004 is below the 12-byte element head, and 0x0020 asks for
  // 32 bytes of a 13-byte body. The good line record has length 5, so reading goes on at 'b'.
  const struct {
    const char* what;
    Bytes body;
    bool ok;
    std::u16string text;
  } cases[] = {
      {"empty body", {}, true, u""},
      {"size escape stepped over", {0x12, 0x02, 0x00, 'a'}, true, u"a"},
      {"line record stepped over", {'a', 0x1F, 0x00, 0x05, 0x00, 0x00, 'b'}, true, u"ab"},
      {"character cut off", {'a', 0x82}, false, u"a"},
      {"escape at the end", {'a', 0x11, 0x01}, false, u"a"},
      {"element shorter than its head", {'a', 0x1E, 0x00, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, false, u"a"},
      {"element past the body", {0x1E, 0x00, 0x20, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, false, u""},
      {"line record shorter than its head", {0x1F, 0x00, 0x02, 0x00, 'a'}, false, u""},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected result, so a value left unset cannot pass.
    bool ok = !c.ok;
    EXPECT_EQ(Converted(OneItem("n", c.body), ok), c.text) << c.what;
    EXPECT_EQ(ok, c.ok) << c.what;
  }
}

// The first escape changes the ratios and leaves charSize at 0; the second changes charSize, 200
// becoming 500, a factor of 2.5. The character c has no escape before it and shows that nothing
// carries over.
TEST(PhraseItemConverterTest, SizeEscapesSetTheNextCharactersRecord) {
  // Relative: third width, two-thirds height; absolute: 200 old points.
  const Bytes block = OneItem("n", {0x12, 0x01, 0x02, 'a', 0x12, 0xC8, 0x80, 'b', 'c'});
  BlockArrayRef items;
  const auto image = BlockArrayRef::CopyImage(block);
  ASSERT_EQ(items.Attach(image.get(), 1), 1);
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  ASSERT_TRUE(converter.Open(items, 0, text, fonts));
  ASSERT_TRUE(converter.Convert());
  // Three characters and the closing unit: the six escape bytes leave no units in the text.
  ASSERT_EQ(text.Count(), 4);
  CharAttr attrs[3];
  ASSERT_EQ(text.ReadCharAttrs(0, 3, attrs), 3);
  EXPECT_EQ(attrs[0].horzRatio, 33);
  EXPECT_EQ(attrs[0].vertRatio, 66);
  EXPECT_EQ(attrs[0].charSize, 0);
  EXPECT_EQ(attrs[1].charSize, 500) << "200 old points";
  EXPECT_EQ(attrs[1].flags & 3u, 2u) << "switch 0 on";
  EXPECT_EQ(attrs[2], kDefaultCharAttr) << "an escape lasts one character";
}

// The words are indexed by body byte, not by character: the escape takes bytes 0 to 2, so a, b and
// c are bytes 3, 4 and 5 and get words 3, 4 and 5.
TEST(PhraseItemConverterTest, FontEscapesAndDecorationWordsGoIntoTheCharactersRecords) {
  // A font escape of old number 1, a strike-through word, a word marked as none.
  const Bytes block = OneItem("n", {0x11, 0x01, 0x00, 'a', 'b', 'c'}, {0, 0, 0, 0, 0x00400000, 0x80400000});
  BlockArrayRef items;
  const auto image = BlockArrayRef::CopyImage(block);
  ASSERT_EQ(items.Attach(image.get(), 1), 1);
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  ASSERT_TRUE(converter.Open(items, 0, text, fonts));
  ASSERT_TRUE(converter.Convert());
  ASSERT_EQ(text.Count(), 4);
  CharAttr attrs[3];
  ASSERT_EQ(text.ReadCharAttrs(0, 3, attrs), 3);
  // 0xFFFF is the fontId of a character without a font of its own, as b shows below. It has to be
  // ruled out before the number is used for the lookup in the font table.
  ASSERT_NE(attrs[0].fontId, 0xFFFF) << "the old number's font is registered in the document";
  EXPECT_NE(attrs[0].flags & kCharAttrMayDiffer, 0u);
  platform::TexFontBlock face{};
  ASSERT_TRUE(fonts.GetFontInfoBlock(static_cast<std::int16_t>(attrs[0].fontId), face));
  EXPECT_NE(face.faceName[0], u'\0');
  EXPECT_EQ(attrs[1].fontId, 0xFFFF) << "an escape lasts one character";
  EXPECT_EQ(oldformat::MakeDecorationWord(attrs[1]), 0x00400000u) << "the word's strike-through";
  EXPECT_EQ(attrs[2], kDefaultCharAttr) << "a word with bit 31 decorates nothing";
}

// The name fills its 16-byte field completely, so no zero byte in the field marks its end.
TEST(PhraseItemConverterTest, NamesAndItemBounds) {
  const Bytes block = OneItem("Sixteen chars 16", {'x'});
  BlockArrayRef items;
  const auto image = BlockArrayRef::CopyImage(block);
  ASSERT_EQ(items.Attach(image.get(), 1), 1);
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  ASSERT_TRUE(converter.Open(items, 0, text, fonts));
  char16_t name[17] = {};
  EXPECT_FALSE(converter.ReadName(name, 16));  // the name's byte length must be below the capacity
  ASSERT_TRUE(converter.ReadName(name, 32));
  EXPECT_EQ(std::u16string(name), u"Sixteen chars 16");
  // An absent item, one past the array count, and a body longer than its item.
  EXPECT_FALSE(converter.Open(items, 1, text, fonts));
  Bytes longBody = block;
  // Byte 28 of the block is the low byte of the body length. 200 is far more than the 23-byte item
  // can hold (18 of head, 1 of body, 4 of words).
  longBody[12 + 16] = 200;
  const auto longImage = BlockArrayRef::CopyImage(longBody);
  ASSERT_EQ(items.Attach(longImage.get(), 1), 1);
  EXPECT_FALSE(converter.Open(items, 0, text, fonts));
  Bytes absent = block;
  // Clearing byte 2 makes the item absent although its size and its bytes are still in the block.
  absent[2] = 0;
  const auto absentImage = BlockArrayRef::CopyImage(absent);
  ASSERT_EQ(items.Attach(absentImage.get(), 1), 1);
  EXPECT_FALSE(converter.Open(items, 0, text, fonts));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Writes low byte first and in place; b must already hold at + 2 bytes.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// An element record: the 12-byte head (length counted over the rest given), then rest.
Bytes Element(std::uint16_t width, std::uint16_t kind, std::uint32_t flags, const Bytes& rest) {
  // The head holds the tag at 0, the length at 2, the width at 4, the kind at 6 and the flags at
  // 8, low half first. With 14 bytes of rest the length is 26.
  Bytes r(12, 0);
  r[0] = 0x1E;
  Put16(r, 2, static_cast<std::uint16_t>(12 + rest.size()));
  Put16(r, 4, width);
  Put16(r, 6, kind);
  Put16(r, 8, static_cast<std::uint16_t>(flags));
  Put16(r, 10, static_cast<std::uint16_t>(flags >> 16));
  r.insert(r.end(), rest.begin(), rest.end());
  return r;
}

// A part head with its text; value6 is the 16-bit value at offset 6.
Bytes Part(std::uint16_t value6, const std::string& text) {
  // The length at offset 2 covers head and text, which lets a reader step over a part it does not
  // want.
  Bytes p(12, 0);
  Put16(p, 2, static_cast<std::uint16_t>(12 + text.size()));
  Put16(p, 6, value6);
  p.insert(p.end(), text.begin(), text.end());
  return p;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Checks element bodies through the store. Convert's ASSERTs leave Convert alone, not the test
// that called it, so the checks after a failed conversion still run. A test that converts twice
// must clear text_ in between, or position 0 would still hold the earlier element.
class PhraseElementTest : public ::testing::Test {
 protected:
  // Converts the body into text_; the element stands at position 0.
  void Convert(const Bytes& body) {
    block_ = OneItem("e", body);
    BlockArrayRef items;
    const auto image = BlockArrayRef::CopyImage(block_);
    ASSERT_EQ(items.Attach(image.get(), 1), 1);
    CFontTable fonts;
    PhraseItemConverter converter;
    ASSERT_TRUE(converter.Open(items, 0, text_, fonts));
    ASSERT_TRUE(converter.Convert());
  }
  ElementInfo Info() {
    ElementInfo info;
    EXPECT_TRUE(CElementEditor(&text_, nullptr).ReadElementInfo(0, info));
    return info;
  }
  std::uint16_t PartFlags(std::uint16_t id) {
    std::uint16_t flags = 0;
    EXPECT_TRUE(CElementEditor(&text_, nullptr).GetPartFlags(0, id, flags)) << id;
    return flags;
  }
  std::u16string PartText(std::uint16_t id) {
    std::u16string text;
    // set-up; the checks below read the outcome
    static_cast<void>(CElementEditor(&text_, nullptr).GetPartText(0, id, text));
    return text;
  }
  std::u16string Payload() {
    // Payloads are read up to 64 units, enough for the longest one here, 52; a zero or negative
    // count gives an empty string.
    char16_t units[64] = {};
    const std::int32_t n = CElementEditor(&text_, nullptr).ReadElementPayload(0, units, 64);
    return n > 0 ? std::u16string(units, static_cast<std::size_t>(n)) : std::u16string();
  }

  Bytes block_;
  CTextStore text_{nullptr, 0, false};
};

// The subtype comes out as ten times the width in both conversions: 3 gives 30 and 2 gives 20.
TEST_F(PhraseElementTest, VariableSpaceAndEvenSpacing) {
  Convert(Element(3, 9, 0, {}));
  EXPECT_EQ(Info().type, 9);
  EXPECT_EQ(Info().subtype, 30);
  EXPECT_EQ(Info().flags, 0x90000Fu);
  EXPECT_EQ(Payload(), (std::u16string{0, 2, 0, 0, 0}));
  EXPECT_EQ(PartFlags(0), 1);
  EXPECT_EQ(PartText(0), std::u16string(1, u'\x05'));

  text_.Clear();
  Convert(Element(2, 7, 0, Cat({Bytes(12, 0), {'a', 'b'}})));
  EXPECT_EQ(Info().type, 7);
  EXPECT_EQ(Info().subtype, 20);
  EXPECT_EQ(Info().flags, 0x20Du);
  EXPECT_EQ(PartFlags(0), 3);
  EXPECT_EQ(PartText(0), u"ab");
}

// The value at offset 6 of a part tells its role: 1 is the ruby text, 0 the base text, and 7 is
// stepped over. In the file the ruby text stands first, yet the base becomes part 0 and the ruby
// part 1. Bit 10 of the element flags adds 2 to the flags of both parts: 1 becomes 3 and 128
// becomes 130.
TEST_F(PhraseElementTest, RubyTakesBaseTextThenRubyTextAndStepsOverPartsBetween) {
  const struct {
    std::uint32_t flags;
    std::uint16_t baseFlags;
    std::uint16_t rubyFlags;
  } cases[] = {{1u << 10, 3, 130}, {0, 1, 128}};
  for (const auto& c : cases) {
    text_.Clear();
    Convert(Element(0, 5, c.flags, Cat({Bytes(18, 0), Part(1, "xy"), Part(7, "z"), Part(0, "AB")})));
    EXPECT_EQ(Info().type, 5);
    EXPECT_EQ(Info().flags, 0x2000205u);
    EXPECT_EQ(PartFlags(0), c.baseFlags);
    EXPECT_EQ(PartFlags(1), c.rubyFlags);
    EXPECT_EQ(PartText(0), u"AB");
    EXPECT_EQ(PartText(1), u"xy");
  }
  // A size escape in the ruby text is ignored; in the base text it applies.
  text_.Clear();
  // Built from a character list because a string literal would end at the zero byte inside the
  // escape.
  const std::string rubyText{'\x12', '\x01', '\0', 'x'};
  const std::string baseText{'\x12', '\x01', '\0', 'A'};
  Convert(Element(0, 5, 0, Cat({Bytes(18, 0), Part(1, rubyText), Part(0, baseText)})));
  ASSERT_EQ(PartText(1), u"x");
  CharAttr base;
  CharAttr ruby;
  // The characters are looked up by value, so the test does not depend on how many units the
  // element puts before its parts.
  for (std::int32_t pos = 0; pos < text_.Count() - 1; ++pos) {
    if (text_.GetUnit(pos) == u'A') {
      EXPECT_TRUE(text_.GetCharAttr(pos, base));
    }
    if (text_.GetUnit(pos) == u'x') {
      EXPECT_TRUE(text_.GetCharAttr(pos, ruby));
    }
  }
  EXPECT_EQ(base.horzRatio, 50);
  EXPECT_EQ(ruby.horzRatio, 0);
}

TEST_F(PhraseElementTest, DocumentButtonCarriesTagTypeAndTheFirstFiftyTagCharacters) {
  // A tag past the 256-byte work area is cut there, the caption still found.
  for (const std::size_t tagLength : {std::size_t{60}, std::size_t{5}, std::size_t{300}}) {
    std::string tag;
    // The letters run in a cycle, so a tag copied from the wrong offset would not match.
    for (std::size_t i = 0; i < tagLength; ++i) tag += static_cast<char>('a' + i % 26);
    Bytes headEx(18, 0);
    // The length counts the two bytes of the tag type as well: a tag of 60 gives 62. It also leads
    // past the whole tag to the caption, however little of the tag is kept.
    Put16(headEx, 16, static_cast<std::uint16_t>(2 + tag.size()));  // extra length at offset 28
    Bytes extra = {3, 0};
    extra.insert(extra.end(), tag.begin(), tag.end());
    text_.Clear();
    Convert(Element(0, 34, 0, Cat({headEx, extra, Part(0, "c")})));
    EXPECT_EQ(Info().type, 34);
    EXPECT_EQ(Info().flags, 0x110417u);
    // The payload has a fixed 52 units: the type, a zero and 50 for the tag. A tag of 5 leaves the
    // last 45 zero.
    std::u16string expected(52, u'\0');
    expected[0] = 3;
    for (std::size_t i = 0; i < std::min<std::size_t>(tagLength, 50); ++i) expected[2 + i] = static_cast<char16_t>(tag[i]);
    EXPECT_EQ(Payload(), expected) << tagLength;
    EXPECT_EQ(PartText(0), u"c");
  }
}

}  // namespace
}  // namespace mavo::ovmavo
