// The Edit object's members of the table calculation: expressions go over
// as multibyte strings of at most 60 bytes, the options packed as flag bits.

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/rulelines/table_calculation.h"
#include "editor-control/shell/document/edit_object.h"
#include "editor-control/shell/edit_command_workers.h"
#include "editor-control/shell/vantor_control.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/ansi_name.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroValue;

constexpr std::size_t kMaxExpressionUnits = 60;

// At most 60 units, then at most 60 bytes, never ending inside a character.
std::string Expression(std::u16string text) {
  if (text.size() > kMaxExpressionUnits) text.resize(kMaxExpressionUnits);
  const std::string bytes = platform::UnicodeToAnsi(text);
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t width = platform::IsShiftJisLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
    if (end + width > CTableCalculation::kMaxExpressionBytes) break;
    end += width;
  }
  return bytes.substr(0, end);
}

std::uint8_t Flag(const MacroArgList& args, std::uint32_t i, std::uint8_t bit) {
  return args.GetArgNamed(i)->ToBool() ? bit : 0;
}

// Decimal, Space, MathInsert, Regulation, NumberType, InsertComma and CommaType from argument first on.
CalculationOptions Options(const MacroArgList& args, std::uint32_t first) {
  CalculationOptions o;
  o.flags = static_cast<std::uint8_t>(
      Flag(args, first, CalculationOptions::kDecimal) |
      (args.GetArgNamed(first + 3)->ToLong() & CalculationOptions::kRegulationMask) |
      Flag(args, first + 4, CalculationOptions::kNumberType) | Flag(args, first + 5, CalculationOptions::kInsertComma) |
      Flag(args, first + 6, CalculationOptions::kCommaType));
  o.space = static_cast<std::uint8_t>(args.GetArgNamed(first + 1)->ToLong());
  o.insert = static_cast<std::uint8_t>(args.GetArgNamed(first + 2)->ToLong());
  return o;
}

void SetText(MacroValue& v, const std::string& multibyte) { panes::SetText(v, platform::AnsiToUnicode(multibyte)); }

}  // namespace

CTableCalculation* CEditObject::Calculation() const {
  Context c;
  if (!Resolve(c)) return nullptr;
  return &c.control->CommandWorkers()->Calculation();
}

// SetCalculate (Expression, MathVec, MathLoop, Decimal, Space, MathInsert,
// Regulation, NumberType, InsertComma, CommaType, AddLoop).
void CEditObject::MemberSetCalculate(Args& args, Value&) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  CalculationOptions o = Options(args, 3);
  o.flags = static_cast<std::uint8_t>(o.flags | Flag(args, 1, CalculationOptions::kVector));
  o.loop = args.GetArgNamed(2)->ToShort();
  o.addLoop = args.GetArgNamed(10)->ToShort();
  static_cast<void>(calc->Set(Expression(panes::ArgText(*args.GetArgNamed(0))), o));  // the member answers nothing
}

// CalculateMode (Expression, Decimal, Space, MathInsert, Regulation, NumberType, InsertComma, CommaType).
void CEditObject::MemberGetCalculateMode(Args& args, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  std::vector<std::int32_t> values;
  const bool accepted = calc->Check(Expression(panes::ArgText(*args.GetArgNamed(0))), Options(args, 1), values);
  result.MakeArray();
  if (!accepted) return;
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (std::int32_t n : values) {
    MacroValue v;
    v.SetLong(n);
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

void CEditObject::MemberReCalculate(Args&, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  std::int16_t number = 0;
  result.SetLong(calc->Recalculate(1, number));
}

void CEditObject::MemberDeleteReCalculate(Args&, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  std::int16_t number = 0;
  result.SetLong(calc->Recalculate(0, number));
}

void CEditObject::MemberReCalculateNumber(Args& args, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  std::int16_t number = 0;
  result.SetLong(calc->Recalculate(2, number));
  MacroValue n;
  n.SetShort(number);
  if (args.GetCount() > 0) args.CopyArg(0, n);
}

void CEditObject::MemberSetCalculateFileName(Args& args, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  result.SetLong(calc->SetFileName(panes::ArgText(*args.GetArgNamed(0))));
}

void CEditObject::MemberCalculatePointing(Args&, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  result.SetLong(calc->Pointing());
}

void CEditObject::MemberCalculatePointingBack(Args&, Value&) {
  if (CTableCalculation* calc = Calculation()) calc->PointingBack();
}

void CEditObject::MemberCalculate(Args&, Value&) {
  if (CTableCalculation* calc = Calculation()) calc->Calculate();
}

void CEditObject::MemberReadCalculateExpression(Args&, Value& result) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  result.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (const std::string& expression : calc->Expressions()) {
    MacroValue v;
    SetText(v, expression);
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

// The elements of an array go in order until the calculation refuses one.
void CEditObject::MemberWriteCalculateExpression(Args& args, Value&) {
  CTableCalculation* calc = Calculation();
  if (!calc) return;
  MacroValue array;
  array.CopyViewDeref(*args.GetArgNamed(0));
  if (array.Type() != platform::kMacroArray) return;
  // Every element is read before the first is stored: an array with a gap is refused whole.
  std::vector<std::string> expressions;
  const std::uint32_t n = platform::MacroArrayCount(array);
  for (std::uint32_t i = 0; i < n; ++i) {
    MacroValue v;
    v.CopyViewDeref(automation::MacroArray::InOrder(array, i));
    expressions.push_back(Expression(panes::ArgText(v)));
  }
  for (const std::string& expression : expressions) {
    if (!calc->StoreExpression(expression)) break;
  }
}

}  // namespace mavo::ovmavo
