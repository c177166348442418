// Line records, lazy position shifts and the composition driver.

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"

#include <algorithm>

#include "editor-control/model/text_part.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
// Flags a line loses when it no longer opens an area or a group.
constexpr std::uint32_t kAreaFlags = CLayoutLine::kAreaTop | CLayoutLine::kStartEarlier;
// Lines that SkipMovedLines never only moves.
constexpr std::uint32_t kNeverMoved = CLayoutLine::kPageControl | CLayoutLine::kItemsPlaced |
                                      CLayoutLine::kNotesHandedOver | CLayoutLine::kBreak11 | CLayoutLine::kBreak12 |
                                      CLayoutLine::kBreak13;

}  // namespace

CLineComposer::CLineComposer(CALayoutManager* manager, CTextFlow* flow) : manager_(manager), flow_(flow) {
  ResetLines();
}

CLineComposer::~CLineComposer() {
  for (CLayoutLine* line : lines_) linePool_.Delete(line);
}

// FormatLines does nothing until this has made the line box and a pagination context is set. The
// queue takes its capacity from the new box, so the box comes first.
int CLineComposer::Init(int type) {
  growthMode_ = type == 1 ? 1 : type == 2 ? 2 : 0;
  box_ = std::make_unique<CLineBox>(growthMode_, this);
  queue_.SetCapacity(box_->Capacity());
  queue_.Empty();
  return 1;
}

void CLineComposer::SetPaginationContext(std::unique_ptr<CPaginationContext> context) {
  context_ = std::move(context);
}

CLineBox* CLineComposer::GetSecondLineBox() {
  if (!secondBox_) secondBox_ = std::make_unique<CLineBox>(growthMode_, this);
  return secondBox_.get();
}

// --- line records ---------------------------------------------------------------------

void CLineComposer::ApplyShiftsThrough(std::int32_t index) {
  index = std::min(index, GetLineCount() - 1);
  if (index <= shiftsAppliedThrough_) return;
  std::int32_t sum = 0;
  for (std::int32_t j = shiftsAppliedThrough_ + 1; j <= index; ++j) {
    CLayoutLine& line = *lines_[static_cast<std::size_t>(j)];
    sum += line.PendingShift();
    line.SetPendingShift(0);
    line.ShiftPositions(sum);
  }
  if (index + 1 < GetLineCount()) {
    CLayoutLine& next = *lines_[static_cast<std::size_t>(index) + 1];
    next.SetPendingShift(next.PendingShift() + sum);
  }
  shiftsAppliedThrough_ = index;
}

CLayoutLine* CLineComposer::GetLine(std::int32_t index) {
  if (index < 0 || index >= GetLineCount()) return nullptr;
  // The cache answers only when no shift is waiting at or before the line. The pointer survives
  // inserts, since lines_ holds pointers, but not the removal of that line.
  if (index == cachedIndex_ && shiftsAppliedThrough_ >= index) return cachedLine_;
  ApplyShiftsThrough(index);
  cachedIndex_ = index;
  cachedLine_ = lines_[static_cast<std::size_t>(index)];
  return cachedLine_;
}

bool CLineComposer::InsertLineAt(std::int32_t index) {
  if (index < 0 || index > GetLineCount()) return false;
  // Shifts are settled up to the insertion point first, so the new record joins the settled
  // stretch and the counter below grows by one.
  ApplyShiftsThrough(index);
  CLayoutLine* line = linePool_.New();
  try {
    lines_.insert(lines_.begin() + index, line);
  } catch (...) {
    linePool_.Delete(line);
    throw;
  }
  if (cachedIndex_ >= index) {
    cachedIndex_ = -1;
    cachedLine_ = nullptr;
  }
  ++shiftsAppliedThrough_;
  return true;
}

bool CLineComposer::AppendLine() { return InsertLineAt(GetLineCount()); }

void CLineComposer::RemoveLines(std::int32_t first, std::int32_t last) {
  first = std::max(first, 0);
  last = std::min(last, GetLineCount() - 1);
  if (first > last) return;
  // Settling first carries shifts pending on the removed lines over to the first survivor;
  // otherwise they would go with their records. The counter then drops by the number removed:
  // settled through 6, removing 2 to 4 leaves 3.
  ApplyShiftsThrough(last);
  for (std::int32_t i = first; i <= last; ++i) linePool_.Delete(lines_[static_cast<std::size_t>(i)]);
  lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
  if (cachedIndex_ >= first) {
    cachedIndex_ = -1;
    cachedLine_ = nullptr;
  }
  shiftsAppliedThrough_ -= last - first + 1;
}

