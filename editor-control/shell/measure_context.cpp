#include "editor-control/shell/measure_context.h"

namespace mavo::ovmavo {

std::int32_t CMeasureContext::GetAsciiWidth(char16_t c) const {
  if (!measured_ || c < kFirstAscii || c > kLastAscii) return -1;
  return widths_[c - kFirstAscii];
}

void CMeasureContext::SetAsciiWidths(const std::array<std::int32_t, 96>& widths) {
  widths_ = widths;
  measured_ = true;
}

}  // namespace mavo::ovmavo
