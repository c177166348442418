#pragma once
// The fixture of the control's routing tests: a control with its window in a
// frame window, its events recorded and the commands it runs noted; the
// host's loop is played by PumpUntilIdle with the control's pre-translation.

#include "editor-control/shell/commands/command_table.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/keys/host_keys.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "platform/ime/ime_library.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class ControlWindowTest : public ::testing::Test {
 protected:
  // The frame is made visible (frameStyle WS_VISIBLE) where a test looks for
  // windows under a point.
  void OpenControl(std::uint32_t frameStyle = 0) {
    platform::ResetWindowSystemForTests();
    platform::ImeResetForTests();
    platform::UseManualClockForTests(1000);
    SetCommandObserverForTests(
        [](std::uint16_t id, void* self) { static_cast<ControlWindowTest*>(self)->OnCommand(id); }, this);
    frame_ = platform::CreateTestFrame({0, 0, 800, 600}, frameStyle);
    control_ = NewVantorControl();
    IOVMavoEventSource* source = nullptr;
    ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)),
              platform::S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
    source->Release();
    hwnd_ = control_->CreateControlWindow(frame_, {0, 0, 400, 300});
    ASSERT_TRUE(hwnd_);
  }
  // Focuses the control and forgets what that fired and ran.
  void FocusControl() {
    platform::SetFocus(hwnd_);
    Pump();
    sink_.events.clear();
    commands_.clear();
  }
  void TearDown() override {
    SetCommandObserverForTests(nullptr, nullptr);
    if (control_) control_->Release();
    platform::ResetKeyStateForTests();
    platform::ResetWindowSystemForTests();
    platform::ImeResetForTests();
    platform::UseSystemClock();
  }
  void Pump() {
    platform::PumpUntilIdle([this](const platform::MSG& m) { return control_->PreTranslateMessage(m); });
  }
  // Presses a key with modifiers (Shift 1, Ctrl 2) and lets the loop run.
  void Press(std::uint16_t key, std::uint8_t shift = 0) {
    if (shift & kShiftStateShift) platform::SetKeyStateForTests(platform::VK_SHIFT, true);
    if (shift & kShiftStateCtrl) platform::SetKeyStateForTests(platform::VK_CONTROL, true);
    platform::PostMessage(hwnd_, platform::WM_KEYDOWN, key, 1);
    Pump();
    platform::SetKeyStateForTests(platform::VK_SHIFT, false);
    platform::SetKeyStateForTests(platform::VK_CONTROL, false);
  }
  // Types as the keyboard does, one character message at a time.
  void Char(char16_t c) {
    platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
    Pump();
  }
  void Chars(std::u16string_view text) {
    for (char16_t c : text) Char(c);
  }
  virtual void OnCommand(std::uint16_t id) { commands_.push_back(id); }

  platform::HWND frame_;
  platform::HWND hwnd_;
  CVantorControl* control_ = nullptr;
  RecordingSink sink_;
  std::vector<std::uint16_t> commands_;
};

}  // namespace mavo::ovmavo
