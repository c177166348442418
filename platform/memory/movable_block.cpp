#include "platform/memory/movable_block.h"

#include <cstring>
#include <new>

namespace mavo::platform {
namespace {

// -1: no failure armed.
int g_allocationsBeforeFailure = -1;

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
  if (elementSize != 1 && elementSize != 2 && elementSize != 40) return nullptr;
  if (AllocationFails()) return nullptr;
  return std::unique_ptr<MovableBlock>(new (std::nothrow) MovableBlock(elementSize));
}

void MovableBlock::Empty() { bytes_.clear(); }

std::size_t MovableBlock::Read(std::size_t pos, std::size_t count, void* out) const {
  const std::size_t have = Count();
  if (pos >= have || count == 0 || out == nullptr) return 0;
  const std::size_t n = count < have - pos ? count : have - pos;
  std::memcpy(out, bytes_.data() + pos * elementSize_, n * elementSize_);
  return n;
}

bool MovableBlock::Grow(std::size_t extraElements) {
  const std::size_t size = bytes_.size();
  if (extraElements > (bytes_.max_size() - size) / elementSize_) return false;
  // Every growth counts as an allocation that may fail, as the block's own
  // reallocation would; the reserve only spares copying the block each time.
  if (AllocationFails()) return false;
  const std::size_t needed = size + extraElements * elementSize_;
  if (needed <= bytes_.capacity()) return true;
  // Growing by half again at least keeps a run of appends linear.
  const std::size_t capacity = bytes_.capacity();
  const std::size_t ample = capacity + capacity / 2;
  try {
    bytes_.reserve(ample > needed && ample <= bytes_.max_size() ? ample : needed);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

bool MovableBlock::Insert(std::size_t pos, std::size_t count, const void* src) {
  if (pos > Count() || src == nullptr) return false;
  if (count == 0) return true;
  if (!Grow(count)) return false;
  const auto* p = static_cast<const std::uint8_t*>(src);
  bytes_.insert(bytes_.begin() + pos * elementSize_, p, p + count * elementSize_);
  return true;
}

bool MovableBlock::Overwrite(std::size_t pos, std::size_t count, const void* src) {
  if (pos > Count() || count > Count() - pos || src == nullptr) return false;
  if (count > 0) std::memcpy(bytes_.data() + pos * elementSize_, src, count * elementSize_);
  return true;
}

bool MovableBlock::Delete(std::size_t pos, std::size_t count) {
  if (pos > Count() || count > Count() - pos) return false;
  auto first = bytes_.begin() + pos * elementSize_;
  bytes_.erase(first, first + count * elementSize_);
  return true;
}

bool MovableBlock::InsertFrom(std::size_t pos, const MovableBlock& src, std::size_t srcPos, std::size_t count) {
  if (src.elementSize_ != elementSize_ || srcPos > src.Count() || count > src.Count() - srcPos) return false;
  if (pos > Count()) return false;
  if (count == 0) return true;
  // Copy first: the source may be this block.
  std::vector<std::uint8_t> tmp;
  try {
    tmp.assign(src.bytes_.begin() + srcPos * elementSize_, src.bytes_.begin() + (srcPos + count) * elementSize_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return Insert(pos, count, tmp.data());
}

}  // namespace mavo::platform
