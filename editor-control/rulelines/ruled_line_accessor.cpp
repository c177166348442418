/*
 * Reads a paragraph's ruled-line row from the main text and turns it into border segments for
 * drawing. Attach copies the flag words and records and builds the segments from them; the Read
 * methods convert that result without going back to the store. They therefore show the row as it
 * was at the last Attach.
 */
#include "editor-control/rulelines/ruled_line_accessor.h"

#include <algorithm>

#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

// Half-column positions a row holds at most (two per column of 256).
constexpr std::int32_t kMaxPositions = 512;
// A side record never written holds the record defaults.
constexpr std::uint16_t kUnsetStyle = 0xFFFF;
constexpr std::uint32_t kUnsetColour = 0xFFFFFFFF;

CTextStore* MainTextOf(KeisenStore* store) {
  TextStoreOwner* owner = store ? store->Control() : nullptr;
  CTextStoreTable* table = owner ? owner->GetTextStoreTable() : nullptr;
  CTextStore* text = nullptr;
  return table && table->FindStore(CTextStoreTable::kMainText, text) ? text : nullptr;
}

}  // namespace

bool CStoreRuledLineAccessor::Attach(std::int32_t rowPosition) {
  // The old row goes first, so an early return leaves none of its borders behind.
  Detach();
  CTextStore* text = MainTextOf(store_);
  if (!text || rowPosition < 0) return false;
  // The call without buffers only measures. A paragraph of 600 units is read up to position 511.
  const std::int32_t n = std::min(GetParagraphText(*text, rowPosition, nullptr, nullptr, 0), kMaxPositions);
  if (n <= 0) return false;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  records_.assign(static_cast<std::size_t>(n), CharAttr{});
  // The answer serves as an iterator offset and as the new size, so it is held within 0 to n; a
  // negative one becomes 0 and Attach fails. A short read shortens flags and records alike.
  const std::int32_t read = std::clamp(GetParagraphText(*text, rowPosition, units.data(), records_.data(), n), 0, n);
  std::vector<std::uint16_t> flags(units.begin(), units.begin() + read);
  records_.resize(static_cast<std::size_t>(read));
  return read > 0 && segments_.Build(flags, records_);
}

void CStoreRuledLineAccessor::Detach() {
  segments_.Release();
  records_.clear();
}

// A row stored without its records draws plain lines in the view's colour.
void CStoreRuledLineAccessor::Look(std::int32_t style, std::uint32_t colour, KeisenSegment& out) {
  out.style = style == kUnsetStyle ? 1 : style;
  out.colour = colour == kUnsetColour ? 0 : colour;
}

void CStoreRuledLineAccessor::ReadColumnBorders(std::vector<KeisenSegment>& out) const {
  out.clear();
  for (const KeisenVerticalRecord& v : segments_.Verticals()) {
    KeisenSegment s;
    s.kind = v.kind;
    Look(v.style, v.colour, s);
    s.position = v.position;
    out.push_back(s);
  }
}

void CStoreRuledLineAccessor::ReadRowBorders(std::vector<KeisenSegment>& out) const {
  out.clear();
  for (const KeisenHorizontalRecord& h : segments_.Horizontals()) {
    KeisenSegment s;
    s.kind = h.kind;
    Look(h.style, h.colour, s);
    // Only the extent is set here; position and flags keep their defaults, so no end blocks a
    // side.
    s.start = h.first;
    s.end = h.end;
    out.push_back(s);
  }
}

}  // namespace mavo::ovmavo
