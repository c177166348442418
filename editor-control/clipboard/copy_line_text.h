#pragma once
// The fragment writer's line walker: the editing engine's line-and-column
// access, used to turn a range into the positions a transfer copies and
// removes (its geometry), to test its edges and to mend the lines around a
// removal. Owned by the writer for one transfer.

#include <cstdint>
#include <vector>

#include "editor-control/clipboard/transfer_span.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/span_marks.h"

namespace mavo::ovmavo {

class CEditPublic;
class CRangeUnit;
struct RuledCellColumns;

// What a range covers, in the walker's terms. Positions are inclusive.
struct RangeGeometry {
  int unit = -1;
  std::uint16_t storeId = 0xFFFF;
  std::int32_t firstLine = -1;
  std::int32_t firstColumn = 0;
  std::int32_t startPos = -1;
  std::int32_t lastLine = -1;
  std::int32_t lastColumn = -1;
  std::int32_t endPos = -1;
  // A character range that covers whole paragraphs.
  bool wholeParagraphs = false;
  // Some line of the range is a ruled-line line.
  bool keisenLines = false;
  // Page-style border lines the range holds (codes as the lines carry them).
  bool hasPageStyle = false;
  // The span as the copier and the removal walk take it: [startPos, endPos + 1).
  [[nodiscard]] TransferSpan Span() const { return {storeId, startPos, endPos + 1, firstColumn, lastColumn}; }
};

// What a run of half-width cells covers on one line. Cells are taken whole:
// either those that lie inside the run, or every one that touches it.
struct BlockRow {
  std::int32_t start = -1;      // first unit of the cells taken; the insertion place when none is
  std::int32_t end = -1;        // after the last unit taken (line-end units never are)
  std::int32_t left = 0;        // half cell where the first cell taken starts
  std::int32_t right = 0;       // half cell where the last cell taken ends
  std::int32_t textEnd = 0;     // half cell where the line's text ends
  std::int32_t cellFirst = 0;   // on a ruled-line line: the half cell where the ruled cell starts
  bool any = false;             // some cell was taken
  bool reachesEnd = false;      // no cell of the line lies right of the run
  [[nodiscard]] std::int32_t Units() const { return any ? end - start : 0; }
};

// How the lines around a removed span are joined again afterwards.
struct SpanJoint {
  bool restoreBreak = false;
  bool joinParagraph = false;
  char16_t lineEndUnit = 0;
};

class CCopyLineText : public CEditText {
 public:

  explicit CCopyLineText(CEditPublic* edit) : CEditText(edit) {}

  // The geometry of a character-unit or line-unit range; raises -91 for an
  // edge that splits an element or a correction mark, -90 when its part or
  // lines cannot be made current.
  void PrepareRange(const CRangeUnit& range, RangeGeometry& out);
  // The range checks before anything changes (ruled lines, page-style
  // borders, element edges when text goes): raises their codes.
  void CheckRange(const RangeGeometry& g, bool removes, bool correction, std::uint32_t documentState);
  // 1, -90 or -92: whether the range's edges and lines hold elements that a
  // removal may not cut.
  [[nodiscard]] std::int32_t CheckElementEdges(const RangeGeometry& g, std::uint32_t documentState);
  // On the current line: 1 when a column from first to last holds what mask
  // (span_marks) asks for.
  [[nodiscard]] int SpanHasMarks(std::int32_t first, std::int32_t last, std::uint32_t mask) {
    return ovmavo::SpanHasMarks(*this, first, last, mask);
  }

