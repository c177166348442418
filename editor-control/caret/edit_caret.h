#pragma once
// The edit caret: its location, its edit mode (the caret mode) with the
// objects each mode makes, its status code, its state words and the replay
// of its mode records. Placement, display and moves grow around it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "editor-control/caret/caret_host.h"
#include "editor-control/caret/caret_input.h"
#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/caret_pane.h"
#include "editor-control/caret/caret_keisen_side.h"
#include "editor-control/caret/caret_records.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/docfile/style_block_streams.h"
#include "editor-control/caret/char_scale_state.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/engine_request_log.h"
#include "editor-control/editing/range_unit.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CEditWorkText;
class CUndoManager;
struct TagMark;

// The caret's state as an undo step records it.
struct CaretUndoState {
  static constexpr std::size_t kSize = 48;
  // Caret codes.
  static constexpr std::int32_t kTextCaret = 0;
  static constexpr std::int32_t kGridCaret = 1;
  static constexpr std::int32_t kRuledLineGridCaret = 2;
  static constexpr std::int32_t kObjectCaret = 3;
  std::int32_t caretCode = kTextCaret;
  CEditLocation location;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Little-endian, as the step-end record carries it.
  void Write(std::uint8_t* out48) const;
  [[nodiscard]] static CaretUndoState Read(const std::uint8_t* in48);
};

class CEditCaret {
 public:
  static constexpr std::uint32_t kModeRecordSize = 80;  // types 71 and 72

  // Status codes.
  static constexpr std::int32_t kStatusRefused = 100;
  static constexpr std::int32_t kStatusOtherPart = 101;
  static constexpr std::int32_t kStatusNoTextArea = 102;
  static constexpr std::int32_t kStatusNoModeObject = 103;
  static constexpr std::int32_t kStatusModeSwitchFailed = 104;
  static constexpr std::int32_t kStatusMoveRefused = 101;
  static constexpr std::int32_t kStatusNoFurther = 102;
  static constexpr std::int32_t kStatusNoPage = 104;
  // Caret kinds.
  static constexpr int kTextCaret = 0;
  static constexpr int kGridCaret = 1;
  static constexpr int kObjectCaret = 2;
  static constexpr int kNoKindYet = 3;
  // State word bits.
  static constexpr std::uint32_t kMarkSuppressed = 0x400;
  static constexpr std::uint32_t kRectangleDesignation = 0x200000;
  // Placement flags.
  static constexpr std::uint32_t kPositionPending = 0x1;
  static constexpr std::uint32_t kPendingColumn = 0x2;
  static constexpr std::uint32_t kStale = 0x4;
  static constexpr std::uint32_t kViewContextChanged = 0x20;
  static constexpr std::uint32_t kPointNotComputed = 0x1000;

  // A caret without an engine (undo replay, streams).
  CEditCaret();
  explicit CEditCaret(CEditPublic* engine);
  ~CEditCaret();
  CEditCaret(const CEditCaret&) = delete;
  CEditCaret& operator=(const CEditCaret&) = delete;

  // ---- Edit mode -------------------------------------------------------------
  // Leaves the old caret mode and enters the new one; 0 with the status set
  // when it fails (the old mode is left then, its number kept).
  [[nodiscard]] int SetMode(int mode);
  [[nodiscard]] int GetCaretMode() const { return caretMode_; }
  [[nodiscard]] int GetCaretKind() const { return caretKind_; }
  [[nodiscard]] std::int32_t GetStatus() const;
  void SetStatus(std::int32_t status);
  [[nodiscard]] std::uint32_t StateWord() const { return state_; }
  void SetStateBits(std::uint32_t bits, bool on) { state_ = on ? state_ | bits : state_ & ~bits; }
  [[nodiscard]] std::uint32_t PlacementFlags() const { return placement_; }
  void SetPlacementBits(std::uint32_t bits, bool on) { placement_ = on ? placement_ | bits : placement_ & ~bits; }
  [[nodiscard]] CEditPublic* Engine() const { return engine_; }
  // The block caret is chosen (ICursor.Type 2); point designation then shows the block's outline.
  [[nodiscard]] bool PointFlag() const { return pointFlag_; }
  void SetPointFlag(bool on) { pointFlag_ = on; }
  // ICursor.Type 2 (on) or 1: in point designation the outline is made and
  // started (dropped again when it does not start) or deleted.
  void ChooseBlockCaret(bool on);
  [[nodiscard]] bool IsOnDraft() const { return IsDraft(); }
  CRangeUnit* GetOpenRange() const { return range_.get(); }
  CKeisenEditController* GetKeisenController() const { return keisen_.get(); }
  CFrameUnit* GetFrameUnit() const { return frameUnit_.get(); }
  CRectUnit* GetRectUnit() const { return rectUnit_.get(); }
  CZoomFrame* GetZoomFrame() const { return zoom_.get(); }
  CEditWorkText* GetWorkText() const { return workText_.get(); }
  CEditLocationHolder* GetLocationHolder() const { return holder_.get(); }
  // The highlight of the note or correction mark the caret stands before
  // (caret_highlight.cpp); none while switched off.
  [[nodiscard]] int SwitchHighlight(int on);
  CReverseRegion* GetHighlight() const { return highlight_.get(); }

  // ---- Location --------------------------------------------------------------
  const CEditLocation& GetLocation() const { return location_; }
  // Whether the caret stands anywhere but at the very start of the main
  // text, read from its location as kept (its page and unit count aside).
  [[nodiscard]] bool IsLocationSet() const {
    return location_.PartNumber() != 0 || location_.position != 0 || location_.line != 0 || location_.column != 0 ||
           location_.halfCell != 0 || location_.columnOffset != 0;
  }
  void SetLocationForTests(const CEditLocation& location) { location_ = location; }
  AreaRef GetArea();
  [[nodiscard]] std::int32_t GetLine() const { return location_.line; }
  [[nodiscard]] std::uint16_t GetPartNumber() const { return location_.PartNumber(); }
  [[nodiscard]] std::int32_t GetColumn() const { return location_.column; }
  [[nodiscard]] std::int32_t GetPositionOfLocation() const { return location_.position; }
  void RecomputeLocation();
  void RecomputeIfStale();
  void MarkStale() { placement_ |= kStale; }
  void MarkViewContextChanged() { placement_ |= kViewContextChanged; }
  void ClearPendingColumn() { placement_ &= ~kPendingColumn; }
  // A line move left the goal column beyond the span the line's paragraph
  // indents leave: the caret stands at the span's end and keeps the goal.
  [[nodiscard]] bool HasPendingColumn() const { return (placement_ & kPendingColumn) != 0; }
  // After a relayout the tracked position is asked anew.
  void ForgetTrackedPosition() {
    trackedPosition_ = -1;
    placement_ |= kStale;
  }
  // A change of the text around the caret (units added, negative for removed).
  void OnTextChanged(std::uint16_t part, std::int32_t position, std::int32_t change, std::int32_t line,
                     bool inPlace);
  [[nodiscard]] std::int32_t PendingPosition() const { return pendingPosition_; }
  // Where the next input goes, once the caret is placed again.
  void SetPendingPosition(std::int32_t position) { pendingPosition_ = position; }
  // Moves the caret into the nearest text area; false when there is none.
  [[nodiscard]] bool Revalidate();

  // ---- Placement ---------------------------------------------------------------
  // Placement modes: 0 from a move command, 2 a re-placement.
  static constexpr int kPlaceByMove = 0;
  static constexpr int kPlaceAgain = 2;
  // At a column (-1: the goal x's) of a line (-1: the caret's) of the caret's part; 1 placed.
  [[nodiscard]] int SetLocation(std::int32_t column, std::int32_t line, int mode);
  // At a text position of the caret's part; a position past its line's end goes to the next line.
  [[nodiscard]] int JumpToPosition(std::int32_t position, int mode);
  // Where the caret's line ends for the caret: before a closing line feed or page control.
  [[nodiscard]] std::int32_t GetLineEndPosition(std::int32_t line);
  [[nodiscard]] std::int32_t GoalX() const { return goalX_; }
  // The goal's x from the indent mark of the line it was set on; -1 unknown.
  [[nodiscard]] std::int32_t GoalOffset() const { return goalOffset_; }
  [[nodiscard]] std::int32_t GetUnitIndex() const { return location_.unitIndex; }
  // Pane indicators: page, line on the page and column, 1-based.
  void UpdateIndicators();

