#pragma once
// The control's mouse host as its core and the hosts beside it see it: what
// the editing engine and the sheets ask of the mouse, and the frame work the
// frame controller's host hands it. The mouse's folder implements it and makes
// it among the control's parts.

#include <cstdint>

#include "editor-control/editing/edit_mouse_tracking.h"
#include "editor-control/views/sheet_mouse_host.h"

namespace mavo::ovmavo {

struct PagePoint;

class ControlMouse : public EditMouseHost, public SheetMouseHost {
 public:
  // The frame selected at the page point (beside the others with add), frame
  // editing entered first; false when it may not be selected there.
  [[nodiscard]] virtual bool SelectFrameAt(std::int32_t frame, std::int32_t page, PagePoint point, bool add) = 0;
  // The frame drag of the left button tracked again with the keys held now,
  // or given up; false when the left button drags no frame.
  [[nodiscard]] virtual bool RetrackFrameDrag() = 0;
  [[nodiscard]] virtual bool DropFrameDrag() = 0;
};

}  // namespace mavo::ovmavo
