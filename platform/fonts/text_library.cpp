/*
 * Answers font questions from one constant table of six faces, and converts font blocks to and
 * from the 64-byte records of the older document format. Faces are looked up by exact name, and
 * blocks are filled by FillBlock, which resets everything, or by ApplyFace, which sets only what
 * depends on face and style. The position in the table doubles as the old font number, so the
 * table's order is part of the record format. Startup state, gaiji names, the armed test failure
 * and the input notices are plain process-wide variables without a lock.
 */
#include "platform/fonts/text_library.h"
#include "platform/fonts/old_font_records.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Japanese faces map to the IPA fonts; 10.5 points in hundredths of a millimetre.
constexpr std::u16string_view kDefaultFace = u"IPA明朝";
constexpr std::u16string_view kAlternateFace = u"IPAゴシック";
constexpr std::u16string_view kStandardStyle = u"標準";
// 10.5 points x 2540 / 72 = 370.4, cut to 370.
constexpr std::int32_t kDefaultHeight = 370;
constexpr std::uint8_t kShiftJisCharSet = 128;
constexpr std::int32_t kNormalWeight = 400;
constexpr std::int32_t kBoldWeight = 700;
// The lowest weight TexResolveFont takes as bold; the old-record functions compare with
// kBoldWeight instead.
constexpr std::int32_t kBoldFrom = 600;
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr std::int32_t kCanServeAsRoman = kTexRomanCapable;
constexpr std::int32_t kCanServeAsJapanese = kTexJapaneseCapable;
// The value of a block's orientation field that TexConvertFontNames takes as its mark.
constexpr int kMarkedForConversion = 1;

// The faces the library offers; Japanese faces stand for the IPA fonts.
struct Face {
  std::u16string_view name;
  std::uint8_t charSet;
  std::int32_t capabilities;
};
// Index + 1 is the old number written into records, so inserting or reordering entries would
// change the numbers of existing faces. TexEnumFonts and TexFontByIndex follow the same order.
constexpr std::array<Face, 6> kFaces = {{
    {u"ＭＳ 明朝", kShiftJisCharSet, kCanServeAsRoman | kCanServeAsJapanese},
    {u"ＭＳ ゴシック", kShiftJisCharSet, kCanServeAsRoman | kCanServeAsJapanese},
    {u"IPA明朝", kShiftJisCharSet, kCanServeAsRoman | kCanServeAsJapanese},
    {u"IPAゴシック", kShiftJisCharSet, kCanServeAsRoman | kCanServeAsJapanese},
    {u"Times New Roman", kAnsiCharSet, kCanServeAsRoman},
    {u"Arial", kAnsiCharSet, kCanServeAsRoman},
}};

// Style names by (bold, italic).
constexpr std::u16string_view kStyleNames[2][2] = {{u"標準", u"斜体"}, {u"太字", u"太字 斜体"}};

std::u16string gaijiNames[2];

// The step that fails next: 1 for TexInitialize, 2 for TexStartup, 0 when nothing is armed.
int failStep = 0;
bool started = false;
std::uint32_t focusNotices = 0;
TexInputLanguage inputLanguage;

// Copies at most 31 units and zeroes the rest, so the result is terminated and equal names give
// equal arrays, which TexIsProportionalFace compares whole. src must not point into dst, because
// dst is cleared first.
void CopyName(char16_t (&dst)[32], std::u16string_view src) {
  std::fill(std::begin(dst), std::end(dst), u'\0');
  std::copy_n(src.begin(), std::min<std::size_t>(src.size(), 31), dst);
}

void FillBlock(TexFontBlock& b, std::u16string_view face) {
  b = TexFontBlock{};
  b.height = kDefaultHeight;
  b.weight = kNormalWeight;
  b.charSet = kShiftJisCharSet;
  b.attributes2 = kCanServeAsRoman | kCanServeAsJapanese;
  CopyName(b.faceName, face);
  CopyName(b.styleName, kStandardStyle);
}

const Face* FindFace(std::u16string_view name) {
  for (const Face& f : kFaces) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

// The view ends at the first zero, or after all 32 units when there is none. It points into the
// block and is valid only as long as the block is.
std::u16string_view NameOf(const char16_t (&units)[32]) {
  return std::u16string_view(units, std::find(std::begin(units), std::end(units), u'\0') - std::begin(units));
}

// Leaves height and the other fields as they are. Weight is normalised: a bold block of 800 comes
// out as 700.
void ApplyFace(TexFontBlock& b, const Face& face, bool bold, bool italic) {
  CopyName(b.faceName, face.name);
  b.charSet = face.charSet;
  b.attributes2 = face.capabilities;
  b.weight = bold ? kBoldWeight : kNormalWeight;
  b.italic = italic ? 1 : 0;
  CopyName(b.styleName, kStyleNames[bold][italic]);
}

// Leaves bold and italic untouched when the name is unknown; TexResolveFont relies on that and
// keeps its false defaults.
bool StyleFromName(std::u16string_view name, bool& bold, bool& italic) {
  for (int b = 0; b < 2; ++b) {
    for (int i = 0; i < 2; ++i) {
      if (kStyleNames[b][i] != name) continue;
      bold = b != 0;
      italic = i != 0;
      return true;
    }
  }
  return false;
}

// Disarms the failure only when the asked step is the armed one, so it strikes once and calls of
// the other step do not use it up.
bool TakeFailure(int step) {
  if (failStep != step) return false;
  failStep = 0;
  return true;
}

}  // namespace

