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
};

}  // namespace mavo::ovmavo
