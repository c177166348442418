// The formula language: characters to tokens, tokens to evaluation order,
// the prompts of the positions to point to, and the evaluation itself.

#include <algorithm>
#include <vector>

#include "editor-control/rulelines/keisen_calc.h"
#include "editor-control/rulelines/keisen_calc_chars.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using T = CalcToken;

// What stands before the character being read.
enum class Before { kStart, kOperand, kRangeMark, kOpen, kClose, kOperator, kEquals, kSign };

std::uint16_t OperatorClass(CalcChar c) {
  switch (c) {
    case CalcChar::kOpen: return T::kOpen;
    case CalcChar::kClose: return T::kClose;
    case CalcChar::kMultiply: return T::kMultiply;
    case CalcChar::kDivide: return T::kDivide;
    case CalcChar::kAdd: return T::kAdd;
    case CalcChar::kSubtract: return T::kSubtract;
    default: return T::kEquals;
  }
}

// Whether an operator may stand where no operand precedes it.
bool OperatorAllowed(Before before, std::uint16_t op) {
  const bool sign = op == T::kAdd || op == T::kSubtract;
  switch (before) {
    case Before::kStart: return op == T::kOpen || sign || op == T::kEquals;
    case Before::kOpen: return op == T::kOpen || sign;
    case Before::kOperator: return op == T::kOpen;
    case Before::kClose: return op != T::kOpen;
    default: return false;
  }
}

int ArrivingPriority(std::uint16_t c) {
  switch (c) {
    case T::kOpen: return 5;
    case T::kMultiply:
    case T::kDivide: return 3;
    case T::kAdd:
    case T::kSubtract: return 1;
    default: return 0;  // close, end of operands
  }
}

int StackPriority(std::uint16_t c) {
  switch (c) {
    case T::kMultiply:
    case T::kDivide: return 4;
    case T::kAdd:
    case T::kSubtract: return 2;
    default: return 0;  // open, start entry
  }
}

std::u16string NameOf(const CalcToken& t) {
  std::u16string name = platform::AnsiToUnicode(t.text);
  if (name.size() > 59) name.resize(59);
  return name;
}

std::u16string Prompt(const CalcToken& t, const char16_t* place) {
  return u"［" + NameOf(t) + u"］の" + place + u"を指定してください";
}

}  // namespace

CKeisenCalc& CKeisenCalc::Instance() {
  static CKeisenCalc calc;
  return calc;
}

void CKeisenCalc::Clear() {
  valid_ = false;
  positions_ = 0;
  tokens_.clear();
  order_.clear();
}

bool CKeisenCalc::Tokenize(std::string_view expression) {
  Clear();
  expression_ = std::string(expression.substr(0, std::min(expression.size(), kMaxExpressionBytes)));
  tokens_.push_back(CalcToken{});
  Before before = Before::kStart;
  bool negateNext = false;
  bool seenEquals = false;
  std::size_t equalsToken = 0;
  std::size_t at = 0;
  while (at < expression_.size()) {
    const CalcCharRead r = ReadCalcChar(expression_, at);
    if (r.cls == CalcChar::kEnd) break;
    const std::size_t start = at;
    at += r.bytes;
    if (r.cls == CalcChar::kBlank) continue;
    const bool digit = r.cls == CalcChar::kNumber;
    if (r.cls == CalcChar::kName || digit) {
      if (before == Before::kOperand || before == Before::kRangeMark) {
        CalcToken& t = tokens_.back();
        const bool named = t.Class() == T::kName || t.IsRange();
        if (before == Before::kRangeMark || (!named && !digit)) ++positions_;  // a range's name, or 1月
        if (before == Before::kRangeMark) t.offset = static_cast<std::uint16_t>(start);
        if (t.Class() == T::kNumber && !digit) t.kind = static_cast<std::uint16_t>((t.kind & ~T::kClassMask) | T::kName);
        t.text.append(expression_, start, r.bytes);
        ++t.chars;
        t.bytes = static_cast<std::uint16_t>(at - t.offset);
        before = Before::kOperand;
        continue;
      }
      if (before == Before::kClose) return false;
      if (tokens_.size() > kMaxTokens) return false;
      CalcToken t;
      t.kind = static_cast<std::uint16_t>((digit ? T::kNumber : T::kName) | T::kOperand | (negateNext ? T::kNegated : 0));
      t.offset = static_cast<std::uint16_t>(start);
      t.chars = 1;
      t.bytes = static_cast<std::uint16_t>(r.bytes);
      t.text.assign(expression_, start, r.bytes);
      if (!digit) ++positions_;
      tokens_.push_back(std::move(t));
      negateNext = false;
      before = Before::kOperand;
      continue;
    }
    if (r.cls == CalcChar::kSum || r.cls == CalcChar::kAverage) {
      if (before == Before::kOperand || before == Before::kRangeMark || before == Before::kClose) return false;
      if (tokens_.size() > kMaxTokens) return false;
      CalcToken t;
      t.kind = static_cast<std::uint16_t>((r.cls == CalcChar::kSum ? T::kSum : T::kAverage) | T::kOperand |
                                          (negateNext ? T::kNegated : 0));
      t.offset = static_cast<std::uint16_t>(at);
      ++positions_;
      tokens_.push_back(std::move(t));
      negateNext = false;
      before = Before::kRangeMark;
      continue;
    }
    // An operator.
    if (before == Before::kRangeMark) return false;
    const std::uint16_t op = OperatorClass(r.cls);
    if (op == T::kEquals) {
      if (seenEquals) return false;
      seenEquals = true;
    }
    if (before == Before::kOperand) {
      if (op == T::kOpen) return false;
    } else if (!OperatorAllowed(before, op)) {
      return false;
    } else if ((op == T::kAdd || op == T::kSubtract) && before != Before::kClose) {
      negateNext = op == T::kSubtract;  // a sign: a plus is dropped
      before = Before::kSign;
      continue;
    }
    if (tokens_.size() > kMaxTokens) return false;
    CalcToken t;
    t.kind = op;
    t.offset = static_cast<std::uint16_t>(start);
    t.chars = 1;
    t.bytes = static_cast<std::uint16_t>(r.bytes);
    if (op == T::kEquals) equalsToken = tokens_.size();
    tokens_.push_back(std::move(t));
    before = op == T::kOpen ? Before::kOpen : op == T::kClose ? Before::kClose
                                          : op == T::kEquals ? Before::kEquals : Before::kOperator;
  }
  for (const CalcToken& t : tokens_) {
    if (t.Class() == T::kNumber && t.chars > kMaxNumberChars) return false;
  }
  // The last token is the result name, directly after the equals sign.
  if (!seenEquals || before != Before::kOperand) return false;
  if (tokens_.size() != equalsToken + 2 || tokens_.back().Class() != T::kName) return false;
  if ((tokens_.back().kind & T::kNegated) != 0) return false;
  tokens_[equalsToken].kind = T::kEndOperands;
  CalcToken end;
  end.kind = T::kEnd;
  tokens_.push_back(end);
  ++positions_;
  if (!ToPostfix()) {
    Clear();
    return false;
  }
  valid_ = true;
  return true;
}

