// The caret's ruled-line press, release and grid moves.

#include "editor-control/caret/caret_keisen_entries.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {
namespace {

// Moves the caret over a grid of half columns and half lines, and passes presses and releases in
// the pane to the ruled-line controller. The four moves ask lineGrid for row lengths and write the
// location only when a step is accepted; a refusal leaves it alone and sets the status.
// KeisenPress can first switch a text caret to ruled-line mode for a one-shot pen, and
// KeisenRelease switches back once no operation is active.
constexpr std::int32_t kRefused = 100;
// Status of a refused move when the constraint holds that direction; kRefused is used when it does
// not.
constexpr std::int32_t kKept = 101;
constexpr int kTextEditing = 1;
constexpr int kRuledLineDrawing = 2;
constexpr int kFunctionText = 1;
constexpr int kFunctionRuledLines = 2;
constexpr std::uint32_t kFlagPenOn = 1;

bool IsGridStepOne(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 11; }

// Grid places count from 1, two to a column: column 3 gives 7 at half 0 and 8 at half 1. A row of
// 4 columns has length 8, so index and row length compare directly. The clamped sums keep a huge
// column from wrapping to a small index.
std::int32_t GridIndexOf(std::int32_t column, std::int32_t half) {
  return ClampedAdd(ClampedAdd(ClampedAdd(column, column), 1), half);
}

// The next line a move may go to; -1 when the constraint or the bounds refuse it.
std::int32_t NextLine(const KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  // A held line refuses before any bound is looked at, so a sideways move cannot wrap to another
  // line either.
  if (c.constraint & CKeisenEditController::kKeepLine) return -1;
  const std::int32_t next = ClampedAdd(c.location.line, 1);
  if (next > c.grid.highLine || lineGrid(next) < 0) return -1;
  return next;
}

// The line before the caret's a move may go to; -1 when refused.
std::int32_t PreviousLine(const KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  if (c.constraint & CKeisenEditController::kKeepLine) return -1;
  const std::int32_t previous = ClampedSub(c.location.line, 1);
  if (previous < 0 || previous < c.grid.lowLine || lineGrid(previous) < 0) return -1;
  return previous;
}

}  // namespace

int KeisenGridRight(KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  std::int32_t column = c.location.column;
  std::int32_t half = c.location.halfCell;
  if (c.grid.columnUnit == 2) {
    if (half == 0) {
      half = 1;
    } else {
      half = 0;
      column = ClampedAdd(column, 1);
    }
  } else {
    // On whole-column steps the half is kept. With v6Mode 1 a caret at half 1 steps two columns,
    // except for the operation kinds in IsGridStepOne.
    const bool two = c.v6Mode == 1 && half == 1 && !IsGridStepOne(c.operationKind);
    column = ClampedAdd(column, two ? 2 : 1);
  }
  std::int32_t limit = std::min(lineGrid(c.location.line), c.grid.highColumn);
  // Added after the bound is applied, so the extra place may lie one past it. In a row of length
  // 20, column 9 at half 1 is the last place; column 10 at half 0, index 21, needs this flag.
  if (c.extraColumn) limit = ClampedAdd(limit, 1);
  if (GridIndexOf(column, half) <= limit) {
    c.location.column = column;
    c.location.halfCell = half;
    return 1;
  }
  // Either flag stops the move at the row's end; otherwise it goes on to the next line.
  if (!c.stopLineEdge && !c.stayOnLine) {
    const std::int32_t next = NextLine(c, lineGrid);
    if (next >= 0) {
      c.location.line = next;
      c.location.column = c.grid.hasBounds ? std::max(c.grid.lowColumn, 0) : 0;
      c.location.halfCell = 0;
      return 1;
    }
  }
  c.status = (c.constraint & CKeisenEditController::kKeepColumn) ? kKept : kRefused;
  return 0;
}

int KeisenGridDown(KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  // The column offset carries the line half on the grid.
  std::int32_t& lineHalf = c.location.columnOffset;
  if (c.grid.lineUnit == 2 && lineHalf == 0) {
    lineHalf = 1;
    return 1;
  }
  const std::int32_t next = NextLine(c, lineGrid);
  if (next < 0) {
    c.status = (c.constraint & CKeisenEditController::kKeepLine) ? kKept : kRefused;
    return 0;
  }
  c.location.line = next;
  if (c.grid.lineUnit == 2) lineHalf = 0;
  return 1;
}

