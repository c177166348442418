#pragma once
// What the page-image sheet's zoom needs of the control: the edit mode, the
// host's confirmation of a message, the caret engine placing or showing the
// caret again, the writing direction of the caret's area, the zoom frame, the
// main text's scroll unit and the notices around a scroll.
// The control implements it; the sheets reach it through their packet.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileSheet;
struct DrawHint;

class SheetZoomHost {
 public:
  virtual ~SheetZoomHost() = default;
  [[nodiscard]] virtual std::int32_t EditMode() = 0;
  // The host's answer to a message by id and button set; nonzero when accepted.
  [[nodiscard]] virtual int InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) = 0;
  // The caret placed again at its location (scrolling it into view) or only shown again.
  virtual void UpdateCaretPosition() = 0;
  virtual void RedisplayCaret() = 0;
  [[nodiscard]] virtual bool IsCaretAreaVertical() = 0;
  // The zoom frame on the sheet, over rect of the hint's paper or chosen by
  // the user (both null); 0 when it cannot start.
  [[nodiscard]] virtual int StartZoomFrame(CTileSheet& sheet, const platform::WindowRect* rect,
                                           const DrawHint* hint) = 0;
  // The sheet's wheel line height measured again from the main text; true
  // when it stayed the same.
  [[nodiscard]] virtual bool UpdateWheelLineHeight(CTileSheet& sheet) = 0;
  // The main text's line scroll unit: -1 when it is written vertically (the
  // pane's step serves then), else its character cell width plus its line
  // feed; 0 when there is no document to ask.
  [[nodiscard]] virtual std::int32_t MainTextLineScrollUnit() = 0;
  // A paper-by-paper scroll is about to move a sheet.
  virtual void BeforePaperScroll() = 0;
  // A sheet has moved: other pages, or other parts of them, are shown now.
  virtual void AfterScroll() = 0;
};

}  // namespace mavo::ovmavo
