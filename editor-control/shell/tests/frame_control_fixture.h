#pragma once
// A live control for tests of its frames: focused, the clipboard empty
// before and after each test, and the frame controller and table at hand.

#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/tests/control_window_fixture.h"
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
};

}  // namespace mavo::ovmavo
