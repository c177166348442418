#pragma once
// Page painting of the page-image sheet: the settings copy prepared for
// drawing, the desk and the paper sheets behind the pages, and every visible
// page handed to the view units over a layout cursor. Also the papers of the
// document's layout as the sheets and their position maps read them.

#include <cstdint>
#include <vector>

#include "editor-control/rendering/paint_context.h"
#include "editor-control/views/paper_layout.h"
#include "editor-control/views/sheet_painter.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CViewPositionMap;
class CContentStripTable;
class CDrawOptions;
struct PaperPaintRequest;

// The view settings as the painting reads them.
PaintSettings MakePaintSettings(const ViewSettings& settings);

// The document's page layout as the views ask it.
class CLayoutPapers final : public PaperLayout {
 public:
  explicit CLayoutPapers(CALayoutManager* layout) : layout_(layout) {}
  void FormatToPaper(std::int32_t paper) override;
  [[nodiscard]] std::int32_t GetPaperFirstPage(std::int32_t paper) override;
  [[nodiscard]] std::int32_t GetPaperPageCount(std::int32_t paper) override;
  [[nodiscard]] std::int32_t GetPaperOfPage(std::int32_t page) override;
  platform::WindowRect GetPageSize(std::int32_t page) override;
  platform::WindowRect GetBodyRect(std::int32_t page) override;
  [[nodiscard]] std::int32_t GetPaperGroupState(std::int32_t paper) override;
  [[nodiscard]] std::int32_t GetLastPlacedPaper() override;
  [[nodiscard]] std::int32_t GetWritingDirection() override;
  CALayoutManager* Manager() const { return layout_; }

  CALayoutManager* layout_;
};

// The papers painted at one position: a pair of facing papers shows two.
// Answers 1 when two papers were considered.
[[nodiscard]] int GetPagesAt(CALayoutManager& layout, std::int32_t paper, bool facing, std::vector<std::int32_t>& out);

// Border widths of the joints between papers, in pixels: 1 to 3.
[[nodiscard]] std::int32_t ClampBorderPixels(std::int32_t pixels);

class CSheetPagePainter final : public SheetPainter {
 public:
  CSheetPagePainter(CALayoutManager* layout, PaintDocument* document) : layout_(layout), document_(document) {}

  void PrepareDrawSettings(CVantSheet& sheet, ViewSettings& settings) override;
  void DrawBackground(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                      const platform::WindowRect& sheetRect) override;
  void DrawPages(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                 const platform::WindowRect& sheetRect, const platform::WindowRect& pixelRect, int exact) override;
  [[nodiscard]] int RedrawItems(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                const ItemRedrawFilter& filter) override;
  [[nodiscard]] int HasItemsInRange(CVantSheet& sheet, const ViewSettings& settings, CGciCanvas& canvas,
                                    const platform::WindowRect* rect, std::uint32_t mask) override;

  // The settings steps without a sheet: the deferred layer flags and phase, the edge flags,
  // the sheet's hide-drawing-objects flag.
  void PrepareSettings(ViewSettings& settings, std::uint32_t layerFlags, std::int32_t phase, std::int32_t edgeFlags,
                       bool hideDrawings = false) const;
  // The desk and papers of the pages the map places in rect; with a sheet,
  // its bitmaps of overlay papers go when they may no longer serve.
  void PaintBackground(CViewPositionMap& map, const ViewSettings& settings, CGciCanvas& canvas,
                       const platform::WindowRect& rect, CVantSheet* sheet = nullptr) const;
  // With a sheet, a paper printed under the papers after it is painted once
  // into the sheet's bitmap and copied from it after that.
  void PaintPages(CViewPositionMap& map, const ViewSettings& settings, CGciCanvas& canvas,
                  const platform::WindowRect& rect, const platform::WindowRect& deviceRect, int partial,
                  CVantSheet* sheet = nullptr);
  // Papers handed to the view units so far.
  [[nodiscard]] int PapersPainted() const { return papersPainted_; }

 private:
  // The pages in rect copied from their pictures, each made on its first
  // paint; false when the sheet keeps no pictures now (then they are painted).
  [[nodiscard]] bool DrawPagePictures(CVantSheet& sheet, CViewPositionMap& map, const ViewSettings& settings,
                                      CGciCanvas& canvas, const platform::WindowRect& rect);

  // One paper of a position, into the sheet's bitmap when it is an overlay
  // paper the bitmap serves.
  void PaintPaper(CGciCanvas& canvas, PaintSettings& settings, CDrawOptions& options,
                  CContentStripTable* strips, const PaperPaintRequest& request, const AreaRect& paperRect,
                  const AreaRect& pageRect, CVantSheet* sheet);

  CALayoutManager* layout_;
  PaintDocument* document_;
  int papersPainted_ = 0;
};

}  // namespace mavo::ovmavo
