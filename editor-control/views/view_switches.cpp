/*
 * Thin entry points hand view settings and on/off states to the tile manager or one pane; only the
 * sheet broadcast walks the panes and their child windows itself.
 */
#include "editor-control/views/view_switches.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

int ApplySettingsToManager(CTileManager& manager, const ViewSettings& settings) {
  manager.ApplySettings(settings);
  return 1;
}

int ApplySettingsToPane(CTileChild& pane, const ViewSettings& settings) {
  if (!PaneSettingsOf(pane)) return 0;
  CTileManager::ApplyPaneViewSettings(pane, settings);
  return 1;
}

void ApplyRangeFlagToPanes(CTileManager& manager, bool on) {
  manager.ChangeEveryPane([on](ViewSettings& s) { s.pageRangeFlags = on ? (s.pageRangeFlags | 1u) : (s.pageRangeFlags & ~1u); });
}

void SetEditingLockOnSheets(CTileManager& manager, bool enable) { manager.EnablePaneWindows(enable); }

// The three values stay unnamed because each sheet is invalidated whole, whatever they hold.
void BroadcastSheetOperation(CTileManager& manager, std::int32_t, std::int32_t, std::int32_t) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(manager.PaneCount()); ++i) {
    const CTileChild* pane = manager.PaneAt(i);
    if (!pane) continue;
    platform::EnumChildWindows(pane->Window(), [](platform::HWND child) {
      // A child that is no sheet fails the cast and is passed over. Returning true keeps the
      // enumeration going to the remaining children.
      if (dynamic_cast<CTileSheet*>(CTilePane::FromWindow(child))) platform::InvalidateRect(child, nullptr, false);
      return true;
    });
  }
}

}  // namespace mavo::ovmavo
