#pragma once
// The layout side of one text part: the only door through which areas,
// cursors, painters, rulers, the caret and the editing engine reach the
// part's composed lines. It owns the part's line composer; the layout
// manager makes and deletes flows.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

class CALayoutManager;
class CLayoutLine;
class CLineBox;
class CLineComposer;
class CPaginationContext;
class CTextPart;

class CTextFlow {
 public:
  // Line-storage size classes.
  static constexpr int kLargeLines = 0;
  static constexpr int kMediumLines = 1;
  static constexpr int kSmallLines = 2;

  explicit CTextFlow(CALayoutManager* manager);
  ~CTextFlow();
  CTextFlow(const CTextFlow&) = delete;
  CTextFlow& operator=(const CTextFlow&) = delete;

  // 0 when the composer is missing or cannot be set up.
  [[nodiscard]] int InitFlow(int sizeClass);
  void DestroyFlow();
  // The context the layout manager made for this flow's composer.
  void SetPaginationContext(std::unique_ptr<CPaginationContext> context);
  CLineComposer* GetComposer() const { return composer_.get(); }
  CALayoutManager* GetManager() const { return manager_; }

  // --- lines and formatting ----------------------------------------------------
  [[nodiscard]] CLayoutLine* GetLine(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetLastLineIndex() const;
  // CLineComposer::HoldsTextFrom.
  [[nodiscard]] bool HoldsTextFrom(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetLastPlacedLine() const;
  void SetLastPlacedLine(std::int32_t line);
  CLineBox* GetLineBox() const;
  CLineBox* GetSecondLineBox() const;
  [[nodiscard]] int FormatFlowLines(std::int32_t from, std::int32_t to, std::int32_t& next);
  // Marks line 0 and the records after it placed until count were done; 0
  // when the records ran out first.
  [[nodiscard]] int MarkLinesPlaced(std::int32_t count);
  void ShiftPositions(std::int32_t line, std::int32_t position, std::int32_t delta);
  // A bulk edit of ruled rows: the table code has fitted their cells, so
  // the composer moves no text between the pieces of a cell until the mark
  // is reset.
  void SetComposeFlag(int value);
  void ResetComposeMark();
  // The line holding position, searched from start (backwards when asked);
  // -1 when none.
  [[nodiscard]] std::int32_t FindLineOfPosition(std::int32_t start, std::int32_t position, bool backwards) const;
  void FindParagraphRange(std::int32_t line, std::int32_t& firstLine, std::int32_t& lastPosition) const;
  void FindParagraphRangeBefore(std::int32_t line, std::int32_t& firstLine, std::int32_t& lastPosition) const;
  CTextPart* GetAreaTextPart() const;
  // Flag 0x4000000 of a main-text line.
  [[nodiscard]] int IsLineStale(std::int32_t line) const;

  // --- line record fields (0, or the value given, for a missing line) -------------------
  [[nodiscard]] int IsContinuationLine(std::int32_t line) const;
  [[nodiscard]] int IsCommentLine(std::int32_t line) const;
  [[nodiscard]] int IsDraftJoined(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetSpaceBefore(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetSpaceAfter(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetLineHeight(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetSpacingMode(std::int32_t line, std::int32_t& value) const;
  [[nodiscard]] std::int32_t GetColumnWidth(std::int32_t line) const;
  // The line's length in columns of its grid; 0 unknown.
  [[nodiscard]] std::int32_t GetLineStyleValue(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetCharPitchX2(std::int32_t line) const;
  [[nodiscard]] std::uint16_t GetPageControlValue(std::int32_t line) const;
  // Ruled cells of a line: 0 cells, and -1 for a start or end, without them.
  [[nodiscard]] std::int32_t GetLineKeisenCellCount(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetLineKeisenCellStart(std::int32_t line, std::int32_t cell) const;
  [[nodiscard]] std::int32_t GetLineKeisenCellEnd(std::int32_t line, std::int32_t cell) const;
  [[nodiscard]] int HasGapBefore(std::int32_t line) const;

  // --- positions and widths -----------------------------------------------------------
  [[nodiscard]] std::int32_t ColumnToPosition(std::int32_t line, std::int32_t column) const;
  [[nodiscard]] std::int32_t PositionToColumn(std::int32_t line, std::int32_t x) const;
  double GetColumnsOfWidth(std::int32_t line, std::int32_t width) const;
  [[nodiscard]] std::int32_t HalfColumnsToWidth(std::int32_t line, std::int32_t halfColumns) const;
  [[nodiscard]] std::int32_t GetDraftPosition(std::int32_t line) const;
  [[nodiscard]] std::int32_t GetDraftAdvance(std::int32_t line) const;
  // Every line's draft position again from line 0, with the lines the
  // view's filters now hide.
  void RecomputeDraftPositions();

 private:
  CALayoutManager* manager_;
  std::unique_ptr<CLineComposer> composer_;
};

}  // namespace mavo::ovmavo
