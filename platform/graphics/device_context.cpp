/*
 * Keeps pens, brushes and regions in one process-wide table and draws with them on a DrawTarget. A
 * context stores just the ids of its selected pen and brush, and a drawing call looks them up
 * again when it runs, so a deleted object shows up at that point. Shapes get the viewport origin
 * added and then go to the target with the mix and the clip. The clip is a private copy in device
 * pixels, unaffected by the origin. Blits skip the shape path and work on the pixels of both
 * targets directly.
 */
#include "platform/graphics/device_context.h"

#include "platform/graphics/blit_ops.h"

#include "platform/graphics/draw_target.h"
#include "platform/graphics/gci_library.h"
#include "platform/graphics/pixel_region.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <mutex>
#include <variant>

namespace mavo::platform {
namespace {

// Exclusive-or with white turns every colour into its complement.
constexpr GciColor kInvertColour = 0x00FFFFFF;

struct PenObject {
  int style = kPenSolid;
  int width = 1;
  GciColor colour = 0;
};
struct BrushObject {
  bool hollow = false;
  GciColor colour = 0;
};
using Object = std::variant<PenObject, BrushObject, PixelRegion>;

// The lock guards both the table and the id counter. Counting starts at 100, above the stock range
// of 1 to 20, so a created id cannot be taken for a stock one.
struct Objects {
  std::mutex lock;
  std::map<GdiObject, Object> table;
  GdiObject next = 100;  // ids below are the stock objects
};

// A function-local static is built on first use, under the language's own thread guard, so objects
// can be created even while other statics are still being initialised.
Objects& O() {
  static Objects objects;
  return objects;
}

constexpr GdiObject kStockBase = 1;
bool IsStock(GdiObject o) { return o >= kStockBase && o < kStockBase + 20; }

// Takes the next id and stores the object under one lock, so two threads cannot get the same id.
// Ids count up; deleting an object does not free its id for the next one.
GdiObject Add(Object object) {
  auto& o = O();
  std::lock_guard g(o.lock);
  const GdiObject id = o.next++;
  o.table.emplace(id, std::move(object));
  return id;
}

// Answers a copy, so callers can work on it after the lock is released. Stock objects are built on
// the spot from the id less the base: id 8 gives 7, the black pen. Id 0 gives -1, matches no stock
// case and is not in the table either, so it ends as nullopt.
std::optional<Object> Find(GdiObject id) {
  switch (static_cast<int>(id) - static_cast<int>(kStockBase)) {
    case kStockWhiteBrush: return Object(BrushObject{false, 0x00FFFFFF});
    case kStockBlackBrush: return Object(BrushObject{false, 0});
    case kStockNullBrush: return Object(BrushObject{true, 0});
    case kStockBlackPen: return Object(PenObject{kPenSolid, 1, 0});
    default: break;
  }
  auto& o = O();
  std::lock_guard g(o.lock);
  auto it = o.table.find(id);
  if (it == o.table.end()) return std::nullopt;
  return it->second;
}

int DashOfPenStyle(int style) {
  switch (style) {
    case kPenDash: return kDashDash;
    case kPenDot: return kDashDot;
    case kPenDashDot: return kDashDashDot;
    case kPenDashDotDot: return kDashDashDotDot;
    default: return kDashSolid;
  }
}

// Reports complex for any region that has pixels, even a plain rectangle.
int RegionKind(const PixelRegion& r) { return r.IsEmpty() ? kRegionNull : kRegionComplex; }

}  // namespace

// An unknown style gives 0, the "none" id. A width of 0 or less becomes 1, and the colour loses
// its top byte, leaving 24 bits.
GdiObject CreatePenObject(int style, int width, GciColor colour) {
  if (style < kPenSolid || style > kPenNull) return 0;
  return Add(PenObject{style, std::max(width, 1), colour & 0x00FFFFFFu});
}

GdiObject CreateSolidBrushObject(GciColor colour) { return Add(BrushObject{false, colour & 0x00FFFFFFu}); }

GdiObject GetStockGdiObject(int index) {
  switch (index) {
    case kStockWhiteBrush:
    case kStockBlackBrush:
    case kStockNullBrush:
    case kStockBlackPen: return kStockBase + static_cast<GdiObject>(index);
    default: return 0;
  }
}

bool DeleteGdiObject(GdiObject object) {
  if (IsStock(object)) return false;
  auto& o = O();
  std::lock_guard g(o.lock);
  // A context that has the object selected keeps the dead id: LineTo then fails, while Rectangle
  // leaves out that part. Clips made from a deleted region stay, being copies.
  return o.table.erase(object) == 1;
}

bool IsGdiObject(GdiObject object) { return Find(object).has_value(); }

GdiObject CreateRectRegion(const GciRect& rect) { return Add(PixelRegion::FromRect(rect)); }

// Cuts the flat point list into closed contours by the counts: counts of 3 and 4 take points 0 to
// 2 and then 3 to 6. Points beyond the sum of the counts are ignored.
GdiObject CreatePolyPolygonRegion(const std::vector<GciPoint>& points, const std::vector<int>& counts, int fillMode) {
  Shape s;
  s.kind = Shape::Kind::kFill;
  s.closed = true;
  s.winding = fillMode == kFillWinding;
  std::size_t at = 0;
  for (int n : counts) {
    // Checked before any point of the contour is read. A bad count drops the whole region, and
    // nothing has been added to the table yet.
    if (n < 0 || at + static_cast<std::size_t>(n) > points.size()) return 0;
    std::vector<ShapePoint> c;
    for (int i = 0; i < n; ++i, ++at) c.push_back({double(points[at].x), double(points[at].y)});
    s.contours.push_back(std::move(c));
  }
  return Add(RasterizeShape(s, s.Extent()));
}

// Combines copies of the sources outside the lock and takes it again to store the result, so dst
// may be the same region as a or b. On an error dst keeps its old pixels.
int CombineRegions(GdiObject dst, GdiObject a, GdiObject b, int code) {
  auto ra = Find(a);
  // A copy uses only a, so b may be 0 or unknown then.
  auto rb = code == PixelRegion::kCopy ? ra : Find(b);
  if (!ra || !rb || !std::holds_alternative<PixelRegion>(*ra) || !std::holds_alternative<PixelRegion>(*rb)) {
    return kRegionError;
  }
  if (code < PixelRegion::kAnd || code > PixelRegion::kCopy) return kRegionError;
  PixelRegion r = PixelRegion::Combine(std::get<PixelRegion>(*ra), std::get<PixelRegion>(*rb), code);
  const int kind = RegionKind(r);
  auto& o = O();
  std::lock_guard g(o.lock);
  auto it = o.table.find(dst);
  if (it == o.table.end() || !std::holds_alternative<PixelRegion>(it->second)) return kRegionError;
  it->second = std::move(r);
  return kind;
}

// Points into the table itself, not at a copy. Map entries stay in place when others come and go,
// so the pointer holds until this region is deleted, and a later CombineRegions into it changes
// what it shows. Stock ids give null.
const PixelRegion* RegionPixels(GdiObject region) {
  auto& o = O();
  std::lock_guard g(o.lock);
  auto it = o.table.find(region);
  if (it == o.table.end()) return nullptr;
  return std::get_if<PixelRegion>(&it->second);
}

// The three outputs are written only on success.
bool GetPenInfo(GdiObject pen, int* style, int* width, GciColor* colour) {
  auto found = Find(pen);
  if (!found || !std::holds_alternative<PenObject>(*found)) return false;
  const PenObject& p = std::get<PenObject>(*found);
  *style = p.style;
  *width = p.width;
  *colour = p.colour;
  return true;
}

// The context first gets a plain pointer to the target and then takes ownership. Moving the
// unique_ptr does not move the target, so target_ stays valid.
std::unique_ptr<DeviceContext> DeviceContext::ForWindow(HWND hwnd) {
  auto target = MakeWindowTarget(hwnd);
  auto dc = std::make_unique<DeviceContext>(target.get());
  dc->owned_ = std::move(target);
  dc->window_ = hwnd;
  return dc;
}

DeviceContext::DeviceContext(DrawTarget* target, std::int32_t pixelsPerInch)
    : target_(target),
      pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : kScreenDpi),
      pen_(GetStockGdiObject(kStockBlackPen)),
      brush_(GetStockGdiObject(kStockWhiteBrush)) {}

