/*
 * Checks how a font argument, given as text or as a number, becomes a font table number, and how
 * such a number reads back. ParseFontStyleWords splits the text at the comma,
 * ParseFontNumberArgument judges bare numbers by font kind, and ParseFontArgument covers both and
 * looks names up in a CFontTable. Tests that need a table make their own, so registrations don't
 * carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;
using platform::TexFontBlock;

MacroValue Str(const char16_t* text) {
  MacroStringRef s(text);
  MacroValue v;
  v.SetString(s);
  return v;
}

std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// A face kept as given (the layout bits keep it from the library), serving
// only the scripts of `scripts`.
TexFontBlock KeptFace(std::u16string_view face, std::int32_t scripts) {
  // The face must be shorter than faceName, as the copy below takes its length from the source
  // alone.
  TexFontBlock b;
  b.height = 200;
  b.weight = 400;
  b.attributes1 = CFontTable::kKeepUnchangedBits;
  b.attributes2 = scripts;
  std::copy(face.begin(), face.end(), b.faceName);
  return b;
}

TEST(FontArgumentsTest, StylePhrasesAfterTheUnchangedFaceChangeOnlyTheStyle) {
  const struct {
    const char16_t* name;
    CharFontResult result;
  } cases[] = {
      {u"不変,太字", kCharFontBold},         {u"不変,強調", kCharFontBold},
      {u"不変,太字 斜体", kCharFontBoldItalic}, {u"不変,強調 斜体", kCharFontBoldItalic},
      {u"不変,斜体", kCharFontItalic},        {u"不変,標準", kCharFontRegular},
      {u"不変,太字斜体", kCharFontRefused},   {u"不変,", kCharFontRefused},
      {u"Arial,不変", kCharFontFace},         {u"Arial,", kCharFontFace},
      {u"Arial", kCharFontRefused},           {u"Arial,太字", kCharFontRefused},
      {u"NoSuchFace,不変", kCharFontRefused},
  };
  for (const auto& c : cases) {
    // A new record for each phrase keeps one case's face or style out of the next.
    TexFontBlock record;
    EXPECT_EQ(CEditAttrText::ParseFontStyleWords(c.name, record), c.result);
  }
  TexFontBlock record;
  ASSERT_EQ(CEditAttrText::ParseFontStyleWords(u"Arial,不変", record), kCharFontFace);
  EXPECT_EQ(std::u16string(record.faceName), u"Arial");
  // Seventy characters stand before the comma. The phrase after it is the one that Arial was
  // accepted with just above.
  std::u16string longName(70, u'x');
  longName += u",不変";
  EXPECT_EQ(CEditAttrText::ParseFontStyleWords(longName, record), kCharFontRefused) << "the comma comes too late";
}

TEST(FontArgumentsTest, NumbersStandForNoFontOrAnotherSlotByKind) {
  // The kind decides what a number means: 2 is refused for the Japanese slot but means the
  // Japanese font for kana and roman, while 3 is refused for those two and means the roman font
  // for the numeric slot and for all.
  const struct {
    int kind;
    std::int32_t number;
    bool accepted;
    std::int16_t font;
  } cases[] = {
      {kFontKindJapanese, 0, true, kFontNone},  {kFontKindJapanese, 2, false, 0},
      {kFontKindKana, 2, true, kFontSameAsJapanese}, {kFontKindKana, 3, false, 0},
      {kFontKindRoman, 2, true, kFontSameAsJapanese}, {kFontKindRoman, 3, false, 0},
      {kFontKindNumeric, 3, true, kFontSameAsRoman}, {kFontKindAll, 3, true, kFontSameAsRoman},
      {kFontKindAll, 1, false, 0},               {kFontKindNumeric, 4, false, 0},
  };
  for (const auto& c : cases) {
    // Starting at 99 shows that the output is written on refusal too: Japanese with 2 is not
    // accepted, and font goes from 99 to 0.
    std::int16_t font = 99;
    EXPECT_EQ(ParseFontNumberArgument(c.kind, c.number, font), c.accepted) << c.kind << " " << c.number;
    EXPECT_EQ(font, c.font) << c.kind << " " << c.number;
  }
  CFontTable fonts;
  std::int16_t font = 99;
  MacroValue two;
  two.SetLong(2);
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, two, kFontKindKana, font, nullptr), kCharFontNumber);
  EXPECT_EQ(font, kFontSameAsJapanese);
  MacroValue real;
  // A real 2.0 is refused where the long 2 was taken, so the value's type counts and not just its
  // amount.
  real.SetDouble(2.0);
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, real, kFontKindKana, font, nullptr), kCharFontRefused);
  EXPECT_EQ(font, 0);
}

TEST(FontArgumentsTest, NamesFindTheTablesFontOrRegisterOneThatSuitsTheKind) {
  CFontTable fonts;
  std::int16_t roman = -1;
  // RomanOnly is marked as serving roman and NoScripts as serving nothing, so the answers below
  // depend on the kind asked for.
  ASSERT_TRUE(fonts.RegisterFont(roman, KeptFace(u"RomanOnly", platform::kTexRomanCapable)));
  std::int16_t none = -1;
  ASSERT_TRUE(fonts.RegisterFont(none, KeptFace(u"NoScripts", 0)));
  std::int16_t font = -1;
  TexFontBlock record;
  // The face is in the table already, so its number comes back and the optional record is filled
  // with its block.
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"RomanOnly"), kFontKindRoman, font, &record), kCharFontNumber);
  EXPECT_EQ(font, roman);
  EXPECT_EQ(std::u16string(record.faceName), u"RomanOnly");
  // Being in the table is not enough: the same face that served roman is refused for kana.
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"RomanOnly"), kFontKindKana, font, nullptr), kCharFontRefused);
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"NoScripts"), kFontKindNumeric, font, nullptr),
            kCharFontRefused)
      << "neither Latin nor symbol";
  // The kind for all slots demands no script, so the face just refused for numerals is found here.
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"NoScripts"), kFontKindAll, font, nullptr), kCharFontNumber);
  EXPECT_EQ(font, none);

  // A face the library knows is registered only for a kind it serves.
  const std::size_t before = fonts.GetCount();
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"Arial"), kFontKindJapanese, font, nullptr),
            kCharFontRefused);
  // The refused Japanese request must leave no entry behind; the roman request below then adds
  // exactly one.
  EXPECT_EQ(fonts.GetCount(), before);
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"Arial"), kFontKindRoman, font, nullptr), kCharFontNumber);
  EXPECT_EQ(fonts.GetCount(), before + 1);
  std::u16string face;
  ASSERT_TRUE(fonts.GetFaceName(font, face));
  EXPECT_EQ(face, u"Arial");
  // The answer is kCharFontFace and not kCharFontNumber because of the phrase after the comma, yet
  // font still receives a table number, which the next line uses.
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"ＭＳ 明朝,不変"), kFontKindKana, font, nullptr),
            kCharFontFace);
  EXPECT_TRUE(fonts.IsJapaneseFont(font));
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"不変,太字"), kFontKindAll, font, nullptr), kCharFontBold);
  EXPECT_EQ(font, 0) << "a style phrase names no font";
  EXPECT_EQ(CEditAttrText::ParseFontArgument(fonts, Str(u"NoSuchFace"), kFontKindAll, font, nullptr),
            kCharFontRefused);
}

TEST(FontArgumentsTest, FontNumbersReadBackAsNamesOrTheSlotTheyFollow) {
  CFontTable fonts;
  std::int16_t id = -1;
  ASSERT_TRUE(fonts.RegisterFont(id, KeptFace(u"RomanOnly", platform::kTexRomanCapable)));
  MacroValue v;
  // Numbers read back one lower than they are passed in: the roman font is asked for with 3 and
  // reads back as 2.
  FontNumberToValue(&fonts, kFontSameAsRoman, v);
  EXPECT_EQ(v.ToLong(), 2);
  FontNumberToValue(&fonts, kFontSameAsJapanese, v);
  EXPECT_EQ(v.ToLong(), 1) << "stored from the argument 2, read back as 1";
  // A new value is used because v still holds the 1 just read; no font must leave the value Empty.
  MacroValue empty;
  FontNumberToValue(&fonts, kFontNone, empty);
  EXPECT_EQ(empty.Type(), platform::kMacroEmpty);
  MacroValue name;
  FontNumberToValue(&fonts, id, name);
  EXPECT_EQ(Text(name), u"RomanOnly");
  std::u16string second;
  ASSERT_TRUE(fonts.GetSecondName(id, second));
  EXPECT_EQ(second, u"RomanOnly,標準");
  // No font has number 77. The call fails and also clears second, which held the name read above.
  EXPECT_FALSE(fonts.GetThirdName(77, second));
  EXPECT_TRUE(second.empty());
}

}  // namespace
}  // namespace mavo::ovmavo
