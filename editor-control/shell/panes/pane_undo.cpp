/*
 * Packs pane changes into undo records of 32-bit words with a fixed byte order, whatever the order
 * of the machine.
 */
#include "editor-control/shell/panes/pane_undo.h"

#include <array>

#include "editor-control/common/byte_order.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {

namespace {

// Callers name N themselves, since it cannot be deduced from a braced list.
template <std::size_t N>
void RecordWords(CUndoManager& undo, std::uint32_t type, const std::array<std::uint32_t, N>& words) {
  std::array<std::uint8_t, N * 4> bytes{};
  for (std::size_t i = 0; i < N; ++i) PutUInt32LE(bytes.data() + i * 4, words[i]);
  // a lost undo record costs the undo of the pane change, not the change
  static_cast<void>(undo.Record(type, bytes.data(), bytes.size()));
}

}  // namespace

void RecordPaneLevel(CUndoManager& undo, std::uint32_t type, std::int32_t level) {
  // The cast keeps the bit pattern of a negative level: -1 is stored as FF FF FF FF.
  RecordWords<1>(undo, type, {static_cast<std::uint32_t>(level)});
}

void RecordFootnoteArea(CUndoManager& undo, platform::HWND sheet, bool hidden, std::int32_t oldHeight) {
  RecordWords<3>(undo, undo::kViewItemState, {sheet.id(), hidden ? 1u : 0u, static_cast<std::uint32_t>(oldHeight)});
}

// Hidden true in the overload above and state 1 here give the same record for the same window and
// height. The type of the argument picks the overload, so a bool goes to the other one.
void RecordFootnoteArea(CUndoManager& undo, platform::HWND pane, std::int32_t state, std::int32_t oldHeight) {
  RecordWords<3>(undo, undo::kViewItemState,
                 {pane.id(), static_cast<std::uint32_t>(state), static_cast<std::uint32_t>(oldHeight)});
}

}  // namespace mavo::ovmavo
