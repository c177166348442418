/*
 * Converts characters and their attributes between the older format's byte codes and packed words
 * and the editor's UTF-16 units and CharAttr. When reading, OldCharLength splits the bytes and
 * ConvertOldChar gives the unit, while ApplySizeWord and ApplyDecorationWord unpack the two words
 * into a CharAttr; ApplyStyleDefaults then fills only what is still unset. When writing,
 * EncodeUnitToOld, MakeSizeWord and MakeDecorationWord go the other way. The substitution and
 * colour tables serve both directions, so a change to one affects reading as well as writing.
 */
#include "editor-control/docfile/oldformat/char_conversions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/common/geometry_helpers.h"
#include "editor-control/docfile/oldformat/record_values.h"
#include "editor-control/textstore/char_attr.h"
#include "platform/fonts/text_library.h"
#include "platform/text/char_width.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kExternalLead = 0x1C;
constexpr std::uint8_t kQuotedExternal = 0x22;
constexpr std::uint8_t kControlLead = 0xFE;
constexpr std::uint8_t kWideAfterFd = 0xFD;
// The remainder by 0x1900 keeps results within U+E000 to U+F8FF, the private use area of the basic
// plane.
constexpr char16_t kPrivateUseFirst = 0xE000;
constexpr unsigned kPrivateUseCount = 0x1900;

constexpr std::uint16_t kAbsolute = 0x8000;
constexpr std::uint16_t kAbsoluteSwitchOff = 0x4000;
constexpr std::uint16_t kSubscriptBit = 0x0100;
constexpr std::uint16_t kTwoThirdsBit = 0x0200;
constexpr std::uint16_t kHalfHeight = 0x10;
constexpr int kSmallestAbsolute = 71;
constexpr int kLargestAbsolute = 3528;

constexpr unsigned kSwitch0 = 0;
constexpr unsigned kSwitch2 = 2;
constexpr unsigned kSwitch10 = 10;
constexpr unsigned kSwitch20 = 20;
constexpr unsigned kSwitch22 = 22;
constexpr unsigned kSwitch26 = 26;
constexpr unsigned kSwitch28 = 28;
constexpr unsigned kSwitchOff = 1;
constexpr unsigned kSwitchOn = 2;
constexpr unsigned kSubscript = 1;
// These four flags are 0x10 shifted by the decoration's index, in the same order as the 4-bit
// fields that DecorationOf reads. ApplyStyleDefaults relies on that when it shifts kUnderlineSet.
constexpr std::uint32_t kUnderlineSet = 0x10;
constexpr std::uint32_t kSecondDecorationSet = 0x20;
constexpr std::uint32_t kStrikeSet = 0x40;
constexpr std::uint32_t kThirdDecorationSet = 0x80;
constexpr std::uint8_t kUnsetByte = 0xFF;
constexpr std::uint16_t kUnsetRotation = 0xFFFF;
constexpr std::uint32_t kUnsetColour = 0xFFFFFFFF;
constexpr std::uint8_t kOutlineMark = 2;
constexpr int kLevelBase = 100;
constexpr int kStrikeKind = 7;

// Decoration word bits.
constexpr std::uint32_t kWordSwitch26 = 0x10;
constexpr std::uint32_t kWordSwitch2 = 0x20;
constexpr std::uint32_t kWordSwitch28 = 0x40;
constexpr std::uint32_t kWordMark = 0x80;
constexpr std::uint32_t kWordThirdDecoration = 0x1000;
constexpr std::uint32_t kWordStrike = 0x400000;

constexpr std::array<std::u16string_view, 14> kMarkFonts = {
    u"OrvaUnitMark",   u"OrvaUnitMarkG", u"OrvaEditMark",   u"OrvaHalfMark",  u"OrvaHalfMarkG",
    u"OrvaKanaMark",   u"OrvaKanaMarkG", u"OrvaOubunMark",  u"OrvaOubunMarkG", u"OrvaWabunMark",
    u"OrvaWabunMarkG", u"Windings",      u"Symbol",         u"Monotype Sorts"};

