// The ruled-line edit controller: engine calls, caret mirroring, outline,
// applying and macro recording of one operation at a time.

#include "editor-control/editing/keisen_edit_controller.h"

#include <algorithm>
#include <new>

#include "editor-control/rulelines/keisen_commands.h"

namespace mavo::ovmavo {
namespace {

// Both lock bits together, 0x4 | 0x8 = 0xC. The destructor masks them out of the constraint it
// hands back, so neither lock outlives the controller even if it was set when the controller was
// built.
constexpr std::uint16_t kKeepBoth = CKeisenEditController::kKeepLine | CKeisenEditController::kKeepColumn;
// The modifying outlines stand this far inside the area's edges.
constexpr std::int32_t kModifyInset = 10;
// A release as the pointer's, whose place the caret takes.
constexpr int kPointerRelease = 1;

// Part and page are not compared. Move uses this to leave the engine alone while the caret stays
// within one grid place.
bool SameGridPlace(const CEditLocation& a, const CEditLocation& b) {
  return a.line == b.line && a.column == b.column && a.halfCell == b.halfCell && a.columnOffset == b.columnOffset;
}

}  // namespace

// Rows and columns are lifted to 10 and 11 so that a plain comparison with kModifyRows tells the
// modifying kinds from the drawing ones; other numbers pass through, so 2 stays 2.
int CKeisenEditController::KindOfOperation(int operation) {
  if (operation == CKeisenEngine::kRows) return kModifyRows;
  if (operation == CKeisenEngine::kColumns) return kModifyColumns;
  return operation;
}

// Gives the number passed to MakeOutline. Rows and columns share outline 3, and kind 1 has no case
// of its own, so it takes the default 4.
int CKeisenEditController::OutlineKindOf(int kind) {
  switch (kind) {
    case 2: return 5;
    case 3: return 2;
    case 4: return 1;
    case 5: return 8;
    case kModifyRows:
    case kModifyColumns: return 3;
    default: return 4;
  }
}

// The new engine is moved into engine_ only after it is initialized and switched. When memory runs
// out halfway, the local one is destroyed and engine_ stays null, so callers must ask Valid()
// instead of expecting an exception.
CKeisenEditController::CKeisenEditController(KeisenCaretSide& caret, KeisenControlSide* control, int requested)
    : caret_(caret), control_(control) {
  const CEditLocation at = caret_.GetLocation();
  try {
    if (requested == kModifyRows || requested == kModifyColumns) {
      auto engine = std::make_unique<CKeisenModifyEngine>();
      engine->Initialize(control_ ? control_->EngineHost() : nullptr, ToKeisenLocation(at));
      if (requested == kModifyColumns) engine->SwitchOperation(CKeisenEngine::kColumns);
      engine_ = std::move(engine);
    } else {
      auto engine = std::make_unique<CKeisenMakeEngine>();
      engine->Initialize(control_ ? control_->EngineHost() : nullptr, ToKeisenLocation(at));
      // A request outside 2 to 5, such as 0 or 9, falls back to plain ruled lines.
      const bool listed = requested >= 2 && requested <= 5;
      engine->SwitchOperation(listed ? requested : CKeisenEngine::kRuledLines);
      engine_ = std::move(engine);
    }
  } catch (const std::bad_alloc&) {
    engine_.reset();
  }
  if (engine_) ReadKind();
  // Read before SyncCaret can overwrite them: from the first press on, the caret's constraint and
  // line-edge flag follow the engine, and these copies are the way back.
  savedLock_ = caret_.GetConstraint();
  savedStopLineEdge_ = caret_.GetStopLineEdge();
}

// Takes ownership of the engine. Initialize is not called here, so the engine must arrive already
// bound. With null, operationKind_ keeps its initial 1 and the methods that need an engine answer
// 0 or do nothing.
CKeisenEditController::CKeisenEditController(KeisenCaretSide& caret, KeisenControlSide* control,
                                             std::unique_ptr<CKeisenEngine> engine)
    : caret_(caret), control_(control), engine_(std::move(engine)) {
  if (engine_) ReadKind();
  savedLock_ = caret_.GetConstraint();
  savedStopLineEdge_ = caret_.GetStopLineEdge();
}

// The outline goes through RemoveOutline, not HideOutline, which does nothing while the feedback
// is frozen and would also push the engine's constraint into the caret again.
CKeisenEditController::~CKeisenEditController() {
  RemoveOutline();
  caret_.SetStopLineEdge(savedStopLineEdge_);
  engine_.reset();
  caret_.SetConstraint(static_cast<std::uint16_t>(savedLock_ & ~kKeepBoth));
}

// The halves cross over by name: halfCell becomes columnHalf and columnOffset becomes lineHalf.
// MoveCaretToCursor, EndAt and ShowOutline map them back by hand, so a changed field has to be
// changed there too.
KeisenLocation ToKeisenLocation(const CEditLocation& at) {
  KeisenLocation out;
  out.part = at.part;
  out.page = at.page;
  out.line = at.line;
  out.column = at.column;
  out.columnHalf = at.halfCell;
  out.lineHalf = at.columnOffset;
  return out;
}

// Needs an engine. Kinds 10 and 11 leave the start option alone, so the caret keeps remembering
// the last drawing kind while rows or columns are modified.
void CKeisenEditController::ReadKind() {
  operationKind_ = KindOfOperation(engine_->GetOperation());
  if (operationKind_ < kModifyRows) {
    startOption_ = operationKind_;
    caret_.SetStartOption(operationKind_);
  }
}

// Tests for a control with no error display waiting. A true answer also proves control_ is not
// null, which lets callers use it without a test of their own.
bool CKeisenEditController::Recording() { return control_ && !control_->HasPendingErrorDisplay(); }

// The answer says whether the input counts as handled, not whether it worked: 1 unless the control
// has an error display pending. Callers that must know the outcome look at lastResult_ or at
// EndAt's accepted flag.
int CKeisenEditController::Refused() {
  const std::int32_t result = KeisenErrorResult(engine_->GetErrorCode());
  lastResult_ = result;
  if (control_ && result != 0) control_->ReportError(result);
  return control_ && control_->HasPendingErrorDisplay() ? 0 : 1;
}

// State 2 runs an operation; state 3 ends the tracking; any other ends the operation.
void CKeisenEditController::ReadActive(int state) {
  if (state == CKeisenEngine::kStartSet) {
    isActive_ = 1;
    isTracking_ = 1;
  } else if (state == CKeisenEngine::kEndSet) {
    // isActive_ is left as it was: an ended figure still counts as active until the engine is
    // reset. The last branch in turn leaves isTracking_ alone, so code that abandons an operation
    // clears it itself.
    isTracking_ = 0;
  } else {
    isActive_ = 0;
  }
}

// Copies the engine's state, locks, units and limits into the caret. It has to run after a change
// to the engine, or the caret goes on moving under the old rules.
void CKeisenEditController::SyncCaret() {
  if (!engine_) return;
  const int state = engine_->GetState();
  ReadActive(state);
  // 19 is 0x13 and shares no bit with the locks, so an active operation with both locks gives
  // 0x1F. The value replaces the caret's whole constraint; nothing is merged with what was there.
  std::uint16_t constraint = isActive_ ? kActiveConstraint : 0;
  if (engine_->KeepsColumn()) constraint |= kKeepColumn;
  if (engine_->KeepsLine()) constraint |= kKeepLine;
  caret_.SetConstraint(constraint);

  KeisenCaretGrid grid;
  // The numbering is turned round: the engine's 1 becomes the caret's 2 (half cells), and any
  // other unit becomes 1 (whole cells).
  grid.columnUnit = engine_->ColumnUnit() == 1 ? 2 : 1;
  grid.lineUnit = engine_->LineUnit() == 1 ? 2 : 1;
  grid.columnPosition = engine_->ColumnPosition();
  grid.linePosition = engine_->LinePosition();

  // With no start or an ended figure the caret's own setting comes back. While a figure runs, the
  // engine decides only if that setting was off; a caret that already stopped at line edges is not
  // changed.
  if (state == CKeisenEngine::kNoStart || state == CKeisenEngine::kEndSet) {
    caret_.SetStopLineEdge(savedStopLineEdge_);
  } else if (!savedStopLineEdge_) {
    caret_.SetStopLineEdge(engine_->StopsAtLineEdge());
  }
  const int operation = engine_->GetOperation();
  caret_.SetExtraGridColumn(operation == CKeisenEngine::kBrace || operation == CKeisenEngine::kLinePiece);

  const CKeisenEngine::Limits& l = engine_->GetLimits();
  // The engine marks an open side with one value for both directions, while the caret wants the
  // largest or the smallest 32-bit number depending on the side.
  const auto high = [](std::int32_t v) { return v == CKeisenEngine::kNoLimit ? KeisenCaretGrid::kUnbounded : v; };
  const auto low = [](std::int32_t v) { return v == CKeisenEngine::kNoLimit ? KeisenCaretGrid::kUnboundedLow : v; };
  // One closed side is enough to set bounds; the open sides then carry the extreme values. With
  // all four open, the grid keeps its unbounded defaults.
  grid.hasBounds = !(l.lowLine == CKeisenEngine::kNoLimit && l.highLine == CKeisenEngine::kNoLimit &&
                     l.lowColumn == CKeisenEngine::kNoLimit && l.highColumn == CKeisenEngine::kNoLimit);
  if (grid.hasBounds) {
    grid.lowLine = low(l.lowLine);
    grid.highLine = high(l.highLine);
    grid.lowColumn = low(l.lowColumn);
    grid.highColumn = high(l.highColumn);
    grid.gridRow = high(l.gridRow);
  }
  caret_.SetGrid(grid);
  caret_.Redisplay();
}

// Start and end are set to the same place, so the first Move compares against the press. wasActive
// tells Started whether this press opens a new operation or continues a running one.
int CKeisenEditController::Press(bool flag1, bool flag2, bool flag3) {
  if (!engine_) return 0;
  startLocation_ = caret_.GetLocation();
  endLocation_ = startLocation_;
  const bool wasActive = isActive_ != 0;
  if (!engine_->SetStart(ToKeisenLocation(startLocation_), flag1 ? 1 : 0, flag2 ? 1 : 0, flag3 ? 1 : 0, 1)) {
    return Refused();
  }
  return Started(wasActive, flag1, flag2, flag3);
}

// Unlike Press, a refusal answers 0 even when it has been shown to the user. lastResult_ is
// cleared first so that the answer concerns this call alone.
int CKeisenEditController::SetStartPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                            std::int32_t user) {
  if (!engine_) return 0;
  lastResult_ = 0;
  startLocation_ = caret_.GetLocation();
  endLocation_ = startLocation_;
  const bool wasActive = isActive_ != 0;
  if (!engine_->SetStart(ToKeisenLocation(startLocation_), first, arrow, lineEnd, user)) {
    static_cast<void>(Refused());  // shown; the caller answers the code
    return 0;
  }
  static_cast<void>(Started(wasActive, first != 0, arrow != 0, lineEnd != 0));  // 1 once the start is taken
  // Started can finish a kind 5 operation at once, and writing it may fail after the start was
  // accepted. Its own answer would hide that, so the result code decides.
  return lastResult_ == 0 ? 1 : 0;
}

