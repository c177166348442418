#include "editor-control/elements/ruby_accessor.h"

#include <algorithm>

#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/range_wrap.h"
#include "editor-control/elements/tab_distance.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace ruby {

std::uint16_t PositionCode(bool evenlySpacing, std::int16_t position) {
  if (evenlySpacing) return kEvenlySpacing;
  if (position == 2) return kPosition2;
  if (position == 3) return kPosition3;
  return 0;
}

}  // namespace ruby

namespace {

using namespace ruby;
using caret_element::StoreOf;

// The cells of a base agree on this flag, or the ruby would straddle a format boundary.
constexpr std::uint32_t kCellFormatFlag = 0x00100000;
std::u16string Cut(std::u16string text) {
  if (text.size() > kMostUnits) text.resize(kMostUnits);
  return text;
}

}  // namespace

CRubyAccessor::CRubyAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kRuby, journal, edit) {}

int CRubyAccessor::Run(AccessorOperation op, void* record) {
  switch (op) {
    case AccessorOperation::kCancel: return CancelAtCaret();
    case AccessorOperation::kRead: return record ? Read(*static_cast<RubyValues*>(record)) : 0;
    case AccessorOperation::kChange: {
      if (!record) return 0;
      const auto& change = *static_cast<const RubyChangeRecord*>(record);
      return Write(change.values, change.mask);
    }
    default: return 0;
  }
}

int CRubyAccessor::RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) {
  switch (op) {
    case AccessorOperation::kInsert: return record ? ApplyToRange(range, *static_cast<const RubyRecord*>(record)) : 0;
    case AccessorOperation::kCancel: return CancelInRange(range);
    case AccessorOperation::kTest: {
      if (!record) return 0;
      auto& test = *static_cast<AccessorTestRecord*>(record);
      test.result = CheckRange(range, test.which == 2 ? 2 : 1);
      return 1;
    }
    default: return Run(op, record);
  }
}

void CRubyAccessor::Relayout(CEditText& text, std::int32_t line) {
  if (text.SetLine(line) != line) return;
  static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
}

// ---- The range check -------------------------------------------------------------------

std::int32_t CRubyAccessor::CheckPiece(CEditText& text, const CEditLocation& start, const CEditLocation& end, int unit,
                                       int mode, range_wrap::Span& span) {
  range_wrap::Span piece;
  if (const std::int32_t code = range_wrap::Prepare(text, start, end, unit, kKind, mode == 1, piece)) return code;
  if (mode == 1) {
    // The closing tags of an element at the piece's end have no column of their own.
    const std::int32_t lastColumn = text.FindColumnOfPosition(piece.end, true, false) - 1;
    const std::uint32_t first = text.Lines().CellFlags(start.column, start.line) & kCellFormatFlag;
    for (std::int32_t column = start.column + 1; column <= lastColumn; ++column) {
      if ((text.Lines().CellFlags(column, start.line) & kCellFormatFlag) != first) return kMixedCells;
    }
  }
  CElementEditor editor(StoreOf(text), nullptr);
  std::u16string shown;
  std::int32_t shownEnd = 0;
  if (editor.CopyDisplayText(piece.start, piece.end, shown, shownEnd, true) < 0) return range_wrap::kUnresolvedEnd;
  if (shown.size() > kMostUnits) return kBaseTooLong;
  span = piece;
  return 0;
}

std::int32_t CRubyAccessor::CheckRange(CRangeUnit& range, int mode) {
  CEditText text(Edit());
  for (const RangePiece& piece : RangePieces(range)) {
    range_wrap::Span span;
    if (const std::int32_t code = CheckPiece(text, piece.start, piece.end, range.GetUnit(), mode, span)) return code;
  }
  return 0;
}

// ---- Setting and cancelling ------------------------------------------------------------

int CRubyAccessor::ApplyToRange(CRangeUnit& range, const RubyRecord& record) {
  // The text conversion of ruby texts keeps them as they are.
  const std::u16string rubyText = record.text ? std::u16string(record.text) : std::u16string();
  if (rubyText.size() > kMostUnits) return 0;
  const std::uint16_t code = PositionCode(record.evenlySpacing != 0, record.position);
  CEditText text(Edit());
  int result = 0;
  std::int32_t firstLine = -1;
  for (const RangePiece& piece : RangePieces(range, true)) {
    result = 0;
    range_wrap::Span span;
    if (CheckPiece(text, piece.start, piece.end, range.GetUnit(), 1, span) != 0) continue;
    CElementEditor editor(StoreOf(text), nullptr);
    std::int32_t from = span.start;
    std::int32_t length = span.end - span.start;
    // A piece that starts on an element's header and ends inside its first
    // part's text is a ruby inside that text.
    range_wrap::IntoFirstPart(text, from, length);
    // Tabs in the base text become spaces of their width.
    std::int32_t growth = 0;
    if (length <= 0 || !tab_distance::ExpandTabs(*Edit(), text, from, length, growth)) continue;
    length += growth;
    const std::int32_t grown = text.WrapSpanWithSecondPart(from, length, kKind, kFlags, 0, nullptr, 0, 0,
                                                           static_cast<std::uint16_t>(code | kBasePart), 1,
                                                           static_cast<std::uint16_t>(code | kRubyPart), rubyText,
                                                           false);
    if (grown <= 0 || !editor.IsElementAt(from) || editor.GetElementType(from) != kKind) continue;
    result = 1;
    firstLine = firstLine < 0 ? span.line : std::min(firstLine, span.line);
  }
  if (firstLine >= 0) {
    Relayout(text, firstLine);
    Edit()->RefreshAfterRelayout();
  }
  return result;
}

