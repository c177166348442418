// Input at a place that holds no text yet: the text is extended with line
// feeds down to the line and the line filled with spaces out to the column.

#include <algorithm>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

// Turns a place past the end of the text, or past the end of a line, into a real text position
// before anything is typed there. GetInputPosition runs the two stages in order: the text is
// extended to the current line, then FillToColumn has FindFillBase choose where spaces go and puts
// them in. ExtendText gets its line ends from InsertBreaks, which can also store paragraph records
// with each break. The workers share the current line and the error code. Every change of a
// paragraph record's length is reported through OnTextInserted, so that later position lookups
// agree with the store.
constexpr std::uint16_t kRankRecord = 80;
constexpr std::uint16_t kContentsRecord = 46;
constexpr std::uint16_t kLinkedIndentRecord = 38;
constexpr std::int32_t kLinkedIndentWords = 5;
constexpr char16_t kRankOneKey = 0xFFFD;  // the outline style format of rank 1
constexpr std::uint32_t kCellBound = 0x40000000u;
constexpr std::uint32_t kCellMarked = 0x80000000u;
constexpr std::uint32_t kCellElement = 0x40000;
constexpr std::uint32_t kSummarizerMarksInput = 512;
constexpr char16_t kSpace = 32;
constexpr char16_t kEndMark = 0xFFFF;

// 0 means the type has no unit here; InsertBreaks refuses on it before it touches the text.
char16_t BreakUnit(int breakType) {
  switch (breakType) {
    case CEditText::kLineFeedBreak: return 10;
    case CEditText::kPageBreak: return 12;
    case CEditText::kColumnBreak: return 11;
    default: return 0;
  }
}

}  // namespace

bool CEditText::IsOutOfText(int* isLast) { return lines_.IsLineOutOfText(line_, isLast); }

// Block copying is switched off in every case. The outline flags are added only outside the draft
// screen and while an outline display is on; any rank from 1 up gives the same rank one flag.
std::uint32_t CEditText::GetExtensionFlags() {
  std::uint32_t flags = kExtendNoBlockCopy;
  std::int32_t rank = -1;
  bool pickOut = false;
  if (!engine_ || engine_->IsDraftScreen() || !engine_->Host().GetOutlineDisplay(rank, pickOut)) return flags;
  if (rank >= 1) flags |= kExtendRankOne;
  if (pickOut) flags |= kExtendContents;
  return flags;
}

// Storing a record can lengthen or shorten the text, so delta comes back as the number of units
// that everything behind the record has moved. Callers must add it to positions they hold.
bool CEditText::StoreParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t count,
                                     const char16_t* data, std::int32_t line, std::int32_t& delta) {
  delta = 0;
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || !access->SetParagraphRecord(position, code, count, data, nullptr, delta)) {
    SetError(kChangeFailed);
    return false;
  }
  if (delta != 0) static_cast<void>(OnTextInserted(position, line, delta));  // ruled pieces follow on their own
  return true;
}

// An answer of 0 stands both for a failed store and for one that left the length alone; ExtendText
// tells them apart by the error code.
std::int32_t CEditText::SetParagraphRecordAt(std::int32_t position, std::uint16_t code, std::int32_t count,
                                             const char16_t* data, std::int32_t line) {
  std::int32_t delta = 0;
  return StoreParagraphRecord(position, code, count, data, line, delta) ? delta : 0;
}

std::int32_t CEditText::SetParagraphRecord(std::uint16_t code, std::int32_t count, const char16_t* data) {
  const std::int32_t start = GetLineStart();
  if (start < 0) return Refuse(kPositionNotFound);
  std::int32_t delta = 0;
  if (!StoreParagraphRecord(start, code, count, data, line_, delta)) return 0;
  // Needed even for a delta of 0: a record can change its contents without changing its length.
  static_cast<void>(RelayoutCurrentLine());  // always 1
  return delta;
}

