/*
 * Paints a sheet's background and papers through a canvas, straight to the target or by way of
 * kept bitmaps, and draws single layout items again in place. DrawPages first tries
 * DrawPagePictures, which makes missing pictures with PaintBackground and PaintPages and copies
 * them; if that fails, PaintPages draws directly. PaintPages moves the canvas origin to each paper
 * and hands it to PaintPaper. PrepareDrawSettings adjusts the view settings to the deferred layers
 * and the screen's state, and MakePaintSettings flattens them for painting. The canvas's origin
 * and device context are borrowed, so code that changes them must put them back.
 */
#include "editor-control/views/sheet_page_painter.h"

#include <algorithm>
#include <optional>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/view_units.h"
#include "editor-control/views/content_strips.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/visible_paper_walker.h"
#include "platform/window/window_image.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {

namespace {

using platform::WindowRect;

constexpr std::int32_t kDeskColourIndex = 9;
// Converted to pixels and then held to 1 to 3 by ClampBorderPixels, so the border hardly follows
// the zoom.
constexpr std::int32_t kBorderUnits = 100;
constexpr std::int32_t kNearGrowth = 100;
constexpr std::int32_t kFarGrowth = 300;
constexpr std::int32_t kEditModeFigures = 10;
constexpr std::int32_t kEditModeZoom = 12;
constexpr std::int32_t kSmallZoom = 50;
constexpr std::int32_t kClipRaise = 300;
constexpr std::int32_t kEdgeTop = 0x1;
constexpr std::int32_t kEdgeRight = 0x4;
constexpr int kScreenWidthMetric = 0;
constexpr int kScreenHeightMetric = 1;
// Bit 1 of the page-image option word: overlay papers painted once and copied.
constexpr std::uint32_t kOverlayBitmaps = 0x1;

// Layer bits of the deferred table.
constexpr std::uint32_t kLayerText = 0x1;
constexpr std::uint32_t kLayerFrameBorders = 0x4;
constexpr std::uint32_t kLayerDrawings = 0x8;
constexpr std::uint32_t kLayerFrames = 0x10;
constexpr std::uint32_t kLayerMarks = 0x20;
constexpr std::uint32_t kLayerRuled = 0x40;
constexpr std::uint32_t kLayerPageOption = 0x1000;

constexpr std::uint32_t kTextBit = 0x08;
constexpr std::uint32_t kBackgroundBit = 0x1000;

// Page-image rectangles in pixels through the canvas.
WindowRect ToPixels(CGciCanvas& canvas, WindowRect r) {
  // Normalised because a mapping that turns an axis over would otherwise yield a rectangle that
  // counts as empty.
  canvas.LPtoDPRect(&r);
  return platform::NormalizeRect(r);
}

// Converts a length, not a position, so the origin plays no part. Only the horizontal result is
// used, without its sign.
std::int32_t UnitsToPixels(CGciCanvas& canvas, std::int32_t units) {
  std::int32_t v[2] = {units, units};
  canvas.LPtoDPSize(v);
  return std::abs(v[0]);
}

// The parts of each rectangle that lie outside cut.
void Subtract(std::vector<WindowRect>& rects, const WindowRect& cut) {
  // Each rectangle that meets cut is split into at most four pieces: full-width bands above and
  // below, then side pieces only as high as the overlap, so the pieces never overlap. {0,0,10,10}
  // less {2,3,5,6} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and {5,3,10,6}.
  std::vector<WindowRect> out;
  for (const WindowRect& r : rects) {
    const WindowRect i = platform::IntersectRects(r, cut);
    if (i.IsEmpty()) {
      out.push_back(r);
      continue;
    }
    if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
  }
  rects.swap(out);
}

// Clips in pixels, where the strips and borders are worked out exactly, and converts back only
// because FillRect is given page units. A rectangle wholly outside clip draws nothing.
void FillPixels(CGciCanvas& canvas, const WindowRect& pixels, COLORREF colour, const WindowRect& clip) {
  WindowRect r = platform::IntersectRects(pixels, clip);
  if (r.IsEmpty()) return;
  canvas.DPtoLPRect(&r);
  r = platform::NormalizeRect(r);
  canvas.FillRect(&r, colour, 0, 0, 1);
}

class AcceptAll final : public PageFilter {
 public:
  bool Accepts(std::int32_t) const override { return true; }
};

}  // namespace

