/*
 * Keeps a mask of pixels in one of two forms, a bare rectangle that counts as fully covered or a
 * byte per pixel stored row by row over the bounds, and mixes colours for painting. Readers answer
 * for both forms, while the first write that needs it expands a rectangle into bytes. Combining
 * reduces both inputs to in or out at half coverage, whereas clipping keeps the partial values of
 * the region being clipped. The rectangle helpers treat right and bottom as one past the last
 * pixel.
 */
#include "platform/graphics/pixel_region.h"

#include <algorithm>

namespace mavo::platform {

GciRect IntersectRects(const GciRect& a, const GciRect& b) {
  GciRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet come out reversed (0..10 and 20..30 give left 20, right 10), so
  // they are replaced by the default one.
  if (r.IsEmpty()) return {};
  return r;
}

GciRect NormalizeRect(const GciRect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

GciRect UnionRects(const GciRect& a, const GciRect& b) {
  // An empty operand must not stretch the result; Box relies on this when it grows from a default
  // rectangle.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

PixelRegion PixelRegion::Blank(const GciRect& wanted) {
  PixelRegion r;
  // The limit is 8192 pixels a side, so the bytes below never exceed 64 MiB.
  const GciRect bounds = IntersectRects(wanted, kRasterLimit);
  if (bounds.IsEmpty()) return r;
  r.bounds_ = bounds;
  // Zeros are stored rather than left out, because no bytes over non-empty bounds would mean full
  // coverage.
  r.cover_.assign(static_cast<std::size_t>(bounds.Width()) * static_cast<std::size_t>(bounds.Height()), 0);
  return r;
}

PixelRegion PixelRegion::FromRect(const GciRect& rect) {
  PixelRegion r;
  // Corners are put in order first, since a reversed rectangle would intersect as empty.
  r.bounds_ = IntersectRects(NormalizeRect(rect), kRasterLimit);
  if (r.bounds_.IsEmpty()) r.bounds_ = {};
  return r;
}

void PixelRegion::Materialize() {
  if (!IsRectangle()) return;
  cover_.assign(static_cast<std::size_t>(bounds_.Width()) * static_cast<std::size_t>(bounds_.Height()), 255);
}

bool PixelRegion::IsEmpty() const {
  if (IsRectangle()) return false;
  // Coverage below 128 counts as nothing, as in Contains. A default region has no bytes, so it is
  // empty too.
  return std::none_of(cover_.begin(), cover_.end(), [](std::uint8_t c) { return c >= 128; });
}

std::uint8_t PixelRegion::Coverage(std::int32_t x, std::int32_t y) const {
  if (x < bounds_.left || y < bounds_.top || x >= bounds_.right || y >= bounds_.bottom) return 0;
  if (IsRectangle()) return 255;
  // With bounds {10, 20, 15, 30}, pixel (12, 21) is at 1 * 5 + 2 = 7.
  return cover_[static_cast<std::size_t>(y - bounds_.top) * bounds_.Width() + (x - bounds_.left)];
}

void PixelRegion::SetCoverage(std::int32_t x, std::int32_t y, std::uint8_t value) {
  if (x < bounds_.left || y < bounds_.top || x >= bounds_.right || y >= bounds_.bottom) return;
  // A full value changes nothing in a rectangle, which thus stays without bytes.
  if (value == 255 && IsRectangle()) return;
  Materialize();
  cover_[static_cast<std::size_t>(y - bounds_.top) * bounds_.Width() + (x - bounds_.left)] = value;
}

const std::uint8_t* PixelRegion::Row(std::int32_t y) const {
  if (IsRectangle() || y < bounds_.top || y >= bounds_.bottom) return nullptr;
  return cover_.data() + static_cast<std::size_t>(y - bounds_.top) * bounds_.Width();
}

std::uint8_t* PixelRegion::MutableRow(std::int32_t y) {
  if (y < bounds_.top || y >= bounds_.bottom) return nullptr;
  // Comes after the range check, so that asking for an outside row does not expand the rectangle.
  Materialize();
  return cover_.data() + static_cast<std::size_t>(y - bounds_.top) * bounds_.Width();
}

GciRect PixelRegion::Box() const {
  if (IsRectangle()) return bounds_;
  const std::int32_t width = bounds_.Width();
  GciRect box;
  for (std::int32_t y = bounds_.top; y < bounds_.bottom; ++y) {
    const std::uint8_t* row = cover_.data() + static_cast<std::size_t>(y - bounds_.top) * width;
    std::int32_t first = -1, last = -1;
    for (std::int32_t i = 0; i < width; ++i) {
      if (row[i] < 128) continue;
      if (first < 0) first = i;
      last = i;
    }
    // The right edge is one past the last covered pixel: left 10 with coverage 0, 200, 255, 50
    // gives 11 to 13.
    if (first >= 0) box = UnionRects(box, {bounds_.left + first, y, bounds_.left + last + 1, y + 1});
  }
  return box;
}

void PixelRegion::Offset(std::int32_t dx, std::int32_t dy) {
  // The bytes are indexed relative to the bounds, so they need not move.
  bounds_ = {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy};
}

PixelRegion PixelRegion::Combine(const PixelRegion& a, const PixelRegion& b, int code) {
  if (code == kCopy) return a;
  if (a.IsRectangle() && b.IsRectangle()) {
    if (code == kAnd) return FromRect(IntersectRects(a.bounds_, b.bounds_));
    // An intersection equal to b means that b lies inside a, so the union is a itself and no bytes
    // are needed.
    if (code == kOr && IntersectRects(a.bounds_, b.bounds_) == b.bounds_) return a;
    if (code == kOr && IntersectRects(a.bounds_, b.bounds_) == a.bounds_) return b;
  }
  GciRect bounds;
  switch (code) {
    case kAnd: bounds = IntersectRects(a.bounds_, b.bounds_); break;
    case kOr:
    case kXor: bounds = UnionRects(a.bounds_, b.bounds_); break;
    case kDiff: bounds = a.bounds_; break;
    default: return {};
  }
  PixelRegion r = Blank(bounds);
  for (std::int32_t y = bounds.top; y < bounds.bottom; ++y) {
    for (std::int32_t x = bounds.left; x < bounds.right; ++x) {
      const bool ia = a.Contains(x, y);
      const bool ib = b.Contains(x, y);
      bool in = false;
      switch (code) {
        case kAnd: in = ia && ib; break;
        case kOr: in = ia || ib; break;
        case kXor: in = ia != ib; break;
        // Only kDiff gets here; unknown codes have already returned.
        default: in = ia && !ib; break;
      }
      if (in) r.SetCoverage(x, y, 255);
    }
  }
  return r;
}

PixelRegion PixelRegion::ClippedTo(const PixelRegion& clip) const {
  if (IsRectangle() && clip.IsRectangle()) return FromRect(IntersectRects(bounds_, clip.bounds_));
  PixelRegion r = Blank(IntersectRects(bounds_, clip.bounds_));
  const GciRect& b = r.bounds_;
  for (std::int32_t y = b.top; y < b.bottom; ++y) {
    for (std::int32_t x = b.left; x < b.right; ++x) {
      // The clip only decides in or out: coverage 90 stays 90 under a clip value of 200 and
      // becomes 0 under 100.
      if (clip.Contains(x, y)) r.SetCoverage(x, y, Coverage(x, y));
    }
  }
  return r;
}

int MixOfRasterOp(int rop) {
  switch (rop) {
    case kRopXor: return kMixXorPen;
    case kRopAnd:
    case kRopAndAlias: return kMixMaskPen;
    case kRopOr: return kMixMergePen;
    default: return kMixCopyPen;
  }
}

GciColor MixColors(GciColor colour, GciColor other, int percent) {
  percent = std::clamp(percent, 0, 100);
  GciColor out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((colour >> shift) & 0xFF);
    const int b = static_cast<int>((other >> shift) & 0xFF);
    // Adding 50 rounds to nearest: 255 over 0 at 30 percent is 7700 / 100 = 77. The result stays
    // within 255, so no channel spills into the next.
    out |= static_cast<GciColor>((a * percent + b * (100 - percent) + 50) / 100) << shift;
  }
  return out;
}

std::uint32_t MixPixel(std::uint32_t dst, GciColor colour, int mix) {
  colour &= 0x00FFFFFFu;
  // Dropping the top byte lets an unpainted pixel mix as white: xor with 0x0000FF gives 0xFFFF00.
  dst &= 0x00FFFFFFu;
  switch (mix) {
    case kMixBlack: return 0;
    case kMixXorPen: return dst ^ colour;
    case kMixMaskPen: return dst & colour;
    case kMixMergePen: return dst | colour;
    case kMixWhite: return 0x00FFFFFFu;
    default: return colour;
  }
}

}  // namespace mavo::platform
