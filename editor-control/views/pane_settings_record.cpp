#include "editor-control/views/pane_settings_record.h"

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

std::array<CSettingsBlock*, 6> PaneSettingsBlocks(ViewSettings& settings) {
  return {&settings.common, &settings.draft, &settings.image, &settings.grid, &settings.option, &settings.print};
}

bool ReadPaneSettingsImage(std::span<const std::uint8_t> image, ViewSettings& settings) {
  // Read into a copy: a cut image changes nothing.
  ViewSettings read = settings;
  BigEndianReader in(image);
  for (CSettingsBlock* block : PaneSettingsBlocks(read)) {
    block->version = 2;
    block->Read(in);
    if (!in.Ok() || !block->ReadExtension(in)) return false;
  }
  if (!in.Ok()) return false;
  read.FollowScreenType();
  settings = read;
  return true;
}

}  // namespace mavo::ovmavo
