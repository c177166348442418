// The minutes the document-information view shows of a time value, asked
// by name as the file dialogs' scripts ask them.

#include <gtest/gtest.h>

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {
namespace {

// A time value: hundredths, then seconds, minutes and hours each plus 1.
std::int32_t Packed(std::uint32_t hours, std::uint32_t minutes, std::uint32_t seconds) {
  return static_cast<std::int32_t>((seconds + 1) << 8 | (minutes + 1) << 16 | (hours + 1) << 24);
}

TEST(PropertyView, TheMinutesOfATimeValueCountItsHoursAndDropItsSeconds) {
  const struct {
    std::uint32_t tag;
    std::int32_t packed;
    std::int32_t minutes;
  } cases[] = {
      {platform::kTagTime, Packed(0, 0, 0), 0},      {platform::kTagTime, Packed(0, 1, 30), 1},
      {platform::kTagTime, Packed(1, 30, 0), 90},    {platform::kTagTime, Packed(2, 5, 30), 125},
      {platform::kTagTime, Packed(254, 59, 59), 15299}, {platform::kTagTime, 0, 0},
      {platform::kTagLong, 5400, 0},                 {platform::kTagDate, Packed(1, 30, 0), 0},
  };
  for (const auto& c : cases) {
    automation::MacroArgList args(1);
    automation::MacroValue* slot = args.Slot(0);
    slot->InitEmpty();
    slot->tag = c.tag;
    slot->payload.i32 = c.packed;
    automation::MacroValue result;
    CallLibraryFunction(u"FILERGETMINUTE", args, result);
    EXPECT_EQ(result.ToLong(), c.minutes) << c.packed;
  }
}

}  // namespace
}  // namespace mavo::mavolib