// Gathers the values painting needs into one flat copy, so later changes to the view settings do
// not reach it. imageFlags comes straight from v.image, while the frames, margin line and tombo
// come from the image settings of the current selection.
PaintSettings MakePaintSettings(const ViewSettings& v) {
  PaintSettings p;
  const CScreenSettings& cur = v.Current();
  const CImageScreenSettings& image = v.GetImageSettings(kSelectCurrent);
  p.screenType = v.ScreenType();
  p.secondScreenOption = v.common.printScreenFlag;
  p.flags = cur.flags;
  p.flags2 = cur.flags2;
  p.attributeDisplay = cur.flags3;
  p.betweenLineColour = cur.betweenLineColor;
  p.keisenWidthRate = cur.keisenWidthRate;
  p.charColour = v.GetCharColor(kSelectCurrent);
  p.backColour = v.GetBackColor(kSelectCurrent);
  p.nullKeisenColour = cur.nullKeisenColor;
  p.markerColour = cur.figureColor;
  p.arrowAngle = cur.figureLengthA;
  p.arrowLength = cur.figureLengthB;
  p.zoom = cur.zoom;
  p.imageFlags = v.image.flags;
  p.displayWord = image.displayWord;
  p.optionWord = image.displayWord2;
  p.paperColour = v.GetPaperColor(kSelectCurrent);
  p.shadowWidth = image.furtherValue;
  p.marginLineColour = image.marginLine.color;
  p.marginLinePattern = image.marginLine.pattern;
  p.tomboColour = image.tombo.color;
  p.tomboPattern = image.tombo.pattern;
  for (int i = 0; i < 4; ++i) {
    p.frames[i].flags = image.frames[i].flags;
    p.frames[i].lineColour = image.frames[i].lineColor;
    p.frames[i].kind = image.frames[i].kind;
  }
  p.draftDisplayWord = v.draft.draftFlags;
  p.mergeRecord = v.option.option;
  p.decorationFlags = v.decorationFlags;
  const CGridSettings& g = v.grid;
  p.grid = {g.pattern,      g.style,        g.unit,       g.color,        g.hInterval,
            g.vInterval,    g.lcHInterval,  g.lcVInterval, g.hSnapDivide, g.vSnapDivide,
            g.lcHSnapDivide, g.lcVSnapDivide, g.display,   g.snapMode,     g.adjustMargin};
  return p;
}

// ---- The layout's papers ----------------------------------------------------------------

void CLayoutPapers::FormatToPaper(std::int32_t paper) {
  if (!layout_) return;
  // Papers past the end of the text are never made: a map asking far ahead
  // ends its rows at the last paper.
  while (layout_->GetFrontierPaper() <= paper && !layout_->IsLayoutComplete()) {
    const std::int32_t before = layout_->GetFrontierPage();
    // Stops when the layout reports a non-zero result or its frontier page has not moved; without
    // the second test a stalled layout would loop for ever.
    if (layout_->LayoutNextPage() || layout_->GetFrontierPage() == before) break;
  }
}
// The range is checked here, so a paper not yet made answers -1 instead of reaching the layout.
std::int32_t CLayoutPapers::GetPaperFirstPage(std::int32_t paper) {
  if (!layout_ || paper < 0 || paper >= layout_->PaperCount()) return -1;
  return layout_->GetPaperFirstPage(paper);
}
std::int32_t CLayoutPapers::GetPaperPageCount(std::int32_t paper) {
  return layout_ ? layout_->GetPaperPageCount(paper) : 0;
}
std::int32_t CLayoutPapers::GetPaperOfPage(std::int32_t page) { return layout_ ? layout_->GetPaperOfPage(page) : -1; }
WindowRect CLayoutPapers::GetPageSize(std::int32_t page) {
  AreaRect r;
  if (!layout_ || !layout_->GetPageRect(page, r)) return {0, 0, kUnlaidPaperWidth, kUnlaidPaperHeight};
  const PageStyleValues s = layout_->ReadPageStyle(layout_->GetPageStyleNumber(page));
  return {0, 0, s.width, s.height};
}
WindowRect CLayoutPapers::GetBodyRect(std::int32_t page) {
  AreaRect r;
  // Falls back to the whole page, which itself falls back to the unlaid size.
  if (!layout_ || !layout_->GetBodyRect(page, r)) return GetPageSize(page);
  return {r.left, r.top, r.right, r.bottom};
}
std::int32_t CLayoutPapers::GetPaperGroupState(std::int32_t paper) {
  const LayoutPaper* p = layout_ ? layout_->GetPaper(paper) : nullptr;
  return p ? p->groupState : 0;
}
std::int32_t CLayoutPapers::GetLastPlacedPaper() {
  if (!layout_ || layout_->PaperCount() == 0) return -1;
  // The frontier may lie beyond the papers made so far; the minimum keeps the answer a valid
  // index.
  return std::min(layout_->GetFrontierPaper(), layout_->PaperCount() - 1);
}
std::int32_t CLayoutPapers::GetWritingDirection() {
  // The first page's style decides for the whole document; before any page exists the answer is 0.
  if (!layout_ || layout_->PageCount() == 0) return 0;
  return layout_->ReadPageStyle(layout_->GetPageStyleNumber(0)).vertical ? 1 : 0;
}

