/*
 * Holds the selected frame indices and works out the status flags from them. Select, Deselect and
 * Clear change the list and the frame's mark together and finish with UpdateStatusFlags, which
 * clears every flag it governs and sets the fitting ones again. The snapshot class copies the
 * list, so a caller can walk or sort it while the operation changes the live selection.
 */
#include "editor-control/frames/frame_selection.h"

#include <algorithm>
#include <new>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {

CFrameSelection::CFrameSelection(CFrameTable* table, FrameControllerHost* host) : table_(table), host_(host) {}

bool CFrameSelection::Select(std::int32_t index) {
  CFrameBase* frame = table_ ? table_->GetFrame(index) : nullptr;
  if (!frame || frame->Kind() == CFrameBase::kFigure || IsSelected(index)) return false;
  // The list grows before the frame is marked: if memory runs out, neither has changed.
  if (!Append(index)) return false;
  frame->Select();
  UpdateStatusFlags();
  return true;
}

bool CFrameSelection::Deselect(std::int32_t index) {
  const std::int32_t at = Find(index);
  if (at < 0) return false;
  // The entry goes first, so the flags below are worked out from the shortened list.
  Remove(at);
  if (table_) table_->DeselectFrame(index);
  UpdateStatusFlags();
  return true;
}

void CFrameSelection::Clear() {
  for (std::int32_t index : indices_) {
    if (table_) table_->DeselectFrame(index);
  }
  indices_.clear();
  UpdateStatusFlags();
}

std::int32_t CFrameSelection::GetAt(std::int32_t position) const {
  if (position < 0 || position >= GetCount()) return -1;
  return indices_[static_cast<std::size_t>(position)];
}

std::int32_t CFrameSelection::Next(std::int32_t& position) const {
  const std::int32_t index = GetAt(position);
  // The position stops at the end, so further calls go on returning -1.
  if (index >= 0) ++position;
  return index;
}

std::int32_t CFrameSelection::Find(std::int32_t index) const {
  const auto it = std::find(indices_.begin(), indices_.end(), index);
  return it == indices_.end() ? -1 : static_cast<std::int32_t>(it - indices_.begin());
}

void CFrameSelection::DropMissing() {
  // Without a table every frame counts as gone, which empties the list.
  const auto gone = [this](std::int32_t index) { return !table_ || !table_->GetFrame(index); };
  const std::size_t before = indices_.size();
  indices_.erase(std::remove_if(indices_.begin(), indices_.end(), gone), indices_.end());
  // The flags depend on the list, so they are worked out again only when something was dropped.
  if (indices_.size() != before) UpdateStatusFlags();
}

bool CFrameSelection::Append(std::int32_t index) {
  try {
    indices_.push_back(index);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CFrameSelection::Remove(std::int32_t position) {
  indices_.erase(indices_.begin() + position);
}

void CFrameSelection::UpdateStatusFlags() {
  if (!host_) return;
  for (std::uint32_t flag : {kFlagNoneSelectedToo, kFlagNoneSelected, kFlagSeveral, kFlagEmbeddedObject,
                             kFlagItemChecked, kFlagStaticItem, kFlagLayoutBox, kFlagMergeField}) {
    host_->ClearStatusFlag(flag);
  }
  if (indices_.empty()) {
    host_->SetStatusFlag(kFlagNoneSelected);
    host_->SetStatusFlag(kFlagNoneSelectedToo);
    return;
  }
  // Counts entries, not frames: an index whose frame has gone still counts here until DropMissing
  // removes it.
  if (indices_.size() > 1) host_->SetStatusFlag(kFlagSeveral);
  for (std::int32_t index : indices_) {
    const CFrameBase* frame = table_ ? table_->GetFrame(index) : nullptr;
    if (!frame) continue;
    switch (frame->Kind()) {
      case CFrameBase::kEmbeddedObject:
        // The item's static and check answers come with the client item.
        host_->SetStatusFlag(kFlagEmbeddedObject);
        break;
      case CFrameBase::kLayoutBox: host_->SetStatusFlag(kFlagLayoutBox); break;
      case CFrameBase::kMergeField: host_->SetStatusFlag(kFlagMergeField); break;
      default: break;
    }
  }
}

bool CFrameSelectionSnapshot::Load(bool copy) {
  read_ = 0;
  // An earlier copy stays and can be walked again; if none was made, Next goes on returning false.
  if (!copy) return true;
  try {
    copy_ = selection_.Indices();
  } catch (const std::bad_alloc&) {
    copy_.clear();
    loaded_ = false;
    return false;
  }
  loaded_ = true;
  return true;
}

bool CFrameSelectionSnapshot::Next(std::int32_t& index) {
  if (!loaded_ || read_ >= copy_.size()) return false;
  index = copy_[read_++];
  return true;
}

std::int32_t CFrameSelectionSnapshot::GetAt(std::int32_t i) const {
  if (!loaded_ || i < 0 || static_cast<std::size_t>(i) >= copy_.size()) return -1;
  return copy_[static_cast<std::size_t>(i)];
}

std::int32_t CFrameSelectionSnapshot::GetCount() const {
  // Once a copy is loaded, its count no longer follows the live selection.
  return loaded_ ? static_cast<std::int32_t>(copy_.size()) : selection_.GetCount();
}

bool CFrameSelectionSnapshot::AllOfKind(const CFrameTable& table, std::int32_t kind) const {
  // all_of would accept an empty list, so an empty or unloaded copy is refused first.
  if (!loaded_ || copy_.empty()) return false;
  if (kind == -1) kind = table.GetFrameKind(copy_.front());
  return std::all_of(copy_.begin(), copy_.end(), [&](std::int32_t i) { return table.GetFrameKind(i) == kind; });
}

void CFrameSelectionSnapshot::SortByZOrder(const CFrameTable& table, bool descending) {
  // The entries before i are already in order; each step shifts the larger ones right and drops
  // the moving frame into the gap. Ascending, positions 3, 1, 2 become 1, 3, 2 and then 1, 2, 3.
  for (std::size_t i = 1; i < copy_.size(); ++i) {
    const std::int32_t moving = copy_[i];
    const std::int32_t z = table.GetStackPosition(moving);
    std::size_t j = i;
    // Strict comparisons keep frames of equal height in their order.
    while (j > 0) {
      const std::int32_t before = table.GetStackPosition(copy_[j - 1]);
      // Stops at an equal position as well, which is what keeps the sort stable.
      if (descending ? before >= z : before <= z) break;
      copy_[j] = copy_[j - 1];
      --j;
    }
    copy_[j] = moving;
  }
}

}  // namespace mavo::ovmavo
