/*
 * Answers the layout's questions about frames from the control's current document and passes a
 * change of papers on to the panes, looking up the model, frame table and tile manager anew on
 * each call, so that a control without them gives 0, false or no action.
 */
#include "editor-control/shell/control_layout_links.h"

#include "editor-control/frames/frame_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {

std::int32_t ControlLayoutLinks::GetFrameMode(std::int32_t id) const {
  const CDocumentModel* model = control_.GetDocumentModel();
  const CFrameTable* frames = model ? model->GetFrameTable() : nullptr;
  return frames ? frames->GetFrameMode(id) : 0;
}

// False with width and height untouched when there is no document or frame table.
bool ControlLayoutLinks::GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const {
  const CDocumentModel* model = control_.GetDocumentModel();
  const CFrameTable* frames = model ? model->GetFrameTable() : nullptr;
  return frames && frames->GetFrameSize(id, width, height);
}

void ControlLayoutLinks::OnPapersChanged() {
  const CTileManager* tiles = control_.GetTileManager();
  if (!tiles) return;
  for (int i = 0; i < tiles->PaneCount(); ++i) {
    if (CTileChild* pane = tiles->PaneAt(static_cast<std::size_t>(i))) pane->UpdatePagePositions();
  }
}

}  // namespace mavo::ovmavo
