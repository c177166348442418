#pragma once
// The laid-out lines of the current flow as the editing engine reads them:
// line starts and ends, the line that holds a position, and the cells of a
// line's box, under the document lock.

#include <array>
#include <cstdint>

namespace mavo::ovmavo {

class CEditParts;
class CEditPublic;
class CLayoutLine;
class CLineBox;
class CTextFlow;
class CTextStoreAccess;
struct LayoutCell;

class CLineTable {
 public:
  static constexpr std::int32_t kHintDivisor = 40;
  static constexpr std::int32_t kSearchWindow = 64;

  CLineTable(CEditPublic* engine, CEditParts* parts) : engine_(engine), parts_(parts) {}
  ~CLineTable();
  CLineTable(const CLineTable&) = delete;
  CLineTable& operator=(const CLineTable&) = delete;

  void SetCurrent(CTextFlow* flow, CTextStoreAccess* access) {
    flow_ = flow;
    access_ = access;
  }
  CTextFlow* GetFlow() const { return flow_; }
  // True when the flow is the main text's.
  [[nodiscard]] bool IsMainFlow() const;

  [[nodiscard]] std::int32_t FindLineOfPosition(std::int32_t position, std::int32_t hint);
  [[nodiscard]] bool IsLineMissing(std::int32_t line);
  [[nodiscard]] bool EnsureLine(std::int32_t line);
  // 1 past the flow's last line (or not ensurable); isLast set on the last line.
  [[nodiscard]] int IsBeyondLastLine(std::int32_t line, int& isLast);
  [[nodiscard]] std::int32_t LineStart(std::int32_t line);
  [[nodiscard]] std::int32_t LineEnd(std::int32_t line);
  [[nodiscard]] std::int32_t LineLength(std::int32_t line);
  const CLayoutLine* GetLineRecord(std::int32_t line);
  // The style key a paragraph's first line carries; 0xFFFF on its other
  // lines and without a record.
  [[nodiscard]] std::uint16_t ParagraphStyleKeyOfLine(std::int32_t line);
  [[nodiscard]] bool IsPageStyleBorder(std::int32_t line);
  // The lower and upper bound of the line's editable span in the caret's
  // restricted mode: 1 with the bound, 0 when the line has none. No
  // editing mode restricts a line's span, so no line has one.
  [[nodiscard]] int GetRestrictedStart(std::int32_t /*line*/, std::int32_t& value) const {
    value = 0;
    return 0;
  }
  [[nodiscard]] int GetRestrictedEnd(std::int32_t /*line*/, std::int32_t& value) const {
    value = 0;
    return 0;
  }
  [[nodiscard]] bool IsCommentLine(std::int32_t line);
  [[nodiscard]] bool IsKeisenLine(std::int32_t line);
  // True when the line is missing or lies at or beyond the line count and
  // below the last shown line; isLast set for the last shown line.
  [[nodiscard]] bool IsLineOutOfText(std::int32_t line, int* isLast);
  // The line of the text's end, back over missing lines, one less when it has no column.
  [[nodiscard]] std::int32_t GetLastShownLine();
  [[nodiscard]] std::int32_t GetTextEndLine();

  // The document lock for line-box and cell lookups; they nest.
  void BeginCellAccess();
  void EndCellAccess();
  [[nodiscard]] int LockDepth() const { return lockDepth_; }