// Leaves an accepted figure in the engine without writing it; CommitDrawing has to follow for the
// document to change.
int CKeisenEditController::SetEndPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                          std::int32_t toggle) {
  if (!engine_) return 0;
  lastResult_ = 0;
  endLocation_ = caret_.GetLocation();
  if (!engine_->SetEnd(ToKeisenLocation(endLocation_), first, arrow, lineEnd, toggle)) {
    // Only a running operation has a step to roll back and an outline to hide. Without this test,
    // a refused end with nothing started would roll back a step that is not its own.
    if (isActive_) {
      if (control_) control_->RollbackUndoStep();
      HideOutline();
    }
    static_cast<void>(Refused());  // shown; the caller answers the code
    return 0;
  }
  ReadActive(engine_->GetState());
  if (engine_->GetState() == CKeisenEngine::kNoStart) {
    // No operation between the two places: abandoned, its step and its record with it.
    HideOutline();
    if (control_) control_->RollbackUndoStep();
    if (Recording()) control_->RecordMacroCancel();
    isTracking_ = 0;
  } else {
    static_cast<void>(ShowOutline());  // unseen at worst
  }
  if (control_) control_->ClearStatusFlag(kFlagOperationActive);
  return 1;
}

// Answers 0 at once unless the engine holds an ended figure, so calling it twice does not write
// the figure twice.
int CKeisenEditController::CommitDrawing() {
  if (!engine_ || engine_->GetState() != CKeisenEngine::kEndSet) return 0;
  lastResult_ = 0;
  HideOutline();
  engine_->FireWaitGuidance(true);
  int done = 1;
  const int operation = engine_->GetOperation();
  // Braces and free lines are written by the ruled-line part like the grid's lines.
  if (operation == CKeisenEngine::kRuledLines || operation == CKeisenEngine::kPolyline ||
      operation == CKeisenEngine::kChangeLines || operation == CKeisenEngine::kRows ||
      operation == CKeisenEngine::kColumns || operation == CKeisenEngine::kBrace ||
      operation == CKeisenEngine::kLinePiece) {
    // A line change commits its lines, then the pieces in its region; the
    // pieces' result is the one that counts, and both run inside Apply.
    done = Apply();
  }
  engine_->FireWaitGuidance(false);
  // The reset waits until Apply has read the figure from the engine, and SyncCaret follows it so
  // that the caret loses the figure's locks and bounds.
  engine_->ResetAll();
  SyncCaret();
  return done;
}

