#include "editor-control/elements/notes/footnote_settings.h"

#include <span>
#include <string>
#include <vector>

#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kNumberMark = u'%';
constexpr char16_t kEscape = u'\\';

// Sample characters of the number styles 1-12.
constexpr char16_t kSamples[] = {u'1', u'１', u'一', u'①', u'Ⅰ', u'i', u'I', u'a', u'A', u'ｱ', u'壱', u'ｲ'};

// The resources, as the module keeps them: "FOOTNOTEFORM" is the display
// form in the ANSI code page with its NUL, then the 1-based index of the
// number item; the two style names are a 16-bit little-endian byte count and
// the name's bytes in the ANSI code page.
constexpr std::uint8_t kFootnoteFormResource[] = {'*', '1', 0, 2};
// "脚注(標準)"
constexpr std::uint8_t kReferenceStyleResource[] = {10, 0, 0x8B, 0x72, 0x92, 0x8D, '(', 0x95, 0x57, 0x8F, 0x80, ')'};
// "脚注ｴﾘｱ(標準)"
constexpr std::uint8_t kAreaStyleResource[] = {13,  0,    0x8B, 0x72, 0x92, 0x8D, 0xB4, 0xD8,
                                               0xB1, '(', 0x95, 0x57, 0x8F, 0x80, ')'};

// The byte count must fit in what follows the two count bytes, otherwise name is left unchanged.
// Longer names are cut to 32 UTF-16 units after conversion, not 32 bytes.
bool ReadNameResource(std::span<const std::uint8_t> bytes, std::u16string& name) {
  if (bytes.size() < 2) return false;
  const std::size_t n = bytes[0] | (static_cast<std::size_t>(bytes[1]) << 8);
  if (bytes.size() - 2 < n) return false;
  name = platform::AnsiToUnicode(std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(n)));
  constexpr std::size_t kNameUnits = 32;
  if (name.size() > kNameUnits) name.resize(kNameUnits);
  return true;
}

}  // namespace

bool FootnoteFormat::HasNumberItem() const {
  for (std::size_t i = 0; i < kItems && units[i] != 0; ++i) {
    if (kinds[i] == kNumberItem) return true;
  }
  return false;
}

std::size_t FootnoteFormat::ItemCount() const {
  std::size_t n = 0;
  while (n < kItems && units[n] != 0) ++n;
  return n;
}

// The style is the sample's place plus one, so 一, third in the table, gives 3.
std::uint16_t StyleFromSample(char16_t c, std::uint16_t fallback) {
  for (std::size_t i = 0; i < std::size(kSamples); ++i) {
    if (kSamples[i] == c) return static_cast<std::uint16_t>(i + 1);
  }
  return fallback;
}

// A value outside 1-12 passes through as the character with that code.
char16_t SampleFromStyle(std::uint16_t style) {
  return style >= 1 && style <= std::size(kSamples) ? kSamples[style - 1] : static_cast<char16_t>(style);
}

// "(%1)" becomes three items: (, style 1, ). Returns 0 for a backslash not followed by % or \,
// with the items before it already stored. Fonts are not touched.
int ParseFormatString(std::u16string_view text, FootnoteFormat& format) {
  std::size_t n = 0;
  const auto add = [&](std::uint16_t unit, std::uint16_t kind) {
    // Excess items are dropped, but scanning goes on, so a bad escape beyond the limit still gives
    // 0.
    if (n >= FootnoteFormat::kItems) return;
    format.units[n] = unit;
    format.kinds[n] = kind;
    ++n;
  };
  const auto end = [&](int result) {
    // Clears leftovers of a longer earlier format, which would otherwise be read as further items.
    for (std::size_t i = n; i < FootnoteFormat::kSlots; ++i) format.units[i] = format.kinds[i] = 0;
    return result;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A % ending the text has no sample after it and is kept as a plain character.
    if (c == kNumberMark && i + 1 < text.size()) {
      add(StyleFromSample(text[++i], 1), FootnoteFormat::kNumberItem);
    } else if (c == kEscape) {
      if (i + 1 >= text.size() || (text[i + 1] != kNumberMark && text[i + 1] != kEscape)) return end(0);
      add(text[++i], 0);
    } else {
      add(c, 0);
    }
  }
  return end(1);
}

std::u16string BuildFormatString(const FootnoteFormat& format) {
  std::u16string text;
  for (std::size_t i = 0; i < FootnoteFormat::kItems && format.units[i] != 0; ++i) {
    const char16_t u = format.units[i];
    if (format.kinds[i] == FootnoteFormat::kNumberItem) {
      text.push_back(kNumberMark);
      text.push_back(SampleFromStyle(u));
    } else {
      // Without the escape a plain % would be parsed again as the start of a number item; "50%"
      // comes back as "50\%".
      if (u == kNumberMark || u == kEscape) text.push_back(kEscape);
      text.push_back(u);
    }
  }
  return text;
}

bool ReadFootnoteResources(FootnoteDefaults& out) {
  out = FootnoteDefaults{};
  const std::span<const std::uint8_t> form(kFootnoteFormResource);
  std::size_t nul = 0;
  while (nul < form.size() && form[nul] != 0) ++nul;
  // The index byte after the NUL must exist, since it is read below.
  if (nul + 1 >= form.size()) return false;
  const std::u16string display = platform::AnsiToUnicode(std::string(form.begin(), form.begin() + static_cast<std::ptrdiff_t>(nul)));
  const std::uint8_t numberAt = form[nul + 1];
  for (std::size_t i = 0; i < display.size() && i < FootnoteFormat::kItems; ++i) {
    out.format.units[i] = display[i];
    // The number item holds its sample until it is turned into its style.
    if (i + 1 == numberAt) {
      out.format.kinds[i] = FootnoteFormat::kNumberItem;
      // With the form "*1" and index 2, the second character '1' becomes style 1.
      out.format.units[i] = StyleFromSample(display[i], 2);
    }
  }
  return ReadNameResource(kReferenceStyleResource, out.referenceStyleName) &&
         ReadNameResource(kAreaStyleResource, out.areaStyleName);
}

}  // namespace mavo::ovmavo
