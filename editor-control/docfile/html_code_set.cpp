/*
 * Chooses the name of the code set an HTML file is decoded with. HtmlLoadCodeSet looks at the
 * marks at the start of the bytes, then at the charset a META tag declares, and last at the name
 * the caller requested. FindMetaCharset walks the start of the file from one '<' to the next, and
 * NextAttribute moves a position through the tag's attributes for CharsetOfMeta. Nothing is
 * decoded during the scan, which compares plain bytes.
 */
#include "editor-control/docfile/html_code_set.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "editor-control/docfile/text_code_conversion.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// How far the prescan reads: the head of a page a browser or an office
// program writes puts its META element well inside this.
constexpr std::size_t kPrescanBytes = 4096;

// Changes A to Z only, without a locale, so bytes of multibyte text above 0x7F stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// The slash counts as a separator, so the end of "<meta charset=utf-8/>" does not become part of
// the value. An unquoted value therefore ends at any slash.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/'; }

// Only the text is folded, so lowerWord must already be lower case. The length test keeps the loop
// inside the text.
bool StartsWithAt(std::string_view text, std::size_t at, std::string_view lowerWord) {
  if (at + lowerWord.size() > text.size()) return false;
  for (std::size_t i = 0; i < lowerWord.size(); ++i) {
    if (Lower(text[at + i]) != lowerWord[i]) return false;
  }
  return true;
}

// The name is stored in lower case, the value as written but without its enclosing quotes.
struct Attribute {
  std::string name;
  std::string value;
};

// One attribute of a tag from at on; at moves past it. False at the tag's end.
bool NextAttribute(std::string_view text, std::size_t& at, Attribute& out) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  if (at >= text.size() || text[at] == '>') return false;
  // The caller reuses one Attribute for the whole tag; without the reset an attribute without a
  // value would show the previous one's.
  out = {};
  while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>') out.name += Lower(text[at++]);
  while (at < text.size() && IsSpace(text[at]) && text[at] != '/') ++at;
  // An attribute without '=' keeps an empty value, and at already stands on the next attribute or
  // the tag's end.
  if (at >= text.size() || text[at] != '=') return true;
  ++at;
  while (at < text.size() && IsSpace(text[at]) && text[at] != '/') ++at;
  if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
    const char quote = text[at++];
    const std::size_t end = text.find(quote, at);
    // A quote that is never closed takes the rest of the text as its value and puts at on the end,
    // so the next call returns false.
    out.value = std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
  }
  while (at < text.size() && !IsSpace(text[at]) && text[at] != '>') out.value += text[at++];
  return true;
}

std::string Trimmed(std::string_view s) {
  // Quotes are stripped along with blanks, because a charset inside a content value may have its
  // own: charset='utf-8' gives utf-8.
  const auto first = s.find_first_not_of(" \t\r\n\f\"'");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n\f\"'");
  return std::string(s.substr(first, last - first + 1));
}

// The charset of a Content-Type value: "text/html; charset=utf-8".
std::string CharsetOfContentType(std::string_view content) {
  const std::string lower = LowerCopy(content);
  const std::size_t at = lower.find("charset");
  if (at == std::string::npos) return {};
  // Lowering keeps the length, so positions in lower also hold in content. In "text/html;
  // charset=utf-8" the word is found at 11, i becomes 18 and stands on '=', and the rest is
  // "utf-8".
  std::size_t i = at + 7;
  while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t')) ++i;
  if (i >= lower.size() || lower[i] != '=') return {};
  const std::string_view rest = content.substr(i + 1);
  return Trimmed(rest.substr(0, rest.find(';')));
}

// The charset a META tag whose attributes start at at gives; empty when none.
std::string CharsetOfMeta(std::string_view text, std::size_t at) {
  Attribute a;
  std::string charset, content;
  bool contentType = false;
  // The whole tag is read before deciding, since http-equiv may follow content. The first charset
  // that is not empty wins, and it outranks the one inside content.
  while (NextAttribute(text, at, a)) {
    if (a.name == "charset" && charset.empty()) charset = Trimmed(a.value);
    if (a.name == "content" && content.empty()) content = a.value;
    if (a.name == "http-equiv" && LowerCopy(Trimmed(a.value)) == "content-type") contentType = true;
  }
  if (!charset.empty()) return charset;
  return contentType ? CharsetOfContentType(content) : std::string();
}

bool SameAnyOf(const std::string& lower, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return lower == n; });
}

}  // namespace

std::string FindMetaCharset(const std::vector<std::uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kPrescanBytes));
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (StartsWithAt(text, at, "<!--")) {
      const std::size_t end = text.find("-->", at + 4);
      // A comment not closed within the scanned bytes hides everything after it, so no declaration
      // is found.
      if (end == std::string_view::npos) return {};
      at = end + 3;
      continue;
    }
    // The character after the word must be a separator, so "<metadata" does not count; the size
    // test guards that access.
    if (StartsWithAt(text, at, "<meta") && at + 5 < text.size() && IsSpace(text[at + 5])) {
      if (std::string charset = CharsetOfMeta(text, at + 5); !charset.empty()) return charset;
    }
    // Also reached after a META tag that names no charset, so a later one can still supply it.
    ++at;
  }
  return {};
}

std::u16string HtmlLoadCodeSet(const std::vector<std::uint8_t>& bytes, const std::optional<std::u16string>& requested) {
  // A mark in the bytes themselves outranks whatever the page declares.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return kCodeSetUtf8;
  if (HasUnicodeMark(bytes)) return kCodeSetUnicode;
  const std::string declared = LowerCopy(FindMetaCharset(bytes));
  if (SameAnyOf(declared, {"utf-8", "utf8", "unicode-1-1-utf-8"})) return kCodeSetUtf8;
  if (SameAnyOf(declared, {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j", "cp932", "ms_kanji",
                           "csshiftjis", "ms932"})) {
    return kCodeSetShiftJis;
  }
  // A file of bytes declared UTF-16 without its mark is read as a browser
  // reads it: by what follows.
  const bool knownElsewhere = !declared.empty() && declared.rfind("utf-16", 0) != 0 &&
                              platform::DecodeCodeSet(declared, std::string_view("a")).has_value();
  // Reached by a name outside both lists above that the platform proved able to decode by trying
  // the single letter "a". The name is returned in lower case. An unknown name, or one beginning
  // with "utf-16", falls through to the requested code set instead.
  if (knownElsewhere) return platform::Utf8ToUtf16(declared);
  return LoadConversionName(requested);
}

}  // namespace mavo::ovmavo
