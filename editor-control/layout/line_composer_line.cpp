// Composing one line: its settings, the passes, the segments and the
// character loop.

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/common/layout_length_bounds.h"
#include "editor-control/layout/tag_mark_elements.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
constexpr char16_t kTagOpen = 28;
constexpr char16_t kPartEnd = 29;
constexpr char16_t kCloseTag = 30;
constexpr char16_t kTagTrailer = 31;
constexpr char16_t kHyphenationPoint = 4;
constexpr std::uint32_t kShownElement = 0x1;
constexpr std::uint32_t kSkippedElement = 0x4000;
constexpr std::uint16_t kVisiblePart = 0x1;
// A part whose text a unit of another part stands for (a run set across a
// vertical line): shown in the running text, laid out only apart.
constexpr std::uint16_t kPartLaidOutApart = 0x180;
// The paragraph's base position sets how cells of different sizes sit on
// its lines: 0 on the bottom, 1 centred, anything else at the top.
std::uint16_t CharacterAlignment(std::uint8_t basePosition) {
  return basePosition == 0 ? 0 : basePosition == 1 ? 1 : 2;
}

// A paragraph indent as a length: absolute, or in character pitches.
std::int32_t IndentLength(CTextPart& part, int which) {
  const FormValue v = part.GetParaIndent(which);
  if (v.form == 1) return BoundedLayoutLength(v.value);
  return BoundedLayoutLength(static_cast<std::int64_t>(v.value) * part.GetCharPitch());
}
}  // namespace

std::int32_t CLineComposer::WidenByPitchRatio(std::int32_t value, std::int32_t ratioChar, std::int32_t ratioSpace) {
  if (ratioChar <= 0 || ratioSpace == 0) return value;
  return BoundedLayoutLength(value + static_cast<std::int64_t>(value) * ratioSpace / ratioChar);
}

// --- the unit scan ------------------------------------------------------------------------

std::int32_t CLineComposer::SkipTagsFrom(std::int32_t position) {
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  const std::int32_t final = FinalEndUnit();
  std::int32_t p = position;
  while (p < final) {
    const char16_t unit = UnitAt(p);
    if (unit == kTagOpen) {
      if (listing_) ListAnchor(p);
      std::int32_t next = p + std::max<std::int32_t>(part->TagLengthAt(p, unit), 1);
      if (elements && elements->IsElementAt(p)) {
        std::uint32_t flags = 0;
        static_cast<void>(elements->GetElementFlags(p, flags));  // no element there leaves the flags 0
        if (IsUnknownTagMark(elements->GetElementType(p))) break;
        if (flags & kSkippedElement) next = std::max(elements->GetElementEnd(p), next);
        if ((flags & kShownElement) && !(flags & kSkippedElement)) break;
      } else if (elements && elements->IsPartTagAt(p)) {
        // A hidden part is skipped with its content, and so is one laid out apart.
        std::uint16_t partFlags = 0;
        if (elements->GetPartFlags(p, -1, partFlags) &&
            (!(partFlags & kVisiblePart) || (partFlags & kPartLaidOutApart) != 0)) {
          next = std::max(elements->GetPartEnd(p), next);
        }
      }
      p = next;
    } else if (unit == kCloseTag) {
      p += tag::kPartCloseLength;
    } else if (unit == kPartEnd || unit == kHyphenationPoint) {
      // A hyphenation point is no cell: the cell before it learns of it.
      ++p;
    } else {
      break;
    }
  }
  return std::min(p, final);
}

std::int32_t CLineComposer::NextLayoutPosition(std::int32_t position) {
  // A shown element has its text part and elements; a plain unit asks neither.
  if (IsShownElement(position)) {
    const std::int32_t end = GetTextPart()->GetElements()->GetElementEnd(position);
    if (end > position) return SkipTags(end);
  }
  return SkipTags(position + 1);
}

