/*
 * Answers the record members of the mail-merge object from the document's merge table. Each member
 * reaches the table through the control's instance number, so a vanished control or a missing
 * model turns into a default answer or no action. Next, Previous and Jump share one path: load the
 * table, pick the record, then refresh frames and panes. GetRecord also moves the current record,
 * but returns the field texts and skips that refresh. While the record count is 0, the shared path
 * stops before any move.
 */
#include "editor-control/shell/panes/merge_field_records.h"

#include <string>

#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/shell/automation/macro_arg_list.h"
#include "editor-control/shell/automation/macro_value.h"
#include "editor-control/shell/panes/member_helpers.h"
#include "editor-control/shell/panes/member_table.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/model/document_model.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/views/tile_manager.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

using namespace platform;
using namespace panes;
using R = CMergeFieldRecords;


// In these type lists the result comes first and the arguments follow.
constexpr std::uint8_t kTypesRecord[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesGetRecord[] = {kUvraTypeAnyValue, kUvraTypeLong};
constexpr UvraEntry kCount{Fn<R, &R::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCurrent{Fn<R, &R::MemberGetCurrentNumber>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kNext{Fn<R, &R::MemberNext>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kPrevious{Fn<R, &R::MemberPrevious>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kJump{Fn<R, &R::MemberJump>, &kMin1, &kOneArg, kTypesRecord};
constexpr UvraEntry kGetRecord{Fn<R, &R::MemberGetRecord>, &kMin1, &kOneArg, kTypesGetRecord};

constexpr MemberSpec kSpecs[] = {
    {u"Application", &kNoEffectGet, nullptr, Prop}, {u"Parent", &kNoEffectGet, nullptr, Prop},
    {u"Count", &kCount, nullptr, Prop},             {u"CurrentNumber", &kCurrent, nullptr, Prop},
    {u"Next", &kNext, nullptr, Meth},               {u"Previous", &kPrevious, nullptr, Meth},
    {u"Jump", &kJump, nullptr, Meth},               {u"GetRecord", &kGetRecord, nullptr, Meth},
};
constexpr IID kIid{0x2D7E91B4, 0x53A6, 0x4C08, {0x8F, 0x31, 0x0B, 0x6E, 0xD2, 0x47, 0x19, 0xA5}};
constexpr const UvraClassInfo& kClass = MemberClass<kSpecs, kIid>::info;

void EnsureLoaded(CMergeDataTable& table) {
  // Once the loaded bit is set, later calls do not load again.
  if (!(table.State() & CMergeDataTable::kSourceLoaded)) table.LoadDataSource();
}

// No reader of data sources is bound yet, so a loaded table has no records to step through.
std::int32_t RecordCount(const CMergeDataTable&) { return 0; }

std::u16string StoreText(CTextStore& store) {
  // The last unit the store counts is left out: a count of 6 gives 5 units of text, and a count of
  // 1 or 0 gives an empty string.
  const std::int32_t n = store.Count() - 1;
  std::u16string text(static_cast<std::size_t>(n > 0 ? n : 0), u'\0');
  if (n > 0) store.ReadUnits(0, n, text.data());
  return text;
}

}  // namespace

CMergeFieldRecords::CMergeFieldRecords(const CVantorControl& control)
    : CAutomationTarget(&kClass), controlNumber_(control.InstanceNumber()) {}

// The moving members pass true and the queries false; either way the answer can be null and has to
// be checked.
CMergeDataTable* CMergeFieldRecords::Table(bool create) const {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CDocumentModel* model = control ? control->GetDocumentModel() : nullptr;
  return model ? model->GetMergeData(create ? 1 : 0) : nullptr;
}

bool CMergeFieldRecords::SetCurrent(CMergeDataTable& table, std::int32_t n) {
  // The tests that need no data come first, so an unchanged or negative number does not trigger a
  // load.
  if (n == table.CurrentRecord() || n < 0) return false;
  EnsureLoaded(table);
  // A number equal to the count passes; with a count of 0 that leaves record 0 alone.
  if (n > RecordCount(table)) return false;
  table.SetCurrentRecord(n);
  return true;
}

void CMergeFieldRecords::Navigate(std::int32_t step, std::int32_t target) {
  CMergeDataTable* table = Table(true);
  if (!table) return;
  EnsureLoaded(*table);
  if (RecordCount(*table) == 0) return;
  // Step 0 marks a jump, since Next and Previous pass 1 and -1. The result of SetCurrent is
  // ignored, so a refused move still goes on to the refresh.
  if (step != 0) {
    SetCurrent(*table, table->CurrentRecord() + step);
  } else {
    SetCurrent(*table, target);
  }
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control) return;
  CEditPublic* edit = control->GetEditPublic();
  if (CFrameController* frames = edit ? edit->GetFrameController() : nullptr) frames->RefreshMergeFieldFrames();
  CPrintJobList* jobs = control->GetPrintJobList();
  // The panes are left alone while print jobs are listed; the merge frames have already been
  // refreshed by then.
  if (jobs && jobs->GetJobCount() > 0) return;
  if (CTileManager* tiles = control->GetTileManager()) tiles->ChangeEveryPane([](ViewSettings&) {});
}

void CMergeFieldRecords::MemberGetCount(MacroArgList&, MacroValue& result) {
  CMergeDataTable* table = Table(false);
  if (table) EnsureLoaded(*table);
  result.SetLong(table ? RecordCount(*table) : 0);
}

void CMergeFieldRecords::MemberGetCurrentNumber(MacroArgList&, MacroValue& result) {
  const CMergeDataTable* table = Table(false);
  // The answer -1 means there is no table, which keeps that case apart from record 0.
  result.SetLong(table ? table->CurrentRecord() : -1);
}

void CMergeFieldRecords::MemberNext(MacroArgList&, MacroValue&) { Navigate(1, 0); }

void CMergeFieldRecords::MemberPrevious(MacroArgList&, MacroValue&) { Navigate(-1, 0); }

void CMergeFieldRecords::MemberJump(MacroArgList& args, MacroValue&) { Navigate(0, LastArg(args).ToLong()); }

void CMergeFieldRecords::MemberGetRecord(MacroArgList& args, MacroValue& result) {
  // Made before the table lookup, so that the caller gets an array even when there is no table.
  result.MakeArray();
  CMergeDataTable* table = Table(false);
  if (!table) return;
  EnsureLoaded(*table);
  // A refused number leaves the current record in place, and the fields below are then read
  // without a move.
  SetCurrent(*table, LastArg(args).ToLong());
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  // Fields count from 1 while the array starts at its own lower bound: with a bound of 0, field 3
  // lands at index 2. A field without a store becomes an empty string, which keeps the later
  // fields in their places.
  for (std::int32_t i = 1; i <= table->FieldCount(); ++i) {
    CTextStore* store = nullptr;
    table->GetFieldValueStore(i, store);
    MacroValue text;
    SetText(text, store ? StoreText(*store) : std::u16string());
    automation::MacroArray::SetByIndex(result, base + i - 1, text);
  }
}

}  // namespace mavo::ovmavo
