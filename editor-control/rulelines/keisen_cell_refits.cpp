// Refits of a line that already is a ruled row: its cells split or moved
// by a drawn line, merged by an erased one, or dissolved when no line is
// left. Each writes a script from the line's left to its right, inserting
// at the front, so that it runs from the right end back.

#include <algorithm>

#include "editor-control/rulelines/keisen_cell_fitter.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
// The unit closing a ruled row. A cell's text is trimmed in front of it, and dissolving the row
// replaces it with a line feed.
constexpr char16_t kRowEnd = 14;
}  // namespace

// The store's last unit never counts as blank, and neither does a unit whose attributes cannot be
// read or one asked for without a store, so a loop that trims blanks stops there instead of going
// on.
bool CKeisenCellFitter::IsBlankUnit(std::int32_t position) {
  CTextStore* store = text_.Store();
  CharAttr record;
  return store && position >= 0 && position < store->Count() - 1 && store->GetCharAttr(position, record) &&
         IsCellBlank(store->GetUnit(position), record);
}

// The mark check takes the last unit of the span, not the one after it, hence the - 1; count must
// be at least 1 for that. On refusal the error is set here, so callers only have to drop their
// script.
bool CKeisenCellFitter::CheckDeletable(std::int32_t position, std::int32_t count) {
  if (HoldsProtectedElement(position, count) || !text_.IsSpanFreeOfMarks(position, position + count - 1)) {
    error_ = kProtected;
    return false;
  }
  return true;
}

int CKeisenCellFitter::CollectCells(CKeisenCellArray& out) {
  out.Clear();
  CKeisenTags tags(text_.Store());
  const std::int32_t n = text_.CellCount(line_);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t tag = text_.CellTag(line_, i);
    KeisenTagInfo info;
    if (tag < 0 || !tags.ReadTag(tag, info)) {
      error_ = kNoLine;
      return 0;
    }
    out.Add(info.value1, info.value2, tag);
  }
  return 1;
}

// Writes the tags at once instead of through the script, so it has to run before the script is
// built. Tags without the mark are not written.
int CKeisenCellFitter::ClearContinuationMarks() {
  CKeisenTags tags(text_.Store());
  const std::int32_t n = text_.CellCount(line_);
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t tag = text_.CellTag(line_, i);
    KeisenTagInfo info;
    if (tag < 0 || !tags.ReadTag(tag, info)) {
      error_ = kInsertFailed;
      return 0;
    }
    if ((info.flags & CKeisenTags::kContinuationMark) == 0) continue;
    if (!tags.SetFlags(tag, static_cast<std::uint16_t>(info.flags & ~CKeisenTags::kContinuationMark))) {
      error_ = kInsertFailed;
      return 0;
    }
  }
  return 1;
}

// Combines two sources: fillers, alignment, tab and line feed come from the layout through
// CellRange, while start and count are replaced by the bounds the row itself keeps for cell i.
int CKeisenCellFitter::CellTextRange(const CKeisenCellArray& old, std::int32_t i, std::int32_t first,
                                     std::int32_t end, KeisenCellRange& out, int flags) {
  if (CellRange(first, end, out, flags, true) != 1) return 0;
  const std::int32_t start = text_.CellStart(line_, i);
  const std::int32_t stop = text_.CellEnd(line_, i);
  if (i < 0 || i >= old.Count() || start < 0 || stop < start) {
    error_ = kNoLine;
    return 0;
  }
  const std::int32_t count = stop - start;
  // If the row holds more units than the layout showed in the span, say 10 against 6, the measured
  // gap on the right does not follow the whole text, so it is dropped.
  if (count > out.count) out.rightFiller = 0;
  out.textStart = start;
  out.count = count;
  return 1;
}