bool TexInitialize(TexFontBlock* defaultFont, const void* reserved1, const void* reserved2) {
  // The failure is asked for first, so an armed one is used up even by a call whose arguments are
  // wrong.
  if (TakeFailure(1) || defaultFont == nullptr || reserved1 != nullptr || reserved2 != nullptr) {
    return false;
  }
  FillBlock(*defaultFont, kDefaultFace);
  return true;
}

bool TexStartup(int mode, TexFontBlock* alternateFont) {
  if (TakeFailure(2) || mode != 1 || alternateFont == nullptr) return false;
  FillBlock(*alternateFont, kAlternateFace);
  started = true;
  return true;
}

bool TexIsStarted() { return started; }

bool TexResolveFont(const TexFontBlock& in, int mode, TexFontBlock* out) {
  const Face* face = FindFace(NameOf(in.faceName));
  if (mode != 1 || out == nullptr || face == nullptr) return false;
  bool bold = false;
  bool italic = false;
  // An unknown or empty style name is no error here: weight and the italic flag then decide alone.
  StyleFromName(NameOf(in.styleName), bold, italic);
  // Working on a copy lets out be the same block as in.
  TexFontBlock resolved = in;
  ApplyFace(resolved, *face, bold || in.weight >= kBoldFrom, italic || in.italic != 0);
  *out = resolved;
  return true;
}

bool TexResolveFontSpec(std::u16string_view spec, std::uint32_t styleCode, TexFontBlock* out) {
  // Without a comma the whole text is the face and the style is 標準. "Arial," has an empty style
  // name, which matches nothing and fails when the style goes by name.
  const std::size_t comma = spec.find(u',');
  const std::u16string_view faceName = spec.substr(0, comma);
  const std::u16string_view styleName = comma == spec.npos ? kStandardStyle : spec.substr(comma + 1);
  const Face* face = FindFace(faceName);
  if (out == nullptr || face == nullptr) return false;
  bool bold = (styleCode & kTexStyleBold) != 0;
  bool italic = (styleCode & kTexStyleItalic) != 0;
  // A successful lookup sets both flags anew. With any other code the text after the comma is not
  // checked at all.
  if (styleCode == kTexStyleByName && !StyleFromName(styleName, bold, italic)) return false;
  TexFontBlock b;
  b.height = kDefaultHeight;
  ApplyFace(b, *face, bold, italic);
  *out = b;
  return true;
}

// Names are kept in UTF-16 already: conversion only clears the mark.
bool TexConvertFontNames(TexFontBlock* block) {
  if (block == nullptr || block->orientation != kMarkedForConversion) return false;
  block->orientation = 0;
  return true;
}

// Pages through the matching faces: with the Roman filter and a capacity of 4, first = 0 gives 4,
// first = 4 gives 2 and first = 6 gives 0. Wrong arguments also give 0.
int TexEnumFonts(std::uint32_t filter, int first, TexFontBlock* out, int capacity) {
  if (out == nullptr || first < 0 || capacity <= 0 || (filter & kTexEnumFaces) == 0) return 0;
  std::int32_t wanted = 0;
  if (filter & kTexEnumRoman) wanted |= kCanServeAsRoman;
  if (filter & kTexEnumJapanese) wanted |= kCanServeAsJapanese;
  int seen = 0;
  int filled = 0;
  for (const Face& f : kFaces) {
    // A face must have every wanted capability; with none wanted, all pass.
    if ((f.capabilities & wanted) != wanted) continue;
    // Counts matching faces only, so first is a position in the filtered list and not in the
    // table.
    if (seen++ < first) continue;
    if (filled == capacity) break;
    TexFontBlock b;
    b.height = kDefaultHeight;
    ApplyFace(b, f, false, false);
    out[filled++] = b;
  }
  return filled;
}

bool TexRegisterGaijiFont(int index, std::u16string_view name) {
  if (index != 0 && index != 1) return false;
  gaijiNames[index].assign(name);
  return true;
}

