/*
 * Places draft lines on a sheet by stacking chunks of consecutive lines, reading the line source
 * only as far as a query needs. A query first appends chunks until its line or position is
 * covered, then searches them; the binary searches rely on chunk tops and entry offsets ascending.
 * Offsets are relative to the chunk, so adding the chunk's top gives a sheet position. Chunks
 * already mapped keep their places until Reset, so a changed gap, limit, join or origin reaches
 * those lines only after it.
 */
#include "editor-control/views/draft_position_map.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {

// ---- Chunks -------------------------------------------------------------------------

std::int32_t CDraftPositionChunk::Top() const { return ClampedSub(0, start_); }

// Exclusive end: a chunk with top 0 and extent 220 covers 0 to 219.
std::int32_t CDraftPositionChunk::Bottom() const { return ClampedAdd(Top(), extent_); }

// Clears its own results first, so AppendChunk can run it again on the same chunk. With gap 10 and
// two unjoined lines of extent 100, the offsets are 5 and 115 and the chunk's extent is 220, half
// a gap lying above the first line and below the last.
void CDraftPositionChunk::Fill(DraftLineSource& layout, std::int32_t first) {
  entries_.clear();
  length_ = 0;
  extent_ = 0;
  const std::int32_t gap = map_->Gap();
  const std::int32_t half = gap / 2;
  const bool join = map_->Join();
  const auto entry = [&](std::int32_t line, const DraftLineFacts& f, std::int32_t offset) {
    return DraftLineEntry{map_->Area(), line, offset, f.length, f.extent, f.value1, f.value2};
  };
  DraftLineFacts facts;
  if (first < 0 || !layout.GetLine(first, facts)) return;
  std::int32_t line = first;
  std::int32_t offset = half;
  // The first line goes in without a limit check, so even a line taller than the limit gets a
  // chunk and the map can move on past it.
  entries_.push_back(entry(line, facts, offset));
  length_ = facts.length;
  extent_ = ClampedAdd(facts.extent, gap);
  DraftLineFacts prev = facts;
  // Lines that go on in the next one stand at one place.
  while (join && prev.continues && layout.GetLine(line + 1, facts)) {
    ++line;
    entries_.push_back(entry(line, facts, offset));
    prev = facts;
  }
  const std::int32_t limit = map_->ChunkLimit();
  for (++line; layout.GetLine(line, facts); ++line) {
    const bool continued = join && prev.continues;
    // A joined line reuses the offset of the line before; another starts below it by that line's
    // extent plus the gap.
    const std::int32_t at = continued ? offset : ClampedAdd(ClampedAdd(offset, gap), prev.extent);
    const std::int32_t farEnd = ClampedAdd(ClampedAdd(at, facts.extent), half);
    // The line that does not fit is not stored; the next chunk starts at LastLine() + 1 and reads
    // it again.
    if (farEnd > limit) break;
    offset = at;
    entries_.push_back(entry(line, facts, offset));
    if (!continued) extent_ = std::max(extent_, farEnd);
    length_ = std::max(length_, facts.length);
    prev = facts;
  }
}

// Strict test: a point in the gap between lines or beyond a line's length finds nothing and leaves
// line unset. Lines sharing an offset are tried from the first on, each against its own length and
// extent.
bool CDraftPositionChunk::HitTest(platform::WindowPoint point, std::int32_t& line) const {
  const std::int32_t y = ClampedSub(point.y, Top());
  // The last entry starting at or above the point; joined lines share a place.
  auto it = std::upper_bound(entries_.begin(), entries_.end(), y,
                             [](std::int32_t v, const DraftLineEntry& e) { return v < e.offset; });
  if (it == entries_.begin()) return false;
  const std::int32_t offset = std::prev(it)->offset;
  while (it != entries_.begin() && std::prev(it)->offset == offset) --it;
  for (; it != entries_.end() && it->offset == offset; ++it) {
    if (y < it->offset + it->extent && point.x >= 0 && point.x < it->length) {
      line = it->line;
      return true;
    }
  }
  return false;
}