// Answers 1 on each path, also when nothing was running, so the result cannot tell whether a step
// was taken back.
int CKeisenEditController::Finish(int mode, bool dragging) {
  if (!engine_ || engine_->GetState() == CKeisenEngine::kNoStart) return 1;
  // An ended figure not yet drawn steps back as one still tracked.
  if (engine_->GetState() == CKeisenEngine::kEndSet) static_cast<void>(engine_->ResetEnd());
  static_cast<void>(engine_->Cancel(mode == 1));  // the engine's cancel cannot fail
  // If a start is still set after the cancel, only one step was taken back, such as a polyline's
  // last corner, and the rest is drawn again. Otherwise the whole operation is gone, and its undo
  // step and macro record go with it.
  if (engine_->GetState() == CKeisenEngine::kStartSet) {
    if (operationKind_ == 2 && dragging) isTracking_ = 1;
    SyncCaret();
    static_cast<void>(ShowOutline());  // unseen at worst
  } else {
    HideOutline();
    if (control_) control_->RollbackUndoStep();
    if (Recording()) control_->RecordMacroCancel();
    isTracking_ = 0;
    if (control_) control_->ClearStatusFlag(kFlagOperationActive);
  }
  MoveCaretToCursor();
  return 1;
}

// The cast gives null both without an engine and for the modifying engine, so either case ends
// here with 0.
int CKeisenEditController::Repeat() {
  auto* make = dynamic_cast<CKeisenMakeEngine*>(engine_.get());
  if (!make) return 0;
  lastResult_ = 0;
  const CEditLocation at = caret_.GetLocation();
  // A brace or free line is checked at its new place before the running
  // step closes or the text grows for it.
  const int operation = make->GetOperation();
  const bool piece = operation == CKeisenEngine::kBrace || operation == CKeisenEngine::kLinePiece;
  if (!make->Repeat(ToKeisenLocation(at)) || (piece && !PieceEndsFit())) {
    // Nothing to repeat is a refusal, never a silent success.
    if (make->GetErrorCode() == 0) make->SetErrorCode(CKeisenEngine::kErrorGeneral);
    static_cast<void>(Refused());  // shown; the caller answers the code
    if (make->GetState() != CKeisenEngine::kNoStart) make->ResetAll();
    SyncCaret();
    return 0;
  }
  // Closed only after the checks have passed, so a refused repeat leaves the open step as it was.
  // A rollback inside CommitDrawing then does not reach back into earlier work.
  if (control_) control_->EndUndoStep();
  const int done = CommitDrawing();
  if (done) {
    RecordMacro(390, {1, at.line + 1, at.column + 1, at.columnOffset != 0 ? 2 : 1, at.halfCell != 0 ? 1 : 2});
  }
  return done;
}

