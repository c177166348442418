/*
 * Carries out a select list's checks and display changes by passing them on to the control's
 * managers. MakeSelectListHost is the way in, and its caller owns the host it returns. Managers
 * are fetched from the control on each call and not kept, and where a missing one is tested for,
 * the step is skipped or the answer is null. The control and the document are held by reference,
 * so both must outlive the host.
 */
#include "editor-control/shell/document/search/select_list_host.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

constexpr int kCheckRange = 2;
constexpr std::int32_t kOutlineScreen = 1;
constexpr std::int32_t kPlainScreen = 0;

class ControlSelectListHost final : public SelectListHost {
 public:
  ControlSelectListHost(CVantorControl& control, CVantorDocument& document) : control_(control), document_(document) {}

  // Two answers come back: the engine's code, and whether the text matched. A code other than 0
  // forces satisfied to false, so a caller must look at the code to tell a failed search from a
  // paragraph that does not match.
  std::int32_t CheckParagraph(const std::u16string& expression, bool useRules, std::int32_t start, std::int32_t end,
                              bool& satisfied) override {
    DocumentSearchHost host(control_, document_);
    SearchRequest request{&control_, nullptr, &host};
    SearchRunOutcome out;
    const std::int32_t code = SearchTextRun(request, expression, useRules, kCheckRange, start, end, out);
    satisfied = code == 0 && out.found == 1;
    return code;
  }
  bool SummaryShown() override { return (control_.GetSummarizerFlags() & CSmIFace::kDisplayBits) != 0; }
  void FireWaitGuidance(std::int32_t mode) override {
    automation::MacroValue arg;
    arg.SetLong(mode);
    static_cast<void>(control_.FireEvent(kEventWaitGuidance, &arg, 1));  // nobody listening is no failure
  }
  // Only an active pane that is on the outline screen causes a switch; with no tile manager or no
  // active pane nothing changes.
  void LeaveOutlineScreen() override {
    CTileManager* tiles = control_.GetTileManager();
    const ViewSettings* active = tiles ? tiles->ActivePaneSettings() : nullptr;
    if (active && active->ScreenType() == kOutlineScreen) SetScreenType(control_, kPlainScreen);
  }
  void RevalidateAllPages() override {
    if (CALayoutManager* layout = control_.GetLayoutManager()) static_cast<void>(layout->RevalidateAllPages());  // the views lay out what is missing
  }
  void SetFilterDisplay(bool on) override {
    SetSummaryDisplay(control_, on ? 1 : 0);
    if (CTileManager* tiles = control_.GetTileManager()) tiles->RefreshEveryPane();
  }
  void HideRangeHighlights() override {
    if (CEditCaret* caret = control_.GetEditCaret()) caret->HideReverseRanges();
  }
  // Without repaint only the views are refreshed. With it the caret's ranges are shown last, which
  // undoes HideRangeHighlights.
  void RelayoutPanes(bool repaint) override {
    control_.RefreshViews(0);
    if (!repaint) return;
    if (CEditPublic* edit = control_.GetEditPublic()) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
    if (CEditCaret* caret = control_.GetEditCaret()) caret->ShowReverseRanges();
  }
  // When the flag already stands as asked, the control is not called at all.
  void SetSelectListFlag(bool on) override {
    if (control_.HasStatusFlag(CSelectList::kStatusFlag) == on) return;
    if (on) {
      control_.SetStatusFlag(CSelectList::kStatusFlag);
    } else {
      control_.ClearStatusFlag(CSelectList::kStatusFlag);
    }
  }
  CUndoManager* UndoLog() override { return control_.GetUndoManager(); }
  CTextStore* MainText() override {
    CTextStore* main = nullptr;
    CTextStoreTable* stores = control_.GetTextStoreTable();
    return stores && stores->FindStore(CTextStoreTable::kMainText, main) ? main : nullptr;
  }

 private:
  CVantorControl& control_;
  CVantorDocument& document_;
};

}  // namespace

std::unique_ptr<SelectListHost> MakeSelectListHost(CVantorControl& control, CVantorDocument& document) {
  return std::make_unique<ControlSelectListHost>(control, document);
}

}  // namespace mavo::ovmavo