void CLineComposer::ResetLines() {
  for (CLayoutLine* line : lines_) linePool_.Delete(line);
  lines_.clear();
  lines_.reserve(2);
  lines_.push_back(linePool_.New());
  lines_.push_back(linePool_.New());
  lines_[0]->SetStartPosition(0);
  lines_[1]->SetStartPosition(1);
  shiftsAppliedThrough_ = -1;
  cachedIndex_ = -1;
  cachedLine_ = nullptr;
  lastPlaced_ = -1;
}

// --- text access ------------------------------------------------------------------------

std::int32_t CLineComposer::FinalEndUnit() const {
  const CTextPart* part = GetTextPart();
  CTextStore* store = part ? part->GetStore() : nullptr;
  return store ? store->Count() - 1 : 0;
}

std::int32_t CLineComposer::ParagraphStartOf(std::int32_t line) {
  std::int32_t j = line;
  while (j > 0) {
    const CLayoutLine* l = GetLine(j);
    if (l && (l->flags & CLayoutLine::kParagraphStart)) break;
    --j;
  }
  const CLayoutLine* l = GetLine(j);
  return l ? l->StartPosition() : 0;
}

// --- the driver ---------------------------------------------------------------------------

bool CLineComposer::HoldsTextFrom(std::int32_t index) {
  const std::int32_t last = GetLastLineIndex();
  if (index < 0 || index > last) return false;
  if (index < last) return true;
  // A note's end leaves the next note's first line as the last record: it is
  // text still to be composed, not the end record.
  return index > 0 && GetLine(index - 1)->Has(CLayoutLine::kBreak13) && GetLine(index)->StartPosition() <= FinalEndUnit();
}

// An interval from 10 to 60 matches a segment at 10 that is 50 wide. Of the owner only free or
// blocked is compared, so another blocking owner makes no difference.
bool CLineComposer::SameIntervals(const CLayoutLine& line, const std::vector<LineInterval>& intervals) {
  if (intervals.size() != line.segments.size()) return false;
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    const CLineSegment& s = line.segments[i];
    const LineInterval& v = intervals[i];
    if (s.intervalLeft != v.left || s.intervalWidth != v.right - v.left) return false;
    if (((s.flags & CLineSegment::kBlocked) != 0) != (v.owner != LineInterval::kFree)) return false;
  }
  return true;
}
void CLineComposer::ClearAreaFlags(CLayoutLine& line) { line.flags &= ~kAreaFlags; }

void CLineComposer::MarkLinesToCompose(std::int32_t first, std::int32_t last) {
  const std::int32_t end = last < 0 || last > GetLastLineIndex() ? GetLastLineIndex() : last;
  for (std::int32_t i = std::max(first, 0); i <= end; ++i) GetLine(i)->state = CLayoutLine::kToCompose;
}

// Finds the last line and last unit of the paragraph that runs through the line: if the next
// record starts at 42, the window ends at unit 41. A stale line's own paragraph end is not relied
// on; the next record's start flag decides. If no end is found, position is -1 and the window is
// open.
void CLineComposer::FindParagraphRange(std::int32_t line, ComposeWindow& window) {
  const std::int32_t last = GetLastLineIndex();
  for (std::int32_t j = std::max(line, 0); j < last; ++j) {
    const CLayoutLine* l = GetLine(j);
    const CLayoutLine* next = GetLine(j + 1);
    const bool stale = (l->flags & CLayoutLine::kStale) != 0;
    const bool ends = l->HasParagraphEnd() && !stale;
    const bool beforeParagraph = stale && next && j + 1 < last && (next->flags & CLayoutLine::kParagraphStart);
    if (ends || beforeParagraph) {
      window = ComposeWindow{j, next->StartPosition() - 1};
      return;
    }
  }
  window = ComposeWindow{last, -1};
}

