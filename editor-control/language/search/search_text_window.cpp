/*
 * Turns the stored text of one part, with its embedded tags, into chunks of plain units paired
 * with their store positions, so that a match in the units can be mapped back. Open picks the
 * store, bounds and start and must succeed before the rest is used. NextChunk then walks forward,
 * or hands out chunks planned beforehand when searching backward. The attribute and tag collectors
 * describe the chunk taken last, so they have to run before the next one replaces it. The
 * placement and column methods ask the laid-out lines instead and work on positions alone.
 */
#include "editor-control/language/search/search_text_window.h"

#include "editor-control/attributes/style_table.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/language/search/tag_names.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kBreak = 10;
constexpr char16_t kLineFeedUnit = 12;
constexpr char16_t kStretchEnd = 14;
constexpr char16_t kFixedTagOpen = 30;
constexpr std::int32_t kFixedTagLength = 5;
constexpr std::uint16_t kFrameAnchorType = 48;
constexpr std::uint16_t kListEnd = 0xFFFF;
constexpr int kPlacementChecks = 64;  // columns looked at for the next column position

// All these units become a single unit 10 in the extracted text. The mapping is one to one, so
// positions stay exact.
bool IsBreakUnit(char16_t u) { return (u >= 10 && u <= 13) || u == 16 || u == 18; }
bool IsSkippedUnit(char16_t u) { return u == 2 || u == 4 || u == 6; }

// The low word comes first: units 5 and 1 give 0x10005, which is 65541.
std::uint32_t Value32(CTextStore& s, std::int32_t p) {
  return s.GetUnit(p) | (static_cast<std::uint32_t>(s.GetUnit(p + 1)) << 16);
}

}  // namespace

bool CSrhTextWindow::Open(OpenRecord& r, const SearchCaretPlace& caret) {
  direction_ = r.direction;
  nextCharMode_ = r.nextCharMode;
  // A negative start means the caret, and the caret's part then replaces the requested one. The
  // record is changed too, so the caller sees which part was opened.
  if (r.start < 0) r.part = caret.part;
  part_ = r.part;
  CTextStoreTable* table = control_.GetTextStoreTable();
  if (!table || !table->FindStore(part_, store_) || !store_) return false;
  const std::int32_t end = store_->Count() - 1;  // the end unit is no text
  lower_ = r.lower < -1 ? -1 : r.lower;
  // Bounds are clamped rather than refused. The upper one is exclusive, and a negative value means
  // up to the end unit; the lower one is exclusive as well, so -1 takes in position 0.
  upper_ = r.upper < 0 || r.upper > end ? end : r.upper;
  if (r.start < 0) {
    ResolveStart(caret);
  } else {
    start_ = r.start;
    secondStart_ = r.start;
  }
  nextStart_ = start_;
  planned_ = false;
  plan_.clear();
  return true;
}

// Where a search from the caret begins: mode 0 passes over the caret's own
// unit (the previous match), other modes take it in.
void CSrhTextWindow::ResolveStart(const SearchCaretPlace& caret) {
  const std::int32_t end = store_->Count() - 1;
  std::int32_t at = caret.position;
  // Without a position the caret is known only by line and column, which needs a layout to
  // resolve. A column that yields no position falls back to the end of the line.
  if (at < 0 && edit_) {
    CEditText probe(edit_);
    if (probe.SelectPart(part_) == 1 && probe.SetLine(caret.line) >= 0) {
      at = probe.GetColumnPosition(caret.column, -1, true);
      if (at < 0) at = probe.GetLineStart() + probe.GetLineLength();
    }
  }
  // A place that could not be resolved counts as the end of the text. If the place is 0,
  // previousVisible becomes -1 and a backward search finds nothing to plan.
  const std::int32_t nextVisible = at < 0 || at > end ? end : at;
  const std::int32_t previousVisible = nextVisible - 1;
  if (direction_ == 0) {
    if (caret.position < 0) {
      // At the very first line and column the search starts at 0 and not at the first visible
      // position, so that tags standing before it are scanned too.
      start_ = caret.line == 0 && caret.column == 0 && nextCharMode_ != 0 ? 0 : nextVisible;
      secondStart_ = nextVisible;
    } else if (nextCharMode_ == 0) {
      start_ = caret.position <= end - 2 ? caret.position + 1 : caret.position;
      secondStart_ = caret.position <= end - 2 ? caret.position + 1 : 0;
    } else {
      start_ = caret.position;
      // Text may match at the caret while tags count only from the next unit: with the caret at
      // 40, start_ is 40 and secondStart_ is 41. CollectTags relies on the difference.
      secondStart_ = caret.position + 1;
    }
    return;
  }
  start_ = caret.position < 0 || nextCharMode_ == 0 ? previousVisible : caret.position;
  secondStart_ = previousVisible;
}