// A unit written as 0x1C, lead, trail in place of its code page bytes. Where unlessMarkFont is
// set, a font from kMarkFonts keeps the code page bytes.
struct Substitution {
  char16_t unit;
  std::uint8_t lead;
  std::uint8_t trail;
  bool unlessMarkFont;
};
// The tilde's coded form after its lead byte.
constexpr std::uint8_t kCodedTilde[2] = {0x2E, 0x7E};

constexpr Substitution kSubstitutions[] = {
    {0x2020, 0xF5, 0x71, true},  {0x2021, 0xF5, 0x72, true},  {0x2030, 0xF6, 0x87, true},
    {0x212B, 0xF6, 0xA0, false}, {0x2200, 0xF6, 0x4F, false}, {0x2202, 0xF6, 0x82, false},
    {0x2203, 0xF6, 0x4E, false}, {0x2207, 0xF6, 0x83, false}, {0x2208, 0xF6, 0xA1, false},
    {0x220B, 0xF6, 0xA2, false}, {0x221D, 0xF6, 0x81, false}, {0x2220, 0xF6, 0xA5, false},
    {0x2229, 0xF6, 0xA4, false}, {0x222A, 0xF6, 0xA3, false}, {0x222B, 0xF6, 0xAC, false},
    {0x222C, 0xF6, 0xAD, false}, {0x2235, 0xF6, 0xAB, false}, {0x223D, 0xF6, 0xAA, false},
    {0x2252, 0xF6, 0xA9, false}, {0x2261, 0xF6, 0xA8, false}, {0x226A, 0xF6, 0x77, false},
    {0x226B, 0xF6, 0x78, false}, {0x2282, 0xF6, 0x44, false}, {0x2283, 0xF6, 0x45, false},
    {0x2286, 0xF6, 0x48, false}, {0x2287, 0xF6, 0x49, false}, {0x22A5, 0xF6, 0xA6, false},
    {0x2312, 0xF6, 0xA7, false}, {0x266A, 0xF5, 0x70, false}, {0x266D, 0xF5, 0x6F, false},
    {0x266F, 0xF5, 0x6E, false}};

constexpr std::uint32_t kColours[8] = {0, 0x00FFFF, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFF0000, 0};
// Inverse of kColours, indexed by the three bits CodeOfColour builds. Black and white both give 0,
// which in a decoration word means no colour.
constexpr unsigned kCodeByColourBits[8] = {0, 6, 3, 2, 5, 4, 1, 0};

bool IsSubstituted(char16_t unit) {
  return std::any_of(std::begin(kSubstitutions), std::end(kSubstitutions),
                     [unit](const Substitution& s) { return s.unit == unit; });
}

bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }
bool IsLetter(std::uint8_t b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Expects a letter, which ConvertOldChar checks first; letters without a case of their own become
// a line feed.
char16_t ControlUnit(std::uint8_t letter) {
  switch (letter) {
    case 'B': return 0x000C;
    case 'C': return 0x000B;
    case 'D': return 0x0012;
    case 'I': return 0x000D;
    default: return 0x000A;
  }
}

// The remainder makes this one-way, as different codes can meet in one unit. Bytes 0x81 0x20 give
// 0x8120, remainder 0x420, so U+E420.
char16_t PrivateUseUnit(std::uint8_t high, std::uint8_t low) {
  return static_cast<char16_t>(kPrivateUseFirst + ((unsigned{high} << 8 | low) % kPrivateUseCount));
}

// Looks only at the last two bytes of a coded form and ignores the font, so the mark font
// exception plays no part in reading. The tilde is tested separately because it is not in the
// table.
std::optional<char16_t> CodedUnit(std::uint8_t lead, std::uint8_t trail) {
  if (lead == kCodedTilde[0] && trail == kCodedTilde[1]) return u'~';
  for (const Substitution& s : kSubstitutions) {
    if (s.lead == lead && s.trail == trail) return s.unit;
  }
  return std::nullopt;
}

unsigned SwitchOf(const CharAttr& a, unsigned shift) { return (a.flags >> shift) & 3u; }
unsigned DecorationOf(const CharAttr& a, unsigned which) { return (a.decoration >> (4 * which)) & 0xFu; }


// The two-byte full-width form of a single byte, when it has one.
bool Widen(std::uint8_t* bytes, int* count) {
  // Bytes must have room for two. Both buffer and count change only when every step succeeds;
  // otherwise the single byte stays as it was.
  if (!bytes || !count || *count != 1) return false;
  const std::u16string half = platform::AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(bytes), 1));
  if (half.size() != 1) return false;
  char16_t full[2] = {};
  if (platform::ConvertWidth(half.data(), 1, platform::kWidthToFull, full) != 1) return false;
  const std::string wide = platform::UnicodeToAnsi(std::u16string_view(full, 1));
  if (wide.size() != 2) return false;
  std::memcpy(bytes, wide.data(), 2);
  *count = 2;
  return true;
}

}  // namespace

