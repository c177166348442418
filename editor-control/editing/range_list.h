#pragma once
// The engine's range list (the object behind IRanges): the closed ranges in
// the order they were added, the ranges released from it that may still be
// revived, the ranges waiting for the next close, and the lock that defers
// the removal of broken ranges. Made by the engine once; owns every range in
// its lists.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/range_unit.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditPublic;

class CEditRange {
 public:
  explicit CEditRange(CEditPublic* engine);
  ~CEditRange();
  CEditRange(const CEditRange&) = delete;
  CEditRange& operator=(const CEditRange&) = delete;
  CEditPublic* GetEngine() const { return engine_; }

  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(ranges_.size()); }
  [[nodiscard]] std::int32_t ReleasedCount() const { return static_cast<std::int32_t>(released_.size()); }
  [[nodiscard]] std::int32_t PendingCount() const { return static_cast<std::int32_t>(pending_.size()); }
  // With requireValid the range is reloaded from its tracked range first; null when that fails.
  CRangeUnit* GetRange(std::int32_t index, bool requireValid);
  CRangeUnit* LastRange() const { return ranges_.empty() ? nullptr : ranges_.back().get(); }
  CRangeUnit* LastPending() const { return pending_.empty() ? nullptr : pending_.back().get(); }
  CRangeUnit* GetPending(std::int32_t index) const {
    return index >= 0 && index < PendingCount() ? pending_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  [[nodiscard]] bool HasBlockRange() const;

  // Appends a range (taken from the holder on success), merged with the
  // listed ranges of its store that overlap it when registering; 0 refused.
  [[nodiscard]] int AddRange(std::unique_ptr<CRangeUnit>& range, bool registerIt);
  // Keeps a committed range for the next close; 0 when it cannot be kept.
  [[nodiscard]] int AppendPending(std::unique_ptr<CRangeUnit>& range);
  std::vector<std::unique_ptr<CRangeUnit>> TakePending();

  // Revalidates every range and releases the broken ones (all, or the named one).
  int RemoveRanges(int mode, const CRangeUnit* named);
  // After an edit: RemoveRanges, command flags and event 9; nothing while locked.
  int DeleteMarkedRanges(const CRangeUnit* named);
  // keep moves the range to the released list, else it is deleted.
  int RemoveRangeAt(std::int32_t index, bool keep);
  int ReleaseAll();
  int ClearReleased();
  // Brings the released ranges back into an empty list; false (and every
  // released and listed range deleted) when one of them cannot come back.
  [[nodiscard]] bool Revive();
  // Deletes every range of the list.
  void DeleteAll();

  [[nodiscard]] std::uint16_t GetLock() const { return lock_; }
  // Back to 0 removes the ranges broken meanwhile at once.
  void SetLock(std::uint16_t lock);
  // The lock as scripts put it: 1 and 4 defer the removal of broken ranges,
  // 2 also the relayout of style changes; back to 0 after 1 or 2 catches up,
  // after 4 it does not.
  void PutLump(std::int32_t value);
  // A style change under lock 2 leaves its lines to the end of the lump; false
  // when they must be laid out now (no last line, another lock, no memory).
  [[nodiscard]] bool RecordLines(std::uint16_t part, std::int32_t first, std::int32_t last);
  struct RecordedLines {
    std::uint16_t part;
    std::int32_t first, last;
  };
  const std::vector<RecordedLines>& Recorded() const { return recorded_; }

  // One operation over every listed range: copy, cut and clear of several
  // ranges go as one transfer whose code goes to the integer. 1 or 0.
  [[nodiscard]] std::int32_t RunOperation(std::int32_t op, void* arg);
  // The range of a serial, in the list or released; null when it is gone.
  CRangeUnit* FindBySerial(std::uint32_t serial) const;
  // The index of a listed range; -1 when it is not listed.
  [[nodiscard]] std::int32_t IndexOf(const CRangeUnit* range) const;
  // The caret's point becomes the end of the range being made, which takes
  // its place in the list; 0 when none was being made or the list refused it.
  [[nodiscard]] int FixPoint(CEditCaret& caret);
  // The last listed range, taken out of the list; null when it is empty.
  std::unique_ptr<CRangeUnit> TakeLast();
  // The last pending range, taken out of the pending list; null when there is none.
  std::unique_ptr<CRangeUnit> TakeLastPending();
  // Takes a range out of every list and deletes it; true when it was listed.
  bool Discard(const CRangeUnit* range);

  // The targets of the command being run; empty outside it.
  [[nodiscard]] int AddTarget(std::unique_ptr<CEditTarget> target);
  [[nodiscard]] std::size_t TargetCount() const { return targets_.size(); }
  // Deletes them all, last first.
  void ClearTargets();
  // Each target in turn; the first that fails stops the run (0).
  [[nodiscard]] int RunTargets(std::int32_t command, void* record);

 private:
  void Delete(std::unique_ptr<CRangeUnit>& range);
  [[nodiscard]] bool LinesGone(CRangeUnit& range);
  [[nodiscard]] bool IsRangeMode() const;

  CEditPublic* engine_;
  std::vector<std::unique_ptr<CRangeUnit>> ranges_;
  std::vector<std::unique_ptr<CRangeUnit>> released_;
  std::vector<std::unique_ptr<CRangeUnit>> pending_;
  std::vector<std::unique_ptr<CEditTarget>> targets_;
  std::uint16_t lock_ = 0;
  std::vector<RecordedLines> recorded_;
};

}  // namespace mavo::ovmavo
