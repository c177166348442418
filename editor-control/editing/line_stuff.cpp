/*
 * Spreads the lines of the caret's paragraph over the room on the pages up to the caret's, by
 * writing line-feed records at paragraph starts. Run and Query share one path: FindLines picks the
 * text part, the flow and the first line, Measure walks down to the paragraph's end and fills
 * measures_, and ComputeRoom hands those to the scale. Run then writes the records inside an undo
 * step, while Query stops there and changes no text. Each stage reads members the one before it
 * set, so their order is fixed.
 */
#include "editor-control/editing/line_stuff.h"

#include <algorithm>
#include <array>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kOrdinaryLine = CLayoutLine::kNone16;
constexpr std::uint32_t kLastLineFlag = 0x80;
constexpr std::uint32_t kParagraphEndFlag = 0x40;
constexpr std::uint16_t kMainText = 0;
// Special lines the walk passes over.
constexpr std::array<std::uint16_t, 6> kPassedKinds = {48, 49, 64, 65, 96, 97};

bool IsAreaForStuffing(std::int32_t kind) { return kind == 1 || kind == 2 || kind == 4; }

// A paragraph end or line break in any segment ends the run: Measure closes its count there, and
// LineCharacters leaves out one unit.
bool EndsRun(const CLayoutLine& line) {
  for (const CLineSegment& s : line.segments) {
    if (s.flags & (CLineSegment::kParagraphEnd | CLineSegment::kLineBreak)) return true;
  }
  return false;
}

}  // namespace

CLineStuffer::CLineStuffer(CEditPublic& engine) : engine_(engine) {}
CLineStuffer::~CLineStuffer() = default;

// What the line takes beyond its character size: height 300 with 60 extra and size 200 gives 160.
// A missing record or a negative result counts as 0.
std::int32_t CLineStuffer::LineExtent(std::int32_t line) const {
  const CLayoutLine* record = flow_->GetLine(line);
  if (!record) return 0;
  return std::max(ClampedSub(ClampedAdd(record->height, record->GetSpacingExtra()), record->charSize), 0);
}

std::int32_t CLineStuffer::LineCharacters(std::int32_t line) {
  const std::int32_t start = text_->Lines().LineStart(line);
  const std::int32_t next = text_->Lines().LineStart(line + 1);
  // When the next line has no valid start, its answer lies below this start and the text's length
  // closes the line instead.
  const std::int32_t end = next >= start ? next : text_->GetTextLength();
  std::int32_t count = std::max(end - start, 0);
  // The unit that ends the line is no character of it.
  if (count > 0 && EndsRun(*flow_->GetLine(line))) --count;
  return count;
}

bool CLineStuffer::FindLines(std::int32_t startType) {
  // Set first, so that a plain false below means kFailed; the checks with a code of their own
  // overwrite it.
  status_ = kFailed;
  CEditCaret* caret = engine_.GetCaret();
  if (!caret) return false;
  const CEditLocation& at = caret->GetLocation();
  text_.reset(new (std::nothrow) CEditText(&engine_));
  if (!text_ || !text_->SelectPart(at.PartNumber()) || !text_->GetFlow()) return false;
  flow_ = text_->GetFlow();
  const AreaRef area = caret->GetArea();
  if (!IsAreaForStuffing(area.kind)) {
    status_ = kWrongArea;
    return false;
  }
  if (area.kind == AreaRef::kFrameText) {
    stuffFlags_ |= kRuledArea;
    if (engine_.Host().IsAnchoredFrameArea(area)) {
      status_ = kAnchoredFrame;
      return false;
    }
  }
  caretLine_ = at.line;
  const CLayoutLine* record = flow_->GetLine(caretLine_);
  if (!record) return false;
  if (flow_->GetPageControlValue(caretLine_) != kOrdinaryLine || record->Has(CLayoutLine::kPageControl)) {
    status_ = kSpecialLine;
    return false;
  }
  std::int32_t placed = flow_->GetLastPlacedLine();
  // A line that starts at or past the text's length holds no text, so it does not count as placed.
  if (placed >= 0 && text_->Lines().LineStart(placed) >= text_->GetTextLength()) --placed;
  if (placed < caretLine_) {
    status_ = kNotPlaced;
    return false;
  }
  measures_.caretPage = text_->GetPageOfLine(caretLine_);
  // At least 1, since the scale takes columns - 1 as the number of column breaks.
  measures_.columns = std::max(engine_.Host().GetAreaColumnCount(area, measures_.caretPage), 1);
  std::int32_t line = startType == kFromPageTop ? text_->GetPageFirstLine(measures_.caretPage) : caretLine_;
  if (line < 0) return false;
  while (line > 0 && flow_->GetLine(line) && !flow_->GetLine(line)->Has(CLayoutLine::kParagraphStart)) --line;
  firstLine_ = line;
  measures_.firstPage = text_->GetPageOfLine(firstLine_);
  lastLine_ = firstLine_;
  return true;
}