// Appends in descending line order; CollectLines sorts afterwards. Both ends are exclusive, so a
// line that merely touches low or high is left out.
void CDraftPositionChunk::Collect(std::int32_t low, std::int32_t high, std::vector<std::int32_t>& out) const {
  const std::int32_t top = Top();
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const std::int32_t lineTop = ClampedAdd(top, it->offset);
    if (lineTop >= high) continue;
    if (ClampedAdd(lineTop, it->extent) <= low) break;
    out.push_back(it->line);
  }
}

// ---- The map -----------------------------------------------------------------------------

void CDraftPositionMap::Reset() {
  // A call made by the layout during a fill changes nothing, so the chunk being built still
  // follows the chunk its start was taken from.
  if (busy_) return;
  chunks_.clear();
  greatestLength_ = 0;
  ended_ = false;
}

// Returns 1 when a chunk was added, and 0 without a layout, when called from within a fill, when
// no line is left or when memory runs out. Empty chunks are never stored, so the other methods may
// rely on each chunk having an entry.
int CDraftPositionMap::AppendChunk() {
  if (!layout_ || busy_) return 0;
  busy_ = true;
  int added = 0;
  try {
    auto chunk = std::make_unique<CDraftPositionChunk>(this);
    std::int32_t first = 0;
    if (chunks_.empty()) {
      chunk->SetStart(ClampedSub(0, origin_));
    } else {
      const CDraftPositionChunk& last = *chunks_.back();
      // Starts are negated tops, so subtracting moves down: after a chunk with start 0 and extent
      // 220, gap 10 gives start -230 and top 230.
      chunk->SetStart(ClampedSub(ClampedSub(last.Start(), gap_), last.Extent()));
      first = last.LastLine() + 1;
    }
    retry_ = false;
    chunk->Fill(*layout_, first);
    // The flag is cleared before each fill, so only a request raised during that fill counts.
    // After the first fill and ten repeats the last result is taken as it is.
    for (int i = 0; retry_ && i < kMaxRefills; ++i) {
      retry_ = false;
      chunk->Fill(*layout_, first);
    }
    if (!chunk->Entries().empty()) {
      greatestLength_ = std::max(greatestLength_, chunk->Length());
      chunks_.push_back(std::move(chunk));
      added = 1;
    } else {
      ended_ = true;
    }
  } catch (const std::bad_alloc&) {
    added = 0;
  }
  busy_ = false;
  return added;
}

bool CDraftPositionMap::EnsureMapped(std::int32_t, std::int32_t position) {
  while (chunks_.empty() || chunks_.back()->Bottom() < position) {
    if (!AppendChunk()) return false;
  }
  return true;
}

// A y between two chunks belongs to the upper one.
std::ptrdiff_t CDraftPositionMap::ChunkAt(std::int32_t y) const {
  auto it = std::upper_bound(chunks_.begin(), chunks_.end(), y,
                             [](std::int32_t v, const auto& c) { return v < c->Top(); });
  return (it - chunks_.begin()) - 1;
}

// Each line lies in one chunk, so last changes the direction of the search but not the answer. All
// chunks up to the line get mapped on the way, which makes a far line costly the first time.
bool CDraftPositionMap::Forward(std::int32_t line, std::int32_t& top, std::int32_t last) {
  if (line < 0) return false;
  while (chunks_.empty() || chunks_.back()->LastLine() < line) {
    if (!AppendChunk()) return false;
  }
  // Chunks hold ascending runs of lines; last looks from the newest backwards.
  const auto find = [&](const CDraftPositionChunk& c) {
    for (const DraftLineEntry& e : c.Entries()) {
      if (e.line != line) continue;
      top = ClampedAdd(c.Top(), e.offset);
      return true;
    }
    return false;
  };
  if (last) {
    for (auto it = chunks_.rbegin(); it != chunks_.rend(); ++it) {
      if (find(**it)) return true;
    }
    return false;
  }
  for (const auto& c : chunks_) {
    if (c->LastLine() >= line) return find(*c);
  }
  return false;
}