int KeisenGridLeft(KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  std::int32_t column = c.location.column;
  std::int32_t half = c.location.halfCell;
  if (c.grid.columnUnit == 2) {
    if (half == 1) {
      half = 0;
    } else {
      half = 1;
      column = ClampedSub(column, 1);
    }
  } else {
    const bool two = c.v6Mode == 1 && half == 1 && !IsGridStepOne(c.operationKind);
    column = ClampedSub(column, two ? 2 : 1);
  }
  // Place 1 is the lowest even without bounds, so a step left from column 0 at half 0, which gives
  // index 0, leaves the row.
  const std::int32_t low = c.grid.hasBounds ? std::max(c.grid.lowColumn, 1) : 1;
  if (column >= 0 && GridIndexOf(column, half) >= low) {
    c.location.column = column;
    c.location.halfCell = half;
    return 1;
  }
  if (!c.stopLineEdge && !c.stayOnLine) {
    const std::int32_t previous = PreviousLine(c, lineGrid);
    if (previous >= 0) {
      // The previous line's last grid place the bounds allow.
      std::int32_t last = std::min(lineGrid(previous), c.grid.highColumn);
      if (c.extraColumn) last = ClampedAdd(last, 1);
      // An empty row still offers place 1, so the caret lands on column 0 at half 0. The two lines
      // after the line change undo GridIndexOf: 20 gives column 9 at half 1, and 19 gives column 9
      // at half 0.
      last = std::max(last, 1);
      c.location.line = previous;
      c.location.column = (last - 1) / 2;
      c.location.halfCell = (last - 1) % 2;
      return 1;
    }
  }
  c.status = (c.constraint & CKeisenEditController::kKeepColumn) ? kKept : kRefused;
  return 0;
}

int KeisenGridUp(KeisenGridCaret& c, const KeisenLineGrid& lineGrid) {
  std::int32_t& lineHalf = c.location.columnOffset;
  if (c.grid.lineUnit == 2 && lineHalf != 0) {
    lineHalf = 0;
    return 1;
  }
  const std::int32_t previous = PreviousLine(c, lineGrid);
  if (previous < 0) {
    c.status = (c.constraint & CKeisenEditController::kKeepLine) ? kKept : kRefused;
    return 0;
  }
  c.location.line = previous;
  if (c.grid.lineUnit == 2) lineHalf = 1;
  return 1;
}

// Returns what the controller's Press gives, or 0 without a controller. The pen is prepared only
// from text editing; a press made while already drawing goes straight to the controller.
int KeisenPress(KeisenPenHost& host, std::uint32_t modifiers) {
  const int pen = host.GetPen();
  if (pen >= 1 && pen <= 4 && host.GetCaretMode() == kTextEditing) {
    host.CancelRanges();
    // Set before the mode change because the caret's controller takes this option when it is
    // constructed.
    host.SetStartOption(pen == 3 ? 1 : (pen == 4 ? 5 : 2));
    if (host.SetFunctionMode(kFunctionRuledLines)) {
      if (CKeisenEditController* controller = host.GetController(); controller && controller->GetEngine()) {
        CKeisenEngine& engine = *controller->GetEngine();
        // The engine's own line type is handed back to it, so only style and colour come from the
        // settings.
        engine.SetLineSettings(engine.LineType(), host.SettingStyle(), host.SettingColour());
        if (auto* make = dynamic_cast<CKeisenMakeEngine*>(&engine)) {
          make->SetBackColour(0);
          make->SetExecutionMode(pen == 1 || pen == 3 ? 1 : 2);
        }
        if (pen == 4) engine.SetDrawingState(2);
        static_cast<void>(controller->SetLinePosition(host.SettingLinePosition() != 0));  // false only without an engine
        static_cast<void>(controller->SetColumnPosition(host.SettingColumnPosition() != 0));  // likewise
      }
    }
  }
  // Asked for again, since the mode change above can alter which controller the caret has.
  CKeisenEditController* controller = host.GetController();
  if (!controller) return 0;
  return controller->Press((modifiers & kKeisenModifierFlag1) != 0, (modifiers & kKeisenModifierFlag2) != 0,
                           (modifiers & kKeisenModifierFlag3) != 0);
}

int KeisenRelease(KeisenPenHost& host, int kind, std::uint32_t modifiers) {
  CKeisenEditController* controller = host.GetController();
  int result = 0;
  if (controller) {
    result = controller->Release((modifiers & kKeisenModifierFlag1) != 0, (modifiers & kKeisenModifierFlag2) != 0,
                                 (modifiers & kKeisenModifierFlag3) != 0, kind);
    if (kind == 1 && controller->OperationKind() == 2) host.FollowUpOperationTwo();
  }
  const int pen = host.GetPen();
  // The host's controller is compared with the one used for the release before IsActive is called,
  // so a controller replaced meanwhile is not touched.
  const bool stillActive = controller && host.GetController() == controller && controller->IsActive();
  // An operation still under way keeps ruled-line mode, so the next press can carry it on.
  if (pen >= 1 && pen <= 4 && !stillActive && host.GetCaretMode() == kRuledLineDrawing) {
    static_cast<void>(host.SetFunctionMode(kFunctionText));  // a refusal keeps the ruled-line mode, nothing to undo
    host.RedisplayCaret();
    // Only a release of kind 1 uses up the pen; after other kinds it stays set, and the next press
    // in text editing starts ruled lines again.
    if (kind == 1) {
      host.ResetPen();
      host.RefreshBars();
      host.ClearStatusFlag(kFlagPenOn);
    }
  }
  return result;
}

}  // namespace mavo::ovmavo
