#pragma once
// Turns the units of one text part into lines: the line records of a flow,
// the driver that recomposes lines after a change and stops where the text
// after it is laid out as before, the composition of one line and the
// measurement of its cells. One composer per text flow, which owns it; the
// composer owns its lines, work line, width queue and pagination context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/anchor_placement.h"
#include "editor-control/model/char_format.h"
#include "editor-control/layout/char_width_queue.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_record_pool.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/model/field_value_source.h"
#include "editor-control/model/typesetting_settings.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CAutoFieldSource;
class CTextFlow;
class CTextPart;
struct CharAttr;
struct CharFormat;

// A run of lines to bring up to date: the first line and the last text
// position of the change; both -1 when the window is open.
struct ComposeWindow {
  std::int32_t line = -1;
  std::int32_t position = -1;
};

// A line's place in its area: across (left, right), down (top, bottom),
// and on the draft screen.
struct LineBoxInfo {
  std::int32_t line = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t draftPosition = 0;
  std::int32_t draftPitch = 0;
};

class CLineComposer {
 public:
  static constexpr std::int32_t kOpen = 0x7FFFFFFF;
  static constexpr std::int32_t kFitTolerance = 10;

  // Result codes of FormatParagraphLines.
  enum RunResult : int {
    kRunWindowEnd = 0,
    kRunTextEnd = 1,
    kRunNoRoom = 2,
    kRunBreak11 = 3,
    kRunBreak12 = 4,
    kRunBreak13 = 5,
    kRunColumnRestart = 6,
  };

  CLineComposer(CALayoutManager* manager, CTextFlow* flow);
  ~CLineComposer();
  CLineComposer(const CLineComposer&) = delete;
  CLineComposer& operator=(const CLineComposer&) = delete;

  // Type 1 and 2 choose the work line's growth mode; 0 on failure.
  [[nodiscard]] int Init(int type);
  // The context the layout manager made for this composer.
  void SetPaginationContext(std::unique_ptr<CPaginationContext> context);
  CPaginationContext* GetPaginationContext() const { return context_.get(); }
  CTextPart* GetTextPart() const { return context_ ? context_->GetAreaTextPart() : nullptr; }
  // Who places the line's anchored frames and note references; not owned.
  void SetAnchorPlacement(CAnchorPlacement* anchors) { anchors_ = anchors; }
  // Fields show their values (not their stored text) while this is on, as
  // a line loaded for display with field values asks; the source is not
  // owned.
  void SetFieldValues(CFieldValueSource* source, bool on) {
    fieldValues_ = source;
    fieldValueMode_ = on;
  }
  CTextFlow* GetFlow() const { return flow_; }
  // The document's field formatting, when no source was set.
  [[nodiscard]] CFieldValueSource* DocumentFieldValues() const;

  // --- line records -------------------------------------------------------------
  // Null at or above the record count; applies pending shifts up to index.
  [[nodiscard]] CLayoutLine* GetLine(std::int32_t index);
  [[nodiscard]] std::int32_t GetLineCount() const { return static_cast<std::int32_t>(lines_.size()); }
  // The index of the end record.
  [[nodiscard]] std::int32_t GetLastLineIndex() const { return GetLineCount() - 1; }
  // Whether text still starts at the record: before the last one, or the
  // first line of the next note left as the last record by a note's end.
  [[nodiscard]] bool HoldsTextFrom(std::int32_t index);
  [[nodiscard]] bool InsertLineAt(std::int32_t index);
  [[nodiscard]] bool AppendLine();
  void RemoveLines(std::int32_t first, std::int32_t last);
  // Line 0 starting at 0 and the end record starting at 1.
  void ResetLines();
  CLineBox* GetLineBox() { return box_.get(); }
  CLineBox* GetSecondLineBox();
  [[nodiscard]] std::int32_t GetLastPlacedLine() const { return lastPlaced_; }
  void SetLastPlacedLine(std::int32_t line) { lastPlaced_ = line; }
  // After units were inserted (delta > 0) or deleted at position inside
  // line: the line's own positions after position move now, later lines
  // through their pending shift. The shift goes to the document's undo log
  // so that replaying the edit shifts the lines back.
  void ShiftPositions(std::int32_t line, std::int32_t position, std::int32_t delta);
  // The undo log replays a shift record: the line holding its position is
  // shifted by minus its delta (which logs the inverse).
  void ReplayShift(std::int32_t line, std::int32_t position, std::int32_t delta);
  // Lines 0 and 1 and count records after them become stale: their layout
  // comes from saved marks and is composed before use.
  void MakeStaleLines(std::int32_t count);
  // The first line to recompose for a change in line; stale start lines
  // are composed first.
  [[nodiscard]] std::int32_t FindRecomposeStart(std::int32_t line, bool useList);
  // Composes a stale line's record again (its saved marks hold no segments).
  void ComposeStaleLine(std::int32_t line);
  // The number of the text store the flow lays out; 0 without one.
  [[nodiscard]] std::uint16_t GetStoreNumber() const;

