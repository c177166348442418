#pragma once
// The page layout of one document: its papers and pages with their areas,
// the text flows laid out into them and the state of the pagination that
// fills them lazily, only as far as somebody asks. Every page before the
// frontier page is complete; nothing after it is trusted.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_frames.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

class CALayoutInterface;
class CDocumentModel;
class CPaginationContext;
class CTextFlow;
class CTextPart;

// The panes hear that papers were appended (their sheets update page
// positions and scroll ranges); the control implements it.
class LayoutPagesSink {
 public:
  virtual ~LayoutPagesSink() = default;
  virtual void OnPapersChanged() = 0;
};

class CALayoutManager : public UndoRelayout, public FrameLayoutSink {
 public:
  static constexpr std::uint32_t kLinesRecordSize = 28;  // type 99
  static constexpr std::uint32_t kAreaRecordSize = 6;    // type 69
  static constexpr std::uint32_t kFlowShiftSize = 16;    // type 101
  static constexpr std::int32_t kFlowEnd = 0x7FFFFFFF;
  // Limits of a pagination step.
  static constexpr std::int32_t kToFlowEnd = -1;
  static constexpr std::int32_t kOneArea = -2;
  // Step states.
  static constexpr std::int32_t kStepAreaOpened = 2;
  static constexpr std::int32_t kStepRestart = 5;
  static constexpr std::int32_t kStepRestartNotes = 6;
  static constexpr std::int32_t kStepRestartOnce = 7;

  explicit CALayoutManager(CDocumentModel* model = nullptr);
  ~CALayoutManager() override;
  CALayoutManager(const CALayoutManager&) = delete;
  CALayoutManager& operator=(const CALayoutManager&) = delete;

  // The document whose text is laid out; the control sets it on first use.
  void Attach(CDocumentModel* model);
  CDocumentModel* GetDocumentModel() const { return model_; }
  // Null until the control gives the layout its frames.
  const LayoutFrames* GetFrames() const { return frames_; }
  void SetFrames(const LayoutFrames* frames) { frames_ = frames; }
  void SetPagesSink(LayoutPagesSink* sink) { sink_ = sink; }

  // --- undo records -------------------------------------------------------------------------
  bool ReplayLinesUndo(const std::uint8_t* record);
  bool ReplayAreaUndo(const std::uint8_t* record);
  bool ReplayFlowShiftUndo(const std::uint8_t* record);
  // A 28-byte changed-range record to lay out again.
  void ApplyChangedRange(const std::uint8_t* range) override;
  void RelayoutFrame(std::uint32_t frameId) override;
  void ResetPageLayout() override;

  // --- lazy pagination --------------------------------------------------------------------------
  // Lays out until the paper lies behind the frontier; 0 only when the
  // page arrays cannot be made.
  [[nodiscard]] int FormatToPage(std::int32_t paper, int noRecheck);
  // The same for a page index; the answer of the last FormatToPage.
  [[nodiscard]] int FormatToPageIndex(std::int32_t page);
  // 1 laid out, 0 before the frontier page's first line, -1 impossible.
  [[nodiscard]] int FormatToLine(CTextFlow* flow, std::int32_t line);
  [[nodiscard]] int FormatPaper(std::int32_t paper);
  [[nodiscard]] int FormatPagesUpTo(std::int32_t page);
  int BuildPage(std::int32_t paper, std::int32_t page);
  int AppendPaper(std::int32_t paper, std::int32_t firstPage);
  void AppendPage(std::int32_t paper, std::int32_t page);
  std::int32_t GetPagesPerPaper(std::int32_t style);
  // Drops every page, paper and flow; the object stays.
  int ClearLayout();
  void Reset() { static_cast<void>(ClearLayout()); }
  // The background layout: one page past the frontier; true once complete.
  bool LayoutNextPage();
  bool IsLayoutComplete();
  // 1 and the last line - 1 when the main flow is placed to its end.
  [[nodiscard]] int IsMainFlowComplete(std::int32_t& lastLine);