// Differs from IsLeadByte in also accepting 0x80, which OldCharLength counts as a single byte.
bool IsOldLineLead(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Judges by the first byte alone, so near the end of a buffer the result can exceed what is left;
// ConvertOldName clips it for that reason.
int OldCharLength(std::uint8_t first) {
  if (first == kTab) return 1;
  if (first == kExternalLead) return 3;
  if (first == kWideAfterFd || first == kControlLead) return 2;
  return IsLeadByte(first) ? 2 : 1;
}

// The code page conversion is the same under every font.
int ConvertOldChar(std::span<const std::uint8_t> bytes, const platform::TexFontBlock* /*font*/, char16_t& unit) {
  unit = u' ';
  if (bytes.empty()) return 0;
  if (bytes.size() == 1 && bytes[0] == kTab) {
    unit = u'\t';
    return 0;
  }
  // Letters also lie in the trail byte range, so this test has to come before the code page
  // conversion, which would otherwise receive the pair.
  if (bytes.size() == 2 && bytes[0] == kControlLead && IsLetter(bytes[1])) {
    unit = ControlUnit(bytes[1]);
    return 0;
  }
  if (bytes.size() == 2 && !IsTrailByte(bytes[1])) {
    unit = PrivateUseUnit(bytes[0], bytes[1]);
    return kExternalTwoByte;
  }
  if (bytes.size() == 3) {
    // The coded forms this program writes for units the code page cannot
    // carry plainly read back as those units.
    if (const std::optional<char16_t> coded = CodedUnit(bytes[1], bytes[2])) {
      unit = *coded;
      return 0;
    }
    unit = PrivateUseUnit(bytes[1], bytes[2]);
    return bytes[1] == kQuotedExternal ? kExternalThreeByte : kExternalFontSelection;
  }
  if (bytes.size() > 3) {
    unit = PrivateUseUnit(bytes[0], bytes[1]);
    return kExternalFontSelection;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::optional<std::u16string> converted = platform::AnsiToUnicodeStrict(text);
  if (converted && converted->size() == 1) unit = (*converted)[0];
  return 0;
}

// Each character takes at least one byte and gives one unit, so dest needs room for name.size() +
// 1 units with the closing zero. External characters become spaces, since a name has no place for
// their kind.
std::size_t ConvertOldName(std::span<const std::uint8_t> name, char16_t* dest) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < name.size() && name[at] != 0) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(OldCharLength(name[at])), name.size() - at);
    char16_t unit = u' ';
    if (ConvertOldChar(name.subspan(at, length), nullptr, unit) != 0) unit = u' ';
    dest[units++] = unit;
    at += length;
  }
  dest[units] = 0;
  return units;
}

bool IsMarkFont(const platform::TexFontBlock& font) {
  // The search ends at the first zero or at the end of the array, so a name that fills the whole
  // array is not read past. The comparison is exact, including case.
  const std::u16string_view face(font.faceName,
                                 std::find(std::begin(font.faceName), std::end(font.faceName), u'\0') - font.faceName);
  return std::find(kMarkFonts.begin(), kMarkFonts.end(), face) != kMarkFonts.end();
}

