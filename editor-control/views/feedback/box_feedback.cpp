/*
 * Turns two points and a list of layout areas into overlay items, and redraws those items as the
 * points move. SetBoxPieces is the shared path: it draws the old pieces a second time to take them
 * off the screen, calls the virtual SetPiece once per area, then lets the virtual FinishBox draw
 * the result and drop the surplus. The cutting variant keeps its items in a fixed order, which its
 * index arithmetic relies on: pieces first, then two lines per cross marker, then the cut lines.
 * Items must therefore be drawn off before their geometry changes or they are removed. The
 * DrawItem overrides shift an item by device pixels just for the draw and then put its stored
 * geometry back.
 */
#include "editor-control/views/feedback/box_feedback.h"

#include <algorithm>
#include <new>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// How far a piece's inner side runs past its area's border (10 mm), so the clip leaves it open.
constexpr std::int32_t kOpenOvershoot = 1000;
// Half the length of a cross marker's arms (2 mm across).
constexpr std::int32_t kCrossArm = 100;

// The two points may come in any order, as the user can drag in any direction; normalizing puts
// the smaller coordinates at left and top.
WindowRect Spanned(WindowPoint a, WindowPoint b) { return platform::NormalizeRect({a.x, a.y, b.x, b.y}); }

HintedRect WithPage(const WindowRect& r, const RectHint& page) {
  HintedRect h;
  h.left = r.left;
  h.top = r.top;
  h.right = r.right;
  h.bottom = r.bottom;
  h.hint = page;
  return h;
}

// A rectangle of page units moved by whole device pixels on the canvas as it stands.
WindowRect MovedInPixels(CGciCanvas& canvas, const WindowRect& r, std::int32_t dl, std::int32_t dt, std::int32_t dr,
                         std::int32_t db) {
  // The shift is made in device units and converted back, so its size in page units follows the
  // zoom and origin the canvas has at this moment. The result is good for one draw and must not be
  // stored.
  GciRect device = r;
  canvas.LPtoDPRect(&device);
  device = {device.left + dl, device.top + dt, device.right + dr, device.bottom + db};
  canvas.DPtoLPRect(&device);
  return device;
}

}  // namespace

// ---- Kind 3 --------------------------------------------------------------------------------

CGciBrush* CViewFeedback3::GetBrush() {
  // The null flag is set on each fetch, so the rectangles built in MakeItem stay hollow. A missing
  // brush is passed on as null and makes MakeItem fail.
  CGciBrush* brush = CViewFeedback::GetBrush();
  if (brush) brush->nullBrush = 1;
  return brush;
}

// Gives back null when the mode, pen or brush is missing or memory runs out; SetPiece turns that
// into a 0. The new rectangle has no position until SetPiece calls SetRect.
std::unique_ptr<CGciPrimitive> CViewFeedback3::MakeItem() {
  GciPrimitiveDesc desc;
  desc.mode = GetMode();
  desc.pen = GetPen();
  desc.brush = GetBrush();
  desc.fill = 0;
  desc.outline = 1;
  if (!desc.mode || !desc.pen || !desc.brush) return nullptr;
  return std::unique_ptr<CGciPrimitive>(new (std::nothrow) CGciRectangle(desc));
}

void CViewFeedback3::PreparePen(const ViewSettings&) {
  if (CGciPen* pen = GetPen()) {
    pen->colour = kWhite;
    pen->lineType = LineStyle() == 1 ? 2 : 0;
  }
}

int CViewFeedback3::SetBox(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas) {
  return SetBoxPieces(a, b, areas);
}