std::int32_t DeviceContext::PixelsPerInch() const { return pixelsPerInch_; }

// Defined here because the header only forward-declares DrawTarget and PixelRegion, and the
// unique_ptr members need the full types to delete them.
DeviceContext::~DeviceContext() = default;

// For a pen or brush the answer is the id that was selected before. A region is copied into the
// clip instead, and the answer is a kRegion* code, not an id to select back later.
GdiObject DeviceContext::SelectObject(GdiObject object) {
  auto found = Find(object);
  if (!found) return 0;
  if (std::holds_alternative<PenObject>(*found)) return std::exchange(pen_, object);
  if (std::holds_alternative<BrushObject>(*found)) return std::exchange(brush_, object);
  return static_cast<GdiObject>(SelectClipRgn(object));
}

int DeviceContext::SetROP2(int mix) { return std::exchange(mix_, mix); }
int DeviceContext::SetBkMode(int mode) { return std::exchange(bkMode_, mode); }
GciColor DeviceContext::SetBkColor(GciColor colour) { return std::exchange(bkColour_, colour & 0x00FFFFFFu); }
GciPoint DeviceContext::SetViewportOrg(GciPoint origin) { return std::exchange(viewportOrg_, origin); }

// The position is kept without the viewport origin, so a change of origin before LineTo moves the
// start of the line too.
bool DeviceContext::MoveTo(std::int32_t x, std::int32_t y) {
  position_ = {x, y};
  return true;
}

