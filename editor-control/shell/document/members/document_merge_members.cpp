// The document's mail-merge members over the document model's merge data.

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/members/merge_field_records.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "platform/macro/macro_runtime.h"

#include <optional>
#include <tuple>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::size_t kMaxFieldName = 255;
// The format number of record-count sources, which the automation calls format 2.
constexpr std::uint32_t kFormatRecordCount = CMergeDataTable::kNamesFromRecordCount;
constexpr std::int16_t kAutomationFormatRecordCount = 2;

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

std::u16string TextOf(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

std::optional<std::u16string> OptionalText(const MacroValue& v) {
  MacroValue d;
  d.CopyViewDeref(v);
  if (d.Type() == platform::kMacroEmpty) return std::nullopt;
  return TextOf(d);
}

void SetText(MacroValue& v, const std::u16string& text) {
  MacroStringRef s(text.c_str());
  v.SetString(s);
}

CMergeDataTable* MergeData(CVantorControl& control, bool create) {
  CDocumentModel* model = control.GetDocumentModel();
  return model ? model->GetMergeData(create ? 1 : 0) : nullptr;
}

void EnsureLoaded(CMergeDataTable& merge) {
  // a source that cannot be loaded leaves the table empty, which the member reads
  if (!(merge.State() & CMergeDataTable::kSourceLoaded)) static_cast<void>(merge.LoadDataSource());
}

}  // namespace

void CVantorDocument::MemberGetPrintMergeFileName(Args&, Value& result) {
  CMergeDataTable* merge = MergeData(control_, false);
  SetText(result, merge ? merge->Source().value_or(u"") : std::u16string());
}

void CVantorDocument::MemberGetPrintMergeFileFormat(Args&, Value& result) {
  CMergeDataTable* merge = MergeData(control_, false);
  const bool recordCount = merge && (merge->State() & CMergeDataTable::kNameStateMask) == kFormatRecordCount;
  result.SetShort(recordCount ? 2 : 1);
}

void CVantorDocument::MemberGetMergeFieldIndexCount(Args&, Value& result) {
  CMergeDataTable* merge = MergeData(control_, true);
  if (!merge) return result.SetShort(0);
  EnsureLoaded(*merge);
  result.SetShort(static_cast<std::int16_t>(merge->ListedFieldCount()));
}

void CVantorDocument::MemberPutMergeFieldIndexCount(Args& args, Value&) {
  CMergeDataTable* merge = MergeData(control_, true);
  if (!merge) return;
  // A refused count leaves the table without fields, which the readers answer as empty.
  static_cast<void>(merge->SetFieldCount(args.GetCount() > 0 ? args.GetArg(args.GetCount() - 1)->ToShort() : 0));
  RefreshMergeFieldFrames(control_);
}

void CVantorDocument::MemberGetMergeFieldIndex(Args&, Value& result) {
  CMergeDataTable* merge = MergeData(control_, true);
  if (!merge) return;
  EnsureLoaded(*merge);
  result.MakeArray();
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  for (std::int32_t i = 0; i < merge->ListedFieldCount(); ++i) {
    std::u16string name;
    // an unknown field reads as an empty name
    static_cast<void>(merge->GetFieldName(i + 1, name));
    if (name.size() > kMaxFieldName) name.resize(kMaxFieldName);
    MacroValue v;
    SetText(v, name);
    automation::MacroArray::SetByIndex(result, base + i, v);
  }
}

// FileName, PassWord, Format, Count. The merge data keeps no password: the
// source is opened by its reader, which asks for one when it needs it.
void CVantorDocument::MemberSetPrintMergeFileName(Args& args, Value&) {
  CMergeDataTable* merge = MergeData(control_, true);
  if (!merge) return;
  const auto before = std::make_tuple(merge->Source(), merge->State(), merge->FieldCount());
  const std::u16string fileName = TextOf(Arg(args, 0));
  const bool recordCount = Arg(args, 2).ToShort() == kAutomationFormatRecordCount;
  const std::int16_t count = Arg(args, 3).ToShort();
  if (fileName.empty()) {
    merge->ClearSource();
  } else {
    merge->SetSource(fileName, u"", recordCount ? kFormatRecordCount : CMergeDataTable::kNamesUnknown);
    // A refused count leaves the table without fields, which the readers answer as empty.
    if (count > 0) static_cast<void>(merge->SetFieldCount(count));
  }
  if (before != std::make_tuple(merge->Source(), merge->State(), merge->FieldCount())) {
    RefreshMergeFieldFrames(control_);
  }
}

// RangeName, Range, Title.
void CVantorDocument::MemberSetMergeCalcOption(Args& args, Value&) {
  CMergeDataTable* merge = MergeData(control_, true);
  if (!merge) return;
  merge->SetCalcOptions(OptionalText(Arg(args, 0)), OptionalText(Arg(args, 1)), Arg(args, 2).ToShort());
}

void CVantorDocument::MemberGetMergeCalcOption(Args&, Value& result) {
  std::optional<std::u16string> rangeName, range;
  std::int32_t title = 0;
  if (CMergeDataTable* merge = MergeData(control_, false)) merge->GetCalcOptions(rangeName, range, title);
  result.MakeArray();
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  MacroValue v0, v1, v2;
  SetText(v0, rangeName.value_or(u""));
  SetText(v1, range.value_or(u""));
  v2.SetShort(static_cast<std::int16_t>(title));
  automation::MacroArray::SetByIndex(result, base, v0);
  automation::MacroArray::SetByIndex(result, base + 1, v1);
  automation::MacroArray::SetByIndex(result, base + 2, v2);
}

}  // namespace mavo::ovmavo
