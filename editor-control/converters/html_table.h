#pragma once
// One HTML table rebuilt from ruled lines: its rows, their cells and the
// stretches of cell text, with the start and end tags each writes. The table
// walker fills them for one region and deletes them when it is written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CHtmlTextBuffer;

// One stretch of a cell's text in the walker's work store; -1 where none.
struct CellTextRange {
  std::int32_t textStart = -1;  // after the cell marker
  std::int32_t textEnd = -1;    // the next marker or the row's end
  std::int32_t blockStart = -1;
  std::int32_t blockEnd = -1;
  std::int32_t markerStart = -1;
  std::int32_t markerEnd = -1;
  std::int32_t width = -1;  // hundredths of a mm; 0 for a cell the scan made
};

class CHtmlTableCell {
 public:
  static constexpr std::uint16_t kTop = 1;
  static constexpr std::uint16_t kBottom = 2;
  static constexpr std::uint16_t kLeft = 4;
  static constexpr std::uint16_t kRight = 8;
  static constexpr std::uint16_t kNoStyle = 255;
  static constexpr std::int32_t kNoColour = -1;
  // ALIGN values.
  static constexpr std::int32_t kAlignNone = 0;
  static constexpr std::int32_t kAlignLeft = 1;
  static constexpr std::int32_t kAlignCenter = 2;
  static constexpr std::int32_t kAlignRight = 3;

  [[nodiscard]] int WriteStartTag(CHtmlTextBuffer& buffer) const;
  [[nodiscard]] int WriteEndTag(CHtmlTextBuffer& buffer) const;
  // Null on memory failure.
  CellTextRange* NewRange();
  [[nodiscard]] CellTextRange* GetRange(std::int32_t i);
  void RemoveRange(std::int32_t i);
  [[nodiscard]] std::int32_t RangeCount() const { return static_cast<std::int32_t>(ranges.size()); }

  std::int32_t align = kAlignNone;
  std::int32_t valign = 1;
  std::int16_t rowSpan = 0;
  std::int16_t colSpan = 0;
  std::int16_t width = -1;
  std::uint32_t background = 0;
  bool hasBackground = false;
  bool mergedAway = false;
  std::int32_t rowIndex = 0;
  std::int32_t firstPos = -1;
  std::int32_t lastPos = -1;
  std::uint16_t sides = 0;
  std::int32_t leftColour = kNoColour, rightColour = kNoColour, topColour = kNoColour, bottomColour = kNoColour,
               frameColour = kNoColour;
  std::uint16_t leftStyle = kNoStyle, rightStyle = kNoStyle, topStyle = kNoStyle, bottomStyle = kNoStyle,
                frameStyle = kNoStyle;
  std::vector<CellTextRange> ranges;
  CHtmlTableCell* below = nullptr;
  CHtmlTableCell* above = nullptr;
  bool fromScan = false;
  bool openSides = false;
  std::int32_t depth = 0;
};

class CHtmlTableRow {
 public:
  [[nodiscard]] int WriteStartTag(CHtmlTextBuffer& buffer) const;
  [[nodiscard]] int WriteEndTag(CHtmlTextBuffer& buffer) const;
  // Appends a cell the row owns from then on; 0 on memory failure.
  [[nodiscard]] int AddCell(std::unique_ptr<CHtmlTableCell> cell);
  CHtmlTableCell* NewCell();
  // Right after cell i; -1 puts it first.
  CHtmlTableCell* NewCellAt(std::int32_t i);
  [[nodiscard]] CHtmlTableCell* GetCell(std::int32_t i) const;
  // The cell taken out; with erase it is deleted and null comes back.
  std::unique_ptr<CHtmlTableCell> RemoveCell(std::int32_t i, bool erase);
  [[nodiscard]] std::int32_t CellCount() const { return static_cast<std::int32_t>(cells_.size()); }

  std::int32_t rowIndex = 0;
  std::int16_t totalWidth = 0;

 private:
  std::vector<std::unique_ptr<CHtmlTableCell>> cells_;
};

class CHtmlTable {
 public:
  virtual ~CHtmlTable() = default;

  // The width is left out when suppressWidth.
  [[nodiscard]] int WriteStartTag(CHtmlTextBuffer& buffer, bool suppressWidth) const;
  [[nodiscard]] int WriteEndTag(CHtmlTextBuffer& buffer) const;
  [[nodiscard]] int AddRow(std::unique_ptr<CHtmlTableRow> row);
  CHtmlTableRow* NewRow();
  [[nodiscard]] CHtmlTableRow* GetRow(std::int32_t i) const;
  std::unique_ptr<CHtmlTableRow> RemoveRow(std::int32_t i, bool erase);
  [[nodiscard]] std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }

  std::int16_t border = -1;
  std::int16_t cellPadding = -1;
  std::int16_t cellSpacing = -1;
  std::int16_t width = -1;
  std::uint32_t borderColour = 0;
  std::uint32_t borderColourLight = 0x808080;
  std::uint32_t borderColourDark = 0;
  bool isBox = false;

 private:
  std::vector<std::unique_ptr<CHtmlTableRow>> rows_;
};

// "#RRGGBB" of a colour kept as 0x00BBGGRR.
[[nodiscard]] std::u16string HtmlTableColour(std::uint32_t bgr);

}  // namespace mavo::ovmavo
