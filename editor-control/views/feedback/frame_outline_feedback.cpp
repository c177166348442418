/*
 * Keeps a set of frames, each with outline pieces and resize handles, plus one anchor mark, and
 * answers what lies under a point. The items form one flat list in the order of frames_: a frame's
 * pieces, then its kHandles handles, so an index is found by counting through the frames before
 * it. SetFrameBox reuses the inherited box algorithm by setting current_, which the piece
 * overrides read. Handles have a fixed size in device pixels and are placed again when the zoom
 * changes. Changes to visible items draw them off first, then alter them, then draw them again.
 */
#include "editor-control/views/feedback/frame_outline_feedback.h"

#include <algorithm>
#include <new>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_primitives.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// A handle is this many device pixels square at any zoom.
constexpr std::int32_t kHandlePixels = 6;
// The anchor mark's square, and the square its removal repaints.
constexpr std::int32_t kAnchorPixels = 16;
constexpr std::int32_t kAnchorRepaintPixels = 17;

// Accepts exactly one handle bit: 4 gives 2, while 0 or a mix such as 6 gives -1.
std::int32_t BitIndex(std::int32_t bit) {
  for (std::int32_t i = 0; i < CFrameUnitFeedback::kHandles; ++i) {
    if (bit == (1 << i)) return i;
  }
  return -1;
}

HintedRect WithPage(const WindowRect& r, const RectHint& page) {
  HintedRect h;
  h.left = r.left;
  h.top = r.top;
  h.right = r.right;
  h.bottom = r.bottom;
  h.hint = page;
  return h;
}

WindowRect RectOf(const HintedRect& h) { return {h.left, h.top, h.right, h.bottom}; }

// A null item or one that is not a rectangle is ignored.
void SetItemRect(CGciPrimitive* item, const WindowRect& r) {
  if (auto* rect = dynamic_cast<CGciRectangle*>(item)) rect->SetRect(r);
}

std::int32_t HorizontalScale(CGciCanvas& canvas) {
  std::int32_t scale[2] = {1000, 1000};
  static_cast<void>(canvas.GetScale(scale));  // a refused read keeps 100 per cent
  return scale[0];
}

}  // namespace

CFrameUnitFeedback::~CFrameUnitFeedback() = default;

// If the first frame has two pieces, the second begins at item 2 + kHandles. This holds because a
// frame keeps its handle items even when they are switched off. The pointer is just compared, so
// null or an unknown frame gives -1.
std::int32_t CFrameUnitFeedback::FirstItem(const CFrameOutline* frame) const {
  std::int32_t first = 0;
  for (const auto& f : frames_) {
    if (f.get() == frame) return first;
    first += f->areas.GetCount() + kHandles;
  }
  return -1;
}

std::int32_t CFrameUnitFeedback::HandleItem(const CFrameOutline* frame, std::int32_t bit) const {
  const std::int32_t first = FirstItem(frame);
  const std::int32_t index = BitIndex(bit);
  // Checked before the frame is followed, so an unknown or null pointer is never read.
  if (first < 0 || index < 0) return -1;
  return first + frame->areas.GetCount() + index;
}

CFrameOutline* CFrameUnitFeedback::GetFrame(std::int32_t index) const {
  return index >= 0 && index < FrameCount() ? frames_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Looks in the first pane for a child with the sheet's id and otherwise takes that pane's current
// sheet if its id matches. Without either there is no canvas: AddFrame then fails, while the other
// callers leave the handles where they are.
CGciCanvas* CFrameUnitFeedback::SheetCanvas() const {
  CTileManager* tiles = Tiles();
  CTileChild* pane = tiles ? tiles->GetFirstPane() : nullptr;
  if (!pane) return nullptr;
  auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(pane->Window(), SheetId())));
  if (!sheet) {
    CTileSheet* current = pane->GetSheet();
    if (current && platform::GetDlgCtrlID(current->Window()) == SheetId()) sheet = current;
  }
  return sheet ? sheet->Canvas() : nullptr;
}

