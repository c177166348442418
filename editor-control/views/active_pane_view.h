#pragma once
// The active pane of a tile manager as the outline and summary displays see
// it: its rank-display level, its repaint and its draft footnote area. Made
// where a paragraph filter needs a view; the manager is not owned.

#include <cstdint>

#include "editor-control/model/active_view_state.h"

namespace mavo::ovmavo {

class CTileManager;

class CActivePaneView : public ActiveViewState {
 public:
  explicit CActivePaneView(CTileManager& tiles) : tiles_(tiles) {}

  [[nodiscard]] std::int32_t RankDisplayLevel() const override;
  void RefreshActivePane() override;
  void CloseFootnoteArea() override;

 private:
  CTileManager& tiles_;
};

}  // namespace mavo::ovmavo
