#pragma once
// The table calculation's walk over ruled cells: operand cells placed by rule
// or pointed to by the user, results written into result cells, and the
// formulas kept in result cells recomputed, counted or removed. The formula
// language, settings and steps are the process's CKeisenCalc.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "editor-control/rulelines/keisen_calc.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;

// The place of one ruled cell.
struct CalcCellAddress {
  std::int16_t column = 0;  // the cell's first layout column
  std::int16_t index = 0;   // among the cells that begin on its line
  std::int32_t line = 0;
  std::int32_t text = 0;  // first text position after the tag
  std::int32_t tag = 0;
};

class CKeisenCalcCells {
 public:
  // Result codes.
  static constexpr std::int32_t kNotInCell = 0x01011C85;
  static constexpr std::int32_t kWrongLine = 0x01011C86;
  static constexpr std::int32_t kWrongColumn = 0x01011C87;
  static constexpr std::int32_t kNotOnRuledLine = 0x01011C88;
  static constexpr std::int32_t kNoFormulaHere = 0x01011C89;
  static constexpr std::int32_t kBackwards = 0x01011C8A;
  static constexpr std::int32_t kCellMissing = 0x01011C8B;
  // Recalculation actions.
  static constexpr int kDelete = 0;
  static constexpr int kRecompute = 1;
  static constexpr int kCount = 2;

  static CKeisenCalcCells& Instance();
  CKeisenCalcCells();
  ~CKeisenCalcCells();

  // The engine of the control that last started a calculation.
  void Bind(CEditPublic* engine) { bound_ = engine; }
  // A control that goes lets go of the context first.
  void Unbind(const CEditPublic* engine);
  [[nodiscard]] CEditPublic* Bound() const { return bound_; }

  // At once from the caret's cell; loop and addLoop below 1 count as 1.
  void SetCalculate(CEditPublic& engine, std::string_view expression, const CalcSettings& settings,
                    std::int16_t loop, std::int16_t addLoop);
  // A new pointing sequence after the expression was taken.
  void StartPointing(CEditPublic& engine);
  [[nodiscard]] std::int32_t Point(CEditPublic& engine);
  void PointBack();
  void Finish(CEditPublic& engine);
  [[nodiscard]] std::int32_t Recalculate(CEditPublic& engine, int action, std::int16_t& count);
  [[nodiscard]] std::int32_t Pointed() const { return pointed_; }

 private:
  [[nodiscard]] bool Attach(CEditPublic& engine);
  void Detach();
  [[nodiscard]] bool LocateCell(CalcCellAddress& address, bool byIndex);
  [[nodiscard]] bool Move(const CalcCellAddress& from, CKeisenCalc::Step step, bool byIndex, CalcCellAddress& to);
  [[nodiscard]] bool LocateCaretCell(CalcCellAddress& out);
  // The columns of the cells that begin on the line, by index.
  [[nodiscard]] std::vector<std::int16_t> LineColumns(std::int32_t line);
  [[nodiscard]] std::int32_t Compute(CalcCellAddress result);
  [[nodiscard]] CalcResult EvaluateAt(const CalcCellAddress& first, const std::vector<CKeisenCalc::Step>& steps);
  // The number the cell's text reads as; nullopt without a value.
  [[nodiscard]] std::optional<CalcNumber> ReadCell(CalcCellAddress cell);
  // False when the cell refused the value.
  [[nodiscard]] bool WriteResult(CalcCellAddress cell, double value, bool error);
  // The record of the current formula as the text of the cell's tag.
  void StoreFormula(const CalcCellAddress& cell);
  // The end of the cell's own text: the next tag or a line or row end.
  [[nodiscard]] std::int32_t CellTextEnd(std::int32_t from);
  void RelayoutLine(std::int32_t line);
  struct Box {
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
  };
  [[nodiscard]] Box FormulaBox(const CalcCellAddress& result);

  CEditPublic* bound_ = nullptr;
  std::unique_ptr<CEditText> text_;
  std::int32_t pointed_ = 0;
  CalcCellAddress current_;
  CalcCellAddress resultFirst_;
};

}  // namespace mavo::ovmavo
