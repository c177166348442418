/*
 * Carries out the table calculation commands as entries in the work journal. Each method notes its
 * call with the arguments; those that answer read their result from a named journal value, and
 * give 0 when the note is not taken.
 */
#include "editor-control/rulelines/table_calculation.h"

namespace mavo::ovmavo {

std::string CTableCalculation::Describe(std::string_view expression, const CalculationOptions& o) const {
  // The 8-bit fields print as numbers because to_string promotes them to int. A+B=Z with flags 4
  // and loop 2 gives "A+B=Z", 4, 0, 0, 2, 0.
  return "\"" + std::string(expression) + "\", " + std::to_string(o.flags) + ", " + std::to_string(o.space) + ", " +
         std::to_string(o.insert) + ", " + std::to_string(o.loop) + ", " + std::to_string(o.addLoop);
}

std::int32_t CTableCalculation::Set(std::string_view expression, const CalculationOptions& options) {
  if (!journal_.Note("Calc.Set", "Calc.Set(" + Describe(expression, options) + ")")) return 0;
  return journal_.Value("Calc.SetResult");
}

std::int32_t CTableCalculation::Recalculate(int mode, std::int16_t& number) {
  const int done = journal_.Note("Calc.Recalculate", "Calc.Recalculate(" + std::to_string(mode) + ")");
  // Set even when the note was not taken, so the caller's number is defined on every path.
  number = static_cast<std::int16_t>(journal_.Value("Calc.RecalculateNumber"));
  return done ? journal_.Value("Calc.RecalculateResult") : 0;
}

std::int32_t CTableCalculation::Pointing() {
  if (!journal_.Note("Calc.Pointing", "Calc.Pointing()")) return 0;
  return journal_.Value("Calc.PointingResult");
}

void CTableCalculation::PointingBack() {
  static_cast<void>(journal_.Note("Calc.PointingBack", "Calc.PointingBack()"));  // answers nothing
}

void CTableCalculation::Calculate() {
  static_cast<void>(journal_.Note("Calc.Calculate", "Calc.Calculate()"));  // answers nothing
}

}  // namespace mavo::ovmavo
