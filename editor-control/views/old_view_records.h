#pragma once
// The three fixed view records of the older document files: display options
// (0x3051, four words), grid (0x3056, thirteen words) and the old-record flag
// (0x305D, eight words), little-endian payloads without their record heads.

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

inline constexpr std::uint16_t kOldViewDisplayRecord = 0x3051;
inline constexpr std::uint16_t kOldViewGridRecord = 0x3056;
inline constexpr std::uint16_t kOldViewFlagRecord = 0x305D;

// version4: the later of the two older layouts, whose display words carry
// the scroll bars, the edit marks and a free zoom. False for another id.
[[nodiscard]] bool MakeOldViewRecord(const ViewSettings& settings, std::uint16_t id, bool version4,
                                     std::vector<std::uint8_t>& payload);
// A payload shorter than its record changes nothing.
void TakeOldViewRecord(ViewSettings& settings, std::uint16_t id, bool version4, std::span<const std::uint8_t> payload);

}  // namespace mavo::ovmavo
