#pragma once
// A run of ruled-line table lines as RTF rows and cells: the lines' grids are
// read into rows of cells with their borders, cells that go on over several
// lines are chained, the export's items are gathered per cell, and the table
// is appended to the export's item list. Owned by the RTF export, one table
// at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/converters/rtf_output.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CFontTable;
class CStyleTable;
class CTextFormatReader;
class CTextStore;

class CRtfExportTableBuilder {
 public:
  // The lines a table covers, first..end (end after the last line's break).
  struct TableRange {
    std::int32_t first = -1;
    std::int32_t end = -1;
    std::uint32_t firstShape = 0;
    std::uint32_t lastShape = 0;
    bool heading = false;    // the first line holds rules only
    bool pageBreak = false;  // the table ends on a page break
    std::int32_t rows = 0;
  };

  // Shapes of a line that does not go on with the table.
  static constexpr std::uint32_t kShapeLeadingCentre = 1;  // centre rules before any boundary rule, no halves
  static constexpr std::uint32_t kShapeRulesOnly = 2;      // boundary rules before any centre rule, no halves
  static constexpr std::uint32_t kShapeNoUpper = 4;
  static constexpr std::uint32_t kShapeNoLower = 8;

  // Side mask bits of a cell.
  static constexpr std::uint32_t kTopSide = 1;
  static constexpr std::uint32_t kBottomSide = 2;
  static constexpr std::uint32_t kLeftSide = 4;
  static constexpr std::uint32_t kRightSide = 8;

  static constexpr std::uint16_t kNoKind = 255;
  static constexpr std::int32_t kCellGap = 52;

  struct Border {
    std::int32_t colour = -1;
    std::uint16_t kind = kNoKind;
  };
  struct BorderSet {
    Border top, bottom, left, right;
  };
  struct TextRange {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t paragraph = 0;
  };
  struct Cell {
    BorderSet borders;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::uint32_t sides = 0;
    std::int32_t balance = 0;
    bool hasShading = false;
    std::uint32_t shadingColour = 0;
    std::uint8_t shading = 0;
    bool hasAlignment = false;
    std::uint8_t alignment = 0;
    std::int32_t tag = -1;  // the cell mark's position; -1 for a cell the analysis added
    std::vector<TextRange> ranges;
    std::vector<rtf_export::RtfItem> items;
    std::int32_t chain = 0;
    Cell* above = nullptr;
    Cell* below = nullptr;
    Cell* head = nullptr;
    bool added = false;
    bool frame = false;
    bool visited = false;
    bool continuation = false;
    bool textBelow = false;
    bool emit = false;
  };
  struct Row {
    std::vector<Cell> cells;
    std::int32_t lineHeight = 0;
  };

  // Neither table is owned; the format reader made on first use reads through them.
  CRtfExportTableBuilder(CStyleTable& styles, CFontTable& fonts);
  ~CRtfExportTableBuilder();
  CRtfExportTableBuilder(const CRtfExportTableBuilder&) = delete;
  CRtfExportTableBuilder& operator=(const CRtfExportTableBuilder&) = delete;

  // The table whose first line's paragraph block is at position; textWidth
  // and linePitch in hundredths of a mm. 1 with the rows built, 0 when no
  // table starts there.
  [[nodiscard]] int AnalyseTable(CTextStore& store, std::int32_t position, std::int32_t textWidth,
                                 std::int32_t linePitch, TableRange& range);
  // The row and cell of the cell mark at mark: false when no cell has it.
  [[nodiscard]] bool CellAt(std::int32_t mark, std::int32_t& row, std::int32_t& cell) const;
  [[nodiscard]] bool AddCellItem(std::int32_t row, std::int32_t cell, const rtf_export::RtfItem& item);
  [[nodiscard]] bool InsertCellItem(std::int32_t position, std::int32_t row, std::int32_t cell,
                                    const rtf_export::RtfItem& item);
  void SetRowHeight(std::int32_t row, std::int32_t height);
  [[nodiscard]] int CountAddedCells(std::int32_t row, std::int32_t cell, std::int32_t& count) const;
  [[nodiscard]] int CountMarkedCells(std::int32_t row, std::int32_t cell, std::int32_t& count) const;
  [[nodiscard]] bool IsCellEmpty(std::int32_t row, std::int32_t cell) const;
  // Links the cells and appends the table's items; 0 when they cannot be made.
  [[nodiscard]] int EmitTable(std::vector<rtf_export::RtfItem>& items, TableRange& range);