// A normal handle is a filled square without outline, the active one an outline without filling.
// The pens and brushes are made on first need and shared by the handles of that look, so a change
// to one affects all of them.
std::unique_ptr<CGciPrimitive> CFrameUnitFeedback::MakeHandle(bool active) {
  std::unique_ptr<CGciPen>& pen = active ? activeHandlePen_ : normalHandlePen_;
  if (!pen) {
    pen.reset(new (std::nothrow) CGciPen(active && LineStyle() == 1 ? 2 : 0, 1, kWhite));
    if (pen && !active) pen->nullPen = 1;
  }
  std::unique_ptr<CGciBrush>& brush = active ? hollowHandleBrush_ : solidHandleBrush_;
  if (!brush) {
    brush.reset(new (std::nothrow) CGciBrush(kWhite));
    if (brush && active) brush->nullBrush = 1;
  }
  GciPrimitiveDesc desc;
  desc.mode = GetMode();
  desc.pen = pen.get();
  desc.brush = brush.get();
  desc.fill = active ? 0 : 1;
  desc.outline = active ? 1 : 0;
  if (!desc.mode || !desc.pen || !desc.brush) return nullptr;
  return std::unique_ptr<CGciPrimitive>(new (std::nothrow) CGciRectangle(desc));
}

// Converts the pixel size to page units at the canvas's present zoom. If one pixel is 20 units, a
// handle becomes 120 units square.
void CFrameUnitFeedback::PlaceHandles(const CFrameOutline& frame, CGciCanvas& canvas) {
  GciRect unit{0, 0, kHandlePixels, kHandlePixels};
  canvas.DPtoLPRect(&unit);
  const std::int32_t size = unit.Width();
  for (std::int32_t i = 0; i < kHandles; ++i) PlaceHandle(frame, i, size);
}

// Puts one handle inside the piece it belongs to, flush with the side or corner it stands for, or
// empties it when its flag is off.
void CFrameUnitFeedback::PlaceHandle(const CFrameOutline& frame, std::int32_t bitIndex, std::int32_t size) {
  const std::int32_t item = FirstItem(&frame) + frame.areas.GetCount() + bitIndex;
  const std::int32_t bit = 1 << bitIndex;
  const std::int32_t n = frame.areas.GetCount();
  if (item < 0 || item >= ItemCount()) return;
  if ((frame.handleFlags & bit) == 0 || n == 0) {
    // An unused handle becomes empty instead of being removed, since the index arithmetic counts
    // on kHandles items per frame.
    SetItemRect(Item(item), {});
    return;
  }
  const bool vertical = IsVertical();
  // The piece holding the frame's middle along the flow, and how far the middle lies from its centre.
  const auto extent = [&](std::int32_t i) {
    const HintedRect& p = frame.areas[i];
    return vertical ? p.right - p.left : p.bottom - p.top;
  };
  // Summed in 64 bits, so many long pieces cannot overflow the total.
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < n; ++i) total += extent(i);
  std::int32_t middle = 0, e = 0;
  std::int64_t before = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    // Example with horizontal text and pieces 1000 and 3000 high: half the total is 2000, which
    // falls in the second piece. e = 2000 - 1500 - 1000 = -500, so the middle lies 500 above that
    // piece's centre. If the extents are all zero no piece qualifies, and piece 0 with e = 0
    // stands.
    if (before + extent(i) > total / 2) {
      middle = i;
      e = static_cast<std::int32_t>(total / 2 - extent(i) / 2 - before);
      break;
    }
    before += extent(i);
  }
  std::int32_t piece = middle;
  // Handles on the side where the flow begins belong to the first piece, those where it ends to
  // the last. Vertical text flows from right to left, so there the right side is the beginning.
  // Handles in neither group stay on the middle piece.
  const std::int32_t firstBits = vertical ? (kRightMiddle | kTopRight | kBottomRight) : (kTopMiddle | kTopLeft | kTopRight);
  const std::int32_t lastBits = vertical ? (kLeftMiddle | kTopLeft | kBottomLeft) : (kBottomMiddle | kBottomLeft | kBottomRight);
  if (bit & firstBits) piece = 0;
  if (bit & lastBits) piece = n - 1;
  const HintedRect& p = frame.areas[piece];
  const std::int32_t eAcross = vertical ? 0 : e;  // the middle handles of a side follow the frame's middle
  const std::int32_t eAlong = vertical ? e : 0;
  // Doubling the offset inside the sum divides just once. For a piece from 0 to 3000 with e = -500
  // and size 120 this gives (0 - 1000 + 3000 - 120) / 2 = 940, so the handle spans 940 to 1060
  // around 1000.
  const std::int32_t midTop = (p.top + 2 * eAcross + p.bottom - size) / 2;
  const std::int32_t midLeft = (p.left + 2 * eAlong + p.right - size) / 2;
  WindowPoint corner;
  switch (bit) {
    case kLeftMiddle: corner = {p.left, midTop}; break;
    case kRightMiddle: corner = {p.right - size, midTop}; break;
    case kTopMiddle: corner = {midLeft, p.top}; break;
    case kBottomMiddle: corner = {midLeft, p.bottom - size}; break;
    case kTopLeft: corner = {p.left, p.top}; break;
    case kTopRight: corner = {p.right - size, p.top}; break;
    case kBottomLeft: corner = {p.left, p.bottom - size}; break;
    default: corner = {p.right - size, p.bottom - size}; break;
  }
  SetItemRect(Item(item), {corner.x, corner.y, corner.x + size, corner.y + size});
  // The handle takes over the piece's page and area, as it may have moved to another piece since
  // the last call.
  SetTarget(item, p);
}

