/*
 * Decides which code set a text file is in and rewrites its bytes between that set and the form
 * the plain-text import and export use. On load, LoadConversionName supplies a name,
 * ConvertTextForImport resolves "Through" by looking at the bytes, and the bytes either stay as
 * they are or become little-endian UTF-16 with a mark. On save, SavesInCodePage tells whether a
 * conversion is needed at all, and ConvertTextForSave turns the exported UTF-16 into the named
 * set. Names are compared without regard to ASCII case.
 */
#include "editor-control/docfile/text_code_conversion.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

bool HasUtf8Mark(const std::vector<std::uint8_t>& b) {
  return b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}

bool HasUtf16Mark(const std::vector<std::uint8_t>& b) {
  return b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF));
}

// The bytes from i on below 0x80, eight at a time where they can be.
std::size_t AsciiRunEnd(const std::vector<std::uint8_t>& b, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (i + sizeof(std::uint64_t) <= b.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, b.data() + i, sizeof word);
    // One test covers eight bytes and holds in either byte order, because the mask is the same for
    // each byte. A word with a high byte in it is left to the loop below, which finds the exact
    // index.
    if (word & kHighBits) break;
    i += sizeof word;
  }
  while (i < b.size() && b[i] < 0x80) ++i;
  return i;
}

// Well-formed UTF-8 holding at least one whole multi-byte sequence.
bool LooksLikeUtf8(const std::vector<std::uint8_t>& b) {
  // Stays false for pure ASCII, which DetectTextCodeSet then reports as "ShiftJIS".
  bool multiByte = false;
  std::size_t i = 0;
  while (i < b.size()) {
    const std::uint8_t c = b[i];
    std::size_t length = 0;
    if (c < 0x80) {
      i = AsciiRunEnd(b, i);
      continue;
    }
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms of
    // ASCII, so no character begins with them.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
    } else {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      // A file cut inside its last character is still the UTF-8 it was;
      // the character decodes as a replacement mark.
      if (i + k >= b.size()) return multiByte;
      if ((b[i + k] & 0xC0) != 0x80) return false;
    }
    multiByte = true;
    i += length;
  }
  return multiByte;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so "utf-8" matches "UTF-8" whatever the locale.
    auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

constexpr char16_t kByteOrderMark = 0xFEFF;

// The importer reads UTF-16 by its mark, little-endian.
void WriteUtf16WithMark(const std::u16string& text, std::vector<std::uint8_t>& bytes) {
  // Two bytes for the mark and two for each unit: "A" becomes FF FE 41 00.
  std::vector<std::uint8_t> out(2 + 2 * text.size());
  out[0] = 0xFF;
  out[1] = 0xFE;
  std::uint8_t* at = out.data() + 2;
  for (char16_t unit : text) {
    *at++ = static_cast<std::uint8_t>(unit);
    *at++ = static_cast<std::uint8_t>(unit >> 8);
  }
  bytes.swap(out);
}

void Utf8ToUtf16WithMark(std::vector<std::uint8_t>& bytes) {
  // The mark is skipped so that it does not come back as a U+FEFF unit behind the mark written
  // below.
  const std::size_t skip = HasUtf8Mark(bytes) ? 3 : 0;
  const std::u16string text =
      platform::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip));
  // A long text's bytes go before its units are written out again.
  bytes = {};
  WriteUtf16WithMark(text, bytes);
}

}  // namespace

std::u16string LoadConversionName(const std::optional<std::u16string>& textCodeSet) {
  if (!textCodeSet || textCodeSet->empty() || SameName(*textCodeSet, u"NOCONVERT")) return kCodeSetThrough;
  return *textCodeSet;
}

bool HasUnicodeMark(const std::vector<std::uint8_t>& bytes) { return HasUtf16Mark(bytes); }

std::u16string DetectTextCodeSet(const std::vector<std::uint8_t>& bytes) {
  if (HasUtf16Mark(bytes)) return kCodeSetUnicode;
  if (HasUtf8Mark(bytes) || LooksLikeUtf8(bytes)) return kCodeSetUtf8;
  return kCodeSetShiftJis;
}

bool ConvertTextForImport(const std::u16string& name, std::vector<std::uint8_t>& bytes, std::u16string& usedName) {
  std::u16string set = name;
  if (SameName(name, kCodeSetThrough)) set = DetectTextCodeSet(bytes);
  if (SameName(set, kCodeSetUtf8) || SameName(set, u"UTF8")) {
    Utf8ToUtf16WithMark(bytes);
    usedName = kCodeSetUtf8;
    return true;
  }
  if (SameName(set, kCodeSetShiftJis)) {
    usedName = kCodeSetShiftJis;
    return true;
  }
  // UTF-16 carries its mark, which the importer reads.
  if (SameName(set, kCodeSetUnicode)) {
    // A false answer here leaves both bytes and usedName as they were.
    if (!HasUtf16Mark(bytes)) return false;
    usedName = kCodeSetUnicode;
    return true;
  }
  // Any other name is the conversion library's to know.
  std::optional<std::u16string> text =
      platform::DecodeCodeSet(platform::Utf16ToUtf8(set), std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                            bytes.size()));
  if (!text) return false;
  // A mark that was decoded as text is dropped, since WriteUtf16WithMark puts its own in front.
  if (!text->empty() && text->front() == kByteOrderMark) text->erase(0, 1);
  WriteUtf16WithMark(*text, bytes);
  usedName = set;
  return true;
}

bool SavesInCodePage(const std::optional<std::u16string>& textCodeSet) {
  if (!textCodeSet || textCodeSet->empty()) return true;
  for (const std::u16string_view name : {std::u16string_view(kCodeSetShiftJis), std::u16string_view(u"NOCONVERT"),
                                         std::u16string_view(kCodeSetThrough)}) {
    if (SameName(*textCodeSet, name)) return true;
  }
  return false;
}

bool ConvertTextForSave(const std::u16string& name, std::vector<std::uint8_t>& bytes) {
  // The export is already in this set when it carries its mark, so there is nothing to rewrite.
  if (SameName(name, kCodeSetUnicode)) return HasUtf16Mark(bytes);
  if (!(SameName(name, kCodeSetUtf8) || SameName(name, u"UTF8")) || !HasUtf16Mark(bytes)) return false;
  // The mark's two bytes are left out and an odd last byte is dropped: 7 bytes give (7 - 2) / 2 =
  // 2 units.
  std::u16string text((bytes.size() - 2) / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
  }
  const std::string utf8 = platform::Utf16ToUtf8(text);
  bytes.assign(utf8.begin(), utf8.end());
  return true;
}

}  // namespace mavo::ovmavo
