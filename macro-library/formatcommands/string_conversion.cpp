/*
 * Converts a text between character forms and answers macros with the result. ConvertString copies
 * the source into a work block and cuts it into chunks; ConvertChunk picks a converter for each by
 * the low 16 bits of the kind, and the converter appends to a buffer that is then joined on to the
 * destination. A character that no requested group claims passes through unchanged. Nothing is
 * kept between calls, so the one thing a chunk knows of its neighbours is what the cut in
 * ConvertString leaves in it.
 */
#include "macro-library/formatcommands/string_conversion.h"

#include <algorithm>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/files/document_open_check.h"
#include "platform/macro/macro_runtime.h"
#include "platform/memory/global_block.h"
#include "platform/text/char_width.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

namespace cc = platform::char_class;

// The three tables run in step: a character's index is its digit value in each of them, so the
// index found in one picks the character from another. '３' is found at 3 and gives 三. A change of
// order or length in one table has to be made in the others.
constexpr std::u16string_view kHalfDigits = u"0123456789";
constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９";
constexpr std::u16string_view kKanjiNumerals = u"〇一二三四五六七八九";

// A chunk of the source: the library converts at most this many characters
// at a time, one more when a voiced sound mark would be cut from its kana.
constexpr std::size_t kChunk = 255;
constexpr std::int32_t kWorkMemoryFailed = -1;
constexpr std::int32_t kKindMask = 0xFFFF;

// One character converted with its terminating zero: the result only when
// exactly one character came out. Where the library would give 0 (and so
// cut the chunk's text at it), the character stays as it was.
char16_t ConvertOne(char16_t c, int mode) {
  // A result of two characters counts as no result here, so a voiced kana such as ガ sent to half
  // width would stay full. Kana therefore go through AppendConverted.
  const char16_t in[2] = {c, 0};
  char16_t out[2] = {};
  return platform::ConvertWidth(in, 1, mode, out) == 1 ? out[0] : c;
}

// Every character a conversion makes of one.
void AppendConverted(char16_t c, int mode, std::u16string& out) {
  // Room for two, because a voiced kana comes apart in half width: ガ becomes ｶ followed by ﾞ.
  const char16_t in[2] = {c, 0};
  char16_t made[2] = {};
  const int n = platform::ConvertWidth(in, 1, mode, made);
  out.append(made, made + n);
}

// A kind of 0x30006 splits into conversion 6 and flags 0x30000, that is to half width for digits
// and hiragana. The digit converters get the conversion number, the width converters the flags.
void ConvertChunk(std::u16string_view chunk, std::u16string& out, std::int32_t kind) {
  const std::int32_t conversion = kind & kKindMask;
  const std::int32_t flags = kind & ~kKindMask;
  // The range test needs the three digit-to-kanji kinds to stay consecutive numbers.
  if (conversion >= kConvertHalfDigitsToKanji && conversion <= kConvertAllDigitsToKanji) {
    ConvertDigitsToKanji(chunk, out, conversion);
  } else if (conversion == kConvertKanjiToHalfDigits || conversion == kConvertKanjiToFullDigits) {
    ConvertKanjiToDigits(chunk, out, conversion);
  } else if (conversion == kConvertToHalfWidth) {
    ConvertToHalfWidth(chunk, out, flags);
  } else if (conversion == kConvertToFullWidth) {
    ConvertToFullWidth(chunk, out, flags);
  }
}

// Answers with an array of two: the converted text at the lower bound and the return code after
// it, so a macro can tell an empty result from a failure.
void ConvertStringFunction(MacroArgList& args, MacroValue& result) {
  std::u16string converted;
  const std::int32_t code = ConvertString(ArgTextOrEmpty(args, 0), converted, ArgLongOr(args, 1));
  MacroValue text, answer;
  text.SetString(automation::MacroStringRef(converted.c_str()));
  answer.SetLong(code);
  result.MakeArray();
  automation::MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound, text);
  automation::MacroArray::SetByIndex(result, platform::kMacroArrayLowerBound + 1, answer);
}

void FileExtensionFunction(MacroArgList& args, MacroValue& result) {
  result.SetString(automation::MacroStringRef(GetFileExtension(ArgTextOrEmpty(args, 0)).c_str()));
}

}  // namespace

// The destination is emptied before the source is read, so the source must not be a view of the
// destination's own text.
std::int32_t ConvertString(std::u16string_view source, std::u16string& destination, std::int32_t kind) {
  destination.clear();
  // The whole source sits in one work block while it is converted.
  platform::HGLOBAL block = platform::GlobalAlloc((source.size() + 1) * sizeof(char16_t));
  auto* work = static_cast<char16_t*>(platform::GlobalLock(block));
  if (!work) {
    platform::GlobalFree(block);
    return kWorkMemoryFailed;
  }
  std::copy(source.begin(), source.end(), work);
  const std::u16string_view text(work, source.size());
  // The output grows as it must: kind 6 can write two characters for one.
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t n = std::min(kChunk, text.size() - at);
    // With 300 characters and a mark at index 255, the first chunk takes 256 and the second 44.
    // Left at 255, the mark would open the next chunk at index 0, where ConvertToFullWidth has no
    // kana before it to join.
    if (n == kChunk && at + n < text.size() && platform::TestCharClass(text[at + n], cc::kHalfVoicingMark)) ++n;
    // The converters append, so the buffer has to be emptied before each chunk or earlier text
    // would be joined on twice.
    out.clear();
    ConvertChunk(text.substr(at, n), out, kind);
    destination += out;
    at += n;
  }
  platform::GlobalUnlock(block);
  platform::GlobalFree(block);
  return 0;
}

