#include "editor-control/shell/core/control_data_blocks.h"

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "platform/memory/movable_block.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

CControlDataBlocks::CControlDataBlocks() : current_(entries_.end()), hint_(entries_.end()) {}
CControlDataBlocks::~CControlDataBlocks() = default;

// Starts at the last closed entry and looks one step either way before
// scanning from the head.
CControlDataBlocks::Iterator CControlDataBlocks::Find(std::uint32_t key) {
  if (hint_ != entries_.end()) {
    if (hint_->key == key) return hint_;
    auto next = std::next(hint_);
    if (next != entries_.end() && next->key == key) return next;
    if (hint_ != entries_.begin() && std::prev(hint_)->key == key) return std::prev(hint_);
  }
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key == key) return it;
  }
  return entries_.end();
}

bool CControlDataBlocks::Select(std::uint32_t key) {
  auto it = Find(key);
  if (it == entries_.end()) return false;
  current_ = it;
  return true;
}

bool CControlDataBlocks::Create(std::uint32_t key) {
  if (!bytes_) bytes_ = platform::MovableBlock::Create(1);
  if (!bytes_) return false;
  auto it = Find(key);
  if (it != entries_.end()) {
    if (!bytes_->Delete(it->offset, it->length)) return false;
    const std::size_t removed = it->length;
    it->length = 0;
    for (auto later = std::next(it); later != entries_.end(); ++later) later->offset -= removed;
    current_ = it;
    return true;
  }
  auto place = entries_.begin();
  while (place != entries_.end() && place->key < key) ++place;
  const std::size_t offset = place == entries_.begin() ? 0 : std::prev(place)->offset + std::prev(place)->length;
  try {
    current_ = entries_.insert(place, Entry{key, offset, 0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::size_t CControlDataBlocks::Read(std::size_t offset, std::size_t count, void* buffer) {
  if (current_ == entries_.end() || !bytes_ || offset >= current_->length) return 0;
  const std::size_t n = std::min(count, current_->length - offset);
  return bytes_->Read(current_->offset + offset, n, buffer);
}

std::size_t CControlDataBlocks::Append(std::size_t count, const void* buffer) {
  if (current_ == entries_.end() || !bytes_ || count == 0) return 0;
  if (!bytes_->Insert(current_->offset + current_->length, count, buffer)) return 0;
  current_->length += count;
  return count;
}

// Entries after the current one move by what it grew or shrank.
void CControlDataBlocks::Close() {
  if (current_ == entries_.end()) return;
  std::size_t end = current_->offset + current_->length;
  for (auto later = std::next(current_); later != entries_.end(); ++later) {
    later->offset = end;
    end += later->length;
  }
  hint_ = current_;
  current_ = entries_.end();
}

void CControlDataBlocks::Clear() {
  entries_.clear();
  current_ = hint_ = entries_.end();
  bytes_.reset();
}

std::int64_t CControlDataBlocks::LengthOf(std::uint32_t key) const {
  for (const Entry& e : entries_) {
    if (e.key == key) return static_cast<std::int64_t>(e.length);
  }
  return -1;
}

namespace {

constexpr std::size_t kChunkPiece = 128;
constexpr std::size_t kChunkHeaderSize = 12;

std::uint32_t ChunkTagOf(std::uint32_t key) {
  return key == kDataBlockZado ? kDataChunkSidenote : key == kDataBlockCell ? kDataChunkCell : 0;
}

}  // namespace

int CControlDataBlocks::SaveChunk(CChunkedStream& stream, std::uint32_t key) {
  const std::uint32_t tag = ChunkTagOf(key);
  if (tag == 0 || !Select(key)) return kChunkOk;
  const std::size_t length = current_->length;
  if (length > UINT32_MAX) return kChunkShortWrite;
  if (!stream.OpenChunkForWrite(tag)) return kChunkUnavailable;
  std::uint8_t header[kChunkHeaderSize] = {};
  PutUInt32BE(header, tag);
  PutUInt32BE(header + 8, static_cast<std::uint32_t>(length));
  int result = stream.WriteChunk(header, sizeof header) == sizeof header ? kChunkOk : kChunkShortWrite;
  std::uint8_t piece[kChunkPiece];
  for (std::size_t done = 0; result == kChunkOk && done < length;) {
    const std::size_t n = Read(done, kChunkPiece, piece);
    if (n == 0 || stream.WriteChunk(piece, static_cast<std::uint32_t>(n)) != n) result = kChunkShortWrite;
    done += n;
  }
  // The chunk is only in the file once closed: a failed close is a failed save.
  if (!stream.CloseChunk() && result == kChunkOk) result = kChunkShortWrite;
  Close();
  return result;
}

int CControlDataBlocks::LoadChunk(CChunkedStream& stream, std::uint32_t key) {
  const std::uint32_t tag = ChunkTagOf(key);
  if (tag == 0 || !stream.HasChunk(tag)) return kChunkOk;
  if (!stream.OpenChunkForRead(tag)) return kChunkDamaged;
  if (!Create(key)) {
    // reading: nothing was changed by the chunk
    static_cast<void>(stream.CloseChunk());
    return kChunkUnavailable;
  }
  std::uint8_t header[kChunkHeaderSize];
  std::uint32_t readTag = 0;
  std::uint32_t zero = 0;
  std::uint32_t length = 0;
  int result = kChunkOk;
  if (stream.ReadChunk(header, sizeof header) != sizeof header || GetUInt32BE(readTag, header) != tag ||
      GetUInt32BE(zero, header + 4) != 0) {
    result = kChunkDamaged;
  } else {
    GetUInt32BE(length, header + 8);
  }
  std::uint8_t piece[kChunkPiece];
  for (std::uint32_t done = 0; result == kChunkOk && done < length;) {
    const std::uint32_t want = std::min<std::uint32_t>(length - done, kChunkPiece);
    if (stream.ReadChunk(piece, want) != want || Append(want, piece) != want) result = kChunkDamaged;
    done += want;
  }
  // reading: nothing was changed by the chunk
  static_cast<void>(stream.CloseChunk());
  Close();
  return result;
}

}  // namespace mavo::ovmavo