std::int32_t CLineComposer::LineEndPosition(std::int32_t position, std::int32_t lineStart) {
  CTextPart* part = GetTextPart();
  const std::int32_t floor = std::max(lineStart, 0);
  std::int32_t p = position;
  while (p > floor) {
    const char16_t unit = UnitAt(p - 1);
    std::int32_t length = 1;
    if (unit == kTagTrailer || unit == kPartEnd) {
      // A part's open tag goes whole to the next line, with the element
      // header before it: a line never starts inside a tag.
      length = part->TagLengthBefore(p - 1, unit);
      const char16_t first = length >= 1 && length <= p ? UnitAt(p - length) : 0;
      if (first != kTagOpen && first != kCloseTag) length = 1;
    } else if (unit != kCloseTag) {
      break;
    }
    if (lineStart >= 0 && p - length <= lineStart) break;
    p -= length;
  }
  return p;
}

// --- one line ------------------------------------------------------------------------------

void CLineComposer::PositionTextPart(std::int32_t position, int depth) {
  CTextPart& part = *GetTextPart();
  part.SetPosition(position);
  part.EnterNestedElements(position, depth);
}

void CLineComposer::ReadLineSettings(CLayoutLine& line, std::int32_t lineIndex) {
  CTextPart& part = *GetTextPart();
  paragraphStart_ = ParagraphStartOf(lineIndex);
  if (line.flags & CLayoutLine::kParagraphStart) {
    // The paragraph's records may have changed since the part last read them.
    part.LoadParagraph(paragraphStart_);
  } else {
    static_cast<void>(part.SelectParagraph(paragraphStart_));  // a paragraph start is never negative
  }
  PositionTextPart(SkipTags(line.StartPosition()), line.StartDepth());
  line.charSize = part.GetVertScaledCharSize();
  if (line.height == 0) line.height = line.charSize;
  line.gap = BoundedLayoutLength(part.GetParaLineSpaceLength());
  const bool first = (line.flags & CLayoutLine::kParagraphStart) != 0;
  line.SetSpaceBefore(first ? BoundedLayoutLength(part.GetScaledParaTopSpace()) : 0);
  std::int32_t mode = 0, value = 0;
  part.GetLineSpacingRule(false, mode, value);
  line.SetSpacingMode(static_cast<std::uint16_t>(mode));
  line.SetSpacingValue(BoundedLayoutLength(value));
  line.charAlignment = CharacterAlignment(part.GetParaCharFormat().basePosition);
  line.justification = static_cast<std::uint8_t>(part.GetParaLineEndType());
  // The grid's pitch p spreads a character of size s over two half columns
  // of p: every advance is widened by (2p - s) / s, and a column is one
  // character before widening.
  const std::int32_t size = part.GetHorzScaledCharSize();
  const std::int32_t pitch = BoundedLayoutLength(part.GetCharPitch());
  if (size > 1 && pitch > 0) {
    line.columnWidth = size;
    line.ratioChar = size;
    line.ratioSpace = pitch + pitch - size;
  } else {
    line.columnWidth = pitch;
    line.ratioChar = 0;
    line.ratioSpace = 0;
  }
  if (part.GetParaCommentLine() == 1) line.flags |= CLayoutLine::kComment;
  if (part.GetParaChainedLine() == 1) line.flags |= CLayoutLine::kContinuation;
  if (IsDraftHiddenParagraph(paragraphStart_)) line.flags |= CLayoutLine::kDraftHidden;
  // Kept on the first line so that a style change finds its lines without the text.
  if (first) line.SetParagraphValue(part.GetParaStyleKey());
}

