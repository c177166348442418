#include "host/script/toolbox_functions.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/system/wall_clock.h"

namespace mavo::host {

using namespace platform;

namespace {

std::optional<std::u16string>& PinnedTime() {
  static std::optional<std::u16string> pinned;
  return pinned;
}

std::u16string Now() {
  const auto t = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return Utf8ToUtf16(text);
}

}  // namespace

MacroGlobalFunction ToolBoxFunction(std::u16string_view name) {
  if (UvraSameName(name, u"ThisTime")) {
    return [](MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, PinnedTime() ? *PinnedTime() : Now()); };
  }
  // The test's own: the text ThisTime answers from now on (none: the clock).
  if (UvraSameName(name, u"SetThisTime")) {
    return [](MacroArgFrame& a, MacroValueRecord& r) {
      if (a.count == 0) {
        PinnedTime().reset();
      } else {
        PinnedTime() = HostText(HostArg(a, 0));
      }
      MacroResetValue(r);
    };
  }
  // FindElement(value, list): the first index whose element is the value (a
  // text the same text, a number the same number), 0 when none.
  if (UvraSameName(name, u"FindElement")) {
    return [](MacroArgFrame& a, MacroValueRecord& r) {
      const MacroValueRecord& value = HostArg(a, 0);
      const bool byText = MacroTypeOf(value.tag) == kMacroString;
      const std::u16string sought = byText ? HostText(value) : std::u16string();
      const double number = byText ? 0 : MacroRoutinesFor(value.tag).toDouble(value);
      const auto same = [&](const MacroValueRecord& element) {
        const std::uint32_t type = MacroTypeOf(element.tag);
        if (byText) return type == kMacroString && HostText(element) == sought;
        const bool numeric = type == kMacroLong || type == kMacroShort || type == kMacroDouble || type == kMacroByte;
        return numeric && MacroRoutinesFor(element.tag).toDouble(element) == number;
      };
      const MacroValueRecord& list = HostArg(a, 1);
      std::int32_t found = 0;
      if (MacroTypeOf(list.tag) == kMacroArray) {
        MacroArrayVisit(list, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& element) {
          if (found == 0 && key.empty() && same(element)) found = index;
        });
      }
      SetHostLong(r, found);
    };
  }
  return {};
}

}  // namespace mavo::host
