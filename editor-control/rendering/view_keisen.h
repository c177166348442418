#pragma once
// Ruled lines in the view: the borders of one line row read from the ruled-
// line accessor, turned into column borders (across the line) and row
// borders (along it), joined where rows meet, and drawn. A row's row borders
// and lower column borders wait in a border collector until the next row is
// read, so that the joints between rows come out right; the stage or text
// painter that owns the collector flushes it when the run of ruled lines ends.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rulelines/ruled_line_accessor.h"

namespace mavo::ovmavo {

// End codes of a row border's end.
inline constexpr std::int32_t kEndJoined = 17;
inline constexpr std::int32_t kEndBlocked = 18;

struct BorderLook {
  std::int32_t style = 0;
  COLORREF colour = 0;
  std::int32_t width = 0;
  friend bool operator==(const BorderLook&, const BorderLook&) = default;
};

struct ColumnBorder {
  BorderLook look;
  bool hidden = false;
  std::int32_t position = 0;  // along the line
  std::int32_t start = 0;     // across the line
  std::int32_t end = 0;
  bool blockedStart = false;
  bool blockedEnd = false;
  bool markStart = true;
  bool markEnd = true;
  BorderLook crossed[2];  // what crosses it, from each list's side
};

struct RowBorderEnd {
  std::int32_t position = 0;
  bool drawEnd = true;
  std::int32_t code[2] = {};
  BorderLook neighbour[2];
  bool taken[2] = {};
};

struct RowBorder {
  BorderLook look;
  bool hidden = false;
  std::int32_t position = 0;  // across the line
  RowBorderEnd ends[2];
};

// Where a row lies across its line (from the area's top) and how wide its lines are drawn.
struct RowContext {
  std::int32_t firstEdge = 0;
  std::int32_t borderPosition = 0;
  std::int32_t secondEdge = 0;
  std::int32_t lineWidth = 0;
  std::int32_t widthRate = 100;
  std::int32_t rowPosition = 0;  // the row's first text position
};

// Line coordinates (along, across) of a row to the canvas.
using RowMapping = std::function<GciPoint(std::int32_t along, std::int32_t across)>;

class CALayoutInterface;

// Where the cursor's line starts: every ruled line keeps its own row's record
// there, ahead of its first cell, as the line composer reads it.
[[nodiscard]] std::int32_t RowRecordPosition(const CALayoutInterface& cursor);
// The rows of the cursor's area: positions along a row are half columns of
// the line's grid, across it line units from the area's top, the same for
// every row, so that a row's pending pieces meet the next row's.
[[nodiscard]] RowMapping MakeRowMapping(const CALayoutInterface& cursor);

// Join table by line style 0 to 7.
[[nodiscard]] bool CanJoin(std::int32_t style);

class CBorderCollector {
 public:
  CBorderCollector() = default;
  ~CBorderCollector() = default;
  CBorderCollector(const CBorderCollector&) = delete;
  CBorderCollector& operator=(const CBorderCollector&) = delete;

  // Draws whatever is collected and empties the collector.
  void Flush(CGciCanvas& canvas, const PaintSettings& settings);
  void Free();
  [[nodiscard]] bool Empty() const { return rows1.empty() && rows2.empty() && pendingColumns.empty() && fills.empty(); }

  std::vector<RowBorder> rows1, rows2;
  std::vector<KeisenCellFill> fills, previousFills;
  std::vector<ColumnBorder> pendingColumns;
  RowMapping mapping;
  RowContext row;
};

class CAViewKeisen {
 public:
  CAViewKeisen(RuledLineAccessor* accessor, CGciCanvas& canvas, const PaintSettings& settings)
      : accessor_(accessor), canvas_(canvas), settings_(settings) {}
  void SetCollector(CBorderCollector* collector) { collector_ = collector; }
  // Draws (or collects) the row; answers the canvas's result of restoring the mode.
  [[nodiscard]] int Draw(const RowContext& row, const RowMapping& mapping);

 private:
  RuledLineAccessor* accessor_;
  CGciCanvas& canvas_;
  const PaintSettings& settings_;
  CBorderCollector* collector_ = nullptr;
};

// Makes the meetings, reaches, single drawings, crossings and joints of the
// row borders with two column-border lists ordered along the line.
void ConnectBorders(std::vector<RowBorder>& rows, std::vector<ColumnBorder>& a, std::vector<ColumnBorder>& b);
void DrawRowBorders(CGciCanvas& canvas, const std::vector<RowBorder>& rows, const RowMapping& map);
void DrawColumnBorders(CGciCanvas& canvas, const std::vector<ColumnBorder>& columns, const RowMapping& map);

}  // namespace mavo::ovmavo