// Example with horizontal text: areas (0,0)-(5000,8000) and (6000,0)-(11000,8000), A at
// (1000,7000), B at (9000,500). offA is 1000 and offB is 9000 - 6000 = 3000. Piece 0 runs from A
// to (3000,9000), piece 1 from (7000,-1000) to B. Both end 1000 units beyond the border they
// share, so that side is clipped away and the box looks open there.
int CViewFeedback3::SetBoxPieces(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas) {
  const std::int32_t n = areas.GetCount();
  // Leaves before anything is drawn or changed, so an empty area list keeps the present box as it
  // is.
  if (n == 0) return 0;
  const HintedRect& first = areas[0];
  const HintedRect& last = areas[n - 1];
  const bool vertical = IsVertical();
  // The box keeps A's and B's offsets across the flow in every area.
  const std::int32_t offA = vertical ? a.y - first.top : a.x - first.left;
  // A is measured against the first area and B against the last, since those are the areas they
  // lie in.
  const std::int32_t offB = vertical ? b.y - last.top : b.x - last.left;
  const std::int32_t old = GetPieceCount();
  // Must come before the loop: this draw removes the old outline, and it can do so only while the
  // items still hold the old geometry.
  if (IsVisible() && old > 0) DrawAll(0, old);
  std::int32_t done = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const HintedRect& r = areas[i];
    // Where the piece leaves its area toward the next one, and enters from the one before.
    const WindowPoint leaving = vertical ? WindowPoint{r.left - kOpenOvershoot, offB + r.top}
                                         : WindowPoint{offB + r.left, r.bottom + kOpenOvershoot};
    const WindowPoint entering = vertical ? WindowPoint{r.right + kOpenOvershoot, offA + r.top}
                                          : WindowPoint{offA + r.left, r.top - kOpenOvershoot};
    // The first piece starts at A itself and the last ends at B itself. With a single area both
    // hold, and the piece is the plain rectangle from A to B.
    const WindowPoint start = i == 0 ? WindowPoint{a.x, a.y} : entering;
    const WindowPoint end = i == n - 1 ? WindowPoint{b.x, b.y} : leaving;
    // A failed piece ends the loop with done below n, which is how FinishBox learns of the
    // failure.
    if (!SetPiece(i, old, start, end, r)) break;
    ++done;
  }
  return FinishBox(done, n, old);
}

// Going from three pieces to two draws items 0 and 1 and then removes item 2. The surplus needs no
// draw of its own, because SetBoxPieces already took it off the screen together with the others.
int CViewFeedback3::FinishBox(std::int32_t done, std::int32_t total, std::int32_t old) {
  if (done != total) return 0;
  if (IsVisible()) DrawAll(0, total);
  if (total < old) RemoveItems(total, old - total);
  return 1;
}

// Indexes below old reuse their item and get a new target area; the rest are inserted at their
// index. The rectangle keeps its overshoot, as the cut at the area's border is left to the target.
int CViewFeedback3::SetPiece(std::int32_t index, std::int32_t old, WindowPoint start, WindowPoint end,
                             const HintedRect& area) {
  if (index >= old) {
    std::unique_ptr<CGciPrimitive> item = MakeItem();
    if (!item) return 0;
    InsertItem(index, std::move(item), area);
  } else {
    SetTarget(index, area);
  }
  auto* rect = dynamic_cast<CGciRectangle*>(Item(index));
  if (!rect) return 0;
  rect->SetRect(Spanned(start, end));
  return 1;
}

// ---- Kind 8 --------------------------------------------------------------------------------

void CViewFeedback8::DrawItem(CTileSheet& sheet, std::int32_t index) {
  // An index out of range gives a null item, and the call then goes to the base class unchanged.
  auto* rect = dynamic_cast<CGciRectangle*>(index >= 0 && index < ItemCount() ? Item(index) : nullptr);
  CGciCanvas* canvas = sheet.Canvas();
  if (!rect || !canvas) return CViewFeedback3::DrawItem(sheet, index);
  GciRect stored;
  rect->GetBounds(&stored);
  // Two device pixels outside the box whatever the zoom.
  rect->SetRect(MovedInPixels(*canvas, stored, -2, -2, 2, 2));
  CViewFeedback3::DrawItem(sheet, index);
  // Without this the enlarged box would become the stored one and grow by two more pixels on each
  // side at the next draw.
  rect->SetRect(stored);
}

// ---- Kind 4 --------------------------------------------------------------------------------

std::unique_ptr<CGciLine> CViewFeedback4::MakeLine() {
  // Lines need just a mode and a pen, so unlike MakeItem this does not fail for want of a brush.
  CGciMode* mode = GetMode();
  CGciPen* pen = GetPen();
  if (!mode || !pen) return nullptr;
  return std::unique_ptr<CGciLine>(new (std::nothrow) CGciLine(mode, pen, false, false, 0));
}