// Gives one step of the walk: how far to move and which text unit, if any, stands there. Tags
// yield no text unit. The length must stay at least 1, because the loops that call this advance by
// nothing else.
CSrhTextWindow::Item CSrhTextWindow::WalkItem(std::int32_t p) {
  Item item;
  const char16_t u = store_->GetUnit(p);
  const std::int32_t room = store_->Count() - 1 - p;
  if (u == tag::kOpen) {
    CTextElements elements(store_);
    const char16_t kind = store_->GetUnit(p + 1);
    std::int32_t length = 0;
    if (kind == tag::kElementKind) {
      std::uint32_t flags = 0;
      // An element with flag bit 0 set is passed by its header only, so the walk goes on into its
      // content. Otherwise the whole element is stepped over and its text is not searched.
      const bool open = elements.GetElementFlags(p, flags) && (flags & 1) != 0;
      length = open ? -1 : elements.GetElementLength(p);
      // an element without parts is its header alone
      if (length < 0) length = elements.GetElementHeaderLength(p);
    } else if (kind == tag::kPartOpenKind) {
      // Parts follow the same rule: with the flag bit set only the opening tag is passed,
      // otherwise the part is skipped as a whole.
      length = (store_->GetUnit(p + tag::kPartFlagsOffset) & 1) ? tag::kPartOpenLength : elements.GetPartLength(p);
    } else {
      length = static_cast<std::int32_t>(std::min<std::uint32_t>(Value32(*store_, p + 2), 0x7FFFFFFF));
      item.stretchEnd = kind == tag::kRuledLineKind;
    }
    // a damaged tag is stepped over unit by unit rather than read past the text
    item.length = length > 0 ? std::min(length, std::max(room, 1)) : 1;
    return item;
  }
  // This tag carries no length of its own and takes five units, cut short when fewer remain before
  // the end unit.
  if (u == kFixedTagOpen) {
    item.length = std::min(kFixedTagLength, std::max(room, 1));
    return item;
  }
  if (u == kStretchEnd) {
    item.stretchEnd = true;
    return item;
  }
  if (IsSkippedUnit(u)) return item;
  item.unit = IsBreakUnit(u) ? kBreak : u;
  return item;
}

// Appends to units and positions without clearing them. The walk stops after an item that ends a
// stretch, and next may lie beyond end when the last item reaches over it.
void CSrhTextWindow::ExtractText(std::int32_t start, std::int32_t end, std::u16string& units,
                                 std::vector<std::int32_t>& positions, std::int32_t& next, bool& stretchEnd) {
  stretchEnd = false;
  end = std::min(end, store_->Count() - 1);
  std::int32_t p = std::max(start, 0);
  while (p < end) {
    const Item item = WalkItem(p);
    if (item.unit >= 0) {
      units.push_back(static_cast<char16_t>(item.unit));
      positions.push_back(p);
    }
    p += item.length;
    if (item.stretchEnd) {
      stretchEnd = true;
      break;
    }
  }
  next = p;
}

int CSrhTextWindow::NextChunk(std::int32_t from) {
  return direction_ == 0 ? ForwardChunk(from) : BackwardChunk();
}