std::int32_t CEditText::CopyParagraphBlock(std::int32_t line) {
  const std::int32_t target = GetLineStart();
  const std::int32_t first = GetParagraphFirstLine(line);
  const std::int32_t source = first < 0 ? -1 : lines_.LineStart(first);
  CTextStoreAccess* access = GetAccess();
  if (!access || target < 0 || source < 0) return Refuse(kChangeFailed);
  // Blocks are copied forward only. A source at or behind the target, such as the line's own
  // paragraph, is left alone and sets no error.
  if (source >= target) return 0;
  std::int32_t copied = 0;
  if (!access->CopyParagraphBlock(source, target, copied, false, false)) return Refuse(kChangeFailed);
  if (copied <= 0) return 0;
  static_cast<void>(OnTextInserted(target, line_, copied));  // ruled pieces follow on their own
  static_cast<void>(RelayoutCurrentLine());  // always 1
  return copied;
}

// Only a negative change counts as success, so a call that removed nothing is refused too. The
// answer is the size removed: a change of -6 is reported to the layout as -6 and returned as 6.
std::int32_t CEditText::DeleteParagraphRecordAt(std::int32_t position, std::uint16_t code, std::int32_t line) {
  CTextStoreAccess* access = GetAccess();
  std::int32_t change = 0;  // the store answers the block's change: negative
  if (!access || position < 0 || !access->DeleteParagraphRecord(position, code, change) || change >= 0) {
    return Refuse(kChangeFailed);
  }
  static_cast<void>(OnTextInserted(position, line, change));  // ruled pieces follow on their own
  return -change;
}

std::int32_t CEditText::DeleteParagraphRecord(std::uint16_t code) {
  const std::int32_t start = GetLineStart();
  if (start < 0) return Refuse(kPositionNotFound);
  const std::int32_t removed = DeleteParagraphRecordAt(start, code, line_);
  if (removed > 0) static_cast<void>(RelayoutCurrentLine());  // always 1
  return removed;
}

CharAttr CEditText::InputDefaultRecord() const {
  CharAttr record = kDefaultCharAttr;
  if (engine_ && (engine_->SummarizerFlags() & kSummarizerMarksInput)) CharAttrRef(record).SetSwitch16(1);
  return record;
}

// All or nothing for the caller: a short insertion is answered with 0, and a failed allocation
// becomes an error code, not an exception.
std::int32_t CEditText::InsertSpaces(std::int32_t position, std::int32_t count) {
  if (count < 1) return Refuse(kNoSuchPart);
  const CharAttr record = InputDefaultRecord();
  std::vector<char16_t> units;
  std::vector<CharAttr> records;
  try {
    units.assign(static_cast<std::size_t>(count), kSpace);
    records.assign(static_cast<std::size_t>(count), record);
  } catch (const std::bad_alloc&) {
    return Refuse(kChangeFailed);
  }
  const std::int32_t inserted = InsertUnits(position, count, units.data(), records.data(), false);
  return inserted == count ? inserted : 0;
}

