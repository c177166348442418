// How a command runs: the row's checks, its handler, and the statements it
// records when the handler succeeded.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/commands/command_handlers.h"
#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_manager.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

// Takes a command id through lookup, checks, handler and macro recording. RunCommand finds the
// row, tells the observer, makes sure the engine objects exist, tests the row's check bits against
// the control's state, and calls the handler. Only a non-zero answer from the handler leads to the
// row's statements being recorded. The observer pair is shared by all controls, and handlers may
// come back into RunCommand for another id.
constexpr std::uint32_t kFlagJumpRefused1 = 14;
constexpr std::uint32_t kFlagJumpRefused2 = 36;
constexpr std::uint32_t kDocFieldMode = 1u << 0;
constexpr std::uint32_t kDocCorrectionMode = 1u << 1;
constexpr std::uint32_t kDocEditingDisapproved = 1u << 29;
constexpr std::uint32_t kSummarizerSubModeLock = 512;
constexpr std::int32_t kModeFigure = 10;
constexpr std::int32_t kModeKeisenEdit = 13;
constexpr std::int32_t kModeFrame = 16;

CommandObserver gObserver = nullptr;
void* gObserverContext = nullptr;

// Dereferences the caret and the edit object untested, so RunCommand must rule out null first.
bool ChecksPass(CVantorControl& control, std::uint32_t checks) {
  CEditCaret& caret = *control.GetEditCaret();
  CEditPublic& edit = *control.GetEditPublic();
  const std::uint32_t doc = control.GetDocumentStateFlags();
  const bool idle = caret.IsFrameUnitIdle();
  const bool busy = caret.IsFrameUnitBusy();
  const bool keyMode = caret.IsFrameUnitKeyMode();
  struct Rule {
    std::uint32_t check;
    bool passes;
  };
  // The whole table is evaluated on every call, whatever bits are asked for, so a rule must stay
  // free of side effects.
  const Rule rules[] = {
      {kCheckNoJump, !control.IsStatusFlagSet(kFlagJumpRefused1) && !control.IsStatusFlagSet(kFlagJumpRefused2)},
      {kCheckHoldClear, caret.HoldWord() == 0},
      {kCheckNoFrameIdleOrBusy, !idle && !busy},
      {kCheckNoFrameBusy, !busy},
      {kCheckNoFrameBusyOrKey, !busy && !keyMode},
      {kCheckFrameNotReady, !caret.IsFrameUnitReady()},
      {kCheckFrameIdleFree, idle && !keyMode && !busy},
      {kCheckNoKeisenEdit, !caret.IsKeisenEditActive()},
      {kCheckDocBit0, (doc & kDocFieldMode) == 0},
      {kCheckDocBit1, (doc & kDocCorrectionMode) == 0},
      {kCheckDocBit29, (doc & kDocEditingDisapproved) == 0},
      {kCheckNotRecording, !control.IsMacroRecording()},
      {kCheckFigureFree, !(control.EditMode() == kModeFigure && edit.IsFigureHostBusy())},
      {kCheckSubModeAllowed, (edit.SummarizerFlags() & kSummarizerSubModeLock) == 0 &&
                                 (doc & (kDocFieldMode | kDocCorrectionMode)) == 0 && control.EditMode() != kModeFrame},
  };
  // A rule can refuse only if its bit is in checks; with checks 0 every command passes.
  return std::all_of(std::begin(rules), std::end(rules),
                     [checks](const Rule& r) { return (checks & r.check) == 0 || r.passes; });
}

void RecordStatements(CVantorControl& control, const CommandRow& row) {
  // This bit has no rule above, so it never stops the command, only its recording. The mode is
  // read after the handler ran, so a mode the handler set counts.
  if ((row.checks & kCheckRecordOutside13) && control.EditMode() == kModeKeisenEdit) return;
  for (std::uint8_t i = 0; i < row.recordCount && i < row.record.size(); ++i) {
    const MacroStatement& s = row.record[i];
    control.RecordMacroCall(s.function, s.count, s.args.data());
  }
}

}  // namespace

const CommandRow* FindCommandRow(std::uint16_t id) {
  const auto rows = CommandRows();
  // The binary search needs the rows in ascending id order. It stops at the first id not below the
  // wanted one, hence the equality test: with rows 10 and 20, id 15 lands on 20 and answers null.
  auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const CommandRow& r, std::uint16_t v) { return r.id < v; });
  return it != rows.end() && it->id == id ? &*it : nullptr;
}

// True means the id has a row, not that the command did anything: a refused check answers true as
// well.
bool RunCommand(CVantorControl& control, std::uint16_t id) {
  const CommandRow* row = FindCommandRow(id);
  if (!row) return false;
  // Called before the checks, so the observer also hears of commands that are then refused.
  if (gObserver) gObserver(id, gObserverContext);
  // Every handler works on the engine: without it a command has no effect.
  if (!control.GetEditPublic() || !control.GetEditCaret() || !control.GetTileManager()) return true;
  if (!ChecksPass(control, row->checks)) return true;
  if (row->handler(control, *row) != 0) RecordStatements(control, *row);
  return true;
}

void RunArrowCommandOfRow(CVantorControl& control, std::uint32_t command) {
  // The range test comes before the narrowing cast; otherwise 65537 would wrap to 1 and find the
  // wrong row.
  const CommandRow* row = command <= 0xFFFF ? FindCommandRow(static_cast<std::uint16_t>(command)) : nullptr;
  if (!row || row->args[0] <= 0 || row->args[0] > 0xFFFF) return;
  static_cast<void>(RunCommand(control, static_cast<std::uint16_t>(row->args[0])));  // a known command id
}

// The context is kept as a bare pointer and must outlive its use; a null observer turns the calls
// off.
void SetCommandObserverForTests(CommandObserver observer, void* context) {
  gObserver = observer;
  gObserverContext = context;
}

}  // namespace mavo::ovmavo
