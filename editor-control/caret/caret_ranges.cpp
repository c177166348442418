// The caret's side of range selection: opening a range at the caret, its
// unit, closing it into the range list, the control's range status flags and
// the selection an undo step records.

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// Values compared with the host's function mode. In the two ruled line modes the methods below
// leave the range marks alone and replay rebuilds no ranges; mode 4 is range designation, and mode
// 9 makes StartRange refuse.
constexpr int kFunctionRuledLines = 2;
constexpr int kFunctionRuledLineCells = 3;
constexpr int kFunctionRange = 4;
constexpr int kFunctionRefusingRanges = 9;
// The layout area kind of the notes' text.
constexpr std::int32_t kNoteArea = 3;
constexpr std::uint32_t kDocumentProtected = 0x20000000;

// Status flags of the range state.
constexpr std::uint32_t kFlagHasRange = 2;
constexpr std::uint32_t kFlagNoRange = 8;
constexpr std::uint32_t kFlagBlockRange = 9;
constexpr std::uint32_t kFlagTextRange = 10;
constexpr std::uint32_t kFlagSeveralRanges = 11;
constexpr std::uint32_t kFlagRangeSpansLines = 34;
constexpr std::uint32_t kFlagBlockUnit = 35;
constexpr std::uint32_t kFlagNoRangeToo = 41;
constexpr std::uint32_t kFlagRangeDesignation = 42;
constexpr std::uint32_t kFlagRangeDesignationToo = 130;
// UpdateRangeCommands clears these before it sets the ones that apply. The two no-range flags are
// absent because the same method sets them as its starting state.
constexpr std::uint32_t kClearedFirst[] = {kFlagHasRange, kFlagBlockRange, kFlagTextRange, kFlagSeveralRanges,
                                           kFlagRangeSpansLines, kFlagBlockUnit, kFlagRangeDesignation,
                                           kFlagRangeDesignationToo};

// xovRangeStatusChanged of a cancel.
constexpr std::int32_t kCancelType = 1;
constexpr std::int32_t kCancelStatus = 0;
constexpr std::int32_t kCancelStatusAsked = 7;
constexpr std::int32_t kCancelRangeModeType = 2;
constexpr std::int32_t kCancelRangeModeStatus = 10;
constexpr int kCancelAsked = 0x2;

// xovRangeStatusChanged of a range opened by select-all.
constexpr std::int32_t kOpenedType = 1;
constexpr std::int32_t kOpenedStatus = 1;
// Select-all from the caret to the end of the text.
constexpr int kSelectToEnd = 2;

// The range-pick flag's place in the flag word of record 71.
constexpr std::uint32_t kRecordRangePick = 0x8;
// One word for the unit, two locations of nine words each and one flag word: 4 + 2 * 36 + 4 = 80
// bytes.
constexpr std::size_t kRangeRecordSize = 80;
// Undo records of the selection at a step's end.
constexpr std::uint32_t kRecordOpenRange = undo::kCaretFirst;
constexpr std::uint32_t kRecordListedRange = undo::kCaretFirst + 1;
constexpr std::uint32_t kRecordSelectionEnd = undo::kCaretLast;

// Returns the address after the word, so that writers can chain calls without counting offsets.
std::uint8_t* PutWord(std::uint8_t* p, std::int32_t v) {
  PutLE32(p, static_cast<std::uint32_t>(v));
  return p + 4;
}

// A reserved word, then part, page, position, column, line, half cell, column offset and unit index.
std::uint8_t* PutLocation(std::uint8_t* p, const CEditLocation& at) {
  p = PutWord(p, 0);
  // The order of this list is the record layout; ReadLocation and CaretUndoState::Read take the
  // words in the same order and must change with it.
  for (std::int32_t v : {static_cast<std::int32_t>(at.part), at.page, at.position, at.column, at.line, at.halfCell,
                         at.columnOffset, at.unitIndex}) {
    p = PutWord(p, v);
  }
  return p;
}

// The inverse of PutLocation.
const std::uint8_t* ReadLocation(const std::uint8_t* p, CEditLocation& at) {
  // Each call moves p on by one word. The calls stand in separate statements because their order
  // decides which field gets which word.
  const auto word = [&p] {
    const auto v = static_cast<std::int32_t>(GetLE32(p));
    p += 4;
    return v;
  };
  static_cast<void>(word());  // reserved
  at.part = static_cast<std::uint32_t>(word());
  at.page = word();
  at.position = word();
  at.column = word();
  at.line = word();
  at.halfCell = word();
  at.columnOffset = word();
  at.unitIndex = word();
  return p;
}

// Flag bits of records 71 and 72 that the range itself keeps.
constexpr std::uint32_t kRecordSecondState = 0x1;
constexpr std::uint32_t kRecordHidden = 0x2;
constexpr std::uint32_t kRecordDropOpen = undo::kCaretFirst + 2;
// The same code as kRecordSelectionEnd, which RecordRangesForUndo writes last. In a replay that
// takes the newest record first, it therefore clears the present selection before the recorded
// ranges arrive.
constexpr std::uint32_t kRecordCancelAll = undo::kCaretLast;

// xovRangeStatusChanged when ranges come back or are shown again.
constexpr std::int32_t kTextRangeType = 1;
constexpr std::int32_t kRangeOpen = 1;
constexpr std::int32_t kRangesRemain = 2;

// The buffer must hold kRangeRecordSize bytes. The flags come from the caller because the open
// range's record also carries the caret's range-pick bit.
void WriteRangeRecord(const CRangeUnit& range, std::uint32_t flags, std::uint8_t* out) {
  CRangeUnit::SavedForm saved;
  range.GetSavedForm(saved);
  std::uint8_t* p = PutWord(out, saved.unit);
  p = PutLocation(p, saved.start);
  p = PutLocation(p, saved.end);
  PutLE32(p, flags);
}

}  // namespace

