/*
 * Checks the conversions between the old format's characters, size words, decoration words and
 * style defaults and the model's units and CharAttr. Most tests run a table of cases, each on a
 * fresh kDefaultCharAttr, so that a field a conversion leaves alone shows up as still unset. Size
 * and decoration words are tested in both directions, the decoration words as round trips. The
 * style tests follow a style's values through StyleDefaultsOf and ApplyStyleDefaults into an
 * attribute, where what the character gives itself has to win.
 */
#include "editor-control/docfile/oldformat/char_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/textstore/char_attr.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The copy checks no bound and writes no closing zero, so the name has to be shorter than
// faceName.
platform::TexFontBlock Face(std::u16string_view name) {
  platform::TexFontBlock font;
  name.copy(font.faceName, name.size());
  return font;
}

TEST(OldCharConversions, OldCharactersByLengthAndClass) {
  const struct {
    Bytes bytes;
    int length;  // of the first byte
    int result;
    char16_t unit;
  } cases[] = {
      {{0x09}, 1, 0, u'\t'},
      {{0x41}, 1, 0, u'A'},
      {{0xB1}, 1, 0, u'\uFF71'},          // half-width katakana
      {{0x82, 0xA0}, 2, 0, u'\u3042'},    // hiragana a
      {{0xFE, 'B'}, 2, 0, u'\u000C'},
      {{0xFE, 'C'}, 2, 0, u'\u000B'},
      {{0xFE, 'D'}, 2, 0, u'\u0012'},
      {{0xFE, 'I'}, 2, 0, u'\u000D'},
      {{0xFE, 'Q'}, 2, 0, u'\u000A'},     // any other letter
      // External characters: U+E000 + (the two bytes as one number mod 0x1900).
      {{0xFD, 0x20}, 2, -2, u'\uE320'},  // not a trail byte: two-byte class
      {{0x82, 0x20}, 2, -2, u'\uE520'},
      {{0x1C, 0x22, 0x41}, 3, -1, u'\uE941'},  // quoted
      {{0x1C, 0x2E, 0x41}, 3, kExternalFontSelection, u'\uF541'},
      // The coded forms the writer makes read back as their units.
      {{0x1C, 0x2E, 0x7E}, 3, 0, u'~'},
      {{0x1C, 0xF5, 0x71}, 3, 0, u'\u2020'},
      {{0x1C, 0xF6, 0xA9}, 3, 0, u'\u2252'},
  };
  // The length is decided by the first byte alone, while the result and unit need all the bytes.
  // For a quoted external character the number is the two bytes after 0x1C: 0x2241 mod 0x1900 is
  // 0x941, giving U+E941. A nonzero result tells the caller that the unit is external, and which
  // kind.
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.bytes[0]});
    EXPECT_EQ(OldCharLength(c.bytes[0]), c.length);
    char16_t unit = 0;
    EXPECT_EQ(ConvertOldChar(c.bytes, nullptr, unit), c.result);
    EXPECT_EQ(unit, c.unit);
  }
  // A double-byte pair the code page does not hold fails to a space.
  char16_t unit = 0;
  // The result is still 0, so the caller can't tell this space from a real one.
  EXPECT_EQ(ConvertOldChar(Bytes{0x85, 0x40}, nullptr, unit), 0);
  EXPECT_EQ(unit, u' ');
  // A name keeps a space where a character is external.
  char16_t name[8] = {};
  // The two bytes of the external character become one space, and the zero ends the name before
  // 'c': three units from six bytes.
  EXPECT_EQ(ConvertOldName(Bytes{'a', 0x82, 0x20, 'b', 0, 'c'}, name), 3u);
  EXPECT_EQ(std::u16string(name), u"a b");
}

