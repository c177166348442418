#pragma once
// The element link tables' part of the undo replay: numbering and footnotes.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CFootnoteLinkTable;
class CNumberingLinkTable;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterElementReplay(CUndoManager& log, std::function<CNumberingLinkTable*()> numbering,
                           std::function<CFootnoteLinkTable*()> footnotes);

}  // namespace mavo::ovmavo
