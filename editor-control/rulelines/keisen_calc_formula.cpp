// The formula record a result cell keeps as the text of its cell tag: the
// expression's bytes two to a unit, the steps and the settings.

#include <string>
#include <vector>

#include "editor-control/rulelines/keisen_calc.h"

namespace mavo::ovmavo {
namespace {

// Units after the steps: direction, marker and six settings.
constexpr std::size_t kTailUnits = 8;

char16_t Unit(std::int32_t v) { return static_cast<char16_t>(static_cast<std::uint16_t>(v)); }

}  // namespace

std::vector<char16_t> CKeisenCalc::StoreFormula() const {
  std::vector<char16_t> units;
  const std::size_t bytes = expression_.size() + 1;  // with the NUL
  const std::size_t n = (bytes + 1) / 2;
  units.push_back(Unit(static_cast<std::int32_t>(n)));
  for (std::size_t i = 0; i < n; ++i) {
    const auto low = static_cast<unsigned char>(2 * i < expression_.size() ? expression_[2 * i] : 0);
    const auto high = static_cast<unsigned char>(2 * i + 1 < expression_.size() ? expression_[2 * i + 1] : 0);
    units.push_back(static_cast<char16_t>(low | (high << 8)));
  }
  const std::int32_t steps = StepCount();
  units.push_back(Unit(steps));
  for (std::int32_t k = 0; k <= steps; ++k) {
    const Step s = static_cast<std::size_t>(k) < steps_.size() ? steps_[static_cast<std::size_t>(k)] : Step{};
    units.push_back(Unit(s.column));
    units.push_back(Unit(s.line));
  }
  units.push_back(Unit(settings_.direction));
  units.push_back(kFormulaMarker);
  units.push_back(Unit(settings_.decimals));
  units.push_back(Unit(settings_.trailingBlanks));
  units.push_back(Unit(settings_.rounding & 3));
  units.push_back(Unit(settings_.fullWidthDigits ? 1 : 0));
  units.push_back(Unit(settings_.commas ? 1 : 0));
  units.push_back(Unit(settings_.fullWidthComma ? 1 : 0));
  return units;
}

bool CKeisenCalc::LoadFormula(const std::u16string_view units) {
  if (units.empty()) return false;
  const std::size_t n = units[0];
  if (n == 0 || units.size() < 1 + n + 1) return false;
  std::string expression;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = units[1 + i];
    expression.push_back(static_cast<char>(u & 0xFF));
    expression.push_back(static_cast<char>(u >> 8));
  }
  const std::size_t nul = expression.find('\0');
  if (nul == std::string::npos) return false;
  expression.resize(nul);
  const auto steps = static_cast<std::int16_t>(units[1 + n]);
  if (steps < 0) return false;
  const std::size_t stepsAt = 2 + n;
  const std::size_t tailAt = stepsAt + 2 * (static_cast<std::size_t>(steps) + 1);
  if (units.size() < tailAt + kTailUnits || units[tailAt + 1] != kFormulaMarker) return false;

  CKeisenCalc parsed;
  if (!parsed.Tokenize(expression)) return false;
  std::vector<Step> loaded;
  for (std::int16_t k = 0; k <= steps; ++k) {
    const std::size_t at = stepsAt + 2 * static_cast<std::size_t>(k);
    loaded.push_back({static_cast<std::int16_t>(units[at]), static_cast<std::int16_t>(units[at + 1])});
  }
  expression_ = std::move(parsed.expression_);
  valid_ = true;
  positions_ = parsed.positions_;
  tokens_ = std::move(parsed.tokens_);
  order_ = std::move(parsed.order_);
  steps_ = std::move(loaded);
  settings_.direction = units[tailAt] != 0 ? 1 : 0;
  settings_.decimals = static_cast<std::uint8_t>(units[tailAt + 2]);
  settings_.trailingBlanks = static_cast<std::uint8_t>(units[tailAt + 3]);
  settings_.rounding = static_cast<std::uint8_t>(units[tailAt + 4] & 3);
  settings_.fullWidthDigits = units[tailAt + 5] != 0;
  settings_.commas = units[tailAt + 6] != 0;
  settings_.fullWidthComma = units[tailAt + 7] != 0;
  return true;
}

}  // namespace mavo::ovmavo