// Looks backwards instead, starting no later than the record before the end record, so that a
// record follows the hit. Line -1 means none was found.
void CLineComposer::FindParagraphRangeBefore(std::int32_t line, ComposeWindow& window) {
  for (std::int32_t j = std::min(line, GetLastLineIndex() - 1); j >= 0; --j) {
    const CLayoutLine* l = GetLine(j);
    if (l->HasParagraphEnd() && !(l->flags & CLayoutLine::kStale)) {
      window = ComposeWindow{j, GetLine(j + 1)->StartPosition() - 1};
      return;
    }
  }
  window = ComposeWindow{-1, -1};
}

// Keeps what the text after a window depends on, for OnBreakUnit and Resynchronise to compare. The
// breakKind numbers are compared directly with run codes and have to match kRunBreak11,
// kRunBreak12 and kRunBreak13.
CLineComposer::Snapshot CLineComposer::TakeSnapshot(std::int32_t line) {
  Snapshot s;
  const CLayoutLine* l = GetLine(line);
  if (!l) return s;
  s.feed = l->GetLineFeed();
  s.nextDraft = l->GetNextDraftPosition();
  s.breakKind = (l->flags & CLayoutLine::kBreak11)   ? 3
                : (l->flags & CLayoutLine::kBreak12) ? 4
                : (l->flags & CLayoutLine::kBreak13) ? 5
                                                     : -1;
  s.columnSetEnd = (l->flags & CLayoutLine::kColumnSetEnd) != 0;
  return s;
}

// A last line of -1 covers the text to its end, -2 the paragraph at the first line, and another
// value the lines through it plus the rest of its paragraph. The answer is 1 when Recompose names
// no line to go on with, and 0 otherwise, also when context, text part or box is missing.
int CLineComposer::FormatLines(std::int32_t from, std::int32_t to, std::int32_t& next) {
  next = from;
  if (!context_ || !GetTextPart() || !box_ || from < 0) return 0;
  if (!HoldsTextFrom(from)) {
    const CLayoutLine* end = GetLine(GetLastLineIndex());
    const CLayoutLine* before = GetLine(GetLastLineIndex() - 1);
    // An end record that opens an area counts from that area's top, not
    // from the foot of the area the text filled.
    const std::int32_t top = (end->flags & CLayoutLine::kAreaTop) || !before ? end->top : before->GetLineFeed();
    next = CountEmptyLines(GetLastLineIndex(), top);
    return 1;
  }
  balance_ = 0;
  force_ = false;
  if (to == -1) {
    MarkLinesToCompose(from, -1);
    window_ = ComposeWindow{};
  } else if (to == -2) {
    FindParagraphRange(from, window_);
    // No line is marked in this case; force_ instead keeps Resynchronise and OnBreakUnit from
    // accepting the window as unchanged.
    force_ = true;
  } else {
    MarkLinesToCompose(from, to);
    FindParagraphRange(to, window_);
  }
  // A window that no longer ends at a paragraph end takes in the next paragraph.
  while (window_.position >= 0 && window_.line < GetLastLineIndex() && !IsLineEndUnit(UnitAt(window_.position))) {
    FindParagraphRange(window_.line + 1, window_);
  }
  const std::int32_t result = Recompose(from);
  next = window_.line;
  force_ = false;
  return result == -1 ? 1 : 0;
}

