// Where a line really breaks when a cell does not fit, and how a finished
// segment's text is fitted to the segment's width.

#include <algorithm>
#include <vector>

#include "editor-control/layout/line_composer.h"
#include "platform/fonts/text_library.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kTabUnit = 9;
constexpr char16_t kSpaceUnit = 32;
// Bounds stretching only: FitSegment still compresses a longer line.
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

// What each packing mode compresses, in its order: 1 punctuation space,
// 2 inter-word space, 3 letter spacing.
constexpr int kCompressOrder[10][3] = {{0, 0, 0}, {1, 2, 3}, {2, 1, 3}, {1, 2, 0}, {2, 1, 0},
                                       {1, 3, 0}, {2, 3, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
constexpr int kPunctuationKind = 1;
constexpr int kSpaceKind = 2;
constexpr int kLetterKind = 3;

// The places index typesetting_.punctuationHandling; kCompressFirst and kNeverCompress below are
// values found in its entries.
constexpr int kPlaceStart = 0;
constexpr int kPlaceMiddle = 1;
constexpr int kPlaceEnd = 2;
constexpr int kCompressFirst = 3;
constexpr int kNeverCompress = 2;

// A packing mode outside 0 to 9 is read as mode 0, whose row is all zeros, so nothing is
// compressed.
const int* OrderOf(int packingMode) {
  return kCompressOrder[packingMode >= 0 && packingMode <= 9 ? packingMode : 0];
}

// The half-width forms 0xFF61 and 0xFF64 hang as well but are not listed here, so FitSegment does
// not take half their width off when they hang.
bool IsJapaneseStop(char16_t c) { return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E; }

bool Compresses(int packingMode, int kind) {
  const int* order = OrderOf(packingMode);
  return order[0] == kind || order[1] == kind || order[2] == kind;
}

// Gives each place share (one more to the first extra places) unless the
// cap is below the share, then the cap; answers what was given.
template <class Give>
std::int32_t Spread(std::int32_t amount, std::int32_t places, std::int32_t cap, Give give) {
  if (places <= 0 || amount <= 0) return 0;
  // An amount of 10 over 4 places gives 3, 3, 2, 2 and answers 10. With a cap of 1 each place gets
  // 1 and the answer is 4, which leaves 6 for the caller's next step.
  const std::int32_t share = amount / places;
  if (cap >= share) {
    const std::int32_t extra = amount % places;
    for (std::int32_t i = 0; i < places; ++i) give(i, share + (i < extra ? 1 : 0));
    return amount;
  }
  for (std::int32_t i = 0; i < places; ++i) give(i, cap);
  return cap * places;
}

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

// Only cells that are both proportional and not full width can belong to a word. With wordwrap_ 1
// each such cell except a space counts as a letter, so punctuation stays with its word; otherwise
// just ASCII letters, the apostrophe and digits do, and with wordwrap_ 2 comma and point too.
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

// Decides what ResolveBreak does with the cell that overflows. The tests run from the strongest
// rule to the weakest: a hold by the cell before wins over the forbidden lists, and these win over
// spaces and words. The segment's first cell has no previous cell to be held by.
int CLineComposer::GetBreakClass(const LayoutCell& cell) const {
  const LayoutCell* previous = cellIndex_ > firstCell_ ? box_->GetCell(cellIndex_ - 1) : nullptr;
  if (previous && (previous->flags & LayoutCell::kNoBreakAfter)) return kNoBreakAfterPrevious;
  if (forbiddenMode_ != 0) {
    if (IsLineStartForbidden(cell.code)) return kStartForbidden;
    if (previous && IsLineEndForbidden(previous->code)) return kAfterEndForbidden;
  }
  // A space where the line breaks stays at its end, as a space between
  // words does: the next line never starts with it.
  if (cell.code == kSpaceUnit && spacesHangAtBreak_) return kWordSpace;
  // A surrogate pair's second unit takes no room and never starts a line.
  if (previous && platform::TexIsLowSurrogate(cell.code) && platform::TexIsHighSurrogate(previous->code)) {
    return kWordSpace;
  }
  // Full-width cells can be broken before anywhere, and so can all others when word wrap is off.
  if (!(cell.flags & LayoutCell::kNotFullWidth) || wordwrap_ == 0) return kBreakBefore;
  if (cell.flags & LayoutCell::kInterWordSpace) return kWordSpace;
  return GetWordClass(cell) != kWordNone ? kInsideWord : kBreakBefore;
}

// Tells whether cell continues the word that previous belongs to. A space joins the word before it
// but no word goes on after it, and a letter next to a digit does not chain. A digit after a point
// does not chain either; BreakWord tests for that case itself.
bool CLineComposer::WordClassesChain(int previous, int cell) {
  if (cell == previous) return cell == kWordLetter || cell == kWordDigit;
  if (cell == kWordSpaceClass) return previous == kWordLetter || previous == kWordDigit;
  return cell == kWordPoint && previous == kWordDigit;
}

// Sets cell index, text position and x together, since the next line starts from position_ while
// the cells of this one end at cellIndex_. The cell must already have been composed, as its stored
// position and x are used.
void CLineComposer::MoveBreakPoint(std::int32_t index) {
  const LayoutCell& cell = *box_->GetCell(index);
  cellIndex_ = index;
  position_ = cell.position;
  x_ = cell.x;
  if (!(cell.flags & LayoutCell::kElementStart)) return;
  // A break before an element's first cell leaves the element's opening
  // tags (its header and part tags) to the next line with it.
  CTextPart& part = *GetTextPart();
  while (position_ > 0) {
    const char16_t unit = UnitAt(position_ - 1);
    if (unit != tag::kPartOpenEnd && unit != tag::kTrailerEnd) break;
    const std::int32_t length = part.TagLengthBefore(position_ - 1, unit);
    // A tag is stepped over only when its length leads back to an opening unit; otherwise the
    // position stays behind the last tag that was whole.
    if (length < 1 || length > position_ || UnitAt(position_ - length) != tag::kOpen) break;
    position_ -= length;
  }
}

// Never back to the segment's first cell: a line must keep at least one.
bool CLineComposer::StepBackBreakPoint() {
  // With firstCell_ 0 the lowest break reached is cell 1. On false nothing has moved, and the
  // callers then fall back to the place of overflow.
  if (cellIndex_ - 1 <= firstCell_) return false;
  MoveBreakPoint(cellIndex_ - 1);
  return true;
}

// Holds the running state of composition but not the cells themselves, so cells written after the
// mark stay in the box when Restore goes back.
CLineComposer::PassMark CLineComposer::Mark() const {
  PassMark mark{position_,       cellIndex_,    x_,          {}, previousClass_, previousPunctuationClass_,
                previousCharSize_, currentAdvance_, currentCells_, currentEnd_, pitchCorrection_, currentCorrection_};
  std::copy(std::begin(accumulators_), std::end(accumulators_), mark.accumulators);
  return mark;
}

void CLineComposer::Restore(const PassMark& mark) {
  position_ = mark.position;
  cellIndex_ = mark.cellIndex;
  x_ = mark.x;
  std::copy(std::begin(mark.accumulators), std::end(mark.accumulators), accumulators_);
  previousClass_ = mark.previousClass;
  previousPunctuationClass_ = mark.previousPunctuationClass;
  previousCharSize_ = mark.previousCharSize;
  currentAdvance_ = mark.currentAdvance;
  currentCells_ = mark.currentCells;
  currentEnd_ = mark.currentEnd;
  pitchCorrection_ = mark.pitchCorrection;
  currentCorrection_ = mark.currentCorrection;
  // A cell measured ahead belongs to the abandoned attempt, so it must not be taken as the current
  // one.
  cellPlaced_ = false;
}

// Sums what the accumulators hold for the kinds this packing mode compresses. SqueezeChain leaves
// out the current cell's letter spacing because OwnCompressible adds it again; without that it
// would count twice.
std::int32_t CLineComposer::CompressibleAmount(bool withoutCurrentSpacing) const {
  std::int32_t amount = 0;
  if (Compresses(packingMode_, kPunctuationKind)) amount += accumulators_[kPunctTotal];
  if (Compresses(packingMode_, kSpaceKind)) amount += accumulators_[kSpaceTotal];
  if (Compresses(packingMode_, kLetterKind)) {
    amount += accumulators_[kLetterTotal];
    if (withoutCurrentSpacing) amount -= box_->GetCell(cellIndex_)->letterSpacing;
  }
  return amount;
}

// What the cell itself could give up if it became the last of the line. A fixed cell gives
// nothing, and a space between words counts with minimumSpace_ in place of its letter spacing.
// Punctuation that may shrink at the end but not in the middle adds half its width: width 20 and
// spacing 2 give 12.
std::int32_t CLineComposer::OwnCompressible(const LayoutCell& cell) const {
  if (cell.flags & LayoutCell::kFixed) return 0;
  std::int32_t own = cell.letterSpacing;
  if (cell.flags & LayoutCell::kInterWordSpace) own = minimumSpace_;
  const bool spaced = cell.punctuationState == LayoutCell::kPunctuationSpaced ||
                      cell.punctuationState == LayoutCell::kPunctuationCompressed;
  const int* handling = typesetting_.punctuationHandling;
  if (spaced && handling[kPlaceMiddle] == kNeverCompress && handling[kPlaceEnd] != kNeverCompress) {
    own += cell.width / 2;
  }
  return own;
}

bool CLineComposer::SqueezeForbidden(const CLineSegment& segment, std::int32_t segmentIndex) {
  // Mode 0 compresses nothing, so forbidden characters go to the next line at once. The other two
  // kinds are tried in every mode and may still pass on the cell's own amount and the tolerance.
  return packingMode_ != 0 && SqueezeChain(SqueezeKind::kForbidden, segment, segmentIndex);
}

bool CLineComposer::SqueezeNoBreakChain(const CLineSegment& segment, std::int32_t segmentIndex) {
  return SqueezeChain(SqueezeKind::kNoBreak, segment, segmentIndex);
}

bool CLineComposer::SqueezeWord(const CLineSegment& segment, std::int32_t segmentIndex) {
  return SqueezeChain(SqueezeKind::kWord, segment, segmentIndex);
}

// Tries to keep a whole chain in the line by taking its cells one at a time while compression
// could still make room. It succeeds as a whole or not at all: when one cell goes too far, the
// state from before the first is restored, and ResolveBreak moves the break back instead.
bool CLineComposer::SqueezeChain(SqueezeKind kind, const CLineSegment& segment, std::int32_t segmentIndex) {
  const PassMark mark = Mark();
  const std::int32_t final = FinalEndUnit();
  const int* handling = typesetting_.punctuationHandling;
  int wordClass = GetWordClass(*box_->GetCell(cellIndex_));
  const auto fail = [&] {
    Restore(mark);
    return false;
  };
  for (;;) {
    const LayoutCell& cell = *box_->GetCell(cellIndex_);
    const std::int32_t bound = CompressibleAmount(true) + OwnCompressible(cell) + kFitTolerance;
    // The overflow must stay below the bound. With x_ 95, an advance of 10 and a limit of 100 the
    // overflow is 5, so a bound of 6 passes and a bound of 5 fails.
    if (x_ + currentAdvance_ - limit_ >= bound) return fail();
    const char16_t taken = cell.code;
    const bool holds = (cell.flags & LayoutCell::kNoBreakAfter) != 0;
    const std::int32_t ownAmount = cell.punctuationAmount;
    const bool punctuation = cell.punctuationState == LayoutCell::kPunctuationSpaced ||
                             cell.punctuationState == LayoutCell::kPunctuationCompressed;
    CommitCell();
    bool chainEnds = position_ > final || IsLineEndUnit(UnitAt(position_));
    if (kind == SqueezeKind::kForbidden) {
      // The chain goes on while the next unit may not start a line or the one just taken may not
      // end it, so a closing bracket followed by a stop is taken as one if the stop is forbidden
      // at the start.
      chainEnds = chainEnds || (!IsLineStartForbidden(UnitAt(position_)) && !IsLineEndForbidden(taken));
    }
    if (kind == SqueezeKind::kNoBreak) chainEnds = chainEnds || !holds;
    if (chainEnds) {
      // Punctuation that may not shrink at the line end must fit without
      // its own half space.
      const bool endHeld = kind == SqueezeKind::kNoBreak && punctuation && handling[kPlaceEnd] == kNeverCompress &&
                           handling[kPlaceMiddle] != kNeverCompress;
      if (endHeld && x_ - limit_ >= bound - ownAmount) return fail();
      return true;
    }
    if (!box_->Reserve(cellIndex_ + 1) || !PlaceCurrentCell(segment, segmentIndex)) return fail();
    if (kind == SqueezeKind::kWord) {
      const int next = GetWordClass(*box_->GetCell(cellIndex_));
      if (!WordClassesChain(wordClass, next)) {
        // The word is in; the cell after it is measured already.
        cellPlaced_ = true;
        return true;
      }
      wordClass = next;
    }
  }
}

// Called for the cell that does not fit. True means that the cell, and perhaps a chain after it,
// was taken into the line and the fit must deal with the excess; false means that the line breaks
// at cellIndex_, which may have been moved back.
bool CLineComposer::ResolveBreak(CLineSegment& segment, std::int32_t segmentIndex, int breakClass) {
  const std::int32_t firstBreak = cellIndex_;
  const LayoutCell& cell = *box_->GetCell(cellIndex_);
  const bool lastHanging = (segment.flags & CLineSegment::kLastText) && hangingMode_ != 0;
  // A tab with a column left before the limit stays; the fit shrinks it.
  if (cell.code == kTabUnit && limit_ - x_ >= columnWidth_) {
    CommitCell();
    return true;
  }
  switch (breakClass) {
    case kStartForbidden:
      if (lastHanging && IsHangingPunctuation(cell.code)) {
        CommitCell();
        // Only one mark may hang. If the next unit may not start a line either, the break returns
        // to the mark and both are pushed out with the character before them.
        if (!IsLineStartForbidden(UnitAt(position_))) return true;
        MoveBreakPoint(firstBreak);
      } else if (!lastHanging && SqueezeForbidden(segment, segmentIndex)) {
        return true;
      }
      PushOutForbidden(segment, firstBreak);
      return false;
    case kAfterEndForbidden:
      if (!lastHanging && SqueezeForbidden(segment, segmentIndex)) return true;
      PushOutForbidden(segment, firstBreak);
      return false;
    case kNoBreakAfterPrevious:
      if (SqueezeNoBreakChain(segment, segmentIndex)) return true;
      BackUpNoBreakChain(firstBreak);
      return false;
    case kInsideWord:
      if (SqueezeWord(segment, segmentIndex)) return true;
      BreakWord(segment, firstBreak);
      return false;
    case kWordSpace:
      // Taken anyway: the fit takes its width out again.
      CommitCell();
      return true;
    default:
      // The break stands right before the overflowing cell, so nothing has to move.
      return false;
  }
}

// Moves the break back until the next line starts with an allowed character, no held pair is split
// and this line does not end with a forbidden one. If the segment's start is reached first, the
// rule is given up and the line breaks where it overflowed. For A, B and a stop that overflows,
// the break goes before B.
void CLineComposer::PushOutForbidden(CLineSegment& segment, std::int32_t firstBreak) {
  while (IsLineStartForbidden(box_->GetCell(cellIndex_)->code)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
  const std::int32_t reached = cellIndex_;
  BackUpNoBreakChain(firstBreak);
  // A word is looked for only when no held chain moved the break, because a chain has already
  // found its own start.
  if (cellIndex_ == reached && GetWordClass(*box_->GetCell(cellIndex_)) != kWordNone) {
    BreakWord(segment, firstBreak);
  }
  // Stepping back can leave an opening bracket at the line's end, so it goes to the next line as
  // well.
  while (cellIndex_ > firstCell_ && IsLineEndForbidden(box_->GetCell(cellIndex_ - 1)->code)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
}

void CLineComposer::BackUpNoBreakChain(std::int32_t firstBreak) {
  constexpr std::uint32_t kHeld = LayoutCell::kSameElementFollows | LayoutCell::kNoBreakAfter;
  // A cell tied to the next one by its element or by a no-break flag cannot be the last of the
  // line. A chain that reaches back to the segment's start is broken at firstBreak.
  while (cellIndex_ > firstCell_ && (box_->GetCell(cellIndex_ - 1)->flags & kHeld)) {
    if (!StepBackBreakPoint()) return MoveBreakPoint(firstBreak);
  }
}

// Back to the start of the word, then a hyphenation inside it; a word that
// starts the segment and cannot be hyphenated is broken where it overflows.
void CLineComposer::BreakWord(CLineSegment& segment, std::int32_t firstBreak) {
  if (wordwrap_ == 0) return;
  bool atSegmentStart = false;
  while (cellIndex_ > firstCell_) {
    const LayoutCell& cell = *box_->GetCell(cellIndex_);
    const LayoutCell& previous = *box_->GetCell(cellIndex_ - 1);
    if (previous.flags & LayoutCell::kSameElementFollows) break;
    const int c = GetWordClass(cell);
    const int p = GetWordClass(previous);
    // Keeps a number such as 12,500 whole: the comma chains to the 2 before it, but the 5 after
    // the comma needs this extra look two cells back.
    const bool pointBetweenDigits = p == kWordPoint && c == kWordDigit && cellIndex_ - 2 >= firstCell_ &&
                                    GetWordClass(*box_->GetCell(cellIndex_ - 2)) == kWordDigit;
    if (!WordClassesChain(p, c) && !pointBetweenDigits) break;
    if (!StepBackBreakPoint()) {
      // StepBackBreakPoint stops one cell short of the segment's first, so the word start has to
      // be set to firstCell_ by hand below.
      atSegmentStart = true;
      break;
    }
  }
  const std::int32_t wordStart = atSegmentStart ? firstCell_ : cellIndex_;
  if (Hyphenate(segment, wordStart, firstBreak)) return;
  // A word that starts later in the segment keeps the break at its start and moves whole to the
  // next line.
  if (atSegmentStart) MoveBreakPoint(firstBreak);
}

// Looks for the last hyphenation point that leaves room for a hyphen, and moves the break there.
// On false the break is untouched, so BreakWord can still choose.
bool CLineComposer::Hyphenate(CLineSegment& segment, std::int32_t wordStart, std::int32_t overflowCell) {
  const std::int32_t perSide = std::max(typesetting_.hyphenMinimumPerSide, 1);
  // With two cells per side the word needs at least six cells up to and including the overflowing
  // one; five or fewer are not divided.
  if (hyphenation_ == 0 || overflowCell - wordStart + 1 <= 2 * perSide + 1) return false;
  // A word that starts within the hyphenation zone before the limit leaves only a small gap when
  // it moves whole, so it is not divided.
  if (limit_ - hyphenZone_ < box_->GetCell(wordStart)->x) return false;
  const std::int32_t bound = CompressibleAmount(false) + kFitTolerance;
  // Going backward finds the longest part that fits. The loop condition keeps perSide cells before
  // the hyphen, and the test inside keeps as many after it.
  for (std::int32_t i = overflowCell - 1; i - wordStart + 1 >= perSide; --i) {
    const LayoutCell& cell = *box_->GetCell(i);
    if (!(cell.flags & LayoutCell::kHyphenPointAfter) || overflowCell - i < perSide) continue;
    const std::int32_t hyphen = MeasureCharacter(cell.position, u'-', cell.font);
    if (cell.x + cell.FullAdvance() + hyphen - limit_ > bound) continue;
    // The hyphenation point itself shows as the hyphen that ends the line.
    const std::int32_t hyphenPosition = box_->GetCell(i + 1)->position - 1;
    MoveBreakPoint(i + 1);
    PlaceHyphenCell(hyphenPosition, cell, box_->GetCell(cellIndex_)->segment);
    segment.flags |= CLineSegment::kHyphenated;
    return true;
  }
  return false;
}

// Overwrites the slot at cellIndex_, which held the first cell after the break. position_ is left
// as it is, so the next line composes that character again from the text. Resetting the slot first
// clears the old cell's flags and spacing.
void CLineComposer::PlaceHyphenCell(std::int32_t position, const LayoutCell& before, std::int32_t segmentIndex) {
  const std::int32_t hyphen = MeasureCharacter(before.position, u'-', before.font);
  LayoutCell& shown = *box_->GetCell(cellIndex_);
  shown = LayoutCell{};
  shown.position = position;
  shown.code = u'-';
  shown.font = before.font;
  shown.height = before.height;
  shown.width = hyphen;
  shown.x = x_;
  shown.segment = segmentIndex;
  shown.depth = before.depth;
  shown.flags = LayoutCell::kNotFullWidth | (before.flags & LayoutCell::kProportional);
  x_ += hyphen;
  ++cellIndex_;
}

// Fits the segment's text to its width, aligns it and gives the cells their final x. A segment
// already aligned keeps its start and end, and its cells are only set out again.
void CLineComposer::FinishSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t textWidth) {
  const bool ended = (segment.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) != 0;
  // The end unit takes no room; the last counted cell is the one before it.
  const std::int32_t lastCell = ended ? cellIndex_ - 2 : cellIndex_ - 1;
  // Above zero the text is too wide, below zero room is left: text of 1050 in a segment of 1000
  // gives 50. FitSegment changes the value as it gains or spends room.
  std::int32_t remaining = textWidth - (segment.textRight - segment.textLeft);
  std::int32_t hung = 0;
  const bool fillUnits = box_->HasFill();
  const bool wasAligned = (segment.flags & CLineSegment::kAligned) != 0;
  const bool lastFitted = (segment.flags & CLineSegment::kFitted) != 0;
  bool fitted = false;
  // A cell's text that ends in its segment is not spread over the cell.
  const bool pieceEnds = ended || (segment.flags & CLineSegment::kCellTextEnds) != 0;
  bool fit = !pieceEnds;
  // Text that ends here is normally left at its natural width. It is fitted when it overflows, has
  // fill cells or is distributed, or when a justified line without keisen cells is nearly full:
  // with lastLineValue 200, up to 198 units may be missing.
  if (pieceEnds && (!wasAligned || lastFitted)) {
    fit = remaining > kFitTolerance || fillUnits || segment.alignment == 3 || segment.alignment == 4 ||
          (line.justification != 0 && line.keisenCells.empty() && remaining > 1 - typesetting_.lastLineValue);
  }
  if (fit && lastCell >= firstCell_) {
    fitted = FitSegment(line, segment, remaining, hung) == 1;
  }
  if (!wasAligned) {
    segment.textStart = segment.textLeft;
    const std::int32_t leftover = std::max<std::int32_t>(0, -remaining);
    // Alignment 1 moves the text by half the room and 2 by all of it. Fitted text already fills
    // the segment and must not be moved.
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
    // The end unit gets the x behind the text but adds no advance.
    if (i <= lastCell) x += cell.FullAdvance();
  }
}

// Answers 1 when the text counts as fitted and 0 when alignment has to place it. The order
// matters: what hangs at the end is taken out first, then excess is compressed, and only room that
// is left is spread. remaining and hung are updated on both answers.
int CLineComposer::FitSegment(CLayoutLine& line, CLineSegment& segment, std::int32_t& remaining,
                              std::int32_t& hung) {
  const bool ended = (segment.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) != 0;
  std::int32_t lastCell = ended ? cellIndex_ - 2 : cellIndex_ - 1;
  // The work line's count includes its header cell.
  if (cellIndex_ + 1 > kMaxFittedCells && remaining < 0) return 0;
  LayoutCell* last = box_->GetCell(lastCell);
  if (last->code == kTabUnit && remaining > kFitTolerance) {
    // The tab may shrink only as far as one column. A tab of 120 with an excess of 50 and a column
    // of 40 goes to 70; an excess of 90 would be refused.
    if (last->width - remaining < line.columnWidth) return 0;
    last->width -= remaining;
    remaining = 0;
  }
  // A space the break left at the line's end hangs past it.
  if ((last->flags & LayoutCell::kInterWordSpace) || (last->code == kSpaceUnit && !ended && spacesHangAtBreak_)) {
    const std::int32_t advance = last->FullAdvance();
    remaining -= advance;
    hung += advance;
    if ((last->flags & LayoutCell::kInterWordSpace) && !(last->flags & LayoutCell::kFixed) &&
        accumulators_[kSpaceCount] > 0 && Compresses(packingMode_, kSpaceKind)) {
      --accumulators_[kSpaceCount];
      // A hanging space can no longer be compressed, so what it added to the total is taken out.
      // An advance of 30 with no pitch correction and a minimum of 20 takes out 10.
      const std::int32_t added = std::max(advance - last->pitchCorrection - minimumSpace_, 0);
      accumulators_[kSpaceTotal] = std::max(accumulators_[kSpaceTotal] - added, 0);
    }
    --lastCell;
    // More spaces the break left before it hang with it.
    while (!ended && spacesHangAtBreak_ && lastCell > firstCell_ && box_->GetCell(lastCell)->code == kSpaceUnit &&
           !(box_->GetCell(lastCell)->flags & LayoutCell::kInterWordSpace)) {
      const std::int32_t more = box_->GetCell(lastCell)->FullAdvance();
      remaining -= more;
      hung += more;
      --lastCell;
    }
  }
  if ((segment.flags & CLineSegment::kLastText) && hangingMode_ != 0 && lastCell >= firstCell_ &&
      IsHangingPunctuation(box_->GetCell(lastCell)->code)) {
    LayoutCell& cell = *box_->GetCell(lastCell);
    // Punctuation hangs only when the text is too wide. If its own space covers the excess, it is
    // compressed in place and stays inside the segment.
    if (remaining > 0) {
      const std::int32_t compressible = cell.punctuationAmount;
      if (remaining > compressible + kFitTolerance) {
        remaining -= cell.FullAdvance();
        hung += cell.width;
        // A Japanese comma or stop hangs with only its glyph's half.
        if (IsJapaneseStop(cell.code)) cell.spaceAfter -= cell.width / 2;
      } else if (compressible >= remaining) {
        remaining -= cell.CompressPunctuationSpace(remaining);
      }
    }
    // With the accumulator at zero, Compress can no longer count on punctuation for this segment.
    accumulators_[kPunctCount] = accumulators_[kPunctTotal] = 0;
    --lastCell;
  }
  if (remaining >= -kFitTolerance && remaining <= kFitTolerance) return 1;
  if (remaining > kFitTolerance) {
    if (packingMode_ == 0) return 1;
    remaining = Compress(remaining, lastCell);
    if (remaining > kFitTolerance) return 0;
    if (remaining >= -kFitTolerance) return 1;
  }
  // Only room left reaches this point. Besides short text, hanging causes it: an excess of 5 with
  // a mark of 20 hung leaves 15 to spread.
  std::int32_t leftover = -remaining;
  if (box_->HasFill()) {
    std::int32_t fills = 0;
    for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
      fills += (box_->GetCell(i)->flags & LayoutCell::kFill) ? 1 : 0;
    }
    if (fills > 0) {
      const std::int32_t share = leftover / fills;
      for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
        LayoutCell& cell = *box_->GetCell(i);
        if (cell.flags & LayoutCell::kFill) cell.width += share;
      }
      // The remainder of the division is not given out: 100 over three fills adds 33 to each and
      // leaves 1 in remaining.
      remaining += share * fills;
      return 1;
    }
  }
  if (segment.alignment == 3 || segment.alignment == 4) {
    if (DistributeEvenly(segment, leftover, lastCell) != 1) return 0;
    remaining = 0;
    return 1;
  }
  if (line.justification != 0) {
    const int fitted = JustifyByClasses(leftover, line.justification == 1, lastCell);
    remaining = -leftover;
    return fitted;
  }
  return 0;
}

std::int32_t CLineComposer::Compress(std::int32_t overflow, std::int32_t lastCell) {
  // When all the kinds together cannot absorb the excess, no cell is touched, so the text is not
  // squeezed in vain.
  if (CompressibleAmount(false) + kFitTolerance < overflow) return overflow;
  // Each kind gets what the one before left over, up to the first zero in the row. Mode 2 takes
  // from spaces, then punctuation, then letter spacing.
  for (const int* kind = OrderOf(packingMode_); kind != OrderOf(packingMode_) + 3 && *kind != 0; ++kind) {
    if (overflow <= kFitTolerance) break;
    if (*kind == kPunctuationKind) overflow = CompressPunctuation(overflow, lastCell);
    if (*kind == kSpaceKind) overflow = CompressSpaces(overflow, lastCell);
    if (*kind == kLetterKind) overflow = CompressLetterSpacing(overflow, lastCell);
  }
  return overflow;
}

// Takes space first from the places marked kCompressFirst, cell by cell, and then shares what is
// still missing among all cells that have punctuation space left.
std::int32_t CLineComposer::CompressPunctuation(std::int32_t overflow, std::int32_t lastCell) {
  const int* handling = typesetting_.punctuationHandling;
  std::int32_t taken = 0;
  const auto take = [&](LayoutCell& cell) {
    const std::int32_t t = cell.CompressPunctuationSpace(overflow);
    overflow -= t;
    taken += t;
  };
  // Only the line's first segment has a line start; in a later one the first cell is treated as a
  // middle cell.
  const bool lineStart = firstCell_ == 0;
  if (lineStart && handling[kPlaceStart] == kCompressFirst) take(*box_->GetCell(firstCell_));
  if (handling[kPlaceMiddle] == kCompressFirst) {
    for (std::int32_t i = lineStart ? firstCell_ + 1 : firstCell_; i < lastCell && overflow >= kFitTolerance; ++i) {
      take(*box_->GetCell(i));
    }
  }
  if (handling[kPlaceEnd] == kCompressFirst && lastCell >= firstCell_) take(*box_->GetCell(lastCell));
  if (overflow > kFitTolerance) {
    std::vector<LayoutCell*> cells;
    for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
      LayoutCell* cell = box_->GetCell(i);
      if (cell->punctuationAmount > 0) cells.push_back(cell);
    }
    const auto n = static_cast<std::int32_t>(cells.size());
    if (n > 0) {
      const std::int32_t share = overflow / n;
      const std::int32_t extra = overflow % n;
      std::int32_t given = 0;
      for (std::int32_t i = 0; i < n; ++i) given += cells[static_cast<std::size_t>(i)]->CompressPunctuationSpace(share + (i < extra ? 1 : 0));
      // Only what the cells report as given is subtracted, not what was asked of them.
      overflow -= given;
      taken += given;
    }
  }
  accumulators_[kPunctTotal] = std::max(accumulators_[kPunctTotal] - taken, 0);
  return overflow;
}