bool CKeisenCalc::ToPostfix() {
  order_.clear();
  std::vector<std::size_t> stack{0};
  for (std::size_t i = 1; i < tokens_.size(); ++i) {
    const CalcToken& t = tokens_[i];
    if (t.IsOperand()) {
      order_.push_back(i);
      continue;
    }
    const std::uint16_t c = t.Class();
    const int arriving = ArrivingPriority(c);
    while (!stack.empty() && StackPriority(tokens_[stack.back()].Class()) > arriving) {
      order_.push_back(stack.back());
      stack.pop_back();
    }
    if (c == T::kClose) {
      if (stack.empty() || tokens_[stack.back()].Class() != T::kOpen) return false;
      stack.pop_back();
    } else if (c == T::kEndOperands) {
      if (stack.size() != 1 || stack.back() != 0) return false;  // an open parenthesis is left
      break;
    } else {
      stack.push_back(i);
    }
  }
  // Chain the links as the table keeps them; the last leads back to the start entry.
  std::size_t from = 0;
  for (std::size_t i : order_) {
    tokens_[from].link = static_cast<std::uint16_t>(i);
    from = i;
  }
  tokens_[from].link = 0;
  return true;
}

std::vector<std::u16string> CKeisenCalc::GetPrompts() const {
  std::vector<std::u16string> prompts;
  if (!valid_) return prompts;
  for (std::size_t i = 1; i < tokens_.size(); ++i) {
    const CalcToken& t = tokens_[i];
    if (t.Class() == T::kName && i + 1 < tokens_.size() && tokens_[i + 1].Class() == T::kEnd) {
      prompts.push_back(Prompt(t, u"始点"));
      prompts.push_back(Prompt(t, u"終点"));
    } else if (t.Class() == T::kName) {
      prompts.push_back(Prompt(t, u"位置"));
    } else if (t.IsRange()) {
      prompts.push_back(Prompt(t, u"始点"));
      prompts.push_back(Prompt(t, u"終点"));
    }
  }
  return prompts;
}

bool CKeisenCalc::Apply(std::uint16_t op, double a, double b, double& out) {
  switch (op) {
    case T::kMultiply: out = a * b; return true;
    case T::kDivide:
      if (b == 0) return false;
      out = a / b;
      return true;
    case T::kAdd: out = a + b; return true;
    default: out = a - b; return true;
  }
}

CalcResult CKeisenCalc::Evaluate(const OperandReader& read) const {
  CalcResult result;
  if (!valid_) return result;
  std::vector<double> stack;
  for (std::size_t i : order_) {
    const CalcToken& t = tokens_[i];
    if (t.IsOperand()) {
      CalcNumber n;
      if (t.Class() == T::kNumber) {
        n = ParseNumber(t.text);
      } else {
        const std::optional<CalcNumber> got = read(t);
        if (!got) return result;
        n = *got;
      }
      if (n.error) {
        result.produced = true;
        result.error = true;
        return result;
      }
      stack.push_back((t.kind & T::kNegated) ? -n.value : n.value);
      continue;
    }
    if (stack.size() < 2) return result;
    const double b = stack.back();
    stack.pop_back();
    double value = 0;
    if (!Apply(t.Class(), stack.back(), b, value)) {
      result.produced = true;
      result.error = true;
      return result;
    }
    stack.back() = value;
  }
  if (stack.empty()) return result;
  result.produced = true;
  result.value = stack.back();
  return result;
}

}  // namespace mavo::ovmavo