  // ---- The caret mark --------------------------------------------------------
  [[nodiscard]] bool IsFocusedOrActive();
  [[nodiscard]] bool CanShowCaret();
  // Shows the caret where it may be shown; whether it shows now.
  [[nodiscard]] bool ShowCaretWindow();
  // For callers that only put the caret back after their work.
  void ShowCaret() { static_cast<void>(ShowCaretWindow()); }
  void HideCaret();
  // The mark of the stored location: the cell's extent across and along the
  // line, in page units; false while the line is not laid out.
  [[nodiscard]] bool GetMark(CaretMark& out);
  // Hands the mark to the caret window; without the focus it waits for the
  // next display.
  void DrawMark();


  // ---- Caret engine -------------------------------------------------------------
  static constexpr std::uint32_t kInitialFlags = 0x00C000A0;
  static constexpr int kInitialShape = 2;
  // Flag word bits.
  static constexpr std::uint32_t kFlagHidden = 0x400;
  static constexpr std::uint32_t kFlagAlignHint = 0x6000;  // bits 13-14, for one positioning call
  static constexpr std::uint32_t kFlagRefreshPage = 1u << 18;
  static constexpr std::uint32_t kFlagScrollCheck = 1u << 20;
  static constexpr std::uint32_t kFlagJumpBackOff = 1u << 30;
  // Constraint flags.
  static constexpr std::uint16_t kKeepLine = 0x4;
  static constexpr std::uint16_t kKeepColumn = 0x8;
  static constexpr std::uint16_t kKeepPage = 0x20;
  static constexpr std::uint16_t kNoStage1 = 0x1000;
  static constexpr std::uint16_t kNoStage3 = 0x2000;
  static constexpr std::uint16_t kNoStage2 = 0x4000;
  // Point lock bits: 4 y, 8 x; 0x20 frame tracking.
  static constexpr std::uint16_t kLockY = 0x4;
  static constexpr std::uint16_t kLockX = 0x8;
  static constexpr std::uint16_t kFrameTracking = 0x20;
  // Pending word bits of the move frame.
  static constexpr std::uint32_t kPendingMoveStart = 0x4000;
  static constexpr std::uint32_t kPendingTemporaryMode = 0x10000;
  static constexpr std::uint32_t kPendingOldFileCaret = 0x2000;
  static constexpr std::uint32_t kPendingRestoredByUndo = 0x20;
  static constexpr std::uint32_t kPendingLocationChange = 0x10;
  static constexpr std::uint32_t kPendingRelaid = 0x200;
  static constexpr std::uint32_t kPendingJumpBack = 0x400;
  static constexpr std::uint32_t kPendingAutomationStep = 0x8000;
  // The control's status flag that admits only the arrow moves.
  static constexpr std::uint32_t kArrowMovesOnlyFlag = 36;
  // The box around a placed page point that the view scrolls into sight.
  static constexpr std::int32_t kCaretBox = 176;

  void SetView(CaretView* view) { view_ = view; }
  [[nodiscard]] CaretView* View() const { return view_; }
  [[nodiscard]] int GetShape() const { return shape_; }
  void SetShape(int shape) { shape_ = shape; }
  [[nodiscard]] std::uint16_t Constraint() const { return constraint_; }
  void SetConstraint(std::uint16_t flags) { constraint_ = flags; }
  [[nodiscard]] std::uint16_t PointLock() const { return pointLock_; }
  void SetPointLock(std::uint16_t flags) { pointLock_ = flags; }
  [[nodiscard]] int CompatibilityMode() const { return v6Mode_; }
  void SetCompatibilityMode(int mode) { v6Mode_ = mode; }
  void SetCaretKindForTests(int kind) { caretKind_ = kind; }
  void SetCaretModeForTests(int mode) { caretMode_ = mode; }
  void CreateFrameUnitForTests() { frameUnit_ = std::make_unique<CFrameUnit>(); }
  void CreateRectUnitForTests() { rectUnit_ = std::make_unique<CRectUnit>(); }

  // The begin and end steps of every move; BeginMove false with status 101.
  [[nodiscard]] bool BeginMove(int code, int range);
  void EndMove(int range);
  // Runs a move worker inside the frame: jump-back record, temporary text mode.
  template <typename Worker>
  [[nodiscard]] int RunMove(int code, int range, Worker&& worker);
  // The jump-back record: made before a jump, kept when the jump worked.
  [[nodiscard]] CaretJumpBack MakeJumpBack() const;
  void SetJumpBack(const CaretJumpBack& record);
  [[nodiscard]] const CaretJumpBack* JumpBack() const { return jumpBack_.get(); }
  [[nodiscard]] static bool IsJumpMove(int code);
  // The pane window the caret stands in.
  void SetWindow(platform::HWND window) { window_ = window; }
  [[nodiscard]] platform::HWND Window() const { return window_; }

  // Switches to another position kind for one worker; the end switches back.
  struct TemporaryMode {
    bool switched = false;
    int kind = 0;
    std::int32_t column = 0;
    std::int32_t line = 0;
  };
  void BeginTemporaryMode(int kind, TemporaryMode& saved);
  void EndTemporaryMode(const TemporaryMode& saved, bool keep);

  // ---- Page points ----------------------------------------------------------------
  [[nodiscard]] PagePoint GetPagePoint() const { return point_; }
  void SetPagePointForTests(PagePoint point) { point_ = point; }
  // 1 moved, 0 refused (status 100). Mode 0 ordinary, 2 frame editing.
  [[nodiscard]] int MoveToPagePoint(PagePoint point, int mode, std::uint32_t flags);
  [[nodiscard]] int AcceptPoint(PagePoint point, int mode) const;
  // The box the last placement asked the view to bring into sight.
  [[nodiscard]] PageRect LastScrollBox() const { return scrollBox_; }

  // Steps of a page point: kind 0 normal, 4 fine.
  [[nodiscard]] int MovePointUp(int kind);
  [[nodiscard]] int MovePointDown(int kind);
  [[nodiscard]] int MovePointLeft(int kind);
  [[nodiscard]] int MovePointRight(int kind);
  [[nodiscard]] int MovePointToLineStart();
  [[nodiscard]] int MovePointToLineEnd();
  [[nodiscard]] int MovePointToLineCentre();
  [[nodiscard]] bool GetStepSize(int kind, std::int32_t& x, std::int32_t& y);
  [[nodiscard]] bool GetPageGridStep(std::int32_t& x, std::int32_t& y) const;
  [[nodiscard]] PagePoint SnapPoint(PagePoint point, int source, int kind);
  [[nodiscard]] int GetSnapMode();
  // Sets the snap-off switch and answers the old one.
  bool SetSnapOff(bool on) {
    const bool old = snapOff_;
    snapOff_ = on;
    return old;
  }
  // Reads the caret page's grid into the caret, on entering the point modes.
  void CacheGridMetrics();
  [[nodiscard]] const PageGridMetrics& CachedGridMetrics() const { return gridMetrics_; }
  void SetCachedGridMetricsForTests(const PageGridMetrics& m) { gridMetrics_ = m; }

