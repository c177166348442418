// What the engine's ranges need of the control: the range events, the
// overlay feedback of their reverse display, and the caret state an undo
// step records.

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

void CVantorControl::FireRangeUnitChanged(std::int32_t unit) {
  automation::MacroValue arg;
  arg.SetLong(unit);
  static_cast<void>(FireEvent(kEventRangeUnitChanged, &arg, 1));  // no sink is no failure of the range
}

void CVantorControl::FireSgmlTagClicked(std::int32_t type, std::int32_t subtype, std::int32_t operation) {
  automation::MacroValue args[3];
  args[0].SetLong(type);
  args[1].SetLong(subtype);
  args[2].SetLong(operation);
  static_cast<void>(FireEvent(kEventSGMLTagClicked, args, 3));  // no sink is no failure of the click
}

void CVantorControl::FireRangeStatusChanged(std::int32_t type, std::int32_t status) {
  automation::MacroValue args[2];
  args[0].SetLong(type);
  args[1].SetLong(status);
  static_cast<void>(FireEvent(kEventRangeStatusChanged, args, 2));  // no sink is no failure of the range
}

ReverseFeedback* CVantorControl::RequestFeedback(int kind) {
  // The feedback draws in the pane that owns the system caret.
  if (GetCaretPaneScreenType() < 0) return nullptr;
  CFeedbackManager* list = GetOverlayList();
  if (!list || kind != kFeedbackRange) return nullptr;
  const CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  std::int32_t sheet = pane ? pane->SheetId() : kTileImageSheet;
  if (pane && pane->Settings().ScreenType() == kScreenDraft) {
    // The draft shows each text part on a sheet of its own: the caret's part's.
    const CEditCaret* caret = edit_ ? edit_->GetCaret() : nullptr;
    const bool notes = caret && caret->GetLocation().PartNumber() == CTextStoreTable::kFootnoteText;
    sheet = notes ? kTileFootnoteSheet : kTileDraftSheet;
  }
  return list->RequestRange(sheet);
}

void CVantorControl::ReleaseFeedback(ReverseFeedback* feedback) {
  if (CFeedbackManager* list = GetOverlayList()) list->Release(feedback);
}

bool CVantorControl::GetCaretUndoState(std::uint8_t* out48) {
  CEditCaret* caret = edit_ ? edit_->GetCaret() : nullptr;
  if (!caret) return false;
  CaretUndoState state;
  caret->GetUndoState(state);
  state.Write(out48);
  return true;
}

}  // namespace mavo::ovmavo
