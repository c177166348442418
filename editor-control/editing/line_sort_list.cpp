/*
 * Holds one item per line and sorts the items by key, with the comparison supplied by the subclass
 * that Make picks. Lines are added first, which settles the state of each, and Sort then rebuilds
 * the list: keyed items in order, empty ones behind them, fixed ones back at their index. The
 * index given when adding is also what Sort measures a change of order against.
 */
#include "editor-control/editing/line_sort_list.h"

#include <algorithm>

namespace mavo::ovmavo {

std::unique_ptr<CSortLineList> CSortLineList::Make(std::int32_t kind, bool descending) {
  switch (kind) {
    case line_sort::kReadingOrder: return std::make_unique<CReadingOrderLineList>(descending);
    case line_sort::kCodeOrder: return std::make_unique<CCodeOrderLineList>(descending);
    case line_sort::kNumeric: return std::make_unique<CNumericLineList>(descending);
    default: return nullptr;
  }
}

void CSortLineList::Add(SortLineItem item) {
  // Overwrites whatever state the caller set. The test is virtual, so a numeric list asks for a
  // number instead of key text.
  item.state = IsKeyed(item) ? SortLineItem::kKeyed : SortLineItem::kEmptyKey;
  if (item.state == SortLineItem::kKeyed) ++keyed_;
  items_.push_back(std::move(item));
}

void CSortLineList::AddFixed(std::int32_t index, std::int32_t line) {
  SortLineItem item;
  item.index = index;
  item.line = line;
  item.state = SortLineItem::kFixed;
  items_.push_back(std::move(item));
}

int CSortLineList::Compare(const SortLineItem& a, const SortLineItem& b) const {
  const int order = CompareKeys(a, b);
  // Negating the result leaves equal items at 0, so they keep their original order in a descending
  // sort too.
  return descending_ ? -order : order;
}

void CSortLineList::InsertionSort(std::vector<SortLineItem>& items) const {
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::size_t j = i;
    while (j > 0 && Compare(items[j - 1], items[i]) > 0) --j;
    // The rotation moves item i to j and shifts those between up by one. The search stopped at the
    // first item not greater, so equal items are never passed.
    if (j != i) std::rotate(items.begin() + static_cast<std::ptrdiff_t>(j), items.begin() + static_cast<std::ptrdiff_t>(i),
                            items.begin() + static_cast<std::ptrdiff_t>(i + 1));
  }
}

// Items below the first go before it in their order, the rest after it in
// theirs; equal items stay behind it, which keeps the sort stable.
void CSortLineList::SplitSort(std::vector<SortLineItem>& items) const {
  if (items.size() <= kInsertionLimit) {
    InsertionSort(items);
    return;
  }
  std::vector<SortLineItem> less;
  std::vector<SortLineItem> rest;
  for (std::size_t i = 1; i < items.size(); ++i) {
    (Compare(items[i], items[0]) < 0 ? less : rest).push_back(std::move(items[i]));
  }
  // Moved out only after the loop, because every comparison there reads items[0]. Neither part
  // contains it, so both are shorter than the input and the recursion ends.
  SortLineItem pivot = std::move(items[0]);
  SplitSort(less);
  SplitSort(rest);
  items.clear();
  for (SortLineItem& item : less) items.push_back(std::move(item));
  items.push_back(std::move(pivot));
  for (SortLineItem& item : rest) items.push_back(std::move(item));
}

bool CSortLineList::Sort() {
  // Without keyed items the list stays exactly as it was added.
  if (keyed_ == 0) return changed_ = false;
  std::vector<SortLineItem> keyed;
  std::vector<SortLineItem> empty;
  std::vector<SortLineItem> fixed;
  for (SortLineItem& item : items_) {
    auto& to = item.state == SortLineItem::kKeyed ? keyed : (item.state == SortLineItem::kEmptyKey ? empty : fixed);
    to.push_back(std::move(item));
  }
  SplitSort(keyed);
  std::vector<SortLineItem> sorted;
  sorted.reserve(keyed.size() + empty.size() + fixed.size());
  for (SortLineItem& item : keyed) sorted.push_back(std::move(item));
  // Empty keys follow the keyed lines in both directions, in the order they were added.
  for (SortLineItem& item : empty) sorted.push_back(std::move(item));
  // Fixed lines go back where they were, lowest index first.
  for (SortLineItem& item : fixed) {
    // With b at 0, a fixed line at 1, an empty key at 2 and a at 3, the list is 3, 0, 2 before
    // this step and 3, 1, 0, 2 after it. The bounds keep the insertion inside the list.
    const auto at = std::min(static_cast<std::size_t>(std::max(item.index, 0)), sorted.size());
    sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  }
  items_ = std::move(sorted);
  changed_ = false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Valid as long as indexes were handed out from 0 without gaps, in the order of adding.
    if (items_[i].index != static_cast<std::int32_t>(i)) changed_ = true;
  }
  return changed_;
}

int CReadingOrderLineList::CompareKeys(const SortLineItem& a, const SortLineItem& b) const {
  return line_sort::CompareReadingOrder(a.key, b.key);
}

int CCodeOrderLineList::CompareKeys(const SortLineItem& a, const SortLineItem& b) const {
  return line_sort::CompareCodeOrder(a.key, b.key);
}

int CNumericLineList::CompareKeys(const SortLineItem& a, const SortLineItem& b) const {
  return line_sort::CompareNumbers(a.number, b.number);
}

}  // namespace mavo::ovmavo
