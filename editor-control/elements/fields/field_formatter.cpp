/*
 * Composes numbers into a result text of bounded length. The style, fill, sign and comma members
 * must be set before composing, and they stay in force from one number to the next. EmitNumber
 * splits a value into digits and hands them to EmitDigits, which writes the sign and then walks
 * from the highest position down to the ones place. What they write passes through Append, which
 * enforces the length limit. ParseNumber and SkipSpaces are the reading side: they consume the
 * caller's view from its front, so calling them in turn reads a list of numbers.
 */
#include "editor-control/elements/fields/field_formatter.h"

#include "platform/text/codepage.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Per digit style and width: the digits 0-9, then the blank, zero and
// asterisk fills.
constexpr int kGlyphsPerRow = 13;
constexpr int kFillGlyph = 9;  // + leadFill
using GlyphRow = std::array<const char16_t*, kGlyphsPerRow>;
constexpr GlyphRow kArabicHalf{u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u" ", u"0", u"*"};
constexpr GlyphRow kArabicFull{u"０", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"　", u"０", u"＊"};
constexpr GlyphRow kKanji{u"〇", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"　", u"〇", u"＊"};
constexpr GlyphRow kFormal{u"〇", u"壱", u"弐", u"参", u"四", u"五", u"六", u"七", u"八", u"九", u"　", u"〇", u"＊"};

// Positional units of positions 2-16; position 1 is the ones place.
constexpr int kFirstUnitPosition = 2;
constexpr int kLastUnitPosition = 16;
// Entry i belongs to position i + 2: position 5, the ten-thousands, takes entry 3, 万.
constexpr std::array<const char16_t*, 15> kKanjiUnits{u"十", u"百", u"千", u"万", u"十", u"百", u"千", u"億",
                                                      u"十", u"百", u"千", u"兆", u"十", u"百", u"千"};
constexpr std::array<const char16_t*, 15> kFormalUnits{u"拾", u"百", u"千", u"萬", u"拾", u"百", u"千", u"億",
                                                       u"拾", u"百", u"千", u"兆", u"拾", u"百", u"千"};

constexpr std::array<const char16_t*, 3> kSignsHalf{u"+", u"△", u"-"};
constexpr std::array<const char16_t*, 3> kSignsFull{u"＋", u"△", u"－"};

// A number longer than this is read as 0.
constexpr int kMaxNumberDigits = 9;

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'０' && c <= u'９') return c - u'０';
  return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'　'; }

}  // namespace

std::int32_t CFieldFormatter::ParseNumber(std::u16string_view& cursor) {
  while (!cursor.empty() && IsBlank(cursor.front())) cursor.remove_prefix(1);
  std::int32_t value = 0;
  int count = 0;
  while (!cursor.empty() && DigitValue(cursor.front()) >= 0) {
    // Digits past the ninth are counted but not added, so value stays at or below 999999999 and
    // cannot overflow, while the cursor still passes the whole run.
    if (++count <= kMaxNumberDigits) value = value * 10 + DigitValue(cursor.front());
    cursor.remove_prefix(1);
  }
  return count > kMaxNumberDigits ? 0 : value;
}

void CFieldFormatter::SkipSpaces(std::u16string_view& cursor) {
  while (!cursor.empty() && DigitValue(cursor.front()) < 0) cursor.remove_prefix(1);
}

// The reference is to a member that the next call overwrites. The size must stay below
// kNarrowBytes, which leaves one byte for a terminator.
const std::string& CFieldFormatter::ToNarrow() {
  narrowText_ = platform::UnicodeToAnsi(text_);
  if (narrowText_.size() < kNarrowBytes) return narrowText_;
  // Cut whole characters so that no lead byte is left without its trail.
  std::size_t units = text_.size();
  // Bytes per character vary, so one unit is dropped at a time and the rest converted again until
  // it fits.
  while (units > 0 && narrowText_.size() >= kNarrowBytes) {
    --units;
    narrowText_ = platform::UnicodeToAnsi(std::u16string_view(text_).substr(0, units));
  }
  return narrowText_;
}

void CFieldFormatter::Append(std::u16string_view s) {
  // The inner min keeps the unsigned subtraction from wrapping. At 254 units the room is 0 and
  // further text is dropped silently.
  const std::size_t room = kTextUnits - 1 - std::min(text_.size(), kTextUnits - 1);
  text_.append(s.substr(0, std::min(room, s.size())));
}

void CFieldFormatter::SetItems(std::initializer_list<std::uint16_t> items,
                               std::initializer_list<const char16_t*> separators) {
  // At most kMaxItems - 1 items are copied over this fill, so an end mark always remains for the
  // composing loop to stop at. The separators are kept as pointers, so their strings must outlive
  // the formatter's use of them.
  items_.fill(kItemsEnd);
  separators_.fill(nullptr);
  std::copy_n(items.begin(), std::min(items.size(), kMaxItems - 1), items_.begin());
  std::copy_n(separators.begin(), std::min(separators.size(), kMaxSeparators), separators_.begin());
}

