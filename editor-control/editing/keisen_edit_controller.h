#pragma once
// The caret's ruled-line edit controller: while the caret draws ruled lines
// it hands presses, drags and releases to a ruled-line engine as grid
// locations, mirrors the engine's limits and units into the caret, shows the
// operation as an outline, applies a finished one inside an undo step and
// records it for macro recording. The caret owns it for the edit mode.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editor-control/editing/edit_location.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/common/geometry_helpers.h"

namespace mavo::ovmavo {

class CKeisenCommands;

// The engine's view of a caret location: the column offset carries the line half.
[[nodiscard]] KeisenLocation ToKeisenLocation(const CEditLocation& at);

// The caret's ruled-line units and bounds as the controller sets them.
struct KeisenCaretGrid {
  static constexpr std::int32_t kUnbounded = 0x7FFFFFFF;
  static constexpr std::int32_t kUnboundedLow = static_cast<std::int32_t>(0x80000000u);
  int columnUnit = 2;  // 2 half cells, 1 whole cells
  int lineUnit = 2;
  std::int32_t columnPosition = 0;
  std::int32_t linePosition = 0;
  bool hasBounds = false;
  std::int32_t lowLine = kUnboundedLow;
  std::int32_t highLine = kUnbounded;
  std::int32_t lowColumn = kUnboundedLow;
  std::int32_t highColumn = kUnbounded;
  std::int32_t gridRow = kUnbounded;
};

// A page point of an outline, with the page it lies on.
struct KeisenOutlinePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t page = 0;
  friend bool operator==(const KeisenOutlinePoint&, const KeisenOutlinePoint&) = default;
};

// A layout area an outline spans: its page rectangle (empty on the draft
// screen: no clip), its page and the lines it holds.
struct KeisenOutlineArea {
  Rect rect;
  std::int32_t page = 0;
  std::int32_t firstLine = -1;
  std::int32_t lastLine = -1;
  bool vertical = false;
};

// The XOR outline of an operation in the pane's overlay list. The draw calls
// answer false when the outline could not take the shape (it keeps the last one).
class KeisenOutline {
 public:
  virtual ~KeisenOutline() = default;
  virtual void SetAlternateStyle(bool on) = 0;
  // The areas the next shapes span, in flow order.
  virtual void SetClip(const std::vector<KeisenOutlineArea>& areas) = 0;
  [[nodiscard]] virtual bool DrawLine(const std::vector<KeisenOutlinePoint>& points, bool withBends) = 0;
  [[nodiscard]] virtual bool DrawPointArray(const std::vector<KeisenOutlinePoint>& points) = 0;
  [[nodiscard]] virtual bool DrawRectangle(KeisenOutlinePoint a, KeisenOutlinePoint b) = 0;
  [[nodiscard]] virtual bool DrawBrace(KeisenOutlinePoint a, KeisenOutlinePoint b) = 0;
  virtual void Show() = 0;
};

// What the controller needs of the caret that owns it, and of the caret
// engine's own ruled-line work (rubber band, finishing operations 3-5).
class KeisenCaretSide {
 public:
  virtual ~KeisenCaretSide() = default;
  virtual CEditLocation GetLocation() = 0;
  // Places the caret on a grid location and recomputes its goal x.
  virtual void PlaceOnGrid(const CEditLocation& at) = 0;
  [[nodiscard]] virtual std::uint16_t GetConstraint() = 0;
  virtual void SetConstraint(std::uint16_t flags) = 0;
  [[nodiscard]] virtual bool GetStopLineEdge() = 0;
  virtual void SetStopLineEdge(bool on) = 0;
  // State bit 15: one more grid column is reachable to the right.
  virtual void SetExtraGridColumn(bool on) = 0;
  virtual void SetGrid(const KeisenCaretGrid& grid) = 0;
  virtual void Redisplay() = 0;
  virtual void HideMark() = 0;
  virtual void ShowMark() = 0;
  [[nodiscard]] virtual bool IsDraftScreen() = 0;
  // The page point of a grid index on a location's line, moved by inset
  // units along the line; false when the line is not laid out.
  [[nodiscard]] virtual bool GridPagePoint(const CEditLocation& at, std::int32_t gridIndex, std::int32_t inset,
                                           Point& out) = 0;
  // Operation 2's rubber band; false when it declines.
  [[nodiscard]] virtual bool DrawRubberBand() = 0;
  // Finishing operations 3, 4 and 5; nonzero when done.
  [[nodiscard]] virtual int FinishOperation(int operation) = 0;
  // The follow-up of operation 2 after a release of kind 1.
  virtual void FollowUpRelease() = 0;
  // Brace points may be added (operation 3).
  [[nodiscard]] virtual bool AllowsBracePoint() = 0;
  // The caret's remembered ruled-line operation (its start option).
  virtual void SetStartOption(int option) = 0;
};

