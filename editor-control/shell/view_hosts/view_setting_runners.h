#pragma once
// The window-wide view settings changed in every pane, and what each change
// brings up to date afterwards: the screen status flags, the lines the draft
// text shows and the panes' drawing.

#include <cstdint>
#include <memory>

#include "editor-control/views/pane_redraw_lock.h"
#include "editor-control/views/view_settings_store.h"
#include "editor-control/shell/interfaces/control_view_hosts.h"

namespace mavo::ovmavo {

class CVantorControl;

// The document's summarizer shows its abstract: the summary display is its own.
[[nodiscard]] bool SummaryDisplayHeld(CVantorControl& control);
// The draft text re-evaluates which lines it shows; with redraw every pane's
// tiles are told and the caret is placed again.
void RefreshOutlineViews(CVantorControl& control, int redraw);

// Every pane laid out up to lastPage and redrawn; the undo step records it,
// so that taking the step back redraws them too. Refit fits the zoom again.
void RefreshAllPanes(CVantorControl& control, std::int32_t lastPage);
void RefreshAllPanesRefit(CVantorControl& control, std::int32_t lastPage);

void SetCommentLineDisplay(CVantorControl& control, std::int32_t on, int refresh);
void SetPageDivideDisplay(CVantorControl& control, std::int32_t on);
void SetScreenType(CVantorControl& control, std::int32_t type);
void ShowPageImage(CVantorControl& control);
void SetPanesMultiPageNumber(CVantorControl& control, std::int32_t n, std::int32_t selector);
void SetRankDisplay(CVantorControl& control, std::int32_t level, int refresh);
void SetPickOutContents(CVantorControl& control, std::int32_t value, int refresh);
void SetPanesKeisenWidthRate(CVantorControl& control, std::int32_t percent);
void SetSummaryDisplay(CVantorControl& control, std::int32_t on);
// The merge record shown in every pane; nothing while a print job runs.
void ShowMergeRecordInPanes(CVantorControl& control, std::int32_t record);

// What the control's view settings store and its redraw locks ask of it.
class ControlViewSettingsHost final : public ControlViewSettings {
 public:
  explicit ControlViewSettingsHost(CVantorControl& control) : control_(control) {}
  bool SummaryDisplayHeld() override { return ovmavo::SummaryDisplayHeld(control_); }
  void RefreshOutlineViews(int redraw) override { ovmavo::RefreshOutlineViews(control_, redraw); }
  CViewSettingsStore* RedrawSettingsStore() override;
  void RefreshAllPanes(std::int32_t lastPage) override { ovmavo::RefreshAllPanes(control_, lastPage); }
  void RefreshScreenStatus() override;
  void PaintActivePaneNow() override;

 private:
  CVantorControl& control_;
};

// The host of the control's view settings store and redraw locks, made among its parts.
[[nodiscard]] std::unique_ptr<ControlViewSettings> MakeControlViewSettings(CVantorControl& control);

}  // namespace mavo::ovmavo
