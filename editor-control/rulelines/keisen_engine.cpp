// The ruled-line edit engine: fields and their start values, the switches of
// operation and execution mode with the status flags and events they raise,
// the start, current-position and end workers, and the lists handed out.

#include "editor-control/rulelines/keisen_engine.h"

#include <new>

namespace mavo::ovmavo {

// Drives one ruled-line edit through three states: SetStart leads from kNoStart to kStartSet,
// SetCurrent follows the drag, SetEnd leads to kEndSet, and Cancel or ResetPositions goes back to
// idle. The base engine makes these moves in its Enter methods, which also tell the host. The make
// engine wraps the same workers with the rules for polylines, braces, partitions and pieces taken
// up by an end. Both read startFlags_ and endFlags_, whose entries are first, arrow and line end.
// BuildWorkList turns the figure into styled points. Workers return 0 on refusal, with any reason
// in errorCode_.
std::int32_t KeisenErrorResult(std::int32_t errorCode) {
  switch (errorCode) {
    case 0: return 0;
    case 3: return 0x0101000B;
    case 4: return 0x0101000A;
    case 5: return 0x01011770;
    case 6: return 0x01011771;
    case 7: return 0x010117D6;
    case 8: return 0x010117D7;
    case 9: return 0x01011772;
    case 10: return 0x01011773;
    case 11: return 0x010117D4;
    case 12: return 0x010117D8;
    case 13: return 0x010117D5;
    case 14: return 0x01011775;
    // Codes 1 and 2 have no case of their own, so they give the same result as an unknown code.
    default: return 0x01010001;
  }
}

namespace {

// The one message SendGuidance never holds back, so a shown guidance can be taken away in any
// input sub mode.
constexpr std::int32_t kGuidanceNone = 0;
constexpr std::int32_t kGuidanceIdle = 2;
constexpr std::int32_t kGuidanceStarted = 3;
constexpr std::int32_t kStatusIdle = 0;
constexpr std::int32_t kStatusStarted = 1;
constexpr std::int32_t kStatusEnded = 2;
constexpr std::int32_t kStatusChanged = 10;

}  // namespace

KeisenLocation SnapToLine(const KeisenLocation& reference, const KeisenLocation& at) {
  const auto abs = [](std::int32_t v) { return v < 0 ? -v : v; };
  const std::int32_t dy = abs((2 * at.line + at.lineHalf) - (2 * reference.line + reference.lineHalf));
  const std::int32_t dx = abs((2 * at.column + at.columnHalf) - (2 * reference.column + reference.columnHalf));
  KeisenLocation out = at;
  if (2 * dy < dx) {
    // The page goes with the line, so it is taken over only here; the vertical case keeps the line
    // and page of the given location.
    out.page = reference.page;
    out.line = reference.line;
    out.lineHalf = reference.lineHalf;
  } else {
    out.column = reference.column;
    out.columnHalf = reference.columnHalf;
  }
  return out;
}

// ---- Base engine ------------------------------------------------------------------

CKeisenEngine::CKeisenEngine() {
  // Numbers start at 1 and are not reused, so SameEngine can tell a new engine from an old one
  // that lay at the same address.
  static std::uint64_t made = 0;
  serial_ = ++made;
}

// The host must outlive the engine, because the destructor still calls it. Which operation flag is
// withdrawn depends on operation_ as it stands now.
CKeisenEngine::~CKeisenEngine() {
  if (!host_) return;
  if (operation_ == kRows) {
    host_->ClearStatusFlag(kFlagRowsOperation);
  } else if (operation_ == kColumns) {
    host_->ClearStatusFlag(kFlagColumnsOperation);
  } else {
    host_->ClearStatusFlag(kFlagMakeOperation);
    host_->SetStatusFlag(kFlagNoMakeOperation);
  }
  // Only the level this engine raised is given back.
  if (documentOperation_) host_->EndDocumentOperation();
  SendGuidance(kGuidanceNone);
  host_->FireLock(false, false);
}

// Leaves operation_ and executionMode_ alone; CKeisenMakeEngine::Initialize sets them after this
// call. host_ has to be stored first, or the idle guidance below would go nowhere.
void CKeisenEngine::InitializeBase(KeisenEngineHost* host, const KeisenLocation& caret) {
  host_ = host;
  state_ = kNoStart;
  points_.clear();
  lineUnit_ = 2;
  linePosition_ = 0;
  columnUnit_ = 2;
  columnPosition_ = 0;
  limits_ = {};
  workFlags_ = {};
  startFlags_ = {};
  endFlags_ = {};
  repeatAvailable_ = 0;
  savedRepeatAvailable_ = 0;
  userStart_ = 0;
  SendGuidance(kGuidanceIdle);
  start_ = caret;
  current_ = caret;
}

void CKeisenEngine::SendGuidance(std::int32_t message) {
  if (!host_) return;
  if (message != 0 && host_->HasEditCaret()) {
    const std::int32_t sub = host_->InputSubMode();
    if (sub == 1 || sub == 2) return;
  }
  host_->FireGuidance(message);
}

// Rows and columns send nothing while the sub mode is 0. Their own codes 6 and 7 already stand
// here for a line piece and a brace in a line-end mode.
void CKeisenEngine::FireStatusChanged(std::int32_t status) {
  if (!host_) return;
  const std::int32_t sub = host_->InputSubMode();
  std::int32_t operation = 0;
  if (sub == 3 || sub == 4) {
    operation = 8;
  } else if (sub != 0) {
    operation = 9;
  } else {
    const bool lineEnd = executionMode_ == kModeLineEnd || executionMode_ == kModeLineEndArrow;
    switch (operation_) {
      case kBrace: operation = lineEnd ? 7 : 3; break;
      case kLinePiece: operation = lineEnd ? 6 : 4; break;
      case kRows:
      case kColumns: return;
      default: operation = operation_; break;
    }
  }
  host_->FireKeisenStatusChanged(status, operation);
}

// Called twice around a change of operation_: with true it withdraws the flags of the old
// operation, with false it raises those of the new one. From a brace to rows, the first call
// clears 12 and sets 64, the second sets 37, and 64 stays set.
void CKeisenEngine::MoveStatusFlags(bool before) {
  if (!host_) return;
  const auto make = [&](bool on) {
    if (on) {
      host_->ClearStatusFlag(kFlagNoMakeOperation);
      host_->SetStatusFlag(kFlagMakeOperation);
    } else {
      host_->ClearStatusFlag(kFlagMakeOperation);
      host_->SetStatusFlag(kFlagNoMakeOperation);
    }
  };
  switch (operation_) {
    case kRows:
      before ? host_->ClearStatusFlag(kFlagRowsOperation) : host_->SetStatusFlag(kFlagRowsOperation);
      break;
    case kColumns:
      before ? host_->ClearStatusFlag(kFlagColumnsOperation) : host_->SetStatusFlag(kFlagColumnsOperation);
      break;
    default: make(!before); break;
  }
}

// Flag 14 is touched only once a start is taken; before that EnterStartState raises it. In the end
// state the guidance is the idle one, as only kStartSet counts as started.
void CKeisenEngine::AnnounceStatus() {
  if (state_ != kNoStart && host_) {
    if (operation_ == kPolyline || operation_ == kColumns) {
      host_->SetStatusFlag(kFlagPolylineOrColumns);
    } else {
      host_->ClearStatusFlag(kFlagPolylineOrColumns);
    }
  }
  FireStatusChanged(kStatusChanged);
  SendGuidance(state_ == kStartSet ? kGuidanceStarted : kGuidanceIdle);
}

void CKeisenEngine::SwitchOperation(int operation) {
  if (operation == operation_) return;
  // Runs while operation_ still holds the old code, so an override must go by its argument and not
  // by operation_.
  PrepareOperation(operation);
  MoveStatusFlags(true);
  operation_ = operation;
  MoveStatusFlags(false);
  workFlags_ = {};
  // A switch to the polyline in mid-drawing needs the same work flag that SetStart gives a
  // polyline begun afresh.
  if (operation_ == kPolyline && state_ != kNoStart) workFlags_[0] = 1;
  AnnounceStatus();
  repeatAvailable_ = 0;
  OperationSwitched();
}

void CKeisenEngine::SetExecutionMode(int mode) {
  executionMode_ = mode;
  if (host_) host_->UpdateMousePointer();
}

// The order of the tests decides. The line-end flags win even before a start is taken; the corner
// switch and temporary erase count only during an operation, and the stored mode is what remains.
int CKeisenEngine::EffectiveExecMode() const {
  if (LineEndMode()) return (startFlags_[1] || endFlags_[1]) ? kModeLineEndArrow : kModeLineEnd;
  if (state_ == kNoStart) return executionMode_;
  if (operation_ == kChangeLines && startFlags_[1] == 1) return kModeCornerSwitch;
  if (temporaryErase_) return kModeErase;
  return executionMode_;
}

void CKeisenEngine::SetExecModeWithLineEnd(int mode) {
  // Compares with the effective mode, so asking for draw during a temporary erase is not taken as
  // a repeat, even if draw is the stored mode.
  if (mode == EffectiveExecMode()) return;
  switch (mode) {
    case kModeDraw:
    case kModeErase:
      SetExecutionMode(mode);
      startFlags_[2] = 0;
      endFlags_[2] = 0;
      startFlags_[1] = 0;
      endFlags_[1] = 0;
      break;
    case kModeLineEnd:
      // Line-end modes live in the flags alone and executionMode_ keeps its value, so the earlier
      // mode shows again once the flags are cleared.
      startFlags_[2] = 1;
      startFlags_[1] = 0;
      endFlags_[1] = 0;
      break;
    case kModeLineEndArrow:
      startFlags_[2] = 1;
      startFlags_[1] = 1;
      break;
    default: break;
  }
  AnnounceStatus();
}

// Goes through the virtual SetCurrent, so a derived class applies its own rules to the move. In
// the make engine a polyline may snap or gain a corner here, and the call can fail;
// SetLinePositionValue only writes the half.
int CKeisenEngine::SetLinePosition(std::int32_t value) {
  linePosition_ = value;
  if (state_ == kNoStart) return 1;
  KeisenLocation at = current_;
  at.lineHalf = value;
  return SetCurrent(at, userStart_ != 0);
}

int CKeisenEngine::SetLinePositionValue(std::int32_t value) {
  linePosition_ = value;
  if (state_ != kNoStart) current_.lineHalf = value;
  return 1;
}

int CKeisenEngine::SetColumnPosition(std::int32_t value) {
  columnPosition_ = value;
  if (state_ != kNoStart) current_.columnHalf = value;
  return 1;
}

void CKeisenEngine::GetCurrentAndSyncPositions(KeisenLocation& out) {
  out = current_;
  static_cast<void>(SetLinePositionValue(out.lineHalf));  // always 1
  static_cast<void>(SetColumnPosition(out.columnHalf));   // always 1
}

std::int32_t CKeisenEngine::CheckLocation(const KeisenLocation& at) const {
  // With no host there is nobody to refuse a location, so it counts as allowed.
  return host_ ? host_->CheckLocation(at) : 0;
}

// Expects operation_ to be final, since the running flag is chosen from it: 27 for rows, 36 for
// columns, 13 for the rest.
void CKeisenEngine::EnterStartState() {
  if (host_) {
    host_->SetStatusFlag(operation_ == kRows ? kFlagRowsRunning
                                             : (operation_ == kColumns ? kFlagColumnsRunning : kFlagDrawing));
    if (operation_ == kPolyline || operation_ == kColumns) host_->SetStatusFlag(kFlagPolylineOrColumns);
  }
  state_ = kStartSet;
  // documentOperation_ pairs each begin with one end. The level stays open through the end state
  // and is closed by EnterIdle, or by the destructor if the engine goes first.
  if (host_ && !documentOperation_) {
    host_->BeginDocumentOperation();
    documentOperation_ = true;
  }
  FireStatusChanged(kStatusStarted);
  SendGuidance(kGuidanceStarted);
  if (host_) host_->FireLock(true, false);
}

void CKeisenEngine::ClearRunningFlags() {
  if (!host_) return;
  host_->ClearStatusFlag(operation_ == kRows ? kFlagRowsRunning
                                             : (operation_ == kColumns ? kFlagColumnsRunning : kFlagDrawing));
  host_->ClearStatusFlag(kFlagPolylineOrColumns);
}

void CKeisenEngine::EnterIdle() {
  ClearRunningFlags();
  state_ = kNoStart;
  if (host_ && documentOperation_) {
    host_->EndDocumentOperation();
    documentOperation_ = false;
  }
  FireStatusChanged(kStatusIdle);
  SendGuidance(kGuidanceIdle);
  if (host_) host_->FireLock(false, false);
}

// Only the running flags and the guidance go. The document operation and the lock stay on until
// EnterIdle, so every finished edit still has to be brought back to idle.
void CKeisenEngine::EnterEndState() {
  ClearRunningFlags();
  state_ = kEndSet;
  FireStatusChanged(kStatusEnded);
  SendGuidance(kGuidanceNone);
}

// Steps back silently: no flag, status or guidance is sent to the host.
bool CKeisenEngine::ResetEnd() {
  if (state_ != kEndSet) return false;
  state_ = kStartSet;
  return true;
}

int CKeisenEngine::SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                            std::int32_t user) {
  // Checked before the state, so a forbidden location reports its error even when a start is
  // already taken.
  errorCode_ = CheckLocation(at);
  if (errorCode_ != 0) return 0;
  if (state_ != kNoStart) return 0;  // a start is already taken: refused without an error
  userStart_ = user;
  // Keeps the repeat flag as it was at the press; the make engine's SetEnd puts it back when the
  // end falls on the start.
  savedRepeatAvailable_ = repeatAvailable_;
  limits_ = {};
  startFlags_ = {first, arrow, lineEnd};
  endFlags_ = {};
  start_ = at;
  current_ = at;
  EnterStartState();
  workFlags_ = {};
  if (operation_ == kPolyline) workFlags_[0] = 1;
  return 1;
}

