/*
 * Answers outline and summary questions for the active pane, reading its settings or, when there
 * are none, the manager's own. Nothing is cached: each call asks the tile manager again, so a
 * change of active pane counts from the next call.
 */
#include "editor-control/views/active_pane_view.h"

#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/views/paragraph_visibility.h"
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
  // The edited copy goes back through the call that matches its source, the pane or the manager.
  if (active) {
    tiles_.ApplyPaneSettings(settings);
  } else {
    tiles_.ApplySettings(settings);
  }
}

bool CActivePaneView::IsParagraphShown(CLayoutParagraph& paragraph) {
  const ViewSettings* active = tiles_.ActivePaneSettings();
  CRankDisplayState* state = model_ ? model_->GetRankDisplayState(0) : nullptr;
  // Before the document's filter is made no range is expanded; its summary
  // ranges count all the same.
  CParagraphFilter own;
  if (model_) static_cast<void>(own.Init(model_, this));  // a filter without a document sees no ranges
  // A missing model, state or filter each leads to the local one.
  CParagraphFilter& filter = state && state->Filter() ? *state->Filter() : own;
  // The qualifier is needed because the member of the same name hides the free function.
  return ovmavo::IsParagraphShown(filter, paragraph, active ? *active : tiles_.Settings()) != 0;
}

}  // namespace mavo::ovmavo
