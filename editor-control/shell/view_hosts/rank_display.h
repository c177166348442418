#pragma once
// The outline display level of the panes: which outline levels they show,
// the folds it clears and the control's status flag while a level is in force.

#include <cstdint>

namespace mavo::ovmavo {

class CTileManager;
class CVantorControl;

inline constexpr std::int32_t kAllRankLevels = -1;

// level: 1-7, or kAllRankLevels.
void SetRankDisplayLevel(CVantorControl& control, CTileManager& tiles, std::int32_t level);
// One level fewer (up) or more (down); 1 changed with the new level (0 for
// all), 0 when nothing changed.
[[nodiscard]] int RankDisplayUp(CVantorControl& control, CTileManager& tiles, std::int32_t& level);
[[nodiscard]] int RankDisplayDown(CVantorControl& control, CTileManager& tiles, std::int32_t& level);

}  // namespace mavo::ovmavo