std::int32_t CLineComposer::CompressSpaces(std::int32_t overflow, std::int32_t lastCell) {
  // Taking no more than the accumulated total keeps the spaces from shrinking below their minimum
  // in sum.
  const std::int32_t amount = std::min(overflow, accumulators_[kSpaceTotal]);
  std::vector<LayoutCell*> spaces;
  for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
    LayoutCell* cell = box_->GetCell(i);
    if ((cell->flags & LayoutCell::kInterWordSpace) && !(cell->flags & LayoutCell::kFixed)) spaces.push_back(cell);
  }
  const auto n = static_cast<std::int32_t>(spaces.size());
  if (n == 0 || amount <= 0) return overflow;
  const std::int32_t share = amount / n;
  for (auto it = spaces.rbegin(); it != spaces.rend(); ++it) (*it)->width -= share;
  // The rest of the division comes off the spaces nearest the start.
  const std::int32_t extra = amount % n;
  for (std::int32_t i = 0; i < extra; ++i) spaces[static_cast<std::size_t>(i)]->width -= 1;
  accumulators_[kSpaceTotal] -= amount;
  return overflow - amount;
}

// Takes from each cell in proportion to its letter spacing, so wide spacing gives more than
// narrow.
std::int32_t CLineComposer::CompressLetterSpacing(std::int32_t overflow, std::int32_t lastCell) {
  const std::int32_t amount = std::min(overflow, accumulators_[kLetterTotal]);
  const auto counts = [](const LayoutCell& cell) {
    return !(cell.flags & (LayoutCell::kInterWordSpace | LayoutCell::kFixed)) && cell.code != 32 &&
           cell.letterSpacing > 0;
  };
  std::int64_t total = 0;
  for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
    const LayoutCell& cell = *box_->GetCell(i);
    if (counts(cell)) total += cell.letterSpacing;
  }
  if (total <= 0 || amount <= 0) return overflow;
  std::int32_t taken = 0;
  for (std::int32_t i = lastCell; i >= distributionStart_; --i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (!counts(cell)) continue;
    // The product is formed in 64 bits and the result rounds down. An amount of 5 over three cells
    // with spacing 4 takes 1 from each and leaves 2.
    const auto t = static_cast<std::int32_t>(amount * static_cast<std::int64_t>(cell.letterSpacing) / total);
    cell.letterSpacing -= t;
    // spaceAfter contains the letter spacing and feeds the advance, so both must change together.
    cell.spaceAfter -= t;
    taken += t;
  }
  // One pass is enough, because rounding loses less than one unit per cell. The last cells give
  // the rest.
  for (std::int32_t i = lastCell; i >= distributionStart_ && taken < amount; --i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (!counts(cell)) continue;
    --cell.letterSpacing;
    --cell.spaceAfter;
    ++taken;
  }
  accumulators_[kLetterTotal] -= taken;
  return overflow - taken;
}

