#pragma once
// The text measurement library: its start-up and the two process-wide font
// blocks it fills then (the default font and the alternate default font), which
// font ids with bit 15 set resolve to; and the measurement of runs of codes,
// either from the outline fonts the faces map to or on a fixed grid (a
// full-width unit one em, a half-width unit half an em) for layouts that must
// not depend on the machine's fonts.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mavo::platform {

// Logical font block as the library reads and fills it.
struct TexFontBlock {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char16_t faceName[32] = {};
  std::int32_t attributes1 = 0;
  std::int32_t attributes2 = 0;
  std::int32_t attributes3 = 0;
  char16_t styleName[32] = {};

  // Member for member, as one compare of the bytes: the block has no padding,
  // and text painting compares a block for every character it collects.
  friend bool operator==(const TexFontBlock& a, const TexFontBlock& b) {
    static_assert(std::has_unique_object_representations_v<TexFontBlock>);
    return std::memcmp(&a, &b, sizeof(TexFontBlock)) == 0;
  }
};

// Attribute word 2: what a face can serve as.
inline constexpr std::int32_t kTexRomanCapable = 0x1;
inline constexpr std::int32_t kTexJapaneseCapable = 0x20000;

// Style codes of a resolution: 0 takes the style the name gives.
inline constexpr std::uint32_t kTexStyleByName = 0;
inline constexpr std::uint32_t kTexStylePlain = 0x10000;
inline constexpr std::uint32_t kTexStyleItalic = 0x20000;
inline constexpr std::uint32_t kTexStyleBold = 0x40000;

// Enumeration filters: plain faces, only those that can serve as Roman or as
// Japanese text.
inline constexpr std::uint32_t kTexEnumFaces = 0x20000;
inline constexpr std::uint32_t kTexEnumRoman = 0x400;
inline constexpr std::uint32_t kTexEnumJapanese = 0x800;

// First start-up call: fills the default font block. The two further arguments
// are reserved and must be null. Answers true on success.
[[nodiscard]] bool TexInitialize(TexFontBlock* defaultFont, const void* reserved1, const void* reserved2);

// Second start-up call, only after TexInitialize succeeded: fills the alternate
// default font block. Mode 1 is the only mode the engine asks for.
[[nodiscard]] bool TexStartup(int mode, TexFontBlock* alternateFont);

[[nodiscard]] bool TexIsStarted();

// Resolves a logical font block to the face the library offers for it: the
// face's character set and capabilities, the canonical style name. Mode 1 is
// the only mode the engine asks for. False when the face is unknown.
[[nodiscard]] bool TexResolveFont(const TexFontBlock& in, int mode, TexFontBlock* out);

// Resolves "face,style" (the style "標準" when no comma) in the given style
// code. False when the face or, with kTexStyleByName, the style is unknown.
[[nodiscard]] bool TexResolveFontSpec(std::u16string_view spec, std::uint32_t styleCode, TexFontBlock* out);

// Converts the face and style names of a block marked for conversion
// (orientation 1) and clears the mark. False for an unmarked block.
[[nodiscard]] bool TexConvertFontNames(TexFontBlock* block);

// Fills up to capacity plain faces that pass filter, from the first-th on;
// answers how many.
[[nodiscard]] int TexEnumFonts(std::uint32_t filter, int first, TexFontBlock* out, int capacity);

// Registers the user-defined character font of slot 0 or 1 under a name.
[[nodiscard]] bool TexRegisterGaijiFont(int index, std::u16string_view name);
std::u16string TexGaijiFontName(int index);

// Fixed-grid advance of one unit, in the units of em.
[[nodiscard]] std::int32_t TexFixedGridAdvance(char16_t unit, std::int32_t em);

// The library's character flags: the script a unit is set in, by which a
// font slot is chosen. 0 for a control unit.
inline constexpr std::uint32_t kTexCharJapanese = 0x01;
inline constexpr std::uint32_t kTexCharKana = 0x02;
inline constexpr std::uint32_t kTexCharRoman = 0x04;    // ASCII letters and signs
inline constexpr std::uint32_t kTexCharNumeric = 0x08;  // ASCII digits
inline constexpr std::uint32_t kTexCharWestern = 0x40;  // Latin letters and signs past ASCII
[[nodiscard]] std::uint32_t TexCharFlags(char16_t unit);
// Whether the face sets Latin letters at their own widths rather than on
// the half-width grid.
[[nodiscard]] bool TexIsProportionalFace(const TexFontBlock& font);

// Widths of measured runs are in 1/1024 of the em: 1024 is a full square.
inline constexpr std::int32_t kTexFullSquare = 1024;

