/*
 * Finds which link lies under a point of a displayed object by decoding a binary map block into
 * regions. ClickableMap stores one checked copy of the block; HitTest scales the point to the
 * object's natural size, builds a temporary CLinkRegionList from that copy and asks it for the
 * region holding the point. Nothing decoded is kept between hits, so a changed natural size leaves
 * no stale regions. The little-endian readers check no bounds, so the length checks in MapLength
 * and Build must run before the reads they cover.
 */
#include "editor-control/frames/embed_links.h"

#include <new>

#include "editor-control/frames/figure_drawing_library.h"
#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

using platform::GetLe16;
using platform::GetLe32;
using platform::WindowPoint;

constexpr std::uint8_t kRectangle = 1;
constexpr std::uint8_t kEllipse = 2;
constexpr std::uint8_t kPolygon = 3;
constexpr std::uint8_t kWholeObject = 4;
constexpr std::size_t kEntryHead = 12;
constexpr int kEllipsePoints = 12;
// Twelve steps make 23040, which is 360 * 64, so the last point (21120) stops one step short of
// the first and Contains closes the outline itself.
constexpr std::int32_t kEllipseStep = 1920;  // 30 degrees in 1/64 degree

std::int32_t I32At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(GetLe32(b.data() + at));
}
std::int16_t I16At(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(GetLe16(b.data() + at));
}

// The block's length as its first word says, when it fits what is there and
// holds the header and the entry offsets.
bool MapLength(std::span<const std::uint8_t> block, std::size_t& length, std::int32_t& entries) {
  if (block.size() < ClickableMap::kHeaderSize) return false;
  const std::int32_t stated = I32At(block, 0);
  entries = I16At(block, 4);
  if (stated < static_cast<std::int32_t>(ClickableMap::kHeaderSize) || static_cast<std::size_t>(stated) > block.size() ||
      entries < 0) {
    return false;
  }
  length = static_cast<std::size_t>(stated);
  // Every entry owns a 4-byte offset behind the header: 3 entries need 12 + 12 = 24 bytes. The
  // count comes from 16 bits, so the product cannot overflow.
  return ClickableMap::kHeaderSize + 4 * static_cast<std::size_t>(entries) <= length;
}

std::u16string ReadUnits(std::span<const std::uint8_t> block, std::size_t at, std::int32_t count) {
  std::u16string out;
  for (std::int32_t i = 0; i < count; ++i) out.push_back(static_cast<char16_t>(GetLe16(block.data() + at + 2 * i)));
  return out;
}

// Approximates the ellipse by a polygon, so Contains needs no case for curves. It reads 18 bytes
// from "at", which the caller must have checked. A null library fails here, and so fails the whole
// map, but only when the map holds an ellipse.
bool EllipseRegion(std::span<const std::uint8_t> block, std::size_t at, FigureDrawingLibrary* drawing,
                   CLinkRegion& region) {
  if (!drawing) return false;
  const std::intptr_t thread = drawing->CreateThread();
  if (thread == 0) return false;
  const std::array<std::int32_t, 5> ellipse{ToWorld(I32At(block, at)), ToWorld(I32At(block, at + 4)),
                                            I32At(block, at + 8) * 2 / 5, I32At(block, at + 12) * 2 / 5,
                                            I16At(block, at + 16)};
  bool ok = true;
  // A failed point ends the loop instead of returning, so that control still reaches DeleteThread.
  // The point pushed for it does no harm, because Build drops the region on false.
  for (int i = 0; i < kEllipsePoints && ok; ++i) {
    std::array<std::int32_t, 2> point{};
    ok = drawing->CalcEllipsePoint(thread, ellipse, i * kEllipseStep, point);
    region.points.push_back({FromWorld(point[0]), FromWorld(point[1])});
  }
  drawing->DeleteThread(thread);
  region.isPolygon = true;
  return ok;
}

}  // namespace

bool HyperlinkStrings::HasLink() const {
  return (strings_[kAddress] && !strings_[kAddress]->empty()) ||
         (strings_[kSubAddress] && !strings_[kSubAddress]->empty());
}