// The totals are added to members that start at 0 and are not cleared here, so one object serves
// one Run or Query.
void CLineStuffer::Measure() {
  const std::int32_t textLength = text_->GetTextLength();
  const std::int32_t nextPageFirst = text_->GetPageFirstLine(measures_.firstPage + 1);
  std::int32_t last = flow_->GetLastPlacedLine();
  if (last >= 0 && text_->Lines().LineStart(last) >= textLength) --last;
  std::int32_t runMax = 0;
  std::int32_t runCount = 0;
  std::int64_t runChars = 0;
  const bool ruled = (stuffFlags_ & kRuledArea) != 0;
  const auto closeRun = [&](std::int32_t line) {
    if (ruled && runCount > 0) {
      // A ruled area's lines are the characters up to the line end over its
      // characters per line, whatever its cells made of them.
      const std::int32_t perLine = flow_->GetLineStyleValue(line);
      // Rounds up: 45 characters at 20 per line give (45 + 19) / 20 = 3 lines.
      if (perLine > 0) runCount = static_cast<std::int32_t>(std::max<std::int64_t>((runChars + perLine - 1) / perLine, 1));
    }
    // The whole run counts with its tallest extent: 100, 150 and 120 add 150 * 3 = 450, not 370.
    measures_.totalExtent += std::int64_t{runMax} * runCount;
    runMax = runCount = 0;
    runChars = 0;
  };
  for (std::int32_t line = firstLine_; line <= last; ++line) {
    const CLayoutLine* record = flow_->GetLine(line);
    if (!record) break;
    const std::uint16_t kind = flow_->GetPageControlValue(line);
    if (kind != kOrdinaryLine || record->Has(CLayoutLine::kPageControl)) {
      // A passed kind is skipped without moving lastLine_, so such lines after the paragraph's
      // last line stay outside it. Another special line, or one at the text's end, stops the walk.
      const bool passed = std::find(kPassedKinds.begin(), kPassedKinds.end(), kind) != kPassedKinds.end();
      if (passed && text_->Lines().LineStart(line) < textLength) continue;
      break;
    }
    lastLine_ = line;
    if (record->Has(CLayoutLine::kComment)) {
      ++commentLines_;
    } else {
      const std::int32_t spacing = ClampedAdd(record->SpaceBefore(), record->SpaceAfter());
      totalSpacing_ += spacing;
      const std::int32_t extent = LineExtent(line);
      runMax = std::max(runMax, extent);
      ++runCount;
      measures_.lastExtent = extent;
      measures_.lastSpacing = spacing;
      if (ruled) runChars += LineCharacters(line);
      if (EndsRun(*record)) closeRun(line);
    }
    if (record->Has(CLayoutLine::kNotesHandedOver) && text_->GetPageOfLine(line) == measures_.firstPage) {
      stuffFlags_ |= kNotesHandedOver;
    }
    if (record->Has(kLastLineFlag)) break;
    const CLayoutLine* next = line < last ? flow_->GetLine(line + 1) : nullptr;
    // The paragraph's last line: flagged so, or the next line opens a paragraph.
    if (record->Has(kParagraphEndFlag) || !next || next->Has(CLayoutLine::kParagraphStart)) {
      if (nextPageFirst < 0 || line < nextPageFirst) stuffFlags_ |= kEndsBeforeNextPage;
      break;
    }
  }
  // Takes in a run the walk left open; after a closed run the counts are 0 and this adds nothing.
  closeRun(lastLine_);
  lastPage_ = text_->GetPageOfLine(lastLine_);
  measures_.lineCount = lastLine_ - commentLines_ - firstLine_ + 1;
}

// Adds up the area extents from the first page to the caret's. With areas of 10000, a first line
// at 3000 and one further page, the sum is 7000 + 10000; spacing of 500 leaves 16500. A page whose
// lines or area can't be found adds nothing.
std::int64_t CLineStuffer::MeasuredRoom() {
  std::int64_t room = 0;
  for (std::int32_t page = measures_.firstPage; page <= measures_.caretPage; ++page) {
    std::int32_t first = 0;
    std::int32_t last = 0;
    LayoutAreaFacts facts;
    if (!engine_.Host().GetPageLines(flow_, page, first, last)) continue;
    if (page == measures_.firstPage) first = firstLine_;
    if (!engine_.Host().FindAreaOfLine(flow_, first, facts)) continue;
    std::int64_t extent = facts.vertical ? std::int64_t{facts.right} - facts.left : std::int64_t{facts.bottom} - facts.top;
    if (page == measures_.firstPage) extent -= flow_->GetLine(firstLine_)->top;
    room += std::max<std::int64_t>(extent, 0);
  }
  return std::max<std::int64_t>(room - totalSpacing_, 0);
}