// Finds the code page bytes or a blank first, then lets a substitution replace them. Returns the
// number of bytes in out. A null font selects special bytes for U+00B7 and U+007E; with a font
// both go through the code page.
int EncodeUnitToOld(char16_t unit, const platform::TexFontBlock* font, std::uint8_t (&out)[kMaxOldCharBytes],
                    std::uint8_t* copy, bool* lost) {
  int n = 0;
  if (lost) *lost = false;
  if (unit == 0x00B7 && !font) {
    out[0] = 0xA5;
    n = 1;
  } else if (unit == 0x007E && !font) {
    out[0] = kExternalLead;
    out[1] = kCodedTilde[0];
    out[2] = kCodedTilde[1];
    n = 3;
  } else {
    // The code page holds some characters of the Japanese set under another
    // code point: they are written as those bytes, not lost.
    const char16_t held = platform::CodePageFormOf(unit);
    const std::string bytes = platform::UnicodeToAnsi(std::u16string_view(&held, 1));
    // A lone question mark is the conversion's mark for a missing character, unless the unit
    // really is one. A failed unit from the substitution table is not reported as lost, because
    // its coded form can carry it.
    const bool failed = bytes.empty() || bytes.size() > kMaxOldCharBytes || (bytes == "?" && unit != u'?');
    if (failed && lost && !IsSubstituted(unit)) *lost = true;
    if (!failed) {
      std::memcpy(out, bytes.data(), bytes.size());
      n = static_cast<int>(bytes.size());
    } else if (unit > 0x7F && !platform::TestCharClass(unit, platform::char_class::kHalfWidth)) {
      // The fallback blank keeps the width: these two bytes are the full-width space in Shift-JIS,
      // while ASCII and half-width units get a plain space.
      out[0] = 0x81;
      out[1] = 0x40;
      n = 2;
    } else {
      out[0] = 0x20;
      n = 1;
    }
  }
  // The copy has to be taken before the loop, so that it holds the plain bytes even when out ends
  // up with a coded form. The return value then gives the length of out, not of the copy.
  if (copy) std::memcpy(copy, out, static_cast<std::size_t>(n));
  for (const Substitution& s : kSubstitutions) {
    if (s.unit != unit) continue;
    if (s.unlessMarkFont && font && IsMarkFont(*font)) break;
    out[0] = kExternalLead;
    out[1] = s.lead;
    out[2] = s.trail;
    return 3;
  }
  return n;
}

// A single byte counts when it is ASCII other than space, or 0xA5, the byte written for U+00B7
// without a font. Of the three-byte forms the coded tilde passes through 0x2E, while the table's
// 0xF5 and 0xF6 forms do not. Two-byte characters never count.
bool IsOldWordChar(std::span<const std::uint8_t> bytes) {
  if (bytes.size() == 1) return bytes[0] != 0x20 && (bytes[0] < 0x80 || bytes[0] == 0xA5);
  if (bytes.size() == 3) return bytes[1] == 0x20 || bytes[1] == 0x2E || bytes[1] == 0x2F;
  return false;
}

// An absolute word sets charSize from its low 12 bits and leaves the ratios alone. A relative word
// sets only the ratios: the low 4 bits choose the width and the next 4 the height, with 1 for 50,
// 2 for 200 and anything else for 100 percent.
void ApplySizeWord(std::uint16_t word, CharAttr& attr, bool roundingScale) {
  if (word & kAbsolute) {
    const std::int32_t points = word & 0x0FFF;
    const std::int32_t size = roundingScale ? RecordSizeToPageUnits(points) : ScaleByTwoAndHalf(points);
    attr.charSize = static_cast<std::uint16_t>(std::clamp(size, 0, 0xFFFF));
    attr.flags |= kCharAttrMayDiffer;
    CharAttrRef(attr).SetSwitch0((word & kAbsoluteSwitchOff) == 0);
    return;
  }
  const auto percent = [](unsigned code) { return code == 1 ? 50 : code == 2 ? 200 : 100; };
  int width = percent(word & 0xF);
  int height = percent((word >> 4) & 0xF);
  // Tested before the two-thirds step, so only a real 50 by 50 counts. Word 0x200 ends at 66 by 66
  // and must not touch switch 10.
  if (width < 100 && height < 100) CharAttrRef(attr).SetSwitch10((word & kSubscriptBit) ? 0 : 2);
  if (word & kTwoThirdsBit) {
    // Integer division gives 133, 66 and 33 from 200, 100 and 50, the values MakeSizeWord uses as
    // thresholds.
    width = width * 2 / 3;
    height = height * 2 / 3;
  }
  attr.horzRatio = static_cast<std::uint8_t>(width);
  attr.vertRatio = static_cast<std::uint8_t>(height);
  attr.flags |= kCharAttrMayDiffer;
}