  // ---- Placing at a point ------------------------------------------------------------
  // 1 when the caret may go to the point of the hit; statuses 100 and 104.
  [[nodiscard]] int CanPlaceAt(PagePoint point, const LayoutAreaFacts* hit, std::int32_t hitPage, int hitPart);
  [[nodiscard]] int PlaceAtPoint(PagePoint point) { return MoveToPoint(point, 1, 0, 0); }
  [[nodiscard]] int PlaceAtPointEx(PagePoint point, int mode, std::uint32_t flags) {
    return MoveToPoint(point, mode, flags, -1);
  }
  // The point in the coordinates of the caret's area; column mode -1 by the caret's state.
  [[nodiscard]] int MoveToPoint(PagePoint point, int mode, std::uint32_t flags, int columnMode);
  // Table mode: a point below the last line takes the end line.
  void SetTableMode(bool on) { tableMode_ = on; }
  // The allowed lines and grid columns of the grid caret.
  void SetGridBounds(std::int32_t lowLine, std::int32_t highLine, std::int32_t lowColumn, std::int32_t highColumn) {
    gridBounds_ = {lowLine, highLine, lowColumn, highColumn};
  }
  [[nodiscard]] std::int32_t GetHalf() const { return location_.halfCell; }

  // ---- Column steps and moves ------------------------------------------------------------
  // One column left or right in the text; 0 with status 100 when there is nowhere to go.
  [[nodiscard]] int StepLeft();
  [[nodiscard]] int StepRight();
  // The left step's column search from a location instead of the caret (wide
  // step, none of the caret's own step flags); 0 when there is nowhere to go.
  [[nodiscard]] int StepLocationLeft(const CEditLocation& at, CEditLocation& out);
  // A range end as the older macros read it: a character or word range ends
  // on its last column, one step left of where it stops; 0 when there is none.
  [[nodiscard]] int GetFreeRangeEnd(const CRangeUnit& range, CEditLocation& out);
  // The tab step in standard columns of a line of a text part on a page.
  [[nodiscard]] std::int32_t TabStepAt(std::uint16_t part, std::int32_t line, std::int32_t page);
  // To the column of the caret's line that holds a standard column (half-width
  // cells from the line's start); 0 when the line has none or refuses the caret.
  [[nodiscard]] int MoveToStandardColumn(std::int32_t standard);
  // The next or previous column holding a letter; character also skips blanks.
  [[nodiscard]] int NextLetter(bool character);
  [[nodiscard]] int PrevLetter(bool character);
  // The workers of the move codes 6-41 built so far; -1 for a code without one.
  [[nodiscard]] int RunWorker(int code, int flag);
  [[nodiscard]] int MoveEndOfLine();
  [[nodiscard]] int MoveCentreOfLine();
  [[nodiscard]] int MoveStartOfParagraph();
  [[nodiscard]] int MoveEndOfParagraph(bool extend);
  [[nodiscard]] int MoveStartOfNextLine();
  [[nodiscard]] int MoveNextParagraph();
  [[nodiscard]] int MovePrevParagraph();
  // To the first line of paragraph n (0-based) of the caret's text, counted
  // from its first line; a count past the last paragraph stops there.
  [[nodiscard]] int MoveToParagraph(std::int32_t n);
  // To the start or the end of a range: its area and page first, then its
  // column and line, or for the end its text position when it has one.
  [[nodiscard]] int MoveToRangeEnd(const CRangeUnit& range, bool end);
  [[nodiscard]] int MoveToRangeLocation(const CEditLocation& at, bool byPosition);
  [[nodiscard]] int MovePageEdge(bool bottom);
  [[nodiscard]] int MoveJumpBack();
  // The page, line and column jump: options are grid, extend, position kind and wrap.
  struct JumpOptions {
    bool grid = false;
    bool extend = false;
    int positionKind = 0;
    bool wrap = false;
  };
  [[nodiscard]] int Jump(std::int32_t page, std::int32_t line, std::int32_t column, const JumpOptions& options);
  // Into the main text (1), a page decoration (10-13) or the second text (20) of a page.
  [[nodiscard]] int JumpText(int kind, std::int32_t page);
  // Carries the caret into another pane's window, back where it last stood
  // there; 1 when that pane became the caret's.
  [[nodiscard]] int JumpToPane(platform::HWND window);
  // The decoration jump kind (10-13) of a page-decoration sub-kind; 0 for none.
  [[nodiscard]] static int DecorationKindOfSubKind(std::int32_t subKind);
  // To the neighbouring text column on the page; status 102 when there is none.
  [[nodiscard]] int LeftColumns();
  [[nodiscard]] int RightColumns();
  // To the previous or next column block of the page (the lines past a
  // page-style border), into its column under the caret's x; status 102 when there is none.
  [[nodiscard]] int PrevColumns();
  [[nodiscard]] int NextColumns();

  // ---- Moves by number ----------------------------------------------------------------
  static constexpr int kLastMoveCode = 41;
  // Runs move code 0-41 (extend 0 plain, 2 extending the range); nonzero when the caret moved.
  [[nodiscard]] int ExecuteMove(int code, int extend);
  // The arrow moves: in frame selection the frame keyboard handler takes them.
  [[nodiscard]] int ExecuteDirectionMove(int code, int extend);
  // Runs a move count times (direction: through the arrow entry); 0 once a step
  // was made, else the status as an automation result.
  [[nodiscard]] std::int32_t RepeatMove(int code, int count, std::int32_t& moved, bool direction = false);
  [[nodiscard]] static std::int32_t MoveStatusToResult(std::int32_t status);
  [[nodiscard]] int MoveLineUp();
  [[nodiscard]] int MoveToNextAllowedLine();
  [[nodiscard]] int JumpToFirstLine();
  [[nodiscard]] int MoveToTextEnd();
  [[nodiscard]] int MoveToLineStart(bool skipBlank);
  [[nodiscard]] int MoveBottomOfLine();
  [[nodiscard]] int NextWord();
  [[nodiscard]] int PrevWord();
  // Whether the caret line lies beyond the last line of the text.
  [[nodiscard]] bool OutOfDocument();
  // The column limit while a range is open: the last column with the end counted.
  [[nodiscard]] std::int32_t GetMaxColumn();
  [[nodiscard]] std::int32_t ClampColumn(std::int32_t column);

  // ---- Text parts and points ---------------------------------------------------------------
  // Into the page area of a part's first line; statuses 100, 101 and 104.
  [[nodiscard]] int MoveToPart(std::uint16_t part);
  // To the place under a page point; a negative page keeps the caret (status 104).
  [[nodiscard]] int JumpToPoint(PagePoint point, int option, std::int32_t page);
  [[nodiscard]] std::int32_t FindPageAtPoint(PagePoint point, std::int32_t page);
  // The text location under a page point, found as a click finds it, with the
  // caret left where it is: the column whose cell holds the point. False off
  // the text, and in an area that holds no text (kinds 0 and 14).
  [[nodiscard]] bool FindLocationAtPoint(PagePoint point, std::int32_t page, CEditLocation& out);

  // ---- Pane scrolling -----------------------------------------------------------------
  // One page of the pane (direction 1 next, 0 previous; extend 2 extends the range).
  [[nodiscard]] int ScrollPageByCaret(CaretPane* pane, int direction, int extend);
  // One line: kind 0 up, 1 down, 2 left, 3 right; 0 when the pane did not scroll.
  [[nodiscard]] int ScrollPaneByLine(CaretPane* pane, int kind);
  // The caret's page point and where the pane shows it.
  [[nodiscard]] PagePoint CaretPagePoint();
  [[nodiscard]] PagePoint PointInPane(CaretPane& pane) { return pane.PageToWindow(location_.page, CaretPagePoint()); }
  // Across the flow the caret's coordinate; both clamped into the page.
  [[nodiscard]] PagePoint ClampToPage(PagePoint point, std::int32_t page, bool horizontalFlow);

