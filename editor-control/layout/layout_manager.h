#pragma once
// The page layout of one document: its papers and pages with their areas,
// the text flows laid out into them and the state of the pagination that
// fills them lazily, only as far as somebody asks. Every page before the
// frontier page is complete; nothing after it is trusted.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_frames.h"
#include "editor-control/layout/layout_notes.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CALayoutDraftInterface;
class CALayoutInterface;
class CDocumentModel;
class CPaginationContext;
class CTextFlow;
class CTextPart;
class ParagraphDisplay;
class RuledTableFitter;
struct PageStyleRecord;
struct DocumentPageStyleRecord;
struct FrameTextLayout;
struct ParaProps;
struct StyleFormatRecord;
struct TableFitChange;

// The panes hear that papers were appended (their sheets update page
// positions and scroll ranges), and the editing engine that the layout was
// reset (it lets go of what it kept of the old lines); the control implements it.
class LayoutPagesSink {
 public:
  virtual ~LayoutPagesSink() = default;
  virtual void OnPapersChanged() = 0;
  virtual void OnLayoutReset() = 0;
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
  static constexpr std::int32_t kStepPageTop = 1;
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
  void SetFrames(LayoutFrames* frames) { frames_ = frames; }
  void SetPagesSink(LayoutPagesSink* sink) { sink_ = sink; }
  // Null until the control gives the layout its notes: a document without notes.
  void SetNotes(const LayoutNotes* notes) { notes_ = notes; }
  // Null until the control gives the layout its view filters: every paragraph shows.
  void SetParagraphDisplay(ParagraphDisplay* display) { paragraphDisplay_ = display; }
  ParagraphDisplay* GetParagraphDisplay() const { return paragraphDisplay_; }

  // --- undo records -------------------------------------------------------------------------
  [[nodiscard]] bool ReplayLinesUndo(const std::uint8_t* record);
  [[nodiscard]] bool ReplayAreaUndo(const std::uint8_t* record);
  [[nodiscard]] bool ReplayFlowShiftUndo(const std::uint8_t* record);
  // A 28-byte changed-range record to lay out again.
  void ApplyChangedRange(const std::uint8_t* range) override;
  void RelayoutFrame(std::uint32_t frameId) override;
  [[nodiscard]] bool GetFrameTextExtent(std::int32_t frameId, std::int32_t& width,
                                        std::int32_t& height) const override;
  void ResetPageLayout() override;

  // --- lazy pagination --------------------------------------------------------------------------
  // Lays out until the paper lies behind the frontier; 0 only when the
  // page arrays cannot be made.
  [[nodiscard]] int FormatToPage(std::int32_t paper, int noRecheck);
  // The same for a page index; the answer of the last FormatToPage.
  [[nodiscard]] int FormatToPageIndex(std::int32_t page);
  // Lays out one page at a time until the page exists, never past the end
  // of the text (a page index from outside may be anything); 1 when it exists.
  [[nodiscard]] int FormatToExistingPage(std::int32_t page);
  // 1 laid out, 0 before the frontier page's first line, -1 impossible.
  [[nodiscard]] int FormatToLine(CTextFlow* flow, std::int32_t line);
  [[nodiscard]] int FormatPaper(std::int32_t paper);
  [[nodiscard]] int FormatPagesUpTo(std::int32_t page);
  // True for a page that begins at the main flow's end line or past it.
  [[nodiscard]] bool BeginsPastText(std::int32_t page) const;
  // The pages just before page began where it begins: none of them placed a line.
  [[nodiscard]] bool FollowsPagesPlacingNothing(std::int32_t page) const;
  int BuildPage(std::int32_t paper, std::int32_t page);
  [[nodiscard]] int AppendPaper(std::int32_t paper, std::int32_t firstPage);
  void AppendPage(std::int32_t paper, std::int32_t page);
  // The page (with its paper when it opens one) made again under the step's
  // current style, its lines from the step's next line.
  void RemakePage(std::int32_t page);
  [[nodiscard]] std::int32_t GetPagesPerPaper(std::int32_t style);
  // Drops every page, paper and flow; the object stays.
  [[nodiscard]] int ClearLayout();
  // The engine reset: every page and flow goes, and the editing engine is told.
  void Reset();
  // The background layout: one page past the frontier; true once complete.
  [[nodiscard]] bool LayoutNextPage();
  [[nodiscard]] bool IsLayoutComplete();
  // 1 and the last line - 1 when the main flow is placed to its end.
  [[nodiscard]] int IsMainFlowComplete(std::int32_t& lastLine);