// Works back from the end of the text: a row end is left out, a closing line feed inside the span
// becomes the new end, then blanks are counted off. With start 100, "ab" and four blanks, n goes
// from 106 to 102; the script first deletes four units at 102 and then inserts the line feed
// there. A text of blanks alone gets only the deletion.
void CKeisenCellFitter::CloseText(KeisenScript& script, std::int32_t start, std::int32_t count,
                                  const KeisenCellRange& range, bool secondForm) {
  if (count <= 0) return;
  const std::int32_t last = start + count - 1;
  std::int32_t n = start + count;
  if (UnitAt(n - 1) == kRowEnd) {
    --count;
    --n;
  }
  if (range.closing && range.lineFeed >= start) {
    n = range.lineFeed;
    count = n - start;
  }
  std::int32_t blanks = 0;
  while (count > 0 && IsBlankUnit(n - 1)) {
    --n;
    --count;
    ++blanks;
  }
  // The second form judges by the last unit of the range as it was passed in, before any trimming;
  // the first relies on what the layout reported about a closing line feed.
  const bool open = secondForm ? !IsCellLineEnd(UnitAt(last)) : !range.closing;
  if (count > 0 && open) Add(script, 0, {kInsertLineFeed, n, 0, 0, 0});
  if (blanks > 0) Add(script, 0, {kDelete, n, 0, blanks, 0});
}

// Takes the filler from a and the place from b, since a cell whose left part is cut off must get
// the filler where its old text began. Alignments 1 to 4 get none; a tab takes precedence over
// spaces.
void CKeisenCellFitter::ApplyFiller(const KeisenCellRange& a, KeisenScript& script, const KeisenCellRange& b) {
  if (a.alignment != 0 && a.alignment <= 4) return;
  if (a.tab) {
    Add(script, 0, {kInsertTab, b.textStart, 0, 0, 0});
  } else if (a.leftFiller > 0) {
    Add(script, 0, {kInsertSpaces, b.textStart, 0, a.leftFiller, 0});
  }
}

// ---- drawn lines: cells split or moved ------------------------------------------------------------

int CKeisenCellFitter::RefitRow(CKeisenCellArray& cells) {
  if (ClearContinuationMarks() != 1) return 0;
  KeisenScript script;
  if (BuildRowScript(cells, script) != 1) return 0;
  return RunScript(script, false);
}

