/*
 * Keeps the borders of registered ranges, and of an optional outside position list, on the same
 * text while stores change. An insertion, deletion or replacement first adjusts the ranges of its
 * store, then calls the observer, then adjusts the list, so during that call the ranges are
 * already new and the list entries still old. Ranges left without text by a deletion or
 * replacement are erased, while list entries are changed in place and never removed.
 */
#include "editor-control/textstore/tables/tracked_range_table.h"

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {

void CTrackedRangeTable::Clear() {
  ranges_ = CIdTable<TrackedRange>();
  flags_ = 0;
  positions_ = nullptr;
  observer_ = nullptr;
}

// A failure leaves id at -1, since the key is copied out only after the insert has succeeded. The
// positions may come in either order: 20 and 10 are stored as [10, 20).
int CTrackedRangeTable::AddRange(std::int32_t store, std::int32_t pos1, std::int32_t pos2, std::int32_t& id) {
  id = -1;
  std::uint16_t key = 0;
  if (!ranges_.FreeId(key)) return 0;
  try {
    auto range = std::make_unique<TrackedRange>(TrackedRange{store, std::min(pos1, pos2), std::max(pos1, pos2)});
    if (!ranges_.Insert(key, std::move(range))) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  id = key;
  return 1;
}

int CTrackedRangeTable::GetRange(std::int32_t id, TrackedRange& out) const {
  if (id < 0 || id > 0xFFFF) return 0;
  const TrackedRange* r = ranges_.Find(static_cast<std::uint16_t>(id));
  if (!r) return 0;
  out = *r;
  return 1;
}

int CTrackedRangeTable::RemoveRange(std::int32_t id) {
  if (id < 0 || id > 0xFFFF) return 0;
  return ranges_.Remove(static_cast<std::uint16_t>(id)) ? 1 : 0;
}

// This also drops a range that was added empty, on the first deletion or replacement in its store,
// wherever that change lies.
void CTrackedRangeTable::RemoveEmpty(std::int32_t store) {
  auto& entries = ranges_.Entries();
  std::erase_if(entries, [store](const auto& e) { return e.object->store == store && e.object->start >= e.object->end; });
}

void CTrackedRangeTable::OnUnitsInserted(std::int32_t store, std::int32_t pos, std::int32_t n) {
  const bool startMoves = (flags_ & kInsertAtStartMoves) != 0;
  const bool endGrows = (flags_ & kInsertAtEndGrows) != 0;
  for (auto& e : ranges_.Entries()) {
    TrackedRange& r = *e.object;
    if (r.store != store) continue;
    // With [10, 20) and 5 units inserted at 10, the end becomes 25 and the start stays, so the new
    // text is inside; kInsertAtStartMoves shifts the start to 15 too. At 20 nothing moves unless
    // kInsertAtEndGrows is set.
    if (pos < r.end || (pos == r.end && endGrows)) r.end = ClampedAdd(r.end, n);
    if (pos < r.start || (pos == r.start && startMoves)) r.start = ClampedAdd(r.start, n);
  }
  if (observer_) observer_->OnUnitsInserted(store, pos, n);
  if (!positions_) return;
  for (TrackedPosition& p : *positions_) {
    if (p.store != store) continue;
    if (p.end != kOpenEnd && (pos < p.end || (pos == p.end && endGrows))) p.end = ClampedAdd(p.end, n);
    if (pos < p.start || (pos == p.start && startMoves)) p.start = ClampedAdd(p.start, n);
  }
}

void CTrackedRangeTable::OnUnitsDeleted(std::int32_t store, std::int32_t pos, std::int32_t n) {
  const std::int32_t e = ClampedAdd(pos, n);
  auto& entries = ranges_.Entries();
  std::erase_if(entries, [&](const auto& x) {
    const TrackedRange& r = *x.object;
    return r.store == store && r.start >= pos && r.end <= e;
  });
  for (auto& x : entries) {
    TrackedRange& r = *x.object;
    if (r.store != store) continue;
    // A border behind the deleted stretch shifts by n, one inside it falls to pos: deleting [5,
    // 15) turns [10, 20) into [5, 10). If pos + n was clamped, no end can exceed e, so the end is
    // cut at pos and the oversized n is not subtracted from it.
    if (pos < r.end) r.end = e < r.end ? ClampedSub(r.end, n) : pos;
    if (pos < r.start) r.start = r.start < e ? pos : ClampedSub(r.start, n);
  }
  RemoveEmpty(store);
  if (observer_) observer_->OnUnitsDeleted(store, pos, n);
  if (!positions_) return;
  for (TrackedPosition& p : *positions_) {
    if (p.store != store) continue;
    const bool inside = p.start >= pos && p.end != kOpenEnd && p.end <= e;
    if (p.start >= e) {
      p.start = ClampedSub(p.start, n);
    } else if (p.start > pos) {
      p.start = pos;
    }
    if (p.end != kOpenEnd && pos < p.end) p.end = e < p.end ? ClampedSub(p.end, n) : pos;
    if (inside || (p.end != kOpenEnd && p.start >= p.end)) {
      p.start = pos;
      p.end = kOpenEnd;
    }
  }
}

void CTrackedRangeTable::OnUnitsReplaced(std::int32_t store, std::int32_t pos, std::int32_t oldN,
                                          std::int32_t newN) {
  const std::int32_t e = ClampedAdd(pos, oldN);
  const std::int32_t d = ClampedSub(newN, oldN);
  // Borders at or past the end of the old text shift by d, those strictly inside fall to pos, and
  // pos itself stays. Replacing exactly [10, 20) by 4 units gives d = -6 and [10, 14), whereas
  // replacing [8, 22) sends both borders to 8 and RemoveEmpty erases the range.
  auto follow = [&](std::int32_t& v) {
    if (v >= e) {
      v = ClampedAdd(v, d);
    } else if (v > pos) {
      v = pos;
    }
  };
  for (auto& x : ranges_.Entries()) {
    TrackedRange& r = *x.object;
    if (r.store != store) continue;
    follow(r.end);
    follow(r.start);
  }
  RemoveEmpty(store);
  if (observer_) observer_->OnUnitsReplaced(store, pos, oldN, newN);
  if (!positions_) return;
  for (TrackedPosition& p : *positions_) {
    if (p.store != store) continue;
    if (p.end != kOpenEnd) follow(p.end);
    follow(p.start);
    if (p.end != kOpenEnd && p.start >= p.end) {
      p.start = pos;
      p.end = kOpenEnd;
    }
  }
}

void CTrackedRangeTable::OnStoreMoved(std::int32_t oldStore, std::int32_t newStore, std::int32_t delta) {
  for (auto& x : ranges_.Entries()) {
    TrackedRange& r = *x.object;
    if (r.store != oldStore) continue;
    r.store = newStore;
    r.start = ClampedAdd(r.start, delta);
    r.end = ClampedAdd(r.end, delta);
  }
  if (!positions_) return;
  for (TrackedPosition& p : *positions_) {
    if (p.store != oldStore) continue;
    p.store = newStore;
    p.start = ClampedAdd(p.start, delta);
    // An open end is a marker, not a position; adding delta would turn it into a closed end.
    if (p.end != kOpenEnd) p.end = ClampedAdd(p.end, delta);
  }
}

void CTrackedRangeTable::OnStoreDropped(std::int32_t store) {
  std::erase_if(ranges_.Entries(), [store](const auto& x) { return x.object->store == store; });
  if (observer_) observer_->OnStoreDropped(store);
  if (!positions_) return;
  for (TrackedPosition& p : *positions_) {
    if (p.store != store) continue;
    p.start = -1;
    p.end = -1;
  }
}

}  // namespace mavo::ovmavo
