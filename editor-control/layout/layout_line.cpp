/*
 * Computes how much room a line takes on the page and in the draft view, and clears or shifts its
 * record. GetSpacingExtra feeds GetLineSpan, which feeds GetLineFeed, so a change to one spacing
 * mode moves the top of the line that follows. Nothing is cached: the results follow the fields as
 * the composer last left them.
 */
#include "editor-control/layout/layout_line.h"

#include "editor-control/common/layout_length_bounds.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kDraftLineGap = 50;
constexpr std::uint32_t kKeptOnReset =
    CLayoutLine::kAreaTop | CLayoutLine::kParagraphStart | CLayoutLine::kStartEarlier | CLayoutLine::kStale;
// Line flag 0x1000 (presence bit 4) gives the draft screen half a line more.
constexpr std::uint32_t kDraftTaller = 0x1000;
}  // namespace

CLineSegment* CLayoutLine::GetSegment(std::int32_t index) {
  return index < 0 || index >= SegmentCount() ? nullptr : &segments[static_cast<std::size_t>(index)];
}

const CLineSegment* CLayoutLine::GetSegment(std::int32_t index) const {
  return index < 0 || index >= SegmentCount() ? nullptr : &segments[static_cast<std::size_t>(index)];
}

bool CLayoutLine::HasParagraphEnd() const {
  for (const CLineSegment& s : segments) {
    if (s.flags & CLineSegment::kParagraphEnd) return true;
  }
  return false;
}

// With charSize 100 and gap 50, s is 150: mode 2 gives 75, mode 5 gives 100, an unlisted mode the
// full 150. The sum is 64-bit so it cannot overflow before it is divided or bounded.
std::int32_t CLayoutLine::GetSpacingExtra() const {
  const std::int64_t s = static_cast<std::int64_t>(charSize) + gap;
  switch (SpacingMode()) {
    case 1: return 0;
    case 2: return static_cast<std::int32_t>(s / 2);
    case 3: return static_cast<std::int32_t>(s / 3);
    case 4: return static_cast<std::int32_t>(s / 4);
    case 5: return static_cast<std::int32_t>(2 * s / 3);
    case 6: return static_cast<std::int32_t>(3 * s / 4);
    case 7: return charSize;
    case 8: return BoundedLayoutLength(std::int64_t{SpacingValue()} + charSize - height);
    case 9: return BoundedLayoutLength(s * SpacingValue() / 1000);
    default: return BoundedLayoutLength(s);
  }
}

std::int32_t CLayoutLine::GetLineSpan() const {
  if (flags & (kPageControl | kComment)) return 0;
  // The extra includes one charSize that height already covers: height 100, charSize 100, gap 50
  // in mode 0 give 100 + 150 - 100 = 150.
  return SpaceBefore() + height + SpaceAfter() + GetSpacingExtra() - charSize;
}

std::int32_t CLayoutLine::GetLineFeed() const { return top + GetLineSpan(); }

std::int32_t CLayoutLine::GetDraftAdvance() const {
  return draftHeight + ((flags & kDraftTaller) ? charSize / 2 : 0);
}

std::int32_t CLayoutLine::GetNextDraftPosition() const {
  // A hidden line takes no room, so the next one starts at the same position.
  if (flags & kDraftHidden) return draftPosition;
  return draftPosition + GetDraftAdvance() + kDraftLineGap;
}

void CLayoutLine::Reset() {
  endPosition = -1;
  SetPageControlSubtype(kNone16);
  SetParagraphValue(kNone16);
  height = gap = ascent = alignedHeight = charSize = 0;
  SetSpaceBefore(0);
  SetSpaceAfter(0);
  draftHeight = draftAscent = 0;
  SetSpacingMode(0);
  SetSpacingValue(0);
  widestExtent = 0;
  SetIntervalSpan(-1);
  flags &= kKeptOnReset;
}

void CLayoutLine::ShiftPositions(std::int32_t delta) {
  if (delta == 0) return;
  for (CLineSegment& s : segments) {
    // A negative start means unset and must stay so.
    if (s.start >= 0) s.start += delta;
  }
  if (endPosition >= 0) endPosition += delta;
  for (LineKeisenCell& c : keisenCells) {
    c.textStart += delta;
    c.textEnd += delta;
  }
}

}  // namespace mavo::ovmavo
