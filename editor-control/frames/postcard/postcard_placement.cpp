/*
 * Places the items of an area that have text, in stages that hand on their results through each
 * frame's placement. Bands are first laid one after another along the running axis, then shifted
 * or squeezed to the area's extent, then used to work out character sizes, and at last turned into
 * fractions of the area. The order is fixed, because sizing needs the bands in units of 1000
 * across and the last stage overwrites them.
 */
#include "editor-control/frames/postcard/postcard_placement.h"

#include <algorithm>
#include <cmath>

#include "editor-control/frames/postcard/auto_layout_data.h"

namespace mavo::ovmavo {
namespace {

// The first two values lie across the running axis on the 0 to 1000 scale; step is how far an item
// moves the next one along.
struct Band {
  double top;
  double bottom;
  double step;
};

bool IsNameArea(std::int32_t area) { return area == 209 || area == 210; }

Band BandOf(std::int32_t kind, std::int32_t area, const PostcardTextFlags& f) {
  const bool single = f.singleCharHonorifics;
  const bool titled = f.singleNameShortTitle;
  switch (kind) {
    case postcard::kPostalCode: return {0, 450, 50};
    case postcard::kAddress1:
    case postcard::kAddress2: return {0, 980, 70};
    case postcard::kCompany: return {0, 960, 60};
    case postcard::kDepartment: return {60, 960, 60};
    case postcard::kTitle:
      if (!titled) return {120, 960, 60};
      return IsNameArea(area) ? Band{0, 240, 0} : Band{150, 390, 0};
    default: break;
  }
  // Starts at 250 to clear the short title, whose band ends at 240. The lower end also depends on
  // the honorifics: 850 leaves room for one that starts at 880.
  if (kind == postcard::kName && IsNameArea(area) && titled) return {250, single ? 850.0 : 730.0, 120};
  if (postcard::IsNameItem(kind)) {
    return IsNameArea(area) ? Band{120, single ? 840.0 : 720.0, 120} : Band{400, 1000, 120};
  }
  if (postcard::IsHonorificItem(kind)) {
    if (!single) return {750, 990, 0};
    return titled ? Band{880, 1000, 0} : Band{870, 990, 0};
  }
  return {360, 1000, 40};
}

// Left and right along the running axis, top and bottom across it; the used extent.
double AssignItemBands(AutoLayoutAreaRecord& area, const PostcardTextFlags& flags) {
  double total = 0;
  // The order of the frames is the order along the axis; items without text take no room.
  for (const auto& frame : area.frames) {
    if (frame->text.empty()) continue;
    const Band b = BandOf(frame->kind, area.kind, flags);
    postcard::AreaRect& p = frame->placement;
    p.top = b.top;
    p.bottom = b.bottom;
    if (frame->kind == postcard::kTitle && flags.singleNameShortTitle) {
      // Lies inside the 120 units of a name placed just before it: a name from 200 to 320 gives a
      // title from 230 to 290.
      p.left = total - 90;
      p.right = total - 30;
    } else if (postcard::IsHonorificItem(frame->kind)) {
      // The total stays as it is, so the next item starts at the same place and shares the band.
      p.left = total;
      p.right = total + 120;
    } else {
      p.left = total;
      p.right = total + b.step;
      total += b.step;
    }
  }
  return total;
}

std::int32_t FitItemBands(AutoLayoutAreaRecord& area, double used, double available) {
  const auto fill = static_cast<std::int32_t>(std::trunc(used / available * 100));
  // Spare room is split unevenly: 600 used of 800 moves everything by 200 * 0.4 = 80, or by 160 in
  // area 210.
  const double shift = (available - used) * (area.kind == 210 ? 0.8 : 0.4);
  const double scale = used > 0 ? available / used : 1;
  const double e = scale * 1.8;
  for (const auto& frame : area.frames) {
    if (frame->text.empty()) continue;
    postcard::AreaRect& p = frame->placement;
    if (fill <= 100) {
      p.left += shift;
      p.right += shift;
      continue;
    }
    p.left *= scale;
    p.right *= scale;
    if (fill > 180) {
      // Also narrows the bands about the middle, 500. At a fill of 180 e is 1, so narrowing sets
      // in without a jump; at 200 it is 0.9, and 0 to 980 becomes 50 to 932.
      p.top = e * p.top + (1 - e) * 500;
      p.bottom = e * p.bottom + (1 - e) * 500;
    }
  }
  return fill;
}

std::int32_t FittingOf(std::int32_t kind, const PostcardTextFlags& flags) {
  if (postcard::IsHonorificItem(kind)) return 1;
  if (kind == postcard::kTitle) return flags.singleNameShortTitle ? 1 : 0;
  if (kind >= postcard::kPostalCode && kind <= postcard::kDepartment) return 0;
  return 3;
}

void SizeItems(AutoLayoutAreaRecord& area, const PostcardTextFlags& flags, std::int32_t fill) {
  for (const auto& frame : area.frames) {
    if (frame->text.empty()) continue;
    const postcard::AreaRect& p = frame->placement;
    const double w = DisplayWidth(frame->text);
    frame->charRatio = postcard::IsHonorificItem(frame->kind) && frame->text[0] == u'行' ? 50 : 90;
    const double run = p.right - p.left;
    // The text is not empty, so w is at least 0.5. Ten full-width characters in a band 980 by 70
    // give 140, which a fill of up to 100 caps at 100.
    const double percent = run != 0 ? std::trunc((p.bottom - p.top) / run / w * 100) : 0;
    const double cap = fill <= 100 ? 100 : fill;
    frame->sizePercent = static_cast<std::int32_t>(std::max(std::min(percent, cap), -1e9));
    frame->pitch = postcard::kPitch;
    frame->fitting = FittingOf(frame->kind, flags);
  }
}

void Normalise(AutoLayoutAreaRecord& area, double available) {
  const bool horizontal = postcard::IsHorizontalTextArea(area.kind);
  for (const auto& frame : area.frames) {
    if (frame->text.empty()) continue;
    postcard::AreaRect& p = frame->placement;
    p.left = std::min(p.left / available, 1.0);
    p.right = std::min(p.right / available, 1.0);
    p.top = std::min(p.top / postcard::kCrossUnits, 1.0);
    p.bottom = std::min(p.bottom / postcard::kCrossUnits, 1.0);
    if (horizontal) {
      // Swaps the axes and reverses the running one: 0.2 to 0.3 along the axis becomes 0.7 to 0.8.
      // The right side is built in full from the old values before p changes.
      p = {p.top, 1 - p.right, p.bottom, 1 - p.left};
      frame->direction = postcard::kHorizontal;
    } else {
      frame->direction = postcard::IsVerticalTextArea(area.kind) ? postcard::kVertical : postcard::kHorizontal;
    }
  }
}

}  // namespace

bool AreaExtent(const AutoLayoutAreaRecord& area, std::int32_t& available) {
  const double width = area.rect.right - area.rect.left;
  const double height = area.rect.bottom - area.rect.top;
  const bool vertical = postcard::IsVerticalTextArea(area.kind);
  const double cross = vertical ? height : width;
  const double run = vertical ? width : height;
  // The finite test also catches NaN sides, which pass the two comparisons with 0.
  if (!(cross != 0) || !(run != 0) || !std::isfinite(run / cross)) return false;
  const double units = std::trunc(run * postcard::kCrossUnits / cross);
  // Units of 0 would be a divisor later, and the upper bound keeps the cast within 32 bits. A
  // vertical area 30 wide and 100 high gives 300.
  if (units == 0 || std::abs(units) > 1e9) return false;
  available = static_cast<std::int32_t>(units);
  return true;
}

bool PlaceItems(AutoLayoutAreaRecord& area, const PostcardTextFlags& flags) {
  std::int32_t available = 0;
  if (!AreaExtent(area, available)) return false;
  const double used = AssignItemBands(area, flags);
  const std::int32_t fill = FitItemBands(area, used, available);
  SizeItems(area, flags, fill);
  Normalise(area, available);
  return true;
}

}  // namespace mavo::ovmavo