// Each turn either composes the window with FormatParagraphLines or, for a line that needs no
// composing, moves lines with SkipMovedLines. The resulting code picks an ending or lets the loop
// go on behind the window; window_.line brings back the line reached. The answer is the line that
// opens the next area, or -1 when there is none to go on with.
std::int32_t CLineComposer::Recompose(std::int32_t start) {
  context_->OnFormatStart(start);
  pageControlStop_ = false;
  // The paragraph or the view's filters may have changed since the last pass.
  hiddenAskedFor_ = -1;
  const std::int32_t countAtStart = GetLineCount();
  if (start == 0) {
    CLayoutLine* first = GetLine(0);
    first->draftPosition = 0;
    first->flags |= CLayoutLine::kAreaTop | CLayoutLine::kParagraphStart;
  }
  std::int32_t result = -1;
  for (;;) {
    CLayoutLine* line = GetLine(start);
    if (!line) break;
    int code = kRunTextEnd;
    Snapshot snapshot;
    std::int32_t snapLine = -1;
    if (line->state == CLayoutLine::kToCompose || start == 0 || pageControlStop_) {
      if (window_.line >= 0 && window_.line < GetLastLineIndex()) {
        snapLine = window_.line;
        snapshot = TakeSnapshot(snapLine);
      }
      code = FormatParagraphLines(start);
      start = window_.line;
    } else {
      start = SkipMovedLines(start);
      CLayoutLine* stopped = GetLine(start);
      // No room, yet the line's content still holds: kPlaced lets a later pass move it, while
      // kToCompose would have it composed again.
      if (resumePosition_ == -1) {
        if (stopped->state != CLayoutLine::kToCompose) stopped->state = CLayoutLine::kPlaced;
        code = kRunNoRoom;
      } else if (resumePosition_ <= FinalEndUnit()) {
        stopped->state = CLayoutLine::kToCompose;
        if (stopped->StartPosition() == FinalEndUnit()) {
          window_ = ComposeWindow{};
        } else {
          FindParagraphRange(start, window_);
        }
        continue;
      }
      window_.line = start;
    }
    if (code == kRunTextEnd) {
      result = OnTextEnd(start, countAtStart, snapshot);
      break;
    }
    if (code == kRunNoRoom) {
      result = OnNoRoom(start);
      lastPlaced_ = (result >= 0 && result < start ? result : start) - 1;
      break;
    }
    if (code == kRunBreak11 || code == kRunBreak12 || code == kRunBreak13) {
      result = OnBreakUnit(code, start, snapshot, snapLine);
      lastPlaced_ = start - 1;
      break;
    }
    if (Resynchronise(start, snapshot, snapLine)) {
      lastPlaced_ = start - 1;
      result = -1;
      break;
    }
  }
  context_->OnFormatEnd(start);
  return result;
}

// Puts the end record at the foot of the last line and drops the records behind it. The old
// lastPlaced_ and area flag are read first, as both are overwritten below. If CountEmptyLines
// answers start, no empty line fits under the text and the end record opens the next area.
int CLineComposer::OnTextEnd(std::int32_t start, std::int32_t countAtStart, const Snapshot& snapshot) {
  CLayoutLine* end = GetLine(start);
  const CLayoutLine* before = GetLine(start - 1);
  const bool placedBefore = lastPlaced_ < start;
  const bool openedArea = (end->flags & CLayoutLine::kAreaTop) != 0;
  if (before) {
    end->top = before->GetLineFeed();
    end->draftPosition = before->GetNextDraftPosition();
  }
  end->flags &= ~kAreaFlags;
  end->keisenCells.clear();
  end->state = CLayoutLine::kValid;
  RemoveLines(start + 1, GetLastLineIndex());
  if (before) context_->ReserveNotes(start - 1);
  lastPlaced_ = start;
  const bool feedChanged = before && before->GetLineFeed() != snapshot.feed;
  bool opens = false;
  if (GetLineCount() != countAtStart || placedBefore || force_ || feedChanged) {
    opens = CountEmptyLines(start, end->top) == start;
  } else {
    // Nothing before it moved: an end record that opened the next area still
    // does, or the caret finds no lines below text that fills its area.
    opens = openedArea;
  }
  if (opens) {
    end->top = 0;
    end->flags |= CLayoutLine::kAreaTop;
  }
  return -1;
}

// Chooses the line that opens the next area. In mode kSideNone the flow ends here; otherwise lines
// that belong with start are taken along, except in mode kSideBreak. Page control lines are
// considered only when resumePosition_ is -1.
std::int32_t CLineComposer::OnNoRoom(std::int32_t start) {
  const int side = context_->GetSideMode();
  if (side == CPaginationContext::kSideNone) return EndFlowBefore(start);
  std::int32_t opens = start;
  if (side != CPaginationContext::kSideBreak && GetLine(start)->Has(CLayoutLine::kContinuation)) {
    opens = BackUpOverContinuation(start);
  }
  if (side != CPaginationContext::kSideBreak && resumePosition_ == -1) opens = BackUpOverPageControl(opens);
  if (opens < start) {
    window_.line = opens;
    GetLine(opens)->state = CLayoutLine::kPlaced;
  }
  CLayoutLine* line = GetLine(opens);
  line->top = 0;
  line->flags |= CLayoutLine::kAreaTop;
  return opens;
}

