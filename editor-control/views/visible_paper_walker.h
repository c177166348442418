#pragma once
// A walk over the papers of a page-image sheet that meet its window, for
// drawing outside a paint: the canvas is put on a client device context, and
// each paper in turn gets the canvas origin, a layout cursor and a clip in
// its own coordinates. Lives on the stack of one redraw; the canvas origin
// and the sheet's current paper come back when it ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

class CALayoutInterface;
class CALayoutManager;
class CGciCanvas;
class CVantSheet;
class ViewSettings;

class CVisiblePaperWalker {
 public:
  // rect (sheet units) cuts the papers taken; null: the whole window.
  CVisiblePaperWalker(CVantSheet& sheet, CGciCanvas& canvas, const ViewSettings& settings, CALayoutManager* layout,
                      const platform::WindowRect* rect);
  ~CVisiblePaperWalker();
  CVisiblePaperWalker(const CVisiblePaperWalker&) = delete;
  CVisiblePaperWalker& operator=(const CVisiblePaperWalker&) = delete;

  // The next paper made current; false when none is left or drawing is off.
  [[nodiscard]] bool Next();
  // Done with the current paper.
  void Advance();

  CALayoutInterface* Cursor() const { return cursor_; }
  // The walk's rectangle in the current paper's coordinates.
  const AreaRect& Clip() const { return clip_; }
  [[nodiscard]] std::int32_t Paper() const { return paper_; }
  // The papers the walk takes, in order.
  const std::vector<std::int32_t>& Papers() const { return papers_; }

 private:
  void DropCursor();

  CVantSheet& sheet_;
  CGciCanvas& canvas_;
  const ViewSettings& settings_;
  CALayoutManager* layout_;
  std::unique_ptr<platform::DeviceContext> dc_;
  bool attached_ = false;
  std::vector<std::int32_t> papers_;
  std::size_t next_ = 0;
  CALayoutInterface* cursor_ = nullptr;
  AreaRect clip_;
  platform::WindowRect rect_;
  std::int32_t paper_ = -1;
  std::int32_t originX_ = 0;
  std::int32_t originY_ = 0;
  bool originKnown_ = false;
  std::int32_t startPaper_ = 0;
};

}  // namespace mavo::ovmavo