int CSrhTextWindow::ForwardChunk(std::int32_t from) {
  if (from == kFromPrevious) from = nextStart_;
  units_.clear();
  positions_.clear();
  if (from < 0 || from >= upper_) return kNothingLeft;
  std::int32_t p = from;
  std::int32_t counted = 0;
  std::size_t lastBreak = std::u16string::npos;
  bool stretch = false;
  while (p < upper_) {
    const Item item = WalkItem(p);
    if (item.unit >= 0) {
      units_.push_back(static_cast<char16_t>(item.unit));
      positions_.push_back(p);
      if (item.unit == kBreak) lastBreak = units_.size() - 1;
    }
    p += item.length;
    // Tag lengths count towards the chunk size as well, so a chunk can be full while holding few
    // text units.
    counted += item.length;
    if (item.stretchEnd) {
      stretch = true;
      break;
    }
    if (counted >= kChunkSize) {
      // A full chunk is cut back to just after its last break, so that a paragraph is not split
      // when that can be avoided. With a break at 500 the chunk ends at 501, and the units read
      // beyond it are read again by the next chunk. Without a break the cut falls where the count
      // ran out.
      if (lastBreak != std::u16string::npos && lastBreak + 1 < units_.size()) {
        p = positions_[lastBreak] + 1;
        units_.resize(lastBreak + 1);
        positions_.resize(lastBreak + 1);
      }
      break;
    }
  }
  chunkBegin_ = from;
  chunkEnd_ = p;
  nextStart_ = p;
  return stretch || p >= upper_ ? kLastOfStretch : kChunkTaken;
}

// Backward chunks are cut as the forward walk cuts them, then handed out from
// the one holding the start down to the lower bound.
void CSrhTextWindow::PlanBackwardChunks() {
  planned_ = true;
  const std::int32_t low = std::max(lower_ + 1, 0);
  // The start unit itself belongs to a backward search: from start 99 the plan covers units up to
  // 99 and high is 100.
  const std::int32_t high = std::min(start_ + 1, upper_);
  if (high <= low) return;
  // ForwardChunk stops at upper_, so the bound is lowered to the start while planning and put back
  // afterwards.
  const std::int32_t keep = upper_;
  upper_ = high;
  std::int32_t from = low;
  while (from < high) {
    const int got = ForwardChunk(from);
    if (got == kNothingLeft || chunkEnd_ <= from) break;
    plan_.push_back({chunkBegin_, chunkEnd_, got == kLastOfStretch});
    from = chunkEnd_;
  }
  upper_ = keep;
}

int CSrhTextWindow::BackwardChunk() {
  if (!planned_) PlanBackwardChunks();
  units_.clear();
  positions_.clear();
  if (plan_.empty()) return kNothingLeft;
  // The plan was filled in ascending order, so taking from its back gives the chunk nearest the
  // start first. The units inside a chunk still ascend, and the caller has to read them in
  // reverse.
  const Planned chunk = plan_.back();
  plan_.pop_back();
  std::int32_t next = 0;
  bool stretch = false;
  ExtractText(chunk.begin, chunk.end, units_, positions_, next, stretch);
  chunkBegin_ = chunk.begin;
  chunkEnd_ = chunk.end;
  // the stretch begins where the chunk below ended one
  const bool first = plan_.empty() || plan_.back().last;
  return first ? kLastOfStretch : kChunkTaken;
}

// Puts the part of the current chunk below end back on the plan, so the next call returns it again
// in shortened form. An end outside the chunk, or a forward search, changes nothing.
void CSrhTextWindow::LimitBackward(std::int32_t end) {
  if (direction_ == 0 || end <= chunkBegin_ || end > chunkEnd_) return;
  // it does not end a stretch: the cut is the refused match's, not the text's
  plan_.push_back({chunkBegin_, end, false});
}

// Records run parallel to the chunk's units, index for index. Breaks, and units whose attributes
// cannot be read, get the default record.
void CSrhTextWindow::GetChunkAttributes(std::vector<CharAttr>& records) {
  records.assign(units_.size(), kDefaultCharAttr);
  for (std::size_t i = 0; i < units_.size(); ++i) {
    if (units_[i] == kBreak || !store_->GetCharAttr(positions_[i], records[i])) records[i] = kDefaultCharAttr;
  }
}

// ---- Tags ---------------------------------------------------------------------------