std::int32_t CLineComposer::FormatLine(std::int32_t lineIndex) {
  CLayoutLine* line = GetLine(lineIndex);
  if (!line || !GetTextPart()) return -2;
  line->Reset();
  const LineListing listing(*this);
  ReadLineSettings(*line, lineIndex);
  if (const std::int32_t tag = PageControlTagAt(line->StartPosition()); tag >= 0) {
    return FormatPageControlLine(lineIndex, tag);
  }
  if (pageControlStop_ || !PlaceAnchoredItemsAtTop(lineIndex)) return -2;
  const std::int32_t top = line->top;
  int passType = 1;
  std::int32_t end = line->StartPosition();
  for (;;) {
    int status = 1;
    end = ComposePass(lineIndex, passType, status);
    if (status == 1) break;
    if (status == 0) {
      if (passType == 2) break;
      passType = 2;
      continue;
    }
    if (status == -1) {
      line->top += GetTextPart()->ScaleExtent() + line->gap;
      continue;
    }
    return -1;
  }
  if (line->SpacingMode() == 7) line->top -= line->height;
  end = FinishRuledCells(lineIndex, end);
  line = GetLine(lineIndex);
  if (cellTextPulled_ && pullUpAllowed_) {
    // Text came up into the line's cells: it is laid out again over it,
    // and what does not fit goes back down.
    line->top = top;
    pullUpAllowed_ = false;
    const std::int32_t again = FormatLine(lineIndex);
    pullUpAllowed_ = true;
    return again;
  }
  if (!RegisterNoteReferences(lineIndex, end)) return -1;
  if (!PlaceAnchoredItems(lineIndex, end)) return -2;
  line = GetLine(lineIndex);
  // Page references and fields on the line are found by this flag alone.
  const std::int32_t start = line->StartPosition();
  if (std::any_of(computedElements_.begin(), computedElements_.end(),
                  [&](std::int32_t p) { return p >= start && p < end; })) {
    line->flags |= CLayoutLine::kPresenceFlags[6];
  }
  // A line with ruby is half a line taller on the draft screen.
  if (std::any_of(rubyElements_.begin(), rubyElements_.end(), [&](std::int32_t p) { return p >= start && p < end; })) {
    line->flags |= CLayoutLine::kPresenceFlags[4];
  }
  line->endPosition = end;
  ++linesComposed_;
  return end;
}

int CLineComposer::ComposePass(std::int32_t lineIndex, int passType, int& status) {
  CLayoutLine& line = *GetLine(lineIndex);
  status = 1;
  PositionTextPart(SkipTags(line.StartPosition()), line.StartDepth());
  const std::int32_t top = line.top;
  const bool hangs = line.SpacingMode() == 7;
  if (hangs) line.top -= line.height;
  const auto fail = [&](int s) {
    status = s;
    line.top = top;
    return line.StartPosition();
  };

  LineRange range, extended;
  GetVerticalRange(line, range, extended);
  int got = GetIntervals(lineIndex, range, extended, false);
  if (got == -1 && passType == 1 && line.charSize < line.height) {
    line.height = line.charSize;
    GetVerticalRange(line, range, extended);
    got = GetIntervals(lineIndex, range, extended, false);
  }
  if (got < -1) {
    if (!(line.flags & CLayoutLine::kAreaTop)) return fail(-2);
  } else if (got == -1) {
    return fail(-1);
  }
  box_->Clear();
  PrepareRuledRow(lineIndex, passType);
  const std::int32_t end = FillLine(lineIndex, line.StartPosition(), passType);

  CTextPart& part = *GetTextPart();
  if (line.HasParagraphEnd()) {
    static_cast<void>(part.SelectParagraph(paragraphStart_));  // a paragraph start is never negative
    line.SetSpaceAfter(BoundedLayoutLength(part.GetScaledParaBottomSpace()));
    std::int32_t mode = 0, value = 0;
    part.GetLineSpacingRule(true, mode, value);
    line.SetSpacingMode(static_cast<std::uint16_t>(mode));
    line.SetSpacingValue(BoundedLayoutLength(value));
  } else {
    line.SetSpaceAfter(0);
  }
  LineRange placed, placedExtended;
  GetVerticalRange(line, placed, placedExtended);
  if (context_->FitLine(placed) < 0) {
    status = (line.flags & CLayoutLine::kAreaTop) ? 1 : -2;
  } else if (passType == 1 && !(placed == range)) {
    const int same = GetIntervals(lineIndex, placed, placedExtended, true);
    status = same == 1 ? 1 : same == 0 ? 0 : same == -1 ? -1 : -2;
    // As above: an area's first line is placed even where it grew past the
    // area, or no area would ever take it.
    if (status == -2 && (line.flags & CLayoutLine::kAreaTop)) status = 1;
  }
  line.top = top;
  if (status != 1) return line.StartPosition();
  return end;
}

