#pragma once
// The frame of one figure: the number of its figure in the figure manager.
// The drawing's item keeps the rectangle and the group.

#include <cstdint>

#include "editor-control/frames/frame.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CFigureFrame : public CFrameBase {
 public:
  CFigureFrame() : CFrameBase(kFigure) {}

  [[nodiscard]] std::int32_t GetFigureId() const { return figureId_; }
  // Undo 57 when it changes.
  void SetFigureId(std::int32_t id);

  [[nodiscard]] bool IsFreeDrawing() const override { return true; }
  [[nodiscard]] bool IsFreeDrawingExtent() const override { return true; }
  // Text never wraps around a figure through its frame.
  [[nodiscard]] bool IntersectWrapRect(platform::WindowRect&, const platform::WindowRect&) override { return false; }
  // Mode 2 (body, bounds moved by the origin onto the page), 3 (footnote
  // area) or 4 (layout box): the figure's drawing goes to that owner's
  // page, or only moves when it is there already.
  void Place(std::int32_t mode, std::int32_t key, const platform::WindowPoint& origin,
             const platform::WindowRect& bounds) override;
  void Unplace() override;
  // The other writing direction: width and height change places.
  void DirectionChanged(std::int32_t direction) override;
  [[nodiscard]] bool RemoveFull() override;
  [[nodiscard]] bool RemoveReduced() override;
  [[nodiscard]] bool RecordUndo(std::uint32_t type) override;
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type) override;

 private:
  std::int32_t figureId_ = -1;
};

}  // namespace mavo::ovmavo
