#pragma once
// Where the draft lines of a text lie on a draft sheet: runs of consecutive
// lines (chunks) stacked downwards, mapped lazily as far as painting, hit
// testing or scrolling has asked. Owned by the draft sheet.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// What the map reads of one draft line.
struct DraftLineFacts {
  std::int32_t length = 0;   // along the line
  std::int32_t extent = 0;   // along the line advance
  bool continues = false;    // the line goes on in the next one
  std::int32_t value1 = 0;   // two values the layout keeps for the line
  std::int32_t value2 = 0;
};

// The draft lines the map is filled from.
class DraftLineSource {
 public:
  virtual ~DraftLineSource() = default;
  // False when there is no such line.
  [[nodiscard]] virtual bool GetLine(std::int32_t line, DraftLineFacts& out) = 0;
};

struct DraftLineEntry {
  std::int32_t area = 0;
  std::int32_t line = 0;
  std::int32_t offset = 0;  // within the chunk, along the advance
  std::int32_t length = 0;
  std::int32_t extent = 0;
  std::int32_t value1 = 0;
  std::int32_t value2 = 0;
};

class CDraftPositionMap;

class CDraftPositionChunk {
 public:
  explicit CDraftPositionChunk(CDraftPositionMap* map) : map_(map) {}

  // Fills the chunk from the first line on until the map's chunk limit.
  void Fill(DraftLineSource& layout, std::int32_t first);
  // The line whose rectangle holds the point (sheet units); false for none.
  [[nodiscard]] bool HitTest(platform::WindowPoint point, std::int32_t& line) const;
  // Adds the lines between low and high (sheet units along the advance), from
  // the one at high backwards while they reach low.
  void Collect(std::int32_t low, std::int32_t high, std::vector<std::int32_t>& out) const;

  const std::vector<DraftLineEntry>& Entries() const { return entries_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }
  [[nodiscard]] std::int32_t Extent() const { return extent_; }
  // 0 or negative; the chunk's top on the sheet is -Start().
  [[nodiscard]] std::int32_t Start() const { return start_; }
  void SetStart(std::int32_t start) { start_ = start; }
  [[nodiscard]] std::int32_t Top() const;
  [[nodiscard]] std::int32_t Bottom() const;
  [[nodiscard]] std::int32_t LastLine() const { return entries_.empty() ? -1 : entries_.back().line; }

 private:
  std::vector<DraftLineEntry> entries_;
  CDraftPositionMap* map_;
  std::int32_t length_ = 0;
  std::int32_t extent_ = 0;
  std::int32_t start_ = 0;
};

class CDraftPositionMap {
 public:
  // A chunk ends where its next line would pass this far (sheet units).
  static constexpr std::int32_t kDefaultChunkLimit = 20000;
  // Fills are repeated at most this often when the layout asks again.
  static constexpr int kMaxRefills = 10;

  explicit CDraftPositionMap(DraftLineSource* layout) : layout_(layout) {}
  CDraftPositionMap(const CDraftPositionMap&) = delete;
  CDraftPositionMap& operator=(const CDraftPositionMap&) = delete;

  // Appends chunks until the map reaches position (sheet units along the
  // advance); false when the lines end first.
  [[nodiscard]] bool EnsureMapped(std::int32_t ignored, std::int32_t position);
  // The top of a line on the sheet after mapping up to it; false when the
  // line is not in the text. last is 1 to look from the last chunk mapped.
  [[nodiscard]] bool Forward(std::int32_t line, std::int32_t& top, std::int32_t last);
  // The lines whose entries meet the rectangle (sheet units), ascending.
  void CollectLines(const platform::WindowRect& rect, std::vector<std::int32_t>& out);
  [[nodiscard]] int HitTest(std::int32_t x, std::int32_t y, std::int32_t& line);
  // The line whose row holds y (sheet units): the first above the text, the
  // last below it; false when the text has no line.
  [[nodiscard]] bool LineNear(std::int32_t y, std::int32_t& line);
  [[nodiscard]] std::int32_t GetTotalExtent();
  // Gap less the top of the current line; 0 when it cannot be found.
  [[nodiscard]] std::int32_t GetCurrentOffset();
  [[nodiscard]] int AppendChunk();
  // Drops every chunk (the layout changed).
  void Reset();

  void SetGap(std::int32_t gap) { gap_ = gap; }
  [[nodiscard]] std::int32_t Gap() const { return gap_; }
  void SetChunkLimit(std::int32_t limit) { chunkLimit_ = limit; }
  [[nodiscard]] std::int32_t ChunkLimit() const { return chunkLimit_; }
  void SetArea(std::int32_t area) { area_ = area; }
  [[nodiscard]] std::int32_t Area() const { return area_; }
  void SetJoin(bool join) { join_ = join; }
  [[nodiscard]] bool Join() const { return join_; }
  void SetOrigin(std::int32_t origin) { origin_ = origin; }
  void SetCurrentLine(std::int32_t line) { currentLine_ = line; }
  // The layout raises it while a fill runs to have the fill made again.
  void RaiseRetry() { retry_ = true; }
  [[nodiscard]] bool IsBusy() const { return busy_; }
  [[nodiscard]] std::int32_t GreatestLength() const { return greatestLength_; }
  [[nodiscard]] std::size_t ChunkCount() const { return chunks_.size(); }
  const CDraftPositionChunk* Chunk(std::size_t i) const { return chunks_[i].get(); }
  DraftLineSource* Layout() const { return layout_; }

 private:
  // The index of the last chunk whose top is at or above y; -1 for none.
  [[nodiscard]] std::ptrdiff_t ChunkAt(std::int32_t y) const;

  std::vector<std::unique_ptr<CDraftPositionChunk>> chunks_;
  DraftLineSource* layout_;
  std::int32_t gap_ = 0;
  std::int32_t chunkLimit_ = kDefaultChunkLimit;
  std::int32_t area_ = 0;
  bool join_ = false;
  std::int32_t origin_ = 0;
  bool retry_ = false;
  bool busy_ = false;
  bool ended_ = false;
  std::int32_t greatestLength_ = 0;
  std::int32_t currentLine_ = 0;
};

// Sorts ascending by diminishing increments n/2, n/4, ..., 1.
void ShellSort(std::vector<std::int32_t>& values);

}  // namespace mavo::ovmavo
