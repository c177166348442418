#pragma once
// The table calculation's walk over ruled cells: operand cells placed by rule
// or pointed to by the user, results written into result cells, and the
// formulas kept in result cells recomputed, counted or removed. The formula
// language, settings and steps are the process's CKeisenCalc.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/rulelines/keisen_calc.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CReverseRegion;

// The numeral fields the calculation reads and fills: their accessors stand
// above the editing engine, so the control hands one of these to each run.
class CalcNumeralFields {
 public:
  virtual ~CalcNumeralFields() = default;
  // The value of the numeral field whose header is at position in the part,
  // as the calculation reads it; false when no numeral field is there.
  [[nodiscard]] virtual bool ReadValue(std::uint16_t part, std::int32_t position, std::u16string& text) = 0;
  // The value given to that field and shown formatted; false when refused.
  [[nodiscard]] virtual bool WriteValue(std::uint16_t part, std::int32_t position, std::u16string_view text) = 0;
};

// The place of one ruled cell.
struct CalcCellAddress {
  std::int16_t column = 0;  // the cell's first layout column
  std::int16_t index = 0;   // among the cell tags of its line, from 0 at the left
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
  static constexpr std::int32_t kNoFieldInCell = 0x01011C8C;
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
  // fields may be null: numeral fields then give no value and take none.
  void SetCalculate(CEditPublic& engine, std::string_view expression, const CalcSettings& settings,
                    std::int16_t loop, std::int16_t addLoop, CalcNumeralFields* fields);
  // A new pointing sequence after the expression was taken.
  void StartPointing(CEditPublic& engine);
  [[nodiscard]] std::int32_t Point(CEditPublic& engine);
  void PointBack();
  void Finish(CEditPublic& engine, CalcNumeralFields* fields);
  [[nodiscard]] std::int32_t Recalculate(CEditPublic& engine, int action, std::int16_t& count,
                                         CalcNumeralFields* fields);
  [[nodiscard]] std::int32_t Pointed() const { return pointed_; }
  // The reverse display of the pointed cells; null outside a pointing sequence.
  [[nodiscard]] const CReverseRegion* Highlight() const { return highlight_.get(); }

 private:
  [[nodiscard]] bool Attach(CEditPublic& engine);
  void Detach();
  [[nodiscard]] bool LocateCell(CalcCellAddress& address, bool byIndex);
  [[nodiscard]] bool Move(const CalcCellAddress& from, CKeisenCalc::Step step, bool byIndex, CalcCellAddress& to);
  // With highlight, the cell's columns around the caret join the pointing's reverse display.
  [[nodiscard]] bool LocateCaretCell(CalcCellAddress& out, bool highlight = false);
  void DropHighlight();
  // The columns of the cells that begin on the line, by index.
  [[nodiscard]] std::vector<std::int16_t> LineColumns(std::int32_t line);
  [[nodiscard]] std::int32_t Compute(CalcCellAddress result);
  [[nodiscard]] CalcResult EvaluateAt(const CalcCellAddress& first, const std::vector<CKeisenCalc::Step>& steps);
  // The number the cell's text reads as; nullopt without a value.
  [[nodiscard]] std::optional<CalcNumber> ReadCell(CalcCellAddress cell);
  // False when the cell refused the value.
  [[nodiscard]] bool WriteResult(CalcCellAddress cell, double value, bool error);
  // The field element the cell's text begins with (character or numeral),
  // -1 when none does.
  [[nodiscard]] std::int32_t LeadingField(const CalcCellAddress& cell, std::uint16_t& kind);
  // Where the layout stopped fitting the text of the cell that begins at text
  // on the line: the first unit left over, -1 when all of it fits.
  [[nodiscard]] std::int32_t OverflowOf(std::int32_t line, std::int32_t text);
  // A result too long for its cell: blanks past its end go, digits that do not fit go whole.
  void FitResult(CalcCellAddress cell, std::int32_t at, std::int32_t length);
  // The leader that stands in a cell for a result whose digits do not fit.
  void InsertOverflowLeader(std::int32_t at);
  [[nodiscard]] bool ResultsOnlyInFields() const;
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
  CalcNumeralFields* fields_ = nullptr;  // for one member's run
  std::unique_ptr<CReverseRegion> highlight_;
  std::int32_t pointed_ = 0;
  CalcCellAddress current_;
  CalcCellAddress resultFirst_;
};

}  // namespace mavo::ovmavo