  // ---- Records --------------------------------------------------------------------------
  [[nodiscard]] bool StorePaneRecord(platform::HWND window, int kind, std::int32_t column, std::int32_t line,
                                     std::int32_t extra);
  [[nodiscard]] bool LoadPaneRecord(platform::HWND window, int wantedKind, CaretPaneRecordValue& out);
  [[nodiscard]] bool LoadFirstRecord(int wantedKind, CaretPaneRecordValue& out);
  [[nodiscard]] std::size_t PaneRecordCount() const { return paneRecords_.Count(); }
  // The grid column of a text column on a line and back.
  [[nodiscard]] std::int32_t TextToGridColumn(std::int32_t line, std::int32_t column);
  [[nodiscard]] std::int32_t GridToTextColumn(std::int32_t line, std::int32_t gridColumn);

  void SaveUndoCaret(const UndoCaretRecord& record);
  [[nodiscard]] bool HasUndoCaret() const { return undoCaret_ != nullptr; }
  void RestoreCaretAfterUndo();
  void NoteOldFileCaret(std::int32_t column, std::int32_t line);
  void GetOldFileCaret(std::int32_t& column, std::int16_t& line);
  [[nodiscard]] bool HasStoredRecord() const { return stored_ != nullptr; }
  // Puts the caret where the loaded document's record says; recomputes it without one.
  void RestoreAfterLoad();
  // Another document: every record, mode object and remembered place of the
  // old one goes; the caret starts at the main text's first area.
  void Reset();
  // The page layout started over: the caret's area is read again when asked.
  void MarkLayoutStale();
  // Moves the caret into an area of a page; 1 when it entered (statuses 100, 101, 104).
  [[nodiscard]] int JumpToLocation(const AreaRef& area, std::int32_t page);
  // Line and column numbers of the pane's indicators.
  void SetLineIndicators(const CEditLocation& location, bool grid);
  // Items of the caret pane's lower bar for a page-point caret or a caret in footnote text.
  void ShowBarItems(bool footnote);

  // Undo replay of the selection records: 71 the range being made, 72 a
  // listed range (80 bytes each: unit, start, end, flags), 73 drops the range
  // being made, 74 cancels every range. False for a short record or another type.
  [[nodiscard]] bool ReplayRangeRecord(std::uint32_t type, CUndoManager& log);
  // After undo, redo and rollback: the replayed ranges are made, every range
  // is set again on the text as it stands, broken ones go, and the host hears
  // what remains.
  void RefreshRangesAfterUndo();
  // The same once a rollback's records took ranges back; nothing when no
  // replayed selection waits.
  void RefreshRangesAfterRollback();
  // The selection at a step's end: 71 for the open range, 72 per listed
  // range (last first), then 74; 0 at the first refused write.
  [[nodiscard]] int RecordRangesForUndo(CUndoManager& log);
  void GetUndoState(CaretUndoState& out) const;
  // 0-based page of the caret, recomputed when stale.
  [[nodiscard]] std::int32_t GetPage();
  void SetPage(std::int32_t page) { location_.page = page; }

  // Where the caret stands, as a document file records it.
  CaretLocationRecord Location() const {
    return {location_.page < 0 ? 0 : location_.page, location_.position, location_.column, location_.line,
            location_.PartNumber()};
  }
  // A loaded file's caret location, kept until the caret returns to it.
  void KeepReturnPosition(const CaretLocationRecord& at);
  [[nodiscard]] bool ReturnPosition(CaretLocationRecord& out) const {
    if (hasReturnPosition_) out = returnPosition_;
    return hasReturnPosition_;
  }

  // The state in which the arrow keys move the cursor only.
  [[nodiscard]] bool IsMoveCursorState() const { return moveCursorState_; }
  void SetMoveCursorState(bool on) { moveCursorState_ = on; }
  // The frame form of edit mode 16.
  [[nodiscard]] bool IsFrameForm() const { return frameForm_; }
  void SetFrameForm(bool on) { frameForm_ = on; }
  void Redisplay() { ++redisplays_; }
  // Places the caret again where it stands; the input style stays as it is.
  int PlaceAgainKeepingInput();
  [[nodiscard]] int Redisplays() const { return redisplays_; }
  // Ends the ruled-line operation of a compatibility sub-mode as a release
  // at the caret would.
  void EndRuledLineOperation();
  // The state of the ruled-line engine of the current drawing (2: an
  // operation runs, 3: finished); 0 without one.
  [[nodiscard]] int RuledLineObjectState() const { return keisen_ ? keisen_->GetState() : 0; }
  CCharScaleState& CharScale() { return charScale_; }

  // ---- Operations the command handlers call --------------------------------
  // Each answers non-zero on success. Those whose owners are not built yet are
  // kept in Requests() and answer "not done".
  CEngineRequestLog& Requests() { return requests_; }
  // Brings the caret's state up to date with the document: its location is
  // read again from the layout and the pane indicators follow.
  void RefreshState();
  // The state of the range being made: 1 while one is open, else 0.
  [[nodiscard]] std::int32_t RangeState() const { return HasBuiltRange() ? 1 : 0; }
  // Where the caret stands among ruled cells: 0 on a line without them, 1 on
  // such a line outside every cell's text, 2 in a cell's text.
  [[nodiscard]] int CellQuery() const;
  // The first value of the cell tag holding the caret; -1 outside a cell's text.
  [[nodiscard]] std::int32_t CellValue() const;
  // Clears the pending flag and re-places the caret at its location; the
  // placement's result (0 when the caret cannot be placed).
  int UpdateCaretPosition();
  // The text positions of the two ends of the first selection (the open
  // range, else the first listed one); false while either is unset.
  [[nodiscard]] bool FirstSelectionEnds(std::int32_t& from, std::int32_t& to) const;
  // The page area under the caret, never on the draft screen.
  [[nodiscard]] bool IsVerticalWriting() { return !IsDraft() && IsCaretAreaVertical(); }
  [[nodiscard]] bool IsInMainText() const { return location_.PartNumber() == 0; }
  // While the hold word is not 0 the word and page jump commands do nothing.
  [[nodiscard]] std::int32_t HoldWord() const { return holdWord_; }
  void SetHoldWord(std::int32_t word) { holdWord_ = word; }
  // Set while a held arrow key repeats its step.
  void SetRepeating(bool on) { repeating_ = on; }
  [[nodiscard]] bool IsRepeating() const { return repeating_; }
  // To the next (previous) field on a text line (caret_field_jumps.cpp); status 100 when there is none.
  [[nodiscard]] int NextField();
  [[nodiscard]] int PrevField();
  // Move 33: from a field at the caret to the field at the same x on the next
  // text line written there; status 100 when there is none.
  [[nodiscard]] int MoveToFieldBelow();
  // The caret area's kind and whether the caret line is a ruled line.
  [[nodiscard]] int CaretAreaKind() { return GetArea().kind; }
  // The document button the caret stands on: its tag text (converted for tag
  // types 3 and 10) and type; 0 when there is none or it cannot be read.
  [[nodiscard]] int ReadDocumentButton(std::u16string& text, std::int32_t& tagType);
  [[nodiscard]] bool IsOnDocumentButton();
  [[nodiscard]] bool IsCaretLineRuled();

