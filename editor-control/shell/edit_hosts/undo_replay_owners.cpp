/*
 * Connects an undo log to the parts of a control that its records change. RegisterUndoReplay makes
 * one registration per area, mostly with small lambdas that fetch the owning object from the
 * control when they run, so a table or manager created or replaced after registration is still
 * found. View records go through ControlViewUndo, an adapter that finds the pane for a recorded
 * window id and reads or writes its settings. The lambdas and the adapter refer to the control
 * without owning it, so it must outlive their use.
 */
#include "editor-control/shell/edit_hosts/undo_replay_owners.h"

#include <cstdint>
#include <memory>

#include "editor-control/attributes/attribute_undo_replay.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/caret/caret_undo_replay.h"
#include "editor-control/elements/element_undo_replay.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/frames/frame_undo_replay.h"
#include "editor-control/language/language_undo_replay.h"
#include "editor-control/layout/layout_undo_replay.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/model_undo_replay.h"
#include "editor-control/rendering/view_undo.h"
#include "editor-control/rendering/view_undo_replay.h"
#include "editor-control/rulelines/keisen_undo_replay.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/views/pane_layout_replay.h"
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/views/pane_link_replay.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

namespace {

// The side tables exist when a record of theirs was written; a replay never makes one.
constexpr std::int32_t kExistingOnly = 1;
// Holds the kExistingOnly bit together with 0x10000. Only the page index lookup is passed this
// value; the other link tables below take plain kExistingOnly.
constexpr std::int32_t kExistingPageIndex = 0x10001;

// The view records put back on the control's panes.
class ControlViewUndo final : public ViewUndoTarget {
 public:
  explicit ControlViewUndo(CVantorControl& control) : control_(control) {}

  bool GetFootnotePart(std::uint32_t window, bool& shown, std::int32_t& height) override {
    // A record can outlast the window it names. In that case the answer is false and both outputs
    // keep whatever the caller had in them.
    CTileChild* pane = PaneHolding(window);
    if (!pane) return false;
    const ViewSettings& s = pane->Settings();
    shown = (s.draft.draftFlags & kDraftFootnotePart) != 0;
    height = s.draft.footnoteHeight;
    return true;
  }

  void SetFootnotePart(std::uint32_t window, bool shown, std::int32_t height) override {
    CTileChild* pane = PaneHolding(window);
    if (!pane) return;
    // The change is made on a copy of the pane's full settings, so applying it carries every other
    // setting over as it was. Only the footnote bit of draftFlags is set or cleared; its other
    // bits stay.
    ViewSettings s = pane->Settings();
    s.draft.draftFlags = shown ? (s.draft.draftFlags | kDraftFootnotePart) : (s.draft.draftFlags & ~kDraftFootnotePart);
    s.draft.footnoteHeight = height;
    CTileManager::ApplyPaneViewSettings(*pane, s);
  }

  std::int32_t RankDisplayLevel() override {
    CTileManager* tiles = control_.GetTileManager();
    // With no tile manager or no active pane, the level comes from a default-constructed
    // ViewSettings, so the caller gets a usable value in either case.
    const ViewSettings* s = tiles ? tiles->ActivePaneSettings() : nullptr;
    return s ? s->draft.rankDisplayLevel : ViewSettings().draft.rankDisplayLevel;
  }
  void SetRankDisplayLevel(std::int32_t level) override { SetRankDisplay(control_, level, 1); }

  std::int32_t PickOutContents() override {
    CTileManager* tiles = control_.GetTileManager();
    // Read from the tile manager's own settings, whereas the rank display level above comes from
    // the active pane.
    return tiles ? tiles->Settings().draft.pickOutContents : ViewSettings().draft.pickOutContents;
  }
  // The namespace qualifier is needed: inside the class the plain name would find this
  // one-argument member and hide the free function.
  void SetPickOutContents(std::int32_t value) override { ovmavo::SetPickOutContents(control_, value, 1); }

  void SetStatusFlag(std::uint32_t flag, bool on) override {
    on ? control_.SetStatusFlag(flag) : control_.ClearStatusFlag(flag);
  }

 private:
  // The record names a pane's window or its sheet's.
  CTileChild* PaneHolding(std::uint32_t id) const {
    // Turns a recorded id back into a pane, or null when there is no tile manager, the id is zero
    // or the window is gone. Callers treat null as nothing to do.
    CTileManager* tiles = control_.GetTileManager();
    const platform::HWND window(id);
    if (!tiles || !window || !platform::IsWindow(window)) return nullptr;
    for (int i = 0; i < tiles->PaneCount(); ++i) {
      CTileChild* pane = tiles->PaneAt(static_cast<std::size_t>(i));
      // The first pane that is the window itself or has it as a child wins, so a record made on a
      // sheet inside a pane leads to that pane.
      if (pane && (pane->Window() == window || platform::IsChild(pane->Window(), window))) return pane;
    }
    return nullptr;
  }

  CVantorControl& control_;
};

}  // namespace

void RegisterUndoReplay(CUndoManager& log, CVantorControl& control) {
  // The lambdas copy this pointer. Capturing the parameters by reference would leave them dangling
  // once this function returns.
  CVantorControl* c = &control;
  RegisterTextStoreReplay(log, control);
  RegisterAttributeReplay(
      log, [c] { return c->GetStyleTable(); },
      [c] {
        CDocumentModel* model = c->GetDocumentModel();
        // A null table is a normal answer here: either the control has no model at the moment or
        // the lookup returned no table.
        return model ? model->GetPageRefLinks(kExistingOnly) : nullptr;
      },
      [c] {
        CDocumentModel* model = c->GetDocumentModel();
        return model ? model->GetPageIndexLinks(kExistingPageIndex) : nullptr;
      });
  RegisterModelReplay(log, [c] {
    CDocumentModel* model = c->GetDocumentModel();
    return model ? model->GetRankDisplayState(0) : nullptr;
  });
  RegisterElementReplay(
      log,
      [c] {
        CDocumentModel* model = c->GetDocumentModel();
        return model ? NumberingLinksOf(*model, kExistingOnly) : nullptr;
      },
      [c] {
        CDocumentModel* model = c->GetDocumentModel();
        return model ? FootnoteLinksOf(*model, kExistingOnly) : nullptr;
      });
  RegisterFrameReplay(log, [c] { return c->GetDocumentFrameTable(); }, [c] { return c->GetFigureManager(); });
  RegisterKeisenReplay(log, [c] { return c->GetDocumentModel(); });
  RegisterLanguageReplay(log, [c] { return c->GetProofreadSession(); }, [c] { return c->GetSummarizer(); });
  RegisterLayoutReplay(log, [c] { return c->GetLayoutManager(); });
  RegisterCaretReplay(log, [c] { return c->GetEditCaret(); });
  // The adapter is shared with the lambda below, which keeps it alive for as long as the
  // registration holds that lambda. The lambda itself hands out a bare pointer that does not own
  // it.
  auto views = std::make_shared<ControlViewUndo>(control);
  // The adapter exists from the start, but it is offered only while the control has a tile
  // manager; otherwise the view replay gets null as its target.
  RegisterViewReplay(log, [c, views]() -> ViewUndoTarget* { return c->GetTileManager() ? views.get() : nullptr; });
  RegisterPaneLinkReplay(log, [c] { return c->GetTileManager(); });
  RegisterPaneLayoutReplay(log, [c] { return c->GetTileManager(); });
}

}  // namespace mavo::ovmavo
