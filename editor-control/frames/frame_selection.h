#pragma once
// The frames selected by the user or a macro, in the order they were added
// (the order Item and the enumerators walk). Owned by the frame controller;
// it keeps the frames' own selected marks and the control's selection status
// flags in step with it. Figures are never selected here.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CFrameTable;
class FrameControllerHost;

class CFrameSelection {
 public:
  // The status flags the selection keeps: none selected (41, 25), several
  // (19), an embedded object (20), one with a static item (29), one whose
  // item passes its check (43), a layout box (21), a merge field (22).
  static constexpr std::uint32_t kFlagNoneSelected = 41;
  static constexpr std::uint32_t kFlagNoneSelectedToo = 25;
  static constexpr std::uint32_t kFlagSeveral = 19;
  static constexpr std::uint32_t kFlagEmbeddedObject = 20;
  static constexpr std::uint32_t kFlagItemChecked = 43;
  static constexpr std::uint32_t kFlagStaticItem = 29;
  static constexpr std::uint32_t kFlagLayoutBox = 21;
  static constexpr std::uint32_t kFlagMergeField = 22;

  CFrameSelection(CFrameTable* table, FrameControllerHost* host);

  void SetTable(CFrameTable* table) { table_ = table; }
  // Refuses an invalid index, a figure or a frame already selected.
  [[nodiscard]] bool Select(std::int32_t index);
  // False when the frame was not selected.
  [[nodiscard]] bool Deselect(std::int32_t index);
  void Clear();
  [[nodiscard]] bool IsSelected(std::int32_t index) const { return Find(index) >= 0; }
  [[nodiscard]] std::int32_t GetCount() const { return static_cast<std::int32_t>(indices_.size()); }
  // The frame at the position; -1 beyond the count.
  [[nodiscard]] std::int32_t GetAt(std::int32_t position) const;
  // The frame at position, which then advances; -1 at the end.
  [[nodiscard]] std::int32_t Next(std::int32_t& position) const;
  // The position of the frame; -1 when it is not selected.
  [[nodiscard]] std::int32_t Find(std::int32_t index) const;
  // Drops the frames the table no longer holds (deleted, or taken back by undo).
  void DropMissing();
  void UpdateStatusFlags();
  const std::vector<std::int32_t>& Indices() const { return indices_; }

 private:
  [[nodiscard]] bool Append(std::int32_t index);
  void Remove(std::int32_t position);

  CFrameTable* table_;
  FrameControllerHost* host_;
  std::vector<std::int32_t> indices_;
};

// A copy of the selection taken before an operation changes it.
class CFrameSelectionSnapshot {
 public:
  explicit CFrameSelectionSnapshot(const CFrameSelection& selection) : selection_(selection) {}
  // With copy, the selected frames are copied (false when memory runs out,
  // leaving the copy empty); without, only the read position restarts.
  [[nodiscard]] bool Load(bool copy);
  // The next copied frame; false at the end or when nothing was copied.
  [[nodiscard]] bool Next(std::int32_t& index);
  [[nodiscard]] std::int32_t GetAt(std::int32_t i) const;
  // The copied count, or the live selection's while nothing was copied.
  [[nodiscard]] std::int32_t GetCount() const;
  // Every copied frame of the kind (-1: the kind of the first).
  [[nodiscard]] bool AllOfKind(const CFrameTable& table, std::int32_t kind) const;
  // Stable insertion sort by stacking position, higher first when descending.
  void SortByZOrder(const CFrameTable& table, bool descending);

 private:
  const CFrameSelection& selection_;
  std::vector<std::int32_t> copy_;
  std::size_t read_ = 0;
  bool loaded_ = false;
};

}  // namespace mavo::ovmavo
