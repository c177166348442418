#pragma once
// The name directory at the front of a style stream ("TextLayoutStyle",
// "PageLayoutStyle"): each style's name with its 16-bit key (chunk 2) and
// with the number of the chunk holding its record (chunk 1). Made by whoever
// reads or writes a style stream.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CChunkedStream;

class StyleNameDirectory {
 public:
  static constexpr std::uint32_t kChunkNumbersChunk = 1;
  static constexpr std::uint32_t kKeysChunk = 2;
  static constexpr std::uint32_t kFirstRecordChunk = 3;
  static constexpr std::size_t kMaxNameUnits = 512;
  static constexpr std::uint16_t kNoKey = 0xFFFF;
  static constexpr std::int32_t kNoChunk = -1;

  // Results of Write and Read.
  static constexpr int kOk = 1;
  static constexpr int kCannotOpenForWrite = -1;
  static constexpr int kReadError = -2;
  static constexpr int kWriteError = -3;
  static constexpr int kOutOfMemory = -7;
  static constexpr int kCannotOpenForRead = -20;

  // False when memory runs out; nothing is then added.
  [[nodiscard]] bool Add(std::u16string_view name, std::int32_t chunk, std::uint16_t key);
  [[nodiscard]] bool GetNameByKey(std::uint16_t key, std::u16string& name) const;
  [[nodiscard]] bool GetAt(std::size_t index, std::uint16_t& key, std::u16string& name) const;
  [[nodiscard]] std::uint16_t GetKeyByName(std::u16string_view name) const;
  [[nodiscard]] std::int32_t GetChunkAt(std::size_t index) const;
  [[nodiscard]] std::size_t KeyCount() const { return keys_.size(); }
  [[nodiscard]] std::size_t ChunkCount() const { return chunks_.size(); }

  [[nodiscard]] int Write(CChunkedStream& stream) const;
  [[nodiscard]] int Read(CChunkedStream& stream);
  // Only the chunk list (chunk 1), for streams whose records have no keys.
  [[nodiscard]] int WriteChunkList(CChunkedStream& stream) const;
  [[nodiscard]] int ReadChunkList(CChunkedStream& stream);
  void Clear();

 private:
  template <typename V>
  struct Item {
    std::u16string name;
    V value;
  };

  std::vector<Item<std::uint16_t>> keys_;
  std::vector<Item<std::int32_t>> chunks_;
};

}  // namespace mavo::ovmavo