// Inserts count breaks at n, each with the paragraph records its new paragraph needs; a is the
// paragraph start that blocks are copied from. The answer is the number of units added, not of
// breaks: two breaks with 6 units of records each give 14.
std::int32_t CEditText::InsertBreaks(std::int32_t n, std::int32_t a, int breakType, std::int32_t count,
                                     std::uint32_t flags) {
  if (n >= 0) static_cast<void>(SetLineOfPosition(n));  // the line only names where the change is reported
  if (n < 0 || a < 0) return Refuse(kPositionNotFound);
  const char16_t unit = BreakUnit(breakType);
  if (unit == 0) return Refuse(kNoSuchPart);
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  // This exit sets no code of its own; ExtendText takes the 0 for a failure and sets one.
  if ((flags & kExtendRankOne) && (!model || !model->GetStyleTable())) return 0;
  CTextStoreAccess* access = GetAccess();
  if (!access) return Refuse(kChangeFailed);
  // The flags of GetExtensionFlags rule copying out, so ExtendText never takes this path; it
  // serves callers that pass other flags.
  const bool copyBlock = !lines_.IsKeisenLine(line_) && (flags & kExtendNoBlockCopy) == 0;
  std::int32_t result = 0;
  std::int32_t done = 0;
  for (; done < count; ++done) {
    const std::int32_t g = n;
    std::int32_t added = 0;
    bool failed = false;
    if (copyBlock) {
      std::int32_t length = 0;
      failed = !access->CopyParagraphBlock(a, g, length, (flags & kExtendBlockSecondForm) != 0, false);
      if (length != 0) static_cast<void>(OnTextInserted(n, line_, length));  // ruled pieces follow on their own
      added += length;
      char16_t words[kLinkedIndentWords] = {};
      std::int32_t got = 0;
      if (!failed && (flags & kExtendLinkedIndent) &&
          access->ReadParagraphRecord(g, kLinkedIndentRecord, words, kLinkedIndentWords, got) &&
          got == kLinkedIndentWords) {
        // The second pair of words takes the values of the first: a record of 0, 2, 6, 0, 0 is
        // stored as 0, 2, 6, 2, 6.
        words[3] = words[1];
        words[4] = words[2];
        std::int32_t delta = 0;
        failed = !StoreParagraphRecord(g, kLinkedIndentRecord, kLinkedIndentWords, words, line_, delta);
        added += delta;
      }
    }
    if (!failed && (flags & kExtendRankOne)) {
      const char16_t rank[2] = {1, kRankOneKey};
      std::int32_t delta = 0;
      failed = !StoreParagraphRecord(g, kRankRecord, 2, rank, line_, delta);
      added += delta;
    }
    if (!failed && (flags & kExtendContents)) {
      const char16_t on = 1;
      std::int32_t delta = 0;
      failed = !StoreParagraphRecord(g, kContentsRecord, 1, &on, line_, delta);
      added += delta;
    }
    if (added != 0) {
      // The source paragraph moves along when it starts at or behind the insertion place; without
      // this the next round would copy from the wrong position.
      if (a >= g) a += added;
      result += added;
    }
    if (failed) break;
    const CharAttr record = kDefaultCharAttr;
    // The break goes in at n, ahead of the records just stored there, so they end up behind it and
    // head the paragraph it opens.
    if (InsertUnits(n, 1, &unit, &record, false) != 1) break;
    result += 1;
    if (a >= g) a += 1;
  }
  if (done < count) {
    // Everything was inserted at n, so the added units form one run starting there and a single
    // deletion takes them back.
    if (result > 0) static_cast<void>(DeletePlainUnits(n, result, false));  // back to the text as it was
    return Refuse(kChangeFailed);
  }
  return result;
}