  // --- records ------------------------------------------------------------------------------------
  LayoutPage* GetPage(std::int32_t page) const;
  LayoutPaper* GetPaper(std::int32_t paper) const;
  [[nodiscard]] std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }
  [[nodiscard]] std::int32_t PaperCount() const { return static_cast<std::int32_t>(papers_.size()); }
  [[nodiscard]] std::int32_t GetFrontierPage() const { return frontierPage_; }
  [[nodiscard]] std::int32_t GetFrontierPaper() const { return frontierPaper_; }
  [[nodiscard]] std::int32_t GetPaperOfPage(std::int32_t page) const;
  [[nodiscard]] std::int32_t GetPaperFirstPage(std::int32_t paper) const;
  [[nodiscard]] std::int32_t GetPaperPageCount(std::int32_t paper) const;
  [[nodiscard]] std::uint16_t GetPageStyleNumber(std::int32_t page) const;
  [[nodiscard]] int IsNoteOnlyPage(std::int32_t page) const;
  [[nodiscard]] int IsSecondPage(std::int32_t page) const;
  [[nodiscard]] int GetPaperSideFlag(std::int32_t paper) const;
  [[nodiscard]] std::int32_t GetDisplayPageIndex(std::int32_t page) const;
  // The page's index as its page number counts it: the pages of the paper
  // that opens an overlay count none, as the shown page numbers.
  [[nodiscard]] std::int32_t GetCountedPageIndex(std::int32_t page) const { return GetDisplayPageIndex(page); }
  [[nodiscard]] std::int32_t FindGroupStart(std::int32_t paper) const;
  // Overlay papers are the papers of a marked range (group state 1 or 2).
  [[nodiscard]] bool IsOverlayPaper(std::int32_t paper) const;
  // Turns the papers of the page range into a marked range, or back; the main
  // flow is laid out again from the first page. 0 when a page has no paper.
  [[nodiscard]] int FlipOverlayPapers(std::int32_t firstPage, std::int32_t lastPage);
  CTextFlow* GetMainFlow() const { return mainFlow_; }
  // The page-style cursor positioned on a page's style; null when the
  // document cannot make it.
  CTextPart* GetPageStyle(std::int32_t page);
  CTextPart* GetPageStyleByNumber(std::int32_t style);
  // The values of a page style the page geometry combines.
  PageStyleValues ReadPageStyle(std::int32_t style);

  // --- page lines ----------------------------------------------------------------------------------
  [[nodiscard]] std::int32_t GetFirstLineOfPage(std::int32_t page) const;
  [[nodiscard]] std::int32_t GetLastLineOfPage(std::int32_t page) const;
  [[nodiscard]] std::int32_t FindPageOfLine(const CTextFlow* flow, std::int32_t line) const;
  CLayoutArea* FindAreaOfLine(const CTextFlow* flow, std::int32_t line) const;
  // The first and last line of a flow shown on a page (laid out first);
  // false when the page does not exist or shows none of the flow.
  [[nodiscard]] bool GetFlowLinesOnPage(const CTextFlow* flow, std::int32_t page, std::int32_t& first,
                                        std::int32_t& last);

  // --- areas -----------------------------------------------------------------------------------
  CLayoutArea* FindAreaOnPage(std::int32_t page, const AreaRef& ref) const;
  CLayoutArea* FindAreaOnPageByKind(std::int32_t page, std::int32_t kind, std::int32_t owner) const;
  CLayoutArea* FindArea(const AreaRef& ref) const;
  CLayoutArea* FindAreaAnywhere(const AreaRef& ref) const;
  [[nodiscard]] std::int32_t FindPageOfArea(const AreaRef& ref) const;
  [[nodiscard]] std::int32_t GetPageIndexOfArea(CLayoutArea* area) const;
  CLayoutArea* FindAreaOfKindOnPage(std::int32_t page, std::int32_t kind) const;
  // Null for a kind no area is made of, or when allocation fails.
  std::unique_ptr<CLayoutArea> CreateArea(std::int32_t kind) const { return MakeArea(kind); }
  AreaList& GetParkedAreas() { return parked_; }
  // The last top-level area hit at a page point.
  CLayoutArea* HitTestPage(std::int32_t page, std::int32_t x, std::int32_t y) const;
  [[nodiscard]] std::int32_t FindTextPageAtOrBefore(std::int32_t page) const;

  // --- flows -----------------------------------------------------------------------------------
  // The flow of the first area, page by page up to the frontier, whose text
  // is the store with that number (0 the main text); the whole document is
  // laid out once when none shows it yet. Null when still none.
  CTextFlow* GetFlowByAreaId(std::int32_t id);
  CTextFlow* CreateFlow(int sizeClass);
  CTextFlow* GetDecorationFlow(int slot);
  [[nodiscard]] int DeleteFlow(CTextFlow* flow);
  [[nodiscard]] int IsFrameFlow(const CTextFlow* flow) const;
  [[nodiscard]] std::int32_t GetColumnCountOfLine(std::int32_t line) const;

  // --- geometry ----------------------------------------------------------------------------------
  // False for a two-up type without a rectangle.
  [[nodiscard]] bool GetPageRect(std::int32_t page, AreaRect& out);
  [[nodiscard]] bool GetBodyRect(std::int32_t page, AreaRect& out);
  // Where the body starts on its page along the lines' start edge (the top
  // in vertical writing, else the left); 0 when the style cannot be read.
  [[nodiscard]] std::int32_t GetBodyOffset(std::int32_t page);
  [[nodiscard]] std::int32_t GetPageSide() { return GetPageSideAt(frontierPage_); }
  // 1 when the page is the second of its pair under the step's current style.
  [[nodiscard]] std::int32_t GetPageSideAt(std::int32_t page);
  [[nodiscard]] std::int32_t GetPaperSide(std::int32_t paper, std::int32_t style);
  [[nodiscard]] std::int32_t GetDecorationSide(std::int32_t page);
  [[nodiscard]] std::int32_t GetPageAtPoint(std::int32_t paper, std::int32_t x, std::int32_t y);
  [[nodiscard]] int LayoutPageDecorations(std::int32_t page);
  // Deletes the body's old children and lays out n + 1 text columns.
  void BuildColumns(std::int32_t page, CLayoutArea& body, std::int32_t columnsMinusOne);

  // --- pagination step ----------------------------------------------------------------------------
  [[nodiscard]] int PaginateFrom(CTextFlow* flow, std::int32_t line, std::int32_t limit, std::int32_t& next);
  [[nodiscard]] int PaginateStep(CTextFlow* flow, std::int32_t line, std::int32_t limit, std::int32_t& next);
  // The steps of a frame's and a note's own text: 1 when what follows them
  // stays; else the frame's chain is laid out again, and a note leaves the
  // main text to be laid out from its anchor (0).
  [[nodiscard]] int PaginateFrameText(CTextFlow* flow, CLayoutArea* q, std::int32_t a, std::int32_t b,
                                      std::int32_t& next);
  [[nodiscard]] int PaginateNoteText(CTextFlow* flow, CLayoutArea* q, std::int32_t a, std::int32_t b,
                                     std::int32_t& next);
  std::unique_ptr<CPaginationContext> CreatePaginationContext(CTextFlow* flow, std::int32_t line);
  // RequestRestart: the step runs again from line.
  void RequestRestart(std::int32_t line, std::int32_t resume, std::int32_t state);
  // Makes page p the frontier again (unless replaying) so that pagination
  // goes on from there.
  void RevalidatePage(std::int32_t page);

  // --- frame areas ---------------------------------------------------------------------------------
  // The area kind of a frame (7 for a frame of no known kind) and its reference.
  [[nodiscard]] std::int32_t GetFrameAreaRef(std::int32_t frameId, AreaRef& out) const;
  // On any page up to the frontier; null when the frame has no area there.
  CLayoutArea* FindFrameArea(std::int32_t frameId) const;
  // Anywhere, the parked list included.
  CLayoutArea* FindFrameAreaAnywhere(std::int32_t frameId) const;
  // A new area, off the page to the left at the frame's size, with its own
  // flow for text frames, put into its list; null when it cannot be made.
  CLayoutArea* CreateFrameArea(const AreaRef& ref, CLayoutArea* anchor, std::int32_t page);
  // Puts the area into the list its mode and layer choose, in order.
  CLayoutArea* AttachFrameArea(std::unique_ptr<CLayoutArea> area, CLayoutArea* anchor, std::int32_t page);
  // Places the frame at its anchor; 0 when it was pushed off the page (parked).
  [[nodiscard]] int PlaceFrameArea(std::int32_t frameId, CLayoutArea* anchor, std::int32_t page, std::int32_t line,
                                   const AreaRect& rect);
  // (x, y) in the anchor's coordinates; 0 when the frame has no area on the build page.
  [[nodiscard]] int PlaceFrameAt(std::int32_t frameId, std::int32_t x, std::int32_t y);
  // A frame's chain: each frame's area shows the chain's flow after the
  // one before; areas not on a page wait parked.
  [[nodiscard]] int LayoutFrameChain(CLayoutArea* area, int refresh);
  // -1 without lines; else the line after the area's last.
  [[nodiscard]] std::int32_t FormatAreaFlow(CLayoutArea* area, int refresh);
  // A full frame area: its flow goes on at the line in the next frame.
  void ContinueFlowInLinkedFrame(std::int32_t frameId, std::int32_t line);
  // The frame's area with its chain laid out up to it; null when a flow
  // cannot be made.
  CLayoutArea* BuildFrameChain(std::int32_t frameId, std::int32_t page);
  // 0 when the frame has no area.
  [[nodiscard]] int RemoveFrameArea(std::int32_t frameId);
  void DetachFrameArea(std::int32_t frameId);
  [[nodiscard]] int IsFramePlaced(std::int32_t frameId) const;
  // The frame to the other layer: the page's second layer or its area list,
  // or its anchor's back or front list.
  void MoveFrameToOtherLayer(std::int32_t frameId);
  // Each frame's area put back in order in its list; 0 when one has none.
  [[nodiscard]] int ReorderFrames(const std::int32_t* ids, std::int32_t count);
  // 1 when both are anchored to one page or share their anchor area.
  [[nodiscard]] int AreFramesTogether(std::int32_t first, std::int32_t second) const;
  // 1 when the first frame's area lies inside the second's.
  [[nodiscard]] int IsFrameNestedIn(std::int32_t inner, std::int32_t outer) const;
  // The nearest frame after (direction 1) or before it in its list that
  // overlaps it; 1 and its id, 0 and -1 when none.
  [[nodiscard]] int FindNeighbourFrame(std::int32_t frameId, int direction, std::int32_t& out, int sameKind) const;
  // Its page rectangle; 0 for a frame without an area.
  [[nodiscard]] int GetFrameRect(std::int32_t frameId, AreaRect& out);
  // The text column that shows the frame's anchor line; 0 when none.
  [[nodiscard]] int FindColumnOfArea(std::int32_t frameId, std::int32_t& line, AreaRef& ref) const;
  // Its anchor, or for a page-anchored frame the column of its anchor line.
  CLayoutArea* GetAnchorAreaOfFrame(std::int32_t frameId) const;
  // The column of the frame's page it covers, else the nearest one.
  CLayoutArea* FindColumnUnderFrame(const AreaRef& ref) const;
  // What text and frames take of page 0's body; 0 (top -1) without pages.
  [[nodiscard]] int GetUsedRectOfFirstPage(AreaRect& out);
  // The topmost frame area (not a figure) that holds the point.
  CLayoutArea* FindFrameAreaAtPoint(std::int32_t page, std::int32_t x, std::int32_t y) const;
  // The link mark from a text frame to the next one of its chain on the
  // page; null when that one is not there.
  CLayoutArea* BuildLinkMark(CLayoutArea* frameArea, std::int32_t page);

  // --- note areas and their separator -------------------------------------------------------------
  // What the page style says of notes at the foot of pages.
  struct NoteSettings {
    std::int32_t placement = 0;  // 1: at the foot of the anchoring page
    std::int32_t spillMode = 0;
    std::int32_t separatorDepth = 0;
    std::int32_t reservation = 0;
  };
  // Placement and separator depth come from the document's own page style
  // (notes switched on, their position, their margin); the spill mode and
  // the reservation are kept here.
  void SetNoteSpill(std::int32_t spillMode, std::int32_t reservation) {
    noteSettings_.spillMode = spillMode;
    noteSettings_.reservation = reservation;
  }
  NoteSettings GetNoteSettings() const;
  // A separator whose notes take at most its own extent and this shows no note.
  static constexpr std::int32_t kSeparatorSlack = 51;
  // The page's separator, made on first use at the body's end edge; null
  // without force when the page has no body.
  CLayoutArea* MakeNoteSeparator(std::int32_t page, int force);
  // Moves the areas one after the other to the edge (-1: the first area's
  // own) from the end side or the start side; the sum of their extents.
  [[nodiscard]] std::int32_t StackAreas(const std::vector<CLayoutArea*>& list, std::int32_t page, int fromEnd, std::int32_t edge);
  // The body gives its end side to the notes.
  void ShrinkBodyForNotes(std::int32_t extent, std::int32_t page);
  // The page's notes and separator stacked at the body's end edge and the
  // body shrunk by them; a separator that shows no note goes. The extent.
  [[nodiscard]] std::int32_t StackPageNotes(std::int32_t page);
  // Answers of PlaceNote.
  static constexpr int kNotePlaced = 0;
  static constexpr int kNoteResized = 1;
  static constexpr int kNoteRemoved = 2;
  static constexpr int kNoteNoRoom = 5;
  // Lays out note n, anchored at line c (position d) of the column, at the
  // foot of page p; mode 1 always lets it spill. -1 when its area cannot be made.
  [[nodiscard]] int PlaceNote(std::int32_t n, std::int32_t p, std::int32_t c, std::int32_t d, int mode,
                              CLayoutArea* column);
  // The first part of the note's area on the pages; null when it has none.
  CLayoutArea* FindNoteArea(std::int32_t n) const;
  // The note areas on the page of the notes before n, latest first.
  std::vector<CLayoutArea*> CollectEarlierNotes(std::int32_t page, std::int32_t n) const;
  // The extent of a note area's lines put at the edge (mode 0 from the
  // start side, else from the end side); 0 for lines that are all comments.
  void SizeNoteArea(CLayoutArea* note, std::int32_t page, int mode, std::int32_t edge);

  // --- notes met by the pagination step -----------------------------------------------------------
  // A note reference met in line c of the column on page p: placed at the
  // page's foot when the page style says so (PlaceNote's answers), else
  // its lines laid out off the page (0, or 1 when they grew); -1 when its
  // area cannot be made.
  [[nodiscard]] int PlaceNoteAt(std::int32_t n, std::int32_t p, std::int32_t c, std::int32_t d, CLayoutArea* column,
                                int noFoot);
  // The lines of a note that do not fit go on over note-only pages made
  // after page p; 0 when a page cannot be made.
  [[nodiscard]] int ContinueNoteArea(CLayoutArea* note, std::int32_t page);
  // Removes the note-only pages right after the page; 1 when any went or
  // the body page after them lost notes, 0 without a following page.
  [[nodiscard]] int RemoveNoteOnlyPagesAfter(std::int32_t page);
  // A step starting at a line of the page: notes anchored before it stay
  // stacked, the later ones wait to be placed again. 1 when note-only
  // pages after the page were removed (the step then runs to the end).
  [[nodiscard]] int ReserveBodyForNotes(std::int32_t page, std::int32_t line);
  // After a run of lines that stopped at the line: notes whose anchors went
  // leave, the others are stacked again.
  void RestackPageNotes(std::int32_t page, std::int32_t line);
  // The page closed before the line: its notes anchored from there on go.
  void DropNotesFrom(std::int32_t page, std::int32_t line);
  // The page that held the note's first part; -1 when it has no area.
  [[nodiscard]] std::int32_t DeleteNoteAreas(std::int32_t n);
  // The notes after n laid out again from the line on, then the draft runs.
  void RelayNotesAfter(std::int32_t n, std::int32_t line);
  // Every draft run until the draft flow is placed to its end; its last
  // placed line, -1 without notes.
  [[nodiscard]] std::int32_t LayoutAllDraftAreas();
  // A line of note text shown in note areas that is not a comment.
  [[nodiscard]] bool HasPlacedNoteText();
  // The draft position of the first line of the note referenced in the
  // main-flow line at or after the position; the default when none.
  [[nodiscard]] std::int32_t GetNoteTextDraftPosition(std::int32_t line, std::int32_t position, int flag,
                                                      std::int32_t fallback);

  // --- the draft flow: the text of every note, shown off the pages ------------------------------
  static constexpr std::int32_t kDraftLift = 1000000;
  static constexpr std::int32_t kDraftRunGap = 2;
  // Made on first use; null when it cannot be made.
  CTextFlow* GetDraftFlow();
  // The area (note area or draft run) that shows a line of the draft flow,
  // laid out as needed; null when the runs end first.
  CLayoutArea* FormatDraftLine(std::int32_t line);
  // Run 0, made or taken again, composed from the line; 0 when it cannot be made.
  [[nodiscard]] int LayoutFirstDraftArea(CTextFlow* flow, std::int32_t line);
  // The run after the current one starts at the line.
  void StartNextDraftArea(std::int32_t line, const AreaRef& current, const AreaRect& currentRect);
  CLayoutArea* GetFirstDraftArea(std::int32_t line);
  // The next run, composed from its first line; ref's index moves on; null at the end.
  CLayoutArea* GetNextDraftArea(AreaRef& ref);
  // The next line of the draft flow after the newest laid-out draft run.
  [[nodiscard]] std::int32_t GetNoteLineLimit() const { return noteLineLimit_; }

  // --- ruled-line areas of text areas -------------------------------------------------------------
  [[nodiscard]] int IsLinePlaced(const CTextFlow* flow, std::int32_t line) const;
  // Where a text position of the text an area reference names stands: its
  // line and its offset on that line. 1 found; 0 without the flow (or the
  // line); -1 when no area has the reference.
  struct TextLocation {
    std::int32_t line = -1;
    std::int32_t offset = 0;
  };
  [[nodiscard]] int LocateTextPosition(const AreaRef& ref, std::int32_t position, TextLocation& out) const;
  // 0 when a single area's first line is not placed yet.
  [[nodiscard]] int RebuildKeisenAreas(CLayoutArea* area, int notify);
  void RemoveKeisenAreas(CLayoutArea* area);
  // 0 when the area has no first or last line.
  [[nodiscard]] int BuildKeisenAreas(CLayoutArea* area);
  // Mode 2 a body page; others note-only pages.
  [[nodiscard]] int RefreshKeisenAreasOfPage(std::int32_t page, int mode);
  // The ruled-line areas of every page of the paper, unless they are current.
  void RefreshPaperKeisenAreas(std::int32_t paper);
  // Every complete paper refreshes its ruled-line areas when next asked for.
  void ClearPaperKeisenFlags();
  // A type 99 record: the area it names is stale; 0 when it is not laid out.
  [[nodiscard]] int ReplayKeisenAreaRecord(std::int32_t kind, std::int32_t owner);

  // --- re-layout after changes (relayout.cpp) --------------------------------------------------------
  // Set on a step that starts in a column of a body with several columns.
  static constexpr std::int32_t kEditMultiColumn = 0x1;
  // Hands the undo log a request to lay the flow out again from start through
  // limit (-1 the end, -2 one step); merged there per area kind and owner.
  void RequestRelayout(const AreaRef& ref, const CTextFlow* flow, std::int32_t start, std::int32_t limit);
  // Lays a request out again; its start line becomes the line the step began at.
  void ProcessRelayoutRequest(ChangedRange& request);
  // Back to page 0 keeping the page records, then laid out through the page.
  [[nodiscard]] int ResetLayout(std::int32_t page);
  // The decorations in mask (bit n decoration n) of every laid-out page of
  // page style key (0 the document's) are formatted again when next shown.
  void RelayoutPagesOfStyle(std::uint16_t key, std::uint32_t mask);
  // The editing engine forgets what it held of the old pages and flows.
  void TellEngineLayoutReset();
  [[nodiscard]] int RevalidateAllPages();
  // 1 when the whole document is laid out (callers use it for that).
  [[nodiscard]] int IsLayoutEmpty();
  [[nodiscard]] std::int32_t GetLastTextPage();
  [[nodiscard]] std::int32_t GetLastTextPageIfComplete();
  [[nodiscard]] std::int32_t GetLastTextPageAfterLayout();
  [[nodiscard]] std::int32_t FindFirstStalePage() const;
  // The area, laying the main flow out from the first stale page until it is there.
  CLayoutArea* FindAreaFormatting(const AreaRef& ref);
  CLayoutArea* FindAreaOfFrameLine(CTextFlow* flow, std::int32_t line);
  // The editing engine's line formatting after a text change: the lines
  // first..last (-1, -2: until the rest is unchanged) composed again where
  // they stand; the first line after them, -1 at the end of the text.
  [[nodiscard]] std::int32_t FormatEditedLines(CTextFlow* flow, std::int32_t first, std::int32_t last);

  // --- notes and frames while lines are placed --------------------------------------------------
  // FormatToLine for a frame's text: the chain is filled frame by frame
  // until one shows the line; -1 when the chain ends first.
  [[nodiscard]] int FormatFrameFlowToLine(CTextFlow* flow, std::int32_t line);
  // FormatToLine for a flow shown by a note, frame text or decoration: 1
  // laid out, 0 when only its area reaches the line, -1 impossible.
  [[nodiscard]] int FormatOwnFlowToLine(CTextFlow* flow, std::int32_t line);
  // At the start of a run of lines: the notes anchored before the line
  // stacked again, the body left as it is; 1 when any were.
  [[nodiscard]] int StackNotesBefore(std::int32_t page, std::int32_t line);
  // The notes of the page placed anew from the line on (a handed-over
  // break): 1 when the notes, the note-only pages after the page or the
  // number of notes changed.
  [[nodiscard]] int RelayPageNotes(std::int32_t page, std::int32_t line);
  // The page's shown notes stacked at the body's end edge, the first right
  // below the separator, and the body shrunk by them.
  void StackShownNotes(std::int32_t page);
  // Kind 1: the document has figures; 2: the page has a figure area;
  // 3: the area holds one. 0 for another kind.
  [[nodiscard]] int HasFigureArea(int kind, std::int32_t page, CLayoutArea* area) const;
  // One instance of a frame's area goes (a decoration's frame on one page),
  // with its flow when no other area shows that.
  void DeleteFrameAreaInstance(CLayoutArea* area);
  // Where a forced break was handed over: the text position it stands at.
  [[nodiscard]] std::int32_t GetBreakPosition() const { return breakPosition_; }
  void SetBreakPosition(std::int32_t position) { breakPosition_ = position; }

  // --- page-setup checks against ruled-line tables (page_setup_check.cpp) ---------------------------
  void SetTableFitter(RuledTableFitter* fitter) { fitter_ = fitter; }
  // The width of the table row of a flow's line in full-width columns; -1
  // when the row has no template.
  [[nodiscard]] std::int32_t MeasureRowWidth(CTextFlow* flow, std::int32_t line);
  // New data for page style `style` (the document's own for 0): 1 accepted
  // (tables refitted), 0 refused because a table would not fit, and then
  // nothing is changed.
  [[nodiscard]] int UpdatePageSetup(std::int32_t style, const PageStyleRecord* page,
                                    const DocumentPageStyleRecord* document);

  // --- format changes against ruled-line tables (ruled_table_checks.cpp) ----------------------------
  // 1 accepted (the tables reached refitted), 0 refused because a table would
  // not fit its new line, and then nothing is changed.
  [[nodiscard]] int UpdateFrameFormat(std::int32_t frameId, std::int32_t width, std::int32_t height,
                                      const FrameTextLayout& data);
  [[nodiscard]] int UpdateParagraphStyle(std::int32_t style, const StyleFormatRecord& data);
  [[nodiscard]] int UpdateLinesStyle(CTextFlow* flow, std::int32_t first, std::int32_t last,
                                     const StyleFormatRecord& data);
  [[nodiscard]] int UpdateLinesStyleRemoval(CTextFlow* flow, std::int32_t first, std::int32_t last);
  [[nodiscard]] int UpdateLinesFormat(CTextFlow* flow, std::int32_t first, std::int32_t last, const ParaProps* format1,
                                      const ParaProps* format2);
  [[nodiscard]] int UpdateLinesFormatPart(CTextFlow* flow, std::int32_t first, std::int32_t last,
                                          const ParaProps* format2);
  // --- what figure frames ask (layout_manager_figures.cpp) -----------------------------------------
  // The text column under a page point (the column before a gap), the
  // body's first child when none holds it; null without a body.
  CLayoutArea* FindColumnAtPoint(std::int32_t page, std::int32_t x, std::int32_t y) const;
  // The content rectangle of the area of that kind (and owner) on the page; 0 when none.
  [[nodiscard]] int GetKindAreaContentRect(std::int32_t page, std::int32_t kind, std::int32_t owner,
                                           AreaRect& out) const;
  // False only below the end of an area whose last line is a break line.
  [[nodiscard]] bool AcceptsFrameAt(const CLayoutArea& area, std::int32_t x, std::int32_t y) const;
  // 1 when the rectangles a text range covers on its pages (from the area
  // with the reference on p1 through the areas that continue it) meet no frame.
  [[nodiscard]] int IsRangeClearOfFrames(const AreaRef& ref, std::int32_t p1, std::int32_t x1, std::int32_t y1,
                                         std::int32_t p2, std::int32_t x2, std::int32_t y2);

  // -1 refused (a table does not fit, or nothing to measure with), 0 no
  // line with a table reached, 1 every one fits.
  [[nodiscard]] int CheckTableFit(const TableFitChange& change);
  // 1 every row reached refitted; -1 an area, object or refit failed.
  [[nodiscard]] int ApplyTableFit(const TableFitChange& change);

  // --- layout mark streams (layout_marks.cpp) -------------------------------------------------------
  // 1 written; 0 not, and then no mark stream stays in the storage.
  [[nodiscard]] int SaveLayoutMarks(platform::Storage& storage);
  // 1 restored; 0 not, and the main flow starts from nothing.
  [[nodiscard]] int LoadLayoutMarks(platform::Storage& storage);
  [[nodiscard]] int CacheRestored() const { return cacheRestored_; }
  // A paper restored from the marks is laid out from its own first line,
  // without the lines before it; 0 when the paper is not such a paper.
  [[nodiscard]] int ReplayRestoredPaper(std::int32_t paper);
  // A restored page re-created from its cached line range and its lines
  // placed again (ReplayLines); the answer is ReplayLines'.
  [[nodiscard]] int ReplayPage(std::int32_t page);
  // Places lines a to b (the page's cached last line) while replaying: the
  // context keeps the cached page, break units and forced breaks inside it
  // do not end it early; past the cached lines, or when b is before a, the
  // lines are formatted as the pagination step does. 0 when a formatting
  // call reached the end of the flow, else 1.
  [[nodiscard]] int ReplayLines(std::int32_t a, std::int32_t b);
  // Current style, columns and next line as the page record holds them.
  void RestoreStepFromPage(std::int32_t page);

  // --- cursors ---------------------------------------------------------------------------------------
  CALayoutInterface* CreateLayoutInterface(std::int32_t paper, const AreaRect* clip, int allLines);
  // The draft screen's cursor over a window of draft coordinates, of the
  // main text (store 0) or the note text (1); null when it cannot be made.
  CALayoutDraftInterface* CreateDraftInterface(const AreaRect& window, std::int32_t startPage, std::int32_t store);
  // Either kind; null allowed.
  void DeleteLayoutInterface(CALayoutInterface* cursor);

  // --- what the rest of the control asks --------------------------------------------------------------
  // Shows the page (1-based) in the active pane; 1 when it exists.
  [[nodiscard]] std::int32_t ShowPage(std::int32_t page);
  [[nodiscard]] std::int32_t ShownPage() const { return shownPage_; }
  // The frame table's removal of a frame, which names it by its id.
  void DropFrameItems(std::int32_t frameId) override {
    droppedFrames_.push_back(frameId);
    static_cast<void>(RemoveFrameArea(frameId));  // a frame never laid out has no area to remove
  }
  const std::vector<std::int32_t>& DroppedFrames() const { return droppedFrames_; }
  const std::vector<std::uint32_t>& RelaidFrames() const { return relaidFrames_; }
  // Pasted footnotes were linked again: the footnote areas need laying out anew.
  void SetFootnoteLinksChanged() { footnoteLinksChanged_ = true; }
  [[nodiscard]] bool FootnoteLinksChanged() const { return footnoteLinksChanged_; }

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
    // A page whose style changed at its top: made anew once the pass ends.
    std::int32_t remakePage = -1;
    // The break line whose page-top pass the step state 1 stands for; -1 when
    // it stands for no break.
    std::int32_t pageTopLine = -1;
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
  [[nodiscard]] int WriteLineMarks(platform::Stream& stream);
  [[nodiscard]] int WritePaperMarks(platform::Stream& stream);
  [[nodiscard]] int WritePageMarks(platform::Stream& stream);
  [[nodiscard]] int ReadLineMarks(platform::Stream& stream);
  [[nodiscard]] int ReadPaperMarks(platform::Stream& stream);
  [[nodiscard]] int ReadPageMarks(platform::Stream& stream);
  // The check (-1 refuse, 0 no table, 1 tables fit) or, with apply, the refit (1, or -1).
  [[nodiscard]] int WalkPageSetup(std::int32_t style, const PageStyleRecord* page,
                                  const DocumentPageStyleRecord* document, bool apply);
  // A check and, when tables are reached, their refit; a refit failing
  // half-way rolls the open step back.
  [[nodiscard]] int UpdateTables(const std::function<int(bool apply)>& walk);
  [[nodiscard]] int WalkTableFit(const TableFitChange& change, bool apply);
  [[nodiscard]] bool BlocksRange(const CLayoutArea& area, const AreaRect& range) const;
  [[nodiscard]] bool InsideParent(const CLayoutArea& area) const;
  [[nodiscard]] bool SubtreeClear(CLayoutArea& area, const AreaRect& range) const;
  [[nodiscard]] bool EnsureArrays();
  void BuildPageBody(std::int32_t page);
  CLayoutArea* ReuseOrCreateBody(std::int32_t page);
  [[nodiscard]] int LayoutPageDecoration(std::int32_t page, int slot, const PageStyleValues& style,
                           const DecorationGeometry& geometry);
  // Before the first frame of another mode group or of a larger order number.
  CLayoutArea* InsertFrameInOrder(AreaList& list, std::unique_ptr<CLayoutArea> area, CLayoutArea* parent);
  // The page list or the anchor list a frame's area belongs in.
  AreaList* FrameListFor(std::int32_t frameId, CLayoutArea* anchor, std::int32_t page) const;
  [[nodiscard]] bool IsVerticalPage(std::int32_t page);
  // Records 100 and 99 (the area's reference and 8 zero bytes).
  void RecordKeisenRefresh(const AreaRef& ref);
  // Note areas with a flow of the page that are not pending get new ruled-line areas.
  void RebuildNoteKeisenAreas(std::int32_t page);
  // An area is going or moving: no flow's context may keep it as its
  // current area or among the obstacles it measured lines against.
  void ForgetInContexts(const CLayoutArea* area);
  // Drops every draft run of page 0: notes are placed anew.
  void DeleteDraftAreas();
  // The notes in the order given (the first at the body's end edge), the
  // separator above them and the body shrunk; a separator that shows no
  // note goes. The extent taken.
  [[nodiscard]] std::int32_t StackNoteList(std::int32_t page, std::vector<CLayoutArea*> notes);
  // A note's lines laid out off the page from line b; the next line when
  // they were laid out already, -2 after laying them out, -1 without an area.
  [[nodiscard]] std::int32_t LayoutNoteArea(std::int32_t n, std::int32_t page, std::int32_t b, std::int32_t c,
                                            std::int32_t d);
  // Deletes a note area, the note-only pages its continuation lies on first.
  void DeleteNoteArea(CLayoutArea* note, std::int32_t page);
  // Papers for the pages after the page once pages were inserted or removed.
  void ReassignPapersAfter(std::int32_t page);
  void ErasePage(std::int32_t page);
  // Below the anchor line, from the body's start edge; 0 on a note-only page.
  [[nodiscard]] std::int32_t NoteStartOffset(std::int32_t line, std::int32_t page, CLayoutArea* column);
  // Composes a draft run's flow from the line to the end, run after run.
  void ComposeDraftFrom(CTextFlow* flow, std::int32_t line);
  [[nodiscard]] bool FlowShownElsewhere(const CTextFlow* flow, const CLayoutArea* except) const;
  void DeleteFlowIfUnshown(CTextFlow* flow, const CLayoutArea* except);
  // The first answer of f over the page's second-layer and area lists (the
  // area list first when asked).
  template <class F>
  CLayoutArea* SearchPage(std::int32_t page, F&& f, bool areasFirst = false) const;

  CDocumentModel* model_ = nullptr;
  LayoutPagesSink* sink_ = nullptr;
  ParagraphDisplay* paragraphDisplay_ = nullptr;
  LayoutFrames* frames_ = nullptr;
  std::unique_ptr<CTextPart> styleCursor_;
  CTextFlow* mainFlow_ = nullptr;
  CTextFlow* draftFlow_ = nullptr;
  const LayoutNotes* notes_ = nullptr;
  NoteSettings noteSettings_;
  std::int32_t noteLineLimit_ = 0;
  std::int32_t noteLinkCount_ = -1;
  bool arrays_ = false;
  std::vector<std::unique_ptr<LayoutPaper>> papers_;
  std::vector<std::unique_ptr<LayoutPage>> pages_;
  std::vector<std::unique_ptr<CTextFlow>> flows_;
  std::vector<CTextFlow*> frameFlows_;
  AreaList parked_;
  std::int32_t frontierPage_ = 0;
  std::int32_t frontierPaper_ = 0;
  // The page GetPageIndexOfArea found last, where its next search starts.
  mutable std::int32_t areaPageHint_ = 0;
  CTextFlow* decorationFlows_[9] = {};
  StepState step_;

  std::int32_t shownPage_ = 0;
  bool footnoteLinksChanged_ = false;
  std::vector<std::int32_t> droppedFrames_;
  std::vector<std::uint32_t> relaidFrames_;
  int cacheRestored_ = 0;
  RuledTableFitter* fitter_ = nullptr;
  std::int32_t breakPosition_ = -1;
};

}  // namespace mavo::ovmavo