  // ---- Cells of a line --------------------------------------------------------
  // The line's box, loaded when it holds another line; null when it cannot be.
  CLineBox* GetLineBox(std::int32_t line);
  const LayoutCell* GetCell(std::int32_t column, std::int32_t line);
  // The cell's flags; 0 for a column past the line's cells.
  [[nodiscard]] std::uint32_t CellFlags(std::int32_t column, std::int32_t line);
  [[nodiscard]] std::int32_t LastCellIndex(std::int32_t line);
  [[nodiscard]] std::int32_t LastColumnOfLine(std::int32_t line, bool countEnd);
  [[nodiscard]] std::int32_t UnitCountOfColumn(std::int32_t column, std::int32_t line);
  [[nodiscard]] std::int32_t ColumnToPosition(std::int32_t column, std::int32_t unitIndex, std::int32_t line, bool countEnd);
  // The laid-out width, in the units of x positions, of up to count cells
  // from a column while they belong to a field (kinds 49-54); distributed
  // leaves out the spacing that evenly distributed text adds.
  [[nodiscard]] std::int32_t MeasureText(std::int32_t line, std::int32_t column, std::int32_t count, bool distributed);
  // The character pitch of a line, (twice the pitch + 1) / 2; 0 without a flow.
  [[nodiscard]] std::int32_t GetCharPitch(std::int32_t line);
  // One column of the line's grid: a character as the grid's pitch widens
  // it (the character pitch where the grid widens nothing).
  [[nodiscard]] std::int32_t GridPitch(std::int32_t line);
  // The half cells of the line's grid an x along it lies on, rounded to the
  // nearest: x narrowed by the grid's widening, in half character pitches.
  [[nodiscard]] std::int32_t HalfCellsAt(std::int32_t line, std::int64_t x);
  // The x position of a column of a line; past the last cell the columns
  // stand a grid column apart.
  [[nodiscard]] std::int32_t ColumnX(std::int32_t line, std::int32_t column);
  // A cell's first text position and its horizontal extent (from its x,
  // which stands after its space before, to the end of its advance); false
  // past the line's cells.
  [[nodiscard]] bool GetCellExtent(std::int32_t column, std::int32_t line, std::int32_t& position, std::int32_t& left,
                                   std::int32_t& right);
  // Ruled-line pieces (free lines and braces) over a line. 1 when the
  // position's cell lies in one of them.
  [[nodiscard]] int IsInRuledPiece(std::int32_t position, std::int32_t line);
  // The x of the start (which 1) or end (which 2) of the piece that holds
  // the column; 0 when none does.
  [[nodiscard]] int GetRuledPieceExtent(std::int32_t line, std::int32_t column, std::int32_t& value, int which);
  // The line's length in columns of its grid; 0 when the layout does not know it.
  [[nodiscard]] std::int32_t GridColumnsOfLine(std::int32_t line);
  // The paragraph's indent marks on a laid-out line: the x where its first
  // free interval's text may start and where its last one's text must end,
  // in the line's own coordinates; false when the line is not laid out.
  [[nodiscard]] bool GetFirstIndentMark(std::int32_t line, std::int32_t& x);
  [[nodiscard]] bool GetSecondIndentMark(std::int32_t line, std::int32_t& x);
  // A goal x, measured from the first mark, lies before the first mark or
  // at or past the second; false when either is not known.
  [[nodiscard]] bool GoalOutsideIndentMarks(std::int32_t line, std::int32_t goalOffset);
  // Where a column of a laid-out line starts, from its first indent mark
  // (its end column: where its last cell ends); false past its end.
  [[nodiscard]] bool ColumnOffsetFromIndent(std::int32_t line, std::int32_t column, std::int32_t& offset);
  // The width of the line's intervals that no frame stands in, -1 when the
  // line is not laid out.
  [[nodiscard]] std::int32_t FreeWidthOfLine(std::int32_t line);
  // Drops the loaded box: the lines were laid out again.
  void InvalidateLineCache();

  // ---- Line geometry -------------------------------------------------------------
  // The line's geometry record, area coordinates: the line, left, top, right,
  // bottom, then the draft screen's extent and top. The engine keeps the last
  // one while an operation runs. False when the line cannot be laid out.
  using LineGeometry = std::array<std::int32_t, 7>;
  [[nodiscard]] bool GetLineGeometry(std::int32_t line, LineGeometry& out);
  // which 0: the line box's bottom; 1: the draft line's bottom. 0 without a line.
  [[nodiscard]] std::int32_t GetLineMetric(std::int32_t line, int which);

 private:
  [[nodiscard]] std::int32_t CellCount(std::int32_t line);
  // The extent, in x positions, of the piece over the line that holds x.
  [[nodiscard]] bool FindRuledPiece(std::int32_t line, std::int32_t x, std::int32_t& left, std::int32_t& right);
  [[nodiscard]] std::int32_t LastKnownLine() const;
  // min(LastKnownLine(), bound), the last line read only when bound reaches it.
  [[nodiscard]] std::int32_t LastKnownLineUpTo(std::int32_t bound) const;

  int lockDepth_ = 0;
  CEditPublic* engine_;
  CEditParts* parts_;
  CTextFlow* flow_ = nullptr;
  CTextStoreAccess* access_ = nullptr;
  std::int32_t boxLine_ = -1;
  std::int32_t boxCells_ = 0;
};

}  // namespace mavo::ovmavo
