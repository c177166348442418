#pragma once
// A second control in a frame of its own, as the script's Control is made,
// reachable by the global name Other: for scripts that work with two
// documents at once.

#include "host/script/script_engine.h"
#include "host/tests/script_output_fixture.h"
#include "platform/macro/macro_application.h"
#include "platform/window/window_system.h"

namespace mavo::host::testing {

class SecondControlTest : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    // A fresh runtime has no maker of that name yet.
    static_cast<void>(platform::MacroApp().AddGlobalMaker(
        u"Other", [this](platform::IUnknown** out) { return CreateControlInFrame(out, frame_); }));
  }
  void TearDown() override {
    if (platform::IsWindow(frame_)) platform::DestroyWindow(frame_);
    ScriptOutputTest::TearDown();
  }

 private:
  platform::HWND frame_;
};

}  // namespace mavo::host::testing