int CKeisenEditController::Continue() {
  if (!engine_ || operationKind_ >= kModifyRows) return 0;
  if (engine_->GetState() == CKeisenEngine::kStartSet) {
    // A refused end is shown by the release; the step stops there.
    bool accepted = false;
    static_cast<void>(EndAt(false, false, false, kPointerRelease, accepted));  // the step answers 1 either way
    if (!accepted) return 1;
  }
  // A polyline that only gained a corner still holds its start and stops here. Once the engine is
  // back to no start, the next figure begins at the same caret place.
  if (engine_->GetState() != CKeisenEngine::kNoStart) return 1;
  return Press(false, false, false);
}

// The part is given back before the answer, so the check holds nothing open. A part that cannot be
// opened counts as ends that do not fit.
bool CKeisenEditController::PieceEndsFit() {
  CKeisenCommands* part = control_ ? control_->OpenRuledLinePart() : nullptr;
  if (!part) {
    engine_->SetErrorCode(CKeisenEngine::kErrorNoObject);
    return false;
  }
  const bool fit = part->CheckEngineLocations(*engine_) != 0;
  control_->ReleaseRuledLinePart(part);
  return fit;
}

int CKeisenEditController::DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                           std::int32_t colour) {
  lastResult_ = 0;
  CKeisenCommands* part = control_ ? control_->OpenRuledLinePart() : nullptr;
  if (!part) return 0;
  // Closes whatever step was open, so that the rollback after a failure removes only what this
  // call wrote.
  control_->EndUndoStep();
  const int done = part->DrawRegularForm(form, lineCount, columnCount, colour, CaretLocation());
  // The error is fetched while the part is still held; after the release the pointer must not be
  // used.
  const std::int32_t error = done ? 0 : part->LastError();
  control_->ReleaseRuledLinePart(part);
  if (!done) {
    control_->RollbackUndoStep();
    lastResult_ = KeisenErrorResult(error);
    if (lastResult_ != 0) control_->ReportError(lastResult_);
    return 0;
  }
  control_->EndUndoStep();
  return 1;
}