bool DeviceContext::LineTo(std::int32_t x, std::int32_t y) {
  auto pen = Find(pen_);
  const GciPoint from = position_;
  // Moved before the checks, so the position advances even when the pen is null or cannot be
  // found.
  position_ = {x, y};
  if (!pen || !std::holds_alternative<PenObject>(*pen)) return false;
  const PenObject& p = std::get<PenObject>(*pen);
  if (p.style == kPenNull) return true;
  // The end point itself is left out, as line drawing of the window system does.
  const GciPoint o = viewportOrg_;
  std::vector<GciPoint> pts{{from.x + o.x, from.y + o.y}, {x + o.x, y + o.y}};
  Shape s = PixelStroke(pts, false, p.width, DashOfPenStyle(p.style));
  if (p.width <= 1) {
    const double dx = x - from.x, dy = y - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A thin line without length paints nothing, and the divisions below never see a zero.
    if (len <= 0) return true;
    // Pulls the end back by one pixel along the line: from (0, 0) to (3, 4) the length is 5 and
    // the end moves by (-0.6, -0.8). Wider pens keep their full length.
    auto& end = s.contours[0][1];
    end.x -= dx / len;
    end.y -= dy / len;
    s.closed = false;
  }
  target_->Paint(s, p.colour, mix_, clip_.get());
  return true;
}

// Fills first and outlines on top, both with the current mix, so under XOR the pixels they share
// are mixed twice. A hollow brush or null pen leaves out its part and the call still succeeds.
bool DeviceContext::Rectangle(const GciRect& rect) {
  const GciRect r = NormalizeRect({rect.left + viewportOrg_.x, rect.top + viewportOrg_.y, rect.right + viewportOrg_.x,
                                   rect.bottom + viewportOrg_.y});
  if (r.IsEmpty()) return true;
  auto brush = Find(brush_);
  if (brush && std::holds_alternative<BrushObject>(*brush) && !std::get<BrushObject>(*brush).hollow) {
    target_->Paint(RectFill(r), std::get<BrushObject>(*brush).colour, mix_, clip_.get());
  }
  // Right and bottom are exclusive, hence the -1 below: a rectangle from (10, 10) to (20, 15) has
  // its last corner at (19, 14).
  auto pen = Find(pen_);
  if (pen && std::holds_alternative<PenObject>(*pen) && std::get<PenObject>(*pen).style != kPenNull) {
    const PenObject& p = std::get<PenObject>(*pen);
    // The outline lies inside the rectangle.
    Shape s = PixelStroke({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}},
                          true, p.width, DashOfPenStyle(p.style));
    target_->Paint(s, p.colour, mix_, clip_.get());
  }
  return true;
}

// Uses the brush passed in, not the selected one, and copies its colour whatever SetROP2 has set.
bool DeviceContext::FillRect(const GciRect& rect, GdiObject brush) {
  auto b = Find(brush);
  if (!b || !std::holds_alternative<BrushObject>(*b)) return false;
  if (std::get<BrushObject>(*b).hollow) return true;
  const GciRect r{rect.left + viewportOrg_.x, rect.top + viewportOrg_.y, rect.right + viewportOrg_.x,
                  rect.bottom + viewportOrg_.y};
  if (r.IsEmpty()) return true;
  target_->Paint(RectFill(r), std::get<BrushObject>(*b).colour, kMixCopyPen, clip_.get());
  return true;
}

void DeviceContext::InvertRect(const GciRect& rect) {
  const GciRect r{rect.left + viewportOrg_.x, rect.top + viewportOrg_.y, rect.right + viewportOrg_.x,
                  rect.bottom + viewportOrg_.y};
  if (r.IsEmpty()) return;
  // XOR with white turns 0x00123456 into 0x00EDCBA9. A pixel target reads an unpainted pixel as
  // white here, and a PDF target leaves the step out.
  target_->Paint(RectFill(r), kInvertColour, kMixXorPen, clip_.get());
}

bool DeviceContext::PaintRgn(GdiObject region) {
  const PixelRegion* r = RegionPixels(region);
  auto brush = Find(brush_);
  if (!r || !brush || !std::holds_alternative<BrushObject>(*brush)) return false;
  if (std::get<BrushObject>(*brush).hollow) return true;
  // The offset is applied to a copy, so the stored region stays where it was.
  PixelRegion moved = *r;
  moved.Offset(viewportOrg_.x, viewportOrg_.y);
  target_->PaintRegion(moved, std::get<BrushObject>(*brush).colour, mix_, clip_.get());
  return true;
}