bool CLineComposer::IsFirstRealLineOfArea(std::int32_t index) {
  if (GetLine(index)->flags & CLayoutLine::kAreaTop) return true;
  for (std::int32_t j = index - 1; j >= 0; --j) {
    const CLayoutLine* before = GetLine(j);
    if (!before->Has(CLayoutLine::kPageControl)) return false;
    if (before->flags & CLayoutLine::kAreaTop) return true;
  }
  return true;
}

std::int32_t CLineComposer::BackUpOverContinuation(std::int32_t index) {
  std::int32_t j = index;
  for (;;) {
    // Continued from the area's first line, the lines fit no area together:
    // they stay where they are.
    if (j == 0 || IsFirstRealLineOfArea(j)) return index;
    if (!GetLine(j - 1)->Has(CLayoutLine::kContinuation)) break;
    --j;
  }
  if (j == index) return index;
  GetLine(j)->flags |= CLayoutLine::kStartEarlier;
  static_cast<void>(context_->ColumnBreak(j));  // answers 1 either way
  return j;
}

std::int32_t CLineComposer::BackUpOverPageControl(std::int32_t index) {
  if (!context_->IsTextColumn()) return index;
  // A break taken in this pass ended its area at its own line: the line
  // after it has nothing to take along.
  if (pageControlStop_) return index;
  // Ends up as the earliest line with one of the subtypes listed below; page control lines of
  // other subtypes are walked past. With a page break at 5 and another kind at 6, index 7 gives 5.
  std::int32_t remembered = -1;
  for (std::int32_t j = index - 1; j >= 0; --j) {
    const CLayoutLine* line = GetLine(j);
    if (!line->Has(CLayoutLine::kPageControl)) break;
    // Lines that ended an earlier page stay with it.
    if (context_->LiesOnEarlierPage(j)) break;
    // A page that begins with them keeps them.
    if ((line->flags & CLayoutLine::kAreaTop) && context_->OpensPage(j)) return index;
    switch (line->PageControlSubtype()) {
      case CPageControlTags::kColumnCount:
      case CPageControlTags::kSingleColumn:
      case CPageControlTags::kPageBreak:
      case CPageControlTags::kPageStyleBreak:
      case CPageControlTags::kPaperBreak: remembered = j; break;
      default: break;
    }
  }
  if (remembered < 0) return index;
  static_cast<void>(context_->BackUpOverPageControl(remembered));  // answers 0
  return remembered;
}

// The draft position runs on from the line before, while top restarts. The 0 is provisional:
// FormatParagraphLines sets the area's content top when it composes the line.
void CLineComposer::OpenNextArea(std::int32_t index) {
  CLayoutLine* line = GetLine(index);
  const CLayoutLine* before = GetLine(index - 1);
  line->top = 0;
  line->draftPosition = before ? before->GetNextDraftPosition() : 0;
  line->flags = (line->flags | CLayoutLine::kAreaTop) & ~CLayoutLine::kStartEarlier;
}

std::int32_t CLineComposer::OnBreakUnit(int code, std::int32_t start, const Snapshot& snapshot,
                                        std::int32_t snapLine) {
  CLayoutLine* previous = GetLine(start - 1);
  CLayoutLine* next = GetLine(start);
  const bool cellsMoved = !previous->keisenCells.empty() && cellTextMoved_;
  // What follows may stay only if the window ended exactly at this break, with the same kind and
  // line index, and no lines were gained or lost on balance earlier in the pass. Feed and draft
  // position are checked on top.
  const bool asBefore = !cellsMoved && window_.position >= 0 && next->StartPosition() == window_.position + 1 &&
                        (next->state == CLayoutLine::kValid || context_->IsReplaying()) && next->PendingUnits() == 0 &&
                        !force_ && code == snapshot.breakKind && snapLine >= 0 && start == snapLine + 1 &&
                        balance_ == 0;
  if (asBefore && previous->GetLineFeed() == snapshot.feed &&
      previous->GetNextDraftPosition() == snapshot.nextDraft) {
    // The break and what follows it stand where they stood.
    if (snapshot.columnSetEnd) previous->flags |= CLayoutLine::kColumnSetEnd;
    return -1;
  }
  next->state = CLayoutLine::kToCompose;
  if (code == kRunBreak13) {
    // A note ends here: the next note is composed when its own area asks
    // for it, so nothing after its first line is kept.
    RemoveLines(start + 1, GetLastLineIndex());
    OpenNextArea(start);
    return -1;
  }
  // The line after the break is text, not the end record: a record follows it.
  if (start == GetLastLineIndex() && AppendLine()) {
    CLayoutLine* end = GetLine(start + 1);
    end->SetStartPosition(FinalEndUnit() + 1);
    end->state = CLayoutLine::kToCompose;
  }
  if (code == kRunBreak12) static_cast<void>(context_->ResumeAfterBreak(start - 1));  // the side mode tells
  if (code == kRunBreak12 && context_->GetSideMode() == CPaginationContext::kSideNone) return EndFlowBefore(start);
  OpenNextArea(start);
  return start;
}

