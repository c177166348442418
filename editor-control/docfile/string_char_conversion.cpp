/*
 * Rewrites the digits and character widths of a string, working through it in chunks of about 255
 * units. ConvertCharacters rejects contradictory options, then passes each chunk through
 * ConvertDigits in place and through at most one of the two width passes before appending it to
 * the target. Because digits come first, a kanji digit turned into a half-width one can still be
 * widened by the same call. No state passes from one chunk to the next, so the chunk borders must
 * not split a kana from its sound mark.
 */
#include "editor-control/docfile/string_char_conversion.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

namespace opt = char_conversion;
namespace cc = platform::char_class;

// The index is the digit's value: 0x4E09 stands at index 3. The code units are not in ascending
// order, so KanjiValue has to search linearly.
constexpr std::array<char16_t, 10> kKanjiNumerals = {0x3007, 0x4E00, 0x4E8C, 0x4E09, 0x56DB,
                                                     0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D};
constexpr std::size_t kChunk = 255;

constexpr bool In(char16_t u, char16_t low, char16_t high) { return u >= low && u <= high; }

int KanjiValue(char16_t u) {
  const auto it = std::find(kKanjiNumerals.begin(), kKanjiNumerals.end(), u);
  return it == kKanjiNumerals.end() ? -1 : static_cast<int>(it - kKanjiNumerals.begin());
}

bool HasHalfForm(char16_t u) {
  char16_t out[2] = {};
  // A result of two units also counts as a half form; only a single unchanged unit means there is
  // none.
  return platform::ConvertWidth(&u, 1, platform::kWidthToHalf, out) != 1 || out[0] != u;
}

// The groups a unit belongs to for each width conversion. The space is in
// none: a conversion of addresses keeps its spacing.
std::uint32_t ToFullGroups(char16_t u) {
  std::uint32_t groups = 0;
  if (platform::TestCharClass(u, cc::kHalfDigit)) groups |= opt::kGroupDigits;
  if (platform::TestCharClass(u, cc::kHalfKana)) groups |= opt::kGroupKana;
  if (platform::TestCharClass(u, cc::kHalfLetters)) groups |= opt::kGroupLetters;
  if (platform::TestCharClass(u, cc::kHalfSymbol | cc::kHalfKanaSymbol)) groups |= opt::kGroupSymbols;
  return groups;
}

std::uint32_t ToHalfGroups(char16_t u) {
  // Units that are already half-width, or have no half form, stop here, so the symbol group at the
  // end catches only units that really change.
  if (!HasHalfForm(u) || u == 0x3000) return 0;
  if (platform::TestCharClass(u, cc::kFullDigit)) return opt::kGroupDigits;
  if (platform::TestCharClass(u, cc::kFullUpper | cc::kFullLower)) return opt::kGroupLetters;
  if (In(u, 0x30A1, 0x30FA)) return opt::kGroupKatakana;
  if (u == 0x309B || u == 0x309C || u == 0x30FC) return opt::kGroupKana;
  return opt::kGroupSymbols;
}

void ConvertDigits(std::vector<char16_t>& chunk, std::uint32_t options) {
  if (options & (opt::kHalfDigitsToKanji | opt::kFullDigitsToKanji)) {
    for (char16_t& u : chunk) {
      // Both options may be set together. '3' gives index 3 and so 0x4E09; 0xFF13 gives the same.
      if ((options & opt::kHalfDigitsToKanji) && In(u, u'0', u'9')) u = kKanjiNumerals[u - u'0'];
      else if ((options & opt::kFullDigitsToKanji) && In(u, 0xFF10, 0xFF19)) u = kKanjiNumerals[u - 0xFF10];
    }
  }
  // ConvertCharacters refuses this direction together with the one above; otherwise this loop
  // would turn the fresh kanji straight back into digits.
  if (options & (opt::kKanjiToHalfDigits | opt::kKanjiToFullDigits)) {
    const char16_t zero = (options & opt::kKanjiToHalfDigits) ? u'0' : char16_t{0xFF10};
    for (char16_t& u : chunk) {
      if (const int v = KanjiValue(u); v >= 0) u = static_cast<char16_t>(zero + v);
    }
  }
}