// An explicit size gives an absolute word; otherwise the ratios pick the nearest relative form at
// or below them. A width of 150 and a height of 150 give 0x222, which reads back as 133 by 133.
// The relative branch may also replace a single byte in bytes by its two-byte form and raise count
// to 2.
std::uint16_t MakeSizeWord(std::uint8_t* bytes, const CharAttr& attr, int* count) {
  const int width = attr.horzRatio == 0 ? 100 : attr.horzRatio;
  const int height = attr.vertRatio == 0 ? 100 : attr.vertRatio;
  if (attr.charSize != 0) {
    // Adding half the divisor rounds to nearest. A size of 1000 at full width gives 72127 / 254 =
    // 283, then 35986 / 90 = 399, so the word is 0x818F. Only the width ratio enters here. The
    // clamp keeps the value within the 12 bits ApplySizeWord reads.
    std::int64_t value = ((std::int64_t{width} * attr.charSize / 100) * 72 + 127) / 254;
    value = (value * 127 + 45) / 90;
    value = std::clamp<std::int64_t>(value, kSmallestAbsolute, kLargestAbsolute);
    std::uint16_t word = static_cast<std::uint16_t>(kAbsolute | value);
    if (SwitchOf(attr, kSwitch0) == kSwitchOff) word |= kAbsoluteSwitchOff;
    return word;
  }
  const bool doubleByte = IsOldLeadByte(bytes);
  // Doubled and halved widths are written only for two-byte characters or a single byte that can
  // be tried for widening. Others fall through to the branches that keep the width code at 100
  // percent, with or without the two-thirds bit.
  const bool widenable = doubleByte || (count && *count == 1);
  std::uint16_t word = 0;
  bool widen = false;
  if (width >= 200 && widenable) {
    word = height >= 200 ? 0x22 : 0x02;
    widen = true;
  } else if (width >= 133 && widenable) {
    word = height >= 133 ? 0x222 : 0x202;
    widen = true;
  } else if (width >= 100) {
    word = height >= 200 ? 0x20 : 0;
  } else if (width >= 66 || !widenable) {
    word = height >= 133 ? 0x220 : 0x200;
  } else if (width >= 50) {
    word = height >= 200 ? 0x21 : height < 100 ? 0x11 : 0x01;
    widen = true;
  } else {
    word = height >= 133 ? 0x221 : height < 66 ? 0x211 : 0x201;
    widen = true;
  }
  // Only half-height words, 0x11 and 0x211, can carry the subscript bit.
  if ((word & 0xF0) == kHalfHeight && SwitchOf(attr, kSwitch10) == kSubscript) word |= kSubscriptBit;
  if (widen && !doubleByte) static_cast<void>(Widen(bytes, count));  // a byte without a wide form stays single
  return word;
}

void ApplyDecorationWord(std::span<const std::uint8_t> bytes, std::uint32_t word, CharAttr& attr) {
  CharAttrRef ref(attr);
  if (word & kWordSwitch26) ref.SetSwitch26(true);
  if (word & kWordSwitch2) ref.SetSwitch2(true);
  if (word & kWordSwitch28) ref.SetSwitch28(true);
  if (word & kWordMark) {
    attr.openFaceEdge = kOutlineMark;
    attr.flags |= kCharAttrMayDiffer;
  }
  const unsigned quarter = (word >> 8) & 3u;
  const bool doubleByte = bytes.empty() || IsOldLeadByte(bytes.data());
  // Rotation needs a two-byte character, or no bytes at all, and equal ratios. The ratios are
  // taken as attr holds them now, so a size word applied later has no say in this test.
  if (quarter != 0 && doubleByte && attr.horzRatio == attr.vertRatio) {
    attr.rotateAngle = static_cast<std::uint16_t>(quarter * 90);
    attr.flags |= kCharAttrMayDiffer;
  }
  const unsigned line = (word >> 24) & 0xFu;
  if (line != 0) {
    // One 4-bit line value serves two decorations, and this bit chooses between them: 0x03000000
    // sets underline 3, 0x03001000 sets decoration field 3 to 3. A word cannot hold both.
    if (word & kWordThirdDecoration) {
      ref.SetDecorationField3(static_cast<int>(line));
    } else {
      ref.SetUnderline(static_cast<int>(line));
    }
  }
  if (const unsigned text = (word >> 16) & 7u; text != 0) {
    attr.charColor = ColourOfCode(text);
    attr.flags |= kCharAttrMayDiffer;
  }
  if (const unsigned deco = (word >> 19) & 7u; deco != 0) {
    attr.decoColor = ColourOfCode(deco);
    attr.flags |= kCharAttrMayDiffer;
  }
  const unsigned strike = (word >> 22) & 3u;
  // The two bits act as one code: 3 is decoration field 1, while 1 and 2 are both strikeout.
  if (strike == 3) {
    ref.SetDecorationField1(1);
  } else if (strike != 0) {
    ref.SetStrikeout(kStrikeKind);
  }
  if (const unsigned level = (word >> 28) & 7u; level != 0) {
    attr.pattern = static_cast<std::uint8_t>(level + kLevelBase);
    attr.flags |= kCharAttrMayDiffer;
  }
}

