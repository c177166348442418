/*
 * Brings a part's laid-out lines up to date after its content changed, through a temporary
 * CEditText on the engine with that part selected.
 */
#include "editor-control/editing/note_part_changes.h"

#include <algorithm>

#include "editor-control/editing/edit_text.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

std::int32_t TakeNoteUnits(CEditPublic& engine, std::int32_t at, std::int32_t count, bool relayout) {
  CEditText notes(&engine);
  const std::int32_t line = notes.SelectPart(CTextStoreTable::kFootnoteText) ? notes.SetLineOfPosition(at) : -1;
  // A zero count ends here with the line found, even when relayout is set.
  if (line < 0 || count == 0) return line;
  // The lines move first, so that the relayout starts from positions that match the store.
  static_cast<void>(notes.OnTextInserted(at, line, count));  // ruled pieces follow on their own
  if (relayout) static_cast<void>(notes.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  return line;
}

void RelayoutMarkedLines(CEditPublic& engine, std::uint16_t part, std::int32_t from, std::int32_t to) {
  CEditText text(&engine);
  if (!text.SelectPart(part)) return;
  const std::int32_t first = text.SetLineOfPosition(from);
  const std::int32_t last = text.SetLineOfPosition(std::max(to, from));
  // Looking up the last line moved the text there, so it goes back to the first, where the
  // relayout begins. A last line of -1 falls back to the first.
  if (first < 0 || text.SetLine(first) < 0) return;
  static_cast<void>(text.RelayoutFromLine(std::max(last, first)));  // always 1
}

}  // namespace mavo::ovmavo
