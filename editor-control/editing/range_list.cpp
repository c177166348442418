#include "editor-control/editing/range_list.h"

#include <algorithm>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

constexpr int kRangeModeFunction = 4;
// xovRangeStatusChanged after broken ranges went: type 2 in range mode, else 1.
constexpr std::int32_t kStatusRangesRemoved = 2;

}  // namespace

CEditRange::CEditRange(CEditPublic* engine) : engine_(engine) {}

CEditRange::~CEditRange() = default;

bool CEditRange::IsRangeMode() const { return engine_ && engine_->Host().GetFunctionMode() == kRangeModeFunction; }

bool CEditRange::HasBlockRange() const {
  return std::any_of(ranges_.begin(), ranges_.end(), [](const auto& r) { return r->GetUnit() == kUnitBlock; });
}

CRangeUnit* CEditRange::GetRange(std::int32_t index, bool requireValid) {
  if (index < 0 || index >= Count()) return nullptr;
  CRangeUnit* range = ranges_[static_cast<std::size_t>(index)].get();
  if (requireValid && !range->Reload()) return nullptr;
  return range;
}

void CEditRange::Delete(std::unique_ptr<CRangeUnit>& range) {
  if (!range) return;
  static_cast<void>(range->ReleaseTrackedRange());  // an untracked range has nothing to give back
  range->RemoveDisplay();
  range.reset();
}

int CEditRange::AddRange(std::unique_ptr<CRangeUnit>& range, bool registerIt) {
  if (!range) return 0;
  if (IsRangeMode() && !range->IsValid()) return 0;
  bool merged = false;
  if (registerIt && range->GetUnit() != kUnitBlock) {
    std::int32_t from = range->NormalizedStart().position;
    std::int32_t to = range->NormalizedEnd().position;
    const std::int32_t store = range->NormalizedStart().PartNumber();
    for (auto it = ranges_.begin(); it != ranges_.end();) {
      std::int32_t otherStore = 0, start = 0, end = 0;
      // Ranges that only touch stay apart.
      if ((*it)->ReadTrackedRange(otherStore, start, end) && otherStore == store && start < to && end > from) {
        from = std::min(from, start);
        to = std::max(to, end);
        Delete(*it);
        it = ranges_.erase(it);
        merged = true;
      } else {
        ++it;
      }
    }
    range->TakeUnion(from, to);
    if (!range->RegisterTrackedRange()) return 0;
  }
  if (merged) static_cast<void>(range->Revalidate(1));  // the union is listed even when it cannot be redrawn now
  try {
    ranges_.push_back(std::move(range));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr) caret->ClearRangePick();
  return 1;
}

