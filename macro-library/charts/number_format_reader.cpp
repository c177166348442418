/*
 * Turns a number-format code into the format value array. The code is split at its semicolons, the
 * first section is classified, and the reader for that kind walks it character by character,
 * gathering state in its fields and storing the keys when the walk ends. A number code may use up
 * to three sections, read in the order positive, negative, zero, because the later ones consult
 * and overwrite what the earlier ones stored. Splitting, classifying and reading must agree on how
 * quotes, escapes and brackets are skipped, or a character inside a literal would be taken for a
 * token. A first section of no known kind gives no array.
 */
#include "macro-library/charts/number_format_reader.h"

#include <algorithm>
#include <array>
#include <limits>

#include "editor-control/automation/macro_string_ref.h"

namespace mavo::mavolib {

namespace {

constexpr std::size_t kNpos = std::u16string_view::npos;
constexpr std::u16string_view kUnitCharacters = u"兆億万京垓";

const std::vector<std::u16string_view> kPlusSigns{u"+", u"＋", u"△", u"▲"};
// The order carries meaning: positions 1 to 6 are plain signs and 7 to 10 are brackets, which
// Escaped tells apart by position. Quoted takes the first entry that its text contains.
const std::vector<std::u16string_view> kMinusSigns{u"-", u"－", u"▲", u"△", u"▼", u"▽", u"(", u")", u"（", u"）"};
const std::vector<std::u16string_view> kZeroSigns{u"±", u"-", u"－"};
const std::vector<std::u16string_view> kNoSigns{};

const std::vector<std::u16string_view>& SignsOf(FormatSectionRole role) {
  switch (role) {
    case kRolePositive: return kPlusSigns;
    case kRoleNegative: return kMinusSigns;
    case kRoleZero: return kZeroSigns;
    default: return kNoSigns;
  }
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != kNpos; }
bool IsUnit(char16_t c) { return kUnitCharacters.find(c) != kNpos; }
bool HoldsUnit(std::u16string_view text) { return text.find_first_of(kUnitCharacters) != kNpos; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsAny(char16_t c, std::u16string_view set) { return set.find(c) != kNpos; }

char16_t At(std::u16string_view s, std::size_t i) { return i < s.size() ? s[i] : char16_t{0}; }

std::size_t RunLength(std::u16string_view s, std::size_t i) {
  // The index must lie inside the text; the answer is then at least 1, which keeps a walk that
  // adds it moving. In "yyyy/mm" it is 4 at index 0.
  std::size_t n = 1;
  while (i + n < s.size() && s[i + n] == s[i]) ++n;
  return n;
}

// The first "]" at or after a "[" at i; the section's end when there is none,
// so that a walk over an unclosed form always ends.
std::size_t BracketEnd(std::u16string_view s, std::size_t i) {
  const std::size_t end = s.find(u']', i);
  return end == kNpos ? s.size() : end;
}

// The text between "[X;" at i and its "]".
std::u16string_view BracketArgument(std::u16string_view s, std::size_t i, std::size_t skip) {
  // The skip is the length of the opening part: 3 for "[C;Red]" leaves "Red". An unclosed bracket
  // gives the rest of the section, and a bracket shorter than its opening part gives an empty
  // text.
  const std::size_t end = BracketEnd(s, i);
  return i + skip < end ? s.substr(i + skip, end - (i + skip)) : std::u16string_view();
}

// Digits gathered as number × 10 + character − "0", held from overflowing.
std::int64_t AddDigit(std::int64_t number, char16_t c) {
  constexpr std::int64_t kBound = std::numeric_limits<std::int32_t>::max();
  // Characters are not checked to be digits, so one below "0" can make the number negative; hence
  // the bound on both sides. The result fits 32 bits, which the later casts rely on.
  const std::int64_t next = number * 10 + (static_cast<std::int64_t>(c) - u'0');
  return std::clamp(next, -kBound, kBound);
}

std::u16string Text(std::u16string_view v) { return std::u16string(v); }

// The token row the first run of a letter gives: 1 for one letter, else 3
// for an upper-case letter and 2 for a lower-case one; later runs keep it.
void ApplyNumeralRule(std::int32_t& numType, std::size_t length, char16_t letter) {
  if (numType != 0) return;
  numType = length == 1 ? 1 : IsUpper(letter) ? 3 : 2;
}

// ---- Number sections ------------------------------------------------------------

class NumberSectionReader {
 public:
  // The section is held as a view and the array and runtime as references, so all three must
  // outlive the reader. One reader serves one section and one role.
  NumberSectionReader(FormatSectionRole role, std::u16string_view section, FormatValueArray& values,
                      const FormatRuntime& runtime)
      : role_(role), s_(section), values_(values), runtime_(runtime) {}

  // Each step moves forward by at least one place. It may land past the end, as after a final "!",
  // and the loop then simply stops.
  void Run() {
    std::size_t i = 0;
    while (i < s_.size()) i = Step(i);
    Finish();
  }

 private:
  // Signs and symbols met before the first digit place get position 1, those after it position 2.
  std::int32_t Side() const { return digitSeen_ ? 2 : 1; }
  bool SignRole() const { return role_ == kRoleNegative || role_ == kRoleZero; }

  void ZeroFromSign() {
    if (role_ != kRoleZero) return;
    if (sign_ == u"±") zero_ = 3;
    if (sign_ == u"-") zero_ = 4;
  }

  // A closing bracket that pairs with the opening one kept as the symbol.
  bool PairBrackets(std::u16string& closing) {
    static constexpr std::array<std::array<std::u16string_view, 3>, 3> kPairs{{
        {u"(", u")", u"( )"},
        {u"[", u"]", u"[ ]"},
        {u"{", u"}", u"{ }"},
    }};
    for (const auto& pair : kPairs) {
      if (symbol_ == pair[0] && closing == pair[1]) {
        // Both texts become the paired form, so that Quoted then finds its text equal to the
        // symbol and does not look for a sign in it. The symbol keeps the position of the opening
        // bracket.
        symbol_ = pair[2];
        closing = pair[2];
        return true;
      }
    }
    return false;
  }

  // A quoted text is tried as a large-number unit, then as 円, then as a symbol or plus sign. What
  // is left over, such as "▲" in a negative section, is searched for a sign of the role.
  void Quoted(std::u16string q) {
    bool unit = false;
    if (largeUnits_ && HoldsUnit(q)) {
      sep_ = 3;
      unit = true;
    } else if (Contains(q, u"円")) {
      symbol_ = u"円";
      symbolPos_ = Side();
    } else if (role_ == kRoleOnly || role_ == kRolePositive) {
      if (!PairBrackets(q)) {
        if (role_ == kRolePositive && runtime_.findElement(q, kPlusSigns) != 0) {
          sign_ = q;
          signPos_ = Side();
        } else if (role_ == kRoleOnly || !Contains(kUnitCharacters, q)) {
          symbol_ = q;
          symbolPos_ = Side();
        }
      }
    }
    // A text already used as the symbol or as a unit must not count as a sign as well.
    if (q == symbol_ || unit) return;
    for (const std::u16string_view entry : SignsOf(role_)) {
      if (!Contains(q, entry)) continue;
      sign_ = entry;
      signPos_ = Side();
      ZeroFromSign();
      return;
    }
  }

  void Escaped(char16_t c) {
    std::u16string e(1, c);
    if (largeUnits_ && IsUnit(c)) {
      sep_ = 3;
      return;
    }
    if (c == u'円') {
      symbol_ = e;
      symbolPos_ = Side();
      return;
    }
    if (SignRole()) {
      if (const std::int32_t n = runtime_.findElement(e, SignsOf(role_)); n != 0) {
        // A bracket in a negative or zero section is ambiguous when the positive section stored "(
        // )" as its symbol. The first "(" is then taken as that symbol and a second one as the
        // sign: "!(!(0!)!)" ends with the sign "( )", while "!(0!)" ends with none. This needs the
        // positive section to be stored first.
        if (n <= 6 || values_.Text(u"Symbol") != u"( )" || (symbol_ == u"( )" && c == u'(')) {
          sign_ = e;
          signPos_ = Side();
        } else {
          symbol_ = u"( )";
        }
        ZeroFromSign();
        return;
      }
    }
    if (role_ != kRoleOnly && role_ != kRolePositive) return;
    if (PairBrackets(e)) return;
    if (role_ == kRolePositive && runtime_.findElement(e, kPlusSigns) != 0) {
      sign_ = e;
      signPos_ = Side();
    } else {
      symbol_ = e;
      symbolPos_ = Side();
    }
  }

  void Bracket(std::size_t i) {
    switch (At(s_, i + 1)) {
      case u'?':
        // The fill character is the one after "[?;", taken just when it stands before the closing
        // bracket.
        if (i + 3 < BracketEnd(s_, i)) fill_ = std::u16string(1, s_[i + 3]);
        break;
      // Unit characters count as digit separators from here on, so this bracket has to come before
      // them in the section.
      case u'V': largeUnits_ = true; break;
      case u'C': color_ = ParseColorSpec(BracketArgument(s_, i, 3), runtime_); break;
      default: break;
    }
  }

  void DigitPlace(char16_t c) {
    // Digit places after an exponent are not counted: "0.00E+00" has one integer place and two
    // decimals.
    if (group_ != 3) {
      if (afterPoint_) {
        ++decimals_;
      } else {
        ++integerPlaces_;
        // A "#" is an integer place but not a fixed one, so "#,##0" counts four integer places and
        // one fixed place.
        if (c != u'#') ++fixedPlaces_;
        // The first cause to set a fill character wins; one given earlier by a bracket or "*" is
        // kept.
        if (c == u'0' && fill_.empty()) fill_ = u"0";
        if (c == u'?' && fill_.empty()) fill_ = u" ";
      }
    }
    if (c == u'0' && !afterPoint_ && zero_ == 0) zero_ = 2;
    // A comma followed by another digit place was a thousands separator. Commas with no digit
    // place after them stay pending, and Finish reads them as a scaling unit.
    if (pendingCommas_ != 0) {
      sep_ = 2;
      pendingCommas_ = 0;
    }
    digitSeen_ = true;
  }

  void Sign(char16_t c) {
    // In a zero section the sign does not become the sign text; it picks the zero style instead, 3
    // for "±" and 4 for a minus.
    if (role_ != kRoleZero) {
      sign_ = std::u16string(1, c);
      signPos_ = Side();
      return;
    }
    if (c == u'±') {
      zero_ = 3;
      signPos_ = Side();
    } else if (c == u'-' || c == u'－') {
      zero_ = 4;
    }
  }

  // Acts on the character at i; answers where the walk goes on.
  std::size_t Step(std::size_t i) {
    const char16_t c = s_[i];
    switch (c) {
      case u'"': {
        const std::size_t p = FindClosingQuote(s_.substr(i));
        // The closing position counts both quotes, so the inner text is two shorter. For an
        // unclosed quote the position is one past the end and the same sum gives the rest of the
        // section.
        Quoted(Text(s_.substr(i).substr(1, p - 2)));
        return i + p;
      }
      case u'!':
        if (i + 1 < s_.size()) Escaped(s_[i + 1]);
        return i + 2;
      case u'*':
        if (i + 1 < s_.size()) fill_ = std::u16string(1, s_[i + 1]);
        // With the flag off, Finish keeps a "0" fill that came from "*0", which it would otherwise
        // drop for a single fixed place.
        enable_ = false;
        return i + 2;
      case u'[':
        Bracket(i);
        return BracketEnd(s_, i) + 1;
      case u'.': afterPoint_ = true; return i + 1;
      case u'#':
      case u'0':
      case u'?': DigitPlace(c); return i + 1;
      case u',':
        if (afterPoint_) {
          // After the decimal point the first comma gives unit 3 and a second one 4, the same
          // numbers Finish gives to one and two trailing commas before the point.
          unit_ = unit_ > 2 ? unit_ + 1 : 3;
        } else {
          ++pendingCommas_;
        }
        return i + 1;
      case u'\\':
      case u'$':
      case u'円':
      case u'{':
      case u'｛':
        symbol_ = std::u16string(1, c);
        symbolPos_ = Side();
        return i + 1;
      case u'}':
      case u'｝':
        if (symbol_ == u"{" || symbol_ == u"｛") symbol_ = u"{ }";
        return i + 1;
      case u'%': unit_ = 2; return i + 1;
      case u'E':
      case u'e':
        if (At(s_, i + 1) == u'-' || At(s_, i + 1) == u'+') {
          // The sign after the "E" is consumed with it, or the next step would read it as the
          // number's own sign.
          group_ = 3;
          return i + 2;
        }
        return i + 1;
      case u'_': return i + 2;
      default: break;
    }
    if (IsAny(c, u"+-±＋－△▽▲▼()（）")) {
      Sign(c);
    } else if (IsUnit(c) && largeUnits_) {
      sep_ = 3;
    }
    return i + 1;
  }

  void Finish() {
    std::int32_t intPl = 0;
    if (group_ == 3) {
      // In exponent form any "#" among the integer places means no fill, yet the places still
      // count: "##0.0E+0" stores IntPl 3 with no fill character.
      if (fixedPlaces_ < integerPlaces_) fill_ = kNone;
      intPl = integerPlaces_;
    } else {
      group_ = 2;
      intPl = fixedPlaces_;
    }
    if (zero_ == 0) zero_ = 1;
    if (sign_ == u"(" || sign_ == u")") sign_ = u"( )";
    if (sign_.empty()) sign_ = kNone;
    // A lone "0" is the ordinary last digit and not zero padding, so "0" and "#,##0" store IntPl 0
    // with the setting off. "000" keeps IntPl 3 and the fill "0".
    if (fill_.empty() || (intPl <= 1 && enable_ && fill_ == u"0")) {
      intPl = 0;
      fill_ = kNone;
      enable_ = false;
    }
    if (symbol_.empty()) {
      symbol_ = kNone;
      symbolPos_ = 1;
    }
    // One trailing comma gives unit 3 and two give 4; "0,," therefore stores Unit 4.
    if (pendingCommas_ == 1 || pendingCommas_ == 2) unit_ = pendingCommas_ + 2;
    Store(intPl);
  }

  void Store(std::int32_t intPl) {
    using V = FormatValue;
    // A positive or single section writes the whole set of number keys. Negative and zero sections
    // just adjust some of them, so they need this part to have run before them.
    if (role_ == kRoleOnly || role_ == kRolePositive) {
      values_.Set(u"Type", V::Number(1));
      values_.Set(u"Group", V::Number(group_));
      values_.Set(u"DecPl", V::Number(decimals_));
      values_.Set(u"Minus", V::Text(role_ == kRoleOnly ? u"-" : u""));
      values_.Set(u"Plus", V::Text(role_ == kRoleOnly ? Text(kNone) : sign_));
      values_.Set(u"SignPos", V::Number(signPos_));
      values_.Set(u"Zero", V::Number(2));
      values_.Set(u"Sep", V::Number(sep_));
      values_.Set(u"Unit", V::Number(unit_));
      values_.Set(u"FillChar", V::Text(fill_));
      values_.Set(u"IntPl", V::Number(intPl));
      values_.Set(u"EnableIntPl", V::Bool(enable_));
      values_.Set(u"Symbol", V::Text(symbol_));
      values_.Set(u"SymbolPos", V::Number(symbolPos_));
      // A positive section with others after it stores no color of its own; the negative section
      // puts its color here afterwards.
      values_.Set(u"Color", V::Number(role_ == kRoleOnly ? color_ : -1));
      return;
    }
    const bool noPlus = values_.Text(u"Plus") == kNone;
    if (role_ == kRoleNegative) {
      values_.Set(u"Minus", V::Text(sign_));
      // The position follows the minus sign when the positive section has no sign to fix it. A
      // bracket pair or a missing sign falls back to 1.
      if (noPlus) values_.Set(u"SignPos", V::Number(sign_ != kNone && sign_ != u"( )" ? signPos_ : 1));
      values_.Set(u"Color", V::Number(color_));
      return;
    }
    const std::u16string minus = values_.Text(u"Minus");
    // The zero section decides the position just when neither of the other two holds a sign with a
    // place.
    if (noPlus && (minus == kNone || minus == u"( )")) values_.Set(u"SignPos", V::Number(signPos_));
    values_.Set(u"Zero", V::Number(zero_));
  }

  FormatSectionRole role_;
  std::u16string_view s_;
  FormatValueArray& values_;
  const FormatRuntime& runtime_;

  std::int32_t color_ = -1;
  bool enable_ = true;
  std::int32_t sep_ = 1;
  std::int32_t signPos_ = 1;
  std::int32_t unit_ = 1;
  std::int32_t symbolPos_ = 0;
  std::int32_t zero_ = 0;
  std::int32_t group_ = 0;
  std::int32_t decimals_ = 0;
  std::int32_t integerPlaces_ = 0;
  std::int32_t fixedPlaces_ = 0;
  std::int32_t pendingCommas_ = 0;
  bool largeUnits_ = false;
  bool afterPoint_ = false;
  bool digitSeen_ = false;
  std::u16string symbol_, sign_, fill_;
};

// ---- Date and time sections -----------------------------------------------------

class DateTimeSectionReader {
 public:
  // Holds a view of the section, which must stay alive until Run has stored the values.
  explicit DateTimeSectionReader(std::u16string_view section) : s_(section) {}

  void Run(FormatValueArray& values) {
    std::size_t i = 0;
    while (i < s_.size()) i = Step(i);
    Store(values);
  }

 private:
  void DateToken() {
    // The two places record which part starts first: 0 is absent, 1 first, 2 second. "yyyy/mm/dd
    // hh:nn" gives the date 1 and the time 2.
    if (datePlace_ == 0) datePlace_ = timePlace_ + 1;
  }
  void TimeToken() {
    if (timePlace_ == 0) timePlace_ = datePlace_ + 1;
  }
  // A "-" or "." belongs to the part that started last: to the time in "yyyy/mm/dd hh-nn", to the
  // date when no time has started.
  std::int32_t& LaterSeparator() { return datePlace_ < timePlace_ ? timeSep_ : dateSep_; }
  void Numeral(std::size_t length, char16_t letter) { ApplyNumeralRule(numType_, length, letter); }
  void Space(std::int32_t separator) {
    // A blank or comma counts while the date is the latest part and has no separator yet, so the
    // blank between a date and a following time does not replace a separator already found.
    if (dateSep_ == 0 && timePlace_ < datePlace_) dateSep_ = separator;
  }
  void PeriodDefaults() {
    // The slots hold the periods per year, two numbers passed on as Period (2) and (3), and last
    // the kind stored as Period (1). An empty vector means the section is not fiscal.
    if (period_.empty()) period_ = {4, 1, 1, 4};
  }

  // A date unit character; the "度" of "年度" is passed over with it.
  std::size_t DateUnit(std::size_t i, std::size_t next) {
    const char16_t c = s_[i];
    // In a fiscal section a 月 or 日 belongs to the period's wording, so just 年 sets the separator
    // there.
    if (period_.empty() || c == u'年') dateSep_ = 6;
    if (c == u'年' && At(s_, i + 1) == u'度') {
      fiscalYear_ = true;
      return std::max(next, i + 2);
    }
    return next;
  }

  // An escaped or quoted character at i (the "!" or the quote at i - 1).
  std::size_t Literal(std::size_t i, std::size_t next) {
    const char16_t c = At(s_, i);
    switch (c) {
      case u' ': Space(4); break;
      case u',': Space(5); break;
      case u'-': LaterSeparator() = 3; break;
      case u'.': {
        const std::u16string_view after = next < s_.size() ? s_.substr(next) : std::u16string_view();
        // The index is that of the point, so the month letters end two places before it. "mmm!. d"
        // reads as the abbreviated month with a point, month form 3, while "mmm!.dd" makes the
        // point the separator.
        const bool monthBefore = i >= 4 && s_.substr(i - 4, 3) == u"mmm";
        if (monthBefore && (after.empty() || after.starts_with(u"! ") || after.starts_with(u" "))) {
          month_ = 3;
        } else {
          LaterSeparator() = 2;
        }
        break;
      }
      case u'/': dateSep_ = 1; break;
      case u':': timeSep_ = 1; break;
      case u'時':
      case u'分':
      case u'秒': timeSep_ = 4; break;
      case u'年':
      case u'月':
      case u'日':
        if (period_.empty() || c == u'年') dateSep_ = 6;
        if (c == u'年' && At(s_, i + 1) == u'度') fiscalYear_ = true;
        break;
      default: break;
    }
    return next;
  }

  void Bracket(std::size_t i) {
    const char16_t letter = At(s_, i + 1);
    if (letter == u'N') {
      if (At(s_, i + 3) == u'1') numeralForm_ = 4;
      if (At(s_, i + 3) == u'2') numeralForm_ = 5;
    } else if (letter == u'Q') {
      std::vector<std::int32_t> numbers;
      std::int64_t current = 0;
      for (const char16_t c : BracketArgument(s_, i, 3)) {
        if (c == u';') {
          numbers.push_back(static_cast<std::int32_t>(current));
          current = 0;
        } else {
          current = AddDigit(current, c);
        }
      }
      numbers.push_back(static_cast<std::int32_t>(current));
      // Missing numbers default to 1 and the kind slot to 0: "[Q;4]" becomes 4, 1, 1, 0. The
      // tokens that follow set the kind.
      if (numbers.size() == 1) numbers.insert(numbers.end(), {1, 1});
      if (numbers.size() == 2) numbers.push_back(1);
      period_ = numbers;
      if (period_.size() < 4) period_.resize(4, 0);
    } else if (letter == u'S') {
      // "[S;p;" and "[S;q;" are told apart by the three characters after the letter, and the names
      // to search start at offset 5.
      const std::u16string_view kind = i + 5 <= s_.size() ? s_.substr(i + 2, 3) : std::u16string_view();
      const std::u16string_view m = BracketArgument(s_, i, 5);
      if (kind == u";p;") {
        // The marker stands after the time when a time token has been read already, else before
        // it.
        ampmPos_ = timePlace_ != 0 ? 2 : 1;
        if (Contains(m, u"am")) {
          ampm_ = 3;
        } else if (Contains(m, u"AM")) {
          ampm_ = 2;
        } else if (Contains(m, u"午前")) {
          ampm_ = 4;
        }
      } else if (kind == u";q;") {
        PeriodDefaults();
        if (Contains(m, u"前")) {
          period_[3] = 3;
        } else if (Contains(m, u"上")) {
          // 上 is shared by two kinds, so the whole section is searched for 半期 to choose between 2
          // and 1.
          period_[3] = Contains(s_, u"半期") ? 2 : 1;
        }
      }
    }
  }

  std::size_t Step(std::size_t i) {
    const char16_t c = s_[i];
    if (c == u'!') return Literal(i + 1, i + 2);
    if (c == u'"') return Literal(i + 1, i + FindClosingQuote(s_.substr(i)));
    if (c == u'[') {
      Bracket(i);
      return BracketEnd(s_, i) + 1;
    }
    const std::size_t run = RunLength(s_, i);
    switch (c) {
      case u' ': Space(4); return i + 1;
      case u',': Space(5); return i + 1;
      case u'-': LaterSeparator() = 3; return i + 1;
      case u'.':
        // A point before a seconds letter starts fractions and goes into the order text; it is not
        // a separator.
        if (At(s_, i + 1) == u's' || At(s_, i + 1) == u'S') {
          timeOrder_ += u'.';
        } else {
          LaterSeparator() = 2;
        }
        return i + 1;
      case u'/': dateSep_ = 1; return i + 1;
      case u':': timeSep_ = 1; return i + 1;
      case u'd':
      case u'D':
        DateToken();
        dateOrder_ += u'日';
        if (numType_ == 0) numType_ = 1;
        return i + run;
      case u'y':
      case u'Y':
      case u'j':
      case u'J': YearRun(c, run); return i + run;
      // The era letters come before the year run, which keeps the form set here: "gggj" stays 3
      // and "gj" stays 4, while "j" alone becomes 5.
      case u'g': year_ = run == 1 ? 4 : 3; return i + run;
      case u'm':
      case u'M': MonthRun(i, run); return i + run;
      case u'h':
      case u'H': TimeRun(u'時', run, c); return i + run;
      case u'n':
      case u'N': TimeRun(u'分', run, c); return i + run;
      case u's':
      case u'S': TimeRun(u'秒', run, c); return i + run;
      case u'W': week_ = 2; return i + 1;
      case u'w':
        if (run == 4) week_ = 4;
        if (run == 3) week_ = 3;
        return i + run;
      case u'P':
        ampm_ = 2;
        ampmPos_ = timePlace_ != 0 ? 2 : 1;
        return i + 1;
      case u'q': PeriodRun(i); return i + 1;
      case u'時':
      case u'分':
      case u'秒': timeSep_ = 4; return i + 1;
      case u'年':
      case u'月':
      case u'日': return DateUnit(i, i + 1);
      case u'*':
      case u'<':
      case u'_': return i + 2;
      default: return i + 1;
    }
  }

  // The run's length picks both the year form and the token column, and it replaces a column set
  // by an earlier token. "yyyy" gives form 1 and column 2, "YY" form 2 and column 3.
  void YearRun(char16_t c, std::size_t length) {
    DateToken();
    dateOrder_ += u'年';
    const bool japanese = c == u'j' || c == u'J';
    if (length >= 4) {
      year_ = 1;
      numType_ = c == u'Y' ? 3 : 2;
    } else if (length == 3) {
      year_ = 1;
      numType_ = 1;
    } else if (length == 1) {
      if (!japanese) year_ = 2;
      if (japanese && year_ == 0) year_ = 5;
      numType_ = 1;
    } else {
      if (!japanese) year_ = 2;
      numType_ = IsUpper(c) ? 3 : 2;
      if (japanese && year_ == 0) year_ = 5;
    }
  }

  void MonthRun(std::size_t i, std::size_t length) {
    DateToken();
    dateOrder_ += u'月';
    if (length == 4) {
      month_ = 4;
    } else if (length == 3) {
      month_ = 2;
    } else {
      month_ = 1;
      if (numType_ == 0) numType_ = length == 2 ? 3 : 1;
    }
    if (period_.empty()) return;
    const std::u16string_view after = s_.substr(i + length);
    // A month in a fiscal section is a monthly period, and the text right after it tells the two
    // kinds apart: 月度, bare, quoted or escaped, is 5 and anything else 6.
    period_[3] = after.starts_with(u"月度") || after.starts_with(u"\"月度") || after.starts_with(u"!月!度") ? 5 : 6;
  }

  void TimeRun(char16_t unit, std::size_t length, char16_t letter) {
    TimeToken();
    timeOrder_ += unit;
    Numeral(length, letter);
  }

  void PeriodRun(std::size_t i) {
    PeriodDefaults();
    // Four periods a year can be just the quarter kind. For twelve, the wording further on
    // decides, and the kind stays as it is when neither word follows.
    if (period_[0] == 4) {
      period_[3] = 4;
    } else if (period_[0] == 12) {
      const std::u16string_view from = s_.substr(i);
      if (Contains(from, u"月度")) {
        period_[3] = 5;
      } else if (Contains(from, u"月期")) {
        period_[3] = 6;
      }
    }
  }

  void Store(FormatValueArray& values) {
    using V = FormatValue;
    if (dateSep_ == 0) dateSep_ = 1;
    if (year_ == 0) year_ = 1;
    static constexpr std::array<std::u16string_view, 10> kOrders{u"年月日", u"日月年", u"月日年", u"年月", u"月年",
                                                                 u"月日",   u"日月",   u"年",     u"月",   u"日"};
    std::int32_t dateOrder = 0;
    if (!dateOrder_.empty()) {
      const auto found = std::find(kOrders.begin(), kOrders.end(), std::u16string_view(dateOrder_));
      // The table is in DateOrder's sequence, so the index plus 1 is the number: 日月年 gives 2. A
      // mix not listed reads as 1, and a section with no date token keeps 0.
      dateOrder = found == kOrders.end() ? 1 : static_cast<std::int32_t>(found - kOrders.begin()) + 1;
    }
    const std::int32_t timeOrder = timeOrder_ == u"時分" ? 2 : 1;
    std::int32_t type = 3, group = 3;
    if (datePlace_ != 0 && timePlace_ != 0) {
      type = 4;
      // With both parts present the group tells their sequence, 4 for date first and 5 for time
      // first.
      group = datePlace_ < timePlace_ ? 4 : 5;
    } else if (datePlace_ != 0) {
      type = 2;
      group = 2;
    }
    // A numeral form from "[N;1]" or "[N;2]" overrides the column that the token lengths gave.
    if (numeralForm_ != 0) numType_ = numeralForm_;

    // The array starts afresh here, unlike in the number and elapsed readers, which add to what it
    // holds.
    values.Clear();
    values.Set(u"Type", V::Number(type));
    values.Set(u"Group", V::Number(group));
    values.Set(u"NumType", V::Number(numType_));
    values.Set(u"Period", V());
    values.Set(u"DateOrder", V::Number(dateOrder));
    values.Set(u"Year", V::Number(year_));
    values.Set(u"Month", V::Number(month_));
    values.Set(u"Week", V::Number(week_));
    values.Set(u"DateSep", V::Number(dateSep_));
    values.Set(u"TimeOrder", V::Number(timeOrder));
    values.Set(u"AMPM", V::Number(ampm_));
    values.Set(u"AMPMPos", V::Number(ampmPos_));
    values.Set(u"TimeSep", V::Number(timeSep_));
    if (period_.empty()) return;
    // Fiscal sections overwrite several keys stored just above, so this block has to stay after
    // them.
    values.Set(u"Group", V::Number(6));
    values.SetPeriod(1, V::Number(period_[3]));
    values.SetPeriod(2, V::Number(period_[1]));
    values.SetPeriod(3, V::Number(period_[2]));
    const std::int32_t fiscalOrder = Contains(dateOrder_, u"年") ? 11 : 12;
    values.Set(u"DateOrder", V::Number(fiscalOrder));
    // With a year token the fiscal year number is one above the plain form: "yyyy", form 1, is
    // stored as 2.
    values.Set(u"Year", V::Number(fiscalOrder == 12 ? 1 : year_ + 1));
    if (numType_ == 0) values.Set(u"NumType", V::Number(1));
    if (fiscalYear_) values.Set(u"DateSep", V::Number(7));
  }

  std::u16string_view s_;
  std::int32_t datePlace_ = 0, timePlace_ = 0;
  std::int32_t dateSep_ = 0, timeSep_ = 1;
  std::int32_t month_ = 1, week_ = 1, ampm_ = 1, ampmPos_ = 1;
  std::int32_t numType_ = 0, year_ = 0, numeralForm_ = 0;
  bool fiscalYear_ = false;
  std::u16string dateOrder_, timeOrder_;
  std::vector<std::int32_t> period_;
};

// ---- Elapsed-time and angle sections ----------------------------------------------

class ElapsedAngleSectionReader {
 public:
  // Reads both elapsed times and angles, since they share the order letters and most separators.
  // An "[A" bracket switches to angle keys, and the last separator met is the one stored.
  explicit ElapsedAngleSectionReader(std::u16string_view section) : s_(section) {}

  void Run(FormatValueArray& values) {
    std::size_t i = 0;
    while (i < s_.size()) i = Step(i);
    Store(values);
  }

 private:
  void Numeral(std::size_t length, char16_t letter) { ApplyNumeralRule(numType_, length, letter); }

  // "h", "m" or "s" at i and the longest of its written-out units there.
  std::int32_t UnitSeparator(std::size_t i, std::u16string_view withPoint, std::u16string_view plain) const {
    const std::u16string_view from = s_.substr(i);
    // The longest spelling is tested first: "min." gives 8, "min" 7 and "m" 6. "h" has no middle
    // spelling, so a quoted "h" gives 6 and a later "min" raises the row to 7.
    if (from.starts_with(withPoint)) return 8;
    if (!plain.empty() && from.starts_with(plain)) return 7;
    return 6;
  }

  void Literal(std::size_t i) {
    switch (At(s_, i)) {
      case u':': elapsedSep_ = 1; break;
      case u'.': elapsedSep_ = 2; break;
      case u'-': elapsedSep_ = 3; break;
      case u'時':
      case u'分':
      case u'秒': elapsedSep_ = 4; break;
      case u'h': elapsedSep_ = UnitSeparator(i, u"h.", u""); break;
      case u'm': elapsedSep_ = UnitSeparator(i, u"min.", u"min"); break;
      case u's': elapsedSep_ = UnitSeparator(i, u"sec.", u"sec"); break;
      case u'ﾟ':
      case u'\'':
      case u'"':
        elapsedSep_ = 5;
        if (angle_) angleSep_ = 2;
        break;
      default: break;
    }
  }

  void Bracket(std::size_t i) {
    const char16_t digit = At(s_, i + 3);
    switch (At(s_, i + 1)) {
      case u'N':
        if (digit == u'1') numeralForm_ = 4;
        if (digit == u'2') numeralForm_ = 5;
        break;
      case u'A':
        // The angle separator is updated just after this flag is set, so the bracket has to come
        // before the separators.
        angle_ = true;
        angleUnit_ = digit == u'1' ? 2 : 1;
        break;
      case u'I':
        // The digit counts in the opposite direction to the stored unit: 5 gives 1 and 4 gives 2.
        if (digit >= u'0' && digit <= u'9') elapsedUnit_ = 6 - (digit - u'0');
        break;
      default: break;
    }
  }

  std::size_t Step(std::size_t i) {
    const char16_t c = s_[i];
    const std::size_t run = RunLength(s_, i);
    switch (c) {
      case u'!': Literal(i + 1); return i + 2;
      case u'"': Literal(i + 1); return i + FindClosingQuote(s_.substr(i));
      case u'*':
      case u'_':
      case u'<': return i + 2;
      case u':': elapsedSep_ = 1; return i + 1;
      case u'-': elapsedSep_ = 3; return i + 1;
      case u'時':
      case u'分':
      case u'秒':
      case u'度':
        elapsedSep_ = 4;
        if (angle_) angleSep_ = 1;
        return i + 1;
      case u'ﾟ':
      case u'\'':
        elapsedSep_ = 5;
        if (angle_) angleSep_ = 2;
        return i + 1;
      case u'[': Bracket(i); return BracketEnd(s_, i) + 1;
      case u'd':
      case u'D': order_ += u'日'; Numeral(run, c); return i + run;
      case u'h':
      case u'H': order_ += u'時'; Numeral(run, c); return i + run;
      case u'n':
      case u'N': order_ += u'分'; Numeral(run, c); return i + run;
      case u's':
      case u'S': order_ += u'秒'; Numeral(run, c); return i + run;
      case u'.':
        // As in date sections, a point before a seconds letter marks fractions. Any other point is
        // a separator of whichever kind is being read.
        if (At(s_, i + 1) == u's' || At(s_, i + 1) == u'S') {
          order_ += u'.';
        } else if (angle_) {
          angleSep_ = 2;
        } else {
          elapsedSep_ = 2;
        }
        return i + 1;
      default: return i + 1;
    }
  }

  void Store(FormatValueArray& values) {
    using V = FormatValue;
    std::int32_t order = 1;
    bool seconds = false;
    if (!order_.empty()) {
      static constexpr std::array<std::u16string_view, 9> kOrders{
          u"時分秒", u"時分", u"分秒", u"時", u"分", u"秒", u"時分秒.秒", u"分秒.秒", u"秒.秒"};
      // The last three orders are the ones with fractions and map to the number of the same order
      // without them: "nn:ss.s" builds 分秒.秒, which gives Order 3 with Sec true. An unlisted order
      // keeps 1.
      static constexpr std::array<std::int32_t, 9> kOrderNumbers{1, 2, 3, 4, 5, 6, 1, 3, 6};
      const auto found = std::find(kOrders.begin(), kOrders.end(), std::u16string_view(order_));
      if (found != kOrders.end()) order = kOrderNumbers[static_cast<std::size_t>(found - kOrders.begin())];
      seconds = order_.size() >= 2 && Contains(order_, u".秒");
    }
    if (numeralForm_ != 0) numType_ = numeralForm_;
    if (angle_) {
      values.Set(u"Type", V::Number(6));
      values.Set(u"Order", V::Number(order));
      values.Set(u"NumType", V::Number(numType_));
      values.Set(u"Sep", V::Number(angleSep_));
      values.Set(u"Unit", V::Number(angleUnit_));
      return;
    }
    values.Set(u"Type", V::Number(5));
    values.Set(u"Order", V::Number(order));
    values.Set(u"Sec", V::Bool(seconds));
    values.Set(u"NumType", V::Number(numType_));
    values.Set(u"Sep", V::Number(elapsedSep_));
    values.Set(u"Unit", V::Number(elapsedUnit_));
  }

  std::u16string_view s_;
  std::int32_t elapsedSep_ = 1, angleSep_ = 1;
  std::int32_t elapsedUnit_ = 1, angleUnit_ = 0;
  std::int32_t numType_ = 0, numeralForm_ = 0;
  bool angle_ = false;
  std::u16string order_;
};

// Fills in the fixed settings of the named form "General". The Type 8 stored for the name is
// replaced by 1, while the Name key remains.
void StoreGeneralNumber(FormatValueArray& values) {
  using V = FormatValue;
  values.Set(u"Type", V::Number(1));
  values.Set(u"Group", V::Number(1));
  values.Set(u"DecPl", V::Number(0));
  values.Set(u"Minus", V::Text(u"-"));
  values.Set(u"Plus", V::Text(Text(kNone)));
  values.Set(u"SignPos", V::Number(1));
  values.Set(u"Zero", V::Number(2));
  values.Set(u"Sep", V::Number(1));
  values.Set(u"FillChar", V::Text(Text(kNone)));
  values.Set(u"IntPl", V::Number(0));
  values.Set(u"EnableIntPl", V::Number(0));
  values.Set(u"Symbol", V::Text(Text(kNone)));
  values.Set(u"SymbolPos", V::Number(1));
  values.Set(u"Color", V::Number(-1));
  values.Set(u"Unit", V::Number(1));
}

void StoreGeneralDate(FormatValueArray& values) {
  using V = FormatValue;
  values.Set(u"Type", V::Number(2));
  values.Set(u"Group", V::Number(1));
  values.Set(u"NumType", V::Number(1));
  values.Set(u"DateOrder", V::Number(1));
  values.Set(u"Year", V::Number(1));
  values.Set(u"Month", V::Number(1));
  values.Set(u"Week", V::Number(1));
  values.Set(u"Period", V());
  values.Set(u"DateSep", V::Number(1));
}

bool SameName(std::u16string_view a, std::u16string_view b) { return automation::CompareTextViews(a, b, 2) == 0; }

}  // namespace

// The text must begin with the opening quote. The answer is the length up to and including the
// closing one, so adding it to the quote's index lands just after the literal: 3 for a quoted
// single letter. A doubled quote stays inside, and an unclosed one gives the size plus 1, which
// ends the caller's walk.
std::size_t FindClosingQuote(std::u16string_view text) {
  std::size_t i = 1;  // from position 2, counted from 1
  while (i < text.size()) {
    if (text[i] != u'"') {
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == u'"') {
      i += 2;
      continue;
    }
    return i + 1;
  }
  return text.size() + 1;
}

std::vector<std::u16string> SplitFormatSections(std::u16string_view code) {
  std::vector<std::u16string> sections;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < code.size()) {
    const char16_t c = code[i];
    if (c == u'!' || c == u'*' || c == u'_') {
      // The escaped character is stepped over unseen, so "0!;0" remains one section.
      i += 2;
    } else if (c == u'"') {
      i += FindClosingQuote(code.substr(i));
    } else if (c == u';') {
      sections.emplace_back(code.substr(start, i - start));
      start = ++i;
    } else if (c == u'[') {
      const std::size_t end = code.find(u']', i);
      // After an unclosed bracket no more semicolons are looked for; the rest becomes the last
      // section.
      if (end == kNpos) break;
      i = end + 1;
    } else {
      ++i;
    }
  }
  // There is at least one section even for an empty code, which FormatCodeToArray relies on when
  // it reads the first. A trailing semicolon adds an empty one.
  sections.emplace_back(start < code.size() ? code.substr(start) : std::u16string_view());
  return sections;
}

// The first decisive character settles the kind. Letters such as "d", "h" and "s" are merely
// remembered, because a date may begin with them: "dd/mm" is undecided until the "/", while
// "hh:nn" reaches the end and is a clock section.
FormatSectionKind ClassifyFormatSection(std::u16string_view section) {
  bool clock = false;
  std::size_t i = 0;
  while (i < section.size()) {
    const char16_t c = section[i];
    if (IsAny(c, u"!*_<")) {
      i += 2;
      continue;
    }
    if (c == u'"') {
      i += FindClosingQuote(section.substr(i));
      continue;
    }
    if (c == u'[') {
      const char16_t letter = At(section, i + 1);
      if (IsAny(letter, u"?,.V")) return kSectionNumber;
      if (letter == u'D') return kSectionDateTime;
      if (letter == u'S' && At(section, i + 3) == u'p') return kSectionDateTime;
      if ((letter == u'S' && At(section, i + 3) == u'q') || letter == u'Q') return kSectionFiscal;
      if (letter == u'A') return kSectionAngle;
      if (letter == u'H') return kSectionClock;
      if (letter == u'L') return kSectionNamed;
      const std::size_t end = section.find(u']', i);
      // Other brackets, such as a color, say nothing about the kind and are passed over.
      i = end == kNpos ? i + 1 : end + 1;
      continue;
    }
    if (IsAny(c, u"#$%,0?\\")) return kSectionNumber;
    if ((c == u'E' || c == u'e') && (At(section, i + 1) == u'+' || At(section, i + 1) == u'-')) return kSectionNumber;
    if (c == u'&' || c == u'@') return kSectionNone;
    if (IsAny(c, u"/JMPWYgjmpwyz")) return kSectionDateTime;
    if (c == u'q') return kSectionFiscal;
    if (IsAny(c, u":DHNSdhns")) clock = true;
    if (c == u';') return clock ? kSectionClock : kSectionNone;
    ++i;
  }
  return clock ? kSectionClock : kSectionNone;
}

void ParseNumberSection(FormatSectionRole role, std::u16string_view section, FormatValueArray& values,
                        const FormatRuntime& runtime) {
  NumberSectionReader(role, section, values, runtime).Run();
}

void ParseDateTimeSection(std::u16string_view section, FormatValueArray& values) {
  DateTimeSectionReader(section).Run(values);
}

void ParseElapsedAngleSection(std::u16string_view section, FormatValueArray& values) {
  ElapsedAngleSectionReader(section).Run(values);
}

void ParseNamedSection(std::u16string_view section, FormatValueArray& values) {
  std::size_t i = 0;
  while (i < section.size()) {
    const char16_t c = section[i];
    if (c == u'!' || c == u'*' || c == u'_') {
      i += 2;
    } else if (c == u'"') {
      i += FindClosingQuote(section.substr(i));
    } else if (c == u'[') {
      if (At(section, i + 1) == u'L') {
        values.Set(u"Type", FormatValue::Number(8));
        values.Set(u"Name", FormatValue::Text(Text(BracketArgument(section, i, 3))));
        // The first "[L;" bracket ends the walk; "[L;General]" stores the name "General". Without
        // one the array is left untouched.
        return;
      }
      i = BracketEnd(section, i) + 1;
    } else {
      ++i;
    }
  }
}

std::int32_t ParseColorSpec(std::u16string_view text, const FormatRuntime& runtime) {
  // Names go first, because the letters R, G and B inside them would otherwise be read as
  // component marks.
  for (const NamedColor& color : kNamedColors) {
    if (SameName(text, color.english) || SameName(text, color.japanese)) return color.value;
  }
  std::array<std::int64_t, 3> parts{0, 0, 0};
  std::int64_t number = 0;
  std::size_t letter = parts.size();  // none yet
  for (const char16_t c : text) {
    const std::size_t next = c == u'R' ? 0 : c == u'G' ? 1 : c == u'B' ? 2 : parts.size();
    if (next == parts.size()) {
      number = AddDigit(number, c);
      continue;
    }
    // A component is stored when the next letter or the end is reached. "R255G128B0" gives 255,
    // 128 and 0, which the plain runtime turns into 33023. Digits before the first letter are
    // dropped.
    if (letter < parts.size()) parts[letter] = number;
    letter = next;
    number = 0;
  }
  if (letter < parts.size()) parts[letter] = number;
  // Each component is held between 0 and 255, so "R300" counts as 255 and cannot spill into the
  // next byte.
  const auto component = [&](std::size_t k) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(parts[k], 0, 255)); };
  return runtime.rgb(component(0), component(1), component(2));
}

