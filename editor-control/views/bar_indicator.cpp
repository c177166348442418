/*
 * Holds one bar item's value or text and paints it inside the rectangle it is given, the frame
 * first and then the text. The setters that take redraw only store unless it is 1; then NotifyBar
 * finds the bar from its window handle and passes the item's id, so the repaint is left to the
 * bar.
 */
#include "editor-control/views/bar_indicator.h"

#include <string>

#include "editor-control/views/bar_colors.h"
#include "editor-control/views/bar_painting.h"
#include "editor-control/views/tile_bars.h"
#include "platform/graphics/device_context.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {

CBarIndicator::CBarIndicator(std::int32_t id, std::int32_t width, std::int32_t value, const BarTextFont* font)
    : id_(id), width_(width), numeric_(true), value_(value), font_(font) {}

// The text is copied, but the font is kept as a pointer and must stay alive while the item uses
// it.
CBarIndicator::CBarIndicator(std::int32_t id, std::int32_t width, std::u16string_view text, const BarTextFont* font)
    : id_(id), width_(width), numeric_(false), text_(std::u16string(text)), font_(font) {}

std::u16string CBarIndicator::Shown() const {
  if (numeric_) {
    const std::string digits = std::to_string(value_);
    return std::u16string(digits.begin(), digits.end());
  }
  return text_.value_or(std::u16string());
}

void CBarIndicator::SetAlignment(std::int16_t alignment, int redraw) {
  alignment_ = alignment;
  if (redraw == 1) NotifyBar();
}

void CBarIndicator::SetFrameStyle(std::int16_t style, int redraw) {
  frame_ = style;
  if (redraw == 1) NotifyBar();
}

void CBarIndicator::SetFont(const BarTextFont* font, int redraw) {
  font_ = font;
  if (redraw == 1) NotifyBar();
}

void CBarIndicator::SetValue(std::int32_t value, int redraw) {
  text_.reset();
  value_ = value;
  numeric_ = true;
  if (redraw == 1) NotifyBar();
}

void CBarIndicator::Draw(platform::DeviceContext& dc, const platform::WindowRect& rect) {
  DrawFrame(dc, rect);
  DrawText(rect);
}

void CBarIndicator::DrawFrame(platform::DeviceContext& dc, const platform::WindowRect& rect) {
  if (frame_ == kNoFrame) return;
  const Bar3DColors k = Get3DColors();
  const std::int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  std::uint32_t upper = k.darkShadow;
  std::uint32_t lower = k.highlight;
  // Sunken has dark left and top edges and highlighted right and bottom ones; raised swaps the
  // two, and flat dark uses the dark colour on all four.
  if (frame_ == kRaised) std::swap(upper, lower);
  if (frame_ == kFlatDark) lower = k.darkShadow;
  DrawBarLine(dc, upper, {{L, B - 1}, {L, T}, {R, T}});
  DrawBarLine(dc, lower, {{R, T}, {R, B - 1}, {L, B - 1}});
}

void CBarIndicator::DrawText(const platform::WindowRect& rect) {
  const std::u16string text = Shown();
  // Without a font of its own, the item takes a text size that follows the rectangle's height.
  const BarTextFont font = font_ ? *font_ : BarFaceFont(CTileBottomRuler::TextHeightFor(rect.Height()));
  const std::int32_t width = MeasureBarText(text, font);
  std::int32_t x = rect.left;
  if (alignment_ == kRight) x = rect.right - width;
  // In a rectangle from 10 to 110, text 40 wide starts at 10 + 60 / 2 = 40; text wider than the
  // rectangle starts left of it.
  if (alignment_ == kCentred) x = rect.left + (rect.right - width - rect.left) / 2;
  const std::int32_t y = rect.top + (rect.bottom - rect.top - font.height) / 2;
  // a bar gone shows nothing
  static_cast<void>(DrawBarText(bar_, x, y, text, font, platform::GetSysColor(platform::COLOR_BTNTEXT), Get3DColors().face));
}

void CBarIndicator::NotifyBar() {
  // A handle that gives no pane, or a pane of another kind, makes the cast null and the request is
  // dropped.
  if (auto* bar = dynamic_cast<CTileBottomRuler*>(CTilePane::FromWindow(bar_))) {
    static_cast<void>(bar->InvalidateIndicator(id_));  // answers 1 whatever it repainted
  }
}

}  // namespace mavo::ovmavo