int CEditRange::AppendPending(std::unique_ptr<CRangeUnit>& range) {
  if (!range) return 0;
  try {
    pending_.push_back(std::move(range));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

std::vector<std::unique_ptr<CRangeUnit>> CEditRange::TakePending() { return std::exchange(pending_, {}); }

bool CEditRange::LinesGone(CRangeUnit& range) {
  const auto shown = [&range](std::int32_t line) { return range.IsMemberLine(line); };
  switch (range.GetUnit()) {
    case kUnitWholeText: return false;
    case kUnitToEnd: return !shown(range.NormalizedStart().line);
    default: return !shown(range.NormalizedStart().line) || !shown(range.NormalizedEnd().line);
  }
}

int CEditRange::RemoveRanges(int mode, const CRangeUnit* named) {
  for (std::size_t i = 0; i < ranges_.size();) {
    CRangeUnit& range = *ranges_[i];
    const bool valid = range.Revalidate(mode) == 1;
    if ((!valid && (!named || named == &range)) || LinesGone(range)) {
      range.RemoveDisplay();
      released_.push_back(std::move(ranges_[i]));
      ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    range.SetEnabledUnits(kAllRangeUnits);
    ++i;
  }
  return 1;
}

int CEditRange::DeleteMarkedRanges(const CRangeUnit* named) {
  if (lock_ != 0) return 1;
  static_cast<void>(RemoveRanges(1, named));  // always 1
  if (CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr) static_cast<void>(caret->UpdateRangeCommands(1));  // always 1
  if (engine_) engine_->Host().FireRangeStatusChanged(IsRangeMode() ? 2 : 1, kStatusRangesRemoved);
  return 1;
}

int CEditRange::RemoveRangeAt(std::int32_t index, bool keep) {
  if (index < 0 || index >= Count()) return 1;
  auto it = ranges_.begin() + index;
  if (keep) {
    (*it)->RemoveDisplay();
    released_.push_back(std::move(*it));
  } else {
    Delete(*it);
  }
  ranges_.erase(it);
  return 1;
}

int CEditRange::ClearReleased() {
  while (!released_.empty()) {
    Delete(released_.back());
    released_.pop_back();
  }
  return 0;
}

int CEditRange::ReleaseAll() {
  static_cast<void>(ClearReleased());  // always 0
  while (!ranges_.empty()) {
    ranges_.back()->RemoveDisplay();
    released_.push_back(std::move(ranges_.back()));
    ranges_.pop_back();
  }
  return 0;
}

void CEditRange::DeleteAll() {
  while (!ranges_.empty()) {
    Delete(ranges_.back());
    ranges_.pop_back();
  }
}

bool CEditRange::Revive() {
  if (!ranges_.empty() || released_.empty()) return false;
  while (!released_.empty()) {
    std::unique_ptr<CRangeUnit> range = std::move(released_.back());
    released_.pop_back();
    if (range->GetUnit() == kUnitBlock || !range->Reload() || AddRange(range, false) != 1) {
      Delete(range);
      static_cast<void>(ClearReleased());  // always 0
      DeleteAll();
      return false;
    }
  }
  for (auto& range : ranges_) range->UpdateDisplay();
  return true;
}

void CEditRange::SetLock(std::uint16_t lock) {
  lock_ = lock;
  if (lock_ == 0) static_cast<void>(DeleteMarkedRanges(nullptr));  // always 1
}

void CEditRange::PutLump(std::int32_t value) {
  if (value == 1 || value == 4) {
    lock_ = static_cast<std::uint16_t>(value);
    return;
  }
  if (value == 2) {
    lock_ = 2;
    recorded_.clear();
    return;
  }
  if (value != 0 || lock_ == 0) return;
  const std::uint16_t was = std::exchange(lock_, std::uint16_t{0});
  if (was == 4) return;
  if (was == 2 && engine_) {
    CEditText text(engine_);
    for (const RecordedLines& r : recorded_) {
      // a part or line gone since the change has nothing left to lay out
      if (text.SelectPart(r.part) != 1 || text.SetLine(r.first) < 0) continue;
      static_cast<void>(text.RelayoutFromLine(r.last));  // a line that cannot be laid out stays as it was
    }
    recorded_.clear();
    if (CEditCaret* caret = engine_->GetCaret()) caret->UpdateCaretPosition();
  }
  static_cast<void>(DeleteMarkedRanges(nullptr));  // always 1
}

bool CEditRange::RecordLines(std::uint16_t part, std::int32_t first, std::int32_t last) {
  if (lock_ != 2 || last == -1) return false;
  for (RecordedLines& r : recorded_) {
    if (r.part != part) continue;
    r.first = std::min(r.first, first);
    r.last = std::max(r.last, last);
    return true;
  }
  try {
    recorded_.push_back({part, first, last});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

CRangeUnit* CEditRange::FindBySerial(std::uint32_t serial) const {
  for (const auto* list : {&ranges_, &released_, &pending_}) {
    for (const auto& r : *list) {
      if (r->Serial() == serial) return r.get();
    }
  }
  return nullptr;
}

std::int32_t CEditRange::IndexOf(const CRangeUnit* range) const {
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    if (ranges_[i].get() == range) return static_cast<std::int32_t>(i);
  }
  return -1;
}

int CEditRange::FixPoint(CEditCaret& caret) {
  // Only this list's own caret closes into it.
  if (caret.Engine() != engine_ || !caret.HasOpenRange()) return 0;
  return caret.EndRange(0);
}

std::unique_ptr<CRangeUnit> CEditRange::TakeLast() {
  if (ranges_.empty()) return nullptr;
  std::unique_ptr<CRangeUnit> last = std::move(ranges_.back());
  ranges_.pop_back();
  static_cast<void>(last->ReleaseTrackedRange());  // an open range follows the caret, not the text
  return last;
}

std::unique_ptr<CRangeUnit> CEditRange::TakeLastPending() {
  if (pending_.empty()) return nullptr;
  std::unique_ptr<CRangeUnit> last = std::move(pending_.back());
  pending_.pop_back();
  return last;
}

bool CEditRange::Discard(const CRangeUnit* range) {
  bool listed = false;
  for (auto* list : {&ranges_, &released_, &pending_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (it->get() != range) continue;
      listed = list == &ranges_;
      std::unique_ptr<CRangeUnit> gone = std::move(*it);
      list->erase(it);
      Delete(gone);
      return listed;
    }
  }
  return listed;
}

std::int32_t CEditRange::RunOperation(std::int32_t op, void* arg) {
  if (!engine_) return 0;
  EditOperation bracket(engine_);
  engine_->Host().CompleteComposition();
  const bool transfer = op >= range_op::kCopy && op <= range_op::kClear;
  if (ranges_.empty()) {
    if (transfer && arg) *static_cast<std::int32_t*>(arg) = range_op::kNothingToTransfer;
    return 1;
  }
  std::int32_t result = 1;
  try {
    if (transfer && ranges_.size() == 1) {
      CRangeUnit* range = GetRange(0, true);
      if (range) {
        result = range->RunOperation(op, arg);
      } else {
        if (arg) *static_cast<std::int32_t*>(arg) = range_op::kInconsistent;
        result = 0;
      }
    } else if (transfer) {
      EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
      const std::int32_t code = workers ? workers->TransferRanges(*this, op) : range_op::kInconsistent;
      if (arg) *static_cast<std::int32_t*>(arg) = code;
      result = code == range_op::kDone ? 1 : 0;
    } else {
      // Each run may drop ranges: the list is walked by what it held at the start.
      std::vector<std::uint32_t> serials;
      serials.reserve(ranges_.size());
      for (const auto& r : ranges_) serials.push_back(r->Serial());
      for (std::uint32_t serial : serials) {
        CRangeUnit* range = FindBySerial(serial);
        const std::int32_t at = IndexOf(range);
        if (at < 0 || !GetRange(at, true)) continue;
        if (range->RunOperation(op, arg) == 0) {
          result = 0;
          break;
        }
      }
    }
    static_cast<void>(DeleteMarkedRanges(nullptr));  // always 1
  } catch (const std::exception&) {
    return 0;
  }
  return result;
}

std::uint32_t CEditPublic::SummarizerFlags() const {
  CDocumentModel* model = host_.GetDocumentModel();
  TextStoreOwner* control = model ? model->GetControl() : nullptr;
  return control ? control->GetSummarizerFlags() : 0;
}

}  // namespace mavo::ovmavo
