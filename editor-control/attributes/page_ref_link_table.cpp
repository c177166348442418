#include "editor-control/attributes/page_ref_link_table.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

int CPageRefLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }

bool CPageRefLinkTable::ReplaySettingsUndo(CUndoManager& log) {
  std::uint8_t settings[kSettingsSize];
  return log.PopRecordData(settings, sizeof settings) == kSettingsSize;
}

}  // namespace mavo::ovmavo