// What the controller needs of the control.
class KeisenControlSide {
 public:
  virtual ~KeisenControlSide() = default;
  [[nodiscard]] virtual bool HasPendingErrorDisplay() = 0;
  // Shows a result code to the user (button set 1).
  virtual void ReportError(std::int32_t result) = 0;
  virtual void SetStatusFlag(std::uint32_t n) = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;
  // Macro recording: the group around one operation, its functions, the cancel.
  virtual void BeginMacroGroup() = 0;
  virtual void EndMacroGroup() = 0;
  virtual void RecordMacroCancel() = 0;
  virtual void RecordMacro(std::int32_t function, const std::vector<std::int32_t>& args) = 0;
  // The undo log: close the open step; roll it back and drop it.
  virtual void EndUndoStep() = 0;
  virtual void RollbackUndoStep() = 0;
  // The document's ruled-line part (part type 4); null when it cannot be had.
  // Given back through ReleaseRuledLinePart.
  virtual CKeisenCommands* OpenRuledLinePart() = 0;
  virtual void ReleaseRuledLinePart(CKeisenCommands* part) = 0;
  // An overlay outline of a kind (1-9); null when none can be made.
  virtual KeisenOutline* MakeOutline(int kind) = 0;
  virtual void RemoveOutline(KeisenOutline* outline) = 0;
  // The areas, in flow order, that show lines first .. last of a part, as far as they are laid out.
  virtual void GetLineAreas(std::uint32_t part, std::int32_t first, std::int32_t last,
                            std::vector<KeisenOutlineArea>& out) = 0;
  // What the engines tell the control; null: they tell nothing.
  virtual KeisenEngineHost* EngineHost() { return nullptr; }
  // The control's ruled-line pen (0 none, 1-4 for one operation, 5 kept) and its reset.
  [[nodiscard]] virtual int GetPen() { return 0; }
  virtual void ResetPen() {}
  // Switches the control's function mode; false when refused.
  [[nodiscard]] virtual bool SetFunctionMode(int /*mode*/) { return false; }
  // The panes' bars show the pen's end.
  virtual void RefreshBars() {}
};

class CKeisenEditController {
 public:
  // Status flag set while an operation is active.
  static constexpr std::uint32_t kFlagOperationActive = 42;
  static constexpr std::uint32_t kFlagNoPieceEnd = 50;
  // Constraint flags while active, and the two the engine's locks set.
  static constexpr std::uint16_t kActiveConstraint = 19;
  static constexpr std::uint16_t kKeepLine = 0x4;
  static constexpr std::uint16_t kKeepColumn = 0x8;
  // Operation kinds.
  static constexpr int kModifyRows = 10;
  static constexpr int kModifyColumns = 11;

  // Makes the engine for a requested operation, binds it and saves the
  // caret's constraint flags and line-edge flag. Valid() is false when the
  // engine could not be made.
  CKeisenEditController(KeisenCaretSide& caret, KeisenControlSide* control, int requested);
  // With an engine made elsewhere (null: none could be made).
  CKeisenEditController(KeisenCaretSide& caret, KeisenControlSide* control, std::unique_ptr<CKeisenEngine> engine);
  // Gives the caret its line-edge flag and constraint flags back.
  virtual ~CKeisenEditController();
  CKeisenEditController(const CKeisenEditController&) = delete;
  CKeisenEditController& operator=(const CKeisenEditController&) = delete;

  [[nodiscard]] bool Valid() const { return engine_ != nullptr; }
  [[nodiscard]] int OperationKind() const { return operationKind_; }
  [[nodiscard]] bool IsActive() const { return isActive_ != 0; }
  [[nodiscard]] bool IsTracking() const { return isTracking_ != 0; }
  [[nodiscard]] bool IsDone() const { return isDone_ != 0; }
  void SetDone(bool on) { isDone_ = on ? 1 : 0; }
  CKeisenEngine* GetEngine() const { return engine_.get(); }
  [[nodiscard]] bool HasOutline() const { return outline_ != nullptr; }
  // The caret's start option a requested operation is stored back as.
  [[nodiscard]] int StartOption() const { return startOption_; }
  // The state the engine is in (the caret's view of it): 0 without an engine.
  [[nodiscard]] int GetState() const { return engine_ ? engine_->GetState() : 0; }

