#pragma once
// The small containers a body writer keeps beside its output: the values of
// the line record being assembled with an id list and a keyed list, the
// flags of that record, the map from ruled-line piece anchors to positions in
// the old body, and three lists of anchors, offsets and ranges. Protocol
// errors and exhausted memory raise the codec error.

#include <cstdint>
#include <span>
#include <vector>

namespace mavo::ovmavo::oldformat {

class LineRecordState {
 public:
  std::int32_t linePosition = -1;
  std::int32_t hasValue = 0;
  std::int32_t value8 = 0;
  std::int16_t value12 = 0;
  std::int16_t paraKind = 0;
  std::int16_t paraValue = 0;

  void ClearIds() { ids_.clear(); }
  void ClearKeyed() { keyed_.clear(); }
  void SetLinePosition(std::int32_t value) { linePosition = value; }
  void SetValue8(std::int32_t value, std::int16_t v12) {
    value8 = value;
    value12 = v12;
    hasValue = 0;
  }
  void SetValue8Only(std::int32_t value) {
    value8 = value;
    hasValue = 1;
  }
  void SetValue12Only(std::int16_t value) {
    value12 = value;
    hasValue = 1;
  }
  void SetParagraph(std::int16_t kind, std::int16_t value) {
    paraKind = kind;
    paraValue = value;
  }

  // The index, or -1 when memory runs out.
  [[nodiscard]] int AddId(std::int32_t value);
  [[nodiscard]] int FindId(std::int32_t value) const;
  void RemoveId(int index);
  [[nodiscard]] std::int32_t IdAt(int index) const;
  [[nodiscard]] int IdCount() const { return static_cast<int>(ids_.size()); }

  [[nodiscard]] int FindOrAddKey(std::int32_t key);
  void AddKeyedValue(int index, std::int32_t value);
  void RemoveKey(int index);
  [[nodiscard]] std::int32_t KeyAt(int index) const;
  [[nodiscard]] int KeyedCount(int index) const;
  [[nodiscard]] std::int32_t KeyedValue(int index, int i) const;
  [[nodiscard]] int FindKey(std::int32_t key) const;
  [[nodiscard]] int KeyCount() const { return static_cast<int>(keyed_.size()); }

 private:
  struct Keyed {
    std::int32_t key = 0;
    std::vector<std::int32_t> values;
  };
  std::vector<std::int32_t> ids_;
  std::vector<Keyed> keyed_;
};

struct LineRecordFlags {
  static constexpr std::int32_t kKeptBit = 0x4;
  std::int32_t first = -1;
  std::int16_t kind = -1;
  std::int32_t anchor = -1;
  std::int32_t second = 0;
  std::int32_t flags = 0;
  std::int32_t pending = 0;

  void Reset() { *this = LineRecordFlags{}; }
  void Set(std::int32_t newAnchor, std::int32_t newSecond, std::int32_t newFlags) {
    anchor = newAnchor;
    second = newSecond;
    flags = (newFlags & ~kKeptBit) | (flags & kKeptBit);
  }
  void MarkPendingWhenNoAnchor() {
    if (anchor != -1) return;
    pending = 1;
    flags = 2;
  }
};

// One ruled-line piece as the map needs it: its text, its start and second
// anchor, and for a brace piece whose two end tests hold, its extent.
struct AnchorPiece {
  std::int32_t text = 0;
  std::int32_t start = 0;
  std::int32_t second = 0;
  bool hasExtent = false;
  std::int32_t extent = 0;
  std::int32_t source = -1;  // the piece's index in its owner's list
};

class RuledLineAnchorMap {
 public:
  struct Pair {
    std::int32_t piece = 0;
    std::int32_t position = 0;
  };
  enum Phase : int { kNotBuilt = -1, kBuilt = 0, kFirstPass = 1, kSecondPass = 2 };

  void Build(std::int32_t text, std::span<const AnchorPiece> pieces);
  // Overwrites, from each block's cursor on, the positions below limit.
  void MapBelow(std::int32_t limit, std::int32_t value);
  void EndPass();
  [[nodiscard]] int Count() const { return static_cast<int>(blocks_[kStarts].size()); }
  // The mapped start and second of the index-th start pair; extent -1 for a
  // piece without one.
  void Lookup(int index, std::int32_t& start, std::int32_t& second, std::int32_t& extent,
              std::span<const AnchorPiece> pieces, AnchorPiece& piece) const;
  void Free();
  void ClearBlocks();
  [[nodiscard]] int GetPhase() const { return phase_; }

 private:
  enum Block : int { kStarts = 0, kSeconds = 1, kExtents = 2, kBlockCount = 3 };
  static void InsertSorted(std::vector<Pair>& block, Pair pair);
  std::vector<Pair> blocks_[kBlockCount];
  std::size_t cursors_[kBlockCount] = {};
  int phase_ = kNotBuilt;
};

class AnchorList {
 public:
  struct Entry {
    std::int32_t first = -1;
    const void* map = nullptr;
    std::int32_t third = 0;
  };
  int Add(std::int32_t first, const void* map, std::int32_t third);
  [[nodiscard]] std::int32_t FirstAt(int index) const;
  [[nodiscard]] const void* MapAt(int index) const;
  [[nodiscard]] std::int32_t ThirdAt(int index) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

class KeyedOffsetList {
 public:
  struct Entry {
    const void* owner = nullptr;
    std::int32_t key = 0;
    std::int32_t offset = 0;
  };
  void Clear();
  int FindOrAdd(std::int32_t key);
  int SetOwner(std::int32_t key, const void* owner);
  [[nodiscard]] bool AddOffset(int index, std::int32_t delta);
  [[nodiscard]] const Entry* At(int index) const;
  std::int32_t totals[2] = {};

 private:
  std::vector<Entry> entries_;
};

class RangeList {
 public:
  struct Entry {
    std::int32_t target = 0;
    std::int32_t start = 0;
    std::int32_t length = 0;
  };
  std::int32_t base = 0;
  void Add(std::int32_t target, std::int32_t start, std::int32_t length) { entries_.push_back({target, start, length}); }
  [[nodiscard]] bool Map(std::int32_t position, std::int32_t& target, std::int32_t& remaining) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace mavo::ovmavo::oldformat
