// The Edit object's members of the table calculation: expressions go over
// as multibyte strings of at most 60 bytes, the options packed as flag bits.

#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/rulelines/calc_format_file.h"
#include "editor-control/rulelines/keisen_calc.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_calc_cells.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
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
    if (end + width > CKeisenCalc::kMaxExpressionBytes) break;
    end += width;
  }
  return bytes.substr(0, end);
}

// Decimal, Space, MathInsert, Regulation, NumberType, InsertComma and CommaType from argument first on.
CalcSettings Settings(const MacroArgList& args, std::uint32_t first) {
  constexpr std::int32_t kRoundingMask = 0x03;
  CalcSettings s;
  s.keepFormula = args.GetArgNamed(first)->ToBool();
  s.decimals = static_cast<std::uint8_t>(args.GetArgNamed(first + 1)->ToLong());
  s.trailingBlanks = static_cast<std::uint8_t>(args.GetArgNamed(first + 2)->ToLong());
  s.rounding = static_cast<std::uint8_t>(args.GetArgNamed(first + 3)->ToLong() & kRoundingMask);
  s.fullWidthDigits = args.GetArgNamed(first + 4)->ToBool();
  s.commas = args.GetArgNamed(first + 5)->ToBool();
  s.fullWidthComma = args.GetArgNamed(first + 6)->ToBool();
  return s;
}

// The control's numeral fields as the calculation reads and fills them.
class ControlNumeralFields final : public CalcNumeralFields {
 public:
  explicit ControlNumeralFields(CVantorControl& control) : control_(control) {}

  bool ReadValue(std::uint16_t part, std::int32_t position, std::u16string& text) override {
    CTextStore* store = Store(part);
    if (!store) return false;
    CElementEditor editor(store, control_.GetDocumentModel());
    return CValueFieldAccessor::ReadValueText(editor, position, text);
  }

  bool WriteValue(std::uint16_t part, std::int32_t position, std::u16string_view text) override {
    CTextStore* store = Store(part);
    CEditPublic* edit = control_.GetEditPublic();
    CControlCommandWorkers* workers = CommandWorkersOf(control_);
    if (!store || !edit || !workers) return false;
    std::unique_ptr<CElementAccessor> accessor = MakeFieldAccessor(AccessorKind::kNumeralField, *workers, *edit);
    auto* numeral = dynamic_cast<CValueFieldAccessor*>(accessor.get());
    CElementEditor editor(store, control_.GetDocumentModel());
    return numeral && numeral->SetFieldValue(editor, position, text) == 1;
  }

 private:
  CTextStore* Store(std::uint16_t part) {
    CDocumentModel* model = control_.GetDocumentModel();
    CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
    CTextStore* store = nullptr;
    return stores && stores->FindStore(part, store) ? store : nullptr;
  }

  CVantorControl& control_;
};

void AppendText(MacroValue& array, std::int32_t& index, const std::u16string& text) {
  MacroValue v;
  panes::SetText(v, text);
  automation::MacroArray::SetByIndex(array, index++, v);
}

}  // namespace

CEditPublic* CEditObject::Calculation() const {
  Context c;
  return Resolve(c) ? c.control->GetEditPublic() : nullptr;
}

namespace {

// The numeral fields of the control whose engine runs the calculation.
std::unique_ptr<CalcNumeralFields> FieldsOf(CEditPublic& engine) {
  auto* control = dynamic_cast<CVantorControl*>(&engine.Host());
  return control ? std::make_unique<ControlNumeralFields>(*control) : nullptr;
}

}  // namespace

// SetCalculate (Expression, MathVec, MathLoop, Decimal, Space, MathInsert,
// Regulation, NumberType, InsertComma, CommaType, AddLoop).
void CEditObject::MemberSetCalculate(Args& args, Value&) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  CalcSettings settings = Settings(args, 3);
  settings.direction = args.GetArgNamed(1)->ToBool() ? 1 : 0;
  CKeisenCalcCells::Instance().SetCalculate(*engine, Expression(panes::ArgText(*args.GetArgNamed(0))), settings,
                                            args.GetArgNamed(2)->ToShort(), args.GetArgNamed(10)->ToShort(),
                                            FieldsOf(*engine).get());
}

