#include "editor-control/shell/control_draft_host.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/panes/pane_undo.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/draft_flow_lines.h"
#include "editor-control/views/draft_sheet.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kMacroArgShort = 2;

void FireLong(CVantorControl& control, std::int32_t dispid, std::int32_t value) {
  automation::MacroValue arg;
  arg.SetLong(value);
  static_cast<void>(control.FireEvent(dispid, &arg, 1));  // a host without a sink hears nothing
}

}  // namespace

CControlDraftHost::CControlDraftHost(CVantorControl& control)
    : control_(control),
      main_(std::make_unique<CFlowDraftLines>([this]() -> CTextFlow* {
        CALayoutManager* layout = control_.GetLayoutManager();
        return layout ? layout->GetMainFlow() : nullptr;
      })),
      notes_(std::make_unique<CFlowDraftLines>([this]() -> CTextFlow* {
        CALayoutManager* layout = control_.GetLayoutManager();
        return layout ? layout->GetDraftFlow() : nullptr;
      })) {}

CControlDraftHost::~CControlDraftHost() = default;

std::int32_t CControlDraftHost::DefaultFontSize() {
  CALayoutManager* layout = control_.GetLayoutManager();
  CTextFlow* flow = layout ? layout->GetMainFlow() : nullptr;
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  CTextPart* part = composer ? composer->GetTextPart() : nullptr;
  return part ? part->GetVertScaledCharSize() : 0;
}

DraftLineSource* CControlDraftHost::DraftLines(bool footnote) { return footnote ? notes_.get() : main_.get(); }

std::int32_t CControlDraftHost::PageTextWidth() {
  CALayoutManager* layout = control_.GetLayoutManager();
  if (!layout) return 0;
  const PageStyleValues s = layout->ReadPageStyle(layout->GetPageStyleNumber(0));
  return std::max(0, s.width - s.left - s.right);
}

void CControlDraftHost::RecordMacro16(std::int32_t function, std::int16_t value) {
  const MacroCallArg arg{kMacroArgShort, value, {}, 0};
  static_cast<void>(control_.RecordMacroCallTyped(function, 1, &arg));  // not recording: nothing
}

void CControlDraftHost::RecordFootnoteArea(platform::HWND pane, std::int32_t state, std::int32_t oldHeight) {
  CUndoManager* undo = control_.GetUndoManager();
  if (!undo) return;
  static_cast<void>(undo->EndStep());  // with no step open the record starts the next one
  ovmavo::RecordFootnoteArea(*undo, pane, state, oldHeight);
}

std::int32_t CControlDraftHost::EditMode() { return control_.EditMode(); }

std::int32_t CControlDraftHost::SelectionScheme() { return control_.KeyAssign(); }

bool CControlDraftHost::HasOpenRange() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->HasOpenRange();
}

std::uint32_t CControlDraftHost::SelectMode() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->GetSelectMode() : 0;
}

bool CControlDraftHost::MoveCaretToLine(platform::HWND sheet, platform::WindowPoint point) {
  auto* main = dynamic_cast<CADMain*>(CTilePane::FromWindow(sheet));
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t line = -1;
  if (!main || !caret || !main->LineAtClientY(point.y, line)) return false;
  if (caret->SetLocation(-1, line, CEditCaret::kPlaceByMove) != 1) return false;
  if (caret->HasOpenRange()) caret->FollowOpenRange();
  return true;
}

void CControlDraftHost::SetRangeUnit(std::int32_t unit) {
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->SetRangeUnit(unit));  // a refused unit keeps the range
}

void CControlDraftHost::StartRange(std::int32_t unit) {
  CEditCaret* caret = control_.GetEditCaret();
  if (caret && caret->StartRange(unit)) caret->FollowOpenRange();
}

// The range takes its whole first unit at once, as a drag on the text shows it.
void CControlDraftHost::ShowRangeDrag() {
  if (CEditCaret* caret = control_.GetEditCaret(); caret && caret->HasOpenRange()) caret->FollowOpenRange();
}

void CControlDraftHost::CloseRangeIntoList() {
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->EndRange(0));  // a range that cannot be kept is dropped
}

void CControlDraftHost::CancelSelection() {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit) return;
  if (SelectionScheme() == 1) {
    if (edit->PendingRangeEntries() == 0 && caret->HasRange()) caret->CancelRanges(false, 0);
    return;
  }
  constexpr std::int32_t kRangeDropped = 2;
  if (caret->DropRangeBeingMade()) control_.FireRangeStatusChanged(1, kRangeDropped);
}

void CControlDraftHost::StartRangeDrag(std::int32_t unit) {
  StartRange(unit);
  if (HasOpenRange()) FireEnterRangeMode(unit);
}

bool CControlDraftHost::EndRangeDrag(std::uint32_t) { return HasOpenRange(); }

void CControlDraftHost::FireEnterRangeMode(std::int32_t unit) { FireLong(control_, kEventEnterRangeMode, unit); }

void CControlDraftHost::FireRangeUnitChanged(std::int32_t unit) { FireLong(control_, kEventRangeUnitChanged, unit); }

void CControlDraftHost::FireRangeStatusChanged(std::int32_t type, std::int32_t status) {
  control_.FireRangeStatusChanged(type, status);
}

}  // namespace mavo::ovmavo
