#pragma once
// The page layout of the document, as far as the undo log needs it so far:
// the replay of layout records and the re-layout after undo and redo.

#include <cstdint>
#include <map>
#include <vector>

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

class CALayoutManager : public UndoRelayout {
 public:
  static constexpr std::uint32_t kLinesRecordSize = 28;  // type 99
  static constexpr std::uint32_t kAreaRecordSize = 6;    // type 69
  static constexpr std::uint32_t kFlowShiftSize = 16;    // type 101

  [[nodiscard]] bool ReplayLinesUndo(const std::uint8_t* record);
  [[nodiscard]] bool ReplayAreaUndo(const std::uint8_t* record);
  [[nodiscard]] bool ReplayFlowShiftUndo(const std::uint8_t* record);
  // A 28-byte changed-range record to lay out again.
  void ApplyChangedRange(const std::uint8_t* range) override;
  void RelayoutFrame(std::uint32_t frameId) override;
  void ResetPageLayout() override;

  // Lays out until the page exists; 1 when it does.
  [[nodiscard]] int FormatToPage(std::int32_t page, int noReflow);
  // Drops the laid-out pages.
  void Reset();
  // Lays out one more page; true once the layout is complete.
  [[nodiscard]] bool LayoutNextPage();
  [[nodiscard]] bool IsLayoutComplete() const { return pagesToLayOut_ == 0; }
  // Shows the page (1-based) in the active pane; 1 when it exists.
  [[nodiscard]] std::int32_t ShowPage(std::int32_t page);
  [[nodiscard]] std::int32_t ShownPage() const { return shownPage_; }
  // Removes the laid-out items of the frame at index from the pages.
  void DropFrameItems(std::int32_t frameIndex) { droppedFrames_.push_back(frameIndex); }
  // What the stand-in was asked to drop and to lay out again, in order.
  const std::vector<std::int32_t>& DroppedFrames() const { return droppedFrames_; }
  const std::vector<std::uint32_t>& RelaidFrames() const { return relaidFrames_; }
  // Pasted footnotes were linked again: the footnote areas need laying out anew.
  void SetFootnoteLinksChanged() { footnoteLinksChanged_ = true; }
  [[nodiscard]] bool FootnoteLinksChanged() const { return footnoteLinksChanged_; }
  // The stand-in's layout: how many pages remain to be laid out.
  void SetPagesToLayOutForTests(int pages) { pagesToLayOut_ = pages; }
  // The key of the page style in force on a page; 0 for none.
  [[nodiscard]] std::uint16_t GetPageStyleNumber(std::int32_t page) const;
  void SetPageStyleNumberForTests(std::int32_t page, std::uint16_t key) { pageStyles_[page] = key; }

 private:
  int pagesToLayOut_ = 0;
  std::int32_t shownPage_ = 0;
  std::map<std::int32_t, std::uint16_t> pageStyles_;
  bool footnoteLinksChanged_ = false;
  std::vector<std::int32_t> droppedFrames_;
  std::vector<std::uint32_t> relaidFrames_;
};

}  // namespace mavo::ovmavo