namespace {

std::uint16_t ElementNameId(CTextStore& store, std::uint16_t type, std::int32_t position) {
  if (type != kFrameAnchorType) return LookUpTagName(kTagKindElement, type);
  const std::uint32_t frameKind = Value32(store, position + 8);
  // Frame kinds 0 to 4 have consecutive name ids, so kind 3 gives 279. Larger values have no name,
  // and the tag is then not listed.
  return frameKind <= 4 ? static_cast<std::uint16_t>(276 + frameKind) : kTagNameUndefined;
}

std::uint16_t ParagraphItemNameId(std::uint16_t code, char16_t value) {
  switch (code) {
    case 0:
      return 281;
    case 23:
      // The ids run against the values here: 0, 1 and 2 give 288, 287 and 286.
      return value <= 2 ? static_cast<std::uint16_t>(288 - value) : kTagNameUndefined;
    case 36:
      return value <= 3 ? static_cast<std::uint16_t>(282 + value) : kTagNameUndefined;
    default:
      return LookUpTagName(kTagKindParagraph, code);
  }
}

}  // namespace

void CSrhTextWindow::CollectTags(std::vector<SearchTagEntry>& tags, std::int32_t baseIndex) {
  tags.clear();
  auto add = [&](std::uint16_t id, std::uint16_t kind, std::uint16_t code, std::int32_t position, std::int32_t start) {
    if (id == kTagNameUndefined || tags.size() >= kMaxTags) return;
    // The index is the number of the chunk's text units at or before the tag, plus the base. With
    // positions 10, 11 and 20, a tag at 15 and base 5 it is 7.
    const auto before = std::upper_bound(positions_.begin(), positions_.end(), start) - positions_.begin();
    tags.push_back({LoadTagName(id), kind, code, position, start, static_cast<std::int32_t>(before) + baseIndex});
  };
  std::int32_t end = std::min(chunkEnd_, store_->Count() - 1);
  std::int32_t p = chunkBegin_;
  // A search that passes over the caret's unit passes over a tag standing there too.
  if (nextCharMode_ != 2) {
    if (direction_ == 0 && (chunkBegin_ <= start_ || chunkBegin_ < secondStart_)) p = std::max(p, secondStart_);
    if (direction_ != 0 && chunkEnd_ == start_ + 1) end = std::min(end, secondStart_ + 1);
  }
  CTextElements elements(store_);
  while (p < end) {
    if (store_->GetUnit(p) != tag::kOpen) {
      ++p;
      continue;
    }
    const char16_t kind = store_->GetUnit(p + 1);
    const std::int32_t length = static_cast<std::int32_t>(std::min<std::uint32_t>(Value32(*store_, p + 2), 0x7FFFFFFF));
    // A length too short for a tag head would stall the walk or misplace it, so it moves on by a
    // single unit instead.
    std::int32_t step = length >= tag::kTagHeadUnits ? length : 1;
    if (kind == tag::kElementKind) {
      const std::uint16_t type = elements.GetElementType(p);
      const std::uint16_t id = ElementNameId(*store_, type, p);
      // Corrections are listed under two names, so that a search for either one finds them; both
      // entries share the same position.
      if (id == kTagNameCorrectionInsert) add(kTagNameCorrectionInsert2, 0, type, p, p);
      if (id == kTagNameCorrectionDelete) add(kTagNameCorrectionDelete2, 0, type, p, p);
      add(id, 0, type, p, p);
    } else if (kind == tag::kPartOpenKind) {
      // Only the opening tag is passed, whatever the part's flag says. Tags in a part that
      // WalkItem skips are therefore still listed.
      step = tag::kPartOpenLength;
    } else if (kind == kTagKindParagraph) {
      std::int32_t q = p + tag::kTagHeadUnits;
      // A paragraph tag holds a list of items, each a code, a value count and the values, closed
      // by 0xFFFF or by the end of the tag. An item with three values moves q by 5, and one with
      // none still moves it by 2, so the loop ends.
      while (q + 1 < p + step) {
        const char16_t code = store_->GetUnit(q);
        if (code == kListEnd) break;
        const char16_t itemLength = store_->GetUnit(q + 1);
        if (code == 38) {
          const bool first = store_->GetUnit(q + 3) != 0, second = store_->GetUnit(q + 4) != 0;
          // One item can yield two entries. Their position is that of the item, which
          // GetTagContent needs, while their start is that of the whole tag.
          if (first) add(kTagNameIndentStart, kTagKindParagraph, code, q, p);
          if (second) add(kTagNameIndentEnd, kTagKindParagraph, code, q, p);
        } else {
          add(ParagraphItemNameId(code, store_->GetUnit(q + 2)), kTagKindParagraph, code, q, p);
        }
        q += 2 + itemLength;
      }
    } else if (kind == kTagKindPageControl) {
      const char16_t subtype = store_->GetUnit(p + 4);
      const std::uint16_t id = LookUpTagName(kTagKindPageControl, subtype);
      if (id == kTagNameIndexList) add(kTagNameIndexList2, kTagKindPageControl, subtype, p, p);
      add(id, kTagKindPageControl, subtype, p, p);
    } else if (kind == tag::kRuledLineKind) {
      // This entry stands behind the ruled line and has no item of its own. Its position is -1,
      // for which GetTagContent returns an empty text.
      if ((store_->GetUnit(p + 7) & 1) && store_->GetUnit(p + 8) != 0) add(kTagNameRecalculation, 0, 0, -1, p + step);
    }
    p += step;
  }
}