int CLineComposer::GetIntervals(std::int32_t lineIndex, const LineRange& asked, const LineRange& askedFit,
                                bool compare) {
  CLayoutLine& line = *GetLine(lineIndex);
  LineRange range = asked;
  LineRange fit = askedFit;
  if (!compare) {
    const std::int32_t bottom = context_->GetContentSize().bottom;
    range.bottom = std::min(range.bottom, std::max(bottom, range.top));
    fit.bottom = std::min(fit.bottom, std::max(bottom, fit.top));
  }
  std::vector<LineInterval> intervals;
  int answer = context_->GetLineIntervalsFresh(lineIndex, range, fit, intervals);
  if (answer < 0 && (line.flags & CLayoutLine::kComment)) answer = 1;
  if (intervals.empty()) {
    if (!compare) {
      const std::int32_t start = line.StartPosition();
      line.segments.assign(1, CLineSegment{});
      line.SetStartPosition(start);
    }
    return answer - 1;
  }
  if (compare) return SameIntervals(line, intervals) ? 1 : 0;
  const std::int32_t start = line.StartPosition();
  line.segments.assign(intervals.size(), CLineSegment{});
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    CLineSegment& s = line.segments[i];
    s.intervalLeft = s.textLeft = s.textStart = intervals[i].left;
    s.intervalWidth = intervals[i].right - intervals[i].left;
    s.textRight = s.textEnd = intervals[i].right;
    if (intervals[i].owner != LineInterval::kFree) {
      s.flags |= CLineSegment::kBlocked;
      s.cellIndex = intervals[i].owner;
    }
  }
  line.SetStartPosition(start);
  ApplyIndents(line);
  return answer <= 0 ? answer - 1 : 0;
}

void CLineComposer::ApplyIndents(CLayoutLine& line) {
  CTextPart& part = *GetTextPart();
  const CLineSegment& first = line.segments.front();
  const CLineSegment& last = line.segments.back();
  const std::int32_t leftEnd = first.intervalLeft;
  const std::int32_t rightEnd = last.intervalLeft + last.intervalWidth;
  const bool firstLine = (line.flags & CLayoutLine::kParagraphStart) != 0;
  const std::int32_t left = WidenByPitchRatio(IndentLength(part, firstLine ? 2 : 0), line.ratioChar, line.ratioSpace);
  const std::int32_t right = WidenByPitchRatio(IndentLength(part, 1), line.ratioChar, line.ratioSpace);
  for (CLineSegment& s : line.segments) {
    if (s.flags & CLineSegment::kBlocked) continue;
    const std::int32_t intervalRight = s.intervalLeft + s.intervalWidth;
    s.textLeft = std::min(std::max(s.textLeft, leftEnd + left), intervalRight);
    s.textRight = std::max(std::min(s.textRight, rightEnd - right), s.textLeft);
  }
}