// CalculateMode (Expression, Decimal, Space, MathInsert, Regulation, NumberType, InsertComma, CommaType):
// the prompts of the positions to point to; none for an expression that is no formula.
void CEditObject::MemberGetCalculateMode(Args& args, Value& result) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  CKeisenCalc& calc = CKeisenCalc::Instance();
  calc.Settings() = Settings(args, 1);
  static_cast<void>(calc.Tokenize(Expression(panes::ArgText(*args.GetArgNamed(0)))));  // invalid: no prompts
  CKeisenCalcCells::Instance().StartPointing(*engine);
  result.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (const std::u16string& prompt : calc.GetPrompts()) AppendText(result, index, prompt);
}

void CEditObject::MemberReCalculate(Args&, Value& result) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  std::int16_t number = 0;
  result.SetLong(CKeisenCalcCells::Instance().Recalculate(*engine, CKeisenCalcCells::kRecompute, number, FieldsOf(*engine).get()));
}

void CEditObject::MemberDeleteReCalculate(Args&, Value& result) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  std::int16_t number = 0;
  result.SetLong(CKeisenCalcCells::Instance().Recalculate(*engine, CKeisenCalcCells::kDelete, number, FieldsOf(*engine).get()));
}

void CEditObject::MemberReCalculateNumber(Args& args, Value& result) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  std::int16_t number = 0;
  result.SetLong(CKeisenCalcCells::Instance().Recalculate(*engine, CKeisenCalcCells::kCount, number, FieldsOf(*engine).get()));
  MacroValue n;
  n.SetShort(number);
  if (args.GetCount() > 0) args.CopyArg(0, n);
}

void CEditObject::MemberSetCalculateFileName(Args& args, Value& result) {
  if (!Calculation()) return;
  result.SetLong(CalcFormatFile::Instance().SetFileName(panes::ArgText(*args.GetArgNamed(0))));
}

void CEditObject::MemberCalculatePointing(Args&, Value& result) {
  CEditPublic* engine = Calculation();
  if (!engine) return;
  result.SetLong(CKeisenCalcCells::Instance().Point(*engine));
}

// The control that last started a calculation takes the pointing back.
void CEditObject::MemberCalculatePointingBack(Args&, Value&) {
  if (Calculation()) CKeisenCalcCells::Instance().PointBack();
}

void CEditObject::MemberCalculate(Args&, Value&) {
  if (CEditPublic* engine = Calculation()) CKeisenCalcCells::Instance().Finish(*engine, FieldsOf(*engine).get());
}

void CEditObject::MemberReadCalculateExpression(Args&, Value& result) {
  if (!Calculation()) return;
  const CalcFormatList list = CalcFormatFile::Instance().Load();
  result.MakeArray();
  std::int32_t index = platform::kMacroArrayLowerBound;
  std::string text;
  for (std::size_t i = 0; i < list.Count() && list.Entry(i, text); ++i) {
    std::u16string unicode = platform::AnsiToUnicode(text);
    if (unicode.size() > kMaxExpressionUnits) unicode.resize(kMaxExpressionUnits);
    AppendText(result, index, unicode);
  }
}

// The list is replaced whole by the array's texts, in order.
void CEditObject::MemberWriteCalculateExpression(Args& args, Value&) {
  if (!Calculation()) return;
  MacroValue array;
  array.CopyViewDeref(*args.GetArgNamed(0));
  if (array.Type() != platform::kMacroArray) return;
  CalcFormatList list;
  const std::uint32_t n = platform::MacroArrayCount(array);
  for (std::uint32_t i = 0; i < n; ++i) {
    MacroValue v;
    v.CopyViewDeref(automation::MacroArray::InOrder(array, i));
    if (!list.Append(Expression(panes::ArgText(v)))) break;
  }
  static_cast<void>(CalcFormatFile::Instance().Save(list));  // the member reports nothing
}

}  // namespace mavo::ovmavo