  // Press with the three modifier flags at the caret location; 1 handled.
  [[nodiscard]] int Press(bool flag1, bool flag2, bool flag3);
  // The start position at the caret location with the engine's four flags;
  // 0 refused, with LastResult() set.
  [[nodiscard]] int SetStartPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd, std::int32_t user);
  // The end position at the caret location, nothing committed yet; 0 refused.
  [[nodiscard]] int SetEndPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd, std::int32_t toggle);
  // Commits the ended drawing (feedback dropped, operation or pieces written,
  // the engine reset); 0 refused, with LastResult() set.
  [[nodiscard]] int CommitDrawing();
  // The drawing under way finished from the keyboard: mode 0 takes the last
  // step back (a polyline's last corner, else the start), mode 1 drops the
  // start; dragging keeps a polyline tracking. 1 when done or nothing runs.
  int Finish(int mode, bool dragging);
  // The last figure drawn again at the caret (IKeisenMake.Repeat); 0 refused,
  // with LastResult() set.
  [[nodiscard]] int Repeat();
  // The control's step at the caret (the Delete key): an operation holding
  // its start ends there as a release of the pointer ends it, and with
  // nothing under way the next one starts there. The modifying kinds (10 and
  // up) have no such step: nothing happens, 0.
  [[nodiscard]] int Continue();
  // A ready-made table below the caret line in an undo step of its own; 0
  // when nothing is drawn (a refusal with a code is reported).
  [[nodiscard]] int DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                    std::int32_t colour);
  // Every piece of the type mask with an end at the caret goes, in an undo
  // step of its own; 0 rolled back and reported, with LastResult() set.
  [[nodiscard]] int DeletePiecesAtCaret(std::int32_t typeMask);
  // Status flag 50 is raised where no free line or brace ends at the caret,
  // so that the commands working on a piece's end stay grey there.
  void UpdatePieceEndFlag();
  // The result code of the last refusal (0 none).
  [[nodiscard]] std::int32_t LastResult() const { return lastResult_; }
  // The caret's location as the engine takes it.
  [[nodiscard]] KeisenLocation CaretLocation();
  // The feedback drawn again from the engine's points.
  void RedrawFeedback();
  // The caret placed on the engine's current location.
  void MoveCaretToCursor();
  // A macro call recorded while macros are recorded and no error waits.
  void RecordMacro(std::int32_t function, std::initializer_list<std::int32_t> args);
  // A line change recorded as function 664: the kind, then the value and the
  // second value where the engine changes the style and the colour, the back
  // colour (1 off, 2 on) and, where it changes them, the round corners (1 off, 2 on).
  void RecordModify(std::int32_t kind, std::int32_t value, std::int32_t value2);
  // A drag or a caret move while active; 1 handled.
  [[nodiscard]] int Move();
  [[nodiscard]] int Release(bool flag1, bool flag2, bool flag3, int kind);
  // A bend point at the caret (operations 1 and 3).
  [[nodiscard]] int AddPoint(int kind);
  void SyncCaret();
  [[nodiscard]] int ShowOutline();
  void HideOutline();
  void EnsureOutline(int pressKind);
  // Writes the finished operation into the document; 0 rolled back.
  [[nodiscard]] int Apply();
  [[nodiscard]] bool SetLinePosition(bool flag);
  [[nodiscard]] bool SetColumnPosition(bool flag);
  void Resync();

  // Engine operation number to controller kind (6 -> 10, 7 -> 11).
  [[nodiscard]] static int KindOfOperation(int operation);
  // The outline kind of a controller kind.
  [[nodiscard]] static int OutlineKindOf(int kind);

 private:
  [[nodiscard]] int Refused();
  // The release; accepted tells whether the engine took the end.
  [[nodiscard]] int EndAt(bool flag1, bool flag2, bool flag3, int kind, bool& accepted);
  // The ends of the engine's brace or free line may take it where they are
  // now (the ruled-line part's check alone); false with the engine's error set.
  [[nodiscard]] bool PieceEndsFit();
  // What follows a start the engine took: records, caret, outline.
  [[nodiscard]] int Started(bool wasActive, bool flag1, bool flag2, bool flag3);
  void ReadKind();
  void ReadActive(int state);
  void RecordStart();
  void RecordFinish();
  void RemoveOutline();
  [[nodiscard]] bool Recording();

  KeisenCaretSide& caret_;
  KeisenControlSide* control_ = nullptr;
  std::unique_ptr<CKeisenEngine> engine_;
  int operationKind_ = 1;
  int startOption_ = 1;
  CEditLocation startLocation_;
  CEditLocation endLocation_;
  std::int32_t isActive_ = 0;
  std::int32_t isTracking_ = 0;
  std::int32_t feedbackFrozen_ = 0;
  std::uint16_t savedLock_ = 0;
  std::int32_t isDone_ = 0;
  std::int32_t outlineOnDraft_ = 0;
  std::int32_t outlineDraftPress_ = 0;
  bool savedStopLineEdge_ = false;
  KeisenOutline* outline_ = nullptr;
  std::int32_t pressFlag_ = 0;
  std::int32_t lastResult_ = 0;
};

}  // namespace mavo::ovmavo
