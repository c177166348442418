/*
 * Moves the caret to another pane, either by the pane list's order or by where the caret stands on
 * the screen. Both ways pick a target, drop it if it is null or already active, and hand it to
 * CarryCaretInto, which makes the jump through the pane's sheet window. JumpPane first needs the
 * caret's screen point from GetCaretScreenPoint.
 */
#include "editor-control/shell/edit_hosts/caret_pane_jumps.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// Direction codes for GetAdjacentPane. They are not JumpPane's numbers, where 2 means left and 0
// means above.
constexpr int kNextPaneDirection = 2;
constexpr int kPreviousPaneDirection = 0;

int CarryCaretInto(CVantorControl& control, CTileChild* pane) {
  CEditPublic* engine = control.GetEditPublic();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  const CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  if (!caret || !sheet) return 0;
  return caret->JumpToPane(sheet->Window());
}

}  // namespace

int MoveCaretToPane(CVantorControl& control, int step) {
  CTileManager* tiles = control.GetTileManager();
  CTileChild* active = tiles ? tiles->ActivePane() : nullptr;
  if (!active) return 0;
  // Any step above 0 means next; 0 and negative steps mean previous.
  CTileChild* target = tiles->GetAdjacentPane(active, step > 0 ? kNextPaneDirection : kPreviousPaneDirection);
  return target && target != active ? CarryCaretInto(control, target) : 0;
}

int JumpPane(CVantorControl& control, int direction) {
  CTileManager* tiles = control.GetTileManager();
  platform::WindowPoint at;
  // The finders below are given this screen point, so without one no direction can be answered.
  if (!tiles || !GetCaretScreenPoint(control, at)) return 0;
  CTileChild* target = nullptr;
  switch (direction) {
    case 0: target = tiles->FindPaneAbove(at.x, at.y); break;
    case 1: target = tiles->FindPaneBelow(at.x, at.y); break;
    case 2: target = tiles->FindPaneLeftOf(at.x, at.y); break;
    case 3: target = tiles->FindPaneRightOf(at.x, at.y); break;
    default: return 0;
  }
  return target && target != tiles->ActivePane() ? CarryCaretInto(control, target) : 0;
}

bool GetCaretScreenPoint(CVantorControl& control, platform::WindowPoint& out) {
  CTileManager* tiles = control.GetTileManager();
  CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  const CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  CEditPublic* engine = control.GetEditPublic();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!sheet || !caret) return false;
  CControlCaretPane caretPane(control, *pane);
  const PagePoint p = caret->PointInPane(caretPane);
  // The point is still in the pane's coordinates here; ClientToScreen converts it in place. If
  // that fails, out has already been overwritten, so use it only on true.
  out = {p.x, p.y};
  return platform::ClientToScreen(sheet->Window(), out);
}

}  // namespace mavo::ovmavo
