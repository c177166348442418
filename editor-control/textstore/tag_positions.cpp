/*
 * Finds the borders of tags, parts and elements by comparing single units of the store. The
 * backward walks build on each other: a trailer gives its tag's length, PartLengthBackward uses
 * such lengths to jump over nested tags, and ElementStartFromCloseEnd hops over whole parts until
 * it reaches the element header. The forward search reads blocks of units instead.
 */
#include "editor-control/textstore/tag_positions.h"

#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kCloseWindow = 128;

}  // namespace

bool IsPartCloseEndAt(CTextStore& s, std::int32_t pos) {
  return IsPartCloseEndIn([&s](std::int32_t q) { return s.GetUnit(q); }, pos);
}

bool IsPartOpenEndAt(CTextStore& s, std::int32_t pos) {
  return IsPartOpenEndIn([&s](std::int32_t q) { return s.GetUnit(q); }, pos);
}

std::int32_t TagLengthFromTrailer(CTextStore& s, std::int32_t pos) {
  return TagLengthFromTrailerIn([&s](std::int32_t q) { return s.GetUnit(q); }, pos);
}

// The length stands in both the trailer and the head, low half first, and the two must agree
// before the start is accepted. A trailer length of 60 at pos 100 points to unit 41.
std::int32_t ElementStartFromTrailer(CTextStore& store, std::int32_t pos) {
  const std::int32_t length = TagLengthFromTrailer(store, pos);
  if (length < tag::kElementHeaderMin || store.GetUnit(pos - 1) != tag::kElementKind) return -1;
  const std::int32_t start = pos - length + 1;
  const bool headMatches = store.GetUnit(start) == tag::kOpen && store.GetUnit(start + 1) == tag::kElementKind &&
                           (store.GetUnit(start + 2) | (static_cast<std::uint32_t>(store.GetUnit(start + 3)) << 16)) ==
                               static_cast<std::uint32_t>(length);
  return headMatches ? start : -1;
}

std::int32_t GetTagStartFromTrailer(CTextStore& store, std::int32_t pos) {
  if (pos < 1 || store.GetUnit(pos) != tag::kTrailerEnd) return -1;
  std::int32_t start = -1;
  if (store.GetUnit(pos - 1) == tag::kPartOpenKind) {
    start = ElementStartFromCloseEnd(store, pos);
  } else if (store.GetUnit(pos - 1) == tag::kElementKind) {
    start = ElementStartFromTrailer(store, pos);
  }
  // An element at unit 0 has no unit before it, so the answer is -1 there as well.
  return start < 0 ? -1 : start - 1;
}

std::int32_t PartLengthBackward(CTextStore& store, std::int32_t pos) {
  if (!IsPartCloseEndAt(store, pos)) return -1;
  // Counts nested close tags still waiting for their open tag; an open tag met at depth 0 is the
  // match. The close test below must come before the general trailer test, because a close tag
  // ends in the same unit.
  int depth = 0;
  std::int32_t p = pos - tag::kPartCloseLength;
  while (p >= 0) {
    if (IsPartOpenEndAt(store, p)) {
      if (depth == 0) return pos - (p - tag::kPartOpenLength + 1) + 1;
      --depth;
      p -= tag::kPartOpenLength;
    } else if (IsPartCloseEndAt(store, p)) {
      ++depth;
      p -= tag::kPartCloseLength;
    } else if (store.GetUnit(p) == tag::kTrailerEnd) {
      const std::int32_t length = TagLengthFromTrailer(store, p);
      if (length < 0) return -1;
      p -= length;
    } else {
      --p;
    }
  }
  return -1;
}

std::int32_t PartStartFromCloseEnd(CTextStore& store, std::int32_t pos) {
  const std::int32_t length = PartLengthBackward(store, pos);
  return length < 0 ? -1 : pos - length + 1;
}

std::int32_t ElementStartFromCloseEnd(CTextStore& store, std::int32_t pos) {
  std::int32_t p = pos;
  while (IsPartCloseEndAt(store, p)) {
    const std::int32_t start = PartStartFromCloseEnd(store, p);
    if (start < 0) return -1;
    p = start - 1;
  }
  // If p still equals pos, pos held no close tag. Otherwise p is the unit before the earliest
  // part, where the header's trailer must end.
  return p == pos ? -1 : ElementStartFromTrailer(store, p);
}

std::int32_t BeforeCloseTag(CTextStore& store, std::int32_t pos) {
  return IsPartCloseEndAt(store, pos) ? pos - tag::kPartCloseLength : -1;
}

std::int32_t AfterCloseTag(CTextStore& store, std::int32_t pos) {
  return pos >= 0 && store.GetUnit(pos) == tag::kPartClose && store.GetUnit(pos + 3) == tag::kPartOpenKind
             ? pos + tag::kPartCloseLength
             : -1;
}

std::int32_t BeforeOpenTag(CTextStore& store, std::int32_t pos) {
  return IsPartOpenEndAt(store, pos) ? pos - tag::kPartOpenLength : -1;
}

// Reads up to 128 units at a time and advances by the number really read. The first unit 30 ends
// the search, even one that closes a nested part. From pos 1000, a hit at index 4 of a second
// window starting at 1128 gives 132.
std::int32_t DistanceToClose(CTextStore& store, std::int32_t pos) {
  if (pos < 0) return -1;
  char16_t window[kCloseWindow];
  std::int32_t at = pos;
  while (true) {
    const std::int32_t got = store.ReadUnits(at, kCloseWindow, window);
    if (got <= 0) return -1;
    for (std::int32_t i = 0; i < got; ++i) {
      if (window[i] == tag::kPartClose) return at + i - pos;
      if (window[i] == kEndUnit) return -1;
    }
    at += got;
  }
}

std::int32_t CountToClose(CTextStore& store, std::int32_t pos) {
  const std::int32_t distance = DistanceToClose(store, pos);
  return distance < 0 ? 0 : distance;
}

}  // namespace mavo::ovmavo
