#pragma once
// An HTML table as a ruled-line table: the table library lays the engine's
// table out on the page's character grid, and the rows are written at the
// table's position as paragraphs of cell markers, cell texts and a grid
// record of their lines, last row first, so that they read top line first.

#include <cstdint>
#include <utility>
#include <vector>

namespace mavo::ovmavo {

class CHtmlConversion;
class CTextStore;
class HtmlDocumentHost;
struct HtmlImportTableItem;

class CHtmlTableImporter {
 public:
  CHtmlTableImporter(CHtmlConversion& conversion, HtmlDocumentHost& host, CTextStore& text);
  // The units written at position, -1 on failure.
  [[nodiscard]] std::int32_t Convert(const HtmlImportTableItem& item, std::int32_t position);

 private:
  // The rows as lines of their cells' texts ([first, end) of the item's
  // units each), apart by tabs: the units written, -1 on failure.
  [[nodiscard]] std::int32_t WriteAsLines(const HtmlImportTableItem& item, std::int32_t position,
                                          const std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>& rows);

  CHtmlConversion& conversion_;
  HtmlDocumentHost& host_;
  CTextStore& text_;
};

// The grid positions of the ruled-line cell whose text holds position (its
// last grid position minus its first); 0 when the position is in no cell.
[[nodiscard]] std::int32_t GetCellWidthAt(CTextStore& text, std::int32_t position);

}  // namespace mavo::ovmavo
