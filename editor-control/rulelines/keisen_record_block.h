#pragma once
// An undoable array of fixed-size records in one movable block, with a
// window of ten records that batches of small reads and deletions go
// through. Every change logs a 12-byte record {index, operation, count}
// under the owner's type, and replaying one logs its inverse.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

class CKeisenRecordBlock {
 public:
  // Error codes.
  static constexpr std::int32_t kErrorNone = 0;
  static constexpr std::int32_t kErrorOwner = 1;  // no owner, or a write fell short
  static constexpr std::int32_t kErrorBlock = 3;  // allocating, reading or changing the block failed
  // Operations of an undo record.
  static constexpr std::int32_t kInserted = 0;
  static constexpr std::int32_t kDeleted = 1;
  static constexpr std::int32_t kOverwritten = 2;
  static constexpr std::int32_t kMade = 3;
  static constexpr std::int32_t kFreed = 4;
  static constexpr std::int32_t kEmptied = 5;
  static constexpr std::int32_t kWindowRecords = 10;
  static constexpr std::size_t kUndoRecordSize = 12;

  CKeisenRecordBlock();
  virtual ~CKeisenRecordBlock();
  CKeisenRecordBlock(const CKeisenRecordBlock&) = delete;
  CKeisenRecordBlock& operator=(const CKeisenRecordBlock&) = delete;

  // 0 with error 1 without an owner; the owner's log (if any) takes the records.
  [[nodiscard]] int Open(TextStoreOwner* owner, std::uint32_t undoType, std::uint32_t initialSize,
                         std::uint32_t recordSize);
  [[nodiscard]] int Allocate(std::uint32_t initialSize, std::uint32_t recordSize);

  // Counts are taken as signed 16-bit values, as the records were logged.
  [[nodiscard]] int Read(std::int32_t index, void* destination, std::int32_t count);
  [[nodiscard]] int Write(std::int32_t index, const void* source, std::int32_t count);
  [[nodiscard]] int Insert(std::int32_t index, const void* source, std::int32_t count);
  // A count with bit 15 set deletes nothing and succeeds.
  [[nodiscard]] int Delete(std::int32_t index, std::int32_t count);
  [[nodiscard]] int Clear();

  [[nodiscard]] int EnableWindow();
  // Disabled even when the flush fails; answers the flush.
  [[nodiscard]] int DisableWindow();
  [[nodiscard]] bool WindowEnabled() const { return windowEnabled_; }

  // One step of undo or redo of a record of this block's type.
  [[nodiscard]] int ReplayUndo(CUndoManager& log);

  [[nodiscard]] std::int32_t RecordCount() const { return count_; }
  [[nodiscard]] std::uint32_t RecordSize() const { return recordSize_; }
  [[nodiscard]] std::int32_t ErrorCode() const { return error_; }
  [[nodiscard]] bool HasBlock() const { return block_ != nullptr; }
  void SetUndoLog(CUndoManager* log) { log_ = log; }

 protected:
  void SetErrorCode(std::int32_t code) { error_ = code; }

 private:
  [[nodiscard]] bool Covers(std::int32_t index, std::int32_t count) const;
  [[nodiscard]] int LoadWindow(std::int32_t index);
  [[nodiscard]] int Flush();
  [[nodiscard]] int ReadDirect(std::int32_t index, void* destination, std::int32_t count);
  [[nodiscard]] int WriteDirect(std::int32_t index, const void* source, std::int32_t count);
  [[nodiscard]] int DeleteDirect(std::int32_t index, std::int32_t count);
  // Lets the log keep the bytes of a range; true when it did.
  [[nodiscard]] bool SaveRange(std::int32_t index, std::int32_t count);
  [[nodiscard]] int LogUndo(std::int32_t operation, std::int32_t index, std::int32_t count);
  [[nodiscard]] int PopUndo(CUndoManager& log);
  [[nodiscard]] bool Fits(std::int32_t index, std::int32_t count) const;
  [[nodiscard]] bool Recording() const;

  TextStoreOwner* owner_ = nullptr;
  std::int32_t error_ = kErrorNone;
  std::unique_ptr<platform::MovableBlock> block_;
  std::uint32_t recordSize_ = 0;
  std::int32_t count_ = 0;
  CUndoManager* log_ = nullptr;
  std::int32_t undoIndex_ = 0;
  std::int32_t undoOperation_ = 0;
  std::int32_t undoCount_ = 0;
  std::uint32_t undoType_ = 0;
  std::uint32_t initialSize_ = 0;
  std::vector<std::uint8_t> window_;
  bool windowEnabled_ = false;
  bool windowLoaded_ = false;
  std::int32_t windowFirst_ = 0;
  std::int16_t windowLoadedCount_ = 0;
  std::int16_t windowValid_ = 0;
  bool windowDirty_ = false;
};

}  // namespace mavo::ovmavo
