// The keyboard ruled-line operations and the control's four key commands.

#include "editor-control/editing/keisen_key_commands.h"

#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/rulelines/keisen_stretch.h"

namespace mavo::ovmavo {
namespace {

constexpr int kTextEditing = 1;
constexpr int kRuledLineDrawing = 2;
constexpr int kTextCaret = 0;
constexpr int kGridCaret = 1;

// Passes the worker's own result through, where 0 means the stretch was refused. The final return
// gives the same refusal for an operation value outside the four.
int RunWorker(CKeisenStretch& worker, KeisenKeyOperation operation, const KeisenLocation& at) {
  switch (operation) {
    case KeisenKeyOperation::kBackward: return worker.StretchLeft(at);
    case KeisenKeyOperation::kForward: return worker.StretchRight(at);
    case KeisenKeyOperation::kNextLine: return worker.StretchDown(at);
    case KeisenKeyOperation::kPreviousLine: return worker.StretchUp(at);
  }
  return 0;
}

// Clears the busy mark on every way out.
struct BusyMark {
  KeisenKeyHost& host;
  explicit BusyMark(KeisenKeyHost& h) : host(h) { host.SetCaretBusy(true); }
  ~BusyMark() { host.SetCaretBusy(false); }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;
};

}  // namespace

// Refuses before touching anything when the caret is not in text editing. The caret point is read
// first, so the grid caret is placed from where the text caret stood before the area update and
// the mode change.
int BeginKeyboardKeisen(KeisenKeyHost& host) {
  if (host.GetCaretMode() != kTextEditing) return 0;
  const Point point = host.GetCaretPoint();
  host.UpdateArea();
  host.SetCaretModeWord(kRuledLineDrawing);
  host.SetCaretKind(kGridCaret, point);
  return 1;
}

// Keeps the line and column the caret has reached, takes the middle of that cell as the new point,
// and drops the half-cell and column offset, which only have meaning on the grid.
int EndKeyboardKeisen(KeisenKeyHost& host) {
  CEditLocation at = host.GetLocation();
  const Point point = host.MidCellPoint(at.line, at.column);
  at.halfCell = 0;
  at.columnOffset = 0;
  host.SetLocation(at);
  host.SetCaretModeWord(kTextEditing);
  host.SetCaretKind(kTextCaret, point);
  host.RedisplayCaret();
  return 1;
}

int RunKeisenKeyOperation(KeisenKeyHost& host, KeisenKeyOperation operation) {
  // Tested before BusyMark is built: a nested call must leave here without running a destructor
  // that would clear the outer call's mark.
  if (host.IsCaretBusy() || !host.HasUndoLog()) return 0;
  BusyMark busy(host);
  if (!BeginKeyboardKeisen(host)) return 0;
  std::unique_ptr<CKeisenStretch> worker = host.MakeStretch();
  if (!worker) {
    static_cast<void>(EndKeyboardKeisen(host));  // always 1
    return 0;
  }
  const KeisenLocation at = ToKeisenLocation(host.GetLocation());
  // Closes whatever step was open, so the rollback below undoes only what this worker wrote and
  // not the user's earlier typing.
  host.EndUndoStep();
  if (RunWorker(*worker, operation, at)) {
    static_cast<void>(EndKeyboardKeisen(host));  // always 1
    return 1;
  }
  host.RollbackUndoStep();
  const std::int32_t number = worker->GetMessageId();
  if (number != 0) host.ShowError(number);
  static_cast<void>(EndKeyboardKeisen(host));  // always 1
  return 0;
}

bool HandleKeisenKeyCommand(KeisenKeyCommandHost& host, std::uint32_t command) {
  using keisen_keys::kDown;
  using keisen_keys::kLeft;
  using keisen_keys::kRight;
  using keisen_keys::kUp;
  if (command != kLeft && command != kRight && command != kUp && command != kDown) return false;
  // A recognised command counts as handled even when it may not run, so the caller gets false only
  // for foreign commands.
  if (!host.MayRunKeisenKeys()) return true;
  host.SetSubMode(keisen_keys::kSubMode);
  if (!host.AreShiftAndCtrlDown()) {
    host.LeaveSubMode();
    return true;
  }
  // Operations follow the writing direction, not the screen. In vertical writing the next line
  // lies to the left, so kLeft becomes kNextLine and ends in StretchDown, while kUp becomes
  // kBackward and ends in StretchLeft.
  const bool vertical = host.IsVerticalWriting();
  KeisenKeyOperation operation = KeisenKeyOperation::kBackward;
  switch (command) {
    case kLeft: operation = vertical ? KeisenKeyOperation::kNextLine : KeisenKeyOperation::kBackward; break;
    case kRight: operation = vertical ? KeisenKeyOperation::kPreviousLine : KeisenKeyOperation::kForward; break;
    case kUp: operation = vertical ? KeisenKeyOperation::kBackward : KeisenKeyOperation::kPreviousLine; break;
    default: operation = vertical ? KeisenKeyOperation::kForward : KeisenKeyOperation::kNextLine; break;
  }
  if (host.RunOperation(operation) == 0) host.SetSubMode(0);
  // The arrow command runs for line-crossing operations even if the stretch was refused; moves
  // along the line skip it.
  if (operation == KeisenKeyOperation::kNextLine || operation == KeisenKeyOperation::kPreviousLine) {
    host.RunArrowCommand(command);
  }
  return true;
}

}  // namespace mavo::ovmavo