// Expects the kind, code and position of an entry from CollectTags; for paragraph items the
// position is that of the item, not of the tag. Codes without content, and styles asked for
// without a style table, give an empty text.
std::u16string CSrhTextWindow::GetTagContent(std::uint16_t kind, std::uint16_t code, std::int32_t position) {
  std::u16string out;
  if (position < 0) return out;
  CTextElements elements(store_);
  auto partText = [&](std::uint16_t id) {
    const std::int32_t part = elements.FindPart(position, id);
    const std::int32_t length = part < 0 ? -1 : elements.GetPartLength(part);
    // This also catches a part that was not found, whose length is -1, and one with nothing
    // between its opening and closing tags.
    if (length < tag::kPartOpenLength + tag::kPartCloseLength) return;
    std::vector<std::int32_t> positions;
    std::int32_t next = 0;
    bool stretch = false;
    ExtractText(part + tag::kPartOpenLength, part + length - tag::kPartCloseLength, out, positions, next, stretch);
  };
  if (kind == kTagKindElement) {
    if (code == 5) partText(1);
    if (code == 17 || code == 34 || code == 63) partText(0);
    if (code == 65 || code == 66) {
      const std::int32_t header = elements.GetElementHeaderLength(position);
      // The text lies in the element's header from unit 13 on and ends at a zero unit or at the
      // end of the header, whichever comes first.
      for (std::int32_t q = position + 13; q < position + header; ++q) {
        const char16_t u = store_->GetUnit(q);
        if (u == 0) break;
        out.push_back(u);
      }
    }
  } else if (kind == kTagKindParagraph) {
    if (code == 0 && styles_) {
      if (const CStyleEntry* style = styles_->FindStyleFormatByKey(store_->GetUnit(position + 2))) out = style->name;
    }
    if (code == 46 || code == 80) out.push_back(static_cast<char16_t>(u'0' + store_->GetUnit(position + 2)));
    if (code >= 128 && code <= 134) {
      const char16_t count = store_->GetUnit(position + 1);
      for (std::int32_t i = 0; i < count; ++i) out.push_back(store_->GetUnit(position + 2 + i));
    }
  } else if (kind == kTagKindPageControl && code == 0) {
    out.push_back(static_cast<char16_t>(u'1' + store_->GetUnit(position + 5)));
  } else if (kind == kTagKindPageControl && (code == 16 || code == 32) && styles_) {
    const std::uint32_t key = Value32(*store_, position + 5);
    // The key is compared as 32 bits before it is narrowed, since the cast alone would turn
    // 0x10005 into 5 and find another style.
    const CPageStyleBuffer* page = key < CStyleTable::kNoKey ? styles_->FindPageStyleByKey(static_cast<std::uint16_t>(key)) : nullptr;
    if (page) out = page->name;
  }
  return out;
}

// ---- Placement ----------------------------------------------------------------------