// Keeps the same order as DrawRegularForm: close the open step, write, read the error, release,
// then close or roll back. If the part cannot be opened, the code is left in lastResult_ but not
// reported.
int CKeisenEditController::DeletePiecesAtCaret(std::int32_t typeMask) {
  lastResult_ = 0;
  CKeisenCommands* part = control_ ? control_->OpenRuledLinePart() : nullptr;
  if (!part) {
    lastResult_ = KeisenErrorResult(CKeisenEngine::kErrorNoObject);
    return 0;
  }
  control_->EndUndoStep();
  const int done = part->DeletePiecesAt(CaretLocation(), typeMask);
  const std::int32_t error = done ? 0 : part->LastError();
  control_->ReleaseRuledLinePart(part);
  if (!done) {
    control_->RollbackUndoStep();
    caret_.Redisplay();
    lastResult_ = KeisenErrorResult(error);
    if (lastResult_ != 0) control_->ReportError(lastResult_);
    return 0;
  }
  control_->EndUndoStep();
  return 1;
}

// If the part cannot be opened, the flag keeps its last value.
void CKeisenEditController::UpdatePieceEndFlag() {
  CKeisenCommands* part = control_ ? control_->OpenRuledLinePart() : nullptr;
  if (!part) return;
  const bool hasEnd = part->HasPieceEndAt(CaretLocation()) != 0;
  control_->ReleaseRuledLinePart(part);
  if (hasEnd) {
    control_->ClearStatusFlag(kFlagNoPieceEnd);
  } else {
    control_->SetStatusFlag(kFlagNoPieceEnd);
  }
}

KeisenLocation CKeisenEditController::CaretLocation() { return ToKeisenLocation(caret_.GetLocation()); }

void CKeisenEditController::RedrawFeedback() {
  if (isActive_) static_cast<void>(ShowOutline());  // unseen at worst
}

// Starts from the caret's own location so that part and page survive; only the four grid fields
// come from the engine.
void CKeisenEditController::MoveCaretToCursor() {
  if (!engine_) return;
  CEditLocation at = caret_.GetLocation();
  const KeisenLocation& current = engine_->GetCurrent();
  at.line = current.line;
  at.column = current.column;
  at.halfCell = current.columnHalf;
  at.columnOffset = current.lineHalf;
  caret_.PlaceOnGrid(at);
}

void CKeisenEditController::RecordMacro(std::int32_t function, std::initializer_list<std::int32_t> args) {
  if (Recording()) control_->RecordMacro(function, args);
}

// Runs only after the engine took the start. For a new operation, the undo step is closed and the
// macro group opened before anything is drawn or written. pressFlag_ is set first because
// RecordStart passes it on.
int CKeisenEditController::Started(bool wasActive, bool flag1, bool flag2, bool flag3) {
  pressFlag_ = flag1 ? 1 : 0;
  if (!wasActive) {
    if (control_) control_->EndUndoStep();
    if (engine_->GetState() == CKeisenEngine::kStartSet) RecordStart();
  }
  // With flag2 a kind 5 operation ends where it started. Release does the writing and the
  // clean-up, so no outline is made for it.
  if (flag2 && operationKind_ == 5) return Release(flag1, flag2, flag3, 0);
  SyncCaret();
  isDone_ = 0;
  EnsureOutline(1);
  if (operationKind_ != 2) static_cast<void>(ShowOutline());  // an outline that cannot be drawn only goes unseen
  if (control_) control_->SetStatusFlag(kFlagOperationActive);
  return 1;
}

int CKeisenEditController::Move() {
  if (!engine_) return 0;
  const CEditLocation old = endLocation_;
  endLocation_ = caret_.GetLocation();
  if (SameGridPlace(old, endLocation_)) return 1;
  if (!engine_->SetCurrent(ToKeisenLocation(endLocation_), false)) {
    if (isActive_) HideOutline();
    return Refused();
  }
  // Kind 2 first offers the move to the caret's rubber band, and the outline is drawn only if that
  // declines. The other kinds never ask for the band.
  if (operationKind_ != 2 || !caret_.DrawRubberBand()) {
    static_cast<void>(ShowOutline());  // an outline that cannot be drawn only goes unseen
  }
  if (operationKind_ == kModifyColumns) SyncCaret();
  return 1;
}

int CKeisenEditController::Release(bool flag1, bool flag2, bool flag3, int kind) {
  bool accepted = false;
  return EndAt(flag1, flag2, flag3, kind, accepted);
}

