#pragma once
// The page-image sheet (tile 404): the papers of the document on one
// scrollable plane through a position map, their coordinates, the saved
// scroll position and the paint path into an offscreen bitmap or the window.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor-control/rendering/grid_painters.h"
#include "editor-control/views/tile_windows.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

namespace mavo::ovmavo {

class CFeedbackManager;
class CSheetDropTarget;
class CViewFeedback;
class CViewPositionMap;
class SheetZoomHost;

// The window class every sheet shares.
inline constexpr char kTileSheetClassName[] = "OvTileSheet";

class CVantSheet final : public CTileSheet {
 public:
  CVantSheet();
  ~CVantSheet() override;
  // Makes the sheet in the pane over rect with its map and deferred table; null on failure.
  static CVantSheet* CreateSheet(platform::HWND pane, std::int32_t id, const platform::WindowRect& rect);
  // Sheets alive in the process.
  [[nodiscard]] static int LiveSheets();

  CViewPositionMap* PositionMap() const { return map_.get(); }
  // Sets the map up again for the pane's settings; 1 when anything changed.
  [[nodiscard]] int SetupPositionMap();
  // The pane's layout refresh: the map set up again for the document as it is
  // now (its writing direction may have turned), the scroll position clamped
  // to the new plane and the whole sheet invalidated; 1 when the map changed.
  [[nodiscard]] int RefreshLayout(int refit);
  // The line scroll unit taken again from the document's main text.
  void UpdateLineScrollUnit();

  // ---- Pages and coordinates ---------------------------------------------------
  void SetCurrentPage(const DrawHint& hint) override { currentPaper_ = hint.paper; }
  DrawHint GetCurrentPage() const override { return {0, currentPaper_}; }
  [[nodiscard]] int HitTestPage(std::int32_t x, std::int32_t y, DrawHint& hint) override;
  platform::WindowPoint GetPageExtent(const DrawHint& hint) override;
  platform::WindowPoint PageToClient(const DrawHint& hint, std::int32_t x, std::int32_t y) override;
  platform::WindowPoint ClientToPage(const DrawHint& hint, std::int32_t x, std::int32_t y) override;
  void GetVisiblePages(std::vector<std::int32_t>& papers) override;
  // The paper of entry n of the visible list; -1 when there are n entries or fewer.
  [[nodiscard]] std::int32_t GetVisiblePaperAt(std::size_t n);
  platform::WindowPoint GetSheetExtent() override;
  [[nodiscard]] bool IsRightToLeft() const override;
  platform::WindowPoint PagePointToSheet(const DrawHint& hint, platform::WindowPoint p);
  platform::WindowPoint SheetPointToPage(const DrawHint& hint, platform::WindowPoint s);
  platform::WindowRect PageRectToSheet(const DrawHint& hint, const platform::WindowRect& r);
  platform::WindowRect SheetRectToPage(const DrawHint& hint, const platform::WindowRect& r);
  [[nodiscard]] std::int32_t PaperAtPoint(platform::WindowPoint sheetPoint);
  // The paper's body on the sheet (sheet units): its map rectangle less the margins shown.
  [[nodiscard]] bool GetBodyRect(std::int32_t paper, platform::WindowRect& rect) { return BodyRect(paper, rect); }
  platform::WindowPoint ComputeScrollToShow(const platform::WindowRect& rect, int keepCaret) override;
  // Through the paper of the last placed line (placed first), plus the gap after it.
  platform::WindowPoint GetScrollExtent() override;

  // ---- Scroll position ---------------------------------------------------------------
  void ApplyScroll(std::int32_t x, std::int32_t y, CTilePane* source, int flag) override;
  // Puts the paper of the page at the left (top) edge; percent of any overflow further.
  void ScrollToPageX(std::int32_t page, std::int32_t percent);
  void ScrollToPageY(std::int32_t page, std::int32_t percent);
  void ScrollToPage(std::int32_t page, std::int32_t percent, bool vertical);
  // Into the pane: the paper at the view (paper -1) and how far into its body.
  void SaveScrollPosition(std::int32_t paper);
  void RestoreScrollPosition();
  void SetSaveScrollEnabled(bool on) { saveScrollEnabled_ = on ? 1 : 0; }