// Packs the set attributes into one word. Where two decorations share bits only one survives: the
// third wins over the underline, and the strikeout over the second decoration. Unset markers leave
// their bits at 0, which ApplyDecorationWord reads as nothing to apply.
std::uint32_t MakeDecorationWord(const CharAttr& attr) {
  std::uint32_t word = 0;
  if (SwitchOf(attr, kSwitch2) == kSwitchOn) word |= kWordSwitch2;
  if (attr.openFaceEdge != 0 && attr.openFaceEdge != kUnsetByte) word |= kWordMark;
  // Angles round down to quarter turns, so 270 gives 3 and 45 gives 0.
  if (attr.rotateAngle != kUnsetRotation) word |= ((attr.rotateAngle / 90u) % 4u) << 8;
  const unsigned third = DecorationOf(attr, 3);
  const unsigned underline = DecorationOf(attr, 0);
  if ((attr.flags & kThirdDecorationSet) && third != 0) {
    word |= (third << 24) | kWordThirdDecoration;
  } else if ((attr.flags & kUnderlineSet) && underline != 0) {
    word |= underline << 24;
  }
  if (attr.charColor != kUnsetColour) word |= CodeOfColour(attr.charColor) << 16;
  if (attr.decoColor != kUnsetColour) word |= CodeOfColour(attr.decoColor) << 19;
  if ((attr.flags & kStrikeSet) && DecorationOf(attr, 2) != 0) {
    word |= kWordStrike;
  } else if ((attr.flags & kSecondDecorationSet) && DecorationOf(attr, 1) != 0) {
    word |= 3u << 22;
  }
  if (attr.pattern != 0 && attr.pattern != kUnsetByte) {
    // Levels are stored above 100, so pattern 103 is written as 3 and read back as 103. A pattern
    // from 1 to 100 is written as level 1, since 0 would mean no level.
    const unsigned level = attr.pattern <= kLevelBase ? 1u : attr.pattern - kLevelBase;
    word |= (level & 7u) << 28;
  }
  return word;
}

// MakeDecorationWord leaves the bits for switches 26 and 28 clear; callers that need them must use
// this form.
std::uint32_t MakeDecorationWordEx(const CharAttr& attr) {
  std::uint32_t word = MakeDecorationWord(attr);
  const auto isSet = [](unsigned v) { return v == 1 || v == 2; };
  if (isSet(SwitchOf(attr, kSwitch26))) word |= kWordSwitch26;
  if (isSet(SwitchOf(attr, kSwitch28))) word |= kWordSwitch28;
  return word;
}

// The result indexes classFonts and the 4-bit groups of classMask, so its numbering must match the
// font order in StyleDefaultsOf: Japanese, kana, Roman, numeric. A zero unit and whatever no test
// claims belong to class 0.
int OldCharClass(char16_t unit) {
  using namespace platform::char_class;
  if (unit == 0) return 0;
  if (platform::TestCharClass(unit, kDigits)) return 3;
  if (platform::TestCharClass(unit, kLetters | kHalfSymbol | kHalfSpace) || platform::IsFormSymbol(unit)) return 2;
  if (platform::IsKanaChar(unit) || platform::TestCharClass(unit, kHalfKana | kHalfKanaSymbol)) return 1;
  return 0;
}

