#pragma once
// Ranges of text under 16-bit ids that follow every later insertion,
// deletion, replacement and move of text, so that an operation can mark a
// stretch, change the text around it and find the stretch again. Made on
// first use by the document model, which owns it.

#include <cstdint>
#include <vector>

#include "editor-control/textstore/id_table.h"

namespace mavo::ovmavo {

class TextStoreOwner;

// A half-open stretch [start, end) of one text store.
struct TrackedRange {
  std::int32_t store = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const TrackedRange&, const TrackedRange&) = default;
};

// A position-list entry of the search results; end -1 is an open end.
struct TrackedPosition {
  std::int32_t store = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const TrackedPosition&, const TrackedPosition&) = default;
};

// Told of every change the table follows; owned by the search results.
class TrackedRangeObserver {
 public:
  virtual ~TrackedRangeObserver() = default;
  virtual void OnUnitsInserted(std::int32_t store, std::int32_t pos, std::int32_t n) = 0;
  virtual void OnUnitsDeleted(std::int32_t store, std::int32_t pos, std::int32_t n) = 0;
  virtual void OnUnitsReplaced(std::int32_t store, std::int32_t pos, std::int32_t oldN, std::int32_t newN) = 0;
  virtual void OnStoreDropped(std::int32_t store) = 0;
};

class CTrackedRangeTable {
 public:
  // Insertion flags.
  static constexpr std::uint32_t kInsertAtStartMoves = 0x1;
  static constexpr std::uint32_t kInsertAtEndGrows = 0x2;
  static constexpr std::int32_t kOpenEnd = -1;

  [[nodiscard]] bool Init(TextStoreOwner* control) {
    control_ = control;
    return true;
  }
  // Frees every range and forgets the flags, the position list and the observer.
  void Clear();

  // Stores {store, min, max} under a new id; 0 with id -1 on failure.
  [[nodiscard]] int AddRange(std::int32_t store, std::int32_t pos1, std::int32_t pos2, std::int32_t& id);
  [[nodiscard]] int GetRange(std::int32_t id, TrackedRange& out) const;
  [[nodiscard]] int RemoveRange(std::int32_t id);
  [[nodiscard]] std::size_t GetCount() const { return ranges_.Size(); }

  [[nodiscard]] std::uint32_t GetFlags() const { return flags_; }
  void SetFlags(std::uint32_t flags) { flags_ = flags; }
  // Neither is owned.
  void SetPositionList(std::vector<TrackedPosition>* list) { positions_ = list; }
  void SetObserver(TrackedRangeObserver* observer) { observer_ = observer; }

  void OnUnitsInserted(std::int32_t store, std::int32_t pos, std::int32_t n);
  void OnUnitsDeleted(std::int32_t store, std::int32_t pos, std::int32_t n);
  void OnUnitsReplaced(std::int32_t store, std::int32_t pos, std::int32_t oldN, std::int32_t newN);
  void OnStoreMoved(std::int32_t oldStore, std::int32_t newStore, std::int32_t delta);
  void OnStoreDropped(std::int32_t store);

 private:
  void RemoveEmpty(std::int32_t store);

  TextStoreOwner* control_ = nullptr;
  CIdTable<TrackedRange> ranges_;
  std::uint32_t flags_ = 0;
  std::vector<TrackedPosition>* positions_ = nullptr;
  TrackedRangeObserver* observer_ = nullptr;
};

}  // namespace mavo::ovmavo
