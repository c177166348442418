#pragma once
// Pieces every edit worker that rewrites whole lines shares: the document's
// undo log and what follows a change of the lines.

#include <cstdint>

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CUndoManager;

// The undo log of the engine's document; null without one.
CUndoManager* EngineUndoLog(CEditPublic& engine);

// After lines first .. last changed by `change` units: the lines after them
// move, the text is laid out again from first, repainted, and the caret
// placed again.
void FinishLineChange(CEditText& text, std::int32_t first, std::int32_t last, std::int32_t change);

}  // namespace mavo::ovmavo
