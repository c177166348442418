#include "editor-control/textstore/char_attr_runs.h"

#include "platform/memory/movable_block.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace mavo::ovmavo {

std::size_t CharAttrRuns::RunAt(std::size_t pos) const {
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), pos,
                                      [](std::size_t p, const Run& run) { return p < run.end; });
  return static_cast<std::size_t>(after - runs_.begin());
}

std::size_t CharAttrRuns::Read(std::size_t pos, std::size_t count, CharAttr* out) const {
  const std::size_t total = Count();
  if (pos >= total || out == nullptr) return 0;
  const std::size_t n = std::min(count, total - pos);
  std::size_t done = 0;
  for (std::size_t r = RunAt(pos); done < n; ++r) {
    const std::size_t take = std::min<std::size_t>(runs_[r].end - (pos + done), n - done);
    std::fill_n(out + done, take, runs_[r].record);
    done += take;
  }
  return n;
}

void CharAttrRuns::Append(const CharAttr& record, std::size_t copies) {
  if (copies == 0) return;
  const std::size_t end = Count() + copies;
  if (!runs_.empty() && runs_.back().record == record) {
    runs_.back().end = static_cast<std::uint32_t>(end);
  } else {
    runs_.push_back({static_cast<std::uint32_t>(end), record});
  }
}

bool CharAttrRuns::Compress(const CharAttr* records, std::size_t count, std::vector<Run>& out) {
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (!out.empty() && out.back().record == records[i]) {
        ++out.back().end;
      } else {
        out.push_back({static_cast<std::uint32_t>(i + 1), records[i]});
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CharAttrRuns::Splice(std::size_t pos, std::size_t removed, const Run* added, std::size_t addedRuns,
                          std::size_t addedCount) {
  const std::size_t total = Count();
  if (pos > total || removed > total - pos) return false;
  if (total - removed + addedCount > UINT32_MAX) return false;
  // Runs [i, j) lose positions; run j (when there is one) keeps its part
  // after the removed range and only moves.
  const std::size_t i = RunAt(pos);
  const std::size_t j = RunAt(pos + removed);
  std::vector<Run> mid;
  try {
    mid.reserve(addedRuns + 1);
    if (i < runs_.size() && StartOf(i) < pos) mid.push_back({static_cast<std::uint32_t>(pos), runs_[i].record});
    for (std::size_t k = 0; k < addedRuns; ++k) {
      const Run run{static_cast<std::uint32_t>(pos + added[k].end), added[k].record};
      if (!mid.empty() && mid.back().record == run.record) {
        mid.back().end = run.end;
      } else {
        mid.push_back(run);
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t from = i;
  // A run equal to its left neighbour takes the neighbour's positions over.
  if (!mid.empty() && from > 0 && runs_[from - 1].record == mid.front().record) --from;
  // The run after the change takes over an equal run before it.
  if (j < runs_.size()) {
    if (!mid.empty() && mid.back().record == runs_[j].record) {
      mid.pop_back();
    } else if (mid.empty() && from > 0 && runs_[from - 1].record == runs_[j].record) {
      --from;
    }
  }
  const std::size_t size = runs_.size() - (j - from) + mid.size();
  try {
    // Room grows by half again at least: taken run by run, an exact reserve
    // would copy the whole vector for every insert.
    if (size > runs_.capacity()) runs_.reserve(std::max(size, runs_.capacity() + runs_.capacity() / 2));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Nothing below allocates: the change is made whole.
  for (std::size_t r = j; r < runs_.size(); ++r) {
    runs_[r].end = static_cast<std::uint32_t>(runs_[r].end + addedCount - removed);
  }
  const std::size_t replaced = j - from;
  const std::size_t common = std::min(replaced, mid.size());
  std::copy_n(mid.begin(), common, runs_.begin() + static_cast<std::ptrdiff_t>(from));
  const auto at = runs_.begin() + static_cast<std::ptrdiff_t>(from + common);
  if (replaced > common) {
    runs_.erase(at, at + static_cast<std::ptrdiff_t>(replaced - common));
  } else if (mid.size() > common) {
    runs_.insert(at, mid.begin() + static_cast<std::ptrdiff_t>(common), mid.end());
  }
  return true;
}

bool CharAttrRuns::Insert(std::size_t pos, std::size_t count, const CharAttr* records) {
  if (pos > Count() || records == nullptr) return false;
  if (count == 0) return true;
  // Counted as the growth of a record block would be, for the tests' failures.
  if (platform::AllocationFails()) return false;
  std::vector<Run> added;
  if (!Compress(records, count, added)) return false;
  return Splice(pos, 0, added.data(), added.size(), count);
}

bool CharAttrRuns::InsertCopies(std::size_t pos, std::size_t count, const CharAttr& record) {
  if (pos > Count()) return false;
  if (count == 0) return true;
  if (platform::AllocationFails()) return false;
  if (count > UINT32_MAX) return false;
  const Run run{static_cast<std::uint32_t>(count), record};
  return Splice(pos, 0, &run, 1, count);
}

bool CharAttrRuns::InsertRuns(std::size_t pos, const CharAttrRuns& other) {
  if (pos > Count() || &other == this) return false;
  if (other.runs_.empty()) return true;
  if (platform::AllocationFails()) return false;
  return Splice(pos, 0, other.runs_.data(), other.runs_.size(), other.Count());
}

bool CharAttrRuns::Overwrite(std::size_t pos, std::size_t count, const CharAttr* records) {
  const std::size_t total = Count();
  if (pos > total || count > total - pos || records == nullptr) return false;
  if (count == 0) return true;
  std::vector<Run> added;
  if (!Compress(records, count, added)) return false;
  return Splice(pos, count, added.data(), added.size(), count);
}

// Only shrinks the runs in place: nothing is allocated, so a delete cannot
// fail on memory after the store has taken its units out.
bool CharAttrRuns::Delete(std::size_t pos, std::size_t count) {
  const std::size_t total = Count();
  if (pos > total || count > total - pos) return false;
  if (count == 0) return true;
  const std::size_t end = pos + count;
  const std::size_t i = RunAt(pos);
  const std::size_t j = RunAt(end);
  const bool headKept = StartOf(i) < pos;
  for (std::size_t r = j; r < runs_.size(); ++r) runs_[r].end = static_cast<std::uint32_t>(runs_[r].end - count);
  // Inside one run: the shift above has shortened it.
  if (headKept && i == j) return true;
  std::size_t from = i;
  if (headKept) {
    runs_[i].end = static_cast<std::uint32_t>(pos);
    from = i + 1;
  }
  // Runs [from, j) lay wholly inside the deleted range.
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(from), runs_.begin() + static_cast<std::ptrdiff_t>(j));
  // The runs now side by side may hold the same record.
  if (from > 0 && from < runs_.size() && runs_[from - 1].record == runs_[from].record) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(from - 1));
  }
  return true;
}

}  // namespace mavo::ovmavo
