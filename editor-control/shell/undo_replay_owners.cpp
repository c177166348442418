#include "editor-control/shell/undo_replay_owners.h"

#include "editor-control/attributes/attribute_undo_replay.h"
#include "editor-control/caret/caret_undo_replay.h"
#include "editor-control/elements/element_undo_replay.h"
#include "editor-control/frames/frame_undo_replay.h"
#include "editor-control/language/language_undo_replay.h"
#include "editor-control/layout/layout_undo_replay.h"
#include "editor-control/model/model_undo_replay.h"
#include "editor-control/rendering/view_undo_replay.h"
#include "editor-control/rulelines/keisen_undo_replay.h"
#include "editor-control/textstore/text_store_undo_replay.h"

namespace mavo::ovmavo {

void RegisterUndoReplay(CUndoManager& log, TextStoreOwner& owner) {
  RegisterTextStoreReplay(log, owner);
  RegisterAttributeReplay(log, owner);
  RegisterModelReplay(log, owner);
  RegisterElementReplay(log, owner);
  RegisterFrameReplay(log, owner);
  RegisterKeisenReplay(log);
  RegisterLanguageReplay(log, owner);
  RegisterLayoutReplay(log, owner);
  RegisterCaretReplay(log, owner);
  RegisterViewReplay(log);
}

}  // namespace mavo::ovmavo
