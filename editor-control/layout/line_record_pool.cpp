#include "editor-control/layout/line_record_pool.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {
// A flow of a few lines (a frame, a note) takes a small block; a long text
// grows its blocks up to this many records.
constexpr std::size_t kFirstBlock = 4;
constexpr std::size_t kLargestBlock = 1024;
}  // namespace

CLayoutLine* LineRecordPool::New() {
  Slot* slot = free_;
  if (slot) {
    free_ = slot->next;
  } else {
    if (lastBlockLeft_ == 0) {
      const std::size_t size = blocks_.empty() ? kFirstBlock : std::min(2 * lastBlockSize_, kLargestBlock);
      blocks_.push_back(std::make_unique<Slot[]>(size));
      lastBlockSize_ = lastBlockLeft_ = size;
    }
    slot = &blocks_.back()[lastBlockSize_ - lastBlockLeft_];
    --lastBlockLeft_;
  }
  CLayoutLine* line = nullptr;
  try {
    line = new (slot->bytes) CLayoutLine();
  } catch (...) {
    slot->next = free_;
    free_ = slot;
    throw;
  }
  ++live_;
  return line;
}

void LineRecordPool::Delete(CLayoutLine* line) {
  if (!line) return;
  line->~CLayoutLine();
  Slot* slot = reinterpret_cast<Slot*>(line);
  --live_;
  if (live_ == 0) {
    // A text laid out anew gives back all of the memory of the old one.
    blocks_.clear();
    free_ = nullptr;
    lastBlockLeft_ = lastBlockSize_ = 0;
    return;
  }
  slot->next = free_;
  free_ = slot;
}

}  // namespace mavo::ovmavo
