#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo {

bool CFontTable::GetFontInfoBlock(std::uint16_t id, FontInfo& out) const {
  auto it = fonts_.find(id);
  if (it == fonts_.end()) return false;
  out = it->second;
  return true;
}

}  // namespace mavo::ovmavo
