#include "editor-control/rulelines/table_calculation.h"

namespace mavo::ovmavo {

std::string CTableCalculation::Describe(std::string_view expression, const CalculationOptions& o) const {
  return "\"" + std::string(expression) + "\", " + std::to_string(o.flags) + ", " + std::to_string(o.space) + ", " +
         std::to_string(o.insert) + ", " + std::to_string(o.loop) + ", " + std::to_string(o.addLoop);
}

std::int32_t CTableCalculation::Set(std::string_view expression, const CalculationOptions& options) {
  if (!journal_.Note("Calc.Set", "Calc.Set(" + Describe(expression, options) + ")")) return 0;
  return journal_.Value("Calc.SetResult");
}

bool CTableCalculation::Check(std::string_view expression, const CalculationOptions& options,
                              std::vector<std::int32_t>& results) {
  results.clear();
  if (!journal_.Note("Calc.Check", "Calc.Check(" + Describe(expression, options) + ")")) return false;
  const std::int32_t count = journal_.Value("Calc.ResultCount");
  for (std::int32_t i = 0; i < count; ++i) results.push_back(journal_.Value("Calc.Result" + std::to_string(i)));
  return true;
}

std::int32_t CTableCalculation::Recalculate(int mode, std::int16_t& number) {
  const int done = journal_.Note("Calc.Recalculate", "Calc.Recalculate(" + std::to_string(mode) + ")");
  number = static_cast<std::int16_t>(journal_.Value("Calc.RecalculateNumber"));
  return done ? journal_.Value("Calc.RecalculateResult") : 0;
}

std::int32_t CTableCalculation::SetFileName(std::u16string_view name) {
  std::string narrow;
  for (char16_t u : name) narrow += u < 0x80 ? static_cast<char>(u) : '?';
  if (!journal_.Note("Calc.FileName", "Calc.FileName(\"" + narrow + "\")")) return 0;
  return journal_.Value("Calc.FileNameResult");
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

bool CTableCalculation::StoreExpression(std::string_view expression) {
  if (expression.size() > kMaxExpressionBytes) return false;
  if (!journal_.Note("Calc.Store", "Calc.Store(\"" + std::string(expression) + "\")")) return false;
  expressions_.emplace_back(expression);
  return true;
}

}  // namespace mavo::ovmavo
