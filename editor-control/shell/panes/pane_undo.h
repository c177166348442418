#pragma once
// The undo records the pane members write, as 32-bit little-endian words:
// 88 {sheet window, hidden, old height}, 93 {window, other window, direction
// code, made}, 104 and 105 {previous level}.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileManager;
class CUndoManager;
class CVantorControl;

void RecordPaneLevel(CUndoManager& undo, std::uint32_t type, std::int32_t level);
void RecordPaneLink(CUndoManager& undo, platform::HWND window, platform::HWND other, int chain, bool made);
void RecordFootnoteArea(CUndoManager& undo, platform::HWND sheet, bool hidden, std::int32_t oldHeight);
// Cuts the pane's links in one chain (1: direction 1, 0: direction 2), each cut recorded.
void ReleasePaneLinks(CVantorControl& control, CTileManager& tiles, CTileChild& pane, int chain);

}  // namespace mavo::ovmavo
