#pragma once
// What the line composer asks of pages about the items anchored in a line:
// frames anchored in the text and note references. The pagination context
// of the flow answers once frame and note areas are placed on pages; until
// a flow is given one, a line places nothing and always succeeds.

#include <cstdint>

namespace mavo::ovmavo {

class CAnchorPlacement {
 public:
  virtual ~CAnchorPlacement() = default;

  // The line the following calls are about.
  virtual void SetCurrentLine(std::int32_t line) = 0;
  // 0 placed at its cell, 1 at the line's top or below it, 2 by its position.
  [[nodiscard]] virtual std::int32_t GetFrameMode(std::int32_t frame) = 0;
  // The size of a frame placed as a character (unit 2); false when unknown.
  [[nodiscard]] virtual bool GetFrameSize(std::int32_t frame, std::int32_t& width, std::int32_t& height) = 0;
  // Its vertical alignment: 0 keeps the line's, 2 centre, 3 base line,
  // others top.
  [[nodiscard]] virtual std::int32_t GetFrameVerticalAlignment(std::int32_t frame) = 0;
  // A mode-1 frame's own switch: at the line's top rather than its feed.
  [[nodiscard]] virtual bool PlacesAtLineTop(std::int32_t frame) = 0;
  // Mode 0: (x, y) of the cell; mode 1: (y, text position). 0 when it does
  // not fit.
  [[nodiscard]] virtual int PlaceAnchoredFrame(std::int32_t frame, std::int32_t a, std::int32_t b) = 0;
  [[nodiscard]] virtual int OnFrameAnchor(std::int32_t frame, std::int32_t position) = 0;
  // 0 when pagination must restart.
  [[nodiscard]] virtual int OnNoteAnchor(std::uint16_t note, std::int32_t line, std::int32_t position) = 0;
};

}  // namespace mavo::ovmavo
