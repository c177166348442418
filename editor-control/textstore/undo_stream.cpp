/*
 * Keeps a byte log that grows at its newest end and can be cut at either end. Small appends
 * collect in tail_ and move into block_ when the tail would overflow, so the block's bytes are
 * older than the tail's. Offsets run through the block first and then the tail, and total_ is the
 * sum of both, which the reads and cuts rely on.
 */
#include "editor-control/textstore/undo_stream.h"

#include "platform/memory/movable_block.h"

#include <algorithm>
#include <cstring>

namespace mavo::ovmavo {

UndoStream::UndoStream() : block_(platform::MovableBlock::Create(1)) { tail_.reserve(kTailCapacity); }
UndoStream::~UndoStream() = default;

static std::size_t BlockBytes(const std::unique_ptr<platform::MovableBlock>& b) { return b ? b->Count() : 0; }

bool UndoStream::Flush() {
  if (tail_.empty()) return true;
  if (!block_) block_ = platform::MovableBlock::Create(1);
  if (!block_ || !block_->Insert(block_->Count(), tail_.size(), tail_.data())) return false;
  // The tail is emptied only after the insert succeeds, so a failure keeps its bytes and total_
  // stays right.
  tail_.clear();
  return true;
}

bool UndoStream::Append(const void* data, std::size_t n) {
  if (n == 0) return true;
  // With 1000 bytes in the tail, 24 more still fit and 25 flush first; a piece above 1024 goes
  // straight to the block, behind the flushed tail.
  if (tail_.size() + n > kTailCapacity && !Flush()) return false;
  if (n > kTailCapacity) {
    if (!block_ || !block_->Insert(block_->Count(), n, data)) return false;
  } else {
    const auto* p = static_cast<const std::uint8_t*>(data);
    tail_.insert(tail_.end(), p, p + n);
  }
  total_ += static_cast<std::uint32_t>(n);
  return true;
}

bool UndoStream::AppendFromBlock(const platform::MovableBlock& src, std::size_t offset, std::size_t n) {
  if (n == 0) return true;
  // The tail holds older bytes, so it must reach the block before the copied ones.
  if (!Flush() || !block_) return false;
  if (!block_->InsertFrom(block_->Count(), src, offset, n)) return false;
  total_ += static_cast<std::uint32_t>(n);
  return true;
}

bool UndoStream::ReadAt(std::uint32_t offset, std::size_t n, void* out) const {
  // Comparing n with the remainder avoids the wrap that offset + n could have.
  if (offset > total_ || n > total_ - offset) return false;
  auto* dst = static_cast<std::uint8_t*>(out);
  const std::size_t inBlock = BlockBytes(block_);
  // With 1000 bytes in the block, reading 20 at 990 takes 10 here and 10 from the start of the
  // tail.
  if (offset < inBlock) {
    const std::size_t part = std::min(n, inBlock - offset);
    static_cast<void>(block_->Read(offset, part, dst));  // within the block's bytes, checked above
    dst += part;
    n -= part;
    offset = static_cast<std::uint32_t>(inBlock);
  }
  if (n > 0) std::memcpy(dst, tail_.data() + (offset - inBlock), n);
  return true;
}

bool UndoStream::ReadWord(std::uint32_t offset, std::uint32_t& word) const {
  std::uint8_t b[4];
  if (!ReadAt(offset, 4, b)) return false;
  word = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return true;
}

void UndoStream::TruncateTo(std::uint32_t size) {
  if (size >= total_) return;
  const std::size_t inBlock = BlockBytes(block_);
  if (size >= inBlock) {
    tail_.resize(size - inBlock);
  } else {
    tail_.clear();
    static_cast<void>(block_->Delete(size, inBlock - size));  // within the block's bytes
  }
  total_ = size;
}

bool UndoStream::Erase(std::uint32_t offset, std::uint32_t n) {
  if (offset > total_ || n > total_ - offset) return false;
  std::vector<std::uint8_t> after(total_ - offset - n);
  static_cast<void>(ReadAt(offset + n, after.size(), after.data()));  // range checked above
  TruncateTo(offset);
  return Append(after.data(), after.size());
}

void UndoStream::DropFront(std::uint32_t n) {
  if (n >= total_) {
    Clear();
    return;
  }
  const std::size_t inBlock = BlockBytes(block_);
  const std::size_t fromBlock = std::min<std::size_t>(n, inBlock);
  if (fromBlock > 0) static_cast<void>(block_->Delete(0, fromBlock));  // within the block's bytes
  // With 1000 bytes in the block, dropping 1200 empties it and takes 200 from the tail.
  if (n > fromBlock) tail_.erase(tail_.begin(), tail_.begin() + (n - fromBlock));
  total_ -= n;
}

void UndoStream::Clear() {
  if (block_) block_->Empty();
  tail_.clear();
  total_ = 0;
}

std::vector<std::uint8_t> UndoStream::Bytes() const {
  std::vector<std::uint8_t> v(total_);
  static_cast<void>(ReadAt(0, total_, v.data()));  // the whole stream
  return v;
}

}  // namespace mavo::ovmavo