// The frame starts with one piece and normal handles. It joins frames_ after its items are in
// place; both go to the end of their lists, which keeps the two orders equal.
CFrameOutline* CFrameUnitFeedback::AddFrame(const HintedPoint& a, const HintedPoint& b, std::int32_t flags) {
  CGciCanvas* canvas = SheetCanvas();
  if (!canvas) return nullptr;
  const HintedRect onPage = WithPage({}, a.hint);
  std::unique_ptr<CGciPrimitive> outline = MakeItem();
  if (!outline) return nullptr;
  const WindowRect box{a.x, a.y, b.x, b.y};
  SetItemRect(outline.get(), platform::NormalizeRect(box));
  auto frame = std::make_unique<CFrameOutline>();
  frame->handleFlags = flags;
  frame->areas.Add(WithPage(box, a.hint));
  const std::int32_t first = ItemCount();
  AppendItem(std::move(outline), onPage);
  for (std::int32_t i = 0; i < kHandles; ++i) {
    std::unique_ptr<CGciPrimitive> handle = MakeHandle(false);
    if (!handle) {
      // Takes back the outline and the handles added so far, as items without a frame would shift
      // the index of each frame added later.
      RemoveItems(first, -1);
      return nullptr;
    }
    AppendItem(std::move(handle), onPage);
  }
  frames_.push_back(std::move(frame));
  CFrameOutline* made = frames_.back().get();
  cachedScale_ = HorizontalScale(*canvas);
  PlaceHandles(*made, *canvas);
  if (IsVisible()) DrawAll(first, 1 + kHandles);
  return made;
}

