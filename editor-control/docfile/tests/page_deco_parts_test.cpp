// The text of a page decoration: its parts apart by separators, page-number
// codes made fields with their percent sign's look, and the decoration
// attributes given character by character past the tags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

class PageDecoPartsTest : public ::testing::Test {
 protected:
  // The last unit of the store stays behind all inserted text. A fresh store has End() at 0, so
  // the first unit inserted lands at position 0 and later calls append.
  std::int32_t End() { return store.Count() - 1; }
  void Text(const std::u16string& text) {
    ASSERT_EQ(store.InsertUnitsDefault(End(), static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  void Separator() { ASSERT_GT(InsertDecoSeparator(store, End()), 0); }
  // The positions of the elements of a type, in text order.
  std::vector<std::int32_t> ElementsOf(std::uint16_t type) {
    // Steps over an element by its whole length, so elements nested inside another are not
    // reported. The minimum step of 1 keeps the loop moving should a length come back as zero.
    std::vector<std::int32_t> out;
    CTextElements elements(&store);
    for (std::int32_t pos = 0; pos < End();) {
      if (!elements.IsElementAt(pos)) {
        ++pos;
        continue;
      }
      if (elements.GetElementType(pos) == type) out.push_back(pos);
      pos += std::max(elements.GetElementLength(pos), 1);
    }
    return out;
  }
  CharAttr RecordAt(std::int32_t pos) {
    CharAttr r;
    // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value; on failure
    // the caller gets the record as it was constructed.
    EXPECT_TRUE(store.GetCharAttr(pos, r));
    return r;
  }
  std::int32_t Find(char16_t unit) {
    // Gives the first match only, so a test that looks up a character's record should use that
    // character once in its text.
    for (std::int32_t pos = 0; pos < End(); ++pos) {
      char16_t u = 0;
      if (store.ReadUnits(pos, 1, &u) == 1 && u == unit) return pos;
    }
    return -1;
  }

  CTextStore store{nullptr, 0, false};
};

TEST_F(PageDecoPartsTest, PageNumberCodesInEitherWidthAndCaseBecomeFieldsAndReadBackAsCodes) {
  Text(u"A%PB\uFF05\uFF50C%XD");
  Separator();
  Text(u"%p");
  // The first code's percent sign has a look of its own.
  CharAttr look = kDefaultCharAttr;
  // Position 1 is the percent sign of "%P", as "A" stands at 0. The letter after it keeps the
  // default look, so font 7 on the field can only come from the sign.
  look.fontId = 7;
  look.flags |= kCharAttrMayDiffer;
  ASSERT_EQ(store.WriteCharAttrs(1, 1, &look), 1);

  // The three are "%P", the full-width pair with a small letter, and "%p" after the separator;
  // "%X" is not counted.
  EXPECT_EQ(ConvertDecoFieldCodes(store, nullptr), 3);
  const std::vector<std::int32_t> fields = ElementsOf(element_type::kPageNumberField);
  // Fatal, since the checks below index into the list.
  ASSERT_EQ(fields.size(), 3u);
  // The shown text of a field, before any page gives it its number.
  CTextElements elements(&store);
  const auto shown = [&](std::int32_t field) {
    return elements.GetPartContentStart(elements.GetFirstPartPos(field));
  };
  EXPECT_EQ(RecordAt(shown(fields[0])).fontId, 7) << "the field takes its percent sign's look";
  EXPECT_EQ(RecordAt(shown(fields[1])).fontId, kDefaultCharAttr.fontId);
  EXPECT_EQ(ElementsOf(element_type::kLeader).size(), 1u) << "the separator stays";
  EXPECT_NE(Find(u'X'), -1) << "another letter stays text";

  DecoTextParts parts;
  SplitDecoText(store, parts);
  ASSERT_EQ(parts.count, 2);
  // Both fields read back as the full-width sign and capital P, whatever width and case was typed,
  // while the unconverted "%X" keeps its half-width sign.
  EXPECT_EQ(parts.parts[0], u"A\uFF05\uFF30B\uFF05\uFF30C%XD");
  EXPECT_EQ(parts.parts[1], u"\uFF05\uFF30");
  EXPECT_EQ(ConvertDecoFieldCodes(store, nullptr), 0) << "no code is left to convert";
}

TEST_F(PageDecoPartsTest, EachCharacterTakesItsClassFontAndTheTagsAreLeftAlone) {
  Text(u"\u3042A1");
  Separator();
  Text(u"x");
  const std::int32_t leader = ElementsOf(element_type::kLeader).front();
  const CharAttr tagBefore = RecordAt(leader);
  DecoAttributes a;
  a.record.charSize = 423;
  a.record.horzRatio = 80;
  // The index is the character class that DecoCharClass returns: 1 for kana, 2 for roman letters,
  // 3 for digits and 0 for the rest. With four different fonts a wrong class shows up as a wrong
  // number.
  a.fonts[0] = 10;
  a.fonts[1] = 11;
  a.fonts[2] = 12;
  a.fonts[3] = 13;
  a.sameFont = false;
  ASSERT_FALSE(a.IsPlain());
  ASSERT_TRUE(ApplyDecoAttributes(store, End(), a));
  const struct {
    char16_t unit;
    std::uint16_t font;
  } cases[] = {{u'\u3042', 11}, {u'A', 12}, {u'1', 13}, {u'x', 12}};
  for (const auto& c : cases) {
    const CharAttr r = RecordAt(Find(c.unit));
    EXPECT_EQ(r.fontId, c.font) << static_cast<int>(c.unit);
    EXPECT_EQ(r.charSize, 423);
    EXPECT_EQ(r.horzRatio, 80);
    EXPECT_NE(r.flags & kCharAttrMayDiffer, 0u);
  }
  // Compares the whole record, so a change of size, ratio or flags on the tag would fail as well
  // as a font change.
  EXPECT_EQ(RecordAt(leader), tagBefore) << "a tag keeps its records";
  // Fonts 11 to 13 are still set, so 10 everywhere shows that fonts[0] alone is used and that a
  // second pass replaces the fonts of the first.
  a.sameFont = true;
  ASSERT_TRUE(ApplyDecoAttributes(store, End(), a));
  for (const auto& c : cases) EXPECT_EQ(RecordAt(Find(c.unit)).fontId, 10) << "one font for all";
}

TEST_F(PageDecoPartsTest, ControlCharactersHaveNoClassOfTheirOwn) {
  // Kanji share class 0 with control characters; hiragana and katakana are class 1.
  const struct {
    char16_t unit;
    int cls;
  } cases[] = {{u'\t', 0}, {u'\uFFFF', 0}, {u'\u6F22', 0}, {u'\u3042', 1}, {u'\u30A2', 1}, {u'A', 2}, {u'7', 3}};
  for (const auto& c : cases) EXPECT_EQ(DecoCharClass(c.unit), c.cls) << static_cast<int>(c.unit);
}

// Half-width brackets set in the Japanese font are no roman characters;
// other signs, letters past ASCII and full-width brackets keep their class.
TEST_F(PageDecoPartsTest, HalfWidthBracketsAreJapaneseOnlyWhenThePageSetupSaysSo) {
  // With the switch on, the eight ASCII brackets move from class 2 to class 0. The full-width
  // bracket is 0 either way, and half-width katakana stays 1.
  const struct {
    char16_t unit;
    int plain;
    int halfBrackets;
  } cases[] = {{u'(', 2, 0}, {u')', 2, 0}, {u'<', 2, 0}, {u'>', 2, 0}, {u'[', 2, 0},  {u']', 2, 0},
               {u'{', 2, 0}, {u'}', 2, 0}, {u'!', 2, 2}, {u'A', 2, 2}, {u'\u00E9', 2, 2}, {u'\uFF08', 0, 0},
               {u'5', 3, 3}, {u'\uFF76', 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecoCharClass(c.unit, false), c.plain) << static_cast<int>(c.unit);
    EXPECT_EQ(DecoCharClass(c.unit, true), c.halfBrackets) << static_cast<int>(c.unit);
  }
  // The rule reaches the records the attributes give.
  Text(u"(A)");
  DecoAttributes a;
  a.fonts[0] = 10;
  a.fonts[1] = 11;
  a.fonts[2] = 12;
  a.fonts[3] = 13;
  a.sameFont = false;
  a.halfBrackets = true;
  ASSERT_TRUE(ApplyDecoAttributes(store, End(), a));
  // Both brackets fall in class 0 and take font 10, while the letter between them stays in class 2
  // with font 12.
  EXPECT_EQ(RecordAt(0).fontId, 10);
  EXPECT_EQ(RecordAt(1).fontId, 12);
  EXPECT_EQ(RecordAt(2).fontId, 10);
}

}  // namespace
}  // namespace mavo::ovmavo