bool CLineStuffer::ComputeRoom() {
  if (roomComputed_) return true;
  measures_.measuredRoom = MeasuredRoom();
  if (!scale_.Compute(measures_)) return false;
  roomComputed_ = true;
  return true;
}

// Goes from the last line up, so a paragraph's tallest extent is known when its opening line is
// reached, and a record that changes the text's length does not move the starts still to be read.
// A false return can leave some records written; Run rolls them back.
bool CLineStuffer::WriteAmounts(std::int32_t& change) {
  CTextStoreAccess* access = text_->GetAccess();
  if (!access) return false;
  std::int32_t previousMax = -1;
  std::int32_t amount = 0;
  std::int32_t paragraphMax = 0;
  bool lastParagraph = true;
  for (std::int32_t line = lastLine_; line >= firstLine_; --line) {
    const CLayoutLine* record = flow_->GetLine(line);
    if (!record) return false;
    const bool ordinary = flow_->GetPageControlValue(line) == kOrdinaryLine && !record->Has(CLayoutLine::kPageControl);
    if (ordinary) paragraphMax = std::max(paragraphMax, LineExtent(line));
    if (line != firstLine_ && !record->Has(CLayoutLine::kParagraphStart)) continue;
    // The start value -1 is below any extent, so the first paragraph is scaled; a paragraph with
    // the same maximum as the one before reuses its amount.
    if (paragraphMax != previousMax && !scale_.Scale(paragraphMax, amount)) return false;
    previousMax = paragraphMax;
    // In a single column the lowest paragraph carries its last line's own extent as second amount,
    // matching the scale, which keeps that line out of the sharing. Both values stay within 0xFFFE
    // and fit a char16_t.
    const std::int32_t second = lastParagraph && measures_.columns <= 1
                                    ? std::clamp(measures_.lastExtent, 0, CLineStuffScale::kMaxAmount)
                                    : amount;
    const std::array<char16_t, 4> data = {kAmountUnit, static_cast<char16_t>(amount), kAmountUnit,
                                          static_cast<char16_t>(second)};
    const std::int32_t start = text_->Lines().LineStart(line);
    std::int32_t delta = 0;
    if (start < 0 || !access->SetParagraphRecord(start, kLineFeedRecord, 4, data.data(), nullptr, delta)) return false;
    change = ClampedAdd(change, delta);
    lastParagraph = false;
    paragraphMax = 0;
  }
  return true;
}

std::int32_t CLineStuffer::Query() {
  stuffFlags_ = 0;
  if (!FindLines(0)) return status_;
  Measure();
  // Stricter than Run, which goes on to compute amounts for several columns or a paragraph that
  // began on an earlier page.
  if (measures_.columns > 1 || measures_.firstPage != measures_.caretPage || (stuffFlags_ & kNotesHandedOver)) {
    return kCannotStuff;
  }
  if (text_->GetPartNumber() == kMainText) {
    for (std::int32_t page = measures_.caretPage; page <= lastPage_; ++page) {
      if (engine_.Host().PageHasAnchoredFrame(page)) return kCannotStuff;
    }
  }
  if (!ComputeRoom() || scale_.Room() <= 0) return kCannotStuff;
  return 0;
}

std::int32_t CLineStuffer::Run(std::int32_t startType) {
  stuffFlags_ = 0;
  if (!FindLines(startType)) return status_;
  Measure();
  CUndoManager* log = EngineUndoLog(engine_);
  // A single line, or nothing but comment lines, leaves nothing to spread: that is success, with
  // just an undo entry recorded.
  if (firstLine_ >= lastLine_ || commentLines_ >= lastLine_ - firstLine_ + 1) {
    if (log && !log->Record(undo::kEcho125)) return status_ = kFailed;
    return status_ = 0;
  }
  // Closing the open step first gives the line feeds a step of their own, so the rollback below
  // does not take earlier edits with it.
  if (log) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  status_ = kFailed;
  std::int32_t change = 0;
  if (!ComputeRoom() || !WriteAmounts(change)) {
    if (log) static_cast<void>(log->RollbackStep(false));  // what it restores is checked by the text
    return status_;
  }
  FinishLineChange(*text_, firstLine_, lastLine_, change);
  if (log) static_cast<void>(log->EndStep());  // the step holds the new line feeds
  return status_ = 0;
}

}  // namespace mavo::ovmavo