// Lists the papers painted at one position, in painting order, and answers 1 when there are two.
// Without facing, or for a paper outside a group, that is the paper alone.
int GetPagesAt(CALayoutManager& layout, std::int32_t paper, bool facing, std::vector<std::int32_t>& out) {
  const LayoutPaper* p = layout.GetPaper(paper);
  if (!facing || !p || p->groupState == 0) {
    out.push_back(paper);
    return 0;
  }
  // Walks back to the nearest paper of group state 1, stopping at paper 0 or at a paper without a
  // record.
  std::int32_t first = paper;
  while (first > 0 && layout.GetPaper(first) && layout.GetPaper(first)->groupState != 1) --first;
  // The side flag decides which of the two comes first in the list, and PaintPages paints in list
  // order, so the second lies on top.
  if (layout.GetPaperSideFlag(paper) != 0) {
    out.push_back(first);
    out.push_back(paper);
  } else {
    out.push_back(paper);
    out.push_back(first);
  }
  return 1;
}

// Keeps a border visible at a small zoom and thin at a large one: 0 becomes 1, 2 stays 2, 7
// becomes 3.
std::int32_t ClampBorderPixels(std::int32_t pixels) { return std::clamp(pixels, 1, 3); }

// ---- Settings ------------------------------------------------------------------------------

void CSheetPagePainter::PrepareSettings(ViewSettings& v, std::uint32_t flags, std::int32_t phase,
                                        std::int32_t edgeFlags, bool hideDrawings) const {
  // Phase 0 hides the layers whose bits are set, phase 2 those whose bits are clear, so the two
  // passes complete each other. With flags 0x8, phase 0 leaves out the drawings and phase 2 leaves
  // out the other layers.
  const auto hidden = [&](std::uint32_t bit) {
    if (phase == 2) return (flags & bit) == 0;
    if (phase == 0) return (flags & bit) != 0;
    return false;
  };
  CScreenSettings& cur = v.Current();
  // Without flags the table hides nothing, whatever its phase.
  if (flags == 0) phase = 1;
  // A second pass without the text bit must add to the picture already there. Clearing
  // kBackgroundBit makes PaintBackground return at once, so it does not cover what the first pass
  // drew.
  if (phase == 2 && (flags & kLayerText) == 0) {
    cur.flags2 &= ~kTextBit;
    v.image.flags &= ~kBackgroundBit;
    v.image.frames[kLayoutFrames].flags &= ~0x8u;
    v.image.frames[kInsertFrames].flags &= ~0x8u;
    v.image.displayWord &= ~0x4u;
  } else if (phase == 0 && (flags & kLayerText) != 0) {
    cur.flags2 &= ~kTextBit;
  }
  if (phase != 1) {
    if (hidden(kLayerFrameBorders)) {
      for (FrameDisplay& f : v.image.frames) f.flags &= ~kFrameLineShown;
    }
    if (hidden(kLayerFrames)) {
      // The layout and insert frames keep bit 0x1 here, while the OLE and atlas frames lose it
      // along with the other two bits.
      v.image.frames[kLayoutFrames].flags &= ~0x18u;
      v.image.frames[kInsertFrames].flags &= ~0x18u;
      v.image.frames[kOleFrames].flags &= ~0x19u;
      v.image.frames[kAtlasFrames].flags &= ~0x19u;
    }
    if (hidden(kLayerDrawings)) cur.flags2 &= ~kShowDrawingObjects;
    if (hidden(kLayerRuled)) cur.flags2 &= ~kShowRuledLines;
    if (hidden(kLayerMarks)) {
      v.SetDisplayMarginLine(0, kSelectCurrent);
      v.SetDisplayTombo(0, kSelectCurrent);
      v.grid.display = 0;
    }
    // Written to the page-image settings whatever screen is current, unlike the marks above.
    if (hidden(kLayerPageOption)) v.GetImageSettings(kSelectImage).displayWord2 &= ~kPageBit;
  }
  // Comes after the layer masks, so in edit mode 10 none of them can take this flag away again.
  if (document_ && document_->editMode == kEditModeFigures) v.image.frames[kAtlasFrames].flags |= kFrameShown;
  if (hideDrawings) cur.flags2 &= ~kShowDrawingObjects;
  // 15 is all four edge bits; as soon as one margin is hidden, the edge flag display goes off.
  if (edgeFlags != 15) v.SetDisplayWord(kEdgeFlagShown, 0, kSelectCurrent);
  // Shows the margin line and tombo in place of the between-line display. Used when the grid is
  // shown with it, and at a zoom of 50 or less.
  const auto replaceBetweenLines = [&] {
    v.SetDisplayBetweenLine(0, kSelectCurrent);
    v.SetDisplayMarginLine(1, kSelectCurrent);
    v.SetDisplayTombo(1, kSelectCurrent);
  };
  // A pass that hides the marks has already set grid.display to 0, so it does not switch them on
  // again here.
  if (v.grid.display == 1 && (cur.flags2 & kShowBetweenLine) != 0) replaceBetweenLines();
  std::int32_t zoom = cur.zoom;
  // The zoom tool may show another zoom than the one it started from, which it holds.
  if (document_ && document_->editMode == kEditModeZoom && document_->modeZoom) {
    static_cast<void>(document_->modeZoom->HeldZoom(zoom));  // without the tool's object the screen's zoom stands
  }
  if ((cur.flags2 & kShowBetweenLine) != 0 && zoom <= kSmallZoom) replaceBetweenLines();
}