// Where run widths come from. Outline measurement falls back to the grid for
// a code the face has no glyph for.
enum class TexMetric { kOutline, kFixedGrid };
// Process-wide; the outline metric until set.
void TexSetMetric(TexMetric metric);
TexMetric TexGetMetric();

// Measures count codes in the face, weight and slant of font into widths
// (1/1024 of the em); full, when given, receives for each code whether its
// glyph fills the square. A surrogate pair is one character: its first unit
// gets the width, its second 0. A character the face has no glyph for is
// measured in the face that lends it (TexFallbackFaces). False, widths from
// the grid, when the face's font file cannot be found or read.
[[nodiscard]] bool TexMeasureRun(const TexFontBlock& font, const char16_t* codes, int count, std::int32_t* widths,
                                 bool* full = nullptr);

// The text metrics of a logical font as the window system reports them:
// the cell height (ascent and descent) and the average character width, in
// pixels at the block's height (negative: the character height; 0: the
// default). From the face's outline font, or the fixed grid's (height the em,
// width half of it) when that metric is set or the face cannot be had (then
// false).
struct TexTextMetricsRecord {
  std::int32_t height = 0;
  std::int32_t aveCharWidth = 0;
};
inline constexpr std::int32_t kTexDefaultTextHeight = 12;
inline constexpr std::int32_t kTexLongestTextHeight = 0x7FFF;
[[nodiscard]] bool TexTextMetrics(const TexFontBlock& font, TexTextMetricsRecord* out);

// Surrogate pairs.
[[nodiscard]] constexpr bool TexIsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
[[nodiscard]] constexpr bool TexIsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
[[nodiscard]] constexpr char32_t TexCodePoint(char16_t high, char16_t low) {
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

// The outline family a face name is set in, for measuring and drawing alike:
// the Japanese system faces stand for the IPA faces, the edit-mark face
// ("@" marks a face turned for vertical writing) for a face that holds the
// mark symbols.
std::string TexFamilyOfFace(std::u16string_view face);
[[nodiscard]] bool TexIsEditMarkFace(std::u16string_view face);
// The symbol an edit-mark code is shown as; the code itself when it has none.
char16_t TexEditMarkSymbol(char16_t code);

// The font file a block's face, weight and slant are set from: the one
// measurement reads. Bold or italic asked of a face that has no such form is
// made by the drawing (emboldened, slanted).
struct TexFaceFile {
  std::string path;
  int index = 0;
  bool emboldened = false;
  bool slanted = false;
  friend bool operator==(const TexFaceFile&, const TexFaceFile&) = default;
};
// False when no font file can be had for the face.
[[nodiscard]] bool TexFindFaceFile(const TexFontBlock& font, TexFaceFile* out);

// The faces that lend characters the block's own face has no glyph for:
// for each of count characters, -1 when the block's face has it (or no face
// has it), else its face's index in faces, the first face of fontconfig's
// order for the block's family, weight and slant that covers it.
void TexFallbackFaces(const TexFontBlock& font, const char32_t* characters, int count, int* faceOf,
                      std::vector<TexFaceFile>* faces);

// The input language the keyboard types in: the character set and the
// keyboard layout the window system reports with a change.
struct TexInputLanguage {
  std::uint32_t charSet = 0;
  std::uintptr_t layout = 0;
  friend bool operator==(const TexInputLanguage&, const TexInputLanguage&) = default;
};

// Notices from the window that types into the library: it took the keyboard
// focus, or the input language changed under it.
void TexNotifyFocus();
void TexNotifyInputLanguage(std::uint32_t charSet, std::uintptr_t layout);
TexInputLanguage TexCurrentInputLanguage();
// How many focus notices the library has had in this process.
[[nodiscard]] std::uint32_t TexFocusNotices();

// How the bytes of a symbol code become a text unit of a character set:
// kTexBytesAsTheyAre, kTexAnsiCodePage (the document's own conversion of
// its code page), a code page the library converts itself, or
// kTexNoConversion.
inline constexpr int kTexBytesAsTheyAre = 0;
inline constexpr int kTexAnsiCodePage = -1;
inline constexpr int kTexNoConversion = -3;
[[nodiscard]] int TexSymbolConversion(std::uint8_t charSet);
// The unit that bytes of a code page the library converts name; false when
// they name none or the page is not one the library converts.
[[nodiscard]] bool TexConvertSymbolBytes(int codePage, const std::uint8_t* bytes, int count, char16_t* unit);

// Tests make the next TexInitialize (step 1) or TexStartup (step 2) fail.
void TexFailNextStartupForTests(int step);

}  // namespace mavo::platform
