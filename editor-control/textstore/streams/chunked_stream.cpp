/*
 * Stores numbered chunks of bytes in one stream, cut into equal blocks between a fixed header and
 * a directory at the end. Open reads and checks the directory, one chunk at a time is then opened
 * and read or written through a cursor, and Close writes the directory back if something changed.
 * The cursor is open_, blockIndex_ and offset_. New blocks come from the free list or are added at
 * the end, where the old directory lay, so the directory has to be written again after the blocks
 * have grown.
 */
#include "editor-control/textstore/streams/chunked_stream.h"

#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "platform/storage/stream.h"

#include <algorithm>
#include <climits>
#include <new>

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kHeaderValues = 5;
constexpr std::uint32_t kLastCreatableId = 0xFFFFFFFD;

}  // namespace

void CChunkedStream::DestroyContents() {
  if (stream_) static_cast<void>(Close(true));  // nobody to tell: owners close with their own answer before this
  Forget();
}

// Drops the state without writing and without releasing the stream. Open and Close rely on it to
// start and end with the same empty state.
void CChunkedStream::Forget() {
  stream_ = nullptr;
  mode_ = kReadOnly;
  dirty_ = false;
  blockSize_ = kBlockSize;
  blockCount_ = 0;
  free_.clear();
  chunks_.clear();
  open_ = nullptr;
  blockIndex_ = -1;
  offset_ = 0;
}

bool CChunkedStream::Open(platform::Stream* stream, bool readDirectory, int mode) {
  if (stream_) static_cast<void>(Close(true));  // nobody to tell: owners close with their own answer before this
  Forget();
  if (!stream) return false;
  stream_ = stream;
  // A mode other than kWritable counts as read-only.
  mode_ = mode == kWritable ? kWritable : kReadOnly;
  // A failed read may leave some chunks or free blocks filled in; Forget clears them.
  if (readDirectory && !ReadDirectory()) {
    Forget();
    return false;
  }
  dirty_ = false;
  return true;
}

bool CChunkedStream::Close(bool writeBack) {
  if (!stream_) return false;
  // Must come before the directory is written: closing gives back blocks the chunk did not use,
  // which changes the block count and may set dirty_.
  static_cast<void>(CloseChunk());  // false only when no chunk was open
  bool ok = true;
  if (writeBack && dirty_) ok = WriteDirectory() && stream_->Commit(0) == platform::S_OK;
  // Runs after a failed save as well, so the object is closed whatever the answer.
  Forget();
  return ok;
}

// --- directory -------------------------------------------------------------