// Refused may answer 1 as well, so the return value cannot show whether the engine took the end.
// Continue needs to know that before it starts the next figure, hence accepted.
int CKeisenEditController::EndAt(bool flag1, bool flag2, bool flag3, int kind, bool& accepted) {
  accepted = false;
  if (!engine_) return 0;
  endLocation_ = caret_.GetLocation();
  if (!engine_->SetEnd(ToKeisenLocation(endLocation_), flag1 ? 1 : 0, flag2 ? 1 : 0, flag3 ? 1 : 0, 0)) {
    if (isActive_) {
      if (control_) control_->RollbackUndoStep();
      if (Recording()) control_->RecordMacroCancel();
      HideOutline();
    }
    return Refused();
  }
  accepted = true;
  // Must come before ResetAll, because the record reads line type, style, colour and arrows from
  // the engine.
  RecordFinish();
  const int state = engine_->GetState();
  ReadActive(state);
  if (state == CKeisenEngine::kEndSet) {
    HideOutline();
    engine_->FireWaitGuidance(true);
    switch (operationKind_) {
      case 5:
        // Kind 5 is written only if the caret reports its own part as done; otherwise the figure
        // is reset without Apply.
        if (caret_.FinishOperation(5)) static_cast<void>(Apply());  // Apply rolls back and reports itself
        break;
      default: static_cast<void>(Apply()); break;  // Apply rolls back and reports itself
    }
    engine_->FireWaitGuidance(false);
    engine_->ResetAll();
    SyncCaret();
  } else {
    if (operationKind_ == 2) {
      isDone_ = 0;
      // The caret moves to the corner the engine actually took, which may differ from where the
      // pointer was released. Kind 0, the immediate end from Started, leaves the caret where it
      // is.
      if (kind != 0) {
        CEditLocation at = caret_.GetLocation();
        const KeisenLocation& current = engine_->GetCurrent();
        at.line = current.line;
        at.column = current.column;
        at.halfCell = current.columnHalf;
        at.columnOffset = current.lineHalf;
        caret_.PlaceOnGrid(at);
      }
    }
    if ((operationKind_ == 3 || operationKind_ == 4) && isActive_) static_cast<void>(ShowOutline());  // unseen at worst
    // The engine dropped the start, so nothing is written. RecordFinish has already cancelled the
    // macro record for this state, which leaves the outline, the undo step and the tracking flag
    // to clear.
    if (state == CKeisenEngine::kNoStart) {
      HideOutline();
      if (control_) control_->RollbackUndoStep();
      isTracking_ = 0;
    }
  }
  if (control_) control_->ClearStatusFlag(kFlagOperationActive);
  return 1;
}

// A point the engine does not take is not an error: the answer is still 1 and nothing is reported.
// Only a missing engine gives 0.
int CKeisenEditController::AddPoint(int kind) {
  if (!engine_) return 0;
  endLocation_ = caret_.GetLocation();
  const KeisenLocation at = ToKeisenLocation(endLocation_);
  if (operationKind_ == 1) {
    if (!engine_->TogglePoint(at, 0)) return 1;
    if (Recording()) {
      std::int32_t index = -1;
      if (const auto* make = dynamic_cast<const CKeisenMakeEngine*>(engine_.get())) {
        static_cast<void>(make->FindPartition(at, index));  // -1 stays when it was removed
      }
      control_->RecordMacro(411, {engine_->LineType(), index});
    }
    static_cast<void>(ShowOutline());  // the bend points only go unseen
    return 1;
  }
  if (operationKind_ == 3) {
    if (!caret_.AllowsBracePoint() || !engine_->TogglePoint(at, kind)) return 1;
    std::vector<KeisenLocation> points;
    // Recorded only when the engine has both ends of the brace.
    if (engine_->GetStartEndList(points) && points.size() == 2 && Recording()) control_->RecordMacro(393, {});
    static_cast<void>(caret_.FinishOperation(3));  // the caret engine reports its own refusal
  }
  return 1;
}

// The control made the outline and takes it back; outline_ is only a borrowed pointer and is
// cleared so that nothing draws through it afterwards.
void CKeisenEditController::RemoveOutline() {
  if (outline_ && control_) control_->RemoveOutline(outline_);
  outline_ = nullptr;
}

// An existing outline is replaced when the screen type or the press kind changed, but a changed
// operation kind is not noticed here. That is why Resync hides the old outline before calling
// this.
void CKeisenEditController::EnsureOutline(int pressKind) {
  SyncCaret();
  const std::int32_t draft = caret_.IsDraftScreen() ? 1 : 0;
  if (outline_ && (draft != outlineOnDraft_ || pressKind != outlineDraftPress_)) RemoveOutline();
  if (outline_ || !control_) return;
  outline_ = control_->MakeOutline(OutlineKindOf(operationKind_));
  outlineOnDraft_ = draft;
  outlineDraftPress_ = pressKind;
}

