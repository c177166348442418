/*
 * Connects the undo log to the parts of the control whose changes it can replay. Each part has its
 * own registration function, which gets the log and, where it needs them, small functions that
 * fetch its tables or managers from the control. The tables that hang off the document model are
 * fetched through the model, and the answer is null when there is no model.
 */
#include "editor-control/shell/undo_replay_owners.h"

#include <cstdint>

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
#include "editor-control/rendering/view_undo_replay.h"
#include "editor-control/rulelines/keisen_undo_replay.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/views/pane_layout_replay.h"
#include "editor-control/views/pane_link_replay.h"

namespace mavo::ovmavo {

namespace {

// The side tables exist when a record of theirs was written; a replay never makes one.
constexpr std::int32_t kExistingOnly = 1;
// The page index table is asked with a value of its own, which has bit 16 set besides the bit of
// kExistingOnly.
constexpr std::int32_t kExistingPageIndex = 0x10001;

}  // namespace

// The lambdas copy the pointer c, so they stay valid after this function returns, but the control
// must outlive their use. Fetching at each call instead of storing a table here means a replay
// gets the object the control holds at that time.
void RegisterUndoReplay(CUndoManager& log, CVantorControl& control) {
  CVantorControl* c = &control;
  RegisterTextStoreReplay(log, control);
  RegisterAttributeReplay(
      log, [c] { return c->GetStyleTable(); },
      [c] {
        CDocumentModel* model = c->GetDocumentModel();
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
  // The numbering and footnote tables come from free functions that take the model by reference,
  // so the null check has to precede the call.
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
  RegisterViewReplay(log);
  RegisterPaneLinkReplay(log, [c] { return c->GetTileManager(); });
  RegisterPaneLayoutReplay(log, [c] { return c->GetTileManager(); });
}

}  // namespace mavo::ovmavo
