/*
 * Holds equal-sized records in one movable memory block, with an optional window that buffers a
 * run of them and a log that lets changes be undone. Reads, overwrites and deletions work on the
 * window when it is on; Flush brings the block up to date before another part of it is touched.
 * Overwriting and deleting in the block save the old bytes and then a short record while the log
 * is recording, and ReplayUndo reads these back and applies the opposite through the same methods.
 */
#include "editor-control/rulelines/keisen_record_block.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo {
namespace {

// Counts travel as the 16-bit values the records were logged with.
std::int32_t As16(std::int32_t count) { return static_cast<std::int16_t>(count); }

}  // namespace

CKeisenRecordBlock::CKeisenRecordBlock() = default;

CKeisenRecordBlock::~CKeisenRecordBlock() {
  // Flushing can write to the undo log, so a log that is set must outlive this block.
  if (windowEnabled_) static_cast<void>(Flush());  // nobody is left to tell of a failed flush
}

int CKeisenRecordBlock::Open(TextStoreOwner* owner, std::uint32_t undoType, std::uint32_t initialSize,
                             std::uint32_t recordSize) {
  if (!owner) {
    error_ = kErrorOwner;
    return 0;
  }
  owner_ = owner;
  log_ = owner->GetUndoManager();
  undoType_ = undoType;
  return Allocate(initialSize, recordSize);
}

int CKeisenRecordBlock::Allocate(std::uint32_t initialSize, std::uint32_t recordSize) {
  initialSize_ = initialSize;
  recordSize_ = recordSize;
  // An existing block keeps its records and count; the replay of a freed block also comes through
  // here to make a new one.
  if (!block_) {
    block_ = platform::MovableBlock::Create(1);
    if (!block_) {
      error_ = kErrorBlock;
      return 0;
    }
    count_ = 0;
  }
  try {
    window_.assign(static_cast<std::size_t>(kWindowRecords) * recordSize_, 0);
  } catch (const std::bad_alloc&) {
    window_.clear();
    return 0;
  }
  return 1;
}

bool CKeisenRecordBlock::Recording() const { return log_ && log_->IsRecording(); }

bool CKeisenRecordBlock::Fits(std::int32_t index, std::int32_t count) const {
  // Bounds come from the block itself, since count_ is already lower while the window holds
  // deletions. The index may equal the number held if count is 0, which allows appending;
  // subtracting avoids an overflow of index plus count.
  if (!block_ || recordSize_ == 0 || index < 0 || count < 0) return false;
  const std::size_t held = block_->Count() / recordSize_;
  return static_cast<std::size_t>(index) <= held && static_cast<std::size_t>(count) <= held - index;
}

bool CKeisenRecordBlock::Covers(std::int32_t index, std::int32_t count) const {
  const std::int32_t n = As16(count);
  // A window from 10 with 4 valid records covers 12 to 13, but not 12 to 14.
  return windowValid_ != 0 && windowLoaded_ && index >= windowFirst_ &&
         windowFirst_ + windowValid_ - 1 >= index + n - 1;
}

int CKeisenRecordBlock::LoadWindow(std::int32_t index) {
  if (!Flush()) return 0;
  if (!block_ || recordSize_ == 0 || index < 0 || window_.empty()) {
    error_ = kErrorBlock;
    return 0;
  }
  const std::size_t got = block_->Read(static_cast<std::size_t>(index) * recordSize_,
                                       static_cast<std::size_t>(kWindowRecords) * recordSize_, window_.data()) /
                          recordSize_;
  if (got == 0) {
    error_ = kErrorBlock;
    return 0;
  }
  // Near the block's end fewer records arrive than asked for. Both counts start equal; deletions
  // lower the valid one, and Flush uses the difference.
  windowLoadedCount_ = windowValid_ = static_cast<std::int16_t>(got);
  windowDirty_ = false;
  windowLoaded_ = true;
  windowFirst_ = index;
  return 1;
}

int CKeisenRecordBlock::Flush() {
  if (!windowLoaded_) return 1;
  // Marked unloaded first, so that the next buffered read loads afresh from the updated block.
  windowLoaded_ = false;
  if (!windowDirty_) return 1;
  windowDirty_ = false;
  if (windowValid_ != 0 && !WriteDirect(windowFirst_, window_.data(), windowValid_)) return 0;
  // With 10 records loaded at 20 and 3 deleted, 7 are written back to 20 to 26 and the leftovers
  // at 27 to 29 are removed. count_ is left alone, as Delete has already lowered it.
  if (windowLoadedCount_ > windowValid_ &&
      !DeleteDirect(windowFirst_ + windowValid_, windowLoadedCount_ - windowValid_)) {
    return 0;
  }
  return 1;
}

