#pragma once
// The draft screen's cursor: the text runs as one long column of lines at
// their draft positions and pages are only where the walk goes on. It walks
// the lines that reach a window of draft coordinates, either of the main
// text (page by page: paper, page, body, columns, lines) or of the note text
// (from the first note or draft area on, area after area). Made for one
// painting pass by the layout manager, like the page cursor.

#include <cstdint>

#include "editor-control/layout/layout_interface.h"

namespace mavo::ovmavo {

class CALayoutDraftInterface final : public CALayoutInterface {
 public:
  // The texts a draft cursor walks.
  static constexpr std::int32_t kMainText = 0;
  static constexpr std::int32_t kNoteText = 1;
  // The line last counted before any.
  static constexpr std::int32_t kNoLine = 0x7FFFFFFF;

  // window: left, top, right, bottom in draft coordinates; the walk of the
  // main text looks for its page from startPage.
  CALayoutDraftInterface(CALayoutManager* manager, const AreaRect& window, std::int32_t startPage,
                         std::int32_t store);

  // Areas: their content across, their lines' draft positions along; lines:
  // from their draft position down by their draft advance and the gap.
  [[nodiscard]] bool GetItemRect(AreaRect& out) const override;
  // Line items move up by the base offset; other items are not moved.
  void MapPoint(std::int32_t x, std::int32_t y, std::int32_t& outX, std::int32_t& outY) const override;
  [[nodiscard]] bool IsVertical() const override { return false; }

  [[nodiscard]] std::int32_t GetStoreNumber() const { return store_; }
  [[nodiscard]] const AreaRect& GetWindow() const { return window_; }
  // The current line's draft position and how far along the draft column it reaches.
  [[nodiscard]] std::int32_t GetDraftPosition() const { return draftPosition_; }
  [[nodiscard]] std::int32_t GetLineExtent() const;
  // Base line, middle and boundary of the current line in draft coordinates.
  [[nodiscard]] std::int32_t GetBaseLine() const { return draftPosition_ + baseOffset_; }
  [[nodiscard]] std::int32_t GetLineBoundary() const { return draftPosition_ + baseOffset_ + lineHeight_; }
  [[nodiscard]] std::int32_t GetLineMiddle() const { return (GetBaseLine() + GetLineBoundary()) / 2; }
  [[nodiscard]] std::int32_t GetBaseOffset() const { return baseOffset_; }
  [[nodiscard]] std::int32_t GetLineSpan() const { return lineSpan_; }
  // The current line is the flow's end record.
  [[nodiscard]] bool IsEndRecord() const { return endRecord_; }
  // The current line is the last line of the page being walked.
  [[nodiscard]] int IsPageLastLine() const { return kind_ == kItemLine && line_ == pageLastLine_ ? 1 : 0; }
  [[nodiscard]] std::int32_t GetPageFirstLine() const { return pageFirstLine_; }
  // The last line walked that takes draft length; kNoLine before any.
  [[nodiscard]] std::int32_t GetLastCountedLine() const { return lastCounted_; }
  // The draft position of the main text's last placed line less one, never below 0.
  [[nodiscard]] std::int32_t GetDraftTextEnd() const;

 protected:
  [[nodiscard]] int BeginPaper() override;
  [[nodiscard]] int BeginPage() override;
  [[nodiscard]] int NextPage() override;
  [[nodiscard]] int EnterArea() override;
  [[nodiscard]] int NextLine() override;
  [[nodiscard]] int NextItem() override;

 private:
  [[nodiscard]] bool PageHasText(std::int32_t page) const;
  // The draft position of the page's first line and the bottom of its last.
  [[nodiscard]] std::int32_t PageTop(std::int32_t page) const;
  [[nodiscard]] std::int32_t PageBottom(std::int32_t page) const;
  // The page's paper and first line laid out, its body current; false when
  // it cannot be laid out or has no body.
  [[nodiscard]] bool TakePage(std::int32_t page);
  // The area that goes on with the current one's text, null at its end.
  CLayoutArea* FollowingArea() const;
  // From line_ on: the lines past the area continue in the following areas;
  // 1 on a line that begins at or above the window's bottom.
  [[nodiscard]] int SettleLine();
  void LoadLineMetrics();

  AreaRect window_;
  std::int32_t startPage_;
  std::int32_t store_;
  std::int32_t pageFirstLine_ = -1;
  std::int32_t pageLastLine_ = -1;
  std::int32_t draftPosition_ = 0;
  std::int32_t baseOffset_ = 0;
  std::int32_t lineHeight_ = 0;
  std::int32_t lineSpan_ = 0;
  bool endRecord_ = false;
  std::int32_t lastCounted_ = kNoLine;
};

}  // namespace mavo::ovmavo