OldStyleDefaults StyleDefaultsOf(const StyleFormatRecord& style) {
  constexpr std::int32_t kUnsetSize = 0x7FFFFFFF;
  constexpr std::uint16_t kUnsetRatio = 0xFFFF;
  constexpr std::uint16_t kUnsetFont = 0xFFFF;
  constexpr std::uint16_t kSameAsJapanese = 0xFFFE;
  constexpr std::uint16_t kSameAsRoman = 0xFFFD;
  constexpr std::uint16_t kNotATableFont = 0x8000;
  // Bits 4c+3 and 4c+1 set: no class gives switch 26 or 28.
  constexpr std::uint16_t kNoClassSwitches = 0xAAAA;
  OldStyleDefaults d;
  if (style.CharSize != kUnsetSize) d.size = style.CharSize;
  // A style record gives no values for switches 26 and 28, so the mask marks both as absent in all
  // four classes.
  d.classMask = kNoClassSwitches;
  const std::uint16_t fonts[4] = {style.JapaneseFont, style.KanaFont, style.RomanFont, style.NumericFont};
  for (std::size_t c = 0; c < 4; ++c) {
    const std::uint16_t f = fonts[c];
    // The two references also have the 0x8000 bit set, so they must be recognised before that bit
    // turns a value into no font.
    d.classFonts[c] = f == kSameAsJapanese ? OldStyleDefaults::kSameAsClass0
                      : f == kSameAsRoman  ? OldStyleDefaults::kSameAsClass2
                      : f == kUnsetFont || (f & kNotATableFont) != 0 ? std::int16_t{-1}
                                                                    : static_cast<std::int16_t>(f);
  }
  d.rotation = style.RotateAngle;
  const auto ratio = [](std::uint16_t v) {
    return v == kUnsetRatio || v == static_cast<std::uint16_t>(OldStyleDefaults::kNoRotation) ? std::int16_t{-1}
                                                                                             : static_cast<std::int16_t>(v);
  };
  d.widthPercent = ratio(style.CharHRatio);
  d.heightPercent = ratio(style.CharVRatio);
  d.textColour = style.CharColor;
  d.decorationColour = style.DecoColor;
  return d;
}

bool FontStyleSwitchUnset(const CharAttr& attr) {
  return SwitchOf(attr, kSwitch26) == 0 || SwitchOf(attr, kSwitch28) == 0;
}

void TakeFontStyleFlags(int first, int second, CharAttr& attr) {
  CharAttrRef ref(attr);
  // Only a switch still at 0 is filled, so a value from the text or from an earlier step wins. The
  // order of this call and ApplyStyleDefaults therefore decides which source supplies the
  // switches.
  if (SwitchOf(attr, kSwitch26) == 0) ref.SetSwitch26(first != 0);
  if (SwitchOf(attr, kSwitch28) == 0) ref.SetSwitch28(second != 0);
}

