#pragma once
// The page areas the engine found during one edit operation, most recently
// used first, so that the many line-to-area lookups of an operation ask the
// layout once per area. Valid only inside the outermost operation bracket.

#include <cstdint>
#include <vector>

#include "editor-control/editing/area_ref.h"

namespace mavo::ovmavo {

class CTextFlow;

struct PageAreaEntry {
  const CTextFlow* flow = nullptr;
  LayoutAreaFacts facts;
};

class CPageAreaCache {
 public:
  static constexpr int kMaxEntries = 20;

  // 1 when the cache is ready (also at once while locked).
  [[nodiscard]] int Begin();
  void End();
  // Forgets every entry; the cache stays open.
  void Clear();
  // The entry of the flow whose lines include line; moved to the front.
  [[nodiscard]] const PageAreaEntry* FindLine(const CTextFlow* flow, std::int32_t line);
  [[nodiscard]] const PageAreaEntry* FindArea(const AreaRef& area, std::int32_t page);
  // False when the cache is closed or full.
  [[nodiscard]] bool Add(const PageAreaEntry& entry);

  [[nodiscard]] bool IsOpen() const { return open_; }
  // Entries with the end mark, as the bracket counts them: 0 while closed.
  [[nodiscard]] int Count() const { return open_ ? static_cast<int>(entries_.size()) + 1 : 0; }
  [[nodiscard]] int Depth() const { return depth_; }
  void SetLock(std::uint16_t lock) { lock_ = lock; }
  // The layout changed under the cache: the next lookup starts empty.
  void MarkDirty() { dirty_ = true; }

 private:
  const PageAreaEntry* MoveToFront(std::size_t index);

  std::vector<PageAreaEntry> entries_;  // front first
  bool open_ = false;
  int depth_ = 0;
  std::uint16_t lock_ = 0;
  bool dirty_ = false;
};

}  // namespace mavo::ovmavo
