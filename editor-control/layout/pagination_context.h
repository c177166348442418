#pragma once
// Where a flow's lines go: the area that receives them, the free intervals
// of a line between the frames over it, the fit test, the closing of a full
// area and the page-control lines that change columns or break pages. The
// layout manager makes one for each flow's composer, which owns it. Made
// with a size alone, it is one area of that size that never continues.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/layout/anchor_placement.h"
#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CTextFlow;
class CTextPart;

// A vertical range of a line, in the area's line coordinates.
struct LineRange {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const LineRange&, const LineRange&) = default;
};

// A horizontal interval of a line relative to the content's left; a frame
// id as owner marks an obstacle.
struct LineInterval {
  static constexpr std::int32_t kFree = -1;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t owner = kFree;
};

struct ContentRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

class CPaginationContext : public CAnchorPlacement {
 public:
  // Side modes: the area does not continue, the text continues in another,
  // a forced break was handed over.
  static constexpr int kSideNone = 0;
  static constexpr int kSideContinues = 2;
  static constexpr int kSideBreak = 3;

  // One area of a fixed size; the caller keeps the text part alive.
  CPaginationContext(CTextPart* areaPart, std::int32_t width, std::int32_t height);
  // The manager's context for a flow, at a line.
  CPaginationContext(CALayoutManager* manager, CTextFlow* flow, std::int32_t line);
  ~CPaginationContext() override;
  CPaginationContext(const CPaginationContext&) = delete;
  CPaginationContext& operator=(const CPaginationContext&) = delete;

  CTextPart* GetAreaTextPart() const { return areaPart_; }
  void SetColumnSize(std::int32_t width, std::int32_t height);

  // Makes the area of line b current (mode 1 keeps the current one when it
  // holds b); 0 when there is no area or its text part cannot be made.
  [[nodiscard]] int EnterArea(CTextFlow* flow, std::int32_t line, int mode);
  // Makes the area current for its flow's line b, whatever other area
  // also claims the line; 0 as EnterArea.
  [[nodiscard]] int EnterGivenArea(CLayoutArea* area, std::int32_t line);
  CLayoutArea* GetCurrentArea() const { return area_; }
  // The area is going away.
  void ForgetArea() { area_ = nullptr; }
  [[nodiscard]] std::int32_t GetPage() const { return page_; }
  [[nodiscard]] std::int32_t GetPaper() const { return paper_; }

  void OnFormatStart(std::int32_t start);
  void OnFormatEnd(std::int32_t start);
  // The content rectangle: 0, 0, width, height.
  ContentRect GetContentSize() const;
  // The intervals of a line at the vertical range `range`, tested for fit
  // at `fitRange`: 1 fits, 0 fits with no free interval, -1 ends beyond
  // the area, -2 starts beyond it (the area is closed for both).
  [[nodiscard]] int GetLineIntervalsFresh(std::int32_t line, const LineRange& range, const LineRange& fitRange,
                                          std::vector<LineInterval>& out);
  [[nodiscard]] int GetLineIntervals(std::int32_t line, const LineRange& range, const LineRange& fitRange,
                                     std::vector<LineInterval>& out);
  void BeginObstacles();
  void EndObstacles();
  // 1 fits, -1 ends beyond the area, -2 starts beyond it.
  [[nodiscard]] int FitRange(const ContentRect& rect);
  [[nodiscard]] int FitLine(const LineRange& extent);
  void CloseArea(int flag);
  [[nodiscard]] int IsReplaying() const;
  [[nodiscard]] int GetSideMode() const { return state_; }
  [[nodiscard]] bool IsColumnOrNote() const;
  [[nodiscard]] bool IsTextColumn() const;
  [[nodiscard]] bool IsNoteArea() const;
  [[nodiscard]] bool IsDecorationArea() const;
  // The decoration of slot 0, which shows the page's own number.
  [[nodiscard]] bool IsSlot0DecorationArea() const;
  [[nodiscard]] bool IsVertical() const;
  // The area is a box of a chain that takes one line of the chain's text.
  [[nodiscard]] bool TakesOneLine() const;
  [[nodiscard]] std::int32_t GetAreaFirstLine() const;
  [[nodiscard]] std::int32_t GetAreaLastLine() const;
  // Note reservation keeps no lines apart here: the notes of a page are
  // stacked when their anchors are placed and again at the end of a run.
  void ReserveNotes(std::int32_t) {}
  [[nodiscard]] std::int32_t FormatStarts() const { return formatStarts_; }
  // The page-anchored frame with the smallest anchor line that had to
  // leave its page at the end of the last run; -1 when none.
  [[nodiscard]] std::int32_t GetMovedFrame() const { return movedFrame_; }

