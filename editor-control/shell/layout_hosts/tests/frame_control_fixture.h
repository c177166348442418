#pragma once
// A live control for tests of its frames: focused, the clipboard empty
// before and after each test, and the frame controller and table at hand.

#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "platform/com/clipboard.h"

namespace mavo::ovmavo {

class FrameControlTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // each test starts with an empty clipboard
    OpenControl();
    FocusControl();
  }
  void TearDown() override {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
    ControlWindowTest::TearDown();
  }
  CFrameController& Controller() { return *CFrameController::Of(control_->GetEditPublic()->GetFrameController()); }
  CFrameTable& Frames() { return *control_->GetDocumentFrameTable(); }
  // A 40 x 20 mm box made at the caret with the anchor kind, at the offsets (mm).
  std::int32_t MakeBox(std::int16_t anchorKind, double left, double top) {
    Controller().GetSetup().anchorKind = anchorKind;
    FrameSpec spec;
    spec.kind = CFrameBase::kLayoutBox;
    spec.SetRectMillimetres(left, top, 40, 20);
    const std::int32_t index = Controller().CreateFrameAt(spec);
    EXPECT_GE(index, 0);
    return index;
  }
};

}  // namespace mavo::ovmavo