  // ---- The gap between papers ---------------------------------------------------------
  // The paper after the gap under a client point off the papers; -1 when the
  // point is on no gap or the gap rules (text editing, the page-image screen,
  // one paper a row) do not hold.
  [[nodiscard]] std::int32_t HitTestGap(platform::WindowPoint point);
  std::int32_t GetCursorOutsidePages(platform::WindowPoint point) override;
  void OnClickOutsidePages(platform::WindowPoint point) override;
  // Shows or hides the margins along the stacking direction, the view kept on the paper (-1: the first in view).
  void ToggleMarginArea(std::int32_t paper);

  // ---- Zoom ------------------------------------------------------------------------------
  // Answers of ComputeZoomRect: nothing to do, a rectangle to show, a zoom in
  // for the zoom frame (with a rectangle), the zoom frame without one, the
  // largest scale already.
  static constexpr int kZoomNothing = 0;
  static constexpr int kZoomRect = 1;
  static constexpr int kZoomIn = 2;
  static constexpr int kZoomFrame = 3;
  static constexpr int kZoomAtLargest = 4;
  static constexpr std::int32_t kLargestZoomScale = 8000;
  // Zoom codes 0 and 100-108 keep the stored percent; the others fit the window.
  [[nodiscard]] static bool IsFixedZoomCode(std::int32_t code) { return code == 0 || (code >= 100 && code <= 108); }
  // The scale (thousandths; 0 or less counts as 1000) made to give a wheel
  // line a whole number of pixels.
  [[nodiscard]] std::int32_t ZoomToScale(std::int32_t scale);
  // The rectangle (paper units of the hint's paper) the current zoom mode shows.
  [[nodiscard]] int ComputeZoomRect(DrawHint& hint, platform::WindowRect& rect, int keepCaret);
  // The canvas scale and scroll position that show rect; 0 when rect or the
  // window is empty (nothing changes).
  [[nodiscard]] int ApplyZoomRect(const DrawHint& hint, const platform::WindowRect& rect, int keepCaret);
  // The special zoom fitted again to the window as it is now.
  void ZoomFit(int keepCaret);
  // The zoom of changed settings: a rectangle shown, the zoom frame started, or the largest scale refused.
  void ApplyZoom();
  // The current screen's zoom percent for a fitted scale; fixed zooms keep theirs.
  void SetZoomFromScale(std::int32_t scale);
  // The host is told the largest scale is reached; a zoom-frame mode ends.
  void RefreshZoomMode();
  // Every ruler of the pane takes the canvas scale.
  void UpdateRulerScale();
  // The caret, held by this sheet's pane, lies wholly in the window.
  [[nodiscard]] bool IsCaretInView();
  // Shows (show) or hides the margin area under the gap rules, the view kept on the paper.
  void SetMarginArea(bool show, std::int32_t paper);

  // ---- Drag and drop ------------------------------------------------------------------------
  // The sheet's drop target registered for its window (held by an external
  // lock while registered); 1 when registered, 0 without a window or when
  // the system refuses it.
  [[nodiscard]] int RegisterDropTarget();
  void RevokeDropTarget();
  CSheetDropTarget* DropTarget() const { return dropTarget_; }
  [[nodiscard]] bool IsDropTargetRegistered() const { return dropRegistered_ != 0; }

