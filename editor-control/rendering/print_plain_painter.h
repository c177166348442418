#pragma once
// The least paper painter: the text of every laid-out line in the document's
// default Mincho, spread over the line's text extent. Printing uses it until
// the paper view unit paints papers with their attributes, rules and frames.

#include <string>
#include <vector>

#include "editor-control/rendering/print_host.h"

namespace mavo::ovmavo {

class CLayoutLine;

class CPlainPaperPainter : public PrintPaperPainter {
 public:
  [[nodiscard]] int PaintPaper(CGciCanvas& canvas, CALayoutManager& manager, CALayoutInterface& layout, std::int32_t page,
                 const AreaRect& pageRect, const PaperPaintOptions& options) override;

  // The visible units of text (tags and controls left out) and where each
  // starts from the line's text start, spread to fill width when justify is
  // set and never wider than width.
  static void PlaceUnits(const std::u16string& units, std::int32_t charSize, std::int32_t width, bool justify,
                         std::u16string& shown, std::vector<std::int32_t>& offsets);
};

}  // namespace mavo::ovmavo
