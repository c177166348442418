#include "editor-control/layout/decoration_format.h"

#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"

namespace mavo::ovmavo {

int FormatDecorationArea(CALayoutManager& layout, std::int32_t page, CLayoutArea* area) {
  LayoutPage* r = layout.GetPage(page);
  if (!r || !area || area->Kind() != CLayoutArea::kDecoration || !area->GetFlow()) return -1;
  const std::int32_t slot = area->GetAreaRef().owner;
  const std::uint32_t bit = slot >= 0 && slot < 32 ? 1u << slot : 0;
  // Slot 0 shows the page's own number; the others are shared by the pages
  // of a style and stay formatted until a change clears their bit.
  if (slot != 0 && bit != 0 && (r->formattedDecorations & bit) != 0) return 0;
  layout.Step().buildPage = page;
  area->SetFirstLine(0);
  area->SetLastLine(0);
  if (layout.FormatAreaFlow(area, 0) < 0) return -1;
  r->formattedDecorations |= bit;
  return 1;
}

}  // namespace mavo::ovmavo