// The box has to succeed first, because the cut lines are measured from the pieces it leaves
// behind. With rebuild 0 the cut line items are not touched.
int CViewFeedback4::SetBoxAndCut(const HintedPoint& a, const HintedPoint& b, const CReverseRectList& areas, int rebuild) {
  const int boxed = SetBoxPieces(a, b, areas);
  if (boxed != 1 || !rebuild) return boxed;
  return BuildCutLines();
}

// Differs from the base in that a piece may change between line and rectangle while the user
// drags, so a reused index may need a new item of the other type.
int CViewFeedback4::SetPiece(std::int32_t index, std::int32_t old, WindowPoint start, WindowPoint end,
                             const HintedRect& area) {
  const WindowRect r = Spanned(start, end);
  // A box without height or width is drawn as the line it is.
  const bool flat = r.left == r.right || r.top == r.bottom;
  CGciPrimitive* now = index < old ? Item(index) : nullptr;
  // An existing item is kept just when its type matches the new shape. A mismatch replaces it in
  // place, so the cross markers and cut lines behind it keep their indexes.
  const bool fits = now && (flat ? dynamic_cast<CGciLine*>(now) != nullptr : dynamic_cast<CGciRectangle*>(now) != nullptr);
  if (!fits) {
    std::unique_ptr<CGciPrimitive> item;
    if (flat) {
      item = MakeLine();
    } else {
      item = MakeItem();
    }
    if (!item) return 0;
    if (index < old) {
      ReplaceItem(index, std::move(item));
    } else {
      InsertItem(index, std::move(item), area);
    }
  }
  SetTarget(index, area);
  if (auto* line = dynamic_cast<CGciLine*>(Item(index))) line->SetPoints(start.x, start.y, end.x, end.y);
  if (auto* rect = dynamic_cast<CGciRectangle*>(Item(index))) rect->SetRect(r);
  // The piece is remembered with its overshoot, not cut to the area. Cut lines drawn from edge to
  // edge of it therefore also run through the open border.
  const HintedRect piece = WithPage(r, area.hint);
  // pieces_ and the leading items share their indexes, so both must grow at the same place.
  if (index < pieces_.GetCount()) {
    pieces_[index] = piece;
  } else {
    pieces_.InsertAt(index, piece);
  }
  return 1;
}

// The base version would leave pieces_ too long. GetPieceCount reads pieces_, and the cross
// markers and cut lines are found by counting from it, so both lists have to shrink by the same
// amount.
int CViewFeedback4::FinishBox(std::int32_t done, std::int32_t total, std::int32_t old) {
  if (done != total) return 0;
  if (IsVisible()) DrawAll(0, total);
  if (total < old) {
    RemoveItems(total, old - total);
    pieces_.RemoveAt(total, old - total);
  }
  return 1;
}

std::int32_t CViewFeedback4::FindPiece(const HintedPoint& point) const {
  for (std::int32_t i = 0; i < pieces_.GetCount(); ++i) {
    const HintedRect& r = pieces_[i];
    if (r.hint == point.hint && r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom) return i;
  }
  return -1;
}

