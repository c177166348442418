/*
 * Holds a range as two raw ends and derives from them an ordered pair that is widened to the
 * range's unit. Starting, following the caret and changing the unit alter the raw ends and then
 * run Normalize, which decides whether the range is valid, and a valid one is handed to the region
 * for drawing. Commit copies the derived pair back over the raw ends. To outlast edits, a range's
 * positions are put in the tracked range table, and Reload or Revalidate later turn them back into
 * lines and columns. The text object is shared by these steps and answers for the part and line it
 * was last put on, so it has to be attached before it is asked.
 */
#include "editor-control/editing/range_unit.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/caret/range_region_builders.h"
#include "editor-control/caret/word_bounds.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/tracked_range_table.h"

namespace mavo::ovmavo {
namespace {

// Compares line and column, not positions, because a blank column has no position to compare.
bool Before(const CEditLocation& a, const CEditLocation& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

bool SamePlace(const CEditLocation& a, const CEditLocation& b) { return a.line == b.line && a.column == b.column; }

// A block drawn from its bottom left to its top right, or back, has its
// corners' columns exchanged, so that the top corner holds the left column
// and the bottom one the right; each corner's position follows its column.
void OrderBlockCornersByX(CEditText& text, CEditLocation& top, CEditLocation& bottom) {
  CLineTable& lines = text.Lines();
  // Compared by x, because the same column number can stand at different places on two lines. If
  // the top corner's column 3 lies at x 90 and the bottom corner's column 5 at x 60, the top takes
  // column 5 and the bottom column 3.
  if (lines.ColumnX(top.line, top.column) <= lines.ColumnX(bottom.line, bottom.column)) return;
  std::swap(top.column, bottom.column);
  std::swap(top.halfCell, bottom.halfCell);
  std::swap(top.columnOffset, bottom.columnOffset);
  std::swap(top.unitIndex, bottom.unitIndex);
  for (CEditLocation* at : {&top, &bottom}) {
    const std::int32_t position = lines.ColumnToPosition(at->column, 0, at->line, true);
    if (position >= 0) at->position = position;
  }
}

}  // namespace

// ---- Locations from positions -------------------------------------------------------

bool CEditLocation::SetFromPosition(CEditText& text, std::int32_t at, bool) {
  if (at < 0) return false;
  // The lookups come before the first field is written, so a failure leaves the location as it
  // was; SetFromLocations relies on this to fall back on the recorded place. The text itself is
  // moved to the line found.
  const std::int32_t found = text.SetLineOfPosition(at);
  if (found < 0) return false;
  std::int32_t col = text.FindColumnOfPosition(at, false, false);
  std::int32_t unit = 0;
  if (col < 0) {
    // A position that no column holds is placed just behind the line's last column: with last
    // column 9 it becomes column 10.
    col = text.Lines().LastColumnOfLine(found, true) + 1;
  } else {
    int atEnd = 0;
    unit = std::max(text.GetCaretUnitIndex(col, atEnd), 0);
  }
  position = at;
  line = found;
  column = col;
  halfCell = 0;
  columnOffset = 0;
  page = text.GetPageOfLine(found);
  unitIndex = unit;
  part = text.GetPartNumber();
  return true;
}

// ---- The range ----------------------------------------------------------------------

CRangeUnit::CRangeUnit(CEditPublic* engine) : engine_(engine) {
  static std::uint32_t lastSerial = 0;
  serial_ = ++lastSerial;  // wraps after four billion ranges, long after the first went
}

CRangeUnit::~CRangeUnit() = default;

// Running out of memory becomes a false answer, which Start and SetFromLocations pass on as 0.
// Once made, the text is kept for the life of the range, and the region is given a plain pointer
// to it.
bool CRangeUnit::MakeText() {
  if (text_) return true;
  try {
    text_ = std::make_unique<CEditText>(engine_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

CTrackedRangeTable* CRangeUnit::Tracked() const {
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  return model ? model->GetTrackedRanges(1) : nullptr;
}

// Comparing the answer of SetLine with the line asked for also refuses a line that the part does
// not have.
bool CRangeUnit::AttachTo(const CEditLocation& loc) {
  return text_ && text_->SelectPart(loc.PartNumber()) && text_->SetLine(loc.line) == loc.line;
}

// Needs the text on the right part already. Without a text end line, every line counts as beyond
// the text.
bool CRangeUnit::LineBeyondText(std::int32_t line) {
  const std::int32_t end = text_->Lines().GetTextEndLine();
  return end < 0 || line > end;
}

bool CRangeUnit::CheckStart(const CEditLocation& at) {
  // A block may begin below the last line of text, so its start is not checked.
  if (unit_ < 0 || unit_ == kUnitBlock) return true;
  if (!text_ || !text_->SelectPart(at.PartNumber())) return false;
  return !LineBeyondText(at.line);
}

bool CRangeUnit::CanStartAt(int unit, const CEditLocation& at) {
  if (!IsRangeUnit(unit) || !MakeText()) return false;
  const int kept = unit_;
  // CheckStart judges by unit_, so the unit asked about is put there for the check and the range's
  // own one is put back whatever the answer.
  unit_ = unit;
  const bool can = CheckStart(at);
  unit_ = kept;
  return can;
}

std::int32_t CRangeUnit::StartAreaKind() {
  const CEditLocation& start = valid_ ? normStart_ : start_;
  AreaRef area;
  if (!text_ || !text_->SelectPart(start.PartNumber()) || !text_->GetLineAreaCopy(area, start.line)) return AreaRef::kNone;
  return area.kind;
}

int CRangeUnit::Start(int unit, const CEditLocation& caret, const CEditLocation* at, bool rangeMode) {
  if (!IsRangeUnit(unit) || !MakeText()) return 0;
  const int previous = unit_;
  unit_ = unit;
  const CEditLocation start = at ? *at : caret;
  // A refused start gives back the former unit and touches none of the other fields, so the range
  // before it stays usable.
  if (rangeMode && !CheckStart(start)) {
    unit_ = previous;
    return 0;
  }
  unitChangePending_ = false;
  keptX_ = keptY_ = -1;
  start_ = start;
  end_ = caret;
  phase_ = kNotExtended;
  valid_ = false;
  // Validity is settled in here through Normalize. A character range whose start is the caret is
  // still empty and so not valid, yet Start answers 1, because the range has begun and can grow
  // with the caret.
  UpdateDisplay();
  return 1;
}

// ---- Normalizing ----------------------------------------------------------------------

bool CRangeUnit::Normalize() {
  if (!text_) return valid_ = false;
  EditOperation operation(engine_);
  // A range that was not valid is worked out afresh on both sides instead of reusing a side from
  // before.
  if (!valid_) phase_ = kNotExtended;
  valid_ = true;
  lastSides_ = 0;
  const bool characterLike = unit_ == kUnitCharacter || unit_ == kUnitWord;
  // Two blank columns of one line make a range only in a ruled-line table.
  if (characterLike && start_.line == end_.line && start_.position < 0 && end_.position < 0 &&
      !(AttachTo(start_) && text_->IsKeisenLine())) {
    return valid_ = false;
  }
  const bool backwards = Before(end_, start_);
  SetFlags(kBackwards, backwards);
  // Ordered copies are widened, so the raw ends still tell where the range began and where the
  // caret is.
  CEditLocation low = backwards ? end_ : start_;
  CEditLocation high = backwards ? start_ : end_;
  // When the caret crosses the start, the fixed end changes from the low side to the high one or
  // back, so neither side worked out before can be kept.
  const bool flipped = backwards != lastBackwards_;
  lastBackwards_ = backwards;
  if (unit_ == kUnitCharacter && SamePlace(low, high)) {
    normStart_ = normEnd_ = low;
    return valid_ = false;
  }
  bool ok = true;
  switch (unit_) {
    case kUnitCharacter: {
      int sides = kLowSide | kHighSide;
      if (phase_ == kNotExtended) {
        phase_ = kExtended;
      } else if (!flipped) {
        // Only the caret's side has moved since the last time: the high one going forwards, the
        // low one going backwards. The other side keeps its normalized place.
        sides = backwards ? kLowSide : kHighSide;
      }
      if (sides & kLowSide) {
        ok = ExtendStart(low);
        if (ok) normStart_ = low;
      }
      if (ok && (sides & kHighSide)) {
        ok = ExtendEnd(high);
        if (ok) normEnd_ = high;
      }
      lastSides_ = sides;
      // Widening can bring both ends to one position, for example when blank cells snap to the
      // same written column, and such a range is empty.
      ok = ok && normStart_.position < normEnd_.position;
      break;
    }
    case kUnitBlock:
      OrderBlockCornersByX(*text_, low, high);
      normStart_ = low;
      normEnd_ = high;
      // Corners are compared by place and not by position, since a corner in a blank column may
      // have none.
      ok = !SamePlace(low, high);
      break;
    case kUnitToEnd:
    case kUnitWholeText:
      ok = ExtendStart(low);
      normStart_ = low;
      // The high end is not widened here; Commit moves it to the end of the text unless the end is
      // to be kept.
      normEnd_ = high;
      lastSides_ = kLowSide;
      break;
    default:
      // Names the side that holds the word the range began with. If that word is 4 to 7, a caret
      // in a word from 8 to 13 gives 4 to 13, and a caret in a word from 0 to 3 gives 0 to 7, so
      // the first word stays inside either way.
      if (unit_ == kUnitWord && phase_ != kNotExtended) phase_ = backwards ? kLeftByEnd : kLeftByStart;
      // The order matters for words: ExtendEnd moves the phase on from kNotExtended, and
      // ExtendStart needs that phase to record the first word's bounds.
      ok = ExtendStart(low) && ExtendEnd(high);
      if (ok) {
        normStart_ = low;
        normEnd_ = high;
      }
      lastSides_ = kLowSide | kHighSide;
      ok = ok && normStart_.position < normEnd_.position;
      break;
  }
  valid_ = ok;
  if (valid_) RefreshLineFlags();
  return valid_;
}

bool CRangeUnit::SnapCharacterColumn(CEditLocation& loc, bool isEnd) {
  CLineTable& lines = text_->Lines();
  const bool ruled = text_->IsKeisenLine();
  const std::int32_t count = lines.LastColumnOfLine(loc.line, false) + 1;
  // A start further right than just behind the last column goes to the next line. With last column
  // 9 the count is 10: column 10 stays, column 11 becomes column 0 of the next line if there is
  // one.
  if (!isEnd && !ruled && loc.column > count && text_->SetLine(loc.line + 1) == loc.line + 1) {
    ++loc.line;
    loc.column = 0;
    loc.unitIndex = 0;
  }
  loc.position = lines.ColumnToPosition(loc.column, loc.unitIndex, loc.line, true);
  if (ruled) {
    // A blank cell takes the nearest written column before it.
    while (loc.column > 0 && (loc.position < 0 || text_->IsBlankColumn(loc.column))) {
      --loc.column;
      loc.position = lines.ColumnToPosition(loc.column, 0, loc.line, true);
    }
    // Reached when even column 0 has no position; the line's start then stands in for it.
    if (loc.position < 0) loc.position = lines.LineStart(loc.line);
  }
  return loc.position >= 0;
}

bool CRangeUnit::ExtendStart(CEditLocation& low) {
  if (!AttachTo(low)) return false;
  // A page may be chosen from a line below the text, since its first line is looked up by page
  // number.
  if (LineBeyondText(low.line) && unit_ != kUnitPage) return false;
  std::int32_t line = low.line;
  switch (unit_) {
    case kUnitCharacter: return SnapCharacterColumn(low, false);
    case kUnitWord: {
      if (!SnapCharacterColumn(low, false)) return false;
      if (phase_ == kNotExtended || phase_ == kLeftByEnd) {
        std::int32_t from = 0, to = 0;
        if (!FindWordBounds(*text_, low.position, from, to)) return false;
        CEditLocation wordStart;
        if (!wordStart.SetFromPosition(*text_, from, false)) return false;
        // The first widening records both bounds of the word at the low end. Later ones reuse the
        // recorded bound on the side that stays fixed.
        if (phase_ == kNotExtended) {
          wordStart_ = wordStart;
          if (!wordEnd_.SetFromPosition(*text_, to, true)) return false;
        }
        low = wordStart;
        return true;
      }
      low = wordStart_;
      return low.position >= 0;
    }
    case kUnitParagraph: line = text_->GetParagraphFirstLine(line); break;
    case kUnitPage: line = text_->GetPageFirstLine(text_->GetPageOfLine(line)); break;
    case kUnitWholeText: line = 0; break;
    // The remaining units keep the line they are on and move only to its first column.
    default: break;
  }
  if (line < 0) return false;
  low.line = line;
  low.column = 0;
  low.unitIndex = 0;
  low.position = text_->Lines().LineStart(line);
  low.page = text_->GetPageOfLine(line);
  return low.position >= 0;
}

bool CRangeUnit::ExtendEnd(CEditLocation& high) {
  CLineTable& lines = text_->Lines();
  if (!text_->SelectPart(high.PartNumber())) return false;
  const std::int32_t textEnd = lines.GetTextEndLine();
  // Closes a range that reaches below the text: just behind the last column of the last line, at a
  // position equal to the text's length.
  const auto toTextEnd = [&] {
    high.line = textEnd;
    high.column = lines.LastColumnOfLine(textEnd, false) + 1;
    high.unitIndex = 0;
    high.position = text_->GetTextLength();
    high.page = text_->GetPageOfLine(textEnd);
    return high.position >= 0;
  };
  if (unit_ == kUnitCharacter || unit_ == kUnitWord) {
    if (unit_ == kUnitWord) {
      if (phase_ == kNotExtended || phase_ == kLeftByStart) {
        if (!AttachTo(high) || !SnapCharacterColumn(high, false)) return false;
        std::int32_t from = 0, to = 0;
        if (!FindWordBounds(*text_, high.position, from, to) || !high.SetFromPosition(*text_, to, true)) return false;
        high.position = to;
      } else {
        high = wordEnd_;
      }
      if (phase_ == kNotExtended) phase_ = kExtended;
      return high.position >= 0;
    }
    if (LineBeyondText(high.line)) return toTextEnd();
    if (!AttachTo(high)) return false;
    high.column = std::min(high.column, lines.LastColumnOfLine(high.line, false) + 1);
    if (high.column == 0 && high.line > 0 && text_->SetLine(high.line - 1) == high.line - 1) {
      --high.line;
      high.column = lines.LastColumnOfLine(high.line, false) + 1;
      high.unitIndex = 0;
    }
    return SnapCharacterColumn(high, true);
  }
  if (LineBeyondText(high.line)) return toTextEnd();
  std::int32_t line = high.line;
  if (unit_ == kUnitParagraph) {
    // The paragraph's last line is found by walking down while the next line reports the same
    // first line, and no further than the end of the text.
    const std::int32_t first = text_->GetParagraphFirstLine(line);
    while (line < textEnd && text_->GetParagraphFirstLine(line + 1) == first) ++line;
  } else if (unit_ == kUnitPage) {
    line = text_->GetPageLastLine(text_->GetPageOfLine(line));
  }
  if (line < 0 || line > textEnd) return toTextEnd();
  const std::int32_t start = lines.LineStart(line);
  if (start < 0) return false;
  high.line = line;
  high.column = lines.LastColumnOfLine(line, false) + 1;
  high.unitIndex = 0;
  // The position is exclusive: a line starting at 40 with a length of 12 ends at 52.
  high.position = start + lines.LineLength(line);
  high.page = text_->GetPageOfLine(line);
  return true;
}

void CRangeUnit::RefreshLineFlags() {
  SetFlags(kSingleLine, normStart_.line == normEnd_.line);
  bool ruled = false;
  if (text_ && text_->SelectPart(normStart_.PartNumber())) {
    // One ruled line is enough, so the walk stops at the first one found.
    for (std::int32_t line = std::max(normStart_.line, 0); line <= normEnd_.line && !ruled; ++line) {
      ruled = text_->Lines().IsKeisenLine(line);
    }
  }
  SetFlags(kHasRuledLine, ruled);
}

// ---- Growing, closing -------------------------------------------------------------------

int CRangeUnit::FollowCaret(const CEditLocation& caret) {
  if (unit_ == kUnitToEnd || unit_ == kUnitWholeText) return 0;
  const bool wasValid = valid_;
  // A block counts as a single line however many it covers, so its growth over further lines is
  // not reported as a change.
  const bool wasSingle = IsSingleLine() || unit_ == kUnitBlock;
  keptX_ = keptY_ = -1;
  const bool moved = !SamePlace(caret, end_);
  // Stored before the early return, since the new location can differ from the old in more than
  // line and column.
  end_ = caret;
  if (!moved) return 0;
  if (Normalize()) {
    ComputeRegion();
  } else {
    HideDisplay();
  }
  NoteCommandsTold();
  // A change of validity is reported ahead of a change between one line and several, which matters
  // only while the range is valid.
  if (valid_ != wasValid) return kValidityChanged;
  const bool single = IsSingleLine() || unit_ == kUnitBlock;
  return valid_ && single != wasSingle ? kLinesChanged : 0;
}

int CRangeUnit::CorrectAfterEdit() {
  UpdateDisplay();
  if (unit_ == kUnitToEnd || unit_ == kUnitWholeText) return 0;
  // The comparison is with what the commands were last told, not with the state on entry, so
  // changes since that telling are reported too. Both values have to be read before
  // NoteCommandsTold.
  const bool wasValid = toldValid_;
  const bool wasSingle = toldSingle_;
  NoteCommandsTold();
  if (valid_ != wasValid) return kValidityChanged;
  return valid_ && toldSingle_ != wasSingle ? kLinesChanged : 0;
}

void CRangeUnit::Unswap() {
  if ((flags_ & kBackwards) == 0) return;
  std::swap(start_, end_);
  SetFlags(kBackwards, false);
  // Cleared together with the flag; otherwise the next Normalize would see a change of direction
  // that did not happen.
  lastBackwards_ = false;
}

int CRangeUnit::SetUnitChecked(int unit, const CEditLocation& caret) {
  if (unit == unit_ && !unitChangePending_) return 1;
  if (!IsRangeUnit(unit) || (enabledUnits_ & RangeUnitMaskBit(unit)) == 0) return 0;
  // A block keeps where the caret stood when it was chosen, to go back there.
  hasAnchor_ = unit == kUnitBlock;
  if (hasAnchor_) anchor_ = caret;
  // The start stays where the range began: a block chosen midway spans from
  // there to the caret, and a range leaving a block keeps the block's corner.
  if (unit == kUnitBlock || unit_ == kUnitBlock) end_ = caret;
  unit_ = unit;
  phase_ = kNotExtended;
  valid_ = false;
  UpdateDisplay();
  return 1;
}

int CRangeUnit::SetFromLocations(const CEditLocation& start, const CEditLocation& end, int unit,
                                 std::uint32_t flags) {
  if (!IsRangeUnit(unit) || !MakeText() || !text_->SelectPart(start.PartNumber())) return 0;
  // The position is looked up again, because the recorded line and column may not fit the present
  // layout. A place that cannot be found stays as recorded, and the recorded part is kept in both
  // cases.
  const auto locate = [this](const CEditLocation& recorded) {
    CEditLocation at = recorded;
    if (recorded.position >= 0 && at.SetFromPosition(*text_, recorded.position, false)) {
      at.part = recorded.part;
    }
    return at;
  };
  unit_ = unit;
  unitChangePending_ = false;
  // Only the recorded flags come from the caller; the range's other flags stay as they are.
  flags_ = (flags_ & ~kRecordedFlags) | (flags & kRecordedFlags);
  trackedStore_ = start.PartNumber();
  start_ = unit == kUnitBlock ? start : locate(start);
  end_ = unit == kUnitBlock ? end : locate(end);
  // An end at a line's start closes the line before, as it was recorded.
  if (unit != kUnitBlock && end_.line > start_.line && end.line < end_.line &&
      end_.position == text_->Lines().LineStart(end_.line)) {
    --end_.line;
    end_.column = text_->Lines().LastColumnOfLine(end_.line, false) + 1;
    end_.unitIndex = 0;
    end_.page = text_->GetPageOfLine(end_.line);
  }
  keptX_ = keptY_ = -1;
  phase_ = kNotExtended;
  valid_ = false;
  UpdateDisplay();
  return 1;
}

int CRangeUnit::Commit(bool keepEnd) {
  if (unit_ == kUnitToEnd || unit_ == kUnitWholeText) {
    SetFlags(kEndKept, keepEnd);
    if (!text_ || !text_->SelectPart(normStart_.PartNumber())) return 0;
    if (!keepEnd) {
      const std::int32_t last = text_->Lines().GetTextEndLine();
      normEnd_.line = last;
      normEnd_.column = text_->Lines().LastColumnOfLine(last, false) + 1;
      normEnd_.page = text_->GetPageOfLine(last);
    }
    normEnd_.position = text_->GetTextLength();
  }
  // From here on the raw ends are the widened ones, so the place where the caret stood inside a
  // word or paragraph is no longer held in them.
  start_ = normStart_;
  end_ = normEnd_;
  // A block is let through without positions, as its corners may stand in blank columns.
  if (unit_ != kUnitBlock && (start_.position < 0 || end_.position < 0)) return 0;
  if ((flags_ & kEndKept) == 0) RefreshLineFlags();
  return 1;
}

// ---- Display ------------------------------------------------------------------------------

void CRangeUnit::ComputeRegion() {
  if (!region_ || !displayEnabled_) return;
  int done = 0;
  switch (unit_) {
    case kUnitCharacter:
    case kUnitWord: done = region_->Compute(CReverseRegion::kRuns, normStart_, normEnd_); break;
    case kUnitBlock: {
      RegionPoint p, q;
      // The corners have to be worked out first: p and q are passed on only when BlockCorners
      // succeeds.
      done = BlockCorners(*region_, normStart_, normEnd_, p, q) &&
             region_->Compute(CReverseRegion::kBlock, normStart_, normEnd_, &p, &q);
      break;
    }
    case kUnitToEnd:
    case kUnitWholeText: done = region_->Compute(CReverseRegion::kToEnd, normStart_, normEnd_); break;
    default: done = region_->ComputeLines(normStart_, normEnd_); break;
  }
  static_cast<void>(done);  // a region that cannot be drawn leaves the range usable
}

void CRangeUnit::UpdateDisplay() {
  if (!region_) {
    region_ = std::make_unique<CReverseRegion>(engine_);
    // The region shares the range's text, so computing it can move that text to another line.
    static_cast<void>(region_->AttachText(text_.get()));  // a given text is always taken
  }
  region_->Reset();
  region_->ResetCache();
  region_->SetHold((flags_ & kHoldDisplay) != 0);
  // The region was emptied above, so a range that turns out not valid leaves nothing of its former
  // shape.
  if (Normalize()) ComputeRegion();
  shown_ = true;
}

void CRangeUnit::RefreshDisplay() {
  if (!shown_ || !region_ || !displayEnabled_) return;
  // Unlike UpdateDisplay, this does not reset the region before computing it again.
  if (Normalize()) ComputeRegion();
}

void CRangeUnit::HideDisplay() {
  if (region_) static_cast<void>(region_->Hide());  // no feedback: nothing is on the screen
}

// The lines may have moved while the region was off the screen: it is measured again.
void CRangeUnit::ShowRegion() {
  static_cast<void>(SetHidden(false));  // answers the bit
  if (!region_) return;
  if (shown_ && displayEnabled_) {
    region_->Reset();
    if (Normalize()) ComputeRegion();
  }
  static_cast<void>(region_->Show());  // a region never built has nothing to show
}

std::uint32_t CRangeUnit::SetHidden(bool on) {
  // The flag is kept in the range as well as in the region, so that a region built later takes it
  // over in UpdateDisplay.
  SetFlags(kHoldDisplay, on);
  if (region_) region_->SetHold(on);
  return flags_ & kHoldDisplay;
}

void CRangeUnit::UpdateRegionLines(std::uint16_t part, std::int32_t first, [[maybe_unused]] std::int32_t last) {
  if (!shown_ || !region_ || !displayEnabled_ || !valid_ || normStart_.PartNumber() != part) return;
  const bool within = first >= normStart_.line && first <= normEnd_.line;
  switch (unit_) {
    case kUnitCharacter:
    case kUnitWord:
      if (!within) return;
      // Lines above the first changed one keep what was computed for them, and the region is then
      // completed from there.
      region_->KeepLinesBefore(first);
      ComputeRegion();
      break;
    case kUnitBlock:
      if (within) ComputeRegion();
      break;
    case kUnitToEnd:
    // No test of the line here: the drawing reaches to the end of the text, which a change on
    // another line can move.
    case kUnitWholeText: ComputeRegion(); break;
    default: break;
  }
}

void CRangeUnit::RemoveDisplay() {
  HideDisplay();
  region_.reset();
}

// ---- Tracking -------------------------------------------------------------------------------

bool CRangeUnit::RegisterTrackedRange() {
  CTrackedRangeTable* table = Tracked();
  std::int32_t id = -1;
  if (!table || table->AddRange(normStart_.PartNumber(), normStart_.position, normEnd_.position, id) != 1) return false;
  trackedId_ = static_cast<std::uint16_t>(id);
  trackedStore_ = normStart_.PartNumber();
  AreaRef area;
  if (text_ && text_->SelectPart(normStart_.PartNumber()) && text_->GetLineAreaCopy(area, normStart_.line) &&
      area.kind == AreaRef::kPageDecoration) {
    // Rebuilding from positions takes the page from the line, so the page of a range in a page
    // decoration is kept apart, and Revalidate and Reload put it back.
    pageOverride_ = normStart_.page;
  }
  return true;
}

bool CRangeUnit::ReadTrackedRange(std::int32_t& store, std::int32_t& start, std::int32_t& end) const {
  CTrackedRangeTable* table = Tracked();
  TrackedRange range;
  if (trackedId_ == kNoTrackedRange || !table || table->GetRange(trackedId_, range) != 1) return false;
  store = range.store;
  start = range.start;
  end = range.end;
  return true;
}

void CRangeUnit::TakeUnion(std::int32_t start, std::int32_t end) {
  // Only positions change here; lines and columns still describe the former range until it is
  // rebuilt.
  normStart_.position = start_.position = start;
  normEnd_.position = end_.position = end;
}

int CRangeUnit::ReleaseTrackedRange() {
  if (trackedId_ == kNoTrackedRange) return 0;
  if (CTrackedRangeTable* table = Tracked()) static_cast<void>(table->RemoveRange(trackedId_));  // gone already is released
  // Clearing the id makes a second release answer 0 without going to the table.
  trackedId_ = kNoTrackedRange;
  return 1;
}

bool CRangeUnit::RebuildFromPositions(std::int32_t start, std::int32_t end, bool strict) {
  if (start < 0 || end < 0 || !text_ || !text_->SelectPart(trackedStore_)) return false;
  // The ends stay inside the text: the end mark is never part of a range.
  const std::int32_t length = text_->GetTextLength();
  start = std::min(start, length);
  end = std::min(end, length);
  const bool characterLike = unit_ == kUnitCharacter || unit_ == kUnitWord;
  CEditLocation a;
  if (!a.SetFromPosition(*text_, start, false)) return false;
  if (!strict || !characterLike) a.position = start;
  if (start == text_->Lines().LineStart(a.line)) a.column = 0;
  CEditLocation b = end_;
  // A kept end is left alone, and in the strict form a range to the end or over the whole text
  // takes the present end of the text instead of the tracked one.
  const bool rebuildEnd = (flags_ & kEndKept) == 0 && !(strict && (unit_ == kUnitToEnd || unit_ == kUnitWholeText));
  if (rebuildEnd) {
    if (!b.SetFromPosition(*text_, end, true)) return false;
    if (!strict || !characterLike) b.position = end;
    // An end at a line's start closes the line before.
    if (b.line > a.line && end == text_->Lines().LineStart(b.line)) {
      --b.line;
      b.column = text_->Lines().LastColumnOfLine(b.line, false) + 1;
      b.unitIndex = 0;
    }
  }
  // The ends are worked out in local copies up to here, so a failure leaves the range's own
  // locations unchanged.
  if (characterLike && start == end) return false;
  start_ = normStart_ = a;
  if (rebuildEnd) {
    end_ = normEnd_ = b;
  } else if ((flags_ & kEndKept) == 0 || end_.position > length || normEnd_.position > length) {
    // A range to the end or over the whole text ends where the text does now;
    // a kept end that the text shrank under goes back to it.
    CEditLocation last = normEnd_;
    last.line = text_->Lines().GetTextEndLine();
    last.column = text_->Lines().LastColumnOfLine(last.line, false) + 1;
    last.unitIndex = 0;
    last.page = text_->GetPageOfLine(last.line);
    last.position = length;
    end_ = normEnd_ = last;
  }
  RefreshLineFlags();
  return true;
}

int CRangeUnit::Revalidate(int mode) {
  unitChangePending_ = false;
  // Remembered because a failed read clears the id, while the old entry still has to be released
  // below.
  const std::uint16_t old = trackedId_;
  if (unit_ == kUnitBlock) {
    // A block is not rebuilt from two positions, so it does not survive this step.
    valid_ = false;
  } else {
    if (region_) {
      region_->Reset();
      region_->ResetCache();
    }
    std::int32_t store = 0, start = 0, end = 0;
    if (!ReadTrackedRange(store, start, end)) {
      trackedId_ = kNoTrackedRange;
      valid_ = false;
    } else {
      trackedStore_ = static_cast<std::uint16_t>(store);
      valid_ = RebuildFromPositions(start, end, true);
      if (valid_ && pageOverride_ != -1) normStart_.page = normEnd_.page = start_.page = end_.page = pageOverride_;
      if (valid_ && mode == 1) ComputeRegion();
    }
  }
  if (!valid_ && mode == 1) HideDisplay();
  if (old != kNoTrackedRange) {
    // Put back so that ReleaseTrackedRange finds the entry. A range that is still valid is then
    // registered anew with its rebuilt positions, and if that fails it is no longer valid.
    trackedId_ = old;
    static_cast<void>(ReleaseTrackedRange());  // it was there a moment ago
  }
  if (valid_ && unit_ != kUnitBlock) valid_ = RegisterTrackedRange();
  return valid_ ? 1 : 0;
}

bool CRangeUnit::Reload() {
  unitChangePending_ = false;
  if (unit_ == kUnitBlock) {
    // A block goes back to its normalized corners, without the table.
    start_ = normStart_;
    end_ = normEnd_;
    return true;
  }
  if (region_) {
    region_->Reset();
    region_->ResetCache();
  }
  std::int32_t store = 0, start = 0, end = 0;
  if (!ReadTrackedRange(store, start, end)) return false;
  trackedStore_ = static_cast<std::uint16_t>(store);
  // The loose form also rebuilds the end of a range to the end or over the whole text from its
  // tracked position, unless the end is kept. The table entry stays in place, in contrast to
  // Revalidate, which replaces it.
  if (!RebuildFromPositions(start, end, false)) return false;
  if (pageOverride_ != -1) start_.page = end_.page = normStart_.page = normEnd_.page = pageOverride_;
  return true;
}

}  // namespace mavo::ovmavo