  // Ranges.
  // Range designation is the control's edit mode 4.
  [[nodiscard]] bool IsRangeMode() const;
  [[nodiscard]] bool HasRange() const { return HasBuiltRange(); }
  [[nodiscard]] std::int32_t RangeListCount() const;
  [[nodiscard]] int RangeUnit() const { return GetRangeUnit(); }
  void SetRangeUnitForTests(int unit) { unitSetting_ = unit; }
  // The control's range-unit command: 0 to 1, 1 to 2, 2 to 3, 3 to 4, 4 to 5
  // with an empty range list else 7, 7 to 0, any other to 7; without a range
  // being made only the unit setting takes it. 1 when the unit was taken.
  [[nodiscard]] int SetRangeUnitByCommand(int argument);
  [[nodiscard]] static int MapRangeUnitCommand(int argument, bool listEmpty);
  void EnterRangeMode();
  void StartRange() { static_cast<void>(StartRange(kUnitFromCaret)); }  // the command reports nothing
  void UpdateRangeCommands() { static_cast<void>(UpdateRangeCommands(1)); }  // always 1
  // Drops the range being made (not listed); 1 when there was one.
  int DropRangeBeingMade();
  void EndRange() { static_cast<void>(EndRange(0)); }  // a refused range is deleted
  void CancelRanges() { CancelRanges(false, 0); }
  // Empties the range list without a range status event (the command fires its own).
  void ClearRangeList() { CancelRanges(false, kCancelQuiet); }
  // A button of the mouse tracker is dragging.
  [[nodiscard]] bool IsDragging() const;
  // Ends the drag of every mouse button the tracker holds.
  void ReleaseMouseDrag();
  // Mode 2 selects from the caret to the end of the text, any other mode the
  // whole text; 1 when a range was opened.
  [[nodiscard]] int SelectAll(int mode);
  // A range of a unit from one text position of the caret's part to another
  // becomes the range being made (an end at a line's start closes the line
  // before; a position inside an element starts at the element). The block
  // (kind 5) is not made from positions: 0, nothing changes. 1 when opened.
  [[nodiscard]] int SelectRange(std::int32_t start, std::int32_t end, int kind);
  // A found stretch: with a length, a character range over it becomes the
  // range being made, hidden unless the flags hold kSelectShown; without
  // one, the caret goes to the position. 0 when an end cannot be found.
  static constexpr std::uint32_t kSelectShown = 0x1;
  [[nodiscard]] int SelectByPosition(std::int32_t position, std::int32_t length, std::uint32_t flags);
  // Whether a range of the unit could start at the caret, asked of the range
  // being made or of one made for the question; 0 when it could not be made.
  [[nodiscard]] int CanStartRange(int unit);
  // 1 when the range being made or a listed range starts in a note area.
  [[nodiscard]] int HasRangeInArea3();
  // The SGML tag mark the caret's column ends with, when the setting word
  // enables its kind; false (out untouched) otherwise.
  [[nodiscard]] bool GetTagMarkAtCaret(std::uint32_t settingWord, TagMark& out);
  // The keys take the rectangle unit's width handle as a press on it does
  // (its far edge follows the caret from then on) and let it go as a release
  // does; nothing without a shown box.
  void StartRectSelection();
  void EndRectSelection();

  // The frame unit as the commands see it, each false without a unit: idle
  // while it draws, busy while an operation 2-6 is set, ready while an
  // operation runs (in frame editing only operations 2-6), key mode while a
  // page point is picked by keys, active in a prepared operation.
  [[nodiscard]] bool IsFrameUnitIdle() const;
  [[nodiscard]] bool IsFrameUnitBusy() const;
  [[nodiscard]] bool IsFrameUnitReady() const;
  [[nodiscard]] bool IsFrameUnitKeyMode() const;
  [[nodiscard]] bool IsFrameUnitActive() const;
  // Key states: the left button, Shift, Control.
  static constexpr std::uint32_t kKeyLeft = 0x1;
  static constexpr std::uint32_t kKeyShift = 0x4;
  static constexpr std::uint32_t kKeyCtrl = 0x8;
  // The frame-edit caret's workers; 0 outside frame editing or without a unit.
  // One key step of the page point, which the running operation follows.
  [[nodiscard]] int FrameEditKeyMove(int direction, std::uint32_t keyState);
  [[nodiscard]] int FrameEditMoveTo(PagePoint point, std::uint32_t keyState, bool fromPointer);
  // The active handle turned (the other way with Shift), the caret onto it.
  [[nodiscard]] int FrameEditRotateHandle(std::uint32_t keyState);
  [[nodiscard]] int ReturnToFrameUnitPoint();
  // The pointer release or the Enter key outside point selection and a
  // prepared operation: the operation tracks to the point and is applied.
  // 1 applied, 0 when the control is to return to text editing, -1 nothing to do.
  [[nodiscard]] int FrameEditConfirm(PagePoint point, std::uint32_t keyState);
  // Drops an operation 2-6, the caret back on the active handle. The unit's
  // state before, for the caller's event; -1 without a unit.
  [[nodiscard]] int FrameEditCancel();
  // Ends a drawing or an unapplied resize without applying it; the caret
  // goes to the start corner, or to the active handle. 1 when it ended one.
  [[nodiscard]] int FrameEditResume(bool toHandle);
  // The frame Enter key while drawing and a press in frame drawing: applies a
  // ready operation (tracked to the caret first), else begins one at the
  // caret. 0 when neither could be done, 2 when a drawing was applied
  // without Control: the control returns to text editing for both.
  [[nodiscard]] int ConfirmFrameStep(std::uint32_t keyState, bool pressed);
  // 1 when the unit dropped its operation (the control returns to text editing).
  [[nodiscard]] int CancelFrameOperation();
  // A pointer press on a frame in frame editing: the point becomes the
  // caret's, and the frame is selected (beside the others with Control). A
  // frame already selected that Control presses waits for the release,
  // which deselects it. 1 when a frame is selected or waits.
  [[nodiscard]] int SelectFrameAtPoint(std::int32_t frame, std::int32_t page, PagePoint point, std::uint32_t keyState);
  // Whether the pointer may select the frame at the point: never while the
  // document is corrected or refuses editing.
  [[nodiscard]] bool CanSelectFrame(std::int32_t frame, std::int32_t page, PagePoint point) const;
  // The release after a Control press on a selected frame deselects it.
  void SelectPendingFrame();
  // No frame stays selected; with none left the caret leaves frame editing.
  void DropFrameSelection();
  // Frame editing left at the caret's text column (the control back in text
  // editing); 0 outside frame editing or when the control refuses.
  [[nodiscard]] int RefreshFrameEditCaret();
  [[nodiscard]] int LeaveFrameEditAt(PagePoint point);
  [[nodiscard]] std::int32_t PendingFrame() const { return pendingFrame_; }
  void ForgetPendingFrame() { pendingFrame_ = -1; }
  // Confirms (the element takes the width) or abandons the rectangle unit.
  void EndRectUnit(bool confirm);
  // The ruled-line drawing under way finished (Backspace, Shift+Backspace);
  // 0 without a ruled-line controller.
  [[nodiscard]] int FinishKeisenEdit(int mode, int confirm);
  // A press, a drag step and a release in the pane while ruled lines are
  // drawn (or with the control's ruled-line pen in text editing); the
  // modifier bits 0x4, 0x8 and 0x10 are the engine's three flags. 0 without
  // a ruled-line controller.
  [[nodiscard]] int KeisenPress(std::uint32_t modifiers);
  [[nodiscard]] int KeisenMove();
  [[nodiscard]] int KeisenRelease(int kind, std::uint32_t modifiers);
  // A bend point at the caret for the line (kind unused) or brace (its
  // point kind) being drawn; 1 when handled or nothing else runs, 0 without
  // a ruled-line controller.
  [[nodiscard]] int KeisenAddPoint(int kind);
  // The controller's step at the caret (the Delete key in ruled-line
  // drawing): the line under way ends here and the next starts here; 0
  // without a ruled-line controller or for the modifying kinds.
  [[nodiscard]] int KeisenEndStep();
  // A ruled-line operation has its start and runs (status flag 42's state).
  [[nodiscard]] bool IsKeisenEditActive() const { return IsRuledLineOperationActive(); }