std::int32_t CLineComposer::FillLine(std::int32_t lineIndex, std::int32_t start, int passType) {
  CLayoutLine& line = *GetLine(lineIndex);
  ratioChar_ = line.ratioChar;
  ratioSpace_ = line.ratioSpace;
  cellIndex_ = 0;
  x_ = 0;
  elementDepth_ = 0;
  lineEnded_ = false;
  lastCellReached_ = kOpen;
  if (passType == 1) {
    const std::int32_t size = line.charSize;
    line.height = line.draftHeight = size;
    line.ascent = line.draftAscent = line.charAlignment == 0 ? size : line.charAlignment == 1 ? size / 2 : 0;
  }
  position_ = start;
  const std::int32_t count = line.SegmentCount();
  for (std::int32_t i = 0; i < count; ++i) {
    CLineSegment& segment = line.segments[static_cast<std::size_t>(i)];
    segment.start = position_;
    if (segment.flags & CLineSegment::kBlocked) continue;
    if (const LineKeisenCell* shown = currentRuledLine_ == lineIndex ? CellOfSegment(line, segment) : nullptr) {
      // Each cell fills its own segment from its text, whatever the cells before it left.
      const LineKeisenCell& cell = *shown;
      if (!(segment.flags & CLineSegment::kCellAlignment)) {
        segment.alignment = static_cast<std::uint16_t>(GetTextPart()->GetParaAlignment());
      }
      segment.flags |= CLineSegment::kCellTextStarts | CLineSegment::kLastText;
      // A segment covers its cell's tag; the first one starts where the line does.
      if (i > 0) segment.start = cell.textStart - cell.headerLength;
      position_ = cell.textStart;
      segmentEnd_ = cell.textEnd;
      const std::int32_t reached = FillSegment(line, segment, i);
      segmentEnd_ = kOpen;
      if (static_cast<std::size_t>(segment.cellIndex) < cellRoom_.size()) {
        cellRoom_[static_cast<std::size_t>(segment.cellIndex)] = std::max(segment.textRight - x_, 0);
      }
      EndCellPiece(line, segment, reached);
      continue;
    }
    segment.alignment = static_cast<std::uint16_t>(GetTextPart()->GetParaAlignment());
    bool laterText = false;
    for (std::int32_t k = i + 1; k < count; ++k) {
      if (!(line.segments[static_cast<std::size_t>(k)].flags & CLineSegment::kBlocked)) laterText = true;
    }
    if (!laterText) segment.flags |= CLineSegment::kLastText;
    if (!lineEnded_ && (segment.textRight > segment.textLeft || !laterText)) {
      position_ = FillSegment(line, segment, i);
    }
    if (segment.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) lineEnded_ = true;
  }
  if (currentRuledLine_ == lineIndex && ruledRowEnd_ > line.StartPosition()) {
    // A row line ends after its end unit, whatever its cells hold.
    position_ = ruledRowEnd_;
    const char16_t end = UnitAt(ruledRowEnd_ - 1);
    if (end == 12) line.flags |= CLayoutLine::kBreak12;
    if (end == 11) line.flags |= CLayoutLine::kBreak11;
    // Where the row ends (no further row line follows at once), its end
    // unit closes the paragraph even when no cell's text ran up to it (an
    // empty last cell): the line below starts a paragraph of its own. Marked
    // after the cells were aligned, so no cell is taken for a last line.
    if ((end == 11 || end == 12 || end == 14) && !IsCellSeparator(ruledRowEnd_) && !line.HasParagraphEnd() &&
        !line.segments.empty()) {
      auto last = std::find_if(line.segments.rbegin(), line.segments.rend(),
                               [](const CLineSegment& s) { return !(s.flags & CLineSegment::kBlocked); });
      CLineSegment& closing = last != line.segments.rend() ? *last : line.segments.back();
      closing.flags = (closing.flags | CLineSegment::kParagraphEnd) & ~CLineSegment::kLineBreak;
    }
  }
  if (passType == 1) ComputeVerticalMetrics(line, 0, cellIndex_);
  return position_;
}

