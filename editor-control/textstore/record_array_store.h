#pragma once
// Numbered arrays of fixed-size records in one movable block, with a small
// directory at its front. Every document side table keeps its records in one
// and gets undo and redo of each change from it.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class CUndoManager;

class CRecordArrayStore {
 public:
  static constexpr std::size_t kMaxBytesPerCall = 65535;
  static constexpr std::uint16_t kWholeArray = 0xFFFF;    // index of ReadFirst / ReadNext
  static constexpr std::uint16_t kToEndFirst = 4095;      // count of ReadFirst
  static constexpr std::uint16_t kToEndNext = 0xFFFF;     // count of ReadNext

  explicit CRecordArrayStore(std::uint32_t ownerValue = 0);
  ~CRecordArrayStore();
  CRecordArrayStore(const CRecordArrayStore&) = delete;
  CRecordArrayStore& operator=(const CRecordArrayStore&) = delete;

  // A block given here stays the caller's; without one the store makes its own.
  [[nodiscard]] bool Attach(CUndoManager* log, platform::MovableBlock* block);
  platform::MovableBlock* Reset();
  platform::MovableBlock* Block() const { return block_; }
  [[nodiscard]] std::uint32_t OwnerValue() const { return ownerValue_; }

  [[nodiscard]] int AddArray(std::uint16_t recordSize);
  [[nodiscard]] int DefineArray(std::int16_t n, std::uint16_t recordSize);
  [[nodiscard]] int RemoveArray(std::int16_t n);
  [[nodiscard]] int ClearArray(std::int16_t n);
  [[nodiscard]] std::int32_t InsertRecords(std::int16_t n, std::int32_t index, std::int32_t count, const void* data);
  [[nodiscard]] std::int32_t DeleteRecords(std::int16_t n, std::int32_t byteOffset, std::int32_t count);
  [[nodiscard]] std::int32_t WriteRecords(std::int16_t n, std::int32_t index, std::int32_t count, const void* data);
  [[nodiscard]] std::int32_t ReadRecords(std::int16_t n, std::int32_t index, std::int32_t count, void* out) const;
  [[nodiscard]] int ReadFirst(void* out, std::uint16_t index, std::uint16_t count, std::int16_t& array);
  [[nodiscard]] int ReadNext(void* out, std::uint16_t index, std::uint16_t count, std::int16_t& array);

  [[nodiscard]] int ArrayCount() const { return count_; }
  [[nodiscard]] int CountUsedArrays() const;
  [[nodiscard]] std::uint16_t GetRecordSize(std::int16_t n) const;
  [[nodiscard]] std::int32_t GetArrayByteLength(std::int16_t n) const;
  [[nodiscard]] std::int32_t GetArrayOffset(std::int16_t n) const;  // absolute, in the block
  [[nodiscard]] bool ShiftArrayOffset(std::int16_t n, std::int32_t delta);

  // Types 32-38, with the 16-byte record the log popped.
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type, const std::uint8_t* record);

  // Undo records name their store by this handle, never by address.
  [[nodiscard]] std::uint32_t Handle() const { return handle_; }
  static CRecordArrayStore* FromHandle(std::uint32_t handle);

 private:
  struct DirEntry {
    std::uint16_t recordSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t byteLength = 0;
  };

  [[nodiscard]] bool ReadEntry(std::int16_t n, DirEntry& e) const;
  [[nodiscard]] bool WriteEntry(std::int16_t n, const DirEntry& e);
  [[nodiscard]] bool WriteCount(std::int16_t count);
  [[nodiscard]] std::size_t DataStart() const { return 2 + 10 * static_cast<std::size_t>(count_); }
  [[nodiscard]] std::uint32_t DataEnd() const;
  [[nodiscard]] bool ShiftFollowing(std::int16_t n, std::int64_t delta);
  [[nodiscard]] bool InsertBytes(std::size_t at, std::size_t n, const std::uint8_t* data);
  void DeleteBytes(std::size_t at, std::size_t n);
  [[nodiscard]] bool AppendEntry(std::uint16_t recordSize);
  [[nodiscard]] bool AppendEntries(std::int16_t last, std::uint16_t recordSize);
  void RecordUndo(std::uint32_t type, std::int16_t n, std::uint16_t recordSize, std::uint32_t a, std::uint32_t b);
  [[nodiscard]] int ReadArrayFrom(std::int16_t first, void* out, std::uint16_t index, std::uint16_t count, std::uint16_t toEnd,
                    std::int16_t& array);
  [[nodiscard]] std::int32_t DeleteBytesOfArray(std::int16_t n, const DirEntry& e, std::uint32_t pos, std::uint32_t bytes);
  [[nodiscard]] bool ReplayOverwrite(CUndoManager& log, std::int16_t n, std::uint16_t recordSize);
  [[nodiscard]] bool ReplayDeletion(CUndoManager& log, std::int16_t n, std::uint16_t recordSize, std::uint32_t pos,
                      std::uint32_t bytes);

  std::unique_ptr<platform::MovableBlock> ownedBlock_;
  platform::MovableBlock* block_ = nullptr;
  std::int16_t count_ = 0;
  CUndoManager* log_ = nullptr;
  std::int16_t cursor_ = -1;
  bool undoOn_ = true;
  std::uint32_t ownerValue_;
  std::uint32_t handle_;
};

}  // namespace mavo::ovmavo
