#pragma once
// The table-calculation context: the formula language (tokens, evaluation
// order, prompts), reading numbers out of cell texts, writing results as
// text, and the formula record a result cell keeps. One per process.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

// The settings of one calculation, as the automation members give them.
struct CalcSettings {
  std::uint8_t decimals = 0;
  std::uint8_t trailingBlanks = 0;
  std::uint8_t rounding = 0;  // 0 none, 1 half up, 2 down, 3 up
  bool fullWidthDigits = false;
  bool commas = false;
  bool fullWidthComma = false;
  bool keepFormula = false;
  std::int32_t direction = 0;  // 0 horizontal, 1 vertical
};

struct CalcToken {
  // Token classes (kind bits 0-3).
  static constexpr std::uint16_t kStart = 0;
  static constexpr std::uint16_t kEndOperands = 1;
  static constexpr std::uint16_t kOpen = 2;
  static constexpr std::uint16_t kClose = 3;
  static constexpr std::uint16_t kMultiply = 4;
  static constexpr std::uint16_t kDivide = 5;
  static constexpr std::uint16_t kAdd = 6;
  static constexpr std::uint16_t kSubtract = 7;
  static constexpr std::uint16_t kEquals = 8;
  static constexpr std::uint16_t kSum = 9;
  static constexpr std::uint16_t kName = 10;
  static constexpr std::uint16_t kNumber = 11;
  static constexpr std::uint16_t kEnd = 12;
  static constexpr std::uint16_t kAverage = 15;
  static constexpr std::uint16_t kClassMask = 0x0F;
  static constexpr std::uint16_t kNegated = 0x10;
  static constexpr std::uint16_t kOperand = 0x80;

  std::uint16_t kind = kStart;
  std::uint16_t offset = 0;  // of the token's text (of the name after a sum or average mark)
  std::uint16_t chars = 0;
  std::uint16_t bytes = 0;
  std::uint16_t link = 0;  // next token in evaluation order
  std::string text;        // the token's characters without the blanks inside it

  [[nodiscard]] std::uint16_t Class() const { return kind & kClassMask; }
  [[nodiscard]] bool IsOperand() const { return (kind & kOperand) != 0; }
  [[nodiscard]] bool IsRange() const { return Class() == kSum || Class() == kAverage; }
};

// A number read from a cell text or a literal.
struct CalcNumber {
  double value = 0;
  bool error = false;  // 13 or more significant digits
};

// What one evaluation gave: no result when an operand could not be reached.
struct CalcResult {
  bool produced = false;
  double value = 0;
  bool error = false;
};

// Where a result text goes: a plain cell or a field element of the cell.
enum class CalcTarget { kCell, kCharField, kNumeralField };

class CKeisenCalc {
 public:
  static constexpr std::size_t kMaxExpressionBytes = 60;
  static constexpr std::size_t kMaxTokens = 60;
  static constexpr std::uint16_t kMaxNumberChars = 12;
  static constexpr std::uint16_t kFormulaMarker = 4098;

  // The context of the process.
  static CKeisenCalc& Instance();

  // False for an invalid expression (the context then holds no formula).
  [[nodiscard]] bool Tokenize(std::string_view expression);
  [[nodiscard]] bool IsValid() const { return valid_; }
  [[nodiscard]] const std::string& Expression() const { return expression_; }
  // Positions the user points to, and N, the steps between them.
  [[nodiscard]] std::int32_t PositionCount() const { return positions_; }
  [[nodiscard]] std::int32_t StepCount() const { return positions_ - 1; }
  [[nodiscard]] const std::vector<CalcToken>& Tokens() const { return tokens_; }
  // Token indices in evaluation order, up to the end of the operands.
  [[nodiscard]] const std::vector<std::size_t>& Order() const { return order_; }

  // The prompt texts of every position, in pointing order; empty when invalid.
  [[nodiscard]] std::vector<std::u16string> GetPrompts() const;

  // Walks the evaluation order; the reader answers each name, sum or average
  // operand (nullopt: unreachable, the evaluation gives no result).
  using OperandReader = std::function<std::optional<CalcNumber>(const CalcToken& token)>;
  [[nodiscard]] CalcResult Evaluate(const OperandReader& read) const;
  // False for a division by zero.
  [[nodiscard]] static bool Apply(std::uint16_t op, double a, double b, double& out);

  [[nodiscard]] static CalcNumber ParseNumber(std::string_view sjis);
  // The result text in UTF-16; "?" for an error.
  [[nodiscard]] static std::u16string FormatNumber(double value, bool error, const CalcSettings& settings,
                                                   CalcTarget target);

  CalcSettings& Settings() { return settings_; }
  [[nodiscard]] const CalcSettings& Settings() const { return settings_; }
  // Steps P[1] .. P[N+1] as (column step, line step).
  struct Step {
    std::int16_t column = 0;
    std::int16_t line = 0;
  };
  std::vector<Step>& Steps() { return steps_; }

  // The formula record of the current formula.
  [[nodiscard]] std::vector<char16_t> StoreFormula() const;
  // False when the units are no formula record; the context is unchanged then.
  [[nodiscard]] bool LoadFormula(const std::u16string_view units);

 private:
  [[nodiscard]] bool ToPostfix();
  void Clear();

  std::string expression_;
  bool valid_ = false;
  std::int32_t positions_ = 0;
  std::vector<CalcToken> tokens_;
  std::vector<std::size_t> order_;
  CalcSettings settings_;
  std::vector<Step> steps_;
};

}  // namespace mavo::ovmavo
