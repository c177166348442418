#pragma once
// The attribute tables' part of the undo replay: the style table and the
// page reference and page index link tables.

#include <functional>

namespace mavo::ovmavo {

class CUndoManager;
class CPageIndexLinkTable;
class CPageRefLinkTable;
class CStyleTable;

// Each getter answers the object that replays its records, or null while
// there is none: its records are then left to the log.
void RegisterAttributeReplay(CUndoManager& log, std::function<CStyleTable*()> styles,
                             std::function<CPageRefLinkTable*()> pageRefs,
                             std::function<CPageIndexLinkTable*()> pageIndex);

}  // namespace mavo::ovmavo