// Fills each attribute only while it holds its unset marker: 0 for size, ratios and switches, all
// ones for font, rotation, edge, pattern and colours. It must run after the character's own words
// are applied, or the style would take their place in the fields it fills. The unit matters only
// for fonts and switches 26 and 28.
void ApplyStyleDefaults(char16_t unit, const OldStyleDefaults& style, CharAttr& attr) {
  CharAttrRef ref(attr);
  if (attr.charSize == 0 && style.size != OldStyleDefaults::kNoSize) {
    attr.charSize = static_cast<std::uint16_t>(std::clamp(style.size, 0, 0xFFFF));
  }
  const bool noFont = attr.fontId == 0xFFFF;
  if (noFont || SwitchOf(attr, kSwitch26) == 0 || SwitchOf(attr, kSwitch28) == 0) {
    const unsigned c = static_cast<unsigned>(OldCharClass(unit));
    const auto bit = [&](unsigned n) { return (style.classMask >> n) & 1u; };
    // Each class has four mask bits: 4c+3 says switch 26 has no value and 4c+2 is the value; 4c+1
    // and 4c do the same for switch 28. With mask 0x0400, class 2 turns switch 26 on and switch 28
    // off.
    if (SwitchOf(attr, kSwitch26) == 0 && !bit(4 * c + 3)) ref.SetSwitch26(bit(4 * c + 2) != 0);
    if (SwitchOf(attr, kSwitch28) == 0 && !bit(4 * c + 1)) ref.SetSwitch28(bit(4 * c) != 0);
    if (noFont) {
      // A reference to another class is followed once. If no table font results, the value is
      // negative and fontId stays unset.
      std::int16_t font = style.classFonts[c];
      if (font == OldStyleDefaults::kSameAsClass2) {
        font = style.classFonts[2];
      } else if (font == OldStyleDefaults::kSameAsClass0) {
        font = style.classFonts[0];
      }
      if (font >= 0) attr.fontId = static_cast<std::uint16_t>(font);
    }
  }
  if (attr.rotateAngle == kUnsetRotation && style.rotation != OldStyleDefaults::kNoRotation) {
    attr.rotateAngle = static_cast<std::uint16_t>(style.rotation);
  }
  if (attr.horzRatio == 0 && style.widthPercent != -1) attr.horzRatio = static_cast<std::uint8_t>(style.widthPercent);
  if (attr.vertRatio == 0 && style.heightPercent != -1) attr.vertRatio = static_cast<std::uint8_t>(style.heightPercent);
  if (attr.openFaceEdge == kUnsetByte && style.mark != OldStyleDefaults::kNoMark) {
    attr.openFaceEdge = static_cast<std::uint8_t>(style.mark);
  }
  if (attr.pattern == kUnsetByte && style.level != -1) attr.pattern = static_cast<std::uint8_t>(style.level);
  using Setter = void (CharAttrRef::*)(int);
  // The order follows the decoration index, so entry n belongs to flag 0x10 << n and to
  // decorations[n].
  constexpr Setter kDecorationSetters[4] = {&CharAttrRef::SetUnderline, &CharAttrRef::SetDecorationField1,
                                            &CharAttrRef::SetStrikeout, &CharAttrRef::SetDecorationField3};
  for (unsigned which = 0; which < 4; ++which) {
    if ((attr.flags & (kUnderlineSet << which)) || style.decorations[which] == OldStyleDefaults::kNoByte) continue;
    (ref.*kDecorationSetters[which])(style.decorations[which]);
  }
  if (attr.charColor == kUnsetColour && style.textColour != -1) attr.charColor = static_cast<std::uint32_t>(style.textColour);
  if (attr.decoColor == kUnsetColour && style.decorationColour != -1) {
    attr.decoColor = static_cast<std::uint32_t>(style.decorationColour);
  }
  // The four bytes belong to switches 0, 2, 20 and 22, in that order.
  const std::uint8_t* on = style.switchBytes;
  if (SwitchOf(attr, kSwitch0) == 0 && on[0] != OldStyleDefaults::kNoByte) ref.SetSwitch0(on[0] != 0);
  if (SwitchOf(attr, kSwitch2) == 0 && on[1] != OldStyleDefaults::kNoByte) ref.SetSwitch2(on[1] != 0);
  if (SwitchOf(attr, kSwitch20) == 0 && on[2] != OldStyleDefaults::kNoByte) ref.SetSwitch20(on[2] != 0, false);
  if (SwitchOf(attr, kSwitch22) == 0 && on[3] != OldStyleDefaults::kNoByte) ref.SetSwitch22(on[3] != 0, false);
}

std::uint32_t ColourOfCode(unsigned code) { return kColours[code & 7u]; }

unsigned CodeOfColour(std::uint32_t colour) {
  // Each colour byte counts as on from 0x80 upward, which rounds any colour to one of eight.
  // 0xFF0000 sets only the last bit, giving index 1 and code 6, and kColours[6] is 0xFF0000 again.
  const unsigned bits = ((colour & 0x80) ? 4u : 0u) | ((colour & 0x8000) ? 2u : 0u) | ((colour & 0x800000) ? 1u : 0u);
  return kCodeByColourBits[bits];
}

}  // namespace mavo::ovmavo::oldformat
