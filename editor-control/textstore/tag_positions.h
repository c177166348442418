#pragma once
// Short walks around the tags embedded in a text: from a tag's last unit back
// to its start, across part close and open tags, and forward to the next part
// close. Each checks the units it relies on and answers -1 (CountToClose: 0)
// when they are not what the walk expects.

#include <cstdint>

#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {

class CTextStore;

// The checks below over any source of units: unitAt(q) answers the unit at q
// (the store itself, or a window read ahead of a longer walk).
template <class UnitAt>
[[nodiscard]] bool IsPartOpenEndIn(UnitAt&& unitAt, std::int32_t pos) {
  return pos >= tag::kPartOpenLength - 1 && unitAt(pos) == tag::kPartOpenEnd &&
         unitAt(pos - 5) == tag::kPartOpenKind && unitAt(pos - 6) == tag::kOpen;
}
template <class UnitAt>
[[nodiscard]] bool IsPartCloseEndIn(UnitAt&& unitAt, std::int32_t pos) {
  return pos >= tag::kPartCloseLength - 1 && unitAt(pos) == tag::kTrailerEnd &&
         unitAt(pos - 1) == tag::kPartOpenKind && unitAt(pos - 4) == tag::kPartClose;
}
template <class UnitAt>
[[nodiscard]] std::int32_t TagLengthFromTrailerIn(UnitAt&& unitAt, std::int32_t pos) {
  if (pos < tag::kTagHeadUnits - 1 || unitAt(pos) != tag::kTrailerEnd) return -1;
  const std::uint32_t length = unitAt(pos - 3) | (static_cast<std::uint32_t>(unitAt(pos - 2)) << 16);
  if (length < static_cast<std::uint32_t>(tag::kTagHeadUnits) || length > static_cast<std::uint32_t>(pos) + 1) {
    return -1;
  }
  return static_cast<std::int32_t>(length);
}

// Whether pos holds the last unit of a part open tag (29) or close tag (31).
[[nodiscard]] bool IsPartOpenEndAt(CTextStore& store, std::int32_t pos);
[[nodiscard]] bool IsPartCloseEndAt(CTextStore& store, std::int32_t pos);
// The length a tag trailer ending at pos gives, or -1 when pos holds no unit
// 31 or the length reaches before the text or below a tag's head.
[[nodiscard]] std::int32_t TagLengthFromTrailer(CTextStore& store, std::int32_t pos);

// From the last unit (31) of an element header trailer: the element's first unit.
[[nodiscard]] std::int32_t ElementStartFromTrailer(CTextStore& store, std::int32_t pos);
// From a unit 31: after a part close tag, the unit before its element; after
// an element header, the unit before the element.
[[nodiscard]] std::int32_t GetTagStartFromTrailer(CTextStore& store, std::int32_t pos);
// From the last unit of a part close tag: the part's whole length, stepping
// back over nested elements to the matching open tag.
[[nodiscard]] std::int32_t PartLengthBackward(CTextStore& store, std::int32_t pos);
[[nodiscard]] std::int32_t PartStartFromCloseEnd(CTextStore& store, std::int32_t pos);
// From the last unit of any part close tag: the start of its element, walking
// back over the element's earlier parts.
[[nodiscard]] std::int32_t ElementStartFromCloseEnd(CTextStore& store, std::int32_t pos);
[[nodiscard]] std::int32_t BeforeCloseTag(CTextStore& store, std::int32_t pos);  // from the close tag's 31
[[nodiscard]] std::int32_t AfterCloseTag(CTextStore& store, std::int32_t pos);   // from the close tag's 30
[[nodiscard]] std::int32_t BeforeOpenTag(CTextStore& store, std::int32_t pos);   // from the open tag's 29

// Units from pos to the next unit 30; 0 when the end unit or the end of the
// text comes first.
[[nodiscard]] std::int32_t CountToClose(CTextStore& store, std::int32_t pos);
// The same, but -1 when no unit 30 follows, so that callers can tell an empty
// part from a part that never closes.
[[nodiscard]] std::int32_t DistanceToClose(CTextStore& store, std::int32_t pos);

}  // namespace mavo::ovmavo