std::optional<FormatValueArray> FormatCodeToArray(std::u16string_view code, const FormatRuntime& runtime) {
  FormatValueArray values;
  const std::vector<std::u16string> sections = SplitFormatSections(code);
  switch (ClassifyFormatSection(sections[0])) {
    case kSectionNumber:
      // A second section that is not a number section is ignored, and the first then speaks for
      // all values.
      if (sections.size() == 1 || ClassifyFormatSection(sections[1]) != kSectionNumber) {
        ParseNumberSection(kRoleOnly, sections[0], values, runtime);
        return values;
      }
      ParseNumberSection(kRolePositive, sections[0], values, runtime);
      // In "#,##0;[C;Red]-#,##0" this pass adds the minus sign and the color 255 to the settings
      // of the first section.
      ParseNumberSection(kRoleNegative, sections[1], values, runtime);
      if (sections.size() > 2 && ClassifyFormatSection(sections[2]) == kSectionNumber) {
        ParseNumberSection(kRoleZero, sections[2], values, runtime);
      } else {
        values.Set(u"Zero", FormatValue::Number(2));
      }
      return values;
    case kSectionDateTime:
    case kSectionFiscal: ParseDateTimeSection(sections[0], values); return values;
    case kSectionClock:
    case kSectionAngle: ParseElapsedAngleSection(sections[0], values); return values;
    case kSectionNamed: {
      ParseNamedSection(sections[0], values);
      // The name is copied before the settings are filled in. The two general names are expanded
      // into ordinary number or date settings; any other name keeps Type 8 with its Name.
      const std::u16string name = values.Text(u"Name");
      if (SameName(name, u"General")) {
        StoreGeneralNumber(values);
      } else if (SameName(name, u"General Date")) {
        StoreGeneralDate(values);
      }
      return values;
    }
    default: return std::nullopt;
  }
}

}  // namespace mavo::mavolib