// Answers 0 when nothing could be drawn, which callers ignore because the operation itself goes
// on. While the feedback is frozen it answers 1 without touching the outline.
int CKeisenEditController::ShowOutline() {
  if (feedbackFrozen_) return 1;
  if (!isActive_ || !outline_ || !engine_) return 0;
  outline_->SetAlternateStyle(engine_->DrawingState() == 2);
  std::vector<KeisenLocation> points;
  if (!engine_->GetFeedbackPoints(points) || points.empty()) return 0;

  // The points need not be in line order, since a figure can be dragged upwards, so the range of
  // lines is gathered from all of them.
  std::int32_t low = points.front().line;
  std::int32_t high = low;
  for (const KeisenLocation& p : points) {
    low = std::min(low, p.line);
    high = std::max(high, p.line);
  }
  // The draft screen stacks every line on one sheet: one area without a clip.
  const bool draft = caret_.IsDraftScreen();
  std::vector<KeisenOutlineArea> areas;
  if (draft) {
    areas.push_back(KeisenOutlineArea{});
  } else if (control_) {
    control_->GetLineAreas(points.front().part, low, high, areas);
  }
  // A point lies on the page of the area that holds its line; one not laid out lies on none.
  const auto pageOfLine = [&](std::int32_t line) -> std::int32_t {
    if (draft) return 0;
    for (const KeisenOutlineArea& a : areas) {
      if (a.firstLine <= line && line <= a.lastLine) return a.page;
    }
    return -1;
  };

  const bool modifying = operationKind_ >= kModifyRows;
  std::vector<KeisenOutlinePoint> page;
  const auto convert = [&](const KeisenLocation& p, std::int32_t gridIndex, std::int32_t inset) {
    // The start location fills in what a KeisenLocation is not asked for here, such as the page.
    CEditLocation at = startLocation_;
    at.part = p.part;
    at.line = p.line;
    at.column = p.column;
    at.halfCell = p.columnHalf;
    at.columnOffset = p.lineHalf;
    Point out;
    if (!caret_.GridPagePoint(at, gridIndex, inset, out)) return false;
    page.push_back(KeisenOutlinePoint{out.x, out.y, pageOfLine(p.line)});
    return true;
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const KeisenLocation& p = points[i];
    // The grid counts two steps per column, and the added 1 picks the middle of the cell: column 3
    // gives 7, or 8 with its half set.
    const std::int32_t grid = 2 * p.column + 1 + p.columnHalf;
    std::int32_t inset = 0;
    if (modifying && i == 0) inset = kModifyInset;
    if (modifying && i + 1 == points.size()) inset = -kModifyInset;
    if (!convert(p, grid, inset)) return 0;
  }
  if (operationKind_ == kModifyColumns) {
    // These two points take the outer cell edges instead of the middles. From column 3 to column 5
    // without halves, the indexes are 6 and 12.
    const KeisenLocation& a = points.front();
    const KeisenLocation& b = points.back();
    if (!convert(a, 2 * a.column + a.columnHalf, 0) || !convert(b, 2 * b.column + 2 + b.columnHalf, 0)) return 0;
  }
  // The clip is set only after each point was converted, so a point that is not laid out leaves
  // the previous clip in place.
  outline_->SetClip(areas);

  bool drawn = true;
  switch (operationKind_) {
    case 1: drawn = outline_->DrawLine(page, points.size() > 2); break;
    case 2: drawn = outline_->DrawPointArray(page); break;
    case 3:
      drawn = caret_.AllowsBracePoint() && page.size() >= 2 && outline_->DrawBrace(page[0], page[1]);
      break;
    // A figure with a single point uses it for both corners.
    default: drawn = outline_->DrawRectangle(page[0], page.size() > 1 ? page[1] : page[0]); break;
  }
  if (!drawn) return 0;
  outline_->Show();
  return 1;
}

void CKeisenEditController::HideOutline() {
  if (feedbackFrozen_) return;
  SyncCaret();
  RemoveOutline();
}

// Writes through the ruled-line part but does not reset the engine; callers do that afterwards.
// The mark is hidden and shown again on the success and failure paths alike.
int CKeisenEditController::Apply() {
  caret_.HideMark();
  CKeisenCommands* part = control_ ? control_->OpenRuledLinePart() : nullptr;
  int done = 0;
  if (!part) {
    engine_->SetErrorCode(CKeisenEngine::kErrorNoObject);
  } else {
    done = part->RunEngineOperation(*engine_);
    control_->ReleaseRuledLinePart(part);
  }
  if (!done) {
    if (control_) control_->RollbackUndoStep();
    static_cast<void>(Refused());  // the refusal is shown; Apply answers 0 either way
  }
  caret_.ShowMark();
  return done;
}

bool CKeisenEditController::SetLinePosition(bool flag) {
  if (!engine_ || !engine_->SetLinePosition(flag ? 1 : 0)) return false;
  Resync();
  return true;
}

bool CKeisenEditController::SetColumnPosition(bool flag) {
  if (!engine_ || !engine_->SetColumnPosition(flag ? 1 : 0)) return false;
  Resync();
  return true;
}

