#include "editor-control/rulelines/keisen_piece_list.h"

namespace mavo::ovmavo {

bool CKeisenPieceList::ReplayUndo(CUndoManager&) { return true; }

}  // namespace mavo::ovmavo
