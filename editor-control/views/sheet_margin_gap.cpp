// The gap between two papers of the page-image sheet: a cursor of its own,
// and a click there shows or hides the margins along the stacking direction.

#include <algorithm>
#include <memory>
#include <vector>

#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/cursor_shape.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

constexpr std::int32_t kGapCursor = 277;
constexpr std::int32_t kGapCursorTopToBottom = 2;
constexpr std::int32_t kGapCursorAllMargins = 1;
// Above the first paper the band starts this far down while the top margin shows.
constexpr std::int32_t kFirstBandStart = 162;
constexpr std::int32_t kTextEditMode = 1;

}  // namespace

// The gap reacts only in edit mode 1, on the page-image screen and with a multi-page number below
// 2. A missing host, packet or settings answers false too.
bool CVantSheet::GapRulesHold() {
  SheetMouseHost* host = MouseHost();
  const CVantViewPacket* packet = Packet();
  const ViewSettings* settings = packet ? packet->Settings() : nullptr;
  return host && settings && host->EditMode() == kTextEditMode && settings->ScreenType() == kScreenImage &&
         settings->GetMultiPageNumber(kSelectCurrent) < 2;
}

// Answers the paper that follows the gap under the point, or -1. start holds the far edge of the
// paper before, so each step tests the band up to the next paper: with papers at 0 to 1000 and
// 1200 to 2200, y 1100 fails for the first and answers the second. The papers are sorted because
// the bands come out right only in stacking order.
std::int32_t CVantSheet::HitTestGap(WindowPoint point) {
  DrawHint hint;
  if (!map_ || !GapRulesHold() || HitTestPage(point.x, point.y, hint)) return -1;
  const WindowPoint p = ToSheetPoint(point);
  const WindowRect view = ClientSheetRect(0);
  std::vector<std::int32_t> papers;
  GetVisiblePages(papers);
  std::sort(papers.begin(), papers.end());
  const bool rightToLeft = IsRightToLeft();
  std::int32_t start = rightToLeft ? view.right : view.top;
  if (!rightToLeft && (map_->Parameters().marginFlags & kMarginTop)) start = std::max(start, kFirstBandStart);
  for (std::int32_t paper : papers) {
    WindowRect r;
    if (!PaperRect(paper, r, nullptr)) continue;
    if (rightToLeft) {
      if (p.x >= r.right && p.x < start && p.y >= r.top && p.y < r.bottom) return paper;
      start = r.left;
    } else {
      if (p.y >= start && p.y < r.top && p.x >= r.left && p.x < r.right) return paper;
      start = r.bottom;
    }
  }
  return -1;
}

std::int32_t CVantSheet::GetCursorOutsidePages(WindowPoint point) {
  if (HitTestGap(point) < 0) return platform::IDC_ARROW;
  // map_ is not null here, since HitTestGap answers -1 without it.
  const std::int32_t flags = map_->Parameters().marginFlags;
  const bool allMargins = (flags & kMarginsAll) == kMarginsAll;
  // Right to left gives 277 or 278, top to bottom 279 or 280; the higher of each pair stands for
  // all margins shown.
  return kGapCursor + (IsRightToLeft() ? 0 : kGapCursorTopToBottom) + (allMargins ? kGapCursorAllMargins : 0);
}

void CVantSheet::OnClickOutsidePages(WindowPoint point) {
  const std::int32_t after = HitTestGap(point);
  if (after < 0) return;
  // The paper before the gap keeps its scroll position; above paper 0 there is none before it, so
  // paper 0 itself is used.
  ToggleMarginArea(after > 0 ? after - 1 : 0);
}

void CVantSheet::ToggleMarginArea(std::int32_t paper) {
  CTileChild* pane = Pane();
  const CVantViewPacket* packet = Packet();
  if (!pane || !packet || !packet->Settings()) return;
  ViewSettings settings = *packet->Settings();
  const bool shown = (settings.GetImageSettings(kSelectCurrent).displayWord2 & kShowMarginArea) != 0;
  settings.SetDisplayMarginArea(shown ? 0 : 1, kSelectCurrent);
  std::unique_ptr<CVantViewPacket> clone = packet->Clone();
  if (!clone) return;
  clone->SetViewSettings(settings);
  // If no paper is found for -1 either, the position is neither saved nor restored.
  if (paper == -1) paper = GetVisiblePaperAt(0);
  const bool keep = paper >= 0;
  // Must run before ApplyViewPacket, while the sheet still has the map the position belongs to.
  if (keep) SaveScrollPosition(paper);
  // The pane's own save around a settings change would measure the new map.
  SetSaveScrollEnabled(false);
  pane->ApplyViewPacket(*clone);
  SetSaveScrollEnabled(true);
  if (keep) RestoreScrollPosition();
}

}  // namespace mavo::ovmavo
