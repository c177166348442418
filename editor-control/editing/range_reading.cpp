/*
 * Reads a range out as strings or as characters with flags, without changing the text. Pieces
 * first turns the range into spans of positions, one for a text range or one per line for a block;
 * the line readers then cut the spans at line bounds through LineSpans. Whole goes its own way and
 * reads straight from the low end to the high end. The reading moves the current part and line of
 * the CEditText passed in, so callers must not count on either afterwards.
 */
#include "editor-control/editing/range_reading.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_text.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::range_reading {
namespace {

constexpr std::uint16_t kVariableSpace = 9;
constexpr std::uint16_t kLeader = 21;
constexpr std::uint16_t kJoinedElement = 25;
constexpr std::int32_t kFixedTagUnits = 5;

// A line's span within a piece: from the piece start on its first line, to
// the piece end on its last.
struct LineSpan {
  std::int32_t start, end;
};

// For a piece from 105 to 130 over lines starting at 100, 110 and 125 with lengths 10, 15 and
// more, the spans are 105 to 110, 110 to 125 and 125 to 130. A line that cannot be set gets a span
// of -1, so the result still has one entry per line.
std::vector<LineSpan> LineSpans(CEditText& text, const Piece& piece) {
  std::vector<LineSpan> out;
  if (piece.start < 0 || piece.end < piece.start) return out;
  const std::int32_t first = text.SetLineOfPosition(piece.start);
  const std::int32_t last = text.SetLineOfPosition(piece.end);
  if (first < 0 || last < first) return out;
  for (std::int32_t line = first; line <= last; ++line) {
    if (text.SetLine(line) < 0) {
      out.push_back({-1, -1});
      continue;
    }
    const std::int32_t lineStart = text.GetLineStart();
    const std::int32_t from = line == first ? piece.start : lineStart;
    const std::int32_t to = line == last ? piece.end : ClampedAdd(lineStart, text.GetLineLength());
    out.push_back(lineStart < 0 ? LineSpan{-1, -1} : LineSpan{from, to});
  }
  return out;
}

std::u16string Read(CEditText& text, std::int32_t start, std::int32_t end, RangeTextForm form) {
  std::u16string out;
  if (start >= 0 && end > start) static_cast<void>(ReadRangeText(text, start, end, form, out));  // an unreadable span reads empty
  return out;
}

// Adds text and flags in pairs, so both have the same length and share an index.
FlaggedLine Visible(CEditText& text, const LineSpan& span) {
  FlaggedLine line;
  CTextStoreAccess* access = text.GetAccess();
  CTextStore* store = access ? access->GetStore() : nullptr;
  if (!store || span.start < 0) return line;
  const auto add = [&](char16_t u, std::int32_t at) {
    CharAttr record;
    // A position without a stored attribute takes the default record; skipping it would put the
    // flags out of step with the text.
    if (!store->GetCharAttr(at, record)) record = CharAttr{};
    line.text.push_back(u);
    line.flags.push_back(CharFlag(record));
  };
  std::int32_t p = span.start;
  while (p < span.end) {
    const char16_t u = store->GetUnit(p);
    if (u == tag::kOpen) {
      std::int32_t length = 0;
      int unitClass = 0;
      const int item = text.GetElementAt(p, length, unitClass);
      if (item == tag::kElementKind) {
        const std::uint16_t type = text.GetElementTypeAt(p);
        // These two element types leave a visible character, a tab or a space; other elements are
        // stepped over and leave nothing.
        if (type == kVariableSpace) add(u'\t', p);
        if (type == kLeader) add(u' ', p);
      } else if (length < 1) {
        std::int32_t tagLength = 0;
        static_cast<void>(text.GetTagAt(p, tagLength));  // an unknown tag steps one unit
        length = tagLength;
      }
      // Advances by at least one unit, so an item without a length cannot hold the loop in place.
      p += std::max(length, 1);
      continue;
    }
    if (u == tag::kPartClose) {
      p += kFixedTagUnits;
      continue;
    }
    // Units below 32 become a space, apart from 4 and 6, which are dropped.
    if (u > 31) {
      add(u, p);
    } else if (u != 4 && u != 6) {
      add(u' ', p);
    }
    ++p;
  }
  return line;
}

}  // namespace