int CKeisenRecordBlock::ReadDirect(std::int32_t index, void* destination, std::int32_t count) {
  if (!Fits(index, count) || !destination) {
    error_ = kErrorBlock;
    return 0;
  }
  const std::size_t bytes = static_cast<std::size_t>(count) * recordSize_;
  if (block_->Read(static_cast<std::size_t>(index) * recordSize_, bytes, destination) != bytes) {
    error_ = kErrorBlock;
    return 0;
  }
  return 1;
}

int CKeisenRecordBlock::Read(std::int32_t index, void* destination, std::int32_t count) {
  const std::int32_t n = As16(count);
  // The count is narrowed first: 40000 becomes -25536 and is refused, while 0 succeeds without
  // touching anything.
  if (n <= 0) return n == 0 ? 1 : 0;
  if (windowEnabled_ && n <= kWindowRecords) {
    if (!Covers(index, n) && !LoadWindow(index)) return 0;
    if (!Covers(index, n)) {
      error_ = kErrorBlock;
      return 0;
    }
    std::memcpy(destination, window_.data() + static_cast<std::size_t>(index - windowFirst_) * recordSize_,
                static_cast<std::size_t>(n) * recordSize_);
    return 1;
  }
  if (windowEnabled_ && !Flush()) return 0;
  return ReadDirect(index, destination, n);
}

bool CKeisenRecordBlock::SaveRange(std::int32_t index, std::int32_t count) {
  if (!Recording() || count <= 0) return false;
  // The old bytes must go in before the change and before its record, since replay pops the record
  // first and then the bytes.
  return log_->RecordBlockFromMemory(*block_, static_cast<std::size_t>(index) * recordSize_,
                                     static_cast<std::size_t>(count) * recordSize_) == 1 &&
         Recording();
}

int CKeisenRecordBlock::WriteDirect(std::int32_t index, const void* source, std::int32_t count) {
  if (!Fits(index, count) || !source) {
    error_ = kErrorOwner;
    return 0;
  }
  if (SaveRange(index, count)) static_cast<void>(LogUndo(kOverwritten, index, count));  // a refused record clears the log; the change stands
  if (!block_->Overwrite(static_cast<std::size_t>(index) * recordSize_, static_cast<std::size_t>(count) * recordSize_,
                         source)) {
    error_ = kErrorOwner;
    return 0;
  }
  return 1;
}

int CKeisenRecordBlock::Write(std::int32_t index, const void* source, std::int32_t count) {
  const std::int32_t n = As16(count);
  if (n <= 0) return n == 0 ? 1 : 0;
  // A covered write waits in the window and is logged when Flush writes it back, so several
  // overwrites there can share one undo record.
  if (windowEnabled_ && Covers(index, n)) {
    std::memcpy(window_.data() + static_cast<std::size_t>(index - windowFirst_) * recordSize_, source,
                static_cast<std::size_t>(n) * recordSize_);
    windowDirty_ = true;
    return 1;
  }
  if (windowEnabled_ && !Flush()) return 0;
  return WriteDirect(index, source, n);
}

int CKeisenRecordBlock::Insert(std::int32_t index, const void* source, std::int32_t count) {
  const std::int32_t n = As16(count);
  if (n <= 0) return n == 0 ? 1 : 0;
  // The index counts the records as the window shows them, so pending deletions must reach the
  // block first.
  if (windowEnabled_ && !Flush()) return 0;
  if (!source || !Fits(index, 0) ||
      !block_->Insert(static_cast<std::size_t>(index) * recordSize_, static_cast<std::size_t>(n) * recordSize_,
                      source)) {
    return 0;
  }
  // Logged once the records are in: a failed insertion leaves no record to undo.
  static_cast<void>(LogUndo(kInserted, index, n));  // a refused record clears the log; the change stands
  count_ += n;
  return 1;
}

int CKeisenRecordBlock::DeleteDirect(std::int32_t index, std::int32_t count) {
  if (!Fits(index, count)) {
    error_ = kErrorBlock;
    return 0;
  }
  if (SaveRange(index, count)) static_cast<void>(LogUndo(kDeleted, index, count));  // a refused record clears the log; the change stands
  if (!block_->Delete(static_cast<std::size_t>(index) * recordSize_, static_cast<std::size_t>(count) * recordSize_)) {
    error_ = kErrorBlock;
    return 0;
  }
  return 1;
}

int CKeisenRecordBlock::Delete(std::int32_t index, std::int32_t count) {
  const std::int32_t n = As16(count);
  if (n <= 0) return 1;
  if (!windowEnabled_) {
    if (!DeleteDirect(index, n)) return 0;
    count_ -= n;
    return 1;
  }
  // A run that does not fit in one window is refused, because after reloading at index it is still
  // not covered.
  if (!Covers(index, n) && (!Flush() || !LoadWindow(index) || !Covers(index, n))) return 0;
  std::uint8_t* at = window_.data() + static_cast<std::size_t>(index - windowFirst_) * recordSize_;
  // Records behind the gap move down: with 10 to 15 in the window, deleting 2 at 11 moves three
  // records, 13 to 15.
  const std::size_t tail = static_cast<std::size_t>(windowFirst_ + windowValid_ - index - n) * recordSize_;
  std::memmove(at, at + static_cast<std::size_t>(n) * recordSize_, tail);
  windowValid_ = static_cast<std::int16_t>(windowValid_ - n);
  windowDirty_ = true;
  count_ -= n;
  return 1;
}

