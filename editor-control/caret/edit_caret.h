#pragma once
// The edit caret: its location, its edit mode (the caret mode) with the
// objects each mode makes, its status code, its state words and the replay
// of its mode records. Placement, display and moves grow around it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "editor-control/caret/caret_mode_objects.h"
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
  [[nodiscard]] bool PointFlag() const { return pointFlag_; }
  void SetPointFlag(bool on) { pointFlag_ = on; }
  CRangeUnit* GetOpenRange() const { return range_.get(); }
  CKeisenEditController* GetKeisenController() const { return keisen_.get(); }
  CFrameUnit* GetFrameUnit() const { return frameUnit_.get(); }
  CRectUnit* GetRectUnit() const { return rectUnit_.get(); }
  CZoomFrame* GetZoomFrame() const { return zoom_.get(); }
  CEditWorkText* GetWorkText() const { return workText_.get(); }
  CEditLocationHolder* GetLocationHolder() const { return holder_.get(); }

  // ---- Location --------------------------------------------------------------
  const CEditLocation& GetLocation() const { return location_; }
  void SetLocationForTests(const CEditLocation& location) { location_ = location; }
  EditAreaRef GetArea();
  [[nodiscard]] std::int32_t GetLine() const { return location_.line; }
  [[nodiscard]] std::uint16_t GetPartNumber() const { return location_.PartNumber(); }
  [[nodiscard]] std::int32_t GetColumn() const { return location_.column; }
  [[nodiscard]] std::int32_t GetPositionOfLocation() const { return location_.position; }
  void RecomputeLocation();
  void RecomputeIfStale();
  void MarkStale() { placement_ |= kStale; }
  void MarkViewContextChanged() { placement_ |= kViewContextChanged; }
  void ClearPendingColumn() { placement_ &= ~kPendingColumn; }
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
  [[nodiscard]] std::int32_t GetUnitIndex() const { return location_.unitIndex; }
  // Pane indicators: page, line on the page and column, 1-based.
  void UpdateIndicators();

  // ---- The caret mark --------------------------------------------------------
  [[nodiscard]] bool IsFocusedOrActive();
  [[nodiscard]] bool CanShowCaret();
  void ShowCaret();
  void HideCaret();

  // Types 71-74; false for any other type.
  [[nodiscard]] bool ReplayModeUndo(std::uint32_t type, CUndoManager& log);
  // The selection at a step's end: 71 for the open range, 72 per listed
  // range (last first), then 74; 0 at the first refused write.
  [[nodiscard]] int RecordRangesForUndo(CUndoManager& log);
  void GetUndoState(CaretUndoState& out) const;
  // 0-based page of the caret, recomputed when stale.
  [[nodiscard]] std::int32_t GetPage();
  void SetPage(std::int32_t page) { location_.page = page; }

  // Where the caret stands, as a document file records it.
  CaretLocationRecord Location() const {
    return {location_.page < 0 ? 0 : location_.page, position_, 0, 0, 0};
  }
  // A loaded file's caret location, kept until the caret returns to it.
  void KeepReturnPosition(const CaretLocationRecord& at) {
    returnPosition_ = at;
    hasReturnPosition_ = true;
  }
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
  [[nodiscard]] int Redisplays() const { return redisplays_; }
  // Ends the ruled-line operation of a compatibility sub-mode.
  void EndRuledLineOperation() { ++ruledLineEnds_; }
  [[nodiscard]] int RuledLineEnds() const { return ruledLineEnds_; }
  // The state of the current ruled-line object (2: being drawn).
  [[nodiscard]] int RuledLineObjectState() const { return ruledLineState_; }
  void SetRuledLineObjectStateForTests(int state) { ruledLineState_ = state; }
  CCharScaleState& CharScale() { return charScale_; }

  // ---- Operations the command handlers call --------------------------------
  // Each answers non-zero on success. Until the caret engine is built they are
  // kept in Requests() and answer what a test set there; a move that succeeds
  // advances Position() and fails once it stands at the "LastPosition" set.
  CEngineRequestLog& Requests() { return requests_; }
  // Brings the caret's state up to date with the document.
  void RefreshState() { requests_.Request("RefreshState"); }
  // The range state of edit mode 2.
  [[nodiscard]] std::int32_t RangeState() const { return requests_.Query("RangeState"); }
  // The cell the caret stands in: the query answers 2 with a value.
  [[nodiscard]] int CellQuery() const { return requests_.Query("CellQuery"); }
  [[nodiscard]] std::int32_t CellValue() const { return requests_.Query("CellValue"); }
  // Clears the pending flag and re-places the caret at its location.
  void UpdateCaretPosition() { requests_.Request("UpdateCaretPosition"); }
  // The two ends of the first selection; false while either is unset.
  [[nodiscard]] bool FirstSelectionEnds(std::int32_t& from, std::int32_t& to) const {
    from = requests_.Query("FirstSelectionFrom", -1);
    to = requests_.Query("FirstSelectionTo", -1);
    return from >= 0 && to >= 0;
  }
  [[nodiscard]] int ExecuteMove(int code, int mode) { return Move("ExecuteMove", {code, mode}); }
  // Hands the move to the frame-drawing mover in its drawing state.
  [[nodiscard]] int MoveByKey(int code, int mode) { return Move("MoveByKey", {code, mode}); }
  // The caret object's repeated move by a code and count.
  [[nodiscard]] int RepeatMove(int code, int count) { return Move("RepeatMove", {code, count}); }
  [[nodiscard]] std::int32_t Position() const { return position_; }
  // State bits of the last move: 0x40 the move crossed into another line.
  static constexpr std::uint32_t kStateCrossedLine = 0x40;
  [[nodiscard]] std::uint32_t StateBits() const { return static_cast<std::uint32_t>(requests_.Query("StateBits")); }
  [[nodiscard]] bool IsVerticalWriting() const { return requests_.Query("VerticalWriting") != 0; }
  [[nodiscard]] bool IsInMainText() const { return requests_.Query("InMainText", 1) != 0; }
  [[nodiscard]] std::int32_t HoldWord() const { return requests_.Query("HoldWord"); }
  void SetRepeating(bool on) { requests_.Request("SetRepeating", {on ? 1 : 0}); }
  [[nodiscard]] int JumpField(int how) { return requests_.Request("JumpField", {how}); }
  [[nodiscard]] int MoveToFilteredParagraph(int direction) { return Move("MoveToFilteredParagraph", {direction}); }
  // The caret area's kind and whether the caret line is a ruled line.
  [[nodiscard]] int CaretAreaKind() const { return requests_.Query("CaretAreaKind"); }
  [[nodiscard]] bool IsCaretLineRuled() const { return requests_.Query("CaretLineRuled") != 0; }
  [[nodiscard]] std::int32_t CaretX() const { return requests_.Query("CaretX"); }
  [[nodiscard]] std::int32_t CaretY() const { return requests_.Query("CaretY"); }

  // Ranges.
  [[nodiscard]] bool IsRangeMode() const { return requests_.Query("RangeMode") != 0; }
  // A range set here or one a test announced through the request log.
  [[nodiscard]] bool HasRange() const { return HasBuiltRange() || requests_.Query("HasRange") != 0; }
  [[nodiscard]] std::int32_t RangeIndex() const { return requests_.Query("RangeIndex", -1); }
  [[nodiscard]] std::int32_t RangeListCount() const { return requests_.Query("RangeListCount"); }
  [[nodiscard]] int RangeUnit() const { return GetRangeUnit(); }
  void SetRangeUnitForTests(int unit) { unitSetting_ = unit; }
  // 0 to 1 to 2 to 3 to 4, then 5 with an empty range list else 7; 7 (and 5) to 0.
  [[nodiscard]] int CycleRangeUnit();
  void EnterRangeMode() { requests_.Request("EnterRangeMode"); }
  void StartRange() { static_cast<void>(StartRange(kUnitFromCaret)); }  // the command reports nothing
  void UpdateRangeCommands() { static_cast<void>(UpdateRangeCommands(1)); }  // always 1
  void RemoveRangeMark() { requests_.Request("RemoveRangeMark"); }
  void EndRange() { static_cast<void>(EndRange(0)); }  // a refused range is deleted
  // Kept in Requests() as well: the commands' traces show it.
  void CancelRanges() {
    requests_.Request("CancelRanges");
    CancelRanges(false, 0);
  }
  void ClearRangeList() { requests_.Request("ClearRangeList"); }
  [[nodiscard]] bool IsDragging() const { return requests_.Query("Dragging") != 0; }
  void ReleaseMouseDrag() { requests_.Request("ReleaseMouseDrag"); }
  [[nodiscard]] int RangeAction(int a, int b) { return requests_.Request("RangeAction", {a, b}); }
  void StartRectSelection() { requests_.Request("StartRectSelection"); }
  void EndRectSelection() { requests_.Request("EndRectSelection"); }

  // The frame unit: none, idle, busy or ready, and its key mode.
  enum FrameUnitState { kFrameUnitNone = 0, kFrameUnitIdle = 1, kFrameUnitBusy = 2, kFrameUnitReady = 3 };
  [[nodiscard]] int GetFrameUnitState() const { return requests_.Query("FrameUnitState"); }
  [[nodiscard]] bool IsFrameUnitKeyMode() const { return frameKeyMode_ || requests_.Query("FrameUnitKeyMode") != 0; }
  // Where a marked point leads: 1 a selection state, 2 a confirmation state.
  [[nodiscard]] int FrameUnitPhase() const { return requests_.Query("FrameUnitPhase"); }
  [[nodiscard]] int StepFrameUnit(int direction, int step) { return requests_.Request("StepFrameUnit", {direction, step}); }
  [[nodiscard]] int MarkFrameUnitPoint(int which) { return requests_.Request("MarkFrameUnitPoint", {which}); }
  [[nodiscard]] int JumpFrameUnit(int how) { return requests_.Request("JumpFrameUnit", {how}); }
  void CancelFrameUnit() { requests_.Request("CancelFrameUnit"); }
  [[nodiscard]] int AdvanceFrameUnit() { return requests_.Request("AdvanceFrameUnit"); }
  [[nodiscard]] int StartFrameUnit(int flags) { return requests_.Request("StartFrameUnit", {flags}); }
  void CancelFrameOperation() { requests_.Request("CancelFrameOperation"); }
  [[nodiscard]] int FinishFrameUnit() { return requests_.Request("FinishFrameUnit"); }
  void EndRectUnit(bool confirm) { requests_.Request("EndRectUnit", {confirm ? 1 : 0}); }
  [[nodiscard]] int FinishKeisenEdit(int a, int b) { return requests_.Request("FinishKeisenEdit", {a, b}); }
  [[nodiscard]] bool IsKeisenEditActive() const { return requests_.Query("KeisenEditActive") != 0; }
  void DropHeldConversion() { requests_.Request("DropHeldConversion"); }
  void ApplyHeldConversion() { requests_.Request("ApplyHeldConversion"); }

  // Ruled-line drawing by keys.
  [[nodiscard]] bool IsRuledLineOperationActive() const { return requests_.Query("RuledLineOperationActive") != 0; }
  [[nodiscard]] int StartRuledLineOperation(int flags) { return requests_.Request("StartRuledLineOperation", {flags}); }
  [[nodiscard]] int ContinueRuledLineOperation(int flags) { return requests_.Request("ContinueRuledLineOperation", {flags}); }
  // A step in a direction (0 up, 1 down, 2 left, 3 right): 0 failed, 2 when
  // the caret is to move along with the arrow command.
  [[nodiscard]] int RuledLineStep(int direction) { return requests_.Request("RuledLineStep", {direction}); }
  void EndRuledLineStep() { requests_.Request("EndRuledLineStep"); }
  [[nodiscard]] int RuledLineDrawingStart() { return requests_.Request("RuledLineDrawingStart"); }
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
  void CancelRanges(bool pending, int flags);
  [[nodiscard]] bool HasBuiltRange() const { return range_ && range_->IsShown(); }
  [[nodiscard]] bool HasOpenRange() const { return HasBuiltRange() && range_->IsValid(); }
  [[nodiscard]] std::int32_t IsRangeUsable() const;
  // The control's range status flags; always 1.
  [[nodiscard]] int UpdateRangeCommands(int notify);
  // The open range follows the caret's new location.
  void FollowOpenRange();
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
  // Steps the range back in one direction (forward) or the other; true when done.
  [[nodiscard]] bool StepRangeBack(bool forward);
  [[nodiscard]] int RangeBackSteps() const { return rangeBackSteps_; }

  // Keyboard frame operation of the frame unit.
  // Nonzero when it could start.
  [[nodiscard]] int StartFrameKeyMode();
  void EndFrameKeyMode() { frameKeyMode_ = false; }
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
  // The scale of the character input attribute.
  CharScaleBytes& InputScale() { return inputScale_; }

 private:
  void LeaveMode(int mode);
  // 1 entered, 0 failed (status set).
  [[nodiscard]] int EnterMode(int mode);
  void ApplyArea(const EditAreaRef& area, std::int32_t page);
  // Makes the open range of range designation; false when it cannot.
  [[nodiscard]] bool StartModeRange();

  CEditPublic* engine_ = nullptr;
  std::unique_ptr<CEditText> text_;
  CEditLocation location_;
  EditAreaRef area_;
  std::int32_t status_ = 0;
  int caretKind_ = kNoKindYet;
  std::uint32_t state_ = 0;
  std::uint32_t placement_ = kPointNotComputed;
  bool pointFlag_ = false;
  std::int32_t trackedPosition_ = -1;
  std::int32_t pendingPosition_ = -1;
  std::unique_ptr<CRangeUnit> range_;
  std::unique_ptr<CKeisenEditController> keisen_;
  std::unique_ptr<CFrameUnit> frameUnit_;
  std::unique_ptr<CRectUnit> rectUnit_;
  std::unique_ptr<CZoomFrame> zoom_;
  std::unique_ptr<CEditWorkText> workText_;
  std::unique_ptr<CEditLocationHolder> holder_;
  int caretMode_ = 0;
  bool moveCursorState_ = false;
  bool frameForm_ = false;
  int redisplays_ = 0;
  int ruledLineEnds_ = 0;
  int ruledLineState_ = 0;
  [[nodiscard]] int Move(std::string_view name, std::initializer_list<std::int32_t> args);

  CEngineRequestLog requests_;
  std::int32_t position_ = 0;
  int unitSetting_ = kUnitCharacter;
  bool rangePick_ = false;
  CCharScaleState charScale_;
  CharScaleBytes inputScale_;
  CaretLocationRecord returnPosition_;
  bool hasReturnPosition_ = false;
  std::uint16_t enabledUnits_ = 0;
  int rangeBackSteps_ = 0;
  bool frameKeyMode_ = false;
  bool refuseFrameKeyMode_ = false;
  std::uint32_t frameSelection_ = 0;
  int mode3Ends_ = 0;
  bool pendingOperation_ = false;
  std::int32_t moveCursorMode_ = 0;
  std::int32_t charPitchX2_ = 0;
  std::int32_t goalX_ = -1;
  // Stores the location at a column of the caret text's current line.
  void StoreLocation(std::int32_t column);
};

}  // namespace mavo::ovmavo