bool CChunkedStream::ReadDirectory() {
  std::int32_t header[kHeaderValues] = {};
  std::size_t got = 0;
  if (platform::Failed(stream_->Seek(0, platform::SeekOrigin::Set)) ||
      platform::Failed(StreamReadInt32ArrayBE(*stream_, header, kHeaderValues, &got)) || got != kHeaderValues) {
    return false;
  }
  if (header[0] != kMagic || header[1] != kVersion) return false;
  const std::int32_t chunkCount = header[2];
  blockSize_ = header[3];
  blockCount_ = header[4];
  if (chunkCount < 0 || blockSize_ <= 0 || blockCount_ < 0) return false;
  // The directory follows the last block. The product is formed in 64 bits because two 32-bit
  // factors can exceed 32 bits.
  const std::int64_t body = kHeaderSize + std::int64_t{blockSize_} * blockCount_;
  if (platform::Failed(stream_->Seek(body, platform::SeekOrigin::Set))) return false;
  try {
    CStreamReader reader(stream_);
    for (std::int32_t i = 0; i < chunkCount; ++i) {
      const auto id = static_cast<std::uint32_t>(reader.ReadInt32());
      Chunk chunk;
      const auto high = static_cast<std::uint32_t>(reader.ReadInt32());
      const auto low = static_cast<std::uint32_t>(reader.ReadInt32());
      // High half first: high 1 and low 5 give 4294967301.
      chunk.length = (std::uint64_t{high} << 32) | low;
      chunk.inUse = reader.ReadInt32();
      const std::int32_t listed = reader.ReadInt32();
      if (listed < 0) return false;
      // The listed count is put to the reader before memory is taken for it. The product is
      // 64-bit, so a large count cannot wrap to a small one.
      reader.Require(std::uint64_t(listed) * 4);
      chunk.blocks.resize(static_cast<std::size_t>(listed));
      for (auto& b : chunk.blocks) b = reader.ReadInt32();
      // A repeated id replaces the earlier entry; the count check below then fails.
      chunks_[id] = std::move(chunk);
    }
    if (chunks_.size() != static_cast<std::size_t>(chunkCount)) return false;
    const std::int32_t freeCount = reader.ReadInt32();
    if (freeCount < 0) return false;
    reader.Require(std::uint64_t(freeCount) * 4);
    free_.resize(static_cast<std::size_t>(freeCount));
    for (auto& b : free_) b = reader.ReadInt32();
    // Every writer ends the stream with its directory: bytes after it mean
    // the directory was read from the wrong place.
    reader.RequireEnd();
  } catch (const StreamFileError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return CheckDirectory();
}

// Every block number below the block count owned once, by one chunk or by
// the free list; each chunk's blocks in use just hold its bytes. A
// block nobody owns comes from no writer: a directory written over, whose
// blocks the next save would drop.
bool CChunkedStream::CheckDirectory() const {
  std::vector<std::int32_t> all;
  try {
    all.reserve(free_.size());
    for (const auto& [id, chunk] : chunks_) {
      if (chunk.inUse < 0 || static_cast<std::size_t>(chunk.inUse) > chunk.blocks.size()) return false;
      // A chunk takes blocks in reserve only while a write grows it, when the
      // first of them goes into use: one that lists blocks with none in use
      // is a chunk whose length and count were written over, its text still
      // in the blocks.
      if (chunk.inUse == 0 && !chunk.blocks.empty()) return false;
      // Also bounds length for the rounding below, so that adding blockSize_ - 1 cannot wrap.
      if (chunk.length > std::uint64_t(chunk.inUse) * static_cast<std::uint64_t>(blockSize_)) return false;
      // A writer takes a block only for bytes it writes: a block in use past
      // the length holds bytes the length no longer counts (a length written over).
      const std::uint64_t needed = (chunk.length + static_cast<std::uint64_t>(blockSize_) - 1) / static_cast<std::uint64_t>(blockSize_);
      if (std::uint64_t(chunk.inUse) != needed) return false;
      all.insert(all.end(), chunk.blocks.begin(), chunk.blocks.end());
    }
    all.insert(all.end(), free_.begin(), free_.end());
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Once sorted, no duplicates, the right size and both ends in range together prove that each
  // number from 0 to blockCount_ - 1 occurs exactly once. For 4 blocks, 0 1 1 3 fails as a
  // duplicate and 0 1 2 4 fails on its last number.
  std::sort(all.begin(), all.end());
  if (std::adjacent_find(all.begin(), all.end()) != all.end()) return false;
  if (all.size() != static_cast<std::size_t>(blockCount_)) return false;
  return all.empty() || (all.front() >= 0 && all.back() < blockCount_);
}

// Field order must match ReadDirectory: id, length high and low, blocks in use, blocks listed,
// block numbers; after the last chunk come the free count and the free numbers.
bool CChunkedStream::WriteDirectory() {
  const std::int32_t header[kHeaderValues] = {kMagic, kVersion, static_cast<std::int32_t>(chunks_.size()), blockSize_,
                                               blockCount_};
  std::size_t done = 0;
  if (platform::Failed(stream_->Seek(0, platform::SeekOrigin::Set)) ||
      platform::Failed(StreamWriteInt32ArrayBE(*stream_, header, kHeaderValues, &done)) || done != kHeaderValues) {
    return false;
  }
  const std::int64_t body = kHeaderSize + std::int64_t{blockSize_} * blockCount_;
  if (platform::Failed(stream_->Seek(body, platform::SeekOrigin::Set))) return false;
  try {
    CStreamWriter writer(stream_);
    for (const auto& [id, chunk] : chunks_) {
      writer.WriteUInt32(id);
      writer.WriteUInt32(static_cast<std::uint32_t>(chunk.length >> 32));
      writer.WriteUInt32(static_cast<std::uint32_t>(chunk.length));
      writer.WriteInt32(chunk.inUse);
      writer.WriteInt32(static_cast<std::int32_t>(chunk.blocks.size()));
      writer.WriteInt32Array(chunk.blocks.data(), chunk.blocks.size());
    }
    writer.WriteInt32(static_cast<std::int32_t>(free_.size()));
    writer.WriteInt32Array(free_.data(), free_.size());
    // The writer has to hand over its bytes before the stream is asked for its position below.
    writer.FlushAndDetach();
  } catch (const StreamFileError&) {
    return false;
  }
  std::uint64_t end = 0;
  // Cuts off what remains of a longer stream. ReadDirectory insists that nothing follows the
  // directory, so leftover bytes would make the next Open fail.
  return platform::Succeeded(stream_->Seek(0, platform::SeekOrigin::Current, &end)) &&
         platform::Succeeded(stream_->SetSize(end));
}

// --- chunks ----------------------------------------------------------------

bool CChunkedStream::SeekBlock(std::int32_t block, std::int64_t offset) {
  const std::int64_t at = kHeaderSize + std::int64_t{blockSize_} * block + offset;
  return platform::Succeeded(stream_->Seek(at, platform::SeekOrigin::Set));
}

// Puts the cursor at the start of a chunk. open_ is set last, so a failed seek leaves no chunk
// open.
bool CChunkedStream::Position(Chunk& chunk) {
  open_ = nullptr;
  if (chunk.inUse == 0) {
    blockIndex_ = -1;
    // A chunk without blocks looks as if it stood at the end of block -1, so the first write steps
    // to block 0 like any other block change.
    offset_ = blockSize_;
  } else {
    if (!SeekBlock(chunk.blocks[0], 0)) return false;
    blockIndex_ = 0;
    offset_ = 0;
  }
  open_ = &chunk;
  return true;
}

// The chunk open before is closed first, so an unknown id leaves none open.
bool CChunkedStream::OpenChunkForRead(std::uint32_t id) {
  if (!stream_) return false;
  if (open_ && !CloseChunk()) return false;
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return false;
  return Position(it->second);
}

// Starts the chunk afresh, creating it if needed. An existing chunk keeps its blocks as a reserve
// to write into, and CloseChunk gives back those not used again.
bool CChunkedStream::OpenChunkForWrite(std::uint32_t id) {
  if (!stream_ || mode_ != kWritable || id == kNoChunk) return false;
  static_cast<void>(CloseChunk());  // false only when no chunk was open
  const bool existed = chunks_.count(id) != 0;
  Chunk& chunk = chunks_[id];
  if (existed) {
    chunk.length = 0;
    chunk.inUse = 0;
    // Ascending order reuses the lowest blocks first and leaves the highest at the back, where
    // CloseChunk releases them, so the stream can shrink from its end.
    chunk.blocks.Sort();
  }
  if (!Position(chunk)) {
    if (!existed) chunks_.erase(id);
    return false;
  }
  // Set even if no byte follows, since the chunk is already new or emptied.
  dirty_ = true;
  return true;
}

// Gives out the smallest unused id: with 0, 1 and 3 present it is 2. The walk depends on chunks_
// yielding its ids in ascending order.
bool CChunkedStream::CreateChunk(std::uint32_t& id) {
  if (!stream_ || mode_ != kWritable) return false;
  static_cast<void>(CloseChunk());  // false only when no chunk was open
  std::uint32_t next = 0;
  for (const auto& entry : chunks_) {
    if (entry.first != next) break;
    ++next;
  }
  if (next > kLastCreatableId) return false;
  Chunk& chunk = chunks_[next];
  if (!Position(chunk)) {
    chunks_.erase(next);
    return false;
  }
  dirty_ = true;
  id = next;
  return true;
}

// Releases the blocks listed beyond inUse, which a write took ahead or a rewrite no longer needed.
// CheckDirectory refuses a chunk that keeps them, so they must be gone before the directory is
// saved.
bool CChunkedStream::CloseChunk() {
  if (!open_) return false;
  if (mode_ == kWritable) {
    bool released = false;
    while (open_->blocks.size() > static_cast<std::size_t>(open_->inUse)) {
      ReleaseBlock(open_->blocks.back());
      open_->blocks.pop_back();
      released = true;
    }
    if (released) dirty_ = true;
  }
  open_ = nullptr;
  return true;
}

bool CChunkedStream::DeleteChunk(std::uint32_t id) {
  if (!stream_ || mode_ != kWritable) return false;
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return false;
  // open_ points into the entry about to be erased, so the chunk has to be closed first.
  if (open_ == &it->second) static_cast<void>(CloseChunk());  // open, so it closes
  auto& blocks = it->second.blocks;
  while (!blocks.empty()) {
    ReleaseBlock(blocks.back());
    blocks.pop_back();
  }
  chunks_.erase(it);
  dirty_ = true;
  return true;
}

// Copies the full list, so while a write is under way it can hold more blocks than inUse says. An
// unknown id leaves both outputs as they were.
bool CChunkedStream::ChunkBlocks(std::uint32_t id, std::vector<std::int32_t>& blocks, std::int32_t& inUse) const {
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return false;
  blocks = it->second.blocks.Values();
  inUse = it->second.inUse;
  return true;
}

// --- blocks ----------------------------------------------------------------

std::int32_t CChunkedStream::TakeSmallestFree() {
  const std::int32_t block = free_.MinToFront();
  // MinToFront has moved the smallest number to slot 0, so this removes exactly the one being
  // returned.
  static_cast<void>(free_.RemoveAt(0));  // the caller saw the list is not empty
  return block;
}

// May take fewer blocks than wanted and returns how many. WriteChunk gives up on 0 alone, since
// one new block is enough to go on.
int CChunkedStream::AllocateBlocks(Chunk& chunk, int wanted) {
  int taken = 0;
  try {
    // Room is made before any number is taken, so a push_back below cannot fail and lose a block
    // that has already left the free list.
    chunk.blocks.reserve(chunk.blocks.size() + static_cast<std::size_t>(wanted));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (; taken < wanted; ++taken) {
    if (!free_.empty()) {
      chunk.blocks.push_back(TakeSmallestFree());
    } else if (blockCount_ < INT_MAX) {
      // Adding a block just raises the count; the stream is not touched until data is written
      // there.
      chunk.blocks.push_back(blockCount_++);
    } else {
      break;
    }
  }
  return taken;
}

// A block in the middle goes to the free list; the last one shortens the block area, along with
// free blocks that now end it. With 10 blocks and 7, 8 and 2 free, releasing 9 also drops 8 and 7,
// leaving 7 blocks and 2 free.
void CChunkedStream::ReleaseBlock(std::int32_t block) {
  if (block + 1 != blockCount_) {
    free_.push_back(block);
    return;
  }
  --blockCount_;
  while (!free_.empty()) {
    if (free_.MaxToFront() != blockCount_ - 1) break;
    static_cast<void>(free_.RemoveAt(0));  // the front was just filled
    --blockCount_;
  }
}

// --- byte I/O --------------------------------------------------------------

std::uint64_t CChunkedStream::ChunkPosition() const {
  return blockIndex_ < 0 ? 0 : std::uint64_t(blockIndex_) * static_cast<std::uint64_t>(blockSize_) +
                                   static_cast<std::uint64_t>(offset_);
}

std::uint64_t CChunkedStream::RemainingInChunk() const {
  if (!open_) return 0;
  const std::uint64_t at = ChunkPosition();
  return open_->length > at ? open_->length - at : 0;
}

std::uint32_t CChunkedStream::ReadChunk(void* buffer, std::uint32_t bytes) {
  if (!open_ || !stream_) return 0;
  const std::uint64_t left = RemainingInChunk();
  // The result is at most bytes, so narrowing it to 32 bits loses nothing.
  std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, left));
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::uint32_t done = 0;
  while (done < n) {
    // The step to the next block waits until more bytes are wanted, so after a full block offset_
    // rests at blockSize_.
    if (blockIndex_ < 0 || offset_ >= blockSize_) {
      if (blockIndex_ + 1 >= open_->inUse) break;
      ++blockIndex_;
      offset_ = 0;
    }
    // Stops at the block's end, because the chunk's next block may lie elsewhere in the stream.
    // With blocks of 512 and offset 500, a read of 100 takes 12 bytes here and 88 from the next
    // block.
    const auto want = static_cast<std::uint32_t>(std::min<std::int64_t>(n - done, blockSize_ - offset_));
    std::uint32_t got = 0;
    // Seeks on each pass, so the stream's own position between calls does not matter.
    if (!SeekBlock(open_->blocks[static_cast<std::size_t>(blockIndex_)], offset_) ||
        platform::Failed(StreamRead(*stream_, out + done, want, &got)) || got == 0) {
      break;
    }
    offset_ += got;
    done += got;
    if (got < want) break;
  }
  return done;
}

std::uint32_t CChunkedStream::WriteChunk(const void* data, std::uint32_t bytes) {
  if (!open_ || !stream_ || mode_ != kWritable) return 0;
  const auto* in = static_cast<const std::uint8_t*>(data);
  std::uint32_t done = 0;
  while (done < bytes) {
    if (blockIndex_ < 0 || offset_ >= blockSize_) {
      const std::int32_t next = blockIndex_ + 1;
      // Blocks already listed are used up first; more are requested when the list runs out.
      if (static_cast<std::size_t>(next) >= open_->blocks.size() && AllocateBlocks(*open_, kBlocksPerGrowth) == 0) {
        break;
      }
      blockIndex_ = next;
      offset_ = 0;
      // Blocks the chunk has already used are not counted again when they are overwritten.
      if (next + 1 > open_->inUse) {
        open_->inUse = next + 1;
        dirty_ = true;
      }
    }
    const auto want = static_cast<std::uint32_t>(std::min<std::int64_t>(bytes - done, blockSize_ - offset_));
    std::uint32_t written = 0;
    if (!SeekBlock(open_->blocks[static_cast<std::size_t>(blockIndex_)], offset_) ||
        platform::Failed(StreamWrite(*stream_, in + done, want, &written))) {
      break;
    }
    offset_ += written;
    done += written;
    if (written < want) break;
  }
  const std::uint64_t at = ChunkPosition();
  // Length only rises here: overwriting the first 10 bytes of a 100-byte chunk leaves it at 100.
  // OpenChunkForWrite is what sets it back to 0.
  if (at > open_->length) {
    open_->length = at;
    dirty_ = true;
  }
  return done;
}

}  // namespace mavo::ovmavo