// Turns record start into the end record although text is left: it starts one past the final unit
// and keeps one segment, no depth and no ruled cells.
std::int32_t CLineComposer::EndFlowBefore(std::int32_t start) {
  CLayoutLine* line = GetLine(start);
  // The flow is full: the last line that fits ends it.
  if (start > 0) GetLine(start - 1)->flags |= CLayoutLine::kOverflow;
  line->SetStartPosition(FinalEndUnit() + 1);
  line->segments.resize(1);
  line->SetStartDepth(0);
  line->keisenCells.clear();
  RemoveLines(start + 1, GetLastLineIndex());
  return -1;
}

// Fits the newly composed window to the records behind it. b is the window's last line before
// composing, so f is where the following text used to begin, and start is where it begins now:
// with b 5, start 6 is no change, 5 is one line fewer and 8 is two more. True means the rest
// stands; false lets the driver go on at start, composing a record marked kToCompose and otherwise
// trying to move it.
bool CLineComposer::Resynchronise(std::int32_t& start, const Snapshot& snapshot, std::int32_t b) {
  CLayoutLine* g = GetLine(start - 1);
  CLayoutLine* h = GetLine(start);
  const std::int32_t f = b + 1;
  const std::int32_t target = window_.position + 1;
  // After a row whose cell text moved between row lines the text after the
  // window may no longer be laid out as before.
  const bool cellsMoved = g && !g->keisenCells.empty() && cellTextMoved_ && !context_->IsReplaying();
  const bool sameStart = !cellsMoved && b >= 0 && h && h->StartPosition() == target;
  // A row that grew or shrank by row lines leaves the records after it
  // where they were.
  const bool rowLines = g && !g->keisenCells.empty() && !force_;
  if (sameStart && (start == f || rowLines)) {
    const bool unchanged = (h->state == CLayoutLine::kValid || context_->IsReplaying()) && balance_ == 0 &&
                           h->PendingUnits() == 0 && !force_;
    if (unchanged && g && g->GetLineFeed() == snapshot.feed && g->GetNextDraftPosition() == snapshot.nextDraft) {
      if (snapshot.columnSetEnd) g->flags |= CLayoutLine::kColumnSetEnd;
      return true;
    }
    if (h->state != CLayoutLine::kToCompose) {
      ClearAreaFlags(*h);
      return false;
    }
  } else if (sameStart && start < f) {
    // Fewer lines: the record of the text after the window takes the new start.
    CLayoutLine* old = GetLine(f);
    // Read before RemoveLines deletes h. A record that held ruled cells is composed again, not
    // just moved.
    const bool hadCells = !h->keisenCells.empty();
    old->SetStartPosition(h->StartPosition());
    old->SetStartDepth(h->StartDepth());
    old->SetPendingUnits(old->PendingUnits() + h->PendingUnits());
    if (h->HasParagraphEnd()) old->flags |= CLayoutLine::kParagraphStart;
    old->flags &= ~CLayoutLine::kOverflow;
    RemoveLines(start, b);
    // With b 5 and start 5 this adds -1. A balance other than 0 keeps later windows of the pass
    // from counting as unchanged.
    balance_ += start - b - 1;
    CLayoutLine* moved = GetLine(start);
    if (moved->state != CLayoutLine::kToCompose && !hadCells) {
      ClearAreaFlags(*moved);
      return false;
    }
  } else if (sameStart && f < start) {
    // More lines: fresh records keep the old ones for the text after the window.
    const std::int32_t wanted = start - b - 1;
    std::int32_t inserted = 0;
    const std::int32_t startPos = h->StartPosition();
    const std::int32_t depth = h->StartDepth();
    const bool paragraph = (h->flags & CLayoutLine::kParagraphStart) != 0;
    while (inserted < wanted && InsertLineAt(start)) ++inserted;
    balance_ += inserted;
    CLayoutLine* fresh = GetLine(start);
    fresh->SetStartPosition(startPos);
    fresh->SetStartDepth(depth);
    if (paragraph) fresh->flags |= CLayoutLine::kParagraphStart;
    fresh->flags &= ~CLayoutLine::kOverflow;
  }
  CLayoutLine* line = GetLine(start);
  line->state = CLayoutLine::kToCompose;
  ClearAreaFlags(*line);
  if (line->StartPosition() == FinalEndUnit()) {
    window_ = ComposeWindow{};
  } else {
    FindParagraphRange(start, window_);
  }
  return false;
}

