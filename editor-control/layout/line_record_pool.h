#pragma once
// Line records come from blocks of many: a document holds one for each of
// its lines, and a heap block of its own for each cost a header and the
// rounding of its size.

#include <cstddef>
#include <memory>
#include <vector>

#include "editor-control/layout/layout_line.h"

namespace mavo::ovmavo {

class LineRecordPool {
 public:
  LineRecordPool() = default;
  LineRecordPool(const LineRecordPool&) = delete;
  LineRecordPool& operator=(const LineRecordPool&) = delete;
  // Every record must have been given back.
  ~LineRecordPool() = default;

  // A fresh record; throws std::bad_alloc.
  [[nodiscard]] CLayoutLine* New();
  void Delete(CLayoutLine* line);

 private:
  union Slot {
    Slot* next;
    alignas(CLayoutLine) unsigned char bytes[sizeof(CLayoutLine)];
  };

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Slot* free_ = nullptr;
  // Slots of the last block not handed out yet.
  std::size_t lastBlockLeft_ = 0;
  std::size_t lastBlockSize_ = 0;
  std::size_t live_ = 0;
};

}  // namespace mavo::ovmavo
