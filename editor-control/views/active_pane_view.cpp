#include "editor-control/views/active_pane_view.h"

#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

std::int32_t CActivePaneView::RankDisplayLevel() const {
  const ViewSettings* active = tiles_.ActivePaneSettings();
  return (active ? *active : tiles_.Settings()).draft.rankDisplayLevel;
}

void CActivePaneView::RefreshActivePane() {
  if (CTileChild* pane = tiles_.ActivePane()) pane->Refresh();
}

void CActivePaneView::CloseFootnoteArea() {
  const ViewSettings* active = tiles_.ActivePaneSettings();
  ViewSettings settings = active ? *active : tiles_.Settings();
  settings.draft.footnoteHeight = 0;
  settings.draft.draftFlags &= ~kDraftFootnotePart;
  if (active) {
    tiles_.ApplyPaneSettings(settings);
  } else {
    tiles_.ApplySettings(settings);
  }
}

}  // namespace mavo::ovmavo
