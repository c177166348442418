/*
 * Keeps the areas found in a list with the latest hit in front, open between Begin and End. The
 * pairs nest by a depth count, and only the outermost pair empties the list. A lookup that meets
 * the dirty mark empties it before searching.
 */
#include "editor-control/editing/page_area_cache.h"

#include <algorithm>

namespace mavo::ovmavo {

int CPageAreaCache::Begin() {
  // A locked Begin neither opens the cache nor adds to the depth.
  if (lock_ != 0) return 1;
  dirty_ = false;
  if (depth_ <= 0) {
    entries_.clear();
    open_ = true;
    depth_ = 0;
  }
  ++depth_;
  return 1;
}

void CPageAreaCache::End() {
  if (!open_) return;
  if (--depth_ <= 0) {
    entries_.clear();
    open_ = false;
    depth_ = 0;
  }
}

void CPageAreaCache::Clear() {
  entries_.clear();
  dirty_ = false;
}

// Moves one entry and keeps the order of the rest: index 2 of A, B, C gives C, A, B. The pointer
// returned goes into the vector, so a later lookup, Add or Clear may change what it shows.
const PageAreaEntry* CPageAreaCache::MoveToFront(std::size_t index) {
  std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(index),
              entries_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  return &entries_.front();
}

const PageAreaEntry* CPageAreaCache::FindLine(const CTextFlow* flow, std::int32_t line) {
  if (dirty_) Clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const PageAreaEntry& e = entries_[i];
    if (e.flow == flow && e.facts.firstLine <= line && line <= e.facts.lastLine) return MoveToFront(i);
  }
  return nullptr;
}

const PageAreaEntry* CPageAreaCache::FindArea(const AreaRef& area, std::int32_t page) {
  if (dirty_) Clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const PageAreaEntry& e = entries_[i];
    if (e.facts.area == area && e.facts.page == page) return MoveToFront(i);
  }
  return nullptr;
}

bool CPageAreaCache::Add(const PageAreaEntry& entry) {
  // Count includes the end mark: with 19 entries it is 20 and the entry goes in, with 20 it is 21
  // and Add refuses. No old entry is dropped to make room.
  if (!open_ || Count() > kMaxEntries) return false;
  entries_.insert(entries_.begin(), entry);
  return true;
}

}  // namespace mavo::ovmavo
