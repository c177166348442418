/*
 * Answers macro calls that count, step through and read mail-merge records, working on the one
 * merge table the document model keeps. Members that need records look the table up anew, load its
 * source if that has not happened yet, and then work on the table's current record. Stepping and
 * jumping also refresh the merge fields and the panes. The rows at the end bind the macro names to
 * the members.
 */
#include "editor-control/shell/document/members/merge_field_records.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

// Tests the state bit on every call, so as long as the bit stays clear the next member that needs
// records tries the load again.
void EnsureLoaded(CMergeDataTable& table) {
  // a source that cannot be loaded leaves the table empty, which the members read
  if (!(table.State() & CMergeDataTable::kSourceLoaded)) static_cast<void>(table.LoadDataSource());
}

std::int32_t RecordCount(const CMergeDataTable& table) { return table.RecordCount(); }

}  // namespace

CMergeFieldRecords::CMergeFieldRecords(const CVantorControl& control)
    : CDocumentChild(&MergeFieldRecordsClassInfo(), control) {}

// With create unset the model is asked not to make a table, so merely reading a count or a number
// adds no merge data to the document. Callers must expect null in either case.
CMergeDataTable* CMergeFieldRecords::Table(bool create) const {
  Context c;
  if (!Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetMergeData(create ? 1 : 0) : nullptr;
}

bool CMergeFieldRecords::MakeCurrent(CMergeDataTable& table, std::int32_t n) {
  // These tests come before the load, so a negative number or the record already current never
  // touches the data source. Zero passes. With 3 records and record 1 current, 3 is accepted,
  // while 4 and 1 both answer false.
  if (n < 0 || n == table.CurrentRecord()) return false;
  EnsureLoaded(table);
  if (n > RecordCount(table)) return false;
  table.SetCurrentRecord(n);
  return true;
}

void CMergeFieldRecords::MemberGetCount(Args&, Value& result) {
  CMergeDataTable* table = Table(false);
  if (!table) return result.SetLong(0);
  EnsureLoaded(*table);
  result.SetLong(RecordCount(*table));
}

// Reports the table's position as it stands, without loading the source; -1 means there is no
// table.
void CMergeFieldRecords::MemberGetCurrentNumber(Args&, Value& result) {
  CMergeDataTable* table = Table(false);
  result.SetLong(table ? table->CurrentRecord() : -1);
}

// The merge fields and panes are refreshed after a step once records can be read.
void CMergeFieldRecords::Step(std::int32_t delta) {
  CMergeDataTable* table = Table(true);
  if (!table) return;
  EnsureLoaded(*table);
  // With no records there is nothing to move to, and the fields and panes are left as they are.
  if (RecordCount(*table) == 0) return;
  // Only the sign of delta counts: any value below 1 goes back one record, anything else goes
  // forward one.
  if (delta < 1) {
    table->PreviousRecord();
  } else {
    table->NextRecord();
  }
  // Runs after every step, whereas a jump refreshes only when the record really changed.
  ShowCurrentRecord(*table);
}

// The merge fields show the record now current; so do the panes, unless a
// print job is using them.
void CMergeFieldRecords::ShowCurrentRecord(const CMergeDataTable& table) const {
  Context c;
  if (!Resolve(c)) return;
  RefreshMergeFieldFrames(*c.control);
  ShowMergeRecordInPanes(*c.control, table.CurrentRecord());
}

// A free function, so code that holds only a control can call it. Without an edit object or a
// frame controller it does nothing.
void RefreshMergeFieldFrames(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  if (CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr) {
    frames->RefreshMergeFieldFrames();
  }
}

void CMergeFieldRecords::MemberNext(Args&, Value&) { Step(1); }

void CMergeFieldRecords::MemberPrevious(Args&, Value&) { Step(-1); }

void CMergeFieldRecords::MemberJump(Args& args, Value&) {
  CMergeDataTable* table = Table(true);
  if (!table || args.IsArgEmpty(0)) return;
  // an out-of-range record keeps the current one, which the panes go on showing
  if (MakeCurrent(*table, args.GetArg(0)->ToLong())) ShowCurrentRecord(*table);
}

// Reading a record also makes it the current one, but unlike a jump this does not refresh the
// fields or panes.
void CMergeFieldRecords::MemberGetRecord(Args& args, Value& result) {
  // An array of strings in every case; without a merge table it stays empty.
  result.MakeArray();
  CMergeDataTable* table = Table(false);
  if (!table || args.IsArgEmpty(0)) return;
  // Needed although MakeCurrent loads too: that one returns before loading when the wanted record
  // is already current, and the fields are read below in either case.
  EnsureLoaded(*table);
  // an out-of-range record keeps the current one
  static_cast<void>(MakeCurrent(*table, args.GetArg(0)->ToLong()));
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  // Fields count from 1 while the array starts at its own lower bound. With a bound of 0, field 1
  // goes to index 0; with a bound of 1, it goes to index 1.
  for (std::int32_t i = 1; i <= table->ListedFieldCount(); ++i) {
    std::u16string text;
    static_cast<void>(table->GetFieldText(i, text));  // a missing value reads as empty
    automation::MacroValue v;
    panes::SetText(v, text);
    automation::MacroArray::SetByIndex(result, base + i - 1, v);
  }
}

// Leaves the result untouched; Application and Parent are bound to it.
void CMergeFieldRecords::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using MR = CMergeFieldRecords;

// The result type comes first and the argument type after it: Jump returns nothing and takes a
// long, GetRecord returns any value and takes a long.
constexpr std::uint8_t kTypesRecord[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesGetRecord[] = {kUvraTypeAnyValue, kUvraTypeLong};

constexpr UvraEntry kNoEffect{Fn<MR, &MR::MemberNoEffect>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kCount{Fn<MR, &MR::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCurrent{Fn<MR, &MR::MemberGetCurrentNumber>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kNext{Fn<MR, &MR::MemberNext>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kPrevious{Fn<MR, &MR::MemberPrevious>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kJump{Fn<MR, &MR::MemberJump>, &kMin1, &kOneArg, kTypesRecord};
constexpr UvraEntry kGetRecord{Fn<MR, &MR::MemberGetRecord>, &kMin1, &kOneArg, kTypesGetRecord};

constexpr std::uint32_t M = kUvraKindMethod;
// Rows that carry M are methods; the four without a kind are read as properties.
constexpr Row kRows[] = {
    {u"Application", &kNoEffect},  {u"Parent", &kNoEffect},
    {u"Count", &kCount},           {u"CurrentNumber", &kCurrent},
    {u"Next", &kNext, nullptr, M}, {u"Previous", &kPrevious, nullptr, M},
    {u"Jump", &kJump, nullptr, M}, {u"GetRecord", &kGetRecord, nullptr, M},
};
constexpr IID kIid{0x3E7A91D5, 0x26C4, 0x4B8F, {0xA1, 0x58, 0x0F, 0x6D, 0x92, 0xE3, 0x4C, 0x71}};

}  // namespace

const UvraClassInfo& MergeFieldRecordsClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
