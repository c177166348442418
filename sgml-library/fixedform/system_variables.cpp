/*
 * Replaces names between "<<" and ">>" by parts of a local date or time, in one pass from left to
 * right. The scan copies ordinary text and hands each enclosed name to ValueOf, which looks up its
 * place in the system variable table and builds the value from the moment it was given. Text that
 * is no known variable stays as it stands, and an inserted value is not scanned again.
 */
#include "sgml-library/fixedform/system_variables.h"
#include "platform/system/wall_clock.h"
#include "sgml-ui/common/system_variable_table.h"

#include <ctime>

namespace mavo::sgml {
namespace {

constexpr std::size_t kNameLimit = 20;

// Digits come without padding, so minute 5 reads "5". The do loop runs once even for zero, which
// gives "0" and not an empty text.
std::u16string Number(std::int32_t value) {
  std::u16string out;
  if (value < 0) {
    out.push_back(u'-');
    value = -value;
  }
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  return out + digits;
}

// The era of a date: 平成 ended on 2019-04-30 and 令和 began the next day.
// Counting every year as 平成 would date this year's forms 平成38.
struct Era {
  const char16_t* name;
  std::int32_t year;
};
// April 2019 gives 2019 - 1988, 平成31; May 2019 gives 2019 - 2018, 令和1, the first year written as a
// plain number.
Era EraOf(const SystemVariableTime& t) {
  const bool reiwa = t.year > 2019 || (t.year == 2019 && t.month >= 5);
  return reiwa ? Era{u"令和", t.year - 2018} : Era{u"平成", t.year - 1988};
}

std::u16string HalfDay(std::int32_t hour) { return hour < 12 ? u"午前" : u"午後"; }

// The value of a variable name; false for an unknown name.
bool ValueOf(std::u16string_view name, const SystemVariableTime& t, std::u16string* value) {
  static constexpr const char16_t* kWeekdays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
  static constexpr const char16_t* kWeekdaysLatin[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  const bool knownDay = t.weekday >= 0 && t.weekday < 7;
  // Noon and midnight both become 0: hour 12 reads 午後0時 and hour 0 reads 午前0時.
  const std::int32_t hour12 = t.hour % 12;
  // the names are the tool's table: what its check lets through is expanded here
  switch (SystemVariableTable().IndexOf(name)) {
    // The case numbers are positions in the table, so reordering its names changes which value
    // each name gets.
    case 0: *value = Number(t.year) + u"年" + Number(t.month) + u"月" + Number(t.day) + u"日"; break;
    case 1: {
      const Era era = EraOf(t);
      *value = era.name + Number(era.year) + u"年" + Number(t.month) + u"月" + Number(t.day) + u"日";
      break;
    }
    case 2: *value = Number(t.hour) + u"時" + Number(t.minute) + u"分" + Number(t.second) + u"秒"; break;
    case 3: *value = HalfDay(t.hour) + Number(hour12) + u"時" + Number(t.minute) + u"分" + Number(t.second) + u"秒"; break;
    case 4: *value = Number(t.year); break;
    case 5: *value = Number(t.year < 2000 ? t.year - 1900 : t.year - 2000); break;
    case 6: *value = Number(EraOf(t).year); break;
    case 7: *value = Number(t.month); break;
    case 8: *value = Number(t.day); break;
    case 9: *value = knownDay ? kWeekdays[t.weekday] : u"？"; break;
    case 10: *value = knownDay ? kWeekdaysLatin[t.weekday] : u"???"; break;
    case 11: *value = Number(t.hour); break;
    case 12: *value = HalfDay(t.hour) + Number(hour12); break;
    case 13: *value = Number(t.minute); break;
    case 14: *value = Number(t.second); break;
    default: return false;
  }
  return true;
}

}  // namespace

SystemVariableTime CurrentSystemVariableTime() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0.
  return SystemVariableTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
                            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::u16string ExpandSystemVariables(std::u16string_view text, const SystemVariableTime& when) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size() && text[i] != u'\0') {
    if (text[i] == u'<' && i + 1 < text.size() && text[i + 1] == u'<') {
      const std::size_t close = text.find(u">>", i + 2);
      std::u16string value;
      if (close != std::u16string_view::npos) {
        std::u16string_view name = text.substr(i + 2, close - i - 2);
        // Only the first characters are the name: a longer one never matches.
        if (name.size() <= kNameLimit && ValueOf(name, when, &value)) {
          out += value;
          i = close + 2;
          continue;
        }
      }
    }
    // Only one unit is copied before the scan tries again, so in "<<<" before a known name the
    // first "<" stays and the variable after it is still expanded.
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

// Both calls need the same moment: a second going from 9 to 10 adds a unit, and a buffer sized by
// the first call would be too short.
std::int32_t ExpandSystemVariables(char16_t* destination, std::u16string_view text, const SystemVariableTime& when) {
  const std::u16string expanded = ExpandSystemVariables(text, when);
  if (destination) {
    expanded.copy(destination, expanded.size());
    destination[expanded.size()] = u'\0';
  }
  return static_cast<std::int32_t>(expanded.size());
}

std::u16string ExpandSystemVariables(std::u16string_view text) {
  return ExpandSystemVariables(text, CurrentSystemVariableTime());
}

}  // namespace mavo::sgml
