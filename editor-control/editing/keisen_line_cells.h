/*
 * Adapts an edit text to the interface the cell fitter works against. The adapter keeps no line
 * data of its own: every query goes to the text again, so answers follow the layout as edits
 * change it. The current line also lives in the text, which means SetLine is visible to everyone
 * else using that text.
 */
#pragma once
// The lines of an edit text's part with the ruled cells its layout found,
// for the ruled-line grid view's cell-tag operations and its cell fitter.

#include "editor-control/rulelines/keisen_cell_fitter.h"

namespace mavo::ovmavo {

class CEditText;

class CEditTextKeisenCells final : public KeisenFitText {
 public:
  // Only a reference is stored, so the text must outlive this object.
  explicit CEditTextKeisenCells(CEditText& text) : text_(text) {}

  [[nodiscard]] std::int32_t SetLine(std::int32_t line) override;
  [[nodiscard]] std::int32_t LineStart() override;
  [[nodiscard]] std::int32_t LineEnd() override;
  [[nodiscard]] std::int32_t LineColumns(std::int32_t line) override;
  [[nodiscard]] CTextStore* Store() override;

  [[nodiscard]] std::int32_t CellCount(std::int32_t line) override;
  // This and the two queries after it return -1 for a cell that does not exist, so callers must
  // test before using the value as a position.
  [[nodiscard]] std::int32_t CellTag(std::int32_t line, std::int32_t cell) override;
  [[nodiscard]] std::int32_t CellStart(std::int32_t line, std::int32_t cell) override;
  [[nodiscard]] std::int32_t CellEnd(std::int32_t line, std::int32_t cell) override;
  [[nodiscard]] bool IsLastLineOfCell(std::int32_t line, std::int32_t cell) override;
  [[nodiscard]] bool CellEndsWithLineFeed(std::int32_t line, std::int32_t cell) override;
  [[nodiscard]] std::int32_t ParagraphStart(std::int32_t line) override;
  void AdjustPositions(std::int32_t line, std::int32_t position, std::int32_t delta) override;

  [[nodiscard]] bool MeasureLine(std::int32_t line, KeisenLineMeasure& out) override;
  [[nodiscard]] std::int32_t HalfColumnsToWidth(std::int32_t line, std::int32_t halves) override;
  void BeginBatch() override;
  void EndBatch() override;
  [[nodiscard]] bool ReportChange(std::int32_t position, std::int32_t line, std::int32_t delta) override;
  // Returns 0 without deleting anything when the range is refused; fullRefresh is set to false on
  // every call.
  [[nodiscard]] std::int32_t DeleteUnits(std::int32_t position, std::int32_t count, bool& fullRefresh) override;
  [[nodiscard]] bool IsSpanFreeOfMarks(std::int32_t start, std::int32_t end) override;
  void LockLayout() override;
  void UnlockLayout() override;

 private:
  CEditText& text_;
};

}  // namespace mavo::ovmavo
