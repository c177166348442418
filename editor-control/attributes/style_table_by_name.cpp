/*
 * Scans the style list for an exact name match, skipping empty slots; the table keeps ownership.
 */
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {

const CStyleEntry* CStyleTable::GetStyleFormatByName(const std::u16string& name) const {
  for (const auto& entry : styleFormats_) {
    if (entry && entry->name == name) return entry.get();
  }
  return nullptr;
}

}  // namespace mavo::ovmavo