  // ---- Painting -------------------------------------------------------------------------
  [[nodiscard]] int Draw(const platform::WindowRect* rect, int exact, int useBitmap) override;
  [[nodiscard]] int BeginPaintBatch();
  [[nodiscard]] int EndPaintBatch();
  void InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow) override;
  // rect in paper units of the hinted paper (null: the whole paper; no hint: the window).
  void InvalidatePageRect(const platform::WindowRect* rect, const DrawHint* hint, int drawNow);
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The offscreen buffer: kept between draws when it owns its target.
  [[nodiscard]] bool HasOffscreenBuffer() const { return GetPaintBuffer() != nullptr; }
  void ReleaseOffscreenBuffer() { ReleasePaintBuffer(); }
  // The device context the buffer draws on; null without a buffer.
  platform::DeviceContext* OffscreenDC() const;
  [[nodiscard]] bool IsBufferAttached() const { return GetPaintBuffer() && GetPaintBuffer()->attached; }
  [[nodiscard]] int PaintEnabled() const { return paintEnabled_; }
  void SetPaintEnabled(int on) { paintEnabled_ = on; }
  // While set the pages are painted without their drawing objects.
  [[nodiscard]] bool HidesDrawingObjects() const { return hideDrawings_; }
  void SetHideDrawingObjects(bool on) { hideDrawings_ = on; }
  // What the last draw used: the bitmap (1) or the window directly (0), and its rectangles.
  struct LastDraw {
    int useBitmap = -1;
    platform::WindowRect pixelRect;
    platform::WindowRect sheetRect;
    bool painted = false;
  };
  const LastDraw& GetLastDraw() const { return lastDraw_; }
  [[nodiscard]] int Draws() const { return draws_; }

  // ---- Items drawn again in place ------------------------------------------------------------
  int RedrawFiltered(const ItemRedrawFilter& filter) override;
  [[nodiscard]] int HasItemsInRange(const platform::WindowRect* rect, std::uint32_t mask) override;

  // The pixels of the ring round an object's border (rect in sheet units):
  // at least a few pixels wide however small the zoom.
  struct ObjectRing {
    platform::WindowRect outer;
    platform::WindowRect inner;
  };
  [[nodiscard]] ObjectRing ObjectRingPixels(const platform::WindowRect& rect);
  // The area round an object's border drawn again after its border or handles
  // changed; rect in the coordinates of the hinted paper.
  void RedrawObjectRing(const DrawHint& hint, const platform::WindowRect& rect);
  // Moves the pixels of rect (paper units of the hinted paper) by delta
  // (paper units) instead of painting them again, within clip (paper units;
  // null: the paper's body); the uncovered part is drawn at once.
  void ScrollContents(const DrawHint& hint, const platform::WindowRect& rect, platform::WindowPoint delta,
                      const platform::WindowRect* clip, int deferUpdate);
  // The pixels a scroll by offset may move within clip: an edge clip shares
  // with a page body moves one pixel in on the scrolled axis, so the body's
  // edge lines stay where they are.
  [[nodiscard]] static platform::WindowRect ScrollClip(platform::WindowRect clip,
                                                       const std::vector<platform::WindowRect>& bodies,
                                                       platform::WindowPoint offset);

  // ---- Page pictures ----------------------------------------------------------------------------
  // A page as last painted, kept while the zoom and layout stay: the area it
  // covers in pixels relative to the page's corner.
  struct PagePicture {
    std::int32_t number = -1;
    platform::WindowRect area;
    std::unique_ptr<CPageImageCacheEntry> entry;
  };
  // Draws the picture's page into its memory context; false when it could not.
  using PagePictureFill = std::function<bool(PagePicture&)>;
  [[nodiscard]] bool IsPageCacheOn() const { return cacheKeyedByPaper_ == 0; }
  // Off, the painter makes no pictures until a zoom switches the cache on again.
  void SetPageCacheOn(bool on) { cacheKeyedByPaper_ = on ? 0 : 1; }
  // None while the cache is off or empty.
  PagePicture* FindPagePicture(std::int32_t page);
  // A picture of area (w by h at least 1) in the paper colour, filled by
  // fill; kept only when filled.
  PagePicture* AddPagePicture(std::int32_t page, const platform::WindowRect& area, COLORREF paperColour,
                              const PagePictureFill& fill);
  // Pictures of pages not among shown go.
  void PrunePagePictures(const std::vector<std::int32_t>& shown);
  void ClearPageCache() {
    pictures_.clear();
    pageBitmaps_.clear();
  }
  [[nodiscard]] std::size_t PagePictureCount() const { return pictures_.size(); }