  // The pieces of a range that comment lines split, one span each.
  [[nodiscard]] TransferRangeSpans Pieces(CRangeUnit& range);
  // A block as one span per line: the cells its rectangle touches (a cell
  // an edge cuts goes whole, as a clear takes it), with the rectangle's
  // edges in half-width cells and the blanks that fill it out.
  [[nodiscard]] TransferRangeSpans BlockSpans(const CRangeUnit& range);
  // Whether a block can be cut and moved whole, line by line: -95 for a
  // page-style border line in it, -97 for a line laid out in other columns
  // than the first, -92 for an element under it that may not be deleted,
  // -91 for an element its left edge cuts that crosses its line; else 1.
  [[nodiscard]] std::int32_t CheckBlockRange(const CRangeUnit& range);
  // The half-width cells [first, end) on a line of the current part; a line
  // beyond the text takes nothing. Raises -90 when the line has no flow.
  [[nodiscard]] BlockRow MeasureBlockRow(std::int32_t line, std::int32_t first, std::int32_t end, bool touching);
  // On a ruled-line line: for each ruled cell whose text the half-width
  // cells [first, end) touch, the run of that text they cover, left to
  // right; cell tags and row ends never belong to a run. reachesEnd: none of
  // the cell's text lies right of the run.
  [[nodiscard]] std::vector<BlockRow> MeasureRuledBlockRow(std::int32_t line, std::int32_t first, std::int32_t end);
  // On a ruled-line line: the first ruled cell whose half cells meet
  // [first, end), and the run of its text they cover (or the place where
  // one would go in, the cell's text end in textEnd); false when none does.
  [[nodiscard]] bool MeasureRuledTargetCell(std::int32_t line, std::int32_t first, std::int32_t end, BlockRow& out);
  // The units of [position, position + count) but the frame anchors among
  // them, which stay where they stand: the units removed, 0 when none could be.
  [[nodiscard]] std::int32_t DeleteKeepingAnchors(std::int32_t position, std::int32_t count);
  // The half-width cell where a column of a line starts.
  [[nodiscard]] std::int32_t HalfCellOfColumn(std::int32_t line, std::int32_t column);
  // The column of a line that starts at or after a point (columns beyond the
  // last cell stand a character pitch apart).
  [[nodiscard]] std::int32_t ColumnAtPoint(std::int32_t line, std::int32_t x);
  // The line's width in half-width cells, 0 when the layout does not know it.
  [[nodiscard]] std::int32_t LineWidthInHalfCells(std::int32_t line);
  // The whole lines a range touches, as a text export takes them.
  [[nodiscard]] TransferRangeSpans WholeLines(const CRangeUnit& range);

  // Before a removal: how the lines around it are joined; a line range
  // inside a paragraph splits it before the line after the range.
  [[nodiscard]] SpanJoint PrepareJoint(const RangeGeometry& g);
  // After a removal at g's start: the saved break or the paragraph join;
  // the units the repair added (a join that removes a record answers 0).
  [[nodiscard]] std::int32_t RepairJoint(const RangeGeometry& g, const SpanJoint& joint, bool cut);
  // Correction mode: 1 when the span holds nothing but text, paragraph
  // records and frame anchors, which a correction deletion can mark.
  [[nodiscard]] int CheckCorrectionDeletable(std::int32_t start, std::int32_t end);
  // Correction mode's cut and clear: each line's part of the span, last
  // line first, gets the deletion look inside a deletion mark; nothing
  // goes. Raises -93 for what cannot be marked.
  void MarkCorrectionDeleted(const RangeGeometry& g);

 private:
  // On a ruled-line line: the span's edges taken out to whole layout cells
  // (the cell fitter's lookups), and whether it holds ruled-line cells.
  // Raises -90 when the line cannot be laid out.
  void RoundToRuledCells(std::int32_t line, TransferSpan& span);
  // Which edges of the block's half cells [first, end) fall inside a ruled
  // cell of the line rather than on a cell's boundary.
  void MarkCutCells(std::int32_t line, std::int32_t first, std::int32_t end, TransferSpan& span);
  // The cells of a ruled-line line with the laid-out columns of their text.
  void ReadRuledCells(std::int32_t line, std::vector<RuledCellColumns>& out);
  // The start of the frame anchor a cell shows; -1 for any other cell.
  [[nodiscard]] std::int32_t FrameAnchorOfCell(std::int32_t position);
  // On a plain line: the laid-out width of the frame anchors before a column.
  [[nodiscard]] std::int32_t AnchorWidthBefore(std::int32_t line, std::int32_t column);
  void PrepareCharacters(const CRangeUnit& range, RangeGeometry& out);
  void PrepareLines(const CRangeUnit& range, RangeGeometry& out);
  [[nodiscard]] char16_t UnitAt(std::int32_t position);
  [[nodiscard]] bool IsCorrectionMark(std::int32_t elementStart);
  [[nodiscard]] bool IsLastLineOfParagraph(std::int32_t line);
};

}  // namespace mavo::ovmavo
