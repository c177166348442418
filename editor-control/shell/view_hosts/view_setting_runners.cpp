/*
 * Runs view setting commands through the control's tile manager and then brings up to date what
 * depends on them. Several setters read the stored setting before and after the command and
 * refresh when it really changed, so a command that leaves the value alone costs no relayout.
 * Outline settings go through a relayout of the draft text, screen settings through the status
 * flags alone. Without a tile manager the setters do nothing. ControlViewSettingsHost hands the
 * same work to the settings store and the redraw locks.
 */
#include "editor-control/shell/view_hosts/view_setting_runners.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/view_hosts/screen_status.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_setting_command.h"

namespace mavo::ovmavo {

// A control without a summarizer counts as not held.
bool SummaryDisplayHeld(CVantorControl& control) {
  const CSmIFace* summarizer = control.GetSummarizer();
  return summarizer && (summarizer->Flags() & CSmIFace::kAbstractShown) != 0;
}

// With redraw 0 the layout and the status flags are still brought up to date; the tiles and the
// caret are left for a later call.
void RefreshOutlineViews(CVantorControl& control, int redraw) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  // The main text's lines learn which of them the filters now hide; laid out
  // again from the stale pages on, the draft text shows the lines left.
  if (CALayoutManager* layout = control.GetLayoutManager()) {
    // The hidden lines must be known before the pages are laid out, or the pages would be built
    // from the old set of lines.
    if (CTextFlow* main = layout->GetMainFlow()) main->RecomputeDraftPositions();
    static_cast<void>(layout->RevalidateAllPages());  // always 1
  }
  RefreshScreenStatus(control);
  if (!redraw) return;
  tiles->NotifyTiles(nullptr, 0, 0, 0);
  // a caret that cannot be placed stays where it stood
  if (CEditCaret* caret = control.GetEditCaret()) static_cast<void>(caret->UpdateCaretPosition());
}

namespace {

// Shared body of the two public refreshes, which differ in refit alone. The undo record is made
// before the panes are touched, and even when there is no tile manager.
void RefreshPanes(CVantorControl& control, std::int32_t lastPage, int refit) {
  // a lost record costs the redraw when the step is taken back, nothing else
  if (CUndoManager* undo = control.GetUndoManager()) static_cast<void>(undo->Record(undo::kRepaint));
  if (CTileManager* tiles = control.GetTileManager()) tiles->RefreshAllPanes(lastPage, refit);
}

}  // namespace

void RefreshAllPanes(CVantorControl& control, std::int32_t lastPage) { RefreshPanes(control, lastPage, 0); }
void RefreshAllPanesRefit(CVantorControl& control, std::int32_t lastPage) { RefreshPanes(control, lastPage, 1); }

CViewSettingsStore* ControlViewSettingsHost::RedrawSettingsStore() { return control_.GetViewSettingsStore(); }
std::unique_ptr<ControlViewSettings> MakeControlViewSettings(CVantorControl& control) {
  // The host keeps a reference, so the control must outlive it.
  return std::make_unique<ControlViewSettingsHost>(control);
}

// The namespace is spelled out because the bare name would find this member, which takes no
// argument.
void ControlViewSettingsHost::RefreshScreenStatus() { ovmavo::RefreshScreenStatus(control_); }
void ControlViewSettingsHost::PaintActivePaneNow() {
  if (CTileManager* tiles = control_.GetTileManager()) tiles->PaintActivePaneNow(control_.Window());
}

void SetCommentLineDisplay(CVantorControl& control, std::int32_t on, int refresh) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  // Masked to the one bit, so a change in another draft flag cannot set off a relayout.
  const std::uint32_t before = tiles->Settings().draft.flags & kShowCommentLine;
  // A nonzero value becomes 1, so 5 and 1 ask for the same thing.
  CCommentLineCommand(*tiles, on ? 1 : 0).Run();
  if (refresh && (tiles->Settings().draft.flags & kShowCommentLine) != before) RefreshOutlineViews(control, 1);
}

void SetPageDivideDisplay(CVantorControl& control, std::int32_t on) {
  if (CTileManager* tiles = control.GetTileManager()) CPageDivideCommand(*tiles, on ? 1 : 0).Run();
}

void SetScreenType(CVantorControl& control, std::int32_t type) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  // Compared with what the command stored, not with the argument, so a type the command does not
  // take over causes no refresh.
  const std::int32_t before = tiles->Settings().ScreenType();
  CScreenTypeCommand(*tiles, type).Run();
  if (tiles->Settings().ScreenType() != before) RefreshScreenStatus(control);
}

void ShowPageImage(CVantorControl& control) { SetScreenType(control, kScreenImage); }

void SetPanesMultiPageNumber(CVantorControl& control, std::int32_t n, std::int32_t selector) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  // Read through the same selector before and after, since the number is kept per selector.
  const std::int32_t before = tiles->Settings().GetMultiPageNumber(selector);
  CMultiPageCommand(*tiles, n, selector).Run();
  if (tiles->Settings().GetMultiPageNumber(selector) != before) RefreshScreenStatus(control);
}

void SetRankDisplay(CVantorControl& control, std::int32_t level, int refresh) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  CRankDisplayCommand(*tiles, level).Run();
  // Even an unchanged level: the lines it filters may have changed.
  if (refresh) RefreshOutlineViews(control, 1);
}

void SetPickOutContents(CVantorControl& control, std::int32_t value, int refresh) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  const std::int32_t before = tiles->Settings().draft.pickOutContents;
  CPickOutContentsCommand(*tiles, value).Run();
  if (refresh && tiles->Settings().draft.pickOutContents != before) RefreshOutlineViews(control, 1);
}

void SetPanesKeisenWidthRate(CVantorControl& control, std::int32_t percent) {
  if (CTileManager* tiles = control.GetTileManager()) CKeisenWidthRateCommand(*tiles, percent).Run();
}

void SetSummaryDisplay(CVantorControl& control, std::int32_t on) {
  if (CTileManager* tiles = control.GetTileManager()) CSummaryDisplayCommand(*tiles, on ? 1 : 0).Run();
}

void ShowMergeRecordInPanes(CVantorControl& control, std::int32_t record) {
  CTileManager* tiles = control.GetTileManager();
  if (!tiles) return;
  CPrintOutput* queue = control.GetPrintQueue();
  // A missing queue counts as idle, so the record is then shown.
  if (queue && queue->IsBusy()) return;
  CMergeRecordCommand(*tiles, record).Run();
}

}  // namespace mavo::ovmavo
