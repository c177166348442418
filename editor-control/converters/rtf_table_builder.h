#pragma once
// The rows of an RTF table laid out as ruled-line table lines: the cells of
// the row being read with their texts, and the lines that row becomes when
// it ends. Owned by the document builder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/converters/rtf_header_tables.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CRtfDocumentBuilder;

class CRtfTableBuilder {
 public:
  explicit CRtfTableBuilder(CRtfDocumentBuilder& document) : document_(document) {}

  // Text of the cell being read.
  [[nodiscard]] bool AppendText(std::u16string_view units, const CharAttr& attr);
  [[nodiscard]] bool AppendText(std::u16string_view units, const std::vector<CharAttr>& attrs);
  // Removes the last count units of the cell's text into units and attrs.
  [[nodiscard]] bool TakeLastText(std::int32_t count, std::u16string& units, std::vector<CharAttr>& attrs);
  // The cell ends with the text collected; its tag takes alignment as value.
  void EndCell(const RtfCellRecord& cell, int alignment);
  // The row becomes lines of the text: 0, or -7 when they cannot be inserted.
  [[nodiscard]] int EndRow(const RtfRowState& row);
  void Reset();

 private:
  struct Cell {
    RtfCellRecord definition;
    std::u16string text;
    std::vector<CharAttr> attrs;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
    std::int32_t value = 0;
  };

  CRtfDocumentBuilder& document_;
  std::vector<Cell> cells_;
  std::u16string text_;
  std::vector<CharAttr> attrs_;
};

}  // namespace mavo::ovmavo
