#pragma once
// The document's table calculation as the Edit object drives it: set and
// check an expression with its options, recalculate, the data file name,
// pointing, and the stored expressions. The stored expressions are kept
// here; the evaluation over ruled-line cells answers through the journal
// until the ruled-line engine carries it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

struct CalculationOptions {
  // Flag bits.
  static constexpr std::uint8_t kRegulationMask = 0x03;
  static constexpr std::uint8_t kNumberType = 0x04;
  static constexpr std::uint8_t kInsertComma = 0x08;
  static constexpr std::uint8_t kCommaType = 0x10;
  static constexpr std::uint8_t kDecimal = 0x20;
  static constexpr std::uint8_t kVector = 0x40;

  std::uint8_t flags = 0;
  std::uint8_t space = 0;
  std::uint8_t insert = 0;
  std::int16_t loop = 0;
  std::int16_t addLoop = 0;
};

class CTableCalculation {
 public:
  static constexpr std::size_t kMaxExpressionBytes = 60;

  explicit CTableCalculation(WorkJournal& journal) : journal_(journal) {}

  [[nodiscard]] std::int32_t Set(std::string_view expression, const CalculationOptions& options);
  // False when the expression is rejected; else its results.
  [[nodiscard]] bool Check(std::string_view expression, const CalculationOptions& options,
                           std::vector<std::int32_t>& results);
  // Mode 0 removes the recalculation, 1 recalculates, 2 also yields a number.
  [[nodiscard]] std::int32_t Recalculate(int mode, std::int16_t& number);
  [[nodiscard]] std::int32_t SetFileName(std::u16string_view name);
  [[nodiscard]] std::int32_t Pointing();
  void PointingBack();
  void Calculate();
  const std::vector<std::string>& Expressions() const { return expressions_; }
  // False when the calculation refuses the expression.
  [[nodiscard]] bool StoreExpression(std::string_view expression);

 private:
  [[nodiscard]] std::string Describe(std::string_view expression, const CalculationOptions& options) const;
  WorkJournal& journal_;
  std::vector<std::string> expressions_;
};

}  // namespace mavo::ovmavo
