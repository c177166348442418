#include "editor-control/attributes/style_table.h"

#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

int CStyleTable::ReplayUndo(std::uint32_t type) {
  return type >= undo::kStyleTableFirst && type <= undo::kStyleTableFlagged ? 1 : 0;
}

}  // namespace mavo::ovmavo
