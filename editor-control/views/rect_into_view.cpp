#include "editor-control/views/rect_into_view.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

WindowPoint Centre(const WindowRect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

// Edges included.
bool Holds(const WindowRect& outer, const WindowRect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

WindowRect Moved(const WindowRect& r, std::int32_t dx, std::int32_t dy) {
  return {ClampedAdd(r.left, dx), ClampedAdd(r.top, dy), ClampedAdd(r.right, dx), ClampedAdd(r.bottom, dy)};
}

class AboveCandidate final : public FreeAreaCandidate {
 public:
  AboveCandidate(WindowRect w, const WindowRect& a) : FreeAreaCandidate(w) { area.bottom = std::min(w.bottom, a.top); }
};
class BelowCandidate final : public FreeAreaCandidate {
 public:
  BelowCandidate(WindowRect w, const WindowRect& a) : FreeAreaCandidate(w) { area.top = std::max(w.top, a.bottom); }
};
class LeftCandidate final : public FreeAreaCandidate {
 public:
  LeftCandidate(WindowRect w, const WindowRect& a) : FreeAreaCandidate(w) { area.right = std::min(w.right, a.left); }
};
class RightCandidate final : public FreeAreaCandidate {
 public:
  RightCandidate(WindowRect w, const WindowRect& a) : FreeAreaCandidate(w) { area.left = std::max(w.left, a.right); }
};

// The candidate whose area, moved by its scroll, passes the test with the
// smallest scroll; the first wins a tie. Null when none passes.
template <class Test>
FreeAreaCandidate* Choose(const std::array<std::unique_ptr<FreeAreaCandidate>, 4>& candidates, Test test) {
  FreeAreaCandidate* best = nullptr;
  std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
  for (const auto& c : candidates) {
    if (c->area.IsEmpty() || !test(Moved(c->area, c->dx, c->dy))) continue;
    const std::int64_t cost = std::llabs(std::int64_t{c->dx}) + std::llabs(std::int64_t{c->dy});
    if (cost < bestCost) {
      best = c.get();
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace

void FreeAreaCandidate::ComputeScroll(CTileSheet& sheet, const WindowRect& target) {
  const WindowPoint at = sheet.GetScrollPosition();
  const WindowPoint t = Centre(target), c = Centre(area);
  const WindowPoint wanted{ClampedAdd(at.x, ClampedSub(t.x, c.x)), ClampedAdd(at.y, ClampedSub(t.y, c.y))};
  const WindowPoint clamped = sheet.ClampScrollPosition(wanted.x, wanted.y);
  dx = ClampedSub(clamped.x, at.x);
  dy = ClampedSub(clamped.y, at.y);
}

std::array<std::unique_ptr<FreeAreaCandidate>, 4> MakeFreeAreaCandidates(const WindowRect& window,
                                                                         const WindowRect& covering) {
  return {std::make_unique<AboveCandidate>(window, covering), std::make_unique<BelowCandidate>(window, covering),
          std::make_unique<LeftCandidate>(window, covering), std::make_unique<RightCandidate>(window, covering)};
}

int CenterRectInSheet(CTilePane* pane, const WindowRect& rect) {
  auto* sheet = dynamic_cast<CTileSheet*>(pane);
  if (!sheet) return 0;
  WindowRect client;
  if (!platform::GetClientRect(sheet->Window(), client) || Holds(client, rect)) return 1;
  const WindowPoint a = Centre(client), b = Centre(rect);
  const WindowPoint d{ClampedSub(a.x, b.x), ClampedSub(a.y, b.y)};
  if (d.x == 0 && d.y == 0) return 1;
  const WindowPoint at = sheet->GetScrollPosition();
  sheet->SetScrollPosition(ClampedSub(at.x, d.x), ClampedSub(at.y, d.y), nullptr);
  return 1;
}

int ScrollRectIntoFreeArea(const WindowRect& covering, CTileSheet& sheet, const WindowRect& rect,
                           const DrawHint& hint) {
  WindowRect window;
  if (!platform::GetWindowRect(sheet.Window(), window)) return 0;
  const auto candidates = MakeFreeAreaCandidates(window, covering);

  WindowPoint a = sheet.PageToClient(hint, rect.left, rect.top);
  WindowPoint b = sheet.PageToClient(hint, rect.right, rect.bottom);
  platform::ClientToScreen(sheet.Window(), a);
  platform::ClientToScreen(sheet.Window(), b);
  WindowRect target{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // Larger than the window: the part from its top-left corner that fits.
  if (target.Width() > window.Width()) target.right = target.left + window.Width();
  if (target.Height() > window.Height()) target.bottom = target.top + window.Height();

  for (const auto& c : candidates) {
    if (!c->area.IsEmpty() && Holds(c->area, target)) return 1;
  }
  for (const auto& c : candidates) {
    if (!c->area.IsEmpty()) c->ComputeScroll(sheet, target);
  }
  FreeAreaCandidate* chosen = Choose(candidates, [&](const WindowRect& moved) { return Holds(moved, target); });
  if (!chosen) {
    // Near the end the clamped scroll may not reach: a free band the target spans across.
    chosen = Choose(candidates, [&](const WindowRect& moved) {
      return moved.left < target.right && target.left < moved.right && target.top < moved.top &&
             target.bottom > moved.bottom;
    });
  }
  if (!chosen) return 0;
  const WindowPoint at = sheet.GetScrollPosition();
  sheet.SetScrollPosition(ClampedAdd(at.x, chosen->dx), ClampedAdd(at.y, chosen->dy), nullptr);
  return 1;
}

}  // namespace mavo::ovmavo