std::u16string TexGaijiFontName(int index) { return index == 0 || index == 1 ? gaijiNames[index] : std::u16string(); }

std::int32_t TexFixedGridAdvance(char16_t unit, std::int32_t em) {
  // Printable ASCII and half-width katakana. Halving rounds down: an em of 25 gives 12.
  bool halfWidth = (unit >= 0x20 && unit <= 0x7E) || (unit >= 0xFF61 && unit <= 0xFF9F);
  return halfWidth ? em / 2 : em;
}

std::uint32_t TexCharFlags(char16_t unit) {
  constexpr char16_t kFirstPrintable = 0x20;
  constexpr char16_t kLastAscii = 0x7E;
  constexpr char16_t kLastWestern = 0x036F;
  if (unit < kFirstPrintable) return 0;
  // Digits must be tested before the ASCII range that contains them, or they would come back as
  // Roman.
  if (unit >= u'0' && unit <= u'9') return kTexCharNumeric;
  if (unit <= kLastAscii) return kTexCharRoman;
  if (unit <= kLastWestern) return kTexCharWestern;
  const bool kana = (unit >= 0x3041 && unit <= 0x30FF) || (unit >= 0xFF61 && unit <= 0xFF9F);
  return kana ? kTexCharKana : kTexCharJapanese;
}

bool TexIsProportionalFace(const TexFontBlock& font) {
  constexpr std::uint8_t kPitchMask = 0x3;
  constexpr std::uint8_t kVariablePitch = 0x2;
  // The low two bits hold the pitch: 0x12 & 0x3 is 2, variable. This test precedes the kept answer
  // because that answer is keyed by the face name alone.
  if ((font.pitchAndFamily & kPitchMask) == kVariablePitch) return true;
  // The Latin faces the library offers set their letters proportionally.
  // Asked for every character laid out, mostly of one face: the last answer is kept.
  thread_local char16_t lastName[std::size(TexFontBlock{}.faceName)] = {};
  thread_local bool lastAnswer = false;
  thread_local bool answered = false;
  // All 32 units are compared, past the terminator too; a difference there only costs a new
  // lookup. The answer cannot go stale, since the face table is constant, and each thread keeps
  // its own.
  if (answered && std::equal(std::begin(lastName), std::end(lastName), std::begin(font.faceName))) return lastAnswer;
  const Face* face = FindFace(NameOf(font.faceName));
  std::copy(std::begin(font.faceName), std::end(font.faceName), std::begin(lastName));
  lastAnswer = face && face->charSet == kAnsiCharSet;
  answered = true;
  return lastAnswer;
}

// Only the user-interface thread types; the fixed grid measures the same in
// every input language, so the notices are only kept.
void TexNotifyFocus() { ++focusNotices; }

void TexNotifyInputLanguage(std::uint32_t charSet, std::uintptr_t layout) { inputLanguage = {charSet, layout}; }

TexInputLanguage TexCurrentInputLanguage() { return inputLanguage; }

std::uint32_t TexFocusNotices() { return focusNotices; }

