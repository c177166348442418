// Where a line really breaks when a cell does not fit, and how a finished
// segment's text is fitted to the segment's width.

#include <algorithm>

#include "editor-control/layout/line_composer.h"
#include "editor-control/model/text_part.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kTabUnit = 9;
constexpr std::int32_t kMaxFittedCells = 510;

// Break classes.
constexpr int kBreakBefore = 0;
constexpr int kNoBreakAfterPrevious = 2;
constexpr int kInsideWord = 3;
constexpr int kWordSpace = 4;
constexpr int kStartForbidden = 16;
constexpr int kAfterEndForbidden = 17;

// Word classes.
constexpr int kWordNone = 0;
constexpr int kWordSpaceClass = 1;
constexpr int kWordLetter = 2;
constexpr int kWordDigit = 3;
constexpr int kWordPoint = 4;

}  // namespace

bool CLineComposer::IsHangingPunctuation(char16_t code) {
  switch (code) {
    case u',':
    case u'.':
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF61:
    case 0xFF64:
      return true;
    default:
      return false;
  }
}

// A character in both lists counts as line-start forbidden only.
bool CLineComposer::IsLineStartForbidden(char16_t code) const {
  int index = 0;
  return GetTextPart()->FindLineHeadForbidden(code, index);
}

bool CLineComposer::IsLineEndForbidden(char16_t code) const {
  int index = 0;
  return !IsLineStartForbidden(code) && GetTextPart()->FindLineEndForbidden(code, index);
}

int CLineComposer::GetWordClass(const LayoutCell& cell) const {
  constexpr std::uint32_t kHalfProportional = LayoutCell::kNotFullWidth | LayoutCell::kProportional;
  if ((cell.flags & kHalfProportional) != kHalfProportional) return kWordNone;
  if (cell.flags & LayoutCell::kInterWordSpace) return kWordSpaceClass;
  if (wordwrap_ == 1) return kWordLetter;
  const char16_t c = cell.code;
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'') return kWordLetter;
  if (c >= u'0' && c <= u'9') return kWordDigit;
  if ((c == u',' || c == u'.') && wordwrap_ == 2) return kWordPoint;
  return kWordNone;
}

int CLineComposer::GetBreakClass(const LayoutCell& cell) const {
  const LayoutCell* previous = cellIndex_ > firstCell_ ? box_->GetCell(cellIndex_ - 1) : nullptr;
  if (previous && (previous->flags & LayoutCell::kNoBreakAfter)) return kNoBreakAfterPrevious;
  if (forbiddenMode_ != 0) {
    if (IsLineStartForbidden(cell.code)) return kStartForbidden;
    if (previous && IsLineEndForbidden(previous->code)) return kAfterEndForbidden;
  }
  if (!(cell.flags & LayoutCell::kNotFullWidth) || wordwrap_ == 0) return kBreakBefore;
  if (cell.flags & LayoutCell::kInterWordSpace) return kWordSpace;
  return GetWordClass(cell) != kWordNone ? kInsideWord : kBreakBefore;
}

bool CLineComposer::WordClassesChain(int previous, int cell) {
  if (cell == previous) return cell == kWordLetter || cell == kWordDigit;
  if (cell == kWordSpaceClass) return previous == kWordLetter || previous == kWordDigit;
  return cell == kWordPoint && previous == kWordDigit;
}

void CLineComposer::MoveBreakPoint(std::int32_t index) {
  const LayoutCell& cell = *box_->GetCell(index);
  cellIndex_ = index;
  position_ = cell.position;
  x_ = cell.x;
}

// Never back to the segment's first cell: a line must keep at least one.
bool CLineComposer::StepBackBreakPoint() {
  if (cellIndex_ - 1 <= firstCell_) return false;
  MoveBreakPoint(cellIndex_ - 1);
  return true;
}