  // --- ruled-line cells ----------------------------------------------------------------
  // A cell by its reference: the line its cell started on and its number there.
  struct CellRef {
    std::int32_t row = -1;
    std::int32_t cell = -1;
    friend bool operator==(const CellRef&, const CellRef&) = default;
  };
  // The ruled cell a segment of line shows; null for other segments.
  static const LineKeisenCell* CellOfSegment(const CLayoutLine& line, const CLineSegment& segment);
  // Reads the cell tags of the row line at position into list; the
  // position after the row line's end unit.
  [[nodiscard]] std::int32_t ReadRowCells(std::int32_t position, std::vector<LineKeisenCell>& list);
  // Gives each cell of line its reference from the line above; the end
  // marks inserted into the pieces above.
  [[nodiscard]] std::int32_t LinkCellsToPreviousLine(std::int32_t line);
  // One segment per cell whose columns lie in a free interval of the line.
  void BuildRuledSegments(std::int32_t line);
  // The class of each half-width column of the row whose paragraph starts
  // at paragraphStart, and its character attributes when asked; empty
  // without a template.
  std::vector<std::uint16_t> ReadRowTemplate(std::int32_t paragraphStart,
                                             std::vector<CharAttr>* attributes = nullptr);
  // Queries; a line without ruled cells or a cell out of range answers none.
  [[nodiscard]] std::int32_t GetCellUsedEnd(std::int32_t line, std::int32_t index);
  // 0 when index is out of range.
  [[nodiscard]] int GetCellColumns(std::int32_t line, std::int32_t index, std::int32_t& first, std::int32_t& last);
  [[nodiscard]] int IsLastPieceOfCell(std::int32_t line, std::int32_t index);
  // The cell's index in line, -1 when absent.
  [[nodiscard]] std::int32_t FindCellInLine(const CellRef& ref, std::int32_t line);
  [[nodiscard]] std::int32_t GetCellTextLength(const CellRef& ref, std::int32_t line);
  [[nodiscard]] std::int32_t GetCellTextEnd(const CellRef& ref, std::int32_t line);
  [[nodiscard]] bool GetCellTextRange(const CellRef& ref, std::int32_t line, std::int32_t& start, std::int32_t& end);
  [[nodiscard]] std::int32_t CountCellLines(const CellRef& ref, std::int32_t first, bool stopAtContinued);
  [[nodiscard]] std::int32_t FindLastCellLine(const CellRef& ref, std::int32_t first, std::int32_t last);
  [[nodiscard]] std::int32_t FindCellLineWithText(const CellRef& ref, std::int32_t line);
  // The next line holding a piece of the cell with text, and its text start; -1 past the row.
  [[nodiscard]] std::int32_t FindNextCellPiece(std::int32_t line, const CellRef& ref, std::int32_t& textStart);
  CellRef GetNextCellInLine(const CellRef& ref, std::int32_t line);
  [[nodiscard]] std::int32_t GetCellHeaderAt(std::int32_t line, std::int32_t position);
  [[nodiscard]] int IsAfterCellText(std::int32_t line, std::int32_t position);
  CellRef GetCellRefAt(std::int32_t line, std::int32_t position);
  CellRef GetSegmentKeisenCell(std::int32_t line, std::int32_t segment);
  // 1 when a cell separator follows position before the end of the text.
  [[nodiscard]] int FindNextRuledRow(std::int32_t position);
  // Text edits the composer makes in line, through the text store (which
  // logs them) with the line positions, anchored items and the text part in
  // step; the units done.
  [[nodiscard]] std::int32_t DeleteUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count);
  [[nodiscard]] std::int32_t InsertUnitsAt(std::int32_t line, std::int32_t position, std::int32_t count,
                                           const char16_t* units, const CharAttr* attributes);
  // Moves count units at from (in line) to to (in toLine), to after from.
  [[nodiscard]] std::int32_t MoveUnits(std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to,
                                       std::int32_t count);
  // After line was filled: overflowing spaces of a one-piece cell go, other
  // overflow of a one-piece cell marks it as growing the row, and that of a
  // cell continuing below moves to its next piece; the new end of the line.
  [[nodiscard]] std::int32_t FinishRuledCells(std::int32_t line, std::int32_t end);
  // While a bulk edit of ruled rows is on, no text moves up from the
  // pieces below a cell, continued cells with text start anew, and the line
  // after a row is marked.
  void SetBulkEdit(bool on) { bulkEdit_ = on; }
  [[nodiscard]] bool IsBulkEdit() const { return bulkEdit_; }
  // What the row needs after line was composed: 0 nothing, 1 a row line was
  // added after it, 2 the row's following lines were linked anew (either
  // way the line is composed again).
  [[nodiscard]] int ApplyRowChange(std::int32_t line);
  // Links the cells of the row lines after line to the cells above them
  // again; true when a reference changed (those lines go to be composed).
  [[nodiscard]] bool RelinkRow(std::int32_t line);
  // Inserts an empty row line after the row line of line, its cells over
  // the same columns with the template's attributes, ended by unit 14, and
  // its record linked to line's cells; false when nothing was inserted.
  [[nodiscard]] bool AddRowLine(std::int32_t line);
  // The caret's place in its ruled cell, kept while the composer moves the
  // cell's text between pieces and adds row lines: false when position is
  // in no cell of line (the caret cell is then none).
  [[nodiscard]] bool SetCaretCell(std::int32_t line, std::int32_t position);
  // Where the caret cell's place stands now, and whether it lies after the
  // used text of its piece; false without a caret cell or when its piece is gone.
  [[nodiscard]] bool GetCaretCellPosition(std::int32_t& line, std::int32_t& position, bool& after);

  // --- lines loaded for display -----------------------------------------------------
  // Who refreshes a line's automatic fields before it is loaded; not owned.
  // Without a source of its own the composer asks its text part.
  void SetAutoFieldSource(CAutoFieldSource* source) { autoFields_ = source; }
  // The automatic fields of a line brought up to date as for showing it;
  // true when any changed (the line's positions then moved with them).
  [[nodiscard]] bool RefreshFieldsOfLine(std::int32_t line) { return RefreshLineFields(line); }
  [[nodiscard]] int LoadLine(CLineBox& box, std::int32_t line, int mode, std::uint32_t flags);
  // Builds the cells of line into the work line; the cell count.
  [[nodiscard]] std::int32_t LoadLineCells(std::int32_t line, std::uint32_t flags);
  [[nodiscard]] std::int32_t LayoutLineCells(std::int32_t line);
  // The ruby text of the n-th ruby base of the line loaded in workLine,
  // laid out at half size over its base into the second work line: the
  // number of ruby cells, -1 when workLine holds no such base.
  [[nodiscard]] std::int32_t LoadRubyText(std::int32_t line, CLineBox& workLine, std::int32_t n);
  // The content of the n-th unit 6 of the line loaded in workLine, laid out
  // into the second work line from the unit's x: the number of cells, -1
  // when workLine holds no such unit.
  [[nodiscard]] std::int32_t LoadUnitContent(std::int32_t line, CLineBox& workLine, std::int32_t n);
  // Cells from the current position up to end, without breaking; the width
  // they take.
  std::int32_t MeasureRange(CLineSegment& segment, std::int32_t segmentIndex, std::int32_t end);
  [[nodiscard]] std::int32_t BuildGridLine(std::int32_t line);
  [[nodiscard]] std::int32_t BuildEmptyLine(std::int32_t line);
  // The box of a line in its area: a text line's from its record, the end
  // record's and those beyond it laid out empty after the text (false when
  // the line does not fit the context's area).
  [[nodiscard]] std::int32_t GetLineBoxInfo(LineBoxInfo& info);
  [[nodiscard]] bool GetEmptyLineBox(LineBoxInfo& info);
  // Every empty line from the end record to the end of the context's area.
  std::int32_t FillEmptyLineBoxes(std::vector<LineBoxInfo>& out);
  // Grid cells after the text of each segment up to its text right.
  [[nodiscard]] std::int32_t AddGridFiller(std::int32_t line, std::int32_t firstCell);
  // A ruled line's cells beyond its text: the terminator at the end of a
  // cell's piece (at x; the x after it), filler cells from x up to the
  // cell's right, half-column filler over the columns between cells, and
  // the row line's end unit as a mark.
  std::int32_t AddRuledTerminator(std::int32_t line, std::int32_t segment, std::int32_t x);
  void AddRuledFiller(std::int32_t line, std::int32_t segment, std::int32_t x);
  void AddColumnFiller(std::int32_t line, std::int32_t fromColumn, std::int32_t toColumn, std::int32_t segment);
  void AddEndMarkCell(std::int32_t line);
  // The width a code takes at line: for measuring before the line is laid out.
  [[nodiscard]] std::int32_t GetCodeWidth(std::int32_t line, std::uint16_t code);
  // How many lines were laid out for display since the composer was made.
  [[nodiscard]] std::int64_t LinesLoaded() const { return linesLoaded_; }

  // --- the driver -----------------------------------------------------------------
  // Brings lines from `from` up to date; to = -1 to the end, -2 the paragraph
  // of from without stopping early, else through the paragraph of line to.
  // 1 when composition finished, 0 when pagination must go on at next.
  [[nodiscard]] int FormatLines(std::int32_t from, std::int32_t to, std::int32_t& next);
  // -1 when finished, else the line at which pagination must continue.
  [[nodiscard]] std::int32_t Recompose(std::int32_t start);
  [[nodiscard]] int FormatParagraphLines(std::int32_t start);
  [[nodiscard]] std::int32_t SkipMovedLines(std::int32_t start);
  void FindParagraphRange(std::int32_t line, ComposeWindow& window);
  void FindParagraphRangeBefore(std::int32_t line, ComposeWindow& window);
  void MarkLinesToCompose(std::int32_t first, std::int32_t last);
  [[nodiscard]] std::int32_t CountEmptyLines(std::int32_t line, std::int32_t top);
  // Lays empty lines out after the text, handing each box to take until it
  // answers false; true when the walk ended so, false when the area did.
  template <typename F>
  bool WalkEmptyLines(F&& take);

  // --- one line ---------------------------------------------------------------------
  // The start of the next line; -1 no free interval, -2 the line cannot be placed.
  [[nodiscard]] std::int32_t FormatLine(std::int32_t line);
  // How many lines FormatLine composed since the composer was made.
  [[nodiscard]] std::int64_t LinesComposed() const { return linesComposed_; }
  [[nodiscard]] std::int32_t NextLayoutPosition(std::int32_t position);
  // Where the page-control tag that opens a line starting at position
  // stands; -1 when the line does not start with one.
  [[nodiscard]] std::int32_t PageControlTagAt(std::int32_t position);
  // A plain page break or a paper break tag opens the line at position: a
  // break unit before it leaves the break to the tag.
  [[nodiscard]] bool IsPageBreakAt(std::int32_t position);
  // A line of one page-control tag: the context changes columns or breaks
  // the page; the start of the next line, -1 or -2 as FormatLine.
  [[nodiscard]] std::int32_t FormatPageControlLine(std::int32_t line, std::int32_t tag);
  // Backs up over whole tags that close or open elements; never to lineStart.
  [[nodiscard]] std::int32_t LineEndPosition(std::int32_t position, std::int32_t lineStart = -1);
  // The note id of the first reference of line at or after from; 0xFFFF
  // when there is none or the line handed no references over.
  [[nodiscard]] std::uint16_t FindNoteReference(std::int32_t line, std::int32_t from);

  // --- measurement --------------------------------------------------------------------
  void PrefetchCharacters(std::int32_t position);
  void MeasureQueuedCharacters();
  // 1/1024 of the character size.
  [[nodiscard]] std::int32_t GetWidthFactor(std::int32_t position, std::uint16_t code);
  // Spaces a punctuation cell; previous is the previous cell or null, place
  // 0 middle, 1 segment start, 2 segment end. Answers the released amount of
  // the previous cell (0 or negative) and the cell's punctuation class.
  [[nodiscard]] static std::int32_t ApplyPunctuationSpacing(LayoutCell& cell, LayoutCell* previous, int place,
                                              const TypesettingSettings& settings, int& punctuationClass,
                                              int previousClass);
  [[nodiscard]] static bool IsRotatedAngle(std::int32_t angle);
  // value + value x space part / character part: a length widened by the
  // line's pitch ratio (unchanged without one).
  [[nodiscard]] static std::int32_t WidenByPitchRatio(std::int32_t value, std::int32_t ratioChar, std::int32_t ratioSpace);
  // The x of half column c on a composed line's grid (ruled-line positions).
  [[nodiscard]] static std::int32_t HalfColumnToX(const CLayoutLine& line, std::int32_t c);
  [[nodiscard]] static std::int32_t HalfColumnToX(std::int32_t columnWidth, std::int32_t ratioChar,
                                                  std::int32_t ratioSpace, std::int32_t c);

  // --- vertical metrics and columns -------------------------------------------------------
  void GetVerticalRange(const CLayoutLine& line, LineRange& range, LineRange& extended) const;
  void ComputeVerticalMetrics(CLayoutLine& line, std::int32_t firstCell, std::int32_t endCell);
  [[nodiscard]] std::int32_t GetBaseLine(const LayoutCell& cell, const CLayoutLine& line) const;
  [[nodiscard]] std::int32_t GetGlyphTop(const LayoutCell& cell, const CLayoutLine& line, std::int32_t baseLine) const;
  [[nodiscard]] std::int32_t ColumnToPosition(std::int32_t line, std::int32_t columns);
  [[nodiscard]] std::int32_t PositionToColumn(std::int32_t line, std::int32_t x);
  double GetColumnsOfWidth(std::int32_t line, std::int32_t width);
  [[nodiscard]] std::int32_t HalfColumnsToWidth(std::int32_t line, std::int32_t halfColumns);
  [[nodiscard]] std::int32_t GetCharPitchX2(std::int32_t line);
  // 1 when the line's top lies below the feed of the line before it.
  [[nodiscard]] int HasGapAbove(std::int32_t line);
  [[nodiscard]] std::int32_t GetDraftPosition(std::int32_t line);
  [[nodiscard]] std::int32_t GetDraftPitch(std::int32_t line);
  // The line at draft position y, searched from hint; beyond the placed
  // lines counted on by the empty line's draft pitch.
  [[nodiscard]] std::int32_t FindLineAtDraftPosition(std::int32_t y, std::int32_t hint);
  // Also refreshes each composed line's draft-hidden flag from the view's
  // filters, which may have changed since the line was composed.
  void RecomputeDraftPositions();

 private:
  struct Snapshot {
    std::int32_t feed = INT32_MIN;
    std::int32_t nextDraft = INT32_MIN;
    int breakKind = -1;
    bool columnSetEnd = false;
  };
  Snapshot TakeSnapshot(std::int32_t line);
  [[nodiscard]] std::int32_t FinalEndUnit() const;
  // Asked several times for each character: both are defined inline for
  // the composer's own sources (line_composer_units.h).
  inline char16_t UnitAt(std::int32_t position) const;
  [[nodiscard]] inline static bool IsLineEndUnit(char16_t unit);
  // The first position of the text from position on that is laid out;
  // inline for the composer's own sources: a plain unit is where it stops.
  [[nodiscard]] inline std::int32_t SkipTags(std::int32_t position);
  // The same from a position whose unit is a tag, a part end or a hyphenation point.
  [[nodiscard]] std::int32_t SkipTagsFrom(std::int32_t position);
  [[nodiscard]] std::int32_t ParagraphStartOf(std::int32_t line);
  // A paragraph of the main text that the active view's filters hide; the
  // answer for the last paragraph asked is kept until the pass ends.
  [[nodiscard]] bool IsDraftHiddenParagraph(std::int32_t start);
  // Moves the text part to position inside depth elements without walking
  // the text from its start, which a move backwards would otherwise do.
  void PositionTextPart(std::int32_t position, int depth);
  void ApplyShiftsThrough(std::int32_t index);
  [[nodiscard]] int OnTextEnd(std::int32_t start, std::int32_t countAtStart, const Snapshot& snapshot);
  [[nodiscard]] std::int32_t OnNoRoom(std::int32_t start);
  // Continuation lines that found no room take the lines they continue to
  // the next area: the line they begin at, which opens it, or line itself
  // when nothing is carried.
  [[nodiscard]] std::int32_t BackUpOverContinuation(std::int32_t line);
  // Page-control lines just before a line that found no room go to the next
  // area with it: the earliest of them that changes columns or breaks a
  // page, which opens it, or line itself when none does.
  [[nodiscard]] std::int32_t BackUpOverPageControl(std::int32_t line);
  // The line is the first of its area that is no page-control line.
  [[nodiscard]] bool IsFirstRealLineOfArea(std::int32_t line);
  // A run that ended at a break unit (code 3 or 4) before start: -1 when
  // composition stops, else the line at which a new area starts.
  [[nodiscard]] std::int32_t OnBreakUnit(int code, std::int32_t start, const Snapshot& snapshot,
                                         std::int32_t snapLine);
  // The line opens the next area.
  void OpenNextArea(std::int32_t line);
  // The flow ends before start: no room is left for it.
  [[nodiscard]] std::int32_t EndFlowBefore(std::int32_t start);
  // The run's code for a line of index that ends with a break unit, next
  // being where the following line starts; -1 when the unit breaks nothing.
  [[nodiscard]] int BreakUnitCode(std::int32_t index, std::int32_t next);
  // The resynchronisation after a run that reached the window's end: -1
  // stops, else the line to go on with.
  [[nodiscard]] bool Resynchronise(std::int32_t& start, const Snapshot& snapshot, std::int32_t snapLine);
  void ClearAreaFlags(CLayoutLine& line);
  // The line's segments stand on these intervals: same count, lefts and
  // widths, and blocked against owned intervals.
  [[nodiscard]] static bool SameIntervals(const CLayoutLine& line, const std::vector<LineInterval>& intervals);

  // One line.
  void ReadLineSettings(CLayoutLine& line, std::int32_t lineIndex);
  [[nodiscard]] int ComposePass(std::int32_t line, int passType, int& status);
  [[nodiscard]] int GetIntervals(std::int32_t line, const LineRange& range, const LineRange& fitRange, bool compare);
  void ApplyIndents(CLayoutLine& line);
  [[nodiscard]] std::int32_t FillLine(std::int32_t line, std::int32_t start, int passType);
  [[nodiscard]] std::int32_t FillSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t segmentIndex);
  // The segment's paragraph rules and running state, before its first cell.
  void BeginSegment(const CLayoutLine& line, const CLineSegment& segment);
  // The hyphen that ends a line at the hyphenation point at position.
  void PlaceHyphenCell(std::int32_t position, const LayoutCell& before, std::int32_t segmentIndex);
  void AddGridCell(std::int32_t x, std::int32_t width, std::int32_t depth, std::uint32_t flags);
  // The terminator and filler of the cell segment whose text cells start at firstCell.
  void AddRuledCellEnd(std::int32_t line, std::int32_t segment, std::int32_t firstCell);
  // True when an automatic field of the line changed while refreshed.
  [[nodiscard]] bool RefreshLineFields(std::int32_t line);
  void CommitCell();
  // Measures the cell at the current position into the current cell, or
  // lays out the element that starts there into cells from it on. False
  // when an element left no cell (the position and x moved past it).
  [[nodiscard]] bool PlaceCurrentCell(const CLineSegment& segment, std::int32_t segmentIndex);
  // Takes the placed group that ends with a line end; like the end unit
  // itself, that takes no room on the line.
  void TakeGroupEndingLine();
  // One character of the text at position, at its full size and ratio.
  [[nodiscard]] std::int32_t MeasureCharacter(std::int32_t position, char16_t code, std::int16_t font);

  // --- inline elements ---
  // An element the scan stops at: it is laid out as a whole.
  // Inline for the composer's own sources: a unit that opens no tag starts no element.
  [[nodiscard]] inline bool IsShownElement(std::int32_t position);
  [[nodiscard]] bool IsShownElementTag(std::int32_t position);
  // The first line-end unit of the element content [from, to) outside nested
  // elements; to when there is none.
  [[nodiscard]] std::int32_t FirstLineEndIn(std::int32_t from, std::int32_t to);
  // Lays out the element at position into cells from cellIndex_ on at x_,
  // moving both on; the width it may take at most.
  void PlaceElement(std::int32_t position, std::int32_t maximum, const CLineSegment& segment,
                    std::int32_t segmentIndex);
  void PlaceElementContent(std::int32_t position, std::int32_t maximum, const CLineSegment& segment,
                           std::int32_t segmentIndex);
  void PlaceRuby(std::int32_t position, std::int32_t maximum, const CLineSegment& segment, std::int32_t segmentIndex);
  // A field's value as cells within the field's width; a character field is
  // never cut.
  void LayoutFieldText(std::int32_t position, std::int32_t maximum, const std::u16string& text, std::uint16_t kind,
                       std::int32_t segmentIndex);
  void PlaceVariableSpace(std::int32_t position, std::int32_t maximum, std::int32_t segmentIndex);
  struct ElementCells {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::int32_t counted = 0;
    bool cut = false;
    // With a cut, the first unit that was left out.
    std::int32_t stop = -1;
  };
  // What happens to an element's cells past its width: cut (kept out of
  // sight), kept whole, or, for a correction mark's text, left to flow on as
  // the line's text (a first cell that crosses the width stays whole).
  enum class CellCut { kCut, kNone, kFlow };
  // The units from..to as cells within width.
  ElementCells LayoutElementCells(std::int32_t from, std::int32_t to, std::int32_t width, CellCut cut,
                                  bool dropSpacing, bool fixed, const CLineSegment& segment,
                                  std::int32_t segmentIndex);
  void DistributeElementSpace(std::int32_t free, const ElementCells& cells, std::uint16_t attributes);
  // The width an element with these flags may fill: the maximum, or its
  // declared width; false when it declares none.
  [[nodiscard]] bool ElementWidth(std::int32_t position, std::uint32_t flags, std::int32_t maximum, std::int32_t& width);
  // Cells from first to cellIndex_ over the width: the cell that crosses
  // it is dropped and the ones before are cut (for kFlow a first cell stays
  // whole and ends the cells). True when the cells end here.
  [[nodiscard]] bool CutAtWidth(ElementCells& cells, std::int32_t x0, std::int32_t width, std::int32_t before,
                                std::int32_t xBefore, CellCut cut);
  // The ruby text from..to at half size.
  [[nodiscard]] std::int32_t MeasureRubyText(std::int32_t from, std::int32_t to);
  // The kind-5 element whose base shows the unit at position; -1 when none.
  [[nodiscard]] std::int32_t FindRubyOfBase(std::int32_t position);
  // The text a unit 6 stands for: the units of the next part of the
  // element holding it, measured at full size without spacing. Into out
  // when given (cells from x, segment kept); the total advance and the
  // largest height. False when the unit stands for nothing.
  struct UnitContent {
    std::int32_t advance = 0;
    std::int32_t height = 0;
    std::int32_t count = 0;
  };
  [[nodiscard]] bool LayoutUnitContent(std::int32_t position, CLineBox* out, const LayoutCell* unit,
                                       UnitContent& content);
  // Shares the room a ruby text leaves over its base between its cells.
  void SpreadRubyCells(CLineBox& ruby, std::int32_t free);
  // The value a field takes in field-value mode: the text of the merge item
  // its payload names (shown as it is by a character field, formatted by the
  // others); empty when it names none.
  [[nodiscard]] std::u16string MergeItemText(std::int32_t position);
  // The format the cell is laid out by, for MeasureAndSpace: one read serves both.
  CharFormat SetupCell(LayoutCell& cell, std::int32_t position);
  // The cell flags the format's switches and division marks give.
  static void ApplyFormatSwitches(LayoutCell& cell, const CharFormat& f);
  void MeasureAndSpace(LayoutCell& cell, const CharFormat& f, std::int32_t x, const CLineSegment& segment);
  // Adds the page style's spacing before a cell whose script class differs
  // from the cell before it (Japanese beside a Latin letter or a digit).
  void SpaceBetweenScripts(LayoutCell& cell, int cls, std::int32_t size);
  void MeasureTab(LayoutCell& cell, std::int32_t x);
  // The grid pitch's share of a cell that starts at x.
  void ApplyPitchCorrection(LayoutCell& cell, std::int32_t x) const;
  // A frame placed as a character takes the frame's size; false when its
  // frame is not known.
  [[nodiscard]] bool PlaceInlineObject(LayoutCell& cell);

  // Hooks for the rules that come with breaking and fitting, inline
  // elements and ruled cells; each keeps the plain rule until then.
  [[nodiscard]] int GetBreakClass(const LayoutCell& cell) const;
  [[nodiscard]] int GetWordClass(const LayoutCell& cell) const;
  [[nodiscard]] static bool IsHangingPunctuation(char16_t code);
  [[nodiscard]] bool IsLineStartForbidden(char16_t code) const;
  [[nodiscard]] bool IsLineEndForbidden(char16_t code) const;
  // Settles the cell that does not fit by its break class: true when
  // composition goes on, false when the line ends at the break point.
  [[nodiscard]] bool ResolveBreak(CLineSegment& segment, std::int32_t segmentIndex, int breakClass);
  // The break point is the cell at index: the cells from it on leave the line.
  void MoveBreakPoint(std::int32_t index);
  [[nodiscard]] bool StepBackBreakPoint();
  void PushOutForbidden(CLineSegment& segment, std::int32_t firstBreak);
  void BackUpNoBreakChain(std::int32_t firstBreak);
  void BreakWord(CLineSegment& segment, std::int32_t firstBreak);
  [[nodiscard]] bool Hyphenate(CLineSegment& segment, std::int32_t wordStart, std::int32_t overflowCell);
  [[nodiscard]] static bool WordClassesChain(int previous, int cell);
  // What the segment's packing mode may still take out; the current cell's
  // own letter spacing left out when asked.
  [[nodiscard]] std::int32_t CompressibleAmount(bool withoutCurrentSpacing) const;
  // What a cell about to be squeezed in may give up itself.
  [[nodiscard]] std::int32_t OwnCompressible(const LayoutCell& cell) const;
  // The squeezes take cells past the limit; false (state restored) when the
  // packing mode cannot absorb them.
  [[nodiscard]] bool SqueezeForbidden(const CLineSegment& segment, std::int32_t segmentIndex);
  [[nodiscard]] bool SqueezeNoBreakChain(const CLineSegment& segment, std::int32_t segmentIndex);
  [[nodiscard]] bool SqueezeWord(const CLineSegment& segment, std::int32_t segmentIndex);
  enum class SqueezeKind { kForbidden, kNoBreak, kWord };
  // Takes the current cell and the chain after it of that kind.
  [[nodiscard]] bool SqueezeChain(SqueezeKind kind, const CLineSegment& segment, std::int32_t segmentIndex);
  struct PassMark {
    std::int32_t position;
    std::int32_t cellIndex;
    std::int32_t x;
    std::int32_t accumulators[6];
    int previousClass;
    int previousPunctuationClass;
    std::int32_t previousCharSize;
    std::int32_t currentAdvance;
    std::int32_t currentCells;
    std::int32_t currentEnd;
    std::int32_t pitchCorrection;
    std::int32_t currentCorrection;
  };
  PassMark Mark() const;
  void Restore(const PassMark& mark);
  void FinishSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t textWidth);
  [[nodiscard]] int FitSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t& remaining, std::int32_t& hung);
  // Answers the overflow left; below 0 when compressed too far.
  [[nodiscard]] std::int32_t Compress(std::int32_t overflow, std::int32_t lastCell);
  [[nodiscard]] std::int32_t CompressPunctuation(std::int32_t overflow, std::int32_t lastCell);
  [[nodiscard]] std::int32_t CompressSpaces(std::int32_t overflow, std::int32_t lastCell);
  [[nodiscard]] std::int32_t CompressLetterSpacing(std::int32_t overflow, std::int32_t lastCell);
  [[nodiscard]] int DistributeEvenly(const CLineSegment& segment, std::int32_t leftover, std::int32_t lastCell);
  // 1 when less than 3 of the leftover is left unplaced.
  [[nodiscard]] int JustifyByClasses(std::int32_t& leftover, bool spacesAllowed, std::int32_t lastCell);
  struct AnchoredItem {
    std::int32_t frame;
    std::int32_t position;
    int done;
  };
  struct NoteReference {
    std::uint16_t note;
    std::int32_t position;
  };
  // Lists the anchored frame or note reference whose element starts at
  // position, while listing is on.
  void ListAnchor(std::int32_t position);
  // The item anchored last at or before position: the one whose anchor unit
  // stands there. Null when none is listed.
  [[nodiscard]] const AnchoredItem* ItemAnchoredAt(std::int32_t position) const;
  // Lists every anchor the line starts with, up to its first unit that
  // shows: frames placed apart from the text show nothing of their anchors.
  void ListLeadingAnchors(std::int32_t lineStart);
  void SortNoteReferences();
  void EndLineLists();
  // Lists a line's anchors for as long as it is composed.
  class LineListing {
   public:
    explicit LineListing(CLineComposer& composer) : composer_(composer) { composer_.listing_ = true; }
    ~LineListing() { composer_.EndLineLists(); }
    LineListing(const LineListing&) = delete;
    LineListing& operator=(const LineListing&) = delete;

   private:
    CLineComposer& composer_;
  };
  [[nodiscard]] bool PlaceAnchoredItemsAtTop(std::int32_t line);
  [[nodiscard]] bool PlaceAnchoredItems(std::int32_t line, std::int32_t end);
  [[nodiscard]] bool RegisterNoteReferences(std::int32_t line, std::int32_t end);
  void PrepareRuledRow(std::int32_t line, int passType);
  // Lines, anchored items, note references and the window follow done
  // units inserted at position in line.
  void FollowInsertion(std::int32_t line, std::int32_t position, std::int32_t done);
  // The template lets the row grow for the cell: its first column belongs
  // to a cell.
  [[nodiscard]] bool TemplateAllowsGrowth(std::int32_t line, const LineKeisenCell& cell);
  // The row line's cells from position, the change marks cleared in the
  // text when asked; the position after the row line.
  [[nodiscard]] std::int32_t ScanRowCells(std::int32_t position, std::vector<LineKeisenCell>& list, bool clearMarks);
  // The piece of the line's cell i in the next row line, and whether the
  // next record holds that row line; false past the row.
  [[nodiscard]] bool NextPieceOf(std::int32_t line, std::size_t i, LineKeisenCell& piece, bool& recorded);
  // Text of the cell's next piece comes up into the piece of line, which
  // ended with room to spare; true when it moved.
  [[nodiscard]] bool PullCellTextUp(std::int32_t line, std::size_t cellIndex);
  // During a bulk edit the piece below holds the table code's own text.
  [[nodiscard]] bool CellNeedsSpill(const LineKeisenCell& below) const;
  // The overflow from of cell i goes ahead of the text of its piece below,
  // kept apart from it by an end mark; true when it moved.
  [[nodiscard]] bool SpillCell(std::int32_t line, std::size_t i, std::int32_t from, const LineKeisenCell& below,
                               bool recorded);
  [[nodiscard]] bool IsCellSeparator(std::int32_t position) const;
  [[nodiscard]] std::int32_t HalfColumnX(const CLayoutLine& line, std::int32_t c) const { return HalfColumnToX(line, c); }
  // The piece of a cell segment after it was filled up to reached.
  void EndCellPiece(CLayoutLine& line, CLineSegment& segment, std::int32_t reached);

  CALayoutManager* manager_;
  CTextFlow* flow_;
  // The records belong to the pool; the table holds each one once.
  LineRecordPool linePool_;
  std::vector<CLayoutLine*> lines_;
  std::int32_t lastPlaced_ = -1;
  std::int32_t shiftsAppliedThrough_ = -1;
  std::int32_t cachedIndex_ = -1;
  CLayoutLine* cachedLine_ = nullptr;

  std::unique_ptr<CLineBox> box_;
  std::unique_ptr<CLineBox> secondBox_;
  int growthMode_ = 0;
  CCharWidthQueue queue_;
  // The last cell's format, good for the next while its text part's
  // character state holds and the break kind of its unit is the same.
  struct CellFormatAnswer {
    const CTextPart* part = nullptr;
    std::uint64_t generation = ~std::uint64_t{0};
    bool breakUnit = false;
    CharFormat format;
  } lastCellFormat_;
  // The same for the letter spacing a character of a size has of its own.
  struct LetterSpacingAnswer {
    const CTextPart* part = nullptr;
    std::uint64_t generation = ~std::uint64_t{0};
    std::int64_t size = 0;
    std::int32_t spacing = 0;
  } lastLetterSpacing_;
  [[nodiscard]] std::int32_t CellLetterSpacing(CTextPart& part, std::int64_t scaledSize);
  std::unique_ptr<CPaginationContext> context_;
  CAnchorPlacement* anchors_ = nullptr;
  CFieldValueSource* fieldValues_ = nullptr;
  bool fieldValueMode_ = false;
  CAutoFieldSource* autoFields_ = nullptr;
  std::vector<AnchoredItem> anchoredItems_;
  std::vector<NoteReference> noteReferences_;
  // Computed-result elements met while the line is composed.
  std::vector<std::int32_t> computedElements_;
  // Ruby elements laid out while the line is composed.
  std::vector<std::int32_t> rubyElements_;
  bool listing_ = false;
  TypesettingSettings typesetting_;

  // Driver state.
  ComposeWindow window_;
  std::int32_t resumePosition_ = -1;
  bool force_ = false;
  bool pageControlStop_ = false;
  std::int32_t balance_ = 0;

  // Pass state of the line being composed.
  std::int32_t position_ = 0;
  std::int32_t cellIndex_ = 0;
  std::int32_t x_ = 0;
  std::int32_t limit_ = 0;
  std::int32_t firstCell_ = 0;
  std::int32_t lastCellReached_ = kOpen;
  std::int32_t paragraphStart_ = 0;
  std::int32_t hiddenAskedFor_ = -1;
  bool hiddenAnswer_ = false;
  std::int32_t ratioChar_ = 0;
  std::int32_t ratioSpace_ = 0;
  std::int32_t pitchCorrection_ = 0;
  bool lineEnded_ = false;
  // Elements open around the unit being laid out, counted from the line's start.
  int elementDepth_ = 0;
  // The format's start mark while an element shown through its first part's
  // text is laid out: its cells tell a range they belong to that element.
  bool formatStartMark_ = false;
  // Where the segment being filled ends: a ruled cell's text end.
  std::int32_t segmentEnd_ = kOpen;
  // Ruled rows: the line being composed, the position after its row line,
  // and whether the row's tags carried change marks.
  std::int32_t currentRuledLine_ = -1;
  std::int32_t ruledRowEnd_ = -1;
  bool rowChanged_ = false;
  // The row needs a further row line for the text of a cell.
  bool rowGrows_ = false;
  bool bulkEdit_ = false;
  // The caret's cell, its piece's line and its place from the piece's text start.
  struct CaretCell {
    CellRef ref;
    std::int32_t lineOffset = -1;
    std::int32_t positionOffset = -1;
  } caretCell_;
  // count units of the caret cell's text in line went from used on down to
  // the start of the next piece, or (up) all of the next piece's came up
  // after the used units.
  void CaretCellTextMoved(std::int32_t line, const LineKeisenCell& cell, std::int32_t used, std::int32_t count,
                          bool up);
  std::int32_t growingCell_ = -1;
  // Text moved between the pieces of a ruled cell since the last line
  // prepared with pass type 1: re-composition does not stop after it.
  bool cellTextMoved_ = false;
  // Text came up into the line being finished: it is composed again, once.
  bool cellTextPulled_ = false;
  bool pullUpAllowed_ = true;
  // The line's cells were linked to other cells than at its last
  // composition while the row goes on below it.
  bool relinkPending_ = false;
  // The room each cell's piece left in its segment, by cell index.
  std::vector<std::int32_t> cellRoom_;
  int previousClass_ = 0;
  int previousPunctuationClass_ = 0;
  // The character size of the cell before, for the spacing between scripts.
  std::int32_t previousCharSize_ = 0;
  // Breaking settings of the paragraph being composed.
  int forbiddenMode_ = 0;
  int hangingMode_ = 0;
  int wordwrap_ = 0;
  int packingMode_ = 0;
  int hyphenation_ = 0;
  std::int32_t hyphenZone_ = 0;
  std::int32_t columnWidth_ = 0;
  // Where compression and distribution start: the segment's first cell, or
  // the cell after the last tab.
  std::int32_t distributionStart_ = 0;
  // The cell at cellIndex_ is already measured for position_.
  bool cellPlaced_ = false;
  // The segment being filled holds a frame placed as a character.
  bool inlineObjectMet_ = false;
  // A space the line breaks at stays at the line's end; a ruled cell's
  // overflowing spaces go by the cell's own rule.
  bool spacesHangAtBreak_ = true;
  // What the current cell (or element) takes: its advance, its cells and,
  // for an element, the position after it (-1 for a plain cell).
  std::int32_t currentAdvance_ = 0;
  std::int32_t currentCells_ = 1;
  std::int32_t currentEnd_ = -1;
  // What an element placed as the current cell adds to the segment's pitch
  // correction when it is committed.
  std::int32_t currentCorrection_ = 0;
  // A correction mark placed as a group ends where its cells end: at a line
  // end inside it, at the width it was given, or at the line's known end
  // (groupLimit_); the rest of it goes on as the line's or the next line's text.
  std::int32_t groupEnd_ = -1;
  std::int32_t groupLimit_ = kOpen;
  // The line-end unit a placed mark's group ends with (it ends the line), 0 for none.
  char16_t groupLineEnd_ = 0;
  // The smallest width the last inter-word space may shrink to.
  std::int32_t minimumSpace_ = 0;
  // Compressible space: count and total of punctuation space, inter-word
  // space and letter spacing.
  enum Accumulator : int { kPunctCount, kPunctTotal, kSpaceCount, kSpaceTotal, kLetterCount, kLetterTotal };
  std::int32_t accumulators_[6] = {};
  std::int64_t linesComposed_ = 0;
  std::int64_t linesLoaded_ = 0;
};

}  // namespace mavo::ovmavo
