#pragma once
// Fits the text of one line into the cells between its ruled lines: it
// measures where each cell lies on the laid-out line, writes an edit script
// and runs it from the line's right end to its left, so that the positions
// still to be changed stay valid.

#include <cstdint>
#include <vector>

#include "editor-control/rulelines/keisen_cell_array.h"
#include "editor-control/rulelines/keisen_grid.h"

namespace mavo::ovmavo {

// One display cell of a laid-out line.
struct KeisenLayoutCell {
  std::int32_t position = -1;  // its first unit
  std::int32_t length = 1;     // the units it shows
  std::int32_t left = 0;       // x of its left and right edges
  std::int32_t right = 0;
  std::int32_t bearing = 0;    // room before its glyph inside it
  char16_t unit = 0;
  bool text = true;            // false for what the layout adds (fillers, the line's end)
  bool lineEnd = false;        // the line-end unit closing the line
  std::uint16_t alignment = 0;  // the alignment of the stretch it stands in
  std::uint16_t elementType = 0;  // 0 for a character
};

// A line laid out for fitting.
struct KeisenLineMeasure {
  std::int32_t lineStart = 0;
  std::int32_t lineLength = 0;
  std::int32_t columnZero = 0;  // the text position of column 0
  std::int32_t textStart = 0;   // after the paragraph record and the line's head elements
  std::int32_t positions = 0;   // two a column
  std::int32_t pitch = 0;       // a half-width space on the line's grid
  std::int32_t term1 = 1;       // the character and space terms of the line's pitch
  std::int32_t term2 = 0;
  std::int32_t available = 0;   // the width the line's text may take
  bool ruled = false;           // the layout keeps a cell list for the line
  std::vector<KeisenLayoutCell> cells;
};

// The edit text a fitter works through.
class KeisenFitText : public KeisenLineCells {
 public:
  // Lays the line out and describes it; false when it cannot be.
  [[nodiscard]] virtual bool MeasureLine(std::int32_t line, KeisenLineMeasure& out) = 0;
  [[nodiscard]] virtual std::int32_t HalfColumnsToWidth(std::int32_t line, std::int32_t halves) = 0;
  // One edit operation of the control; they nest, the last end tells the control.
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
  // A size change at position reported to the edit text (text-edit mode).
  [[nodiscard]] virtual bool ReportChange(std::int32_t position, std::int32_t line, std::int32_t delta) = 0;
  // Units deleted as the editor deletes them (whole items); the units
  // removed, 0 on failure. fullRefresh: the whole window is to be drawn.
  [[nodiscard]] virtual std::int32_t DeleteUnits(std::int32_t position, std::int32_t count, bool& fullRefresh) = 0;
  // The span deletion's check: on the line of start, no element mark that a
  // removal may not cut lies in the columns from start to end.
  [[nodiscard]] virtual bool IsSpanFreeOfMarks(std::int32_t start, std::int32_t end) = 0;
  // The control's document lock around a read of the layout; they nest.
  virtual void LockLayout() = 0;
  virtual void UnlockLayout() = 0;
};

// One step of a script.
struct KeisenScriptRecord {
  int code = 0;
  std::int32_t position = 0;
  std::int32_t source = 0;
  std::int32_t a = 0;
  std::int32_t b = 0;
};
using KeisenScript = std::vector<KeisenScriptRecord>;

// Where a cell's text lies on the laid-out line.
struct KeisenCellRange {
  std::int32_t textStart = -1;
  std::int32_t count = 0;
  std::int32_t rightFiller = 0;  // in spaces
  std::int32_t leftFiller = 0;
  std::uint16_t alignment = 0;
  bool tab = false;
  bool closing = false;  // a line feed ends the text inside the span
  std::int32_t lineFeed = -1;
  std::int32_t lastCell = -1;
};

// How a cell's text stands in its span.
struct KeisenTextMeasure {
  std::int32_t textStart = -1;
  std::int32_t leading = 0;        // blanks before the text
  std::int32_t trailingStart = 0;  // where the blanks after it begin, or its end
  std::int32_t trailing = 0;
  bool closed = false;             // a line-end unit ends the text
  std::int32_t available = 0;      // widths on the line
  std::int32_t textWidth = 0;
};

class CKeisenCellFitter {
 public:
  // Script codes.
  static constexpr int kInsertRowEnd = 0;
  static constexpr int kInsertLineFeed = 1;
  static constexpr int kInsertSpaces = 2;
  static constexpr int kInsertTab = 3;
  static constexpr int kInsertTag = 4;
  static constexpr int kCopyTag = 5;
  static constexpr int kSetFirst = 6;
  static constexpr int kSetEnd = 7;
  static constexpr int kDelete = 8;
  static constexpr int kDeleteTag = 9;
  // Error codes.
  static constexpr std::int32_t kBadArgument = 1;
  static constexpr std::int32_t kNoLine = 2;
  static constexpr std::int32_t kInsertFailed = 3;
  static constexpr std::int32_t kNoMemory = 4;
  static constexpr std::int32_t kProtected = 6;
  // CellRange flags.
  static constexpr int kLeftFiller = 1;
  static constexpr int kRightFiller = 2;

