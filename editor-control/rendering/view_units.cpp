/*
 * Paints one paper by walking the layout tree and building a short-lived unit for each visible
 * item. PaintLayoutPaper obtains a layout cursor, PaintPaperUnit fills the shared context, and the
 * paper unit then steps that one cursor through pages, areas, lines and frames; a unit normally
 * paints itself first and its children after. Cursor, canvas and settings are shared down the
 * whole tree, so a unit that changes clip, flags or grid has to put them back before its siblings
 * run. Parent pointers carry the inherited facts: clipping rectangles, hidden frames and the stage
 * that collects ruled borders.
 */
#include "editor-control/rendering/view_units.h"

#include <algorithm>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/frame_table_host.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rendering/drawn_lines.h"
#include "editor-control/rendering/grid_painters.h"
#include "editor-control/rendering/line_runner.h"
#include "editor-control/rendering/picture_drawing.h"
#include "editor-control/rendering/view_unit_marks.h"

namespace mavo::ovmavo {

namespace {

// Logical units by which IsVisible widens the clip for frames.
constexpr std::int32_t kFrameMargin = 64;
constexpr std::int32_t kFigureMargin = 200;
// Flag on a line record that lets CAULine draw its text even when the line's rectangle misses the
// clip.
constexpr std::uint32_t kWalkAlways = 0x80000;

GciRect ToGci(const AreaRect& r) { return {r.left, r.top, r.right, r.bottom}; }
// Disjoint inputs give an inverted rectangle, not a normalised empty one: 0..10 and 20..30 yield
// left 20, right 10.
AreaRect Intersect(const AreaRect& a, const AreaRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The two modes differ at touching edges: 0..10 against 10..20 overlaps in the loose test but not
// in the strict one.
bool Overlaps(const AreaRect& a, const AreaRect& b, bool strict) {
  if (strict) return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::int32_t PixelsToLogical(CGciCanvas& canvas, std::int32_t v) {
  std::int32_t s[2] = {v, v};
  canvas.DPtoLPSize(s);
  return s[0];
}

}  // namespace

// ---- The walk ------------------------------------------------------------------------

bool CAVUnit::FramesShown() const {
  // Starts at the parent, so a frame's own setting is not tested here; CAUFrame::Draw checks that
  // separately for its border.
  for (CAVUnit* u = parent_; u; u = u->parent_) {
    if (auto* f = dynamic_cast<CAUFrame*>(u); f && !f->ShowsFrame()) return false;
  }
  return true;
}

// Inside a hidden frame this unit's own painting is dropped, but the walk below it still takes
// place. DrawSelf comes first so that children paint over it.
void CAVUnit::Draw() {
  if (FramesShown()) DrawSelf();
  WalkChildren();
}

// Moves the shared cursor, not a copy. The loop has no step back up, so it relies on Next leaving
// the cursor on the parent once it finds no further sibling; otherwise the caller's own Next would
// continue from the wrong level. A child that returns early from Draw has not called Down, so the
// cursor still stands on that child.
void CAVUnit::WalkChildren() {
  CALayoutInterface* cursor = context_.cursor;
  if (!cursor || !cursor->Down()) return;
  do {
    const std::int32_t kind = cursor->GetItemKind();
    AreaRect rect;
    if (!cursor->GetItemRect(rect)) rect = rect_;
    // Lines use the loose test, so one that merely touches the clip is drawn; other kinds must
    // truly overlap it.
    if (IsVisible(kind, rect, kind != kItemLine)) {
      // The child dies at the end of this statement, before AfterChild and Next, so a stage
      // flushes its borders before the next sibling paints.
      if (std::unique_ptr<CAVUnit> child = CreateChild(kind, rect)) child->Draw();
    }
    // Called for skipped items too, so a ruled run whose last line is outside the clip is still
    // closed.
    AfterChild(kind);
  } while (cursor->Next());
}

// The cursor must stand on the item, since the frame unit reads its id in the constructor. A
// failed allocation returns null, which makes the walk pass over the item with everything below
// it.
std::unique_ptr<CAVUnit> CAVUnit::CreateChild(std::int32_t kind, const AreaRect& rect) {
  CAVUnit* unit = nullptr;
  switch (kind) {
    case kItemPage: unit = new (std::nothrow) CAUPage(context_, this); break;
    case kItemBody:
    case kItemTextArea: unit = new (std::nothrow) CAUStage(context_, this); break;
    case kItemLine: unit = new (std::nothrow) CAULine(context_, this); break;
    case kItemEmbeddedContent: unit = new (std::nothrow) CAUObject(context_, this); break;
    case kItemRuledPiece: unit = new (std::nothrow) CAUDiagram(context_, this); break;
    case kItemFrame: unit = new (std::nothrow) CAUFrame(context_, this); break;
    case kItemFigureContent: unit = new (std::nothrow) CAUFigure(context_, this); break;
    case kItemMark: unit = new (std::nothrow) CAUDrawLine(context_, this); break;
    default: unit = new (std::nothrow) CAUDummy(context_, this); break;
  }
  if (unit) unit->SetRect(rect);
  return std::unique_ptr<CAVUnit>(unit);
}

// Leaves out this unit's own rectangle, so callers pass it in, or a wider one where the drawing
// reaches beyond the area, as DrawRuledPiece does.
AreaRect CAVUnit::ClipToAncestors(AreaRect rect) const {
  for (CAVUnit* u = parent_; u; u = u->parent_) rect = Intersect(rect, u->rect_);
  return rect;
}

// Unless both clips are present nothing is culled. With partial set and a canvas at hand the
// comparison is made in device coordinates against the device clip, otherwise in logical ones
// against the logical clip.
bool CAVUnit::IsVisible(std::int32_t kind, const AreaRect& item, bool strict) const {
  if (!context_.clip || !context_.deviceClip) return true;
  AreaRect rect = item;
  const CALayoutInterface* cursor = context_.cursor;
  if (kind == kItemLine && context_.settings && context_.settings->Has2(kShowRuledLines) && cursor &&
      cursor->HasBorders()) {
    // A line beyond the clip still draws the ruled lines that reach into it;
    // the layout hands no ruled-line overhang to lines yet, so nothing widens.
  }
  if (context_.partial != 0 && context_.canvas) {
    GciRect device = ToGci(rect);
    context_.canvas->LPtoDPRect(&device);
    AreaRect d{device.left, device.top, device.right, device.bottom};
    AreaRect clip = *context_.deviceClip;
    // A line with no record is enlarged by one device unit per side, so a unit lost to rounding in
    // the conversion does not drop it.
    if (kind == kItemLine && cursor && !cursor->GetLineRecord()) {
      d = {d.left - 1, d.top - 1, d.right + 1, d.bottom + 1};
    }
    if (kind == kItemFrame) {
      const std::int32_t m = std::max(PixelsToLogical(*context_.canvas, 0), 0);
      // The frame margin is logical while this clip is in device units, so a square of that size
      // is converted and its width is used.
      GciRect px{0, 0, kFrameMargin, kFrameMargin};
      context_.canvas->LPtoDPRect(&px);
      const std::int32_t grow = std::max(px.Width(), m);
      clip = {clip.left - grow, clip.top - grow, clip.right + grow, clip.bottom + grow};
    }
    return Overlaps(d, clip, strict);
  }
  AreaRect clip = *context_.clip;
  // A clip ending at 1000 reaches to 1064 for frames, so one starting at 1050 is still visited
  // although its rectangle lies outside.
  if (kind == kItemFrame) {
    clip = {clip.left - kFrameMargin, clip.top - kFrameMargin, clip.right + kFrameMargin, clip.bottom + kFrameMargin};
  }
  return Overlaps(rect, clip, strict);
}

// ---- Paper and page ---------------------------------------------------------------------

const AreaRect& CAUPaper::PaperRect() {
  // The result, including the fallback to the unit's own rectangle, is kept, so the cursor is
  // asked at most once per paper unit.
  if (!paperValid_) {
    if (!context_.cursor || !context_.cursor->GetPaperRect(paper_)) paper_ = rect_;
    paperValid_ = true;
  }
  return paper_;
}

void CAUPaper::Draw() {
  CALayoutInterface* cursor = context_.cursor;
  // On a print run without kOptionPairs, a paper whose groupState is 1 is left out together with
  // its pages. Missing layout or paper data does not stop the drawing.
  if (cursor && context_.settings && context_.settings->screenType == kPaintPrint &&
      (context_.settings->optionWord & kOptionPairs) == 0) {
    CALayoutManager* layout = cursor->GetManager();
    const LayoutPaper* paper = layout ? layout->GetPaper(cursor->GetPaper()) : nullptr;
    if (paper && paper->groupState == 1) return;
  }
  CAVUnit::Draw();
}

// Translates edges into the request DrawPageMarginMarks reads; edge 4 is the right side and 8 the
// bottom, the reverse of the margin-line bits. Edge 9, top and bottom, with both displays on gives
// 1 | 4 for the lines and 0xA0 | 0xA00 for the crop strokes, 0xAA5 in all.
std::uint32_t CAUPage::MarginMarkBits(const PaintSettings& s, std::int32_t edge) {
  std::uint32_t bits = 0;
  if (s.DisplayMarginLine()) {
    if (edge & 1) bits |= 1;
    if (edge & 2) bits |= 2;
    if (edge & 8) bits |= 4;
    if (edge & 4) bits |= 8;
  }
  if (s.DisplayTombo()) {
    if (edge & 1) bits |= 0x20 | 0x80;
    if (edge & 2) bits |= 0x10 | 0x100;
    if (edge & 4) bits |= 0x40 | 0x400;
    if (edge & 8) bits |= 0x800 | 0x200;
  }
  return bits;
}

void CAUPage::Draw() {
  CALayoutInterface* cursor = context_.cursor;
  // Narrowed before use: rect_ is the fallback for the body and, through ClipToAncestors, a limit
  // for what lies below the page.
  if (auto* paper = dynamic_cast<CAUPaper*>(parent_)) rect_ = Intersect(rect_, paper->PaperRect());
  if (!cursor || !cursor->GetPageBodyRect(body_)) body_ = rect_;
  // A rejected page returns before the walk, so nothing in it is painted.
  if (context_.pageFilter && cursor && !context_.pageFilter->Accepts(cursor->GetPage())) return;
  PaintSettings* settings = context_.settings;
  CALayoutManager* layout = cursor ? cursor->GetManager() : nullptr;
  // Stays 0 without a layout or with a negative page number, which falls outside 11 to 14 and
  // takes the plain path.
  const std::uint16_t form =
      layout && cursor->GetPage() >= 0 ? layout->ReadPageStyle(cursor->GetPageStyleNumber()).sheetForm : 0;
  if (!settings || settings->DisplayGrid() || form < 11 || form > 14) {
    CAVUnit::Draw();
    return;
  }
  // A manuscript form shows its own grid while the view's grid is off.
  const PaintGrid savedGrid = settings->grid;
  // The settings object is shared with the units below and with later pages, so the grid and both
  // flag words are saved whole and restored after the walk. There must be no return between here
  // and the restore.
  const std::uint32_t savedFlags2 = settings->flags2;
  const std::uint32_t savedDisplay = settings->displayWord;
  settings->grid.pattern = 4;
  settings->grid.lineKind = 2;
  settings->grid.unit = 3;
  settings->grid.pitchHInterval = 2;
  settings->grid.pitchVInterval = 1;
  settings->grid.snapMode = 0;
  settings->grid.adjustMargin = 1;
  settings->grid.displayGrid = 1;
  settings->Set2(kShowBetweenLines, false);
  settings->SetDisplay(kShowMarginLines | kShowCropMarks, false);
  CAVUnit::Draw();
  settings->grid = savedGrid;
  settings->flags2 = savedFlags2;
  settings->displayWord = savedDisplay;
}

// Runs before the children, so the grid and the marks lie beneath the page's contents.
void CAUPage::DrawSelf() {
  PaintSettings* settings = context_.settings;
  CGciCanvas* canvas = context_.canvas;
  CALayoutInterface* cursor = context_.cursor;
  if (!settings || !canvas) return;
  const AreaRect paper = dynamic_cast<CAUPaper*>(parent_) ? static_cast<CAUPaper*>(parent_)->PaperRect() : rect_;
  const AreaRect clip = context_.clip ? *context_.clip : paper;
  GridPageStyle style;
  if (CALayoutManager* layout = cursor ? cursor->GetManager() : nullptr; layout && cursor->GetPage() >= 0) {
    const PageStyleValues values = layout->ReadPageStyle(cursor->GetPageStyleNumber());
    style.vertical = values.vertical;
    style.leftMargin = values.left;
    style.rightMargin = values.right;
    style.bodyWidth = body_.right - body_.left;
    if (CTextPart* part = layout->GetPageStyle(cursor->GetPage())) {
      style.charPitch = part->GetCharPitch();
      style.linePitch = part->GetDocLinePitch();
    }
  }
  if (std::unique_ptr<CGridPainter> grid = CreateGridPainter(*settings, style)) {
    static_cast<void>(grid->Draw(*canvas, ToGci(paper), ToGci(body_), ToGci(clip)));  // a grid that cannot be drawn leaves the page without it
  }
  // A local copy, so sides added for this page do not carry over to the next one.
  std::int32_t edge = context_.edgeFlags;
  if (settings->DisplayMarginLine() && edge != 15 && cursor && cursor->GetManager()) {
    CALayoutManager* layout = cursor->GetManager();
    const std::int32_t paperIndex = cursor->GetPaper();
    const std::int32_t count = layout->GetPaperPageCount(paperIndex);
    if (count > 1) {
      const std::int32_t first = layout->GetPaperFirstPage(paperIndex);
      const bool isFirst = cursor->GetPage() == first;
      const bool isLast = cursor->GetPage() == first + count - 1;
      const PageStyleValues values = layout->ReadPageStyle(cursor->GetPageStyleNumber());
      // With first 4 and count 2, page 4 is the first and page 5 the last. Under twoUp 1 with no
      // edges given, page 4 gets edge 2, the left, and page 5 edge 4, the right; a page between
      // two others gains none.
      if (values.twoUp == 2) {
        if (isFirst) edge |= 8;
        if (isLast) edge |= 1;
      } else if (values.twoUp == 1) {
        if (isFirst) edge |= 2;
        if (isLast) edge |= 4;
      }
    }
  }
  DrawPageMarginMarks(*canvas, *settings, MarginMarkBits(*settings, edge), ToGci(body_), ToGci(paper), ToGci(clip));
}

// ---- Stages ------------------------------------------------------------------------------

CAUStage::~CAUStage() { FlushBorders(); }

// Paints the borders gathered in collector_ from the stage's rows. Called when a ruled run ends,
// when a line without ruled cells comes, and from the destructor for whatever remains.
void CAUStage::FlushBorders() {
  if (context_.canvas && context_.settings) collector_.Flush(*context_.canvas, *context_.settings);
}

void CAUStage::Draw() {
  CALayoutInterface* cursor = context_.cursor;
  CDrawOptions* options = context_.options;
  if (!cursor || !options) return;
  const bool kind9 = cursor->IsKind9Area() != 0;
  // Kind 9 areas answer to two options, so such an area is dropped here only if both are off;
  // which of the two applies is decided further down.
  if (kind9 && options->decoration == 0 && options->pageNumberArea == 0) return;
  if (!kind9 && options->otherAreas == 0) return;
  // A decoration the pane hides is not laid out for the page either: it is
  // formatted when it is shown again.
  if (kind9 && context_.settings && !context_.settings->IsDecorationShown(cursor->GetAreaOwnerId())) return;
  bool pushed = false;
  if (kind9) {
    // Kind 9 areas are clipped to the page. The flag records the push because PopClip must match
    // it, and an area without a page ancestor pushes none.
    if (CAUPage* page = FindAncestor<CAUPage>(); page && context_.canvas) {
      const GciRect clip = ToGci(page->Rect());
      context_.canvas->PushClipRect(&clip, 1, kClipLibrary, 1);
      pushed = true;
    }
    // Has to come before the walk, which goes down into the lines this call prepares.
    static_cast<void>(cursor->PrepareKind9Area());  // an area without a flow has no lines to walk
  }
  bool walk = true;
  // The index-zero area follows the page-number option and needs a positive number: page 0 with
  // offset 0 gives 0 and is skipped, with offset 1 it is drawn.
  if (kind9 && cursor->IsKind9IndexZero()) {
    walk = options->pageNumberArea != 0 && cursor->GetPage() + options->pageOffset > 0;
  } else if (kind9) {
    walk = options->decoration != 0;
  }
  if (walk) CAVUnit::Draw();
  if (pushed) context_.canvas->PopClip(kClipLibrary);
}

void CAUStage::AfterChild(std::int32_t kind) {
  if (kind == kItemLine && context_.cursor && context_.cursor->EndsRuledRun()) FlushBorders();
}

// ---- Lines -----------------------------------------------------------------------------

void CAULine::Draw() {
  // A hidden comment line is dropped with whatever the cursor holds below it, since the walk is
  // not started.
  const CLayoutLine* record = context_.cursor ? context_.cursor->GetLineRecord() : nullptr;
  if (record && record->Has(CLayoutLine::kComment) && context_.settings &&
      !context_.settings->DisplayCommentLine()) {
    return;
  }
  CAVUnit::Draw();
}

void CAULine::DrawSelf() {
  CALayoutInterface* cursor = context_.cursor;
  PaintSettings* settings = context_.settings;
  CGciCanvas* canvas = context_.canvas;
  CDrawOptions* options = context_.options;
  if (!cursor || !settings || !canvas || !options) return;
  PaintDocument* control = context_.control;
  // The document's page offset is changed for the time this line is drawn and put back at the end.
  // From here the code runs through to the restores without an early return, and has to stay that
  // way.
  const std::int32_t savedOffset = control ? control->currentPageOffset : 0;
  if (control) control->currentPageOffset = options->pageOffset;
  bool pushed = false;
  if (CAUFrame* frame = FindAncestor<CAUFrame>()) {
    // Lines inside a frame get their own clip: the frame narrowed by every ancestor and by the
    // paint clip. Lines outside frames push none.
    AreaRect clip = ClipToAncestors(frame->Rect());
    if (context_.clip) clip = Intersect(clip, *context_.clip);
    const GciRect g = ToGci(clip);
    canvas->PushClipRect(&g, 1, kClipLibrary, 1);
    pushed = true;
  }
  const CLayoutLine* record = cursor->GetLineRecord();
  const AreaRect textRect = rect_;
  const bool ruledWanted = settings->Has2(kShowRuledLines) && options->content != 0;
  const bool paragraphRuled = record && !record->keisenCells.empty();
  // Three ways to qualify: a record flag, a rectangle that meets the clip, or wanted ruled lines
  // with borders. Kind -1 matches neither the line nor the frame case in IsVisible, so the
  // rectangle is compared without any enlargement.
  const bool textShown =
      settings->Has2(kShowText) &&
      ((record && record->Has(kWalkAlways)) || IsVisible(-1, textRect, context_.partial == 0) ||
       (ruledWanted && paragraphRuled && cursor->HasBorders()));
  // Ruled lines alone are reason enough to compose the line, because their row edges come from the
  // composed result even if the text is hidden.
  if (textShown || (ruledWanted && paragraphRuled)) {
    std::int32_t flags = 0;
    // The two flags are independent: print settings on a canvas that is not a printer's set just
    // the first.
    if (settings->screenType == kPaintPrint) flags |= 1024;
    if (canvas->IsPrinterCanvas()) flags |= 512;
    const ComposedLine* line = cursor->ComposeLine(flags);
    if (settings->DisplayBetweenLine()) DrawLineBaseRule(*canvas, *settings, cursor->IsVertical(), ToGci(textRect));
    if (line) {
      // Borders are gathered in the direct parent's collector, across the lines of that stage;
      // under a parent that is no stage, ruled lines are not drawn.
      auto* stage = dynamic_cast<CAUStage*>(parent_);
      if (ruledWanted && stage) {
        if (paragraphRuled && control && control->ruledLines) {
          CAViewKeisen keisen(control->ruledLines, *canvas, *settings);
          keisen.SetCollector(&stage->Collector());
          // For a top of 1000, space before 30, height 200 and a line span of 240, the lower edge
          // is 1000 + max(230, 239) = 1239. Without a record the composed height is added instead.
          RowContext row;
          row.firstEdge = line->top;
          row.borderPosition = line->top;
          // The row's lower boundary is the foot of its line box, where the next row begins.
          row.secondEdge = ClampedAdd(line->top, record ? std::max(record->SpaceBefore() + record->height,
                                                                   record->GetLineSpan() - 1)
                                                        : line->height);
          // Integer division: a reference size of 240 gives 12, and one below 20 gives 0.
          row.lineWidth = line->referenceSize / 20;
          row.widthRate = settings->keisenWidthRate;
          row.rowPosition = RowRecordPosition(*cursor);
          static_cast<void>(keisen.Draw(row, MakeRowMapping(*cursor)));  // the mode result is the canvas's
        } else {
          // A line without ruled cells ends the run, so borders still pending from the rows above
          // are painted before this line's text.
          stage->FlushBorders();
        }
      }
      if (textShown) {
        LineRequest request;
        request.control = control;
        request.canvas = canvas;
        request.cursor = cursor;
        request.line = line;
        request.settings = settings;
        request.clip = context_.clip ? *context_.clip : AreaRect{};
        request.charColour = settings->charColour;
        request.optionWord = -1;
        request.outline = 0;
        request.position.vertical = cursor->IsVertical();
        request.elements = control ? control->elements : nullptr;
        request.colourTable = control ? control->colourTable : nullptr;
        CLineRunner runner(request, options->markedText, options->content);
        runner.RunLine();
      }
    }
  }
  if (pushed) canvas->PopClip(kClipLibrary);
  if (control) control->currentPageOffset = savedOffset;
}

// ---- Frames and their contents ----------------------------------------------------------

CAUFrame::CAUFrame(PaintContext& context, CAVUnit* parent) : CAUStage(context, parent) {
  // Read here while the cursor stands on the frame; the walk moves it later.
  CALayoutInterface* cursor = context.cursor;
  index_ = cursor ? cursor->GetFrameId() : -1;
  CFrameTable* table = context.control ? context.control->frames : nullptr;
  // Kind 0 results from a missing table or id and selects no display settings, so Draw skips the
  // forced text and the border but still walks the contents.
  kind_ = table && index_ >= 0 ? table->GetFrameKind(index_) : 0;
  if (!context.settings) return;
  switch (kind_) {
    case 1: display_ = &context.settings->frames[kPaintOleFrames]; break;
    case 2: display_ = &context.settings->frames[kPaintLayoutFrames]; break;
    case 3: display_ = &context.settings->frames[kPaintInsertFrames]; break;
    case 4: display_ = &context.settings->frames[kPaintFigures]; break;
    default: break;
  }
}

// Replaces the usual order: clip, background, shape clip and contents, then the border on top. The
// shape clip is set inside the rectangle clip and removed before that one is popped, so the two
// nest.
void CAUFrame::Draw() {
  PaintSettings* settings = context_.settings;
  CGciCanvas* canvas = context_.canvas;
  if (!settings || !canvas || !context_.options || context_.options->content != 1) return;
  const GciRect clip = ToGci(ClipToAncestors(rect_));
  canvas->PushClipRect(&clip, 1, kClipLibrary, 1);
  FillBackground();
  FrameClipState shapeClip;
  BeginShapeClip(shapeClip);
  const std::uint32_t savedFlags2 = settings->flags2;
  // Text and ruled lines are forced on for this frame's contents through the shared settings,
  // hence the saved copy; a frame nested inside inherits the change.
  if (display_ && (display_->flags & kFrameForceText) != 0) settings->flags2 |= kShowText | kShowRuledLines;
  WalkChildren();
  settings->flags2 = savedFlags2;
  EndShapeClip(shapeClip);
  canvas->PopClip(kClipLibrary);
  // The border follows once both clips are gone, so parts of it outside the frame's rectangle are
  // not cut off by this frame. It needs this frame and each enclosing one to be shown.
  if (!display_ || !FramesShown() || !ShowsFrame()) return;
  if ((display_->flags & kFrameBorder) != 0) {
    std::optional<GciRect> enclosing;
    if (parent_) enclosing = ToGci(parent_->Rect());
    GciRect inner = ToGci(rect_);
    // If the area has no content rectangle, the inner edge coincides with the outer one.
    if (const AreaRect* content = context_.cursor ? context_.cursor->GetAreaContentRect() : nullptr) {
      inner = ToGci(*content);
    }
    DrawFrameBorder(*canvas, enclosing, ToGci(rect_), inner, display_->lineColour, settings->paperColour);
  }
  // Drawing figures of a frame come with the figure library's binding.
}

void CAUFrame::FillBackground() {
  if (display_ && (display_->flags & kFrameForceText) != 0) PaintShape(kPaintShapeFill);
}

void CAUFrame::PaintShape(std::int32_t mode) {
  CGciCanvas* canvas = context_.canvas;
  if (!canvas || !context_.settings || mode != kPaintShapeFill) return;
  GciHandle shape = GetShapeRegion();
  if (shape == 0) return;
  static_cast<void>(canvas->FillRegion(&shape, context_.settings->paperColour, 1, 0));  // a fill the canvas refuses leaves what was there
  static_cast<void>(canvas->DeleteRegion(&shape, 1));  // the region was made for this fill alone
}

// Asks for a new region on each call, which the caller must delete; the background fill and the
// shape clip therefore each have one of their own. 0 means there is no shape to use.
GciHandle CAUFrame::GetShapeRegion() {
  CGciCanvas* canvas = context_.canvas;
  if (!canvas || index_ < 0) return 0;
  return CreateFrameShapeRegion(context_.control ? context_.control->frames : nullptr, index_, canvas->GetHandle(),
                                {rect_.left, rect_.top, rect_.right, rect_.bottom});
}

// Narrows the canvas clip to the frame's shape and leaves in state what EndShapeClip needs.
// Without a shape, active is 0 and the end call changes nothing.
void CAUFrame::BeginShapeClip(FrameClipState& state) {
  state.frameClip = 0;
  CGciCanvas* canvas = context_.canvas;
  const GciHandle shape = canvas ? GetShapeRegion() : 0;
  if (shape == 0) {
    state.active = 0;
    return;
  }
  state.active = 1;
  if (!canvas->GetClipRegion(&state.previous)) state.previous = 0;
  if (state.previous == 0) {
    // With no clip in force the shape itself becomes the clip and its ownership passes to state,
    // so it must live until EndShapeClip.
    state.frameClip = shape;
  } else {
    GciHandle combined = 0;
    constexpr std::int32_t kIntersection = 1;
    if (!canvas->CombineRegion(&state.previous, &shape, &combined, kIntersection, 1)) combined = 0;
    GciHandle made = shape;
    static_cast<void>(canvas->DeleteRegion(&made, 1));  // the shape lives on in the combination
    state.frameClip = combined;
  }
  static_cast<void>(canvas->SetClipRegion(state.frameClip));  // a clip the canvas refuses leaves the one in force
}

// The former clip goes back in before the region is deleted, so the canvas is not left clipping by
// a deleted handle.
void CAUFrame::EndShapeClip(const FrameClipState& state) {
  CGciCanvas* canvas = context_.canvas;
  if (!state.active || !canvas) return;
  static_cast<void>(canvas->SetClipRegion(state.previous));  // the clip in force before; 0 removes it
  if (state.frameClip != 0) {
    GciHandle made = state.frameClip;
    static_cast<void>(canvas->DeleteRegion(&made, 1));  // only the region made here goes
  }
}

void CAUObject::Draw() {
  PaintSettings* settings = context_.settings;
  // The show flag covers the object and whatever lies below it.
  if (!settings || (settings->frames[kPaintOleFrames].flags & kFrameShow) == 0) return;
  CAVUnit::Draw();
}

// An embedded object paints its item's presentation into the frame: the
// picture's fills, texts and bitmaps, scaled from its logical rectangle.
void CAUObject::DrawSelf() {
  CGciCanvas* canvas = context_.canvas;
  CALayoutInterface* cursor = context_.cursor;
  CFrameTable* table = context_.control ? context_.control->frames : nullptr;
  if (!canvas || !cursor || !table || rect_.IsEmpty()) return;
  // The cast gives null if the id names no embedded frame; item then becomes null as well, and the
  // single test below handles a missing frame, host, item or picture.
  const auto* frame = dynamic_cast<const CEmbedFrame*>(table->GetFrame(cursor->GetEmbedFrameId()));
  CFrameTableHost* host = table->Host();
  EmbeddedItemView* item = frame && host ? host->EmbeddedItem(frame->ClientItemNumber()) : nullptr;
  platform::PictureRecords records;
  GciRect logical;
  if (!item || !item->PictureRecords(records, logical)) return;
  const GciRect target = ToGci(rect_);
  // Only the clip is cut to the ancestors; the picture is mapped to the full rectangle, so a
  // partly hidden object keeps its scale.
  const GciRect clip = ToGci(ClipToAncestors(rect_));
  canvas->PushClipRect(&clip, 1, kClipLibrary, 1);
  DrawPictureRecords(*canvas, platform::MapRecords(records, logical, target));
  canvas->PopClip(kClipLibrary);
}

void CAUDiagram::Draw() {
  PaintSettings* settings = context_.settings;
  if (!settings || !context_.options || context_.options->content == 0 || !settings->Has2(kShowDrawingObjects)) {
    return;
  }
  CAVUnit::Draw();
}

void CAUDiagram::DrawSelf() {
  CGciCanvas* canvas = context_.canvas;
  CALayoutInterface* cursor = context_.cursor;
  if (!canvas || !cursor || !context_.settings) return;
  // A ruled piece brings its own geometry and sets its own wider clip, so it leaves before the
  // clip for diagram objects is pushed.
  if (auto* ruled = dynamic_cast<const CLayoutArea11*>(cursor->GetArea())) {
    DrawRuledPiece(*canvas, *ruled, cursor->IsVertical());
    return;
  }
  const GciRect clip = ToGci(ClipToAncestors(rect_));
  canvas->PushClipRect(&clip, 1, kClipLibrary, 1);
  DiagramItem item;
  item.id = cursor->GetAreaOwnerId();
  item.vertical = cursor->IsVertical();
  static_cast<void>(DrawDiagramObject(*canvas, context_.control ? context_.control->diagrams : nullptr, item,  // an object that cannot be drawn leaves its area empty
                                      *context_.settings));  // an unreadable shape is simply not drawn
  canvas->PopClip(kClipLibrary);
}

void CAUDiagram::DrawRuledPiece(CGciCanvas& canvas, const CLayoutArea11& area, bool vertical) {
  const KeisenPieceValues& values = area.GetPiece();
  RuledPieceShape piece;
  piece.type = values.type;
  const Point start = area.GetStartCorner();
  const Point end = area.GetEndCorner();
  // The corners are offsets from the area's top left: a start of (10, 20) in an area at (500, 300)
  // becomes (510, 320). The tip is in turn an offset from the start.
  piece.start = {rect_.left + start.x, rect_.top + start.y};
  piece.end = {rect_.left + end.x, rect_.top + end.y};
  piece.hasTip = area.HasTipCorner();
  piece.tip = {piece.start.x + area.GetKeisenOffsets().x, piece.start.y + area.GetKeisenOffsets().y};
  piece.direction = values.direction;
  // startMark is read by type: for type 2 it is the brace kind, for type 1 the value 1 asks for an
  // arrow. endMark is compared by its low byte, so 0x0201 also counts as 1.
  piece.braceKind = values.type == 2 ? values.startMark : 0;
  piece.startArrow = values.type == 1 && values.startMark == 1;
  piece.endArrow = values.type == 1 && (values.endMark & 0xFF) == 1;
  piece.lineKind = values.lineKind;
  piece.colour = values.colour;
  // The rule as thick as the grid's on the piece's first line.
  const CLayoutArea* text = area.GetParent();
  const CTextFlow* flow = text ? text->GetFlow() : nullptr;
  const CLayoutLine* line = flow ? flow->GetLine(area.GetFirstLine()) : nullptr;
  // A line height of 240 gives a base of 12, and a keisenWidthRate of 50 makes the width 6. The
  // product is formed in 64 bits so that it cannot overflow before the division. With no line to
  // measure, the width is 0.
  const std::int64_t base = line ? line->height / 20 : 0;
  const std::int32_t width = static_cast<std::int32_t>(base * context_.settings->keisenWidthRate / 100);
  // A brace reaches out of its area by its depth; the line's own width is drawn whole too.
  const std::int32_t reach = (piece.type == 2 ? BraceDepth(std::max(rect_.right - rect_.left, rect_.bottom - rect_.top)) : 0) + width + 1;
  // With width 6 and no brace, reach is 7 on each side. The wider box is still held to the
  // ancestors' rectangles.
  const AreaRect grown{rect_.left - reach, rect_.top - reach, rect_.right + reach, rect_.bottom + reach};
  const GciRect clip = ToGci(ClipToAncestors(grown));
  canvas.PushClipRect(&clip, 1, kClipLibrary, 1);
  // The qualifier is needed: inside the class the plain name finds the member function and not the
  // free one.
  ovmavo::DrawRuledPiece(canvas, piece, vertical, width, *context_.settings);
  canvas.PopClip(kClipLibrary);
}

void CAUFigure::DrawSelf() {
  PaintSettings* settings = context_.settings;
  if (!settings || (settings->frames[kPaintFigures].flags & kFrameShow) == 0) return;
  // Figures are drawn by the drawing host; without one nothing more is drawn.
  if (!context_.control || !context_.control->hasDrawingHost) return;
  const AreaRect grown{rect_.left - kFigureMargin, rect_.top - kFigureMargin, rect_.right + kFigureMargin,
                       rect_.bottom + kFigureMargin};
  static_cast<void>(grown);  // the figure's grown area waits for the figure painter
}

void CAUDrawLine::DrawSelf() {
  PaintSettings* settings = context_.settings;
  CALayoutInterface* cursor = context_.cursor;
  if (!settings || !context_.canvas || !cursor || !context_.options || context_.options->otherAreas == 0) return;
  // Only a point is rejected; a rectangle flat in one direction, such as (100, 50) to (400, 50),
  // still goes on to be drawn.
  if (rect_.left == rect_.right && rect_.top == rect_.bottom) return;
  static_cast<void>(DrawFrameLinkLine(*context_.canvas, ToGci(rect_), cursor->GetRuleOrientation(),  // a link line that cannot be drawn leaves the frames as they are
                                      std::max(cursor->GetRuleStyle(), 1), 0, *settings));  // false: nothing to draw
}

// ---- One paper --------------------------------------------------------------------------------

bool PaintLayoutPaper(PaintDocument& document, CGciCanvas& canvas, PaintSettings& settings, CDrawOptions& options,
                      const PaperPaintRequest& request) {
  CALayoutManager* layout = document.layout;
  if (!layout) return false;
  CALayoutInterface* cursor = layout->CreateLayoutInterface(request.paper, request.clip, 0);
  if (!cursor) return false;
  // The layout created the cursor and has to take it back, so the result is held until after the
  // deletion and not returned directly.
  const bool painted = PaintPaperUnit(document, canvas, *cursor, settings, options, request);
  layout->DeleteLayoutInterface(cursor);
  return painted;
}

// True means the paper had a rectangle and its unit was run, not that something was painted: the
// page filter, the clip or a skipped print paper may leave the canvas as it was.
bool PaintPaperUnit(PaintDocument& document, CGciCanvas& canvas, CALayoutInterface& cursor, PaintSettings& settings,
                    CDrawOptions& options, const PaperPaintRequest& request) {
  AreaRect paper;
  if (!cursor.GetPaperRect(paper)) return false;
  // The units work from this context while they draw, so it is declared before the paper unit and
  // outlives it.
  PaintContext context;
  context.control = &document;
  context.sheet = request.sheet;
  context.canvas = &canvas;
  context.cursor = &cursor;
  context.settings = &settings;
  context.options = &options;
  context.pageFilter = request.pageFilter;
  context.clip = request.clip;
  context.deviceClip = request.deviceClip;
  context.partial = request.partial;
  context.edgeFlags = request.edgeFlags;
  // Taken before the walk, so it tells the view's own grid setting even while a page of form 11 to
  // 14 has the grid switched on.
  context.gridHidden = settings.DisplayGrid() ? 0 : 1;
  CAUPaper unit(context, paper);
  unit.Draw();
  return true;
}

}  // namespace mavo::ovmavo
