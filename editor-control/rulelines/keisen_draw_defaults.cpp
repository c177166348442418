#include "editor-control/rulelines/keisen_draw_defaults.h"

namespace mavo::ovmavo {
namespace {

// The dialog stores a position as 1 (normal) or 2; the grid takes 0 or 1.
std::int16_t HalfOf(std::int32_t stored) { return stored == 1 ? 0 : 1; }

}  // namespace

KeisenDrawDefaults::KeisenDrawDefaults() {
  if (reader_.OpenPath(kKeisenDialogSection) != 1) return;
  std::int32_t v = 0;
  if (!reader_.GetIntegerAt(1, v)) return;
  style_ = v;
  if (!reader_.GetIntegerAt(2, v)) return;
  colour_ = v;
  if (!reader_.GetIntegerAt(3, v)) return;
  back_ = v != 0 ? 1 : 0;
  if (!reader_.GetIntegerAt(4, v)) return;
  linePosition_ = HalfOf(v);
  if (!reader_.GetIntegerAt(5, v)) return;
  columnPosition_ = HalfOf(v);
}

}  // namespace mavo::ovmavo