// Collects what PrepareSettings needs from the sheet. Without a deferred table, flags 0 and phase
// 1 hide no layer; without a map, 15 counts as all edges shown.
void CSheetPagePainter::PrepareDrawSettings(CVantSheet& sheet, ViewSettings& settings) {
  std::uint32_t flags = 0;
  std::int32_t phase = 1;
  if (const CSheetTimerTable* table = sheet.GetDeferredTable()) {
    flags = table->GetCode();
    phase = table->State();
  }
  const CViewPositionMap* map = sheet.PositionMap();
  PrepareSettings(settings, flags, phase, map ? map->Parameters().marginFlags : 15, sheet.HidesDrawingObjects());
  // While a highlight runs the drawing objects are painted plain.
  if (sheet.IsHighlighted()) settings.SetDisplayFlag(kDrawingMarkers, 0, kSelectCurrent);
}

// ---- Background ---------------------------------------------------------------------------

void CSheetPagePainter::DrawBackground(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                       const WindowRect& sheetRect) {
  if (CViewPositionMap* map = sheet.PositionMap()) PaintBackground(*map, settings, canvas, sheetRect, &sheet);
}

// Fills each paper with its shadow and border, takes its area out of remaining, and at the end
// paints the desk only where something remains. The desk is thus not painted under a paper first
// and then covered.
void CSheetPagePainter::PaintBackground(CViewPositionMap& map, const ViewSettings& v, CGciCanvas& canvas,
                                        const WindowRect& rect, CVantSheet* sheet) const {
  if ((v.image.flags & kBackgroundBit) == 0) return;
  const PaintSettings s = MakePaintSettings(v);
  const COLORREF desk = platform::GetSysColor(kDeskColourIndex);
  if (!s.IsPaperDisplay()) {
    WindowRect r = rect;
    canvas.FillRect(&r, desk, 0, 0, 1);
    return;
  }
  WindowRect device = ToPixels(canvas, rect);
  // One pixel more on each side covers what rounding to whole pixels may have cut off.
  device = {device.left - 1, device.top - 1, device.right + 1, device.bottom + 1};
  std::vector<WindowRect> remaining{device};
  const std::int32_t edge = map.Parameters().marginFlags;
  std::int32_t borderX = 0, borderY = 0;
  // Borders mark hidden margins only; with all four edges shown both widths stay 0.
  if (edge != 15) {
    borderX = ClampBorderPixels(UnitsToPixels(canvas, kBorderUnits));
    borderY = ClampBorderPixels(UnitsToPixels(canvas, kBorderUnits));
  }
  const std::int32_t shadow = s.IsShadowDisplay() ? UnitsToPixels(canvas, s.shadowWidth) : 0;
  const COLORREF border = s.betweenLineColour;
  const COLORREF shadowColour = s.charColour;
  WindowRect query = rect;
  // Papers are enlarged below before they are painted, so the query must reach as far to find
  // them. With the top and bottom bits clear, a paper at y 5200 is raised to 4900 and meets a
  // rectangle ending at 5000; the query's bottom of 5300 finds it.
  if (!(edge & 1)) query.top -= kNearGrowth;
  if (!(edge & 2)) query.left -= kFarGrowth;
  if (!(edge & 8)) query.bottom += kFarGrowth;
  if (!(edge & 4)) query.right += kNearGrowth;
  std::vector<std::int32_t> papers;
  map.GetPagesInRect(query, papers);
  for (const std::int32_t paper : papers) {
    WindowRect page;
    if (!map.GetPageRect(paper, page, nullptr)) continue;
    // The record is looked up for the print screen only; elsewhere it is null and the group rules
    // below do not apply.
    const LayoutPaper* record = s.screenType == kPaintPrint && layout_ ? layout_->GetPaper(paper) : nullptr;
    const bool backSide = record && layout_->GetPaperSideFlag(paper) == 1;
    // The first paper of a group is painted together with its partner, so it gets no background of
    // its own.
    if (backSide && record->groupState == 1) continue;
    if (!(edge & 1)) page.top -= kFarGrowth;
    if (!(edge & 2)) page.left -= kNearGrowth;
    if (!(edge & 8)) page.bottom += kNearGrowth;
    if (!(edge & 4)) page.right += kFarGrowth;
    WindowRect area = ToPixels(canvas, page);
    // Kept apart from area, which grows by the shadow below: the paper colour fills paperArea,
    // while area is what gets taken out of the desk.
    const WindowRect paperArea = area;
    if (backSide && record->groupState == 2 && sheet) {
      const LayoutPaper* current = layout_->GetPaper(sheet->GetCurrentPage().paper);
      if (current && current->groupState == 1) {
        // The paper under the group is the one being worked on: its bitmap may be behind.
        sheet->DropPageCache();
      } else if (!sheet->IsPageCacheTooLarge() &&
                 (paperArea.Width() + shadow > platform::GetSystemMetrics(kScreenWidthMetric) ||
                  paperArea.Height() + shadow > platform::GetSystemMetrics(kScreenHeightMetric))) {
        // Marked once, when a paper with its shadow is wider or taller than the screen.
        sheet->MarkPageCacheTooLarge(true);
      }
    }
    if (shadow > 0) {
      if ((edge & 4) || paper == 0) {
        // The right shadow starts as a full strip, then its top end is painted back in the desk
        // colour so the shadow looks shifted down. With shadow 4 and a paper from y 50 to 450, the
        // strip runs from 50 to 454 and 50 to 54 turns to desk.
        const WindowRect strip{area.right, area.top, area.right + shadow, area.bottom + ((edge & 8) ? shadow : 0)};
        FillPixels(canvas, strip, shadowColour, device);
        if ((edge & 1) || paper == 0) {
          FillPixels(canvas, {strip.left, strip.top, strip.right, strip.top + shadow}, desk, device);
        }
        area.right += shadow;
      }
      if (edge & 8) {
        // Ends at the paper's right edge, because the right strip already covers the corner when
        // both are drawn. The left end turns to desk in the same way as the top above.
        const WindowRect strip{paperArea.left, area.bottom, paperArea.right, area.bottom + shadow};
        FillPixels(canvas, strip, shadowColour, device);
        if (edge & 2) FillPixels(canvas, {strip.left, strip.top, strip.left + shadow, strip.bottom}, desk, device);
        area.bottom += shadow;
      }
    }
    WindowRect fill = paperArea;
    if (edge != 15 && !(edge & 8)) {
      FillPixels(canvas, {fill.left, fill.bottom - borderY, fill.right, fill.bottom}, border, device);
      // The paper fill shrinks by the border just drawn, or the paper colour would cover it.
      fill.bottom -= borderY;
    }
    if (edge != 15 && !(edge & 2)) {
      FillPixels(canvas, {fill.left, fill.top, fill.left + borderX, fill.bottom}, border, device);
      fill.left += borderX;
    }
    FillPixels(canvas, fill, s.paperColour, device);
    // area includes the shadow by now, so the desk fill at the end leaves it alone.
    Subtract(remaining, area);
    if (remaining.empty()) break;
  }
  for (const WindowRect& r : remaining) FillPixels(canvas, r, desk, device);
}