// Composes line after line until the text ends, a break or the window's end is reached, or room
// runs out. FormatLine answers where the following line starts, which is written into the next
// record, so that record has to exist beforehand.
int CLineComposer::FormatParagraphLines(std::int32_t start) {
  std::int32_t index = start;
  for (;;) {
    if (index + 1 >= GetLineCount() && !AppendLine()) return kRunNoRoom;
    CLayoutLine* line = GetLine(index);
    const CLayoutLine* before = GetLine(index - 1);
    if (line->flags & CLayoutLine::kAreaTop) {
      line->top = context_->GetContentSize().top;
    } else if (before) {
      line->top = before->GetLineFeed();
    }
    line->draftPosition = before ? before->GetNextDraftPosition() : 0;
    queue_.Empty();
    const std::int32_t c = FormatLine(index);
    CLayoutLine* next = GetLine(index + 1);
    line = GetLine(index);
    // A composed line moves the start to at least 1, so a smaller value means no room. It is kept
    // in resumePosition_ because OnNoRoom treats -1 differently.
    if (c < 1) {
      line->state = CLayoutLine::kToCompose;
      window_.line = index;
      resumePosition_ = c;
      return kRunNoRoom;
    }
    line->state = CLayoutLine::kValid;
    line->flags &= ~CLayoutLine::kStale;
    next->SetStartPosition(c);
    next->SetStartDepth(line->StartDepth());
    if (line->HasParagraphEnd()) {
      next->flags |= CLayoutLine::kParagraphStart;
    } else {
      next->flags &= ~CLayoutLine::kParagraphStart;
    }
    next->flags &= ~CLayoutLine::kOverflow;
    // Pending units are handed down the lines: 3 here and 2 waiting there make 5 there.
    next->SetPendingUnits(next->PendingUnits() + line->PendingUnits());
    line->SetPendingUnits(0);
    resumePosition_ = c;
    // A row that grew by a row line or was linked anew below the line: the
    // line is composed again over it.
    if (!line->keisenCells.empty() && ApplyRowChange(index) != 0) {
      bulkEdit_ = false;
      rowChanged_ = false;
      continue;
    }
    // Read anew: the composer's own edits in ruled cells move the text's end.
    if (c > FinalEndUnit()) {
      if (next->flags & CLayoutLine::kDraftHidden) next->flags &= ~CLayoutLine::kDraftHidden;
      window_.line = index + 1;
      return kRunTextEnd;
    }
    // Asked after the text end and before the window's end, so a break that closes the window is
    // reported as a break.
    if (const int code = BreakUnitCode(index, c); code >= 0) {
      window_.line = index + 1;
      return code;
    }
    // Only an exact hit ends the window: if it ends at unit 41, a next start of 42 stops here,
    // while a line running further lets composing go on.
    if (window_.position >= 0 && c == window_.position + 1) {
      window_.line = index + 1;
      return kRunWindowEnd;
    }
    next->top = line->GetLineFeed();
    next->draftPosition = line->GetNextDraftPosition();
    ClearAreaFlags(*next);
    ++index;
  }
}