// The location is not checked with the host here; only SetStart and SetEnd do that.
int CKeisenEngine::SetCurrent(const KeisenLocation& at, bool /*snap*/) {
  errorCode_ = 0;
  if (state_ == kNoStart) return 0;
  current_ = at;
  // Any move lets the caret leave the line it was held to, as KeepsLine() reads this entry.
  workFlags_[2] = 0;
  return 1;
}

int CKeisenEngine::SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                          std::int32_t /*toggle*/) {
  errorCode_ = CheckLocation(at);
  if (errorCode_ != 0 || state_ != kStartSet) {
    // The virtual Cancel leaves errorCode_ alone, so the caller can still read why the end was
    // refused. With no location error the code is 0 and only the state was wrong.
    Cancel();
    return 0;
  }
  userStart_ = 0;
  endFlags_ = {first, arrow, lineEnd};
  current_ = at;
  EnterEndState();
  workFlags_ = {};
  return 1;
}

int CKeisenEngine::TogglePoint(const KeisenLocation& /*at*/, int /*mode*/) { return state_ == kNoStart ? 0 : 1; }

// Sets the exact size, so it can also shrink the list. If memory runs out, points_ keeps its old
// content.
bool CKeisenEngine::GrowPoints(std::size_t size) {
  try {
    points_.resize(size);
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

// An idle engine gives an empty list and true; false means only that memory ran out.
bool CKeisenEngine::GetStartEndList(std::vector<KeisenLocation>& out) {
  points_.clear();
  out.clear();
  if (state_ == kNoStart) return true;
  if (!GrowPoints(2)) return false;
  points_[0] = start_;
  points_[1] = current_;
  try {
    out = points_;
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

bool CKeisenEngine::GetFeedbackPoints(std::vector<KeisenLocation>& out) { return GetStartEndList(out); }

void CKeisenEngine::FireWaitGuidance(bool waiting) {
  waiting_ = waiting;
  if (host_) host_->FireWaitGuidance(waiting ? 1 : 0);
}

// start_, current_ and the start and end flags survive. ResetAll in the make engine therefore
// clears the line-end flags itself.
void CKeisenEngine::ResetPositions() {
  workFlags_ = {};
  limits_ = {};
  points_.clear();
  EnterIdle();
}

int CKeisenEngine::Cancel(bool /*keepCorners*/) {
  points_.clear();
  EnterIdle();
  workFlags_ = {};
  // Collapses the figure onto its start, so no stretch of the abandoned drag is left between the
  // two locations.
  current_ = start_;
  return 1;
}

// ---- Make engine --------------------------------------------------------------

CKeisenMakeEngine::~CKeisenMakeEngine() {
  // Sent only if Initialize announced the editing, so the sheets get begin and end in pairs. The
  // base destructor runs after this one and still uses host_.
  if (host_ && sheetsTold_) host_->TellSheetsKeisenEditing(false);
  partitions_.clear();
  corners_.clear();
  if (host_) host_->ClearStatusFlag(kFlagMakeEngine);
}

void CKeisenMakeEngine::Initialize(KeisenEngineHost* host, const KeisenLocation& caret) {
  InitializeBase(host, caret);
  if (host_) {
    host_->TellSheetsKeisenEditing(true);
    sheetsTold_ = true;
  }
  // Operation 1 with its status flags, as a switch from none would set them.
  operation_ = kRuledLines;
  // On a new engine operation_ already is kRuledLines, so SwitchOperation would return at once and
  // flag 12 would never be raised.
  MoveStatusFlags(false);
  executionMode_ = kModeDraw;
  lineStyle_ = 1;
  lineColour_ = 0;
  backColour_ = 0;
  partitions_.clear();
  ResetDivisions();
  roundCorner_ = 0;
  corners_.clear();
  braceSetting_ = 0;
  bracePending_ = 0;
  bracePointKind_ = 0;
  startArrowSetting_ = 0;
  endArrowSetting_ = 0;
  changeRoundCorner_ = 0;
  changeStyle_ = 1;
  changeColour_ = 1;
  changeRange_ = 1;
  repeatAvailable_ = 0;
  temporaryErase_ = 0;
  // Gives SetEnd something to restore when the very first press is released on its start: the
  // figure is then just the caret.
  figure_.start = caret;
  figure_.current = caret;
  if (host_) host_->SetStatusFlag(kFlagMakeEngine);
}

// In line-end mode the look comes from a separate set of values, so restyling a picked piece
// leaves the settings for new lines as they were.
std::int32_t CKeisenMakeEngine::LineStyle() const { return LineEndMode() ? lineEndStyle_ : lineStyle_; }

std::int32_t CKeisenMakeEngine::LineColour() const {
  return static_cast<std::int32_t>(LineEndMode() ? lineEndColour_ : lineColour_);
}

std::int32_t CKeisenMakeEngine::BackColour() const { return LineEndMode() ? lineEndBack_ : backColour_; }

void CKeisenMakeEngine::SetLineStyle(std::int32_t style) {
  (LineEndMode() ? lineEndStyle_ : lineStyle_) = static_cast<std::uint16_t>(style);
}

// Setting a colour drops the back-colour flag of the same set, so a caller wanting both must call
// SetBackColour afterwards.
void CKeisenMakeEngine::SetLineColour(std::int32_t colour) {
  if (LineEndMode()) {
    lineEndColour_ = static_cast<std::uint32_t>(colour);
    lineEndBack_ = 0;
  } else {
    lineColour_ = static_cast<std::uint32_t>(colour);
    backColour_ = 0;
  }
}

void CKeisenMakeEngine::SetBackColour(std::int32_t flag) {
  if (LineEndMode()) {
    lineEndBack_ = flag;
  } else {
    // Outside line-end mode braces and line pieces never take a back colour; the request is stored
    // as 0.
    backColour_ = (operation_ == kBrace || operation_ == kLinePiece) ? 0 : flag;
  }
}

std::int32_t CKeisenMakeEngine::EffectiveRoundCorner() const {
  return state_ != kNoStart && endFlags_[1] ? 1 : roundCorner_;
}

std::int32_t CKeisenMakeEngine::EffectiveStartArrow() const {
  return state_ != kNoStart && startFlags_[1] ? 1 : startArrowSetting_;
}

std::int32_t CKeisenMakeEngine::EffectiveEndArrow() const {
  return state_ != kNoStart && endFlags_[1] ? 1 : endArrowSetting_;
}

// The end's arrow flag wins and gives 1. A pending point of kind 1 flips the setting: 1 becomes 0,
// anything else becomes 1. A pending free point gives 2, and only then do RememberFigure and
// SetEnd copy bracePoint_.
std::int32_t CKeisenMakeEngine::EffectiveBraceType() const {
  if (state_ == kNoStart) return braceSetting_;
  if (endFlags_[1]) return 1;
  if (bracePending_) {
    if (bracePointKind_ == 1) return braceSetting_ != 1 ? 1 : 0;
    return 2;
  }
  return braceSetting_;
}

void CKeisenMakeEngine::ClearBracePoint() {
  bracePending_ = 0;
  bracePointKind_ = 0;
}

void CKeisenMakeEngine::SetFreeBracePoint(const KeisenLocation& at) {
  bracePoint_ = at;
  bracePending_ = 1;
  bracePointKind_ = 0;
}

// Base and look keep their old values, but baseSet 0 makes the next SetDivisionType take them
// anew. An equalCount of 1 stands for two parts.
void CKeisenMakeEngine::ResetDivisions() {
  for (Division* d : {&lineDivision_, &columnDivision_}) {
    d->type = 0;
    d->baseSet = 0;
    d->equalCount = 1;
    d->interval = 1;
  }
}

void CKeisenMakeEngine::SetDivisionBase(bool columns, const KeisenLocation& at) {
  Division& d = columns ? columnDivision_ : lineDivision_;
  d.baseSet = 1;
  d.base = at;
  // Takes the plain line settings directly, not LineStyle() and its fellows, so the look of a
  // picked piece never gets into a division.
  d.style = lineStyle_;
  d.colour = lineColour_;
  d.back = backColour_;
}

void CKeisenMakeEngine::SetDivisionType(bool columns, std::int32_t type) {
  Division& d = columns ? columnDivision_ : lineDivision_;
  if (type != d.type) {
    if (type == 0) d.baseSet = 0;
    // A change resets the value that belongs to the other type. An equal count of 3 set before
    // switching to type 1 therefore survives, while the interval falls back to 1.
    if (type == 1) d.interval = 1;
    if (type == 2) d.equalCount = 1;
  }
  d.type = type;
  // A change between types 1 and 2 keeps the base already set. Only a direction without one takes
  // the current location.
  if (type != 0 && !d.baseSet) SetDivisionBase(columns, current_);
}

void CKeisenMakeEngine::SetDivisionEqualCount(bool columns, std::uint16_t stored) {
  (columns ? columnDivision_ : lineDivision_).equalCount = stored;
}

void CKeisenMakeEngine::SetDivisionInterval(bool columns, std::uint16_t interval) {
  (columns ? columnDivision_ : lineDivision_).interval = interval;
}

KeisenStyledPoint CKeisenMakeEngine::Styled(const KeisenLocation& at) const {
  KeisenStyledPoint p;
  p.at = at;
  // A piece picked up by its end keeps its own look.
  p.style = static_cast<std::uint16_t>(LineStyle());
  p.colour = static_cast<std::uint32_t>(LineColour());
  p.back = BackColour();
  return p;
}

int CKeisenMakeEngine::AddPartition(const KeisenLocation& at) {
  try {
    partitions_.push_back(Styled(at));
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return 0;
  }
  return 1;
}

// The page plays no part in the match, as IsSame leaves it out. When nothing matches, index is not
// written.
bool CKeisenMakeEngine::FindPartition(const KeisenLocation& at, std::int32_t& index) const {
  for (std::size_t i = 0; i < partitions_.size(); ++i) {
    if (partitions_[i].at.IsSame(at)) {
      index = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

// Later partitions move down by one, so indices and pointers from PartitionAt taken earlier no
// longer hold.
void CKeisenMakeEngine::RemovePartition(std::int32_t index) {
  if (index < 0 || index >= PartitionCount()) return;
  partitions_.erase(partitions_.begin() + index);
}

KeisenStyledPoint* CKeisenMakeEngine::PartitionAt(std::int32_t index) {
  if (index < 0 || index >= PartitionCount()) return nullptr;
  return &partitions_[static_cast<std::size_t>(index)];
}

void CKeisenMakeEngine::ClearOperationSettings(int operation) {
  switch (operation) {
    case kRuledLines:
      partitions_.clear();
      ResetDivisions();
      break;
    case kPolyline: corners_.clear(); break;
    case kBrace: ClearBracePoint(); break;
    default: break;
  }
}

void CKeisenMakeEngine::PrepareOperation(int operation) {
  switch (operation) {
    case kRuledLines:
      partitions_.clear();
      ResetDivisions();
      temporaryErase_ = 0;
      break;
    case kPolyline:
      // Turning the line drawn so far into the first corner is the polyline's
      // own geometry; the corners start empty here.
      corners_.clear();
      break;
    case kBrace:
      ClearBracePoint();
      // SetBackColour turns the flag away only once the brace is active, so one left by the
      // previous operation has to be cleared here.
      backColour_ = 0;
      break;
    case kLinePiece: backColour_ = 0; break;
    case kChangeLines:
      changeRoundCorner_ = 0;
      changeStyle_ = 1;
      changeColour_ = 1;
      break;
    default: break;
  }
}

int CKeisenMakeEngine::SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                                std::int32_t lineEnd, std::int32_t user) {
  errorCode_ = CheckLocation(at);
  if (errorCode_ != 0) return 0;
  // A further start while one is set is a user's polyline step; every other
  // is refused without an error.
  if (state_ != kNoStart) {
    if (operation_ != kPolyline || !user) return 0;
    userStart_ = user;
    polylineStep_ = 0;
    // Saved before the step moves current_. SetEnd compares against it to see whether the press
    // went anywhere.
    savedLocation_ = current_;
    const KeisenLocation snapped = SnapToLine(current_, at);
    // Must run before current_ is overwritten, because the old current end is what becomes the
    // corner. On failure the polyline stays where it was.
    if (!AddCornerIfTurning(snapped)) return 0;
    current_ = snapped;
    polylineEndCount_ = 0;
    return 1;
  }
  userStart_ = user;
  savedRepeatAvailable_ = repeatAvailable_;
  limits_ = {};
  startFlags_ = {};
  endFlags_ = {};
  ClearBracePoint();
  temporaryErase_ = 0;
  polylineEndCount_ = 0;
  switch (operation_) {
    case kRuledLines:
      // A division chosen before the press moves its base to the new start and takes up the
      // present look.
      if (lineDivision_.type != 0) SetDivisionBase(false, at);
      if (columnDivision_.type != 0) SetDivisionBase(true, at);
      // Each operation accepts only some flags: ruled lines and polylines none, braces and line
      // pieces arrow and line end, line changes arrow only. Clearing lineEnd here also skips the
      // piece search below.
      first = arrow = lineEnd = 0;
      break;
    case kPolyline: first = arrow = lineEnd = 0; break;
    case kBrace:
    case kLinePiece: first = 0; break;
    case kChangeLines: first = lineEnd = 0; break;
    default: break;
  }
  start_ = at;
  current_ = at;
  if (lineEnd) {
    // The piece ending here is taken up by that end: it runs from its other end.
    KeisenFoundPiece piece;
    const int found = PickPieceEnd(at, piece);
    if (found == 0) return 0;
    if (found > 0) {
      // The far end becomes the fixed start, while current_ stays on the end that was grabbed.
      // figure_.start remembers that grabbed end so SetEnd can tell a release on the same spot.
      start_ = piece.other;
      figure_.start = at;
      if (operation_ == kBrace) bracePoint_ = piece.tip;
    }
  }
  startFlags_ = {first, arrow, lineEnd};
  EnterStartState();
  workFlags_ = {};
  if (operation_ == kPolyline) workFlags_[0] = 1;
  return 1;
}

bool CKeisenMakeEngine::AddCornerIfTurning(const KeisenLocation& next) {
  const KeisenLocation& a = corners_.empty() ? start_ : corners_.back();
  const KeisenLocation& b = current_;
  // Without this test a zero-length stretch would pass as both horizontal and vertical, and any
  // step from it would add a corner on top of the last one.
  if (a.IsSame(b) || b.IsSame(next)) return true;
  const bool turns = (a.IsSameLine(b) && !next.IsSameLine(b)) || (a.IsSameColumn(b) && !next.IsSameColumn(b));
  if (!turns) return true;
  try {
    corners_.push_back(b);
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

int CKeisenMakeEngine::SetCurrent(const KeisenLocation& at, bool snap) {
  errorCode_ = 0;
  if (state_ == kNoStart) return 0;
  KeisenLocation next = at;
  if (operation_ == kPolyline && !at.IsSame(current_)) {
    if (snap) {
      // Measured from the last corner, not from the current end, so the open stretch stays
      // straight however the pointer wanders.
      next = SnapToLine(corners_.empty() ? start_ : corners_.back(), at);
    } else if (!AddCornerIfTurning(at)) {
      // The polyline cannot go on without its corner: the drawing is given up.
      Cancel(true);
      return 0;
    }
  }
  current_ = next;
  workFlags_[2] = 0;
  return 1;
}

void CKeisenMakeEngine::RememberFigure() {
  const int mode = EffectiveExecMode();
  // Line-end modes are left out, because there figure_.start holds the grabbed end and not a
  // figure to repeat.
  if ((mode != kModeDraw && mode != kModeErase) || operation_ == kChangeLines) return;
  repeatAvailable_ = 0;
  if (operation_ == kRuledLines && (start_.IsSameLine(current_) || start_.IsSameColumn(current_))) {
    repeatAvailable_ = 1;
  }
  if (operation_ == kBrace || operation_ == kLinePiece) repeatAvailable_ = 1;
  if (!repeatAvailable_) return;
  figure_.start = start_;
  figure_.current = current_;
  figure_.temporaryErase = temporaryErase_;
  if (operation_ == kBrace) {
    figure_.endArrow = endFlags_[1];
    figure_.bracePending = bracePending_;
    figure_.braceKind = bracePointKind_;
    if (EffectiveBraceType() == 2) figure_.bracePoint = bracePoint_;
  }
  if (operation_ == kLinePiece) {
    figure_.startArrow = startFlags_[1];
    figure_.endArrow = endFlags_[1];
  }
}

int CKeisenMakeEngine::SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                              std::int32_t lineEnd, std::int32_t toggle) {
  errorCode_ = CheckLocation(at);
  if (errorCode_ != 0 || state_ != kStartSet) {
    Cancel();
    return 0;
  }
  userStart_ = 0;
  const bool polylineWithCorners = operation_ == kPolyline && !corners_.empty();
  // A release on the start counts as no drawing. A polyline with corners may close on its start,
  // and a line change may cover a single location, so both pass.
  if (!polylineWithCorners && operation_ != kChangeLines && at.IsSame(start_)) {
    partitions_.clear();
    ResetDivisions();
    // The remembered figure comes back with its repeat flag.
    start_ = figure_.start;
    current_ = figure_.current;
    temporaryErase_ = figure_.temporaryErase;
    if (operation_ == kLinePiece) {
      startFlags_[1] = figure_.startArrow;
      endFlags_[1] = figure_.endArrow;
    }
    if (operation_ == kBrace) {
      endFlags_[1] = figure_.endArrow;
      bracePending_ = figure_.bracePending;
      bracePointKind_ = figure_.braceKind;
      // The arrow flag and brace point state must be restored first, as EffectiveBraceType() reads
      // them. EnterIdle has to wait, since an idle engine would answer with the plain setting.
      if (EffectiveBraceType() == 2) bracePoint_ = figure_.bracePoint;
    }
    repeatAvailable_ = savedRepeatAvailable_;
    EnterIdle();
    return 1;
  }
  KeisenLocation end = at;
  if (LineEndMode()) {
    if (lineEnd && at.IsSame(figure_.start)) {
      if (toggle) {
        Cancel();
        return 1;
      }
      // Released where it was taken up: the next piece ending there is taken instead.
      KeisenFoundPiece piece;
      const int found = PickPieceEnd(at, piece);
      if (found < 0) return 0;
      if (found > 0) {
        // The edit stays in kStartSet with the next piece in hand, so repeated releases on one
        // spot step through the pieces that end there.
        current_ = at;
        start_ = piece.other;
        if (operation_ == kBrace) bracePoint_ = piece.tip;
        return 1;
      }
      startFlags_[1] = 0;
      arrow = 0;
    }
    if (arrow) {
      // In line-end mode an arrow asked for at the release is kept as the start flag and the end
      // flag stays 0, which makes the effective mode kModeLineEndArrow.
      startFlags_[1] = 1;
      arrow = 0;
    }
  }
  if (IsMakeDrawing() && operation_ == kPolyline) {
    ++polylineEndCount_;
    if (toggle || temporaryErase_) {
      end = SnapToLine(corners_.empty() ? start_ : corners_.back(), end);
      // The first release after a press that moved the end only fixes the stretch and keeps the
      // polyline open. With the end at column 9, a press and release at column 14 stays open; a
      // second press there saves column 14, so its release matches and finishes.
      if (polylineEndCount_ == 1 && !temporaryErase_ && !end.IsSame(savedLocation_)) {
        current_ = end;
        return 1;
      }
    }
  }
  endFlags_ = {first, arrow, lineEnd};
  current_ = end;
  EnterEndState();
  // Needs endFlags_ and current_ already set, because it copies both into the figure.
  RememberFigure();
  workFlags_ = {};
  return 1;
}

int CKeisenMakeEngine::TogglePoint(const KeisenLocation& at, int mode) {
  if (state_ == kNoStart) return 0;
  if (operation_ == kRuledLines) {
    std::int32_t index = 0;
    divisionsBuilt_ = 1;
    // The same location toggles: a second call removes the partition the first one added, so
    // duplicates do not arise this way.
    if (FindPartition(at, index)) {
      RemovePartition(index);
      return 1;
    }
    return AddPartition(at);
  }
  if (operation_ == kBrace) {
    if (mode == 0) {
      // A point of the other kind is replaced by a free point here, not removed. Once a free point
      // is pending, the same location removes it and another one moves it.
      if (bracePending_ != 1 || bracePointKind_ != 0) {
        bracePending_ = 1;
        bracePointKind_ = 0;
        bracePoint_ = at;
      } else if (bracePoint_.IsSame(at)) {
        ClearBracePoint();
      } else {
        bracePoint_ = at;
      }
    } else if (mode == 1) {
      // Mode 1 switches kind 1 on and off. With a brace setting of 1 the effective type goes to 0
      // on the first call and back to 1 on the second.
      const bool both = bracePending_ == 1 && bracePointKind_ == 1;
      bracePending_ = both ? 0 : 1;
      bracePointKind_ = both ? 0 : 1;
    }
  }
  return 1;
}

bool CKeisenMakeEngine::BuildWorkList() {
  workList_.clear();
  if (state_ == kNoStart) return true;
  try {
    workList_.reserve(2 + partitions_.size() + corners_.size());
    workList_.push_back(Styled(start_));
    // A polyline runs from its start through its corners to its end.
    if (operation_ == kPolyline) {
      for (const KeisenLocation& corner : corners_) workList_.push_back(Styled(corner));
    }
    workList_.push_back(Styled(operation_ == kBrace ? SnapToStart(current_) : current_));
    if (operation_ == kRuledLines) {
      // Partitions keep the look they were added with, whereas start and end take the present one.
      workList_.insert(workList_.end(), partitions_.begin(), partitions_.end());
      // Both directions are bounded by the partitions alone, not by each other's divisions.
      std::vector<KeisenStyledPoint> divisions;
      AddDivisionPoints(false, divisions);
      AddDivisionPoints(true, divisions);
      workList_.insert(workList_.end(), divisions.begin(), divisions.end());
    }
    // Corners are entered only for a polyline, so entry 1 is the brace's snapped end and this
    // point always lands at index 2.
    if (operation_ == kBrace) workList_.push_back(Styled(BracePointEntry(workList_[1].at)));
  } catch (const std::bad_alloc&) {
    // Emptied so that a half-built list cannot be drawn or committed.
    workList_.clear();
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

bool CKeisenMakeEngine::GetFeedbackPoints(std::vector<KeisenLocation>& out) {
  out.clear();
  if (!BuildWorkList()) return false;
  if (!GrowPoints(workList_.size())) return false;
  for (std::size_t i = 0; i < workList_.size(); ++i) points_[i] = workList_[i].at;
  try {
    out = points_;
  } catch (const std::bad_alloc&) {
    errorCode_ = kErrorMemory;
    return false;
  }
  return true;
}

void CKeisenMakeEngine::ResetAll() {
  const int mode = EffectiveExecMode();
  points_.clear();
  partitions_.clear();
  ResetDivisions();
  corners_.clear();
  ResetPositions();
  // The flags outlive ResetPositions; left set, LineEndMode() would stay on after the piece is
  // done.
  if (mode == kModeLineEnd || mode == kModeLineEndArrow) {
    startFlags_ = {};
    endFlags_ = {};
  }
}

int CKeisenMakeEngine::Cancel(bool keepCorners) {
  switch (operation_) {
    case kRuledLines:
      partitions_.clear();
      ResetDivisions();
      break;
    case kPolyline:
      // With true all corners go and the drawing ends. With false and corners C1 and C2, the first
      // call makes C2 the current end, the second C1, and only the third reaches the base Cancel;
      // until then the state does not change.
      if (keepCorners) {
        corners_.clear();
      } else if (!corners_.empty()) {
        // A step back: the last corner becomes the current end again.
        current_ = corners_.back();
        corners_.pop_back();
        return 1;
      }
      break;
    case kBrace:
    case kLinePiece:
      if (EffectiveExecMode() == kModeLineEnd || EffectiveExecMode() == kModeLineEndArrow) {
        startFlags_ = {};
        endFlags_ = {};
      }
      break;
    default: break;
  }
  if (LineEndMode()) start_ = figure_.start;
  return CKeisenEngine::Cancel(keepCorners);
}

}  // namespace mavo::ovmavo
