#pragma once
// Numbered runs of text units held one after another in a single movable
// block: a merge-source reader fills one segment per record (or page) and
// its caller reads them back by key. Keys stay in ascending order; the
// segment being filled is "selected" and the offsets of those after it are
// brought up to date when it is deselected.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class CSegmentList {
 public:
  static constexpr std::int32_t kMostSegments = 0x7FFFFFFF;

  struct Segment {
    std::int32_t key = 0;
    std::uint32_t offset = 0;  // of its first unit in the block
    std::uint32_t count = 0;
  };

  CSegmentList();
  ~CSegmentList();
  CSegmentList(const CSegmentList&) = delete;
  CSegmentList& operator=(const CSegmentList&) = delete;

  void Clear();
  // Selects the segment of the key, emptied in place, or makes it; false
  // when memory runs out or the list is full.
  [[nodiscard]] bool OpenSegment(std::int32_t key);
  // Adds units at the end of the selected segment; answers the count stored
  // (0 without a selection or memory).
  [[nodiscard]] std::size_t Append(std::size_t count, const char16_t* units);
  // False when no segment has exactly that key (nothing is selected then).
  bool Select(std::int32_t key);
  void Deselect();
  // The segment of the key or, failing that, of the next larger key; null
  // when every key is smaller.
  [[nodiscard]] const Segment* Find(std::int32_t key);

  [[nodiscard]] std::int32_t SegmentCount() const { return static_cast<std::int32_t>(nodes_.size()); }
  // Segments in key order.
  [[nodiscard]] const std::list<Segment>& Segments() {
    Deselect();
    return nodes_;
  }
  // The units of a segment listed by Segments().
  [[nodiscard]] std::u16string UnitsOf(const Segment& segment) const;

 private:
  using Node = std::list<Segment>::iterator;
  [[nodiscard]] Node FindNode(std::int32_t key);
  [[nodiscard]] bool CreateNode(std::int32_t key);

  std::list<Segment> nodes_;
  Node selected_;
  Node hint_;
  // The selected segment's count when the offsets after it were last placed.
  std::uint32_t placedCount_ = 0;
  std::unique_ptr<platform::MovableBlock> units_;
};

}  // namespace mavo::ovmavo
