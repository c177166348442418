// Font arguments of macros: numbers that follow another slot, or names that
// are fonts of the document, faces the text library knows, or style phrases.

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

using platform::TexFontBlock;

// These phrases are compared exactly as part of the macro argument format, so changing one changes
// which arguments are accepted.
constexpr std::u16string_view kUnchanged = u"不変";
constexpr std::u16string_view kUnchangedFace = u"不変,";
constexpr std::u16string_view kStressed = u"強調";
constexpr std::u16string_view kBold = u"太字";
constexpr std::u16string_view kItalic = u"斜体";
constexpr std::u16string_view kRegular = u"標準";
// Holds only the tail after a two-character weight word, leading space included, so "太字 斜体" is one
// phrase of five units.
constexpr std::u16string_view kThenItalic = u" 斜体";
// A face description must end within this many units.
constexpr std::size_t kLongestFaceText = 70;

// Script bits of the code-page word: the East Asian code pages, Latin 1, symbol.
constexpr std::uint32_t kJapaneseScripts = 0x3E0000;
constexpr std::uint32_t kLatinScript = 0x1;
constexpr std::uint32_t kSymbolScript = 0x80000000;

// Matches the whole phrase, never a part of it. An empty or unknown phrase is refused, which lets
// the caller try the same text as a font name.
CharFontResult StylePhrase(std::u16string_view phrase) {
  if (phrase == kStressed || phrase == kBold) return kCharFontBold;
  // Both weight words are two units long, so cutting at kBold's length also fits kStressed. The
  // exact total length keeps anything from trailing the italic part.
  if (phrase.size() == kBold.size() + kThenItalic.size() && phrase.substr(kBold.size()) == kThenItalic &&
      (phrase.starts_with(kStressed) || phrase.starts_with(kBold))) {
    return kCharFontBoldItalic;
  }
  if (phrase == kItalic) return kCharFontItalic;
  if (phrase == kRegular) return kCharFontRegular;
  return kCharFontRefused;
}

// Whether a comma ends the face within the first units, followed by the
// unchanged mark or by nothing.
bool EndsFaceDescription(std::u16string_view name) {
  const std::u16string_view head = name.substr(0, std::min(name.size(), kLongestFaceText));
  // A comma followed by other text does not end the search, because a later one may qualify:
  // "A,B," passes on its second comma, "A,太字" fails.
  for (std::size_t comma = head.find(u','); comma != head.npos; comma = head.find(u',', comma + 1)) {
    const std::u16string_view rest = name.substr(comma + 1);
    if (rest.empty() || rest.starts_with(kUnchanged)) return true;
  }
  return false;
}

}  // namespace

// Zero is accepted for any kind, 2 for the kinds from kana to all, and 3 for numeric or all. The
// last two are stored negated, so 3 becomes -3. A refused number leaves font at 0.
bool ParseFontNumberArgument(int kind, std::int32_t number, std::int16_t& font) {
  font = 0;
  const bool accepted = number == 0 || (number == 2 && kind >= kFontKindKana && kind <= kFontKindAll) ||
                        (number == 3 && (kind == kFontKindNumeric || kind == kFontKindAll));
  if (!accepted) return false;
  font = number == 0 ? kFontNone : static_cast<std::int16_t>(-number);
  return true;
}

// A value is written only for the two "same as" numbers and for fonts whose face name the table
// can give. In the other cases, a null table included, out keeps what the caller put there.
void FontNumberToValue(const CFontTable* fonts, std::int16_t font, automation::MacroValue& out) {
  switch (font) {
    case kFontSameAsRoman: out.SetLong(2); return;
    case kFontSameAsJapanese: out.SetLong(1); return;
    case kFontNone: return;
    default: break;
  }
  std::u16string name;
  if (!fonts || !fonts->GetFaceName(font, name)) return;
  automation::MacroStringRef s(name.c_str());
  out.SetString(s);
}

// One matching script bit is enough. Symbol fonts pass for the Roman and numeric kinds, and a kind
// outside the list is refused.
bool CEditAttrText::FontSuitsKind(const TexFontBlock& record, int kind) {
  const auto scripts = static_cast<std::uint32_t>(record.attributes2);
  switch (kind) {
    case kFontKindJapanese:
    case kFontKindKana: return (scripts & kJapaneseScripts) != 0;
    case kFontKindRoman:
    case kFontKindNumeric: return (scripts & (kLatinScript | kSymbolScript)) != 0;
    case kFontKindAll: return true;
    default: return false;
  }
}

// Text after "不変," is read purely as a style, so "不変,斜体" gives italic and leaves the record
// untouched. Other text must pass the comma test before the text library is asked to fill the
// record.
CharFontResult CEditAttrText::ParseFontStyleWords(std::u16string_view name, TexFontBlock& record) {
  if (name.starts_with(kUnchangedFace)) return StylePhrase(name.substr(kUnchangedFace.size()));
  if (!EndsFaceDescription(name)) return kCharFontRefused;
  return platform::TexResolveFontSpec(name, platform::kTexStylePlain, &record) ? kCharFontFace : kCharFontRefused;
}

// Tries the document's own fonts first, then style phrases and face descriptions, and last a
// lookup by plain name. On refusal or a style result, font stays 0 and the caller's record stays
// blank.
CharFontResult CEditAttrText::ResolveFontName(CFontTable& fonts, int kind, std::u16string_view name,
                                              std::int16_t& font, TexFontBlock* record) {
  font = 0;
  TexFontBlock built;
  if (record) *record = TexFontBlock{};
  std::int16_t found = -1;
  if (fonts.FindFontByName(name, found, &built)) {
    // A name the document already has is decided here: if its scripts do not suit the kind, no
    // later lookup is tried.
    if (!FontSuitsKind(built, kind)) return kCharFontRefused;
    font = found;
    if (record) *record = built;
    return kCharFontNumber;
  }
  CharFontResult result = ParseFontStyleWords(name, built);
  // This range test depends on the order of the enumerators, so the style results must stay
  // between italic and regular. They name no font, so nothing is registered.
  if (result >= kCharFontItalic && result <= kCharFontRegular) return result;
  if (result == kCharFontRefused) {
    if (!platform::TexResolveFontSpec(name, platform::kTexStyleByName, &built)) return kCharFontRefused;
    // From here on the result tells the two sources apart: a plain name answers as a number, a
    // face description as kCharFontFace.
    result = kCharFontNumber;
  }
  // Nothing is added to the table that the kind cannot use.
  if (!FontSuitsKind(built, kind)) return kCharFontRefused;
  // The table's answer goes to a local first, so a failed registration cannot leak a number into
  // font.
  std::int16_t registered = -1;
  if (!fonts.RegisterFont(registered, built)) return kCharFontRefused;
  font = registered;
  if (record) *record = built;
  return result;
}

// Dispatches on the type the macro passed: integers go through the number rules, strings through
// the name lookup, and other types are refused. The record is written only on the string path, so
// after a number it still holds the caller's contents.
CharFontResult CEditAttrText::ParseFontArgument(CFontTable& fonts, const automation::MacroValue& value, int kind,
                                                std::int16_t& font, TexFontBlock* record) {
  font = 0;
  switch (value.Type()) {
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong:
      return ParseFontNumberArgument(kind, value.ToShort(), font) ? kCharFontNumber : kCharFontRefused;
    case platform::kMacroString: {
      automation::MacroStringRef s;
      value.ToString(s);
      return ResolveFontName(fonts, kind, std::u16string_view(s.GetText(), s.GetLength()), font, record);
    }
    default: return kCharFontRefused;
  }
}

}  // namespace mavo::ovmavo