int CRubyAccessor::CancelInRange(CRangeUnit& range) {
  CEditText text(Edit());
  const std::int32_t firstLine = range_wrap::UnwrapInRange(text, range, kKind);
  if (firstLine < 0) return 0;
  Relayout(text, firstLine);
  Edit()->RefreshAfterRelayout();
  return 1;
}

std::int32_t CRubyAccessor::RubyAtCaret(CEditText& text) {
  return caret_element::FindInCell(text, Place(), kKind, caret_element::CellWalk::kHeadersBack);
}

int CRubyAccessor::CancelAtCaret() {
  CEditText* text = Text();
  const std::int32_t pos = text ? RubyAtCaret(*text) : -1;
  if (pos < 0) return 0;
  if (text->UnwrapElement(pos, false) <= 0) return 0;
  Relayout(*text, Place().line);
  Edit()->RefreshAfterRelayout();
  return 1;
}

// ---- At the caret ----------------------------------------------------------------------

int CRubyAccessor::Read(RubyValues& out) {
  CEditText* text = Text();
  const std::int32_t pos = text ? RubyAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::uint32_t flags = 0;
  std::uint16_t partFlags = 0;
  if (!editor.GetElementFlags(pos, flags) || !editor.GetPartFlags(pos, 1, partFlags)) return 0;
  out.searched = (flags & kSearched) == 0 ? 1 : 0;
  out.evenlySpacing = (partFlags & kEvenlySpacing) != 0 ? 1 : 0;
  out.position = (partFlags & kPosition2) != 0 ? 2 : (partFlags & kPosition3) != 0 ? 3 : 1;
  std::u16string base, rubyText;
  if (editor.GetPartText(pos, 0, base) < 0 || editor.GetPartText(pos, 1, rubyText) < 0) return 0;
  out.base = Cut(std::move(base));
  out.text = Cut(std::move(rubyText));
  return 1;
}

int CRubyAccessor::Write(const RubyValues& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos = text ? RubyAtCaret(*text) : -1;
  if (pos < 0) return 0;
  CElementEditor editor(StoreOf(*text), nullptr);
  std::uint16_t base = 0, reading = 0;
  if (!editor.GetPartFlags(pos, 0, base) || !editor.GetPartFlags(pos, 1, reading)) return 0;
  const auto set = [](std::uint16_t flags, std::uint16_t on, std::uint16_t off) {
    return static_cast<std::uint16_t>((flags | on) & ~off);
  };
  bool changed = false;
  int result = 1;
  if (mask & kMaskEvenlySpacing) {
    const std::uint16_t on = values.evenlySpacing != 0 ? kEvenlySpacing : 0;
    const std::uint16_t off = values.evenlySpacing != 0 ? 0 : kEvenlySpacing;
    base = set(base, on, off);
    reading = set(reading, on, off);
    changed = true;
  }
  if (mask & kMaskPosition) {
    std::uint16_t on = kPosition3, off = kPosition2;
    if (values.position == 1) on = 0, off = kPosition2 | kPosition3;
    if (values.position == 2) on = kPosition2, off = kPosition3;
    base = set(base, on, off);
    reading = set(reading, on, off);
    changed = true;
  }
  if (changed && (!editor.SetPartFlags(pos, 0, base) || !editor.SetPartFlags(pos, 1, reading))) return 0;
  std::int32_t delta = 0;
  if (mask & kMaskText) {
    if (values.text.size() > kMostUnits) {
      result = 0;
    } else if (editor.SetPartText(pos, values.text, delta, 1, nullptr)) {
      changed = true;
    } else {
      result = 0;
    }
  }
  const std::int32_t line = Place().line;
  static_cast<void>(text->OnTextInserted(pos, line, delta));  // ruled pieces follow on their own
  if (changed) Relayout(*text, line);
  Edit()->RefreshAfterRelayout();
  return changed ? result : 0;
}

int CRubyAccessor::ClearSearchMarks() {
  CEditText* text = Text();
  CTextStore* store = text ? StoreOf(*text) : nullptr;
  if (!store) return 0;
  // The first column from the caret on that holds text, on this line or a later one.
  std::int32_t from = -1;
  for (std::int32_t line = Place().line, column = Place().column; from < 0; ++line, column = 0) {
    if (text->SetLine(line) != line) break;
    const std::int32_t last = text->GetLastColumn(false);
    for (; column <= last && from < 0; ++column) from = text->GetColumnPosition(column, 0, false);
  }
  if (from < 0) return 0;
  CTextElements elements(store);
  const std::int32_t end = store->Count();
  for (std::int32_t pos = from; pos < end && elements.FindElementOfType(pos, end, kKind);) {
    std::uint32_t flags = 0;
    if (elements.GetElementFlags(pos, flags)) static_cast<void>(elements.SetElementFlags(pos, flags | kSearched));  // a damaged header stays
    const std::int32_t after = elements.GetElementEnd(pos);
    pos = after > pos ? after : pos + 1;
  }
  return 1;
}

}  // namespace mavo::ovmavo
