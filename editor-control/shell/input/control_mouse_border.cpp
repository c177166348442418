// A press on a ruled-line border in the sheet: the pane's ruler takes the
// drag when it shows the border; without that ruler the sheet drags the
// border itself, a line across the sheet clamped to where the ruled-line
// part lets the border go, and the drop moves it in one undo step.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/ruler_document.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_view_packet.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;

// Pixels either side of a border that still take it, as wide as the ruler's border marker.
constexpr std::int32_t kBorderSlop = 2;
constexpr std::uint32_t kShift = 0x1;
constexpr std::uint32_t kCtrl = 0x2;

// Borders are numbered by half columns: 2 x column + 1 at a column's start.
std::int32_t ColumnOf(std::int32_t border) { return (border - 1) / 2; }

// A sheet point as a position along the caret's lines (area coordinates), and back.
std::int32_t AlongLines(const RulerCaretFacts& facts, CTileSheet& sheet, WindowPoint point) {
  const WindowPoint p = sheet.ClientToPage({0, facts.paper}, point.x, point.y);
  return facts.vertical ? p.y - facts.content.top : p.x - facts.content.left;
}

std::int32_t SheetPixelAlong(const RulerCaretFacts& facts, CTileSheet& sheet, std::int32_t along) {
  if (facts.vertical) return sheet.PageToClient({0, facts.paper}, 0, facts.content.top + along).y;
  return sheet.PageToClient({0, facts.paper}, facts.content.left + along, 0).x;
}

}  // namespace

bool CControlMouseHost::BorderPress(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool keepCaret) {
  CEditCaret* caret = control_.GetEditCaret();
  CTileChild* pane = sheet.Pane();
  std::int32_t page = -1;
  PagePoint onPage;
  if (!caret || !pane || !SheetToPage(sheet, point, page, onPage)) return false;
  // Borders stand only on the rows of a table.
  if (!CControlCaretView(control_).IsRuledRowAt(page, onPage)) return false;
  const CEditLocation before = caret->GetLocation();
  if (!PlaceCaret(sheet, point)) return false;
  // The rulers show the pressed row once the caret stands in it.
  std::vector<CVantRulerGauge*> rulers;
  for (CVantRulerGauge* ruler : GetPaneRulers(pane->Window())) {
    if (ruler->Pane() != pane) continue;
    ruler->Refresh();
    rulers.push_back(ruler);
  }
  // A border between columns belongs to the ruler along the lines, one between rows to the other.
  std::stable_partition(rulers.begin(), rulers.end(), [](const CVantRulerGauge* r) { return r->MatchesCaret(); });
  const bool alongRuler = !rulers.empty() && rulers.front()->MatchesCaret();
  for (CVantRulerGauge* ruler : rulers) {
    if (!ruler->BeginBorderDragFromSheet(flags, point)) continue;
    // The ruler holds the mouse now; the sheet's press is over.
    anchorSet_ = false;
    ReleaseLeft();
    return true;
  }
  if (!alongRuler && BeginSheetBorderDrag(sheet, point, flags)) {
    anchorSet_ = false;
    return true;
  }
  // No border under the pointer: the press goes on as a click, from where the
  // caret was when the click measures from there.
  if (!keepCaret) static_cast<void>(caret->SetLocation(before.column, before.line, CEditCaret::kPlaceByMove));  // it stood there a moment ago
  return false;
}

RulerDocument* CControlMouseHost::BorderDocument(CTileSheet& sheet) {
  CTileChild* pane = sheet.Pane();
  return pane && pane->HasPacket() ? pane->Packet().GetRulerDocument() : nullptr;
}

bool CControlMouseHost::BeginSheetBorderDrag(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  RulerDocument* doc = BorderDocument(sheet);
  RulerCaretFacts facts;
  if (!doc || !doc->GetCaretFacts(facts)) return false;
  std::vector<std::int32_t> borders;
  doc->GetLineBorders(borders);
  const std::int32_t pointer = facts.vertical ? point.y : point.x;
  for (const std::int32_t border : borders) {
    const std::int32_t pixel = SheetPixelAlong(facts, sheet, doc->ColumnToPosition(ColumnOf(border)));
    if (std::abs(pixel - pointer) > kBorderSlop) continue;
    std::int32_t first = border, last = border;
    const bool segment = (CEditMouse::GetModifierBits(flags) & kShift) != 0;
    // A border the ruled-line part holds stays where it is.
    if (!doc->GetBorderRange(border, segment, first, last)) first = last = border;
    platform::WindowRect client;
    static_cast<void>(platform::GetClientRect(sheet.Window(), client));  // an empty rectangle limits nothing
    // A vertical line across the sheet for horizontal lines of text, a horizontal one for vertical writing.
    auto tracker = std::make_unique<CRulerDragTracker>(sheet.Window());
    if (tracker->Begin(1, facts.vertical ? CDragTracker::kMoveY : CDragTracker::kMoveX, client.left, client.top,
                       facts.vertical ? client.right : 0, facts.vertical ? 0 : client.bottom, client) == 0) {
      return false;
    }
    tracker->PlaceAndShow(facts.vertical ? WindowPoint{0, pixel} : WindowPoint{pixel, 0});
    borderTracker_ = std::move(tracker);
    borderFrom_ = borderTo_ = border;
    borderFirst_ = std::min(first, last);
    borderLast_ = std::max(first, last);
    return true;
  }
  return false;
}

void CControlMouseHost::MoveSheetBorderDrag(CTileSheet& sheet, WindowPoint point) {
  RulerDocument* doc = BorderDocument(sheet);
  RulerCaretFacts facts;
  if (!borderTracker_ || !doc || !doc->GetCaretFacts(facts)) return;
  const std::int32_t low = doc->ColumnToPosition(ColumnOf(borderFirst_));
  const std::int32_t high = doc->ColumnToPosition(ColumnOf(borderLast_));
  const std::int32_t along = std::clamp(AlongLines(facts, sheet, point), low, std::max(low, high));
  // Onto the nearer of the two column starts around the pointer, inside the bounds.
  std::int32_t column = doc->PositionToColumn(along);
  const std::int32_t here = doc->ColumnToPosition(column);
  const std::int32_t next = doc->ColumnToPosition(column + 1);
  if (next > here && along - here > next - along) ++column;
  column = std::clamp(column, ColumnOf(borderFirst_), std::max(ColumnOf(borderFirst_), ColumnOf(borderLast_)));
  borderTo_ = 2 * column + 1;
  const std::int32_t pixel = SheetPixelAlong(facts, sheet, doc->ColumnToPosition(column));
  borderTracker_->HideLine();
  borderTracker_->PlaceAndShow(facts.vertical ? WindowPoint{0, pixel} : WindowPoint{pixel, 0});
}

void CControlMouseHost::EndSheetBorderDrag(CTileSheet& sheet, std::uint32_t modifiers) {
  if (!borderTracker_) return;
  static_cast<void>(borderTracker_->End(0, 0));  // the sheet's tracker applies nothing; the drop is below
  borderTracker_.reset();
  RulerDocument* doc = BorderDocument(sheet);
  // Dropped where it began: nothing to move.
  if (!doc || borderTo_ == borderFrom_) return;
  doc->FireWaitGuidance(1);
  // A border the part refuses to move leaves the table as it was.
  static_cast<void>(doc->MoveBorder(borderFrom_, borderTo_, (modifiers & kCtrl) != 0, (modifiers & kShift) != 0));
  doc->FireWaitGuidance(0);
  doc->RedisplayCaret();
}

}  // namespace mavo::ovmavo