// Walks old cells (j) and new cells (i) together from the left. r is the text range of new cell i
// and r2 that of old cell j; r is carried across turns, so each step that advances i must also
// read r again. A failure empties the script, so none of it can run.
int CKeisenCellFitter::BuildRowScript(CKeisenCellArray& cells, KeisenScript& script) {
  script.clear();
  CKeisenCellArray old;
  if (CollectCells(old) != 1) return 0;
  const auto positions = static_cast<std::uint16_t>(std::clamp(measure_.positions, 0, 0xFFFF));
  old.Link(positions);
  cells.Link(positions);
  // A row without a tag gives its new tags no defined place: it stays as it is.
  if (cells.Empty() || old.Empty()) {
    error_ = kBadArgument;
    return 0;
  }
  const auto fail = [&script]() {
    script.clear();
    return 0;
  };
  const auto oldEnd = [this](std::int32_t j) { return text_.CellEnd(line_, j); };
  // An empty or reversed span counts as done, so callers can pass the distance between two texts
  // without testing it first.
  const auto remove = [this, &script](std::int32_t from, std::int32_t to) {
    if (to <= from) return true;
    if (!CheckDeletable(from, to - from)) return false;
    Add(script, 0, {kDelete, from, 0, to - from, 0});
    return true;
  };
  std::int32_t i = 0;
  std::int32_t j = 0;
  KeisenCellRange r;
  if (CellRange(cells[0].first, cells[0].end, r, kLeftFiller, true) != 1) return fail();
  if (cells[0].first == 0 && cells[0].end == 0) {
    // The single empty cell: one empty tag stands for every old one.
    Add(script, 0, {kInsertTag, old[0].tagPosition, 0, 0, 0});
    i = 1;
  } else {
    for (; j < old.Count() && i < cells.Count(); ++j) {
      const KeisenCell& o = old[j];
      KeisenCellRange r2;
      if (CellTextRange(old, j, o.first, o.end, r2, 0) != 1) return fail();
      // No text was found under the new cell, so its range becomes an empty one at the end of the
      // old cell, which later removals and tag copies can use as a position.
      if (r.textStart < 0) r.textStart = oldEnd(j);
      if (o.end == cells[i].end) {
        // Both cells end at the same column, so the new text runs to the end of the old one: an
        // old text at 50 with 20 units and a new start at 62 give 8.
        r.count = std::max(r2.textStart + r2.count - r.textStart, 0);
        r.rightFiller = r2.rightFiller;
      }
      if (o.end < cells[i].first) {
        // The old cell lies left of the new one: it goes with its text.
        if (!remove(o.tagPosition, oldEnd(j))) return fail();
        // Read again although i has not moved, because r may have been given this removed cell's
        // end as its start above.
        if (CellRange(cells[i].first, cells[i].end, r, kLeftFiller, true) != 1) return fail();
        continue;
      }
      bool closed = false;
      if (o.first < cells[i].first) {
        // These records run in reverse: the kept text is closed first, then the part left of the
        // new edge is deleted, then the filler goes in at the old text start, and the tag changes
        // last. Filler inserted before the deletion would be deleted with the old text.
        Add(script, 0, {kSetFirst, o.tagPosition, 0, cells[i].first, 0});
        if (r.count > 0) ApplyFiller(r, script, r2);
        // A line-end unit right before the kept text survives the cut. With old text from 50, new
        // text from 60 and a line end at 59, only 50 to 58 go.
        const std::int32_t cut = r.textStart - (r.textStart > 0 && IsLineEndUnit(r.textStart - 1) ? 1 : 0);
        if (!remove(r2.textStart, cut)) return fail();
        if (r.count > 0) CloseText(script, r.textStart, r.count, r, false);
        closed = true;
      } else if (cells[i].first < o.first) {
        Add(script, 0, {kSetFirst, o.tagPosition, 0, cells[i].first, 0});
        closed = true;
      }
      if (cells[i].end < o.end) {
        Add(script, 0, {kSetEnd, o.tagPosition, 0, 0, cells[i].end});
        if (!closed && r.count > 0) CloseText(script, r.textStart, r.count, r, false);
        // The old cell is split among every new cell starting before the next old one. With an old
        // cell 0 to 20 and new ones 0 to 8 and 10 to 20, the old tag gets end 8 and a copy with 10
        // and 20 is put before the second text. The source tag lies to the left, so its position
        // still holds when the copy runs.
        while (cells[i].nextFirst < o.nextFirst) {
          if (++i >= cells.Count()) {
            error_ = kBadArgument;
            return fail();
          }
          KeisenCellRange r3;
          if (CellRange(cells[i].first, cells[i].end, r3, kLeftFiller, true) != 1) return fail();
          if (r3.textStart < 0) r3.textStart = oldEnd(j);
          if (cells[i].end == o.end) {
            r3.count = std::max(r2.textStart + r2.count - r3.textStart, 0);
            r3.rightFiller = r2.rightFiller;
          }
          if (!remove(r.textStart + r.count, r3.textStart)) return fail();
          Add(script, 0, {kCopyTag, r3.textStart, o.tagPosition, cells[i].first, cells[i].end});
          r = r3;
          if (r.count > 0) {
            // Same position as the tag copy but added later, so the filler goes in first and the
            // tag then lands in front of it, leaving tag, filler, text.
            ApplyFiller(r, script, r);
            CloseText(script, r.textStart, r.count, r, true);
          }
        }
        if (cells[i].end < o.end && !remove(r.textStart + r.count, r2.textStart + r2.count)) return fail();
      }
      if (++i < cells.Count() && CellRange(cells[i].first, cells[i].end, r, kLeftFiller, true) != 1) return fail();
    }
  }
  // Old cells the walk did not reach go; new cells it did not reach get
  // tags after the last old cell (the walk read them all when any is left).
  for (std::int32_t k = j; k < old.Count(); ++k) {
    if (!remove(old[k].tagPosition, oldEnd(k))) return fail();
  }
  const std::int32_t at = oldEnd(old.Count() - 1);
  // All go to one position, and the last added runs first, so each earlier cell's tag is put
  // before the later ones and the row reads from left to right.
  for (std::int32_t k = i; k < cells.Count(); ++k) Add(script, 0, {kInsertTag, at, 0, cells[k].first, cells[k].end});
  return 1;
}

// ---- erased lines: cells merged -----------------------------------------------------------------

int CKeisenCellFitter::RefitMerging(CKeisenCellArray& cells) {
  if (text_.CellCount(line_) <= 0) return 1;
  KeisenScript script;
  if (BuildMergeScript(cells, script) != 1) return 0;
  return RunScript(script, false);
}

