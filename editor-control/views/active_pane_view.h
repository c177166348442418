#pragma once
// The active pane of a tile manager as the outline and summary displays see
// it: its rank-display level, its repaint, its draft footnote area, and which
// paragraphs its filters show the layout. Made where a paragraph filter needs
// a view; neither the manager nor the document is owned.

#include <cstdint>

#include "editor-control/layout/paragraph_display.h"
#include "editor-control/model/active_view_state.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTileManager;

class CActivePaneView : public ActiveViewState, public ParagraphDisplay {
 public:
  explicit CActivePaneView(CTileManager& tiles, CDocumentModel* model = nullptr) : tiles_(tiles), model_(model) {}

  [[nodiscard]] std::int32_t RankDisplayLevel() const override;
  void RefreshActivePane() override;
  void CloseFootnoteArea() override;
  [[nodiscard]] bool IsParagraphShown(CLayoutParagraph& paragraph) override;

 private:
  CTileManager& tiles_;
  CDocumentModel* model_;
};

}  // namespace mavo::ovmavo