// ---- Pages ----------------------------------------------------------------------------------

void CSheetPagePainter::DrawPages(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                  const WindowRect& sheetRect, const WindowRect& pixelRect, int exact) {
  CViewPositionMap* map = sheet.PositionMap();
  if (!map) return;
  // PaintPages makes each paper the sheet's current page while it paints; the page held before is
  // put back afterwards.
  const DrawHint saved = sheet.GetCurrentPage();
  if (!DrawPagePictures(sheet, *map, settings, canvas, sheetRect)) {
    PaintPages(*map, settings, canvas, sheetRect, pixelRect, exact, &sheet);
  }
  sheet.SetCurrentPage(saved);
}

// Makes sure every paper in view has a picture, then copies them all. False means nothing was
// copied to the target, and DrawPages paints directly instead.
bool CSheetPagePainter::DrawPagePictures(CVantSheet& sheet, CViewPositionMap& map, const ViewSettings& settings,
                                         CGciCanvas& canvas, const WindowRect& sheetRect) {
  // A layered pass of the deferred table paints part of a page: no picture of it.
  const CSheetTimerTable* table = sheet.GetDeferredTable();
  if (!sheet.IsPageCacheOn() || settings.ScreenType() == kScreenPrint || (table && table->State() == kTimerProcessing)) {
    return false;
  }
  platform::DeviceContext* target = canvas.GetDC();
  GciPoint origin;
  if (!target || canvas.GetOrigin(&origin) == 0) return false;
  std::vector<std::int32_t> papers;
  map.GetPagesInRect(sheetRect, papers);
  struct Shown {
    CVantSheet::PagePicture* picture;
    WindowRect pixels;
  };
  std::vector<Shown> shown;
  for (const std::int32_t paper : papers) {
    WindowRect placed;
    if (!map.GetPageRect(paper, placed, nullptr)) continue;
    const WindowRect pixels = platform::NormalizeRect(sheet.ToDeviceRect(placed));
    // Starts at 0, so only the size matters below: scrolling moves pixels but leaves the picture
    // usable.
    const WindowRect area{0, 0, pixels.Width(), pixels.Height()};
    CVantSheet::PagePicture* picture = sheet.FindPagePicture(paper);
    if (picture && (picture->area.Width() != area.Width() || picture->area.Height() != area.Height())) {
      // The page no longer has the size of its picture: pictures stop until a zoom asks again.
      sheet.ClearPageCache();
      sheet.SetPageCacheOn(false);
      return false;
    }
    if (!picture) {
      const COLORREF paperColour = settings.GetPaperColor(kSelectCurrent);
      picture = sheet.AddPagePicture(paper, area, paperColour, [&](CVantSheet::PagePicture& made) {
        if (canvas.AttachDC(made.entry->GetDevice()) == 0) return false;
        // The canvas subtracts its origin, so adding the page's pixel position moves the page to
        // the picture's corner: with origin 0 and the page at x 120, origin 120 puts its left edge
        // at 0.
        canvas.SetOrigin(ClampedAdd(origin.x, pixels.left), ClampedAdd(origin.y, pixels.top), 0);
        PaintBackground(map, settings, canvas, placed, &sheet);
        // Paints the whole page, not just the part in sheetRect, since later paints copy the
        // picture without drawing it again.
        PaintPages(map, settings, canvas, placed, area, 0, &sheet);
        canvas.SetOrigin(origin.x, origin.y, 0);
        static_cast<void>(canvas.DetachDC());  // the picture is drawn; the canvas goes back to the window's context
        return true;
      });
      // Also covers a callback that left early or a detach that gave back another context;
      // whatever is drawn next must go to the target.
      if (canvas.GetDC() != target) static_cast<void>(canvas.AttachDC(target));  // a refused attach draws nothing more
      if (!picture) return false;
    }
    shown.push_back({picture, pixels});
  }
  // Copied only once every picture exists, so a failure above leaves the target untouched for
  // direct painting.
  for (const Shown& page : shown) {
    CPageImageCacheEntry::BlitRequest request;
    request.target = target;
    request.at = {page.pixels.left, page.pixels.top};
    static_cast<void>(page.picture->entry->Blit(request));  // a refused copy is made again at the next paint
  }
  // Runs after the copying, because shown points at the pictures until then.
  sheet.PrunePagePictures(papers);
  return true;
}