TEST(OldCharConversions, UnitsEncodeWithTheSymbolSubstitutions) {
  const platform::TexFontBlock symbol = Face(u"Symbol");
  const platform::TexFontBlock plain = Face(u"Serif");
  const struct {
    const char* what;
    char16_t unit;
    const platform::TexFontBlock* font;
    Bytes bytes;
    Bytes copy;
  } cases[] = {
      {"dagger under a mark font keeps its bytes", 0x2020, &symbol, {0x81, 0xF5}, {0x81, 0xF5}},
      {"dagger with no font", 0x2020, nullptr, {0x1C, 0xF5, 0x71}, {0x81, 0xF5}},
      {"dagger under another font", 0x2020, &plain, {0x1C, 0xF5, 0x71}, {0x81, 0xF5}},
      {"nearly-equal under any font", 0x2252, &symbol, {0x1C, 0xF6, 0xA9}, {0x81, 0xE0}},
      {"nearly-equal with no font", 0x2252, nullptr, {0x1C, 0xF6, 0xA9}, {0x81, 0xE0}},
      {"middle dot with no font", 0x00B7, nullptr, {0xA5}, {0xA5}},
      {"tilde with no font", 0x007E, nullptr, {0x1C, 0x2E, 0x7E}, {0x1C, 0x2E, 0x7E}},
      {"tilde under a font", 0x007E, &plain, {0x7E}, {0x7E}},
      {"a letter", u'A', nullptr, {0x41}, {0x41}},
      {"hiragana", 0x3042, &plain, {0x82, 0xA0}, {0x82, 0xA0}},
      {"a full-width unit the code page lacks", 0xAC00, nullptr, {0x81, 0x40}, {0x81, 0x40}},
      {"wave dash as the code page's tilde", 0x301C, nullptr, {0x81, 0x60}, {0x81, 0x60}},
      {"minus sign", 0x2212, nullptr, {0x81, 0x7C}, {0x81, 0x7C}},
      {"em dash as the horizontal bar", 0x2014, nullptr, {0x81, 0x5C}, {0x81, 0x5C}},
      {"double vertical line", 0x2016, nullptr, {0x81, 0x61}, {0x81, 0x61}},
      {"cent sign", 0x00A2, nullptr, {0x81, 0x91}, {0x81, 0x91}},
      {"pound sign", 0x00A3, nullptr, {0x81, 0x92}, {0x81, 0x92}},
      {"not sign", 0x00AC, nullptr, {0x81, 0xCA}, {0x81, 0xCA}},
      {"a letter the code page lacks", 0x00E9, nullptr, {0x81, 0x40}, {0x81, 0x40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint8_t out[kMaxOldCharBytes] = {};
    std::uint8_t copy[kMaxOldCharBytes] = {};
    // Starts as true so that the encoder has to clear it for a unit it can write.
    bool lost = true;
    const int n = EncodeUnitToOld(c.unit, c.font, out, copy, &lost);
    // Only the two units the code page lacks count as lost; both come out as the double-byte space
    // 0x81 0x40. The substituted dagger and nearly-equal sign are not losses, since their coded
    // forms read back as the same units.
    EXPECT_EQ(lost, c.unit == 0xAC00 || c.unit == 0x00E9);
    ASSERT_EQ(n, static_cast<int>(c.bytes.size()));
    EXPECT_EQ(Bytes(out, out + n), c.bytes);
    // The returned count belongs to the first buffer only. The dagger with no font gives three
    // bytes there but two in the copy, so the copy is compared by its expected length.
    EXPECT_EQ(Bytes(copy, copy + c.copy.size()), c.copy);
  }
}

TEST(OldCharConversions, WordCharacters) {
  const struct {
    Bytes bytes;
    bool word;
  } cases[] = {{{'a'}, true}, {{' '}, false}, {{0xA5}, true}, {{0xB1}, false}, {{0x1C, 0x2E, 0x7E}, true},
               {{0x1C, 0x41, 0x41}, false}, {{0x82, 0xA0}, false}};
  // A leading 0x1C does not decide the answer: the quoted tilde is a word character and another
  // quoted pair is not. Half-width katakana and double-byte characters are not, but the middle
  // dot's byte 0xA5 is.
  for (const auto& c : cases) EXPECT_EQ(IsOldWordChar(c.bytes), c.word) << int{c.bytes[0]};
}

// A size or ratio of 0 means unset, so a case can give the size alone or the percentages alone.
CharAttr Sized(std::uint16_t size, std::uint8_t width, std::uint8_t height) {
  CharAttr a = kDefaultCharAttr;
  a.charSize = size;
  a.horzRatio = width;
  a.vertRatio = height;
  return a;
}

TEST(OldCharConversions, SizeWordsFromRecords) {
  const struct {
    const char* what;
    CharAttr attr;
    Bytes bytes;  // empty: none given
    int count;    // -1: none given
    std::uint16_t word;
    Bytes after;
  } cases[] = {
      {"size 1 clamps up", Sized(1, 0, 0), {}, -1, 0x8000 | 71, {}},
      {"a huge size clamps down", Sized(0xFFFF, 200, 0), {}, -1, 0x8000 | 3528, {}},
      {"size 500", Sized(500, 0, 0), {}, -1, 0x8000 | 200, {}},
      {"double width widens a single byte", Sized(0, 200, 0), {'A'}, 1, 0x02, {0x82, 0x60}},
      {"double both ways", Sized(0, 200, 200), {'A'}, 1, 0x22, {0x82, 0x60}},
      {"a single byte of count 2 cannot widen", Sized(0, 200, 0), {'A'}, 2, 0x00, {'A', 0}},
      {"one and a half", Sized(0, 150, 150), {0x82, 0xA0}, 2, 0x222, {0x82, 0xA0}},
      {"narrowed", Sized(0, 80, 0), {0x82, 0xA0}, 2, 0x200, {0x82, 0xA0}},
      {"half width, half height", Sized(0, 50, 50), {}, -1, 0x11, {}},
      {"half width widens", Sized(0, 50, 0), {'B'}, 1, 0x01, {0x82, 0x61}},
      {"third width, third height", Sized(0, 33, 33), {}, -1, 0x211, {}},
      {"normal", Sized(0, 0, 0), {}, -1, 0x00, {}},
      {"normal, double height", Sized(0, 100, 200), {}, -1, 0x20, {}},
  };
  // A set size gives an absolute word: bit 15 and two fifths of the size, held between 71 and
  // 3528, so 500 becomes 200 and the percentages are left out. Otherwise the low digit is the
  // width and the next the height, 1 for half and 2 for double, and 0x200 shifts these to a third
  // and one and a half.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint8_t bytes[kMaxOldCharBytes] = {};
    // MakeSizeWord may rewrite the character in place, so it works on a buffer with room for the
    // longest form, not on the case's own bytes.
    std::copy(c.bytes.begin(), c.bytes.end(), bytes);
    int count = c.count;
    EXPECT_EQ(MakeSizeWord(c.bytes.empty() ? nullptr : bytes, c.attr, c.count < 0 ? nullptr : &count), c.word);
    if (!c.after.empty()) {
      // The count goes in and comes out: a lone 'A' at half or double width turns into its
      // two-byte full-width form and the count rises from 1 to 2. With a count of 2 already, 'A'
      // stays as it is and the word loses its width digit.
      EXPECT_EQ(count, static_cast<int>(c.after.size()));
      EXPECT_EQ(Bytes(bytes, bytes + count), c.after);
    }
  }
  // Switch 0 off marks an absolute word; subscript marks a half-height one.
  CharAttr off = Sized(500, 0, 0);
  CharAttrRef(off).SetSwitch0(false);
  EXPECT_EQ(MakeSizeWord(nullptr, off, nullptr), 0x8000 | 0x4000 | 200);
  CharAttr low = Sized(0, 50, 50);
  CharAttrRef(low).SetSwitch10(0);
  EXPECT_EQ(MakeSizeWord(nullptr, low, nullptr), 0x111);
}

TEST(OldCharConversions, SizeWordsIntoRecords) {
  const struct {
    std::uint16_t word;
    bool rounding;
    std::uint16_t size;
    int width;
    int height;
    std::uint32_t switches;  // bits 0-1 and 10-11 of the flag word
  } cases[] = {
      {0x0001, false, 0, 50, 100, 0},
      {0x0022, false, 0, 200, 200, 0},
      {0x0011, false, 0, 50, 50, 3u << 10},         // superscript
      {0x0111, false, 0, 50, 50, 1u << 10},         // subscript
      {0x0201, false, 0, 33, 66, 0},
      {0x8000 | 200, false, 500, 0, 0, 2},          // absolute, switch 0 on
      {0x8000 | 0x4000 | 10, false, 25, 0, 0, 1},   // switch 0 off
      {0x8000 | 10, true, 23, 0, 0, 2},             // rounded through 1/254 units
  };
  // An absolute word is multiplied by 2.5, so 200 gives 500 and 10 gives 25, or 23 with rounding,
  // and leaves both percentages unset. A relative word leaves the size unset and sets both
  // percentages, a digit of 0 meaning 100, or 66 under 0x200.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    CharAttr attr = kDefaultCharAttr;
    ApplySizeWord(c.word, attr, c.rounding);
    EXPECT_EQ(attr.charSize, c.size);
    EXPECT_EQ(attr.horzRatio, c.width);
    EXPECT_EQ(attr.vertRatio, c.height);
    // The mask keeps two 2-bit fields, bits 0-1 for switch 0 and bits 10-11 for the script
    // position. Equal halves alone mean superscript (3); 0x100 makes them subscript (1).
    EXPECT_EQ(attr.flags & 0xC03u, c.switches);
    EXPECT_NE(attr.flags & kCharAttrMayDiffer, 0u);
  }
}

