/*
 * Both searches look for a break unit (10 to 14), one forwards and one backwards, and jump over
 * embedded tags by their length, so that a tag's data is not taken for a break.
 */
#include "editor-control/textstore/tables/paragraph_bounds.h"

#include <algorithm>

#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

bool IsBreak(char16_t u) { return u >= 10 && u <= 14; }

}  // namespace

std::int32_t FindParagraphEnd(std::int32_t pos, std::int32_t length, CTextStore& store, bool stopAtPos) {
  if (length <= 0) return -1;
  if (pos >= length) return length - 1;
  std::int32_t p = std::max(pos, 0);
  while (p < length) {
    const char16_t u = store.GetUnit(p);
    if (u == kEndUnit) return stopAtPos ? pos : length - 1;
    if (IsBreak(u)) return p;
    if (u != tag::kOpen && u != tag::kPartClose) {
      ++p;
      continue;
    }
    char16_t head[tag::kTagHeadUnits] = {};
    const std::int32_t n = store.ReadUnits(p, tag::kTagHeadUnits, head);
    int kind = -1;
    std::int32_t tagLength = 1;
    // An unreadable head counts as one unit, so the scan moves on and the loop ends.
    if (!GetTagKindAndLength(head, static_cast<std::size_t>(n), kind, tagLength) || tagLength < 1) tagLength = 1;
    p += tagLength;
  }
  return length - 1;
}

std::int32_t FindParagraphStart(std::int32_t pos, CTextStore& store) {
  // The unit at pos is not tested: a break there ends pos's own paragraph.
  std::int32_t q = std::min(pos, store.Count() - 1) - 1;
  while (q >= 0) {
    const char16_t u = store.GetUnit(q);
    if (IsBreak(u)) return q + 1;
    if (u == tag::kTrailerEnd && q >= 3) {
      // Length high unit nearer to the trailer end.
      const std::int32_t length = store.GetUnit(q - 3) | (static_cast<std::int32_t>(store.GetUnit(q - 2)) << 16);
      // With the trailer end at 10 and length 5, the tag fills 6 to 10 and the search goes on at
      // 5; an impossible length falls through to a single step.
      if (length >= 5 && length <= q + 1) {
        q -= length;
        continue;
      }
    }
    if (u == tag::kPartOpenEnd && q >= 6 && store.GetUnit(q - 6) == tag::kOpen && store.GetUnit(q - 5) == 1) {
      q -= tag::kPartOpenLength;
      continue;
    }
    --q;
  }
  return 0;
}

}  // namespace mavo::ovmavo