void CSheetPagePainter::PaintPages(CViewPositionMap& map, const ViewSettings& v, CGciCanvas& canvas,
                                   const WindowRect& rect, const WindowRect& deviceRect, int partial,
                                   CVantSheet* sheet) {
  if (!layout_) return;
  std::vector<std::int32_t> papers;
  map.GetPagesInRect(rect, papers);
  GciPoint origin;
  // Each paper moves the origin; one that cannot be read cannot be put back.
  if (canvas.GetOrigin(&origin) == 0) return;
  const std::int32_t edge = map.Parameters().marginFlags;
  const bool printScreen = v.ScreenType() == kScreenPrint;
  // An outline-filtered print screen shows the text in strips, end to end
  // across the pages; the table grows as the papers are painted.
  std::optional<CContentStripTable> strips;
  if (UsesPagePainter(MakePaintSettings(v), v.draft.rankDisplayLevel, v.draft.pickOutContents,
                      v.draft.summaryFlags, document_)) {
    strips.emplace(*layout_, CContentStripTable::CommentLinesShown(v));
  }
  for (const std::int32_t position : papers) {
    // On the print screen a paper of group state 1 has no turn of its own; GetPagesAt adds it at
    // its partner's position.
    if (printScreen && layout_->GetPaper(position) && layout_->GetPaper(position)->groupState == 1) continue;
    WindowRect placed;
    platform::WindowPoint shown;
    if (!map.GetPageRect(position, placed, &shown)) continue;
    // The paper's own (0, 0) on the sheet: the placement less the margins it hides.
    const std::int32_t x0 = placed.left - shown.x;
    const std::int32_t y0 = placed.top - shown.y;
    // A paper placed at x 500 with its first 80 units hidden has x0 420, so its own x 80 falls on
    // sheet x 500. This offset is turned into pixels and taken from the saved origin, never from
    // the previous paper's, so offsets do not add up.
    std::int32_t offset[2] = {x0, y0};
    canvas.LPtoDPSize(offset);
    canvas.SetOrigin(origin.x - offset[0], origin.y - offset[1], 0);
    if (sheet) sheet->SetCurrentPage({0, position});
    std::vector<std::int32_t> shownPapers;
    static_cast<void>(GetPagesAt(*layout_, position, printScreen, shownPapers));  // one or two papers
    for (const std::int32_t paper : shownPapers) {
      // From here on coordinates are the paper's own. pageRect is the part the map shows, and clip
      // is the requested rectangle moved by x0 and y0 and cut to it; a paper left without any clip
      // is skipped.
      AreaRect pageRect{shown.x, shown.y, shown.x + placed.Width(), shown.y + placed.Height()};
      AreaRect clip{rect.left - x0, rect.top - y0, rect.right - x0, rect.bottom - y0};
      clip = {std::max(clip.left, pageRect.left), std::max(clip.top, pageRect.top),
              std::min(clip.right, pageRect.right), std::min(clip.bottom, pageRect.bottom)};
      if (clip.IsEmpty()) continue;
      // Copied before the raise below, because PaintPaper takes the bitmap's size from it.
      const AreaRect paperRect = pageRect;
      // Where the map hides the top or right margin, the page's painting may
      // reach 300 past that edge into its neighbour's joint.
      if (!(edge & kEdgeTop)) pageRect.top = ClampedSub(pageRect.top, kClipRaise);
      if (!(edge & kEdgeRight)) pageRect.right = ClampedAdd(pageRect.right, kClipRaise);
      // Settings and options are built for each paper, so switching off one paper's decoration
      // does not carry over to its partner.
      PaintSettings settings = MakePaintSettings(v);
      AcceptAll everyPage;
      CDrawOptions options(settings, strips.has_value());
      // The first paper of a marked range is drawn beside its partner
      // without its own decorations.
      if (printScreen && layout_->GetPaper(paper) && layout_->GetPaper(paper)->groupState == 1) {
        options.decoration = 0;
        options.pageNumberArea = 0;
      }
      const AreaRect deviceClip{deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom};
      PaperPaintRequest request;
      // The request holds pointers to locals of this pass, so it must not outlive the PaintPaper
      // call.
      request.paper = paper;
      request.clip = &clip;
      request.deviceClip = &deviceClip;
      request.partial = partial;
      request.edgeFlags = edge;
      request.pageFilter = &everyPage;
      const LayoutPaper* record = layout_->GetPaper(paper);
      // The copy is opaque: only a paper painted first at its position may come from it.
      const bool overlay = printScreen && record && record->groupState == 1 && layout_->GetPaperSideFlag(paper) == 1 &&
                           (settings.optionWord & kOverlayBitmaps) != 0 && paper == shownPapers.front();
      // Passing the sheet is what allows the kept bitmap; with null, PaintPaper draws straight to
      // the canvas.
      PaintPaper(canvas, settings, options, strips ? &*strips : nullptr, request, paperRect, pageRect, overlay ? sheet : nullptr);
    }
  }
  canvas.SetOrigin(origin.x, origin.y, 0);
}

