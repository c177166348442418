#include "platform/text/jis_code.h"

#include <string>

#include "platform/text/codepage.h"

namespace mavo::platform {

std::optional<std::uint16_t> ShiftJisToJis(std::uint8_t lead, std::uint8_t trail) {
  const bool leadInTable = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  const bool trailValid = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
  if (!leadInTable || !trailValid) return std::nullopt;
  // Each lead byte covers two JIS rows: trails below 0x9F the odd row, the rest the even one.
  int row = (lead - (lead <= 0x9F ? 0x70 : 0xB0)) * 2;
  int cell = 0;
  if (trail < 0x9F) {
    --row;
    cell = trail - (trail > 0x7F ? 0x20 : 0x1F);
  } else {
    cell = trail - 0x7E;
  }
  return static_cast<std::uint16_t>(row << 8 | cell);
}

std::uint16_t UnitToJisOrder(char16_t unit) {
  const std::string ansi = UnicodeToAnsi(std::u16string_view(&unit, 1));
  // The code page writes '?' for what it cannot hold.
  if (ansi.empty() || (ansi == "?" && unit != u'?')) return unit;
  const auto lead = static_cast<std::uint8_t>(ansi[0]);
  if (ansi.size() == 1) return lead;
  const auto trail = static_cast<std::uint8_t>(ansi[1]);
  if (const auto jis = ShiftJisToJis(lead, trail)) return *jis;
  return static_cast<std::uint16_t>(trail << 8 | lead);
}

int CompareWide(std::u16string_view a, std::u16string_view b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace mavo::platform