bool CLineComposer::PlaceCurrentCell(const CLineSegment& segment, std::int32_t segmentIndex) {
  currentCells_ = 1;
  currentEnd_ = -1;
  groupLineEnd_ = 0;
  if (IsShownElement(position_)) {
    const std::int32_t first = cellIndex_;
    const std::int32_t x0 = x_;
    CTextElements& elements = *GetTextPart()->GetElements();
    const bool mark = IsCorrectionMarkElement(elements.GetElementType(position_));
    std::int32_t maximum = cellIndex_ == firstCell_ ? segment.textRight - segment.textLeft : kOpen;
    // A mark's text wraps like the text around it: it takes what is left of
    // the line, and on a full line its first cell breaks as that text would.
    if (mark && cellIndex_ != firstCell_) maximum = std::max(limit_ - x_, 0);
    groupEnd_ = -1;
    const std::int32_t correction = pitchCorrection_;
    PlaceElement(position_, maximum, segment, segmentIndex);
    currentCells_ = cellIndex_ - first;
    currentAdvance_ = x_ - x0;
    // The element stands on the grid as a whole: its advance is a widened
    // length, once, whatever its cells added while they were placed.
    pitchCorrection_ = correction;
    currentCorrection_ = ratioSpace_ != 0 && ratioChar_ + ratioSpace_ != 0
                             ? static_cast<std::int32_t>(static_cast<std::int64_t>(ratioSpace_) * currentAdvance_ /
                                                         (ratioChar_ + ratioSpace_))
                             : 0;
    currentEnd_ = mark && groupEnd_ > position_ ? groupEnd_ : elements.GetElementEnd(position_);
    if (mark && groupEnd_ > position_ && currentCells_ > 0 && IsLineEndUnit(UnitAt(groupEnd_ - 1))) {
      const LayoutCell& end = *box_->GetCell(cellIndex_ - 1);
      // A group too wide for the line breaks as any other; the line end does not count.
      if (end.position == groupEnd_ - 1 && (first == firstCell_ || x_ - end.FullAdvance() <= limit_)) {
        groupLineEnd_ = end.code;
      }
    }
    cellIndex_ = first;
    if (currentCells_ > 0) {
      x_ = x0;
      return true;
    }
    // An element without cells leaves only its width, after the cell before.
    if (cellIndex_ > firstCell_) box_->GetCell(cellIndex_ - 1)->spaceAfter += currentAdvance_;
    position_ = SkipTags(std::max(currentEnd_, position_ + 1));
    return false;
  }
  LayoutCell& cell = *box_->GetCell(cellIndex_);
  cell = LayoutCell{};
  const CharFormat format = SetupCell(cell, position_);
  MeasureAndSpace(cell, format, x_, segment);
  cell.x = x_;
  cell.segment = segmentIndex;
  currentAdvance_ = cell.FullAdvance();
  return true;
}

void CLineComposer::TakeGroupEndingLine() {
  const LayoutCell& end = *box_->GetCell(cellIndex_ + currentCells_ - 1);
  x_ += currentAdvance_ - end.FullAdvance();
  pitchCorrection_ = ClampedAdd(pitchCorrection_, currentCorrection_);
  cellIndex_ += currentCells_;
  position_ = SkipTags(currentEnd_);
  currentCells_ = 1;
  currentEnd_ = -1;
  groupLineEnd_ = 0;
}

void CLineComposer::CommitCell() {
  if (currentCells_ == 1 && currentEnd_ < 0) {
    pitchCorrection_ = ClampedAdd(pitchCorrection_, box_->GetCell(cellIndex_)->pitchCorrection);
  } else {
    pitchCorrection_ = ClampedAdd(pitchCorrection_, currentCorrection_);
  }
  x_ += currentAdvance_;
  cellIndex_ += currentCells_;
  const std::int32_t q = queue_.Current();
  if (currentEnd_ > position_) {
    position_ = SkipTags(currentEnd_);
  } else if (q >= 0 && queue_.At(q).position == position_ && queue_.At(q).plainNext) {
    ++position_;
  } else {
    position_ = NextLayoutPosition(position_);
  }
  currentCells_ = 1;
  currentEnd_ = -1;
}