// Sorts the gaps into classes and widens them one class after another, each up to its limit.
// leftover returns what could not be placed, and fewer than three units left count as done.
int CLineComposer::JustifyByClasses(std::int32_t& leftover, bool spacesAllowed, std::int32_t lastCell) {
  constexpr std::int32_t kDone = 3;
  std::vector<LayoutCell*> spaces, mixed, japanese, latin;
  for (std::int32_t i = distributionStart_; i <= lastCell; ++i) {
    LayoutCell* cell = box_->GetCell(i);
    const LayoutCell* next = i < lastCell ? box_->GetCell(i + 1) : nullptr;
    const std::uint32_t f = cell->flags;
    const bool fixed = (f & LayoutCell::kFixed) != 0;
    if (f & LayoutCell::kInterWordSpace) {
      spaces.push_back(cell);
      continue;
    }
    // This class grows in front of the cell, so the last cell can be in it too. The Japanese and
    // Latin classes grow behind the cell and need a next one.
    if (f & LayoutCell::kClassSpacingAdded) mixed.push_back(cell);
    if (!next || fixed) continue;
    if (!(f & LayoutCell::kProportional)) {
      if (!(next->flags & LayoutCell::kInterWordSpace)) japanese.push_back(cell);
    } else if ((next->flags & LayoutCell::kProportional) &&
               !(next->flags & (LayoutCell::kInterWordSpace | LayoutCell::kClassSpacingAdded))) {
      latin.push_back(cell);
    }
  }
  if (spaces.empty() && mixed.empty() && japanese.empty() && latin.empty()) return 0;
  if (!spaces.empty() && !spacesAllowed) return 0;
  const std::int32_t size = GetTextPart()->GetHorzScaledCharSize();
  const auto perMille = [size](int value) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(size) * value / 1000);
  };
  const auto bound = [&](int value) {
    // An unlimited setting uses the whole leftover as the cap, which no share can exceed. Other
    // values are thousandths of the character size: 250 at size 240 gives 60.
    return value == TypesettingSettings::kUnlimited ? leftover : perMille(value);
  };
  const auto after = [](std::vector<LayoutCell*>& cells) {
    return [&cells](std::int32_t i, std::int32_t n) { cells[static_cast<std::size_t>(i)]->spaceAfter += n; };
  };
  const auto count = [](const std::vector<LayoutCell*>& cells) { return static_cast<std::int32_t>(cells.size()); };
  const std::int32_t halfSize = size / 2;
  const auto step = [&](int which) {
    if (leftover < kDone) return;
    switch (which) {
      case 1:
        leftover -= Spread(leftover, count(spaces),
                           perMille(typesetting_.maximumSpaceWidth - typesetting_.latinSpaceWidth), after(spaces));
        break;
      case 2: {
        // Space before grows to at most half a character in all.
        std::int32_t given = 0;
        // Spread's answer is ignored here because a cell may accept less than its share. With half
        // a character at 120 and 100 already in front, it takes 20 at most.
        Spread(leftover, count(mixed), halfSize, [&](std::int32_t i, std::int32_t n) {
          LayoutCell& cell = *mixed[static_cast<std::size_t>(i)];
          const std::int32_t grow = std::max(std::min(n, halfSize - cell.spaceBefore), 0);
          cell.spaceBefore += grow;
          given += grow;
        });
        leftover -= given;
        break;
      }
      case 3:
        leftover -= Spread(leftover, count(japanese), bound(typesetting_.maximumJapaneseExpansion),
                           after(japanese));
        break;
      case 4:
        leftover -= Spread(leftover, count(latin), bound(typesetting_.maximumLatinExpansion), after(latin));
        break;
      // The last step has no limit: what the earlier ones left goes to spaces, Japanese gaps and
      // class gaps together. Latin gaps are not widened again, so a line with nothing else may
      // stay unfitted.
      default: {
        std::vector<LayoutCell*> rest = spaces;
        rest.insert(rest.end(), japanese.begin(), japanese.end());
        const std::int32_t places = count(rest) + count(mixed);
        leftover -= Spread(leftover, places, leftover, [&](std::int32_t i, std::int32_t n) {
          if (i < count(rest)) {
            rest[static_cast<std::size_t>(i)]->spaceAfter += n;
          } else {
            mixed[static_cast<std::size_t>(i - count(rest))]->spaceBefore += n;
          }
        });
        break;
      }
    }
  };
  for (int which = 1; which <= 5; ++which) step(which);
  return leftover < kDone ? 1 : 0;
}

