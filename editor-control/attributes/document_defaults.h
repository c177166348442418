#pragma once
// What a new document takes from the user's settings below
// "\Mavo\8.0\USER\": its page style, font sets, indent and tab grids,
// page-number text and page-decoration texts. Every value is optional: a
// missing or malformed one leaves the built-in default.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CFontTable;
struct DocumentPageStyleRecord;

namespace document_defaults {
inline constexpr std::string_view kDocumentSection = "System\\Document";
inline constexpr std::string_view kIndentSection = "System\\Document\\Indent";
inline constexpr std::string_view kTabSection = "System\\Document\\Tab";
inline constexpr std::string_view kPageDecoSection = "System\\Document\\PageDeco";
// Subkeys of kPageDecoSection for decoration entries 1 to 8.
inline constexpr std::string_view kEntrySubkeys[8] = {"OddTop",    "EvenTop",    "OddRight", "EvenRight",
                                                      "OddBottom", "EvenBottom", "OddLeft",  "EvenLeft"};
inline constexpr std::string_view kStyleValue = "Style";
inline constexpr std::string_view kPageNumberTextValue = "PgDeco";
inline constexpr std::string_view kCommonInfoValue = "CommonInfo";
inline constexpr std::string_view kIndentColumnValue = "IndentColumn";
inline constexpr std::string_view kAttrInfoValue = "AttrInfo";
inline constexpr std::string_view kHeaderFooterInfoValue = "HFInfo";
inline constexpr std::string_view kHeaderFooterTextValue = "HFText";
inline constexpr std::u16string_view kDefaultPageNumberText = u"- ? -";
inline constexpr std::u16string_view kDefaultJapaneseFontName = u"ＭＳ 明朝";
inline constexpr std::u16string_view kDefaultRomanFontName = u"Times New Roman";
inline constexpr std::u16string_view kStandardFontName = u"標準";
inline constexpr std::u16string_view kSameAsJapaneseName = u"和文ﾌｫﾝﾄ";
inline constexpr std::u16string_view kSameAsRomanName = u"欧文ﾌｫﾝﾄ";
}  // namespace document_defaults

// Font-set slots: Japanese, second (always same as Japanese), Roman, numerals.
inline constexpr std::uint16_t kStandardFont = 0xFFFF;
inline constexpr std::uint16_t kSameAsJapaneseFont = 0xFFFE;
inline constexpr std::uint16_t kSameAsRomanFont = 0xFFFD;

enum class FontSetKind : int { kDocument = 0, kFootnote = 1, kPageNumber = 2 };

// Reads prefix + "JFont", "RFont" and "NFont" of "System\Document" into a
// font set, registering named fonts in the table. Answers the settings
// result of the "NFont" read (0 when it was read).
[[nodiscard]] std::int32_t ReadDocumentFontSet(CFontTable* fonts, std::string_view prefix, std::uint16_t (&set)[4],
                                 FontSetKind kind);
inline constexpr std::string_view kFontSetPrefix[3] = {"Doc", "Fnote", "Pnum"};

// A string value of the user settings; false when it is missing.
[[nodiscard]] bool ReadUserSettingString(std::string_view section, std::string_view name, std::u16string& out);

// The "Style" image; false when it is missing or not 5280 bytes.
[[nodiscard]] bool ReadDocumentPageStyle(DocumentPageStyleRecord& record);
// The indent and tab grids, each only when all four of its values are there,
// then the indent column when it is there. Answers 1.
int ReadIndentTabDefaults(DocumentPageStyleRecord& record);
// "PgDeco", else "- ? -".
std::u16string ReadPageNumberText();

// Byte 0: odd and even pages differ; byte 1: a flag every entry carries;
// byte 2: the unit code of the margins.
struct PageDecoCommonInfo {
  std::uint8_t differentOddEven = 0;
  std::uint8_t commonFlag = 0;
  std::uint8_t decorationMode = 0;
};
[[nodiscard]] bool ReadPageDecoCommonInfo(PageDecoCommonInfo& out);
// Writes what ReadPageDecoCommonInfo reads; false when the settings refuse.
[[nodiscard]] bool WritePageDecoCommonInfo(const PageDecoCommonInfo& info);

// One header or footer: "HFInfo" (text bytes, distance, decoration value 3,
// on flag, alignment; -1 keeps a value) and its "HFText".
struct HeaderFooterInfo {
  std::int32_t distance = -1;
  std::int32_t value3 = -1;
  std::uint8_t enabled = 0;
  std::uint8_t alignment = 0;
  std::u16string text;
};
// False when "HFInfo" is missing; textRead false when the text it announces
// cannot be read.
[[nodiscard]] bool ReadHeaderFooterInfo(std::string_view entrySubkey, HeaderFooterInfo& out, bool& textRead);
// Writes "HFText" and then "HFInfo" with its byte count; false when either
// is refused.
[[nodiscard]] bool WriteHeaderFooterInfo(std::string_view entrySubkey, const HeaderFooterInfo& info);

// The character record of page-decoration texts: "AttrInfo" (40 bytes) over
// bytes 0-39, then the Japanese, kana (always same as Japanese), Roman and
// numeral font ids of "System\Document\PageDeco", little-endian. A font
// name missing or not registrable, or "AttrInfo" missing, makes bytes 40-47
// 0xFF; "AttrInfo" missing leaves bytes 0-39 as they were. Answers 1.
inline constexpr std::size_t kPageDecoAttrInfoSize = 40;
inline constexpr std::size_t kPageDecoDefaultsSize = 48;
[[nodiscard]] int ReadPageDecoDefaults(CFontTable* fonts, std::uint8_t (&block)[kPageDecoDefaultsSize]);
// Writes "AttrInfo"; false when the settings refuse.
[[nodiscard]] bool WritePageDecoAttrInfo(const std::uint8_t (&bytes)[kPageDecoAttrInfoSize]);

// The font choice of page-decoration texts under "System\Document\PageDeco":
// "JFont", "RFont", "NFont" as names (or the standard, same-as-Japanese or
// same-as-Roman words), "CharSize", "HorzRatio", "VertRatio" and
// "CharSizeUnit" as 4 bytes each. The members start as the defaults.
struct PageDecoFontDefaults {
  static constexpr std::int32_t kSizeUnset = 0x7FFFFFFF;
  static constexpr std::int32_t kRatioUnset = 65535;
  static constexpr std::int32_t kDefaultSizeUnit = 2;
  std::u16string japanese{document_defaults::kStandardFontName};
  std::u16string roman{document_defaults::kStandardFontName};
  std::u16string numeric{document_defaults::kStandardFontName};
  std::int32_t charSize = kSizeUnset;   // hundredths of a millimetre
  std::int32_t horzRatio = kRatioUnset;  // percent
  std::int32_t vertRatio = kRatioUnset;
  std::int32_t charSizeUnit = kDefaultSizeUnit;

  bool operator==(const PageDecoFontDefaults&) const = default;
};
// False, with out untouched, when any one value cannot be read.
[[nodiscard]] bool ReadPageDecoFontDefaults(PageDecoFontDefaults& out);
// False when the settings refuse one of them.
[[nodiscard]] bool WritePageDecoFontDefaults(const PageDecoFontDefaults& in);

}  // namespace mavo::ovmavo
