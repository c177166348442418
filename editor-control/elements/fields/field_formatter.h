#pragma once
// The base of the numeral, date and time field formatters: a bounded result
// text that composing appends to, up to three items with a separator after
// each, the digit settings and the one digit emitter every number goes
// through. A formatter lives on its caller's stack for one formatting.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CFieldFormatter {
 public:
  // The result buffer holds this many units with its terminator.
  static constexpr std::size_t kTextUnits = 255;
  static constexpr std::size_t kNarrowBytes = 255;

  // Status bits; nothing reads them but tests: a formatter never fails.
  static constexpr std::uint16_t kStatusBit0 = 0x1;
  static constexpr std::uint16_t kStatusBit1 = 0x2;
  static constexpr std::uint16_t kStatusBit4 = 0x10;
  static constexpr std::uint16_t kStatusBit8 = 0x100;

  // leadFill: what stands for a leading zero.
  static constexpr std::int16_t kFillNone = 0;
  static constexpr std::int16_t kFillBlank = 1;
  static constexpr std::int16_t kFillZero = 2;
  static constexpr std::int16_t kFillAsterisk = 3;

  CFieldFormatter() = default;
  virtual ~CFieldFormatter() = default;
  CFieldFormatter(const CFieldFormatter&) = delete;
  CFieldFormatter& operator=(const CFieldFormatter&) = delete;

  // One unsigned decimal number (ASCII or full-width digits) after optional
  // blanks; the cursor moves past it. 0 for no digits or ten and more.
  virtual std::int32_t ParseNumber(std::u16string_view& cursor);
  // Moves the cursor to the next digit or the end.
  virtual void SkipSpaces(std::u16string_view& cursor);
  // The text in the ANSI code page, cut at a character to fit the buffer.
  virtual const std::string& ToNarrow();

  const std::u16string& Text() const { return text_; }
  std::uint16_t Status() const { return status_; }

 protected:
  // Digit values hold 0-9, most significant first.
  void Append(std::u16string_view s);
  void EmitDigits(const std::int16_t* digits, int count, int start);
  // Exactly count positions of the value's last digits.
  void EmitNumber(std::int32_t value, int count);
  void ClearText() { text_.clear(); }
  // The digit style, fill and width of a date or time NumeralType.
  void ApplyDateTimeNumeralType(std::int16_t numeralType);
  void AppendDigitGlyph(int index);
  // The end of a composing item list.
  static constexpr std::uint16_t kItemsEnd = 0;
  static constexpr std::size_t kMaxItems = 6;
  static constexpr std::size_t kMaxSeparators = 4;

  std::uint16_t status_ = 0;
  std::u16string text_;
  std::string narrowText_;
  std::array<std::uint16_t, kMaxItems> items_{};
  std::array<const char16_t*, kMaxSeparators> separators_{};
  std::int16_t digitStyle_ = 0;
  std::int16_t useUnits_ = 0;
  std::int16_t digitWidth_ = 0;
  std::int16_t commaInsertion_ = 0;
  std::int16_t commaWidth_ = 0;
  std::int16_t leadFill_ = kFillNone;
  std::int16_t negative_ = 0;
  std::int16_t showPlus_ = 0;
  std::int16_t signWidth_ = 0;
  std::int16_t negativeSign_ = 0;

  void SetItems(std::initializer_list<std::uint16_t> items, std::initializer_list<const char16_t*> separators);

 private:
  void EmitSign();
};

}  // namespace mavo::ovmavo