void ToFullWidth(const std::vector<char16_t>& chunk, std::uint32_t groups, std::vector<char16_t>& out) {
  bool lastWasConvertedKana = false;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const char16_t u = chunk[i];
    const std::uint32_t taken = ToFullGroups(u) & groups;
    if (taken == 0) {
      out.push_back(u);
      lastWasConvertedKana = false;
      continue;
    }
    char16_t converted[2] = {};
    // The flag is set only by an earlier pass of this loop, so chunk[i - 1] exists and out.back()
    // is the output of that kana.
    if ((taken & opt::kGroupKana) && platform::TestCharClass(u, cc::kHalfVoicingMark) && lastWasConvertedKana) {
      // The mark joins the kana before it: the output unit is replaced.
      const char16_t pair[2] = {chunk[i - 1], u};
      // A pair that yields two units, or the same unit as before, has not combined; the mark is
      // then converted on its own below.
      if (platform::ConvertWidth(pair, 2, platform::kWidthToFull, converted) == 1 && converted[0] != out.back()) {
        out.back() = converted[0];
        lastWasConvertedKana = false;
        continue;
      }
    }
    const int n = platform::ConvertWidth(&u, 1, platform::kWidthToFull, converted);
    out.insert(out.end(), converted, converted + n);
    lastWasConvertedKana = (taken & opt::kGroupKana) && platform::TestCharClass(u, cc::kHalfKatakana);
  }
}

void ToHalfWidth(const std::vector<char16_t>& chunk, std::uint32_t groups, std::vector<char16_t>& out) {
  for (const char16_t u : chunk) {
    char16_t converted[2] = {u, 0};
    // One full-width unit may become two, a kana and its sound mark, so the output can be longer
    // than the chunk.
    const int n = (ToHalfGroups(u) & groups) ? platform::ConvertWidth(&u, 1, platform::kWidthToHalf, converted) : 1;
    out.insert(out.end(), converted, converted + n);
  }
}

}  // namespace

int ConvertCharacters(const automation::MacroStringRef& source, automation::MacroStringRef& target,
                      std::uint32_t options) {
  // Emptied before source is measured, so source and target must be different strings.
  target.AssignText(u"");
  const bool kanjiBoth = (options & opt::kKanjiToHalfDigits) && (options & opt::kKanjiToFullDigits);
  const bool widthBoth = (options & opt::kToHalfWidth) && (options & opt::kToFullWidth);
  const bool digitsBothWays = (options & (opt::kHalfDigitsToKanji | opt::kFullDigitsToKanji)) &&
                              (options & (opt::kKanjiToHalfDigits | opt::kKanjiToFullDigits));
  if (kanjiBoth || widthBoth || digitsBothWays) return kConvertCharactersConflict;

  const std::uint32_t length = source.GetLength();
  if (length == 0) return kConvertCharactersOk;
  // A width option without any group bit copies the text unchanged, as no unit matches a group.
  const std::uint32_t groups = options & 0xFFFF0000u;
  try {
    const char16_t* text = source.GetText();
    std::vector<char16_t> chunk;
    std::vector<char16_t> converted;
    for (std::uint32_t at = 0; at < length;) {
      std::uint32_t n = std::min<std::uint32_t>(kChunk, length - at);
      // A sound mark stays in the chunk of the kana it follows.
      if (at + n < length && platform::TestCharClass(text[at + n], cc::kHalfVoicingMark)) ++n;
      chunk.assign(text + at, text + at + n);
      at += n;
      ConvertDigits(chunk, options);
      converted.clear();
      if (options & opt::kToFullWidth) ToFullWidth(chunk, groups, converted);
      else if (options & opt::kToHalfWidth) ToHalfWidth(chunk, groups, converted);
      else converted = chunk;
      target.AppendChars(converted.data(), static_cast<std::uint32_t>(converted.size()));
    }
  } catch (const std::bad_alloc&) {
    // Chunks appended before the failure remain in target.
    return kConvertCharactersNoMemory;
  }
  return kConvertCharactersOk;
}

}  // namespace mavo::ovmavo
