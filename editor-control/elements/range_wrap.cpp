#include "editor-control/elements/range_wrap.h"

#include <algorithm>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_nesting.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::range_wrap {
namespace {

// From an element's position to its first part's text, without the payload.
constexpr std::int32_t kFirstPartTextOffset = 19;
// A part's open and close tags, less the header's own units the first part's length counts.
constexpr std::int32_t kPartTagsCounted = 6;

// The line and paragraph breaks; a tag's own units are none of them.
bool IsControlUnit(CTextStore& store, std::int32_t position) {
  switch (store.GetUnit(position)) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 18: return true;
    default: return false;
  }
}

// Whether [start, end) starts on an element's header and ends inside its
// first part's text: the wrap then takes that text alone.
bool EndsInsideFirstPart(const CTextElements& elements, std::int32_t start, std::int32_t end) {
  return elements.IsElementAt(start) &&
         end < start + elements.GetElementHeaderLength(start) + elements.GetPartLength(start, 0) - kPartTagsCounted;
}

}  // namespace

std::int32_t PieceEnd(CEditText& text, const CEditLocation& start, const CEditLocation& end) {
  const std::int32_t lineEnd = text.GetLineStart() + text.GetLineLength();
  return end.line == start.line && end.position >= 0 ? std::min(end.position, lineEnd) : lineEnd;
}

std::int32_t Prepare(CEditText& text, const CEditLocation& start, const CEditLocation& end, int unit,
                     std::uint16_t kind, bool nesting, Span& span) {
  if (unit != 0 && unit != 1) return kWrongUnit;
  if (!text.SelectPart(start.PartNumber()) || text.SetLine(start.line) != start.line) return kUnresolvedEnd;
  CTextStore* store = caret_element::StoreOf(text);
  if (!store || start.position < 0 || end.line != start.line) return kUnresolvedEnd;
  const std::int32_t s = start.position;
  std::int32_t b = PieceEnd(text, start, end);
  if (b <= s) return kNoText;
  // A break that ends the piece stays outside the element.
  if (IsControlUnit(*store, b - 1)) {
    if (b - 1 == s) return kNoText;
    --b;
    if (IsControlUnit(*store, b - 1)) return kBreakAtEnd;
  }
  if (nesting) {
    if (const std::int32_t code = element_nesting::CheckEndsDepth(*store, s, b, true)) return code;
    // Wrapped inside that element's text, the new one lies inside it.
    const CTextElements elements(store);
    if (EndsInsideFirstPart(elements, s, b)) {
      if (const std::int32_t code = element_nesting::CheckEnclosingKind(kind, elements.GetElementType(s))) return code;
    }
    const std::int32_t cellStart = text.GetColumnPosition(start.column, 0, false);
    element_nesting::WorkerFrameAnchors frames(text);
    if (const std::int32_t code = element_nesting::CheckRangeContents(
            *store, kind, cellStart < 0 ? s : std::min(cellStart, s), s, b, 0, &frames)) {
      return code;
    }
  }
  span = {s, GetWrapEnd(*store, s, b, PanePullsBackEmptyNotes()), start.line};
  return 0;
}

std::int32_t GetWrapEnd(CTextStore& store, std::int32_t start, std::int32_t end, bool pullBack) {
  constexpr std::int32_t kEmptyNote = 26;
  constexpr std::int32_t kKindOffset = 4;
  constexpr char16_t kNoteKind = 25;
  if (!pullBack || end - start <= kEmptyNote || end - kEmptyNote < 0) return end;
  char16_t units[kEmptyNote] = {};
  if (store.ReadUnits(end - kEmptyNote, kEmptyNote, units) != kEmptyNote) return end;
  const bool header = units[0] == 28 && units[1] == 0 && units[kKindOffset] == kNoteKind;
  const bool closed = units[kEmptyNote - 2] == 1 && units[kEmptyNote - 1] == 31;
  return header && closed ? end - kEmptyNote : end;
}

void IntoFirstPart(CEditText& text, std::int32_t& start, std::int32_t& length) {
  CTextStore* store = caret_element::StoreOf(text);
  if (!store) return;
  const CTextElements elements(store);
  if (EndsInsideFirstPart(elements, start, start + length)) {
    const std::int32_t skip = elements.GetElementPayloadLength(start) + kFirstPartTextOffset;
    start += skip;
    length -= skip;
  }
}

int Unwrap(CEditText& text, std::uint16_t kind, std::int32_t from, std::int32_t end) {
  CTextStore* store = caret_element::StoreOf(text);
  if (!store || from < 0) return 0;
  CElementEditor editor(store, nullptr);
  // The element whose text holds the start goes too.
  for (std::int32_t inner = from, outer = editor.FindEnclosingElement(from); outer >= 0 && outer < inner;
       inner = outer, outer = editor.FindEnclosingElement(outer)) {
    if (editor.GetElementType(outer) == kind) {
      from = outer;
      break;
    }
  }
  int unwrapped = 0;
  for (std::int32_t pos = from; pos < end && editor.FindElementOfType(pos, end, kind);) {
    const std::int32_t removed = text.UnwrapElement(pos, false);
    if (removed <= 0) {
      ++pos;
      continue;
    }
    end -= removed;
    ++unwrapped;
  }
  return unwrapped;
}

std::int32_t UnwrapInRange(CEditText& text, CRangeUnit& range, std::uint16_t kind) {
  std::int32_t firstLine = -1;
  for (const RangePiece& piece : RangePieces(range, true)) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) continue;
    const std::int32_t end = PieceEnd(text, piece.start, piece.end);
    if (Unwrap(text, kind, piece.start.position, end) > 0) {
      firstLine = firstLine < 0 ? piece.start.line : std::min(firstLine, piece.start.line);
    }
  }
  return firstLine;
}

}  // namespace mavo::ovmavo::range_wrap