// Called when the engine may have changed its operation. If the kind is unchanged, a redraw is
// enough; a new kind may need another outline type, so the old one is dropped and a new one made
// with the last press kind.
void CKeisenEditController::Resync() {
  if (!engine_) return;
  const int old = operationKind_;
  ReadKind();
  if (old == operationKind_) {
    SyncCaret();
    if (isActive_) static_cast<void>(ShowOutline());  // unseen at worst
    return;
  }
  HideOutline();
  EnsureOutline(outlineDraftPress_);
  static_cast<void>(ShowOutline());  // unseen at worst
}

// ---- Macro recording ------------------------------------------------------------

void CKeisenEditController::RecordModify(std::int32_t kind, std::int32_t value, std::int32_t value2) {
  const auto* make = dynamic_cast<const CKeisenMakeEngine*>(engine_.get());
  if (!make || !Recording()) return;
  std::vector<std::int32_t> args{kind};
  if (make->ChangeStyle() != 0) args.push_back(value);
  if (make->ChangeColour() != 0) args.push_back(value2);
  args.push_back(make->BackColour() != 0 ? 2 : 1);
  if (make->ChangeRoundCorner() != 0) args.push_back(make->EffectiveRoundCorner() != 0 ? 2 : 1);
  control_->RecordMacro(664, args);
}

void CKeisenEditController::RecordStart() {
  if (!Recording()) return;
  // The group opened here is closed by RecordFinish; an abandoned operation records a cancel
  // instead.
  control_->BeginMacroGroup();
  switch (operationKind_) {
    case 1: control_->RecordMacro(412, {}); break;
    case 2: control_->RecordMacro(402, {}); break;
    case 3: control_->RecordMacro(396, {pressFlag_}); break;
    case 4: control_->RecordMacro(437, {pressFlag_}); break;
    case 5: control_->RecordMacro(444, {}); break;
    case kModifyRows: control_->RecordMacro(433, {}); break;
    case kModifyColumns: control_->RecordMacro(460, {}); break;
    default: break;
  }
}

void CKeisenEditController::RecordFinish() {
  if (!Recording()) return;
  if (engine_->GetState() == CKeisenEngine::kNoStart) {
    control_->RecordMacroCancel();
    return;
  }
  // A colour of 0 is recorded as -1. A line type without a case below, such as 3, records this
  // colour value as its kind too.
  const std::int32_t colour = engine_->LineColour() == 0 ? -1 : engine_->LineColour();
  std::int32_t kind = colour;
  switch (engine_->LineType()) {
    case 1: kind = 1; break;
    case 2: kind = 0; break;
    case 4: kind = 2; break;
    case 5: kind = 3; break;
    default: break;
  }
  const std::int32_t style = engine_->LineStyle();
  // At most one of the two casts succeeds, so the cases below test the pointer before reading
  // settings that belong to one engine type.
  const auto* make = dynamic_cast<const CKeisenMakeEngine*>(engine_.get());
  const auto* modify = dynamic_cast<const CKeisenModifyEngine*>(engine_.get());
  // Kind 1 records its value counted from 1 under the first function, and kind 2 records it
  // unchanged under the second. A start arrow of kind 1 and value 0 becomes function 413 with 1;
  // other kinds record nothing.
  const auto arrow = [&](const CKeisenMakeEngine::Arrow& a, std::int32_t first, std::int32_t second) {
    if (a.kind == 1) control_->RecordMacro(first, {a.value + 1});
    if (a.kind == 2) control_->RecordMacro(second, {a.value});
  };
  switch (operationKind_) {
    case 1:
      control_->RecordMacro(407, {});
      if (make) {
        arrow(make->startArrow, 413, 409);
        arrow(make->endArrow, 405, 406);
      }
      control_->RecordMacro(403, {kind, style, colour});
      break;
    case 2:
      control_->RecordMacro(400, {});
      control_->RecordMacro(398, {kind, style, colour});
      break;
    case 3:
      control_->RecordMacro(394, {});
      control_->RecordMacro(392, {kind, style, colour, make && make->braceKind == 1 ? 1 : 0});
      break;
    case 4:
      control_->RecordMacro(435, {});
      control_->RecordMacro(434, {kind, style, colour, make ? make->pieceFlags[0] : 0, make ? make->pieceFlags[1] : 0});
      break;
    case 5:
      control_->RecordMacro(442, {});
      if (make) RecordModify(make->ChangeRange(), make->LineStyle(), colour);
      break;
    case kModifyRows:
      control_->RecordMacro(431, {});
      control_->RecordMacro(430, {});
      break;
    case kModifyColumns:
      control_->RecordMacro(458, {});
      control_->RecordMacro(457, {modify && modify->changeFlags[0] ? 2 : 1, modify && modify->changeFlags[1] ? 2 : 1});
      break;
    default: break;
  }
  control_->EndMacroGroup();
}

}  // namespace mavo::ovmavo
