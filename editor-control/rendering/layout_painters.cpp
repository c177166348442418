/*
 * Walks laid-out items under a cursor and draws their lines, separators, ruled borders and side
 * labels, and flows a text area's lines into another rectangle. Paint stores the rectangles, then
 * runs BeginPaint, WalkItems and EndPaint in that order; the walks read a line's facts from the
 * cursor and hand them to DrawLine. Text painters compose the line and pass it to a line runner,
 * while ruled borders gather across rows until FlushBorders. The settings copy, the clip rectangle
 * and the composed line are shared between these steps.
 */
#include "editor-control/rendering/layout_painters.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_draft_interface.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/rendering/line_runner.h"

namespace mavo::ovmavo {

namespace {

constexpr std::int32_t kRaise = 300;
constexpr std::int32_t kBackgroundGrowth = 500;
constexpr std::int32_t kMaxColumns = 30;
constexpr std::uint32_t kWalkAlways = 0x80000;
constexpr std::uint32_t kHiddenParagraph = 0x2000000;
constexpr std::uint32_t kCommentParagraph = 0x10;
constexpr std::uint32_t kPageDivideLine = 0x20;
constexpr COLORREF kPageDivideColour = 0x0000FF;
constexpr std::int32_t kBoxInset = 100;
constexpr std::uint32_t kLayerGroup = 0x107D;
constexpr std::int32_t kLabelSize = 300;

// The runner's request for a painter's line; the caller sets what differs.
LineRequest PainterRequest(const PainterSetup& setup, const ComposedLine* line, PaintSettings& settings,
                           const AreaRect& clip, bool vertical) {
  LineRequest request;
  request.control = setup.control;
  request.canvas = setup.canvas;
  request.line = line;
  request.settings = &settings;
  request.clip = clip;
  request.charColour = settings.charColour;
  request.position.vertical = vertical;
  return request;
}

bool Overlaps(std::int32_t top, std::int32_t bottom, const AreaRect& r) { return top < r.bottom && bottom > r.top; }

}  // namespace

// Digits are written from the right and the loop stops when the columns run out, so leading digits
// that do not fit are lost: 12345 in three columns gives 345. The sign is dropped, and testing
// after the first digit makes zero print as 0 instead of blanks.
std::u16string FormatColumns(std::int64_t value, std::int32_t columns, bool zeroPad) {
  columns = std::clamp(columns, 1, kMaxColumns);
  std::u16string out(static_cast<std::size_t>(columns), zeroPad ? u'0' : u' ');
  std::int64_t v = value < 0 ? -value : value;
  std::int32_t i = columns - 1;
  do {
    out[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
    --i;
  } while (v != 0 && i >= 0);
  return out;
}

std::u16string FormatLineNumberLabel(bool continuation, std::int32_t lineIndex) {
  if (continuation) return u"~    ";
  return FormatColumns(static_cast<std::int64_t>(lineIndex) + 1, 5, false);
}

// The pitch counts hundredths of a millimetre. For 635, millimetres give "  6.3" (the last digit
// is cut off), inches give v = 6477 and so " 0.25", points give 1800 and so " 18.0". Adding 127,
// half of 254, rounds the conversion to the nearest unit before the digits are cut.
std::u16string FormatLinePitchLabel(std::int32_t pitch, std::int32_t unit) {
  std::int64_t p = pitch;
  if (unit == 1) {
    const std::int64_t v = p * 10 + 127;
    return FormatColumns(v / 25400, 2, false) + u"." + FormatColumns((v / 254) % 100, 2, true);
  }
  if (unit == 2) p = (p * 720 + 127) / 254;
  return FormatColumns(p / 100, 3, false) + u"." + FormatColumns((p / 10) % 10, 1, true);
}

std::uint32_t BaseLineBands(std::int32_t lineTop, std::int32_t lineBottom, std::int32_t top, std::int32_t bottom) {
  if (lineTop < bottom && lineBottom > top) return kBandMarks | kBandSeparator | kBandRuled;
  if (lineBottom == top || lineTop == bottom) return kBandSeparator;
  return 0;
}

// ---- The base painter ----------------------------------------------------------------------

CViewPainter::CViewPainter(const PainterSetup& setup) : setup_(setup) {
  if (setup.settings) settings_ = *setup.settings;
}

// For vertical text the flow runs from right to left, so positions are negated to keep growing
// downstream: an item from x 100 to 300 gets top -300, height 200 and foot -100. If the cursor
// gives no rectangle, top and height stay 0; without a line record the flags and pitch stay 0 as
// well.
PainterLine CViewPainter::ReadLine(const CALayoutInterface& cursor) {
  PainterLine line;
  AreaRect r;
  if (cursor.GetItemRect(r)) {
    line.top = cursor.IsVertical() ? -r.right : r.top;
    line.height = cursor.IsVertical() ? r.right - r.left : r.bottom - r.top;
  }
  line.continuation = cursor.IsContinuationLine() != 0;
  const CLayoutLine* record = cursor.GetLineRecord();
  line.hasParagraphRecord = record != nullptr;
  if (record) {
    line.paragraphFlags = record->flags;
    line.paragraphRuled = !record->keisenCells.empty();
    line.pitch = record->GetLineFeed();
  }
  line.hasBorders = cursor.HasBorders() != 0;
  line.indexInPage = cursor.GetLineIndexInPage();
  line.lastIndexInPage = cursor.GetPageLastLineIndex();
  return line;
}

void CViewPainter::Paint(CALayoutInterface& cursor, const AreaRect& rect, const AreaRect& deviceRect,
                         bool deviceTest) {
  if (!settings_.Has2(kShowText) || !setup_.canvas) return;
  rect_ = rect;
  deviceRect_ = deviceRect;
  deviceTest_ = deviceTest;
  // CTextPainter sets requested_ before raising the top, and filling it just when empty keeps that
  // unraised value for its band test.
  if (requested_.IsEmpty()) requested_ = rect;
  BeginPaint(rect);
  WalkItems(cursor);
  EndPaint();
}

void CViewPainter::FillBackground(const AreaRect& rect) {
  const GciRect r{rect.left, rect.top, rect.right, rect.bottom};
  setup_.canvas->FillRect(&r, settings_.backColour, 0, 0, 1);
}

// The layer filter has to run first, since it can clear the background bit tested further down.
// The two SetMode calls are undone by EndPaint, so an override must keep them paired.
void CViewPainter::BeginPaint(const AreaRect& rect) {
  ApplyLayerFilter();
  CGciCanvas& canvas = *setup_.canvas;
  const CGciMode mode{kRopCopy, 0, 0, kWhite};
  canvas.SetMode(&mode, 0);
  canvas.SetMode(&mode, 1);
  if ((settings_.imageFlags & kPaintBackground) != 0) {
    FillBackground({rect.left - kBackgroundGrowth, rect.top - kBackgroundGrowth, rect.right + kBackgroundGrowth,
                    rect.bottom + kBackgroundGrowth});
  }
}

void CViewPainter::EndPaint() {
  setup_.canvas->RestoreMode(1);
  setup_.canvas->RestoreMode(0);
}

// In phase 0 a set bit hides its layer; in phase 2 a clear bit does. Flags 0x8 thus drop drawing
// objects in phase 0, but in phase 2 keep them and drop text and ruled lines. Phase 1, or flags
// outside the group, leave the settings alone, while hideDrawingObjects applies in whatever phase.
void CViewPainter::ApplyLayerFilter() {
  const std::uint32_t flags = setup_.layerFlags;
  if ((flags & kLayerGroup) != 0 && setup_.phase != 1) {
    const auto hidden = [&](std::uint32_t bit) {
      return setup_.phase == 2 ? (flags & bit) == 0 : (flags & bit) != 0;
    };
    if (hidden(0x1)) {
      settings_.Set2(kShowText | kShowBetweenLines, false);
      settings_.imageFlags &= ~kPaintBackground;
      settings_.draftDisplayWord &= ~kPageDivideLine;
    }
    if (hidden(0x8)) settings_.Set2(kShowDrawingObjects, false);
    if (hidden(0x40)) settings_.Set2(kShowRuledLines, false);
    if (hidden(0x10)) settings_.draftDisplayWord &= ~0x40u;
  }
  if (setup_.hideDrawingObjects) settings_.Set2(kShowDrawingObjects, false);
}

std::uint32_t CViewPainter::GetLineBands(const PainterLine& line) const {
  if (deviceTest_ && setup_.canvas) {
    GciPoint a{0, line.top}, b{0, line.Foot()};
    setup_.canvas->LPtoDP(&a);
    setup_.canvas->LPtoDP(&b);
    return BaseLineBands(a.y, b.y, deviceRect_.top, deviceRect_.bottom);
  }
  return BaseLineBands(line.top, line.Foot(), rect_.top, rect_.bottom);
}

bool CViewPainter::IsHiddenParagraph(std::uint32_t flags) const {
  return (flags & kHiddenParagraph) != 0 || ((flags & kCommentParagraph) != 0 && !settings_.DisplayCommentLine());
}

void CViewPainter::DrawBetweenLine(const PainterLine& line) {
  CGciCanvas& canvas = *setup_.canvas;
  const std::int32_t foot = line.Foot();
  const auto rule = [&](std::int32_t y, COLORREF colour) {
    const CGciPen pen(0, 1, colour);
    canvas.SelectPen(&pen, 1);
    canvas.DrawLine(rect_.left, y, rect_.right, y, 1);
    canvas.RestorePen(1);
  };
  // The page divider replaces the ordinary rule under a page's last line. It comes before the
  // hidden-paragraph test, so a hidden last paragraph still shows where the page ends.
  if (line.indexInPage == line.lastIndexInPage && (settings_.draftDisplayWord & kPageDivideLine) != 0) {
    rule(foot, kPageDivideColour);
    return;
  }
  if (!settings_.DisplayBetweenLine() || IsHiddenParagraph(line.paragraphFlags)) return;
  // A line draws the rule at its foot, which serves as the top rule of the next; the first line of
  // a page has no such neighbour and adds its own.
  if (line.indexInPage == 0) rule(line.top, settings_.betweenLineColour);
  rule(foot, settings_.betweenLineColour);
}

// ---- Text painter -----------------------------------------------------------------------------

void CTextPainter::Paint(CALayoutInterface& cursor, const AreaRect& rect, const AreaRect& deviceRect,
                         bool deviceTest) {
  requested_ = rect;
  AreaRect raised = rect;
  // Raising the top brings in lines that end above the request yet may reach down into it: 1000
  // becomes 700, while 200 stops at 0.
  raised.top = std::max(raised.top - kRaise, 0);
  CViewPainter::Paint(cursor, raised, deviceRect, deviceTest);
}

// With a requested top of 1000, a line from 800 to 900 is in the raised rectangle but loses its
// separator, keeps marks just with the kWalkAlways flag, and keeps ruled lines just when they are
// shown, the paragraph is ruled and the line has borders. A foot exactly at 1000 keeps the
// separator and needs no borders for its ruled lines.
std::uint32_t CTextPainter::GetLineBands(const PainterLine& line) const {
  std::uint32_t bands = CViewPainter::GetLineBands(line);
  if (line.Foot() > requested_.top) return bands;
  // Above the requested top: visited only for what reaches down into it.
  if (line.Foot() != requested_.top) bands &= ~kBandSeparator;
  if (!line.hasParagraphRecord) return bands & kBandSeparator;
  if (!settings_.Has2(kShowRuledLines) || !line.paragraphRuled ||
      (line.Foot() != requested_.top && !line.hasBorders)) {
    bands &= ~kBandRuled;
  }
  if ((line.paragraphFlags & kWalkAlways) == 0) bands &= ~kBandMarks;
  return bands;
}

// Depth first: a line is drawn before the items inside it. Nothing here steps back up, so the
// outer Next reaches the parent's sibling only if the failing inner Next has returned the cursor
// to the parent.
void CTextPainter::WalkItems(CALayoutInterface& cursor) {
  if (!cursor.Down()) return;
  do {
    const std::int32_t kind = cursor.GetItemKind();
    if (kind == kItemLine) {
      DrawLine(cursor, ReadLine(cursor));
      WalkItems(cursor);
    } else if (kind >= kItemPage && kind <= kItemTextArea) {
      WalkItems(cursor);
    }
  } while (cursor.Next());
}

// The separator comes first because continuation lines take part in it but leave before the rest.
// The composed line is fetched anew and shared through composed_ with the three drawing steps;
// when composing fails nothing more is drawn.
void CTextPainter::DrawLine(CALayoutInterface& cursor, const PainterLine& line) {
  std::uint32_t bands = GetLineBands(line);
  if (bands == 0) return;
  if (bands & kBandSeparator) {
    DrawBetweenLine(line);
    bands &= ~kBandSeparator;
  }
  if (bands == 0 || line.continuation) return;
  if (line.markLine) {
    FlushBorders();
    return;
  }
  if (!line.hasParagraphRecord || IsHiddenParagraph(line.paragraphFlags)) return;
  composed_ = cursor.ComposeLine(1);
  if (!composed_) return;
  if (bands & kBandRuled) DrawRuledLines(cursor, line);
  if (bands & kBandMarks) DrawLineMarks(cursor, line);
  DrawRangeBoxes(line);
}

void CTextPainter::DrawRangeBoxes(const PainterLine& line) {
  if (!composed_ || composed_->ranges.empty()) return;
  CGciCanvas& canvas = *setup_.canvas;
  const CGciPen pen(0, 0, settings_.betweenLineColour);
  CGciBrush brush(kWhite);
  brush.nullBrush = 1;
  canvas.SelectPen(&pen, 1);
  canvas.SelectBrush(&brush, 1);
  const std::int32_t inset = line.height > 2 * kBoxInset ? kBoxInset : 0;
  for (const ComposedRange& r : composed_->ranges) {
    const GciRect box{r.start, line.top + inset, r.end, line.Foot() - inset};
    canvas.DrawRectangle(&box, 1);
  }
  canvas.RestoreBrush(1);
  canvas.RestorePen(1);
}

void CTextPainter::DrawRuledLines(CALayoutInterface& cursor, const PainterLine& line) {
  if (!settings_.Has2(kShowRuledLines)) return;
  // An unruled paragraph breaks the run of rows, so the borders waiting from the rows above are
  // drawn here; ruled rows go on collecting.
  if (!line.paragraphRuled || !setup_.control || !setup_.control->ruledLines) {
    FlushBorders();
    return;
  }
  CAViewKeisen keisen(setup_.control->ruledLines, *setup_.canvas, settings_);
  keisen.SetCollector(&collector_);
  RowContext row;
  row.firstEdge = line.top;
  row.borderPosition = line.top;
  row.secondEdge = ClampedAdd(line.top, line.height);
  row.widthRate = settings_.keisenWidthRate;
  row.lineWidth = composed_ ? composed_->referenceSize / 20 : 0;
  row.rowPosition = RowRecordPosition(cursor);
  static_cast<void>(keisen.Draw(row, RowPlacement(cursor, line)));  // the mode result is the canvas's
  bordersPending_ = true;
}

RowMapping CTextPainter::RowPlacement(const CALayoutInterface& cursor, const PainterLine& line) const {
  static_cast<void>(line);  // the cursor places the row
  return MakeRowMapping(cursor);
}

void CTextPainter::FlushBorders() {
  if (bordersPending_) collector_.Flush(*setup_.canvas, settings_);
  bordersPending_ = false;
}

void CTextPainter::DrawLineMarks(CALayoutInterface& cursor, const PainterLine& line) {
  static_cast<void>(line);  // the marks go by the cursor's position alone
  if (!settings_.Has2(kShowText) || !composed_) return;
  // The runner switches bits through the request's settings pointer while it draws, so it gets a
  // copy local to this call.
  PaintSettings settings = settings_;
  LineRequest request = PainterRequest(setup_, composed_, settings, rect_, cursor.IsVertical());
  request.cursor = &cursor;
  request.optionWord = 0;
  request.outline = 1;
  CLineRunner runner(request, 1, 1);
  runner.RunLine();
  if (!composed_->segments.empty()) {
    const ComposedSegment& last = composed_->segments.back();
    largestEnd_ = std::max(largestEnd_, last.x + last.width);
  }
}

void CTextPainter::EndPaint() {
  // Pending borders must go out before the base class restores the canvas modes they are drawn
  // under.
  FlushBorders();
  CViewPainter::EndPaint();
}

// ---- Page text painter --------------------------------------------------------------------------

void CPageTextPainter::DrawArea(const AreaRect& target, const AreaRect& area, bool vertical, const AreaRect& source,
                                std::int32_t gap) {
  // This path does not go through Paint, so it sets the rectangles and resets the flow itself. The
  // position lists stay readable to the caller after drawing.
  if (!setup_.layout || !setup_.canvas) return;
  target_ = target;
  source_ = source;
  vertical_ = vertical;
  gap_ = gap;
  flow_ = vertical ? source.left : source.top;
  sourceEnd_ = flow_;
  targets_.clear();
  sources_.clear();
  rect_ = target;
  requested_ = target;
  BeginPaint(target);
  CALayoutDraftInterface* cursor = setup_.layout->CreateDraftInterface(area, 0, CALayoutDraftInterface::kMainText);
  if (cursor) WalkItems(*cursor);
  EndPaint();
  setup_.layout->DeleteLayoutInterface(cursor);
}

void CPageTextPainter::BeginPaint(const AreaRect& rect) {
  static_cast<void>(rect);  // the flowed lines fill no background
  CGciCanvas& canvas = *setup_.canvas;
  canvas.SetMode(&kCopyMode, 0);
  canvas.SetMode(&kCopyMode, 1);
}

void CPageTextPainter::DrawLine(CALayoutInterface& cursor, const PainterLine& line) {
  if (line.continuation) return;
  if (line.markLine) {
    FlushBorders();
    return;
  }
  if (!line.hasParagraphRecord || IsHiddenParagraph(line.paragraphFlags)) return;
  // A line ending at or before the last source end was flowed already or lies before the start,
  // and takes up no room.
  if (line.Foot() <= sourceEnd_) return;
  const std::int32_t extent = ClampedAdd(line.height, gap_);
  // A line outside the target is not drawn but still moves the flow. With the source at 1000,
  // heights of 400 and a gap of 100, lines at 1000 and 1400 land at 1000 and 1500, leaving targets
  // 1000, 1500, 2000 and sources 1000, 1400, 1800.
  if (Overlaps(flow_, ClampedAdd(flow_, extent), rect_)) {
    std::int32_t flags = 0;
    if (setup_.canvas->IsPrinterCanvas()) flags = 512;
    else if (settings_.screenType == kPaintPrint) flags = 1024;
    composed_ = cursor.ComposeLine(flags);
    if (composed_) {
      DrawRuledLines(cursor, line);
      DrawLineMarks(cursor, line);
    }
  }
  if (targets_.empty()) {
    targets_.push_back(flow_);
    sources_.push_back(line.top);
  }
  targets_.push_back(ClampedAdd(flow_, extent));
  sources_.push_back(line.Foot());
  flow_ = ClampedAdd(flow_, extent);
  sourceEnd_ = line.Foot();
}

GciPoint CPageTextPainter::FlowOrigin() const {
  if (vertical_) return {ClampedSub(source_.right, flow_), source_.top};
  return {source_.left, ClampedSub(flow_, source_.top)};
}

AreaRect CPageTextPainter::CanvasClip() const {
  // A vertical target runs its flow along its top and bottom, from the source's right.
  if (vertical_) {
    return {ClampedSub(source_.right, target_.bottom), target_.left, ClampedSub(source_.right, target_.top),
            target_.right};
  }
  return {target_.left, ClampedSub(target_.top, source_.top), target_.right, ClampedSub(target_.bottom, source_.top)};
}

RowMapping CPageTextPainter::RowPlacement(const CALayoutInterface& cursor, const PainterLine& line) const {
  const CLayoutLine* l = cursor.GetLineRecord();
  const std::int32_t pitch = l ? l->columnWidth : 0;
  const std::int32_t ratioChar = l ? l->ratioChar : 0;
  const std::int32_t ratioSpace = l ? l->ratioSpace : 0;
  // Members go into locals so that [=] copies their values; naming a member in the lambda would
  // capture this and read the state of a later line.
  const bool vertical = vertical_;
  const AreaRect source = source_;
  // The borders of a row are drawn after the cursor moved on and reach back
  // over the rows before: a source position goes to the target through the
  // lines flowed so far, the current line through the flow position.
  const std::vector<std::int32_t> sources = sources_;
  const std::vector<std::int32_t> targets = targets_;
  const std::int32_t flow = flow_;
  const std::int32_t top = line.top;
  const auto toFlow = [=](std::int32_t p) {
    if (sources.empty() || p >= top) return ClampedAdd(flow, ClampedSub(p, top));
    // Finds the last recorded position at or before p. With sources 1000, 1400, 1800 and targets
    // 1000, 1500, 2000, p = 1500 picks index 1 and gives 1500 + 100 = 1600. A p before the first
    // source is measured back from index 0.
    const auto after = std::upper_bound(sources.begin(), sources.end(), p);
    const std::size_t j = after == sources.begin() ? 0 : static_cast<std::size_t>(after - sources.begin() - 1);
    return ClampedAdd(targets[j], ClampedSub(p, sources[j]));
  };
  return [=](std::int32_t along, std::int32_t across) {
    const std::int32_t x = CLineComposer::HalfColumnToX(pitch, ratioChar, ratioSpace, along);
    const std::int32_t f = toFlow(across);
    return vertical ? GciPoint{ClampedSub(source.right, f), ClampedAdd(source.top, x)}
                    : GciPoint{ClampedAdd(source.left, x), ClampedSub(f, source.top)};
  };
}

void CPageTextPainter::DrawLineMarks(CALayoutInterface& cursor, const PainterLine& line) {
  static_cast<void>(cursor);  // the line goes to its flow position, not to its draft place
  static_cast<void>(line);
  if (!settings_.Has2(kShowText) || !composed_) return;
  PaintSettings settings = settings_;
  // The request has no cursor, so the runner places the line by origin and direction alone, and
  // the clip must be in canvas coordinates too.
  LineRequest request = PainterRequest(setup_, composed_, settings, CanvasClip(), vertical_);
  request.optionWord = 15;
  request.position.origin = FlowOrigin();
  CLineRunner runner(request, options_.markedText, options_.content);
  runner.RunLine();
}

// ---- Label painters -----------------------------------------------------------------------------

void CLineLabelPainter::WalkItems(CALayoutInterface& cursor) {
  // The text bit is tested here because the layer filter in BeginPaint may have cleared it since
  // Paint looked. Lines are not descended into, so text inside a line gets no label.
  if (!settings_.Has2(kShowText) || !cursor.Down()) return;
  do {
    const std::int32_t kind = cursor.GetItemKind();
    if (kind == kItemLine) {
      const PainterLine line = ReadLine(cursor);
      if (Overlaps(line.top, line.Foot(), rect_)) {
        if (line.continuation || !line.markLine) DrawLine(cursor, line);
        DrawBetweenLine(line);
      }
    } else if ((kind >= kItemPage && kind <= kItemLine) || (kind >= 6 && kind <= 8)) {
      WalkItems(cursor);
    }
  } while (cursor.Next());
}

void CLineLabelPainter::DrawLine(CALayoutInterface& cursor, const PainterLine& line) {
  static_cast<void>(cursor);  // the label is placed by the line alone
  const std::u16string label = FormatLabel(line);
  if (label.empty()) return;
  CGciCanvas& canvas = *setup_.canvas;
  CGciText text;
  if (!text.InitKind(0, kLabelSize)) return;
  text.SetTextColour(settings_.charColour);
  canvas.SelectFont(&text, 1);
  canvas.DrawText(rect_.left, line.top, 0, nullptr, label.data(), label.size(), nullptr, nullptr, 0, 1);
  canvas.RestoreFont(1);
}

std::u16string CLinePitchPainter::FormatLabel(const PainterLine& line) const {
  if (line.continuation || line.notNumbered) return {};
  const bool noPitch = line.typeWord == 7 || (line.paragraphFlags & kCommentParagraph) != 0;
  return FormatLinePitchLabel(noPitch ? 0 : line.pitch, unit_);
}

}  // namespace mavo::ovmavo