// Appends line feeds until the target line exists; 1 when it is already in the text. The current
// line is moved to the last text line for the work and put back on every way out.
int CEditText::ExtendText(std::int32_t target, bool relayout) {
  WholeCells whole(engine_);
  const std::int32_t saved = line_;
  if (!lines_.IsLineOutOfText(target, nullptr)) return 1;
  const std::int32_t end = lines_.GetTextEndLine();
  const std::uint32_t flags = GetExtensionFlags();
  if (end < 0 || SetLine(end) != end) {
    line_ = saved;
    return Refuse(kChangeFailed);
  }
  const bool outline = (flags & (kExtendRankOne | kExtendContents)) != 0;
  const bool endEmpty = GetLastColumn(false) < 0;
  // An empty last line that continues a paragraph is first made a paragraph of its own, so that
  // the outline records below do not fall on the text before it.
  if (outline && target >= end && endEmpty && GetParagraphFirstLine(end) != end &&
      !BreakParagraphAtLine(false, 0)) {
    line_ = saved;
    return Refuse(kChangeFailed);
  }
  // Read only after the paragraph break above, which may have changed the line's start and length.
  const std::int32_t lineStart = lines_.LineStart(end);
  std::int32_t n = lineStart + lines_.LineLength(end);
  std::int32_t a = lines_.LineStart(std::max(GetParagraphFirstLine(end), 0));
  std::int32_t added = 0;
  const std::int32_t first = n;
  bool ok = lineStart >= 0 && a >= 0;
  if (ok && outline && target >= end && endEmpty) {
    const char16_t rank[2] = {1, kRankOneKey};
    const char16_t on = 1;
    std::int32_t delta = 0;
    if (flags & kExtendRankOne) {
      delta = SetParagraphRecordAt(lineStart, kRankRecord, 2, rank, end);
      ok = GetError() != kChangeFailed;
      added += delta;
    }
    if (ok && (flags & kExtendContents)) {
      delta = SetParagraphRecordAt(lineStart, kContentsRecord, 1, &on, end);
      ok = GetError() != kChangeFailed;
      added += delta;
    }
    n += added;
    // A paragraph that starts exactly at lineStart keeps its start, since the records become part
    // of it; only a start further on moves.
    if (a > lineStart) a += added;
  }
  std::int32_t breaks = target - end;
  if (end > 0 && endEmpty && lineStart > 0) {
    char16_t before = 0;
    const CLayoutLine* previous = lines_.GetLineRecord(end - 1);
    const bool ended = (ReadUnits(lineStart - 1, 1, &before) == 1 && part_rules::IsBreakUnit(before)) ||
                       (previous && previous->Has(CLayoutLine::kPageControl));
    if (!ended) ++breaks;
  }
  if (ok) {
    line_ = end;
    const std::int32_t inserted = breaks > 0 ? InsertBreaks(n, a, kLineFeedBreak, breaks, flags) : 0;
    ok = breaks <= 0 || inserted > 0;
    added += inserted;
  }
  if (!ok) {
    if (added > 0) static_cast<void>(DeletePlainUnits(first, added, false));  // back to the text as it was
    SetError(kChangeFailed);
  } else if (relayout && added > 0) {
    static_cast<void>(RelayoutLineSpan(end, kUntilStable));  // always 1
  }
  line_ = saved;
  return ok ? 1 : 0;
}

std::int32_t CEditText::GetInputPosition(std::int32_t column, std::int32_t unitIndex) {
  if (column < 0) return -1;
  if (IsOutOfText(nullptr) && !ExtendTextToLine()) return -1;
  return FillToColumn(column, unitIndex, nullptr);
}

// Walks left from the column before the target, counting columns without text, until something
// fixes the place for the spaces. Returns 1 with base set, 0 when nothing was found, -1 when
// refused. With text in columns 0 to 2 and target 7, columns 6 to 3 are counted: base 3, count 4.
int CEditText::FindFillBase(std::int32_t column, std::int32_t& base, std::int32_t& count) {
  base = -1;
  count = 0;
  const bool ruled = lines_.IsKeisenLine(line_);
  const std::int32_t lastCell = lines_.LastCellIndex(line_);
  const auto cellAt = [&](std::int32_t c) { return c <= lastCell ? lines_.GetCell(c, line_) : nullptr; };
  const auto unitAt = [&](const LayoutCell* cell, char16_t& unit) {
    return cell && cell->position >= 0 && ReadUnits(cell->position, 1, &unit) == 1;
  };
  const LayoutCell* own = cellAt(column);
  for (std::int32_t c = column - 1; c >= 0; --c) {
    const LayoutCell* at = cellAt(c);
    // Each cell of a ruled row holds its own text: the walk never reaches into the cell before.
    if (ruled && own && at && at->segment != own->segment) return 0;
    char16_t unit = 0;
    if (at && (at->flags & kCellMarked)) {
      if (!ruled) {
        base = c + 1;
        return 1;
      }
      // A cell's text end: behind the break that closes the text the spaces go before that break.
      char16_t before = 0;
      if (unitAt(cellAt(c - 1), before) && part_rules::IsBreakUnit(before)) continue;
      base = c;
      return 1;
    }
    if (!unitAt(at, unit)) {
      ++count;
      continue;
    }
    if ((at->flags & kCellBound) || unit == kEndMark || part_rules::IsBreakUnit(unit)) {
      // The break's own column is counted as well: the spaces go before the break and take over
      // its column.
      ++count;
      base = c;
      return 1;
    }
    if (at->flags & kCellElement) {
      SetError(kNoUsableLine);
      return -1;
    }
    base = c + 1;
    return 1;
  }
  // On a line without any text the count is the column itself, so target 5 gives 5 spaces from the
  // line's start.
  return 0;
}

