#pragma once
// Routines that push changed view settings into the tile manager and its
// panes, and broadcast an operation to every sheet.

#include <cstdint>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CTileManager;
class CTileChild;

// The manager takes a copy of its packet carrying the settings; 1 when done.
[[nodiscard]] int ApplySettingsToManager(CTileManager& manager, const ViewSettings& settings);
// The pane takes a copy of its packet carrying the settings; 0 for a pane without one.
[[nodiscard]] int ApplySettingsToPane(CTileChild& pane, const ViewSettings& settings);
// Sets or clears bit 0 of every pane's page-range flag word.
void ApplyRangeFlagToPanes(CTileManager& manager, bool on);
// Enables or disables every pane window and its sheets.
void SetEditingLockOnSheets(CTileManager& manager, bool enable);
// Every sheet of every pane refreshes its view (the three values name what changed).
void BroadcastSheetOperation(CTileManager& manager, std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace mavo::ovmavo
