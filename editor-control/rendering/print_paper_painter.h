#pragma once
// Paints a printed paper the way the page image shows it: the paper view
// unit walks the cursor the print made over the paper.

#include "editor-control/rendering/print_host.h"

namespace mavo::ovmavo {

struct PaintDocument;

class CPaperUnitPainter final : public PrintPaperPainter {
 public:
  explicit CPaperUnitPainter(PaintDocument& document) : document_(document) {}
  // 0 without the print's settings or when the cursor shows no paper.
  [[nodiscard]] int PaintPaper(CGciCanvas& canvas, CALayoutManager& manager, CALayoutInterface& layout,
                               std::int32_t page, const AreaRect& pageRect, const PaperPaintOptions& options) override;

 private:
  PaintDocument& document_;
};

}  // namespace mavo::ovmavo