// Writes 48 bytes: the caret code, a location of 36 bytes, then x and y. The caller provides the
// room.
void CaretUndoState::Write(std::uint8_t* out) const {
  std::uint8_t* p = PutWord(out, caretCode);
  p = PutLocation(p, location);
  p = PutWord(p, x);
  PutWord(p, y);
}

CaretUndoState CaretUndoState::Read(const std::uint8_t* in) {
  const auto word = [&in] {
    const auto v = static_cast<std::int32_t>(GetLE32(in));
    in += 4;
    return v;
  };
  CaretUndoState state;
  state.caretCode = word();
  // This word must be consumed although its value is unused, or the fields after it would each be
  // read one word too early.
  static_cast<void>(word());  // reserved
  state.location.part = static_cast<std::uint32_t>(word());
  state.location.page = word();
  state.location.position = word();
  state.location.column = word();
  state.location.line = word();
  state.location.halfCell = word();
  state.location.columnOffset = word();
  state.location.unitIndex = word();
  state.x = word();
  state.y = word();
  return state;
}

void CEditCaret::GetUndoState(CaretUndoState& out) const {
  // Resetting first keeps values from an earlier use of the caller's object out of x and y, which
  // are filled only for an object caret.
  out = CaretUndoState{};
  switch (caretKind_) {
    case kGridCaret:
      out.caretCode = caretMode_ == 2 ? CaretUndoState::kRuledLineGridCaret : CaretUndoState::kGridCaret;
      break;
    case kObjectCaret: out.caretCode = CaretUndoState::kObjectCaret; break;
    default: out.caretCode = CaretUndoState::kTextCaret; break;
  }
  out.location = location_;
  // Only a page-point caret goes back to its point.
  if (caretKind_ == kObjectCaret) {
    out.x = point_.x;
    out.y = point_.y;
  }
}

// Writes the open range, then the listed ones, then an end mark. Any record the log refuses stops
// the work with 0, and records already written are not taken back here.
int CEditCaret::RecordRangesForUndo(CUndoManager& log) {
  std::uint8_t record[kRangeRecordSize];
  if (HasBuiltRange()) {
    // In the record this bit stands for the caret's rangePick_, so whatever the range holds there
    // is removed before the caret's own state is put in.
    std::uint32_t flags = range_->Flags() & ~kRecordRangePick;
    if (rangePick_) flags |= kRecordRangePick;
    WriteRangeRecord(*range_, flags, record);
    if (!log.Record(kRecordOpenRange, record, sizeof record)) return 0;
  }
  if (CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr) {
    // Listed ranges go out from last to first. A replay that reads the newest record first then
    // meets index 0 first, and SettleReplayedRanges adds them in their former order.
    for (std::int32_t i = list->Count() - 1; i >= 0; --i) {
      const CRangeUnit* range = list->GetRange(i, false);
      if (!range) continue;
      WriteRangeRecord(*range, range->Flags(), record);
      if (!log.Record(kRecordListedRange, record, sizeof record)) return 0;
    }
  }
  return log.Record(kRecordSelectionEnd);
}

// ---- Opening and the unit ------------------------------------------------------------