// Leading points with unchanged x and y keep their markers, so these do not flicker. Example: two
// pieces, three old points, two new ones, the first equal. Then same is 1, items 4 to 7 are drawn
// off, items 4 and 5 get the new position and are drawn, and items 6 and 7 are removed.
int CViewFeedback4::SetCrossPoints(std::int32_t count, const HintedPoint* points, int rebuild) {
  const std::int32_t pieces = GetPieceCount();
  if (pieces == 0) return 0;
  // Null points or a negative count mean no points, which removes the markers there are.
  count = points ? std::max(count, 0) : 0;
  const std::int32_t old = crossCount_;
  std::int32_t same = 0;
  while (same < std::min(count, old) && points[same].x == crossPoints_[static_cast<std::size_t>(same)].x &&
         points[same].y == crossPoints_[static_cast<std::size_t>(same)].y) {
    ++same;
  }
  if (IsVisible() && same < old) DrawAll(pieces + 2 * same, 2 * (old - same));
  // Sized for the longer of the two lists while both are in use; it is cut to count once the
  // surplus items are gone.
  crossPoints_.resize(static_cast<std::size_t>(std::max(count, old)));
  for (std::int32_t k = same; k < count; ++k) {
    const HintedPoint& p = points[k];
    const HintedRect target = WithPage({}, p.hint);
    const std::int32_t at = pieces + 2 * k;
    if (k >= old) {
      for (std::int32_t j = 0; j < 2; ++j) {
        std::unique_ptr<CGciLine> line = MakeLine();
        if (!line) return 0;
        // Inserted rather than appended, because cut lines may already stand behind the markers
        // and have to stay last.
        InsertItem(at + j, std::move(line), target);
      }
    }
    SetTarget(at, target);
    SetTarget(at + 1, target);
    auto* up = dynamic_cast<CGciLine*>(Item(at));
    auto* across = dynamic_cast<CGciLine*>(Item(at + 1));
    if (!up || !across) return 0;
    up->SetPoints(p.x, p.y - kCrossArm, p.x, p.y + kCrossArm);
    across->SetPoints(p.x - kCrossArm, p.y, p.x + kCrossArm, p.y);
    crossPoints_[static_cast<std::size_t>(k)] = p;
  }
  crossCount_ = count;
  if (IsVisible() && same < count) DrawAll(pieces + 2 * same, 2 * (count - same));
  if (count < old) RemoveItems(pieces + 2 * count, 2 * (old - count));
  crossPoints_.resize(static_cast<std::size_t>(count));
  // BuildCutLines reads crossPoints_ and crossCount_, so both must have their final values by now.
  return rebuild ? BuildCutLines() : 1;
}

int CViewFeedback4::AddCut(WindowPoint from, WindowPoint to, const HintedRect& area) {
  std::unique_ptr<CGciLine> line = MakeLine();
  if (!line) return 0;
  line->SetPoints(from.x, from.y, to.x, to.y);
  AppendItem(std::move(line), area);
  return 1;
}

int CViewFeedback4::BuildCutLines() {
  const std::int32_t pieces = GetPieceCount();
  if (pieces == 0) return 0;
  // The first index behind the pieces and the marker pairs: two pieces and three points give 2 + 2
  // * 3 = 8.
  const std::int32_t start = pieces + 2 * crossCount_;
  if (ItemCount() > start) {
    if (IsVisible()) DrawAll(start, -1);
    RemoveItems(start, -1);
  }
  const bool vertical = IsVertical();
  for (std::int32_t j = 0; j < pieces; ++j) {
    const HintedRect piece = pieces_[j];
    // Offsets already cut in this piece. Two crosses at the same height would otherwise give two
    // equal lines, and the second draw would take the first off again.
    std::vector<std::int32_t> acrossDone, alongDone;
    for (const HintedPoint& c : crossPoints_) {
      // FindPiece names one piece per point, so a cross where two pieces overlap is handled once.
      if (FindPiece(c) != j) continue;
      const std::int32_t down = c.y - piece.top;
      // The comparison is strict: a cross on the piece's edge gets no line, as the box already has
      // one there.
      if (piece.top < c.y && c.y < piece.bottom && std::find(acrossDone.begin(), acrossDone.end(), down) == acrossDone.end()) {
        if (!vertical) {
          if (!AddCut({piece.left, c.y}, {piece.right, c.y}, Target(j))) return 0;
        } else {
          for (std::int32_t m = 0; m < pieces; ++m) {
            const HintedRect pm = pieces_[m];
            if (!AddCut({pm.left, pm.top + down}, {pm.right, pm.top + down}, Target(m))) return 0;
          }
        }
        acrossDone.push_back(down);
      }
      const std::int32_t in = c.x - piece.left;
      if (piece.left < c.x && c.x < piece.right && std::find(alongDone.begin(), alongDone.end(), in) == alongDone.end()) {
        if (!vertical) {
          // With horizontal text a vertical cut runs along the flow and continues in each piece at
          // the same distance from its left side. With pieces starting at x 1000 and 7000, a cross
          // at x 1500 has in = 500 and gives lines at 1500 and 7500. The horizontal cut through
          // the same cross stays in its own piece.
          for (std::int32_t m = 0; m < pieces; ++m) {
            const HintedRect pm = pieces_[m];
            if (!AddCut({pm.left + in, pm.top}, {pm.left + in, pm.bottom}, Target(m))) return 0;
          }
        } else {
          if (!AddCut({c.x, piece.top}, {c.x, piece.bottom}, Target(j))) return 0;
        }
        alongDone.push_back(in);
      }
    }
  }
  if (IsVisible() && ItemCount() > start) DrawAll(start, -1);
  return 1;
}

