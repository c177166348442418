#include "editor-control/attributes/page_index_link_table.h"

namespace mavo::ovmavo {

int CPageIndexLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }

std::u16string CPageIndexLinkTable::EntryWord(std::uint16_t id) const {
  const auto it = words_.find(id);
  return it == words_.end() ? std::u16string() : it->second;
}

bool CPageIndexLinkTable::RemoveEntry(std::uint16_t id) {
  if (words_.erase(id) == 0) return false;
  modified_ = true;
  return true;
}

bool CPageIndexLinkTable::UpdateEntryWord(std::uint16_t id, const std::u16string& text) {
  const auto it = words_.find(id);
  if (it == words_.end()) return false;
  it->second = text.substr(0, kMaxWord);
  modified_ = true;
  return true;
}

}  // namespace mavo::ovmavo
