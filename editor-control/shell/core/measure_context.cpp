#include "editor-control/shell/core/measure_context.h"

namespace mavo::ovmavo {

std::int32_t CMeasureContext::GetAsciiWidth(char16_t c) const {
  if (!measured_ || c < kFirstAscii || c > kLastAscii) return -1;
  return widths_[c - kFirstAscii];
}

void CMeasureContext::SetAsciiWidths(const std::array<std::int32_t, 96>& widths) {
  widths_ = widths;
  measured_ = true;
}

void CMeasureContext::MeasureAsciiWidths(const platform::TexFontBlock& font) {
  std::array<char16_t, 96> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<char16_t>(kFirstAscii + i);
  std::array<std::int32_t, 96> widths{};
  // A face whose file cannot be read is measured on the grid: widths all the same.
  static_cast<void>(platform::TexMeasureRun(font, codes.data(), static_cast<int>(codes.size()), widths.data()));
  SetAsciiWidths(widths);
}

}  // namespace mavo::ovmavo