// The index range is worked out first, while the frame is still in the list. The pointer is dead
// after a return of 1.
int CFrameUnitFeedback::RemoveFrame(CFrameOutline* frame) {
  const std::int32_t first = FirstItem(frame);
  if (!frame || first < 0) return 0;
  const std::int32_t count = frame->areas.GetCount() + kHandles;
  if (IsVisible()) DrawAll(first, count);
  RemoveItems(first, count);
  // SetActiveHandle would otherwise try to restore a handle on a deleted frame.
  if (activeFrame_ == frame) {
    activeFrame_ = nullptr;
    activeHandle_ = 0;
  }
  frames_.erase(std::find_if(frames_.begin(), frames_.end(), [frame](const auto& f) { return f.get() == frame; }));
  return 1;
}

int CFrameUnitFeedback::SetFrameBox(CFrameOutline* frame, const HintedPoint& a, const HintedPoint& b,
                                    const CReverseRectList& areas) {
  const std::int32_t first = FirstItem(frame);
  if (!frame || first < 0) return 0;
  // Fixed handles do not move with the box, so they are left on the screen instead of being drawn
  // off and on.
  const std::int32_t handles = frame->handlesFixed ? 0 : kHandles;
  const bool wasVisible = IsVisible();
  if (wasVisible) {
    DrawAll(first, frame->areas.GetCount() + handles);
    // SetBoxPieces draws items counted from 0, which here would be another frame's. With the flag
    // cleared it draws nothing, and this method draws the right range itself.
    SetVisibleFlag(false);
  }
  // Tells GetPieceCount, SetPiece and FinishBox which frame they work on; it must be set before
  // the box algorithm asks for the old piece count.
  current_ = frame;
  // A box that cannot be made keeps what was made of it; the frame stays.
  static_cast<void>(SetBoxPieces(a, b, areas));
  current_ = nullptr;
  if (wasVisible) {
    // The piece count is read again because the box may now cross more or fewer areas; first still
    // holds, as the frames before this one did not change.
    DrawAll(first, frame->areas.GetCount() + handles);
    SetVisibleFlag(true);
  }
  return 1;
}

std::int32_t CFrameUnitFeedback::GetPieceCount() const { return current_ ? current_->areas.GetCount() : 0; }

// Called through SetBoxPieces, with index counted within the current frame. A new outline goes in
// ahead of the handles, which move up by one.
int CFrameUnitFeedback::SetPiece(std::int32_t index, std::int32_t old, WindowPoint start, WindowPoint end,
                                 const HintedRect& area) {
  CFrameOutline* frame = current_;
  if (!frame) return 0;
  const std::int32_t item = FirstItem(frame) + index;
  if (index >= old) {
    std::unique_ptr<CGciPrimitive> outline = MakeItem();
    if (!outline) return 0;
    InsertItem(item, std::move(outline), area);
  } else {
    SetTarget(item, area);
  }
  const WindowRect r = platform::NormalizeRect({start.x, start.y, end.x, end.y});
  // A hidden outline keeps its empty rectangle; the new position is recorded in areas and used
  // when it is shown again.
  if (frame->outlineShown) SetItemRect(Item(item), r);
  // Unlike the drawn rectangle, the recorded piece is cut to its area. A piece reaching 9000 in an
  // area that ends at 8000 is stored up to 8000, so handles and hit tests keep to the real border.
  // An empty area means no cut.
  const WindowRect cut = RectOf(area).IsEmpty() ? r : platform::IntersectRects(r, RectOf(area));
  const HintedRect piece = WithPage(cut, area.hint);
  if (index < frame->areas.GetCount()) {
    frame->areas[index] = piece;
  } else {
    frame->areas.InsertAt(index, piece);
  }
  // Must follow the change to areas, since handle indexes are counted from its length.
  if (!frame->handlesFixed) {
    if (CGciCanvas* canvas = SheetCanvas()) {
      cachedScale_ = HorizontalScale(*canvas);
      PlaceHandles(*frame, *canvas);
    }
  }
  return 1;
}