void CLineComposer::BeginSegment(const CLayoutLine& line, const CLineSegment& segment) {
  x_ = segment.textLeft;
  limit_ = segment.textRight;
  firstCell_ = cellIndex_;
  distributionStart_ = firstCell_;
  columnWidth_ = line.columnWidth;
  std::fill(std::begin(accumulators_), std::end(accumulators_), 0);
  previousClass_ = 0;
  previousPunctuationClass_ = 0;
  previousCharSize_ = 0;
  {
    CTextPart& part = *GetTextPart();
    forbiddenMode_ = part.GetParaForbiddenMode();
    hangingMode_ = part.GetParaHangingMode();
    wordwrap_ = part.GetParaWordwrap();
    packingMode_ = part.GetParaPackingMode();
    hyphenation_ = part.GetParaHyphenation();
    hyphenZone_ = part.GetParaHyphenationMargin();
    typesetting_ = part.GetTypesetting();
  }
  pitchCorrection_ = ratioSpace_ != 0 && ratioChar_ + ratioSpace_ != 0
                         ? static_cast<std::int32_t>(static_cast<std::int64_t>(ratioSpace_) * segment.textLeft /
                                                     (ratioChar_ + ratioSpace_))
                         : 0;
  cellPlaced_ = false;
  inlineObjectMet_ = false;
  spacesHangAtBreak_ = line.keisenCells.empty();
}

std::int32_t CLineComposer::FillSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t segmentIndex) {
  BeginSegment(line, segment);
  const std::int32_t final = FinalEndUnit();
  position_ = SkipTags(position_);
  bool takenAnyway = false;
  while (position_ <= final && position_ < segmentEnd_) {
    if (!box_->Reserve(cellIndex_ + 1)) break;
    const char16_t unit = UnitAt(position_);
    if (takenAnyway && !IsLineEndUnit(unit)) break;
    if (!cellPlaced_ && !PlaceCurrentCell(segment, segmentIndex)) continue;
    cellPlaced_ = false;
    const LayoutCell& cell = *box_->GetCell(cellIndex_);
    const std::int32_t advance = currentAdvance_;
    const std::int32_t after = x_ + advance;
    const char16_t end = groupLineEnd_ != 0 ? groupLineEnd_ : unit;
    if (IsLineEndUnit(end)) {
      const bool finalUnit = groupLineEnd_ == 0 && position_ == final;
      if (finalUnit && cellIndex_ > 0 && x_ < limit_ && after > limit_ && !takenAnyway) break;
      if (end == 11) line.flags |= CLayoutLine::kBreak11;
      if (end == 12) line.flags |= CLayoutLine::kBreak12;
      if (end == 13) line.flags |= CLayoutLine::kBreak13;
      if (!finalUnit) segment.flags |= CLineSegment::kExplicitEnd;
      if (end == 16) {
        segment.flags = (segment.flags | CLineSegment::kLineBreak) & ~CLineSegment::kParagraphEnd;
      } else {
        segment.flags = (segment.flags | CLineSegment::kParagraphEnd) & ~CLineSegment::kLineBreak;
      }
      if (groupLineEnd_ != 0) {
        TakeGroupEndingLine();
        break;
      }
      // The end unit takes no room on the line.
      ++cellIndex_;
      position_ = finalUnit ? final + 1 : NextLayoutPosition(position_);
      break;
    }
    // A mark released at a line's start takes its half space back at a line's
    // end that never compresses: it starts half its glyph further on.
    const int* handling = typesetting_.punctuationHandling;
    const bool takesSpaceBack = handling[0] == 1 && handling[2] == 2 &&
                                cell.punctuationState == LayoutCell::kPunctuationReleased;
    const std::int32_t x0 = (advance == 0 ? x_ : after - advance) + (takesSpaceBack ? cell.width / 2 : 0);
    if (x0 < limit_ && after <= limit_) {
      CommitCell();
      continue;
    }
    if (cellIndex_ == 0) {
      if (!(segment.flags & CLineSegment::kLastText)) break;
      CommitCell();
      takenAnyway = true;
      continue;
    }
    if (!ResolveBreak(segment, segmentIndex, GetBreakClass(cell))) break;
  }
  cellPlaced_ = false;
  if (position_ >= segmentEnd_) segment.flags |= CLineSegment::kCellTextEnds;
  if (inlineObjectMet_) segment.flags |= CLineSegment::kInlineObject;
  lastCellReached_ = cellIndex_;
  FinishSegment(line, segment, x_ - segment.textLeft);
  line.widestExtent = std::max(line.widestExtent, x_);
  if (position_ > final) return final + 1;
  return LineEndPosition(position_);
}

}  // namespace mavo::ovmavo
