#include "editor-control/elements/numbering_link_table.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

int CNumberingLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }
int CNumberingLinkTable::ReplayCounter2Undo(const std::uint8_t*) { return 1; }
int CNumberingLinkTable::ReplayFormatUndo(const std::uint8_t*) { return 1; }

bool CNumberingLinkTable::ReplayBlockUndo(CUndoManager& log) {
  std::uint8_t block[kBlockRecordSize];
  return log.PopRecordData(block, sizeof block) == kBlockRecordSize;
}

}  // namespace mavo::ovmavo