int CFrameUnitFeedback::FinishBox(std::int32_t done, std::int32_t total, std::int32_t old) {
  CFrameOutline* frame = current_;
  if (done != total || !frame) return 0;
  if (total < old) {
    // Items and areas shrink together so that the handles follow the last piece directly again.
    // Drawing is left to SetFrameBox.
    RemoveItems(FirstItem(frame) + total, old - total);
    frame->areas.RemoveAt(total, old - total);
    // The handles were placed while the surplus pieces still stood.
    CGciCanvas* canvas = SheetCanvas();
    if (!frame->handlesFixed && canvas) PlaceHandles(*frame, *canvas);
  }
  return 1;
}

int CFrameUnitFeedback::SetHandleFlags(CFrameOutline* frame, std::int32_t flags) {
  const std::int32_t first = FirstItem(frame);
  if (!frame || first < 0 || frame->handlesFixed) return 0;
  const std::int32_t handles = first + frame->areas.GetCount();
  // Draws the handles off at their old places before the flags empty or fill them.
  if (IsVisible()) DrawAll(handles, kHandles);
  frame->handleFlags = flags;
  if (CGciCanvas* canvas = SheetCanvas()) {
    cachedScale_ = HorizontalScale(*canvas);
    PlaceHandles(*frame, *canvas);
  }
  if (IsVisible()) DrawAll(handles, kHandles);
  return 1;
}

// From here on SetFrameBox and SetHandleFlags leave the handles alone; a zoom change in SetClip
// still places them again.
int CFrameUnitFeedback::FixHandles(CFrameOutline* frame) {
  if (!frame || FirstItem(frame) < 0) return 0;
  frame->handlesFixed = true;
  return 1;
}

// Gives 0 when the state is already as asked. The steps differ in order: showing fills the
// rectangles before drawing, while hiding draws them off before emptying them. The items stay in
// the list either way, so indexes do not move.
int CFrameUnitFeedback::SetOutlineShown(CFrameOutline* frame, int shown) {
  const std::int32_t first = FirstItem(frame);
  if (!frame || first < 0 || (shown != 0) == frame->outlineShown) return 0;
  const std::int32_t n = frame->areas.GetCount();
  if (shown) {
    frame->outlineShown = true;
    for (std::int32_t i = 0; i < n; ++i) SetItemRect(Item(first + i), RectOf(frame->areas[i]));
    if (IsVisible()) DrawAll(first, n);
  } else {
    if (IsVisible()) DrawAll(first, n);
    frame->outlineShown = false;
    for (std::int32_t i = 0; i < n; ++i) SetItemRect(Item(first + i), {});
  }
  return 1;
}

// At most one handle is active: the old one is turned back to normal before the new one is
// changed. If the new one cannot be made, the answer is 0 and no handle is active.
int CFrameUnitFeedback::SetActiveHandle(CFrameOutline* frame, std::int32_t bit) {
  const auto swap = [this](CFrameOutline* owner, std::int32_t handleBit, bool active) {
    const std::int32_t item = HandleItem(owner, handleBit);
    if (item < 0) return false;
    // Made before anything is drawn off, so a failure leaves the screen as it was.
    std::unique_ptr<CGciPrimitive> handle = MakeHandle(active);
    if (!handle) return false;
    if (IsVisible()) DrawAll(item, 1);
    ReplaceItem(item, std::move(handle));
    // The replacement has no position yet, so it must be placed before it is drawn.
    if (CGciCanvas* canvas = SheetCanvas()) PlaceHandles(*owner, *canvas);
    if (IsVisible()) DrawAll(item, 1);
    return true;
  };
  if (activeFrame_ && activeHandle_ != 0) {
    if (!swap(activeFrame_, activeHandle_, false)) return 0;
    activeFrame_ = nullptr;
    activeHandle_ = 0;
  }
  if (bit == 0) return 1;
  if (!frame || !swap(frame, bit, true)) return 0;
  activeFrame_ = frame;
  activeHandle_ = bit;
  return 1;
}