void CViewFeedback4::DrawItem(CTileSheet& sheet, std::int32_t index) {
  CGciCanvas* canvas = sheet.Canvas();
  CGciPrimitive* item = index >= 0 && index < ItemCount() ? Item(index) : nullptr;
  if (!canvas || !item) return;
  // Every item one device pixel up and to the left, onto the ruled lines' own pixels.
  if (auto* line = dynamic_cast<CGciLine*>(item)) {
    const GciRect ends = line->Ends();
    GciPoint a{ends.left, ends.top}, b{ends.right, ends.bottom};
    canvas->LPtoDP(&a);
    canvas->LPtoDP(&b);
    a = {a.x - 1, a.y - 1};
    b = {b.x - 1, b.y - 1};
    canvas->DPtoLP(&a);
    canvas->DPtoLP(&b);
    line->SetPoints(a.x, a.y, b.x, b.y);
    CViewFeedback3::DrawItem(sheet, index);
    // Puts the exact ends back; otherwise the line would creep a pixel further with each draw.
    line->SetPoints(ends.left, ends.top, ends.right, ends.bottom);
    return;
  }
  auto* rect = dynamic_cast<CGciRectangle*>(item);
  if (!rect) return CViewFeedback3::DrawItem(sheet, index);
  GciRect stored;
  rect->GetBounds(&stored);
  // The four sides move by the same amount, so the box keeps its size.
  rect->SetRect(MovedInPixels(*canvas, stored, -1, -1, -1, -1));
  CViewFeedback3::DrawItem(sheet, index);
  rect->SetRect(stored);
}

// ---- Kind 9 --------------------------------------------------------------------------------

std::unique_ptr<CGciPrimitive> CZoomFrameFeedback::MakeItem() {
  CGciMode* mode = GetMode();
  CGciPen* pen = GetPen();
  if (!mode || !pen) return nullptr;
  return std::unique_ptr<CGciPrimitive>(new (std::nothrow) CGciLine(mode, pen, false, false, 0));
}

void CZoomFrameFeedback::PreparePen(const ViewSettings&) {
  if (CGciPen* pen = GetPen()) pen->colour = kWhite;
}

int CZoomFrameFeedback::SetFrame(const HintedPoint& a, const HintedPoint& b) {
  // Refuses before any item is made or drawn, so a frame already shown stays as it was.
  if (!(a.hint == b.hint)) return 0;
  const HintedRect target = WithPage({}, a.hint);
  // Noted before the missing lines are added: on the first call there is no earlier frame to draw
  // off.
  const bool had = ItemCount() >= kLines;
  for (std::int32_t i = ItemCount(); i < kLines; ++i) {
    std::unique_ptr<CGciPrimitive> line = MakeItem();
    if (!line) return 0;
    AppendItem(std::move(line), target);
  }
  if (IsVisible() && had) DrawAll(0, -1);
  // Sides left, right, top, bottom, then the diagonals. From (0,0) to (400,300) the diagonals are
  // (0,0)-(400,300) and (400,0)-(0,300). Nothing needs normalizing, as lines may run in any
  // direction.
  const GciRect lines[kLines] = {{a.x, a.y, a.x, b.y}, {b.x, a.y, b.x, b.y}, {a.x, a.y, b.x, a.y},
                                 {a.x, b.y, b.x, b.y}, {a.x, a.y, b.x, b.y}, {b.x, a.y, a.x, b.y}};
  for (std::int32_t i = 0; i < kLines; ++i) {
    if (auto* line = dynamic_cast<CGciLine*>(Item(i))) line->SetPoints(lines[i].left, lines[i].top, lines[i].right, lines[i].bottom);
    SetTarget(i, target);
  }
  if (IsVisible()) DrawAll(0, -1);
  return 1;
}

}  // namespace mavo::ovmavo
