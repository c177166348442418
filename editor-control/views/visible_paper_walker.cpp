/*
 * Construction puts the canvas on the window's device context, collects the papers in the visible
 * rectangle and records the canvas origin and current paper. The caller then alternates Next,
 * which sets up one paper, with Advance, which deletes that paper's cursor and steps on.
 * Destruction undoes the setup, so the sheet, canvas and layout manager must outlive the walker.
 */
#include "editor-control/views/visible_paper_walker.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using platform::WindowPoint;
using platform::WindowRect;

CVisiblePaperWalker::CVisiblePaperWalker(CVantSheet& sheet, CGciCanvas& canvas, const ViewSettings& settings,
                                         CALayoutManager* layout, const WindowRect* rect)
    : sheet_(sheet), canvas_(canvas), settings_(settings), layout_(layout) {
  // Pending paints go first, so the items are drawn over a current picture;
  // a highlight switches while the window is being painted and must not wait.
  if (!sheet.IsHighlighted()) platform::UpdateWindow(sheet.Window());
  sheet.ReleaseOffscreenBuffer();
  dc_ = platform::DeviceContext::ForWindow(sheet.Window());
  if (dc_) attached_ = canvas.AttachDC(dc_.get()) != 0;
  WindowRect client;
  static_cast<void>(platform::GetClientRect(sheet.Window(), client));  // a window without a client rectangle gives 0 by 0
  rect_ = platform::NormalizeRect(sheet.ToSheetRect({client.left - 1, client.top - 1, client.right + 1, client.bottom + 1}));
  if (rect) rect_ = platform::IntersectRects(rect_, platform::NormalizeRect(*rect));
  if (CViewPositionMap* map = sheet.PositionMap(); map && !rect_.IsEmpty()) map->GetPagesInRect(rect_, papers_);
  GciPoint origin;
  // Without a known origin Next yields no paper, and the destructor has nothing to put back.
  originKnown_ = canvas.GetOrigin(&origin) != 0;
  originX_ = origin.x;
  originY_ = origin.y;
  startPaper_ = sheet.GetCurrentPage().paper;
}

CVisiblePaperWalker::~CVisiblePaperWalker() {
  // The cursor belongs to the layout manager and is handed back here too, for a walk left before
  // Advance.
  DropCursor();
  papers_.clear();
  if (originKnown_) canvas_.SetOrigin(originX_, originY_, 0);
  sheet_.SetCurrentPage({0, startPaper_});
  if (attached_) static_cast<void>(canvas_.DetachDC());  // the device context goes whatever the canvas answers
}

void CVisiblePaperWalker::DropCursor() {
  if (cursor_ && layout_) layout_->DeleteLayoutInterface(cursor_);
  cursor_ = nullptr;
}

bool CVisiblePaperWalker::Next() {
  // Tested on each call, so a suspension that begins during the walk ends it at the next paper.
  if (!layout_ || !originKnown_ || (settings_.Current().flags & kRedrawSuspended) != 0) return false;
  CViewPositionMap* map = sheet_.PositionMap();
  for (; next_ < papers_.size() && map; ++next_) {
    const std::int32_t paper = papers_[next_];
    WindowRect placed;
    WindowPoint shown;
    if (!map->GetPageRect(paper, placed, &shown)) continue;
    // The paper's own (0, 0) on the sheet: its placement less the margins it hides.
    const std::int32_t x0 = ClampedSub(placed.left, shown.x);
    const std::int32_t y0 = ClampedSub(placed.top, shown.y);
    std::int32_t offset[2] = {x0, y0};
    canvas_.LPtoDPSize(offset);
    // The offset is taken from the recorded origin, not the current one, so shifts do not add up
    // from paper to paper. A paper placed at 500 that hides 100 has x0 = 400, and the origin moves
    // by 400 converted to device units.
    canvas_.SetOrigin(ClampedSub(originX_, offset[0]), ClampedSub(originY_, offset[1]), 0);
    sheet_.SetCurrentPage({0, paper});
    // With x0 = 400, a sheet coordinate of 450 becomes 50 on the paper.
    clip_ = {ClampedSub(rect_.left, x0), ClampedSub(rect_.top, y0), ClampedSub(rect_.right, x0),
             ClampedSub(rect_.bottom, y0)};
    cursor_ = layout_->CreateLayoutInterface(paper, &clip_, 0);
    if (!cursor_) continue;
    paper_ = paper;
    // next_ still points at this paper. Advance has to come before the next call, or the same
    // paper is set up again over an undeleted cursor.
    return true;
  }
  return false;
}

void CVisiblePaperWalker::Advance() {
  DropCursor();
  ++next_;
}

}  // namespace mavo::ovmavo