// Just records the point. While an anchor is shown a second call gives 0 and keeps the first
// point, so moving it takes HideAnchor first.
int CFrameUnitFeedback::ShowAnchor(const HintedPoint& point) {
  if (anchorShown_) return 0;
  anchor_ = point;
  anchorShown_ = true;
  return 1;
}

int CFrameUnitFeedback::HideAnchor() {
  if (!anchorShown_) return 0;
  anchorShown_ = false;
  if (IsVisible()) InvalidateAnchor();
  return 1;
}

void CFrameUnitFeedback::InvalidateAnchor() {
  for (platform::HWND pane : PaneWindows()) {
    auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(SheetWindowOf(pane)));
    CGciCanvas* canvas = sheet ? sheet->Canvas() : nullptr;
    if (!canvas) continue;
    const WindowPoint origin = SheetPageOrigin(*sheet, anchor_.hint);
    GciPoint keep;
    static_cast<void>(canvas->GetOrigin(&keep));  // a refused read leaves 0, 0, which the scroll position is then
    // The origin is moved to the anchor's page for this one conversion and put back afterwards, so
    // later drawing on the canvas is not shifted.
    canvas->SetOrigin(-origin.x, -origin.y, 0);
    GciPoint at{anchor_.x, anchor_.y};
    canvas->LPtoDP(&at);
    canvas->SetOrigin(keep.x, keep.y, 0);
    // In vertical text the mark lies to the left of its point: at x 100 the repaint runs from 84
    // to 101. In horizontal text it runs from 100 to 117.
    const std::int32_t left = IsVertical() ? at.x - kAnchorPixels : at.x;
    const WindowRect repaint{left, at.y, left + kAnchorRepaintPixels, at.y + kAnchorRepaintPixels};
    platform::InvalidateRect(sheet->Window(), &repaint, false);
  }
}

void CFrameUnitFeedback::Hide() {
  // Read before the base class hides the items. anchorShown_ is left set, so hiding the feedback
  // does not forget the anchor.
  const bool was = IsVisible();
  CViewFeedback3::Hide();
  if (was && anchorShown_) InvalidateAnchor();
}

// A handle wins at once, then a frame's edge or inside, then the anchor. If several frames contain
// the point, the last one in the list is reported.
int CFrameUnitFeedback::HitTest(const HintedPoint& point, FeedbackHit& hit) {
  bool onFrame = false;
  for (const auto& f : frames_) {
    for (std::int32_t i = 0; i < f->areas.GetCount(); ++i) {
      const HintedRect& p = f->areas[i];
      if (!HintedContains(p, point)) continue;
      const bool edge = ((point.x == p.left || point.x == p.right) && p.top <= point.y && point.y <= p.bottom) ||
                        ((point.y == p.top || point.y == p.bottom) && p.left <= point.x && point.x <= p.right);
      hit = {edge ? kHitEdge : kHitInside, f.get(), 0};
      onFrame = true;
      for (std::int32_t b = 0; b < kHandles; ++b) {
        const std::int32_t bit = 1 << b;
        const std::int32_t item = HandleItem(f.get(), bit);
        // Switched-off handles are passed over. Handles are tried just for a point inside a piece,
        // which is enough because they are placed within one.
        if ((f->handleFlags & bit) == 0 || item < 0) continue;
        GciRect r;
        Item(item)->GetBounds(&r);
        if (!r.IsEmpty() && HintedContains(WithPage(r, Target(item).hint), point)) {
          hit = {kHitHandle, f.get(), bit};
          return 1;
        }
      }
    }
  }
  if (onFrame) return 1;
  const CTileChild* active = Tiles() ? Tiles()->ActivePane() : nullptr;
  const ViewSettings* settings = active ? &active->Settings() : nullptr;
  // Without an active pane the word is 0, so the anchor mark is not tested.
  const std::uint32_t word = !settings ? 0
                             : settings->ScreenType() == kScreenDraft ? settings->image.displayWord
                                                                      : settings->GetImageSettings(kSelectCurrent).displayWord;
  if (anchorShown_ && (word & kShowAnchorMark)) {
    // The mark's own square on the page, 16 device pixels at the sheet's zoom.
    std::int32_t size[2] = {kAnchorPixels, kAnchorPixels};
    if (CGciCanvas* canvas = SheetCanvas()) canvas->DPtoLPSize(size);
    const std::int32_t left = IsVertical() ? anchor_.x - size[0] : anchor_.x;
    const bool inside = point.hint == anchor_.hint && left <= point.x && point.x < left + size[0] &&
                        anchor_.y <= point.y && point.y < anchor_.y + size[1];
    // While the anchor mark is displayed, a point outside it is no hit at all; the fallback below
    // is reached just when the mark is off.
    if (!inside) return 0;
    hit = {kHitAnchor, nullptr, 0};
    return 1;
  }
  if (frames_.empty()) return 0;
  // The point is on no frame, yet the first frame is still reported, under a code of its own.
  hit = {kHitNothingInParticular, frames_.front().get(), 0};
  return 1;
}