// Paints one paper with the origin already set to it. Given a sheet, it copies a kept bitmap of
// the same size or makes a new one and copies that; if no bitmap can be had, it paints directly.
void CSheetPagePainter::PaintPaper(CGciCanvas& canvas, PaintSettings& settings, CDrawOptions& options,
                                   CContentStripTable* strips, const PaperPaintRequest& request,
                                   const AreaRect& paperRect, const AreaRect& pageRect, CVantSheet* sheet) {
  platform::DeviceContext* target = canvas.GetDC();
  WindowRect pixels{paperRect.left, paperRect.top, paperRect.right, paperRect.bottom};
  pixels = ToPixels(canvas, pixels);
  CPageImageCacheEntry* bitmap = nullptr;
  if (sheet && target && !pixels.IsEmpty()) {
    CPageImageCacheEntry::BlitRequest copy;
    copy.target = target;
    copy.at = {pixels.left, pixels.top};
    if (CPageImageCacheEntry* kept = sheet->FindPageBitmap(request.paper)) {
      // A copy that fails also leads to dropping the bitmap and making it again.
      if (kept->GetRect().Width() == pixels.Width() && kept->GetRect().Height() == pixels.Height() && kept->Blit(copy)) {
        return;
      }
      // A bitmap of another size was made before the paper changed: made again.
      sheet->DropPageCache();
    }
    bitmap = sheet->CreatePageBitmap(request.paper, {pixels.Width(), pixels.Height()}, settings.paperColour);
  }
  GciPoint origin;
  // The origin is needed to come back and the device context to draw; if either fails, the bitmap
  // is given up before anything has been painted into it.
  if (bitmap && (canvas.GetOrigin(&origin) == 0 || canvas.AttachDC(bitmap->GetDevice()) == 0)) {
    sheet->DropPageCache();
    bitmap = nullptr;
  }
  // Changed on a copy, as the caller's request describes the target and not the bitmap.
  PaperPaintRequest into = request;
  const AreaRect bitmapPixels{0, 0, pixels.Width(), pixels.Height()};
  AreaRect clipArea = pageRect;
  if (bitmap) {
    // The whole paper goes into the bitmap, whatever part of it this paint asked for.
    into.clip = &paperRect;
    into.deviceClip = &bitmapPixels;
    into.partial = 0;
    // The bitmap ends at the paper's edge, so the raised clip of pageRect is not used for it.
    clipArea = paperRect;
    canvas.SetOrigin(ClampedAdd(origin.x, pixels.left), ClampedAdd(origin.y, pixels.top), 0);
  }
  const WindowRect clipRect{clipArea.left, clipArea.top, clipArea.right, clipArea.bottom};
  // Pushed after the origin has its final value and popped before it is put back, so the clip
  // belongs to the drawing in between.
  canvas.PushClipRect(&clipRect, 1, kClipLibrary, 1);
  // Counts papers really painted; one copied from a kept bitmap has returned before this.
  ++papersPainted_;
  if (document_ && strips) {
    // The paper without its frames; the text follows in strips.
    PaintSettings paperSettings = settings;
    // The frame flags are cleared in a copy only; the strips below still get the full settings.
    for (PaintFrameDisplay& frames : paperSettings.frames) frames.flags &= ~(kFrameShow | kFrameForceText | kFrameFigures);
    static_cast<void>(PaintLayoutPaper(*document_, canvas, paperSettings, options, into));  // no cursor: nothing painted
    strips->PaintPaperStrips(request.paper, canvas, *document_, settings, options, *into.clip);
  } else if (document_) {
    static_cast<void>(PaintLayoutPaper(*document_, canvas, settings, options, into));  // no cursor: nothing painted
  }
  canvas.PopClip(kClipLibrary);
  if (!bitmap) return;
  // The origin and the target context come back before the copy, since pixels was measured with
  // them.
  canvas.SetOrigin(origin.x, origin.y, 0);
  static_cast<void>(canvas.DetachDC());  // the bitmap is drawn; the canvas goes back to the window's context
  if (canvas.GetDC() != target) static_cast<void>(canvas.AttachDC(target));  // a refused attach draws nothing more
  CPageImageCacheEntry::BlitRequest copy;
  copy.target = target;
  copy.at = {pixels.left, pixels.top};
  static_cast<void>(bitmap->Blit(copy));  // a refused copy is painted again next time
}

