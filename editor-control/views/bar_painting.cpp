/*
 * Paints one-pixel lines, solid fills and short texts for the bars, and measures those texts so
 * that callers can place them. Lines and fills work on a device context the caller holds and free
 * the pen or brush they make; text drawing takes the window itself and borrows a context for the
 * call. Measuring and drawing build their font through the same helper, so both refuse the same
 * heights.
 */
#include "editor-control/views/bar_painting.h"

#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_objects.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/views/bar_colors.h"
#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kEm = 1024;  // run widths are 1/1024 of the em
constexpr std::int32_t kFontKind = 1;

bool MakeFont(CGciText& font, const BarTextFont& spec) {
  if (spec.height <= 0 || !font.InitKind(kFontKind, spec.height)) return false;
  font.SetFaceName(spec.face.c_str());
  return true;
}

}  // namespace

void DrawBarLine(platform::DeviceContext& dc, std::uint32_t colour, std::initializer_list<platform::WindowPoint> points) {
  const platform::GdiObject pen = platform::CreatePenObject(platform::kPenSolid, 1, colour);
  const platform::GdiObject old = dc.SelectObject(pen);
  bool first = true;
  for (const platform::WindowPoint& p : points) {
    if (first) {
      dc.MoveTo(p.x, p.y);
    } else {
      // As in GDI, LineTo leaves its end pixel unpainted, so a caller that wants that pixel passes
      // a point one further on.
      dc.LineTo(p.x, p.y);
    }
    first = false;
  }
  // The old pen goes back before the delete, because GDI does not free a pen that is still
  // selected.
  dc.SelectObject(old);
  platform::DeleteGdiObject(pen);
}

void FillBarRect(platform::DeviceContext& dc, const platform::WindowRect& rect, std::uint32_t colour) {
  const platform::GdiObject brush = platform::CreateSolidBrushObject(colour);
  static_cast<void>(dc.FillRect(rect, brush));  // a rectangle off the window draws nothing
  platform::DeleteGdiObject(brush);
}

BarTextFont BarFaceFont(std::int32_t height) { return {kFacePGothic, height}; }

std::int32_t MeasureBarText(std::u16string_view text, std::int32_t height) {
  return MeasureBarText(text, BarFaceFont(height));
}

std::int32_t MeasureBarText(std::u16string_view text, const BarTextFont& spec) {
  const std::int32_t height = spec.height;
  CGciText font;
  if (text.empty() || !MakeFont(font, spec)) return 0;
  std::vector<std::int32_t> widths(text.size());
  // Without the face the grid's widths stand.
  static_cast<void>(platform::TexMeasureRun(font.Record().font, text.data(), static_cast<int>(text.size()),
                                            widths.data()));
  // Summed and scaled in 64 bits, since the product can pass 32 bits before the division. Widths
  // 512 and 1024 at height 12 give 1536 * 12 / 1024 = 18 pixels; a fraction is cut off.
  std::int64_t sum = 0;
  for (std::int32_t v : widths) sum += v;
  return static_cast<std::int32_t>(sum * height / kEm);
}

bool DrawBarText(platform::HWND window, std::int32_t x, std::int32_t y, std::u16string_view text, std::int32_t height) {
  return DrawBarText(window, x, y, text, BarFaceFont(height), platform::GetSysColor(platform::COLOR_BTNTEXT),
                     Get3DColors().face);
}

bool DrawBarText(platform::HWND window, std::int32_t x, std::int32_t y, std::u16string_view text,
                 const BarTextFont& spec, std::uint32_t textColour, std::uint32_t background) {
  CGciText font;
  if (text.empty() || !MakeFont(font, spec)) return false;
  font.SetTextColour(textColour);
  CGciCanvas canvas;
  auto dc = platform::DeviceContext::ForWindow(window);
  if (!dc || !canvas.Create(nullptr, nullptr) || !canvas.AttachDC(dc.get())) return false;
  static_cast<void>(canvas.SetUnit(kUnitPixel));  // the canvas keeps its unit when it refuses
  const CGciMode mode{kRopCopy, 0, 0, background};
  canvas.SetMode(&mode);
  canvas.SelectFont(&font, 1);
  canvas.DrawText(x, y, 0, nullptr, text.data(), text.size(), nullptr, nullptr, 0, 1);
  canvas.RestoreFont(1);
  // dc is declared after canvas and so destroyed before it; without this call the canvas would
  // still have a released context attached.
  static_cast<void>(canvas.DetachDC());  // the canvas lets the context go with the paint
  return true;
}

}  // namespace mavo::ovmavo
