/*
 * Turns marked search texts into pattern syntax and checks them, with one constant table as the
 * source for levels and escapes. The script wrappers unpack their arguments, call the matching
 * text function and store its answer. Every lookup goes through FindSearchMark, which indexes the
 * table by code point, so the rows must stay contiguous. The text functions change no shared state
 * and can be called in any order.
 */
#include "macro-library/editcommands/search_marks.h"

#include <algorithm>
#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/editor_calls.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// In code-point order, so that a mark's row is its offset from the first.
constexpr std::array<SearchMark, kSearchMarkCount> kMarks{{
    {0xFA73, 3, u"  改行", u"\\n", 82},
    {0xFA74, 3, u"  機能開き括弧", u"\\{", 81},
    {0xFA75, 3, u"  機能閉じ括弧", u"\\}", 87},
    {0xFA76, 4, nullptr, u"\\&", 0},
    {0xFA77, 2, u"  OR", u"\\|", 221},
    {0xFA78, 4, nullptr, u"\\~", 0},
    {0xFA79, 3, u"  機能区切り", u"\\:", 70},
    {0xFA7A, 2, u"  ﾀﾌﾞ", u"\\t", 84},
    {0xFA7B, 1, u"  任意の1文字", u"\\?", 222},
    {0xFA7C, 4, nullptr, u"\\*", 0},
    {0xFA7D, 4, nullptr, u"\\,", 0},
    {0xFA7E, 4, nullptr, u"\\(", 79},
    {0xFA7F, 4, nullptr, u"\\)", 80},
}};

void ConvertFormulaFunction(MacroArgList& args, MacroValue& result) {
  SetUtf16Text(result, ConvertFormula(ArgTextOrEmpty(args, 0)));
}

void DeleteFunctionFunction(MacroArgList& args, MacroValue& result) {
  SetUtf16Text(result, CutBeforeMarkAbove(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)));
}

void ConvertToMarksFunction(MacroArgList& args, MacroValue& result) {
  SetUtf16Text(result, ControlsAsMarks(ArgTextOrEmpty(args, 0)));
}

void CheckReplaceFunction(MacroArgList& args, MacroValue& result) {
  static_cast<void>(result.SetBool(ReplaceTextAcceptable(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1)) ? 1 : 0));
}

}  // namespace

std::span<const SearchMark> SearchMarks() { return kMarks; }

const SearchMark* FindSearchMark(char16_t c) {
  // Both bounds guard the index below: thirteen rows from 0xFA73 end at 0xFA7F, so 0xFA80 already
  // gives null. 0xFA7A gives row 7, the tab.
  if (c < kFirstSearchMark || c >= kFirstSearchMark + kSearchMarkCount) return nullptr;
  return &kMarks[static_cast<std::size_t>(c - kFirstSearchMark)];
}

std::int32_t SearchMarkLevel(char16_t c) {
  const SearchMark* mark = FindSearchMark(c);
  return mark ? mark->level : 0;
}

std::u16string ConvertFormula(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    // A typed backslash is doubled so that it stays literal: typed \n becomes \\n, while the mark
    // 0xFA73 becomes \n.
    if (c == u'\\') {
      out += u"\\\\";
    } else if (const SearchMark* mark = FindSearchMark(c)) {
      out += mark->escape;
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string CutBeforeMarkAbove(std::u16string_view text, std::int32_t level) {
  const auto cut = std::find_if(text.begin(), text.end(), [level](char16_t c) {
    const std::int32_t l = SearchMarkLevel(c);
    // Ordinary characters have level 0, and the first test keeps them from cutting even when the
    // level passed is negative. With level 2, "ab", 0xFA7B, "c", 0xFA73, "d" is cut before 0xFA73,
    // whose level is 3.
    return l > 0 && l > level;
  });
  return std::u16string(text.begin(), cut);
}

std::u16string ControlsAsMarks(std::u16string_view text) {
  std::u16string out(text);
  // One character replaces one, so length and positions stay the same; a carriage return is left
  // as it is.
  for (char16_t& c : out) {
    if (c == u'\n') c = kLineEndMark;
    else if (c == u'\t') c = kTabMark;
  }
  return out;
}

bool ReplaceTextAcceptable(std::u16string_view search, std::u16string_view replace) {
  // Only the counts matter, not the positions: two marks in the replace text need at least two in
  // the search text.
  const auto inReplace = std::count(replace.begin(), replace.end(), kAnyCharacterMark);
  if (inReplace == 0) return true;
  return std::count(search.begin(), search.end(), kAnyCharacterMark) >= inReplace;
}

void BindSearchMarkFunctions() {
  static_cast<void>(BindLibraryFunction(u"CONVERTFORMULA", &ConvertFormulaFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_DEL_FUNCTION", &DeleteFunctionFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_CNV_2UNI", &ConvertToMarksFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_CHK_RSTRING", &CheckReplaceFunction));
}

}  // namespace mavo::mavolib
