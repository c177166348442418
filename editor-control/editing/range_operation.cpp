#include "editor-control/editing/range_operation.h"

#include <algorithm>
#include <exception>

#include "editor-control/caret/caret_edit_services.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/element_access.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/line_sort.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_convert.h"
#include "editor-control/editing/range_edit_text.h"
#include "editor-control/editing/range_elements.h"
#include "editor-control/editing/range_spacing.h"
#include "editor-control/editing/range_page_ops.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"

namespace mavo::ovmavo {
namespace {

using namespace range_op;

struct AccessorStep {
  AccessorKind kind;
  AccessorOperation op;
  bool attach;  // attached at the caret first
};

bool AccessorOf(std::int32_t op, AccessorStep& out) {
  using K = AccessorKind;
  using O = AccessorOperation;
  switch (op) {
    case kSetRuby: out = {K::kRuby, O::kInsert, true}; return true;
    case kSetCharacterField: out = {K::kCharacterField, O::kInsert, false}; return true;
    case kSetNumeralField: out = {K::kNumeralField, O::kInsert, false}; return true;
    case kSetDateField: out = {K::kDateField, O::kInsert, false}; return true;
    case kSetTimeField: out = {K::kTimeField, O::kInsert, false}; return true;
    case kSetDocumentInfoField: out = {K::kDocumentInfoField, O::kInsert, false}; return true;
    case kSetPageNumberField: out = {K::kPageNumberField, O::kInsert, false}; return true;
    case kCancelRuby: out = {K::kRuby, O::kCancel, true}; return true;
    case kSetIndexEntry: out = {K::kIndexEntry, O::kInsert, true}; return true;
    case kCancelIndexEntry: out = {K::kIndexEntry, O::kCancel, true}; return true;
    case kCancelField: out = {K::kField, O::kCancel, true}; return true;
    case 171: out = {K::kCharacterField, O::kChange, false}; return true;
    case 172: out = {K::kNumeralField, O::kChange, false}; return true;
    case 173: out = {K::kDateField, O::kChange, false}; return true;
    case 174: out = {K::kTimeField, O::kChange, false}; return true;
    case 175: out = {K::kDocumentInfoField, O::kChange, false}; return true;
    case kChangePageNumberField: out = {K::kPageNumberField, O::kChange, false}; return true;
    case kGetFirstField: out = {K::kField, O::kRead, true}; return true;
    case kSetHyperlink: out = {K::kHyperlink, O::kInsert, true}; return true;
    case kCancelHyperlink: out = {K::kHyperlink, O::kCancel, true}; return true;
    case kHasHyperlink: out = {K::kHyperlink, O::kHas, true}; return true;
    case kGetHyperlink: out = {K::kHyperlink, O::kRead, true}; return true;
    case kChangeHyperlink: out = {K::kHyperlink, O::kChange, true}; return true;
    default: return false;
  }
}

}  // namespace

std::int32_t CRangeUnit::RunOperation(std::int32_t op, void* arg) {
  std::int32_t result = Execute(op, arg);
  EditOperation bracket(engine_);
  try {
    if (CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr) {
      static_cast<void>(list->DeleteMarkedRanges(this));  // always 1
    }
  } catch (const std::exception&) {
    result = 0;
  }
  return result;
}

std::int32_t CRangeUnit::Execute(std::int32_t op, void* arg) {
  EditOperation bracket(engine_);
  try {
    return Dispatch(op, arg);
  } catch (const std::exception&) {
    return 0;
  }
}

std::int32_t CRangeUnit::Dispatch(std::int32_t op, void* arg) {
  if (!engine_) return 0;
  if (op >= kCopy && op <= kClearLastTarget) {
    const std::int32_t code = Transfer(op);
    if (arg) *static_cast<std::int32_t*>(arg) = code;
    return code == kDone ? 1 : 0;
  }
  AccessorStep step{};
  if (AccessorOf(op, step)) return RunAccessor(op, arg);
  if (op == range_op::kCancelEvenlySpacing) {
    // The worker runs only where the element accessor attaches at the caret.
    if (!RangeWorkerAttachesAtCaret(*engine_)) return 0;
    return CRectUnitAccessor(engine_, this, -1, 0).Cancel();
  }
  if (range_op::IsCharacterCommand(op) || range_op::IsParagraphCommand(op)) {
    EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
    return workers ? workers->RunRangeStyle(*this, op, arg) : 0;
  }
  if (op == range_op::kSortLine) {
    // The member answers the sorter's code: 0 when sorted.
    auto* record = static_cast<RangeSortRecord*>(arg);
    if (!record) return 0;
    record->result = CLineSortEngine(*engine_, *this).Run(record->sortType, record->sortOrder);
    return record->result;
  }
  switch (op) {
    case range_op::kConvertCode: {
      const auto* r = static_cast<const RangeCodeConversionRecord*>(arg);
      if (!r) return 0;
      const ConvertCodeOptions options{r->roman, r->space, r->numeric, r->symbol, r->kana, r->kanji};
      return CCharClassText(engine_).Run(*this, options);
    }
    case range_op::kIsExecutable: {
      auto* r = static_cast<RangeCheckRecord*>(arg);
      if (!r) return 0;
      CommandCheckRecord check;
      check.code = static_cast<std::uint16_t>(r->command);
      check.extras = r->extras;
      check.extraCount = static_cast<std::uint32_t>(std::max<std::int16_t>(r->extraCount, 0));
      const std::int32_t answer = CheckRangeExecutable(*this, check);
      r->result = check.result;
      return answer;
    }
    case range_op::kSetCross: {
      const auto* r = static_cast<const RangeCrossRecord*>(arg);
      if (!r) return 0;
      return CRangeElementAccessor(engine_, this).SetCross(CrossRecord{r->numeral, r->alphabet, r->japanese, r->length});
    }
    case range_op::kCancelCross: return CRangeElementAccessor(engine_, this).CancelCross();
    case range_op::kWholeLineSpacing: {
      auto* r = static_cast<RangeLineSpacingRecord*>(arg);
      return r ? WholeLineSpacingOverRange(*this, *r) : 0;
    }
    case range_op::kPrintOut: {
      auto* r = static_cast<RangePrintRecord*>(arg);
      return r ? PrintOverRange(*this, *r) : 0;
    }
    case range_op::kChangePageStyle: {
      const auto* r = static_cast<const RangePageStyleRecord*>(arg);
      return r ? CRangeEditText(engine_).ChangePageStyle(*this, static_cast<std::uint16_t>(r->styleId)) : 0;
    }
    case range_op::kCancelCorrection: return CancelCorrectionOverRange(*this);
    case range_op::kCorrectionDelete: return CorrectionDeleteOverRange(*this);
    case range_op::kOverlaySet: {
      auto* r = static_cast<RangeOverlayRecord*>(arg);
      CEditCaret* caret = engine_->GetCaret();
      return r && caret ? caret_services::SetOverlayRange(*caret, *this, r->mode, r->result) : 0;
    }
    default: break;
  }
  return 0;
}

std::int32_t CRangeUnit::Transfer(std::int32_t op) {
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  if (!workers) return kInconsistent;
  const int unit = GetUnit();
  if (op >= kClearFirstTarget) {
    if (unit != kUnitCharacter && unit != kUnitWord && unit != kUnitBlock) return kUnitRefused;
    return workers->ClearBlock(*this, op);
  }
  if (unit != kUnitBlock) return workers->TransferRange(*this, op);
  if ((engine_->Host().GetDocumentFlags() & kCorrectionsRecorded) != 0) return kRecordedBlock;
  if (op == kClear) return kDone;  // a block is cleared only with a target
  std::int32_t code = kDone;
  if (op == kCut) code = workers->PrepareBlockCut(*this);
  if (code != kDone) return code;
  if (!Normalize()) return kNoCorners;
  const CEditLocation first = NormalizedStart();
  code = workers->CopyBlock(*this);
  if (op == kCut && code == kDone) code = workers->ClearBlock(*this, kBlockCutClear);
  if (CEditCaret* caret = engine_->GetCaret(); caret && caret->GetPartNumber() == first.PartNumber()) {
    // the caret stays where it was when the corner cannot take it
    static_cast<void>(caret->SetLocation(first.column, first.line, CEditCaret::kPlaceAgain));
  }
  return code;
}

std::int32_t CRangeUnit::RunAccessor(std::int32_t op, void* arg) {
  AccessorStep step{};
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  CEditCaret* caret = engine_->GetCaret();
  if (!AccessorOf(op, step) || !workers || !caret) return 0;
  std::unique_ptr<EditElementAccess> accessor = workers->MakeAccessor(step.kind, caret->GetLocation(), step.attach);
  if (!accessor) return 0;
  return accessor->RunOnRange(step.op, arg, *this);
}

// ---- Over the list, from the engine --------------------------------------------------

namespace {
constexpr int kRangeFunction = 4;
constexpr std::uint32_t kModifiedBits = 0xC0000000u;
}  // namespace

int CEditPublic::RunRangeListOperation(int operation, void* arg) {
  CEditCaret* caret = GetCaret();
  CEditRange* list = GetRangeList();
  if (!caret || !list) return 0;
  const bool wasOpen = caret->HasOpenRange();
  const bool rangeMode = host_.GetFunctionMode() == kRangeFunction;
  const std::uint32_t before = host_.GetDocumentFlags();
  int result = 0;
  try {
    static_cast<void>(caret->EndRange(0));  // a range that cannot be listed is dropped
    result = list->RunOperation(operation, arg);
    if (wasOpen) {
      caret->ReopenRange(list->TakeLast());
    } else if (!rangeMode) {
      caret->CancelRanges(false, 0);
    }
  } catch (...) {
    caret->CancelRanges(false, 0);
    throw;
  }
  if (operation == range_op::kCopy) {
    host_.PutDocumentFlags((host_.GetDocumentFlags() & ~kModifiedBits) | (before & kModifiedBits));
  }
  return result;
}

bool CEditPublic::IsCaretInsideRange() {
  CEditCaret* caret = GetCaret();
  CEditRange* list = GetRangeList();
  CRangeUnit* range = list ? list->GetRange(0, false) : nullptr;
  if (!caret || !range) return false;
  const CEditLocation& at = caret->GetLocation();
  const CEditLocation& low = range->NormalizedStart();
  const CEditLocation& high = range->NormalizedEnd();
  if (at.part != low.part || !(at.GetArea(*this) == low.GetArea(*this))) return false;
  return at.line >= low.line && at.line <= high.line;
}

}  // namespace mavo::ovmavo
