#include "editor-control/attributes/page_index_link_table.h"

namespace mavo::ovmavo {

int CPageIndexLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }

}  // namespace mavo::ovmavo