// Kind 3 switches both searches on; the full-width table is tried when the half-width one gave
// nothing. With kind 2, '５' becomes 五 while '5' stays.
void ConvertDigitsToKanji(std::u16string_view in, std::u16string& out, std::int32_t kind) {
  const bool half = kind == kConvertHalfDigitsToKanji || kind == kConvertAllDigitsToKanji;
  const bool full = kind == kConvertFullDigitsToKanji || kind == kConvertAllDigitsToKanji;
  for (const char16_t c : in) {
    std::size_t d = std::u16string_view::npos;
    if (half) d = kHalfDigits.find(c);
    if (d == std::u16string_view::npos && full) d = kFullDigits.find(c);
    out.push_back(d == std::u16string_view::npos ? c : kKanjiNumerals[d]);
  }
}

// Works character by character and does not read numbers: 二〇 gives 20, but 十 is not in the table,
// so 二十 gives 2十.
void ConvertKanjiToDigits(std::u16string_view in, std::u16string& out, std::int32_t kind) {
  const std::u16string_view digits = kind == kConvertKanjiToFullDigits ? kFullDigits : kHalfDigits;
  for (const char16_t c : in) {
    const std::size_t d = kKanjiNumerals.find(c);
    out.push_back(d == std::u16string_view::npos ? c : digits[d]);
  }
}

void ConvertToHalfWidth(std::u16string_view in, std::u16string& out, std::int32_t flags) {
  const auto on = [flags](std::int32_t flag) { return (flags & flag) != 0; };
  for (const char16_t c : in) {
    if (on(kGroupDigits) && platform::TestCharClass(c, cc::kFullDigit)) {
      out.push_back(ConvertOne(c, platform::kWidthToHalf));
    } else if (on(kGroupHiragana) && platform::IsHiraganaChar(c)) {
      // Hiragana goes by way of full-width katakana: が becomes ガ, then ｶ and ﾞ, so one character
      // can add two to the output.
      AppendConverted(ConvertOne(c, platform::kWidthHiraganaToKatakana), platform::kWidthToHalf, out);
    } else if (on(kGroupKana) && platform::IsFullKatakanaChar(c)) {
      AppendConverted(c, platform::kWidthToHalf, out);
    } else if (on(kGroupLetters) && platform::TestCharClass(c, cc::kFullUpper | cc::kFullLower)) {
      out.push_back(ConvertOne(c, platform::kWidthToHalf));
    } else if (on(kGroupSigns) && platform::TestCharClass(c, cc::kFullSymbol | cc::kFullSymbolColon |
                                                                 cc::kFullSymbolBracket | cc::kFullSymbolBrace)) {
      out.push_back(ConvertOne(c, platform::kWidthToHalf));
    } else {
      out.push_back(c);
    }
  }
}

// Walks by index because a mark has to look back at the character before it. The hiragana group is
// not tested here, so that flag changes nothing in this direction.
void ConvertToFullWidth(std::u16string_view in, std::u16string& out, std::int32_t flags) {
  const auto on = [flags](std::int32_t flag) { return (flags & flag) != 0; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (on(kGroupDigits) && platform::IsHalfDigitChar(c)) {
      out.push_back(ConvertOne(c, platform::kWidthToFull));
    } else if (on(kGroupKana) && platform::TestCharClass(c, cc::kHalfKatakana | cc::kHalfVoicingMark)) {
      // A mark after its kana makes one character with it, in place of the
      // kana already written.
      if (platform::TestCharClass(c, cc::kHalfVoicingMark) && i > 0 && !out.empty() &&
          platform::TestCharClass(in[i - 1], cc::kHalfKatakana)) {
        // The look back reads the input, where the kana is still half width, while the output's
        // last character is that kana already converted. For ｶﾞ the first step writes カ, the
        // second converts the pair to ガ and overwrites it, leaving one character.
        const char16_t pair[3] = {in[i - 1], c, 0};
        char16_t made[2] = {};
        static_cast<void>(platform::ConvertWidth(pair, 2, platform::kWidthToFull, made));
        out.back() = made[0];
      } else {
        out.push_back(ConvertOne(c, platform::kWidthToFull));
      }
    } else if (on(kGroupLetters) && platform::TestCharClass(c, cc::kHalfUpper | cc::kHalfLower)) {
      out.push_back(ConvertOne(c, platform::kWidthToFull));
    } else if (on(kGroupSigns) && platform::TestCharClass(c, cc::kHalfSymbol | cc::kHalfSymbolColon |
                                                                 cc::kHalfSymbolBracket | cc::kHalfSymbolBrace |
                                                                 cc::kHalfKanaSymbol)) {
      out.push_back(ConvertOne(c, platform::kWidthToFull));
    } else {
      out.push_back(c);
    }
  }
}

void BindStringConversionFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVCONVERTSTRING", &ConvertStringFunction));
  static_cast<void>(BindLibraryFunction(u"FILERGETEXT", &FileExtensionFunction));
}

}  // namespace mavo::mavolib
