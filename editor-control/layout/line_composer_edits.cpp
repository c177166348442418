// How the composer follows edits of its text: position shifts and their
// undo record, where recomposition starts, and lines restored from saved
// layout marks.

#include <algorithm>

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint32_t kBreakLines = CLayoutLine::kBreak11 | CLayoutLine::kBreak12 | CLayoutLine::kBreak13;

void PutWord(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

std::uint16_t CLineComposer::GetStoreNumber() const {
  const CTextPart* part = GetTextPart();
  const CTextStore* store = part ? part->GetStore() : nullptr;
  return store ? store->Number() : 0;
}

void CLineComposer::ShiftPositions(std::int32_t line, std::int32_t position, std::int32_t delta) {
  CLayoutLine* l = GetLine(line);
  if (!l || delta == 0) return;
  for (std::size_t i = 1; i < l->segments.size(); ++i) {
    if (l->segments[i].start > position) l->segments[i].start += delta;
  }
  if (l->endPosition > position) l->endPosition += delta;
  if (line == currentRuledLine_ && ruledRowEnd_ > position) ruledRowEnd_ += delta;
  const std::int32_t deletedTo = delta < 0 ? position - delta : -1;
  for (LineKeisenCell& c : l->keisenCells) {
    if (c.textStart > position) {
      c.textStart += delta;
      c.textEnd += delta;
    } else if (c.textEnd >= position && c.textEnd != deletedTo) {
      // Only the cell the change stands in grows or shrinks.
      c.textEnd += delta;
      c.usedLength = std::max(c.usedLength + delta, 0);
    }
  }
  queue_.Empty();
  // What the text part read ahead of the change is gone.
  if (CTextPart* part = GetTextPart()) part->ResetState();
  if (line + 1 < GetLineCount()) {
    CLayoutLine& next = *lines_[static_cast<std::size_t>(line) + 1];
    next.SetPendingShift(next.PendingShift() + delta);
    // Lines already shifted past this one take the new shift again.
    if (shiftsAppliedThrough_ > line) shiftsAppliedThrough_ = line;
    if (cachedIndex_ > line) {
      cachedIndex_ = -1;
      cachedLine_ = nullptr;
    }
  }
  CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  CUndoManager* log = store && store->Owner() ? store->Owner()->GetUndoManager() : nullptr;
  if (!log) return;
  std::uint8_t record[undo::kFlowShiftSize];
  PutWord(record, static_cast<std::uint32_t>(line));
  PutWord(record + 4, static_cast<std::uint32_t>(position));
  PutWord(record + 8, static_cast<std::uint32_t>(delta));
  // The high half of the last word carries nothing.
  PutWord(record + 12, store->Number());
  // A log that cannot take the record leaves the shift done: the lines
  // match the text, only its undo will recompose them from the change.
  static_cast<void>(log->Record(undo::kFlowShift, record, sizeof record));
}

void CLineComposer::ReplayShift(std::int32_t line, std::int32_t position, std::int32_t delta) {
  if (delta == 0 || GetLineCount() < 1) return;
  line = std::clamp(line, 0, GetLastLineIndex());
  std::int32_t found = flow_ ? flow_->FindLineOfPosition(line, position, false) : -1;
  if (found >= 0 && flow_) found = flow_->FindLineOfPosition(found, position, false);
  if (found < 0) return;
  ShiftPositions(found, position, -delta);
}

void CLineComposer::MakeStaleLines(std::int32_t count) {
  for (std::int32_t i = 0; i < 2 && i < GetLineCount(); ++i) GetLine(i)->flags |= CLayoutLine::kStale;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!AppendLine()) return;
    GetLine(GetLineCount() - 1)->flags |= CLayoutLine::kStale;
  }
}

void CLineComposer::ComposeStaleLine(std::int32_t line) {
  CLayoutLine* l = GetLine(line);
  if (!l || !(l->flags & CLayoutLine::kStale) || line >= GetLastLineIndex()) return;
  // The saved marks keep where the line starts; its segments are made anew.
  if (FormatLine(line) >= 0) l->flags &= ~CLayoutLine::kStale;
}

std::int32_t CLineComposer::FindRecomposeStart(std::int32_t line, bool /*useList*/) {
  std::int32_t start = line;
  const CLayoutLine* l = GetLine(line);
  const CLayoutLine* previous = line > 0 ? GetLine(line - 1) : nullptr;
  if (l && previous) {
    const bool first = l->Has(CLayoutLine::kParagraphStart);
    const bool areaTop = l->Has(CLayoutLine::kAreaTop);
    const bool inNotes = context_ && context_->IsNoteArea();
    bool up = !l->keisenCells.empty() || !first;
    if (!up && (!areaTop || inNotes) && l->Has(CLayoutLine::kPageControl) && (previous->flags & kBreakLines)) up = true;
    if (!up && areaTop && !inNotes && !(previous->flags & (CLayoutLine::kBreak11 | CLayoutLine::kBreak13))) up = true;
    if (up) start = line - 1;
  }
  ComposeStaleLine(start);
  return start;
}

}  // namespace mavo::ovmavo
