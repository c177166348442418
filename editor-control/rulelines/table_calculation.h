#pragma once
// The document's table calculation over ruled-line cells as the Edit object
// drives it: set an expression with its options, recalculate, pointing. The
// walk over the cells answers through the journal until the ruled-line
// engine carries it; the formula language and the registration file are
// CKeisenCalc's and CalcFormatFile's.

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
  explicit CTableCalculation(WorkJournal& journal) : journal_(journal) {}

  [[nodiscard]] std::int32_t Set(std::string_view expression, const CalculationOptions& options);
  // Mode 0 removes the recalculation, 1 recalculates, 2 also yields a number.
  [[nodiscard]] std::int32_t Recalculate(int mode, std::int16_t& number);
  [[nodiscard]] std::int32_t Pointing();
  void PointingBack();
  void Calculate();

 private:
  [[nodiscard]] std::string Describe(std::string_view expression, const CalculationOptions& options) const;
  WorkJournal& journal_;
};

}  // namespace mavo::ovmavo
