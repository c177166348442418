/*
 * Passes the tile manager's requests on to the control and turns pane happenings into control
 * events. It keeps no state of its own beyond the control reference, and looks up the caret and
 * the document at each call, so either may be absent.
 */
#include "editor-control/shell/view_hosts/control_tile_host.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

CUndoManager* CControlTileHost::UndoLog() { return control_.GetUndoManager(); }

std::int32_t CControlTileHost::EditMode() { return control_.EditMode(); }

void CControlTileHost::SwitchEditMode(std::int32_t mode) {
  static_cast<void>(control_.SetEditMode(mode));  // a drag runs whether or not an engine takes the mode
}

void CControlTileHost::FireLock(bool focus, bool menu) { control_.FireLock(focus, menu); }

std::int32_t CControlTileHost::InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) {
  return control_.InquireInstruction(messageId, buttonSet);
}

void CControlTileHost::RedisplayCaret() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

void CControlTileHost::FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) {
  // The event's arguments go in the order kind, x, y, with the point in screen coordinates; a
  // handler reads them by position.
  automation::MacroValue args[3];
  args[0].SetLong(kind);
  args[1].SetLong(screen.x);
  args[2].SetLong(screen.y);
  static_cast<void>(control_.FireEvent(kEventShortcutMenuRequired, args, 3));  // a host without a handler ignores it
}

// The control answers with a number, and any value other than zero counts as set.
bool CControlTileHost::IsStatusFlagSet(std::uint32_t flag) { return control_.IsStatusFlagSet(flag) != 0; }

void CControlTileHost::SetStatusFlag(std::uint32_t flag, bool on) {
  if (on) {
    control_.SetStatusFlag(flag);
  } else {
    control_.ClearStatusFlag(flag);
  }
}

// One call serves both moments: true fires the activation event, false the one that precedes
// deactivation. Neither carries arguments.
void CControlTileHost::FirePaneActivation(bool after) {
  // a host without a sink hears nothing
  static_cast<void>(control_.FireEvent(after ? kEventActivatePane : kEventBeforeDeactivatePane, nullptr, 0));
}

void CControlTileHost::FireMessageSlotClicked(std::int32_t kind) {
  automation::MacroValue arg;
  arg.SetLong(kind);
  static_cast<void>(control_.FireEvent(kEventMessageSlotClicked, &arg, 1));  // a host without a handler ignores it
}

std::uint32_t CControlTileHost::DocumentStateWord() {
  const ControlDocument* document = control_.GetDocument();
  // Without a document the word is 0, which reads the same as a document with no state flags set.
  return document ? document->GetStateFlags() : 0;
}

bool CControlTileHost::CaretRangeMode() {
  const CEditCaret* caret = control_.GetEditCaret();
  // No caret counts as not being in range mode.
  return caret && caret->IsRangeMode();
}

std::uint32_t CControlTileHost::SummarizerFlags() { return control_.GetSummarizerFlags(); }

std::unique_ptr<TileManagerHost> MakeControlTileHost(CVantorControl& control) {
  return std::make_unique<CControlTileHost>(control);
}

}  // namespace mavo::ovmavo
