#pragma once
// The document's undo and redo log. Owned by the control with the document
// model; every component that changes the document records typed entries here
// and replays its own types when a step is undone or redone.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "editor-control/textstore/undo_stream.h"

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class TextStoreOwner;

// The 28-byte changed-range record: a 20-byte page-area reference, the first
// and the last changed line (-1: to the end of the area).
struct ChangedRange {
  std::uint8_t area[20] = {};
  std::int32_t firstLine = 0;
  std::int32_t lastLine = 0;
};

class CUndoManager;

// What the replay of one record did.
enum class UndoReplay {
  kDone,
  kOwnerAbsent,  // the log does what it does without an owner (drops the record's data)
  kFailed,       // the stream cannot be trusted: the replay stops and the log clears
};
// Replays the records of one owner. `data` holds the record's fixed-size data
// for the types whose data the log pops itself (with or without an owner);
// otherwise it is null and the handler takes its own data entries.
using UndoReplayHandler = std::function<UndoReplay(CUndoManager& log, std::uint32_t type, const std::uint8_t* data)>;

// What a replay asks of the layout once the step's records are in.
class UndoRelayout {
 public:
  virtual ~UndoRelayout() = default;
  // A 28-byte changed-range record to lay out again.
  virtual void ApplyChangedRange(const std::uint8_t* range) = 0;
  virtual void RelayoutFrame(std::uint32_t frameId) = 0;
  virtual void ResetPageLayout() = 0;
};

class CUndoManager {
 public:
  enum Mode : int { kRecording = 0, kUndoing = 1, kRedoing = 2, kReapplying = 3 };

  explicit CUndoManager(TextStoreOwner* control = nullptr);
  ~CUndoManager();
  CUndoManager(const CUndoManager&) = delete;
  CUndoManager& operator=(const CUndoManager&) = delete;

  // The owners' rooms register their record types when the control makes
  // the log (a type registered again takes the newer handler). Records of a
  // type nobody registered are handled as those of an absent owner.
  void RegisterReplay(std::uint32_t firstType, std::uint32_t lastType, UndoReplayHandler handler);
  // The layout a finished replay asks to lay out again; it may answer null.
  void SetRelayout(std::function<UndoRelayout*()> relayout) { relayout_ = std::move(relayout); }
  // Called after each step state is written, for the caret's mode records.
  void SetStepOpened(std::function<void(CUndoManager&)> stepOpened) { stepOpened_ = std::move(stepOpened); }

  // Recording; 1 on success (also while recording is off), 0 after a failed
  // write, which clears the whole log.
  [[nodiscard]] int Record(std::uint32_t type, const void* data = nullptr, std::size_t size = 0);
  [[nodiscard]] int RecordBlock(const void* data, std::size_t size);
  [[nodiscard]] int RecordBlockFromMemory(const platform::MovableBlock& block, std::size_t offset, std::size_t size);
  [[nodiscard]] int PutMark();
  [[nodiscard]] int RemoveMark();
  void AddChangedRange(const ChangedRange& range);
  [[nodiscard]] bool AddChangedFrame(std::uint32_t frameId);

  // Steps.
  // 1, or 0 when the boundary could not be written: the log has then been
  // cleared and holds no step to take back.
  [[nodiscard]] int EndStep();
  void DiscardLastStep();
  void KeepLastStep();
  void Clear();

  [[nodiscard]] int Undo();
  [[nodiscard]] int Redo();
  [[nodiscard]] int RollbackStep(bool repaint);

  // Reading, for owners replaying their records.
  [[nodiscard]] std::uint32_t PeekType() const;
  [[nodiscard]] std::uint32_t DropEntry();
  [[nodiscard]] std::uint32_t PopRecordData(void* destination, std::size_t length);
  [[nodiscard]] std::uint32_t PopRecordDataToBlock(platform::MovableBlock& block, std::size_t offset);
  // Removes the data entries that end the stream being read (the data of a
  // record whose type entry was just taken); answers how many went.
  [[nodiscard]] int DropRecordData();
  // Byte length of the newest data entry's data, or -1 when it is no data entry.
  [[nodiscard]] std::int32_t PeekDataLength() const;
  [[nodiscard]] std::uint32_t ReplayRecord(platform::MovableBlock& rangeBlock, std::uint16_t& rangeCount);