  // --- page-control lines ----------------------------------------------------------------------
  // 1 nothing to do, 0 a restart was requested.
  [[nodiscard]] int ChangeColumnCount(std::int32_t columnsMinusOne, std::int32_t line, std::int32_t blockOffset);
  // The change back to one column that ends a column set; answers as above.
  [[nodiscard]] int ChangeColumnCountLast(std::int32_t line, std::int32_t blockOffset);
  [[nodiscard]] int PageBreak(std::int32_t value, std::int32_t line);
  [[nodiscard]] int PageStyleBreak(std::int32_t line, std::int32_t value);
  [[nodiscard]] int PaperBreak(std::int32_t line);
  [[nodiscard]] int ColumnBreak(std::int32_t line);
  // The page-control line goes to the next area with the line after it,
  // which found no room: a column set it started is taken back and the
  // area before the set ends before it. 0.
  [[nodiscard]] int BackUpOverPageControl(std::int32_t line);
  // The line is the first line of the page that holds it.
  [[nodiscard]] bool OpensPage(std::int32_t line) const;
  // The line is placed on a page before the context's.
  [[nodiscard]] bool LiesOnEarlierPage(std::int32_t line) const;
  // Break units in the text: they break the body's columns and pages and
  // the chain of a frame text; elsewhere they end a line as a return does.
  [[nodiscard]] bool TakesBreakUnits() const;
  // A column break ends line's column of a set of several columns: the
  // next column (or page) goes on after it. 1 nothing to do, 0 handled.
  [[nodiscard]] int EndColumnSet(std::int32_t line);
  // A page break ends the area after line: the body goes on on the next
  // page, a frame text in the next frame of its chain; the side mode says
  // whether the text goes on. 1 nothing to do, 0 handled.
  [[nodiscard]] int ResumeAfterBreak(std::int32_t line);
  [[nodiscard]] int StartColumnSet(std::int32_t columnsMinusOne, std::int32_t firstLine, std::int32_t blockOffset);
  // Deletes every member of the chain after the area.
  void DeleteChainAfter(CLayoutArea* area);
  // Ends the current area before the current line and goes on after it.
  void CloseAreaAtLine();

  // --- items anchored in the line being placed ---------------------------------------------------
  void SetCurrentLine(std::int32_t line) override { currentLine_ = line; }
  [[nodiscard]] std::int32_t GetFrameMode(std::int32_t frame) override;
  // Exchanged when the area writes vertically.
  [[nodiscard]] bool GetFrameSize(std::int32_t frame, std::int32_t& width, std::int32_t& height) override;
  [[nodiscard]] std::int32_t GetFrameVerticalAlignment(std::int32_t frame) override;
  [[nodiscard]] bool PlacesAtLineTop(std::int32_t frame) override;
  [[nodiscard]] int PlaceAnchoredFrame(std::int32_t frame, std::int32_t a, std::int32_t b) override;
  [[nodiscard]] int OnFrameAnchor(std::int32_t frame, std::int32_t position) override;
  [[nodiscard]] int OnNoteAnchor(std::uint16_t note, std::int32_t line, std::int32_t position) override;

  // Rectangles of a vertical area turned so that lines run along x.
  static AreaRect RotateRect(const AreaRect& r, std::int32_t pageWidth);

 private:
  [[nodiscard]] bool HasManager() const { return manager_ != nullptr; }
  void CollectObstacles(std::vector<CLayoutArea*>& out, bool fresh) const;
  [[nodiscard]] int Intervals(std::int32_t line, const LineRange& range, const LineRange& fitRange,
                const std::vector<CLayoutArea*>& obstacles, std::vector<LineInterval>& out);
  AreaRect LineRectOf(const CLayoutArea& area) const;
  [[nodiscard]] bool MakeAreaTextPart();
  // The content rectangle of the current area, again after its page changed it.
  void MeasureArea();
  // A box's inner margins from its text layout; none for an unknown frame.
  [[nodiscard]] AreaRect FrameTextMargins(std::int32_t frameId) const;
  // Notes at the foot changed the body under the line being placed: what
  // follows is fitted to the new body; 0 when the line itself no longer fits.
  [[nodiscard]] int RefitAfterNotes(std::int32_t line);
  // Breaks that end the page: the page after this one is made a body page
  // and pagination goes on there from the line.
  // nextLine opens the next page; endFlag goes to the page that ends.
  [[nodiscard]] int BreakPage(std::int32_t nextLine, std::int32_t endLine, std::int16_t endFlag);
  // The break at line b stands at its page's top: the page is made again
  // under the step's current style and the step comes back to b. 0 when
  // that was asked, 1 when the break is taken where it stands.
  [[nodiscard]] int BreakAtPageTop(std::int32_t b);
  // A text column with no column after it.
  [[nodiscard]] bool IsLastOfChain() const;
  [[nodiscard]] bool SummaryShown() const;
  // Frames anchored in the lines a run is about to place wait to be met again.
  void MarkAnchoredAreas(std::int32_t start);
  // After the run: frames whose anchors were not met again, or lie beyond
  // the lines placed, leave the page; the text goes round without them.
  void CheckFloatingAreas(std::int32_t end);
  // A note that grew in a column set hands its break over; 0 (the step restarts).
  [[nodiscard]] int HandOverNoteBreak(std::uint16_t note, std::int32_t line, std::int32_t position);
  // A note's break handed over: the text from the break on goes to its page.
  void TakeHandedOverBreak(std::int32_t end);

  CALayoutManager* manager_ = nullptr;
  CTextFlow* flow_ = nullptr;
  CTextPart* areaPart_ = nullptr;
  std::unique_ptr<CTextPart> ownedPart_;
  CLayoutArea* area_ = nullptr;
  bool wrapListBuilt_ = false;
  std::vector<CLayoutArea*> wrap_;
  std::int32_t paper_ = 0;
  std::int32_t page_ = 0;
  std::int32_t styleNumber_ = 0;
  std::int32_t currentLine_ = 0;
  std::int32_t closedAt_ = -1;
  std::int32_t pageWidth_ = 0;
  // Page coordinates, turned for vertical areas.
  AreaRect content_;
  AreaRect areaRect_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int state_ = kSideNone;
  std::int32_t formatStarts_ = 0;
  std::int32_t movedFrame_ = -1;
  // Page-anchored frames whose anchors the current run must meet again.
  std::vector<std::int32_t> unanchored_;
};

}  // namespace mavo::ovmavo
