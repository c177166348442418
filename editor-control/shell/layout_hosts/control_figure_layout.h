#pragma once
// What the figure frames ask of the control's layout: the areas a figure
// goes into and the placing of its area, read from the layout manager.

#include <cstdint>
#include <functional>

#include "editor-control/frames/figure_layout.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CLayoutArea;

class ControlFigureLayout final : public FigureLayout {
 public:
  // layout may answer null (no layout yet); page gives the page figures are drawn on.
  ControlFigureLayout(std::function<CALayoutManager*()> layout, std::function<std::int32_t()> page)
      : layout_(std::move(layout)), page_(std::move(page)) {}

  [[nodiscard]] std::int32_t CurrentPage() const override { return page_ ? page_() : 0; }
  [[nodiscard]] bool ColumnAtPoint(std::int32_t page, std::int32_t x, std::int32_t y, FigureArea& out) override;
  [[nodiscard]] bool AreaOfKind(std::int32_t page, std::int32_t kind, std::int32_t owner, FigureArea& out) override;
  [[nodiscard]] bool AreaByRef(std::int32_t page, const FigureAreaRef& ref, FigureArea& out) override;
  [[nodiscard]] bool AcceptsFrameAt(const FigureArea& area, std::int32_t x, std::int32_t y) override;
  [[nodiscard]] int PlaceFigure(std::int32_t frameId, const FigureArea& area,
                                const platform::WindowRect& rect) override;
  [[nodiscard]] int RemoveFigure(std::int32_t frameId) override;
  [[nodiscard]] bool AreaOfFrame(std::int32_t frameId, FigureArea& out) override;

 private:
  CLayoutArea* Find(const FigureArea& area) const;

  std::function<CALayoutManager*()> layout_;
  std::function<std::int32_t()> page_;
};

}  // namespace mavo::ovmavo
