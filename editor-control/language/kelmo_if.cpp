#include "editor-control/language/kelmo_if.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

bool CIKelmoIf::ReplayProofreadItemUndo(CUndoManager& log) {
  std::uint8_t item[kItemRecordSize];
  return log.PopRecordData(item, sizeof item) == kItemRecordSize;
}

bool CIKelmoIf::ReplayProofreadStateUndo(std::uint32_t, const std::uint8_t*) { return true; }

}  // namespace mavo::ovmavo
