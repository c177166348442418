#include "editor-control/editing/range_list.h"

#include <algorithm>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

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
  CEditText* text = range.Text();
  const auto shown = [text](std::int32_t line) { return line >= 0 && !(text && text->Lines().IsCommentLine(line)); };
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

}  // namespace mavo::ovmavo
