/*
 * Turns a format value array into the format code it describes. FormatArrayToCode copies the
 * array, fills in missing keys by its Type and hands the copy to one builder. The number builder
 * joins positive, negative and zero sections from shared prefix, digit and suffix pieces. The date
 * and time builders write into FormatCodeParts (numeral form, a "[D;2]" directive, body), so that
 * the combined date-time builder can merge the two. Table rows, chosen by the array's numbers,
 * supply the tokens and separators.
 */
#include "macro-library/charts/number_format_writer.h"

#include <charconv>
#include <string_view>

namespace mavo::mavolib {

namespace {

using Kind = FormatValue::Kind;

// An int32 takes at most 11 characters with its sign, so the 16 always suffice and the error
// result of to_chars needs no test.
std::u16string Decimal(std::int32_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::u16string(digits, end);
}

// A count of zero or less gives an empty text; the "#," case in BuildNumberCode relies on that
// when IntPl is 3.
std::u16string Repeat(std::u16string_view piece, std::int32_t times) {
  std::u16string out;
  for (std::int32_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Takes its text by value, because QuoteFormatText works in place and the callers use the same
// symbol again for the other sections.
std::u16string Quoted(std::u16string text) {
  QuoteFormatText(text);
  return text;
}

// A text key where "(なし)" stands for nothing.
std::u16string TextOrNone(const FormatValueArray& values, std::u16string_view key) {
  std::u16string text = values.Text(key);
  if (text == kNone) text.clear();
  return text;
}

// One default value: text rows use text, the two other kinds use number, where a Bool row counts
// any number but 0 as true.
struct DefaultRow {
  std::u16string_view key;
  Kind kind;
  std::int32_t number;
  std::u16string_view text;
};

// With Group 1 as the default, an array that holds nothing but Type 1 comes out as "[L;General]".
constexpr DefaultRow kNumberDefaults[] = {
    {u"Group", Kind::kNumber, 1, {}},      {u"DecPl", Kind::kNumber, 0, {}},     {u"Minus", Kind::kText, 0, u"-"},
    {u"Plus", Kind::kText, 0, u""},        {u"SignPos", Kind::kNumber, 1, {}},   {u"Zero", Kind::kNumber, 2, {}},
    {u"Sep", Kind::kNumber, 1, {}},        {u"FillChar", Kind::kText, 0, u""},   {u"IntPl", Kind::kNumber, 0, {}},
    {u"EnableIntPl", Kind::kBool, 0, {}},  {u"Symbol", Kind::kText, 0, u""},     {u"SymbolPos", Kind::kNumber, 1, {}},
    {u"Color", Kind::kNumber, 1, {}},      {u"Unit", Kind::kNumber, 1, {}},
};
constexpr DefaultRow kDateDefaults[] = {
    {u"Group", Kind::kNumber, 1, {}},    {u"NumType", Kind::kNumber, 1, {}}, {u"DateOrder", Kind::kNumber, 1, {}},
    {u"Year", Kind::kNumber, 1, {}},     {u"Month", Kind::kNumber, 1, {}},   {u"Week", Kind::kNumber, 1, {}},
    {u"Period", Kind::kNumber, 0, {}},   {u"DateSep", Kind::kNumber, 1, {}},
};
// Group is 3 here because BuildTimeCodeParts writes nothing for groups 1 and 2.
constexpr DefaultRow kTimeDefaults[] = {
    {u"Group", Kind::kNumber, 3, {}},   {u"NumType", Kind::kNumber, 1, {}}, {u"TimeOrder", Kind::kNumber, 1, {}},
    {u"AMPM", Kind::kNumber, 1, {}},    {u"AMPMPos", Kind::kNumber, 1, {}}, {u"TimeSep", Kind::kNumber, 1, {}},
};
// Group 4 passes the group checks of both part builders and puts the date before the time.
constexpr DefaultRow kDateTimeDefaults[] = {
    {u"Group", Kind::kNumber, 4, {}},     {u"NumType", Kind::kNumber, 1, {}}, {u"DateOrder", Kind::kNumber, 1, {}},
    {u"Year", Kind::kNumber, 1, {}},      {u"Month", Kind::kNumber, 1, {}},   {u"Week", Kind::kNumber, 1, {}},
    {u"Period", Kind::kNumber, 0, {}},    {u"DateSep", Kind::kNumber, 1, {}}, {u"TimeOrder", Kind::kNumber, 1, {}},
    {u"AMPM", Kind::kNumber, 1, {}},      {u"AMPMPos", Kind::kNumber, 1, {}}, {u"TimeSep", Kind::kNumber, 1, {}},
};
constexpr DefaultRow kElapsedDefaults[] = {
    {u"Order", Kind::kNumber, 1, {}}, {u"Sec", Kind::kBool, 0, {}}, {u"NumType", Kind::kNumber, 1, {}},
    {u"Sep", Kind::kNumber, 1, {}},   {u"Unit", Kind::kNumber, 1, {}},
};
constexpr DefaultRow kAngleDefaults[] = {
    {u"Order", Kind::kNumber, 1, {}}, {u"NumType", Kind::kNumber, 1, {}}, {u"Sep", Kind::kNumber, 1, {}},
    {u"Unit", Kind::kNumber, 1, {}},
};
constexpr DefaultRow kNamedDefaults[] = {{u"Name", Kind::kText, 0, u""}};

template <std::size_t N>
void FillRows(FormatValueArray& values, const DefaultRow (&rows)[N]) {
  for (const DefaultRow& row : rows) {
    // A key that is present keeps its value, whatever its kind; only missing keys are filled.
    if (values.Has(row.key)) continue;
    if (row.kind == Kind::kText) {
      values.Set(row.key, FormatValue::Text(std::u16string(row.text)));
    } else if (row.kind == Kind::kBool) {
      values.Set(row.key, FormatValue::Bool(row.number != 0));
    } else {
      values.Set(row.key, FormatValue::Number(row.number));
    }
  }
}

// n places of fill grouped by commas from the right, the last one "0".
std::u16string GroupedRun(std::int32_t n, std::u16string_view fill) {
  std::u16string run;
  // r is the place after which the next comma goes. For n = 5 it starts at 2, so "#" gives
  // "##,##0"; for n = 3 it starts at 3, which the loop never reaches, so no comma is written. An n
  // of zero or less gives just "0".
  std::int32_t r = n % 3 == 0 ? 3 : n % 3;
  for (std::int32_t b = 1; b < n; ++b) {
    run += fill;
    if (b == r) {
      run += u',';
      r += 3;
    }
  }
  return run + u'0';
}

// total places with the large-number units between their groups of four;
// the last `filled` places are fill, the others "#", the very last "0".
std::u16string UnitRun(std::int32_t total, std::int32_t filled, std::u16string_view fill) {
  // r is the place that ends the current group and k the number of whole groups still to its
  // right. A total of 21 starts with r = 1 and k = 5; a total of 8 starts with r = 4 and k = 1,
  // since a full leading group must not count itself.
  std::int32_t r = total % 4;
  std::int32_t k = total / 4;
  if (r == 0) {
    r = 4;
    k = total / 4 - 1;
  }
  std::u16string run;
  for (std::int32_t j = 1; j <= total; ++j) {
    if (j == total) {
      run += u'0';
    } else {
      run += j > total - filled ? fill : std::u16string_view(u"#");
    }
    if (j == r && j != total) {
      // Units exist for k from 1 to 5 only. With 25 places or more the leading groups have a
      // higher k and run on without a unit between them.
      if (k >= 1 && k <= 5) {
        run += u'"';
        run += kLargeUnits[static_cast<std::size_t>(k - 1)];
        run += u'"';
      }
      r += 4;
      --k;
    }
  }
  return run;
}

// The token row of `NumType`, and the numeral form it asks for.
struct TokenRow {
  std::int32_t row;
  std::u16string_view numeralForm;
};
// Types 4 and 5 share the tokens of row 1 and differ only in the numeral form written in front of
// the code; every other type is its own row and has no such form.
TokenRow TokenRowOf(std::int32_t numType) {
  if (numType == 4) return {1, u"[N;1]"};
  if (numType == 5) return {1, u"[N;2]"};
  return {numType, {}};
}

std::u16string_view RowToken(const std::array<std::u16string_view, 3>& tokens, std::int32_t row) {
  return TableEntry(tokens, row);
}

// Used on the separator that ends a code: a unit word such as "日" still belongs there, while a
// mark that only joins two fields has nothing left to join.
void DropUnless(std::u16string& separator, std::initializer_list<std::u16string_view> kept) {
  for (std::u16string_view k : kept) {
    if (separator == k) return;
  }
  separator.clear();
}

bool EndsWith(std::u16string_view text, char16_t c) { return !text.empty() && text.back() == c; }

}  // namespace

// Makes text literal in a code: one UTF-16 unit gets a "!" in front, longer text gets double
// quotes, so "-" becomes "!-" and "km" becomes "\"km\"". Empty text stays empty, so that an absent
// symbol leaves no empty quotes behind.
void QuoteFormatText(std::u16string& text) {
  if (text.empty()) return;
  if (text.size() == 1) {
    text.insert(text.begin(), u'!');
    return;
  }
  text = u"\"" + text + u"\"";
}

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Values outside 0 to
// 0xFFFFFF give no array.
std::optional<std::array<std::int32_t, 3>> ColorToRgbArray(std::int32_t color) {
  if (color < 0 || color > 0xFFFFFF) return std::nullopt;
  return std::array<std::int32_t, 3>{color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

// Type itself is never filled in, and a type without a table leaves the array as it is.
void FillFormatDefaults(FormatValueArray& values) {
  switch (values.Long(u"Type")) {
    case 1: FillRows(values, kNumberDefaults); break;
    case 2: FillRows(values, kDateDefaults); break;
    case 3: FillRows(values, kTimeDefaults); break;
    case 4: FillRows(values, kDateTimeDefaults); break;
    case 5: FillRows(values, kElapsedDefaults); break;
    case 6: FillRows(values, kAngleDefaults); break;
    case 8: FillRows(values, kNamedDefaults); break;
    default: break;
  }
}

// Without a Type the caller's code is left untouched, whereas an unknown Type clears it. Defaults
// go into a copy, so the caller's array does not gain keys.
void FormatArrayToCode(const FormatValueArray& values, std::u16string& code) {
  if (!values.Has(u"Type")) return;
  FormatValueArray copy = values;
  FillFormatDefaults(copy);
  switch (copy.Long(u"Type")) {
    case 1: BuildNumberCode(copy, code); return;
    case 2: BuildDateCode(copy, code); return;
    case 3: BuildTimeCode(copy, code); return;
    case 4: BuildDateTimeCode(copy, code); return;
    case 5: BuildElapsedCode(copy, code); return;
    case 6: BuildAngleCode(copy, code); return;
    case 8: BuildNamedCode(copy, code); return;
    default: code.clear(); return;
  }
}

// Each full section has the shape prefix, quoted symbol, digits, quoted symbol, suffix. Prefix and
// suffix hold text that is already valid code and must not be quoted again. With Group 2, Sep 1,
// DecPl 2, Minus "-", Zero 2 and Color -1 the result is "0.00"; with Color 255 it is
// "0.00;[C;R255G0B0]!-0.00".
void BuildNumberCode(const FormatValueArray& values, std::u16string& code) {
  const std::int32_t group = values.Long(u"Group");
  if (group == 1) {
    code = u"[L;General]";
    return;
  }
  // Symbol and its placement.
  std::u16string currency, other;
  // These two currency signs go into the code bare, by way of prefix or suffix; other symbols pass
  // through Quoted.
  if (const std::u16string symbol = TextOrNone(values, u"Symbol"); symbol == u"\\" || symbol == u"$") {
    currency = symbol;
  } else {
    other = symbol;
  }
  std::u16string prefix, prefixSymbol, suffixSymbol, suffix;
  bool bracketed = false;
  // A bracket pair encloses the number whatever SymbolPos says. Only the first and last characters
  // are used, so the space in "( )" is dropped. The flag later forces a written negative section.
  if (other == u"()" || other == u"[]" || other == u"{}" || other == u"( )" || other == u"[ ]" || other == u"{ }") {
    prefix = std::u16string(u"!") + other.front();
    suffix = std::u16string(u"!") + other.back();
    other.clear();
    bracketed = true;
  } else if (values.Long(u"SymbolPos") == 1) {
    prefix = currency;
    prefixSymbol = other;
  } else {
    suffix = currency;
    suffixSymbol = other;
  }

  // Fill.
  const std::u16string fillChar = TextOrNone(values, u"FillChar");
  // EnableIntPl decides how the fill is used: when on, it stands in the digit places up to IntPl;
  // when off, it goes in front as a "*" repeat.
  const bool enable = values.Long(u"EnableIntPl") != 0;
  const std::int32_t sep = values.Long(u"Sep");
  std::u16string fill;
  if (fillChar.empty()) {
    if (group == 3 && enable) fill = u"#";
  } else if (fillChar == u" ") {
    fill = enable ? u"?" : u" ";
  } else if (fillChar == u"0") {
    // Between commas a "0" fill is written as "?" places, with "[?;0]" naming the character they
    // show. Without commas plain "0" places do.
    if (enable && sep == 2) {
      prefix = u"[?;0]" + prefix;
      fill = u"?";
    } else {
      fill = u"0";
    }
  } else {
    fill = fillChar;
    if (enable) {
      // For a fill of "x" the places become "?" and the prefix gains "[?;x]", so that the
      // character itself never stands among the digits.
      prefix = u"[?;" + fill + u"]" + prefix;
      fill = u"?";
    }
  }
  // The repeat goes before the currency sign: fill "0" and prefix "\\" give "*0\\".
  if (!enable && !fill.empty()) prefix = u"*" + fill + prefix;

  // Integer digits.
  const std::int32_t intPl = values.Long(u"IntPl");
  std::u16string digits;
  std::u16string zeroDigits;
  bool zeroDigitsSet = false;
  if (sep == 1) {
    // The last place is always "0", so IntPl 4 with fill "0" gives "0000".
    digits = enable && intPl >= 2 && !fill.empty() ? Repeat(fill, intPl - 1) + u"0" : u"0";
  } else if (sep == 2 && group == 2) {
    if (!enable || fill.empty() || intPl <= 0) {
      digits = u"#,##0";
    } else if (intPl <= 3) {
      // Up to three places, the pattern is padded with "#" to keep its comma and so the grouping
      // of larger numbers: IntPl 2 with fill "?" gives "#,#?0". From four places on, GroupedRun
      // writes a comma of its own.
      digits = u"#," + Repeat(u"#", 3 - intPl) + Repeat(fill, intPl - 1) + u"0";
    } else {
      digits = GroupedRun(intPl, fill);
    }
  } else if (sep == 2) {
    digits = enable && intPl > 0 ? GroupedRun(intPl, fill) : u"0";
  } else if (sep == 3) {
    prefix = u"[V;3]" + prefix;
    const std::int32_t places = intPl < 1 ? 1 : intPl;
    if (enable && !fill.empty()) {
      // Outside group 3 the run is widened to 21 places, the extra ones "#", so that numbers
      // longer than IntPl still get their units. Group 3 gets exactly the places asked for.
      const std::int32_t total = group == 3 || places > 20 ? places : 21;
      digits = UnitRun(total, places, fill);
    } else if (group == 3) {
      digits = enable ? UnitRun(places, 0, fill) : u"0";
    } else {
      digits = u"#\"垓\"####\"京\"####\"兆\"####\"億\"####\"万\"####";
      // The digits above end in "#" and not in "0", so zero needs digits of its own. The flag
      // makes both the negative and the zero section be written out, even where they could
      // otherwise be left out.
      zeroDigits = u"0";
      zeroDigitsSet = true;
    }
  }

  // Decimals and the group's ending.
  const std::int32_t decPl = values.Long(u"DecPl");
  std::u16string decimals;
  if (decPl > 0) {
    decimals = u"." + Repeat(u"0", decPl);
    // The separate zero digits must take the same decimals, as they are not derived from digits in
    // this case.
    if (zeroDigitsSet) zeroDigits = u"0" + decimals;
  }
  const std::int32_t unit = values.Long(u"Unit");
  if (group == 2) {
    digits += decimals;
    // Unit has no effect together with the large-number units. Unit 2 puts "%" before any other
    // suffix; from 3 on, each step adds a trailing comma after the decimals, so Unit 4 with one
    // decimal gives "0.0,,".
    if (sep < 3) {
      if (unit == 2) suffix = u"%" + suffix;
      if (unit >= 3) digits += Repeat(u",", unit - 2);
    }
  } else if (group == 3) {
    digits += decimals + u"E+00";
  }

  // The positive section.
  const std::int32_t signPos = values.Long(u"SignPos");
  const std::u16string plus = TextOrNone(values, u"Plus");
  std::u16string positivePrefix = prefixSymbol, positiveSuffix = suffixSymbol;
  // The sign goes in front of the symbol in the same text, so that both are quoted as one: "+" and
  // "km" give "\"+km\"".
  if (!plus.empty()) (signPos == 1 ? positivePrefix : positiveSuffix).insert(0, plus);
  const std::u16string positive = prefix + Quoted(positivePrefix) + digits + Quoted(positiveSuffix) + suffix;

  // The negative section's symbols.
  const std::u16string minus = TextOrNone(values, u"Minus");
  std::u16string negativePrefix = prefixSymbol, negativeSuffix = suffixSymbol;
  // Parentheses ignore SignPos and sit inside the symbols, right next to the digits.
  if (minus == u"( )" || minus == u"()") {
    negativePrefix += u'(';
    negativeSuffix.insert(0, u")");
  } else if (!minus.empty()) {
    (signPos == 1 ? negativePrefix : negativeSuffix).insert(0, minus);
  }

  // The colour of the negative section.
  std::u16string colour;
  bool colourSet = false;
  if (values.Has(u"Color") && values.Long(u"Color") != -1) {
    // -1 means no colour; any other value outside the colour range falls back to black.
    const auto rgb = ColorToRgbArray(values.Long(u"Color")).value_or(std::array<std::int32_t, 3>{0, 0, 0});
    colour = u"[C;R" + Decimal(rgb[0]) + u"G" + Decimal(rgb[1]) + u"B" + Decimal(rgb[2]) + u"]";
    colourSet = true;
  }

  // The zero section.
  if (!zeroDigitsSet) zeroDigits = digits;
  const std::int32_t zero = values.Long(u"Zero");
  std::u16string zeroSection;
  // 1 writes a lone "#", 2 shows zero like a positive number but without the plus, 3 puts "±" at
  // the sign's position, 4 shows a dash. For 2 the section is needed only if the positive one has
  // a plus or digits unfit for zero; otherwise the positive section serves zero too.
  if (zero == 1) {
    zeroSection = u";#";
  } else if (zero == 2) {
    if (!plus.empty() || zeroDigitsSet) {
      zeroSection = u";" + prefix + Quoted(prefixSymbol) + zeroDigits + Quoted(suffixSymbol) + suffix;
    }
  } else if (zero == 3) {
    std::u16string zeroPrefix = prefixSymbol, zeroSuffix = suffixSymbol;
    (signPos == 1 ? zeroPrefix : zeroSuffix).insert(0, u"±");
    zeroSection = u";" + prefix + Quoted(zeroPrefix) + zeroDigits + Quoted(zeroSuffix) + suffix;
  } else if (zero == 4) {
    zeroSection = u";" + prefix + u"!-#" + suffix;
  }

  // The negative section: left out where the plain minus says all.
  std::u16string negative;
  // Any departure listed here needs a negative section spelled out. Sections are told apart by
  // position alone, so a zero section has to come third, after a negative one.
  if (plus.empty() && minus == u"-" && signPos == 1 && zero == 2 && !colourSet && !zeroDigitsSet && !bracketed) {
    if (!zeroSection.empty()) negative = u";";
  } else {
    negative = u";" + colour + prefix + Quoted(negativePrefix) + digits + Quoted(negativeSuffix) + suffix;
  }
  code = positive + negative + zeroSection;
}

// Leaves parts unchanged for groups 1 and 3, which makes BuildDateCode return an empty code.
// Otherwise first gets the numeral form, second the directive for a lone day, and third the body.
void BuildDateCodeParts(const FormatValueArray& values, FormatCodeParts& parts) {
  const std::int32_t group = values.Long(u"Group");
  if (group == 1 || group == 3) return;
  const std::u16string_view order = TableEntry(kDateOrders, values.Long(u"DateOrder"));
  const SeparatorRow* separators = TableRow(kDateSeparators, values.Long(u"DateSep"));
  std::u16string afterYear(separators ? (*separators)[0] : u"");
  std::u16string afterMonth(separators ? (*separators)[1] : u"");
  std::u16string afterDay(separators ? (*separators)[2] : u"");
  const TokenRow tokens = TokenRowOf(values.Long(u"NumType"));
  parts.first = tokens.numeralForm;
  std::u16string_view week = TableEntry(kWeekSuffixes, values.Long(u"Week"));

  const bool periodOrder = order == u"年期数" || order == u"期数";
  std::u16string periodPrefix;
  const FiscalPeriod* period = nullptr;
  if (periodOrder) {
    period = TableRow(kFiscalPeriods, values.PeriodLong(1));
    // The directive carries the period count of the chosen row and then the second and third
    // numbers of Period; an unknown row counts as 0.
    periodPrefix = u"[Q;" + Decimal(period ? period->count : 0) + u";" + Decimal(values.PeriodLong(2)) + u";" +
                   Decimal(values.PeriodLong(3)) + u"]";
  }

  const std::int32_t monthIndex = values.Long(u"Month");
  const auto* yearRow = TableRow(kYearTokens, values.Long(u"Year"));
  const std::u16string_view yearToken = yearRow ? RowToken(*yearRow, tokens.row) : std::u16string_view();
  const auto* monthRow = TableRow(kMonthTokens, monthIndex);
  const std::u16string_view monthToken = monthRow ? RowToken(*monthRow, tokens.row) : std::u16string_view();
  const std::u16string_view dayToken = RowToken(kDayTokens, tokens.row);

  // The separator after the order's last field is dropped unless it is that field's unit word.
  // Orders that end in "期数" match none of these three tests.
  if (EndsWith(order, u'日')) DropUnless(afterDay, {u"\"日\""});
  if (EndsWith(order, u'月') && (monthIndex == 3 || afterMonth != u"\"月\"")) afterMonth.clear();
  if (EndsWith(order, u'年')) DropUnless(afterYear, {u"\"年\"", u"\"年度\""});
  // With Month 3 a mark between month and day is replaced by an escaped space; only "月" is kept.
  // This must follow the clearing above, so that a month at the end gets no trailing space.
  if (monthIndex == 3 && !afterMonth.empty() && afterMonth != u"\"月\"") afterMonth = u"! ";

  std::u16string body;
  if (periodOrder) {
    week = {};
    const std::int32_t row = values.PeriodLong(1);
    // Rows 1 to 4 are read through period directly, so kFiscalPeriods must have at least those
    // four rows. For other rows period may be null, and the month token alone then forms the body.
    if (row >= 1 && row <= 3) {
      body = u"[S;q;" + std::u16string(period->first) + u";" + std::u16string(period->second) + u"]" +
             std::u16string(period->suffix);
    } else if (row == 4) {
      body = std::u16string(period->first) + u"q" + std::u16string(period->second);
    } else {
      body = std::u16string(RowToken(kMonthTokens[0], tokens.row)) + std::u16string(period ? period->first : u"");
    }
    if (order == u"年期数") {
      // The unit word gets a space to set it apart from the period that follows; other separators
      // already do so.
      if (afterYear == u"\"年\"" || afterYear == u"\"年度\"") afterYear += u' ';
      body = std::u16string(yearToken) + afterYear + body;
    }
  } else {
    // The characters of the order drive the output, so the fields come out in the order the table
    // entry names them.
    for (const char16_t c : order) {
      if (c == u'年') body += std::u16string(yearToken) + afterYear;
      if (c == u'月') body += std::u16string(monthToken) + afterMonth;
      if (c == u'日') body += std::u16string(dayToken) + afterDay;
    }
    if (order == u"日") parts.second = u"[D;2]";
  }
  parts.third = periodPrefix + body + std::u16string(week);
}

// The counterpart of BuildDateCodeParts: groups 1 and 2 leave parts unchanged, and second is set
// when AMPM is 1.
void BuildTimeCodeParts(const FormatValueArray& values, FormatCodeParts& parts) {
  const std::int32_t group = values.Long(u"Group");
  if (group == 1 || group == 2) return;
  const std::u16string_view order = TableEntry(kTimeOrders, values.Long(u"TimeOrder"));
  const SeparatorRow* separators = TableRow(kTimeSeparators, values.Long(u"TimeSep"));
  const std::u16string afterHours(separators ? (*separators)[0] : u"");
  std::u16string afterMinutes(separators ? (*separators)[1] : u"");
  std::u16string afterSeconds(separators ? (*separators)[2] : u"");
  const TokenRow tokens = TokenRowOf(values.Long(u"NumType"));
  parts.first = tokens.numeralForm;

  const std::int32_t ampm = values.Long(u"AMPM");
  const std::u16string_view marker = TableEntry(kAmPmMarkers, ampm);
  std::u16string lead, tail;
  if (!marker.empty()) {
    // The space belongs to the marker's side, so a time without a marker has no stray blank at
    // either end.
    if (values.Long(u"AMPMPos") == 1) {
      lead = std::u16string(marker) + u" ";
    } else {
      tail = u" " + std::u16string(marker);
    }
  }
  const std::u16string hour(RowToken(kHourTokens, tokens.row));
  const std::u16string minute(RowToken(kMinuteTokens, tokens.row));
  const std::u16string second(RowToken(kSecondTokens, tokens.row));
  std::u16string body;
  if (order == u"時分") {
    // Minutes come last here, so their separator must be a unit word to stay. With seconds after
    // them, below, any separator is kept and the test moves to the seconds.
    DropUnless(afterMinutes, {u"\"分\""});
    body = hour + afterHours + minute + afterMinutes;
  } else if (order == u"時分秒") {
    DropUnless(afterSeconds, {u"\"秒\""});
    body = hour + afterHours + minute + afterMinutes + second + afterSeconds;
  }
  if (ampm == 1) parts.second = u"[D;2]";
  parts.third = lead + body + tail;
}

void BuildDateCode(const FormatValueArray& values, std::u16string& code) {
  FormatCodeParts parts;
  BuildDateCodeParts(values, parts);
  code = parts.first + parts.second + parts.third;
}

void BuildTimeCode(const FormatValueArray& values, std::u16string& code) {
  FormatCodeParts parts;
  BuildTimeCodeParts(values, parts);
  code = parts.first + parts.second + parts.third;
}

void BuildDateTimeCode(const FormatValueArray& values, std::u16string& code) {
  const std::int32_t group = values.Long(u"Group");
  if (group == 1) {
    code = u"[L;General Date]";
    return;
  }
  if (group == 2 || group == 3) {
    code.clear();
    return;
  }
  FormatCodeParts date, time;
  BuildDateCodeParts(values, date);
  BuildTimeCodeParts(values, time);
  // Both halves read the same NumType, so their numeral forms are equal and one is enough.
  code = date.first;
  // The directive is written only if both halves ask for it, that is, for a day alone beside a
  // time with AMPM 1. Either half by itself does not bring it in.
  if (!date.second.empty() && !time.second.empty()) code += date.second;
  code += group == 4 ? date.third + u" " + time.third : time.third + u" " + date.third;
}

void BuildElapsedCode(const FormatValueArray& values, std::u16string& code) {
  const std::int32_t unit = values.Long(u"Unit");
  // Unit 1 needs no directive; above it the number counts down, so Unit 2 gives "[I;4]" and Unit 5
  // gives "[I;1]".
  std::u16string lead = unit > 1 ? u"[I;" + Decimal(6 - unit) + u"]" : u"";
  const TokenRow tokens = TokenRowOf(values.Long(u"NumType"));
  lead.insert(0, tokens.numeralForm);
  const std::u16string hour(RowToken(kHourTokens, tokens.row));
  const std::u16string minute(RowToken(kMinuteTokens, tokens.row));
  std::u16string second(RowToken(kSecondTokens, tokens.row));
  // The fraction repeats the token's first letter as often as the token is long: "ss" becomes
  // "ss.ss". The empty test guards front().
  if (values.Truth(u"Sec") && !second.empty()) second += u"." + std::u16string(second.size(), second.front());

  const SeparatorRow* separators = TableRow(kElapsedSeparators, values.Long(u"Sep"));
  std::array<std::u16string, 3> after;
  for (std::size_t i = 0; i < 3; ++i) after[i] = separators ? std::u16string((*separators)[i]) : std::u16string();
  const std::u16string_view order = TableEntry(kElapsedOrders, values.Long(u"Order"));
  if (!order.empty()) {
    // Finds which separator ends the code from the order's last character, "間" being the end of
    // "時間". Only the joining marks ":", "!." and "!-" are then cleared, so unit words survive.
    const std::size_t last = order.back() == u'間' ? 0 : order.back() == u'分' ? 1 : 2;
    if (after[last] == u":" || after[last] == u"!." || after[last] == u"!-") after[last].clear();
  }
  std::u16string body;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == u'時') {
      body += hour + after[0];
      ++i;  // the "間" of "時間"
    } else if (order[i] == u'分') {
      body += minute + after[1];
    } else if (order[i] == u'秒') {
      body += second + after[2];
    }
  }
  code = lead + body;
}

void BuildAngleCode(const FormatValueArray& values, std::u16string& code) {
  // The number counts down as Unit goes up: Unit 1 gives "[A;2]" and Unit 3 gives "[A;0]". The
  // numeral form is then put in front of it.
  std::u16string lead = u"[A;" + Decimal(3 - values.Long(u"Unit")) + u"]";
  const TokenRow tokens = TokenRowOf(values.Long(u"NumType"));
  lead.insert(0, tokens.numeralForm);
  const SeparatorRow& after = values.Long(u"Sep") == 1 ? kAngleUnitSeparators : kAngleSignSeparators;
  std::u16string body;
  for (const char16_t c : TableEntry(kAngleOrders, values.Long(u"Order"))) {
    // Degrees use the hour tokens. Unlike in the elapsed code, the separator after the last field
    // is kept, because here it is the unit or sign of that field.
    if (c == u'度') body += std::u16string(RowToken(kHourTokens, tokens.row)) + std::u16string(after[0]);
    if (c == u'分') body += std::u16string(RowToken(kMinuteTokens, tokens.row)) + std::u16string(after[1]);
    if (c == u'秒') body += std::u16string(RowToken(kSecondTokens, tokens.row)) + std::u16string(after[2]);
  }
  code = lead + body;
}

void BuildNamedCode(const FormatValueArray& values, std::u16string& code) {
  const std::u16string name = values.Text(u"Name");
  // An empty name gives an empty code and not an "[L;]" without a name.
  code = name.empty() ? std::u16string() : u"[L;" + name + u"]";
}

}  // namespace mavo::mavolib
