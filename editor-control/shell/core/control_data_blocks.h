#pragma once
// Opaque data blocks the document carries for other components and writes back
// unchanged: entries sorted by key, their bytes back to back in one movable
// block. Owned by the control; they belong to the current document.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class CChunkedStream;

inline constexpr std::uint32_t kDataBlockZado = 1;
inline constexpr std::uint32_t kDataBlockCell = 2;
// The chunk ids of the two blocks in the document's chunked stream.
inline constexpr std::uint32_t kDataChunkSidenote = 0x5072736D;  // "Prsm"
inline constexpr std::uint32_t kDataChunkCell = 0x43656C6C;      // "Cell"

class CControlDataBlocks {
 public:
  CControlDataBlocks();
  ~CControlDataBlocks();
  CControlDataBlocks(const CControlDataBlocks&) = delete;
  CControlDataBlocks& operator=(const CControlDataBlocks&) = delete;

  // Makes the entry with the key current; false when there is none.
  [[nodiscard]] bool Select(std::uint32_t key);
  // Makes or empties the entry and makes it current; false when memory fails.
  [[nodiscard]] bool Create(std::uint32_t key);
  // Copies up to count bytes of the current entry from offset; the count copied.
  [[nodiscard]] std::size_t Read(std::size_t offset, std::size_t count, void* buffer);
  // Appends to the current entry; the count appended.
  [[nodiscard]] std::size_t Append(std::size_t count, const void* buffer);
  void Close();
  void Clear();

  // Results of SaveChunk and LoadChunk.
  static constexpr int kChunkOk = 1;
  static constexpr int kChunkDamaged = -2;
  static constexpr int kChunkShortWrite = -3;
  static constexpr int kChunkUnavailable = -7;
  // The entry of a key as one chunk: its tag, a zero word and its length (both
  // big-endian), then its bytes. Nothing is written for an absent entry.
  [[nodiscard]] int SaveChunk(CChunkedStream& stream, std::uint32_t key);
  // The chunk of a key read back into its entry; an absent chunk leaves the
  // blocks as they are.
  [[nodiscard]] int LoadChunk(CChunkedStream& stream, std::uint32_t key);

  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  // Length of the entry with the key; -1 when absent.
  [[nodiscard]] std::int64_t LengthOf(std::uint32_t key) const;

 private:
  struct Entry {
    std::uint32_t key;
    std::size_t offset;
    std::size_t length;
  };
  using Iterator = std::list<Entry>::iterator;
  Iterator Find(std::uint32_t key);

  std::unique_ptr<platform::MovableBlock> bytes_;
  std::list<Entry> entries_;
  Iterator current_;
  Iterator hint_;
};

}  // namespace mavo::ovmavo