namespace {
constexpr std::uint8_t kSymbolCharSet = 2;
constexpr int kWesternCodePage = 1252;
// The western code page where it differs from Latin-1: 0x80-0x9F; 0 names nothing.
constexpr std::array<char16_t, 32> kWesternHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

// Picks the conversion for a character set. TexConvertSymbolBytes itself converts only for code
// page 1252.
int TexSymbolConversion(std::uint8_t charSet) {
  switch (charSet) {
    case kSymbolCharSet: return kTexBytesAsTheyAre;
    case kShiftJisCharSet: return kTexAnsiCodePage;
    case kAnsiCharSet: return kWesternCodePage;
    default: return kTexNoConversion;
  }
}

bool TexConvertSymbolBytes(int codePage, const std::uint8_t* bytes, int count, char16_t* unit) {
  if (codePage != kWesternCodePage || !bytes || !unit || count != 1) return false;
  const std::uint8_t b = bytes[0];
  // Byte 0x99 reads entry 25, U+2122; bytes outside 0x80-0x9F equal their code point.
  const char16_t u = b >= 0x80 && b < 0xA0 ? kWesternHigh[b - 0x80] : static_cast<char16_t>(b);
  // Zero from the table means an unassigned byte such as 0x81, and *unit stays untouched. A zero
  // byte itself is valid and converts to U+0000.
  if (u == 0 && b != 0) return false;
  *unit = u;
  return true;
}

void TexFailNextStartupForTests(int step) { failStep = step; }

namespace {

constexpr std::size_t kOldNumberAt = 2;
constexpr std::size_t kOldFaceAt = 32;
constexpr std::size_t kOldFaceSize = 32;
constexpr std::uint16_t kFirstNamedNumber = 0x100;

// A face of the table gets 1 to 6. Any other name is hashed, the same way on each run; two names
// may share a number, but TexOldRecordToBlock reads the face text and needs the number only to be
// nonzero.
std::uint16_t OldNumberOfFace(std::u16string_view face) {
  for (std::size_t i = 0; i < kFaces.size(); ++i) {
    if (kFaces[i].name == face) return static_cast<std::uint16_t>(i + 1);
  }
  std::uint32_t hash = 2166136261u;
  for (const char16_t c : face) hash = (hash ^ c) * 16777619u;
  // The remainder is below 0xFF00, so the result lies in 0x100 to 0xFFFF and meets neither 0 nor a
  // table number.
  return static_cast<std::uint16_t>(kFirstNamedNumber + hash % (0x10000u - kFirstNamedNumber));
}

// Little-endian and signed: bytes 8E FE read as -370. Put16 keeps just the low 16 bits of a value.
std::int16_t Get16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }
void Put16(std::uint8_t* p, std::int32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

bool TexOldNumberToBlock(std::uint16_t number, TexFontBlock* out) {
  if (!out || number == 0 || number > kFaces.size()) return false;
  FillBlock(*out, kFaces[number - 1].name);
  // FillBlock assumes a Japanese face; numbers 5 and 6 are Latin, so character set and
  // capabilities are replaced.
  out->charSet = kFaces[number - 1].charSet;
  out->attributes2 = kFaces[number - 1].capabilities;
  return true;
}

bool TexOldRecordToBlock(const std::uint8_t* record, TexFontBlock* out) {
  if (!record || !out || Get16(record + kOldNumberAt) == 0) return false;
  // A face may fill all 32 bytes without a terminator, so the count bounds the read.
  std::size_t n = 0;
  while (n < kOldFaceSize && record[kOldFaceAt + n] != 0) ++n;
  const std::u16string face = AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(record + kOldFaceAt), n));
  if (face.empty()) return false;
  FillBlock(*out, face);
  // These overwrite FillBlock's defaults and must follow it. The record holds no capabilities, so
  // attributes2 keeps both bits.
  out->height = Get16(record);
  out->charSet = record[4];
  out->italic = record[5];
  out->weight = Get16(record + 6);
  out->underline = record[8];
  out->strikeOut = record[9];
  out->pitchAndFamily = record[10];
  out->quality = record[11];
  out->width = Get16(record + 12);
  out->escapement = Get16(record + 14);
  out->orientation = Get16(record + 16);
  out->outPrecision = record[20];
  out->clipPrecision = record[21];
  // The record holds no style name; it is derived from weight and italic.
  CopyName(out->styleName, kStyleNames[out->weight >= kBoldWeight][out->italic != 0]);
  return true;
}

int TexBlockToOldRecord(const TexFontBlock& block, std::uint8_t* record) {
  if (!record || block.faceName[0] == 0) return 0;
  // Clears the bytes no field uses and supplies the zero that ends the face.
  std::fill_n(record, kTexOldFontSize, std::uint8_t{0});
  const std::u16string_view face = NameOf(block.faceName);
  Put16(record, block.height);
  Put16(record + kOldNumberAt, OldNumberOfFace(face));
  record[4] = block.charSet;
  record[5] = block.italic;
  Put16(record + 6, block.weight);
  record[8] = block.underline;
  record[9] = block.strikeOut;
  record[10] = block.pitchAndFamily;
  record[11] = block.quality;
  Put16(record + 12, block.width);
  Put16(record + 14, block.escapement);
  Put16(record + 16, block.orientation);
  record[20] = block.outPrecision;
  record[21] = block.clipPrecision;
  // Whole characters only: the face ends before one that would not fit.
  std::size_t at = 0;
  for (const char16_t unit : face) {
    const std::string bytes = UnicodeToAnsi(std::u16string_view(&unit, 1));
    // Using >= keeps the last byte zero: at 30, a two-byte character would reach 32 and is left
    // out, while a one-byte one still fits.
    if (at + bytes.size() >= kOldFaceSize) break;
    std::copy(bytes.begin(), bytes.end(), record + kOldFaceAt + at);
    at += bytes.size();
  }
  return kTexOldDone | (block.italic ? kTexOldItalic : 0) | (block.weight >= kBoldWeight ? kTexOldBold : 0);
}

bool TexFontByIndex(int index, TexFontBlock* out) {
  // The range is checked before the cast, which would otherwise wrap a large index into a valid
  // number.
  if (!out || index < 0 || static_cast<std::size_t>(index) >= kFaces.size()) return false;
  return TexOldNumberToBlock(static_cast<std::uint16_t>(index + 1), out);
}

}  // namespace mavo::platform
