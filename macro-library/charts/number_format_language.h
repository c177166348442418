#pragma once
// The number-format code language of chart values and its format value
// array: the array as the two conversions see it, and the language's tables
// that both directions share. A code travels to and from the chart server and
// the chart macros unchanged; the array is what the number-format dialog
// edits, one key per control.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mavo::mavolib {

// One element of a format value array, with what the runtime's number, truth
// and text conversions make of it: a reader of the array asks for the form
// its step names and never fails (an unreadable form is 0, false or empty).
struct FormatValue {
  enum class Kind { kEmpty, kNumber, kBool, kText, kList };
  Kind kind = Kind::kEmpty;
  std::int32_t number = 0;
  bool truth = false;
  std::u16string text;
  // `Period`'s elements (1) to (3).
  std::vector<FormatValue> items;

  static FormatValue Number(std::int32_t value);
  static FormatValue Bool(bool value);
  static FormatValue Text(std::u16string value);
};

// A format value array: elements by key, kept in the order they were first
// stored; keys match without regard to ASCII case, as every runtime key.
class FormatValueArray {
 public:
  [[nodiscard]] const FormatValue* Find(std::u16string_view key) const;
  [[nodiscard]] bool Has(std::u16string_view key) const { return Find(key) != nullptr; }
  // A missing key reads as 0, false and the empty text.
  [[nodiscard]] std::int32_t Long(std::u16string_view key) const;
  [[nodiscard]] bool Truth(std::u16string_view key) const;
  [[nodiscard]] std::u16string Text(std::u16string_view key) const;
  // `Period` (index), index from 1; 0 when `Period` holds no such element.
  [[nodiscard]] std::int32_t PeriodLong(std::size_t index) const;

  // Replaces the element of the key, or adds it at the end.
  void Set(std::u16string_view key, FormatValue value);
  // Makes `Period` a list when it holds none and stores its element (index).
  void SetPeriod(std::size_t index, FormatValue value);
  void Clear() { entries_.clear(); }

  [[nodiscard]] const std::vector<std::pair<std::u16string, FormatValue>>& Entries() const { return entries_; }

 private:
  FormatValue* FindMutable(std::u16string_view key);
  std::vector<std::pair<std::u16string, FormatValue>> entries_;
};

// The runtime's global functions the reader uses: "FindElement" (the
// position, from 1, of the text among the list's texts, 0 when absent) and
// "RGB" (r + 256 g + 65536 b).
struct FormatRuntime {
  std::function<std::int32_t(std::u16string_view, const std::vector<std::u16string_view>&)> findElement;
  std::function<std::int32_t(std::int32_t, std::int32_t, std::int32_t)> rgb;
};
// The same answers computed here, for callers outside a macro runtime.
[[nodiscard]] const FormatRuntime& PlainFormatRuntime();

// ---- The language's tables ----------------------------------------------------
inline constexpr std::u16string_view kNone = u"(なし)";
// The large-number units, in the order of their places from the smallest.
inline constexpr std::array<std::u16string_view, 5> kLargeUnits{u"万", u"億", u"兆", u"京", u"垓"};

struct NamedColor {
  std::u16string_view english;
  std::u16string_view japanese;
  std::int32_t value;  // 0xBBGGRR
};
inline constexpr std::array<NamedColor, 8> kNamedColors{{
    {u"Black", u"黒", 0x000000},
    {u"Blue", u"青", 0xFF0000},
    {u"Green", u"緑", 0x00FF00},
    {u"Cyan", u"水", 0xFFFF00},
    {u"Red", u"赤", 0x0000FF},
    {u"Magenta", u"紫", 0xFF00FF},
    {u"Yellow", u"黄", 0x00FFFF},
    {u"White", u"白", 0xFFFFFF},
}};

// Date orders (`DateOrder` 1 to 12) and the elapsed-time and angle orders
// (`Order` 1 to 6).
inline constexpr std::array<std::u16string_view, 12> kDateOrders{
    u"年月日", u"日月年", u"月日年", u"年月", u"月年", u"月日", u"日月", u"年", u"月", u"日", u"年期数", u"期数"};
inline constexpr std::array<std::u16string_view, 2> kTimeOrders{u"時分秒", u"時分"};
inline constexpr std::array<std::u16string_view, 6> kElapsedOrders{u"時間分秒", u"時間分", u"分秒",
                                                                   u"時間",     u"分",     u"秒"};
inline constexpr std::array<std::u16string_view, 6> kAngleOrders{u"度分秒", u"度分", u"分秒", u"度", u"分", u"秒"};

