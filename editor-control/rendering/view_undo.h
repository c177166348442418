#pragma once
// Replay of the view records of the undo log (view settings, embedded item
// display, display switches, pane links, scroll values).

#include <cstdint>

namespace mavo::ovmavo {

class CUndoManager;

inline constexpr std::uint32_t kViewSettingsRecordSize = 680;  // type 75
inline constexpr std::uint32_t kViewItemStateSize = 12;        // type 88
inline constexpr std::uint32_t kViewSwitchSize = 4;            // type 92
inline constexpr std::uint32_t kPaneLinkSize = 16;             // type 93
inline constexpr std::uint32_t kViewScrollSize = 4;            // types 104, 105

// Types 75, 76, 88, 92, 93, 104 and 105; false for any other type.
[[nodiscard]] bool ReplayViewUndo(CUndoManager& log, std::uint32_t type);

}  // namespace mavo::ovmavo