bool CLineComposer::ResolveBreak(const CLineSegment& segment, int breakClass) {
  const std::int32_t firstBreak = cellIndex_;
  const LayoutCell& cell = *box_->GetCell(cellIndex_);
  const bool lastHanging = (segment.flags & CLineSegment::kLastText) && hangingMode_ != 0;
  switch (breakClass) {
    case kStartForbidden:
      if (lastHanging && IsHangingPunctuation(cell.code)) {
        CommitCell();
        if (!IsLineStartForbidden(UnitAt(position_))) return true;
        MoveBreakPoint(firstBreak);
      }
      PushOutForbidden(firstBreak);
      return false;
    case kAfterEndForbidden:
      PushOutForbidden(firstBreak);
      return false;
    case kNoBreakAfterPrevious:
      BackUpNoBreakChain(firstBreak);
      return false;
    case kInsideWord:
      BreakWord(firstBreak);
      return false;
    case kWordSpace:
      // Taken anyway: the fit takes its width out again.
      CommitCell();
      return true;
    default:
      return false;
  }
}

void CLineComposer::PushOutForbidden(std::int32_t firstBreak) {
  while (IsLineStartForbidden(box_->GetCell(cellIndex_)->code)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
  const std::int32_t reached = cellIndex_;
  BackUpNoBreakChain(firstBreak);
  if (cellIndex_ == reached && GetWordClass(*box_->GetCell(cellIndex_)) != kWordNone) BreakWord(firstBreak);
  while (cellIndex_ > firstCell_ && IsLineEndForbidden(box_->GetCell(cellIndex_ - 1)->code)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
}

void CLineComposer::BackUpNoBreakChain(std::int32_t firstBreak) {
  constexpr std::uint32_t kHeld = LayoutCell::kSameElementFollows | LayoutCell::kNoBreakAfter;
  while (cellIndex_ > firstCell_ && (box_->GetCell(cellIndex_ - 1)->flags & kHeld)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
}

// Back to the start of the word; a word that starts the segment is broken
// where it overflows.
void CLineComposer::BreakWord(std::int32_t firstBreak) {
  if (wordwrap_ == 0) return;
  while (cellIndex_ > firstCell_) {
    const LayoutCell& cell = *box_->GetCell(cellIndex_);
    const LayoutCell& previous = *box_->GetCell(cellIndex_ - 1);
    if (previous.flags & LayoutCell::kSameElementFollows) break;
    const int c = GetWordClass(cell);
    const int p = GetWordClass(previous);
    const bool pointBetweenDigits = p == kWordPoint && c == kWordDigit && cellIndex_ - 2 >= firstCell_ &&
                                    GetWordClass(*box_->GetCell(cellIndex_ - 2)) == kWordDigit;
    if (!WordClassesChain(p, c) && !pointBetweenDigits) return;
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
}

void CLineComposer::FinishSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t textWidth) {
  const bool ended = (segment.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) != 0;
  // The end unit takes no room; the last counted cell is the one before it.
  const std::int32_t lastCell = ended ? cellIndex_ - 2 : cellIndex_ - 1;
  std::int32_t remaining = textWidth - (segment.textRight - segment.textLeft);
  std::int32_t hung = 0;
  const bool fillUnits = box_->HasFill();
  const bool wasAligned = (segment.flags & CLineSegment::kAligned) != 0;
  const bool lastFitted = (segment.flags & CLineSegment::kFitted) != 0;
  bool fitted = false;
  bool fit = !ended;
  if (ended && (!wasAligned || lastFitted)) {
    fit = remaining > kFitTolerance || fillUnits || segment.alignment == 3 || segment.alignment == 4 ||
          (line.justification != 0 && line.keisenCells.empty() && remaining > 0);
  }
  if (fit && lastCell >= firstCell_) {
    fitted = FitSegment(line, segment, remaining, hung) == 1;
  }
  if (!wasAligned) {
    segment.textStart = segment.textLeft;
    const std::int32_t leftover = std::max<std::int32_t>(0, -remaining);
    if (!fitted && segment.alignment == 1) segment.textStart += leftover / 2;
    if (!fitted && segment.alignment == 2) segment.textStart += leftover;
    segment.textEnd = segment.textStart + (segment.textRight - segment.textLeft) + remaining;
    line.widestExtent = std::max(line.widestExtent, segment.textEnd + hung);
    segment.flags = (segment.flags & ~CLineSegment::kFitted) | (fitted ? CLineSegment::kFitted : 0u);
    segment.flags |= CLineSegment::kAligned;
  }
  // The cells stand where the fit and the alignment put them.
  std::int32_t x = segment.textStart;
  for (std::int32_t i = firstCell_; i < cellIndex_; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    cell.x = x;
    if (i <= lastCell) x += cell.FullAdvance();
  }
}

int CLineComposer::FitSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t& remaining,
                              std::int32_t& hung) {
  const bool ended = (segment.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) != 0;
  std::int32_t lastCell = ended ? cellIndex_ - 2 : cellIndex_ - 1;
  if (cellIndex_ > kMaxFittedCells && remaining < 0) return 0;
  LayoutCell* last = box_->GetCell(lastCell);
  if (last->code == kTabUnit && remaining > kFitTolerance) {
    if (last->width - remaining < line.columnWidth) return 0;
    last->width -= remaining;
    remaining = 0;
  }
  if (last->flags & LayoutCell::kInterWordSpace) {
    const std::int32_t advance = last->FullAdvance();
    remaining -= advance;
    hung += advance;
    --lastCell;
  }
  if ((segment.flags & CLineSegment::kLastText) && hangingMode_ != 0 && lastCell >= firstCell_ &&
      IsHangingPunctuation(box_->GetCell(lastCell)->code)) {
    LayoutCell& cell = *box_->GetCell(lastCell);
    if (remaining > 0) {
      const std::int32_t compressible = cell.punctuationAmount;
      if (remaining > compressible + kFitTolerance) {
        remaining -= cell.FullAdvance();
        hung += cell.width;
      } else if (compressible >= remaining) {
        remaining -= cell.CompressPunctuationSpace(remaining);
      }
    }
    accumulators_[0] = accumulators_[1] = 0;
    --lastCell;
  }
  if (remaining >= -kFitTolerance && remaining <= kFitTolerance) return 1;
  if (remaining > kFitTolerance) return packingMode_ == 0 ? 1 : -1;
  const std::int32_t leftover = -remaining;
  if (box_->HasFill()) {
    std::int32_t fills = 0;
    for (std::int32_t i = firstCell_; i <= lastCell; ++i) fills += (box_->GetCell(i)->flags & LayoutCell::kFill) ? 1 : 0;
    if (fills > 0) {
      const std::int32_t share = leftover / fills;
      for (std::int32_t i = firstCell_; i <= lastCell; ++i) {
        LayoutCell& cell = *box_->GetCell(i);
        if (cell.flags & LayoutCell::kFill) cell.width += share;
      }
      remaining += share * fills;
      return 1;
    }
  }
  if (segment.alignment == 3 || segment.alignment == 4) {
    if (DistributeEvenly(segment, leftover, lastCell) != 1) return 0;
    remaining = 0;
    return 1;
  }
  return 0;
}

int CLineComposer::DistributeEvenly(const CLineSegment& segment, std::int32_t leftover, std::int32_t lastCell) {
  const bool halfAtEnds = segment.alignment == 4;
  std::int32_t places = 0;
  for (std::int32_t i = firstCell_; i < lastCell; ++i) places += (box_->GetCell(i)->flags & LayoutCell::kFixed) ? 0 : 1;
  if (places == 0) return 0;
  const std::int32_t shares = places + (halfAtEnds ? 1 : 0);
  const std::int32_t share = leftover / shares;
  std::int32_t extra = leftover % shares;
  for (std::int32_t i = firstCell_; i < lastCell; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (cell.flags & LayoutCell::kFixed) continue;
    cell.spaceAfter += share + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
  }
  if (halfAtEnds) {
    box_->GetCell(firstCell_)->spaceBefore += share / 2;
    box_->GetCell(lastCell)->spaceAfter += share - share / 2;
  }
  return 1;
}

}  // namespace mavo::ovmavo