void CDraftPositionMap::CollectLines(const platform::WindowRect& rect, std::vector<std::int32_t>& out) {
  out.clear();
  const std::int32_t low = std::min(rect.top, rect.bottom);
  const std::int32_t high = std::max(rect.top, rect.bottom);
  static_cast<void>(EnsureMapped(0, high));  // lines past the text's end are simply not there
  // The first chunk that reaches down into the rectangle.
  auto it = std::lower_bound(chunks_.begin(), chunks_.end(), low,
                             [](const auto& c, std::int32_t v) { return c->Bottom() <= v; });
  for (; it != chunks_.end() && (*it)->Top() < high; ++it) (*it)->Collect(low, high, out);
  // Chunks come in ascending order but their lines in descending order; unique drops only
  // neighbours, so it needs the sort first.
  ShellSort(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

int CDraftPositionMap::HitTest(std::int32_t x, std::int32_t y, std::int32_t& line) {
  static_cast<void>(EnsureMapped(0, y));  // a point past the text's end finds no line below
  const std::ptrdiff_t i = ChunkAt(y);
  if (i < 0) return 0;
  return chunks_[static_cast<std::size_t>(i)]->HitTest({x, y}, line) ? 1 : 0;
}

// Unlike HitTest, this also answers for gaps and for points outside the text. With gap 10 and a
// second line at offset 115, its row starts at 110: y 112 gives 117 and finds it, y 108 gives 113
// and finds the line before.
bool CDraftPositionMap::LineNear(std::int32_t y, std::int32_t& line) {
  static_cast<void>(EnsureMapped(0, y));  // below the text the last line answers
  if (chunks_.empty()) return false;
  const CDraftPositionChunk& chunk = *chunks_[static_cast<std::size_t>(std::max<std::ptrdiff_t>(ChunkAt(y), 0))];
  const std::vector<DraftLineEntry>& entries = chunk.Entries();
  // A row reaches half the gap above its line.
  const std::int32_t at = ClampedAdd(ClampedSub(y, chunk.Top()), gap_ / 2);
  auto it = std::upper_bound(entries.begin(), entries.end(), at,
                             [](std::int32_t v, const DraftLineEntry& e) { return v < e.offset; });
  if (it != entries.begin()) --it;
  // Joined lines share a row; it starts with the first of them.
  while (it != entries.begin() && std::prev(it)->offset == it->offset) --it;
  line = it->line;
  return true;
}

// Covers just the chunks mapped so far, so the value grows as more are appended; one chunk of
// extent 220 with gap 10 and origin 0 gives 230.
std::int32_t CDraftPositionMap::GetTotalExtent() {
  if (chunks_.empty() && !AppendChunk()) return 0;
  const CDraftPositionChunk& last = *chunks_.back();
  return ClampedSub(ClampedAdd(gap_, last.Extent()), last.Start());
}

std::int32_t CDraftPositionMap::GetCurrentOffset() {
  std::int32_t top = 0;
  if (!Forward(currentLine_, top, 1)) return 0;
  return ClampedSub(gap_, top);
}

// Sorts in place. The last pass, with gap 1, is a plain insertion sort and settles the order;
// fewer than two values skip the loop.
void ShellSort(std::vector<std::int32_t>& values) {
  const std::size_t n = values.size();
  for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
    for (std::size_t i = gap; i < n; ++i) {
      const std::int32_t v = values[i];
      std::size_t j = i;
      for (; j >= gap && values[j - gap] > v; j -= gap) values[j] = values[j - gap];
      values[j] = v;
    }
  }
}

}  // namespace mavo::ovmavo
