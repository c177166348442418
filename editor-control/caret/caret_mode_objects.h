#pragma once
// The objects the caret makes for its edit modes (the open range has its own
// header in the editing engine): the ruled-line edit controller, the frame and rectangle units, the zoom frame,
// the field work text and the point-designation holder. Each grows with the
// mode it serves; here each is made, started and deleted.

#include <cstdint>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/caret/location_holder.h"
#include "editor-control/caret/rect_unit.h"
#include "editor-control/caret/zoom_frame.h"

#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {

// Kinds, for the start refusal a test can ask for.
enum class CaretModeObject { kRangeUnit, kKeisenController, kFrameUnit, kRectUnit, kZoomFrame, kWorkText, kLocationHolder };

// The next start of that kind fails, once.
void RefuseNextStartForTests(CaretModeObject kind);
[[nodiscard]] bool StartRefusedForTests(CaretModeObject kind);

}  // namespace mavo::ovmavo
