// The reading members of IRange: the range's text in the shapes GetString
// knows, its first field and its hyperlink as named arrays.

#include <new>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_reading.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/document/cursor/range_object.h"
#include "editor-control/shell/document/cursor/range_field_keys.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroArray;
using automation::MacroValue;

// Answers a range's text, first field and hyperlink as script values, filling arrays one element
// at a time. Each member first reaches the range through its engine and returns early when that
// fails, so the result stays as the caller passed it. GetString picks one reader by its first
// argument; the field and hyperlink members run a range operation that fills a record, then turn
// that record into an array.
constexpr std::int32_t kByLines = 1;
constexpr std::int32_t kByPieces = 3;
constexpr std::int32_t kWithFlags = 4;
constexpr std::int32_t kByParagraphs = 5;

// Writes at lower bound plus count, which is the next free index as long as the indexes run
// without a gap: with bound 0 and two elements, the third goes to index 2.
void Append(MacroValue& array, MacroValue& element) {
  const std::int32_t base = platform::MacroArrayLowerBound(array);
  MacroArray::SetByIndex(array, base + static_cast<std::int32_t>(platform::MacroArrayCount(array)), element);
}

void TextArray(MacroValue& result, const std::vector<std::u16string>& texts) {
  result.MakeArray();
  for (const std::u16string& t : texts) {
    MacroValue v;
    panes::SetText(v, t);
    Append(result, v);
  }
}

void Flagged(MacroValue& result, const std::vector<std::vector<range_reading::FlaggedLine>>& pieces) {
  result.MakeArray();
  for (const auto& lines : pieces) {
    MacroValue texts;
    MacroValue flags;
    texts.MakeArray();
    flags.MakeArray();
    for (const range_reading::FlaggedLine& line : lines) {
      MacroValue t;
      panes::SetText(t, line.text);
      Append(texts, t);
      MacroValue perChar;
      perChar.MakeArray();
      for (std::int16_t flag : line.flags) {
        MacroValue f;
        f.SetShort(flag);
        Append(perChar, f);
      }
      Append(flags, perChar);
    }
    MacroArray::SetByKey(result, u"文字列", texts);
    MacroArray::SetByKey(result, u"属性ﾌﾗｸﾞ", flags);
  }
}

}  // namespace

void CRangeObject::MemberGetString(Args& args, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  std::unique_ptr<CEditText> text(new (std::nothrow) CEditText(engine));
  if (!text) return;
  // A missing argument reads as 0, which no case names, so it takes the default and gives the
  // whole text as one string; an unknown number does the same.
  const std::int32_t type = args.IsArgEmpty(0) ? 0 : args.GetArgNamed(0)->ToLong();
  switch (type) {
    case kByLines: return TextArray(result, range_reading::Lines(*range, *text));
    case kByPieces: return TextArray(result, range_reading::PieceTexts(*range, *text));
    case kWithFlags: return Flagged(result, range_reading::FlaggedLines(*range, *text));
    case kByParagraphs: return TextArray(result, range_reading::Paragraphs(*range, *text));
    default:
      // Without a whole text to give, the result stays untouched.
      if (const auto whole = range_reading::Whole(*range, *text)) panes::SetText(result, *whole);
      return;
  }
}

void CRangeObject::MemberGetFirstField(Args&, Value& result) {
  CEditPublic* engine = nullptr;
  CRangeUnit* range = nullptr;
  if (!Reach(engine, range)) return;
  RangeFieldReadRecord record;
  if (range->Execute(range_op::kGetFirstField, &record) == 0) return;
  FieldReadResult(record, result);
}

void CRangeObject::MemberGetHyperlink(Args&, Value& result) {
  RangeHyperlinkReadRecord record;
  std::int32_t done = 0;
  // Two failures look alike to the caller: the range is gone, or the operation ran and answered 0.
  // The array is made after both checks, so neither leaves a half-made one behind.
  if (!Run(range_op::kGetHyperlink, &record, done) || done == 0) return;
  result.MakeArray();
  const std::pair<const char16_t*, const std::u16string*> parts[] = {
      {u"Caption", &record.caption}, {u"Address", &record.address}, {u"SubAddress", &record.subAddress}};
  for (const auto& [key, text] : parts) {
    MacroValue v;
    panes::SetText(v, *text);
    MacroArray::SetByKey(result, key, v);
  }
}

}  // namespace mavo::ovmavo