// Tokens by `NumType` row (1 to 3).
inline constexpr std::array<std::array<std::u16string_view, 3>, 5> kYearTokens{{
    {u"yyy", u"yyyy", u"YYYY"},
    {u"y", u"yy", u"YY"},
    {u"gggj", u"gggjj", u"gggJJ"},
    {u"gj", u"gjj", u"gJJ"},
    {u"j", u"jj", u"JJ"},
}};
inline constexpr std::array<std::array<std::u16string_view, 3>, 4> kMonthTokens{{
    {u"m", u"mm", u"MM"},
    {u"mmm", u"mmm", u"mmm"},
    {u"mmm!.", u"mmm!.", u"mmm!."},
    {u"mmmm", u"mmmm", u"mmmm"},
}};
inline constexpr std::array<std::u16string_view, 3> kDayTokens{u"d", u"dd", u"DD"};
inline constexpr std::array<std::u16string_view, 3> kHourTokens{u"h", u"hh", u"HH"};
inline constexpr std::array<std::u16string_view, 3> kMinuteTokens{u"n", u"nn", u"NN"};
inline constexpr std::array<std::u16string_view, 3> kSecondTokens{u"s", u"ss", u"SS"};
// `Week` 1 to 4.
inline constexpr std::array<std::u16string_view, 4> kWeekSuffixes{u"", u" !(W!)", u" www", u" wwww"};

// Separators after the year, month and day (`DateSep` 1 to 7); after hours,
// minutes and seconds (`TimeSep` 1 to 4, elapsed `Sep` 1 to 8).
using SeparatorRow = std::array<std::u16string_view, 3>;
inline constexpr std::array<SeparatorRow, 7> kDateSeparators{{
    {u"/", u"/", u"/"},
    {u"!.", u"!.", u"!."},
    {u"!-", u"!-", u"!-"},
    {u"! ", u"! ", u"! "},
    {u"!,", u"!,", u"!,"},
    {u"\"年\"", u"\"月\"", u"\"日\""},
    {u"\"年度\"", u"\"月\"", u"\"日\""},
}};
inline constexpr std::array<SeparatorRow, 4> kTimeSeparators{{
    {u":", u":", u":"},
    {u"!.", u"!.", u"!."},
    {u"!-", u"!-", u"!-"},
    {u"\"時\"", u"\"分\"", u"\"秒\""},
}};
inline constexpr std::array<SeparatorRow, 8> kElapsedSeparators{{
    {u":", u":", u":"},
    {u"!.", u"!.", u"!."},
    {u"!-", u"!-", u"!-"},
    {u"\"時間\"", u"\"分\"", u"\"秒\""},
    {u"!ﾟ", u"!'", u"!\""},
    {u"\"h\"", u"\"m\"", u"\"s\""},
    {u"\"h\"", u"\"min\"", u"\"sec\""},
    {u"\"h.\"", u"\"min.\"", u"\"sec.\""},
}};
inline constexpr SeparatorRow kAngleUnitSeparators{u"\"度\"", u"\"分\"", u"\"秒\""};
inline constexpr SeparatorRow kAngleSignSeparators{u"!ﾟ", u"!'", u"!\""};

// Fiscal periods (`Period` (1) 1 to 6).
struct FiscalPeriod {
  std::int32_t count;
  std::u16string_view first;
  std::u16string_view second;
  std::u16string_view suffix;
};
inline constexpr std::array<FiscalPeriod, 6> kFiscalPeriods{{
    {2, u"\"上\"", u"\"下\"", u"\"期\""},
    {2, u"\"上\"", u"\"下\"", u"\"半期\""},
    {2, u"\"前\"", u"\"後\"", u"\"期\""},
    {4, u"\"第\"", u"\"四半期\"", u""},
    {12, u"\"月度\"", u"", u""},
    {12, u"\"月期\"", u"", u""},
}};

// `AMPM` 1 to 4.
inline constexpr std::array<std::u16string_view, 4> kAmPmMarkers{u"", u"P", u"[S;p;\"am\";\"pm\"]",
                                                                 u"[S;p;\"午前\";\"午後\"]"};

// The entry of a table at a 1-based index; the empty text outside it, so a
// value from a script never reads past a table.
template <std::size_t N>
[[nodiscard]] constexpr std::u16string_view TableEntry(const std::array<std::u16string_view, N>& table,
                                                       std::int32_t index) {
  return index >= 1 && static_cast<std::size_t>(index) <= N ? table[static_cast<std::size_t>(index - 1)]
                                                            : std::u16string_view();
}
template <typename Row, std::size_t N>
[[nodiscard]] constexpr const Row* TableRow(const std::array<Row, N>& table, std::int32_t index) {
  return index >= 1 && static_cast<std::size_t>(index) <= N ? &table[static_cast<std::size_t>(index - 1)] : nullptr;
}

}  // namespace mavo::mavolib