bool CEditCaret::StartModeRange() {
  try {
    range_ = std::make_unique<CRangeUnit>(engine_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Made here, started by the first StartRange of the mode.
  if (!range_->MakeText()) {
    // An object without its text would look like a range being made, so it is removed again before
    // the failure is reported.
    range_.reset();
    return false;
  }
  return true;
}

// Opens a range at the caret, or at the given location, and answers 0 when refused. A range object
// that is already there is started again instead of being replaced, which is how the one from
// StartModeRange comes into use.
int CEditCaret::StartRange(int unit, const CEditLocation* at) {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return 0;
  EditEngineHost& host = engine_->Host();
  const int mode = host.GetFunctionMode();
  if (mode == kFunctionRefusingRanges || (host.GetDocumentFlags() & kDocumentProtected) != 0) return 0;
  // Outside range designation a listed block stands alone, so no further range may be opened
  // beside it.
  if (mode != kFunctionRange && list->HasBlockRange()) return 0;
  static_cast<void>(list->ClearReleased());  // always 0
  if (unit == kUnitFromCaret) unit = unitSetting_;
  if (!IsRangeUnit(unit)) return 0;
  // Remembers who made the object: if Start refuses, one built here is deleted, while one that was
  // there before stays for another attempt.
  bool created = false;
  if (!range_) {
    try {
      range_ = std::make_unique<CRangeUnit>(engine_);
    } catch (const std::bad_alloc&) {
      Redisplay();
      return 0;
    }
    created = true;
    if (!range_->MakeText()) {
      range_.reset();
      Redisplay();
      return 0;
    }
  }
  // The permitted units and the caret's page point are handed over before Start, which sets the
  // range up from the state it finds.
  range_->SetEnabledUnits(GetSelectMode());
  // The page point a rectangle range is drawn from.
  const PagePoint anchor = CaretPagePoint();
  range_->SetCaretPoint(anchor.x, anchor.y);
  // Only a range opened at the caret changes the unit display; with a location given, as in
  // SelectAll, the display is left alone.
  if (!at) static_cast<void>(SetUnitDisplay(unit));  // always 1
  const int started = range_->Start(unit, location_, at, mode == kFunctionRange);
  if (started) {
    // The unit becomes the caret's setting only after the start succeeded, so a refused unit does
    // not become the default for the next range.
    unitSetting_ = unit;
    static_cast<void>(UpdateRangeCommands(1));  // always 1
  } else {
    if (created) range_.reset();
    static_cast<void>(ClearRangeMarks());  // always 1
  }
  Redisplay();
  return started;
}

// Handles three states: a built range is converted, range designation without one changes the
// displayed unit, and otherwise only the setting for the next range changes. That last case
// answers 0, since nothing visible changed.
int CEditCaret::SetRangeUnit(int unit) {
  if (!IsRangeUnit(unit)) return 0;
  int changed = 0;
  int now = unit;
  const bool rangeMode = engine_ && engine_->Host().GetFunctionMode() == kFunctionRange;
  if (HasBuiltRange()) {
    CEditLocation anchor;
    // The anchor has to be read while the range is still a block, because the next line changes
    // its unit.
    const bool leavingBlock = range_->GetUnit() == kUnitBlock && unit != kUnitBlock && range_->GetAnchor(anchor);
    changed = range_->SetUnitChecked(unit, location_);
    // Read back from the range, so the display, the event and the setting follow the unit it
    // really has, even when the change was refused.
    now = range_->GetUnit();
    if (changed && leavingBlock) {
      // The caret goes back to where the block began; the range ends there.
      if (SetLocation(anchor.column, anchor.line, kPlaceAgain) == 1) FollowOpenRange();
    } else if (changed) {
      Redisplay();
    }
    if (changed) static_cast<void>(SetUnitDisplay(now));  // always 1
  } else if (rangeMode) {
    // A unit outside the mask of the current select mode is passed over, and changed stays 0.
    if ((GetSelectMode() & RangeUnitMaskBit(unit)) != 0) changed = SetUnitDisplay(unit);
  } else {
    unitSetting_ = unit;
  }
  if (changed) {
    if (engine_) engine_->Host().FireRangeUnitChanged(ExternalRangeUnit(now).value_or(0));
    unitSetting_ = now;
  }
  static_cast<void>(UpdateRangeCommands(1));  // always 1
  return changed;
}

// ---- Closing -----------------------------------------------------------------------------

int CEditCaret::EndRange(int flags) {
  // Closing moves the pending ranges and then the open one into the list. The answer is that of
  // the last AddRange, so with several ranges it says nothing about the earlier ones.
  enabledUnits_ = 0;
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list || !engine_->Host().GetDocumentModel()) return 0;
  int result = 0;
  bool handled = false;
  for (auto& pending : list->TakePending()) {
    handled = true;
    result = list->AddRange(pending, true);
  }
  if (HasOpenRange()) {
    handled = true;
    // kEndNoCommit takes the range as it stands. Otherwise Commit has to accept it, and a range it
    // refuses is not listed and is deleted by the reset below.
    const bool committed = (flags & kEndNoCommit) != 0 || range_->Commit((flags & kEndKeepEnd) != 0);
    result = committed ? list->AddRange(range_, true) : 0;
  }
  range_.reset();
  const int mode = engine_->Host().GetFunctionMode();
  // The marks are cleared only if there was a range to close.
  if (handled && mode != kFunctionRuledLines && mode != kFunctionRuledLineCells) {
    static_cast<void>(ClearRangeMarks());  // always 1
  }
  if ((flags & kEndKeepCommands) == 0) static_cast<void>(UpdateRangeCommands(1));  // always 1
  return result;
}

// The way back from EndRange: the last listed range becomes the open one again. It refuses while a
// range is open, because that one would be overwritten.
int CEditCaret::ReopenLastRange() {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list || HasOpenRange()) return 0;
  std::unique_ptr<CRangeUnit> last = list->TakeLast();
  if (!last) {
    // With nothing listed the request ends as a cancel, which also removes a built range that is
    // not open.
    CancelRanges(false, 0);
    return 0;
  }
  MakeReopenedRangeOpen(std::move(last));
  engine_->Host().FireRangeStatusChanged(kRangeReopenedType, kRangeReopened);
  return 1;
}

// Works on the pending ranges only. Unlike ReopenLastRange it fires no event and cancels nothing
// when there is none, so ReopenLastMade can try it first and then go on.
bool CEditCaret::ReopenLastPending() {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list || HasOpenRange()) return false;
  std::unique_ptr<CRangeUnit> last = list->TakeLastPending();
  if (!last) return false;
  MakeReopenedRangeOpen(std::move(last));
  return true;
}

// One stage back from a start point steps into the range made last: a
// range the designation goes on from is still pending, and is newer than
// any listed one; taking a listed range instead (or cancelling them all
// when none is listed) would lose it.
bool CEditCaret::ReopenLastMade() { return ReopenLastPending() || ReopenLastRange() != 0; }

// Takes ownership and makes the range editable again: its ends are put back in their unswapped
// order, its tracking is released and all units are allowed. This comes before range_ takes it
// over, which deletes any range held there.
void CEditCaret::MakeReopenedRangeOpen(std::unique_ptr<CRangeUnit> range) {
  range->Unswap();
  static_cast<void>(range->ReleaseTrackedRange());  // a range taken off the list may hold none
  range->SetEnabledUnits(kAllRangeUnits);
  range_ = std::move(range);
  range_->UpdateDisplay();
  static_cast<void>(SetUnitDisplay(range_->GetUnit()));  // always 1
  Redisplay();
}

void CEditCaret::PendOpenRange() {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return;
  // Noted before the range is moved or deleted, because the marks are cleared according to what
  // existed on entry.
  const bool handled = range_ != nullptr;
  if (HasOpenRange() && range_->Commit(false)) static_cast<void>(list->AppendPending(range_));  // a range not kept is deleted below
  range_.reset();
  const int mode = engine_->Host().GetFunctionMode();
  if (handled && mode != kFunctionRuledLines && mode != kFunctionRuledLineCells) {
    static_cast<void>(ClearRangeMarks());  // always 1
  }
}

