#pragma once
// The document's correction settings and the clock time as the editing
// engine reads them from its host for correction marks.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

// The document's correction settings as the engine reads them.
struct CorrectionSettings {
  std::u16string corrector;
  std::int32_t insertCharColor = 255;
  std::int32_t insertUnderLineType = 1;
  std::int32_t insertUnderLineColor = 255;
  std::int32_t deleteStrikeThroughType = 1;
  std::int32_t deleteStrikeThroughColor = 255;
};

// Local time as the marks keep it.
struct MarkTime {
  std::int32_t year = 1900;
  std::int32_t month = 1;
  std::int32_t day = 1;
  std::int32_t weekday = 0;  // 0 Sunday
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
};
// The clock's local time now.
[[nodiscard]] MarkTime LocalMarkTime();

}  // namespace mavo::ovmavo
