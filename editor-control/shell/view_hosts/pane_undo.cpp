/*
 * Packs pane changes into 32-bit words and hands them to RecordViewWords, where the order of the
 * words is the record's format.
 */
#include "editor-control/shell/view_hosts/pane_undo.h"


#include "editor-control/rendering/view_undo.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {

void RecordPaneLevel(CUndoManager& undo, std::uint32_t type, std::int32_t level) {
  RecordViewWords(undo, type, {static_cast<std::uint32_t>(level)});
}

void RecordFootnoteArea(CUndoManager& undo, platform::HWND sheet, bool hidden, std::int32_t oldHeight) {
  // Hidden is stored as 1 and shown as 0, so a hidden area of old height 120 gives {sheet id, 1,
  // 120}.
  RecordViewWords(undo, undo::kViewItemState, {sheet.id(), hidden ? 1u : 0u, static_cast<std::uint32_t>(oldHeight)});
}

// The state is stored as given, so here shown is 2 and not 0. The argument's type, bool or
// integer, picks the overload.
void RecordFootnoteArea(CUndoManager& undo, platform::HWND pane, std::int32_t state, std::int32_t oldHeight) {
  RecordViewWords(undo, undo::kViewItemState,
                  {pane.id(), static_cast<std::uint32_t>(state), static_cast<std::uint32_t>(oldHeight)});
}

}  // namespace mavo::ovmavo
