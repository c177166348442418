#pragma once
// The frame of one figure: the number of its figure in the figure manager
// and, while the figure host shows it, the item's rectangle (in figure
// coordinates), the group it joined and its own key.

#include <cstdint>

#include "editor-control/frames/frame.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CFigureFrame : public CFrameBase {
 public:
  CFigureFrame() : CFrameBase(kFigure) {}
  CFigureFrame(std::int32_t id, const platform::WindowRect& rect) : CFrameBase(kFigure), id_(id) { SetRect(rect); }

  // The figure host keys its frames apart from their slots.
  [[nodiscard]] std::int32_t Id() const override { return id_ >= 0 ? id_ : Index(); }
  [[nodiscard]] std::int32_t GetFigureId() const { return figureId_; }
  // Undo 57 when it changes.
  void SetFigureId(std::int32_t id);

  const platform::WindowRect& Rect() const { return rect_; }
  // The item's rectangle; the frame's size follows it (no undo: the figure
  // host keeps its own steps).
  void SetRect(const platform::WindowRect& rect) {
    rect_ = rect;
    FrameAttributes attrs = Attributes();
    attrs.width = Width();
    attrs.height = Height();
    SetAttributes(attrs);
  }
  // The size the layout gives the frame: the item's extent less its last unit.
  [[nodiscard]] std::int32_t Width() const { return rect_.right - rect_.left - 1; }
  [[nodiscard]] std::int32_t Height() const { return rect_.bottom - rect_.top - 1; }
  [[nodiscard]] std::int32_t Group() const { return group_; }
  void SetGroup(std::int32_t group) { group_ = group; }

  [[nodiscard]] bool IsFreeDrawing() const override { return true; }
  [[nodiscard]] bool IsFreeDrawingExtent() const override { return true; }
  // Text never wraps around a figure through its frame.
  [[nodiscard]] bool IntersectWrapRect(platform::WindowRect&, const platform::WindowRect&) override { return false; }
  // The other writing direction: width and height change places.
  void DirectionChanged(std::int32_t direction) override;
  [[nodiscard]] bool RemoveFull() override;
  [[nodiscard]] bool RemoveReduced() override;
  [[nodiscard]] bool RecordUndo(std::uint32_t type) override;
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type) override;

 private:
  std::int32_t id_ = -1;
  std::int32_t figureId_ = -1;
  platform::WindowRect rect_{};
  std::int32_t group_ = 0;
};

}  // namespace mavo::ovmavo