// Empty text is stored as a present string, unlike nullopt: afterwards HasLinkText answers true
// while HasLink may answer false.
bool HyperlinkStrings::SetString(int which, std::optional<std::u16string_view> text) {
  if (which < kAddress || which > kCaption) return false;
  if (!text) {
    strings_[which].reset();
    return true;
  }
  try {
    // The copy is finished before the member is touched; assigning straight into it could lose the
    // old string when memory runs out.
    std::u16string copy(*text);
    strings_[which] = std::move(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ClickableMap::SetBlock(std::span<const std::uint8_t> block) {
  if (block.empty()) {
    block_.clear();
    return true;
  }
  std::size_t length = 0;
  std::int32_t entries = 0;
  if (!MapLength(block, length, entries)) return false;
  try {
    // Only the stated length is kept: a span of 100 bytes whose first word says 60 stores 60, and
    // the tail is dropped.
    std::vector<std::uint8_t> copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
    block_ = std::move(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool ClickableMap::HitTest(std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t extentWidth,
                           std::int32_t extentHeight, const WindowPoint& point, LinkStrings& out,
                           FigureDrawingLibrary* drawing) const {
  if (block_.empty() || point.x > extentWidth || point.y > extentHeight) return false;
  // An object shown at no size maps nowhere.
  if (extentWidth <= 0 || extentHeight <= 0) return false;
  // The product is formed in double because two 32-bit sizes could overflow it. With natural width
  // 300 and extent 100, x = 50 becomes 150; fractions are cut off.
  const auto x = static_cast<std::int32_t>(static_cast<double>(naturalWidth) * point.x / extentWidth);
  const auto y = static_cast<std::int32_t>(static_cast<double>(point.y) * naturalHeight / extentHeight);
  CLinkRegionList regions;
  if (!regions.Build(block_, naturalWidth, naturalHeight, drawing)) return false;
  const CLinkRegion* hit = regions.Find(x, y);
  // Find stops at the first region, so one without strings hides any linked region beneath it.
  if (!hit || (hit->strings.first.empty() && hit->strings.second.empty())) return false;
  out = hit->strings;
  return true;
}

// Polygons use the even-odd rule: each edge crossed to the right of the point flips the answer. In
// the square 0..10, the point (5, 5) crosses only the edge at x = 10 and is inside. With no points
// the loop does not run and the answer is false.
bool CLinkRegion::Contains(std::int32_t x, std::int32_t y) const {
  if (!isPolygon) return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  bool inside = false;
  const std::size_t n = points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const WindowPoint& a = points[i];
    const WindowPoint& b = points[j];
    // One end must lie strictly below y and the other not, so horizontal edges are skipped and the
    // division by b.y - a.y never meets zero.
    if ((a.y > y) != (b.y > y)) {
      const double cross = a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x < cross) inside = !inside;
    }
  }
  return inside;
}

bool CLinkRegionList::Build(std::span<const std::uint8_t> block, std::int32_t width, std::int32_t height,
                            FigureDrawingLibrary* drawing) {
  std::size_t length = 0;
  std::int32_t entries = 0;
  if (!MapLength(block, length, entries)) return false;
  block = block.first(length);
  try {
    // Going from the last entry to the first puts later entries at the front of the list, so Find
    // prefers them where regions overlap.
    for (std::int32_t i = entries - 1; i >= 0; --i) {
      const std::int32_t offset = I32At(block, ClickableMap::kHeaderSize + 4 * static_cast<std::size_t>(i));
      if (offset < static_cast<std::int32_t>(ClickableMap::kHeaderSize) ||
          static_cast<std::size_t>(offset) + kEntryHead > length) {
        return false;
      }
      const auto at = static_cast<std::size_t>(offset);
      // The first byte of an entry names its successor, counted from 1, and 0 ends the chain. With
      // 3 entries the bytes must be 2, 3, 0; the cast keeps the low 8 bits for longer maps.
      const std::uint8_t expected = i == entries - 1 ? 0 : static_cast<std::uint8_t>(i + 1);
      if (block[at] != expected) return false;
      const std::int32_t coordinates = I16At(block, at + 2);
      const std::int32_t first = I16At(block, at + 4);
      const std::int32_t second = I16At(block, at + 6);
      if (first < 0 || second < 0) return false;
      CLinkRegion region;
      // The strings follow the shape's coordinates, so each case moves this offset and checks it
      // before reading them.
      std::size_t strings = at + kEntryHead;
      switch (block[at + 1]) {
        case kRectangle:
          strings = at + 28;
          if (strings > length) return false;
          region.rect = {I32At(block, at + 12), I32At(block, at + 16), I32At(block, at + 20), I32At(block, at + 24)};
          break;
        case kEllipse:
          strings = at + 32;
          if (strings > length || !EllipseRegion(block, at + 12, drawing, region)) return false;
          break;
        case kPolygon: {
          // The count is of single numbers, not points: 6 gives 3 points, and the strings then
          // start 12 + 24 = 36 bytes into the entry.
          if (coordinates < 0 || coordinates % 2 != 0) return false;
          strings = at + kEntryHead + 4 * static_cast<std::size_t>(coordinates);
          if (strings > length) return false;
          region.isPolygon = true;
          for (std::int32_t k = 0; k < coordinates; k += 2) {
            region.points.push_back({I32At(block, at + kEntryHead + 4 * k), I32At(block, at + kEntryHead + 4 * k + 4)});
          }
          break;
        }
        case kWholeObject: region.rect = {0, 0, width, height}; break;
        default: return false;
      }
      // Lengths count 16-bit units, hence the factor 2; both strings are checked together before
      // either is read.
      if (strings + 2 * (static_cast<std::size_t>(first) + second) > length) return false;
      region.strings.first = ReadUnits(block, strings, first);
      region.strings.second = ReadUnits(block, strings + 2 * static_cast<std::size_t>(first), second);
      regions_.push_back(std::move(region));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const CLinkRegion* CLinkRegionList::Find(std::int32_t x, std::int32_t y) const {
  for (const CLinkRegion& region : regions_) {
    if (region.Contains(x, y)) return &region;
  }
  return nullptr;
}

}  // namespace mavo::ovmavo