  // State.
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] std::uint32_t UndoCount() const { return boundaryCount_; }
  [[nodiscard]] std::uint32_t MaxUndoCount() const { return maxSteps_; }
  void SetMaxUndoCount(std::uint32_t n) { maxSteps_ = n; }
  [[nodiscard]] bool IsEnabled() const { return lockCount_ == 0; }
  void EnableUndoStorage(bool on);
  void GroupUndoStorage(bool on);
  // Steps inside a group merge into one: begin opens it at depth 0, the
  // outermost end closes it; the depth never falls below 0 and is the answer.
  std::int32_t Group(bool begin);
  [[nodiscard]] std::int32_t GroupDepth() const { return groupDepth_; }
  // How many times an edit has written to the log: a worker that leaves it
  // as it was changed nothing (a move made instead of a refused input).
  [[nodiscard]] std::uint64_t EditWrites() const { return editWrites_; }
  [[nodiscard]] bool IsRecording() const { return lockCount_ == 0 && !(mode_ == kRecording && boundaryCount_ == 0); }
  [[nodiscard]] bool RepaintFlag() const { return repaint_; }
  [[nodiscard]] std::uint32_t ReplayFlags() const { return replayFlags_; }
  [[nodiscard]] bool LayoutResetFlag() const { return layoutReset_; }
  const std::vector<std::uint32_t>& ChangedFrames() const { return changedFrames_; }
  [[nodiscard]] std::size_t PendingRangeCount() const { return pendingRanges_.size(); }
  TextStoreOwner* Control() const { return control_; }
  const UndoStream& UndoStreamData() const { return undo_; }
  const UndoStream& RedoStreamData() const { return redo_; }

 private:
  struct Entry {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    bool isData = false;
  };

  UndoStream& ReadStream() { return mode_ == kRedoing ? redo_ : undo_; }
  const UndoStream& ReadStream() const { return mode_ == kRedoing ? redo_ : undo_; }
  // The newest entry of a stream; false on a framing error or an empty stream.
  [[nodiscard]] static bool NewestEntry(const UndoStream& s, Entry& e);
  [[nodiscard]] static bool OldestEntry(const UndoStream& s, Entry& e);
  template <typename WriteFn>
  [[nodiscard]] int Route(WriteFn write);
  [[nodiscard]] bool WriteDataEntry(UndoStream& s, const void* data, std::size_t size);
  [[nodiscard]] bool WriteDataEntryFromBlock(UndoStream& s, const platform::MovableBlock& b, std::size_t offset, std::size_t size);
  void TrimOldestSteps();
  [[nodiscard]] bool WriteBoundary();
  void WritePendingRanges();
  [[nodiscard]] int RunReplay(int mode);
  [[nodiscard]] std::uint32_t Dispatch(std::uint32_t type, platform::MovableBlock& rangeBlock, std::uint16_t& rangeCount);
  [[nodiscard]] bool PopExact(void* dst, std::size_t n);
  void ReapplyRanges(platform::MovableBlock& rangeBlock, std::uint16_t rangeCount);
  void RestoreStepState(const std::uint8_t* state);
  UndoRelayout* Relayout() const { return relayout_ ? relayout_() : nullptr; }

  TextStoreOwner* control_;
  std::int32_t lockCount_ = 0;
  std::int32_t groupDepth_ = 0;
  UndoStream undo_;
  UndoStream redo_;
  std::uint32_t maxSteps_ = 10;
  std::uint32_t boundaryCount_ = 0;
  bool stepClosed_ = false;
  bool closing_ = false;
  std::uint64_t editWrites_ = 0;
  int mode_ = kRecording;
  std::vector<ChangedRange> pendingRanges_;
  std::vector<std::uint32_t> changedFrames_;
  bool repaint_ = false;
  std::uint32_t replayFlags_ = 0;
  bool layoutReset_ = false;
  std::vector<UndoReplayHandler> handlers_;
  std::function<UndoRelayout*()> relayout_;
  std::function<void(CUndoManager&)> stepOpened_;
};

}  // namespace mavo::ovmavo