// Here i walks the old cells and j the new ones; r, s and e always describe the old cell taken
// last. pending holds blanks still owed for removed gaps until a cell with text can take them.
int CKeisenCellFitter::BuildMergeScript(CKeisenCellArray& cells, KeisenScript& script) {
  script.clear();
  CKeisenCellArray old;
  if (CollectCells(old) != 1) return 0;
  const auto positions = static_cast<std::uint16_t>(std::clamp(measure_.positions, 0, 0xFFFF));
  old.Link(positions);
  cells.Link(positions);
  if (cells.Empty() || old.Empty()) {
    error_ = kNoLine;
    return 0;
  }
  const auto fail = [&script]() {
    script.clear();
    return 0;
  };
  std::int32_t i = 0;  // old cells
  KeisenCellRange r;
  std::int32_t s = 0;
  std::int32_t e = 0;
  const auto take = [&](std::int32_t k) {
    if (CellTextRange(old, k, old[k].first, old[k].end, r, kLeftFiller | kRightFiller) != 1) return false;
    s = text_.CellStart(line_, k);
    e = text_.CellEnd(line_, k);
    return true;
  };
  if (!take(0)) return fail();
  std::int32_t pending = 0;
  bool usedUp = false;
  std::int32_t lastEnd = e;
  std::int32_t j = 0;  // new cells
  for (; j < cells.Count() && !usedUp; ++j) {
    const KeisenCell& n = cells[j];
    const KeisenCell& o = old[i];
    const bool emptyOld = o.first == 0 && o.end == 0;
    if (n.end < o.first && !emptyOld) {
      Add(script, 0, {kInsertTag, o.tagPosition, 0, n.first, n.end});
      continue;
    }
    bool needsClose = false;
    std::int32_t closeAt = e;
    std::int32_t textCount = e - s;
    if (n.first < o.first) {
      Add(script, 0, {kSetFirst, o.tagPosition, 0, n.first, 0});
      // Cell edges count half columns, so the distance is halved to get spaces: moving the edge
      // from 10 to 4 owes 3. An empty cell leaves them pending for the next text merged into it.
      pending = r.leftFiller + (o.first - n.first) / 2;
      if (e > s) {
        Add(script, 0, {kInsertSpaces, s, 0, pending, 0});
        pending = 0;
      }
      needsClose = !(e > s && IsLineEndUnit(e - 1));
    } else if (o.first < n.first) {
      Add(script, 0, {kSetFirst, o.tagPosition, 0, n.first, 0});
    }
    if (o.end < n.end && n.nextFirst >= o.end) {
      // Old cells merge into the new one; the first keeps its tag.
      Add(script, 0, {kSetEnd, o.tagPosition, 0, 0, n.end});
      std::int32_t merged = 0;
      std::int32_t k = i;
      for (;;) {
        const KeisenCell& m = old[k];
        merged += e - s;
        if (k != i) Add(script, 0, {kDeleteTag, m.tagPosition, 0, 0, 0});
        pending += r.rightFiller + (m.nextFirst - m.end) / 2;
        if (r.closing && r.lineFeed >= 0) {
          if (!CheckDeletable(r.lineFeed, 1)) return fail();
          Add(script, 0, {kDelete, r.lineFeed, 0, 1, 0});
        }
        // Kept apart from e, because taking the next cell overwrites e even when that cell stays
        // out of the merge.
        closeAt = e;
        if (++k >= old.Count()) {
          usedUp = true;
          break;
        }
        if (!take(k)) return fail();
        if (old[k].end > n.nextFirst) break;  // it stays for the next new cell
        if (e > s) {
          // The deletion of this cell's tag is added in the next turn and so runs first; the
          // spaces then fill its place. For old cells 0 to 8 and 10 to 18 with a right filler of 2
          // and a left filler of 1, pending is 2 + 1 and 4 spaces go in.
          Add(script, 0, {kInsertSpaces, old[k].tagPosition, 0, r.leftFiller + pending, 0});
          pending = 0;
        }
      }
      i = k;
      textCount = merged;
      needsClose = true;
    } else if (++i < old.Count()) {
      if (!take(i)) return fail();
    } else {
      usedUp = true;
    }
    lastEnd = e;
    // Only a text not closed inside its range gets a line feed.
    if (needsClose && textCount > 0 && !r.closing && !IsLineEndUnit(closeAt - 1)) {
      Add(script, 0, {kInsertLineFeed, closeAt, 0, 0, 0});
    }
  }
  for (; j < cells.Count(); ++j) Add(script, 0, {kInsertTag, lastEnd, 0, cells[j].first, cells[j].end});
  return 1;
}

