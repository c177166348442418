#pragma once
// The rows of an RTF table laid out as ruled-line table lines: the cells of
// the row being read with their texts, and the lines that row becomes when
// it ends. Owned by the document builder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/converters/rtf_table_records.h"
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
  void EndCell(const RtfCellDef& cell, int alignment);
  // The row becomes lines of the text: 0, or -7 when they cannot be inserted.
  [[nodiscard]] int EndRow(const RtfRowDef& row);
  void Reset();

  static constexpr std::uint16_t kFillerValue = 255;
  static constexpr std::int32_t kLineHeight = 336;  // twips

 private:
  struct Cell {
    RtfCellDef definition;
    std::u16string text;
    std::vector<CharAttr> attrs;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
    std::int32_t value = 0;
  };

  // The grid and width a row is laid out in, from the section.
  void ComputeGrid();
  void PlaceCells(const RtfRowDef& row);
  [[nodiscard]] bool TakeBackLeadingText();
  [[nodiscard]] std::int32_t LineBreakOffset(const std::u16string& units, const std::vector<CharAttr>& attrs,
                                             std::int32_t& alignment) const;
  [[nodiscard]] bool InsertLineBlock(bool topLine);
  [[nodiscard]] bool InsertTag(std::uint16_t first, std::uint16_t last, std::uint16_t value,
                               const CharAttr& record = kDefaultCharAttr);
  [[nodiscard]] bool InsertUnits(std::u16string_view units, const std::vector<CharAttr>& attrs);
  [[nodiscard]] bool BuildRow(const RtfRowDef& row, bool topLine);
  void DrawRowBorders();

  CRtfDocumentBuilder& document_;
  std::int32_t availableWidth_ = 0;  // twips
  std::int32_t grid_ = 200;
  std::int32_t charactersPerColumn_ = 0;
  std::int32_t columns_ = 1;
  std::u16string takenBack_;
  std::vector<CharAttr> takenBackAttrs_;
  bool tookBack_ = false;
  std::int32_t takenAlignment_ = 0;
  // The starts of the lines of the row being built, the top line first.
  std::vector<std::int32_t> lineStarts_;
  bool builtTopLine_ = false;
  std::int32_t lastLineStart_ = -1;  // the last line of the table above
  std::vector<Cell> cells_;
  std::u16string text_;
  std::vector<CharAttr> attrs_;
};

}  // namespace mavo::ovmavo