// ---- Items drawn again in place -------------------------------------------------------------

namespace {

// Touching edges meet: a drawn line along an axis has no breadth.
bool Meets(const AreaRect& a, const AreaRect& b) {
  // The comparisons include equality: a vertical line {5,0,5,10} has no width but meets {0,0,5,5},
  // because 5 <= 5 holds.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The items under the cursor's current one that meet clip, depth first; an
// item without a rectangle is gone through. visit answers false to stop the
// walk, which then answers false.
template <class Visit>
bool WalkItemsIn(CALayoutInterface& cursor, const AreaRect& clip, Visit& visit) {
  // No item below the current one counts as a finished walk, not as a stopped one.
  if (!cursor.Down()) return true;
  do {
    AreaRect rect;
    // In a do-while loop, continue goes to the Next() test, so this item and all below it are
    // skipped while the walk goes on to its neighbour.
    if (cursor.GetItemRect(rect) && !Meets(rect, clip)) continue;
    // An item is visited before its children, so a parent is drawn under what it contains.
    if (!visit(cursor)) return false;
    if (!WalkItemsIn(cursor, clip, visit)) return false;
  } while (cursor.Next());
  return true;
}

}  // namespace

// Draws the items of each visible paper that meet the walker's clip and answers the sum of what
// PaintLayoutItem returns; filter is handed on to it unread. Without a document nothing is drawn
// and the answer is 0.
int CSheetPagePainter::RedrawItems(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                   const ItemRedrawFilter& filter) {
  if (!document_) return 0;
  const PaintSettings paint = MakePaintSettings(settings);
  int drawn = 0;
  CVisiblePaperWalker walker(sheet, canvas, settings, layout_, nullptr);
  for (; walker.Next(); walker.Advance()) {
    auto visit = [&](CALayoutInterface& item) {
      drawn += PaintLayoutItem(*document_, canvas, &sheet, item, paint, filter);
      return true;
    };
    static_cast<void>(WalkItemsIn(*walker.Cursor(), walker.Clip(), visit));  // the walk is never stopped
  }
  return drawn;
}

// Answers 1 as soon as one item of a wanted kind is found, else 0. Mask bit 0x4 asks for ruled
// pieces, 0x2 for frames and 0x1 for figure contents; other bits have no effect, and without any
// of the three no paper is walked.
int CSheetPagePainter::HasItemsInRange(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                       const WindowRect* rect, std::uint32_t mask) {
  if ((mask & 0x7u) == 0) return 0;
  const auto selected = [mask](std::int32_t kind) {
    return (kind == kItemRuledPiece && (mask & 0x4u)) || (kind == kItemFrame && (mask & 0x2u)) ||
           (kind == kItemFigureContent && (mask & 0x1u));
  };
  CVisiblePaperWalker walker(sheet, canvas, settings, layout_, rect);
  for (; walker.Next(); walker.Advance()) {
    // Visiting answers false on a match, which stops the walk; a false from WalkItemsIn therefore
    // means found, not failed.
    auto visit = [&](CALayoutInterface& item) { return !selected(item.GetItemKind()); };
    if (!WalkItemsIn(*walker.Cursor(), walker.Clip(), visit)) return 1;
  }
  return 0;
}

}  // namespace mavo::ovmavo