// Folds the hit into one number: handle bit 8 has index 3 and becomes kCodeFirstHandle + 3. For
// the anchor the frame is null. On a 0 neither output is changed.
int CFrameUnitFeedback::HitTestCode(const HintedPoint& point, CFrameOutline*& frame, std::int32_t& code) {
  FeedbackHit hit;
  if (!HitTest(point, hit)) return 0;
  frame = hit.frame;
  switch (hit.code) {
    case kHitEdge:
    case kHitInside: code = hit.code; break;
    case kHitHandle: code = kCodeFirstHandle + BitIndex(hit.handle); break;
    case kHitAnchor: code = kCodeAnchor; break;
    default: code = kCodeOther; break;
  }
  return 1;
}

// x and y are passed on unconverted, so they must already be page units on the active pane's
// current page.
int CFrameUnitFeedback::HitTestAtCurrentPage(std::int32_t x, std::int32_t y, CFrameOutline*& frame, std::int32_t& code) {
  CTileChild* active = Tiles() ? Tiles()->ActivePane() : nullptr;
  CTileSheet* sheet = active ? active->GetSheet() : nullptr;
  if (!sheet) return 0;
  const DrawHint page = sheet->GetCurrentPage();
  return HitTestCode({x, y, RectHint{page.first, page.paper}}, frame, code);
}

// The frame is not looked up in frames_, so the pointer must belong to a frame that still exists.
int CFrameUnitFeedback::SetSavedRect(CFrameOutline* frame, const WindowRect& rect) {
  if (!frame) return 0;
  frame->savedRect = rect;
  return 1;
}

int CFrameUnitFeedback::GetSavedRect(const CFrameOutline* frame, WindowRect& rect) const {
  if (!frame) return 0;
  rect = frame->savedRect;
  return 1;
}

int CFrameUnitFeedback::SetClip(CGciCanvas& canvas, const WindowRect* itemClip) {
  // Handles are a fixed number of device pixels: a new zoom places them again.
  const std::int32_t scale = HorizontalScale(canvas);
  // The canvas being drawn on may have another zoom than the one the handles were last sized for;
  // they are placed again before the item is clipped and drawn.
  if (scale != cachedScale_) {
    cachedScale_ = scale;
    for (const auto& f : frames_) PlaceHandles(*f, canvas);
  }
  return CViewFeedback3::SetClip(canvas, itemClip);
}

// Replaces the base version and sets just the line type. The normal handles' pen is left out, as
// it is a null pen and draws no line.
void CFrameUnitFeedback::PreparePen(const ViewSettings&) {
  const std::int32_t type = LineStyle() == 1 ? 1 : 0;
  if (CGciPen* pen = GetPen()) pen->lineType = type;
  if (activeHandlePen_) activeHandlePen_->lineType = type;
}

}  // namespace mavo::ovmavo