void CFieldFormatter::ApplyDateTimeNumeralType(std::int16_t numeralType) {
  digitStyle_ = 0;
  useUnits_ = 0;
  leadFill_ = kFillNone;
  switch (numeralType) {
    case 0: leadFill_ = kFillBlank; break;
    case 1: leadFill_ = kFillZero; break;
    case 3: digitStyle_ = 1; break;
    case 4:
      digitStyle_ = 1;
      useUnits_ = 1;
      break;
    default: break;
  }
}

// The index must be 0 to 12: a digit, or kFillGlyph plus a fill. The width counts only for style
// 0, as the kanji rows have a single form.
void CFieldFormatter::AppendDigitGlyph(int index) {
  const GlyphRow* row = &kArabicHalf;
  if (digitStyle_ == 1) row = &kKanji;
  else if (digitStyle_ == 2) row = &kFormal;
  else if (digitWidth_ != 0) row = &kArabicFull;
  Append((*row)[static_cast<std::size_t>(index)]);
}

// Zero counts as positive here. A negative number gets △ for negativeSign_ 1, the minus for 2 and
// no mark for other values.
void CFieldFormatter::EmitSign() {
  const auto& signs = signWidth_ != 0 ? kSignsFull : kSignsHalf;
  const bool isNegative = negative_ < 0;
  if (!isNegative && showPlus_ != 0) return Append(signs[0]);
  if (isNegative && negativeSign_ >= 1 && negativeSign_ <= 2) Append(signs[static_cast<std::size_t>(negativeSign_)]);
}

void CFieldFormatter::EmitDigits(const std::int16_t* digits, int count, int start) {
  EmitSign();
  bool started = count <= 1;
  if (count <= 0) return AppendDigitGlyph(0);
  const auto& units = digitStyle_ == 2 ? kFormalUnits : kKanjiUnits;
  const bool withUnits = useUnits_ == 1;
  bool pendingUnit = false;
  // index is the position counted from the right, so units and commas depend on it and not on the
  // array offset.
  for (int index = count; index >= 1; --index) {
    const int v = digits[start + count - index];
    // Past the units table a position has no unit, so its digit is written.
    const bool hasUnit = withUnits && index >= kFirstUnitPosition && index <= kLastUnitPosition;
    const char16_t* unit = hasUnit ? units[static_cast<std::size_t>(index - kFirstUnitPosition)] : nullptr;
    if (v == 0 && !started) {
      // The ones place is written even when the whole number is zero. With blank fill, 0 0 5 gives
      // two blanks and 5, and 0 0 0 gives two blanks and 0.
      if (index == 1) AppendDigitGlyph(0);
      else if (leadFill_ >= kFillBlank && leadFill_ <= kFillAsterisk) AppendDigitGlyph(kFillGlyph + leadFill_);
      continue;
    }
    // The comma goes before the digit at positions 3, 6, 9 and so on, and only after a digit was
    // written: 1234 gives 1,234 but 0234 gets no comma.
    if (commaInsertion_ == 1 && started && index % 3 == 0 && !withUnits) Append(commaWidth_ != 0 ? u"，" : u",");
    if (v == 0 && withUnits) {
      // A zero at position 5, 9 or 13 must still close its group of four if the group wrote
      // something. 200000 writes 二十 and then 万 here; in 100000000 nothing is pending at position
      // 5, so 万 is left out after 一億.
      if (index > 4 && (index - 1) % 4 == 0 && pendingUnit && unit != nullptr) {
        Append(unit);
        pendingUnit = false;
      }
      continue;
    }
    const bool tensOrHundreds = (index + 1) % 4 == 0 || (index + 2) % 4 == 0;
    // A 1 before ten or hundred is not written, but before thousand it is: 1110 becomes 一千百十.
    if (!(v == 1 && hasUnit && tensOrHundreds)) AppendDigitGlyph(v);
    if (index > 1 && withUnits) {
      if (unit != nullptr) Append(unit);
      pendingUnit = (index - 1) % 4 != 0;
    } else {
      pendingUnit = true;
    }
    started = true;
  }
}

// Higher digits that do not fit are lost: 2024 in two positions gives 24, and 5 in two positions
// gives the digits 0 5, whose zero follows leadFill_.
void CFieldFormatter::EmitNumber(std::int32_t value, int count) {
  if (value < 0) negative_ = -1;
  // No more positions than the text can show.
  count = std::clamp(count, 0, static_cast<int>(kTextUnits));
  std::vector<std::int16_t> digits(static_cast<std::size_t>(count), 0);
  // Widening first matters for the smallest 32-bit value, whose absolute value does not fit in 32
  // bits.
  std::int64_t rest = std::llabs(static_cast<std::int64_t>(value));
  for (int i = count - 1; i >= 0 && rest > 0; --i, rest /= 10) digits[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(rest % 10);
  EmitDigits(digits.data(), count, 0);
}

}  // namespace mavo::ovmavo