// Gives 0 when the conditions below all hold and 1 as soon as one fails. The helper reads two bits
// at a time: a value of 1 or 2 at bit 12 sets the flag, while 0 or 3 there does not.
std::int16_t CharFlag(const CharAttr& r) {
  const auto field = [&r](int bit) { return (r.flags >> bit) & 3u; };
  const bool plain = r.charColor == 0xFFFFFFFFu && field(26) == 3 && field(28) == 3 && (r.flags & 0x50u) == 0 &&
                     field(12) != 1 && field(12) != 2 && r.charSize == 0;
  return plain ? 0 : 1;
}

// A block gives an entry for each line, comment lines included, and positions are passed on
// unchecked. The readers therefore test for negative or reversed spans themselves.
std::vector<Piece> Pieces(CRangeUnit& range, CEditText& text) {
  std::vector<Piece> out;
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (text.SelectPart(low.PartNumber()) != 1) return out;
  if (range.GetUnit() != kUnitBlock) {
    out.push_back({low.position, high.position});
    return out;
  }
  for (std::int32_t line = low.line; line <= high.line; ++line) {
    out.push_back({text.Lines().ColumnToPosition(low.column, 0, line, true),
                   text.Lines().ColumnToPosition(high.column, 0, line, true)});
  }
  return out;
}

// An empty or unreadable line stays in the result as an empty string, so the entries keep step
// with the lines.
std::vector<std::u16string> Lines(CRangeUnit& range, CEditText& text) {
  std::vector<std::u16string> out;
  for (const Piece& piece : Pieces(range, text)) {
    for (const LineSpan& span : LineSpans(text, piece)) {
      out.push_back(Read(text, span.start, span.end, RangeTextForm::kPlainToLineEnd));
    }
  }
  return out;
}

// Empty pieces are dropped here, so an index into the result need not match a block's row.
std::vector<std::u16string> PieceTexts(CRangeUnit& range, CEditText& text) {
  std::vector<std::u16string> out;
  for (const Piece& piece : Pieces(range, text)) {
    if (piece.start < 0 || piece.end <= piece.start) continue;
    out.push_back(Read(text, piece.start, piece.end, RangeTextForm::kPlain));
  }
  return out;
}

std::vector<std::vector<FlaggedLine>> FlaggedLines(CRangeUnit& range, CEditText& text) {
  std::vector<std::vector<FlaggedLine>> out;
  for (const Piece& piece : Pieces(range, text)) {
    std::vector<FlaggedLine> lines;
    for (const LineSpan& span : LineSpans(text, piece)) lines.push_back(Visible(text, span));
    out.push_back(std::move(lines));
  }
  return out;
}

// Each paragraph is read whole, however long; its end unit is stepped over.
std::vector<std::u16string> Paragraphs(CRangeUnit& range, CEditText& text) {
  std::vector<std::u16string> out;
  for (const Piece& piece : Pieces(range, text)) {
    std::int32_t p = piece.start;
    while (p >= 0 && p < piece.end) {
      std::u16string paragraph;
      // Starts as the piece's end, so a read that does not move it finishes the piece.
      std::int32_t stop = piece.end;
      if (!ReadRangeText(text, p, piece.end, RangeTextForm::kPlainToLineEnd, paragraph, &stop)) break;
      out.push_back(std::move(paragraph));
      // A stop before p would send the loop back over text already read. Normally p moves on: a
      // stop at 19 continues at 20.
      if (stop >= piece.end || stop < p) break;
      p = stop + 1;
    }
  }
  return out;
}

// No value means the range could not be located; an empty string means it was located but gave no
// text.
std::optional<std::u16string> Whole(CRangeUnit& range, CEditText& text) {
  const CEditLocation& low = range.NormalizedStart();
  const CEditLocation& high = range.NormalizedEnd();
  if (low.position < 0 || high.position < 0 || text.SelectPart(low.PartNumber()) != 1) return std::nullopt;
  std::int32_t end = high.position;
  if (high.column > 0 && end > 0) {
    // An element whose start ends the range comes whole, with a joined element after it.
    std::int32_t length = 0;
    int unitClass = 0;
    if (text.GetElementAt(end - 1, length, unitClass) == tag::kElementKind && length > 0) {
      // With an end at 31 and an element of length 6 at 30, the end becomes 36, and 37 if a joined
      // element follows at 36.
      end = ClampedAdd(end - 1, length);
      if (text.GetElementTypeAt(end) == kJoinedElement) end = ClampedAdd(end, 1);
    }
  }
  return Read(text, low.position, end, RangeTextForm::kDisplay);
}

}  // namespace mavo::ovmavo::range_reading