  // Ruled-line drawing by keys: Enter and its modified forms start an
  // operation at the caret as a press would, and go on with it as a release
  // would; the flags 0x4, 0x8 and 0x10 are the engine's three flags. Both
  // answer the controller's answer, 0 outside ruled-line drawing.
  [[nodiscard]] bool IsRuledLineOperationActive() const;
  [[nodiscard]] int StartRuledLineOperation(int flags);
  [[nodiscard]] int ContinueRuledLineOperation(int flags);
  // Drops the operation under way (its start with it).
  void EndRuledLineStep();
  // Range designation: the caret's unit setting (internal numbers 0-7, the
  // unit a range starts with) and its enabled-unit mask (0: all units).
  [[nodiscard]] std::uint32_t EnabledRangeUnits() const { return enabledUnits_; }
  void SetEnabledRangeUnits(std::uint32_t mask) { enabledUnits_ = static_cast<std::uint16_t>(mask); }
  [[nodiscard]] std::uint16_t GetSelectMode() const { return enabledUnits_ == 0 ? kAllRangeUnits : enabledUnits_; }
  [[nodiscard]] int RangeStartUnit() const { return unitSetting_; }
  void SetRangeStartUnit(int unit) { unitSetting_ = unit; }
  // Opens a range at the caret (or at a location) with a unit (kUnitFromCaret:
  // the unit setting); 1 started, 0 refused.
  [[nodiscard]] int StartRange(int unit) { return StartRange(unit, nullptr); }
  [[nodiscard]] int StartRange(int unit, const CEditLocation* at);
  // The open range's unit, or the unit setting; 1 changed, 0 refused.
  [[nodiscard]] int SetRangeUnit(int unit);
  [[nodiscard]] int GetRangeUnit() const { return HasBuiltRange() ? range_->GetUnit() : unitSetting_; }
  // Flags: 1 keep the command flags, 2 keep the open range's ends, 4 keep the
  // end of a range to the end or of the whole text. The last add's result.
  static constexpr int kEndKeepCommands = 1;
  static constexpr int kEndNoCommit = 2;
  static constexpr int kEndKeepEnd = 4;
  [[nodiscard]] int EndRange(int flags);
  // Commits the open range into the list of ranges waiting for the next close.
  void PendOpenRange();
  // Drops the open range and the range list (the pending list with pending).
  // Flag: no range status event.
  static constexpr int kCancelQuiet = 0x4;
  void CancelRanges(bool pending, int flags);
  [[nodiscard]] bool HasBuiltRange() const { return range_ && range_->IsShown(); }
  [[nodiscard]] bool HasOpenRange() const { return HasBuiltRange() && range_->IsValid(); }
  // The range is being made: the pointer draws it, from the press that starts
  // or extends it to the release. A finished selection stays the open range,
  // but is no longer being made (the rulers' markers move over it).
  void SetRangeDrawing(bool on) { rangeDrawing_ = on; }
  [[nodiscard]] bool IsMakingRange() const { return rangeDrawing_ && HasBuiltRange(); }
  [[nodiscard]] std::int32_t IsRangeUsable() const;
  // The control's range status flags; always 1.
  [[nodiscard]] int UpdateRangeCommands(int notify);
  // The open range follows the caret's new location.
  void FollowOpenRange();
  // The commands and the several-lines flag after the range being made changed
  // (the bits of CRangeUnit::FollowCaret and CorrectAfterEdit).
  void ApplyOpenRangeChange(int changed);
  // The range-pick flag: plain moves open and keep a range as in range mode.
  [[nodiscard]] bool RangePick() const { return rangePick_; }
  void SetRangePick(bool on) { rangePick_ = on; }
  void ClearRangePick();
  // Range movement mode (state bits 8-9) and caret kind for a unit; always 1.
  static constexpr std::uint32_t kRangeMoveModeMask = 0x300;
  static constexpr std::uint32_t kFixedCaretWidth = 0x20000;
  [[nodiscard]] int SetUnitDisplay(int unit);
  [[nodiscard]] int ClearRangeMarks();
  [[nodiscard]] std::uint32_t RangeMoveMode() const { return (state_ & kRangeMoveModeMask) >> 8; }
  // Range designation ends: the range being made goes, without events.
  void ResetRangeState();
  // IRanges.xovModifyRange type 1: the range being made goes into the list,
  // ranges that no longer hold their lines are set again or go, and the
  // range being made comes back when it is still the last. Always 1.
  int ModifyRanges();
  // After the text of a part changed between start and end: the range being
  // made tracks its span afresh when its start lies in the change; listed
  // ranges of the part over the change are found again from their tracked
  // spans, and those that lost their text leave the list. 1 when the list
  // changed.
  int RetrackRanges(std::uint16_t part, std::int32_t end, std::int32_t start);
  // Range designation's step back: drops the range being made and puts the
  // caret at its start, else re-opens the range made last (the last pending
  // one, else the last listed; only a pending one with usePending) with the
  // caret at its end. True when one was there.
  [[nodiscard]] bool CloseRangeMode(bool usePending);
  // The last pending range becomes the range being made, without event.
  [[nodiscard]] bool ReopenLastPending();
  // The last pending range, else the last listed one, becomes the range
  // being made.
  [[nodiscard]] bool ReopenLastMade();

  // ---- Range display -------------------------------------------------------------
  // Takes every range's reverse display off the screen (panes about to change).
  void HideReverseRanges();
  // Shows every range again and tells the host: (1, 1) with a range being
  // made, (1, 2) with listed ranges only, nothing without ranges.
  void ShowReverseRanges();
  // After an edit of a text part's lines: the ranges shown on them update.
  void RefreshRangeLines(std::uint16_t part, std::int32_t first, std::int32_t last);

  // Keyboard frame operation of the frame unit.
  // Nonzero when it could start.
  [[nodiscard]] int StartFrameKeyMode();
  void EndFrameKeyMode();
  void RefuseFrameKeyModeForTests(bool refuse) { refuseFrameKeyMode_ = refuse; }
  // The frame-selection word.
  [[nodiscard]] std::uint32_t FrameSelectionWord() const { return frameSelection_; }
  void SetFrameSelectionWord(std::uint32_t word) { frameSelection_ = word; }
  // The operation of edit mode 3, and the operation marked pending.
  void EndCaretMode3() { ++mode3Ends_; }
  [[nodiscard]] int Mode3Ends() const { return mode3Ends_; }
  [[nodiscard]] bool HasPendingOperation() const { return pendingOperation_; }
  void SetPendingOperation(bool on) { pendingOperation_ = on; }
  void EndPendingCaretOperation() { pendingOperation_ = false; }
  // The move-cursor mode word (0 none, 1 on, 2 being switched off).
  [[nodiscard]] std::int32_t MoveCursorModeWord() const { return moveCursorMode_; }
  void SetMoveCursorModeWord(std::int32_t word) { moveCursorMode_ = word; }
  // The character pitch of the line part at the caret, in half units.
  [[nodiscard]] std::int32_t CharPitchX2() const { return charPitchX2_; }
  void SetCharPitchX2ForTests(std::int32_t pitch) { charPitchX2_ = pitch; }

 private:
  void LeaveMode(int mode);
  // 1 entered, 0 failed (status set).
  [[nodiscard]] int EnterMode(int mode);
  // Makes and starts the block outline; without it the status says so.
  void StartLocationHolder();
  void ApplyArea(const AreaRef& area, std::int32_t page);
  // Makes the open range of range designation; false when it cannot.
  [[nodiscard]] bool StartModeRange();
  // A range taken off a list becomes the range being made, in its own order.
  void MakeReopenedRangeOpen(std::unique_ptr<CRangeUnit> range);
  // A range set from a recorded record; null when it cannot be made.
  [[nodiscard]] std::unique_ptr<CRangeUnit> RangeFromRecord(const std::uint8_t* record);
  // Records 71 and 72 taken back by the replay, made into ranges once the
  // step's text and lines stand again.
  struct ReplayedRange {
    std::uint32_t type = 0;
    std::array<std::uint8_t, kModeRecordSize> record{};
    std::uint32_t serial = 0;  // of the cancelled range it makes again; 0 a new one
  };
  std::vector<ReplayedRange> replayedRanges_;
  // The ranges the replay cancelled before it makes them again from their
  // records: the listed ones as records of their own, in list order, and the
  // serial of the range being made (0 none). The ranges made again take these
  // serials, so the automation objects holding them keep their range.
  struct CancelledRange {
    std::uint32_t serial = 0;
    std::array<std::uint8_t, kModeRecordSize> record{};
    bool taken = false;
  };
  std::vector<CancelledRange> cancelledRanges_;
  std::uint32_t cancelledOpenSerial_ = 0;
  void NoteCancelledRanges();
  void MatchCancelledSerials();
  // A position inside an element moves to the element's start.
  [[nodiscard]] std::int32_t ElementStart(std::int32_t position);
  void SettleReplayedRanges();

