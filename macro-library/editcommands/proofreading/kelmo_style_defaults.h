/*
 * One constant table gives the starting value of each check item, with a column for each built-in
 * style and a last one for other names. BuildKelmoDefaults picks the column by style name and
 * writes the rows from first to last, so the row order is the order of the written items.
 */
#pragma once
// The check items of a proofreading style in the order they are written,
// with their defaults for the four built-in styles and for every other name.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::mavolib {

// Sizes the table: a row too many does not compile, and a row too few is caught by the assertion
// below the table.
inline constexpr std::size_t kKelmoItemCount = 43;

// The column order has to match kColumnNames in kelmo_styles.cpp, where the index of a name is
// used directly as the index into values.
struct KelmoItemDefault {
  const char16_t* name;
  // "論文・報告書", "手紙", "公用文", "全部", any other name.
  std::array<std::int32_t, 5> values;
};

// The last column is 0 in every row. Limits and their switches are separate items: LimitSentence
// is 140 in the first column while LimitSentenceEnabled is 0.
inline constexpr std::array<KelmoItemDefault, kKelmoItemCount> kKelmoItemDefaults{{
    {u"Yomiyasusa", {0, 0, 0, 1, 0}},
    {u"CheckStyle", {0, 0, 0, 0, 0}},
    {u"MissCheck", {1, 1, 1, 1, 0}},
    {u"UseOfKana", {1, 1, 1, 1, 0}},
    {u"OmissionRA", {1, 1, 1, 1, 0}},
    {u"MissDependency", {0, 0, 0, 1, 0}},
    {u"JosiRepeat", {0, 0, 0, 1, 0}},
    {u"AmbiguousDependency", {0, 0, 0, 1, 0}},
    {u"NegativeExpression", {0, 0, 0, 1, 0}},
    {u"PassiveVoice", {0, 0, 0, 1, 0}},
    {u"DemonstrativePronoun", {0, 0, 0, 1, 0}},
    {u"Style", {2, 1, 0, 2, 0}},
    {u"OkuriGana", {1, 1, 2, 1, 0}},
    {u"KanjiRange", {0, 0, 1, 1, 0}},
    {u"Haito", {0, 0, 0, 0, 0}},
    {u"Official", {0, 0, 1, 1, 0}},
    {u"UserWord", {0, 0, 0, 1, 0}},
    {u"KoyuRuby", {0, 0, 0, 1, 0}},
    {u"Homophone", {0, 0, 0, 1, 0}},
    {u"SpellCheck", {1, 1, 1, 1, 0}},
    {u"PunctuationMark", {0, 1, 3, 1, 0}},
    {u"CharKatakana", {0, 2, 2, 2, 0}},
    {u"CharNumber", {0, 0, 0, 1, 0}},
    {u"CharMark", {0, 0, 0, 2, 0}},
    {u"CharAlpha", {0, 0, 0, 1, 0}},
    {u"LimitSentence", {140, 140, 140, 140, 0}},
    {u"LimitSentenceEnabled", {0, 0, 0, 1, 0}},
    {u"LimitPunctuation", {60, 60, 60, 60, 0}},
    {u"LimitPunctuationEnabled", {0, 0, 0, 1, 0}},
    {u"LimitHiragana", {12, 12, 12, 12, 0}},
    {u"LimitHiraganaEnabled", {0, 0, 0, 1, 0}},
    {u"LimitKatakana", {12, 12, 12, 12, 0}},
    {u"LimitKatakanaEnabled", {0, 0, 0, 1, 0}},
    {u"LimitKanji", {12, 12, 12, 12, 0}},
    {u"LimitKanjiEnabled", {0, 0, 0, 1, 0}},
    {u"Kasane", {0, 0, 0, 1, 0}},
    {u"Heiretu", {0, 0, 0, 1, 0}},
    {u"Saire", {1, 1, 1, 1, 0}},
    {u"Kanyou", {1, 1, 1, 1, 0}},
    {u"Nankai", {0, 0, 1, 1, 0}},
    {u"Kyuji", {0, 0, 1, 1, 0}},
    {u"Syohyo", {1, 0, 1, 1, 0}},
    {u"Tani", {0, 0, 0, 1, 0}},
}};
// Missing rows would be value-initialized at the end of the array, so a null name in the last row
// is enough to show a short list.
static_assert(kKelmoItemDefaults.back().name != nullptr, "every check item has its row");

}  // namespace mavo::mavolib