// Deletes the range being made together with either the pending ranges or the listed ones, never
// both groups. The host hears of it only if something was really there.
void CEditCaret::CancelRanges(bool pending, int flags) {
  bool dropped = HasBuiltRange();
  range_.reset();
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (list && pending) {
    // TakePending stands first on purpose: with dropped first, the short circuit would skip the
    // call and leave the pending ranges in place.
    dropped = !list->TakePending().empty() || dropped;
  } else if (list) {
    dropped = list->Count() > 0 || dropped;
    list->DeleteAll();
  }
  if (!dropped || !engine_) return;
  EditEngineHost& host = engine_->Host();
  const int mode = host.GetFunctionMode();
  if (mode != kFunctionRuledLines && mode != kFunctionRuledLineCells) static_cast<void>(ClearRangeMarks());  // always 1
  if ((flags & kCancelQuiet) == 0) {
    // Range designation reports a cancel with its own type and status; elsewhere the status tells
    // whether the cancel was asked for, 7 if so and 0 if not.
    if (mode == kFunctionRange) {
      host.FireRangeStatusChanged(kCancelRangeModeType, kCancelRangeModeStatus);
    } else {
      host.FireRangeStatusChanged(kCancelType, (flags & kCancelAsked) != 0 ? kCancelStatusAsked : kCancelStatus);
    }
  }
  static_cast<void>(UpdateRangeCommands(1));  // always 1
}

// Removes only the range being made and leaves listed and pending ones alone. It fires no range
// status event itself; callers use the answer, 1 if there was one, to decide on that.
int CEditCaret::DropRangeBeingMade() {
  if (!range_) return 0;
  const int mode = engine_ ? engine_->Host().GetFunctionMode() : 0;
  if (mode != kFunctionRuledLines && mode != kFunctionRuledLineCells) static_cast<void>(ClearRangeMarks());  // always 1
  range_.reset();
  static_cast<void>(UpdateRangeCommands(1));  // always 1
  Redisplay();
  return 1;
}

int CEditCaret::SelectAll(int mode) {
  int opened = 0;
  if (mode == kSelectToEnd) {
    opened = StartRange(kUnitToEnd);
  } else {
    if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber()) || text_->SetLine(0) < 0) return 0;
    CEditLocation first = location_;
    first.line = 0;
    first.column = 0;
    first.halfCell = 0;
    first.columnOffset = 0;
    first.unitIndex = 0;
    first.position = text_->Lines().LineStart(0);
    first.page = text_->GetPageOfLine(0);
    opened = StartRange(kUnitWholeText, &first);
  }
  // The event needs both tests, as a successful start does not by itself prove that the range
  // counts as open.
  if (opened && HasOpenRange()) engine_->Host().FireRangeStatusChanged(kOpenedType, kOpenedStatus);
  return opened;
}

// ---- Ranges from positions ---------------------------------------------------------------

