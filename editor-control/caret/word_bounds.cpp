/*
 * Finds the word around a text position by loading that one line into a buffer, giving each unit
 * it tests a class, and widening from the position to both sides while the class stays the same.
 * The bounds therefore stop at the line's ends.
 */
#include "editor-control/caret/word_bounds.h"

#include <vector>

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

enum class WordClass { kAlnum, kHiragana, kKatakana, kIdeograph, kSpace, kBreak, kOther };

WordClass ClassOf(char16_t c) {
  if (c == u'\n' || c == u'\r') return WordClass::kBreak;
  if (c == u' ' || c == u'\t' || c == 0x3000) return WordClass::kSpace;
  // Full-width digits and letters share the class of the ASCII ones, so a run mixing both widths
  // is one word.
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
      (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) {
    return WordClass::kAlnum;
  }
  if (c >= 0x3041 && c <= 0x309F) return WordClass::kHiragana;
  if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F)) return WordClass::kKatakana;
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005) return WordClass::kIdeograph;
  return WordClass::kOther;
}

}  // namespace

bool FindWordBounds(CEditText& text, std::int32_t position, std::int32_t& start, std::int32_t& end) {
  const std::int32_t line = text.SetLineOfPosition(position);
  if (line < 0) return false;
  const std::int32_t lineStart = text.Lines().LineStart(line);
  const std::int32_t length = text.Lines().LineLength(line);
  // An empty line still succeeds, with an empty range at the position.
  if (lineStart < 0 || length <= 0) {
    start = end = position;
    return lineStart >= 0;
  }
  std::vector<char16_t> units(static_cast<std::size_t>(length));
  const std::int32_t read = text.ReadUnits(lineStart, length, units.data());
  const std::int32_t at = position - lineStart;
  if (at < 0 || at >= read) {
    start = end = position;
    return true;
  }
  const WordClass cls = ClassOf(units[static_cast<std::size_t>(at)]);
  std::int32_t a = at;
  std::int32_t b = at + 1;
  if (cls != WordClass::kOther && cls != WordClass::kBreak) {
    while (a > 0 && ClassOf(units[static_cast<std::size_t>(a - 1)]) == cls) --a;
    while (b < read && ClassOf(units[static_cast<std::size_t>(b)]) == cls) ++b;
  }
  // Offsets in the line become text positions: for "ab cd" starting at 100, position 103 gives a =
  // 3 and b = 5, so [103, 105).
  start = lineStart + a;
  end = lineStart + b;
  return true;
}

}  // namespace mavo::ovmavo