// Answers the run code for a break unit on the line, or -1 to go on. For unit 11, EndColumnSet is
// asked only when no page break tag follows, and a result other than 0 also lets composing
// continue.
int CLineComposer::BreakUnitCode(std::int32_t index, std::int32_t next) {
  const CLayoutLine& line = *GetLine(index);
  // Lines replayed from the cache keep the areas they had.
  if (context_->IsReplaying()) return -1;
  // Each note of the note flow ends with unit 13 and has its own area.
  if (line.Has(CLayoutLine::kBreak13)) return context_->IsNoteArea() ? kRunBreak13 : -1;
  if (!context_->TakesBreakUnits()) return -1;
  // A break tag right after the unit breaks the page itself.
  if (line.Has(CLayoutLine::kBreak11)) {
    return !IsPageBreakAt(next) && context_->EndColumnSet(index) == 0 ? kRunBreak11 : -1;
  }
  if (line.Has(CLayoutLine::kBreak12)) return IsPageBreakAt(next) ? -1 : kRunBreak12;
  return -1;
}

// Moves lines without composing them while their intervals stay the same. resumePosition_ tells
// how it ended: -1 for no room, a position up to the final unit for a line to compose, and a
// greater one when the text ran out.
std::int32_t CLineComposer::SkipMovedLines(std::int32_t start) {
  const std::int32_t final = FinalEndUnit();
  std::vector<LineInterval> intervals;
  std::int32_t j = start;
  for (;; ++j) {
    CLayoutLine* line = GetLine(j);
    if (!line || line->StartPosition() > final) break;
    if (j != start) ClearAreaFlags(*line);
    if (line->state == CLayoutLine::kToCompose || (line->flags & kNeverMoved)) {
      resumePosition_ = line->StartPosition();
      return j;
    }
    const CLayoutLine* before = GetLine(j - 1);
    const std::int32_t oldTop = line->top;
    const std::int32_t oldDraft = line->draftPosition;
    line->top = (line->flags & CLayoutLine::kAreaTop) || !before ? context_->GetContentSize().top : before->GetLineFeed();
    // In this mode the line sits its own height above the usual place: a feed of 300 and a height
    // of 20 give 280.
    if (line->SpacingMode() == 7) line->top -= line->height;
    line->draftPosition = before ? before->GetNextDraftPosition() : 0;
    LineRange range, extended;
    GetVerticalRange(*line, range, extended);
    const int answer = context_->GetLineIntervalsFresh(j, range, extended, intervals);
    if (answer >= 0 && SameIntervals(*line, intervals)) {
      line->state = CLayoutLine::kValid;
      line->flags &= ~CLayoutLine::kColumnSetEnd;
      if (CLayoutLine* next = GetLine(j + 1)) {
        next->SetPendingUnits(next->PendingUnits() + line->PendingUnits());
        line->SetPendingUnits(0);
      }
      continue;
    }
    line->top = oldTop;
    line->draftPosition = oldDraft;
    // A line that opens the area and has no room even there is handed back for composing, not
    // passed on to another area.
    resumePosition_ = answer < 0 && !(line->flags & CLayoutLine::kAreaTop) ? -1 : line->StartPosition();
    return j;
  }
  const CLayoutLine* end = GetLine(std::min(j, GetLastLineIndex()));
  resumePosition_ = end ? end->StartPosition() : final + 1;
  return std::min(j, GetLastLineIndex());
}

// Answers the line plus the number of empty lines that fit from top downwards; the line itself
// means none fits. A positive answer counts the slot, 0 passes over it, and a negative one ends
// the count. With extent 20 and gap 5, a slot at 100 is followed by one at 125 or lower.
std::int32_t CLineComposer::CountEmptyLines(std::int32_t line, std::int32_t top) {
  CTextPart* part = GetTextPart();
  if (!part || !context_) return line;
  const std::int32_t extent = part->ScaleExtent();
  const std::int32_t gap = part->GetParaLineSpaceLength();
  std::vector<LineInterval> intervals;
  std::int32_t y = top;
  std::int32_t n = line;
  // Every step moves down by at least a unit, and the area ends somewhere.
  const std::int32_t step = std::max(extent + gap, 1);
  for (;;) {
    LineRange range{y, y + extent};
    LineRange fit = range;
    if (gap > 0 && context_->IsColumnOrNote()) fit.bottom += gap;
    const int answer = context_->GetLineIntervalsFresh(n, range, fit, intervals);
    if (answer > 0) {
      ++n;
    } else if (answer < 0) {
      // If the area's first line is not before this one, one more is counted, so the result
      // differs from the line and OnTextEnd does not open another area.
      if (context_->GetAreaFirstLine() >= line) ++n;
      break;
    }
    y = std::max(range.bottom + gap, y + step);
  }
  return n;
}

}  // namespace mavo::ovmavo
