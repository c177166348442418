#include "editor-control/editing/span_marks.h"

#include <algorithm>

#include "editor-control/editing/edit_text.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kElementNoDelete = 0x800;
constexpr std::uint32_t kElementKept = 0x400;
constexpr std::uint32_t kElementCrossing = 0x20;
constexpr char16_t kCarriageReturnUnit = 13;
constexpr std::uint16_t kCorrectionInsert = 65;
constexpr std::uint16_t kCorrectionDelete = 66;

char16_t UnitAt(CEditText& text, std::int32_t position) {
  char16_t unit = 0;
  CTextStoreAccess* access = text.GetAccess();
  return access && position >= 0 && access->ReadUnits(position, 1, &unit) == 1 ? unit : 0;
}

}  // namespace

bool IsCorrectionMark(CEditText& text, std::int32_t elementStart) {
  const std::uint16_t type = text.GetElementTypeAt(elementStart);
  return type == kCorrectionInsert || type == kCorrectionDelete;
}

int SpanHasMarks(CEditText& text, std::int32_t first, std::int32_t last, std::uint32_t mask) {
  using namespace span_marks;
  if (mask & kAll) mask |= kNoDelete | kKept | kCrossing;
  const std::int32_t lineStart = text.GetLineStart();
  const std::int32_t lineEnd = lineStart + text.GetLineLength();
  CTextElements* elements = text.GetAccess() ? text.GetAccess()->GetElements() : nullptr;
  for (std::int32_t column = first; column <= last; ++column) {
    const std::int32_t units = text.GetColumnUnitCount(column);
    const std::int32_t position = text.GetColumnPosition(column, units, false);
    if (position < 0) {
      if ((mask & kCarriageReturn) && UnitAt(text, text.GetColumnPosition(column, 0, true)) == kCarriageReturnUnit) {
        return 1;
      }
      if ((mask & kCovered) && text.IsBlankColumn(column)) return 1;
      continue;
    }
    // The unit itself, then each element around it, innermost first.
    for (std::int32_t at = position; at >= 0; at = elements ? elements->FindEnclosingElement(at) : -1) {
      const std::uint32_t flags = text.GetElementFlagsAt(at);
      if ((mask & kNoCorrection) && IsCorrectionMark(text, at)) continue;
      if ((flags & kElementNoDelete) && (mask & kNoDelete)) return 1;
      if ((flags & kElementKept) && (mask & kKept)) return 1;
      if ((flags & kElementCrossing) && (mask & kCrossing) && elements) {
        const std::int32_t end = at + elements->GetElementLength(at) - 1;
        if (at < lineStart || end >= lineEnd) return 1;
      }
      if (!elements) break;
    }
  }
  return 0;
}

bool IsSpanFreeOfMarks(CEditText& text, std::int32_t start, std::int32_t end) {
  if (text.SetLineOfPosition(start) < 0) return false;
  const std::int32_t first = text.FindColumnOfPosition(start, true, false);
  const std::int32_t lineLast = text.GetLastColumn(false);
  const std::int32_t lineEnd = text.GetLineStart() + text.GetLineLength();
  const std::int32_t last = end >= lineEnd ? lineLast : text.FindColumnOfPosition(end, true, false);
  if (first < 0) return false;
  return SpanHasMarks(text, first, std::min(std::max(last, first), lineLast), span_marks::kAll) == 0;
}

}  // namespace mavo::ovmavo