TEST(OldCharConversions, DecorationWordsBothWays) {
  const struct {
    const char* what;
    std::uint32_t word;
  } cases[] = {
      {"switch 2", 0x20},
      {"outline mark", 0x80},
      {"turned 90", 0x100},
      {"turned 270", 0x300},
      {"underline kind 3", 0x03000000},
      {"third decoration 5", 0x05001000},
      {"text yellow", 0x00010000},
      {"decoration red", 0x00280000},
      {"strike-through", 0x00400000},
      {"second decoration", 0x00C00000},
      {"level 3", 0x30000000},
      {"all at once", 0x355A11A0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CharAttr attr = kDefaultCharAttr;
    // Empty bytes mean that no character is given, so the turn is applied; a single-byte letter
    // would block it, as shown further down.
    ApplyDecorationWord({}, c.word, attr);
    EXPECT_EQ(MakeDecorationWord(attr), c.word);
  }
  CharAttr attr = kDefaultCharAttr;
  ApplyDecorationWord({}, 0x00800000, attr);
  // Kinds 1 and 2 share one model value, so the writer has to choose and gives kind 1: 0x00800000
  // comes back as 0x00400000.
  EXPECT_EQ(MakeDecorationWord(attr), 0x00400000u) << "kind 2 of bits 22-23 is a strike-through too";
  EXPECT_EQ(attr.decoration, 7u << 8);

  // Switches 26 and 28 only in the long form.
  attr = kDefaultCharAttr;
  ApplyDecorationWord({}, 0x50, attr);
  // The short form drops both bits without a sign, so a caller that has to keep these switches
  // needs MakeDecorationWordEx.
  EXPECT_EQ(MakeDecorationWord(attr), 0u);
  EXPECT_EQ(MakeDecorationWordEx(attr), 0x50u);

  // No turn for a single-byte character or unequal percentages.
  const std::uint8_t letter[] = {'A'};
  attr = kDefaultCharAttr;
  ApplyDecorationWord(letter, 0x100, attr);
  // 0xFFFF is the unset angle: the turn is dropped, not stored as 0.
  EXPECT_EQ(attr.rotateAngle, 0xFFFF);
  attr = Sized(0, 50, 100);
  ApplyDecorationWord({}, 0x100, attr);
  EXPECT_EQ(attr.rotateAngle, 0xFFFF);
}

TEST(OldCharConversions, StyleDefaultsFillOnlyUnsetFieldsInOrder) {
  OldStyleDefaults style;
  style.size = 500;
  style.classMask = (1u << 10) | (1u << 9);  // class 2: switch 26 on, switch 28 given by the character
  // Fonts 5 and 6 differ so that a lookup under the wrong class shows. 'A' is class 2, whose entry
  // refers to class 0, so it must end with 5.
  style.classFonts[0] = 5;
  style.classFonts[1] = 6;
  style.classFonts[2] = OldStyleDefaults::kSameAsClass0;
  style.classFonts[3] = OldStyleDefaults::kSameAsClass2;
  style.rotation = 90;
  style.widthPercent = 50;
  style.heightPercent = 200;
  style.mark = 2;
  style.level = 103;
  style.decorations[0] = 1;
  style.decorations[2] = 7;
  style.textColour = 0xFF;
  // Byte 2 is left at its default on purpose; it is the one read back through bits 20-21 as unset.
  style.switchBytes[0] = 0;
  style.switchBytes[1] = 1;
  style.switchBytes[3] = 5;

  CharAttr attr = kDefaultCharAttr;
  ApplyStyleDefaults(u'A', style, attr);
  EXPECT_EQ(attr.charSize, 500);
  EXPECT_EQ(attr.fontId, 5) << "class 2 takes class 0's font";
  EXPECT_EQ(attr.rotateAngle, 90);
  EXPECT_EQ(attr.horzRatio, 50);
  EXPECT_EQ(attr.vertRatio, 200);
  EXPECT_EQ(attr.openFaceEdge, 2);
  EXPECT_EQ(attr.pattern, 103);
  // The first decoration lies in the low four bits and the third from bit 8 up; the second, not
  // given, leaves bits 4-7 at 0.
  EXPECT_EQ(attr.decoration, 1u | (7u << 8));
  EXPECT_EQ(attr.charColor, 0xFFu);
  EXPECT_EQ(attr.decoColor, 0xFFFFFFFFu);
  // A switch is two bits with 0 for unset, but the codes differ: 26 uses 1 for on and 3 for off,
  // while 0, 2 and 22 use 2 for on and 1 for off. A byte of 5 is on as well, so any nonzero value
  // but 0xFF need not be exactly 1.
  const auto sw = [&](unsigned shift) { return (attr.flags >> shift) & 3u; };
  EXPECT_EQ(sw(26), 1u) << "on for the class";
  EXPECT_EQ(sw(28), 0u) << "the mask leaves it to the character";
  EXPECT_EQ(sw(0), 1u) << "a byte of 0 is off";
  EXPECT_EQ(sw(2), 2u);
  EXPECT_EQ(sw(20), 0u) << "0xFF leaves it unset";
  EXPECT_EQ(sw(22), 2u);
  EXPECT_EQ(attr.flags & 0xF0u, 0x50u) << "underline and strike-through marked set";

  // What the character gives stays.
  CharAttr own = kDefaultCharAttr;
  own.charSize = 100;
  own.fontId = 9;
  CharAttrRef(own).SetSwitch26(false);
  // An underline of 0 given by the character is a choice of none, not an unset field, so the
  // style's underline of 1 must not replace it.
  CharAttrRef(own).SetUnderline(0);
  ApplyStyleDefaults(u'A', style, own);
  EXPECT_EQ(own.charSize, 100);
  EXPECT_EQ(own.fontId, 9);
  EXPECT_EQ((own.flags >> 26) & 3u, 3u);
  EXPECT_EQ(own.decoration & 0xFu, 0u);

  // A digit is class 3, whose font is class 2's, which is class 0's only one step on.
  style.classFonts[2] = 11;
  CharAttr digit = kDefaultCharAttr;
  ApplyStyleDefaults(u'5', style, digit);
  EXPECT_EQ(digit.fontId, 11);
  EXPECT_EQ((digit.flags >> 26) & 3u, 3u) << "class 3's mask bits are clear: off";
  const struct {
    char16_t unit;
    int cls;
  } classes[] = {{0, 0}, {u'5', 3}, {0xFF15, 3}, {u'a', 2}, {u'+', 2}, {0x3042, 1}, {0xFF71, 1}, {0x6F22, 0}};
  // Half-width and full-width digits share class 3, and half-width katakana goes with the hiragana
  // in class 1; the kanji and unit 0 are class 0.
  for (const auto& c : classes) EXPECT_EQ(OldCharClass(c.unit), c.cls) << int{c.unit};
}

// A style format's character fields as the defaults an element takes: its
// fonts by class (the same as Japanese: class 0's; the same as Roman: class
// 2's), size, percentages and colours where set; what it leaves unset, and
// bold or italic it keeps per class nowhere, stays the character's.
TEST(OldCharConversions, AStyleFormatGivesItsSetFieldsAsTheDefaults) {
  StyleFormatRecord style{};
  static_cast<void>(InitStyleFormatRecord(style));  // the fields used are set below
  style.CharSize = 700;
  style.JapaneseFont = 5;
  // 0xFFFE means the same font as Japanese and 0xFFFD the same as Roman. The hiragana therefore
  // gets 5 through the first and the digit gets 8 through the second.
  style.KanaFont = 0xFFFE;
  style.RomanFont = 8;
  style.NumericFont = 0xFFFD;
  style.CharHRatio = 150;
  style.CharVRatio = 0xFFFF;
  style.RotateAngle = 90;
  style.CharColor = 0xFF;
  style.DecoColor = -1;
  const OldStyleDefaults d = StyleDefaultsOf(style);
  const struct {
    char16_t unit;
    std::uint16_t font;
  } units[] = {{0x6F22, 5}, {0x3042, 5}, {u'a', 8}, {u'5', 8}};
  for (const auto& u : units) {
    CharAttr attr = kDefaultCharAttr;
    ApplyStyleDefaults(u.unit, d, attr);
    EXPECT_EQ(attr.fontId, u.font) << int{u.unit};
    EXPECT_EQ(attr.charSize, 700);
    EXPECT_EQ(attr.horzRatio, 150);
    EXPECT_EQ(attr.vertRatio, 0) << "unset in the style";
    EXPECT_EQ(attr.rotateAngle, 90);
    EXPECT_EQ(attr.charColor, 0xFFu);
    EXPECT_EQ(attr.decoColor, 0xFFFFFFFFu);
    EXPECT_EQ(attr.flags & (0xFu << 26), 0u) << "bold and italic left to the character";
  }
  // An unset record gives nothing.
  StyleFormatRecord unset{};
  static_cast<void>(InitStyleFormatRecord(unset));  // answers -1 for the unset record
  // Unset has a different mark for each kind of field: 0x7FFFFFFF for the size, 0xFFFF for fonts
  // and percentages, 0x8000 for the angle and -1 for colours.
  unset.CharSize = 0x7FFFFFFF;
  unset.JapaneseFont = unset.KanaFont = unset.RomanFont = unset.NumericFont = 0xFFFF;
  unset.CharHRatio = unset.CharVRatio = 0xFFFF;
  unset.RotateAngle = static_cast<std::int16_t>(0x8000);
  unset.CharColor = unset.DecoColor = -1;
  CharAttr attr = kDefaultCharAttr;
  ApplyStyleDefaults(u'A', StyleDefaultsOf(unset), attr);
  // The whole attribute is compared, so a flag bit set without a value to go with it would fail
  // here too.
  EXPECT_EQ(attr, kDefaultCharAttr);
}

TEST(OldCharConversions, ColoursByTheirHighBits) {
  const struct {
    std::uint32_t colour;
    unsigned code;
  } cases[] = {{0x00FFFF, 1}, {0xFFFF00, 2}, {0x00FF00, 3}, {0xFF00FF, 4}, {0x0000FF, 5},
               {0xFF0000, 6}, {0x000000, 0}, {0xFFFFFF, 0}, {0x808080, 0}, {0x7F7F7F, 0}};
  // Only the top bit of each colour byte counts, so 0x808080 is taken as white and 0x7F7F7F as
  // black. Both have code 0, which is why the way back is tried for codes 1 to 6 only.
  for (const auto& c : cases) EXPECT_EQ(CodeOfColour(c.colour), c.code) << std::hex << c.colour;
  for (unsigned code = 1; code < 7; ++code) EXPECT_EQ(CodeOfColour(ColourOfCode(code)), code);

  // White is lost on the way through a decoration word.
  CharAttr white = kDefaultCharAttr;
  white.charColor = 0xFFFFFF;
  CharAttr back = kDefaultCharAttr;
  ApplyDecorationWord({}, MakeDecorationWord(white), back);
  // Code 0 in the word reads back as no colour given, so the result is the unset value and not
  // black.
  EXPECT_EQ(back.charColor, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
