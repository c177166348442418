#pragma once
// One storage stream holding numbered chunks, each an independent byte
// sequence made of fixed-size blocks, with the directory after the blocks.
// Usually a local object of one load or save; the storage stream stays the
// caller's. One chunk is open at a time.

#include <cstdint>
#include <map>
#include <vector>

#include "editor-control/textstore/streams/block_number_array.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CChunkedStream {
 public:
  static constexpr std::int32_t kMagic = 0x53736D67;    // "Ssmg"
  static constexpr std::int32_t kVersion = 0x562E3031;  // "V.01"
  static constexpr std::int32_t kHeaderSize = 20;
  static constexpr std::int32_t kBlockSize = 256;
  static constexpr int kBlocksPerGrowth = 5;
  static constexpr std::uint32_t kNoChunk = 0xFFFFFFFF;

  enum Mode : int { kReadOnly = 0, kWritable = 1 };

  CChunkedStream() = default;
  ~CChunkedStream() { DestroyContents(); }
  CChunkedStream(const CChunkedStream&) = delete;
  CChunkedStream& operator=(const CChunkedStream&) = delete;

  void DestroyContents();
  // Refuses a directory that does not describe the blocks it claims.
  [[nodiscard]] bool Open(platform::Stream* stream, bool readDirectory, int mode);
  [[nodiscard]] bool Close(bool writeBack);

  [[nodiscard]] bool OpenChunkForRead(std::uint32_t id);
  [[nodiscard]] bool OpenChunkForWrite(std::uint32_t id);
  [[nodiscard]] bool CreateChunk(std::uint32_t& id);
  [[nodiscard]] bool CloseChunk();
  [[nodiscard]] bool DeleteChunk(std::uint32_t id);
  [[nodiscard]] bool HasChunk(std::uint32_t id) const { return chunks_.count(id) != 0; }

  [[nodiscard]] std::uint32_t ReadChunk(void* buffer, std::uint32_t bytes);
  [[nodiscard]] std::uint32_t WriteChunk(const void* data, std::uint32_t bytes);

  // The open chunk's length and what is left to read of it (0 without one).
  [[nodiscard]] std::uint64_t OpenChunkLength() const { return open_ ? open_->length : 0; }
  [[nodiscard]] std::uint64_t RemainingInChunk() const;

  // Inspection, for the owners' checks and tests.
  [[nodiscard]] std::int32_t BlockSize() const { return blockSize_; }
  [[nodiscard]] std::int32_t BlockCount() const { return blockCount_; }
  [[nodiscard]] std::size_t ChunkCount() const { return chunks_.size(); }
  const std::vector<std::int32_t>& FreeBlocks() const { return free_.Values(); }
  // The chunk's blocks (reserved ones included) and how many are in use; false without the chunk.
  [[nodiscard]] bool ChunkBlocks(std::uint32_t id, std::vector<std::int32_t>& blocks, std::int32_t& inUse) const;
  [[nodiscard]] bool IsDirty() const { return dirty_; }

 private:
  struct Chunk {
    std::uint64_t length = 0;
    std::int32_t inUse = 0;
    CBlockNumberArray blocks;
  };

  void Forget();
  [[nodiscard]] bool ReadDirectory();
  [[nodiscard]] bool ReadDirectoryBody();
  [[nodiscard]] bool CheckDirectory() const;
  [[nodiscard]] bool WriteDirectory();
  [[nodiscard]] bool Position(Chunk& chunk);
  [[nodiscard]] bool SeekBlock(std::int32_t block, std::int64_t offset);
  [[nodiscard]] int AllocateBlocks(Chunk& chunk, int wanted);
  void ReleaseBlock(std::int32_t block);
  [[nodiscard]] std::int32_t TakeSmallestFree();
  [[nodiscard]] std::uint64_t ChunkPosition() const;

  platform::Stream* stream_ = nullptr;
  int mode_ = kReadOnly;
  bool dirty_ = false;
  std::int32_t blockSize_ = kBlockSize;
  std::int32_t blockCount_ = 0;
  CBlockNumberArray free_;
  std::map<std::uint32_t, Chunk> chunks_;
  Chunk* open_ = nullptr;
  std::int32_t blockIndex_ = -1;
  std::int64_t offset_ = 0;
};

}  // namespace mavo::ovmavo