int CEditCaret::SelectRange(std::int32_t start, std::int32_t end, int kind) {
  // A block cannot be described by two text positions, so that unit is refused along with invalid
  // ones.
  if (kind == kUnitBlock || !IsRangeUnit(kind)) return 0;
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list || !text_ || !text_->SelectPart(location_.PartNumber())) return 0;
  // Both ends must lie in 0 to the text length and in order. Equal ends pass this test, and
  // SetFromLocations decides about them.
  if (start < 0 || end < start || end > text_->GetTextLength()) return 0;
  // Range designation keeps the range being made while ranges wait for it.
  const bool keep = engine_->Host().GetFunctionMode() == kFunctionRange && list->PendingCount() > 0;
  if (!keep) static_cast<void>(DropRangeBeingMade());  // none to drop is no failure
  std::unique_ptr<CRangeUnit> range;
  try {
    range = std::make_unique<CRangeUnit>(engine_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  CEditLocation from = location_;
  // The start is moved back to the beginning of an element it falls into, so the range does not
  // begin in the middle of one.
  from.position = ElementStart(start);
  CEditLocation to = location_;
  to.position = end;
  to.line = -1;  // the end side: an end at a line's start closes the line before
  if (!range->MakeText() || !range->SetFromLocations(from, to, kind, 0)) return 0;
  static_cast<void>(range->ReleaseTrackedRange());  // a fresh range may hold none
  // The new range is completed in a local first. When an existing range is being kept, a failed
  // build therefore leaves it untouched, and only a finished one takes its place.
  range_ = std::move(range);
  if (HasOpenRange()) engine_->Host().FireRangeStatusChanged(kTextRangeType, kRangeOpen);
  Redisplay();
  static_cast<void>(UpdateRangeCommands(1));  // always 1
  return HasOpenRange() ? 1 : 0;
}

// A length of 0 or less moves the caret without selecting; a positive length makes a character
// range, which is hidden unless kSelectShown is given.
int CEditCaret::SelectByPosition(std::int32_t position, std::int32_t length, std::uint32_t flags) {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list || !text_ || !text_->SelectPart(location_.PartNumber()) || position < 0) return 0;
  if (length <= 0) {
    // Designation or waiting ranges protect the range being made; otherwise it is dropped, and its
    // cancel is reported only if there was one.
    const bool keep = engine_->Host().GetFunctionMode() == kFunctionRange || list->PendingCount() > 0;
    if (!keep && DropRangeBeingMade() != 0) engine_->Host().FireRangeStatusChanged(kCancelType, kCancelStatus);
    return JumpToPosition(position, kPlaceAgain);
  }
  const std::int32_t textLength = text_->GetTextLength();
  // Compares with the room that is left instead of adding, so a huge length cannot overflow. In a
  // text of 100, position 90 with length 20 is refused because 20 > 10.
  if (position > textLength || length > textLength - position) return 0;
  static_cast<void>(DropRangeBeingMade());  // none to drop is no failure
  std::unique_ptr<CRangeUnit> range;
  try {
    range = std::make_unique<CRangeUnit>(engine_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  CEditLocation from = location_;
  from.position = ElementStart(position);
  CEditLocation to = location_;
  to.position = position + length;
  to.line = -1;
  if (!range->MakeText() || !range->SetFromLocations(from, to, kUnitCharacter, 0)) return 0;
  range_ = std::move(range);
  // A hidden range returns early: it is kept, but no event, redisplay or command update announces
  // it.
  if ((flags & kSelectShown) == 0) {
    static_cast<void>(range_->SetHidden(true));  // answers the bit
    return 1;
  }
  if (HasOpenRange()) engine_->Host().FireRangeStatusChanged(kRangeReopenedType, kRangeReopened);
  Redisplay();
  static_cast<void>(UpdateRangeCommands(1));  // always 1
  return 1;
}

// Moves a position inside a multi-unit element back to its first unit. If the search answers
// column 6, which starts at 18, for position 12, and column 5 starts at 10, the result is 10. A
// position it cannot place comes back unchanged.
std::int32_t CEditCaret::ElementStart(std::int32_t position) {
  if (!text_ || text_->SetLineOfPosition(position) < 0) return position;
  const std::int32_t column = text_->FindColumnOfPosition(position, false, false);
  if (column <= 0 || text_->GetColumnPosition(column, -1, true) <= position) return position;
  // The position lies inside the column before: an element that starts there.
  const std::int32_t before = text_->GetColumnPosition(column - 1, -1, true);
  return before >= 0 && before < position ? before : position;
}

// Asks the existing range if there is one, otherwise a temporary object that is deleted on return,
// so asking never leaves a range behind.
int CEditCaret::CanStartRange(int unit) {
  if (range_) return range_->CanStartAt(unit, location_) ? 1 : 0;
  std::unique_ptr<CRangeUnit> probe;
  try {
    probe = std::make_unique<CRangeUnit>(engine_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return probe->CanStartAt(unit, location_) ? 1 : 0;
}

int CEditCaret::HasRangeInArea3() {
  if (range_ && range_->StartAreaKind() == kNoteArea) return 1;
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  for (std::int32_t i = 0; list && i < list->Count(); ++i) {
    CRangeUnit* range = list->GetRange(i, false);
    if (range && range->StartAreaKind() == kNoteArea) return 1;
  }
  return 0;
}

// ---- State -----------------------------------------------------------------------------

std::int32_t CEditCaret::IsRangeUsable() const {
  if (!HasBuiltRange()) return 0;
  const bool rangeMode = engine_ && engine_->Host().GetFunctionMode() == kFunctionRange;
  // The conditional binds last, so this reads (not range mode, or valid) ? 1 : 0. A range that is
  // built but invalid is unusable only in range designation.
  return !rangeMode || range_->IsValid() ? 1 : 0;
}

void CEditCaret::ResetRangeState() {
  range_.reset();
  static_cast<void>(ClearRangeMarks());  // always 1
}

void CEditCaret::ClearRangePick() {
  if (!rangePick_) return;
  rangePick_ = false;
  Redisplay();
}

// Lets the range follow the caret's present location, so location_ must be up to date before the
// call. The change bits it answers decide which status flags are told to the host.
void CEditCaret::FollowOpenRange() {
  if (!HasBuiltRange()) return;
  ApplyOpenRangeChange(range_->FollowCaret(location_));
}

// Takes the range over in place of the present one, and a null pointer simply leaves none. The
// correction after an edit reports its changes the same way as a caret move.
void CEditCaret::ReopenRange(std::unique_ptr<CRangeUnit> range) {
  range_ = std::move(range);
  if (range_) ApplyOpenRangeChange(range_->CorrectAfterEdit());
}

void CEditCaret::ApplyOpenRangeChange(int changed) {
  if (!range_) return;
  // A change of validity affects many flags and rebuilds them all, which covers the line flag too.
  // If only the lines changed, that one flag is enough.
  if (changed & CRangeUnit::kValidityChanged) {
    static_cast<void>(UpdateRangeCommands(1));  // always 1
  } else if ((changed & CRangeUnit::kLinesChanged) && engine_) {
    if (range_->IsSingleLine() || range_->GetUnit() == kUnitBlock) {
      engine_->Host().ClearStatusFlag(kFlagRangeSpansLines);
    } else {
      engine_->Host().SetStatusFlag(kFlagRangeSpansLines);
    }
  }
}

// Rebuilds the host's range flags from scratch: first the state without any range, then what the
// open range or the list adds. With notify 0 it stops at the first state. The answer is 1 on every
// path, so callers ignore it.
int CEditCaret::UpdateRangeCommands(int notify) {
  if (!engine_) return 1;
  CaretHost& host = engine_->Host();
  host.SetStatusFlag(kFlagNoRange);
  host.SetStatusFlag(kFlagNoRangeToo);
  for (std::uint32_t flag : kClearedFirst) host.ClearStatusFlag(flag);
  if (notify == 0) return 1;
  CEditRange* list = engine_->GetRangeList();
  const std::int32_t n = list ? list->Count() : 0;
  // A pending range pick counts as designation even when the host is in another function mode.
  const bool designating = engine_->Host().GetFunctionMode() == kFunctionRange || rangePick_;
  const auto unitFlags = [&host](const CRangeUnit& range, bool blockUnitFlag) {
    if (range.GetUnit() == kUnitBlock) {
      host.SetStatusFlag(kFlagBlockRange);
      if (blockUnitFlag) host.SetStatusFlag(kFlagBlockUnit);
      return;
    }
    host.SetStatusFlag(kFlagTextRange);
    if (!range.IsSingleLine()) host.SetStatusFlag(kFlagRangeSpansLines);
  };
  const auto hasRange = [&host] {
    host.SetStatusFlag(kFlagHasRange);
    host.ClearStatusFlag(kFlagNoRange);
    host.ClearStatusFlag(kFlagNoRangeToo);
  };
  // An open range decides the flags by itself; listed ranges beside it add only the flag for
  // several ranges.
  if (HasOpenRange()) {
    range_->NoteCommandsTold();
    hasRange();
    unitFlags(*range_, designating);
    if (n > 0) host.SetStatusFlag(kFlagSeveralRanges);
    if (designating) {
      host.SetStatusFlag(kFlagRangeDesignation);
      host.SetStatusFlag(kFlagRangeDesignationToo);
    }
    return 1;
  }
  if (n > 0) hasRange();
  if (n == 1) {
    if (const CRangeUnit* first = list->GetRange(0, false)) unitFlags(*first, false);
  } else if (n > 1) {
    // With two or more listed, their units and lines are not examined: they count together as text
    // that spans lines.
    host.SetStatusFlag(kFlagSeveralRanges);
    host.SetStatusFlag(kFlagTextRange);
    host.SetStatusFlag(kFlagRangeSpansLines);
  }
  if (designating) {
    // An open range has already returned above, so this concerns one that is built but not open.
    if (HasBuiltRange()) {
      host.SetStatusFlag(kFlagRangeDesignation);
      host.SetStatusFlag(kFlagRangeDesignationToo);
    }
    if (unitSetting_ == kUnitBlock) host.SetStatusFlag(kFlagBlockUnit);
  }
  return 1;
}

// ---- Undo replay ----------------------------------------------------------------------------

std::unique_ptr<CRangeUnit> CEditCaret::RangeFromRecord(const std::uint8_t* record) {
  // Reads the layout of WriteRangeRecord: unit at byte 0, start at 4, end at 40 and flags at 76.
  // The record must therefore hold all 80 bytes.
  const auto unit = static_cast<std::int32_t>(GetLE32(record));
  CEditLocation start, end;
  const std::uint8_t* p = ReadLocation(record + 4, start);
  p = ReadLocation(p, end);
  const std::uint32_t flags = GetLE32(p);
  // A word range is recorded by the ends it shows: its end stands after its
  // last word, whose bounds are found from its last unit, not from the text
  // after it.
  if (unit == kUnitWord && start.position >= 0 && end.position > start.position) --end.position;
  std::unique_ptr<CRangeUnit> range;
  try {
    range = std::make_unique<CRangeUnit>(engine_);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // Two record bits are translated to the range's own flags and kEndKept is passed on as it is.
  // Everything else, such as the range-pick bit, is left out.
  const std::uint32_t kept = (flags & kRecordSecondState ? CRangeUnit::kHasRuledLine : 0) |
                             (flags & kRecordHidden ? CRangeUnit::kHoldDisplay : 0) |
                             (flags & CRangeUnit::kEndKept);
  if (!range->SetFromLocations(start, end, unit, kept)) return nullptr;
  return range;
}

// Takes one selection record during a replay and answers false for an unknown type or a damaged
// record. Ranges are only collected here; SettleReplayedRanges builds them when the step is
// complete.
bool CEditCaret::ReplayRangeRecord(std::uint32_t type, CUndoManager& log) {
  // A rollback (the log locked meanwhile) takes back a failed operation's
  // text only: the operation may still run on one of the ranges, which stay.
  if (!log.IsEnabled()) {
    // The two types without data need no reading and are simply accepted.
    if (type != kRecordOpenRange && type != kRecordListedRange) return type == kRecordDropOpen || type == kRecordCancelAll;
    std::uint8_t skipped[kRangeRecordSize];
    // The data is taken off the log even though it is not used, or the next read would start in
    // the middle of this record.
    return log.PopRecordData(skipped, sizeof skipped) == kRangeRecordSize;
  }
  switch (type) {
    case kRecordOpenRange:
    case kRecordListedRange: break;
    case kRecordDropOpen:
      if (range_) cancelledOpenSerial_ = range_->Serial();
      static_cast<void>(DropRangeBeingMade());  // none to drop is no failure
      return true;
    case kRecordCancelAll:
      // Has to come before the cancel, which deletes the ranges whose serials and records are
      // noted here.
      NoteCancelledRanges();
      CancelRanges(false, 0);
      return true;
    default: return false;
  }
  std::uint8_t record[kRangeRecordSize];
  if (log.PopRecordData(record, sizeof record) != kRangeRecordSize) return false;
  // Without an engine the mode is treated as ruled lines, so the record is consumed and no range
  // is kept for later.
  const int mode = engine_ ? engine_->Host().GetFunctionMode() : kFunctionRuledLines;
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (mode == kFunctionRuledLines || mode == kFunctionRuledLineCells || !list) {
    if (type == kRecordListedRange) static_cast<void>(UpdateRangeCommands(1));  // always 1
    return true;
  }
  // The lines stand again only when the whole step is taken back: the range is made then.
  try {
    replayedRanges_.push_back({type, {}, 0});
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::copy(record, record + kRangeRecordSize, replayedRanges_.back().record.begin());
  return true;
}

// Remembers the serial of the open range, and serial and record of each listed one, so that ranges
// rebuilt later can take their old identities back.
void CEditCaret::NoteCancelledRanges() {
  if (range_) cancelledOpenSerial_ = range_->Serial();
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return;
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const CRangeUnit* range = list->GetRange(i, false);
    if (!range) continue;
    try {
      cancelledRanges_.push_back({range->Serial(), {}, false});
    } catch (const std::bad_alloc&) {
      return;  // the ranges still come back; objects holding the rest lose theirs
    }
    WriteRangeRecord(*range, range->Flags(), cancelledRanges_.back().record.data());
  }
}

// Gives rebuilt ranges the serials of the cancelled ones in two passes. Exact matches go first, so
// that the looser second pass cannot take a serial that belongs to an unchanged range.
void CEditCaret::MatchCancelledSerials() {
  // The flag word may differ; the unit and both ends say it is the same range.
  constexpr std::size_t kCompared = kRangeRecordSize - 4;
  const auto listed = [](const ReplayedRange& r) { return r.type == kRecordListedRange; };
  for (ReplayedRange& entry : replayedRanges_) {
    if (!listed(entry)) continue;
    for (CancelledRange& c : cancelledRanges_) {
      // The taken mark lets a cancelled range be matched once, so two identical ranges receive two
      // different serials.
      if (c.taken || !std::equal(c.record.begin(), c.record.begin() + kCompared, entry.record.begin())) continue;
      c.taken = true;
      entry.serial = c.serial;
      break;
    }
  }
  // What the step's edits moved pairs up in list order, within a unit.
  for (ReplayedRange& entry : replayedRanges_) {
    if (!listed(entry) || entry.serial != 0) continue;
    for (CancelledRange& c : cancelledRanges_) {
      // The first 4 bytes hold the unit, so any free range of the same unit fits. A word range
      // moved from 10 to 12 by the edits still finds its former serial here.
      if (c.taken || !std::equal(c.record.begin(), c.record.begin() + 4, entry.record.begin())) continue;
      c.taken = true;
      entry.serial = c.serial;
      break;
    }
  }
  for (ReplayedRange& entry : replayedRanges_) {
    // Serial 0 means none. It is set to 0 after the first open entry, so a second one cannot
    // receive the same serial.
    if (entry.type != kRecordOpenRange || cancelledOpenSerial_ == 0) continue;
    entry.serial = cancelledOpenSerial_;
    cancelledOpenSerial_ = 0;
  }
  // Leftovers are dropped so that they cannot be matched with the ranges of a later step.
  cancelledRanges_.clear();
  cancelledOpenSerial_ = 0;
}

void CEditCaret::SettleReplayedRanges() {
  MatchCancelledSerials();
  std::vector<ReplayedRange> replayed;
  // The member is emptied before any work, so the entries are gone even if there is no list and
  // cannot be settled twice.
  replayed.swap(replayedRanges_);
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return;
  for (const ReplayedRange& entry : replayed) {
    std::unique_ptr<CRangeUnit> range = RangeFromRecord(entry.record.data());
    if (!range) continue;
    if (entry.serial != 0) range->TakeOverSerial(entry.serial);
    if (entry.type == kRecordListedRange) {
      static_cast<void>(range->Commit((range->Flags() & CRangeUnit::kEndKept) != 0));  // a range without positions is listed as recorded
      // AddRange receives the pointer itself; what is left after a refusal is deleted.
      if (!list->AddRange(range, true)) range.reset();
      static_cast<void>(UpdateRangeCommands(1));  // always 1
      continue;
    }
    // The flag word is read from the record's last 4 bytes, at offset 76, because RangeFromRecord
    // does not pass the range-pick bit on.
    const std::uint32_t flags = GetLE32(entry.record.data() + kRangeRecordSize - 4);
    range_.reset();
    if (range->GetUnit() == kUnitBlock) {
      // A block is listed at once; the caret keeps no range being made.
      if (!list->AddRange(range, false)) range.reset();
    } else {
      range_ = std::move(range);
    }
    rangePick_ = (flags & kRecordRangePick) != 0;
  }
}

// Runs after the text has been put back: builds the replayed ranges, removes listed ones that no
// longer hold, then tells the host what remains.
void CEditCaret::RefreshRangesAfterUndo() {
  SettleReplayedRanges();
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return;
  // Runs backwards because removing an entry moves the later ones down, which would make a forward
  // loop skip one.
  for (std::int32_t i = list->Count() - 1; i >= 0; --i) {
    CRangeUnit* range = list->GetRange(i, false);
    if (range) range->RefreshDisplay();
    if (!range || !range->IsValid()) static_cast<void>(list->RemoveRangeAt(i, false));  // always 1 for a listed index
  }
  if (range_) {
    // The ends are copied out first because the same range is set anew from them. If the text no
    // longer accepts them, the range is given up.
    const CEditLocation start = range_->GetStart();
    const CEditLocation end = range_->GetEnd();
    if (!range_->SetFromLocations(start, end, range_->GetUnit(), range_->Flags())) range_.reset();
  }
  if (HasOpenRange()) {
    engine_->Host().FireRangeStatusChanged(kTextRangeType, kRangeOpen);
  } else if (list->Count() > 0) {
    engine_->Host().FireRangeStatusChanged(kTextRangeType, kRangesRemain);
  }
  static_cast<void>(UpdateRangeCommands(1));  // always 1
}

void CEditCaret::RefreshRangesAfterRollback() {
  // A rollback that touched no selection record ends here, so the host receives no event and the
  // list is not checked.
  if (replayedRanges_.empty() && cancelledRanges_.empty() && cancelledOpenSerial_ == 0) return;
  RefreshRangesAfterUndo();
}

// ---- The unit by command, range designation's step back ------------------------------------

int CEditCaret::MapRangeUnitCommand(int argument, bool listEmpty) {
  // Arguments 0 to 3 map to units 1 to 4. Argument 4 means a block only while nothing is listed
  // and the whole text otherwise, as does any unknown argument.
  switch (argument) {
    case 0:
    case 1:
    case 2:
    case 3: return argument + 1;
    case 4: return listEmpty ? kUnitBlock : kUnitWholeText;
    case 7: return kUnitCharacter;
    default: return kUnitWholeText;
  }
}

int CEditCaret::SetRangeUnitByCommand(int argument) {
  const int unit = MapRangeUnitCommand(argument, RangeListCount() == 0);
  // Without a built range only the setting for the next one changes. That answers 1, where
  // SetRangeUnit would answer 0 outside range designation.
  if (!HasBuiltRange()) {
    unitSetting_ = unit;
    return 1;
  }
  return SetRangeUnit(unit);
}

// Takes range designation back by one stage. A built range is dropped and the caret goes to its
// start; without one, the range made last is reopened and the caret goes to its end, ready to
// extend it.
bool CEditCaret::CloseRangeMode(bool usePending) {
  if (!IsRangeMode()) return false;
  bool done = false;
  if (HasBuiltRange()) {
    // Copied before the drop, which deletes the range.
    const CEditLocation start = range_->NormalizedStart();
    done = DropRangeBeingMade() != 0;
    static_cast<void>(SetLocation(start.column, start.line, kPlaceAgain));  // a start gone from the text leaves the caret
  } else if (usePending ? ReopenLastPending() : ReopenLastMade()) {
    const CEditLocation end = range_->GetEnd();
    static_cast<void>(SetLocation(end.column, end.line, kPlaceAgain));  // as above
    done = true;
  }
  static_cast<void>(UpdateRangeCommands(1));  // always 1
  return done;
}

// Checks the ranges after a change of the text and drops those that cannot be made valid. The open
// range is listed for the check, so it passes the same test, and is reopened afterwards.
int CEditCaret::ModifyRanges() {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  if (!list) return 0;
  bool changed = false;
  std::int32_t openIndex = -1;
  // Its index is remembered because the loop below may move it; commands are held back since the
  // range is only listed for now.
  if (HasOpenRange() && EndRange(kEndKeepCommands) == 1) openIndex = list->Count() - 1;
  for (std::int32_t i = list->Count() - 1; i >= 0; --i) {
    CRangeUnit* range = list->GetRange(i, false);
    // Revalidation is asked only of stale ranges; the others stay as they are.
    if (range && (!range->IsStale() || range->Revalidate(1))) continue;
    static_cast<void>(list->RemoveRangeAt(i, false));  // always 1 for a listed index
    changed = true;
    if (i == openIndex) openIndex = -1;
    // Removing an entry before the open range moves it down by one: with openIndex 3, removing
    // index 1 leaves it at 2.
    if (i < openIndex) --openIndex;
  }
  // TakeLast can only hand back the final entry, so the range is reopened only if it still is that
  // one.
  if (openIndex >= 0 && openIndex == list->Count() - 1) {
    MakeReopenedRangeOpen(list->TakeLast());
  } else if (openIndex >= 0) {
    changed = true;  // the range being made stays in the list
  }
  if (changed) static_cast<void>(UpdateRangeCommands(1));  // always 1
  if (!HasOpenRange()) {
    engine_->Host().FireRangeStatusChanged(IsRangeMode() ? kCancelRangeModeType : kTextRangeType, kRangesRemain);
  }
  return 1;
}

int CEditCaret::RetrackRanges(std::uint16_t part, std::int32_t end, std::int32_t start) {
  // The parameters come end first; either order is accepted, as the comparisons below need start
  // <= end.
  if (end < start) std::swap(start, end);
  if (range_ && range_->NormalizedStart().PartNumber() == part) {
    const std::int32_t at = range_->NormalizedStart().position;
    std::int32_t store = 0, from = 0, to = 0;
    // The open range is renewed only if it begins within the changed span and its tracked range
    // can still be read.
    if (at >= start && at <= end && range_->ReadTrackedRange(store, from, to)) {
      // The span as the tracked range followed the change, held anew.
      range_->TakeUnion(from, to);
      // The old tracking is released before the new one is registered, so that the range does not
      // hold two.
      static_cast<void>(range_->ReleaseTrackedRange());  // it was just read
      static_cast<void>(range_->RegisterTrackedRange());  // a table that refuses leaves the range untracked
    }
  }
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  bool changed = false;
  // Without a list the index starts at -1 and the loop does not run.
  for (std::int32_t i = list ? list->Count() - 1 : -1; i >= 0; --i) {
    CRangeUnit* range = list->GetRange(i, false);
    if (!range || range->NormalizedStart().PartNumber() != part) continue;
    // Ranges lying wholly before or after the span are skipped. With a span of 20 to 30, one from
    // 5 to 19 is left alone, while one ending at 20 is checked.
    if (range->NormalizedStart().position > end || range->NormalizedEnd().position < start) continue;
    if (range->Revalidate(1) == 1) continue;
    static_cast<void>(list->RemoveRangeAt(i, false));  // always 1 for a listed index
    changed = true;
  }
  if (changed) static_cast<void>(UpdateRangeCommands(1));  // always 1
  return changed ? 1 : 0;
}

// ---- Display ------------------------------------------------------------------------------

void CEditCaret::HideReverseRanges() {
  // Hiding keeps the ranges themselves, so ShowReverseRanges can bring them back later.
  if (CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr) {
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      if (CRangeUnit* range = list->GetRange(i, false)) range->HideDisplay();
    }
  }
  if (range_) range_->HideDisplay();
}

void CEditCaret::ShowReverseRanges() {
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  const std::int32_t listed = list ? list->Count() : 0;
  for (std::int32_t i = 0; i < listed; ++i) {
    if (CRangeUnit* range = list->GetRange(i, false)) range->ShowRegion();
  }
  // Only one event is sent: the range being made takes precedence over listed ones.
  if (range_) {
    range_->ShowRegion();
    engine_->Host().FireRangeStatusChanged(kTextRangeType, kRangeOpen);
  } else if (listed > 0) {
    engine_->Host().FireRangeStatusChanged(kTextRangeType, kRangesRemain);
  }
  static_cast<void>(UpdateRangeCommands(1));  // always 1
}

// Passes the changed lines to the range being made and to each listed one; the update itself is
// left to the ranges, and no event or flag changes here.
void CEditCaret::RefreshRangeLines(std::uint16_t part, std::int32_t first, std::int32_t last) {
  if (range_) range_->UpdateRegionLines(part, first, last);
  CEditRange* list = engine_ ? engine_->GetRangeList() : nullptr;
  for (std::int32_t i = 0; list && i < list->Count(); ++i) {
    if (CRangeUnit* range = list->GetRange(i, false)) range->UpdateRegionLines(part, first, last);
  }
}

}  // namespace mavo::ovmavo