// ---- no line left: cells dissolved -----------------------------------------------------------------

int CKeisenCellFitter::RefitDissolving() {
  if (text_.CellCount(line_) <= 0) return 1;
  KeisenScript script;
  if (BuildDissolveScript(script) != 1) return 0;
  return RunScript(script, false);
}

int CKeisenCellFitter::BuildDissolveScript(KeisenScript& script) {
  script.clear();
  CKeisenCellArray old;
  if (CollectCells(old) != 1) return 0;
  old.Link(static_cast<std::uint16_t>(std::clamp(measure_.positions, 0, 0xFFFF)));
  std::int32_t previousEnd = 0;
  std::int32_t pending = 0;
  for (std::int32_t k = 0; k < old.Count(); ++k) {
    KeisenCellRange r;
    if (CellTextRange(old, k, old[k].first, old[k].end, r, kLeftFiller | kRightFiller) != 1) {
      script.clear();
      return 0;
    }
    // The gap left of the cell joins the fillers, the first cell's margin included. An earlier
    // right filler of 1, a left filler of 2 and a gap from 8 to 12 make 5 spaces. Empty cells pass
    // their share on to the next text.
    pending += r.leftFiller + (old[k].first - previousEnd) / 2;
    previousEnd = old[k].end;
    if (r.count > 0 && pending != 0) {
      Add(script, 0, {kInsertSpaces, old[k].tagPosition, 0, pending, 0});
      pending = 0;
    }
    Add(script, 0, {kDeleteTag, old[k].tagPosition, 0, 0, 0});
    if (r.closing && r.lineFeed >= 0) Add(script, 0, {kDelete, r.lineFeed, 0, 1, 0});
    pending += r.rightFiller;
  }
  // The row's end becomes a line feed.
  const std::int32_t last = old.Empty() ? -1 : text_.CellEnd(line_, old.Count() - 1);
  if (last >= 0 && UnitAt(last) == kRowEnd) {
    // Runs second: the line feed inserted at last has by then pushed the row end to last + 1. The
    // line thus has an end unit at each moment.
    Add(script, 0, {kDelete, last + 1, 0, 1, 0});
    Add(script, 0, {kInsertLineFeed, last, 0, 0, 0});
  }
  return 1;
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

// ---- aligning cell texts ----------------------------------------------------------------------------

int CKeisenCellFitter::MeasureCellText(std::int32_t first, std::int32_t end, KeisenTextMeasure& out) {
  out = KeisenTextMeasure{};
  const std::vector<KeisenLayoutCell>& cells = measure_.cells;
  const std::int32_t left = text_.HalfColumnsToWidth(line_, first);
  // One past the edge, so that a layout cell ending exactly at the span's left edge is not taken
  // as part of it.
  const std::int32_t from = left > 0 ? left + 1 : left;
  const std::int32_t to = std::min(text_.HalfColumnsToWidth(line_, end), measure_.available);
  std::size_t k = 0;
  while (k < cells.size() && cells[k].right < from) ++k;
  // textStart stays -1, which AlignCellText takes as nothing to do, not as a failure.
  if (k >= cells.size() || cells[k].left >= to) return 1;  // nothing in the span changes nothing
  CTextStore* store = text_.Store();
  enum class State { kBefore, kLeading, kText, kTrailing, kClosed } state = State::kBefore;
  const std::int32_t spanLeft = cells[k].left;
  std::int32_t textLeft = -1;
  std::int32_t textRight = -1;
  std::int32_t after = -1;
  for (; k < cells.size() && cells[k].right <= to && state != State::kClosed; ++k) {
    const KeisenLayoutCell& c = cells[k];
    if (c.lineEnd) {
      if (state != State::kTrailing) out.trailingStart = c.position;
      if (out.textStart < 0) out.textStart = c.position;
      out.closed = true;
      state = State::kClosed;
      break;
    }
    if (!c.text) continue;
    after = c.position + c.length;
    CharAttr record;
    const bool blank = c.elementType == 0 && store && store->GetCharAttr(c.position, record) &&
                       IsCellBlank(c.unit, record);
    if (out.textStart < 0) out.textStart = c.position;
    if (blank) {
      if (state == State::kBefore || state == State::kLeading) {
        ++out.leading;
        state = State::kLeading;
      } else if (state == State::kText) {
        out.trailingStart = c.position;
        out.trailing = 1;
        state = State::kTrailing;
      } else {
        ++out.trailing;
      }
      continue;
    }
    if (textLeft < 0) textLeft = c.left;
    textRight = c.right;
    // Blanks followed by more text were inside it, so the count starts over. Two blanks, "ab", a
    // blank, "c" and two blanks from 100 on give leading 2, trailing 2 and trailingStart 106.
    out.trailing = 0;
    state = State::kText;
  }
  if (state == State::kText || state == State::kLeading || state == State::kBefore) out.trailingStart = after;
  if (out.textStart < 0) return 1;
  out.available = std::max(to - spanLeft, 0);
  out.textWidth = textLeft >= 0 ? textRight - textLeft : 0;
  if (textLeft < 0) {
    // Blanks alone: nothing to place, only blanks to take away.
    out.trailing = out.leading;
    out.trailingStart = out.textStart;
    out.leading = 0;
  }
  return 1;
}

int CKeisenCellFitter::AlignCellText(KeisenScript& script, int alignment, std::int32_t first, std::int32_t end) {
  KeisenTextMeasure m;
  if (MeasureCellText(first, end, m) != 1) return 0;
  if (m.textStart < 0) return 1;
  const std::int64_t free = std::max(m.available - m.textWidth, 0);
  const std::int64_t terms = std::max<std::int64_t>(std::int64_t{measure_.term1} + measure_.term2, 1);
  // Only the character term's share of the free width is turned into spaces. The + 1 makes up for
  // the division rounding down: 29 free with terms 2 and 1 give 19, and 20 at a pitch of 10 still
  // makes 2 spaces. The product is taken in 64 bits.
  const auto room = measure_.pitch > 0
                        ? static_cast<std::int32_t>((free * measure_.term1 / terms + 1) / measure_.pitch)
                        : 0;
  // Indexes into the front of the script: g lies behind this cell's deletions, where the spaces
  // before the text belong, and h right behind the trailing one, where the spaces after it belong.
  // As h is never greater than g, inserting at g first leaves h valid.
  std::size_t g = 0;
  std::size_t h = 0;
  if (m.leading > 0) {
    Add(script, 0, {kDelete, m.textStart, 0, m.leading, 0});
    ++g;
  }
  if (m.trailing > 0) {
    Add(script, 0, {kDelete, m.trailingStart, 0, m.trailing, 0});
    ++g;
    h = 1;
  }
  // The records of one cell keep right-to-left order: trailing deletion,
  // spaces after, leading deletion, spaces before.
  const std::int32_t trailingAt = m.trailingStart;
  switch (alignment) {
    case 1:
      // An odd space goes after the text: 7 become 3 before and 4 after. A closed text gets none
      // after it, as its line end already finishes the cell.
      if (room / 2 > 0) Add(script, g, {kInsertSpaces, m.textStart, 0, room / 2, 0});
      if (!m.closed && room - room / 2 > 0) Add(script, h, {kInsertSpaces, trailingAt, 0, room - room / 2, 0});
      break;
    case 2:
      if (room > 0) Add(script, g, {kInsertSpaces, m.textStart, 0, room, 0});
      break;
    case 0:
      if (!m.closed && room > 0) Add(script, h, {kInsertSpaces, trailingAt, 0, room, 0});
      break;
    default:
      break;
  }
  return 1;
}

// On a ruled row each cell is clipped to the span and aligned by itself, so a cell from 10 to 30
// in a span from 20 to 40 is handled from 20 to 30. The script runs only once all cells are
// measured, since positions and widths come from the layout before any edit.
int CKeisenCellFitter::AlignCellsOfLine(int alignment, std::int32_t first, std::int32_t end) {
  KeisenScript script;
  if (measure_.ruled) {
    CKeisenCellArray old;
    if (CollectCells(old) != 1) return 0;
    for (std::int32_t k = 0; k < old.Count(); ++k) {
      const std::int32_t from = std::max<std::int32_t>(first, old[k].first);
      const std::int32_t to = std::min<std::int32_t>(end, old[k].end);
      if (from > to) continue;
      if (AlignCellText(script, alignment, from, to) != 1) return 0;
    }
  } else if (AlignCellText(script, alignment, first, end) != 1) {
    return 0;
  }
  return RunScript(script, true);
}

}  // namespace mavo::ovmavo