// -2 end before start; 2 the start at no column, 3 its line no text line; 1 the
// end at no column (or a form feed inside on a ruled-line line), 4 its line no
// text line; 0 otherwise.
namespace {

// The line of a position that lies at a column of it (its start counts as
// column 0, and tags that open there stand at the column that follows them);
// -1 when it lies at none.
std::int32_t LineAtColumn(CEditText& probe, CTextStore& store, std::int32_t position) {
  const std::int32_t line = probe.SetLineOfPosition(position);
  if (line < 0) return -1;
  if (position == probe.GetLineStart()) return line;
  for (int n = 0; n < kPlacementChecks && store.GetUnit(position) == tag::kOpen; ++n) {
    const std::uint32_t length = Value32(store, position + 2);
    const char16_t kind = store.GetUnit(position + 1);
    std::int32_t step = kind == tag::kElementKind ? CTextElements(&store).GetElementHeaderLength(position)
                                                  : static_cast<std::int32_t>(std::min<std::uint32_t>(length, 0x7FFFFFFF));
    if (kind == tag::kElementKind) {
      const std::int32_t whole = CTextElements(&store).GetElementLength(position);
      // The whole element is passed when its length is known, otherwise only its header.
      if (whole > 0) step = whole;
    }
    if (step < tag::kTagHeadUnits) break;
    position += step;
  }
  // a column lies at the unit it shows and at each element enclosing that unit
  const std::int32_t column = probe.FindColumnOfPosition(position, false, false);
  if (column < 0) return -1;
  const std::int32_t units = probe.GetColumnUnitCount(column);
  // The column search may answer with a column that merely lies near, so one of the column's own
  // positions has to equal the one asked for.
  for (std::int32_t k = -1; k < units; ++k) {
    if (probe.GetColumnPosition(column, k, true) == position) return line;
  }
  return -1;
}

}  // namespace

int CSrhTextWindow::CheckPlacement(std::int32_t start, std::int32_t end) {
  if (end < start) return -2;
  // Without a layout there are no columns to test against, and a match in order is accepted.
  if (!edit_) return 0;
  CEditText probe(edit_);
  if (probe.SelectPart(part_) != 1) return 3;
  const std::int32_t startLine = LineAtColumn(probe, *store_, start);
  if (startLine < 0) return 2;
  if (!probe.IsTextLine(startLine)) return 3;
  const std::int32_t endLine = LineAtColumn(probe, *store_, end);
  if (endLine < 0) return 1;
  if (!probe.IsTextLine(endLine)) return 4;
  // This asks about the line the probe stands on, which is the line of the end after the second
  // LineAtColumn call. Swapping the two calls would test the wrong line.
  if (probe.IsKeisenLine()) {
    for (std::int32_t p = start; p <= end; ++p) {
      if (store_->GetUnit(p) == kLineFeedUnit) return 1;
    }
  }
  return 0;
}

// Returns the position itself when it already lies at a column. From 200 it looks no further than
// 263, and when nothing is found there it gives the position back unchanged.
std::int32_t CSrhTextWindow::NextColumnPosition(std::int32_t position) {
  if (!edit_) return position;
  CEditText probe(edit_);
  if (probe.SelectPart(part_) != 1) return position;
  const std::int32_t end = store_->Count() - 1;
  for (std::int32_t p = position, n = 0; p < end && n < kPlacementChecks; ++p, ++n) {
    if (LineAtColumn(probe, *store_, p) >= 0) return p;
  }
  return position;
}

bool CSrhTextWindow::GetPageRowColumn(std::int32_t position, std::int32_t& page, std::int32_t& row,
                                      std::int32_t& column) {
  if (!edit_) return false;
  CEditText probe(edit_);
  if (probe.SelectPart(part_) != 1) return false;
  const std::int32_t line = probe.SetLineOfPosition(position);
  if (line < 0) return false;
  page = probe.GetPageOfLine(line);
  const std::int32_t first = probe.GetPageFirstLine(page);
  row = first < 0 ? line : line - first;
  column = position <= probe.GetLineStart() ? 0 : probe.FindColumnOfPosition(position, true, false);
  return true;
}

}  // namespace mavo::ovmavo
