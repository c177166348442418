#pragma once
// System variables in the texts a fixed form writes: a name between "<<" and
// ">>" replaced by a part of the local date or time ("<<日付１>>").

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::sgml {

// The moment the variables of one text are expanded at; read once for the
// counting and the filling call so that both give one text.
struct SystemVariableTime {
  std::int32_t year = 0;
  std::int32_t month = 0;    // 1-12
  std::int32_t day = 0;      // 1-31
  std::int32_t weekday = 0;  // 0 = Sunday
  std::int32_t hour = 0;     // 0-23
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// The local time now.
SystemVariableTime CurrentSystemVariableTime();

// The number of units of the expanded text; with a destination (room for
// that many units and a NUL) also writes it and the NUL.
std::int32_t ExpandSystemVariables(char16_t* destination, std::u16string_view text, const SystemVariableTime& when);
// The expanded text, at the local time now.
std::u16string ExpandSystemVariables(std::u16string_view text);
std::u16string ExpandSystemVariables(std::u16string_view text, const SystemVariableTime& when);

}  // namespace mavo::sgml