// Region 0 removes the clip. An unknown region is an error and leaves the present clip in force.
// The copy keeps the clip independent of later changes to the region.
int DeviceContext::SelectClipRgn(GdiObject region) {
  if (region == 0) {
    clip_.reset();
    return kRegionSimple;
  }
  const PixelRegion* r = RegionPixels(region);
  if (!r) return kRegionError;
  clip_ = std::make_unique<PixelRegion>(*r);
  return RegionKind(*r);
}

// Works in device pixels and then takes the origin off: a 100 x 50 target with origin (10, 5)
// gives (-10, -5) to (90, 45). The box is written even when it is empty.
int DeviceContext::GetClipBox(GciRect& out) const {
  const GciRect extent = target_->Extent();
  out = clip_ ? IntersectRects(clip_->Box(), extent) : extent;
  out = {out.left - viewportOrg_.x, out.top - viewportOrg_.y, out.right - viewportOrg_.x, out.bottom - viewportOrg_.y};
  return out.IsEmpty() ? kRegionNull : kRegionSimple;
}

// Tests against the box of the clip, not its shape, so a rectangle in a gap of the clip still
// counts as visible.
bool DeviceContext::RectVisible(const GciRect& rect) const {
  GciRect box;
  if (GetClipBox(box) == kRegionNull) return false;
  return !IntersectRects(NormalizeRect(rect), box).IsEmpty();
}

bool DeviceContext::BitBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, DeviceContext& source,
                           std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
  return StretchBlt(x, y, cx, cy, source, sx, sy, cx, cy, rop);
}

// Positions are pixels of the two targets; neither context's viewport origin is added. The current
// mix is not used, only rop.
bool DeviceContext::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, DeviceContext& source,
                               std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh, std::uint32_t rop) {
  // Sizes of 0 or less are refused, so there is no mirroring and the divisions by cx and cy are
  // sound.
  if ((rop != kBlitSourceCopy && rop != kBlitSourceAnd && rop != kBlitSourcePaint) || cx <= 0 || cy <= 0 || sw <= 0 ||
      sh <= 0) {
    return false;
  }
  // The source is read completely before the destination is written, so both contexts may share
  // one target and the areas may overlap.
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy), kUnpaintedPixel);
  // A source without pixels copies as unpainted; each destination pixel
  // takes the source pixel it falls on.
  static_cast<void>(source.target_->AccessPixels([&](WindowPixels& px) {
    for (std::int32_t j = 0; j < cy; ++j) {
      for (std::int32_t i = 0; i < cx; ++i) {
        // Scaling 2 source pixels to 4 gives columns 0, 0, 1, 1. The product is taken in 64 bits
        // because it can exceed 32.
        const std::int32_t u = sx + static_cast<std::int32_t>(static_cast<std::int64_t>(i) * sw / cx);
        const std::int32_t v = sy + static_cast<std::int32_t>(static_cast<std::int64_t>(j) * sh / cy);
        if (u < 0 || v < 0 || u >= px.width || v >= px.height) continue;
        copy[static_cast<std::size_t>(j) * cx + i] = px.pixels[static_cast<std::ptrdiff_t>(v) * px.stride + u];
      }
    }
  }));
  return target_->AccessPixels([&](WindowPixels& px) {
    for (std::int32_t j = 0; j < cy; ++j) {
      for (std::int32_t i = 0; i < cx; ++i) {
        const std::int32_t u = x + i, v = y + j;
        const std::uint32_t value = copy[static_cast<std::size_t>(j) * cx + i];
        // Unpainted source pixels, including those outside the source, leave the destination as it
        // was.
        if (value == kUnpaintedPixel || u < 0 || v < 0 || u >= px.width || v >= px.height) continue;
        if (clip_ && !clip_->Contains(u, v)) continue;
        std::uint32_t& at = px.pixels[static_cast<std::ptrdiff_t>(v) * px.stride + u];
        // an unpainted destination counts as black for the bitwise operations
        const std::uint32_t under = at == kUnpaintedPixel ? 0u : at;
        // A white source pixel keeps the destination and a black one clears it to black. With the
        // OR below, black keeps and white covers, so a mask and then an image can be laid down in
        // two blits.
        if (rop == kBlitSourceAnd) {
          at = (under & value) & 0x00FFFFFFu;
        } else if (rop == kBlitSourcePaint) {
          at = (under | value) & 0x00FFFFFFu;
        } else {
          at = value;
        }
      }
    }
  });
}

}  // namespace mavo::platform
