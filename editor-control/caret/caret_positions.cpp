// Where the caret returns after an undo step, after loading a document and
// for the older file format.

#include <algorithm>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {
namespace {

// Record kinds choose how the saved column is read: 3 goes back to a page point, 1 holds a grid
// column, 2 holds a cell with its half, and other kinds hold a plain text column.
constexpr int kUndoPagePoint = 3;
constexpr int kGridEditMode = 2;

// Rounds an even grid column up, so 4 becomes 5 and 5 stays. An odd column gives remainder 0 in
// (grid - 1) & 1, which is the first half of a cell.
std::int32_t MakeOdd(std::int32_t grid) { return (grid & 1) ? grid : grid + 1; }

}  // namespace

void CEditCaret::SaveUndoCaret(const UndoCaretRecord& record) {
  try {
    // The buffer is allocated on the first save and overwritten by later ones until a restore uses
    // it up.
    if (!undoCaret_) undoCaret_ = std::make_unique<UndoCaretRecord>();
    *undoCaret_ = record;
  } catch (const std::bad_alloc&) {
    // Without memory the caret simply stays where the replay leaves it.
  }
}

void CEditCaret::RestoreCaretAfterUndo() {
  if (!undoCaret_) {
    Redisplay();
    return;
  }
  HideCaret();
  // The record is copied out and the member emptied before the caret moves, so a saved record
  // serves one restore and a second call only redisplays.
  const UndoCaretRecord record = *undoCaret_;
  undoCaret_.reset();
  if (engine_) static_cast<void>(JumpToLocation(record.location.GetArea(*engine_), record.location.page));  // a vanished area keeps the caret's own
  placement_ |= kPendingRestoredByUndo;
  // Set even when the jump was refused, because the moves below start from the recorded location.
  location_ = record.location;
  if (record.kind == kUndoPagePoint) {
    if (caretKind_ == kObjectCaret) {
      point_ = {record.x, record.y};
      Redisplay();
    } else {
      static_cast<void>(MoveToPoint({record.x, record.y}, kPlaceAgain, 0, -1));  // a refused point keeps the record's location
    }
  } else if (caretKind_ == kTextCaret || caretKind_ == kGridCaret) {
    const std::int32_t line = record.location.line;
    std::int32_t grid;
    switch (record.kind) {
      case 1: grid = caretKind_ == kGridCaret && caretMode_ == kGridEditMode ? MakeOdd(record.location.column)
                                                                            : record.location.column;
        break;
      // Two grid columns make a cell and counting starts at 1: cell 4 with half 1 gives 2 * 4 + 1
      // + 1 = 10. A grid caret turns that back into cell (10 - 1) / 2 = 4 and half 9 & 1 = 1.
      case 2: grid = 2 * record.location.column + 1 + record.location.halfCell; break;
      default: grid = -1; break;
    }
    if (caretKind_ == kTextCaret) {
      const std::int32_t column = grid < 0 ? record.location.column : GridToTextColumn(line, grid);
      static_cast<void>(SetLocation(column, line, kPlaceAgain));  // a refusal sets the status the caller reads
    } else {
      if (grid < 0) {
        grid = TextToGridColumn(line, record.location.column);
        if (caretMode_ == kGridEditMode) grid = MakeOdd(grid);
      }
      if (SetLocation((grid - 1) / 2, line, kPlaceAgain)) {
        // Written only once SetLocation has accepted the cell. Kind 1 recorded the half itself;
        // for the others it follows from the parity of the grid column.
        location_.halfCell = record.kind == 1 ? record.location.halfCell : (grid - 1) & 1;
        location_.columnOffset = record.location.columnOffset;
      }
    }
  } else {
    Redisplay();
  }
  ShowCaret();
}

void CEditCaret::NoteOldFileCaret(std::int32_t column, std::int32_t line) {
  try {
    auto entry = std::make_unique<CPositionEntry>();
    entry->location.part = 0;
    entry->location.position = -1;
    entry->location.column = static_cast<std::int16_t>(column);
    entry->location.line = static_cast<std::int16_t>(line);
    // Entry and flag change only after the allocation succeeded, so a failure leaves both as they
    // were.
    stored_ = std::move(entry);
    placement_ |= kPendingOldFileCaret;
  } catch (const std::bad_alloc&) {
    // The caret is recomputed after the load instead.
  }
}

void CEditCaret::GetOldFileCaret(std::int32_t& column, std::int16_t& line) {
  column = 0;
  line = static_cast<std::int16_t>(location_.line);
  CaretLineBox box;
  // Without a view, a line box or a usable pitch the column stays 0, while the line has already
  // been answered.
  if (!view_ || !view_->GetLineBox(location_.PartNumber(), location_.line, box) || box.charPitch < 1) return;
  // The inverse of the conversion in RestoreAfterLoad: a caret at x 240 on a line of pitch 100 is
  // reported as column 2.
  column = view_->GetColumnX(location_.PartNumber(), location_.line, location_.column) / box.charPitch;
}

void CEditCaret::KeepReturnPosition(const CaretLocationRecord& at) {
  returnPosition_ = at;
  hasReturnPosition_ = true;
  try {
    auto entry = std::make_unique<CPositionEntry>();
    entry->location.page = at.page;
    entry->location.position = at.unit;
    entry->location.column = at.column;
    entry->location.line = at.line;
    entry->location.part = at.textPart;
    stored_ = std::move(entry);
    // This column is a text column, so RestoreAfterLoad must not convert it from character
    // pitches.
    placement_ &= ~kPendingOldFileCaret;
  } catch (const std::bad_alloc&) {
    // An entry kept from an earlier call would send the caret to an outdated place;
    // returnPosition_ is already set and stays valid.
    stored_.reset();
  }
}

void CEditCaret::RestoreAfterLoad() {
  if (!stored_ || !engine_ || !text_) {
    RecomputeIfStale();
    RefreshInputStyle();
    return;
  }
  const CEditLocation at = stored_->location;
  std::int32_t column = at.column;
  if ((placement_ & kPendingOldFileCaret) && view_ && text_->SelectPart(at.PartNumber()) &&
      text_->SetLine(at.line) >= 0) {
    // The older format counts columns in character pitches of the area's line.
    CaretLineBox box;
    column = 0;
    if (view_->GetLineBox(at.PartNumber(), at.line, box) && box.length > 0 && box.charPitch > 0 &&
        box.length / box.charPitch > 0) {
      // The line is divided into whole pitches and the remainder spread over them: length 1000 and
      // pitch 30 give 33 cells, so column 10 lies at 10 * 1000 / 33 = 303. The product is taken in
      // 64 bits so that it cannot overflow, and the test above keeps the divisor from being 0.
      const std::int64_t x = static_cast<std::int64_t>(at.column) * box.length / (box.length / box.charPitch);
      column = std::max(view_->GetColumnAtX(at.PartNumber(), at.line, static_cast<std::int32_t>(x), 0), 0);
    }
  }
  if (!text_->Parts().PartExists(at.PartNumber()) || !text_->SelectPart(at.PartNumber())) {
    SetStatus(kStatusNoModeObject);
  } else {
    location_.part = at.part;
    location_.page = at.page;
    static_cast<void>(SetLocation(column, at.line, kPlaceAgain));  // a line past the text leaves the status set
  }
  // Flag and entry are dropped whether or not the part was found, so one load uses them once.
  placement_ &= ~kPendingOldFileCaret;
  stored_.reset();
  // Typing goes on with the attributes found where the caret now stands.
  RefreshInputStyle();
}

}  // namespace mavo::ovmavo
