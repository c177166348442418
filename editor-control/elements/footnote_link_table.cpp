#include "editor-control/elements/footnote_link_table.h"

#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

int CFootnoteLinkTable::ReplayCounterUndo(const std::uint8_t*, int) { return 1; }

bool CFootnoteLinkTable::ReplaySettingsUndo(CUndoManager& log) {
  std::uint8_t settings[kSettingsSize];
  return log.PopRecordData(settings, sizeof settings) == kSettingsSize;
}

bool CFootnoteLinkTable::ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log) {
  if (type != undo::kFootnoteFirstRecord && type != undo::kFootnoteLastRecord) return false;
  std::uint8_t number[kRecordNumberSize];
  return log.PopRecordData(number, sizeof number) == kRecordNumberSize;
}

}  // namespace mavo::ovmavo