  explicit CKeisenCellFitter(KeisenFitText& text) : text_(text) {}

  // Makes the line current, lays it out and begins an edit batch; a failure
  // ends the batch it began.
  [[nodiscard]] int Prepare(std::int32_t line, bool renew);
  // Fits the current line to the cells; a ruled row's cells are refitted.
  [[nodiscard]] int Refit(CKeisenCellArray& cells);
  int EndBatch();
  [[nodiscard]] int CellRange(std::int32_t first, std::int32_t end, KeisenCellRange& out, int flags, bool check);
  [[nodiscard]] int BuildScript(CKeisenCellArray& cells, KeisenScript& script);
  // Runs every record in order; stops at the first failing one (0).
  [[nodiscard]] int RunScript(const KeisenScript& script, bool textEdit);

  // ---- refits of a ruled row ------------------------------------------------
  [[nodiscard]] int RefitRow(CKeisenCellArray& cells);
  [[nodiscard]] int RefitMerging(CKeisenCellArray& cells);
  [[nodiscard]] int RefitDissolving();
  [[nodiscard]] int CollectCells(CKeisenCellArray& out);
  [[nodiscard]] int ClearContinuationMarks();
  [[nodiscard]] int CellTextRange(const CKeisenCellArray& old, std::int32_t i, std::int32_t first, std::int32_t end,
                                  KeisenCellRange& out, int flags);
  [[nodiscard]] bool CheckDeletable(std::int32_t position, std::int32_t count);
  [[nodiscard]] bool IsBlankUnit(std::int32_t position);
  [[nodiscard]] int BuildRowScript(CKeisenCellArray& cells, KeisenScript& script);
  [[nodiscard]] int BuildMergeScript(CKeisenCellArray& cells, KeisenScript& script);
  [[nodiscard]] int BuildDissolveScript(KeisenScript& script);

  // ---- cell text services ---------------------------------------------------
  [[nodiscard]] int MeasureCellText(std::int32_t first, std::int32_t end, KeisenTextMeasure& out);
  // Alignment 0 left, 1 centre, 2 right; another value only removes blanks.
  [[nodiscard]] int AlignCellText(KeisenScript& script, int alignment, std::int32_t first, std::int32_t end);
  [[nodiscard]] int AlignCellsOfLine(int alignment, std::int32_t first, std::int32_t end);

  // ---- layout cell lookups for the fragment copier ---------------------------------------
  // On the prepared line, the layout cell at the position's x: the first
  // whose right edge lies past it, or the one after it when that carries no
  // text. Null when the position is not on the line.
  [[nodiscard]] const KeisenLayoutCell* GetLayoutCellAt(std::int32_t position);
  // The same cell, and the positions whose x lies inside it around position.
  [[nodiscard]] const KeisenLayoutCell* FindLayoutCellSpan(std::int32_t position, std::int32_t& first,
                                                           std::int32_t& last);

  [[nodiscard]] std::int32_t GetError() const { return error_; }
  [[nodiscard]] bool Changed() const { return changed_; }
  [[nodiscard]] bool FullRefresh() const { return fullRefresh_; }
  [[nodiscard]] const KeisenLineMeasure& Measure() const { return measure_; }

  // Script appenders: one record inserted at index.
  static void Add(KeisenScript& script, std::size_t index, const KeisenScriptRecord& record);

 private:
  [[nodiscard]] char16_t UnitAt(std::int32_t position);
  [[nodiscard]] bool IsLineEndUnit(std::int32_t position);
  [[nodiscard]] bool HoldsProtectedElement(std::int32_t position, std::int32_t count);
  [[nodiscard]] bool RunOne(const KeisenScriptRecord& r, bool textEdit);
  void Report(std::int32_t position, std::int32_t delta, bool textEdit);
  [[nodiscard]] std::int32_t InsertSpaces(std::int32_t position, std::int32_t count, bool textEdit);
  // Closes a new cell's text (the blanks at its end go, a line feed follows).
  void CloseText(KeisenScript& script, std::int32_t start, std::int32_t count, const KeisenCellRange& range,
                 bool secondForm);
  void ApplyFiller(const KeisenCellRange& a, KeisenScript& script, const KeisenCellRange& b);
  [[nodiscard]] bool DeleteChecked(KeisenScript& script, std::int32_t position, std::int32_t count);
  // The x of a position on the prepared line; -1 when it is not on it.
  [[nodiscard]] std::int32_t XOfPosition(std::int32_t position) const;
  [[nodiscard]] const KeisenLayoutCell* LayoutCellAtX(std::int32_t x) const;

  KeisenFitText& text_;
  KeisenLineMeasure measure_;
  std::int32_t line_ = -1;
  std::int32_t error_ = 0;
  bool changed_ = false;
  bool fullRefresh_ = false;
  bool batchOpen_ = false;
  int batches_ = 0;
};

}  // namespace mavo::ovmavo