  CaretView* view_ = nullptr;
  int shape_ = kInitialShape;
  std::uint16_t constraint_ = 0;
  std::uint16_t pointLock_ = 0;
  int v6Mode_ = 0;
  bool snapOff_ = false;
  bool tableMode_ = false;
  PagePoint point_;
  PageRect scrollBox_;
  PageGridMetrics gridMetrics_;
  struct GridBounds {
    std::int32_t lowLine = 0, highLine = INT32_MAX, lowColumn = 0, highColumn = INT32_MAX;
  } gridBounds_;
  platform::HWND window_;
  bool rangeOpenAtBegin_ = false;
  std::unique_ptr<CaretJumpBack> jumpBack_;
  CaretPaneRecords paneRecords_;
  std::unique_ptr<UndoCaretRecord> undoCaret_;
  std::unique_ptr<CPositionEntry> stored_;
  [[nodiscard]] bool IsRectangleMode() const { return caretMode_ == 12; }
  [[nodiscard]] bool IsDraft() const;
  // The page point of the caret's text column on its line, whatever the caret's kind.
  [[nodiscard]] PagePoint TextColumnPagePoint();
  [[nodiscard]] bool IsCaretAreaVertical();
  [[nodiscard]] int PlacePointStep(PagePoint point, bool snap, int kind);
  // The start every point step shares: the axis lock (status 101), the step size and the page's rectangle.
  struct PointStep {
    std::int32_t x = 0;
    std::int32_t y = 0;
    PageRect page;
  };
  [[nodiscard]] bool BeginPointStep(std::uint16_t lock, int kind, PointStep& step);
  [[nodiscard]] int MovePointAlongLine(int spot);
  // The caret crosses to another page with the point it will take there.
  void EnterPageOfPoint(std::int32_t page, PagePoint point);
  std::int32_t stepFromPage_ = -1;
  int overshoot_ = 0;
  [[nodiscard]] bool SameBlockLine(std::int32_t line) { return SameBlockLine(location_.line, line); }
  [[nodiscard]] bool SameBlockLine(std::int32_t from, std::int32_t line);
  [[nodiscard]] bool PutBaseOnCaretLine();
  // After a scroll, where the caret lands by the target: the last line at or
  // above it, the first at or below it, or the column start or end under it on
  // the line there.
  enum class CarryFinder { kLastLineAbove, kFirstLineBelow, kColumnStart, kColumnEnd };
  [[nodiscard]] int CarryToPoint(std::int32_t page, PagePoint point, CarryFinder finder);
  // The area of a kind at or near a point of a page; false when the page shows none.
  [[nodiscard]] bool FindAreaOfKindNear(std::int32_t page, PagePoint point, std::int32_t kind, LayoutAreaFacts& out);
  [[nodiscard]] CarryFinder LineScrollFinder(int kind, bool horizontalFlow);
  [[nodiscard]] int MoveToColumnsBeside(bool left);
  [[nodiscard]] int MoveToColumnBlock(bool next);
  [[nodiscard]] std::int32_t FindColumnBlockStart(bool next, std::int32_t first, std::int32_t last);
  AreaRef stepFromArea_;
  [[nodiscard]] int PlaceText(PagePoint areaPoint, int mode, int columnMode);
  [[nodiscard]] int DispatchMove(int code, int extend);
  [[nodiscard]] int DirectionMove(int code);
  [[nodiscard]] int MoveObjectCaret(int direction, int stepKind);
  [[nodiscard]] int MoveObjectCaretToEdge(int code);
  [[nodiscard]] int FrameKeyMove(int code);
  [[nodiscard]] int MoveToLineAtGoal(std::int32_t target);
  // Up and Down: the goal tested against the target line's indent marks
  // first; beyond them the caret stops at the nearer mark with the goal pending.
  [[nodiscard]] int MoveToLineOrMargin(std::int32_t target);
  // The column after the current line's last character (before its line feed).
  [[nodiscard]] std::int32_t EndColumnOfLine();
  [[nodiscard]] int MoveParagraphByLine(bool down);
  [[nodiscard]] int MoveCellRight();
  [[nodiscard]] int MoveFieldEdge(bool end);
  template <typename Worker>
  [[nodiscard]] int AsTextCaret(Worker&& worker);
  // Drops the open range before a plain move.
  void DropOpenRange();
  // Closes the edit-operation bracket of a move without its range report.
  void CloseMoveBracket();
  [[nodiscard]] int PlaceGrid(PagePoint areaPoint, int mode, int columnMode);
  CEditPublic* engine_ = nullptr;
  std::unique_ptr<CEditText> text_;
  // The first units at the caret open a document button.
  [[nodiscard]] bool ReadButtonHead(char16_t (&head)[5]);
  // A change before the position kept for hidden cell text moves it along.
  void FollowHiddenCellPosition(std::int32_t position, std::int32_t change);
  CEditLocation location_;
  AreaRef area_;
  std::int32_t status_ = 0;
  int caretKind_ = kNoKindYet;
  std::uint32_t state_ = kInitialFlags;
  std::uint32_t placement_ = kPointNotComputed;
  bool pointFlag_ = false;
  std::int32_t trackedPosition_ = -1;
  std::int32_t pendingPosition_ = -1;
  // The position the location keeps for text a full ruled cell hides (its
  // column is the end of what the cell shows); -1 for any other place.
  std::int32_t hiddenCellPosition_ = -1;
  std::unique_ptr<CRangeUnit> range_;

 public:
  // The last listed range becomes the open range again (event 9: type 1,
  // status 51); without one the range selection is cancelled. 1 when reopened.
  static constexpr std::int32_t kRangeReopenedType = 1;
  static constexpr std::int32_t kRangeReopened = 51;
  int ReopenLastRange();
  // A listed range that becomes the open range again after an operation on
  // the list: it is corrected for what the operation did to its text.
  void ReopenRange(std::unique_ptr<CRangeUnit> range);

 private:
  std::unique_ptr<CKeisenEditController> keisen_;
  std::unique_ptr<CFrameUnit> frameUnit_;
  std::int32_t pendingFrame_ = -1;
  std::unique_ptr<CRectUnit> rectUnit_;
  std::unique_ptr<CZoomFrame> zoom_;
  std::unique_ptr<CEditWorkText> workText_;
  std::unique_ptr<CEditLocationHolder> holder_;
  std::unique_ptr<CReverseRegion> highlight_;
  int caretMode_ = 0;
  bool moveCursorState_ = false;
  bool frameForm_ = false;
  int redisplays_ = 0;

  CEngineRequestLog requests_;
  int unitSetting_ = kUnitCharacter;
  bool rangePick_ = false;
  bool rangeDrawing_ = false;
  CCharScaleState charScale_;
  CaretLocationRecord returnPosition_;
  bool hasReturnPosition_ = false;
  std::uint16_t enabledUnits_ = 0;
  bool refuseFrameKeyMode_ = false;
  std::uint32_t frameSelection_ = 0;
  int mode3Ends_ = 0;
  bool pendingOperation_ = false;
  std::int32_t moveCursorMode_ = 0;
  std::int32_t holdWord_ = 0;
  bool repeating_ = false;
  std::int32_t charPitchX2_ = 0;
  std::int32_t goalX_ = -1;
  std::int32_t goalOffset_ = -1;
  // Stores the location at a column of the caret text's current line.
  void StoreLocation(std::int32_t column);
  bool markDeferred_ = false;

