/*
 * Keeps numbered runs of text back to back in one block, with a key-sorted list holding the offset
 * and count of each run. A caller opens a segment, appends to it and deselects it. While a segment
 * is selected only its own count follows the edits; the offsets behind it are corrected by
 * Deselect, which Select, and through it OpenSegment, calls first.
 */
#include "editor-control/docfile/segment_list.h"

#include <new>

#include "platform/memory/movable_block.h"

namespace mavo::ovmavo {

CSegmentList::CSegmentList() : selected_(nodes_.end()), hint_(nodes_.end()) {}

CSegmentList::~CSegmentList() = default;

void CSegmentList::Clear() {
  nodes_.clear();
  selected_ = nodes_.end();
  hint_ = nodes_.end();
  placedCount_ = 0;
  units_.reset();
}

// Answers the first node whose key is not below the given one, or end. Both ends of the list are
// tried first, then the hint, so visiting keys in ascending order seldom walks the list from its
// start.
CSegmentList::Node CSegmentList::FindNode(std::int32_t key) {
  if (nodes_.empty() || nodes_.front().key >= key) return nodes_.begin();
  const Node last = std::prev(nodes_.end());
  if (last->key == key) return last;
  if (last->key < key) return nodes_.end();
  Node at = nodes_.begin();
  if (hint_ != nodes_.end()) {
    if (hint_->key == key) return hint_;
    if (hint_->key < key) {
      at = std::next(hint_);
    } else if (hint_ != nodes_.begin() && std::prev(hint_)->key < key) {
      return hint_;  // the node before the hint is below the key: the hint is the next larger
    }
  }
  while (at != nodes_.end() && at->key < key) ++at;
  return at;
}

const CSegmentList::Segment* CSegmentList::Find(std::int32_t key) {
  const Node at = FindNode(key);
  return at == nodes_.end() ? nullptr : &*at;
}

void CSegmentList::Deselect() {
  if (selected_ == nodes_.end()) return;
  if (selected_->count != placedCount_) {
    // Units were added or removed inside the block: those after moved.
    const std::int64_t shift = static_cast<std::int64_t>(selected_->count) - placedCount_;
    // With runs of 5, 3 and 4 units, refilling the middle one with 7 gives a shift of 4, and the
    // third offset goes from 8 to 12.
    for (Node n = std::next(selected_); n != nodes_.end(); ++n) {
      n->offset = static_cast<std::uint32_t>(n->offset + shift);
    }
  }
  hint_ = selected_;
  selected_ = nodes_.end();
  placedCount_ = 0;
}

bool CSegmentList::Select(std::int32_t key) {
  Deselect();
  const Node at = FindNode(key);
  if (at == nodes_.end() || at->key != key) return false;
  selected_ = at;
  placedCount_ = at->count;
  return true;
}

// Relies on the Select call before it, which has deselected, so the predecessor's offset and count
// are current. The new run is empty, so no later offset has to move yet.
bool CSegmentList::CreateNode(std::int32_t key) {
  if (nodes_.size() >= static_cast<std::size_t>(kMostSegments)) return false;
  const Node before = FindNode(key);
  std::uint32_t offset = 0;
  if (before != nodes_.begin()) {
    const Segment& prev = *std::prev(before);
    offset = prev.offset + prev.count;
  }
  try {
    selected_ = nodes_.insert(before, Segment{key, offset, 0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  placedCount_ = 0;
  return true;
}

bool CSegmentList::OpenSegment(std::int32_t key) {
  if (!units_) {
    units_ = platform::MovableBlock::Create(sizeof(char16_t));
    if (!units_) return false;
  }
  if (Select(key)) {
    if (selected_->count > 0 && !units_->Delete(selected_->offset, selected_->count)) return false;
    // placedCount_ keeps the old count, so Deselect later moves the following runs by the net
    // change only.
    selected_->count = 0;
    return true;
  }
  return CreateNode(key);
}

std::size_t CSegmentList::Append(std::size_t count, const char16_t* units) {
  if (selected_ == nodes_.end() || !units_ || count == 0) return 0;
  // Written as a subtraction so that a huge count cannot wrap the sum.
  if (count > kMostSegments - static_cast<std::size_t>(selected_->count)) return 0;
  if (!units_->Insert(selected_->offset + selected_->count, count, units)) return 0;
  selected_->count += static_cast<std::uint32_t>(count);
  return count;
}

std::u16string CSegmentList::UnitsOf(const Segment& segment) const {
  std::u16string out(segment.count, u'\0');
  if (!units_ || units_->Read(segment.offset, segment.count, out.data()) != segment.count) return {};
  return out;
}

}  // namespace mavo::ovmavo