// Widens the gaps between cells equally, leaving out fixed cells and the last one. Without a gap,
// as with a single cell, it answers 0 and the segment is not fitted.
int CLineComposer::DistributeEvenly(const CLineSegment& segment, std::int32_t leftover, std::int32_t lastCell) {
  const bool halfAtEnds = segment.alignment == 4;
  // After a tab only the cells after it take the leftover.
  std::int32_t places = 0;
  for (std::int32_t i = distributionStart_; i < lastCell; ++i) {
    places += (box_->GetCell(i)->flags & LayoutCell::kFixed) ? 0 : 1;
  }
  if (places == 0) return 0;
  // Alignment 4 adds one share that is split between both ends. 100 over four gaps makes five
  // shares of 20, with 10 before the first cell and 10 after the last.
  const std::int32_t shares = places + (halfAtEnds ? 1 : 0);
  const std::int32_t share = leftover / shares;
  // The remainder is never larger than the number of gaps, so the loop hands all of it out, one
  // unit to each of the first gaps.
  std::int32_t extra = leftover % shares;
  for (std::int32_t i = distributionStart_; i < lastCell; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (cell.flags & LayoutCell::kFixed) continue;
    cell.spaceAfter += share + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
  }
  if (halfAtEnds) {
    box_->GetCell(firstCell_)->spaceBefore += share / 2;
    // Subtracting the first half keeps the odd unit: a share of 21 is split into 10 and 11.
    box_->GetCell(lastCell)->spaceAfter += share - share / 2;
  }
  return 1;
}

}  // namespace mavo::ovmavo