int CKeisenRecordBlock::Clear() {
  if (!block_) return 1;
  if (windowEnabled_ && !Flush()) return 0;
  // An empty block saves nothing and so leaves no record.
  if (SaveRange(0, count_)) static_cast<void>(LogUndo(kEmptied, 0, count_));  // a refused record clears the log; the change stands
  count_ = 0;
  block_->Empty();
  return 1;
}

// Calling this with the window already on flushes it and starts it empty, to be filled by a later
// read or deletion.
int CKeisenRecordBlock::EnableWindow() {
  if (window_.empty()) return 0;
  int ok = 1;
  if (windowEnabled_) ok = Flush();
  windowEnabled_ = true;
  windowLoaded_ = false;
  windowFirst_ = 0;
  windowLoadedCount_ = windowValid_ = 0;
  windowDirty_ = false;
  return ok;
}

int CKeisenRecordBlock::DisableWindow() {
  const int ok = Flush();
  windowEnabled_ = false;
  return ok;
}

// The three values are stored as little-endian 32-bit numbers in the order index, operation,
// count, which PopUndo relies on. Without a log this succeeds.
int CKeisenRecordBlock::LogUndo(std::int32_t operation, std::int32_t index, std::int32_t count) {
  undoIndex_ = index;
  undoOperation_ = operation;
  undoCount_ = count;
  if (!log_) return 1;
  std::uint8_t record[kUndoRecordSize];
  PutLE32(record, static_cast<std::uint32_t>(index));
  PutLE32(record + 4, static_cast<std::uint32_t>(operation));
  PutLE32(record + 8, static_cast<std::uint32_t>(count));
  if (log_->Record(undoType_, record, sizeof record) != 1) {
    error_ = kErrorOwner;
    return 0;
  }
  return 1;
}

int CKeisenRecordBlock::PopUndo(CUndoManager& log) {
  std::uint8_t record[kUndoRecordSize];
  if (log.PopRecordData(record, sizeof record) != sizeof record) return 0;
  undoIndex_ = static_cast<std::int32_t>(GetLE32(record));
  undoOperation_ = static_cast<std::int32_t>(GetLE32(record + 4));
  undoCount_ = static_cast<std::int32_t>(GetLE32(record + 8));
  return 1;
}

int CKeisenRecordBlock::ReplayUndo(CUndoManager& log) {
  if (!PopUndo(log)) return 0;
  // Copied out because the calls below log changes of their own and overwrite the undo fields.
  const std::int32_t index = undoIndex_;
  const std::int32_t n = As16(undoCount_);
  switch (undoOperation_) {
    case kInserted: return Delete(index, n);
    case kDeleted:
    case kOverwritten: {
      if (n <= 0 || recordSize_ == 0) return 0;
      std::vector<std::uint8_t> saved;
      try {
        saved.resize(static_cast<std::size_t>(n) * recordSize_);
      } catch (const std::bad_alloc&) {
        return 0;
      }
      // Saved bytes of another length belong to some other record: the log cannot be trusted.
      if (log.PopRecordData(saved.data(), saved.size()) != saved.size()) return 0;
      return undoOperation_ == kDeleted ? Insert(index, saved.data(), n) : Write(index, saved.data(), n);
    }
    case kMade:
      // While recording, Clear saves the records before the block goes, so replaying in reverse
      // first makes the block again and then refills it.
      if (!block_ || !Clear()) return 0;
      block_.reset();
      return LogUndo(kFreed, 0, 0);
    case kFreed:
      if (block_) return 0;
      if (!Allocate(initialSize_, recordSize_)) return 0;
      return LogUndo(kMade, 0, 0);
    case kEmptied: {
      if (!block_ || count_ != 0 || recordSize_ == 0) return 0;
      // The bytes must make whole records: with 20-byte records, 60 bytes restore 3, and 50 return
      // 0.
      const std::uint32_t bytes = log.PopRecordDataToBlock(*block_, 0);
      if (bytes == 0 || bytes % recordSize_ != 0) return 0;
      count_ = static_cast<std::int32_t>(bytes / recordSize_);
      // Logged as an insertion, so that the next replay deletes the restored records.
      return LogUndo(kInserted, 0, count_);
    }
    default: return 1;
  }
}

}  // namespace mavo::ovmavo
