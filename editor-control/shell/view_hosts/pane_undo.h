#pragma once
// The undo records the pane members write, as 32-bit little-endian words:
// 88 {sheet window, hidden, old height}, 104 and 105 {previous level}. Pane
// links (93) are the tile manager's.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileManager;
class CUndoManager;
class CVantorControl;

void RecordPaneLevel(CUndoManager& undo, std::uint32_t type, std::int32_t level);
void RecordFootnoteArea(CUndoManager& undo, platform::HWND sheet, bool hidden, std::int32_t oldHeight);
// A separator drag's form: state 1 hidden, 2 shown.
void RecordFootnoteArea(CUndoManager& undo, platform::HWND pane, std::int32_t state, std::int32_t oldHeight);

}  // namespace mavo::ovmavo