  // Bitmaps of the papers painted under the papers after them on the print
  // screen: each painted once and copied under every paper of its group.
  [[nodiscard]] CPageImageCacheEntry* FindPageBitmap(std::int32_t paper);
  // A new bitmap of size pixels in the paper colour for paper; none while
  // the cache is marked too large or when the bitmap cannot be made.
  CPageImageCacheEntry* CreatePageBitmap(std::int32_t paper, GciPoint size, COLORREF paperColour);
  void DropPageCache() { pageBitmaps_.clear(); }
  // A paper larger than the screen: no bitmaps until the scale changes.
  [[nodiscard]] bool IsPageCacheTooLarge() const { return pageCacheTooLarge_; }
  void MarkPageCacheTooLarge(bool tooLarge) {
    if (tooLarge) DropPageCache();
    pageCacheTooLarge_ = tooLarge;
  }
  [[nodiscard]] std::size_t PageBitmapCount() const { return pageBitmaps_.size(); }

 protected:
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                 platform::LRESULT& result) override;
  void OnScroll(bool vertical, std::int32_t code, std::int32_t pos, platform::HWND bar) override;
  [[nodiscard]] bool TakesRightButtons() const override { return true; }
  // One zoom step a notch, limited to 25-800 percent; the view keeps its place.
  void WheelZoom(std::int32_t accumulator) override;

 private:
  // One paper's length along the stacking axis plus the gap, pixels.
  [[nodiscard]] std::int32_t PaperStep(bool vertical);
  // The first page of the first paper in view with the scroll position at pos.
  [[nodiscard]] std::int32_t PageAtThumb(bool vertical, std::int32_t pos);
  [[nodiscard]] bool GapRulesHold();
  SheetZoomHost* ZoomHost() const;
  [[nodiscard]] std::int32_t CanvasScale() const;
  static void FitAcross(platform::WindowRect& rect, const platform::WindowRect& paper, const platform::WindowRect& body,
                        bool vertical);
  static void FitDown(platform::WindowRect& rect, const platform::WindowRect& paper, const platform::WindowRect& body);
  // The caret engine places the caret again, the window's redrawing held meanwhile.
  void PlaceCaretAgain();
  struct PaintBatch {
    platform::WindowRect pixels;
    int exact = 0;
    int useBitmap = 0;
    bool wholeWindow = false;
  };
  [[nodiscard]] bool PaperRect(std::int32_t paper, platform::WindowRect& rect, platform::WindowPoint* origin);
  // The paper's body on the sheet: its map rectangle less the margins shown.
  [[nodiscard]] bool BodyRect(std::int32_t paper, platform::WindowRect& rect);
  CFeedbackManager* Feedback() const;
  std::vector<CViewFeedback*> LiftFeedback();
  void PaintUnderFeedback(const platform::WindowRect& pixelRect, const platform::WindowRect& sheetRect, int exact,
                          int useBitmap);
  void Paint(const platform::WindowRect& pixelRect, const platform::WindowRect& sheetRect, int exact, int useBitmap);

  std::unique_ptr<CViewPositionMap> map_;
  std::int32_t currentPaper_ = 0;
  std::int32_t paintEnabled_ = 1;
  std::int32_t created_ = 0;
  std::int32_t saveScrollEnabled_ = 1;
  std::unique_ptr<PaintBatch> batch_;
  LastDraw lastDraw_;
  int draws_ = 0;
  bool paintDc_ = false;  // set while WM_PAINT draws
  bool hideDrawings_ = false;
  CSheetDropTarget* dropTarget_ = nullptr;  // one reference, the sheet's
  std::vector<std::unique_ptr<PagePicture>> pictures_;
  std::int32_t cacheKeyedByPaper_ = 1;
  std::vector<std::unique_ptr<CPageImageCacheEntry>> pageBitmaps_;
  bool pageCacheTooLarge_ = false;
  std::int32_t dropRegistered_ = 0;
};

}  // namespace mavo::ovmavo
