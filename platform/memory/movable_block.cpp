#include "platform/memory/movable_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace mavo::platform {
namespace {

// -1: no failure armed.
int g_allocationsBeforeFailure = -1;

constexpr std::uintptr_t kPage = 4096;
// Below this a block's new room is left to fault in as it is written.
constexpr std::size_t kPrefaultFrom = std::size_t{1} << 20;

// The room a large block's writes are about to reach is made present a
// stretch at a time: a text of millions of characters otherwise takes a page
// fault for every 4 KiB of its records as a load writes them. The room beyond
// stays unmapped until it is used, so a block grown by half again costs no
// more memory than it holds plus one stretch.
void Prefault(std::uint8_t* bytes, std::size_t from, std::size_t to) {
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
  const std::uintptr_t first = (begin + from + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t last = (begin + to) & ~(kPage - 1);
  if (last <= first) return;
  // Only advice: where it is refused the pages fault in as they are written.
  static_cast<void>(madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE));
}

}  // namespace

void FailAllocationAfter(int successes) { g_allocationsBeforeFailure = successes < 0 ? 0 : successes; }
void ClearAllocationFailure() { g_allocationsBeforeFailure = -1; }

bool AllocationFails() {
  if (g_allocationsBeforeFailure < 0) return false;
  if (g_allocationsBeforeFailure == 0) {
    g_allocationsBeforeFailure = -1;
    return true;
  }
  --g_allocationsBeforeFailure;
  return false;
}

std::unique_ptr<MovableBlock> MovableBlock::Create(std::size_t elementSize) {
  if (elementSize != 1 && elementSize != 2 && elementSize != 4 && elementSize != 40) return nullptr;
  if (AllocationFails()) return nullptr;
  return std::unique_ptr<MovableBlock>(new (std::nothrow) MovableBlock(elementSize));
}

MovableBlock::~MovableBlock() { std::free(bytes_); }

void MovableBlock::Empty() {
  gapStart_ = 0;
  gapEnd_ = capacity_;
}

std::size_t MovableBlock::Read(std::size_t pos, std::size_t count, void* out) const {
  const std::size_t have = Count();
  if (pos >= have || count == 0 || out == nullptr) return 0;
  const std::size_t n = count < have - pos ? count : have - pos;
  std::size_t from = pos * elementSize_;
  std::size_t bytes = n * elementSize_;
  auto* to = static_cast<std::uint8_t*>(out);
  if (from < gapStart_) {
    const std::size_t before = std::min(bytes, gapStart_ - from);
    std::memcpy(to, bytes_ + from, before);
    to += before;
    bytes -= before;
    from = gapStart_;
  }
  if (bytes > 0) std::memcpy(to, bytes_ + from + (gapEnd_ - gapStart_), bytes);
  return n;
}

void MovableBlock::MoveGap(std::size_t at) {
  if (at < gapStart_) {
    const std::size_t n = gapStart_ - at;
    std::memmove(bytes_ + gapEnd_ - n, bytes_ + at, n);
    gapStart_ = at;
    gapEnd_ -= n;
  } else if (at > gapStart_) {
    const std::size_t n = at - gapStart_;
    std::memmove(bytes_ + gapStart_, bytes_ + gapEnd_, n);
    gapStart_ = at;
    gapEnd_ += n;
  }
}

bool MovableBlock::Grow(std::size_t extraElements) {
  const std::size_t size = Count() * elementSize_;
  if (extraElements > (SIZE_MAX / 2 - size) / elementSize_) return false;
  // Every growth counts as an allocation that may fail, as the block's own
  // reallocation would; the spare room only spares copying the block each time.
  if (AllocationFails()) return false;
  const std::size_t needed = size + extraElements * elementSize_;
  if (needed <= capacity_) {
    MakePresent(needed);
    return true;
  }
  // Growing by half again at least keeps a run of appends linear. The block
  // is reallocated in place where it can be (a large one is remapped, not
  // copied), and never given back between steps.
  const std::size_t ample = capacity_ + capacity_ / 2;
  const std::size_t capacity = ample > needed ? ample : needed;
  const std::size_t tail = capacity_ - gapEnd_;
  auto* grown = static_cast<std::uint8_t*>(std::realloc(bytes_, capacity));
  if (grown == nullptr) return false;
  // The elements after the gap go to the new end; the gap takes the new room.
  if (tail > 0) std::memmove(grown + capacity - tail, grown + gapEnd_, tail);
  bytes_ = grown;
  gapEnd_ = capacity - tail;
  capacity_ = capacity;
  MakePresent(needed);
  return true;
}

void MovableBlock::MakePresent(std::size_t needed) {
  // A small block's pages fault in as they are written.
  if (needed <= present_ || capacity_ < kPrefaultFrom) return;
  const std::size_t to = std::min(capacity_, needed + kPrefaultFrom);
  Prefault(bytes_, present_, to);
  present_ = to;
}

void* MovableBlock::InsertSpace(std::size_t pos, std::size_t count) {
  if (pos > Count() || count == 0 || !Grow(count)) return nullptr;
  MoveGap(pos * elementSize_);
  std::uint8_t* at = bytes_ + gapStart_;
  gapStart_ += count * elementSize_;
  return at;
}

bool MovableBlock::Insert(std::size_t pos, std::size_t count, const void* src) {
  if (pos > Count() || src == nullptr) return false;
  if (count == 0) return true;
  void* at = InsertSpace(pos, count);
  if (at == nullptr) return false;
  std::memcpy(at, src, count * elementSize_);
  return true;
}

bool MovableBlock::Overwrite(std::size_t pos, std::size_t count, const void* src) {
  if (pos > Count() || count > Count() - pos || src == nullptr) return false;
  std::size_t at = pos * elementSize_;
  std::size_t bytes = count * elementSize_;
  const auto* from = static_cast<const std::uint8_t*>(src);
  if (at < gapStart_) {
    const std::size_t before = std::min(bytes, gapStart_ - at);
    std::memcpy(bytes_ + at, from, before);
    from += before;
    bytes -= before;
    at = gapStart_;
  }
  if (bytes > 0) std::memcpy(bytes_ + at + (gapEnd_ - gapStart_), from, bytes);
  return true;
}

bool MovableBlock::Delete(std::size_t pos, std::size_t count) {
  if (pos > Count() || count > Count() - pos) return false;
  if (count == 0) return true;
  MoveGap(pos * elementSize_);
  gapEnd_ += count * elementSize_;
  return true;
}

bool MovableBlock::InsertFrom(std::size_t pos, const MovableBlock& src, std::size_t srcPos, std::size_t count) {
  if (src.elementSize_ != elementSize_ || srcPos > src.Count() || count > src.Count() - srcPos) return false;
  if (pos > Count()) return false;
  if (count == 0) return true;
  // Copy first: the source may be this block.
  std::unique_ptr<std::uint8_t[]> tmp(new (std::nothrow) std::uint8_t[count * elementSize_]);
  if (!tmp) return false;
  static_cast<void>(src.Read(srcPos, count, tmp.get()));  // the range was checked above
  return Insert(pos, count, tmp.get());
}

}  // namespace mavo::platform