  [[nodiscard]] const std::vector<std::unique_ptr<Row>>& Rows() const { return rows_; }
  [[nodiscard]] std::int32_t GridWidth() const { return width_; }

 private:
  struct Grid {
    std::vector<std::uint16_t> flags;
    std::vector<CharAttr> attrs;
    [[nodiscard]] std::uint16_t At(std::int32_t x) const;
    // The rule of one side at x: its kind (255 without one of its own) and colour.
    [[nodiscard]] Border Rule(std::int32_t x, int side) const;
    // A rule read at x: the 0x1 half, else the 0x2 half, else the boundary, else the centre rule.
    [[nodiscard]] Border Read(std::int32_t x) const;
  };
  struct Line {
    std::int32_t block = 0;  // its paragraph block
    std::int32_t end = 0;    // its break unit
  };
  struct Scan {
    std::int32_t stop = 0;
    std::uint32_t state = 0;
    std::int32_t balance = 0;
    BorderSet borders;
  };

  [[nodiscard]] bool ReadGrid(std::int32_t block, Grid& grid) const;
  [[nodiscard]] std::uint32_t LineShape(const Grid& grid, bool& goesOn) const;
  [[nodiscard]] bool FindTableRange(std::int32_t position, TableRange& range);
  [[nodiscard]] bool BuildRows();
  [[nodiscard]] Cell MakeMarkedCell(std::int32_t tag, std::int32_t line);
  [[nodiscard]] Scan LeftEdgeScan(std::int32_t from) const;
  [[nodiscard]] Scan MainScan(std::int32_t from, std::uint32_t incoming, bool lastLine) const;
  [[nodiscard]] Cell RegionCell(std::int32_t from, std::int32_t line, bool& frameLine) const;
  void AssignCells(std::vector<Cell>& marked, std::int32_t line, std::vector<Cell>& out) const;
  static void MarkFrameRuns(std::vector<Cell>& cells);
  static void LinkLines(std::vector<Cell>& upper, std::vector<Cell>& lower);
  void LinkCells();
  [[nodiscard]] bool IsRealCell(const Cell& cell) const;
  [[nodiscard]] rtf_export::RtfRowDef MakeRowDefinition(std::size_t row, std::int32_t lines) const;
  [[nodiscard]] rtf_export::RtfCellDef MakeCellDefinition(const Cell& cell, std::int32_t lines) const;
  [[nodiscard]] std::int32_t FirstBodyRow() const { return range_.heading ? 1 : 0; }
  [[nodiscard]] Cell* CellOf(std::int32_t row, std::int32_t cell) const;

  CStyleTable& styles_;
  CFontTable& fonts_;
  std::unique_ptr<CTextFormatReader> reader_;
  CTextStore* store_ = nullptr;
  std::int32_t textWidth_ = 0;  // hundredths of a mm
  std::int32_t textWidthTwips_ = 0;
  std::int32_t linePitch_ = 0;
  std::int32_t width_ = 0;  // grid positions
  Grid current_;
  Grid previous_;
  std::vector<Line> lines_;
  std::vector<std::unique_ptr<Row>> rows_;
  struct MarkPlace {
    std::int32_t mark;
    std::int32_t row;
    std::int32_t cell;
  };
  std::vector<MarkPlace> marks_;  // by position
  TableRange range_;
};

}  // namespace mavo::ovmavo
