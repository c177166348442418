#pragma once
// What the layout asks of the document's frames: how a frame is anchored,
// its size, kind, order and layer, its chain links, and where the layout
// put it. The control answers from its frame table.

#include <cstdint>

#include "editor-control/common/geometry_helpers.h"

namespace mavo::ovmavo {

class LayoutFrames {
 public:
  virtual ~LayoutFrames() = default;
  // 0 and 1 anchored in the text, 2 anchored to the page; 0 for no frame.
  [[nodiscard]] virtual std::int32_t GetFrameMode(std::int32_t id) const = 0;
  // False when the id names no frame.
  [[nodiscard]] virtual bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const = 0;
  // 0 keeps the line's alignment, 2 centre, 3 base line, others top.
  [[nodiscard]] virtual std::int32_t GetFrameVerticalAlignment(std::int32_t) const { return 0; }
  // 1 embedded object, 2 layout box, 3 merge field, 4 figure; 0 otherwise.
  [[nodiscard]] virtual std::int32_t GetFrameKindOf(std::int32_t) const { return 0; }
  // Frames of one list stand in ascending order numbers.
  [[nodiscard]] virtual std::int32_t GetFrameOrder(std::int32_t) const { return 0; }
  // Set for frames behind the text: they go to the second layer.
  [[nodiscard]] virtual bool IsBehindText(std::int32_t) const { return false; }
  // Non-zero: a mode-1 frame may reach beyond the body.
  [[nodiscard]] virtual std::int32_t GetOverflowSetting(std::int32_t) const { return 0; }
  // True for a box of a text chain that takes one line of the chain's text.
  [[nodiscard]] virtual bool TakesOneChainLine(std::int32_t) const { return false; }
  // The next and previous frame of a text chain; -1 at the ends.
  [[nodiscard]] virtual std::int32_t GetNextLinkedFrame(std::int32_t) const { return -1; }
  [[nodiscard]] virtual std::int32_t GetPrevLinkedFrame(std::int32_t) const { return -1; }
  // The stretch [start, end] of a line's band that the frame laid out at
  // frame takes; false when it takes nothing. Frame, band and answer are in
  // line coordinates: the page's for horizontal lines; for vertical lines
  // the page turned so that x runs down the lines and y leftwards from the
  // page's right edge. Frames that do not say take their whole rectangle.
  [[nodiscard]] virtual bool GetWrapInterval(std::int32_t /*id*/, const Rect& frame, const Rect& /*band*/,
                                             bool /*vertical*/, std::int32_t& start, std::int32_t& end) const {
    start = frame.left;
    end = frame.right;
    return true;
  }
  // The frame's rectangle from its own anchor values. page: the page's
  // rectangle; base: the anchor line's (mode 1; the answer is then measured
  // from its top-left corner) or the body's (mode 2); (x, y): where the
  // anchor stands. False when the frame gives no rectangle: it then stands
  // at its anchor.
  [[nodiscard]] virtual bool ComputeFrameRect(std::int32_t /*id*/, const Rect& /*page*/, const Rect& /*base*/,
                                              std::int32_t /*x*/, std::int32_t /*y*/, bool /*vertical*/,
                                              Rect& /*out*/) const {
    return false;
  }
  // How far text keeps off the frame's sides.
  [[nodiscard]] virtual std::int32_t GetTextMargin(std::int32_t) const { return 0; }
  // True when any frame is linked to another one.
  [[nodiscard]] virtual bool HasLinkedFrames() const { return false; }
  // True when any frame is a figure.
  [[nodiscard]] virtual bool HasFigures() const { return false; }
  // The rectangle the layout gave the frame, anchored to the page (kind 2)
  // or in a text area; forgotten when its area goes.
  virtual void RecordPlacement(std::int32_t, std::int32_t, const Rect&) {}
  virtual void ForgetPlacement(std::int32_t) {}
  // Each time the frame is laid out: whether the text that holds it runs vertically.
  virtual void NoteFrameDirection(std::int32_t, bool) {}
};

}  // namespace mavo::ovmavo
