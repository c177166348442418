#pragma once
// What the page-image sheet's zoom needs of the control: the edit mode, the
// host's confirmation of a message, the caret engine placing or showing the
// caret again, the writing direction of the caret's area and the zoom frame.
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
};

}  // namespace mavo::ovmavo