  // ---- Marks (caret_marks.cpp) ---------------------------------------------------
 public:
  static constexpr std::uint32_t kMarkNotNow = 0x010101F6;
  static constexpr std::uint32_t kMarkNoPosition = 0x010103EA;
  static constexpr std::uint32_t kMarkNoPlace = 0x010103E9;
  static constexpr std::uint32_t kMarkJumpRefused = 0x010101F4;
  // Where a mark set now would stand; false when the caret has none.
  [[nodiscard]] bool GetMarkPosition(std::int32_t& position);
  // A numbered mark with its comment, or a named one, at the caret: 0, kMarkNotNow,
  // kMarkNoPosition, or the mark list's refusal.
  [[nodiscard]] std::uint32_t SetMark(std::uint16_t key, std::u16string_view comment);
  [[nodiscard]] std::uint32_t SetNamedMark(std::u16string_view name);
  // The key of the mark standing where the caret would set one.
  [[nodiscard]] bool FindMarkAtCaret(std::uint16_t& key);
  // 0 moved; kMarkNoPlace no such mark or no place (the caret back where it stood), kMarkJumpRefused.
  [[nodiscard]] std::uint32_t JumpToMark(std::uint16_t key);

 private:
  [[nodiscard]] std::uint32_t CheckMarkAllowed(std::int32_t& position);

  // ---- Ruled-line drawing ------------------------------------------------------
 public:
  KeisenCaretState& KeisenState() { return keisenState_; }
  // Places the caret on a grid location of its part (half cell and line half kept).
  void SetGridLocation(const CEditLocation& at) {
    location_ = at;
    goalX_ = -1;
    goalOffset_ = -1;
    UpdateGridFlags();
  }
  [[nodiscard]] bool IsKeisenDraft() const { return IsDraft(); }
  // A keyboard ruled-line operation: the mode word is written without the
  // mode switch (no controller is made), the kind turns between the text and
  // the grid caret at a page point, and the busy mark keeps a second one out.
  void SetCaretModeWord(int mode) { caretMode_ = mode; }
  void SwitchKindAtPoint(int kind, PagePoint point);
  // A direction move (0 up, 1 down, 2 left, 3 right) on the ruled-line grid;
  // a move of an active operation reaches its controller.
  [[nodiscard]] int KeisenGridMove(int code);
  [[nodiscard]] bool IsKeisenBusy() const { return keisenBusy_; }
  void SetKeisenBusy(bool on) { keisenBusy_ = on; }

 private:
  // In ruled-line drawing the control's flags follow the piece ends at the caret.
  void UpdateGridFlags();

  KeisenCaretState keisenState_;
  bool keisenBusy_ = false;

  // ---- Input reference, input attributes and cursor properties ----------------
 public:
  static constexpr std::uint32_t kHoldInputStyle = 0x1;
  static constexpr std::uint32_t kInputReferenceBits = 0xC;
  static constexpr std::uint32_t kStopLineEdge = 1u << 26;
  // ICursor.FreeMode: set, the caret is confined to the text.
  static constexpr std::uint32_t kFreeMode = 1u << 29;
  const CaretInputState& Input() const { return input_; }
  // IEditSetup.InputReference: 1 the character before the caret, 2 the one at it, 3 none.
  [[nodiscard]] int InputReference() const { return static_cast<int>((state_ & kInputReferenceBits) >> 2) + 1; }
  void SetInputReference(int value);
  // The column whose attributes typed text takes at a column of a line; -1 none.
  [[nodiscard]] std::int32_t FindInputReference(std::int32_t column, std::int32_t line);
  void ReadCaretAttributes();
  void RefreshInputStyle();
  // After a placement: quick marks the reference stale while typed input waits.
  void RefreshInputAfterMove(bool quick);
  void SetStopLineEdge(bool on) { SetStateBits(kStopLineEdge, on); }
  void SetFreeMode(bool on);
  void SetVisible(bool on);
  [[nodiscard]] int KeisenLinePosition() const { return caretMode_ == 2 && location_.columnOffset != 0 ? 2 : 1; }
  [[nodiscard]] int KeisenColumnPosition() const { return caretMode_ == 2 && location_.halfCell != 0 ? 2 : 1; }
  // Steps: 1 half, 2 whole; whole-cell columns stay inside the line's grid.
  void SetKeisenUnits(int columnStep, int columnHalf, int lineStep, int lineHalf);
  // The paragraph writer's operation 110 at the caret; any other operation answers 0.
  [[nodiscard]] int RunAttributeOperation(int operation, std::int32_t value);

 private:
  CaretInputState input_;
  [[nodiscard]] bool IsValidReference(std::int32_t column, std::int32_t caretColumnUnits);

  // ---- Small services -----------------------------------------------------------
 public:
  // State word: placements that neither hide nor show the mark, the last
  // placement mode (bits 22-23) and the input phase flag.
  static constexpr std::uint32_t kQuietPlacement = 1u << 24;
  static constexpr std::uint32_t kPlacementModeBits = 0xC00000;
  static constexpr std::uint32_t kInputPhaseFlag = 1u << 25;
  // Placement flag: the display waits for the focus.
  static constexpr std::uint32_t kDisplayDeferred = 0x100;
  // Asks the view to bring the caret into sight and keeps the placement mode
  // (0-3) and the flag for the next display; nothing without a view.
  void SetInputPhase(int mode, bool flag);
  // SetLocation and the re-placement at the caret's location without hiding
  // or showing the mark; the placement's result.
  [[nodiscard]] int SetLocationQuiet(std::int32_t column, std::int32_t line);
  [[nodiscard]] int UpdateCaretPositionQuiet();
  // The control gained the focus: a deferred display is made, else the mark comes back.
  void OnFocusGained();
  // Attributes of a part changed: a caret on a text position there is placed anew.
  void FlagPositionChange(std::uint16_t part);
  // 1 when the line's last column (the end cell not counted) ends at or beyond x.
  [[nodiscard]] int IsTextReachingX(std::int32_t line, std::int32_t x);
  // 1 when the column's last unit is a correction mark, a cross element, or
  // a flagged element the store knows by its id.
  [[nodiscard]] int IsAfterMarkColumn(std::int32_t column);
  // The step of an even division of width into steps before (kind 0), at (1)
  // or after (2) x; split >= 0 divides the stretches before and after it
  // apart. 1 with the step's start and width.
  [[nodiscard]] static int FindGridStep(std::int32_t x, std::int32_t width, std::int32_t step, int kind,
                                        std::int32_t& start, std::int32_t& stepWidth, std::int32_t split);
};

template <typename Worker>
int CEditCaret::RunMove(int code, int range, Worker&& worker) {
  if (!BeginMove(code, range)) return 0;
  const bool jump = IsJumpMove(code);
  const CaretJumpBack candidate = jump ? MakeJumpBack() : CaretJumpBack{};
  const bool textOnly = code == 15 || code == 16 || code == 23 || code == 24;
  TemporaryMode saved;
  const bool hide = (code == 15 || code == 16) && (state_ & kFlagHidden) == 0;
  if (textOnly) BeginTemporaryMode(kTextCaret, saved);
  if (hide) state_ |= kFlagHidden;
  int result = 0;
  try {
    result = worker();
  } catch (...) {
    constraint_ = 0;
    if (hide) state_ &= ~kFlagHidden;
    placement_ &= ~kPendingTemporaryMode;
    CloseMoveBracket();
    throw;
  }
  if (hide) state_ &= ~kFlagHidden;
  if (textOnly) EndTemporaryMode(saved, result != 0);
  if (jump && result != 0) SetJumpBack(candidate);
  EndMove(range);
  return result;
}

template <typename Worker>
int CEditCaret::AsTextCaret(Worker&& worker) {
  TemporaryMode saved;
  BeginTemporaryMode(kTextCaret, saved);
  placement_ |= kPendingTemporaryMode;
  int result = 0;
  try {
    result = worker();
  } catch (...) {
    placement_ &= ~kPendingTemporaryMode;
    throw;
  }
  placement_ &= ~kPendingTemporaryMode;
  EndTemporaryMode(saved, result != 0);
  return result;
}

}  // namespace mavo::ovmavo
