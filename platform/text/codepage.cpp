/*
 * Converts text between UTF-16 and the Windows Japanese code page, UTF-8 or a code set given by
 * name, all through ICU, and answers a few questions about single units. Each conversion opens its
 * own converter where it needs one, so calls share no converter state. Functions returning an
 * optional tell failure from an empty result; the others answer an empty string for both. ICU
 * calls do nothing once their status holds a failure, which is why status is checked or reset
 * between steps.
 */
#include "platform/text/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstdint>
#include <memory>

namespace mavo::platform {
namespace {

constexpr char kAnsiCodePage[] = "windows-31j";
// The katakana middle dot, which stands in for bytes that cannot be decoded.
constexpr UChar kDefaultUnicodeChar = 0x30FB;

// Lets unique_ptr close the converter on every way out of a function.
struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr OpenAnsiConverter() {
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open(kAnsiCodePage, &status));
  if (U_FAILURE(status)) return nullptr;
  return conv;
}

std::optional<std::u16string> ToUnicode(std::string_view ansi, bool strict) {
  if (ansi.empty()) return std::u16string();
  ConverterPtr conv = OpenAnsiConverter();
  if (!conv) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  if (strict) {
    // With the stop callback a malformed byte makes the conversion fail; without it ICU
    // substitutes and goes on.
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  if (U_FAILURE(status)) return std::nullopt;
  // Every byte yields at most one unit in this code page.
  std::u16string out(ansi.size(), u'\0');
  int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()),
                            static_cast<int32_t>(out.size()), ansi.data(),
                            static_cast<int32_t>(ansi.size()), &status);
  // A result that fills the buffer exactly only raises a "not terminated" warning, which U_FAILURE
  // does not count as failure.
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  // The code page maps nothing to U+FFFD, so every one is a substitution.
  for (auto& unit : out) {
    if (unit == 0xFFFD) unit = kDefaultUnicodeChar;
  }
  return out;
}

}  // namespace

std::u16string AnsiToUnicode(std::string_view ansi) {
  // Failure to open the converter becomes an empty string here; AnsiToUnicodeStrict keeps it apart
  // as nullopt.
  return ToUnicode(ansi, false).value_or(std::u16string());
}

std::optional<std::u16string> AnsiToUnicodeStrict(std::string_view ansi) {
  return ToUnicode(ansi, true);
}

std::string UnicodeToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  ConverterPtr conv = OpenAnsiConverter();
  if (!conv) return {};
  UErrorCode status = U_ZERO_ERROR;
  // Characters the code page lacks come out as "?".
  ucnv_setSubstChars(conv.get(), "?", 1, &status);
  // A unit takes at most two bytes in this code page.
  std::string out(text.size() * 2, '\0');
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// Replaces characters with the ones windows-31j uses in their place: its bytes 0x81 0x60 decode to
// U+FF5E, where other Japanese tables give U+301C. One unit gives one unit, so the text's length
// is kept.
char16_t CodePageFormOf(char16_t unit) {
  switch (unit) {
    case 0x301C: return 0xFF5E;  // wave dash
    case 0x2212: return 0xFF0D;  // minus sign
    case 0x2014: return 0x2015;  // em dash
    case 0x2016: return 0x2225;  // double vertical line
    case 0x00A2: return 0xFFE0;  // cent sign
    case 0x00A3: return 0xFFE1;  // pound sign
    case 0x00AC: return 0xFFE2;  // not sign
    case 0x00A6: return 0xFFE4;  // broken bar
    case 0x203E: return 0xFFE3;  // overline
    case 0x00A5: return 0xFFE5;  // yen sign
    default: return unit;
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  // Measured first: room for a unit per byte would hold a Japanese text's
  // units one and a half times over.
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(nullptr, 0, &n, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  // Measuring without a buffer ends in the overflow status by design, with n already holding the
  // length. Three bytes of one kana give n = 1.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  // The overflow status from measuring counts as a failure, and the second call would do nothing
  // if it were left in place.
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), n, &n, utf8.data(), static_cast<int32_t>(utf8.size()),
                       0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  if (text.empty()) return {};
  // A unit needs at most three bytes: a surrogate pair takes four for its two units, and a lone
  // surrogate becomes U+FFFD, three bytes.
  std::string out(text.size() * 3, '\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &n,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> CodeSetConverterName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // The copy supplies the terminating null that ICU needs and a string_view does not promise.
  ConverterPtr conv(ucnv_open(std::string(name).c_str(), &status));
  if (U_FAILURE(status) || !conv) return std::nullopt;
  status = U_ZERO_ERROR;
  const char* converter = ucnv_getName(conv.get(), &status);
  if (U_FAILURE(status) || !converter) return std::nullopt;
  // Copied because the name belongs to the converter, which closes on return. Aliases come out as
  // ICU's own name, "utf8" as "UTF-8".
  return std::string(converter);
}

std::optional<std::u16string> DecodeCodeSet(std::string_view name, std::string_view bytes) {
  if (name.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open(std::string(name).c_str(), &status));
  if (U_FAILURE(status) || !conv) return std::nullopt;
  // Comes after the converter is opened, so an unknown name answers nullopt even for empty input.
  if (bytes.empty()) return std::u16string();
  // No code set yields more than two units for one byte (a 4-byte UTF-32
  // unit is at most a surrogate pair).
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX / 2)) return std::nullopt;
  std::u16string out(bytes.size() * 2, u'\0');
  status = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> EncodeCodeSetWithReferences(std::string_view name, std::u16string_view text) {
  if (name.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open(std::string(name).c_str(), &status));
  if (U_FAILURE(status) || !conv) return std::nullopt;
  // A character the code set lacks is written as a decimal reference: U+3042 in ISO-8859-1 becomes
  // "&#12354;".
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  if (text.empty()) return std::string();
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  const auto length = static_cast<int32_t>(text.size());
  const auto* units = reinterpret_cast<const UChar*>(text.data());
  status = U_ZERO_ERROR;
  // Measured first, since references make the length hard to bound simply: that one unit takes
  // eight bytes.
  const int32_t needed = ucnv_fromUChars(conv.get(), nullptr, 0, units, length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  // Starts the second pass from the same initial state as the measuring pass; the callback stays
  // set.
  ucnv_reset(conv.get());
  const int32_t n = ucnv_fromUChars(conv.get(), out.data(), needed, units, length, &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

char16_t ToUpperUnit(char16_t unit) {
  // This is the one-to-one mapping, so a letter whose capital is several characters, such as
  // U+00DF, stays as it is.
  const UChar32 upper = u_toupper(static_cast<UChar32>(unit));
  return upper >= 0 && upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

// A surrogate half is no letter, so letters beyond U+FFFF answer false.
bool IsLetterUnit(char16_t unit) { return u_isalpha(static_cast<UChar32>(unit)) != 0; }

// Takes decimal digits of every script, full-width ones included, unlike IsHalfDigitChar.
bool IsDigitUnit(char16_t unit) { return u_isdigit(static_cast<UChar32>(unit)) != 0; }

}  // namespace mavo::platform