std::int32_t CEditText::FillToColumn(std::int32_t column, std::int32_t unitIndex, int* joined) {
  WholeCells whole(engine_);
  if (joined) *joined = 0;
  const std::int32_t direct = GetColumnPosition(column, unitIndex, false);
  const LayoutCell* cell = column >= 0 ? lines_.GetCell(column, line_) : nullptr;
  const bool emptyMarked = cell && (cell->flags & kCellMarked) && GetColumnUnitCount(column) == 0;
  // A column that already has a position is used as it is, without touching the text. A marked
  // cell holding no units is the exception and goes through the search below.
  if (direct != -1 && !emptyMarked) return direct;
  const std::int32_t start = lines_.LineStart(line_);
  std::int32_t base = -1;
  std::int32_t spaces = 0;
  if (start < 0) return direct;
  const int found = FindFillBase(column, base, spaces);
  // A ruled cell with nothing before it takes the input at its own text start.
  if (found != 1 && lines_.IsKeisenLine(line_)) return direct;
  if (found < 0) return 0;
  // The spaces go where the base column's text ends: before a break or the
  // end mark it holds, else at the line's end, before a break the layout does
  // not show; with no column before, at the line's start.
  const std::int32_t lastCell = lines_.LastCellIndex(line_);
  const LayoutCell* at = found == 1 && base <= lastCell ? lines_.GetCell(base, line_) : nullptr;
  std::int32_t fill = found != 1 ? start : at && at->position >= 0 ? at->position : start + GetLineLength();
  char16_t unit = 0;
  const bool beforeBreak = at && at->position >= 0 && ReadUnits(fill, 1, &unit) == 1 && part_rules::IsBreakUnit(unit);
  // With no cell at the base column, fill stands at the line's end, behind any undisplayed break.
  // For a line starting at 100 with 6 units, the last a break, fill drops from 106 to 105, keeping
  // the spaces on this line.
  if (found == 1 && !at && fill > start && ReadUnits(fill - 1, 1, &unit) == 1 && part_rules::IsBreakUnit(unit)) {
    --fill;
  }
  CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr;
  if (spaces == 0) {
    if (caret) caret->SetPendingPosition(fill);
    return fill;
  }
  if (beforeBreak) {
    // Spaces before a line end that a correction mark holds go between the
    // mark's halves: they are neither inserted nor deleted text.
    std::int32_t between = -1;
    if (CCorrectionMarks(*this).SplitCorrectionAt(fill, between) == 1) fill = between;
  }
  const std::int32_t inserted = InsertSpaces(fill, spaces);
  if (inserted < 1) return -1;
  std::int32_t result = -1;
  if (!CheckedAdd(fill, inserted, result)) return -1;
  if (lines_.IsKeisenLine(line_)) {
    // The ruled-line layout may move the spaces on into the cell's next
    // piece: the input goes where they end then.
    const bool marked = MarkPosition(result) != 0;
    static_cast<void>(RelayoutLineSpanMarked(line_, line_));  // the line is read again below
    if (marked && !ReadMarkedPosition(result)) return -1;
  } else {
    static_cast<void>(RelayoutLineSpan(line_, line_));  // the line is read again below
  }
  if (caret) caret->SetPendingPosition(result);
  return result;
}

}  // namespace mavo::ovmavo