  // --- records ------------------------------------------------------------------------------------
  LayoutPage* GetPage(std::int32_t page) const;
  LayoutPaper* GetPaper(std::int32_t paper) const;
  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }
  std::int32_t PaperCount() const { return static_cast<std::int32_t>(papers_.size()); }
  std::int32_t GetFrontierPage() const { return frontierPage_; }
  std::int32_t GetFrontierPaper() const { return frontierPaper_; }
  std::int32_t GetPaperOfPage(std::int32_t page) const;
  std::int32_t GetPaperFirstPage(std::int32_t paper) const;
  std::int32_t GetPaperPageCount(std::int32_t paper) const;
  std::uint16_t GetPageStyleNumber(std::int32_t page) const;
  int IsNoteOnlyPage(std::int32_t page) const;
  int IsSecondPage(std::int32_t page) const;
  int GetPaperSideFlag(std::int32_t paper) const;
  std::int32_t GetDisplayPageIndex(std::int32_t page) const;
  std::int32_t FindGroupStart(std::int32_t paper) const;
  CTextFlow* GetMainFlow() const { return mainFlow_; }
  // The page-style cursor positioned on a page's style; null when the
  // document cannot make it.
  CTextPart* GetPageStyle(std::int32_t page);
  CTextPart* GetPageStyleByNumber(std::int32_t style);
  // The values of a page style the page geometry combines.
  PageStyleValues ReadPageStyle(std::int32_t style);

  // --- page lines ----------------------------------------------------------------------------------
  std::int32_t GetFirstLineOfPage(std::int32_t page) const;
  std::int32_t GetLastLineOfPage(std::int32_t page) const;
  std::int32_t FindPageOfLine(const CTextFlow* flow, std::int32_t line) const;
  CLayoutArea* FindAreaOfLine(const CTextFlow* flow, std::int32_t line) const;

  // --- areas -----------------------------------------------------------------------------------
  CLayoutArea* FindAreaOnPage(std::int32_t page, const AreaRef& ref) const;
  CLayoutArea* FindAreaOnPageByKind(std::int32_t page, std::int32_t kind, std::int32_t owner) const;
  CLayoutArea* FindArea(const AreaRef& ref) const;
  CLayoutArea* FindAreaAnywhere(const AreaRef& ref) const;
  std::int32_t FindPageOfArea(const AreaRef& ref) const;
  std::int32_t GetPageIndexOfArea(CLayoutArea* area) const;
  CLayoutArea* FindAreaOfKindOnPage(std::int32_t page, std::int32_t kind) const;
  // Null for a kind no area is made of, or when allocation fails.
  std::unique_ptr<CLayoutArea> CreateArea(std::int32_t kind) const { return MakeArea(kind); }
  AreaList& GetParkedAreas() { return parked_; }
  // The last top-level area hit at a page point.
  CLayoutArea* HitTestPage(std::int32_t page, std::int32_t x, std::int32_t y) const;
  std::int32_t FindTextPageAtOrBefore(std::int32_t page) const;

  // --- flows -----------------------------------------------------------------------------------
  CTextFlow* CreateFlow(int sizeClass);
  CTextFlow* GetDecorationFlow(int slot);
  [[nodiscard]] int DeleteFlow(CTextFlow* flow);
  int IsFrameFlow(const CTextFlow* flow) const;
  std::int32_t GetColumnCountOfLine(std::int32_t line) const;

  // --- geometry ----------------------------------------------------------------------------------
  // False for a two-up type without a rectangle.
  bool GetPageRect(std::int32_t page, AreaRect& out);
  bool GetBodyRect(std::int32_t page, AreaRect& out);
  std::int32_t GetPageSide();
  std::int32_t GetPaperSide(std::int32_t paper, std::int32_t style);
  std::int32_t GetDecorationSide(std::int32_t page);
  std::int32_t GetPageAtPoint(std::int32_t paper, std::int32_t x, std::int32_t y);
  [[nodiscard]] int LayoutPageDecorations(std::int32_t page);
  // Deletes the body's old children and lays out n + 1 text columns.
  void BuildColumns(std::int32_t page, CLayoutArea& body, std::int32_t columnsMinusOne);

  // --- pagination step ----------------------------------------------------------------------------
  [[nodiscard]] int PaginateFrom(CTextFlow* flow, std::int32_t line, std::int32_t limit, std::int32_t& next);
  [[nodiscard]] int PaginateStep(CTextFlow* flow, std::int32_t line, std::int32_t limit, std::int32_t& next);
  std::unique_ptr<CPaginationContext> CreatePaginationContext(CTextFlow* flow, std::int32_t line);
  // RequestRestart: the step runs again from line.
  void RequestRestart(std::int32_t line, std::int32_t resume, std::int32_t state);
  // Makes page p the frontier again (unless replaying) so that pagination
  // goes on from there.
  void RevalidatePage(std::int32_t page);

  // --- cursors ---------------------------------------------------------------------------------------
  CALayoutInterface* CreateLayoutInterface(std::int32_t paper, const AreaRect* clip, int allLines);
  void DeleteLayoutInterface(CALayoutInterface* cursor);

  // --- what the rest of the control asks --------------------------------------------------------------
  // Shows the page (1-based) in the active pane; 1 when it exists.
  std::int32_t ShowPage(std::int32_t page);
  std::int32_t ShownPage() const { return shownPage_; }
  void DropFrameItems(std::int32_t frameIndex) override { droppedFrames_.push_back(frameIndex); }
  const std::vector<std::int32_t>& DroppedFrames() const { return droppedFrames_; }
  const std::vector<std::uint32_t>& RelaidFrames() const { return relaidFrames_; }
  // Pasted footnotes were linked again: the footnote areas need laying out anew.
  void SetFootnoteLinksChanged() { footnoteLinksChanged_ = true; }
  bool FootnoteLinksChanged() const { return footnoteLinksChanged_; }

  // State the pagination context reads and writes.
  struct StepState {
    std::int32_t nextLine = 0;
    std::int32_t currentStyle = 0;
    std::int32_t columnsMinusOne = 0;
    std::int32_t stepState = 0;
    std::int32_t repeat = 0;
    std::int32_t restart = 0;
    std::int32_t restartLine = 0;
    std::int32_t resumeLine = 0;
    std::int32_t breakState = 0;
    std::int32_t breakMode = -1;
    std::int32_t breakPage = -1;
    std::int32_t breakLine = -1;
    std::int16_t breakValue = 0;
    std::int32_t overflowLine = -1;
    std::int32_t lastColumn = 0;
    std::int32_t carriedGroupState = 0;
    std::int32_t carriedGroupOption = 0;
    std::int32_t replaying = 0;
    std::int32_t busy = 0;
    std::int32_t buildPage = 0;
    std::int32_t editFlags = 0;
  };
  StepState& Step() { return step_; }
  void SetFrontier(std::int32_t page, std::int32_t paper) {
    frontierPage_ = page;
    frontierPaper_ = paper;
  }
  // Closing the last column of a page: the frontier moves to the next
  // page, appended to this paper or to a new one.
  void AdvanceFrontierPastPage(std::int32_t page, std::int32_t style, std::int32_t columnsMinusOne);

 private:
  bool EnsureArrays();
  void BuildPageBody(std::int32_t page);
  CLayoutArea* ReuseOrCreateBody(std::int32_t page);
  int LayoutPageDecoration(std::int32_t page, int slot, const PageStyleValues& style,
                           const DecorationGeometry& geometry);
  bool FlowShownElsewhere(const CTextFlow* flow, const CLayoutArea* except) const;
  void DeleteFlowIfUnshown(CTextFlow* flow, const CLayoutArea* except);
  // The first answer of f over the page's second-layer and area lists (the
  // area list first when asked).
  template <class F>
  CLayoutArea* SearchPage(std::int32_t page, F&& f, bool areasFirst = false) const;

  CDocumentModel* model_ = nullptr;
  LayoutPagesSink* sink_ = nullptr;
  const LayoutFrames* frames_ = nullptr;
  std::unique_ptr<CTextPart> styleCursor_;
  CTextFlow* mainFlow_ = nullptr;
  bool arrays_ = false;
  std::vector<std::unique_ptr<LayoutPaper>> papers_;
  std::vector<std::unique_ptr<LayoutPage>> pages_;
  std::vector<std::unique_ptr<CTextFlow>> flows_;
  std::vector<CTextFlow*> frameFlows_;
  AreaList parked_;
  std::int32_t frontierPage_ = 0;
  std::int32_t frontierPaper_ = 0;
  CTextFlow* decorationFlows_[9] = {};
  StepState step_;

  std::int32_t shownPage_ = 0;
  bool footnoteLinksChanged_ = false;
  std::vector<std::int32_t> droppedFrames_;
  std::vector<std::uint32_t> relaidFrames_;
};

}  // namespace mavo::ovmavo
